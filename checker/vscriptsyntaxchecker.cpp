#include "vscriptsyntaxchecker.h"

#include "vscriptgrammar.h"

namespace VScript {

namespace {

typedef VScriptGrammar G;

} // namespace

SyntaxChecker::SyntaxChecker()
{
    m_stateStack.reserve(128);
}

bool SyntaxChecker::automatic(const Lexer &lexer, int token)
{
    return token == G::T_RBRACE || token == G::T_EOF || lexer.prevTerminator();
}

// "Expected `a'" or "Expected `a', `b'" when the state can go on with one or two spelled tokens
// only; empty otherwise.
std::string SyntaxChecker::expectedTokensMessage(int state) const
{
    const char *expected[2];
    int count = 0;
    for (int token = 0; token < G::TerminalCount; ++token) {
        const char *spelling = G::spell(token);
        if (!spelling || !G::canShift(state, token))
            continue;
        if (count == 2)
            return std::string();
        expected[count++] = spelling;
    }
    if (count == 0)
        return std::string();
    std::string message = "Expected ";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            message += ", ";
        message += '`';
        message += expected[i];
        message += '\'';
    }
    return message;
}

SyntaxChecker::Result SyntaxChecker::checkSyntax(const uint16_t *code, int32_t length)
{
    m_lexer.setCode(code, length, 1);
    m_stateStack.clear();
    m_stateStack.push_back(G::initialState());

    bool haveToken = false;
    int token = G::T_EOF;
    bool haveSavedToken = false;
    int savedToken = G::T_EOF;
    Result result;

    for (;;) {
        int state = m_stateStack.back();
        if (!haveToken && G::hasTerminalActions(state)) {
            if (haveSavedToken) {
                token = savedToken;
                haveSavedToken = false;
            } else {
                token = m_lexer.lex();
            }
            haveToken = true;
        }

        int action = haveToken ? G::action(state, token) : G::defaultAction(state);
        if (action == G::acceptState()) {
            if (m_lexer.error() == Lexer::UnclosedComment)
                result.state = IntermediateState;
            return result;
        }
        if (action > 0) {
            m_stateStack.push_back(action);
            haveToken = false;
            continue;
        }
        if (action < 0) {
            int rule = -action;
            m_stateStack.resize(m_stateStack.size() - G::rhs(rule));
            // The tables cannot tell a division from the start of a regular expression; the
            // grammar can, and hands the body to the lexer here. A body that does not scan is
            // taken as text still being typed.
            if (G::isRegExpRule(rule) && !m_lexer.scanRegExp()) {
                result.state = IntermediateState;
                return result;
            }
            m_stateStack.push_back(G::gotoState(m_stateStack.back(), G::lhs(rule)));
            continue;
        }

        if (!haveSavedToken && haveToken && automatic(m_lexer, token) &&
            G::canShift(state, G::T_AUTOMATIC_SEMICOLON)) {
            savedToken = token;
            haveSavedToken = true;
            token = G::T_SEMICOLON;
            continue;
        }
        if (state == G::initialState() && haveToken && token == G::T_EOF) {
            savedToken = token;
            haveSavedToken = true;
            token = G::T_SEMICOLON;
            continue;
        }

        result.errorMessage = expectedTokensMessage(state);
        if (result.errorMessage.empty())
            result.errorMessage = m_lexer.errorMessage();
        result.errorLineNumber = m_lexer.startLineNumber();
        result.errorColumnNumber = m_lexer.startColumnNumber();
        // The semicolon the lexer adds where the text stops is not the writer's: failing on it
        // means the text ended too early, just as failing on the end itself does.
        bool endedTooEarly =
            token == G::T_EOF || (token == G::T_SEMICOLON && m_lexer.semicolonInsertedAtEnd());
        result.state =
            m_lexer.error() == Lexer::UnclosedComment || endedTooEarly ? IntermediateState : ErrorState;
        return result;
    }
}

} // namespace VScript
