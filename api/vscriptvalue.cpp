/*
 * Implements the host's handle to a script value over three kinds of record: a plain double, a
 * plain string, or an engine value that may or may not be bound to an engine. Type tests and
 * conversions answer from the record where they can, and otherwise open an APIShim on the bound
 * engine and ask it. Property, prototype and call operations need an object with a living engine
 * and refuse values that belong to another one. Bound records are registered with their engine;
 * once detached from it, their handles read as invalid.
 */
#include "vscriptvalue.h"

#include "vscriptclassobject_p.h"
#include "vscriptdeclarativeobject_p.h"
#include "vscriptengine_p.h"
#include "vscriptglobalobject_p.h"
#include "vscriptobject_p.h"
#include "vscriptoutofmemory_p.h"
#include "vscriptstring_p.h"
#include "vscriptvalue_p.h"
#include "vscriptvariant_p.h"
#include "vscriptvmetaobject_p.h"
#include "vscriptvobject_p.h"

#include <vlogging.h>

#include "ArgList.h"
#include "CallData.h"
#include "Error.h"
#include "JSObject.h"
#include "JSString.h"

#include <algorithm>
#include <cmath>

using namespace VS;
using VScript::APIShim;

// ---- records

VScriptValuePrivate *VScriptValuePrivate::createImmediate(JSValue value)
{
    // The kind is left at the record's default, which has to be JavaScript for isBool(), isNull()
    // and isUndefined() to recognise the value. No engine is set, so this suits only values that
    // need no cell; the callers here pass null, undefined and booleans.
    VScriptValuePrivate *record = new VScriptValuePrivate;
    record->engineValue = value;
    return record;
}

// The double stays outside any engine. When the handle is later used as an argument or a property
// value, scriptValueToZelkValue() makes the engine value from it.
VScriptValuePrivate *VScriptValuePrivate::createNumber(double value)
{
    VScriptValuePrivate *record = new VScriptValuePrivate;
    record->kind = Number;
    record->numberValue = value;
    return record;
}

VScriptValuePrivate *VScriptValuePrivate::createString(const VString &value)
{
    VScriptValuePrivate *record = new VScriptValuePrivate;
    record->kind = String;
    record->stringValue = value;
    return record;
}

VScriptValuePrivate *VScriptValuePrivate::createBound(VScriptEnginePrivate *engine, JSValue value)
{
    // The record starts with no reference. Whoever wraps it takes the first one:
    // VScriptValue(record) by storing 1, the copy constructor through ref_(). The registration is
    // undone in deref().
    VScriptValuePrivate *record = engine->allocateValueRecord();
    record->kind = JavaScript;
    record->engineValue = value;
    engine->registerValue(record);
    return record;
}

