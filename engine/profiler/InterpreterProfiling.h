#ifndef InterpreterProfiling_h
#define InterpreterProfiling_h

// The interpreter's reports to the profiler, in terms of its frames (see Profiler for what is
// reported when). Each is one load and a branch while no profile is being recorded.

#include "Profiler.h"

namespace VS {

class ExecState;
class Interpreter;
class JSObject;
class Register;

namespace InterpreterProfiling {

void reportFrameEnd(Register *frame);
void reportFailedCall(const Interpreter &, Register *frame, unsigned bytecodeOffset);

// One run of the dispatch loop, from its first frame (a function called from native code, or a
// program or eval text) to its end, whichever way it ends. What the end reports is taken at the
// start: by then the frame's scope chain may be gone.
class ProfiledRun {
public:
    explicit ProfiledRun(Register *frame)
    {
        if (Profiler::enabledProfiler())
            start(frame);
    }
    ~ProfiledRun()
    {
        if (m_exec && Profiler::enabledProfiler())
            end();
    }
    ProfiledRun(const ProfiledRun &) = delete;
    ProfiledRun &operator=(const ProfiledRun &) = delete;

private:
    void start(Register *frame);
    void end();

    ExecState *m_exec = nullptr;
    JSObject *m_callee = nullptr;
    UString m_sourceURL;
    int m_lineNumber = 0;
};

// The frame's code has been unwound by an exception.
inline void frameUnwound(Register *frame)
{
    if (Profiler::enabledProfiler())
        reportFrameEnd(frame);
}

// An exception was raised at `bytecodeOffset` of the frame's code: when that was a call, or the
// read of "prototype" that a construction begins with, the callee reported by the call's profile
// hook is finished.
inline void exceptionRaised(const Interpreter &interpreter, Register *frame, unsigned bytecodeOffset)
{
    if (Profiler::enabledProfiler())
        reportFailedCall(interpreter, frame, bytecodeOffset);
}

} // namespace InterpreterProfiling
} // namespace VS

#endif // InterpreterProfiling_h
