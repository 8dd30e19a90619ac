/*
 * Wraps std::vector in an interface with int sizes and positions, adding searches, slices and
 * removals by value or predicate. Its members work directly on the one vector, so there is no
 * other state to keep in step. Searches report a missing item as -1, and slices are built by
 * mid(), which clamps its arguments. As with the vector itself, growth can move the items, so
 * iterators, references and data() pointers must not be kept across an insertion that may
 * reallocate.
 */
#ifndef VLIST_H
#define VLIST_H

// VList<T> is a sequence of values stored contiguously (a std::vector underneath, reachable
// through toStdVector()). Value semantics: a copy is a copy. Accessors that take a position do
// not check it, except value(), which gives a default for a position outside the list.

#include <vglobal.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

template <typename T> class VList {
public:
    typedef T value_type;
    typedef typename std::vector<T>::iterator iterator;
    typedef typename std::vector<T>::const_iterator const_iterator;
    typedef typename std::vector<T>::reverse_iterator reverse_iterator;
    typedef typename std::vector<T>::const_reverse_iterator const_reverse_iterator;
    // Taken from the vector rather than written as T &, because std::vector<bool> hands out proxy
    // objects instead of real references.
    typedef typename std::vector<T>::reference reference;
    typedef typename std::vector<T>::const_reference const_reference;
    typedef int size_type;

    VList() = default;
    VList(std::initializer_list<T> items) : m_items(items) {}
    explicit VList(const std::vector<T> &items) : m_items(items) {}
    explicit VList(std::vector<T> &&items) : m_items(std::move(items)) {}
    // Takes the range [first, last), copying the items, so the list does not depend on the source
    // afterwards.
    template <typename InputIterator> VList(InputIterator first, InputIterator last) : m_items(first, last) {}

    int size() const noexcept { return int(m_items.size()); }
    int count() const noexcept { return size(); }
    int length() const noexcept { return size(); }
    bool isEmpty() const noexcept { return m_items.empty(); }
    bool empty() const noexcept { return m_items.empty(); }
    void reserve(int n)
    {
        // A negative n would turn into an enormous size_t, so it is ignored along with 0.
        if (n > 0)
            m_items.reserve(size_t(n));
    }
    void clear() { m_items.clear(); }

    // The caller must keep i within 0 ... size() - 1: a negative i wraps to a huge index, and
    // access there is undefined.
    const_reference at(int i) const { return m_items[size_t(i)]; }
    reference operator[](int i) { return m_items[size_t(i)]; }
    const_reference operator[](int i) const { return m_items[size_t(i)]; }
    T value(int i) const { return i >= 0 && i < size() ? m_items[size_t(i)] : T(); }
    T value(int i, const T &defaultValue) const
    {
        return i >= 0 && i < size() ? m_items[size_t(i)] : defaultValue;
    }
    // This and the other accessors to either end need a non-empty list. The overload first(int) is
    // a different operation, returning a new list.
    reference first() { return m_items.front(); }
    const_reference first() const { return m_items.front(); }
    reference last() { return m_items.back(); }
    const_reference last() const { return m_items.back(); }
    reference front() { return m_items.front(); }
    const_reference front() const { return m_items.front(); }
    reference back() { return m_items.back(); }
    const_reference back() const { return m_items.back(); }
    const_reference constFirst() const { return m_items.front(); }
    const_reference constLast() const { return m_items.back(); }
    T *data() noexcept { return m_items.data(); }
    const T *data() const noexcept { return m_items.data(); }
    const T *constData() const noexcept { return m_items.data(); }

    void append(const T &t) { m_items.push_back(t); }
    void append(T &&t) { m_items.push_back(std::move(t)); }
    void append(const VList<T> &other)
    {
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    }
    // Shifts every item up by one, so its cost grows with the list, unlike append().
    void prepend(const T &t) { m_items.insert(m_items.begin(), t); }
    void prepend(T &&t) { m_items.insert(m_items.begin(), std::move(t)); }
    void push_back(const T &t) { m_items.push_back(t); }
    void push_back(T &&t) { m_items.push_back(std::move(t)); }
    void push_front(const T &t) { prepend(t); }
    template <typename... Args> reference emplace_back(Args &&...args)
    {
        return m_items.emplace_back(std::forward<Args>(args)...);
    }
    template <typename... Args> reference emplaceBack(Args &&...args)
    {
        return m_items.emplace_back(std::forward<Args>(args)...);
    }
    // A position beyond the end appends.
    void insert(int i, const T &t) { m_items.insert(m_items.begin() + clampedPosition(i), t); }
    void insert(int i, T &&t) { m_items.insert(m_items.begin() + clampedPosition(i), std::move(t)); }
    // The iterator form does not clamp; before must point into this list or be end(). The result
    // points at the new item.
    iterator insert(const_iterator before, const T &t) { return m_items.insert(before, t); }
    void replace(int i, const T &t) { m_items[size_t(i)] = t; }

    void removeAt(int i) { m_items.erase(m_items.begin() + i); }
    // Removes by position even when T is int: {5, 6, 7}.remove(1) drops the 6. Removal by value is
    // removeOne() or removeAll().
    void remove(int i) { removeAt(i); }
    // The range i ... i + n - 1 must lie inside the list; nothing is clamped here.
    void remove(int i, int n) { m_items.erase(m_items.begin() + i, m_items.begin() + i + n); }
    void removeFirst() { m_items.erase(m_items.begin()); }
    void removeLast() { m_items.pop_back(); }
    void pop_back() { m_items.pop_back(); }
    void pop_front() { removeFirst(); }
    T takeAt(int i)
    {
        // Moved out before erase(), which shifts the later items down over this slot.
        T t = std::move(m_items[size_t(i)]);
        m_items.erase(m_items.begin() + i);
        return t;
    }
    T takeFirst() { return takeAt(0); }
    T takeLast()
    {
        T t = std::move(m_items.back());
        m_items.pop_back();
        return t;
    }
    // The number of items removed.
    int removeAll(const T &t)
    {
        const T copy = t; // t may be an item of this list
        // std::remove shifts kept items forward over removed ones, which would change a reference
        // into the list halfway through the scan. For {1, 2, 1, 3} without 1, the front becomes 2,
        // 3 and newEnd is at position 2, so removed = 4 - 2 = 2.
        auto newEnd = std::remove(m_items.begin(), m_items.end(), copy);
        // Counted before erase(), which invalidates newEnd.
        int removed = int(m_items.end() - newEnd);
        m_items.erase(newEnd, m_items.end());
        return removed;
    }
    bool removeOne(const T &t)
    {
        int i = indexOf(t);
        if (i < 0)
            return false;
        // The search is over by now, so t may refer to the item being removed and needs no copy.
        removeAt(i);
        return true;
    }
    // The predicate gets the item itself, not an iterator as in VHash and VMap. Kept items stay in
    // their order.
    template <typename Predicate> int removeIf(Predicate pred)
    {
        auto newEnd = std::remove_if(m_items.begin(), m_items.end(), pred);
        int removed = int(m_items.end() - newEnd);
        m_items.erase(newEnd, m_items.end());
        return removed;
    }
    iterator erase(const_iterator pos) { return m_items.erase(pos); }
    iterator erase(const_iterator first, const_iterator last) { return m_items.erase(first, last); }
    // Here to is the final position of the item, counted after it has been taken out: in {a, b, c,
    // d}, move(0, 2) leaves {b, c, d} and then gives {b, c, a, d}. Both positions must be in 0 ...
    // size() - 1.
    void move(int from, int to)
    {
        if (from == to)
            return;
        T t = std::move(m_items[size_t(from)]);
        m_items.erase(m_items.begin() + from);
        m_items.insert(m_items.begin() + to, std::move(t));
    }
    void swapItemsAt(int i, int j) { std::swap(m_items[size_t(i)], m_items[size_t(j)]); }
    void swap(VList<T> &other) noexcept { m_items.swap(other.m_items); }

    // -1 when not found; from < 0 counts from the end.
    int indexOf(const T &t, int from = 0) const
    {
        // With 5 items, -2 starts at position 3, and -9 gives -4, raised to 0. A start at or past
        // the end finds nothing.
        if (from < 0)
            from = std::max(from + size(), 0);
        for (int i = from; i < size(); ++i)
            if (m_items[size_t(i)] == t)
                return i;
        return -1;
    }
    // Searches backwards from position from; the default -1 means the last item. With 5 items, 9
    // is lowered to 4, while -7 becomes -2, so the loop never runs and the result is -1. An empty
    // list ends the same way.
    int lastIndexOf(const T &t, int from = -1) const
    {
        if (from < 0)
            from += size();
        else if (from >= size())
            from = size() - 1;
        for (int i = from; i >= 0; --i)
            if (m_items[size_t(i)] == t)
                return i;
        return -1;
    }
    bool contains(const T &t) const { return indexOf(t) >= 0; }
    int count(const T &t) const { return int(std::count(m_items.begin(), m_items.end(), t)); }
    bool startsWith(const T &t) const { return !isEmpty() && first() == t; }
    bool endsWith(const T &t) const { return !isEmpty() && last() == t; }

    // Positions are clamped to the list; n < 0 means: to the end.
    VList<T> mid(int pos, int n = -1) const
    {
        if (pos < 0)
            pos = 0;
        if (pos > size())
            pos = size();
        // Written as size() - pos because pos + n could overflow. With 5 items, mid(3, 10) gets n
        // = 2, and mid(7) has pos lowered to 5 and returns an empty list.
        if (n < 0 || n > size() - pos)
            n = size() - pos;
        return VList<T>(m_items.begin() + pos, m_items.begin() + pos + n);
    }
    // A negative n reaches mid() as "to the end" and so gives the whole list.
    VList<T> first(int n) const { return mid(0, n); }
    // With 5 items, last(2) is mid(3). A negative n counts as 0 and gives an empty list; std::max
    // also keeps the subtraction from overflowing.
    VList<T> last(int n) const { return n >= size() ? *this : mid(size() - std::max(n, 0)); }

    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }
    const_iterator cbegin() const noexcept { return m_items.cbegin(); }
    const_iterator cend() const noexcept { return m_items.cend(); }
    const_iterator constBegin() const noexcept { return m_items.cbegin(); }
    const_iterator constEnd() const noexcept { return m_items.cend(); }
    reverse_iterator rbegin() noexcept { return m_items.rbegin(); }
    reverse_iterator rend() noexcept { return m_items.rend(); }
    const_reverse_iterator rbegin() const noexcept { return m_items.rbegin(); }
    const_reverse_iterator rend() const noexcept { return m_items.rend(); }

    // Returns the list itself so that calls chain: list << a << b appends a, then b.
    VList<T> &operator<<(const T &t)
    {
        append(t);
        return *this;
    }
    VList<T> &operator<<(const VList<T> &other)
    {
        append(other);
        return *this;
    }
    VList<T> &operator+=(const T &t)
    {
        append(t);
        return *this;
    }
    VList<T> &operator+=(const VList<T> &other)
    {
        append(other);
        return *this;
    }
    VList<T> operator+(const VList<T> &other) const
    {
        // Appending to a copy leaves both operands unchanged, and a + a reads from a, not from the
        // growing result.
        VList<T> result(*this);
        result.append(other);
        return result;
    }
    bool operator==(const VList<T> &other) const { return m_items == other.m_items; }
    bool operator!=(const VList<T> &other) const { return m_items != other.m_items; }
    // Lexicographic: the first differing item decides, and a list that is a prefix of another is
    // the smaller one.
    bool operator<(const VList<T> &other) const { return m_items < other.m_items; }

    const std::vector<T> &toStdVector() const noexcept { return m_items; }
    // Gives the live vector, not a copy; changes made through it are changes to this list.
    std::vector<T> &toStdVector() noexcept { return m_items; }
    static VList<T> fromStdVector(const std::vector<T> &items) { return VList<T>(items); }

private:
    // With 3 items, -2 gives 0 and 10 gives 3, which is end(), where inserting appends.
    std::ptrdiff_t clampedPosition(int i) const { return i < 0 ? 0 : (i > size() ? size() : i); }

    std::vector<T> m_items;
};

#endif // VLIST_H
