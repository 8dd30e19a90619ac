#ifndef Debugger_h
#define Debugger_h

// The hooks the interpreter calls on a debugger attached to a global object. Every hook has an
// empty default so that an agent overrides only what it needs. A DebuggerCallFrame is a view of
// the interpreter frame the event happened in, valid only during the call.

#include "JSValue.h"

#include <cstdint>

namespace VS {

class ExecState;
class JSGlobalObject;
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

    void attach(JSGlobalObject *);
    void detach(JSGlobalObject *);

    // A program, eval or Function text has been parsed; a failed parse has an error line and
    // message (otherwise -1 and the null string).
    virtual void sourceParsed(ExecState *, const SourceCode &, int errorLine, const UString &errorMessage) {}
    virtual void exception(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber, bool hasHandler) {}
    virtual void exceptionThrow(const DebuggerCallFrame &, intptr_t sourceID, bool caught) {}
    virtual void exceptionCatch(const DebuggerCallFrame &, intptr_t sourceID) {}
    virtual void atStatement(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void callEvent(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void returnEvent(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void functionExit(JSValue returnValue, intptr_t sourceID) {}
    virtual void willExecuteProgram(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void didExecuteProgram(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
    virtual void didReachBreakpoint(const DebuggerCallFrame &, intptr_t sourceID, int lineNumber) {}
};

// The debugger attached to a global object, or null.
Debugger *debuggerFor(JSGlobalObject *);

} // namespace VS

#endif // Debugger_h
