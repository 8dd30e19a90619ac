// Evaluation through the engine: completion values, uncaught exceptions with their lines and
// backtraces, the global object as scripts see it, and aborting a running evaluation from the
// event loop.

#include "ApiTestSupport.h"

#include <vcoreapplication.h>
#include <vevent.h>

#include <cmath>
#include <vector>
#include <vobject.h>

namespace {

using EvaluateTest = EngineTest;

TEST_F(EvaluateTest, CompletionValue)
{
    VScriptValue sum = engine.evaluate("1 + 2");
    EXPECT_TRUE(sum.isNumber());
    EXPECT_EQ(sum.toInt32(), 3);
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_FALSE(engine.isEvaluating());
    EXPECT_EQ(engine.evaluate("'a' + 'b'").toString(), VString("ab"));
    // An empty program has no completion value, which comes back as undefined rather than as an
    // invalid value.
    EXPECT_TRUE(engine.evaluate("").isUndefined());
}

TEST_F(EvaluateTest, ThrownValueIsTheResultWithItsLine)
{
    // The third argument numbers the first line of the text. The throw stands on the third line,
    // so it is reported as 10 + 2 = 12.
    VScriptValue result = engine.evaluate("var a = 1;\n\nthrow 5;", "thrower.js", 10);
    EXPECT_EQ(result.toInt32(), 5);
    EXPECT_TRUE(engine.hasUncaughtException());
    // The thrown number belongs to the engine and the one compared with it does not; strict
    // equality goes by value.
    EXPECT_TRUE(engine.uncaughtException().strictlyEquals(VScriptValue(5)));
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 12);
    ASSERT_FALSE(engine.uncaughtExceptionBacktrace().isEmpty());
    EXPECT_EQ(engine.uncaughtExceptionBacktrace().first(), VString("<global>() at thrower.js:12"));

    // The next evaluation starts with a clean record.
    EXPECT_EQ(engine.evaluate("2").toInt32(), 2);
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), -1);
    EXPECT_TRUE(engine.uncaughtExceptionBacktrace().isEmpty());
}

TEST_F(EvaluateTest, BacktraceNamesTheFramesInnermostFirst)
{
    engine.evaluate("function inner() { throw 1; }\nfunction outer() { inner(); }\nouter();", "nest.js");
    VStringList backtrace = engine.uncaughtExceptionBacktrace();
    ASSERT_EQ(backtrace.size(), 3);
    EXPECT_EQ(backtrace.at(0), VString("inner() at nest.js:1"));
    // For the two calling frames only the name, the file and their order are checked; the exact
    // line is tested for the throwing frame alone.
    EXPECT_TRUE(backtrace.at(1).startsWith(VString("outer() at nest.js:")));
    EXPECT_TRUE(backtrace.at(2).startsWith(VString("<global>() at nest.js:")));
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 1);
}

TEST_F(EvaluateTest, ErrorsThrownByTheEngine)
{
    VScriptValue error = engine.evaluate("\nundefinedName + 1", VString(), 1);
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.property("name").toString(), VString("ReferenceError"));
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 2);

    VScriptValue syntax = engine.evaluate("\n\nvar = 3;", "s.js", 5);
    EXPECT_TRUE(syntax.isError());
    EXPECT_EQ(syntax.property("name").toString(), VString("SyntaxError"));
    EXPECT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 7);
}

TEST_F(EvaluateTest, StackOverflowLeavesAnEmptyBacktrace)
{
    VScriptValue error = engine.evaluate("function f() { return f(); }\nf();");
    ASSERT_TRUE(error.isError());
    EXPECT_EQ(error.property("name").toString(), VString("RangeError"));
    EXPECT_EQ(error.property("message").toString(), VString("Maximum call stack size exceeded."));
    EXPECT_TRUE(engine.hasUncaughtException());
    // An uncaught exception does not guarantee a backtrace: code that takes the first entry must
    // check for an empty list, as it is after a stack overflow.
    EXPECT_TRUE(engine.uncaughtExceptionBacktrace().isEmpty());
}

TEST_F(EvaluateTest, GlobalObjectAsScriptsSeeIt)
{
    VScriptValue global = engine.globalObject();
    EXPECT_TRUE(engine.evaluate("this").strictlyEquals(global));

    global.setProperty("fromHost", VScriptValue(7));
    EXPECT_EQ(engine.evaluate("fromHost * 2").toInt32(), 14);
    // A var declaration and an assignment to an undeclared name both have to end up as properties
    // the host can read.
    engine.evaluate("var fromScript = 'declared'; assigned = 4;");
    EXPECT_EQ(global.property("fromScript").toString(), VString("declared"));
    EXPECT_EQ(global.property("assigned").toInt32(), 4);
    EXPECT_EQ(engine.evaluate("typeof print + typeof gc + version()").toString(),
              VString("functionfunction1"));

    VScriptValue replacement = engine.newObject();
    replacement.setProperty("onlyInReplacement", VScriptValue(1));
    engine.setGlobalObject(replacement);
    EXPECT_EQ(engine.evaluate("onlyInReplacement").toInt32(), 1);
    // Assigning to an undeclared name creates the property on whichever global object is set at
    // that moment, so the original must not receive it.
    engine.evaluate("madeWhileReplaced = 2");
    EXPECT_EQ(replacement.property("madeWhileReplaced").toInt32(), 2);
    EXPECT_FALSE(global.property("madeWhileReplaced").isValid());

    engine.setGlobalObject(global);
    EXPECT_EQ(engine.evaluate("fromHost").toInt32(), 7);
    EXPECT_TRUE(engine.evaluate("this").strictlyEquals(global));
}

