/*
 * Carries script calls of host methods and property functions to the host object as meta-calls and
 * turns the answers into script values. A VxFunction call tries callPlainMethod() first; when that
 * declines, resolve() converts the arguments for the overloads and picks one, and invokeMethod()
 * runs it from the values already converted. A VxPropertyFunction reads its property when called
 * without arguments and writes it otherwise. Overload sets, class answers and member traits sit in
 * per-thread tables keyed by meta-object address, so an address has to keep meaning the same
 * class. Calls set the engine's currentFrame and restore it before returning.
 */
#include "vscriptvobjectmethod_p.h"

#include "vscriptable_p.h"
#include "vscriptcontext.h"
#include "vscriptengine_p.h"
#include "vscriptvobject_p.h"

#include <vdatetime.h>
#include <vmetatype.h>
#include <vobject.h>
#include <vregexp.h>
#include <vstringlist.h>
#include <vvariant.h>

#include "ArgList.h"
#include "DateInstance.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "RegExpObject.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

using namespace VS;

namespace VScript {

// Copies the name one byte per unit and answers false at the first unit that is 0 or does not fit
// a byte: U+00E9 passes as byte 0xE9, U+20AC does not. After false, `out` already has its full
// length but holds just the units before the failing one, so callers must not use it.
bool latin1MemberName(const Identifier &name, VByteArray &out)
{
    const UString &text = name.ustring();
    const UChar *units = text.data();
    int length = text.size();
    out.resize(length);
    char *bytes = out.data();
    for (int i = 0; i < length; ++i) {
        if (units[i] == 0 || units[i] > 0xFF)
            return false;
        bytes[i] = char(units[i]);
    }
    return true;
}

// For an enum, typeId is an index into the class's enumerators and no type id, so code that needs
// a type for storage or comparison has to ask here. Enum values travel as int.
int VScriptMetaType::effectiveTypeId() const
{
    switch (kind) {
    case VariantKind:
        return VMetaType::VVariant;
    case MetaEnumKind:
        return VMetaType::Int;
    default:
        return typeId;
    }
}

namespace {

// The enumerator of `meta` (or a super class) named `name`, written "Enum" or "Scope::Enum".
int indexOfMetaEnum(const VMetaObject *meta, const VByteArray &name)
{
    // The split is at the last "::", so "A::B::Mode" gives the scope "A::B" and the name "Mode". A
    // plain "Mode" leaves the scope empty, and then an enumerator of any scope matches.
    VByteArray scope;
    VByteArray enumName = name;
    int separator = name.lastIndexOf("::");
    if (separator >= 0) {
        scope = name.left(separator);
        enumName = name.mid(separator + 2);
    }
    // Counting down makes the enumerator with the highest index win when several match.
    for (int i = meta->enumeratorCount() - 1; i >= 0; --i) {
        VMetaEnum e = meta->enumerator(i);
        if (enumName != e.name())
            continue;
        if (!scope.isEmpty() && scope != e.scope())
            continue;
        return i;
    }
    return -1;
}

// The type registry is asked before the class's enumerators, so a name known to both becomes a
// registered type; convertArgument() still tries the enumerator for such a type when the ordinary
// conversion fails. An unresolved type keeps its name, which is what later conversion and the
// error text work from.
VScriptMetaType describeType(const VMetaObject *meta, const VByteArray &name)
{
    VScriptMetaType type;
    type.name = name;
    // A missing type name counts as void, so a method that reports no return type is described
    // like one that returns nothing.
    if (name.isEmpty() || name == "void") {
        type.kind = VScriptMetaType::MetaTypeKind;
        type.typeId = VMetaType::Void;
        return type;
    }
    int id = VMetaType::type(name);
    if (!id) {
        int enumIndex = indexOfMetaEnum(meta, name);
        if (enumIndex >= 0) {
            type.kind = VScriptMetaType::MetaEnumKind;
            // typeId changes its meaning here: it holds the enumerator's index, which is valid for
            // this `meta` alone.
            type.typeId = enumIndex;
        } else {
            type.kind = VScriptMetaType::UnresolvedKind;
        }
        return type;
    }
    type.kind = id == VMetaType::VVariant ? VScriptMetaType::VariantKind : VScriptMetaType::MetaTypeKind;
    type.typeId = id;
    return type;
}

// Entry 0 of `types` is the return type and entry i is parameter i, counted from 1; the argument
// slots and the argv of the meta-call use the same numbering. A constructor has no return type of
// its own, so entry 0 is filled in as the object pointer it creates.
VScriptMetaMethod describeMethod(const VMetaObject *meta, const VMetaMethod &method, HostCallType callType)
{
    VScriptMetaMethod description;
    if (callType == HostCallType::Constructor) {
        VScriptMetaType type;
        type.kind = VScriptMetaType::MetaTypeKind;
        type.typeId = VMetaType::VObjectStar;
        type.name = "VObject*";
        description.types.push_back(type);
    } else {
        description.types.push_back(describeType(meta, VByteArray(method.typeName())));
    }
    for (const VByteArray &parameter : method.parameterTypes())
        description.types.push_back(describeType(meta, parameter));
    // The first unknown type is enough: index 0 tells resolve() that the return type is unknown
    // and the method cannot be called, index 2 that the second argument is the doubtful one.
    for (size_t i = 0; i < description.types.size(); ++i) {
        if (description.types[i].isUnresolved()) {
            description.firstUnresolvedIndex = int(i);
            break;
        }
    }
    return description;
}

VMetaMethod methodAt(const VMetaObject *meta, HostCallType callType, int index)
{
    return callType == HostCallType::Constructor ? meta->constructor(index) : meta->method(index);
}

bool hasName(const VMetaMethod &method, const VByteArray &name);

// What resolution needs of one method name of a class, found once per thread: the methods of
// that name from the initial index down, and their type descriptions (kept only when every type
// is known: a type registered later must be seen).
struct OverloadSet {
    VByteArray name;
    std::vector<int> indexes;
    // Runs parallel to `indexes`. A null entry is a method not described yet or one with a type
    // still unknown. The descriptions are held by pointer, so resolve() can hand out their
    // addresses.
    std::vector<std::unique_ptr<VScriptMetaMethod>> descriptions;
};

struct OverloadKey {
    const VMetaObject *meta;
    int index;
    bool operator==(const OverloadKey &other) const { return meta == other.meta && index == other.index; }
};

// overloadsOf() uses the low 8 bits of this hash as its slot. The multiplier is odd, so 256
// consecutive indexes of one class land in 256 different slots instead of crowding each other out.
struct OverloadKeyHash {
    size_t operator()(const OverloadKey &key) const
    {
        return std::hash<const void *>()(key.meta) ^ (size_t(key.index) * 0x9e3779b97f4a7c15ull);
    }
};

// Constructor indexes are stored negated (-1 - index), so that both kinds share the table.
OverloadSet &overloadsOf(const VMetaObject *meta, HostCallType callType, int initialIndex)
{
    // Constructor 0 gets the key index -1 and constructor 2 gets -3, below all method indexes.
    OverloadKey key{meta, callType == HostCallType::Constructor ? -1 - initialIndex : initialIndex};
    // Every call asks: a small direct-mapped table answers the sets asked for last.
    struct Recent {
        OverloadKey key;
        OverloadSet *set;
    };
    // Thread-local storage starts zeroed, so a null `set` marks an unused slot. Two keys that
    // share a slot merely replace each other here; the set itself stays in the map below.
    thread_local Recent recent[256];
    Recent &slot = recent[OverloadKeyHash()(key) & 255];
    if (slot.set && slot.key == key)
        return *slot.set;
    // The map owns the sets through pointers and nothing is erased from it. The pointers in
    // `recent`, and the references callers hold, therefore stay valid when the map grows, even if
    // an argument conversion runs script that calls host methods in turn.
    thread_local std::unordered_map<OverloadKey, std::unique_ptr<OverloadSet>, OverloadKeyHash> sets;
    std::unique_ptr<OverloadSet> &entry = sets[key];
    if (!entry) {
        entry.reset(new OverloadSet);
        entry->name = methodAt(meta, callType, initialIndex).name();
        // The search goes downwards only, so `initialIndex` has to be the highest index among the
        // overloads meant to take part. The order is kept in `indexes` and decides which method
        // resolve() looks at first.
        for (int index = initialIndex; index >= 0; --index) {
            if (index == initialIndex || hasName(methodAt(meta, callType, index), entry->name))
                entry->indexes.push_back(index);
        }
        // Sized once, with null entries that resolve() fills in as it describes the methods.
        entry->descriptions.resize(entry->indexes.size());
    }
    slot = Recent{key, entry.get()};
    return *entry;
}

// True when the class (or a super class) declares the VScriptable interface. Asked on every call:
// the answers sit in a small direct-mapped table per thread.
bool isScriptableClass(const VMetaObject *meta, VObject *object)
{
    struct Entry {
        const VMetaObject *meta;
        bool answer;
    };
    thread_local Entry entries[64];
    // The low four address bits are dropped because they vary little between meta-objects. An
    // unused entry has a null meta and so matches no class; a class that shares the slot with
    // another costs a fresh lookup, not a wrong answer.
    Entry &entry = entries[(reinterpret_cast<uintptr_t>(meta) >> 4) & 63];
    if (entry.meta != meta)
        entry = Entry{meta, VScriptablePrivate::fromVObject(object) != nullptr};
    return entry.answer;
}

// An answer about the member at `index` of `meta` that never changes, asked on every call: the
// answers sit in a small direct-mapped table per thread (one table per call site).
template <typename Compute>
auto rememberedPerMember(const VMetaObject *meta, int index, Compute compute) -> decltype(compute())
{
    // Every lambda has its own type, so each call site instantiates this function anew and gets
    // its own static table. That is why the name hash of method 3 and the traits of property 3 of
    // one class cannot be mixed up.
    struct Entry {
        const VMetaObject *meta;
        int index;
        decltype(compute()) answer;
    };
    thread_local Entry entries[64];
    Entry &entry = entries[((reinterpret_cast<uintptr_t>(meta) >> 4) ^ uintptr_t(index)) & 63];
    // Both parts of the key are compared, since different members can share one of the 64 slots. A
    // zeroed entry has index 0 but a null meta, so member 0 is not mistaken for a remembered one.
    if (entry.meta != meta || entry.index != index)
        entry = Entry{meta, index, compute()};
    return entry.answer;
}

// True when the method is named `name` (its signature is "name(...)").
bool hasName(const VMetaMethod &method, const VByteArray &name)
{
    // Compares against the signature directly, which saves building a name for each method looked
    // at. The test for "(" after the prefix keeps "set" from matching "setValue(int)"; it is
    // evaluated only when the whole prefix matched.
    const char *signature = method.signature();
    size_t length = size_t(name.size());
    return std::strncmp(signature, name.constData(), length) == 0 && signature[length] == '(';
}

// The distance a converted argument adds for a parameter of type `type`.
int conversionDistance(VS::ExecState *exec, JSValue value, const VScriptMetaType &type)
{
    // This only ranks a conversion that has already succeeded: 0 is a perfect fit and 10 the
    // poorest. For a number, f(double) costs 0 and f(int) costs 4, so with both present the double
    // overload wins. The distances of all arguments are added up, and convertCommonArgument() has
    // to use the same figures.
    int id = type.effectiveTypeId();
    if (value.isNumber()) {
        switch (id) {
        case VMetaType::Double:
            return 0;
        case VMetaType::Float:
            return 1;
        case VMetaType::LongLong:
        case VMetaType::ULongLong:
            return 2;
        case VMetaType::Long:
        case VMetaType::ULong:
            return 3;
        case VMetaType::Int:
        case VMetaType::UInt:
            return 4;
        case VMetaType::Short:
        case VMetaType::UShort:
            return 5;
        case VMetaType::Char:
        case VMetaType::UChar:
            return 6;
        default:
            return 10;
        }
    }
    if (value.isString())
        return id == VMetaType::VString ? 0 : 10;
    if (value.isBoolean())
        return id == VMetaType::Bool ? 0 : 10;
    if (value.isNull()) {
        // The name test lets null fit pointer types that are neither of the two built-in ones,
        // such as a registered "Foo*".
        if (id == VMetaType::VoidStar || id == VMetaType::VObjectStar || type.name.endsWith("*"))
            return 0;
        return 10;
    }
    if (!value.isObject())
        return 10;
    JSObject *object = asObject(value);
    // A date fits the full date and time best; date alone and time alone each lose a part and rank
    // behind it.
    if (object->inherits(&DateInstance::info)) {
        switch (id) {
        case VMetaType::VDateTime:
            return 0;
        case VMetaType::VDate:
            return 1;
        case VMetaType::VTime:
            return 2;
        default:
            return 10;
        }
    }
    if (object->inherits(&RegExpObject::info))
        return id == VMetaType::VRegExp ? 0 : 10;
    // A wrapped variant fits a variant parameter, or a parameter of exactly the type it holds;
    // anything else needed a conversion and counts as far.
    if (const VVariant *variant = VScriptEnginePrivate::variantOfWrapper(value))
        return type.isVariant() || variant->userType() == id ? 0 : 10;
    if (object->inherits(&JSArray::info))
        return id == VMetaType::VStringList || id == VMetaType::VVariantList ? 5 : 10;
    if (vobjectDelegateOf(value)) {
        if (id == VMetaType::VObjectStar || (VMetaType::typeFlags(id) & VMetaType::PointerToVObject))
            return 0;
        return 10;
    }
    (void)exec;
    return 10;
}

// A number that is one of the enumeration's values, or a string that is one of its keys.
bool enumValueOf(VS::ExecState *exec, JSValue value, const VMetaEnum &enumerator, int &result)
{
    // The comparison is made in double, so 1.5 matches no key rather than being cut to 1. With
    // keys of value 1 and 2, the number 3 is refused as well. `result` is written on success only.
    if (value.isNumber()) {
        double number = value.uncheckedGetNumber();
        for (int k = 0; k < enumerator.keyCount(); ++k) {
            if (double(enumerator.value(k)) == number) {
                result = enumerator.value(k);
                return true;
            }
        }
        return false;
    }
    if (value.isString()) {
        VString key = toVString(value.toString(exec));
        bool ok = false;
        int found = enumerator.keyToValue(key.toLatin1().constData(), &ok);
        if (ok)
            result = found;
        return ok;
    }
    return false;
}

// Replaces the variant in place: cheaper than assigning a temporary, on every argument of a call.
template <typename T> void emplace(VVariant &slot, T &&value)
{
    // Between the two statements the slot holds no object, so `value` must not refer to anything
    // inside the slot. The slot must have been constructed before.
    slot.~VVariant();
    new (&slot) VVariant(std::forward<T>(value));
}

// The converted arguments of one candidate: slot 0 is the return value. Methods of up to nine
// parameters keep their values inline; only the slots a method uses are constructed, since every
// call makes one of these.
class MetaArguments {
public:
    // callPlainMethod() sizes its own storage by this figure too: one return value and nine
    // arguments.
    static constexpr int inlineCount = 10;

