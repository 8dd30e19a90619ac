// The engine agent through the public interface: the exact notification sequences of
// evaluations, calls, returns, exceptions, eval code, nested evaluations and `debugger`
// statements; attaching while a script runs; ownership and replacing the agent from its own
// callbacks.

#include "AgentRecorder.h"
#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptcontextinfo.h>
#include <vscriptprogram.h>

#include <functional>

namespace {

// One entry per notification, in the order the agent heard them, so that a missing, extra or
// misplaced event makes a comparison fail.
typedef std::vector<std::string> Events;

// What the script function `host` does, set by each test. It is looked up at call time, so a test
// may change it between evaluations.
std::function<VScriptValue(VScriptContext *, VScriptEngine *)> s_host;

// Stands between the engine and `s_host`, so that a test body can be a lambda with captures. While
// `s_host` is empty it answers an invalid value instead of calling an empty std::function, which
// would throw.
VScriptValue hostFunction(VScriptContext *context, VScriptEngine *engine)
{
    return s_host ? s_host(context, engine) : VScriptValue();
}

// Fixture with a recorder attached before the test body starts. The first text a test evaluates is
// therefore s1, and its functions are compiled while an agent is listening.
class AgentTest : public EngineTest {
protected:
    // The global function is made before the recorder is attached, so setting up the fixture puts
    // nothing into the events.
    AgentTest()
    {
        engine.globalObject().setProperty("host", engine.newFunction(hostFunction));
        recorder = new AgentRecorder(&engine);
        engine.setAgent(recorder);
    }
    // `s_host` is a global and may hold captures of this fixture or of a test's locals. It is
    // emptied here, before the base class destroys the engine.
    ~AgentTest() override { s_host = nullptr; }

    // The events of evaluating `program` as "t.js" from line 1.
    Events run(const char *program, int line = 1)
    {
        // Only the events are cleared. The recorder's table of texts stays, so numbering goes on
        // from one run to the next: a second run in the same test loads s2, not s1 again.
        recorder->clear();
        engine.evaluate(program, "t.js", line);
        return recorder->events;
    }

