#ifndef VSCRIPTENGINE_H
#define VSCRIPTENGINE_H

/// \class VScriptEngine vscriptengine.h
///
/// VScriptEngine: one complete script engine instance (heap, global object, interpreter). The host
/// creates it after the application object (VCoreApplication) and uses it, and every value bound to
/// it, from one thread at a time. Engines on different threads, or several on one thread used in
/// turn, do not disturb each other.
///
/// Invariants:
/// - Every value, string and program handle bound to the engine stays safe after the engine is
///   destroyed: value and string handles turn invalid, engine-free numbers and strings keep their
///   payload.
/// - At most one uncaught exception is recorded at a time: the first one since the last
///   clearExceptions(), which every evaluate() runs first.
/// - Warnings about misuse go through the core message logger with category "default".
/// - The script function print(...) joins its arguments' texts with single spaces and hands the
///   line to the core message logger as a debug message of category "default". With no handler
///   installed (vInstallMessageHandler), the logger writes it to standard error, unprefixed, with a
///   newline; a host that wants the output elsewhere installs a handler.

#include "vscriptcontext.h"
#include "vscriptglobal.h"
#include "vscriptprogram.h"
#include "vscriptstring.h"
#include "vscriptsyntaxcheckresult.h"
#include "vscriptvalue.h"

#include <vobject.h>
#include <vstring.h>
#include <vstringlist.h>

// The list types the engine converts itself; their ids are the same in the host and the library.
V_DECLARE_METATYPE(VList<int>)
V_DECLARE_METATYPE(VObjectList)

class VDateTime;
class VMetaObject;
class VRegExp;
class VScriptClass;
class VScriptEngineAgent;
class VScriptEnginePrivate;

class VSCRIPT_EXPORT VScriptEngine : public VObject {
    V_OBJECT(VScriptEngine)
public:
    ///@{
    /// Without a VCoreApplication the construction is a fatal error: the process ends.
    VScriptEngine();
    explicit VScriptEngine(VObject *parent);
    ///@}
    /// Destroys the heap and everything in it: the handles the host still holds turn invalid.
    ~VScriptEngine() override;

    /// Compiles and runs `program` in the current context. The result is the completion value, or
    /// the thrown value when an exception ended the run (hasUncaughtException() is then true), or
    /// the value given to abortEvaluation(). A syntax error is returned as a SyntaxError object.
    VScriptValue evaluate(const VString &program, const VString &fileName = VString(), int lineNumber = 1);
    /// Runs a program compiled once for this engine; a null program gives an invalid value.
    VScriptValue evaluate(const VScriptProgram &program);

    /// False only when `program` is incomplete (more text could still make it valid).
    bool canEvaluate(const VString &program) const;
    /// Checks `program` without running it; no engine is needed.
    static VScriptSyntaxCheckResult checkSyntax(const VString &program);

    /// True from an uncaught exception until clearExceptions() or the next evaluate().
    bool hasUncaughtException() const;
    /// Invalid when there is none.
    VScriptValue uncaughtException() const;
    /// -1 when there is no uncaught exception.
    int uncaughtExceptionLineNumber() const;
    /// One line per frame, innermost first; empty after a stack overflow.
    VStringList uncaughtExceptionBacktrace() const;
    /// Forgets the uncaught exception, its line and its backtrace.
    void clearExceptions();

    /// Ends the running evaluation; evaluate() then returns `result`. Does nothing when no
    /// evaluation runs.
    void abortEvaluation(const VScriptValue &result = VScriptValue());
    /// True while evaluate() runs, and while a pushed context is not yet popped.
    bool isEvaluating() const;

    ///@{
    /// Milliseconds between event processing during long evaluations; -1 (the default) or any
    /// value below 1 turns it off.
    void setProcessEventsInterval(int interval);
    int processEventsInterval() const;
    ///@}

    /// The innermost frame: the global context outside any evaluation.
    VScriptContext *currentContext() const;
    ///@{
    /// Pushes a host frame and answers its context; null when the stack is full. popContext()
    /// without a matching pushContext() warns and pops nothing.
    VScriptContext *pushContext();
    void popContext();
    ///@}

    ///@{
    /// The global object as scripts see it. setGlobalObject() ignores a value that is not an object
    /// of this engine; giving back the value globalObject() answered first restores the original.
    VScriptValue globalObject() const;
    void setGlobalObject(const VScriptValue &object);
    ///@}

    /// null, bound to this engine.
    VScriptValue nullValue();
    /// undefined, bound to this engine.
    VScriptValue undefinedValue();
    /// A new plain object whose prototype is Object.prototype.
    VScriptValue newObject();
    /// An object of `scriptClass` holding `data`; its prototype is the class's prototype when valid.
    VScriptValue newObject(VScriptClass *scriptClass, const VScriptValue &data = VScriptValue());

