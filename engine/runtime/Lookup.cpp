#include "Lookup.h"

#include "ExecState.h"
#include "JSGlobalData.h"
#include "JSObject.h"
#include "PropertySlot.h"
#include <cstdlib>
#include <new>

namespace VS {

void HashEntry::initialize(UStringImpl *key, unsigned char attributes, intptr_t functionOrGetter,
                           intptr_t lengthOrSetter)
{
    m_key = key;
    m_attributes = attributes;
    m_functionOrGetter = functionOrGetter;
    m_lengthOrSetter = lengthOrSetter;
    m_next = nullptr;
}

// Doubling leaves at most half of the home slots occupied. For 18 rows the loop stops at 64, the
// first power of two not below 36, and answers 63; zero rows give mask 0, a single slot.
int32_t hashMaskForRowCount(int rowCount)
{
    int32_t size = 1;
    while (size < rowCount * 2)
        size <<= 1;
    return size - 1;
}

void HashTable::initializeIfNeeded(JSGlobalData *globalData) const
{
    if (!entries)
        createTable(globalData);
}

void HashTable::initializeIfNeeded(ExecState *exec) const
{
    initializeIfNeeded(&exec->globalData());
}

void HashTable::createTable(JSGlobalData *globalData) const
{
    ASSERT(!entries);
    int rowCount = 0;
    while (rows[rowCount].key)
        ++rowCount;
    // At most one overflow slot per row; slotCount is the part actually used.
    int32_t capacity = hashMask + 1 + rowCount;
    HashEntry *table = new HashEntry[static_cast<size_t>(capacity)];
    int32_t nextOverflow = hashMask + 1;
    for (int i = 0; i < rowCount; ++i) {
        // The reference taken by interning is handed to the table, which keeps the key alive for
        // pointer comparison until deleteTable() releases it.
        UStringImpl *key = Identifier::add(globalData, rows[i].key).leakRef();
        HashEntry *entry = &table[key->hash() & static_cast<uint32_t>(hashMask)];
        if (entry->key()) {
            while (entry->next())
                entry = entry->next();
            // With hashMask 63 the first colliding key lands in slot 64, the second in 65,
            // whichever chains they belong to.
            HashEntry *overflow = &table[nextOverflow++];
            entry->setNext(overflow);
            entry = overflow;
        }
        entry->initialize(key, rows[i].attributes, rows[i].functionOrGetter, rows[i].lengthOrSetter);
    }
    slotCount = nextOverflow;
    entries = table;
}

void HashTable::deleteTable() const
{
    if (!entries)
        return;
    // Home slots may be empty, hence the key test; slots from slotCount on were never filled.
    for (int32_t i = 0; i < slotCount; ++i) {
        if (UStringImpl *key = entries[i].key())
            key->deref();
    }
    delete[] entries;
    entries = nullptr;
}

const HashEntry *HashTable::entry(JSGlobalData *globalData, const Identifier &identifier) const
{
    initializeIfNeeded(globalData);
    UStringImpl *rep = identifier.rep();
    if (!rep->length())
        return nullptr;
    const HashEntry *entry = &entries[rep->hash() & static_cast<uint32_t>(hashMask)];
    // Overflow slots are reachable only through an occupied home slot, so an empty one proves the
    // name absent.
    if (!entry->key())
        return nullptr;
    do {
        if (entry->key() == rep)
            return entry;
        entry = entry->next();
    } while (entry);
    return nullptr;
}

const HashEntry *HashTable::entry(ExecState *exec, const Identifier &identifier) const
{
    return entry(&exec->globalData(), identifier);
}

const HashEntry *HashTable::begin(JSGlobalData *globalData) const
{
    initializeIfNeeded(globalData);
    return entries;
}

bool getStaticValueSlotEntry(ExecState *, const HashEntry *entry, JSObject *thisObject, const Identifier &,
                             PropertySlot &slot)
{
    if (!entry)
        return false;
    slot.setCustom(thisObject, entry->propertyGetter());
    return true;
}

static StaticFunctionFactory s_staticFunctionFactory;

void setStaticFunctionFactory(StaticFunctionFactory factory)
{
    s_staticFunctionFactory = factory;
}

JSValue setUpStaticFunction(ExecState *exec, const HashEntry *entry, JSObject *thisObject,
                            const Identifier &propertyName)
{
    ASSERT(entry->attributes() & Function);
    if (JSValue *location = thisObject->getDirectLocation(propertyName))
        return *location;
    if (!s_staticFunctionFactory)
        return jsUndefined();
    JSObject *function =
        s_staticFunctionFactory(exec, propertyName, entry->functionLength(), entry->function());
    thisObject->putDirectFunction(propertyName, function, entry->attributes());
    return function;
}

void setUpStaticFunctionSlot(ExecState *exec, const HashEntry *entry, JSObject *thisObject,
                             const Identifier &propertyName, PropertySlot &slot)
{
    JSValue function = setUpStaticFunction(exec, entry, thisObject, propertyName);
    if (JSValue *location = thisObject->getDirectLocation(propertyName))
        slot.setValueSlot(thisObject, location, thisObject->offsetForLocation(location));
    else
        slot.setValue(thisObject, function);
}

bool lookupPut(ExecState *exec, const Identifier &propertyName, JSValue value, const HashTable *table,
               JSObject *thisObject)
{
    const HashEntry *entry = table->entry(exec, propertyName);
    if (!entry)
        return false;
    if (entry->attributes() & Function)
        thisObject->putDirect(propertyName, value);
    else if (!(entry->attributes() & ReadOnly) && entry->propertyPutter())
        entry->propertyPutter()(exec, thisObject, value);
    return true;
}

} // namespace VS
