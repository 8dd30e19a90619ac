/*
 * Calling Array and constructing with it both end in constructArrayWithSizeQuirk, so the same
 * arguments give the same kind of result either way.
 */
#include "ArrayConstructor.h"

#include "ArrayPrototype.h"
#include "CallData.h"
#include "ExecState.h"
#include "PrototypeFunction.h"

namespace VS {

static JSObject *constructWithArrayConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructArrayWithSizeQuirk(exec, args);
}

static JSValue callArrayConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return constructArrayWithSizeQuirk(exec, args);
}

// The structure for the constructor itself is handed to the base class, while functionStructure
// serves only the isArray function object.
ArrayConstructor::ArrayConstructor(ExecState *exec, RefPtr<Structure> structure,
                                   ArrayPrototype *arrayPrototype, Structure *functionStructure)
    : InternalFunction(std::move(structure))
{
    putDirect(exec->propertyNames().prototype, arrayPrototype, ReadOnly | DontEnum | DontDelete);
    putDirect(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "Array"));
    Identifier isArrayName(exec, "isArray");
    // isArray is merely hidden from enumeration: unlike "prototype" above, it can be replaced or
    // deleted by a script.
    putDirectFunction(isArrayName,
                      new (exec)
                          PrototypeFunction(exec, functionStructure, 1, isArrayName, arrayConstructorIsArray),
                      DontEnum);
}

// Hands out the native function through callData; the returned type tells the caller that the
// native member is the one filled in.
CallType ArrayConstructor::getCallData(CallData &callData)
{
    callData.native.function = callArrayConstructor;
    return CallTypeHost;
}

ConstructType ArrayConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithArrayConstructor;
    return ConstructTypeHost;
}

} // namespace VS
