/*
 * Implements named properties on ordinary objects: lookup along the prototype chain, assignment,
 * deletion, enumeration and attribute-checked definition. Names, attributes and offsets live in
 * the object's Structure, while the values sit in a storage array, inline or on the heap, indexed
 * by those offsets. New properties go through putDirectInternal or addPropertyInPlace, which
 * obtain any larger storage before changing the structure and store the value last. Lookups fill a
 * PropertySlot that the caller reads afterwards. Definition by descriptor mostly works by removing
 * the old property and adding it again with new attributes.
 */
#include "JSObject.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "CallData.h"
#include "Error.h"
#include "ExecState.h"
#include "GetterSetter.h"
#include "InternalFunction.h"
#include "JSGlobalObject.h"
#include "Lookup.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"
#include <cstdlib>

#include <new>

namespace VS {

const ClassInfo JSObject::info = {"Object", nullptr, nullptr, nullptr};

// A hook that tells script functions from other cells. While it is null, specificFunctionFor
// answers null and ordinary puts record no specific function in the structure.
bool (*JSObject::s_isScriptFunction)(const JSCell *) = nullptr;

// Takes over one reference to the structure, which the destructor gives back. The value slots are
// cleared in both storage forms because marking may read them before anything has been stored.
JSObject::JSObject(RefPtr<Structure> structure) : JSCell(structure.leakRef())
{
    ASSERT(m_structure->propertyStorageCapacity() == Structure::inlineStorageCapacity ||
           m_structure->propertyStorageCapacity() > Structure::inlineStorageCapacity);
    if (isUsingInlineStorage()) {
        for (JSValue &value : m_inlineStorage)
            value = JSValue();
    } else {
        // A structure reached by transitions may already need external storage.
        m_externalStorage = new JSValue[m_structure->propertyStorageCapacity()]();
    }
}

JSObject::~JSObject()
{
    // The structure's capacity tells whether the storage is external, so the array is freed before
    // the reference is dropped: dropping it may destroy the structure.
    if (!isUsingInlineStorage())
        delete[] m_externalStorage;
    m_structure->deref();
}

void JSObject::markChildren(MarkStack &markStack)
{
    markChildrenDirect(markStack);
}

// Marks the prototype and the used part of the storage. Null values must be tolerated, since a
// slot can belong to the structure before its first value is written: putDirectInternal installs
// the structure first and stores afterwards.
void JSObject::markChildrenDirect(MarkStack &markStack)
{
    markStack.append(prototype());
    markStack.appendValues(propertyStorage(), m_structure->propertyStorageSize(),
                           MarkStack::MayContainNullValues);
}

JSValue JSObject::prototype() const
{
    return m_structure->storedPrototype();
}

// Neither cycles nor extensibility are checked here; put does both for script assignments to
// __proto__. A direct caller must itself ensure that the new chain ends, because the chain walks
// in this file stop only at a prototype that is not an object.
void JSObject::setPrototype(JSValue prototype)
{
    ASSERT(prototype.isObject() || prototype.isNull());
    setStructure(Structure::changePrototypeTransition(m_structure, prototype));
}

void JSObject::setStructure(RefPtr<Structure> structure)
{
    // The new structure is installed before the old one is released, so m_structure does not point
    // at a destroyed structure at any moment. The values are not touched: a caller that changes
    // the storage capacity must have moved them already.
    Structure *old = m_structure;
    m_structure = structure.leakRef();
    old->deref();
}

// Made on the first request and then kept, so later requests return the same structure and objects
// built from it can share it.
Structure *JSObject::inheritorID()
{
    if (!m_inheritorID)
        m_inheritorID = createStructure(this);
    return m_inheritorID.get();
}

UString JSObject::className() const
{
    const ClassInfo *info = classInfo();
    return info ? info->className : "Object";
}

// The cell to record in the structure as the one function a property holds, or null when the value
// is not a script function. The put methods pass the result to putDirectInternal.
JSCell *JSObject::specificFunctionFor(JSValue value) const
{
    if (s_isScriptFunction && value.isCell() && s_isScriptFunction(value.asCell()))
        return value.asCell();
    return nullptr;
}

// Lookup ----------------------------------------------------------------------------------------

void JSObject::fillGetterPropertySlot(PropertySlot &slot, JSValue *location)
{
    // An accessor without a getter still counts as found and reads as undefined, so a property of
    // the same name further up the chain stays hidden.
    if (JSObject *getterFunction = asGetterSetter(*location)->getter()) {
        // The getter runs with the object the lookup started from as its this value, also when
        // it was found on a prototype; only a lookup without a receiver names the holder.
        if (!slot.slotBase())
            slot.setBase(this);
        slot.setGetterSlot(getterFunction);
    } else
        slot.setUndefined();
}

// Searches stored properties alone, without virtual calls. The slot receives a pointer into the
// storage as well as the offset; the pointer goes stale once the storage grows, because
// adoptPropertyStorage frees an old external array.
bool JSObject::getOwnPropertySlotInline(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (JSValue *location = getDirectLocation(propertyName)) {
        if (m_structure->hasGetterSetterProperties() && location->isGetterSetter())
            fillGetterPropertySlot(slot, location);
        else
            slot.setValueSlot(this, location, offsetForLocation(location));
        return true;
    }
    // Checked after the stored properties, so a value put directly under this name wins. Otherwise
    // the object answers with its own prototype, and the chain walk ends here.
    if (propertyName == exec->propertyNames().underscoreProto) {
        slot.setValue(this, prototype());
        return true;
    }
    return false;
}

bool JSObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    return getOwnPropertySlotInline(exec, propertyName, slot);
}

bool JSObject::getOwnPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    return getOwnPropertySlot(exec, Identifier::from(exec, propertyName), slot);
}

// Walks the chain until an object answers or the prototype is not an object. A class that
// overrides getOwnPropertySlot must say so in its type info: without that flag its override is
// bypassed here and just its stored properties are seen.
bool JSObject::getPropertySlotInline(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    JSObject *object = this;
    while (true) {
        if (object->m_structure->typeInfo().overridesGetOwnPropertySlot()) {
            if (object->getOwnPropertySlot(exec, propertyName, slot))
                return true;
        } else if (object->getOwnPropertySlotInline(exec, propertyName, slot))
            return true;
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            return false;
        object = asObject(prototype);
    }
}

bool JSObject::getPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    return getPropertySlotInline(exec, propertyName, slot);
}

