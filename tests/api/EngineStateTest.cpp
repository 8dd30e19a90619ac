// The engine's private bookkeeping, seen from inside: the registry of source texts handed in by
// evaluate(), which outlive the engine cut loose, and the collection roots the engine adds.

#include "ApiTestSupport.h"

#include "vscriptengine_p.h"
#include "vscriptsourceprovider_p.h"

#include "RefPtr.h"

namespace {

using EngineStateTest = EngineTest;

TEST_F(EngineStateTest, SourceTextsAreRegisteredWhileCodeHoldsThem)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
    engine.collectGarbage();
    const size_t before = d->sourceProviders.size();

    // The function's code keeps its text alive as long as the function lives.
    engine.evaluate("var keep = function () { return 'kept'; };", "kept.js", 3);
    engine.collectGarbage();
    ASSERT_EQ(d->sourceProviders.size(), before + 1);
    VScript::UStringSourceProviderWithFeedback *kept = nullptr;
    for (const auto &entry : d->sourceProviders) {
        if (entry.second->url() == VS::UString("kept.js"))
            kept = entry.second;
    }
    ASSERT_NE(kept, nullptr);
    // The id errors and agents report for the text.
    EXPECT_EQ(kept->sourceId(), static_cast<intptr_t>(kept->asID()));
    EXPECT_EQ(kept->lineNumber(), 3);
    EXPECT_EQ(kept->engine(), d);

    // A text whose code is gone leaves the registry.
    for (int i = 0; i < 5; ++i)
        engine.evaluate("1 + " + VString::number(i));
    engine.evaluate("keep = null;");
    for (int i = 0; i < 3; ++i)
        engine.collectGarbage();
    for (const auto &entry : d->sourceProviders)
        EXPECT_NE(entry.second->url(), VS::UString("kept.js"));
    EXPECT_LE(d->sourceProviders.size(), before + 1);
}

TEST_F(EngineStateTest, ThePoolKeepsAtMostItsBoundOfRecords)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
    {
        VScriptValueList values;
        for (int i = 0; i < 600; ++i)
            values.append(VScriptValue(&engine, i));
    }
    EXPECT_EQ(d->freeValueRecordCount, VScriptEnginePrivate::maxFreeValueRecords);
    // New engine values take their records from the pool first.
    VScriptValue a(&engine, 1), b = engine.newObject();
    EXPECT_EQ(d->freeValueRecordCount, VScriptEnginePrivate::maxFreeValueRecords - 2);
    // Engine-free values never touch it.
    VScriptValue c(3), e("text");
    EXPECT_EQ(d->freeValueRecordCount, VScriptEnginePrivate::maxFreeValueRecords - 2);
    int registered = 0;
    for (VScriptValuePrivate *record = d->registeredValues; record; record = record->next)
        ++registered;
    EXPECT_EQ(registered, 2);
}

TEST_F(EngineStateTest, OnlyAdditionalCostsAboveTheMinimumAreRecorded)
{
    VS::Heap &heap = VScriptEnginePrivate::get(&engine)->globalData->heap;
    engine.collectGarbage();
    const size_t before = heap.extraCost();
    for (int ignored : {-5, 0, 1, 256})
        engine.reportAdditionalMemoryCost(ignored);
    EXPECT_EQ(heap.extraCost(), before);
    engine.reportAdditionalMemoryCost(257);
    EXPECT_EQ(heap.extraCost(), before + 257);
}

TEST(EngineStateLifetime, SourceTextsOutliveTheirEngineCutLoose)
{
    VS::RefPtr<VScript::UStringSourceProviderWithFeedback> held;
    {
        VScriptEngine engine;
        VScriptEnginePrivate *d = VScriptEnginePrivate::get(&engine);
        held = VScript::UStringSourceProviderWithFeedback::create(VS::UString("1"), VS::UString("held.js"), 1,
                                                                  d);
        EXPECT_EQ(d->sourceProviders.count(held->sourceId()), 1u);
    }
    EXPECT_EQ(held->engine(), nullptr);
    held = nullptr; // must not reach the destroyed engine
}

} // namespace
