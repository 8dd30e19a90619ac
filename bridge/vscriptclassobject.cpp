#include "vscriptclassobject_p.h"

#include "vscriptclass.h"
#include "vscriptclass_p.h"
#include "vscriptclasspropertyiterator.h"
#include "vscriptengine_p.h"
#include "vscriptstring_p.h"

#include <vlogging.h>

#include "ArgList.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "PropertyNameArray.h"

using namespace VS;

namespace VScript {

namespace {

// A callback into a class: the frame of the script operation is the engine's current frame for
// its duration, and the object is an engine-bound handle lent for that time.
class ClassCallScope {
public:
    ClassCallScope(ExecState *exec, VScriptObject *scriptObject)
        : engine(scriptEngineFromExec(exec)), m_handles(engine, engine->lentHandles),
          m_object(m_handles->lendObject(scriptObject)), m_savedFrame(engine->currentFrame)
    {
        engine->currentFrame = exec;
    }
    ~ClassCallScope() { engine->currentFrame = m_savedFrame; }
    ClassCallScope(const ClassCallScope &) = delete;
    ClassCallScope &operator=(const ClassCallScope &) = delete;

    VScriptEnginePrivate *const engine;
    VScriptValue &object() { return m_object; }
    // The value written, lent for the rest of the callback.
    const VScriptValue &lendValue(JSValue value) { return m_handles->lendValue(value); }

protected:
    LentHandles m_handles;

private:
    VScriptValue &m_object;
    ExecState *const m_savedFrame;
};

// One property access through a class: the call scope and the name, which is registered with the
// engine only if the class copies the handle.
class ClassAccess : public ClassCallScope {
public:
    // `key` is an identifier or an array index; an index is named only if the class asks for
    // more than the index.
    template <typename Key>
    ClassAccess(ExecState *exec, VScriptObject *scriptObject, const Key &key)
        : ClassCallScope(exec, scriptObject), m_name(m_handles->lendName(key))
    {
    }

