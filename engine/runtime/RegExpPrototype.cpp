/*
 * Implements compile, exec, test and toString for regular-expression objects. Each function checks
 * the class of its this value before casting it; exec and test then hand over to the RegExpObject
 * methods. compile keeps the object but replaces its compiled RegExp and sets lastIndex back to 0.
 * toString rebuilds the literal text from ordinary property reads.
 */
#include "RegExpPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExpObject.h"

namespace VS {

static JSValue regExpProtoFuncCompile(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue regExpProtoFuncExec(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue regExpProtoFuncTest(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue regExpProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);

const ClassInfo RegExpPrototype::info = {"RegExp", &RegExpObject::info, nullptr, nullptr};

RegExpPrototype::RegExpPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure)
    : RegExpObject(std::move(structure), RegExp::create(&exec->globalData(), UString("")))
{
    putBuiltinFunction(exec, globalObject, this, "compile", 0, regExpProtoFuncCompile);
    putBuiltinFunction(exec, globalObject, this, "exec", 0, regExpProtoFuncExec);
    putBuiltinFunction(exec, globalObject, this, "test", 0, regExpProtoFuncTest);
    putBuiltinFunction(exec, globalObject, this, "toString", 0, regExpProtoFuncToString);
}

static JSValue regExpProtoFuncTest(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // asRegExpObject is an unchecked static_cast, so the class test has to come first here and in
    // the functions below.
    if (!thisValue.isObject(&RegExpObject::info))
        return throwError(exec, TypeError);
    return asRegExpObject(thisValue)->test(exec, args);
}

static JSValue regExpProtoFuncExec(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    if (!thisValue.isObject(&RegExpObject::info))
        return throwError(exec, TypeError);
    return asRegExpObject(thisValue)->exec(exec, args);
}

static JSValue regExpProtoFuncCompile(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    if (!thisValue.isObject(&RegExpObject::info))
        return throwError(exec, TypeError);

    // Everything that can fail runs before the object is touched, so when compile throws it has
    // not itself replaced the old pattern or lastIndex.
    RefPtr<RegExp> regExp;
    JSValue patternArgument = args.at(0);
    JSValue flagsArgument = args.at(1);
    // A RegExp as pattern is shared together with its own flags, so any flags argument but
    // undefined is a TypeError.
    if (patternArgument.isObject(&RegExpObject::info)) {
        if (!flagsArgument.isUndefined())
            return throwError(exec, TypeError,
                              "Cannot supply flags when constructing one RegExp from another.");
        regExp = asRegExpObject(patternArgument)->regExp();
    } else {
        // An omitted pattern is not the same as undefined: compile() uses the empty pattern, while
        // compile(undefined) converts the value and matches the text "undefined".
        UString pattern = args.isEmpty() ? UString("") : patternArgument.toString(exec);
        // Conversion can run script and throw; stopping here keeps the flags from being converted
        // while an exception is pending.
        if (exec->hadException())
            return jsUndefined();
        UString flags = flagsArgument.isUndefined() ? UString("") : flagsArgument.toString(exec);
        if (exec->hadException())
            return jsUndefined();
        regExp = RegExp::create(&exec->globalData(), pattern, flags);
    }

    // RegExp::create hands back an object even for a bad pattern, so validity is tested separately
    // before it is installed.
    if (!regExp->isValid())
        return throwError(exec, SyntaxError,
                          makeString("Invalid regular expression: ", regExp->errorMessage()));

    RegExpObject *thisObject = asRegExpObject(thisValue);
    thisObject->setRegExp(std::move(regExp));
    // The old index referred to searches with the previous pattern.
    thisObject->setLastIndex(jsNumber(exec, 0));
    return jsUndefined();
}

static JSValue regExpProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    if (!thisValue.isObject(&RegExpObject::info)) {
        if (thisValue.isObject(&RegExpPrototype::info))
            return jsNontrivialString(exec, "//");
        return throwError(exec, TypeError);
    }

    JSObject *thisObject = asObject(thisValue);
    bool global = thisObject->get(exec, Identifier(exec, "global")).toBoolean(exec);
    bool ignoreCase = thisObject->get(exec, Identifier(exec, "ignoreCase")).toBoolean(exec);
    bool multiline = thisObject->get(exec, Identifier(exec, "multiline")).toBoolean(exec);
    UString source = thisObject->get(exec, Identifier(exec, "source")).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    // Room for three flags and the terminator. With global and multiline set, flagCount ends at 2
    // and the array holds "gm", so source a gives "/a/gm".
    char flags[4];
    int flagCount = 0;
    if (global)
        flags[flagCount++] = 'g';
    if (ignoreCase)
        flags[flagCount++] = 'i';
    if (multiline)
        flags[flagCount++] = 'm';
    flags[flagCount] = '\0';
    // An empty source is written as (?:) because "//" would start a comment when read back as
    // script.
    return jsNontrivialString(exec, makeString("/", source.isEmpty() ? UString("(?:)") : source, "/",
                                               static_cast<const char *>(flags)));
}

} // namespace VS
