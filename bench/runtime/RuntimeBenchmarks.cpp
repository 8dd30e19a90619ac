// Allocation throughput, collection of a live heap of numbers, monomorphic property access and
// string concatenation with resolution.

#include "ExecState.h"
#include "Identifier.h"
#include "JSArray.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "JSString.h"
#include <benchmark/benchmark.h>

namespace VS {
namespace {

// Measures heap and object operations through the engine's C++ interface, without running a
// script. Each benchmark builds its own Engine before timing starts, so no heap or structure state
// carries over between them. The constructor creates the global data, makes its identifier table
// current through scope, and then allocates the global object, whose ExecState the benchmarks pass
// to nearly every call. Setup such as names, arrays and initial properties also stays outside the
// timed loops.
struct Engine {
    Engine() : globalData(JSGlobalData::create()), scope(globalData->identifierTable)
    {
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        // Engine holds the global object by a plain pointer, so it is protected to survive
        // collections.
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
    }
    // Has to be declared before scope: members are initialized in declaration order, and scope
    // reads the identifier table from here.
    RefPtr<JSGlobalData> globalData;
    IdentifierTableScope scope;
    JSGlobalObject *globalObject;
    ExecState *exec;
};

void objectAllocation(benchmark::State &state)
{
    Engine engine;
    Structure *structure = engine.globalObject->emptyObjectStructure();
    // Nothing keeps the new object, so it is garbage by the next iteration.
    for (auto _ : state)
        benchmark::DoNotOptimize(new (engine.exec) JSObject(structure));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(objectAllocation);

void numberCellAllocation(benchmark::State &state)
{
    Engine engine;
    double value = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jsNumberCell(engine.exec, value));
        // The values run 0.5, 1.5, 2.5 and so on, each a fraction.
        value += 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(numberCellAllocation);

// A full collection with a live array of fractions (a grid of doubles, as numeric code keeps):
// the time goes to marking the number cells.
void collectLiveNumbers(benchmark::State &state)
{
    Engine engine;
    const unsigned count = static_cast<unsigned>(state.range(0));
    JSArray *array = constructEmptyArray(engine.exec, count);
    // Protected before it is filled, because the number cells allocated below could start a
    // collection while a local pointer is all that refers to the array.
    engine.globalData->heap.protect(array);
    for (unsigned i = 0; i < count; ++i)
        array->put(engine.exec, i, jsNumberCell(engine.exec, i + 0.5));
    for (auto _ : state)
        engine.globalData->heap.collectAllGarbage();
    engine.globalData->heap.unprotect(array);
    // One item is one live number per collection, so the rate can be compared across array sizes.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(collectLiveNumbers)->Arg(100000);

void monomorphicGet(benchmark::State &state)
{
    Engine engine;
    Identifier names[] = {Identifier(engine.exec, "alpha"), Identifier(engine.exec, "beta"),
                          Identifier(engine.exec, "gamma"), Identifier(engine.exec, "delta")};
    JSObject *object = new (engine.exec) JSObject(engine.globalObject->emptyObjectStructure());
    for (int i = 0; i < 4; ++i)
        object->putDirect(names[i], jsNumber(engine.exec, i));
    size_t i = 0;
    for (auto _ : state) {
        PropertySlot slot(object);
        // The mask walks the four names in turn, 0, 1, 2, 3, 0, on one object whose shape stays
        // the same.
        benchmark::DoNotOptimize(object->getPropertySlot(engine.exec, names[i++ & 3], slot));
        benchmark::DoNotOptimize(slot.getValue(engine.exec, names[0]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(monomorphicGet);

void monomorphicPut(benchmark::State &state)
{
    Engine engine;
    Identifier names[] = {Identifier(engine.exec, "alpha"), Identifier(engine.exec, "beta"),
                          Identifier(engine.exec, "gamma"), Identifier(engine.exec, "delta")};
    JSObject *object = new (engine.exec) JSObject(engine.globalObject->emptyObjectStructure());
    for (int i = 0; i < 4; ++i)
        object->putDirect(names[i], jsNumber(engine.exec, i));
    size_t i = 0;
    for (auto _ : state) {
        PutPropertySlot slot;
        // The four properties exist already, so each put overwrites a value and adds nothing to
        // the object. The immediate integer needs no cell of its own, which keeps number
        // allocation out of the figure.
        object->put(engine.exec, names[i & 3], JSValue::makeInt32Immediate(static_cast<int32_t>(i)), slot);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(monomorphicPut);

void buildingObjectsOfOneShape(benchmark::State &state)
{
    Engine engine;
    Identifier names[] = {Identifier(engine.exec, "x"), Identifier(engine.exec, "y"),
                          Identifier(engine.exec, "z"), Identifier(engine.exec, "w")};
    for (auto _ : state) {
        // Each object starts from the same empty structure and gains x, y, z and w in the same
        // order, so they can all follow one path of structure changes.
        JSObject *object = new (engine.exec) JSObject(engine.globalObject->emptyObjectStructure());
        for (const Identifier &name : names) {
            PutPropertySlot slot;
            object->put(engine.exec, name, JSValue::makeInt32Immediate(1), slot);
        }
        benchmark::DoNotOptimize(object);
    }
    // One item is a finished object, which covers one allocation and four puts.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(buildingObjectsOfOneShape);

void concatenateAndResolve(benchmark::State &state)
{
    Engine engine;
    const int pieces = static_cast<int>(state.range(0));
    JSString *piece = jsNontrivialString(engine.exec, "piece of text ");
    for (auto _ : state) {
        JSValue accumulated = piece;
        // Starts at 1 because accumulated already holds the first piece: 16 pieces take 15
        // concatenations. Each result becomes the left side of the next, so the nesting is as deep
        // as the count.
        for (int i = 1; i < pieces; ++i)
            accumulated = jsString(engine.exec, asString(accumulated), piece);
        // Asking for the characters forces the joined text to be built; with 14 characters a
        // piece, 65536 pieces make 917504.
        benchmark::DoNotOptimize(asString(accumulated)->value(engine.exec).data());
    }
    state.SetItemsProcessed(state.iterations() * pieces);
}
BENCHMARK(concatenateAndResolve)->Arg(16)->Arg(1024)->Arg(65536);

} // namespace
} // namespace VS

BENCHMARK_MAIN();
