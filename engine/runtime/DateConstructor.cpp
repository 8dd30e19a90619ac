/*
 * Implements the Date constructor and its functions parse, UTC and now. Construction reduces its
 * arguments to one time value, clips it and wraps it in a DateInstance, while a plain call formats
 * the current time instead. Parsing, component arithmetic and local time go through the engine's
 * date cache, and argument conversions can run script, so pending exceptions are checked after
 * them.
 */
#include "DateConstructor.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "DateCache.h"
#include "DateComponents.h"
#include "DateFormat.h"
#include "DateInstance.h"
#include "DatePrototype.h"
#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "PrototypeFunction.h"

#include <string>

namespace VS {

static JSValue dateParse(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue dateUTC(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue dateNow(ExecState *, JSObject *, JSValue, const ArgList &);

DateConstructor::DateConstructor(ExecState *exec, RefPtr<Structure> structure, Structure *functionStructure,
                                 DatePrototype *datePrototype)
    : InternalFunction(exec, std::move(structure), Identifier(exec, "Date"))
{
    // Script can neither replace nor delete the prototype; the functions below are only hidden
    // from enumeration.
    putDirectWithoutTransition(exec->propertyNames().prototype, datePrototype,
                               ReadOnly | DontEnum | DontDelete);

    // One identifier serves as both the property key and the function's own name.
    Identifier parseName(exec, "parse");
    putDirectFunctionWithoutTransition(
        parseName, new (exec) PrototypeFunction(exec, functionStructure, 1, parseName, dateParse), DontEnum);
    Identifier utcName(exec, "UTC");
    putDirectFunctionWithoutTransition(
        utcName, new (exec) PrototypeFunction(exec, functionStructure, 7, utcName, dateUTC), DontEnum);
    Identifier nowName(exec, "now");
    putDirectFunctionWithoutTransition(
        nowName, new (exec) PrototypeFunction(exec, functionStructure, 0, nowName, dateNow), DontEnum);

    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 7), ReadOnly | DontEnum);
}

static double parseDate(ExecState *exec, const UString &text)
{
    static_assert(sizeof(UChar) == sizeof(uint16_t), "date text is handed over as UTF-16 code units");
    return exec->globalData().dateCache.parseDate(reinterpret_cast<const uint16_t *>(text.data()),
                                                  static_cast<size_t>(text.size()));
}

// ToNumber of one argument; once an exception is pending no further script runs.
static DateArgumentReader argumentReader(ExecState *exec, const ArgList &args)
{
    // The argument list is captured by reference, so the reader must not outlive the native call
    // that made it.
    return [exec, &args](size_t index) {
        // If converting the first of three arguments throws, the other two read as 0 and their
        // valueOf functions are not run.
        if (exec->hadException())
            return 0.0;
        return args.at(index).toNumber(exec);
    };
}

// The number of arguments decides, not their values: `new Date(undefined)` has one argument, which
// converts to NaN and gives an invalid date, not the current time.
JSObject *constructDate(ExecState *exec, const ArgList &args)
{
    double value;
    size_t count = args.size();
    if (!count) {
        value = jsCurrentTime();
    } else if (count == 1) {
        JSValue argument = args.at(0);
        // A date's time value is copied directly. Going through its text would lose the
        // milliseconds: 1234 would come back as 1000.
        if (argument.isObject(&DateInstance::info)) {
            value = asDateInstance(argument)->internalNumber();
        } else {
            JSValue primitive = argument.toPrimitive(exec);
            // A throwing conversion leaves no usable primitive. An invalid date is still created,
            // and the exception stays pending for the caller.
            if (exec->hadException())
                value = NAN;
            else if (primitive.isString())
                value = parseDate(exec, primitive.toString(exec));
            else
                value = primitive.toNumber(exec);
        }
    } else {
        // The final false selects local time; dateUTC passes true to the same function.
        value =
            timeValueFromArguments(exec->globalData().dateCache, argumentReader(exec, args), count, false);
    }
    // DateInstance expects a clipped value: 8.64e15 is kept, anything further from zero becomes
    // NaN, and NaN stays NaN.
    return DateInstance::create(exec, exec->lexicalGlobalObject()->dateStructure(), timeClip(value));
}

static JSObject *constructWithDateConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructDate(exec, args);
}

// Date() as a function ignores its arguments.
static JSValue callDate(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    std::string text = currentLocalTimeString(exec->globalData().dateCache);
    return jsNontrivialString(exec, UString(text.data(), static_cast<int>(text.size())));
}

CallType DateConstructor::getCallData(CallData &callData)
{
    callData.native.function = callDate;
    return CallTypeHost;
}

ConstructType DateConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithDateConstructor;
    return ConstructTypeHost;
}

static JSValue dateParse(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    UString text = args.at(0).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsNumber(exec, parseDate(exec, text));
}

static JSValue dateUTC(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    double value =
        timeValueFromArguments(exec->globalData().dateCache, argumentReader(exec, args), args.size(), true);
    // After an exception the value may be built from the reader's filler zeros, so it must not be
    // returned.
    if (exec->hadException())
        return jsUndefined();
    return jsNumber(exec, value);
}

static JSValue dateNow(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    return jsNumber(exec, jsCurrentTime());
}

} // namespace VS
