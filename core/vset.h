/*
 * Wraps a standard hash set in a container interface with int sizes, set algebra and list
 * conversion. The named operations unite(), intersect() and subtract() change the set in place and
 * return it; the compound operators forward to them, and the binary operators apply them to a copy
 * of the left operand. Iterators give read-only access, and an insertion that makes the table
 * rehash invalidates them.
 */
#ifndef VSET_H
#define VSET_H

// VSet<T> is an unordered set of unique values (a std::unordered_set underneath), hashed with the
// same vHash() overload set as VHash. The iteration order is unspecified and nothing may rely
// on it; values() gives the items in that order, sort it when order matters.

#include <vglobal.h>
#include <vhash.h>
#include <vlist.h>

#include <initializer_list>
#include <unordered_set>

template <typename T> class VSet {
    typedef std::unordered_set<T, VHasher<T>> Container;

public:
    typedef T value_type;
    typedef typename Container::const_iterator const_iterator;
    // Both iterator types are constant, because changing an item in place would leave it in the
    // bucket of its old hash.
    typedef const_iterator iterator;
    typedef int size_type;

    VSet() = default;
    VSet(std::initializer_list<T> items) : m_items(items) {}
    template <typename InputIterator> VSet(InputIterator first, InputIterator last) : m_items(first, last) {}

    int size() const noexcept { return int(m_items.size()); }
    int count() const noexcept { return size(); }
    bool isEmpty() const noexcept { return m_items.empty(); }
    bool empty() const noexcept { return m_items.empty(); }
    void clear() { m_items.clear(); }
    void reserve(int n)
    {
        // A negative count would turn into a huge size_t, so zero and negative values are ignored.
        if (n > 0)
            m_items.reserve(size_t(n));
    }

    // For a value already present the set is unchanged and the iterator points to the existing
    // item; the result does not tell the two cases apart.
    iterator insert(const T &value) { return m_items.insert(value).first; }
    // True when the value was there.
    bool remove(const T &value) { return m_items.erase(value) > 0; }
    // Returns the iterator after the removed item, which is how a loop can go on while erasing.
    // The argument must point to an item, not to end().
    iterator erase(const_iterator it) { return m_items.erase(it); }
    bool contains(const T &value) const { return m_items.find(value) != m_items.end(); }
    // A subset test: true when other has no value missing here, and so true for an empty other.
    bool contains(const VSet<T> &other) const
    {
        for (const T &value : other.m_items)
            if (!contains(value))
                return false;
        return true;
    }
    // Stops at the first shared value; an empty set on either side gives false. The loop runs over
    // other, so passing the smaller set costs less.
    bool intersects(const VSet<T> &other) const
    {
        for (const T &value : other.m_items)
            if (contains(value))
                return true;
        return false;
    }
    // Gives 0 or 1, as values are unique.
    int count(const T &value) const { return int(m_items.count(value)); }
    const_iterator find(const T &value) const { return m_items.find(value); }
    const_iterator constFind(const T &value) const { return m_items.find(value); }

    VSet<T> &unite(const VSet<T> &other)
    {
        m_items.insert(other.m_items.begin(), other.m_items.end());
        return *this;
    }
    VSet<T> &intersect(const VSet<T> &other)
    {
        // Erasing invalidates the iterator at that item, so the loop continues from the one
        // erase() returns. With {1, 2, 3} and {2, 3, 4}, 1 is erased and {2, 3} remains.
        for (auto it = m_items.begin(); it != m_items.end();)
            it = other.contains(*it) ? std::next(it) : m_items.erase(it);
        return *this;
    }
    VSet<T> &subtract(const VSet<T> &other)
    {
        // Subtracting a set from itself would erase items from the container the loop below is
        // walking, so that case is handled by clearing.
        if (&other == this) {
            clear();
            return *this;
        }
        for (const T &value : other.m_items)
            m_items.erase(value);
        return *this;
    }

    VList<T> values() const { return VList<T>(m_items.begin(), m_items.end()); }
    VList<T> toList() const { return values(); }
    // Duplicates in the list collapse: 1, 1, 2 gives a set of two items.
    static VSet<T> fromList(const VList<T> &list) { return VSet<T>(list.begin(), list.end()); }

    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }
    const_iterator cbegin() const noexcept { return m_items.cbegin(); }
    const_iterator cend() const noexcept { return m_items.cend(); }
    const_iterator constBegin() const noexcept { return m_items.cbegin(); }
    const_iterator constEnd() const noexcept { return m_items.cend(); }

    // Returns the set so that insertions chain: adding 1, 2 and 1 to an empty set leaves two
    // items.
    VSet<T> &operator<<(const T &value)
    {
        insert(value);
        return *this;
    }
    VSet<T> &operator+=(const T &value)
    {
        insert(value);
        return *this;
    }
    // Takes one value, while the overload below takes a whole set; a value that is not present is
    // ignored.
    VSet<T> &operator-=(const T &value)
    {
        remove(value);
        return *this;
    }
    VSet<T> &operator|=(const VSet<T> &other) { return unite(other); }
    VSet<T> &operator&=(const VSet<T> &other) { return intersect(other); }
    VSet<T> &operator-=(const VSet<T> &other) { return subtract(other); }
    VSet<T> operator|(const VSet<T> &other) const
    {
        // The copy keeps both operands unchanged.
        VSet<T> r(*this);
        return r.unite(other);
    }
    VSet<T> operator&(const VSet<T> &other) const
    {
        VSet<T> r(*this);
        return r.intersect(other);
    }
    VSet<T> operator-(const VSet<T> &other) const
    {
        VSet<T> r(*this);
        return r.subtract(other);
    }
    // Compares contents regardless of order, so sets filled in different sequences are equal when
    // they hold the same values.
    bool operator==(const VSet<T> &other) const { return m_items == other.m_items; }
    bool operator!=(const VSet<T> &other) const { return m_items != other.m_items; }

    void swap(VSet<T> &other) noexcept { m_items.swap(other.m_items); }
    // The reference is to the live container, so it must not outlive this set and it shows later
    // changes.
    const Container &toStdUnorderedSet() const noexcept { return m_items; }

private:
    Container m_items;
};

#endif // VSET_H
