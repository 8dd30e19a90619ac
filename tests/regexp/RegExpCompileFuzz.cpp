// Fuzz target for the pattern compiler. The first byte picks the options; the rest is the pattern,
// two bytes per code unit when the first byte's bit 2 is set (to reach code units above 255), one
// byte per code unit otherwise. The code written must never exceed the size counted for it, and a
// pattern that compiles is matched against a short subject (which the frame budget keeps bounded).

#include "RegExpCompiler.h"
#include "RegExpEngine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!size)
        return 0;
    uint8_t options = data[0];
    std::vector<uint16_t> pattern;
    if (options & 4) {
        for (size_t i = 1; i + 1 < size; i += 2)
            pattern.push_back(uint16_t(data[i] << 8 | data[i + 1]));
    } else {
        for (size_t i = 1; i < size; ++i)
            pattern.push_back(data[i]);
    }
    RegExpCompileReport report;
    unsigned groups = 0;
    JSRegExp *compiled = jsRegExpCompileWithReport(
        pattern.data(), int(pattern.size()), (options & 1) ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase,
        (options & 2) ? JSRegExpMultiline : JSRegExpSingleLine, &groups, &report);
    if (report.emittedLength > report.computedLength) {
        std::fprintf(stderr, "emitted %zu bytes, counted %zu\n", report.emittedLength, report.computedLength);
        std::abort();
    }
    if (compiled) {
        if (report.emittedLength != report.computedLength || report.errorCode)
            std::abort();
        static const uint16_t subject[] = {'a', 'b', 'A', '\n', 'a', 'a', 0xE9, ' ', 'b', 'c', 0x100, 'a'};
        std::vector<int> vector((groups + 1) * 3);
        int rc = jsRegExpExecute(compiled, subject, int(sizeof subject / sizeof subject[0]), 0, vector.data(),
                                 int(vector.size()));
        if (rc >= 0 && (vector[0] < 0 || vector[1] < vector[0] || vector[1] > 12))
            std::abort();
        if (rc == JSRegExpErrorInternal || rc == JSRegExpErrorNoMemory)
            std::abort();
        jsRegExpFree(compiled);
    } else if (!report.errorCode) {
        std::abort();
    }
    return 0;
}
