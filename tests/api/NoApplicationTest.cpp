// Without an application object an engine refuses to exist (the construction is fatal), and an
// engine left without one refuses what needs it.

#include <vcoreapplication.h>
#include <vscriptengine.h>

#include <gtest/gtest.h>

TEST(ScriptEngineWithoutApplication, ConstructionIsFatal)
{
    EXPECT_DEATH({ VScriptEngine engine; },
                 "VScriptEngine: Must construct a V\\(Core\\)Application before a VScriptEngine");
}

// An engine that outlives its application object can neither import nor list extensions.
TEST(ScriptEngineWithoutApplication, ExtensionsNeedTheApplication)
{
    int argc = 1;
    char name[] = "noapplication";
    char *argv[] = {name, nullptr};
    auto *application = new VCoreApplication(argc, argv);
    VScriptEngine engine;
    delete application;
    EXPECT_TRUE(engine.availableExtensions().isEmpty());
    VScriptValue result = engine.importExtension(VString("anything"));
    EXPECT_EQ(result.toString(), VString("Error: No application object"));
    EXPECT_TRUE(engine.hasUncaughtException());
    EXPECT_TRUE(engine.importedExtensions().isEmpty());
}
