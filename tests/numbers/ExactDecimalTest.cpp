/*
 * Checks the conversion of a double into its full decimal expansion and the half-up rounding of
 * such a decimal to a digit count. A decimal is a digit string read after "0." and scaled by a
 * power of ten, and both tests flatten the two parts into one string for comparison. The first
 * test takes its decimals from a double, while the second fills the fields by hand, so rounding is
 * checked apart from conversion.
 */
#include "ExactDecimal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

using namespace VS;

namespace {

std::string show(const ExactDecimal &decimal)
{
    return "0." + decimal.digits + "e" + std::to_string(decimal.decimalPoint);
}

} // namespace

TEST(ExactDecimal, EveryDigitOfTheStoredValue)
{
    // The sign is dropped, so -2.5 gives "0.25e1", and zero has no digits at all. The literal
    // 9007199254740993 is 2^53 + 1, which no double holds, so it is already ...992 before the
    // call.
    struct Case {
        double value;
        const char *expected;
    } cases[] = {
        {0, "0.e0"},
        {1, "0.1e1"},
        {-2.5, "0.25e1"},
        {1e21, "0.1e22"},
        {0.1, "0.1000000000000000055511151231257827021181583404541015625e0"},
        {1.45, "0.14499999999999999555910790149937383830547332763671875e1"},
        {9007199254740993.0, "0.9007199254740992e16"},
        {DBL_MIN, "0.222507385850720138309023271733240406421921598046233183055e-307"},
    };
    for (const Case &c : cases) {
        // The long expansion of DBL_MIN is compared on its leading digits and its position.
        std::string text = show(exactDecimalOf(c.value));
        std::string expected = c.expected;
        std::string::size_type exponentAt = expected.find('e');
        // Cutting text at the length of the expected digits makes this a prefix comparison; the
        // position after 'e' is compared separately below.
        EXPECT_EQ(text.substr(0, exponentAt), expected.substr(0, exponentAt)) << c.value;
        EXPECT_EQ(text.substr(text.find('e')), expected.substr(exponentAt)) << c.value;
    }
    // The smallest subnormal has 751 significant digits and no trailing zero.
    ExactDecimal smallest = exactDecimalOf(4.9406564584124654e-324);
    // The value is 2^-1074, or 5^1074 / 10^1074. 5^1074 has 751 digits, which puts the point at
    // 751 - 1074 = -323, and being odd it cannot end in 0.
    EXPECT_EQ(smallest.digits.size(), 751u);
    EXPECT_EQ(smallest.decimalPoint, -323);
    EXPECT_EQ(smallest.digits.substr(0, 10), "4940656458");
    EXPECT_NE(smallest.digits.back(), '0');
}

TEST(ExactDecimal, RoundingHalfUp)
{
    // A carry can run through every kept digit: 999 cut to two digits is 99|9, which becomes 100,
    // stored as "1" with the point moved from 3 to 4. Trailing zeros are dropped, so 0.1995 to
    // three digits is "2", not "200". A count beyond the length changes nothing.
    struct Case {
        const char *digits;
        int decimalPoint;
        int count;
        const char *expected;
    } cases[] = {
        {"125", 1, 2, "0.13e1"},
        {"1249", 1, 2, "0.12e1"},
        {"1251", 1, 2, "0.13e1"},
        {"999", 3, 2, "0.1e4"},
        {"1995", 0, 3, "0.2e0"},
        {"12", 1, 5, "0.12e1"},
        // Nothing kept: zero, or one unit above the first digit.
        {"5", -2, 0, "0.1e-1"},
        {"49", -2, 0, "0.e0"},
        {"9", 0, -1, "0.e0"},
    };
    for (const Case &c : cases) {
        ExactDecimal decimal;
        decimal.digits = c.digits;
        decimal.decimalPoint = c.decimalPoint;
        roundToDigits(decimal, c.count);
        EXPECT_EQ(show(decimal), c.expected) << c.digits << " e" << c.decimalPoint << " to " << c.count;
    }
}
