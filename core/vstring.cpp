/*
 * Implements a UTF-16 string as one pointer to a reference-counted block that copies share until
 * one of them is written to. A null pointer is the null string, kept apart from an empty one,
 * though both have size 0 and compare equal. Code that writes units first needs a private block,
 * obtained through detach, resize, reserve or insert, and then keeps the size field and the zero
 * unit after the text in step. Append and prepend funnel into a single insert, searches into two
 * scanning helpers, and case-insensitive work into simple folding. Conversions build their units
 * or bytes in a temporary buffer or a fresh block, then wrap it as a string or byte array.
 */
#include "vstring.h"

#include "vstringdata_p.h"
#include "vstringlist.h"
#include "vunicodetables_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

typedef VString::Data Data;

// A null string's utf16() points here, so callers can read a terminator without testing for null
// first.
const ushort zeroUnit = 0;

// Counts units up to the first zero, so the run must be zero-terminated; a missing terminator
// would send the loop past the end.
int unitLength(const ushort *units)
{
    int n = 0;
    while (units[n])
        ++n;
    return n;
}

inline const VChar *asChars(const ushort *units)
{
    return reinterpret_cast<const VChar *>(units);
}

inline const ushort *asUnits(const VChar *chars)
{
    return reinterpret_cast<const ushort *>(chars);
}

// Copies a run into a new block and terminates it. A length of 0 or less gives the shared empty
// block and never reads units, so a null pointer, such as the data() of an empty vector, is
// acceptable in that case.
Data *makeData(const ushort *units, int length)
{
    if (length <= 0)
        return Data::sharedEmpty();
    Data *data = Data::allocate(length);
    std::memcpy(data->units(), units, size_t(length) * sizeof(ushort));
    // The terminator sits at index length, one past the text, and is not counted in size.
    data->units()[length] = 0;
    data->size = length;
    return data;
}

// Folds a single unit, so it cannot fold half of a surrogate pair meaningfully; runs that may hold
// pairs go through FoldedUnits instead.
inline ushort foldUnit(ushort unit)
{
    return ushort(VChar::toCaseFolded(uint(unit)));
}

// The plain comparison comes first, so equal units need no table lookup even when case is ignored.
inline bool unitsEqual(ushort a, ushort b, V::CaseSensitivity cs)
{
    return a == b || (cs == V::CaseInsensitive && foldUnit(a) == foldUnit(b));
}

// The simple case folding of a run of units, one unit at a time. A surrogate pair is folded as
// the code point it encodes. Simple folding never moves a character between the basic plane and
// the supplementary planes (the table generator checks this), so the folded run has the same
// length as the original.
class FoldedUnits {
public:
    FoldedUnits(const ushort *units, int length) : m_units(units), m_length(length) {}

    ushort next()
    {
        // Zero can stand for "nothing pending" because a low surrogate lies in DC00..DFFF and is
        // therefore never 0.
        if (m_pendingLow) {
            ushort low = m_pendingLow;
            m_pendingLow = 0;
            return low;
        }
        if (m_position >= m_length)
            return 0; // only if a fold crossed planes; keeps reads inside the run
        ushort unit = m_units[m_position++];
        // The position test keeps a high surrogate at the end of the run from looking at a unit
        // beyond it; such a half pair falls through and is folded on its own.
        if (VChar::isHighSurrogate(unit) && m_position < m_length &&
            VChar::isLowSurrogate(m_units[m_position])) {
            uint folded = VChar::toCaseFolded(VChar::surrogateToUcs4(unit, m_units[m_position++]));
            if (folded < 0x10000)
                return ushort(folded);
            // A folded pair is handed out over two calls: the high half now, the low half on the
            // next call. This keeps one output unit per input unit, which lets callers count by
            // position.
            m_pendingLow = VChar::lowSurrogate(folded);
            return VChar::highSurrogate(folded);
        }
        return foldUnit(unit);
    }

private:
    const ushort *m_units;
    int m_length;
    int m_position = 0;
    ushort m_pendingLow = 0;
};

// Compares two runs of the same length; the caller must have checked that both really hold that
// many units. Ignoring case, two folding cursors advance in step and stop at the first difference.
bool rangesEqual(const ushort *a, const ushort *b, int length, V::CaseSensitivity cs)
{
    // The length test keeps memcmp out of the empty case, which matches trivially.
    if (cs == V::CaseSensitive)
        return length == 0 || std::memcmp(a, b, size_t(length) * sizeof(ushort)) == 0;
    FoldedUnits foldedA(a, length), foldedB(b, length);
    for (int i = 0; i < length; ++i)
        if (foldedA.next() != foldedB.next())
            return false;
    return true;
}

// Finds the first match at or after from, or -1. A negative from counts back from the end and is
// clamped to the start: with 5 units, -2 starts at 3 and -9 starts at 0.
int findUnits(const ushort *hay, int hayLength, const ushort *needle, int needleLength, int from,
              V::CaseSensitivity cs)
{
    if (from < 0)
        from = std::max(from + hayLength, 0);
    if (from > hayLength)
        return -1;
    // An empty needle matches wherever the search starts, including at hayLength itself. This
    // return also guards needle[0] in the loop below.
    if (needleLength == 0)
        return from;
    // The bound keeps the whole needle inside the text. The first-unit test is a cheap filter for
    // the case-sensitive search only; ignoring case, differing first units may still fold to the
    // same value.
    for (int i = from; i + needleLength <= hayLength; ++i)
        if ((cs == V::CaseInsensitive || hay[i] == needle[0]) &&
            rangesEqual(hay + i, needle, needleLength, cs))
            return i;
    return -1;
}

// Finds the last match that starts at or before from, or -1. A negative from counts back from the
// end, but unlike the forward search one that lands before the start finds nothing.
int findUnitsBackwards(const ushort *hay, int hayLength, const ushort *needle, int needleLength, int from,
                       V::CaseSensitivity cs)
{
    if (from < 0)
        from += hayLength;
    if (from < 0)
        return -1;
    // The last place where the needle still fits. Searching for 2 units in 5 with from = -1 gives
    // 4, which is lowered to 3. A needle longer than the text makes this negative, so the loop
    // does not run.
    int last = hayLength - needleLength;
    if (from > last)
        from = last;
    for (int i = from; i >= 0; --i)
        if (rangesEqual(hay + i, needle, needleLength, cs))
            return i;
    return -1;
}

// Orders by the first differing unit and then by length; the result may be any negative or
// positive number, not just -1 and 1. The order is that of units, not code points, so a surrogate
// pair sorts below U+FFFD although it encodes a larger code point.
int compareUnits(const ushort *a, int aLength, const ushort *b, int bLength, V::CaseSensitivity cs)
{
    int n = std::min(aLength, bLength);
    if (cs == V::CaseSensitive) {
        for (int i = 0; i < n; ++i)
            if (a[i] != b[i])
                return int(a[i]) - int(b[i]);
    } else {
        // The cursors get the full lengths rather than n, so a surrogate pair that straddles the
        // end of the shorter run is still folded as one code point.
        FoldedUnits foldedA(a, aLength), foldedB(b, bLength);
        for (int i = 0; i < n; ++i) {
            ushort ca = foldedA.next(), cb = foldedB.next();
            if (ca != cb)
                return int(ca) - int(cb);
        }
    }
    return aLength < bLength ? -1 : (aLength == bLength ? 0 : 1);
}

