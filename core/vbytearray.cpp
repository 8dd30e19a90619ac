/*
 * Implements a byte string whose copies share one reference-counted block and part from it only
 * when one of them is written to. Methods that edit in place first get an unshared block through
 * detach(), reallocData() or the similar step in insert(), then update the bytes, the size and the
 * closing zero. Appending and prepending funnel into insert(), and searching into two small
 * helpers. A null d is the null array; it has size 0 and compares equal to an empty array, which
 * does have a block. The last part converts numbers to and from text, independent of the locale.
 */
#include "vbytearray.h"

#include "vlist.h"
#include "vstringdata_p.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

typedef VByteArray::Data Data;

// Turns the convention that a negative length means zero-terminated text into a real length. A
// null pointer gives 0 whatever len says, so strlen never sees it.
int clampedLength(const char *str, int len)
{
    if (!str)
        return 0;
    return len < 0 ? int(std::strlen(str)) : len;
}

// The range from tab to carriage return also takes in newline, vertical tab and form feed. Unlike
// std::isspace, the test depends neither on the locale nor on the sign of char.
bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only A to Z change; bytes of 0x80 and above, such as those of UTF-8 sequences, pass through
// untouched.
char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

char asciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
}

// Plain forward search; needles in this library are short.
int findBytes(const char *hay, int hayLength, const char *needle, int needleLength, int from)
{
    // A negative start counts from the end and is clamped to 0: on 10 bytes, -3 starts at 7 and
    // -20 starts at 0.
    if (from < 0)
        from = std::max(from + hayLength, 0);
    if (from > hayLength)
        return -1;
    // An empty needle matches right at the start position, even at the very end. It has to be
    // settled here because the loop reads needle[0].
    if (needleLength == 0)
        return from;
    for (int i = from; i + needleLength <= hayLength; ++i)
        if (hay[i] == needle[0] && std::memcmp(hay + i, needle, size_t(needleLength)) == 0)
            return i;
    return -1;
}

// Finds the last match that starts at or before from. A negative from counts from the end, so -1
// is the last byte; one that reaches back past the beginning finds nothing, where the forward
// search would clamp it to 0.
int findBytesBackwards(const char *hay, int hayLength, const char *needle, int needleLength, int from)
{
    if (from < 0)
        from += hayLength;
    if (from < 0)
        return -1;
    // No match can start after this index. With a needle longer than the text it is negative, from
    // follows it down and the loop does not run.
    int last = hayLength - needleLength;
    if (from > last)
        from = last;
    for (int i = from; i >= 0; --i)
        if (std::memcmp(hay + i, needle, size_t(needleLength)) == 0)
            return i;
    return -1;
}

// The position of a character is its 6-bit value, which toBase64() uses as an index and
// fromBase64() recovers by pointer difference, so the order must not change.
const char base64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

VByteArray::VByteArray() noexcept : d(nullptr) {}

// Null data makes a null array whatever the size, while a length of 0 makes an empty, non-null
// one. A negative size means that data is zero-terminated.
VByteArray::VByteArray(const char *data, int size) : d(nullptr)
{
    if (!data)
        return;
    int length = clampedLength(data, size);
    if (length == 0) {
        d = Data::sharedEmpty();
        return;
    }
    d = Data::allocate(length);
    std::memcpy(d->units(), data, size_t(length));
    // The closing zero lies at index length, one past the requested capacity, so this code counts
    // on allocate() leaving room for one unit more than it is asked for.
    d->units()[length] = 0;
    d->size = length;
}

VByteArray::VByteArray(int size, char ch) : d(nullptr)
{
    if (size <= 0) {
        d = Data::sharedEmpty();
        return;
    }
    d = Data::allocate(size);
    std::memset(d->units(), ch, size_t(size));
    d->units()[size] = 0;
    d->size = size;
}

VByteArray::VByteArray(const VByteArray &other) noexcept : d(Data::addRef(other.d)) {}

VByteArray::VByteArray(VByteArray &&other) noexcept : d(other.d)
{
    // The reference has moved along with the pointer; without this both destructors would release
    // the same block.
    other.d = nullptr;
}

VByteArray::~VByteArray()
{
    Data::release(d);
}

// The new block gains its reference before the old one is released, so assigning an array to
// itself cannot drop the last reference in between.
VByteArray &VByteArray::operator=(const VByteArray &other) noexcept
{
    Data *old = d;
    d = Data::addRef(other.d);
    Data::release(old);
    return *this;
}

// Swapping hands the old block to other, whose destructor releases it later. The counts stay as
// they are.
VByteArray &VByteArray::operator=(VByteArray &&other) noexcept
{
    std::swap(d, other.d);
    return *this;
}

// The temporary copies str before the old block is let go, so str may point into this array.
VByteArray &VByteArray::operator=(const char *str)
{
    *this = VByteArray(str);
    return *this;
}

void VByteArray::swap(VByteArray &other) noexcept
{
    std::swap(d, other.d);
}

int VByteArray::size() const noexcept
{
    return d ? d->size : 0;
}

