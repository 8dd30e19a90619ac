// Reading and writing an indexed property of a script-class object (a byte buffer) a million
// times, against the same loop over a plain array: the cost of asking a host class for every
// access, and of that the engine's share (a class that does no work).

#include "bytebuffer.h"

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <benchmark/benchmark.h>

namespace {

// Each access reads one element and writes it back incremented.
const char *const loop =
    "for (var i = 0; i < 1000000; i++) { var k = i & 255; target[k] = (target[k] + 1) & 255; }";

void runLoop(benchmark::State &state, VScriptEngine &engine, const VScriptValue &target)
{
    engine.globalObject().setProperty("target", target);
    for (auto _ : state) {
        engine.evaluate(loop);
        if (engine.hasUncaughtException())
            state.SkipWithError("the loop threw");
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}

void BM_ArrayIndexedReadWrite(benchmark::State &state)
{
    VScriptEngine engine;
    runLoop(state, engine, engine.evaluate("var a = []; for (var i = 0; i < 256; i++) a[i] = 0; a"));
}
BENCHMARK(BM_ArrayIndexedReadWrite)->Unit(benchmark::kMillisecond);

void BM_ScriptClassIndexedReadWrite(benchmark::State &state)
{
    VScriptEngine engine;
    ByteBufferClass buffers(&engine);
    runLoop(state, engine, buffers.newBuffer(256));
}
BENCHMARK(BM_ScriptClassIndexedReadWrite)->Unit(benchmark::kMillisecond);

// The engine's share of the cost: a class that answers every name with one stored value and
// drops writes, doing no work of its own.
class ConstantClass : public VScriptClass {
public:
    explicit ConstantClass(VScriptEngine *engine) : VScriptClass(engine), m_value(engine, 1) {}
    QueryFlags queryProperty(const VScriptValue &, const VScriptString &, QueryFlags flags, uint *) override
    {
        return flags;
    }
    VScriptValue property(const VScriptValue &, const VScriptString &, uint) override { return m_value; }

private:
    VScriptValue m_value;
};

void BM_ConstantClassIndexedReadWrite(benchmark::State &state)
{
    VScriptEngine engine;
    ConstantClass constant(&engine);
    runLoop(state, engine, engine.newObject(&constant));
}
BENCHMARK(BM_ConstantClassIndexedReadWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    VCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
