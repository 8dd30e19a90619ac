#include "Operations.h"

#include "CallData.h"
#include "ExecState.h"
#include "JSObject.h"
#include "JSString.h"

namespace VS {

// One string operand is enough to make the result text: 1 + "2" gives "12". With none, both become
// numbers, so true + 1 gives 2 and null + 1 gives 1.
JSValue jsAddSlowCase(ExecState *exec, JSValue v1, JSValue v2)
{
    // Both conversions run before any check, as the language orders them.
    JSValue p1 = v1.toPrimitive(exec);
    JSValue p2 = v2.toPrimitive(exec);
    if (p1.isString()) {
        if (p2.isString())
            return jsString(exec, asString(p1), asString(p2));
        return jsString(exec, asString(p1), p2.toString(exec));
    }
    if (p2.isString())
        return jsString(exec, p1.toString(exec), asString(p2));
    return jsNumber(exec, p1.toNumber(exec) + p2.toNumber(exec));
}

// Both values must already be strings, as asString only casts. "Less or equal" is built from `<`
// alone: "a" <= "a" is !("a" < "a"), which is true.
static bool compareStrings(ExecState *exec, JSValue a, JSValue b, bool orEqual)
{
    const UString &left = asString(a)->value(exec);
    const UString &right = asString(b)->value(exec);
    return orEqual ? !(right < left) : left < right;
}

static bool relational(ExecState *exec, JSValue v1, JSValue v2, bool orEqual)
{
    if (v1.isImmediateInteger() && v2.isImmediateInteger())
        return orEqual ? v1.getInt32Fast() <= v2.getInt32Fast() : v1.getInt32Fast() < v2.getInt32Fast();
    double n1, n2;
    // `<=` is computed directly, not as !(n2 < n1), because a NaN operand must give false: NaN <=
    // 1 is false, but !(1 < NaN) would be true.
    if (v1.getNumber(n1) && v2.getNumber(n2))
        return orEqual ? n1 <= n2 : n1 < n2;
    if (v1.isString() && v2.isString())
        return compareStrings(exec, v1, v2, orEqual);
    JSValue p1, p2;
    // Both conversions run, left first, before either result is tested, so script side effects on
    // the right happen even when the left is already a number.
    bool wasNotString1 = v1.getPrimitiveNumber(exec, n1, p1);
    bool wasNotString2 = v2.getPrimitiveNumber(exec, n2, p2);
    // One operand that is not a string makes the comparison numeric: "10" < 9 compares 10 with 9
    // and is false, though as text "10" sorts before "9".
    if (wasNotString1 | wasNotString2)
        return orEqual ? n1 <= n2 : n1 < n2;
    return compareStrings(exec, p1, p2, orEqual);
}

bool jsLess(ExecState *exec, JSValue v1, JSValue v2)
{
    return relational(exec, v1, v2, false);
}
bool jsLessEq(ExecState *exec, JSValue v1, JSValue v2)
{
    return relational(exec, v1, v2, true);
}

// Null has no branch of its own and reaches the last else, giving "object".
JSString *jsTypeStringForValue(JSGlobalData &globalData, JSValue value)
{
    const char *name;
    if (value.isUndefined())
        name = "undefined";
    else if (value.isBoolean())
        name = "boolean";
    else if (value.isNumber())
        name = "number";
    else if (value.isString())
        name = "string";
    else if (value.isObject()) {
        CallData callData;
        // Tested before callability, so an object that masquerades as undefined never reports
        // "function".
        if (asObject(value)->structure()->typeInfo().masqueradesAsUndefined())
            name = "undefined";
        else if (asObject(value)->getCallData(callData) != CallTypeNone)
            name = "function";
        else
            name = "object";
    } else
        name = "object";
    return jsNontrivialString(&globalData, name);
}

JSString *jsTypeStringForValue(ExecState *exec, JSValue value)
{
    return jsTypeStringForValue(exec->globalData(), value);
}

// Answers whether typeof would give "object", without making the string. Null is the only value
// outside the heap that qualifies.
bool jsIsObjectType(JSValue value)
{
    if (!value.isCell())
        return value.isNull();
    JSType type = value.asCell()->structure()->typeInfo().type();
    // Numbers and strings can be heap cells too, so being a cell does not prove that the value is
    // an object.
    if (type == NumberType || type == StringType)
        return false;
    if (type == ObjectType) {
        if (asObject(value)->structure()->typeInfo().masqueradesAsUndefined())
            return false;
        CallData callData;
        if (asObject(value)->getCallData(callData) != CallTypeNone)
            return false;
    }
    return true;
}

bool jsIsFunctionType(JSValue value)
{
    if (value.isObject()) {
        CallData callData;
        if (asObject(value)->getCallData(callData) != CallTypeNone)
            return true;
    }
    return false;
}

} // namespace VS