// Makes the virtual indexed call on each object, so a class can answer an index itself. The
// version in this file turns the index into a name: 7 is looked up as "7".
bool JSObject::getPropertySlot(ExecState *exec, unsigned propertyName, PropertySlot &slot)
{
    JSObject *object = this;
    while (true) {
        if (object->getOwnPropertySlot(exec, propertyName, slot))
            return true;
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            return false;
        object = asObject(prototype);
    }
}

// The slot starts with this object as its base, so a getter found on a prototype still runs with
// this object as its this value. A name found nowhere on the chain gives undefined.
JSValue JSObject::get(ExecState *exec, const Identifier &propertyName) const
{
    PropertySlot slot(const_cast<JSObject *>(this));
    if (const_cast<JSObject *>(this)->getPropertySlot(exec, propertyName, slot))
        return slot.getValue(exec, propertyName);
    return jsUndefined();
}

JSValue JSObject::get(ExecState *exec, unsigned propertyName) const
{
    PropertySlot slot(const_cast<JSObject *>(this));
    if (const_cast<JSObject *>(this)->getPropertySlot(exec, propertyName, slot))
        return slot.getValue(exec, propertyName);
    return jsUndefined();
}

// Reports stored properties, with a GetterSetter cell passed on for an accessor. The __proto__
// that slot lookup computes gets no descriptor here, so hasOwnProperty can be true for it while
// propertyIsEnumerable is false.
bool JSObject::getOwnPropertyDescriptor(ExecState *, const Identifier &propertyName,
                                        PropertyDescriptor &descriptor)
{
    unsigned attributes;
    JSCell *specificValue;
    PropertyOffset offset = m_structure->get(propertyName, attributes, specificValue);
    if (offset == notFound)
        return false;
    descriptor.setDescriptor(getDirectOffset(offset), attributes);
    return true;
}

bool JSObject::hasProperty(ExecState *exec, const Identifier &propertyName) const
{
    // No receiver is needed because the slot is never read: a getter found on the way is noted in
    // the slot but not run.
    PropertySlot slot;
    return const_cast<JSObject *>(this)->getPropertySlot(exec, propertyName, slot);
}

bool JSObject::hasProperty(ExecState *exec, unsigned propertyName) const
{
    PropertySlot slot;
    return const_cast<JSObject *>(this)->getPropertySlot(exec, propertyName, slot);
}

bool JSObject::hasOwnProperty(ExecState *exec, const Identifier &propertyName) const
{
    PropertySlot slot;
    return const_cast<JSObject *>(this)->getOwnPropertySlot(exec, propertyName, slot);
}

bool JSObject::propertyIsEnumerable(ExecState *exec, const Identifier &propertyName) const
{
    PropertyDescriptor descriptor;
    if (!const_cast<JSObject *>(this)->getOwnPropertyDescriptor(exec, propertyName, descriptor))
        return false;
    return descriptor.enumerable();
}

bool JSObject::getPropertySpecificValue(ExecState *, const Identifier &propertyName,
                                        JSCell *&specificValue) const
{
    unsigned attributes;
    return m_structure->get(propertyName, attributes, specificValue) != notFound;
}

// Goes from the most derived class to its parents, so a row in a subclass table hides a row of the
// same name in a parent's table.
const HashEntry *JSObject::findPropertyHashEntry(ExecState *exec, const Identifier &propertyName) const
{
    for (const ClassInfo *info = classInfo(); info; info = info->parentClass) {
        if (const HashTable *table = info->propertyTable(exec)) {
            if (const HashEntry *entry = table->entry(exec, propertyName))
                return entry;
        }
    }
    return nullptr;
}

// Put ------------------------------------------------------------------------------------------

void JSObject::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    if (propertyName == exec->propertyNames().underscoreProto) {
        // A primitive other than null, or an object that is not extensible, makes the assignment a
        // silent no-op rather than an error.
        if ((!value.isObject() && !value.isNull()) || !isExtensible())
            return;
        // Follows the chain of the proposed prototype. If a is already the prototype of b, then
        // a.__proto__ = b starts at b, reaches a, and throws; storing it would make later lookups
        // loop forever. Comparing the unwrapped object also catches this object when it sits
        // behind a wrapper.
        for (JSValue next = value; next.isObject(); next = asObject(next)->prototype()) {
            if (asObject(next)->unwrappedObject() == this) {
                throwError(exec, GeneralError, "cyclic __proto__ value");
                return;
            }
        }
        setPrototype(value);
        return;
    }

    // Ordinary objects: no accessor anywhere on the chain.
    for (JSObject *object = this; !object->m_structure->hasGetterSetterProperties();) {
        // Leaving this loop by its condition means some object on the chain may hold an accessor,
        // and the slower search below decides. Reaching the end of the chain means none does, so
        // the value can be stored on this object at once.
        JSValue prototype = object->prototype();
        if (!prototype.isObject()) {
            putDirectInternal(propertyName, value, 0, true, slot, specificFunctionFor(value));
            return;
        }
        object = asObject(prototype);
    }

    unsigned attributes;
    JSCell *specificValue;
    // An own read-only property ends the assignment silently, before any accessor is looked for.
    // Accessors must therefore be stored without ReadOnly, or their setters would not run;
    // putDescriptor and accessorAttributes strip that bit.
    if (m_structure->get(propertyName, attributes, specificValue) != notFound && (attributes & ReadOnly))
        return;

    // Finds the nearest object that has the property, using the virtual descriptor lookup so that
    // properties a subclass computes are seen as well.
    for (JSObject *object = this;;) {
        PropertyDescriptor descriptor;
        if (object->getOwnPropertyDescriptor(exec, propertyName, descriptor)) {
            bool isAccessor = false;
            JSObject *setter = nullptr;
            if (descriptor.isAccessorDescriptor() && descriptor.setter() && descriptor.setter().isObject()) {
                isAccessor = true;
                setter = asObject(descriptor.setter());
            } else {
                // Reached when the descriptor offers no setter function. The stored cell then
                // tells an accessor without a setter, which must throw, from a plain data
                // property, which may be overwritten or shadowed.
                JSValue stored = object->getDirect(propertyName);
                if (stored && stored.isGetterSetter()) {
                    isAccessor = true;
                    setter = asGetterSetter(stored)->setter();
                }
            }
            // A data property nearer on the chain hides accessors beyond it, so the search stops
            // and the value goes onto this object.
            if (!isAccessor)
                break;
            if (!setter) {
                throwError(exec, TypeError, "setting a property that has only a getter");
                return;
            }
            // The setter gets the object being assigned to as its this value, not the prototype
            // that holds the accessor. Nothing is stored here, and an exception it throws stays
            // pending in exec.
            CallData callData;
            CallType callType = setter->getCallData(callData);
            JSValue argument = value;
            call(exec, setter, callType, callData, this, ArgList(&argument, 1));
            return;
        }
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            break;
        object = asObject(prototype);
    }
    putDirectInternal(propertyName, value, 0, true, slot, specificFunctionFor(value));
}

