/*
 * Makes error objects for scripts, whether Error is called or used with new. Both native entry
 * points lead to constructError and differ only in how they report a failed message conversion.
 */
#include "ErrorConstructor.h"

#include "ArgList.h"
#include "CallData.h"
#include "ErrorPrototype.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"

namespace VS {

ErrorConstructor::ErrorConstructor(ExecState *exec, RefPtr<Structure> structure,
                                   ErrorPrototype *errorPrototype)
    : InternalFunction(std::move(structure))
{
    putDirectWithoutTransition(exec->propertyNames().prototype, errorPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "Error"));
}

// Returns null only when converting the message threw. It must start with no exception pending,
// since the check after toString cannot tell an older one apart; Error::create clears and later
// restores one for this reason.
JSObject *constructError(ExecState *exec, const ArgList &args)
{
    ErrorInstance *error =
        new (exec) ErrorInstance(exec->lexicalGlobalObject()->errorStructure(GeneralError));
    // Without an own message, reads fall through to the prototype's empty one. Passing null still
    // stores the text "null".
    if (!args.at(0).isUndefined()) {
        UString message = args.at(0).toString(exec);
        if (exec->hadException())
            return nullptr;
        error->putDirect(exec->propertyNames().message, jsString(exec, message), DontEnum);
    }
    return error;
}

static JSObject *constructWithErrorConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructError(exec, args);
}

static JSValue callErrorConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *error = constructError(exec, args);
    // A null pointer is turned into undefined, while the exception stays pending.
    return error ? JSValue(error) : jsUndefined();
}

CallType ErrorConstructor::getCallData(CallData &callData)
{
    callData.native.function = callErrorConstructor;
    return CallTypeHost;
}

ConstructType ErrorConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithErrorConstructor;
    return ConstructTypeHost;
}

} // namespace VS
