#include "vscriptengine.h"

#include "vscriptactivationobject_p.h"
#include "vscriptengine_p.h"
#include "vscriptengineagent.h"
#include "vscriptglobalobject_p.h"
#include "vscripthostfunction_p.h"
#include "vscriptobject_p.h"
#include "vscriptoutofmemory_p.h"
#include "vscriptprogram_p.h"
#include "vscriptsourceprovider_p.h"
#include "vscriptsyntaxcheckresult_p.h"
#include "vscripttypeinfo_p.h"
#include "vscriptvariant_p.h"
#include "vscriptvmetaobject_p.h"
#include "vscriptvobject_p.h"

#include <vcoreapplication.h>
#include <vlogging.h>

#include "ArgList.h"
#include "CallFrame.h"
#include "CodeBlock.h"
#include "Debugger.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "GetterSetter.h"
#include "IdentifierTable.h"
#include "InternalFunction.h"
#include "JSString.h"
#include "MarkStack.h"
#include "ParserContext.h"
#include "PropertyDescriptor.h"
#include "ScopeChainNode.h"
#include "SourceCode.h"

using namespace VS;
using VScript::APIShim;
using VScript::GlobalObject;

// ---- text

UString toUString(const VString &string)
{
    // A null string stays null and does not become an empty one, so the difference survives the
    // trip to the interpreter and back through toVString().
    if (string.isNull())
        return UString();
    return UString(reinterpret_cast<const UChar *>(string.utf16()), string.size());
}

// Keeps three cases apart: null gives a null VString, empty gives an empty but non-null one, and
// anything else is copied as UTF-16 code units, size() of them. A character outside the basic
// plane therefore counts as two units on both sides.
VString toVString(const UString &string)
{
    if (string.isNull())
        return VString();
    if (string.isEmpty())
        return VString(VLatin1String(""));
    return VString::fromUtf16(reinterpret_cast<const char16_t *>(string.data()), string.size());
}

// ---- supporting classes

namespace VScript {

// While the shim lives, the engine's identifier table is the current one. It reads globalData, so
// it cannot be opened before globalData is created or after it is released.
APIShim::APIShim(VScriptEnginePrivate *engine) : m_scope(engine->globalData->identifierTable) {}

void GlobalClientData::mark(MarkStack &markStack)
{
    engine->mark(markStack);
}

void GlobalClientData::uncaughtException(Register *frame, unsigned bytecodeOffset, JSValue value)
{
    engine->uncaughtException(frame, bytecodeOffset, value);
}

// Called while script runs, to decide whether it must stop. A real timeout wins at once and no
// events are processed. Otherwise pending events get their turn first, and shouldAbort is read
// after them, because an event handler may call abortEvaluation() and that request should take
// effect in this very check.
bool TimeoutCheckerProxy::didTimeOut(ExecState *exec, JSGlobalObject *globalObject)
{
    if (TimeoutChecker::didTimeOut(exec, globalObject))
        return true;
    if (shouldProcessEvents)
        VCoreApplication::processEvents();
    return shouldAbort;
}

} // namespace VScript

// ---- the helper functions of every engine

namespace {

// Joins the arguments' strings with single blanks and logs the line; a conversion that throws
// ends it and its exception is the result.
JSValue printFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    VString line;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i)
            line.append(VChar(' '));
        // Converting an object can run its script-defined toString(), so an exception has to be
        // looked for after each argument and not just once at the end.
        UString text = args.at(i).toString(exec);
        if (exec->hadException())
            return exec->exception();
        line.append(toVString(text));
    }
    // The text goes in as an argument to "%s", not as the format itself, so a percent sign printed
    // by a script is not taken for a conversion.
    vDebug("%s", line.toLocal8Bit().constData());
    return jsUndefined();
}

// Goes through the public collectGarbage(), which opens its own shim. Without an engine behind the
// frame it does nothing, and the script gets undefined either way.
JSValue gcFunction(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    if (VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec))
        engine->q()->collectGarbage();
    return jsUndefined();
}

JSValue versionFunction(ExecState *, JSObject *, JSValue, const ArgList &)
{
    return JSValue::makeInt32Immediate(1);
}

} // namespace

// ---- construction and destruction of the private state

VScriptEnginePrivate::VScriptEnginePrivate()
{
    vMetaTypeId<VScriptValue>();
    vRegisterMetaType<VList<int>>("VList<int>");
    vRegisterMetaType<VObjectList>("VObjectList");

    if (!VCoreApplication::instance())
        vFatal("VScriptEngine: Must construct a V(Core)Application before a VScriptEngine");

    IdentifierTable *previousTable = currentIdentifierTable();

    globalData = JSGlobalData::create();
    setCurrentIdentifierTable(globalData->identifierTable);
    clientData = new VScript::GlobalClientData(this);
    globalData->clientData = clientData;
    interpreter.reset(new Interpreter(globalData.get()));

    // Its construction builds the built-in constructors, prototypes and global functions.
    GlobalObject *global = new (globalData.get()) GlobalObject(globalData.get());
    ExecState *exec = global->globalExec();
    currentFrame = exec;
    globalScopeChain = new ScopeChainNode(nullptr, global, globalData.get(), global, global);

    scriptObjectStructure = VScriptObject::createStructure(global->objectPrototype());
    staticScopeObjectStructure = JSObject::createStructure(jsNull());
    VScript::installHostObjectBridge(this, exec);
    VScript::installVariantPrototype(this, exec);
    VScript::installMetaObjectPrototype(this, exec);

    global->putDirect(
        Identifier(exec, "print"),
        VScript::HostFunction::create(exec, global, 1, Identifier(exec, "print"), printFunction), 0);
    global->putDirect(Identifier(exec, "gc"),
                      VScript::HostFunction::create(exec, global, 0, Identifier(exec, "gc"), gcFunction), 0);
    global->putDirect(
        Identifier(exec, "version"),
        VScript::HostFunction::create(exec, global, 0, Identifier(exec, "version"), versionFunction), 0);

    timeoutChecker = new VScript::TimeoutCheckerProxy;
    timeoutChecker->copyTimeoutValues(&interpreter->timeoutChecker());
    interpreter->setTimeoutChecker(std::unique_ptr<TimeoutChecker>(timeoutChecker));

    currentFrame = globalExec();
    translationUrlCache = UString("");
    translationContextCache = UString("");
    setCurrentIdentifierTable(previousTable);
}

