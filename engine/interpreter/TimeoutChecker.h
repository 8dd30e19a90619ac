#ifndef TimeoutChecker_h
#define TimeoutChecker_h

// Decides, every so many backward jumps, whether a script has run longer than allowed. The
// interpreter counts ticks down and asks didTimeOut() when they reach 0; each check adapts the
// tick count so that checks fall about once per interval between checks. An embedding layer may
// install a subclass (to process events at each check, or to abort on request).
//
// Invariant: ticksUntilNextCheck() is never 0; time executing only grows between resets.

#include <cstdint>

namespace VS {

class ExecState;
class JSGlobalObject;

class TimeoutChecker {
public:
    static constexpr uint32_t initialTicks = 1024;
    static constexpr uint32_t defaultIntervalBetweenChecks = 1000;

    virtual ~TimeoutChecker() = default;

    // Milliseconds a script may run before it is interrupted; 0 = no limit.
    void setTimeoutInterval(uint32_t milliseconds) { m_timeoutInterval = milliseconds; }
    uint32_t timeoutInterval() const { return m_timeoutInterval; }
    // Milliseconds the checks aim to lie apart; 0 is taken as 1.
    void setIntervalBetweenChecks(uint32_t milliseconds)
    {
        m_intervalBetweenChecks = milliseconds ? milliseconds : 1;
    }
    uint32_t intervalBetweenChecks() const { return m_intervalBetweenChecks; }
    uint32_t ticksUntilNextCheck() const { return m_ticksUntilNextCheck; }
    uint32_t timeExecuting() const { return m_timeExecuting; }

    void start()
    {
        if (!m_startCount)
            reset();
        ++m_startCount;
    }
    void stop() { --m_startCount; }
    void reset()
    {
        m_ticksUntilNextCheck = initialTicks;
        m_timeAtLastCheck = 0;
        m_timeExecuting = 0;
    }
    void copyTimeoutValues(TimeoutChecker *other)
    {
        m_timeoutInterval = other->m_timeoutInterval;
        m_startCount = other->m_startCount;
        m_intervalBetweenChecks = other->m_intervalBetweenChecks;
    }

    // `globalObject` is the lexical global object of the running frame. Once the time is up, the
    // dynamic global object (the lexical one when `exec` is its global frame) is asked whether to
    // interrupt; one that declines starts the count over.
    virtual bool didTimeOut(ExecState *exec, JSGlobalObject *globalObject);

protected:
    // Wall-clock milliseconds, wrapping at 32 bits; elapsed times are differences of two readings.
    virtual uint32_t currentTimeMilliseconds() const;

private:
    uint32_t m_timeoutInterval = 0;
    uint32_t m_timeAtLastCheck = 0;
    uint32_t m_timeExecuting = 0;
    uint32_t m_startCount = 0;
    uint32_t m_ticksUntilNextCheck = initialTicks;
    uint32_t m_intervalBetweenChecks = defaultIntervalBetweenChecks;
};

} // namespace VS

#endif // TimeoutChecker_h
