// Character properties and case mapping checked against the Unicode Character Database: spot
// checks that hold on any machine, and, where the database files are installed, a sweep over
// every code point they list.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vchar.h>
#include <vstring.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks VChar's categories, predicates, digit values and case mappings against fixed
// expectations, then against the Unicode data files. Whole-string mappings go through VString,
// because there one character can turn into several. The tests that read the data files share one
// path: databaseFile builds the file name, fields cuts a line into columns, and hexValue and
// codePoints turn columns into numbers or strings. If a data file can't be opened, the test that
// needs it is skipped and does not fail. The tests share no changing state, so they can run in any
// order.
TEST(VCharUnicode, CategorySpotChecks)
{
    const struct {
        uint codePoint;
        VChar::Category category;
    } cases[] = {
        {'A', VChar::Uppercase_Letter},
        {'z', VChar::Lowercase_Letter},
        {0x00aa, VChar::Other_Letter},     // feminine ordinal: Lo, not Ll
        {0x01c5, VChar::Titlecase_Letter}, // Dz with caron
        {0x02b0, VChar::Modifier_Letter},
        {0x05d0, VChar::Other_Letter}, // Hebrew alef
        {0x4e00, VChar::Other_Letter}, // inside the CJK range, listed as First/Last
        {0x9fff, VChar::Other_Letter},
        {0xac00, VChar::Other_Letter}, // Hangul syllables range
        {0x0300, VChar::Nonspacing_Mark},
        {0x0903, VChar::Spacing_Mark},
        {0x20dd, VChar::Enclosing_Mark},
        {'7', VChar::Decimal_Number},
        {0x0663, VChar::Decimal_Number},
        {0x2163, VChar::Letter_Number}, // Roman numeral four
        {0x00b2, VChar::Other_Number},
        {'_', VChar::Connector_Punctuation},
        {'-', VChar::Dash_Punctuation},
        {'(', VChar::Open_Punctuation},
        {']', VChar::Close_Punctuation},
        {0x00ab, VChar::Initial_Punctuation},
        {0x00bb, VChar::Final_Punctuation},
        {'!', VChar::Other_Punctuation},
        {'+', VChar::Math_Symbol},
        {'$', VChar::Currency_Symbol},
        {0x20ac, VChar::Currency_Symbol},
        {'^', VChar::Modifier_Symbol},
        {0x00a9, VChar::Other_Symbol},
        {' ', VChar::Space_Separator},
        {0x00a0, VChar::Space_Separator},
        {0x3000, VChar::Space_Separator},
        {0x2028, VChar::Line_Separator},
        {0x2029, VChar::Paragraph_Separator},
        {0x0000, VChar::Control},
        {0x0085, VChar::Control},
        {0x00ad, VChar::Format},
        {0xfeff, VChar::Format},
        {0xd800, VChar::Surrogate},
        {0xdfff, VChar::Surrogate},
        {0xe000, VChar::Private_Use},
        {0xf8ff, VChar::Private_Use},
        {0x0378, VChar::Unassigned},
        {0xfffe, VChar::Unassigned},
        {0xffff, VChar::Unassigned},
        {0x10400, VChar::Uppercase_Letter}, // Deseret
        {0x1f600, VChar::Other_Symbol},
        {0x20000, VChar::Other_Letter}, // CJK extension B range
        {0xf0000, VChar::Private_Use},
        {0x10ffff, VChar::Unassigned}, // a noncharacter
        {0x110000, VChar::Unassigned}, // beyond Unicode
        {0xffffffff, VChar::Unassigned},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(VChar::category(c.codePoint), c.category) << std::hex << c.codePoint;
        // A VChar holds one 16-bit unit, so the member form is tried only up to 0xffff. Without
        // this guard 0x10400 would be cut to 0x0400, a different character.
        if (c.codePoint <= 0xffff) {
            EXPECT_EQ(VChar(ushort(c.codePoint)).category(), c.category) << std::hex << c.codePoint;
        }
    }
}