// Drops one reference and ends the record with the last. The count is 0 by the time the record
// goes back to the engine, which is the state VScriptValue(record) expects of a record that no
// handle holds yet.
void VScriptValuePrivate::deref(VScriptValuePrivate *record)
{
    // A borrowed record is never counted: its owner on the stack ends it.
    if (!record || record->borrowed)
        return;
    // The only holder needs no atomic decrement: no other handle exists to be copied meanwhile.
    if (record->ref.load(std::memory_order_acquire) == 1)
        record->ref.store(0, std::memory_order_relaxed);
    else if (record->ref.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    if (VScriptEnginePrivate *engine = record->engine) {
        // Unregistered first, while the record is still intact: after releaseValueRecord() it
        // belongs to the engine again and must not be touched.
        engine->unregisterValue(record);
        engine->releaseValueRecord(record);
        return;
    }
    // Reached by records made without an engine and by those whose engine has detached them, since
    // detach() clears `engine`.
    delete record;
}

// Cuts the record off from its engine while handles may still hold it. Clearing `engine` sends the
// later deref() to plain deletion instead of a dead engine, and clearing the engine value makes
// isValid() false, so no handle reaches a cell that is gone.
void VScriptValuePrivate::detach()
{
    engine = nullptr;
    prev = next = nullptr;
    if (kind == JavaScript)
        engineValue = JSValue();
}

// ---- helpers

namespace {

// The comparison order of value types: undefined, null, boolean, string, number, the rest.
enum ValueType {
    // Undefined and null must stay the two lowest values: equalsAtHandleLevel() tests for either
    // of them with `<= NullType`.
    UndefinedType = 0,
    NullType = 1,
    BooleanType = 2,
    StringType_ = 3,
    NumberType_ = 4,
    OtherType = 5
};

// Asks the handle's own tests and not the record's kind, so a plain double and an engine number
// both give NumberType_. An invalid handle would end up as OtherType, which is why equals() and
// lessThan() settle validity beforehand.
ValueType typeOf(const VScriptValue &value)
{
    if (value.isUndefined())
        return UndefinedType;
    if (value.isNull())
        return NullType;
    if (value.isBool())
        return BooleanType;
    if (value.isString())
        return StringType_;
    if (value.isNumber())
        return NumberType_;
    return OtherType;
}

// Whether `object`'s class, or one it inherits, is called `className`.
bool inheritsClassNamed(JSObject *object, const char *className)
{
    // Compares the names and not the ClassInfo addresses, so a class can be recognised without its
    // declaration; following parentClass also accepts derived classes.
    for (const ClassInfo *info = object->classInfo(); info; info = info->parentClass) {
        if (info->className && !std::strcmp(info->className, className))
            return true;
    }
    return false;
}

// ECMA-262 ToInteger of a number.
double toIntegerOf(double number)
{
    if (std::isnan(number))
        return 0;
    if (std::isinf(number))
        return number;
    // Rounds toward zero: -3.7 becomes 3.7, floors to 3 and returns as -3, where a plain floor
    // would give -4.
    return number < 0 ? -std::floor(-number) : std::floor(number);
}

double stringToNumber(const VString &string)
{
    // Goes through the engine's string type so that a plain string is read by the engine's number
    // parser and not by VString's.
    return toUString(string).toDouble();
}

VString immediateToString(JSValue value)
{
    if (value.isBoolean())
        return value.getBoolean() ? VString(VLatin1String("true")) : VString(VLatin1String("false"));
    if (value.isNull())
        return VString(VLatin1String("null"));
    if (value.isUndefined())
        return VString(VLatin1String("undefined"));
    // Reached for an empty value, such as that of a detached record, and gives the null string.
    return VString();
}

double immediateToNumber(JSValue value)
{
    if (value.isBoolean())
        return value.getBoolean() ? 1 : 0;
    if (value.isNull())
        return 0;
    // Undefined is the one immediate here that is not a number; null counts as 0 and true as 1.
    if (value.isUndefined())
        return NaN;
    return 0;
}

bool lessThanUtf16(const VString &a, const VString &b)
{
    // Compares UTF-16 code units without any locale: "Z" (0x5A) sorts before "a" (0x61), and "ab"
    // before "abc" because a prefix is the lesser.
    return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
}

} // namespace

// The engine of a record that can run engine code, or null.
static inline VScriptEnginePrivate *boundEngine(const VScriptValuePrivate *d)
{
    // Null for plain numbers and strings, for engine-free immediates and for detached records. The
    // conversions rely on this to choose between asking the engine and answering by themselves.
    return d && d->kind == VScriptValuePrivate::JavaScript ? d->engine : nullptr;
}

// A value of another engine than `engine` (engine-free values belong to any engine).
static inline bool isFromOtherEngine(const VScriptValue &value, VScriptEnginePrivate *engine)
{
    VScriptValuePrivate *d = VScriptValuePrivate::get(value);
    return d && d->engine && d->engine != engine;
}

// ---- construction

VScriptValue::VScriptValue() : d_ptr(nullptr) {}

VScriptValue::VScriptValue(VScriptValuePrivate *record) : d_ptr(record)
{
    if (!d_ptr)
        return;
    // A record no handle holds yet cannot be copied meanwhile: it needs no atomic increment.
    if (d_ptr->ref.load(std::memory_order_relaxed) == 0)
        d_ptr->ref.store(1, std::memory_order_relaxed);
    else
        d_ptr->ref_();
}

VScriptValue::~VScriptValue()
{
    VScriptValuePrivate::deref(d_ptr);
}

VScriptValue::VScriptValue(const VScriptValue &other) : d_ptr(other.d_ptr)
{
    if (!d_ptr)
        return;
    // A borrowed record ends with its callback: the copy gets a record that lasts.
    if (d_ptr->borrowed)
        d_ptr = VScriptValuePrivate::createBound(d_ptr->engine, d_ptr->engineValue);
    // Counts either the shared record or the fresh one made above, whose count is still 0.
    d_ptr->ref_();
}

VScriptValue &VScriptValue::operator=(const VScriptValue &other)
{
    if (d_ptr == other.d_ptr)
        return *this;
    // Copy and swap: this handle already points at the new record when `copy` releases the old one
    // at the end of the scope. Using the copy constructor also means that a borrowed source is
    // replaced by a lasting record.
    VScriptValue copy(other);
    std::swap(d_ptr, copy.d_ptr);
    return *this;
}

// Like the other engine-free constructors, delegates to VScriptValue(record), which takes the
// record's first reference.
VScriptValue::VScriptValue(SpecialValue value)
    : VScriptValue(VScriptValuePrivate::createImmediate(value == NullSpecial ? jsNull() : jsUndefined()))
{
}

VScriptValue::VScriptValue(bool value) : VScriptValue(VScriptValuePrivate::createImmediate(jsBoolean(value)))
{
}
// An int or uint is stored as a double without loss, since a double holds every 32-bit integer
// exactly.
VScriptValue::VScriptValue(int value) : VScriptValue(VScriptValuePrivate::createNumber(value)) {}
VScriptValue::VScriptValue(uint value) : VScriptValue(VScriptValuePrivate::createNumber(value)) {}
VScriptValue::VScriptValue(double value) : VScriptValue(VScriptValuePrivate::createNumber(value)) {}
VScriptValue::VScriptValue(const VString &value) : VScriptValue(VScriptValuePrivate::createString(value)) {}
VScriptValue::VScriptValue(const VLatin1String &value)
    : VScriptValue(VScriptValuePrivate::createString(VString(value)))
{
}
// The bytes are read as UTF-8. A null pointer gives an empty string value, so the handle is still
// valid and isString() holds.
VScriptValue::VScriptValue(const char *value)
    : VScriptValue(
          VScriptValuePrivate::createString(value ? VString::fromUtf8(value) : VString(VLatin1String(""))))
{
}

namespace {

// Without an engine the value falls back to an engine-free record. No shim is opened, because
// null, undefined and booleans are encoded in the value itself and allocate nothing in the engine.
VScriptValuePrivate *boundImmediate(VScriptEngine *engine, JSValue value)
{
    VScriptEnginePrivate *e = VScriptEnginePrivate::get(engine);
    if (!e)
        return VScriptValuePrivate::createImmediate(value);
    return VScriptValuePrivate::createBound(e, value);
}

VScriptValuePrivate *boundNumber(VScriptEngine *engine, double value)
{
    VScriptEnginePrivate *e = VScriptEnginePrivate::get(engine);
    if (!e)
        return VScriptValuePrivate::createNumber(value);
    // Only a number that needs a cell allocates (and so may collect).
    JSValue immediate;
    // A value that fits an immediate skips the shim altogether; the rest go through jsNumber()
    // below, with the shim open.
    if (JSValue::tryMakeImmediate(value, immediate))
        return VScriptValuePrivate::createBound(e, immediate);
    APIShim shim(e);
    return VScriptValuePrivate::createBound(e, jsNumber(e->currentFrame, value));
}

VScriptValuePrivate *boundString(VScriptEngine *engine, const VString &value)
{
    VScriptEnginePrivate *e = VScriptEnginePrivate::get(engine);
    if (!e)
        return VScriptValuePrivate::createString(value);
    // jsString() allocates in the engine, so the shim has to be open before it runs.
    APIShim shim(e);
    return VScriptValuePrivate::createBound(e, jsString(e->currentFrame, toUString(value)));
}

} // namespace

VScriptValue::VScriptValue(VScriptEngine *engine, SpecialValue value)
    : VScriptValue(boundImmediate(engine, value == NullSpecial ? jsNull() : jsUndefined()))
{
}
VScriptValue::VScriptValue(VScriptEngine *engine, bool value)
    : VScriptValue(boundImmediate(engine, jsBoolean(value)))
{
}
VScriptValue::VScriptValue(VScriptEngine *engine, int value) : VScriptValue(boundNumber(engine, value)) {}
VScriptValue::VScriptValue(VScriptEngine *engine, uint value) : VScriptValue(boundNumber(engine, value)) {}
VScriptValue::VScriptValue(VScriptEngine *engine, double value) : VScriptValue(boundNumber(engine, value)) {}
VScriptValue::VScriptValue(VScriptEngine *engine, const VString &value)
    : VScriptValue(boundString(engine, value))
{
}
VScriptValue::VScriptValue(VScriptEngine *engine, const char *value)
    : VScriptValue(boundString(engine, value ? VString::fromUtf8(value) : VString(VLatin1String(""))))
{
}

VScriptEngine *VScriptValue::engine() const
{
    // Null for a handle without a record, for an engine-free value and for a value whose engine
    // has detached it.
    return d_ptr ? VScriptEnginePrivate::get(d_ptr->engine) : nullptr;
}

// ---- type tests

bool VScriptValue::isValid() const
{
    // Plain numbers and strings are valid in themselves. An engine value counts only while it is
    // not empty, and detach() empties it.
    return d_ptr && (d_ptr->kind != VScriptValuePrivate::JavaScript || d_ptr->engineValue);
}

bool VScriptValue::isBool() const
{
    // No kind exists for booleans: even an engine-free one is held as an engine value, so this
    // single test covers both. The same goes for null and undefined below.
    return d_ptr && d_ptr->isJavaScript() && d_ptr->engineValue.isBoolean();
}
bool VScriptValue::isBoolean() const
{
    return isBool();
}

bool VScriptValue::isNumber() const
{
    // A number has two forms, the plain double and the engine value, and both have to be accepted
    // here; isString() follows the same pattern.
    return d_ptr && (d_ptr->kind == VScriptValuePrivate::Number ||
                     (d_ptr->isJavaScript() && d_ptr->engineValue.isNumber()));
}

bool VScriptValue::isString() const
{
    return d_ptr && (d_ptr->kind == VScriptValuePrivate::String ||
                     (d_ptr->isJavaScript() && d_ptr->engineValue.isString()));
}

bool VScriptValue::isNull() const
{
    return d_ptr && d_ptr->isJavaScript() && d_ptr->engineValue.isNull();
}
bool VScriptValue::isUndefined() const
{
    return d_ptr && d_ptr->isJavaScript() && d_ptr->engineValue.isUndefined();
}
bool VScriptValue::isObject() const
{
    return d_ptr && d_ptr->isObject();
}

bool VScriptValue::isFunction() const
{
    if (!isObject())
        return false;
    CallData callData;
    // Whatever the engine can call counts as a function, whichever class the object has. call()
    // relies on this test before it runs anything.
    return d_ptr->engineValue.getCallData(callData) != CallTypeNone;
}

bool VScriptValue::isArray() const
{
    // Matched by class name along the inheritance chain, so objects derived from the engine's
    // array class count too.
    return isObject() && inheritsClassNamed(asObject(d_ptr->engineValue), "Array");
}
bool VScriptValue::isDate() const
{
    return isObject() && inheritsClassNamed(asObject(d_ptr->engineValue), "Date");
}
bool VScriptValue::isRegExp() const
{
    return isObject() && inheritsClassNamed(asObject(d_ptr->engineValue), "RegExp");
}

bool VScriptValue::isError() const
{
    if (!isObject())
        return false;
    return VScriptEnginePrivate::isErrorObject(d_ptr->engine, d_ptr->engineValue);
}

bool VScriptValue::isVariant() const
{
    return isObject() && VScript::variantDelegateOf(d_ptr->engineValue);
}

// A host-object wrapper, also once its object is gone; a variant holding a host object; or a
// declarative object whose class stands for a host object.
bool VScriptValue::isVObject() const
{
    if (!isObject())
        return false;
    if (VScript::vobjectDelegateOf(d_ptr->engineValue))
        return true;
    // Only the yes or no matters here; toVObject() is the one that uses the pointer written to
    // `object`.
    VObject *object = nullptr;
    if (VScript::declarativeVObject(d_ptr->engineValue, &object))
        return true;
    VScript::VVariantDelegate *variant = VScript::variantDelegateOf(d_ptr->engineValue);
    // The type's flags are tested and not one type id, so pointers to classes derived from VObject
    // count as well.
    return variant && (VMetaType::typeFlags(variant->value().userType()) & VMetaType::PointerToVObject);
}

bool VScriptValue::isVMetaObject() const
{
    return isObject() && asObject(d_ptr->engineValue)->inherits(&VScript::VMetaObjectWrapperObject::info);
}

// ---- conversions

VString VScriptValue::toString() const
{
    if (!d_ptr)
        return VString();
    switch (d_ptr->kind) {
    case VScriptValuePrivate::Number:
        return toVString(UString::from(d_ptr->numberValue));
    case VScriptValuePrivate::String:
        return d_ptr->stringValue;
    case VScriptValuePrivate::JavaScript:
        break;
    }
    // Converting an object can run script code, so the bound engine does it with the shim open.
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return toVString(e->toString(e->currentFrame, d_ptr->engineValue));
    }
    // Only engine-free immediates and detached values get here; the latter give the null string.
    return immediateToString(d_ptr->engineValue);
}

