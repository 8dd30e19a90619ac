/*
 * Converts a value to true or false when called, and wraps that result in a new object when
 * constructed. The engine asks getCallData or getConstructData for the native function to run, and
 * both routes convert the first argument with the same toBoolean step.
 */
#include "BooleanConstructor.h"

#include "ArgList.h"
#include "BooleanPrototype.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalObject.h"

namespace VS {

BooleanConstructor::BooleanConstructor(ExecState *exec, RefPtr<Structure> structure,
                                       BooleanPrototype *booleanPrototype)
    : InternalFunction(std::move(structure))
{
    // The prototype property also carries DontDelete, so scripts can neither replace nor remove
    // it; length below is read-only without that flag.
    putDirectWithoutTransition(exec->propertyNames().prototype, booleanPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "Boolean"));
}

JSObject *constructBoolean(ExecState *exec, const ArgList &args)
{
    // An object argument converts to true whatever it wraps, so new Boolean(new Boolean(false))
    // holds true.
    return new (exec) BooleanObject(exec->lexicalGlobalObject()->booleanObjectStructure(),
                                    jsBoolean(args.at(0).toBoolean(exec)));
}

static JSObject *constructWithBooleanConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructBoolean(exec, args);
}

static JSValue callBooleanConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return jsBoolean(args.at(0).toBoolean(exec));
}

CallType BooleanConstructor::getCallData(CallData &callData)
{
    callData.native.function = callBooleanConstructor;
    return CallTypeHost;
}

ConstructType BooleanConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithBooleanConstructor;
    return ConstructTypeHost;
}

} // namespace VS
