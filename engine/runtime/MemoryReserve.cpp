#include "MemoryReserve.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace VS {

namespace {

// Enough for the operation that hit the limit to finish and for the error to be made and thrown.
constexpr size_t reserveSize = 8 * 1024 * 1024;

std::mutex &reserveMutex()
{
    static std::mutex mutex;
    return mutex;
}

void *reserve = nullptr;

// Mapped directly, so that giving it back returns it to the system at once whatever the C
// library's allocator would do with a freed block. Its pages are left untouched: allocations fail
// only where address space or committed memory is limited, and the mapping counts against both
// as it is; touching it would only add its size to every process's resident memory.
void *takeReserve()
{
    void *mapping = mmap(nullptr, reserveSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapping == MAP_FAILED ? nullptr : mapping;
}

// With the reserve spent, the failure is the caller's: operator new throws std::bad_alloc, and
// the nothrow form answers null.
void outOfMemoryHandler()
{
    if (!releaseMemoryReserve())
        throw std::bad_alloc();
}

} // namespace

std::atomic<bool> memoryShortage{false};

void installMemoryReserve()
{
    std::lock_guard<std::mutex> lock(reserveMutex());
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    reserve = takeReserve();
    // A handler the host installed first keeps its place.
    if (!std::get_new_handler())
        std::set_new_handler(outOfMemoryHandler);
}

bool releaseMemoryReserve()
{
    std::lock_guard<std::mutex> lock(reserveMutex());
    if (!reserve)
        return false;
    munmap(reserve, reserveSize);
    reserve = nullptr;
    memoryShortage = true;
    return true;
}

bool replenishMemoryReserve()
{
    std::lock_guard<std::mutex> lock(reserveMutex());
    if (reserve)
        return true;
    reserve = takeReserve();
    if (!reserve)
        return false;
    memoryShortage = false;
    return true;
}

void reportOutOfMemoryAndAbort()
{
    std::fputs("VScript: out of memory\n", stderr);
    std::abort();
}

} // namespace VS
