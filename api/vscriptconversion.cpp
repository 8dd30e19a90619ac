// Host data of meta-types to script values and back: the per-type registry, the built-in rows for
// every core type, variants, lists and maps, dates and regular expressions.

#include "vscriptdeclarativeobject_p.h"
#include "vscriptengine_p.h"
#include "vscripttypeinfo_p.h"

#include <vdate.h>
#include <vobject.h>
#include <vtime.h>

#include "ArgList.h"
#include "DateConstructor.h"
#include "DateInstance.h"
#include "DateMath.h"
#include "Error.h"
#include "JSArray.h"
#include "JSString.h"
#include "PropertyNameArray.h"
#include "RegExpConstructor.h"
#include "RegExpObject.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace VS;
using VScript::APIShim;

namespace {

// ---- number conversions

// ECMA-262 ToInteger: NaN gives 0, infinities stay.
double toIntegerOf(double number)
{
    if (std::isnan(number))
        return 0;
    if (std::isinf(number))
        return number;
    return std::trunc(number);
}

// ToInteger, then the nearest value of T: NaN gives 0, values beyond T's range its nearest bound.
// A plain cast would be undefined for those, and differ between builds.
template <typename T> T saturatingCast(double number)
{
    // The fraction is dropped before the range tests, so for int32_t 2147483647.9 becomes
    // 2147483647 and still fits, while 3e9 reaches the limit of 2147483648 and gives the maximum.
    const double integer = toIntegerOf(number);
    // 2^(bits) for unsigned T, 2^(bits - 1) for signed T: the first double beyond the range.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    // The test uses the limit and not max(), because the largest 64-bit integers have no exact
    // double: 2^63 - 1 would round up to 2^63. Positive infinity ends here too.
    if (integer >= limit)
        return std::numeric_limits<T>::max();
    // For an unsigned T the minimum is 0, so -5 gives 0. Negative infinity gives the minimum as
    // well.
    if (integer <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(integer);
}

uint16_t toUInt16Of(double number)
{
    // Wraps modulo 2^16 instead of saturating: 65537 gives 1 and -1 gives 65535.
    return static_cast<uint16_t>(JSValue::toUInt32(number) & 0xffff);
}

double stringToNumber(const VString &string)
{
    // The text goes through the engine's string type so that the engine's number parser reads it,
    // not VString's own.
    return toUString(string).toDouble();
}

// Writes `number` as the numeric host type `type`; false for a type that is not numeric.
bool writeNumber(double number, int type, void *ptr)
{
    // The caller must pass storage of exactly the type named by the id. Types up to 32 bits wrap
    // as script's integer operators do, while the long types saturate; an id without a row leaves
    // the storage untouched.
    switch (type) {
    case VMetaType::Bool:
        *static_cast<bool *>(ptr) = number != 0 && !std::isnan(number);
        return true;
    // Wraps modulo 2^32: 4294967297 gives 1, and NaN and the infinities give 0.
    case VMetaType::Int:
        *static_cast<int *>(ptr) = JSValue::toInt32(number);
        return true;
    case VMetaType::UInt:
        *static_cast<uint *>(ptr) = JSValue::toUInt32(number);
        return true;
    case VMetaType::LongLong:
        *static_cast<long long *>(ptr) = saturatingCast<int64_t>(number);
        return true;
    case VMetaType::ULongLong:
        *static_cast<unsigned long long *>(ptr) = saturatingCast<uint64_t>(number);
        return true;
    case VMetaType::Long:
        // Held to 32 bits so that both word sizes give the same result.
        *static_cast<long *>(ptr) = saturatingCast<int32_t>(number);
        return true;
    case VMetaType::ULong:
        *static_cast<unsigned long *>(ptr) = saturatingCast<uint32_t>(number);
        return true;
    case VMetaType::Double:
        *static_cast<double *>(ptr) = number;
        return true;
    case VMetaType::Float:
        *static_cast<float *>(ptr) = static_cast<float>(number);
        return true;
    // Wraps to 32 bits first and then keeps the low 16, so 65537 gives 1. Casting the double
    // directly would be undefined outside the range of short.
    case VMetaType::Short:
        *static_cast<short *>(ptr) = static_cast<short>(JSValue::toInt32(number));
        return true;
    // The three one-byte types share a row because only the byte's bits matter: 300 is stored as
    // 44, the low eight bits.
    case VMetaType::Char:
    case VMetaType::SChar:
    case VMetaType::UChar:
        *static_cast<char *>(ptr) = static_cast<char>(JSValue::toInt32(number));
        return true;
    case VMetaType::UShort:
        *static_cast<ushort *>(ptr) = toUInt16Of(number);
        return true;
    case VMetaType::VChar:
        *static_cast<VChar *>(ptr) = VChar(toUInt16Of(number));
        return true;
    default:
        return false;
    }
}

bool endsWithStar(const char *name)
{
    // The name is null for an id that the meta-type system does not know, and such a type counts
    // as no pointer.
    if (!name)
        return false;
    const size_t length = std::strlen(name);
    return length && name[length - 1] == '*';
}

// The type name without its trailing "*" and without a leading "const ".
VByteArray pointeeName(const char *name)
{
    // The last character is dropped unchecked, so callers must have seen the star with
    // endsWithStar(). For "const Foo*" the length is 9 without the star, and skipping the 6
    // characters of "const " leaves "Foo".
    const int length = static_cast<int>(std::strlen(name)) - 1;
    if (length >= 6 && !std::strncmp(name, "const ", 6))
        return VByteArray(name + 6, length - 6);
    return VByteArray(name, length);
}

bool isDateObject(JSValue value)
{
    return value.isObject() && asObject(value)->inherits(&DateInstance::info);
}
bool isRegExpObject(JSValue value)
{
    return value.isObject() && asObject(value)->inherits(&RegExpObject::info);
}
bool isArrayObject(JSValue value)
{
    return value.isObject() && asObject(value)->inherits(&JSArray::info);
}

// Conversions of an immediate held by a handle without an engine.
double immediateNumber(JSValue value)
{
    // Follows script's ToNumber for values that need no engine: true is 1, false and null are 0,
    // and undefined falls through to NaN.
    if (value.isNumber())
        return value.uncheckedGetNumber();
    if (value.isBoolean())
        return value.getBoolean() ? 1 : 0;
    if (value.isNull())
        return 0;
    return std::numeric_limits<double>::quiet_NaN();
}

// Marks `object` as being converted for the scope's duration, so that a cycle back to it converts
// to an empty list or map instead of looping.
class ConversionGuard {
public:
    ConversionGuard(VScriptEnginePrivate *engine, JSObject *object) : m_engine(engine), m_object(object)
    {
        // insert() reports true only when the object was not yet in the set. Without an engine
        // nothing is marked and entered() is false.
        m_entered = engine && engine->objectsBeingConverted.insert(object).second;
    }
    ~ConversionGuard()
    {
        // Only the guard that made the mark removes it; an inner guard on the same object must
        // leave the outer one's mark in place. Since the mark ends with the scope, a list that
        // holds one object twice converts it in full both times.
        if (m_entered)
            m_engine->objectsBeingConverted.erase(m_object);
    }
    // False when the object was already being converted.
    bool entered() const { return m_entered; }

private:
    VScriptEnginePrivate *m_engine;
    JSObject *m_object;
    bool m_entered;
};

// Below this many indexes a list conversion reads every index; above it only the elements that
// exist decide how far it reads.
constexpr uint32_t plainWalkLimit = 1u << 20;

// The index after the highest element `object` and its prototypes hold below `length`; `count`
// receives how many of those elements there are.
uint32_t existingIndexBound(ExecState *exec, JSObject *object, uint32_t length, uint64_t *count)
{
    uint32_t bound = 0;
    *count = 0;
    // The prototypes are walked too, because reading a hole in the object finds an element that a
    // prototype holds at that index.
    for (JSValue current = object; current.isObject(); current = asObject(current)->prototype()) {
        JSObject *holder = asObject(current);
        if (isJSArray(holder) && !static_cast<JSArray *>(holder)->sparseMapSize()) {
            // A dense array's elements all sit in its vector: no names need be made.
            JSArray *array = static_cast<JSArray *>(holder);
            // The vector can be longer than the declared length asked about, so the scan starts at
            // the smaller of the two.
            const uint32_t end = std::min(array->vectorLength(), length);
            *count += array->numValuesInVector();
            // Scans downwards and stops at the first element found, or at the bound an earlier
            // holder already reached, since lower elements cannot raise it.
            for (uint32_t i = end; i > bound; --i) {
                if (array->canGetIndex(i - 1)) {
                    bound = i;
                    break;
                }
            }
            // Named properties of an array are never indexes.
            continue;
        }
        // Other objects, and arrays with a sparse map, go by their property names. The cost then
        // follows the number of properties and not the declared length, which may be in the
        // billions.
        PropertyNameArray names(exec);
        holder->getOwnPropertyNames(exec, names, AllProperties);
        for (const Identifier &name : names) {
            bool isIndex = false;
            const uint32_t index = name.ustring().toArrayIndex(&isIndex);
            // Names that are not array indexes are passed over. Because index is below length,
            // index + 1 cannot wrap to 0.
            if (!isIndex || index >= length)
                continue;
            ++*count;
            if (index + 1 > bound)
                bound = index + 1;
        }
    }
    return bound;
}

} // namespace

// ---- the registry

VScriptTypeInfo *VScriptEnginePrivate::typeInfo(int type) const
{
    // Looks up without inserting, so asking about an unregistered type answers null and leaves the
    // registry as it was.
    auto it = typeInfos.find(type);
    return it == typeInfos.end() ? nullptr : it->second;
}

bool VScriptEnginePrivate::hasDemarshalFunction(int type) const
{
    VScriptTypeInfo *info = typeInfo(type);
    return info && info->hasDemarshal();
}

namespace {

VScriptTypeInfo *findOrCreateTypeInfo(VScriptEnginePrivate *d, int type)
{
    // The reference is to the map's own slot, so a new record is stored by assigning to it. A type
    // keeps one record, and registering it again changes that record in place.
    VScriptTypeInfo *&info = d->typeInfos[type];
    if (!info)
        info = new VScriptTypeInfo;
    return info;
}

// The prototype value for the registry: an invalid handle, or one of another engine, clears it.
JSValue prototypeForRegistry(VScriptEnginePrivate *d, const VScriptValue &prototype)
{
    // A handle that belongs to no engine passes this test; the check on the converted value below
    // then decides.
    VScriptValuePrivate *record = VScriptValuePrivate::get(prototype);
    if (!record || (record->engine && record->engine != d))
        return JSValue();
    JSValue value = d->scriptValueToZelkValue(prototype);
    // Script null is kept as a real prototype, distinct from the empty value that means none is
    // set. Numbers, strings and other primitives clear the entry.
    return value.isObject() || value.isNull() ? value : JSValue();
}

} // namespace

void VScriptEngine::registerCustomType(int type, MarshalFunction mf, DemarshalFunction df,
                                       const VScriptValue &prototype)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    VScriptTypeInfo *info = findOrCreateTypeInfo(d, type);
    info->marshal = mf;
    info->demarshal = df;
    // A record has room for both the plain and the typed functions. The adapters are cleared so
    // that an earlier typed registration does not stay in force beside the new functions.
    info->marshalAdapter = nullptr;
    info->demarshalAdapter = nullptr;
    info->prototype = prototypeForRegistry(d, prototype);
}

