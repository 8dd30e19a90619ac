// The pattern compiler: error codes and texts, limits, start-of-match data and the compiled form.

#include "RegExpBytecode.h"
#include "RegExpDump.h"
#include "RegExpTestSupport.h"

#include <gtest/gtest.h>

using namespace RegExpTest;

namespace {

// A row holds no message text: the test looks it up with errorText(code), so this table pins the
// codes and ErrorTextTable pins the wording.
struct ErrorCase {
    const char16_t *pattern;
    const char *flags;
    int code; // 0: compiles
};

// Runs compile over the table and checks that the code, the message and the compiled pointer
// agree: a rejected pattern gives a text and no compiled form, an accepted one gives code 0 and a
// compiled form.
TEST(RegExpCompile, ErrorCodesAndTexts)
{
    // Several rows sit on a boundary. A repeat count of 65535 compiles and 65536 gives code 5, and
    // 99999999999, too large for 32 bits, must give the same code instead of wrapping to a small
    // count. The assertions ^, $, \b and \B can't be repeated (code 9), yet the lookaheads (?=a)*
    // and (?!a)+ can. A malformed count such as a{,3} or a{1 is accepted, while a quantifier after
    // a complete one, as in a{2}{3}, is code 9.
    const ErrorCase cases[] = {
        {u"\\", "", 1},
        {u"a\\", "", 1},
        {u"[\\", "", 1},
        {u"\\c", "", 2},
        {u"[\\c", "", 2},
        {u"a{3,1}", "", 4},
        {u"a{65536}", "", 5},
        {u"a{1,65536}", "", 5},
        {u"a{99999999999}", "", 5},
        {u"a{65535}", "", 0},
        {u"[", "", 6},
        {u"[a", "", 6},
        {u"[a-", "", 6},
        {u"[^", "", 6},
        {u"[z-a]", "", 8},
        {u"[\\x7f-\\x00]", "", 8},
        {u"*a", "", 9},
        {u"a**", "", 9},
        {u"^*", "", 9},
        {u"$+", "", 9},
        {u"\\b+", "", 9},
        {u"\\B{2}", "", 9},
        {u"a|*", "", 9},
        {u"(*)", "", 9},
        {u"a*+", "", 9},
        {u"a{2}{3}", "", 9},
        {u"a)", "", 10},
        {u")", "", 10},
        {u"a|b)", "", 10},
        {u"(?<a>)", "", 12},
        {u"(?i)a", "", 12},
        {u"(?", "", 12},
        {u"(a", "", 14},
        {u"((a)", "", 14},
        {u"(?:a|b", "", 14},
        {u"(?=a", "", 14},
        // Accepted forms that look like errors.
        {u"a{,3}", "", 0},
        {u"a{x}", "", 0},
        {u"a{1", "", 0},
        {u"}]{", "", 0},
        {u"[]", "", 0},
        {u"[^]", "", 0},
        {u"(?=a)*", "", 0},
        {u"(?!a)+", "", 0},
        {u"\\q\\e\\k", "", 0},
        {u"", "", 0},
    };
    for (const ErrorCase &test : cases) {
        CompileResult result = compile(test.pattern, test.flags);
        // The pattern is attached to the failures that follow in this pass, since the expectations
        // themselves print just codes and texts.
        SCOPED_TRACE(narrow(test.pattern));
        EXPECT_EQ(result.report.errorCode, test.code);
        if (test.code) {
            EXPECT_FALSE(result.compiled);
            EXPECT_EQ(result.error, errorText(test.code));
        } else {
            EXPECT_TRUE(result.compiled);
        }
    }
}

// Pins the wording of the messages, because the other tests compare against errorText itself or
// against a few of the strings.
TEST(RegExpCompile, ErrorTextTable)
{
    // The index is the error code, so the null at 0 keeps the rest aligned: texts[14] is "missing
    // )". A new code needs its text at the matching position and a higher bound in the loop below.
    const char *const texts[] = {
        nullptr,
        "\\ at end of pattern",
        "\\c at end of pattern",
        "character value in \\x{...} sequence is too large",
        "numbers out of order in {} quantifier",
        "number too big in {} quantifier",
        "missing terminating ] for character class",
        "internal error: code overflow",
        "range out of order in character class",
        "nothing to repeat",
        "unmatched parentheses",
        "internal error: unexpected repeat",
        "unrecognized character after (?",
        "failed to get memory",
        "missing )",
        "reference to non-existent subpattern",
        "regular expression too large",
        "parentheses nested too deeply",
    };
    for (int code = 1; code <= 17; ++code)
        EXPECT_STREQ(errorText(code), texts[code]) << code;
    // Both neighbours of the valid range 1 to 17 must give null; a lookup without a bounds check
    // would read past the table for 18.
    EXPECT_EQ(errorText(0), nullptr);
    EXPECT_EQ(errorText(18), nullptr);
}

// Goes through jsRegExpCompile, where the caller gets a message and a group count but no compile
// report.
TEST(RegExpCompile, PublicEntryPointReportsTextAndGroupCount)
{
    std::vector<uint16_t> pattern = units(u"(a)(?:b)(c(d))");
    const char *error = "unchanged";
    // A value the pattern can't produce, so the check for 3 proves that the count was written.
    unsigned groups = 99;
    JSRegExp *compiled = jsRegExpCompile(pattern.data(), int(pattern.size()), JSRegExpDoNotIgnoreCase,
                                         JSRegExpSingleLine, &groups, &error);
    ASSERT_TRUE(compiled);
    // Capturing groups count, nested ones included: (a), (c(d)) and (d) make 3, while (?:b) adds
    // nothing.
    EXPECT_EQ(groups, 3u);
    // The compiled form came from a direct call, so it is released by hand here.
    jsRegExpFree(compiled);

    std::vector<uint16_t> bad = units(u"(a");
    EXPECT_EQ(jsRegExpCompile(bad.data(), int(bad.size()), JSRegExpDoNotIgnoreCase, JSRegExpSingleLine,
                              &groups, &error),
              nullptr);
    EXPECT_STREQ(error, "missing )");
    // Without somewhere to put the error text, nothing is compiled at all.
    EXPECT_EQ(jsRegExpCompile(pattern.data(), int(pattern.size()), JSRegExpDoNotIgnoreCase,
                              JSRegExpSingleLine, &groups, nullptr),
              nullptr);
}

// Builds the long and deeply nested patterns of the limit tests; a count of 0 gives an empty
// string.
std::u16string repeated(const std::u16string &piece, size_t count)
{
    std::u16string out;
    // Reserving the full size first avoids regrowing the string during loops that append up to
    // 100000 pieces.
    out.reserve(piece.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// Checks both sides of the nesting limit: 200 levels compile and 201 do not.
TEST(RegExpCompile, NestingLimit)
{
    std::u16string deepest = repeated(u"(", 200) + u"a" + repeated(u")", 200);
    EXPECT_EQ(compile(deepest).report.errorCode, 0);
    std::string captures;
    // Each of the 200 nested groups wraps the same single letter, so each one captures "a" and the
    // expected text is "1:a" followed by 200 times "|a". The 1 is the match position, after the x.
    for (int i = 0; i < 200; ++i)
        captures += "|a";
    EXPECT_EQ(match(deepest, "", u"xa"), "1:a" + captures);

    // Non-capturing groups count towards the depth as well, so the limit can't be tied to group
    // numbers.
    std::u16string tooDeep = repeated(u"(?:", 201) + u"a" + repeated(u")", 201);
    EXPECT_EQ(compile(tooDeep).error, "parentheses nested too deeply");
    // These groups are never closed, yet the depth error must be reported and not "missing )". The
    // great depth also shows that the limit takes effect long before the nesting itself could
    // become a problem.
    std::u16string farTooDeep = repeated(u"(?:", 100000);
    EXPECT_EQ(compile(farTooDeep).error, "parentheses nested too deeply");
    // Depth is nesting, not the number of groups.
    EXPECT_EQ(compile(repeated(u"(a)", 300)).report.errorCode, 0);
}

// Covers three separate limits that share one message: the pattern length, the size of the
// compiled code and the number of groups.
TEST(RegExpCompile, SizeLimits)
{
    // 1048577 is one unit more than 1024 * 1024. The next pattern is exactly that long, but a
    // plain letter takes two bytes of code, so it would need over two million bytes; 300000
    // letters need about 600000 and fit.
    EXPECT_EQ(compile(std::u16string(1048577, u'a')).error, "regular expression too large");
    EXPECT_EQ(compile(std::u16string(1048576, u'a')).error, "regular expression too large"); // code too big
    EXPECT_EQ(compile(std::u16string(300000, u'a')).report.errorCode, 0);

    // Repeated groups are sized before anything is allocated.
    CompileResult nested = compile(u"((a{1000}){1000}){1000}");
    // The innermost group would be copied a million times. A computed length of 0 shows that
    // compilation gave up while counting, with no total to report.
    EXPECT_EQ(nested.error, "regular expression too large");
    EXPECT_EQ(nested.report.computedLength, 0u);
    // A counted group is written out as copies. One (?:a) takes 4 + 2 + 4 = 10 bytes, so 65535 of
    // them need at least 655350.
    EXPECT_EQ(compile(u"(?:a){0,65535}").error, "regular expression too large");
    // The inner repeat needs 65535 * 12 + 8 = 786428 bytes, and 65535 copies of that are about
    // 51.5 billion. That exceeds 32 bits, so a size computed in 32 bits could wrap and look
    // acceptable.
    EXPECT_EQ(compile(u"(?:(?:a{2}){65535}){65535}").error, "regular expression too large");
    EXPECT_EQ(compile(u"(?:ab){0,10000}").report.errorCode, 0);

    // More groups than a 16-bit group number can hold.
    EXPECT_EQ(compile(repeated(u"()", 65536)).error, "regular expression too large");
    // 65535 is the largest 16-bit number, so the last group still has a number of its own.
    CompileResult many = compile(repeated(u"()", 65535));
    EXPECT_EQ(many.report.errorCode, 0);
    EXPECT_EQ(many.groupCount, 65535u);
}

// A long pattern made of as many classes as fit, each of which covers every 16-bit unit and has to
// be compiled with case ignored.
TEST(RegExpCompile, MegabyteOfFullRangeClassesIgnoringCase)
{
    // The class is 15 units long, and 1048576 / 15 rounds down to 69905, giving 1048575 units,
    // just within the length limit.
    std::u16string pattern = repeated(u"[\\u0000-\\uffff]", 1048576 / 15);
    CompileResult result = compile(pattern, "i");
    ASSERT_EQ(result.report.errorCode, 0);
    // One unit for each class, so the match has to use up the whole subject.
    std::u16string subject(1048576 / 15, u'\u00e9');
    // Just the position prefix is compared, since the matched text is 69905 units long.
    EXPECT_EQ(describeMatch(result.compiled.get(), 0, subject).substr(0, 2), "0:");
    // Three units can't satisfy 69905 classes, so this must fail without reading beyond the
    // subject.
    EXPECT_EQ(describeMatch(result.compiled.get(), 0, u"\u00e9\u0100x"), "no match");
}

// The code length is counted first and the code written afterwards, so the two must handle every
// construct alike. The patterns mix lazy and counted groups, classes above 255, lookaheads,
// back-references and characters around U+0800.
TEST(RegExpCompile, EmittedSizeEqualsCountedSize)
{
    const char16_t *patterns[] = {
        u"(a|bc)*?d{2,5}[^x-z\\u0100]+",
        u"(?:(a)|b){3,7}",
        u"[\\u00e0-\\u00e5\\u0100-\\u017f]{0,4}",
        u"((?=x)(?!y)\\1){2,}",
        u"\\u20ac+\\u0800{3}\\u07ff?",
    };
    for (const char16_t *pattern : patterns) {
        // Flags can change instruction sizes: in the dumps below opAsciiChar takes 2 bytes and
        // opCharNoCase takes 3. Agreement under one flag therefore proves nothing for another.
        for (const char *flags : {"", "i", "m"}) {
            CompileResult result = compile(pattern, flags);
            ASSERT_TRUE(result.compiled) << narrow(pattern);
            EXPECT_EQ(result.report.emittedLength, result.report.computedLength) << narrow(pattern);
        }
    }
}

// Writes the same pattern into blocks of every size from 0 up to the counted length. The writer
// must stop with an overflow error in a short block and succeed in the one that fits.
TEST(RegExpCompile, ShortBlockIsNeverWrittenPast)
{
    const char16_t *patterns[] = {
        u"(a|b)*c[x-z\\u0100]{2,3}",
        u"x(?:ab){0,4}?y",
        u"[\\u00e0-\\u00ff]+\\1(.)",
        u"(?=a)b{3,}",
    };
    for (const char16_t *pattern : patterns) {
        std::vector<uint16_t> text = units(pattern);
        // The flags here must match the options given to regExpWriteCodeInto below (ignore case,
        // single line), or the counted length would belong to different code.
        CompileResult counted = compile(pattern, "i");
        ASSERT_TRUE(counted.compiled) << narrow(pattern);
        size_t needed = counted.report.computedLength;
        // The upper bound is inclusive: the last pass, with capacity equal to needed, is the one
        // expected to succeed.
        for (size_t capacity = 0; capacity <= needed; ++capacity) {
            // Exactly `capacity` bytes of heap, so that the address sanitizer sees any write past them.
            std::unique_ptr<uint8_t[]> block(new uint8_t[capacity ? capacity : 1]);
            size_t written = 0;
            int code = regExpWriteCodeInto(text.data(), int(text.size()), JSRegExpIgnoreCase,
                                           JSRegExpSingleLine, block.get(), capacity, &written);
            // Holds for failing writes too: the reported length may not include bytes that had no
            // room.
            EXPECT_LE(written, capacity);
            EXPECT_EQ(code, capacity == needed ? 0 : RegExpErrorCodeOverflow)
                << narrow(pattern) << " " << capacity;
        }
    }
}

// The summary uses the format of startSummary; an empty string means that none of the four options
// it reads is set.
struct StartCase {
    const char16_t *pattern;
    const char *flags;
    const char *summary;
};

// The header's start-of-match fields as text.
std::string startSummary(const JSRegExp *compiled)
{
    std::string out;
    // The low byte is the character and RegExpCharIgnoresCase is a flag kept in the same value, so
    // an 'a' with the flag set prints as "a/i".
    auto character = [](uint16_t value) {
        std::string text(1, char(value & 0xFF));
        if (value & RegExpCharIgnoresCase)
            text += "/i";
        return text;
    };
    if (compiled->options & RegExpOptionAnchored)
        out += "anchored ";
    if (compiled->options & RegExpOptionFirstIsLineStart)
        out += "line-start ";
    // firstChar is read just when its option bit is set, and requiredChar below likewise; the bit,
    // not the value, says whether there is one.
    if (compiled->options & RegExpOptionFirstCharSet)
        out += "first=" + character(compiled->firstChar) + " ";
    if (compiled->options & RegExpOptionRequiredCharSet)
        out += "required=" + character(compiled->requiredChar) + " ";
    // Removes the space left by the last part, so "first=a required=c " loses its final blank. The
    // check is needed because pop_back on an empty string is undefined.
    if (!out.empty())
        out.pop_back();
    return out;
}

// Checks what the compiler records about where a match can start and which character it must
// contain. A fact that is wrongly recorded would make a search skip real matches, so the rows with
// missing facts matter as much as the others.
TEST(RegExpCompile, StartOfMatchData)
{
    // A fact must hold for all alternatives: abc|abd keeps first=a but has no required character,
    // and ^a|b isn't anchored. A leading .* gives line-start, but not when its group is referred
    // back to: (.*)\1a matches "xbba" from the first b, which is no line start. An optional item
    // such as a? can't supply the first character, and neither does U+00E9, which is outside
    // ASCII.
    const StartCase cases[] = {
        {u"a", "", "first=a"},
        {u"abc", "", "first=a required=c"},
        {u"abc|abd", "", "first=a"},
        {u"(a)|b", "", ""},
        {u"^abc", "", "anchored"},
        {u"^a|b", "", ""},
        {u"(?:^a|^b)", "", "anchored"},
        {u"^a|^b", "m", "line-start"},
        {u"^a", "m", "line-start required=a"},
        {u".*a", "", "line-start required=a"},
        {u"(.*)a", "", "line-start required=a"},
        {u"(.*)\\1a", "", "required=a"},
        {u"(?=.*a)b", "", "first=b required=a"}, // what follows a lookahead starts where it did
        {u"(?=.*a)\\w", "", "required=a"},
        {u"(?=^a)", "m", "line-start required=a"},
        {u"(?=^a)", "", "anchored"},
        {u"a*b", "", "required=b"},
        {u"a?b", "", "required=b"},
        {u"(?:ab)?c", "", "required=c"},
        {u"[ab]c", "", "required=c"},
        {u"\\bfoo", "", "first=f required=o"},
        {u"(?=x)\\w", "", "first=x"},
        {u"(?=x+|xy)\\w", "", "first=x"},
        {u"(?!y)(?=x)\\w", "", "first=x"},
        {u"(?=x|y)\\w", "", ""},
        {u"Abc", "i", "first=a/i required=c/i"},
        {u"1b", "i", "first=1 required=b/i"},
        {u"\\u00e9a", "", "required=a"},
        {u"x\\u00e9", "", "first=x"},
        {u"^a+b", "", "anchored required=b"},
        {u"^ab", "", "anchored"},
        {u"(a|ab)(c|bcd)", "", "first=a"},
    };
    for (const StartCase &test : cases) {
        CompileResult result = compile(test.pattern, test.flags);
        // Stops at the first pattern that doesn't compile, because startSummary reads through the
        // compiled pointer.
        ASSERT_TRUE(result.compiled) << narrow(test.pattern);
        EXPECT_EQ(startSummary(result.compiled.get()), test.summary)
            << narrow(test.pattern) << " " << test.flags;
    }
}

// The dump is compared as a whole, header lines and offsets included, so a change in the size of
// one instruction shows up in the rows that contain it.
struct DumpCase {
    const char16_t *pattern;
    const char *flags;
    const char *dump;
};

// Pins the exact instructions chosen for each construct, through the text that dumpRegExp
// produces.
TEST(RegExpCompile, CompiledForm)
{
    // The left column is a byte offset: opBracket and opKet take 4 bytes, opAsciiChar 2 and
    // opClass 33. A bracket points to its opKet, which points back. Counts are split into a fixed
    // and an open part: x{2,} becomes opExact {2} and opStar, y{1,3}? one 'y' and opMinUpTo
    // {0,2}?, and z{0,0} leaves no code. The group in (?:ab){2,3} is written three times, with
    // opBraZero before the optional third copy. A one-character class such as [a] becomes a plain
    // character.
    const DumpCase cases[] = {
        {u"(a)\\1", "",
         "options: first-char\n"
         "groups: 1\n"
         "highest back-reference: 1\n"
         "first char: 'a'\n"
         "     0   opBracket 1 -> 6\n"
         "     4     opAsciiChar 'a'\n"
         "     6   opKet <- 0\n"
         "    10   opBackRef 1\n"
         "    13   opEnd\n"},
        // With one group, \2 is octal and \8 a backslash followed by 8.
        {u"(a)\\2\\8", "",
         "options: first-char required-char\n"
         "groups: 1\n"
         "highest back-reference: 0\n"
         "first char: 'a'\n"
         "required char: '8'\n"
         "required text: U+0002 U+005C '8', from 1 to 1 units after the start\n"
         "     0   opBracket 1 -> 6\n"
         "     4     opAsciiChar 'a'\n"
         "     6   opKet <- 0\n"
         "    10   opAsciiChar U+0002\n"
         "    12   opAsciiChar U+005C\n"
         "    14   opAsciiChar '8'\n"
         "    16   opEnd\n"},
        {u"x{2,}y{1,3}?z{0,0}\\d{2,4}[^a]{3}", "",
         "options: first-char required-char\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "first char: 'x'\n"
         "required char: 'y'\n"
         "     0   opExact {2} 'x'\n"
         "     4   opStar * 'x'\n"
         "     6   opAsciiChar 'y'\n"
         "     8   opMinUpTo {0,2}? 'y'\n"
         "    12   opTypeExact {2} opDigit\n"
         "    16   opTypeUpTo {0,2} opDigit\n"
         "    20   opNotExact {3} 'a'\n"
         "    24   opEnd\n"},
        {u"(?:ab){2,3}", "",
         "options: first-char required-char\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "first char: 'a'\n"
         "required char: 'b'\n"
         "     0   opBracket -> 8\n"
         "     4     opAsciiChar 'a'\n"
         "     6     opAsciiChar 'b'\n"
         "     8   opKet <- 0\n"
         "    12   opBracket -> 20\n"
         "    16     opAsciiChar 'a'\n"
         "    18     opAsciiChar 'b'\n"
         "    20   opKet <- 12\n"
         "    24   opBraZero\n"
         "    25   opBracket -> 33\n"
         "    29     opAsciiChar 'a'\n"
         "    31     opAsciiChar 'b'\n"
         "    33   opKet <- 25\n"
         "    37   opEnd\n"},
        {u"(a)+?", "",
         "options: first-char\n"
         "groups: 1\n"
         "highest back-reference: 0\n"
         "first char: 'a'\n"
         "     0   opBracket 1 -> 6\n"
         "     4     opAsciiChar 'a'\n"
         "     6   opKetRepeatMin <- 0\n"
         "    10   opEnd\n"},
        {u"[a][^b][\\d_][^\\D][\\W]*", "",
         "options: first-char\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "first char: 'a'\n"
         "     0   opAsciiChar 'a'\n"
         "     2   opNotChar 'b'\n"
         "     4   opClass ['0'-'9' '_']\n"
         "    37   opClass ['0'-'9']\n"
         "    70   opNegClass [U+0000-'/' ':'-'@' '['-'^' '`' '{'-U+00FF]\n"
         "   103   opClassStar\n"
         "   104   opEnd\n"},
        {u"[k\\u00e9\\u0100-\\u0101]", "i",
         "options: ignore-case\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "     0   opExtClass ['K' 'k'] U+00C9 U+00E9 U+0100-U+0101\n"
         "    49   opEnd\n"},
        {u"[^\\u0100]a", "",
         "options: required-char\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "required char: 'a'\n"
         "     0   opExtClass negated U+0100\n"
         "     9   opAsciiChar 'a'\n"
         "    11   opEnd\n"},
        {u"\\u00e9\\u20ac*", "i",
         "options: ignore-case\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "     0   opCharNoCase U+00E9\n"
         "     3   opStar * U+20AC\n"
         "     7   opEnd\n"},
        {u"(?=a)(?!b)\\b\\B^$", "m",
         "options: multiline first-char\n"
         "groups: 0\n"
         "highest back-reference: 0\n"
         "first char: 'a'\n"
         "     0   opAssert -> 6\n"
         "     4     opAsciiChar 'a'\n"
         "     6   opKet <- 0\n"
         "    10   opAssertNot -> 16\n"
         "    14     opAsciiChar 'b'\n"
         "    16   opKet <- 10\n"
         "    20   opWordBoundary\n"
         "    21   opNotWordBoundary\n"
         "    22   opLineStart\n"
         "    23   opLineEnd\n"
         "    24   opEnd\n"},
    };
    for (const DumpCase &test : cases) {
        CompileResult result = compile(test.pattern, test.flags);
        ASSERT_TRUE(result.compiled) << narrow(test.pattern);
        EXPECT_EQ(dumpRegExp(result.compiled.get()), test.dump) << narrow(test.pattern);
    }
}

// From the dump, a group with a high number has a separate opBracketNumber instruction in addition
// to its opBracket, and both must show the same number.
TEST(RegExpCompile, GroupsAboveOneHundredCarryTheirNumber)
{
    // The hundred empty groups make (x) number 101. Since that many groups exist, \101 is a
    // back-reference and not an octal escape, as \2 is in the one-group case above.
    std::u16string pattern = repeated(u"()", 100) + u"(x)\\101";
    CompileResult result = compile(pattern);
    ASSERT_TRUE(result.compiled);
    EXPECT_EQ(result.groupCount, 101u);
    std::string dump = dumpRegExp(result.compiled.get());
    // The dump is searched for single instructions because a hundred empty groups would make a
    // full expected text unwieldy; the dump is printed on failure.
    EXPECT_NE(dump.find("opBracket 101 -> "), std::string::npos) << dump;
    EXPECT_NE(dump.find("opBracketNumber 101\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("opBackRef 101\n"), std::string::npos) << dump;
    // The empty groups consume nothing, so the pattern amounts to an x followed by the same x:
    // "axx" matches at 1, and "axy" can't match.
    EXPECT_EQ(describeMatch(result.compiled.get(), result.groupCount, u"axx").substr(0, 2), "1:");
    EXPECT_EQ(describeMatch(result.compiled.get(), result.groupCount, u"axy"), "no match");
}

} // namespace