double VScriptValue::toNumber() const
{
    if (!d_ptr)
        return 0;
    switch (d_ptr->kind) {
    case VScriptValuePrivate::Number:
        return d_ptr->numberValue;
    case VScriptValuePrivate::String:
        // Gives the same reading as the engine would, without needing one.
        return stringToNumber(d_ptr->stringValue);
    case VScriptValuePrivate::JavaScript:
        break;
    }
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return e->toNumber(e->currentFrame, d_ptr->engineValue);
    }
    // The value is tested first because a detached record has an empty one, and that reads as 0,
    // like a handle without a record.
    return d_ptr->engineValue ? immediateToNumber(d_ptr->engineValue) : 0;
}

bool VScriptValue::toBool() const
{
    if (!d_ptr)
        return false;
    switch (d_ptr->kind) {
    case VScriptValuePrivate::Number:
        // NaN needs its own test: it differs from 0 but is false in script.
        return d_ptr->numberValue != 0 && !std::isnan(d_ptr->numberValue);
    case VScriptValuePrivate::String:
        // Any text but the empty one is true, so "0" and "false" are true as well.
        return !d_ptr->stringValue.isEmpty();
    case VScriptValuePrivate::JavaScript:
        break;
    }
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return e->toBool(e->currentFrame, d_ptr->engineValue);
    }
    // Without an engine the value is true, false, null, undefined or empty, and only true answers
    // true.
    return d_ptr->engineValue.isTrue();
}

