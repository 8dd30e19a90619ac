#ifndef VSCRIPTLEXER_H
#define VSCRIPTLEXER_H

// The syntax checker's tokenizer. It reads UTF-16 text that the caller keeps alive for the whole
// scan and hands out the checker grammar's terminal codes (VScriptGrammar) one at a time, inserting
// the semicolons that only the token stream can decide: after `break`, `continue`, `return` and
// `throw` at a line break, before `++`/`--` at the start of a line, and at end of input. It never
// inserts one right after the parenthesised head of `if`, `for`, `while`, `with` or after `do`.
//
// Invariant: line and column always describe the position of the next unread character (column 1
// is the first character of a line); startLineNumber()/startColumnNumber() describe the start of
// the token last returned. The text buffers keep their capacity between tokens, so lexing
// allocates only while a buffer grows.

#include <cstdint>
#include <string>
#include <vector>

namespace VScript {

class Lexer {
public:
    enum Error {
        NoError = 0,
        IllegalCharacter = 1,
        UnclosedStringLiteral = 2,
        IllegalUnicodeEscapeSequence = 4,
        UnclosedComment = 5,
        IllegalExponentIndicator = 6,
        IllegalIdentifier = 7
    };

    enum RegExpBodyPrefix { NoPrefix, EqualPrefix };

    // The token code of something the lexer rejected; error() and errorMessage() say why.
    static const int RejectedToken = -1;

    Lexer();

    // Starts a new scan; the text must stay valid until the scan is over.
    void setCode(const uint16_t *text, int32_t length, int lineNumber);

    int lex();

    // Reads the body and flags of a regular-expression literal whose opening `/` (or `/=`, for
    // EqualPrefix) was the last token. False, with errorMessage() set, when it is unterminated or
    // has an unknown flag.
    bool scanRegExp(RegExpBodyPrefix prefix = NoPrefix);

    int startLineNumber() const { return m_startLine; }
    int startColumnNumber() const { return m_startColumn; }
    Error error() const { return m_error; }
    const std::string &errorMessage() const { return m_errorMessage; }

    // A line break came before the token last returned.
    bool prevTerminator() const { return m_terminator; }

    // The token last returned is the semicolon inserted because the text ended; an error met on it
    // means the text ended too early, not that it is wrong.
    bool semicolonInsertedAtEnd() const { return m_semicolonInsertedAtEnd; }

    // The text of the last identifier, string literal or regular-expression body.
    const std::vector<uint16_t> &text() const { return m_text16; }
    double numberValue() const { return m_numberValue; }

private:
    enum ParenthesesState { IgnoreParentheses, CountParentheses, BalancedParentheses };

    uint16_t peek(int32_t offset) const
    {
        int32_t at = m_position + offset;
        return at < m_length ? m_code[at] : 0;
    }
    bool atEnd(int32_t offset = 0) const { return m_position + offset >= m_length; }
    int column() const { return m_position - m_lineStart + 1; }
    void markTokenStart();
    void consumeLineTerminator();
    void reevaluateProhibit();
    int finishToken(int token);
    int reject(Error error, const char *message);

    bool skipMultiLineComment();
    bool nextTokenIsSemicolon() const;
    int scanIdentifierOrKeyword();
    int scanNumber();
    int scanString();
    int scanPunctuator();
    void convertNumber(int radix);

    const uint16_t *m_code = nullptr;
    int32_t m_length = 0;
    int32_t m_position = 0;
    int32_t m_lineStart = 0;
    int m_line = 1;
    int m_startLine = 1;
    int m_startColumn = 1;

    std::vector<char> m_text8;
    std::vector<uint16_t> m_text16;
    double m_numberValue = 0;

    bool m_terminator = false;
    bool m_delimited = false;
    bool m_restrictedKeyword = false;
    bool m_prohibitAutomaticSemicolon = false;
    bool m_semicolonInsertedAtEnd = false;
    int m_savedToken = -1;
    ParenthesesState m_parenthesesState = IgnoreParentheses;
    int m_parenthesesCount = 0;

    Error m_error = NoError;
    std::string m_errorMessage;
};

} // namespace VScript

#endif // VSCRIPTLEXER_H
