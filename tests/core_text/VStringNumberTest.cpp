// Number formatting and parsing of VString: bases, formats, the ok flag, overflow limits of each
// integer type, white space.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vstring.h>

#include <cmath>
#include <limits>

namespace {

// The argument type picks the overload of number(), so the extreme values of int, uint, long long
// and unsigned long long each run through the conversion of their own width.
TEST(VStringNumber, IntegersInEveryBase)
{
    // A negative value keeps a minus sign before the digits of its magnitude in other bases too:
    // -255 in base 16 is "-ff", not the bit pattern "ffffff01". The smallest int and long long
    // need care because their magnitude does not fit the signed type.
    struct {
        VString result;
        const char *expected;
    } cases[] = {
        {VString::number(0), "0"},
        {VString::number(-17), "-17"},
        {VString::number(255, 16), "ff"},
        {VString::number(-255, 16), "-ff"},
        {VString::number(35, 36), "z"},
        {VString::number(5, 2), "101"},
        {VString::number(10, 1), "10"}, // a base outside 2..36 is 10
        {VString::number(10, 37), "10"},
        {VString::number(std::numeric_limits<int>::min()), "-2147483648"},
        {VString::number(std::numeric_limits<uint>::max(), 16), "ffffffff"},
        {VString::number(std::numeric_limits<long long>::min()), "-9223372036854775808"},
        {VString::number(std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        {VString::number(qint64(1) << 40), "1099511627776"},
        {VString::number(quint64(1) << 63, 2),
         "1000000000000000000000000000000000000000000000000000000000000000"},
        {VString::number(-3L), "-3"},
        {VString::number(3UL), "3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VString(c.expected)) << c.expected;
}

TEST(VStringNumber, DoublesInEachFormat)
{
    // Without a precision 0.1 + 0.2 prints as "0.3", and 17 significant digits bring out the
    // stored 0.30000000000000004. An upper-case format letter also raises the exponent sign and
    // "INF", and the sign of a NaN is dropped. 5e-324 shows as 4.94e-324 because that is the
    // actual value of the smallest subnormal double.
    struct {
        VString result;
        const char *expected;
    } cases[] = {
        {VString::number(1.5), "1.5"},
        {VString::number(0.1 + 0.2), "0.3"},
        {VString::number(0.1 + 0.2, 'g', 17), "0.30000000000000004"},
        {VString::number(1e21), "1e+21"},
        {VString::number(1.0, 'f', 3), "1.000"},
        {VString::number(-2.5, 'f', 0), "-2"}, // round half to even, as printf does
        {VString::number(1e21, 'f', 0), "1000000000000000000000"},
        {VString::number(12345.678, 'e', 2), "1.23e+04"},
        {VString::number(12345.678, 'E', 2), "1.23E+04"},
        {VString::number(1e-10, 'G'), "1E-10"},
        {VString::number(1.5, 'x'), "1.5"}, // an unknown format is 'g'
        {VString::number(1.5, 'g', -1), "1.5"},
        {VString::number(std::numeric_limits<double>::infinity(), 'F'), "INF"},
        {VString::number(-std::nan(""), 'f'), "nan"},
        {VString::number(5e-324, 'g', 3), "4.94e-324"},
        {VString::number(1.7976931348623157e308, 'g', 17), "1.7976931348623157e+308"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VString(c.expected)) << c.expected;
}

TEST(VStringNumber, HugePrecisionIsBoundedNotACrash)
{
    // 1e308 has 309 digits before the point, so a size above 1000 means that at least 691 decimals
    // were still written. The digits 10979 in the prefix come from the exact value of the nearest
    // double, which is slightly more than 1e308.
    VString fixed = VString::number(1e308, 'f', 100000);
    EXPECT_TRUE(fixed.startsWith(VString("1000000000000000010979")));
    EXPECT_GT(fixed.size(), 1000);
}

// A row with ok false carries the value 0, since a failed parse returns 0 rather than a partial or
// clamped number.
struct IntParseCase {
    const char *text;
    int base;
    bool ok;
    int value;
};

TEST(VStringNumber, ToIntAcceptsOnlyAWholeNumberInRange)
{
    // Base 0 reads the base from the prefix: "0x1F" is hexadecimal, and "017" is octal, 1 * 8 + 7
    // = 15. Base 16 accepts the same "0x" but needs a digit after it. Bases 1 and 37 fail here,
    // whereas number() falls back to base 10 for them.
    const IntParseCase cases[] = {
        {"42", 10, true, 42},
        {"  -42\t\n", 10, true, -42},
        {"+7", 10, true, 7},
        {"2147483647", 10, true, 2147483647},
        {"-2147483648", 10, true, std::numeric_limits<int>::min()},
        {"2147483648", 10, false, 0},
        {"-2147483649", 10, false, 0},
        {"99999999999999999999999", 10, false, 0},
        {"ff", 16, true, 255},
        {"0xff", 16, true, 255},
        {"0x1F", 0, true, 31},
        {"017", 0, true, 15},
        {"0", 0, true, 0},
        {"-0x10", 0, true, -16},
        {"z", 36, true, 35},
        {"12", 1, false, 0},
        {"12", 37, false, 0},
        {"", 10, false, 0},
        {"   ", 10, false, 0},
        {"-", 10, false, 0},
        {"--1", 10, false, 0},
        {"+-1", 10, false, 0},
        {"1 2", 10, false, 0},
        {"12abc", 10, false, 0},
        {"1.0", 10, false, 0},
        {"0x", 16, false, 0},
    };
    for (const IntParseCase &c : cases) {
        // The flag starts as the opposite of what is expected, so a toInt() that never writes it
        // fails the check below.
        bool ok = !c.ok;
        EXPECT_EQ(VString(c.text).toInt(&ok, c.base), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        // The same row must hold for the byte array, which keeps the two classes in step on white
        // space, signs, prefixes and limits.
        EXPECT_EQ(VByteArray(c.text).toInt(&ok, c.base), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

TEST(VStringNumber, EachIntegerTypeChecksItsOwnLimits)
{
    // Pairs such as 32767 and 32768 sit on either side of a limit. The value past it must give 0
    // with the flag cleared, not the wrapped result a plain cast from a wider type would leave.
    bool ok = false;
    EXPECT_EQ(VString("32767").toShort(&ok), 32767);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("32768").toShort(&ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VString("65535").toUShort(&ok), 65535);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("4294967295").toUInt(&ok), 4294967295u);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("4294967296").toUInt(&ok), 0u);
    EXPECT_FALSE(ok);
    // A negative number does not wrap around to 4294967295 for an unsigned type; it is out of
    // range like any value above the maximum.
    EXPECT_EQ(VString("-1").toUInt(&ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VString("-9223372036854775808").toLongLong(&ok), std::numeric_limits<qint64>::min());
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("18446744073709551615").toULongLong(&ok), std::numeric_limits<quint64>::max());
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("18446744073709551616").toULongLong(&ok), 0u);
    EXPECT_FALSE(ok);
    // long follows the word size; both builds accept the 32-bit range.
    EXPECT_EQ(VString("-2147483648").toLong(&ok), -2147483647L - 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(VString("ffffffff").toULong(&ok, 16), 0xffffffffUL);
    EXPECT_TRUE(ok);
}

TEST(VStringNumber, NonAsciiTextIsNotANumber)
{
    // Starting from true means that the first failing parse has to clear the flag itself.
    bool ok = true;
    // Arabic-Indic digits are digits, but not ones these parsers read.
    EXPECT_EQ(units({0x0661, 0x0662}).toInt(&ok), 0);
    EXPECT_FALSE(ok);
    // Nor are full-width digits.
    EXPECT_EQ(units({0xff11}).toInt(&ok), 0);
    EXPECT_FALSE(ok);
    // Unicode white space around the number is trimmed like ASCII white space.
    EXPECT_EQ(units({0x00a0, '5', 0x2003}).toInt(&ok), 5);
    EXPECT_TRUE(ok);
}

TEST(VStringNumber, ToDouble)
{
    // Underflow and overflow are treated differently: "1e-400" is accepted as 0, while "1e400"
    // fails and gives 0 instead of infinity. Digits may be missing on one side of the point but
    // not on both, and an exponent needs digits before and after the "e".
    const struct {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},
        {" -2.5e3 ", true, -2500.0},
        {"+.5", true, 0.5},
        {"5.", true, 5.0},
        {"1e-400", true, 0.0},
        {"1e400", false, 0.0},
        {"inf", true, std::numeric_limits<double>::infinity()},
        {"-Infinity", true, -std::numeric_limits<double>::infinity()},
        {"0x10", false, 0.0},
        {"1,5", false, 0.0},
        {"", false, 0.0},
        {".", false, 0.0},
        {"e5", false, 0.0},
        {"1e", false, 0.0},
        {"--1", false, 0.0},
        {"1.5x", false, 0.0},
    };
    for (const auto &c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(VString(c.text).toDouble(&ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(VByteArray(c.text).toDouble(&ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    bool ok = false;
    // NaN is unequal to itself, so it cannot be a row of the table, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(VString("NaN").toDouble(&ok)));
    EXPECT_TRUE(ok);
    // 1e39 is an ordinary double but lies above the largest float, about 3.4e38, so the range
    // check has to be that of float.
    EXPECT_EQ(VString("1e39").toFloat(&ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(VString("0.25").toFloat(&ok), 0.25f);
    EXPECT_TRUE(ok);
}

TEST(VStringNumber, FormattedDoublesParseBackExactly)
{
    // Seventeen significant digits identify any IEEE double, so the comparison below can be exact.
    // The values include fractions with no finite binary form, the smallest subnormal and the most
    // negative finite double.
    const double values[] = {0.1, 1.0 / 3.0, 6.02214076e23, 5e-324, -1.7976931348623157e308, 123.456};
    for (double value : values) {
        bool ok = false;
        EXPECT_EQ(VString::number(value, 'g', 17).toDouble(&ok), value);
        EXPECT_TRUE(ok);
    }
}

} // namespace
