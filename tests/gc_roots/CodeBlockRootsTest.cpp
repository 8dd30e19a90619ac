// The constants of program and eval code live in code blocks, which the collector does not scan:
// they stay alive through the global object the code was compiled for. These tests hold compiled
// code across collections that reuse every dead cell, and let code outlive its global object.

#include "CodeBlock.h"
#include "Executable.h"
#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VS {
namespace {

// Made and ended by each test, so code can outlive the engine it was compiled in.
class Engine : public ScriptEngine<> {
public:
    Engine() { startEngine(); }
    ~Engine() { stopEngine(); }

    RefPtr<ProgramExecutable> compile(const char *source)
    {
        return ProgramExecutable::create(makeSource(UString(source), UString("roots.js")));
    }

    std::string run(ProgramExecutable *program)
    {
        JSValue exception;
        JSValue result = interpreter->execute(program, exec, scopeChain, globalObject, &exception);
        if (exception)
            return "exception: " + textOf(exception);
        return textOf(result);
    }
    std::string run(const char *source) { return run(compile(source).get()); }

    // A full collection, then enough new objects that the allocator passes over every dead cell
    // and reuses it: a constant nothing marked would now read as one of these objects.
    void collectAndReuseCells()
    {
        globalData->heap.collectAllGarbage();
        run("for (var i = 0; i < 30000; ++i) ({ n: i });");
    }
};

TEST(CodeBlockRootsTest, ProgramKeptByTheHostKeepsItsConstantsBetweenRuns)
{
    Engine engine;
    RefPtr<ProgramExecutable> program = engine.compile("'con' + 'stant' + (1.5 + 0.25)");
    EXPECT_EQ(engine.run(program.get()), "constant1.75");
    engine.collectAndReuseCells();
    EXPECT_EQ(engine.run(program.get()), "constant1.75");
}

TEST(CodeBlockRootsTest, CachedEvalCodeKeepsItsConstantsBetweenCalls)
{
    Engine engine;
    EXPECT_EQ(engine.run("function reads() { return eval(\"var t = 'from' + ' eval'; t\"); } reads()"),
              "from eval");
    JSValue reads = engine.globalObject->get(engine.exec, Identifier(engine.exec, "reads"));
    ASSERT_TRUE(isJSFunction(reads));
    CodeBlock *caller = asFunction(reads)->executable()->codeBlock();
    ASSERT_TRUE(caller);
    EXPECT_EQ(caller->evalCodeCache().size(), 1u);

    engine.collectAndReuseCells();
    // The second call runs the cached code block, whose constants were compiled with the first.
    EXPECT_EQ(engine.run("reads()"), "from eval");
    EXPECT_EQ(caller->evalCodeCache().size(), 1u);
}

TEST(CodeBlockRootsTest, EvalDeclarationsDoNotReclaimTheEvalConstants)
{
    // Declaring the function allocates after the eval text is compiled and before it runs.
    Engine engine;
    EXPECT_EQ(engine.run("function declares() { eval(\"var made = 'made'; function helper() { return "
                         "'helper'; }\"); return made + ' ' + helper(); }"
                         "declares()"),
              "made helper");
}

TEST(CodeBlockRootsTest, CodeMayOutliveItsGlobalObject)
{
    RefPtr<ProgramExecutable> program;
    RefPtr<EvalExecutable> eval;
    {
        Engine engine;
        program = engine.compile("function f() { return eval(\"var u = 'inner'; u\"); } f() + ' outer'");
        EXPECT_EQ(engine.run(program.get()), "inner outer");
        eval = EvalExecutable::create(makeSource(UString("var w = 'direct'; w")));
        JSValue exception;
        JSValue result = engine.interpreter->execute(eval.get(), engine.exec, engine.globalObject,
                                                     engine.scopeChain, &exception);
        ASSERT_FALSE(exception);
        EXPECT_EQ(std::string(result.toString(engine.exec).UTF8String().data()), "direct");
    }
    // The engine and its heap are gone; the code blocks must not reach for their global object.
    ASSERT_TRUE(program->codeBlock());
    EXPECT_EQ(program->codeBlock()->globalObject(), nullptr);
    EXPECT_EQ(eval->codeBlock()->globalObject(), nullptr);
    program = nullptr;
    eval = nullptr;
}

TEST(CodeBlockRootsTest, CellsComparedByCompiledCodeStayAliveWhileTheCodeLives)
{
    // The program's code checks the callee of `.apply(...)` against the apply function it was
    // compiled with. After a reset of the global object only that code refers to the original
    // apply function; were it reclaimed, a function made later could take its address and be
    // mistaken for it, so the call would forward to Math.max instead of calling the replacement.
    Engine engine;
    RefPtr<ProgramExecutable> program =
        engine.compile("Function.prototype.apply = function () { return 'replaced'; };"
                       "Math.max.apply(null, [1, 5, 2])");
    EXPECT_EQ(engine.run(program.get()), "replaced");
    engine.globalObject->reset(engine.globalObject->prototype());
    engine.globalData->heap.collectAllGarbage();
    for (int i = 0; i < 5000; ++i) {
        std::string result = engine.run(program.get());
        if (result != "replaced") {
            ADD_FAILURE() << "run " << i << " gave " << result;
            break;
        }
    }
}

} // namespace
} // namespace VS