VScriptEnginePrivate::~VScriptEnginePrivate()
{
    {
        APIShim shim(this);
        VScript::deleteHostObjectBridge(this);
        // Source texts still held by executables outlive the engine, cut loose; an attached
        // agent hears of each unload. The texts are cut loose before the agent runs any code, and
        // once more afterwards, for texts that the code of an agent made.
        std::vector<intptr_t> unloaded;
        for (const auto &entry : sourceProviders) {
            unloaded.push_back(entry.first);
            entry.second->disconnectFromEngine();
        }
        sourceProviders.clear();
        for (intptr_t id : unloaded) {
            if (Debugger *attached = debugger())
                attached->scriptUnload(id);
        }
        releaseAgents();
        for (const auto &entry : sourceProviders)
            entry.second->disconnectFromEngine();
        sourceProviders.clear();

        for (VScriptProgramPrivate *program : registeredPrograms)
            program->detach();
        registeredPrograms.clear();
        for (VScriptValuePrivate *record = registeredValues; record;) {
            VScriptValuePrivate *next = record->next;
            record->detach();
            record = next;
        }
        registeredValues = nullptr;
        for (VScriptStringPrivate *record = registeredStrings; record;) {
            VScriptStringPrivate *next = record->next;
            record->detach();
            record = next;
        }
        registeredStrings = nullptr;
        detachPersistentIdentifiers(registeredPersistentIdentifiers);
        registeredPersistentIdentifiers = nullptr;

        abortValue = VScriptValue();
        lastThrownException = VScriptValue();

        for (auto &entry : typeInfos)
            delete entry.second;
        typeInfos.clear();

        if (globalScopeChain)
            globalScopeChain->deref();
        globalScopeChain = nullptr;
        interpreter.reset();
        timeoutChecker = nullptr;
        releaseFrontEnd(globalData.get());

        // Destroys the heap (every remaining cell is finalised) with its identifier table current.
        globalData->clientData = nullptr;
        globalData = nullptr;
        delete clientData;
        clientData = nullptr;
        originalGlobalObjectProxy = nullptr;
        currentFrame = nullptr;
        VScript::disposePendingHostObjects(this);

        while (VScriptValuePrivate *record = freeValueRecords) {
            freeValueRecords = record->next;
            delete record;
        }
        freeValueRecordCount = 0;
    }
}

// ---- records

VScriptValuePrivate *VScriptEnginePrivate::allocateValueRecord()
{
    // Takes the most recently released record from the pool, and allocates a new one when the pool
    // is empty. A pooled record was reset on release, so next is the one field left to clear.
    if (VScriptValuePrivate *record = freeValueRecords) {
        freeValueRecords = record->next;
        --freeValueRecordCount;
        record->next = nullptr;
        return record;
    }
    return new VScriptValuePrivate;
}

void VScriptEnginePrivate::releaseValueRecord(VScriptValuePrivate *record)
{
    if (freeValueRecordCount >= maxFreeValueRecords) {
        delete record;
        return;
    }
    record->engine = nullptr;
    record->kind = VScriptValuePrivate::JavaScript;
    record->engineValue = JSValue();
    record->numberValue = 0;
    // Bound records hold no text: most come back with nothing to release.
    if (!record->stringValue.isNull())
        record->stringValue = VString();
    record->prev = nullptr;
    record->next = freeValueRecords;
    freeValueRecords = record;
    ++freeValueRecordCount;
}

namespace VScript {

// The registries of host handles are intrusive doubly linked lists through `prev` and `next`.
template <typename Record> void HandleRegistry::linkFirst(Record *&head, Record *record)
{
    record->prev = nullptr;
    record->next = head;
    if (head)
        head->prev = record;
    head = record;
}

template <typename Record> void HandleRegistry::unlink(Record *&head, Record *record)
{
    if (record->prev)
        record->prev->next = record->next;
    else if (head == record)
        head = record->next;
    if (record->next)
        record->next->prev = record->prev;
    record->prev = record->next = nullptr;
}

} // namespace VScript

using VScript::HandleRegistry;

void VScriptEnginePrivate::registerValue(VScriptValuePrivate *record)
{
    record->engine = this;
    HandleRegistry::linkFirst(registeredValues, record);
}

void VScriptEnginePrivate::unregisterValue(VScriptValuePrivate *record)
{
    HandleRegistry::unlink(registeredValues, record);
}

void VScriptEnginePrivate::registerString(VScriptStringPrivate *record)
{
    HandleRegistry::linkFirst(registeredStrings, record);
}

void VScriptEnginePrivate::unregisterString(VScriptStringPrivate *record)
{
    HandleRegistry::unlink(registeredStrings, record);
}

void VScriptEnginePrivate::registerPersistentIdentifier(
    VScriptDeclarativeClass::PersistentIdentifier *identifier)
{
    HandleRegistry::linkFirst(registeredPersistentIdentifiers, identifier);
}

void VScriptEnginePrivate::unregisterPersistentIdentifier(
    VScriptDeclarativeClass::PersistentIdentifier *identifier)
{
    HandleRegistry::unlink(registeredPersistentIdentifiers, identifier);
}

