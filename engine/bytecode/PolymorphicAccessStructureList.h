#ifndef PolymorphicAccessStructureList_h
#define PolymorphicAccessStructureList_h

// The shapes a polymorphic property read or write is cached for, held by word 4 of the instruction
// (word 5 counts the entries in use). Every entry in use holds one reference on its base structure and
// one on either the prototype's structure or the prototype chain, as its flag tells; an own-property
// entry has neither. The code block that holds the instruction releases the references and frees
// the list when it removes the cache or dies. An entry also tells where the value is: the storage
// offset in the object that holds it (the base, its prototype, or the object `prototypeCount`
// steps along the chain). A write entry either replaces a value (no second structure) or adds a
// property: then `transition` is the structure after the write (referenced too) and the chain is
// that of the prototypes, which must still have their shapes.

#include "PropertyOffset.h"

#include <cstdint>

namespace VS {

class Structure;
class StructureChain;

struct PolymorphicAccessStructureList {
    static constexpr int maxEntries = 16;

    struct Entry {
        Structure *base = nullptr;
        union {
            Structure *prototypeStructure;
            StructureChain *chain;
        } u{nullptr};
        bool isChain = false;
        Structure *transition = nullptr;
        int prototypeCount = 0;
        PropertyOffset offset = 0;

        // Take over references the caller already holds.
        void set(Structure *baseStructure)
        {
            base = baseStructure, u.prototypeStructure = nullptr, isChain = false;
        }
        void set(Structure *baseStructure, Structure *prototype)
        {
            base = baseStructure, u.prototypeStructure = prototype, isChain = false;
        }
        void set(Structure *baseStructure, StructureChain *prototypeChain)
        {
            base = baseStructure, u.chain = prototypeChain, isChain = true;
        }
    };

    Entry entries[maxEntries];

    // Releases the references of the first `count` entries; the list itself stays.
    void derefStructures(int count);
    // Releases one entry's references and clears it.
    void derefEntry(int index);
};

} // namespace VS

#endif // PolymorphicAccessStructureList_h
