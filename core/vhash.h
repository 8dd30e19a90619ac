/*
 * Turns keys into 32-bit hashes and stores key/value pairs by them in a std::unordered_map. A
 * lookup runs VHasher, which calls the vHash() overload for the key; the scalar overloads widen
 * the key to 64 bits and end in vHashMix(). Keys that compare equal with operator== must hash
 * alike, or a lookup could miss a stored key. The wrapped container is the only state, and the
 * iterators are thin shells over its own. An insertion may rehash and so invalidate iterators,
 * while references to stored values hold until their item is removed.
 */
#ifndef VHASH_H
#define VHASH_H

// VHash<Key, T> is an unordered map from unique keys to values (a std::unordered_map
// underneath). Keys are hashed with the vHash() overload set: the overloads for the built-in
// types are here, VString, VByteArray and VChar bring their own, and any type gets hashed once
// a vHash(const Key&) is declared beside it (found by argument-dependent lookup). The iteration
// order is unspecified and nothing may rely on it.

#include <vglobal.h>
#include <vlist.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <unordered_map>
#include <utility>

// The seed is widened to 64 bits, so it alters only the low half of the key before mixing. A
// product carries bits upward only, so the shifts by 33 bring high bits back down between the
// multiplications. Both multipliers are odd and each step can be undone, so distinct keys stay
// distinct until the final fold; products wrap modulo 2^64. Key 0 with seed 0 stays 0 throughout
// and hashes to 0.
inline uint vHashMix(quint64 key, uint seed) noexcept
{
    // A 64-bit finaliser folded to 32 bits: cheap, and spreads sequential keys over the buckets.
    key ^= seed;
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    key *= 0xc4ceb9fe1a85ec53ull;
    key ^= key >> 33;
    // Both halves count in the result, where a plain cast would drop the upper one:
    // 0x0000000100000003 folds to 3 ^ 1 = 2.
    return uint(key) ^ uint(key >> 32);
}

