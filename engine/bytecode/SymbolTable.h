#ifndef SymbolTable_h
#define SymbolTable_h

// Name → register index for the variables of one scope (a program's global object, a function
// body). An entry is one 32-bit word: bit 0 read-only, bit 1 don't-enumerate, bit 2 present, the
// signed register index from bit 3 up; a name that is not in the table reads as the empty word.
// Names are interned identifiers, so the table compares them by pointer.

#include "Identifier.h"
#include "RefPtr.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace VS {

class SymbolTableEntry {
public:
    SymbolTableEntry() = default;
    SymbolTableEntry(int index, unsigned attributes = 0)
        : m_bits((static_cast<uint32_t>(index) << FlagBits) | PresentFlag |
                 ((attributes & ReadOnlyAttribute) ? ReadOnlyFlag : 0u) |
                 ((attributes & DontEnumAttribute) ? DontEnumFlag : 0u))
    {
    }

    bool isNull() const { return !(m_bits & PresentFlag); }
    int getIndex() const { return static_cast<int32_t>(m_bits) >> FlagBits; }
    bool isReadOnly() const { return m_bits & ReadOnlyFlag; }
    bool isDontEnum() const { return m_bits & DontEnumFlag; }
    unsigned getAttributes() const
    {
        return (isReadOnly() ? ReadOnlyAttribute : 0u) | (isDontEnum() ? DontEnumAttribute : 0u);
    }
    uint32_t bits() const { return m_bits; }

private:
    static constexpr unsigned ReadOnlyAttribute = 2;
    static constexpr unsigned DontEnumAttribute = 4;
    static constexpr uint32_t ReadOnlyFlag = 1;
    static constexpr uint32_t DontEnumFlag = 2;
    static constexpr uint32_t PresentFlag = 4;
    static constexpr unsigned FlagBits = 3;

    uint32_t m_bits = 0;
};

static_assert(sizeof(SymbolTableEntry) == 4, "a symbol table entry is one 32-bit word");

class SymbolTable {
public:
    SymbolTableEntry get(const Identifier &name) const
    {
        auto found = m_entries.find(name.rep());
        return found == m_entries.end() ? SymbolTableEntry() : found->second.second;
    }
    bool contains(const Identifier &name) const { return m_entries.count(name.rep()); }
    // Answers false, changing nothing, when the name is present already.
    bool add(const Identifier &name, SymbolTableEntry entry)
    {
        return m_entries.emplace(name.rep(), std::make_pair(name, entry)).second;
    }
    void set(const Identifier &name, SymbolTableEntry entry)
    {
        m_entries[name.rep()] = std::make_pair(name, entry);
    }
    bool remove(const Identifier &name) { return m_entries.erase(name.rep()); }
    void clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }

    template <typename Function> void forEach(Function function) const
    {
        for (const auto &entry : m_entries)
            function(entry.second.first, entry.second.second);
    }

private:
    std::unordered_map<UStringImpl *, std::pair<Identifier, SymbolTableEntry>> m_entries;
};

// The table of a function's code block, shared with the activations made for it: an activation
// may outlive the code block (a recompiled function gets a new one).
class SharedSymbolTable : public SymbolTable, public RefCounted<SharedSymbolTable> {
public:
    static RefPtr<SharedSymbolTable> create() { return adoptRef(new SharedSymbolTable); }

private:
    SharedSymbolTable() = default;
};

} // namespace VS

#endif // SymbolTable_h