    // Not deleted here, because the engine deletes the agents made for it. The `Ownership` test
    // deletes it by hand, and nothing in the fixture touches the pointer after that.
    AgentRecorder *recorder;
};

// Each program in a fresh engine, so that its texts are s1, s2 ... in load order.
struct SequenceCase {
    // Shown by SCOPED_TRACE when a case fails, as all cases share one comparison.
    const char *name;
    const char *program;
    Events expected;
};

// Runs every case against its full event list. A frame shows as push, entry, exit, pop in that
// order, while the program itself has entry and exit but no push or pop.
TEST(AgentSequenceTest, EachKindOfEventInOrder)
{
    // In "statements" the exit carries the value of the last statement: a is 1, so a + 1 gives
    // "exit s1 2". In "eval code" the evaluated text gets a load and a position but no push or
    // entry, and its unload comes before that of the text that called it.
    const SequenceCase cases[] = {
        {"statements",
         "var a = 1;\na + 1",
         {"load s1 t.js:1", "entry s1", "pos s1 1", "pos s1 2", "exit s1 2", "unload s1"}},
        {"host call",
         "host(5)",
         {"load s1 t.js:1", "entry s1", "pos s1 1", "push", "entry host", "exit host 9", "pop", "exit s1 9",
          "unload s1"}},
        // The function keeps its text alive: no unload.
        {"script call",
         "function f(x) {\n  return x * 2;\n}\nf(3);",
         {"load s1 t.js:1", "entry s1", "pos s1 4", "push", "entry s1", "pos s1 2", "exit s1 6", "pop",
          "exit s1 6"}},
        {"uncaught throw unwinds the function",
         "function g() { throw new Error('no'); }\ng();",
         {"load s1 t.js:1", "entry s1", "pos s1 2", "push", "entry s1", "pos s1 1", "push", "entry host",
          "exit host no", "pop", "throw s1 no unhandled", "exit s1 no", "pop", "exit s1 no"}},
        {"throw caught in the same text",
         "try { throw 7; } catch (e) { e; }",
         {"load s1 t.js:1", "entry s1", "pos s1 1", "throw s1 7 handled", "catch s1 7", "pos s1 1",
          "exit s1 7", "unload s1"}},
        {"eval code has a text of its own",
         "eval('1 +\\n 2')",
         {"load s1 t.js:1", "entry s1", "pos s1 1", "load s2 :1", "pos s2 1", "exit s1 3", "unload s2",
          "unload s1"}},
        {"Function constructor text",
         "new Function('a', 'return a')(4)",
         {"load s1 t.js:1", "entry s1", "pos s1 1", "push", "entry host", "load s2 :1", "exit host object",
          "pop", "push", "entry s2", "pos s2 1", "exit s2 4", "pop", "exit s1 4", "unload s1"}},
        // Without the extension a debugger statement says nothing.
        {"debugger statement", "debugger;", {"load s1 t.js:1", "entry s1", "exit s1 undefined", "unload s1"}},
        // Making the SyntaxError object calls its constructor.
        {"compile error",
         "(1",
         {"load s1 t.js:1", "entry s1", "push", "entry host", "exit host Parse error", "pop",
          "throw s1 Parse error unhandled", "exit s1 Parse error", "unload s1"}},
    };
    for (const SequenceCase &c : cases) {
        SCOPED_TRACE(c.name);
        VScriptEngine engine;
        // Answers 9 whatever it is passed, which is where "exit host 9" and then "exit s1 9" come
        // from in the "host call" case.
        engine.globalObject().setProperty("host", engine.newFunction([](VScriptContext *, VScriptEngine *e) {
            return VScriptValue(e, 9);
        }));
        AgentRecorder *recorder = new AgentRecorder(&engine);
        engine.setAgent(recorder);
        engine.evaluate(c.program, "t.js", 1);
        // Compared while the engine is still alive, so the list holds only what the evaluation
        // itself caused, and the recorder, which the engine owns, still exists.
        EXPECT_EQ(recorder->events, c.expected);
    }
}

TEST_F(AgentTest, ExceptionsCrossHostAndScriptFrames)
{
    // This text becomes s1, and `thrower` keeps it loaded. Its base line is 10, so the throw on
    // its first line is later reported as "pos s1 10".
    engine.evaluate("function thrower() { throw 'x'; }", "lib.js", 10);
    // A script function called by the host throws: no handler up to the host frame, so the inner
    // run reports it unhandled; the host passes it on, and the outer script catches it.
    s_host = [](VScriptContext *, VScriptEngine *e) { return e->globalObject().property("thrower").call(); };
    // One exception gives two throw events, one for each run it passes through: unhandled in s1,
    // then handled in s2. Between them both frames are left, the inner with "exit s1 x" and the
    // host's with "exit host x", each followed by its pop.
    EXPECT_EQ(run("try { host(); } catch (e) { 'caught ' + e }"),
              (Events{"load s2 t.js:1", "entry s2", "pos s2 1", "push", "entry host", "push", "entry s1",
                      "pos s1 10", "throw s1 x unhandled", "exit s1 x", "pop", "exit host x", "pop",
                      "throw s2 x handled", "catch s2 x", "pos s2 1", "exit s2 caught x", "unload s2"}));
    // The inner run reported the exception as unhandled, but the outer script caught it, so the
    // engine must not be left with an uncaught exception.
    EXPECT_FALSE(engine.hasUncaughtException());

    // Thrown by the host itself, caught and not caught by the script.
    s_host = [](VScriptContext *context, VScriptEngine *e) {
        return context->throwValue(VScriptValue(e, 3));
    };
    // The host function's own throw gives no throw event for "host". The thrown 3 appears as its
    // exit value, and after the pop the throw is reported against s3, the text that made the call.
    EXPECT_EQ(run("try { host(); } catch (e) { e }"),
              (Events{"load s3 t.js:1", "entry s3", "pos s3 1", "push", "entry host", "exit host 3", "pop",
                      "throw s3 3 handled", "catch s3 3", "pos s3 1", "exit s3 3", "unload s3"}));
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_EQ(run("host();"),
              (Events{"load s4 t.js:1", "entry s4", "pos s4 1", "push", "entry host", "exit host 3", "pop",
                      "throw s4 3 unhandled", "exit s4 3", "unload s4"}));
    // An assertion that stops the test, since the value read next means something only if an
    // exception is pending.
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtException().toInt32(), 3);
}

