/*
 * Keeps plain values in an OpenHashTable, with the stored value acting as its own key. The
 * operations forward to m_table, so hashing, probing and growth are decided there and by the Hash
 * parameter.
 */
#ifndef HashSet_h
#define HashSet_h

// A set on the open-addressing table (see OpenHashTable.h for the sizing rules).

#include "OpenHashTable.h"

namespace VS {

template <typename Value, typename Hash = DefaultHash<Value>> class HashSet {
    struct KeyOf {
        static const Value &key(const Value &value) { return value; }
    };
    typedef OpenHashTable<Value, KeyOf, Hash> Table;

public:
    typedef typename Table::iterator iterator;
    typedef typename Table::const_iterator const_iterator;

    uint32_t size() const { return m_table.size(); }
    uint32_t capacity() const { return m_table.capacity(); }
    bool isEmpty() const { return m_table.isEmpty(); }
    bool contains(const Value &value) const { return m_table.find(value); }
    // The pointer leads to the stored value, which is also its key. Changing it in a way that
    // alters its hash or equality would break later lookups.
    std::pair<Value *, bool> add(const Value &value) { return m_table.add(value); }
    // The caller supplies the hash and the equality test, so the search need not start from a
    // finished Value.
    template <typename Equal, typename Create>
    std::pair<Value *, bool> addWith(uint32_t hash, const Equal &equal, const Create &create)
    {
        return m_table.addWith(hash, equal, create);
    }
    template <typename Equal> Value *lookup(uint32_t hash, const Equal &equal) const
    {
        return m_table.lookup(hash, equal);
    }
    bool remove(const Value &value) { return m_table.remove(value); }
    void removeAt(Value *value) { m_table.removeAt(value); }
    void clear() { m_table.clear(); }

    iterator begin() { return m_table.begin(); }
    iterator end() { return m_table.end(); }
    const_iterator begin() const { return m_table.begin(); }
    const_iterator end() const { return m_table.end(); }

private:
    Table m_table;
};

} // namespace VS

#endif // HashSet_h
