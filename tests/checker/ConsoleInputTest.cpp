// The console's line collector: which typed lines make it wait for more, and what text it hands on.

#include "ConsoleInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Session {
    std::vector<const char *> lines;
    // The texts handed out for evaluation, in order, and whether input is still pending at the end.
    std::vector<const char *> evaluated;
    bool continuingAtEnd;
};

TEST(ConsoleInputTest, CollectsLinesUntilTheTextCanBeEvaluated)
{
    const Session sessions[] = {
        {{"1 + 2"}, {"1 + 2"}, false},
        {{"function f(a) {", "  return a +", "    1", "}"},
         {"function f(a) {\n  return a +\n    1\n}"},
         false},
        {{"var x =", "", "5"}, {"var x =\n\n5"}, false},
        {{"if (a)"}, {}, true},
        {{"[1, 2", "3]"}, {"[1, 2\n3]"}, false},
        // Wrong text is handed on at once: the engine reports the error.
        {{"x = ;", "y"}, {"x = ;", "y"}, false},
        {{"[1 2", "]"}, {"[1 2", "]"}, false},
        {{"/* a comment", "still", "*/ done()"}, {"/* a comment\nstill\n*/ done()"}, false},
        // Blank lines alone are neither evaluated nor waited on.
        {{"", "   "}, {}, false},
        {{"a = 1; b = (", "2)"}, {"a = 1; b = (\n2)"}, false},
    };
    for (const Session &session : sessions) {
        SCOPED_TRACE(session.lines.front());
        ConsoleInput input;
        std::vector<VString> evaluated;
        for (const char *line : session.lines) {
            VString text;
            if (input.addLine(VString::fromUtf8(line), text))
                evaluated.push_back(text);
        }
        ASSERT_EQ(session.evaluated.size(), evaluated.size());
        for (size_t i = 0; i < evaluated.size(); ++i)
            EXPECT_EQ(VString::fromUtf8(session.evaluated[i]), evaluated[i]);
        EXPECT_EQ(session.continuingAtEnd, input.isContinuing());
    }
}

TEST(ConsoleInputTest, ClearDropsAnUnfinishedText)
{
    ConsoleInput input;
    VString text;
    EXPECT_FALSE(input.addLine(VString::fromUtf8("while (true) {"), text));
    EXPECT_TRUE(input.isContinuing());
    input.clear();
    EXPECT_FALSE(input.isContinuing());
    EXPECT_TRUE(input.addLine(VString::fromUtf8("1"), text));
    EXPECT_EQ(VString::fromUtf8("1"), text);
}

TEST(ConsoleInputTest, CanEvaluateIsFalseOnlyForIncompleteText)
{
    EXPECT_TRUE(consoleCanEvaluate(VString::fromUtf8("a = 1")));
    EXPECT_TRUE(consoleCanEvaluate(VString::fromUtf8("a = = 1")));
    EXPECT_FALSE(consoleCanEvaluate(VString::fromUtf8("a = (1")));
    EXPECT_FALSE(consoleCanEvaluate(VString::fromUtf8("a = 1 +")));
}

} // namespace
