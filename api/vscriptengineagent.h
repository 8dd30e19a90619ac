#ifndef VSCRIPTENGINEAGENT_H
#define VSCRIPTENGINEAGENT_H

/// \class VScriptEngineAgent vscriptengineagent.h
///
/// VScriptEngineAgent: the host's observer of script execution. Derive from it, override the
/// notifications of interest (every default does nothing) and attach an instance with
/// VScriptEngine::setAgent(). Notifications arrive synchronously on the engine's thread, from
/// inside the running evaluation; an agent may call back into the engine (currentContext(), a
/// VScriptContextInfo, evaluate() in a context ...), and may even replace or delete itself: the
/// engine stops notifying it at once.
///
/// Script ids are the ids of the texts the engine runs (given to evaluate(), programs, eval code,
/// texts of the Function constructor); host functions report -1.
///
/// Ownership: an agent made with the public constructor belongs to its engine, which deletes it
/// when the engine is destroyed (the host may delete it earlier). An agent made with the protected
/// constructor is the host's to delete; when its engine goes first, engine() turns null.

#include "vscriptglobal.h"

#include <vstring.h>
#include <vvariant.h>

class VScriptEngine;
class VScriptEngineAgentPrivate;
class VScriptValue;

class VSCRIPT_EXPORT VScriptEngineAgent {
public:
    /// The optional notifications an agent can ask for with supportsExtension().
    enum Extension { DebuggerInvocationExtension = 0 };

    /// `engine` must not be null.
    explicit VScriptEngineAgent(VScriptEngine *engine);
    virtual ~VScriptEngineAgent();
    VScriptEngineAgent(const VScriptEngineAgent &) = delete;
    VScriptEngineAgent &operator=(const VScriptEngineAgent &) = delete;

    ///@{
    /// A text came into being (evaluate(), a program, eval code, the Function constructor) or went away.
    virtual void scriptLoad(long long id, const VString &program, const VString &fileName,
                            int baseLineNumber);
    virtual void scriptUnload(long long id);
    ///@}

    ///@{
    /// A frame is entered (a script or host function call, a host's pushContext()) or left.
    virtual void contextPush();
    virtual void contextPop();
    ///@}

    ///@{
    /// Entered: an evaluation or a function; left: with its result, or with the exception that
    /// ended it.
    virtual void functionEntry(long long scriptId);
    virtual void functionExit(long long scriptId, const VScriptValue &returnValue);
    ///@}

    /// Before a statement runs; the column is always 1.
    virtual void positionChange(long long scriptId, int lineNumber, int columnNumber);

    ///@{
    /// `hasHandler`: a script frame up to the nearest host call will catch it.
    virtual void exceptionThrow(long long scriptId, const VScriptValue &exception, bool hasHandler);
    virtual void exceptionCatch(long long scriptId, const VScriptValue &exception);
    ///@}

    ///@{
    /// DebuggerInvocationExtension: a `debugger` statement ran in a text of this engine; the
    /// argument is the list (script id as a 64-bit integer, line, column 1). The result is ignored.
    virtual bool supportsExtension(Extension extension) const;
    virtual VVariant extension(Extension extension, const VVariant &argument = VVariant());
    ///@}

    /// The engine the agent was made for; null once it is destroyed (or when made without one).
    VScriptEngine *engine() const;

protected:
    /// Adopts `dd` (deleted with the agent); `engine` may be null. The engine does not own the agent.
    VScriptEngineAgent(VScriptEngineAgentPrivate &dd, VScriptEngine *engine);

    /// The private record.
    VScriptEngineAgentPrivate *d_ptr;

private:
    friend class VScriptEngineAgentPrivate;
};

#endif // VSCRIPTENGINEAGENT_H
