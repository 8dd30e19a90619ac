// The compiled-pattern holder, the replacement-text expansion and the last-match record, tested
// below the script level.

#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "RegExp.h"
#include "RegExpConstructor.h"
#include "StringPrototype.h"

#include <gtest/gtest.h>

#include <string>

namespace VS {
namespace {

// Runs compiled patterns directly on subjects, expands replacement texts from hand-written
// offsets, and then checks what the constructor remembers of the last match. Table rows such as
// these drive the first and the replacement tests. Offsets are the common currency: a match writes
// start and end positions, and both the expansion and the last-match getters cut their texts out
// of the subject with them, where -1 marks a group that took no part. Only the last-match tests
// need a global object, so they have a fixture of their own.
struct FlagCase {
    const char *flags;
    bool valid;
    uint32_t expectedFlags;
};

TEST(RegExpTest, FlagsAreGIAndMEachAtMostOnce)
{
    const FlagCase cases[] = {
        {"", true, 0},
        {"g", true, RegExp::Global},
        {"gim", true, RegExp::Global | RegExp::IgnoreCase | RegExp::Multiline},
        {"mg", true, RegExp::Global | RegExp::Multiline},
        {"mmgg", false, 0},
        {"gig", false, 0},
        {"G", false, 0},
        {"gx", false, 0},
        {"y", false, 0},
    };
    for (const FlagCase &c : cases) {
        // Creation hands back an object even for bad flags. The caller has to ask isValid(), and
        // errorMessage() then gives the reason.
        RefPtr<RegExp> regExp = RegExp::create(nullptr, "a", c.flags);
        EXPECT_EQ(regExp->isValid(), c.valid) << c.flags;
        if (c.valid)
            EXPECT_EQ(regExp->flags(), c.expectedFlags) << c.flags;
        else {
            EXPECT_STREQ(regExp->errorMessage(), "invalid regular expression flag") << c.flags;
            EXPECT_EQ(regExp->numSubpatterns(), 0u);
            EXPECT_EQ(regExp->match("a", 0), -1) << "an invalid RegExp matches nothing";
        }
    }
}

TEST(RegExpTest, MatchFillsThreeIntsPerGroupAndEmptiesTheVectorOnFailure)
{
    RefPtr<RegExp> regExp = RegExp::create(nullptr, "(a)|(b)");
    ASSERT_TRUE(regExp->isValid());
    EXPECT_EQ(regExp->numSubpatterns(), 2u);

    RegExpOffsetVector offsets;
    ASSERT_EQ(regExp->match("xb", 0, &offsets), 1);
    // The whole match and two groups make three entries of three ints. The first six ints are
    // start and end pairs, so group 2 is at 4 and 5.
    ASSERT_EQ(offsets.size(), 9u);
    EXPECT_EQ(offsets[0], 1);
    EXPECT_EQ(offsets[1], 2);
    EXPECT_EQ(offsets[2], -1) << "group 1 did not participate";
    EXPECT_EQ(offsets[4], 1);
    EXPECT_EQ(offsets[5], 2);

    // The vector still holds the earlier match, which must not remain readable after a failure.
    EXPECT_EQ(regExp->match("xyz", 0, &offsets), -1);
    EXPECT_TRUE(offsets.isEmpty());
}

TEST(RegExpTest, StartOffsetsOutsideTheSubjectAndNullSubjects)
{
    RefPtr<RegExp> regExp = RegExp::create(nullptr, "a*");
    EXPECT_EQ(regExp->match("aa", -5), 0) << "a negative start is 0";
    EXPECT_EQ(regExp->match("aa", 2), 2) << "the end of the subject can still match empty";
    EXPECT_EQ(regExp->match("aa", 3), -1);
    // A null subject never matches, while an empty one can: a* matches the empty text at 0.
    EXPECT_EQ(regExp->match(UString(), 0), -1);
    EXPECT_EQ(regExp->match("", 0), 0);
}

TEST(RegExpTest, TheBacktrackingBudgetEndsAsNoMatch)
{
    // No required character to rule the subject out early: the matcher itself gives up.
    RefPtr<RegExp> regExp = RegExp::create(nullptr, "(x+x+)+(y|z)");
    // Without a y or z the match must fail, but 40 letters can be split among the nested repeats
    // in exponentially many ways. Running out of budget looks to the caller like an ordinary
    // failure, with -1 and an emptied vector.
    std::string subject(40, 'x');
    RegExpOffsetVector offsets;
    EXPECT_EQ(regExp->match(UString(subject.c_str()), 0, &offsets), -1);
    EXPECT_TRUE(offsets.isEmpty());
}

struct SubstitutionCase {
    const char *replacement;
    bool withRegExp;
    const char *expected;
};

TEST(SubstituteBackreferencesTest, DollarSequences)
{
    // Subject "xaby" matched by (a)(b)?(q)? at 1..3: group 1 "a", group 2 "b", group 3 unmatched.
    const int ovector[] = {1, 3, 1, 2, 2, 3, -1, -1};
    RefPtr<RegExp> regExp = RegExp::create(nullptr, "(a)(b)?(q)?");
    // The group count decides which references are real: with three groups, $4 stays as written.
    ASSERT_EQ(regExp->numSubpatterns(), 3u);
    // Two digits are used only if such a group exists: $12 exceeds three groups, so it is $1
    // followed by a 2 and gives a2, while $01 is group 1. $3 exists but did not match and gives
    // nothing. In $$1 the two dollars are consumed first, which leaves $1 as plain text.
    const SubstitutionCase cases[] = {
        {"plain", true, "plain"}, {"$$", true, "$"},    {"$&", true, "ab"},  {"$`|$'", true, "x|y"},
        {"$1$2", true, "ab"},     {"[$3]", true, "[]"}, {"$4", true, "$4"},  {"$0$00", true, "$0$00"},
        {"$01", true, "a"},       {"$12", true, "a2"},  {"$21", true, "b1"}, {"$", true, "$"},
        {"a$", true, "a$"},       {"$x$", true, "$x$"}, {"$$1", true, "$1"}, {"$1", false, "$1"},
        {"$&-$$", false, "ab-$"},
    };
    for (const SubstitutionCase &c : cases) {
        UString result =
            substituteBackreferences(c.replacement, "xaby", ovector, c.withRegExp ? regExp.get() : nullptr);
        EXPECT_EQ(std::string(result.UTF8String().data()), c.expected) << c.replacement;
    }
}

class LastMatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        globalData = JSGlobalData::create();
        // The table has to be current before the global object is built, so that names made during
        // its setup go into the table of this globalData. The old one is kept for TearDown.
        previousIdentifierTable = setCurrentIdentifierTable(globalData->identifierTable);
        globalObject = new (globalData.get()) JSGlobalObject(globalData.get());
        // The fixture holds only a raw pointer, so the object is protected to keep the collector
        // from freeing it.
        globalData->heap.protect(globalObject);
        exec = globalObject->globalExec();
        globalObject->reset(globalObject->prototype());
        regExpConstructor = globalObject->regExpConstructor();
    }
    // Clears the raw pointers before the globalData they depend on is released, and restores the
    // earlier identifier table last, so this one is still current during the release.
    void TearDown() override
    {
        exec = nullptr;
        globalObject = nullptr;
        globalData = nullptr;
        setCurrentIdentifierTable(previousIdentifierTable);
    }
    std::string text(JSValue value) { return value.toString(exec).UTF8String().data(); }

