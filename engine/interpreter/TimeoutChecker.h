#ifndef TimeoutChecker_h
#define TimeoutChecker_h

// Decides, every so many backward jumps, whether a script has run longer than allowed. The
// interpreter counts ticks down and asks didTimeOut() when they reach 0; the check adapts the
// tick count so that it falls about once per interval. An embedding layer may install a subclass.

#include <cstdint>

namespace VS {

class ExecState;
class JSGlobalObject;

class TimeoutChecker {
public:
    static constexpr uint32_t initialTicks = 1024;
    static constexpr uint32_t defaultIntervalBetweenChecks = 1000;

    virtual ~TimeoutChecker() = default;

    void setTimeoutInterval(uint32_t milliseconds) { m_timeoutInterval = milliseconds; }
    uint32_t timeoutInterval() const { return m_timeoutInterval; }
    uint32_t ticksUntilNextCheck() const { return m_ticksUntilNextCheck; }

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

    // `globalObject` is asked whether to interrupt once the time is up.
    virtual bool didTimeOut(ExecState *, JSGlobalObject *globalObject);

protected:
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
