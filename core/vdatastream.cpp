/*
 * Turns values into big-endian bytes of one VByteArray and back; the constructor fixes the
 * direction. The operators here reduce their value to integers, handled by the templates in the
 * header, and raw blocks. Writes pass through writeRawData(), which appends at the end, while
 * reads advance m_position after a bounds check. Reads also depend on m_status: after a failure
 * the rest of a chain yields empty values, so a caller can check the status once at the end.
 */
#include "vdatastream.h"

#include <cstring>

namespace {

// Cannot collide with a real count, since sizes are ints and stay at or below 0x7FFFFFFF.
constexpr uint32_t NullMarker = 0xFFFFFFFFu;

} // namespace

// m_array points into the stream itself, which holds because the stream cannot be copied.
VDataStream::VDataStream(const VByteArray &data) : m_readCopy(data), m_array(&m_readCopy), m_writing(false) {}

VDataStream::VDataStream(VByteArray *array, Mode mode) : m_array(array), m_writing(mode != ReadOnly)
{
    if (!m_array)
        return;
    if (mode == WriteOnly)
        m_array->clear();
    if (mode != ReadOnly)
        m_position = m_array->size();
}

bool VDataStream::atEnd() const
{
    return m_writing || !m_array || m_position >= m_array->size();
}

int VDataStream::readRawData(char *data, int length)
{
    // Failing reads zero the caller's buffer and leave the position alone. A negative length
    // answers -1 without changing the status.
    if (m_status != Ok || m_writing || !m_array || length < 0) {
        if (m_status == Ok && (m_writing || !m_array))
            m_status = ReadPastEnd;
        if (data && length > 0)
            std::memset(data, 0, size_t(length));
        return -1;
    }
    // Comparing with the bytes left avoids the overflow that m_position + length could cause. With
    // 10 bytes and position 8, a read of 4 fails and the position stays 8.
    if (m_array->size() - m_position < length) {
        m_status = ReadPastEnd;
        if (data && length > 0)
            std::memset(data, 0, size_t(length));
        return -1;
    }
    if (length > 0)
        std::memcpy(data, m_array->constData() + m_position, size_t(length));
    m_position += length;
    return length;
}

int VDataStream::writeRawData(const char *data, int length)
{
    // The order matters: a negative length must be ruled out before INT32_MAX - length, which
    // would overflow. The last test keeps the array's size within an int.
    if (!m_writing || !m_array || length < 0 || (length > 0 && !data) ||
        m_array->size() > INT32_MAX - length) {
        setStatus(WriteFailed);
        return -1;
    }
    m_array->append(VByteArray(data, length));
    m_position = m_array->size();
    return length;
}

int VDataStream::skipRawData(int length)
{
    if (m_status != Ok || m_writing || !m_array || length < 0)
        return -1;
    if (m_array->size() - m_position < length) {
        m_status = ReadPastEnd;
        return -1;
    }
    m_position += length;
    return length;
}

VDataStream &VDataStream::operator<<(bool value)
{
    // The cast selects the one-byte integer template; a plain 1 or 0 is an int and would take four
    // bytes.
    return *this << uint8_t(value ? 1 : 0);
}