TEST_F(EvaluateTest, ValuesMadeByScriptsSurviveCollection)
{
    // Nothing in the script refers to this object, so the C++ handle alone must keep it, and the
    // string and array it holds, alive.
    VScriptValue object = engine.evaluate("({ text: 'in' + 'side', list: [1, 2, 3] })");
    for (int i = 0; i < 3; ++i)
        engine.collectGarbage();
    // Fills the heap with short-lived objects. Had the collections above wrongly freed the object,
    // its memory would likely be reused now and the checks below would fail.
    engine.evaluate("for (var i = 0; i < 10000; ++i) ({ n: i });");
    EXPECT_EQ(object.property("text").toString(), VString("inside"));
    EXPECT_EQ(object.property("list").property(2).toInt32(), 3);
    EXPECT_TRUE(object.property("list").isArray());
}

TEST_F(EvaluateTest, CallingScriptFunctions)
{
    VScriptValue add = engine.evaluate("(function (a, b) { return a + b; })");
    ASSERT_TRUE(add.isFunction());
    EXPECT_EQ(add.call(VScriptValue(), VScriptValueList{VScriptValue(2), VScriptValue(3)}).toInt32(), 5);
    // An array passed as the arguments is spread over the parameters: 4 and 5 become a and b,
    // giving 9.
    EXPECT_EQ(add.call(VScriptValue(), engine.evaluate("[4, 5]")).toInt32(), 9);
    // With no arguments both parameters are undefined, and their sum is NaN.
    EXPECT_TRUE(std::isnan(add.call(VScriptValue(), VScriptValue()).toNumber())); // no arguments

    VScriptValue thrower = engine.evaluate("(function () { throw new TypeError('no'); })");
    // A script exception never crosses into C++ as a C++ exception: the call returns the error and
    // the engine records it as uncaught.
    VScriptValue error = thrower.call();
    EXPECT_TRUE(error.isError());
    EXPECT_TRUE(engine.hasUncaughtException());

    VScriptValue point = engine.evaluate("(function (x) { this.x = x; })");
    // The function returns nothing, so construct() gives the new object it filled in as "this".
    VScriptValue made = point.construct(VScriptValueList{VScriptValue(8)});
    EXPECT_EQ(made.property("x").toInt32(), 8);
    EXPECT_TRUE(made.instanceOf(point));
}

// A host function called from script ("print" reaches the host as a debug message) sees the
// engine evaluating, and may abort the evaluation it runs in.
VScriptEngine *hostEngine = nullptr;
// Gets one entry for each debug message that arrives while hostEngine is set, so a test can check
// both the number of calls and their state.
std::vector<bool> evaluatingSeen;

// The handler gets no pointer to the test, so it reaches the engine through hostEngine. It drops
// other message types, and everything while hostEngine is null.
void hostCallbackHandler(VMsgType type, const VMessageLogContext &, const VString &message)
{
    if (type != VDebugMsg || !hostEngine)
        return;
    // Recorded before the abort, so the entry shows the state in which the message arrived.
    evaluatingSeen.push_back(hostEngine->isEvaluating());
    if (message == VString("abort"))
        hostEngine->abortEvaluation(VScriptValue(7));
}

TEST_F(EvaluateTest, HostFunctionInsideEvaluation)
{
    // The handler is global to the process and has to be put back at the end. The checks between
    // are all EXPECT, which do not leave the test early and skip that step.
    VMessageHandler previous = vInstallMessageHandler(hostCallbackHandler);
    hostEngine = &engine;
    evaluatingSeen.clear();

    EXPECT_EQ(engine.evaluate("print('inside'); 5").toInt32(), 5);
    EXPECT_EQ(evaluatingSeen, std::vector<bool>{true});
    EXPECT_FALSE(engine.isEvaluating());

    // The abort must take effect as soon as print returns. Otherwise reached would become 1 and
    // the endless loop would hang the test.
    VScriptValue aborted =
        engine.evaluate("var reached = 0;\nprint('abort');\nreached = 1;\nwhile (true) {}");
    EXPECT_TRUE(aborted.strictlyEquals(VScriptValue(7)));
    EXPECT_FALSE(engine.hasUncaughtException()); // the abort value is not an error
    EXPECT_EQ(engine.globalObject().property("reached").toInt32(), 0);
    EXPECT_FALSE(engine.isEvaluating());

    // Calling print from the host is not an evaluation.
    evaluatingSeen.clear();
    // The same function called straight from C++ must see the engine idle, so the list holds a
    // single false.
    engine.globalObject().property("print").call(VScriptValue(), VScriptValueList{VScriptValue("x")});
    EXPECT_EQ(evaluatingSeen, std::vector<bool>{false});

    // Cleared because the engine ends with this test while the pointer lives on.
    hostEngine = nullptr;
    vInstallMessageHandler(previous);
}