    MetaArguments() = default;
    ~MetaArguments() { destroyInline(); }
    // Empties the storage for a method of `count` types.
    void reset(int count)
    {
        // Has to run before m_count changes, because the old count tells how many inline values
        // are alive. Values on the heap are released by the clear() that follows.
        destroyInline();
        m_heap.clear();
        m_count = count;
        if (count > inlineCount) {
            m_heap.resize(size_t(count));
            m_values = m_heap.data();
        } else {
            for (int i = 0; i < count; ++i)
                new (inlineSlot(i)) VVariant();
            m_values = inlineSlot(0);
        }
    }
    // m_values may point into the object itself, so it is set afresh instead of being copied. The
    // source keeps its count and still destroys its moved-from inline values; it needs a reset()
    // before it is used again, which resolve() does for each overload it converts for.
    MetaArguments(MetaArguments &&other) noexcept : m_count(other.m_count), m_heap(std::move(other.m_heap))
    {
        if (m_count > inlineCount) {
            m_values = m_heap.data();
        } else {
            for (int i = 0; i < m_count; ++i)
                new (inlineSlot(i)) VVariant(std::move(*other.inlineSlot(i)));
            m_values = inlineSlot(0);
        }
    }
    MetaArguments(const MetaArguments &) = delete;
    MetaArguments &operator=(const MetaArguments &) = delete;

