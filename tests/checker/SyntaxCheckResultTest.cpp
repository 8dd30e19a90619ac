// The public verdict handle and the static check behind VScriptEngine::checkSyntax/canEvaluate.
// The public header comes first: it must compile on its own.
#include "vscriptsyntaxcheckresult.h"

#include "vscriptsyntaxcheckresult_p.h"

#include <gtest/gtest.h>

namespace {

TEST(SyntaxCheckResultTest, NullResultReadsAsValid)
{
    // A default-constructed handle has had no check run for it, yet its getters must answer: valid
    // state, -1 for both positions and a null message.
    VScriptSyntaxCheckResult result;
    EXPECT_EQ(VScriptSyntaxCheckResult::ValidState, result.state());
    EXPECT_EQ(-1, result.errorLineNumber());
    EXPECT_EQ(-1, result.errorColumnNumber());
    EXPECT_TRUE(result.errorMessage().isNull());
}

TEST(SyntaxCheckResultTest, VerdictsThroughTheHandle)
{
    const struct {
        const char *program;
        VScriptSyntaxCheckResult::State state;
        int line;
        int column;
        const char *message;
        bool canEvaluate;
    } cases[] = {
        {"var a = [1, 2];", VScriptSyntaxCheckResult::ValidState, -1, -1, "", true},
        {"\n\nvar a = [1 2];", VScriptSyntaxCheckResult::ErrorState, 3, 12, "Expected `,', `]'", true},
        {"var a = [1,", VScriptSyntaxCheckResult::IntermediateState, 1, 12, "", false},
        {"f(a", VScriptSyntaxCheckResult::IntermediateState, 1, 4, "Expected `,', `)'", false},
        {"/* open", VScriptSyntaxCheckResult::IntermediateState, 1, 1, "Unclosed comment at end of file",
         false},
        // UTF-8 input arrives as UTF-16: the two-byte letter is one column and still illegal.
        {"x = 'caf\xc3\xa9' +\n \xc3\xa9", VScriptSyntaxCheckResult::ErrorState, 2, 2, "Illegal character",
         true},
        {"", VScriptSyntaxCheckResult::ValidState, -1, -1, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        VScriptSyntaxCheckResult result = vScriptCheckSyntax(VString::fromUtf8(c.program));
        EXPECT_EQ(c.state, result.state());
        EXPECT_EQ(c.line, result.errorLineNumber());
        EXPECT_EQ(c.column, result.errorColumnNumber());
        EXPECT_EQ(VString::fromUtf8(c.message), result.errorMessage());
        // Runs on the same text as the check above, so the two entry points cannot drift apart
        // unnoticed.
        EXPECT_EQ(c.canEvaluate, vScriptCanEvaluate(VString::fromUtf8(c.program)));
    }
    // A default-constructed string must be accepted like the empty literal in the table.
    EXPECT_TRUE(vScriptCanEvaluate(VString()));
}

TEST(SyntaxCheckResultTest, CopiesShareTheVerdict)
{
    VScriptSyntaxCheckResult error = vScriptCheckSyntax(VString::fromUtf8("[1 2]"));
    VScriptSyntaxCheckResult copy(error);
    VScriptSyntaxCheckResult assigned;
    assigned = copy;
    // Self-assignment must keep the verdict; a handle that let go of its data before taking the
    // new value would lose it here.
    assigned = assigned;
    // Overwriting the handle the others were copied from must leave both of them with the error,
    // which sits at column 4, the 2 in "[1 2]".
    error = VScriptSyntaxCheckResult();
    EXPECT_EQ(VScriptSyntaxCheckResult::ValidState, error.state());
    for (const VScriptSyntaxCheckResult *result : {&copy, &assigned}) {
        EXPECT_EQ(VScriptSyntaxCheckResult::ErrorState, result->state());
        EXPECT_EQ(1, result->errorLineNumber());
        EXPECT_EQ(4, result->errorColumnNumber());
        EXPECT_EQ(VString::fromUtf8("Expected `,', `]'"), result->errorMessage());
    }
    // Resetting the middle of the chain shows that assigned holds the verdict on its own, not
    // through copy.
    copy = VScriptSyntaxCheckResult();
    EXPECT_EQ(VScriptSyntaxCheckResult::ErrorState, assigned.state());
}

} // namespace