TEST_F(AgentTest, AHostConstructorsExitCarriesWhatTheHostAnswered)
{
    // The script gets the new object; the agent sees the host function's own answer.
    s_host = [](VScriptContext *, VScriptEngine *e) { return VScriptValue(e, 5); };
    // The script sees an object, so the comparison gives "exit s1 true", while the exit event of
    // the host frame still carries the 5 that the function returned.
    EXPECT_EQ(run("typeof new host() == 'object'"),
              (Events{"load s1 t.js:1", "entry s1", "pos s1 1", "push", "entry host", "exit host 5", "pop",
                      "exit s1 true", "unload s1"}));
    // Built-in constructors report what they made.
    EXPECT_EQ(run("new Array(2).length"),
              (Events{"load s2 t.js:1", "entry s2", "pos s2 1", "push", "entry host", "exit host object",
                      "pop", "exit s2 2", "unload s2"}));
}

// With an agent attached, the engine must still keep its own account of an uncaught exception: the
// value, its line, and whether it has been cleared or caught.
TEST_F(AgentTest, UncaughtExceptionRestsOnTheAgentsRecord)
{
    engine.evaluate("var x = 1;\nnull.f();", "t.js", 1);
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_TRUE(engine.uncaughtException().isError());
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), 2);
    engine.clearExceptions();
    EXPECT_FALSE(engine.hasUncaughtException());
    // The same error caught by the script leaves nothing behind, so the flag has to stay false
    // after the clearing above.
    engine.evaluate("try { null.f(); } catch (e) {}");
    EXPECT_FALSE(engine.hasUncaughtException());
}

// An evaluation started by a host function nests completely inside that function's events: s2 is
// loaded, run and unloaded between "entry host" and "exit host 2".
TEST_F(AgentTest, NestedEvaluationFromAHostFunction)
{
    // The base line of 5 shows up both in the load event and in "pos s2 5". The result, 2, goes
    // back through the host function, so the outer program ends with 2 + 1 = 3.
    s_host = [](VScriptContext *, VScriptEngine *e) { return e->evaluate("1 + 1", "inner.js", 5); };
    EXPECT_EQ(run("host() + 1"), (Events{"load s1 t.js:1", "entry s1", "pos s1 1", "push", "entry host",
                                         "load s2 inner.js:5", "entry s2", "pos s2 5", "exit s2 2",
                                         "unload s2", "exit host 2", "pop", "exit s1 3", "unload s1"}));
}

TEST_F(AgentTest, AProgramIsLoadedOnceAndUnloadedWithItsLastHandle)
{
    recorder->clear();
    {
        VScriptProgram program("var n = (typeof n == 'number') ? n + 1 : 1;\nn", "prog.js", 4);
        // A second handle to the same program. Evaluating it must reuse the text already loaded
        // instead of loading another.
        VScriptProgram copy = program;
        EXPECT_EQ(engine.evaluate(program).toInt32(), 1);
        EXPECT_EQ(engine.evaluate(copy).toInt32(), 2);
        // One load for two evaluations, and no unload after either, because the handles still hold
        // the text.
        EXPECT_EQ(recorder->events, (Events{"load s1 prog.js:4", "entry s1", "pos s1 4", "pos s1 5",
                                            "exit s1 1", "entry s1", "pos s1 4", "pos s1 5", "exit s1 2"}));
        // Cleared inside the block, so that what is recorded afterwards can come only from the two
        // handles being destroyed at its end.
        recorder->clear();
    }
    // Exactly one unload, although two handles went away.
    EXPECT_EQ(recorder->events, (Events{"unload s1"}));
}

TEST_F(AgentTest, ACustomGlobalObjectHidesNothingFromTheAgent)
{
    // Scripts look up global names on the replacement object from here on, so `host` has to be
    // copied to it or the call in the program would fail.
    VScriptValue custom = engine.newObject();
    custom.setProperty("host", engine.globalObject().property("host"));
    engine.setGlobalObject(custom);
    s_host = [](VScriptContext *, VScriptEngine *e) { return VScriptValue(e, 1); };
    // The events are the same as they would be with the usual global object. `f` now lives on
    // `custom` and keeps its text loaded, so no unload follows.
    EXPECT_EQ(run("function f() {\n  return host();\n}\nf();"),
              (Events{"load s1 t.js:1", "entry s1", "pos s1 4", "push", "entry s1", "pos s1 2", "push",
                      "entry host", "exit host 1", "pop", "exit s1 1", "pop", "exit s1 1"}));
}

