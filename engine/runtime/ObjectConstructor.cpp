/*
 * Implements Object as a function and constructor, together with the reflection functions
 * installed on it. Functions that inspect an object get it through objectArgument, which wraps
 * primitives and refuses undefined and null. Functions that define properties turn script
 * descriptions into PropertyDescriptor values with toPropertyDescriptor and hand them to the
 * target's defineOwnProperty; create and defineProperties share one two-pass routine for this.
 * Sealing and freezing rewrite the existing properties one by one, and the matching tests read
 * them back. Failures travel as an exception pending on exec, so each step that can run script
 * code is followed by a check before its result is used.
 */
#include "ObjectConstructor.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "ObjectPrototype.h"
#include "PropertyNameArray.h"
#include <vector>

namespace VS {

static JSValue objectConstructorGetPrototypeOf(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorGetOwnPropertyDescriptor(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorGetOwnPropertyNames(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorKeys(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorDefineProperty(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorDefineProperties(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorCreate(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorPreventExtensions(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorIsExtensible(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorSeal(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorIsSealed(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorFreeze(ExecState *, JSObject *, JSValue, const ArgList &);
static JSValue objectConstructorIsFrozen(ExecState *, JSObject *, JSValue, const ArgList &);

ObjectConstructor::ObjectConstructor(ExecState *exec, JSGlobalObject *globalObject,
                                     RefPtr<Structure> structure, ObjectPrototype *objectPrototype)
    : InternalFunction(std::move(structure))
{
    // These attributes keep script code from replacing, deleting or enumerating Object.prototype
    // through the constructor, so the link made here stays fixed.
    putDirectWithoutTransition(exec->propertyNames().prototype, objectPrototype,
                               ReadOnly | DontEnum | DontDelete);
    putDirectWithoutTransition(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    putName(exec, Identifier(exec, "Object"));
    putBuiltinFunction(exec, globalObject, this, "getPrototypeOf", 1, objectConstructorGetPrototypeOf);
    putBuiltinFunction(exec, globalObject, this, "getOwnPropertyDescriptor", 2,
                       objectConstructorGetOwnPropertyDescriptor);
    putBuiltinFunction(exec, globalObject, this, "getOwnPropertyNames", 1,
                       objectConstructorGetOwnPropertyNames);
    putBuiltinFunction(exec, globalObject, this, "keys", 1, objectConstructorKeys);
    putBuiltinFunction(exec, globalObject, this, "defineProperty", 3, objectConstructorDefineProperty);
    putBuiltinFunction(exec, globalObject, this, "defineProperties", 2, objectConstructorDefineProperties);
    putBuiltinFunction(exec, globalObject, this, "create", 2, objectConstructorCreate);
    putBuiltinFunction(exec, globalObject, this, "preventExtensions", 1, objectConstructorPreventExtensions);
    putBuiltinFunction(exec, globalObject, this, "isExtensible", 1, objectConstructorIsExtensible);
    putBuiltinFunction(exec, globalObject, this, "seal", 1, objectConstructorSeal);
    putBuiltinFunction(exec, globalObject, this, "isSealed", 1, objectConstructorIsSealed);
    putBuiltinFunction(exec, globalObject, this, "freeze", 1, objectConstructorFreeze);
    putBuiltinFunction(exec, globalObject, this, "isFrozen", 1, objectConstructorIsFrozen);
}

// Shared by the call and construct paths, so Object(v) and new Object(v) give the same result.
// Undefined, null or a missing argument yields a fresh empty object; other values go through
// toObject, so 5 becomes a Number wrapper.
static JSObject *constructObject(ExecState *exec, const ArgList &args)
{
    JSValue value = args.at(0);
    if (value.isUndefinedOrNull())
        return new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    return value.toObject(exec);
}

static JSObject *constructWithObjectConstructor(ExecState *exec, JSObject *, const ArgList &args)
{
    return constructObject(exec, args);
}

static JSValue callObjectConstructor(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *object = constructObject(exec, args);
    // A null pointer must not be wrapped as an object value, so it is answered as undefined.
    return object ? JSValue(object) : jsUndefined();
}

CallType ObjectConstructor::getCallData(CallData &callData)
{
    callData.native.function = callObjectConstructor;
    return CallTypeHost;
}

ConstructType ObjectConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithObjectConstructor;
    return ConstructTypeHost;
}

// The object a reflection function looks at: a primitive other than undefined and null stands for
// its wrapper object (a string's characters and length, a number's or boolean's prototype).
static JSObject *objectArgument(ExecState *exec, JSValue value, const char *refusal)
{
    // Null returned from here means the TypeError is already pending; callers just return a filler
    // value. The caller supplies the message so that it names the operation that was refused.
    if (value.isUndefinedOrNull()) {
        throwError(exec, TypeError, refusal);
        return nullptr;
    }
    return value.toObject(exec);
}

static JSValue objectConstructorGetPrototypeOf(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *object =
        objectArgument(exec, args.at(0), "Requested prototype of a value that is not an object.");
    return object ? object->prototype() : jsUndefined();
}

static JSValue objectConstructorGetOwnPropertyDescriptor(ExecState *exec, JSObject *, JSValue,
                                                         const ArgList &args)
{
    JSObject *object =
        objectArgument(exec, args.at(0), "Requested property descriptor of a value that is not an object.");
    if (!object)
        return jsUndefined();
    // Converting the name can run a script toString, so it happens only after the object has been
    // accepted, and the result is not used if it threw.
    UString propertyName = args.at(1).toString(exec);
    if (exec->hadException())
        return jsNull();
    PropertyDescriptor descriptor;
    // A missing own property is not an error: asking for "a" on an empty object answers undefined.
    // Inherited properties count as missing too.
    if (!object->getOwnPropertyDescriptor(exec, Identifier(exec, propertyName), descriptor) ||
        exec->hadException())
        return jsUndefined();

    JSObject *result = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    const CommonIdentifiers &names = exec->propertyNames();
    // The result has either get and set or value and writable, never a mix, followed by the two
    // flags common to both kinds. A half that is absent is stored as undefined, so a property with
    // only a getter still reports a set field.
    if (descriptor.isAccessorDescriptor()) {
        result->putDirect(names.get, descriptor.getter() ? descriptor.getter() : jsUndefined());
        result->putDirect(names.set, descriptor.setter() ? descriptor.setter() : jsUndefined());
    } else {
        result->putDirect(names.value, descriptor.value() ? descriptor.value() : jsUndefined());
        result->putDirect(names.writable, jsBoolean(descriptor.writable()));
    }
    result->putDirect(names.enumerable, jsBoolean(descriptor.enumerable()));
    result->putDirect(names.configurable, jsBoolean(descriptor.configurable()));
    return result;
}

// The mode is the only difference between keys and getOwnPropertyNames. For an object with an
// enumerable a and a non-enumerable b, EnumerableOnly gives ["a"], while AllProperties lists both.
static JSValue ownPropertyNamesArray(ExecState *exec, JSObject *object, EnumerationMode mode)
{
    PropertyNameArray names(exec);
    object->getOwnPropertyNames(exec, names, mode);
    JSArray *array = constructEmptyArray(exec);
    // The names are collected in full before the array is filled, so pushing does not interleave
    // with the enumeration.
    for (const Identifier &name : names)
        array->push(exec, jsOwnedString(exec, name.ustring()));
    return array;
}

static JSValue objectConstructorGetOwnPropertyNames(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *object =
        objectArgument(exec, args.at(0), "Requested property names of a value that is not an object.");
    return object ? ownPropertyNamesArray(exec, object, AllProperties) : jsUndefined();
}

static JSValue objectConstructorKeys(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSObject *object = objectArgument(exec, args.at(0), "Requested keys of a value that is not an object.");
    return object ? ownPropertyNamesArray(exec, object, EnumerableOnly) : jsUndefined();
}

// Fields are read in the fixed order enumerable, configurable, value, writable, get, set. Reading
// one can run a getter, so script code can observe this order. Only fields that are present are
// set on the descriptor, which keeps "not mentioned" distinct from false or undefined.
bool toPropertyDescriptor(ExecState *exec, JSValue in, PropertyDescriptor &descriptor)
{
    if (!in.isObject()) {
        throwError(exec, TypeError, "Property description must be an object.");
        return false;
    }
    JSObject *description = asObject(in);
    const CommonIdentifiers &names = exec->propertyNames();

    // Reads one field when the description has it, own or inherited; false when reading threw.
    auto readField = [&](const Identifier &name, JSValue &value) {
        PropertySlot slot(description);
        // An absent field is a success that leaves value untouched, so the caller must pass in an
        // empty value to recognise it.
        if (!description->getPropertySlot(exec, name, slot))
            return true;
        value = slot.getValue(exec, name);
        return !exec->hadException();
    };

    // An empty JSValue stands for an absent field and differs from undefined: {value: undefined}
    // sets the value, {} does not.
    JSValue value;
    if (!readField(names.enumerable, value))
        return false;
    if (value)
        descriptor.setEnumerable(value.toBoolean(exec));
    // Without this reset the previous field would leak into the next one: {enumerable: true} has
    // no configurable field, yet value would still hold true and make the property configurable.
    value = JSValue();
    if (!readField(names.configurable, value))
        return false;
    if (value)
        descriptor.setConfigurable(value.toBoolean(exec));
    value = JSValue();
    if (!readField(names.value, value))
        return false;
    if (value)
        descriptor.setValue(value);
    value = JSValue();
    if (!readField(names.writable, value))
        return false;
    if (value)
        descriptor.setWritable(value.toBoolean(exec));

    value = JSValue();
    if (!readField(names.get, value))
        return false;
    if (value) {
        CallData callData;
        // Undefined is accepted and recorded, which lets a description state explicitly that there
        // is no getter. Any other value that cannot be called is refused.
        if (!value.isUndefined() && value.getCallData(callData) == CallTypeNone) {
            throwError(exec, TypeError, "Getter must be a function.");
            return false;
        }
        descriptor.setGetter(value);
    }
    value = JSValue();
    if (!readField(names.set, value))
        return false;
    if (value) {
        CallData callData;
        // The same rule as for the getter: undefined passes, anything else must be callable.
        if (!value.isUndefined() && value.getCallData(callData) == CallTypeNone) {
            throwError(exec, TypeError, "Setter must be a function.");
            return false;
        }
        descriptor.setSetter(value);
    }

    // Checked only after all six fields have been read, so a mixed description still runs all of
    // its field getters before it is refused.
    if (!descriptor.isAccessorDescriptor())
        return true;
    // The test is for presence, so {get: f, value: undefined} is refused as well.
    if (descriptor.value()) {
        throwError(exec, TypeError, "Invalid property.  'value' present on property with getter or setter.");
        return false;
    }
    // Presence counts here, not the flag's value: {get: f, writable: false} is refused just like
    // writable: true.
    if (descriptor.writablePresent()) {
        throwError(exec, TypeError,
                   "Invalid property.  'writable' present on property with getter or setter.");
        return false;
    }
    return true;
}

static JSValue objectConstructorDefineProperty(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    // Unlike the inspecting functions, a primitive target is refused rather than wrapped, because
    // a definition on a temporary wrapper would be lost.
    if (!args.at(0).isObject())
        return throwError(exec, TypeError, "Properties can only be defined on Objects.");
    JSObject *object = asObject(args.at(0));
    UString propertyName = args.at(1).toString(exec);
    if (exec->hadException())
        return jsNull();
    PropertyDescriptor descriptor;
    // The description is converted completely before the target is touched, so an invalid one
    // leaves the object unchanged.
    if (!toPropertyDescriptor(exec, args.at(2), descriptor))
        return jsNull();
    // The final true asks for a refused definition to throw instead of failing silently.
    object->defineOwnProperty(exec, Identifier(exec, propertyName), descriptor, true);
    return object;
}

// Shared by Object.defineProperties and Object.create. The name list is taken once, up front, and
// descriptors[i] belongs to propertyNames[i] in both passes, so the two must stay in step.
JSValue defineProperties(ExecState *exec, JSObject *object, JSObject *properties)
{
    PropertyNameArray propertyNames(exec);
    properties->getOwnPropertyNames(exec, propertyNames, EnumerableOnly);
    size_t count = propertyNames.size();
    std::vector<PropertyDescriptor> descriptors(count);
    // The descriptors' values stay reachable for the collector while the rest are read.
    MarkedArgumentBuffer heldValues;
    // First pass: reading and checking only. With {a: {value: 1}, b: 5} the description of b
    // throws here, before a has been defined.
    for (size_t i = 0; i < count; ++i) {
        // This read can run a getter on the properties object, so the exception check must come
        // before the description is interpreted.
        JSValue description = properties->get(exec, propertyNames[i]);
        if (exec->hadException())
            return jsNull();
        if (!toPropertyDescriptor(exec, description, descriptors[i]))
            return jsNull();
        // Only parts that are present need holding; an empty value refers to nothing the collector
        // could free.
        if (descriptors[i].value())
            heldValues.append(descriptors[i].value());
        if (descriptors[i].getter())
            heldValues.append(descriptors[i].getter());
        if (descriptors[i].setter())
            heldValues.append(descriptors[i].setter());
    }
    // Second pass: a definition can still be refused by the target, for example when it is not
    // extensible. The loop then stops, and the properties defined before that point stay defined.
    for (size_t i = 0; i < count; ++i) {
        object->defineOwnProperty(exec, propertyNames[i], descriptors[i], true);
        if (exec->hadException())
            return jsNull();
    }
    return object;
}

static JSValue objectConstructorDefineProperties(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    if (!args.at(0).isObject())
        return throwError(exec, TypeError, "Properties can only be defined on Objects.");
    // The target must be a real object, but the descriptor list may be a primitive, which is
    // wrapped; only undefined and null are refused.
    JSObject *properties = objectArgument(exec, args.at(1), "Property descriptor list must be an Object.");
    return properties ? defineProperties(exec, asObject(args.at(0)), properties) : jsUndefined();
}

static JSValue objectConstructorCreate(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    JSValue prototype = args.at(0);
    // Null is a legal prototype and gives an object that inherits nothing. A missing argument is
    // undefined and therefore throws.
    if (!prototype.isObject() && !prototype.isNull())
        return throwError(exec, TypeError, "Object prototype may only be an Object or null.");
    JSObject *object = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    // The object starts with the structure of an ordinary empty object, so its prototype has to be
    // replaced before any property is defined on it.
    object->setPrototype(prototype);
    JSValue properties = args.at(1);
    // Only undefined means "no properties". Null goes on to objectArgument, so Object.create(p,
    // null) throws a TypeError.
    if (properties.isUndefined())
        return object;
    JSObject *propertiesObject =
        objectArgument(exec, properties, "Property descriptor list must be an Object.");
    return propertiesObject ? defineProperties(exec, object, propertiesObject) : jsUndefined();
}

// Integrity levels. A primitive has no properties to change: it is answered as it is, and counts
// as sealed, frozen and not extensible.

enum class IntegrityLevel { Sealed, Frozen };

// Makes every own property non-configurable (and, when frozen, every data property read-only),
// then refuses new properties. False when a definition threw.
static bool setIntegrityLevel(ExecState *exec, JSObject *object, IntegrityLevel level)
{
    PropertyNameArray names(exec);
    // Non-enumerable properties must be included, or they would stay configurable on an object
    // reported as sealed.
    object->getOwnPropertyNames(exec, names, AllProperties);
    for (const Identifier &name : names) {
        PropertyDescriptor current;
        if (!object->getOwnPropertyDescriptor(exec, name, current))
            continue;
        // The change names only the attributes to be taken away; value, accessors and
        // enumerability are not mentioned and so keep their state.
        PropertyDescriptor change;
        change.setConfigurable(false);
        // Accessor properties have no writable attribute, and naming one would describe a data
        // property instead. Freezing therefore leaves their getters and setters working.
        if (level == IntegrityLevel::Frozen && current.isDataDescriptor())
            change.setWritable(false);
        object->defineOwnProperty(exec, name, change, true);
        if (exec->hadException())
            return false;
    }
    // Reached only when all the definitions succeeded. After a failure this step is skipped, while
    // the properties already processed keep their reduced attributes.
    object->preventExtensions();
    return true;
}

static bool testIntegrityLevel(ExecState *exec, JSObject *object, IntegrityLevel level)
{
    // An extensible object fails at once, whatever its properties. So an empty object {} is not
    // frozen, but after preventExtensions it is both sealed and frozen, as no property is left to
    // object.
    if (object->isExtensible())
        return false;
    PropertyNameArray names(exec);
    object->getOwnPropertyNames(exec, names, AllProperties);
    for (const Identifier &name : names) {
        PropertyDescriptor current;
        if (!object->getOwnPropertyDescriptor(exec, name, current))
            continue;
        if (current.configurable())
            return false;
        // This separates the two levels: after sealing {a: 1}, a is non-configurable but still
        // writable, so isSealed answers true and isFrozen false.
        if (level == IntegrityLevel::Frozen && current.isDataDescriptor() && current.writable())
            return false;
    }
    return true;
}

static JSValue objectConstructorPreventExtensions(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    if (args.at(0).isObject())
        asObject(args.at(0))->preventExtensions();
    return args.at(0);
}

static JSValue objectConstructorIsExtensible(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    // The object check must come first, since asObject is valid only for objects; primitives
    // answer false.
    return jsBoolean(args.at(0).isObject() && asObject(args.at(0))->isExtensible());
}

static JSValue integrityLevelSet(ExecState *exec, const ArgList &args, IntegrityLevel level)
{
    // Null is answered only with an exception pending; otherwise the caller gets back the very
    // argument it passed, which allows chaining.
    if (args.at(0).isObject() && !setIntegrityLevel(exec, asObject(args.at(0)), level))
        return jsNull();
    return args.at(0);
}

static JSValue integrityLevelTest(ExecState *exec, const ArgList &args, IntegrityLevel level)
{
    // The negated check short-circuits, so testIntegrityLevel never receives a primitive.
    return jsBoolean(!args.at(0).isObject() || testIntegrityLevel(exec, asObject(args.at(0)), level));
}

static JSValue objectConstructorSeal(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return integrityLevelSet(exec, args, IntegrityLevel::Sealed);
}
static JSValue objectConstructorIsSealed(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return integrityLevelTest(exec, args, IntegrityLevel::Sealed);
}
static JSValue objectConstructorFreeze(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return integrityLevelSet(exec, args, IntegrityLevel::Frozen);
}
static JSValue objectConstructorIsFrozen(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return integrityLevelTest(exec, args, IntegrityLevel::Frozen);
}

} // namespace VS