    VVariant &operator[](int i) { return m_values[i]; }
    int count() const { return m_count; }

private:
    VVariant *inlineSlot(int i) { return reinterpret_cast<VVariant *>(m_inline) + i; }
    // With more than ten slots in use the values live in m_heap and no inline slot was
    // constructed, so there is nothing to destroy here. m_count then stays as it is until reset()
    // overwrites it.
    void destroyInline()
    {
        if (m_count > inlineCount)
            return;
        for (int i = 0; i < m_count; ++i)
            inlineSlot(i)->~VVariant();
        m_count = 0;
    }

    int m_count = 0;
    // Raw bytes, so creating a MetaArguments constructs no variant. Just the first m_count slots
    // hold live objects, and none do while the heap is in use.
    alignas(VVariant) unsigned char m_inline[inlineCount * sizeof(VVariant)];
    std::vector<VVariant> m_heap;
    // Points at the inline slots or at the heap, and is null until the first reset(), which must
    // come before any indexing.
    VVariant *m_values = nullptr;
};

// An overload that could be called but was not an exact match. It owns a copy of the description,
// since an unresolved one is overwritten during the search, and it keeps the converted arguments
// so that the chosen candidate is called without running conversions a second time.
struct Candidate {
    int distance;
    int index;
    VScriptMetaMethod method;
    MetaArguments arguments;
};

// A default value of `type`; the common types without a trip through the type registry.
VVariant defaultVariant(int type)
{
    switch (type) {
    case VMetaType::Int:
        return VVariant(0);
    case VMetaType::Double:
        return VVariant(0.0);
    case VMetaType::Bool:
        return VVariant(false);
    default:
        return VVariant(type, nullptr);
    }
}

// The conversions every call makes most: a number to int or double, a boolean to bool, a string
// to VString, for types the host has no conversion of its own for.
bool convertCommonArgument(VS::ExecState *exec, JSValue value, int type, VVariant &slot, int &distance)
{
    // The distances agree with conversionDistance(): 4 for an int, 0 for the others. A number not
    // held as an int32, such as 1.5, is refused for Int and takes the general conversion.
    switch (type) {
    case VMetaType::Int:
        if (!value.isInt32Fast())
            return false;
        emplace(slot, int(value.getInt32Fast()));
        distance += 4;
        break;
    case VMetaType::Double:
        if (!value.isNumber())
            return false;
        emplace(slot, value.uncheckedGetNumber());
        break;
    case VMetaType::Bool:
        if (!value.isBoolean())
            return false;
        emplace(slot, value.isTrue());
        break;
    case VMetaType::VString:
        if (!value.isString())
            return false;
        emplace(slot, toVString(value.toString(exec)));
        break;
    default:
        return false;
    }
    // When the engine has its own entry for the type, the answer is false although the slot and
    // `distance` may already have changed. The caller must then discard both.
    return !scriptEngineFromExec(exec)->typeInfo(type);
}

// Converts script argument `value` for parameter `type` into `slot`; adds to `distance`. False
// when it does not convert; an exception raised by the conversion is left pending.
bool convertArgument(VS::ExecState *exec, const VMetaObject *meta, JSValue value, const VScriptMetaType &type,
                     VVariant &slot, int &distance)
{
    // For an unknown type the pointer is looked up by the type's name and stored as a plain
    // pointer. The meta-call then gets the address of that pointer, which is what a parameter of a
    // pointer type is read from. No distance is added.
    if (type.isUnresolved()) {
        void *pointer = VScriptEnginePrivate::convertToNativeVObject(exec, value, type.name);
        if (!pointer)
            return false;
        slot = VVariant(VMetaType::VoidStar, &pointer);
        return true;
    }
    if (type.isVariant()) {
        if (const VVariant *variant = VScriptEnginePrivate::variantOfWrapper(value)) {
            slot = VVariant(VMetaType::VVariant, variant);
            return true;
        }
        VVariant converted = VScriptEnginePrivate::toVariant(exec, value);
        // An invalid variant means failure, except for undefined and null, where it is accepted as
        // the value.
        if (!converted.isValid() && !value.isUndefinedOrNull())
            return false;
        slot = VVariant(VMetaType::VVariant, &converted);
        return true;
    }
    int id = type.effectiveTypeId();
    // Enum parameters skip the general conversion: their effective type is int, so any number
    // would pass, even one that is no value of the enumeration.
    if (!type.isMetaEnum()) {
        // A separate counter, because convertCommonArgument() may add to it and still answer
        // false; `distance` must then stay as it was. The slot is overwritten below in that case.
        int common = 0;
        if (convertCommonArgument(exec, value, id, slot, common)) {
            distance += common;
            return true;
        }
        slot = defaultVariant(id);
        if (VScriptEnginePrivate::convertValue(exec, value, id, slot.data())) {
            distance += conversionDistance(exec, value, type);
            return true;
        }
        // An exception from script code run by the conversion ends the attempt, so that the
        // fallbacks below do not run with it pending.
        if (exec->hadException())
            return false;
        if (const VVariant *variant = VScriptEnginePrivate::variantOfWrapper(value)) {
            // convert() changes the variant in place, so it works on a copy and the script's own
            // variant keeps its value.
            VVariant copy = *variant;
            if (copy.canConvert(id) && copy.convert(id)) {
                if (variant->userType() != id)
                    distance += 10;
                slot = copy;
                return true;
            }
            // Lets a variant holding a "Foo*" serve a parameter of type "Foo": the pointee is
            // copied into the slot. A null pointer has nothing to copy and falls through.
            const char *variantTypeName = VMetaType::typeName(variant->userType());
            if (variantTypeName && VByteArray(variantTypeName) == type.name + "*") {
                const void *pointee = *static_cast<void *const *>(variant->constData());
                if (pointee) {
                    slot = VVariant(id, pointee);
                    distance += 10;
                    return true;
                }
            }
        }
    }
    // Reached by enum parameters, and by registered types that refused the value but share their
    // name with an enumerator of the class.
    if (value.isNumber() || value.isString()) {
        int enumIndex = type.isMetaEnum() ? type.typeId : indexOfMetaEnum(meta, type.name);
        int enumValue = 0;
        if (enumIndex >= 0 && enumValueOf(exec, value, meta->enumerator(enumIndex), enumValue)) {
            slot = VVariant(enumValue);
            // The highest cost, so a plain number type is preferred: for the argument 1, f(int)
            // costs 4 and f(Mode) costs 10.
            distance += 10;
            return true;
        }
    }
    return false;
}

// Gives one indented signature per line without a final line break, ready to end an error message.
VString signatureLines(const VMetaObject *meta, HostCallType callType, const std::vector<int> &indexes)
{
    VString text;
    for (size_t i = 0; i < indexes.size(); ++i) {
        if (i)
            text.append(VLatin1String("\n"));
        text.append(VLatin1String("    "));
        text.append(VString::fromLatin1(methodAt(meta, callType, indexes[i]).signature()));
    }
    return text;
}

JSValue throwText(VS::ExecState *exec, ErrorType type, const VString &text)
{
    return throwError(exec, type, toUString(text));
}

// The meta-call itself, with the arguments in place.
void callHostMethod(VScriptEnginePrivate *engine, HostCallType callType, const VMetaObject *meta, int index,
                    VObject *target, void **argv)
{
    // A constructor has no target yet, so there is no scope to set up and no object to dispatch
    // through. The new object comes back through argv[0].
    if (callType == HostCallType::Constructor) {
        meta->static_metacall(VMetaObject::CreateInstance, index, argv);
        return;
    }
    VScriptable *scriptable =
        isScriptableClass(meta, target) ? VScriptablePrivate::fromVObject(target) : nullptr;
    // A named local, so that it lasts until the meta-call has returned.
    VScriptablePrivate::EngineScope scope(target, scriptable, engine->q());
    VMetaObject::metacall(target, VMetaObject::InvokeMetaMethod, index, argv);
}

// The call, once resolution chose a method.
JSValue invokeMethod(VS::ExecState *exec, HostCallType callType, const VMetaObject *meta, int index,
                     const VScriptMetaMethod &method, MetaArguments &arguments, VObject *target)
{
    // Builds argv by pointing into `arguments`, which must therefore stay unchanged until the
    // result has been read. An unresolved return type does not get here, because resolve() skips
    // such methods.
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    int count = int(method.types.size());
    void *inlinePointers[MetaArguments::inlineCount];
    std::vector<void *> heapPointers;
    void **argv = inlinePointers;
    if (count > MetaArguments::inlineCount) {
        heapPointers.resize(size_t(count));
        argv = heapPointers.data();
    }
    // Slot 0 receives the return value: null when there is none, the variant itself when the
    // method returns a variant, otherwise the storage inside the variant that resolve() prepared
    // with the right type.
    const VScriptMetaType &returnType = method.types[0];
    if (returnType.effectiveTypeId() == VMetaType::Void && !returnType.isVariant())
        argv[0] = nullptr;
    else if (returnType.isVariant())
        argv[0] = &arguments[0];
    else
        argv[0] = arguments[0].data();
    // A variant parameter is given the address of the VVariant; for other types the method expects
    // the address of the value inside it.
    for (int i = 1; i < count; ++i)
        argv[i] =
            method.types[size_t(i)].isVariant() ? static_cast<void *>(&arguments[i]) : arguments[i].data();

    callHostMethod(engine, callType, meta, index, target, argv);

    // An exception raised while the method ran takes precedence over whatever it returned.
    if (exec->hadException())
        return exec->exception();
    if (returnType.isVariant())
        return VScriptEnginePrivate::zelkValueFromVariant(exec, arguments[0]);
    int returnId = returnType.effectiveTypeId();
    if (returnId == VMetaType::Void)
        return jsUndefined();
    // An empty result means that no script value could be made directly for the type; the value is
    // then handed over wrapped as a variant.
    JSValue result = VScriptEnginePrivate::create(exec, returnId, arguments[0].constData());
    if (!result)
        result = VScriptEnginePrivate::newVariantForConversion(exec, arguments[0]);
    return result;
}

// Holds what resolve() found: an exception, a chosen method, or candidates, and failing those the
// lists from which the error text is made. chosenMethod can point at firstUnresolved in this same
// object, so a Resolution has to stay in place while it is used.
struct Resolution {
    const VScriptMetaMethod *chosenMethod = nullptr; // an exact match, with its arguments in `work`
    int chosenIndex = -1;
    // Reused for each overload. The values belong to the chosen method if there is one, and are
    // moved into the Candidate otherwise.
    MetaArguments work;
    // Only the front is kept as the best candidate; the rest are not fully sorted. Holding
    // pointers makes an insertion at the front cheap.
    std::vector<std::unique_ptr<Candidate>> candidates;
    JSValue exception;
    std::vector<int> tooFewArguments;
    std::vector<int> conversionFailures;
    std::vector<int> unresolved;
    // Copied from the first method with an unknown type for the error text, and reused as the home
    // of a chosen method's description when that has an unknown type.
    VScriptMetaMethod firstUnresolved;
};

void resolve(VS::ExecState *exec, HostCallType callType, const ArgList &args, const VMetaObject *meta,
             int initialIndex, bool maybeOverloaded, Resolution &resolution)
{
    // Cleared first, so that a pending exception seen during the search can only come from a
    // conversion.
    exec->clearException();
    OverloadSet &overloads = overloadsOf(meta, callType, initialIndex);
    int argumentCount = int(args.size());
    VScriptMetaMethod unresolvedDescription;
    for (size_t position = 0; position < overloads.indexes.size(); ++position) {
        int index = overloads.indexes[position];
        const VScriptMetaMethod *description = overloads.descriptions[position].get();
        if (!description) {
            VScriptMetaMethod fresh = describeMethod(meta, methodAt(meta, callType, index), callType);
            if (fresh.firstUnresolvedIndex < 0) {
                overloads.descriptions[position].reset(new VScriptMetaMethod(std::move(fresh)));
                description = overloads.descriptions[position].get();
            } else {
                // An incomplete description is not kept in the set, so it is made anew on the next
                // call. It lives outside the loop because `method` refers to it, and the next
                // incomplete overload overwrites it; whatever must last longer is copied.
                unresolvedDescription = std::move(fresh);
                description = &unresolvedDescription;
            }
        }
        const VScriptMetaMethod &method = *description;
        // Missing arguments rule an overload out. Surplus arguments do not: they are ignored, but
        // they keep the match from counting as exact.
        if (argumentCount < method.argumentCount()) {
            resolution.tooFewArguments.push_back(index);
            continue;
        }
        if (method.firstUnresolvedIndex >= 0) {
            if (resolution.unresolved.empty())
                resolution.firstUnresolved = method;
            resolution.unresolved.push_back(index);
            // An unknown return type leaves no way to provide storage for the result. An unknown
            // parameter type may still work, since convertArgument() can find the object by the
            // type's name.
            if (method.firstUnresolvedIndex == 0)
                continue;
        }

        MetaArguments &arguments = resolution.work;
        arguments.reset(int(method.types.size()));
        const VScriptMetaType &returnType = method.types[0];
        // Gives slot 0 a default value of the return type, because invokeMethod() passes its
        // data() to the method as the place to write the result.
        if (!returnType.isVariant() && returnType.effectiveTypeId() != VMetaType::Void &&
            !returnType.isUnresolved())
            emplace(arguments[0], defaultVariant(returnType.effectiveTypeId()));

        int distance = 0;
        bool converted = true;
        for (int i = 0; converted && i < method.argumentCount(); ++i) {
            JSValue value = i < argumentCount ? args.at(size_t(i)) : jsUndefined();
            converted =
                convertArgument(exec, meta, value, method.types[size_t(i + 1)], arguments[i + 1], distance);
            // An exception stops the whole search: trying further overloads would run more script
            // code with an error outstanding.
            if (exec->hadException()) {
                resolution.exception = exec->exception();
                return;
            }
        }

        if (converted) {
            // An exact match ends the search; so does the only method that could be called.
            bool alone = !maybeOverloaded || overloads.indexes.size() == 1;
            // For f(double) called with 2.5 the counts agree and the distance is 0, so the lower
            // indexes are not looked at. With surplus arguments the first test fails, and the
            // search goes on unless this is the sole overload.
            if ((argumentCount == method.argumentCount() && distance == 0) ||
                (alone && resolution.candidates.empty())) {
                resolution.chosenIndex = index;
                // unresolvedDescription ends with this function, so the description is copied into
                // the resolution before a pointer to it is handed out.
                if (&method == &unresolvedDescription) {
                    resolution.firstUnresolved = method;
                    resolution.chosenMethod = &resolution.firstUnresolved;
                } else {
                    resolution.chosenMethod = &method;
                }
                return;
            }
            // An inherited method with the same parameter types as a candidate already found is
            // the one that candidate redeclares. Without this check both would have equal count
            // and distance, and the call would be reported as ambiguous. Return types are left out
            // of the comparison.
            bool redeclared = false;
            if (callType != HostCallType::Constructor && index < meta->methodOffset()) {
                for (const auto &other : resolution.candidates) {
                    if (other->method.types.size() != method.types.size())
                        continue;
                    bool same = true;
                    for (size_t t = 1; same && t < method.types.size(); ++t)
                        same = other->method.types[t].name == method.types[t].name;
                    if (same) {
                        redeclared = true;
                        break;
                    }
                }
            }
            if (!redeclared) {
                std::unique_ptr<Candidate> entry(
                    new Candidate{distance, index, method, std::move(arguments)});
                // More parameters win, then the smaller distance. An equal candidate also goes to
                // the front, which puts it next to the one it ties with: distances 4, 10, 4 at the
                // same count end as 4, 4, 10. The ambiguity checks rely on this, since they
                // compare the first two entries only.
                bool front = resolution.candidates.empty();
                if (!front) {
                    const Candidate &first = *resolution.candidates.front();
                    int count = entry->method.argumentCount();
                    front = count > first.method.argumentCount() ||
                            (count == first.method.argumentCount() && distance <= first.distance);
                }
                if (front)
                    resolution.candidates.insert(resolution.candidates.begin(), std::move(entry));
                else
                    resolution.candidates.push_back(std::move(entry));
            }
        } else if (method.firstUnresolvedIndex < 0) {
            // Methods with an unknown type were already listed in `unresolved`, which leads to the
            // more telling message.
            resolution.conversionFailures.push_back(index);
        }
        if (!maybeOverloaded)
            break;
    }
}

// Stores an int or double that needs no conversion as it is, unless the host converts the type
// itself; answers whether it did.
bool storeUnconverted(VScriptEnginePrivate *engine, JSValue value, int type, void *storage)
{
    // On false the storage is untouched and the caller has to run the general conversion. A number
    // not held as an int32 is refused for Int and goes that way.
    if (type == VMetaType::Int && value.isInt32Fast() && !engine->typeInfo(type)) {
        *static_cast<int *>(storage) = int(value.getInt32Fast());
        return true;
    }
    if (type == VMetaType::Double && value.isNumber() && !engine->typeInfo(type)) {
        *static_cast<double *>(storage) = value.uncheckedGetNumber();
        return true;
    }
    return false;
}

// A number or boolean type, to which every script value converts.
bool isNumberOrBoolType(const VScriptMetaType &type)
{
    // The kind is tested first, because an enum's typeId is an enumerator index that could happen
    // to lie in this range. The range test relies on the number types having adjacent ids from
    // Bool to Double.
    return type.kind == VScriptMetaType::MetaTypeKind && type.typeId >= VMetaType::Bool &&
           type.typeId <= VMetaType::Double;
}

// The call of a method that has no overloads and takes and answers only numbers and booleans (or
// answers nothing): resolution could only choose it, and every argument converts, so the values
// go straight into plain storage. Answers false, having done nothing, for any other call.
bool callPlainMethod(VS::ExecState *exec, const ArgList &args, const VMetaObject *meta, int initialIndex,
                     bool maybeOverloaded, VObject *target, JSValue &result)
{
    // All conditions are checked before anything is converted or cleared, so that after false the
    // general path starts from an untouched state.
    OverloadSet &overloads = overloadsOf(meta, HostCallType::Method, initialIndex);
    if (maybeOverloaded && overloads.indexes.size() != 1)
        return false;
    // Descriptions are filled in by resolve() alone, so the first call of a method finds null and
    // takes the general path; later calls can be answered here. Entry 0 is the method at
    // `initialIndex`.
    const VScriptMetaMethod *method = overloads.descriptions[0].get();
    constexpr int maximumArguments = MetaArguments::inlineCount - 1;
    if (!method || method->argumentCount() > maximumArguments || int(args.size()) < method->argumentCount())
        return false;
    const VScriptMetaType &returnType = method->types[0];
    bool returnsNothing =
        returnType.kind == VScriptMetaType::MetaTypeKind && returnType.typeId == VMetaType::Void;
    if (!returnsNothing && !isNumberOrBoolType(returnType))
        return false;
    for (int i = 1; i <= method->argumentCount(); ++i) {
        if (!isNumberOrBoolType(method->types[size_t(i)]))
            return false;
    }

    exec->clearException();
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    // Each member is a kind of value the accepted types need room for, 64-bit integers included.
    // All start as zero.
    union Plain {
        int integer;
        double number;
        bool boolean;
        long long wide;
    } storage[MetaArguments::inlineCount] = {};
    void *argv[MetaArguments::inlineCount];
    argv[0] = returnsNothing ? nullptr : &storage[0];
    for (int i = 1; i <= method->argumentCount(); ++i) {
        JSValue value = args.at(size_t(i - 1));
        int type = method->types[size_t(i)].typeId;
        argv[i] = &storage[i];
        if (storeUnconverted(engine, value, type, &storage[i]))
            continue;
        // Numbers and booleans take every value: only an exception can stop the conversion.
        (void)VScriptEnginePrivate::convertValue(exec, value, type, &storage[i]);
        // Answers true although the method was not called: the conversion may have run script
        // code, and the general path would run it again.
        if (exec->hadException()) {
            result = exec->exception();
            return true;
        }
    }
    callHostMethod(engine, HostCallType::Method, meta, initialIndex, target, argv);
    if (exec->hadException())
        result = exec->exception();
    else
        result = returnsNothing ? jsUndefined()
                                : VScriptEnginePrivate::create(exec, returnType.typeId, &storage[0]);
    return true;
}

} // namespace

// Tries the short path, then full resolution. The failures are reported by how close the call
// came: ambiguity, then arguments that did not convert, then unknown types, and too few arguments
// last.
JSValue delegateHostMethod(VS::ExecState *exec, HostCallType callType, const ArgList &args,
                           const VMetaObject *meta, int initialIndex, bool maybeOverloaded, VObject *target)
{
    JSValue plainResult;
    if (callType == HostCallType::Method &&
        callPlainMethod(exec, args, meta, initialIndex, maybeOverloaded, target, plainResult))
        return plainResult;
    Resolution resolution;
    resolve(exec, callType, args, meta, initialIndex, maybeOverloaded, resolution);
    if (resolution.exception)
        return resolution.exception;
    if (resolution.chosenMethod)
        return invokeMethod(exec, callType, meta, resolution.chosenIndex, *resolution.chosenMethod,
                            resolution.work, target);
    VString name = VString::fromLatin1(methodAt(meta, callType, initialIndex).name().constData());
    if (!resolution.candidates.empty()) {
        // Comparing the first two entries is enough, since resolve() places a tie side by side at
        // the front. The message lists all candidates, not just the tied ones.
        if (resolution.candidates.size() > 1) {
            const Candidate &first = *resolution.candidates[0];
            const Candidate &second = *resolution.candidates[1];
            if (first.method.argumentCount() == second.method.argumentCount() &&
                first.distance == second.distance) {
                std::vector<int> indexes;
                for (const auto &candidate : resolution.candidates)
                    indexes.push_back(candidate->index);
                VString text = VLatin1String("ambiguous call of overloaded function ") + name +
                               VLatin1String("(); candidates were\n") +
                               signatureLines(meta, callType, indexes);
                return throwText(exec, TypeError, text);
            }
        }
        Candidate &chosen = *resolution.candidates[0];
        return invokeMethod(exec, callType, meta, chosen.index, chosen.method, chosen.arguments, target);
    }
    if (!resolution.conversionFailures.empty()) {
        VString text = VLatin1String("incompatible type of argument(s) in call to ") + name +
                       VLatin1String("(); candidates were\n") +
                       signatureLines(meta, callType, resolution.conversionFailures);
        return throwText(exec, TypeError, text);
    }
    if (!resolution.unresolved.empty()) {
        const VScriptMetaMethod &method = resolution.firstUnresolved;
        // Position 0 is the return type, so the position of a parameter is already the argument
        // number counted from 1.
        int position = method.firstUnresolvedIndex;
        VString typeName = VString::fromLatin1(method.types[size_t(position)].name.constData());
        VString text = VLatin1String("cannot call ") + name + VLatin1String("(): ");
        if (position == 0)
            text += VLatin1String("unknown return type `") + typeName + VLatin1String("'");
        else
            text += VLatin1String("argument ") + VString::number(position) +
                    VLatin1String(" has unknown type `") + typeName + VLatin1String("'");
        text += VLatin1String(" (register the type with vScriptRegisterMetaType())");
        return throwText(exec, TypeError, text);
    }
    // Reached when no overload got as far as having its arguments looked at, so the call had fewer
    // arguments than each of them asks for.
    VString text = VLatin1String("too few arguments in call to ") + name +
                   VLatin1String("(); candidates are\n") +
                   signatureLines(meta, callType, resolution.tooFewArguments);
    return throwText(exec, SyntaxError, text);
}

// Answers which method a call would choose, without calling it. The result is -1 for a failed
// conversion, no match or a tie. The conversions really take place, so script code may run, and an
// exception from it is left pending for the caller.
int resolveHostMethod(VS::ExecState *exec, const ArgList &args, const VMetaObject *meta, int initialIndex,
                      bool maybeOverloaded)
{
    Resolution resolution;
    resolve(exec, HostCallType::Method, args, meta, initialIndex, maybeOverloaded, resolution);
    if (resolution.exception)
        return -1;
    if (resolution.chosenMethod)
        return resolution.chosenIndex;
    if (resolution.candidates.empty())
        return -1;
    if (resolution.candidates.size() > 1) {
        const Candidate &first = *resolution.candidates[0];
        const Candidate &second = *resolution.candidates[1];
        if (first.method.argumentCount() == second.method.argumentCount() &&
            first.distance == second.distance)
            return -1;
    }
    return resolution.candidates[0]->index;
}

// ---- VxFunction

namespace {

// FNV-1a over the name part of the signature, folded to 16 bits.
uint32_t methodNameHash(const VMetaMethod &method)
{
    // Stops at the parenthesis, so all overloads of a name have the same hash and the check in
    // VxFunction::call() concerns the name alone.
    uint32_t hash = 2166136261u;
    for (const char *c = method.signature(); *c && *c != '('; ++c)
        hash = (hash ^ uint8_t(*c)) * 16777619u;
    return (hash ^ (hash >> 16)) & 0xFFFF;
}

// The same for the method at `index` of `meta`, which every call checks.
uint32_t methodNameHashAt(const VMetaObject *meta, int index)
{
    return rememberedPerMember(meta, index, [&] { return methodNameHash(meta->method(index)); });
}

} // namespace

// Two classes here report the name "Function"; inherits() tells them apart by the address of their
// info.
const ClassInfo VxFunction::info = {"Function", &InternalFunction::info, nullptr, nullptr};

VxFunction::VxFunction(VS::ExecState *exec, JSObject *wrapper, int initialIndex, bool maybeOverloaded,
                       const Identifier &name)
    : InternalFunction(exec, RefPtr<Structure>(exec->lexicalGlobalObject()->prototypeFunctionStructure()),
                       name),
      m_wrapper(wrapper), m_initialIndex(uint32_t(initialIndex)), m_maybeOverloaded(maybeOverloaded),
      m_nameHash(0)
{
    // Records the name the index stood for when the function was made. call() compares it, because
    // the wrapper may later be bound to an object of another class. Without a host object the hash
    // stays 0.
    if (VObject *host = vobjectFromValue(wrapper))
        m_nameHash = methodNameHash(host->metaObject()->method(initialIndex));
}

CallType VxFunction::getCallData(CallData &callData)
{
    callData.native.function = call;
    return CallTypeHost;
}

void VxFunction::markChildren(MarkStack &markStack)
{
    InternalFunction::markChildren(markStack);
    // Script may keep the function and drop the object, as in `var f = obj.method`. The function
    // finds its host object through the wrapper, so the wrapper has to stay alive with it.
    if (m_wrapper)
        markStack.append(m_wrapper);
}

// Asks the wrapper anew each time instead of keeping a pointer, so the answer is null once the
// host object is gone.
VObject *VxFunction::object() const
{
    return vobjectFromValue(m_wrapper);
}

// A method with default arguments is followed by clones with fewer parameters. If f(int,int) is at
// 5 and its clone f(int) at 6, an initial index of 6 leads back to 5.
int VxFunction::mostGeneralMethod(const VMetaObject *meta) const
{
    int index = initialIndex();
    if (m_maybeOverloaded) {
        while (index > 0 && (meta->method(index).attributes() & VMetaMethod::Cloned))
            --index;
    }
    return index;
}

// Starts below the most general method, so neither that method nor its own clones appear. The rest
// come in falling index order, including clones of other overloads.
VList<int> VxFunction::overloadedIndexes(const VMetaObject *meta) const
{
    VList<int> result;
    if (!m_maybeOverloaded)
        return result;
    int general = mostGeneralMethod(meta);
    VByteArray name = meta->method(general).name();
    for (int index = general - 1; index >= 0; --index) {
        if (hasName(meta->method(index), name))
            result.append(index);
    }
    return result;
}

// Repeats the resolution for the arguments of `context`, to tell which overload they select.
// Whenever that gives no clear answer, or the object is gone or of a class with fewer methods, the
// initial index is returned.
int VxFunction::specificIndex(const VScriptContext *context) const
{
    if (!m_maybeOverloaded)
        return initialIndex();
    VObject *host = object();
    if (!host || !context || initialIndex() >= host->metaObject()->methodCount())
        return initialIndex();
    ExecState *frame = reinterpret_cast<ExecState *>(const_cast<VScriptContext *>(context));
    // Keeps the converted values visible to the collector while later conversions allocate.
    MarkedArgumentBuffer args;
    VScriptEnginePrivate *engine = scriptEngineFromExec(frame);
    for (int i = 0; i < context->argumentCount(); ++i)
        args.append(engine->scriptValueToZelkValue(context->argument(i)));
    // Conversions may run script and throw while a snapshot is taken: the exception pending
    // before stays, and a new one is dropped.
    int index;
    {
        // The inner clearException() must stay within this block: it drops what the resolution
        // raised, before the end of `pending` brings the earlier exception back.
        SavedException pending(frame);
        index = resolveHostMethod(frame, args, host->metaObject(), initialIndex(), m_maybeOverloaded);
        frame->clearException();
    }
    return index >= 0 ? index : initialIndex();
}

JSValue VxFunction::call(VS::ExecState *exec, JSObject *callee, JSValue thisValue, const ArgList &args)
{
    if (!callee->inherits(&VxFunction::info))
        return throwError(exec, TypeError, "callee is not a VxFunction object");
    VxFunction *function = static_cast<VxFunction *>(callee);
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    // Done before the host object is asked for, so an object deleted here is seen as gone below.
    disposePendingHostObjects(engine);

    ExecState *previous = engine->currentFrame;
    engine->currentFrame = exec;
    ExecState *frame = engine->pushContext(exec, thisValue, args, callee);
    // No new frame means the stack limit was reached. currentFrame is put back before throwing,
    // and there is no context to pop.
    if (!frame) {
        engine->currentFrame = previous;
        return throwError(exec, createStackOverflowError(exec));
    }
    JSValue result;
    VObject *host = function->object();
    if (!host) {
        result = throwError(frame, GeneralError, "cannot call function of deleted VObject");
    } else {
        const VMetaObject *meta = host->metaObject();
        VObject *target = host;
        int index = function->initialIndex();
        // The index is checked first, as the hash lookup would otherwise ask for a method beyond
        // the end. The hash catches a wrapper now bound to a class where this index is a different
        // method.
        if (index >= meta->methodCount() || methodNameHashAt(meta, index) != function->m_nameHash) {
            VString text = VLatin1String("cannot call ") + toVString(function->name(exec)) +
                           VLatin1String("(): the object's class has no such method");
            result = throwText(frame, TypeError, text);
            // This path leaves early and so repeats both steps from the end of the function.
            engine->popContext();
            engine->currentFrame = previous;
            return result;
        }
        // Lets a method borrowed from one object act on another: `a.method.call(b)` runs on b if b
        // is an instance of a's class or of a class derived from it, and on a otherwise. The index
        // comes from a's class, so it would mean nothing for an unrelated object.
        if (VObject *other = vobjectFromValue(engine->toUsableValue(thisValue))) {
            if (other != host && meta->cast(other))
                target = other;
        }
        result = delegateHostMethod(frame, HostCallType::Method, args, meta, index,
                                    function->m_maybeOverloaded, target);
    }
    engine->popContext();
    engine->currentFrame = previous;
    return result;
}

// ---- VxPropertyFunction

const ClassInfo VxPropertyFunction::info = {"Function", &InternalFunction::info, nullptr, nullptr};

VxPropertyFunction::VxPropertyFunction(VS::ExecState *exec, const VMetaObject *meta, int index,
                                       const Identifier &name)
    : InternalFunction(exec, RefPtr<Structure>(exec->lexicalGlobalObject()->prototypeFunctionStructure()),
                       name),
      m_meta(meta), m_index(uint32_t(index)), m_type(0)
{
    // A type id above 0xFFFF leaves m_type at 0, which makes read() and write() go through the
    // meta-property instead of a direct meta-call.
    int type = meta->property(index).userType();
    if (type <= 0xFFFF)
        m_type = uint32_t(type);
}

namespace {

// What every access asks of the meta-property.
struct PropertyTraits {
    bool readable;
    bool writable;
    bool enumType;
};

PropertyTraits propertyTraits(const VMetaObject *meta, int index)
{
    return rememberedPerMember(meta, index, [&] {
        VMetaProperty property = meta->property(index);
        return PropertyTraits{property.isReadable(), property.isWritable(), property.isEnumType()};
    });
}

// Numbers, booleans and plain pointers: values that are plain bytes, zero by default.
bool isPlainValueType(int type)
{
    return (type >= VMetaType::Bool && type <= VMetaType::VoidStar) || type == VMetaType::VObjectStar;
}

} // namespace

JSValue VxPropertyFunction::read(VS::ExecState *exec, VObject *object) const
{
    if (!propertyTraits(m_meta, int(m_index)).readable)
        return jsUndefined();
    if (!m_type)
        return VScriptEnginePrivate::zelkValueFromVariant(exec, m_meta->property(int(m_index)).read(object));
    if (isPlainValueType(m_type)) {
        // The same meta-call into plain storage, which a variant of the type would only wrap.
        union {
            long long integer;
            double number;
            void *pointer;
        } storage{};
        void *argv[] = {&storage};
        VMetaObject::metacall(object, VMetaObject::ReadProperty, m_index, argv);
        return VScriptEnginePrivate::create(exec, m_type, &storage);
    }
    // The meta-call the core's read() makes, without finding the type again.
    VVariant value = m_type == VMetaType::VVariant ? VVariant() : defaultVariant(m_type);
    // A property of type VVariant is read into the variant itself, any other into the value
    // inside, which defaultVariant() created with the right type.
    void *argv[] = {m_type == VMetaType::VVariant ? static_cast<void *>(&value) : value.data()};
    VMetaObject::metacall(object, VMetaObject::ReadProperty, m_index, argv);
    return VScriptEnginePrivate::zelkValueFromVariant(exec, value);
}

void VxPropertyFunction::write(VS::ExecState *exec, VScriptEnginePrivate *engine, VObject *object,
                               JSValue value) const
{
    PropertyTraits traits = propertyTraits(m_meta, int(m_index));
    // Comes before the number path, which would otherwise try to read a key name as a number when
    // the property has a number type. An engine with its own conversion for the type takes
    // precedence.
    if (traits.enumType && value.isString() && !engine->hasDemarshalFunction(m_type)) {
        // The core converts key names.
        m_meta->property(int(m_index)).write(object, VVariant(toVString(value.toString(exec))));
        return;
    }
    if (value && m_type >= VMetaType::Bool && m_type <= VMetaType::Double) {
        // Every script value converts to a number or a boolean: into plain storage, which a
        // variant of the type would only wrap.
        union {
            long long integer;
            double number;
        } storage{};
        if (!storeUnconverted(engine, value, m_type, &storage))
            (void)VScriptEnginePrivate::convertValue(exec, value, m_type, &storage);
        // The direct meta-call below makes no check of its own, so a property that is not writable
        // is left to the core's write() to deal with.
        if (!traits.writable) {
            m_meta->property(int(m_index)).write(object, VVariant(m_type, &storage));
            return;
        }
        void *argv[] = {&storage};
        VMetaObject::metacall(object, VMetaObject::WriteProperty, m_index, argv);
        return;
    }
    VVariant variant = VScriptEnginePrivate::zelkValueToVariant(exec, value, m_type ? m_type : -1);
    // The direct call hands over raw storage that the setter reads as the property's type, so the
    // variant must hold exactly that type. In all other cases the core's write() receives the
    // variant as it is.
    if (!m_type || variant.userType() != m_type || !traits.writable) {
        m_meta->property(int(m_index)).write(object, variant);
        return;
    }
    void *argv[] = {m_type == VMetaType::VVariant ? static_cast<void *>(&variant) : variant.data()};
    VMetaObject::metacall(object, VMetaObject::WriteProperty, m_index, argv);
}

CallType VxPropertyFunction::getCallData(CallData &callData)
{
    callData.native.function = call;
    return CallTypeHost;
}

JSValue VxPropertyFunction::call(VS::ExecState *exec, JSObject *callee, JSValue thisValue,
                                 const ArgList &args)
{
    if (!callee->inherits(&VxPropertyFunction::info))
        return throwError(exec, TypeError, "callee is not a VxPropertyFunction object");
    VxPropertyFunction *function = static_cast<VxPropertyFunction *>(callee);
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);

