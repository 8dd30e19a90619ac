#include "vscriptglobalobject_p.h"

#include "vscriptcontext.h"
#include "vscriptengine_p.h"

#include "MarkStack.h"
#include "PropertyDescriptor.h"

using namespace VS;

namespace VScript {

JSObject *GlobalObject::customGlobalObject() const
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(const_cast<GlobalObject *>(this)->globalExec());
    return engine ? engine->customGlobalObject : nullptr;
}

// ---- GlobalObject: forwards to the custom global object while one is set.

// While a custom global object is set, code run in a host function's context (an evaluate()
// from inside the function, or in a pushed context) finds "arguments" on the global object: the
// arguments of that context, which the custom object knows nothing of. Empty otherwise.
static JSValue argumentsOfCurrentContext(GlobalObject *global, ExecState *exec, const Identifier &name)
{
    if (name != exec->propertyNames().arguments)
        return JSValue();
    VScriptEnginePrivate *engine = scriptEngineFromExec(global->globalExec());
    // The count includes `this`: the global frame has none.
    if (!engine || !engine->currentFrame || !engine->currentFrame->argumentCount())
        return JSValue();
    VScriptContext *context = engine->contextForFrame(engine->currentFrame);
    return engine->scriptValueToZelkValue(context->argumentsObject());
}

bool GlobalObject::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    if (JSObject *customGlobalObject = this->customGlobalObject()) {
        if (JSValue arguments = argumentsOfCurrentContext(this, exec, name)) {
            slot.setValue(arguments);
            return true;
        }
        return customGlobalObject->getOwnPropertySlot(exec, name, slot);
    }
    return ScriptGlobalObject::getOwnPropertySlot(exec, name, slot);
}

bool GlobalObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                            PropertyDescriptor &descriptor)
{
    if (JSObject *customGlobalObject = this->customGlobalObject()) {
        if (JSValue arguments = argumentsOfCurrentContext(this, exec, name)) {
            descriptor.setDescriptor(arguments, DontEnum | DontDelete);
            return true;
        }
        return customGlobalObject->getOwnPropertyDescriptor(exec, name, descriptor);
    }
    return ScriptGlobalObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void GlobalObject::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->put(exec, name, value, slot);
    else
        ScriptGlobalObject::put(exec, name, value, slot);
}

void GlobalObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                     unsigned attributes)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->putWithAttributes(exec, name, value, attributes);
    else
        ScriptGlobalObject::putWithAttributes(exec, name, value, attributes);
}

void GlobalObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                     unsigned attributes, bool checkReadOnly, PutPropertySlot &slot)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
    else
        JSObject::putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
}

bool GlobalObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        return customGlobalObject->deleteProperty(exec, name);
    return ScriptGlobalObject::deleteProperty(exec, name);
}

void GlobalObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->getOwnPropertyNames(exec, names, mode);
    else
        ScriptGlobalObject::getOwnPropertyNames(exec, names, mode);
}

void GlobalObject::defineGetter(ExecState *exec, const Identifier &name, JSObject *getter,
                                unsigned attributes)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->defineGetter(exec, name, getter, attributes);
    else
        ScriptGlobalObject::defineGetter(exec, name, getter, attributes);
}

void GlobalObject::defineSetter(ExecState *exec, const Identifier &name, JSObject *setter,
                                unsigned attributes)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        customGlobalObject->defineSetter(exec, name, setter, attributes);
    else
        ScriptGlobalObject::defineSetter(exec, name, setter, attributes);
}

JSValue GlobalObject::lookupGetter(ExecState *exec, const Identifier &name)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        return customGlobalObject->lookupGetter(exec, name);
    return ScriptGlobalObject::lookupGetter(exec, name);
}

JSValue GlobalObject::lookupSetter(ExecState *exec, const Identifier &name)
{
    if (JSObject *customGlobalObject = this->customGlobalObject())
        return customGlobalObject->lookupSetter(exec, name);
    return ScriptGlobalObject::lookupSetter(exec, name);
}

void GlobalObject::markChildren(MarkStack &markStack)
{
    ScriptGlobalObject::markChildren(markStack);
    if (JSObject *customGlobalObject = this->customGlobalObject())
        markStack.append(customGlobalObject);
}

// ---- OriginalGlobalObjectProxy: the original global object's own behaviour, never the custom one.

const ClassInfo OriginalGlobalObjectProxy::info = {"global", nullptr, nullptr, nullptr};

bool OriginalGlobalObjectProxy::getOwnPropertySlot(ExecState *exec, const Identifier &name,
                                                   PropertySlot &slot)
{
    return originalGlobalObject->ScriptGlobalObject::getOwnPropertySlot(exec, name, slot);
}

bool OriginalGlobalObjectProxy::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                                         PropertyDescriptor &descriptor)
{
    return originalGlobalObject->ScriptGlobalObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void OriginalGlobalObjectProxy::put(ExecState *exec, const Identifier &name, JSValue value,
                                    PutPropertySlot &slot)
{
    originalGlobalObject->ScriptGlobalObject::put(exec, name, value, slot);
}

void OriginalGlobalObjectProxy::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                                  unsigned attributes)
{
    originalGlobalObject->ScriptGlobalObject::putWithAttributes(exec, name, value, attributes);
}

void OriginalGlobalObjectProxy::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                                  unsigned attributes, bool checkReadOnly,
                                                  PutPropertySlot &slot)
{
    originalGlobalObject->JSObject::putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
}

bool OriginalGlobalObjectProxy::deleteProperty(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->ScriptGlobalObject::deleteProperty(exec, name);
}

void OriginalGlobalObjectProxy::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names,
                                                    EnumerationMode mode)
{
    originalGlobalObject->ScriptGlobalObject::getOwnPropertyNames(exec, names, mode);
}

void OriginalGlobalObjectProxy::defineGetter(ExecState *exec, const Identifier &name, JSObject *getter,
                                             unsigned attributes)
{
    originalGlobalObject->ScriptGlobalObject::defineGetter(exec, name, getter, attributes);
}

void OriginalGlobalObjectProxy::defineSetter(ExecState *exec, const Identifier &name, JSObject *setter,
                                             unsigned attributes)
{
    originalGlobalObject->ScriptGlobalObject::defineSetter(exec, name, setter, attributes);
}

JSValue OriginalGlobalObjectProxy::lookupGetter(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->ScriptGlobalObject::lookupGetter(exec, name);
}

JSValue OriginalGlobalObjectProxy::lookupSetter(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->ScriptGlobalObject::lookupSetter(exec, name);
}

void OriginalGlobalObjectProxy::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    markStack.append(originalGlobalObject);
}

} // namespace VScript
