/*
 * Describes the property layout of objects as a tree of structures: an add step finds an existing
 * child through its parent's m_transitions word or creates one whose m_previous points back. A
 * hash table maps names to storage offsets; unless pinned it moves from parent to newest child,
 * and materializePropertyMap rebuilds a missing one by replaying the steps recorded along
 * m_previous. Changes that are not shared, such as a removal or a new prototype, go to a copy with
 * a pinned table and no parent. Children own their parent while the parent only points at them, so
 * a dying child must unregister itself.
 */
#include "Structure.h"

#include "ExecState.h"
#include "HashMap.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "JSPropertyNameIterator.h"
#include "MemoryReserve.h"
#include "PropertyNameArray.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace VS {

// Property table storage -------------------------------------------------------------------------

size_t PropertyMapHashTable::allocationSize(uint32_t size)
{
    // One block holds the header, then size indices, then size / 2 + 1 entries. Entry 0 stays
    // unused and the load is held under half: a size of 16 gives 9 entries, and number 8 is
    // reached only in insertIntoPropertyMapHashTable just before it expands the table.
    return sizeof(PropertyMapHashTable) + size * sizeof(uint32_t) + (size / 2 + 1) * sizeof(PropertyMapEntry);
}

// Relies on zeroed memory: the remaining counters and pointers are not set here, and every index
// slot must already read as empty.
static PropertyMapHashTable *initializeTable(void *memory, uint32_t size)
{
    PropertyMapHashTable *table = static_cast<PropertyMapHashTable *>(memory);
    table->size = size;
    // Works as a modulus only because size is a power of two: 16 gives the mask 15.
    table->sizeMask = size - 1;
    table->entryIndices = reinterpret_cast<uint32_t *>(table + 1);
    table->entryArray = reinterpret_cast<PropertyMapEntry *>(table->entryIndices + size);
    return table;
}

PropertyMapHashTable *PropertyMapHashTable::create(uint32_t size)
{
    ASSERT(size >= minimumSize && !(size & (size - 1)));
    // The second function tells the allocator which result counts as a failure, so it can judge
    // the attempt.
    void *memory = allocateWithMemoryReserve([size] { return std::calloc(1, allocationSize(size)); },
                                             [](void *result) { return !result; });
    return initializeTable(memory, size);
}

// Unlike create, reports failure to the caller as null. One further attempt is made if
// releaseMemoryReserve answers that it gave something back.
PropertyMapHashTable *PropertyMapHashTable::tryCreate(uint32_t size)
{
    ASSERT(size >= minimumSize && !(size & (size - 1)));
    void *memory = std::calloc(1, allocationSize(size));
    if (!memory && releaseMemoryReserve())
        memory = std::calloc(1, allocationSize(size));
    return memory ? initializeTable(memory, size) : nullptr;
}

// The table holds one reference on each live key, dropped here. An entry whose key is null is free
// and owns nothing, which is how rehashing hands its keys over without their being released twice.
void PropertyMapHashTable::destroy(PropertyMapHashTable *table)
{
    if (!table)
        return;
    for (uint32_t i = 1; i < table->entryCount(); ++i) {
        if (UStringImpl *key = table->entryArray[i].key)
            key->deref();
    }
    delete table->deletedOffsets;
    std::free(table);
}

// Transition table ------------------------------------------------------------------------------

namespace {
// The name is not referenced by the key. The registered child keeps it alive through
// m_nameInPrevious and takes its entry out when it dies.
struct TransitionKey {
    UStringImpl *name = nullptr;
    unsigned attributes = 0;
};
struct TransitionKeyHash {
    // Hashes the address of the name, in step with equal, which compares addresses and not text.
    static uint32_t hash(const TransitionKey &key) { return pointerHash(key.name) + key.attributes; }
    static bool equal(const TransitionKey &a, const TransitionKey &b)
    {
        return a.name == b.name && a.attributes == b.attributes;
    }
};
// Two children may share a name and attributes: one tied to a particular cell, one good for any
// value. An entry with both sides null is removed from the map.
struct TransitionPair {
    Structure *withoutSpecificValue = nullptr;
    Structure *withSpecificValue = nullptr;
};
} // namespace

// The many-children form of a transition word. Its pointers to children do not own them; each
// child keeps the parent alive instead, so a parent cannot die while a registered child exists.
class StructureTransitionTable {
public:
    // Registers a child (whose name, attributes, specific value and anonymous count in previous
    // are set) in its parent's transition word, switching to the table form when needed.
    static void add(uintptr_t &transitions, Structure *child);
    void insert(Structure *child);

    HashMap<TransitionKey, TransitionPair, TransitionKeyHash> properties;
    HashMap<uint32_t, Structure *> anonymousSlots;
};

// A set low bit marks the word as one tagged child pointer; a clear one marks a
// StructureTransitionTable pointer. This works because neither object can sit at an odd address.
static bool isSingleTransition(uintptr_t transitions)
{
    return transitions & 1;
}
// Null when the word is just 1, the form that stands for no children.
static Structure *singleTransition(uintptr_t transitions)
{
    return reinterpret_cast<Structure *>(transitions & ~static_cast<uintptr_t>(1));
}
// Valid only after isSingleTransition has answered false, since a tagged word is not an address.
static StructureTransitionTable *transitionTable(uintptr_t transitions)
{
    return reinterpret_cast<StructureTransitionTable *>(transitions);
}

// Structure ----------------------------------------------------------------------------------------