bool VScriptValue::toBoolean() const
{
    return toBool();
}

double VScriptValue::toInteger() const
{
    if (!d_ptr)
        return 0;
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return e->toInteger(e->currentFrame, d_ptr->engineValue);
    }
    // The engine-free path chains the two steps: the string "-3.7" becomes -3.7 and then -3.
    return toIntegerOf(toNumber());
}

int VScriptValue::toInt32() const
{
    if (!d_ptr)
        return 0;
    // An integer converts without the engine.
    if (d_ptr->kind == VScriptValuePrivate::JavaScript && d_ptr->engineValue.isImmediateInteger())
        return d_ptr->engineValue.getInt32Fast();
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return e->toInt32(e->currentFrame, d_ptr->engineValue);
    }
    // The conversion wraps modulo 2^32 and does not clamp, so 4294967295 gives -1.
    return JSValue::toInt32(toNumber());
}

uint VScriptValue::toUInt32() const
{
    if (!d_ptr)
        return 0;
    // An integer converts without the engine.
    if (d_ptr->kind == VScriptValuePrivate::JavaScript && d_ptr->engineValue.isImmediateInteger())
        return static_cast<uint>(d_ptr->engineValue.getInt32Fast());
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return e->toUInt32(e->currentFrame, d_ptr->engineValue);
    }
    return JSValue::toUInt32(toNumber());
}

// ToUint16 is ToUint32 reduced modulo 2^16, which divides 2^32.
ushort VScriptValue::toUInt16() const
{
    // For example, -1 becomes 4294967295, whose low 16 bits are 65535.
    return static_cast<ushort>(toUInt32() & 0xffff);
}

VVariant VScriptValue::toVariant() const
{
    if (!d_ptr)
        return VVariant();
    switch (d_ptr->kind) {
    case VScriptValuePrivate::Number:
        return VVariant(d_ptr->numberValue);
    case VScriptValuePrivate::String:
        return VVariant(d_ptr->stringValue);
    case VScriptValuePrivate::JavaScript:
        break;
    }
    if (VScriptEnginePrivate *e = boundEngine(d_ptr)) {
        APIShim shim(e);
        return VScriptEnginePrivate::toVariant(e->currentFrame, d_ptr->engineValue);
    }
    // An engine-free immediate is converted with no frame, since there is no engine to supply one.
    return VScriptEnginePrivate::toVariant(nullptr, d_ptr->engineValue);
}

VDateTime VScriptValue::toDateTime() const
{
    VScriptEnginePrivate *e = boundEngine(d_ptr);
    // Only an object can hold a date. A string that looks like one is not parsed and gives the
    // default VDateTime.
    if (!e || !d_ptr->isObject())
        return VDateTime();
    APIShim shim(e);
    return VScriptEnginePrivate::toDateTime(e->currentFrame, d_ptr->engineValue);
}

VRegExp VScriptValue::toRegExp() const
{
    VScriptEnginePrivate *e = boundEngine(d_ptr);
    if (!e || !d_ptr->isObject())
        return VRegExp();
    APIShim shim(e);
    return VScriptEnginePrivate::toRegExp(e->currentFrame, d_ptr->engineValue);
}

VScriptValue VScriptValue::toObject() const
{
    // Wrapping a primitive in an object needs an engine, so a plain number or string gives the
    // invalid value here.
    VScriptEngine *e = boundEngine(d_ptr) ? engine() : nullptr;
    if (!e)
        return VScriptValue();
    return e->toObject(*this);
}

VObject *VScriptValue::toVObject() const
{
    if (!isObject())
        return nullptr;
    // The variant is asked first: its data is itself a VObject pointer, so constData() points at
    // that pointer and has to be dereferenced once more.
    VScript::VVariantDelegate *variant = VScript::variantDelegateOf(d_ptr->engineValue);
    if (variant && (VMetaType::typeFlags(variant->value().userType()) & VMetaType::PointerToVObject))
        return *static_cast<VObject *const *>(variant->value().constData());
    VObject *object = nullptr;
    if (VScript::declarativeVObject(d_ptr->engineValue, &object))
        return object;
    // Last comes the ordinary host-object wrapper.
    return VScript::vobjectFromValue(d_ptr->engineValue);
}

const VMetaObject *VScriptValue::toVMetaObject() const
{
    if (!isVMetaObject())
        return nullptr;
    // The cast relies on the class check that isVMetaObject() has just made.
    return static_cast<VScript::VMetaObjectWrapperObject *>(asObject(d_ptr->engineValue))->value();
}

// ---- properties

VScriptValue VScriptValue::property(const VString &name, const ResolveFlags &mode) const
{
    // Objects are always engine values, so once isObject() holds the only other thing needed is
    // the engine. Every property function starts with this guard.
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&] {
        ExecState *exec = e->currentFrame;
        // Interned after the shim is opened, as the name has to go into this engine's identifier
        // table.
        Identifier id(exec, toUString(name));
        return e->scriptValueFromZelkValue(e->property(exec, d_ptr->engineValue, id, mode));
    });
}

VScriptValue VScriptValue::property(const VScriptString &name, const ResolveFlags &mode) const
{
    VScriptStringPrivate *s = VScriptStringPrivate::get(name);
    // The order of the tests matters: name.isValid() has to pass before `s->engine` is read,
    // because an invalid handle may have no record. Matching engines also ensure that the engine
    // needed by s->name() is alive.
    if (!isObject() || !d_ptr->engine || !name.isValid() || s->engine != d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&] {
        return e->scriptValueFromZelkValue(e->property(e->currentFrame, d_ptr->engineValue, s->name(), mode));
    });
}

VScriptValue VScriptValue::property(quint32 arrayIndex, const ResolveFlags &mode) const
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&] {
        // The index goes to the engine as a number, so no name is interned for it.
        return e->scriptValueFromZelkValue(
            e->property(e->currentFrame, d_ptr->engineValue, arrayIndex, mode));
    });
}

