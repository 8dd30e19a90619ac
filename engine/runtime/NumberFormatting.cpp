#include "NumberFormatting.h"

#include "Assertions.h"
#include "ExactDecimal.h"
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

UString nonFiniteText(double x)
{
    if (std::isnan(x))
        return UString("NaN");
    return UString(x < 0 ? "-Infinity" : "Infinity");
}

} // namespace

bool thisNumberValue(JSValue thisValue, double &x)
{
    JSValue number = thisValue.getJSNumber();
    if (!number || !number.isNumber())
        return false;
    x = number.uncheckedGetNumber();
    return true;
}

UString numberToLocaleText(double x)
{
    return UString::from(x);
}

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

namespace {

// The digits of a rounded exact decimal as an integer text of `length` digits (zeros appended),
// or "0" when nothing is left.
void appendPaddedDigits(NumberText &out, const ExactDecimal &decimal, int length)
{
    if (decimal.digits.empty()) {
        out.appendRepeated('0', length > 0 ? length : 1);
        return;
    }
    out.append(decimal.digits.data(), decimal.digits.size());
    out.appendRepeated('0', length - static_cast<int>(decimal.digits.size()));
}

// d.ddd…e±x: the first digit, the others after a point, the exponent with its sign.
void appendExponentialForm(NumberText &out, const NumberText &digits, int exponent)
{
    out.append(digits[0]);
    if (digits.length() > 1) {
        out.append('.');
        out.append(digits, 1, digits.length());
    }
    out.append('e');
    out.append(exponent >= 0 ? '+' : '-');
    out.appendDecimal(exponent >= 0 ? exponent : -exponent);
}

} // namespace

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

    // n is x × 10^f rounded, its digits m; a tie takes the larger n.
    ExactDecimal decimal = exactDecimalOf(x);
    roundToDigits(decimal, decimal.decimalPoint + f);
    NumberText m;
    appendPaddedDigits(m, decimal, decimal.digits.empty() ? 1 : decimal.decimalPoint + f);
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

    NumberText out;
    if (std::signbit(x) && x != 0)
        out.append('-');
    NumberText digits;
    int exponent = 0;
    if (fractionDigitsIsUndefined) {
        // As many digits as it takes to tell x from every other number.
        DecimalDigits decimal = decimalDigitsOf(x);
        digits.append(decimal.digits, static_cast<size_t>(decimal.length));
        exponent = x ? decimal.decimalPoint - 1 : 0;
    } else {
        int f = static_cast<int>(fractionDigits);
        ExactDecimal decimal = exactDecimalOf(x);
        roundToDigits(decimal, f + 1);
        appendPaddedDigits(digits, decimal, f + 1);
        exponent = decimal.digits.empty() ? 0 : decimal.decimalPoint - 1;
    }

    appendExponentialForm(out, digits, exponent);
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

    // x rounded to p significant digits m, a tie to the larger; e is the exponent of the first.
    ExactDecimal decimal = exactDecimalOf(x);
    roundToDigits(decimal, p);
    NumberText m;
    appendPaddedDigits(m, decimal, p);
    int e = decimal.digits.empty() ? 0 : decimal.decimalPoint - 1;

    if (x != 0 && (e < -6 || e >= p)) {
        appendExponentialForm(out, m, e);
        return TextOrError::text(out.toUString());
    }

    if (e == p - 1) {
        out.append(m, 0, m.length());
    } else if (e >= 0) {
        size_t integerDigits = static_cast<size_t>(e + 1);
        out.append(m, 0, integerDigits);
        out.append('.');
        out.append(m, integerDigits, m.length());
    } else {
        out.append("0.", 2);
        out.appendRepeated('0', -(e + 1));
        out.append(m, 0, m.length());
    }
    return TextOrError::text(out.toUString());
}

} // namespace VS
