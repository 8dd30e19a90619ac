/*
 * Converts values to numbers for script: a plain call returns a primitive, while new wraps the
 * number in an object. The numeric constants come from getter functions listed in a static table,
 * reached through the lexical global object. Property lookups consult that table first and use the
 * InternalFunction behaviour when no table is available.
 */
#include "NumberConstructor.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSWrapperObjects.h"
#include "LookupInlines.h"
#include "NumberPrototype.h"
#include <cfloat>
#include <cmath>

namespace VS {

// The getters share one signature because the table stores them as integers; they need neither the
// name nor the slot, as each result is fixed.
static JSValue numberConstructorNaNValue(ExecState *exec, const Identifier &, const PropertySlot &)
{
    return jsNumber(exec, NAN);
}
static JSValue numberConstructorNegInfinity(ExecState *exec, const Identifier &, const PropertySlot &)
{
    return jsNumber(exec, -INFINITY);
}
static JSValue numberConstructorPosInfinity(ExecState *exec, const Identifier &, const PropertySlot &)
{
    return jsNumber(exec, INFINITY);
}
static JSValue numberConstructorMaxValue(ExecState *exec, const Identifier &, const PropertySlot &)
{
    return jsNumber(exec, DBL_MAX);
}
static JSValue numberConstructorMinValue(ExecState *exec, const Identifier &, const PropertySlot &)
{
    // This is the smallest positive subnormal double. DBL_MIN would be wrong here, being the
    // smallest normal one, about 2.2e-308.
    return jsNumber(exec, 5e-324);
}

// These rows lack the Function attribute, so their integer is a value getter, not a native
// function. reinterpret_cast checks no signature, so a new getter must match the others exactly.
// The null row ends the table.
static const HashTableValue numberTableRows[] = {
    {"NaN", ReadOnly | DontEnum | DontDelete, reinterpret_cast<intptr_t>(numberConstructorNaNValue), 0},
    {"NEGATIVE_INFINITY", ReadOnly | DontEnum | DontDelete,
     reinterpret_cast<intptr_t>(numberConstructorNegInfinity), 0},
    {"POSITIVE_INFINITY", ReadOnly | DontEnum | DontDelete,
     reinterpret_cast<intptr_t>(numberConstructorPosInfinity), 0},
    {"MAX_VALUE", ReadOnly | DontEnum | DontDelete, reinterpret_cast<intptr_t>(numberConstructorMaxValue), 0},
    {"MIN_VALUE", ReadOnly | DontEnum | DontDelete, reinterpret_cast<intptr_t>(numberConstructorMinValue), 0},
    {nullptr, 0, 0, 0},
};

const HashTable numberTable = {0, 15, numberTableRows, nullptr};

// Null without a lexical global object; the constants are then not found, while prototype and
// length still are, being stored.
static const HashTable *numberTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->numberTable() : nullptr;
}

const ClassInfo NumberConstructor::info = {"Function", &InternalFunction::info, nullptr, numberTableOf};

NumberConstructor::NumberConstructor(ExecState *exec, RefPtr<Structure> structure,
                                     NumberPrototype *numberPrototype)
    : InternalFunction(exec, std::move(structure), Identifier(exec, "Number"))
{
    putDirectWithoutTransition(exec->propertyNames().prototype, numberPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
}

bool NumberConstructor::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName,
                                           PropertySlot &slot)
{
    // The template arguments name the class that owns the rows and the parent class whose lookup
    // serves other names.
    if (const HashTable *table = numberTableOf(exec))
        return getStaticValueSlot<NumberConstructor, InternalFunction>(exec, table, this, propertyName, slot);
    return InternalFunction::getOwnPropertySlot(exec, propertyName, slot);
}

bool NumberConstructor::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                                 PropertyDescriptor &descriptor)
{
    if (const HashTable *table = numberTableOf(exec))
        return getStaticValueDescriptor<NumberConstructor, InternalFunction>(exec, table, this, propertyName,
                                                                             descriptor);
    return InternalFunction::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

void NumberConstructor::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                            EnumerationMode mode)
{
    structure()->getPropertyNames(propertyNames, mode);
    // No deletion flag is passed, unlike in MathObject, because these rows are DontDelete and
    // cannot go away.
    if (const HashTable *table = numberTableOf(exec))
        getStaticTablePropertyNames(exec, table, propertyNames, mode);
}

static JSObject *constructWithNumberConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    // Tests the argument count, not the value: new Number() holds 0, but new Number(undefined)
    // holds NaN.
    double number = args.isEmpty() ? 0 : args.at(0).toNumber(exec);
    // toNumber may have thrown, in which case no wrapper is allocated and null goes back with the
    // exception pending.
    if (exec->hadException())
        return nullptr;
    return new (exec)
        NumberObject(exec->lexicalGlobalObject()->numberObjectStructure(), jsNumber(exec, number));
}

static JSValue callNumberConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // Applies the same empty-call rule as construction but returns the primitive itself, so
    // Number("12") is 12 and not an object.
    return jsNumber(exec, args.isEmpty() ? 0 : args.at(0).toNumber(exec));
}

CallType NumberConstructor::getCallData(CallData &callData)
{
    // Calls and construction get different functions because their results differ; a change to the
    // conversion must be made in both.
    callData.native.function = callNumberConstructor;
    return CallTypeHost;
}

ConstructType NumberConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithNumberConstructor;
    return ConstructTypeHost;
}

} // namespace VS
