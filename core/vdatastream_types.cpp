// Data-stream forms of the date, time, regular-expression and variant types (the format is
// described in vdatastream.h).

#include "vdatastream.h"

#include "vdate.h"
#include "vdatetime.h"
#include "vregexp.h"
#include "vtime.h"
#include "vvariant.h"

namespace {

// Deepest nesting readVariant() accepts, counted from 0 for the outermost variant. Lists, maps and
// wrapped variants recurse once for each level, so this bounds the call stack a stream can demand.
// A variant with a type name is accepted at depths 0 to 63; at depth 64 only an invalid one, which
// carries no payload, still reads.
constexpr int MaximumVariantDepth = 64;

} // namespace

// The Julian day travels as a fixed 64-bit number, and INT64_MIN stands for an invalid date.
VDataStream &VDataStream::operator<<(const VDate &value)
{
    return *this << int64_t(value.isValid() ? value.toJulianDay() : INT64_MIN);
}

VDataStream &VDataStream::operator>>(VDate &value)
{
    int64_t julianDay = INT64_MIN;
    *this >> julianDay;
    // A day that VDate::fromJulianDay() cannot represent also comes back as an invalid date, and
    // the stream status stays as it was.
    value = julianDay == INT64_MIN ? VDate() : VDate::fromJulianDay(julianDay);
    return *this;
}

VDataStream &VDataStream::operator<<(const VTime &value)
{
    // Milliseconds of a day run to 86399999, which fits a signed 32-bit field.
    return *this << int32_t(value.msecsSinceStartOfDay());
}

VDataStream &VDataStream::operator>>(VTime &value)
{
    int32_t msecs = -1;
    *this >> msecs;
    // Nothing is range-checked here; the number goes to VTime as read, and this operator sets no
    // status of its own.
    value = VTime::fromMSecsSinceStartOfDay(msecs);
    return *this;
}

// The calendar fields are written rather than the instant. A local date-time therefore keeps its
// wall-clock reading, and its instant is worked out again with the local time rules in force where
// it is read.
VDataStream &VDataStream::operator<<(const VDateTime &value)
{
    *this << value.date() << value.time() << int8_t(value.timeSpec());
    // The offset field is present for every spec, as 0 when it does not apply, because the reader
    // takes four fields unconditionally. An invalid date-time also writes 0, since offsetFromUtc()
    // answers 0 for it.
    return *this << int32_t(value.timeSpec() == V::OffsetFromUTC ? value.offsetFromUtc() : 0);
}

VDataStream &VDataStream::operator>>(VDateTime &value)
{
    VDate date;
    VTime time;
    int8_t spec = 0;
    int32_t offset = 0;
    *this >> date >> time >> spec >> offset;
    // The byte is checked while it is still an integer, so that no value outside the enumeration
    // reaches the cast below. The test relies on LocalTime and OffsetFromUTC being the lowest and
    // highest enumerators.
    if (spec < V::LocalTime || spec > V::OffsetFromUTC) {
        setStatus(ReadCorruptData);
        value = VDateTime();
        return *this;
    }
    // The constructor recomputes the instant from the fields and drops the offset unless the spec
    // is OffsetFromUTC. After a failed read the caller gets a default date-time, not a mixture of
    // read and initial fields.
    value = m_status == Ok ? VDateTime(date, time, V::TimeSpec(spec), offset) : VDateTime();
    return *this;
}

VDataStream &VDataStream::operator<<(const VRegExp &value)
{
    // The order of pattern, case sensitivity, syntax and minimal flag has to match the extraction
    // operator, since no field is labelled in the stream.
    return *this << value.pattern() << int8_t(value.caseSensitivity()) << int8_t(value.patternSyntax())
                 << value.isMinimal();
}

VDataStream &VDataStream::operator>>(VRegExp &value)
{
    VString pattern;
    int8_t cs = 0, syntax = 0;
    bool minimal = false;
    *this >> pattern >> cs >> syntax >> minimal;
    // Reset before the checks, so that both early returns leave a default expression and not the
    // caller's old one.
    value = VRegExp();
    if (m_status != Ok)
        return *this;
    // Both enumerations are range-checked before either cast; one bad byte rejects the whole
    // expression.
    if (cs < V::CaseInsensitive || cs > V::CaseSensitive || syntax < VRegExp::RegExp ||
        syntax > VRegExp::FixedString) {
        setStatus(ReadCorruptData);
        return *this;
    }
    value = VRegExp(pattern, V::CaseSensitivity(cs), VRegExp::PatternSyntax(syntax));
    // Minimal matching is not a constructor argument, so it is applied afterwards.
    value.setMinimal(minimal);
    return *this;
}

VDataStream &VDataStream::operator<<(const VVariant &value)
{
    writeVariant(value);
    return *this;
}

VDataStream &VDataStream::operator>>(VVariant &value)
{
    readVariant(value, 0);
    return *this;
}