// UTF-8 decoding with the "maximal subpart" rule: each maximal prefix of a valid sequence that
// cannot be completed becomes one U+FFFD, and decoding resumes at the byte that broke it.
void decodeUtf8(const unsigned char *bytes, int length, std::vector<ushort> &out)
{
    // One unit per byte is enough room: sequences of one to three bytes give one unit, four bytes
    // give two, and a bad byte gives at most one replacement character.
    out.reserve(out.size() + size_t(length));
    int i = 0;
    while (i < length) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int needed;
        uint codePoint;
        unsigned char low = 0x80, high = 0xbf; // the range of the second byte
        // C0 and C1 are left out because they could only start overlong forms of ASCII. They fall
        // to the last branch, together with stray continuation bytes and leads above F4.
        if (lead >= 0xc2 && lead <= 0xdf) {
            needed = 1;
            codePoint = lead & 0x1f;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            needed = 2;
            codePoint = lead & 0x0f;
            if (lead == 0xe0)
                low = 0xa0; // shorter forms are overlong
            else if (lead == 0xed)
                high = 0x9f; // D800..DFFF are not characters
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            needed = 3;
            codePoint = lead & 0x07;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f; // above U+10FFFF
        } else {
            out.push_back(VChar::ReplacementCharacter);
            ++i;
            continue;
        }
        int j = i + 1;
        bool complete = true;
        // Only the second byte has a narrowed range; later ones accept 80..BF. For E2 82 AC the
        // value goes from 2 to 0x82 to 0x20AC, which is U+20AC.
        for (int k = 0; k < needed; ++k, ++j) {
            unsigned char lo = k == 0 ? low : 0x80, hi = k == 0 ? high : 0xbf;
            if (j >= length || bytes[j] < lo || bytes[j] > hi) {
                complete = false;
                break;
            }
            codePoint = (codePoint << 6) | (bytes[j] & 0x3f);
        }
        // Resuming at j leaves the offending byte to be decoded afresh: E2 82 41 gives one U+FFFD
        // and then the letter A. ED A0 80 gives three, since A0 is already refused as second byte
        // and then A0 and 80 each fail as a lead.
        if (!complete) {
            out.push_back(VChar::ReplacementCharacter);
            i = j;
            continue;
        }
        if (codePoint >= 0x10000) {
            out.push_back(VChar::highSurrogate(codePoint));
            out.push_back(VChar::lowSurrogate(codePoint));
        } else {
            out.push_back(ushort(codePoint));
        }
        i = j;
    }
}

// Picks the shortest form by size and puts six bits in each trailing byte: U+20AC becomes E2 82
// AC. It does not check for surrogates, so the caller must replace them beforehand.
void appendUtf8(uint codePoint, std::string &out)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xc0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3f));
    } else if (codePoint < 0x10000) {
        out += char(0xe0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3f));
        out += char(0x80 | (codePoint & 0x3f));
    } else {
        out += char(0xf0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3f));
        out += char(0x80 | ((codePoint >> 6) & 0x3f));
        out += char(0x80 | (codePoint & 0x3f));
    }
}

// Calls emit(codePoint) for each code point; a lone surrogate is passed on as-is (flagged by
// being in D800..DFFF), so each caller decides what it becomes.
template <typename Emit> void forEachCodePoint(const ushort *units, int length, Emit emit)
{
    for (int i = 0; i < length; ++i) {
        ushort unit = units[i];
        if (VChar::isHighSurrogate(unit) && i + 1 < length && VChar::isLowSurrogate(units[i + 1])) {
            emit(VChar::surrogateToUcs4(unit, units[i + 1]));
            // Skips the low half, which the pair just emitted has already used up.
            ++i;
        } else {
            emit(uint(unit));
        }
    }
}

// Encodes with lone surrogates turned into U+FFFD, since UTF-8 has no form for them; such a string
// does not survive a round trip. The reservation is a lower bound, as text outside ASCII takes
// more bytes than units.
std::string encodeUtf8(const ushort *units, int length)
{
    std::string out;
    out.reserve(size_t(length));
    forEachCodePoint(units, length, [&out](uint codePoint) {
        appendUtf8(VChar::isSurrogate(codePoint) ? uint(VChar::ReplacementCharacter) : codePoint, out);
    });
    return out;
}

// Adds one unit, or a surrogate pair from U+10000 upwards. A value in the surrogate range is
// stored unchanged.
void appendCodePoint(uint codePoint, std::vector<ushort> &out)
{
    if (codePoint >= 0x10000) {
        out.push_back(VChar::highSurrogate(codePoint));
        out.push_back(VChar::lowSurrogate(codePoint));
    } else {
        out.push_back(ushort(codePoint));
    }
}

enum class CaseMapping { Lower, Upper, Fold };

// Full case mapping of one code point into out; returns whether it changed.
bool mapCase(uint codePoint, CaseMapping mapping, std::vector<ushort> &out)
{
    const VUnicodeTables::Properties &p = VUnicodeTables::lookup(codePoint);
    uint16_t special;
    int32_t delta;
    switch (mapping) {
    case CaseMapping::Lower:
        special = p.fullLower;
        delta = p.lowerDelta;
        break;
    case CaseMapping::Upper:
        special = p.fullUpper;
        delta = p.upperDelta;
        break;
    default:
        special = p.fullFold;
        delta = p.foldDelta;
        break;
    }
    // Zero means the character has no special entry. Otherwise special is an index into
    // specialCasing, where the slot holds a count and the code points follow it, so one character
    // may become several.
    if (special) {
        uint32_t count = VUnicodeTables::specialCasing[special];
        for (uint32_t k = 1; k <= count; ++k)
            appendCodePoint(VUnicodeTables::specialCasing[special + k], out);
        return true;
    }
    // Converting a negative delta to uint wraps, and the addition wraps back: 0x61 with a delta of
    // -32 gives 0x41.
    appendCodePoint(codePoint + uint(delta), out);
    return delta != 0;
}

// Works in two stages: a scan that stops at the first unit that might change, then a rebuild from
// there on. When nothing changes, the original string is returned and keeps sharing its block. The
// result can be longer than the input, because a full mapping may expand a character.
VString mapStringCase(const VString &str, CaseMapping mapping)
{
    std::vector<ushort> out;
    bool changed = false;
    const ushort *units = str.utf16();
    int length = str.size();
    // Nothing is allocated until the first unit that changes.
    int i = 0;
    for (; i < length; ++i) {
        ushort unit = units[i];
        // A surrogate cannot be looked up alone, so the scan stops and leaves the decision to the
        // code point pass.
        if (VChar::isSurrogate(unit))
            break;
        const VUnicodeTables::Properties &p = VUnicodeTables::lookup(unit);
        bool unchanged = mapping == CaseMapping::Lower   ? (!p.fullLower && !p.lowerDelta)
                         : mapping == CaseMapping::Upper ? (!p.fullUpper && !p.upperDelta)
                                                         : (!p.fullFold && !p.foldDelta);
        if (!unchanged)
            break;
    }
    if (i == length)
        return str;
    // The prefix already known to be unaffected is copied as it stands; the few extra units
    // reserved leave room for small expansions, and the vector grows if they run out.
    out.assign(units, units + i);
    out.reserve(size_t(length) + 8);
    // Lone surrogates are kept rather than replaced. The non-short-circuiting |= matters: mapCase
    // also appends the output, so it has to run even after changed has become true.
    forEachCodePoint(units + i, length - i, [&](uint codePoint) {
        if (VChar::isSurrogate(codePoint))
            out.push_back(ushort(codePoint));
        else
            changed |= mapCase(codePoint, mapping, out);
    });
    // Reached when the first scan stopped at a surrogate but the code points turned out to have no
    // mapping.
    if (!changed)
        return str;
    return VString::fromUtf16(out.data(), int(out.size()));
}

