#include "NumberFormatting.h"

#include "Assertions.h"
#include "NumberConversion.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace VS {

namespace {

constexpr const char radixDigitCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyz";

// Every fixed-point and exponential text of the decimal formatters fits in far less than this:
// toFixed's longest is a sign, 41 integer digits, a point and 20 fraction digits.
constexpr size_t formattedNumberCapacity = 128;

// A bounded 8-bit text on the stack. Writes past the end are dropped rather than overrunning;
// the capacities above make that unreachable for every input.
template <size_t capacity> class TextBuilder {
public:
    void append(char character)
    {
        ASSERT(m_length < capacity);
        if (m_length < capacity)
            m_characters[m_length++] = character;
    }
    void append(const char *characters, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            append(characters[i]);
    }
    void append(const TextBuilder &other, size_t begin, size_t end)
    {
        for (size_t i = begin; i < end && i < other.m_length; ++i)
            append(other.m_characters[i]);
    }
    // charSequence: the character repeated `count` times.
    void appendRepeated(char character, int count)
    {
        for (int i = 0; i < count; ++i)
            append(character);
    }
    void appendDecimal(int value)
    {
        char digits[16];
        std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
        append(digits, static_cast<size_t>(result.ptr - digits));
    }
    size_t length() const { return m_length; }
    char operator[](size_t index) const { return m_characters[index]; }
    UString toUString() const { return UString(m_characters, static_cast<int>(m_length)); }

private:
    char m_characters[capacity];
    size_t m_length = 0;
};

typedef TextBuilder<formattedNumberCapacity> NumberText;

// The correctly rounded shortest digits of a value: the value is ±0.d1…dk × 10^decimalPoint.
// Zero gives the digit "0" at point position 1; an infinity gives the digit text "Infinity".
struct DecimalDigits {
    char digits[NumberToStringBufferLength];
    int length;
    int decimalPoint;
    bool negative;
};

DecimalDigits decimalDigitsOf(double value)
{
    DecimalDigits result;
    result.negative = std::signbit(value);
    double magnitude = std::fabs(value);
    if (magnitude == 0 || std::isnan(magnitude)) {
        std::memcpy(result.digits, "0", 2);
        result.length = 1;
        result.decimalPoint = 1;
    } else if (std::isinf(magnitude)) {
        std::memcpy(result.digits, "Infinity", 9);
        result.length = 8;
        result.decimalPoint = 9999;
    } else {
        result.length = static_cast<int>(shortestDigits(magnitude, result.digits, result.decimalPoint));
    }
    return result;
}

// integerPartNoExp: the integer part of n in plain decimal, however large, without an exponent.
void appendIntegerPartNoExp(NumberText &out, double n)
{
    DecimalDigits decimal = decimalDigitsOf(n);
    if (decimal.negative && n != 0)
        out.append('-');
    if (std::isinf(n)) {
        out.append(decimal.digits, static_cast<size_t>(decimal.length));
        return;
    }
    if (decimal.decimalPoint <= 0) {
        out.append('0');
        return;
    }
    int kept = decimal.length < decimal.decimalPoint ? decimal.length : decimal.decimalPoint;
    out.append(decimal.digits, static_cast<size_t>(kept));
    out.appendRepeated('0', decimal.decimalPoint - kept);
}

UString nonFiniteText(double x)
{
    if (std::isnan(x))
        return UString("NaN");
    return UString(x < 0 ? "-Infinity" : "Infinity");
}

// 10^k correctly rounded. The C library's pow rounds some of these differently on 32-bit x86
// than on x86-64 (and neither always correctly), which would change the digits the formatters
// print; a table read once by the correctly rounded decimal parser is the same on every build.
class PowersOfTen {
public:
    static constexpr int smallest = -324; // the first power that rounds to zero
    static constexpr int largest = 309; // the first power that rounds to infinity

    PowersOfTen()
    {
        for (int k = smallest; k <= largest; ++k) {
            char text[8] = "1e";
            std::to_chars_result end = std::to_chars(text + 2, text + sizeof text - 1, k);
            const char *stop;
            m_values[k - smallest] = parseDecimal(text, end.ptr, stop);
        }
    }
    double operator()(int k) const
    {
        if (k < smallest)
            return 0;
        if (k > largest)
            return HUGE_VAL;
        return m_values[k - smallest];
    }

private:
    double m_values[largest - smallest + 1];
};

double powerOfTen(int k)
{
    static const PowersOfTen powers;
    return powers(k);
}

// Powers of ten below this one are subnormal or zero, so dividing by them loses the quotient.
constexpr int smallestNormalPowerOfTen = -307;
// Tiny magnitudes are scaled up by this power before the division, which then uses a normal power.
constexpr int underflowScaleExponent = 300;
constexpr double underflowScale = 1e300;

} // namespace

