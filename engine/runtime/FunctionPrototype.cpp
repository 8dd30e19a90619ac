/*
 * Implements the object that functions inherit from, along with its toString, apply and call
 * methods. The constructor sets up just the length property; addFunctionProperties must run later
 * to install the methods. apply and call work alike: they ask the `this` value for its call data,
 * throw a TypeError if it is not callable, and pass the first argument on as the new `this`. They
 * differ in where the remaining arguments come from, an array-like object or the argument list
 * itself.
 */
#include "FunctionPrototype.h"

#include "ArgList.h"
#include "Arguments.h"
#include "BoundFunction.h"
#include "BuiltinSupport.h"
#include "BuiltinText.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "GlobalFunctionAlgorithms.h"
#include "JSArray.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSString.h"

namespace VS {

static JSValue callFunctionPrototype(ExecState *, JSObject *, JSValue, const ArgList &)
{
    return jsUndefined();
}

FunctionPrototype::FunctionPrototype(ExecState *exec, RefPtr<Structure> structure)
    : InternalFunction(exec, std::move(structure), exec->propertyNames().emptyIdentifier)
{
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 0), ReadOnly | DontEnum);
}

// Both out pointers are written unconditionally, so the caller must pass valid ones.
void FunctionPrototype::addFunctionProperties(ExecState *exec, JSGlobalObject *globalObject,
                                              JSObject **applyFunction, JSObject **callFunction)
{
    putBuiltinFunction(exec, globalObject, this, "toString", 0, functionProtoFuncToString);
    *applyFunction = putBuiltinFunction(exec, globalObject, this, "apply", 2, functionProtoFuncApply);
    *callFunction = putBuiltinFunction(exec, globalObject, this, "call", 1, functionProtoFuncCall);
    putBuiltinFunction(exec, globalObject, this, "bind", 1, functionProtoFuncBind);
}

CallType FunctionPrototype::getCallData(CallData &callData)
{
    callData.native.function = callFunctionPrototype;
    return CallTypeHost;
}

// The body text with a semicolon after its last statement when the body does not already end in
// one (or in a closing brace), so that the printed function reads as complete statements. The
// blanks skipped before the closing brace are those of number texts: tab, the line ends, vertical
// tab, form feed, space and the space separators.
static UString bodyWithFinalSemicolon(const UString &body)
{
    int closing = body.size() - 1;
    // Texts shorter than two characters leave here, an empty one with closing at -1, so the
    // indexing below stays in range.
    if (closing < 1 || body[closing] != '}')
        return body;
    // Walks back from the brace to the last character that is not blank. In "{ return 1 }" the
    // brace is at 11 and the walk stops at 9, on the "1".
    int position = closing - 1;
    while (position >= 0 && isStrWhiteSpace(body[position]))
        --position;
    if (position < 0 || body[position] == ';' || body[position] == '}')
        return body;
    StringBuilder builder;
    // Splits just after that character, so the original blanks stay in front of the brace: "{
    // return 1" + ";" + " }".
    builder.append(body.data(), static_cast<size_t>(position + 1));
    builder.append(';');
    builder.append(body.data() + position + 1, static_cast<size_t>(body.size() - position - 1));
    return builder.release();
}

JSValue functionProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // Only functions with script source are printed from it. A host JSFunction has none and goes
    // on to the InternalFunction test below.
    if (thisValue.inherits(&JSFunction::info)) {
        JSFunction *function = asFunction(thisValue);
        if (!function->isHostFunction()) {
            FunctionExecutable *executable = function->executable();
            UString body = bodyWithFinalSemicolon(executable->source().toString());
            return jsString(exec, concatenateTexts({"function ", function->name(exec), "(",
                                                    executable->paramString(), ") ", body}));
        }
    }
    if (thisValue.inherits(&InternalFunction::info)) {
        InternalFunction *function = static_cast<InternalFunction *>(asObject(thisValue));
        return jsString(exec,
                        concatenateTexts({"function ", function->name(exec), "() {\n    [native code]\n}"}));
    }
    return throwError(exec, TypeError, "Function.prototype.toString called on incompatible object");
}

JSValue functionProtoFuncApply(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    CallData callData;
    CallType callType = thisValue.getCallData(callData);
    if (callType == CallTypeNone)
        return throwError(exec, TypeError);

    // An undefined or null list means a call without arguments; any other primitive, as in
    // f.apply(o, 5), is a TypeError.
    JSValue argArray = args.at(1);
    MarkedArgumentBuffer applyArgs;
    if (!argArray.isUndefinedOrNull()) {
        if (!argArray.isObject())
            return throwError(exec, TypeError);
        // Arguments objects and arrays copy their elements themselves; the generic path below does
        // a property lookup per index.
        if (asObject(argArray)->classInfo() == &Arguments::info)
            static_cast<Arguments *>(asObject(argArray))->fillArgList(exec, applyArgs);
        else if (isJSArray(argArray))
            static_cast<JSArray *>(asObject(argArray))->fillArgList(exec, applyArgs);
        else {
            // Any other object is read as an array-like: its length, then each index below it.
            unsigned length = asObject(argArray)->get(exec, exec->propertyNames().length).toUInt32(exec);
            // Holes read as undefined: {length: 2, 0: "a"} gives "a" and undefined. The exception
            // test comes before each read, so a throwing length getter prevents the first one.
            for (unsigned i = 0; i < length && !exec->hadException(); ++i)
                applyArgs.append(asObject(argArray)->get(exec, i));
        }
        // The target must not run with a partly filled list; the undefined returned here merely
        // accompanies the pending exception.
        if (exec->hadException())
            return jsUndefined();
    }
    return call(exec, thisValue, callType, callData, args.at(0), applyArgs);
}

JSValue functionProtoFuncCall(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    CallData callData;
    CallType callType = thisValue.getCallData(callData);
    if (callType == CallTypeNone)
        return throwError(exec, TypeError);
    ArgList callArgs;
    // Drops the new `this`, so f.call(o, 1, 2) passes on 1 and 2.
    args.getSlice(1, callArgs);
    return call(exec, thisValue, callType, callData, args.at(0), callArgs);
}

} // namespace VS
