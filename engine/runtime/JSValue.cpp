/*
 * Implements the operations on a tagged value word that are too large to be inline: conversions,
 * property access and equality. Most follow one pattern: a cell gets the work through its own
 * methods, while an immediate is decoded here from its tag. Fractions, -0, NaN and large integers
 * are cells, so a number can arrive by either route and number tests must cover both. Property
 * access on an immediate borrows a prototype for reads and a wrapper object for writes. Converting
 * an object can run script, so a result may come back with an exception pending in the ExecState.
 */
#include "JSValue.h"

#include "CallData.h"
#include "ExecState.h"
#include "GetterSetter.h"
#include "JSGlobalObject.h"
#include "JSNotAnObject.h"
#include "JSNumberCell.h"
#include "JSObject.h"
#include "JSString.h"
#include "JSWrapperObjects.h"
#include "NumericStrings.h"
#include <cmath>
#include <limits>

namespace VS {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// On a negative immediate, or a value that is no cell, this answers false and leaves `result`
// unwritten.
bool JSValue::getUInt32(uint32_t &result) const
{
    if (isImmediateInteger()) {
        int32_t value = getInt32Fast();
        if (value < 0)
            return false;
        result = static_cast<uint32_t>(value);
        return true;
    }
    return isCell() && asCell()->getUInt32(result);
}

bool JSValue::getString(ExecState *exec, UString &result) const
{
    return isCell() && asCell()->getString(exec, result);
}
// An immediate gives a default-constructed string, not its text; toString is the one that
// converts.
UString JSValue::getString(ExecState *exec) const
{
    return isCell() ? asCell()->getString(exec) : UString();
}

// The empty value is the answer for an immediate that is not an integer, so test the result before
// using it.
JSValue JSValue::getJSNumber() const
{
    if (isImmediateInteger())
        return *this;
    return isCell() ? asCell()->getJSNumber() : JSValue();
}

CallType JSValue::getCallData(CallData &callData) const
{
    return isCell() ? asCell()->getCallData(callData) : CallTypeNone;
}
ConstructType JSValue::getConstructData(ConstructData &constructData) const
{
    return isCell() ? asCell()->getConstructData(constructData) : ConstructTypeNone;
}

// Integers must be handled before this call, as getPrimitiveNumber does: an immediate 5 would fall
// through to the final 0, which is meant for null and false.
double JSValue::toNumberSlowCase(ExecState *exec) const
{
    if (isCell())
        return asCell()->toNumber(exec);
    if (isTrue())
        return 1;
    if (isUndefined())
        return NaN;
    return 0;
}

UString JSValue::toString(ExecState *exec) const
{
    if (isString())
        return asString(*this)->value(exec);
    return toStringSlowCase(exec);
}

UString JSValue::toStringSlowCase(ExecState *exec) const
{
    // Both number forms go through the engine's table of number texts. The double test must
    // precede the general cell test, because a double is itself a cell and would otherwise skip
    // that table.
    if (isImmediateInteger())
        return exec->globalData().numericStrings.add(getInt32Fast());
    if (isDouble())
        return exec->globalData().numericStrings.add(asNumberCell(*this)->value());
    if (isCell())
        return asCell()->toString(exec);
    if (isTrue())
        return "true";
    if (isFalse())
        return "false";
    if (isNull())
        return "null";
    if (isUndefined())
        return "undefined";
    // Only the empty value and the deleted marker get this far.
    return UString();
}

JSValue JSValue::toPrimitive(ExecState *exec, PreferredPrimitiveType hint) const
{
    return isCell() ? asCell()->toPrimitive(exec, hint) : *this;
}

// Hands back the number and the primitive it came from together, so a caller needing both converts
// an object only once.
bool JSValue::getPrimitiveNumber(ExecState *exec, double &number, JSValue &primitive) const
{
    if (isImmediateInteger()) {
        number = getInt32Fast();
        primitive = *this;
        return true;
    }
    if (isCell())
        return asCell()->getPrimitiveNumber(exec, number, primitive);
    number = toNumberSlowCase(exec);
    primitive = *this;
    return true;
}

JSObject *JSValue::toObject(ExecState *exec) const
{
    if (isCell())
        return asCell()->toObject(exec);
    if (isImmediateInteger())
        return constructNumber(exec, *this);
    if (isBoolean())
        return constructBooleanFromImmediateBoolean(exec, *this);
    return createNotAnObject(exec, isNull());
}

// Differs from toObject only at the end: null and undefined become the global this value here.
JSObject *JSValue::toThisObject(ExecState *exec) const
{
    if (isCell())
        return asCell()->toThisObject(exec);
    if (isImmediateInteger())
        return constructNumber(exec, *this);
    if (isBoolean())
        return constructBooleanFromImmediateBoolean(exec, *this);
    return exec->globalThisValue();
}

UString JSValue::toThisString(ExecState *exec) const
{
    return isCell() ? asCell()->toThisString(exec) : toString(exec);
}

JSString *JSValue::toThisJSString(ExecState *exec) const
{
    if (isCell())
        return asCell()->toThisJSString(exec);
    return jsString(exec, toString(exec));
}

int32_t JSValue::toInt32(ExecState *exec, bool &ok) const
{
    if (isImmediateInteger()) {
        ok = true;
        return getInt32Fast();
    }
    return toInt32SlowCase(toNumber(exec), ok);
}

// A negative immediate takes the slow path to wrap modulo 2^32, so -1 gives 4294967295.
uint32_t JSValue::toUInt32(ExecState *exec, bool &ok) const
{
    if (isImmediateInteger() && getInt32Fast() >= 0) {
        ok = true;
        return static_cast<uint32_t>(getInt32Fast());
    }
    return toUInt32SlowCase(toNumber(exec), ok);
}

// NaN becomes 0, but infinities pass through trunc unchanged, so the result may not fit an integer
// type.
double JSValue::toInteger(ExecState *exec) const
{
    if (isImmediateInteger())
        return getInt32Fast();
    double d = toNumber(exec);
    return std::isnan(d) ? 0.0 : std::trunc(d);
}

double JSValue::toIntegerPreserveNaN(ExecState *exec) const
{
    if (isImmediateInteger())
        return getInt32Fast();
    return std::trunc(toNumber(exec));
}

// `ok` turns false only for NaN and the infinities, whose result is 0; a finite value that wraps
// still counts as ok.
int32_t JSValue::toInt32SlowCase(double d, bool &ok)
{
    ok = true;
    if (d >= -2147483648.0 && d < 2147483648.0)
        return static_cast<int32_t>(d);
    if (std::isnan(d) || std::isinf(d)) {
        ok = false;
        return 0;
    }
    // fmod keeps the sign of its dividend, leaving r strictly between -2^32 and 2^32, so one
    // correction is enough. 4294967295 becomes -1, and -2147483649 becomes 2147483647.
    double r = std::fmod(std::trunc(d), 4294967296.0);
    if (r >= 2147483648.0)
        r -= 4294967296.0;
    else if (r < -2147483648.0)
        r += 4294967296.0;
    return static_cast<int32_t>(r);
}

uint32_t JSValue::toUInt32SlowCase(double d, bool &ok)
{
    ok = true;
    if (d >= 0.0 && d < 4294967296.0)
        return static_cast<uint32_t>(d);
    if (std::isnan(d) || std::isinf(d)) {
        ok = false;
        return 0;
    }
    // Truncation must come before the wrap: -0.5 becomes -0 and gives 0, whereas adding 2^32 to
    // the fraction would give 4294967295. For -1.5 the steps are -1, then 4294967295.
    double r = std::fmod(std::trunc(d), 4294967296.0);
    if (r < 0)
        r += 4294967296.0;
    return static_cast<uint32_t>(r);
}

// Property access ---------------------------------------------------------------------------------

JSObject *JSValue::synthesizePrototype(ExecState *exec) const
{
    // Since cells are excluded, isNumber can only mean an immediate integer here.
    ASSERT(!isCell());
    if (isNumber())
        return exec->lexicalGlobalObject()->numberPrototype();
    if (isBoolean())
        return exec->lexicalGlobalObject()->booleanPrototype();
    return createNotAnObject(exec, isNull());
}

JSObject *JSValue::synthesizeObject(ExecState *exec) const
{
    ASSERT(!isCell());
    if (isNumber())
        return constructNumber(exec, *this);
    if (isBoolean())
        return constructBooleanFromImmediateBoolean(exec, *this);
    return createNotAnObject(exec, isNull());
}

JSValue JSValue::get(ExecState *exec, const Identifier &propertyName) const
{
    PropertySlot slot(*this);
    return get(exec, propertyName, slot);
}

// A cell may be a string or number rather than an object, so its own properties are asked for
// first and asObject is applied only to the prototype. From there getPropertySlot does the rest of
// the lookup. The caller's slot serves both stages; a prototype that is not an object ends the
// search with undefined.
JSValue JSValue::get(ExecState *exec, const Identifier &propertyName, PropertySlot &slot) const
{
    JSCell *cell;
    if (isCell()) {
        cell = asCell();
        if (cell->fastGetOwnPropertySlot(exec, propertyName, slot))
            return slot.getValue(exec, propertyName);
        JSValue prototype = cell->structure()->prototypeForLookup(exec);
        if (!prototype.isObject())
            return jsUndefined();
        cell = asObject(prototype);
    } else
        cell = synthesizePrototype(exec);
    if (asObject(cell)->getPropertySlot(exec, propertyName, slot))
        return slot.getValue(exec, propertyName);
    return jsUndefined();
}

JSValue JSValue::get(ExecState *exec, unsigned propertyName) const
{
    PropertySlot slot(*this);
    return get(exec, propertyName, slot);
}

// Same two stages for an index. JSString overrides this own-property lookup, so a string cell is
// asked before its prototype.
JSValue JSValue::get(ExecState *exec, unsigned propertyName, PropertySlot &slot) const
{
    JSCell *cell;
    if (isCell()) {
        cell = asCell();
        if (cell->getOwnPropertySlot(exec, propertyName, slot))
            return slot.getValue(exec, propertyName);
        JSValue prototype = cell->structure()->prototypeForLookup(exec);
        if (!prototype.isObject())
            return jsUndefined();
        cell = asObject(prototype);
    } else
        cell = synthesizePrototype(exec);
    if (asObject(cell)->getPropertySlot(exec, propertyName, slot))
        return slot.getValue(exec, propertyName);
    return jsUndefined();
}

// For a number or boolean immediate the wrapper is built anew on each call and not kept here, so a
// property stored on it does not stay with the value.
void JSValue::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    if (isCell())
        asCell()->put(exec, propertyName, value, slot);
    else
        synthesizeObject(exec)->put(exec, propertyName, value, slot);
}

