// Data streams: the byte format, round trips, null strings, and reads past the end.

#include <vdatastream.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

std::string hex(const VByteArray &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes.at(i));
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(DataStreamFormat, BytesAreBigEndianAndFixedWidth)
{
    struct Case {
        std::string expected;
        void (*write)(VDataStream &);
    } table[] = {
        {"01020304", [](VDataStream &s) { s << int32_t(0x01020304); }},
        {"ffffffff", [](VDataStream &s) { s << int32_t(-1); }},
        {"0000000100000002", [](VDataStream &s) { s << int64_t(0x100000002ll); }},
        {"8000000000000000", [](VDataStream &s) { s << uint64_t(1ull << 63); }},
        {"fffe", [](VDataStream &s) { s << int16_t(-2); }},
        {"01", [](VDataStream &s) { s << true; }},
        {"00", [](VDataStream &s) { s << false; }},
        {"3ff0000000000000", [](VDataStream &s) { s << 1.0; }},
        {"3f800000", [](VDataStream &s) { s << 1.0f; }},
        {"ffffffff", [](VDataStream &s) { s << VString(); }},
        {"00000000", [](VDataStream &s) { s << VString::fromLatin1(""); }},
        {"000000040041263a", [](VDataStream &s) { s << VString(VChar('A')) + VChar(0x263A); }},
        {"00000006006100620063", [](VDataStream &s) { s << "abc"; }},
        {"ffffffff", [](VDataStream &s) { s << VByteArray(); }},
        {"00000002ff00", [](VDataStream &s) { s << VByteArray("\xff\x00", 2); }},
        {"263a", [](VDataStream &s) { s << VChar(0x263A); }},
    };
    for (const Case &c : table) {
        VByteArray bytes;
        VDataStream stream(&bytes, VDataStream::WriteOnly);
        c.write(stream);
        EXPECT_EQ(stream.status(), VDataStream::Ok);
        EXPECT_EQ(hex(bytes), c.expected);
    }
}

TEST(DataStreamRoundTrip, MixedRecord)
{
    VByteArray bytes;
    {
        VDataStream out(&bytes, VDataStream::WriteOnly);
        const VStringList names = VStringList() << VString::fromLatin1("a") << VString() << VString::fromLatin1("");
        out << int64_t(-5000000000ll) << int32_t(-7) << uint32_t(4000000000u) << true << -0.0
            << std::numeric_limits<double>::infinity() << 3.25f << VString::fromUtf8("\xF0\x9F\x98\x80 ok")
            << VString() << VString::fromLatin1("") << names << VByteArray("raw");
    }
    VDataStream in(bytes);
    int64_t big = 0;
    int32_t small = 0;
    uint32_t unsignedValue = 0;
    bool flag = false;
    double negativeZero = 1, infinity = 0;
    float single = 0;
    VString emoji, null = VString::fromLatin1("x"), empty;
    VStringList names;
    VByteArray raw;
    in >> big >> small >> unsignedValue >> flag >> negativeZero >> infinity >> single >> emoji >> null >> empty >>
        names >> raw;
    EXPECT_EQ(in.status(), VDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(big, -5000000000ll);
    EXPECT_EQ(small, -7);
    EXPECT_EQ(unsignedValue, 4000000000u);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_TRUE(std::isinf(infinity));
    EXPECT_EQ(single, 3.25f);
    EXPECT_EQ(emoji.toStdString(), "\xF0\x9F\x98\x80 ok");
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    ASSERT_EQ(names.size(), 3);
    EXPECT_TRUE(names.at(1).isNull());
    EXPECT_FALSE(names.at(2).isNull());
    EXPECT_EQ(raw, VByteArray("raw"));
}

TEST(DataStreamRoundTrip, NaNKeepsItsBits)
{
    VByteArray bytes;
    VDataStream(&bytes, VDataStream::WriteOnly) << std::nan("");
    double back = 0;
    VDataStream(bytes) >> back;
    EXPECT_TRUE(std::isnan(back));
}

TEST(DataStreamErrors, ReadingPastTheEndSticks)
{
    VByteArray bytes;
    VDataStream(&bytes, VDataStream::WriteOnly) << int16_t(0x0102);
    VDataStream in(bytes);
    int32_t tooWide = 99;
    in >> tooWide;
    EXPECT_EQ(tooWide, 0);
    EXPECT_EQ(in.status(), VDataStream::ReadPastEnd);
    // Nothing was consumed, but the failure sticks until reset.
    int16_t fits = 0;
    in >> fits;
    EXPECT_EQ(fits, 0);
    in.resetStatus();
    in >> fits;
    EXPECT_EQ(fits, 0x0102);
    EXPECT_EQ(in.status(), VDataStream::Ok);
}

TEST(DataStreamErrors, BadStringCounts)
{
    struct Case {
        VByteArray bytes;
        VDataStream::Status status;
    } table[] = {
        {VByteArray("\x00\x00\x00\x03\x00\x61\x00", 7), VDataStream::ReadCorruptData}, // odd byte count
        {VByteArray("\x00\x00\x00\x08\x00\x61", 6), VDataStream::ReadPastEnd},         // longer than the data
        {VByteArray("\x7f\xff\xff\xfe", 4), VDataStream::ReadPastEnd},
        {VByteArray("\x00\x00", 2), VDataStream::ReadPastEnd},                          // truncated count
    };
    for (const auto &c : table) {
        VDataStream in(c.bytes);
        VString value = VString::fromLatin1("previous");
        in >> value;
        EXPECT_EQ(in.status(), c.status);
        EXPECT_TRUE(value.isNull());
    }
    VDataStream list(VByteArray("\xff\xff\xff\xff", 4));
    VStringList names;
    list >> names;
    EXPECT_EQ(list.status(), VDataStream::ReadCorruptData);
}

TEST(DataStreamModes, AppendKeepsWhatIsThereAndReadersCannotWrite)
{
    VByteArray bytes("ab");
    VDataStream(&bytes, VDataStream::Append) << uint8_t('c');
    EXPECT_EQ(bytes, VByteArray("abc"));
    VDataStream(&bytes, VDataStream::WriteOnly) << uint8_t('z');
    EXPECT_EQ(bytes, VByteArray("z"));

    VDataStream reader(bytes);
    reader << int32_t(1);
    EXPECT_EQ(reader.status(), VDataStream::WriteFailed);

    VDataStream nowhere(nullptr, VDataStream::WriteOnly);
    nowhere << int32_t(1);
    EXPECT_EQ(nowhere.status(), VDataStream::WriteFailed);
    int32_t value = 5;
    VDataStream nothing(nullptr, VDataStream::ReadOnly);
    nothing >> value;
    EXPECT_EQ(value, 0);
    EXPECT_NE(nothing.status(), VDataStream::Ok);
}

} // namespace
