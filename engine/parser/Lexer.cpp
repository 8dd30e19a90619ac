/*
 * Turns a range of UTF-16 text into tokens for the parser. setCode() has to come first; lex() then
 * skips blanks and comments and passes the text at m_current to the string, number, identifier or
 * punctuator scanner. They read through a window of four characters, m_current to m_next3, moved
 * by shift1() and filled with -1 past the end. Text that needs decoding is gathered in m_buffer8
 * or m_buffer16, which must be empty again before the next token. Semicolon insertion rests on
 * state kept between tokens: the last token and whether a line end followed it.
 */
#include "Lexer.h"

#include "Grammar.h"
#include "KeywordTable.h"
#include "NumberConversion.h"
#include "ParserArena.h"

#include <vchar.h>

#include <algorithm>
#include <cmath>

namespace VS {

static constexpr size_t initialBufferCapacity = 32;
static constexpr UChar byteOrderMark = 0xFEFF;

// Line ends are left out on purpose of the callers: lex() has to see them to count lines and
// insert semicolons. The end mark -1 takes the ASCII branch and fails, which stops the loops that
// skip blanks.
static bool isWhiteSpace(int character)
{
    if (character < 128)
        return character == '\t' || character == 0x0b || character == 0x0c || character == ' ';
    return character == byteOrderMark ||
           VChar::category(static_cast<unsigned>(character)) == VChar::Space_Separator;
}

static bool isDecimalDigit(int character)
{
    return character >= '0' && character <= '9';
}

static bool isOctalDigit(int character)
{
    return character >= '0' && character <= '7';
}

bool isASCIIHexDigit(int character)
{
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61) and leaves small letters alone, so one
    // range covers both cases. The end mark -1 stays -1 and fails.
    return (character >= '0' && character <= '9') || ((character | 0x20) >= 'a' && (character | 0x20) <= 'f');
}

// U+2E2F VERTICAL TILDE is a modifier letter but a pattern character, which identifiers exclude.
static constexpr int verticalTilde = 0x2E2F;

// Characters Unicode keeps as identifier starts (or parts) for compatibility although their
// category would not make them so.
static bool isOtherIdentStart(int character)
{
    return character == 0x1885 || character == 0x1886 || character == 0x2118 || character == 0x212E ||
           character == 0x309B || character == 0x309C;
}

static bool isOtherIdentPart(int character)
{
    return character == 0x00B7 || character == 0x0387 || (character >= 0x1369 && character <= 0x1371) ||
           character == 0x19DA;
}

// The two joiners are format characters, which the category test would refuse. They are accepted
// inside an identifier but not as its start.
static constexpr int zeroWidthNonJoiner = 0x200C;
static constexpr int zeroWidthJoiner = 0x200D;

bool isNonASCIIIdentStart(int character)
{
    if (character == verticalTilde)
        return false;
    if (isOtherIdentStart(character))
        return true;
    switch (VChar::category(static_cast<unsigned>(character))) {
    case VChar::Uppercase_Letter:
    case VChar::Lowercase_Letter:
    case VChar::Titlecase_Letter:
    case VChar::Modifier_Letter:
    case VChar::Other_Letter:
    case VChar::Letter_Number:
        return true;
    default:
        return false;
    }
}

// Has to accept everything isNonASCIIIdentStart() accepts: lexIdentifierOrKeyword() tests the
// first character again as a part, and a start that was no part would give an empty name.
bool isNonASCIIIdentPart(int character)
{
    if (character == verticalTilde)
        return false;
    if (isOtherIdentStart(character) || isOtherIdentPart(character) || character == zeroWidthNonJoiner ||
        character == zeroWidthJoiner)
        return true;
    switch (VChar::category(static_cast<unsigned>(character))) {
    case VChar::Uppercase_Letter:
    case VChar::Lowercase_Letter:
    case VChar::Titlecase_Letter:
    case VChar::Modifier_Letter:
    case VChar::Other_Letter:
    case VChar::Letter_Number:
    case VChar::Nonspacing_Mark:
    case VChar::Spacing_Mark:
    case VChar::Decimal_Number:
    case VChar::Connector_Punctuation:
        return true;
    default:
        return false;
    }
}

bool isIdentStart(int character)
{
    if (character < 128) {
        int lower = character | 0x20;
        return (lower >= 'a' && lower <= 'z') || character == '$' || character == '_';
    }
    return isNonASCIIIdentStart(character);
}

