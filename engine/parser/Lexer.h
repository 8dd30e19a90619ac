#ifndef Lexer_h
#define Lexer_h

// Turns the UTF-16 text of one SourceCode range into tokens for the generated parser. One lexer
// belongs to each engine and is reused for every parse (setCode ... lex ... clear); it is not
// re-entrant. The read pointer always runs four characters ahead of the current one, so that
// the look-ahead window (current, next1..next3, -1 past the end) needs no bounds checks; offsets
// written into token locations count from the start of the provider's whole text. Identifier and
// string values are interned into the parse's identifier arena and stay valid until it is reset.
// The lexer never decides whether "/" starts a regular expression: the grammar asks for that.

#include "Identifier.h"
#include "JSValue.h"
#include "Lookup.h"
#include "SourceCode.h"
#include "Vector.h"

#include <cstdint>

union VSYYSTYPE;

namespace VS {

class JSGlobalData;
class ParserArena;
class IdentifierArena;

class Lexer {
public:
    explicit Lexer(JSGlobalData *);
    ~Lexer();
    Lexer(const Lexer &) = delete;
    Lexer &operator=(const Lexer &) = delete;

    void setCode(const SourceCode &, ParserArena &);

    // Answers the token kind (0 at the end of input, -1 on a lexical error) and writes its value
    // and location (first line, start offset, last line, end offset) through the two pointers,
    // which point to the parser's semantic value and location records.
    int lex(void *value, void *location);

    bool scanRegExp(const Identifier *&pattern, const Identifier *&flags, UChar patternPrefix = 0);
    bool skipRegExp();

    SourceCode sourceCode(int openBrace, int closeBrace, int firstLine);
    // Whether the text from `offset` (the start of a function body) begins with the directive
    // "use strict" in either quotes, written without escapes and ended by a semicolon, a closing
    // brace or a line end.
    bool startsWithUseStrictDirective(int offset) const;

    void clear();

    bool lineBreakBeforeToken() const { return m_terminator; }
    bool hadError() const { return m_error; }
    int currentLine() const { return m_lineNumber; }
    int lineNumber() const { return m_lineNumber; }

    static bool isLineTerminator(int character)
    {
        return character == '\n' || character == '\r' || character == 0x2028 || character == 0x2029;
    }
    static unsigned char convertHex(int c1, int c2);
    static UChar convertUnicode(int c1, int c2, int c3, int c4);

private:
    void record8(int character) { m_buffer8.append(static_cast<char>(character)); }
    void record16(UChar character) { m_buffer16.append(character); }
    void record16(int character) { m_buffer16.append(static_cast<UChar>(character)); }
    void resetBuffer16();

    void shift1();
    void shift2();
    void shift3();
    void shift4();
    void shiftLineTerminator();
    // The current character's position: in the scanned buffer, and as an offset in the provider's text.
    const UChar *currentPointer() const { return m_codeStart + (m_position - 4); }
    int currentOffset() const { return m_position - 4; }
    bool lastTokenWasRestrKeyword() const;
    bool nextTokenIsSemicolon() const;
    // How many code units the identifier character at the current position takes: 1, 2 for a
    // character beyond the Basic Multilingual Plane written as a surrogate pair, 0 when there is
    // no identifier start (or part) there.
    int identifierCharacterLength(bool atStart) const;

    const Identifier *makeIdentifier(const UChar *characters, size_t length);
    int lexIdentifierOrKeyword(VSYYSTYPE *, bool &ok);
    int lexStringLiteral(VSYYSTYPE *, bool &ok);
    int lexNumericLiteral(VSYYSTYPE *, bool &ok);
    bool lexDecimalTail();
    int lexPunctuator(VSYYSTYPE *, int startOffset);

    int m_lineNumber = 1;
    Vector<char> m_buffer8;
    Vector<UChar> m_buffer16;
    bool m_terminator = false;
    int m_lastToken = -1;

    const SourceCode *m_source = nullptr;
    const UChar *m_code = nullptr;      // the read pointer, four characters ahead (stops at the end)
    const UChar *m_codeStart = nullptr; // start of the buffer being scanned
    const UChar *m_codeEnd = nullptr;
    int m_position = 0; // the read pointer's index from m_codeStart, not stopped at the end
    bool m_atLineStart = true;
    bool m_error = false;

    int m_current = -1;
    int m_next1 = -1;
    int m_next2 = -1;
    int m_next3 = -1;

    IdentifierArena *m_arena = nullptr;
    JSGlobalData *m_globalData;
    HashTable m_keywordTable;
};

// True when a missing ';' may be taken as read before the look-ahead token: at a '}', at the end
// of input, or after a line break.
bool allowAutomaticSemicolon(Lexer &, int lookaheadToken);

bool isIdentStart(int character);
bool isIdentPart(int character);
bool isNonASCIIIdentStart(int character);
bool isNonASCIIIdentPart(int character);
bool isASCIIHexDigit(int character);

} // namespace VS

#endif // Lexer_h
