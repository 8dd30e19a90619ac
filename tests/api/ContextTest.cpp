// Contexts through the public interface: what a host function sees of its own frame and its
// callers, contexts the host pushes, activations made on demand, errors thrown from a context,
// and the backtrace lines built from contexts.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptcontextinfo.h>

#include <vdatastream.h>

#include <functional>

namespace {

// The body of the host function under test; it runs while its context is live.
std::function<VScriptValue(VScriptContext *, VScriptEngine *)> s_body;

// Forwards each call to whatever `s_body` holds at that moment, so one function object serves a
// whole test. With no body set it returns an invalid value.
VScriptValue hostFunction(VScriptContext *context, VScriptEngine *engine)
{
    return s_body ? s_body(context, engine) : VScriptValue();
}

// Fixture that offers the host function to scripts as the global `f`. Tests change what it does by
// assigning `s_body`.
class ContextTest : public EngineTest {
protected:
    ContextTest()
    {
        function = engine.newFunction(hostFunction, 2);
        engine.globalObject().setProperty("f", function);
    }
    // The bodies capture locals of the test by reference, and those are gone by now, so the global
    // must not keep them.
    ~ContextTest() override { s_body = nullptr; }

    // Kept so that tests can check that the callee a context reports is this very function object.
    VScriptValue function;
};

TEST_F(ContextTest, AHostFunctionSeesItsCallThroughItsContext)
{
    VScriptContext *global = engine.currentContext();
    // The starting values are the opposite of what is expected, such as -1 for the count and true
    // for `constructing`, so a body that did not run cannot pass.
    struct Seen {
        int count = -1;
        bool first = false, missingIsUndefined = false, negativeIsInvalid = false, callee = false,
             parentIsGlobal = false;
        bool constructing = true, evaluating = false, sameArguments = false;
        VString second;
        VStringList backtrace;
    } seen;
    // Notes what the context says while the call is live. The checks follow once the evaluation is
    // over.
    s_body = [&](VScriptContext *context, VScriptEngine *e) {
        seen.count = context->argumentCount();
        seen.first = context->argument(0).strictlyEquals(VScriptValue(1));
        seen.second = context->argument(1).toString();
        // An index past the arguments gives undefined, as in a script, while a negative one gives
        // an invalid value.
        seen.missingIsUndefined = context->argument(5).isUndefined();
        seen.negativeIsInvalid = !context->argument(-1).isValid();
        seen.callee = context->callee().strictlyEquals(function);
        seen.parentIsGlobal = context->parentContext() == global;
        seen.constructing = context->isCalledAsConstructor();
        seen.evaluating = e->isEvaluating();
        // Asked twice on purpose: both calls have to hand out the same arguments object.
        seen.sameArguments = context->argumentsObject().strictlyEquals(context->argumentsObject());
        seen.backtrace = context->backtrace();
        return VScriptValue(e, 42);
    };
    EXPECT_EQ(engine.evaluate("var r;\nr = f(1, 'x');\nr", "ctx.js").toInt32(), 42);
    EXPECT_EQ(seen.count, 2);
    EXPECT_TRUE(seen.first);
    EXPECT_EQ(seen.second, VString("x"));
    EXPECT_TRUE(seen.missingIsUndefined);
    EXPECT_TRUE(seen.negativeIsInvalid);
    EXPECT_TRUE(seen.callee);
    EXPECT_TRUE(seen.parentIsGlobal) << "the frame around the program stands for the global context";
    EXPECT_FALSE(seen.constructing);
    EXPECT_TRUE(seen.evaluating);
    EXPECT_TRUE(seen.sameArguments);
    // Innermost frame first. A host frame has no line, so it shows -1, and string arguments appear
    // in quotes.
    EXPECT_EQ(seen.backtrace, VStringList()
                                  << VString("<native>(1, 'x') at -1") << VString("<global>() at ctx.js:2"));
    // After the evaluation the engine is back at the context it started from.
    EXPECT_EQ(engine.currentContext(), global);
    EXPECT_TRUE(MessageCapture::warnings().empty());
}

TEST_F(ContextTest, BacktraceLinesCarryParametersArgumentsAndOuterLines)
{
    VStringList backtrace;
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        backtrace = context->backtrace();
        return VScriptValue();
    };
    engine.evaluate("function outer(a, b) {\n  return f(a);\n}\n"
                    "var add = function (x) { return outer(x, 'y'); };\n"
                    "add(3, 4);",
                    "calc", 10);
    // Arguments with a parameter are shown by name. The second argument of `add` has none, so it
    // appears as a bare 4, and a function expression without a name reads "<anonymous>".
    EXPECT_EQ(backtrace, VStringList()
                             << VString("<native>(3) at -1") << VString("outer(a = 3, b = 'y') at calc:11")
                             << VString("<anonymous>(x = 3, 4) at calc:13")
                             << VString("<global>() at calc:14"));