void VScriptEngine::registerCustomType(int type, MarshalAdapter marshalAdapter, GenericFunction marshal,
                                       DemarshalAdapter demarshalAdapter, GenericFunction demarshal,
                                       const VScriptValue &prototype)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    VScriptTypeInfo *info = findOrCreateTypeInfo(d, type);
    info->marshal = nullptr;
    info->demarshal = nullptr;
    // An adapter is kept only together with a function for it to call. Passing a null function
    // thus registers no converter for that direction.
    info->marshalAdapter = marshal ? marshalAdapter : nullptr;
    info->typedMarshal = marshal;
    info->demarshalAdapter = demarshal ? demarshalAdapter : nullptr;
    info->typedDemarshal = demarshal;
    info->prototype = prototypeForRegistry(d, prototype);
}

void VScriptEngine::setDefaultPrototype(int metaTypeId, const VScriptValue &prototype)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    // Only the prototype changes; converters registered earlier stay. The record may be created
    // here with no converters at all, which is why users of the registry ask hasMarshal() or
    // hasDemarshal() and not just whether a record exists.
    findOrCreateTypeInfo(d, metaTypeId)->prototype = prototypeForRegistry(d, prototype);
}

VScriptValue VScriptEngine::defaultPrototype(int metaTypeId) const
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    VScriptTypeInfo *info = d->typeInfo(metaTypeId);
    if (!info || !info->prototype)
        return VScriptValue();
    APIShim shim(d);
    return d->scriptValueFromZelkValue(info->prototype);
}

