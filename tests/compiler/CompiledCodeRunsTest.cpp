// Generated code run end to end: the cases here depend on what the generator decided at compile
// time (where globals live, which objects it made beforehand, what it compiled a literal to).

#include "Executable.h"
#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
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

class CompiledCodeRunsTest : public ScriptFixture<> {
protected:
    std::string run(const std::string &source) { return runToText(source, "run.js"); }
};

// The first global variable of a fresh global object has index -1, which in function code is the
// arguments slot of the frame header; in program code it must stay the variable.
TEST_F(CompiledCodeRunsTest, FirstGlobalVariableIsReadAndWrittenAsItself)
{
    struct Case {
        const char *program;
        const char *expected;
    };
    const Case cases[] = {
        {"var first = 5; first * 2", "10"},
        {"var first = 1; first += 2; first++; ++first; first", "5"},
        {"function first() { return 'called'; } first()", "called"},
        {"var first = 'outer'; function read() { return first; } read()", "outer"},
        {"first = 7; typeof first", "number"},
    };
    for (const Case &c : cases) {
        // Each program on a fresh global object, so its first variable is the one at -1.
        TearDown();
        SetUp();
        EXPECT_EQ(run(c.program), c.expected) << c.program;
    }
}

TEST_F(CompiledCodeRunsTest, SecondProgramSeesTheGlobalsOfTheFirst)
{
    EXPECT_EQ(run("var a = 'a', b = 'b';"), "undefined");
    EXPECT_EQ(run("var c = a + b; c"), "ab");
    EXPECT_EQ(run("a + b + c"), "abab");
}

TEST_F(CompiledCodeRunsTest, TooManyGlobalsForRegistersStillDeclareEverything)
{
    std::string program = "var kind = typeof late, deleted = delete late;";
    for (int i = 0; i < 9000; ++i)
        program += "var g" + std::to_string(i) + ";";
    program += "function late(x) { return g8999 + x; } g8999 = 40;"
               "kind + ' ' + deleted + ' ' + late(2) + ' ' + typeof g0;";
    // The function exists (and cannot be deleted) before the first statement runs.
    EXPECT_EQ(run(program), "function false 42 undefined");
    EXPECT_EQ(run("late(1)"), "41");
}

TEST_F(CompiledCodeRunsTest, FunctionsDefinedAtCompileTimeCloseOverTheChainTheProgramRunsIn)
{
    std::string program;
    for (int i = 0; i < 9000; ++i)
        program += "var g" + std::to_string(i) + ";";
    program += "function seesScope() { return typeof hostScoped; } seesScope()";

    // A chain's objects are the host's to keep alive, as the engine's own chains are.
    JSObject *hostScope = new (exec) JSObject(globalObject->emptyObjectStructure());
    globalData->heap.protect(JSValue(hostScope));
    hostScope->putDirect(Identifier(exec, UString("hostScoped")), jsNumber(exec, 1));
    scopeChain->ref();
    ScopeChainNode *chain = scopeChain->push(hostScope);
    RefPtr<ProgramExecutable> executable =
        ProgramExecutable::create(makeSource(UString(program.c_str()), UString("scoped.js")));
    JSValue exception;
    JSValue result = interpreter->execute(executable.get(), exec, chain, globalObject, &exception);
    chain->deref();
    globalData->heap.unprotect(JSValue(hostScope));
    ASSERT_FALSE(exception);
    EXPECT_EQ(std::string(result.toString(exec).UTF8String().data()), "number");
}

TEST_F(CompiledCodeRunsTest, RegularExpressionLiteralsShareOneCompiledPattern)
{
    // Each evaluation is a new object with its own lastIndex, made from the same pattern.
    EXPECT_EQ(
        run("function r() { return /a(b)?/gi; }"
            "var x = r(), y = r(); x.lastIndex = 3;"
            "[x !== y, y.lastIndex, x.source, x.global, x.ignoreCase, x.multiline, y.exec('xAB')].join()"),
        "true,0,a(b)?,true,true,false,AB,B");
}

// In program or eval code an invalid literal fails the parse, before anything runs; in a function
// body it throws when reached.
TEST_F(CompiledCodeRunsTest, InvalidRegularExpressionLiteralThrowsWhenReachedInAFunctionBody)
{
    EXPECT_EQ(run("function never() { return /(/; } 'compiled'"), "compiled");
    std::string thrown = run("var steps = 'before'; function f() { /a)/; steps = 'after'; } try { f(); } "
                             "catch (e) { steps += ' ' + e.name; } steps");
    EXPECT_EQ(thrown, "before SyntaxError");
    std::string message = run("function f() { /?/g } try { f() } catch (e) { e.message }");
    EXPECT_EQ(message.rfind("Invalid regular expression: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("Invalid regular expression: ").size()) << message;
    EXPECT_EQ(run("var steps = 'before'; try { eval('steps = \\'ran\\'; /a/x'); } catch (e) { steps += ' ' + "
                  "e.message; } steps"),
              "before Invalid regular expression: invalid regular expression flag");
}

// An activation names its variables through its function's symbol table, which must outlive a
// recompilation of the function (a debugger attached later drops compiled code this way).
TEST_F(CompiledCodeRunsTest, ClosureOutlivesTheRecompilationOfItsFunction)
{
    EXPECT_EQ(run("function outer() { var secret = 'kept'; return function () { return eval('secret'); }; }"
                  "var inner = outer(); inner()"),
              "kept");
    JSValue outer = globalObject->get(exec, Identifier(exec, UString("outer")));
    ASSERT_TRUE(isJSFunction(outer));
    static_cast<JSFunction *>(asObject(outer))->executable()->recompile();
    globalData->heap.collectAllGarbage();
    EXPECT_EQ(run("inner() + ' ' + outer()()"), "kept kept");
}

JSValue recompileVictim(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    JSValue victim = exec->lexicalGlobalObject()->get(exec, Identifier(exec, UString("victim")));
    static_cast<JSFunction *>(asObject(victim))->executable()->recompile();
    exec->globalData().heap.collectAllGarbage();
    return jsUndefined();
}

// A debugger attached from inside a call drops the code of functions that are running.
TEST_F(CompiledCodeRunsTest, FunctionRecompiledWhileItRunsFinishesItsCall)
{
    JSFunction *recompile =
        new (exec) JSFunction(exec, globalObject->prototypeFunctionStructure(), 0,
                              Identifier(exec, UString("recompileVictim")), recompileVictim);
    globalObject->putDirect(Identifier(exec, UString("recompileVictim")), JSValue(recompile));
    EXPECT_EQ(run("function victim(a) { var local = 'l' + a; function inner() { return local; } "
                  "recompileVictim(); return inner() + ' ' + arguments.length; }"
                  "victim(1) + ', ' + victim(2)"),
              "l1 1, l2 1");
}

} // namespace
} // namespace VS