// The text as ASCII for number parsing: other units become a byte no number contains, except
// white space, which becomes a blank so that trimming still works.
std::string numberText(const VString &str)
{
    // One byte is produced for each unit, so the length carries over. A zero unit becomes a zero
    // byte inside the text, which is why the parsers are given an explicit length.
    std::string text;
    text.reserve(size_t(str.size()));
    for (VChar c : str) {
        ushort unit = c.unicode();
        if (unit < 0x80)
            text += char(unit);
        else
            text += c.isSpace() ? ' ' : '\x7f';
    }
    return text;
}

// Parses through the widest signed type and hands T's limits to the parser, so the range is judged
// before the value is narrowed. Failure gives 0, which only ok can tell apart from a parsed zero;
// ok may be null.
template <typename T> T parseSigned(const VString &str, bool *ok, int base)
{
    std::string text = numberText(str);
    long long value = 0;
    bool parsed = vParseSigned(text.data(), int(text.size()), base, std::numeric_limits<T>::min(),
                               std::numeric_limits<T>::max(), &value);
    if (ok)
        *ok = parsed;
    return parsed ? T(value) : T(0);
}

// Unsigned counterpart of parseSigned; only an upper limit is passed.
template <typename T> T parseUnsigned(const VString &str, bool *ok, int base)
{
    std::string text = numberText(str);
    unsigned long long value = 0;
    bool parsed = vParseUnsigned(text.data(), int(text.size()), base, std::numeric_limits<T>::max(), &value);
    if (ok)
        *ok = parsed;
    return parsed ? T(value) : T(0);
}

// One placeholder: the index of its %, its length in units with the % included (2 or 3), and the
// value of its digits.
struct Marker {
    int position;
    int length;
    int number;
};

inline bool isAsciiDigit(ushort unit)
{
    return unit >= '0' && unit <= '9';
}

// Markers are % followed by one or two decimal digits.
std::vector<Marker> findMarkers(const ushort *units, int length)
{
    std::vector<Marker> markers;
    for (int i = 0; i + 1 < length; ++i) {
        if (units[i] != '%' || !isAsciiDigit(units[i + 1]))
            continue;
        Marker marker{i, 2, units[i + 1] - '0'};
        // A second digit is taken whenever there is one, and a third is plain text: "%123" is
        // marker 12 followed by a literal 3. Doubling the percent sign is no escape, since in
        // "%%1" the second % still starts marker 1.
        if (i + 2 < length && isAsciiDigit(units[i + 2])) {
            marker.number = marker.number * 10 + (units[i + 2] - '0');
            marker.length = 3;
        }
        markers.push_back(marker);
        // The loop's own increment supplies the last step past the marker.
        i += marker.length - 1;
    }
    return markers;
}

// Fills the count lowest-numbered markers with args, lowest first, in one pass over the text.
VString fillMarkers(const VString &format, const VString *args, int count)
{
    const ushort *units = format.utf16();
    std::vector<Marker> markers = findMarkers(units, format.size());
    std::vector<int> numbers;
    for (const Marker &marker : markers)
        numbers.push_back(marker.number);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.empty())
        return format;
    // Cuts off the higher numbers, so their markers stay in the text for a later call to fill.
    if (int(numbers.size()) > count)
        numbers.resize(size_t(count));

    VString result;
    result.reserve(format.size());
    int copied = 0;
    for (const Marker &marker : markers) {
        auto found = std::find(numbers.begin(), numbers.end(), marker.number);
        // The skipped marker is not lost: copied does not move, so the marker is written out with
        // the next stretch of plain text.
        if (found == numbers.end())
            continue;
        result.append(asChars(units + copied), marker.position - copied);
        // The position in the sorted list of numbers is also the index into args; the resize above
        // keeps it below count.
        result.append(args[found - numbers.begin()]);
        copied = marker.position + marker.length;
    }
    result.append(asChars(units + copied), format.size() - copied);
    return result;
}

// Pads to the absolute value of fieldWidth, counted in units, and never shortens the text. A
// positive width puts the fill in front, a negative one behind. Set numeric only for text where
// zeros may go after a sign.
VString padded(const VString &text, int fieldWidth, VChar fill, bool numeric)
{
    int width = fieldWidth < 0 ? -fieldWidth : fieldWidth;
    if (fieldWidth == 0 || text.size() >= width)
        return text;
    VString padding(width - text.size(), fill);
    if (fieldWidth < 0)
        return text + padding;
    // Zero padding goes between the sign and the digits: -0042, not 00-42.
    if (numeric && fill == VChar('0') && (text.startsWith(VChar('-')) || text.startsWith(VChar('+'))))
        return text.left(1) + padding + text.mid(1);
    return padding + text;
}

// Characters whose bidirectional class is right-to-left, by block: an approximation that needs
// no bidirectional table.
bool isRightToLeftCodePoint(uint codePoint)
{
    return (codePoint >= 0x0590 && codePoint <= 0x08ff) || (codePoint >= 0xfb1d && codePoint <= 0xfdff) ||
           (codePoint >= 0xfe70 && codePoint <= 0xfefe) || (codePoint >= 0x10800 && codePoint <= 0x10fff) ||
           (codePoint >= 0x1e800 && codePoint <= 0x1efff);
}

} // namespace

VString::VString() noexcept : d(nullptr) {}

// A null pointer gives the null string, while a non-null one with size 0 gives an empty string. A
// negative size means the units are zero-terminated.
VString::VString(const VChar *unicode, int size) : d(nullptr)
{
    if (!unicode)
        return;
    const ushort *units = asUnits(unicode);
    d = makeData(units, size < 0 ? unitLength(units) : size);
}

VString::VString(VChar ch) : d(nullptr)
{
    ushort unit = ch.unicode();
    d = makeData(&unit, 1);
}

// A size of 0 or less gives an empty string that is not null; other methods write VString(0,
// VChar()) to get exactly that.
VString::VString(int size, VChar ch) : d(nullptr)
{
    if (size <= 0) {
        d = Data::sharedEmpty();
        return;
    }
    d = Data::allocate(size);
    std::fill(d->units(), d->units() + size, ch.unicode());
    d->units()[size] = 0;
    d->size = size;
}

// Null stays null, and a pointer to zero bytes of text gives an empty string, so the difference
// survives the conversion.
VString::VString(const char *utf8) : d(nullptr)
{
    if (utf8)
        *this = fromUtf8(utf8);
}

VString::VString(const VByteArray &utf8) : d(nullptr)
{
    if (!utf8.isNull())
        *this = fromUtf8(utf8);
}

VString::VString(VLatin1String latin1) : d(nullptr)
{
    if (!latin1.isNull())
        *this = fromLatin1(latin1.data(), latin1.size());
}

VString::VString(const VString &other) noexcept : d(Data::addRef(other.d)) {}

// Takes over the block and its reference without touching the count; other must be set to null or
// its destructor would release the same reference again.
VString::VString(VString &&other) noexcept : d(other.d)
{
    other.d = nullptr;
}

VString::~VString()
{
    Data::release(d);
}

VString &VString::operator=(const VString &other) noexcept
{
    Data *old = d;
    // The new reference is taken before the old one is dropped. In a self-assignment the other
    // order could free the block while it is still needed.
    d = Data::addRef(other.d);
    Data::release(old);
    return *this;
}