void VScriptEnginePrivate::detachPersistentIdentifiers(VScriptDeclarativeClass::PersistentIdentifier *first)
{
    // The engine's identifier table is current: a name released here leaves this table only.
    for (VScriptDeclarativeClass::PersistentIdentifier *identifier = first; identifier;) {
        VScriptDeclarativeClass::PersistentIdentifier *next = identifier->next;
        static_cast<UStringImpl *>(identifier->identifier)->deref();
        identifier->identifier = nullptr;
        identifier->engine = nullptr;
        identifier->prev = identifier->next = nullptr;
        identifier = next;
    }
}

VScriptValue VScriptEnginePrivate::scriptValueFromZelkValue(JSValue value)
{
    if (!value)
        return VScriptValue();
    return VScriptValuePrivate::handle(VScriptValuePrivate::createBound(this, toUsableValue(value)));
}

JSValue VScriptEnginePrivate::scriptValueToZelkValue(const VScriptValue &value)
{
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    if (!record)
        return JSValue();
    if (record->engine || record->kind == VScriptValuePrivate::JavaScript)
        return record->engineValue;
    // An engine-free number or string is bound to this engine in place.
    JSValue converted = record->kind == VScriptValuePrivate::Number
                            ? jsNumber(currentFrame, record->numberValue)
                            : JSValue(jsString(currentFrame, toUString(record->stringValue)));
    record->kind = VScriptValuePrivate::JavaScript;
    record->engineValue = converted;
    record->stringValue = VString();
    registerValue(record);
    return converted;
}

// Keeps the interpreter's real global object from being handed to the host. In its place goes the
// custom global object if one is set, otherwise the proxy; other values pass through unchanged.
JSValue VScriptEnginePrivate::toUsableValue(JSValue value)
{
    if (!value.isObject() || !asObject(value)->isGlobalObject())
        return value;
    return customGlobalObject ? customGlobalObject : originalGlobalObjectProxyObject();
}

// ---- global objects

JSGlobalObject *VScriptEnginePrivate::originalGlobalObject() const
{
    return globalData->head;
}

// May return the real global object, not the proxy. Code that passes the result to the host has to
// send it through scriptValueFromZelkValue(), as VScriptEngine::globalObject() does.
JSObject *VScriptEnginePrivate::globalObject() const
{
    return customGlobalObject ? customGlobalObject : originalGlobalObject();
}

JSObject *VScriptEnginePrivate::originalGlobalObjectProxyObject()
{
    if (!originalGlobalObjectProxy)
        originalGlobalObjectProxy = new (globalData.get()) VScript::OriginalGlobalObjectProxy(
            scriptObjectStructure, static_cast<GlobalObject *>(originalGlobalObject()));
    return originalGlobalObjectProxy;
}

ExecState *VScriptEnginePrivate::globalExec() const
{
    return originalGlobalObject()->globalExec();
}

void VScriptEnginePrivate::setGlobalObject(JSObject *object)
{
    JSObject *current = customGlobalObject ? customGlobalObject : originalGlobalObjectProxyObject();
    if (object == current)
        return;
    if (object == originalGlobalObjectProxy)
        customGlobalObject = nullptr;
    else
        customGlobalObject = object;
    JSGlobalObject *original = originalGlobalObject();
    original->setPrototype(object->prototype());
    // Global-name lookups cached on the original's shape must not survive the switch.
    if (!original->structure()->isUncacheableDictionary()) {
        original->setStructure(Structure::toCacheableDictionaryTransition(original->structure()));
        original->flattenDictionaryObject();
    }
}

// ---- frames and contexts

VScriptContext *VScriptEnginePrivate::contextForFrame(ExecState *frame) const
{
    // A context is not a separate object: its pointer is the frame's address under another type,
    // and so it is good only as long as the frame is. A null frame gives a null context.
    if (!frame)
        return nullptr;
    // A host-call frame with no callee directly on top of the global frame is shown as the global
    // context, so the host sees one and the same context for both.
    if (frame->hasHostCallFrameFlag() && !frame->callee() && frame->callerFrame() == globalExec())
        frame = globalExec();
    return reinterpret_cast<VScriptContext *>(frame);
}

ExecState *VScriptEnginePrivate::frameForContext(const VScriptContext *context) const
{
    return reinterpret_cast<ExecState *>(const_cast<VScriptContext *>(context));
}

// Three kinds of frame keep "this" in different ways. A script frame knows its own, the global
// frame uses the original global object, and a native frame has it as the first of its arguments,
// just below the header. With two arguments argumentCount() is 3, so "this" lies 3 registers under
// the header.
JSValue VScriptEnginePrivate::thisForContext(ExecState *frame) const
{
    if (frame->codeBlock())
        return frame->thisValue();
    if (frame == globalExec())
        return originalGlobalObject()->toThisObject(frame);
    return frame->registers()[-callFrameHeaderSize - frame->argumentCount()].jsValue();
}

// A native frame has no code block and no use for its return value register, so that slot carries
// the context flags. For a script frame the slot holds a real register number, which is why such
// frames report 0 and setContextFlags() leaves them untouched.
unsigned VScriptEnginePrivate::contextFlags(ExecState *frame)
{
    return frame->codeBlock() ? 0 : static_cast<unsigned>(frame->returnValueRegister());
}

void VScriptEnginePrivate::setContextFlags(ExecState *frame, unsigned flags)
{
    if (!frame->codeBlock())
        frame->setReturnValueRegister(static_cast<int>(flags));
}