double intPow10(int n)
{
    if (!n)
        return 1;
    unsigned magnitude = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    int bit = 31;
    while (!(magnitude & (1u << bit)))
        --bit;
    double result = 10;
    for (--bit; bit >= 0; --bit) {
        result *= result;
        if (magnitude & (1u << bit))
            result *= 10;
    }
    return n < 0 ? 1 / result : result;
}

bool thisNumberValue(JSValue thisValue, double &x)
{
    JSValue number = thisValue.getJSNumber();
    if (!number || !number.isNumber())
        return false;
    x = number.uncheckedGetNumber();
    return true;
}

UString numberToLocaleText(double x) { return UString::from(x); }

UString numberToRadixText(double x, int radix)
{
    ASSERT(radix >= 2 && radix <= 36);
    if (!std::isfinite(x))
        return nonFiniteText(x);

    // The radix point sits in the middle: up to 1025 characters of sign and integer digits grow
    // leftwards from it (2^1024 has 1025 binary digits, the largest double 1024), and up to 1024
    // fraction digits rightwards, leaving the last byte free.
    constexpr int bufferSize = 2051;
    constexpr int pointIndex = 1025;
    char buffer[bufferSize];
    char *const point = buffer + pointIndex;
    char *const fractionLimit = buffer + bufferSize - 1;

    bool negative = x < 0;
    double magnitude = std::fabs(x);
    double integerPart = std::floor(magnitude);

    char *first = point;
    double d = integerPart;
    do {
        *--first = radixDigitCharacters[static_cast<int>(std::fmod(d, radix))];
        d /= radix;
    } while (std::fabs(d) >= 1 && first > buffer);
    if (negative && first > buffer)
        *--first = '-';

    char *last = point;
    double fraction = magnitude - integerPart;
    // An absolute threshold, whatever the radix: tiny fractions are dropped entirely, and a fraction
    // is written until what remains is that small (binary fractions print all their bits).
    if (fraction > 0.001) {
        *last++ = '.';
        do {
            fraction *= radix;
            int digit = static_cast<int>(fraction);
            *last++ = radixDigitCharacters[digit];
            fraction -= digit;
        } while (fraction > 0.001 && last < fractionLimit);
    }
    return UString(first, static_cast<int>(last - first));
}

TextOrError numberToStringWithRadix(double x, double radix, bool radixIsUndefined)
{
    if (radixIsUndefined || radix == 10)
        return TextOrError::text(UString::from(x));
    if (!(radix >= 2 && radix <= 36))
        return TextOrError::error(RangeError, "toString() radix argument must be between 2 and 36");
    return TextOrError::text(numberToRadixText(x, static_cast<int>(radix)));
}

TextOrError numberToFixed(double x, double fractionDigits)
{
    if (!(fractionDigits >= 0 && fractionDigits <= 20))
        return TextOrError::error(RangeError, "toFixed() digits argument must be between 0 and 20");
    if (std::isnan(x))
        return TextOrError::text(UString("NaN"));
    int f = static_cast<int>(fractionDigits);

    NumberText out;
    if (x < 0) {
        out.append('-');
        x = -x;
    } else {
        x = std::fabs(x);
    }
    if (x >= 1e21) {
        char text[NumberToStringBufferLength];
        size_t length = doubleToStringInJavaScriptFormat(x, text);
        out.append(text, length);
        return TextOrError::text(out.toUString());
    }

    double scale = powerOfTen(f);
    double n = std::floor(x * scale);
    if (std::fabs(n / scale - x) >= std::fabs((n + 1) / scale - x))
        n += 1;

    NumberText m;
    appendIntegerPartNoExp(m, n);
    int k = static_cast<int>(m.length());
    if (k <= f) {
        NumberText padded;
        padded.appendRepeated('0', f + 1 - k);
        padded.append(m, 0, m.length());
        m = padded;
        k = f + 1;
    }
    if (f > 0) {
        out.append(m, 0, static_cast<size_t>(k - f));
        out.append('.');
        out.append(m, static_cast<size_t>(k - f), static_cast<size_t>(k));
    } else {
        out.append(m, 0, m.length());
    }
    return TextOrError::text(out.toUString());
}

