#ifndef UString_h
#define UString_h

// A value handle on an immutable UTF-16 text: one reference to a UStringImpl. Copying shares the
// representation and no operation changes one in place. The null string (default-constructed) and
// the empty string are different values: isNull() is true only for the first, isEmpty() for both.

#include "CString.h"
#include "UStringImpl.h"
#include <cstdint>

namespace VS {

class UString {
public:
    struct Range {
        int position;
        int length;
    };

    UString() : m_rep(UStringImpl::null()) {}
    UString(const char *); // each byte becomes the code unit of the same value; null → null string
    UString(const char *, int length);
    UString(const UChar *, int length);
    UString(RefPtr<UStringImpl> rep) : m_rep(rep ? std::move(rep) : RefPtr<UStringImpl>(UStringImpl::null()))
    {
    }
    UString(UStringImpl *rep) : m_rep(rep ? rep : UStringImpl::null()) {}

    static UString from(int);
    static UString from(unsigned);
    static UString from(long);
    static UString from(unsigned long);
    static UString from(long long);
    static UString from(double);

    // Strict UTF-8 decoding; malformed input or a null pointer gives the null string.
    static UString createFromUTF8(const char *);
    static UString createFromUTF8(const char *, size_t length);
    // UTF-8 encoding; strict conversion fails (an empty CString) on an unpaired surrogate, loose
    // conversion writes U+FFFD for it.
    CString UTF8String(bool strict = false) const;
    // Each code unit truncated to 8 bits, in one process-wide buffer replaced by the next call.
    const char *ascii() const;
    bool is8Bit() const;
    // Narrows into `buffer` with a terminating zero; false if a code unit exceeds 255.
    bool getCString(Vector<char, 32> &buffer) const;

    const UChar *data() const { return m_rep->data(); }
    int size() const { return m_rep->length(); }
    int length() const { return m_rep->length(); }
    bool isNull() const { return m_rep.get() == UStringImpl::null(); }
    bool isEmpty() const { return !m_rep->length(); }
    UStringImpl *rep() const { return m_rep.get(); }
    uint32_t hash() const { return m_rep->hash(); }
    unsigned cost() const { return m_rep->cost(); }

    UChar operator[](int position) const { return position >= 0 && position < size() ? data()[position] : 0; }

    UString substr(int position = 0, int length = -1) const;
    int find(const UString &, int from = 0) const;
    int find(UChar, int from = 0) const;
    int rfind(const UString &, int from) const;
    int rfind(UChar, int from) const;

    uint32_t toStrictUInt32(bool *ok) const;
    uint32_t toArrayIndex(bool *ok) const;
    double toDouble(bool allowTrailingText, bool emptyIsZero) const;
    double toDouble(bool allowTrailingText) const { return toDouble(allowTrailingText, true); }
    double toDouble() const { return toDouble(false, true); }
    uint32_t toUInt32(bool *ok = nullptr) const;
    uint32_t toUInt32(bool *ok, bool emptyIsZero) const;

    UString replaceRange(int rangeStart, int rangeLength, const UString &replacement) const;
    UString spliceSubstringsWithSeparators(const Range *substringRanges, int rangeCount,
                                           const UString *separators, int separatorCount) const;

    static const UString &null();

private:
    RefPtr<UStringImpl> m_rep;
};

bool operator==(const UString &, const UString &);
inline bool operator!=(const UString &a, const UString &b)
{
    return !(a == b);
}
bool operator==(const UString &, const char *);
inline bool operator!=(const UString &a, const char *b)
{
    return !(a == b);
}
inline bool operator==(const char *a, const UString &b)
{
    return b == a;
}
inline bool operator!=(const char *a, const UString &b)
{
    return !(b == a);
}
bool operator<(const UString &, const UString &);
bool operator>(const UString &, const UString &);
// -1, 0 or 1 in code-unit order (a proper prefix is smaller).
int compare(const UString &, const UString &);

// One piece of makeString: a UString, a C string (bytes widened) or a single code unit.
class StringPiece {
public:
    StringPiece(const UString &string) : m_string(&string) {}
    StringPiece(const char *characters) : m_characters(characters) {}
    StringPiece(char c) : m_char(static_cast<unsigned char>(c)), m_isChar(true) {}
    StringPiece(UChar c) : m_char(c), m_isChar(true) {}
    uint64_t length() const;
    UChar *copyTo(UChar *destination) const;

private:
    const UString *m_string = nullptr;
    const char *m_characters = nullptr;
    UChar m_char = 0;
    bool m_isChar = false;
};

// Concatenates the pieces into one exactly sized representation. Lengths add in 64 bits; a total
// above the maximum string length, or a failed allocation, answers the null string.
UString makeStringFromPieces(const StringPiece *pieces, size_t count);
template <typename... Pieces> UString makeString(const Pieces &...pieces)
{
    static_assert(sizeof...(Pieces) >= 2 && sizeof...(Pieces) <= 7, "two to seven pieces");
    const StringPiece list[] = {StringPiece(pieces)...};
    return makeStringFromPieces(list, sizeof...(Pieces));
}

} // namespace VS

#endif // UString_h