// A context pushed by the host is a frame without a function: the agent hears push and pop, but no
// entry or exit between them.
TEST_F(AgentTest, HostContextsArePushedAndPopped)
{
    recorder->clear();
    VScriptContext *context = engine.pushContext();
    ASSERT_NE(context, nullptr);
    engine.popContext();
    EXPECT_EQ(recorder->events, (Events{"push", "pop"}));
}

TEST_F(AgentTest, DebuggerStatementInvokesTheExtension)
{
    // Makes the recorder's supportsExtension() answer true for the debugger extension. With the
    // flag left false, the same statement is silent.
    recorder->debuggerInvocation = true;
    EXPECT_EQ(run("var a = 1;\ndebugger;", 7), (Events{"load s1 t.js:7", "entry s1", "pos s1 7",
                                                       "debugger s1 8 1", "exit s1 undefined", "unload s1"}));
}

// While the agent runs, the engine's current context is where the script stands.
class PositionProbe : public AgentRecorder {
public:
    using AgentRecorder::AgentRecorder;
    // Writes the line the agent was told next to the line the current context reports, then the
    // function name and 1 if the script ids agree. "2=2 inner 1" is a full match inside `inner`.
    void positionChange(long long scriptId, int lineNumber, int columnNumber) override
    {
        VScriptContextInfo info(engine()->currentContext());
        seen.push_back(std::to_string(lineNumber) + "=" + std::to_string(info.lineNumber()) + " " +
                       info.functionName().toStdString() + " " + std::to_string(info.scriptId() == scriptId));
        // Recorded by the base class too, so `events` stays complete for a probe.
        AgentRecorder::positionChange(scriptId, lineNumber, columnNumber);
    }
    // Only the line of the context is noted here, as the notification itself carries no line to
    // compare it with.
    void exceptionThrow(long long scriptId, const VScriptValue &exception, bool hasHandler) override
    {
        seen.push_back("throw at " +
                       std::to_string(VScriptContextInfo(engine()->currentContext()).lineNumber()));
        AgentRecorder::exceptionThrow(scriptId, exception, hasHandler);
    }
    std::vector<std::string> seen;
};

// Uses the plain engine fixture, because the probe takes the place of the recorder as the active
// agent.
TEST_F(EngineTest, ContextInfoInsideANotificationDescribesTheStatement)
{
    PositionProbe *probe = new PositionProbe(&engine);
    engine.setAgent(probe);
    engine.evaluate("function inner() {\n  var y = 2;\n  null.x;\n}\ninner();", "p.js", 1);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"5=5  1", "2=2 inner 1", "3=3 inner 1", "throw at 3"}));
    // Put back afterwards.
    EXPECT_EQ(VScriptContextInfo(engine.currentContext()).lineNumber(), -1);
}

TEST_F(EngineTest, AttachingRecompilesFunctionsMadeBefore)
{
    // Called once with no agent attached, so `early` has already been compiled without
    // notifications when the recorder arrives.
    engine.evaluate("function early() {\n  return 1;\n}\nearly();");
    AgentRecorder *recorder = new AgentRecorder(&engine);
    engine.setAgent(recorder);
    engine.evaluate("early()", "late.js");
    // The old function now reports its entry and its position. Its text was loaded before the
    // recorder came, so its id reads "?", and the text evaluated afterwards is the first one
    // known, s1.
    EXPECT_EQ(recorder->events, (Events{"load s1 late.js:1", "entry s1", "pos s1 1", "push", "entry ?",
                                        "pos ? 2", "exit ? 1", "pop", "exit s1 1", "unload s1"}));
}

