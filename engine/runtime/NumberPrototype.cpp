/*
 * Installs the formatting functions on Number.prototype and adapts script calls to the plain text
 * functions. Each function first checks its receiver with thisNumberValue, so a wrong receiver
 * throws a TypeError before any argument is looked at. Those that use an argument then convert it,
 * which can run script code, and stop if that threw. Finally the number is turned into text, and
 * textOrThrow makes the outcome a script string or a thrown error.
 */
#include "NumberPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "Error.h"
#include "ExecState.h"
#include "JSString.h"
#include "NumberFormatting.h"

namespace VS {

static JSValue numberProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue numberProtoFuncToLocaleString(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue numberProtoFuncValueOf(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue numberProtoFuncToFixed(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue numberProtoFuncToExponential(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue numberProtoFuncToPrecision(ExecState *, JSObject *, JSValue, const ArgList &);

NumberPrototype::NumberPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure)
    : NumberObject(std::move(structure), jsNumber(exec, 0))
{
    putBuiltinFunction(exec, globalObject, this, "toString", 1, numberProtoFuncToString);
    putBuiltinFunction(exec, globalObject, this, "toLocaleString", 0, numberProtoFuncToLocaleString);
    putBuiltinFunction(exec, globalObject, this, "valueOf", 0, numberProtoFuncValueOf);
    putBuiltinFunction(exec, globalObject, this, "toFixed", 1, numberProtoFuncToFixed);
    putBuiltinFunction(exec, globalObject, this, "toExponential", 1, numberProtoFuncToExponential);
    putBuiltinFunction(exec, globalObject, this, "toPrecision", 1, numberProtoFuncToPrecision);
}

// Shared last step of the functions whose argument can be rejected: exactly one of an exception or
// a string comes out of the result.
static JSValue textOrThrow(ExecState *exec, const TextOrError &result)
{
    if (result.isError()) {
        // Without a message of its own, the error is thrown by its type alone.
        if (result.errorMessage())
            return throwError(exec, result.errorType(), result.errorMessage());
        return throwError(exec, result.errorType());
    }
    return jsString(exec, result.text());
}

static JSValue numberProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    JSValue radixArgument = args.at(0);
    // The undefined flag travels separately from the number: toString() passes 10 and true,
    // toString("16") passes 16 and false.
    double radix = radixArgument.isUndefined() ? 10 : radixArgument.toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    return textOrThrow(exec, numberToStringWithRadix(x, radix, radixArgument.isUndefined()));
}

static JSValue numberProtoFuncToLocaleString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    return jsString(exec, numberToLocaleText(x));
}

static JSValue numberProtoFuncValueOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    // Here x serves only the receiver check; a plain number is answered as it came, a wrapper
    // gives up its number.
    return thisValue.isNumber() ? thisValue : thisValue.getJSNumber();
}

static JSValue numberProtoFuncToFixed(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    // No undefined flag is needed: a missing argument converts to 0, which is also the default
    // digit count.
    double fractionDigits = args.at(0).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    return textOrThrow(exec, numberToFixed(x, fractionDigits));
}

static JSValue numberProtoFuncToExponential(ExecState *exec, JSObject *, JSValue thisValue,
                                            const ArgList &args)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    // A missing argument also converts to 0, so only the flag passed below tells toExponential()
    // from toExponential(0).
    double fractionDigits = args.at(0).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    return textOrThrow(exec, numberToExponential(x, fractionDigits, args.at(0).isUndefined()));
}

static JSValue numberProtoFuncToPrecision(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    double x;
    if (!thisNumberValue(thisValue, x))
        return throwError(exec, TypeError);
    // NaN survives this conversion instead of becoming 0, so the formatter still sees that the
    // argument was not a number.
    double precision = args.at(0).toIntegerPreserveNaN(exec);
    if (exec->hadException())
        return jsUndefined();
    return textOrThrow(exec, numberToPrecision(x, precision, args.at(0).isUndefined()));
}

} // namespace VS
