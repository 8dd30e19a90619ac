/*
 * Forwards the interpreter's debugger hooks to the host's agent and keeps the tie between agents
 * and their engine. Each hook builds an AgentNotification and asks it for the agent, asking again
 * after host code has run, because a callback may delete or replace the agent. Hooks tied to a
 * source position or an exception also lend the engine their frame while the agent runs. On the
 * engine's side, setAgent() makes one agent the debugger of the original global object, while
 * agentDeleted() and releaseAgents() undo the tie from either end.
 */
#include "vscriptengineagent_p.h"

#include "vscriptengine_p.h"
#include "vscriptsourceprovider_p.h"

#include "ExecState.h"
#include "JSGlobalObject.h"

#include <vlogging.h>

using namespace VS;

namespace {

// 32-bit source ids widen with their sign: host functions stay -1.
long long scriptIdFor(intptr_t sourceID)
{
    // The inner cast keeps the low 32 bits and the outer one repeats their sign: where intptr_t
    // has 64 bits, 4294967295 becomes -1, just as -1 does.
    return static_cast<long long>(static_cast<int32_t>(sourceID));
}

} // namespace

// One hook's stay in the agent: tells whether the agent may still be notified after each of its
// callbacks, which may have replaced or deleted it.
class AgentNotification {
public:
    // Copies all it needs up front: once a callback has deleted the agent, the private record `d`
    // is gone too, but the shared flag lives on in this copy.
    explicit AgentNotification(VScriptEngineAgentPrivate *d)
        : m_engine(d->engine), m_agent(d->q_ptr), m_alive(d->m_alive)
    {
    }

    // The agent, when it is still alive and its engine's active agent; null otherwise.
    VScriptEngineAgent *agent() const
    {
        // The flag is tested first because comparing addresses is not enough: a new agent could be
        // allocated where the deleted one stood and be made active.
        return *m_alive && m_engine && m_engine->activeAgent == m_agent ? m_agent : nullptr;
    }
    // The engine, which outlives every notification.
    VScriptEnginePrivate *engine() const { return m_engine; }

private:
    VScriptEnginePrivate *m_engine;
    VScriptEngineAgent *m_agent;
    std::shared_ptr<const bool> m_alive;
};

namespace {

// Makes the hook's frame (and line) the engine's current one while the agent runs.
class HookFrameScope {
public:
    // Saves the line but does not set it; a hook that knows a line stores it in agentLineNumber
    // after this, and exceptionCatch() leaves it as it was.
    HookFrameScope(VScriptEnginePrivate *engine, Register *frame)
        : m_engine(engine), m_frame(engine->currentFrame), m_line(engine->agentLineNumber)
    {
        engine->currentFrame = ExecState::fromRegisters(frame);
    }
    // Restores through the engine and not the agent, so it works after the callback deleted the
    // agent. When an agent evaluates script from a callback, the inner hooks hand back the outer
    // hook's frame and line.
    ~HookFrameScope()
    {
        m_engine->agentLineNumber = m_line;
        m_engine->currentFrame = m_frame;
    }
    HookFrameScope(const HookFrameScope &) = delete;
    HookFrameScope &operator=(const HookFrameScope &) = delete;

private:
    VScriptEnginePrivate *m_engine;
    ExecState *m_frame;
    int32_t m_line;
};

bool isSourceOfEngine(VScriptEnginePrivate *engine, intptr_t sourceID)
{
    return engine->sourceProviders.count(sourceID) != 0;
}

} // namespace

// The flag is shared with notifications still on the stack; from here on their agent() answers
// null.
VScriptEngineAgentPrivate::~VScriptEngineAgentPrivate()
{
    *m_alive = false;
}

void VScriptEngineAgentPrivate::scriptLoad(intptr_t sourceID, const UString &source, const UString &fileName,
                                           int lineNumber)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->scriptLoad(scriptIdFor(sourceID), toVString(source), toVString(fileName), lineNumber);
}

void VScriptEngineAgentPrivate::scriptUnload(intptr_t sourceID)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->scriptUnload(scriptIdFor(sourceID));
}

// An evaluation reports functionEntry without a contextPush, unlike a function call in
// callEvent().
void VScriptEngineAgentPrivate::evaluateStart(intptr_t sourceID)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->functionEntry(scriptIdFor(sourceID));
}

void VScriptEngineAgentPrivate::evaluateStop(JSValue returnValue, intptr_t sourceID)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->functionExit(scriptIdFor(sourceID),
                            notification.engine()->scriptValueFromZelkValue(returnValue));
}

// A call is seen as contextPush, functionEntry, functionExit, contextPop, the last two coming from
// functionExit() below. If contextPush replaces the agent, neither the old nor the new one gets
// the functionEntry of this call.
void VScriptEngineAgentPrivate::callEvent(const DebuggerCallFrame &, intptr_t sourceID, int)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->contextPush();
    if (VScriptEngineAgent *agent = notification.agent())
        agent->functionEntry(scriptIdFor(sourceID));
}

