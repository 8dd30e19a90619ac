#include "vscriptfunctionwrapper_p.h"

#include "vscriptengine_p.h"

#include "ArgList.h"
#include "Debugger.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "JSGlobalObject.h"

using namespace VS;

#include <new>

namespace VScript {

const ClassInfo FunctionWrapper::info = {"Function", &InternalFunction::info, nullptr, nullptr};
const ClassInfo FunctionWithArgWrapper::info = {"Function", &InternalFunction::info, nullptr, nullptr};

HostFunctionWrapper::HostFunctionWrapper(ExecState *exec, RefPtr<Structure> structure, int length,
                                         const Identifier &name)
    : InternalFunction(exec, std::move(structure), name)
{
    putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum | DontDelete);
}

CallType HostFunctionWrapper::getCallData(CallData &callData)
{
    callData.native.function = proxyCall;
    return CallTypeHost;
}

ConstructType HostFunctionWrapper::getConstructData(ConstructData &constructData)
{
    constructData.native.function = proxyConstruct;
    // A construction through newFunction()'s wrapper shows the agent what the host function
    // answered, not the object the construction yields (callInHostFrame reports it).
    constructData.native.reportsOwnExit = classInfo() == &FunctionWrapper::info;
    return ConstructTypeHost;
}

// Runs the host function in a host frame made for the call. A full register file is a stack
// overflow for the script; nothing is pushed then, so nothing is popped.
JSValue HostFunctionWrapper::callInHostFrame(ExecState *exec, JSObject *callee, JSValue thisValue,
                                             const ArgList &args, bool construct)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    ExecState *previous = engine->currentFrame;
    // The engine leaves the exit of such a construction to us (see getConstructData).
    bool reportsExit = construct && callee->classInfo() == &FunctionWrapper::info;
    ExecState *frame = engine->pushContext(exec, thisValue, args, callee, construct);
    if (!frame) {
        JSValue error = throwError(exec, createStackOverflowError(exec));
        if (Debugger *attached = reportsExit ? engine->debugger() : nullptr)
            attached->functionExit(error, -1);
        return error;
    }
    // Memory that ran out inside the host function (in its own code or in the engine it called)
    // is the script's out-of-memory error, thrown once the host frame is gone like any other.
    bool outOfMemory = false;
    JSValue value;
    try {
        VScriptValue result =
            static_cast<HostFunctionWrapper *>(callee)->invoke(engine->contextForFrame(frame), engine->q());
        VScriptValuePrivate *record = VScriptValuePrivate::get(result);
        // A value of another engine cannot enter this one.
        value = record && record->engine && record->engine != engine ? JSValue()
                                                                     : engine->scriptValueToZelkValue(result);
    } catch (const std::bad_alloc &) {
        outOfMemory = true;
    }
    if (outOfMemory) {
        while (engine->currentFrame && engine->currentFrame != frame && engine->currentFrame != previous)
            engine->popContext(); // contexts the host pushed and could not pop
        if (engine->currentFrame == frame)
            engine->popContext();
        engine->currentFrame = previous;
        JSValue error = createOutOfMemoryErrorOrNull(exec);
        exec->setException(error);
        if (Debugger *attached = reportsExit ? engine->debugger() : nullptr)
            attached->functionExit(error, -1);
        return error;
    }
    if (Debugger *attached = reportsExit ? engine->debugger() : nullptr)
        attached->functionExit(value, -1);
    if (construct && !value.isObject())
        value = engine->thisForContext(frame);
    engine->popContext();
    engine->currentFrame = previous;
    return value ? value : jsUndefined();
}

JSValue HostFunctionWrapper::proxyCall(ExecState *exec, JSObject *callee, JSValue thisValue,
                                       const ArgList &args)
{
    return callInHostFrame(exec, callee, thisValue, args, false);
}

JSObject *HostFunctionWrapper::proxyConstruct(ExecState *exec, JSObject *callee, const ArgList &args)
{
    JSValue result = callInHostFrame(exec, callee, JSValue(), args, true);
    return result.isObject() ? asObject(result) : nullptr;
}

} // namespace VScript

namespace {

// Gives a new wrapper its "prototype" (hidden, undeletable) and the prototype its "constructor".
VScriptValue finishFunction(VScriptEnginePrivate *d, JSObject *function, const VScriptValue &prototype)
{
    VScriptValue result = d->scriptValueFromZelkValue(function);
    if (prototype.isObject() && prototype.engine() == d->q()) {
        result.setProperty(VString(VLatin1String("prototype")), prototype,
                           VScriptValue::UndeletableProperty | VScriptValue::HiddenProperty);
        VScriptValue(prototype).setProperty(VString(VLatin1String("constructor")), result,
                                            VScriptValue::HiddenProperty);
    }
    return result;
}

RefPtr<Structure> wrapperStructure(VScriptEnginePrivate *d)
{
    return InternalFunction::createStructure(d->originalGlobalObject()->functionPrototype());
}

} // namespace

VScriptValue VScriptEngine::newFunction(FunctionSignature fun, int length)
{
    return newFunction(fun, newObject(), length);
}

VScriptValue VScriptEngine::newFunction(FunctionSignature fun, const VScriptValue &prototype, int length)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    ExecState *exec = d->currentFrame;
    auto *function =
        new (exec) VScript::FunctionWrapper(exec, wrapperStructure(d), length, Identifier(exec, ""), fun);
    return finishFunction(d, function, prototype);
}

VScriptValue VScriptEngine::newFunction(FunctionWithArgSignature fun, void *arg)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    ExecState *exec = d->currentFrame;
    VScriptValue prototype = newObject();
    auto *function = new (exec)
        VScript::FunctionWithArgWrapper(exec, wrapperStructure(d), 0, Identifier(exec, ""), fun, arg);
    return finishFunction(d, function, prototype);
}
