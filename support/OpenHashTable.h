#ifndef OpenHashTable_h
#define OpenHashTable_h

// Open addressing over a power-of-two bucket array with double hashing. Each bucket is empty,
// deleted (a tombstone that keeps probe chains intact) or full. The table keeps at least 64
// buckets once allocated; it is rebuilt when keys plus tombstones reach half the buckets (at the
// same size when fewer than a third of the buckets hold live keys, else at double size) and halved
// when it has more than 64 buckets and fewer than a sixth hold keys. Iteration order follows the
// buckets, so it depends on the hash function: tables keyed by pointers must not be iterated
// where the order shows.

#include "Assertions.h"
#include "HashFunctions.h"
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace VS {

template <typename Value, typename KeyOf, typename Hash> class OpenHashTable {
    // Empty must stay 0, because allocate relies on calloc to mark every bucket empty.
    enum BucketState : uint8_t { Empty = 0, Deleted = 1, Full = 2 };

public:
    static constexpr uint32_t minimumSize = 64;

    OpenHashTable() = default;
    // Adding the values one by one leaves out tombstones, so the copy's capacity and iteration
    // order may differ from the source's.
    OpenHashTable(const OpenHashTable &other)
    {
        for (const Value &value : other)
            add(value);
    }
    OpenHashTable &operator=(const OpenHashTable &other)
    {
        if (this != &other) {
            clear();
            for (const Value &value : other)
                add(value);
        }
        return *this;
    }
    OpenHashTable(OpenHashTable &&other) noexcept { swap(other); }
    // The old contents of this table pass to other and live until other lets them go.
    OpenHashTable &operator=(OpenHashTable &&other) noexcept
    {
        swap(other);
        return *this;
    }
    ~OpenHashTable() { deallocate(); }

    void swap(OpenHashTable &other) noexcept
    {
        std::swap(m_buckets, other.m_buckets);
        std::swap(m_states, other.m_states);
        std::swap(m_size, other.m_size);
        std::swap(m_keyCount, other.m_keyCount);
        std::swap(m_deletedCount, other.m_deletedCount);
    }

    uint32_t size() const { return m_keyCount; }
    uint32_t capacity() const { return m_size; }
    bool isEmpty() const { return !m_keyCount; }

    template <typename Key> Value *find(const Key &key) const
    {
        return lookup(Hash::hash(key),
                      [&](const Value &value) { return Hash::equal(KeyOf::key(value), key); });
    }
    template <typename Key> bool contains(const Key &key) const { return find(key); }

    // Generic lookup: `equal(value)` says whether a stored value matches the probe.
    template <typename Equal> Value *lookup(uint32_t hash, const Equal &equal) const
    {
        if (!m_buckets)
            return nullptr;
        uint32_t mask = m_size - 1;
        uint32_t index = hash & mask;
        uint32_t step = 0;
        while (true) {
            // Only an empty bucket ends a miss. A tombstone is stepped over, because the value may
            // have been stored beyond it while that bucket was still full.
            if (m_states[index] == Empty)
                return nullptr;
            if (m_states[index] == Full && equal(m_buckets[index]))
                return &m_buckets[index];
            // The second hash is computed only after a first collision. Making it odd leaves it no
            // common factor with the power-of-two size, so the walk reaches every bucket and must
            // meet an empty one, which the half-full limit guarantees.
            if (!step)
                step = doubleHash(hash) | 1;
            index = (index + step) & mask;
        }
    }

    // Finds the value matching `equal` or stores `create()` for it. Answers the stored value and
    // whether it is new.
    template <typename Equal, typename Create>
    std::pair<Value *, bool> addWith(uint32_t hash, const Equal &equal, const Create &create)
    {
        if (!m_buckets)
            allocate(minimumSize);
        uint32_t mask = m_size - 1;
        uint32_t index = hash & mask;
        uint32_t step = 0;
        int64_t firstDeleted = -1;
        while (true) {
            if (m_states[index] == Empty)
                break;
            if (m_states[index] == Deleted) {
                if (firstDeleted < 0)
                    firstDeleted = index;
            } else if (equal(m_buckets[index]))
                return {&m_buckets[index], false};
            if (!step)
                step = doubleHash(hash) | 1;
            index = (index + step) & mask;
        }
        if (firstDeleted >= 0) {
            index = static_cast<uint32_t>(firstDeleted);
            --m_deletedCount;
        }
        m_buckets[index] = create();
        m_states[index] = Full;
        ++m_keyCount;
        Value *entry = &m_buckets[index];
        if ((m_keyCount + m_deletedCount) * 2 >= m_size) {
            // Rebuilding moves the values; find the new one again by identity of its key.
            Value moved = std::move(*entry);
            *entry = Value();
            m_states[index] = Deleted;
            ++m_deletedCount;
            --m_keyCount;
            rehash(m_keyCount * 3 < m_size ? m_size : m_size * 2);
            entry = insertAfterRehash(hash, std::move(moved));
        }
        return {entry, true};
    }

    std::pair<Value *, bool> add(const Value &value)
    {
        const auto &key = KeyOf::key(value);
        return addWith(
            Hash::hash(key), [&](const Value &stored) { return Hash::equal(KeyOf::key(stored), key); },
            [&] { return value; });
    }

    template <typename Key> bool remove(const Key &key)
    {
        Value *value = find(key);
        if (!value)
            return false;
        removeAt(value);
        return true;
    }

    void removeAt(Value *value)
    {
        uint32_t index = static_cast<uint32_t>(value - m_buckets);
        ASSERT(index < m_size && m_states[index] == Full);
        // The bucket stays constructed, so assigning a default value is what lets go of anything
        // the old value owned.
        m_buckets[index] = Value();
        m_states[index] = Deleted;
        --m_keyCount;
        ++m_deletedCount;
        // With 128 buckets, 22 keys stay put (132) while 21 (126) halve the table to 64. Removing
        // during iteration can therefore move the values under the iterator.
        if (m_size > minimumSize && m_keyCount * 6 < m_size)
            rehash(m_size / 2);
    }

    void clear() { deallocate(); }

    class const_iterator {
    public:
        const_iterator(const OpenHashTable *table, uint32_t index) : m_table(table), m_index(index)
        {
            skip();
        }
        const Value &operator*() const { return m_table->m_buckets[m_index]; }
        const Value *operator->() const { return &m_table->m_buckets[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            skip();
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        // Stops at a full bucket or at m_size, the position end() holds, so begin() equals end()
        // on an empty or unallocated table.
        void skip()
        {
            while (m_index < m_table->m_size && m_table->m_states[m_index] != Full)
                ++m_index;
        }
        const OpenHashTable *m_table;
        uint32_t m_index;
    };
    // Gives write access to the stored values. Changing the part that is hashed would strand a
    // value in a bucket its new hash does not lead to.
    class iterator {
    public:
        iterator(OpenHashTable *table, uint32_t index) : m_table(table), m_index(index) { skip(); }
        Value &operator*() const { return m_table->m_buckets[m_index]; }
        Value *operator->() const { return &m_table->m_buckets[m_index]; }
        iterator &operator++()
        {
            ++m_index;
            skip();
            return *this;
        }
        bool operator==(const iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const iterator &other) const { return m_index != other.m_index; }

    private:
        void skip()
        {
            while (m_index < m_table->m_size && m_table->m_states[m_index] != Full)
                ++m_index;
        }
        OpenHashTable *m_table;
        uint32_t m_index;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_size); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_size); }

private:
    // Overwrites both array pointers without freeing them, so the caller must have none or have
    // saved them, as rehash does.
    void allocate(uint32_t size)
    {
        m_buckets = new Value[size]();
        m_states = static_cast<uint8_t *>(std::calloc(size, 1));
        if (!m_states)
            CRASH();
        m_size = size;
        m_keyCount = 0;
        m_deletedCount = 0;
    }
    void deallocate()
    {
        delete[] m_buckets;
        std::free(m_states);
        m_buckets = nullptr;
        m_states = nullptr;
        m_size = m_keyCount = m_deletedCount = 0;
    }

    // Needs no equality or tombstone test: the values are already distinct and a freshly allocated
    // table has no tombstones.
    Value *insertAfterRehash(uint32_t hash, Value &&value)
    {
        uint32_t mask = m_size - 1;
        uint32_t index = hash & mask;
        uint32_t step = 0;
        while (m_states[index] != Empty) {
            if (!step)
                step = doubleHash(hash) | 1;
            index = (index + step) & mask;
        }
        m_buckets[index] = std::move(value);
        m_states[index] = Full;
        ++m_keyCount;
        return &m_buckets[index];
    }

    // allocate zeroes the key count, and insertAfterRehash counts each live value again as it is
    // placed.
    void rehash(uint32_t newSize)
    {
        if (newSize < minimumSize)
            newSize = minimumSize;
        Value *oldBuckets = m_buckets;
        uint8_t *oldStates = m_states;
        uint32_t oldSize = m_size;
        allocate(newSize);
        for (uint32_t i = 0; i < oldSize; ++i) {
            if (oldStates[i] == Full)
                insertAfterRehash(Hash::hash(KeyOf::key(oldBuckets[i])), std::move(oldBuckets[i]));
        }
        delete[] oldBuckets;
        std::free(oldStates);
    }

    Value *m_buckets = nullptr;
    uint8_t *m_states = nullptr;
    uint32_t m_size = 0;
    uint32_t m_keyCount = 0;
    uint32_t m_deletedCount = 0;
};

} // namespace VS

#endif // OpenHashTable_h