TextOrError numberToExponential(double x, double fractionDigits, bool fractionDigitsIsUndefined)
{
    if (!std::isfinite(x))
        return TextOrError::text(nonFiniteText(x));
    if (!(fractionDigits >= 0 && fractionDigits <= 20))
        return TextOrError::error(RangeError, "toExponential() argument must between 0 and 20");
    int f = static_cast<int>(fractionDigits);
    bool allDigits = fractionDigitsIsUndefined;

    int adjust = 0;
    if (x != 0 && !allDigits) {
        int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
        double power = powerOfTen(e);
        if (power < DBL_MIN) {
            // Near the bottom of the double range 10^e is subnormal or zero; divide in two steps.
            x = (x * underflowScale) / powerOfTen(e + underflowScaleExponent);
        } else {
            x = x / power;
        }
        double scale = powerOfTen(f);
        double low = std::floor(x * scale) / scale;
        double high = std::ceil(x * scale) / scale;
        x = std::fabs(low - x) < std::fabs(high - x) ? low : high;
        adjust = e;
    }
    if (std::isnan(x))
        return TextOrError::text(UString("NaN"));
    if (x == 0)
        x = 0;

    DecimalDigits decimal = decimalDigitsOf(x);
    if (std::isinf(x))
        return TextOrError::text(nonFiniteText(x));
    int pointPosition = decimal.decimalPoint + adjust;

    NumberText out;
    if (decimal.negative)
        out.append('-');
    out.append(decimal.digits[0]);
    if (allDigits)
        f = decimal.length - 1;
    if (f > 0) {
        out.append('.');
        int copied = f < decimal.length - 1 ? f : decimal.length - 1;
        out.append(decimal.digits + 1, static_cast<size_t>(copied));
        out.appendRepeated('0', f - copied);
    }
    out.append('e');
    int exponent = pointPosition - 1;
    out.append(exponent >= 0 ? '+' : '-');
    out.appendDecimal(exponent >= 0 ? exponent : -exponent);
    return TextOrError::text(out.toUString());
}

TextOrError numberToPrecision(double x, double precision, bool precisionIsUndefined)
{
    if (precisionIsUndefined || !std::isfinite(x))
        return TextOrError::text(UString::from(x));

    NumberText out;
    if (x < 0) {
        out.append('-');
        x = -x;
    }
    if (!(precision >= 1 && precision <= 21))
        return TextOrError::error(RangeError, "toPrecision() argument must be between 1 and 21");
    int p = static_cast<int>(precision);

    NumberText m;
    int e = 0;
    if (x == 0) {
        m.appendRepeated('0', p);
    } else {
        e = static_cast<int>(std::log10(x));
        // The digits are n = floor(target / tens) with tens = 10^(e - p + 1). When that power is
        // subnormal or zero, x and the power are both scaled up, so that the quotient survives.
        double tens = 0;
        double target = 0;
        auto scaleFor = [&](int exponent) {
            int tensExponent = exponent - p + 1;
            if (tensExponent < smallestNormalPowerOfTen) {
                tens = intPow10(tensExponent + underflowScaleExponent);
                target = x * underflowScale;
            } else {
                tens = intPow10(tensExponent);
                target = x;
            }
        };
        scaleFor(e);
        double n = std::floor(target / tens);
        if (n < intPow10(p - 1)) {
            --e;
            scaleFor(e);
            n = std::floor(target / tens);
        }
        double above = (n + 1) * tens;
        if (std::isinf(above)) {
            // Rounding up would pass the largest double (MAX_VALUE to 3 digits is 1.80e+308):
            // compare at a quarter of the scale, where a power-of-two factor changes no rounding.
            double quarterTens = tens / 4;
            double quarterTarget = target / 4;
            if (std::fabs((n + 1) * quarterTens - quarterTarget) <= std::fabs(n * quarterTens - quarterTarget))
                n += 1;
        } else if (std::fabs(above - target) <= std::fabs(n * tens - target)) {
            n += 1;
        }
        if (n >= intPow10(p)) {
            n /= 10;
            ++e;
        }
        appendIntegerPartNoExp(m, n);

        if (e < -6 || e >= p) {
            out.append(m[0]);
            if (m.length() > 1) {
                out.append('.');
                out.append(m, 1, m.length());
            }
            out.append('e');
            out.append(e >= 0 ? '+' : '-');
            out.appendDecimal(e >= 0 ? e : -e);
            return TextOrError::text(out.toUString());
        }
    }

    if (e == p - 1) {
        out.append(m, 0, m.length());
    } else if (e >= 0) {
        size_t integerDigits = static_cast<size_t>(e + 1);
        if (integerDigits < m.length()) {
            out.append(m, 0, integerDigits);
            out.append('.');
            out.append(m, integerDigits, m.length());
        } else {
            out.append(m, 0, m.length());
        }
    } else {
        out.append("0.", 2);
        out.appendRepeated('0', -(e + 1));
        out.append(m, 0, m.length());
    }
    return TextOrError::text(out.toUString());
}

} // namespace VS
