// parseInt, parseFloat, escape/unescape and the URI functions: acceptance rules, the characters each
// function leaves alone, and every malformed input the URI functions reject.

#include "GlobalFunctionAlgorithms.h"
#include "NumberTestSupport.h"

#include <cstdlib>
#include <limits>

namespace VS {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The encoding functions fail with the first text, the decoding functions with the second.
constexpr const char *illegalUTF16 = "URIError: String contained an illegal UTF-16 sequence.";
constexpr const char *uriError = "URIError: (default)";

TEST(ParseInt, Texts)
{
    // Radix 0 means 10 unless the text has a 0x prefix; a leading 0 alone does not select octal.
    // The prefix is also skipped for radix 16, but under 10 reading stops at the x and gives 0,
    // and under 36 the x is the digit 33: 33 * 1296 + 1 * 36 + 0 = 42804. Any other radix outside
    // 2 to 36 gives NaN.
    struct Case {
        // Reading ends at the first character that is no digit of the radix, so "1012" in base 2
        // is 101, or 5. With no digit read the answer is NaN, even after a valid sign or 0x
        // prefix. U+0085 and U+200B are not skipped as white space, and the fullwidth U+FF11 is
        // not a digit.
        std::u16string text;
        int32_t radix;
        // The sign survives on zero, so "-0" gives -0. Values too large for a double become
        // infinity: 1 followed by 300 zeros in base 16 is 2^1200.
        double expected;
    } cases[] = {
        {u"010", 0, 10},
        {u"-0777", 0, -777},
        {u"08", 0, 8},
        {u"010", 10, 10},
        {u"0x1F", 0, 31},
        {u"0x1F", 16, 31},
        {u"0X1f", 0, 31},
        {u"0x1F", 10, 0},
        {u"-0x10", 0, -16},
        {u"0x10", 36, 42804},
        {u"0x", 0, nan},
        {u"0x", 16, nan},
        {u"  -42abc", 0, -42},
        {u"+7", 0, 7},
        {u"-0", 0, -0.0},
        {u"+-1", 0, nan},
        {u"z", 36, 35},
        {u"Zz", 36, 1295},
        {u"1012", 2, 5},
        {u"9", 8, nan},
        {u"12", 37, nan},
        {u"12", 1, nan},
        {u"12", -1, nan},
        {u"", 0, nan},
        {u"   ", 0, nan},
        {u"\u00A0\u2028\u2029\u3000\u1680\t\v\f\r\n 12", 0, 12},
        {u"\uFEFF12", 0, 12},
        {u"\u008512", 0, nan},
        {u"\u200B12", 0, nan},
        {u"\uFF11", 0, nan},
        // From 2^53 up, radix 10 and the powers of two are converted exactly; others accumulate.
        {u"123456789012345678901234567890", 10, 1.2345678901234568e29},
        {u"195ef95235cb388c1", 16, 2.9250762083906327e19},
        {u"1011100110010010111011111101010010000011100011101101010110000", 2, 1.6715017424544632e18},
        {u"153123176421524211210", 8, 1.9304696387826532e18},
        {u"2222222222222222222222222222222222222222", 3, 1.2157665459056929e19},
        {u"9007199254740991", 10, 9007199254740991},
        {std::u16string(400, u'9'), 10, inf},
        {u"1" + std::u16string(300, u'0'), 16, inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << narrow(ustring(c.text)) << " radix " << c.radix);
        // A plain == would fail every NaN row and accept 0 where -0 is expected, so a predicate
        // does the comparison.
        EXPECT_PRED2(sameNumber, parseInt(ustring(c.text), c.radix), c.expected);
    }
}

TEST(ParseInt, NumbersAreTruncatedWithoutTheirText)
{
    // Going through the number's text would give other answers for the first two rows: "1e+21"
    // would read as 1 and "5e-7" as 5. The remaining rows agree with the text route, including -0
    // for -0.9 and NaN for the infinities, whose text has no leading digit.
    struct Case {
        double number, expected;
    } cases[] = {
        {1e21, 1e21}, {0.0000005, 0}, {3.7, 3},   {-3.7, -3},  {-0.9, -0.0},
        {123, 123},   {nan, nan},     {inf, nan}, {-inf, nan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_PRED2(sameNumber, parseIntOfNumber(c.number), c.expected);
    }
    // The shortcut holds only where the digits are read back as decimal. With radix 16 the number
    // 10 has to become the text "10" and then 16.
    EXPECT_TRUE(parseIntUsesNumberDirectly(0));
    EXPECT_TRUE(parseIntUsesNumberDirectly(10));
    EXPECT_FALSE(parseIntUsesNumberDirectly(16));
}

TEST(ParseFloat, Texts)
{
    // Hexadecimal is not recognised: "-0x10" reads "-0" and stops at the x, which leaves -0. An
    // exponent without digits is given up, so "1e+" is 1. "Infinity" is matched with its exact
    // case and may have text after it. Overflow gives infinity and underflow gives 0.
    struct Case {
        std::u16string text;
        double expected;
    } cases[] = {
        {u"-0x10", -0.0},
        {u"0x10", 0.0},
        {u"0x", 0.0},
        {u"\u20280x5", 0.0},
        {u"  3.5e2xyz", 350},
        {u".5", 0.5},
        {u"-.5e-3x", -0.0005},
        {u"1e", 1},
        {u"1e+", 1},
        {u"5", 5},
        {u"-0", -0.0},
        {u"\t\n 12 ", 12},
        {u"Infinity", inf},
        {u"-Infinityx", -inf},
        {u"+Infinity", inf},
        {u"infinity", nan},
        {u"1e400", inf},
        {u"1e-400", 0},
        {u"", nan},
        {u"   ", nan},
        {u" ", nan},
        {u".", nan},
        {u"+-1", nan},
        {u"x1", nan},
        // Every white space character before the number; any character after it ends it.
        {u"\u00A03", 3},
        {u"\uFEFF\u2028-3", -3},
        {u"3\u20AC", 3},
        {u"-1.5e2\u4E00", -150},
        {u"\u30003", 3},
        {u"\u200B3", nan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(narrow(ustring(c.text)));
        EXPECT_PRED2(sameNumber, parseFloat(ustring(c.text)), c.expected);
    }
}

TEST(IsStrWhiteSpace, Characters)
{
    // U+2000 and U+200A are the two ends of one run of spaces.
    for (UChar c : {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F,
                    0x205F, 0x3000, 0xFEFF})
        EXPECT_TRUE(isStrWhiteSpace(c)) << std::hex << c;
    // Most of these border an accepted character: 0x08 and 0x0E enclose the run 0x09 to 0x0D, 0x1F
    // and 0x21 enclose the space, and U+200B follows U+200A.
    for (UChar c : {0x00, 0x08, 0x0E, 0x1F, 0x21, 0x85, 0x200B, 0x180E, 0xFFFF})
        EXPECT_FALSE(isStrWhiteSpace(c)) << std::hex << c;
}

TEST(Escape, Texts)
{
    // Units up to 0xFF take the form %XX and larger ones %uXXXX, with upper-case digits. Work is
    // done per UTF-16 unit, so U+1F600 comes out as two escapes, one for each surrogate.
    struct Case {
        std::u16string text;
        const char *expected;
    } cases[] = {
        {u"a b\u0100", "a%20b%u0100"},
        {std::u16string(1, u'\0'), "%00"},
        {u"ABCXYZabcxyz0189*+-./@_", "ABCXYZabcxyz0189*+-./@_"},
        {u"~!#%", "%7E%21%23%25"},
        {u"\u00E9\u00FF", "%E9%FF"},
        {u"\uFFFF\U0001F600", "%uFFFF%uD83D%uDE00"},
        {u"", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(narrow(ustring(c.text)));
        EXPECT_EQ(describe(escape(ustring(c.text))), c.expected);
    }
}

TEST(Unescape, Texts)
{
    // An incomplete or invalid escape is no error but is copied as it stands, and reading goes on
    // at the next character: in "%%41" the first % is kept and "%41" still becomes A. The long
    // form needs a lower-case u and four hex digits of either case. A lone surrogate is a valid
    // result.
    struct Case {
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {u"%u00zz%41", u"%u00zzA"},
        {u"%4", u"%4"},
        {u"%", u"%"},
        {u"%%41", u"%A"},
        {u"%41%u0042%U0043", u"AB%U0043"},
        {u"%u004", u"%u004"},
        {u"%u004A", u"J"},
        {u"%uD83D%ude00", u"\U0001F600"},
        {u"%ud800", u"\xD800"},
        {u"%e9%C3", u"\u00E9\u00C3"},
        {u"%00", std::u16string(1, u'\0')},
        {u"a%2", u"a%2"},
        {u"%zz", u"%zz"},
        {u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(narrow(ustring(c.text)));
        TextOrError answer = unescape(ustring(c.text));
        // text() is read only after this check, so an error result ends the test here.
        ASSERT_FALSE(answer.isError());
        EXPECT_EQ(units(answer.text()), c.expected);
    }
}

TEST(Escape, EveryCodeUnitRoundTrips)
{
    std::u16string all;
    // The counter is wider than 16 bits because a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (uint32_t unit = 0; unit <= 0xFFFF; ++unit)
        all += static_cast<char16_t>(unit);
    TextOrError escaped = escape(ustring(all));
    ASSERT_FALSE(escaped.isError());
    TextOrError restored = unescape(escaped.text());
    ASSERT_FALSE(restored.isError());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both 65536-unit strings.
    EXPECT_TRUE(units(restored.text()) == all);
}

TEST(EncodeURI, Texts)
{
    // The two functions differ only in the characters ; / ? : @ & = + $ , and #, which encodeURI
    // leaves alone and encodeURIComponent escapes. Other characters are escaped as their UTF-8
    // bytes, and the rows sit on the length limits: U+07FF takes two bytes, U+0800 three, and
    // U+1F600 four.
    struct Case {
        std::u16string text;
        const char *uri;
        const char *component;
    } cases[] = {
        {u"a b;", "a%20b;", "a%20b%3B"},
        {u"!#$&'()*+,-./:;=?@_~", "!#$&'()*+,-./:;=?@_~", "!%23%24%26'()*%2B%2C-.%2F%3A%3B%3D%3F%40_~"},
        {u"ABCXYZabcxyz0189", "ABCXYZabcxyz0189", "ABCXYZabcxyz0189"},
        {u"%[]{}\"<>\\^`|", "%25%5B%5D%7B%7D%22%3C%3E%5C%5E%60%7C", "%25%5B%5D%7B%7D%22%3C%3E%5C%5E%60%7C"},
        {std::u16string(1, u'\0'), "%00", "%00"},
        {u"\u007F\u0080", "%7F%C2%80", "%7F%C2%80"},
        {u"\u00E9", "%C3%A9", "%C3%A9"},
        {u"\u07FF\u0800", "%DF%BF%E0%A0%80", "%DF%BF%E0%A0%80"},
        {u"\u20AC\uFFFF", "%E2%82%AC%EF%BF%BF", "%E2%82%AC%EF%BF%BF"},
        {u"\U0001F600", "%F0%9F%98%80", "%F0%9F%98%80"},
        {u"\U0010FFFF", "%F4%8F%BF%BF", "%F4%8F%BF%BF"},
        {u"", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(narrow(ustring(c.text)));
        EXPECT_EQ(describe(encodeURI(ustring(c.text))), c.uri);
        EXPECT_EQ(describe(encodeURIComponent(ustring(c.text))), c.component);
    }
}

TEST(EncodeURI, UnpairedSurrogatesAreRejected)
{
    // Covers a high surrogate at the end, before a letter and before a complete pair, a low one
    // alone and after a complete pair, and a pair in reverse order. The literal before "a" is
    // split because a hex escape would otherwise take the a as a further digit.
    const std::u16string texts[] = {
        u"\xD800",
        u"\xDC00",
        u"a\xD800",
        u"\xD800"
        u"a",
        u"\xDE00\xD83D",
        u"\xD83D\xD83D\xDE00",
        u"ok\U0001F600\xDFFF",
    };
    for (const std::u16string &text : texts) {
        SCOPED_TRACE(narrow(ustring(text)));
        // One bad unit fails the whole call, even when valid text comes before it.
        EXPECT_EQ(describe(encodeURI(ustring(text))), illegalUTF16);
        EXPECT_EQ(describe(encodeURIComponent(ustring(text))), illegalUTF16);
    }
}

TEST(DecodeURI, Texts)
{
    // decodeURI keeps the escapes of the characters that encodeURI leaves alone, in their original
    // spelling, so "%3b" stays lower case. Decoded output is not read again: "%2541" gives "%41",
    // not "A". Unescaped units are copied unchecked, lone surrogates included.
    struct Case {
        std::u16string text;
        std::u16string uri;
        std::u16string component;
    } cases[] = {
        {u"%3B%20", u"%3B ", u"; "},
        {u"%3b", u"%3b", u";"},
        {u"%23%24%26%2B%2C%2F%3A%3B%3D%3F%40", u"%23%24%26%2B%2C%2F%3A%3B%3D%3F%40", u"#$&+,/:;=?@"},
        {u"%41%c3%a9", u"A\u00E9", u"A\u00E9"},
        {u"%25", u"%", u"%"},
        {u"%2541", u"%41", u"%41"},
        {u"%00", std::u16string(1, u'\0'), std::u16string(1, u'\0')},
        {u"%7F%C2%80%DF%BF", u"\u007F\u0080\u07FF", u"\u007F\u0080\u07FF"},
        {u"%E0%A0%80%E2%82%AC%EF%BF%BF", u"\u0800\u20AC\uFFFF", u"\u0800\u20AC\uFFFF"},
        {u"%F0%9F%98%80", u"\U0001F600", u"\U0001F600"},
        {u"%F4%8F%BF%BF", u"\U0010FFFF", u"\U0010FFFF"},
        {u"plain \u00E9\xD800 text", u"plain \u00E9\xD800 text", u"plain \u00E9\xD800 text"},
        {u"", u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(narrow(ustring(c.text)));
        TextOrError uri = decodeURI(ustring(c.text));
        TextOrError component = decodeURIComponent(ustring(c.text));
        ASSERT_FALSE(uri.isError());
        ASSERT_FALSE(component.isError());
        EXPECT_EQ(units(uri.text()), c.uri);
        EXPECT_EQ(units(component.text()), c.component);
    }
}

TEST(DecodeURI, MalformedEscapesAndUTF8AreURIErrors)
{
    // Well-formed hex is not enough; the bytes must be valid UTF-8. Rejected are stray
    // continuation bytes, bad lead bytes, cut sequences and overlong forms such as C0 80 for
    // U+0000. So are encoded surrogates, where ED A0 80 would be U+D800, and values past the last
    // code point, where F4 90 80 80 would be U+110000.
    const char16_t *texts[] = {
        u"%",
        u"%4",
        u"a%",
        u"%zz",
        u"%4g",
        u"%G1",
        u"%80",
        u"%BF",
        u"%F8%80%80%80",
        u"%FF",
        u"%C3",
        u"%C3A9",
        u"%C3%",
        u"%C3%2",
        u"%C3%28",
        u"%C3%C3",
        u"%E0%A4",
        u"%E2%82",
        u"%E2%82%2",
        u"%F0%9F%98",
        u"%C0%80",
        u"%C1%BF",
        u"%E0%80%80",
        u"%E0%9F%BF",
        u"%F0%80%80%80",
        u"%F0%8F%BF%BF",
        u"%ED%A0%80",
        u"%ED%BF%BF",
        u"%F4%90%80%80",
        u"%F5%80%80%80",
        u"ok%3B%E0%A4",
    };
    for (const char16_t *text : texts) {
        SCOPED_TRACE(narrow(ustring(text)));
        EXPECT_EQ(describe(decodeURI(ustring(text))), uriError);
        EXPECT_EQ(describe(decodeURIComponent(ustring(text))), uriError);
    }
}

TEST(DecodeURI, EveryCodePointRoundTrips)
{
    std::u16string all;
    for (uint32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates are left out because a lone one makes both encoding functions fail.
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
            continue;
        if (codePoint >= 0x10000) {
            // Splits a code point into its surrogate pair. For 0x1F600 the offset is 0xF600; its
            // upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
            all += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            all += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            all += static_cast<char16_t>(codePoint);
        }
    }
    UString text = ustring(all);
    TextOrError component = encodeURIComponent(text);
    ASSERT_FALSE(component.isError());
    TextOrError decodedComponent = decodeURIComponent(component.text());
    ASSERT_FALSE(decodedComponent.isError());
    EXPECT_TRUE(units(decodedComponent.text()) == all);

    // This pair restores everything too, although decodeURI keeps some escapes: encodeURI never
    // writes those escapes, and a literal % travels as %25, which decodeURI does turn back.
    TextOrError uri = encodeURI(text);
    ASSERT_FALSE(uri.isError());
    TextOrError decodedURI = decodeURI(uri.text());
    ASSERT_FALSE(decodedURI.isError());
    EXPECT_TRUE(units(decodedURI.text()) == all);
}

} // namespace
} // namespace VS