    // Follows the prototype chain, so a script object that inherits from a wrapper can use the
    // property. The class must be the very one the function was made for, since the property index
    // belongs to it; if there is none on the chain, the answer is undefined.
    VObject *object = nullptr;
    for (JSValue walk = engine->toUsableValue(thisValue); walk.isObject();
         walk = asObject(walk)->prototype()) {
        VObject *candidate = vobjectFromValue(walk);
        if (candidate && candidate->metaObject() == function->m_meta) {
            object = candidate;
            break;
        }
    }
    if (!object)
        return jsUndefined();

    ExecState *previous = engine->currentFrame;
    engine->currentFrame = exec;
    VScriptable *scriptable =
        isScriptableClass(function->m_meta, object) ? VScriptablePrivate::fromVObject(object) : nullptr;
    JSValue result;
    if (!scriptable) {
        result = function->access(exec, engine, object, args);
    } else {
        // A host frame only for objects that can look at it.
        bool pushed = engine->pushContext(exec, thisValue, args, callee) != nullptr;
        {
            // The inner block ends the scope before the frame is popped, undoing the two in
            // reverse order.
            VScriptablePrivate::EngineScope scope(object, scriptable, engine->q());
            result = function->access(exec, engine, object, args);
        }
        if (pushed)
            engine->popContext();
    }
    engine->currentFrame = previous;
    return result;
}

// The number of arguments alone selects reading or writing, and arguments after the first are
// ignored. A write answers the value passed in, not what the property holds afterwards.
JSValue VxPropertyFunction::access(VS::ExecState *exec, VScriptEnginePrivate *engine, VObject *object,
                                   const ArgList &args) const
{
    if (args.isEmpty())
        return read(exec, object);
    write(exec, engine, object, args.at(0));
    return args.at(0);
}

// Assigns without building an argument list where possible. `object` has to be the host object of
// `wrapper`; the result that call() would give is dropped.
void VxPropertyFunction::writeThroughWrapper(VS::ExecState *exec, JSObject *wrapper, VObject *object,
                                             JSValue value)
{
    // The call from script would find `object` first on the wrapper's chain, and would push a
    // host frame for a class that can look at it; only those calls need the argument list.
    if (object->metaObject() != m_meta || isScriptableClass(m_meta, object)) {
        MarkedArgumentBuffer args;
        args.append(value);
        call(exec, this, wrapper, args);
        return;
    }
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    // Sets currentFrame as call() does, since the setter may reach back into the engine.
    ExecState *previous = engine->currentFrame;
    engine->currentFrame = exec;
    write(exec, engine, object, value);
    engine->currentFrame = previous;
}

} // namespace VScript