TEST_F(AgentTest, AttachedWhileRunningFunctionsReportOnlyReturns)
{
    // The program below has to be compiled while no agent is set. Detaching does not delete the
    // fixture's recorder.
    engine.setAgent(nullptr);
    AgentRecorder *late = new AgentRecorder(&engine);
    // The agent is attached from inside a running program, between two calls of a function that is
    // already compiled.
    s_host = [late](VScriptContext *, VScriptEngine *e) {
        e->setAgent(late);
        return VScriptValue();
    };
    // Only the second early() comes after the change of agent. Its exit and pop are the first two
    // events heard, and the last is the exit of the program, which carries the same 1.
    engine.evaluate("function early() {\n  return 1;\n}\nearly();\nhost();\nearly();", "t.js");
    // The host function's exit is not reported to an agent that missed its entry; early() and the
    // program keep the code compiled without the hooks: no entries, no positions.
    EXPECT_EQ(late->events, (Events{"exit ? 1", "pop", "exit ? 1"}));
}

// Checks both mismatches between how a function was compiled and how it runs: compiled with an
// agent and run without one, then the other way round.
TEST_F(AgentTest, ErrorLinesStayRightWhateverTheAgentWhenTheCodeWasCompiled)
{
    // Position tables are rebuilt by compiling again: with the hooks exactly when the code has them.
    const char *function =
        "function f(fail) {\n  var a = 1;\n  if (fail)\n    null.x;\n  return a;\n}\nf(false);";
    // The closing f(false) makes sure `f` is compiled now, with the agent attached, without
    // reaching the failing line.
    engine.evaluate(function);
    engine.setAgent(nullptr);
    EXPECT_EQ(engine.evaluate("f(true)").property("lineNumber").toInt32(), 4)
        << "compiled with the hooks, run without";

    // Evaluated again with no agent, which defines `f` anew and compiles it without notifications.
    engine.evaluate(function);
    // Attaches the fixture's recorder again in the middle of the program, so that the f(true)
    // after it runs under an agent its code was not compiled for.
    s_host = [this](VScriptContext *, VScriptEngine *e) {
        e->setAgent(recorder);
        return VScriptValue();
    };
    EXPECT_EQ(engine.evaluate("host();\nf(true)").property("lineNumber").toInt32(), 4)
        << "compiled without, run with";
}

TEST_F(AgentTest, Ownership)
{
    // Deleting the active agent detaches it.
    delete recorder;
    // From here on `recorder` is a dangling pointer, so the rest of the test works with agents of
    // its own.
    EXPECT_EQ(engine.agent(), nullptr);
    engine.evaluate("1");

    // An agent of another engine is refused; the active one stays.
    AgentRecorder *mine = new AgentRecorder(&engine);
    engine.setAgent(mine);
    VScriptEngine other;
    AgentRecorder *foreign = new AgentRecorder(&other);
    // Cleared right before the call, so that the list compared below holds the warning of
    // setAgent() and nothing earlier.
    MessageCapture::clear();
    engine.setAgent(foreign);
    EXPECT_EQ(MessageCapture::warnings(),
              (std::vector<std::string>{
                  "VScriptEngine::setAgent(): cannot set agent belonging to different engine"}));
    EXPECT_EQ(engine.agent(), mine);
    // The refused agent still belongs to the engine it was made for, and that engine is the one to
    // delete it.
    EXPECT_EQ(foreign->engine(), &other);
}

