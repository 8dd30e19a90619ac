#ifndef VBYTEARRAY_H
#define VBYTEARRAY_H

// VByteArray is an implicitly shared array of bytes. Copies share one buffer until one of them is
// written to (copy on write). A default-constructed array is null; an array made from "" is empty
// but not null, and both compare equal. The buffer always holds a terminating zero byte after the
// last byte, except for arrays made by fromRawData(), which point at the caller's bytes as given.
// Bad arguments (negative sizes, positions outside the array) are clamped, never undefined.

#include <vglobal.h>
#include <vnamespace.h>

#include <functional>
#include <string>

template <typename T> class VList;
template <typename Unit> struct VStringBuffer;

class V_CORE_EXPORT VByteArray {
public:
    VByteArray() noexcept;
    // size < 0 means: up to the terminating zero. A null pointer gives a null array.
    VByteArray(const char *data, int size = -1);
    VByteArray(int size, char ch);
    VByteArray(const VByteArray &other) noexcept;
    VByteArray(VByteArray &&other) noexcept;
    ~VByteArray();
    VByteArray &operator=(const VByteArray &other) noexcept;
    VByteArray &operator=(VByteArray &&other) noexcept;
    VByteArray &operator=(const char *str);

    void swap(VByteArray &other) noexcept;

