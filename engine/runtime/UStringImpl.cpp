/*
 * Allocates, shares and frees the text representations that UString handles point to. Characters
 * sit in the same block as the header, in a separately malloc'ed buffer, or in another
 * representation's buffer, and destroy() uses the kind recorded at construction to undo the
 * matching allocation. Appending can reuse a buffer made with spare capacity: tryExtendInPlace
 * claims the next unused units and returns a new header over the longer text. Such texts share the
 * owner's m_usedLength, which decides who may still extend. Counts and flags are plain, non-atomic
 * words.
 */
#include "UStringImpl.h"

#include "Identifier.h"
#include "StringHasher.h"
#include "StringMemory.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace VS {

// Gives the empty representation a non-null data pointer, unlike the null one.
static const UChar sharedEmptyCharacter = 0;

// Constant-initialised, so they exist before any static constructor runs.
UStringImpl UStringImpl::s_null(nullptr, ImmortalFlag | OwnedBuffer);
UStringImpl UStringImpl::s_empty(&sharedEmptyCharacter, ImmortalFlag | OwnedBuffer);

void initializeUString()
{
    // The shared representations are constant-initialised; this only computes their hashes so
    // that they are never written from two threads later.
    UStringImpl::null()->hash();
    UStringImpl::empty()->hash();
}

void UStringImpl::copyChars(UChar *destination, const UChar *source, unsigned count)
{
    // Short texts are copied by a plain loop, sparing them the memcpy call.
    if (count <= 20) {
        for (unsigned i = 0; i < count; ++i)
            destination[i] = source[i];
    } else
        std::memcpy(destination, source, count * sizeof(UChar));
}

static unsigned allocationFailureCountdown;

void setStringAllocationFailureCountdown(unsigned count)
{
    allocationFailureCountdown = count;
}

RefPtr<UStringImpl> UStringImpl::tryCreateUninitialized(unsigned length, UChar *&data)
{
    // Tested before the countdown, so empty requests never use it up. No storage comes with this
    // result, and data is null.
    if (!length) {
        data = nullptr;
        return empty();
    }
    // A countdown of 3 lets two requests pass and fails the third; it is then 0, which switches it
    // off.
    if (allocationFailureCountdown && !--allocationFailureCountdown) {
        data = nullptr;
        return nullptr;
    }
    if (length > static_cast<unsigned>(maxLength)) {
        data = nullptr;
        return nullptr;
    }
    // Header and characters share one block. Widening length before multiplying keeps the byte
    // count from wrapping in 32 bits.
    void *memory = allocateStringMemory(sizeof(UStringImpl) + static_cast<size_t>(length) * sizeof(UChar));
    if (!memory) {
        data = nullptr;
        return nullptr;
    }
    data = reinterpret_cast<UChar *>(static_cast<char *>(memory) + sizeof(UStringImpl));
    return adoptRef(new (memory) UStringImpl(data, static_cast<int>(length), nullptr, InlineBuffer));
}

RefPtr<UStringImpl> UStringImpl::createUninitialized(unsigned length, UChar *&data)
{
    RefPtr<UStringImpl> result = tryCreateUninitialized(length, data);
    if (!result)
        FATAL_ERROR("string allocation failed");
    return result;
}

RefPtr<UStringImpl> UStringImpl::create(const UChar *characters, int length)
{
    if (length <= 0)
        return empty();
    UChar *data;
    RefPtr<UStringImpl> result = tryCreateUninitialized(static_cast<unsigned>(length), data);
    if (!result)
        return null();
    copyChars(data, characters, static_cast<unsigned>(length));
    return result;
}

RefPtr<UStringImpl> UStringImpl::create(const char *characters, int length)
{
    if (length <= 0)
        return empty();
    UChar *data;
    RefPtr<UStringImpl> result = tryCreateUninitialized(static_cast<unsigned>(length), data);
    if (!result)
        return null();
    // Going through unsigned char prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (int i = 0; i < length; ++i)
        data[i] = static_cast<unsigned char>(characters[i]);
    return result;
}

RefPtr<UStringImpl> UStringImpl::create(RefPtr<UStringImpl> base, int offset, int length)
{
    ASSERT(base && offset >= 0 && length >= 0 && offset + length <= base->length());
    if (!length)
        return empty();
    // Linking to the root keeps chains one level deep. The offset still counts from base's own
    // start: offset 2 in a substring that begins at 3 points at the root's unit 5.
    UStringImpl *root = base->m_base ? base->m_base : base.get();
    UChar *data = base->m_data + offset;
    void *memory = allocateStringMemory(sizeof(UStringImpl));
    if (!memory)
        return null();
    // Taken only once the header exists, so a failed allocation leaves no stray reference on the
    // root.
    root->ref();
    return adoptRef(new (memory) UStringImpl(data, length, root, SharedBaseBuffer));
}

