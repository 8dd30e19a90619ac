/*
 * Provides heap allocation for cells and the default behaviour of their virtual interface. Type
 * queries answer no, conversions give inert values, and property operations are forwarded to the
 * object that toObject returns. A cell class that overrides toObject therefore redirects reads,
 * writes, deletes and the default this conversions together.
 */
#include "JSCell.h"

#include "CallData.h"
#include "ClassInfo.h"
#include "Collector.h"
#include "ExecState.h"
#include "JSObject.h"
#include "JSString.h"
#include "Structure.h"

namespace VS {

JSCell::~JSCell() {}

void *JSCell::operator new(size_t size, ExecState *exec)
{
    return exec->heap()->allocate(size);
}
void *JSCell::operator new(size_t size, JSGlobalData *globalData)
{
    return globalData->heap.allocate(size);
}
void JSCell::operator delete(void *cell, ExecState *)
{
    Heap::abandonCell(cell);
}
void JSCell::operator delete(void *cell, JSGlobalData *)
{
    Heap::abandonCell(cell);
}

bool JSCell::inherits(const ClassInfo *info) const
{
    // The default classInfo is null, so a cell without class information inherits from nothing.
    const ClassInfo *own = classInfo();
    return own && own->isSubClassOf(info);
}

bool JSCell::isGetterSetter() const
{
    return false;
}
bool JSCell::isAPIValueWrapper() const
{
    return false;
}
bool JSCell::isPropertyNameIterator() const
{
    return false;
}
CallType JSCell::getCallData(CallData &)
{
    // The call data is left unfilled, so callers must look at the returned type before reading it.
    return CallTypeNone;
}
ConstructType JSCell::getConstructData(ConstructData &)
{
    return ConstructTypeNone;
}
bool JSCell::getUInt32(uint32_t &) const
{
    return false;
}

// Placeholder cells answer inertly; every concrete cell class overrides these.
JSValue JSCell::toPrimitive(ExecState *, PreferredPrimitiveType) const
{
    return jsUndefined();
}
bool JSCell::getPrimitiveNumber(ExecState *, double &number, JSValue &primitive)
{
    // Both outputs are set, to the same values that toNumber and toPrimitive give by default.
    number = NaN;
    primitive = jsUndefined();
    return true;
}
bool JSCell::toBoolean(ExecState *) const
{
    return false;
}
double JSCell::toNumber(ExecState *) const
{
    return NaN;
}
UString JSCell::toString(ExecState *) const
{
    return UString();
}
JSObject *JSCell::toObject(ExecState *exec) const
{
    // The forwarding methods below use the result without a null check, so an override must return
    // an object.
    return exec->globalThisValue();
}

void JSCell::markChildren(MarkStack &) {}
const ClassInfo *JSCell::classInfo() const
{
    return nullptr;
}

void JSCell::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    // The write goes to the converted object; nothing is stored in the cell itself.
    toObject(exec)->put(exec, propertyName, value, slot);
}
void JSCell::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    toObject(exec)->put(exec, propertyName, value);
}
bool JSCell::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    return toObject(exec)->deleteProperty(exec, propertyName);
}
bool JSCell::deleteProperty(ExecState *exec, unsigned propertyName)
{
    return toObject(exec)->deleteProperty(exec, propertyName);
}
JSObject *JSCell::toThisObject(ExecState *exec) const
{
    return toObject(exec);
}
UString JSCell::toThisString(ExecState *exec) const
{
    // Two virtual steps, toThisObject and then that object's toString, so overriding either
    // changes this result and toThisJSString's.
    return toThisObject(exec)->toString(exec);
}
JSString *JSCell::toThisJSString(ExecState *exec)
{
    return jsString(exec, toThisString(exec));
}
JSValue JSCell::getJSNumber()
{
    // An empty value, distinct from undefined, means there is no number.
    return JSValue();
}

bool JSCell::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    // Cells that are not objects answer every question from their wrapper object.
    JSObject *object = toObject(exec);
    // The base is set before the lookup, so the slot starts out referring to the converted object
    // and not to this cell.
    slot.setBase(object);
    if (!object->getPropertySlot(exec, propertyName, slot))
        slot.setUndefined();
    // A miss has been turned into undefined, so the answer is true either way and a caller cannot
    // use it to test whether the property exists.
    return true;
}

bool JSCell::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    // Follows the same steps as the name-keyed lookup, including true on a miss.
    JSObject *object = toObject(exec);
    slot.setBase(object);
    if (!object->getPropertySlot(exec, propertyName, slot))
        slot.setUndefined();
    return true;
}

bool JSCell::fastGetOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    // Not virtual itself, but the call it makes is, so overrides of getOwnPropertySlot still take
    // effect.
    return getOwnPropertySlot(exec, propertyName, slot);
}

bool JSCell::getString(ExecState *exec, UString &result) const
{
    // The type check is what makes the downcast valid; on false the result is left untouched.
    if (!isString())
        return false;
    result = static_cast<const JSString *>(this)->value(exec);
    return true;
}

UString JSCell::getString(ExecState *exec) const
{
    // A cell that is not a string gives a default UString; the overload returning bool reports
    // that case explicitly.
    return isString() ? static_cast<const JSString *>(this)->value(exec) : UString();
}

} // namespace VS
