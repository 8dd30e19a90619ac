/*
 * Holds the out-of-line paths of the builder: growing, long appends and handing over the finished
 * text. Text starts in the inline array and moves to a malloc block once it outgrows that, so each
 * path that frees or resizes first checks which of the two m_data points to.
 */
#include "StringBuilder.h"

#include "Error.h"
#include <algorithm>
#include <cstdlib>

namespace VS {

StringBuilder::~StringBuilder()
{
    if (m_data != m_inline)
        std::free(m_data);
}

bool StringBuilder::grow(size_t extra)
{
    const uint64_t maxLength = static_cast<uint64_t>(UStringImpl::maxLength);
    if (static_cast<uint64_t>(m_size) + extra > maxLength) {
        m_overflowed = true;
        return false;
    }
    // Doubling keeps a long run of appends linear; the capacity never passes the maximum length.
    size_t needed = m_size + extra;
    // With 64 units full, one more gives max(65, 128) = 128; appending 500 to 10 gives 510, as
    // doubling would not suffice.
    size_t capacity = static_cast<size_t>(
        std::min<uint64_t>(maxLength, std::max<uint64_t>(needed, static_cast<uint64_t>(m_capacity) * 2)));
    UChar *data;
    // The inline array is not a heap block, so it cannot go to realloc and is copied instead.
    if (m_data == m_inline) {
        data = static_cast<UChar *>(std::malloc(capacity * sizeof(UChar)));
        if (data)
            std::memcpy(data, m_inline, m_size * sizeof(UChar));
    } else
        data = static_cast<UChar *>(std::realloc(m_data, capacity * sizeof(UChar)));
    // After a failed realloc the old block is still valid and still in m_data, so it is freed
    // later by reset or the destructor.
    if (!data) {
        m_overflowed = true;
        return false;
    }
    m_data = data;
    m_capacity = capacity;
    return true;
}

void StringBuilder::appendLong(const UChar *characters, size_t length)
{
    if (!reserve(length))
        return;
    std::memcpy(m_data + m_size, characters, length * sizeof(UChar));
    m_size += length;
}

void StringBuilder::reset()
{
    if (m_data != m_inline)
        std::free(m_data);
    m_data = m_inline;
    m_size = 0;
    m_capacity = inlineCapacity;
}

UString StringBuilder::release()
{
    if (m_overflowed) {
        reset();
        return UString();
    }
    // Handled apart because a zero-size allocation may return null, which would look like a
    // failure below.
    if (!m_size) {
        reset();
        return UString(UStringImpl::empty());
    }
    UChar *buffer;
    if (m_data == m_inline) {
        buffer = static_cast<UChar *>(std::malloc(m_size * sizeof(UChar)));
        if (buffer)
            std::memcpy(buffer, m_inline, m_size * sizeof(UChar));
    } else {
        buffer = static_cast<UChar *>(std::realloc(m_data, m_size * sizeof(UChar)));
        if (buffer)
            m_data = m_inline; // the buffer now belongs to `buffer`
    }
    int length = static_cast<int>(m_size);
    if (!buffer) {
        reset();
        return UString();
    }
    // The representation takes over the buffer, so the builder must no longer point to it or the
    // destructor would free it too.
    m_data = m_inline;
    m_size = 0;
    m_capacity = inlineCapacity;
    return UString(UStringImpl::adopt(buffer, length));
}

UString StringBuilder::release(ExecState *exec)
{
    if (m_overflowed) {
        reset();
        throwOutOfMemoryError(exec);
        return UString();
    }
    UString result = release();
    // Overflow was dealt with above, so a null string here means the final allocation failed.
    if (result.isNull())
        throwOutOfMemoryError(exec);
    return result;
}

} // namespace VS
