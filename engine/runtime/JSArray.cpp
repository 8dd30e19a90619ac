/*
 * Keeps array elements in three places: a flat vector, a map for sparse high indices, and ordinary
 * properties of the base object. Reads try the vector or the map by index and fall back to the
 * base object by name. Writes take a short path inside the vector and otherwise go to putSlowCase,
 * which chooses between growing the vector and using the map. Growing may move the storage block,
 * so m_storage has to be read again after each growth. Count, length and map must change together,
 * because the density test and the marking rely on them.
 */
#include "JSArray.h"

#include "Error.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"
#include "Vector.h"
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace VS {

const ClassInfo JSArray::info = {"Array", &JSObject::info, nullptr, nullptr};

// Null selects the C library's realloc; one setting is shared by all arrays.
static JSArray::StorageReallocator s_reallocate = nullptr;

static void *reallocateStorage(void *block, size_t size)
{
    return s_reallocate ? s_reallocate(block, size) : std::realloc(block, size);
}

// Affects growth only: first blocks come from malloc and the destructor uses free, so a
// replacement has to accept and return blocks of that same allocator.
void JSArray::setStorageReallocatorForTesting(StorageReallocator reallocator)
{
    s_reallocate = reallocator;
}

// The header already declares one slot, so the size is counted from the offset of m_vector; a
// vector length of 0 gives the bare header. The cast widens the count before it is multiplied.
size_t JSArray::storageSize(unsigned vectorLength)
{
    return offsetof(ArrayStorage, m_vector) + static_cast<size_t>(vectorLength) * sizeof(JSValue);
}

// Rounds one and a half times the length upwards: 5 gives 5 + 2 + 1 = 8, and 1 gives 2. A length
// over the cap yields the cap, which is smaller than asked, so callers have to rule that out
// first.
unsigned JSArray::increasedVectorLength(unsigned length)
{
    // Computed in 64 bits: near the limit n + n / 2 overflows 32 bits.
    uint64_t increased = static_cast<uint64_t>(length) + length / 2 + (length & 1);
    return static_cast<unsigned>(std::min<uint64_t>(increased, maxStorageVectorLength));
}

// Clears only vectorLength slots, although bytes may have room for more. A caller that passes a
// smaller count must fill the remaining slots itself before anything reads them.
static ArrayStorage *allocateStorage(unsigned vectorLength, size_t bytes)
{
    ArrayStorage *storage = static_cast<ArrayStorage *>(std::malloc(bytes));
    if (!storage)
        std::abort(); // the header of a new array: nothing sensible remains without it
    storage->m_length = 0;
    storage->m_numValuesInVector = 0;
    storage->m_sparseValueMap = nullptr;
    storage->lazyCreationData = nullptr;
    storage->reportedMapCapacity = 0;
    storage->m_needsCheckedPut = false;
    storage->m_lengthIsReadOnly = false;
    for (unsigned i = 0; i < vectorLength; ++i)
        storage->m_vector[i] = JSValue();
    return storage;
}

RecordedVirtualTable JSArray::s_virtualTable;

JSArray::JSArray(RefPtr<Structure> structure) : JSObject(std::move(structure)), m_vectorLength(0)
{
    // While this constructor runs the object still has the virtual table of JSArray, even when a
    // subclass is being built, so the table recorded is that of the exact class.
    s_virtualTable.record(this);
    m_storage = allocateStorage(0, storageSize(0));
}

JSArray::JSArray(RefPtr<Structure> structure, unsigned initialLength) : JSObject(std::move(structure))
{
    s_virtualTable.record(this);
    // A large length reserves no more than minimumSparseIndex slots: a length of 50000 gets 10000
    // holes, and the indices above them take storage only when written.
    unsigned initialCapacity = std::min(initialLength, minimumSparseIndex);
    m_storage = allocateStorage(initialCapacity, storageSize(initialCapacity));
    m_storage->m_length = initialLength;
    m_vectorLength = initialCapacity;
    Heap::heap(this)->reportExtraMemoryCost(initialCapacity * sizeof(JSValue));
}

JSArray::JSArray(RefPtr<Structure> structure, const ArgList &values) : JSObject(std::move(structure))
{
    s_virtualTable.record(this);
    unsigned count = static_cast<unsigned>(std::min<size_t>(values.size(), maxStorageVectorLength));
    // Passing 0 skips the clearing, since the loop below writes each of the count slots.
    m_storage = allocateStorage(0, storageSize(count));
    for (unsigned i = 0; i < count; ++i)
        m_storage->m_vector[i] = values.at(i);
    m_storage->m_length = count;
    m_storage->m_numValuesInVector = count;
    m_vectorLength = count;
    Heap::heap(this)->reportExtraMemoryCost(storageSize(count));
}

JSArray::~JSArray()
{
    delete m_storage->m_sparseValueMap;
    std::free(m_storage);
}

// The reported capacity goes back to 0 with the map, so that a later map is reported from its
// first slot on.
void JSArray::freeSparseMap()
{
    delete m_storage->m_sparseValueMap;
    m_storage->m_sparseValueMap = nullptr;
    m_storage->reportedMapCapacity = 0;
}

void JSArray::reportMapCapacity(ExecState *exec)
{
    SparseArrayValueMap *map = m_storage->m_sparseValueMap;
    size_t capacity = map ? map->capacity() : 0;
    // Only growth beyond the highest capacity reported for this map is passed on. Going from 64 to
    // 128 reports (128 - 64) * 8 = 512, and a repeated call with the same capacity reports
    // nothing.
    if (capacity > m_storage->reportedMapCapacity) {
        exec->heap()->reportExtraMemoryCost((capacity - m_storage->reportedMapCapacity) * 8);
        m_storage->reportedMapCapacity = capacity;
    }
}

// Lookup -----------------------------------------------------------------------------------------

bool JSArray::getOwnIndexedValue(unsigned i, JSValue *&location)
{
    ArrayStorage *storage = m_storage;
    if (i >= storage->m_length)
        return false;
    if (i < m_vectorLength) {
        JSValue &slot = storage->m_vector[i];
        if (slot) {
            location = &slot;
            return true;
        }
    } else if (i >= minimumSparseIndex && storage->m_sparseValueMap) {
        if (auto *entry = storage->m_sparseValueMap->find(i)) {
            location = &entry->value;
            return true;
        }
    }
    return false;
}

bool JSArray::getOwnPropertySlot(ExecState *exec, unsigned i, PropertySlot &slot)
{
    JSValue *location;
    if (getOwnIndexedValue(i, location)) {
        slot.setValueSlot(this, location);
        return true;
    }
    // A property defined with an index name, or the one index that is no array index.
    if (i < m_storage->m_length || i == maxArrayLength)
        return JSObject::getOwnPropertySlot(exec, Identifier::from(exec, i), slot);
    return false;
}

bool JSArray::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (propertyName == exec->propertyNames().length) {
        slot.setValue(this, jsNumber(exec, length()));
        return true;
    }
    bool isArrayIndex;
    unsigned i = propertyName.toArrayIndex(&isArrayIndex);
    if (isArrayIndex) {
        JSValue *location;
        if (getOwnIndexedValue(i, location)) {
            slot.setValueSlot(this, location);
            return true;
        }
        // Length exceeds every index in use, including elements kept as ordinary properties, so
        // the lookup by name can be skipped here. A hole below length still needs it.
        if (i >= m_storage->m_length)
            return false;
    }
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool JSArray::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                       PropertyDescriptor &descriptor)
{
    if (propertyName == exec->propertyNames().length) {
        descriptor.setDescriptor(jsNumber(exec, length()),
                                 DontEnum | DontDelete |
                                     (m_storage->m_lengthIsReadOnly ? unsigned(ReadOnly) : 0u));
        return true;
    }
    bool isArrayIndex;
    unsigned i = propertyName.toArrayIndex(&isArrayIndex);
    if (isArrayIndex) {
        JSValue *location;
        if (getOwnIndexedValue(i, location)) {
            // Values in the vector or map have no attributes of their own; 0 means writable,
            // enumerable and configurable.
            descriptor.setDescriptor(*location, 0);
            return true;
        }
    }
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

// Put --------------------------------------------------------------------------------------------

void JSArray::put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot)
{
    bool isArrayIndex;
    unsigned i = propertyName.toArrayIndex(&isArrayIndex);
    if (isArrayIndex) {
        put(exec, i, value);
        return;
    }
    if (propertyName == exec->propertyNames().length) {
        // The conversion can raise an exception, so it is checked before the number is used.
        double number = value.toNumber(exec);
        if (exec->hadException())
            return;
        unsigned newLength = JSValue::toUInt32(number);
        // Only whole numbers from 0 to 2^32 - 1 survive the round trip: 1.5 becomes 1, -1 becomes
        // 4294967295 and NaN becomes 0, and each of these differs from its source.
        if (newLength != number) {
            throwError(exec, RangeError, "Invalid array length.");
            return;
        }
        // Passing false makes a refused change, such as one to a read-only length, end silently.
        setLengthChecked(exec, newLength, false);
        return;
    }
    JSObject::put(exec, propertyName, value, slot);
}

