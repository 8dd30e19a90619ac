#ifndef PropertyDescriptor_h
#define PropertyDescriptor_h

// The description of one property exchanged by getOwnPropertyDescriptor and defineOwnProperty.
// Absent value, getter and setter are empty values. Attribute bits ReadOnly, DontEnum and
// DontDelete stand for not writable, not enumerable and not configurable; the "given" bits say
// which of the three the descriptor states.

#include "JSValue.h"

namespace VS {

class GetterSetter;

class PropertyDescriptor {
public:
    static constexpr unsigned defaultAttributes = 15;

    bool writable() const;
    bool enumerable() const;
    bool configurable() const;

    bool isDataDescriptor() const;
    bool isGenericDescriptor() const;
    bool isAccessorDescriptor() const;
    bool isEmpty() const;

    unsigned attributes() const { return m_attributes; }
    JSValue value() const { return m_value; }
    JSValue getter() const { return m_getter; }
    JSValue setter() const { return m_setter; }

    void setDescriptor(JSValue value, unsigned attributes);
    void setAccessorDescriptor(JSValue getter, JSValue setter, unsigned attributes);
    void setWritable(bool);
    void setEnumerable(bool);
    void setConfigurable(bool);
    void setValue(JSValue value) { m_value = value; }
    void setSetter(JSValue);
    void setGetter(JSValue);

    bool equalTo(ExecState *, const PropertyDescriptor &other) const;
    bool attributesEqual(const PropertyDescriptor &other) const;
    unsigned attributesWithOverride(const PropertyDescriptor &other) const;

    bool writablePresent() const { return m_seenAttributes & WritablePresent; }
    bool enumerablePresent() const { return m_seenAttributes & EnumerablePresent; }
    bool configurablePresent() const { return m_seenAttributes & ConfigurablePresent; }

private:
    enum { WritablePresent = 1, EnumerablePresent = 2, ConfigurablePresent = 4 };

    JSValue m_value;
    JSValue m_getter;
    JSValue m_setter;
    unsigned m_attributes = defaultAttributes;
    unsigned m_seenAttributes = 0;
};

} // namespace VS

#endif // PropertyDescriptor_h