void VScriptValue::setProperty(const VString &name, const VScriptValue &value, const PropertyFlags &flags)
{
    if (!isObject() || !d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    // Checked before the engine is entered. A cell of another engine stored here would be out of
    // reach of its own engine's collector.
    if (isFromOtherEngine(value, e)) {
        vWarning("VScriptValue::setProperty(%s) failed: cannot set value created in a different engine",
                 name.toLocal8Bit().constData());
        return;
    }
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    VScript::catchingOutOfMemory(exec, [&] {
        // An invalid `value` converts to the empty engine value, which is passed on for the
        // engine's setProperty() to interpret.
        JSValue converted = e->scriptValueToZelkValue(value);
        Identifier id(exec, toUString(name));
        e->setProperty(exec, d_ptr->engineValue, id, converted, flags);
    });
}

void VScriptValue::setProperty(const VScriptString &name, const VScriptValue &value,
                               const PropertyFlags &flags)
{
    VScriptStringPrivate *s = VScriptStringPrivate::get(name);
    // A handle interned in another engine is refused without a warning; only a foreign `value` is
    // reported.
    if (!isObject() || !d_ptr->engine || !name.isValid() || s->engine != d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(value, e)) {
        vWarning("VScriptValue::setProperty(%s) failed: cannot set value created in a different engine",
                 name.toString().toLocal8Bit().constData());
        return;
    }
    APIShim shim(e);
    VScript::catchingOutOfMemory(e->currentFrame, [&] {
        // s->name() may intern a pending index at this point, so it is called with the shim open.
        e->setProperty(e->currentFrame, d_ptr->engineValue, s->name(), e->scriptValueToZelkValue(value),
                       flags);
    });
}

void VScriptValue::setProperty(quint32 arrayIndex, const VScriptValue &value, const PropertyFlags &flags)
{
    if (!isObject() || !d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(value, e)) {
        vWarning("VScriptValue::setProperty() failed: cannot set value created in a different engine");
        return;
    }
    APIShim shim(e);
    VScript::catchingOutOfMemory(e->currentFrame, [&] {
        e->setProperty(e->currentFrame, d_ptr->engineValue, arrayIndex, e->scriptValueToZelkValue(value),
                       flags);
    });
}

VScriptValue::PropertyFlags VScriptValue::propertyFlags(const VString &name, const ResolveFlags &mode) const
{
    // No flags is also the answer when there is no object to ask.
    if (!isObject() || !d_ptr->engine)
        return 0;
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    return e->propertyFlags(exec, d_ptr->engineValue, Identifier(exec, toUString(name)), mode);
}

VScriptValue::PropertyFlags VScriptValue::propertyFlags(const VScriptString &name,
                                                        const ResolveFlags &mode) const
{
    VScriptStringPrivate *s = VScriptStringPrivate::get(name);
    // The same order as in property(): validity first, and only then the record's engine.
    if (!isObject() || !d_ptr->engine || !name.isValid() || s->engine != d_ptr->engine)
        return 0;
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return e->propertyFlags(e->currentFrame, d_ptr->engineValue, s->name(), mode);
}

// ---- object structure

VScriptValue VScriptValue::prototype() const
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return e->scriptValueFromZelkValue(asObject(d_ptr->engineValue)->prototype());
}

void VScriptValue::setPrototype(const VScriptValue &prototype)
{
    if (!isObject() || !d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(prototype, e)) {
        vWarning("VScriptValue::setPrototype() failed: cannot set a prototype created in a different engine");
        return;
    }
    APIShim shim(e);
    JSValue other = e->scriptValueToZelkValue(prototype);
    // A prototype has to be an object or null. Anything else, such as the number 5 or an invalid
    // handle, leaves the object unchanged.
    if (!other || !(other.isObject() || other.isNull()))
        return;
    JSObject *self = asObject(d_ptr->engineValue);
    // Follows the chain of the new prototype looking for this object. If A already inherits from
    // B, B.setPrototype(A) visits A, then finds B and refuses. Without the check, a later lookup
    // of a missing property would go round for ever.
    for (JSValue walk = other; walk.isObject(); walk = asObject(walk)->prototype()) {
        if (asObject(walk) == self) {
            vWarning("VScriptValue::setPrototype() failed: cyclic prototype value");
            return;
        }
    }
    self->setPrototype(other);
    // The object standing for the global object passes its prototype on to the real one.
    JSGlobalObject *original = e->originalGlobalObject();
    // With a custom global object installed, only that object forwards its prototype; without one,
    // the original proxy does.
    JSObject *custom = e->customGlobalObject;
    if ((self == e->originalGlobalObjectProxy && !custom) || (custom && self == custom))
        original->setPrototype(other);
}

static const char scopeName[] = "__vx_scope__";
static const char dataName[] = "__vx_data__";

VScriptValue VScriptValue::scope() const
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    // ResolveOwn keeps a scope that was set on a prototype from showing up as this object's own.
    return e->scriptValueFromZelkValue(
        e->property(exec, d_ptr->engineValue, Identifier(exec, scopeName), ResolveOwn));
}

void VScriptValue::setScope(const VScriptValue &scope)
{
    if (!isObject() || !d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(scope, e)) {
        vWarning("VScriptValue::setScope() failed: cannot set a scope object created in a different engine");
        return;
    }
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    Identifier id(exec, scopeName);
    JSObject *self = asObject(d_ptr->engineValue);
    // An invalid handle removes the property, so scope() answers as if none had been set.
    if (!scope.isValid()) {
        self->removeDirect(id);
        return;
    }
    // Stored directly on the object, so no setter or script class gets to see the write.
    self->putDirect(id, e->scriptValueToZelkValue(scope), 0);
}

VScriptValue VScriptValue::data() const
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    JSObject *self = asObject(d_ptr->engineValue);
    // A VScriptObject has a slot of its own for the data; other objects keep it in a property
    // named by `dataName`. setData() has to make the same choice, or the two would look in
    // different places.
    if (self->inherits(&VScriptObject::info))
        return e->scriptValueFromZelkValue(static_cast<VScriptObject *>(self)->data());
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    return e->scriptValueFromZelkValue(
        e->property(exec, d_ptr->engineValue, Identifier(exec, dataName), ResolveOwn));
}