void JSObject::put(ExecState *exec, unsigned propertyName, JSValue value)
{
    PutPropertySlot slot;
    put(exec, Identifier::from(exec, propertyName), value, slot);
}

void JSObject::putWithAttributes(ExecState *, const Identifier &propertyName, JSValue value,
                                 unsigned attributes, bool checkReadOnly, PutPropertySlot &slot)
{
    // Stores on this object alone: setters and the prototype chain are not consulted. The
    // attributes take effect when the property is new; an existing property keeps the ones it has.
    putDirectInternal(propertyName, value, attributes, checkReadOnly, slot, specificFunctionFor(value));
}

void JSObject::putWithAttributes(ExecState *, const Identifier &propertyName, JSValue value,
                                 unsigned attributes)
{
    PutPropertySlot slot;
    putDirectInternal(propertyName, value, attributes, false, slot, specificFunctionFor(value));
}

void JSObject::putWithAttributes(ExecState *exec, unsigned propertyName, JSValue value, unsigned attributes)
{
    putWithAttributes(exec, Identifier::from(exec, propertyName), value, attributes);
}

void JSObject::putDirect(const Identifier &propertyName, JSValue value, unsigned attributes,
                         bool checkReadOnly, PutPropertySlot &slot)
{
    putDirectInternal(propertyName, value, attributes, checkReadOnly, slot, specificFunctionFor(value));
}

// Ignores ReadOnly, so engine code can overwrite a property that script may not. Extensibility
// still applies: putDirectInternal silently refuses a new name on an object that is not
// extensible.
void JSObject::putDirect(const Identifier &propertyName, JSValue value, unsigned attributes)
{
    PutPropertySlot slot;
    putDirectInternal(propertyName, value, attributes, false, slot, specificFunctionFor(value));
}

void JSObject::putDirect(const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    putDirectInternal(propertyName, value, 0, false, slot, specificFunctionFor(value));
}

// Passes the cell itself as the specific function, so it is offered for recording even when the
// script function hook would not recognise it.
void JSObject::putDirectFunction(const Identifier &propertyName, JSCell *value, unsigned attributes)
{
    PutPropertySlot slot;
    putDirectInternal(propertyName, value, attributes, false, slot, value);
}

void JSObject::putDirectFunction(const Identifier &propertyName, JSCell *value, unsigned attributes,
                                 bool checkReadOnly, PutPropertySlot &slot)
{
    putDirectInternal(propertyName, value, attributes, checkReadOnly, slot, value);
}

void JSObject::putDirectFunction(ExecState *exec, InternalFunction *function, unsigned attributes)
{
    putDirectFunction(Identifier(exec, function->name(exec)), function, attributes);
}

void JSObject::putDirectFunction(ExecState *exec, InternalFunction *function, unsigned attributes,
                                 bool checkReadOnly, PutPropertySlot &slot)
{
    putDirectFunction(Identifier(exec, function->name(exec)), function, attributes, checkReadOnly, slot);
}

void JSObject::putDirectFunctionWithoutTransition(ExecState *exec, InternalFunction *function,
                                                  unsigned attributes)
{
    putDirectFunctionWithoutTransition(Identifier(exec, function->name(exec)), function, attributes);
}

// Edits the current structure in place instead of moving to another. The structure must belong to
// this object alone: any other object sharing it would claim a property for which its own storage
// holds no value.
void JSObject::putDirectWithoutTransition(const Identifier &propertyName, JSValue value, unsigned attributes)
{
    PropertyOffset offset = addPropertyInPlace(propertyName, attributes, specificFunctionFor(value));
    if (offset != notFound)
        putDirectOffset(offset, value);
}

void JSObject::putDirectFunctionWithoutTransition(const Identifier &propertyName, JSCell *value,
                                                  unsigned attributes)
{
    PropertyOffset offset = addPropertyInPlace(propertyName, attributes, value);
    if (offset != notFound)
        putDirectOffset(offset, value);
}

// Out of memory with no ExecState at hand: the error is raised through the object's heap.
static void raiseOutOfMemoryError(JSObject *object)
{
    Heap::heap(object)->raiseOutOfMemoryError();
}

// Adds a name to the current structure without a transition and returns its offset, leaving the
// value for the caller to store. On failure it raises an out of memory error and returns notFound,
// with the object's storage unchanged.
PropertyOffset JSObject::addPropertyInPlace(const Identifier &propertyName, unsigned attributes,
                                            JSCell *specificValue)
{
    uint32_t currentCapacity = m_structure->propertyStorageCapacity();
    uint32_t wantedCapacity = m_structure->propertyStorageCapacityForOneMore();
    JSValue *grown = nullptr;
    // The larger array is obtained before the structure is edited, because an edit in place has no
    // earlier structure to fall back on. If this allocation fails, structure and storage still
    // match.
    if (wantedCapacity != currentCapacity && !(grown = new (std::nothrow) JSValue[wantedCapacity]())) {
        raiseOutOfMemoryError(this);
        return notFound;
    }
    PropertyOffset offset =
        m_structure->addPropertyWithoutTransition(propertyName, attributes, specificValue);
    if (offset == notFound) {
        delete[] grown;
        raiseOutOfMemoryError(this);
        return notFound;
    }
    ASSERT(m_structure->propertyStorageCapacity() == wantedCapacity);
    // The capacity passed is the one read before the edit. By now the structure reports the new
    // capacity, which would select the wrong old storage.
    if (grown)
        adoptPropertyStorage(grown, currentCapacity);
    return offset;
}

