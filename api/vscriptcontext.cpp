/*
 * Answers a host's questions about a running script call and lets it change that call: its `this`,
 * scopes, result and pending exception. A VScriptContext has no state of its own: its address is
 * the engine's call frame, which frameOf() casts back and from which engineOf() finds the engine.
 * Methods that allocate in the engine open a VScript::APIShim first. Script frames, host frames
 * and the global frame keep their data differently, so several methods branch on codeBlock(), the
 * context flags or globalExec().
 */
#include "vscriptcontext.h"

#include "vscriptactivationobject_p.h"
#include "vscriptcontextinfo_p.h"
#include "vscriptengine_p.h"

#include <vlogging.h>

#include "Arguments.h"
#include "CodeBlock.h"
#include "Error.h"
#include "ExceptionHelpers.h"
#include "Executable.h"
#include "InternalFunction.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "ScopeChainNode.h"

#include <vector>

using namespace VS;

namespace {

// The context pointer is the frame pointer under another type, so a context is valid only while
// its frame exists, and a data member or virtual function added to VScriptContext would take the
// frame's memory for its own. The const_cast lets const methods use the frame's non-const
// interface.
ExecState *frameOf(const VScriptContext *context)
{
    return reinterpret_cast<ExecState *>(const_cast<VScriptContext *>(context));
}

VScriptEnginePrivate *engineOf(const VScriptContext *context)
{
    return VScript::scriptEngineFromExec(frameOf(context));
}

// A value without a record or without an engine belongs to no engine and is accepted; only a value
// bound to a different engine is turned away. Callers test this before converting, because an
// object of one engine must not enter another one's frames.
bool isFromOtherEngine(const VScriptValue &value, VScriptEnginePrivate *engine)
{
    VScriptValuePrivate *record = VScriptValuePrivate::get(value);
    return record && record->engine && record->engine != engine;
}

// The original global object for its proxy; every other object as it is.
JSObject *unproxied(VScriptEnginePrivate *engine, JSValue value)
{
    JSObject *object = asObject(value);
    if (engine->originalGlobalObjectProxy && object == engine->originalGlobalObjectProxy)
        return engine->originalGlobalObject();
    return object;
}

} // namespace

VScriptContext::VScriptContext() = default;
VScriptContext::~VScriptContext() = default;

VScriptEngine *VScriptContext::engine() const
{
    return VScriptEnginePrivate::get(engineOf(this));
}

VScriptContext *VScriptContext::parentContext() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    return engine->contextForFrame(frameOf(this)->callerFrame());
}

VScriptValue VScriptContext::callee() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    JSObject *callee = frameOf(this)->callee();
    if (!callee || callee == engine->originalGlobalObject())
        return VScriptValue();
    VScript::APIShim shim(engine);
    return engine->scriptValueFromZelkValue(callee);
}

bool VScriptContext::isCalledAsConstructor() const
{
    ExecState *frame = frameOf(this);
    unsigned flags = VScriptEnginePrivate::contextFlags(frame);
    // A host frame records construction in its flags; for a script frame the caller's bytecode has
    // to tell.
    if (flags & VScriptEnginePrivate::NativeFrameFlag)
        return flags & VScriptEnginePrivate::ConstructorFrameFlag;
    ExecState *caller = frame->callerFrame();
    Instruction *returnPC = frame->returnPC();
    if (!returnPC || !caller || !caller->codeBlock())
        return false;
    // A construction returns just after its seven-word instruction; a plain call may end at the
    // same place, but its words differ: the construct's `this` register lies below its frame.
    VScriptEnginePrivate *engine = engineOf(this);
    // With returnPC at word 27 the instruction would start at word 20: its opcode must be
    // op_construct, and word 26, the `this` register, must be smaller than word 24, the frame
    // offset. With returnPC at word 5 the start would fall before the code, and the answer is
    // false.
    Instruction *start = returnPC - 7;
    const std::vector<Instruction> &instructions = caller->codeBlock()->instructions();
    if (start < instructions.data())
        return false;
    if (start->opcode != engine->interpreter->getOpcode(op_construct))
        return false;
    return returnPC[-1].operand < returnPC[-3].operand;
}

int VScriptContext::argumentCount() const
{
    // The frame counts `this` as an argument: a call f(1, 2) has 3 here and answers 2. A count of
    // 0 answers 0 and not -1.
    int argc = frameOf(this)->argumentCount();
    return argc > 0 ? argc - 1 : 0;
}