ExecState *VScriptEnginePrivate::pushContext(ExecState *exec, JSValue thisObject, const ArgList &args,
                                             JSObject *callee, bool calledAsConstructor)
{
    JSGlobalObject *original = originalGlobalObject();
    if (!callee)
        callee = original;
    unsigned flags = NativeFrameFlag;
    if (calledAsConstructor) {
        JSValue prototype = callee->get(exec, exec->propertyNames().prototype);
        Structure *structure =
            prototype.isObject() ? asObject(prototype)->inheritorID() : original->emptyObjectStructure();
        thisObject = new (exec) VScriptObject(RefPtr<Structure>(structure));
        flags |= ConstructorFrameFlag;
    }
    // The interpreter's own frame of a call from script to this callee becomes the context. Any
    // other frame (that of a native caller, say) keeps its own callee and arguments, so the
    // callee gets a frame of its own.
    if (exec->returnPC() && !(contextFlags(exec) & NativeFrameFlag) && exec->callee() == callee) {
        setContextFlags(exec, flags);
        if (calledAsConstructor && !exec->codeBlock())
            exec->registerAt(-callFrameHeaderSize - exec->argumentCount()) = thisObject;
        currentFrame = exec;
        return exec;
    }
    RegisterFile &registerFile = interpreter->registerFile();
    Register *oldEnd = registerFile.end();
    int argc = static_cast<int>(args.size()) + 1;
    if (!registerFile.grow(oldEnd + argc + callFrameHeaderSize))
        return nullptr;
    oldEnd[0] = thisObject;
    for (int i = 1; i < argc; ++i)
        oldEnd[i] = args.at(static_cast<size_t>(i - 1));
    Register *frame = oldEnd + argc + callFrameHeaderSize;
    Frame::init(frame, nullptr, nullptr, globalExec()->scopeChain(), exec->registers(),
                static_cast<int>(flags | OwnedFrameFlag), argc, callee);
    currentFrame = ExecState::fromRegisters(frame);
    return currentFrame;
}

// Undoes pushContext() for the current frame: the scope pushed by ensureActivation() first, then
// the registers, then the step to the caller. It does not check that the frame may be popped; the
// public popContext() does.
void VScriptEnginePrivate::popContext()
{
    ExecState *frame = currentFrame;
    unsigned flags = contextFlags(frame);
    if (flags & ScopePushedFlag) {
        // The frame took a reference on the node below its pushed scope; the pop hands it back.
        ScopeChainNode *top = frame->scopeChain();
        if (top->next) {
            ScopeChainNode *below = top->pop();
            frame->setScopeChain(below);
            below->deref();
        } else
            top->deref(); // the host popped the pushed scope itself

        setContextFlags(frame, flags & ~ScopePushedFlag);
    }
    // A reused interpreter frame lacks this flag and its registers are left to the interpreter.
    // For an owned frame the subtraction leads back to the old end of the file: with two
    // arguments, register 0 minus the header minus 3 is exactly oldEnd.
    if (flags & OwnedFrameFlag)
        interpreter->registerFile().shrink(frame->registers() - callFrameHeaderSize - frame->argumentCount());
    currentFrame = frame->callerFrame();
}

void VScriptEnginePrivate::ensureActivation(ExecState *frame)
{
    unsigned flags = contextFlags(frame);
    if (!(flags & NativeFrameFlag) || (flags & ScopePushedFlag))
        return;
    ScopeChainNode *scopeChain = frame->scopeChain();
    VScript::VScriptActivationObject *activation =
        new (frame) VScript::VScriptActivationObject(frame, frame->registers());
    scopeChain->ref();
    frame->setScopeChain(scopeChain->push(activation));
    setContextFlags(frame, flags | ScopePushedFlag);
}

VStringList VScriptEnginePrivate::backtraceFor(ExecState *frame)
{
    VScriptContext *context = contextForFrame(frame);
    return context ? context->backtrace() : VStringList();
}

// ---- exceptions

void VScriptEnginePrivate::uncaughtException(Register *frame, unsigned bytecodeOffset, JSValue value)
{
    if (uncaughtLineNumber != -1 || !frame)
        return;
    ExecState *throwing = ExecState::fromRegisters(frame);
    ExecState *previous = currentFrame;
    currentFrame = throwing;
    if (CodeBlock *codeBlock = throwing->codeBlock())
        uncaughtLineNumber =
            lineNumberFor(throwing->scopeChain(), interpreter->registerFile(), codeBlock, bytecodeOffset);
    if (isLikelyStackOverflowError(throwing, value))
        uncaughtBacktrace.clear();
    else
        uncaughtBacktrace = backtraceFor(throwing);
    currentFrame = previous;
}

// Recognises an error in two ways: by the name "Error" along the chain of class infos, or by
// finding Error.prototype among the object's prototypes. The second walk starts one step up, so
// Error.prototype itself does not match by it. Without an engine just the class names count.
bool VScriptEnginePrivate::isErrorObject(VScriptEnginePrivate *engine, JSValue value)
{
    if (!value.isObject())
        return false;
    JSObject *object = asObject(value);
    for (const ClassInfo *info = object->classInfo(); info; info = info->parentClass) {
        if (info->className && !std::strcmp(info->className, "Error"))
            return true;
    }
    // Error objects of the minimal runtime are plain objects, told apart by Error.prototype.
    if (!engine || !engine->globalData)
        return false;
    JSObject *errorPrototype = engine->originalGlobalObject()->errorPrototype(GeneralError);
    for (JSValue walk = object->prototype(); walk.isObject(); walk = asObject(walk)->prototype()) {
        if (asObject(walk) == errorPrototype)
            return true;
    }
    return false;
}

bool VScriptEnginePrivate::isLikelyStackOverflowError(ExecState *exec, JSValue value)
{
    VScriptEnginePrivate *engine = VScript::scriptEngineFromExec(exec);
    if (!isErrorObject(engine, value))
        return false;
    // Stored values only: a getter would run script while the exception is in flight.
    auto storedValue = [](JSObject *object, const Identifier &name) {
        for (JSValue walk = object; walk.isObject(); walk = asObject(walk)->prototype()) {
            if (JSValue found = asObject(walk)->getDirect(name))
                return found;
        }
        return JSValue();
    };
    JSObject *object = asObject(value);
    JSValue name = storedValue(object, exec->propertyNames().name);
    JSValue message = storedValue(object, exec->propertyNames().message);
    return name.isString() && asString(name)->value(exec) == "RangeError" && message.isString() &&
           asString(message)->value(exec) == "Maximum call stack size exceeded.";
}

