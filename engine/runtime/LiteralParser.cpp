/*
 * Turns a text made of literals directly into values, with no syntax tree in between.
 * parseWholeText reads the first token and runs parse, a state machine that keeps its own stacks
 * instead of recursing, so nested input does not deepen the native call stack. A finished value
 * leaves the token after it as the current one, and lastValue carries that value to the state
 * popped from stateStack. Unfinished objects and waiting array elements share m_objectStack. An
 * empty JSValue tells the caller that the text was not accepted or that an exception was raised.
 */
#include "LiteralParser.h"

#include "ExecState.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "NumberConversion.h"
#include "StringBuilder.h"
#include "Vector.h"
#include <algorithm>

namespace VS {

// JSON texts know four white space characters; source text for eval has the vertical tab and form
// feed as well.
static bool isJSONWhiteSpace(UChar c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20;
}
static bool isLiteralWhiteSpace(UChar c, LiteralParser::ParserMode mode)
{
    return isJSONWhiteSpace(c) || (mode == LiteralParser::NonStrictJSON && (c == 0x0B || c == 0x0C));
}
// A character a JSON string holds as it is: none of the C0 controls, not even the tab.
static bool isPlainJSONStringCharacter(UChar c)
{
    return c >= 0x20 && c != '"' && c != '\\';
}
static bool isASCIIDigit(UChar c)
{
    return c >= '0' && c <= '9';
}

// Gives 0 to 15, or -1 for a character that is not a hex digit, so callers must test the sign
// before using the result.
static int hexDigitValue(UChar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Moves m_ptr only on a full match. What follows the word is not examined: "nullx" gives a null
// token, and the x then fails as the next token.
bool LiteralParser::Lexer::matchKeyword(const char *keyword)
{
    const UChar *p = m_ptr;
    for (; *keyword; ++keyword, ++p) {
        if (p == m_end || *p != static_cast<unsigned char>(*keyword))
            return false;
    }
    m_ptr = p;
    return true;
}

// Skips white space, then reads one token and leaves m_ptr just past it. The type is the return
// value; the token itself receives the position and any string or number data. Single-character
// tokens leave the switch by break and share the advance at the bottom, while the others return
// from their own case.
LiteralParser::TokenType LiteralParser::Lexer::lex(LiteralParserToken &token)
{
    while (m_ptr < m_end && isLiteralWhiteSpace(*m_ptr, m_mode))
        ++m_ptr;
    // An end token gets an empty range here, since it returns before anything else sets the end.
    token.start = m_ptr;
    token.end = m_ptr;
    if (m_ptr >= m_end)
        return EndToken;
    TokenType type = ErrorToken;
    switch (*m_ptr) {
    case '[':
        type = LeftBracketToken;
        break;
    case ']':
        type = RightBracketToken;
        break;
    case '{':
        type = LeftBraceToken;
        break;
    case '}':
        type = RightBraceToken;
        break;
    case ':':
        type = ColonToken;
        break;
    case ',':
        type = CommaToken;
        break;
    case '(':
        type = LeftParenToken;
        break;
    case ')':
        type = RightParenToken;
        break;
    case '"':
        return m_mode == StrictJSON ? lexStrictString(token) : lexNonStrictString(token);
    case 't':
        if (matchKeyword("true")) {
            token.end = m_ptr;
            return TrueToken;
        }
        return ErrorToken;
    case 'f':
        if (matchKeyword("false")) {
            token.end = m_ptr;
            return FalseToken;
        }
        return ErrorToken;
    case 'n':
        if (matchKeyword("null")) {
            token.end = m_ptr;
            return NullToken;
        }
        return ErrorToken;
    default:
        if (*m_ptr == '-' || isASCIIDigit(*m_ptr))
            return lexNumber(token);
        return ErrorToken;
    }
    ++m_ptr;
    token.end = m_ptr;
    return type;
}

// Strict: any character but the C0 controls, '"' and '\' is taken as it is; the JSON escapes are
// decoded.
LiteralParser::TokenType LiteralParser::Lexer::lexStrictString(LiteralParserToken &token)
{
    ++m_ptr;
    const UChar *runStart = m_ptr;
    // Most strings have no escape: they stay in the source and need no builder.
    while (m_ptr < m_end && isPlainJSONStringCharacter(*m_ptr))
        ++m_ptr;
    // The token only points into the source text here, so that text must outlive the token's use.
    if (m_ptr < m_end && *m_ptr == '"') {
        token.stringStart = runStart;
        token.stringLength = static_cast<int>(m_ptr - runStart);
        token.stringIsInSource = true;
        ++m_ptr;
        token.end = m_ptr;
        return StringToken;
    }
    StringBuilder builder;
    bool usedBuilder = false;
    while (true) {
        while (m_ptr < m_end && isPlainJSONStringCharacter(*m_ptr))
            ++m_ptr;
        // The run stopped at the end of input, a quote, a backslash or a control character. Only
        // the quote and the backslash may continue.
        if (m_ptr >= m_end || (*m_ptr != '"' && *m_ptr != '\\'))
            return ErrorToken;
        if (*m_ptr == '"')
            break;
        // An escape.
        usedBuilder = true;
        // Copies the plain run before the escape. For a\nb the builder gets "a", then the newline,
        // and the final run "b" is added after the closing quote is found.
        builder.append(runStart, static_cast<size_t>(m_ptr - runStart));
        ++m_ptr;
        if (m_ptr >= m_end)
            return ErrorToken;
        switch (*m_ptr) {
        case '"':
        case '\\':
        case '/':
            builder.append(*m_ptr);
            break;
        case 'b':
            builder.append(static_cast<UChar>('\b'));
            break;
        case 'f':
            builder.append(static_cast<UChar>('\f'));
            break;
        case 'n':
            builder.append(static_cast<UChar>('\n'));
            break;
        case 'r':
            builder.append(static_cast<UChar>('\r'));
            break;
        case 't':
            builder.append(static_cast<UChar>('\t'));
            break;
        case 'u': {
            // m_ptr is on the 'u', so five characters must remain: the 'u' and four hex digits.
            // The digits are read without further bounds checks.
            if (m_end - m_ptr < 5)
                return ErrorToken;
            unsigned value = 0;
            for (int k = 1; k <= 4; ++k) {
                int digit = hexDigitValue(m_ptr[k]);
                if (digit < 0)
                    return ErrorToken;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            // Each escape yields one UTF-16 unit: 0041 gives 4 * 16 + 1 = 65, the letter A. A
            // character outside the basic plane takes two escapes, whose units are appended one
            // after the other without being checked as a pair.
            builder.append(static_cast<UChar>(value));
            // Stops on the last hex digit; the shared increment below the switch then steps past
            // it.
            m_ptr += 4;
            break;
        }
        default:
            return ErrorToken;
        }
        ++m_ptr;
        runStart = m_ptr;
    }
    if (usedBuilder) {
        builder.append(runStart, static_cast<size_t>(m_ptr - runStart));
        // Overflow is tested once, after the last append and before the text is released.
        if (builder.hasOverflowed())
            return ErrorToken;
        token.stringToken = builder.release();
        token.stringIsInSource = false;
    } else {
        token.stringStart = runStart;
        token.stringLength = static_cast<int>(m_ptr - runStart);
        token.stringIsInSource = true;
    }
    ++m_ptr;
    token.end = m_ptr;
    return StringToken;
}

// Non-strict: only plain Latin-1 text without escapes; anything else is left to the compiler.
LiteralParser::TokenType LiteralParser::Lexer::lexNonStrictString(LiteralParserToken &token)
{
    ++m_ptr;
    const UChar *runStart = m_ptr;
    while (m_ptr < m_end && *m_ptr != '"' && *m_ptr != '\\' &&
           ((*m_ptr >= 0x20 && *m_ptr <= 0xFF) || *m_ptr == '\t'))
        ++m_ptr;
    // Stopping at anything but the closing quote, be it a backslash, a control character or a
    // character above 0xFF, rejects the string.
    if (m_ptr >= m_end || *m_ptr != '"')
        return ErrorToken;
    token.stringStart = runStart;
    token.stringLength = static_cast<int>(m_ptr - runStart);
    token.stringIsInSource = true;
    ++m_ptr;
    token.end = m_ptr;
    return StringToken;
}

// First matches the JSON number grammar, then converts the matched range. A leading zero ends the
// integer part, so "01" gives the number 0 and then a second number token, which the parser
// refuses. A fraction or an exponent needs at least one digit.
LiteralParser::TokenType LiteralParser::Lexer::lexNumber(LiteralParserToken &token)
{
    const UChar *start = m_ptr;
    if (m_ptr < m_end && *m_ptr == '-')
        ++m_ptr;
    if (m_ptr < m_end && *m_ptr == '0')
        ++m_ptr;
    else if (m_ptr < m_end && *m_ptr >= '1' && *m_ptr <= '9') {
        while (m_ptr < m_end && isASCIIDigit(*m_ptr))
            ++m_ptr;
    } else
        return ErrorToken;
    if (m_ptr < m_end && *m_ptr == '.') {
        ++m_ptr;
        if (m_ptr >= m_end || !isASCIIDigit(*m_ptr))
            return ErrorToken;
        while (m_ptr < m_end && isASCIIDigit(*m_ptr))
            ++m_ptr;
    }
    if (m_ptr < m_end && (*m_ptr == 'e' || *m_ptr == 'E')) {
        ++m_ptr;
        if (m_ptr < m_end && (*m_ptr == '+' || *m_ptr == '-'))
            ++m_ptr;
        if (m_ptr >= m_end || !isASCIIDigit(*m_ptr))
            return ErrorToken;
        while (m_ptr < m_end && isASCIIDigit(*m_ptr))
            ++m_ptr;
    }
    // A plain integer of up to nine digits is exact in an int; most JSON numbers are such.
    const UChar *digits = start + (*start == '-');
    // The largest nine-digit value, 999999999, fits a 32-bit int, where ten digits might not. The
    // length counts every character after the sign, so "1.5" enters this block too, but its point
    // clears plainInteger and sends it to parseDecimal. For "-12" the digits start one past the
    // sign, value becomes 12 and the result is -12.
    if (m_ptr - digits <= 9) {
        bool plainInteger = true;
        int value = 0;
        for (const UChar *p = digits; p < m_ptr && plainInteger; ++p) {
            plainInteger = isASCIIDigit(*p);
            value = value * 10 + (*p - '0');
        }
        if (plainInteger) {
            // "-0" must stay negative zero.
            token.numberToken = digits != start ? -static_cast<double>(value) : static_cast<double>(value);
            token.end = m_ptr;
            return NumberToken;
        }
    }
    // Every matched character is ASCII, so narrowing keeps the text.
    Vector<char, 64> narrow;
    // The sign is copied as well, so parseDecimal gets the number as it was written.
    for (const UChar *p = start; p < m_ptr; ++p)
        narrow.append(static_cast<char>(*p));
    const char *stop;
    token.numberToken = parseDecimal(narrow.data(), narrow.data() + narrow.size(), stop);
    token.end = m_ptr;
    return NumberToken;
}

// The first next() is required, because both starting states look at the current token at once.
JSValue LiteralParser::parseWholeText()
{
    m_lexer.next();
    JSValue result = parse(m_mode == StrictJSON ? BeginValue : BeginStatement);
    // Tokens left after a complete value reject the whole text: "1 2" yields an empty value, not
    // 1.
    if (!result || m_lexer.currentToken().type != EndToken)
        return JSValue();
    return result;
}

// Member names tend to repeat from one object to the next, so a small table of recent identifiers
// saves making the same one again. A slot holds one name, and a different name that lands on it
// replaces it.
Identifier LiteralParser::memberName(const UChar *characters, int length)
{
    // The hash below reads the first and last characters, which an empty name does not have.
    if (!length)
        return Identifier(m_exec, characters, length);
    // Uses only the length and two characters, so different names can share a slot and the full
    // comparison below is needed. For "id" the sum is 2 * 31 + 105 * 7 + 100 = 897, before the
    // remainder is taken.
    unsigned slot =
        (static_cast<unsigned>(length) * 31 + characters[0] * 7 + characters[length - 1]) % recentNameCount;
    Identifier &recent = m_recentNames[slot].name;
    const UStringImpl *rep = recent.rep();
    if (rep && rep->length() == length && std::equal(characters, characters + length, rep->data()))
        return recent;
    recent = Identifier(m_exec, characters, length);
    return recent;
}

// Runs until a value completes with no state waiting. stateStack says what to do after the current
// value, identifierStack holds the names of members whose values are still being read, and
// arrayStarts has one entry for each open array.
JSValue LiteralParser::parse(ParserState initialState)
{
    ExecState *exec = m_exec;
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    std::vector<ParserState> stateStack;
    std::vector<Identifier> identifierStack;
    if (!m_objectStack)
        m_objectStack = constructEmptyArray(exec);
    JSValue lastValue;
    ParserState state = initialState;

    auto popObject = [this] { return m_objectStack->pop(); };
    // An array's elements wait on the object stack, from the position recorded when it opened,
    // until its closing bracket; the array is then made at its final size in one allocation.
    std::vector<unsigned> arrayStarts;
    auto finishArray = [&]() -> JSValue {
        // With [1,[2,3]] the outer array starts at 0 and the inner at 1. At the inner bracket the
        // stack holds 1, 2, 3, so count is 3 - 1 = 2. The stack is cut back to length 1, and the
        // inner array is then pushed as the outer one's second element.
        unsigned start = arrayStarts.back();
        arrayStarts.pop_back();
        unsigned count = m_objectStack->length() - start;
        JSArray *array = constructEmptyArray(exec, count);
        for (unsigned i = 0; i < count; ++i) {
            unsigned position = start + i;
            JSValue element = m_objectStack->canGetIndex(position) ? m_objectStack->getIndex(position)
                                                                   : m_objectStack->get(exec, position);
            if (array->canSetIndex(i))
                array->setIndex(i, element);
            else
                array->put(exec, i, element);
        }
        // Drops this array's elements only after they are copied, which leaves the enclosing
        // container's entries on top again.
        m_objectStack->setLength(start);
        return array;
    };

    while (true) {
        // Each case either moves to another state (continue) or completes a value (break).
        switch (state) {
        case BeginArray:
            arrayStarts.push_back(m_objectStack->length());
            state = NextElement;
            continue;
        case NextElement: {
            // Must be read before next() replaces it. It tells "[]", where the bracket follows the
            // opening one, from "[1,]", where it follows a comma and the text is refused.
            TokenType lastToken = m_lexer.currentToken().type;
            if (m_lexer.next() == RightBracketToken) {
                if (lastToken == CommaToken)
                    return JSValue();
                m_lexer.next();
                lastValue = finishArray();
                break;
            }
            // The token just read already begins the element, so BeginValue can use it without
            // another next().
            stateStack.push_back(EndElement);
            state = BeginValue;
            continue;
        }
        case EndElement: {
            // Every element passes through the stack, nested containers included, so the order of
            // pushes is the order in the array.
            m_objectStack->push(exec, lastValue);
            if (exec->hadException())
                return JSValue();
            TokenType type = m_lexer.currentToken().type;
            if (type == CommaToken) {
                state = NextElement;
                continue;
            }
            if (type != RightBracketToken)
                return JSValue();
            m_lexer.next();
            lastValue = finishArray();
            break;
        }
        case BeginObject: {
            // The object stays on the stack while its members are read. Nested values remove
            // whatever they pushed, so it is on top again each time EndMember runs.
            m_objectStack->push(exec, new (exec) JSObject(globalObject->emptyObjectStructure()));
            if (exec->hadException())
                return JSValue();
            TokenType type = m_lexer.next();
            if (type == RightBraceToken) {
                m_lexer.next();
                lastValue = popObject();
                break;
            }
            if (type != StringToken)
                return JSValue();
            state = NextMember;
            continue;
        }
        case NextMember: {
            // The current token is the member's name.
            if (m_lexer.currentToken().type != StringToken)
                return JSValue();
            // The identifier is made before the lexer moves on to the colon, while the name token
            // is still current.
            const LiteralParserToken &nameToken = m_lexer.currentToken();
            Identifier name = nameToken.stringIsInSource
                                  ? memberName(nameToken.stringStart, nameToken.stringLength)
                                  : Identifier(exec, nameToken.stringToken);
            // In script code a "__proto__" member sets the prototype; eval leaves that to the
            // compiler, while JSON stores it as an ordinary property.
            if (m_mode == NonStrictJSON && name == exec->propertyNames().underscoreProto)
                return JSValue();
            if (m_lexer.next() != ColonToken)
                return JSValue();
            m_lexer.next();
            // Kept on a stack because the value may be an object with members of its own, whose
            // names are pushed and popped above this one.
            identifierStack.push_back(name);
            stateStack.push_back(EndMember);
            state = BeginValue;
            continue;
        }
        case EndMember: {
            // Only looks at the object without popping it, since further members may follow.
            JSObject *object = asObject(m_objectStack->getIndex(m_objectStack->length() - 1));
            object->putDirect(identifierStack.back(), lastValue);
            identifierStack.pop_back();
            TokenType type = m_lexer.currentToken().type;
            if (type == CommaToken) {
                // NextMember insists on a string, so a closing brace right after a comma is
                // refused, as in {"a":1,}.
                m_lexer.next();
                state = NextMember;
                continue;
            }
            if (type != RightBraceToken)
                return JSValue();
            m_lexer.next();
            lastValue = popObject();
            break;
        }
        case BeginValue: {
            // Containers are handed to their own states with the opening token still current.
            // Simple values are converted here, before next() moves past the token they are read
            // from.
            const LiteralParserToken &token = m_lexer.currentToken();
            switch (token.type) {
            case LeftBracketToken:
                state = BeginArray;
                continue;
            case LeftBraceToken:
                state = BeginObject;
                continue;
            case StringToken:
                lastValue = jsString(exec, token.stringText());
                break;
            case NumberToken:
                lastValue = jsNumber(exec, token.numberToken);
                break;
            case TrueToken:
                lastValue = jsBoolean(true);
                break;
            case FalseToken:
                lastValue = jsBoolean(false);
                break;
            case NullToken:
                lastValue = jsNull();
                break;
            default:
                return JSValue();
            }
            m_lexer.next();
            break;
        }
        // Start state for script text. A leading brace is refused because a script statement would
        // read it as a block; an object literal has to stand in parentheses, as in ({"a":1}).
        case BeginStatement:
            switch (m_lexer.currentToken().type) {
            case LeftBracketToken:
            case NumberToken:
            case StringToken:
                state = BeginValue;
                continue;
            case LeftParenToken:
                m_lexer.next();
                stateStack.push_back(EndStatement);
                state = BeginValue;
                continue;
            default:
                return JSValue();
            }
        case EndStatement:
            if (m_lexer.currentToken().type != RightParenToken)
                return JSValue();
            // The closing parenthesis must be the last token, so even a semicolon after it makes
            // the parse fail.
            if (m_lexer.next() != EndToken)
                return JSValue();
            break;
        }
        // Reached only when a value is complete. With nothing waiting it is the result; otherwise
        // the state on top receives it through lastValue.
        if (stateStack.empty())
            return lastValue;
        state = stateStack.back();
        stateStack.pop_back();
    }
}

} // namespace VS
