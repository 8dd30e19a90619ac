#ifndef PropertySlot_h
#define PropertySlot_h

// The result of a property lookup: where the property was found (the slot base) and how to read
// it: a location holding the value, a value held in the slot itself, a getter object to call, or
// a custom getter function of a built-in. A cached offset is notFound unless the value sits at a
// storage offset of the base that a cache may remember.

#include "Identifier.h"
#include "JSValue.h"
#include "PropertyOffset.h"

namespace VS {

class ExecState;
class JSObject;

class PropertySlot {
public:
    typedef JSValue (*GetValueFunc)(ExecState *, const Identifier &, const PropertySlot &);

    PropertySlot() { clearBase(); }
    explicit PropertySlot(JSValue base) : m_slotBase(base) {}

    // Reads the value, calling a getter if the slot holds one (which runs script code).
    JSValue getValue(ExecState *exec, const Identifier &propertyName) const
    {
        if (m_getValue == valueSlotMarker())
            return *m_data.valueSlot;
        if (m_getValue == registerSlotMarker())
            return *m_data.valueSlot;
        return m_getValue(exec, propertyName, *this);
    }
    JSValue getValue(ExecState *, unsigned propertyName) const;

    bool isGetter() const { return m_getValue == functionGetter; }
    bool isCacheable() const { return m_offset != notFound; }
    PropertyOffset cachedOffset() const { return m_offset; }

    void setValueSlot(JSValue *valueSlot)
    {
        clearBase();
        clearOffset();
        m_getValue = valueSlotMarker();
        m_data.valueSlot = valueSlot;
    }
    void setValueSlot(JSValue slotBase, JSValue *valueSlot)
    {
        m_getValue = valueSlotMarker();
        m_slotBase = slotBase;
        m_data.valueSlot = valueSlot;
        clearOffset();
    }
    void setValueSlot(JSValue slotBase, JSValue *valueSlot, PropertyOffset offset)
    {
        m_getValue = valueSlotMarker();
        m_slotBase = slotBase;
        m_data.valueSlot = valueSlot;
        m_offset = offset;
    }
    // A value that is not stored anywhere (held by the slot itself).
    void setValue(JSValue slotBase, JSValue value)
    {
        m_slotBase = slotBase;
        m_value = value;
        m_getValue = valueSlotMarker();
        m_data.valueSlot = &m_value;
        clearOffset();
    }
    void setValue(JSValue value)
    {
        clearBase();
        setValue(m_slotBase, value);
    }
    // A slot pointing at an interpreter register (variable objects).
    void setRegisterSlot(JSValue *registerSlot)
    {
        clearBase();
        clearOffset();
        m_getValue = registerSlotMarker();
        m_data.valueSlot = registerSlot;
    }
    void setCustom(JSValue slotBase, GetValueFunc getValue)
    {
        m_getValue = getValue;
        m_slotBase = slotBase;
        clearOffset();
    }
    void setCustomIndex(JSValue slotBase, unsigned index, GetValueFunc getValue)
    {
        m_getValue = getValue;
        m_slotBase = slotBase;
        m_data.index = index;
        clearOffset();
    }
    void setGetterSlot(JSObject *getterFunction)
    {
        m_getValue = functionGetter;
        m_data.getterFunction = getterFunction;
        clearOffset();
    }
    void setUndefined() { setValue(jsUndefined()); }

    JSValue slotBase() const { return m_slotBase; }
    void setBase(JSValue base) { m_slotBase = base; }
    void clearBase() { m_slotBase = JSValue(); }
    void clearValue() { m_value = JSValue(); }
    void clearOffset() { m_offset = notFound; }

    unsigned index() const { return m_data.index; }
    JSObject *getterFunction() const { return m_data.getterFunction; }
    const JSValue *valueLocation() const { return m_data.valueSlot; }

    // Calls the getter object with the slot base as `this` and no arguments.
    static JSValue functionGetter(ExecState *, const Identifier &, const PropertySlot &);

private:
    // Distinguished non-function markers for the two location kinds.
    static GetValueFunc valueSlotMarker() { return nullptr; }
    static GetValueFunc registerSlotMarker()
    {
        return reinterpret_cast<GetValueFunc>(static_cast<uintptr_t>(1));
    }

    GetValueFunc m_getValue = nullptr;
    JSValue m_slotBase;
    union {
        JSObject *getterFunction;
        JSValue *valueSlot;
        unsigned index;
    } m_data = {nullptr};
    JSValue m_value;
    PropertyOffset m_offset = notFound;
};

} // namespace VS

#endif // PropertySlot_h
