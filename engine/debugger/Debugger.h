#ifndef Debugger_h
#define Debugger_h

// The hooks the interpreter and the embedding layer call on a debugger attached to a global
// object. Every hook has an empty default so that a debugger overrides only what it needs. A
// DebuggerCallFrame is a view of the interpreter frame the event happened in, valid only during
// the call. Source ids are those of the source providers (SourceProvider::asID); host functions
// report -1.
//
// A hook may detach or even delete the debugger it was called on (a host agent replaced from its
// own callback): callers look the debugger up again before every further hook of the same event.

#include "JSGlobalObject.h"
#include "JSValue.h"

#include <cstdint>
#include <set>

namespace VS {

class ExecState;
class JSGlobalData;
class Register;
class SourceCode;
class UString;

class DebuggerCallFrame {
public:
    DebuggerCallFrame(Register *frame, JSValue exception) : m_frame(frame), m_exception(exception) {}
    Register *frame() const { return m_frame; }
    JSValue exception() const { return m_exception; }

private:
    Register *m_frame;
    JSValue m_exception;
};

class Debugger {
public:
    virtual ~Debugger();

    // Makes this the debugger of `globalObject` (replacing any other).
    void attach(JSGlobalObject *);
    virtual void detach(JSGlobalObject *);

    // Drops the compiled code of every script function of the heap, so that each compiles again,
    // with the debug hooks, at its next call; then reports the sources of the functions whose
    // global object has this debugger through sourceParsed. Does nothing while script code runs.
    void recompileAllJSFunctions(JSGlobalData *);

    // A source text handed in by the host came into being, or went away.
    virtual void scriptLoad(intptr_t sourceID, const UString &source, const UString &fileName, int lineNumber)
    {
    }
    virtual void scriptUnload(intptr_t sourceID) {}
    // The host pushed or popped a context of its own.
    virtual void contextPush() {}
    virtual void contextPop() {}
    // A host evaluation starts and ends (also after a compile error, with the error as value).
    virtual void evaluateStart(intptr_t sourceID) {}
    virtual void evaluateStop(JSValue returnValue, intptr_t sourceID) {}

    // A program, eval or Function text has been parsed; a failed parse has an error line and
    // message (otherwise -1 and the null string).
    virtual void sourceParsed(ExecState *, const SourceCode &, int errorLine, const UString &errorMessage) {}
    virtual void exception(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber, bool hasHandler) {}
    // `caught`: the throwing frame or one of its script callers, up to the nearest frame entered
    // from host code, has a handler for it.
    virtual void exceptionThrow(const DebuggerCallFrame &, intptr_t sourceID, bool caught) {}
    virtual void exceptionCatch(const DebuggerCallFrame &, intptr_t sourceID) {}
    virtual void atStatement(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void callEvent(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void returnEvent(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    // A function frame is left, by a return (its value) or by an exception (the exception).
    virtual void functionExit(JSValue returnValue, intptr_t sourceID) {}
    virtual void willExecuteProgram(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void didExecuteProgram(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void didReachBreakpoint(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}

private:
    std::set<JSGlobalObject *> m_globalObjects;
};

// The debugger attached to a global object, or null.
inline Debugger *debuggerFor(const JSGlobalObject *globalObject)
{
    return globalObject ? globalObject->debugger() : nullptr;
}

// The exit of a host function whose entry `entered` heard of: reported only while that debugger
// is still the one attached (the host function may have replaced or deleted it).
inline void reportHostFunctionExit(const JSGlobalObject *globalObject, Debugger *entered, JSValue result)
{
    if (entered && debuggerFor(globalObject) == entered)
        entered->functionExit(result, -1);
}

} // namespace VS

#endif // Debugger_h