bool VByteArray::isNull() const noexcept
{
    return d == nullptr;
}

// A raw block reports its size as its capacity, so asking for more than that makes reserve()
// allocate a block of our own.
int VByteArray::capacity() const noexcept
{
    return d && !d->raw ? d->capacity : size();
}

// An index out of range yields a zero byte instead of reading outside the block.
char VByteArray::at(int i) const noexcept
{
    return i >= 0 && i < size() ? d->begin()[i] : char(0);
}

// The caller must keep i in range, as it is not checked here the way at() does. The reference
// lasts only until the block is replaced, for example by an insertion that has to grow.
char &VByteArray::operator[](int i)
{
    detach();
    return d->units()[i];
}

const char *VByteArray::constData() const noexcept
{
    // A null array answers with this static zero byte, so callers can hand the result to memcmp or
    // read it as a C string without a null test.
    static const char empty = 0;
    return d ? d->begin() : &empty;
}

// Detaching first means that writes through the pointer do not show in other copies. On a null
// array it also allocates a block, so the array is no longer null afterwards.
char *VByteArray::data()
{
    detach();
    return d->units();
}

// Moves the contents into a fresh block that this array alone refers to, cutting them to capacity
// if they are longer. The old block is released only after the copy, since it may have no other
// owner.
void VByteArray::reallocData(int capacity)
{
    int keep = std::min(size(), capacity);
    Data *fresh = Data::allocate(capacity);
    if (keep)
        std::memcpy(fresh->units(), d->begin(), size_t(keep));
    fresh->units()[keep] = 0;
    fresh->size = keep;
    Data::release(d);
    d = fresh;
}

void VByteArray::detach()
{
    // The private copy keeps the capacity of the shared block, so space reserved earlier survives.
    // For a raw block only the size counts. A null array gets an empty block, because callers use
    // d right afterwards.
    if (!d || d->isShared())
        reallocData(d ? std::max(d->size, d->raw ? 0 : d->capacity) : 0);
}

// The result is a null array, not just an empty one; resize(0) is the way to keep a block.
void VByteArray::clear()
{
    Data::release(d);
    d = nullptr;
}

void VByteArray::resize(int newSize)
{
    if (newSize < 0)
        newSize = 0;
    if (newSize == size() && d && !d->isShared())
        return;
    // An unshared block never shrinks here: its capacity is the lower bound of the new one. A
    // shared block gives no such bound, so its copy is exactly newSize long.
    if (!d || d->isShared() || newSize > d->capacity)
        reallocData(std::max(newSize, d && !d->isShared() ? d->capacity : 0));
    // Bytes gained by growing are zeroed. After a reallocation d->size is the number of bytes
    // kept, so the gap starts at the right place.
    if (newSize > d->size)
        std::memset(d->units() + d->size, 0, size_t(newSize - d->size));
    d->size = newSize;
    d->units()[newSize] = 0;
}

void VByteArray::reserve(int size)
{
    // Even when the capacity would do, a null or shared array is given its own block now, so that
    // later appends within the reserved size need not allocate.
    if (size > capacity() || !d || d->isShared())
        reallocData(std::max(size, this->size()));
}

void VByteArray::squeeze()
{
    // A shared block is left alone, since a smaller private copy would add memory while the other
    // owners keep the large one.
    if (d && !d->isShared() && d->capacity > d->size)
        reallocData(d->size);
}

void VByteArray::truncate(int pos)
{
    if (pos < size())
        resize(pos);
}

void VByteArray::chop(int n)
{
    // Taking off more bytes than there are gives a negative size, which resize() treats as 0.
    if (n > 0)
        resize(size() - n);
}

// A negative size keeps the present length. A resize to the same length still matters: it gives a
// shared array its own block before memset writes to it.
VByteArray &VByteArray::fill(char ch, int size)
{
    resize(size < 0 ? this->size() : size);
    if (this->size())
        std::memset(d->units(), ch, size_t(this->size()));
    return *this;
}

VByteArray &VByteArray::append(const VByteArray &a)
{
    // A null array can simply share the block of a. A raw block is excluded, so its bytes are
    // copied instead.
    if (isNull() && !a.isNull() && !a.d->raw) {
        *this = a;
        return *this;
    }
    return append(a.constData(), a.size());
}

VByteArray &VByteArray::append(const char *str)
{
    return append(str, clampedLength(str, -1));
}

// A negative len means zero-terminated text here, and is resolved before the call because insert()
// takes a negative length as nothing to do.
VByteArray &VByteArray::append(const char *str, int len)
{
    if (!str)
        return *this;
    len = clampedLength(str, len);
    return insert(size(), str, len);
}

VByteArray &VByteArray::append(char ch)
{
    return insert(size(), &ch, 1);
}

VByteArray &VByteArray::append(int count, char ch)
{
    if (count > 0)
        append(VByteArray(count, ch));
    return *this;
}

VByteArray &VByteArray::prepend(const VByteArray &a)
{
    return insert(0, a);
}

VByteArray &VByteArray::prepend(const char *str)
{
    return insert(0, str);
}