// ---- the entry points

VScriptValue VScriptEngine::create(int type, const void *ptr)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(VScriptEnginePrivate::create(d->currentFrame, type, ptr));
}

bool VScriptEngine::convert(const VScriptValue &value, int type, void *ptr)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    // A value of another engine is converted inside its own engine, with that engine's registry
    // and frame. A value without an engine goes on with this one.
    if (record && record->engine && record->engine != d)
        return convertV2(value, type, ptr);
    APIShim shim(d);
    return VScriptEnginePrivate::convertValue(d->currentFrame, d->scriptValueToZelkValue(value), type, ptr);
}

bool VScriptEngine::convertV2(const VScriptValue &value, int type, void *ptr)
{
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    if (!record)
        return false;
    // Numbers and strings held by the handle itself are converted without looking at any registry,
    // so demarshal functions are not called for them.
    switch (record->kind) {
    case VScriptValuePrivate::Number:
        return VScriptEnginePrivate::convertNumber(record->numberValue, type, ptr);
    case VScriptValuePrivate::String:
        return VScriptEnginePrivate::convertString(record->stringValue, type, ptr);
    case VScriptValuePrivate::JavaScript:
        break;
    }
    if (VScriptEnginePrivate *engine = record->engine) {
        APIShim shim(engine);
        return VScriptEnginePrivate::convertValue(engine->currentFrame, record->engineValue, type, ptr);
    }
    // With no frame, convertValue() has no engine and can use only what the value itself tells.
    return VScriptEnginePrivate::convertValue(nullptr, record->engineValue, type, ptr);
}

VScriptValue vScriptCreateValue(VScriptEngine *engine, int type, const void *ptr)
{
    return engine ? engine->create(type, ptr) : VScriptValue();
}

bool vScriptConvertValue(const VScriptValue &value, int type, void *ptr)
{
    // The value's own engine does the conversion, so its registered demarshal functions apply.
    if (VScriptEngine *engine = value.engine())
        return engine->convert(value, type, ptr);
    return VScriptEngine::convertV2(value, type, ptr);
}

quint32 vScriptSequenceLength(const VScriptValue &value)
{
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    // Only objects of an engine can have a length; everything else counts as an empty sequence.
    if (!record || !record->engine || !record->isObject())
        return 0;
    VScriptEnginePrivate *engine = record->engine;
    APIShim shim(engine);
    uint32_t length = 0;
    // A refused length answers 0 and leaves the RangeError thrown by sequenceLength() in the
    // engine.
    if (!VScriptEnginePrivate::sequenceLength(engine->currentFrame, asObject(record->engineValue), &length))
        return 0;
    return length;
}

// ---- host data to value