bool isIdentPart(int character)
{
    if (character < 128)
        return isIdentStart(character) || isDecimalDigit(character);
    return isNonASCIIIdentPart(character);
}

// Expects a character already checked by isASCIIHexDigit(). For 'a' (97) the sum is 97 - 65 + 10 =
// 42, and 42 mod 16 is 10; for 'F' (70) it is 15.
static int hexValue(int character)
{
    // The digit rule of the literal scanner: c - '0' below 'A', otherwise (c - 'A' + 10) mod 16
    // (which maps both cases of the letters).
    return character < 'A' ? character - '0' : (character - 'A' + 10) % 16;
}

unsigned char Lexer::convertHex(int c1, int c2)
{
    return static_cast<unsigned char>(hexValue(c1) * 16 + hexValue(c2));
}

// For the digits 0041 the high byte is 0 and the low byte 4 * 16 + 1 = 65, which gives 'A'.
UChar Lexer::convertUnicode(int c1, int c2, int c3, int c4)
{
    return static_cast<UChar>(convertHex(c1, c2) * 256 + convertHex(c3, c4));
}

// Characters without a meaning of their own stand for themselves, which is how escaped quotes and
// backslashes come out. The caller has already dealt with x, u, octal digits and line ends.
static UChar singleEscape(int character)
{
    switch (character) {
    case 'b':
        return 0x08;
    case 't':
        return 0x09;
    case 'n':
        return 0x0a;
    case 'v':
        return 0x0b;
    case 'f':
        return 0x0c;
    case 'r':
        return 0x0d;
    default:
        return static_cast<UChar>(character);
    }
}

Lexer::Lexer(JSGlobalData *globalData) : m_globalData(globalData), m_keywordTable(mainTable)
{
    m_buffer8.reserveCapacity(initialBufferCapacity);
    m_buffer16.reserveCapacity(initialBufferCapacity);
}

Lexer::~Lexer()
{
    // The entries belong to this lexer's copy of the table; the rows they came from are static.
    m_keywordTable.deleteTable();
}

void Lexer::setCode(const SourceCode &source, ParserArena &arena)
{
    // A keyword table built for an earlier engine that lived at the same address knows none of
    // this engine's identifiers. (Its keys are no longer members of any table, so dropping them
    // is safe.)
    if (m_keywordTable.entries && !m_keywordTable.entry(m_globalData, Identifier(m_globalData, "var")))
        m_keywordTable.deleteTable();

    m_arena = &arena.identifierArena();
    m_lineNumber = source.firstLine();
    // No restricted keyword has this value, so line ends before the first token insert nothing.
    m_lastToken = -1;
    m_source = &source;

    const UChar *data = source.provider()->data();
    m_codeStart = data;
    m_code = data + source.startOffset();
    // The four shifts below add 4, so afterwards m_position runs four ahead of the offset of
    // m_current.
    m_position = source.startOffset();
    m_codeEnd = data + source.endOffset();
    m_error = false;
    // The start of the text counts as a line start, so a `-->` comment may stand there.
    m_atLineStart = true;
    m_terminator = false;

    m_current = m_next1 = m_next2 = m_next3 = -1;
    shift4();
}

// m_code stops at m_codeEnd while the last characters are still in the window, but m_position goes
// on rising. Offsets therefore stay right up to the end of the text.
inline void Lexer::shift1()
{
    m_current = m_next1;
    m_next1 = m_next2;
    m_next2 = m_next3;
    m_next3 = m_code < m_codeEnd ? *m_code++ : -1;
    ++m_position;
}

inline void Lexer::shift2()
{
    shift1();
    shift1();
}

inline void Lexer::shift3()
{
    shift1();
    shift1();
    shift1();
}

inline void Lexer::shift4()
{
    shift1();
    shift1();
    shift1();
    shift1();
}

// Line ends inside comments and continued strings have to come through here as well: a plain
// shift1() would leave the line numbers of all later tokens too low.
void Lexer::shiftLineTerminator()
{
    ASSERT(isLineTerminator(m_current));
    // CR LF and LF CR are one line break (10 + 13 = 23).
    if (m_current + m_next1 == '\n' + '\r')
        shift2();
    else
        shift1();
    ++m_lineNumber;
}

// A line break straight after one of these ends the statement: `return`, line break, `x` is read
// as `return; x`.
bool Lexer::lastTokenWasRestrKeyword() const
{
    return m_lastToken == CONTINUE || m_lastToken == BREAK || m_lastToken == RETURN || m_lastToken == THROW;
}

