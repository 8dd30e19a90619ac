#include "MarkStack.h"

#include "Collector.h"
#include "JSArray.h"
#include "JSCell.h"
#include "JSObject.h"
#include "MemoryReserve.h"
#include "Structure.h"
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace VS {

size_t pageSize()
{
    static size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// A collection cannot stop half-way: a mark stack that cannot grow takes the memory reserve.
static void *allocateRegion(size_t bytes)
{
    return allocateWithMemoryReserve(
        [bytes] { return mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0); },
        [](void *result) { return result == MAP_FAILED; });
}

template <typename T> MarkStackArray<T>::MarkStackArray() : m_allocated(pageSize())
{
    m_data = static_cast<T *>(allocateRegion(m_allocated));
    // The division rounds down, leaving any tail smaller than one element unused.
    m_capacity = m_allocated / sizeof(T);
}

template <typename T> MarkStackArray<T>::~MarkStackArray()
{
    munmap(m_data, m_allocated);
}

template <typename T> void MarkStackArray<T>::expand()
{
    size_t newAllocated = m_allocated * 2;
    // Moved by the kernel, the stack never needs its old and new size at once.
    void *moved = mremap(m_data, m_allocated, newAllocated, MREMAP_MAYMOVE);
    T *newData;
    if (moved != MAP_FAILED)
        newData = static_cast<T *>(moved);
    else {
        newData = static_cast<T *>(allocateRegion(newAllocated));
        std::memcpy(static_cast<void *>(newData), m_data, m_allocated);
        munmap(m_data, m_allocated);
    }
    m_data = newData;
    m_allocated = newAllocated;
    m_capacity = m_allocated / sizeof(T);
}

template <typename T> void MarkStackArray<T>::shrinkAllocation(size_t bytes)
{
    ASSERT(bytes >= m_top * sizeof(T));
    // Rounds up to whole pages, relying on the page size being a power of two: with 4096-byte
    // pages, 5000 becomes 8192.
    bytes = (bytes + pageSize() - 1) & ~(pageSize() - 1);
    if (bytes >= m_allocated)
        return;
    T *newData = static_cast<T *>(allocateRegion(bytes));
    std::memcpy(static_cast<void *>(newData), m_data, m_top * sizeof(T));
    munmap(m_data, m_allocated);
    m_data = newData;
    m_allocated = bytes;
    m_capacity = m_allocated / sizeof(T);
}

template class MarkStackArray<JSCell *>;

static const void *virtualTableOf(const JSCell *cell)
{
    const void *table;
    std::memcpy(&table, static_cast<const void *>(cell), sizeof table);
    return table;
}

// Read once from a throwaway array built outside the heap: its constructor only allocates the
// (empty) storage, and nothing else sees it.
static const void *readJSArrayVirtualTable()
{
    static const void *table = [] {
        alignas(JSArray) unsigned char buffer[sizeof(JSArray)];
        JSArray *array = new (static_cast<void *>(buffer)) JSArray(JSArray::createStructure(jsNull()));
        const void *result = virtualTableOf(array);
        array->~JSArray();
        return result;
    }();
    return table;
}

MarkStack::MarkStack() : m_jsArrayVirtualTable(readJSArrayVirtualTable()) {}

void MarkStack::markChildren(JSCell *cell)
{
    if (cell->structure()->typeInfo().overridesMarkChildren()) {
        // The qualified call bypasses virtual dispatch, which is only correct for an exact
        // JSArray; a subclass has a different table pointer and takes the virtual call.
        if (virtualTableOf(cell) == m_jsArrayVirtualTable)
            static_cast<JSArray *>(cell)->JSArray::markChildren(*this);
        else
            cell->markChildren(*this);
        return;
    }
    ASSERT(cell->structure()->typeInfo().type() == ObjectType);
    static_cast<JSObject *>(cell)->markChildrenDirect(*this);
}

void MarkStack::drain()
{
    static constexpr size_t pendingCellLimit = 50;
    while (!m_markSets.isEmpty() || !m_values.isEmpty()) {
        while (!m_markSets.isEmpty() && m_values.size() < pendingCellLimit) {
            MarkSet &current = m_markSets.last();
            JSCell *cellWithChildren = nullptr;
            while (current.m_values < current.m_end) {
                JSValue value = *current.m_values++;
                if (!value.isCell())
                    continue;
                JSCell *cell = value.asCell();
                if (Heap::isCellMarked(cell))
                    continue;
                Heap::markCell(cell);
                // Numbers, most of the values in large arrays, are marked without reading them.
                if (!Heap::isLeafCell(cell) && cell->structure()->typeInfo().hasChildren()) {
                    cellWithChildren = cell;
                    break;
                }
            }
            // Drop the set before its cell's children may push new sets on top of it.
            if (current.m_values >= current.m_end)
                m_markSets.removeLast();
            if (cellWithChildren)
                markChildren(cellWithChildren);
        }
        while (!m_values.isEmpty())
            markChildren(m_values.removeLast());
    }
}

void MarkStack::compact()
{
    m_markSets.shrinkAllocation(pageSize());
    m_values.shrinkAllocation(pageSize());
}

// Member definitions live in this source file, so the instantiation must be explicit. Naming the
// private MarkSet is permitted in an explicit instantiation.
template class MarkStackArray<MarkStack::MarkSet>;

} // namespace VS
