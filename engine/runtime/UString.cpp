#include "UString.h"

#include "GlobalFunctionAlgorithms.h"

#include "JSValue.h"
#include "NumberConversion.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace VS {

// The shared string is allocated on first use and never deleted, so the reference stays valid even
// while other static objects are being destroyed at exit.
const UString &UString::null()
{
    static const UString *nullString = new UString;
    return *nullString;
}

UString::UString(const char *characters)
    : m_rep(characters ? UStringImpl::create(characters, static_cast<int>(std::strlen(characters)))
                       : RefPtr<UStringImpl>(UStringImpl::null()))
{
}

UString::UString(const char *characters, int length)
    : m_rep(characters ? UStringImpl::create(characters, length) : RefPtr<UStringImpl>(UStringImpl::null()))
{
}

UString::UString(const UChar *characters, int length)
    : m_rep(characters || !length ? UStringImpl::create(characters, length)
                                  : RefPtr<UStringImpl>(UStringImpl::null()))
{
}

UString UString::from(int value)
{
    if (value == INT32_MIN) {
        char buffer[16];
        int length = std::snprintf(buffer, sizeof buffer, "%d", value);
        return UString(buffer, length);
    }
    return from(static_cast<long long>(value));
}

UString UString::from(unsigned value)
{
    return from(static_cast<unsigned long>(value));
}

UString UString::from(long value)
{
    return from(static_cast<long long>(value));
}

// Digits come out lowest first, so they are written backwards from the end of the buffer: 305
// stores 5, then 0, then 3, and p ends on the 3.
UString UString::from(unsigned long value)
{
    // A 64-bit value has at most 20 decimal digits, so 24 units suffice.
    UChar buffer[24];
    UChar *end = buffer + sizeof buffer / sizeof buffer[0];
    UChar *p = end;
    // The test follows the body so that 0 still produces one digit.
    do {
        *--p = static_cast<UChar>('0' + value % 10);
        value /= 10;
    } while (value);
    return UString(p, static_cast<int>(end - p));
}

UString UString::from(long long value)
{
    if (value == INT64_MIN) {
        char buffer[32];
        int length = std::snprintf(buffer, sizeof buffer, "%lld", value);
        return UString(buffer, length);
    }
    UChar buffer[24];
    UChar *end = buffer + sizeof buffer / sizeof buffer[0];
    UChar *p = end;
    bool negative = value < 0;
    unsigned long long magnitude =
        negative ? static_cast<unsigned long long>(-value) : static_cast<unsigned long long>(value);
    do {
        *--p = static_cast<UChar>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative)
        *--p = '-';
    return UString(p, static_cast<int>(end - p));
}

UString UString::from(double value)
{
    char buffer[NumberToStringBufferLength];
    size_t length = doubleToStringInJavaScriptFormat(value, buffer);
    return UString(buffer, static_cast<int>(length));
}

// UTF-8 -------------------------------------------------------------------------------------------

UString UString::createFromUTF8(const char *text)
{
    if (!text)
        return UString();
    return createFromUTF8(text, std::strlen(text));
}