    // An uncaught exception records the same lines, the innermost at the throw.
    engine.evaluate("function inner(a) { throw 1; }\nfunction middle() { inner('q'); }\nmiddle();",
                    "nest.js");
    EXPECT_EQ(engine.uncaughtExceptionBacktrace(), VStringList() << VString("inner(a = 'q') at nest.js:1")
                                                                 << VString("middle() at nest.js:2")
                                                                 << VString("<global>() at nest.js:3"));
}

TEST_F(ContextTest, TheEnginesOwnHostFunctionsAppearByName)
{
    // An exception thrown while print converts its argument records print's frame.
    engine.evaluate("print({ toString: function () { throw new Error('no'); } });", "named.js");
    ASSERT_TRUE(engine.hasUncaughtException());
    const VStringList backtrace = engine.uncaughtExceptionBacktrace();
    // Three frames: the script's toString function, print, and the program. The size is asserted
    // because the lines after it index into the list.
    ASSERT_EQ(backtrace.size(), 3);
    // Only the first six characters, the name and the bracket, are compared, which leaves open how
    // the object argument is written.
    EXPECT_EQ(backtrace.at(1).left(6), VString("print("));
    EXPECT_EQ(backtrace.at(2), VString("<global>() at named.js:1"));
}

TEST_F(ContextTest, ThisAndConstruction)
{
    struct Seen {
        bool constructing = false;
        VScriptValue thisObject;
    } seen;
    // Each call overwrites both fields, so a check below speaks of the latest call of `f`.
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        seen.constructing = context->isCalledAsConstructor();
        seen.thisObject = context->thisObject();
        return VScriptValue();
    };
    engine.evaluate("var o = { m: f }; o.m();");
    EXPECT_FALSE(seen.constructing);
    // Evaluating "o" only reads the variable. It does not call `f`, so the recorded values stay as
    // they were.
    EXPECT_TRUE(seen.thisObject.strictlyEquals(engine.evaluate("o")));

    engine.evaluate("f();");
    EXPECT_TRUE(seen.thisObject.strictlyEquals(engine.globalObject())) << "no receiver: the global object";

    // The body returns an invalid value, so `new` gives the object it made. That object finds
    // `kind` through the prototype set just before.
    VScriptValue made = engine.evaluate("f.prototype.kind = 'made'; new f(1)");
    EXPECT_TRUE(seen.constructing);
    EXPECT_TRUE(made.strictlyEquals(seen.thisObject)) << "an invalid result gives the new object";
    EXPECT_EQ(made.property("kind").toString(), VString("made"));

    // A script function's frame tells a construction from a call.
    std::vector<bool> parentConstructing;
    // Looks one frame up, at the script function `S`, which calls `f` in the plain way each time.
    // The answer therefore depends only on how `S` itself was called.
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        parentConstructing.push_back(context->parentContext()->isCalledAsConstructor());
        return VScriptValue();
    };
    engine.evaluate("function S() { f(); } new S(); S(); var x = new S;");
    // One entry for each call of `S` in the program: `new S()`, then `S()`, then `new S` without
    // brackets.
    EXPECT_EQ(parentConstructing, (std::vector<bool>{true, false, true}));

    s_body = [&](VScriptContext *context, VScriptEngine *e) {
        VScriptValue replacement = e->newObject();
        replacement.setProperty("tag", VScriptValue(e, 9));
        // Changes the receiver for the rest of this call. `o` has no `tag`, so the 9 can come only
        // from the replacement.
        context->setThisObject(replacement);
        return context->thisObject().property("tag");
    };
    EXPECT_EQ(engine.evaluate("o.m()").toInt32(), 9);
}

