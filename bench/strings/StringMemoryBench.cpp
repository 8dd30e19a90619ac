// Short-lived texts: making and dropping short representations and substrings (the recycled
// small blocks), and the string builder's appends of short runs and single units.

#include "StringBuilder.h"
#include "UString.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace VS {
namespace {

void shortTextChurn(benchmark::State &state)
{
    // Thousands alive at once, then all dropped, as a split or a round of concatenations leaves them.
    static const UChar text[] = {'i', 't', 'e', 'm', '1', '2', '3', '4', '5', ';', 'x', 'y'};
    std::vector<UString> alive(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < alive.size(); ++i)
            alive[i] = UString(text, 4 + static_cast<int>(i % 8));
        for (size_t i = 0; i < alive.size(); ++i)
            alive[i] = alive[i].substr(1, 3);
        for (UString &entry : alive)
            entry = UString();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(shortTextChurn)->Arg(64)->Arg(4096);

void builderAppends(benchmark::State &state)
{
    static const UChar run[] = {'w', 'a', 'r', 'e', 'h', 'o', 'u', 's', 'e'};
    for (auto _ : state) {
        StringBuilder builder;
        for (int i = 0; i < state.range(0); ++i) {
            builder.append('"');
            builder.append(run, 1 + static_cast<size_t>(i % 9));
            builder.append('"');
            builder.appendLatin1(":1,", 3);
        }
        benchmark::DoNotOptimize(builder.release());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(builderAppends)->Arg(16)->Arg(10000);

} // namespace
} // namespace VS

BENCHMARK_MAIN();
