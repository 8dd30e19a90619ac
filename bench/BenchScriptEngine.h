/*
 * Sets up an interpreter with its own global object and scope chain, and times repeated runs of
 * one compiled program on it. The iterations share that global object, so globals a program sets
 * are still there on the next run.
 */
#ifndef BenchScriptEngine_h
#define BenchScriptEngine_h

// A bare engine for micro-benchmarks that time whole script programs: runScript compiles the
// program once and runs it on every iteration, so the figure is execution, not parsing.

#include "Interpreter.h"
#include "JSGlobalData.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <benchmark/benchmark.h>

namespace VS {

class BenchScriptEngine {
public:
    BenchScriptEngine()
        : globalData(JSGlobalData::create()), identifierScope(globalData->identifierTable),
          interpreter(globalData.get())
    {
        globalObject = new (globalData.get()) ScriptGlobalObject(globalData.get());
        globalData->heap.protect(JSValue(globalObject));
        scopeChain = new ScopeChainNode(nullptr, globalObject, globalData.get(), globalObject, globalObject);
    }
    // Runs before the members are destroyed, so the global data is still alive while the scope
    // chain and the global object's protection are given up.
    ~BenchScriptEngine()
    {
        scopeChain->deref();
        globalData->heap.unprotect(JSValue(globalObject));
        releaseFrontEnd(globalData.get());
    }

    void run(RefPtr<ProgramExecutable> program)
    {
        JSValue exception;
        interpreter.execute(program.get(), globalObject->globalExec(), scopeChain, globalObject, &exception);
    }

    // Declared first because the identifier scope and the interpreter are both initialised from
    // it; reverse destruction then lets it go after them.
    RefPtr<JSGlobalData> globalData;
    IdentifierTableScope identifierScope;
    Interpreter interpreter;
    ScriptGlobalObject *globalObject;
    ScopeChainNode *scopeChain;
};

inline void runScript(benchmark::State &state, const char *source)
{
    BenchScriptEngine engine;
    RefPtr<ProgramExecutable> program =
        ProgramExecutable::create(makeSource(UString(source), UString("bench.js")));
    for (auto _ : state)
        engine.run(program);
}

} // namespace VS

#endif // BenchScriptEngine_h
