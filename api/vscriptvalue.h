#ifndef VSCRIPTVALUE_H
#define VSCRIPTVALUE_H

/// \class VScriptValue vscriptvalue.h
///
/// VScriptValue: the host's handle to one script value. A handle is one pointer to a shared,
/// reference-counted record (null for the invalid value), so copying is cheap.
///
/// Invariants:
/// - A handle made without an engine holds a boolean, null, undefined, a number or a string. A
///   number or string handle is bound to an engine, in place and for every handle sharing its
///   record, the first time it is used with one (stored as a property, passed as an argument,
///   compared with an engine value).
/// - A handle bound to an engine keeps its value alive across garbage collections. When the engine
///   is destroyed the handle turns invalid, but stays safe to use, copy and destroy.
/// - A handle never refers to an engine's global object itself: it sees the object that stands for
///   it (VScriptEngine::globalObject()).
///
/// Misuse never crashes: an operation on a value of the wrong type does nothing and answers an
/// invalid value, false or 0; mixing values of two engines is refused with a warning through the
/// message logger. Script exceptions raised by getters, setters, conversions and calls are not
/// warnings: they stay pending in the engine (VScriptEngine::hasUncaughtException()).
///
/// A handle may be copied and destroyed on any thread while no other thread uses its engine; every
/// operation that reaches the engine runs on the engine's thread.

#include "vscriptglobal.h"

#include <vdatetime.h>
#include <vlist.h>
#include <vmetatype.h>
#include <vregexp.h>
#include <vstring.h>
#include <vvariant.h>

class VObject;
class VMetaObject;
class VScriptClass;
class VScriptEngine;
class VScriptString;
class VScriptValue;
class VScriptValuePrivate;

typedef VList<VScriptValue> VScriptValueList;

class VSCRIPT_EXPORT VScriptValue {
public:
    /// Where property() and propertyFlags() look for a name.
    enum ResolveFlag : uint {
        ResolveOwn = 0x00,          ///< own properties only
        ResolveViaPrototype = 0x01, ///< walk the prototype chain
        ResolveViaScope = 0x02,     ///< fall back to the object's scope object
        ResolveAll = 0x03           ///< the prototype chain and the scope object
    };
    /// A combination of ResolveFlag values.
    typedef uint ResolveFlags;

    /// The attributes of a property, as setProperty() sets them and propertyFlags() reports them.
    enum PropertyFlag : uint {
        ReadOnlyProperty = 0x00000001,
        UndeletableProperty = 0x00000002,
        HiddenProperty = 0x00000004, ///< not enumerated
        GetterProperty = 0x00000008,
        SetterProperty = 0x00000010,
        HostMemberProperty = 0x00000020,   ///< a member of a wrapped host object
        KeepExistingProperty = 0x00000800, ///< write the value, leave the attributes as they are
        UserPropertyRange = 0xff000000     ///< carried through unchanged
    };
    /// A combination of PropertyFlag values.
    typedef uint PropertyFlags;

    /// The two values that are neither objects nor primitives with a payload.
    enum SpecialValue { NullSpecial = 0, UndefinedSpecial = 1 };

    /// The invalid value: converts to 0, false, the null string, an invalid variant.
    VScriptValue();
    ~VScriptValue();
    ///@{
    /// Another handle to the same record; a later binding to an engine binds both.
    VScriptValue(const VScriptValue &other);
    VScriptValue &operator=(const VScriptValue &other);
    ///@}

    ///@{
    /// Engine-free values.
    VScriptValue(SpecialValue value);
    VScriptValue(bool value);
    VScriptValue(int value);
    VScriptValue(uint value);
    VScriptValue(double value);
    VScriptValue(const VString &value);
    VScriptValue(const VLatin1String &value);
    ///@}
    /// UTF-8 text up to the terminating zero, read as VString(const char *) reads it; a null pointer
    /// gives the empty string.
    VScriptValue(const char *value);

    ///@{
    /// Values bound to `engine`; with a null engine they are the engine-free values above.
    VScriptValue(VScriptEngine *engine, SpecialValue value);
    VScriptValue(VScriptEngine *engine, bool value);
    VScriptValue(VScriptEngine *engine, int value);
    VScriptValue(VScriptEngine *engine, uint value);
    VScriptValue(VScriptEngine *engine, double value);
    VScriptValue(VScriptEngine *engine, const VString &value);
    VScriptValue(VScriptEngine *engine, const char *value);
    ///@}

    /// The engine the value is bound to; null for engine-free values and after the engine died.
    VScriptEngine *engine() const;

