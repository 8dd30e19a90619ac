// String.prototype.replace called from native code while an exception is still pending: it must
// answer null without converting anything or calling back into script, and leave that exception
// in place.

#include "ArgList.h"
#include "CallData.h"
#include "Interpreter.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VS {
namespace {

// Makes the same native replace call twice for each row of a table, first with an exception
// pending and then with none. The fixture's script globals add to one counter when they are
// converted or called, so the first run must leave it at zero and the second must move it.
// RegExp.lastMatch is a second witness, for matching that runs no script. The order matters:
// values are prepared before the exception is set, and it is cleared before the counter and
// lastMatch are read back through the engine.
class StringReplaceTest : public ScriptFixture<> {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        // Every conversion and callback replace could run counts itself in `calls`.
        run("var calls = 0;"
            "function f() { ++calls; return 'x'; }"
            "var thisObject = { toString: function() { ++calls; return 'abc'; } };"
            "var replacementObject = { toString: function() { ++calls; return 'x'; } };"
            "var patternObject = { toString: function() { ++calls; return 'b'; } };"
            "var globalPattern = /b/g;"
            "var onePattern = /b/;");
    }

    // The lookup of replace happens in here, so in the first run it too takes place with the
    // exception pending; the check on the call type shows that it still found something callable.
    JSValue callReplace(JSValue thisValue, JSValue pattern, JSValue replacement)
    {
        JSValue replace = globalObject->stringPrototype()->get(exec, Identifier(exec, "replace"));
        CallData callData;
        CallType callType = replace.getCallData(callData);
        EXPECT_NE(callType, CallTypeNone);
        MarkedArgumentBuffer args;
        args.append(pattern);
        args.append(replacement);
        return call(exec, replace, callType, callData, thisValue, args);
    }
};

// Every row includes f or an object with a counting toString, which is what lets the last check
// demand a count above zero.
struct ReplaceCase {
    const char *thisValue; // a global's name, or null for the string "abc"
    const char *pattern;
    const char *replacement;
};

TEST_F(StringReplaceTest, APendingExceptionOnEntryAnswersNullAndRunsNothing)
{
    const ReplaceCase cases[] = {
        {nullptr, "globalPattern", "f"}, // the prepared-frame path
        {nullptr, "onePattern", "f"},
        {nullptr, "patternObject", "f"},
        {nullptr, "globalPattern", "replacementObject"},
        {"thisObject", "globalPattern", "f"},
    };
    for (const ReplaceCase &c : cases) {
        std::string label = std::string(c.thisValue ? c.thisValue : "'abc'") + ".replace(" + c.pattern +
                            ", " + c.replacement + ")";
        JSValue thisValue = c.thisValue ? global(c.thisValue) : jsString(exec, "abc");
        JSValue pattern = global(c.pattern);
        JSValue replacement = global(c.replacement);
        // Starts the row from a count of zero and records a match of 'q', so a stray match of 'b'
        // would show as a changed lastMatch.
        run("calls = 0; /q/.test('q');");
        JSValue lastMatchBefore = global("RegExp").toObject(exec)->get(exec, Identifier(exec, "lastMatch"));

        JSValue pending = jsString(exec, "pending");
        exec->setException(pending);
        JSValue result = callReplace(thisValue, pattern, replacement);
        EXPECT_TRUE(result.isNull()) << label;
        EXPECT_TRUE(exec->exception() == pending) << label << ": the pending exception is kept";
        exec->clearException();
        EXPECT_EQ(global("calls").toInt32(exec), 0) << label << ": nothing was converted or called";
        EXPECT_TRUE(global("RegExp").toObject(exec)->get(exec, Identifier(exec, "lastMatch")) ==
                    lastMatchBefore)
            << label << ": no match was recorded";

        // Without the pending exception the same call does its work.
        result = callReplace(thisValue, pattern, replacement);
        ASSERT_FALSE(exec->hadException()) << label;
        // All rows agree on this text: 'abc' holds a single b, so the global and the single
        // patterns both give 'axc'.
        EXPECT_EQ(std::string(result.toString(exec).UTF8String().data()), "axc") << label;
        EXPECT_GT(global("calls").toInt32(exec), 0) << label;
    }
}

} // namespace
} // namespace VS
