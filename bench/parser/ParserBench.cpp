// Parsing speed over a large generated program, in lines per second. The program mixes the
// statement and expression forms of everyday scripts, with function bodies (parsed once with the
// node-less grammar, and again on their own as their compilation would).
//
//     parser_bench                       run the benchmarks
//     parser_bench --emit FILE [LINES]   write the generated program, e.g. to time other tools on it

#include "JSGlobalData.h"
#include "Nodes.h"
#include "Parser.h"
#include "ParserContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace VS;

namespace {

// Builds script text by cycling through line templates, then either times the parser on it or
// writes it to a file. Both benchmarks generate the text once before timing, set up one
// JSGlobalData with its parser, and parse the same text in each iteration. They end with
// releaseFrontEnd, which needs the global data and so comes before its reference is dropped. The
// second benchmark also reparses the function bodies found by each program parse.
std::string generateProgram(int lines)
{
    // There are twelve templates of one output line each. The second to the eighth form a single
    // function, from its header to its closing brace, so their order matters. Each one is a printf
    // format, which is why the remainder operator is written %%.
    static const char *const templates[] = {
        "var v%d = { name: \"item %d\", size: %d, tags: [1, 2, 3], nested: { a: null, b: true } };\n",
        "function f%d(a, b, c) {\n",
        "    if (a > b && b !== c || !a) { a = (b + c) * %d - a / 2; } else { a += b %% 3; }\n",
        "    for (var i = 0; i < a.length; i++) { c[i] = a[i] ? a[i].value : -1; }\n",
        "    while (b--) { if (b == %d) break; continue; }\n",
        "    try { c = JSON.parse(a); } catch (e) { c = e.message; } finally { b = 0; }\n",
        "    switch (typeof a) { case \"number\": return a << 2; case \"string\": return a.length; default: "
        "return void 0; }\n",
        "}\n",
        "var s%d = 'text with \\'quotes\\' and \\n escapes ' + %d + \"more\";\n",
        "x%d = new Date(2020, 1, %d).getTime() / 1000 | 0;\n",
        "obj.method(%d, function (p, q) { return p + q; }, /ab+c/gi.test(str));\n",
        "list = [].concat(list, [%d, 0x1f, 017, .5e-3]).sort(function (a, b) { return a - b; });\n",
    };
    const int templateCount = sizeof(templates) / sizeof(templates[0]);
    // Whole rounds of the templates, so that every function is closed.
    lines -= lines % templateCount;
    // A count of 100 has become 96 by now, and a count under 12 has become 0, which gives an empty
    // program.
    std::string out;
    char line[256];
    for (int i = 0; i < lines; ++i) {
        // The index is passed three times because the first template uses three numbers; printf
        // ignores surplus arguments for the others. A template that grew past 255 characters would
        // be cut and lose its newline.
        std::snprintf(line, sizeof(line), templates[i % templateCount], i, i, i);
        out += line;
    }
    return out;
}

UString toUString(const std::string &text)
{
    return UString(text.data(), static_cast<int>(text.size()));
}

void parseProgram(benchmark::State &state)
{
    int lines = static_cast<int>(state.range(0));
    UString text = toUString(generateProgram(lines));
    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    IdentifierTableScope identifierTableScope(globalData->identifierTable);
    Parser &parser = parserOf(globalData.get());
    for (auto _ : state) {
        // The source object is made anew in each iteration and so is part of the time, while the
        // text behind it is not.
        SourceCode source = makeSource(text, UString("bench.js"), 1);
        RefPtr<ProgramNode> program = parser.parse<ProgramNode>(globalData.get(), nullptr, nullptr, source);
        if (!program) {
            state.SkipWithError("the generated program did not parse");
            // Leaves by break rather than return so that the release after the loop still runs.
            break;
        }
        benchmark::DoNotOptimize(program.get());
    }
    // The rate is lines times iterations over elapsed time: 12000 lines parsed 100 times in 2
    // seconds gives 600000.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
    releaseFrontEnd(globalData.get());
    globalData = nullptr;
}
// Both sizes are multiples of 12, so the generator drops nothing and the requested count used for
// the rate equals the lines parsed.
BENCHMARK(parseProgram)->Arg(12000)->Arg(120000)->Unit(benchmark::kMillisecond);

// Every function body parsed again on its own, as the compiler does when each one is first called.
void parseProgramAndBodies(benchmark::State &state)
{
    int lines = static_cast<int>(state.range(0));
    UString text = toUString(generateProgram(lines));
    RefPtr<JSGlobalData> globalData = JSGlobalData::create();
    IdentifierTableScope identifierTableScope(globalData->identifierTable);
    Parser &parser = parserOf(globalData.get());
    for (auto _ : state) {
        SourceCode source = makeSource(text, UString("bench.js"), 1);
        RefPtr<ProgramNode> program = parser.parse<ProgramNode>(globalData.get(), nullptr, nullptr, source);
        if (!program) {
            state.SkipWithError("the generated program did not parse");
            break;
        }
        // The bodies are plain pointers obtained from program, whose reference is held until this
        // loop is done.
        for (FunctionBodyNode *body : program->functionStack()) {
            RefPtr<FunctionBodyNode> reparsed =
                parser.parse<FunctionBodyNode>(globalData.get(), nullptr, nullptr, body->source());
            benchmark::DoNotOptimize(reparsed.get());
        }
    }
    // Lines count once although body text is parsed again, so the drop from parseProgram at 120000
    // lines shows the cost of the second parse.
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
    releaseFrontEnd(globalData.get());
    globalData = nullptr;
}
BENCHMARK(parseProgramAndBodies)->Arg(120000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Handled before benchmark::Initialize, so the library never sees this option. With no file
    // name after it, the program goes on to the benchmarks.
    if (argc >= 3 && std::strcmp(argv[1], "--emit") == 0) {
        int lines = argc >= 4 ? std::atoi(argv[3]) : 120000;
        // Binary mode keeps each newline a single byte on every platform.
        FILE *file = std::fopen(argv[2], "wb");
        if (!file) {
            std::fprintf(stderr, "parser_bench: cannot write %s\n", argv[2]);
            return 2;
        }
        std::string program = generateProgram(lines);
        std::fwrite(program.data(), 1, program.size(), file);
        std::fclose(file);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
