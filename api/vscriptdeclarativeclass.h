#ifndef VSCRIPTDECLARATIVECLASS_H
#define VSCRIPTDECLARATIVECLASS_H

/// \class VScriptDeclarativeClass vscriptdeclarativeclass.h
///
/// VScriptDeclarativeClass: the lean way for a host runtime to give script objects properties it
/// computes itself. Compared with VScriptClass it hands the host raw name handles instead of string
/// records, takes property values back as a one-word Value that needs no reference counting, lets
/// the host answer calls and equality, and offers static operations that reach past the public
/// interface: own-property reads without prototype lookup, a context's scope chain, and static
/// scope objects whose names are fixed when they are made.
///
/// Ownership: an object made with newObject() owns its Object record and deletes it when the
/// collector finalises the object; it refers to its class without owning it, so the host keeps the
/// class alive as long as such objects exist.
///
/// Name handles: an Identifier is valid only while something holds its name (the access that
/// passed it, or a PersistentIdentifier). A PersistentIdentifier that outlives its engine turns
/// null; its name is released when the engine goes.

#include "vscriptglobal.h"
#include "vscriptvalue.h"

#include <cstdint>
#include <memory>

#include <vlist.h>
#include <vstring.h>
#include <vvariant.h>

class VObject;
class VScriptContext;
class VScriptDeclarativeClassPrivate;
class VScriptEngine;
class VScriptEnginePrivate;
class VScriptDeclarativeValueAccess;
namespace VScript {
struct HandleRegistry;
}

class VSCRIPT_EXPORT VScriptDeclarativeClass {
public:
    /// The address of the engine's interned text of a name: equal names give equal handles within
    /// one engine.
    typedef void *Identifier;

    /// The host's record behind one object; the object owns it.
    struct VSCRIPT_EXPORT Object {
        /// Runs when the collector finalises the object that owns the record.
        virtual ~Object();
    };

    /// A property value of one word. It owns nothing: a value held only by the host across a
    /// collection must be kept alive by other means (a VScriptValue, say).
    class VSCRIPT_EXPORT Value {
    public:
        /// The undefined value.
        Value();
        ///@{
        /// The number, boolean or string given, made in the engine of the context or the engine
        /// given; a VScriptValue of another engine becomes undefined.
        Value(VScriptContext *, int);
        Value(VScriptContext *, uint);
        Value(VScriptContext *, bool);
        Value(VScriptContext *, double);
        Value(VScriptContext *, float);
        Value(VScriptContext *, const VString &);
        Value(VScriptContext *, const VScriptValue &);
        Value(VScriptEngine *, int);
        Value(VScriptEngine *, uint);
        Value(VScriptEngine *, bool);
        Value(VScriptEngine *, double);
        Value(VScriptEngine *, float);
        Value(VScriptEngine *, const VString &);
        Value(VScriptEngine *, const VScriptValue &);
        ///@}

        /// The value as a handle of `engine`, the engine it was made in.
        VScriptValue toScriptValue(VScriptEngine *engine) const;

    private:
        friend class VScriptDeclarativeValueAccess;
        intptr_t m_word;
    };

    /// A name handle that keeps its name interned; it belongs to the engine that made it.
    class VSCRIPT_EXPORT PersistentIdentifier {
    public:
        /// A null handle.
        PersistentIdentifier();
        /// Releases the name (nothing once the engine is gone).
        ~PersistentIdentifier();
        ///@{
        /// Copies hold the same name in the same engine.
        PersistentIdentifier(const PersistentIdentifier &other);
        PersistentIdentifier &operator=(const PersistentIdentifier &other);
        ///@}

        /// Null for a default-constructed one and once its engine is gone.
        Identifier identifier;

        /// The name's text; empty for a null handle.
        VString toString() const;

    private:
        friend class VScriptDeclarativeClass;
        friend class VScriptEnginePrivate;
        friend struct VScript::HandleRegistry;
        PersistentIdentifier(VScriptEnginePrivate *engine, Identifier identifier);
        void attach(VScriptEnginePrivate *engine, Identifier identifier);
        void release();

        VScriptEnginePrivate *engine;
        // The engine's list of persistent identifiers, through which it detaches them.
        PersistentIdentifier *prev;
        PersistentIdentifier *next;
    };

    /// The accesses of a property a class can take over: reading it, and writing it.
    enum QueryFlag : uint { ReadAccessHandled = 0x01, WriteAccessHandled = 0x02 };
    /// A combination of QueryFlag values.
    typedef uint QueryFlags;

