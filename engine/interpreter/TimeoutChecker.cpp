#include "TimeoutChecker.h"

#include "ExecState.h"
#include "JSGlobalObject.h"

#include <sys/time.h>

namespace VS {

uint32_t TimeoutChecker::currentTimeMilliseconds() const
{
    // Seconds with their fraction, times 1000: a whole-second clock would make the adaptive tick
    // count overshoot by the interval's factor on every check that sees no second pass.
    timeval now;
    gettimeofday(&now, nullptr);
    double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000.0));
}

bool TimeoutChecker::didTimeOut(ExecState *exec, JSGlobalObject *globalObject)
{
    uint32_t now = currentTimeMilliseconds();
    if (!m_timeAtLastCheck) {
        m_timeAtLastCheck = now;
        return false;
    }
    uint32_t elapsed = now - m_timeAtLastCheck;
    if (!elapsed)
        elapsed = 1;
    m_timeAtLastCheck = now;
    m_timeExecuting += elapsed;

    float ticks = (static_cast<float>(m_intervalBetweenChecks) / elapsed) * m_ticksUntilNextCheck;
    // A slow clock reading can ask for more ticks than the counter holds.
    m_ticksUntilNextCheck = ticks >= 4294967040.0f ? 4294967040u : static_cast<uint32_t>(ticks);
    if (!m_ticksUntilNextCheck)
        m_ticksUntilNextCheck = initialTicks;

    if (!m_timeoutInterval || m_timeExecuting <= m_timeoutInterval)
        return false;

    JSGlobalObject *asked = globalObject;
    if (exec && !(globalObject && exec == globalObject->globalExec()) &&
        exec->globalData().dynamicGlobalObject)
        asked = exec->globalData().dynamicGlobalObject;
    if (!asked || asked->shouldInterruptScript())
        return true;
    reset();
    return false;
}

} // namespace VS
