// Regular-expression descriptions and their conversion to the canonical syntax.

#include <vregexp.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how wildcard and fixed-string patterns are translated into regular-expression syntax, and
// how VRegExp holds and compares a pattern with its options. A table of pattern, syntax and
// expected text drives the conversion, and a second test sends multi-byte characters through it.
// The last test changes one property at a time and expects equality to break. The tests share no
// state.
struct CanonicalCase {
    const char *pattern;
    VRegExp::PatternSyntax syntax;
    const char *canonical;
};

TEST(RegExpCanonical, EverySyntaxConverts)
{
    // C++ escaping doubles each backslash, so the expected "a\\.b\\*c" is the text a\.b\*c. Rows
    // already in a regular-expression syntax come back unchanged, while FixedString escapes every
    // special character.
    const CanonicalCase table[] = {
        {"a+[b+]c*", VRegExp::RegExp, "a+[b+]c*"},
        {"(x|y)?\\d{2,}", VRegExp::RegExpGreedy, "(x|y)?\\d{2,}"},
        {"a.b*c", VRegExp::FixedString, "a\\.b\\*c"},
        {"1+1=2?", VRegExp::FixedString, "1\\+1=2\\?"},
        {"(a)[b]{c}|^$\\/", VRegExp::FixedString, "\\(a\\)\\[b\\]\\{c\\}\\|\\^\\$\\\\\\/"},
        {"plain", VRegExp::FixedString, "plain"},
        {"*.txt", VRegExp::Wildcard, ".*\\.txt"},
        {"file?.c", VRegExp::Wildcard, "file.\\.c"},
        {"[abc]x", VRegExp::Wildcard, "[abc]x"},
        {"[!abc]x", VRegExp::Wildcard, "[^abc]x"},
        {"[^a-z]", VRegExp::Wildcard, "[^a-z]"},
        {"[]a]", VRegExp::Wildcard, "[\\]a]"}, // "]" first in a set is a member
        {"[a", VRegExp::Wildcard, "\\[a"},     // an unclosed set is a literal "["
        {"a\\b", VRegExp::Wildcard, "a\\\\b"}, // backslash is an ordinary character
        {"(1+2)", VRegExp::Wildcard, "\\(1\\+2\\)"},
        {"[\\]", VRegExp::Wildcard, "[\\\\]"},
        {"", VRegExp::Wildcard, ""},
        {"", VRegExp::FixedString, ""},
    };
    for (const CanonicalCase &c : table) {
        // Names the failing pattern, since all rows share one EXPECT line.
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(vx_regexp_toCanonical(VString::fromUtf8(c.pattern), c.syntax).toStdString(), c.canonical);
    }
}

TEST(RegExpCanonical, NonAsciiTextSurvives)
{
    // The input is a two-byte character, then * and ., then a three-byte character. Only the
    // middle two may change: to .*\. as a wildcard and to \*\. as fixed text.
    const VString pattern = VString::fromUtf8("\xC3\xA9*.\xE2\x82\xAC");
    EXPECT_EQ(vx_regexp_toCanonical(pattern, VRegExp::Wildcard).toStdString(), "\xC3\xA9.*\\.\xE2\x82\xAC");
    EXPECT_EQ(vx_regexp_toCanonical(pattern, VRegExp::FixedString).toStdString(),
              "\xC3\xA9\\*\\.\xE2\x82\xAC");
}

TEST(RegExpDescription, FieldsAndEquality)
{
    VRegExp rx(VString::fromLatin1("a+"), V::CaseInsensitive, VRegExp::RegExpGreedy);
    EXPECT_EQ(rx.pattern().toStdString(), "a+");
    EXPECT_EQ(rx.caseSensitivity(), V::CaseInsensitive);
    EXPECT_EQ(rx.patternSyntax(), VRegExp::RegExpGreedy);
    EXPECT_FALSE(rx.isMinimal());
    EXPECT_FALSE(rx.isEmpty());
    EXPECT_TRUE(VRegExp().isEmpty());
    EXPECT_EQ(VRegExp().patternSyntax(), VRegExp::RegExp);
    EXPECT_EQ(VRegExp().caseSensitivity(), V::CaseSensitive);

    VRegExp same = rx;
    EXPECT_EQ(same, rx);
    // Each step starts from a fresh copy of rx, so exactly one property differs at each
    // comparison. Without the reset, an earlier difference would hide a property that equality
    // ignores.
    same.setMinimal(true);
    EXPECT_NE(same, rx);
    same = rx;
    same.setPatternSyntax(VRegExp::RegExp);
    EXPECT_NE(same, rx);
    same = rx;
    same.setCaseSensitivity(V::CaseSensitive);
    EXPECT_NE(same, rx);
    same = rx;
    same.setPattern(VString::fromLatin1("a*"));
    EXPECT_NE(same, rx);
}

} // namespace