// Whether the next token is a semicolon of the text, looking past blanks, line ends and comments
// without moving. A restricted keyword before a line break then ends at that semicolon: one
// inserted as well would make it an empty statement (`if (a) return\n; else b()`).
bool Lexer::nextTokenIsSemicolon() const
{
    // The line end or comment has been shifted past by now, so the scan begins at the first
    // character after it.
    const UChar *p = currentPointer();
    while (p < m_codeEnd) {
        int c = *p;
        if (isWhiteSpace(c) || isLineTerminator(c)) {
            ++p;
        } else if (c == '/' && p + 1 < m_codeEnd && p[1] == '/') {
            while (p < m_codeEnd && !isLineTerminator(*p))
                ++p;
        } else if (c == '/' && p + 1 < m_codeEnd && p[1] == '*') {
            p += 2;
            while (p + 1 < m_codeEnd && !(p[0] == '*' && p[1] == '/'))
                ++p;
            // An unclosed comment runs to the end and gives false; lex() meets it again on the
            // next call and fails there.
            p = p + 1 < m_codeEnd ? p + 2 : m_codeEnd;
        } else {
            return c == ';';
        }
    }
    return false;
}

const Identifier *Lexer::makeIdentifier(const UChar *characters, size_t length)
{
    return &m_arena->makeIdentifier(m_globalData, characters, static_cast<int>(length));
}

void Lexer::resetBuffer16()
{
    m_buffer16.shrink(0);
}

// Answers the next token, 0 at the end of the text, or -1 with m_error set. The location is
// written only when there is a token.
int Lexer::lex(void *value, void *location)
{
    VSYYSTYPE *tokenValue = static_cast<VSYYSTYPE *>(value);
    VSYYLTYPE *tokenLocation = static_cast<VSYYLTYPE *>(location);

    // Cleared on each call, so it speaks only of the gap before this token. lexPunctuator() reads
    // it for ++ and --.
    m_terminator = false;
    int token = 0;
    int startOffset;

start:
    while (isWhiteSpace(m_current))
        shift1();

    startOffset = currentOffset();

    if (m_current == -1)
        return 0;

    if (isLineTerminator(m_current)) {
    // Line comments jump in here, so the line end after them is counted and may insert a semicolon
    // just as a bare one does.
    lineTerminator:
        shiftLineTerminator();
        m_atLineStart = true;
        m_terminator = true;
        if (lastTokenWasRestrKeyword() && !nextTokenIsSemicolon()) {
            token = ';';
            goto returnAutomaticSemicolon;
        }
        goto start;
    }

    // `//` and `<!--` open a comment anywhere, but `-->` only while m_atLineStart holds. In
    // `x-->0` the x has cleared it, so the text stays a decrement and a comparison.
    if ((m_current == '/' && m_next1 == '/') ||
        (m_current == '<' && m_next1 == '!' && m_next2 == '-' && m_next3 == '-') ||
        (m_atLineStart && m_current == '-' && m_next1 == '-' && m_next2 == '>')) {
        while (!isLineTerminator(m_current)) {
            // A line comment may run to the end of the text. No semicolon is inserted then;
            // allowAutomaticSemicolon() lets token 0 end the statement.
            if (m_current == -1)
                return 0;
            shift1();
        }
        // An inserted semicolon is placed at the line end, not at the start of the comment.
        startOffset = currentOffset();
        goto lineTerminator;
    }

    if (m_current == '/' && m_next1 == '*') {
        shift2();
        bool spansLines = false;
        while (m_current != '*' || m_next1 != '/') {
            // Unlike a line comment, a block comment must be closed before the text ends.
            if (m_current == -1)
                goto returnError;
            if (isLineTerminator(m_current)) {
                shiftLineTerminator();
                spansLines = true;
            } else
                shift1();
        }
        shift2();
        // A comment that spans lines separates tokens as a line terminator does.
        if (spansLines) {
            m_atLineStart = true;
            m_terminator = true;
            if (lastTokenWasRestrKeyword() && !nextTokenIsSemicolon()) {
                token = ';';
                goto returnAutomaticSemicolon;
            }
        } else
            m_atLineStart = false;
        goto start;
    }

    // The number test has to come before the punctuators, or `.5` would give a lone '.' and then
    // 5. A backslash outside a literal can only begin an identifier spelled with an escape.
    if (m_current == '"' || m_current == '\'') {
        bool ok = true;
        token = lexStringLiteral(tokenValue, ok);
        if (!ok)
            goto returnError;
    } else if (isDecimalDigit(m_current) || (m_current == '.' && isDecimalDigit(m_next1))) {
        bool ok = true;
        token = lexNumericLiteral(tokenValue, ok);
        if (!ok)
            goto returnError;
    } else if (m_current == '\\' || identifierCharacterLength(true)) {
        bool ok = true;
        token = lexIdentifierOrKeyword(tokenValue, ok);
        if (!ok)
            goto returnError;
    } else {
        token = lexPunctuator(tokenValue, startOffset);
        if (token < 0)
            goto returnError;
    }

    m_atLineStart = false;
    tokenLocation->first_line = m_lineNumber;
    tokenLocation->last_line = m_lineNumber;
    // The column fields hold offsets into the source, not positions within a line; the last one
    // lies just after the token.
    tokenLocation->first_column = startOffset;
    tokenLocation->last_column = currentOffset();
    m_lastToken = token;
    return token;

returnAutomaticSemicolon:
    tokenLocation->first_line = m_lineNumber;
    tokenLocation->last_line = m_lineNumber;
    tokenLocation->first_column = startOffset;
    tokenLocation->last_column = currentOffset();
    // With the semicolon as last token, the next line end finds no restricted keyword and does not
    // insert another.
    m_lastToken = token;
    return token;

returnError:
    m_error = true;
    return -1;
}

