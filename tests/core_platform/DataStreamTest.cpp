// Data streams: the byte format, round trips, null strings, and reads past the end.

#include <vdatastream.h>
#include <vdatetime.h>
#include <vregexp.h>
#include <vvariant.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Writes two lower-case digits per byte, high half first, so a mismatch in the stream format can
// be read directly from the failure message.
std::string hex(const VByteArray &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed. Without the cast, byte 0xff would be -1, and shifting it would
        // index before the start of the digits.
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
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // writes a single value. Strings are a 32-bit byte count followed by two bytes per UTF-16
        // unit, so "abc" has count 6. A null string has count ffffffff, which keeps it apart from
        // an empty one with count 0.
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
        // A new array for each case, so the expected text covers just what that one write
        // produced.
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
        // The inner block ends the writer's life before the same array is read.
        VDataStream out(&bytes, VDataStream::WriteOnly);
        const VStringList names = VStringList()
                                  << VString::fromLatin1("a") << VString() << VString::fromLatin1("");
        // These values carry no type tags in the stream, so the reads below must use the same
        // types in the same order. One changed type would shift everything after it.
        out << int64_t(-5000000000ll) << int32_t(-7) << uint32_t(4000000000u) << true << -0.0
            << std::numeric_limits<double>::infinity() << 3.25f << VString::fromUtf8("\xF0\x9F\x98\x80 ok")
            << VString() << VString::fromLatin1("") << names << VByteArray("raw");
    }
    VDataStream in(bytes);
    int64_t big = 0;
    int32_t small = 0;
    uint32_t unsignedValue = 0;
    bool flag = false;
    // The targets start with values that differ from the expected ones, so a read that leaves its
    // target alone is noticed. For the same reason the string meant to become null starts as "x",
    // and the one meant to become empty starts as null.
    double negativeZero = 1, infinity = 0;
    float single = 0;
    VString emoji, null = VString::fromLatin1("x"), empty;
    VStringList names;
    VByteArray raw;
    in >> big >> small >> unsignedValue >> flag >> negativeZero >> infinity >> single >> emoji >> null >>
        empty >> names >> raw;
    EXPECT_EQ(in.status(), VDataStream::Ok);
    // Being at the end shows that the reads consumed exactly as many bytes as were written.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(big, -5000000000ll);
    EXPECT_EQ(small, -7);
    EXPECT_EQ(unsignedValue, 4000000000u);
    EXPECT_TRUE(flag);
    // -0.0 compares equal to 0.0, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(negativeZero));
    EXPECT_TRUE(std::isinf(infinity));
    EXPECT_EQ(single, 3.25f);
    EXPECT_EQ(emoji.toStdString(), "\xF0\x9F\x98\x80 ok");
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(empty.isNull());
    ASSERT_EQ(names.size(), 3);
    // The difference between null and empty must also survive inside a list, element by element.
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
    // NaN is unequal even to itself, so an equality check would fail on a correct result.
    EXPECT_TRUE(std::isnan(back));
}

TEST(DataStreamErrors, ReadingPastTheEndSticks)
{
    VByteArray bytes;
    // Only two bytes are stored, so the four-byte read below cannot be satisfied.
    VDataStream(&bytes, VDataStream::WriteOnly) << int16_t(0x0102);
    VDataStream in(bytes);
    int32_t tooWide = 99;
    in >> tooWide;
    // A failed read sets its target to zero instead of leaving the old 99 there.
    EXPECT_EQ(tooWide, 0);
    EXPECT_EQ(in.status(), VDataStream::ReadPastEnd);
    // Nothing was consumed, but the failure sticks until reset.
    int16_t fits = 0;
    in >> fits;
    EXPECT_EQ(fits, 0);
    // Clearing the status is enough to go on: the failed reads left the position at the start, so
    // the same two bytes now give 0x0102.
    in.resetStatus();
    in >> fits;
    EXPECT_EQ(fits, 0x0102);
    EXPECT_EQ(in.status(), VDataStream::Ok);
}

TEST(DataStreamErrors, BadStringCounts)
{
    struct Case {
        // The lengths are passed explicitly because the data contains zero bytes, at which a C
        // string would end.
        VByteArray bytes;
        VDataStream::Status status;
    } table[] = {
        {VByteArray("\x00\x00\x00\x03\x00\x61\x00", 7), VDataStream::ReadCorruptData}, // odd byte count
        {VByteArray("\x00\x00\x00\x08\x00\x61", 6), VDataStream::ReadPastEnd},         // longer than the data
        {VByteArray("\x7f\xff\xff\xfe", 4), VDataStream::ReadPastEnd},
        {VByteArray("\x00\x00", 2), VDataStream::ReadPastEnd}, // truncated count
    };
    // A count of 3 cannot hold whole two-byte units and is corrupt. A count of 8 with two bytes
    // left is well formed but too long, so it reads past the end, as do the huge even count and
    // the cut-off one.
    for (const auto &c : table) {
        VDataStream in(c.bytes);
        VString value = VString::fromLatin1("previous");
        in >> value;
        EXPECT_EQ(in.status(), c.status);
        // The earlier text must not survive a failed read, or a caller could take it for stream
        // data.
        EXPECT_TRUE(value.isNull());
    }
    // For a string this count means null, but a list has no null form, so here it is corrupt data.
    VDataStream list(VByteArray("\xff\xff\xff\xff", 4));
    VStringList names;
    list >> names;
    EXPECT_EQ(list.status(), VDataStream::ReadCorruptData);
}

