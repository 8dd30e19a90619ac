/*
 * Presents a host class to script as a constructor object with its enumeration keys as constants.
 * The property hooks share one order: "prototype" first, then the enumeration keys, then ordinary
 * JSObject storage. Calls and constructions both go through callInHostFrame, which pushes a frame,
 * lets execute choose the constructor to run, and pops the frame again. What execute runs depends
 * on whether the wrapper was made with a constructor function. installMetaObjectPrototype has to
 * run before newVMetaObject, which uses the structure it creates.
 */
#include "vscriptvmetaobject_p.h"

#include "vscriptengine_p.h"
#include "vscriptfunctionwrapper_p.h"
#include "vscripthostfunction_p.h"
#include "vscriptvobject_p.h"
#include "vscriptvobjectmethod_p.h"

#include <vmetaobject.h>
#include <vnamespace.h>

#include "ArgList.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "MarkStack.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"

#include <cstring>

using namespace VS;

namespace VScript {

const ClassInfo VMetaObjectWrapperObject::info = {"VMetaObject", &JSObject::info, nullptr, nullptr};

VMetaObjectWrapperObject::VMetaObjectWrapperObject(ExecState *exec, const VMetaObject *metaObject,
                                                   JSValue ctor, RefPtr<Structure> structure)
    : JSObject(std::move(structure)), m_data(new Data{metaObject, ctor, nullptr})
{
    // Until this allocation returns, m_data already exists with a null prototype, a state
    // markChildren accepts. Keep the data initialised before anything is allocated here.
    if (!ctor)
        m_data->prototype = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
}

VMetaObjectWrapperObject::~VMetaObjectWrapperObject() = default;

// Searches the enumerators in index order and stops at the first match, so if two enumerations
// share a key name, the one with the lower index supplies the number. On failure *value is left
// unset, and callers must not read it.
bool VMetaObjectWrapperObject::enumerationKeyValue(const Identifier &propertyName, int *value) const
{
    VByteArray name;
    if (!latin1MemberName(propertyName, name))
        return false;
    const VMetaObject *meta = m_data->value;
    for (int i = 0; i < meta->enumeratorCount(); ++i) {
        VMetaEnum e = meta->enumerator(i);
        for (int k = 0; k < e.keyCount(); ++k) {
            if (std::strcmp(e.key(k), name.constData()) == 0) {
                *value = e.value(k);
                return true;
            }
        }
    }
    return false;
}

bool VMetaObjectWrapperObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName,
                                                  PropertySlot &slot)
{
    if (!m_data->value)
        return false;
    // Tested ahead of the enumeration keys, so a key that happened to be called "prototype" would
    // be hidden by the real one. The other property hooks test in the same order and have to stay
    // in step.
    if (propertyName == exec->propertyNames().prototype) {
        if (m_data->ctor)
            slot.setValue(m_data->ctor.get(exec, propertyName));
        else
            slot.setValue(m_data->prototype);
        return true;
    }
    int value;
    if (enumerationKeyValue(propertyName, &value)) {
        slot.setValue(jsNumber(exec, value));
        return true;
    }
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool VMetaObjectWrapperObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                                        PropertyDescriptor &descriptor)
{
    if (!m_data->value)
        return false;
    if (propertyName == exec->propertyNames().prototype) {
        JSValue prototype = m_data->ctor ? m_data->ctor.get(exec, propertyName) : JSValue(m_data->prototype);
        // Not marked ReadOnly, because put accepts a new prototype; deleteProperty refuses the
        // name, which matches DontDelete.
        descriptor.setDescriptor(prototype, DontEnum | DontDelete);
        return true;
    }
    int value;
    if (enumerationKeyValue(propertyName, &value)) {
        descriptor.setDescriptor(jsNumber(exec, value), ReadOnly | DontDelete);
        return true;
    }
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void VMetaObjectWrapperObject::put(ExecState *exec, const Identifier &propertyName, JSValue value,
                                   PutPropertySlot &slot)
{
    if (propertyName == exec->propertyNames().prototype) {
        // With a constructor function the write goes to that function, the same place
        // getOwnPropertySlot reads from, so the wrapper never keeps a second copy that could
        // differ.
        if (m_data->ctor) {
            PutPropertySlot ctorSlot;
            m_data->ctor.put(exec, propertyName, value, ctorSlot);
        } else if (value.isObject()) {
            // Only an object can be the prototype of what the wrapper constructs.
            m_data->prototype = asObject(value);
        }
        return;
    }
    // Writes to an enumeration key are dropped silently, with no exception. Letting them through
    // to JSObject::put would store a value that getOwnPropertySlot could never return, since it
    // finds the key first.
    int enumValue;
    if (m_data->value && enumerationKeyValue(propertyName, &enumValue))
        return;
    JSObject::put(exec, propertyName, value, slot);
}

bool VMetaObjectWrapperObject::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    if (propertyName == exec->propertyNames().prototype)
        return false;
    int value;
    if (m_data->value && enumerationKeyValue(propertyName, &value))
        return false;
    return JSObject::deleteProperty(exec, propertyName);
}

void VMetaObjectWrapperObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names,
                                                   EnumerationMode mode)
{
    // Enumeration keys live in the meta-object and not in the object's storage, so the base class
    // call below would not list them.
    if (const VMetaObject *meta = m_data->value) {
        for (int i = 0; i < meta->enumeratorCount(); ++i) {
            VMetaEnum e = meta->enumerator(i);
            for (int k = 0; k < e.keyCount(); ++k)
                names.add(Identifier(exec, e.key(k)));
        }
        // Hidden, but an own property all the same.
        if (mode == AllProperties)
            names.add(exec->propertyNames().prototype);
    }
    JSObject::getOwnPropertyNames(exec, names, mode);
}

void VMetaObjectWrapperObject::markChildren(MarkStack &markStack)
{
    // The base class knows nothing of m_data, so the values held there have to be marked here or
    // the collector could free them while the wrapper still uses them.
    JSObject::markChildren(markStack);
    if (m_data->ctor)
        markStack.append(m_data->ctor);
    if (m_data->prototype)
        markStack.append(m_data->prototype);
}

CallType VMetaObjectWrapperObject::getCallData(CallData &callData)
{
    // Offered for every wrapper, even when the class has no constructor to run; that case ends as
    // a TypeError thrown by execute.
    callData.native.function = call;
    return CallTypeHost;
}

ConstructType VMetaObjectWrapperObject::getConstructData(ConstructData &constructData)
{
    constructData.native.function = construct;
    return ConstructTypeHost;
}

JSValue VMetaObjectWrapperObject::call(ExecState *exec, JSObject *callee, JSValue thisValue,
                                       const ArgList &args)
{
    // The cast below relies on this check, since the callee arrives as a plain JSObject.
    if (!callee->inherits(&info))
        return throwError(exec, TypeError, "callee is not a VMetaObject");
    JSValue self = scriptEngineFromExec(exec)->toUsableValue(thisValue);
    return static_cast<VMetaObjectWrapperObject *>(callee)->callInHostFrame(exec, self, args, false);
}

JSObject *VMetaObjectWrapperObject::construct(ExecState *exec, JSObject *callee, const ArgList &args)
{
    if (!callee->inherits(&info)) {
        throwError(exec, TypeError, "callee is not a VMetaObject");
        return nullptr;
    }
    // The `this` value is passed empty: a construction has no receiver, and callInHostFrame
    // fetches the object that belongs to the new frame when it needs one.
    JSValue result =
        static_cast<VMetaObjectWrapperObject *>(callee)->callInHostFrame(exec, JSValue(), args, true);
    return result.isObject() ? asObject(result) : nullptr;
}

JSValue VMetaObjectWrapperObject::callInHostFrame(ExecState *exec, JSValue thisValue, const ArgList &args,
                                                  bool construct)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    // Saved before pushContext, so that the engine returns to exactly this frame once the call is
    // over, whether or not the constructor threw.
    ExecState *previous = engine->currentFrame;
    ExecState *frame = engine->pushContext(exec, thisValue, args, this, construct);
    // A full register file pushed nothing: there is no frame of ours to pop.
    if (!frame)
        return throwError(exec, createStackOverflowError(exec));
    JSValue result = execute(frame, args);
    // A construction answers an object: the one made for it when the call gave none.
    if (construct && !result.isObject())
        result = engine->thisForContext(frame);
    // Has to follow thisForContext above, which still reads from the pushed frame.
    engine->popContext();
    engine->currentFrame = previous;
    return result ? result : jsUndefined();
}

