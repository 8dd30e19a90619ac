#ifndef VirtualTable_h
#define VirtualTable_h

// The identity of a cell's most derived class, read without a virtual call: two cells share a
// virtual table exactly when they are of the same class. Hot type tests (is this exactly an
// array, exactly a function?) compare it with the table a class recorded in its constructor; the
// table is never followed.

#include <atomic>
#include <cstring>

namespace VS {

class JSCell;

inline const void *cellVirtualTable(const JSCell *cell)
{
    const void *table;
    std::memcpy(&table, static_cast<const void *>(cell), sizeof table);
    return table;
}

// One class's table, recorded by its constructor (while it runs, the cell's table is that class's,
// whatever class derives from it). Every recording stores the same value.
class RecordedVirtualTable {
public:
    void record(const JSCell *cell) { m_table.store(cellVirtualTable(cell), std::memory_order_relaxed); }
    bool matches(const JSCell *cell) const
    {
        return cellVirtualTable(cell) == m_table.load(std::memory_order_relaxed);
    }

private:
    std::atomic<const void *> m_table{nullptr};
};

} // namespace VS

#endif // VirtualTable_h
