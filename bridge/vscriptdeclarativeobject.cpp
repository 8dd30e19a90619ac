#include "vscriptdeclarativeobject_p.h"

#include "vscriptdeclarativeclass_p.h"
#include "vscriptengine_p.h"

#include "ArgList.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "PropertyNameArray.h"

using namespace VS;

namespace VScript {

namespace {

VScriptDeclarativeClassPrivate *privateOf(VScriptDeclarativeClass *scriptClass)
{
    return VScriptDeclarativeClassPrivate::get(scriptClass);
}

} // namespace

DeclarativeObjectDelegate *declarativeDelegateOf(JSValue value)
{
    if (!value || !value.isObject() || !asObject(value)->inherits(&VScriptObject::info))
        return nullptr;
    VScriptObjectDelegate *delegate = static_cast<VScriptObject *>(asObject(value))->delegate();
    if (!delegate || delegate->type() != VScriptObjectDelegate::DeclarativeObjectDelegate)
        return nullptr;
    return static_cast<DeclarativeObjectDelegate *>(delegate);
}

bool declarativeVObject(JSValue value, VObject **object)
{
    DeclarativeObjectDelegate *delegate = declarativeDelegateOf(value);
    if (!delegate || !delegate->scriptClass()->isVObject())
        return false;
    bool ok = false;
    VObject *result = delegate->scriptClass()->toVObject(delegate->object(), &ok);
    *object = ok ? result : nullptr;
    return true;
}

bool declarativeVariant(JSValue value, VVariant *variant)
{
    DeclarativeObjectDelegate *delegate = declarativeDelegateOf(value);
    if (!delegate)
        return false;
    bool ok = false;
    VVariant result = delegate->scriptClass()->toVariant(delegate->object(), &ok);
    if (!ok)
        return false;
    *variant = result;
    return true;
}

DeclarativeObjectDelegate::DeclarativeObjectDelegate(VScriptDeclarativeClass *scriptClass,
                                                     VScriptDeclarativeClass::Object *object)
    : m_scriptClass(scriptClass), m_object(object)
{
}

DeclarativeObjectDelegate::~DeclarativeObjectDelegate() = default;

bool DeclarativeObjectDelegate::getOwnPropertySlot(VScriptObject *object, ExecState *exec,
                                                   const Identifier &propertyName, PropertySlot &slot)
{
    {
        ScopedAssignment<ExecState *> scope(privateOf(m_scriptClass)->frame, exec);
        VScriptDeclarativeClass::Identifier name = declarativeHandle(propertyName);
        if (m_scriptClass->queryProperty(m_object.get(), name, VScriptDeclarativeClass::ReadAccessHandled) &
            VScriptDeclarativeClass::ReadAccessHandled) {
            JSValue value = VScriptDeclarativeValueAccess::get(m_scriptClass->property(m_object.get(), name));
            slot.setValue(object, value ? value : jsUndefined());
            return true;
        }
    }
    return VScriptObjectDelegate::getOwnPropertySlot(object, exec, propertyName, slot);
}

void DeclarativeObjectDelegate::put(VScriptObject *object, ExecState *exec, const Identifier &propertyName,
                                    JSValue value, PutPropertySlot &slot)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ScopedAssignment<ExecState *> frameScope(engine->currentFrame, exec);
    {
        ScopedAssignment<ExecState *> scope(privateOf(m_scriptClass)->frame, exec);
        VScriptDeclarativeClass::Identifier name = declarativeHandle(propertyName);
        if (m_scriptClass->queryProperty(m_object.get(), name, VScriptDeclarativeClass::WriteAccessHandled) &
            VScriptDeclarativeClass::WriteAccessHandled) {
            m_scriptClass->setProperty(m_object.get(), name, engine->scriptValueFromZelkValue(value));
            return;
        }
    }
    VScriptObjectDelegate::put(object, exec, propertyName, value, slot);
}

void DeclarativeObjectDelegate::getOwnPropertyNames(VScriptObject *object, ExecState *exec,
                                                    PropertyNameArray &names, EnumerationMode mode)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    for (VScriptDeclarativeClass::Identifier name : m_scriptClass->propertyNames(m_object.get()))
        names.add(identifierFromHandle(engine, name));
    VScriptObjectDelegate::getOwnPropertyNames(object, exec, names, mode);
}

CallType DeclarativeObjectDelegate::getCallData(VScriptObject *, CallData &callData)
{
    if (!m_scriptClass->supportsCall())
        return CallTypeNone;
    callData.native.function = call;
    return CallTypeHost;
}

bool DeclarativeObjectDelegate::compareToObject(VScriptObject *, ExecState *, JSObject *other)
{
    DeclarativeObjectDelegate *otherDelegate = declarativeDelegateOf(JSValue(other));
    if (!otherDelegate || otherDelegate->m_scriptClass != m_scriptClass)
        return false;
    return m_scriptClass->compare(m_object.get(), otherDelegate->m_object.get());
}

JSValue DeclarativeObjectDelegate::call(ExecState *exec, JSObject *callee, JSValue thisValue,
                                        const ArgList &args)
{
    DeclarativeObjectDelegate *delegate = declarativeDelegateOf(JSValue(callee));
    if (!delegate)
        return throwError(exec, TypeError, "callee is not a DeclarativeObject object");
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ScopedAssignment<ExecState *> frameScope(engine->currentFrame, exec);
    ExecState *frame = engine->pushContext(exec, thisValue, args, callee);
    // A full register file pushed nothing: there is no context to call with and none to pop.
    if (!frame)
        return throwError(exec, createStackOverflowError(exec));
    VScriptDeclarativeClass *scriptClass = delegate->m_scriptClass;
    VScriptContext *context = engine->contextForFrame(frame);
    JSValue result;
    {
        ScopedAssignment<ExecState *> scope(privateOf(scriptClass)->frame, frame);
        result = VScriptDeclarativeValueAccess::get(scriptClass->call(delegate->object(), context));
    }
    engine->popContext();
    return result ? result : jsUndefined();
}

} // namespace VScript
