#ifndef HashMap_h
#define HashMap_h

// A key → value map on the open-addressing table (see OpenHashTable.h for the sizing rules).

#include "OpenHashTable.h"

namespace VS {

template <typename Key, typename Mapped> struct KeyValuePair {
    Key key{};
    Mapped value{};
};

template <typename Key, typename Mapped, typename Hash = DefaultHash<Key>> class HashMap {
    typedef KeyValuePair<Key, Mapped> Entry;
    struct KeyOf {
        static const Key &key(const Entry &entry) { return entry.key; }
    };
    typedef OpenHashTable<Entry, KeyOf, Hash> Table;

public:
    typedef typename Table::iterator iterator;
    typedef typename Table::const_iterator const_iterator;

    uint32_t size() const { return m_table.size(); }
    uint32_t capacity() const { return m_table.capacity(); }
    bool isEmpty() const { return m_table.isEmpty(); }

    Entry *find(const Key &key) const { return m_table.find(key); }
    bool contains(const Key &key) const { return m_table.find(key); }
    Mapped get(const Key &key) const
    {
        Entry *entry = m_table.find(key);
        return entry ? entry->value : Mapped();
    }
    // Stores the value unless the key is present; answers the entry and whether it is new.
    std::pair<Entry *, bool> add(const Key &key, const Mapped &value)
    {
        return m_table.add(Entry{key, value});
    }
    // Stores the value, replacing any previous one.
    std::pair<Entry *, bool> set(const Key &key, const Mapped &value)
    {
        auto result = m_table.add(Entry{key, value});
        if (!result.second)
            result.first->value = value;
        return result;
    }
    bool remove(const Key &key) { return m_table.remove(key); }
    void removeAt(Entry *entry) { m_table.removeAt(entry); }
    void clear() { m_table.clear(); }

    iterator begin() { return m_table.begin(); }
    iterator end() { return m_table.end(); }
    const_iterator begin() const { return m_table.begin(); }
    const_iterator end() const { return m_table.end(); }

private:
    Table m_table;
};

} // namespace VS

#endif // HashMap_h
