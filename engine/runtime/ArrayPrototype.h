#ifndef ArrayPrototype_h
#define ArrayPrototype_h

// The native functions of Array.prototype and of the Array constructor. Every function works on
// any object through ordinary gets, puts and deletes (with faster paths for exact arrays); element
// positions and lengths are computed in doubles, so nothing wraps at 2^32: a position of 2^32 - 1
// or more is an ordinary property name, and a length above 2^32 - 1 raises the RangeError of an
// invalid length with `length` left as it was.

#include "ArgList.h"
#include "JSArray.h"
#include "JSValue.h"

namespace VS {

class ExecState;
class JSObject;

// Array.prototype: an empty array (length 0) whose prototype functions are rows of a static
// table, each made once, on its first lookup, and then kept as a hidden stored property (a deleted
// one is made afresh on the next lookup). Its structure must come from JSArray::createStructure.
class ArrayPrototype : public JSArray {
public:
    ArrayPrototype(ExecState *, RefPtr<Structure>);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    using JSArray::getOwnPropertySlot;
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
};

// The constant rows every engine copies.
struct HashTable;
extern const HashTable arrayTable;

#define VS_ARRAY_PROTOTYPE_FUNCTIONS(macro)                                                                  \
    macro(ToString) macro(ToLocaleString) macro(Concat) macro(Join) macro(Pop) macro(Push) macro(Reverse)    \
        macro(Shift) macro(Slice) macro(Sort) macro(Splice) macro(UnShift) macro(Every) macro(ForEach)       \
            macro(Some) macro(IndexOf) macro(LastIndexOf) macro(Filter) macro(Reduce) macro(ReduceRight)     \
                macro(Map)

#define VS_DECLARE_ARRAY_PROTOTYPE_FUNCTION(name)                                                            \
    JSValue arrayProtoFunc##name(ExecState *, JSObject *callee, JSValue thisValue, const ArgList &);
VS_ARRAY_PROTOTYPE_FUNCTIONS(VS_DECLARE_ARRAY_PROTOTYPE_FUNCTION)
#undef VS_DECLARE_ARRAY_PROTOTYPE_FUNCTION

// Array(...) and new Array(...): one number argument is a length, anything else the elements.
JSObject *constructArrayWithSizeQuirk(ExecState *, const ArgList &);
JSValue arrayConstructorIsArray(ExecState *, JSObject *callee, JSValue thisValue, const ArgList &);

// Element i of the object or its prototypes; the empty value when there is none (as distinct
// from a present undefined).
JSValue getProperty(ExecState *, JSObject *, unsigned index);

} // namespace VS

#endif // ArrayPrototype_h