TEST_F(ContextTest, AHostFunctionCalledFromNativeCodeGetsItsOwnFrame)
{
    std::vector<VString> seen;
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        // Builds the argument count, a colon and the first argument. Text is added only if the
        // callee is wrong, so a mismatch shows in the compared string.
        seen.push_back(
            VString::number(context->argumentCount()) + VString(VLatin1String(":")) +
            context->argument(0).toString() +
            VString(VLatin1String(context->callee().strictlyEquals(function) ? "" : " (wrong callee)")));
        return VScriptValue();
    };
    engine.evaluate("[7, 8].forEach(f);");
    // forEach passes the element, its index and the array, hence three arguments per call. Two
    // separate frames have to show 7 and then 8.
    EXPECT_EQ(seen, (std::vector<VString>{VString("3:7"), VString("3:8")}));
}

TEST_F(ContextTest, ErrorsThrownFromAContext)
{
    // Starts as the normal state, so the check below fails if the body did not run or the throw
    // left the state unchanged.
    VScriptContext::FrameState stateAfterThrow = VScriptContext::NormalExecution;
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        VScriptValue error = context->throwError(VScriptContext::RangeErrorKind, VString("m"));
        // Read inside the call, straight after the throw, while the context is still live.
        stateAfterThrow = context->state();
        return error;
    };
    VScriptValue error = engine.evaluate("f()");
    EXPECT_EQ(stateAfterThrow, VScriptContext::ExceptionExecution);
    EXPECT_TRUE(engine.hasUncaughtException());
    // With no handler in the script, evaluate() returns the error itself, so its name and message
    // can be read from the result.
    EXPECT_EQ(error.property("name").toString(), VString("RangeError"));
    EXPECT_EQ(error.property("message").toString(), VString("m"));

    // Pairs each kind with the error name a script must see. The last entry passes the number 6 as
    // a kind and expects a plain Error.
    struct Case {
        VScriptContext::Error kind;
        const char *name;
    } kinds[] = {{VScriptContext::UnknownErrorKind, "Error"},
                 {VScriptContext::ReferenceErrorKind, "ReferenceError"},
                 {VScriptContext::SyntaxErrorKind, "SyntaxError"},
                 {VScriptContext::TypeErrorKind, "TypeError"},
                 {VScriptContext::URIErrorKind, "URIError"},
                 {static_cast<VScriptContext::Error>(6), "Error"}};
    // The body refers to the loop's case by reference, which holds because it is set and used
    // within the same turn.
    for (const Case &c : kinds) {
        s_body = [&](VScriptContext *context, VScriptEngine *) {
            return context->throwError(c.kind, VString("k"));
        };
        EXPECT_EQ(engine.evaluate("try { f(); } catch (e) { e.name }").toString(), VString(c.name));
    }

    // Without a kind, throwError() makes a plain Error.
    s_body = [&](VScriptContext *context, VScriptEngine *) { return context->throwError(VString("plain")); };
    EXPECT_EQ(engine.evaluate("try { f(); } catch (e) { e.name + ': ' + e.message }").toString(),
              VString("Error: plain"));
    // throwValue() takes values that are not errors. The script's catch receives the number 5
    // itself.
    s_body = [&](VScriptContext *context, VScriptEngine *e) {
        return context->throwValue(VScriptValue(e, 5));
    };
    EXPECT_EQ(engine.evaluate("try { f(); 'none' } catch (e) { e }").toInt32(), 5);
    // After all these throws the global context must not be left in the exception state.
    EXPECT_EQ(engine.currentContext()->state(), VScriptContext::NormalExecution);
}

