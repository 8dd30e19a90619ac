#ifndef UStringImpl_h
#define UStringImpl_h

// The shared, immutable representation of a UTF-16 text. The reference count lives in the upper
// 27 bits of refCountAndFlags (one reference = 32); the low five bits hold the buffer kind and the
// InIdentifierTable, CostReported and Immortal flags. A representation dies when the word falls
// below 16, so the Immortal bit (16) keeps the shared null and empty representations alive forever.
// Substrings point into their base's buffer and keep the base referenced; a substring's base is
// never itself a substring. Length is at most maxLength code units.

#include "RefPtr.h"
#include "Vector.h"
#include <cstdint>

namespace VS {

typedef char16_t UChar;

class UStringImpl {
public:
    enum BufferKind : uint32_t { InlineBuffer = 0, OwnedBuffer = 1, SharedBaseBuffer = 2 };
    static constexpr uint32_t BufferKindMask = 3;
    static constexpr uint32_t InIdentifierTableFlag = 4;
    static constexpr uint32_t CostReportedFlag = 8;
    static constexpr uint32_t ImmortalFlag = 16;
    static constexpr uint32_t RefCountIncrement = 32;
    // The longest text the engine represents; concatenations that would exceed it fail.
    static constexpr int32_t maxLength = 2147483637;

    // Copies; length 0 answers the shared empty representation; failure answers the null one.
    static RefPtr<UStringImpl> create(const UChar *characters, int length);
    static RefPtr<UStringImpl> create(const char *characters, int length);
    // A buffer the caller fills. createUninitialized stops the process when the length is over
    // the limit or memory is exhausted; tryCreateUninitialized answers null instead.
    static RefPtr<UStringImpl> createUninitialized(unsigned length, UChar *&data);
    static RefPtr<UStringImpl> tryCreateUninitialized(unsigned length, UChar *&data);
    // A substring sharing the base's buffer.
    static RefPtr<UStringImpl> create(RefPtr<UStringImpl> base, int offset, int length);
    // Takes over a malloc'ed buffer.
    static RefPtr<UStringImpl> adopt(UChar *buffer, int length);

    // Text that is likely to be appended to (a flattened concatenation): the buffer keeps room for
    // half as much again. Null when the length is over the limit or memory is exhausted.
    static RefPtr<UStringImpl> tryCreateUninitializedWithSpareCapacity(unsigned length, UChar *&data);
    // `prefix` followed by `extraLength` more characters, written by the caller at `data`, in the
    // spare room of the prefix's buffer: possible when the prefix ends where the buffer's text
    // ends and the room is there. Null otherwise; the prefix itself never changes.
    static RefPtr<UStringImpl> tryExtendInPlace(UStringImpl *prefix, unsigned extraLength, UChar *&data);
    template <size_t inlineCapacity> static RefPtr<UStringImpl> adopt(Vector<UChar, inlineCapacity> &vector)
    {
        int length = static_cast<int>(vector.size());
        if (!length)
            return empty();
        return adopt(vector.releaseBuffer(), length);
    }

    static UStringImpl *null() { return &s_null; }
    static UStringImpl *empty() { return &s_empty; }

    const UChar *data() const { return m_data; }
    int length() const { return m_length; }
    int size() const { return m_length; }

    uint32_t hash() const
    {
        if (!m_hash)
            m_hash = computeHash(m_data, m_length);
        return m_hash;
    }
    uint32_t existingHash() const { return m_hash; }
    static uint32_t computeHash(const UChar *, int length);
    static uint32_t computeHash(const char *);
    static uint32_t computeHash(const char *, int length);

    bool isIdentifier() const { return m_refCountAndFlags & InIdentifierTableFlag; }
    void setIsIdentifier(bool on)
    {
        if (on)
            m_refCountAndFlags |= InIdentifierTableFlag;
        else
            m_refCountAndFlags &= ~InIdentifierTableFlag;
    }
    bool isImmortal() const { return m_refCountAndFlags & ImmortalFlag; }
    BufferKind bufferKind() const { return static_cast<BufferKind>(m_refCountAndFlags & BufferKindMask); }
    UStringImpl *baseString() { return m_base ? m_base : this; }

    // The base buffer's length the first time it is asked for, 0 afterwards; cells sharing a
    // buffer thus report it to the heap once.
    unsigned cost();

    void ref() { m_refCountAndFlags += RefCountIncrement; }
    void deref()
    {
        m_refCountAndFlags -= RefCountIncrement;
        if (m_refCountAndFlags < ImmortalFlag)
            destroy();
    }
    bool hasOneRef() const { return (m_refCountAndFlags & ~(RefCountIncrement - 1)) == RefCountIncrement; }
    uint32_t refCount() const { return m_refCountAndFlags / RefCountIncrement; }

    static void copyChars(UChar *destination, const UChar *source, unsigned count);

    constexpr UStringImpl(const UChar *data, uint32_t flags)
        : m_data(const_cast<UChar *>(data)), m_base(nullptr), m_length(0), m_refCountAndFlags(flags),
          m_hash(0), m_capacity(0), m_usedLength(0)
    {
    }

private:
    UStringImpl(UChar *data, int length, UStringImpl *base, uint32_t flags)
        : m_data(data), m_base(base), m_length(length), m_refCountAndFlags(RefCountIncrement | flags),
          m_hash(0), m_capacity(0), m_usedLength(0)
    {
    }
    UStringImpl(const UStringImpl &) = delete;
    UStringImpl &operator=(const UStringImpl &) = delete;

    void destroy();

    UChar *m_data;
    UStringImpl *m_base;
    int32_t m_length;
    uint32_t m_refCountAndFlags;
    mutable uint32_t m_hash;
    // Of a buffer made with spare room: the characters it can hold, and how many of them texts
    // sharing it have written so far. 0 for every other buffer.
    uint32_t m_capacity;
    uint32_t m_usedLength;

    static UStringImpl s_null;
    static UStringImpl s_empty;
};

// Creates the shared representations; safe to call more than once.
void initializeUString();

// Test builds: makes the count-th following text-buffer allocation fail (0 turns it off), so the
// out-of-memory paths can be exercised without exhausting memory.
void setStringAllocationFailureCountdown(unsigned count);

} // namespace VS

#endif // UStringImpl_h