// Decodes strictly: one malformed sequence makes the whole result the null string, with no partial
// text. Empty input gives a string of length 0 instead.
UString UString::createFromUTF8(const char *text, size_t length)
{
    if (!text)
        return UString();
    Vector<UChar, 64> buffer;
    // No sequence yields more units than it has bytes (four bytes become two units), so the byte
    // count is a sufficient capacity.
    buffer.reserveCapacity(length);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    const unsigned char *end = p + length;
    while (p < end) {
        unsigned char lead = *p;
        if (lead < 0x80) {
            buffer.append(static_cast<UChar>(lead));
            ++p;
            continue;
        }
        int extra;
        uint32_t codePoint;
        // The smallest code point that needs a sequence of this length. It exposes padded
        // encodings: the bytes C0 80 decode to 0, which is below 0x80 and is refused.
        uint32_t minimum;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else
            return UString();
        // The sequence needs extra + 1 bytes including its lead. With a three-byte lead and two
        // bytes left, 2 <= 2 refuses it before a trail byte is read past the end.
        if (end - p <= extra)
            return UString();
        for (int i = 1; i <= extra; ++i) {
            unsigned char trail = p[i];
            if ((trail & 0xC0) != 0x80)
                return UString();
            codePoint = (codePoint << 6) | (trail & 0x3F);
        }
        // Non-shortest forms, surrogate code points and values beyond U+10FFFF are malformed.
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return UString();
        p += extra + 1;
        if (codePoint >= 0x10000) {
            // Splits the code point into a surrogate pair. For U+1F600 the remainder is 0xF600;
            // its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
            codePoint -= 0x10000;
            buffer.append(static_cast<UChar>(0xD800 | (codePoint >> 10)));
            buffer.append(static_cast<UChar>(0xDC00 | (codePoint & 0x3FF)));
        } else
            buffer.append(static_cast<UChar>(codePoint));
    }
    return UString(buffer.data(), static_cast<int>(buffer.size()));
}

// Surrogate pairs are joined into one four-byte sequence. A surrogate without its partner makes a
// strict call answer a default CString, while a lenient call writes U+FFFD in its place.
CString UString::UTF8String(bool strict) const
{
    std::string out;
    out.reserve(static_cast<size_t>(size()));
    const UChar *characters = data();
    int length = size();
    for (int i = 0; i < length; ++i) {
        uint32_t c = characters[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < length && characters[i + 1] >= 0xDC00 && characters[i + 1] <= 0xDFFF) {
                // The inverse of the split in createFromUTF8: 0xD83D and 0xDE00 give 0x10000 +
                // 0xF400 + 0x200 = 0x1F600. The extra increment consumes the low half, which would
                // otherwise be seen again as unpaired.
                c = 0x10000 + ((c - 0xD800) << 10) + (characters[i + 1] - 0xDC00);
                ++i;
            } else if (strict)
                return CString();
            else
                c = 0xFFFD;
        }
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return CString(out.data(), out.size());
}

// All calls share one buffer, so the returned pointer is good only until the next call, on
// whichever string. Each unit is cut to its low byte: 0x141 comes out as 0x41.
const char *UString::ascii() const
{
    static std::string *buffer = new std::string;
    buffer->assign(static_cast<size_t>(size()), '\0');
    for (int i = 0; i < size(); ++i)
        (*buffer)[static_cast<size_t>(i)] = static_cast<char>(data()[i]);
    return buffer->c_str();
}

bool UString::is8Bit() const
{
    for (int i = 0; i < size(); ++i) {
        if (data()[i] > 0xFF)
            return false;
    }
    return true;
}

// On false the buffer holds only the units before the first one above 0xFF and has no terminator,
// so callers must not use it as a C string.
bool UString::getCString(Vector<char, 32> &buffer) const
{
    buffer.clear();
    // Room for the terminator is reserved here as well, because the unchecked appends below do not
    // grow the buffer.
    buffer.reserveCapacity(static_cast<size_t>(size()) + 1);
    for (int i = 0; i < size(); ++i) {
        UChar c = data()[i];
        if (c > 0xFF)
            return false;
        buffer.uncheckedAppend(static_cast<char>(c));
    }
    buffer.uncheckedAppend('\0');
    return true;
}

// Pieces ------------------------------------------------------------------------------------------

UString UString::substr(int position, int length) const
{
    int total = size();
    // Out-of-range arguments are clamped rather than refused, and a negative length means up to
    // the end. On "hello", position -2 with length 3 gives "hel", and position 9 gives an empty
    // result.
    position = std::max(0, std::min(position, total));
    if (length < 0 || length > total - position)
        length = total - position;
    if (!position && length == total)
        return *this;
    return UString(UStringImpl::create(m_rep, position, length));
}

