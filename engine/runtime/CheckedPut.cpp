/*
 * Puts are vetted before anything is written: the descriptors of the object and its prototype
 * chain are searched for a reason to refuse, which becomes the TypeError's message, and only
 * without one does the write go ahead. Deletions work the other way round, attempting the delete
 * first and turning a false answer into the error. The index overloads convert the index to an
 * identifier and share the named path.
 */
#include "CheckedPut.h"

#include "Error.h"
#include "ExecState.h"
#include "JSArray.h"
#include "JSObject.h"
#include "PropertyDescriptor.h"

namespace VS {

namespace {

const char *refusalOf(const PropertyDescriptor &descriptor)
{
    if (descriptor.isAccessorDescriptor())
        return descriptor.setter().isObject() ? nullptr : "setting a property that has only a getter";
    return descriptor.writable() ? nullptr : "Attempting to change value of a readonly property.";
}

// Why a put of propertyName on object would be refused, or null when it would store the value or
// call a setter.
const char *putRefusal(ExecState *exec, JSObject *object, const Identifier &propertyName)
{
    PropertyDescriptor descriptor;
    if (object->getOwnPropertyDescriptor(exec, propertyName, descriptor))
        return refusalOf(descriptor);
    for (JSValue prototype = object->prototype(); prototype.isObject();
         prototype = asObject(prototype)->prototype()) {
        if (asObject(prototype)->getOwnPropertyDescriptor(exec, propertyName, descriptor)) {
            // The nearest prototype that has the name decides. A read-only property there blocks
            // the write, and a setter accepts it even if the object is not extensible, since no
            // property is added. A writable data property ends the search, but the put would then
            // create an own property, so the checks below still apply.
            if (const char *refusal = refusalOf(descriptor))
                return refusal;
            if (descriptor.isAccessorDescriptor())
                return nullptr;
            break;
        }
    }
    if (!object->isExtensible())
        return "Attempting to define property on object that is not extensible.";
    // With a read-only length of 3, a missing index 3 is refused, while a hole at index 1 may be
    // filled because the length need not grow.
    if (object->inherits(&JSArray::info)) {
        bool isArrayIndex;
        unsigned index = propertyName.toArrayIndex(&isArrayIndex);
        PropertyDescriptor length;
        if (isArrayIndex && index >= asArray(object)->length() &&
            object->getOwnPropertyDescriptor(exec, exec->propertyNames().length, length) &&
            !length.writable())
            return "Attempting to define an element past the end of an array whose length is read-only.";
    }
    return nullptr;
}

} // namespace

bool putOrThrow(ExecState *exec, JSObject *object, const Identifier &propertyName, JSValue value)
{
    if (const char *refusal = putRefusal(exec, object, propertyName)) {
        throwError(exec, TypeError, refusal);
        return false;
    }
    // An array's length may still stop short at an element that cannot be deleted.
    if (object->inherits(&JSArray::info) && propertyName == exec->propertyNames().length) {
        PropertyDescriptor descriptor;
        descriptor.setValue(value);
        return object->defineOwnProperty(exec, propertyName, descriptor, true) && !exec->hadException();
    }
    // The put returns no result, so a setter that threw shows only as a pending exception.
    PutPropertySlot slot;
    object->put(exec, propertyName, value, slot);
    return !exec->hadException();
}

bool putOrThrow(ExecState *exec, JSObject *object, unsigned index, JSValue value)
{
    return putOrThrow(exec, object, Identifier::from(exec, index), value);
}

bool deleteOrThrow(ExecState *exec, JSObject *object, const Identifier &propertyName)
{
    if (object->deleteProperty(exec, propertyName))
        return !exec->hadException();
    throwError(exec, TypeError, "Unable to delete property.");
    return false;
}

bool deleteOrThrow(ExecState *exec, JSObject *object, unsigned index)
{
    return deleteOrThrow(exec, object, Identifier::from(exec, index));
}

} // namespace VS
