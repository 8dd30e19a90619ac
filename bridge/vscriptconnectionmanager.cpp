// Signal connections: the connection manager of each sender, the script's connect and disconnect
// on Function.prototype and the host's vScriptConnect and vScriptDisconnect.

#include "vscriptconnectionmanager_p.h"

#include "vscriptengine_p.h"
#include "vscripthostfunction_p.h"
#include "vscriptvobjectmethod_p.h"

#include <vvariant.h>

#include "ArgList.h"
#include "CallData.h"
#include "Collector.h"
#include "Error.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"

using namespace VS;

namespace VScript {

// The body declares no methods. Handler slots exist only as numbers from methodCount() upwards,
// which vx_metacall resolves at run time.
V_OBJECT_DESCRIPTION_NAMED(VObjectConnectionManager, VObject, "VScript::VObjectConnectionManager")
{
    (void)meta;
}

// The base class handles its own methods and returns the index relative to the end of them. If
// methodCount() were 4, the handler with slot id 2 would be connected as method 6 and arrive here
// as 2.
int VObjectConnectionManager::vx_metacall(VMetaObject::Call call, int index, void **argv)
{
    index = VObject::vx_metacall(call, index, argv);
    if (index < 0 || call != VMetaObject::InvokeMetaMethod)
        return index;
    // Ids of removed connections also pass this test, because the counter is not lowered on
    // removal; execute() then finds no record and does nothing.
    if (index < m_slotCounter) {
        execute(index, argv);
        // execute() may have deleted this manager, so no member may be touched after it returns.
        return -1;
    }
    return index - m_slotCounter;
}

// Connects the sender's signal to the next free slot number and records what to call for it.
// signalIndex must not be negative, as it is the position in m_signals. The same handler may be
// added repeatedly; each call makes a separate connection with its own slot id.
bool VObjectConnectionManager::addSignalHandler(VObject *sender, int signalIndex, JSValue receiver,
                                                JSValue function, JSValue senderWrapper, int type)
{
    if (m_signals.size() <= size_t(signalIndex))
        m_signals.resize(size_t(signalIndex) + 1);
    if (!VMetaObject::connect(sender, signalIndex, this, metaObject()->methodCount() + m_slotCounter, type))
        return false;
    // The slot id sits above bit 0, which is the collector's mark: slot 3 is stored as 6 and reads
    // 7 once marked. A new connection starts unmarked. The record is written only after connect()
    // succeeded, so a failure leaves no entry and uses up no id.
    m_signals[size_t(signalIndex)].connections.push_back(
        Connection{uint32_t(m_slotCounter) << 1, receiver, function, senderWrapper});
    ++m_slotCounter;
    return true;
}

// Removes the first connection that matches and stops there, so a handler connected twice needs
// two calls. The result is false if nothing matches or the meta-object system refuses; in the
// latter case the record stays.
bool VObjectConnectionManager::removeSignalHandler(VObject *sender, int signalIndex, JSValue receiver,
                                                   JSValue function)
{
    if (signalIndex < 0 || size_t(signalIndex) >= m_signals.size())
        return false;
    std::vector<Connection> &list = m_signals[size_t(signalIndex)].connections;
    for (size_t i = 0; i < list.size(); ++i) {
        const Connection &connection = list[i];
        // Receivers that are not objects all count as equal, because execute() runs each of them
        // with the global object as this. An empty receiver therefore matches undefined or a
        // number.
        bool sameReceiver =
            (!connection.receiver.isObject() && !receiver.isObject()) ||
            (connection.receiver.isObject() && receiver.isObject() && connection.receiver == receiver);
        if (!sameReceiver || connection.function != function)
            continue;
        if (!VMetaObject::disconnect(sender, signalIndex, this,
                                     metaObject()->methodCount() + connection.slotId()))
            return false;
        list.erase(list.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

// Searches all signals for the slot id, since the metacall delivers only that number. The two
// output parameters are set only when the result is true.
bool VObjectConnectionManager::findConnection(int slotId, int &signalIndex, size_t &position) const
{
    for (size_t s = 0; s < m_signals.size(); ++s) {
        const std::vector<Connection> &list = m_signals[s].connections;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].slotId() == slotId) {
                signalIndex = int(s);
                position = i;
                return true;
            }
        }
    }
    return false;
}

// Drops a connection by its slot id. Doing nothing when the id is gone is part of the contract:
// the handler may have disconnected itself during the call that leads here.
void VObjectConnectionManager::removeConnection(VObject *sender, int signalIndex, int slotId)
{
    int foundSignal;
    size_t position;
    if (!findConnection(slotId, foundSignal, position) || foundSignal != signalIndex)
        return;
    if (sender)
        VMetaObject::disconnect(sender, signalIndex, this, metaObject()->methodCount() + slotId);
    std::vector<Connection> &list = m_signals[size_t(signalIndex)].connections;
    list.erase(list.begin() + std::ptrdiff_t(position));
}

// Runs the handler behind one slot: find its record, convert the signal's arguments, call the
// function, then deal with an exception and with a disposal requested meanwhile. The manager may
// be deleted on return.
void VObjectConnectionManager::execute(int slotId, void **argv)
{
    APIShim shim(m_engine);
    int signalIndex;
    size_t position;
    if (!findConnection(slotId, signalIndex, position))
        return;
    // The record may move while the handler runs (it can connect and disconnect): work on copies,
    // which the machine-stack scan keeps alive.
    const Connection connection = m_signals[size_t(signalIndex)].connections[position];
    if (!connection.function)
        return;
    if (refuseSignalHandlerWhileBusy(m_engine))
        return;
    // The emitter supplies the meta-object that describes the parameters; without one the
    // arguments in argv cannot be interpreted.
    VObject *emitter = sender();
    if (!emitter)
        return;
    const VMetaObject *meta = emitter->metaObject();
    // This reference is good only until the handler is called, because a connect() from within it
    // can resize m_signals.
    Signal &record = m_signals[size_t(signalIndex)];
    // The type ids are worked out at the first emission and kept for the signal. A type not
    // registered by then is stored as 0.
    if (!record.parameterTypesKnown) {
        for (const VByteArray &name : meta->method(signalIndex).parameterTypes())
            record.parameterTypes.push_back(VMetaType::type(name));
        record.parameterTypesKnown = true;
    }
    ExecState *exec = m_engine->currentFrame;
    MarkedArgumentBuffer args;
    // Only a parameter of a type unknown so far needs the signal's declaration again.
    VList<VByteArray> unknownNames;
    for (size_t i = 0; i < record.parameterTypes.size(); ++i) {
        int type = record.parameterTypes[i];
        if (!type) {
            if (unknownNames.isEmpty())
                unknownNames = meta->method(signalIndex).parameterTypes();
            // A stored 0 is looked up again at each emission, so a type registered after the first
            // one is still recognised.
            type = VMetaType::type(unknownNames.at(int(i)));
        }
        if (!type) {
            warnUnregisteredSignalParameter(unknownNames.at(int(i)).constData(), meta->className(),
                                            meta->method(signalIndex).signature());
            // undefined fills the place of the unknown argument, so the ones after it keep their
            // positions.
            args.append(jsUndefined());
        } else if (type == VMetaType::VVariant) {
            // argv[0] is the place for a return value, so parameter i is found at argv[i + 1]. A
            // variant is passed on as the value it contains.
            args.append(VScriptEnginePrivate::zelkValueFromVariant(
                exec, *static_cast<const VVariant *>(argv[i + 1])));
        } else {
            JSValue value = VScriptEnginePrivate::create(exec, type, argv[i + 1]);
            args.append(value ? value : jsUndefined());
        }
    }
    JSValue thisObject =
        connection.receiver.isObject() ? connection.receiver : JSValue(m_engine->globalObject());

    // A handler can emit further signals of the same sender, so calls nest and this has to be a
    // count. While it is above zero, dispose() only leaves a request.
    ++m_executing;
    // Clearing first makes sure that an exception seen after the call was raised by this handler.
    exec->clearException();
    CallData callData;
    CallType callType = connection.function.getCallData(callData);
    VS::call(exec, connection.function, callType, callData, thisObject, args);
    if (exec->hadException() && !m_disposePending) {
        JSValue function = connection.function;
        // The handler is a method of a VObject that has since been deleted, so it could only fail
        // again at each emission. Its connection is removed and the exception dropped instead of
        // being reported.
        if (function.isObject() && asObject(function)->inherits(&VxFunction::info) &&
            !static_cast<VxFunction *>(asObject(function))->object()) {
            removeConnection(emitter, signalIndex, slotId);
            exec->clearException();
        } else {
            // Reporting happens before the count is lowered, so a dispose() triggered by it is
            // still postponed.
            m_engine->emitSignalHandlerException();
        }
    }
    // Only the outermost call may delete the manager, as the outer ones still use its members. The
    // return is needed because m_engine is gone after the delete.
    if (--m_executing == 0 && m_disposePending) {
        delete this;
        return;
    }
    disposePendingHostObjects(m_engine);
}

// Decides whether a connection must survive the current collection, judged by its sender. A
// connection without a wrapper was made by the host and stays. Otherwise the wrapper must be
// marked, or the object must be able to outlive it: one owned by the host, or an auto-owned one
// that has a parent. An auto-owned object without a parent goes with its wrapper.
bool VObjectConnectionManager::isLive(const Connection &connection) const
{
    if (!connection.senderWrapper)
        return true;
    if (Heap::isCellMarked(connection.senderWrapper.asCell()))
        return true;
    VObjectDelegate *delegate = vobjectDelegateOf(connection.senderWrapper);
    if (!delegate)
        return false;
    if (delegate->ownership() == VScriptEngine::HostOwned)
        return true;
    VObject *object = delegate->value();
    return delegate->ownership() == VScriptEngine::AutoOwned && object && object->parent();
}

// Has to run before the marking of each collection. A bit left from the last one would make mark()
// skip the connection, and its function and receiver would not be kept alive.
void VObjectConnectionManager::clearMarkBits()
{
    for (Signal &signal : m_signals) {
        for (Connection &connection : signal.connections)
            connection.slotIdAndMark &= ~1u;
    }
}

// Marks what live connections refer to and returns how many were newly marked. Marking a handler
// can reach the wrapper of another sender, whose connections become live only then, so a single
// pass may not be enough; zero means that this pass found nothing new.
int VObjectConnectionManager::mark(MarkStack &markStack)
{
    int marked = 0;
    for (Signal &signal : m_signals) {
        for (Connection &connection : signal.connections) {
            if (connection.isMarked() || !isLive(connection))
                continue;
            if (connection.senderWrapper)
                markStack.append(connection.senderWrapper);
            // A receiver may be empty or a plain value such as undefined, neither of which is to
            // be handed to the collector.
            if (connection.receiver && connection.receiver.isCell())
                markStack.append(connection.receiver);
            if (connection.function.isCell())
                markStack.append(connection.function);
            connection.slotIdAndMark |= 1u;
            ++marked;
        }
    }
    return marked;
}

// Disconnects what mark() left unmarked, so it must run after marking is complete. Until then an
// unmarked connection may simply not have been reached.
void VObjectConnectionManager::removeUnmarkedConnections(VObject *sender)
{
    for (size_t s = 0; s < m_signals.size(); ++s) {
        std::vector<Connection> &list = m_signals[s].connections;
        // Going backwards keeps the index right while erasing: removing entry 1 of three moves
        // entry 2 down to 1, and that one has already been checked.
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].isMarked())
                continue;
            VMetaObject::disconnect(sender, int(s), this, metaObject()->methodCount() + list[i].slotId());
            list.erase(list.begin() + std::ptrdiff_t(i));
        }
    }
}