// Resets the whole uncaught state together: the pending exception, the remembered one, the
// backtrace and the line. evaluateHelper() does this before each run, which also lets the private
// uncaughtException() record again.
void VScriptEnginePrivate::clearExceptions()
{
    globalData->exception = JSValue();
    lastThrownException = VScriptValue();
    uncaughtBacktrace.clear();
    uncaughtLineNumber = -1;
}

// ---- conversions

UString VScriptEnginePrivate::toString(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    UString result = value.toString(exec);
    if (exec->hadException() && result.isEmpty()) {
        JSValue thrown = exec->exception();
        exec->clearException();
        result = thrown.toString(exec);
        exec->setException(thrown);
    }
    return result;
}

double VScriptEnginePrivate::toNumber(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    double result = value.toNumber(exec);
    return result;
}

bool VScriptEnginePrivate::toBool(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    bool result = value.toBoolean(exec);
    return result;
}

double VScriptEnginePrivate::toInteger(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    double result = value.toInteger(exec);
    return result;
}

int32_t VScriptEnginePrivate::toInt32(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    int32_t result = value.toInt32(exec);
    return result;
}

uint32_t VScriptEnginePrivate::toUInt32(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    uint32_t result = value.toUInt32(exec);
    return result;
}

JSValue VScriptEnginePrivate::toPrimitive(ExecState *exec, JSValue value, PreferredPrimitiveType hint)
{
    SavedException saved(exec);
    JSValue result = value.toPrimitive(exec, hint);
    return result;
}

JSObject *VScriptEnginePrivate::toObject(ExecState *exec, JSValue value)
{
    SavedException saved(exec);
    JSObject *result = value.toObject(exec);
    return result;
}

// ---- properties

JSValue VScriptEnginePrivate::property(ExecState *exec, JSValue object, const Identifier &name, uint mode)
{
    JSObject *self = asObject(object);
    // Walks the prototypes by hand, asking each object for its own properties. If the name is
    // __proto__ and the first object has no own property of that name, its prototype is the answer
    // and the walk goes no further.
    if (mode & VScriptValue::ResolveViaPrototype) {
        for (JSValue walk = object; walk.isObject(); walk = asObject(walk)->prototype()) {
            JSObject *current = asObject(walk);
            PropertySlot slot(current);
            if (current->getOwnPropertySlot(exec, name, slot))
                return slot.getValue(exec, name);
            if (name == exec->propertyNames().underscoreProto)
                return current->prototype();
        }
    } else {
        PropertySlot slot(self);
        if (self->getOwnPropertySlot(exec, name, slot))
            return slot.getValue(exec, name);
    }
    if (mode & VScriptValue::ResolveViaScope) {
        // The link to the outer scope has to be an own property of the object, hence ResolveOwn.
        // The search then starts over on the linked object with the full mode, so a chain of such
        // links is followed to its end.
        JSValue scope = property(exec, object, Identifier(exec, "__vx_scope__"), VScriptValue::ResolveOwn);
        if (scope.isObject())
            return property(exec, scope, name, mode);
    }
    // An empty value means "not found". A property that exists and holds undefined gives undefined
    // instead, and scriptValueFromZelkValue() keeps the two apart for the host.
    return JSValue();
}

// Lookup by index follows prototypes when asked, but ResolveViaScope has no effect here.
JSValue VScriptEnginePrivate::property(ExecState *exec, JSValue object, uint32_t index, uint mode)
{
    JSObject *self = asObject(object);
    PropertySlot slot(self);
    bool found = (mode & VScriptValue::ResolveViaPrototype) ? self->getPropertySlot(exec, index, slot)
                                                            : self->getOwnPropertySlot(exec, index, slot);
    return found ? slot.getValue(exec, index) : JSValue();
}

// Translates the public flags to the interpreter's attributes: read-only and hidden, for instance,
// become ReadOnly | DontEnum. Bits in the user range pass through as they are and come back from
// propertyFlags(). Others, such as the accessor flags, are dropped; setProperty() handles those
// itself.
unsigned VScriptEnginePrivate::attributesFromFlags(uint flags)
{
    unsigned attributes = 0;
    if (flags & VScriptValue::ReadOnlyProperty)
        attributes |= ReadOnly;
    if (flags & VScriptValue::UndeletableProperty)
        attributes |= DontDelete;
    if (flags & VScriptValue::HiddenProperty)
        attributes |= DontEnum;
    return attributes | (flags & VScriptValue::UserPropertyRange);
}

void VScriptEnginePrivate::setProperty(ExecState *exec, JSValue objectValue, const Identifier &name,
                                       JSValue value, uint flags)
{
    JSObject *object = asObject(objectValue);
    JSValue getter = object->lookupGetter(exec, name);
    JSValue setter = object->lookupSetter(exec, name);
    const uint accessorFlags = VScriptValue::GetterProperty | VScriptValue::SetterProperty;
    if (flags & accessorFlags) {
        if (!value) {
            object->deleteProperty(exec, name);
            if ((flags & accessorFlags) == VScriptValue::GetterProperty) {
                if (setter.isObject())
                    object->defineSetter(exec, name, asObject(setter), 0);
            } else if ((flags & accessorFlags) == VScriptValue::SetterProperty) {
                if (getter.isObject())
                    object->defineGetter(exec, name, asObject(getter), 0);
            }
            return;
        }
        if (value.isObject()) {
            if (name == exec->propertyNames().underscoreProto) {
                vWarning("VScriptValue::setProperty() failed: cannot set getter or setter of native property "
                         "`__proto__'");
                return;
            }
            unsigned attributes = attributesFromFlags(flags);
            if (flags & VScriptValue::GetterProperty)
                object->defineGetter(exec, name, asObject(value), attributes);
            if (flags & VScriptValue::SetterProperty)
                object->defineSetter(exec, name, asObject(value), attributes);
            return;
        }
        vWarning("VScriptValue::setProperty(): getter/setter must be a function");
        return;
    }
    if (getter.isObject() && !setter.isObject()) {
        vWarning("VScriptValue::setProperty() failed: property '%s' has a getter but no setter",
                 toVString(name.ustring()).toLocal8Bit().constData());
        return;
    }
    if (!value) {
        object->deleteProperty(exec, name);
        return;
    }
    if (flags == VScriptValue::KeepExistingProperty) {
        PutPropertySlot slot;
        object->put(exec, name, value, slot);
        return;
    }
    if (object->hasOwnProperty(exec, name))
        object->deleteProperty(exec, name);
    object->putWithAttributes(exec, name, value, attributesFromFlags(flags));
}

