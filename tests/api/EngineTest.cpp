// The engine frame through the public interface: construction, the global object and its
// replacement, contexts, exceptions and evaluation results, identities, string handles, and
// engines used in turn on one thread and side by side on two.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptstring.h>
#include <vscriptversion.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using ScriptEngineTest = EngineTest;

TEST_F(ScriptEngineTest, FreshEngine)
{
    // Checked first, so that creating the engine is shown to log nothing by itself.
    EXPECT_TRUE(MessageCapture::messages().empty());
    EXPECT_FALSE(engine.isEvaluating());
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_FALSE(engine.uncaughtException().isValid());
    // With no exception recorded the three queries answer with an invalid value, line -1 and an
    // empty list; a reader of the line number must treat -1 as "no line".
    EXPECT_EQ(engine.uncaughtExceptionLineNumber(), -1);
    EXPECT_TRUE(engine.uncaughtExceptionBacktrace().isEmpty());
    EXPECT_EQ(engine.processEventsInterval(), -1);
    EXPECT_EQ(engine.agent(), nullptr);
    EXPECT_TRUE(engine.nullValue().isNull());
    EXPECT_TRUE(engine.undefinedValue().isUndefined());
    EXPECT_EQ(engine.nullValue().engine(), &engine);
    EXPECT_STREQ(engine.metaObject()->className(), "VScriptEngine");
}

// The library the test runs with is the one its headers describe, and the macros agree.
TEST(LibraryVersion, TheRunTimeVersionIsTheHeadersVersion)
{
    EXPECT_STREQ(vScriptVersion(), VSCRIPT_VERSION_STR);
    // The number packs major, minor and patch into bits 16 and up, 8 to 15 and 0 to 7: 0x010203
    // would read back as "1.2.3".
    EXPECT_EQ(std::to_string(VSCRIPT_VERSION >> 16) + '.' + std::to_string((VSCRIPT_VERSION >> 8) & 0xff) +
                  '.' + std::to_string(VSCRIPT_VERSION & 0xff),
              VSCRIPT_VERSION_STR);
    // Packed versions must order like versions: 0.255.255 is 65535, one below 1.0.0 at 65536. A
    // static_assert also requires the macro to stay a constant expression.
    static_assert(VSCRIPT_VERSION_CHECK(0, 255, 255) < VSCRIPT_VERSION_CHECK(1, 0, 0), "");
}

TEST_F(ScriptEngineTest, MetaObjectHasTheSignalAndThePrivateSlot)
{
    const VMetaObject *meta = engine.metaObject();
    // Methods inherited from the base class come before this offset, so the difference below
    // counts just what the engine class declares itself.
    int offset = meta->methodOffset();
    ASSERT_EQ(meta->methodCount() - offset, 2);
    // The checks go by position: the signal has to come first and the private slot right after it.
    EXPECT_EQ(meta->method(offset).methodType(), VMetaMethod::Signal);
    EXPECT_EQ(meta->method(offset + 1).methodType(), VMetaMethod::Slot);
    EXPECT_EQ(meta->method(offset + 1).access(), VMetaMethod::Private);
    EXPECT_GE(meta->indexOfSignal("signalHandlerException(VScriptValue)"), 0);
}

