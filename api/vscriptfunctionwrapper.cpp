/*
 * Makes host functions callable from script: newFunction() wraps a function pointer in an engine
 * object, and the interpreter reaches that pointer through the two static proxies that the call
 * data names. Each proxy pushes a host frame, runs the function on its context, converts the
 * result, then pops the frame and restores currentFrame.
 */
#include "vscriptfunctionwrapper_p.h"

#include "vscriptengine_p.h"

#include "ArgList.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "JSGlobalObject.h"

using namespace VS;

namespace VScript {

const ClassInfo FunctionWrapper::info = { "Function", &InternalFunction::info, nullptr, nullptr };

FunctionWrapper::FunctionWrapper(ExecState *exec, RefPtr<Structure> structure, int length, const Identifier &name,
                                 VScriptEngine::FunctionSignature function)
    : InternalFunction(exec, std::move(structure), name), m_function(function)
{
    // Scripts can read the declared argument count, but cannot write, enumerate or delete it.
    putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum | DontDelete);
}

CallType FunctionWrapper::getCallData(CallData &callData)
{
    callData.native.function = proxyCall;
    return CallTypeHost;
}

ConstructType FunctionWrapper::getConstructData(ConstructData &constructData)
{
    constructData.native.function = proxyConstruct;
    return ConstructTypeHost;
}

JSValue FunctionWrapper::proxyCall(ExecState *exec, JSObject *callee, JSValue thisValue, const ArgList &args)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ExecState *previous = engine->currentFrame;
    // A null frame means the register file is full; nothing was pushed, so the early return must
    // not call popContext().
    ExecState *frame = engine->pushContext(exec, thisValue, args, callee);
    if (!frame)
        return throwError(exec, createStackOverflowError(exec));
    VScriptValue result = static_cast<FunctionWrapper *>(callee)->m_function(engine->contextForFrame(frame), engine->q());
    JSValue value = engine->scriptValueToZelkValue(result);
    engine->popContext();
    engine->currentFrame = previous;
    // An invalid host result converts to an empty value, which must not reach the script, so it
    // becomes undefined.
    return value ? value : jsUndefined();
}

JSObject *FunctionWrapper::proxyConstruct(ExecState *exec, JSObject *callee, const ArgList &args)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ExecState *previous = engine->currentFrame;
    // The empty this value is a placeholder: the constructor flag makes pushContext() create the
    // new object from the callee's "prototype".
    ExecState *frame = engine->pushContext(exec, JSValue(), args, callee, true);
    if (!frame) {
        throwError(exec, createStackOverflowError(exec));
        return nullptr;
    }
    VScriptValue result = static_cast<FunctionWrapper *>(callee)->m_function(engine->contextForFrame(frame), engine->q());
    JSValue value = engine->scriptValueToZelkValue(result);
    // As with a script constructor, only an object result replaces the new object: returning 5
    // yields this. It is read before popContext(), while the frame still exists.
    if (!value.isObject())
        value = engine->thisForContext(frame);
    engine->popContext();
    engine->currentFrame = previous;
    return value.isObject() ? asObject(value) : nullptr;
}

} // namespace VScript

VScriptValue VScriptEngine::newFunction(FunctionSignature fun, int length)
{
    return newFunction(fun, newObject(), length);
}

VScriptValue VScriptEngine::newFunction(FunctionSignature fun, const VScriptValue &prototype, int length)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    // Creating the Identifier below interns a name, which needs this engine's identifier table to
    // be current.
    VScript::APIShim shim(d);
    ExecState *exec = d->currentFrame;
    JSGlobalObject *global = d->originalGlobalObject();
    VScript::FunctionWrapper *function = new (exec) VScript::FunctionWrapper(
        exec, InternalFunction::createStructure(global->functionPrototype()), length, Identifier(exec, ""), fun);
    VScriptValue result = d->scriptValueFromZelkValue(function);
    // With a non-object or another engine's value, neither link is made and the function is still
    // returned.
    if (prototype.isObject() && prototype.engine() == this) {
        result.setProperty(VString(VLatin1String("prototype")), prototype,
                           VScriptValue::UndeletableProperty | VScriptValue::HiddenProperty);
        // setProperty() is called on a copy of the handle because the parameter is const; the copy
        // refers to the same script object.
        VScriptValue(prototype).setProperty(VString(VLatin1String("constructor")), result, VScriptValue::HiddenProperty);
    }
    return result;
}
