#ifndef SegmentedVector_h
#define SegmentedVector_h

// A growable sequence whose elements never move: storage is a list of fixed-size segments, so a
// pointer or reference to an element stays valid while elements are appended (the bytecode
// generator hands out such references for registers and labels). Only the end can shrink.

#include "Assertions.h"
#include "Vector.h"
#include <cstddef>
#include <new>
#include <utility>

namespace VS {

template <typename T, size_t SegmentSize = 8> class SegmentedVector {
public:
    SegmentedVector() = default;
    SegmentedVector(const SegmentedVector &) = delete;
    SegmentedVector &operator=(const SegmentedVector &) = delete;
    ~SegmentedVector()
    {
        clear();
        for (Segment *segment : m_segments)
            ::operator delete(segment);
    }

    size_t size() const { return m_size; }
    bool isEmpty() const { return !m_size; }

    T &at(size_t index)
    {
        ASSERT(index < m_size);
        return slot(index);
    }
    const T &at(size_t index) const
    {
        ASSERT(index < m_size);
        return const_cast<SegmentedVector *>(this)->slot(index);
    }
    T &operator[](size_t index) { return at(index); }
    const T &operator[](size_t index) const { return at(index); }
    T &last() { return at(m_size - 1); }

    template <typename... Arguments> T &append(Arguments &&...arguments)
    {
        if (m_size == m_segments.size() * SegmentSize)
            m_segments.append(static_cast<Segment *>(::operator new(sizeof(Segment))));
        T *place = &slot(m_size);
        new (place) T(std::forward<Arguments>(arguments)...);
        ++m_size;
        return *place;
    }

    void removeLast()
    {
        ASSERT(m_size);
        slot(--m_size).~T();
    }
    void shrink(size_t size)
    {
        ASSERT(size <= m_size);
        while (m_size > size)
            removeLast();
    }
    void clear() { shrink(0); }

private:
    struct Segment {
        alignas(T) unsigned char storage[SegmentSize * sizeof(T)];
    };
    T &slot(size_t index) { return reinterpret_cast<T *>(m_segments[index / SegmentSize]->storage)[index % SegmentSize]; }

    Vector<Segment *, 32> m_segments;
    size_t m_size = 0;
};

} // namespace VS

#endif // SegmentedVector_h
