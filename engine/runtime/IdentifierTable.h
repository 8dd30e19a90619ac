#ifndef IdentifierTable_h
#define IdentifierTable_h

// The set of interned representations of one engine, hashed with the string hash and compared by
// content, plus the literal map from C-string addresses to their representations. Every member
// carries the InIdentifierTable flag; destroying the table clears the flag on every member so
// that members released later do not look for it.

#include "HashMap.h"
#include "HashSet.h"
#include "UStringImpl.h"

namespace VS {

struct IdentifierRepHash {
    static uint32_t hash(const UStringImpl *rep) { return rep->hash(); }
    static bool equal(const UStringImpl *a, const UStringImpl *b);
};

class IdentifierTable {
public:
    ~IdentifierTable();

    HashSet<UStringImpl *, IdentifierRepHash> &set() { return m_set; }
    HashMap<const char *, RefPtr<UStringImpl>> &literalTable() { return m_literalTable; }
    uint32_t size() const { return m_set.size(); }
    uint32_t capacity() const { return m_set.capacity(); }
    bool contains(UStringImpl *rep) const { return m_set.contains(rep); }

    void remove(UStringImpl *);

private:
    HashSet<UStringImpl *, IdentifierRepHash> m_set;
    // Holds its representations, so a literal once interned stays interned.
    HashMap<const char *, RefPtr<UStringImpl>> m_literalTable;
};

} // namespace VS

#endif // IdentifierTable_h