void JSValue::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    if (isCell())
        asCell()->put(exec, propertyName, value);
    else
        synthesizeObject(exec)->put(exec, propertyName, value);
}

// Equality ----------------------------------------------------------------------------------------

static bool cellMasqueradesAsUndefined(JSValue value)
{
    // Checking for a cell first is required, as an immediate has no type info to read.
    return value.isCell() && value.asCell()->typeInfo().masqueradesAsUndefined();
}

// Loose equality. Each pass either answers or replaces an object operand with its primitive and
// starts over: an object converting to 5, compared with "5", reaches the string case on the second
// pass and compares 5 with 5. A false result may also mean a conversion threw, so callers check
// for an exception.
bool JSValue::equalSlowCase(ExecState *exec, JSValue v1, JSValue v2)
{
    while (true) {
        // Compares numeric values, since two cells can hold the same number and a NaN cell must
        // not equal itself.
        if (v1.isNumber() && v2.isNumber())
            return v1.uncheckedGetNumber() == v2.uncheckedGetNumber();
        bool s1 = v1.isString();
        bool s2 = v2.isString();
        if (s1 && s2)
            return asString(v1)->value(exec) == asString(v2)->value(exec);
        // Has to come before the object and number cases: null is never converted, so null == 0 is
        // false although null converts to 0.
        if (v1.isUndefinedOrNull()) {
            if (v2.isUndefinedOrNull())
                return true;
            return cellMasqueradesAsUndefined(v2);
        }
        if (v2.isUndefinedOrNull())
            return cellMasqueradesAsUndefined(v1);
        if (v1.isObject()) {
            if (v2.isObject())
                return v1 == v2 || asObject(v1)->compareToObject(exec, asObject(v2));
            JSValue p1 = v1.toPrimitive(exec);
            if (exec->hadException())
                return false;
            v1 = p1;
            if (v1.isImmediateInteger() && v2.isImmediateInteger())
                return v1 == v2;
            continue;
        }
        if (v2.isObject()) {
            JSValue p2 = v2.toPrimitive(exec);
            if (exec->hadException())
                return false;
            v2 = p2;
            if (v1.isImmediateInteger() && v2.isImmediateInteger())
                return v1 == v2;
            continue;
        }
        // No objects are left by now, so converting both sides is enough: true == "1" compares 1
        // with 1.
        if (s1 || s2)
            return v1.toNumber(exec) == v2.toNumber(exec);
        if (v1.isBoolean()) {
            if (v2.isNumber())
                return static_cast<double>(v1.isTrue()) == v2.uncheckedGetNumber();
        } else if (v2.isBoolean()) {
            if (v1.isNumber())
                return v1.uncheckedGetNumber() == static_cast<double>(v2.isTrue());
        }
        return v1 == v2;
    }
}

// Numbers are compared by value first because an immediate 0 and a -0 cell are equal with
// different bits. Strings compare by text, which may resolve ropes; other cells compare by
// identity.
bool JSValue::strictEqualSlowCase(ExecState *exec, JSValue v1, JSValue v2)
{
    if (v1.isNumber() && v2.isNumber())
        return v1.uncheckedGetNumber() == v2.uncheckedGetNumber();
    if (v1.isCell() && v2.isCell()) {
        if (v1.isString() && v2.isString())
            return asString(v1)->value(exec) == asString(v2)->value(exec);
        return v1 == v2;
    }
    return v1 == v2;
}

bool JSValue::sameValue(ExecState *exec, JSValue v1, JSValue v2)
{
    if (v1.isNumber() && v2.isNumber()) {
        double a = v1.uncheckedGetNumber();
        double b = v2.uncheckedGetNumber();
        if (std::isnan(a) || std::isnan(b))
            return std::isnan(a) && std::isnan(b);
        // 0 == -0 holds for doubles, so the sign bit is what separates them.
        return a == b && std::signbit(a) == std::signbit(b);
    }
    return strictEqual(exec, v1, v2);
}

} // namespace VS