// Each predicate is tried on characters near its border, where a test on one category, or on a
// whole group of them, would give the wrong answer.
TEST(VCharUnicode, DerivedPredicates)
{
    EXPECT_TRUE(VChar(0x00e9).isLetter());
    EXPECT_TRUE(VChar(0x2163).isNumber());
    // U+2163 is a Letter_Number: it counts as a number, but isDigit accepts only decimal digits.
    EXPECT_FALSE(VChar(0x2163).isDigit());
    EXPECT_EQ(VChar(0x0669).digitValue(), 9);
    EXPECT_EQ(VChar('x').digitValue(), -1);
    EXPECT_EQ(VChar(0x00b2).digitValue(), -1); // superscript two is not a decimal digit
    EXPECT_TRUE(VChar('\t').isSpace());
    // U+0085 has the category Control, like tab, so isSpace can't be decided from the separator
    // categories alone.
    EXPECT_TRUE(VChar(0x0085).isSpace());
    EXPECT_TRUE(VChar(0x2029).isSpace());
    EXPECT_FALSE(VChar(0x200b).isSpace());
    // Also a control character, but not whitespace, so treating every control as a space would
    // fail here.
    EXPECT_FALSE(VChar(0x001c).isSpace());
    EXPECT_TRUE(VChar('a').isPrint());
    EXPECT_FALSE(VChar(0x0007).isPrint());
    EXPECT_FALSE(VChar(0x0378).isPrint());
    EXPECT_TRUE(VChar(0x0301).isMark());
    EXPECT_TRUE(VChar('%').isPunct());
    EXPECT_TRUE(VChar('<').isSymbol());
    EXPECT_TRUE(VChar(0x01c5).isTitleCase());
    EXPECT_TRUE(VChar(0xd800).isHighSurrogate());
    EXPECT_TRUE(VChar(0xdc00).isLowSurrogate());
    // Splits and rejoins a code point: 0x1f600 - 0x10000 is 0xf600, whose upper ten bits give
    // 0xd83d and whose lower ten give 0xde00.
    EXPECT_EQ(VChar::surrogateToUcs4(VChar::highSurrogate(0x1f600), VChar::lowSurrogate(0x1f600)), 0x1f600u);
    // Where char is signed, '\xe9' is negative; widening it with its sign would give 0xffe9, which
    // has no Latin-1 form.
    EXPECT_EQ(VChar('\xe9').toLatin1(), '\xe9');
    // A character outside Latin-1 comes back as '\0' here, while VString::toLatin1 writes '?'.
    EXPECT_EQ(VChar(0x20ac).toLatin1(), '\0');
}

// These are the one-to-one mappings, which return a single character and so can't express an
// expansion. What has no such mapping comes back unchanged.
TEST(VCharUnicode, SimpleCaseMappings)
{
    EXPECT_EQ(VChar('a').toUpper(), VChar('A'));
    EXPECT_EQ(VChar(0x00e9).toUpper(), VChar(0x00c9));
    EXPECT_EQ(VChar(0x00ff).toUpper(), VChar(0x0178)); // leaves Latin-1
    EXPECT_EQ(VChar(0x00df).toUpper(), VChar(0x00df)); // no one-to-one mapping
    // U+01C4, U+01C5 and U+01C6 are the upper, title and lower forms of one letter, so title case
    // and upper case must give different results.
    EXPECT_EQ(VChar(0x01c6).toTitleCase(), VChar(0x01c5));
    EXPECT_EQ(VChar(0x01c6).toUpper(), VChar(0x01c4));
    // The one-to-one mapping gives a plain 'i'; the string mapping in the next test gives 'i'
    // followed by U+0307.
    EXPECT_EQ(VChar(0x0130).toLower(), VChar('i'));
    EXPECT_EQ(VChar(0x212a).toLower(), VChar('k')); // Kelvin sign
    // U+03C2 is already lower case, so folding has to do more than toLower to bring both small
    // sigmas together.
    EXPECT_EQ(VChar(0x03c2).toCaseFolded(), VChar(0x03c3));
    EXPECT_EQ(VChar::toUpper(0x10428u), 0x10400u);
    EXPECT_EQ(VChar::toLower(0x1e921u), 0x1e943u); // Adlam
    // Values beyond U+10FFFF come back as they are, so the lookup must not index its tables with
    // them.
    EXPECT_EQ(VChar::toUpper(0x110000u), 0x110000u);
    EXPECT_EQ(VChar(0xd800).toUpper(), VChar(0xd800));
}