void VScriptEngineAgentPrivate::functionExit(JSValue returnValue, intptr_t sourceID)
{
    AgentNotification notification(this);
    if (VScriptEngineAgent *agent = notification.agent())
        agent->functionExit(scriptIdFor(sourceID),
                            notification.engine()->scriptValueFromZelkValue(returnValue));
    if (VScriptEngineAgent *agent = notification.agent())
        agent->contextPop();
}

void VScriptEngineAgentPrivate::atStatement(const DebuggerCallFrame &frame, intptr_t sourceID, int lineNumber)
{
    AgentNotification notification(this);
    VScriptEnginePrivate *engine = notification.engine();
    // A null agent also covers a null engine, so the source lookup is reached only with an engine.
    // No host code runs between this test and the callback, which is why the agent is not tested
    // again there.
    if (!notification.agent() || !isSourceOfEngine(engine, sourceID))
        return;
    HookFrameScope frameScope(engine, frame.frame());
    engine->agentLineNumber = lineNumber;
    notification.agent()->positionChange(scriptIdFor(sourceID), lineNumber, 1);
}

void VScriptEngineAgentPrivate::exceptionThrow(const DebuggerCallFrame &frame, intptr_t sourceID,
                                               bool hasHandler)
{
    AgentNotification notification(this);
    VScriptEnginePrivate *engine = notification.engine();
    if (!engine)
        return;
    // Wrapped before the agent is looked up, since the record at the end needs the value even when
    // no agent is notified.
    VScriptValue exception = engine->scriptValueFromZelkValue(frame.exception());
    if (VScriptEngineAgent *agent = notification.agent()) {
        HookFrameScope frameScope(engine, frame.frame());
        // This hook is given no line, so it is read from the thrown value's lineNumber property.
        engine->agentLineNumber = exception.property(VString(VLatin1String("lineNumber"))).toInt32();
        agent->exceptionThrow(scriptIdFor(sourceID), exception, hasHandler);
    }
    // Without the engine's own uncaught-exception record, this is what hasUncaughtException() sees.
    // An exception a handler will take is left out: its catch would clear the record, but the
    // agent may be gone by then.
    if (!hasHandler)
        engine->lastThrownException = exception;
}

void VScriptEngineAgentPrivate::exceptionCatch(const DebuggerCallFrame &frame, intptr_t sourceID)
{
    AgentNotification notification(this);
    VScriptEnginePrivate *engine = notification.engine();
    if (!engine)
        return;
    if (VScriptEngineAgent *agent = notification.agent()) {
        HookFrameScope frameScope(engine, frame.frame());
        agent->exceptionCatch(scriptIdFor(sourceID), engine->scriptValueFromZelkValue(frame.exception()));
    }
    // Cleared after the callback, so the agent can still see the old record while it runs, and
    // cleared even when no agent was notified.
    engine->lastThrownException = VScriptValue();
    engine->uncaughtBacktrace.clear();
    engine->uncaughtLineNumber = -1;
}

void VScriptEngineAgentPrivate::didReachBreakpoint(const DebuggerCallFrame &frame, intptr_t sourceID,
                                                   int lineNumber)
{
    AgentNotification notification(this);
    VScriptEnginePrivate *engine = notification.engine();
    VScriptEngineAgent *agent = notification.agent();
    // The order matters: the null test guards both the virtual call and the use of the engine
    // after it.
    if (!agent || !agent->supportsExtension(VScriptEngineAgent::DebuggerInvocationExtension) ||
        !isSourceOfEngine(engine, sourceID))
        return;
    // supportsExtension() is the host's code too.
    if (!(agent = notification.agent()))
        return;
    HookFrameScope frameScope(engine, frame.frame());
    engine->agentLineNumber = lineNumber;
    VVariantList argument;
    argument << VVariant(scriptIdFor(sourceID)) << VVariant(lineNumber) << VVariant(1);
    agent->extension(VScriptEngineAgent::DebuggerInvocationExtension, VVariant(argument));
}

// ---- VScriptEngineAgent

VScriptEngineAgent::VScriptEngineAgent(VScriptEngine *engine) : d_ptr(new VScriptEngineAgentPrivate)
{
    d_ptr->q_ptr = this;
    d_ptr->engine = VScriptEnginePrivate::get(engine);
    if (d_ptr->engine) {
        // ownedAgents makes releaseAgents() delete this agent; boundAgents alone would only cut
        // its link to the engine.
        d_ptr->engine->ownedAgents.append(this);
        d_ptr->engine->boundAgents.insert(this);
    }
}

