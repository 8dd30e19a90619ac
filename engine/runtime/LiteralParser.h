#ifndef LiteralParser_h
#define LiteralParser_h

// A parser for texts that are one literal value: JSON texts (strict mode) and, for eval, source
// text that is nothing but an array, string, number or parenthesised literal (non-strict mode).
// Nesting is handled with explicit stacks, never by recursion, so the depth of the input costs
// heap memory only. Partly built arrays and objects are kept in an array cell that the parser
// holds; the parser therefore lives on the machine stack, where the collector's conservative scan
// finds that cell.

#include "Identifier.h"
#include "JSValue.h"
#include "UString.h"
#include <vector>

namespace VS {

class ExecState;
class JSArray;

class LiteralParser {
public:
    enum ParserMode { StrictJSON = 0, NonStrictJSON = 1 };

    LiteralParser(ExecState *exec, const UString &source, ParserMode mode)
        : m_exec(exec), m_lexer(source, mode), m_mode(mode)
    {
    }

    // The value, or the empty value when the text is not entirely one literal.
    JSValue parseWholeText();

    enum TokenType {
        LeftBracketToken = 0,
        RightBracketToken = 1,
        LeftBraceToken = 2,
        RightBraceToken = 3,
        StringToken = 4,
        IdentifierToken = 5,
        NumberToken = 6,
        ColonToken = 7,
        LeftParenToken = 8,
        RightParenToken = 9,
        CommaToken = 10,
        TrueToken = 11,
        FalseToken = 12,
        NullToken = 13,
        EndToken = 14,
        ErrorToken = 15,
    };

    enum ParserState {
        BeginObject = 0,
        BeginArray = 1,
        BeginValue = 2,
        BeginStatement = 3,
        EndStatement = 4,
        NextMember = 5,
        EndMember = 6,
        NextElement = 7,
        EndElement = 8,
    };

    struct LiteralParserToken {
        TokenType type = ErrorToken;
        const UChar *start = nullptr;
        const UChar *end = nullptr;
        // A string without escapes is left in the source (stringStart, stringLength) until the
        // parser knows whether it is a member name, interned straight from the code units, or a
        // value; stringToken holds the decoded text of a string with escapes.
        UString stringToken;
        const UChar *stringStart = nullptr;
        int stringLength = 0;
        bool stringIsInSource = false;
        double numberToken = 0;

        UString stringText() const
        {
            return stringIsInSource ? UString(stringStart, stringLength) : stringToken;
        }
    };

    class Lexer {
    public:
        Lexer(const UString &source, ParserMode mode)
            : m_source(source), m_mode(mode), m_ptr(source.data()), m_end(source.data() + source.size())
        {
        }
        TokenType next()
        {
            m_currentToken.type = lex(m_currentToken);
            return m_currentToken.type;
        }
        const LiteralParserToken &currentToken() const { return m_currentToken; }

    private:
        TokenType lex(LiteralParserToken &);
        TokenType lexStrictString(LiteralParserToken &);
        TokenType lexNonStrictString(LiteralParserToken &);
        TokenType lexNumber(LiteralParserToken &);
        bool matchKeyword(const char *keyword);

        UString m_source;
        ParserMode m_mode;
        LiteralParserToken m_currentToken;
        const UChar *m_ptr;
        const UChar *m_end;
    };

private:
    JSValue parse(ParserState initialState);
    // The interned member name spelled by these code units. Documents repeat their names, so a
    // few recent ones are remembered by length and end units and compared directly, which is
    // cheaper than hashing into the identifier table again.
    Identifier memberName(const UChar *characters, int length);

    struct RecentName {
        Identifier name;
    };
    static constexpr unsigned recentNameCount = 16;
    RecentName m_recentNames[recentNameCount];

    ExecState *m_exec;
    LiteralParser::Lexer m_lexer;
    ParserMode m_mode;
    // The arrays and objects under construction, innermost last.
    JSArray *m_objectStack = nullptr;
};

} // namespace VS

#endif // LiteralParser_h
