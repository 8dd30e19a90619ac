/*
 * The slow path of a countdown: tick() in the header counts down to zero, then check() asks the
 * interpreter's timeout checker, raises the exception if time is up and otherwise refills the
 * count.
 */
#include "TimeoutPoll.h"

#include "ExceptionHelpers.h"
#include "ExecState.h"
#include "Interpreter.h"
#include "JSGlobalData.h"
#include "JSObject.h"
#include "TimeoutChecker.h"

namespace VS {

bool TimeoutPoll::shouldStop()
{
    return m_exec->hadException() || tick();
}

bool TimeoutPoll::check()
{
    // Short loops never get here, so they never pay for finding the interpreter.
    if (!m_checkerLookedUp) {
        m_checkerLookedUp = true;
        if (Interpreter *interpreter = Interpreter::forGlobalData(&m_exec->globalData()))
            m_checker = &interpreter->timeoutChecker();
    }
    if (!m_checker) {
        m_ticks = UINT32_MAX;
        return false;
    }
    if (m_checker->didTimeOut(m_exec, m_exec->dynamicGlobalObject())) {
        m_exec->setException(JSValue(createInterruptedExecutionException(&m_exec->globalData())));
        m_timedOut = true;
        return true;
    }
    m_ticks = m_checker->ticksUntilNextCheck();
    // With a checker that asks for 1000 ticks, a CostlySteps poll waits 8 and a CheapSteps poll
    // the full 1000.
    if (m_maximumTicks < CheapSteps && m_ticks > m_maximumTicks)
        m_ticks = m_maximumTicks;
    return false;
}

} // namespace VS