TEST(VCharUnicode, FullCaseMappingOfStringsChangesLength)
{
    // The literals are split after \x9f because the following 'e' is a hex digit and would
    // otherwise be read as part of the escape.
    struct {
        VString input;
        VString upper;
        VString lower;
    } cases[] = {
        {VString("Stra\xc3\x9f"
                 "e"),
         VString("STRASSE"),
         VString("stra\xc3\x9f"
                 "e")},
        {units({0x0130}), units({0x0130}), units({'i', 0x0307})},
        {units({0xfb01}), VString("FI"), units({0xfb01})},                   // fi ligature
        {units({0x0149}), units({0x02bc, 'N'}), units({0x0149})},            // 'n
        {units({0x0390}), units({0x0399, 0x0308, 0x0301}), units({0x0390})}, // to three
        {units({0x1f80}), units({0x1f08, 0x0399}), units({0x1f80})},
        {units({0x1f88}), units({0x1f08, 0x0399}), units({0x1f80})},
        {units({0x03a3, 0x0391}), units({0x03a3, 0x0391}), units({0x03c3, 0x03b1})}, // no final-sigma rule
        {units({0xd801, 0xdc28}), units({0xd801, 0xdc00}), units({0xd801, 0xdc28})}, // Deseret pair
        {units({'a', 0xd801}), units({'A', 0xd801}), units({'a', 0xd801})},          // lone surrogate kept
        {units({0xdc28, 'b'}), units({0xdc28, 'B'}), units({0xdc28, 'b'})},
        {VString(""), VString(""), VString("")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.input.toUpper(), c.upper) << c.input.toStdString();
        EXPECT_EQ(c.input.toLower(), c.lower) << c.input.toStdString();
    }
    EXPECT_EQ(VString("\xc3\x9f").toCaseFolded(), VString("ss"));
    // Capital and small sharp s fold to the same "ss", so both match a text that spells it out.
    EXPECT_EQ(units({0x1e9e}).toCaseFolded(), VString("ss"));
    // Mapping a null string keeps it null instead of turning it into an empty one.
    EXPECT_TRUE(VString().toUpper().isNull());
}

// Compares buffer addresses, not only text: equal pointers show that a mapping with nothing to
// change made no copy.
TEST(VCharUnicode, UnchangedTextIsReturnedShared)
{
    VString lower("already lower 123 \xc3\xa9");
    EXPECT_EQ(lower.toLower().unicode(), lower.unicode());
    VString upper("UPPER");
    EXPECT_EQ(upper.toUpper().unicode(), upper.unicode());
    VString mixed("Mixed");
    // Once a letter changes, the result needs its own buffer, or the source string would change
    // with it.
    EXPECT_NE(mixed.toLower().unicode(), mixed.unicode());
    EXPECT_EQ(mixed, VString("Mixed"));
}

// The rest reads the database files themselves, when they are installed.

std::string databaseFile(const char *name)
{
    // The environment variable replaces the default directory. Whether the file exists is not
    // checked here; callers test the opened stream.
    const char *dir = std::getenv("VS_UNICODE_DATA_DIR");
    return std::string(dir ? dir : "/usr/share/unicode") + "/" + name;
}

// Cuts a database line into trimmed columns, dropping the comment from '#' on. "0041; C; 0061; #
// text" gives "0041", "C", "0061" and an empty fourth column, left by the space before the '#'.
std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> result;
    std::string field;
    std::istringstream in(line.substr(0, line.find('#')));
    while (std::getline(in, field, ';')) {
        size_t first = field.find_first_not_of(' ');
        size_t last = field.find_last_not_of(' ');
        // A column of spaces alone has no first non-space, and substr would throw on npos, so it
        // becomes an empty string.
        result.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
    }
    // A UnicodeData line without a title mapping ends in its 14th semicolon. Without this extra
    // field it would count 14 columns and the sweep below would pass over it.
    if (!line.empty() && line.back() == ';')
        result.push_back(std::string()); // getline drops the empty last field
    return result;
}

// Reads hex digits without a prefix. Empty text gives 0, which is a valid code point, so callers
// must test for an empty column first.
uint hexValue(const std::string &text)
{
    return uint(std::strtoul(text.c_str(), nullptr, 16));
}

// Turns a space-separated list of hex code points into a string: "0053 0053" becomes "SS".
VString codePoints(const std::string &list)
{
    std::istringstream in(list);
    std::string item;
    std::vector<uint> values;
    while (in >> item)
        values.push_back(hexValue(item));
    return VString::fromUcs4(values.data(), int(values.size()));
}

// Indexed by the numeric value of VChar::Category, so the order must follow the enumerators
// exactly. The abbreviations are those in the third column of UnicodeData.txt.
const char *const categoryNames[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                     "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc",
                                     "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn"};

