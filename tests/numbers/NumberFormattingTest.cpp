// Number.prototype's texts: toString with a radix, toFixed, toExponential, toPrecision, and the
// errors their arguments raise, including numbers at both ends of the double range.

#include "NumberFormatting.h"
#include "../runtime/RuntimeTestSupport.h"
#include "JSWrapperObjects.h"
#include "NumberTestSupport.h"

#include <cstdlib>
#include <limits>

namespace VS {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// The largest finite double is (2^53 - 1) * 2^971, which is why its binary text further down is 53
// ones followed by 971 zeros.
constexpr double maxValue = 1.7976931348623157e308;
// This is 2^-1074, the smallest subnormal. The shortest text that reads back as it is 5e-324,
// while a request for more digits shows its exact value, 4.94e-324 and onwards.
constexpr double minValue = 4.9406564584124654e-324;
// This is 2^-1022. Below it doubles are subnormal and lose bits of precision as they shrink.
constexpr double smallestNormal = 2.2250738585072014e-308;

// These four texts are compared in full, and the part before the colon comes from describe(). A
// change of the error type, or of a single character in a message, has to be made here too.
constexpr const char *radixError = "RangeError: toString() radix argument must be between 2 and 36";
constexpr const char *fixedError = "RangeError: toFixed() digits argument must be between 0 and 20";
constexpr const char *exponentialError = "RangeError: toExponential() argument must between 0 and 20";
constexpr const char *precisionError = "RangeError: toPrecision() argument must be between 1 and 21";

// The count must not be negative, as the cast to size_t would turn it into a huge length.
std::string repeated(char character, int count)
{
    return std::string(static_cast<size_t>(count), character);
}

// The flag overrides the radix: the rows that set it pass radix 0, which is a RangeError on its
// own, and still expect the ordinary text. Negative zero prints without its sign.
TEST(NumberToStringRadix, Texts)
{
    struct Case {
        double x;
        double radix;
        bool radixIsUndefined;
        // Held as a std::string, not a pointer, because some rows build their text with
        // repeated().
        std::string expected;
    } cases[] = {
        {255, 16, false, "ff"},
        {-255, 2, false, "-11111111"},
        {35, 36, false, "z"},
        {36, 36, false, "10"},
        {0.5, 2, false, "0.1"},
        {-0.5, 2, false, "-0.1"},
        {255.5, 16, false, "ff.8"},
        {-3.75, 8, false, "-3.6"},
        {123.456, 16, false, "7b.74bc6a7ef9dc"},
        {0.7, 36, false, "0.p7777777774lodlbh5fwxko6r"},
        {0.1, 2, false, "0.0001100110011001100110011001100110011001100110011001101"},
        // A fraction of at most 0.001 is dropped, whatever the radix.
        {0.0005, 2, false, "0"},
        {1.0005, 16, false, "1"},
        {1.001, 10 + 1, false, "1"},
        {minValue, 2, false, "0"},
        {-0.0, 2, false, "0"},
        {9007199254740994.0, 3, false, "1121202011211211122211100012101121"},
        {9007199254740992.0, 2, false, "1" + repeated('0', 53)},
        // The widest integer part: 1024 binary digits.
        {maxValue, 2, false, repeated('1', 53) + repeated('0', 971)},
        {nan, 2, false, "NaN"},
        {inf, 36, false, "Infinity"},
        {-inf, 2, false, "-Infinity"},
        // Radix 10 and an undefined radix give the ordinary number text.
        {0.1, 10, false, "0.1"},
        {1e21, 10, false, "1e+21"},
        {5, 0, true, "5"},
        {-1.5e-7, 0, true, "-1.5e-7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " radix " << c.radix);
        // describe() folds success and failure into one string, so an unexpected error shows as a
        // readable mismatch, and EXPECT lets the remaining rows run.
        EXPECT_EQ(describe(numberToStringWithRadix(c.x, c.radix, c.radixIsUndefined)), c.expected);
    }
}

TEST(NumberToStringRadix, IntegersMatchExactConversionInEveryRadix)
{
    // Each sample is below 2^53, so the casts to double further down are exact and plain integer
    // arithmetic gives the digits to compare with.
    const uint64_t samples[] = {0,     1,          7,          36,           255,          1000,
                                65535, 2147483647, 4294967296, 123456789012, 1099511627775};
    for (int radix = 2; radix <= 36; ++radix) {
        for (uint64_t sample : samples) {
            std::string expected;
            uint64_t rest = sample;
            // Remainders come lowest digit first, so each goes to the front: 1000 in radix 16
            // gives 8, then 14 (e), then 3, hence "3e8". The body runs before the condition so
            // that 0 yields "0" and not an empty text.
            do {
                expected.insert(expected.begin(),
                                "0123456789abcdefghijklmnopqrstuvwxyz"[rest % static_cast<uint64_t>(radix)]);
                rest /= static_cast<uint64_t>(radix);
            } while (rest);
            SCOPED_TRACE(testing::Message() << sample << " radix " << radix);
            EXPECT_EQ(narrow(numberToRadixText(static_cast<double>(sample), radix)), expected);
            // For sample 0 the argument is -0.0, whose text carries no minus sign.
            EXPECT_EQ(narrow(numberToRadixText(-static_cast<double>(sample), radix)),
                      sample ? "-" + expected : expected);
        }
    }
}

TEST(NumberToStringRadix, LongFractionStopsAtTheBufferEnd)
{
    // The remainder of 0.1 in radix 3 never falls to the threshold: all 1024 fraction digits.
    std::string text = narrow(numberToRadixText(0.1, 3));
    ASSERT_EQ(text.substr(0, 2), "0.");
    EXPECT_EQ(text.size(), 2u + 1024u);
    // The contrast to 0.1: one third is a single digit in radix 3, so the text ends at once and
    // does not run to the limit.
    EXPECT_EQ(narrow(numberToRadixText(1.0 / 3, 3)), "0.1");
}

TEST(NumberToStringRadix, RadixOutOfRange)
{
    // The caller passes ToInteger of the argument: NaN arrives as 0, 10.9 as 10.
    for (double radix : {0.0, 1.0, 37.0, -2.0, 1e10, inf, -inf}) {
        SCOPED_TRACE(radix);
        EXPECT_EQ(describe(numberToStringWithRadix(5, radix, false)), radixError);
        // NaN does not excuse a bad radix. The radix error wins over the "NaN" text here, as it
        // does in toFixed but not in toExponential or toPrecision.
        EXPECT_EQ(describe(numberToStringWithRadix(nan, radix, false)), radixError);
    }
}

// Ties go away from zero, so 2.5 gives 3 and -2.5 gives -3. A negative number that rounds to zero
// keeps its sign, "-0.00", while -0.0 itself has none. From 1e21 on the digit count no longer
// matters and the ordinary number text is expected.
TEST(NumberToFixed, Texts)
{
    struct Case {
        double x;
        double digits;
        const char *expected;
    } cases[] = {
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {-1.5, 0, "-2"},
        {1.005, 2, "1.00"},
        {1.25, 1, "1.3"},
        // The stored value is rounded, not its shortest text: 1.45 is 1.4499999999999999555...
        {1.45, 1, "1.4"},
        {0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.0000001, 2, "-0.00"},
        {1e-10, 5, "0.00000"},
        {0.000001, 20, "0.00000100000000000000"},
        {0.1, 20, "0.10000000000000000555"},
        {123.456, 10, "123.4560000000"},
        {999.9999, 2, "1000.00"},
        {123456789.12345679, 5, "123456789.12346"},
        {1000000000000000.5, 0, "1000000000000001"},
        {1e20, 2, "100000000000000000000.00"},
        {minValue, 20, "0.00000000000000000000"},
        {1e21, 2, "1e+21"},
        {-1e21, 0, "-1e+21"},
        {maxValue, 20, "1.7976931348623157e+308"},
        {inf, 2, "Infinity"},
        {-inf, 0, "-Infinity"},
        {nan, 2, "NaN"},
        {nan, 20, "NaN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " toFixed(" << c.digits << ")");
        EXPECT_EQ(describe(numberToFixed(c.x, c.digits)), c.expected);
    }
}

TEST(NumberToFixed, DigitsOutOfRangeEvenForNaN)
{
    // -1 and 21 sit just outside the range 0 to 20. 1e300 and the infinities fit no integer type,
    // so the range has to be checked before the count is converted to an int.
    for (double digits : {-1.0, 21.0, 1e300, -inf, inf}) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(describe(numberToFixed(1, digits)), fixedError);
        EXPECT_EQ(describe(numberToFixed(nan, digits)), fixedError);
    }
}

TEST(NumberToExponential, Texts)
{
    struct Case {
        double x;
        double digits;
        // When set, digits is ignored and the shortest text that reads back is expected: 123.456
        // gives 1.23456e+2, whereas a real digit count of 0 turns 123 into 1e+2.
        bool digitsUndefined;
        const char *expected;
    } cases[] = {
        {123.456, 2, false, "1.23e+2"},
        {123.456, 0, true, "1.23456e+2"},
        {99.9, 1, false, "1.0e+2"},
        {123, 0, false, "1e+2"},
        {123456, 3, false, "1.235e+5"},
        {1.5, 0, false, "2e+0"},
        {1.25, 1, false, "1.3e+0"},
        // A tie takes the larger digits, for negative numbers too.
        {-1.25, 1, false, "-1.3e+0"},
        {4.35, 1, false, "4.3e+0"},
        {1, 20, false, "1.00000000000000000000e+0"},
        {0.00001, 0, false, "1e-5"},
        {3e-7, 0, true, "3e-7"},
        {6.02214076e23, 3, false, "6.022e+23"},
        {1e21, 2, false, "1.00e+21"},
        // Every digit asked for is a digit of the exact value.
        {4.655455628585476e23, 18, false, "4.655455628585475831e+23"},
        {-1.2975411052900908e210, 20, false, "-1.29754110529009084472e+210"},
        {0, 2, false, "0.00e+0"},
        {-0.0, 0, true, "0e+0"},
        {maxValue, 20, false, "1.79769313486231570815e+308"},
        {maxValue, 0, true, "1.7976931348623157e+308"},
        {nan, 0, true, "NaN"},
        {inf, 2, false, "Infinity"},
        {-inf, 0, true, "-Infinity"},
    };
    // Rounding can carry into the exponent: 99.9 is 9.99e+1, one digit after the point rounds that
    // to 10.0, and the text must become 1.0e+2, not 10.0e+1.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " toExponential(" << c.digits << ")");
        EXPECT_EQ(describe(numberToExponential(c.x, c.digits, c.digitsUndefined)), c.expected);
    }
}

// 10^e for the exponent of these numbers is subnormal or zero; dividing by it once used to give
// an infinite mantissa and texts built from "Infinity".
TEST(NumberToExponential, BottomOfTheDoubleRange)
{
    // The carry has to work for subnormals as well: 9.999e-311 with two digits rounds to
    // 10.00e-311 and is expected as 1.00e-310.
    struct Case {
        double x;
        double digits;
        bool digitsUndefined;
        const char *expected;
    } cases[] = {
        {minValue, 2, false, "4.94e-324"}, {minValue, 0, false, "5e-324"},
        {minValue, 0, true, "5e-324"},     {-minValue, 3, false, "-4.941e-324"},
        {1e-310, 3, false, "1.000e-310"},  {9.999e-311, 2, false, "1.00e-310"},
        {1e-320, 1, false, "1.0e-320"},    {-1.5e-315, 4, false, "-1.5000e-315"},
        {1e-308, 2, false, "1.00e-308"},   {smallestNormal, 5, false, "2.22507e-308"},
        {1e-307, 2, false, "1.00e-307"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " toExponential(" << c.digits << ")");
        EXPECT_EQ(describe(numberToExponential(c.x, c.digits, c.digitsUndefined)), c.expected);
    }
}

// log10 of a power of ten sits exactly on the integer that decides the exponent.
TEST(NumberExponentForms, PowersOfTenKeepTheirExponent)
{
    // 1e-307 is the lowest power of ten that is still a normal double, and 1e308 the highest that
    // is finite.
    for (int k = -307; k <= 308; ++k) {
        std::string literal = "1e" + std::to_string(k);
        // Parsing the literal gives the double nearest to the power of ten. Computing it with
        // pow() could land on a neighbour and blur what is being tested.
        double x = std::strtod(literal.c_str(), nullptr);
        // The sign is written apart from the digits because zero and positive exponents need an
        // explicit plus: 0 gives "1.00e+0" and -7 gives "1.00e-7".
        std::string exponentForm =
            std::string("1.00e") + (k >= 0 ? "+" : "-") + std::to_string(k >= 0 ? k : -k);
        SCOPED_TRACE(literal);
        EXPECT_EQ(describe(numberToExponential(x, 2, false)), exponentForm);
        // With precision 3 the exponent form is used only below 1e-6 and from 1e3 on. In between
        // the text is plain, such as "100" for k = 2, so those powers are left out.
        if (k < -6 || k >= 3) {
            EXPECT_EQ(describe(numberToPrecision(x, 3, false)), exponentForm);
        }
    }
}

TEST(NumberToExponential, DigitsOutOfRangeOnlyForFiniteNumbers)
{
    for (double digits : {-1.0, 21.0, 1e300, inf}) {
        SCOPED_TRACE(digits);
        EXPECT_EQ(describe(numberToExponential(1, digits, false)), exponentialError);
        // Zero is finite, so it gets no exemption from the range check.
        EXPECT_EQ(describe(numberToExponential(0, digits, false)), exponentialError);
        // NaN and the infinities are answered before the digits are checked, the reverse of
        // toFixed.
        EXPECT_EQ(describe(numberToExponential(nan, digits, false)), "NaN");
        EXPECT_EQ(describe(numberToExponential(-inf, digits, false)), "-Infinity");
    }
}

// The form is chosen by the exponent after rounding. 9.99 with precision 2 rounds to 10, exponent
// 1, which is below 2 and prints plainly. 9.5 with precision 1 also rounds to 10, but exponent 1
// is no longer below the precision, so it prints as 1e+1. Leading zeros are not counted as digits:
// 0.000001234 with precision 2 is 0.0000012.
TEST(NumberToPrecision, Texts)
{
    struct Case {
        double x;
        double precision;
        const char *expected;
    } cases[] = {
        {123.456, 4, "123.5"},
        {123456, 2, "1.2e+5"},
        {123, 3, "123"},
        {123, 2, "1.2e+2"},
        {0.000001234, 2, "0.0000012"},
        {0.000001, 1, "0.000001"},
        {1e-7, 1, "1e-7"},
        {1.5e-7, 2, "1.5e-7"},
        {1.2345e-7, 3, "1.23e-7"},
        {-0.00123, 2, "-0.0012"},
        {0.00001, 1, "0.00001"},
        {0.5, 1, "0.5"},
        {2.5, 1, "3"},
        {-2.5, 1, "-3"},
        {9.5, 1, "1e+1"},
        {9.99, 2, "10"},
        {99.99, 3, "100"},
        {0, 3, "0.00"},
        {0, 1, "0"},
        {-0.0, 2, "0.0"},
        {5, 1, "5"},
        {1, 21, "1.00000000000000000000"},
        {123.456, 21, "123.456000000000003070"},
        {1e21, 21, "1.00000000000000000000e+21"},
        {1e21, 1, "1e+21"},
        {1e-300, 2, "1.0e-300"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " toPrecision(" << c.precision << ")");
        EXPECT_EQ(describe(numberToPrecision(c.x, c.precision, false)), c.expected);
    }
}

// A text such as 2e+308 is a correct answer although no finite double holds it, so the rounded
// value cannot simply be rebuilt as a double and printed.
TEST(NumberToPrecision, BothEndsOfTheDoubleRange)
{
    struct Case {
        double x;
        double precision;
        const char *expected;
    } cases[] = {
        // The power of ten for the digits is subnormal or zero here.
        {minValue, 1, "5e-324"},
        {minValue, 3, "4.94e-324"},
        {minValue, 21, "4.94065645841246544177e-324"},
        {-4.9e-320, 2, "-4.9e-320"},
        {1e-310, 5, "1.0000e-310"},
        {smallestNormal, 3, "2.23e-308"},
        // Rounding up passes the largest double on the way.
        {maxValue, 1, "2e+308"},
        {maxValue, 3, "1.80e+308"},
        {-1.791883455049897e308, 2, "-1.8e+308"},
        {maxValue, 21, "1.79769313486231570815e+308"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " toPrecision(" << c.precision << ")");
        EXPECT_EQ(describe(numberToPrecision(c.x, c.precision, false)), c.expected);
    }
}

TEST(NumberToPrecision, UndefinedAndNonFiniteComeBeforeTheRangeCheck)
{
    // The flag wins over the precision, even a NaN one, and gives the ordinary number text.
    EXPECT_EQ(describe(numberToPrecision(5, nan, true)), "5");
    EXPECT_EQ(describe(numberToPrecision(0.1, 0, true)), "0.1");
    EXPECT_EQ(describe(numberToPrecision(nan, 0, false)), "NaN");
    EXPECT_EQ(describe(numberToPrecision(-inf, 100, false)), "-Infinity");
    // NaN belongs in this list because it compares false with everything: a check written as
    // "below 1 or above 21" would let it through.
    for (double precision : {0.0, 22.0, -1.0, nan, inf}) {
        SCOPED_TRACE(precision);
        EXPECT_EQ(describe(numberToPrecision(5, precision, false)), precisionError);
        EXPECT_EQ(describe(numberToPrecision(0, precision, false)), precisionError);
    }
}

// The locale text has no grouping separators and keeps the exponent form for small numbers.
TEST(NumberToLocaleText, IsTheNumberText)
{
    EXPECT_EQ(narrow(numberToLocaleText(1234.5)), "1234.5");
    EXPECT_EQ(narrow(numberToLocaleText(-1e-7)), "-1e-7");
}

// These cases need an exec to build values with, which the formatting tests do without.
class NumberReceiver : public RuntimeTest {};

TEST_F(NumberReceiver, NumbersAndNumberObjectsOnly)
{
    double x = 0;
    EXPECT_TRUE(thisNumberValue(JSValue(exec, 42), x));
    EXPECT_EQ(x, 42);
    EXPECT_TRUE(thisNumberValue(JSValue(exec, -0.5), x));
    EXPECT_EQ(x, -0.5);
    // A Number object is unwrapped to the number it holds.
    EXPECT_TRUE(thisNumberValue(constructNumber(exec, JSValue(exec, 7.25)), x));
    EXPECT_EQ(x, 7.25);

    // 99 is none of the values read so far, so finding it unchanged shows that a refusal leaves
    // the output alone.
    x = 99;
    // Nothing is converted: the string "5", true and null are refused although JavaScript could
    // turn each into a number.
    for (JSValue notNumber : {string("5"), jsBoolean(true), jsUndefined(), jsNull(), JSValue(newObject())}) {
        EXPECT_FALSE(thisNumberValue(notNumber, x));
        EXPECT_EQ(x, 99);
    }
}

} // namespace
} // namespace VS
