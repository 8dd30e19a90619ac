/*
 * Provides String as a function and as a constructor, plus String.fromCharCode. A plain call
 * returns a primitive string, while new converts the argument the same way and wraps the result in
 * an object. Conversions can run script, so fromCharCode and the construct path check for an
 * exception before using the value.
 */
#include "StringConstructor.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "JSWrapperObjects.h"
#include "StringPrototype.h"

#include <vector>

namespace VS {

static JSValue stringFromCharCodeSlowCase(ExecState *exec, const ArgList &args)
{
    std::vector<UChar> buffer(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        // The cast keeps the low 16 bits: 65601 becomes 65, the letter A, and -1 becomes 0xFFFF.
        buffer[i] = static_cast<UChar>(args.at(i).toUInt32(exec));
        // Checked per argument so that a throwing conversion stops the later ones from running.
        if (exec->hadException())
            return jsUndefined();
    }
    return jsString(exec, UString(buffer.data(), static_cast<int>(buffer.size())));
}

static JSValue stringFromCharCode(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // The common single-argument call needs no buffer and goes through the one-character string
    // helper.
    if (args.size() == 1) {
        UChar code = static_cast<UChar>(args.at(0).toUInt32(exec));
        if (exec->hadException())
            return jsUndefined();
        return jsSingleCharacterString(exec, code);
    }
    return stringFromCharCodeSlowCase(exec, args);
}

StringConstructor::StringConstructor(ExecState *exec, JSGlobalObject *globalObject,
                                     RefPtr<Structure> structure, StringPrototype *stringPrototype)
    : InternalFunction(std::move(structure))
{
    putDirectWithoutTransition(exec->propertyNames().prototype, stringPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putBuiltinFunction(exec, globalObject, this, "fromCharCode", 1, stringFromCharCode);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "String"));
}

static JSObject *constructWithStringConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    // Absence is tested by count, not by value: new String() wraps the empty string, but new
    // String(undefined) wraps "undefined".
    if (args.isEmpty())
        return constructString(exec, jsEmptyString(exec));
    UString value = args.at(0).toString(exec);
    // The null return goes with the pending exception; no wrapper is created.
    if (exec->hadException())
        return nullptr;
    return constructString(exec, jsString(exec, value));
}

static JSValue callStringConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (args.isEmpty())
        return jsEmptyString(exec);
    return jsString(exec, args.at(0).toString(exec));
}

CallType StringConstructor::getCallData(CallData &callData)
{
    // Calls and new get separate native functions, so neither has to work out how it was invoked.
    callData.native.function = callStringConstructor;
    return CallTypeHost;
}

ConstructType StringConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithStringConstructor;
    return ConstructTypeHost;
}

} // namespace VS
