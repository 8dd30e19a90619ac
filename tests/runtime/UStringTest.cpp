// Text values: number parsing and printing through UString, index parsing, substrings, searching,
// UTF-8 and makeString.

#include "UString.h"
#include "JSValue.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace VS {
namespace {

// Checks UString mostly through tables of input and expected result, covering conversion to and
// from numbers, index parsing, substrings, searching and UTF-8. This helper builds texts from
// UTF-16 literals for units that a char literal cannot hold; it counts up to the terminating zero,
// so a zero inside the text would cut it short. Several tests compare rep() or data() pointers as
// well as contents, because they check that storage is shared and not copied. Null and empty are
// kept apart throughout, since null is how decoding and concatenation report failure.
UString u(const char16_t *text)
{
    int length = 0;
    while (text[length])
        ++length;
    return UString(text, length);
}

TEST(UStringNumbers, TextToNumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Some rows sit at the limits of a double. 0x20000000000001 is 2^53 + 1, which a double cannot
    // hold, and rounds to 9007199254740992; 0x20000000000003 lies halfway between two doubles and
    // rounds to the even one, 9007199254740996. 1e400 overflows to infinity and 1e-400 underflows
    // to 0.
    struct Case {
        UString text;
        double value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"\t\n\v\f\r ", 0},
        {" 12 ", 12},
        {"12px", nan},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0X", nan},
        // A hexadecimal prefix needs digits.
        {"0x", nan},
        {"-0x10", nan},
        {"+0x10", nan},
        {"0x1fffffffffffff", 9007199254740991.0},
        {"0x20000000000001", 9007199254740992.0},
        {"0x20000000000003", 9007199254740996.0},
        {"Infinity", std::numeric_limits<double>::infinity()},
        {"-Infinity", -std::numeric_limits<double>::infinity()},
        {"+Infinity", std::numeric_limits<double>::infinity()},
        {" Infinity ", std::numeric_limits<double>::infinity()},
        {"infinity", nan},
        {"INFINITY", nan},
        {"Infinityx", nan},
        {"inf", nan},
        {"NaN", nan},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0},
        {"+5", 5},
        {"-5.5e1", -55},
        {".5", 0.5},
        {"5.", 5},
        {".", nan},
        {"1e", nan},
        {"1 2", nan},
        // Every white space and line terminator of the language surrounds a number.
        {"\xa0"
         "1",
         1},
        {u(u"1\u2028"), 1},
        {u(u"\u3000\ufeff7\u2009\u1680"), 7},
        {u(u"1\u4e00"), nan},
        {u(u"\u0661"), nan},
        {"7", 7},
        {"x", nan},
        {" ", 0},
        {"\t", 0},
        {"00012", 12},
        {"0.1", 0.1},
    };
    for (const Case &c : cases) {
        double actual = c.text.toDouble();
        std::string label = c.text.UTF8String().data();
        // NaN is not equal to itself, so rows that expect it need isnan instead of a comparison.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(actual)) << '"' << label << "\" gave " << actual;
        else
            EXPECT_EQ(actual, c.value) << '"' << label << '"';
    }
}

TEST(UStringNumbers, TrailingTextAndEmptyRules)
{
    // With the first argument true, conversion stops at the first character that does not fit:
    // 12px gives 12, and 0x10g gives 16 because g is no hexadecimal digit.
    EXPECT_EQ(UString("12px").toDouble(true), 12);
    EXPECT_EQ(UString("0x10g").toDouble(true), 16);
    // The second argument decides what empty or blank text means: NaN when false, 0 when true.
    EXPECT_TRUE(std::isnan(UString("").toDouble(false, false)));
    EXPECT_TRUE(std::isnan(UString("  ").toDouble(false, false)));
    // Length 1 has its own rule: a blank is empty text.
    EXPECT_TRUE(std::isnan(UString(" ").toDouble(false, false)));
    EXPECT_EQ(UString(" ").toDouble(false, true), 0);
    EXPECT_TRUE(std::isnan(UString("-Infinity").toDouble(false, false)) == false);

    bool ok;
    EXPECT_EQ(UString("4294967295").toUInt32(&ok), 4294967295u);
    EXPECT_TRUE(ok);
    // 2^32 is one more than fits. Failure returns 0 and clears ok, so only ok tells it apart from
    // a real 0.
    EXPECT_EQ(UString("4294967296").toUInt32(&ok), 0u);
    EXPECT_FALSE(ok);
    EXPECT_EQ(UString("1.5").toUInt32(&ok), 0u);
    EXPECT_FALSE(ok);
    // Blanks around the digits are accepted here, while the strict parser tested below refuses
    // them.
    EXPECT_EQ(UString(" 7 ").toUInt32(&ok), 7u);
    EXPECT_TRUE(ok);
}

