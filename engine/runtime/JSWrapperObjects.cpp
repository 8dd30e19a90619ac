/*
 * Wraps number, boolean and string primitives in objects that keep the primitive in their first
 * storage slot. The construct functions take the matching structure from the lexical global object
 * and allocate the wrapper with it. StringObject goes further: lookups consult the wrapped string
 * before the object's own storage, and deletion and enumeration treat the characters and length as
 * properties that are not stored there.
 */
#include "JSWrapperObjects.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "PropertyNameArray.h"

namespace VS {

const ClassInfo NumberObject::info = {"Number", nullptr, nullptr, nullptr};
const ClassInfo BooleanObject::info = {"Boolean", nullptr, nullptr, nullptr};
const ClassInfo StringObject::info = {"String", nullptr, nullptr, nullptr};

RefPtr<Structure> JSWrapperObject::createStructure(JSValue prototype)
{
    return Structure::create(
        prototype, TypeInfo(ObjectType, CustomOwnPropertyLookup | CustomChildMarking | CustomPropertyNames));
}

// The slot must be reserved before it is written. It is the first one added, which is why
// internalValue() can read offset 0.
JSWrapperObject::JSWrapperObject(RefPtr<Structure> structure, JSValue internalValue)
    : JSObject(std::move(structure))
{
    addAnonymousSlots(1);
    putDirectOffset(0, internalValue);
}

NumberObject::NumberObject(RefPtr<Structure> structure, JSValue number)
    : JSWrapperObject(std::move(structure), number)
{
}
JSValue NumberObject::getJSNumber()
{
    return internalValue();
}

BooleanObject::BooleanObject(RefPtr<Structure> structure, JSValue boolean)
    : JSWrapperObject(std::move(structure), boolean)
{
}

// The value must be a JSString cell, since internalString() casts it back without a check.
StringObject::StringObject(ExecState *, RefPtr<Structure> structure, JSString *string)
    : JSWrapperObject(std::move(structure), string)
{
}

// The string answers first, so an ordinary property of the same name cannot hide what it supplies.
bool StringObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (internalString()->getStringPropertySlot(exec, propertyName, slot))
        return true;
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool StringObject::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    if (internalString()->getStringPropertySlot(exec, propertyName, slot))
        return true;
    return JSObject::getOwnPropertySlot(exec, Identifier::from(exec, propertyName), slot);
}

bool StringObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                            PropertyDescriptor &descriptor)
{
    if (internalString()->getStringPropertyDescriptor(exec, propertyName, descriptor))
        return true;
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

// A write to length is dropped without an exception; other names take the ordinary path.
void StringObject::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    if (propertyName == exec->propertyNames().length)
        return;
    JSObject::put(exec, propertyName, value, slot);
}

bool StringObject::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    if (propertyName == exec->propertyNames().length)
        return false;
    bool isStrictUInt32;
    unsigned index = propertyName.toStrictUInt32(&isStrictUInt32);
    // Indexes inside the string cannot be deleted: for "abc", deleting 1 answers false, while 3
    // goes on to the ordinary properties.
    if (isStrictUInt32 && index < internalString()->length())
        return false;
    return JSObject::deleteProperty(exec, propertyName);
}

// Character indexes come first, in ascending order, then the ordinary properties. For "ab" that is
// 0 and 1, with length added after them only when all properties are requested.
void StringObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames,
                                       EnumerationMode mode)
{
    unsigned length = internalString()->length();
    for (unsigned i = 0; i < length; ++i)
        propertyNames.add(Identifier::from(exec, i));
    if (mode == AllProperties)
        propertyNames.add(exec->propertyNames().length);
    JSObject::getOwnPropertyNames(exec, propertyNames, mode);
}

NumberObject *constructNumber(ExecState *exec, JSValue number)
{
    return new (exec) NumberObject(exec->lexicalGlobalObject()->numberObjectStructure(), number);
}

BooleanObject *constructBooleanFromImmediateBoolean(ExecState *exec, JSValue boolean)
{
    return new (exec) BooleanObject(exec->lexicalGlobalObject()->booleanObjectStructure(), boolean);
}

StringObject *constructString(ExecState *exec, JSString *string)
{
    return new (exec) StringObject(exec, exec->lexicalGlobalObject()->stringObjectStructure(), string);
}

} // namespace VS
