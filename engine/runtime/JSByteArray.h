#ifndef JSByteArray_h
#define JSByteArray_h

// A fixed number of bytes seen from script as an object whose index properties 0 … length − 1
// are numbers from 0 to 255 and whose "length" is read-only. A write converts the value with
// ToNumber and clamps it into the byte range, rounding to the nearest integer (halves to even,
// NaN to 0); indices at or beyond the length are ordinary properties. The bytes are owned by the
// object and zero when it is made. No script operation creates one: hosts and native code do,
// with the global data's byte-array structure (no prototype) or a structure of their own.

#include "JSObject.h"

#include <memory>

namespace VS {

class JSByteArray : public JSObject {
public:
    JSByteArray(ExecState *, RefPtr<Structure>, uint32_t length);
    ~JSByteArray() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
    static RefPtr<Structure> createStructure(JSValue prototype);

    uint32_t length() const { return m_length; }
    uint8_t *data() { return m_data.get(); }
    bool canAccessIndex(uint32_t index) const { return index < m_length; }
    JSValue getIndex(uint32_t index) const { return JSValue::makeInt32Immediate(m_data[index]); }
    // May run script code (the value's conversion).
    void setIndex(ExecState *, uint32_t index, JSValue);
    static uint8_t clampToByte(double);

    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void put(ExecState *, unsigned, JSValue) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    bool deleteProperty(ExecState *, unsigned) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;

private:
    bool indexFromName(const Identifier &, uint32_t &index) const;

    uint32_t m_length;
    std::unique_ptr<uint8_t[]> m_data;
};

inline bool isJSByteArray(JSValue value)
{
    return value.isCell() && value.asCell()->classInfo() == &JSByteArray::info;
}
inline JSByteArray *asByteArray(JSValue value)
{
    return static_cast<JSByteArray *>(value.asCell());
}

static_assert(sizeof(JSObject) + sizeof(uint32_t) + sizeof(void *) <= 8 * sizeof(void *),
              "a byte array fits a heap cell");

} // namespace VS

#endif // JSByteArray_h
