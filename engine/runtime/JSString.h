#ifndef JSString_h
#define JSString_h

// The string cell. A resolved string holds its text in `value` and has no fibers. An unresolved
// one (a rope) has a null value and 1 to 3 fibers whose texts, concatenated, are the string; a
// fiber is a UStringImpl or a Rope (tagged with the low bit). Ropes hold their operands' fibers
// flattened one level. The first read resolves the rope iteratively into one buffer. length is
// always the sum of the fibers' lengths, at most the maximum string length; a resolution that
// cannot get memory leaves an empty string and raises the out-of-memory error.

#include "JSCell.h"
#include "RefPtr.h"
#include "UString.h"
#include <cstdint>

namespace VS {

class JSGlobalData;
class JSString;

// A tagged word: a UStringImpl (low bit 0) or a Rope (low bit 1). Holds one reference.
class RopeFiber {
public:
    RopeFiber() = default;
    static RopeFiber fromString(UStringImpl *);
    static RopeFiber fromRope(class Rope *);
    bool isRope() const { return m_bits & 1; }
    bool isString() const { return m_bits && !(m_bits & 1); }
    bool isEmpty() const { return !m_bits; }
    UStringImpl *string() const { return reinterpret_cast<UStringImpl *>(m_bits); }
    class Rope *rope() const { return reinterpret_cast<class Rope *>(m_bits & ~static_cast<uintptr_t>(1)); }
    unsigned length() const;
    void ref() const;
    void deref() const;
    uintptr_t bits() const { return m_bits; }

private:
    uintptr_t m_bits = 0;
};

class Rope {
public:
    // Null when memory is short.
    static RefPtr<Rope> createOrNull(unsigned fiberCount);

    void ref() { ++m_refCount; }
    void deref()
    {
        if (!--m_refCount)
            destructNonRecursive();
    }
    bool hasOneRef() const { return m_refCount == 1; }

    void append(unsigned &index, const UString &);
    void append(unsigned &index, JSString *);

    unsigned fiberCount() const { return m_fiberCount; }
    unsigned length() const { return m_length; }
    RopeFiber &fiber(unsigned index) { return m_fibers[index]; }

private:
    explicit Rope(unsigned fiberCount) : m_fiberCount(fiberCount) {}
    static size_t allocationSize(unsigned fiberCount);
    void appendFiber(unsigned &index, RopeFiber);
    // Frees this rope and every child rope it alone holds, with an explicit work list.
    void destructNonRecursive();
    void releaseFibers(Vector<Rope *, 32> &workList);

    uint32_t m_refCount = 1;
    uint32_t m_fiberCount;
    uint32_t m_length = 0;
    RopeFiber m_fibers[1];
};

class JSString : public JSCell {
public:
    static constexpr unsigned maxInlineFibers = 3;

    // A resolved string.
    JSString(JSGlobalData *, const UString &value);
    enum HasOtherOwnerTag { HasOtherOwner };
    JSString(JSGlobalData *, const UString &value, HasOtherOwnerTag);
    // A cell with one fiber: the rope.
    JSString(JSGlobalData *, RefPtr<Rope>);
    // A cell whose fibers the caller fills with appendStringInConstruct / appendValueIn…; the
    // caller has checked that `length` is within the maximum string length.
    JSString(JSGlobalData *, unsigned fiberCount, unsigned length);
    ~JSString() override;

    // The text; resolves a rope first (may raise the out-of-memory error, then answers the
    // empty string).
    const UString &value(ExecState *exec) const
    {
        if (m_fiberCount)
            resolveRope(exec);
        return m_value;
    }
    const UString &tryGetValue() const;
    unsigned length() const { return m_length; }
    bool isRope() const { return m_fiberCount; }
    unsigned fiberCount() const { return m_fiberCount; }
    // Fibers this cell contributes to a concatenation (a resolved string counts one).
    unsigned ropeFiberCount() const { return m_fiberCount ? m_fiberCount : 1; }
    const RopeFiber &fiber(unsigned index) const { return m_fibers[index]; }

    void appendStringInConstruct(unsigned &index, const UString &);
    void appendStringInConstruct(unsigned &index, JSString *);
    void appendValueInConstructAndIncrementLength(ExecState *, unsigned &index, JSValue);

    bool getStringPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &);
    bool getStringPropertySlot(ExecState *, unsigned propertyName, PropertySlot &);
    bool getStringPropertyDescriptor(ExecState *, const Identifier &propertyName, PropertyDescriptor &);
    JSString *getIndex(ExecState *, unsigned);

    JSValue toPrimitive(ExecState *, PreferredPrimitiveType) const override;
    bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive) override;
    bool toBoolean(ExecState *) const override;
    double toNumber(ExecState *) const override;
    UString toString(ExecState *) const override;
    JSObject *toObject(ExecState *) const override;
    JSObject *toThisObject(ExecState *) const override;
    UString toThisString(ExecState *) const override;
    JSString *toThisJSString(ExecState *) override;
    bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &) override;
    bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &) override;

private:
    void resolveRope(ExecState *) const;
    void releaseFibers() const;

    mutable uint32_t m_length;
    mutable uint32_t m_fiberCount;
    mutable UString m_value;
    mutable RopeFiber m_fibers[maxInlineFibers];
};

static_assert(sizeof(JSString) <= 8 * sizeof(void *), "a string cell fits a heap cell");

inline JSString *asString(JSValue value)
{
    return static_cast<JSString *>(value.asCell());
}

// String cells; all allocate from the heap of the engine, and may collect.
JSString *jsEmptyString(JSGlobalData *);
JSString *jsEmptyString(ExecState *);
JSString *jsSingleCharacterString(JSGlobalData *, UChar);
JSString *jsSingleCharacterString(ExecState *, UChar);
JSString *jsSingleCharacterSubstring(JSGlobalData *, const UString &, unsigned offset);
JSString *jsSingleCharacterSubstring(ExecState *, const UString &, unsigned offset);
JSString *jsNontrivialString(JSGlobalData *, const UString &);
JSString *jsNontrivialString(ExecState *, const UString &);
JSString *jsNontrivialString(JSGlobalData *, const char *);
JSString *jsNontrivialString(ExecState *, const char *);
JSString *jsString(JSGlobalData *, const UString &);
JSString *jsString(ExecState *, const UString &);
JSString *jsString(ExecState *, const char *);
JSString *jsSubstring(JSGlobalData *, const UString &, unsigned offset, unsigned length);
JSString *jsSubstring(ExecState *, const UString &, unsigned offset, unsigned length);
JSString *jsOwnedString(JSGlobalData *, const UString &);
JSString *jsOwnedString(ExecState *, const UString &);

// Concatenation. Lengths add in 64 bits; a total beyond the maximum string length raises the
// out-of-memory error and answers it (the exception value) before any cell or rope is built.
JSValue jsString(ExecState *, JSString *, JSString *);
JSValue jsString(ExecState *, const UString &, JSString *);
JSValue jsString(ExecState *, JSString *, const UString &);
// The `op_concat_strings` form: `count` values, each converted with ToString if not a string.
JSValue jsStringFromValues(ExecState *, const JSValue *values, unsigned count);

} // namespace VS

#endif // JSString_h