JSValue VScriptEnginePrivate::create(ExecState *exec, int type, const void *ptr)
{
    VScriptEnginePrivate *engine = exec ? VScript::scriptEngineFromExec(exec) : nullptr;
    VScriptTypeInfo *info = engine ? engine->typeInfo(type) : nullptr;
    JSValue result;
    // A registered marshal function comes before the built-in rows, so the host can replace the
    // conversion even of a core type.
    if (info && info->hasMarshal()) {
        VScriptValue marshalled = info->callMarshal(engine->q(), ptr);
        VScriptValuePrivate *record = VScriptValuePrivate::get(marshalled);
        // The host's function may answer an invalid handle or one of another engine. Both become
        // undefined, because a value of a foreign engine must not enter this one.
        result = record && record->engine && record->engine != engine
                     ? jsUndefined()
                     : engine->scriptValueToZelkValue(marshalled);
        if (!result)
            result = jsUndefined();
    } else if (!exec) {
        // Without an engine only immediates can be made.
        switch (type) {
        case VMetaType::Bool:
            return jsBoolean(*static_cast<const bool *>(ptr));
        default:
            return jsUndefined();
        }
    } else {
        // Rows for primitives return at once. Rows that make an object store it in result and
        // break, so that it reaches the prototype step at the end.
        switch (type) {
        case VMetaType::UnknownType:
        case VMetaType::Void:
            return jsUndefined();
        case VMetaType::Bool:
            return jsBoolean(*static_cast<const bool *>(ptr));
        case VMetaType::Int:
            return jsNumber(exec, *static_cast<const int *>(ptr));
        case VMetaType::UInt:
            return jsNumber(exec, *static_cast<const uint *>(ptr));
        case VMetaType::Long:
            return jsNumber(exec, static_cast<double>(*static_cast<const long *>(ptr)));
        case VMetaType::ULong:
            return jsNumber(exec, static_cast<double>(*static_cast<const unsigned long *>(ptr)));
        // Script numbers are doubles, so 64-bit integers beyond 2^53 are rounded: 9007199254740993
        // arrives as 9007199254740992.
        case VMetaType::LongLong:
            return jsNumber(exec, static_cast<double>(*static_cast<const long long *>(ptr)));
        case VMetaType::ULongLong:
            return jsNumber(exec, static_cast<double>(*static_cast<const unsigned long long *>(ptr)));
        case VMetaType::Double:
            return jsNumber(exec, *static_cast<const double *>(ptr));
        case VMetaType::Float:
            return jsNumber(exec, static_cast<double>(*static_cast<const float *>(ptr)));
        case VMetaType::Short:
            return jsNumber(exec, static_cast<int>(*static_cast<const short *>(ptr)));
        case VMetaType::UShort:
            return jsNumber(exec, static_cast<int>(*static_cast<const ushort *>(ptr)));
        // A character becomes the number of its code unit and not a string of one character.
        case VMetaType::VChar:
            return jsNumber(exec, static_cast<int>(static_cast<const VChar *>(ptr)->unicode()));
        // The byte is read as unsigned for all three types, so 0xFF gives 255 and never -1.
        // writeNumber() turns 255 back into the same byte.
        case VMetaType::Char:
        case VMetaType::SChar:
        case VMetaType::UChar:
            return jsNumber(exec, static_cast<int>(*static_cast<const unsigned char *>(ptr)));
        case VMetaType::VString:
            return jsString(exec, toUString(*static_cast<const VString *>(ptr)));
        case VMetaType::VStringList:
            result = arrayFromStringList(exec, *static_cast<const VStringList *>(ptr));
            break;
        case VMetaType::VVariantList:
            result = arrayFromVariantList(exec, *static_cast<const VVariantList *>(ptr));
            break;
        case VMetaType::VVariantMap:
            result = objectFromVariantMap(exec, *static_cast<const VVariantMap *>(ptr));
            break;
        case VMetaType::VDate:
            result = newDate(exec, VDateTime(*static_cast<const VDate *>(ptr)));
            break;
        case VMetaType::VDateTime:
            result = newDate(exec, *static_cast<const VDateTime *>(ptr));
            break;
        case VMetaType::VRegExp:
            result = newRegExp(exec, *static_cast<const VRegExp *>(ptr));
            break;
        case VMetaType::VVariant:
            result = newVariantForConversion(exec, *static_cast<const VVariant *>(ptr));
            break;
        case VMetaType::VObjectStar: {
            // For pointer types ptr is the address of the pointer, so one dereference gives the
            // object. A null pointer becomes script null and gets no wrapper.
            VObject *object = *static_cast<VObject *const *>(ptr);
            if (!object)
                return jsNull();
            result = newVObjectForConversion(exec, object);
            break;
        }
        default:
            // These ids are assigned at run time and cannot be case labels, so they are compared
            // here.
            if (type == vMetaTypeId<VScriptValue>()) {
                const VScriptValue &value = *static_cast<const VScriptValue *>(ptr);
                VScriptValuePrivate *record = VScriptValuePrivate::get(value);
                // isValid() is tested first because an invalid handle may have no record to look
                // into.
                if (!value.isValid() || (record->engine && record->engine != engine))
                    return jsUndefined();
                return engine->scriptValueToZelkValue(value);
            }
            // These list types are registered on first use. The call then starts again and must
            // find the marshal function at the top; if the registration did not supply one, the
            // recursion would not end.
            if (type == vMetaTypeId<VObjectList>() || type == vMetaTypeId<VList<int>>()) {
                if (type == vMetaTypeId<VObjectList>())
                    vScriptRegisterSequenceMetaType<VObjectList>(engine->q());
                else
                    vScriptRegisterSequenceMetaType<VList<int>>(engine->q());
                return create(exec, type, ptr);
            }
            if (VMetaType::typeFlags(type) & VMetaType::PointerToVObject) {
                // The stored pointer is read as a VObject pointer without adjustment, so VObject
                // must lie at the start of the class.
                VObject *object = static_cast<VObject *>(*static_cast<VObject *const *>(ptr));
                if (!object)
                    return jsNull();
                result = newVObjectForConversion(exec, object);
                break;
            }
            // Null pointers of all remaining pointer types become script null too; other data is
            // wrapped as a variant of its type.
            if (endsWithStar(VMetaType::typeName(type)) && !*static_cast<void *const *>(ptr))
                return jsNull();
            result = newVariantForConversion(exec, VVariant(type, ptr));
            break;
        }
    }

    // The registered prototype replaces only the plain Object prototype. Arrays, dates and regular
    // expressions keep the methods of their own prototypes, and an object that the marshal
    // function gave a prototype keeps that one.
    if (result.isObject() && info && info->prototype) {
        JSObject *object = asObject(result);
        if (object->prototype() == engine->originalGlobalObject()->objectPrototype())
            object->setPrototype(info->prototype);
    }
    return result;
}