    /// Host objects in script. The ownership decides who deletes a wrapped object: the host
    /// (HostOwned), the wrapper when the collector finalises it (ScriptOwned), or the wrapper only
    /// when the object has no parent at that moment (AutoOwned).
    enum ValueOwnership { HostOwned = 0, ScriptOwned = 1, AutoOwned = 2 };
    /// What a wrapper made by newVObject() leaves out or adds.
    enum VObjectWrapOption : uint {
        NoChildObjects = 0x1,             ///< named children are not members
        NoInheritedMethods = 0x2,         ///< only the class's own methods
        NoInheritedProperties = 0x4,      ///< only the class's own properties
        HideMethodsFromEnumeration = 0x8, ///< methods are callable but not listed
        NoDeleteLater = 0x10,             ///< VObject's deleteLater() is hidden
        NoSlots = 0x20,                   ///< slots are hidden
        CreateDynamicProperties = 0x100,  ///< writing an unknown name makes a dynamic property
        ReuseWrapper = 0x200              ///< answer the existing wrapper with equal ownership and options
    };
    /// A combination of VObjectWrapOption values.
    typedef uint VObjectWrapOptions;
    /// A wrapper whose members are the object's properties, dynamic properties, methods (by name
    /// and by full signature) and named children; null for a null object.
    VScriptValue newVObject(VObject *object, ValueOwnership ownership = HostOwned,
                            const VObjectWrapOptions &options = 0);
    /// Makes `scriptObject` (an object made by this engine) wrap `hostObject`, in place, and
    /// answers it; a value that is not an object gets a new wrapper.
    VScriptValue newVObject(const VScriptValue &scriptObject, VObject *hostObject,
                            ValueOwnership ownership = HostOwned, const VObjectWrapOptions &options = 0);

    ///@{
    /// A host function callable from script. Each call hands it the context of a frame made for
    /// the call (callee, this, arguments, caller); an invalid result reads as undefined. Its
    /// "prototype" is a new plain object (or `prototype`) whose "constructor" is the function.
    typedef VScriptValue (*FunctionSignature)(VScriptContext *, VScriptEngine *);
    VScriptValue newFunction(FunctionSignature fun, int length = 0);
    VScriptValue newFunction(FunctionSignature fun, const VScriptValue &prototype, int length = 0);
    ///@}
    ///@{
    /// As above, with `arg` handed to every call; "length" is 0.
    typedef VScriptValue (*FunctionWithArgSignature)(VScriptContext *, VScriptEngine *, void *);
    VScriptValue newFunction(FunctionWithArgSignature fun, void *arg);
    ///@}

    /// A new Array whose "length" is `length`, with no elements.
    VScriptValue newArray(uint length = 0);
    ///@{
    /// A Date of the time value `value` (milliseconds since 1970-01-01T00:00:00Z), or of a date-time.
    VScriptValue newDate(double value);
    VScriptValue newDate(const VDateTime &value);
    ///@}
    ///@{
    /// A RegExp of `pattern`; of `flags` only "g", "i" and "m" count (each once), the rest is dropped.
    VScriptValue newRegExp(const VString &pattern, const VString &flags);
    VScriptValue newRegExp(const VRegExp &regexp);
    ///@}
    /// Not provided: warns and answers an invalid value.
    VScriptValue newActivationObject();

    ///@{
    /// A host value of any type in script: valueOf() gives its content when that is a boolean,
    /// number or string; equality is the variant's. The second form makes `object` (an object
    /// made by this engine) wrap `value`, in place, and answers it; a value that is not an object
    /// gets a new wrapper.
    VScriptValue newVariant(const VVariant &value);
    VScriptValue newVariant(const VScriptValue &object, const VVariant &value);
    ///@}
    /// A host class as a script constructor: calling or constructing it calls `ctor` (a function
    /// made by newFunction) when valid, or else the class's invokable constructors. The keys of
    /// the class's enumerations are its read-only properties. Null for a null class.
    VScriptValue newVMetaObject(const VMetaObject *metaObject, const VScriptValue &ctor = VScriptValue());

    ///@{
    /// Conversions of host data of a meta-type, plugged in by the host (vScriptRegisterMetaType
    /// below does it for a C++ type). `prototype` becomes the prototype of every object made from
    /// such data (an invalid value clears it).
    typedef VScriptValue (*MarshalFunction)(VScriptEngine *, const void *);
    typedef void (*DemarshalFunction)(const VScriptValue &, void *);
    void registerCustomType(int type, MarshalFunction mf, DemarshalFunction df,
                            const VScriptValue &prototype = VScriptValue());
    ///@}
    ///@{
    /// The typed form behind vScriptRegisterMetaType: each adapter calls `typed`, the host's own
    /// conversion function, with the datum cast to its type.
    typedef void (*GenericFunction)();
    typedef VScriptValue (*MarshalAdapter)(VScriptEngine *, const void *, GenericFunction typed);
    typedef void (*DemarshalAdapter)(const VScriptValue &, void *, GenericFunction typed);
    void registerCustomType(int type, MarshalAdapter marshalAdapter, GenericFunction marshal,
                            DemarshalAdapter demarshalAdapter, GenericFunction demarshal,
                            const VScriptValue &prototype = VScriptValue());
    void setDefaultPrototype(int metaTypeId, const VScriptValue &prototype);
    VScriptValue defaultPrototype(int metaTypeId) const;
    ///@}