void JSArray::put(ExecState *exec, unsigned i, JSValue value)
{
    // Only 2^32 - 1 gets here. It is stored under its name and leaves the length alone.
    if (i > maxArrayIndex) {
        PutPropertySlot slot;
        JSObject::put(exec, Identifier::from(exec, i), value, slot);
        return;
    }
    // A true answer means the write was stored elsewhere or refused; false lets the plain store
    // below go ahead.
    if (m_storage->m_needsCheckedPut && putCheckedElement(exec, i, value))
        return;
    ArrayStorage *storage = m_storage;
    if (i < m_vectorLength) {
        JSValue &slot = storage->m_vector[i];
        if (!slot)
            ++storage->m_numValuesInVector;
        slot = value;
        // The vector may have spare slots past the length, so a write without growth can still
        // extend the array.
        if (i >= storage->m_length)
            storage->m_length = i + 1;
        return;
    }
    putSlowCase(exec, i, value);
}

// Stores index i (at or above the vector length, at most maxArrayIndex). The length is raised
// only once the value is stored, so a failed grow leaves the array as it was.
void JSArray::putSlowCase(ExecState *exec, unsigned i, JSValue value)
{
    ArrayStorage *storage = m_storage;
    SparseArrayValueMap *map = storage->m_sparseValueMap;

    if (i >= minimumSparseIndex) {
        // Density asks for one value per eight slots. Writing index 10000 needs 10001 / 8 = 1250
        // values, the new one included, or it goes to the map. Indices below minimumSparseIndex
        // skip this test and use the vector however few values there are.
        if (i > maxVectorIndex || !isDenseEnoughForVector(i + 1, storage->m_numValuesInVector + 1)) {
            if (!map) {
                map = new SparseArrayValueMap;
                storage->m_sparseValueMap = map;
            }
            map->set(i, value);
            if (i >= storage->m_length)
                storage->m_length = i + 1;
            reportMapCapacity(exec);
            return;
        }
    }

    // A map can be left empty by deletions, and then there is nothing to fold in and plain growth
    // is enough.
    if (!map || map->isEmpty()) {
        if (!increaseVectorLength(i + 1)) {
            throwOutOfMemoryError(exec);
            return;
        }
        // The growth may have moved the block, so the old pointer must not be used.
        storage = m_storage;
        storage->m_vector[i] = value;
        ++storage->m_numValuesInVector;
        if (i >= storage->m_length)
            storage->m_length = i + 1;
        return;
    }

    // Fold the map entries the grown vector would cover into it, growing further while the
    // result stays dense.
    auto countEntriesIn = [map](unsigned begin, unsigned end) {
        unsigned count = 0;
        // Callers raise begin to minimumSparseIndex, which can lie past a small vector's end:
        // growing from 6 to 9 slots asks for the range 10000 to 9, which holds nothing.
        if (begin >= end)
            return count;
        for (const auto &entry : *map) {
            if (entry.key >= begin && entry.key < end)
                ++count;
        }
        return count;
    };
    unsigned oldVectorLength = m_vectorLength;
    unsigned newVectorLength = increasedVectorLength(i + 1);
    unsigned newNumValuesInVector =
        storage->m_numValuesInVector + 1 +
        countEntriesIn(std::max(oldVectorLength, minimumSparseIndex), newVectorLength);
    // An index already in the map was counted twice, once as the new value and once as a map
    // entry.
    if (i >= minimumSparseIndex && map->contains(i))
        --newNumValuesInVector;
    if (isDenseEnoughForVector(newVectorLength, newNumValuesInVector)) {
        // Each round proposes half as much again and stops when the values would be too thin. From
        // 15000 slots the next proposal is 22502, which needs 2812 values. The length rises in
        // every round, so the loop ends at the cap at the latest.
        while (newVectorLength < maxStorageVectorLength) {
            unsigned proposedVectorLength = increasedVectorLength(newVectorLength + 1);
            unsigned proposedNumValues =
                newNumValuesInVector +
                countEntriesIn(std::max(newVectorLength, minimumSparseIndex), proposedVectorLength);
            if (!isDenseEnoughForVector(proposedVectorLength, proposedNumValues))
                break;
            newVectorLength = proposedVectorLength;
            newNumValuesInVector = proposedNumValues;
        }
    }

    // Everything so far was only counted, so a failure here leaves the values, the map and the
    // length untouched.
    if (!reallocateVector(newVectorLength)) {
        throwOutOfMemoryError(exec);
        return;
    }
    storage = m_storage;
    // A count just one higher means that no other entry moves; the map can hold at most an old
    // value for i, which has to go so that the index is not stored twice.
    if (newNumValuesInVector == storage->m_numValuesInVector + 1) {
        if (i >= minimumSparseIndex)
            map->remove(i);
    } else {
        // The keys are gathered first because removing entries while walking the map would disturb
        // the iteration.
        std::vector<uint32_t> moved;
        for (const auto &entry : *map) {
            if (entry.key >= std::max(oldVectorLength, minimumSparseIndex) && entry.key < newVectorLength)
                moved.push_back(entry.key);
        }
        for (uint32_t index : moved) {
            storage->m_vector[index] = map->get(index);
            map->remove(index);
        }
    }
    // This store comes after the move, which may have put the old map value for i into the same
    // slot.
    storage->m_vector[i] = value;
    storage->m_numValuesInVector = newNumValuesInVector;
    if (i >= storage->m_length)
        storage->m_length = i + 1;
}