    int size() const noexcept;
    int length() const noexcept { return size(); }
    int count() const noexcept { return size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    bool isNull() const noexcept;
    int capacity() const noexcept;

    // at() and operator[] const give 0 for a position outside the array.
    char at(int i) const noexcept;
    char operator[](int i) const noexcept { return at(i); }
    // Detaches; the position must be inside the array.
    char &operator[](int i);
    char front() const noexcept { return at(0); }
    char back() const noexcept { return at(size() - 1); }

    const char *constData() const noexcept;
    const char *data() const noexcept { return constData(); }
    // Detaches, so the bytes can be written to (and are zero-terminated).
    char *data();

    void clear();
    void resize(int size);
    void reserve(int size);
    void squeeze();
    void truncate(int pos);
    void chop(int n);
    VByteArray &fill(char ch, int size = -1);

    VByteArray &append(const VByteArray &a);
    VByteArray &append(const char *str);
    VByteArray &append(const char *str, int len);
    VByteArray &append(char ch);
    VByteArray &append(int count, char ch);
    VByteArray &prepend(const VByteArray &a);
    VByteArray &prepend(const char *str);
    VByteArray &prepend(const char *str, int len);
    VByteArray &prepend(char ch);
    VByteArray &insert(int pos, const VByteArray &a);
    VByteArray &insert(int pos, const char *str);
    VByteArray &insert(int pos, const char *str, int len);
    VByteArray &insert(int pos, char ch);
    // pos < 0 counts from the end; a range reaching past the end stops there.
    VByteArray &remove(int pos, int len);
    VByteArray &operator+=(const VByteArray &a) { return append(a); }
    VByteArray &operator+=(const char *str) { return append(str); }
    VByteArray &operator+=(char ch) { return append(ch); }
    void push_back(char ch) { append(ch); }
    void push_front(char ch) { prepend(ch); }

    VByteArray left(int len) const;
    VByteArray right(int len) const;
    // len < 0 means: to the end.
    VByteArray mid(int pos, int len = -1) const;
    VByteArray chopped(int len) const;

    // -1 when not found; an empty needle is found at from itself unless from is past the end.
    // from < 0 counts from the end.
    int indexOf(char ch, int from = 0) const noexcept;
    int indexOf(const char *str, int from = 0) const noexcept;
    int indexOf(const VByteArray &a, int from = 0) const noexcept;
    // from < 0 counts from the end (-1 is the last byte).
    int lastIndexOf(char ch, int from = -1) const noexcept;
    int lastIndexOf(const char *str, int from = -1) const noexcept;
    int lastIndexOf(const VByteArray &a, int from = -1) const noexcept;
    bool contains(char ch) const noexcept { return indexOf(ch) >= 0; }
    bool contains(const char *str) const noexcept { return indexOf(str) >= 0; }
    bool contains(const VByteArray &a) const noexcept { return indexOf(a) >= 0; }
    int count(char ch) const noexcept;
    int count(const VByteArray &a) const noexcept;

    bool startsWith(const VByteArray &a) const noexcept;
    bool startsWith(const char *str) const noexcept;
    bool startsWith(char ch) const noexcept;
    bool endsWith(const VByteArray &a) const noexcept;
    bool endsWith(const char *str) const noexcept;
    bool endsWith(char ch) const noexcept;

    VByteArray &replace(int pos, int len, const VByteArray &after);
    VByteArray &replace(int pos, int len, const char *after, int alen);
    VByteArray &replace(const VByteArray &before, const VByteArray &after);
    VByteArray &replace(const char *before, const char *after);
    VByteArray &replace(char before, const VByteArray &after);
    VByteArray &replace(char before, char after);

    VList<VByteArray> split(char sep) const;
    VByteArray repeated(int times) const;

    // ASCII only: bytes above 0x7F are left alone.
    VByteArray toLower() const;
    VByteArray toUpper() const;
    bool isLower() const noexcept;
    bool isUpper() const noexcept;
    // Whitespace is ASCII \t \n \v \f \r and space.
    VByteArray trimmed() const;
    VByteArray simplified() const;
    VByteArray leftJustified(int width, char fill = ' ', bool truncate = false) const;
    VByteArray rightJustified(int width, char fill = ' ', bool truncate = false) const;

    // Whitespace around the number is allowed; base 0 detects 0x / 0 prefixes; bases 2..36.
    // On failure (including overflow) the result is 0 and *ok is false.
    short toShort(bool *ok = nullptr, int base = 10) const;
    ushort toUShort(bool *ok = nullptr, int base = 10) const;
    int toInt(bool *ok = nullptr, int base = 10) const;
    uint toUInt(bool *ok = nullptr, int base = 10) const;
    long toLong(bool *ok = nullptr, int base = 10) const;
    ulong toULong(bool *ok = nullptr, int base = 10) const;
    qint64 toLongLong(bool *ok = nullptr, int base = 10) const;
    quint64 toULongLong(bool *ok = nullptr, int base = 10) const;
    float toFloat(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;

    VByteArray &setNum(int n, int base = 10);
    VByteArray &setNum(uint n, int base = 10);
    VByteArray &setNum(long n, int base = 10);
    VByteArray &setNum(ulong n, int base = 10);
    VByteArray &setNum(long long n, int base = 10);
    VByteArray &setNum(unsigned long long n, int base = 10);
    VByteArray &setNum(double n, char format = 'g', int precision = 6);

    // Bases 2..36 (others give base 10); digits above 9 are lower-case letters.
    static VByteArray number(int n, int base = 10);
    static VByteArray number(uint n, int base = 10);
    static VByteArray number(long n, int base = 10);
    static VByteArray number(ulong n, int base = 10);
    static VByteArray number(long long n, int base = 10);
    static VByteArray number(unsigned long long n, int base = 10);
    // format: 'e', 'E', 'f', 'F', 'g', 'G' (others give 'g'); as printf would, locale independent.
    static VByteArray number(double n, char format = 'g', int precision = 6);

    VByteArray toHex() const;
    // Non-hex characters are skipped.
    static VByteArray fromHex(const VByteArray &hex);
    VByteArray toBase64() const;
    // Characters outside the alphabet are skipped.
    static VByteArray fromBase64(const VByteArray &base64);

    // The array refers to data without copying it; data must outlive every copy that has not
    // been written to. Writing detaches into a private copy.
    static VByteArray fromRawData(const char *data, int size);

    std::string toStdString() const;
    static VByteArray fromStdString(const std::string &s);

    // Byte-wise comparison as unsigned bytes: negative, 0 or positive.
    int compare(const VByteArray &other, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int compare(const char *str, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;

    typedef char *iterator;
    typedef const char *const_iterator;
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const noexcept { return constData(); }
    const_iterator end() const noexcept { return constData() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const_iterator constBegin() const noexcept { return begin(); }
    const_iterator constEnd() const noexcept { return end(); }

    typedef VStringBuffer<char> Data;

private:
    void detach();
    void reallocData(int capacity);
    Data *d;
};

V_CORE_EXPORT bool operator==(const VByteArray &a, const VByteArray &b) noexcept;
V_CORE_EXPORT bool operator==(const VByteArray &a, const char *b) noexcept;
inline bool operator==(const char *a, const VByteArray &b) noexcept
{
    return b == a;
}
inline bool operator!=(const VByteArray &a, const VByteArray &b) noexcept
{
    return !(a == b);
}
inline bool operator!=(const VByteArray &a, const char *b) noexcept
{
    return !(a == b);
}
inline bool operator!=(const char *a, const VByteArray &b) noexcept
{
    return !(b == a);
}
inline bool operator<(const VByteArray &a, const VByteArray &b) noexcept
{
    return a.compare(b) < 0;
}
inline bool operator<=(const VByteArray &a, const VByteArray &b) noexcept
{
    return a.compare(b) <= 0;
}
inline bool operator>(const VByteArray &a, const VByteArray &b) noexcept
{
    return a.compare(b) > 0;
}
inline bool operator>=(const VByteArray &a, const VByteArray &b) noexcept
{
    return a.compare(b) >= 0;
}
inline bool operator<(const VByteArray &a, const char *b) noexcept
{
    return a.compare(b) < 0;
}
inline bool operator>(const VByteArray &a, const char *b) noexcept
{
    return a.compare(b) > 0;
}

V_CORE_EXPORT VByteArray operator+(const VByteArray &a, const VByteArray &b);
V_CORE_EXPORT VByteArray operator+(const VByteArray &a, const char *b);
V_CORE_EXPORT VByteArray operator+(const char *a, const VByteArray &b);
V_CORE_EXPORT VByteArray operator+(const VByteArray &a, char b);
V_CORE_EXPORT VByteArray operator+(char a, const VByteArray &b);

// 32-bit hash of the bytes; the same on every word size.
V_CORE_EXPORT uint vHash(const VByteArray &key, uint seed = 0) noexcept;

namespace std {
template <> struct hash<VByteArray> {
    size_t operator()(const VByteArray &a) const noexcept { return vHash(a); }
};
} // namespace std

#include <vlist.h>

#endif // VBYTEARRAY_H