VByteArray &VByteArray::prepend(const char *str, int len)
{
    return insert(0, str, len);
}

VByteArray &VByteArray::prepend(char ch)
{
    return insert(0, ch);
}

VByteArray &VByteArray::insert(int pos, const VByteArray &a)
{
    // Copy first: a may share this array's buffer.
    VByteArray copy(a);
    return insert(pos, copy.constData(), copy.size());
}

VByteArray &VByteArray::insert(int pos, const char *str)
{
    return insert(pos, str, clampedLength(str, -1));
}

// Every append and prepend that copies bytes ends here. A null str or a negative len changes
// nothing, and a negative pos means the front. Other overloads measure their text first, so a len
// of -1 does not mean zero-terminated here.
VByteArray &VByteArray::insert(int pos, const char *str, int len)
{
    if (!str || len < 0)
        return *this;
    // A non-empty copy is a fresh buffer, so this recurses at most once; an empty run needs no copy.
    if (len > 0 && d && reinterpret_cast<quintptr>(str) >= reinterpret_cast<quintptr>(d->begin()) &&
        reinterpret_cast<quintptr>(str) <= reinterpret_cast<quintptr>(d->begin() + d->size)) {
        // str points into this array's own bytes, which the insertion may move or free.
        VByteArray copy(str, len);
        return insert(pos, copy.constData(), copy.size());
    }
    if (pos < 0)
        pos = 0;
    int oldSize = size();
    if (pos > oldSize) {
        // Inserting past the end pads with spaces, as a text editor would.
        append(pos - oldSize, ' ');
        oldSize = pos;
    }
    // Written as a subtraction because oldSize + len could overflow int before it was compared.
    if (len > Data::maxSize() - oldSize)
        Data::tooLarge();
    int newSize = oldSize + len;
    Data *keepAlive = nullptr;
    // An unshared block grows through grownCapacity(), which is given both the old capacity and
    // the size needed. A null or shared array starts with exactly the size needed.
    if (!d || d->isShared() || newSize > d->capacity) {
        int capacity = d && !d->isShared() ? Data::grownCapacity(d->capacity, newSize) : newSize;
        Data *fresh = Data::allocate(capacity);
        if (oldSize)
            std::memcpy(fresh->units(), d->begin(), size_t(oldSize));
        fresh->size = oldSize;
        // Our reference to the replaced block is held until the new bytes are in place, and
        // dropped at the end of the function.
        keepAlive = d;
        d = fresh;
    }
    char *units = d->units();
    // Opens a gap of len bytes by shifting the tail. The ranges overlap when the tail is longer
    // than the gap, hence memmove: inserting 2 bytes at 1 into 5 moves bytes 1 to 4 up to 3 to 6.
    std::memmove(units + pos + len, units + pos, size_t(oldSize - pos));
    if (len)
        std::memcpy(units + pos, str, size_t(len));
    d->size = newSize;
    units[newSize] = 0;
    Data::release(keepAlive);
    return *this;
}

VByteArray &VByteArray::insert(int pos, char ch)
{
    return insert(pos, &ch, 1);
}

// A negative pos counts from the end: on 5 bytes, -2 means index 3, while -7 still lies before the
// start and removes nothing. A len that runs past the end is cut to what is there.
VByteArray &VByteArray::remove(int pos, int len)
{
    int oldSize = size();
    if (pos < 0)
        pos += oldSize;
    if (pos < 0 || pos >= oldSize || len <= 0)
        return *this;
    // Comparing with the remaining length avoids computing pos + len, which could overflow for a
    // very large len.
    if (len > oldSize - pos)
        len = oldSize - pos;
    detach();
    char *units = d->units();
    std::memmove(units + pos, units + pos + len, size_t(oldSize - pos - len));
    d->size = oldSize - len;
    units[d->size] = 0;
    return *this;
}

// A negative or too large len returns the whole array, which shares the block instead of copying
// it. right() follows the same rule.
VByteArray VByteArray::left(int len) const
{
    if (len >= size() || len < 0)
        return *this;
    return VByteArray(constData(), len);
}

VByteArray VByteArray::right(int len) const
{
    if (len >= size() || len < 0)
        return *this;
    return VByteArray(constData() + size() - len, len);
}

VByteArray VByteArray::mid(int pos, int len) const
{
    int total = size();
    // Starting past the end gives a null array, whereas starting exactly at the end of a non-empty
    // array gives an empty, non-null one. split() relies on the latter for its last piece.
    if (pos > total)
        return VByteArray();
    if (pos < 0) {
        if (len >= 0)
            len += pos;
        pos = 0;
    }
    if (len < 0 || len > total - pos)
        len = total - pos;
    // The whole array is returned as a sharing copy; a shorter piece gets a block of its own.
    if (pos == 0 && len == total)
        return *this;
    return VByteArray(constData() + pos, std::max(len, 0));
}

VByteArray VByteArray::chopped(int len) const
{
    // Both limits matter: a negative len removes nothing, and the outer one keeps the argument
    // from going negative, which left() would take as a request for everything.
    return left(std::max(size() - std::max(len, 0), 0));
}