VString &VString::operator=(VString &&other) noexcept
{
    // The old block moves into other and is released when other is destroyed or reassigned, not
    // here.
    std::swap(d, other.d);
    return *this;
}

VString &VString::operator=(const char *utf8)
{
    return *this = VString(utf8);
}

VString &VString::operator=(VLatin1String latin1)
{
    return *this = VString(latin1);
}

VString &VString::operator=(VChar ch)
{
    return *this = VString(ch);
}

void VString::swap(VString &other) noexcept
{
    std::swap(d, other.d);
}

int VString::size() const noexcept
{
    return d ? d->size : 0;
}

bool VString::isNull() const noexcept
{
    return d == nullptr;
}

// For raw data this reports the size, so there appears to be no spare room to write into.
int VString::capacity() const noexcept
{
    return d && !d->raw ? d->capacity : size();
}

// An index outside the string gives a default VChar, unlike operator[], which does not check its
// index.
VChar VString::at(int i) const noexcept
{
    return i >= 0 && i < size() ? VChar(d->begin()[i]) : VChar();
}

// Makes the block private first, since the caller may write through the reference. The reference
// becomes stale once a later change replaces the block.
VChar &VString::operator[](int i)
{
    detach();
    return reinterpret_cast<VChar *>(d->units())[i];
}

const VChar *VString::unicode() const noexcept
{
    return asChars(utf16());
}

VChar *VString::data()
{
    // Detaching also turns a null string into an empty one, so d can be dereferenced on the next
    // line.
    detach();
    return reinterpret_cast<VChar *>(d->units());
}

const ushort *VString::utf16() const noexcept
{
    return d ? d->begin() : &zeroUnit;
}

// Moves the text into a new private block, cutting it if capacity is smaller than the size.
// Afterwards d is non-null, and pointers obtained earlier must no longer be used.
void VString::reallocData(int capacity)
{
    int keep = std::min(size(), capacity);
    Data *fresh = Data::allocate(capacity);
    // With nothing to keep, d may be null, so it must not be dereferenced.
    if (keep)
        std::memcpy(fresh->units(), d->begin(), size_t(keep) * sizeof(ushort));
    fresh->units()[keep] = 0;
    fresh->size = keep;
    // The old block is released only after its units have been copied; other strings that still
    // hold it see no change.
    Data::release(d);
    d = fresh;
}

// Afterwards d is non-null and private. A copied block keeps its old capacity, so room set aside
// by reserve is not lost; raw data contributes just its size.
void VString::detach()
{
    if (!d || d->isShared())
        reallocData(d ? std::max(d->size, d->raw ? 0 : d->capacity) : 0);
}

void VString::clear()
{
    // Leaves a null string, whereas resize(0) leaves an empty one.
    Data::release(d);
    d = nullptr;
}

void VString::resize(int newSize)
{
    resize(newSize, VChar());
}

// Sets the size, filling new units with fillChar; a negative size counts as 0, which chop and
// truncate rely on. On return the block is private even if the size did not change, and a null
// string has become an empty one.
void VString::resize(int newSize, VChar fillChar)
{
    if (newSize < 0)
        newSize = 0;
    if (newSize == size() && d && !d->isShared())
        return;
    // Growth here is exact, with no slack. Units added one at a time should come through insert,
    // which uses the growth rule.
    if (!d || d->isShared() || newSize > d->capacity)
        reallocData(std::max(newSize, d && !d->isShared() ? d->capacity : 0));
    // After a reallocation d->size is the number of units kept, so the fill begins right behind
    // the old text. When shrinking there is nothing to fill.
    if (newSize > d->size)
        std::fill(d->units() + d->size, d->units() + newSize, fillChar.unicode());
    d->size = newSize;
    d->units()[newSize] = 0;
}

// Also makes the string private and non-null. Taking the larger of the two sizes means that a
// small or negative request never cuts the text.
void VString::reserve(int size)
{
    if (size > capacity() || !d || d->isShared())
        reallocData(std::max(size, this->size()));
}

void VString::squeeze()
{
    // A shared block is left alone, because replacing it would add a copy instead of freeing
    // memory.
    if (d && !d->isShared() && d->capacity > d->size)
        reallocData(d->size);
}

void VString::truncate(int pos)
{
    if (pos < size())
        resize(pos);
}

// Removing more than there is empties the string: chopping 10 from 3 units asks for -7, which
// resize treats as 0.
void VString::chop(int n)
{
    if (n > 0)
        resize(size() - n);
}

VString &VString::fill(VChar ch, int size)
{
    // The call is needed even when the size stays the same, because it makes the block private
    // before the units are overwritten.
    resize(size < 0 ? this->size() : size);
    if (this->size())
        std::fill(d->units(), d->units() + this->size(), ch.unicode());
    return *this;
}

VString &VString::append(const VString &str)
{
    // Appending to a null string just shares the other block. Raw data is excluded, so its units
    // are copied through insert.
    if (isNull() && !str.isNull() && !str.d->raw)
        return *this = str;
    return insert(size(), str.unicode(), str.size());
}

VString &VString::append(const VChar *str, int len)
{
    return insert(size(), str, len);
}

// The parameter is a copy on the stack, so its address lies outside this string's buffer and
// insert has no need to duplicate it.
VString &VString::append(VChar ch)
{
    return insert(size(), &ch, 1);
}

VString &VString::append(VLatin1String str)
{
    return append(fromLatin1(str.data(), str.size()));
}

// A null pointer appends nothing and leaves a null string null.
VString &VString::append(const char *utf8)
{
    return utf8 ? append(fromUtf8(utf8)) : *this;
}

VString &VString::append(const VByteArray &utf8)
{
    return append(fromUtf8(utf8));
}

VString &VString::prepend(const VString &str)
{
    return insert(0, str);
}

VString &VString::prepend(const VChar *str, int len)
{
    return insert(0, str, len);
}

VString &VString::prepend(VChar ch)
{
    return insert(0, ch);
}

VString &VString::prepend(VLatin1String str)
{
    return insert(0, str);
}

VString &VString::prepend(const char *utf8)
{
    return utf8 ? insert(0, fromUtf8(utf8)) : *this;
}

VString &VString::prepend(const VByteArray &utf8)
{
    return insert(0, fromUtf8(utf8));
}

VString &VString::insert(int pos, const VString &str)
{
    VString copy(str); // keeps str's units alive even if str is this string
    return insert(pos, copy.unicode(), copy.size());
}