VDataStream &VDataStream::operator<<(float value)
{
    uint32_t bits;
    static_assert(sizeof bits == sizeof value, "IEEE 754 single precision");
    // Copies the bit pattern, leaving the byte order to the integer template: 1.0f is 0x3F800000
    // and is written as 3F 80 00 00.
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

VDataStream &VDataStream::operator<<(double value)
{
    uint64_t bits;
    static_assert(sizeof bits == sizeof value, "IEEE 754 double precision");
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

VDataStream &VDataStream::operator<<(VChar value)
{
    return *this << uint16_t(value.unicode());
}

VDataStream &VDataStream::operator<<(const VByteArray &value)
{
    if (value.isNull())
        return *this << NullMarker;
    *this << uint32_t(value.size());
    writeRawData(value.constData(), value.size());
    return *this;
}

VDataStream &VDataStream::operator<<(const VString &value)
{
    if (value.isNull())
        return *this << NullMarker;
    const int units = value.size();
    // The byte count must fit an int. This is tested before the count is written, so a refused
    // string leaves no stray count behind.
    if (units > (INT32_MAX - 8) / 2) {
        setStatus(WriteFailed);
        return *this;
    }
    *this << uint32_t(units) * 2u;
    VByteArray bytes(units * 2, '\0');
    char *out = bytes.data();
    const ushort *utf16 = value.utf16();
    // High byte first: U+20AC becomes 20 AC, after a count of 2.
    for (int i = 0; i < units; ++i) {
        out[2 * i] = char(utf16[i] >> 8);
        out[2 * i + 1] = char(utf16[i] & 0xFF);
    }
    writeRawData(bytes.constData(), bytes.size());
    return *this;
}

VDataStream &VDataStream::operator<<(const char *utf8)
{
    return *this << (utf8 ? VString::fromUtf8(utf8) : VString());
}

VDataStream &VDataStream::operator<<(const VStringList &value)
{
    *this << int32_t(value.size());
    for (const VString &element : value)
        *this << element;
    return *this;
}

VDataStream &VDataStream::operator>>(bool &value)
{
    uint8_t byte = 0;
    *this >> byte;
    value = byte != 0;
    return *this;
}

VDataStream &VDataStream::operator>>(float &value)
{
    uint32_t bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

VDataStream &VDataStream::operator>>(double &value)
{
    uint64_t bits = 0;
    *this >> bits;
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

VDataStream &VDataStream::operator>>(VChar &value)
{
    uint16_t unit = 0;
    *this >> unit;
    value = VChar(unit);
    return *this;
}

VDataStream &VDataStream::operator>>(VByteArray &value)
{
    // Reset first, so that each early return below leaves a null array.
    value = VByteArray();
    uint32_t length = 0;
    *this >> length;
    if (m_status != Ok || length == NullMarker)
        return *this;
    // An Ok status here means that the count was read, so m_array is set. Testing the count before
    // the copy stops a corrupt one from causing a huge allocation and ensures that it fits an int.
    if (length > uint32_t(m_array->size() - m_position)) {
        m_status = ReadPastEnd;
        return *this;
    }
    value = VByteArray(m_array->constData() + m_position, int(length));
    m_position += int(length);
    return *this;
}

VDataStream &VDataStream::operator>>(VString &value)
{
    value = VString();
    uint32_t length = 0;
    *this >> length;
    // The null marker is itself odd, so it has to be recognised before the odd-count test.
    if (m_status != Ok || length == NullMarker)
        return *this;
    if (length % 2) {
        m_status = ReadCorruptData;
        return *this;
    }
    if (length > uint32_t(m_array->size() - m_position)) {
        m_status = ReadPastEnd;
        return *this;
    }
    // Read as unsigned: with a signed char the AC of 20 AC would be sign-extended and spoil the
    // high byte.
    const unsigned char *in = reinterpret_cast<const unsigned char *>(m_array->constData() + m_position);
    const int units = int(length / 2);
    std::u16string text(size_t(units), u'\0');
    for (int i = 0; i < units; ++i)
        text[size_t(i)] = char16_t((in[2 * i] << 8) | in[2 * i + 1]);
    value = VString::fromUtf16(text.data(), units);
    // Keeps a stored empty string distinct from a null one, should the conversion of zero units
    // answer null.
    if (value.isNull())
        value = VString::fromLatin1("");
    m_position += int(length);
    return *this;
}

VDataStream &VDataStream::operator>>(VStringList &value)
{
    value.clear();
    int32_t count = 0;
    *this >> count;
    if (m_status != Ok)
        return *this;
    if (count < 0) {
        m_status = ReadCorruptData;
        return *this;
    }
    // The count is not used to reserve memory, and the loop ends at the first failure. A count of
    // 3 followed by only two strings yields those two and ReadPastEnd.
    for (int32_t i = 0; i < count && m_status == Ok; ++i) {
        VString element;
        *this >> element;
        if (m_status == Ok)
            value.append(element);
    }
    return *this;
}