TEST_F(ContextTest, PushedContexts)
{
    VScriptContext *global = engine.currentContext();
    // Nothing is running, so the global context has no line and shows -1.
    EXPECT_EQ(global->toString(), VString("<global>() at -1"));
    VScriptContext *pushed = engine.pushContext();
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(engine.currentContext(), pushed);
    EXPECT_EQ(pushed->parentContext(), global);
    // No function was called to make this context, so it has no callee, no arguments, and the
    // global object as its receiver.
    EXPECT_FALSE(pushed->callee().isValid());
    // A pushed context alone counts as evaluating, although no script code runs.
    EXPECT_TRUE(engine.isEvaluating());
    EXPECT_EQ(pushed->argumentCount(), 0);
    EXPECT_TRUE(pushed->thisObject().strictlyEquals(engine.globalObject()));

    VScriptValue activation = pushed->activationObject();
    ASSERT_TRUE(activation.isObject());
    // The activation object is made when first asked for and then kept, so a second request must
    // give the same one.
    EXPECT_TRUE(pushed->activationObject().strictlyEquals(activation));
    // The evaluated text runs in the pushed context: `v` is declared on its activation and must
    // not turn up as a number on the global object.
    EXPECT_EQ(engine.evaluate("var v = 7; v + 1").toInt32(), 8);
    EXPECT_EQ(activation.property("v").toInt32(), 7);
    EXPECT_FALSE(engine.globalObject().property("v").isValid() &&
                 engine.globalObject().property("v").isNumber());
    // The innermost scope comes first: the activation, then the global object at the end.
    VScriptValueList chain = pushed->scopeChain();
    ASSERT_EQ(chain.size(), 2);
    EXPECT_TRUE(chain.at(0).strictlyEquals(activation));
    EXPECT_TRUE(chain.at(1).strictlyEquals(engine.globalObject()));

    // A nested push sees the outer one as its parent.
    VScriptContext *inner = engine.pushContext();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parentContext(), pushed);
    // One pop leaves only the inner context, so the outer one becomes current again.
    engine.popContext();
    EXPECT_EQ(engine.currentContext(), pushed);

    engine.popContext();
    EXPECT_EQ(engine.currentContext(), global);
    EXPECT_FALSE(engine.isEvaluating());
    EXPECT_TRUE(MessageCapture::warnings().empty());
    // One pop more than there were pushes. It has to give the warning and leave the global context
    // in place.
    engine.popContext();
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{"VScriptEngine::popContext() doesn't match with pushContext()"});
    EXPECT_EQ(engine.currentContext(), global);
    // The variable went away with the activation of the popped context.
    EXPECT_EQ(engine.evaluate("typeof v").toString(), VString("undefined"));
}

// Everything is checked inside the body, because the scopes of a host frame exist only while the
// call lasts.
TEST_F(ContextTest, ActivationAndScopesOfAHostFrame)
{
    s_body = [&](VScriptContext *context, VScriptEngine *e) {
        VScriptValue activation = context->activationObject();
        EXPECT_TRUE(context->activationObject().strictlyEquals(activation));
        // Text evaluated inside the host function declares its variables on that activation.
        e->evaluate("var local = 3;");
        EXPECT_EQ(activation.property("local").toInt32(), 3);

        VScriptValue scope = e->newObject();
        scope.setProperty("fromScope", VScriptValue(e, 11));
        context->pushScope(scope);
        // Both names resolve at once: 11 from the pushed scope and 3 from the activation behind
        // it.
        EXPECT_EQ(e->evaluate("fromScope + local").toInt32(), 14);
        // popScope() hands back the object that was pushed, and its names are no longer visible to
        // the evaluation that follows.
        EXPECT_TRUE(context->popScope().strictlyEquals(scope));
        EXPECT_EQ(e->evaluate("typeof fromScope").toString(), VString("undefined"));

        VScriptValue holder = e->newObject();
        // Declarations evaluated after this go to `holder` instead of the earlier activation.
        context->setActivationObject(holder);
        e->evaluate("var held = 1;");
        EXPECT_EQ(holder.property("held").toInt32(), 1);
        EXPECT_TRUE(context->activationObject().strictlyEquals(holder));
        return VScriptValue();
    };
    engine.evaluate("f();");
    // Neither `local` nor `held` reached the global object, so both read "undefined" and the two
    // words join into one string.
    EXPECT_EQ(engine.evaluate("typeof local + typeof held").toString(), VString("undefinedundefined"));
}