// The insertion that the other overloads and the append and prepend families end in. The order of
// steps matters: detach the source from this buffer, settle pos, check the size, get a private
// block, shift the tail, copy the new units, then write size and terminator. A null pointer or
// negative length changes nothing.
VString &VString::insert(int pos, const VChar *str, int len)
{
    if (!str || len < 0)
        return *this;
    const ushort *source = asUnits(str);
    // A non-empty copy is a fresh buffer, so this recurses at most once; an empty run needs no copy.
    if (len > 0 && d && reinterpret_cast<quintptr>(source) >= reinterpret_cast<quintptr>(d->begin()) &&
        reinterpret_cast<quintptr>(source) <= reinterpret_cast<quintptr>(d->begin() + d->size)) {
        // The units come from this string's own buffer, which the insertion may move or free.
        VString copy(str, len);
        return insert(pos, copy.unicode(), copy.size());
    }
    if (pos < 0)
        pos = 0;
    int oldSize = size();
    // A position past the end is reached by padding with blanks: inserting X at 4 into "ab" gives
    // "ab", two blanks and X.
    if (pos > oldSize) {
        resize(pos, VChar(' '));
        oldSize = pos;
    }
    // Written as a subtraction so that the test itself cannot overflow, as oldSize + len could.
    if (len > Data::maxSize() - oldSize)
        Data::tooLarge();
    int newSize = oldSize + len;
    if (!d || d->isShared() || newSize > d->capacity) {
        // A block this string already owns grows by the growth rule, which serves repeated
        // appends. The first private block is made exactly as large as needed.
        int capacity = d && !d->isShared() ? Data::grownCapacity(d->capacity, newSize) : newSize;
        reallocData(capacity);
    }
    // Fetched only now, because a reallocation would have left an earlier pointer dangling.
    ushort *units = d->units();
    // The regions may overlap, so memcpy would not do here. Inserting 2 units at 1 into "abc"
    // moves the 2 tail units from 1 to 3, and the size becomes 5.
    std::memmove(units + pos + len, units + pos, size_t(oldSize - pos) * sizeof(ushort));
    if (len)
        std::memcpy(units + pos, source, size_t(len) * sizeof(ushort));
    d->size = newSize;
    units[newSize] = 0;
    return *this;
}

VString &VString::insert(int pos, VChar ch)
{
    return insert(pos, &ch, 1);
}

VString &VString::insert(int pos, VLatin1String str)
{
    return insert(pos, fromLatin1(str.data(), str.size()));
}

// A negative pos counts from the end: removing 1 unit at -2 from "abcde" takes out the d. A
// position outside the text or a len of 0 or less returns before detach, so nothing is copied.
VString &VString::remove(int pos, int len)
{
    int oldSize = size();
    if (pos < 0)
        pos += oldSize;
    if (pos < 0 || pos >= oldSize || len <= 0)
        return *this;
    // Comparing with the remaining length avoids the sum pos + len, which could overflow for a
    // very large len.
    if (len > oldSize - pos)
        len = oldSize - pos;
    detach();
    ushort *units = d->units();
    std::memmove(units + pos, units + pos + len, size_t(oldSize - pos - len) * sizeof(ushort));
    d->size = oldSize - len;
    units[d->size] = 0;
    return *this;
}

VString &VString::remove(VChar ch, V::CaseSensitivity cs)
{
    return remove(VString(ch), cs);
}

VString &VString::remove(const VString &str, V::CaseSensitivity cs)
{
    if (str.isEmpty())
        return *this;
    return replace(str, VString(), cs);
}

// A negative n means the whole string, not nothing, so callers that compute n have to clamp it
// first. When the whole string is wanted, the block is shared rather than copied.
VString VString::left(int n) const
{
    if (n < 0 || n >= size())
        return *this;
    return VString(unicode(), n);
}

// Like left, a negative n gives everything. For "abcde" and n = 2 the copy starts at 5 - 2 = 3.
VString VString::right(int n) const
{
    if (n < 0 || n >= size())
        return *this;
    return VString(unicode() + size() - n, n);
}

VString VString::mid(int pos, int n) const
{
    int total = size();
    // Past the end gives a null string, while pos exactly at the end of a non-empty string gives
    // an empty one that is not null.
    if (pos > total)
        return VString();
    if (pos < 0) {
        if (n >= 0)
            n += pos;
        pos = 0;
    }
    // Comparing against total - pos keeps the test free of overflow; a negative n means everything
    // up to the end.
    if (n < 0 || n > total - pos)
        n = total - pos;
    if (pos == 0 && n == total)
        return *this;
    return VString(unicode() + pos, std::max(n, 0));
}

VString VString::chopped(int n) const
{
    // Both clamps are needed: the inner one makes a negative n remove nothing, the outer one stops
    // left from seeing a negative count and returning the whole string.
    return left(std::max(size() - std::max(n, 0), 0));
}

// Pads on the right up to width. Longer text is cut only if truncate is set, and a negative width
// is raised to 0 because left would take it as the whole string.
VString VString::leftJustified(int width, VChar fill, bool truncate) const
{
    if (size() >= width)
        return truncate ? left(std::max(width, 0)) : *this;
    VString result(*this);
    result.resize(width, fill);
    return result;
}

VString VString::rightJustified(int width, VChar fill, bool truncate) const
{
    if (size() >= width)
        return truncate ? left(std::max(width, 0)) : *this;
    VString result(width - size(), fill);
    return result.append(*this);
}

VString VString::repeated(int times) const
{
    // Zero repetitions keep the distinction between null and empty.
    if (times <= 0 || isEmpty())
        return isNull() ? VString() : VString(0, VChar());
    if (times == 1)
        return *this;
    // The product is formed in long long, so the limit is tested before the int multiplication
    // below could overflow.
    if ((long long)size() * times > Data::maxSize())
        Data::tooLarge();
    VString result;
    // Reserving the full length up front spares the loop its reallocations.
    result.reserve(size() * times);
    for (int i = 0; i < times; ++i)
        result.append(unicode(), size());
    return result;
}

int VString::indexOf(const VString &str, int from, V::CaseSensitivity cs) const noexcept
{
    return findUnits(utf16(), size(), str.utf16(), str.size(), from, cs);
}

// A single character is searched for as a run of one unit, so a code point outside the basic plane
// has to be searched for as a string.
int VString::indexOf(VChar ch, int from, V::CaseSensitivity cs) const noexcept
{
    ushort unit = ch.unicode();
    return findUnits(utf16(), size(), &unit, 1, from, cs);
}

int VString::indexOf(VLatin1String str, int from, V::CaseSensitivity cs) const
{
    return indexOf(VString(str), from, cs);
}

int VString::lastIndexOf(const VString &str, int from, V::CaseSensitivity cs) const noexcept
{
    return findUnitsBackwards(utf16(), size(), str.utf16(), str.size(), from, cs);
}

int VString::lastIndexOf(VChar ch, int from, V::CaseSensitivity cs) const noexcept
{
    ushort unit = ch.unicode();
    return findUnitsBackwards(utf16(), size(), &unit, 1, from, cs);
}

int VString::lastIndexOf(VLatin1String str, int from, V::CaseSensitivity cs) const
{
    return lastIndexOf(VString(str), from, cs);
}

bool VString::contains(const VString &str, V::CaseSensitivity cs) const noexcept
{
    return indexOf(str, 0, cs) >= 0;
}

bool VString::contains(VChar ch, V::CaseSensitivity cs) const noexcept
{
    return indexOf(ch, 0, cs) >= 0;
}

bool VString::contains(VLatin1String str, V::CaseSensitivity cs) const
{
    return indexOf(str, 0, cs) >= 0;
}

// Matches may overlap, because each search resumes one unit after the last hit: "aa" occurs twice
// in "aaa". An empty needle is counted before each unit and at the end, so "ab" gives 3.
int VString::count(const VString &str, V::CaseSensitivity cs) const noexcept
{
    int found = 0;
    for (int i = indexOf(str, 0, cs); i >= 0 && i < size(); i = indexOf(str, i + 1, cs))
        ++found;
    if (str.isEmpty())
        ++found; // an empty needle also matches at the very end
    return found;
}

int VString::count(VChar ch, V::CaseSensitivity cs) const noexcept
{
    int found = 0;
    for (VChar c : *this)
        if (unitsEqual(c.unicode(), ch.unicode(), cs))
            ++found;
    return found;
}

