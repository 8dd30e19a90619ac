#ifndef StringBuilder_h
#define StringBuilder_h

// A growable code-unit buffer with 64 units inline. The length never exceeds the maximum string
// length: an append that would (the sum is taken in 64 bits) appends nothing and marks the builder
// as overflowed, and an overflowed builder releases the null string; a failed allocation counts
// as overflow too. Callers with an ExecState use release(exec), which raises the out-of-memory
// error instead. The buffer is managed here rather than in a Vector so that the appends JSON and
// the string functions make by the million are a compare and a store.

#include "UString.h"
#include <cstdint>
#include <cstring>

namespace VS {

class ExecState;

class StringBuilder {
public:
    StringBuilder() = default;
    StringBuilder(const StringBuilder &) = delete;
    StringBuilder &operator=(const StringBuilder &) = delete;
    ~StringBuilder();

    void append(UChar c)
    {
        if ((m_size == m_capacity || m_overflowed) && !reserve(1))
            return;
        m_data[m_size++] = c;
    }
    void append(char c) { append(static_cast<UChar>(static_cast<unsigned char>(c))); }
    void append(const char *characters) { appendLatin1(characters, std::strlen(characters)); }
    // Bytes, each widened to the code unit of the same value.
    void appendLatin1(const char *characters, size_t length)
    {
        if (!reserve(length))
            return;
        UChar *destination = m_data + m_size;
        for (size_t i = 0; i < length; ++i)
            destination[i] = static_cast<UChar>(static_cast<unsigned char>(characters[i]));
        m_size += length;
    }
    void append(const UChar *characters, size_t length)
    {
        // Short runs (most names and values) are copied here unit by unit; longer ones, and any
        // that need the buffer to grow, out of line.
        if (length > 8 || length > m_capacity - m_size || m_overflowed) {
            appendLong(characters, length);
            return;
        }
        UChar *destination = m_data + m_size;
        for (size_t i = 0; i < length; ++i)
            destination[i] = characters[i];
        m_size += length;
    }
    void append(const UString &string) { append(string.data(), static_cast<size_t>(string.size())); }
    // Makes room for `extra` more code units up front, so a run of appends does not regrow the
    // buffer; a request past the maximum length is ignored here and left to the appends, and a
    // failed one leaves the builder overflowed, as a failed append would.
    void reserveAdditional(size_t extra)
    {
        if (!m_overflowed &&
            static_cast<uint64_t>(m_size) + extra <= static_cast<uint64_t>(UStringImpl::maxLength))
            (void)reserve(extra);
    }

    size_t size() const { return m_size; }
    bool isEmpty() const { return !m_size; }
    bool hasOverflowed() const { return m_overflowed; }
    // Truncates to `size` (no larger than the current size).
    void resize(size_t size)
    {
        if (size < m_size)
            m_size = size;
    }

    // Hands the text, in a buffer of exactly its length, to a new representation (the empty
    // builder gives the empty string); the builder is empty afterwards.
    UString release();
    UString release(ExecState *);

private:
    static constexpr size_t inlineCapacity = 64;

    // True when `extra` more units fit, growing the buffer if needed.
    [[nodiscard]] bool reserve(size_t extra)
    {
        if (m_overflowed)
            return false;
        if (extra <= m_capacity - m_size)
            return true;
        return grow(extra);
    }
    [[nodiscard]] bool grow(size_t extra);
    void appendLong(const UChar *, size_t length);
    void reset();

    UChar *m_data = m_inline;
    size_t m_size = 0;
    size_t m_capacity = inlineCapacity;
    bool m_overflowed = false;
    UChar m_inline[inlineCapacity];
};

} // namespace VS

#endif // StringBuilder_h
