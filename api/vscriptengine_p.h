#ifndef VSCRIPTENGINE_P_H
#define VSCRIPTENGINE_P_H

// The state behind VScriptEngine: the engine's global data (heap, identifier table, pending
// exception), its global object and the registries through which host handles stay valid.
//
// Invariants:
// - Every engine-bound value record is linked in `registeredValues` and its value is a
//   collection root; every registered string record is linked in `registeredStrings`, every
//   persistent identifier of a declarative class in `registeredPersistentIdentifiers`.
// - `freeValueRecords` holds at most `maxFreeValueRecords` recycled records.
// - Code that runs engine code, or interns names, does so inside an APIShim: the engine's
//   identifier table is the thread's current one for the scope's duration.
// - No handle ever holds the original global object itself: values pass through
//   toUsableValue() on their way to the host.

#include "vscriptdeclarativeclass.h"
#include "vscriptengine.h"
#include "vscriptlenthandles_p.h"
#include "vscriptstring_p.h"
#include "vscriptvalue_p.h"

#include <vobject_p.h>
#include <vpointer.h>

#include "ExecState.h"
#include "Identifier.h"
#include "Interpreter.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "RefPtr.h"
#include "Structure.h"
#include "UString.h"

#include <map>
#include <memory>
#include <set>

namespace VS {
class ArgList;
class Debugger;
class JSObject;
class MarkStack;
} // namespace VS

// Sets the pending exception aside for its lifetime: the constructor clears it, the destructor
// puts it back when one was pending, over whatever the code in between raised. keepRaised() ends
// the scope early, leaving what the code raised pending and dropping what was set aside.
class SavedException {
public:
    explicit SavedException(VS::ExecState *exec) : m_exec(exec), m_saved(exec->exception())
    {
        exec->clearException();
    }
    ~SavedException()
    {
        if (m_exec && m_saved)
            m_exec->setException(m_saved);
    }
    SavedException(const SavedException &) = delete;
    SavedException &operator=(const SavedException &) = delete;
    void keepRaised() { m_exec = nullptr; }

private:
    VS::ExecState *m_exec;
    VS::JSValue m_saved;
};

class VScriptEngineAgent;
class VScriptEnginePrivate;
class VScriptProgramPrivate;
class VScriptTypeInfo;
namespace VScript {
class VObjectData;
}
using VScript::VObjectData;

namespace VScript {

class GlobalObject;
class UStringSourceProviderWithFeedback;

// Hung on the global data: the collector and the interpreter reach the engine through it.
class GlobalClientData : public VS::JSGlobalData::ClientData {
public:
    explicit GlobalClientData(VScriptEnginePrivate *engine) : engine(engine) {}
    void mark(VS::MarkStack &markStack) override;
    // Called by the interpreter when no handler takes an exception.
    void uncaughtException(VS::Register *frame, unsigned bytecodeOffset, VS::JSValue value) override;
    // Eval code and texts of the Function constructor get ids the agent knows.
    VS::RefPtr<VS::SourceProvider> createSourceProvider(const VS::UString &source, const VS::UString &url,
                                                        int firstLine) override;

    VScriptEnginePrivate *engine;
};

// The timeout checker the engine installs in place of the interpreter's own, so that a host
// callback run from the event loop can end an evaluation: a check processes the application's
// events when asked to, then answers whether abortEvaluation() was called.
class TimeoutCheckerProxy : public VS::TimeoutChecker {
public:
    bool didTimeOut(VS::ExecState *exec, VS::JSGlobalObject *globalObject) override;

    bool shouldProcessEvents = false;
    bool shouldAbort = false;
};

// The engine found from a frame: frame -> global data -> client data -> engine. Inline, as every
// host callback starts here.
inline VScriptEnginePrivate *scriptEngineFromExec(const VS::ExecState *exec)
{
    VS::JSGlobalData::ClientData *client = exec->globalData().clientData;
    return client ? static_cast<GlobalClientData *>(client)->engine : nullptr;
}

// Links and unlinks the records of host handles in the engine's registries.
struct HandleRegistry {
    template <typename Record> static void linkFirst(Record *&head, Record *record);
    template <typename Record> static void unlink(Record *&head, Record *record);
};

// Makes the engine's identifier table current for the scope's duration; takes no lock.
class APIShim {
public:
    explicit APIShim(VScriptEnginePrivate *engine);
    APIShim(const APIShim &) = delete;
    APIShim &operator=(const APIShim &) = delete;

private:
    VS::IdentifierTableScope m_scope;
};

} // namespace VScript

