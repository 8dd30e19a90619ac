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
    // A loop whose every step may be long (a pattern search over the rest of a text) asks after
    // at most a few steps; others follow the checker's pace, which counts cheap steps.
    enum StepCost : uint32_t { CheapSteps = 1024, CostlySteps = 8 };
    explicit TimeoutPoll(ExecState *exec, StepCost cost = CheapSteps)
        : m_exec(exec), m_maximumTicks(cost), m_ticks(cost)
    {
    }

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
    bool check();

    ExecState *m_exec;
    TimeoutChecker *m_checker = nullptr;
    bool m_checkerLookedUp = false;
    bool m_timedOut = false;
    uint32_t m_maximumTicks;
    uint32_t m_ticks;
};

} // namespace VS

#endif // TimeoutPoll_h