// The size check has to come first, since rangesEqual reads str.size() units from this string. An
// empty prefix matches any string, a null one included.
bool VString::startsWith(const VString &str, V::CaseSensitivity cs) const noexcept
{
    return str.size() <= size() && rangesEqual(utf16(), str.utf16(), str.size(), cs);
}

bool VString::startsWith(VChar ch, V::CaseSensitivity cs) const noexcept
{
    return size() > 0 && unitsEqual(utf16()[0], ch.unicode(), cs);
}

bool VString::startsWith(VLatin1String str, V::CaseSensitivity cs) const
{
    return startsWith(VString(str), cs);
}

bool VString::endsWith(const VString &str, V::CaseSensitivity cs) const noexcept
{
    // The size check also keeps the start pointer from falling before the first unit.
    return str.size() <= size() && rangesEqual(utf16() + size() - str.size(), str.utf16(), str.size(), cs);
}

bool VString::endsWith(VChar ch, V::CaseSensitivity cs) const noexcept
{
    return size() > 0 && unitsEqual(utf16()[size() - 1], ch.unicode(), cs);
}

bool VString::endsWith(VLatin1String str, V::CaseSensitivity cs) const
{
    return endsWith(VString(str), cs);
}

// A pos equal to size() appends, and an n of 0 or less makes this a pure insertion.
VString &VString::replace(int pos, int n, const VString &after)
{
    if (pos < 0 || pos > size())
        return *this;
    // Holds the replacement's units, which remove would otherwise alter if after is this string.
    VString copy(after);
    remove(pos, n);
    return insert(pos, copy);
}

VString &VString::replace(int pos, int n, VChar after)
{
    return replace(pos, n, VString(after));
}

// Builds the result separately and assigns it at the end, so replaced text is not searched again
// and matches do not overlap. A null string stays null, and without a match the block remains
// shared.
VString &VString::replace(const VString &before, const VString &after, V::CaseSensitivity cs)
{
    if (isNull() || (before.isEmpty() && after.isEmpty()))
        return *this;
    VString needle(before); // before or after may be this string
    VString replacement(after);
    int first = indexOf(needle, 0, cs);
    if (first < 0)
        return *this;
    VString result;
    result.reserve(size());
    int from = 0;
    for (int found = first; found >= 0; found = indexOf(needle, from, cs)) {
        result.append(unicode() + from, found - from);
        result.append(replacement);
        // An empty needle matches between units, so one unit is copied by hand to move on:
        // replacing it by "-" in "ab" gives "-a-b-". The match at the end writes the last dash and
        // leaves the loop.
        if (needle.isEmpty()) {
            if (found >= size())
                break;
            result.append(at(found));
            from = found + 1;
        } else {
            from = found + needle.size();
        }
    }
    if (from < size())
        result.append(unicode() + from, size() - from);
    if (result.isNull())
        result = VString(0, VChar());
    return *this = result;
}

VString &VString::replace(VChar before, VChar after, V::CaseSensitivity cs)
{
    // Searching first lets a string without a match return before the loop takes writable
    // references to its units.
    if (indexOf(before, 0, cs) < 0)
        return *this;
    for (VChar &c : *this)
        if (unitsEqual(c.unicode(), before.unicode(), cs))
            c = after;
    return *this;
}

VString &VString::replace(VChar before, const VString &after, V::CaseSensitivity cs)
{
    return replace(VString(before), after, cs);
}

VString &VString::replace(VLatin1String before, VLatin1String after, V::CaseSensitivity cs)
{
    return replace(VString(before), VString(after), cs);
}

// Cuts at successive non-overlapping matches: "a,,b" split at the comma gives "a", an empty piece
// and "b". Text without a separator gives one piece, so an empty string gives one empty piece, or
// none if empty parts are skipped.
VStringList VString::split(const VString &sep, V::SplitBehavior behavior, V::CaseSensitivity cs) const
{
    VStringList pieces;
    const VString empty(0, VChar());
    // Both branches add pieces through this, which applies the behavior and replaces a null piece
    // with an empty one, so the list holds no null strings.
    auto add = [&](const VString &piece) {
        if (behavior == V::KeepEmptyParts || !piece.isEmpty())
            pieces.append(piece.isNull() ? empty : piece);
    };
    // Handled apart because the loop below would never advance past an empty separator. "ab" gives
    // an empty piece, "a", "b" and another empty piece.
    if (sep.isEmpty()) {
        // An empty separator matches before every unit and at the end.
        add(empty);
        for (int i = 0; i < size(); ++i)
            add(VString(at(i)));
        add(empty);
        return pieces;
    }
    int start = 0;
    for (int found = indexOf(sep, 0, cs); found >= 0; found = indexOf(sep, start, cs)) {
        add(mid(start, found - start));
        start = found + sep.size();
    }
    add(mid(start));
    return pieces;
}

VStringList VString::split(VChar sep, V::SplitBehavior behavior, V::CaseSensitivity cs) const
{
    return split(VString(sep), behavior, cs);
}

// Text without outer white space comes back sharing its block, since mid then covers the whole
// string. Text made up of white space gives an empty string, not a null one.
VString VString::trimmed() const
{
    int start = 0;
    int stop = size();
    const ushort *units = utf16();
    while (start < stop && VChar::isSpace(units[start]))
        ++start;
    // Stopping at start rather than 0 keeps the range from turning inside out when everything is
    // white space.
    while (stop > start && VChar::isSpace(units[stop - 1]))
        --stop;
    return mid(start, stop - start);
}