int UString::find(const UString &needle, int from) const
{
    if (from < 0)
        from = 0;
    int needleLength = needle.size();
    if (!needleLength)
        return from;
    const UChar *haystack = data();
    const UChar *pattern = needle.data();
    for (int i = from; i + needleLength <= size(); ++i) {
        if (haystack[i] == pattern[0] &&
            !std::memcmp(haystack + i, pattern, static_cast<size_t>(needleLength) * sizeof(UChar)))
            return i;
    }
    return -1;
}

int UString::find(UChar c, int from) const
{
    if (from < 0)
        from = 0;
    for (int i = from; i < size(); ++i) {
        if (data()[i] == c)
            return i;
    }
    return -1;
}

// Finds the last match starting at or before from. A negative from finds nothing here, whereas
// find treats it as 0.
int UString::rfind(const UString &needle, int from) const
{
    int needleLength = needle.size();
    // The last position where the needle still fits: for "abc" in "abcabc" it is 3. Starting no
    // later keeps memcmp inside the string.
    int last = size() - needleLength;
    if (last < 0)
        return -1;
    if (from > last)
        from = last;
    if (from < 0)
        return -1;
    if (!needleLength)
        return from;
    for (int i = from; i >= 0; --i) {
        if (!std::memcmp(data() + i, needle.data(), static_cast<size_t>(needleLength) * sizeof(UChar)))
            return i;
    }
    return -1;
}

int UString::rfind(UChar c, int from) const
{
    // For an empty string this makes from -1 when it was 0 or more, so the loop does not run.
    if (from >= size())
        from = size() - 1;
    for (int i = from; i >= 0; --i) {
        if (data()[i] == c)
            return i;
    }
    return -1;
}

UString UString::replaceRange(int rangeStart, int rangeLength, const UString &replacement) const
{
    ASSERT(rangeStart >= 0 && rangeLength >= 0 && rangeStart + rangeLength <= size());
    uint64_t total = static_cast<uint64_t>(size()) - static_cast<uint64_t>(rangeLength) +
                     static_cast<uint64_t>(replacement.size());
    if (total > static_cast<uint64_t>(UStringImpl::maxLength))
        return UString();
    if (!total)
        return UString(UStringImpl::empty());
    UChar *buffer;
    RefPtr<UStringImpl> result = UStringImpl::tryCreateUninitialized(static_cast<unsigned>(total), buffer);
    if (!result)
        return UString();
    UStringImpl::copyChars(buffer, data(), static_cast<unsigned>(rangeStart));
    UStringImpl::copyChars(buffer + rangeStart, replacement.data(),
                           static_cast<unsigned>(replacement.size()));
    int tail = size() - rangeStart - rangeLength;
    UStringImpl::copyChars(buffer + rangeStart + replacement.size(), data() + rangeStart + rangeLength,
                           static_cast<unsigned>(tail));
    return UString(result);
}

UString UString::spliceSubstringsWithSeparators(const Range *ranges, int rangeCount,
                                                const UString *separators, int separatorCount) const
{
    if (rangeCount == 1 && !separatorCount) {
        int position = ranges[0].position;
        int length = ranges[0].length;
        if (position <= 0 && length >= size())
            return *this;
        return UString(UStringImpl::create(m_rep, std::max(0, position),
                                           std::min(size() - std::max(0, position), length)));
    }
    uint64_t total = 0;
    for (int i = 0; i < rangeCount; ++i)
        total += static_cast<uint64_t>(ranges[i].length);
    for (int i = 0; i < separatorCount; ++i)
        total += static_cast<uint64_t>(separators[i].size());
    if (total > static_cast<uint64_t>(UStringImpl::maxLength))
        return UString();
    if (!total)
        return UString(UStringImpl::empty());
    UChar *buffer;
    RefPtr<UStringImpl> result = UStringImpl::tryCreateUninitialized(static_cast<unsigned>(total), buffer);
    if (!result)
        return UString();
    int maxCount = std::max(rangeCount, separatorCount);
    int position = 0;
    for (int i = 0; i < maxCount; ++i) {
        if (i < rangeCount) {
            UStringImpl::copyChars(buffer + position, data() + ranges[i].position,
                                   static_cast<unsigned>(ranges[i].length));
            position += ranges[i].length;
        }
        if (i < separatorCount) {
            UStringImpl::copyChars(buffer + position, separators[i].data(),
                                   static_cast<unsigned>(separators[i].size()));
            position += separators[i].size();
        }
    }
    return UString(result);
}

