#include "vscriptobject_p.h"

#include "CallData.h"
#include "Collector.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"

using namespace VS;

// ---- VScriptObjectDelegate: the plain object's behaviour

VScriptObjectDelegate::VScriptObjectDelegate() = default;
VScriptObjectDelegate::~VScriptObjectDelegate() = default;

bool VScriptObjectDelegate::getOwnPropertySlot(VScriptObject *object, ExecState *exec,
                                               const Identifier &propertyName, PropertySlot &slot)
{
    return object->JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool VScriptObjectDelegate::getOwnPropertyDescriptor(VScriptObject *object, ExecState *exec,
                                                     const Identifier &propertyName,
                                                     PropertyDescriptor &descriptor)
{
    return object->JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void VScriptObjectDelegate::put(VScriptObject *object, ExecState *exec, const Identifier &propertyName,
                                JSValue value, PutPropertySlot &slot)
{
    object->JSObject::put(exec, propertyName, value, slot);
}

bool VScriptObjectDelegate::deleteProperty(VScriptObject *object, ExecState *exec,
                                           const Identifier &propertyName)
{
    return object->JSObject::deleteProperty(exec, propertyName);
}

void VScriptObjectDelegate::getOwnPropertyNames(VScriptObject *object, ExecState *exec,
                                                PropertyNameArray &names, EnumerationMode mode)
{
    object->JSObject::getOwnPropertyNames(exec, names, mode);
}

void VScriptObjectDelegate::markChildren(VScriptObject *object, MarkStack &markStack)
{
    object->JSObject::markChildren(markStack);
}

CallType VScriptObjectDelegate::getCallData(VScriptObject *object, CallData &callData)
{
    return object->JSObject::getCallData(callData);
}

ConstructType VScriptObjectDelegate::getConstructData(VScriptObject *object, ConstructData &constructData)
{
    return object->JSObject::getConstructData(constructData);
}

bool VScriptObjectDelegate::hasInstance(VScriptObject *object, ExecState *exec, JSValue value, JSValue proto)
{
    return object->JSObject::hasInstance(exec, value, proto);
}

bool VScriptObjectDelegate::compareToObject(VScriptObject *, ExecState *, JSObject *)
{
    return false;
}

bool VScriptObjectDelegate::getOwnPropertySlotByIndex(VScriptObject *object, ExecState *exec, unsigned index,
                                                      PropertySlot &slot)
{
    // The engine object's own indexed lookup names the index and comes back to the named lookup.
    return object->JSObject::getOwnPropertySlot(exec, index, slot);
}

void VScriptObjectDelegate::putByIndex(VScriptObject *object, ExecState *exec, unsigned index, JSValue value)
{
    object->JSObject::put(exec, index, value);
}

// ---- VScriptObject

const ClassInfo VScriptObject::info = {"Object", &JSObject::info, nullptr, nullptr};

VScriptObject::VScriptObject(RefPtr<Structure> structure) : JSObject(std::move(structure)) {}

VScriptObject::VScriptObject(RefPtr<Structure> structure, VScriptObjectDelegate *delegate)
    : JSObject(std::move(structure)), m_delegate(delegate)
{
}

VScriptObject::~VScriptObject() = default;

static_assert(sizeof(VScriptObject) <= CELL_SIZE, "a script object with its delegate fits a heap cell");

void VScriptObject::setData(JSValue data)
{
    if (!data && !m_record)
        return;
    if (!m_record)
        m_record.reset(new Record);
    m_record->data = data;
}

void VScriptObject::setDelegate(VScriptObjectDelegate *delegate)
{
    if (delegate == this->delegate())
        return;
    // Lookups cached for the old behaviour are keyed by the structure: a private structure of
    // its own makes every one of them miss. A structure that cannot be cached is already private.
    if (!structure()->isUncacheableDictionary())
        setStructure(Structure::toUncacheableDictionaryTransition(structure()));
    m_delegate.reset(delegate);
}

bool VScriptObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->getOwnPropertySlot(this, exec, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool VScriptObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                             PropertyDescriptor &descriptor)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->getOwnPropertyDescriptor(this, exec, propertyName, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

bool VScriptObject::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->getOwnPropertySlotByIndex(this, exec, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

void VScriptObject::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    if (VScriptObjectDelegate *d = delegate()) {
        d->putByIndex(this, exec, propertyName, value);
        return;
    }
    JSObject::put(exec, propertyName, value);
}

void VScriptObject::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    if (VScriptObjectDelegate *d = delegate()) {
        d->put(this, exec, propertyName, value, slot);
        return;
    }
    JSObject::put(exec, propertyName, value, slot);
}

bool VScriptObject::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->deleteProperty(this, exec, propertyName);
    return JSObject::deleteProperty(exec, propertyName);
}

void VScriptObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    if (VScriptObjectDelegate *d = delegate()) {
        d->getOwnPropertyNames(this, exec, names, mode);
        return;
    }
    JSObject::getOwnPropertyNames(exec, names, mode);
}

void VScriptObject::markChildren(MarkStack &markStack)
{
    if (m_record && m_record->data)
        markStack.append(m_record->data);
    VScriptObjectDelegate *d = m_delegate.get();
    if (!d) {
        JSObject::markChildren(markStack);
        return;
    }
    if (d->m_marking)
        return;
    d->m_marking = true;
    d->markChildren(this, markStack);
    d->m_marking = false;
}

CallType VScriptObject::getCallData(CallData &callData)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->getCallData(this, callData);
    return JSObject::getCallData(callData);
}

ConstructType VScriptObject::getConstructData(ConstructData &constructData)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->getConstructData(this, constructData);
    return JSObject::getConstructData(constructData);
}

bool VScriptObject::hasInstance(ExecState *exec, JSValue value, JSValue proto)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->hasInstance(this, exec, value, proto);
    return JSObject::hasInstance(exec, value, proto);
}

bool VScriptObject::compareToObject(ExecState *exec, JSObject *other)
{
    if (VScriptObjectDelegate *d = delegate())
        return d->compareToObject(this, exec, other);
    return JSObject::compareToObject(exec, other);
}
