// Conversions between VString and the 8-bit encodings, at their edges: malformed UTF-8, lone
// surrogates, bytes above 0x7F, null versus empty.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vlatin1string.h>
#include <vstring.h>

namespace {

// Checks VString's conversions to and from UTF-8, Latin-1, UTF-16 and UCS-4, mostly with input
// that is malformed or sits at a limit. UTF-8 decoding and encoding are table-driven: each row
// becomes its own named test and goes through several entry points that must agree. The remaining
// tests cover round trips, the Latin-1 view, null against empty, and raw data that the string does
// not own. This constant is the replacement character that decoding puts in place of bytes it
// can't read.
const ushort FFFD = 0xfffd;

// The name becomes the suffix of the generated test, so it must be unique in its table and use
// only letters, digits and underscores.
struct Utf8DecodeCase {
    const char *name;
    VByteArray input;
    VString expected;
};

// GoogleTest finds this through the argument's type and prints the case name in place of a raw
// dump of the struct.
void PrintTo(const Utf8DecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Adds nothing of its own; it ties the parameter type to the suite name that TEST_P and the
// instantiation share.
class Utf8Decode : public ::testing::TestWithParam<Utf8DecodeCase> {};

// Bytes that start a valid sequence are replaced together: e2 82 'x' gives one U+FFFD and then
// 'x'. In e0 80 af the 80 can't follow e0, so each byte stands alone and gives three.
TEST_P(Utf8Decode, DecodesToExpectedUnits)
{
    const Utf8DecodeCase &c = GetParam();
    EXPECT_EQ(VString::fromUtf8(c.input), c.expected);
    // The length is passed explicitly, so the row with a zero byte in the middle is decoded to its
    // end.
    EXPECT_EQ(VString::fromUtf8(c.input.constData(), c.input.size()), c.expected);
    // The local 8-bit encoding is expected to be UTF-8 too, so the same result must come back.
    EXPECT_EQ(VString::fromLocal8Bit(c.input), c.expected);
}

// Malformed input becomes one U+FFFD per maximal invalid subpart, and decoding resumes at the
// byte that broke the sequence.
INSTANTIATE_TEST_SUITE_P(
    VString, Utf8Decode,
    ::testing::Values(
        Utf8DecodeCase{"Ascii", bytes({'a', 'b', 'c'}), units({'a', 'b', 'c'})},
        Utf8DecodeCase{"TwoByte", bytes({0xc3, 0xa9}), units({0xe9})},
        Utf8DecodeCase{"ThreeByte", bytes({0xe2, 0x82, 0xac}), units({0x20ac})},
        Utf8DecodeCase{"FourByteBecomesPair", bytes({0xf0, 0x9f, 0x98, 0x80}), units({0xd83d, 0xde00})},
        Utf8DecodeCase{"HighestCodePoint", bytes({0xf4, 0x8f, 0xbf, 0xbf}), units({0xdbff, 0xdfff})},
        Utf8DecodeCase{"EmbeddedZeroKept", bytes({'a', 0, 'b'}), units({'a', 0, 'b'})},
        Utf8DecodeCase{"LoneContinuation", bytes({'a', 0x80, 'b'}), units({'a', FFFD, 'b'})},
        Utf8DecodeCase{"TwoContinuations", bytes({0x80, 0xbf}), units({FFFD, FFFD})},
        Utf8DecodeCase{"OverlongTwoByte", bytes({0xc0, 0xaf}), units({FFFD, FFFD})},
        Utf8DecodeCase{"OverlongThreeByte", bytes({0xe0, 0x80, 0xaf}), units({FFFD, FFFD, FFFD})},
        Utf8DecodeCase{"OverlongFourByte", bytes({0xf0, 0x80, 0x80, 0xaf}), units({FFFD, FFFD, FFFD, FFFD})},
        Utf8DecodeCase{"EncodedSurrogate", bytes({0xed, 0xa0, 0x80}), units({FFFD, FFFD, FFFD})},
        Utf8DecodeCase{"AboveMaximum", bytes({0xf4, 0x90, 0x80, 0x80}), units({FFFD, FFFD, FFFD, FFFD})},
        Utf8DecodeCase{"LeadF5", bytes({0xf5, 0x80}), units({FFFD, FFFD})},
        Utf8DecodeCase{"LeadFF", bytes({0xff, 'x'}), units({FFFD, 'x'})},
        Utf8DecodeCase{"TruncatedThreeByteMidText", bytes({0xe2, 0x82, 'x'}), units({FFFD, 'x'})},
        Utf8DecodeCase{"TruncatedFourByteAtEnd", bytes({'x', 0xf0, 0x9f, 0x98}), units({'x', FFFD})},
        Utf8DecodeCase{"LeadThenLead", bytes({0xc3, 0xc3, 0xa9}), units({FFFD, 0xe9})},
        Utf8DecodeCase{"ByteOrderMarkKept", bytes({0xef, 0xbb, 0xbf, 'a'}), units({0xfeff, 'a'})}),
    [](const ::testing::TestParamInfo<Utf8DecodeCase> &info) { return std::string(info.param.name); });

struct Utf8EncodeCase {
    const char *name;
    VString input;
    VByteArray expected;
};

void PrintTo(const Utf8EncodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Encode : public ::testing::TestWithParam<Utf8EncodeCase> {};

// Encoding never fails: a surrogate without its partner is written as ef bf bd, the UTF-8 form of
// U+FFFD. Such strings therefore don't survive a round trip.
TEST_P(Utf8Encode, EncodesToExpectedBytes)
{
    const Utf8EncodeCase &c = GetParam();
    EXPECT_EQ(c.input.toUtf8(), c.expected);
    EXPECT_EQ(c.input.toLocal8Bit(), c.expected);
    EXPECT_EQ(c.input.toStdString(), c.expected.toStdString());
}

// The rows sit on the length limits: 0x7f is the last one-byte value, 0x80 and 0x7ff bound the
// two-byte form, and 0x800 is the first with three. The pair d83d de00 must be joined to U+1F600
// before it is encoded.
INSTANTIATE_TEST_SUITE_P(
    VString, Utf8Encode,
    ::testing::Values(
        Utf8EncodeCase{"Ascii", units({'h', 'i'}), bytes({'h', 'i'})},
        Utf8EncodeCase{"Latin1Range", units({0x7f, 0x80, 0xff}), bytes({0x7f, 0xc2, 0x80, 0xc3, 0xbf})},
        Utf8EncodeCase{"TwoAndThreeByteLimits", units({0x7ff, 0x800, 0xffff}),
                       bytes({0xdf, 0xbf, 0xe0, 0xa0, 0x80, 0xef, 0xbf, 0xbf})},
        Utf8EncodeCase{"PairBecomesFourBytes", units({0xd83d, 0xde00}), bytes({0xf0, 0x9f, 0x98, 0x80})},
        Utf8EncodeCase{"LoneHighSurrogate", units({'a', 0xd800, 'b'}), bytes({'a', 0xef, 0xbf, 0xbd, 'b'})},
        Utf8EncodeCase{"LoneLowSurrogate", units({0xdc00}), bytes({0xef, 0xbf, 0xbd})},
        Utf8EncodeCase{"HighAtEnd", units({'a', 0xdbff}), bytes({'a', 0xef, 0xbf, 0xbd})},
        Utf8EncodeCase{"ReversedPair", units({0xde00, 0xd83d}), bytes({0xef, 0xbf, 0xbd, 0xef, 0xbf, 0xbd})},
        Utf8EncodeCase{"EmbeddedZero", units({'a', 0, 'b'}), bytes({'a', 0, 'b'})}),
    [](const ::testing::TestParamInfo<Utf8EncodeCase> &info) { return std::string(info.param.name); });

TEST(VStringConversion, EveryCodePointRoundTripsThroughUtf8)
{
    // Every code point below 0x30000 is tried, then every 97th to keep the test quick. The odd
    // step still varies the low bits.
    for (uint cp = 0; cp <= 0x10ffff; cp += (cp < 0x30000 ? 1 : 97)) {
        // A lone surrogate would come back as U+FFFD, so it can't take part in a round trip.
        if (VChar::isSurrogate(cp))
            continue;
        VString s = VString::fromUcs4(&cp, 1);
        // ASSERT ends the test at the first mismatch; EXPECT could report one for each of many
        // thousand code points.
        ASSERT_EQ(VString::fromUtf8(s.toUtf8()), s) << std::hex << cp;
        ASSERT_EQ(s.toUcs4(), VList<uint>{cp}) << std::hex << cp;
    }
}

TEST(VStringConversion, Latin1BytesAboveAsciiAreTheirOwnCodePoints)
{
    VByteArray all;
    // The counter is an int because a byte-sized one could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    VString s = VString::fromLatin1(all);
    ASSERT_EQ(s.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(s.at(b).unicode(), ushort(b));
    EXPECT_EQ(s.toLatin1(), all);
    EXPECT_EQ(VString(VLatin1String("\xe9t\xe9")), units({0xe9, 't', 0xe9}));
    // Where char is signed this is -1, and it must still become 0xff and not 0xffff.
    EXPECT_EQ(VChar('\xff').unicode(), 0xff);
}

TEST(VStringConversion, Latin1ViewIsAPointerAndALength)
{
    const char text[] = "view\xe9 text";
    constexpr VLatin1String literal("abc");
    static_assert(literal.size() == 3, "the length of a literal is known at compile time");
    // The length of 5 ends the view after \xe9, inside the longer text, so nothing here may depend
    // on a terminator.
    VLatin1String view(text, 5);
    EXPECT_EQ(view.data(), text);
    EXPECT_EQ(view.at(4), VChar(0xe9));
    // Index 5 does exist in the array but lies outside the view, so a default VChar comes back, as
    // it does for -1.
    EXPECT_EQ(view.at(5), VChar());
    EXPECT_EQ(view.at(-1), VChar());
    // A negative length means that the text is measured up to its terminator, which sizeof counts
    // and size() does not.
    EXPECT_EQ(VLatin1String(text, -1).size(), int(sizeof text) - 1);
    EXPECT_EQ(view.mid(1, 2), VLatin1String("ie"));
    EXPECT_EQ(view.mid(3), VLatin1String("w\xe9"));
    EXPECT_EQ(view.mid(9).size(), 0);
    EXPECT_EQ(view.left(2), VLatin1String("vi"));
    EXPECT_EQ(view.right(1), VLatin1String("\xe9"));
    EXPECT_TRUE(VLatin1String().isNull());
    // With a null pointer the given length is ignored, since there are no four bytes to read.
    EXPECT_TRUE(VLatin1String(nullptr, 4).isEmpty());
    EXPECT_FALSE(VLatin1String("").isNull());
    EXPECT_EQ(VString(view), units({'v', 'i', 'e', 'w', 0xe9}));
}

TEST(VStringConversion, ToLatin1ReplacesWhatItCannotHold)
{
    // Each character beyond 0xff costs one '?', so the result keeps one byte per character.
    EXPECT_EQ(units({'a', 0x100, 0x20ac, 'b'}).toLatin1(), VByteArray("a??b"));
    // A surrogate pair is one character and becomes one '?'.
    EXPECT_EQ(units({0xd83d, 0xde00}).toLatin1(), VByteArray("?"));
    EXPECT_EQ(units({0xd800}).toLatin1(), VByteArray("?"));
}

TEST(VStringConversion, ConstCharIsUtf8)
{
    VString s("gr\xc3\xbc\xc3\x9f");
    EXPECT_EQ(s, units({'g', 'r', 0xfc, 0xdf}));
    EXPECT_TRUE(s == "gr\xc3\xbc\xc3\x9f");
    // The next checks use a text that is a prefix of the other, on either side, so comparing only
    // the shared length would pass wrongly.
    EXPECT_FALSE(s == "gr\xc3\xbc");
    EXPECT_FALSE(s == "gr");
    EXPECT_TRUE(VString("abc") == "abc");
    EXPECT_FALSE(VString("abc") == "abcd");
}

TEST(VStringConversion, NullStaysDistinctFromEmpty)
{
    // A typed null pointer, so that the rows below call the const char * forms.
    const char *nothing = nullptr;
    struct {
        const char *what;
        VString value;
        bool null;
    } cases[] = {
        {"default", VString(), true},
        {"null const char*", VString(nothing), true},
        {"fromUtf8(null)", VString::fromUtf8(nothing), true},
        {"fromLatin1(null)", VString::fromLatin1(nothing), true},
        {"fromUtf16(null)", VString::fromUtf16(static_cast<const ushort *>(nullptr)), true},
        {"fromUtf8(null array)", VString::fromUtf8(VByteArray()), true},
        {"\"\"", VString(""), false},
        {"fromUtf8(\"\", 0)", VString::fromUtf8("", 0), false},
        {"fromLatin1(\"\")", VString::fromLatin1(""), false},
        {"VLatin1String(\"\")", VString(VLatin1String("")), false},
        {"empty fill", VString(0, VChar('x')), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.value.isNull(), c.null) << c.what;
        EXPECT_TRUE(c.value.isEmpty()) << c.what;
        EXPECT_EQ(c.value, VString()) << c.what; // null and empty compare equal
        // Even a null string must hand out a terminated buffer. ASSERT is needed because the next
        // line reads through the pointer.
        ASSERT_NE(c.value.utf16(), nullptr) << c.what;
        EXPECT_EQ(c.value.utf16()[0], 0) << c.what;
    }
    // Being null carries over into the byte array, and being empty but not null does as well.
    EXPECT_TRUE(VString().toUtf8().isNull());
    EXPECT_FALSE(VString("").toUtf8().isNull());
    EXPECT_TRUE(VString().toLatin1().isNull());
}

TEST(VStringConversion, Utf16AndUcs4)
{
    const char16_t text[] = u"h\u00e9\U0001F600";
    VString s = VString::fromUtf16(text);
    EXPECT_EQ(s, units({'h', 0xe9, 0xd83d, 0xde00}));
    EXPECT_EQ(s.toStdU16String(), std::u16string(text));
    EXPECT_EQ(s.utf16()[s.size()], 0);

    const uint code[] = {'a', 0x1f600, 0x110000, 0xdc00};
    // 0x110000 lies beyond Unicode and becomes U+FFFD, while the lone surrogate 0xdc00 is kept as
    // a unit.
    EXPECT_EQ(VString::fromUcs4(code, 4), units({'a', 0xd83d, 0xde00, FFFD, 0xdc00}));
    // The way back is stricter: toUcs4 replaces a lone surrogate with 0xfffd.
    EXPECT_EQ(units({0xd800, 'x'}).toUcs4(), (VList<uint>{0xfffd, 'x'}));
}

TEST(VStringConversion, RawDataIsNotCopiedUntilWritten)
{
    // Static, because the string only points at this array, which must outlive it. There is no
    // terminator after the three characters.
    static const VChar text[] = {VChar('r'), VChar('a'), VChar('w')};
    VString raw = VString::fromRawData(text, 3);
    EXPECT_EQ(raw.unicode(), text);
    EXPECT_EQ(raw, "raw");
    VString copy = raw;
    // Writing through the copy gives it its own buffer; both the array and the first string must
    // keep their 'r'.
    copy[0] = VChar('c');
    EXPECT_EQ(copy, "caw");
    EXPECT_EQ(raw, "raw");
    EXPECT_EQ(text[0], VChar('r'));
    raw.append(VChar('!'));
    EXPECT_EQ(raw, "raw!");
    EXPECT_NE(raw.unicode(), text);
    // After the append the string owns its text, and that buffer ends in a terminator the raw
    // array never had.
    EXPECT_EQ(raw.utf16()[4], 0);
}

} // namespace
