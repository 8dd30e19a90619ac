#ifndef VDATASTREAM_H
#define VDATASTREAM_H

// Binary serialisation into or out of a VByteArray. The format is fixed on every platform:
//   integers    big-endian, exactly sizeof(T) bytes (use the fixed-width types: int32_t, int64_t ...)
//   bool        one byte, 0 or 1 (any non-zero byte reads as true)
//   float       IEEE 754 single precision, big-endian bits; double likewise in 8 bytes
//   VChar       its UTF-16 unit as a 16-bit integer
//   VByteArray  uint32 byte count, then the bytes; a null array is the count 0xFFFFFFFF alone
//   VString     uint32 byte count (two per UTF-16 unit), then the units big-endian; a null string
//               is the count 0xFFFFFFFF alone, so null and empty strings stay apart
//   VStringList int32 count, then the strings
//   VDate       int64 Julian day (INT64_MIN when invalid); VTime int32 milliseconds since midnight
//               (-1 when invalid); VDateTime its date, its time, int8 time spec, int32 offset seconds
//   VRegExp     pattern, int8 case sensitivity, int8 syntax, bool minimal
//   VVariant    the type name as a VByteArray (null for an invalid variant), then the payload in
//               the form above; long and ulong always take 8 bytes, variant lists an int32 count and
//               the variants, variant maps an int32 count and (VString key, VVariant) pairs. Only
//               the built-in value types can be written (a pointer or a user type sets WriteFailed);
//               reading an unknown type name, or variants nested deeper than 64 levels, sets
//               ReadCorruptData.
// The stream's status starts at Ok. A read that runs past the end sets ReadPastEnd; an impossible
// count (an odd byte count for a string) sets ReadCorruptData. The first failure sticks: from then
// on every read yields zero, false or a null string without consuming bytes, until resetStatus().

#include <vbytearray.h>
#include <vglobal.h>
#include <vstring.h>
#include <vstringlist.h>

#include <cstdint>
#include <type_traits>

class VDate;
class VTime;
class VDateTime;
class VRegExp;
class VVariant;

class V_CORE_EXPORT VDataStream {
public:
    enum Status { Ok, ReadPastEnd, ReadCorruptData, WriteFailed };
    enum Mode {
        ReadOnly,  // read `*array` from its start
        WriteOnly, // empty `*array`, then write into it
        Append     // write after the existing contents of `*array`
    };

    // Reads a copy of `data`.
    explicit VDataStream(const VByteArray &data);
    // `array` must outlive the stream; a null array makes every operation fail.
    VDataStream(VByteArray *array, Mode mode);
    VDataStream(const VDataStream &) = delete;
    VDataStream &operator=(const VDataStream &) = delete;

    Status status() const { return m_status; }
    void setStatus(Status status)
    {
        if (m_status == Ok)
            m_status = status;
    }
    void resetStatus() { m_status = Ok; }
    // True when nothing is left to read (always true for a writing stream).
    bool atEnd() const;

    // Answers the bytes copied, or -1 (with ReadPastEnd) when fewer than `length` remain.
    int readRawData(char *data, int length);
    int writeRawData(const char *data, int length);
    int skipRawData(int length);

    template <typename T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value,
                                                  int>::type = 0>
    VDataStream &operator<<(T value)
    {
        typedef typename std::make_unsigned<T>::type Unsigned;
        const Unsigned bits = Unsigned(value);
        unsigned char bytes[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            bytes[sizeof(T) - 1 - i] = static_cast<unsigned char>(uint64_t(bits) >> (8 * i));
        writeRawData(reinterpret_cast<const char *>(bytes), int(sizeof(T)));
        return *this;
    }

    template <typename T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value,
                                                  int>::type = 0>
    VDataStream &operator>>(T &value)
    {
        unsigned char bytes[sizeof(T)];
        if (readRawData(reinterpret_cast<char *>(bytes), int(sizeof(T))) != int(sizeof(T))) {
            value = 0;
            return *this;
        }
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits = (bits << 8) | bytes[i];
        value = T(typename std::make_unsigned<T>::type(bits));
        return *this;
    }

    VDataStream &operator<<(bool value);
    VDataStream &operator<<(float value);
    VDataStream &operator<<(double value);
    VDataStream &operator<<(VChar value);
    VDataStream &operator<<(const VByteArray &value);
    VDataStream &operator<<(const VString &value);
    // UTF-8 text, written as a VString (a null pointer as the null string).
    VDataStream &operator<<(const char *utf8);
    VDataStream &operator<<(const VStringList &value);

    VDataStream &operator>>(bool &value);
    VDataStream &operator>>(float &value);
    VDataStream &operator>>(double &value);
    VDataStream &operator>>(VChar &value);
    VDataStream &operator>>(VByteArray &value);
    VDataStream &operator>>(VString &value);
    VDataStream &operator>>(VStringList &value);

    VDataStream &operator<<(const VDate &value);
    VDataStream &operator<<(const VTime &value);
    VDataStream &operator<<(const VDateTime &value);
    VDataStream &operator<<(const VRegExp &value);
    VDataStream &operator<<(const VVariant &value);
    VDataStream &operator>>(VDate &value);
    VDataStream &operator>>(VTime &value);
    VDataStream &operator>>(VDateTime &value);
    VDataStream &operator>>(VRegExp &value);
    VDataStream &operator>>(VVariant &value);

private:
    void writeVariant(const VVariant &value);
    void readVariant(VVariant &value, int depth);

    VByteArray m_readCopy;
    VByteArray *m_array;
    bool m_writing;
    int m_position = 0;
    Status m_status = Ok;
};

#endif // VDATASTREAM_H