VScriptValue VScriptContext::argument(int index) const
{
    if (index < 0)
        return VScriptValue();
    VScriptEnginePrivate *engine = engineOf(this);
    // An index past the end reads as undefined, as in script, while a negative one gives an
    // invalid value. Returning here also keeps a call without arguments from building an arguments
    // object.
    if (index >= argumentCount())
        return engine->scriptValueFromZelkValue(jsUndefined());
    VScriptValue arguments = argumentsObject();
    return arguments.property(static_cast<quint32>(index));
}

VScriptValue VScriptContext::argumentsObject() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    if (frame == engine->globalExec())
        return engine->q()->newObject();
    JSObject *callee = frame->callee();
    if (frame->codeBlock() && callee && callee->inherits(&JSFunction::info))
        return engine->scriptValueFromZelkValue(
            engine->interpreter->retrieveArguments(frame, static_cast<JSFunction *>(callee)));
    if (!frame->codeBlock() && !frame->hasHostCallFrameFlag()) {
        if (Arguments *arguments = frame->optionalCalleeArguments())
            return engine->scriptValueFromZelkValue(JSValue(reinterpret_cast<JSCell *>(arguments)));
        // The arguments object copies the values; it reads them from a frame laid out as a call
        // without declared parameters leaves them, which a host frame is not.
        int argc = frame->argumentCount();
        // copyFrame points just past the buffer, so negative frame offsets land inside it. With
        // argc 3 the host frame holds `this` and two arguments from offset -callFrameHeaderSize -
        // 3 upwards; the loop leaves out `this` and moves each argument one slot down, so the two
        // fill the first two elements of the vector.
        std::vector<Register> copy(static_cast<size_t>(argc + callFrameHeaderSize));
        Register *copyFrame = copy.data() + copy.size();
        copyFrame[CalleeSlot] = Register::withPointer(callee);
        copyFrame[ArgumentCountSlot] = Register::withInt(argc);
        for (int i = 1; i < argc; ++i)
            copyFrame[-callFrameHeaderSize - argc + i - 1] =
                frame->registers()[-callFrameHeaderSize - argc + i];
        Arguments *arguments = new (frame) Arguments(frame, copyFrame);
        // The values must be copied out before the buffer goes at the end of this block. Storing
        // the object in the frame afterwards makes the next request return this same object, with
        // any changes made to it.
        arguments->copyRegisters();
        frame->setOptionalCalleeArguments(arguments);
        return engine->scriptValueFromZelkValue(JSValue(reinterpret_cast<JSCell *>(arguments)));
    }
    return engine->q()->newObject();
}

VScriptValue VScriptContext::thisObject() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    JSValue value = engine->thisForContext(frame);
    // A missing, undefined or null `this` is replaced by the frame's global `this`, as for
    // non-strict functions in script.
    if (!value || value.isUndefinedOrNull())
        value = frame->globalThisValue();
    return engine->scriptValueFromZelkValue(value);
}

void VScriptContext::setThisObject(const VScriptValue &thisObject)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    if (!thisObject.isObject())
        return;
    if (isFromOtherEngine(thisObject, engine)) {
        vWarning(
            "VScriptContext::setThisObject() failed: cannot set an object created in a different engine");
        return;
    }
    ExecState *frame = frameOf(this);
    if (frame == engine->globalExec()) {
        engine->q()->setGlobalObject(thisObject);
        return;
    }
    JSValue value = engine->scriptValueToZelkValue(thisObject);
    // A script frame's code names the register of `this`. In a host frame it is the lowest
    // argument slot: with an argument count of 3, offset -callFrameHeaderSize - 3, just below the
    // first argument.
    if (CodeBlock *codeBlock = frame->codeBlock())
        frame->registerAt(codeBlock->thisRegister()) = value;
    else
        frame->registerAt(-callFrameHeaderSize - frame->argumentCount()) = value;
}

VScriptValue VScriptContext::activationObject() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    engine->ensureActivation(frame);
    // The nearest variable object is the activation. A delegate is the plain object that
    // setActivationObject() wrapped; it is returned in place of the wrapper so that the host gets
    // back the object it set.
    for (ScopeChainNode *node = frame->scopeChain(); node; node = node->next) {
        if (!node->object || !node->object->isVariableObject())
            continue;
        if (node->object->inherits(&VScript::VScriptActivationObject::info)) {
            auto *activation = static_cast<VScript::VScriptActivationObject *>(node->object);
            if (activation->hasDelegate())
                return engine->scriptValueFromZelkValue(activation->delegate());
        }
        return engine->scriptValueFromZelkValue(node->object);
    }
    if (!parentContext())
        return engine->q()->globalObject();
    vWarning("VScriptContext::activationObject:  could not get activation object for frame");
    return VScriptValue();
}