void VScriptValue::setData(const VScriptValue &data)
{
    if (!isObject() || !d_ptr->engine)
        return;
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(data, e))
        return;
    APIShim shim(e);
    JSValue value = e->scriptValueToZelkValue(data);
    JSObject *self = asObject(d_ptr->engineValue);
    if (self->inherits(&VScriptObject::info)) {
        static_cast<VScriptObject *>(self)->setData(value);
        return;
    }
    Identifier id(e->currentFrame, dataName);
    // An empty value means an invalid handle, which clears the data and does not store undefined.
    if (!value)
        self->removeDirect(id);
    else
        self->putDirect(id, value, 0);
}

VScriptClass *VScriptValue::scriptClass() const
{
    if (!isObject())
        return nullptr;
    JSObject *self = asObject(d_ptr->engineValue);
    if (!self->inherits(&VScriptObject::info))
        return nullptr;
    VScriptObjectDelegate *delegate = static_cast<VScriptObject *>(self)->delegate();
    // The delegate's type is checked before the cast, since a VScriptObject can also carry
    // delegates that have no script class.
    if (!delegate || delegate->type() != VScriptObjectDelegate::ClassObjectDelegateType)
        return nullptr;
    return static_cast<VScript::ClassObjectDelegate *>(delegate)->scriptClass();
}

void VScriptValue::setScriptClass(VScriptClass *scriptClass)
{
    if (!isObject())
        return;
    JSObject *self = asObject(d_ptr->engineValue);
    // Only a VScriptObject has a delegate to hold the class, so other objects cannot be given one
    // after they are made.
    if (!self->inherits(&VScriptObject::info)) {
        vWarning("VScriptValue::setScriptClass() failed: cannot change class of non-VScriptObject");
        return;
    }
    APIShim shim(d_ptr->engine);
    VScriptObject *object = static_cast<VScriptObject *>(self);
    // Null drops whatever delegate is there, and the object behaves as a plain one again.
    if (!scriptClass) {
        object->setDelegate(nullptr);
        return;
    }
    // A class delegate already in place is kept and given the new class; a missing delegate or one
    // of another type is replaced.
    VScriptObjectDelegate *delegate = object->delegate();
    if (delegate && delegate->type() == VScriptObjectDelegate::ClassObjectDelegateType)
        static_cast<VScript::ClassObjectDelegate *>(delegate)->setScriptClass(scriptClass);
    else
        object->setDelegate(new VScript::ClassObjectDelegate(scriptClass));
}

// ---- calls

namespace {

enum class CallKind { Call, Construct };

// Appends the values of an array-like `arguments` to `buffer`; false (with the TypeError thrown)
// when it is not one.
bool appendArrayLike(ExecState *exec, JSValue arguments, MarkedArgumentBuffer &buffer)
{
    // Undefined and null stand for an empty argument list, as in script's
    // Function.prototype.apply.
    if (arguments.isUndefinedOrNull())
        return true;
    if (!arguments.isObject()) {
        throwError(exec, TypeError, "Arguments must be an array");
        return false;
    }
    JSObject *object = asObject(arguments);
    if (!inheritsClassNamed(object, "Array") && !inheritsClassNamed(object, "Arguments")) {
        throwError(exec, TypeError, "Arguments must be an array");
        return false;
    }
    // The length is read as a property, which may run script. If that throws, the loop below does
    // not start and the result is false.
    uint32_t length = object->get(exec, exec->propertyNames().length).toUInt32(exec);
    // The exception test is repeated on each round because reading an element can run a getter
    // that throws.
    for (uint32_t i = 0; i < length && !exec->hadException(); ++i)
        buffer.append(object->get(exec, i));
    return !exec->hadException();
}

// Runs the call and answers its result: the exception it raised (left pending), or its return
// value with the exception pending before put back.
JSValue runCall(VScriptEnginePrivate *e, ExecState *exec, CallKind kind, JSValue callee, JSValue thisValue,
                const ArgList &args)
{
    // Sets aside an exception that was already pending, so that hadException() below speaks only
    // of this call.
    SavedException saved(exec);
    JSValue result = VScript::catchingOutOfMemory(exec, [&]() -> JSValue {
        if (kind == CallKind::Call) {
            CallData callData;
            // Callers have already made sure that the callee can be called or constructed, so the
            // type is not tested for None here.
            CallType type = callee.getCallData(callData);
            return VS::call(exec, callee, type, callData, thisValue, args);
        }
        ConstructData constructData;
        ConstructType type = callee.getConstructData(constructData);
        return VS::construct(exec, callee, type, constructData, args);
    });
    if (exec->hadException()) {
        // Keeps the new exception pending when `saved` goes out of scope, where the older one
        // would otherwise be put back.
        saved.keepRaised();
        return exec->exception();
    }
    (void)e;
    return result;
}

// The this value of a call: the given object, or the global object when there is none.
JSValue callThisValue(VScriptEnginePrivate *e, const VScriptValue &thisObject)
{
    JSValue thisValue = e->scriptValueToZelkValue(thisObject);
    // A primitive is replaced too: with 5 as thisObject, the function sees the global object.
    return thisValue && thisValue.isObject() ? thisValue : JSValue(e->globalObject());
}

// The host's arguments as engine values (an invalid one is undefined); false, with the warning,
// when one belongs to another engine.
bool appendArguments(VScriptEnginePrivate *e, const VScriptValueList &args, MarkedArgumentBuffer &buffer,
                     const char *otherEngineWarning)
{
    for (const VScriptValue &argument : args) {
        // The placeholder keeps later arguments in position: (invalid, 2) reaches the function as
        // (undefined, 2).
        if (!argument.isValid()) {
            buffer.append(jsUndefined());
            continue;
        }
        if (isFromOtherEngine(argument, e)) {
            vWarning("%s", otherEngineWarning);
            return false;
        }
        buffer.append(e->scriptValueToZelkValue(argument));
    }
    return true;
}

} // namespace

VScriptValue VScriptValue::call(const VScriptValue &thisObject, const VScriptValueList &args)
{
    // The engine is tested as well, because the code below enters it without a further check.
    if (!isFunction() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(thisObject, e)) {
        vWarning("VScriptValue::call() failed: cannot call function with thisObject created in a different "
                 "engine");
        return VScriptValue();
    }
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&]() -> VScriptValue {
        ExecState *exec = e->currentFrame;
        JSValue thisValue = callThisValue(e, thisObject);
        MarkedArgumentBuffer buffer;
        // The buffer may be partly filled when this fails, but the function is not run, so no
        // partial call takes place.
        if (!appendArguments(e, args, buffer,
                             "VScriptValue::call() failed: cannot call function with argument created in a "
                             "different engine"))
            return VScriptValue();
        return e->scriptValueFromZelkValue(
            runCall(e, exec, CallKind::Call, d_ptr->engineValue, thisValue, buffer));
    });
}

