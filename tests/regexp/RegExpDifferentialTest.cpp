// The start-of-match shortcuts (anchoring, first character, line start, required character) may
// only skip start positions at which no match can begin. Random patterns and subjects are matched
// with the shortcuts and without them, and the results must be identical.

#include "RegExpTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace RegExpTest;

namespace {

// Two tests feed one comparison routine: the first crosses a fixed list of patterns with all four
// flag sets and a list of subjects, the second draws its inputs from a small seeded generator. The
// routine compiles a pattern once, then runs it from each start offset in both modes and compares
// the textual descriptions of the outcome. Pattern, flags and subjects in the random test come
// from the same generator, so the order of draws is part of what a seed reproduces.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    unsigned below(unsigned bound)
    {
        // The unsigned product wraps modulo 2^64, which is the intended modulus. The low bits of
        // such a generator repeat with short periods, so the result is taken from the top 31 bits.
        // The bound must not be zero; below(4) gives 0 to 3.
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned(m_state >> 33) % bound;
    }

private:
    uint64_t m_state;
};

// A random pattern over a small alphabet, so that literals, classes and back-references often meet
// the subject.
std::u16string randomPattern(Random &random, unsigned depth = 0)
{
    static const char16_t *const atoms[] = {
        u"a",
        u"b",
        u"A",
        u"c",
        u".",
        u"\\w",
        u"\\W",
        u"\\s",
        u"[ab]",
        u"[^a]",
        u"[a-c\\n]",
        u"^",
        u"$",
        u"\\b",
        u"\\B",
        u"\\n",
        u"\\u00e9",
        u"\\u00c9",
        u"[\\u00e0-\\u00ff]",
        u"\\1",
        u"\\2",
        u".*",
        u"[^\\u00e9b]",
        u"[\\u00c0-\\u00e9]",
        u"\\S",
        u"\\d",
    };
    // The empty string fills three of the thirteen entries, so about a quarter of the repeatable
    // items stay unquantified.
    static const char16_t *const quantifiers[] = {
        u"", u"", u"", u"*", u"+", u"?", u"*?", u"+?", u"??", u"{2}", u"{1,3}", u"{0,2}?", u"{2,}",
    };
    std::u16string out;
    unsigned items = 1 + random.below(4);
    for (unsigned i = 0; i < items; ++i) {
        unsigned choice = random.below(10);
        bool repeatable = true;
        // The depth limit guarantees that the recursion ends: text generated at depth 3 holds
        // atoms only, so groups nest at most three deep.
        if (choice < 2 && depth < 3) {
            static const char16_t *const openers[] = {u"(", u"(?:", u"(?=", u"(?!"};
            out += openers[random.below(4)];
            out += randomPattern(random, depth + 1);
            if (random.below(3) == 0) {
                out += u"|";
                out += randomPattern(random, depth + 1);
            }
            out += u")";
        } else {
            const char16_t *atom = atoms[random.below(sizeof(atoms) / sizeof(atoms[0]))];
            out += atom;
            std::u16string text(atom);
            // These four assertions never get a quantifier, while lookahead groups keep repeatable
            // set and may become, for example, (?=a)*.
            repeatable = text != u"^" && text != u"$" && text != u"\\b" && text != u"\\B";
        }
        if (repeatable)
            out += quantifiers[random.below(sizeof(quantifiers) / sizeof(quantifiers[0]))];
    }
    // The extra alternative is generated at depth 1, so it cannot add another top-level
    // alternative of its own.
    if (depth == 0 && random.below(4) == 0) {
        out += u"|";
        out += randomPattern(random, 1);
    }
    return out;
}

