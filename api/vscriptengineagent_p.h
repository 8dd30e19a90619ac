#ifndef VSCRIPTENGINEAGENT_P_H
#define VSCRIPTENGINEAGENT_P_H

// The engine side of an agent: a debugger attached to the engine's original global object while
// the agent is active, turning the interpreter's hooks into the agent's notifications. While the
// agent runs, the engine's current frame (and, for positions and exceptions, its agent line) is
// the one the hook describes, so that currentContext() and a context info taken in the callback
// tell where the script stands; both are put back afterwards.
//
// Invariants:
// - `engine` is null exactly when the agent has no engine (made without one, or the engine is gone).
// - An agent is notified only while it is alive and its engine's active agent; a hook that
//   notifies twice checks again in between, because the first callback may have replaced or
//   deleted it.

#include "vscriptengineagent.h"

#include "Debugger.h"

#include <memory>

class VScriptEnginePrivate;

class VScriptEngineAgentPrivate : public VS::Debugger {
public:
    VScriptEngineAgentPrivate() = default;
    ~VScriptEngineAgentPrivate() override;

    static VScriptEngineAgentPrivate *get(const VScriptEngineAgent *agent)
    {
        return agent ? agent->d_ptr : nullptr;
    }

    void scriptLoad(intptr_t sourceID, const VS::UString &source, const VS::UString &fileName,
                    int lineNumber) override;
    void scriptUnload(intptr_t sourceID) override;
    void evaluateStart(intptr_t sourceID) override;
    void evaluateStop(VS::JSValue returnValue, intptr_t sourceID) override;
    void callEvent(const VS::DebuggerCallFrame &, intptr_t sourceID, int lineNumber) override;
    void functionExit(VS::JSValue returnValue, intptr_t sourceID) override;
    void atStatement(const VS::DebuggerCallFrame &, intptr_t sourceID, int lineNumber) override;
    void exceptionThrow(const VS::DebuggerCallFrame &, intptr_t sourceID, bool hasHandler) override;
    void exceptionCatch(const VS::DebuggerCallFrame &, intptr_t sourceID) override;
    void didReachBreakpoint(const VS::DebuggerCallFrame &, intptr_t sourceID, int lineNumber) override;

    VScriptEnginePrivate *engine = nullptr;
    VScriptEngineAgent *q_ptr = nullptr;

private:
    friend class AgentNotification;
    // Cleared by the destructor; notifications in progress hold on to it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

#endif // VSCRIPTENGINEAGENT_P_H
