#ifndef JSValue_h
#define JSValue_h

// One script value in one machine word. The low bits are a tag:
//   0                      the empty value (no value; never visible to scripts)
//   bits 0-1 clear, != 0   pointer to a heap cell (cells are at least 16-byte aligned)
//   n * 2 + 1              immediate integer n, -2^30 <= n < 2^30 on every word size
//   0x2 null, 0x6 false, 0x16 true, 0xA undefined, 0x4 the "deleted" marker of value-keyed tables
// Every number that is not an immediate (fractions, -0, NaN, infinities, large integers) lives in
// a JSNumberCell. The integer range is the same on 32- and 64-bit builds because which numbers are
// cells shows through the language (constant de-duplication, cache states, host conversions).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace VS {

class ExecState;
class Identifier;
class JSCell;
class JSGlobalData;
class JSObject;
class JSString;
class PropertySlot;
class PutPropertySlot;
class UString;
union CallData;
enum CallType : int;
enum ConstructType : int;
struct ClassInfo;
struct ConstructData;

typedef intptr_t EncodedJSValue;

enum PreferredPrimitiveType { HintNone = 0, HintNumber = 1, HintString = 2 };

// The quiet NaN that every conversion produces.
extern const double NaN;
extern const double Inf;

class JSValue {
public:
    static constexpr int32_t minImmediateInt = -1073741824;
    static constexpr int32_t maxImmediateInt = 1073741823;
    static constexpr uint32_t maxImmediateUInt = 0x3FFFFFFF;

    enum JSNullTag { JSNull };
    enum JSUndefinedTag { JSUndefined };
    enum JSTrueTag { JSTrue };
    enum JSFalseTag { JSFalse };
    enum HashTableDeletedValueTag { HashTableDeletedValue };

    static EncodedJSValue encode(JSValue value) { return static_cast<EncodedJSValue>(value.m_bits); }
    static JSValue decode(EncodedJSValue encoded)
    {
        JSValue value;
        value.m_bits = static_cast<uintptr_t>(encoded);
        return value;
    }

    constexpr JSValue() : m_bits(0) {}
    constexpr JSValue(JSNullTag) : m_bits(TagNull) {}
    constexpr JSValue(JSUndefinedTag) : m_bits(TagUndefined) {}
    constexpr JSValue(JSTrueTag) : m_bits(TagTrue) {}
    constexpr JSValue(JSFalseTag) : m_bits(TagFalse) {}
    constexpr JSValue(HashTableDeletedValueTag) : m_bits(TagDeleted) {}
    JSValue(JSCell *cell) : m_bits(reinterpret_cast<uintptr_t>(cell)) {}
    JSValue(const JSCell *cell) : m_bits(reinterpret_cast<uintptr_t>(cell)) {}

    // Numbers: an immediate when the value is integral, not -0 and in range; otherwise a number
    // cell on the heap of the given engine.
    JSValue(ExecState *, double);
    JSValue(ExecState *, int);
    JSValue(ExecState *, unsigned);
    JSValue(ExecState *, long);
    JSValue(ExecState *, unsigned long);
    JSValue(ExecState *, long long);
    JSValue(ExecState *, unsigned long long);
    JSValue(JSGlobalData *, double);
    JSValue(JSGlobalData *, int);
    JSValue(JSGlobalData *, unsigned);

    static JSValue makeInt32Immediate(int32_t value)
    {
        JSValue result;
        result.m_bits = (static_cast<uintptr_t>(static_cast<intptr_t>(value)) << 1) | TagBitInt;
        return result;
    }
    // Answers true and stores the immediate when `value` has the immediate form.
    [[nodiscard]] static bool tryMakeImmediate(double value, JSValue &result)
    {
        // Range check first: the cast below is only defined for values that fit.
        if (!(value >= minImmediateInt && value <= maxImmediateInt))
            return false;
        int32_t integer = static_cast<int32_t>(value);
        if (integer != value || (!integer && std::signbit(value)))
            return false;
        result = makeInt32Immediate(integer);
        return true;
    }

    explicit operator bool() const { return m_bits != 0; }
    bool operator==(const JSValue &other) const { return m_bits == other.m_bits; }
    bool operator!=(const JSValue &other) const { return m_bits != other.m_bits; }

