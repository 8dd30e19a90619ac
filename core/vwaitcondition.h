#ifndef VWAITCONDITION_H
#define VWAITCONDITION_H

// A condition that threads wait on while holding a VMutex. wait() releases the mutex while it
// sleeps and holds it again when it returns, whether it was woken or timed out. Waiting may wake
// spuriously, so callers test their predicate in a loop.

#include <vglobal.h>

#include <climits>

class VMutex;
class VWaitConditionPrivate;

class V_CORE_EXPORT VWaitCondition {
public:
    VWaitCondition();
    ~VWaitCondition();
    VWaitCondition(const VWaitCondition &) = delete;
    VWaitCondition &operator=(const VWaitCondition &) = delete;

    // `mutex` is locked by the calling thread (a recursive mutex exactly once). Answers false when
    // `timeoutMs` milliseconds passed without a wake-up; ULONG_MAX waits forever. A null mutex
    // answers false at once.
    bool wait(VMutex *mutex, unsigned long timeoutMs = ULONG_MAX);
    void wakeOne();
    void wakeAll();

private:
    VWaitConditionPrivate *d;
};

#endif // VWAITCONDITION_H
