#ifndef VSCRIPTCLASS_H
#define VSCRIPTCLASS_H

/// \class VScriptClass vscriptclass.h
///
/// VScriptClass: custom behaviour of script objects, written by the host. An object gets a class
/// through VScriptEngine::newObject(scriptClass, data) or VScriptValue::setScriptClass(); from then
/// on the engine asks the class about every property that the object does not store itself, and,
/// when the class supports the extensions, to call or construct the object and to decide
/// instanceof.
///
/// Ownership: the class does not own its objects and is not told when they go. The host keeps the
/// class alive as long as any object uses it; deleting it earlier is a fault of the host (a debug
/// build stops with a fatal message when such an object is used).
///
/// Every callback runs on the engine's thread, inside the script operation that needs it:
/// VScriptEngine::currentContext() is the context of that operation, and an exception the class
/// throws there (VScriptContext::throwError) stays pending and propagates when the operation
/// returns. The property name handed to a callback is valid for the call; copy it to keep it.

#include "vscriptglobal.h"
#include "vscriptstring.h"
#include "vscriptvalue.h"

#include <memory>

#include <vstring.h>
#include <vvariant.h>

class VScriptClassPrivate;
class VScriptClassPropertyIterator;
class VScriptContext;
class VScriptEngine;

class VSCRIPT_EXPORT VScriptClass {
public:
    /// The accesses of a property a class can take over: reading it, and writing or deleting it.
    enum QueryFlag : uint { ReadAccessHandled = 0x01, WriteAccessHandled = 0x02 };
    /// A combination of QueryFlag values.
    typedef uint QueryFlags;

    /// The optional behaviours of a class, asked for with supportsExtension().
    enum Extension {
        /// extension(CallableExtension, context) runs a call or construction of an object of the
        /// class; the argument is a VScriptContext* (the context of the call), the answer the result
        /// (a VScriptValue, or any variant, converted by its type).
        CallableExtension = 0,
        /// extension(HasInstanceExtension, [object, value]) decides `value instanceof object`; the
        /// argument is a VScriptValueList, the answer a bool (or a VScriptValue read as a boolean).
        HasInstanceExtension = 1
    };

    /// A class for objects of `engine`.
    explicit VScriptClass(VScriptEngine *engine);
    virtual ~VScriptClass();
    VScriptClass(const VScriptClass &) = delete;
    VScriptClass &operator=(const VScriptClass &) = delete;

    /// The engine the class was made for.
    VScriptEngine *engine() const;

    /// Which of `flags` the class handles for `name` of `object`; it may store an id in *id, which
    /// the other callbacks for the same access receive. The default handles nothing.
    virtual QueryFlags queryProperty(const VScriptValue &object, const VScriptString &name, QueryFlags flags,
                                     uint *id);
    /// The value of a property the class handles for reading; an invalid value reads as undefined.
    virtual VScriptValue property(const VScriptValue &object, const VScriptString &name, uint id);
    /// Writes a property the class handles for writing; an invalid value means the property is
    /// being deleted.
    virtual void setProperty(VScriptValue &object, const VScriptString &name, uint id,
                             const VScriptValue &value);
    /// The attributes of a property the class handles (read-only, undeletable, hidden from
    /// enumeration ...), as VScriptValue::propertyFlags() and the enumeration report them. The
    /// default is 0.
    virtual VScriptValue::PropertyFlags propertyFlags(const VScriptValue &object, const VScriptString &name,
                                                      uint id);
    /// The names the class adds to the object's own ones when it is enumerated; the engine deletes
    /// the iterator. The default (null) adds none.
    virtual VScriptClassPropertyIterator *newIterator(const VScriptValue &object);
    /// The prototype of objects made with VScriptEngine::newObject(); invalid: Object.prototype.
    virtual VScriptValue prototype() const;
    /// A name of the class for the host's own use; the engine does not read it. The default is
    /// the null string.
    virtual VString name() const;

    /// Whether the class implements `extension`; the default supports none.
    virtual bool supportsExtension(Extension extension) const;
    /// Runs `extension` with `argument` (see Extension); the default answers an invalid variant.
    virtual VVariant extension(Extension extension, const VVariant &argument = VVariant());

protected:
    /// For classes of the library that extend the private record `dd`, which the class adopts.
    VScriptClass(VScriptEngine *engine, VScriptClassPrivate &dd);
    /// The private record.
    std::unique_ptr<VScriptClassPrivate> d_ptr;

private:
    friend class VScriptClassPrivate;
};

// The argument types of the extensions.
V_DECLARE_METATYPE(VScriptContext *)
V_DECLARE_METATYPE(VScriptValueList)

#endif // VSCRIPTCLASS_H