// Registers in boundAgents only, so releaseAgents() clears the engine pointer and leaves the
// deletion to the host.
VScriptEngineAgent::VScriptEngineAgent(VScriptEngineAgentPrivate &dd, VScriptEngine *engine) : d_ptr(&dd)
{
    d_ptr->q_ptr = this;
    d_ptr->engine = VScriptEnginePrivate::get(engine);
    if (d_ptr->engine)
        d_ptr->engine->boundAgents.insert(this);
}

VScriptEngineAgent::~VScriptEngineAgent()
{
    // Must come before the private record is deleted, because agentDeleted() detaches that record
    // from the global object. The engine is null here if it was destroyed first.
    if (d_ptr->engine)
        d_ptr->engine->agentDeleted(this);
    delete d_ptr;
}

void VScriptEngineAgent::scriptLoad(long long, const VString &, const VString &, int) {}

void VScriptEngineAgent::scriptUnload(long long) {}

void VScriptEngineAgent::contextPush() {}

void VScriptEngineAgent::contextPop() {}

void VScriptEngineAgent::functionEntry(long long) {}

void VScriptEngineAgent::functionExit(long long, const VScriptValue &) {}

void VScriptEngineAgent::positionChange(long long, int, int) {}

void VScriptEngineAgent::exceptionThrow(long long, const VScriptValue &, bool) {}

void VScriptEngineAgent::exceptionCatch(long long, const VScriptValue &) {}

// Answering false keeps didReachBreakpoint() from calling extension().
bool VScriptEngineAgent::supportsExtension(Extension) const
{
    return false;
}

VVariant VScriptEngineAgent::extension(Extension, const VVariant &)
{
    return VVariant();
}

VScriptEngine *VScriptEngineAgent::engine() const
{
    return VScriptEnginePrivate::get(d_ptr->engine);
}

// ---- the engine's side

namespace VScript {

RefPtr<SourceProvider> GlobalClientData::createSourceProvider(const UString &source, const UString &url,
                                                              int firstLine)
{
    return UStringSourceProviderWithFeedback::create(source, url, firstLine, engine);
}

} // namespace VScript

Debugger *VScriptEnginePrivate::debugger() const
{
    JSGlobalObject *original = originalGlobalObject();
    return original ? original->debugger() : nullptr;
}

void VScriptEnginePrivate::agentDeleted(VScriptEngineAgent *agent)
{
    // Finds nothing for an agent the host owns, or for one releaseAgents() has already taken off
    // the list.
    ownedAgents.removeAll(agent);
    boundAgents.erase(agent);
    if (activeAgent == agent) {
        if (JSGlobalObject *original = originalGlobalObject())
            VScriptEngineAgentPrivate::get(agent)->detach(original);
        activeAgent = nullptr;
    }
}

void VScriptEnginePrivate::releaseAgents()
{
    // Each agent leaves the list before its destructor runs and calls agentDeleted(). Looping
    // until the list is empty, without iterators, also copes with an agent whose destructor
    // deletes another one.
    while (!ownedAgents.isEmpty())
        delete ownedAgents.takeFirst();
    // Agents the host owns outlive the engine: they must not reach back into it.
    for (VScriptEngineAgent *agent : boundAgents) {
        VScriptEngineAgentPrivate *d = VScriptEngineAgentPrivate::get(agent);
        if (JSGlobalObject *original = originalGlobalObject())
            d->detach(original);
        // With a null engine the agent's destructor later skips agentDeleted(), and engine()
        // answers null.
        d->engine = nullptr;
    }
    boundAgents.clear();
    activeAgent = nullptr;
}

void VScriptEngine::setAgent(VScriptEngineAgent *agent)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    // Refused before anything changes, so the current agent stays attached. A null agent passes
    // and merely detaches the current one.
    if (agent && agent->engine() != this) {
        vWarning("VScriptEngine::setAgent(): cannot set agent belonging to different engine");
        return;
    }
    VScript::APIShim shim(d);
    JSGlobalObject *original = d->originalGlobalObject();
    if (d->activeAgent)
        VScriptEngineAgentPrivate::get(d->activeAgent)->detach(original);
    // Set before attaching and recompiling: AgentNotification lets only the active agent through,
    // so a hook fired during those steps would otherwise be dropped.
    d->activeAgent = agent;
    if (!agent)
        return;
    VScriptEngineAgentPrivate *agentPart = VScriptEngineAgentPrivate::get(agent);
    // The former agent is already detached, so this removes a debugger that was attached by other
    // means.
    if (Debugger *previous = original->debugger())
        previous->detach(original);
    agentPart->attach(original);
    // Functions compiled so far report their returns and exceptions but not their entries and
    // statements; while script code runs, their code cannot be replaced.
    if (!isEvaluating())
        agentPart->recompileAllJSFunctions(d->globalData.get());
}

VScriptEngineAgent *VScriptEngine::agent() const
{
    return VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this))->activeAgent;
}
