// The checker's verdicts: state, error position and message for texts that exercise the lexer's
// automatic semicolons, the grammar's conflicts and the driver's error step.

#include "vscriptgrammar.h"
#include "vscriptlexer.h"
#include "vscriptsyntaxchecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VScript::Lexer;
using VScript::SyntaxChecker;
using VScript::VScriptGrammar;

namespace {

struct VerdictCase {
    const char16_t *text;
    SyntaxChecker::State state;
    int line;
    int column;
    const char *message;
};

const SyntaxChecker::State E = SyntaxChecker::ErrorState;
const SyntaxChecker::State I = SyntaxChecker::IntermediateState;
const SyntaxChecker::State V = SyntaxChecker::ValidState;

std::vector<uint16_t> units(const char16_t *text)
{
    std::vector<uint16_t> out;
    for (const char16_t *c = text; *c; ++c)
        out.push_back(static_cast<uint16_t>(*c));
    return out;
}

std::string printable(const char16_t *text)
{
    std::string out;
    for (const char16_t *c = text; *c; ++c) {
        if (*c == '\n')
            out += "\\n";
        else if (*c == '\r')
            out += "\\r";
        else if (*c < 0x80)
            out += static_cast<char>(*c);
        else
            out += "\\u{" + std::to_string(*c) + "}";
    }
    return out;
}

SyntaxChecker::Result check(const std::vector<uint16_t> &text)
{
    SyntaxChecker checker;
    return checker.checkSyntax(text.data(), static_cast<int32_t>(text.size()));
}

const VerdictCase verdictCases[] = {
    // Nothing to run is a complete program.
    {u"", V, -1, -1, ""},
    {u"   \t\n\r\n  ", V, -1, -1, ""},
    {u"// only a comment", V, -1, -1, ""},
    {u"/* one */ // two\n/* three\n */", V, -1, -1, ""},

    // Semicolons inserted at the end of the text and at line breaks.
    {u"a = 1", V, -1, -1, ""},
    {u"a = 1\n", V, -1, -1, ""},
    {u"a = 1\nb = 2", V, -1, -1, ""},
    {u"a\n++b", V, -1, -1, ""},
    {u"return\nx", V, -1, -1, ""},
    {u"function f() { return\n}", V, -1, -1, ""},
    // A semicolon of the text after the line break ends the statement itself.
    {u"for (;;) if (a) continue /* \n */\n ; else break", V, -1, -1, ""},
    {u"for (;;) if (a) continue\n x; else break", E, 2, 5, "Expected `end of file'"},
    {u"for (;;) { break\n}", V, -1, -1, ""},
    {u"throw\nx", E, 1, 6, ""},
    {u"if (a)\n;", V, -1, -1, ""},
    {u"if (a)\n++b", V, -1, -1, ""},
    {u"do x++; while (a)", V, -1, -1, ""},
    {u"do x++; while (a) y()", E, 1, 19, "Expected `;'"},
    {u"a = b\n(c)", V, -1, -1, ""},
    {u"{ a = 1 }", V, -1, -1, ""},
    {u"a = 1 b = 2", E, 1, 7, "Expected `,', `;'"},

    // Text that more input could still complete.
    {u"if (a)", I, 1, 7, ""},
    {u"if (a)\n", I, 2, 1, ""},
    {u"function f() {", I, 1, 15, "Expected `}'"},
    {u"function f() {\n  return 1;\n", I, 3, 1, "Expected `}'"},
    {u"(a", I, 1, 3, "Expected `,', `)'"},
    {u"[1, 2", I, 1, 6, "Expected `,', `]'"},
    {u"a +", I, 1, 4, ""},
    {u"var x =", I, 1, 8, ""},
    {u"a +\n", I, 2, 1, ""},
    {u"x = { a: 1,", I, 1, 12, ""},
    {u"/* comment", I, 1, 1, "Unclosed comment at end of file"},
    {u"a = 1; /* comment\n more", I, 1, 8, "Expected `end of file'"},
    {u"var", I, 1, 4, "Expected `identifier'"},

    // Wrong text.
    {u"x = ;", E, 1, 5, ""},
    {u"[1 2]", E, 1, 4, "Expected `,', `]'"},
    {u"a = (1 2)", E, 1, 8, "Expected `,', `)'"},
    {u"f(1 2)", E, 1, 5, "Expected `,', `)'"},
    {u"x = \"abc\ny\"", E, 1, 5, "Unclosed string at end of line"},
    {u"'abc", E, 1, 1, "Unclosed string at end of line"},
    {u"var x = 08;", V, -1, -1, ""},
    {u"var x = 0777 + 0x1F + 1.5e-3 + .5 + 1e+-+2;", V, -1, -1, ""},
    {u"3in x", E, 1, 1, "Identifier cannot start with numeric literal"},
    {u"x = 1e+", E, 1, 5, "Illegal syntax for exponential number"},
    {u"x = 0x", E, 1, 5, "Identifier cannot start with numeric literal"},
    {u"\u00e9 = 1", E, 1, 1, "Illegal character"},
    {u"a\u00a0= 1", E, 1, 2, "Expected `,', `;'"},
    {u"x = #", E, 1, 5, "Illegal character"},
    {u"s = \"\\u12\"", E, 1, 5, "Illegal unicode escape sequence"},
    {u"s = \"\\u\"; t = '\\xZ' + '\\x41' + '\\101\\7\\08' + 'a\\\nb';", V, -1, -1, ""},
    {u"a\n\nb c", E, 3, 3, "Expected `,', `;'"},
    {u"a\r\n\r\nb c", E, 3, 3, "Expected `,', `;'"},
    {u"a\n\rb c", E, 2, 3, "Expected `,', `;'"},

    // Keywords and reserved words.
    {u"o.class", V, -1, -1, ""},
    {u"({if: 1, class: 2, 'a': 3, 4: 5})", V, -1, -1, ""},
    {u"var class;", E, 1, 5, "Expected `identifier'"},
    {u"var if = 1;", E, 1, 5, "Expected `identifier'"},
    {u"({get x() { return 1; }})", E, 1, 7, "Expected `:'"},
    {u"for (const x in o);", E, 1, 6, "Expected `;'"},
    {u"for (var x = 1 in o);", V, -1, -1, ""},
    {u"for (var i = 0, j; i < 3; ++i) for (k in o) for (a.b in c);", V, -1, -1, ""},
    {u"for (a in b in c);", V, -1, -1, ""},

    // Regular expressions: a body that does not scan is never an error.
    {u"/ab+c/gi", V, -1, -1, ""},
    {u"x = /=a/.test(s)", V, -1, -1, ""},
    {u"x = a / b / c", V, -1, -1, ""},
    {u"x = /a\\/b/m", V, -1, -1, ""},
    {u"/abc/x", I, -1, -1, ""},
    {u"/abc\n", I, -1, -1, ""},

    // The grammar's conflicts.
    {u"if (a) if (b) x; else y;", V, -1, -1, ""},
    {u"if (a) x; else y; else z;", E, 1, 19, "Expected `end of file'"},
    {u"{}", V, -1, -1, ""},
    {u"{}.x", E, 1, 3, "Expected `end of file'"},
    {u"{ a: 1 }", V, -1, -1, ""},
    {u"{ a: 1, b: 2 }", E, 1, 10, "Expected `,', `;'"},
    {u"function f(a, b) { return a + b; } function () {}", V, -1, -1, ""},
    {u"{ function g() {} }", V, -1, -1, ""},
    {u"(function () {})()", V, -1, -1, ""},

    // Statements.
    {u"switch (x) { case 1: a; break; default: b; case 2: }", V, -1, -1, ""},
    {u"switch (x) { default: default: }", E, 1, 23, "Expected `}'"},
    {u"try { a } catch (e) { b } finally { c }", V, -1, -1, ""},
    {u"try { a }", I, 1, 10, "Expected `catch', `finally'"},
    {u"try { a } x", E, 1, 11, "Expected `catch', `finally'"},
    {u"label: while (true) { continue label; }", V, -1, -1, ""},
    {u"with (o) x = new Date(), y = new Foo, z = a[b].c(d)(e);", V, -1, -1, ""},
    {u"debugger\nx = [,, 1, , ] ? void 0 : typeof -~!x", V, -1, -1, ""},
    {u"x >>>= y >>> 1 <= z !== w", V, -1, -1, ""},
    // Reserved words name properties; "in" may stand in the middle of a conditional in a for head.
    {u"o.default = { if: 1, class: o.new }", V, -1, -1, ""},
    {u"for (a ? b in c : d; ;) ;", V, -1, -1, ""},
};

void expectVerdict(const VerdictCase &expected, const SyntaxChecker::Result &result)
{
    EXPECT_EQ(expected.state, result.state);
    EXPECT_EQ(expected.line, result.errorLineNumber);
    EXPECT_EQ(expected.column, result.errorColumnNumber);
    EXPECT_EQ(expected.message, result.errorMessage);
}

TEST(SyntaxCheckerTest, VerdictTable)
{
    for (const VerdictCase &expected : verdictCases) {
        SCOPED_TRACE(printable(expected.text));
        expectVerdict(expected, check(units(expected.text)));
    }
}

// One checker checks text after text; nothing of one scan (a saved token, an open parenthesis
// count, a lexer error) may reach the next.
TEST(SyntaxCheckerTest, OneCheckerForManyTexts)
{
    SyntaxChecker checker;
    for (int round = 0; round < 2; ++round) {
        for (const VerdictCase &expected : verdictCases) {
            SCOPED_TRACE(printable(expected.text));
            std::vector<uint16_t> text = units(expected.text);
            expectVerdict(expected, checker.checkSyntax(text.data(), static_cast<int32_t>(text.size())));
        }
    }
}

// At the end of the text the lexer inserts a semicolon. Failing on that semicolon means the text
// stopped too early (what a console needs to hear to ask for another line); failing on a semicolon
// the writer typed is still an error.
TEST(SyntaxCheckerTest, FailingOnTheSemicolonInsertedAtEndMeansIncomplete)
{
    const struct {
        const char16_t *unfinished;
        const char16_t *withTypedSemicolon;
    } cases[] = {
        {u"a +", u"a +;"},           {u"var x =", u"var x =;"}, {u"(a", u"(a;"},
        {u"x = [1,", u"x = [1,;"},   {u"f(a, b", u"f(a, b;"},   {u"x = a ? b :", u"x = a ? b :;"},
        {u"while (a", u"while (a;"}, {u"x = {", u"x = {;"},     {u"o.", u"o.;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(printable(c.unfinished));
        SyntaxChecker::Result unfinished = check(units(c.unfinished));
        SyntaxChecker::Result typed = check(units(c.withTypedSemicolon));
        EXPECT_EQ(SyntaxChecker::IntermediateState, unfinished.state);
        EXPECT_EQ(SyntaxChecker::ErrorState, typed.state);
        // Same place, same expectations: only the verdict differs.
        EXPECT_EQ(typed.errorLineNumber, unfinished.errorLineNumber);
        EXPECT_EQ(typed.errorColumnNumber, unfinished.errorColumnNumber);
        EXPECT_EQ(typed.errorMessage, unfinished.errorMessage);
    }
}

// The state stack grows as deep as the text nests.
TEST(SyntaxCheckerTest, DeepNesting)
{
    std::u16string open, close;
    for (int i = 0; i < 3000; ++i) {
        open += u"([{a: ";
        close += u"}])";
    }
    EXPECT_EQ(SyntaxChecker::ValidState, check(units((u"x = " + open + u"1" + close).c_str())).state);
    EXPECT_EQ(SyntaxChecker::IntermediateState,
              check(units((u"x = " + open + u"1" + close.substr(0, close.size() - 1)).c_str())).state);
}

} // namespace