TEST(DataStreamModes, AppendKeepsWhatIsThereAndReadersCannotWrite)
{
    VByteArray bytes("ab");
    // Append writes after the existing "ab", while WriteOnly below first empties the array and
    // leaves only "z".
    VDataStream(&bytes, VDataStream::Append) << uint8_t('c');
    EXPECT_EQ(bytes, VByteArray("abc"));
    VDataStream(&bytes, VDataStream::WriteOnly) << uint8_t('z');
    EXPECT_EQ(bytes, VByteArray("z"));

    // A stream built straight from a byte array is a reader, so writing to it fails and sets the
    // status.
    VDataStream reader(bytes);
    reader << int32_t(1);
    EXPECT_EQ(reader.status(), VDataStream::WriteFailed);

    // A stream without an array fails through its status: writes report WriteFailed, and reads
    // give zero.
    VDataStream nowhere(nullptr, VDataStream::WriteOnly);
    nowhere << int32_t(1);
    EXPECT_EQ(nowhere.status(), VDataStream::WriteFailed);
    int32_t value = 5;
    VDataStream nothing(nullptr, VDataStream::ReadOnly);
    nothing >> value;
    EXPECT_EQ(value, 0);
    EXPECT_NE(nothing.status(), VDataStream::Ok);
}

// Writes a variant, reads it back and returns the result. The read status is passed out only if
// the caller asks for it, but leftover bytes fail the test here in any case.
VVariant roundTrip(const VVariant &value, VDataStream::Status *status = nullptr)
{
    VByteArray bytes;
    VDataStream out(&bytes, VDataStream::WriteOnly);
    out << value;
    EXPECT_EQ(out.status(), VDataStream::Ok);
    VDataStream in(bytes);
    // Starts as a valid number, so a read that does nothing is not mistaken for a correct invalid
    // variant.
    VVariant back = VVariant(12345);
    in >> back;
    if (status)
        *status = in.status();
    EXPECT_TRUE(in.atEnd());
    return back;
}

TEST(DataStreamVariants, BuiltinTypesRoundTripWithTheirType)
{
    VVariantMap map;
    map.insert(VString::fromLatin1("n"), VVariant(1.5));
    map.insert(VString::fromLatin1("list"), VVariant(VVariantList() << VVariant(true) << VVariant()));
    VRegExp minimal(VString::fromLatin1("a+"), V::CaseInsensitive, VRegExp::Wildcard);
    minimal.setMinimal(true);
    // Covers one value or more of each streamed type, with the edge cases mixed in: an invalid
    // variant, null strings, an invalid date, a year before 0 and numbers that fit only in 64
    // bits.
    const VVariant table[] = {
        VVariant(),
        VVariant(true),
        VVariant(-3),
        VVariant(4000000000u),
        VVariant(-5l),
        VVariant(7ul),
        VVariant(-9000000000ll),
        VVariant(18000000000000000000ull),
        VVariant::fromValue(short(-2)),
        VVariant::fromValue((unsigned short)65535),
        VVariant::fromValue('x'),
        VVariant::fromValue((signed char)-1),
        VVariant::fromValue((unsigned char)200),
        VVariant(0.25f),
        VVariant(-1e300),
        VVariant(VChar(0x263A)),
        VVariant(VString()),
        VVariant(VString::fromUtf8("\xC3\xA9t\xC3\xA9")),
        VVariant(VByteArray("\x00\x01", 2)),
        VVariant(VStringList() << VString::fromLatin1("a") << VString()),
        VVariant(map),
        VVariant(VDate(-44, 3, 15)),
        VVariant(VDate()),
        VVariant(VTime(23, 59, 59, 999)),
        VVariant(VDateTime(VDate(2021, 3, 28), VTime(2, 30), V::OffsetFromUTC, -3600)),
        VVariant(VDateTime(VDate(2000, 1, 1), VTime(0, 0), V::UTC)),
        VVariant(minimal),
        VVariant::fromValue(VVariant(5)),
    };
    for (const VVariant &value : table) {
        // An invalid variant may have no type name, and a null pointer cannot be used as trace
        // text.
        SCOPED_TRACE(value.typeName() ? value.typeName() : "invalid");
        const VVariant back = roundTrip(value);
        // The type is checked by itself, so the test does not rely on equality to tell, for
        // example, a short from an int.
        EXPECT_EQ(back.userType(), value.userType());
        EXPECT_TRUE(back == value);
    }
    EXPECT_TRUE(roundTrip(VVariant(VString())).isNull());
    EXPECT_TRUE(roundTrip(VVariant(minimal)).toRegExp().isMinimal());
    // Date-times compare equal when they name the same instant, so the comparison in the loop
    // would miss a lost offset. It has to be checked separately.
    EXPECT_EQ(roundTrip(VVariant(VDateTime(VDate(2000, 1, 1), VTime(1, 0), V::OffsetFromUTC, 3600)))
                  .toDateTime()
                  .offsetFromUtc(),
              3600);
}

