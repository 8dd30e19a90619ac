/*
 * Implements numbers stored in heap cells: their conversions, and the functions that allocate
 * them. A conversion to a primitive or a number keeps the cell's value, and a conversion to an
 * object goes through constructNumber. The jsNaN functions and the ExecState form of jsNumberCell
 * lead to the one allocation from the heap's number space.
 */
#include "JSNumberCell.h"

#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSWrapperObjects.h"
#include "UString.h"
#include <cmath>
#include <new>

namespace VS {

JSNumberCell::JSNumberCell(JSGlobalData *globalData, double value)
    : JSCell(globalData->numberStructure.get()), m_value(value)
{
}

bool JSNumberCell::getUInt32(uint32_t &result) const
{
    // NaN fails both comparisons and is refused here. The range check must precede the cast, which
    // is undefined for values outside the target type.
    if (!(m_value >= 0 && m_value <= 4294967295.0))
        return false;
    result = static_cast<uint32_t>(m_value);
    // A fraction is refused: 3.5 becomes 3, which differs. Negative zero passes as 0.
    return result == m_value;
}

JSValue JSNumberCell::toPrimitive(ExecState *, PreferredPrimitiveType) const
{
    return JSValue(this);
}

bool JSNumberCell::getPrimitiveNumber(ExecState *, double &number, JSValue &primitive)
{
    number = m_value;
    primitive = JSValue(this);
    return true;
}

bool JSNumberCell::toBoolean(ExecState *) const
{
    // NaN differs from itself, so it is false, like both zeros.
    return m_value == m_value && m_value != 0;
}
double JSNumberCell::toNumber(ExecState *) const
{
    return m_value;
}
UString JSNumberCell::toString(ExecState *) const
{
    return UString::from(m_value);
}
UString JSNumberCell::toThisString(ExecState *) const
{
    return UString::from(m_value);
}
JSObject *JSNumberCell::toObject(ExecState *exec) const
{
    return constructNumber(exec, JSValue(this));
}
JSObject *JSNumberCell::toThisObject(ExecState *exec) const
{
    return constructNumber(exec, JSValue(this));
}
JSValue JSNumberCell::getJSNumber()
{
    return JSValue(this);
}

JSValue jsNumberCell(JSGlobalData *globalData, double value)
{
    return JSValue(new (globalData->heap.allocateNumber(sizeof(JSNumberCell)))
                       JSNumberCell(globalData, value));
}

JSValue jsNumberCell(ExecState *exec, double value)
{
    return jsNumberCell(&exec->globalData(), value);
}

JSValue jsNaN(ExecState *exec)
{
    return jsNumberCell(exec, NaN);
}
JSValue jsNaN(JSGlobalData *globalData)
{
    return jsNumberCell(globalData, NaN);
}

} // namespace VS
