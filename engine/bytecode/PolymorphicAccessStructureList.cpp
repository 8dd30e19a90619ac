/*
 * Gives back the references that cache entries hold and clears each entry, so releasing it again
 * drops nothing.
 */
#include "PolymorphicAccessStructureList.h"

#include "Structure.h"

namespace VS {

void PolymorphicAccessStructureList::derefStructures(int count)
{
    if (count > maxEntries)
        count = maxEntries;
    for (int i = 0; i < count; ++i)
        derefEntry(i);
}

void PolymorphicAccessStructureList::derefEntry(int index)
{
    Entry &entry = entries[index];
    if (entry.base)
        entry.base->deref();
    if (entry.transition)
        entry.transition->deref();
    // The flag tells which union member holds the reference, so it must be read before the entry
    // is reset.
    if (entry.isChain) {
        if (entry.u.chain)
            entry.u.chain->deref();
    } else if (entry.u.prototypeStructure) {
        entry.u.prototypeStructure->deref();
    }
    entry = Entry();
}

} // namespace VS