// ---- value to host data

bool VScriptEnginePrivate::convertNumber(double value, int type, void *ptr)
{
    // The engine's string type formats the number, so the text is made by the engine and not by
    // VString's own rules.
    if (type == VMetaType::VString) {
        *static_cast<VString *>(ptr) = toVString(UString::from(value));
        return true;
    }
    return writeNumber(value, type, ptr);
}

bool VScriptEnginePrivate::convertString(const VString &value, int type, void *ptr)
{
    switch (type) {
    case VMetaType::VString:
        *static_cast<VString *>(ptr) = value;
        return true;
    // Follows script truth: a string is true when it is not empty, so "0" and "false" both give
    // true.
    case VMetaType::Bool:
        *static_cast<bool *>(ptr) = !value.isEmpty();
        return true;
    default:
        return writeNumber(stringToNumber(value), type, ptr);
    }
}

bool VScriptEnginePrivate::convertValue(ExecState *exec, JSValue value, int type, void *ptr)
{
    VScriptEnginePrivate *engine = exec ? VScript::scriptEngineFromExec(exec) : nullptr;
    if (engine) {
        // A registered demarshal function takes over completely. It is called even for an empty
        // value, since the test for that comes later, and the conversion then counts as successful
        // whatever the function did.
        if (VScriptTypeInfo *info = engine->typeInfo(type); info && info->hasDemarshal()) {
            info->callDemarshal(engine->scriptValueFromZelkValue(value), ptr);
            return true;
        }
    }
    if (!value)
        return false;

    const bool isObject = value.isObject();
    switch (type) {
    case VMetaType::Bool:
        *static_cast<bool *>(ptr) = engine ? engine->toBool(exec, value) : value.isTrue();
        return true;
    case VMetaType::VChar:
        // A string gives its first code unit, so "Az" gives 'A', and an empty string gives code 0.
        // Other values go through their number, so 65 gives 'A' as well.
        if (value.isString()) {
            const UString text = engine ? engine->toString(exec, value) : UString();
            *static_cast<VChar *>(ptr) = VChar(text.size() ? static_cast<ushort>(text.data()[0]) : ushort(0));
            return true;
        }
        return writeNumber(engine ? engine->toNumber(exec, value) : immediateNumber(value), type, ptr);
    case VMetaType::Int:
    case VMetaType::UInt:
    case VMetaType::Long:
    case VMetaType::ULong:
    case VMetaType::LongLong:
    case VMetaType::ULongLong:
    case VMetaType::Double:
    case VMetaType::Float:
    case VMetaType::Short:
    case VMetaType::UShort:
    case VMetaType::Char:
    case VMetaType::SChar:
    case VMetaType::UChar:
        return writeNumber(engine ? engine->toNumber(exec, value) : immediateNumber(value), type, ptr);
    case VMetaType::VString:
        // Undefined and null give the null string and not the words, which lets the host tell them
        // from text.
        if (value.isUndefinedOrNull())
            *static_cast<VString *>(ptr) = VString();
        else if (engine)
            *static_cast<VString *>(ptr) = toVString(engine->toString(exec, value));
        else
            *static_cast<VString *>(ptr) = VString(VLatin1String(value.isTrue() ? "true" : "false"));
        return true;
    case VMetaType::VVariantMap:
        // When this or a later row does not fit, break leads to the generic rules below. For a
        // map, list, date or regular expression these end in false with the storage untouched.
        if (isObject && engine) {
            *static_cast<VVariantMap *>(ptr) = variantMapFromObject(exec, asObject(value));
            return true;
        }
        break;
    case VMetaType::VVariantList:
        // Only real arrays are accepted; an object that merely has a length and indexes is
        // refused.
        if (isArrayObject(value) && engine) {
            *static_cast<VVariantList *>(ptr) = variantListFromArray(exec, asObject(value));
            return true;
        }
        break;
    case VMetaType::VStringList:
        if (isArrayObject(value) && engine) {
            *static_cast<VStringList *>(ptr) = stringListFromArray(exec, asObject(value));
            return true;
        }
        break;
    case VMetaType::VDate:
        if (isDateObject(value)) {
            *static_cast<VDate *>(ptr) = toDateTime(exec, value).date();
            return true;
        }
        break;
    case VMetaType::VDateTime:
        if (isDateObject(value)) {
            *static_cast<VDateTime *>(ptr) = toDateTime(exec, value);
            return true;
        }
        break;
    case VMetaType::VRegExp:
        if (isRegExpObject(value) && engine) {
            *static_cast<VRegExp *>(ptr) = toRegExp(exec, value);
            return true;
        }
        break;
    case VMetaType::VObjectStar: {
        VObject *object = nullptr;
        // A wrapper whose object is null and script null both succeed with a null pointer, so true
        // does not promise an object.
        if (vobjectOfWrapper(value, &object) || value.isNull()) {
            *static_cast<VObject **>(ptr) = object;
            return true;
        }
        break;
    }
    case VMetaType::VVariant:
        *static_cast<VVariant *>(ptr) = toVariant(exec, value);
        return true;
    default:
        break;
    }

    // The generic rules, by the type's name.
    const char *name = VMetaType::typeName(type);
    // The name can be null for an unknown id, which endsWithStar() accepts. From here on the name
    // is used only when it ends in a star.
    const bool isPointerType = endsWithStar(name);
    if (isPointerType) {
        VObject *object = nullptr;
        if (vobjectOfWrapper(value, &object)) {
            // A wrapped VObject is cast by class name through its meta-object. If the cast fails,
            // the storage is not written and the later rules get their turn.
            if (VObject *cast = convertToNativeVObject(exec, value, VByteArray(name))) {
                *static_cast<void **>(ptr) = cast;
                return true;
            }
        }
    }
    if (VVariant *variant = isPointerType ? variantOfWrapper(value) : nullptr) {
        const int baseType = VMetaType::type(VByteArray(name, static_cast<int>(std::strlen(name)) - 1));
        // For a target Foo* and a variant holding a Foo, the answer points into the wrapped
        // variant. The wrapper keeps ownership, so the pointer is good only while the variant
        // lives and keeps its value.
        if (variant->userType() == baseType) {
            *static_cast<void **>(ptr) = variant->data();
            return true;
        }
        const VByteArray className = pointeeName(name);
        // When the stored type differs, the prototype chain decides: the value passes as Foo* if
        // some prototype wraps a Foo, a Foo*, or a VObject that casts to Foo. This is how
        // script-side inheritance between host types is honoured.
        for (JSValue proto = asObject(value)->prototype(); proto.isObject();
             proto = asObject(proto)->prototype()) {
            bool matches = false;
            VObject *object = nullptr;
            if (VVariant *protoVariant = variantOfWrapper(proto))
                matches =
                    protoVariant->userType() == type || (baseType && protoVariant->userType() == baseType);
            else if (vobjectOfWrapper(proto, &object))
                matches = object && object->metaObject()->metacast(object, className.constData());
            if (matches) {
                // A variant that holds a pointer hands that pointer on; any other hands on the
                // address of its data. Neither is adjusted from one class to another.
                if (endsWithStar(variant->typeName()))
                    *static_cast<void **>(ptr) = *static_cast<void *const *>(variant->constData());
                else
                    *static_cast<void **>(ptr) = variant->data();
                return true;
            }
        }
        return false;
    }
    // Script null fits every pointer type, also those with no rule of their own.
    if (value.isNull() && isPointerType) {
        *static_cast<void **>(ptr) = nullptr;
        return true;
    }
    if (type == vMetaTypeId<VScriptValue>()) {
        if (!engine)
            return false;
        *static_cast<VScriptValue *>(ptr) = engine->scriptValueFromZelkValue(value);
        return true;
    }
    // Works as in create(): the registration must supply a demarshal function, which the repeated
    // call finds at its top, and that ends the recursion.
    if (type == vMetaTypeId<VObjectList>() || type == vMetaTypeId<VList<int>>()) {
        if (!engine)
            return false;
        if (type == vMetaTypeId<VObjectList>())
            vScriptRegisterSequenceMetaType<VObjectList>(engine->q());
        else
            vScriptRegisterSequenceMetaType<VList<int>>(engine->q());
        return convertValue(exec, value, type, ptr);
    }
    return false;
}

