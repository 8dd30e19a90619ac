#ifndef RefPtr_h
#define RefPtr_h

// Intrusive reference counting. A RefCounted object starts with one reference, owned by whoever
// called create(); adoptRef() hands that reference to a RefPtr without adding another. A RefPtr
// holds exactly one reference for as long as it is non-null. PassRefPtr is the same holder, used in
// signatures to say "ownership is handed over here" (pass it with std::move to avoid a ref churn).

#include "Assertions.h"
#include <cstdint>
#include <utility>

namespace VS {

template <typename T> class RefCounted {
public:
    void ref() { ++m_refCount; }
    void deref()
    {
        ASSERT(m_refCount > 0);
        if (--m_refCount == 0)
            delete static_cast<T *>(this);
    }
    bool hasOneRef() const { return m_refCount == 1; }
    uint32_t refCount() const { return m_refCount; }

protected:
    RefCounted() = default;
    ~RefCounted() = default;
    RefCounted(const RefCounted &) = delete;
    RefCounted &operator=(const RefCounted &) = delete;

private:
    uint32_t m_refCount = 1;
};

struct AdoptTag {};

template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T *pointer) : m_pointer(pointer)
    {
        if (m_pointer)
            m_pointer->ref();
    }
    RefPtr(T *pointer, AdoptTag) : m_pointer(pointer) {}
    RefPtr(const RefPtr &other) : RefPtr(other.m_pointer) {}
    RefPtr(RefPtr &&other) noexcept : m_pointer(other.m_pointer) { other.m_pointer = nullptr; }
    template <typename U> RefPtr(const RefPtr<U> &other) : RefPtr(other.get()) {}
    template <typename U> RefPtr(RefPtr<U> &&other) : m_pointer(other.leakRef()) {}
    ~RefPtr()
    {
        if (m_pointer)
            m_pointer->deref();
    }

    RefPtr &operator=(const RefPtr &other)
    {
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr &operator=(RefPtr &&other) noexcept
    {
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    RefPtr &operator=(T *pointer)
    {
        RefPtr copy(pointer);
        swap(copy);
        return *this;
    }
    RefPtr &operator=(std::nullptr_t)
    {
        clear();
        return *this;
    }

    void clear()
    {
        T *old = m_pointer;
        m_pointer = nullptr;
        if (old)
            old->deref();
    }
    // Gives up the reference without dropping it; the caller now owns it.
    T *leakRef()
    {
        T *pointer = m_pointer;
        m_pointer = nullptr;
        return pointer;
    }
    T *release() { return leakRef(); }

    T *get() const { return m_pointer; }
    T &operator*() const { return *m_pointer; }
    T *operator->() const { return m_pointer; }
    explicit operator bool() const { return m_pointer; }
    bool operator!() const { return !m_pointer; }

    void swap(RefPtr &other) noexcept { std::swap(m_pointer, other.m_pointer); }

private:
    T *m_pointer = nullptr;
};

template <typename T, typename U> bool operator==(const RefPtr<T> &a, const RefPtr<U> &b)
{
    return a.get() == b.get();
}
template <typename T, typename U> bool operator!=(const RefPtr<T> &a, const RefPtr<U> &b)
{
    return a.get() != b.get();
}
template <typename T, typename U> bool operator==(const RefPtr<T> &a, U *b)
{
    return a.get() == b;
}
template <typename T, typename U> bool operator!=(const RefPtr<T> &a, U *b)
{
    return a.get() != b;
}
template <typename T, typename U> bool operator==(T *a, const RefPtr<U> &b)
{
    return a == b.get();
}
template <typename T, typename U> bool operator!=(T *a, const RefPtr<U> &b)
{
    return a != b.get();
}

template <typename T> using PassRefPtr = RefPtr<T>;

template <typename T> RefPtr<T> adoptRef(T *pointer)
{
    return RefPtr<T>(pointer, AdoptTag());
}

} // namespace VS

#endif // RefPtr_h
