/*
 * Converts doubles to and from text and clamps them to integer types. For output, shortestDigits
 * yields bare digits and a decimal point position, which doubleToStringInJavaScriptFormat lays out
 * as plain or exponent notation. For input, parseDecimal finds the extent of a number before
 * converting it, and parseIntOverflow uses it for radix 10 but accumulates the digits itself for
 * other radixes. The clamp functions stand apart, and no state is shared.
 */
#include "NumberConversion.h"

#include "Assertions.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace VS {

// The result reads as 0.digits × 10^decimalPoint: 1500 prints as "1.5e+03" and gives "15",
// decimalPoint 4 and a count of 2. Callers must deal with zero, signs, NaN and infinity first.
size_t shortestDigits(double magnitude, char digits[NumberToStringBufferLength], int &decimalPoint)
{
    ASSERT(std::isfinite(magnitude) && magnitude > 0);
    char text[NumberToStringBufferLength];
    // Scientific form without a precision gives the shortest digits that round-trip: "d.ddde±xx".
    std::to_chars_result result =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    ASSERT(result.ec == std::errc());
    const char *cursor = text;
    size_t count = 0;
    for (; cursor < result.ptr && *cursor != 'e'; ++cursor) {
        if (*cursor != '.')
            digits[count++] = *cursor;
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    digits[count] = '\0';
    int exponent = 0;
    if (cursor < result.ptr) {
        ++cursor;
        // The sign is taken by hand because from_chars does not accept a leading plus.
        bool negative = *cursor == '-';
        if (*cursor == '-' || *cursor == '+')
            ++cursor;
        std::from_chars(cursor, result.ptr, exponent);
        if (negative)
            exponent = -exponent;
    }
    decimalPoint = exponent + 1;
    return count;
}

size_t doubleToStringInJavaScriptFormat(double value, char buffer[NumberToStringBufferLength])
{
    char *out = buffer;
    // Ends the text with a NUL that the returned length does not count.
    auto finish = [&] {
        *out = '\0';
        return static_cast<size_t>(out - buffer);
    };
    if (std::isnan(value)) {
        std::memcpy(out, "NaN", 3);
        out += 3;
        return finish();
    }
    // Negative zero compares equal to 0 too, so it prints without a sign.
    if (value == 0) {
        *out++ = '0';
        return finish();
    }
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    // Tested after the sign is written, so one branch serves both infinities and shortestDigits
    // sees only finite values.
    if (std::isinf(value)) {
        std::memcpy(out, "Infinity", 8);
        out += 8;
        return finish();
    }
    char digits[NumberToStringBufferLength];
    int n;
    int k = static_cast<int>(shortestDigits(value, digits, n));
    // Small values stay in plain notation down to 0.000001, where n is -5 and five zeros follow
    // the point. At 1e-7 n is -6 and the exponent form takes over.
    if (n > -6 && n <= 0) {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -n; ++i)
            *out++ = '0';
        std::memcpy(out, digits, k);
        out += k;
    } else if (n > 0 && n <= 21) {
        // With no more digits than integer places, zeros fill the gap: "15" with n = 4 gives
        // "1500". Otherwise the point falls inside the digits: "125" with n = 2 gives "12.5".
        if (k <= n) {
            std::memcpy(out, digits, k);
            out += k;
            for (int i = k; i < n; ++i)
                *out++ = '0';
        } else {
            std::memcpy(out, digits, n);
            out += n;
            *out++ = '.';
            std::memcpy(out, digits + n, k - n);
            out += k - n;
        }
    } else {
        *out++ = digits[0];
        if (k > 1) {
            *out++ = '.';
            std::memcpy(out, digits + 1, k - 1);
            out += k - 1;
        }
        *out++ = 'e';
        *out++ = n > 0 ? '+' : '-';
        // One digit stands before the point here, so the exponent is n - 1, written as a magnitude
        // after its sign: 1e21 has n = 22 and prints "1e+21".
        int exponent = n - 1 < 0 ? 1 - n : n - 1;
        // The limit holds back one byte for the NUL that finish writes.
        out = std::to_chars(out, buffer + NumberToStringBufferLength - 1, exponent).ptr;
    }
    return finish();
}

static bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the longest decimal prefix of [begin, end) and sets stop just past it. When there is no
// number, stop equals begin and the result is 0, which is how a caller tells that from a real
// zero. White space is not skipped.
double parseDecimal(const char *begin, const char *end, const char *&stop)
{
    const char *cursor = begin;
    bool negative = false;
    if (cursor < end && (*cursor == '+' || *cursor == '-')) {
        negative = *cursor == '-';
        ++cursor;
    }
    const char *mantissaStart = cursor;
    bool sawDigit = false;
    while (cursor < end && isDigit(*cursor)) {
        ++cursor;
        sawDigit = true;
    }
    if (cursor < end && *cursor == '.') {
        const char *afterPoint = cursor + 1;
        const char *fractionEnd = afterPoint;
        while (fractionEnd < end && isDigit(*fractionEnd))
            ++fractionEnd;
        // "5." and ".5" are both numbers, but a lone point is not and stays unread.
        if (sawDigit || fractionEnd > afterPoint) {
            sawDigit = true;
            cursor = fractionEnd;
        }
    }
    if (!sawDigit) {
        stop = begin;
        return 0;
    }
    if (cursor < end && (*cursor == 'e' || *cursor == 'E')) {
        const char *exponent = cursor + 1;
        if (exponent < end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        // An exponent counts only with at least one digit, so "1e+" reads as 1 and stop is left at
        // the "e".
        if (exponent < end && isDigit(*exponent)) {
            while (exponent < end && isDigit(*exponent))
                ++exponent;
            cursor = exponent;
        }
    }
    stop = cursor;
    double result = 0;
    std::from_chars_result parsed =
        std::from_chars(mantissaStart, cursor, result, std::chars_format::general);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Overflow or underflow: the C library's parser gives the correctly rounded limit.
        std::string copy(mantissaStart, cursor);
        // from_chars leaves result untouched when out of range, so it cannot be used here. strtod
        // needs the NUL that the copy supplies.
        result = std::strtod(copy.c_str(), nullptr);
    }
    // Applying the sign last lets "-0" give negative zero.
    return negative ? -result : result;
}

static int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Lies above every real digit value, the highest being 35 for "z".
    return 99;
}

// The digits must already be valid in radix, since digitValue's answer is used unchecked and there
// is no way to report a bad character.
double parseIntOverflow(const char *digits, size_t length, int radix)
{
    if (radix == 10) {
        const char *stop;
        return parseDecimal(digits, digits + length, stop);
    }
    int bitsPerDigit = 0;
    // Counts how often radix halves evenly: 16 gives 4, and 1 << 4 matches it. 12 stops at 3 after
    // two halvings, and 4 differs from 12, so it takes the plain accumulation.
    for (int r = radix; r > 1 && !(r & 1); r >>= 1)
        ++bitsPerDigit;
    if ((1 << bitsPerDigit) != radix) {
        double number = 0;
        for (size_t i = 0; i < length; ++i)
            number = number * radix + digitValue(digits[i]);
        return number;
    }
    // Power-of-two radix: gather the leading 54 significant bits and whether anything non-zero
    // follows, then round to 53 bits (nearest, ties to even) and scale.
    size_t i = 0;
    while (i < length && digitValue(digits[i]) == 0)
        ++i;
    uint64_t mantissa = 0;
    int mantissaBits = 0;
    int64_t droppedBits = 0;
    bool sticky = false;
    for (; i < length; ++i) {
        int value = digitValue(digits[i]);
        for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
            int b = (value >> bit) & 1;
            if (mantissaBits == 0 && !b)
                continue;
            // 53 bits fill a double and the 54th decides the rounding. Later bits only raise the
            // scale and feed sticky.
            if (mantissaBits < 54) {
                mantissa = (mantissa << 1) | static_cast<uint64_t>(b);
                ++mantissaBits;
            } else {
                ++droppedBits;
                sticky |= b;
            }
        }
    }
    if (mantissaBits == 54) {
        bool roundBit = mantissa & 1;
        mantissa >>= 1;
        ++droppedBits;
        // For 2^53 + 1 the round bit is set, but nothing follows and the mantissa is even, so it
        // stays 2^53. For 2^53 + 3 the mantissa is odd and goes up, giving 2^53 + 4.
        if (roundBit && (sticky || (mantissa & 1)))
            ++mantissa;
    }
    // The cap keeps the cast within int and changes no result, as a scale of 4096 already
    // overflows to infinity.
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(std::min<int64_t>(droppedBits, 4096)));
}

// Fractions are cut toward zero and NaN becomes 0. The limits are tested before the cast because
// converting an out-of-range double is undefined.
int32_t clampToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

uint32_t clampToUInt32(double value)
{
    if (std::isnan(value) || value <= 0)
        return 0;
    if (value >= 4294967295.0)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

int64_t clampToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // This literal rounds to 2^63 as a double, so the test catches 2^63 itself and only smaller
    // values reach the cast.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

} // namespace VS