class VScriptEnginePrivate : public VObjectPrivate {
public:
    static constexpr int maxFreeValueRecords = 256;

    // Frame flags kept in a host frame's return-value slot.
    enum ContextFlags : unsigned {
        NativeFrameFlag = 1,
        ConstructorFrameFlag = 2,
        ScopePushedFlag = 4,
        OwnedFrameFlag = 8
    };

    VScriptEnginePrivate();
    ~VScriptEnginePrivate() override;

    static VScriptEnginePrivate *get(VScriptEngine *engine)
    {
        return engine ? static_cast<VScriptEnginePrivate *>(VObjectPrivate::get(engine)) : nullptr;
    }
    static VScriptEngine *get(VScriptEnginePrivate *d)
    {
        return d ? static_cast<VScriptEngine *>(d->q_ptr) : nullptr;
    }
    VScriptEngine *q() const { return static_cast<VScriptEngine *>(q_ptr); }

    // Handles.
    VScriptValue scriptValueFromZelkValue(VS::JSValue value);
    VS::JSValue scriptValueToZelkValue(const VScriptValue &value);
    VS::JSValue toUsableValue(VS::JSValue value);

    VScriptValuePrivate *allocateValueRecord();
    void releaseValueRecord(VScriptValuePrivate *record);
    void registerValue(VScriptValuePrivate *record);
    void unregisterValue(VScriptValuePrivate *record);
    void registerString(VScriptStringPrivate *record);
    void unregisterString(VScriptStringPrivate *record);
    void registerPersistentIdentifier(VScriptDeclarativeClass::PersistentIdentifier *identifier);
    void unregisterPersistentIdentifier(VScriptDeclarativeClass::PersistentIdentifier *identifier);
    static void detachPersistentIdentifiers(VScriptDeclarativeClass::PersistentIdentifier *first);

    // The global objects.
    VS::JSGlobalObject *originalGlobalObject() const;
    VS::JSObject *globalObject() const;
    VS::JSObject *originalGlobalObjectProxyObject();
    VS::ExecState *globalExec() const;
    void setGlobalObject(VS::JSObject *object);

    // Frames and contexts. A context is the address of its frame; the placeholder frame the
    // interpreter builds around a program run from the global frame stands for the global frame.
    VScriptContext *contextForFrame(VS::ExecState *frame) const;
    VS::ExecState *frameForContext(const VScriptContext *context) const;
    VS::JSValue thisForContext(VS::ExecState *frame) const;
    // The flag word of a frame without code; a script frame reads as 0.
    static unsigned contextFlags(VS::ExecState *frame);
    static void setContextFlags(VS::ExecState *frame, unsigned flags);
    // Makes a host frame current: the interpreter's frame of a call from script to `callee` when
    // `exec` is that frame, otherwise a new frame at the top of the register file whose caller
    // is `exec`. Null when the register file is full. A null callee stands for the original
    // global object; a construction makes `this` a new object of the callee's "prototype".
    VS::ExecState *pushContext(VS::ExecState *exec, VS::JSValue thisObject, const VS::ArgList &args,
                               VS::JSObject *callee, bool calledAsConstructor = false);
    // Undoes pushContext for the current frame: the scope it pushed, the registers it took.
    void popContext();
    // Makes sure a host frame has its activation object on its scope chain.
    void ensureActivation(VS::ExecState *frame);
    // The backtrace of the context for `frame`, innermost first.
    VStringList backtraceFor(VS::ExecState *frame);

    // Exceptions.
    void uncaughtException(VS::Register *frame, unsigned bytecodeOffset, VS::JSValue value);
    static bool isLikelyStackOverflowError(VS::ExecState *exec, VS::JSValue value);
    // An object of the error class, or one whose prototype chain holds Error.prototype.
    static bool isErrorObject(VScriptEnginePrivate *engine, VS::JSValue value);
    void clearExceptions();