// Within each case the longer operators are tested first, since `>>>=` also begins with `>>>`,
// `>>` and `>`. The number of shifts must equal the operator's length.
int Lexer::lexPunctuator(VSYYSTYPE *tokenValue, int startOffset)
{
    int c = m_current;
    switch (c) {
    case '{':
        // The offset of the brace is the token's value; sourceCode() takes such a pair to cut out
        // the text between them.
        tokenValue->intValue = startOffset;
        shift1();
        return OPENBRACE;
    case '}':
        tokenValue->intValue = startOffset;
        shift1();
        return CLOSEBRACE;
    case '(':
    case ')':
    case '[':
    case ']':
    case ',':
    case ';':
    case ':':
    case '?':
    case '~':
    case '.':
        shift1();
        return c;
    case '<':
        if (m_next1 == '<' && m_next2 == '=') {
            shift3();
            return LSHIFTEQUAL;
        }
        if (m_next1 == '<') {
            shift2();
            return LSHIFT;
        }
        if (m_next1 == '=') {
            shift2();
            return LE;
        }
        shift1();
        return '<';
    case '>':
        // At four characters this is the longest operator and needs the whole window.
        if (m_next1 == '>' && m_next2 == '>' && m_next3 == '=') {
            shift4();
            return URSHIFTEQUAL;
        }
        if (m_next1 == '>' && m_next2 == '>') {
            shift3();
            return URSHIFT;
        }
        if (m_next1 == '>' && m_next2 == '=') {
            shift3();
            return RSHIFTEQUAL;
        }
        if (m_next1 == '>') {
            shift2();
            return RSHIFT;
        }
        if (m_next1 == '=') {
            shift2();
            return GE;
        }
        shift1();
        return '>';
    case '=':
        if (m_next1 == '=' && m_next2 == '=') {
            shift3();
            return STREQ;
        }
        if (m_next1 == '=') {
            shift2();
            return EQEQ;
        }
        shift1();
        return '=';
    case '!':
        if (m_next1 == '=' && m_next2 == '=') {
            shift3();
            return STRNEQ;
        }
        if (m_next1 == '=') {
            shift2();
            return NE;
        }
        shift1();
        return '!';
    case '+':
        if (m_next1 == '+') {
            shift2();
            // The separate token tells the grammar that a line end came before the operator. In
            // `a`, line break, `++b` it can then refuse to attach ++ to a.
            return m_terminator ? AUTOPLUSPLUS : PLUSPLUS;
        }
        if (m_next1 == '=') {
            shift2();
            return PLUSEQUAL;
        }
        shift1();
        return '+';
    case '-':
        if (m_next1 == '-') {
            shift2();
            return m_terminator ? AUTOMINUSMINUS : MINUSMINUS;
        }
        if (m_next1 == '=') {
            shift2();
            return MINUSEQUAL;
        }
        shift1();
        return '-';
    case '*':
        if (m_next1 == '=') {
            shift2();
            return MULTEQUAL;
        }
        shift1();
        return '*';
    // A slash may also open a regular expression, which is not decided here. The operator is
    // returned, and scanRegExp() or skipRegExp() can carry on from the character after it.
    case '/':
        if (m_next1 == '=') {
            shift2();
            return DIVEQUAL;
        }
        shift1();
        return '/';
    case '%':
        if (m_next1 == '=') {
            shift2();
            return MODEQUAL;
        }
        shift1();
        return '%';
    case '&':
        if (m_next1 == '&') {
            shift2();
            return AND;
        }
        if (m_next1 == '=') {
            shift2();
            return ANDEQUAL;
        }
        shift1();
        return '&';
    case '|':
        if (m_next1 == '|') {
            shift2();
            return OR;
        }
        if (m_next1 == '=') {
            shift2();
            return OREQUAL;
        }
        shift1();
        return '|';
    case '^':
        if (m_next1 == '=') {
            shift2();
            return XOREQUAL;
        }
        shift1();
        return '^';
    default:
        // unused
        return -1;
    }
}

