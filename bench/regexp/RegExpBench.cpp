// Matching throughput of the regular-expression engine over a megabyte of generated text: a
// DNA-like alternation ignoring case, an e-mail-like pattern and a last-word search over prose,
// and a tokenizer run over program text one token at a time. Each run finds every match from the
// start of the text.

#include "RegExpEngine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Generates texts of 1,048,576 UTF-16 units from fixed seeds and counts the matches of a pattern
// in them. Each benchmark picks a text and a pattern and leaves the rest to matchAll, which
// compiles once, scans the whole text in every iteration and frees the pattern at the end.
// Compilation is thus outside the timing. The match count is reported too, and it should not
// change unless the text, the pattern or the matching does.
const size_t textLength = 1 << 20;

// A linear congruential generator whose 64-bit state wraps on overflow by design. The same seed
// gives the same sequence, so runs can be compared.
struct Random {
    uint64_t state;
    unsigned below(unsigned bound)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the result is drawn from
        // the top 31 bits.
        return unsigned(state >> 33) % bound;
    }
};

std::vector<uint16_t> dnaText()
{
    Random random = {1};
    std::vector<uint16_t> text(textLength);
    for (uint16_t &c : text)
        c = "acgt"[random.below(4)];
    return text;
}

std::vector<uint16_t> fromWords(const char *const *words, size_t count, uint64_t seed)
{
    Random random = {seed};
    std::vector<uint16_t> text;
    // The extra 64 units hold the overshoot of the last word and its separator; the longest word
    // here has 31 characters.
    text.reserve(textLength + 64);
    while (text.size() < textLength) {
        const char *word = words[random.below(unsigned(count))];
        text.insert(text.end(), word, word + std::strlen(word));
        // A draw of 0, one in twelve on average, ends the line; other draws give a space.
        text.push_back(random.below(12) ? ' ' : '\n');
    }
    // Cuts the overshoot, so the text may end in the middle of a word.
    text.resize(textLength);
    return text;
}

std::vector<uint16_t> proseText()
{
    static const char *const words[] = {
        "the",
        "quick",
        "brown",
        "fox",
        "jumps",
        "over",
        "lazy",
        "dog",
        "mail",
        "me",
        "at",
        "someone@example.com",
        "first.last+tag@mail.example.org",
        "or",
        "write",
        "to",
        "list-admin@lists.test",
        "(not@valid",
        "a@b",
        "thanks,",
        "regards.",
    };
    return fromWords(words, sizeof words / sizeof words[0], 2);
}

std::vector<uint16_t> programText()
{
    static const char *const words[] = {
        "var",   "x",         "=",  "42;",          "function",        "f(a,",    "b)", "{",  "return", "a",
        "+",     "b;",        "}",  "\"a string\"", "\"esc\\\"aped\"", "3.14159", "if", "(x", ">",      "1)",
        "while", "counter_1", "+=", "0.5;",
    };
    return fromWords(words, sizeof words / sizeof words[0], 3);
}

// Returns null when the pattern does not compile, and the error text is dropped. The caller frees
// the result with jsRegExpFree. Characters are widened one by one, so patterns have to be ASCII.
JSRegExp *compile(const char *pattern, bool ignoreCase)
{
    std::vector<uint16_t> units(pattern, pattern + std::strlen(pattern));
    const char *error = nullptr;
    return jsRegExpCompile(units.data(), int(units.size()),
                           ignoreCase ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase, JSRegExpSingleLine,
                           nullptr, &error);
}

void matchAll(benchmark::State &state, const char *pattern, bool ignoreCase,
              const std::vector<uint16_t> &text)
{
    JSRegExp *compiled = compile(pattern, ignoreCase);
    if (!compiled) {
        state.SkipWithError("pattern did not compile");
        return;
    }
    int vector[30];
    size_t matches = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports the matches of one scan and not a total over
        // iterations.
        matches = 0;
        int offset = 0;
        // The end of the text is itself a valid start, since an empty match can occur there.
        while (offset <= int(text.size())) {
            int rc = jsRegExpExecute(compiled, text.data(), int(text.size()), offset, vector, 30);
            if (rc < 0)
                break;
            ++matches;
            // A match from 5 to 8 continues at 8. An empty match at 5 continues at 6, as
            // restarting at 5 would find it again forever.
            offset = vector[1] > vector[0] ? vector[1] : vector[1] + 1;
        }
        benchmark::DoNotOptimize(matches);
    }
    state.counters["matches"] = double(matches);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size() * sizeof(uint16_t)));
    jsRegExpFree(compiled);
}

void BM_DnaAlternation(benchmark::State &state)
{
    // Static, because the library may call this function several times while choosing an iteration
    // count, and the text need not be rebuilt.
    static const std::vector<uint16_t> text = dnaText();
    // In random text each eight-letter word turns up about once in 65536 positions, so the two
    // together give some 32 matches.
    matchAll(state, "agggtaaa|tttaccct", true, text);
}
BENCHMARK(BM_DnaAlternation)->Unit(benchmark::kMillisecond);

void BM_DnaClasses(benchmark::State &state)
{
    static const std::vector<uint16_t> text = dnaText();
    matchAll(state, "[cgt]gggtaaa|tttaccc[acg]", true, text);
}
BENCHMARK(BM_DnaClasses)->Unit(benchmark::kMillisecond);

void BM_EmailLike(benchmark::State &state)
{
    static const std::vector<uint16_t> text = proseText();
    // Three of the words match in full. The texts (not@valid and a@b fail for want of a dot after
    // the @, which makes the engine back out of a partial match.
    matchAll(state, "[\\w.+-]+@[\\w-]+\\.[\\w.-]+", false, text);
}
BENCHMARK(BM_EmailLike)->Unit(benchmark::kMillisecond);

// Every space run is a start position; the repeats before their complement and before the end
// of the input have nothing to give back.
void BM_LastWord(benchmark::State &state)
{
    static const std::vector<uint16_t> text = proseText();
    // In single-line mode $ does not match before inner newlines, so a pass finds at most one
    // match, at the very end of the text.
    matchAll(state, "\\s+\\S+$", false, text);
}
BENCHMARK(BM_LastWord)->Unit(benchmark::kMillisecond);

void BM_Tokenizer(benchmark::State &state)
{
    static const std::vector<uint16_t> text = programText();
    // The alternatives are identifier, number, string and any other single character, with leading
    // space taken into the token. So f(a, gives four matches, and the escaped quotes in
    // "esc\"aped" stay inside one string.
    matchAll(state,
             "\\s*(?:([A-Za-z_$][\\w$]*)|(\\d+(?:\\.\\d+)?)|(\"(?:[^\"\\\\\\n]|\\\\.)*\")|([^\\s\\w]))",
             false, text);
}
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
