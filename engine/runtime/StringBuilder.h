#ifndef StringBuilder_h
#define StringBuilder_h

// A growable code-unit buffer with 64 units inline. The length never exceeds the maximum string
// length: an append that would (the sum is taken in 64 bits) appends nothing and marks the builder
// as overflowed, and an overflowed builder releases the null string. Callers with an ExecState
// use release(exec), which raises the out-of-memory error instead.

#include "UString.h"
#include "Vector.h"
#include <algorithm>
#include <cstring>

namespace VS {

class ExecState;

class StringBuilder {
public:
    void append(UChar c)
    {
        if (!reserve(1))
            return;
        m_buffer.append(c);
    }
    void append(char c) { append(static_cast<UChar>(static_cast<unsigned char>(c))); }
    void append(const char *characters)
    {
        size_t length = std::strlen(characters);
        if (!reserve(length))
            return;
        for (size_t i = 0; i < length; ++i)
            m_buffer.uncheckedAppend(static_cast<UChar>(static_cast<unsigned char>(characters[i])));
    }
    void append(const UChar *characters, size_t length)
    {
        if (!reserve(length))
            return;
        m_buffer.append(characters, length);
    }
    void append(const UString &string) { append(string.data(), static_cast<size_t>(string.size())); }

    size_t size() const { return m_buffer.size(); }
    bool isEmpty() const { return m_buffer.isEmpty(); }
    bool hasOverflowed() const { return m_overflowed; }
    void resize(size_t size) { m_buffer.shrink(size); }

    // Hands the text to a new representation (the empty builder gives the empty string); the
    // builder is empty afterwards.
    UString release()
    {
        if (m_overflowed)
            return UString();
        m_buffer.shrinkToFit();
        return UString(UStringImpl::adopt(m_buffer));
    }
    UString release(ExecState *);

private:
    bool reserve(size_t extra)
    {
        if (m_overflowed)
            return false;
        if (static_cast<uint64_t>(m_buffer.size()) + extra > static_cast<uint64_t>(UStringImpl::maxLength)) {
            m_overflowed = true;
            return false;
        }
        size_t needed = m_buffer.size() + extra;
        if (needed > m_buffer.capacity())
            m_buffer.reserveCapacity(std::max(needed, m_buffer.capacity() * 2));
        return true;
    }

    Vector<UChar, 64> m_buffer;
    bool m_overflowed = false;
};

} // namespace VS

#endif // StringBuilder_h
