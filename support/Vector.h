#ifndef Vector_h
#define Vector_h

// A growable array with room for inlineCapacity elements inside the object itself, so short
// vectors never touch the allocator. Elements [0, size) are constructed; the buffer is either the
// inline storage or one malloc'ed block of capacity() elements. Growth at least doubles. Elements
// are moved (never bitwise-copied) when the buffer changes.

#include "Assertions.h"
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

namespace VS {

template <typename T, size_t inlineCapacity = 0> class Vector {
public:
    typedef T ValueType;
    typedef T *iterator;
    typedef const T *const_iterator;

    Vector() : m_buffer(inlineBuffer()), m_capacity(inlineCapacity) {}
    explicit Vector(size_t size) : Vector() { resize(size); }
    Vector(size_t size, const T &value) : Vector() { fill(value, size); }
    Vector(std::initializer_list<T> list) : Vector()
    {
        reserveCapacity(list.size());
        for (const T &value : list)
            append(value);
    }
    Vector(const Vector &other) : Vector() { appendRange(other.begin(), other.end()); }
    template <size_t otherCapacity> Vector(const Vector<T, otherCapacity> &other) : Vector()
    {
        appendRange(other.begin(), other.end());
    }
    Vector(Vector &&other) noexcept : Vector() { takeFrom(std::move(other)); }
    ~Vector()
    {
        shrink(0);
        freeBuffer();
    }

    Vector &operator=(const Vector &other)
    {
        if (this != &other) {
            clear();
            appendRange(other.begin(), other.end());
        }
        return *this;
    }
    Vector &operator=(Vector &&other) noexcept
    {
        if (this != &other) {
            clear();
            takeFrom(std::move(other));
        }
        return *this;
    }

    size_t size() const { return m_size; }
    size_t capacity() const { return m_capacity; }
    bool isEmpty() const { return !m_size; }
    bool empty() const { return !m_size; }

    T &at(size_t i)
    {
        ASSERT(i < m_size);
        return m_buffer[i];
    }
    const T &at(size_t i) const
    {
        ASSERT(i < m_size);
        return m_buffer[i];
    }
    T &operator[](size_t i) { return at(i); }
    const T &operator[](size_t i) const { return at(i); }

    T *data() { return m_buffer; }
    const T *data() const { return m_buffer; }
    iterator begin() { return m_buffer; }
    iterator end() { return m_buffer + m_size; }
    const_iterator begin() const { return m_buffer; }
    const_iterator end() const { return m_buffer + m_size; }

    T &first() { return at(0); }
    const T &first() const { return at(0); }
    // On an empty vector the index wraps to the largest size_t, which at() asserts against.
    T &last() { return at(m_size - 1); }
    const T &last() const { return at(m_size - 1); }

    template <typename U> void append(U &&value)
    {
        if (m_size == m_capacity) {
            // The value may live inside this vector: copy it before the buffer moves.
            T copy(std::forward<U>(value));
            expandCapacity(m_size + 1);
            new (m_buffer + m_size) T(std::move(copy));
        } else
            new (m_buffer + m_size) T(std::forward<U>(value));
        ++m_size;
    }
    void append(const T *values, size_t count) { appendRange(values, values + count); }
    // The range must not point into this vector, because reserving may free the buffer it is read
    // from.
    template <typename Iterator> void appendRange(Iterator first, Iterator last)
    {
        reserveCapacity(m_size + static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first)
            new (m_buffer + m_size++) T(*first);
    }
    // Appends without checking the capacity; the caller has reserved it.
    template <typename U> void uncheckedAppend(U &&value)
    {
        ASSERT(m_size < m_capacity);
        new (m_buffer + m_size++) T(std::forward<U>(value));
    }
    void insert(size_t position, const T &value)
    {
        ASSERT(position <= m_size);
        // The value may be an element of this vector, which reserving or shifting would move.
        T copy(value);
        reserveCapacity(m_size + 1);
        new (m_buffer + m_size) T();
        ++m_size;
        // Works from the back so that nothing is overwritten before it has moved; the default
        // element just built gives the last move a constructed target. Inserting x at 1 into a, b,
        // c gives a, x, b, c.
        for (size_t i = m_size - 1; i > position; --i)
            m_buffer[i] = std::move(m_buffer[i - 1]);
        m_buffer[position] = std::move(copy);
    }
    void remove(size_t position)
    {
        ASSERT(position < m_size);
        // Closes the gap from the left, which leaves the last slot moved-from for removeLast to
        // destroy.
        for (size_t i = position; i + 1 < m_size; ++i)
            m_buffer[i] = std::move(m_buffer[i + 1]);
        removeLast();
    }
    void removeLast()
    {
        ASSERT(m_size);
        m_buffer[--m_size].~T();
    }
    T takeLast()
    {
        T value(std::move(last()));
        removeLast();
        return value;
    }

    // Keeps the buffer and its capacity for reuse.
    void clear() { shrink(0); }
    void shrink(size_t size)
    {
        ASSERT(size <= m_size);
        for (size_t i = size; i < m_size; ++i)
            m_buffer[i].~T();
        m_size = size;
    }
    void resize(size_t size)
    {
        if (size <= m_size) {
            shrink(size);
            return;
        }
        reserveCapacity(size);
        // The parentheses value-initialize, so plain types start at zero.
        for (size_t i = m_size; i < size; ++i)
            new (m_buffer + i) T();
        m_size = size;
    }
    void grow(size_t size)
    {
        ASSERT(size >= m_size);
        resize(size);
    }
    // The value must lie outside this vector, since clear() destroys the elements before it is
    // copied.
    void fill(const T &value, size_t size)
    {
        clear();
        reserveCapacity(size);
        for (size_t i = 0; i < size; ++i)
            new (m_buffer + i) T(value);
        m_size = size;
    }
    // A larger request is met exactly, without the doubling append gets from expandCapacity, and a
    // smaller one does nothing.
    void reserveCapacity(size_t capacity)
    {
        if (capacity > m_capacity)
            reallocate(capacity);
    }
    // Shrinks the buffer to the exact size (back into the inline storage when it fits).
    void shrinkToFit()
    {
        if (m_capacity == m_size || m_buffer == inlineBuffer())
            return;
        // With 4 inline slots, 3 elements on the heap move back inside the object, while 6 get a
        // block of exactly 6.
        reallocate(std::max(m_size, inlineCapacity));
    }
    // Hands the heap buffer to the caller (who frees it with free()); an inline buffer is copied
    // into a fresh malloc'ed one first. The vector is left empty.
    T *releaseBuffer()
    {
        static_assert(std::is_trivially_destructible<T>::value, "only for plain data");
        T *buffer;
        if (m_buffer == inlineBuffer()) {
            // Asking for at least one element avoids malloc(0), whose null result would look like
            // a failure. On a real failure the vector keeps its contents.
            buffer = static_cast<T *>(std::malloc(std::max<size_t>(m_size, 1) * sizeof(T)));
            if (!buffer)
                return nullptr;
            std::memcpy(static_cast<void *>(buffer), m_buffer, m_size * sizeof(T));
        } else
            buffer = m_buffer;
        m_buffer = inlineBuffer();
        m_capacity = inlineCapacity;
        m_size = 0;
        return buffer;
    }

    void swap(Vector &other)
    {
        // Goes through moves because inline elements are part of each object and cannot be
        // exchanged by pointer.
        Vector temporary(std::move(other));
        other = std::move(*this);
        *this = std::move(temporary);
    }

    template <typename U> bool contains(const U &value) const { return find(value) != notFound; }
    static constexpr size_t notFound = static_cast<size_t>(-1);
    template <typename U> size_t find(const U &value) const
    {
        for (size_t i = 0; i < m_size; ++i) {
            if (m_buffer[i] == value)
                return i;
        }
        return notFound;
    }

    bool operator==(const Vector &other) const
    {
        return m_size == other.m_size && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(const Vector &other) const { return !(*this == other); }

private:
    T *inlineBuffer() { return reinterpret_cast<T *>(m_inline); }
    const T *inlineBuffer() const { return reinterpret_cast<const T *>(m_inline); }

    // Capacity 0 or 4 grows to 16, and 32 grows to 64.
    void expandCapacity(size_t needed) { reallocate(std::max(needed, std::max<size_t>(16, m_capacity * 2))); }

    void reallocate(size_t capacity)
    {
        ASSERT(capacity >= m_size);
        T *buffer;
        // A request the inline storage can hold lands there, which is how shrinkToFit leaves the
        // heap.
        if (capacity <= inlineCapacity)
            buffer = inlineBuffer();
        else {
            // Without this check the multiplication below could wrap and yield too small a block.
            if (capacity > static_cast<size_t>(-1) / sizeof(T))
                CRASH();
            buffer = static_cast<T *>(std::malloc(capacity * sizeof(T)));
            if (!buffer)
                CRASH();
        }
        if (buffer != m_buffer) {
            for (size_t i = 0; i < m_size; ++i) {
                // Each source is destroyed right after its move, so the old block holds no live
                // elements when it is freed.
                new (buffer + i) T(std::move(m_buffer[i]));
                m_buffer[i].~T();
            }
            freeBuffer();
        }
        m_buffer = buffer;
        m_capacity = capacity <= inlineCapacity ? inlineCapacity : capacity;
    }

    void freeBuffer()
    {
        if (m_buffer != inlineBuffer())
            std::free(m_buffer);
        m_buffer = inlineBuffer();
        m_capacity = inlineCapacity;
    }

    // This vector must hold no elements on entry, as neither path destroys any before taking over.
    void takeFrom(Vector &&other)
    {
        if (other.m_buffer == other.inlineBuffer()) {
            reserveCapacity(other.m_size);
            for (size_t i = 0; i < other.m_size; ++i)
                new (m_buffer + i) T(std::move(other.m_buffer[i]));
            m_size = other.m_size;
            other.clear();
            return;
        }
        // Taking the heap block leaves its elements at their addresses. other must then point back
        // to its inline storage, or its destructor would free the same block.
        freeBuffer();
        m_buffer = other.m_buffer;
        m_capacity = other.m_capacity;
        m_size = other.m_size;
        other.m_buffer = other.inlineBuffer();
        other.m_capacity = inlineCapacity;
        other.m_size = 0;
    }

    T *m_buffer;
    size_t m_capacity;
    size_t m_size = 0;
    // An array cannot have length zero, hence the single byte; its address still marks a vector
    // that has no heap buffer.
    alignas(T) unsigned char m_inline[inlineCapacity ? inlineCapacity * sizeof(T) : 1];
};

} // namespace VS

#endif // Vector_h
