// The text operations of VString: slicing, searching, replacing, splitting, trimming, comparing,
// and the sharing rules (a copy never sees a later write to the original).

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <vstring.h>
#include <vstringlist.h>

#include <unordered_set>

namespace {

TEST(VStringOperations, SlicesClampOutOfRangeArguments)
{
    // A negative length means "to the end". A negative start is different: mid(-2, 4) covers
    // positions -2 to 1, and only the part inside the string remains, "ab". Lengths past the end
    // are cut to what is there.
    const VString s("abcdef");
    struct {
        VString result;
        const char *expected;
    } cases[] = {
        {s.left(2), "ab"},   {s.left(0), ""},         {s.left(-1), "abcdef"},  {s.left(99), "abcdef"},
        {s.right(2), "ef"},  {s.right(-1), "abcdef"}, {s.right(99), "abcdef"}, {s.mid(2), "cdef"},
        {s.mid(2, 2), "cd"}, {s.mid(2, 99), "cdef"},  {s.mid(-2, 4), "ab"},    {s.mid(-2), "abcdef"},
        {s.mid(6), ""},      {s.mid(5, -1), "f"},     {s.chopped(2), "abcd"},  {s.chopped(99), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VString(c.expected)) << c.expected;
    // A start equal to the size gives an empty string and a start beyond it gives a null one. The
    // table cannot show this, because null and empty strings compare equal.
    EXPECT_TRUE(s.mid(7).isNull());
    EXPECT_FALSE(s.mid(6).isNull());
    EXPECT_TRUE(VString().left(3).isNull());
}

TEST(VStringOperations, IndexOfAndLastIndexOf)
{
    // The text holds "abc" at 0 and 6 and, ignoring case, also at 3, so the result tells which
    // start position and which case rule were applied.
    const VString s("abcABCabc");
    EXPECT_EQ(s.indexOf(VString("abc")), 0);
    EXPECT_EQ(s.indexOf(VString("abc"), 1), 6);
    EXPECT_EQ(s.indexOf(VString("abc"), 1, V::CaseInsensitive), 3);
    EXPECT_EQ(s.indexOf(VString("abc"), -3), 6); // from < 0 counts from the end
    // A negative start that reaches before the beginning is clamped to 0 for indexOf().
    // lastIndexOf() has nothing left to search in that case and returns -1, as the 'a' from -100
    // shows below.
    EXPECT_EQ(s.indexOf(VString("abc"), -100), 0);
    // From index 7 only "bc" remains, which is shorter than the needle.
    EXPECT_EQ(s.indexOf(VString("abc"), 7), -1);
    EXPECT_EQ(s.indexOf(VString("x")), -1);
    EXPECT_EQ(s.indexOf(VString("")), 0);
    EXPECT_EQ(s.indexOf(VString(""), 9), 9); // an empty needle matches at the end
    EXPECT_EQ(s.indexOf(VString(""), 10), -1);
    EXPECT_EQ(s.indexOf(VChar('C')), 5);
    EXPECT_EQ(s.indexOf(VChar('C'), 0, V::CaseInsensitive), 2);
    EXPECT_EQ(s.indexOf(VLatin1String("ABC")), 3);
    EXPECT_EQ(s.indexOf(VString("abcabcabcabc")), -1);

    EXPECT_EQ(s.lastIndexOf(VString("abc")), 6);
    // The second argument is the last index at which a match may start, not where it must end.
    // From 5 the match at 6 is out of reach, which leaves 0, or 3 when case is ignored.
    EXPECT_EQ(s.lastIndexOf(VString("abc"), 5), 0);
    EXPECT_EQ(s.lastIndexOf(VString("abc"), 5, V::CaseInsensitive), 3);
    EXPECT_EQ(s.lastIndexOf(VString("abc"), -4), 0); // from -4 is index 5
    EXPECT_EQ(s.lastIndexOf(VChar('a'), -1), 6);
    EXPECT_EQ(s.lastIndexOf(VChar('a'), -100), -1);
    EXPECT_EQ(s.lastIndexOf(VChar('z')), -1);
    EXPECT_EQ(VString().indexOf(VString("a")), -1);
    EXPECT_EQ(VString().lastIndexOf(VChar('a')), -1);

    // count() includes overlapping matches: "aa" starts at 0, 1 and 2 in "aaaa". replace() and
    // split() instead continue after the end of a match.
    EXPECT_EQ(VString("aaaa").count(VString("aa")), 3);
    EXPECT_EQ(VString("aAaA").count(VChar('a'), V::CaseInsensitive), 4);
    EXPECT_TRUE(s.contains(VString("CAB"), V::CaseInsensitive));
    EXPECT_FALSE(s.contains(VString("CAB")));
}

TEST(VStringOperations, CaseInsensitiveMatchingUsesCaseFolding)
{
    // Greek sigma in its three forms, and Cyrillic, fold together; ASCII is only the start.
    EXPECT_EQ(units({0x03a3}).compare(units({0x03c2}), V::CaseInsensitive), 0);
    EXPECT_EQ(units({0x03c3}).compare(units({0x03c2}), V::CaseInsensitive), 0);
    // The two units are upper-case Cyrillic letters and the prefix is the lower-case form of the
    // first.
    EXPECT_TRUE(units({0x0416, 0x0415}).startsWith(units({0x0436}), V::CaseInsensitive));
    EXPECT_TRUE(VString("Hello").endsWith(VString("LLO"), V::CaseInsensitive));
    EXPECT_FALSE(VString("Hello").endsWith(VString("LLO")));
    EXPECT_NE(VString("a").compare(VString("b"), V::CaseInsensitive), 0);

    // Supplementary letters fold as code points, not as their surrogate halves: Deseret long I
    // (U+10400 / U+10428) and Adlam alif (U+1E900 / U+1E922).
    const VString deseretUpper = units({'x', 0xd801, 0xdc00, 'y'});
    // The two spellings differ in the low surrogate, 0xdc00 against 0xdc28. Neither half has a
    // case mapping of its own, so folding unit by unit would find them unequal.
    const VString deseretLower = units({'X', 0xd801, 0xdc28, 'Y'});
    EXPECT_EQ(deseretUpper.compare(deseretLower, V::CaseInsensitive), 0);
    EXPECT_NE(deseretUpper.compare(deseretLower), 0);
    EXPECT_EQ(deseretUpper.indexOf(units({0xd801, 0xdc28}), 0, V::CaseInsensitive), 1);
    // The search starts at the last unit, index 3, but the needle is three units long and first
    // fits at 1, where the pair and the 'y' both fold to a match.
    EXPECT_EQ(deseretUpper.lastIndexOf(units({0xd801, 0xdc28, 'Y'}), -1, V::CaseInsensitive), 1);
    EXPECT_TRUE(units({0xd83a, 0xdd00}).endsWith(units({0xd83a, 0xdd22}), V::CaseInsensitive));
    // Half a pair is matched as the lone unit it is.
    EXPECT_EQ(deseretUpper.indexOf(units({0xdc28}), 0, V::CaseInsensitive), -1);
    // The high surrogate is the same unit in both cases of the letter, so it is found alone at
    // index 1, while the lower-case low half is not found above.
    EXPECT_EQ(deseretUpper.indexOf(units({0xd801}), 0, V::CaseInsensitive), 1);
    // Ordering ignores case but still follows code units.
    EXPECT_LT(units({0xd801, 0xdc28}).compare(units({0xfffd}), V::CaseInsensitive), 0);
    // By code unit 'B' (0x42) comes before 'a' (0x61); the result is positive only because the
    // letters are folded before they are ordered.
    EXPECT_GT(VString("B").compare(VString("a"), V::CaseInsensitive), 0);
}

TEST(VStringOperations, StartsWithAndEndsWith)
{
    const VString s("prefix-body-suffix");
    EXPECT_TRUE(s.startsWith(VString("prefix")));
    EXPECT_TRUE(s.startsWith(VString("")));
    EXPECT_TRUE(s.startsWith(VChar('p')));
    EXPECT_TRUE(s.startsWith(VLatin1String("pre")));
    EXPECT_FALSE(s.startsWith(VString("prefix-body-suffix!")));
    EXPECT_TRUE(s.endsWith(VString("suffix")));
    EXPECT_TRUE(s.endsWith(VChar('x')));
    EXPECT_FALSE(s.endsWith(VChar('X')));
    EXPECT_TRUE(s.endsWith(VChar('X'), V::CaseInsensitive));
    EXPECT_FALSE(VString().startsWith(VChar('a')));
    // An empty string has no last character, so the zero that terminates its buffer must not be
    // taken for one.
    EXPECT_FALSE(VString().endsWith(VChar(0)));
    EXPECT_TRUE(VString().startsWith(VString()));
}

TEST(VStringOperations, Replace)
{
    // Matches are taken from left to right without overlap, so "aaa" with "aa" replaced by "b"
    // gives "ba". An empty needle matches before each unit and at the end, four places in "abc".
    // For the positional form, index 3 is the end of "abc" and can still take text, index 4
    // changes nothing, and a length of 99 is cut to the rest.
    struct {
        VString result;
        const char *expected;
    } cases[] = {
        {VString("a-b-c").replace(VString("-"), VString("+-+")), "a+-+b+-+c"},
        {VString("aaa").replace(VString("a"), VString("aa")), "aaaaaa"}, // no rescanning
        {VString("aaa").replace(VString("aa"), VString("b")), "ba"},
        {VString("XxXx").replace(VString("x"), VString("y"), V::CaseInsensitive), "yyyy"},
        {VString("abc").replace(VString(""), VString("-")), "-a-b-c-"},
        {VString("abc").replace(VString("b"), VString()), "ac"},
        {VString("abc").replace(VString("abc"), VString()), ""},
        {VString("abc").replace(1, 1, VString("XYZ")), "aXYZc"},
        {VString("abc").replace(1, 99, VString("X")), "aX"},
        {VString("abc").replace(3, 0, VString("!")), "abc!"},
        {VString("abc").replace(4, 0, VString("!")), "abc"},
        {VString("a.b.c").replace(VChar('.'), VChar('/')), "a/b/c"},
        {VString("a.b").replace(VChar('.'), VString("::")), "a::b"},
        {VString("abcabc").remove(VString("b")), "acac"},
        {VString("aAbB").remove(VChar('a'), V::CaseInsensitive), "bB"},
        {VString("abcdef").remove(1, 2), "adef"},
        {VString("abcdef").remove(4, 99), "abcd"},
        {VString("abcdef").remove(9, 1), "abcdef"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, VString(c.expected)) << c.expected;
    // Replacing the whole text leaves an empty string, not a null one; the table would accept
    // either.
    EXPECT_FALSE(VString("abc").replace(VString("abc"), VString()).isNull());
}

TEST(VStringOperations, ReplaceWithItselfAsArgument)
{
    VString s("ab");
    // The replacement is the string being changed. Its old text "ab" must be used throughout,
    // giving "a" + "ab"; reading it while it is rewritten would pick up partly changed units.
    s.replace(VString("b"), s);
    EXPECT_EQ(s, VString("aab"));
    VString t("xy");
    t.append(t);
    EXPECT_EQ(t, VString("xyxy"));
    // The string is both target and source: the old "xyxy" goes between its own halves, "xy" and
    // "xy".
    t.insert(2, t);
    EXPECT_EQ(t, VString("xyxyxyxy"));
    VString u("hello");
    u.append(u.unicode() + 1, 3); // units from its own buffer, which append may reallocate
    EXPECT_EQ(u, VString("helloell"));
}

TEST(VStringOperations, EmptyIntoEmpty)
{
    // Both sides share the one empty buffer; this once recursed without end.
    VString s("");
    s.append(VString(""));
    s.insert(0, VString(""));
    s.prepend(VString::fromLatin1(""));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(s.isNull());
    s.insert(2, VString(""));
    EXPECT_EQ(s, VString("  ")); // an empty insertion past the end still pads
    // The byte array goes through the same steps, with empty input given as an array, as a literal
    // and as a pointer with length 0.
    VByteArray b("");
    b.append(VByteArray(""));
    b.insert(0, "");
    b.prepend(VByteArray("", 0));
    EXPECT_TRUE(b.isEmpty());
    EXPECT_FALSE(b.isNull());
}

TEST(VStringOperations, Split)
{
    // Builds the expected list from literals; list({}) gives the empty list, which differs from a
    // list holding one empty string.
    auto list = [](std::initializer_list<const char *> items) {
        VStringList result;
        for (const char *item : items)
            result.append(VString(item));
        return result;
    };
    // Keeping empty parts gives one piece more than there are separators: four commas in ",a,,b,"
    // make five pieces. Empty text therefore gives one empty piece, or none when empty parts are
    // skipped. An empty separator matches at the four places around the units of "abc", which adds
    // an empty piece at each end.
    struct {
        VStringList result;
        VStringList expected;
    } cases[] = {
        {VString("a,b,c").split(VChar(',')), list({"a", "b", "c"})},
        {VString(",a,,b,").split(VChar(',')), list({"", "a", "", "b", ""})},
        {VString(",a,,b,").split(VChar(','), V::SkipEmptyParts), list({"a", "b"})},
        {VString("").split(VChar(',')), list({""})},
        {VString("").split(VChar(','), V::SkipEmptyParts), list({})},
        {VString("abc").split(VChar(',')), list({"abc"})},
        {VString("a::b::").split(VString("::")), list({"a", "b", ""})},
        {VString("aXbxc").split(VString("x"), V::KeepEmptyParts, V::CaseInsensitive), list({"a", "b", "c"})},
        {VString("aXbxc").split(VString("x")), list({"aXb", "c"})},
        {VString("aaa").split(VString("aa")), list({"", "a"})},
        {VString("abc").split(VString("")), list({"", "a", "b", "c", ""})},
        {VString("abc").split(VString(""), V::SkipEmptyParts), list({"a", "b", "c"})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.result, c.expected) << c.expected.join(VChar('|')).toStdString();
    // Pieces between separators are empty but not null, which the list comparison above cannot
    // tell apart.
    for (const VString &piece : VString(",,").split(VChar(',')))
        EXPECT_FALSE(piece.isNull());
}

TEST(VStringOperations, TrimmedAndSimplifiedUseUnicodeWhiteSpace)
{
    // Six ASCII characters are followed by U+0085, the no-break space and three more Unicode
    // spaces and separators, so a test for ASCII white space alone would leave some behind.
    const VString spaces = units({' ', '\t', '\n', '\v', '\f', '\r', 0x85, 0xa0, 0x2000, 0x2028, 0x3000});
    EXPECT_EQ((spaces + "a b" + spaces).trimmed(), VString("a b"));
    // The whole run of eleven characters between the letters shrinks to one plain space, and the
    // runs at both ends disappear.
    EXPECT_EQ((spaces + "a" + spaces + "b" + spaces).simplified(), VString("a b"));
    EXPECT_EQ(VString("  lots   of\t\tspace  ").simplified(), VString("lots of space"));
    EXPECT_EQ(spaces.trimmed(), VString(""));
    // Trimming away everything gives an empty string, while a null string stays null.
    EXPECT_FALSE(spaces.trimmed().isNull());
    EXPECT_FALSE(spaces.simplified().isNull());
    EXPECT_TRUE(VString().trimmed().isNull());
    // Zero-width space and the byte order mark are not white space.
    EXPECT_EQ(units({0x200b, 'a', 0xfeff}).trimmed(), units({0x200b, 'a', 0xfeff}));
}

TEST(VStringOperations, JustifyRepeatAndFill)
{
    // The width is a minimum: longer text is returned whole unless the third argument asks for it
    // to be cut.
    EXPECT_EQ(VString("ab").leftJustified(4, VChar('.')), VString("ab.."));
    EXPECT_EQ(VString("abcdef").leftJustified(4), VString("abcdef"));
    EXPECT_EQ(VString("abcdef").leftJustified(4, VChar(' '), true), VString("abcd"));
    EXPECT_EQ(VString("ab").rightJustified(4, VChar('0')), VString("00ab"));
    EXPECT_EQ(VString("ab").repeated(3), VString("ababab"));
    EXPECT_EQ(VString("ab").repeated(0), VString(""));
    EXPECT_EQ(VString("ab").repeated(-1), VString(""));
    // Without a size fill() keeps the current length; with one it also resizes the string.
    EXPECT_EQ(VString("abc").fill(VChar('z')), VString("zzz"));
    EXPECT_EQ(VString("abc").fill(VChar('z'), 5), VString("zzzzz"));
}

TEST(VStringOperations, ComparisonOrdersByCodeUnitAndHashAgreesWithEquality)
{
    EXPECT_LT(VString("a"), VString("b"));
    EXPECT_LT(VString("a"), VString("ab"));
    EXPECT_LT(VString(""), VString("a"));
    // The order is that of the code units, not of a language: U+00E9 sorts after 'z' (0x7a).
    EXPECT_GT(units({0xe9}), VString("z"));
    // Code-unit order: a supplementary character (high surrogate) sorts below U+FFFD.
    EXPECT_LT(units({0xd83d, 0xde00}), units({0xfffd}));
    // Null and empty are equal in comparisons, so their hashes must agree as well, which is
    // checked below.
    EXPECT_EQ(VString().compare(VString("")), 0);
    EXPECT_EQ(VString("abc").compare(VLatin1String("abd")) < 0, true);
    // A char literal is read as UTF-8, so the two bytes c3 a9 become the one unit U+00E9, which
    // Latin-1 writes as the single byte e9.
    EXPECT_EQ(VString("\xc3\xa9").compare(VLatin1String("\xe9")), 0);
    EXPECT_TRUE(VString("\xc3\xa9") == VLatin1String("\xe9"));

    EXPECT_EQ(vHash(VString()), vHash(VString("")));
    EXPECT_EQ(vHash(VString("key")), vHash(VString::fromLatin1("key")));
    // Equal text must hash alike across both string classes, or a lookup by one in a table keyed
    // by the other would miss.
    EXPECT_EQ(vHash(VString("caf\xc3\xa9")), vHash(VLatin1String("caf\xe9")));
    // Different keys may share a hash in general. These two lines check that the last character
    // and the seed both affect the result.
    EXPECT_NE(vHash(VString("key")), vHash(VString("kez")));
    EXPECT_NE(vHash(VString("key"), 1), vHash(VString("key"), 2));
    // Needs the std::hash specialisation for VString as well as equality; the second "x" is
    // dropped, which leaves two entries.
    std::unordered_set<VString> set{VString("x"), VString("y"), VString("x")};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(VString::fromLatin1("x")), 1u);
}

TEST(VStringOperations, CopiesAreIndependentOfLaterWrites)
{
    VString original("shared");
    VString copy = original;
    EXPECT_EQ(copy.unicode(), original.unicode()); // shared until written
    // Writing through the non-const operator[] must give the copy a buffer of its own first, or
    // the original would change with it.
    copy[0] = VChar('S');
    EXPECT_EQ(original, VString("shared"));
    EXPECT_EQ(copy, VString("Shared"));

    VString a("text");
    VString b = a;
    b.append(VString(" more"));
    // data() hands out a writable pointer. The earlier append already moved b to its own buffer,
    // so this write turns "text" into "next" for a alone.
    a.data()[0] = VChar('n');
    EXPECT_EQ(a, VString("next"));
    EXPECT_EQ(b, VString("text more"));

    // The copy shrinks from "ne" to "n" and then to nothing, since chop() removes at most what is
    // there. The string it was copied from keeps its full text.
    VString c = a;
    c.resize(2);
    c.truncate(1);
    c.chop(5);
    EXPECT_EQ(c, VString(""));
    EXPECT_EQ(a, VString("next"));

    // Only the new string is checked, as nothing here relies on what a moved-from string holds.
    VString moved = std::move(b);
    EXPECT_EQ(moved, VString("text more"));
}

TEST(VStringOperations, BuildingAndEditing)
{
    VString s;
    s.append(VChar('b'));
    s.prepend(VString("a"));
    // The two bytes after the 'c' are one UTF-8 character, so this adds two units, not three.
    s.append("c\xc3\xa9");
    s.append(VLatin1String("!"));
    s += VChar('?');
    s.insert(1, VChar('-'));
    EXPECT_EQ(s, units({'a', '-', 'b', 'c', 0xe9, '!', '?'}));
    VString padded("ab");
    // Inserting past the end fills the gap with spaces: from size 2 to position 4 takes two.
    padded.insert(4, VString("x"));
    EXPECT_EQ(padded, VString("ab  x"));
    // A negative position means the front here. It is not counted from the end as in indexOf(),
    // where -3 on these five units would be index 2.
    padded.insert(-3, VChar('<'));
    EXPECT_EQ(padded, VString("<ab  x"));
    // The leftmost operand is a VString, so each + has a string on its left; the next line has the
    // literal on the left instead.
    EXPECT_EQ(VString("a") + "b" + VChar('c') + VLatin1String("d") + VString("e"), VString("abcde"));
    EXPECT_EQ("x" + VString("y"), VString("xy"));
    // Adding one unit at a time makes the buffer grow repeatedly, and the checks below look for a
    // lost last unit or terminator.
    VString big;
    for (int i = 0; i < 10000; ++i)
        big.append(VChar('a' + i % 26));
    EXPECT_EQ(big.size(), 10000);
    // 9999 % 26 is 15, so the last unit is 'p'.
    EXPECT_EQ(big.at(9999), VChar('a' + 9999 % 26));
    // utf16() is terminated by a zero unit right after the text, at the index equal to the size.
    EXPECT_EQ(big.utf16()[10000], 0);
    // Reading with at() outside the string, on either side, gives a default VChar instead of
    // touching memory beyond the buffer.
    EXPECT_EQ(VString("abc").at(3), VChar());
    EXPECT_EQ(VString("abc").at(-1), VChar());
}

TEST(VStringList, JoinFilterSortAndDuplicates)
{
    // "pear" occurs twice and "Apple" and "apple" differ only in case, so exact and
    // case-insensitive operations give different results.
    VStringList list{VString("pear"), VString("Apple"), VString("fig"), VString("apple"), VString("pear")};
    EXPECT_EQ(list.join(VString(", ")), VString("pear, Apple, fig, apple, pear"));
    EXPECT_EQ(VStringList().join(VChar(',')), VString(""));
    EXPECT_FALSE(VStringList().join(VChar(',')).isNull());
    EXPECT_TRUE(list.contains(VString("APPLE"), V::CaseInsensitive));
    EXPECT_FALSE(list.contains(VString("APPLE")));
    // filter() keeps the strings that contain the text anywhere, in their old order and with
    // duplicates.
    EXPECT_EQ(list.filter(VString("p")),
              (VStringList{VString("pear"), VString("Apple"), VString("apple"), VString("pear")}));
    // Returns how many entries were removed and keeps the first of each; "Apple" and "apple" count
    // as different.
    EXPECT_EQ(list.removeDuplicates(), 1);
    EXPECT_EQ(list, (VStringList{VString("pear"), VString("Apple"), VString("fig"), VString("apple")}));
    // The default order is by code unit, which puts 'A' (0x41) before 'a' (0x61).
    list.sort();
    EXPECT_EQ(list, (VStringList{VString("Apple"), VString("apple"), VString("fig"), VString("pear")}));
    list.sort(V::CaseInsensitive); // stable: Apple stays before apple
    EXPECT_EQ(list.first(), VString("Apple"));
    // Changes each occurrence in each entry in place, so both letters of "apple" become upper
    // case, and the entries are not sorted again.
    list.replaceInStrings(VString("p"), VString("P"));
    EXPECT_EQ(list.join(VChar(' ')), VString("APPle aPPle fig Pear"));
    EXPECT_EQ(list.indexOf(VString("fig")), 2);
}

} // namespace
