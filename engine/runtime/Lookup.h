#ifndef Lookup_h
#define Lookup_h

// Static property tables. A table is a constant array of rows (key, attributes, two payload
// words) ending with a row whose key is null, and a HashTable header. Each engine builds its own
// entries from the rows on first lookup, interning the keys in that engine's identifier table:
// slots 0 … hashMask are home slots (the key's string hash AND hashMask); a key whose home slot
// is taken goes to the next overflow slot after them, linked from the last entry of the chain.
// slotCount is computed while building (hashMask + 1 plus one per collision), so a table given
// with slotCount 0 is complete. The header is constant apart from the lazily built entries.

#include "Identifier.h"
#include "JSValue.h"
#include <cstdint>

namespace VS {

class ExecState;
class JSGlobalData;
class JSObject;
class PropertySlot;
class PropertyDescriptor;

// A native function of the built-in library: (exec state, callee, this value, arguments) → value.
class ArgList;
typedef JSValue (*NativeFunction)(ExecState *, JSObject *callee, JSValue thisValue, const ArgList &);
// A getter of a static value row, in the shape of PropertySlot's value getters.
typedef JSValue (*PropertySlotGetValueFunction)(ExecState *, const Identifier &, const PropertySlot &);
typedef void (*PutPropertyFunction)(ExecState *, JSObject *base, JSValue);

struct HashTableValue {
    const char *key;
    unsigned char attributes;
    // Function row: the NativeFunction; value row: the getter; keyword table: the token number.
    intptr_t functionOrGetter;
    // Function row: the function's length; value row: the setter (0 for a read-only value).
    intptr_t lengthOrSetter;
};
typedef HashTableValue StaticTableRow;

class HashEntry {
public:
    void initialize(UStringImpl *key, unsigned char attributes, intptr_t functionOrGetter,
                    intptr_t lengthOrSetter);

    UStringImpl *key() const { return m_key; }
    unsigned char attributes() const { return m_attributes; }
    NativeFunction function() const { return reinterpret_cast<NativeFunction>(m_functionOrGetter); }
    unsigned char functionLength() const { return static_cast<unsigned char>(m_lengthOrSetter); }
    PropertySlotGetValueFunction propertyGetter() const
    {
        return reinterpret_cast<PropertySlotGetValueFunction>(m_functionOrGetter);
    }
    PutPropertyFunction propertyPutter() const
    {
        return reinterpret_cast<PutPropertyFunction>(m_lengthOrSetter);
    }
    intptr_t functionOrGetter() const { return m_functionOrGetter; }
    intptr_t lengthOrSetter() const { return m_lengthOrSetter; }
    // The keyword table's payload.
    int lexerValue() const { return static_cast<int>(m_functionOrGetter); }

    HashEntry *next() const { return m_next; }
    void setNext(HashEntry *next) { m_next = next; }

private:
    UStringImpl *m_key = nullptr;
    unsigned char m_attributes = 0;
    intptr_t m_functionOrGetter = 0;
    intptr_t m_lengthOrSetter = 0;
    HashEntry *m_next = nullptr;
};

struct HashTable {
    mutable int32_t slotCount;
    int32_t hashMask;
    const HashTableValue *rows;
    mutable HashEntry *entries;

    // Builds the entries (if not yet built) against the engine's identifier table.
    void initializeIfNeeded(JSGlobalData *) const;
    void initializeIfNeeded(ExecState *) const;
    void createTable(JSGlobalData *) const;
    void deleteTable() const;

    // The entry for the name, or null. Keys compare by identity, so the name must be an
    // identifier of the same engine.
    const HashEntry *entry(JSGlobalData *, const Identifier &) const;
    const HashEntry *entry(ExecState *, const Identifier &) const;

    // Iteration over the built entries (in slot order, skipping empty slots).
    const HashEntry *begin(JSGlobalData *) const;
    const HashEntry *end() const { return entries + slotCount; }
};

// Answers the smallest hashMask for a row count (the smallest power of two not less than twice
// the number of keys, minus one).
int32_t hashMaskForRowCount(int rowCount);

// Value rows: the getter fills the slot. Answers false when the table has no such row.
bool getStaticValueSlotEntry(ExecState *, const HashEntry *, JSObject *, const Identifier &, PropertySlot &);

// Function rows are materialised as native function objects by the built-in library, which
// installs the factory (name, length, native function → function object) once per process.
typedef JSObject *(*StaticFunctionFactory)(ExecState *, const Identifier &name, int length, NativeFunction);
void setStaticFunctionFactory(StaticFunctionFactory);

// Stores the row's function on the object (once: later lookups find the stored property) and
// points the slot at it.
void setUpStaticFunctionSlot(ExecState *, const HashEntry *, JSObject *thisObject,
                             const Identifier &propertyName, PropertySlot &);
JSValue setUpStaticFunction(ExecState *, const HashEntry *, JSObject *thisObject,
                            const Identifier &propertyName);

// Writes through a value row's setter; answers false when the table has no row for the name,
// true when it has one (a read-only row ignores the write).
bool lookupPut(ExecState *, const Identifier &, JSValue, const HashTable *, JSObject *thisObject);

// The per-class lookups over these tables (getStaticFunctionSlot, getStaticFunctionDescriptor,
// getStaticValueSlot, getStaticValueDescriptor) are templates in LookupInlines.h.

} // namespace VS

#endif // Lookup_h
