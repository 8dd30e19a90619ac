#ifndef ArgList_h
#define ArgList_h

// Argument lists for native code. ArgList is a read-only view (first value and count);
// MarkedArgumentBuffer is a growable list with eight values inline whose out-of-line storage is
// registered with the heap so the collector marks it. Inline values are found by the conservative
// stack scan, since the buffer lives on the machine stack.

#include "JSValue.h"
#include "Vector.h"
#include <cstddef>

namespace VS {

class Heap;
class MarkStack;

class ArgList {
public:
    ArgList() = default;
    ArgList(const JSValue *args, size_t argCount) : m_args(args), m_argCount(argCount) {}

    size_t size() const { return m_argCount; }
    bool isEmpty() const { return !m_argCount; }
    JSValue at(size_t i) const { return i < m_argCount ? m_args[i] : jsUndefined(); }
    const JSValue *begin() const { return m_args; }
    const JSValue *end() const { return m_args + m_argCount; }
    // The values from `startIndex` on when 0 < startIndex < size(); else an empty list.
    void getSlice(int startIndex, ArgList &result) const;

private:
    const JSValue *m_args = nullptr;
    size_t m_argCount = 0;
};

class MarkedArgumentBuffer {
public:
    static constexpr size_t inlineCapacity = 8;

    MarkedArgumentBuffer() = default;
    ~MarkedArgumentBuffer();
    MarkedArgumentBuffer(const MarkedArgumentBuffer &) = delete;
    MarkedArgumentBuffer &operator=(const MarkedArgumentBuffer &) = delete;

    void append(JSValue value)
    {
        if (m_isUsingInlineBuffer && m_vector.size() < inlineCapacity - 1) {
            m_vector.uncheckedAppend(value);
            return;
        }
        slowAppend(value);
    }
    void clear() { m_vector.clear(); }
    size_t size() const { return m_vector.size(); }
    bool isEmpty() const { return m_vector.isEmpty(); }
    JSValue at(size_t i) const { return i < m_vector.size() ? m_vector[i] : jsUndefined(); }
    operator ArgList() const { return ArgList(m_vector.data(), m_vector.size()); }

    void markLists(MarkStack &);

private:
    void slowAppend(JSValue);

    bool m_isUsingInlineBuffer = true;
    Heap *m_markSet = nullptr;
    Vector<JSValue, inlineCapacity> m_vector;
};

} // namespace VS

#endif // ArgList_h