// Writes a variant as its type name followed by the payload, which readVariant() uses to choose
// how to decode. A type added here needs a case in both switches below and in readVariant(), with
// the same width on the wire.
void VDataStream::writeVariant(const VVariant &value)
{
    // An invalid variant is a null name with nothing after it; readVariant() stops at that name.
    if (!value.isValid()) {
        *this << VByteArray();
        return;
    }
    const int type = value.userType();
    const void *data = value.constData();
    const char *name = value.typeName();
    // Supported types are sorted out before the name is written. Otherwise an unsupported type
    // would leave a name in the stream with no payload behind it.
    switch (type) {
    case VMetaType::Bool:
    case VMetaType::Int:
    case VMetaType::UInt:
    case VMetaType::Long:
    case VMetaType::ULong:
    case VMetaType::LongLong:
    case VMetaType::ULongLong:
    case VMetaType::Short:
    case VMetaType::UShort:
    case VMetaType::Char:
    case VMetaType::SChar:
    case VMetaType::UChar:
    case VMetaType::Float:
    case VMetaType::Double:
    case VMetaType::VChar:
    case VMetaType::VString:
    case VMetaType::VByteArray:
    case VMetaType::VStringList:
    case VMetaType::VVariantList:
    case VMetaType::VVariantMap:
    case VMetaType::VDate:
    case VMetaType::VTime:
    case VMetaType::VDateTime:
    case VMetaType::VRegExp:
    case VMetaType::VVariant:
        break;
    default:
        setStatus(WriteFailed);
        return;
    }
    *this << VByteArray(name);
    switch (type) {
    case VMetaType::Bool:
        *this << *static_cast<const bool *>(data);
        break;
    // Built-in integers are converted to fixed-width types, so the layout does not depend on how
    // wide the platform makes them.
    case VMetaType::Int:
        *this << int32_t(*static_cast<const int *>(data));
        break;
    case VMetaType::UInt:
        *this << uint32_t(*static_cast<const unsigned int *>(data));
        break;
    // A long has 32 bits on some platforms and 64 on others, so the stream always carries 64.
    case VMetaType::Long:
        *this << int64_t(*static_cast<const long *>(data));
        break;
    case VMetaType::ULong:
        *this << uint64_t(*static_cast<const unsigned long *>(data));
        break;
    case VMetaType::LongLong:
        *this << int64_t(*static_cast<const long long *>(data));
        break;
    case VMetaType::ULongLong:
        *this << uint64_t(*static_cast<const unsigned long long *>(data));
        break;
    case VMetaType::Short:
        *this << int16_t(*static_cast<const short *>(data));
        break;
    case VMetaType::UShort:
        *this << uint16_t(*static_cast<const unsigned short *>(data));
        break;
    // Whether plain char is signed depends on the platform, so it travels as an unsigned byte: a
    // char holding the bits 0xE9 is written as 233 either way.
    case VMetaType::Char:
        *this << uint8_t(*static_cast<const char *>(data));
        break;
    case VMetaType::SChar:
        *this << int8_t(*static_cast<const signed char *>(data));
        break;
    case VMetaType::UChar:
        *this << uint8_t(*static_cast<const unsigned char *>(data));
        break;
    case VMetaType::Float:
        *this << *static_cast<const float *>(data);
        break;
    case VMetaType::Double:
        *this << *static_cast<const double *>(data);
        break;
    case VMetaType::VChar:
        *this << *static_cast<const VChar *>(data);
        break;
    case VMetaType::VString:
        *this << *static_cast<const VString *>(data);
        break;
    case VMetaType::VByteArray:
        *this << *static_cast<const VByteArray *>(data);
        break;
    case VMetaType::VStringList:
        *this << *static_cast<const VStringList *>(data);
        break;
    // A count, then each element as a complete variant with its own type name, so one list can mix
    // types and hold invalid elements.
    case VMetaType::VVariantList: {
        const VVariantList &list = *static_cast<const VVariantList *>(data);
        *this << int32_t(list.size());
        for (const VVariant &element : list)
            writeVariant(element);
        break;
    }
    // Keys are plain strings without a type name; only the values are written as variants.
    case VMetaType::VVariantMap: {
        const VVariantMap &map = *static_cast<const VVariantMap *>(data);
        *this << int32_t(map.size());
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            *this << it.key();
            writeVariant(it.value());
        }
        break;
    }
    case VMetaType::VDate:
        *this << *static_cast<const VDate *>(data);
        break;
    case VMetaType::VTime:
        *this << *static_cast<const VTime *>(data);
        break;
    case VMetaType::VDateTime:
        *this << *static_cast<const VDateTime *>(data);
        break;
    case VMetaType::VRegExp:
        *this << *static_cast<const VRegExp *>(data);
        break;
    // The wrapper's name is already written, and the inner variant follows with its own name. That
    // keeps a variant holding a variant distinct from the inner value alone.
    case VMetaType::VVariant:
        writeVariant(*static_cast<const VVariant *>(data));
        break;
    // Not reached, because the first switch has already returned for these types.
    default:
        break;
    }
}

