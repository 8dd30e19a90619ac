// Throughput of the number texts and of the global functions' text algorithms over a fixed mix of
// inputs: ordinary magnitudes, long fractions and the ends of the double range.

#include "GlobalFunctionAlgorithms.h"
#include "NumberFormatting.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace VS;

// Times number formatting, URI and escape coding, and number parsing by calling the algorithms
// directly, with no script involved. The four formatting benchmarks share formatAll and differ in
// the lambda they hand it, while the coding pair feed the output of one direction into the other.
// Results go into a sum or DoNotOptimize so that the work cannot be dropped as unused.
const std::vector<double> &sampleNumbers()
{
    static const std::vector<double> numbers = {
        0,      1,      -1.5,    123.456,     0.1, 1e21, 9.995, 6.02214076e23, 1.7976931348623157e308,
        5e-324, 1e-310, -2.5e-7, 4294967295.0};
    return numbers;
}

template <typename Format> void formatAll(benchmark::State &state, Format &&format)
{
    size_t characters = 0;
    for (auto _ : state) {
        for (double x : sampleNumbers())
            characters += format(x).text().size();
    }
    benchmark::DoNotOptimize(characters);
    // One item is one number formatted, so an iteration counts 13 for the 13 samples.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * sampleNumbers().size()));
}

void BM_ToFixed(benchmark::State &state)
{
    formatAll(state, [](double x) { return numberToFixed(x, 2); });
}
void BM_ToExponential(benchmark::State &state)
{
    formatAll(state, [](double x) { return numberToExponential(x, 6, false); });
}
void BM_ToPrecision(benchmark::State &state)
{
    formatAll(state, [](double x) { return numberToPrecision(x, 8, false); });
}
void BM_ToStringRadix16(benchmark::State &state)
{
    formatAll(state, [](double x) { return numberToStringWithRadix(x, 16, false); });
}
void BM_ToStringRadix2(benchmark::State &state)
{
    formatAll(state, [](double x) { return numberToStringWithRadix(x, 2, false); });
}

UString repeatedText(const char16_t *piece, int copies)
{
    std::u16string text;
    for (int i = 0; i < copies; ++i)
        text += piece;
    // The length is passed explicitly and counts UTF-16 units, not characters.
    return UString(text.data(), static_cast<int>(text.size()));
}

void BM_EncodeDecodeURIComponent(benchmark::State &state)
{
    UString text = repeatedText(u"path/to a\u00E9\u20AC\U0001F600?q=1&r=2;", 64);
    for (auto _ : state) {
        TextOrError encoded = encodeURIComponent(text);
        TextOrError decoded = decodeURIComponent(encoded.text());
        benchmark::DoNotOptimize(decoded.text().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

void BM_EscapeUnescape(benchmark::State &state)
{
    UString text = repeatedText(u"a b\u00E9\u0100-_.*%", 64);
    for (auto _ : state) {
        TextOrError escaped = escape(text);
        TextOrError restored = unescape(escaped.text());
        benchmark::DoNotOptimize(restored.text().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.size() * 2);
}

void BM_ParseIntAndFloat(benchmark::State &state)
{
    // The two parsers part ways on some texts: 0x1F is 31 to parseInt but 0 to parseFloat, which
    // stops at the x.
    const UString texts[] = {UString("  42"), UString("0x1F"), UString("-123456789"), UString("3.14159e2xyz"),
                             UString("123456789012345678901234567890")};
    for (auto _ : state) {
        double sum = 0;
        for (const UString &text : texts)
            sum += parseInt(text, 0) + parseFloat(text);
        benchmark::DoNotOptimize(sum);
    }
    // Ten is five texts times two parsers, so it has to change along with the array.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 10);
}

BENCHMARK(BM_ToFixed);
BENCHMARK(BM_ToExponential);
BENCHMARK(BM_ToPrecision);
BENCHMARK(BM_ToStringRadix16);
BENCHMARK(BM_ToStringRadix2);
BENCHMARK(BM_EncodeDecodeURIComponent);
BENCHMARK(BM_EscapeUnescape);
BENCHMARK(BM_ParseIntAndFloat);

} // namespace

BENCHMARK_MAIN();