// Trims the ends and turns each inner run of white space into one blank.
VString VString::simplified() const
{
    if (isNull())
        return VString();
    VString result(0, VChar());
    result.reserve(size());
    bool pendingSpace = false;
    for (VChar c : *this) {
        if (c.isSpace()) {
            // White space is only remembered here and written before the next visible character.
            // Leading runs are dropped because result is still empty, trailing ones because no
            // character follows.
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result.append(VChar(' '));
        pendingSpace = false;
        result.append(c);
    }
    return result;
}

VString VString::toLower() const
{
    return mapStringCase(*this, CaseMapping::Lower);
}

VString VString::toUpper() const
{
    return mapStringCase(*this, CaseMapping::Upper);
}

VString VString::toCaseFolded() const
{
    return mapStringCase(*this, CaseMapping::Fold);
}

// True when upper-casing changes nothing, so text without letters, and the empty string, counts as
// upper case and as lower case alike.
bool VString::isUpper() const noexcept
{
    return toUpper() == *this;
}

bool VString::isLower() const noexcept
{
    return toLower() == *this;
}

// The first letter decides; digits, punctuation and lone surrogates before it are passed over.
// Without a letter the answer is false.
bool VString::isRightToLeft() const noexcept
{
    bool rightToLeft = false;
    bool decided = false;
    forEachCodePoint(utf16(), size(), [&](uint codePoint) {
        // The iteration helper has no early exit, so decided makes the remaining calls do nothing.
        if (decided || !VChar::isLetter(codePoint))
            return;
        rightToLeft = isRightToLeftCodePoint(codePoint);
        decided = true;
    });
    return rightToLeft;
}

short VString::toShort(bool *ok, int base) const
{
    return parseSigned<short>(*this, ok, base);
}
ushort VString::toUShort(bool *ok, int base) const
{
    return parseUnsigned<ushort>(*this, ok, base);
}
int VString::toInt(bool *ok, int base) const
{
    return parseSigned<int>(*this, ok, base);
}
uint VString::toUInt(bool *ok, int base) const
{
    return parseUnsigned<uint>(*this, ok, base);
}
long VString::toLong(bool *ok, int base) const
{
    return parseSigned<long>(*this, ok, base);
}
ulong VString::toULong(bool *ok, int base) const
{
    return parseUnsigned<ulong>(*this, ok, base);
}
qint64 VString::toLongLong(bool *ok, int base) const
{
    return parseSigned<qint64>(*this, ok, base);
}
quint64 VString::toULongLong(bool *ok, int base) const
{
    return parseUnsigned<quint64>(*this, ok, base);
}

float VString::toFloat(bool *ok) const
{
    bool parsed = false;
    double value = toDouble(&parsed);
    // A finite value beyond the range of float, such as 1e39, counts as a failure, but a parsed
    // infinity is passed on. Values too small for float round towards zero without being reported.
    if (parsed && std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? float(value) : 0.0f;
}

double VString::toDouble(bool *ok) const
{
    std::string text = numberText(*this);
    double value = 0;
    bool parsed = vParseDouble(text.data(), int(text.size()), &value);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

VString &VString::setNum(short n, int base)
{
    return *this = number(int(n), base);
}
VString &VString::setNum(ushort n, int base)
{
    return *this = number(uint(n), base);
}
VString &VString::setNum(int n, int base)
{
    return *this = number(n, base);
}
VString &VString::setNum(uint n, int base)
{
    return *this = number(n, base);
}
VString &VString::setNum(long n, int base)
{
    return *this = number(n, base);
}
VString &VString::setNum(ulong n, int base)
{
    return *this = number(n, base);
}
VString &VString::setNum(long long n, int base)
{
    return *this = number(n, base);
}
VString &VString::setNum(unsigned long long n, int base)
{
    return *this = number(n, base);
}
// The widening to double is exact, so a precision beyond that of float shows digits of the stored
// binary value.
VString &VString::setNum(float n, char format, int precision)
{
    return *this = number(double(n), format, precision);
}
VString &VString::setNum(double n, char format, int precision)
{
    return *this = number(n, format, precision);
}

VString VString::number(int n, int base)
{
    return number((long long)n, base);
}
VString VString::number(uint n, int base)
{
    return number((unsigned long long)n, base);
}
VString VString::number(long n, int base)
{
    return number((long long)n, base);
}
VString VString::number(ulong n, int base)
{
    return number((unsigned long long)n, base);
}

VString VString::number(long long n, int base)
{
    // Base 2 needs the most room: 64 digits and a sign for a 64-bit value. The formatter returns
    // the length, and that is what fromLatin1 is given.
    char buffer[72];
    return fromLatin1(buffer, vFormatSigned(n, base, buffer));
}

VString VString::number(unsigned long long n, int base)
{
    char buffer[72];
    return fromLatin1(buffer, vFormatUnsigned(n, base, buffer));
}

VString VString::number(double n, char format, int precision)
{
    std::string text;
    vFormatDoubleToStd(n, format, precision, text);
    return fromLatin1(text.data(), int(text.size()));
}

// Fills every occurrence of the lowest-numbered marker and leaves the others. In chained calls the
// result is the next format, so a marker contained in a is itself filled by the following call;
// the overloads taking several strings avoid that. Text is not treated as a number, so "-5" padded
// with zeros to 4 is "00-5".
VString VString::arg(const VString &a, int fieldWidth, VChar fillChar) const
{
    VString value = padded(a, fieldWidth, fillChar, false);
    return fillMarkers(*this, &value, 1);
}

VString VString::arg(VLatin1String a, int fieldWidth, VChar fillChar) const
{
    return arg(VString(a), fieldWidth, fillChar);
}

VString VString::arg(const char *a, int fieldWidth, VChar fillChar) const
{
    return arg(VString(a), fieldWidth, fillChar);
}

VString VString::arg(VChar a, int fieldWidth, VChar fillChar) const
{
    return arg(VString(a), fieldWidth, fillChar);
}

VString VString::arg(char a, int fieldWidth, VChar fillChar) const
{
    return arg(VString(VChar(a)), fieldWidth, fillChar);
}

VString VString::arg(short a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(ushort a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((unsigned long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(int a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(uint a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((unsigned long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(long a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(ulong a, int fieldWidth, int base, VChar fillChar) const
{
    return arg((unsigned long long)a, fieldWidth, base, fillChar);
}

VString VString::arg(long long a, int fieldWidth, int base, VChar fillChar) const
{
    VString value = padded(number(a, base), fieldWidth, fillChar, true);
    return fillMarkers(*this, &value, 1);
}

VString VString::arg(unsigned long long a, int fieldWidth, int base, VChar fillChar) const
{
    VString value = padded(number(a, base), fieldWidth, fillChar, true);
    return fillMarkers(*this, &value, 1);
}

VString VString::arg(double a, int fieldWidth, char format, int precision, VChar fillChar) const
{
    // Only finite values are padded as numbers; for infinity and NaN a zero fill stays in front of
    // the whole text instead of going behind a sign.
    VString value = padded(number(a, format, precision), fieldWidth, fillChar, std::isfinite(a));
    return fillMarkers(*this, &value, 1);
}

VString VString::arg(const VString &a1, const VString &a2) const
{
    // All values go in through one pass, so markers inside a1 or a2 remain as text. The first
    // argument takes the lowest marker number present, whatever that number is.
    const VString args[] = {a1, a2};
    return fillMarkers(*this, args, 2);
}

VString VString::arg(const VString &a1, const VString &a2, const VString &a3) const
{
    const VString args[] = {a1, a2, a3};
    return fillMarkers(*this, args, 3);
}

VString VString::arg(const VString &a1, const VString &a2, const VString &a3, const VString &a4) const
{
    const VString args[] = {a1, a2, a3, a4};
    return fillMarkers(*this, args, 4);
}

int VString::compare(const VString &other, V::CaseSensitivity cs) const noexcept
{
    return compareUnits(utf16(), size(), other.utf16(), other.size(), cs);
}

// Compares without building a temporary string, and orders in the same way as the other overload.
int VString::compare(VLatin1String other, V::CaseSensitivity cs) const noexcept
{
    const ushort *units = utf16();
    int n = std::min(size(), other.size());
    for (int i = 0; i < n; ++i) {
        ushort a = units[i];
        // The cast keeps bytes from 0x80 up as U+0080 to U+00FF; a signed char would give a
        // negative value and the wrong unit.
        ushort b = static_cast<unsigned char>(other.data()[i]);
        if (cs == V::CaseInsensitive) {
            a = foldUnit(a);
            b = foldUnit(b);
        }
        if (a != b)
            return int(a) - int(b);
    }
    return size() < other.size() ? -1 : (size() == other.size() ? 0 : 1);
}

int VString::localeAwareCompare(const VString &other) const
{
    // No collation data is carried; the order is that of the code units.
    return compare(other);
}

// A null string gives a null byte array and an empty one a non-null array, so the distinction is
// carried across.
VByteArray VString::toUtf8() const
{
    if (isNull())
        return VByteArray();
    std::string bytes = encodeUtf8(utf16(), size());
    return VByteArray(bytes.data(), int(bytes.size()));
}

VByteArray VString::toLatin1() const
{
    if (isNull())
        return VByteArray();
    std::string bytes;
    bytes.reserve(size_t(size()));
    // Works by code point, so a surrogate pair becomes one question mark rather than two.
    forEachCodePoint(utf16(), size(),
                     [&bytes](uint codePoint) { bytes += codePoint <= 0xff ? char(codePoint) : '?'; });
    return VByteArray(bytes.data(), int(bytes.size()));
}

// The result is UTF-8 whatever the system locale is.
VByteArray VString::toLocal8Bit() const
{
    return toUtf8();
}

std::string VString::toStdString() const
{
    return encodeUtf8(utf16(), size());
}

// Units are copied unchanged, lone surrogates included, unlike in the UTF-8 and UCS-4 conversions.
std::u16string VString::toStdU16String() const
{
    const ushort *units = utf16();
    return std::u16string(units, units + size());
}

VList<uint> VString::toUcs4() const
{
    VList<uint> result;
    // An upper bound, since a surrogate pair takes two units and yields one value.
    result.reserve(size());
    forEachCodePoint(utf16(), size(), [&result](uint codePoint) {
        result.append(VChar::isSurrogate(codePoint) ? uint(VChar::ReplacementCharacter) : codePoint);
    });
    return result;
}

// Malformed input does not fail but turns into replacement characters. A negative size means
// zero-terminated; with an explicit size, zero bytes are ordinary characters.
VString VString::fromUtf8(const char *str, int size)
{
    if (!str)
        return VString();
    if (size < 0)
        size = int(std::strlen(str));
    std::vector<ushort> units;
    decodeUtf8(reinterpret_cast<const unsigned char *>(str), size, units);
    VString result;
    // result is still null here, so storing the pointer directly loses no reference.
    result.d = makeData(units.data(), int(units.size()));
    return result;
}

VString VString::fromUtf8(const VByteArray &str)
{
    if (str.isNull())
        return VString();
    return fromUtf8(str.constData(), str.size());
}

// One byte gives one unit of the same value, so the final size is known in advance and the units
// are written straight into the block without a staging vector.
VString VString::fromLatin1(const char *str, int size)
{
    if (!str)
        return VString();
    if (size < 0)
        size = int(std::strlen(str));
    VString result;
    if (size == 0) {
        result.d = Data::sharedEmpty();
        return result;
    }
    result.d = Data::allocate(size);
    ushort *units = result.d->units();
    for (int i = 0; i < size; ++i)
        units[i] = static_cast<unsigned char>(str[i]);
    units[size] = 0;
    result.d->size = size;
    return result;
}

VString VString::fromLatin1(const VByteArray &str)
{
    if (str.isNull())
        return VString();
    return fromLatin1(str.constData(), str.size());
}

VString VString::fromLocal8Bit(const char *str, int size)
{
    return fromUtf8(str, size);
}

VString VString::fromLocal8Bit(const VByteArray &str)
{
    return fromUtf8(str);
}

VString VString::fromUtf16(const ushort *unicode, int size)
{
    return VString(asChars(unicode), size);
}

VString VString::fromUtf16(const char16_t *unicode, int size)
{
    return VString(reinterpret_cast<const VChar *>(unicode), size);
}

// Values beyond the last valid code point become U+FFFD, while surrogate values are stored as they
// are. A negative size means the input ends at a zero.
VString VString::fromUcs4(const uint *unicode, int size)
{
    if (!unicode)
        return VString();
    if (size < 0) {
        size = 0;
        while (unicode[size])
            ++size;
    }
    std::vector<ushort> units;
    units.reserve(size_t(size));
    for (int i = 0; i < size; ++i)
        appendCodePoint(
            unicode[i] > VChar::LastValidCodePoint ? uint(VChar::ReplacementCharacter) : unicode[i], units);
    VString result;
    result.d = makeData(units.data(), int(units.size()));
    return result;
}

// Input longer than maxSize() is cut there. Without the limit, a length beyond int could come out
// negative and be taken by fromUtf8 to mean zero-terminated.
VString VString::fromStdString(const std::string &s)
{
    return fromUtf8(s.data(), int(std::min<size_t>(s.size(), size_t(Data::maxSize()))));
}

VString VString::fromStdU16String(const std::u16string &s)
{
    return fromUtf16(s.data(), int(std::min<size_t>(s.size(), size_t(Data::maxSize()))));
}

// Hands the caller's pointer itself to the block instead of copying through makeData. Unlike in
// the constructor, a negative size means 0, with no search for a terminator.
VString VString::fromRawData(const VChar *unicode, int size)
{
    VString result;
    if (!unicode)
        return result;
    result.d = Data::allocateRaw(asUnits(unicode), std::max(size, 0));
    return result;
}

// Null and empty strings are equal, as both have size 0. The size test comes first, so memcmp
// never reads beyond the shorter string.
bool operator==(const VString &a, const VString &b) noexcept
{
    return a.size() == b.size() && std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(ushort)) == 0;
}

bool operator==(const VString &a, VLatin1String b) noexcept
{
    return a.size() == b.size() && a.compare(b) == 0;
}

// A null pointer equals null and empty strings alike. ASCII text is compared in place without
// decoding; only from the first byte of 0x80 or more on is a temporary string built.
bool operator==(const VString &a, const char *utf8) noexcept
{
    if (!utf8)
        return a.isEmpty();
    const ushort *units = a.utf16();
    int n = a.size();
    int i = 0;
    // One index serves both sides because an ASCII byte is exactly one unit. The test against n
    // comes before the read and guarantees that i never exceeds n afterwards.
    for (; utf8[i] && static_cast<unsigned char>(utf8[i]) < 0x80; ++i)
        if (i >= n || units[i] != static_cast<unsigned char>(utf8[i]))
            return false;
    if (!utf8[i])
        return i == n;
    // Non-ASCII text: compare with the decoded form of the rest.
    VString rest = VString::fromUtf8(utf8 + i);
    // For a text of U+0061 U+00E9 against the bytes 61 C3 A9 the loop stops at i = 1; the rest
    // decodes to one unit, which equals n - i = 1.
    return n - i == rest.size() &&
           std::memcmp(units + i, rest.utf16(), size_t(rest.size()) * sizeof(ushort)) == 0;
}

// The result first shares a's block, and append then moves it to a private one, so a itself is not
// changed.
VString operator+(const VString &a, const VString &b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(const VString &a, const char *b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(const char *a, const VString &b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(const VString &a, VChar b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(VChar a, const VString &b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(const VString &a, VLatin1String b)
{
    VString result(a);
    return result.append(b);
}

VString operator+(VLatin1String a, const VString &b)
{
    VString result(a);
    return result.append(b);
}

// Equal strings hash alike, and so do null and empty ones, which fits operator==. Whole units are
// mixed in rather than their bytes, and the multiplication is meant to wrap.
uint vHash(const VString &key, uint seed) noexcept
{
    // FNV-1a over the 16-bit units, 32-bit on every word size.
    uint h = 2166136261u ^ seed;
    const ushort *units = key.utf16();
    for (int i = 0, n = key.size(); i < n; ++i) {
        h ^= units[i];
        h *= 16777619u;
    }
    return h;
}

uint vHash(VLatin1String key, uint seed) noexcept
{
    // The same as the hash of the equal VString, so the two can look each other up.
    uint h = 2166136261u ^ seed;
    for (int i = 0, n = key.size(); i < n; ++i) {
        // The cast is what keeps the two hashes equal above ASCII: byte E9 must enter as 0xE9, the
        // unit of U+00E9, not as a sign-extended value. Both sides must also use the same seed.
        h ^= static_cast<unsigned char>(key.data()[i]);
        h *= 16777619u;
    }
    return h;
}