// The length stays below maximumLength, which must not be zero: the default of 12 gives 0 to 11
// units, so empty subjects occur too.
std::u16string randomSubject(Random &random, unsigned maximumLength = 12)
{
    static const char16_t alphabet[] = u"aabbcA \n\u00e9\u00c91\u0100\u0101";
    std::u16string out;
    unsigned length = random.below(maximumLength);
    for (unsigned i = 0; i < length; ++i)
        out += alphabet[random.below(sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
    return out;
}

void expectSameResults(const std::u16string &pattern, const char *flags, const std::u16string &subject)
{
    CompileResult result = compile(pattern, flags);
    // Random assembly can yield a pattern the compiler rejects; it has no match results to compare
    // and is skipped.
    if (!result.compiled)
        return;
    // The offset equal to the subject's size is included, since an empty match can begin there; an
    // empty subject thus still gets one comparison.
    for (int start = 0; start <= int(subject.size()); ++start) {
        std::string withShortcuts = describeMatch(result.compiled.get(), result.groupCount, subject, start);
        std::string plain = describeMatch(result.compiled.get(), result.groupCount, subject, start,
                                          JSRegExpExecuteNoStartShortcuts);
        // A shortcut may spare a hopeless search the work that exhausts the budget without it.
        if (plain == "limit" || withShortcuts == "limit")
            continue;
        // A fatal assertion returns from this function only, so a caller that wants to stop has to
        // check for the failure itself.
        ASSERT_EQ(withShortcuts, plain)
            << "/" << narrow(pattern) << "/" << flags << " on \"" << narrow(subject) << "\" from " << start;
    }
}

TEST(RegExpDifferential, HandPickedPatterns)
{
    const char16_t *patterns[] = {
        u"a",
        u"abc",
        u"^a",
        u"^a|b",
        u"(?:^a|^b)",
        u".*a",
        u"(.*)a\\1",
        u"a*b",
        u"(?=a)\\w",
        u"(?!b)(?=a)",
        u"(a|ab)(c|bcd)",
        u"\\ba",
        u"a$",
        u"x*",
        u"(a)|b",
        u"(?:a|b)c",
        u"A",
        u"\\u00e9",
        u"[^a]b",
        u"[^\\s\\S]",
        u"a?b*c",
        u"(?:ab)?c",
        u"[ab]{0,2}c",
        u"\\u0101",
        u"[\\u0100-\\u0110]c",
        u"\\Wb",
        u"(?=b)\\w",
        u"(?!a)\\w",
        u"\\1?(b)",
        u"(?:(a)|(b))+c",
        // a literal text every match contains, at a bounded distance from its start
        u"(^|[^\\\\])\"\\\\/a\\(",
        u"(?:ab)?abc",
        u"a\\d{0,2}bc",
        u"(a|bc){2}ab",
        u"\\bab(c)?",
        u"b?aab",
        u"(?=ab)abc",
        u"[^a]{1,3}ab\\1",
        u"(a)?\\u0101c",
        u"(?:^|\\n)ab",
        u"ab$",
        u"(?!aab)ab",
    };
    const char16_t *subjects[] = {u"",
                                  u"a",
                                  u"ba",
                                  u"b\na",
                                  u"abcd",
                                  u"xxab\nbab",
                                  u"Aa",
                                  u"\u00c9a",
                                  u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabc\u0100\u0101c",
                                  u"aaaaaaaaaaaaaaaaaaaaaaaaa\nb",
                                  u"aab1bcabab\nabcaab",
                                  u"ab\"\\/a(x\\\"\\/a(\"\\/a(",
                                  u"bcbcabaaabab",
                                  u"a\u0101c\u0101cAB"};
    for (const char16_t *pattern : patterns) {
        for (const char *flags : {"", "i", "m", "im"}) {
            for (const char16_t *subject : subjects)
                expectSameResults(pattern, flags, subject);
        }
    }
}

// An unset or empty variable selects the fallback. Text without leading digits parses as 0, which
// as a pattern count makes the random test run no patterns.
unsigned environmentNumber(const char *name, unsigned fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? unsigned(std::strtoul(value, nullptr, 10)) : fallback;
}

// VS_REGEXP_DIFF_SEED and VS_REGEXP_DIFF_PATTERNS choose another sample for a longer soak by hand.
TEST(RegExpDifferential, RandomPatterns)
{
    Random random(environmentNumber("VS_REGEXP_DIFF_SEED", 20261220));
    const unsigned patterns = environmentNumber("VS_REGEXP_DIFF_PATTERNS", 3000);
    static const char *const flagSets[] = {"", "i", "m", "im"};
    for (unsigned i = 0; i < patterns; ++i) {
        std::u16string pattern = randomPattern(random);
        const char *flags = flagSets[random.below(4)];
        // Subjects 0 to 2 have at most 11 units and the last one at most 47.
        for (unsigned j = 0; j < 4; ++j) {
            // Long subjects too: some shortcuts are taken only when there are many positions to skip.
            expectSameResults(pattern, flags, randomSubject(random, j == 3 ? 48 : 12));
            // Without this check the loop would go on after a mismatch and could bury the first
            // failing pattern under later ones.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
}

} // namespace