static bool isHighSurrogate(int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
static bool isLowSurrogate(int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Answers how many UTF-16 units the character at m_current takes, or 0 if it does not fit an
// identifier there. The pair D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400, a letter, hence
// 2. A surrogate without its partner is tested alone and fails.
int Lexer::identifierCharacterLength(bool atStart) const
{
    if (isHighSurrogate(m_current) && isLowSurrogate(m_next1)) {
        int codePoint = 0x10000 + ((m_current - 0xD800) << 10) + (m_next1 - 0xDC00);
        return (atStart ? isIdentStart(codePoint) : isIdentPart(codePoint)) ? 2 : 0;
    }
    return (atStart ? isIdentStart(m_current) : isIdentPart(m_current)) ? 1 : 0;
}

// A name without escapes is made directly from the source text. Only when a backslash turns up is
// the part read so far copied to m_buffer16 and the rest added to it piece by piece.
int Lexer::lexIdentifierOrKeyword(VSYYSTYPE *tokenValue, bool &ok)
{
    bool escapedStart = m_current == '\\';
    if (!escapedStart) {
        const UChar *start = currentPointer();
        while (int length = identifierCharacterLength(false)) {
            if (length == 2)
                shift1();
            shift1();
        }
        if (m_current != '\\') {
            const Identifier *identifier =
                makeIdentifier(start, static_cast<size_t>(currentPointer() - start));
            // Set for keywords too, so that the name is at hand where a keyword may name a
            // property.
            tokenValue->ident = identifier;
            const HashEntry *keyword = m_keywordTable.entry(m_globalData, *identifier);
            return keyword ? keyword->lexerValue() : IDENT;
        }
        m_buffer16.append(start, static_cast<size_t>(currentPointer() - start));
    }

    // Only a name that opens with an escape still has its first character to check here; otherwise
    // lex() has tested it.
    bool firstCharacter = escapedStart;
    while (m_current == '\\') {
        if (m_next1 != 'u') {
            ok = false;
            resetBuffer16();
            return 0;
        }
        shift2();
        if (!isASCIIHexDigit(m_current) || !isASCIIHexDigit(m_next1) || !isASCIIHexDigit(m_next2) ||
            !isASCIIHexDigit(m_next3)) {
            ok = false;
            resetBuffer16();
            return 0;
        }
        UChar character = convertUnicode(m_current, m_next1, m_next2, m_next3);
        if (firstCharacter ? !isIdentStart(character) : !isIdentPart(character)) {
            ok = false;
            resetBuffer16();
            return 0;
        }
        record16(character);
        shift4();
        firstCharacter = false;
        while (int length = identifierCharacterLength(false)) {
            // Copies both halves of a surrogate pair, or the single unit.
            for (; length; --length) {
                record16(m_current);
                shift1();
            }
        }
    }

    // A keyword spelled with escapes is still that keyword: it may name a property, but it
    // cannot be an identifier.
    const Identifier *identifier = makeIdentifier(m_buffer16.data(), m_buffer16.size());
    tokenValue->ident = identifier;
    resetBuffer16();
    const HashEntry *keyword = m_keywordTable.entry(m_globalData, *identifier);
    return keyword ? keyword->lexerValue() : IDENT;
}

// Strings without a backslash are made straight from the source text. Others keep the part before
// the first backslash and are decoded from there into m_buffer16. Each failing path empties the
// buffer, since the next token appends to it.
int Lexer::lexStringLiteral(VSYYSTYPE *tokenValue, bool &ok)
{
    int quote = m_current;
    shift1();

    const UChar *start = currentPointer();
    while (m_current != quote && m_current != '\\' && !isLineTerminator(m_current) && m_current != -1)
        shift1();
    if (m_current == quote) {
        tokenValue->ident = makeIdentifier(start, static_cast<size_t>(currentPointer() - start));
        shift1();
        return STRING;
    }
    m_buffer16.append(start, static_cast<size_t>(currentPointer() - start));

    while (m_current != quote) {
        // A bare line end or the end of the text leaves the string unclosed. A line end after a
        // backslash is dealt with further down and never gets here.
        if (m_current == -1 || isLineTerminator(m_current)) {
            ok = false;
            resetBuffer16();
            return 0;
        }
        if (m_current != '\\') {
            record16(m_current);
            shift1();
            continue;
        }

        shift1();
        int c = m_current;
        // \x and \u must be followed by their hexadecimal digits.
        if (c == 'x') {
            // The x is still in m_current, so its two digits are the next two characters and three
            // shifts pass them all.
            if (isASCIIHexDigit(m_next1) && isASCIIHexDigit(m_next2)) {
                record16(static_cast<UChar>(convertHex(m_next1, m_next2)));
                shift3();
            } else {
                ok = false;
                resetBuffer16();
                return 0;
            }
        } else if (c == 'u') {
            // The u has to go first: with its four digits it makes five characters, one more than
            // the window holds.
            shift1();
            if (isASCIIHexDigit(m_current) && isASCIIHexDigit(m_next1) && isASCIIHexDigit(m_next2) &&
                isASCIIHexDigit(m_next3)) {
                record16(convertUnicode(m_current, m_next1, m_next2, m_next3));
                shift4();
            } else {
                ok = false;
                resetBuffer16();
                return 0;
            }
        } else if (isOctalDigit(c)) {
            int value;
            // Three digits are taken only if the first is at most 3, which keeps the value within
            // 255. `\101` is 64 + 0 + 1 = 65, 'A'; `\477` takes two digits, 4 * 8 + 7 = 39, and
            // leaves the last 7 as a character.
            if (c <= '3' && isOctalDigit(m_next1) && isOctalDigit(m_next2)) {
                value = (c - '0') * 64 + (m_next1 - '0') * 8 + (m_next2 - '0');
                shift3();
            } else if (isOctalDigit(m_next1)) {
                value = (c - '0') * 8 + (m_next1 - '0');
                shift2();
            } else {
                value = c - '0';
                shift1();
            }
            record16(static_cast<UChar>(value));
        } else if (isLineTerminator(c)) {
            // An escaped line end continues the string on the next line: it adds nothing to the
            // value but is counted.
            shiftLineTerminator();
        } else if (c == -1) {
            ok = false;
            resetBuffer16();
            return 0;
        } else {
            record16(singleEscape(c));
            shift1();
        }
    }

    shift1();
    tokenValue->ident = makeIdentifier(m_buffer16.data(), m_buffer16.size());
    resetBuffer16();
    return STRING;
}

// Collects the digits, fraction and exponent of a decimal literal after whatever is already in
// the 8-bit buffer. Answers false for an exponent without digits.
bool Lexer::lexDecimalTail()
{
    // There may be no digits at all here, as in `.5`, which lex() sends on only when a digit
    // follows the dot.
    while (isDecimalDigit(m_current)) {
        record8(m_current);
        shift1();
    }
    if (m_current == '.') {
        record8('.');
        shift1();
        while (isDecimalDigit(m_current)) {
            record8(m_current);
            shift1();
        }
    }
    if (m_current == 'e' || m_current == 'E') {
        record8('e');
        shift1();
        if (m_current == '+' || m_current == '-') {
            record8(m_current);
            shift1();
        }
        // `1e` and `1e+` end up here and make the whole literal invalid.
        if (!isDecimalDigit(m_current))
            return false;
        while (isDecimalDigit(m_current)) {
            record8(m_current);
            shift1();
        }
    }
    return true;
}

// Multiplies up digit by digit, which is exact below 2^53 (9007199254740992). From there on the
// steps may round, so the value is worked out again from all the digits.
static double accumulateDigits(const Vector<char> &digits, int radix)
{
    double value = 0;
    for (char digit : digits)
        value = value * radix + hexValue(static_cast<unsigned char>(digit));
    if (value >= 9007199254740992.0)
        value = parseIntOverflow(digits.data(), digits.size(), radix);
    return value;
}

int Lexer::lexNumericLiteral(VSYYSTYPE *tokenValue, bool &ok)
{
    double value = 0;
    bool decimal = true;

    // A leading zero decides the radix: `0x1F` is 31, `010` is octal 8, `08` is decimal 8, and
    // `0.5` and `0e1` are decimal. The octal and hexadecimal branches set the value themselves and
    // clear decimal.
    if (m_current == '0') {
        if ((m_next1 == 'x' || m_next1 == 'X')) {
            if (!isASCIIHexDigit(m_next2)) {
                ok = false;
                return 0;
            }
            shift2();
            while (isASCIIHexDigit(m_current)) {
                record8(m_current);
                shift1();
            }
            value = accumulateDigits(m_buffer8, 16);
            decimal = false;
        } else if (isOctalDigit(m_next1)) {
            // The zero is not recorded. For `0779` the buffer holds 77 when the 9 turns up, and
            // the tail makes it 779.
            shift1();
            while (isOctalDigit(m_current)) {
                record8(m_current);
                shift1();
            }
            if (m_current == '8' || m_current == '9') {
                // Not octal after all: the digits so far start a decimal literal (0779, 019.5).
                if (!lexDecimalTail()) {
                    ok = false;
                    m_buffer8.shrink(0);
                    return 0;
                }
            } else {
                value = accumulateDigits(m_buffer8, 8);
                decimal = false;
            }
        } else if (m_next1 == '8' || m_next1 == '9') {
            shift1();
            if (!lexDecimalTail()) {
                ok = false;
                m_buffer8.shrink(0);
                return 0;
            }
        } else if (m_next1 == '.' || m_next1 == 'e' || m_next1 == 'E') {
            // The zero is needed in the text to be converted: without it `0e1` would leave just
            // `e1`.
            record8('0');
            shift1();
            if (!lexDecimalTail()) {
                ok = false;
                m_buffer8.shrink(0);
                return 0;
            }
        } else {
            shift1();
            // For a lone 0 the value is already right and the buffer is empty, so the decimal
            // conversion has to be skipped.
            decimal = false;
        }
    } else if (!lexDecimalTail()) {
        ok = false;
        m_buffer8.shrink(0);
        return 0;
    }

    if (decimal) {
        const char *begin = m_buffer8.data();
        const char *end = begin + m_buffer8.size();
        const char *stop = begin;
        value = parseDecimal(begin, end, stop);
        // The buffer holds nothing but what the branches above let in, so the conversion is
        // expected to use all of it.
        ASSERT(stop == end);
    }
    m_buffer8.shrink(0);

    // A number may not run straight into a name: `3in` is an error, not 3 followed by `in`. The
    // buffer is already empty at this point.
    if (identifierCharacterLength(true)) {
        ok = false;
        return 0;
    }
    tokenValue->doubleValue = value;
    return NUMBER;
}

// Reads on after the opening slash, which has been consumed. If more of the pattern went with it,
// as the '=' does in `/=`, the caller passes that character as patternPrefix.
bool Lexer::scanRegExp(const Identifier *&pattern, const Identifier *&flags, UChar patternPrefix)
{
    ASSERT(m_buffer16.isEmpty());
    bool lastWasEscape = false;
    bool inBrackets = false;

    if (patternPrefix)
        record16(patternPrefix);

    while (true) {
        // Tested before the escape state is looked at, so a backslash cannot carry a pattern over
        // a line end.
        if (isLineTerminator(m_current) || m_current == -1) {
            resetBuffer16();
            return false;
        }
        int c = m_current;
        shift1();
        // A slash after a backslash or inside brackets is part of the pattern. In `/[/\]]/g` the
        // first inner slash is in brackets and the escaped bracket does not close them, so the
        // pattern is `[/\]]` and the flags are `g`.
        if (c == '/' && !lastWasEscape && !inBrackets)
            break;
        record16(c);
        if (lastWasEscape) {
            lastWasEscape = false;
            continue;
        }
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        else if (c == '\\')
            lastWasEscape = true;
    }

    pattern = makeIdentifier(m_buffer16.data(), m_buffer16.size());
    resetBuffer16();

    // Takes whatever could continue an identifier; whether the flags mean anything is not checked
    // here.
    while (isIdentPart(m_current)) {
        record16(m_current);
        shift1();
    }
    flags = makeIdentifier(m_buffer16.data(), m_buffer16.size());
    resetBuffer16();
    return true;
}

// Passes over a literal without making identifiers. It has to follow the same rules as
// scanRegExp(), or the two would stop at different places in the same text.
bool Lexer::skipRegExp()
{
    bool lastWasEscape = false;
    bool inBrackets = false;

    while (true) {
        if (isLineTerminator(m_current) || m_current == -1)
            return false;
        int c = m_current;
        shift1();
        if (c == '/' && !lastWasEscape && !inBrackets)
            break;
        if (lastWasEscape) {
            lastWasEscape = false;
            continue;
        }
        if (c == '[')
            inBrackets = true;
        else if (c == ']')
            inBrackets = false;
        else if (c == '\\')
            lastWasEscape = true;
    }

    while (isIdentPart(m_current))
        shift1();
    return true;
}

// Maps an offset counted with the byte-order marks removed back to the provider's stored text,
// by walking the stored text from the range start (counting only the marks below the offset
// would miss marks that lie between the two ends). Bodies come in source order, so each walk
// resumes where the previous one stopped.
bool Lexer::startsWithUseStrictDirective(int offset) const
{
    // Looks at the text directly and leaves the window and line count alone, so lexing can go on
    // from where it was.
    const UChar *p = m_codeStart + offset;
    const UChar *end = m_codeEnd;
    // Skips white space, line ends and comments; answers whether a line end was among them.
    auto skipSpace = [&]() {
        bool sawLineEnd = false;
        while (p < end) {
            if (isWhiteSpace(*p)) {
                ++p;
            } else if (isLineTerminator(*p)) {
                sawLineEnd = true;
                ++p;
            } else if (*p == '/' && p + 1 < end && p[1] == '/') {
                while (p < end && !isLineTerminator(*p))
                    ++p;
            } else if (*p == '/' && p + 1 < end && p[1] == '*') {
                p += 2;
                while (p + 1 < end && !(p[0] == '*' && p[1] == '/')) {
                    sawLineEnd = sawLineEnd || isLineTerminator(*p);
                    ++p;
                }
                // Steps over the closing star and slash; with an unclosed comment p is held at the
                // end.
                p = std::min(p + 2, end);
            } else {
                break;
            }
        }
        return sawLineEnd;
    };
    skipSpace();
    static const char directive[] = "use strict";
    const size_t directiveLength = sizeof(directive) - 1;
    // The directive's 10 characters and two quotes need at least 12, so the reads that follow stay
    // within the text.
    if (end - p < static_cast<ptrdiff_t>(directiveLength + 2) || (*p != '"' && *p != '\''))
        return false;
    UChar quote = *p++;
    for (size_t i = 0; i < directiveLength; ++i, ++p) {
        // Compares the raw source, so a spelling with an escape in it is not taken as the
        // directive.
        if (*p != static_cast<UChar>(directive[i]))
            return false;
    }
    if (*p++ != quote)
        return false;
    bool sawLineEnd = skipSpace();
    // The string must be a statement by itself: `"use strict".length` fails here. The test for the
    // end comes first because p may not be read there.
    return p == end || *p == ';' || *p == '}' || sawLineEnd;
}

SourceCode Lexer::sourceCode(int openBrace, int closeBrace, int firstLine)
{
    // The end offset is exclusive, so adding 1 takes in the closing brace.
    return SourceCode(m_source->provider(), openBrace, closeBrace + 1, firstLine);
}

// Swapping in new buffers frees storage that a long literal may have made large, which shrinking
// to 0 need not do. With the arena gone no identifier can be made until setCode() is called again.
void Lexer::clear()
{
    m_arena = nullptr;

    Vector<char> newBuffer8;
    newBuffer8.reserveCapacity(initialBufferCapacity);
    m_buffer8.swap(newBuffer8);

    Vector<UChar> newBuffer16;
    newBuffer16.reserveCapacity(initialBufferCapacity);
    m_buffer16.swap(newBuffer16);
}

// A missing semicolon is accepted before a closing brace, at the end of the text (token 0) or when
// a line break came before the lookahead token. The lexer must not have moved past that token,
// since its line break state is renewed with each one.
bool allowAutomaticSemicolon(Lexer &lexer, int lookaheadToken)
{
    return lookaheadToken == CLOSEBRACE || lookaheadToken == 0 || lexer.lineBreakBeforeToken();
}

} // namespace VS
