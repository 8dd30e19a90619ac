// Number-to-text in the script format and the decimal and power-of-two parsers under it.

#include "NumberConversion.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace VS {
namespace {

// Turns a double into script text and checks on the way that the reported length matches the
// null-terminated text. The tests here run tables of values whose results sit at the edges: where
// notation changes, where a literal stops, where rounding ties and where a cast saturates.
// Expected doubles are compared exactly, since one wrong rounding step is the kind of error being
// looked for.
std::string format(double value)
{
    char buffer[NumberToStringBufferLength];
    size_t length = doubleToStringInJavaScriptFormat(value, buffer);
    EXPECT_EQ(length, std::string(buffer).size());
    return std::string(buffer, length);
}

TEST(NumberToText, ScriptFormat)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Plain notation runs from 0.000001 up to values below 1e21; 1e21 and 1e-7 are the first rows
    // beyond it on either side. Negative zero loses its sign.
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {123, "123"},
        {0.1, "0.1"},
        {1e21, "1e+21"},
        {1e20, "100000000000000000000"},
        {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"},
        {0.0000001, "1e-7"},
        {0.00000123, "0.00000123"},
        {1.5e300, "1.5e+300"},
        {1e300, "1e+300"},
        {-1.5, "-1.5"},
        {2147483648.0, "2147483648"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {1.0 / 3, "0.3333333333333333"},
        {100, "100"},
        {1.25e-5, "0.0000125"},
        {-1e-7, "-1e-7"},
        {4.35, "4.35"},
        {12345.6789, "12345.6789"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(format(c.value), c.text) << c.text;
}

TEST(NumberToText, ShortestDigits)
{
    char digits[NumberToStringBufferLength];
    int point;
    // The digits carry no point or padding: the value is 0.DIGITS times ten to the power of point.
    // So 12345 with 4 is 1234.5, 1 with -2 is 0.001, and 1 with 4 is 1000.
    EXPECT_EQ(shortestDigits(1234.5, digits, point), 5u);
    EXPECT_STREQ(digits, "12345");
    EXPECT_EQ(point, 4);
    EXPECT_EQ(shortestDigits(0.001, digits, point), 1u);
    EXPECT_STREQ(digits, "1");
    EXPECT_EQ(point, -2);
    EXPECT_EQ(shortestDigits(1000, digits, point), 1u);
    EXPECT_EQ(point, 4);
}

TEST(DecimalParser, LongestLiteral)
{
    const double inf = std::numeric_limits<double>::infinity();
    // An exponent without digits is given back, so "1e+" consumes only the 1. Text with no number
    // yields 0 and consumes nothing, and only the consumed length tells that from a real zero.
    // Overflow gives infinity but still consumes the whole literal.
    struct Case {
        const char *text;
        double value;
        size_t consumed;
    } cases[] = {
        {"12", 12, 2},    {"+1.5", 1.5, 4},   {"-2e3", -2000, 4},
        {".5", 0.5, 2},   {"5.", 5, 2},       {"1e", 1, 1},
        {"1e+", 1, 1},    {"1e400", inf, 5},  {"-1e400", -inf, 6},
        {"1e-400", 0, 6}, {"0.1", 0.1, 3},    {"9007199254740993", 9007199254740992.0, 16},
        {".", 0, 0},      {"+", 0, 0},        {"inf", 0, 0},
        {"nan", 0, 0},    {"Infinity", 0, 0}, {"12px", 12, 2},
    };
    for (const Case &c : cases) {
        const char *end = c.text + std::string(c.text).size();
        const char *stop;
        double value = parseDecimal(c.text, end, stop);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(static_cast<size_t>(stop - c.text), c.consumed) << c.text;
    }
}

TEST(IntegerOverflowParser, PowerOfTwoRadixRoundsToNearestEven)
{
    // From 2^53 on, doubles are 2 apart. 2^53 + 1 lies between 2^53 and 2^53 + 2 and goes down to
    // the even one; 2^53 + 3 goes up to 2^53 + 4. At 2^57 the gap is 32, so 17 is just past half.
    struct Case {
        const char *digits;
        int radix;
        double value;
    } cases[] = {
        {"20000000000000", 16, 9007199254740992.0},
        {"20000000000001", 16, 9007199254740992.0},    // exactly halfway: ties to even
        {"20000000000003", 16, 9007199254740996.0},    // halfway above an odd mantissa: up
        {"200000000000011", 16, 144115188075855904.0}, // 2^57 + 17: above halfway, up
        {"fffffffffffffff", 16, 1152921504606846976.0},
        {"11111111111111111111111111111111111111111111111111111", 2, 9007199254740991.0},
        {"777777777777777777777", 8, 9223372036854775808.0},
        {"12345678901234567890", 10, 12345678901234567890.0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseIntOverflow(c.digits, std::string(c.digits).size(), c.radix), c.value) << c.digits;
}

TEST(SaturatingCasts, ClampAtTheBounds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(clampToInt32(nan), 0);
    EXPECT_EQ(clampToInt32(1e10), 2147483647);
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so negating it
    // would not be an int expression.
    EXPECT_EQ(clampToInt32(-1e10), -2147483647 - 1);
    // The fraction is cut off towards zero; rounding down would give -4.
    EXPECT_EQ(clampToInt32(-3.7), -3);
    EXPECT_EQ(clampToUInt32(-1), 0u);
    EXPECT_EQ(clampToUInt32(1e10), 4294967295u);
    EXPECT_EQ(clampToInt64(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(clampToInt64(nan), 0);
}

} // namespace
} // namespace VS
