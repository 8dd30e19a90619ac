#ifndef VSCRIPTVOBJECTMETHOD_P_H
#define VSCRIPTVOBJECTMETHOD_P_H

// The function objects through which scripts call host methods (VxFunction) and read and write
// host properties (VxPropertyFunction), and the overload resolution that picks the method a call
// means: every method of the name is tried from the most derived declaration down, its arguments
// converted and scored by distance, and the exact match (distance 0 with every parameter given)
// ends the search.

#include "CallData.h"
#include "InternalFunction.h"

#include <vbytearray.h>
#include <vlist.h>
#include <vmetaobject.h>

#include <vector>

class VObject;
class VScriptContext;
class VScriptEnginePrivate;

namespace VScript {

// One return or parameter type of a method, as the bridge converts it.
struct VScriptMetaType {
    enum Kind { InvalidKind = 0, VariantKind = 1, MetaTypeKind = 2, UnresolvedKind = 3, MetaEnumKind = 4 };

    Kind kind = InvalidKind;
    int typeId = 0; // for MetaEnumKind: the enumerator index
    VByteArray name;

    int effectiveTypeId() const;
    bool isUnresolved() const { return kind == UnresolvedKind; }
    bool isVariant() const { return kind == VariantKind; }
    bool isMetaEnum() const { return kind == MetaEnumKind; }
};

// The types of one method, the return type first.
struct VScriptMetaMethod {
    std::vector<VScriptMetaType> types;
    int firstUnresolvedIndex = -1;

    int argumentCount() const { return int(types.size()) - 1; }
};

enum class HostCallType { Method, Constructor };

// Resolves the overload of the method at `initialIndex` (or constructor) that fits `args` and
// calls it on `target`. Every failure is thrown and its error answered.
VS::JSValue delegateHostMethod(VS::ExecState *exec, HostCallType callType, const VS::ArgList &args,
                               const VMetaObject *meta, int initialIndex, bool maybeOverloaded,
                               VObject *target);
// The index resolution would call for `args`, without calling it; -1 when it fails.
int resolveHostMethod(VS::ExecState *exec, const VS::ArgList &args, const VMetaObject *meta, int initialIndex,
                      bool maybeOverloaded);

class VxFunction : public VS::InternalFunction {
public:
    VxFunction(VS::ExecState *exec, VS::JSObject *wrapper, int initialIndex, bool maybeOverloaded,
               const VS::Identifier &name);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    VS::CallType getCallData(VS::CallData &) override;
    void markChildren(VS::MarkStack &) override;

    VS::JSObject *wrapperObject() const { return m_wrapper; }
    // The host object of the wrapper; null once it is gone.
    VObject *object() const;
    int initialIndex() const { return int(m_initialIndex); }
    bool maybeOverloaded() const { return m_maybeOverloaded; }
    // The full declaration behind the defaulted-argument clones at the initial index.
    int mostGeneralMethod(const VMetaObject *meta) const;
    // The other methods of the name below the most general one, highest first.
    VList<int> overloadedIndexes(const VMetaObject *meta) const;
    // The method the call of `context` resolved to.
    int specificIndex(const VScriptContext *context) const;

private:
    static VS::JSValue call(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                            const VS::ArgList &);

    // A function object fits a heap cell on both word sizes: the index, the flag and a hash of
    // the name of the method it was made for share one word (a wrapper bound to another class
    // since must still have a method of that name at the index).
    VS::JSObject *m_wrapper;
    uint32_t m_initialIndex : 15;
    uint32_t m_maybeOverloaded : 1;
    uint32_t m_nameHash : 16;
};

// Member indexes the function objects can hold.
constexpr int maximumMethodIndex = (1 << 15) - 1;
constexpr int maximumPropertyIndex = (1 << 16) - 1;

class VxPropertyFunction : public VS::InternalFunction {
public:
    VxPropertyFunction(VS::ExecState *exec, const VMetaObject *meta, int index, const VS::Identifier &name);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    VS::CallType getCallData(VS::CallData &) override;

    const VMetaObject *metaObject() const { return m_meta; }
    int propertyIndex() const { return int(m_index); }

    // Reads (no arguments) or writes (the first argument) the property of the first object on
    // `thisValue`'s prototype chain that wraps a live object of the function's class.
    static VS::JSValue call(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                            const VS::ArgList &);
    // The write call() makes for `thisValue` = `wrapper`, whose host object is `object`.
    void writeThroughWrapper(VS::ExecState *, VS::JSObject *wrapper, VObject *object, VS::JSValue value);

private:
    // Reads without arguments, else writes the first; answers what the call does.
    VS::JSValue access(VS::ExecState *exec, VScriptEnginePrivate *engine, VObject *object,
                       const VS::ArgList &args) const;
    VS::JSValue read(VS::ExecState *exec, VObject *object) const;
    void write(VS::ExecState *exec, VScriptEnginePrivate *engine, VObject *object, VS::JSValue value) const;

    // The index and the meta-type of the property's values (found once; 0 for a type the core
    // does not know or one beyond 16 bits) share one word, so that the object fits a heap cell.
    const VMetaObject *m_meta;
    uint32_t m_index : 16;
    uint32_t m_type : 16;
};

static_assert(sizeof(VxFunction) <= 8 * sizeof(void *), "a method function fits a heap cell");
static_assert(sizeof(VxPropertyFunction) <= 8 * sizeof(void *), "a property function fits a heap cell");

// Host member names are 8-bit: an identifier names one only when all its units are in 1..0xFF.
bool latin1MemberName(const VS::Identifier &name, VByteArray &out);

} // namespace VScript

#endif // VSCRIPTVOBJECTMETHOD_P_H
