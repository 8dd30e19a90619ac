#ifndef NumberConversion_h
#define NumberConversion_h

// Number ↔ text conversion in the script language's formats, built on the standard library's
// shortest round-trip formatting and correctly rounded parsing. Everything here works on 8-bit
// characters; callers narrow UTF-16 text first.

#include <cstddef>
#include <cstdint>

namespace VS {

// Large enough for any number in script format ("-1.2345678901234567e-308" and the like).
constexpr size_t NumberToStringBufferLength = 80;

// Writes the script text of `value` ("NaN", "Infinity", "1e+21", "0.000001" ...) into `buffer`,
// NUL-terminated, and answers its length.
size_t doubleToStringInJavaScriptFormat(double value, char buffer[NumberToStringBufferLength]);

// The shortest round-trip decimal digits of a finite, non-zero magnitude: writes d1…dk (no leading
// or trailing zeros) into `digits`, NUL-terminated, and sets `decimalPoint` to n where the value is
// 0.d1…dk × 10^n. Answers k.
size_t shortestDigits(double magnitude, char digits[NumberToStringBufferLength], int &decimalPoint);

// Parses the longest decimal literal at [begin, end): optional sign, digits with an optional
// fraction (or a fraction alone), optional exponent. Correctly rounded; an overflowing literal
// gives ±Infinity and an underflowing one ±0. Sets `stop` to the first unparsed character (begin
// when nothing was parsed, in which case the result is 0).
double parseDecimal(const char *begin, const char *end, const char *&stop);

// The exact value of a digit string in `radix` (2..36) whose value may exceed 2^53: powers of two
// are rounded to nearest (ties to even) bit-exactly, radix 10 through the decimal parser, others by
// accumulation. `digits` holds only valid digits.
double parseIntOverflow(const char *digits, size_t length, int radix);

// Saturating double → integer casts: NaN gives 0, out-of-range values the nearest bound.
int32_t clampToInt32(double value);
uint32_t clampToUInt32(double value);
int64_t clampToInt64(double value);

} // namespace VS

#endif // NumberConversion_h