int VByteArray::indexOf(char ch, int from) const noexcept
{
    return findBytes(constData(), size(), &ch, 1, from);
}

// A null str is searched for as an empty string, so it is found at the start position.
int VByteArray::indexOf(const char *str, int from) const noexcept
{
    return findBytes(constData(), size(), str ? str : "", clampedLength(str, -1), from);
}

int VByteArray::indexOf(const VByteArray &a, int from) const noexcept
{
    return findBytes(constData(), size(), a.constData(), a.size(), from);
}

int VByteArray::lastIndexOf(char ch, int from) const noexcept
{
    return findBytesBackwards(constData(), size(), &ch, 1, from);
}

int VByteArray::lastIndexOf(const char *str, int from) const noexcept
{
    return findBytesBackwards(constData(), size(), str ? str : "", clampedLength(str, -1), from);
}

int VByteArray::lastIndexOf(const VByteArray &a, int from) const noexcept
{
    return findBytesBackwards(constData(), size(), a.constData(), a.size(), from);
}

int VByteArray::count(char ch) const noexcept
{
    return int(std::count(begin(), end(), ch));
}

// The search resumes one byte after each match, so overlapping matches count: "aa" occurs twice in
// "aaa".
int VByteArray::count(const VByteArray &a) const noexcept
{
    int found = 0;
    for (int i = indexOf(a); i >= 0 && i < size(); i = indexOf(a, i + 1))
        ++found;
    return found;
}

bool VByteArray::startsWith(const VByteArray &a) const noexcept
{
    return a.size() <= size() && std::memcmp(constData(), a.constData(), size_t(a.size())) == 0;
}

bool VByteArray::startsWith(const char *str) const noexcept
{
    int len = clampedLength(str, -1);
    // The test for length 0 keeps a null str away from memcmp; a null or empty prefix matches any
    // array.
    return len <= size() && (len == 0 || std::memcmp(constData(), str, size_t(len)) == 0);
}

bool VByteArray::startsWith(char ch) const noexcept
{
    return size() > 0 && constData()[0] == ch;
}

bool VByteArray::endsWith(const VByteArray &a) const noexcept
{
    return a.size() <= size() &&
           std::memcmp(constData() + size() - a.size(), a.constData(), size_t(a.size())) == 0;
}

bool VByteArray::endsWith(const char *str) const noexcept
{
    int len = clampedLength(str, -1);
    return len <= size() && (len == 0 || std::memcmp(constData() + size() - len, str, size_t(len)) == 0);
}

bool VByteArray::endsWith(char ch) const noexcept
{
    return size() > 0 && constData()[size() - 1] == ch;
}

VByteArray &VByteArray::replace(int pos, int len, const VByteArray &after)
{
    VByteArray copy(after);
    return replace(pos, len, copy.constData(), copy.size());
}

// A position outside the array changes nothing, and a len of 0 or less makes this a plain
// insertion.
VByteArray &VByteArray::replace(int pos, int len, const char *after, int alen)
{
    if (pos < 0 || pos > size())
        return *this;
    // The copy is taken before remove() shifts the bytes, because after may point into this array.
    VByteArray copy(after, std::max(alen, 0));
    remove(pos, len);
    return insert(pos, copy.constData(), copy.size());
}

// Builds the result in a separate array and assigns it at the end, so positions found in the
// original stay valid during the loop. Replaced text is not searched again, so a replacement that
// contains the needle cannot loop.
VByteArray &VByteArray::replace(const VByteArray &before, const VByteArray &after)
{
    if (isNull() || (before.isEmpty() && after.isEmpty()))
        return *this;
    VByteArray needle(before.constData(), before.size()); // before or after may share our buffer
    VByteArray replacement(after.constData(), after.size());
    VByteArray result;
    int from = 0;
    for (;;) {
        int at = indexOf(needle, from);
        if (at < 0 || (needle.isEmpty() && at > size()))
            break;
        result.append(constData() + from, at - from);
        result.append(replacement);
        // An empty needle matches before each byte and once at the end, so the loop must copy one
        // byte itself to move on: replacing "" with "-" in "ab" gives "-a-b-".
        if (needle.isEmpty()) {
            if (at >= size())
                break;
            result.append(constData()[at]);
            from = at + 1;
        } else {
            from = at + needle.size();
        }
    }
    if (from < size())
        result.append(constData() + from, size() - from);
    // Nothing was appended, as happens for an empty array without a match. It stays empty instead
    // of turning null.
    if (result.isNull())
        result = VByteArray("", 0);
    *this = result;
    return *this;
}

VByteArray &VByteArray::replace(const char *before, const char *after)
{
    return replace(VByteArray(before ? before : ""), VByteArray(after ? after : ""));
}

VByteArray &VByteArray::replace(char before, const VByteArray &after)
{
    return replace(VByteArray(&before, 1), after);
}

