/*
 * Serves property reads, writes, deletes and enumeration from a fixed byte buffer when the key is
 * an index below the length, and hands other keys to JSObject. Name-keyed methods parse the key
 * with indexFromName, index-keyed ones test canAccessIndex, and both must agree because they reach
 * the same elements. Writes meet in setIndex, which does no bounds check, so callers test the
 * index first.
 */
#include "JSByteArray.h"

#include "Collector.h"
#include "ExecState.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"
#include "PropertySlot.h"

#include <cmath>

namespace VS {

const ClassInfo JSByteArray::info = {"ByteArray", &JSObject::info, nullptr, nullptr};

// A zero length still allocates one byte, and the trailing parentheses zero the buffer.
JSByteArray::JSByteArray(ExecState *exec, RefPtr<Structure> structure, uint32_t length)
    : JSObject(std::move(structure)), m_length(length), m_data(new uint8_t[length ? length : 1]())
{
    // The buffer lies outside the cell, so its size is reported to the heap separately.
    exec->heap()->reportExtraMemoryCost(length);
}

JSByteArray::~JSByteArray() = default;

RefPtr<Structure> JSByteArray::createStructure(JSValue prototype)
{
    return Structure::create(
        prototype, TypeInfo(ObjectType, CustomOwnPropertyLookup | CustomChildMarking | CustomPropertyNames));
}

uint8_t JSByteArray::clampToByte(double value)
{
    // Written as a negation so that NaN, which fails every comparison, ends here along with zero
    // and negatives.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    // The value is now between 0 and 255, so the cast cannot overflow. In the default rounding
    // mode 2.5 gives 2, 3.5 gives 4 and 254.7 gives 255.
    return static_cast<uint8_t>(std::nearbyint(value));
}

void JSByteArray::setIndex(ExecState *exec, uint32_t index, JSValue value)
{
    // Immediate integers are clamped without a conversion: -5 stores 0 and 300 stores 255.
    if (value.isInt32Fast()) {
        int32_t number = value.getInt32Fast();
        m_data[index] = number < 0 ? 0 : number > 255 ? 255 : static_cast<uint8_t>(number);
        return;
    }
    double number = value.toNumber(exec);
    // The conversion may have run script code, but the length never changes.
    m_data[index] = clampToByte(number);
}

bool JSByteArray::indexFromName(const Identifier &name, uint32_t &index) const
{
    bool isIndex;
    // The index is written even when the answer is false, so callers may use it only after true.
    // With length 10, "12" parses but is refused and becomes an ordinary property.
    index = name.toArrayIndex(&isIndex);
    return isIndex && index < m_length;
}

bool JSByteArray::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    uint32_t index;
    if (indexFromName(name, index)) {
        slot.setValue(this, getIndex(index));
        return true;
    }
    if (name == exec->propertyNames().length) {
        slot.setValue(this, jsNumber(exec, m_length));
        return true;
    }
    return JSObject::getOwnPropertySlot(exec, name, slot);
}

bool JSByteArray::getOwnPropertySlot(ExecState *exec, unsigned index, PropertySlot &slot)
{
    if (canAccessIndex(index)) {
        slot.setValue(this, getIndex(index));
        return true;
    }
    // The index has already failed the range test, so the base class looks it up by name.
    return JSObject::getOwnPropertySlot(exec, Identifier::from(exec, index), slot);
}

bool JSByteArray::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                           PropertyDescriptor &descriptor)
{
    uint32_t index;
    if (indexFromName(name, index)) {
        // DontDelete matches the refusal in deleteProperty; elements stay writable and enumerable.
        descriptor.setDescriptor(getIndex(index), DontDelete);
        return true;
    }
    if (name == exec->propertyNames().length) {
        descriptor.setDescriptor(jsNumber(exec, m_length), ReadOnly | DontEnum | DontDelete);
        return true;
    }
    return JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void JSByteArray::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    uint32_t index;
    if (indexFromName(name, index)) {
        setIndex(exec, index, value);
        return;
    }
    // The write is dropped without an exception; going on to JSObject would treat the name as an
    // ordinary property.
    if (name == exec->propertyNames().length)
        return;
    JSObject::put(exec, name, value, slot);
}

void JSByteArray::put(ExecState *exec, unsigned index, JSValue value)
{
    if (canAccessIndex(index)) {
        setIndex(exec, index, value);
        return;
    }
    PutPropertySlot slot;
    JSObject::put(exec, Identifier::from(exec, index), value, slot);
}

bool JSByteArray::deleteProperty(ExecState *exec, const Identifier &name)
{
    uint32_t index;
    if (indexFromName(name, index) || name == exec->propertyNames().length)
        return false;
    return JSObject::deleteProperty(exec, name);
}

bool JSByteArray::deleteProperty(ExecState *exec, unsigned index)
{
    if (canAccessIndex(index))
        return false;
    return JSObject::deleteProperty(exec, Identifier::from(exec, index));
}

void JSByteArray::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    for (uint32_t i = 0; i < m_length; ++i)
        names.add(Identifier::from(exec, i));
    // The length is listed only on request for all properties, matching its DontEnum attribute.
    if (mode == AllProperties)
        names.add(exec->propertyNames().length);
    JSObject::getOwnPropertyNames(exec, names, mode);
}

} // namespace VS
