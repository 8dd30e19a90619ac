#ifndef JSCell_h
#define JSCell_h

// The base of every heap cell: a virtual table and a Structure pointer, from whose TypeInfo the
// cell type and flags are read. Cells are constructed in place in memory from Heap::allocate and
// are never deleted explicitly; the collector runs the destructor lazily when it reuses the slot.
// A destroyed or never-used slot is a plain placeholder cell (this class itself) whose structure
// is the process-wide placeholder structure. Objects hold a reference on their structure; other
// cells use structures owned by the global data, which outlive the heap.

#include "JSValue.h"
#include "TypeInfo.h"
#include <cstddef>

namespace VS {

class Heap;
class MarkStack;
class PropertyDescriptor;
class Structure;

// Defined in Structure.h, which this header includes at its end.
inline const TypeInfo &typeInfoOf(const Structure *);

class JSCell {
    friend class Heap;
    friend class MarkStack;

public:
    // The placeholder cell of an empty heap slot.
    explicit JSCell(Structure *structure) : m_structure(structure) {}
    virtual ~JSCell();

    // Allocation in the heap of the given engine (collection may run here).
    static void *operator new(size_t, ExecState *);
    static void *operator new(size_t, JSGlobalData *);
    static void *operator new(size_t, void *place) { return place; }
    // Called when a constructor throws (std::bad_alloc): the cell becomes an empty slot again, so
    // the collector never destroys the object that was not made.
    static void operator delete(void *, ExecState *);
    static void operator delete(void *, JSGlobalData *);
    static void operator delete(void *, void *) {}
    // Cells are never deleted with delete; the collector destroys them in place.
    static void operator delete(void *) {}

    Structure *structure() const { return m_structure; }
    JSType type() const { return typeInfoOf(m_structure).type(); }
    const TypeInfo &typeInfo() const { return typeInfoOf(m_structure); }

    bool isString() const { return type() == StringType; }
    bool isObject() const { return type() == ObjectType; }
    bool isNumber() const { return type() == NumberType; }
    bool inherits(const ClassInfo *) const;
    bool isObject(const ClassInfo *info) const { return isObject() && inherits(info); }

    virtual bool isGetterSetter() const;
    virtual bool isAPIValueWrapper() const;
    virtual bool isPropertyNameIterator() const;
    virtual CallType getCallData(CallData &);
    virtual ConstructType getConstructData(ConstructData &);
    virtual bool getUInt32(uint32_t &) const;
    virtual JSValue toPrimitive(ExecState *, PreferredPrimitiveType) const;
    virtual bool getPrimitiveNumber(ExecState *, double &number, JSValue &primitive);
    virtual bool toBoolean(ExecState *) const;
    virtual double toNumber(ExecState *) const;
    virtual UString toString(ExecState *) const;
    virtual JSObject *toObject(ExecState *) const;
    virtual void markChildren(MarkStack &);
    virtual const ClassInfo *classInfo() const;
    virtual void put(ExecState *, const Identifier &propertyName, JSValue, PutPropertySlot &);
    virtual void put(ExecState *, unsigned propertyName, JSValue);
    virtual bool deleteProperty(ExecState *, const Identifier &propertyName);
    virtual bool deleteProperty(ExecState *, unsigned propertyName);
    virtual JSObject *toThisObject(ExecState *) const;
    virtual UString toThisString(ExecState *) const;
    virtual JSString *toThisJSString(ExecState *);
    virtual JSValue getJSNumber();
    virtual bool getOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &);
    virtual bool getOwnPropertySlot(ExecState *, unsigned propertyName, PropertySlot &);

    bool getString(ExecState *, UString &) const;
    UString getString(ExecState *) const;

    // Property lookup on any cell: its own slot first.
    bool fastGetOwnPropertySlot(ExecState *, const Identifier &propertyName, PropertySlot &);

protected:
    enum CreatingEarlyCellTag { CreatingEarlyCell };
    JSCell(Structure *structure, CreatingEarlyCellTag) : m_structure(structure) {}
    void setStructureRaw(Structure *structure) { m_structure = structure; }

    Structure *m_structure;
};

// The class-identity checks that casts rely on.
inline JSCell *asCell(JSValue value)
{
    return value.asCell();
}

// The value tests that look into a cell; they run on every operand, so they stay inline.
inline bool JSValue::isDouble() const
{
    return isCell() && asCell()->isNumber();
}
inline bool JSValue::isNumber() const
{
    return isImmediateInteger() || isDouble();
}
inline bool JSValue::isString() const
{
    return isCell() && asCell()->isString();
}
inline bool JSValue::isObject() const
{
    return isCell() && asCell()->isObject();
}
// Getter-setter pairs are the only cells of their type, so no virtual call is needed.
inline bool JSValue::isGetterSetter() const
{
    return isCell() && asCell()->type() == GetterSetterType;
}
inline bool JSValue::inherits(const ClassInfo *info) const
{
    return isCell() && asCell()->inherits(info);
}
inline bool JSValue::isObject(const ClassInfo *info) const
{
    return isCell() && asCell()->isObject(info);
}
inline bool JSValue::needsThisConversion() const
{
    return !isCell() || asCell()->typeInfo().needsThisConversion();
}

} // namespace VS

#include "JSNumberCell.h"
#include "Structure.h"

#endif // JSCell_h
