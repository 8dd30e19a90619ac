#ifndef Structure_h
#define Structure_h

// The shape of a cell: prototype, TypeInfo and, for objects, the map from property names to
// storage offsets and attributes. Objects given the same properties in the same order share one
// Structure, so caches compare a single pointer. Structures form a transition tree; a parent
// holds its children weakly (a dying child removes itself from its parent's table) and a child
// holds its previous structure. At any time only the newest structure of a chain owns the property
// table; older ones rebuild theirs on demand by replaying the transitions (materialisation). A
// pinned table belongs to its structure and is copied, never handed down. Dictionaries are
// private structures changed in place: a cacheable one comes from the 66th property of a chain,
// an uncacheable one from a deletion.

#include "Identifier.h"
#include "JSValue.h"
#include "PropertyMapHashTable.h"
#include "PropertyOffset.h"
#include "RefPtr.h"
#include "TypeInfo.h"
#include <cstdint>

namespace VS {

class ExecState;
class JSObject;
class JSPropertyNameIterator;
class PropertyNameArray;
class StructureChain;
class StructureTransitionTable;

enum EnumerationMode { EnumerableOnly = 0, AllProperties = 1 };

class Structure : public RefCounted<Structure> {
public:
    enum DictionaryKind { SharedShape = 0, CachingDictionary = 1, NonCachingDictionary = 2 };

    // The capacity of an object's inline storage, and how often one chain may add a property
    // before it turns into a dictionary.
    static constexpr uint32_t inlineStorageCapacity = 3;
    static constexpr int maxTransitionLength = 64;
    static constexpr unsigned maxSpecificFunctionThrashCount = 3;

    static RefPtr<Structure> create(JSValue prototype, const TypeInfo &typeInfo)
    {
        return adoptRef(new Structure(prototype, typeInfo));
    }
    ~Structure();

    // Transitions; each answers a structure the caller holds.
    static RefPtr<Structure>
    addPropertyTransitionToExistingStructure(Structure *, const Identifier &propertyName, unsigned attributes,
                                             JSCell *specificValue, PropertyOffset &offset);
    // Null, with nothing changed, when the property table could not grow for lack of memory.
    static RefPtr<Structure> addPropertyTransition(Structure *, const Identifier &propertyName,
                                                   unsigned attributes, JSCell *specificValue,
                                                   PropertyOffset &offset);
    static RefPtr<Structure> removePropertyTransition(Structure *, const Identifier &propertyName,
                                                      PropertyOffset &offset);
    static RefPtr<Structure> changePrototypeTransition(Structure *, JSValue prototype);
    static RefPtr<Structure> despecifyFunctionTransition(Structure *, const Identifier &);
    static RefPtr<Structure> getterSetterTransition(Structure *);
    // A private copy that refuses new properties; the flag survives every later transition.
    static RefPtr<Structure> preventExtensionsTransition(Structure *);
    static RefPtr<Structure> addAnonymousSlotsTransition(Structure *, unsigned count);
    static RefPtr<Structure> toCacheableDictionaryTransition(Structure *);
    static RefPtr<Structure> toUncacheableDictionaryTransition(Structure *);

    // In-place changes, for dictionaries and structures nobody shares yet.
    // notFound, with nothing changed, when the property table could not grow for lack of memory.
    PropertyOffset addPropertyWithoutTransition(const Identifier &propertyName, unsigned attributes,
                                                JSCell *specificValue);
    // The storage capacity addPropertyWithoutTransition will leave, so the storage can grow first.
    uint32_t propertyStorageCapacityForOneMore();
    PropertyOffset removePropertyWithoutTransition(const Identifier &propertyName);
    void despecifyDictionaryFunction(const Identifier &propertyName);
    Structure *flattenDictionaryStructure(JSObject *);
    void setPrototypeWithoutTransition(JSValue prototype) { m_prototype = prototype; }

    // Queries.
    PropertyOffset get(const Identifier &propertyName)
    {
        unsigned attributes;
        JSCell *specificValue;
        return get(propertyName.rep(), attributes, specificValue);
    }
    PropertyOffset get(const Identifier &propertyName, unsigned &attributes)
    {
        JSCell *specificValue;
        return get(propertyName.rep(), attributes, specificValue);
    }
    PropertyOffset get(const Identifier &propertyName, unsigned &attributes, JSCell *&specificValue)
    {
        return get(propertyName.rep(), attributes, specificValue);
    }
    PropertyOffset get(const UStringImpl *rep, unsigned &attributes, JSCell *&specificValue);
    bool hasTransition(UStringImpl *, unsigned attributes);
    bool hasTransition(const Identifier &propertyName, unsigned attributes)
    {
        return hasTransition(propertyName.rep(), attributes);
    }

    uint32_t propertyStorageSize() const;
    uint32_t propertyStorageCapacity() const { return m_propertyStorageCapacity; }
    bool isUsingInlineStorage() const { return m_propertyStorageCapacity == inlineStorageCapacity; }
    void getPropertyNames(PropertyNameArray &, EnumerationMode);

    JSValue storedPrototype() const { return m_prototype; }
    // Inline for objects: every cached property read through a prototype asks it.
    JSValue prototypeForLookup(ExecState *exec) const
    {
        return typeInfo().type() == ObjectType ? m_prototype : primitivePrototype(exec);
    }
    StructureChain *prototypeChain(ExecState *) const;

