// The cost of dispatch: tight integer loops, double arithmetic, monomorphic property sites, calls,
// closures, for-in over objects of one shape and calls forwarding their arguments through apply,
// each a whole program run through the interpreter.

#include "BenchScriptEngine.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace VS;

// Every benchmark here passes one complete script to runScript and does nothing else, so the loops
// being timed live inside the script text. No item counts are set, so changing a loop bound
// changes what a figure means. The loops run 100000 rounds, except for-in, which makes 100 passes
// over 100 objects of four keys, 40000 reads.
void BM_IntegerLoop(benchmark::State &state)
{
    // The mask keeps sum at 65535 or less, so an addition reaches at most 65535 + 99999 = 165534,
    // well inside 32 bits.
    runScript(state, "var sum = 0; for (var i = 0; i < 100000; i++) sum = (sum + i) & 65535;");
}
BENCHMARK(BM_IntegerLoop);

void BM_DoubleArithmetic(benchmark::State &state)
{
    runScript(state, "var x = 0.5; for (var i = 0; i < 100000; i++) x = x * 1.000001 + 0.25;");
}
BENCHMARK(BM_DoubleArithmetic);

void BM_MonomorphicPropertyGetPut(benchmark::State &state)
{
    runScript(state, "var o = { a: 1, b: 2 }; function step(p) { p.a = p.a + p.b; }"
                     "for (var i = 0; i < 100000; i++) step(o);");
}
BENCHMARK(BM_MonomorphicPropertyGetPut);

void BM_Calls(benchmark::State &state)
{
    runScript(
        state,
        "function add(a, b) { return a + b; } var s = 0; for (var i = 0; i < 100000; i++) s = add(s, 1);");
}
BENCHMARK(BM_Calls);

void BM_Closures(benchmark::State &state)
{
    // The variable c outlives the call of counter, so each next() updates a captured variable
    // rather than a local one.
    runScript(state, "function counter() { var c = 0; return function () { return ++c; }; }"
                     "var next = counter(); for (var i = 0; i < 100000; i++) next();");
}
BENCHMARK(BM_Closures);

void BM_ForInOverOneShape(benchmark::State &state)
{
    runScript(state,
              "var objects = []; for (var i = 0; i < 100; i++) objects.push({ a: i, b: 2, c: 3, d: 4 });"
              "var s = 0; for (var n = 0; n < 100; n++) for (var i = 0; i < 100; i++) { var o = objects[i]; "
              "for (var k in o) s += o[k]; }");
}
BENCHMARK(BM_ForInOverOneShape);

void BM_ApplyForwardingArguments(benchmark::State &state)
{
    // Each forward call passes its own arguments object on to add, and s ends at 100000.
    runScript(state,
              "function add(a, b) { return a + b; } function forward() { return add.apply(this, arguments); }"
              "var s = 0; for (var i = 0; i < 100000; i++) s = forward(s, 1);");
}
BENCHMARK(BM_ApplyForwardingArguments);

} // namespace

BENCHMARK_MAIN();