TEST_F(ContextTest, NestedEvaluationInsideAHostFunction)
{
    // Returns its own backtrace joined into one string, which travels back through the inner
    // evaluation and `f` to the outer result.
    VScriptValue second = engine.newFunction([](VScriptContext *context, VScriptEngine *) {
        return VScriptValue(context->engine(), context->backtrace().join(VString(VLatin1String(" | "))));
    });
    engine.globalObject().setProperty("g", second);
    s_body = [&](VScriptContext *, VScriptEngine *e) { return e->evaluate("g(5)"); };
    EXPECT_EQ(engine.evaluate("\nf('a')", "outer.js").toString(),
              VString("<native>(5) at -1 | <eval>() at 1 | <native>('a') at -1 | <global>() at outer.js:2"));
}

TEST_F(ContextTest, PoppingTheLastScopeLeavesAnEmptyNodeOnlyTheGlobalObjectRefills)
{
    VScriptContext *pushed = engine.pushContext();
    ASSERT_NE(pushed, nullptr);
    // Asked for first, so that the activation is in the scope chain and is the first thing popped.
    VScriptValue activation = pushed->activationObject();
    EXPECT_TRUE(pushed->popScope().strictlyEquals(activation));
    EXPECT_TRUE(pushed->popScope().strictlyEquals(engine.globalObject()));
    EXPECT_TRUE(pushed->scopeChain().isEmpty());
    // Popping an empty chain gives an invalid value and no warning, as the exact warning list
    // below confirms.
    EXPECT_FALSE(pushed->popScope().isValid());

    // An empty chain accepts only the global object as its first entry, so this object is refused
    // and the chain stays empty.
    pushed->pushScope(engine.newObject());
    EXPECT_EQ(
        MessageCapture::warnings(),
        std::vector<std::string>{
            "VScriptContext::pushScope() failed: initial object in scope chain has to be the Global Object"});
    pushed->pushScope(engine.globalObject());
    ASSERT_EQ(pushed->scopeChain().size(), 1);
    EXPECT_TRUE(pushed->scopeChain().at(0).strictlyEquals(engine.globalObject()));
    engine.popContext();
    // Emptying the pushed context's chain must not affect later evaluations, which still find the
    // built-in objects.
    EXPECT_EQ(engine.evaluate("typeof Math.max").toString(), VString("function"));
    EXPECT_EQ(MessageCapture::warnings().size(), 1u);
}

TEST_F(ContextTest, WarningsOfContextOperations)
{
    VScriptContext *global = engine.currentContext();
    // Gives an invalid value and logs the first of the four warnings compared below.
    EXPECT_FALSE(global->returnValue().isValid());
    VScriptEngine other;
    VScriptValue foreign = other.newObject();
    // Each of the three calls gets an object from another engine. Each has to refuse it with its
    // own warning, and the messages are compared in call order.
    global->setThisObject(foreign);
    global->setActivationObject(foreign);
    global->pushScope(foreign);
    EXPECT_EQ(
        MessageCapture::warnings(),
        (std::vector<std::string>{
            "VScriptContext::returnValue() not implemented",
            "VScriptContext::setThisObject() failed: cannot set an object created in a different engine",
            "VScriptContext::setActivationObject() failed: cannot set an object created in a different "
            "engine",
            "VScriptContext::pushScope() failed: cannot push an object created in a different engine"}));
    // The refused object has not taken effect: the global context still has the global object as
    // its activation.
    EXPECT_TRUE(global->activationObject().strictlyEquals(engine.globalObject()));
}

