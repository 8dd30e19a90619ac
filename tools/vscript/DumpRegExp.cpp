// `vscript --dump-regexp PATTERN [FLAGS]`: compiles PATTERN (UTF-8 on the command line) with the
// flags i and m (g is accepted and changes nothing) and prints the compiled program.

#include "RegExpDump.h"
#include "RegExpEngine.h"
#include "ShellCommand.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// UTF-8 to UTF-16; a malformed byte stands for itself.
std::vector<uint16_t> utf16FromUTF8(const char *text)
{
    // Each round of the loop consumes either one whole sequence or one byte, so p moves on every
    // time and stops at the terminating zero.
    std::vector<uint16_t> out;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    while (*p) {
        unsigned lead = *p;
        // The high bits of the lead byte give the sequence length: 0xE2 >> 4 is 14, so three
        // bytes. A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up gives 0 and
        // counts as malformed.
        unsigned length = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
        unsigned c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length != 0;
        // The terminating zero fails the continuation test, so a sequence cut short at the end of
        // the text stops here instead of reading past it.
        for (unsigned i = 1; valid && i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                valid = false;
            else
                c = (c << 6) | (p[i] & 0x3F);
        }
        // Only the lead is consumed, so the bytes after it are decoded afresh: 0xC3 followed by
        // 'A' gives 0x00C3 and then 'A'.
        if (!valid) {
            out.push_back(uint16_t(lead));
            ++p;
            continue;
        }
        p += length;
        if (c >= 0x10000) {
            // Code points above 0xFFFF become a surrogate pair: 0x1F600 leaves 0xF600, whose upper
            // bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            c -= 0x10000;
            out.push_back(uint16_t(0xD800 | (c >> 10)));
            out.push_back(uint16_t(0xDC00 | (c & 0x3FF)));
        } else {
            out.push_back(uint16_t(c));
        }
    }
    return out;
}

int runDumpRegExp(int argc, char **argv)
{
    // argv[0] is the option itself, so argc is 2 for a pattern alone and 3 with flags.
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vscript --dump-regexp PATTERN [FLAGS]\n");
        return 2;
    }
    bool ignoreCase = false, multiline = false;
    if (argc == 3) {
        for (const char *flag = argv[2]; *flag; ++flag) {
            if (*flag == 'i')
                ignoreCase = true;
            else if (*flag == 'm')
                multiline = true;
            else if (*flag != 'g') {
                std::fprintf(stderr, "vscript: invalid regular expression flag '%c'\n", *flag);
                return 2;
            }
        }
    }
    std::vector<uint16_t> pattern = utf16FromUTF8(argv[1]);
    const char *error = nullptr;
    unsigned groups = 0;
    JSRegExp *compiled = jsRegExpCompile(pattern.data(), int(pattern.size()),
                                         ignoreCase ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase,
                                         multiline ? JSRegExpMultiline : JSRegExpSingleLine, &groups, &error);
    // A pattern that does not compile is an error in the input, hence status 1 rather than the 2
    // of bad usage; the message goes to standard output like the dump does.
    if (!compiled) {
        std::printf("error: %s\n", error);
        return 1;
    }
    std::fputs(dumpRegExp(compiled).c_str(), stdout);
    jsRegExpFree(compiled);
    return 0;
}

ShellCommand dumpRegExpCommand("--dump-regexp", "PATTERN [FLAGS]",
                               "print the compiled form of a regular expression", runDumpRegExp);

} // namespace