namespace {

// Reads the fixed-width Wire type and stores it as Stored, so that the variant regains the type
// named in the stream: an int64_t read for a long is stored as a long. A failed read gives an
// invalid variant.
template <typename Wire, typename Stored> void readAs(VDataStream &in, VVariant &value)
{
    Wire wire{};
    in >> wire;
    value = in.status() == VDataStream::Ok ? VVariant::fromValue(Stored(wire)) : VVariant();
}

// The counterpart of readAs() for types whose stream form and stored form are the same type.
template <typename T> void readValue(VDataStream &in, VVariant &value)
{
    T read{};
    in >> read;
    value = in.status() == VDataStream::Ok ? VVariant::fromValue(read) : VVariant();
}

} // namespace

// Decodes one variant, calling itself with depth + 1 for whatever the variant contains. On failure
// the status tells why and value is left invalid.
void VDataStream::readVariant(VVariant &value, int depth)
{
    // Cleared first, so that every early return below hands back an invalid variant.
    value = VVariant();
    VByteArray name;
    *this >> name;
    // A null name is a properly stored invalid variant, so it ends the read without touching the
    // status.
    if (m_status != Ok || name.isNull())
        return;
    if (depth >= MaximumVariantDepth) {
        setStatus(ReadCorruptData);
        return;
    }
    const int type = VMetaType::type(name);
    switch (type) {
    case VMetaType::Bool:
        readValue<bool>(*this, value);
        return;
    case VMetaType::Int:
        readAs<int32_t, int>(*this, value);
        return;
    case VMetaType::UInt:
        readAs<uint32_t, unsigned int>(*this, value);
        return;
    case VMetaType::Long:
        readAs<int64_t, long>(*this, value);
        return;
    case VMetaType::ULong:
        readAs<uint64_t, unsigned long>(*this, value);
        return;
    case VMetaType::LongLong:
        readAs<int64_t, long long>(*this, value);
        return;
    case VMetaType::ULongLong:
        readAs<uint64_t, unsigned long long>(*this, value);
        return;
    case VMetaType::Short:
        readAs<int16_t, short>(*this, value);
        return;
    case VMetaType::UShort:
        readAs<uint16_t, unsigned short>(*this, value);
        return;
    case VMetaType::Char:
        readAs<uint8_t, char>(*this, value);
        return;
    case VMetaType::SChar:
        readAs<int8_t, signed char>(*this, value);
        return;
    case VMetaType::UChar:
        readAs<uint8_t, unsigned char>(*this, value);
        return;
    case VMetaType::Float:
        readValue<float>(*this, value);
        return;
    case VMetaType::Double:
        readValue<double>(*this, value);
        return;
    case VMetaType::VChar:
        readValue<VChar>(*this, value);
        return;
    case VMetaType::VString:
        readValue<VString>(*this, value);
        return;
    case VMetaType::VByteArray:
        readValue<VByteArray>(*this, value);
        return;
    case VMetaType::VStringList:
        readValue<VStringList>(*this, value);
        return;
    case VMetaType::VDate:
        readValue<VDate>(*this, value);
        return;
    case VMetaType::VTime:
        readValue<VTime>(*this, value);
        return;
    case VMetaType::VDateTime:
        readValue<VDateTime>(*this, value);
        return;
    case VMetaType::VRegExp:
        readValue<VRegExp>(*this, value);
        return;
    case VMetaType::VVariant: {
        VVariant inner;
        readVariant(inner, depth + 1);
        // Wrapped with fromValue() to restore the outer variant of type VVariant; assigning inner
        // directly would lose that level.
        if (m_status == Ok)
            value = VVariant::fromValue(inner);
        return;
    }
    case VMetaType::VVariantList: {
        int32_t count = 0;
        *this >> count;
        // A negative count marks the stream corrupt, and the loop's status test then keeps it from
        // starting.
        if (m_status == Ok && count < 0)
            setStatus(ReadCorruptData);
        VVariantList list;
        // The list grows only as elements are actually read. A count of two billion in a short
        // stream therefore ends at the first failed read, without memory being set aside for the
        // count.
        for (int32_t i = 0; i < count && m_status == Ok; ++i) {
            VVariant element;
            readVariant(element, depth + 1);
            if (m_status == Ok)
                list.append(element);
        }
        // A list cut short by an error is dropped as a whole, leaving value invalid.
        if (m_status == Ok)
            value = VVariant(list);
        return;
    }
    case VMetaType::VVariantMap: {
        int32_t count = 0;
        *this >> count;
        if (m_status == Ok && count < 0)
            setStatus(ReadCorruptData);
        VVariantMap map;
        for (int32_t i = 0; i < count && m_status == Ok; ++i) {
            VString key;
            VVariant element;
            *this >> key;
            // If the key failed to read, the status is no longer Ok, so this call returns after
            // its name check and nothing is inserted.
            readVariant(element, depth + 1);
            if (m_status == Ok)
                map.insert(key, element);
        }
        if (m_status == Ok)
            value = VVariant(map);
        return;
    }
    // Covers unknown names and known types without a stream form. The payload's length is not
    // recorded, so it cannot be skipped to reach the data that follows.
    default:
        setStatus(ReadCorruptData);
        return;
    }
}