TEST(UStringNumbers, NumberToText)
{
    EXPECT_EQ(UString::from(0), "0");
    EXPECT_EQ(UString::from(-17), "-17");
    // Written as a subtraction because 2147483648 does not fit an int. The minimum has no positive
    // counterpart of its type, so printing it cannot rely on negating it first.
    EXPECT_EQ(UString::from(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(UString::from(4294967295u), "4294967295");
    EXPECT_EQ(UString::from(static_cast<long long>(-9223372036854775807LL - 1)), "-9223372036854775808");
    // At 1e21 the number-to-text rule of ECMAScript changes from plain digits to exponent form.
    EXPECT_EQ(UString::from(1e21), "1e+21");
    EXPECT_EQ(UString::from(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(UStringIndexes, StrictUInt32AndArrayIndex)
{
    // The two answers differ only for 4294967295: it fits 32 bits but is the largest array length,
    // so the last index is 4294967294. Signs, blanks, fractions and leading zeros are refused, so
    // an accepted text is exactly how the number prints.
    struct Case {
        const char *text;
        bool isUInt32;
        bool isIndex;
        uint32_t value;
    } cases[] = {
        {"0", true, true, 0},
        {"7", true, true, 7},
        {"4294967294", true, true, 4294967294u},
        {"4294967295", true, false, 4294967295u},
        {"4294967296", false, false, 0},
        {"01", false, false, 0},
        {"00", false, false, 0},
        {"+1", false, false, 0},
        {"-1", false, false, 0},
        {"1.0", false, false, 0},
        {" 1", false, false, 0},
        {"", false, false, 0},
        {"99999999999", false, false, 0},
    };
    for (const Case &c : cases) {
        // Starts with the opposite of the expected answer, so the check fails if the call leaves
        // ok unwritten.
        bool ok = !c.isUInt32;
        uint32_t value = UString(c.text).toStrictUInt32(&ok);
        EXPECT_EQ(ok, c.isUInt32) << c.text;
        if (ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        ok = !c.isIndex;
        value = UString(c.text).toArrayIndex(&ok);
        EXPECT_EQ(ok, c.isIndex) << c.text;
        if (ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(UStringPieces, NullAndEmptyDiffer)
{
    EXPECT_TRUE(UString().isNull());
    EXPECT_TRUE(UString().isEmpty());
    EXPECT_FALSE(UString("").isNull());
    EXPECT_TRUE(UString("").isEmpty());
    EXPECT_TRUE(UString(static_cast<const char *>(nullptr)).isNull());
    // Empty texts share one implementation object, so the pointers can be compared.
    EXPECT_EQ(UString("").rep(), UStringImpl::empty());
}

TEST(UStringPieces, SubstringsShareTheirBase)
{
    UString base("hello, world");
    // The length is cut to what is there, and a range covering the whole text returns the same rep
    // instead of a new substring.
    UString whole = base.substr(0, 100);
    EXPECT_EQ(whole.rep(), base.rep());
    UString world = base.substr(7);
    EXPECT_EQ(world, "world");
    // Equal addresses prove that the characters were not copied.
    EXPECT_EQ(world.data(), base.data() + 7);
    UString orl = world.substr(1, 3);
    EXPECT_EQ(orl, "orl");
    // A substring of a substring refers to the first base, never to the middle one.
    EXPECT_EQ(orl.rep()->baseString(), base.rep());
    // The offsets add up: world starts at 7 and orl one further, so its data lies at 8 in the
    // first base.
    EXPECT_EQ(orl.data(), base.data() + 8);

    // A negative start counts as 0 and does not shorten the length, so five characters come back.
    EXPECT_EQ(base.substr(-5, 5), "hello");
    EXPECT_EQ(base.substr(20, 3), "");
    // A length of -1 means up to the end: from 10 in a text of 12 that leaves two characters.
    EXPECT_EQ(base.substr(10, -1), "ld");
    EXPECT_EQ(base[1], u'e');
    // An index past the end reads as 0 rather than touching memory outside the text.
    EXPECT_EQ(base[99], 0);

    // The substring keeps its base alive after the base handle is gone.
    UString survivor;
    {
        UString temporary("temporary text");
        survivor = temporary.substr(4, 4);
    }
    EXPECT_EQ(survivor, "orar");
}

TEST(UStringPieces, FindAndRfind)
{
    UString text("abcabc");
    EXPECT_EQ(text.find(UString("bc")), 1);
    // The search starts at 2, so the match at 1 is passed over and the one at 4 is found.
    EXPECT_EQ(text.find(UString("bc"), 2), 4);
    EXPECT_EQ(text.find(UString("bc"), -3), 1);
    EXPECT_EQ(text.find(UString("x")), -1);
    // Empty text is found right where the search starts.
    EXPECT_EQ(text.find(UString(""), 3), 3);
    EXPECT_EQ(text.find(u'c', 3), 5);
    // The second argument is the last position where a match may begin. 100 is brought down to fit
    // and gives 3, while 2 rules that match out and leaves the one at 0.
    EXPECT_EQ(text.rfind(UString("abc"), 100), 3);
    EXPECT_EQ(text.rfind(UString("abc"), 2), 0);
    EXPECT_EQ(text.rfind(UString("abcabcx"), 10), -1);
    EXPECT_EQ(text.rfind(u'a', 2), 0);
    EXPECT_EQ(text.rfind(u'z', 5), -1);
}

TEST(UStringPieces, CompareInCodeUnitOrder)
{
    EXPECT_LT(compare("a", "b"), 0);
    // Code units are compared without regard to case or language: B is 0x42 and a is 0x61, so B
    // comes first.
    EXPECT_LT(compare("B", "a"), 0);
    EXPECT_LT(compare("ab", "abc"), 0);
    EXPECT_EQ(compare("abc", "abc"), 0);
    EXPECT_GT(compare(u(u"\uffff"), "z"), 0);
    EXPECT_TRUE(UString("abc") == "abc");
    EXPECT_FALSE(UString("abc") == "ab");
    EXPECT_FALSE(UString("ab") == "abc");
}

TEST(UStringPieces, ReplaceAndSplice)
{
    UString text("hello world");
    EXPECT_EQ(text.replaceRange(0, 5, "goodbye"), "goodbye world");
    // A range is a start and a length, so these pick hello and world. The space at 5 lies in
    // neither and disappears, and the one separator goes between them.
    UString::Range ranges[] = {{0, 5}, {6, 5}};
    UString separators[] = {UString("-")};
    EXPECT_EQ(text.spliceSubstringsWithSeparators(ranges, 2, separators, 1), "hello-world");
}

TEST(UStringUTF8, StrictDecodingRejectsMalformedInput)
{
    EXPECT_EQ(UString::createFromUTF8("h\xc3\xa9llo"), u(u"h\u00e9llo"));
    // This code point does not fit 16 bits, so the decoded text holds a surrogate pair.
    EXPECT_EQ(UString::createFromUTF8("\xf0\x9f\x98\x80"), u(u"\U0001F600"));
    const char *malformed[] = {"\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                               "\xff", "a\x80"};
    // One bad sequence refuses the whole text: the last entry begins with a valid letter and still
    // gives null.
    for (const char *text : malformed)
        EXPECT_TRUE(UString::createFromUTF8(text).isNull()) << text;
    EXPECT_TRUE(UString::createFromUTF8(nullptr).isNull());
}

TEST(UStringUTF8, EncodingAndUnpairedSurrogates)
{
    EXPECT_STREQ(u(u"h\u00e9\U0001F600").UTF8String().data(), "h\xc3\xa9\xf0\x9f\x98\x80");
    // Spelled out as an array because a character escape cannot name a lone surrogate. The final 0
    // is needed by u() to find the end.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    // Strict encoding gives up and returns an empty result; the lenient form below puts U+FFFD in
    // place of the lone surrogate and keeps the rest.
    EXPECT_TRUE(u(lone).UTF8String(true).isEmpty());
    EXPECT_STREQ(u(lone).UTF8String(false).data(), "a\xef\xbf\xbd"
                                                   "b");
}

TEST(UStringUTF8, NarrowingForms)
{
    EXPECT_TRUE(UString("abc").is8Bit());
    EXPECT_FALSE(u(u"a\u0100").is8Bit());
    Vector<char, 32> buffer;
    EXPECT_TRUE(UString("xyz").getCString(buffer));
    EXPECT_STREQ(buffer.data(), "xyz");
    // Narrowing fails when a unit does not fit 8 bits, so the result must be tested before the
    // buffer is used.
    EXPECT_FALSE(u(u"\u0101").getCString(buffer));
    // ascii() does not fail on wide units but keeps their low byte: 0x142 becomes 0x42, which is
    // B.
    EXPECT_STREQ(u(u"A\u0142").ascii(), "AB");
}

TEST(MakeString, ConcatenatesPiecesAndRefusesOverlongResults)
{
    UString middle("-mid-");
    EXPECT_EQ(makeString("a", middle, 'z'), "a-mid-z");
    EXPECT_EQ(makeString(UString(""), UString("")), "");
    // Joining empty texts must give an empty one, because null is reserved for a result that is
    // too long.
    EXPECT_FALSE(makeString(UString(""), UString("")).isNull());

    // A text just over half the limit, twice, exceeds it: the result is null and nothing is
    // allocated for the sum (the 64-bit total is checked first).
    UChar *buffer;
    RefPtr<UStringImpl> big = UStringImpl::tryCreateUninitialized(UStringImpl::maxLength / 2 + 1, buffer);
    // The allocation may fail on a small machine, which says nothing about the length check, so
    // the test is skipped.
    if (!big)
        GTEST_SKIP() << "not enough memory for the large text";
    UString half(big);
    EXPECT_TRUE(makeString(half, half).isNull());
    // Replacing an empty range is an insertion, so the length would again be the sum of both texts
    // and exceed the limit.
    EXPECT_TRUE(half.replaceRange(0, 0, half).isNull());
}

} // namespace
} // namespace VS
