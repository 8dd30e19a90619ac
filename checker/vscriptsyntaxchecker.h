#ifndef VSCRIPTSYNTAXCHECKER_H
#define VSCRIPTSYNTAXCHECKER_H

// The syntax checker's driver: one pass of the checker lexer through the checker grammar's
// automaton, building nothing. It answers whether the text is a complete program, a program that
// more text could still complete (what an interactive console needs to know before it asks for
// another line), or wrong, and for the last two where and why.
//
// Invariant: a checker holds no state between calls except the capacity of its state stack, so
// one object may check any number of texts, one after another.

#include "vscriptlexer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VScript {

class SyntaxChecker {
public:
    enum State { ErrorState = 0, IntermediateState = 1, ValidState = 2 };

    struct Result {
        State state = ValidState;
        int errorLineNumber = -1;
        int errorColumnNumber = -1;
        std::string errorMessage; // ASCII
    };

    SyntaxChecker();

    Result checkSyntax(const uint16_t *code, int32_t length);

    // The automatic-semicolon rule of the driver: a `}`, the end of the text, or any token on a new
    // line may be preceded by an inserted semicolon where the grammar allows one.
    static bool automatic(const Lexer &lexer, int token);

private:
    std::string expectedTokensMessage(int state) const;

    Lexer m_lexer;
    std::vector<int> m_stateStack;
};

} // namespace VScript

#endif // VSCRIPTSYNTAXCHECKER_H
