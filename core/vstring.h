#ifndef VSTRING_H
#define VSTRING_H

// VString is implicitly shared UTF-16 text. Copies share one buffer until one of them is written
// to (copy on write). A default-constructed string (or one made from a null pointer) is null; an
// empty string is not null, although the two compare equal and both are isEmpty(). Text is kept
// as UTF-16 code units exactly as given: lone surrogates survive every operation except the
// conversions to other encodings (U+FFFD in UTF-8 and UCS-4, '?' in Latin-1). The buffer is
// zero-terminated after the last unit, except for strings made by fromRawData(). Bad arguments
// (negative sizes, positions outside the string, malformed UTF-8) never crash: positions are
// clamped and invalid input decodes to U+FFFD.

#include <vbytearray.h>
#include <vchar.h>
#include <vglobal.h>
#include <vlatin1string.h>
#include <vnamespace.h>

#include <functional>
#include <string>

class VStringList;
template <typename T> class VList;
template <typename Unit> struct VStringBuffer;

class V_CORE_EXPORT VString {
public:
    VString() noexcept;
    // size < 0 means: up to the first U+0000. A null pointer gives a null string.
    VString(const VChar *unicode, int size = -1);
    VString(VChar ch);
    VString(int size, VChar ch);
    // Read as UTF-8. A null pointer gives a null string.
    VString(const char *utf8);
    VString(const VByteArray &utf8);
    VString(VLatin1String latin1);
    VString(const VString &other) noexcept;
    VString(VString &&other) noexcept;
    ~VString();
    VString &operator=(const VString &other) noexcept;
    VString &operator=(VString &&other) noexcept;
    VString &operator=(const char *utf8);
    VString &operator=(VLatin1String latin1);
    VString &operator=(VChar ch);

    void swap(VString &other) noexcept;

    int size() const noexcept;
    int length() const noexcept { return size(); }
    int count() const noexcept { return size(); }
    bool isEmpty() const noexcept { return size() == 0; }
    bool isNull() const noexcept;
    int capacity() const noexcept;

    // at() and operator[] const give U+0000 for a position outside the string.
    VChar at(int i) const noexcept;
    VChar operator[](int i) const noexcept { return at(i); }
    // Detaches; the position must be inside the string.
    VChar &operator[](int i);
    VChar front() const noexcept { return at(0); }
    VChar back() const noexcept { return at(size() - 1); }

    const VChar *unicode() const noexcept;
    const VChar *constData() const noexcept { return unicode(); }
    const VChar *data() const noexcept { return unicode(); }
    // Detaches, so the units can be written to.
    VChar *data();
    const ushort *utf16() const noexcept;

    void clear();
    void resize(int size);
    void resize(int size, VChar fillChar);
    void reserve(int size);
    void squeeze();
    void truncate(int pos);
    void chop(int n);
    VString &fill(VChar ch, int size = -1);

    VString &append(const VString &str);
    VString &append(const VChar *str, int len);
    VString &append(VChar ch);
    VString &append(VLatin1String str);
    VString &append(const char *utf8);
    VString &append(const VByteArray &utf8);
    VString &prepend(const VString &str);
    VString &prepend(const VChar *str, int len);
    VString &prepend(VChar ch);
    VString &prepend(VLatin1String str);
    VString &prepend(const char *utf8);
    VString &prepend(const VByteArray &utf8);
    // pos beyond the end pads with spaces first.
    VString &insert(int pos, const VString &str);
    VString &insert(int pos, const VChar *str, int len);
    VString &insert(int pos, VChar ch);
    VString &insert(int pos, VLatin1String str);
    // pos < 0 counts from the end; a range reaching past the end stops there.
    VString &remove(int pos, int len);
    VString &remove(VChar ch, V::CaseSensitivity cs = V::CaseSensitive);
    VString &remove(const VString &str, V::CaseSensitivity cs = V::CaseSensitive);
    VString &operator+=(const VString &str) { return append(str); }
    VString &operator+=(VChar ch) { return append(ch); }
    VString &operator+=(VLatin1String str) { return append(str); }
    VString &operator+=(const char *utf8) { return append(utf8); }
    VString &operator+=(const VByteArray &utf8) { return append(utf8); }
    void push_back(VChar ch) { append(ch); }
    void push_back(const VString &str) { append(str); }
    void push_front(VChar ch) { prepend(ch); }
    void push_front(const VString &str) { prepend(str); }

