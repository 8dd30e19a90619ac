#ifndef SegmentedVector_h
#define SegmentedVector_h

// A stack of objects stored in fixed segments, so that appending never moves an entry and a
// reference to one stays valid for the container's life. Removing the last entry only shortens
// the stack: the object stays constructed (and readable) until a later append replaces it in
// place. The generator relies on both: registers, labels and label scopes are handed out by
// address and reclaimed from the end while stale addresses may still be compared.

#include "Assertions.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace VS {

template <typename T, size_t SegmentSize> class SegmentedVector {
public:
    SegmentedVector() = default;
    SegmentedVector(const SegmentedVector &) = delete;
    SegmentedVector &operator=(const SegmentedVector &) = delete;
    ~SegmentedVector()
    {
        for (size_t i = 0; i < m_constructed; ++i)
            at(i).~T();
    }

    size_t size() const { return m_size; }
    bool isEmpty() const { return !m_size; }

    T &operator[](size_t index)
    {
        ASSERT(index < m_size);
        return at(index);
    }
    T &last()
    {
        ASSERT(m_size);
        return at(m_size - 1);
    }

    template <typename... Arguments> T &append(Arguments &&...arguments)
    {
        if (m_size == m_segments.size() * SegmentSize)
            m_segments.emplace_back(new Segment);
        T *slot = &at(m_size);
        if (m_size < m_constructed)
            slot->~T();
        else
            ++m_constructed;
        new (slot) T(std::forward<Arguments>(arguments)...);
        ++m_size;
        return *slot;
    }

    void removeLast()
    {
        ASSERT(m_size);
        --m_size;
    }

    // Grows to `size` entries, default-constructing the new ones.
    void grow(size_t size)
    {
        while (m_size < size)
            append();
    }

private:
    struct Segment {
        alignas(T) unsigned char storage[SegmentSize * sizeof(T)];
    };

    T &at(size_t index)
    {
        return reinterpret_cast<T *>(m_segments[index / SegmentSize]->storage)[index % SegmentSize];
    }

    std::vector<std::unique_ptr<Segment>> m_segments;
    size_t m_size = 0;
    size_t m_constructed = 0;
};

} // namespace VS

#endif // SegmentedVector_h