// Resizes the storage to newVectorLength slots, clearing the new ones; the collector hears of
// the added bytes.
bool JSArray::reallocateVector(unsigned newVectorLength)
{
    unsigned oldVectorLength = m_vectorLength;
    if (newVectorLength > maxStorageVectorLength)
        return false;
    // A request that is not larger succeeds without touching the block, so the vector never
    // shrinks.
    if (newVectorLength <= oldVectorLength)
        return true;
    void *block = reallocateStorage(m_storage, storageSize(newVectorLength));
    // A failed realloc keeps the old block valid, and m_storage still points to it.
    if (!block)
        return false;
    m_storage = static_cast<ArrayStorage *>(block);
    for (unsigned j = oldVectorLength; j < newVectorLength; ++j)
        m_storage->m_vector[j] = JSValue();
    m_vectorLength = newVectorLength;
    Heap::heap(this)->reportExtraMemoryCost((newVectorLength - oldVectorLength) * sizeof(JSValue));
    return true;
}

bool JSArray::increaseVectorLength(unsigned newLength)
{
    // Without this test increasedVectorLength would cap the request and the call would succeed
    // with a vector too short for the caller's index.
    if (newLength > maxStorageVectorLength)
        return false;
    return reallocateVector(increasedVectorLength(newLength));
}

