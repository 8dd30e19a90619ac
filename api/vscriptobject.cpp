#include "vscriptobject_p.h"

#include "MarkStack.h"

using namespace VS;

const ClassInfo VScriptObject::info = { "Object", &JSObject::info, nullptr, nullptr };

VScriptObject::~VScriptObject()
{
    if (d)
        delete d->delegate;
}

void VScriptObject::setDelegate(VScriptObjectDelegate *delegate)
{
    Data &data = record();
    if (delegate == data.delegate)
        return;
    VScriptObjectDelegate *previous = data.delegate;
    data.delegate = delegate;
    delete previous;
}

bool VScriptObject::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    return delegate() ? delegate()->getOwnPropertySlot(this, exec, name, slot) : JSObject::getOwnPropertySlot(exec, name, slot);
}

bool VScriptObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name, PropertyDescriptor &descriptor)
{
    return delegate() ? delegate()->getOwnPropertyDescriptor(this, exec, name, descriptor)
                      : JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void VScriptObject::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    if (VScriptObjectDelegate *delegate = this->delegate())
        delegate->put(this, exec, name, value, slot);
    else
        JSObject::put(exec, name, value, slot);
}

bool VScriptObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    return delegate() ? delegate()->deleteProperty(this, exec, name) : JSObject::deleteProperty(exec, name);
}

void VScriptObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    if (VScriptObjectDelegate *delegate = this->delegate())
        delegate->getOwnPropertyNames(this, exec, names, mode);
    else
        JSObject::getOwnPropertyNames(exec, names, mode);
}

bool VScriptObject::compareToObject(ExecState *exec, JSObject *other)
{
    return delegate() ? delegate()->compareToObject(this, exec, other) : JSObject::compareToObject(exec, other);
}

void VScriptObject::markChildren(MarkStack &markStack)
{
    Data &data = record();
    if (data.marking)
        return;
    data.marking = true;
    if (data.data)
        markStack.append(data.data);
    if (data.delegate)
        data.delegate->markChildren(this, markStack);
    else
        JSObject::markChildren(markStack);
    data.marking = false;
}

VScriptObjectDelegate::~VScriptObjectDelegate() = default;

bool VScriptObjectDelegate::getOwnPropertySlot(VScriptObject *object, ExecState *exec, const Identifier &name,
                                               PropertySlot &slot)
{
    return object->JSObject::getOwnPropertySlot(exec, name, slot);
}

bool VScriptObjectDelegate::getOwnPropertyDescriptor(VScriptObject *object, ExecState *exec, const Identifier &name,
                                                     PropertyDescriptor &descriptor)
{
    return object->JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void VScriptObjectDelegate::put(VScriptObject *object, ExecState *exec, const Identifier &name, JSValue value,
                                PutPropertySlot &slot)
{
    object->JSObject::put(exec, name, value, slot);
}

bool VScriptObjectDelegate::deleteProperty(VScriptObject *object, ExecState *exec, const Identifier &name)
{
    return object->JSObject::deleteProperty(exec, name);
}

void VScriptObjectDelegate::getOwnPropertyNames(VScriptObject *object, ExecState *exec, PropertyNameArray &names,
                                                EnumerationMode mode)
{
    object->JSObject::getOwnPropertyNames(exec, names, mode);
}

void VScriptObjectDelegate::markChildren(VScriptObject *object, MarkStack &markStack)
{
    object->JSObject::markChildren(markStack);
}

bool VScriptObjectDelegate::compareToObject(VScriptObject *object, ExecState *exec, JSObject *other)
{
    return object->JSObject::compareToObject(exec, other);
}