    VString left(int n) const;
    VString right(int n) const;
    // n < 0 means: to the end.
    VString mid(int pos, int n = -1) const;
    VString chopped(int n) const;
    VString leftJustified(int width, VChar fill = VChar(' '), bool truncate = false) const;
    VString rightJustified(int width, VChar fill = VChar(' '), bool truncate = false) const;
    VString repeated(int times) const;

    // -1 when not found; an empty needle is found at from itself unless from is past the end.
    // from < 0 counts from the end. Case-insensitive search compares simple case foldings (a
    // surrogate pair folds as one code point).
    int indexOf(const VString &str, int from = 0, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int indexOf(VChar ch, int from = 0, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int indexOf(VLatin1String str, int from = 0, V::CaseSensitivity cs = V::CaseSensitive) const;
    // from = -1 starts at the last unit.
    int lastIndexOf(const VString &str, int from = -1,
                    V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int lastIndexOf(VChar ch, int from = -1, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int lastIndexOf(VLatin1String str, int from = -1, V::CaseSensitivity cs = V::CaseSensitive) const;
    bool contains(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool contains(VChar ch, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool contains(VLatin1String str, V::CaseSensitivity cs = V::CaseSensitive) const;
    // Overlapping occurrences count: the search advances by one unit after each match.
    int count(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int count(VChar ch, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;

    bool startsWith(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool startsWith(VChar ch, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool startsWith(VLatin1String str, V::CaseSensitivity cs = V::CaseSensitive) const;
    bool endsWith(const VString &str, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool endsWith(VChar ch, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    bool endsWith(VLatin1String str, V::CaseSensitivity cs = V::CaseSensitive) const;

    VString &replace(int pos, int n, const VString &after);
    VString &replace(int pos, int n, VChar after);
    // An empty before inserts after before every unit and at the end.
    VString &replace(const VString &before, const VString &after, V::CaseSensitivity cs = V::CaseSensitive);
    VString &replace(VChar before, VChar after, V::CaseSensitivity cs = V::CaseSensitive);
    VString &replace(VChar before, const VString &after, V::CaseSensitivity cs = V::CaseSensitive);
    VString &replace(VLatin1String before, VLatin1String after, V::CaseSensitivity cs = V::CaseSensitive);

    // An empty separator splits between every unit (with an empty piece at each end when
    // empty pieces are kept).
    VStringList split(const VString &sep, V::SplitBehavior behavior = V::KeepEmptyParts,
                      V::CaseSensitivity cs = V::CaseSensitive) const;
    VStringList split(VChar sep, V::SplitBehavior behavior = V::KeepEmptyParts,
                      V::CaseSensitivity cs = V::CaseSensitive) const;

    // Whitespace is every unit for which VChar::isSpace() holds.
    VString trimmed() const;
    VString simplified() const;

    // Full Unicode case mappings: surrogate pairs are mapped as one code point and mappings that
    // change the length (U+00DF to "SS", U+0130 to "i" plus U+0307) are applied; the context- and
    // language-dependent rules are not. A string with nothing to change is returned shared.
    VString toLower() const;
    VString toUpper() const;
    VString toCaseFolded() const;

    bool isUpper() const noexcept;
    bool isLower() const noexcept;
    bool isRightToLeft() const noexcept;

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
    // Decimal or exponent notation, "inf", "infinity", "nan" (any case), with an optional sign.
    float toFloat(bool *ok = nullptr) const;
    double toDouble(bool *ok = nullptr) const;

    VString &setNum(short n, int base = 10);
    VString &setNum(ushort n, int base = 10);
    VString &setNum(int n, int base = 10);
    VString &setNum(uint n, int base = 10);
    VString &setNum(long n, int base = 10);
    VString &setNum(ulong n, int base = 10);
    VString &setNum(long long n, int base = 10);
    VString &setNum(unsigned long long n, int base = 10);
    VString &setNum(float n, char format = 'g', int precision = 6);
    VString &setNum(double n, char format = 'g', int precision = 6);

    // Bases 2..36 (others give base 10); digits above 9 are lower-case letters.
    static VString number(int n, int base = 10);
    static VString number(uint n, int base = 10);
    static VString number(long n, int base = 10);
    static VString number(ulong n, int base = 10);
    static VString number(long long n, int base = 10);
    static VString number(unsigned long long n, int base = 10);
    // format: 'e', 'E', 'f', 'F', 'g', 'G' (others give 'g'), as printf would but locale
    // independent; a negative precision means 6. Infinity is "inf", NaN is "nan".
    static VString number(double n, char format = 'g', int precision = 6);

    // arg() replaces every occurrence of the lowest-numbered marker %N (N is one or two decimal
    // digits, 0..99) with the argument; markers with higher numbers are left for the next arg()
    // call. Without any marker the string is returned unchanged. fieldWidth > 0 pads on the
    // left to that width, < 0 pads on the right.
    VString arg(const VString &a, int fieldWidth = 0, VChar fillChar = VChar(' ')) const;
    VString arg(VLatin1String a, int fieldWidth = 0, VChar fillChar = VChar(' ')) const;
    VString arg(const char *a, int fieldWidth = 0, VChar fillChar = VChar(' ')) const;
    VString arg(VChar a, int fieldWidth = 0, VChar fillChar = VChar(' ')) const;
    VString arg(char a, int fieldWidth = 0, VChar fillChar = VChar(' ')) const;
    VString arg(short a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(ushort a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(int a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(uint a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(long a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(ulong a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(long long a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    VString arg(unsigned long long a, int fieldWidth = 0, int base = 10, VChar fillChar = VChar(' ')) const;
    // A precision of -1 means 6, as for number(double).
    VString arg(double a, int fieldWidth = 0, char format = 'g', int precision = -1,
                VChar fillChar = VChar(' ')) const;
    // Several arguments at once: a1 fills the lowest marker, a2 the next, and so on; text that
    // an argument brings in is never searched for markers again.
    VString arg(const VString &a1, const VString &a2) const;
    VString arg(const VString &a1, const VString &a2, const VString &a3) const;
    VString arg(const VString &a1, const VString &a2, const VString &a3, const VString &a4) const;

    // Unit-by-unit comparison of UTF-16 values; case-insensitive comparison compares the
    // simple case foldings in the same order. Negative, 0 or positive.
    int compare(const VString &other, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    int compare(VLatin1String other, V::CaseSensitivity cs = V::CaseSensitive) const noexcept;
    static int compare(const VString &a, const VString &b, V::CaseSensitivity cs = V::CaseSensitive) noexcept
    {
        return a.compare(b, cs);
    }
    int localeAwareCompare(const VString &other) const;

    // Conversions to 8-bit encodings. A lone surrogate becomes U+FFFD in UTF-8; a character
    // that Latin-1 cannot hold becomes '?'. The local 8-bit encoding is UTF-8.
    VByteArray toUtf8() const;
    VByteArray toLatin1() const;
    VByteArray toLocal8Bit() const;
    std::string toStdString() const;
    std::u16string toStdU16String() const;
    // Surrogate pairs combine; a lone surrogate becomes U+FFFD.
    VList<uint> toUcs4() const;

    // size < 0 means: up to the terminating zero. A null pointer gives a null string. Malformed
    // UTF-8 (bad lead bytes, truncated or overlong sequences, encoded surrogates, values above
    // U+10FFFF) decodes to one U+FFFD per maximal invalid subpart. A leading byte order mark is
    // kept as text.
    static VString fromUtf8(const char *str, int size = -1);
    static VString fromUtf8(const VByteArray &str);
    static VString fromLatin1(const char *str, int size = -1);
    static VString fromLatin1(const VByteArray &str);
    static VString fromLocal8Bit(const char *str, int size = -1);
    static VString fromLocal8Bit(const VByteArray &str);
    static VString fromUtf16(const ushort *unicode, int size = -1);
    static VString fromUtf16(const char16_t *unicode, int size = -1);
    static VString fromUcs4(const uint *unicode, int size = -1);
    static VString fromStdString(const std::string &s);
    static VString fromStdU16String(const std::u16string &s);
    // The string refers to unicode without copying it; the units must outlive every copy that
    // has not been written to. Writing detaches into a private copy.
    static VString fromRawData(const VChar *unicode, int size);

    typedef VChar *iterator;
    typedef const VChar *const_iterator;
    iterator begin() { return data(); }
    iterator end() { return data() + size(); }
    const_iterator begin() const noexcept { return unicode(); }
    const_iterator end() const noexcept { return unicode() + size(); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    const_iterator constBegin() const noexcept { return begin(); }
    const_iterator constEnd() const noexcept { return end(); }

    typedef VStringBuffer<ushort> Data;

private:
    void detach();
    void reallocData(int capacity);
    Data *d;
};

V_CORE_EXPORT bool operator==(const VString &a, const VString &b) noexcept;
V_CORE_EXPORT bool operator==(const VString &a, VLatin1String b) noexcept;
V_CORE_EXPORT bool operator==(const VString &a, const char *utf8) noexcept;
inline bool operator==(VLatin1String a, const VString &b) noexcept
{
    return b == a;
}
inline bool operator==(const char *a, const VString &b) noexcept
{
    return b == a;
}
inline bool operator!=(const VString &a, const VString &b) noexcept
{
    return !(a == b);
}
inline bool operator!=(const VString &a, VLatin1String b) noexcept
{
    return !(a == b);
}
inline bool operator!=(VLatin1String a, const VString &b) noexcept
{
    return !(b == a);
}
inline bool operator!=(const VString &a, const char *b) noexcept
{
    return !(a == b);
}
inline bool operator!=(const char *a, const VString &b) noexcept
{
    return !(b == a);
}
inline bool operator<(const VString &a, const VString &b) noexcept
{
    return a.compare(b) < 0;
}
inline bool operator<=(const VString &a, const VString &b) noexcept
{
    return a.compare(b) <= 0;
}
inline bool operator>(const VString &a, const VString &b) noexcept
{
    return a.compare(b) > 0;
}
inline bool operator>=(const VString &a, const VString &b) noexcept
{
    return a.compare(b) >= 0;
}
inline bool operator<(const VString &a, VLatin1String b) noexcept
{
    return a.compare(b) < 0;
}
inline bool operator>(const VString &a, VLatin1String b) noexcept
{
    return a.compare(b) > 0;
}

V_CORE_EXPORT VString operator+(const VString &a, const VString &b);
V_CORE_EXPORT VString operator+(const VString &a, const char *b);
V_CORE_EXPORT VString operator+(const char *a, const VString &b);
V_CORE_EXPORT VString operator+(const VString &a, VChar b);
V_CORE_EXPORT VString operator+(VChar a, const VString &b);
V_CORE_EXPORT VString operator+(const VString &a, VLatin1String b);
V_CORE_EXPORT VString operator+(VLatin1String a, const VString &b);
inline VString operator+(VString &&a, const VString &b)
{
    return std::move(a.append(b));
}
inline VString operator+(VString &&a, const char *b)
{
    return std::move(a.append(b));
}
inline VString operator+(VString &&a, VChar b)
{
    return std::move(a.append(b));
}
inline VString operator+(VString &&a, VLatin1String b)
{
    return std::move(a.append(b));
}

// 32-bit hash of the UTF-16 units; the same on every word size. Null and empty hash alike.
V_CORE_EXPORT uint vHash(const VString &key, uint seed = 0) noexcept;
V_CORE_EXPORT uint vHash(VLatin1String key, uint seed = 0) noexcept;

namespace std {
template <> struct hash<VString> {
    size_t operator()(const VString &s) const noexcept { return vHash(s); }
};
} // namespace std

// split() returns a VStringList, so a user of VString gets it too.
#include <vstringlist.h>

#endif // VSTRING_H