RefPtr<UStringImpl> UStringImpl::adopt(UChar *buffer, int length)
{
    // The buffer is consumed on every path, including failure, so the caller must not free it
    // afterwards.
    if (!length || !buffer) {
        std::free(buffer);
        return empty();
    }
    void *memory = allocateStringMemory(sizeof(UStringImpl));
    if (!memory) {
        std::free(buffer);
        return null();
    }
    return adoptRef(new (memory) UStringImpl(buffer, length, nullptr, OwnedBuffer));
}

RefPtr<UStringImpl> UStringImpl::tryCreateUninitializedWithSpareCapacity(unsigned length, UChar *&data)
{
    data = nullptr;
    if (!length)
        return empty();
    if (length > static_cast<unsigned>(maxLength))
        return nullptr;
    if (allocationFailureCountdown && !--allocationFailureCountdown)
        return nullptr;
    // Length 10 gives capacity 15, and length 1 gives 1, with no spare room. The 64-bit sum cannot
    // wrap before it is capped.
    uint64_t capacity =
        std::min<uint64_t>(static_cast<uint64_t>(length) + length / 2, static_cast<uint64_t>(maxLength));
    UChar *buffer = static_cast<UChar *>(std::malloc(static_cast<size_t>(capacity) * sizeof(UChar)));
    if (!buffer)
        return nullptr;
    void *memory = allocateStringMemory(sizeof(UStringImpl));
    if (!memory) {
        std::free(buffer);
        return nullptr;
    }
    UStringImpl *result = new (memory) UStringImpl(buffer, static_cast<int>(length), nullptr, OwnedBuffer);
    result->m_capacity = static_cast<uint32_t>(capacity);
    result->m_usedLength = length;
    data = buffer;
    return adoptRef(result);
}

RefPtr<UStringImpl> UStringImpl::tryExtendInPlace(UStringImpl *prefix, unsigned extraLength, UChar *&data)
{
    data = nullptr;
    UStringImpl *owner = prefix->baseString();
    // With capacity 15 and 10 units used, adding 3 to the 10-unit text yields a 13-unit one and
    // moves the used mark to 13. Extending the 10-unit text again then fails, since its end is no
    // longer the mark; otherwise it would overwrite the other text's characters.
    if (!owner->m_capacity || prefix->m_data + prefix->m_length != owner->m_data + owner->m_usedLength)
        return nullptr;
    if (extraLength > owner->m_capacity - owner->m_usedLength)
        return nullptr;
    // Allocated before the used mark moves, so failure leaves the owner unchanged.
    void *memory = allocateStringMemory(sizeof(UStringImpl));
    if (!memory)
        return nullptr;
    data = owner->m_data + owner->m_usedLength;
    owner->m_usedLength += extraLength;
    owner->ref();
    return adoptRef(new (memory) UStringImpl(prefix->m_data, prefix->m_length + static_cast<int>(extraLength),
                                             owner, SharedBaseBuffer));
}

void UStringImpl::destroy()
{
    ASSERT(!isImmortal());
    // The table entry must go while this object still exists, or the table would keep a dangling
    // pointer.
    if (isIdentifier())
        Identifier::remove(this);
    // The size has to equal what was allocated: only inline characters add to the header.
    // Releasing the base may destroy it in turn, but goes no deeper, as a base has no base.
    size_t size = sizeof(UStringImpl);
    if (bufferKind() == InlineBuffer)
        size += static_cast<size_t>(m_length) * sizeof(UChar);
    else if (bufferKind() == OwnedBuffer)
        std::free(m_data);
    else
        m_base->deref();
    this->~UStringImpl();
    freeStringMemory(this, size);
}

unsigned UStringImpl::cost()
{
    UStringImpl *base = baseString();
    // The flag sits on the base, so whichever sharer asks first gets the whole amount, in code
    // units: 15 for a 10-unit text with capacity 15, then 0.
    if (base->m_refCountAndFlags & CostReportedFlag)
        return 0;
    base->m_refCountAndFlags |= CostReportedFlag;
    return base->m_capacity ? base->m_capacity : static_cast<unsigned>(base->m_length);
}

// hash() calls this while m_hash is 0 and stores the result there, so 0 stands for not computed
// yet.
uint32_t UStringImpl::computeHash(const UChar *characters, int length)
{
    return StringHasher::computeHash(characters, static_cast<uint32_t>(length));
}
uint32_t UStringImpl::computeHash(const char *characters)
{
    return StringHasher::computeHash(characters);
}
uint32_t UStringImpl::computeHash(const char *characters, int length)
{
    return StringHasher::computeHash(characters, static_cast<uint32_t>(length));
}

} // namespace VS
