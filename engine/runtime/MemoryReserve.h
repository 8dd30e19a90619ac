#ifndef MemoryReserve_h
#define MemoryReserve_h

// A reserve of memory the engine holds back for the moment the process runs out. When an
// allocation fails (a collector block, or any operator new: property storage, property maps,
// string buffers), the reserve is given back to the system and the allocation is tried again, so
// the operation in progress completes and nothing is left half-built. The shortage is then
// reported once as the "Out of memory" error at the next allocation from a collected heap; once a
// later collection has freed memory, the reserve is taken again.
//
// With the reserve already spent, operator new fails as usual (std::bad_alloc, or null for the
// nothrow form), and a collector block that an allocation cannot do without ends the process with
// a message on standard error rather than silently.

#include <atomic>

namespace VS {

// Set from a release until the reserve is taken again; read on every cell allocation.
extern std::atomic<bool> memoryShortage;

// Takes the reserve and installs the operator new handler; idempotent, safe on any thread.
void installMemoryReserve();

// Gives the reserve back to the system; false when it was already spent.
bool releaseMemoryReserve();

// True from a release until the reserve is taken again.
inline bool memoryIsShort()
{
    return memoryShortage.load(std::memory_order_relaxed);
}

// Takes the reserve again if it is spent and the memory is there; true when the reserve is held.
bool replenishMemoryReserve();

// Ends the process with a message: called when memory ran out with the reserve spent.
[[noreturn]] void reportOutOfMemoryAndAbort();

// For memory the engine cannot do without (collector bookkeeping, a property table that an
// insertion already counts on): tries `allocate` again after giving back the reserve, and ends
// the process with the message once the reserve is spent. `failed` tells a failed result.
template <typename Allocate, typename Failed> auto allocateWithMemoryReserve(Allocate allocate, Failed failed)
{
    auto result = allocate();
    while (failed(result)) {
        if (!releaseMemoryReserve())
            reportOutOfMemoryAndAbort();
        result = allocate();
    }
    return result;
}

} // namespace VS

#endif // MemoryReserve_h