// The common end of the stored puts. A dictionary structure is edited in place; otherwise an
// existing add transition is tried first, then an existing property, then a new transition.
// Attributes are used when a property is added and ignored when the name is already there, which
// is why defineOwnProperty removes a property before changing its attributes. The slot tells the
// caller whether a property was replaced or added.
void JSObject::putDirectInternal(const Identifier &propertyName, JSValue value, unsigned attributes,
                                 bool checkReadOnly, PutPropertySlot &slot, JSCell *specificFunction)
{
    ASSERT(value);

    if (m_structure->isDictionary()) {
        unsigned currentAttributes;
        JSCell *currentSpecificFunction;
        PropertyOffset offset = m_structure->get(propertyName, currentAttributes, currentSpecificFunction);
        if (offset != notFound) {
            // The recorded function must be dropped before a different value goes in, or the
            // structure would name a function that the slot no longer holds.
            if (currentSpecificFunction && specificFunction != currentSpecificFunction)
                m_structure->despecifyDictionaryFunction(propertyName);
            if (checkReadOnly && (currentAttributes & ReadOnly))
                return;
            putDirectOffset(offset, value);
            if (!specificFunction && !currentSpecificFunction)
                slot.setExistingProperty(this, offset);
            return;
        }
        // Adding to an object that is not extensible does nothing and raises no error. Callers
        // that must report it, such as defineOwnProperty, test for it themselves.
        if (!isExtensible())
            return;
        offset = addPropertyInPlace(propertyName, attributes, specificFunction);
        if (offset == notFound)
            return;
        putDirectOffset(offset, value);
        if (!specificFunction)
            slot.setNewProperty(this, offset);
        return;
    }

    PropertyOffset offset;
    uint32_t currentCapacity = m_structure->propertyStorageCapacity();
    // Reuses the structure that an earlier object reached by adding the same property, so objects
    // built in the same order share structures. A structure that can be left this way lacks the
    // name, so no search for an existing property is needed first.
    if (RefPtr<Structure> structure = Structure::addPropertyTransitionToExistingStructure(
            m_structure, propertyName, attributes, specificFunction, offset)) {
        // The storage grows while the old structure is still in place, so a failed allocation
        // leaves the object exactly as it was.
        if (currentCapacity != structure->propertyStorageCapacity() &&
            !tryAllocatePropertyStorage(currentCapacity, structure->propertyStorageCapacity())) {
            raiseOutOfMemoryError(this);
            return;
        }
        // Nothing may come between the growth and this line: until it runs, the structure still
        // describes the smaller storage. The value goes in last because its offset belongs to the
        // new structure.
        setStructure(std::move(structure));
        putDirectOffset(offset, value);
        if (!specificFunction)
            slot.setNewProperty(this, offset);
        return;
    }

    unsigned currentAttributes;
    JSCell *currentSpecificFunction;
    offset = m_structure->get(propertyName, currentAttributes, currentSpecificFunction);
    if (offset != notFound) {
        if (checkReadOnly && (currentAttributes & ReadOnly))
            return;
        if (currentSpecificFunction && specificFunction != currentSpecificFunction) {
            setStructure(Structure::despecifyFunctionTransition(m_structure, propertyName));
            putDirectOffset(offset, value);
            // The new structure is private to this object: nothing to cache.
            return;
        }
        putDirectOffset(offset, value);
        slot.setExistingProperty(this, offset);
        return;
    }

    // Existing properties were handled above, so an object that is not extensible can still have
    // its values changed; just the addition is refused.
    if (!isExtensible())
        return;

    // A transition for this name and attributes already exists with another specific value:
    // record none, so objects of this line keep sharing structures.
    if (specificFunction && m_structure->hasTransition(propertyName, attributes))
        specificFunction = nullptr;

    RefPtr<Structure> structure =
        Structure::addPropertyTransition(m_structure, propertyName, attributes, specificFunction, offset);
    // A null structure and a failed allocation are handled alike. Both are found before
    // setStructure, so the object keeps its old structure and values and the new property is
    // simply absent.
    if (!structure || (currentCapacity != structure->propertyStorageCapacity() &&
                       !tryAllocatePropertyStorage(currentCapacity, structure->propertyStorageCapacity()))) {
        raiseOutOfMemoryError(this);
        return;
    }
    setStructure(std::move(structure));
    putDirectOffset(offset, value);
    if (!specificFunction)
        slot.setNewProperty(this, offset);
}

// For callers with no way to report failure, such as addAnonymousSlots: running out of memory
// becomes a C++ exception instead of an error in the heap.
void JSObject::allocatePropertyStorage(uint32_t oldSize, uint32_t newSize)
{
    if (!tryAllocatePropertyStorage(oldSize, newSize))
        throw std::bad_alloc();
}

// Replaces the storage but not the structure, so on success the caller must install a structure
// with the new capacity at once. On failure nothing has changed. The new slots start out as empty
// values.
bool JSObject::tryAllocatePropertyStorage(uint32_t oldSize, uint32_t newSize)
{
    ASSERT(newSize > oldSize);
    JSValue *newStorage = new (std::nothrow) JSValue[newSize]();
    if (!newStorage)
        return false;
    adoptPropertyStorage(newStorage, oldSize);
    return true;
}

void JSObject::adoptPropertyStorage(JSValue *newStorage, uint32_t oldSize)
{
    // The old storage is inline exactly when its size is the inline capacity; the structure may
    // already have been changed in place, so it cannot be asked.
    JSValue *oldStorage = oldSize == Structure::inlineStorageCapacity ? m_inlineStorage : m_externalStorage;
    // Copies the whole old capacity, not just the used part, so offsets keep their meaning. The
    // remaining slots up to the new capacity stay empty.
    for (uint32_t i = 0; i < oldSize; ++i)
        newStorage[i] = oldStorage[i];
    if (oldSize != Structure::inlineStorageCapacity)
        delete[] oldStorage;
    // Set last, after the old values have been read and an old external array has been freed
    // through the earlier pointer.
    m_externalStorage = newStorage;
}

void JSObject::addAnonymousSlots(unsigned count)
{
    // The capacity is read first and compared with that of the new structure, so storage is
    // replaced only when the extra slots do not fit.
    uint32_t currentCapacity = m_structure->propertyStorageCapacity();
    RefPtr<Structure> structure = Structure::addAnonymousSlotsTransition(m_structure, count);
    if (currentCapacity != structure->propertyStorageCapacity())
        allocatePropertyStorage(currentCapacity, structure->propertyStorageCapacity());
    setStructure(std::move(structure));
}

// Delete ---------------------------------------------------------------------------------------

