#ifndef TimeoutPoll_h
#define TimeoutPoll_h

// The engine's time limit and the host's request to stop, polled by native loops that can run
// long (the generic array functions over huge lengths, JSON walks, long pattern runs): the
// interpreter only looks at its timeout checker on backward jumps, so a loop inside a built-in
// would otherwise run to its end whatever the host asks. Every so many ticks the poll asks the
// engine's own checker, exactly as a backward jump would, so the host's event processing and
// abortEvaluation() reach these loops too.

#include <cstdint>

namespace VS {

class ExecState;
class TimeoutChecker;

class TimeoutPoll {
public:
    explicit TimeoutPoll(ExecState *exec) : m_exec(exec) {}

    // True, with the interrupted-execution exception pending, once the checker says to stop.
    bool tick()
    {
        if (m_timedOut)
            return true;
        if (--m_ticks)
            return false;
        return check();
    }
    // True when an exception is pending (thrown by the loop's own work) or the time is up.
    bool shouldStop();

private:
    static constexpr uint32_t ticksBeforeFirstCheck = 1024;
    bool check();

    ExecState *m_exec;
    TimeoutChecker *m_checker = nullptr;
    bool m_checkerLookedUp = false;
    bool m_timedOut = false;
    uint32_t m_ticks = ticksBeforeFirstCheck;
};

} // namespace VS

#endif // TimeoutPoll_h