    // Type tests; none has side effects or makes a virtual call.
    bool isEmpty() const { return !m_bits; }
    bool isUndefined() const { return m_bits == TagUndefined; }
    bool isNull() const { return m_bits == TagNull; }
    bool isUndefinedOrNull() const { return (m_bits & ~static_cast<uintptr_t>(TagBitUndefined)) == TagNull; }
    bool isBoolean() const
    {
        return (m_bits & ~static_cast<uintptr_t>(ExtendedTagBitBoolPayload)) == TagFalse;
    }
    bool isTrue() const { return m_bits == TagTrue; }
    bool isFalse() const { return m_bits == TagFalse; }
    bool isImmediate() const { return m_bits & TagMask; }
    bool isImmediateInteger() const { return m_bits & TagBitInt; }
    bool isInt32Fast() const { return isImmediateInteger(); }
    bool isCell() const { return m_bits && !(m_bits & TagMask); }
    // The tests that look into a cell are defined inline in JSCell.h.
    inline bool isNumber() const;
    inline bool isDouble() const;
    inline bool isString() const;
    inline bool isObject() const;
    inline bool isGetterSetter() const;
    inline bool isObject(const ClassInfo *) const;
    inline bool inherits(const ClassInfo *) const;
    bool isHashTableDeletedValue() const { return m_bits == TagDeleted; }

    int32_t getInt32Fast() const { return static_cast<int32_t>(static_cast<intptr_t>(m_bits) >> 1); }
    uint32_t getUInt32Fast() const { return static_cast<uint32_t>(getInt32Fast()); }
    bool getBoolean() const { return m_bits == TagTrue; }
    JSCell *asCell() const { return reinterpret_cast<JSCell *>(m_bits); }
    uintptr_t rawBits() const { return m_bits; }

    // Readers.
    inline double uncheckedGetNumber() const;
    inline bool getNumber(double &) const;
    bool getUInt32(uint32_t &) const;
    bool getString(ExecState *, UString &) const;
    UString getString(ExecState *) const;
    JSValue getJSNumber() const;

    CallType getCallData(CallData &) const;
    ConstructType getConstructData(ConstructData &) const;

    // Conversions. Those that may convert an object run script code: they may collect garbage
    // and may leave an exception pending, which the caller checks.
    inline bool toBoolean(ExecState *) const;
    inline double toNumber(ExecState *) const;
    UString toString(ExecState *) const;
    JSValue toPrimitive(ExecState *, PreferredPrimitiveType = HintNone) const;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) const;
    JSObject *toObject(ExecState *) const;
    JSObject *toThisObject(ExecState *) const;
    UString toThisString(ExecState *) const;
    JSString *toThisJSString(ExecState *) const;
    inline int32_t toInt32(ExecState *) const;
    int32_t toInt32(ExecState *, bool &ok) const;
    inline uint32_t toUInt32(ExecState *) const;
    uint32_t toUInt32(ExecState *, bool &ok) const;
    double toInteger(ExecState *) const;
    double toIntegerPreserveNaN(ExecState *) const;

    static int32_t toInt32(double);
    static uint32_t toUInt32(double);
    static int32_t toInt32SlowCase(double, bool &ok);
    static uint32_t toUInt32SlowCase(double, bool &ok);

    // Property access starting at this value (the synthesized prototype for immediates).
    JSValue get(ExecState *, const Identifier &propertyName) const;
    JSValue get(ExecState *, const Identifier &propertyName, PropertySlot &) const;
    JSValue get(ExecState *, unsigned propertyName) const;
    JSValue get(ExecState *, unsigned propertyName, PropertySlot &) const;
    void put(ExecState *, const Identifier &propertyName, JSValue, PutPropertySlot &);
    void put(ExecState *, unsigned propertyName, JSValue);

    JSObject *synthesizePrototype(ExecState *) const;
    JSObject *synthesizeObject(ExecState *) const;

    static bool equal(ExecState *exec, JSValue v1, JSValue v2)
    {
        if (v1.isImmediateInteger() && v2.isImmediateInteger())
            return v1 == v2;
        return equalSlowCase(exec, v1, v2);
    }
    static bool equalSlowCase(ExecState *, JSValue, JSValue);
    static bool strictEqual(ExecState *exec, JSValue v1, JSValue v2)
    {
        // Two immediates (integers, booleans, null, undefined) are strictly equal exactly when
        // their bits are; only cells need a look at their contents.
        if (v1.isImmediate() && v2.isImmediate())
            return v1 == v2;
        return strictEqualSlowCase(exec, v1, v2);
    }
    static bool strictEqualSlowCase(ExecState *, JSValue, JSValue);
    // Strict equality, except that NaN equals NaN and +0 differs from -0.
    static bool sameValue(ExecState *, JSValue, JSValue);

    inline bool needsThisConversion() const;