void JSArray::setLength(unsigned newLength)
{
    ArrayStorage *storage = m_storage;
    unsigned oldLength = storage->m_length;
    if (newLength < oldLength) {
        // Slots past the old length are already holes. Cutting 5 to 2 clears slots 2, 3 and 4, so
        // that a later extension does not bring old values back.
        unsigned usedVectorLength = std::min(oldLength, m_vectorLength);
        for (unsigned i = newLength; i < usedVectorLength; ++i) {
            JSValue &slot = storage->m_vector[i];
            if (slot) {
                slot = JSValue();
                --storage->m_numValuesInVector;
            }
        }
        if (SparseArrayValueMap *map = storage->m_sparseValueMap) {
            std::vector<uint32_t> removed;
            for (const auto &entry : *map) {
                if (entry.key >= newLength)
                    removed.push_back(entry.key);
            }
            for (uint32_t index : removed)
                map->remove(index);
            if (map->isEmpty())
                freeSparseMap();
        }
    }
    // Extending changes only this number; no slots are allocated for the new holes.
    storage->m_length = newLength;
}

void JSArray::push(ExecState *exec, JSValue value)
{
    ArrayStorage *storage = m_storage;
    unsigned length = storage->m_length;
    if (storage->m_needsCheckedPut && length != maxArrayLength) {
        put(exec, length, value);
        // A refused put may raise nothing, so an unchanged length is the sign that the value was
        // not added.
        if (!exec->hadException() && m_storage->m_length == length)
            throwError(exec, TypeError, "Attempting to add an element to an array that cannot grow.");
        return;
    }
    // The slot at length is always a hole, so the count rises without a test.
    if (length < m_vectorLength) {
        storage->m_vector[length] = value;
        ++storage->m_numValuesInVector;
        storage->m_length = length + 1;
        return;
    }
    if (length == maxArrayLength) {
        // The position 2^32 - 1 is an ordinary name, and the new length does not exist.
        PutPropertySlot slot;
        JSObject::put(exec, Identifier::from(exec, length), value, slot);
        if (!exec->hadException())
            throwError(exec, RangeError, "Invalid array length.");
        return;
    }
    if (length >= minimumSparseIndex ||
        (storage->m_sparseValueMap && !storage->m_sparseValueMap->isEmpty())) {
        putSlowCase(exec, length, value);
        return;
    }
    // Growing by half keeps repeated pushes cheap: from an empty vector the sizes go 2, 5, 9.
    if (!increaseVectorLength(length + 1)) {
        throwOutOfMemoryError(exec);
        return;
    }
    storage = m_storage;
    storage->m_vector[length] = value;
    ++storage->m_numValuesInVector;
    storage->m_length = length + 1;
}