    ///@{
    /// Host data of meta-type T as a script value, and back (vScriptValueFromValue,
    /// vScriptValueToValue below).
    template <typename T> VScriptValue toScriptValue(const T &value);
    template <typename T> T fromScriptValue(const VScriptValue &value);
    ///@}

    /// The object converted with ToObject; invalid for invalid, undefined and null values and for a
    /// value of another engine.
    VScriptValue toObject(const VScriptValue &value);
    /// The living object whose objectId() is `id`; invalid for any other id.
    VScriptValue objectById(qint64 id) const;
    /// `str` interned as a property name of this engine.
    VScriptString toStringHandle(const VString &str);

    /// Runs a full garbage collection.
    void collectGarbage();
    /// Tells the collector that script objects hold `size` more bytes of host memory; sizes up to
    /// 256 bytes are ignored.
    void reportAdditionalMemoryCost(int size);

    ///@{
    /// The agent attached to the engine (null when none). setAgent(null) detaches the agent; an
    /// agent made for another engine is refused with a warning, the active one staying. Attaching
    /// outside an evaluation makes the functions compiled so far report to the agent too.
    void setAgent(VScriptEngineAgent *agent);
    VScriptEngineAgent *agent() const;
    ///@}

    /// Imports the extension `extension` (a dotted name; each prefix is imported first): its
    /// native part from a plug-in and its "__init__.js" from the resources under
    /// ":/vxscriptextension" or from the "script" folder of a library path. Undefined on success
    /// (also when it was imported before); otherwise the error, which is also thrown in the
    /// current context.
    VScriptValue importExtension(const VString &extension);
    /// The names of the extensions that could be imported, sorted; nothing is loaded to find them.
    VStringList availableExtensions() const;
    /// The names of the extensions this engine imported, sorted.
    VStringList importedExtensions() const;

    /// Defines "vsTranslate", "vsTr", "vsTrId" and their no-op markers on `object` (the global
    /// object when `object` is not an object), and "arg" on String.prototype.
    void installTranslatorFunctions(const VScriptValue &object = VScriptValue());

    /// signal: a script function connected to a host signal threw; `exception` is
    /// uncaughtException() at that moment.
    void signalHandlerException(const VScriptValue &exception);

protected:
    /// For engines of the library that extend the private record `dd`, which the engine adopts.
    VScriptEngine(VScriptEnginePrivate &dd, VObject *parent);

private:
    void _v_objectDestroyed(VObject *object);

    // The value for the host datum of meta-type `type` at `ptr`.
    VScriptValue create(int type, const void *ptr);
    // Writes `value` converted to meta-type `type` into `ptr`; false (nothing written) when no
    // conversion applies.
    bool convert(const VScriptValue &value, int type, void *ptr);
    // As convert(), for a value of any engine, or of none.
    static bool convertV2(const VScriptValue &value, int type, void *ptr);

    friend VSCRIPT_EXPORT VScriptValue vScriptCreateValue(VScriptEngine *engine, int type, const void *ptr);
    friend VSCRIPT_EXPORT bool vScriptConvertValue(const VScriptValue &value, int type, void *ptr);
    friend class VScriptEnginePrivate;
};

/// \file
/// The engine, the connections of host signals to script functions, and the conversions of host
/// data of C++ types.

/// Connects `sender`'s `signal` (written with V_SIGNAL) to the script function `function`, which is
/// then called with `receiver` as `this` (the global object when `receiver` is not an object).
/// False when an argument is missing or of another engine, or the signal does not exist.
VSCRIPT_EXPORT bool vScriptConnect(VObject *sender, const char *signal, const VScriptValue &receiver,
                                   const VScriptValue &function);
/// Removes one connection made with the same receiver and function.
VSCRIPT_EXPORT bool vScriptDisconnect(VObject *sender, const char *signal, const VScriptValue &receiver,
                                      const VScriptValue &function);

// ---- host data of C++ types

/// The value for `*ptr` of meta-type `type`; invalid without an engine.
VSCRIPT_EXPORT VScriptValue vScriptCreateValue(VScriptEngine *engine, int type, const void *ptr);
/// Writes `value` converted to meta-type `type` into `ptr` (a constructed value of that type);
/// false when no conversion applies.
VSCRIPT_EXPORT bool vScriptConvertValue(const VScriptValue &value, int type, void *ptr);