// Use this in place of delete. During a handler call the deletion is left to the end of the
// outermost execute(), which would otherwise return into a freed object.
void VObjectConnectionManager::dispose()
{
    if (m_executing) {
        m_disposePending = true;
        return;
    }
    delete this;
}

bool scriptConnect(VScriptEnginePrivate *engine, VObject *sender, int signalIndex, JSValue receiver,
                   JSValue function, JSValue senderWrapper, int type)
{
    // Passing true has the sender's data made if it does not exist yet. scriptDisconnect passes
    // false, since a sender without data has no connection to remove.
    return vobjectData(engine, sender, true)
        ->addSignalHandler(sender, signalIndex, receiver, function, senderWrapper, type);
}

bool scriptDisconnect(VScriptEnginePrivate *engine, VObject *sender, int signalIndex, JSValue receiver,
                      JSValue function)
{
    VObjectData *data = vobjectData(engine, sender, false);
    return data && data->removeSignalHandler(sender, signalIndex, receiver, function);
}

namespace {

// Gives the class and the full signature, for example "Sender::changed(int)".
VString signalText(const VMetaObject *meta, const VMetaMethod &method)
{
    return VString::fromLatin1(meta->className()) + VLatin1String("::") +
           VString::fromLatin1(method.signature());
}

// The shared first steps of connect and disconnect: the signal function, its sender and the
// target; an exception is thrown and answered when something does not fit.
struct SignalCall {
    VxFunction *signalFunction = nullptr;
    VObject *sender = nullptr;
    int signalIndex = -1;
    // Left empty when only a function is given; the handler then runs with the global object as
    // this.
    JSValue receiver;
    JSValue target;
};

// Fills in call and returns an empty value on success. Any other result is the error already
// thrown, which the caller returns as it is.
JSValue prepareSignalCall(ExecState *exec, JSValue thisValue, const ArgList &args, bool connecting,
                          SignalCall &call)
{
    const char *prefix = connecting ? "Function.prototype.connect: " : "Function.prototype.disconnect: ";
    auto fail = [&](ErrorType type, const VString &text) {
        return throwError(exec, type, toUString(VString::fromLatin1(prefix) + text));
    };
    if (args.isEmpty())
        return fail(GeneralError, VLatin1String("no arguments given"));
    if (!thisValue.isObject() || !asObject(thisValue)->inherits(&VxFunction::info))
        return fail(TypeError, VLatin1String("this object is not a signal"));
    call.signalFunction = static_cast<VxFunction *>(asObject(thisValue));
    call.sender = call.signalFunction->object();
    // A signal function can outlive the VObject it came from; its object is null from then on.
    if (!call.sender) {
        if (connecting)
            return fail(TypeError, VLatin1String("cannot connect to deleted VObject"));
        // The system's own text of this message has always been spelled so.
        return throwError(exec, TypeError,
                          "Function.prototype.discconnect: cannot disconnect from deleted VObject");
    }
    const VMetaObject *meta = call.sender->metaObject();
    call.signalIndex = call.signalFunction->mostGeneralMethod(meta);
    VMetaMethod signal = meta->method(call.signalIndex);
    if (signal.methodType() != VMetaMethod::Signal)
        return fail(TypeError, signalText(meta, signal) + VLatin1String(" is not a signal"));
    // Only connect insists on a unique signal. Disconnect goes on with the index chosen above,
    // which is also the one that a connect with the same function object would have used.
    if (connecting) {
        VList<int> overloads = call.signalFunction->overloadedIndexes(meta);
        if (!overloads.isEmpty()) {
            VString text = VLatin1String("ambiguous connect to ") + VString::fromLatin1(meta->className()) +
                           VLatin1String("::") + VString::fromLatin1(signal.name().constData()) +
                           VLatin1String("(); candidates are\n");
            // The overloads found do not include the chosen signal, so it is added to make the
            // list of candidates complete.
            overloads.append(call.signalIndex);
            for (int index : overloads)
                text += VLatin1String("    ") + VString::fromLatin1(meta->method(index).signature()) +
                        VLatin1String("\n");
            text += VLatin1String("Use e.g. object['") + VString::fromLatin1(signal.signature()) +
                    VLatin1String("'].connect() to connect to a particular overload");
            return fail(GeneralError, text);
        }
    }
    // Three forms are accepted: (function), (receiver, function) and (receiver, name). A callable
    // second argument is taken whatever the receiver is; a name needs a receiver that is an
    // object.
    if (args.size() == 1) {
        call.target = args.at(0);
    } else {
        call.receiver = args.at(0);
        JSValue second = args.at(1);
        CallData callData;
        if (second.isObject() && second.getCallData(callData) != CallTypeNone) {
            call.target = second;
        } else if (call.receiver.isObject()) {
            // Converting the name and reading the property can both run script, so each is
            // followed by a check for an exception.
            Identifier name(exec, second.toString(exec));
            if (exec->hadException())
                return exec->exception();
            // The property is read now, and its value is what gets connected. Assigning another
            // function to it later does not change the connection, and a disconnect by name would
            // then look for the new function.
            call.target = asObject(call.receiver)->get(exec, name);
            if (exec->hadException())
                return exec->exception();
        }
    }
    CallData callData;
    // The target is still empty if no form fitted, for example with a number as receiver and a
    // text as name, so that is tested first.
    if (!call.target || !call.target.isObject() || call.target.getCallData(callData) == CallTypeNone)
        return fail(TypeError, VLatin1String("target is not a function"));
    return JSValue();
}

JSValue throwSignalFailure(ExecState *exec, const SignalCall &call, const char *text)
{
    const VMetaObject *meta = call.sender->metaObject();
    return throwError(
        exec, GeneralError,
        toUString(VString::fromLatin1(text) + signalText(meta, meta->method(call.signalIndex))));
}

JSValue functionProtoFuncConnect(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    SignalCall call;
    if (JSValue error = prepareSignalCall(exec, thisValue, args, true, call))
        return error;
    // The wrapper recorded here ties the connection to the sender's script object: isLive() uses
    // it to let the connection go with a sender that nothing else keeps.
    if (!scriptConnect(scriptEngineFromExec(exec), call.sender, call.signalIndex, call.receiver, call.target,
                       call.signalFunction->wrapperObject(), VObject::AutoConnection))
        return throwSignalFailure(exec, call, "Function.prototype.connect: failed to connect to ");
    return jsUndefined();
}

JSValue functionProtoFuncDisconnect(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    SignalCall call;
    if (JSValue error = prepareSignalCall(exec, thisValue, args, false, call))
        return error;
    if (!scriptDisconnect(scriptEngineFromExec(exec), call.sender, call.signalIndex, call.receiver,
                          call.target))
        return throwSignalFailure(exec, call, "Function.prototype.disconnect: failed to disconnect from ");
    return jsUndefined();
}

// The host side (vScriptConnect, vScriptDisconnect): the signal in V_SIGNAL form, the checks, and
// the operation inside the function's engine.
template <typename Operation>
bool hostSignalCall(VObject *sender, const char *signal, const VScriptValue &receiver,
                    const VScriptValue &function, Operation operation)
{
    // An empty text has no kind code to skip.
    if (!sender || !signal || !*signal || !function.isFunction())
        return false;
    // Values of two engines cannot be mixed in one call. A receiver that is not an object is not
    // checked, because it is replaced by an empty value below.
    if (receiver.isObject() && receiver.engine() != function.engine())
        return false;
    // Normalising brings the text into the form in which the meta-object stores signatures, so
    // that differences in spacing do not prevent a match.
    VByteArray signature = VMetaObject::normalizedSignature(signal + 1);
    int signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
    if (signalIndex < 0)
        return false;
    VScriptEnginePrivate *engine = VScriptEnginePrivate::get(function.engine());
    APIShim shim(engine);
    JSValue receiverValue = receiver.isObject() ? engine->scriptValueToZelkValue(receiver) : JSValue();
    return operation(engine, signalIndex, receiverValue, engine->scriptValueToZelkValue(function));
}

} // namespace

