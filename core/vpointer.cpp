/*
 * Counts references to an object's life record, so a weak reference can still ask for the object
 * after it is gone and get null.
 */
#include <vpointer.h>

#include "vobject_p.h"

VWeakObjectReference::VWeakObjectReference(const VObject *object)
    : m_life(object ? VObjectLifeBlock::acquire(object) : nullptr)
{
}

VWeakObjectReference::VWeakObjectReference(const VWeakObjectReference &other) : m_life(other.m_life)
{
    if (m_life)
        m_life->ref();
}

VWeakObjectReference &VWeakObjectReference::operator=(const VWeakObjectReference &other)
{
    // The new record gains its reference first, so self-assignment cannot drop the last one.
    if (other.m_life)
        other.m_life->ref();
    if (m_life)
        m_life->deref();
    m_life = other.m_life;
    return *this;
}

VWeakObjectReference::~VWeakObjectReference()
{
    if (m_life)
        m_life->deref();
}

VObject *VWeakObjectReference::object() const
{
    return m_life ? m_life->object.load(std::memory_order_acquire) : nullptr;
}