    ///@{
    /// Type tests; they never run script code, and all are false for the invalid value.
    bool isValid() const;
    bool isBool() const;
    bool isBoolean() const;
    bool isNumber() const;
    bool isString() const;
    bool isNull() const;
    bool isUndefined() const;
    bool isObject() const;
    bool isFunction() const;
    bool isArray() const;
    bool isDate() const;
    bool isRegExp() const;
    bool isError() const;
    bool isVariant() const;
    bool isVObject() const;
    bool isVMetaObject() const;
    ///@}

    ///@{
    /// Conversions (ECMA-262 for engine values). A conversion of an object may run script code
    /// (valueOf / toString); an exception it raises stays pending only if none was pending before.
    VString toString() const;
    double toNumber() const;
    bool toBool() const;
    bool toBoolean() const;
    double toInteger() const;
    int toInt32() const;
    uint toUInt32() const;
    ushort toUInt16() const;
    VVariant toVariant() const;
    VDateTime toDateTime() const;
    VRegExp toRegExp() const;
    ///@}
    /// An invalid value for engine-free values and for undefined or null.
    VScriptValue toObject() const;
    /// The host object a wrapper made by VScriptEngine::newVObject() stands for; null for other
    /// values and once the host object is deleted.
    VObject *toVObject() const;
    /// Always null: no value wraps a meta-object.
    const VMetaObject *toVMetaObject() const;

    ///@{
    /// Properties. All of these do nothing (or answer an invalid value or 0) when this value is not
    /// an object, or when a string handle is invalid. A value that is not found reads as invalid;
    /// writing an invalid value deletes the property. A value of another engine is refused with a
    /// warning.
    VScriptValue property(const VString &name, const ResolveFlags &mode = ResolveViaPrototype) const;
    VScriptValue property(const VScriptString &name, const ResolveFlags &mode = ResolveViaPrototype) const;
    VScriptValue property(quint32 arrayIndex, const ResolveFlags &mode = ResolveViaPrototype) const;
    void setProperty(const VString &name, const VScriptValue &value,
                     const PropertyFlags &flags = KeepExistingProperty);
    void setProperty(const VScriptString &name, const VScriptValue &value,
                     const PropertyFlags &flags = KeepExistingProperty);
    void setProperty(quint32 arrayIndex, const VScriptValue &value,
                     const PropertyFlags &flags = KeepExistingProperty);
    PropertyFlags propertyFlags(const VString &name, const ResolveFlags &mode = ResolveViaPrototype) const;
    PropertyFlags propertyFlags(const VScriptString &name,
                                const ResolveFlags &mode = ResolveViaPrototype) const;
    ///@}

    ///@{
    /// Object structure. setPrototype refuses (with a warning) a prototype of another engine and a
    /// prototype chain that would lead back to this object; null is accepted.
    VScriptValue prototype() const;
    void setPrototype(const VScriptValue &prototype);
    VScriptValue scope() const;
    void setScope(const VScriptValue &scope);
    VScriptValue data() const;
    void setData(const VScriptValue &data);
    VScriptClass *scriptClass() const;
    void setScriptClass(VScriptClass *scriptClass);
    ///@}

    ///@{
    /// Calls. Invalid unless this value is a function (for construct: a constructor). An invalid
    /// `thisObject`, or one that is not an object, means the global object. An exception thrown by
    /// the function is the result and stays pending. `arguments` must be an array, an arguments
    /// object, or invalid / undefined / null for no arguments; anything else gives a TypeError
    /// "Arguments must be an array".
    VScriptValue call(const VScriptValue &thisObject = VScriptValue(),
                      const VScriptValueList &args = VScriptValueList());
    VScriptValue call(const VScriptValue &thisObject, const VScriptValue &arguments);
    VScriptValue construct(const VScriptValueList &args = VScriptValueList());
    VScriptValue construct(const VScriptValue &arguments);
    ///@}

    ///@{
    /// Comparisons: abstract equality (==), strict equality (===) and the relational <. Two invalid
    /// values are equal. Values of two different engines are never equal (with a warning).
    bool equals(const VScriptValue &other) const;
    bool strictlyEquals(const VScriptValue &other) const;
    bool lessThan(const VScriptValue &other) const;
    bool instanceOf(const VScriptValue &other) const;
    ///@}

    /// An identity for objects and other heap values of an engine (VScriptEngine::objectById);
    /// -1 for every other value.
    qint64 objectId() const;

private:
    explicit VScriptValue(VScriptValuePrivate *record);

    VScriptValuePrivate *d_ptr;

    friend class VScriptValuePrivate;
    friend class VScriptEnginePrivate;
};

V_DECLARE_METATYPE(VScriptValue)

#endif // VSCRIPTVALUE_H
