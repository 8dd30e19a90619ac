/*
 * Builds the wait on std::condition_variable_any: wait() wraps the caller's VMutex in an adapter,
 * and the standard condition unlocks and relocks that mutex through it around the sleep.
 */
#include "vwaitcondition.h"

#include "vmutex.h"
#include "vmutex_p.h"

#include <condition_variable>

class VWaitConditionPrivate {
public:
    std::condition_variable_any condition;
};

VWaitCondition::VWaitCondition() : d(new VWaitConditionPrivate) {}

VWaitCondition::~VWaitCondition()
{
    delete d;
}

namespace {

// condition_variable_any needs a BasicLockable; this adapts whichever mutex the VMutex uses.
struct LockAdapter {
    VMutex *mutex;
    void lock() { mutex->lock(); }
    void unlock() { mutex->unlock(); }
};

} // namespace

bool VWaitCondition::wait(VMutex *mutex, unsigned long timeoutMs)
{
    if (!mutex)
        return false;
    LockAdapter adapter{mutex};
    // ULONG_MAX takes the untimed path and is never turned into a duration; any other value, 0
    // included, is a limit in milliseconds.
    if (timeoutMs == ULONG_MAX) {
        d->condition.wait(adapter);
        return true;
    }
    return d->condition.wait_for(adapter, std::chrono::milliseconds(timeoutMs)) == std::cv_status::no_timeout;
}

void VWaitCondition::wakeOne()
{
    d->condition.notify_one();
}

void VWaitCondition::wakeAll()
{
    d->condition.notify_all();
}