Structure::Structure(JSValue prototype, const TypeInfo &typeInfo)
    : m_typeInfo(typeInfo), m_prototype(prototype), m_dictionaryKind(SharedShape),
      m_isPinnedPropertyTable(false), m_hasGetterSetterProperties(false), m_hasNonEnumerableProperties(false),
      m_preventsExtensions(false), m_hasDeletedStaticFunctions(false), m_attributesInPrevious(0),
      m_anonymousSlotsInPrevious(0), m_specificFunctionThrashCount(0)
{
    ASSERT(m_prototype.isObject() || m_prototype.isNull());
}

// The cache and the parent's entry go first, as both lead back to this structure. Only then are
// the transition table and the property table freed.
Structure::~Structure()
{
    setEnumerationCache(nullptr);
    removeFromPreviousTransitionTable();
    if (!isSingleTransition(m_transitions))
        delete transitionTable(m_transitions);
    PropertyMapHashTable::destroy(m_propertyTable);
}

void Structure::setEnumerationCache(JSPropertyNameIterator *iterator)
{
    // Setting the same iterator again must not run the release path below, which would drop its
    // protection.
    if (m_enumerationCache == iterator)
        return;
    if (JSPropertyNameIterator *previous = m_enumerationCache) {
        // The field is cleared before the calls, so nothing they reach can find the old iterator
        // through this structure.
        m_enumerationCache = nullptr;
        previous->forgetCachedStructure();
        gcUnprotect(previous);
    }
    if (iterator) {
        // Protected before it is stored, so the field never holds an iterator the collector may
        // free.
        gcProtect(iterator);
        m_enumerationCache = iterator;
    }
}

// Called from the destructor, also for a transition that was dropped before it was registered.
// Each branch therefore checks that the recorded child is this one before clearing it, or it would
// cut off a living sibling.
void Structure::removeFromPreviousTransitionTable()
{
    Structure *previous = m_previous.get();
    if (!previous)
        return;
    uintptr_t transitions = previous->m_transitions;
    if (isSingleTransition(transitions)) {
        if (singleTransition(transitions) == this)
            previous->m_transitions = 1;
        return;
    }
    StructureTransitionTable *table = transitionTable(transitions);
    // A null name marks a step that added anonymous slots, which are filed by their count in a
    // separate map.
    if (!m_nameInPrevious) {
        auto *entry = table->anonymousSlots.find(m_anonymousSlotsInPrevious);
        if (entry && entry->value == this)
            table->anonymousSlots.removeAt(entry);
        return;
    }
    auto *entry = table->properties.find(TransitionKey{m_nameInPrevious.get(), m_attributesInPrevious});
    if (!entry)
        return;
    if (entry->value.withSpecificValue == this)
        entry->value.withSpecificValue = nullptr;
    if (entry->value.withoutSpecificValue == this)
        entry->value.withoutSpecificValue = nullptr;
    // The entry goes only when both sides are empty; a sibling with the same name and attributes
    // may still be using the other.
    if (!entry->value.withSpecificValue && !entry->value.withoutSpecificValue)
        table->properties.removeAt(entry);
}

void StructureTransitionTable::add(uintptr_t &transitions, Structure *child)
{
    if (isSingleTransition(transitions)) {
        Structure *existing = singleTransition(transitions);
        if (!existing) {
            transitions = reinterpret_cast<uintptr_t>(child) | 1;
            return;
        }
        // The second child forces the switch to a table. The word is overwritten first, and the
        // child it held is filed again under the name or slot count it carries.
        StructureTransitionTable *table = new StructureTransitionTable;
        transitions = reinterpret_cast<uintptr_t>(table);
        table->insert(existing);
    }
    transitionTable(transitions)->insert(child);
}

void StructureTransitionTable::insert(Structure *child)
{
    // All the keys come from the child itself, so its fields describing the step from the parent
    // must be complete before this call.
    if (!child->m_nameInPrevious) {
        anonymousSlots.set(child->m_anonymousSlotsInPrevious, child);
        return;
    }
    TransitionPair &pair =
        properties
            .add(TransitionKey{child->m_nameInPrevious.get(), child->m_attributesInPrevious},
                 TransitionPair())
            .first->value;
    if (child->m_specificValueInPrevious) {
        // A child tied to a specific value is filed only when the pair is empty, while one without
        // a value always takes its side. A pair can thus hold both if the specific child came
        // first.
        if (!pair.withSpecificValue && !pair.withoutSpecificValue)
            pair.withSpecificValue = child;
    } else
        pair.withoutSpecificValue = child;
}

// Looks for a child already made for this step and creates nothing. A child without a specific
// value suits any request; one made for function f suits only f, so asking for g finds the general
// child or null. The offset is written only on success.
RefPtr<Structure> Structure::addPropertyTransitionToExistingStructure(Structure *structure,
                                                                      const Identifier &propertyName,
                                                                      unsigned attributes,
                                                                      JSCell *specificValue,
                                                                      PropertyOffset &offset)
{
    ASSERT(!structure->isDictionary());
    uintptr_t transitions = structure->m_transitions;
    Structure *existing = nullptr;
    if (isSingleTransition(transitions)) {
        Structure *child = singleTransition(transitions);
        // A child that added anonymous slots has a null name and so cannot match here.
        if (child && child->m_nameInPrevious.get() == propertyName.rep() &&
            child->m_attributesInPrevious == attributes &&
            (!child->m_specificValueInPrevious || child->m_specificValueInPrevious == specificValue))
            existing = child;
    } else if (auto *entry = transitionTable(transitions)
                                 ->properties.find(TransitionKey{propertyName.rep(), attributes})) {
        if (entry->value.withSpecificValue &&
            entry->value.withSpecificValue->m_specificValueInPrevious == specificValue)
            existing = entry->value.withSpecificValue;
        else
            existing = entry->value.withoutSpecificValue;
    }
    if (!existing)
        return nullptr;
    offset = static_cast<PropertyOffset>(existing->m_offset);
    return existing;
}

