// A native function called from script receives the frame the interpreter built for the call;
// these tests look at that frame and its callers through the ExecState accessors, and at the
// interpreter's frame walks (retrieveCaller, retrieveLastCaller, findFunctionCallFrame).

#include "Debugger.h"
#include "ExecState.h"
#include "Interpreter.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "PrototypeFunction.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace VS {
namespace {

// What the probe native saw; the callback runs inside the call, while its frame is live.
std::function<void(ExecState *, JSValue thisValue, const ArgList &)> s_probe;

// Hands its own live frame to the callback of the running test. The result is always undefined,
// which the debugger test relies on when it expects exit(undefined).
JSValue probeFunction(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // Calling an empty std::function throws, and some tests call probe without setting a callback.
    if (s_probe)
        s_probe(exec, thisValue, args);
    return jsUndefined();
}

// Gives each global object a native function named probe, through which a test gets at the frames
// while a script is running.
class FrameTest : public ScriptFixture<> {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        addProbe(globalObject);
    }

    // The callbacks capture locals of the test by reference, so the file-wide s_probe must not
    // keep one past its test. The extra globals are unprotected before the base class tears down,
    // because that still needs the heap.
    void TearDown() override
    {
        s_probe = nullptr;
        for (ScriptGlobalObject *global : globals)
            globalData->heap.unprotect(JSValue(global));
        ScriptFixture::TearDown();
    }

    // A second global object of the same engine, protected until the test ends.
    ScriptGlobalObject *makeGlobalObject()
    {
        ScriptGlobalObject *global = new (globalData.get()) ScriptGlobalObject(globalData.get());
        // Paired with the unprotect in TearDown, which finds the object through globals. Leaving
        // out either half would unbalance the protection.
        globalData->heap.protect(JSValue(global));
        globals.push_back(global);
        addProbe(global);
        return global;
    }

    // The function is built with the structure and global frame of the object it goes into, so
    // each global object has a probe of its own.
    void addProbe(ScriptGlobalObject *global)
    {
        ExecState *globalExec = global->globalExec();
        Identifier name(globalExec, "probe");
        global->putDirect(name,
                          new (globalExec) PrototypeFunction(globalExec, global->prototypeFunctionStructure(),
                                                             0, name, probeFunction),
                          0);
    }

    // Runs in the global frame of the given global object (the fixture's by default) with that
    // object's own scope chain, which the frame walks look at.
    JSValue run(const char *source, ScriptGlobalObject *global = nullptr)
    {
        if (!global)
            global = globalObject;
        // The executable is kept in programs and so outlives this call, as later runs use
        // functions that earlier sources defined. The name frames.js is what
        // LastCallerDescribesTheCallingScriptFrame expects as the URL.
        programs.push_back(ProgramExecutable::create(makeSource(UString(source), UString("frames.js"))));
        JSValue thrown;
        JSValue result = interpreter->execute(programs.back().get(), global->globalExec(),
                                              global->globalScopeChain(), global, &thrown);
        // An uncaught exception marks the test as failed but doesn't stop it, so callers still get
        // a result back.
        EXPECT_FALSE(thrown) << "uncaught exception in: " << source;
        return result;
    }

    std::string text(JSValue value) { return value.toString(exec).UTF8String().data(); }

    std::vector<ScriptGlobalObject *> globals; // made by makeGlobalObject
};

