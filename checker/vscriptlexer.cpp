/*
 * Splits UTF-16 script text into the checker's terminal codes and inserts some automatic
 * semicolons on the way. setCode() comes first, then lex() is called for one token at a time; when
 * the grammar finds that a slash opens a regular expression, scanRegExp() reads on from the
 * current position. finishToken() records after each token what the next line break or end of text
 * may mean. The text or number of a literal stays in the members until the next lex(), and a
 * failure answers RejectedToken with an error and a message.
 */
#include "vscriptlexer.h"

#include "vscriptgrammar.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace VScript {

namespace {

typedef VScriptGrammar G;

// Only ASCII letters count. Any other letter, or a backslash escape, reaches scanPunctuator() and
// is rejected as an illegal character.
bool isIdentifierStart(uint16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$' || c == '_';
}

bool isDecimalDigit(uint16_t c)
{
    return c >= '0' && c <= '9';
}

bool isIdentifierPart(uint16_t c)
{
    return isIdentifierStart(c) || isDecimalDigit(c);
}

bool isOctalDigit(uint16_t c)
{
    return c >= '0' && c <= '7';
}

bool isHexDigit(uint16_t c)
{
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The caller must have checked the digit with isHexDigit(). The tests rely on ASCII order, digits
// before capitals before small letters: 'F' is 70, which gives 70 - 65 + 10 = 15.
int hexValue(uint16_t c)
{
    if (c <= '9')
        return c - '0';
    if (c >= 'a')
        return c - 'a' + 10;
    return c - 'A' + 10;
}

// Both characters end a line comment, and also an unfinished string or regular expression.
bool isLineTerminator(uint16_t c)
{
    return c == '\n' || c == '\r';
}

// The codes 11 and 12 are the vertical tab and the form feed. A blank beyond ASCII is not skipped
// and ends as an illegal character.
bool isWhiteSpace(uint16_t c)
{
    return c == ' ' || c == '\t' || c == 11 || c == 12;
}

// Pairs a word with the terminal it is read as. An entry placed out of order would make the
// halving search miss it or its neighbours.
struct Keyword {
    const char *word;
    int token;
};

// Sorted by word, for a binary search; reserved words all answer T_RESERVED_WORD.
const Keyword keywords[] = {
    {"abstract", G::T_RESERVED_WORD},
    {"boolean", G::T_RESERVED_WORD},
    {"break", G::T_BREAK},
    {"byte", G::T_RESERVED_WORD},
    {"case", G::T_CASE},
    {"catch", G::T_CATCH},
    {"char", G::T_RESERVED_WORD},
    {"class", G::T_RESERVED_WORD},
    {"const", G::T_CONST},
    {"continue", G::T_CONTINUE},
    {"debugger", G::T_DEBUGGER},
    {"default", G::T_DEFAULT},
    {"delete", G::T_DELETE},
    {"do", G::T_DO},
    {"double", G::T_RESERVED_WORD},
    {"else", G::T_ELSE},
    {"enum", G::T_RESERVED_WORD},
    {"export", G::T_RESERVED_WORD},
    {"extends", G::T_RESERVED_WORD},
    {"false", G::T_FALSE},
    {"final", G::T_RESERVED_WORD},
    {"finally", G::T_FINALLY},
    {"float", G::T_RESERVED_WORD},
    {"for", G::T_FOR},
    {"function", G::T_FUNCTION},
    {"goto", G::T_RESERVED_WORD},
    {"if", G::T_IF},
    {"implements", G::T_RESERVED_WORD},
    {"import", G::T_RESERVED_WORD},
    {"in", G::T_IN},
    {"instanceof", G::T_INSTANCEOF},
    {"int", G::T_RESERVED_WORD},
    {"interface", G::T_RESERVED_WORD},
    {"long", G::T_RESERVED_WORD},
    {"native", G::T_RESERVED_WORD},
    {"new", G::T_NEW},
    {"null", G::T_NULL},
    {"package", G::T_RESERVED_WORD},
    {"private", G::T_RESERVED_WORD},
    {"protected", G::T_RESERVED_WORD},
    {"public", G::T_RESERVED_WORD},
    {"return", G::T_RETURN},
    {"short", G::T_RESERVED_WORD},
    {"static", G::T_RESERVED_WORD},
    {"super", G::T_RESERVED_WORD},
    {"switch", G::T_SWITCH},
    {"synchronized", G::T_RESERVED_WORD},
    {"this", G::T_THIS},
    {"throw", G::T_THROW},
    {"throws", G::T_RESERVED_WORD},
    {"transient", G::T_RESERVED_WORD},
    {"true", G::T_TRUE},
    {"try", G::T_TRY},
    {"typeof", G::T_TYPEOF},
    {"var", G::T_VAR},
    {"void", G::T_VOID},
    {"volatile", G::T_RESERVED_WORD},
    {"while", G::T_WHILE},
    {"with", G::T_WITH},
};

// Compares an ASCII word with UTF-16 text the way strcmp would.
int compareWord(const char *word, const uint16_t *text, size_t length)
{
    // The word ends with a null, the text by its length. "do" against the text "double" meets the
    // null at index 2 and sorts before it; "instanceof" against "in" has characters left and sorts
    // after it.
    for (size_t i = 0; i < length; ++i) {
        uint16_t w = static_cast<unsigned char>(word[i]);
        if (w == 0)
            return -1;
        if (w != text[i])
            return w < text[i] ? -1 : 1;
    }
    return word[length] == 0 ? 0 : 1;
}

int lookUpKeyword(const uint16_t *text, size_t length)
{
    // The shortest words of the table have 2 characters and the longest, "synchronized", has 12. A
    // longer keyword would need a higher limit here.
    if (length < 2 || length > 12)
        return G::T_IDENTIFIER;
    const Keyword *begin = keywords;
    const Keyword *end = keywords + sizeof(keywords) / sizeof(keywords[0]);
    while (begin < end) {
        const Keyword *middle = begin + (end - begin) / 2;
        int order = compareWord(middle->word, text, length);
        if (order == 0)
            return middle->token;
        // The range is half-open: a middle word that sorts before the text is dropped with
        // everything to its left, else the middle becomes the new end.
        if (order < 0)
            begin = middle + 1;
        else
            end = middle;
    }
    return G::T_IDENTIFIER;
}

} // namespace

Lexer::Lexer()
{
    // The buffers are cleared for each token and keep their memory, so tokens of ordinary length
    // need no allocation.
    m_text8.reserve(128);
    m_text16.reserve(128);
}

// Resets every field the scan depends on, so one lexer can take several texts in turn. The text is
// kept by pointer and must stay alive while it is read; a null text or a negative length counts as
// empty.
void Lexer::setCode(const uint16_t *text, int32_t length, int lineNumber)
{
    m_code = text;
    m_length = text ? std::max<int32_t>(length, 0) : 0;
    m_position = 0;
    m_lineStart = 0;
    m_line = lineNumber;
    m_startLine = lineNumber;
    m_startColumn = 1;
    m_text8.clear();
    m_text16.clear();
    m_numberValue = 0;
    m_terminator = false;
    m_delimited = false;
    m_restrictedKeyword = false;
    m_prohibitAutomaticSemicolon = false;
    m_semicolonInsertedAtEnd = false;
    // Terminal codes start at 0 (end of file), so -1 can mean that no token is waiting.
    m_savedToken = -1;
    m_parenthesesState = IgnoreParentheses;
    m_parenthesesCount = 0;
    m_error = NoError;
    m_errorMessage.clear();
}

void Lexer::markTokenStart()
{
    m_startLine = m_line;
    m_startColumn = column();
}

void Lexer::consumeLineTerminator()
{
    uint16_t first = peek(0);
    ++m_position;
    uint16_t second = peek(0);
    // Two different line characters in a row are one line end, so "\r\n" moves two positions but
    // one line. "\n\n" repeats the same character and takes two calls, which count two lines.
    if (!atEnd() && isLineTerminator(second) && second != first)
        ++m_position;
    ++m_line;
    m_lineStart = m_position;
}

void Lexer::reevaluateProhibit()
{
    // Balanced means that the head of an if, for, while or with, or a `do`, has just ended and its
    // statement is still to come. A semicolon inserted now would become an empty body, so `do`, a
    // line break and `++i` stay together.
    if (m_parenthesesState == BalancedParentheses) {
        m_prohibitAutomaticSemicolon = true;
        m_parenthesesState = IgnoreParentheses;
    } else {
        m_prohibitAutomaticSemicolon = false;
    }
}

// Returns the rejected token so that a scanner can fail in one statement. finishToken() is not run
// for it, so the semicolon flags keep the state of the last good token.
int Lexer::reject(Error error, const char *message)
{
    m_error = error;
    m_errorMessage = message;
    return RejectedToken;
}

// Whether the next token is a semicolon of the text, looking past blanks, line ends and comments
// without moving: a restricted keyword before a line break then ends at it, with no semicolon
// inserted that would make it an empty statement.
bool Lexer::nextTokenIsSemicolon() const
{
    // Works with offsets from the current position, so lines and columns stay untouched. An
    // unclosed comment runs to the end of the text and answers false; lex() reports it later.
    for (int32_t offset = 0; !atEnd(offset);) {
        uint16_t c = peek(offset);
        if (isWhiteSpace(c) || isLineTerminator(c)) {
            ++offset;
        } else if (c == '/' && peek(offset + 1) == '/') {
            while (!atEnd(offset) && !isLineTerminator(peek(offset)))
                ++offset;
        } else if (c == '/' && peek(offset + 1) == '*') {
            offset += 2;
            while (!atEnd(offset + 1) && !(peek(offset) == '*' && peek(offset + 1) == '/'))
                ++offset;
            offset += 2;
        } else {
            return c == ';';
        }
    }
    return false;
}

// Keeps the flags that decide the next automatic semicolon in step with the token stream.
int Lexer::finishToken(int token)
{
    // The balanced state lasts for one token: in `if (a) b` the closing parenthesis sets it and b
    // clears it again.
    bool wasBalanced = m_parenthesesState == BalancedParentheses;
    m_restrictedKeyword = false;
    m_delimited = false;
    switch (token) {
    case G::T_SEMICOLON:
    case G::T_RBRACE:
        // After a semicolon or a closing brace the statement needs no inserted end.
        m_delimited = true;
        break;
    case G::T_BREAK:
    case G::T_CONTINUE:
    case G::T_RETURN:
    case G::T_THROW:
        // The operand of these words must start on the same line, so lex() looks at this flag when
        // it meets a line break.
        m_restrictedKeyword = true;
        break;
    case G::T_IF:
    case G::T_FOR:
    case G::T_WHILE:
    case G::T_WITH:
        // Counting starts anew with each head, and the early return leaves the new state in place
        // for the parenthesis that follows.
        m_parenthesesState = CountParentheses;
        m_parenthesesCount = 0;
        return token;
    case G::T_DO:
        // `do` has no head in parentheses, so its body may start at once.
        m_parenthesesState = BalancedParentheses;
        return token;
    default:
        break;
    }
    if (m_parenthesesState == CountParentheses) {
        if (token == G::T_LPAREN) {
            ++m_parenthesesCount;
        } else if (token == G::T_RPAREN && --m_parenthesesCount == 0) {
            m_parenthesesState = BalancedParentheses;
            return token;
        }
    } else if (wasBalanced) {
        m_parenthesesState = IgnoreParentheses;
    }
    return token;
}

int Lexer::lex()
{
    m_text8.clear();
    m_text16.clear();
    m_terminator = false;
    m_semicolonInsertedAtEnd = false;
    // An inserted semicolon has put back the token that caused it. That token was already scanned
    // and its start marked, so just the flags are brought up to date now.
    if (m_savedToken != -1) {
        int token = m_savedToken;
        m_savedToken = -1;
        return finishToken(token);
    }

    for (;;) {
        // Marked again on each turn, so skipped blanks and comments do not count as part of the
        // token, while an unclosed comment is reported where it starts.
        markTokenStart();
        if (atEnd()) {
            reevaluateProhibit();
            // A last statement without a line break behind it gets its semicolon here: `a = 1`
            // gives a semicolon and then the end of file on the next call. After a line break the
            // end of file comes directly.
            if (!m_terminator && !m_delimited && !m_prohibitAutomaticSemicolon) {
                m_savedToken = G::T_EOF;
                m_semicolonInsertedAtEnd = true;
                return G::T_SEMICOLON;
            }
            return finishToken(G::T_EOF);
        }
        uint16_t c = peek(0);
        if (isWhiteSpace(c)) {
            ++m_position;
            continue;
        }
        if (isLineTerminator(c)) {
            consumeLineTerminator();
            m_terminator = true;
            reevaluateProhibit();
            // `return`, a line break and `x` become `return; x`. The semicolon bypasses
            // finishToken(), so the flag is cleared by hand; left set, the next line break would
            // insert another one.
            if (m_restrictedKeyword && !nextTokenIsSemicolon()) {
                m_restrictedKeyword = false;
                m_delimited = false;
                return G::T_SEMICOLON;
            }
            continue;
        }
        if (c == '/' && peek(1) == '/') {
            m_position += 2;
            // Stops before the line end, which the loop then handles itself, because it may call
            // for a semicolon.
            while (!atEnd() && !isLineTerminator(peek(0)))
                ++m_position;
            continue;
        }
        if (c == '/' && peek(1) == '*') {
            if (!skipMultiLineComment())
                return reject(UnclosedComment, "Unclosed comment at end of file");
            continue;
        }
        break;
    }

    uint16_t c = peek(0);
    if (isIdentifierStart(c))
        return finishToken(scanIdentifierOrKeyword());
    // A dot starts a number only when a digit follows, so this test has to come before the
    // punctuators: `.5` is a number and `a.b` holds a dot.
    if (isDecimalDigit(c) || (c == '.' && isDecimalDigit(peek(1)))) {
        int token = scanNumber();
        return token == RejectedToken ? token : finishToken(token);
    }
    if (c == '"' || c == '\'') {
        int token = scanString();
        return token == RejectedToken ? token : finishToken(token);
    }
    int token = scanPunctuator();
    if (token == RejectedToken)
        return token;
    // A `++` or `--` at the start of a line belongs to what follows it: `a`, a line break and
    // `++b` read as `a; ++b`. The operator is already consumed, so it is saved for the next call.
    if ((token == G::T_PLUS_PLUS || token == G::T_MINUS_MINUS) && m_terminator && !m_delimited &&
        !m_prohibitAutomaticSemicolon) {
        m_savedToken = token;
        m_restrictedKeyword = false;
        return G::T_SEMICOLON;
    }
    return finishToken(token);
}

bool Lexer::skipMultiLineComment()
{
    m_position += 2;
    while (!atEnd()) {
        uint16_t c = peek(0);
        if (c == '*' && peek(1) == '/') {
            m_position += 2;
            return true;
        }
        // Line ends inside the comment must still be counted, or later tokens would be reported on
        // the wrong line.
        if (isLineTerminator(c))
            consumeLineTerminator();
        else
            ++m_position;
    }
    return false;
}

int Lexer::scanIdentifierOrKeyword()
{
    // The text is kept for keywords as well, since the lookup needs it in the buffer.
    while (!atEnd() && isIdentifierPart(peek(0))) {
        m_text16.push_back(peek(0));
        ++m_position;
    }
    return lookUpKeyword(m_text16.data(), m_text16.size());
}

int Lexer::scanNumber()
{
    int radix = 10;
    uint16_t c = peek(0);
    // A hex digit must follow the prefix. `0xg` is read as the number 0 with an x behind it, which
    // the identifier check below rejects.
    if (c == '0' && (peek(1) == 'x' || peek(1) == 'X') && isHexDigit(peek(2))) {
        radix = 16;
        m_position += 2;
        while (!atEnd() && isHexDigit(peek(0))) {
            m_text8.push_back(static_cast<char>(peek(0)));
            ++m_position;
        }
    } else if (c == '0' && isOctalDigit(peek(1))) {
        // Digits after a leading zero are octal until an 8 or 9 appears: `017` is 15 but `018` is
        // decimal 18. In the second case the decimal part below goes on, so `018.5` is 18.5.
        radix = 8;
        ++m_position;
        while (!atEnd() && isDecimalDigit(peek(0))) {
            if (!isOctalDigit(peek(0)))
                radix = 10;
            m_text8.push_back(static_cast<char>(peek(0)));
            ++m_position;
        }
    }
    if (radix == 10) {
        while (!atEnd() && isDecimalDigit(peek(0))) {
            m_text8.push_back(static_cast<char>(peek(0)));
            ++m_position;
        }
        if (peek(0) == '.' && !atEnd()) {
            m_text8.push_back('.');
            ++m_position;
            while (!atEnd() && isDecimalDigit(peek(0))) {
                m_text8.push_back(static_cast<char>(peek(0)));
                ++m_position;
            }
        }
        if (!atEnd() && (peek(0) == 'e' || peek(0) == 'E')) {
            // Stored in lower case because convertNumber() finds the exponent by looking for 'e'.
            m_text8.push_back('e');
            ++m_position;
            while (!atEnd() && (peek(0) == '+' || peek(0) == '-')) {
                m_text8.push_back(static_cast<char>(peek(0)));
                ++m_position;
            }
            // A digit is required after the letter and its signs, so `1e` and `1e+` are rejected.
            if (atEnd() || !isDecimalDigit(peek(0)))
                return reject(IllegalExponentIndicator, "Illegal syntax for exponential number");
            while (!atEnd() && isDecimalDigit(peek(0))) {
                m_text8.push_back(static_cast<char>(peek(0)));
                ++m_position;
            }
        }
    }
    // A number may not run into a name: `3in` is an error and not 3 followed by `in`.
    if (!atEnd() && isIdentifierStart(peek(0)))
        return reject(IllegalIdentifier, "Identifier cannot start with numeric literal");
    convertNumber(radix);
    return G::T_NUMERIC_LITERAL;
}

void Lexer::convertNumber(int radix)
{
    // Hex and octal digits are summed here and leave early, since an 'e' among hex digits is no
    // exponent. For "ff" this gives 15 * 16 + 15 = 255.
    if (radix != 10) {
        double value = 0;
        for (char digit : m_text8)
            value = value * radix + hexValue(static_cast<unsigned char>(digit));
        m_numberValue = value;
        return;
    }
    // Several signs after the exponent letter are accepted; the value follows the last of them.
    std::vector<char>::iterator exponent = std::find(m_text8.begin(), m_text8.end(), 'e');
    bool negativeExponent = false;
    std::vector<char>::iterator digits = exponent;
    if (exponent != m_text8.end()) {
        for (digits = exponent + 1; digits != m_text8.end() && (*digits == '+' || *digits == '-'); ++digits)
            negativeExponent = *digits == '-';
        // The signs shrink to one, a form from_chars() can read: "1e+-5" becomes "1e-5". A number
        // without a sign is left as it is.
        if (digits != exponent + 1) {
            *(exponent + 1) = negativeExponent ? '-' : '+';
            m_text8.erase(exponent + 2, digits);
        }
    }
    const char *begin = m_text8.data();
    const char *end = begin + m_text8.size();
    double value = 0;
    // from_chars() ignores the locale, so the decimal point is a dot whatever the host has set.
    std::from_chars(begin, end, value);
    m_numberValue = value;
}

int Lexer::scanString()
{
    // The opening character alone closes the string, so the other kind of quote is ordinary text
    // inside it.
    uint16_t quote = peek(0);
    ++m_position;
    for (;;) {
        if (atEnd() || isLineTerminator(peek(0)))
            return reject(UnclosedStringLiteral, "Unclosed string at end of line");
        uint16_t c = peek(0);
        if (c == quote) {
            ++m_position;
            return G::T_STRING_LITERAL;
        }
        if (c != '\\') {
            m_text16.push_back(c);
            ++m_position;
            continue;
        }
        ++m_position;
        if (atEnd())
            return reject(UnclosedStringLiteral, "Unclosed string at end of line");
        c = peek(0);
        // A backslash before a line end continues the string on the next line. Neither character
        // is stored, but the line is counted.
        if (isLineTerminator(c)) {
            consumeLineTerminator();
            continue;
        }
        if (isOctalDigit(c)) {
            int value = c - '0';
            // Three digits are allowed only after 0 to 3, which keeps the value at 255 (\377) or
            // below. In `\400` the escape ends after two digits, giving 32 and then the character
            // 0.
            int maximumDigits = c <= '3' ? 3 : 2;
            ++m_position;
            for (int digits = 1; digits < maximumDigits && !atEnd() && isOctalDigit(peek(0)); ++digits) {
                value = value * 8 + (peek(0) - '0');
                ++m_position;
            }
            m_text16.push_back(static_cast<uint16_t>(value));
            continue;
        }
        if (c == 'x') {
            ++m_position;
            // `\x41` gives 65. Without two hex digits the x stands for itself and what follows is
            // read as ordinary text, so `\xZ` gives "xZ".
            if (isHexDigit(peek(0)) && isHexDigit(peek(1)) && !atEnd(1)) {
                m_text16.push_back(static_cast<uint16_t>(hexValue(peek(0)) * 16 + hexValue(peek(1))));
                m_position += 2;
            } else {
                m_text16.push_back('x');
            }
            continue;
        }
        if (c == 'u') {
            ++m_position;
            if (!atEnd(3) && isHexDigit(peek(0)) && isHexDigit(peek(1)) && isHexDigit(peek(2)) &&
                isHexDigit(peek(3))) {
                m_text16.push_back(static_cast<uint16_t>((hexValue(peek(0)) << 12) |
                                                         (hexValue(peek(1)) << 8) | (hexValue(peek(2)) << 4) |
                                                         hexValue(peek(3))));
                m_position += 4;
                continue;
            }
            if (!atEnd() && peek(0) == quote) {
                m_text16.push_back('u');
                continue;
            }
            return reject(IllegalUnicodeEscapeSequence, "Illegal unicode escape sequence");
        }
        // A character without a special meaning stands for itself, which covers quotes and the
        // backslash.
        uint16_t escaped = c;
        switch (c) {
        case 'b':
            escaped = 8;
            break;
        case 'f':
            escaped = 12;
            break;
        case 'n':
            escaped = 10;
            break;
        case 'r':
            escaped = 13;
            break;
        case 't':
            escaped = 9;
            break;
        case 'v':
            escaped = 11;
            break;
        default:
            break;
        }
        m_text16.push_back(escaped);
        ++m_position;
    }
}

int Lexer::scanPunctuator()
{
    uint16_t c1 = peek(0);
    // Positions past the end read as 0, which matches no operator character.
    uint16_t c2 = atEnd(1) ? 0 : peek(1);
    uint16_t c3 = atEnd(2) ? 0 : peek(2);
    uint16_t c4 = atEnd(3) ? 0 : peek(3);
    int token = RejectedToken;
    int length = 1;
    switch (c1) {
    // Longer operators are tested first, so `>>>=` becomes one token and not `>>` followed by
    // `>=`.
    case '>':
        if (c2 == '>' && c3 == '>' && c4 == '=')
            token = G::T_GT_GT_GT_EQ, length = 4;
        else if (c2 == '>' && c3 == '>')
            token = G::T_GT_GT_GT, length = 3;
        else if (c2 == '>' && c3 == '=')
            token = G::T_GT_GT_EQ, length = 3;
        else if (c2 == '>')
            token = G::T_GT_GT, length = 2;
        else if (c2 == '=')
            token = G::T_GE, length = 2;
        else
            token = G::T_GT;
        break;
    case '<':
        if (c2 == '<' && c3 == '=')
            token = G::T_LT_LT_EQ, length = 3;
        else if (c2 == '<')
            token = G::T_LT_LT, length = 2;
        else if (c2 == '=')
            token = G::T_LE, length = 2;
        else
            token = G::T_LT;
        break;
    case '=':
        if (c2 == '=' && c3 == '=')
            token = G::T_EQ_EQ_EQ, length = 3;
        else if (c2 == '=')
            token = G::T_EQ_EQ, length = 2;
        else
            token = G::T_EQ;
        break;
    case '!':
        if (c2 == '=' && c3 == '=')
            token = G::T_NOT_EQ_EQ, length = 3;
        else if (c2 == '=')
            token = G::T_NOT_EQ, length = 2;
        else
            token = G::T_NOT;
        break;
    case '&':
        if (c2 == '&')
            token = G::T_AND_AND, length = 2;
        else if (c2 == '=')
            token = G::T_AND_EQ, length = 2;
        else
            token = G::T_AND;
        break;
    case '|':
        if (c2 == '|')
            token = G::T_OR_OR, length = 2;
        else if (c2 == '=')
            token = G::T_OR_EQ, length = 2;
        else
            token = G::T_OR;
        break;
    case '+':
        if (c2 == '+')
            token = G::T_PLUS_PLUS, length = 2;
        else if (c2 == '=')
            token = G::T_PLUS_EQ, length = 2;
        else
            token = G::T_PLUS;
        break;
    case '-':
        if (c2 == '-')
            token = G::T_MINUS_MINUS, length = 2;
        else if (c2 == '=')
            token = G::T_MINUS_EQ, length = 2;
        else
            token = G::T_MINUS;
        break;
    case '*':
        if (c2 == '=')
            token = G::T_STAR_EQ, length = 2;
        else
            token = G::T_STAR;
        break;
    // A slash is read as a division here even where a regular expression starts; the lexer cannot
    // tell, and the grammar decides.
    case '/':
        if (c2 == '=')
            token = G::T_DIVIDE_EQ, length = 2;
        else
            token = G::T_DIVIDE;
        break;
    case '%':
        if (c2 == '=')
            token = G::T_REMAINDER_EQ, length = 2;
        else
            token = G::T_REMAINDER;
        break;
    case '^':
        if (c2 == '=')
            token = G::T_XOR_EQ, length = 2;
        else
            token = G::T_XOR;
        break;
    case ':':
        token = G::T_COLON;
        break;
    case ',':
        token = G::T_COMMA;
        break;
    case '.':
        token = G::T_DOT;
        break;
    case '{':
        token = G::T_LBRACE;
        break;
    case '}':
        token = G::T_RBRACE;
        break;
    case '[':
        token = G::T_LBRACKET;
        break;
    case ']':
        token = G::T_RBRACKET;
        break;
    case '(':
        token = G::T_LPAREN;
        break;
    case ')':
        token = G::T_RPAREN;
        break;
    case ';':
        token = G::T_SEMICOLON;
        break;
    case '?':
        token = G::T_QUESTION;
        break;
    case '~':
        token = G::T_TILDE;
        break;
    default:
        // The position does not move, so another call would meet the same character again.
        return reject(IllegalCharacter, "Illegal character");
    }
    m_position += length;
    return token;
}

bool Lexer::scanRegExp(RegExpBodyPrefix prefix)
{
    m_text16.clear();
    // The body starts right after the slash that lex() returned, so no further token may be read
    // in between. For `/=a/` the equals sign was taken as part of `/=` and is put back here,
    // giving the body "=a".
    if (prefix == EqualPrefix)
        m_text16.push_back('=');
    // Only a backslash protects the next character: a `/` ends the body even inside a class.
    for (;;) {
        if (atEnd() || isLineTerminator(peek(0))) {
            m_errorMessage = "Unterminated regular expression literal";
            return false;
        }
        uint16_t c = peek(0);
        ++m_position;
        if (c == '/')
            break;
        m_text16.push_back(c);
        // The backslash and the character it protects both stay in the body, so `/a\/b/` has the
        // body `a\/b`.
        if (c == '\\') {
            if (atEnd() || isLineTerminator(peek(0))) {
                m_errorMessage = "Unterminated regular expression literal";
                return false;
            }
            m_text16.push_back(peek(0));
            ++m_position;
        }
    }
    // Flags are checked and skipped but not stored; the body remains in the text buffer for the
    // caller.
    while (!atEnd() && isIdentifierPart(peek(0))) {
        uint16_t flag = peek(0);
        if (flag != 'g' && flag != 'i' && flag != 'm') {
            m_errorMessage = "Invalid regular expression flag '";
            m_errorMessage += static_cast<char>(flag);
            m_errorMessage += '\'';
            return false;
        }
        ++m_position;
    }
    return true;
}

} // namespace VScript