// Ignores specific values: true means some child exists for this name and these attributes, though
// addPropertyTransitionToExistingStructure may still reject it for a given value.
bool Structure::hasTransition(UStringImpl *rep, unsigned attributes)
{
    uintptr_t transitions = m_transitions;
    if (isSingleTransition(transitions)) {
        Structure *child = singleTransition(transitions);
        return child && child->m_nameInPrevious.get() == rep && child->m_attributesInPrevious == attributes;
    }
    auto *entry = transitionTable(transitions)->properties.find(TransitionKey{rep, attributes});
    return entry && (entry->value.withSpecificValue || entry->value.withoutSpecificValue);
}

// Creates and registers a new child for one added property. The caller must have tried
// addPropertyTransitionToExistingStructure first, as a second child for the same step would split
// objects of equal layout. Returns null with offset notFound when the table cannot grow.
RefPtr<Structure> Structure::addPropertyTransition(Structure *structure, const Identifier &propertyName,
                                                   unsigned attributes, JSCell *specificValue,
                                                   PropertyOffset &offset)
{
    ASSERT(!structure->isDictionary());
    ASSERT(structure->typeInfo().type() == ObjectType);
    ASSERT(!Structure::addPropertyTransitionToExistingStructure(structure, propertyName, attributes,
                                                                specificValue, offset));

    // Once the thrash count reaches its limit, specific values are no longer recorded, so later
    // additions cannot cause further despecifying.
    if (structure->m_specificFunctionThrashCount == maxSpecificFunctionThrashCount)
        specificValue = nullptr;

    if (structure->m_offset != -1 && static_cast<int8_t>(structure->m_offset + 1) > maxTransitionLength) {
        // The dictionary is a separate copy with no m_previous and is not registered with
        // structure, so later requests for the same step will not find it.
        RefPtr<Structure> transition = toCacheableDictionaryTransition(structure);
        offset = transition->put(propertyName, attributes, specificValue);
        if (offset == notFound)
            return nullptr;
        if (transition->propertyStorageSize() > transition->propertyStorageCapacity())
            transition->growPropertyStorageCapacity();
        return transition;
    }

    RefPtr<Structure> transition = create(structure->m_prototype, structure->typeInfo());
    // The prototype is the same, so the chain can be shared; prototypeChain checks it again before
    // each use.
    transition->m_cachedPrototypeChain = structure->m_cachedPrototypeChain;
    transition->m_previous = structure;
    transition->m_nameInPrevious = propertyName.rep();
    transition->m_attributesInPrevious = attributes;
    transition->m_specificValueInPrevious = specificValue;
    transition->m_propertyStorageCapacity = structure->m_propertyStorageCapacity;
    transition->m_hasGetterSetterProperties = structure->m_hasGetterSetterProperties;
    transition->m_hasNonEnumerableProperties = structure->m_hasNonEnumerableProperties;
    transition->m_specificFunctionThrashCount = structure->m_specificFunctionThrashCount;

    bool tookTable = false;
    if (structure->m_propertyTable) {
        // A pinned table holds changes that the m_previous chain does not record, so its owner
        // could not rebuild it. It is copied rather than moved.
        if (structure->m_isPinnedPropertyTable)
            transition->m_propertyTable = structure->copyPropertyTable();
        else {
            transition->m_propertyTable = structure->m_propertyTable;
            // Both structures would otherwise free the same table. The parent can later rebuild
            // its own by replaying its chain.
            structure->m_propertyTable = nullptr;
            tookTable = true;
        }
    } else {
        if (structure->m_previous)
            transition->materializePropertyMap();
        else
            transition->createPropertyMapHashTable();
    }

    offset = transition->put(propertyName, attributes, specificValue);
    if (offset == notFound) {
        // The table could not grow: the transition is dropped and the table goes back.
        if (tookTable) {
            structure->m_propertyTable = transition->m_propertyTable;
            // Without this the dying transition would destroy the table just handed back to
            // structure.
            transition->m_propertyTable = nullptr;
        }
        return nullptr;
    }
    // One growth step is enough because a single property adds at most one slot.
    if (transition->propertyStorageSize() > transition->propertyStorageCapacity())
        transition->growPropertyStorageCapacity();
    transition->m_offset = static_cast<int8_t>(offset);

    // Registered only after the put has succeeded and m_offset is set, so a lookup never finds a
    // half-built child.
    StructureTransitionTable::add(structure->m_transitions, transition.get());
    return transition;
}

// Always answers a new uncacheable dictionary, even when the name is absent; offset is then
// notFound. Removal leaves holes in the storage that a shared shape has no step to describe.
RefPtr<Structure> Structure::removePropertyTransition(Structure *structure, const Identifier &propertyName,
                                                      PropertyOffset &offset)
{
    ASSERT(!structure->isUncacheableDictionary());
    RefPtr<Structure> transition = toUncacheableDictionaryTransition(structure);
    offset = transition->remove(propertyName);
    return transition;
}

// Common base of the transitions that leave the tree. The copy has no m_previous and is not
// registered with structure, and the cached prototype chain is left out because the prototype may
// differ.
RefPtr<Structure> Structure::copyForNonCachingTransition(Structure *structure, JSValue prototype)
{
    RefPtr<Structure> transition = create(prototype, structure->typeInfo());
    transition->m_propertyStorageCapacity = structure->m_propertyStorageCapacity;
    transition->m_hasGetterSetterProperties = structure->m_hasGetterSetterProperties;
    transition->m_hasNonEnumerableProperties = structure->m_hasNonEnumerableProperties;
    transition->m_preventsExtensions = structure->m_preventsExtensions;
    transition->m_hasDeletedStaticFunctions = structure->m_hasDeletedStaticFunctions;
    transition->m_specificFunctionThrashCount = structure->m_specificFunctionThrashCount;
    // A structure whose table has moved to a child must rebuild it first, or the copy would start
    // with no properties.
    structure->materializePropertyMapIfNecessary();
    if (structure->m_propertyTable)
        transition->m_propertyTable = structure->copyPropertyTable();
    else
        transition->createPropertyMapHashTable();
    // With no parent to replay, the table is the only record of the properties and must never be
    // moved to a child.
    transition->m_isPinnedPropertyTable = true;
    return transition;
}

