#include "CallData.h"

#include "ArgList.h"
#include "Debugger.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "ExecState.h"
#include "JSObject.h"
#include "MachineStack.h"
#include "PrototypeFunction.h"

namespace VS {

static ScriptCallFunction s_scriptCall;
static ScriptConstructFunction s_scriptConstruct;

void setScriptCallFunctions(ScriptCallFunction callFunction, ScriptConstructFunction constructFunction)
{
    s_scriptCall = callFunction;
    s_scriptConstruct = constructFunction;
}

bool receivesThisAsGiven(JSObject *hostFunction)
{
    return hostFunction->inherits(&PrototypeFunction::info);
}
// Native code calls functions from conversions and built-ins that scripts can point at each other
// (a toString that is toLocaleString, an error whose name is itself): such a cycle never passes
// through the interpreter's own depth count, so every native call looks at the machine stack.
static bool stackOverflowed(ExecState *exec)
{
    if (!machineStackNearlyExhausted())
        return false;
    throwError(exec, createStackOverflowError(exec));
    return true;
}

JSValue call(ExecState *exec, JSValue functionObject, CallType callType, const CallData &callData,
             JSValue thisValue, const ArgList &args)
{
    if (stackOverflowed(exec))
        return jsUndefined();
    // As for a call from script code, a host function never sees a missing this: it gets the
    // global this value, which script functions also get on entry.
    if (callType == CallTypeHost) {
        Debugger *debugger = debuggerFor(exec->lexicalGlobalObject());
        if (debugger)
            debugger->callEvent(DebuggerCallFrame(exec->registers(), JSValue()), -1, -1);
        JSValue result = callData.native.function(exec, asObject(functionObject),
                                                  thisValue.isUndefinedOrNull() &&
                                                          !receivesThisAsGiven(asObject(functionObject))
                                                      ? JSValue(exec->globalThisValue())
                                                      : thisValue,
                                                  args);
        reportHostFunctionExit(exec->lexicalGlobalObject(), debugger, result);
        return result;
    }
    if (callType == CallTypeJS && s_scriptCall)
        return s_scriptCall(exec, asObject(functionObject), callData, thisValue, args);
    return jsUndefined();
}

JSValue callWithThisAsGiven(ExecState *exec, JSValue functionObject, CallType callType,
                            const CallData &callData, JSValue thisValue, const ArgList &args)
{
    if (stackOverflowed(exec))
        return jsUndefined();
    if (callType == CallTypeHost)
        return callData.native.function(exec, asObject(functionObject), thisValue, args);
    return call(exec, functionObject, callType, callData, thisValue, args);
}

JSObject *construct(ExecState *exec, JSValue constructor, ConstructType constructType,
                    const ConstructData &constructData, const ArgList &args)
{
    if (constructType == ConstructTypeHost) {
        Debugger *debugger = debuggerFor(exec->lexicalGlobalObject());
        if (debugger)
            debugger->callEvent(DebuggerCallFrame(exec->registers(), JSValue()), -1, -1);
        JSObject *result = constructData.native.function(exec, asObject(constructor), args);
        if (!constructData.native.reportsOwnExit)
            reportHostFunctionExit(exec->lexicalGlobalObject(), debugger, JSValue(result));
        return result;
    }
    if (constructType == ConstructTypeJS && s_scriptConstruct)
        return s_scriptConstruct(exec, asObject(constructor), constructData, args);
    return nullptr;
}

} // namespace VS
