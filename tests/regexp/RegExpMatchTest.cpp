// The matcher: escapes, quantifiers, classes, assertions and captures as seen through matches, the
// result-vector protocol, the backtracking budget and case-insensitive matching beyond ASCII.

#include "RegExpTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace RegExpTest;

namespace {

// One table row. The expected text is "start:whole", then "|group" for each capture, with <u> for
// a group that took no part; otherwise it is a phrase such as "no match" or an error message. The
// strings are plain pointers that end at their first NUL, so a pattern or subject containing one
// cannot go in a table.
struct MatchCase {
    const char16_t *pattern;
    const char *flags;
    const char16_t *subject;
    const char *expected;
};

void runCases(const MatchCase *cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const MatchCase &test = cases[i];
        EXPECT_EQ(match(test.pattern, test.flags, test.subject), test.expected)
            << "/" << narrow(test.pattern) << "/" << test.flags << " on \"" << narrow(test.subject) << "\"";
    }
}

// Cases whose subject follows 40 x's: long enough for the search to skip start positions.
void runPaddedCases(const MatchCase *cases, size_t count)
{
    const std::u16string pad(40, u'x');
    for (size_t i = 0; i < count; ++i) {
        const MatchCase &test = cases[i];
        EXPECT_EQ(match(test.pattern, test.flags, pad + test.subject), test.expected)
            << "/" << narrow(test.pattern) << "/" << test.flags << " on x*40 \"" << narrow(test.subject)
            << "\"";
    }
}

#define RUN_CASES(cases) runCases(cases, sizeof(cases) / sizeof(cases[0]))

