/*
 * Implements Object.prototype: its built-in functions and a shortcut for lookups by array index.
 * While m_hasNoPropertiesWithIndexNames holds, an index lookup answers "not found" without
 * searching. Each override that can add a property reports the name to notePropertyName before
 * passing the work to JSObject, and the first index name clears the flag for good. The built-in
 * functions turn their receiver into an object first, then convert a name argument where they take
 * one, and check for a pending exception after each of these steps.
 */
#include "ObjectPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "BuiltinText.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"

namespace VS {

static JSValue objectProtoFuncToLocaleString(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncValueOf(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncHasOwnProperty(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncPropertyIsEnumerable(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncIsPrototypeOf(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncDefineGetter(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncDefineSetter(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncLookupGetter(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectProtoFuncLookupSetter(ExecState *, JSObject *, JSValue, const ArgList &);

ObjectPrototype::ObjectPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure)
    : JSObject(std::move(structure))
{
    // The names installed from here on are not array indices, so they have no bearing on the index
    // shortcut.
    putBuiltinFunction(exec, globalObject, this, "toString", 0, objectProtoFuncToString);
    putBuiltinFunction(exec, globalObject, this, "toLocaleString", 0, objectProtoFuncToLocaleString);
    putBuiltinFunction(exec, globalObject, this, "valueOf", 0, objectProtoFuncValueOf);
    putBuiltinFunction(exec, globalObject, this, "hasOwnProperty", 1, objectProtoFuncHasOwnProperty);
    putBuiltinFunction(exec, globalObject, this, "propertyIsEnumerable", 1,
                       objectProtoFuncPropertyIsEnumerable);
    putBuiltinFunction(exec, globalObject, this, "isPrototypeOf", 1, objectProtoFuncIsPrototypeOf);
    putBuiltinFunction(exec, globalObject, this, "__defineGetter__", 2, objectProtoFuncDefineGetter);
    putBuiltinFunction(exec, globalObject, this, "__defineSetter__", 2, objectProtoFuncDefineSetter);
    putBuiltinFunction(exec, globalObject, this, "__lookupGetter__", 1, objectProtoFuncLookupGetter);
    putBuiltinFunction(exec, globalObject, this, "__lookupSetter__", 1, objectProtoFuncLookupSetter);
}

bool ObjectPrototype::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    // Reading a missing element of an ordinary array, such as a[5], walks the prototype chain up
    // to this object, so the quick answer saves a search on each such read. It is correct only
    // while no index-named property exists here.
    if (m_hasNoPropertiesWithIndexNames)
        return false;
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

// Clears the shortcut flag when the name is an array index: "5" clears it, "length" does not. It
// runs before the property is stored, so a definition that is then refused may clear the flag
// needlessly; that costs speed but never hides a property.
void ObjectPrototype::notePropertyName(const Identifier &propertyName)
{
    // Once the flag is cleared there is nothing more to learn, and the name need not be parsed.
    if (!m_hasNoPropertiesWithIndexNames)
        return;
    bool isIndex = false;
    propertyName.toArrayIndex(&isIndex);
    if (isIndex)
        m_hasNoPropertiesWithIndexNames = false;
}

// Any further way of adding properties to this object needs the same call first; otherwise an
// index-named property added through it would be invisible to lookups by number.
bool ObjectPrototype::defineOwnProperty(ExecState *exec, const Identifier &propertyName,
                                        PropertyDescriptor &descriptor, bool shouldThrow)
{
    notePropertyName(propertyName);
    return JSObject::defineOwnProperty(exec, propertyName, descriptor, shouldThrow);
}

void ObjectPrototype::defineGetter(ExecState *exec, const Identifier &propertyName, JSObject *getterFunction,
                                   unsigned attributes)
{
    notePropertyName(propertyName);
    JSObject::defineGetter(exec, propertyName, getterFunction, attributes);
}

void ObjectPrototype::defineSetter(ExecState *exec, const Identifier &propertyName, JSObject *setterFunction,
                                   unsigned attributes)
{
    notePropertyName(propertyName);
    JSObject::defineSetter(exec, propertyName, setterFunction, attributes);
}

void ObjectPrototype::put(ExecState *exec, const Identifier &propertyName, JSValue value,
                          PutPropertySlot &slot)
{
    // The name is noted before the base class decides what the assignment does, so it counts
    // whether or not a property ends up being created.
    notePropertyName(propertyName);
    JSObject::put(exec, propertyName, value, slot);
}

void ObjectPrototype::putWithAttributes(ExecState *exec, const Identifier &propertyName, JSValue value,
                                        unsigned attributes)
{
    notePropertyName(propertyName);
    JSObject::putWithAttributes(exec, propertyName, value, attributes);
}

JSValue objectProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // Undefined and null are answered before the conversion below, as they have no object whose
    // class name could be read.
    if (thisValue.isUndefined())
        return jsNontrivialString(exec, "[object Undefined]");
    if (thisValue.isNull())
        return jsNontrivialString(exec, "[object Null]");
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // The text depends on the class name alone, so an array gives "[object Array]" whatever its
    // elements are.
    return jsString(exec, concatenateTexts({"[object ", object->className(), "]"}));
}

static JSValue objectProtoFuncToLocaleString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // This goes through the object's general string conversion rather than
    // objectProtoFuncToString, so a toString supplied by script code is honoured. It can therefore
    // also throw.
    UString text = JSValue(object).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsString(exec, text);
}

static JSValue objectProtoFuncValueOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    // The answer is the receiver as an object, so a primitive receiver does not come back as a
    // primitive.
    return exec->hadException() ? jsUndefined() : JSValue(object);
}

static JSValue objectProtoFuncHasOwnProperty(ExecState *exec, JSObject *, JSValue thisValue,
                                             const ArgList &args)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // The name is converted after the receiver, and its toString may run script code; if both
    // would fail, the receiver's exception is the one that is seen.
    Identifier name(exec, args.at(0).toString(exec));
    if (exec->hadException())
        return jsUndefined();
    return jsBoolean(object->hasOwnProperty(exec, name));
}

static JSValue objectProtoFuncPropertyIsEnumerable(ExecState *exec, JSObject *, JSValue thisValue,
                                                   const ArgList &args)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // Same order as in hasOwnProperty: the receiver first, then the name, with the lookup made
    // only when both succeeded.
    Identifier name(exec, args.at(0).toString(exec));
    if (exec->hadException())
        return jsUndefined();
    return jsBoolean(object->propertyIsEnumerable(exec, name));
}

static JSValue objectProtoFuncIsPrototypeOf(ExecState *exec, JSObject *, JSValue thisValue,
                                            const ArgList &args)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue value = args.at(0);
    // A primitive argument answers false without being wrapped, so
    // Number.prototype.isPrototypeOf(5) is false.
    if (!value.isObject())
        return jsBoolean(false);
    // The walk starts at the argument's prototype, not at the argument, so p.isPrototypeOf(p) is
    // false. It ends at the first prototype that is not an object, normally the null at the end of
    // the chain.
    for (JSValue prototype = asObject(value)->prototype(); prototype.isObject();
         prototype = asObject(prototype)->prototype()) {
        // Objects are compared by identity; an equal-looking copy does not match.
        if (asObject(prototype) == object)
            return jsBoolean(true);
    }
    return jsBoolean(false);
}

// Common body of __defineGetter__ and __defineSetter__; isGetter picks the error message and the
// method that stores the function.
static JSValue defineAccessor(ExecState *exec, JSValue thisValue, const ArgList &args, bool isGetter)
{
    CallData callData;
    // Checked before the receiver and the name are converted, so a bad function throws a
    // SyntaxError without running a script toString. It also ensures that asObject below gets an
    // object, since only objects can be called.
    if (args.at(1).getCallData(callData) == CallTypeNone)
        return throwError(exec, SyntaxError, isGetter ? "invalid getter usage" : "invalid setter usage");
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    Identifier name(exec, args.at(0).toString(exec));
    if (exec->hadException())
        return jsUndefined();
    if (isGetter)
        object->defineGetter(exec, name, asObject(args.at(1)));
    else
        object->defineSetter(exec, name, asObject(args.at(1)));
    return jsUndefined();
}

static JSValue objectProtoFuncDefineGetter(ExecState *exec, JSObject *, JSValue thisValue,
                                           const ArgList &args)
{
    return defineAccessor(exec, thisValue, args, true);
}

static JSValue objectProtoFuncDefineSetter(ExecState *exec, JSObject *, JSValue thisValue,
                                           const ArgList &args)
{
    return defineAccessor(exec, thisValue, args, false);
}

// Common body of __lookupGetter__ and __lookupSetter__. The receiver and the name are converted
// just as in defineAccessor, so a name finds the accessor that was stored under it.
static JSValue lookupAccessor(ExecState *exec, JSValue thisValue, const ArgList &args, bool isGetter)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    Identifier name(exec, args.at(0).toString(exec));
    if (exec->hadException())
        return jsUndefined();
    return isGetter ? object->lookupGetter(exec, name) : object->lookupSetter(exec, name);
}

static JSValue objectProtoFuncLookupGetter(ExecState *exec, JSObject *, JSValue thisValue,
                                           const ArgList &args)
{
    return lookupAccessor(exec, thisValue, args, true);
}

static JSValue objectProtoFuncLookupSetter(ExecState *exec, JSObject *, JSValue thisValue,
                                           const ArgList &args)
{
    return lookupAccessor(exec, thisValue, args, false);
}

} // namespace VS