    RefPtr<JSGlobalData> globalData;
    IdentifierTable *previousIdentifierTable = nullptr;
    JSGlobalObject *globalObject = nullptr;
    ExecState *exec = nullptr;
    RegExpConstructor *regExpConstructor = nullptr;
};

TEST_F(LastMatchTest, AFailedAttemptKeepsTheRecordedMatchAndUsesTheOtherVector)
{
    RefPtr<RegExp> groups = RegExp::create(&*globalData, "(b)(c)?");
    int position = 0;
    int length = 0;
    int *successOffsets = nullptr;
    // The b at 1 matches and the optional group does not, so the position is 1 and the length 1.
    regExpConstructor->performMatch(groups.get(), "abd", 0, position, length, &successOffsets);
    ASSERT_EQ(position, 1);
    EXPECT_EQ(length, 1);
    const int *recorded = regExpConstructor->lastMatchState().lastOffsets().data();
    EXPECT_EQ(recorded, successOffsets) << "a success becomes the last match without a copy";

    int *failureOffsets = nullptr;
    // The failed attempt writes to a different vector, which leaves the recorded offsets intact
    // for the getters below.
    regExpConstructor->performMatch(groups.get(), "zzz", 0, position, length, &failureOffsets);
    EXPECT_EQ(position, -1);
    EXPECT_NE(failureOffsets, recorded);
    EXPECT_EQ(text(regExpConstructor->getBackref(exec, 0)), "b");
    EXPECT_EQ(text(regExpConstructor->getLastParen(exec)), "") << "the highest group did not participate";
    EXPECT_EQ(text(regExpConstructor->getLeftContext(exec)), "a");
    EXPECT_EQ(text(regExpConstructor->getRightContext(exec)), "d");
    // A group number beyond those of the pattern gives empty text, not an error.
    EXPECT_EQ(text(regExpConstructor->getBackref(exec, 5)), "");
    EXPECT_EQ(std::string(regExpConstructor->input().UTF8String().data()), "abd");
}

TEST_F(LastMatchTest, ManyGroupsOutgrowTheInlineVectors)
{
    std::string pattern;
    // Forty groups and the whole match need 41 entries of three ints, 123 in all.
    for (int i = 0; i < 40; ++i)
        pattern += "(.)";
    RefPtr<RegExp> regExp = RegExp::create(&*globalData, UString(pattern.c_str()));
    std::string subject(45, 'q');
    // Index 39 is the 40th character, the one the last group captures. The marker shows that the
    // highest group is read from the right place after the vector has grown.
    subject[39] = 'Z';
    int position = 0;
    int length = 0;
    regExpConstructor->performMatch(regExp.get(), UString(subject.c_str()), 0, position, length);
    ASSERT_EQ(position, 0);
    EXPECT_EQ(length, 40);
    EXPECT_EQ(text(regExpConstructor->getLastParen(exec)), "Z");
    JSObject *matches = regExpConstructor->arrayOfMatches(exec);
    EXPECT_EQ(text(matches->get(exec, 40u)), "Z");
    // The array holds the whole match at 0 and the groups at 1 to 40, so its length is 41.
    EXPECT_EQ(text(matches->get(exec, exec->propertyNames().length)), "41");
}

} // namespace
} // namespace VS