    // Conversions that keep a pending exception: what was pending before is put back afterwards,
    // so an exception raised by the conversion itself stays only when none was pending.
    VS::UString toString(VS::ExecState *exec, VS::JSValue value);
    double toNumber(VS::ExecState *exec, VS::JSValue value);
    bool toBool(VS::ExecState *exec, VS::JSValue value);
    double toInteger(VS::ExecState *exec, VS::JSValue value);
    int32_t toInt32(VS::ExecState *exec, VS::JSValue value);
    uint32_t toUInt32(VS::ExecState *exec, VS::JSValue value);
    VS::JSValue toPrimitive(VS::ExecState *exec, VS::JSValue value, VS::PreferredPrimitiveType hint);
    VS::JSObject *toObject(VS::ExecState *exec, VS::JSValue value);

    // Properties of engine objects, with the host's flag mapping.
    VS::JSValue property(VS::ExecState *exec, VS::JSValue object, const VS::Identifier &name, uint mode);
    VS::JSValue property(VS::ExecState *exec, VS::JSValue object, uint32_t index, uint mode);
    void setProperty(VS::ExecState *exec, VS::JSValue object, const VS::Identifier &name, VS::JSValue value,
                     uint flags);
    void setProperty(VS::ExecState *exec, VS::JSValue object, uint32_t index, VS::JSValue value, uint flags);
    uint propertyFlags(VS::ExecState *exec, VS::JSValue object, const VS::Identifier &name, uint mode);
    static unsigned attributesFromFlags(uint flags);

    // Host data conversion. Each works in the frame it is given; a null frame means no engine,
    // which leaves out the registered conversions of the host.
    static VS::JSValue create(VS::ExecState *exec, int type, const void *ptr);
    [[nodiscard]] static bool convertValue(VS::ExecState *exec, VS::JSValue value, int type, void *ptr);
    [[nodiscard]] static bool convertNumber(double value, int type, void *ptr);
    [[nodiscard]] static bool convertString(const VString &value, int type, void *ptr);
    static VVariant toVariant(VS::ExecState *exec, VS::JSValue value);
    // create() with the variant's own type and payload.
    static VS::JSValue zelkValueFromVariant(VS::ExecState *exec, const VVariant &value);
    // A variant of `targetType` (VVariant or -1: whatever toVariant gives); invalid when the value
    // does not convert.
    static VVariant zelkValueToVariant(VS::ExecState *exec, VS::JSValue value, int targetType);
    static VVariantList variantListFromArray(VS::ExecState *exec, VS::JSObject *array);
    static VS::JSValue arrayFromVariantList(VS::ExecState *exec, const VVariantList &list);
    static VVariantMap variantMapFromObject(VS::ExecState *exec, VS::JSObject *object);
    static VS::JSValue objectFromVariantMap(VS::ExecState *exec, const VVariantMap &map);
    static VStringList stringListFromArray(VS::ExecState *exec, VS::JSObject *array);
    static VS::JSValue arrayFromStringList(VS::ExecState *exec, const VStringList &list);
    static VDateTime toDateTime(VS::ExecState *exec, VS::JSValue value);
    static VS::JSValue newDate(VS::ExecState *exec, double timeValue);
    static VS::JSValue newDate(VS::ExecState *exec, const VDateTime &value);
    static VRegExp toRegExp(VS::ExecState *exec, VS::JSValue value);
    static VS::JSValue newRegExp(VS::ExecState *exec, const VString &pattern, const VString &flags);
    static VS::JSValue newRegExp(VS::ExecState *exec, const VRegExp &regexp);
    // The host object of a wrapper, cast to the class named `targetType` (a pointer type);
    // null when it is no wrapper or does not cast.
    static VObject *convertToNativeVObject(VS::ExecState *exec, VS::JSValue value,
                                           const VByteArray &targetType);
    // How many indexes of `object` a conversion to a host list walks: its "length", bounded by
    // the elements that exist when the length is huge; raises a RangeError "Out of memory" and
    // answers false when the elements are spread too thinly to convert.
    [[nodiscard]] static bool sequenceLength(VS::ExecState *exec, VS::JSObject *object, uint32_t *length);
    bool hasDemarshalFunction(int type) const;
    VScriptTypeInfo *typeInfo(int type) const;

