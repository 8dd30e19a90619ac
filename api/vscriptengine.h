#ifndef VSCRIPTENGINE_H
#define VSCRIPTENGINE_H

// VScriptEngine: one complete script engine instance (heap, global object, interpreter). The host
// creates it after the application object (VCoreApplication) and uses it, and every value bound to
// it, from one thread at a time. Engines on different threads, or several on one thread used in
// turn, do not disturb each other.
//
// Invariants:
// - Every value, string and program handle bound to the engine stays safe after the engine is
//   destroyed: value and string handles turn invalid, engine-free numbers and strings keep their
//   payload.
// - At most one uncaught exception is recorded at a time: the first one since the last
//   clearExceptions(), which every evaluate() runs first.
// - Warnings about misuse go through the core message logger with category "default".
// - The script function print(...) joins its arguments' texts with single spaces and hands the
//   line to the core message logger as a debug message of category "default". With no handler
//   installed (vInstallMessageHandler), the logger writes it to standard error, unprefixed, with a
//   newline; a host that wants the output elsewhere installs a handler.

#include "vscriptcontext.h"
#include "vscriptglobal.h"
#include "vscriptstring.h"
#include "vscriptsyntaxcheckresult.h"
#include "vscriptvalue.h"

#include <vobject.h>
#include <vstring.h>
#include <vstringlist.h>

class VScriptEngineAgent;
class VScriptEnginePrivate;

class VSCRIPT_EXPORT VScriptEngine : public VObject {
    V_OBJECT(VScriptEngine)
public:
    // Without a VCoreApplication the construction is a fatal error: the process ends.
    VScriptEngine();
    explicit VScriptEngine(VObject *parent);
    ~VScriptEngine() override;

    // Compiles and runs `program` in the current context. The result is the completion value, or
    // the thrown value when an exception ended the run (hasUncaughtException() is then true), or
    // the value given to abortEvaluation(). A syntax error is returned as a SyntaxError object.
    VScriptValue evaluate(const VString &program, const VString &fileName = VString(), int lineNumber = 1);

    // False only when `program` is incomplete (more text could still make it valid).
    bool canEvaluate(const VString &program) const;
    static VScriptSyntaxCheckResult checkSyntax(const VString &program);

    bool hasUncaughtException() const;
    // Invalid when there is none.
    VScriptValue uncaughtException() const;
    // -1 when there is no uncaught exception.
    int uncaughtExceptionLineNumber() const;
    // One line per frame, innermost first; empty after a stack overflow.
    VStringList uncaughtExceptionBacktrace() const;
    void clearExceptions();

    // Ends the running evaluation; evaluate() then returns `result`. Does nothing when no
    // evaluation runs.
    void abortEvaluation(const VScriptValue &result = VScriptValue());
    // True while evaluate() runs, and while a pushed context is not yet popped.
    bool isEvaluating() const;

    // Milliseconds between event processing during long evaluations; -1 (the default) or any
    // value below 1 turns it off.
    void setProcessEventsInterval(int interval);
    int processEventsInterval() const;

    VScriptContext *currentContext() const;
    // Pushes a host frame and answers its context; null when the stack is full. popContext()
    // without a matching pushContext() warns and pops nothing.
    VScriptContext *pushContext();
    void popContext();

    // The global object as scripts see it. setGlobalObject() ignores a value that is not an object
    // of this engine; giving back the value globalObject() answered first restores the original.
    VScriptValue globalObject() const;
    void setGlobalObject(const VScriptValue &object);

    VScriptValue nullValue();
    VScriptValue undefinedValue();
    // A new plain object whose prototype is Object.prototype.
    VScriptValue newObject();

    // A host function callable from script. Each call hands it the context of a frame made for
    // the call (callee, this, arguments, caller); an invalid result reads as undefined. Its
    // "prototype" is a new plain object (or `prototype`) whose "constructor" is the function.
    typedef VScriptValue (*FunctionSignature)(VScriptContext *, VScriptEngine *);
    VScriptValue newFunction(FunctionSignature fun, int length = 0);
    VScriptValue newFunction(FunctionSignature fun, const VScriptValue &prototype, int length = 0);

    // The object converted with ToObject; invalid for invalid, undefined and null values and for a
    // value of another engine.
    VScriptValue toObject(const VScriptValue &value);
    // The living object whose objectId() is `id`; invalid for any other id.
    VScriptValue objectById(qint64 id) const;
    // `str` interned as a property name of this engine.
    VScriptString toStringHandle(const VString &str);

    // Runs a full garbage collection.
    void collectGarbage();
    // Tells the collector that script objects hold `size` more bytes of host memory; sizes up to
    // 256 bytes are ignored.
    void reportAdditionalMemoryCost(int size);

    // The agent attached to the engine (null when none).
    void setAgent(VScriptEngineAgent *agent);
    VScriptEngineAgent *agent() const;

    // signal: a script function connected to a host signal threw; `exception` is
    // uncaughtException() at that moment.
    void signalHandlerException(const VScriptValue &exception);

protected:
    VScriptEngine(VScriptEnginePrivate &dd, VObject *parent);

private:
    void _v_objectDestroyed(VObject *object);

    friend class VScriptEnginePrivate;
};

#endif // VSCRIPTENGINE_H