JSValue JSArray::pop()
{
    ArrayStorage *storage = m_storage;
    unsigned length = storage->m_length;
    // An empty array stays at length 0.
    if (!length)
        return jsUndefined();
    --length;
    JSValue result = jsUndefined();
    if (length < m_vectorLength) {
        JSValue &slot = storage->m_vector[length];
        if (slot) {
            // The value is copied out before its slot is cleared; the map branch likewise reads
            // the entry before removing it.
            result = slot;
            slot = JSValue();
            --storage->m_numValuesInVector;
        }
    } else if (SparseArrayValueMap *map = storage->m_sparseValueMap) {
        if (auto *entry = map->find(length)) {
            result = entry->value;
            map->removeAt(entry);
            if (map->isEmpty())
                freeSparseMap();
        }
    }
    storage->m_length = length;
    return result;
}

// Delete -----------------------------------------------------------------------------------------

bool JSArray::deleteProperty(ExecState *exec, const Identifier &propertyName)
{
    bool isArrayIndex;
    unsigned i = propertyName.toArrayIndex(&isArrayIndex);
    if (isArrayIndex)
        return deleteProperty(exec, i);
    if (propertyName == exec->propertyNames().length)
        return false;
    return JSObject::deleteProperty(exec, propertyName);
}

// Deleting leaves a hole and never changes the length, even for the last element.
bool JSArray::deleteProperty(ExecState *exec, unsigned i)
{
    ArrayStorage *storage = m_storage;
    if (i < m_vectorLength) {
        JSValue &slot = storage->m_vector[i];
        if (slot) {
            slot = JSValue();
            --storage->m_numValuesInVector;
            return true;
        }
    } else if (i >= minimumSparseIndex && storage->m_sparseValueMap && storage->m_sparseValueMap->remove(i)) {
        return true;
    }
    // An element defined as an ordinary property (or the index 2^32 - 1) is deleted by name;
    // deleting a missing element succeeds, as deleting any missing property does.
    Identifier name = Identifier::from(exec, i);
    if (i == maxArrayLength || getDirect(name))
        return JSObject::deleteProperty(exec, name);
    return true;
}