bool JSObject::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    unsigned attributes;
    JSCell *specificValue;
    const HashEntry *entry =
        m_structure->hasDeletedStaticFunctions() ? nullptr : findPropertyHashEntry(exec, propertyName);
    if (m_structure->get(propertyName, attributes, specificValue) != notFound) {
        if (attributes & DontDelete)
            return false;
        // The stored function also has a table row. Removing just the stored copy would let the
        // next lookup create it again from the row, so the table has to be switched off too.
        if (entry && (entry->attributes() & Function))
            return deleteStaticFunction(exec, propertyName);
        removeDirect(propertyName);
        return true;
    }
    // A name that is neither stored nor in a table counts as deleted, so deleting a missing
    // property succeeds.
    if (!entry)
        return true;
    if (entry->attributes() & DontDelete)
        return false;
    // A function row goes for good; a value row is never removed, but answers as its attributes say.
    if (entry->attributes() & Function)
        return deleteStaticFunction(exec, propertyName);
    return true;
}

bool JSObject::deleteProperty(ExecState *exec, unsigned propertyName)
{
    return deleteProperty(exec, Identifier::from(exec, propertyName));
}

// The rows still in the tables would come back on the next read, so all of them are stored on
// the object first and the tables' function rows are no longer consulted.
bool JSObject::deleteStaticFunction(ExecState *exec, const Identifier &propertyName)
{
    for (const ClassInfo *info = classInfo(); info; info = info->parentClass) {
        const HashTable *table = info->propertyTable(exec);
        if (!table)
            continue;
        const HashEntry *entry = table->begin(&exec->globalData());
        for (const HashEntry *end = table->end(); entry != end; ++entry) {
            if (!entry->key() || !(entry->attributes() & Function))
                continue;
            Identifier name(exec, entry->key());
            // Names already stored are skipped, which preserves a value that script assigned over
            // the built-in function. The function being deleted may be created here as well; it is
            // removed after the loop.
            if (!getDirect(name))
                setUpStaticFunction(exec, entry, this, name);
        }
    }
    removeDirect(propertyName);
    // The flag set below is kept in the structure, so the object must first have an uncacheable
    // dictionary of its own. Setting it on a shared structure would hide the table functions of
    // other objects too.
    if (!m_structure->isUncacheableDictionary())
        setStructure(Structure::toUncacheableDictionaryTransition(m_structure));
    m_structure->setHasDeletedStaticFunctions();
    return true;
}

// Removes a stored property whatever its attributes; callers that must respect DontDelete test it
// beforehand. An uncacheable dictionary is edited in place, any other structure is left through a
// transition.
void JSObject::removeDirect(const Identifier &propertyName)
{
    PropertyOffset offset;
    if (m_structure->isUncacheableDictionary()) {
        offset = m_structure->removePropertyWithoutTransition(propertyName);
        // Overwriting the vacated slot stops the object from holding on to the deleted value. A
        // missing name has no slot to clear.
        if (offset != notFound)
            putDirectOffset(offset, jsUndefined());
        return;
    }
    RefPtr<Structure> structure = Structure::removePropertyTransition(m_structure, propertyName, offset);
    setStructure(std::move(structure));
    if (offset != notFound)
        putDirectOffset(offset, jsUndefined());
}

// Conversion -----------------------------------------------------------------------------------

static JSValue callDefaultValueFunction(ExecState *exec, const JSObject *object,
                                        const Identifier &propertyName, bool &answered)
{
    // Leaves answered false when the next method should be tried, or when looking up the function
    // failed. The caller tells these two apart by checking for a pending exception.
    answered = false;
    JSValue function = object->get(exec, propertyName);
    CallData callData;
    CallType callType = function.getCallData(callData);
    if (callType == CallTypeNone || exec->hadException())
        return exec->exception();
    JSValue result = call(exec, function, callType, callData, const_cast<JSObject *>(object), ArgList());
    if (exec->hadException()) {
        answered = true;
        return exec->exception();
    }
    // Just a primitive counts as an answer. An object result gives an empty value, so defaultValue
    // goes on to the other method.
    if (result && !result.isObject()) {
        answered = true;
        return result;
    }
    return JSValue();
}

JSValue JSObject::defaultValue(ExecState *exec, PreferredPrimitiveType hint) const
{
    // Without a hint, numbers come first except for objects whose direct prototype is the date
    // prototype. So adding 1 to a new Date tries toString first, while adding 1 to a plain object
    // tries valueOf first.
    bool stringFirst = hint == HintString;
    if (hint == HintNone && exec->lexicalGlobalObject() && exec->lexicalGlobalObject()->datePrototype() &&
        prototype() == exec->lexicalGlobalObject()->datePrototype())
        stringFirst = true;
    const CommonIdentifiers &names = exec->propertyNames();
    const Identifier &first = stringFirst ? names.toString : names.valueOf;
    const Identifier &second = stringFirst ? names.valueOf : names.toString;

    bool answered;
    JSValue value = callDefaultValueFunction(exec, this, first, answered);
    if (answered)
        return value;
    // Catches an exception thrown while the first method was being looked up, for example by a
    // getter, so that the second method is not called on top of it.
    if (exec->hadException())
        return exec->exception();
    value = callDefaultValueFunction(exec, this, second, answered);
    if (answered)
        return value;
    if (exec->hadException())
        return exec->exception();
    return throwError(exec, TypeError, "No default value");
}

JSValue JSObject::toPrimitive(ExecState *exec, PreferredPrimitiveType hint) const
{
    return defaultValue(exec, hint);
}

// Hands back both forms from one conversion, so valueOf or toString is not run twice. If valueOf
// returns "12", number is 12, primitive is the string, and the result is false, which tells the
// caller that a string comparison may be wanted.
bool JSObject::getPrimitiveNumber(ExecState *exec, double &number, JSValue &primitive)
{
    primitive = defaultValue(exec, HintNumber);
    number = primitive.toNumber(exec);
    return !primitive.isString();
}

bool JSObject::toBoolean(ExecState *) const
{
    return true;
}

double JSObject::toNumber(ExecState *exec) const
{
    JSValue primitive = toPrimitive(exec, HintNumber);
    // The 0.0 is a mere placeholder. Callers must check for the pending exception before using the
    // number.
    if (exec->hadException())
        return 0.0;
    return primitive.toNumber(exec);
}

UString JSObject::toString(ExecState *exec) const
{
    JSValue primitive = toPrimitive(exec, HintString);
    if (exec->hadException())
        return "";
    return primitive.toString(exec);
}

