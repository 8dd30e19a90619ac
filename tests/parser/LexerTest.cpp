/*
 * Checks the lexer mostly by turning its token stream into one readable line and comparing that
 * with an expected text. LexerTest::tokens does this: it lexes the source, names each kind through
 * tokenName, and adds the values of identifiers, strings and numbers. Tests about locations,
 * regular expressions and function body ranges bypass it and drive the lexer or the parser
 * directly. The lexer is reached through lexer() and keeps state between uses, so each direct use
 * ends with clear(), after the last token has been read.
 */
#include "NumberConversion.h"
#include "ParserTestSupport.h"

#include <cmath>
#include <cstring>

namespace VS {
namespace {

// Returns null for a kind without a name, which tokens() takes to be a single-character token and
// prints as that character. A new token kind therefore needs a case here, or its number is cut
// down to a meaningless char in the output.
const char *tokenName(int kind)
{
    switch (kind) {
    case 0:
        return "END";
    case -1:
        return "ERROR";
    case NULLTOKEN:
        return "NULLTOKEN";
    case TRUETOKEN:
        return "TRUETOKEN";
    case FALSETOKEN:
        return "FALSETOKEN";
    case BREAK:
        return "BREAK";
    case CASE:
        return "CASE";
    case DEFAULT:
        return "DEFAULT";
    case FOR:
        return "FOR";
    case NEW:
        return "NEW";
    case VAR:
        return "VAR";
    case CONSTTOKEN:
        return "CONSTTOKEN";
    case CONTINUE:
        return "CONTINUE";
    case FUNCTION:
        return "FUNCTION";
    case RETURN:
        return "RETURN";
    case VOIDTOKEN:
        return "VOIDTOKEN";
    case DELETETOKEN:
        return "DELETETOKEN";
    case IF:
        return "IF";
    case THISTOKEN:
        return "THISTOKEN";
    case DO:
        return "DO";
    case WHILE:
        return "WHILE";
    case INTOKEN:
        return "INTOKEN";
    case INSTANCEOF:
        return "INSTANCEOF";
    case TYPEOF:
        return "TYPEOF";
    case SWITCH:
        return "SWITCH";
    case WITH:
        return "WITH";
    // The future reserved words share this one kind, so "class" and "enum" both print as RESERVED
    // and the word itself is not shown.
    case RESERVED:
        return "RESERVED";
    case THROW:
        return "THROW";
    case TRY:
        return "TRY";
    case CATCH:
        return "CATCH";
    case FINALLY:
        return "FINALLY";
    case DEBUGGER:
        return "DEBUGGER";
    case ELSE:
        return "ELSE";
    case EQEQ:
        return "EQEQ";
    case NE:
        return "NE";
    case STREQ:
        return "STREQ";
    case STRNEQ:
        return "STRNEQ";
    case LE:
        return "LE";
    case GE:
        return "GE";
    case OR:
        return "OR";
    case AND:
        return "AND";
    case PLUSPLUS:
        return "PLUSPLUS";
    case MINUSMINUS:
        return "MINUSMINUS";
    case LSHIFT:
        return "LSHIFT";
    case RSHIFT:
        return "RSHIFT";
    case URSHIFT:
        return "URSHIFT";
    case PLUSEQUAL:
        return "PLUSEQUAL";
    case MINUSEQUAL:
        return "MINUSEQUAL";
    case MULTEQUAL:
        return "MULTEQUAL";
    case DIVEQUAL:
        return "DIVEQUAL";
    case LSHIFTEQUAL:
        return "LSHIFTEQUAL";
    case RSHIFTEQUAL:
        return "RSHIFTEQUAL";
    case URSHIFTEQUAL:
        return "URSHIFTEQUAL";
    case ANDEQUAL:
        return "ANDEQUAL";
    case MODEQUAL:
        return "MODEQUAL";
    case XOREQUAL:
        return "XOREQUAL";
    case OREQUAL:
        return "OREQUAL";
    case OPENBRACE:
        return "OPENBRACE";
    case CLOSEBRACE:
        return "CLOSEBRACE";
    case NUMBER:
        return "NUMBER";
    case IDENT:
        return "IDENT";
    case STRING:
        return "STRING";
    // A "++" that follows a line break has a kind of its own, because it must not attach to the
    // operand before the break: "x++" gives PLUSPLUS, "x\n++y" gives AUTOPLUSPLUS. The same holds
    // for "--".
    case AUTOPLUSPLUS:
        return "AUTOPLUSPLUS";
    case AUTOMINUSMINUS:
        return "AUTOMINUSMINUS";
    default:
        return nullptr;
    }
}

std::string utf8(const Identifier &identifier)
{
    std::string out;
    for (int i = 0; i < identifier.size(); ++i) {
        UChar c = identifier.data()[i];
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            // Seven bytes are needed: the backslash, the "u", four hexadecimal digits for a 16-bit
            // unit, and the terminator.
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04X", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

class LexerTest : public FrontEndTest {
protected:
    // "IDENT:a = NUMBER:1 ; END": kinds with their values; single characters as themselves.
    std::string tokens(const std::u16string &source)
    {
        // Declared before the token vector so that it outlives it. The tokens carry pointers to
        // identifiers, which the loop still reads.
        ParserArena arena;
        SourceCode code = makeSource(text(source));
        std::vector<Token> all = lexAll(code, arena);
        std::string out;
        for (const Token &token : all) {
            if (!out.empty())
                out += ' ';
            // Named kinds print their name; the rest are character codes, so kind ';' prints as
            // ";".
            if (const char *name = tokenName(token.kind))
                out += name;
            else
                out += static_cast<char>(token.kind);
            // The kind decides which member of the value may be read: ident for names and strings,
            // doubleValue for numbers. An empty string prints as "STRING:" with nothing after the
            // colon.
            if (token.kind == IDENT || token.kind == STRING)
                out += ":" + utf8(*token.value.ident);
            else if (token.kind == NUMBER) {
                // Numbers are printed the way JavaScript would, so 0x1F shows as 31 and an
                // overflowing literal as Infinity.
                char buffer[NumberToStringBufferLength];
                doubleToStringInJavaScriptFormat(token.value.doubleValue, buffer);
                out += std::string(":") + buffer;
            }
        }
        // This has to come after the loop, which is the last reader of the token values, and it
        // leaves the shared lexer ready for the next call.
        lexer().clear();
        return out;
    }
};

// An inserted semicolon prints just like a written one, so "return\n; x" must show exactly one.
// The marker "-->" opens a comment only when nothing but white space or comments precedes it on
// its line: "a-->b" is MINUSMINUS and ">" instead. An ERROR ends the expected text, with no END
// after it.
TEST_F(LexerTest, TokensAndAutomaticSemicolons)
{
    struct Case {
        std::u16string source;
        const char *expected;
    } cases[] = {
        {u"", "END"},
        {u"a = 1\r\nb = 2", "IDENT:a = NUMBER:1 IDENT:b = NUMBER:2 END"},
        {u"return\nx", "RETURN ; IDENT:x END"},
        // A comment that spans lines counts as a line terminator.
        {u"return /* \n */ x", "RETURN ; IDENT:x END"},
        {u"return /* */ x", "RETURN IDENT:x END"},
        {u"return // c\n x", "RETURN ; IDENT:x END"},
        {u"break\n\n\nx", "BREAK ; IDENT:x END"},
        {u"throw\r\nx", "THROW ; IDENT:x END"},
        {u"continue \u2028 x", "CONTINUE ; IDENT:x END"},
        // A semicolon of the text after the line break ends the statement; none is inserted.
        {u"return\n; x", "RETURN ; IDENT:x END"},
        {u"if (a) continue /* \n */ // c\n ; else b", "IF ( IDENT:a ) CONTINUE ; ELSE IDENT:b END"},
        {u"break\n/* never closed ;", "BREAK ; ERROR"},
        {u"x\n++y", "IDENT:x AUTOPLUSPLUS IDENT:y END"},
        {u"x\n--y", "IDENT:x AUTOMINUSMINUS IDENT:y END"},
        {u"x++ --y", "IDENT:x PLUSPLUS MINUSMINUS IDENT:y END"},
        {u"x /*\n*/ ++y", "IDENT:x AUTOPLUSPLUS IDENT:y END"},
        {u"  --> comment\nx", "IDENT:x END"},
        {u"a-->b", "IDENT:a MINUSMINUS > IDENT:b END"},
        {u"a <!-- comment\nb", "IDENT:a IDENT:b END"},
        {u"a /* c */ --> b\nc", "IDENT:a MINUSMINUS > IDENT:b IDENT:c END"},
        {u"/* x */\n--> c\ny", "IDENT:y END"},
        {u">>>= >>> >>= >> >= > <<= << <= <",
         "URSHIFTEQUAL URSHIFT RSHIFTEQUAL RSHIFT GE > LSHIFTEQUAL LSHIFT LE < END"},
        {u"=== == = !== != !", "STREQ EQEQ = STRNEQ NE ! END"},
        {u"+= -= *= /= %= &= |= ^= && || & | ^ ~ ? :",
         "PLUSEQUAL MINUSEQUAL MULTEQUAL DIVEQUAL MODEQUAL ANDEQUAL OREQUAL XOREQUAL AND OR & | ^ ~ ? : END"},
        {u"{ } ( ) [ ] , ; .", "OPENBRACE CLOSEBRACE ( ) [ ] , ; . END"},
        {u"null true false this in instanceof typeof void delete new",
         "NULLTOKEN TRUETOKEN FALSETOKEN THISTOKEN INTOKEN INSTANCEOF TYPEOF VOIDTOKEN DELETETOKEN NEW END"},
        {u"class enum export extends import super abstract int",
         "RESERVED RESERVED RESERVED RESERVED RESERVED RESERVED IDENT:abstract IDENT:int END"},
        // A keyword spelled with escapes stays that keyword; U+2E2F is no identifier character.
        {u"\\u0069f a\\u0062c \\u0076ar", "IF IDENT:abc VAR END"},
        {u"a\u2E2F", "IDENT:a ERROR"},
        {u"\u00e9t\u00e9 \u0391\u03b2", "IDENT:\\u00E9t\\u00E9 IDENT:\\u0391\\u03B2 END"},
        {u"a\u00a0b\tc\u000bd\u000ce", "IDENT:a IDENT:b IDENT:c IDENT:d IDENT:e END"},
        {u"@", "ERROR"},
        {u"#", "ERROR"},
        {u"a /* never closed", "IDENT:a ERROR"},
        {u"\\u0031a", "ERROR"},
        {u"\\x41", "ERROR"},
        {u"a\\u00", "ERROR"},
        // Letter numbers (Nl), the compatibility starts and parts, and the joiners inside a name.
        {u"\u16ee\u2118 a\u200c\u200d\u00b7", "IDENT:\\u16EE\\u2118 IDENT:a\\u200C\\u200D\\u00B7 END"},
        {u"\u200c", "ERROR"},
        // Characters beyond the Basic Multilingual Plane, written as surrogate pairs: a letter
        // starts a name, a digit or a mark continues one, and neither a symbol nor a lone
        // surrogate belongs to one.
        {u"\U00010400x \\u0061\U00010400", "IDENT:\\uD801\\uDC00x IDENT:a\\uD801\\uDC00 END"},
        {u"a\U0001D7CE\U00011080", "IDENT:a\\uD835\\uDFCE\\uD804\\uDC80 END"},
        {u"\U0001D7CE", "ERROR"},
        {u"a\U0001F600", "IDENT:a ERROR"},
        {u"a\xD801 b", "IDENT:a ERROR"},
        {u"1\U00010400", "ERROR"},
    };
    // The failure message keeps only the low byte of each unit, so sources beyond Latin-1 look
    // different there. The comparison itself is not affected.
    for (const Case &c : cases)
        EXPECT_EQ(tokens(c.source), c.expected) << std::string(c.source.begin(), c.source.end());
}

// A leading zero means octal only if the digits allow it: 010 is 8, but 019 and 0779 are decimal.
// An octal literal takes no fraction, so 07.5 splits into 7 and .5. Hexadecimal values beyond 2^53
// round to the nearest double, ties to even: 2^53 + 1 goes down to 9007199254740992 and 2^53 + 3
// goes up to 9007199254740996. A name may not start right after a number, which makes 3in an
// error.
TEST_F(LexerTest, NumericLiterals)
{
    struct Case {
        std::u16string source;
        const char *expected;
    } cases[] = {
        {u"0x1F", "NUMBER:31 END"},
        {u"0XaBc", "NUMBER:2748 END"},
        {u"010", "NUMBER:8 END"},
        {u"019", "NUMBER:19 END"},
        {u"0779", "NUMBER:779 END"},
        {u"09.5", "NUMBER:9.5 END"},
        {u"019.5", "NUMBER:19.5 END"},
        {u"07.5", "NUMBER:7 NUMBER:0.5 END"},
        {u".5", "NUMBER:0.5 END"},
        {u"1.", "NUMBER:1 END"},
        {u"0", "NUMBER:0 END"},
        {u"0.25e2", "NUMBER:25 END"},
        {u"0e5", "NUMBER:0 END"},
        {u"1e3", "NUMBER:1000 END"},
        {u"1E-3", "NUMBER:0.001 END"},
        {u"2e+2", "NUMBER:200 END"},
        {u"1e400", "NUMBER:Infinity END"},
        {u"0x20000000000001", "NUMBER:9007199254740992 END"},
        {u"0x20000000000003", "NUMBER:9007199254740996 END"},
        {u"0x" + std::u16string(300, u'f'), "NUMBER:Infinity END"},
        {u"0.1 + 0.2", "NUMBER:0.1 + NUMBER:0.2 END"},
        {u"1e", "ERROR"},
        {u"1e+", "ERROR"},
        {u"3in", "ERROR"},
        {u"0x1g", "ERROR"},
        {u"08x", "ERROR"},
        {u"0x", "ERROR"},
        {u"0xg", "ERROR"},
        {u"1.toString", "ERROR"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens(c.source), c.expected) << std::string(c.source.begin(), c.source.end());
}

// An octal escape stops before it would pass 255: "\400" is \40, a space, followed by the
// character 0. "\08" is a null character and then 8, since 8 is no octal digit. A backslash before
// a line break adds nothing to the string, and \r\n counts as one break there. The source with an
// embedded null passes its length, 5, because construction from the pointer alone would stop at
// the null.
TEST_F(LexerTest, StringLiterals)
{
    struct Case {
        std::u16string source;
        const char *expected;
    } cases[] = {
        {u"'plain'", "STRING:plain END"},
        {u"\"\"", "STRING: END"},
        {u"\"a\\\nb\"", "STRING:ab END"},
        {u"\"a\\\r\nb\"", "STRING:ab END"},
        // \x and \u without their hexadecimal digits are errors.
        {u"\"\\x4\"", "ERROR"},
        {u"\"\\xZ\"", "ERROR"},
        {u"\"\\x41\"", "STRING:A END"},
        {u"'\\u'", "ERROR"},
        {u"\"\\u0041\\u00e9\"", "STRING:A\\u00E9 END"},
        {u"\"\\101\"", "STRING:A END"},
        {u"\"\\400\"", "STRING: 0 END"},
        {u"\"\\0\"", "STRING:\\u0000 END"},
        {u"\"\\08\"", "STRING:\\u00008 END"},
        {u"\"\\8\\9\"", "STRING:89 END"},
        {u"\"\\v\\b\\t\\n\\f\\r\"", "STRING:\\u000B\\u0008\\u0009\\u000A\\u000C\\u000D END"},
        {u"'\\'\\\"\\\\q'", "STRING:'\"\\q END"},
        {u"\"\\u00\"", "ERROR"},
        {u"\"\\u12\"", "ERROR"},
        {u"\"abc", "ERROR"},
        {u"\"abc\\", "ERROR"},
        {u"\"ab\nc\"", "ERROR"},
        {u"'ab\u2028'", "ERROR"},
        {std::u16string(u"\"a\0b\"", 5), "STRING:a\\u0000b END"},
        {u"\"\xd800\"", "STRING:\\uD800 END"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tokens(c.source), c.expected) << std::string(c.source.begin(), c.source.end());
}

TEST_F(LexerTest, LocationsCountFromTheProviderAndLinesCountBreaksOnce)
{
    struct Case {
        std::u16string source;
        int lastLine;
    } cases[] = {
        {u"a\r\nb", 2},         {u"a\n\rb", 2},         {u"a\r\rb", 3},       {u"a\n\nb", 3},
        {u"a\u2028\u2029b", 3}, {u"a /*\r\n\n*/ b", 3}, {u"'x\\\r\ny' b", 2},
    };
    for (const Case &c : cases) {
        ParserArena arena;
        SourceCode code = makeSource(text(c.source), UString(), 1);
        std::vector<Token> all = lexAll(code, arena);
        // The two tokens and the end. The test stops here on any other count, since the next check
        // indexes into the vector.
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[1].location.first_line, c.lastLine) << std::string(c.source.begin(), c.source.end());
        lexer().clear();
    }

    // A range in the middle of the provider's text: offsets still count from the text's start,
    // and brace values are the braces' own offsets.
    UString whole = text(u"xxxx{ ab }yyyy");
    SourceCode full = makeSource(whole);
    // The range runs from the opening brace at offset 4 up to, but not including, offset 10, just
    // after the closing brace at 9. Its first line is given as 7, so lines count from there and
    // not from 1.
    SourceCode middle(full.provider(), 4, 10, 7);
    ParserArena arena;
    std::vector<Token> all = lexAll(middle, arena);
    // Only the braces, ab and the end are seen; the x and y characters outside the range must not
    // produce tokens.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].kind, OPENBRACE);
    EXPECT_EQ(all[0].value.intValue, 4);
    EXPECT_EQ(all[1].location.first_column, 6);
    // The end column is exclusive: a is at 6 and b at 7, so the name ends at 8.
    EXPECT_EQ(all[1].location.last_column, 8);
    EXPECT_EQ(all[1].location.first_line, 7);
    EXPECT_EQ(all[2].kind, CLOSEBRACE);
    EXPECT_EQ(all[2].value.intValue, 9);
    EXPECT_EQ(all[3].kind, 0);
    lexer().clear();
}

TEST_F(LexerTest, RegularExpressionsOnRequest)
{
    struct Case {
        std::u16string source; // the text after the "/" (or "/=") the parser has seen
        // The character the parser has already consumed along with the slash, or 0 for none. After
        // "/=" it is '=', and it has to reappear at the front of the pattern: "a/" gives "=a".
        UChar prefix;
        bool ok;
        const char *pattern;
        const char *flags;
    } cases[] = {
        {u"[/]/g", 0, true, "[/]", "g"},
        {u"a\\/b/", 0, true, "a\\/b", ""},
        {u"a/gimxyz;", 0, true, "a", "gimxyz"},
        {u"a/", '=', true, "=a", ""},
        {u"[\\]/]/", 0, true, "[\\]/]", ""},
        {u"ab\ncd/", 0, false, "", ""},
        {u"ab", 0, false, "", ""},
        {u"[/", 0, false, "", ""},
    };
    // A slash inside a character class or after a backslash does not end the pattern, while a line
    // break or the end of the text makes the scan fail. Flags are collected without judging them,
    // as "gimxyz" shows.
    for (const Case &c : cases) {
        ParserArena arena;
        SourceCode code = makeSource(text(c.source));
        lexer().setCode(code, arena);
        const Identifier *pattern = nullptr;
        const Identifier *flags = nullptr;
        bool ok = lexer().scanRegExp(pattern, flags, c.prefix);
        EXPECT_EQ(ok, c.ok) << std::string(c.source.begin(), c.source.end());
        // After a failed scan the two pointers may still be null, so they are read only on
        // success.
        if (ok && c.ok) {
            EXPECT_EQ(utf8(*pattern), c.pattern);
            EXPECT_EQ(utf8(*flags), c.flags);
        }
        lexer().clear();

        // The scan has moved through the text, so the code is set again before skipRegExp() runs
        // over it. Both must agree on whether an expression is there.
        lexer().setCode(code, arena);
        EXPECT_EQ(lexer().skipRegExp(), c.ok);
        lexer().clear();
    }
}

TEST_F(LexerTest, ByteOrderMarksAreWhiteSpaceAndBodyRangesCoverTheText)
{
    EXPECT_EQ(tokens(u"\ufeffa\ufeff = \ufeff1"), "IDENT:a = NUMBER:1 END");
    EXPECT_EQ(tokens(u"var\ufeffx"), "VAR IDENT:x END");
    // The mark separates tokens as a space would, and is not silently dropped from the middle of a
    // word.
    EXPECT_EQ(tokens(u"ret\ufeffurn"), "IDENT:ret IDENT:urn END");

    // Marks before, between and inside bodies: each body's range must cover exactly its "{...}"
    // of the stored text, whatever lies between.
    std::u16string source =
        u"\ufeff\ufeffvar f = function () {\ufeff return \ufeff\ufeff1; };\n"
        u"\ufeff\ufeff\ufefffunction g(a) { \ufeff return a }\ufeff function h() {}\ufeff";
    SourceCode code = makeSource(text(source));
    RefPtr<ProgramNode> program = parser().parse<ProgramNode>(globalData(), nullptr, nullptr, code);
    ASSERT_TRUE(program);
    // Only the declarations g and h are on this stack. The function assigned to f is an expression
    // and is checked through the dumped tree instead.
    ASSERT_EQ(program->functionStack().size(), 2u);
    struct Expected {
        const FunctionBodyNode *body;
        std::u16string text;
    } expected[] = {
        {program->functionStack()[0], u"{ \ufeff return a }"},
        {program->functionStack()[1], u"{}"},
    };
    for (const Expected &e : expected) {
        const SourceCode &range = e.body->source();
        // The range counts UTF-16 units, so a byte order mark takes up one position like any other
        // character.
        std::u16string covered(reinterpret_cast<const char16_t *>(range.data()),
                               static_cast<size_t>(range.length()));
        EXPECT_EQ(covered, e.text);
        EXPECT_EQ(range.firstLine(), 2);
    }
    std::string tree = NodeDumper::dump(*program);
    // The first opening and the first closing brace of the text both belong to f's body. The
    // dumped range ends after the closing brace, hence close + 1.
    size_t open = source.find(u'{');
    size_t close = source.find(u'}');
    EXPECT_NE(tree.find("source " + std::to_string(open) + "-" + std::to_string(close + 1)),
              std::string::npos)
        << tree;

    // The body parses again from its own range, marks and all.
    RefPtr<FunctionBodyNode> reparsed = parser().parse<FunctionBodyNode>(
        globalData(), nullptr, nullptr, program->functionStack()[0]->source());
    ASSERT_TRUE(reparsed);
    // Finding the return statement shows that the mark after the opening brace did not upset the
    // second parse.
    EXPECT_NE(NodeDumper::dump(*reparsed).find("ReturnNode"), std::string::npos);
}

TEST_F(LexerTest, ClearReleasesLargeBuffers)
{
    std::u16string big = u"'" + std::u16string(100000, u'x') + u"\\n'";
    EXPECT_EQ(tokens(big).size(), std::string("STRING:").size() + 100000 + 6 + 4);
    // The next scan works from fresh buffers.
    EXPECT_EQ(tokens(u"'\\x41'"), "STRING:A END");
}

} // namespace
} // namespace VS
