// Host data conversion against the script doing the same work: a 100,000-element variant list
// and a 10,000-key variant map converted to script and back, against a script loop that builds
// the array with push; and calls of a host function made by newFunction with two numbers,
// against calls of an empty script function with the same arguments. Every figure is per
// element or per call (items per second).

#include <vcoreapplication.h>
#include <vscriptengine.h>
#include <vscriptprogram.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int listSize = 100000;
constexpr int mapSize = 10000;
constexpr int callCount = 1000000;

VVariantList makeList()
{
    VVariantList list;
    list.reserve(listSize);
    for (int i = 0; i < listSize; ++i)
        list.append(i % 2 ? VVariant(i) : VVariant(i + 0.5));
    return list;
}

VVariantMap makeMap()
{
    VVariantMap map;
    for (int i = 0; i < mapSize; ++i)
        map.insert(VString(VLatin1String("key")) + VString::number(i), VVariant(i));
    return map;
}

void ListToScript(benchmark::State &state)
{
    VScriptEngine engine;
    const VVariantList list = makeList();
    for (auto _ : state) {
        VScriptValue array = vScriptValueFromValue(&engine, list);
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * listSize);
}

void ListFromScript(benchmark::State &state)
{
    VScriptEngine engine;
    const VScriptValue array = vScriptValueFromValue(&engine, makeList());
    for (auto _ : state) {
        VVariantList back = vScriptValueToValue<VVariantList>(array);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * listSize);
}

// The script builds the same array itself, one push per element.
void ScriptPushLoop(benchmark::State &state)
{
    VScriptEngine engine;
    const VScriptProgram program(
        VString("var a = []; for (var i = 0; i < 100000; ++i) a.push(i % 2 ? i : i + 0.5); a"));
    for (auto _ : state) {
        VScriptValue array = engine.evaluate(program);
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * listSize);
}

void MapToScript(benchmark::State &state)
{
    VScriptEngine engine;
    const VVariantMap map = makeMap();
    for (auto _ : state) {
        VScriptValue object = vScriptValueFromValue(&engine, map);
        benchmark::DoNotOptimize(object);
    }
    state.SetItemsProcessed(state.iterations() * mapSize);
}

void MapFromScript(benchmark::State &state)
{
    VScriptEngine engine;
    const VScriptValue object = vScriptValueFromValue(&engine, makeMap());
    for (auto _ : state) {
        VVariantMap back = vScriptValueToValue<VVariantMap>(object);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * mapSize);
}

VScriptValue emptyHostFunction(VScriptContext *, VScriptEngine *)
{
    return VScriptValue();
}

void HostFunctionCalls(benchmark::State &state)
{
    VScriptEngine engine;
    engine.globalObject().setProperty("f", engine.newFunction(emptyHostFunction, 2));
    const VScriptProgram program(VString("for (var i = 0; i < 1000000; ++i) f(i, 2.5);"));
    for (auto _ : state)
        engine.evaluate(program);
    state.SetItemsProcessed(state.iterations() * callCount);
}

void ScriptFunctionCalls(benchmark::State &state)
{
    VScriptEngine engine;
    engine.evaluate("function f(a, b) {}");
    const VScriptProgram program(VString("for (var i = 0; i < 1000000; ++i) f(i, 2.5);"));
    for (auto _ : state)
        engine.evaluate(program);
    state.SetItemsProcessed(state.iterations() * callCount);
}

BENCHMARK(ListToScript)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFromScript)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptPushLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(MapToScript)->Unit(benchmark::kMillisecond);
BENCHMARK(MapFromScript)->Unit(benchmark::kMillisecond);
BENCHMARK(HostFunctionCalls)->Unit(benchmark::kMillisecond);
BENCHMARK(ScriptFunctionCalls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    VCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
