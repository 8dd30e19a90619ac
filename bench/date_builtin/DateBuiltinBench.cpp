// The Date built-in from script: reading fields of many dates that share one time value (one
// breakdown between them), walking dates in time order (the daylight-saving interval cache), the
// text forms, and parsing the same text repeatedly (the last-parsed cache) against distinct texts.
// Run with a zone that has daylight saving (TZ=Europe/Berlin) to see the interval cache at work.

#include "BenchScriptEngine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace VS;

void BM_FieldsOfDatesSharingATimeValue(benchmark::State &state)
{
    runScript(state, "var s = 0; for (var i = 0; i < 10000; i++) { var d = new Date(1261735201042); s += "
                     "d.getHours() + d.getDate(); }");
}
BENCHMARK(BM_FieldsOfDatesSharingATimeValue);

void BM_FieldsOfDatesInTimeOrder(benchmark::State &state)
{
    runScript(
        state,
        "var s = 0; for (var i = 0; i < 10000; i++) s += new Date(1230768000000 + i * 3600000).getHours();");
}
BENCHMARK(BM_FieldsOfDatesInTimeOrder);

void BM_FieldsOfDatesInRandomOrder(benchmark::State &state)
{
    runScript(state, "var s = 0, t = 1; for (var i = 0; i < 10000; i++) { t = (t * 48271) % 2147483647; s += "
                     "new Date(t * 1000).getHours(); }");
}
BENCHMARK(BM_FieldsOfDatesInRandomOrder);

void BM_TextForms(benchmark::State &state)
{
    runScript(
        state,
        "var d = new Date(1261735201042); for (var i = 0; i < 2000; i++) { d.setTime(d.getTime() + 60000);"
        " d.toString(); d.toUTCString(); d.toISOString(); }");
}
BENCHMARK(BM_TextForms);

void BM_ParseSameText(benchmark::State &state)
{
    runScript(state, "for (var i = 0; i < 10000; i++) Date.parse('Tue, 09 Nov 1999 23:12:40 GMT');");
}
BENCHMARK(BM_ParseSameText);

void BM_ParseDistinctTexts(benchmark::State &state)
{
    runScript(state, "for (var i = 0; i < 10000; i++) Date.parse('Nov ' + (i % 28 + 1) + ' 1999 23:12:40');");
}
BENCHMARK(BM_ParseDistinctTexts);

} // namespace

BENCHMARK_MAIN();
