/*
 * Keeps key/value pairs in a std::map and offers lookup, neighbour search and ordered traversal
 * with int sizes. Lookups return wrapped iterators, copies of values or references to them, all
 * drawn from the one container. Two keys are the same when neither is less than the other, so
 * operator< must be a strict weak ordering and must not change its answer for stored keys.
 * Insertion leaves existing iterators and references valid, and removal invalidates only those to
 * the removed item.
 */
#ifndef VMAP_H
#define VMAP_H

// VMap<Key, T> is a map from unique keys to values kept in ascending key order (operator< of
// Key), a std::map underneath. Iteration visits keys in that order.

#include <vglobal.h>
#include <vlist.h>

#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>

// Needs only operator< of Key for storing and finding; a few members ask more of the types, such
// as operator== of T in key(). Lookups take logarithmic time.
template <typename Key, typename T> class VMap {
    typedef std::map<Key, T> Container;

public:
    typedef Key key_type;
    typedef T mapped_type;
    typedef int size_type;

    // Iterators whose operator* gives the value, with key() and value() besides.
    class iterator {
    public:
        // Bidirectional, so algorithms may walk backwards, but there is no jump by n: reaching the
        // n-th item takes n steps.
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T *pointer;
        typedef T &reference;

        iterator() = default;
        explicit iterator(typename Container::iterator it) : m_it(it) {}
        // Const, because altering a key in place would break the order of the tree.
        const Key &key() const { return m_it->first; }
        T &value() const { return m_it->second; }
        // Yields the value alone where std::map yields a pair, so a range-for sees values in key
        // order but no keys.
        T &operator*() const { return m_it->second; }
        T *operator->() const { return &m_it->second; }
        iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        iterator operator++(int)
        {
            iterator old = *this;
            ++m_it;
            return old;
        }
        // Stepping back from end() reaches the last item; begin() must not be decremented.
        iterator &operator--()
        {
            --m_it;
            return *this;
        }
        iterator operator--(int)
        {
            iterator old = *this;
            --m_it;
            return old;
        }
        bool operator==(const iterator &o) const { return m_it == o.m_it; }
        bool operator!=(const iterator &o) const { return m_it != o.m_it; }
        typename Container::iterator base() const { return m_it; }

    private:
        typename Container::iterator m_it;
    };
    class const_iterator {
    public:
        typedef std::bidirectional_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const T *pointer;
        typedef const T &reference;

        const_iterator() = default;
        explicit const_iterator(typename Container::const_iterator it) : m_it(it) {}
        // Lets an iterator be passed where a const_iterator is expected, as in erase(find(key));
        // the end iterator must not be erased.
        const_iterator(const iterator &it) : m_it(it.base()) {}
        const Key &key() const { return m_it->first; }
        const T &value() const { return m_it->second; }
        const T &operator*() const { return m_it->second; }
        const T *operator->() const { return &m_it->second; }
        const_iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_it;
            return old;
        }
        const_iterator &operator--()
        {
            --m_it;
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator old = *this;
            --m_it;
            return old;
        }
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator &o) const { return m_it != o.m_it; }
        typename Container::const_iterator base() const { return m_it; }

    private:
        typename Container::const_iterator m_it;
    };
    typedef iterator Iterator;
    typedef const_iterator ConstIterator;

    VMap() = default;
    // Each pair goes through insert(), so of several equal keys the last one's value stays.
    VMap(std::initializer_list<std::pair<Key, T>> items)
    {
        for (const auto &item : items)
            insert(item.first, item.second);
    }
    // Copies the map; being explicit, it keeps that copy visible at the call.
    explicit VMap(const std::map<Key, T> &items) : m_items(items) {}

    int size() const noexcept { return int(m_items.size()); }
    int count() const noexcept { return size(); }
    bool isEmpty() const noexcept { return m_items.empty(); }
    bool empty() const noexcept { return m_items.empty(); }
    void clear() { m_items.clear(); }

    // Replaces the value of an existing key.
    iterator insert(const Key &key, const T &value)
    {
        return iterator(m_items.insert_or_assign(key, value).first);
    }
    // Existing keys take the value from other: {1: a, 2: b} with {2: c} inserted becomes {1: a, 2:
    // c}.
    void insert(const VMap<Key, T> &other)
    {
        for (const auto &item : other.m_items)
            m_items.insert_or_assign(item.first, item.second);
    }
    // The number of items removed (0 or 1).
    int remove(const Key &key) { return int(m_items.erase(key)); }
    // Returns T() for a missing key, which looks the same as a stored T(); check contains() first
    // where the difference matters.
    T take(const Key &key)
    {
        auto it = m_items.find(key);
        if (it == m_items.end())
            return T();
        // Moves the value out while the item still exists; erase() destroys it.
        T t = std::move(it->second);
        m_items.erase(it);
        return t;
    }
    template <typename Predicate> int removeIf(Predicate pred)
    {
        int removed = 0;
        for (auto it = m_items.begin(); it != m_items.end();) {
            // The inner conversion makes the container's iterator const, the outer one wraps it,
            // so the predicate can read key() and value() but not change the item.
            if (pred(const_iterator(typename Container::const_iterator(it)))) {
                // Continues from the iterator erase() returns, as the old one is no longer valid.
                // Only a kept item is stepped over with ++it.
                it = m_items.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }
    iterator erase(const_iterator it) { return iterator(m_items.erase(it.base())); }

    bool contains(const Key &key) const { return m_items.find(key) != m_items.end(); }
    int count(const Key &key) const { return int(m_items.count(key)); }
    // Never inserts, unlike the non-const operator[], so it suits lookups that must leave size()
    // unchanged.
    T value(const Key &key) const
    {
        auto it = m_items.find(key);
        return it == m_items.end() ? T() : it->second;
    }
    T value(const Key &key, const T &defaultValue) const
    {
        auto it = m_items.find(key);
        return it == m_items.end() ? defaultValue : it->second;
    }
    // The first key (in key order) with this value, or defaultKey.
    Key key(const T &value, const Key &defaultKey = Key()) const
    {
        // Values are not indexed, so this visits items one by one. With {1: x, 2: y, 3: y},
        // looking for y returns 1's successor, key 2.
        for (const auto &item : m_items)
            if (item.second == value)
                return item.first;
        return defaultKey;
    }
    // Inserts a default-constructed value when the key is missing.
    T &operator[](const Key &key) { return m_items[key]; }
    // Returns a copy, and T() for a missing key, since a const map cannot gain an item.
    const T operator[](const Key &key) const { return value(key); }

    // In key order.
    VList<Key> keys() const
    {
        VList<Key> result;
        result.reserve(size());
        for (const auto &item : m_items)
            result.append(item.first);
        return result;
    }
    // In key order as well, so position i here matches position i in keys() while the map is
    // unchanged.
    VList<T> values() const
    {
        VList<T> result;
        result.reserve(size());
        for (const auto &item : m_items)
            result.append(item.second);
        return result;
    }
    // The map must not be empty.
    const Key &firstKey() const { return m_items.begin()->first; }
    // Uses rbegin() because end() lies past the last item and cannot be dereferenced.
    const Key &lastKey() const { return m_items.rbegin()->first; }
    // The value of the smallest key, not the smallest value; on an empty map this and last() are
    // undefined.
    T &first() { return m_items.begin()->second; }
    const T &first() const { return m_items.begin()->second; }
    T &last() { return m_items.rbegin()->second; }
    const T &last() const { return m_items.rbegin()->second; }

    // Gives end() when the key is missing, so compare before dereferencing.
    iterator find(const Key &key) { return iterator(m_items.find(key)); }
    const_iterator find(const Key &key) const { return const_iterator(m_items.find(key)); }
    const_iterator constFind(const Key &key) const { return const_iterator(m_items.find(key)); }
    // The first item whose key is not less than key / greater than key.
    iterator lowerBound(const Key &key) { return iterator(m_items.lower_bound(key)); }
    // With keys 10, 20 and 30, lowerBound(20) is at 20 and lowerBound(25) at 30.
    const_iterator lowerBound(const Key &key) const { return const_iterator(m_items.lower_bound(key)); }
    iterator upperBound(const Key &key) { return iterator(m_items.upper_bound(key)); }
    // With the same keys, upperBound(20) is at 30 and upperBound(30) is end(). Items with keys
    // from a to b inclusive, where a is not greater than b, thus run from lowerBound(a) up to, not
    // including, upperBound(b).
    const_iterator upperBound(const Key &key) const { return const_iterator(m_items.upper_bound(key)); }
    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }
    const_iterator cbegin() const { return const_iterator(m_items.cbegin()); }
    const_iterator cend() const { return const_iterator(m_items.cend()); }
    const_iterator constBegin() const { return const_iterator(m_items.cbegin()); }
    const_iterator constEnd() const { return const_iterator(m_items.cend()); }

    // Exchanges the trees without copying items; iterators to items stay valid and then belong to
    // the other map.
    void swap(VMap<Key, T> &other) noexcept { m_items.swap(other.m_items); }
    // Equal when sizes match and each pair in order is equal; this needs operator== of both Key
    // and T.
    bool operator==(const VMap<Key, T> &other) const { return m_items == other.m_items; }
    bool operator!=(const VMap<Key, T> &other) const { return m_items != other.m_items; }

    // A reference to the live container, valid only as long as this map exists.
    const std::map<Key, T> &toStdMap() const noexcept { return m_items; }

private:
    Container m_items;
};

#endif // VMAP_H
