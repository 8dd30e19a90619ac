#ifndef VSCRIPTGRAMMAR_H
#define VSCRIPTGRAMMAR_H

// The syntax checker's LALR(1) automaton. The tables are generated at build time from
// vscriptgrammar.y; this class is the only code that reads them.
//
// Terminal codes are fixed (they are the codes the checker lexer returns, and their order is the
// order in which an error message lists expected tokens). An action is a shift (positive: the next
// state), a reduction (negative: minus the rule number) or an error (0); a state's default
// reduction is part of its action for every token it has no entry for, including the lexer's
// rejected token. Accepting is the shift into acceptState().

namespace VScript {

class VScriptGrammar {
public:
    enum Terminal {
        T_EOF = 0,
        T_AND = 1,
        T_AND_AND,
        T_AND_EQ,
        T_BREAK,
        T_CASE,
        T_CATCH,
        T_COLON,
        T_COMMA,
        T_CONTINUE,
        T_DEFAULT,
        T_DELETE,
        T_DIVIDE,
        T_DIVIDE_EQ,
        T_DO,
        T_DOT,
        T_ELSE,
        T_EQ,
        T_EQ_EQ,
        T_EQ_EQ_EQ,
        T_FINALLY,
        T_FOR,
        T_FUNCTION,
        T_GE,
        T_GT,
        T_GT_GT,
        T_GT_GT_EQ,
        T_GT_GT_GT,
        T_GT_GT_GT_EQ,
        T_IDENTIFIER,
        T_IF,
        T_IN,
        T_INSTANCEOF,
        T_LBRACE,
        T_LBRACKET,
        T_LE,
        T_LPAREN,
        T_LT,
        T_LT_LT,
        T_LT_LT_EQ,
        T_MINUS,
        T_MINUS_EQ,
        T_MINUS_MINUS,
        T_NEW,
        T_NOT,
        T_NOT_EQ,
        T_NOT_EQ_EQ,
        T_NUMERIC_LITERAL,
        T_OR,
        T_OR_EQ,
        T_OR_OR,
        T_PLUS,
        T_PLUS_EQ,
        T_PLUS_PLUS,
        T_QUESTION,
        T_RBRACE,
        T_RBRACKET,
        T_REMAINDER,
        T_REMAINDER_EQ,
        T_RETURN,
        T_RPAREN,
        T_SEMICOLON,
        T_AUTOMATIC_SEMICOLON,
        T_STAR,
        T_STAR_EQ,
        T_STRING_LITERAL,
        T_SWITCH,
        T_THIS,
        T_THROW,
        T_TILDE,
        T_TRY,
        T_TYPEOF,
        T_VAR,
        T_VOID,
        T_WHILE,
        T_WITH,
        T_XOR,
        T_XOR_EQ,
        T_NULL,
        T_TRUE,
        T_FALSE,
        T_CONST,
        T_DEBUGGER,
        T_RESERVED_WORD,
        TerminalCount
    };

    static int acceptState();
    static int initialState() { return 0; }

    // The state decides by its default reduction alone, without looking at the next token.
    static bool hasTerminalActions(int state);

    // `token` is a terminal code or the lexer's rejected token (-1).
    static int action(int state, int token);
    static int defaultAction(int state);
    static bool canShift(int state, int token);

    static int gotoState(int state, int nonterminal);
    static int lhs(int rule);
    static int rhs(int rule);

    // The rules `PrimaryExpression: '/'` and `PrimaryExpression: '/='`, whose reduction means that
    // a regular-expression body follows in the text.
    static bool isRegExpRule(int rule);

    // The terminal's spelling in error messages; null for the automatic semicolon.
    static const char *spell(int token);
};

} // namespace VScript

#endif // VSCRIPTGRAMMAR_H
