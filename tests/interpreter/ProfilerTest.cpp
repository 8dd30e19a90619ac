// The profiler as the interpreter drives it: the call tree recorded while a profile runs, kept
// balanced through exceptions, and the call hooks compiled only for global objects that ask.

#include "Profiler.h"
#include "Interpreter.h"
#include "ScriptFixture.h"

#include <string>

namespace VS {
namespace {

class ProfilingGlobalObject : public ScriptGlobalObject {
public:
    using ScriptGlobalObject::ScriptGlobalObject;
    bool supportsProfiling() const override { return true; }
};

// "name xCALLS[children]"; the head and nodes without children print no brackets.
std::string describe(const ProfileNode *node)
{
    std::string text = node->callIdentifier().name.UTF8String().data();
    if (node->parent())
        text += " x" + std::to_string(node->numberOfCalls());
    if (!node->children().empty()) {
        text += "[";
        for (size_t i = 0; i < node->children().size(); ++i)
            text += (i ? ", " : "") + describe(node->children()[i].get());
        text += "]";
    }
    return text;
}

template <typename GlobalObject> class Profiling : public ScriptFixture<GlobalObject> {
protected:
    // The tree recorded while running each text in turn.
    std::string profileOf(std::initializer_list<const char *> sources)
    {
        Profiler::profiler()->startProfiling(this->exec, UString("test"));
        EXPECT_TRUE(Profiler::enabledProfiler());
        for (const char *source : sources) {
            JSValue exception;
            this->run(source, "profiled.js", &exception);
        }
        RefPtr<Profile> profile = Profiler::profiler()->stopProfiling(this->exec, UString("test"));
        EXPECT_FALSE(Profiler::enabledProfiler());
        return profile ? describe(profile->head()) : std::string("<no profile>");
    }
};

using ProfilerTest = Profiling<ProfilingGlobalObject>;
using ProfilerWithoutHooksTest = Profiling<ScriptGlobalObject>;

TEST_F(ProfilerTest, CallsFromScriptAndFromNativeCodeFormATree)
{
    std::string tree =
        profileOf({"function g(x) { return Math.max(x, 1); }"
                   "function f() { g(1); g(2); [1, 2, 3].forEach(function each() {}); return new Object(); }"
                   "f();"});
    EXPECT_EQ(tree, "(root)[(program) x1[f x1[g x2[max x2], forEach x1[each x3], Object x1]]]");
}

TEST_F(ProfilerTest, ExceptionsEndTheCallsTheyLeave)
{
    // Each caught exception must close the calls it ended, or `after` would hang below them.
    std::string tree =
        profileOf({"function thrower() { throw 1; }"
                   "function nested() { thrower(); }"
                   "var notCallable = null;"
                   "function after() {}"
                   "function catcher() {"
                   "    try { nested(); } catch (e) {}"
                   "    try { notCallable(); } catch (e) {}"
                   "    try { new notCallable(); } catch (e) {}"
                   "    try { decodeURI('%'); } catch (e) {}"
                   "    after();"
                   "}"
                   "catcher();",
                   // Uncaught, through a native caller: the next program must start at the top again.
                   "[1].forEach(function fails() { throw 2; });", "after();"});
    EXPECT_EQ(tree,
              "(root)[(program) x3[catcher x1[nested x1[thrower x1], (function) x2, decodeURI x1, after x1], "
              "forEach x1[fails x1], after x1]]");
}

TEST_F(ProfilerTest, ProfileStartedInsideACallRecordsWhatFollows)
{
    // The profile's head stands for the calls already running; their ends are not recorded.
    Profiler::profiler()->startProfiling(exec, UString("outer"));
    run("function inner() {} function outer() { inner(); } outer();");
    Profiler::profiler()->startProfiling(exec, UString("late"));
    run("outer();");
    RefPtr<Profile> late = Profiler::profiler()->stopProfiling(exec, UString("late"));
    run("inner();");
    RefPtr<Profile> outer = Profiler::profiler()->stopProfiling(exec, UString());
    ASSERT_TRUE(late && outer);
    EXPECT_EQ(describe(late->head()), "(root)[(program) x1[outer x1[inner x1]]]");
    EXPECT_EQ(describe(outer->head()), "(root)[(program) x3[outer x2[inner x2], inner x1]]");
    EXPECT_FALSE(Profiler::profiler()->stopProfiling(exec, UString("outer")));
}

TEST_F(ProfilerWithoutHooksTest, OnlyRunsOfTheLoopAreReportedWhenTheGlobalObjectDoesNotAsk)
{
    EXPECT_EQ(profileOf({"function f() {} f(); [1].forEach(f);"}), "(root)[(program) x1[f x1]]");
}

} // namespace
} // namespace VS
