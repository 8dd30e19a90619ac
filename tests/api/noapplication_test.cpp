// Without an application object an engine refuses to exist: the construction is fatal.

#include <vscriptengine.h>

#include <gtest/gtest.h>

TEST(ScriptEngineWithoutApplication, ConstructionIsFatal)
{
    EXPECT_DEATH({ VScriptEngine engine; }, "VScriptEngine: Must construct a V\\(Core\\)Application before a VScriptEngine");
}
