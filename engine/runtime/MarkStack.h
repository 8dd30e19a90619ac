#ifndef MarkStack_h
#define MarkStack_h

// The collector's explicit work lists, so marking never recurses over the object graph: a stack
// of value ranges still to scan (mark sets: property storages, argument buffers) and a stack of
// marked cells whose children are pending. Each list lives in memory mapped from the operating
// system, starts at one page, doubles when full and is shrunk back to one page by compact().
// Number cells are recognised by the leaf bit of their block and never read.
// Arrays, the most common cells with their own marker, are recognised by their virtual table and
// marked by a direct call. Invariant: every cell on the cell stack is already marked.

#include "Collector.h"
#include "JSValue.h"
#include <cstddef>

namespace VS {

class JSCell;

size_t pageSize();

template <typename T> class MarkStackArray {
public:
    MarkStackArray();
    ~MarkStackArray();
    MarkStackArray(const MarkStackArray &) = delete;
    MarkStackArray &operator=(const MarkStackArray &) = delete;

    void append(const T &value)
    {
        if (m_top == m_capacity)
            expand();
        m_data[m_top++] = value;
    }
    T removeLast() { return m_data[--m_top]; }
    T &last() { return m_data[m_top - 1]; }
    bool isEmpty() const { return !m_top; }
    size_t size() const { return m_top; }
    void shrinkAllocation(size_t bytes);

private:
    void expand();
    T *m_data;
    size_t m_top = 0;
    size_t m_capacity;
    size_t m_allocated;
};

class MarkStack {
public:
    enum MarkSetProperties { MayContainNullValues, NoNullValues };

    MarkStack();

    // Marks the value's cell (if any) and queues it when it has children. Inline: every object
    // marks its prototype and every property through here.
    void append(JSValue value)
    {
        if (value.isCell())
            append(value.asCell());
    }
    void append(JSCell *cell)
    {
        if (Heap::isCellMarked(cell))
            return;
        Heap::markCell(cell);
        if (!Heap::isLeafCell(cell) && cell->structure()->typeInfo().hasChildren())
            m_values.append(cell);
    }
    // Queues a range of values to be marked during drain.
    void appendValues(JSValue *values, size_t count, MarkSetProperties properties = NoNullValues)
    {
        if (count)
            m_markSets.append(MarkSet(values, values + count, properties));
    }
    void drain();
    void compact();
    bool isEmpty() const { return m_markSets.isEmpty() && m_values.isEmpty(); }
    // The virtual table of exact JSArray cells (a subclass has its own and keeps its marker).
    const void *jsArrayVirtualTable() const { return m_jsArrayVirtualTable; }

private:
    struct MarkSet {
        MarkSet() = default;
        MarkSet(JSValue *values, JSValue *end, MarkSetProperties properties)
            : m_values(values), m_end(end), m_properties(properties)
        {
        }
        JSValue *m_values = nullptr;
        JSValue *m_end = nullptr;
        MarkSetProperties m_properties = NoNullValues;
    };

    void markChildren(JSCell *);

    const void *m_jsArrayVirtualTable;
    MarkStackArray<MarkSet> m_markSets;
    MarkStackArray<JSCell *> m_values;
};

} // namespace VS

#endif // MarkStack_h
