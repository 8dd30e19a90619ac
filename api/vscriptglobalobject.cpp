/*
 * Gives the engine two views of its global object. GlobalObject tests customGlobalObject on each
 * property operation and sends it either there or to the base class, so a replacement takes effect
 * at once and the original's own properties stay untouched underneath. OriginalGlobalObjectProxy
 * reaches those same properties by calling the base class implementation directly, past the
 * forwarding. Both take part in garbage collection by marking the object they point to. A property
 * operation added to one class generally needs its counterpart in the other, or the two views
 * drift apart.
 */
#include "vscriptglobalobject_p.h"

#include "MarkStack.h"

using namespace VS;

namespace VScript {

// ---- GlobalObject: forwards to the custom global object while one is set.

bool GlobalObject::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    // There is no fallback to the original: a name the custom object does not report is not an own
    // property here, even if the original holds it.
    if (customGlobalObject)
        return customGlobalObject->getOwnPropertySlot(exec, name, slot);
    return JSGlobalObject::getOwnPropertySlot(exec, name, slot);
}

bool GlobalObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name, PropertyDescriptor &descriptor)
{
    // Has to choose the same object as getOwnPropertySlot(), or a property's descriptor and its
    // value could come from different objects.
    if (customGlobalObject)
        return customGlobalObject->getOwnPropertyDescriptor(exec, name, descriptor);
    return JSGlobalObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void GlobalObject::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    // The write lands in one object only. A value stored while a custom object is set does not
    // appear in the original, and the caller's `slot` is handed on to whichever object does the
    // write.
    if (customGlobalObject)
        customGlobalObject->put(exec, name, value, slot);
    else
        JSGlobalObject::put(exec, name, value, slot);
}

void GlobalObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value, unsigned attributes)
{
    if (customGlobalObject)
        customGlobalObject->putWithAttributes(exec, name, value, attributes);
    else
        JSGlobalObject::putWithAttributes(exec, name, value, attributes);
}

// Forwarded separately from the shorter overload so that checkReadOnly and `slot` reach the target
// unchanged.
void GlobalObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value, unsigned attributes,
                                     bool checkReadOnly, PutPropertySlot &slot)
{
    if (customGlobalObject)
        customGlobalObject->putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
    else
        JSGlobalObject::putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
}

bool GlobalObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    // Deletes from the custom object alone; a property of the same name in the original survives
    // and can still be read through the proxy.
    if (customGlobalObject)
        return customGlobalObject->deleteProperty(exec, name);
    return JSGlobalObject::deleteProperty(exec, name);
}

void GlobalObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    // The custom object's names replace the original's in an enumeration; the two lists are not
    // merged.
    if (customGlobalObject)
        customGlobalObject->getOwnPropertyNames(exec, names, mode);
    else
        JSGlobalObject::getOwnPropertyNames(exec, names, mode);
}

void GlobalObject::defineGetter(ExecState *exec, const Identifier &name, JSObject *getter, unsigned attributes)
{
    // Accessors follow the same route as plain values, so a getter defined while a custom object
    // is set is found by the lookups that are forwarded to it.
    if (customGlobalObject)
        customGlobalObject->defineGetter(exec, name, getter, attributes);
    else
        JSGlobalObject::defineGetter(exec, name, getter, attributes);
}

void GlobalObject::defineSetter(ExecState *exec, const Identifier &name, JSObject *setter, unsigned attributes)
{
    if (customGlobalObject)
        customGlobalObject->defineSetter(exec, name, setter, attributes);
    else
        JSGlobalObject::defineSetter(exec, name, setter, attributes);
}

JSValue GlobalObject::lookupGetter(ExecState *exec, const Identifier &name)
{
    if (customGlobalObject)
        return customGlobalObject->lookupGetter(exec, name);
    return JSGlobalObject::lookupGetter(exec, name);
}

JSValue GlobalObject::lookupSetter(ExecState *exec, const Identifier &name)
{
    if (customGlobalObject)
        return customGlobalObject->lookupSetter(exec, name);
    return JSGlobalObject::lookupSetter(exec, name);
}

void GlobalObject::markChildren(MarkStack &markStack)
{
    // The base class marks first in either case, because the original's properties remain in use
    // behind the custom object. The custom object is held by a plain pointer, so without the
    // append the collector could free it while operations are still forwarded to it.
    JSGlobalObject::markChildren(markStack);
    if (customGlobalObject)
        markStack.append(customGlobalObject);
}

// ---- OriginalGlobalObjectProxy: the original global object's own behaviour, never the custom one.

const ClassInfo OriginalGlobalObjectProxy::info = { "global", nullptr, nullptr, nullptr };

// The qualified name JSGlobalObject:: switches off virtual dispatch. An unqualified call would run
// GlobalObject's override and end up in the custom object; the same holds for each forwarding call
// below.
bool OriginalGlobalObjectProxy::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    return originalGlobalObject->JSGlobalObject::getOwnPropertySlot(exec, name, slot);
}

bool OriginalGlobalObjectProxy::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                                         PropertyDescriptor &descriptor)
{
    return originalGlobalObject->JSGlobalObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

// Writes into the original's own storage, so the value is seen by scripts only while no custom
// object is set, and by the host through this proxy at any time.
void OriginalGlobalObjectProxy::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    originalGlobalObject->JSGlobalObject::put(exec, name, value, slot);
}

void OriginalGlobalObjectProxy::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                                  unsigned attributes)
{
    originalGlobalObject->JSGlobalObject::putWithAttributes(exec, name, value, attributes);
}

void OriginalGlobalObjectProxy::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                                  unsigned attributes, bool checkReadOnly, PutPropertySlot &slot)
{
    originalGlobalObject->JSGlobalObject::putWithAttributes(exec, name, value, attributes, checkReadOnly, slot);
}

// Works on the original even when a custom object has a property of the same name, which is left
// alone.
bool OriginalGlobalObjectProxy::deleteProperty(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->JSGlobalObject::deleteProperty(exec, name);
}

// Lists the original's properties, not those of the proxy object itself, which holds none of what
// is put through it.
void OriginalGlobalObjectProxy::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    originalGlobalObject->JSGlobalObject::getOwnPropertyNames(exec, names, mode);
}

void OriginalGlobalObjectProxy::defineGetter(ExecState *exec, const Identifier &name, JSObject *getter,
                                             unsigned attributes)
{
    originalGlobalObject->JSGlobalObject::defineGetter(exec, name, getter, attributes);
}

void OriginalGlobalObjectProxy::defineSetter(ExecState *exec, const Identifier &name, JSObject *setter,
                                             unsigned attributes)
{
    originalGlobalObject->JSGlobalObject::defineSetter(exec, name, setter, attributes);
}

// Finds accessors defined through this proxy, and those defined on the global object while no
// custom object was set.
JSValue OriginalGlobalObjectProxy::lookupGetter(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->JSGlobalObject::lookupGetter(exec, name);
}

JSValue OriginalGlobalObjectProxy::lookupSetter(ExecState *exec, const Identifier &name)
{
    return originalGlobalObject->JSGlobalObject::lookupSetter(exec, name);
}

// Marks the proxy's own parts through JSObject, then queues the original, so a host handle to the
// proxy keeps the original alive. When the original is marked in turn, its own markChildren()
// takes care of the custom object.
void OriginalGlobalObjectProxy::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    markStack.append(originalGlobalObject);
}

} // namespace VScript
