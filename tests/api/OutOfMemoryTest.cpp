// Memory that runs out with the engine's reserve already spent shows as std::bad_alloc from
// whatever allocated. Through every entry point of the embedding interface it must come back as
// the catchable "Out of memory" error, never as the C++ exception, and the engine must stay usable.
// A host function that throws std::bad_alloc stands in for the allocation that failed.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptvalue.h>

#include <functional>
#include <new>

namespace {

VScriptValue failingAllocation(VScriptContext *, VScriptEngine *)
{
    throw std::bad_alloc();
}

class OutOfMemoryTest : public EngineTest {
protected:
    OutOfMemoryTest()
    {
        failing = engine.newFunction(failingAllocation);
        engine.globalObject().setProperty("allocate", failing);
        holder = engine.newObject();
        holder.setProperty("value", failing, VScriptValue::GetterProperty | VScriptValue::SetterProperty);
        engine.globalObject().setProperty("holder", holder);
    }

    // The engine answers ordinary work afterwards, from script and from the host.
    void expectUsable()
    {
        engine.clearExceptions();
        EXPECT_EQ(engine.evaluate("[3, 1, 2].sort().join()").toString().toStdString(), "1,2,3");
        EXPECT_EQ(engine.evaluate("(function f(n) { return n ? f(n - 1) + 1 : 0; })(500)").toInt32(), 500);
        EXPECT_FALSE(engine.hasUncaughtException());
    }

    VScriptValue failing;
    VScriptValue holder;
};

TEST_F(OutOfMemoryTest, EveryEntryPointAnswersTheError)
{
    struct Case {
        const char *entry;
        std::function<VScriptValue()> run;
    } cases[] = {
        {"evaluate", [&] { return engine.evaluate("allocate()"); }},
        {"evaluate through a getter", [&] { return engine.evaluate("holder.value"); }},
        {"evaluate through a nested call",
         [&] { return engine.evaluate("[1].map(function () { return allocate(); })"); }},
        {"call", [&] { return failing.call(); }},
        {"construct", [&] { return failing.construct(); }},
        {"property", [&] { return holder.property("value"); }},
        {"setProperty",
         [&] {
             holder.setProperty("value", VScriptValue(7));
             return engine.uncaughtException();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        VScriptValue result;
        EXPECT_NO_THROW(result = c.run());
        EXPECT_TRUE(result.isError());
        EXPECT_EQ(result.toString().toStdString(), "Error: Out of memory");
        expectUsable();
    }
}

TEST_F(OutOfMemoryTest, ScriptsCatchTheErrorAndGoOn)
{
    // Thrown from the instruction that ran out, so handlers, finally blocks and the frames of the
    // calls in between unwind as for any exception; a thousand failures leave no frame behind.
    VScriptValue result = engine.evaluate(
        "var caught = 0, cleaned = 0;"
        "function deep(n) { try { return n ? deep(n - 1) : allocate(); } finally { cleaned++; } }"
        "for (var i = 0; i < 1000; i++) { try { deep(20); } catch (e) { if (String(e) === 'Error: Out of "
        "memory') caught++; } }"
        "caught + ' ' + cleaned");
    EXPECT_EQ(result.toString().toStdString(), "1000 21000");
    expectUsable();
}

} // namespace
