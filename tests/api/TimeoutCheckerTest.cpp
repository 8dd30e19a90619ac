// The timeout checker behind the engine's time limit and event processing: the tick count adapts
// to the interval between checks, a global object may decline to be interrupted, and the engine's
// process-events interval becomes the checker's interval.

#include "ApiTestSupport.h"

#include "vscriptengine_p.h"

#include "IdentifierTable.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "TimeoutChecker.h"

namespace {

using VS::TimeoutChecker;

// A clock that advances by a fixed step at every reading.
class SteppingClockChecker : public TimeoutChecker {
public:
    explicit SteppingClockChecker(uint32_t step) : m_step(step) {}

protected:
    uint32_t currentTimeMilliseconds() const override { return m_now += m_step; }

private:
    uint32_t m_step;
    mutable uint32_t m_now = 5000;
};

TEST(TimeoutChecker, TicksAdaptToTheIntervalBetweenChecks)
{
    struct Case {
        uint32_t interval;
        uint32_t step;
        uint32_t expectedTicks;
    };
    const Case cases[] = {
        {1000, 1000, 1024}, // one check per interval already
        {1000, 250, 4096},  // checks come four times too often
        {50, 100, 512},     // twice too rarely
        {50, 0, 1024 * 50}, // no time passed counts as one millisecond
        {1, 2000, 1024},    // the count would fall to 0: it starts over at 1024
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", step " << c.step);
        SteppingClockChecker checker(c.step);
        checker.setIntervalBetweenChecks(c.interval);
        EXPECT_FALSE(checker.didTimeOut(nullptr, nullptr)); // the first check only starts the clock
        EXPECT_EQ(checker.ticksUntilNextCheck(), 1024u);
        EXPECT_FALSE(checker.didTimeOut(nullptr, nullptr));
        EXPECT_EQ(checker.ticksUntilNextCheck(), c.expectedTicks);
    }
}

TEST(TimeoutChecker, CountsNeverOverflow)
{
    SteppingClockChecker checker(0);
    checker.setIntervalBetweenChecks(1000);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(checker.didTimeOut(nullptr, nullptr));
        EXPECT_GT(checker.ticksUntilNextCheck(), 0u);
    }
    EXPECT_GE(checker.ticksUntilNextCheck(), 1000000000u);
}

TEST(TimeoutChecker, CopiesAndResets)
{
    SteppingClockChecker source(10);
    source.setTimeoutInterval(300);
    source.setIntervalBetweenChecks(40);
    SteppingClockChecker copy(10);
    copy.copyTimeoutValues(&source);
    EXPECT_EQ(copy.timeoutInterval(), 300u);
    EXPECT_EQ(copy.intervalBetweenChecks(), 40u);
    copy.didTimeOut(nullptr, nullptr);
    copy.didTimeOut(nullptr, nullptr);
    EXPECT_EQ(copy.timeExecuting(), 10u);
    copy.reset();
    EXPECT_EQ(copy.timeExecuting(), 0u);
    EXPECT_EQ(copy.ticksUntilNextCheck(), 1024u);
}

// A global object that may refuse to have its scripts interrupted.
class ChoosyGlobalObject : public VS::JSGlobalObject {
public:
    explicit ChoosyGlobalObject(VS::JSGlobalData *data) : JSGlobalObject(data) {}
    bool shouldInterruptScript() const override { return allowInterrupt; }
    bool allowInterrupt = true;
};

TEST(TimeoutChecker, TheGlobalObjectDecidesOnceTheTimeIsUp)
{
    VS::RefPtr<VS::JSGlobalData> data = VS::JSGlobalData::create();
    VS::IdentifierTableScope scope(data->identifierTable);
    ChoosyGlobalObject *global = new (data.get()) ChoosyGlobalObject(data.get());

    SteppingClockChecker checker(100);
    checker.setTimeoutInterval(250);
    EXPECT_FALSE(checker.didTimeOut(global->globalExec(), global));
    EXPECT_FALSE(checker.didTimeOut(global->globalExec(), global)); // 100 ms
    EXPECT_FALSE(checker.didTimeOut(global->globalExec(), global)); // 200 ms

    global->allowInterrupt = false;
    EXPECT_FALSE(checker.didTimeOut(global->globalExec(), global)); // 300 ms, declined: count starts over
    EXPECT_EQ(checker.timeExecuting(), 0u);
    EXPECT_EQ(checker.ticksUntilNextCheck(), 1024u);

    global->allowInterrupt = true;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(checker.didTimeOut(global->globalExec(), global));
    EXPECT_TRUE(checker.didTimeOut(global->globalExec(), global)); // 300 ms after the restart
}

using EngineTimeoutTest = EngineTest;

TEST_F(EngineTimeoutTest, ProcessEventsIntervalBecomesTheCheckersInterval)
{
    TimeoutChecker &checker = *VScriptEnginePrivate::get(&engine)->timeoutChecker;
    EXPECT_EQ(checker.intervalBetweenChecks(), 1000u);
    engine.setProcessEventsInterval(40);
    EXPECT_EQ(checker.intervalBetweenChecks(), 40u);
    // Turning event processing off keeps the last interval: the checks cost nothing more.
    engine.setProcessEventsInterval(-1);
    EXPECT_EQ(engine.processEventsInterval(), -1);
    EXPECT_EQ(checker.intervalBetweenChecks(), 40u);
    engine.setProcessEventsInterval(0);
    EXPECT_EQ(checker.intervalBetweenChecks(), 40u);
}

} // namespace
