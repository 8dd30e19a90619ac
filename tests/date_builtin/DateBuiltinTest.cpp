// The Date built-in against the engine's date state: a change of the process's time zone is seen
// once the date cache is reset (by the host, by a sort with a comparator, by a replace with a
// function), also by dates and parsed texts remembered from before; and date objects survive
// collections that reuse their shared breakdown records.

#include "BuiltinSupport.h"
#include "Interpreter.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace VS {
namespace {

// Sets TZ for the test's duration, restoring the previous setting afterwards.
class TimeZoneOverride {
public:
    TimeZoneOverride()
    {
        const char *current = std::getenv("TZ");
        m_hadValue = current != nullptr;
        if (current)
            m_previous = current;
    }
    ~TimeZoneOverride()
    {
        if (m_hadValue)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void set(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadValue = false;
    std::string m_previous;
};

JSValue setZoneFunction(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    setenv("TZ", args.at(0).toString(exec).UTF8String().data(), 1);
    tzset();
    return jsUndefined();
}

class DateBuiltinTest : public ScriptFixture<> {
protected:
    void SetUp() override
    {
        zone.set("UTC");
        ScriptFixture::SetUp();
        putBuiltinFunction(exec, globalObject, globalObject, "setZone", 1, setZoneFunction);
    }

    std::string run(const char *source)
    {
        JSValue thrown;
        JSValue result = ScriptFixture::run(source, "test.js", &thrown);
        exec->clearException();
        if (thrown)
            return "uncaught " + textOf(thrown);
        return textOf(result);
    }

    TimeZoneOverride zone;
};

TEST_F(DateBuiltinTest, ResetDateCacheFollowsTimeZoneChange)
{
    EXPECT_EQ(run("var kept = new Date(0); kept.getTimezoneOffset() + ' ' + kept.getHours() + ' ' + "
                  "Date.parse('Jan 1 1970 00:00')"),
              "0 0 0");

    zone.set("Europe/Berlin");
    globalData->resetDateCache();
    // The date made before, a fresh one with the same time value, and the text parsed before all
    // follow the new zone.
    EXPECT_EQ(run("kept.getTimezoneOffset() + ' ' + kept.getHours() + ' ' + new Date(0).toString() + ' ' + "
                  "Date.parse('Jan 1 1970 00:00')"),
              "-60 1 Thu Jan 01 1970 01:00:00 GMT+0100 (CET) -3600000");
    EXPECT_EQ(run("new Date(1970, 0, 1).getTime() + ' ' + new Date(2009, 6, 1).getTimezoneOffset()"),
              "-3600000 -120");

    zone.set("UTC");
    globalData->resetDateCache();
    EXPECT_EQ(run("kept.getHours() + ' ' + new Date(2009, 6, 1).getTimezoneOffset() + ' ' + Date.parse('Jan "
                  "1 1970 00:00')"),
              "0 0 0");
}

// Inside one script run, only the built-ins that start a run of calls into script reset the date
// cache; setZone (a native function of these tests) changes TZ while the script runs.
TEST_F(DateBuiltinTest, SortWithComparatorResetsDateCache)
{
    EXPECT_EQ(run("new Date(0).getHours() + ' ' + (setZone('Europe/Berlin'), new Date(0).getHours()) + ' ' +"
                  "[3, 1, 2].sort().join() + ' ' + new Date(0).getHours() + ' ' +"
                  "[3, 1, 2].sort(function (a, b) { return a - b; }).join() + ' ' + new Date(0).getHours()"),
              "0 0 1,2,3 0 1,2,3 1");
}

TEST_F(DateBuiltinTest, ReplaceWithFunctionResetsDateCache)
{
    EXPECT_EQ(run("new Date(0).getHours() + ' ' + (setZone('Europe/Berlin'), new Date(0).getHours()) + ' ' +"
                  "'ab'.replace('b', 'c') + ' ' + new Date(0).getHours() + ' ' +"
                  "'ab'.replace(/b/, function () { return new Date(0).getHours(); }) + ' ' + new "
                  "Date(0).getHours()"),
              "0 0 ac 0 a1 1");
}

TEST_F(DateBuiltinTest, DatesSurviveCollectionsThatReuseSharedRecords)
{
    // More distinct time values than the instance cache has slots, so records are dropped from the
    // cache while dates still hold them; the kept dates must still answer for their own values.
    EXPECT_EQ(run("var dates = [];"
                  "for (var i = 0; i < 200; ++i) { dates.push(new Date(i * 86400000)); new Date(i * 86400000 "
                  "+ 1).getDate(); }"
                  "'' + dates[0].getUTCDate() + ' ' + dates[31].getUTCMonth()"),
              "1 1");
    globalData->heap.collectAllGarbage();
    EXPECT_EQ(run("var ok = true;"
                  "for (var i = 0; i < 200; ++i) { var d = dates[i]; if (d.getTime() !== i * 86400000 || "
                  "d.toISOString() !== new Date(i * 86400000).toISOString()) ok = false; }"
                  "dates = null; ok"),
              "true");
    globalData->heap.collectAllGarbage();
    EXPECT_EQ(run("new Date(5 * 86400000).getUTCDate()"), "6");
}

} // namespace
} // namespace VS