void VScriptEnginePrivate::setProperty(ExecState *exec, JSValue objectValue, uint32_t index, JSValue value,
                                       uint flags)
{
    JSObject *object = asObject(objectValue);
    if (!value) {
        object->deleteProperty(exec, index);
        return;
    }
    if (flags & (VScriptValue::GetterProperty | VScriptValue::SetterProperty)) {
        setProperty(exec, objectValue, Identifier::from(exec, index), value, flags);
        return;
    }
    if (flags == VScriptValue::KeepExistingProperty) {
        object->put(exec, index, value);
        return;
    }
    object->putWithAttributes(exec, index, value, attributesFromFlags(flags));
}

uint VScriptEnginePrivate::propertyFlags(ExecState *exec, JSValue objectValue, const Identifier &name,
                                         uint mode)
{
    JSObject *object = asObject(objectValue);
    PropertyDescriptor descriptor;
    while (!object->getOwnPropertyDescriptor(exec, name, descriptor)) {
        JSValue prototype = object->prototype();
        if (!(mode & VScriptValue::ResolveViaPrototype) || !prototype.isObject())
            return 0;
        object = asObject(prototype);
    }
    unsigned attributes = descriptor.attributes();
    uint flags = 0;
    if (attributes & ReadOnly)
        flags |= VScriptValue::ReadOnlyProperty;
    if (attributes & DontEnum)
        flags |= VScriptValue::HiddenProperty;
    if (attributes & DontDelete)
        flags |= VScriptValue::UndeletableProperty;
    JSValue getter = object->lookupGetter(exec, name);
    if ((attributes & Getter) || !getter.isUndefinedOrNull())
        flags |= VScriptValue::GetterProperty;
    JSValue setter = object->lookupSetter(exec, name);
    if ((attributes & Setter) || !setter.isUndefinedOrNull())
        flags |= VScriptValue::SetterProperty;
    const unsigned hostMemberAttribute = 0x1000;
    if (attributes & hostMemberAttribute)
        flags |= VScriptValue::HostMemberProperty;
    return flags | (attributes & VScriptValue::UserPropertyRange);
}

// ---- evaluation

JSValue VScriptEnginePrivate::evaluateHelper(ExecState *exec, intptr_t sourceId, ScriptExecutable *executable,
                                             bool &compile)
{
    struct EvaluatingScope {
        explicit EvaluatingScope(bool &flag) : flag(flag), saved(flag) { flag = true; }
        ~EvaluatingScope() { flag = saved; }
        bool &flag;
        bool saved;
    } evaluatingScope(evaluating);

    // Inside a host frame, declarations of the evaluated code land on the frame's activation.
    ensureActivation(exec);
    if (Debugger *attached = debugger())
        attached->evaluateStart(sourceId);
    // Looked up again at the end: the agent may have changed meanwhile.
    struct EvaluationStop {
        void operator()(JSValue value) const
        {
            if (Debugger *attached = engine->debugger())
                attached->evaluateStop(value, sourceId);
        }
        VScriptEnginePrivate *engine;
        intptr_t sourceId;
    } reportStop{this, sourceId};

    clearExceptions();
    // The host may have changed the process's time zone since the last evaluation.
    globalData->resetDateCache();

    JSGlobalObject *savedDynamicGlobalObject = globalData->dynamicGlobalObject;
    if (!savedDynamicGlobalObject)
        globalData->dynamicGlobalObject = exec->lexicalGlobalObject();
    struct DynamicGlobalScope {
        ~DynamicGlobalScope() { data->dynamicGlobalObject = saved; }
        JSGlobalData *data;
        JSGlobalObject *saved;
    } dynamicGlobalScope{globalData.get(), savedDynamicGlobalObject};

    JSValue thisValue = thisForContext(exec);
    JSObject *thisObject = thisValue.isUndefinedOrNull() || !thisValue
                               ? exec->dynamicGlobalObject()->toThisObject(exec)
                               : thisValue.toObject(exec);

    timeoutChecker->shouldAbort = false;
    if (processEventsInterval > 0)
        timeoutChecker->reset();

    // A compile error comes back as the exception, before anything runs.
    JSValue exception;
    JSValue result;
    bool compileFailed;
    if (EvalExecutable *program = executable->asEvalExecutable()) {
        // A program handle's code: run again and again, it declares its names as eval code does,
        // keeping the values an earlier run gave them.
        ScopeChainNode *scopeChain = exec == globalExec() ? globalScopeChain : exec->scopeChain();
        result = interpreter->execute(program, exec, thisObject, scopeChain, &exception);
        compileFailed = !program->codeBlock();
    } else if (exec == globalExec()) {
        ProgramExecutable *program = static_cast<ProgramExecutable *>(executable);
        result = interpreter->execute(program, exec, globalScopeChain, thisObject, &exception);
        compileFailed = !program->codeBlock();
    } else {
        // In any other context the text runs as eval code in that frame's scope chain.
        RefPtr<EvalExecutable> eval = EvalExecutable::create(executable->source());
        result = interpreter->execute(eval.get(), exec, thisObject, exec->scopeChain(), &exception);
        compileFailed = !eval->codeBlock();
    }
    if (compileFailed)
        compile = false;
    if (compileFailed && exception) {
        // A compile error: nothing ran, and no handler can take it.
        exec->setException(exception);
        if (Debugger *attached = debugger())
            attached->exceptionThrow(DebuggerCallFrame(exec->registers(), exception), sourceId, false);
        reportStop(exception);
        return exception;
    }

    if (timeoutChecker->shouldAbort) {
        JSValue abort = scriptValueToZelkValue(abortValue);
        exec->clearException();
        if (isErrorObject(this, abort))
            exec->setException(abort);
        // An abort without a value ends the run with no result: the host sees an invalid value.
        reportStop(abort);
        return abort;
    }
    if (exception) {
        exec->setException(exception);
        reportStop(exception);
        return exception;
    }
    reportStop(result);
    return result;
}