VScriptValue VScriptValue::call(const VScriptValue &thisObject, const VScriptValue &arguments)
{
    if (!isFunction() || !d_ptr->engine)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(thisObject, e)) {
        vWarning("VScriptValue::call() failed: cannot call function with thisObject created in a different "
                 "engine");
        return VScriptValue();
    }
    if (isFromOtherEngine(arguments, e)) {
        vWarning(
            "VScriptValue::call() failed: cannot call function with argument created in a different engine");
        return VScriptValue();
    }
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&]() -> VScriptValue {
        ExecState *exec = e->currentFrame;
        JSValue thisValue = callThisValue(e, thisObject);
        MarkedArgumentBuffer buffer;
        JSValue array = e->scriptValueToZelkValue(arguments);
        // An invalid handle gives an empty value and means no arguments. Otherwise a list that
        // cannot be read ends the call here, and the error raised becomes its result.
        if (array && !appendArrayLike(exec, array, buffer))
            return e->scriptValueFromZelkValue(exec->exception());
        return e->scriptValueFromZelkValue(
            runCall(e, exec, CallKind::Call, d_ptr->engineValue, thisValue, buffer));
    });
}

VScriptValue VScriptValue::construct(const VScriptValueList &args)
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    ConstructData constructData;
    // Asked first, so an object that cannot be constructed gives the invalid value and raises no
    // script error.
    if (d_ptr->engineValue.getConstructData(constructData) == ConstructTypeNone)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&]() -> VScriptValue {
        ExecState *exec = e->currentFrame;
        MarkedArgumentBuffer buffer;
        if (!appendArguments(e, args, buffer,
                             "VScriptValue::construct() failed: cannot construct function with argument "
                             "created in a different engine"))
            return VScriptValue();
        // No this value is passed: construction makes its own object, and runCall() ignores the
        // parameter for this kind.
        return e->scriptValueFromZelkValue(
            runCall(e, exec, CallKind::Construct, d_ptr->engineValue, JSValue(), buffer));
    });
}

VScriptValue VScriptValue::construct(const VScriptValue &arguments)
{
    if (!isObject() || !d_ptr->engine)
        return VScriptValue();
    ConstructData constructData;
    if (d_ptr->engineValue.getConstructData(constructData) == ConstructTypeNone)
        return VScriptValue();
    VScriptEnginePrivate *e = d_ptr->engine;
    if (isFromOtherEngine(arguments, e)) {
        vWarning("VScriptValue::construct() failed: cannot construct function with argument created in a "
                 "different engine");
        return VScriptValue();
    }
    APIShim shim(e);
    return VScript::answeringOutOfMemory(e, [&]() -> VScriptValue {
        ExecState *exec = e->currentFrame;
        MarkedArgumentBuffer buffer;
        JSValue array = e->scriptValueToZelkValue(arguments);
        // As in call(), an invalid handle means no arguments, and an unreadable list answers its
        // error in place of the new object.
        if (array && !appendArrayLike(exec, array, buffer))
            return e->scriptValueFromZelkValue(exec->exception());
        return e->scriptValueFromZelkValue(
            runCall(e, exec, CallKind::Construct, d_ptr->engineValue, JSValue(), buffer));
    });
}

// ---- comparisons

// Both engine-bound or engine-free, compared without the engine's operators.
static bool equalsAtHandleLevel(const VScriptValue &a, const VScriptValue &b, VScriptEnginePrivate *engine)
{
    // Follows the steps of script's == operator: the same type compares directly, and mixed types
    // are converted until they match. Each recursive call has one boolean or object fewer, so the
    // recursion ends.
    ValueType ta = typeOf(a), tb = typeOf(b);
    if (ta == tb) {
        switch (ta) {
        case UndefinedType:
        case NullType:
            return true;
        case BooleanType:
            return a.toBool() == b.toBool();
        case StringType_:
            return a.toString() == b.toString();
        case NumberType_:
            return a.toNumber() == b.toNumber();
        case OtherType:
            return a.strictlyEquals(b);
        }
    }
    // Undefined and null equal each other, and below they equal no boolean, number or string: null
    // against 0 falls through to false.
    if (ta <= NullType && tb <= NullType)
        return true;
    // A string meets a number or a boolean as a number: true and "1" both become 1 and are equal.
    if ((ta == NumberType_ || ta == BooleanType) && tb == StringType_)
        return a.toNumber() == b.toNumber();
    if (ta == StringType_ && (tb == NumberType_ || tb == BooleanType))
        return a.toNumber() == b.toNumber();
    // The boolean becomes a plain number and the comparison starts again: true against 1 turns
    // into 1 against 1.
    if (ta == BooleanType)
        return equalsAtHandleLevel(VScriptValue(a.toNumber()), b, engine);
    if (tb == BooleanType)
        return equalsAtHandleLevel(a, VScriptValue(b.toNumber()), engine);
    if ((ta == OtherType && tb != NullType) || (tb == OtherType && ta != NullType)) {
        // Reducing an object to a primitive may call its script methods, which takes an engine.
        if (!engine)
            return false;
        const VScriptValue &object = ta == OtherType ? a : b;
        const VScriptValue &other = ta == OtherType ? b : a;
        VScriptValue primitive;
        {
            APIShim shim(engine);
            JSValue converted = engine->toPrimitive(engine->currentFrame,
                                                    VScriptValuePrivate::get(object)->engineValue, HintNone);
            primitive = engine->scriptValueFromZelkValue(converted);
        }
        // An object that does not reduce to a primitive equals nothing here; the test also stops
        // the recursion from meeting an object again.
        if (!primitive.isValid() || primitive.isObject())
            return false;
        return equalsAtHandleLevel(primitive, other, engine);
    }
    return false;
}