    /// A class whose objects live in `engine`.
    explicit VScriptDeclarativeClass(VScriptEngine *engine);
    /// The host deletes the class only when none of its objects is used any more.
    virtual ~VScriptDeclarativeClass();
    VScriptDeclarativeClass(const VScriptDeclarativeClass &) = delete;
    VScriptDeclarativeClass &operator=(const VScriptDeclarativeClass &) = delete;

    ///@{
    /// A new object of the class that owns `record`, as a handle or as a one-word value.
    static VScriptValue newObject(VScriptEngine *, VScriptDeclarativeClass *, Object *record);
    static Value newObjectValue(VScriptEngine *, VScriptDeclarativeClass *, Object *record);
    ///@}
    ///@{
    /// The class and record of an object made by newObject(); null for anything else.
    static VScriptDeclarativeClass *scriptClass(const VScriptValue &);
    static Object *object(const VScriptValue &);
    ///@}

    ///@{
    /// The object's own property of that name, without looking at its prototype; invalid when it
    /// has none (or, for function(), when it is not a function) or the value is not an object.
    static VScriptValue function(const VScriptValue &, const Identifier &);
    static VScriptValue property(const VScriptValue &, const Identifier &);
    ///@}
    ///@{
    /// The same, answering undefined instead of an invalid value.
    static Value functionValue(const VScriptValue &, const Identifier &);
    static Value propertyValue(const VScriptValue &, const Identifier &);
    ///@}

    /// The object of the index-th node of the context's scope chain, innermost at 0; a negative
    /// index counts from the outer end (-1 is the outermost, the global object).
    static VScriptValue scopeChainValue(VScriptContext *, int index);
    /// Pushes a new context as VScriptEngine::pushContext() does and answers it (null when the
    /// stack is full); VScriptEngine::popContext() pops it.
    static VScriptContext *pushCleanContext(VScriptEngine *);

    ///@{
    /// An empty scope object, or one holding `count` names with their values and flags. Its names
    /// are variables (they are never deleted), it has no prototype, and it only grows.
    static VScriptValue newStaticScopeObject(VScriptEngine *);
    static VScriptValue newStaticScopeObject(VScriptEngine *, int count, const VString *names,
                                             const VScriptValue *values,
                                             const VScriptValue::PropertyFlags *flags);
    ///@}

    ///@{
    /// A handle that keeps a name interned in this class's engine, from its text or from a handle.
    PersistentIdentifier createPersistentIdentifier(const VString &);
    PersistentIdentifier createPersistentIdentifier(const Identifier &);
    ///@}
    /// The name's text.
    VString toString(const Identifier &);
    /// True when the name's first character is an uppercase letter.
    bool startsWithUpper(const Identifier &);
    /// The name read as a canonical array index; *ok tells whether it is one.
    uint toArrayIndex(const Identifier &, bool *ok);

    /// The engine the class was made for.
    VScriptEngine *engine() const;
    ///@{
    /// Whether objects of the class can be called (call() answers the call); off by default.
    bool supportsCall() const;
    void setSupportsCall(bool);
    ///@}

    /// The context of the property access or call the class is answering; null at other times.
    VScriptContext *context() const;

    /// Which of `flags` the class handles for `name`; the default handles nothing.
    virtual QueryFlags queryProperty(Object *, const Identifier &name, QueryFlags flags);
    /// The value of a property whose reads the class handles; the default is undefined.
    virtual Value property(Object *, const Identifier &name);
    /// Writes a property whose writes the class handles; the default does nothing.
    virtual void setProperty(Object *, const Identifier &name, const VScriptValue &);
    /// The attributes of a property the class handles; the default is none.
    virtual VScriptValue::PropertyFlags propertyFlags(Object *, const Identifier &);
    /// Runs a call of an object of the class (when supportsCall() is set).
    virtual Value call(Object *, VScriptContext *);
    /// Abstract equality of two objects of this class; the default is identity of the records.
    virtual bool compare(Object *, Object *);
    /// Names added to the object's own ones when it is enumerated.
    virtual VList<Identifier> propertyNames(Object *);

    /// True when the class's objects stand for host objects (toVObject() answers them); the
    /// default is false.
    virtual bool isVObject() const;
    /// The host object an object of the class stands for; the default is null with *ok false.
    virtual VObject *toVObject(Object *, bool *ok = nullptr);
    /// The object as a host value; the default is an invalid variant with *ok false.
    virtual VVariant toVariant(Object *, bool *ok = nullptr);

protected:
    friend class VScriptDeclarativeClassPrivate;
    /// The class's private state.
    std::unique_ptr<VScriptDeclarativeClassPrivate> d_ptr;
};

#endif // VSCRIPTDECLARATIVECLASS_H