VObject *VScriptEnginePrivate::convertToNativeVObject(ExecState *, JSValue value,
                                                      const VByteArray &targetType)
{
    VObject *object = nullptr;
    // The target must be a pointer type and the wrapper must still have an object; otherwise the
    // answer is null.
    if (!endsWithStar(targetType.constData()) || !vobjectOfWrapper(value, &object) || !object)
        return nullptr;
    const VByteArray className = pointeeName(targetType.constData());
    // metacast() answers null when the object's class is not, and does not inherit, the named
    // class.
    return static_cast<VObject *>(object->metaObject()->metacast(object, className.constData()));
}

// ---- variants

VVariant VScriptEnginePrivate::toVariant(ExecState *exec, JSValue value)
{
    if (!value)
        return VVariant();
    if (value.isObject()) {
        // The order matters: wrappers, dates, regular expressions and arrays are objects as well,
        // and would end up as maps if the last rule came first. A wrapped variant is answered as a
        // copy.
        if (VVariant *variant = variantOfWrapper(value))
            return *variant;
        VObject *object = nullptr;
        if (vobjectOfWrapper(value, &object))
            return VVariant(object);
        VVariant declarative;
        if (VScript::declarativeVariant(value, &declarative))
            return declarative;
        if (isDateObject(value))
            return VVariant(toDateTime(exec, value));
        // The remaining object conversions read properties and so need a frame.
        if (!exec)
            return VVariant();
        if (isRegExpObject(value))
            return VVariant(toRegExp(exec, value));
        if (isArrayObject(value))
            return VVariant(variantListFromArray(exec, asObject(value)));
        return VVariant(variantMapFromObject(exec, asObject(value)));
    }
    // Whole numbers in the engine's small-integer form stay int, so 3 gives an int variant and 3.5
    // a double one.
    if (value.isInt32Fast())
        return VVariant(value.getInt32Fast());
    if (value.isNumber())
        return VVariant(value.uncheckedGetNumber());
    if (value.isString()) {
        VScriptEnginePrivate *engine = exec ? VScript::scriptEngineFromExec(exec) : nullptr;
        return engine ? VVariant(toVString(engine->toString(exec, value))) : VVariant();
    }
    if (value.isBoolean())
        return VVariant(value.getBoolean());
    // Undefined and null both give an invalid variant.
    return VVariant();
}

