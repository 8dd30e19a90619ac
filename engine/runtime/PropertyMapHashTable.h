#ifndef PropertyMapHashTable_h
#define PropertyMapHashTable_h

// The property table of a Structure: an open-addressing index over a dense entry array. The index
// has `size` slots (a power of two, at least 16): 0 is empty, 1 a deleted sentinel, k >= 2 means
// entry k - 1. Entry 0 is never used and its key is null, so a sentinel leads to a null key and
// lookups pass over it. Entries carry their insertion number (`index`), which orders enumeration.
// The table holds one reference on every key. Offsets freed by deletion are reused last-in
// first-out.

#include "PropertyOffset.h"
#include "UStringImpl.h"
#include "Vector.h"
#include <cstdint>

namespace VS {

class JSCell;

struct PropertyMapEntry {
    UStringImpl *key;
    PropertyOffset offset;
    uint32_t attributes;
    JSCell *specificValue;
    uint32_t index;
};

struct PropertyMapHashTable {
    static constexpr uint32_t emptyEntryIndex = 0;
    static constexpr uint32_t deletedSentinelIndex = 1;
    static constexpr uint32_t minimumSize = 16;

    uint32_t sizeMask;
    uint32_t size;
    uint32_t keyCount;
    uint32_t deletedSentinelCount;
    uint32_t anonymousSlotCount;
    uint32_t lastIndexUsed;
    Vector<PropertyOffset> *deletedOffsets;
    uint32_t *entryIndices;
    PropertyMapEntry *entryArray;

    // Entries 1 … entryCount() - 1 may be in use.
    uint32_t entryCount() const { return size / 2 + 1; }
    PropertyMapEntry *entries() { return entryArray + 1; }
    // Live and dead entries below the next free one.
    uint32_t usedEntryCount() const { return keyCount + deletedSentinelCount; }

    // Storage the insertion in progress already counts on (the reserve covers it).
    static PropertyMapHashTable *create(uint32_t size);
    // Null when the memory is not there even after giving back the reserve.
    static PropertyMapHashTable *tryCreate(uint32_t size);
    static void destroy(PropertyMapHashTable *);
    static size_t allocationSize(uint32_t size);
};

} // namespace VS

#endif // PropertyMapHashTable_h
