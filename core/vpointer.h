#ifndef VPOINTER_H
#define VPOINTER_H

// A weak pointer to a VObject (or subclass): it reads null from the moment the object's
// destruction begins (before destroyed() is emitted). Copies share the object's life record, so a
// pointer may outlive its object and be read, copied and destroyed from any thread.

#include <vobject.h>

struct VObjectLifeBlock;

class V_CORE_EXPORT VWeakObjectReference {
public:
    VWeakObjectReference() = default;
    explicit VWeakObjectReference(const VObject *object);
    VWeakObjectReference(const VWeakObjectReference &other);
    VWeakObjectReference &operator=(const VWeakObjectReference &other);
    ~VWeakObjectReference();

    VObject *object() const;

private:
    VObjectLifeBlock *m_life = nullptr;
};

template <typename T> class VPointer {
public:
    VPointer() = default;
    VPointer(T *object) : m_reference(object), m_object(object) {}
    VPointer &operator=(T *object)
    {
        m_reference = VWeakObjectReference(object);
        m_object = object;
        return *this;
    }

    T *data() const { return m_reference.object() ? m_object : nullptr; }
    T *operator->() const { return data(); }
    T &operator*() const { return *data(); }
    operator T *() const { return data(); }
    bool isNull() const { return data() == nullptr; }
    void clear() { *this = nullptr; }

private:
    VWeakObjectReference m_reference;
    T *m_object = nullptr; // the typed pointer; valid while m_reference reads non-null
};

#endif // VPOINTER_H