// ---- collection roots and the rest

void VScriptEnginePrivate::mark(MarkStack &markStack)
{
    if (JSGlobalObject *original = originalGlobalObject()) {
        markStack.append(original);
        markStack.append(globalObject());
        if (originalGlobalObjectProxy)
            markStack.append(originalGlobalObjectProxy);
    }
    if (vobjectPrototype)
        markStack.append(vobjectPrototype);
    if (metaObjectPrototype)
        markStack.append(metaObjectPrototype);
    if (variantPrototype)
        markStack.append(variantPrototype);
    for (VScriptValuePrivate *record = registeredValues; record; record = record->next) {
        if (record->engineValue.isCell())
            markStack.append(record->engineValue);
    }
    lentHandles.mark(markStack);
    // Every object on the scope chains of the current context and its parents (a host frame's
    // activation lives only there).
    for (VScriptContext *context = contextForFrame(currentFrame); context;
         context = context->parentContext()) {
        for (ScopeChainNode *node = frameForContext(context)->scopeChain(); node; node = node->next) {
            if (node->object)
                markStack.append(node->object);
        }
    }
    for (auto &entry : typeInfos) {
        if (entry.second->prototype && entry.second->prototype.isCell())
            markStack.append(entry.second->prototype);
    }
    VScript::markHostObjectBridge(this, markStack);
}

// Zero and negative sizes are ignored; cast to size_t, a size of -1 would turn into the largest
// possible cost.
void VScriptEnginePrivate::reportAdditionalMemoryCost(int size)
{
    if (size > 0)
        globalData->heap.reportExtraMemoryCost(static_cast<size_t>(size));
}

bool VScriptEnginePrivate::isCollecting() const
{
    return globalData->heap.isBusy();
}

void VScriptEnginePrivate::emitSignalHandlerException()
{
    q()->signalHandlerException(q()->uncaughtException());
}

// ---- VScriptEngine

V_OBJECT_DESCRIPTION(VScriptEngine, VObject)
{
    meta.signal("signalHandlerException(VScriptValue exception)", &VScriptEngine::signalHandlerException);
    meta.slot("_v_objectDestroyed(VObject*)", &VScriptEngine::_v_objectDestroyed)
        .access(VMetaMethod::Private);
}

// The private state is complete before the VObject base is constructed, since it is built as its
// argument. While VScriptEnginePrivate's constructor runs, there is thus no finished engine object
// to call.
VScriptEngine::VScriptEngine() : VObject(*new VScriptEnginePrivate, nullptr) {}

VScriptEngine::VScriptEngine(VObject *parent) : VObject(*new VScriptEnginePrivate, parent) {}

VScriptEngine::VScriptEngine(VScriptEnginePrivate &dd, VObject *parent) : VObject(dd, parent) {}

VScriptEngine::~VScriptEngine() = default;

void VScriptEngine::signalHandlerException(const VScriptValue &exception)
{
    vEmit(this, &VScriptEngine::signalHandlerException, exception);
}

void VScriptEngine::_v_objectDestroyed(VObject *object)
{
    VScript::hostObjectDestroyed(VScriptEnginePrivate::get(this), object);
}

VScriptValue VScriptEngine::evaluate(const VString &program, const VString &fileName, int lineNumber)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return VScript::answeringOutOfMemory(d, [&] {
        bool compile = true;
        RefPtr<VScript::UStringSourceProviderWithFeedback> provider =
            VScript::UStringSourceProviderWithFeedback::create(toUString(program), toUString(fileName),
                                                               lineNumber, d);
        intptr_t sourceId = provider->sourceId();
        RefPtr<ProgramExecutable> executable =
            ProgramExecutable::create(SourceCode(std::move(provider), lineNumber));
        JSValue result = d->evaluateHelper(d->currentFrame, sourceId, executable.get(), compile);
        VScriptValue value = d->scriptValueFromZelkValue(result);
        VScript::disposePendingHostObjects(d);
        return value;
    });
}

bool VScriptEngine::canEvaluate(const VString &program) const
{
    return vScriptCanEvaluate(program);
}

VScriptSyntaxCheckResult VScriptEngine::checkSyntax(const VString &program)
{
    return vScriptCheckSyntax(program);
}

bool VScriptEngine::hasUncaughtException() const
{
    // An exception can be in either of two places: pending in the interpreter, or remembered in
    // lastThrownException. uncaughtException() looks in the same order, so the pending one takes
    // precedence.
    const VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    return static_cast<bool>(d->globalData->exception) || d->lastThrownException.isValid();
}

VScriptValue VScriptEngine::uncaughtException() const
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    if (d->globalData->exception) {
        APIShim shim(d);
        return d->scriptValueFromZelkValue(d->globalData->exception);
    }
    return d->lastThrownException;
}

int VScriptEngine::uncaughtExceptionLineNumber() const
{
    if (!hasUncaughtException())
        return -1;
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    // Prefers the line recorded at the throw. If none was recorded, as when no frame with a code
    // block reported the exception, the exception's own lineNumber property is used.
    if (d->uncaughtLineNumber != -1)
        return d->uncaughtLineNumber;
    VScriptValue exception = uncaughtException();
    return exception.property(VString(VLatin1String("lineNumber"))).toInt32();
}

