// The array's own rules for defining properties: elements with attributes of their own live as
// ordinary properties beside the vector, and `length` follows them.

#include "Error.h"
#include "ExecState.h"
#include "JSArray.h"
#include "PropertyNameArray.h"
#include <algorithm>
#include <vector>

namespace VS {

// Meant for an element that already exists: an attribute left out counts as unchanged, so a
// descriptor with only a value passes, while one that says writable is false does not.
static bool isDefaultElementDescriptor(const PropertyDescriptor &descriptor)
{
    return !descriptor.isAccessorDescriptor() && (!descriptor.writablePresent() || descriptor.writable()) &&
           (!descriptor.enumerablePresent() || descriptor.enumerable()) &&
           (!descriptor.configurablePresent() || descriptor.configurable());
}

// A new element stored in the vector takes every attribute; a descriptor has to say so.
static bool statesAllElementAttributes(const PropertyDescriptor &descriptor)
{
    return descriptor.isDataDescriptor() && descriptor.writablePresent() && descriptor.enumerablePresent() &&
           descriptor.configurablePresent() && isDefaultElementDescriptor(descriptor);
}

bool JSArray::putCheckedElement(ExecState *exec, unsigned i, JSValue value)
{
    JSValue *location;
    // An existing plain element may be overwritten even if the array takes no new properties or
    // its length is read-only, so the caller stores it.
    if (getOwnIndexedValue(i, location))
        return false;
    Identifier name = Identifier::from(exec, i);
    // The base object's put applies the attributes or accessor of an element held as an ordinary
    // property.
    if (m_structure->get(name) != notFound) {
        PutPropertySlot slot;
        JSObject::put(exec, name, value, slot);
        return true;
    }
    // Answering true without storing drops the write silently.
    if (!isExtensible())
        return true;
    // With a read-only length of 3, index 3 is refused, but a hole at index 1 is still left for
    // the caller to fill.
    return i >= m_storage->m_length && m_storage->m_lengthIsReadOnly;
}

void JSArray::moveElementToProperty(ExecState *exec, unsigned i)
{
    JSValue *location;
    if (!getOwnIndexedValue(i, location))
        return;
    // Copied first, because location points into the slot or map entry that is cleared next.
    JSValue value = *location;
    ArrayStorage *storage = m_storage;
    if (i < m_vectorLength) {
        storage->m_vector[i] = JSValue();
        --storage->m_numValuesInVector;
    } else {
        storage->m_sparseValueMap->remove(i);
    }
    // Index writes must now look for ordinary properties first; without the flag, put would store
    // a second value for this index in the vector.
    storage->m_needsCheckedPut = true;
    PutPropertySlot slot;
    bool replacing = beginReplacingProperty();
    putDirect(Identifier::from(exec, i), value, 0, false, slot);
    endReplacingProperty(replacing);
}

bool JSArray::truncateElementProperties(ExecState *exec, unsigned &newLength)
{
    PropertyNameArray names(exec);
    // The base version is called by name so that the list holds only ordinary properties, not
    // vector or map indices. All of them are wanted, because an element that is not enumerable
    // must be removed too.
    JSObject::getOwnPropertyNames(exec, names, AllProperties);
    std::vector<unsigned> indices;
    for (const Identifier &name : names) {
        bool isArrayIndex;
        unsigned i = name.toArrayIndex(&isArrayIndex);
        if (isArrayIndex && i >= newLength)
            indices.push_back(i);
    }
    // Going downwards ensures that nothing below a fixed element is lost. With elements 2, 5 and
    // 7, where 5 cannot be deleted, a cut to 0 removes 7, stops at 5, sets newLength to 6 and
    // keeps 2.
    std::sort(indices.begin(), indices.end(), std::greater<unsigned>());
    for (unsigned i : indices) {
        if (!JSObject::deleteProperty(exec, Identifier::from(exec, i))) {
            newLength = i + 1;
            return false;
        }
    }
    return true;
}

bool JSArray::setLengthChecked(ExecState *exec, unsigned newLength, bool shouldThrow)
{
    ArrayStorage *storage = m_storage;
    // Setting the current length again succeeds even when it is read-only.
    if (newLength == storage->m_length)
        return true;
    if (storage->m_lengthIsReadOnly)
        return throwTypeErrorIf(exec, shouldThrow, "Attempting to change value of a readonly property.");
    bool truncatedFully = true;
    // May raise newLength to keep an element that cannot be deleted; setLength then cuts the
    // vector and map at that same point.
    if (storage->m_needsCheckedPut && newLength < storage->m_length)
        truncatedFully = truncateElementProperties(exec, newLength);
    setLength(newLength);
    // The failure is reported after the partial cut, which stays in effect.
    if (!truncatedFully)
        return throwTypeErrorIf(exec, shouldThrow, "Attempting to delete an element that cannot be deleted.");
    return true;
}

bool JSArray::defineLength(ExecState *exec, PropertyDescriptor &descriptor, bool shouldThrow)
{
    // The new length is converted and checked before anything else.
    unsigned newLength = 0;
    if (descriptor.value()) {
        double number = descriptor.value().toNumber(exec);
        if (exec->hadException())
            return false;
        newLength = JSValue::toUInt32(number);
        // Fractions, negative numbers, NaN and values above 2^32 - 1 change in the conversion and
        // are rejected here, before the array is touched.
        if (newLength != number) {
            throwError(exec, RangeError, "Invalid array length.");
            return false;
        }
    }
    if (descriptor.configurable())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to configurable attribute of unconfigurable property.");
    if (descriptor.enumerablePresent() && descriptor.enumerable())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to change enumerable attribute of unconfigurable property.");
    if (descriptor.isAccessorDescriptor())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to change access mechanism for an unconfigurable property.");
    ArrayStorage *storage = m_storage;
    // A read-only length can't be made writable again.
    if (storage->m_lengthIsReadOnly && descriptor.writablePresent() && descriptor.writable())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to change writable attribute of unconfigurable property.");

    bool succeeded = true;
    if (descriptor.value()) {
        succeeded = setLengthChecked(exec, newLength, shouldThrow);
        if (exec->hadException())
            return false;
    }
    // Comes after the new length is set, since setLengthChecked refuses any change once the flag
    // is on. The checked put is needed as well, to stop writes past the end.
    if (descriptor.writablePresent() && !descriptor.writable()) {
        storage = m_storage;
        storage->m_lengthIsReadOnly = true;
        storage->m_needsCheckedPut = true;
    }
    return succeeded;
}

bool JSArray::defineOwnProperty(ExecState *exec, const Identifier &propertyName,
                                PropertyDescriptor &descriptor, bool shouldThrow)
{
    if (propertyName == exec->propertyNames().length)
        return defineLength(exec, descriptor, shouldThrow);
    bool isArrayIndex;
    unsigned i = propertyName.toArrayIndex(&isArrayIndex);
    if (!isArrayIndex)
        return JSObject::defineOwnProperty(exec, propertyName, descriptor, shouldThrow);

    ArrayStorage *storage = m_storage;
    JSValue *location;
    if (getOwnIndexedValue(i, location)) {
        // An element of the vector: a plain value change stays there.
        if (isDefaultElementDescriptor(descriptor)) {
            if (descriptor.value())
                *location = descriptor.value();
            return true;
        }
        // The element first becomes an ordinary property with default attributes, so the base
        // object changes an existing property instead of creating a new one.
        moveElementToProperty(exec, i);
        return JSObject::defineOwnProperty(exec, propertyName, descriptor, shouldThrow);
    }
    // Must precede the checks below, which concern only new elements.
    if (m_structure->get(propertyName) != notFound)
        return JSObject::defineOwnProperty(exec, propertyName, descriptor, shouldThrow);

    if (i >= storage->m_length && storage->m_lengthIsReadOnly)
        return throwTypeErrorIf(
            exec, shouldThrow,
            "Attempting to define an element past the end of an array whose length is read-only.");
    if (!isExtensible())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to define property on object that is not extensible.");
    if (statesAllElementAttributes(descriptor)) {
        put(exec, i, descriptor.value() ? descriptor.value() : jsUndefined());
        return !exec->hadException();
    }
    // Set before the definition and kept even if that fails; the cost is only a slower path for
    // later writes.
    storage->m_needsCheckedPut = true;
    if (!JSObject::defineOwnProperty(exec, propertyName, descriptor, shouldThrow))
        return false;
    storage = m_storage;
    // The base object knows nothing of the array's length, so it is raised here: defining index 9
    // in an array of length 4 makes it 10.
    if (i >= storage->m_length)
        storage->m_length = i + 1;
    return true;
}

void JSArray::preventExtensions()
{
    // Sends later index writes through putCheckedElement, which tests for extensibility; the short
    // path in put does not.
    m_storage->m_needsCheckedPut = true;
    JSObject::preventExtensions();
}

} // namespace VS
