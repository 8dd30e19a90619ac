/*
 * Turns a pattern, its flags and a subject into one line of text that a test can compare. match()
 * compiles and searches in one call, while a test that uses one pattern on several subjects keeps
 * the CompileResult and calls describeMatch itself. That result owns the compiled pattern, so it
 * has to outlive every use of the raw pointer. The group count passed on must come from the same
 * compilation, because it sets the size of the result vector.
 */
#ifndef RegExpTestSupport_h
#define RegExpTestSupport_h

// Helpers for the regular-expression tests: compile and match UTF-16 text written as u"" literals,
// and describe a match as text ("start:whole|group1|..." with <u> for an unset group).

#include "RegExpCompiler.h"
#include "RegExpEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace RegExpTest {

inline std::vector<uint16_t> units(const std::u16string &text)
{
    return std::vector<uint16_t>(text.begin(), text.end());
}

struct Deleter {
    void operator()(JSRegExp *compiled) const { jsRegExpFree(compiled); }
};
typedef std::unique_ptr<JSRegExp, Deleter> Compiled;

struct CompileResult {
    Compiled compiled;
    unsigned groupCount = 0;
    std::string error; // empty on success
    RegExpCompileReport report;
};

inline CompileResult compile(const std::u16string &pattern, const char *flags = "")
{
    CompileResult result;
    bool ignoreCase = std::string(flags).find('i') != std::string::npos;
    bool multiline = std::string(flags).find('m') != std::string::npos;
    std::vector<uint16_t> code = units(pattern);
    result.compiled.reset(jsRegExpCompileWithReport(
        code.data(), int(code.size()), ignoreCase ? JSRegExpIgnoreCase : JSRegExpDoNotIgnoreCase,
        multiline ? JSRegExpMultiline : JSRegExpSingleLine, &result.groupCount, &result.report));
    if (!result.compiled)
        result.error = errorText(result.report.errorCode);
    return result;
}

inline std::string narrow(const std::u16string &text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80 && (c >= 0x20 || std::u16string(u"\a\b\t\n\v\f\r").find(c) != std::u16string::npos)) {
            out += char(c);
        } else {
            char buffer[12];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
            out += buffer;
        }
    }
    return out;
}

// The outcome of one search as text: "error: ...", "no match", "limit", "code N" for another negative
// result, or "start:whole|group1|group2" with <u> for an unset group.
inline std::string describeMatch(const JSRegExp *compiled, unsigned groupCount, const std::u16string &subject,
                                 int startOffset = 0, unsigned flags = JSRegExpExecuteDefault)
{
    std::vector<uint16_t> text = units(subject);
    // Three entries for the whole match and for each group, of which only the first two thirds are
    // read below, as start and end pairs: with two groups, 0 to 5 of 9. The fill is negative, so a
    // pair left unwritten shows as <u>.
    std::vector<int> vector((groupCount + 1) * 3, -7);
    int rc = jsRegExpExecuteWithFlags(compiled, text.data(), int(text.size()), startOffset, vector.data(),
                                      int(vector.size()), flags);
    // The reference test depends on these exact words: its interpreter also answers "no match",
    // and "limit" makes it skip the case.
    if (rc == JSRegExpErrorNoMatch)
        return "no match";
    if (rc == JSRegExpErrorHitLimit)
        return "limit";
    if (rc < 0)
        return "code " + std::to_string(rc);
    std::string out = std::to_string(vector[0]) + ":";
    for (unsigned i = 0; i <= groupCount; ++i) {
        if (i)
            out += '|';
        if (vector[2 * i] < 0)
            out += "<u>";
        else
            out += narrow(subject.substr(size_t(vector[2 * i]), size_t(vector[2 * i + 1] - vector[2 * i])));
    }
    return out;
}

inline std::string match(const std::u16string &pattern, const char *flags, const std::u16string &subject,
                         int startOffset = 0)
{
    CompileResult result = compile(pattern, flags);
    if (!result.compiled)
        return "error: " + result.error;
    return describeMatch(result.compiled.get(), result.groupCount, subject, startOffset);
}

} // namespace RegExpTest

#endif // RegExpTestSupport_h