TEST_F(ContextTest, ContextInfoSnapshots)
{
    // Filled during the call but read after the program has ended, when the contexts are gone, so
    // each info must hold its own data.
    std::vector<VScriptContextInfo> infos;
    s_body = [&](VScriptContext *context, VScriptEngine *) {
        // Index 0 is the host frame. Indexes 1 and 2 are both the script function `outer`, taken
        // at the same moment so that they can be compared.
        infos.push_back(VScriptContextInfo(context));
        infos.push_back(VScriptContextInfo(context->parentContext()));
        infos.push_back(VScriptContextInfo(context->parentContext()));
        return VScriptValue();
    };
    engine.evaluate("function outer(first, second) {\n  f();\n}\nouter();", "info.js", 20);
    ASSERT_EQ(infos.size(), 3u);
    const VScriptContextInfo &host = infos[0];
    EXPECT_FALSE(host.isNull());
    EXPECT_EQ(host.functionType(), VScriptContextInfo::NativeFunctionType);
    EXPECT_EQ(host.lineNumber(), -1);
    EXPECT_EQ(host.scriptId(), -1);

    const VScriptContextInfo &outer = infos[1];
    EXPECT_EQ(outer.functionName(), VString("outer"));
    EXPECT_EQ(outer.functionType(), VScriptContextInfo::ScriptFunctionType);
    EXPECT_EQ(outer.fileName(), VString("info.js"));
    EXPECT_EQ(outer.lineNumber(), 21);
    EXPECT_EQ(outer.functionStartLineNumber(), 20);
    EXPECT_EQ(outer.functionEndLineNumber(), 22);
    EXPECT_EQ(outer.functionParameterNames(), VStringList() << VString("first") << VString("second"));
    EXPECT_NE(outer.scriptId(), -1);
    EXPECT_EQ(outer.columnNumber(), -1);
    EXPECT_TRUE(infos[2] == outer) << "two snapshots of one moment agree field by field";

    VScriptContextInfo null;
    EXPECT_TRUE(null.isNull());
    // A null context gives the same null info as the default constructor, with line -1 and the
    // native function type.
    EXPECT_TRUE(VScriptContextInfo(nullptr).isNull());
    EXPECT_EQ(null.lineNumber(), -1);
    EXPECT_EQ(null.functionType(), VScriptContextInfo::NativeFunctionType);
    EXPECT_TRUE(null == VScriptContextInfo());
    EXPECT_TRUE(null != outer);

    VByteArray bytes;
    {
        // In a block of its own, so that the writing stream is finished before the bytes are read.
        VDataStream out(&bytes, VDataStream::WriteOnly);
        out << outer << null;
    }
    VDataStream in(bytes);
    // Read in the order they were written: first the full info, then the null one.
    VScriptContextInfo readBack, readNull;
    in >> readBack >> readNull;
    EXPECT_TRUE(readBack == outer);
    EXPECT_EQ(readBack.functionParameterNames(), outer.functionParameterNames());
    // A null info keeps its default values through writing and reading.
    EXPECT_EQ(readNull.lineNumber(), -1);
    EXPECT_EQ(readNull.functionType(), VScriptContextInfo::NativeFunctionType);

    // Reading into a copy leaves the info it was copied from alone.
    VScriptContextInfo copy = outer;
    VDataStream again(bytes);
    VScriptContextInfo skipped;
    // A new stream starts at the beginning of the bytes again, so the first read takes the full
    // info out of the way and `copy` receives the null one.
    again >> skipped >> copy;
    // `copy` was made from `outer`, so this would fail if reading changed data that the two share.
    EXPECT_EQ(outer.functionName(), VString("outer"));
    EXPECT_TRUE(copy.functionName().isEmpty());
}

} // namespace
