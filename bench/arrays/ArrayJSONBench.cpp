// Array appends and indexed reads (amortised constant through the vector), the default and
// numeric sorts, and JSON parsing and printing of a wide and a deep text.

#include "ArgList.h"
#include "ExecState.h"
#include "JSArray.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSONFunctions.h"
#include "JSString.h"
#include <benchmark/benchmark.h>
#include <string>

namespace VS {
namespace {

// One engine per benchmark function, built outside the timed loop. The global object is protected
// so that a collection during the loop cannot reclaim it.
struct Engine {
    Engine() : globalData(JSGlobalData::create()), scope(globalData->identifierTable)
    {
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
    }
    RefPtr<JSGlobalData> globalData;
    IdentifierTableScope scope;
    JSGlobalObject *globalObject;
    ExecState *exec;
};

void arrayPush(benchmark::State &state)
{
    Engine engine;
    for (auto _ : state) {
        JSArray *array = constructEmptyArray(engine.exec);
        for (int i = 0; i < state.range(0); ++i)
            array->push(engine.exec, JSValue::makeInt32Immediate(i));
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(arrayPush)->Arg(1000)->Arg(100000);

// Fills the array before timing starts, then times one read per iteration.
void arrayIndexedGet(benchmark::State &state)
{
    Engine engine;
    JSArray *array = constructEmptyArray(engine.exec);
    for (int i = 0; i < 20000; ++i)
        array->push(engine.exec, JSValue::makeInt32Immediate(i));
    engine.globalData->heap.protect(array);
    unsigned i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(array->get(engine.exec, i));
        // 7 and 20000 share no factor, so the walk reaches each index before repeating: 0, 7, ...
        // 19999, then 20006 % 20000 = 6.
        i = (i + 7) % 20000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(arrayIndexedGet);

// Argument 0 times the default sort, which orders numbers by their string form (10 before 9);
// argument 1 times the numeric one.
void arraySort(benchmark::State &state)
{
    Engine engine;
    bool numeric = state.range(0);
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted array; building it is
        // kept out of the measured time.
        state.PauseTiming();
        JSArray *array = constructEmptyArray(engine.exec);
        // The fixed seed gives each iteration, and both sorts, the same sequence.
        uint32_t seed = 12345;
        for (int i = 0; i < 10000; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Drops the low 8 bits, which vary least in such a generator, and keeps 20, giving
            // values from 0 to 1048575. The first seed computed is 3554416254, which yields
            // 252950.
            array->push(engine.exec, JSValue::makeInt32Immediate(static_cast<int32_t>(seed >> 8) & 0xFFFFF));
        }
        state.ResumeTiming();
        if (numeric)
            array->sortNumeric(engine.exec, jsUndefined(), CallTypeNone, CallData());
        else
            array->sort(engine.exec);
        benchmark::DoNotOptimize(array);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(arraySort)->Arg(0)->Arg(1);

// An array of 2000 small objects, the first being {"id":0,"name":"item 0","tags":[true,null,1.5]}.
// The comma goes before each element but the first.
std::string wideText()
{
    std::string text = "[";
    for (int i = 0; i < 2000; ++i)
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) + ",\"name\":\"item " +
                std::to_string(i) + "\",\"tags\":[true,null,1.5]}";
    return text + "]";
}

// 20000 arrays nested in one another, the innermost empty: 40000 bytes of text that exercise
// nesting depth rather than element count.
std::string deepText()
{
    return std::string(20000, '[') + std::string(20000, ']');
}

void jsonParseAndStringify(benchmark::State &state)
{
    Engine engine;
    std::string text = state.range(0) ? deepText() : wideText();
    JSValue source = jsString(engine.exec, UString::createFromUTF8(text.c_str()));
    engine.globalData->heap.protect(source);
    for (auto _ : state) {
        MarkedArgumentBuffer parseArguments;
        parseArguments.append(source);
        JSValue value = JSONProtoFuncParse(engine.exec, nullptr, jsUndefined(), parseArguments);
        MarkedArgumentBuffer stringifyArguments;
        stringifyArguments.append(value);
        benchmark::DoNotOptimize(
            JSONProtoFuncStringify(engine.exec, nullptr, jsUndefined(), stringifyArguments));
    }
    // Counts the input text once per iteration, although the time covers both parsing it and
    // printing the result.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(jsonParseAndStringify)->Arg(0)->Arg(1);

} // namespace
} // namespace VS

BENCHMARK_MAIN();