void VScriptContext::setActivationObject(const VScriptValue &activation)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    if (!activation.isObject())
        return;
    if (isFromOtherEngine(activation, engine)) {
        vWarning("VScriptContext::setActivationObject() failed: cannot set an object created in a different "
                 "engine");
        return;
    }
    ExecState *frame = frameOf(this);
    JSObject *object = unproxied(engine, engine->scriptValueToZelkValue(activation));
    unsigned flags = VScriptEnginePrivate::contextFlags(frame);
    // The first call on a host frame pushes a new scope and sets ScopePushedFlag. Later calls find
    // the flag set and go to the loop below, which changes the nearest variable object instead of
    // stacking another scope.
    if ((flags & VScriptEnginePrivate::NativeFrameFlag) && !(flags & VScriptEnginePrivate::ScopePushedFlag)) {
        if (!object->isVariableObject())
            object = new (frame) VScript::VScriptActivationObject(frame, frame->registers(), object);
        ScopeChainNode *scopeChain = frame->scopeChain();
        scopeChain->ref();
        frame->setScopeChain(scopeChain->push(object));
        VScriptEnginePrivate::setContextFlags(frame, flags | VScriptEnginePrivate::ScopePushedFlag);
        return;
    }
    for (ScopeChainNode *node = frame->scopeChain(); node; node = node->next) {
        if (!node->object || !node->object->isVariableObject())
            continue;
        // A variable object takes the old one's place in the node, an existing wrapper only gets a
        // new delegate, and any other activation gives way to a new wrapper. The node itself
        // stays, so the length of the chain and the scopes around it do not change.
        if (object->isVariableObject())
            node->object = object;
        else if (node->object->inherits(&VScript::VScriptActivationObject::info))
            static_cast<VScript::VScriptActivationObject *>(node->object)->setDelegate(object);
        else
            node->object = new (frame) VScript::VScriptActivationObject(frame, frame->registers(), object);
        return;
    }
}

VScriptValue VScriptContext::returnValue() const
{
    vWarning("VScriptContext::returnValue() not implemented");
    return VScriptValue();
}

void VScriptContext::setReturnValue(const VScriptValue &result)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    ExecState *caller = frame->callerFrame();
    if (!caller || !caller->codeBlock())
        return;
    if (isFromOtherEngine(result, engine))
        return;
    // A host frame keeps its flags where a script frame keeps the register for its result, so
    // only a script frame names a register of its caller.
    if (!frame->codeBlock())
        return;
    JSValue value = engine->scriptValueToZelkValue(result);
    // A conversion that yields no value is stored as undefined, so the caller's script does not
    // read an empty register.
    caller->registerAt(frame->returnValueRegister()) = value ? value : jsUndefined();
}

VScriptContext::FrameState VScriptContext::state() const
{
    return frameOf(this)->hadException() ? ExceptionExecution : NormalExecution;
}

// Creates the error and leaves it pending on this frame; nothing unwinds here, so the host
// function goes on until it returns. The answer is the error object itself. A kind not listed in
// the switch becomes a plain Error.
VScriptValue VScriptContext::throwError(Error error, const VString &text)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ErrorType type;
    switch (error) {
    case ReferenceErrorKind:
        type = ReferenceError;
        break;
    case SyntaxErrorKind:
        type = SyntaxError;
        break;
    case TypeErrorKind:
        type = TypeError;
        break;
    case RangeErrorKind:
        type = RangeError;
        break;
    case URIErrorKind:
        type = URIError;
        break;
    default:
        type = GeneralError;
        break;
    }
    JSObject *thrown = VS::throwError(frameOf(this), type, toUString(text));
    engine->lastThrownException = VScriptValue();
    return engine->scriptValueFromZelkValue(thrown);
}

VScriptValue VScriptContext::throwError(const VString &text)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    engine->lastThrownException = VScriptValue();
    JSObject *thrown = VS::throwError(frameOf(this), GeneralError, toUString(text));
    return engine->scriptValueFromZelkValue(thrown);
}

VScriptValue VScriptContext::throwValue(const VScriptValue &value)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    // A value of another engine, or one that converts to nothing, is thrown as undefined. An
    // exception is pending in either case, and the caller gets back the value it passed.
    JSValue thrown = isFromOtherEngine(value, engine) ? JSValue() : engine->scriptValueToZelkValue(value);
    frameOf(this)->setException(thrown ? thrown : jsUndefined());
    engine->lastThrownException = VScriptValue();
    return value;
}

