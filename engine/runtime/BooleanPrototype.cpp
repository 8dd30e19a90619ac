/*
 * Gives Boolean.prototype its two methods, which share one way of finding their boolean. Each
 * passes its this value to thisBooleanValue, then answers the text or the primitive itself. Any
 * other this value raises a TypeError, with no conversion tried.
 */
#include "BooleanPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "Error.h"
#include "ExecState.h"
#include "JSString.h"

namespace VS {

static JSValue booleanProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue booleanProtoFuncValueOf(ExecState *, JSObject *, JSValue, const ArgList &);

// The false handed to the base class is the prototype's own wrapped value, so calling toString on
// Boolean.prototype itself answers "false".
BooleanPrototype::BooleanPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure)
    : BooleanObject(std::move(structure), jsBoolean(false))
{
    putBuiltinFunction(exec, globalObject, this, "toString", 0, booleanProtoFuncToString);
    putBuiltinFunction(exec, globalObject, this, "valueOf", 0, booleanProtoFuncValueOf);
}

// The boolean a Boolean.prototype method works on: the this value itself or a Boolean object's.
static bool thisBooleanValue(JSValue thisValue, JSValue &boolean)
{
    if (thisValue.isBoolean()) {
        boolean = thisValue;
        return true;
    }
    // The class check must come before the static_cast, which verifies nothing itself. On failure
    // the out parameter stays unset, so callers must test the result before using it.
    if (thisValue.isObject(&BooleanObject::info)) {
        boolean = static_cast<BooleanObject *>(asObject(thisValue))->internalValue();
        return true;
    }
    return false;
}

static JSValue booleanProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSValue boolean;
    if (!thisBooleanValue(thisValue, boolean))
        return throwError(exec, TypeError);
    return jsNontrivialString(exec, boolean.getBoolean() ? "true" : "false");
}

static JSValue booleanProtoFuncValueOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSValue boolean;
    if (!thisBooleanValue(thisValue, boolean))
        return throwError(exec, TypeError);
    return boolean;
}

} // namespace VS