// The script calls probe as a method of o from inside m, so both frames have o as their this
// value. The callback copies everything out, since the frames can't be read once the call has
// returned.
TEST_F(FrameTest, AHostCallGetsAHeaderOnlyFrameBelowItsCaller)
{
    // The starting values differ from the expected ones where a default could pass by accident:
    // codeBlock is a non-null dummy because null is expected, and hostFlag is true because false
    // is expected.
    struct Seen {
        bool called = false;
        CodeBlock *codeBlock = reinterpret_cast<CodeBlock *>(1);
        int argumentCount = 0;
        JSObject *callee = nullptr;
        JSValue thisValue, thisRegister, firstArgument;
        bool hasReturnPC = false;
        bool hostFlag = true;
        ScopeChainNode *scopeChain = nullptr, *callerScopeChain = nullptr;
        JSObject *callerCallee = nullptr;
        int callerArgumentCount = 0;
        JSValue callerThis;
        bool callerHasCode = false;
        JSGlobalObject *lexicalGlobalObject = nullptr;
        JSGlobalData *globalData = nullptr;
        JSObject *globalThis = nullptr;
    } seen;
    s_probe = [&](ExecState *frame, JSValue thisValue, const ArgList &args) {
        seen.called = true;
        seen.codeBlock = frame->codeBlock();
        seen.argumentCount = frame->argumentCount();
        seen.callee = frame->callee();
        seen.thisValue = thisValue;
        seen.thisRegister = frame->thisValue();
        // Arguments lie directly below the frame header, and argumentCount includes this. With a
        // count of 3, this is at -callFrameHeaderSize - 3, so adding 1 reaches the first real
        // argument, the 7.
        seen.firstArgument = frame->r(-callFrameHeaderSize - frame->argumentCount() + 1);
        seen.hasReturnPC = frame->returnPC();
        seen.hostFlag = frame->hasHostCallFrameFlag();
        seen.scopeChain = frame->scopeChain();
        ExecState *caller = frame->callerFrame();
        seen.callerScopeChain = caller->scopeChain();
        seen.callerCallee = caller->callee();
        seen.callerArgumentCount = caller->argumentCount();
        seen.callerThis = caller->thisValue();
        seen.callerHasCode = caller->codeBlock();
        seen.lexicalGlobalObject = frame->lexicalGlobalObject();
        seen.globalData = &frame->globalData();
        seen.globalThis = frame->globalThisValue();
        // The ArgList leaves out this, hence 2 here against an argumentCount of 3.
        EXPECT_EQ(args.size(), 2u);
    };
    run("var o = { m: function (a, b, c) { return this.probe(a, 'x'); }, probe: probe };\n"
        "o.m(7, 8);");
    // Without this stop, a probe that never ran would show up below as a row of misleading
    // mismatches.
    ASSERT_TRUE(seen.called);
    EXPECT_EQ(seen.codeBlock, nullptr);
    EXPECT_EQ(seen.argumentCount, 3) << "this and two arguments";
    EXPECT_EQ(JSValue(seen.callee), global("probe"));
    JSValue o = global("o");
    EXPECT_EQ(seen.thisValue, o);
    EXPECT_EQ(seen.thisRegister, o);
    EXPECT_EQ(text(seen.firstArgument), "7");
    EXPECT_TRUE(seen.hasReturnPC);
    EXPECT_FALSE(seen.hostFlag) << "called from script, not from native code";
    EXPECT_EQ(seen.scopeChain, seen.callerScopeChain) << "a host frame runs in its caller's scope chain";
    EXPECT_EQ(JSValue(seen.callerCallee), asObject(o)->get(exec, Identifier(exec, "m")));
    // Counts what was passed, not what was declared: this, 7 and 8 make 3, whereas the three
    // parameters of m with this would make 4.
    EXPECT_EQ(seen.callerArgumentCount, 3);
    EXPECT_EQ(seen.callerThis, o);
    EXPECT_TRUE(seen.callerHasCode);
    EXPECT_EQ(seen.lexicalGlobalObject, globalObject);
    EXPECT_EQ(seen.globalData, globalData.get());
    EXPECT_EQ(seen.globalThis, globalObject);
}

// The flag sits on the frame that was entered, not on the one that entered it. So f carries it
// because forEach called it, while forEach, called from script, doesn't. The program carries it
// because the test itself started it.
TEST_F(FrameTest, FramesEnteredFromNativeCodeRecordTheirCallerWithTheHostBit)
{
    std::vector<std::string> chain;
    s_probe = [&](ExecState *frame, JSValue, const ArgList &) {
        // The walk ends at the global frame, whose callerFrame is null.
        for (ExecState *walk = frame; walk; walk = walk->callerFrame()) {
            // The global frame has to be recognised first. It has no code block either and would
            // otherwise be listed as "host".
            std::string kind = walk == globalObject->globalExec() ? "global"
                               : walk->codeBlock()                ? "script"
                                                                  : "host";
            if (walk->hasHostCallFrameFlag())
                kind += "|entered-from-native";
            chain.push_back(kind);
        }
    };
    run("function f() { probe(); }\n"
        "[1].forEach(f);");
    // probe <- f <- forEach (host) <- program <- the global frame the test ran it from.
    std::vector<std::string> expected = {"host", "script|entered-from-native", "host",
                                         "script|entered-from-native", "global"};
    EXPECT_EQ(chain, expected);
}

// The null caller is what ends a walk up the frames. The argument count is 0, not even counting
// this, yet thisValue still answers the global object.
TEST_F(FrameTest, TheGlobalFrameIsHeaderOnly)
{
    EXPECT_EQ(exec->codeBlock(), nullptr);
    EXPECT_EQ(exec->callerFrame(), nullptr);
    EXPECT_EQ(exec->argumentCount(), 0);
    EXPECT_EQ(exec->callee(), nullptr);
    EXPECT_EQ(exec->scopeChain(), globalObject->globalScopeChain());
    EXPECT_EQ(exec->scopeChain()->next, nullptr);
    EXPECT_EQ(exec->lexicalGlobalObject(), globalObject);
    EXPECT_EQ(exec->thisValue(), JSValue(globalObject));
    EXPECT_EQ(&exec->globalData(), globalData.get());
}