// Numbers -----------------------------------------------------------------------------------------

uint32_t UString::toStrictUInt32(bool *ok) const
{
    if (ok)
        *ok = false;
    int length = size();
    const UChar *p = data();
    if (!length)
        return 0;
    if (p[0] == '0') {
        if (length == 1) {
            if (ok)
                *ok = true;
            return 0;
        }
        return 0;
    }
    uint64_t value = 0;
    for (int i = 0; i < length; ++i) {
        UChar c = p[i];
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    if (ok)
        *ok = true;
    return static_cast<uint32_t>(value);
}

uint32_t UString::toArrayIndex(bool *ok) const
{
    bool valid;
    uint32_t value = toStrictUInt32(&valid);
    // An array's length is at most 2^32 - 1, so its largest index is one less; 4294967295 is
    // therefore an ordinary property name.
    if (valid && value == 0xFFFFFFFFu) {
        valid = false;
        value = 0;
    }
    if (ok)
        *ok = valid;
    return value;
}

double UString::toDouble(bool allowTrailingText, bool emptyIsZero) const
{
    const UChar *characters = data();
    int begin = 0;
    int end = size();
    while (begin < end && isStrWhiteSpace(characters[begin]))
        ++begin;
    if (!allowTrailingText) {
        while (end > begin && isStrWhiteSpace(characters[end - 1]))
            --end;
    }
    if (begin == end)
        return emptyIsZero ? 0 : NaN;
    if (end - begin == 1 && characters[begin] >= '0' && characters[begin] <= '9')
        return characters[begin] - '0';

    // A character beyond Latin-1 belongs to no number: it narrows to a byte that ends one.
    Vector<char, 32> narrowed;
    narrowed.reserveCapacity(static_cast<size_t>(end - begin) + 1);
    for (int i = begin; i < end; ++i)
        narrowed.uncheckedAppend(characters[i] > 0xFF ? '\x01' : static_cast<char>(characters[i]));
    narrowed.uncheckedAppend('\0');
    const char *p = narrowed.data();
    const char *stopAt = p + (end - begin);

    double result;
    if (stopAt - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        const char *digits = p + 2;
        const char *q = digits;
        result = 0;
        while (q < stopAt && std::isxdigit(static_cast<unsigned char>(*q))) {
            int digit = *q <= '9' ? *q - '0' : (*q | 0x20) - 'a' + 10;
            result = result * 16 + digit;
            ++q;
        }
        if (q == digits)
            return NaN;
        if (result >= 9007199254740992.0)
            result = parseIntOverflow(digits, static_cast<size_t>(q - digits), 16);
        p = q;
    } else {
        const char *stop;
        result = parseDecimal(p, stopAt, stop);
        const char *afterSign = p + ((*p == '+' || *p == '-') ? 1 : 0);
        if (stop == p || std::isinf(result)) {
            bool negative = *p == '-';
            if (stopAt - afterSign >= 8 && !std::memcmp(afterSign, "Infinity", 8)) {
                result = negative ? -Inf : Inf;
                stop = afterSign + 8;
            } else if (stop == p || *afterSign == 'I' || *afterSign == 'i')
                return NaN;
        }
        p = stop;
    }

    if (p != stopAt && !allowTrailingText)
        return NaN;
    return result;
}

uint32_t UString::toUInt32(bool *ok) const
{
    return toUInt32(ok, true);
}

uint32_t UString::toUInt32(bool *ok, bool emptyIsZero) const
{
    double d = toDouble(false, emptyIsZero);
    // NaN fails these comparisons, and the range is established before the cast because converting
    // an out-of-range double to an integer is undefined.
    bool exact = d >= 0 && d <= 4294967295.0 && std::floor(d) == d;
    if (ok)
        *ok = exact;
    return exact ? static_cast<uint32_t>(d) : 0;
}

// Comparison --------------------------------------------------------------------------------------

bool operator==(const UString &a, const UString &b)
{
    int length = a.size();
    if (length != b.size())
        return false;
    // Strings sharing one representation are equal without looking at their units.
    if (a.rep() == b.rep())
        return true;
    const UChar *p = a.data();
    const UChar *q = b.data();
    // Very short strings are compared directly, without a memcmp call. Two strings of length 0 are
    // equal even if their representations differ.
    switch (length) {
    case 0:
        return true;
    case 1:
        return p[0] == q[0];
    case 2:
        return p[0] == q[0] && p[1] == q[1];
    default:
        return !std::memcmp(p, q, static_cast<size_t>(length) * sizeof(UChar));
    }
}

// A null pointer equals only the null string. The bytes of b are read as Latin-1, one unit each,
// not as UTF-8.
bool operator==(const UString &a, const char *b)
{
    if (!b)
        return a.isNull();
    const UChar *p = a.data();
    int length = a.size();
    int i = 0;
    for (; i < length; ++i) {
        // Testing for the terminator first keeps the loop from reading past the end of b when a is
        // longer.
        if (!b[i] || p[i] != static_cast<unsigned char>(b[i]))
            return false;
    }
    // The C string must end here too; otherwise "ab" would equal "abc".
    return !b[i];
}

// Orders by unsigned code unit, and a string that is a prefix of another comes first. This is not
// code point order: U+1F600 starts with 0xD83D and so sorts before U+FF5E.
int compare(const UString &a, const UString &b)
{
    int common = std::min(a.size(), b.size());
    const UChar *p = a.data();
    const UChar *q = b.data();
    for (int i = 0; i < common; ++i) {
        if (p[i] != q[i])
            return p[i] < q[i] ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool operator<(const UString &a, const UString &b)
{
    return compare(a, b) < 0;
}
bool operator>(const UString &a, const UString &b)
{
    return compare(a, b) > 0;
}

// Must agree with copyTo on which kind of piece is present and how many units it gives, since
// makeStringFromPieces sizes its buffer from this and copyTo does no bounds check.
uint64_t StringPiece::length() const
{
    if (m_string)
        return static_cast<uint64_t>(m_string->size());
    if (m_characters)
        return std::strlen(m_characters);
    return m_isChar ? 1 : 0;
}

// Returns the position just after the last unit written, where the next piece goes; an empty piece
// returns destination unchanged.
UChar *StringPiece::copyTo(UChar *destination) const
{
    if (m_string) {
        UStringImpl::copyChars(destination, m_string->data(), static_cast<unsigned>(m_string->size()));
        return destination + m_string->size();
    }
    if (m_characters) {
        // The unsigned cast keeps bytes above 0x7F at their Latin-1 value; a signed char would be
        // sign-extended, turning 0xE9 into 0xFFE9.
        for (const char *p = m_characters; *p; ++p)
            *destination++ = static_cast<unsigned char>(*p);
        return destination;
    }
    if (m_isChar)
        *destination++ = m_char;
    return destination;
}

// Measures all pieces, allocates once, then copies them in order. Too long a total or a failed
// allocation gives the null string, so callers have to check for it.
UString makeStringFromPieces(const StringPiece *pieces, size_t count)
{
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += pieces[i].length();
    if (total > static_cast<uint64_t>(UStringImpl::maxLength))
        return UString();
    if (!total)
        return UString(UStringImpl::empty());
    UChar *buffer;
    RefPtr<UStringImpl> result = UStringImpl::tryCreateUninitialized(static_cast<unsigned>(total), buffer);
    if (!result)
        return UString();
    // buffer moves along as the write position; result keeps hold of the start of the text.
    for (size_t i = 0; i < count; ++i)
        buffer = pieces[i].copyTo(buffer);
    return UString(result);
}

} // namespace VS
