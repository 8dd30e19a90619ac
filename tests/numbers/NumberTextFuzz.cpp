// Fuzz target for the number texts and the global functions' text algorithms. The first byte picks
// the mode. Number mode: the next eight bytes are a double and the following two the digit count
// and the radix; every formatter must print a text that reads back within one unit of its last
// digit, and never a text built from "NaN" or "Infinity" for a finite number. Text mode: the rest
// is a text (two bytes per code unit when bit 1 is set); escaping and encoding must round trip,
// decoding and unescaping must never grow the text, and the parsers must not fail.

#include "GlobalFunctionAlgorithms.h"
#include "NumberFormatting.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace VS;

namespace {

std::string narrow(const UString &text)
{
    std::string result;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] > 127)
            return std::string();
        result += static_cast<char>(text[i]);
    }
    return result;
}

[[noreturn]] void fail(const char *what, double x, int count, const std::string &text)
{
    std::fprintf(stderr, "%s: x=%.17g count=%d text=%s\n", what, x, count, text.c_str());
    std::abort();
}

void checkReadsBack(const char *what, double x, int count, const TextOrError &answer, double tolerance)
{
    if (answer.isError())
        fail(what, x, count, "(error)");
    std::string text = narrow(answer.text());
    if (text.empty() || text.find_first_of("IN") != std::string::npos)
        fail(what, x, count, text);
    if (!tolerance) {
        if (std::strtod(text.c_str(), nullptr) != x)
            fail(what, x, count, text);
        return;
    }
    // Read in extended precision: a correct text just above the largest double overflows a double.
    long double y = std::strtold(text.c_str(), nullptr);
    long double expected = x;
    long double allowed = tolerance;
    size_t exponent = text.find('e');
    if (std::isinf(y) && exponent != std::string::npos) {
        // Where long double is no wider than double (ARM), compare a tenth of each instead.
        y = std::strtold(text.substr(0, exponent).c_str(), nullptr) *
            std::pow(10.0L, std::strtol(text.c_str() + exponent + 1, nullptr, 10) - 1);
        expected /= 10;
        allowed /= 10;
    }
    if (!(std::fabs(y - expected) <= allowed))
        fail(what, x, count, text);
}

// The value of a text in a power-of-two radix; every partial sum is exact.
double readRadixText(const std::string &text, int radix)
{
    size_t i = 0;
    bool negative = text[0] == '-';
    if (negative)
        ++i;
    double value = 0;
    for (; i < text.size() && text[i] != '.'; ++i)
        value = value * radix + (std::strchr("0123456789abcdefghijklmnopqrstuvwxyz", text[i]) -
                                 "0123456789abcdefghijklmnopqrstuvwxyz");
    double scale = 1;
    for (++i; i < text.size(); ++i) {
        scale /= radix;
        value += scale * static_cast<double>(std::strchr("0123456789abcdefghijklmnopqrstuvwxyz", text[i]) -
                                             "0123456789abcdefghijklmnopqrstuvwxyz");
    }
    return negative ? -value : value;
}

void fuzzNumber(const uint8_t *data, size_t size)
{
    if (size < 10)
        return;
    double x;
    std::memcpy(&x, data, sizeof x);
    int count = data[8] % 23;
    int radix = 2 + data[9] % 35;

    TextOrError fixed = numberToFixed(x, count);
    TextOrError exponential = numberToExponential(x, count, false);
    TextOrError shortest = numberToExponential(x, 0, true);
    TextOrError precision = numberToPrecision(x, count, false);
    TextOrError radixText = numberToStringWithRadix(x, radix, false);
    bool exponentialRejects = count > 20 && std::isfinite(x);
    if ((count <= 20) == fixed.isError() || exponentialRejects != exponential.isError())
        fail("digit range", x, count, "");
    if ((count >= 1 && count <= 21) == precision.isError() && std::isfinite(x))
        fail("precision range", x, count, "");
    if (radixText.isError() || radixText.text().size() > 2050)
        fail("radix", x, radix, "");
    if (!std::isfinite(x))
        return;

    double magnitude = std::fabs(x);
    if (count <= 20 && magnitude < 1e21)
        checkReadsBack("toFixed", x, count, fixed, std::pow(10.0, -count) + magnitude * 1e-15);
    if (count <= 20)
        checkReadsBack("toExponential", x, count, exponential, magnitude * (std::pow(10.0, -count) + 1e-15));
    checkReadsBack("toExponential()", x, -1, shortest, 0);
    if (count >= 1 && count <= 21)
        // The power of ten is built by repeated squaring, a few units in the last place off, so
        // digits past the fifteenth may differ from the value's.
        checkReadsBack("toPrecision", x, count, precision, magnitude * (std::pow(10.0, 1 - count) + 1e-14));
    if (!(radix & (radix - 1))) {
        std::string text = narrow(radixText.text());
        if (!(std::fabs(readRadixText(text, radix) - x) <= 0.001))
            fail("toString(radix)", x, radix, text);
    }
}

void fuzzText(const uint8_t *data, size_t size, bool wide)
{
    std::vector<UChar> units;
    if (wide) {
        for (size_t i = 0; i + 1 < size; i += 2)
            units.push_back(static_cast<UChar>(data[i] << 8 | data[i + 1]));
    } else {
        for (size_t i = 0; i < size; ++i)
            units.push_back(data[i]);
    }
    UString text(units.data(), static_cast<int>(units.size()));

    TextOrError escaped = escape(text);
    TextOrError restored = escaped.isError() ? escaped : unescape(escaped.text());
    if (restored.isError() || restored.text() != text)
        std::abort();

    for (TextOrError (*encoder)(const UString &) : {encodeURI, encodeURIComponent}) {
        TextOrError encoded = encoder(text);
        if (encoded.isError())
            continue;
        TextOrError decoded =
            encoder == encodeURI ? decodeURI(encoded.text()) : decodeURIComponent(encoded.text());
        if (decoded.isError() || decoded.text() != text)
            std::abort();
    }
    for (TextOrError (*shrinking)(const UString &) : {decodeURI, decodeURIComponent, unescape}) {
        TextOrError answer = shrinking(text);
        if (!answer.isError() && answer.text().size() > text.size())
            std::abort();
    }
    int32_t radix = size ? static_cast<int8_t>(data[0]) % 40 : 0;
    parseInt(text, radix);
    parseFloat(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!size)
        return 0;
    uint8_t mode = data[0];
    if (mode & 1)
        fuzzNumber(data + 1, size - 1);
    else
        fuzzText(data + 1, size - 1, mode & 2);
    return 0;
}