// Ends the engine's evaluation when it receives its event.
class Aborter : public VObject {
public:
    // Keeps a plain pointer, so the engine must outlive this object; the result is held as a
    // handle of its own.
    Aborter(VScriptEngine *engine, const VScriptValue &result) : m_engine(engine), m_result(result) {}
    bool event(VEvent *event) override
    {
        // Other events go to the base class, so only the posted user event can end the evaluation.
        if (event->type() != VEvent::User)
            return VObject::event(event);
        wasEvaluating = m_engine->isEvaluating();
        m_engine->abortEvaluation(m_result);
        return true;
    }
    bool wasEvaluating = false;

private:
    VScriptEngine *m_engine;
    VScriptValue m_result;
};

TEST_F(EvaluateTest, AbortFromTheEventLoopEndsARunawayLoop)
{
    // An error object can only be made by the engine, so that case sets isError and its result is
    // built in the loop; the other results are ready in the table.
    struct Case {
        const char *name;
        VScriptValue result;
        bool isError;
    };
    const Case cases[] = {
        {"number", VScriptValue(42), false},
        {"error", VScriptValue(), true},
        {"no value", VScriptValue(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VScriptValue result =
            c.isError
                ? engine.globalObject().property("Error").construct(VScriptValueList{VScriptValue("stop")})
                : c.result;
        Aborter aborter(&engine, result);
        // Makes the running script process events at short intervals. Without it the posted event
        // would not be delivered and the endless loop would never return.
        engine.setProcessEventsInterval(1);
        // Posted before evaluate(), which does not return until the event has been handled. The
        // event queue takes ownership of the event, so nothing here deletes it.
        VCoreApplication::postEvent(&aborter, new VEvent(VEvent::User));
        VScriptValue returned = engine.evaluate("while (true) {}");
        EXPECT_TRUE(aborter.wasEvaluating);
        EXPECT_TRUE(returned.strictlyEquals(result));
        // In the "no value" case two invalid values compare as equal, so validity is checked
        // separately.
        EXPECT_EQ(returned.isValid(), result.isValid());
        // Only an error passed as the abort value is recorded as an uncaught exception; 42 or no
        // value ends the evaluation without one.
        EXPECT_EQ(engine.hasUncaughtException(), c.isError);
        EXPECT_FALSE(engine.isEvaluating());
        // Switches event processing off again, so the next round and the final evaluation start
        // from the default.
        engine.setProcessEventsInterval(-1);
    }
    // The next evaluation is not aborted.
    EXPECT_EQ(engine.evaluate("1").toInt32(), 1);
}

} // namespace

namespace {

VScriptValue evaluateArgumentsInside(VScriptContext *, VScriptEngine *engine)
{
    // Runs in the context of the host function being called, not at top level. For f('a', 'b',
    // 'c') the length is 3 and entry 1 is 'b', giving "3:b".
    return engine->evaluate("arguments.length + ':' + arguments[1]");
}

// While a custom global object is set, code evaluated in a host function's context finds the
// function's arguments under "arguments"; at top level the name is the custom object's own.
TEST_F(EvaluateTest, ArgumentsOfTheContextUnderACustomGlobalObject)
{
    VScriptValue custom = engine.newObject();
    // The custom object has an "arguments" property of its own, so a lookup that missed the
    // function's arguments would find this text instead.
    custom.setProperty("arguments", VScriptValue(&engine, "custom's own"));
    custom.setProperty("f", engine.newFunction(evaluateArgumentsInside));
    engine.setGlobalObject(custom);
    EXPECT_EQ(engine.evaluate("arguments").toString(), VString("custom's own"));
    EXPECT_EQ(engine.evaluate("f('a', 'b', 'c')").toString(), VString("3:b"));
    EXPECT_FALSE(engine.hasUncaughtException());

    // A pushed context has no arguments: an empty arguments object.
    VScriptContext *pushed = engine.pushContext();
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(engine.evaluate("arguments.length").toInt32(), 0);
    // Ends the pushed context; the name must then lead back to the custom object's own property.
    engine.popContext();
    EXPECT_EQ(engine.evaluate("arguments").toString(), VString("custom's own"));
}

} // namespace