TEST_F(ScriptEngineTest, HelperFunctionsOnTheGlobalObject)
{
    VScriptValue global = engine.globalObject();
    for (const char *name : {"print", "gc", "version"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(global.property(name).isFunction());
        EXPECT_EQ(global.propertyFlags(name), 0u); // writable, enumerable, deletable
    }
    EXPECT_TRUE(global.property("gc").call().isUndefined());
    EXPECT_EQ(global.property("version").call().toInt32(), 1);
}

TEST_F(ScriptEngineTest, GlobalObjectIdentityAndReplacement)
{
    VScriptValue original = engine.globalObject();
    ASSERT_TRUE(original.isObject());
    EXPECT_TRUE(engine.globalObject().strictlyEquals(original));
    // An object id must lead back to the same object for as long as the object lives.
    EXPECT_EQ(engine.objectById(original.objectId()).objectId(), original.objectId());

    original.setProperty("answer", VScriptValue(42));
    VScriptValue replacement = engine.newObject();
    replacement.setProperty("onlyHere", VScriptValue(1));
    engine.setGlobalObject(replacement);
    EXPECT_TRUE(engine.globalObject().strictlyEquals(replacement));
    // The original stays reachable through the handle taken before.
    EXPECT_EQ(original.property("answer").toInt32(), 42);
    EXPECT_FALSE(original.property("onlyHere").isValid());

    // Neither a number nor null can serve as the global object, so both calls must leave the
    // replacement in place.
    engine.setGlobalObject(VScriptValue(3));
    engine.setGlobalObject(engine.nullValue());
    EXPECT_TRUE(engine.globalObject().strictlyEquals(replacement));

    engine.setGlobalObject(original);
    EXPECT_TRUE(engine.globalObject().strictlyEquals(original));
    EXPECT_EQ(engine.globalObject().property("answer").toInt32(), 42);
    // The replacement is no longer the global object here, so the handle held by this test is what
    // must keep it alive through the collection.
    engine.collectGarbage();
    EXPECT_EQ(replacement.property("onlyHere").toInt32(), 1);
}

TEST_F(ScriptEngineTest, CustomGlobalObjectTakesDeclarationsAndLookups)
{
    VScriptValue original = engine.globalObject();
    // Declared before the switch, compiled and cached in the original.
    engine.evaluate("var x = 'orig'; function readX() { return x; } readX(); readX();");
    // A plain new object lacks the built-in constructors, which is why the typeof check below gets
    // "undefined". typeof is used since naming a missing variable any other way would throw.
    VScriptValue custom = engine.newObject();
    custom.setProperty("x", VScriptValue("custom"));
    // Nothing of the original is seen through the custom object but what the host puts there.
    custom.setProperty("eval", original.property("eval"));
    engine.setGlobalObject(custom);
    EXPECT_EQ(engine.evaluate("typeof Object").toString(), VString("undefined"));

    // The name is looked up once from program code and once from inside a function, because both
    // must end at the custom object.
    EXPECT_EQ(engine.evaluate("x").toString(), VString("custom"));
    EXPECT_EQ(engine.evaluate("(function () { return x; })()").toString(), VString("custom"));
    // The function is called only after x has been reassigned, so it has to read the current
    // value: 'changed' + 1 gives "changed1".
    engine.evaluate("var declared = 1; function fromCustom() { return x + declared; } x = 'changed';");
    EXPECT_EQ(custom.property("declared").toInt32(), 1);
    EXPECT_TRUE(custom.property("fromCustom").isFunction());
    EXPECT_EQ(custom.property("x").toString(), VString("changed"));
    EXPECT_EQ(engine.evaluate("fromCustom()").toString(), VString("changed1"));
    // Declarations and assignments made under the custom object must not leak into the original,
    // whose x keeps its first value.
    EXPECT_FALSE(original.property("declared").isValid());
    EXPECT_EQ(original.property("x").toString(), VString("orig"));
    // Functions compiled in the custom global resolve their names there, also through eval.
    EXPECT_EQ(engine.evaluate("eval('var viaEval = 2'); viaEval").toInt32(), 2);
    EXPECT_EQ(custom.property("viaEval").toInt32(), 2);

    engine.setGlobalObject(original);
    EXPECT_EQ(engine.evaluate("x").toString(), VString("orig"));
    // readX() was compiled, and called twice, before the switch. Running other code under the
    // custom object must not have redirected its lookup of x.
    EXPECT_EQ(engine.evaluate("readX()").toString(), VString("orig"));
    EXPECT_EQ(engine.evaluate("typeof declared + typeof fromCustom + typeof viaEval").toString(),
              VString("undefinedundefinedundefined"));
    engine.evaluate("var back = 3;");
    EXPECT_EQ(original.property("back").toInt32(), 3);
    EXPECT_FALSE(custom.property("back").isValid());
}

TEST_F(ScriptEngineTest, GlobalObjectOfAnotherEngineIsIgnored)
{
    VScriptEngine other;
    // The handle is declared after its engine and is therefore destroyed before it.
    VScriptValue foreign = other.newObject();
    VScriptValue before = engine.globalObject();
    engine.setGlobalObject(foreign);
    EXPECT_TRUE(engine.globalObject().strictlyEquals(before));
}

TEST_F(ScriptEngineTest, ContextsOutsideEvaluation)
{
    VScriptContext *global = engine.currentContext();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->engine(), &engine);
    EXPECT_EQ(global->parentContext(), nullptr);
    // No code is running, so the one global frame is listed with -1 in place of a line.
    EXPECT_EQ(global->backtrace(), VStringList() << VString("<global>() at -1"));

    // Nothing was pushed, so this pop has no partner: it must warn and leave the global context
    // current instead of removing it.
    engine.popContext();
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{"VScriptEngine::popContext() doesn't match with pushContext()"});
    // Counts messages of every type, so the warning may not be accompanied by another message.
    ASSERT_EQ(MessageCapture::messages().size(), 1u);
    EXPECT_EQ(MessageCapture::messages()[0].file, "api/vscriptengine.cpp");
    EXPECT_EQ(MessageCapture::messages()[0].category, "default");
    EXPECT_EQ(engine.currentContext(), global);
    EXPECT_FALSE(engine.isEvaluating());

    // A pushed context, when the engine can make one, is popped back to the global context.
    if (VScriptContext *pushed = engine.pushContext()) {
        EXPECT_NE(pushed, global);
        // A pushed context alone makes the engine count as evaluating, even though no script runs
        // in it.
        EXPECT_TRUE(engine.isEvaluating());
        engine.popContext();
        EXPECT_EQ(engine.currentContext(), global);
        // Still the one warning from the unmatched pop above; a matched pop adds none.
        EXPECT_EQ(MessageCapture::warnings().size(), 1u);
    }
}