RefPtr<Structure> Structure::changePrototypeTransition(Structure *structure, JSValue prototype)
{
    return copyForNonCachingTransition(structure, prototype);
}

// Used when a property stops holding the one function recorded for it. Below the limit only that
// property is cleared; the step that reaches the limit clears them all, and additions after it
// record none. The copy's table is pinned, so a rebuild cannot bring the cleared values back.
RefPtr<Structure> Structure::despecifyFunctionTransition(Structure *structure,
                                                         const Identifier &replaceFunction)
{
    RefPtr<Structure> transition = copyForNonCachingTransition(structure, structure->m_prototype);
    ++transition->m_specificFunctionThrashCount;
    if (transition->m_specificFunctionThrashCount == maxSpecificFunctionThrashCount)
        transition->despecifyAllFunctions();
    else
        transition->despecifyFunction(replaceFunction.rep());
    return transition;
}

// Only separates the caller's structure from the shared one. The getter and setter flag is copied
// as it stands and not raised here.
RefPtr<Structure> Structure::getterSetterTransition(Structure *structure)
{
    return copyForNonCachingTransition(structure, structure->m_prototype);
}

RefPtr<Structure> Structure::preventExtensionsTransition(Structure *structure)
{
    RefPtr<Structure> transition = copyForNonCachingTransition(structure, structure->m_prototype);
    transition->m_preventsExtensions = true;
    return transition;
}

// A cacheable dictionary may still become an uncacheable one, but an uncacheable one may not be
// passed in.
RefPtr<Structure> Structure::toDictionaryTransition(Structure *structure, DictionaryKind kind)
{
    ASSERT(!structure->isUncacheableDictionary());
    RefPtr<Structure> transition = copyForNonCachingTransition(structure, structure->m_prototype);
    transition->m_dictionaryKind = kind;
    return transition;
}

RefPtr<Structure> Structure::toCacheableDictionaryTransition(Structure *structure)
{
    return toDictionaryTransition(structure, CachingDictionary);
}
RefPtr<Structure> Structure::toUncacheableDictionaryTransition(Structure *structure)
{
    return toDictionaryTransition(structure, NonCachingDictionary);
}

// Reserves count storage slots that have no name, reusing a child that already made the same
// reservation. The count must lie between 1 and 63.
RefPtr<Structure> Structure::addAnonymousSlotsTransition(Structure *structure, unsigned count)
{
    ASSERT(count && count < 64);
    uintptr_t transitions = structure->m_transitions;
    if (isSingleTransition(transitions)) {
        Structure *child = singleTransition(transitions);
        if (child && !child->m_nameInPrevious && child->m_anonymousSlotsInPrevious == count)
            return child;
    } else if (auto *entry = transitionTable(transitions)->anonymousSlots.find(count))
        return entry->value;

    RefPtr<Structure> transition = create(structure->m_prototype, structure->typeInfo());
    transition->m_cachedPrototypeChain = structure->m_cachedPrototypeChain;
    transition->m_previous = structure;
    transition->m_anonymousSlotsInPrevious = count;
    transition->m_propertyStorageCapacity = structure->m_propertyStorageCapacity;
    transition->m_hasGetterSetterProperties = structure->m_hasGetterSetterProperties;
    transition->m_hasNonEnumerableProperties = structure->m_hasNonEnumerableProperties;
    transition->m_preventsExtensions = structure->m_preventsExtensions;
    transition->m_specificFunctionThrashCount = structure->m_specificFunctionThrashCount;

    if (structure->m_propertyTable) {
        if (structure->m_isPinnedPropertyTable)
            transition->m_propertyTable = structure->copyPropertyTable();
        else {
            transition->m_propertyTable = structure->m_propertyTable;
            structure->m_propertyTable = nullptr;
        }
    } else {
        if (structure->m_previous)
            transition->materializePropertyMap();
        else
            transition->createPropertyMapHashTable();
    }
    // The storage size counts the new slots, so the offset of the last slot is size - 1.
    transition->m_propertyTable->anonymousSlotCount += count;
    transition->m_offset = static_cast<int8_t>(static_cast<int>(transition->propertyStorageSize()) - 1);
    // Loops because several slots arrive at once: with capacity 16 and a storage size of 40, the
    // capacity goes to 32 and then 64.
    while (transition->propertyStorageSize() > transition->propertyStorageCapacity())
        transition->growPropertyStorageCapacity();

    StructureTransitionTable::add(structure->m_transitions, transition.get());
    return transition;
}

// Changes this structure in place, so the layout changes for everyone who uses it. Returns
// notFound, with the storage capacity unchanged, if the table could not grow.
PropertyOffset Structure::addPropertyWithoutTransition(const Identifier &propertyName, unsigned attributes,
                                                       JSCell *specificValue)
{
    materializePropertyMapIfNecessary();
    if (!m_propertyTable)
        createPropertyMapHashTable();
    // The new property is recorded only in the table and not in any step along m_previous. Moving
    // the table to a child would lose it, hence the pin.
    m_isPinnedPropertyTable = true;
    if (m_specificFunctionThrashCount == maxSpecificFunctionThrashCount)
        specificValue = nullptr;
    PropertyOffset offset = put(propertyName, attributes, specificValue);
    if (offset != notFound && propertyStorageSize() > propertyStorageCapacity())
        growPropertyStorageCapacity();
    return offset;
}

