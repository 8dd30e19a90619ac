#include "TimeoutChecker.h"

#include <ctime>

namespace VS {

uint32_t TimeoutChecker::currentTimeMilliseconds() const
{
    return static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)) * 1000u);
}

bool TimeoutChecker::didTimeOut(ExecState *, JSGlobalObject *)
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

    m_ticksUntilNextCheck = static_cast<uint32_t>((static_cast<float>(m_intervalBetweenChecks) / elapsed) * m_ticksUntilNextCheck);
    if (!m_ticksUntilNextCheck)
        m_ticksUntilNextCheck = initialTicks;

    if (!m_timeoutInterval || m_timeExecuting <= m_timeoutInterval)
        return false;
    // A global object that declines to interrupt would be asked here; the default agrees.
    return true;
}

} // namespace VS