// Placing both on Function.prototype lets a script write object.signal.connect(...), since a
// signal is itself a function object. Other functions inherit them too, which is why
// prepareSignalCall checks the this value.
void installSignalFunctions(VScriptEnginePrivate *engine, ExecState *exec)
{
    JSGlobalObject *global = engine->originalGlobalObject();
    JSObject *functionPrototype = global->functionPrototype();
    // Not enumerable, like every other built-in method: a for-in over any function would list them.
    functionPrototype->putDirect(
        Identifier(exec, "connect"),
        HostFunction::create(exec, global, 1, Identifier(exec, "connect"), functionProtoFuncConnect),
        DontEnum);
    functionPrototype->putDirect(
        Identifier(exec, "disconnect"),
        HostFunction::create(exec, global, 1, Identifier(exec, "disconnect"), functionProtoFuncDisconnect),
        DontEnum);
}

} // namespace VScript

bool vScriptConnect(VObject *sender, const char *signal, const VScriptValue &receiver,
                    const VScriptValue &function)
{
    return VScript::hostSignalCall(
        sender, signal, receiver, function,
        [&](VScriptEnginePrivate *engine, int signalIndex, JSValue receiverValue, JSValue target) {
            // The empty sender wrapper makes this connection independent of garbage collection: it
            // holds its function and receiver until it is disconnected or the manager goes.
            return VScript::scriptConnect(engine, sender, signalIndex, receiverValue, target, JSValue(),
                                          VObject::AutoConnection);
        });
}

bool vScriptDisconnect(VObject *sender, const char *signal, const VScriptValue &receiver,
                       const VScriptValue &function)
{
    return VScript::hostSignalCall(
        sender, signal, receiver, function,
        [&](VScriptEnginePrivate *engine, int signalIndex, JSValue receiverValue, JSValue target) {
            // The match is by receiver and function alone, so this can also remove a connection
            // that a script made.
            return VScript::scriptDisconnect(engine, sender, signalIndex, receiverValue, target);
        });
}
