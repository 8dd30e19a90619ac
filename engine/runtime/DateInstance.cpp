#include "DateInstance.h"

#include "DateCache.h"
#include "ExecState.h"
#include "JSGlobalData.h"

namespace VS {

const ClassInfo DateInstance::info = { "Date", nullptr, nullptr, nullptr };

DateInstance::DateInstance(ExecState *exec, RefPtr<Structure> structure, double time)
    : JSWrapperObject(std::move(structure), jsNumber(exec, time))
{
}

DateInstance::~DateInstance() = default;

void DateInstance::setInternalNumber(ExecState *exec, double time) { setInternalValue(jsNumber(exec, time)); }

const GregorianDateTime *DateInstance::gregorianDateTime(ExecState *exec)
{
    return exec->globalData().dateCache.gregorianDateTime(m_data, internalNumber(), false);
}

const GregorianDateTime *DateInstance::gregorianDateTimeUTC(ExecState *exec)
{
    return exec->globalData().dateCache.gregorianDateTime(m_data, internalNumber(), true);
}

} // namespace VS
