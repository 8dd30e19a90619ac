// The object bridge against the pure-script operation it stands for, a million of each per run:
// a host slot call with two int arguments against a script function call, a host property read
// and write against a plain property read and write, and a host signal delivered to a connected
// script function against a direct script call. The memory figure is the heap and malloc bytes
// one more wrapper costs, beyond its host object.

#include <vcoreapplication.h>
#include <vobject.h>
#include <vscriptengine.h>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

namespace {

class Counter : public VObject {
    V_OBJECT(Counter)
public:
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }
    int add(int a, int b) { return a + b; }
    void ticked(int value) { vEmit(this, &Counter::ticked, value); }

private:
    int m_value = 0;
};

} // namespace

V_OBJECT_DESCRIPTION(Counter, VObject)
{
    meta.signal("ticked(int value)", &Counter::ticked);
    meta.slot("int add(int a, int b)", &Counter::add);
    meta.property("int value", &Counter::value).write(&Counter::setValue);
}

namespace {

constexpr int operations = 1000000;

VCoreApplication &application()
{
    static int argc = 1;
    static char name[] = "bridge_bench";
    static char *argv[] = {name, nullptr};
    static VCoreApplication app(argc, argv);
    return app;
}

struct Setup {
    Setup()
    {
        application();
        engine.reset(new VScriptEngine);
        engine->globalObject().setProperty(VString("counter"), engine->newVObject(&counter));
        engine->evaluate(VString("var plain = { value: 0 }; function add(a, b) { return a + b; }"
                                 "var calls = 0; function handler(v) { calls += v; }"));
    }
    Counter counter;
    std::unique_ptr<VScriptEngine> engine;
};

void runLoop(benchmark::State &state, const char *body)
{
    Setup setup;
    VString program = VString("(function () { var x = 0; for (var i = 0; i < 1000000; ++i) { ") +
                      VString(body) + VString(" } return x; })()");
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.engine->evaluate(program).toNumber());
    state.SetItemsProcessed(state.iterations() * operations);
}

void BM_HostSlotCall(benchmark::State &state)
{
    runLoop(state, "x = counter.add(i, 1);");
}
void BM_ScriptFunctionCall(benchmark::State &state)
{
    runLoop(state, "x = add(i, 1);");
}
void BM_HostPropertyRead(benchmark::State &state)
{
    runLoop(state, "x = counter.value;");
}
void BM_PlainPropertyRead(benchmark::State &state)
{
    runLoop(state, "x = plain.value;");
}
void BM_HostPropertyWrite(benchmark::State &state)
{
    runLoop(state, "counter.value = i;");
}
void BM_PlainPropertyWrite(benchmark::State &state)
{
    runLoop(state, "plain.value = i;");
}
void BM_ScriptCallOfHandler(benchmark::State &state)
{
    runLoop(state, "handler(1);");
}

void BM_HostSignalToScriptHandler(benchmark::State &state)
{
    Setup setup;
    setup.engine->evaluate(VString("counter.ticked.connect(handler);"));
    for (auto _ : state) {
        for (int i = 0; i < operations; ++i)
            setup.counter.ticked(1);
    }
    state.SetItemsProcessed(state.iterations() * operations);
}

// Heap cells and malloc bytes of one more wrapper of an object that has none yet (its bridge
// record included), with no cached members.
void BM_WrapperMemory(benchmark::State &state)
{
    Setup setup;
    const int count = 10000;
    std::vector<std::unique_ptr<Counter>> objects;
    for (int i = 0; i < count; ++i)
        objects.emplace_back(new Counter);
    VScriptValue array = setup.engine->evaluate(VString("[]"));
    setup.engine->collectGarbage();
    double bytes = 0;
    for (auto _ : state) {
        size_t before = mallinfo2().uordblks;
        for (int i = 0; i < count; ++i)
            array.setProperty(quint32(i), setup.engine->newVObject(objects[size_t(i)].get()));
        size_t after = mallinfo2().uordblks;
        // Each wrapper is one heap cell besides its malloc'd records; the array's storage of
        // 10000 values is not the wrappers' and is taken off.
        bytes = double(after - before - count * sizeof(void *)) / count + double(8 * sizeof(void *));
    }
    state.counters["bytes_per_wrapper"] = bytes;
}

} // namespace

BENCHMARK(BM_HostSlotCall)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScriptFunctionCall)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HostPropertyRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainPropertyRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HostPropertyWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainPropertyWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_HostSignalToScriptHandler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScriptCallOfHandler)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WrapperMemory)->Iterations(1);

BENCHMARK_MAIN();
