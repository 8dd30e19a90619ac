#include "MachineStack.h"

#include "Sanitizers.h"

#include <cstdint>
#include <pthread.h>

namespace VS {

namespace {

#if VS_ADDRESS_SANITIZER
constexpr size_t stackReserve = 1024 * 1024;
#else
constexpr size_t stackReserve = 256 * 1024;
#endif

// The lowest address the current thread may reach before it has to stop; found once per thread.
uintptr_t computeStackLimit()
{
    pthread_attr_t attributes;
    void *lowest = nullptr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attributes))
        return 0;
    pthread_attr_getstack(&attributes, &lowest, &size);
    pthread_attr_destroy(&attributes);
    uintptr_t low = reinterpret_cast<uintptr_t>(lowest);
    // A small stack keeps half of itself back rather than nothing.
    return low + (size > 2 * stackReserve ? stackReserve : size / 2);
}

thread_local uintptr_t stackLimit = 0;
thread_local bool stackLimitKnown = false;

} // namespace

bool machineStackNearlyExhausted()
{
    if (!stackLimitKnown) {
        stackLimit = computeStackLimit();
        stackLimitKnown = true;
    }
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < stackLimit;
}

} // namespace VS