VStringList VScriptEngine::uncaughtExceptionBacktrace() const
{
    return VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this))->uncaughtBacktrace;
}

void VScriptEngine::clearExceptions()
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    d->clearExceptions();
}

// Takes effect in steps: the value and the flag are stored, the exception stops the running code,
// and evaluateHelper() then sees the flag and returns the value in place of that exception.
// Outside an evaluation the call does nothing.
void VScriptEngine::abortEvaluation(const VScriptValue &result)
{
    if (!isEvaluating())
        return;
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    d->abortValue = result;
    d->timeoutChecker->shouldAbort = true;
    ExecState *exec = d->currentFrame;
    exec->setException(createInterruptedExecutionException(d->globalData.get()));
}

bool VScriptEngine::isEvaluating() const
{
    const VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    // In the global frame the flag set by evaluateHelper() decides. Any other current frame counts
    // as evaluating, including one the host itself pushed with pushContext().
    if (d->currentFrame == d->globalExec())
        return d->evaluating;
    return true;
}

// A positive interval turns event processing on and sets how often the checker is asked. Zero or a
// negative value turns it off, leaves the checker's interval alone, and is still what
// processEventsInterval() returns.
void VScriptEngine::setProcessEventsInterval(int interval)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    d->processEventsInterval = interval;
    if (interval > 0)
        d->timeoutChecker->setIntervalBetweenChecks(static_cast<uint32_t>(interval));
    d->timeoutChecker->shouldProcessEvents = interval > 0;
}

int VScriptEngine::processEventsInterval() const
{
    return VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this))->processEventsInterval;
}

VScriptContext *VScriptEngine::currentContext() const
{
    const VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    return d->contextForFrame(d->currentFrame);
}

VScriptContext *VScriptEngine::pushContext()
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    JSGlobalObject *dynamic =
        d->globalData->dynamicGlobalObject ? d->globalData->dynamicGlobalObject : d->originalGlobalObject();
    ExecState *frame =
        d->pushContext(d->currentFrame, dynamic->toThisObject(d->currentFrame), ArgList(), nullptr);
    // No frame, no push: the host has nothing to pop.
    if (frame && d->activeAgent)
        d->activeAgent->contextPush();
    return d->contextForFrame(frame);
}

// GCC 12 at -O3 takes the frame for a lone object once contextForFrame is inlined and flags the
// header reads below register 0 as out of bounds; the frame is a window of the register file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
void VScriptEngine::popContext()
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    if (d->activeAgent)
        d->activeAgent->contextPop();
    ExecState *frame = d->currentFrame;
    VScriptContext *context = d->contextForFrame(frame);
    if (frame->returnPC() || frame->codeBlock() || !context || !context->parentContext()) {
        vWarning("VScriptEngine::popContext() doesn't match with pushContext()");
        return;
    }
    d->popContext();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

VScriptValue VScriptEngine::globalObject() const
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    APIShim shim(d);
    return d->scriptValueFromZelkValue(d->globalObject());
}

void VScriptEngine::setGlobalObject(const VScriptValue &object)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    // Non-objects and objects of another engine are ignored without a warning. A cell from a
    // foreign heap must not become the global object, since this engine's collector would then
    // mark it.
    if (!object.isObject() || object.engine() != this)
        return;
    APIShim shim(d);
    d->setGlobalObject(asObject(d->scriptValueToZelkValue(object)));
}

VScriptValue VScriptEngine::nullValue()
{
    return VScriptValue(this, VScriptValue::NullSpecial);
}

VScriptValue VScriptEngine::undefinedValue()
{
    return VScriptValue(this, VScriptValue::UndefinedSpecial);
}

VScriptValue VScriptEngine::newObject()
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    return d->scriptValueFromZelkValue(new (d->currentFrame) VScriptObject(d->scriptObjectStructure));
}

VScriptValue VScriptEngine::newActivationObject()
{
    vWarning("VScriptEngine::newActivationObject() not implemented");
    return VScriptValue();
}

VScriptValue VScriptEngine::toObject(const VScriptValue &value)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    if (!value.isValid() || value.isUndefined() || value.isNull())
        return VScriptValue();
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    // A value bound to another engine is refused. An engine-free number or string is accepted, and
    // the conversion below binds the caller's handle to this engine.
    if (record->engine && record->engine != d)
        return VScriptValue();
    APIShim shim(d);
    JSValue converted = d->scriptValueToZelkValue(value);
    return d->scriptValueFromZelkValue(d->toObject(d->currentFrame, converted));
}

VScriptValue VScriptEngine::objectById(qint64 id) const
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this));
    APIShim shim(d);
    Heap &heap = d->globalData->heap;
    for (Heap::LiveObjectIterator it = heap.primaryHeapBegin(), end = heap.primaryHeapEnd(); it != end;
         ++it) {
        JSCell *cell = *it;
        if (static_cast<qint64>(reinterpret_cast<intptr_t>(cell)) != id)
            continue;
        if (!cell->isObject())
            return VScriptValue();
        return d->scriptValueFromZelkValue(cell);
    }
    return VScriptValue();
}

VScriptString VScriptEngine::toStringHandle(const VString &str)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    // The name goes into this engine's identifier table, so the shim has to be open by now.
    // Registering the record lets the engine detach the handle if it is destroyed first.
    Identifier name(d->currentFrame, toUString(str));
    VScriptStringPrivate *record = new VScriptStringPrivate(d, name, VScriptStringPrivate::HeapAllocated);
    d->registerString(record);
    return VScriptStringPrivate::handle(record);
}

void VScriptEngine::collectGarbage()
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    d->globalData->heap.collectAllGarbage();
    VScript::disposePendingHostObjects(d);
}

void VScriptEngine::reportAdditionalMemoryCost(int size)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    APIShim shim(d);
    d->reportAdditionalMemoryCost(size);
}