TEST_F(FrameTest, TableShortcutsAnswerTheLexicalGlobalObjectsTables)
{
    using Shortcut = const HashTable *(*)(ExecState *);
    using Accessor = const HashTable *(JSGlobalObject::*)() const;
    // Couples a static ExecState function with the JSGlobalObject member that must return the same
    // table.
    struct Pair {
        Shortcut shortcut;
        Accessor accessor;
    } pairs[] = {{ExecState::arrayTable, &JSGlobalObject::arrayTable},
                 {ExecState::dateTable, &JSGlobalObject::dateTable},
                 {ExecState::jsonTable, &JSGlobalObject::jsonTable},
                 {ExecState::mathTable, &JSGlobalObject::mathTable},
                 {ExecState::numberTable, &JSGlobalObject::numberTable},
                 {ExecState::regExpTable, &JSGlobalObject::regExpTable},
                 {ExecState::regExpConstructorTable, &JSGlobalObject::regExpConstructorTable},
                 {ExecState::stringTable, &JSGlobalObject::stringTable}};
    for (const Pair &pair : pairs) {
        // Two null pointers would pass the comparison below, so null is ruled out first.
        EXPECT_NE(pair.shortcut(exec), nullptr);
        EXPECT_EQ(pair.shortcut(exec), (globalObject->*pair.accessor)());
    }
}

TEST_F(FrameTest, OnlyAGlobalFrameAnswersItsOwnGlobalObjectAsTheDynamicOne)
{
    // A function of the first global object, called from a program of a second one: the run's
    // dynamic global object is the second, while the function's frames see the first lexically.
    ScriptGlobalObject *other = makeGlobalObject();
    run("function f() { probe(); }");
    // Puts the same function object into the second global object, so that its program can find f
    // by name. The scope chain of f still leads to the first one, which is why lexical and dynamic
    // differ.
    other->putDirect(Identifier(exec, "f"), global("f"), 0);
    JSGlobalObject *lexical = nullptr, *dynamic = nullptr, *firstGlobalFrames = nullptr,
                   *otherGlobalFrames = nullptr;
    s_probe = [&](ExecState *frame, JSValue, const ArgList &) {
        lexical = frame->lexicalGlobalObject();
        dynamic = frame->dynamicGlobalObject();
        // Asked while the second object's program is running: a global frame still answers its own
        // object, not that of the run.
        firstGlobalFrames = globalObject->globalExec()->dynamicGlobalObject();
        otherGlobalFrames = other->globalExec()->dynamicGlobalObject();
    };
    run("f();", other);
    EXPECT_EQ(lexical, globalObject);
    EXPECT_EQ(dynamic, other);
    EXPECT_EQ(firstGlobalFrames, globalObject);
    EXPECT_EQ(otherGlobalFrames, other);
    EXPECT_EQ(globalObject->globalExec()->dynamicGlobalObject(), globalObject) << "nothing running";
}

