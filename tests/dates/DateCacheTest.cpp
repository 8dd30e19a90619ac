#include "DateCache.h"

#include "DateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <tuple>

using namespace VS;
using DateTest::ScopedTimeZone;
using DateTest::utcMilliseconds;

// The interval cache must never answer differently from asking the C library directly, whatever the
// order of the questions.
TEST(DateCacheDaylightSaving, AgreesWithTheCLibraryInOrderAndOutOfOrder)
{
    ScopedTimeZone zone("Europe/Berlin");
    DateCache cache;
    const double standard = cache.utcOffset();
    ASSERT_EQ(standard, 3600000);

    double start = utcMilliseconds(2020, 12, 1);
    double end = utcMilliseconds(2023, 2, 1);
    for (double ms = start; ms < end; ms += msPerHour + 17 * msPerSecond)
        ASSERT_EQ(cache.dstOffset(ms, standard), calculateDSTOffset(ms, standard)) << ms;
    for (double ms = end; ms > start; ms -= 5 * msPerHour + 3)
        ASSERT_EQ(cache.dstOffset(ms, standard), calculateDSTOffset(ms, standard)) << ms;

    uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1103515245u + 12345u;
        double ms = start + (state % 1000000u) * ((end - start) / 1000000.0);
        ASSERT_EQ(cache.dstOffset(ms, standard), calculateDSTOffset(ms, standard)) << ms;
    }

    // Both sides of each change, reached from inside the previous interval.
    for (double change : {utcMilliseconds(2021, 3, 28, 1), utcMilliseconds(2021, 10, 31, 1)}) {
        cache.dstOffset(change - 10 * msPerDay, standard);
        EXPECT_EQ(cache.dstOffset(change - 1, standard), calculateDSTOffset(change - 1, standard));
        EXPECT_EQ(cache.dstOffset(change, standard), calculateDSTOffset(change, standard));
    }

    EXPECT_EQ(cache.dstOffset(std::nan(""), standard), 0);
    EXPECT_EQ(cache.dstOffset(utcMilliseconds(2021, 7, 1), standard), 3600000);
}

TEST(DateCacheBreakdown, LocalAndUTCFieldsInBerlin)
{
    ScopedTimeZone zone("Europe/Berlin");
    DateCache cache;
    struct Case {
        double ms;
        bool utc;
        int year, month, monthDay, hour, minute, weekDay, yearDay, isDST, utcOffset;
    } cases[] = {
        {0, false, 70, 0, 1, 1, 0, 4, 0, 0, 3600},
        {0, true, 70, 0, 1, 0, 0, 4, 0, 0, 0},
        {-1, false, 70, 0, 1, 0, 59, 4, 0, 0, 3600},
        {-1, true, 69, 11, 31, 23, 59, 3, 364, 0, 0},
        {utcMilliseconds(2020, 7, 1, 22, 30), false, 120, 6, 2, 0, 30, 4, 183, 1, 7200},
        {utcMilliseconds(2020, 7, 1, 22, 30), true, 120, 6, 1, 22, 30, 3, 182, 0, 0},
        {utcMilliseconds(2021, 3, 28, 1) - 1, false, 121, 2, 28, 1, 59, 0, 86, 0, 3600},
        {utcMilliseconds(2021, 3, 28, 1), false, 121, 2, 28, 3, 0, 0, 86, 1, 7200},
        {maxTimeValue, true, 275760 - 1900, 8, 13, 0, 0, 6, 256, 0, 0},
        {-maxTimeValue, true, -271821 - 1900, 3, 20, 0, 0, 2, 109, 0, 0},
    };
    for (const Case &c : cases) {
        GregorianDateTime date;
        msToGregorianDateTime(cache, c.ms, c.utc, date);
        SCOPED_TRACE(testing::Message() << c.ms << (c.utc ? " UTC" : " local"));
        EXPECT_EQ(date.year, c.year);
        EXPECT_EQ(date.month, c.month);
        EXPECT_EQ(date.monthDay, c.monthDay);
        EXPECT_EQ(date.hour, c.hour);
        EXPECT_EQ(date.minute, c.minute);
        EXPECT_EQ(date.weekDay, c.weekDay);
        EXPECT_EQ(date.yearDay, c.yearDay);
        EXPECT_EQ(date.isDST, c.isDST);
        EXPECT_EQ(date.utcOffset, c.utcOffset);
        EXPECT_EQ(date.timeZone, nullptr);

        // Back again, to the millisecond.
        EXPECT_EQ(gregorianDateTimeToMS(cache, date, c.ms - std::floor(c.ms / 1000) * 1000, c.utc), c.ms);
    }
}

