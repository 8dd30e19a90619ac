/*
 * Routes each property operation on a host frame's scope object either to a delegate object or to
 * the object's own storage. The delegate is read afresh in each operation, so setting or clearing
 * it takes effect with the next access. When there is one, its answer is final: a name it lacks is
 * not looked for in the activation's own properties. Marking is the exception, as it covers both
 * the activation and the delegate.
 */
#include "vscriptactivationobject_p.h"

#include "ExecState.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"

using namespace VS;

namespace VScript {

const ClassInfo VScriptActivationObject::info = {"VScriptActivationObject", nullptr, nullptr, nullptr};

// Data carries the symbol table that the base class is pointed to, so the table belongs to this
// one activation and is not shared between frames.
VScriptActivationObject::VScriptActivationObject(ExecState *exec, Register *registers, JSObject *delegate)
    : JSVariableObject(exec->globalData().activationStructure, new Data(registers, delegate))
{
}

bool VScriptActivationObject::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    if (JSObject *target = delegate())
        return target->getOwnPropertySlot(exec, name, slot);
    return JSObject::getOwnPropertySlot(exec, name, slot);
}

bool VScriptActivationObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                                       PropertyDescriptor &descriptor)
{
    if (JSObject *target = delegate())
        return target->getOwnPropertyDescriptor(exec, name, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void VScriptActivationObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names,
                                                  EnumerationMode mode)
{
    if (JSObject *target = delegate())
        return target->getOwnPropertyNames(exec, names, mode);
    JSVariableObject::getOwnPropertyNames(exec, names, mode);
}

void VScriptActivationObject::put(ExecState *exec, const Identifier &name, JSValue value,
                                  PutPropertySlot &slot)
{
    if (JSObject *target = delegate())
        return target->put(exec, name, value, slot);
    JSObject::put(exec, name, value, slot);
}

void VScriptActivationObject::put(ExecState *exec, unsigned index, JSValue value)
{
    if (JSObject *target = delegate())
        return target->put(exec, index, value);
    JSObject::put(exec, index, value);
}

void VScriptActivationObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                                unsigned attributes)
{
    if (JSObject *target = delegate())
        return target->putWithAttributes(exec, name, value, attributes);
    // A name held in the symbol table would be stored there and the work would be done. With the
    // table empty this falls through to an ordinary property, which carries the attributes.
    if (symbolTablePutWithAttributes(name, value, attributes))
        return;
    PutPropertySlot slot;
    JSObject::putWithAttributes(exec, name, value, attributes, true, slot);
}

bool VScriptActivationObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    if (JSObject *target = delegate())
        return target->deleteProperty(exec, name);
    return JSVariableObject::deleteProperty(exec, name);
}

JSValue VScriptActivationObject::lookupGetter(ExecState *exec, const Identifier &name)
{
    if (JSObject *target = delegate())
        return target->lookupGetter(exec, name);
    return JSObject::lookupGetter(exec, name);
}

JSValue VScriptActivationObject::lookupSetter(ExecState *exec, const Identifier &name)
{
    if (JSObject *target = delegate())
        return target->lookupSetter(exec, name);
    return JSObject::lookupSetter(exec, name);
}

void VScriptActivationObject::markChildren(MarkStack &markStack)
{
    // The activation's own properties are marked even while a delegate hides them, since they
    // become visible again once it is cleared.
    JSObject::markChildren(markStack);
    // The delegate is a plain pointer in Data, not a property, so without this step a collection
    // could free it while the scope still uses it.
    if (JSObject *target = delegate())
        markStack.append(target);
}

} // namespace VScript