// The step through uchar makes the hash independent of whether plain char is signed: byte 0xE9 is
// mixed as 233 either way.
inline uint vHash(char key, uint seed = 0) noexcept
{
    return vHashMix(uchar(key), seed);
}
// The cast extends the sign, so -1 is mixed as 0xFFFFFFFFFFFFFFFF here and in the wider signed
// overloads; equal values of signed char, short, int and long hash alike.
inline uint vHash(signed char key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(uchar key, uint seed = 0) noexcept
{
    return vHashMix(key, seed);
}
inline uint vHash(short key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(ushort key, uint seed = 0) noexcept
{
    return vHashMix(key, seed);
}
inline uint vHash(int key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(uint key, uint seed = 0) noexcept
{
    return vHashMix(key, seed);
}
inline uint vHash(long key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(ulong key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(long long key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(unsigned long long key, uint seed = 0) noexcept
{
    return vHashMix(quint64(key), seed);
}
inline uint vHash(bool key, uint seed = 0) noexcept
{
    return vHashMix(key ? 1 : 0, seed);
}
inline uint vHash(double key, uint seed = 0) noexcept
{
    if (key == 0.0)
        key = 0.0; // -0.0 == 0.0, so both must hash alike
    quint64 bits;
    // Copies the bit pattern without breaking the aliasing rules. Converting the value to an
    // integer instead would merge 1.25 and 1.5 into the key 1.
    std::memcpy(&bits, &key, sizeof bits);
    return vHashMix(bits, seed);
}
// Widening to double is exact, so 0.5f and 0.5 hash alike, and -0.0f gets the zero handling of the
// double overload.
inline uint vHash(float key, uint seed = 0) noexcept
{
    return vHash(double(key), seed);
}
// Pointers hash by address, the whole address on every word size.
template <typename T> inline uint vHash(const T *key, uint seed = 0) noexcept
{
    // Only the address counts: with const char * keys, two arrays holding the same text are two
    // different keys.
    return vHashMix(quint64(reinterpret_cast<quintptr>(key)), seed);
}
// Needed because T of the pointer template cannot be deduced from std::nullptr_t.
inline uint vHash(std::nullptr_t, uint seed = 0) noexcept
{
    return vHashMix(0, seed);
}
// Rotating the first hash by half its width makes the order count: 0x12345678 becomes 0x56781234.
// Without it, (a, b) and (b, a) of one type would collide and (a, a) would give 0. The parts are
// hashed with the default seed; the caller's seed is xored in at the end.
template <typename T1, typename T2>
inline uint vHash(const std::pair<T1, T2> &key, uint seed = 0) noexcept(noexcept(vHash(key.first)))
{
    uint h1 = vHash(key.first);
    uint h2 = vHash(key.second);
    return ((h1 << 16) | (h1 >> 16)) ^ h2 ^ seed;
}

// The hasher VHash and VSet use: calls vHash(key) through argument-dependent lookup, with the
// overloads above visible for the built-in types.
template <typename Key> struct VHasher {
    // Passes no seed, so a key type's vHash() can do with one parameter. The operator is noexcept
    // exactly when the chosen vHash() is.
    size_t operator()(const Key &key) const noexcept(noexcept(vHash(key))) { return size_t(vHash(key)); }
};

template <typename Key, typename T> class VHash {
    typedef std::unordered_map<Key, T, VHasher<Key>> Container;

public:
    typedef Key key_type;
    typedef T mapped_type;
    typedef int size_type;

    // Iterators whose operator* gives the value, with key() and value() besides.
    class const_iterator;
    // Stepping and comparing are left to the wrapped iterator; only dereferencing changes, from
    // the pair to its value. A range-for over a VHash thus visits values, and a loop that needs
    // keys must use iterators and key(). The key is const because changing it in place would leave
    // the item in the wrong bucket.
    class iterator {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef T *pointer;
        typedef T &reference;

        iterator() = default;
        explicit iterator(typename Container::iterator it) : m_it(it) {}
        const Key &key() const { return m_it->first; }
        T &value() const { return m_it->second; }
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
        bool operator==(const iterator &o) const { return m_it == o.m_it; }
        bool operator!=(const iterator &o) const { return m_it != o.m_it; }
        typename Container::iterator base() const { return m_it; }

    private:
        typename Container::iterator m_it;
    };
    class const_iterator {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef T value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const T *pointer;
        typedef const T &reference;

        const_iterator() = default;
        explicit const_iterator(typename Container::const_iterator it) : m_it(it) {}
        // Implicit on purpose of use: the result of a non-const find() can go straight to erase().
        // There is no conversion back.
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
        bool operator==(const const_iterator &o) const { return m_it == o.m_it; }
        bool operator!=(const const_iterator &o) const { return m_it != o.m_it; }
        typename Container::const_iterator base() const { return m_it; }

    private:
        typename Container::const_iterator m_it;
    };
    typedef iterator Iterator;
    typedef const_iterator ConstIterator;

    VHash() = default;
    // Goes through insert(), so the last of several equal keys wins.
    VHash(std::initializer_list<std::pair<Key, T>> items)
    {
        for (const auto &item : items)
            insert(item.first, item.second);
    }

    int size() const noexcept { return int(m_items.size()); }
    int count() const noexcept { return size(); }
    bool isEmpty() const noexcept { return m_items.empty(); }
    bool empty() const noexcept { return m_items.empty(); }
    void clear() { m_items.clear(); }
    void reserve(int n)
    {
        // A negative n cast to size_t would become a huge request, so n <= 0 does nothing.
        if (n > 0)
            m_items.reserve(size_t(n));
    }
    // The number of buckets, which the container picks itself; it need not equal the n given to
    // reserve().
    int capacity() const noexcept { return int(m_items.bucket_count()); }

    // Replaces the value of an existing key.
    iterator insert(const Key &key, const T &value)
    {
        auto result = m_items.insert_or_assign(key, value);
        return iterator(result.first);
    }
    // Values of other win: {1: a, 2: b} with {2: c, 3: d} inserted becomes {1: a, 2: c, 3: d}.
    void insert(const VHash<Key, T> &other)
    {
        for (const auto &item : other.m_items)
            m_items.insert_or_assign(item.first, item.second);
    }
    // Differs from std::unordered_map::emplace, which leaves an existing item alone: here the new
    // value replaces it.
    iterator emplace(const Key &key, T &&value)
    {
        return iterator(m_items.insert_or_assign(key, std::move(value)).first);
    }
    // The number of items removed (0 or 1).
    int remove(const Key &key) { return int(m_items.erase(key)); }
    T take(const Key &key)
    {
        auto it = m_items.find(key);
        if (it == m_items.end())
            return T();
        // The value must be moved out first, since erase() destroys the item.
        T t = std::move(it->second);
        m_items.erase(it);
        return t;
    }
    // The predicate receives a const_iterator, so it can judge by key() as well as value().
    template <typename Predicate> int removeIf(Predicate pred)
    {
        int removed = 0;
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (pred(const_iterator(it))) {
                // erase() returns the next item; incrementing the erased iterator would be
                // undefined.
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
    // A missing key and a stored T() look the same here; contains() or find() tells them apart.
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
    // The first key found with this value, or defaultKey.
    Key key(const T &value, const Key &defaultKey = Key()) const
    {
        // A scan of the whole table. If several keys share the value, which one is met first is
        // unspecified.
        for (const auto &item : m_items)
            if (item.second == value)
                return item.first;
        return defaultKey;
    }
    // Inserts a default-constructed value when the key is missing.
    T &operator[](const Key &key) { return m_items[key]; }
    // Never inserts, unlike the non-const overload, and returns a copy.
    const T operator[](const Key &key) const { return value(key); }

    VList<Key> keys() const
    {
        VList<Key> result;
        result.reserve(size());
        for (const auto &item : m_items)
            result.append(item.first);
        return result;
    }
    // Walks the same order as keys(), so with no change in between, keys().at(i) belongs to
    // values().at(i).
    VList<T> values() const
    {
        VList<T> result;
        result.reserve(size());
        for (const auto &item : m_items)
            result.append(item.second);
        return result;
    }

    iterator find(const Key &key) { return iterator(m_items.find(key)); }
    const_iterator find(const Key &key) const { return const_iterator(m_items.find(key)); }
    const_iterator constFind(const Key &key) const { return const_iterator(m_items.find(key)); }
    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }
    const_iterator cbegin() const { return const_iterator(m_items.cbegin()); }
    const_iterator cend() const { return const_iterator(m_items.cend()); }
    const_iterator constBegin() const { return const_iterator(m_items.cbegin()); }
    const_iterator constEnd() const { return const_iterator(m_items.cend()); }

    void swap(VHash<Key, T> &other) noexcept { m_items.swap(other.m_items); }
    // Compares contents regardless of iteration order; T needs operator==.
    bool operator==(const VHash<Key, T> &other) const { return m_items == other.m_items; }
    bool operator!=(const VHash<Key, T> &other) const { return m_items != other.m_items; }

    const Container &toStdUnorderedMap() const noexcept { return m_items; }

private:
    Container m_items;
};

#endif // VHASH_H