// Picks the constructor in a fixed order. A wrapped host function is invoked directly through the
// public API, another callable is called as a script function, and without a constructor function
// the class's own constructors are tried. What none of these handles reaches the TypeError at the
// end.
JSValue VMetaObjectWrapperObject::execute(ExecState *frame, const ArgList &args)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(frame);
    const VMetaObject *meta = m_data->value;
    if (JSValue ctor = m_data->ctor) {
        if (ctor.isObject() && (asObject(ctor)->inherits(&FunctionWrapper::info) ||
                                asObject(ctor)->inherits(&FunctionWithArgWrapper::info))) {
            auto *function = static_cast<HostFunctionWrapper *>(asObject(ctor));
            VScriptValue result = function->invokeHostFunction(engine->contextForFrame(frame), engine->q());
            // The record can be null and its engine can be unset; such results pass on to the
            // conversion below, and only a result bound to a different engine is replaced by
            // undefined.
            VScriptValuePrivate *record = VScriptValuePrivate::get(result);
            // A value of another engine cannot enter this one.
            if (record && record->engine && record->engine != engine)
                return jsUndefined();
            return engine->scriptValueToZelkValue(result);
        }
        // Any other function is called as script would call it, with the frame's `this`.
        CallData callData;
        // A constructor object that is not callable falls through to the error below. The class's
        // own constructors are not tried for it.
        CallType callType = ctor.getCallData(callData);
        if (callType != CallTypeNone)
            return VS::call(frame, ctor, callType, callData, engine->thisForContext(frame), args);
    } else if (meta->constructorCount() > 0) {
        // Passes the index of the last constructor: a class with three has indexes 0 to 2, so 2 is
        // passed.
        JSValue result = delegateHostMethod(frame, HostCallType::Constructor, args, meta,
                                            meta->constructorCount() - 1, true, nullptr);
        // After an exception the result is no new object, so neither ownership nor prototype may
        // be touched.
        if (frame->hadException())
            return result;
        // The new object is the script's until it gets a parent.
        if (VObjectDelegate *delegate = vobjectDelegateOf(result))
            delegate->rebind(delegate->value(), VScriptEngine::AutoOwned, delegate->options());
        // The prototype object exists here: this branch runs when the constructor function is
        // empty, which is the case where the wrapper made its own.
        if (result.isObject())
            asObject(result)->setPrototype(m_data->prototype);
        return result;
    }
    VString text = VLatin1String("no constructor for ") + VString::fromLatin1(meta->className());
    return throwError(frame, TypeError, toUString(text));
}

// ---- the prototype

namespace {

JSValue metaObjectProtoFuncClassName(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSValue self = scriptEngineFromExec(exec)->toUsableValue(thisValue);
    if (!self.isObject() || !asObject(self)->inherits(&VMetaObjectWrapperObject::info))
        return throwError(exec, TypeError, "this object is not a VMetaObject");
    const VMetaObject *meta = static_cast<VMetaObjectWrapperObject *>(asObject(self))->value();
    return jsString(exec, meta ? UString(meta->className()) : UString(""));
}

} // namespace

JSValue newVMetaObject(VScriptEnginePrivate *engine, const VMetaObject *metaObject, JSValue ctor)
{
    if (!metaObject)
        return jsNull();
    ExecState *exec = engine->currentFrame;
    return new (exec) VMetaObjectWrapperObject(exec, metaObject, ctor, engine->metaObjectWrapperStructure);
}

void installMetaObjectPrototype(VScriptEnginePrivate *engine, ExecState *exec)
{
    JSGlobalObject *global = engine->originalGlobalObject();
    // Needs a structure of its own, because the one for ordinary wrappers is built from this
    // object further down. Being a wrapper itself, it also passes the class check in
    // metaObjectProtoFuncClassName.
    auto *prototype = new (exec) VMetaObjectWrapperObject(
        exec, &V::staticMetaObject, JSValue(), JSObject::createStructure(global->objectPrototype()));
    engine->metaObjectPrototype = prototype;
    prototype->putDirect(
        Identifier(exec, "className"),
        HostFunction::create(exec, global, 0, Identifier(exec, "className"), metaObjectProtoFuncClassName),
        DontEnum);
    engine->metaObjectWrapperStructure = JSObject::createStructure(prototype);
}

} // namespace VScript

// ---- VScriptEngine

VScriptValue VScriptEngine::newVMetaObject(const VMetaObject *metaObject, const VScriptValue &ctor)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    // Stays empty for a constructor that is no object or belongs to another engine. The wrapper
    // then behaves as if none had been given and uses the class's own constructors.
    JSValue ctorValue;
    // A constructor of another engine cannot be called from this one.
    if (ctor.isObject() && ctor.engine() == this)
        ctorValue = d->scriptValueToZelkValue(ctor);
    return d->scriptValueFromZelkValue(VScript::newVMetaObject(d, metaObject, ctorValue));
}