    // What the conversions need of the host bridge (host-object and variant wrappers): the single
    // points the wrappers plug into.
    static VS::JSValue newVObjectForConversion(VS::ExecState *exec, VObject *object);
    static VS::JSValue newVariantForConversion(VS::ExecState *exec, const VVariant &value);
    // The variant a variant wrapper holds, or null.
    static VVariant *variantOfWrapper(VS::JSValue value);
    // The host object a host-object wrapper holds (null once deleted); false when the value is no
    // such wrapper.
    [[nodiscard]] static bool vobjectOfWrapper(VS::JSValue value, VObject **object);

    // Evaluation.
    VS::JSValue evaluateHelper(VS::ExecState *exec, intptr_t sourceId, VS::ScriptExecutable *executable,
                               bool &compile);

    // Translation: the context of a script file (its base name), cached for the last file asked.
    VS::UString translationContextFromUrl(const VS::UString &url);

    void mark(VS::MarkStack &markStack);
    void reportAdditionalMemoryCost(int size);
    bool isCollecting() const;
    void emitSignalHandlerException();
    void agentDeleted(VScriptEngineAgent *agent);
    // The debugger attached to the original global object (the active agent's), or null.
    VS::Debugger *debugger() const;
    // At destruction: deletes the owned agents, and cuts the others loose.
    void releaseAgents();

    // The members, in this order.
    VS::RefPtr<VS::JSGlobalData> globalData;
    VS::JSObject *originalGlobalObjectProxy = nullptr;
    // The host's replacement of the global object, or null.
    VS::JSObject *customGlobalObject = nullptr;
    VS::ExecState *currentFrame = nullptr;
    VS::RefPtr<VS::Structure> scriptObjectStructure;
    VS::RefPtr<VS::Structure> staticScopeObjectStructure;
    // The host-object, meta-object and variant prototypes and shapes come with the host bridge.
    VS::JSObject *vobjectPrototype = nullptr;
    VS::RefPtr<VS::Structure> vobjectWrapperStructure;
    VS::JSObject *metaObjectPrototype = nullptr;
    VS::RefPtr<VS::Structure> metaObjectWrapperStructure;
    VS::JSObject *variantPrototype = nullptr;
    VS::RefPtr<VS::Structure> variantWrapperStructure;
    VList<VScriptEngineAgent *> ownedAgents;
    // Every agent whose engine this is, owned or not: each loses its engine when the engine goes.
    std::set<VScriptEngineAgent *> boundAgents;
    VScriptEngineAgent *activeAgent = nullptr;
    int32_t agentLineNumber = -1;
    VScriptValuePrivate *registeredValues = nullptr;
    VScriptValuePrivate *freeValueRecords = nullptr;
    int32_t freeValueRecordCount = 0;
    VScriptStringPrivate *registeredStrings = nullptr;
    // The handles lent to script-class callbacks.
    VScript::LentHandleStack lentHandles;
    // Released and detached at destruction, so that none of them touches the engine afterwards.
    VScriptDeclarativeClass::PersistentIdentifier *registeredPersistentIdentifiers = nullptr;
    std::set<VScriptProgramPrivate *> registeredPrograms;
    std::map<int, VScriptTypeInfo *> typeInfos;
    int32_t processEventsInterval = -1;
    VScriptValue abortValue;
    bool evaluating = false;
    VS::UString translationUrlCache;
    VS::UString translationContextCache;
    std::set<VString> importedExtensions;
    std::set<VString> extensionsInProgress;
    std::map<intptr_t, VScript::UStringSourceProviderWithFeedback *> sourceProviders;
    VScriptValue lastThrownException;
    VStringList uncaughtBacktrace;
    int32_t uncaughtLineNumber = -1;
    std::set<VS::JSObject *> objectsBeingConverted;
    std::map<VObject *, VObjectData *> objectDataMap;
    // Host objects whose wrappers were finalised while the heap was busy; deleted once it is idle.
    std::vector<VWeakObjectReference> pendingHostObjectDeletions;

    // The interpreter of this engine (it owns the timeout checker) and the scope chain of the
    // global frame.
    std::unique_ptr<VS::Interpreter> interpreter;
    VScript::TimeoutCheckerProxy *timeoutChecker = nullptr;
    VS::ScopeChainNode *globalScopeChain = nullptr;
    VScript::GlobalClientData *clientData = nullptr;
};

// Text conversion between the host's and the engine's strings.
VS::UString toUString(const VString &string);
VString toVString(const VS::UString &string);

#endif // VSCRIPTENGINE_P_H