/// The value of `value`, host data of meta-type T; invalid without an engine or a conversion.
template <typename T> inline VScriptValue vScriptValueFromValue(VScriptEngine *engine, const T &value)
{
    if (!engine)
        return VScriptValue();
    return vScriptCreateValue(engine, vMetaTypeId<T>(), &value);
}

/// A variant becomes the value of what it holds.
template <> inline VScriptValue vScriptValueFromValue<VVariant>(VScriptEngine *engine, const VVariant &value)
{
    if (!engine)
        return VScriptValue();
    VScriptValue result = vScriptCreateValue(engine, value.userType(), value.constData());
    if (!result.isValid())
        result = vScriptCreateValue(engine, VMetaType::VVariant, &value);
    return result;
}

/// The value as T; a wrapped variant whose content converts to T gives that; otherwise T().
template <typename T> inline T vScriptValueToValue(const VScriptValue &value)
{
    T result{};
    if (vScriptConvertValue(value, vMetaTypeId<T>(), &result))
        return result;
    if (value.isVariant())
        return value.toVariant().template value<T>();
    return T();
}

/// The value as a variant (VScriptValue::toVariant()).
template <> inline VVariant vScriptValueToValue<VVariant>(const VScriptValue &value)
{
    return value.toVariant();
}

template <typename T> inline VScriptValue VScriptEngine::toScriptValue(const T &value)
{
    return vScriptValueFromValue(this, value);
}

template <typename T> inline T VScriptEngine::fromScriptValue(const VScriptValue &value)
{
    return vScriptValueToValue<T>(value);
}

/// Registers conversions of T (a meta-type) for `engine`: `toScript` makes the value of a datum,
/// `fromScript` fills a datum from a value; objects made from T data get `prototype`. Answers T's
/// meta-type id.
template <typename T>
int vScriptRegisterMetaType(VScriptEngine *engine, VScriptValue (*toScript)(VScriptEngine *, const T &),
                            void (*fromScript)(const VScriptValue &, T &),
                            const VScriptValue &prototype = VScriptValue())
{
    struct Adapters {
        static VScriptValue marshal(VScriptEngine *e, const void *data, VScriptEngine::GenericFunction typed)
        {
            auto function = reinterpret_cast<VScriptValue (*)(VScriptEngine *, const T &)>(typed);
            return function(e, *static_cast<const T *>(data));
        }
        static void demarshal(const VScriptValue &value, void *data, VScriptEngine::GenericFunction typed)
        {
            auto function = reinterpret_cast<void (*)(const VScriptValue &, T &)>(typed);
            function(value, *static_cast<T *>(data));
        }
    };
    const int id = vMetaTypeId<T>();
    engine->registerCustomType(id, toScript ? &Adapters::marshal : nullptr,
                               reinterpret_cast<VScriptEngine::GenericFunction>(toScript),
                               fromScript ? &Adapters::demarshal : nullptr,
                               reinterpret_cast<VScriptEngine::GenericFunction>(fromScript), prototype);
    return id;
}

/// Sequences (VList<T> and the like, with push_back): an array of the elements, and back.
template <class Container>
VScriptValue vScriptValueFromSequence(VScriptEngine *engine, const Container &container)
{
    VScriptValue array = engine->newArray();
    quint32 index = 0;
    for (const auto &element : container)
        array.setProperty(index++, vScriptValueFromValue(engine, element));
    return array;
}

/// How many elements of the array-like `value` a host conversion walks: its ToUint32 "length", or,
/// when that is huge and the value holds few elements, the index after the last element that
/// exists. A value that holds too few elements over too long a range to be converted raises a
/// RangeError "Out of memory" in its engine and answers 0.
VSCRIPT_EXPORT quint32 vScriptSequenceLength(const VScriptValue &value);

/// Appends the elements of the array-like `value`, converted to the container's element type,
/// to `container`.
template <class Container> void vScriptValueToSequence(const VScriptValue &value, Container &container)
{
    const quint32 length = vScriptSequenceLength(value);
    for (quint32 index = 0; index < length; ++index)
        container.push_back(vScriptValueToValue<typename Container::value_type>(value.property(index)));
}

/// Registers the conversions of a sequence type for `engine`; answers its meta-type id.
template <class Container>
int vScriptRegisterSequenceMetaType(VScriptEngine *engine, const VScriptValue &prototype = VScriptValue())
{
    return vScriptRegisterMetaType<Container>(engine, &vScriptValueFromSequence<Container>,
                                              &vScriptValueToSequence<Container>, prototype);
}

#endif // VSCRIPTENGINE_H
