// arg(): which marker an argument fills, how several arguments share out the markers, and the
// field-width and number-format options.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vstring.h>

#include <cmath>
#include <limits>

namespace {

// Fixes how VString::arg replaces numbered markers: with one argument, with several in one call,
// in chained calls, and with padding and number formats. A call with one argument fills every copy
// of the lowest number present and leaves the others, so a chain uses up the markers in rising
// order. A call with several arguments hands them out together in one pass. Each test compares
// finished strings, so the expected values also record what stays untouched.
struct MarkerCase {
    const char *format;
    const char *argument;
    const char *expected;
};

// The marker is chosen by the smallest number present in the text, not by its position: "%1%0%1"
// fills only the %0. A '%' without a digit after it is ordinary text, so "%%1" keeps its first '%'
// and gives "%x".
TEST(VStringArg, FillsEveryOccurrenceOfTheLowestNumberedMarker)
{
    const MarkerCase cases[] = {
        {"%0", "x", "x"},
        {"%1", "x", "x"},
        {"a%0b%1c", "x", "axb%1c"},
        {"%2 %1", "x", "%2 x"},
        {"%1 and %1", "x", "x and x"},
        {"%1%0%1", "x", "%1x%1"},
        {"%10 %9", "x", "%10 x"}, // two digits make one number
        {"%10 %11", "x", "x %11"},
        {"%99 %100", "x", "%99 x0"}, // at most two digits: %100 is %10 then "0"
        {"%01 %2", "x", "x %2"},     // %01 is marker 1
        {"no markers", "x", "no markers"},
        {"", "x", ""},
        {"%", "x", "%"},
        {"100%", "x", "100%"},
        {"%a %1", "x", "%a x"},
        {"%%1", "x", "%x"},
        {"%1%", "x", "x%"},
    };
    for (const MarkerCase &c : cases)
        EXPECT_EQ(VString(c.format).arg(VString(c.argument)), VString(c.expected)) << c.format;
}

TEST(VStringArg, TextBroughtInByAnArgumentIsNotSearchedAgain)
{
    EXPECT_EQ(VString("%1 %2").arg(VString("%2")), VString("%2 %2"));
    // A later call works on the new text, where the brought-in "%2" is a marker like any other.
    EXPECT_EQ(VString("%1 %2").arg(VString("%2")).arg(VString("y")), VString("y y"));
    // Both arguments go in during one pass over the original format, so the "%2" brought in by the
    // first is not taken by the second, unlike in the chain above.
    EXPECT_EQ(VString("%1 %2").arg(VString("%2"), VString("b")), VString("%2 b"));
    EXPECT_EQ(VString("%0").arg(VString("%0")), VString("%0"));
}

TEST(VStringArg, SeveralArgumentsFillMarkersInNumberOrder)
{
    EXPECT_EQ(VString("%2 %1").arg(VString("a"), VString("b")), VString("b a"));
    // Arguments go to the distinct numbers in rising order: 3 gets "a", and both copies of 5 get
    // "b". The gaps between numbers don't matter.
    EXPECT_EQ(VString("%5 %3 %5").arg(VString("a"), VString("b")), VString("b a b"));
    EXPECT_EQ(VString("%1 %2 %3").arg(VString("a"), VString("b"), VString("c")), VString("a b c"));
    EXPECT_EQ(VString("%4%3%2%1").arg(VString("a"), VString("b"), VString("c"), VString("d")),
              VString("dcba"));
    // Extra arguments without a marker are dropped; markers beyond the arguments stay.
    EXPECT_EQ(VString("%1").arg(VString("a"), VString("b")), VString("a"));
    EXPECT_EQ(VString("%1 %2 %3").arg(VString("a"), VString("b")), VString("a b %3"));
}

TEST(VStringArg, ChainedCallsFillMarkersOneAtATime)
{
    EXPECT_EQ(VString("%0:%1:%2").arg(1).arg(VString("two")).arg(3.5), VString("1:two:3.5"));
    // A char argument must go in as a character; taken as an integer, 'x' would print as 120.
    EXPECT_EQ(VString("%1%2").arg('x').arg(VChar(0xe9)), units({'x', 0xe9}));
    // The const char * argument is decoded as UTF-8, so its last two bytes arrive as the single
    // unit 0xe9.
    EXPECT_EQ(VString("[%1]").arg("utf8 \xc3\xa9"), units({'[', 'u', 't', 'f', '8', ' ', 0xe9, ']'}));
}

// The width is a minimum, and its sign picks the side. A '0' fill on the left goes between sign
// and digits: -42 in width 6 is the '-', three zeros and "42". On the right it is plain padding,
// and for infinity the zeros simply stand in front.
TEST(VStringArg, FieldWidthPadsLeftWhenPositiveAndRightWhenNegative)
{
    // Each row calls a different overload, so the table holds finished results instead of
    // arguments.
    struct {
        VString result;
        const char *expected;
    } cases[] = {
        {VString("[%1]").arg(VString("ab"), 5), "[   ab]"},
        {VString("[%1]").arg(VString("ab"), -5), "[ab   ]"},
        {VString("[%1]").arg(VString("ab"), 5, VChar('.')), "[...ab]"},
        {VString("[%1]").arg(VString("abcdef"), 3), "[abcdef]"}, // never truncates
        {VString("[%1]").arg(42, 6), "[    42]"},
        {VString("[%1]").arg(42, -6, 10, VChar('*')), "[42****]"},
        {VString("[%1]").arg(-42, 6, 10, VChar('0')), "[-00042]"}, // zeros after the sign
        {VString("[%1]").arg(-42, -6, 10, VChar('0')), "[-42000]"},
        {VString("[%1]").arg(255, 4, 16, VChar('0')), "[00ff]"},
        {VString("[%1]").arg(-255, 0, 16), "[-ff]"},
        {VString("[%1]").arg(5u, 3, 2), "[101]"},
        {VString("[%1]").arg(-1.5, 7, 'f', 2, VChar('0')), "[-001.50]"},
        {VString("[%1]").arg(std::numeric_limits<double>::infinity(), 5, 'g', -1, VChar('0')), "[00inf]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VString(c.expected)) << c.expected;
}

TEST(VStringArg, IntegerTypesKeepTheirFullRange)
{
    // The smallest int has no positive counterpart in int, so a conversion that negates first
    // would overflow on this value.
    EXPECT_EQ(VString("%1").arg(std::numeric_limits<int>::min()), VString("-2147483648"));
    EXPECT_EQ(VString("%1").arg(std::numeric_limits<uint>::max()), VString("4294967295"));
    EXPECT_EQ(VString("%1").arg(std::numeric_limits<long long>::min()), VString("-9223372036854775808"));
    EXPECT_EQ(VString("%1").arg(std::numeric_limits<unsigned long long>::max()),
              VString("18446744073709551615"));
    EXPECT_EQ(VString("%1").arg(qint64(-5)), VString("-5"));
    EXPECT_EQ(VString("%1").arg(short(-7)), VString("-7"));
    // A ushort goes in as a number, not as the character with that code, and must not turn into
    // -1.
    EXPECT_EQ(VString("%1").arg(ushort(65535)), VString("65535"));
}

// The default is the 'g' form with six significant digits: 1234567 becomes 1.23457e+06 while
// 123456 still fits. Small values change to an exponent below 0.0001, so 0.00001 prints as 1e-05.
TEST(VStringArg, DoubleUsesTheShortestGeneralFormByDefault)
{
    const struct {
        double value;
        const char *expected;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VString("%1").arg(c.value), VString(c.expected)) << c.expected;
    EXPECT_EQ(VString("%1").arg(3.14159, 0, 'f', 2), VString("3.14"));
    EXPECT_EQ(VString("%1").arg(31415.9, 0, 'E', 3), VString("3.142E+04"));
    // In the 'g' form a precision of 0 counts as 1, as in printf, so one significant digit
    // remains.
    EXPECT_EQ(VString("%1").arg(0.5, 0, 'g', 0), VString("0.5"));
}

} // namespace