JSObject *JSObject::toObject(ExecState *) const
{
    return const_cast<JSObject *>(this);
}
JSObject *JSObject::toThisObject(ExecState *) const
{
    return const_cast<JSObject *>(this);
}
JSObject *JSObject::unwrappedObject()
{
    return this;
}

bool JSObject::hasInstance(ExecState *exec, JSValue value, JSValue prototypeProperty)
{
    // A primitive is no instance of anything, and this is settled before the prototype is checked:
    // a number on the left gives false even when the prototype property is invalid.
    if (!value.isObject())
        return false;
    if (!prototypeProperty.isObject()) {
        throwError(exec, TypeError, "instanceof called on an object with an invalid prototype property.");
        return false;
    }
    // Starts at the value's prototype, not at the value, so an object is not an instance merely by
    // being the prototype object itself. The match is by identity.
    for (JSValue next = asObject(value)->prototype(); next.isObject(); next = asObject(next)->prototype()) {
        if (next == prototypeProperty)
            return true;
    }
    return false;
}

bool JSObject::isGlobalObject() const
{
    return false;
}
bool JSObject::isVariableObject() const
{
    return false;
}
bool JSObject::isActivationObject() const
{
    return false;
}
bool JSObject::isWatchdogException() const
{
    return false;
}
bool JSObject::isNotAnObjectErrorStub() const
{
    return false;
}
bool JSObject::compareToObject(ExecState *, JSObject *)
{
    return false;
}
bool JSObject::hasUncacheablePropertyLookup() const
{
    return false;
}

// Enumeration ----------------------------------------------------------------------------------

void JSObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames, EnumerationMode mode)
{
    // Stored names come first, then the tables from the most derived class upward. Once table
    // functions have been deleted, the survivors are stored properties, so the function rows are
    // left out; otherwise a deleted name would be listed again.
    m_structure->getPropertyNames(propertyNames, mode);
    for (const ClassInfo *info = classInfo(); info; info = info->parentClass) {
        const HashTable *table = info->propertyTable(exec);
        if (!table)
            continue;
        // The order of the built entries (by key hash), the same on every word size.
        getStaticTablePropertyNames(exec, table, propertyNames, mode,
                                    !m_structure->hasDeletedStaticFunctions());
    }
}

// Whether an object before `prototype` on this object's chain has an own property of that name.
bool JSObject::shadowsOnChain(ExecState *exec, JSObject *prototype, const Identifier &name)
{
    // The given prototype must lie on this object's chain: the loop has no other end and would
    // treat a null prototype as an object.
    for (JSObject *object = this; object != prototype; object = asObject(object->prototype())) {
        if (object->hasOwnProperty(exec, name))
            return true;
    }
    return false;
}

// An inherited name is listed unless an object before it on the chain has an own property of that
// name: a property that is not enumerable hides the prototype's enumerable one as well.
void JSObject::getPropertyNames(ExecState *exec, PropertyNameArray &propertyNames, EnumerationMode mode)
{
    getOwnPropertyNames(exec, propertyNames, mode);
    for (JSValue prototype = this->prototype(); prototype.isObject();) {
        JSObject *object = asObject(prototype);
        bool overrides = object->m_structure->typeInfo().overridesGetPropertyNames();
        PropertyNameArray inherited(exec);
        if (overrides)
            object->getPropertyNames(exec, inherited, mode);
        else
            object->getOwnPropertyNames(exec, inherited, mode);
        // Take an object with a non-enumerable a, whose prototype has enumerable a and b. The
        // object itself lists nothing, a is then skipped because the nearer a shadows it, and b is
        // added. The containment test comes first because it avoids the walk along the chain.
        for (const Identifier &name : inherited) {
            if (mode == AllProperties ||
                (!propertyNames.contains(name) && !shadowsOnChain(exec, object, name)))
                propertyNames.add(name);
        }
        // An object with its own getPropertyNames has already covered the rest of its chain, so
        // going further would visit those prototypes twice.
        if (overrides)
            break;
        prototype = object->prototype();
    }
}

// Accessors ------------------------------------------------------------------------------------

void JSObject::defineGetter(ExecState *exec, const Identifier &propertyName, JSObject *getterFunction,
                            unsigned attributes)
{
    // When the property is already an accessor, just the getter side of its cell changes.
    // Structure, attributes and setter stay as they are, so the attributes passed in have no
    // effect.
    JSValue object = getDirect(propertyName);
    if (object && object.isGetterSetter()) {
        ASSERT(m_structure->hasGetterSetterProperties());
        asGetterSetter(object)->setGetter(getterFunction);
        return;
    }
    // The null specific function matters: with it, an added property is reported in the slot as
    // NewProperty, and the test below relies on that. The Getter bit keeps this transition apart
    // from one that adds a plain data property of the same name, so flagging the structure does
    // not affect objects holding plain data.
    PutPropertySlot slot;
    GetterSetter *getterSetter = new (exec) GetterSetter(exec);
    putDirectInternal(propertyName, getterSetter, attributes | Getter, true, slot, nullptr);
    // An existing data property was replaced: its structure may be shared, so move this object
    // to a private one before flagging it.
    if (slot.type() != PutPropertySlot::NewProperty && !m_structure->isDictionary())
        setStructure(Structure::getterSetterTransition(m_structure));
    m_structure->setHasGetterSetterProperties(true);
    getterSetter->setGetter(getterFunction);
}

void JSObject::defineSetter(ExecState *exec, const Identifier &propertyName, JSObject *setterFunction,
                            unsigned attributes)
{
    // Mirrors defineGetter. When a getter was defined first, its GetterSetter is found here and
    // just the setter side is filled in.
    JSValue object = getDirect(propertyName);
    if (object && object.isGetterSetter()) {
        ASSERT(m_structure->hasGetterSetterProperties());
        asGetterSetter(object)->setSetter(setterFunction);
        return;
    }
    PutPropertySlot slot;
    GetterSetter *getterSetter = new (exec) GetterSetter(exec);
    putDirectInternal(propertyName, getterSetter, attributes | Setter, true, slot, nullptr);
    if (slot.type() != PutPropertySlot::NewProperty && !m_structure->isDictionary())
        setStructure(Structure::getterSetterTransition(m_structure));
    m_structure->setHasGetterSetterProperties(true);
    getterSetter->setSetter(setterFunction);
}

