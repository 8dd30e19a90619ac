#ifndef PutPropertySlot_h
#define PutPropertySlot_h

// What a put did, for the interpreter's caches: nothing cacheable, replaced the value at an
// offset of the base, or added a property at an offset by a structure transition.

#include "PropertyOffset.h"

namespace VS {

class JSObject;

class PutPropertySlot {
public:
    enum Type { Uncachable = 0, ExistingProperty = 1, NewProperty = 2 };
    // The names used by the caching code.
    static constexpr Type NotCacheable = Uncachable;
    static constexpr Type ReplacedProperty = ExistingProperty;
    static constexpr Type AddedProperty = NewProperty;

    void setExistingProperty(JSObject *base, PropertyOffset offset)
    {
        m_type = ExistingProperty;
        m_base = base;
        m_offset = offset;
    }
    void setNewProperty(JSObject *base, PropertyOffset offset)
    {
        m_type = NewProperty;
        m_base = base;
        m_offset = offset;
    }

    Type type() const { return m_type; }
    JSObject *base() const { return m_base; }
    bool isCacheable() const { return m_type != Uncachable; }
    PropertyOffset cachedOffset() const { return m_offset; }

private:
    Type m_type = Uncachable;
    JSObject *m_base = nullptr;
    PropertyOffset m_offset = notFound;
};

} // namespace VS

#endif // PutPropertySlot_h