// A caller is reported only when it is a script function; program code and native code both give
// null. Once a function is no longer running, its caller and arguments are null as well.
TEST_F(FrameTest, CallerAndArgumentsOfScriptFunctions)
{
    // The last function tells the innermost frame from the outermost. In recursive(3) the frame
    // with n = 0 was called by recursive itself, giving true, whereas the outermost was called by
    // the program and would give false.
    run("function f() { return f.caller; }\n"
        "function g() { return f(); }\n"
        "function h(a) { return h.arguments.length + ':' + h.arguments[1]; }\n"
        "function outer() { return inner(); }\n"
        "function inner() { return inner.caller === outer; }\n"
        "function recursive(n) { return n ? recursive(n - 1) : recursive.caller === recursive; }\n");
    struct Case {
        const char *source;
        const char *expected;
    } cases[] = {
        {"g() === g", "true"},       {"f()", "null"}, // called from program code
        {"[1].map(f)[0]", "null"},                    // called from native code
        {"h(1, 'two', 3)", "3:two"}, {"outer()", "true"},
        {"recursive(3)", "true"}, // the innermost frame's caller
        {"f.caller", "null"},     // not running
        {"h.arguments", "null"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(run(c.source)), c.expected) << c.source;
}

TEST_F(FrameTest, LastCallerDescribesTheCallingScriptFrame)
{
    struct Report {
        int line;
        intptr_t sourceId;
        std::string url;
        JSValue function;
    };
    std::vector<Report> reports;
    s_probe = [&](ExecState *frame, JSValue, const ArgList &) {
        // The probe's own caller, then its caller's caller, which called from native code.
        for (ExecState *walk : {frame, frame->callerFrame()}) {
            Report report;
            UString url;
            interpreter->retrieveLastCaller(walk, report.line, report.sourceId, url, report.function);
            // The marker keeps a null URL apart from an empty one, which would otherwise both
            // become an empty string.
            report.url = url.isNull() ? "<null>" : url.UTF8String().data();
            reports.push_back(report);
        }
    };
    run("function f() {\n"
        "    var x = 1;\n"
        "    probe(x);\n"
        "}\n"
        "[0].forEach(f);\n");
    // Stops here if the probe didn't run exactly once, since the checks below index into reports.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].line, 3);
    EXPECT_EQ(reports[0].url, "frames.js");
    EXPECT_NE(reports[0].sourceId, -1);
    EXPECT_EQ(reports[0].function, global("f"));
    EXPECT_EQ(reports[1].line, -1) << "f was called by forEach";
    EXPECT_EQ(reports[1].sourceId, -1);
    EXPECT_EQ(reports[1].url, "<null>");
    EXPECT_FALSE(reports[1].function);
}

TEST_F(FrameTest, FindFunctionCallFrameAnswersTheInnermostFrameOfTheFunction)
{
    // r(2) leaves three frames of r on the stack, with n = 2, 1 and 0, when probe is reached. The
    // argument tells which of them was found.
    run("function r(n) { if (n) r(n - 1); else probe(); }");
    JSObject *r = asObject(global("r"));
    ExecState *found = nullptr;
    std::string argument;
    s_probe = [&](ExecState *frame, JSValue, const ArgList &) {
        found = interpreter->findFunctionCallFrame(frame, static_cast<InternalFunction *>(r));
        // Read here while the frame is live. After the run, found is only compared with null and
        // never followed.
        if (found)
            argument = text(found->r(-callFrameHeaderSize - found->argumentCount() + 1));
        // The search begins with the given frame itself, so looking for probe from its own frame
        // returns that frame.
        EXPECT_EQ(interpreter->findFunctionCallFrame(
                      frame, static_cast<InternalFunction *>(asObject(global("probe")))),
                  frame);
    };
    run("r(2)");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(argument, "0");
    // Nothing is running any more, so the search from the global frame finds no r.
    EXPECT_EQ(interpreter->findFunctionCallFrame(exec, static_cast<InternalFunction *>(r)), nullptr);
}

// Writes debugger events into one string, so that a test can compare their order and content at
// once.
class NativeCallRecorder : public Debugger {
public:
    void callEvent(const DebuggerCallFrame &frame, intptr_t sourceID, int line) override
    {
        // The event carries a register pointer. Turned back into an ExecState, it shows by its
        // code block whether the call has a script frame or a host frame.
        ExecState *exec = ExecState::fromRegisters(frame.frame());
        events += "call(" + std::to_string(sourceID) + ", " + std::to_string(line) +
                  (exec->codeBlock() ? ", script frame) " : ", host frame) ");
    }
    void functionExit(JSValue result, intptr_t sourceID) override
    {
        // Only exits without a source, those of native functions, are recorded. Call events are
        // recorded whatever their source.
        if (sourceID == -1)
            events += "exit(" +
                      std::string(result.isNumber()      ? "number"
                                  : result.isUndefined() ? "undefined"
                                                         : "other") +
                      ") ";
    }
    std::string events;
};

// Native calls are reported with -1 for both source and line, for plain calls, for constructors
// and for calls made by native code.
TEST_F(FrameTest, AnAttachedDebuggerHearsNativeCallsWithoutASource)
{
    NativeCallRecorder debugger;
    debugger.attach(globalObject);
    run("Math.max(1, 2);");
    EXPECT_EQ(debugger.events, "call(-1, -1, host frame) exit(number) ");

    debugger.events.clear();
    // The constructor returns an object, which the recorder files under "other".
    run("new Object();");
    EXPECT_EQ(debugger.events, "call(-1, -1, host frame) exit(other) ");

    // forEach calls probe from native code, in forEach's own frame.
    debugger.events.clear();
    run("[1].forEach(probe);");
    // The events nest: forEach is entered, then probe, and probe leaves first. Both return
    // undefined, so the two exits look alike.
    EXPECT_EQ(debugger.events,
              "call(-1, -1, host frame) call(-1, -1, host frame) exit(undefined) exit(undefined) ");
    // The recorder is a local and is gone before TearDown runs, so the global object must let go
    // of it here. The run that follows shows that a detached debugger hears nothing.
    debugger.detach(globalObject);

    debugger.events.clear();
    run("Math.max(1, 2);");
    EXPECT_EQ(debugger.events, "");
}

} // namespace
} // namespace VS
