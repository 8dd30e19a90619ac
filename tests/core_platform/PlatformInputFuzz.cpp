// Untrusted bytes through every reader of the platform types: data streams (as the engine reads
// stored context information, and variants), ISO date and time text, wildcard patterns and path cleaning. Any
// input must be handled without a crash, an overflow or a leak, and what a reader accepts must
// read back the same after writing it again.

#include <vdatastream.h>
#include <vdatetime.h>
#include <vdir.h>
#include <vregexp.h>
#include <vvariant.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Pushes one input buffer through four groups of platform readers and aborts when a value that was
// accepted does not survive a round trip. The entry point at the end bounds the size, then passes
// the same bytes to the helpers as a raw stream, as UTF-8 text and as a 64-bit integer. The
// helpers share no state, and input that a reader rejects just ends or skips its check. A broken
// promise ends in std::abort, which works in builds where assert is disabled.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readRecord(const VByteArray &bytes)
{
    VDataStream in(bytes);
    int64_t id = 0;
    int32_t numbers[6] = {};
    VString file, function;
    VStringList parameters;
    in >> id;
    for (int32_t &number : numbers)
        in >> number;
    in >> file >> function >> parameters;
    // Input that was not read in full makes no round-trip promise, so stop here.
    if (in.status() != VDataStream::Ok)
        return;
    VByteArray again;
    VDataStream out(&again, VDataStream::WriteOnly);
    out << id;
    for (int32_t number : numbers)
        out << number;
    out << file << function << parameters;
    VDataStream reread(again);
    int64_t id2 = 0;
    VString file2, function2;
    VStringList parameters2;
    reread >> id2;
    for (int i = 0; i < 6; ++i) {
        int32_t number = 0;
        reread >> number;
        check(number == numbers[i]);
    }
    reread >> file2 >> function2 >> parameters2;
    // Nullness is compared separately, because a null and an empty string count as equal and ==
    // alone would miss the difference.
    check(reread.status() == VDataStream::Ok && id2 == id && file2 == file &&
          file2.isNull() == file.isNull() && function2 == function && parameters2 == parameters);
}

void readVariant(const VByteArray &bytes)
{
    VDataStream in(bytes);
    VVariant value;
    in >> value;
    if (in.status() != VDataStream::Ok)
        return;
    VByteArray again;
    VDataStream out(&again, VDataStream::WriteOnly);
    out << value;
    VDataStream reread(again);
    VVariant back;
    reread >> back;
    // Only the status and the type id have to match; the payload values are not compared.
    check(reread.status() == VDataStream::Ok && back.userType() == value.userType());
    // The results are dropped: the calls only run the conversions on whatever payload the stream
    // produced.
    value.toString();
    value.toStringList();
}

void parseTexts(const VString &text)
{
    const VDate date = VDate::fromString(text);
    if (date.isValid())
        check(VDate::fromString(date.toString()) == date);
    const VTime time = VTime::fromString(text);
    if (time.isValid())
        check(VTime::fromString(time.toString()) == time);
    const VDateTime dateTime = VDateTime::fromString(text);
    if (dateTime.isValid()) {
        check(VDateTime::fromString(dateTime.toString()) == dateTime);
        dateTime.toUTC().toLocalTime().addDays(1).addMSecs(-1).toString();
    }
    vx_regexp_toCanonical(text, VRegExp::Wildcard);
    vx_regexp_toCanonical(text, VRegExp::FixedString);
    const VString cleaned = VDir::cleanPath(text);
    // Cleaning must be idempotent, so a second pass changes nothing.
    check(VDir::cleanPath(cleaned) == cleaned);
    VVariant(text).toDouble();
    VVariant(text).toLongLong();
    VVariant(text).toDateTime();
}

void instants(const uint8_t *data, size_t size)
{
    // The copy below reads exactly eight bytes; memcpy also avoids an unaligned load from data.
    if (size < 8)
        return;
    int64_t msecs;
    std::memcpy(&msecs, data, sizeof msecs);
    const VDateTime utc = VDateTime::fromMSecsSinceEpoch(msecs, V::UTC);
    if (utc.isValid()) {
        check(utc.toMSecsSinceEpoch() == msecs);
        check(VDateTime::fromString(utc.toString()) == utc);
        utc.toLocalTime().toMSecsSinceEpoch();
    }
    // The same number now serves as a day count, so the conversion from days to milliseconds meets
    // extreme values. The result is unused.
    VDateTime(VDate::fromJulianDay(msecs), VTime(0, 0), V::UTC).toMSecsSinceEpoch();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The shift binds tighter than the comparison, so the limit is 65536 bytes, which also keeps
    // the int cast below from narrowing.
    if (size > 1 << 16)
        return 0;
    const VByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    readRecord(bytes);
    readVariant(bytes);
    parseTexts(VString::fromUtf8(bytes));
    instants(data, size);
    return 0;
}
