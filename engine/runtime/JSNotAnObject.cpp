/*
 * Provides the inert placeholder object and the stub exception that belongs to it.
 * createNotAnObject builds the stub, makes it the pending exception and gives the same pointer to
 * the placeholder. Conversions to a primitive or an object then answer that stub, while the other
 * conversions and the property operations answer fixed values and change nothing.
 */
#include "JSNotAnObject.h"

#include "ExecState.h"
#include "JSGlobalData.h"
#include "MarkStack.h"

namespace VS {

JSNotAnObjectErrorStub::JSNotAnObjectErrorStub(ExecState *exec, bool isNull)
    : JSObject(exec->globalData().notAnObjectErrorStubStructure), m_isNull(isNull)
{
}
bool JSNotAnObjectErrorStub::isNotAnObjectErrorStub() const
{
    return true;
}

JSNotAnObject::JSNotAnObject(ExecState *exec, JSNotAnObjectErrorStub *exception)
    : JSObject(exec->globalData().notAnObjectStructure), m_exception(exception)
{
}

JSValue JSNotAnObject::toPrimitive(ExecState *, PreferredPrimitiveType) const
{
    return m_exception;
}
bool JSNotAnObject::getPrimitiveNumber(ExecState *, double &, JSValue &)
{
    return false;
}
bool JSNotAnObject::toBoolean(ExecState *) const
{
    return false;
}
double JSNotAnObject::toNumber(ExecState *) const
{
    return NaN;
}
UString JSNotAnObject::toString(ExecState *) const
{
    return "";
}
JSObject *JSNotAnObject::toObject(ExecState *) const
{
    return m_exception;
}

// The placeholder holds its own pointer to the stub, so it marks the stub itself and doesn't
// depend on the exception still being pending.
void JSNotAnObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    markStack.append(m_exception);
}

bool JSNotAnObject::getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &)
{
    return false;
}
bool JSNotAnObject::getOwnPropertySlot(ExecState *, unsigned, PropertySlot &)
{
    return false;
}
bool JSNotAnObject::getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &)
{
    return false;
}
// Writes are dropped without raising an error, as createNotAnObject has already set the exception.
void JSNotAnObject::put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) {}
void JSNotAnObject::put(ExecState *, unsigned, JSValue) {}
bool JSNotAnObject::deleteProperty(ExecState *, const Identifier &)
{
    return false;
}
bool JSNotAnObject::deleteProperty(ExecState *, unsigned)
{
    return false;
}
void JSNotAnObject::getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) {}

JSNotAnObjectErrorStub *createNotAnObjectErrorStub(ExecState *exec, bool isNull)
{
    return new (exec) JSNotAnObjectErrorStub(exec, isNull);
}

JSObject *createNotAnObject(ExecState *exec, bool isNull)
{
    JSNotAnObjectErrorStub *stub = createNotAnObjectErrorStub(exec, isNull);
    exec->setException(stub);
    return new (exec) JSNotAnObject(exec, stub);
}

} // namespace VS
