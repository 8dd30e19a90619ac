// Programs: compiled once per engine and evaluated many times, moved to a second engine,
// detached when their engine dies, and syntax errors reported with the program's file and line.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptprogram.h>

#include <memory>

namespace {

TEST(ScriptProgram, NullProgramAndEquality)
{
    // A default-constructed program is the null one: its strings are null rather than merely
    // empty, and its first line is -1.
    const VScriptProgram null;
    EXPECT_TRUE(null.isNull());
    EXPECT_TRUE(null.sourceCode().isNull());
    EXPECT_TRUE(null.fileName().isNull());
    EXPECT_EQ(null.firstLineNumber(), -1);
    EXPECT_EQ(null, VScriptProgram());

    const VScriptProgram program(VString("1 + 1"), VString("sum.js"), 3);
    EXPECT_FALSE(program.isNull());
    EXPECT_EQ(program.sourceCode(), VString("1 + 1"));
    EXPECT_EQ(program.fileName(), VString("sum.js"));
    EXPECT_EQ(program.firstLineNumber(), 3);
    EXPECT_NE(program, null);
    VScriptProgram copy;
    copy = program;
    EXPECT_EQ(copy, program);
    EXPECT_EQ(program, VScriptProgram(VString("1 + 1"), VString("sum.js"), 3));
    // Equality takes in the source, the file name and the first line; each of these three
    // comparisons changes just one of them.
    EXPECT_NE(program, VScriptProgram(VString("1 + 1"), VString("sum.js"), 4));
    EXPECT_NE(program, VScriptProgram(VString("1 + 1"), VString("other.js"), 3));
    EXPECT_NE(program, VScriptProgram(VString("1 + 2"), VString("sum.js"), 3));
}

TEST_F(EngineTest, ProgramEvaluatedTwiceRunsTwice)
{
    // The counter lives in the global object, so it rises only if the code really runs again: 1,
    // 2, then 3 through the copy. The typeof test covers the first run, when the hoisted `runs` is
    // still undefined.
    const VScriptProgram program(VString("var runs = (typeof runs == 'number' ? runs : 0) + 1; runs"),
                                 VString("twice.js"));
    EXPECT_EQ(engine.evaluate(program).toInt32(), 1);
    EXPECT_EQ(engine.evaluate(program).toInt32(), 2);
    // A copy shares the compiled program.
    const VScriptProgram copy = program;
    EXPECT_EQ(engine.evaluate(copy).toInt32(), 3);
    // Evaluating a null program answers an invalid value, not undefined.
    EXPECT_FALSE(engine.evaluate(VScriptProgram()).isValid());
}

TEST_F(EngineTest, ProgramMovesToASecondEngineAndBack)
{
    // Each engine keeps its own global `n`, so the alternating runs give 10, 10, 20, 20. A
    // variable shared between the engines would show up as 20 on the second run.
    const VScriptProgram program(VString("var n = (this.n || 0) + 10; n"));
    VScriptEngine second;
    EXPECT_EQ(engine.evaluate(program).toInt32(), 10);
    EXPECT_EQ(second.evaluate(program).toInt32(), 10);
    EXPECT_EQ(engine.evaluate(program).toInt32(), 20);
    EXPECT_EQ(second.evaluate(program).toInt32(), 20);
}

TEST_F(EngineTest, ProgramOutlivesItsEngine)
{
    VScriptProgram program(VString("'alive'"), VString("survivor.js"), 7);
    // Declared outside the block so that the handle is still there after the engine that made its
    // value has been destroyed.
    VScriptValue result;
    {
        VScriptEngine doomed;
        result = doomed.evaluate(program);
        EXPECT_EQ(result.toString(), VString("alive"));
    }
    // Detached: the result is invalid, the program keeps its text and runs elsewhere.
    EXPECT_FALSE(result.isValid());
    EXPECT_EQ(program.sourceCode(), VString("'alive'"));
    EXPECT_EQ(program.fileName(), VString("survivor.js"));
    EXPECT_EQ(program.firstLineNumber(), 7);
    EXPECT_EQ(engine.evaluate(program).toString(), VString("alive"));

    // And the last handle may go after its engine.
    auto orphan = std::make_unique<VScriptProgram>(VString("1"));
    {
        VScriptEngine doomed;
        EXPECT_EQ(doomed.evaluate(*orphan).toInt32(), 1);
    }
    // Destroys the program after the engine that ran it is gone. There is nothing to compare: the
    // test passes if the destructor gets by without that engine.
    orphan.reset();
}

TEST_F(EngineTest, ProgramRunsInThePushedContext)
{
    const VScriptProgram program(VString("var local = (typeof local == 'number' ? local : 0) + 1; local"));
    // Variables declared by code evaluated from here on land in this context's activation object,
    // so `local` counts to 2 there while the global object never gets it. After popContext the
    // same program starts over at 1, this time in the global object.
    VScriptContext *context = engine.pushContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(engine.evaluate(program).toInt32(), 1);
    EXPECT_EQ(engine.evaluate(program).toInt32(), 2);
    EXPECT_EQ(context->activationObject().property("local").toInt32(), 2);
    engine.popContext();
    EXPECT_FALSE(engine.globalObject().property("local").isValid());
    EXPECT_EQ(engine.evaluate(program).toInt32(), 1);
}

TEST_F(EngineTest, ProgramWithASyntaxErrorFailsEveryTime)
{
    const VScriptProgram program(VString("var ok = 1;\nvar = broken;"), VString("broken.js"), 20);
    // The second attempt shows that a program that failed to compile reports the same error again
    // when it is reused.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const VScriptValue error = engine.evaluate(program);
        ASSERT_TRUE(engine.hasUncaughtException());
        EXPECT_TRUE(error.isError());
        EXPECT_EQ(error.property("name").toString(), VString("SyntaxError"));
        EXPECT_EQ(error.property("fileName").toString(), VString("broken.js"));
        EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 21);
        // Nothing of the program ran.
        EXPECT_FALSE(engine.globalObject().property("ok").isValid());
    }
}

TEST_F(EngineTest, ProgramExceptionsCarryItsLines)
{
    const VScriptProgram program(VString("\n\nthrow new Error('late');"), VString("late.js"), 5);
    engine.evaluate(program);
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 7);
    EXPECT_EQ(engine.uncaughtExceptionBacktrace(), VStringList() << VString("<global>() at late.js:7"));
}

} // namespace
