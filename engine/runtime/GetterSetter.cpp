/*
 * Gives the accessor pair its cell behaviour: it takes its structure from the global data,
 * identifies itself to property lookup code through isGetterSetter, and keeps its two functions
 * alive during marking. The conversions return fixed neutral values.
 */
#include "GetterSetter.h"

#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSObject.h"
#include "MarkStack.h"

namespace VS {

GetterSetter::GetterSetter(ExecState *exec) : JSCell(exec->globalData().getterSetterStructure.get()) {}

bool GetterSetter::isGetterSetter() const
{
    return true;
}

void GetterSetter::markChildren(MarkStack &markStack)
{
    // A property may define just one accessor, so either pointer can be null and must not reach
    // the mark stack.
    if (m_getter)
        markStack.append(m_getter);
    if (m_setter)
        markStack.append(m_setter);
}

// An accessor pair is never a script value; these answer inertly if one leaks.
JSValue GetterSetter::toPrimitive(ExecState *, PreferredPrimitiveType) const
{
    return jsNull();
}
bool GetterSetter::getPrimitiveNumber(ExecState *, double &number, JSValue &value)
{
    number = 0;
    value = JSValue();
    return true;
}
bool GetterSetter::toBoolean(ExecState *) const
{
    return false;
}
double GetterSetter::toNumber(ExecState *) const
{
    return 0;
}
UString GetterSetter::toString(ExecState *) const
{
    return UString::null();
}
JSObject *GetterSetter::toObject(ExecState *exec) const
{
    return jsNull().toObject(exec);
}

} // namespace VS
