/*
 * Answers a parser's questions about the generated Bison tables and turns their packed encoding
 * into plain actions. A parser asks for the action of its current state and token; for a reduction
 * it pops rhs(rule) states and passes the uncovered state with lhs(rule) to gotoState(). Terminal
 * lookups go through lookUpEntry(), which tells an explicit entry from a state's default. Nothing
 * here keeps state, so the calls may come in any order.
 */
#include "vscriptgrammar.h"

// The generated file defines its tables as file-local arrays together with a parser function that
// nothing calls. It is compiled inside a namespace of its own so that its names cannot meet the
// engine's front end; the C headers it includes are included first, outside that namespace, so
// that their guards keep them out of it.
#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace VScript {
namespace CheckerTables {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wuseless-cast"
#endif
#include "vscriptgrammar_tables.c"
#pragma GCC diagnostic pop
} // namespace CheckerTables

namespace {

using namespace CheckerTables;

// The generated enumeration and ours must agree on every code the lexer returns.
#define VS_CHECK_TERMINAL(name)                                                                              \
    static_assert(int(VScriptGrammar::name) == int(CheckerTables::name), #name " differs from the grammar");
// The names checked are a sample spread over the list. Codes are consecutive, so a terminal
// inserted or removed on one side shifts the next checked name and stops the build.
VS_CHECK_TERMINAL(T_AND)
VS_CHECK_TERMINAL(T_BREAK)
VS_CHECK_TERMINAL(T_COMMA)
VS_CHECK_TERMINAL(T_DIVIDE)
VS_CHECK_TERMINAL(T_DIVIDE_EQ)
VS_CHECK_TERMINAL(T_ELSE)
VS_CHECK_TERMINAL(T_GT_GT_GT_EQ)
VS_CHECK_TERMINAL(T_IDENTIFIER)
VS_CHECK_TERMINAL(T_LBRACE)
VS_CHECK_TERMINAL(T_LPAREN)
VS_CHECK_TERMINAL(T_MINUS_MINUS)
VS_CHECK_TERMINAL(T_NUMERIC_LITERAL)
VS_CHECK_TERMINAL(T_PLUS_PLUS)
VS_CHECK_TERMINAL(T_RBRACE)
VS_CHECK_TERMINAL(T_RBRACKET)
VS_CHECK_TERMINAL(T_RPAREN)
VS_CHECK_TERMINAL(T_SEMICOLON)
VS_CHECK_TERMINAL(T_AUTOMATIC_SEMICOLON)
VS_CHECK_TERMINAL(T_STRING_LITERAL)
VS_CHECK_TERMINAL(T_WITH)
VS_CHECK_TERMINAL(T_XOR_EQ)
VS_CHECK_TERMINAL(T_NULL)
VS_CHECK_TERMINAL(T_CONST)
VS_CHECK_TERMINAL(T_DEBUGGER)
VS_CHECK_TERMINAL(T_RESERVED_WORD)
#undef VS_CHECK_TERMINAL
static_assert(VScriptGrammar::TerminalCount == 84, "the checker has 84 terminals");

// Indexed by terminal code, so the order must follow the Terminal enumeration: entry 29 is
// "identifier" because T_IDENTIFIER is 29. A forgotten entry would still compile and leave a null
// at the end.
const char *const spellings[VScriptGrammar::TerminalCount] = {
    "end of file", "&",    "&&",         "&=",       "break",    "case",
    "catch",       ":",    ",",          "continue", "default",  "delete",
    "/",           "/=",   "do",         ".",        "else",     "=",
    "==",          "===",  "finally",    "for",      "function", ">=",
    ">",           ">>",   ">>=",        ">>>",      ">>>=",     "identifier",
    "if",          "in",   "instanceof", "{",        "[",        "<=",
    "(",           "<",    "<<",         "<<=",      "-",        "-=",
    "--",          "new",  "!",          "!=",       "!==",      "numeric literal",
    "|",           "|=",   "||",         "+",        "+=",       "++",
    "?",           "}",    "]",          "%",        "%=",       "return",
    ")",           ";",    nullptr,      "*",        "*=",       "string literal",
    "switch",      "this", "throw",      "~",        "try",      "typeof",
    "var",         "void", "while",      "with",     "^",        "^=",
    "null",        "true", "false",      "const",    "debugger", "reserved word"};

// Bison indexes its tables by internal symbol numbers, which differ from the token codes because
// some are reserved for its own symbols.
int tableSymbol(int token)
{
    return YYTRANSLATE(token);
}

// The table's entry for (state, token), or 0 when the state has none and its default decides.
bool lookUpEntry(int state, int token, int &entry)
{
    // The rejected token (-1) has no symbol number, so it must leave here before the translation.
    if (token < 0 || token >= VScriptGrammar::TerminalCount)
        return false;
    int base = yypact[state];
    if (yypact_value_is_default(base))
        return false;
    int symbol = tableSymbol(token);
    // Rows of different states overlap in one array, and yycheck names the symbol that owns a
    // slot. With base 10 and symbol 5 the entry is slot 15, valid only if yycheck[15] is 5.
    int index = base + symbol;
    if (index < 0 || index > YYLAST || yycheck[index] != symbol)
        return false;
    entry = yytable[index];
    return true;
}

} // namespace

int VScriptGrammar::acceptState()
{
    return YYFINAL;
}

bool VScriptGrammar::hasTerminalActions(int state)
{
    // When this is false a parser can reduce before it reads another token, which matters where
    // the reduction changes how the following text is scanned.
    return !yypact_value_is_default(yypact[state]);
}

int VScriptGrammar::defaultAction(int state)
{
    // The table holds positive rule numbers and 0 for no default, so negation gives a reduction or
    // the error value directly.
    return -int(yydefact[state]);
}

int VScriptGrammar::action(int state, int token)
{
    int entry;
    if (!lookUpEntry(state, token, entry))
        return defaultAction(state);
    if (entry > 0)
        return entry;
    // An explicit error entry wins over the state's default reduction, which is why it is not sent
    // to defaultAction().
    if (yytable_value_is_error(entry))
        return 0;
    return entry;
}

bool VScriptGrammar::canShift(int state, int token)
{
    // False does not prove the token wrong: the state may first have to reduce and shift it
    // afterwards.
    int entry;
    return lookUpEntry(state, token, entry) && entry > 0;
}

int VScriptGrammar::gotoState(int state, int nonterminal)
{
    // Nonterminals are numbered after the tokens. Here the state is the offset into the row and
    // yycheck holds states; a state without an entry of its own takes the nonterminal's default.
    int symbolIndex = nonterminal - YYNTOKENS;
    int index = yypgoto[symbolIndex] + state;
    if (index >= 0 && index <= YYLAST && yycheck[index] == state)
        return yytable[index];
    return yydefgoto[symbolIndex];
}

int VScriptGrammar::lhs(int rule)
{
    return yyr1[rule];
}

int VScriptGrammar::rhs(int rule)
{
    return yyr2[rule];
}

bool VScriptGrammar::isRegExpRule(int rule)
{
    // Comparing the left-hand symbol keeps this right when edits to the grammar renumber its
    // rules.
    int left = yyr1[rule];
    return left == YYSYMBOL_RegularExpressionStart || left == YYSYMBOL_RegularExpressionStartWithEquals;
}

const char *VScriptGrammar::spell(int token)
{
    if (token < 0 || token >= TerminalCount)
        return nullptr;
    return spellings[token];
}

} // namespace VScript