// Enumeration and marking --------------------------------------------------------------------------

void JSArray::getOwnPropertyNames(ExecState *exec, PropertyNameArray &propertyNames, EnumerationMode mode)
{
    ArrayStorage *storage = m_storage;
    // Vector indices come out in ascending order, followed by map keys in the map's own order,
    // then the ordinary properties from the base object.
    unsigned usedVectorLength = std::min(storage->m_length, m_vectorLength);
    for (unsigned i = 0; i < usedVectorLength; ++i) {
        if (storage->m_vector[i])
            propertyNames.add(Identifier::from(exec, i));
    }
    if (SparseArrayValueMap *map = storage->m_sparseValueMap) {
        for (const auto &entry : *map)
            propertyNames.add(Identifier::from(exec, entry.key));
    }
    // Length is not enumerable, so it is listed only when all properties are asked for.
    if (mode == AllProperties)
        propertyNames.add(exec->propertyNames().length);
    JSObject::getOwnPropertyNames(exec, propertyNames, mode);
}

void JSArray::markChildren(MarkStack &markStack)
{
    markChildrenDirect(markStack);
    ArrayStorage *storage = m_storage;
    // The storage block lies outside the collected heap, so its values are reached only through
    // this method. Holes are passed along, hence the flag.
    markStack.appendValues(storage->m_vector, std::min(storage->m_length, m_vectorLength),
                           MarkStack::MayContainNullValues);
    if (SparseArrayValueMap *map = storage->m_sparseValueMap) {
        for (const auto &entry : *map)
            markStack.append(entry.value);
    }
}

// Copies -----------------------------------------------------------------------------------------

void JSArray::fillArgList(ExecState *exec, MarkedArgumentBuffer &args)
{
    unsigned length = m_storage->m_length;
    unsigned i = 0;
    // Stops at the first hole, because a hole may be filled by an ordinary property or by the
    // prototype, which only get can find.
    for (unsigned vectorEnd = std::min(length, m_vectorLength); i < vectorEnd && m_storage->m_vector[i]; ++i)
        args.append(m_storage->m_vector[i]);
    for (; i < length; ++i)
        args.append(get(exec, i));
}

// The buffer must have room for count values, and count must equal the current length.
void JSArray::copyToRegisters(ExecState *exec, JSValue *buffer, uint32_t count)
{
    ASSERT(count == m_storage->m_length);
    uint32_t i = 0;
    for (uint32_t vectorEnd = std::min(count, m_vectorLength); i < vectorEnd && m_storage->m_vector[i]; ++i)
        buffer[i] = m_storage->m_vector[i];
    for (; i < count; ++i)
        buffer[i] = get(exec, i);
}

// Construction helpers -----------------------------------------------------------------------------

Structure *arrayStructure(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    // Made on first use and then kept in the global object, so that plain arrays share one
    // structure. Without an array prototype the object prototype takes its place.
    if (!globalObject->arrayStructure()) {
        JSObject *prototype =
            globalObject->arrayPrototype() ? globalObject->arrayPrototype() : globalObject->objectPrototype();
        globalObject->setArrayStructure(JSArray::createStructure(prototype));
    }
    return globalObject->arrayStructure();
}

JSArray *constructEmptyArray(ExecState *exec)
{
    return new (exec) JSArray(arrayStructure(exec));
}

JSArray *constructEmptyArray(ExecState *exec, unsigned initialLength)
{
    return new (exec) JSArray(arrayStructure(exec), initialLength);
}

JSArray *constructArray(ExecState *exec, const ArgList &values)
{
    return new (exec) JSArray(arrayStructure(exec), values);
}

} // namespace VS
