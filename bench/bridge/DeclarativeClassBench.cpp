// Reading a host-computed property of a declarative object a million times, against the same
// loop over a plain object's stored property and over a script-class object whose class computes
// the property: the cost of the lean path next to the ordinary and the general one.

#include <vcoreapplication.h>
#include <vscriptclass.h>
#include <vscriptdeclarativeclass.h>
#include <vscriptengine.h>
#include <vscriptstring.h>

#include <benchmark/benchmark.h>

namespace {

// The closing expression makes the sum the program's result, which runLoop checks. Resetting sum
// at the start keeps repeated evaluations on one engine independent.
const char *const loop = "var sum = 0; for (var i = 0; i < 1000000; i++) sum += target.width; sum";

void runLoop(benchmark::State &state, VScriptEngine &engine, const VScriptValue &target)
{
    engine.globalObject().setProperty("target", target);
    for (auto _ : state) {
        VScriptValue sum = engine.evaluate(loop);
        // Each target reports a width of 3, so a million reads add up to 3000000. A missing
        // property would make the sum NaN, which converts to 0 and fails the test.
        if (engine.hasUncaughtException() || sum.toInt32() != 3000000)
            state.SkipWithError("the loop did not read the property");
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}

struct Box : VScriptDeclarativeClass::Object {
    int width = 3;
};

// Computes width from the host object behind the script object. The identifier is made once in the
// constructor, so a query is a single comparison.
class BoxClass : public VScriptDeclarativeClass {
public:
    explicit BoxClass(VScriptEngine *engine)
        : VScriptDeclarativeClass(engine), width(createPersistentIdentifier(VString("width")))
    {
    }
    QueryFlags queryProperty(Object *, const Identifier &name, QueryFlags flags) override
    {
        // Claims only reads of width: the mask drops any other access asked about, and other names
        // get 0.
        return name == width.identifier ? (flags & ReadAccessHandled) : 0;
    }
    Value property(Object *object, const Identifier &) override
    {
        // Ignores the name because queryProperty() claims just one. The cast relies on objects of
        // this class being created with a Box, as the benchmark below does.
        return Value(engine(), static_cast<Box *>(object)->width);
    }

    PersistentIdentifier width;
};

// The general-path counterpart: it matches the name as a script string handle and answers with a
// constant, so the figure is mostly the cost of the dispatch.
class BoxScriptClass : public VScriptClass {
public:
    explicit BoxScriptClass(VScriptEngine *engine)
        : VScriptClass(engine), width(engine->toStringHandle("width"))
    {
    }
    QueryFlags queryProperty(const VScriptValue &, const VScriptString &name, QueryFlags flags,
                             uint *) override
    {
        return name == width ? (flags & ReadAccessHandled) : 0;
    }
    VScriptValue property(const VScriptValue &, const VScriptString &, uint) override
    {
        return VScriptValue(3);
    }

    VScriptString width;
};

void BM_PlainPropertyRead(benchmark::State &state)
{
    VScriptEngine engine;
    runLoop(state, engine, engine.evaluate("({ width: 3 })"));
}
BENCHMARK(BM_PlainPropertyRead)->Unit(benchmark::kMillisecond);

void BM_DeclarativePropertyRead(benchmark::State &state)
{
    VScriptEngine engine;
    // Declared after the engine it is built on, so it is destroyed first.
    BoxClass boxes(&engine);
    runLoop(state, engine, VScriptDeclarativeClass::newObject(&engine, &boxes, new Box));
}
BENCHMARK(BM_DeclarativePropertyRead)->Unit(benchmark::kMillisecond);

void BM_ScriptClassPropertyRead(benchmark::State &state)
{
    VScriptEngine engine;
    BoxScriptClass boxes(&engine);
    runLoop(state, engine, engine.newObject(&boxes));
}
BENCHMARK(BM_ScriptClassPropertyRead)->Unit(benchmark::kMillisecond);

} // namespace

// Written out in place of BENCHMARK_MAIN() so that the application object exists before the first
// engine is created and outlives the last.
int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