TEST(DataStreamVariants, LongTakesEightBytesOnEveryBuild)
{
    VByteArray bytes;
    VDataStream(&bytes, VDataStream::WriteOnly) << VVariant(-2l);
    // A variant is its type name as a byte array, here count 4 and "long", followed by the value.
    // The size of long differs between platforms, so it is always written as eight bytes to keep
    // streams exchangeable.
    EXPECT_EQ(hex(bytes), "00000004" + hex(VByteArray("long")) + "fffffffffffffffe");
}

TEST(DataStreamVariants, UnwritableAndUnreadableVariants)
{
    VByteArray bytes;
    VDataStream out(&bytes, VDataStream::WriteOnly);
    out << VVariant(static_cast<VObject *>(nullptr));
    EXPECT_EQ(out.status(), VDataStream::WriteFailed);
    // The refusal has to come before the type name is written, or the array would hold half a
    // variant.
    EXPECT_TRUE(bytes.isEmpty());

    VByteArray unknown;
    // Builds the variant layout by hand, a type name and then a value, because no real variant
    // could supply an unregistered name.
    VDataStream(&unknown, VDataStream::WriteOnly) << VByteArray("NoSuchType") << int32_t(1);
    VDataStream in(unknown);
    VVariant value(1);
    in >> value;
    EXPECT_EQ(in.status(), VDataStream::ReadCorruptData);
    // The valid value from before the read must be gone after the failure.
    EXPECT_FALSE(value.isValid());
}

TEST(DataStreamVariants, DeepNestingIsRefusedNotRecursedInto)
{
    // One hundred thousand nested one-element lists: reading must stop at the depth limit.
    VByteArray bytes;
    VDataStream out(&bytes, VDataStream::WriteOnly);
    // Each round writes a list header with one element, and that element is the next header, so
    // the data nests 100000 deep. Reading it with one recursive call per level could exhaust the
    // stack.
    for (int i = 0; i < 100000; ++i)
        out << VByteArray("VVariantList") << int32_t(1);
    out << VByteArray("int") << int32_t(1);
    VDataStream in(bytes);
    VVariant value;
    in >> value;
    EXPECT_EQ(in.status(), VDataStream::ReadCorruptData);
    EXPECT_FALSE(value.isValid());

    // Sixty levels must still work, so the depth limit may not be lowered below what this needs.
    VVariant shallow = VVariant(1);
    for (int i = 0; i < 60; ++i)
        shallow = VVariant(VVariantList() << shallow);
    EXPECT_TRUE(roundTrip(shallow) == shallow);
}

TEST(DataStreamVariants, BadEnumerationsInDatesAndPatterns)
{
    // The layout is date, time, one byte for the time spec and a 32-bit offset. Writing the parts
    // separately allows a spec of 9, which is not one of the enumeration's values.
    VByteArray dateTime;
    VDataStream(&dateTime, VDataStream::WriteOnly)
        << VDate(2000, 1, 1) << VTime(0, 0) << int8_t(9) << int32_t(0);
    VDataStream in(dateTime);
    VDateTime value(VDate(1999, 1, 1), VTime(0, 0));
    in >> value;
    EXPECT_EQ(in.status(), VDataStream::ReadCorruptData);
    // The valid 1999 value must not survive the corrupt record.
    EXPECT_FALSE(value.isValid());

    VByteArray pattern;
    // Written field by field for the same reason: a VRegExp streamed normally would not contain an
    // out-of-range number.
    VDataStream(&pattern, VDataStream::WriteOnly)
        << VString::fromLatin1("a") << int8_t(1) << int8_t(7) << false;
    VDataStream patternIn(pattern);
    VRegExp rx(VString::fromLatin1("kept?"));
    patternIn >> rx;
    EXPECT_EQ(patternIn.status(), VDataStream::ReadCorruptData);
    // The old pattern is replaced by an empty one, not kept.
    EXPECT_TRUE(rx.isEmpty());
}

} // namespace