// Works in two passes: the first compares each listed code point with the tables and marks it, the
// second requires every unmarked one to be Unassigned.
TEST(VCharUnicode, EveryListedCodePointMatchesUnicodeData)
{
    std::ifstream in(databaseFile("UnicodeData.txt"));
    if (!in)
        GTEST_SKIP() << "UnicodeData.txt is not installed";
    std::vector<bool> listed(0x110000, false);
    std::string line;
    uint rangeStart = 0;
    int mismatches = 0;
    // The limit keeps a badly wrong table from flooding the log. It is looked at between lines,
    // not inside a range.
    while (std::getline(in, line) && mismatches < 20) {
        std::vector<std::string> f = fields(line);
        if (f.size() < 15)
            continue;
        uint cp = hexValue(f[0]);
        // Large blocks are given as two lines, such as AC00 "First" and D7A3 "Last". The first
        // only stores the start; the second then covers all 11172 code points.
        if (f[1].find(", First>") != std::string::npos) {
            rangeStart = cp;
            continue;
        }
        uint first = f[1].find(", Last>") != std::string::npos ? rangeStart : cp;
        for (uint c = first; c <= cp; ++c) {
            listed[c] = true;
            if (f[2] != categoryNames[VChar::category(c)]) {
                ADD_FAILURE() << std::hex << "U+" << c << " is " << f[2] << ", tables say "
                              << categoryNames[VChar::category(c)];
                ++mismatches;
            }
        }
        // An empty case column means that the character maps to itself. An empty title column
        // means the same as upper case, so title falls back to upper and not to cp.
        uint upper = f[12].empty() ? cp : hexValue(f[12]);
        uint lower = f[13].empty() ? cp : hexValue(f[13]);
        uint title = f[14].empty() ? upper : hexValue(f[14]);
        // Column 6 holds decimal digits only. Superscript two leaves it empty, which gives the -1
        // that digitValue returns.
        int digit = f[6].empty() ? -1 : std::atoi(f[6].c_str());
        // Compares cp alone, so for a range the case and digit check covers its last code point.
        if (VChar::toUpper(cp) != upper || VChar::toLower(cp) != lower || VChar::toTitleCase(cp) != title ||
            VChar::digitValue(cp) != digit) {
            ADD_FAILURE() << std::hex << "case or digit mismatch at U+" << cp;
            ++mismatches;
        }
    }
    // Relies on a complete first pass. If that stopped at the limit, the unread lines would look
    // unlisted, and the shared counter then keeps this loop from starting.
    for (uint c = 0; c < 0x110000 && mismatches < 20; ++c) {
        if (!listed[c] && VChar::category(c) != VChar::Unassigned) {
            ADD_FAILURE() << std::hex << "U+" << c << " is not listed but is not Unassigned";
            ++mismatches;
        }
    }
}

TEST(VCharUnicode, UnconditionalSpecialCasingAndFullFoldingApply)
{
    std::ifstream special(databaseFile("SpecialCasing.txt"));
    std::ifstream folding(databaseFile("CaseFolding.txt"));
    if (!special || !folding)
        GTEST_SKIP() << "SpecialCasing.txt or CaseFolding.txt is not installed";
    std::string line;
    int checked = 0;
    while (std::getline(special, line)) {
        std::vector<std::string> f = fields(line);
        // The fifth column holds the condition: a Final_Sigma line has one and is skipped, while
        // the line for U+00DF has only a blank there and is kept.
        if (f.size() < 4 || (f.size() > 4 && !f[4].empty()))
            continue; // conditional mappings are not applied
        uint cp = hexValue(f[0]);
        VString source = VString::fromUcs4(&cp, 1);
        // Columns 1 and 3 are the lower and upper forms. Column 2, title case, is not compared.
        EXPECT_EQ(source.toLower(), codePoints(f[1])) << std::hex << cp;
        EXPECT_EQ(source.toUpper(), codePoints(f[3])) << std::hex << cp;
        ++checked;
    }
    // Guards against an empty pass: if the line format were misread, the loop would check nothing
    // and still succeed.
    EXPECT_GT(checked, 50);
    std::map<uint, std::string> fullFold;
    while (std::getline(folding, line)) {
        std::vector<std::string> f = fields(line);
        // C and F together make up the full folding. U+1E9E has an F line with "0073 0073" and an
        // S line with "00DF"; taking S as well would overwrite the full form in the map.
        if (f.size() >= 3 && (f[1] == "C" || f[1] == "F"))
            fullFold[hexValue(f[0])] = f[2];
    }
    for (const auto &entry : fullFold) {
        uint cp = entry.first;
        EXPECT_EQ(VString::fromUcs4(&cp, 1).toCaseFolded(), codePoints(entry.second)) << std::hex << cp;
    }
}

} // namespace