// Finds the accessor without running it. The nearest stored property decides: a data property
// gives undefined even if a prototype further up has a getter of that name. Just stored properties
// are searched, not the static tables.
JSValue JSObject::lookupGetter(ExecState *, const Identifier &propertyName)
{
    for (JSObject *object = this;;) {
        if (JSValue value = object->getDirect(propertyName)) {
            if (!value.isGetterSetter())
                return jsUndefined();
            JSObject *function = asGetterSetter(value)->getter();
            return function ? JSValue(function) : jsUndefined();
        }
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            return jsUndefined();
        object = asObject(prototype);
    }
}

JSValue JSObject::lookupSetter(ExecState *, const Identifier &propertyName)
{
    for (JSObject *object = this;;) {
        if (JSValue value = object->getDirect(propertyName)) {
            if (!value.isGetterSetter())
                return jsUndefined();
            JSObject *function = asGetterSetter(value)->setter();
            return function ? JSValue(function) : jsUndefined();
        }
        JSValue prototype = object->prototype();
        if (!prototype.isObject())
            return jsUndefined();
        object = asObject(prototype);
    }
}

// Definition -----------------------------------------------------------------------------------

void JSObject::preventExtensions()
{
    // Tested first so that a repeated call leaves the structure alone instead of making another
    // transition.
    if (isExtensible())
        setStructure(Structure::preventExtensionsTransition(m_structure));
}

// Returns false whether or not it throws, so a check can refuse and report in a single return
// statement.
bool throwTypeErrorIf(ExecState *exec, bool shouldThrow, const char *message)
{
    if (shouldThrow)
        throwError(exec, TypeError, message);
    return false;
}

// Covers the configurable and enumerable attributes; defineOwnProperty checks writable, value and
// accessor functions itself. An absent enumerable is no change: for an unconfigurable property, a
// descriptor with just a value passes here.
bool allowsAttributeChange(ExecState *exec, const PropertyDescriptor &current,
                           const PropertyDescriptor &descriptor, bool shouldThrow)
{
    if (current.configurable())
        return true;
    if (descriptor.configurable())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to configurable attribute of unconfigurable property.");
    if (descriptor.enumerablePresent() && descriptor.enumerable() != current.enumerable())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to change enumerable attribute of unconfigurable property.");
    return true;
}

// The stored attributes of an accessor: Getter and Setter for the sides it has, and Getter for
// one with neither, so that it is still told apart from a data property.
static unsigned accessorAttributes(const GetterSetter *accessor, unsigned attributes)
{
    // ReadOnly goes because put would stop at it before reaching the setter. The side bits are
    // worked out afresh: a cell with just a setter gets Setter, one with both functions gets both
    // bits.
    attributes &= ~(ReadOnly | Getter | Setter);
    if (accessor->getter() || !accessor->setter())
        attributes |= Getter;
    if (accessor->setter())
        attributes |= Setter;
    return attributes;
}

static JSObject *accessorFunction(JSValue value)
{
    // An explicit undefined becomes null, the form in which a GetterSetter stores a missing side.
    return value && value.isObject() ? asObject(value) : nullptr;
}

// Stores the property a descriptor describes, with attributes the caller has already merged.
// defineOwnProperty calls it for a missing property or after removing the old one; with the name
// still present, putDirectInternal would keep the old attributes.
bool JSObject::putDescriptor(ExecState *exec, const Identifier &propertyName, PropertyDescriptor &descriptor,
                             unsigned attributes, JSValue oldValue)
{
    if (descriptor.isGenericDescriptor() || descriptor.isDataDescriptor()) {
        if (descriptor.isGenericDescriptor() && oldValue && oldValue.isGetterSetter()) {
            // Only the attributes change: the property stays the same accessor.
            GetterSetter *accessor = asGetterSetter(oldValue);
            PutPropertySlot slot;
            putDirectInternal(propertyName, accessor, accessorAttributes(accessor, attributes), false, slot,
                              nullptr);
            m_structure->setHasGetterSetterProperties(true);
            return true;
        }
        // The descriptor's value wins, then the old value, then undefined. Redefining a stored 5
        // with just enumerable set to false therefore keeps the 5.
        JSValue value = descriptor.value() ? descriptor.value() : (oldValue ? oldValue : jsUndefined());
        // The accessor bits are cleared because the old property may have been an accessor, and a
        // plain value must not be marked as one.
        putWithAttributes(exec, propertyName, value, attributes & ~(Getter | Setter));
        return true;
    }
    // A descriptor for an accessor says nothing about writing, so a ReadOnly bit among the
    // attributes is dropped; with it, put would return before calling the setter.
    attributes &= ~ReadOnly;
    JSObject *getter = accessorFunction(descriptor.getter());
    JSObject *setter = accessorFunction(descriptor.setter());
    if (!getter && !setter) {
        // Both sides undefined: still an accessor, one that reads undefined.
        PutPropertySlot slot;
        GetterSetter *accessor = new (exec) GetterSetter(exec);
        putDirectInternal(propertyName, accessor, accessorAttributes(accessor, attributes), false, slot,
                          nullptr);
        if (slot.type() != PutPropertySlot::NewProperty && !m_structure->isDictionary())
            setStructure(Structure::getterSetterTransition(m_structure));
        m_structure->setHasGetterSetterProperties(true);
        return true;
    }
    // With both functions given, defineGetter stores the cell and defineSetter then finds it and
    // fills the other side. The exception check between them catches a failed store, such as
    // running out of memory.
    if (getter)
        defineGetter(exec, propertyName, getter, attributes);
    if (exec->hadException())
        return false;
    if (setter)
        defineSetter(exec, propertyName, setter, attributes);
    return true;
}

// Lets a removed property be added again to an object that is not extensible, which
// putDirectInternal would otherwise refuse silently. The restriction is lifted on a dictionary
// belonging to this object alone. A true result obliges the caller to pass it to
// endReplacingProperty once the property is back; false means nothing was changed.
bool JSObject::beginReplacingProperty()
{
    if (isExtensible())
        return false;
    if (!m_structure->isUncacheableDictionary())
        setStructure(Structure::toUncacheableDictionaryTransition(m_structure));
    m_structure->setPreventsExtensionsOfOwnDictionary(false);
    return true;
}

void JSObject::endReplacingProperty(bool began)
{
    if (!began)
        return;
    // The re-added property may have left the object with another kind of structure, so the
    // restriction is restored in place where possible and through a transition otherwise.
    if (m_structure->isUncacheableDictionary())
        m_structure->setPreventsExtensionsOfOwnDictionary(true);
    else
        setStructure(Structure::preventExtensionsTransition(m_structure));
}