private:
    enum : uintptr_t {
        TagBitInt = 0x1,
        TagBitOther = 0x2,
        TagMask = TagBitInt | TagBitOther,
        ExtendedTagBitBool = 0x4,
        ExtendedTagBitUndefined = 0x8,
        TagBitUndefined = ExtendedTagBitUndefined,
        ExtendedTagBitBoolPayload = 0x10,
        ExtendedPayloadShift = 4,
        TagNull = TagBitOther,
        TagFalse = TagBitOther | ExtendedTagBitBool,
        TagTrue = TagFalse | ExtendedTagBitBoolPayload,
        TagUndefined = TagBitOther | ExtendedTagBitUndefined,
        TagDeleted = ExtendedTagBitBool,
    };

    double toNumberSlowCase(ExecState *) const;
    UString toStringSlowCase(ExecState *) const;

    uintptr_t m_bits;
};

static_assert(sizeof(JSValue) == sizeof(void *), "a value is one word");

inline JSValue jsUndefined()
{
    return JSValue(JSValue::JSUndefined);
}
inline JSValue jsNull()
{
    return JSValue(JSValue::JSNull);
}
inline JSValue jsBoolean(bool b)
{
    return b ? JSValue(JSValue::JSTrue) : JSValue(JSValue::JSFalse);
}
inline JSValue jsImpossibleValue()
{
    return JSValue(JSValue::HashTableDeletedValue);
}

// Always a cell (two number cells share one heap cell).
JSValue jsNumberCell(ExecState *, double);
JSValue jsNumberCell(JSGlobalData *, double);
JSValue jsNaN(ExecState *);
JSValue jsNaN(JSGlobalData *);

inline JSValue jsNumber(ExecState *exec, double d)
{
    return JSValue(exec, d);
}
inline JSValue jsNumber(ExecState *exec, int i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(ExecState *exec, unsigned i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(ExecState *exec, long i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(ExecState *exec, unsigned long i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(ExecState *exec, long long i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(ExecState *exec, unsigned long long i)
{
    return JSValue(exec, i);
}
inline JSValue jsNumber(JSGlobalData *globalData, double d)
{
    return JSValue(globalData, d);
}
inline JSValue jsNumber(JSGlobalData *globalData, int i)
{
    return JSValue(globalData, i);
}
inline JSValue jsNumber(JSGlobalData *globalData, unsigned i)
{
    return JSValue(globalData, i);
}

inline JSValue::JSValue(ExecState *exec, double d)
{
    if (!tryMakeImmediate(d, *this))
        *this = jsNumberCell(exec, d);
}
inline JSValue::JSValue(JSGlobalData *globalData, double d)
{
    if (!tryMakeImmediate(d, *this))
        *this = jsNumberCell(globalData, d);
}
inline JSValue::JSValue(ExecState *exec, int i)
{
    if (i >= minImmediateInt && i <= maxImmediateInt)
        *this = makeInt32Immediate(i);
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}
inline JSValue::JSValue(JSGlobalData *globalData, int i)
{
    if (i >= minImmediateInt && i <= maxImmediateInt)
        *this = makeInt32Immediate(i);
    else
        *this = jsNumberCell(globalData, static_cast<double>(i));
}
inline JSValue::JSValue(ExecState *exec, unsigned i)
{
    if (i <= maxImmediateUInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}
inline JSValue::JSValue(JSGlobalData *globalData, unsigned i)
{
    if (i <= maxImmediateUInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(globalData, static_cast<double>(i));
}
inline JSValue::JSValue(ExecState *exec, long i)
{
    if (i >= minImmediateInt && i <= maxImmediateInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}
inline JSValue::JSValue(ExecState *exec, unsigned long i)
{
    if (i <= maxImmediateUInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}
inline JSValue::JSValue(ExecState *exec, long long i)
{
    if (i >= minImmediateInt && i <= maxImmediateInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}
inline JSValue::JSValue(ExecState *exec, unsigned long long i)
{
    if (i <= maxImmediateUInt)
        *this = makeInt32Immediate(static_cast<int32_t>(i));
    else
        *this = jsNumberCell(exec, static_cast<double>(i));
}

inline int32_t JSValue::toInt32(double d)
{
    if (d >= -2147483648.0 && d < 2147483648.0)
        return static_cast<int32_t>(d);
    bool ok;
    return toInt32SlowCase(d, ok);
}
inline uint32_t JSValue::toUInt32(double d)
{
    if (d >= 0.0 && d < 4294967296.0)
        return static_cast<uint32_t>(d);
    bool ok;
    return toUInt32SlowCase(d, ok);
}

inline bool operator==(JSValue a, const JSCell *b)
{
    return a == JSValue(b);
}
inline bool operator!=(JSValue a, const JSCell *b)
{
    return a != JSValue(b);
}

} // namespace VS

// The inline tests and conversions that look into cells need JSCell (and the number cell); that
// header includes this one first, so whichever of the two a file includes, both are complete.
#include "JSCell.h"

#endif // JSValue_h