TEST(RegExpMatch, Escapes)
{
    const MatchCase cases[] = {
        {u"\\t\\n\\v\\f\\r", "", u"x\t\n\v\f\r", "1:\t\n\v\f\r"},
        {u"\\a", "", u"\a", "0:\a"},
        {u"\\101\\1011", "", u"AA1", "0:AA1"},
        {u"\\400", "", u" 0", "0: 0"},
        {u"\\777", "", u"?7", "0:?7"},
        {u"\\10", "", u"\b", "0:\b"},                // octal: fewer than ten groups
        {u"(a)\\2", "", u"a\u0002", "0:a\\u0002|a"}, // octal: group 2 does not exist
        {u"\\8", "", u"\\8", "0:\\8"},
        {u"[\\8]+", "", u"8\\", "0:8\\"},
        {u"\\x41\\x4", "", u"Ax4", "0:Ax4"},
        {u"\\x4g", "", u"x4g", "0:x4g"},
        {u"\\u0041\\u12", "", u"Au12", "0:Au12"},
        {u"\\cA\\cz", "", u"\u0001\u001a", "0:\\u0001\\u001A"},
        {u"\\c1", "", u"\\c1", "0:\\c1"},
        {u"[\\c1]", "", u"q", "0:q"},
        {u"[\\c_]", "", u"\u001f", "0:\\u001F"},
        {u"\\c", "", u"", "error: \\c at end of pattern"},
        {u"[\\b]", "", u"a\b", "1:\b"},
        {u"[\\B]", "", u"aB", "1:B"},
        {u"\\e\\q\\-\\/", "", u"eq-/", "0:eq-/"},
        {u"\\\u00e9", "", u"\u00e9", "0:\\u00E9"},
        {u"\\.\\*\\[\\]\\(\\)\\{\\}\\|\\^\\$", "", u".*[](){}|^$", "0:.*[](){}|^$"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, NulCodeUnits)
{
    // Built from a count and a character because a string made from a pointer to u"\0" would be
    // empty. In the concatenations below the NUL is then a counted unit like its neighbours.
    const std::u16string nul(1, u'\0');
    EXPECT_EQ(match(u"\\0", "", u"a" + nul), "1:\\u0000");
    EXPECT_EQ(match(u"a" + nul + u"b", "", u"a" + nul + u"b"), "0:a\\u0000b");
    // The raw NUL is the low end of a class range running from 0 to 1, so reading the pattern must
    // go by its length and not stop at the NUL.
    EXPECT_EQ(match(u"[" + nul + u"-\\x01]+", "", u"a" + nul + u"\u0001"), "1:\\u0000\\u0001");
}

TEST(RegExpMatch, BackReferences)
{
    const MatchCase cases[] = {
        {u"(a)\\1", "", u"aa", "0:aa|a"},
        {u"(a)\\1", "", u"ab", "no match"},
        {u"\\1(a)", "", u"a", "0:a|a"},     // forward: empty
        {u"(a)|\\1b", "", u"b", "0:b|<u>"}, // unset: empty
        {u"(a)\\1", "i", u"aA", "0:aA|a"},
        {u"(\\u00e9)\\1", "i", u"\u00e9\u00c9", "0:\\u00E9\\u00C9|\\u00E9"},
        {u"(ab)\\1{2}", "", u"abababab", "0:ababab|ab"},
        {u"(ab)\\1*", "", u"abababx", "0:ababab|ab"},
        {u"(ab)\\1*?x", "", u"abababx", "0:abababx|ab"},
        {u"(a*)\\1+b", "", u"b", "0:b|"},
        {u"(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)\\10", "", u"01234567899",
         "0:01234567899|0|1|2|3|4|5|6|7|8|9"},
        {u"(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)\\11", "", u"01234567890\t",
         "1:1234567890\t|1|2|3|4|5|6|7|8|9|0"}, // \11 is octal: eleven exceeds ten groups
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, Quantifiers)
{
    const MatchCase cases[] = {
        {u"a*", "", u"aaab", "0:aaa"},
        {u"a*?", "", u"aaab", "0:"},
        {u"a+", "", u"baaab", "1:aaa"},
        {u"a+?", "", u"baaab", "1:a"},
        {u"ba?", "", u"bab", "0:ba"},
        {u"ba??", "", u"bab", "0:b"},
        {u"a{2}", "", u"abaab", "2:aa"},
        {u"a{2,}", "", u"aaaaab", "0:aaaaa"},
        {u"a{2,}?", "", u"aaaaab", "0:aa"},
        {u"a{2,3}", "", u"aaaaab", "0:aaa"},
        {u"a{2,3}?", "", u"aaaaab", "0:aa"},
        {u"a{0,2}b", "", u"aaab", "1:aab"},
        {u"a{1,2}?b", "", u"aaab", "1:aab"},
        {u"xa{0}y", "", u"xy", "0:xy"},
        {u"x(a){0}y", "", u"xy", "0:xy|<u>"},
        {u"a{,2}", "", u"a{,2}", "0:a{,2}"},
        {u"a{x}", "", u"a{x}", "0:a{x}"},
        {u"\\u00e9{2}", "", u"\u00e9\u00e9\u00e9", "0:\\u00E9\\u00E9"},
        {u"\\d+?5", "", u"12345", "0:12345"},
        {u"\\w{3,}?\\b", "", u"abcde fg", "0:abcde"},
        {u".{2,4}", "", u"abcdef", "0:abcd"},
        {u"[^a]*", "", u"bcda", "0:bcd"},
        {u"[^a]*?d", "", u"bcda", "0:bcd"},
        {u"[ab]{2,3}?c", "", u"ababc", "1:babc"},
        {u"[ab]{2}", "", u"xab", "1:ab"},
        {u"(ab)*", "", u"ababa", "0:abab|ab"},
        {u"(ab)*?c", "", u"ababc", "0:ababc|ab"},
        {u"(ab)+?", "", u"abab", "0:ab|ab"},
        {u"(ab){2,3}", "", u"abababab", "0:ababab|ab"},
        {u"(ab){2,3}?", "", u"abababab", "0:abab|ab"},
        {u"(a|b){0,2}c", "", u"abbc", "1:bbc|b"},
        {u"(?:a|ab)(?:c|bcd)(d*)", "", u"abcd", "0:abcd|"},
        {u"(a*)*", "", u"b", "0:|"},
        {u"(a*)+b", "", u"aab", "0:aab|"},
        {u"(a|)+b", "", u"aab", "0:aab|"},
        {u"(?:a?)*?b", "", u"ab", "0:ab"},
        {u"(a*?)*x", "", u"aax", "0:aax|"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, Classes)
{
    const MatchCase cases[] = {
        {u"[a-c]+", "", u"xabcd", "1:abc"},
        {u"[-a]+", "", u"x-a-", "1:-a-"},
        {u"[a-]+", "", u"x-a-", "1:-a-"},
        {u"[\\d-z]+", "", u"1-z", "0:1-z"},
        {u"[a-\\d]+", "", u"a-5", "0:a-5"},
        {u"[\\x41-\\x43]+", "", u"ABCD", "0:ABC"},
        {u"[]a", "", u"a", "no match"},
        {u"[^]", "", u"\n", "0:\n"},
        {u"[^a]", "", u"\u0100", "0:\\u0100"},
        {u"[^ab]", "", u"ab\u00e9", "2:\\u00E9"},
        {u"[\\u0100-\\u0200]", "", u"a\u0150", "1:\\u0150"},
        {u"[^\\u0100-\\u0200]", "", u"\u0150a", "1:a"},
        {u"[a\\u0100]+", "", u"xa\u0100a\u0101", "1:a\\u0100a"},
        {u"[\\d\\u0100]+", "", u"1\u01002", "0:1\\u01002"},
        {u"[\\D]+", "", u"ab\u30001", "0:ab\\u3000"},
        {u"[^\\d]+", "", u"ab\u30001", "0:ab\\u3000"},
        {u"[^\\D]+", "", u"ab12", "2:12"},
        // \s in a class holds every white space of the language.
        {u"[\\S]", "", u"\u00a0", "no match"},
        {u"[\\s]", "", u"\u00a0\u3000 ", "0:\\u00A0"},
        {u"[\\s]+", "", u"x\u3000\u1680\u2028\ufeffy", "1:\\u3000\\u1680\\u2028\\uFEFF"},
        {u"[\\w\\u00e9]+", "", u"a\u00e9b", "0:a\\u00E9b"},
        {u"[\\W]", "", u"\u0100", "0:\\u0100"},
        {u"[^\\W\\u0100]", "", u"\u0100a", "1:a"},
        {u"[\\u00e9]", "", u"\u00c9\u00e9", "1:\\u00E9"},
        {u"[.]", "", u"a.", "1:."},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, CharacterTypes)
{
    const MatchCase cases[] = {
        {u"\\s", "", u"x\u00a0", "1:\\u00A0"},
        {u"\\s", "", u"\u2028\u3000\u1680\ufeff", "0:\\u2028"},
        {u"\\s+", "", u"x\u2009\u202f\u205f\u3000\ufeffy", "1:\\u2009\\u202F\\u205F\\u3000\\uFEFF"},
        {u"\\s+", "", u"\t\n\v\f\r x", "0:\t\n\v\f\r "},
        {u"\\S+", "", u" \u2028\u3000", "no match"},
        {u"\\w+", "", u"\u00e9a_Z9\u00e9", "1:a_Z9"},
        {u"\\W", "", u"a\u00e9", "1:\\u00E9"},
        {u"\\d+", "", u"\u0661 42", "2:42"},
        {u"\\D", "", u"1\u0661", "1:\\u0661"},
        {u"\\b\\w", "", u"\u00e9a", "1:a"},
        {u"a\\b", "", u"a\u00e9", "0:a"},
        {u"\\B", "", u"ab", "1:"},
        {u"\\Ba", "", u" a", "no match"},
        {u"\\b", "", u"", "no match"},
        {u"\\B", "", u"", "0:"},
        {u".", "", u"\n\r\u2028\u2029a", "4:a"},
        {u".+", "", u"ab\u2029", "0:ab"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, Anchors)
{
    const MatchCase cases[] = {
        {u"^a", "", u"ba", "no match"},
        {u"^a", "", u"ab", "0:a"},
        {u"^b", "", u"a\nb", "no match"},
        {u"^b", "m", u"a\nb", "2:b"},
        {u"^b", "m", u"a\u2029b", "2:b"},
        {u"^b", "m", u"a\u2028b", "2:b"},
        {u"^b", "m", u"a\rb", "2:b"},
        {u"a$", "", u"a\n", "no match"},
        {u"a$", "m", u"a\n", "0:a"},
        {u"a$", "m", u"ab\na", "3:a"},
        {u"$", "", u"ab", "2:"},
        {u"^$", "m", u"a\n\nb", "2:"},
        {u"^a|b", "", u"cab", "2:b"},
        {u".*b", "m", u"aa\nab", "3:ab"},
        {u"(?:x|.*)b", "", u"aa\nab", "3:ab"},
        {u"^", "", u"", "0:"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, GroupsAndCaptures)
{
    const MatchCase cases[] = {
        {u"(a)|b", "", u"b", "0:b|<u>"},
        // each iteration of a repeated group starts with the groups inside it unset
        {u"(?:(a)|b)+", "", u"ab", "0:ab|<u>"},
        {u"(?:(a)|(b))+", "", u"ab", "0:ab|<u>|b"},
        {u"(a(b)?)+", "", u"aba", "0:aba|a|<u>"},
        {u"((a)|(b))*", "", u"ab", "0:ab|b|<u>|b"},
        {u"(z)((a+)?(b+)?(c))*", "", u"zaacbbbcac", "0:zaacbbbcac|z|ac|a|<u>|c"},
        {u"((a)|b){2}", "", u"ab", "0:ab|b|<u>"},
        {u"(?:(a)|b){1,3}?c", "", u"abc", "0:abc|<u>"},
        {u"(a\\1)*", "", u"aa", "0:aa|a"},
        {u"(a)(b)(c)", "", u"abc", "0:abc|a|b|c"},
        {u"(a(b(c)))", "", u"abc", "0:abc|abc|bc|c"},
        {u"(?:a(b))", "", u"ab", "0:ab|b"},
        {u"(a|ab)(c|bcd)(d*)", "", u"abcd", "0:abcd|a|bcd|"},
        {u"()", "", u"x", "0:|"},
        {u"(a)?(b)", "", u"b", "0:b|<u>|b"},
        {u"(a*)b\\1", "", u"aabaa", "0:aabaa|aa"},
        {u"x(?:(a)|b)*y", "", u"xaby", "0:xaby|<u>"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, Lookahead)
{
    const MatchCase cases[] = {
        {u"(?=(a))a", "", u"a", "0:a|a"},
        {u"(?!(a))b", "", u"b", "0:b|<u>"},
        {u"a(?=b)", "", u"acab", "2:a"},
        {u"a(?!b)", "", u"abac", "2:a"},
        {u"(?=(a+))a*b\\1", "", u"baaabac", "3:aba|a"},
        {u"(?=(a+?))(\\1ab)", "", u"aaab", "1:aab|a|aab"},
        {u"(?=a|ab)ab", "", u"ab", "0:ab"},
        // Backtracking never re-enters a lookahead that succeeded.
        {u"(?=(a+))a*c", "", u"aac", "0:aac|aa"},
        {u"(?=(a+))\\1c", "", u"aac", "0:aac|aa"},
        {u"(?=(a+))(a)\\1", "", u"aaa", "no match"},
        {u"(?!a|b)\\w", "", u"abc", "2:c"},
        {u"(?=a)*b", "", u"b", "0:b"},
        {u"(?=a)+a", "", u"ba", "1:a"},
        {u"(?=.*a)b", "", u"cba", "1:b"},
        {u"(?!)", "", u"", "no match"},
        {u"(?=)", "", u"", "0:"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, IgnoreCase)
{
    const MatchCase cases[] = {
        {u"abc", "i", u"xABC", "1:ABC"},
        {u"[a-c]+", "i", u"xAbC", "1:AbC"},
        {u"[^a]", "i", u"Ab", "1:b"},
        {u"[^a]+", "i", u"bAc", "0:b"},
        {u"a+", "i", u"AaA", "0:AaA"},
        {u"[A-Z]+", "i", u"abc", "0:abc"},
        {u"\\u00e9", "i", u"\u00c9", "0:\\u00C9"},
        {u"\\u00c9+", "i", u"\u00e9\u00c9", "0:\\u00E9\\u00C9"},
        {u"[\\u00e0-\\u00e5]+", "i", u"\u00c0\u00e5\u00c3", "0:\\u00C0\\u00E5\\u00C3"},
        {u"[^\\u00e0-\\u00e5]", "i", u"\u00c0x", "1:x"},
        {u"\\u03c3", "i", u"\u03a3", "0:\\u03A3"},
        {u"\\u0430\\u0431", "i", u"\u0410\u0411", "0:\\u0410\\u0411"},
        {u"[\\u0400-\\u042f]+", "i", u"\u0430\u044f", "0:\\u0430\\u044F"},
        {u"\\u212a", "i", u"k", "0:k"},
        // Partners that overlap the range only in part.
        {u"[\\u0410-\\u0430]+", "i", u"\u0431\u044f\u0410", "0:\\u0431\\u044F\\u0410"},
        {u"[\\u0430-\\u0450]+", "i", u"\u0410\u042f\u0400", "0:\\u0410\\u042F\\u0400"},
        {u"[\\u0100-\\u017f]+", "i", u"\u0100\u0101", "0:\\u0100\\u0101"},
        {u"a", "i", u"\u00e1", "no match"},
        {u"1a", "i", u"1A", "0:1A"},
        {u"[\\w]+", "i", u"aZ", "0:aZ"},
        {u"[^\\W]+", "i", u"aZ", "0:aZ"},
    };
    RUN_CASES(cases);
}

TEST(RegExpMatch, RequiredCharacterScanStartsAtTheMatchStart)
{
    // A single literal is both the first and the required character: the scan for it must look at
    // the start position itself.
    EXPECT_EQ(match(u"a", "", u"a"), "0:a");
    // The scan has to accept either case of the required character.
    EXPECT_EQ(match(u"a", "i", u"A"), "0:A");
    EXPECT_EQ(match(u"(?:a)", "", u"a"), "0:a");
    // One written literal is needed twice here, so finding it in the subject does not settle the
    // match.
    EXPECT_EQ(match(u"(a){2}", "", u"aa"), "0:aa|a");
    EXPECT_EQ(match(u"x*a", "", u"a"), "0:a");
    // The required b is present, but the a that must come first is not, so finding b must not
    // count as a match.
    EXPECT_EQ(match(u"ab", "", u"b"), "no match");
}

TEST(RegExpMatch, StartOffset)
{
    // The offset says where the search begins, not where the subject begins. ^ without m therefore
    // fails from offset 1 even when an "a" stands there. The second argument to describeMatch is
    // the number of groups, which is 0 for these patterns.
    CompileResult anchored = compile(u"^a");
    EXPECT_EQ(describeMatch(anchored.compiled.get(), 0, u"ba", 1), "no match");
    EXPECT_EQ(describeMatch(anchored.compiled.get(), 0, u"aa", 1), "no match");
    CompileResult lineStart = compile(u"^a", "m");
    EXPECT_EQ(describeMatch(lineStart.compiled.get(), 0, u"ab\na", 1), "3:a");
    CompileResult word = compile(u"\\bb");
    EXPECT_EQ(describeMatch(word.compiled.get(), 0, u"abb", 1), "no match"); // sees the unit before
    CompileResult empty = compile(u"");
    // An offset equal to the length is still a valid start and can match empty. One past it, or a
    // negative one, gives "no match".
    EXPECT_EQ(describeMatch(empty.compiled.get(), 0, u"ab", 2), "2:");
    EXPECT_EQ(describeMatch(empty.compiled.get(), 0, u"ab", 3), "no match");
    EXPECT_EQ(describeMatch(empty.compiled.get(), 0, u"ab", -1), "no match");
}

class RegExpResultVector : public ::testing::Test {
protected:
    int execute(const char16_t *pattern, const char16_t *subject, int *vector, int length)
    {
        m_result = compile(pattern);
        EXPECT_TRUE(m_result.compiled);
        m_subject = units(subject);
        return jsRegExpExecute(m_result.compiled.get(), m_subject.data(), int(m_subject.size()), 0, vector,
                               length);
    }
    CompileResult m_result;
    std::vector<uint16_t> m_subject;
};

TEST_F(RegExpResultVector, CountsPairsUpToTheHighestGroupThatMatched)
{
    int vector[12];
    EXPECT_EQ(execute(u"(a)(b)?(c)?", u"xac", vector, 12), 4);
    EXPECT_EQ(std::vector<int>(vector, vector + 8), (std::vector<int>{1, 3, 1, 2, -1, -1, 2, 3}));
    EXPECT_EQ(execute(u"(a)(b)?(c)?", u"xa", vector, 12), 2);
    EXPECT_EQ(execute(u"a", u"a", vector, 12), 1);
}

TEST_F(RegExpResultVector, TooSmallVectorStillReportsTheMatch)
{
    int vector[4] = {-7, -7, -7, -7};
    EXPECT_EQ(execute(u"b(a)", u"ba", vector, 3), 0);
    EXPECT_EQ(vector[0], 0);
    EXPECT_EQ(vector[1], 2);
    EXPECT_EQ(vector[3], -7); // beyond the caller's length
    // A group that does not take part does not overflow.
    EXPECT_EQ(execute(u"b(a)?", u"b", vector, 3), 1);
    // Two entries: the match and nothing else.
    int pair[3] = {-7, -7, -7};
    EXPECT_EQ(execute(u"b(a)", u"ba", pair, 2), 0);
    EXPECT_EQ(pair[0], 0);
    EXPECT_EQ(pair[1], 2);
    EXPECT_EQ(pair[2], -7);
}

TEST_F(RegExpResultVector, FewerThanTwoEntriesAreNeverWritten)
{
    int vector[3] = {-7, -7, -7};
    EXPECT_EQ(execute(u"(a)(b)", u"ab", vector, 1), 0);
    EXPECT_EQ(vector[0], -7);
    EXPECT_EQ(vector[1], -7);
    EXPECT_EQ(execute(u"(a)(b)", u"ab", vector, 0), 0);
    EXPECT_EQ(vector[0], -7);
    EXPECT_EQ(execute(u"(a)(b)", u"ab", nullptr, 0), 0);
    EXPECT_EQ(execute(u"(a)\\1", u"aa", vector, 1), 0);
    EXPECT_EQ(vector[0], -7);
    EXPECT_EQ(execute(u"(a)(b)", u"xy", vector, 1), JSRegExpErrorNoMatch);
}

TEST_F(RegExpResultVector, BackReferencesWorkWithASmallVector)
{
    int vector[3];
    EXPECT_EQ(execute(u"(a)(b)\\2", u"abb", vector, 3), 0);
    EXPECT_EQ(vector[0], 0);
    EXPECT_EQ(vector[1], 3);
    EXPECT_EQ(execute(u"(a)(b)\\2", u"aba", vector, 3), JSRegExpErrorNoMatch);
    // The temporary vector is copied back as far as the caller's vector reaches.
    int larger[7] = {-7, -7, -7, -7, -7, -7, -7};
    EXPECT_EQ(execute(u"(a)(b)\\2", u"abb", larger, 6), 3);
    EXPECT_EQ(std::vector<int>(larger, larger + 7), (std::vector<int>{0, 3, 0, 1, 1, 2, -7}));
    EXPECT_EQ(execute(u"(a)(b)(c)\\3", u"abcc", larger, 6), 0);
    EXPECT_EQ(std::vector<int>(larger, larger + 2), (std::vector<int>{0, 4}));
}

TEST(RegExpMatch, BadArguments)
{
    CompileResult result = compile(u"a");
    int vector[3];
    // A null subject is accepted when its length is 0 and acts as the empty string. With length 5
    // it is an internal error, as is a null pattern.
    EXPECT_EQ(jsRegExpExecute(nullptr, nullptr, 0, 0, vector, 3), JSRegExpErrorInternal);
    EXPECT_EQ(jsRegExpExecute(result.compiled.get(), nullptr, 0, 0, vector, 3), JSRegExpErrorNoMatch);
    EXPECT_EQ(jsRegExpExecute(result.compiled.get(), nullptr, 5, 0, vector, 3), JSRegExpErrorInternal);
}

TEST(RegExpMatch, CatastrophicBacktrackingEndsAtTheBudget)
{
    std::u16string thirtyAs(30, u'a');
    EXPECT_EQ(match(u"(a+)+$", "", thirtyAs + u"!"), "limit");
    EXPECT_EQ(match(u"(?:a|a)*$", "", std::u16string(40, u'a') + u"c"), "limit");
    // Rejected at once by the required-character scan.
    EXPECT_EQ(match(u"(a+)+b", "", thirtyAs), "no match");
    std::u16string longSubject(5000, u'x');
    EXPECT_EQ(match(u"(x+x+)+y", "", longSubject), "limit");
    // An empty iteration ends the repetition, so these finish quickly.
    std::u16string noAs(100000, u'b');
    EXPECT_EQ(match(u"(a*)*", "", noAs), "0:|");
    EXPECT_EQ(match(u"(a*)+b", "", noAs), "0:b|");
    EXPECT_EQ(match(u"(?:a*)*c", "", noAs), "no match");
}

// The caller's interrupt is asked during long backtracking and across many start positions, and
// its answer ends the search; a search it lets run gives the usual result.
TEST(RegExpMatch, InterruptStopsALongSearch)
{
    struct Counter {
        int asked = 0;
        int stopAfter;
        static bool shouldStop(void *context)
        {
            Counter *counter = static_cast<Counter *>(context);
            return ++counter->asked > counter->stopAfter;
        }
    };
    struct Case {
        const char16_t *pattern;
        std::u16string subject;
    } cases[] = {
        {u"a{0,65535}b", std::u16string(70000, u'a')}, // long backtracking from each start
        {u"(?:x|y)z", std::u16string(200000, u'x')},   // short attempts at many starts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
        CompileResult result = compile(c.pattern);
        std::vector<uint16_t> text = units(c.subject);
        int vector[3];
        Counter stopping{0, 3};
        JSRegExpInterrupt interrupt{&Counter::shouldStop, &stopping};
        EXPECT_EQ(jsRegExpExecuteWithFlags(result.compiled.get(), text.data(), int(text.size()), 0, vector, 3,
                                           JSRegExpExecuteDefault, &interrupt),
                  JSRegExpErrorInterrupted);
        EXPECT_EQ(stopping.asked, 4);
    }
    // Let run, a search answers as without an interrupt.
    CompileResult result = compile(u"(?:x|y)z");
    std::vector<uint16_t> text = units(std::u16string(20000, u'x') + u"z");
    Counter never{0, 1 << 30};
    JSRegExpInterrupt interrupt{&Counter::shouldStop, &never};
    int vector[3];
    EXPECT_EQ(jsRegExpExecuteWithFlags(result.compiled.get(), text.data(), int(text.size()), 0, vector, 3,
                                       JSRegExpExecuteDefault, &interrupt),
              1);
    EXPECT_EQ(vector[0], 19999);
    EXPECT_GT(never.asked, 0);
}

#if defined(__SANITIZE_ADDRESS__)
#define VS_REGEXP_ADDRESS_LIMIT_WORKS 0 // the sanitizer's shadow memory needs the address space
#elif defined(VS_TESTS_UNDER_EMULATOR)
#define VS_REGEXP_ADDRESS_LIMIT_WORKS 0 // the emulator keeps address-space limits to itself
#else
#define VS_REGEXP_ADDRESS_LIMIT_WORKS 1
#endif

// Runs in a child process whose address space is capped a few megabytes above what it uses, so
// that the frame stack cannot grow as far as the search needs: exits 0 when the search reports the
// failed allocation.
[[noreturn]] void searchWithCappedMemory()
{
    // The greedy repeat takes all 400000 a's, and each leaves the untried alternative b behind, so
    // backtracking state piles up before $ first fails at the c. Compiling and converting the text
    // come before the limit is set, so they do not use up the small allowance.
    std::u16string subject(400000, u'a');
    subject += u"c";
    CompileResult result = compile(u"(?:a|b)*$");
    std::vector<uint16_t> text = units(subject);
    long pages = 0;
    // The first number in statm is the total size of the address space in pages.
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // Setup failures exit with 2 or 3, so they cannot pass for the expected 0.
    if (!pages)
        std::exit(2);
    rlimit limit;
    // Pages are counted as 4096 bytes. With 5000 pages in use the cap is 20480000 + 8388608 =
    // 28868608 bytes. The hard limit is lowered too, which an ordinary process cannot undo, so
    // this has to run in a child.
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * 4096 + 8 * 1024 * 1024;
    if (setrlimit(RLIMIT_AS, &limit))
        std::exit(3);
    int vector[3];
    int rc = jsRegExpExecute(result.compiled.get(), text.data(), int(text.size()), 0, vector, 3);
    // Other results stay apart from success: a match with one pair would exit with 9.
    std::exit(rc == JSRegExpErrorNoMemory ? 0 : 10 - rc);
}

TEST(RegExpMatchDeathTest, FailedFrameAllocationIsReported)
{
    if (!VS_REGEXP_ADDRESS_LIMIT_WORKS)
        GTEST_SKIP() << "address-space limits do not mix with the address sanitizer or an emulator";
    EXPECT_EXIT(searchWithCappedMemory(), ::testing::ExitedWithCode(0), "");
}

TEST(RegExpMatch, BudgetIsCountedPerStartPosition)
{
    // Without a first character every start position costs a few frames; a match far into a long
    // subject must still be found.
    std::u16string subject(600000, u'g');
    subject += u"tttaccct";
    EXPECT_EQ(match(u"agggtaaa|tttaccct", "", subject), "600000:tttaccct");
}

// Searches that skip start positions by the units a match can begin with, and that leave the
// capture slots of a failed attempt as they were: the subjects are long enough for the skip to be
// used, and the match lies past positions where an earlier attempt wrote captures.
TEST(RegExpMatch, StartPositionsAndCapturesAcrossAttempts)
{
    const MatchCase cases[] = {
        // the subject is 40 x's and this
        // no unit can begin a match: the set is empty
        {u"[^\\s\\S]", "", u"a", "no match"},
        {u"(?:[^\\s\\S])*y", "", u"y", "40:y"},
        // may match empty: every position is a candidate, including the end
        {u"a*", "", u"", "0:"},
        {u"(?:a|)b?$", "", u"", "40:"},
        {u"\\b(?=y)", "", u" y", "41:"},
        // case-insensitive first units, ASCII and beyond
        {u"[cgt]gggtaaa|tttaccc[acg]", "i", u"TTTACCCG", "40:TTTACCCG"},
        {u"\\u00e9t\\u00e9", "i", u"\u00c9T\u00c9", "40:\\u00C9T\\u00C9"},
        {u"\\u0101b", "i", u"\u0100B", "40:\\u0100B"},
        {u"[\\u0100-\\u0110]z", "", u"\u0105z", "40:\\u0105z"},
        {u"\\Wz", "", u"\u3042z", "40:\\u3042z"},
        {u"[^x]z", "", u"\u3042z", "40:\\u3042z"},
        {u"\\sz", "", u"\u00a0z", "40:\\u00A0z"},
        // optional items before the first unit that must match
        {u"a?b*c+d", "", u"ccd", "40:ccd"},
        {u"(?:ab)?c", "", u"abc", "40:abc"},
        {u"(?:ab)??c", "", u"c", "40:c"},
        {u"[ab]{0,2}c", "", u"bc", "40:bc"},
        // multiline line starts, lookaheads at the start
        {u"^y", "m", u"\ny", "41:y"},
        {u"^y|z", "m", u"z\ny", "40:z"},
        {u"(?=y)\\w", "", u"y", "40:y"},
        {u"(?!x)\\w", "", u"y", "40:y"},
        {u"(?=(y))\\1", "", u"y", "40:y|y"},
        // back-references cannot bound the first unit; captures of failed attempts are unset again,
        // and so are those of a repeated group's earlier iterations
        {u"\\1?(a)", "", u"a", "40:a|a"},
        {u"(x)?y|(x)z", "", u"xz", "40:xz|<u>|x"},
        {u"(x)(?!\\1)|(y)", "", u"y", "39:x|x|<u>"},
        {u"(?:(a)|(x))+q|(x)\\3", "", u"x", "0:xx|<u>|<u>|x"},
        {u"(?:(x)|(y))*z", "", u"xyz", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyz|<u>|y"},
        {u"(?:(x)|(y))+?z", "", u"yxz", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyxz|x|<u>"},
        {u"((x)|y)+w", "", u"yw", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyw|y|<u>"},
        {u"(x)+(?=(q))|(x)w", "", u"w", "39:xw|<u>|<u>|x"},
    };
    runPaddedCases(cases, sizeof(cases) / sizeof(cases[0]));
}

// A greedy repeat followed by something no unit it took could start gives nothing back; the
// results must be those of giving back one unit at a time.
TEST(RegExpMatch, GreedyRepeatsBeforeALiteral)
{
    const MatchCase cases[] = {
        // the subject is 40 x's and this
        {u"[^\"]*\"", "", u"ab\"c", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxab\""},
        {u"b+a", "", u"bbbba", "40:bbbba"},
        {u"b+a", "", u"bbbb", "no match"},
        {u"b+A", "i", u"bbBa", "40:bbBa"},
        {u"[a-z]+B", "i", u"abcb", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxabcb"},
        {u"\\W+\\u00e9", "", u"  \u00e9", "40:  \\u00E9"},
        {u"\\W+\\u00c9", "i", u"  \u00e9", "40:  \\u00E9"},
        {u"[^\\u0100]*\\u0101", "i", u"ab\u0100", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxab\\u0100"},
        {u"[ab]{1,3}c", "", u"ababc", "41:babc"},
        {u"[^a]{2,}a", "", u"bca", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxbca"},
        {u"(b+)a\\1", "", u"bbabb", "40:bbabb|bb"},
        {u"(?:b+c)+d", "", u"bbcbcd", "40:bbcbcd"},
        {u"\\d*5", "", u"12345", "40:12345"},
        {u"(y*)x", "", u"", "0:x|"},
        // the end of the input, and character types after their complements
        {u"a\\s*$", "", u"a  \n", "40:a  \n"},
        {u"x+$", "m", u"\nxy", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {u"[^q]+$", "", u"abc", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxabc"},
        {u"\\s+\\S+$", "", u" a b ", "no match"},
        {u"\\d+\\D", "", u"123", "no match"},
        {u"\\D*\\d{2}", "", u"a1b22", "42:b22"},
        {u"\\w*\\W+?x", "", u"ab..x", "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxab..x"},
        {u"(\\S+)\\s+(\\S+)", "", u"  a b",
         "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx  a|xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|a"},
        {u"^\\s*(\\S*(\\s+\\S+)*)\\s*$", "", u" ab  cd  ",
         "0:xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx ab  cd  |xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx ab  "
         "cd|  cd"},
    };
    runPaddedCases(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(RegExpMatch, LongSubjectsNeedNoMachineStack)
{
    // These patterns go round a group 100000 times, which would mean very deep recursion if an
    // iteration used a stack frame of its own. They cover greedy, capturing, lazy and lookahead
    // forms.
    std::u16string subject(100000, u'a');
    EXPECT_EQ(match(u"(?:a|b)*$", "", subject).substr(0, 2), "0:");
    // The text is "0:", the whole match, and then "|a" for the last iteration's capture, which
    // accounts for the final 2.
    EXPECT_EQ(match(u"(a)*", "", subject).size(), std::string("0:").size() + subject.size() + 2);
    EXPECT_EQ(match(u"(?:(a)|b)*?$", "", subject).substr(0, 2), "0:");
    EXPECT_EQ(match(u"^(?:a(?=a|$))+$", "", subject).substr(0, 2), "0:");
}

} // namespace