TEST_F(ScriptEngineTest, AbortOutsideEvaluationDoesNothing)
{
    // With no evaluation to end, the value 5 must not turn up as an uncaught exception.
    engine.abortEvaluation(VScriptValue(5));
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_FALSE(engine.isEvaluating());
}

TEST_F(ScriptEngineTest, CanEvaluateAndCheckSyntax)
{
    EXPECT_TRUE(engine.canEvaluate("1 + 2"));
    // More text could still close this function, so the program is incomplete. That is the case
    // canEvaluate() answers with false; an error that no further text can mend gives true.
    EXPECT_FALSE(engine.canEvaluate("function f() {"));
    EXPECT_TRUE(engine.canEvaluate("1 + + + )")); // wrong, but not incomplete
    EXPECT_EQ(VScriptEngine::checkSyntax("1 +").state(), VScriptSyntaxCheckResult::IntermediateState);
    EXPECT_EQ(VScriptEngine::checkSyntax("1 + 2").state(), VScriptSyntaxCheckResult::ValidState);
}

TEST_F(ScriptEngineTest, StringHandles)
{
    VScriptString a = engine.toStringHandle("name");
    VScriptString b = engine.toStringHandle("name");
    VScriptString c = engine.toStringHandle("other");
    EXPECT_TRUE(a.isValid());
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != c);
    // Equal handles must hash alike, or a hash container would miss a key looked up through a
    // second handle.
    EXPECT_EQ(vHash(a), vHash(b));
    EXPECT_EQ(vHash(VScriptString()), 0u);
    EXPECT_EQ(a.toString(), VString("name"));
    EXPECT_EQ(VString(c), VString("other"));
    VScriptString copy = a;
    copy = c;
    EXPECT_TRUE(copy == c);

    // An array index is a canonical decimal number up to 4294967294, which is 2^32 - 2. The next
    // number is already out of range, and "042" fails for its leading zero.
    struct IndexCase {
        const char *text;
        bool ok;
        quint32 index;
    };
    const IndexCase cases[] = {
        {"0", true, 0},           {"42", true, 42},  {"4294967294", true, 4294967294u},
        {"4294967295", false, 0}, {"042", false, 0}, {"-1", false, 0},
        {"1.5", false, 0},        {"", false, 0},    {"x", false, 0},
    };
    for (const IndexCase &ic : cases) {
        SCOPED_TRACE(ic.text);
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the test.
        bool ok = !ic.ok;
        quint32 index = engine.toStringHandle(ic.text).toArrayIndex(&ok);
        EXPECT_EQ(ok, ic.ok);
        // On failure the result is 4294967295, which is itself no valid index and so cannot be
        // mistaken for one.
        EXPECT_EQ(index, ic.ok ? ic.index : quint32(-1));
    }
    bool ok = true;
    EXPECT_EQ(VScriptString().toArrayIndex(&ok), quint32(-1));
    EXPECT_FALSE(ok);
}