// Works in stages: a missing property is created, a descriptor that changes nothing succeeds, and
// forbidden attribute changes are refused. What remains is split into attributes only, a switch
// between data and accessor, data over data, and accessor over accessor. Refusals return false,
// with a TypeError if shouldThrow is set.
bool JSObject::defineOwnProperty(ExecState *exec, const Identifier &propertyName,
                                 PropertyDescriptor &descriptor, bool shouldThrow)
{
    PropertyDescriptor current;
    if (!getOwnPropertyDescriptor(exec, propertyName, current)) {
        if (!isExtensible())
            return throwTypeErrorIf(exec, shouldThrow,
                                    "Attempting to define property on object that is not extensible.");
        return putDescriptor(exec, propertyName, descriptor, descriptor.attributes(), JSValue());
    }

    // Comes before the checks below, so repeating the current definition succeeds even for a
    // property that is neither writable nor configurable.
    if (descriptor.isEmpty() || current.equalTo(exec, descriptor))
        return true;

    if (!allowsAttributeChange(exec, current, descriptor, shouldThrow))
        return false;

    // The stored value (a GetterSetter for accessors), which the descriptor does not carry.
    JSValue stored = getDirect(propertyName);

    if (descriptor.isGenericDescriptor()) {
        if (current.attributesEqual(descriptor))
            return true;
        // Removing and adding again is how attributes change, since a put on an existing name
        // keeps the old ones. The stored value had to be read beforehand: removeDirect overwrites
        // the slot with undefined.
        removeDirect(propertyName);
        bool replacing = beginReplacingProperty();
        bool result =
            putDescriptor(exec, propertyName, descriptor, current.attributesWithOverride(descriptor),
                          stored ? stored : current.value());
        endReplacingProperty(replacing);
        return result;
    }

    if (descriptor.isDataDescriptor() != current.isDataDescriptor()) {
        if (!current.configurable())
            return throwTypeErrorIf(exec, shouldThrow,
                                    "Attempting to change access mechanism for an unconfigurable property.");
        // Nothing of the old value survives a change of kind, so undefined is passed as the old
        // value below. Turning a getter into data with no value given yields undefined, not the
        // getter's last result.
        removeDirect(propertyName);
        // An accessor turned into data is read-only unless the descriptor says otherwise.
        unsigned attributes = current.attributesWithOverride(descriptor);
        if (current.isAccessorDescriptor() && !descriptor.writablePresent())
            attributes |= ReadOnly;
        bool replacing = beginReplacingProperty();
        bool result = putDescriptor(exec, propertyName, descriptor, attributes, jsUndefined());
        endReplacingProperty(replacing);
        return result;
    }

    if (descriptor.isDataDescriptor()) {
        // An unconfigurable property may still change its value while writable, and may become
        // read-only, but a read-only one cannot be made writable again.
        if (!current.configurable()) {
            if (!current.writable() && descriptor.writable())
                return throwTypeErrorIf(
                    exec, shouldThrow, "Attempting to change writable attribute of unconfigurable property.");
            // A read-only value may be restated but not changed. The comparison treats NaN as
            // equal to itself and tells 0 from -0, unlike the == operator of script.
            if (!current.writable() && descriptor.value() &&
                !JSValue::sameValue(exec, current.value(), descriptor.value()))
                return throwTypeErrorIf(exec, shouldThrow,
                                        "Attempting to change value of a readonly property.");
        } else if (current.attributesEqual(descriptor)) {
            if (!descriptor.value())
                return true;
            // Stored directly: the property may be read-only, and defining is not assigning.
            unsigned attributes;
            JSCell *specificValue;
            // Looks for the property in the structure because the descriptor may have come from a
            // subclass that keeps the value elsewhere. In that case the virtual put below lets the
            // subclass store it.
            PropertyOffset offset = m_structure->get(propertyName, attributes, specificValue);
            if (offset != notFound) {
                PutPropertySlot slot;
                putDirectInternal(propertyName, descriptor.value(), attributes, false, slot,
                                  specificFunctionFor(descriptor.value()));
                return true;
            }
            PutPropertySlot slot;
            put(exec, propertyName, descriptor.value(), slot);
            return !exec->hadException();
        }
        // Re-created in place of the old one; removeDirect ignores DontDelete, which only guards
        // script deletion.
        removeDirect(propertyName);
        bool replacing = beginReplacingProperty();
        // The current value serves as the old value, so a descriptor that just changes writable
        // keeps what the property holds.
        bool result = putDescriptor(exec, propertyName, descriptor,
                                    current.attributesWithOverride(descriptor), current.value());
        endReplacingProperty(replacing);
        return result;
    }

    // Accessor over accessor.
    if (!current.configurable()) {
        // An absent setter passes, because it asks for no change. One that is given must be the
        // same as the current setter, which has to exist before it can be compared.
        if (descriptor.setter() &&
            !(current.setter() && JSValue::sameValue(exec, current.setter(), descriptor.setter())))
            return throwTypeErrorIf(exec, shouldThrow,
                                    "Attempting to change the setter of an unconfigurable property.");
        if (descriptor.getter() &&
            !(current.getter() && JSValue::sameValue(exec, current.getter(), descriptor.getter())))
            return throwTypeErrorIf(exec, shouldThrow,
                                    "Attempting to change the getter of an unconfigurable property.");
    }
    if (!stored || !stored.isGetterSetter())
        return false;
    // The functions are swapped inside the existing cell, which needs no structure change. A side
    // the descriptor omits is kept, while one given as undefined is cleared: with get undefined
    // and no set, the getter goes and the setter stays.
    GetterSetter *getterSetter = asGetterSetter(stored);
    if (descriptor.setter())
        getterSetter->setSetter(accessorFunction(descriptor.setter()));
    if (descriptor.getter())
        getterSetter->setGetter(accessorFunction(descriptor.getter()));
    if (current.attributesEqual(descriptor))
        return true;
    // Only the attributes still differ. The same cell is stored again under the merged attributes,
    // with the side bits taken from the functions it holds now.
    removeDirect(propertyName);
    bool replacing = beginReplacingProperty();
    PutPropertySlot slot;
    putDirectInternal(propertyName, getterSetter,
                      accessorAttributes(getterSetter, current.attributesWithOverride(descriptor)), false,
                      slot, nullptr);
    m_structure->setHasGetterSetterProperties(true);
    endReplacingProperty(replacing);
    return true;
}

} // namespace VS