VByteArray &VByteArray::replace(char before, char after)
{
    // Leaving early when there is nothing to replace lets a shared block stay shared.
    if (indexOf(before) < 0)
        return *this;
    for (char &c : *this)
        if (c == before)
            c = after;
    return *this;
}

// The result has one piece more than there are separators, with empty pieces kept: "a,,b" gives
// "a", "" and "b". An empty array gives a single piece.
VList<VByteArray> VByteArray::split(char sep) const
{
    VList<VByteArray> pieces;
    int start = 0;
    for (int i = indexOf(sep); i >= 0; i = indexOf(sep, start)) {
        pieces.append(mid(start, i - start));
        start = i + 1;
    }
    pieces.append(mid(start));
    return pieces;
}

VByteArray VByteArray::repeated(int times) const
{
    if (times <= 0 || isEmpty())
        return isNull() ? VByteArray() : VByteArray("", 0);
    if (times == 1)
        return *this;
    // The product is formed in long long because it could overflow int; once it has passed, the
    // int product below cannot.
    if ((long long)size() * times > Data::maxSize())
        Data::tooLarge();
    VByteArray result;
    result.reserve(size() * times);
    for (int i = 0; i < times; ++i)
        result.append(constData(), size());
    return result;
}

VByteArray VByteArray::toLower() const
{
    VByteArray result(*this);
    // The result still shares our block at this point, so text without capitals is returned
    // without a copy of its bytes. toUpper() works the same way.
    if (std::none_of(begin(), end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        return result;
    for (char &c : result)
        c = asciiLower(c);
    return result;
}

VByteArray VByteArray::toUpper() const
{
    VByteArray result(*this);
    if (std::none_of(begin(), end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return result;
    for (char &c : result)
        c = asciiUpper(c);
    return result;
}

// Only the absence of capitals is tested, so an empty array or "123" is both lower and upper.
bool VByteArray::isLower() const noexcept
{
    return std::none_of(begin(), end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool VByteArray::isUpper() const noexcept
{
    return std::none_of(begin(), end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

VByteArray VByteArray::trimmed() const
{
    int start = 0;
    int stop = size();
    const char *bytes = constData();
    while (start < stop && isAsciiSpace(bytes[start]))
        ++start;
    while (stop > start && isAsciiSpace(bytes[stop - 1]))
        --stop;
    return mid(start, stop - start);
}

// A run of white space is only remembered, and written as one space when another byte follows.
// Leading runs are dropped because the result is still empty, trailing ones because nothing
// follows: "  a \t b " becomes "a b".
VByteArray VByteArray::simplified() const
{
    VByteArray result;
    result.reserve(size());
    bool pendingSpace = false;
    for (char c : *this) {
        if (isAsciiSpace(c)) {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result.append(' ');
        pendingSpace = false;
        result.append(c);
    }
    if (result.isNull() && !isNull())
        return VByteArray("", 0);
    return result;
}

VByteArray VByteArray::leftJustified(int width, char fill, bool truncate) const
{
    // Clamping width to 0 matters because left() would return the whole array for a negative
    // length.
    if (size() >= width)
        return truncate ? left(std::max(width, 0)) : *this;
    VByteArray result(*this);
    result.append(width - size(), fill);
    return result;
}

// Padding goes in front: "abc" at width 5 with '.' gives "..abc". Truncation still keeps the
// leftmost bytes, as in leftJustified().
VByteArray VByteArray::rightJustified(int width, char fill, bool truncate) const
{
    if (size() >= width)
        return truncate ? left(std::max(width, 0)) : *this;
    VByteArray result(width - size(), fill);
    result.append(*this);
    return result;
}

namespace {

// The parser works in long long and checks against the limits of T, so the cast cannot change the
// value: for a 16-bit short, "40000" fails and gives 0.
template <typename T> T parseSigned(const VByteArray &text, bool *ok, int base)
{
    long long value = 0;
    bool parsed = vParseSigned(text.constData(), text.size(), base, std::numeric_limits<T>::min(),
                               std::numeric_limits<T>::max(), &value);
    if (ok)
        *ok = parsed;
    return parsed ? T(value) : T(0);
}

template <typename T> T parseUnsigned(const VByteArray &text, bool *ok, int base)
{
    unsigned long long value = 0;
    bool parsed = vParseUnsigned(text.constData(), text.size(), base, std::numeric_limits<T>::max(), &value);
    if (ok)
        *ok = parsed;
    return parsed ? T(value) : T(0);
}

} // namespace

short VByteArray::toShort(bool *ok, int base) const
{
    return parseSigned<short>(*this, ok, base);
}
ushort VByteArray::toUShort(bool *ok, int base) const
{
    return parseUnsigned<ushort>(*this, ok, base);
}
int VByteArray::toInt(bool *ok, int base) const
{
    return parseSigned<int>(*this, ok, base);
}
uint VByteArray::toUInt(bool *ok, int base) const
{
    return parseUnsigned<uint>(*this, ok, base);
}
long VByteArray::toLong(bool *ok, int base) const
{
    return parseSigned<long>(*this, ok, base);
}
ulong VByteArray::toULong(bool *ok, int base) const
{
    return parseUnsigned<ulong>(*this, ok, base);
}
qint64 VByteArray::toLongLong(bool *ok, int base) const
{
    return parseSigned<qint64>(*this, ok, base);
}
quint64 VByteArray::toULongLong(bool *ok, int base) const
{
    return parseUnsigned<quint64>(*this, ok, base);
}

float VByteArray::toFloat(bool *ok) const
{
    bool parsed = false;
    double value = toDouble(&parsed);
    // A finite double too large for float, such as 1e39, counts as a failure. An infinity that was
    // spelled out in the text passes.
    if (parsed && std::isfinite(value) && std::fabs(value) > double(std::numeric_limits<float>::max()))
        parsed = false;
    if (ok)
        *ok = parsed;
    return parsed ? float(value) : 0.0f;
}

double VByteArray::toDouble(bool *ok) const
{
    double value = 0;
    bool parsed = vParseDouble(constData(), size(), &value);
    if (ok)
        *ok = parsed;
    return parsed ? value : 0.0;
}

VByteArray &VByteArray::setNum(int n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(uint n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(long n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(ulong n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(long long n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(unsigned long long n, int base)
{
    return *this = number(n, base);
}
VByteArray &VByteArray::setNum(double n, char format, int precision)
{
    return *this = number(n, format, precision);
}

// The smaller integer types widen to 64 bits and keep their sign, so -255 in base 16 reads "-ff".
VByteArray VByteArray::number(int n, int base)
{
    return number((long long)n, base);
}
VByteArray VByteArray::number(uint n, int base)
{
    return number((unsigned long long)n, base);
}
VByteArray VByteArray::number(long n, int base)
{
    return number((long long)n, base);
}
VByteArray VByteArray::number(ulong n, int base)
{
    return number((unsigned long long)n, base);
}

VByteArray VByteArray::number(long long n, int base)
{
    // The longest result is 64 binary digits and a sign, 65 characters. The formatter writes no
    // closing zero, so the returned length is what bounds the text.
    char buffer[72];
    return VByteArray(buffer, vFormatSigned(n, base, buffer));
}

VByteArray VByteArray::number(unsigned long long n, int base)
{
    char buffer[72];
    return VByteArray(buffer, vFormatUnsigned(n, base, buffer));
}

VByteArray VByteArray::number(double n, char format, int precision)
{
    std::string text;
    vFormatDoubleToStd(n, format, precision, text);
    return VByteArray(text.data(), int(text.size()));
}

VByteArray VByteArray::toHex() const
{
    static const char digits[] = "0123456789abcdef";
    VByteArray result(size() * 2, '0');
    char *out = result.data();
    for (char c : *this) {
        // Through a signed char, a byte above 0x7f would shift to a negative index. As unsigned,
        // 0xa7 gives the digits 'a' and '7'.
        unsigned char byte = static_cast<unsigned char>(c);
        *out++ = digits[byte >> 4];
        *out++ = digits[byte & 0xf];
    }
    return result;
}

// Characters that are not hex digits are skipped, even between the two halves of a byte. pending
// holds the high digit, or -1 when a new byte is due: "a b c" gives 0xab and then 0x0c.
VByteArray VByteArray::fromHex(const VByteArray &hex)
{
    VByteArray result("", 0);
    int pending = -1;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            continue;
        if (pending < 0) {
            pending = digit;
        } else {
            result.append(char(pending * 16 + digit));
            pending = -1;
        }
    }
    // A lone trailing digit is the low half of a last byte, as if a leading zero were there.
    if (pending >= 0)
        result.append(char(pending));
    return result;
}

VByteArray VByteArray::toBase64() const
{
    VByteArray result("", 0);
    // Each started group of 3 bytes becomes 4 characters, so 4 bytes need (4 + 2) / 3 * 4 = 8.
    result.reserve((size() + 2) / 3 * 4);
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(constData());
    int n = size();
    for (int i = 0; i < n; i += 3) {
        // Missing bytes of the last group stay zero and their characters become '='. A single byte
        // 0x4d gives the chunk 0x4d0000, whose top two 6-bit values are 19 and 16, hence "TQ==".
        unsigned int chunk = uint(bytes[i]) << 16;
        if (i + 1 < n)
            chunk |= uint(bytes[i + 1]) << 8;
        if (i + 2 < n)
            chunk |= uint(bytes[i + 2]);
        result.append(base64Alphabet[(chunk >> 18) & 63]);
        result.append(base64Alphabet[(chunk >> 12) & 63]);
        result.append(i + 1 < n ? base64Alphabet[(chunk >> 6) & 63] : '=');
        result.append(i + 2 < n ? base64Alphabet[chunk & 63] : '=');
    }
    return result;
}

VByteArray VByteArray::fromBase64(const VByteArray &base64)
{
    VByteArray result("", 0);
    unsigned int accumulator = 0;
    int bits = 0;
    for (char c : base64) {
        // strchr also finds the closing zero of the alphabet, so a zero byte must be kept out or
        // it would decode as 64.
        const char *found = c ? std::strchr(base64Alphabet, c) : nullptr;
        int value;
        if (found)
            value = int(found - base64Alphabet);
        else if (c == '-')
            value = 62; // the URL-safe alphabet decodes too
        else if (c == '_')
            value = 63;
        else
            continue;
        // Old bits may fall off the top, since fewer than 8 are still waiting before each step.
        // For "TQ", 19 and 16 make 1232 with 12 bits; shifting right by 4 gives 77, the byte 0x4d.
        // Bits left over at the end are dropped.
        accumulator = (accumulator << 6) | uint(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.append(char((accumulator >> bits) & 0xff));
        }
    }
    return result;
}

VByteArray VByteArray::fromRawData(const char *data, int size)
{
    VByteArray result;
    if (!data)
        return result;
    // A negative size counts as 0 here, not as zero-terminated text as in the constructor.
    result.d = Data::allocateRaw(data, std::max(size, 0));
    return result;
}

std::string VByteArray::toStdString() const
{
    return std::string(constData(), size_t(size()));
}

VByteArray VByteArray::fromStdString(const std::string &s)
{
    return VByteArray(s.data(), int(std::min<size_t>(s.size(), size_t(Data::maxSize()))));
}

// Bytes compare as unsigned, so 0x80 sorts after 'z'. Callers may use only the sign of the result:
// a differing byte returns the difference, while a common prefix returns -1, 0 or 1 by length.
int VByteArray::compare(const VByteArray &other, V::CaseSensitivity cs) const noexcept
{
    const unsigned char *a = reinterpret_cast<const unsigned char *>(constData());
    const unsigned char *b = reinterpret_cast<const unsigned char *>(other.constData());
    int n = std::min(size(), other.size());
    for (int i = 0; i < n; ++i) {
        int ca = a[i], cb = b[i];
        if (cs == V::CaseInsensitive) {
            ca = uchar(asciiLower(char(ca)));
            cb = uchar(asciiLower(char(cb)));
        }
        if (ca != cb)
            return ca - cb;
    }
    return size() - other.size() < 0 ? -1 : (size() == other.size() ? 0 : 1);
}

// A null str compares like an empty string.
int VByteArray::compare(const char *str, V::CaseSensitivity cs) const noexcept
{
    return compare(VByteArray::fromRawData(str ? str : "", clampedLength(str, -1)), cs);
}

bool operator==(const VByteArray &a, const VByteArray &b) noexcept
{
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

// The length comes from strlen, so an array with a zero byte inside equals no C string.
bool operator==(const VByteArray &a, const char *b) noexcept
{
    int len = b ? int(std::strlen(b)) : 0;
    return a.size() == len && std::memcmp(a.constData(), b ? b : "", size_t(len)) == 0;
}

VByteArray operator+(const VByteArray &a, const VByteArray &b)
{
    // The copy only shares the block of a; append() gives it one of its own, so a keeps its value.
    VByteArray result(a);
    return result.append(b);
}

VByteArray operator+(const VByteArray &a, const char *b)
{
    VByteArray result(a);
    return result.append(b);
}

VByteArray operator+(const char *a, const VByteArray &b)
{
    VByteArray result(a);
    return result.append(b);
}

VByteArray operator+(const VByteArray &a, char b)
{
    VByteArray result(a);
    return result.append(b);
}

VByteArray operator+(char a, const VByteArray &b)
{
    VByteArray result(&a, 1);
    return result.append(b);
}

uint vHash(const VByteArray &key, uint seed) noexcept
{
    // FNV-1a over the bytes, 32-bit on every word size.
    uint h = 2166136261u ^ seed;
    for (char c : key) {
        // Without the cast a signed char would extend its sign and flip the upper 24 bits as well.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// Number conversions shared with VString.

namespace {

// Splits off whitespace, sign and base prefix; returns false when nothing is left to parse.
bool prepareInteger(const char *&text, const char *&stop, int &base, bool &negative)
{
    while (text < stop && isAsciiSpace(*text))
        ++text;
    while (stop > text && isAsciiSpace(stop[-1]))
        --stop;
    negative = false;
    if (text < stop && (*text == '+' || *text == '-')) {
        negative = *text == '-';
        ++text;
    }
    if (base == 0) {
        if (stop - text >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
            base = 16;
            text += 2;
        } else if (stop - text >= 2 && text[0] == '0') {
            base = 8;
            ++text;
        } else {
            base = 10;
        }
    } else if (base == 16 && stop - text >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
    }
    if (base < 2 || base > 36)
        return false;
    // from_chars would accept a second sign; a number has at most one.
    return text < stop && *text != '+' && *text != '-';
}

} // namespace

// The whole text must be digits of the base, so "12a" fails, and *result is written only on
// success.
bool vParseUnsigned(const char *text, int length, int base, unsigned long long max,
                    unsigned long long *result)
{
    if (!text || length <= 0)
        return false;
    const char *stop = text + length;
    bool negative;
    if (!prepareInteger(text, stop, base, negative))
        return false;
    unsigned long long value = 0;
    auto parsed = std::from_chars(text, stop, value, base);
    if (parsed.ec != std::errc() || parsed.ptr != stop || value > max)
        return false;
    // A minus sign is accepted only in front of zero: "-0" parses, "-5" does not.
    if (negative && value != 0)
        return false;
    *result = value;
    return true;
}

// Reads the magnitude as unsigned and applies the sign afterwards, because the lowest value has a
// magnitude one larger than max: for a 16-bit short, 32768 passes with a minus sign and fails
// without.
bool vParseSigned(const char *text, int length, int base, long long min, long long max, long long *result)
{
    if (!text || length <= 0)
        return false;
    const char *stop = text + length;
    bool negative;
    if (!prepareInteger(text, stop, base, negative))
        return false;
    unsigned long long magnitude = 0;
    auto parsed = std::from_chars(text, stop, magnitude, base);
    if (parsed.ec != std::errc() || parsed.ptr != stop)
        return false;
    if (negative) {
        unsigned long long limit = 0ull - (unsigned long long)min; // |min|, computed without overflow
        // A magnitude equal to the limit returns min directly, since 2^63 does not fit in long
        // long and could not be negated there.
        if (magnitude > limit)
            return false;
        *result = magnitude == limit ? min : -(long long)magnitude;
    } else {
        if (magnitude > (unsigned long long)max)
            return false;
        *result = (long long)magnitude;
    }
    return true;
}

bool vParseDouble(const char *text, int length, double *result)
{
    if (!text || length <= 0)
        return false;
    const char *stop = text + length;
    while (text < stop && isAsciiSpace(*text))
        ++text;
    while (stop > text && isAsciiSpace(stop[-1]))
        --stop;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus. It is
    // applied at the end, to infinities too.
    if (text < stop && (*text == '+' || *text == '-')) {
        negative = *text == '-';
        ++text;
    }
    if (text == stop || *text == '+' || *text == '-')
        return false;
    std::string lowered(text, size_t(stop - text));
    for (char &c : lowered)
        c = asciiLower(c);
    double value;
    if (lowered == "inf" || lowered == "infinity") {
        value = std::numeric_limits<double>::infinity();
    } else if (lowered == "nan") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        // Hexadecimal and the spelled-out forms are handled above or rejected here.
        if (lowered.find_first_not_of("0123456789.e+-") != std::string::npos)
            return false;
        auto parsed = std::from_chars(lowered.data(), lowered.data() + lowered.size(), value);
        if (parsed.ptr != lowered.data() + lowered.size())
            return false;
        // from_chars leaves value unset when the number is out of range, so it must be assigned
        // here: "1e-400" becomes 0, "1e400" fails.
        if (parsed.ec == std::errc::result_out_of_range) {
            // Too small rounds to zero; too large is an error, as it is for integers.
            size_t e = lowered.find('e');
            bool tiny = e != std::string::npos && e + 1 < lowered.size() && lowered[e + 1] == '-';
            if (!tiny)
                return false;
            value = 0.0;
        } else if (parsed.ec != std::errc()) {
            return false;
        }
    }
    *result = negative ? -value : value;
    return true;
}

// The buffer must hold at least 72 characters. No closing zero is written; the return value is the
// length. An unsupported base falls back to 10.
int vFormatUnsigned(unsigned long long value, int base, char *buffer)
{
    if (base < 2 || base > 36)
        base = 10;
    auto written = std::to_chars(buffer, buffer + 72, value, base);
    return int(written.ptr - buffer);
}

int vFormatSigned(long long value, int base, char *buffer)
{
    if (base < 2 || base > 36)
        base = 10;
    auto written = std::to_chars(buffer, buffer + 72, value, base);
    return int(written.ptr - buffer);
}

void vFormatDoubleToStd(double value, char format, int precision, std::string &out)
{
    bool upper = format == 'E' || format == 'F' || format == 'G';
    if (std::isnan(value)) {
        out += upper ? "NAN" : "nan";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? (upper ? "-INF" : "-inf") : (upper ? "INF" : "inf");
        return;
    }
    std::chars_format style;
    switch (format) {
    case 'e':
    case 'E':
        style = std::chars_format::scientific;
        break;
    case 'f':
    case 'F':
        style = std::chars_format::fixed;
        break;
    default:
        style = std::chars_format::general;
        break;
    }
    // A negative precision selects 6, the default that printf uses.
    if (precision < 0)
        precision = 6;
    // Beyond this every digit printed is an exact zero or a digit of the exact binary value;
    // the cap keeps the buffer bounded.
    if (precision > 1100)
        precision = 1100;
    // The longest case is fixed notation: a sign, 309 digits before the point, the point and 1100
    // after it make 1411 characters.
    char buffer[1500];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, style, precision);
    if (written.ec != std::errc())
        return;
    // The text is appended, so only the part from start on is raised to upper case, leaving what
    // out already held alone.
    size_t start = out.size();
    out.append(buffer, size_t(written.ptr - buffer));
    if (upper)
        for (size_t i = start; i < out.size(); ++i)
            out[i] = asciiUpper(out[i]);
}