// Tells what the capacity will be after one more property, without changing it, so that storage
// can be prepared beforehand. With 16 slots all in use the answer is 32, but it stays 16 if a
// removed property left an offset to reuse.
uint32_t Structure::propertyStorageCapacityForOneMore()
{
    materializePropertyMapIfNecessary();
    bool reusesOffset =
        m_propertyTable && m_propertyTable->deletedOffsets && !m_propertyTable->deletedOffsets->isEmpty();
    if (reusesOffset || propertyStorageSize() < m_propertyStorageCapacity)
        return m_propertyStorageCapacity;
    return grownPropertyStorageCapacity(m_propertyStorageCapacity);
}

// Allowed only on an uncacheable dictionary, because the freed offset may later be given to
// another property. The returned offset tells the caller which slot was vacated.
PropertyOffset Structure::removePropertyWithoutTransition(const Identifier &propertyName)
{
    ASSERT(isUncacheableDictionary());
    materializePropertyMapIfNecessary();
    m_isPinnedPropertyTable = true;
    return remove(propertyName);
}

void Structure::despecifyDictionaryFunction(const Identifier &propertyName)
{
    materializePropertyMapIfNecessary();
    despecifyFunction(propertyName.rep());
}

// Turns a dictionary back into an ordinary shape in place and returns the same structure. Offsets
// in the table and values in object are moved together, so no other object may be using this
// structure.
Structure *Structure::flattenDictionaryStructure(JSObject *object)
{
    ASSERT(isDictionary());
    if (isUncacheableDictionary() && m_propertyTable) {
        PropertyMapHashTable *table = m_propertyTable;
        Vector<PropertyMapEntry *, 32> live;
        for (uint32_t i = 1; i <= table->usedEntryCount(); ++i) {
            if (table->entryArray[i].key)
                live.append(&table->entryArray[i]);
        }
        // Ranks the entries by insertion order, which enumeration follows. Their places in
        // entryArray do not show it, because put reuses freed entries.
        std::sort(live.begin(), live.end(),
                  [](PropertyMapEntry *a, PropertyMapEntry *b) { return a->index < b->index; });
        uint32_t anonymous = table->anonymousSlotCount;
        // All values are read before any is written. With offsets 2, 0 and 1 in insertion order,
        // writing the first value to slot 0 at once would destroy the second.
        Vector<JSValue, 32> values;
        for (PropertyMapEntry *entry : live)
            values.append(object->getDirectOffset(entry->offset));
        for (size_t i = 0; i < live.size(); ++i) {
            live[i]->index = static_cast<uint32_t>(i);
            live[i]->offset = anonymous + static_cast<uint32_t>(i);
            object->putDirectOffset(live[i]->offset, values[i]);
        }
        table->lastIndexUsed = live.isEmpty() ? 0 : static_cast<uint32_t>(live.size() - 1);
        delete table->deletedOffsets;
        table->deletedOffsets = nullptr;
        // The offset and index changes were made inside the old entries. This copies them to a new
        // table without the freed entries and deleted markers; the pointers in live are dead
        // afterwards.
        rehashPropertyMapHashTable();
    }
    m_dictionaryKind = SharedShape;
    return this;
}

// Queries ----------------------------------------------------------------------------------------

uint32_t Structure::propertyStorageSize() const
{
    // Offsets of removed properties still count, since their slots lie among the used ones until
    // they are reused: 5 keys and 2 freed offsets need 7 slots. Without a table the last offset
    // plus one gives the size.
    if (m_propertyTable)
        return m_propertyTable->anonymousSlotCount + m_propertyTable->keyCount +
               (m_propertyTable->deletedOffsets
                    ? static_cast<uint32_t>(m_propertyTable->deletedOffsets->size())
                    : 0);
    return static_cast<uint32_t>(m_offset + 1);
}

unsigned Structure::anonymousSlotCount() const
{
    // The query is const but may have to rebuild the table, which changes only how the layout is
    // stored.
    const_cast<Structure *>(this)->materializePropertyMapIfNecessary();
    return m_propertyTable ? m_propertyTable->anonymousSlotCount : 0;
}

bool Structure::isEmpty() const
{
    const_cast<Structure *>(this)->materializePropertyMapIfNecessary();
    return !m_propertyTable || !m_propertyTable->keyCount;
}

JSValue Structure::primitivePrototype(ExecState *exec) const
{
    // Every type other than StringType gets the number prototype.
    if (typeInfo().type() == StringType)
        return exec->lexicalGlobalObject()->stringPrototype();
    return exec->lexicalGlobalObject()->numberPrototype();
}

StructureChain *Structure::prototypeChain(ExecState *exec) const
{
    // The cached chain is valid while every object along the prototype chain still has the
    // structure recorded for it.
    if (m_cachedPrototypeChain) {
        bool valid = true;
        RefPtr<Structure> *entry = m_cachedPrototypeChain->head();
        JSValue prototype = prototypeForLookup(exec);
        for (; *entry; ++entry) {
            if (!prototype.isObject() || asObject(prototype)->structure() != entry->get()) {
                valid = false;
                break;
            }
            prototype = asObject(prototype)->prototype();
        }
        // The recorded list matched so far, but the chain must also end here. If an object is left
        // over, the chain has become longer and the cached one is stale.
        if (valid && !prototype.isObject())
            return m_cachedPrototypeChain.get();
    }
    JSValue prototype = prototypeForLookup(exec);
    m_cachedPrototypeChain =
        StructureChain::create(prototype.isNull() ? nullptr : asObject(prototype)->structure());
    return m_cachedPrototypeChain.get();
}

