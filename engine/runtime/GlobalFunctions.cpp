#include "GlobalFunctions.h"

#include "ArgList.h"
#include "Error.h"
#include "ExecState.h"
#include "Executable.h"
#include "GlobalFunctionAlgorithms.h"
#include "Interpreter.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "LiteralParser.h"
#include "ScopeChainNode.h"
#include "SourceCode.h"

namespace VS {

static JSValue textOrThrow(ExecState *exec, const TextOrError &result)
{
    // Some errors carry their own message, as from the encoding functions; others, as from the
    // decoding functions, give only the type.
    if (result.isError()) {
        if (result.errorMessage())
            return throwError(exec, result.errorType(), result.errorMessage());
        return throwError(exec, result.errorType());
    }
    return jsString(exec, result.text());
}

// Runs a text-to-text algorithm on ToString of the first argument.
static JSValue transformText(ExecState *exec, const ArgList &args, TextOrError (*algorithm)(const UString &))
{
    UString text = args.at(0).toString(exec);
    // ToString of an object can run script and throw; the text is then unusable and the pending
    // exception must reach the caller.
    if (exec->hadException())
        return jsUndefined();
    return textOrThrow(exec, algorithm(text));
}

JSValue globalFuncEval(ExecState *exec, JSObject *callee, JSValue thisValue, const ArgList &args)
{
    // An undefined or null this value stands for the global object, as in any other call.
    JSObject *thisObject = thisValue.toThisObject(exec);
    if (exec->hadException())
        return jsUndefined();
    JSObject *unwrapped = thisObject->unwrappedObject();
    if (!unwrapped->isGlobalObject() || static_cast<JSGlobalObject *>(unwrapped)->evalFunction() != callee)
        return throwError(
            exec, EvalError,
            "The \"this\" value passed to eval must be the global object from which eval originated");
    JSGlobalObject *globalObject = static_cast<JSGlobalObject *>(unwrapped);

    JSValue argument = args.at(0);
    if (!argument.isString())
        return argument;
    UString text = asString(argument)->value(exec);

    LiteralParser literalParser(exec, text, LiteralParser::NonStrictJSON);
    if (JSValue literal = literalParser.parseWholeText())
        return literal;
    exec->clearException();

    Interpreter *interpreter = Interpreter::forGlobalData(&exec->globalData());
    if (!interpreter)
        return throwError(exec, EvalError, "eval needs a running interpreter");
    // Indirect eval code runs in the global scope only, never in the caller's; as eval code, its
    // declarations are ordinary (deletable) properties of the global object.
    RefPtr<EvalExecutable> eval = EvalExecutable::create(exec->globalData().runtimeSource(text));
    ScopeChainNode *scopeChain = new ScopeChainNode(nullptr, globalObject, &exec->globalData(), globalObject,
                                                    globalObject->toThisObject(exec));
    JSValue exception;
    JSValue result = interpreter->execute(eval.get(), exec, thisObject, scopeChain, &exception);
    scopeChain->deref();
    if (exception) {
        exec->setException(exception);
        return jsUndefined();
    }
    return result ? result : jsUndefined();
}

JSValue globalFuncParseInt(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSValue value = args.at(0);
    int32_t radix = args.at(1).toInt32(exec);
    if (exec->hadException())
        return jsUndefined();
    // A number skips the text only for radix 0 or 10. With radix 16 its digits are read anew, so
    // parseInt(10, 16) goes through "10" and gives 16.
    if (parseIntUsesNumberDirectly(radix) && value.isNumber()) {
        if (value.isInt32Fast())
            return value;
        return jsNumber(exec, parseIntOfNumber(value.uncheckedGetNumber()));
    }
    UString text = value.toString(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsNumber(exec, parseInt(text, radix));
}

JSValue globalFuncParseFloat(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    UString text = args.at(0).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsNumber(exec, parseFloat(text));
}

JSValue globalFuncIsNaN(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return jsBoolean(globalIsNaN(args.at(0).toNumber(exec)));
}

JSValue globalFuncIsFinite(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return jsBoolean(globalIsFinite(args.at(0).toNumber(exec)));
}

JSValue globalFuncEscape(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, escape);
}
JSValue globalFuncUnescape(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, unescape);
}
JSValue globalFuncDecodeURI(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, decodeURI);
}
JSValue globalFuncDecodeURIComponent(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, decodeURIComponent);
}
JSValue globalFuncEncodeURI(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, encodeURI);
}
JSValue globalFuncEncodeURIComponent(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return transformText(exec, args, encodeURIComponent);
}

} // namespace VS