    const VScriptString &name() const { return m_name; }

private:
    const VScriptString &m_name;
};

// Whether an index can skip the object's own storage: only named entries are stored there, and
// an object that stores none cannot hold the index's name (2^32 - 1 is a name, not an index).
bool ownStorageCannotHold(VScriptObject *object, unsigned index)
{
    return index != VScriptStringPrivate::noPendingIndex && object->structure()->isEmpty();
}

// An answer of the class as an engine value; an invalid value, or one of another engine, reads
// as undefined.
JSValue engineValue(VScriptEnginePrivate *engine, const VScriptValue &value)
{
    // The usual answer, a value of this engine, read straight from its record.
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    if (record && record->engine == engine && record->isJavaScript() && record->engineValue)
        return record->engineValue;
    VScriptEngine *owner = value.engine();
    if (!value.isValid() || (owner && owner != engine->q()))
        return jsUndefined();
    return engine->scriptValueToZelkValue(value);
}

bool holdsScriptValue(const VVariant &variant)
{
    return variant.userType() == vMetaTypeId<VScriptValue>();
}

unsigned attributesFromClassFlags(VScriptValue::PropertyFlags flags, JSValue value)
{
    unsigned attributes = VScriptEnginePrivate::attributesFromFlags(flags);
    // Accessor attributes describe a getter-setter pair; a plain value the class answers is
    // described as the data property it is.
    if (value.isGetterSetter()) {
        if (flags & VScriptValue::GetterProperty)
            attributes |= Getter;
        if (flags & VScriptValue::SetterProperty)
            attributes |= Setter;
    }
    return attributes;
}

// The value of a property whose reads the class handles, with its flags when `flags` is given;
// empty when the class does not handle it.
inline JSValue readProperty(VScriptClass *scriptClass, ClassAccess &access,
                            VScriptValue::PropertyFlags *flags)
{
    uint id = 0;
    if (!(scriptClass->queryProperty(access.object(), access.name(), VScriptClass::ReadAccessHandled, &id) &
          VScriptClass::ReadAccessHandled))
        return JSValue();
    if (flags)
        *flags = scriptClass->propertyFlags(access.object(), access.name(), id);
    return engineValue(access.engine, scriptClass->property(access.object(), access.name(), id));
}

// A read the class handles, as the slot's value; `key` is an identifier or an array index.
template <typename Key>
bool readIntoSlot(VScriptClass *scriptClass, VScriptObject *object, ExecState *exec, const Key &key,
                  PropertySlot &slot)
{
    ClassAccess access(exec, object, key);
    JSValue value = readProperty(scriptClass, access, nullptr);
    if (!value)
        return false;
    slot.setValue(object, value);
    return true;
}

// Hands a write to the class; false when the class does not handle writes of the name.
bool writeProperty(VScriptClass *scriptClass, ClassAccess &access, JSValue value)
{
    uint id = 0;
    if (!(scriptClass->queryProperty(access.object(), access.name(), VScriptClass::WriteAccessHandled, &id) &
          VScriptClass::WriteAccessHandled))
        return false;
    scriptClass->setProperty(access.object(), access.name(), id, access.lendValue(value));
    return true;
}

ClassObjectDelegate *classDelegateOf(JSObject *object)
{
    if (!object->inherits(&VScriptObject::info))
        return nullptr;
    VScriptObjectDelegate *delegate = static_cast<VScriptObject *>(object)->delegate();
    if (!delegate || delegate->type() != VScriptObjectDelegate::ClassObjectDelegateType)
        return nullptr;
    return static_cast<ClassObjectDelegate *>(delegate);
}

} // namespace

ClassObjectDelegate::ClassObjectDelegate(VScriptClass *scriptClass) : m_scriptClass(nullptr)
{
    setScriptClass(scriptClass);
}

ClassObjectDelegate::~ClassObjectDelegate() = default;

void ClassObjectDelegate::setScriptClass(VScriptClass *scriptClass)
{
    m_scriptClass = scriptClass;
#ifndef NDEBUG
    m_classAlive = VScriptClassPrivate::get(scriptClass)->alive;
#endif
}

VScriptClass *ClassObjectDelegate::checkedClass() const
{
#ifndef NDEBUG
    if (!*m_classAlive)
        vFatal(
            "VScriptClass: an object of a deleted script class was used; a class must outlive its objects");
#endif
    return m_scriptClass;
}

bool ClassObjectDelegate::getOwnPropertySlot(VScriptObject *object, ExecState *exec,
                                             const Identifier &propertyName, PropertySlot &slot)
{
    if (VScriptObjectDelegate::getOwnPropertySlot(object, exec, propertyName, slot))
        return true;
    return readIntoSlot(checkedClass(), object, exec, propertyName, slot);
}

bool ClassObjectDelegate::getOwnPropertySlotByIndex(VScriptObject *object, ExecState *exec, unsigned index,
                                                    PropertySlot &slot)
{
    if (!ownStorageCannotHold(object, index))
        return VScriptObjectDelegate::getOwnPropertySlotByIndex(object, exec, index, slot);
    return readIntoSlot(checkedClass(), object, exec, index, slot);
}

bool ClassObjectDelegate::getOwnPropertyDescriptor(VScriptObject *object, ExecState *exec,
                                                   const Identifier &propertyName,
                                                   PropertyDescriptor &descriptor)
{
    if (VScriptObjectDelegate::getOwnPropertyDescriptor(object, exec, propertyName, descriptor))
        return true;
    VScriptValue::PropertyFlags flags = 0;
    ClassAccess access(exec, object, propertyName);
    JSValue value = readProperty(checkedClass(), access, &flags);
    if (!value)
        return false;
    descriptor.setDescriptor(value, attributesFromClassFlags(flags, value));
    return true;
}

void ClassObjectDelegate::put(VScriptObject *object, ExecState *exec, const Identifier &propertyName,
                              JSValue value, PutPropertySlot &slot)
{
    {
        ClassAccess access(exec, object, propertyName);
        if (writeProperty(checkedClass(), access, value))
            return;
    }
    VScriptObjectDelegate::put(object, exec, propertyName, value, slot);
}

void ClassObjectDelegate::putByIndex(VScriptObject *object, ExecState *exec, unsigned index, JSValue value)
{
    if (index == VScriptStringPrivate::noPendingIndex) {
        VScriptObjectDelegate::putByIndex(object, exec, index, value);
        return;
    }
    {
        ClassAccess access(exec, object, index);
        if (writeProperty(checkedClass(), access, value))
            return;
    }
    // Not the class's: the object's own storage, without asking the class again.
    PutPropertySlot slot;
    VScriptObjectDelegate::put(object, exec, Identifier::from(exec, index), value, slot);
}

bool ClassObjectDelegate::deleteProperty(VScriptObject *object, ExecState *exec,
                                         const Identifier &propertyName)
{
    {
        VScriptClass *scriptClass = checkedClass();
        ClassAccess access(exec, object, propertyName);
        uint id = 0;
        if (scriptClass->queryProperty(access.object(), access.name(), VScriptClass::WriteAccessHandled,
                                       &id) &
            VScriptClass::WriteAccessHandled) {
            if (scriptClass->propertyFlags(access.object(), access.name(), id) &
                VScriptValue::UndeletableProperty)
                return false;
            scriptClass->setProperty(access.object(), access.name(), id, VScriptValue());
            return true;
        }
    }
    return VScriptObjectDelegate::deleteProperty(object, exec, propertyName);
}

void ClassObjectDelegate::getOwnPropertyNames(VScriptObject *object, ExecState *exec,
                                              PropertyNameArray &names, EnumerationMode mode)
{
    VScriptObjectDelegate::getOwnPropertyNames(object, exec, names, mode);
    VScriptClass *scriptClass = checkedClass();
    ClassCallScope scope(exec, object);
    std::unique_ptr<VScriptClassPropertyIterator> iterator(scriptClass->newIterator(scope.object()));
    if (!iterator)
        return;
    while (iterator->hasNext()) {
        iterator->next();
        VString name = iterator->name().toString();
        if (!name.isNull())
            names.add(Identifier(exec, toUString(name)));
    }
}

CallType ClassObjectDelegate::getCallData(VScriptObject *, CallData &callData)
{
    if (!checkedClass()->supportsExtension(VScriptClass::CallableExtension))
        return CallTypeNone;
    callData.native.function = call;
    return CallTypeHost;
}

ConstructType ClassObjectDelegate::getConstructData(VScriptObject *, ConstructData &constructData)
{
    if (!checkedClass()->supportsExtension(VScriptClass::CallableExtension))
        return ConstructTypeNone;
    constructData.native.function = construct;
    return ConstructTypeHost;
}

bool ClassObjectDelegate::hasInstance(VScriptObject *object, ExecState *exec, JSValue value, JSValue proto)
{
    VScriptClass *scriptClass = checkedClass();
    if (!scriptClass->supportsExtension(VScriptClass::HasInstanceExtension))
        return VScriptObjectDelegate::hasInstance(object, exec, value, proto);
    ClassCallScope scope(exec, object);
    VScriptValueList arguments;
    arguments << scope.object() << scope.engine->scriptValueFromZelkValue(value);
    VVariant answer =
        scriptClass->extension(VScriptClass::HasInstanceExtension, VVariant::fromValue(arguments));
    // A script class naturally answers with a script value: its boolean is the answer.
    if (holdsScriptValue(answer))
        return answer.value<VScriptValue>().toBool();
    return answer.toBool();
}

JSValue ClassObjectDelegate::call(ExecState *exec, JSObject *callee, JSValue thisValue, const ArgList &args)
{
    ClassObjectDelegate *delegate = classDelegateOf(callee);
    if (!delegate)
        return throwError(exec, TypeError, "callee is not a ClassObject object");
    VScriptClass *scriptClass = delegate->checkedClass();
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ExecState *previous = engine->currentFrame;
    ExecState *frame = engine->pushContext(exec, thisValue, args, callee);
    // A full register file pushed nothing: there is no frame of ours to pop.
    if (!frame)
        return throwError(exec, createStackOverflowError(exec));
    VVariant result = scriptClass->extension(VScriptClass::CallableExtension,
                                             VVariant::fromValue(engine->contextForFrame(frame)));
    // A VScriptValue stands for itself; any other variant is converted by its type.
    JSValue value = VScriptEnginePrivate::zelkValueFromVariant(frame, result);
    engine->popContext();
    engine->currentFrame = previous;
    return value;
}

JSObject *ClassObjectDelegate::construct(ExecState *exec, JSObject *callee, const ArgList &args)
{
    ClassObjectDelegate *delegate = classDelegateOf(callee);
    if (!delegate) {
        throwError(exec, TypeError, "callee is not a ClassObject object");
        return nullptr;
    }
    VScriptClass *scriptClass = delegate->checkedClass();
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ExecState *previous = engine->currentFrame;
    ExecState *frame = engine->pushContext(exec, JSValue(), args, callee, true);
    if (!frame) {
        throwError(exec, createStackOverflowError(exec));
        return nullptr;
    }
    VVariant result = scriptClass->extension(VScriptClass::CallableExtension,
                                             VVariant::fromValue(engine->contextForFrame(frame)));
    // Only an object the class answers as a script value replaces the new object.
    JSValue value;
    if (holdsScriptValue(result)) {
        VScriptValue answer = result.value<VScriptValue>();
        if (answer.isObject() && answer.engine() == engine->q())
            value = engine->scriptValueToZelkValue(answer);
    }
    if (!value)
        value = engine->thisForContext(frame);
    engine->popContext();
    engine->currentFrame = previous;
    return value.isObject() ? asObject(value) : nullptr;
}

} // namespace VScript

VScriptValue VScriptEngine::newObject(VScriptClass *scriptClass, const VScriptValue &data)
{
    VScriptValue result = newObject();
    if (scriptClass) {
        VScriptValue prototype = scriptClass->prototype();
        if (prototype.isValid())
            result.setPrototype(prototype);
    }
    result.setScriptClass(scriptClass);
    result.setData(data);
    return result;
}
