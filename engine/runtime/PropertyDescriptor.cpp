#include "PropertyDescriptor.h"

#include "GetterSetter.h"
#include "JSObject.h"

namespace VS {

bool PropertyDescriptor::writable() const
{
    return !(m_attributes & ReadOnly);
}
bool PropertyDescriptor::enumerable() const
{
    return !(m_attributes & DontEnum);
}
bool PropertyDescriptor::configurable() const
{
    return !(m_attributes & DontDelete);
}

bool PropertyDescriptor::isDataDescriptor() const
{
    return m_value || (m_seenAttributes & WritablePresent);
}
bool PropertyDescriptor::isGenericDescriptor() const
{
    return !isAccessorDescriptor() && !isDataDescriptor();
}
bool PropertyDescriptor::isAccessorDescriptor() const
{
    return m_getter || m_setter;
}
bool PropertyDescriptor::isEmpty() const
{
    return !m_value && !m_getter && !m_setter && !m_seenAttributes;
}

void PropertyDescriptor::setDescriptor(JSValue value, unsigned attributes)
{
    ASSERT(value);
    m_attributes = attributes;
    if (attributes & (Getter | Setter)) {
        // A missing side reads as undefined, so that an accessor without either stays one.
        GetterSetter *accessor = asGetterSetter(value);
        m_getter = accessor->getter() ? JSValue(accessor->getter()) : jsUndefined();
        m_setter = accessor->setter() ? JSValue(accessor->setter()) : jsUndefined();
        m_attributes &= ~ReadOnly;
        m_seenAttributes = EnumerablePresent | ConfigurablePresent;
    } else {
        m_value = value;
        m_seenAttributes = EnumerablePresent | ConfigurablePresent | WritablePresent;
    }
}

void PropertyDescriptor::setAccessorDescriptor(JSValue getter, JSValue setter, unsigned attributes)
{
    ASSERT(attributes & (Getter | Setter));
    ASSERT(getter || setter);
    m_attributes = attributes & ~ReadOnly;
    m_seenAttributes = EnumerablePresent | ConfigurablePresent;
    m_getter = getter;
    m_setter = setter;
}

// Stating false also marks the setting as present, which separates "not writable" from "not
// mentioned".
void PropertyDescriptor::setWritable(bool writable)
{
    if (writable)
        m_attributes &= ~ReadOnly;
    else
        m_attributes |= ReadOnly;
    m_seenAttributes |= WritablePresent;
}

void PropertyDescriptor::setEnumerable(bool enumerable)
{
    if (enumerable)
        m_attributes &= ~DontEnum;
    else
        m_attributes |= DontEnum;
    m_seenAttributes |= EnumerablePresent;
}

void PropertyDescriptor::setConfigurable(bool configurable)
{
    if (configurable)
        m_attributes &= ~DontDelete;
    else
        m_attributes |= DontDelete;
    m_seenAttributes |= ConfigurablePresent;
}

void PropertyDescriptor::setSetter(JSValue setter)
{
    m_setter = setter;
    m_attributes |= Setter;
    m_attributes &= ~ReadOnly;
}

void PropertyDescriptor::setGetter(JSValue getter)
{
    m_getter = getter;
    m_attributes |= Getter;
    m_attributes &= ~ReadOnly;
}

static bool sameValue(ExecState *exec, JSValue a, JSValue b)
{
    if (!a && !b)
        return true;
    if (!a || !b)
        return false;
    return JSValue::sameValue(exec, a, b);
}

bool PropertyDescriptor::equalTo(ExecState *exec, const PropertyDescriptor &other) const
{
    if (!other.m_value != !m_value || !other.m_getter != !m_getter || !other.m_setter != !m_setter)
        return false;
    return sameValue(exec, other.m_value, m_value) && sameValue(exec, other.m_getter, m_getter) &&
           sameValue(exec, other.m_setter, m_setter) && attributesEqual(other);
}

// A setting counts only when both sides state it. With seen bits 3 and 6 the shared part is 2, so
// only enumerable is compared.
bool PropertyDescriptor::attributesEqual(const PropertyDescriptor &other) const
{
    unsigned mismatch = other.m_attributes ^ m_attributes;
    unsigned sharedSeen = other.m_seenAttributes & m_seenAttributes;
    if ((sharedSeen & WritablePresent) && (mismatch & ReadOnly))
        return false;
    if ((sharedSeen & ConfigurablePresent) && (mismatch & DontDelete))
        return false;
    if ((sharedSeen & EnumerablePresent) && (mismatch & DontEnum))
        return false;
    return true;
}

// Starts from this descriptor's attributes and takes over the other's setting where both state it
// and they differ. Flipping a bit known to differ gives the other's value; a setting stated only
// by `other` is not taken over.
unsigned PropertyDescriptor::attributesWithOverride(const PropertyDescriptor &other) const
{
    unsigned mismatch = other.m_attributes ^ m_attributes;
    unsigned sharedSeen = other.m_seenAttributes & m_seenAttributes;
    unsigned newAttributes = m_attributes & defaultAttributes;
    if ((sharedSeen & WritablePresent) && (mismatch & ReadOnly))
        newAttributes ^= ReadOnly;
    if ((sharedSeen & ConfigurablePresent) && (mismatch & DontDelete))
        newAttributes ^= DontDelete;
    if ((sharedSeen & EnumerablePresent) && (mismatch & DontEnum))
        newAttributes ^= DontEnum;
    return newAttributes;
}

} // namespace VS