// Converting a moment to local fields and back gives a moment with the same local fields: the
// moment itself, or during the repeated hour after daylight saving ends, its twin.
TEST(DateCacheBreakdown, LocalRoundTripsAcrossAYearInSeveralZones)
{
    for (const char *name : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        ScopedTimeZone zone(name);
        DateCache cache;
        int exact = 0;
        int total = 0;
        for (double ms = utcMilliseconds(2021, 1, 1); ms < utcMilliseconds(2022, 1, 1);
             ms += 7 * msPerHour + 13 * msPerMinute + 1) {
            GregorianDateTime date;
            msToGregorianDateTime(cache, ms, false, date);
            double back = gregorianDateTimeToMS(cache, date, ms - std::floor(ms / 1000) * 1000, false);
            GregorianDateTime again;
            msToGregorianDateTime(cache, back, false, again);
            ASSERT_EQ(
                std::make_tuple(again.year, again.month, again.monthDay, again.hour, again.minute,
                                again.second),
                std::make_tuple(date.year, date.month, date.monthDay, date.hour, date.minute, date.second))
                << name << " " << ms;
            ASSERT_LE(std::fabs(back - ms), msPerHour) << name << " " << ms;
            exact += back == ms;
            ++total;
        }
        EXPECT_GE(exact, total - 2) << name;
    }
}

TEST(DateInstanceCacheTest, SharesOneRecordPerTimeValueUntilReplacedOrReset)
{
    DateInstanceCache cache;
    auto first = cache.add(1000);
    EXPECT_EQ(cache.add(1000), first);
    EXPECT_NE(cache.add(2000), first);

    // A time value landing in the same slot replaces the record; holders keep theirs.
    double sameSlot = 1000;
    for (double candidate = 1001; candidate < 1e6; ++candidate) {
        if (DateInstanceCache::slotFor(candidate) == DateInstanceCache::slotFor(1000)) {
            sameSlot = candidate;
            break;
        }
    }
    ASSERT_NE(sameSlot, 1000);
    auto replacement = cache.add(sameSlot);
    EXPECT_NE(replacement, first);
    EXPECT_NE(cache.add(1000), first);
    EXPECT_TRUE(std::isnan(first->localTime));

    auto before = cache.add(5000);
    cache.reset();
    EXPECT_NE(cache.add(5000), before);
}

TEST(DateInstanceCacheTest, SlotsSpreadOverTheTable)
{
    // Neighbouring whole-second time values, which differ only in a few mantissa bits, must not all
    // fall into a handful of slots.
    std::set<unsigned> slots;
    for (int i = 0; i < 64; ++i)
        slots.insert(DateInstanceCache::slotFor(1.6e12 + i * 1000.0));
    EXPECT_GE(slots.size(), 12u);
}

TEST(DateCacheInstanceBreakdown, CachedPerTimeValueAndRecomputedWhenStale)
{
    ScopedTimeZone utc("UTC");
    DateCache cache;
    std::shared_ptr<DateInstanceData> data;
    EXPECT_EQ(cache.gregorianDateTime(data, std::nan(""), false), nullptr);
    EXPECT_EQ(data, nullptr);

    const GregorianDateTime *local = cache.gregorianDateTime(data, 0, false);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->hour, 0);
    EXPECT_EQ(cache.gregorianDateTime(data, 0, false), local);

    // Another instance with the same time value shares the record.
    std::shared_ptr<DateInstanceData> other;
    cache.gregorianDateTime(other, 0, true);
    EXPECT_EQ(other, data);

    // A new time value (after a setter) recomputes into the same record.
    const GregorianDateTime *later = cache.gregorianDateTime(data, 5 * msPerHour, false);
    EXPECT_EQ(later, local);
    EXPECT_EQ(later->hour, 5);
    EXPECT_EQ(cache.gregorianDateTime(data, 5 * msPerHour, true)->hour, 5);

    // After a zone change and a reset, a date object that lives on shows the new zone.
    ScopedTimeZone berlin("Europe/Berlin");
    cache.reset();
    EXPECT_EQ(cache.gregorianDateTime(data, 5 * msPerHour, false)->hour, 6);
    EXPECT_EQ(cache.gregorianDateTime(data, 5 * msPerHour, true)->hour, 5);
}

TEST(DateCacheReset, NoticesAZoneChange)
{
    ScopedTimeZone utc("UTC");
    DateCache cache;
    EXPECT_EQ(cache.utcOffset(), 0);
    ScopedTimeZone kolkata("Asia/Kolkata");
    EXPECT_EQ(cache.utcOffset(), 0);
    cache.reset();
    EXPECT_EQ(cache.utcOffset(), 19800000);
}