JSValue VScriptEnginePrivate::zelkValueFromVariant(ExecState *exec, const VVariant &value)
{
    // The id of the stored type picks the conversion, so marshal functions registered for that
    // type also apply to what a variant, list or map contains.
    return create(exec, value.userType(), value.constData());
}

VVariant VScriptEnginePrivate::zelkValueToVariant(ExecState *exec, JSValue value, int targetType)
{
    if (targetType == VMetaType::VVariant || targetType == -1)
        return toVariant(exec, value);
    // The variant is first built with a default value of the target type, so that convertValue()
    // has storage of the right type to write into.
    VVariant result(targetType, nullptr);
    if (result.isValid() && convertValue(exec, value, targetType, result.data()))
        return result;
    VVariant *wrapped = variantOfWrapper(value);
    if (!wrapped)
        return VVariant();
    // Converting changes a variant in place, so a copy is used and the wrapped one keeps its
    // value.
    VVariant copy = *wrapped;
    if (copy.canConvert(targetType) && copy.convert(targetType))
        return copy;
    const char *name = copy.typeName();
    // A variant holding a Foo* can still serve a request for Foo: the pointer is followed and the
    // object it points to is copied.
    if (endsWithStar(name) &&
        VMetaType::type(VByteArray(name, static_cast<int>(std::strlen(name)) - 1)) == targetType)
        return VVariant(targetType, *static_cast<void *const *>(copy.constData()));
    return VVariant();
}

// ---- lists and maps

bool VScriptEnginePrivate::sequenceLength(ExecState *exec, JSObject *object, uint32_t *length)
{
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    const uint32_t declared = engine->toUInt32(exec, object->get(exec, exec->propertyNames().length));
    // Up to 1048576 the declared length is taken as it is, holes included, which spares the search
    // for elements.
    if (declared <= plainWalkLimit) {
        *length = declared;
        return true;
    }
    uint64_t count = 0;
    const uint32_t bound = existingIndexBound(exec, object, declared, &count);
    // Holes between elements are read (and converted) like any element; a range mostly made of
    // holes beyond the plain limit is refused rather than built.
    if (bound <= plainWalkLimit || count * 2 >= bound) {
        *length = bound;
        return true;
    }
    throwError(exec, RangeError, "Out of memory");
    *length = 0;
    return false;
}

VVariantList VScriptEnginePrivate::variantListFromArray(ExecState *exec, JSObject *array)
{
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    ConversionGuard guard(engine, array);
    VVariantList result;
    uint32_t length = 0;
    // An array that contains itself gives a list with one empty list inside, because the inner
    // call finds the array already marked. The length is fixed here, so elements that getters
    // append during the loop are not read.
    if (!guard.entered() || !sequenceLength(exec, array, &length))
        return result;
    // Space is reserved in advance only for lengths within the plain limit; longer lists grow as
    // they are filled.
    result.reserve(length <= plainWalkLimit ? static_cast<int>(length) : 0);
    for (uint32_t i = 0; i < length; ++i)
        result.append(toVariant(exec, array->get(exec, i)));
    return result;
}

VStringList VScriptEnginePrivate::stringListFromArray(ExecState *exec, JSObject *array)
{
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    VStringList result;
    uint32_t length = 0;
    // On a refused length the list is empty and the RangeError stays pending in the engine.
    if (!sequenceLength(exec, array, &length))
        return result;
    result.reserve(length <= plainWalkLimit ? static_cast<int>(length) : 0);
    for (uint32_t i = 0; i < length; ++i)
        result.append(toVString(engine->toString(exec, array->get(exec, i))));
    return result;
}

VVariantMap VScriptEnginePrivate::variantMapFromObject(ExecState *exec, JSObject *object)
{
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    ConversionGuard guard(engine, object);
    VVariantMap result;
    // An object reached again through its own properties becomes an empty map at that place.
    if (!guard.entered())
        return result;
    PropertyNameArray names(exec);
    // Only the object's own properties are taken, not inherited ones. The names are collected
    // before any value is read, since reading may run a getter that changes the object.
    object->getOwnPropertyNames(exec, names, AllProperties);
    for (const Identifier &name : names)
        result.insert(toVString(name.ustring()), toVariant(exec, object->get(exec, name)));
    return result;
}

JSValue VScriptEnginePrivate::arrayFromVariantList(ExecState *exec, const VVariantList &list)
{
    JSArray *array = constructEmptyArray(exec, static_cast<unsigned>(list.size()));
    // Elements go through create() one by one, so nested lists and maps become nested arrays and
    // objects.
    for (int i = 0; i < list.size(); ++i)
        array->put(exec, static_cast<unsigned>(i), zelkValueFromVariant(exec, list.at(i)));
    return array;
}

JSValue VScriptEnginePrivate::arrayFromStringList(ExecState *exec, const VStringList &list)
{
    JSArray *array = constructEmptyArray(exec, static_cast<unsigned>(list.size()));
    for (int i = 0; i < list.size(); ++i)
        array->put(exec, static_cast<unsigned>(i), jsString(exec, toUString(list.at(i))));
    return array;
}

JSValue VScriptEnginePrivate::objectFromVariantMap(ExecState *exec, const VVariantMap &map)
{
    JSObject *object = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Each put gets a slot of its own, because the slot records how that one property was
        // stored.
        PutPropertySlot slot;
        object->put(exec, Identifier(exec, toUString(it.key())), zelkValueFromVariant(exec, it.value()),
                    slot);
    }
    return object;
}