// Appends names in insertion order, leaving out DontEnum ones unless mode is AllProperties.
void Structure::getPropertyNames(PropertyNameArray &propertyNames, EnumerationMode mode)
{
    materializePropertyMapIfNecessary();
    if (!m_propertyTable)
        return;
    // Keys within one table are distinct, so the duplicate check is needed only when the caller's
    // array already holds names, for example from another object.
    bool knownUnique = !propertyNames.size();
    Vector<PropertyMapEntry *, 32> sorted;
    uint32_t used = m_propertyTable->usedEntryCount();
    for (uint32_t i = 1; i <= used; ++i) {
        PropertyMapEntry *entry = &m_propertyTable->entryArray[i];
        if (entry->key && (!(entry->attributes & DontEnum) || mode == AllProperties))
            sorted.append(entry);
    }
    auto byIndex = [](PropertyMapEntry *a, PropertyMapEntry *b) { return a->index < b->index; };
    // A plain insertion sort handles up to 19 names; longer lists go to std::sort.
    if (sorted.size() < 20) {
        for (size_t i = 1; i < sorted.size(); ++i) {
            PropertyMapEntry *value = sorted[i];
            size_t j = i;
            for (; j > 0 && byIndex(value, sorted[j - 1]); --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = value;
        }
    } else
        std::sort(sorted.begin(), sorted.end(), byIndex);
    for (PropertyMapEntry *entry : sorted) {
        if (knownUnique)
            propertyNames.addKnownUnique(entry->key);
        else
            propertyNames.add(entry->key);
    }
}

// Property table ---------------------------------------------------------------------------------

uint32_t Structure::sizeForKeyCount(uint32_t keyCount)
{
    if (keyCount == notFound || keyCount < 8)
        return PropertyMapHashTable::minimumSize;
    // 8 keys give 32. For other counts the next power of two is doubled: 9 keys go to 16 and then
    // 32, while 16 keys give 64.
    if (!(keyCount & (keyCount - 1)))
        return keyCount * 4;
    uint32_t power = 1;
    while (power <= keyCount)
        power <<= 1;
    return power * 2;
}

void Structure::createPropertyMapHashTable()
{
    createPropertyMapHashTable(PropertyMapHashTable::minimumSize);
}

void Structure::createPropertyMapHashTable(uint32_t newTableSize)
{
    ASSERT(!m_propertyTable);
    m_propertyTable = PropertyMapHashTable::create(newTableSize);
}

// Makes an independent table for another structure, with its own reference on each key.
PropertyMapHashTable *Structure::copyPropertyTable()
{
    if (!m_propertyTable)
        return nullptr;
    size_t bytes = PropertyMapHashTable::allocationSize(m_propertyTable->size);
    PropertyMapHashTable *copy = static_cast<PropertyMapHashTable *>(std::malloc(bytes));
    if (!copy)
        CRASH();
    std::memcpy(copy, m_propertyTable, bytes);
    // The copied pointers still lead into the original block and must be rebuilt for this one.
    copy->entryIndices = reinterpret_cast<uint32_t *>(copy + 1);
    copy->entryArray = reinterpret_cast<PropertyMapEntry *>(copy->entryIndices + copy->size);
    for (uint32_t i = 1; i < copy->entryCount(); ++i) {
        if (UStringImpl *key = copy->entryArray[i].key)
            key->ref();
    }
    // The list needs its own copy, because destroy deletes it along with each table.
    if (m_propertyTable->deletedOffsets)
        copy->deletedOffsets = new Vector<PropertyOffset>(*m_propertyTable->deletedOffsets);
    return copy;
}

// Rebuilds the table from the steps along m_previous. It copies the nearest ancestor's table, if
// there is one, and replays the later steps oldest first, so that index values repeat the
// insertion order.
void Structure::materializePropertyMap()
{
    ASSERT(!m_propertyTable);
    Vector<Structure *, 8> structures;
    structures.append(this);
    Structure *structure = this;
    // Walk back to a structure that still has a table, or to the root of the chain.
    while ((structure = structure->m_previous.get())) {
        if (structure->m_propertyTable) {
            m_propertyTable = structure->copyPropertyTable();
            break;
        }
        structures.append(structure);
    }
    // Sized up front from the last offset, so the replay need not grow the table step by step.
    uint32_t wanted = sizeForKeyCount(static_cast<uint32_t>(m_offset + 1));
    if (!m_propertyTable)
        createPropertyMapHashTable(wanted);
    else if (m_propertyTable->size < wanted)
        rehashPropertyMapHashTable(wanted);

    for (size_t i = structures.size(); i-- > 0;) {
        structure = structures[i];
        // The root adds nothing, as no step led to it.
        if (!structure->m_previous)
            continue;
        if (!structure->m_nameInPrevious) {
            m_propertyTable->anonymousSlotCount += structure->m_anonymousSlotsInPrevious;
            continue;
        }
        // insertIntoPropertyMapHashTable takes over a reference without adding one, so it is added
        // here.
        structure->m_nameInPrevious->ref();
        PropertyMapEntry entry{structure->m_nameInPrevious.get(),
                               static_cast<PropertyOffset>(structure->m_offset),
                               structure->m_attributesInPrevious, structure->m_specificValueInPrevious,
                               ++m_propertyTable->lastIndexUsed};
        insertIntoPropertyMapHashTable(entry);
    }
}

// Probes the index for `rep`; answers the slot holding it, or the empty slot that ends the probe.
static uint32_t probe(PropertyMapHashTable *table, const UStringImpl *rep, bool &found)
{
    // Names are compared by address further down, so only the very same UStringImpl is found, not
    // another with equal text.
    uint32_t hash = rep->existingHash() ? rep->existingHash() : rep->hash();
    uint32_t i = hash & table->sizeMask;
    uint32_t step = 0;
    while (true) {
        uint32_t entryIndex = table->entryIndices[i];
        if (entryIndex == PropertyMapHashTable::emptyEntryIndex) {
            found = false;
            return i;
        }
        // Stored values are entry numbers plus one. Numbers start at 1, so live slots hold 2 or
        // more, leaving the lower values to the empty and deleted markers.
        if (table->entryArray[entryIndex - 1].key == rep) {
            found = true;
            return i;
        }
        // An odd step visits every slot of a power-of-two table, and the load limit leaves empty
        // ones, so the loop ends. In 16 slots, a hash of 0x25 with a step of 3 tries 5, 8, 11, 14
        // and 1.
        if (!step)
            step = doubleHash(hash) | 1;
        i = (i + step) & table->sizeMask;
    }
}

// Gives the storage offset for a name. When it answers notFound, attributes and specificValue are
// left untouched.
PropertyOffset Structure::get(const UStringImpl *rep, unsigned &attributes, JSCell *&specificValue)
{
    materializePropertyMapIfNecessary();
    if (!m_propertyTable)
        return notFound;
    bool found;
    uint32_t slot = probe(m_propertyTable, rep, found);
    if (!found)
        return notFound;
    PropertyMapEntry &entry = m_propertyTable->entryArray[m_propertyTable->entryIndices[slot] - 1];
    attributes = entry.attributes;
    specificValue = entry.specificValue;
    return entry.offset;
}

// Forgets the recorded value but keeps the property and its offset. Answers false if there is no
// such property.
bool Structure::despecifyFunction(const UStringImpl *rep)
{
    materializePropertyMapIfNecessary();
    if (!m_propertyTable)
        return false;
    bool found;
    uint32_t slot = probe(m_propertyTable, rep, found);
    if (!found)
        return false;
    PropertyMapEntry &entry = m_propertyTable->entryArray[m_propertyTable->entryIndices[slot] - 1];
    entry.specificValue = nullptr;
    return true;
}

void Structure::despecifyFunction(const Identifier &propertyName)
{
    despecifyFunction(propertyName.rep());
}

void Structure::despecifyAllFunctions()
{
    materializePropertyMapIfNecessary();
    if (!m_propertyTable)
        return;
    for (uint32_t i = 1; i <= m_propertyTable->usedEntryCount(); ++i)
        m_propertyTable->entryArray[i].specificValue = nullptr;
}

// Adds a name that must not be present yet; the probe below compares no keys and would store a
// duplicate. The table must already be materialized, since an empty one is created if it is
// missing.
PropertyOffset Structure::put(const Identifier &propertyName, unsigned attributes, JSCell *specificValue)
{
    UStringImpl *rep = propertyName.rep();
    ASSERT(get(propertyName) == notFound);
    if (!m_propertyTable)
        createPropertyMapHashTable();
    // The table grows before the insertion, so that a table too large to allocate leaves
    // everything as it was.
    if ((m_propertyTable->usedEntryCount() + 1) * 2 >= m_propertyTable->size &&
        !tryExpandPropertyMapHashTable())
        return notFound;
    // Set only after the growth check, so a failed put leaves the flag alone too.
    if (attributes & DontEnum)
        m_hasNonEnumerableProperties = true;

    PropertyMapHashTable *table = m_propertyTable;
    uint32_t hash = rep->hash();
    uint32_t i = hash & table->sizeMask;
    uint32_t step = 0;
    int64_t deletedSlot = -1;
    // Goes on to an empty slot but remembers the first deleted one, which is nearer the start of
    // the probe and makes later lookups shorter.
    while (table->entryIndices[i] != PropertyMapHashTable::emptyEntryIndex) {
        if (table->entryIndices[i] == PropertyMapHashTable::deletedSentinelIndex && deletedSlot < 0)
            deletedSlot = i;
        if (!step)
            step = doubleHash(hash) | 1;
        i = (i + step) & table->sizeMask;
    }

    uint32_t entryNumber;
    if (deletedSlot >= 0) {
        i = static_cast<uint32_t>(deletedSlot);
        // Reuse the highest free entry among those already handed out.
        entryNumber = table->usedEntryCount();
        while (table->entryArray[entryNumber].key)
            --entryNumber;
        ASSERT(entryNumber >= 1);
        // One marker fewer and one key more leave the number of used entries unchanged, so reusing
        // a slot adds no load.
        --table->deletedSentinelCount;
    } else
        entryNumber = table->usedEntryCount() + 1;

    PropertyOffset offset;
    // A freed offset is taken before the storage is extended. With none free, offsets are dense
    // and the next one follows from the counts: 2 anonymous slots and 3 keys give 5.
    if (table->deletedOffsets && !table->deletedOffsets->isEmpty())
        offset = table->deletedOffsets->takeLast();
    else
        offset = table->anonymousSlotCount + table->keyCount;

    rep->ref();
    PropertyMapEntry &entry = table->entryArray[entryNumber];
    entry.key = rep;
    entry.attributes = attributes;
    entry.specificValue = specificValue;
    entry.index = ++table->lastIndexUsed;
    entry.offset = offset;
    table->entryIndices[i] = entryNumber + 1;
    ++table->keyCount;
    ASSERT(table->usedEntryCount() * 2 < table->size);
    return offset;
}

// Works on the existing table and does not rebuild a missing one; callers see to that first.
PropertyOffset Structure::remove(const Identifier &propertyName)
{
    UStringImpl *rep = propertyName.rep();
    if (!m_propertyTable)
        return notFound;
    bool found;
    uint32_t slot = probe(m_propertyTable, rep, found);
    if (!found)
        return notFound;
    PropertyMapHashTable *table = m_propertyTable;
    uint32_t entryNumber = table->entryIndices[slot] - 1;
    PropertyMapEntry &entry = table->entryArray[entryNumber];
    PropertyOffset offset = entry.offset;
    // The slot is marked deleted rather than empty, because an empty slot would end the probe for
    // other names that had stepped past it.
    table->entryIndices[slot] = PropertyMapHashTable::deletedSentinelIndex;
    entry.key->deref();
    entry.key = nullptr;
    entry.attributes = 0;
    entry.offset = 0;
    entry.specificValue = nullptr;
    if (!table->deletedOffsets)
        table->deletedOffsets = new Vector<PropertyOffset>;
    table->deletedOffsets->append(offset);
    --table->keyCount;
    ++table->deletedSentinelCount;
    // Markers lengthen probes, so once they fill a quarter of the slots the table is rebuilt at
    // the same size: with 16 slots, at the fourth. The rehash frees the old table, so entry must
    // not be used after it.
    if (table->deletedSentinelCount * 4 >= table->size)
        rehashPropertyMapHashTable();
    return offset;
}

// Stores a ready-made entry with its offset and index unchanged and takes over the caller's
// reference on the key. Unlike put, it ignores deleted slots and expands after the insertion
// instead of before.
void Structure::insertIntoPropertyMapHashTable(const PropertyMapEntry &entry)
{
    PropertyMapHashTable *table = m_propertyTable;
    uint32_t hash = entry.key->hash();
    uint32_t i = hash & table->sizeMask;
    uint32_t step = 0;
    while (table->entryIndices[i] != PropertyMapHashTable::emptyEntryIndex) {
        if (!step)
            step = doubleHash(hash) | 1;
        i = (i + step) & table->sizeMask;
    }
    uint32_t entryNumber = table->usedEntryCount() + 1;
    table->entryArray[entryNumber] = entry;
    table->entryIndices[i] = entryNumber + 1;
    if (entry.index > table->lastIndexUsed)
        table->lastIndexUsed = entry.index;
    ++table->keyCount;
    if ((table->keyCount + table->deletedSentinelCount) * 2 >= table->size)
        expandPropertyMapHashTable();
}

void Structure::expandPropertyMapHashTable()
{
    rehashPropertyMapHashTable(m_propertyTable->size * 2);
}
void Structure::rehashPropertyMapHashTable()
{
    rehashPropertyMapHashTable(m_propertyTable->size);
}
void Structure::rehashPropertyMapHashTable(uint32_t newTableSize)
{
    rehashPropertyMapHashTable(PropertyMapHashTable::create(newTableSize));
}

bool Structure::tryExpandPropertyMapHashTable()
{
    // Doubling 2^31 would not fit in 32 bits, so the growth is refused.
    if (m_propertyTable->size > UINT32_MAX / 2)
        return false;
    PropertyMapHashTable *larger = PropertyMapHashTable::tryCreate(m_propertyTable->size * 2);
    if (!larger)
        return false;
    rehashPropertyMapHashTable(larger);
    return true;
}

// Moves the live entries to newTable and frees the old one. Offsets and index values survive, so
// object storage and enumeration order are unaffected, while deleted markers and free entries are
// left behind.
void Structure::rehashPropertyMapHashTable(PropertyMapHashTable *newTable)
{
    PropertyMapHashTable *old = m_propertyTable;
    m_propertyTable = newTable;
    m_propertyTable->anonymousSlotCount = old->anonymousSlotCount;
    m_propertyTable->deletedOffsets = old->deletedOffsets;
    // The list of freed offsets changes owner; destroy would otherwise delete it under the new
    // table.
    old->deletedOffsets = nullptr;
    uint32_t lastIndex = 0;
    for (uint32_t i = 1; i <= old->usedEntryCount(); ++i) {
        if (!old->entryArray[i].key)
            continue;
        insertIntoPropertyMapHashTable(old->entryArray[i]);
        lastIndex = std::max(lastIndex, old->entryArray[i].index);
        old->entryArray[i].key = nullptr; // the new table owns the reference now
    }
    m_propertyTable->lastIndexUsed = lastIndex;
    PropertyMapHashTable::destroy(old);
}

uint32_t Structure::grownPropertyStorageCapacity(uint32_t capacity)
{
    // The first growth leaves the inline storage for 16 slots, and each later one doubles: 16, 32,
    // 64.
    return capacity == inlineStorageCapacity ? 16 : capacity * 2;
}

void Structure::growPropertyStorageCapacity()
{
    m_propertyStorageCapacity = grownPropertyStorageCapacity(m_propertyStorageCapacity);
}

// StructureChain -----------------------------------------------------------------------------------

StructureChain::StructureChain(Structure *head)
{
    size_t size = 0;
    for (Structure *current = head; current;
         current = current->storedPrototype().isNull() ? nullptr
                                                       : asObject(current->storedPrototype())->structure())
        ++size;
    // The extra element stays null and ends the list, which the loop in prototypeChain relies on.
    // A null head gives a list of just that element.
    m_vector = new RefPtr<Structure>[size + 1];
    m_size = size;
    size_t i = 0;
    for (Structure *current = head; current;
         current = current->storedPrototype().isNull() ? nullptr
                                                       : asObject(current->storedPrototype())->structure())
        m_vector[i++] = current;
}

StructureChain::~StructureChain()
{
    // Releases the reference held on each recorded structure. Holding them means no new structure
    // can appear at a recorded address and pass the comparison in prototypeChain.
    delete[] m_vector;
}

} // namespace VS
