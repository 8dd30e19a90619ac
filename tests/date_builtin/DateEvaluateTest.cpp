// Through the embedding interface: every evaluation sees the process's time zone as it is then, so
// a host that changes TZ between evaluations gets local times in the new zone.

#include <vcoreapplication.h>
#include <vscriptengine.h>
#include <vscriptvalue.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class DateEvaluateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *current = std::getenv("TZ");
        hadZone = current != nullptr;
        if (current)
            previousZone = current;
        setZone("UTC");
    }
    void TearDown() override
    {
        if (hadZone)
            setenv("TZ", previousZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void setZone(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

    bool hadZone = false;
    std::string previousZone;
};

TEST_F(DateEvaluateTest, EachEvaluationSeesTheCurrentTimeZone)
{
    int argc = 1;
    char name[] = "date_evaluate_tests";
    char *argv[] = {name, nullptr};
    VCoreApplication application(argc, argv);
    VScriptEngine engine;

    EXPECT_EQ(engine.evaluate("var kept = new Date(0); kept.getHours()").toInt32(), 0);
    EXPECT_EQ(engine.evaluate("Date.parse('Jan 1 1970 00:00')").toNumber(), 0);
    setZone("Europe/Berlin");
    EXPECT_EQ(engine.evaluate("kept.getHours()").toInt32(), 1);
    EXPECT_EQ(engine.evaluate("Date.parse('Jan 1 1970 00:00')").toNumber(), -3600000);
    EXPECT_EQ(engine.evaluate("new Date(2009, 6, 1, 12).getTimezoneOffset()").toInt32(), -120);
    setZone("UTC");
    EXPECT_EQ(engine.evaluate("kept.getHours()").toInt32(), 0);
}

} // namespace