VScriptValueList VScriptContext::scopeChain() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    engine->ensureActivation(frame);
    VScriptValueList objects;
    for (ScopeChainNode *node = frame->scopeChain(); node; node = node->next) {
        JSObject *object = node->object;
        if (!object)
            continue;
        if (object->inherits(&VScript::VScriptActivationObject::info) &&
            static_cast<VScript::VScriptActivationObject *>(object)->hasDelegate())
            object = static_cast<VScript::VScriptActivationObject *>(object)->delegate();
        objects.append(engine->scriptValueFromZelkValue(object));
    }
    return objects;
}

void VScriptContext::pushScope(const VScriptValue &object)
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    engine->ensureActivation(frame);
    if (!object.isObject())
        return;
    if (isFromOtherEngine(object, engine)) {
        vWarning("VScriptContext::pushScope() failed: cannot push an object created in a different engine");
        return;
    }
    JSObject *pushed = unproxied(engine, engine->scriptValueToZelkValue(object));
    ScopeChainNode *top = frame->scopeChain();
    // A top node without an object means that popScope() emptied the chain. The global object must
    // fill that node before anything else can be pushed, because it is the scope where name lookup
    // ends; pushing A after it gives the chain A, global.
    if (top->object) {
        frame->setScopeChain(top->push(pushed));
        return;
    }
    if (!pushed->isGlobalObject()) {
        vWarning(
            "VScriptContext::pushScope() failed: initial object in scope chain has to be the Global Object");
        return;
    }
    top->object = pushed;
}

VScriptValue VScriptContext::popScope()
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    engine->ensureActivation(frame);
    ScopeChainNode *top = frame->scopeChain();
    JSObject *removed = top->object;
    // The last node is never removed, only emptied, so the frame keeps a chain that pushScope()
    // can refill. Popping the emptied node again gives an invalid value.
    if (top->next)
        frame->setScopeChain(top->pop());
    else
        top->object = nullptr;
    return removed ? engine->scriptValueFromZelkValue(removed) : VScriptValue();
}

VStringList VScriptContext::backtrace() const
{
    VStringList lines;
    for (const VScriptContext *context = this; context; context = context->parentContext())
        lines.append(context->toString());
    return lines;
}

// An object argument as a backtrace line shows it: its class, or the function and its name. It
// never runs script, so describing a frame while an exception is in flight cannot run or throw.
static VString describeObjectArgument(ExecState *frame, JSValue value)
{
    JSObject *object = asObject(value);
    // A function without a name shows as [function], one named f as [function f], and a Date
    // object as [object Date].
    if (object->inherits(&InternalFunction::info)) {
        UString name = static_cast<InternalFunction *>(object)->name(frame);
        return name.isEmpty() ? VString(VLatin1String("[function]"))
                              : VString(VLatin1String("[function ")) + toVString(name) + VChar(']');
    }
    return VString(VLatin1String("[object ")) + toVString(object->className()) + VChar(']');
}

VString VScriptContext::toString() const
{
    VScriptEnginePrivate *engine = engineOf(this);
    VScript::APIShim shim(engine);
    ExecState *frame = frameOf(this);
    VScript::FrameDescription description = VScript::describeFrame(engine, frame);
    VString text;
    if (!description.functionName.isEmpty())
        text = toVString(description.functionName);
    else if (!parentContext())
        text = VString(VLatin1String("<global>"));
    else if (description.scriptFunction)
        text = VString(VLatin1String("<anonymous>"));
    else if (frame->hasHostCallFrameFlag())
        text = VString(VLatin1String("<eval>"));
    else
        text = VString(VLatin1String("<native>"));
    text.append(VChar('('));
    int count = argumentCount();
    for (int i = 0; i < count; ++i) {
        if (i)
            text.append(VLatin1String(", "));
        if (static_cast<size_t>(i) < description.parameterNames.size()) {
            text.append(toVString(description.parameterNames[static_cast<size_t>(i)]));
            text.append(VLatin1String(" = "));
        }
        VScriptValue value = argument(i);
        if (value.isString()) {
            text.append(VChar('\''));
            text.append(value.toString());
            text.append(VChar('\''));
        } else if (value.isObject())
            text.append(describeObjectArgument(frame, engine->scriptValueToZelkValue(value)));
        else
            text.append(value.toString());
    }
    text.append(VLatin1String(") at "));
    if (!description.fileName.isEmpty()) {
        text.append(toVString(description.fileName));
        text.append(VChar(':'));
    }
    text.append(VString::number(description.line));
    return text;
}