// ---- dates

VDateTime VScriptEnginePrivate::toDateTime(ExecState *, JSValue value)
{
    if (!isDateObject(value))
        return VDateTime();
    const double time = asDateInstance(value)->internalNumber();
    // A script date without a valid time holds NaN, which has no calendar fields and gives an
    // invalid VDateTime.
    if (std::isnan(time))
        return VDateTime();
    const int year = msToYear(time);
    const int day = dayInYear(time, year);
    const bool leap = isLeapYear(year);
    // The month counts from 0 and the day of the month from 1, so only the month needs + 1. For
    // 5184000000 ms, 60 days after 1 January 1970, month 2 and day 2 give 2 March.
    const int month = monthFromDayInYear(day, leap);
    const int monthDay = dayInMonthFromDayInYear(day, leap);
    VDateTime utc(VDate(year, month + 1, monthDay),
                  VTime(msToHours(time), msToMinutes(time), msToSeconds(time), msToMilliseconds(time)),
                  V::UTC);
    // The fields were computed in UTC; the host receives the same moment as local time.
    return utc.toLocalTime();
}

JSValue VScriptEnginePrivate::newDate(ExecState *exec, double timeValue)
{
    JSValue argument = jsNumber(exec, timeValue);
    // A single numeric argument makes a date from milliseconds since 1970, as new Date(n) does in
    // script.
    return constructDate(exec, ArgList(&argument, 1));
}

JSValue VScriptEnginePrivate::newDate(ExecState *exec, const VDateTime &value)
{
    // An invalid VDateTime keeps this NaN and becomes an invalid script date.
    double time = std::numeric_limits<double>::quiet_NaN();
    if (value.isValid()) {
        const VDateTime utc = value.toUTC();
        const VDate date = utc.date();
        const VTime clock = utc.time();
        // The month is passed counting from 0, the reverse of the step in toDateTime(). The sum is
        // made in doubles because milliseconds since 1970 overflow an int: 2 January 1970,
        // 00:00:01.500 UTC gives 86400000 + 1000 + 500 = 86401500.
        const double days = dateToDaysFrom1970(date.year(), date.month() - 1, date.day());
        time = days * 86400000.0 + clock.hour() * 3600000.0 + clock.minute() * 60000.0 +
               clock.second() * 1000.0 + clock.msec();
    }
    return newDate(exec, time);
}

// ---- regular expressions

VRegExp VScriptEnginePrivate::toRegExp(ExecState *exec, JSValue value)
{
    if (!isRegExpObject(value) || !exec)
        return VRegExp();
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    JSObject *object = asObject(value);
    // The pattern is taken from the object's source property. Of the flags only ignoreCase is
    // carried over, so global and multiline are not kept in the VRegExp.
    const VString pattern = toVString(engine->toString(exec, object->get(exec, Identifier(exec, "source"))));
    const bool ignoreCase = engine->toBool(exec, object->get(exec, Identifier(exec, "ignoreCase")));
    return VRegExp(pattern, ignoreCase ? V::CaseInsensitive : V::CaseSensitive, VRegExp::RegExpGreedy);
}

JSValue VScriptEnginePrivate::newRegExp(ExecState *exec, const VString &pattern, const VString &flags)
{
    // Only "i", "m" and "g" survive, each once, in that order.
    const bool ignoreCase = flags.contains(VChar('i'));
    const bool multiline = flags.contains(VChar('m'));
    const bool global = flags.contains(VChar('g'));
    VString kept;
    if (ignoreCase)
        kept.append(VChar('i'));
    if (multiline)
        kept.append(VChar('m'));
    if (global)
        kept.append(VChar('g'));
    // The flags were rebuilt above, so a repeated or unknown letter does not reach
    // constructRegExp(): "gig" arrives as "ig".
    JSValue arguments[2] = {jsString(exec, toUString(pattern)), jsString(exec, toUString(kept))};
    return constructRegExp(exec, ArgList(arguments, 2));
}

JSValue VScriptEnginePrivate::newRegExp(ExecState *exec, const VRegExp &regexp)
{
    // The pattern is rewritten according to its syntax first, because the lazy step below reads it
    // as regular-expression text.
    VString pattern = vx_regexp_toCanonical(regexp.pattern(), regexp.patternSyntax());
    if (regexp.isMinimal()) {
        // Every quantifier outside a character class becomes lazy.
        VString lazy;
        // Inside a character class the quantifier signs are plain characters and stay as they are:
        // "a+[*+]b*" becomes "a+?[*+]b*?".
        bool inClass = false;
        for (int i = 0; i < pattern.size(); ++i) {
            const VChar c = pattern.at(i);
            lazy.append(c);
            if (c == VChar('\\')) {
                // The character after a backslash is copied unseen, so an escaped star or bracket
                // is neither made lazy nor taken as the start of a class. A lone backslash at the
                // end has nothing to copy.
                if (i + 1 < pattern.size())
                    lazy.append(pattern.at(++i));
                continue;
            }
            if (c == VChar('['))
                inClass = true;
            else if (c == VChar(']'))
                inClass = false;
            else if (!inClass && (c == VChar('*') || c == VChar('+') || c == VChar('?') || c == VChar('}')))
                lazy.append(VChar('?'));
        }
        pattern = lazy;
    }
    // Case sensitivity is the only setting passed on as a flag.
    const VString flags =
        regexp.caseSensitivity() == V::CaseInsensitive ? VString(VLatin1String("i")) : VString();
    return newRegExp(exec, pattern, flags);
}
