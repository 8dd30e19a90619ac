// Throughput of the syntax checker over a large program, reported as lines per second. The checker
// runs on every line a console user types, so it has to stay one cheap pass.

#include "vscriptsyntaxchecker.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A mix of the constructs real scripts are made of; repeated to make a file of tens of thousands of
// lines.
const char *const sampleUnit =
    "// A small module.\n"
    "function Point(x, y) {\n"
    "    this.x = x;\n"
    "    this.y = y\n"
    "}\n"
    "Point.prototype.distance = function (other) {\n"
    "    var dx = this.x - other.x, dy = this.y - other.y;\n"
    "    return Math.sqrt(dx * dx + dy * dy);\n"
    "};\n"
    "var points = [], names = {first: 'a', \"second\": \"b\", 3: 0x1F};\n"
    "for (var i = 0; i < 100; ++i) {\n"
    "    if (i % 3 == 0 && !(i in names)) points.push(new Point(i, i * 2.5e-1));\n"
    "    else if (/^[a-z]+$/i.test(names[i])) continue;\n"
    "    else { switch (typeof i) { case 'number': break; default: throw new Error(\"bad\") } }\n"
    "}\n"
    "try { points.sort(function (a, b) { return a.x - b.x }) } catch (e) { log(e.message) }\n"
    "/* a comment\n"
    "   over two lines */ x = y ? z : w, count++\n";

std::vector<uint16_t> makeProgram(int units, int &lines)
{
    std::string text;
    for (int i = 0; i < units; ++i)
        text += sampleUnit;
    lines = 0;
    std::vector<uint16_t> program;
    program.reserve(text.size());
    for (char c : text) {
        program.push_back(static_cast<unsigned char>(c));
        lines += c == '\n';
    }
    return program;
}

void BM_CheckLargeProgram(benchmark::State &state)
{
    int lines = 0;
    std::vector<uint16_t> program = makeProgram(static_cast<int>(state.range(0)), lines);
    VScript::SyntaxChecker checker;
    for (auto _ : state) {
        VScript::SyntaxChecker::Result result =
            checker.checkSyntax(program.data(), static_cast<int32_t>(program.size()));
        if (result.state != VScript::SyntaxChecker::ValidState) {
            state.SkipWithError("the sample program does not check as valid");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(program.size()) *
                            2);
}
BENCHMARK(BM_CheckLargeProgram)->Arg(100)->Arg(3000)->Unit(benchmark::kMillisecond);

// One console line, checked with a fresh checker each time, as a console does.
void BM_CheckConsoleLine(benchmark::State &state)
{
    const char *line =
        "var total = items.reduce(function (sum, item) { return sum + item.price * item.count }, 0)";
    std::vector<uint16_t> text(line, line + std::char_traits<char>::length(line));
    for (auto _ : state) {
        VScript::SyntaxChecker checker;
        benchmark::DoNotOptimize(checker.checkSyntax(text.data(), static_cast<int32_t>(text.size())));
    }
}
BENCHMARK(BM_CheckConsoleLine);

} // namespace

BENCHMARK_MAIN();