    const TypeInfo &typeInfo() const { return m_typeInfo; }
    bool isDictionary() const { return m_dictionaryKind != SharedShape; }
    bool isUncacheableDictionary() const { return m_dictionaryKind == NonCachingDictionary; }
    DictionaryKind dictionaryKind() const { return static_cast<DictionaryKind>(m_dictionaryKind); }
    bool hasGetterSetterProperties() const { return m_hasGetterSetterProperties; }
    void setHasGetterSetterProperties(bool on) { m_hasGetterSetterProperties = on; }
    bool hasNonEnumerableProperties() const { return m_hasNonEnumerableProperties; }
    bool isExtensible() const { return !m_preventsExtensions; }
    // Only on the uncacheable dictionary of one object, for the moment it puts back a property it
    // re-creates.
    void setPreventsExtensionsOfOwnDictionary(bool prevents)
    {
        ASSERT(isUncacheableDictionary());
        m_preventsExtensions = prevents;
    }
    // Set once a built-in function row of the object's static tables was deleted: every row is
    // then stored on the object, and the tables' function rows are no longer consulted.
    bool hasDeletedStaticFunctions() const { return m_hasDeletedStaticFunctions; }
    void setHasDeletedStaticFunctions() { m_hasDeletedStaticFunctions = true; }
    unsigned anonymousSlotCount() const;
    // Whether objects of this structure have no own properties.
    bool isEmpty() const;
    unsigned specificFunctionThrashCount() const { return m_specificFunctionThrashCount; }

    Structure *previousID() const { return m_previous.get(); }
    int transitionOffset() const { return m_offset; }
    bool hasPropertyTable() const { return m_propertyTable; }
    bool isPinnedPropertyTable() const { return m_isPinnedPropertyTable; }

    // The for-in iterator cached for this shape. The iterator points back here without a
    // reference and is protected from collection while cached; setting a new one, or the death
    // of this structure, unprotects the old one and clears its back pointer (see
    // JSPropertyNameIterator), so a cached structure pointer never outlives its structure.
    JSPropertyNameIterator *enumerationCache() const { return m_enumerationCache; }
    void setEnumerationCache(JSPropertyNameIterator *);
    // Forgets the cache without touching the iterator (the iterator itself is being destroyed).
    void clearEnumerationCache() { m_enumerationCache = nullptr; }

    // Table maintenance.
    void materializePropertyMap();
    void materializePropertyMapIfNecessary()
    {
        if (!m_propertyTable && m_previous)
            materializePropertyMap();
    }
    void despecifyFunction(const Identifier &);
    void despecifyAllFunctions();
    void growPropertyStorageCapacity();

    static uint32_t sizeForKeyCount(uint32_t keyCount);

private:
    // The prototype a string or number value inherits from.
    JSValue primitivePrototype(ExecState *) const;
    friend class StructureTransitionTable;

    Structure(JSValue prototype, const TypeInfo &);

    PropertyOffset put(const Identifier &propertyName, unsigned attributes, JSCell *specificValue);
    PropertyOffset remove(const Identifier &propertyName);
    void createPropertyMapHashTable();
    void createPropertyMapHashTable(uint32_t newTableSize);
    void insertIntoPropertyMapHashTable(const PropertyMapEntry &);
    void expandPropertyMapHashTable();
    void rehashPropertyMapHashTable();
    void rehashPropertyMapHashTable(uint32_t newTableSize);
    void rehashPropertyMapHashTable(PropertyMapHashTable *newTable);
    bool tryExpandPropertyMapHashTable();
    static uint32_t grownPropertyStorageCapacity(uint32_t capacity);
    PropertyMapHashTable *copyPropertyTable();
    bool despecifyFunction(const UStringImpl *);
    void checkConsistency();
    static RefPtr<Structure> toDictionaryTransition(Structure *, DictionaryKind);
    static RefPtr<Structure> copyForNonCachingTransition(Structure *, JSValue prototype);
    void removeFromPreviousTransitionTable();

    TypeInfo m_typeInfo;
    JSValue m_prototype;
    mutable RefPtr<StructureChain> m_cachedPrototypeChain;

    RefPtr<Structure> m_previous;
    RefPtr<UStringImpl> m_nameInPrevious;
    JSCell *m_specificValueInPrevious = nullptr;

    // Low bit set: a single child (or none when the rest is zero); otherwise a table of children.
    uintptr_t m_transitions = 1;
    JSPropertyNameIterator *m_enumerationCache = nullptr;

    PropertyMapHashTable *m_propertyTable = nullptr;
    uint32_t m_propertyStorageCapacity = inlineStorageCapacity;
    int8_t m_offset = -1;

    unsigned m_dictionaryKind : 2;
    unsigned m_isPinnedPropertyTable : 1;
    unsigned m_hasGetterSetterProperties : 1;
    unsigned m_hasNonEnumerableProperties : 1;
    unsigned m_preventsExtensions : 1;
    unsigned m_hasDeletedStaticFunctions : 1;
    unsigned m_attributesInPrevious : 7;
    unsigned m_anonymousSlotsInPrevious : 6;
    unsigned m_specificFunctionThrashCount : 2;
};

// The cell type tests inline in JSCell.h read a cell's TypeInfo through this function, because that
// header may be compiled before this class is complete.
inline const TypeInfo &typeInfoOf(const Structure *structure)
{
    return structure->typeInfo();
}

// The structures along a prototype chain, used to validate caches: the structure the chain was
// made from is not included; entries are the structures of each prototype object in order, then
// null.
class StructureChain : public RefCounted<StructureChain> {
public:
    static RefPtr<StructureChain> create(Structure *head) { return adoptRef(new StructureChain(head)); }
    ~StructureChain();
    RefPtr<Structure> *head() { return m_vector; }
    size_t size() const { return m_size; }

private:
    explicit StructureChain(Structure *head);
    RefPtr<Structure> *m_vector = nullptr;
    size_t m_size = 0;
};

} // namespace VS

#endif // Structure_h