TEST(AgentOwnershipTest, TheEngineDeletesItsAgents)
{
    // Static because a local class cannot use the automatic variables of the function around it.
    static int alive = 0;
    struct Counted : AgentRecorder {
        explicit Counted(VScriptEngine *engine) : AgentRecorder(engine) { ++alive; }
        ~Counted() override { --alive; }
    };
    {
        VScriptEngine engine;
        // Made for the engine but not set as its agent. Being constructed with the engine is
        // enough for the engine to own it.
        new Counted(&engine);
        engine.setAgent(new Counted(&engine));
        engine.evaluate("function keep() {}");
        // Replacing or running deletes no agent: both are alive until the block ends and the
        // engine goes, which must bring the count from 2 to 0.
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

// Replaces or deletes itself from inside one of its notifications.
class SelfRemovingAgent : public AgentRecorder {
public:
    enum Action { Delete, Detach, Replace };
    // `trigger` is the recorded line at which the agent acts. `log` belongs to the caller and has
    // to outlive the agent, since it is written even from the destructor.
    SelfRemovingAgent(VScriptEngine *engine, std::string trigger, Action action, Events *log)
        : AgentRecorder(engine), m_trigger(std::move(trigger)), m_action(action), m_log(log)
    {
    }
    // Copies the events out a last time. After Delete this is the only record left, as the agent's
    // own list goes with it.
    ~SelfRemovingAgent() override { *m_log = events; }

    // Runs after every recorded line of the overridden callbacks. It copies the events out before
    // it looks at `m_done`, so a notification that arrives after the agent has left still reaches
    // the log and shows up as a wrong last line.
    void check()
    {
        *m_log = events;
        // The callers record first, so the list is not empty here. `m_done` keeps a repeated line,
        // such as a second "push", from setting off the action again.
        if (events.back() != m_trigger || m_done)
            return;
        // Set before acting, because after `delete this` no member may be touched.
        m_done = true;
        VScriptEngine *e = engine();
        switch (m_action) {
        case Delete:
            delete this;
            return;
        case Detach:
            e->setAgent(nullptr);
            return;
        case Replace:
            // The replacement is an ordinary recorder with its own list, so what it hears does not
            // get into the log.
            e->setAgent(new AgentRecorder(e));
            return;
        }
    }
    // In each of these overrides the order matters: the base class has to add the line that
    // check() compares, and check() has to come last because the agent may be destroyed when it
    // returns.
    void contextPush() override { AgentRecorder::contextPush(), check(); }
    void contextPop() override { AgentRecorder::contextPop(), check(); }
    void functionEntry(long long id) override { AgentRecorder::functionEntry(id), check(); }
    void functionExit(long long id, const VScriptValue &value) override
    {
        AgentRecorder::functionExit(id, value), check();
    }
    void positionChange(long long id, int line, int column) override
    {
        AgentRecorder::positionChange(id, line, column), check();
    }
    void exceptionThrow(long long id, const VScriptValue &value, bool handled) override
    {
        AgentRecorder::exceptionThrow(id, value, handled), check();
    }
    void exceptionCatch(long long id, const VScriptValue &value) override
    {
        AgentRecorder::exceptionCatch(id, value), check();
    }

private:
    std::string m_trigger;
    Action m_action;
    Events *m_log;
    bool m_done = false;
};

TEST(AgentRemovalTest, AnAgentGoneInsideItsOwnCallbackHearsNothingMore)
{
    const char *program = "function f() { return host(); }\ntry { f(); } catch (e) {}\n1;";
    // Each event where an agent may leave mid-hook: the first of two notifications of one hook
    // (push before entry, exit before pop), inside a host call (its exit is still to come), a
    // position, an exception.
    const char *triggers[] = {"push",       "entry host", "exit host 2", "pos s1 2", "throw s1 2 handled",
                              "catch s1 2", "exit s1 2"};
    // Three actions with seven triggers each make 21 runs, each with a new engine, so that an
    // agent leaving in one cannot affect the next.
    for (SelfRemovingAgent::Action action :
         {SelfRemovingAgent::Delete, SelfRemovingAgent::Detach, SelfRemovingAgent::Replace}) {
        for (const char *trigger : triggers) {
            SCOPED_TRACE(std::string(trigger) + " action " + std::to_string(action));
            // Outlives the engine, which deletes the agents it still owns.
            Events log;
            VScriptEngine engine;
            engine.globalObject().setProperty(
                "host", engine.newFunction([](VScriptContext *context, VScriptEngine *e) {
                    return context->throwValue(VScriptValue(e, 2));
                }));
            SelfRemovingAgent *agent = new SelfRemovingAgent(&engine, trigger, action, &log);
            engine.setAgent(agent);
            VScriptValue result = engine.evaluate(program, "t.js");
            // The script must run to its end as if nothing had happened: the exception is still
            // caught and the last statement still gives 1.
            EXPECT_EQ(result.toInt32(), 1);
            EXPECT_FALSE(engine.hasUncaughtException());
            ASSERT_FALSE(log.empty());
            // Fails in two situations: when the agent was told something after leaving, and when
            // the trigger did not occur at all, since the last line is then a different one.
            EXPECT_EQ(log.back(), trigger) << "notified after it left";
            // After Delete `agent` points to a destroyed object, so the engine's agent is compared
            // with null. The other two actions leave the old agent alive but no longer active.
            if (action == SelfRemovingAgent::Delete)
                EXPECT_EQ(engine.agent(), nullptr);
            else
                EXPECT_NE(engine.agent(), agent);
        }
    }
}

} // namespace
