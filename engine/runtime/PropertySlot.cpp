/*
 * Reads a found property's value, either straight from the location the slot points at or by
 * calling its getter function.
 */
#include "PropertySlot.h"

#include "ArgList.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSObject.h"

namespace VS {

JSValue PropertySlot::getValue(ExecState *exec, unsigned propertyName) const
{
    if (m_getValue == valueSlotMarker() || m_getValue == registerSlotMarker())
        return *m_data.valueSlot;
    return m_getValue(exec, Identifier::from(exec, propertyName), *this);
}

JSValue PropertySlot::functionGetter(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    // A pending exception is returned as the value, so the getter is not called on top of it.
    if (exec->hadException())
        return exec->exception();
    CallData callData;
    CallType callType = slot.m_data.getterFunction->getCallData(callData);
    return call(exec, slot.m_data.getterFunction, callType, callData, slot.slotBase(), ArgList());
}

} // namespace VS