bool VScriptValue::equals(const VScriptValue &other) const
{
    bool valid = isValid(), otherValid = other.isValid();
    // Two invalid handles are equal, and an invalid one never equals a valid one. After this both
    // records exist and can be read freely.
    if (!valid || !otherValid)
        return valid == otherValid;
    VScriptValuePrivate *o = other.d_ptr;
    if (o->engine && d_ptr->engine && o->engine != d_ptr->engine) {
        vWarning("VScriptValue::equals: cannot compare to a value created in a different engine");
        return false;
    }
    // At most one engine is left by now, so either operand's will do.
    VScriptEnginePrivate *e = d_ptr->engine ? d_ptr->engine : o->engine;
    if (d_ptr->isJavaScript() && o->isJavaScript() && e) {
        APIShim shim(e);
        ExecState *exec = e->currentFrame;
        JSValue a = d_ptr->engineValue, b = o->engineValue;
        // Two integers need neither a conversion nor the exception guard below.
        if (a.isImmediateInteger() && b.isImmediateInteger())
            return a == b;
        // The comparison can convert an object by running script, so the exception state from
        // before it is put back afterwards.
        SavedException saved(exec);
        return JSValue::equal(exec, a, b);
    }
    // Reached when at least one side is a plain number or string, or when neither side has an
    // engine.
    return equalsAtHandleLevel(*this, other, e);
}

bool VScriptValue::strictlyEquals(const VScriptValue &other) const
{
    bool valid = isValid(), otherValid = other.isValid();
    if (!valid || !otherValid)
        return valid == otherValid;
    VScriptValuePrivate *o = other.d_ptr;
    if (o->engine && d_ptr->engine && o->engine != d_ptr->engine) {
        vWarning("VScriptValue::strictlyEquals: cannot compare to a value created in a different engine");
        return false;
    }
    // Plain numbers and strings compare without an engine. As with script's ===, NaN is not equal
    // to itself.
    if (d_ptr->kind == o->kind) {
        switch (d_ptr->kind) {
        case VScriptValuePrivate::Number:
            return d_ptr->numberValue == o->numberValue;
        case VScriptValuePrivate::String:
            return d_ptr->stringValue == o->stringValue;
        case VScriptValuePrivate::JavaScript:
            break;
        }
        VScriptEnginePrivate *e = d_ptr->engine ? d_ptr->engine : o->engine;
        // Two engine-free immediates have no cells behind them, so comparing the encoded values is
        // enough.
        if (!e)
            return d_ptr->engineValue == o->engineValue;
        APIShim shim(e);
        return JSValue::strictEqual(e->currentFrame, d_ptr->engineValue, o->engineValue);
    }
    // The kinds differ and neither is an engine value, so this is a plain number against a plain
    // string, which are never strictly equal.
    if (!d_ptr->isJavaScript() && !o->isJavaScript())
        return false;
    // One engine-free number or string against an engine value: bound to that value's engine.
    VScriptEnginePrivate *e = d_ptr->isJavaScript() ? d_ptr->engine : o->engine;
    // An engine value without an engine is a boolean, null or undefined, and so cannot strictly
    // equal a number or a string.
    if (!e)
        return false;
    APIShim shim(e);
    JSValue a = e->scriptValueToZelkValue(*this);
    JSValue b = e->scriptValueToZelkValue(other);
    return JSValue::strictEqual(e->currentFrame, a, b);
}

bool VScriptValue::lessThan(const VScriptValue &other) const
{
    // Unlike in equals(), an invalid operand on either side answers false.
    if (!isValid() || !other.isValid())
        return false;
    VScriptValuePrivate *o = other.d_ptr;
    if (o->engine && d_ptr->engine && o->engine != d_ptr->engine) {
        vWarning("VScriptValue::lessThan: cannot compare to a value created in a different engine");
        return false;
    }
    ValueType ta = typeOf(*this), tb = typeOf(other);
    if (ta == tb && ta != OtherType) {
        switch (ta) {
        case BooleanType:
            // False sorts before true, so this is the one pairing that answers true.
            return !toBool() && other.toBool();
        case StringType_:
            return lessThanUtf16(toString(), other.toString());
        case NumberType_:
            return toNumber() < other.toNumber();
        default:
            return false;
        }
    }
    // Reduces an object to a primitive with a number hint, as script's < does; other values pass
    // through unchanged.
    auto primitiveOf = [](const VScriptValue &value) {
        if (!value.isObject())
            return value;
        VScriptEnginePrivate *e = VScriptValuePrivate::get(value)->engine;
        APIShim shim(e);
        return e->scriptValueFromZelkValue(
            e->toPrimitive(e->currentFrame, VScriptValuePrivate::get(value)->engineValue, HintNumber));
    };
    VScriptValue a = primitiveOf(*this), b = primitiveOf(other);
    // Two strings compare as text and any other pair as numbers: "10" is less than "9", but "10"
    // is not less than 9.
    if (a.isString() && b.isString())
        return lessThanUtf16(a.toString(), b.toString());
    // Undefined becomes NaN here, and every comparison with NaN is false; null becomes 0, so null
    // is less than 1.
    return a.toNumber() < b.toNumber();
}

bool VScriptValue::instanceOf(const VScriptValue &other) const
{
    if (!isObject() || !other.isObject() || !d_ptr->engine)
        return false;
    VScriptEnginePrivate *e = d_ptr->engine;
    // Both are objects, so each should have an engine, and it has to be the same one before values
    // are passed across.
    if (other.d_ptr->engine != e) {
        vWarning(
            "VScriptValue::instanceof: cannot perform operation on a value created in a different engine");
        return false;
    }
    APIShim shim(e);
    ExecState *exec = e->currentFrame;
    // hasInstance() takes the constructor's prototype property from its caller, so it is read
    // here, inherited ones included.
    JSValue prototypeProperty =
        e->property(exec, other.d_ptr->engineValue, exec->propertyNames().prototype, ResolveViaPrototype);
    // An empty result would mean that the property is missing; script sees that as undefined, so
    // hasInstance() gets the same.
    if (!prototypeProperty)
        prototypeProperty = jsUndefined();
    return asObject(other.d_ptr->engineValue)->hasInstance(exec, d_ptr->engineValue, prototypeProperty);
}

qint64 VScriptValue::objectId() const
{
    // Only cells have an identity. Integers, booleans, null and undefined live in the value itself
    // and give -1, as do engine-free values.
    if (!d_ptr || !d_ptr->engine || !d_ptr->isCell())
        return -1;
    // The id is the cell's address, so two handles to one object give the same number. It means
    // something only while the object is alive, as the address can be used again later.
    return static_cast<qint64>(reinterpret_cast<intptr_t>(d_ptr->engineValue.asCell()));
}
