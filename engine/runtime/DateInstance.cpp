/*
 * Creates date objects, replaces their time values and fetches broken-down dates through the
 * engine's date cache.
 */
#include "DateInstance.h"

#include "DateCache.h"
#include "ExecState.h"
#include "JSGlobalData.h"

namespace VS {

const ClassInfo DateInstance::info = {"Date", nullptr, nullptr, nullptr};

DateInstance::DateInstance(RefPtr<Structure> structure, JSValue time)
    : JSWrapperObject(std::move(structure), time)
{
}

DateInstance *DateInstance::create(ExecState *exec, RefPtr<Structure> structure, double time)
{
    // Kept as its own statement: written inside the new expression, the number could be allocated
    // after the cell.
    JSValue number = jsNumber(exec, time);
    return new (exec) DateInstance(std::move(structure), number);
}

DateInstance::~DateInstance() = default;

void DateInstance::setInternalNumber(ExecState *exec, double time)
{
    setInternalValue(jsNumber(exec, time));
}

const GregorianDateTime *DateInstance::gregorianDateTime(ExecState *exec)
{
    // The flag picks the breakdown: false for local time, true for UTC.
    return exec->globalData().dateCache.gregorianDateTime(m_data, internalNumber(), false);
}

const GregorianDateTime *DateInstance::gregorianDateTimeUTC(ExecState *exec)
{
    return exec->globalData().dateCache.gregorianDateTime(m_data, internalNumber(), true);
}

} // namespace VS