TEST_F(ScriptEngineTest, AdditionalMemoryCostOfAnySize)
{
    // The sizes cover a negative one, both sides of the 256 threshold and a full gibibyte. They
    // are only reported, never allocated, and the engine must still collect and work afterwards.
    for (int size : {-1, 0, 256, 257, 1 << 20, 1 << 30})
        engine.reportAdditionalMemoryCost(size);
    engine.collectGarbage();
    EXPECT_TRUE(engine.globalObject().property("version").isFunction());
}

TEST_F(ScriptEngineTest, ProcessEventsInterval)
{
    engine.setProcessEventsInterval(100);
    EXPECT_EQ(engine.processEventsInterval(), 100);
    engine.setProcessEventsInterval(-1);
    EXPECT_EQ(engine.processEventsInterval(), -1);
}

TEST(ScriptEngineLifetime, OwnedByAParent)
{
    VObject *parent = new VObject;
    VScriptEngine *engine = new VScriptEngine(parent);
    EXPECT_EQ(engine->parent(), parent);
    VScriptValue value = engine->newObject();
    // The handle outlives its engine here. Destroying the engine must turn it invalid, so that
    // both the check below and the handle's own destructor are harmless.
    delete parent; // deletes the engine
    EXPECT_FALSE(value.isValid());
}

TEST(ScriptEngineLifetime, NestedEnginesOnOneThread)
{
    VScriptEngine outer;
    VScriptValue outerObject = outer.newObject();
    {
        VScriptEngine inner;
        VScriptValue innerObject = inner.newObject();
        innerObject.setProperty("n", VScriptValue(1));
        outerObject.setProperty("n", VScriptValue(2));
        // Both engines live on one thread, and collecting in one must not disturb the other's
        // objects or the state the thread keeps for it.
        outer.collectGarbage();
        inner.collectGarbage();
        EXPECT_EQ(innerObject.property("n").toInt32(), 1);
    }
    // The inner engine is gone by now; allocating and collecting in the outer one shows that its
    // destruction took nothing shared with it.
    outerObject.setProperty("m", VScriptValue(&outer, "after"));
    outer.collectGarbage();
    EXPECT_EQ(outerObject.property("n").toInt32(), 2);
    EXPECT_EQ(outerObject.property("m").toString(), VString("after"));
}

TEST(ScriptEngineThreads, TwoEnginesOnTwoThreads)
{
    std::atomic<int> failures{0};
    // Each thread creates, uses and destroys an engine of its own. The seeds lie far apart, so a
    // value that strayed from one engine into the other would show as a mismatch.
    auto work = [&failures](int seed) {
        VScriptEngine engine;
        VScriptValue object = engine.newObject();
        for (int i = 0; i < 200; ++i) {
            VString name = VString("k") + VString::number(i % 17);
            object.setProperty(name, VScriptValue(&engine, seed + i));
            if (i % 50 == 0)
                engine.collectGarbage();
        }
        // Only 17 names exist, so the last 17 rounds hold the final values. For seed 1000, i = 183
        // wrote 1183 to "k13", since 183 % 17 is 13.
        for (int i = 200 - 17; i < 200; ++i) {
            VString name = VString("k") + VString::number(i % 17);
            if (object.property(name).toInt32() != seed + i)
                ++failures;
        }
        // Both threads make handles for the same text at once, so a table of names shared without
        // protection could show up here.
        if (engine.toStringHandle("k3") != engine.toStringHandle("k3"))
            ++failures;
    };
    std::thread first(work, 1000), second(work, 5000);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
