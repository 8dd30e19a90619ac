// Calendar arithmetic, times of day, and date-times across time specs, including a local zone
// with daylight-saving changes.

#include <vdate.h>
#include <vdatetime.h>
#include <vtime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

// Gives UTF-8 text that googletest can compare, print and join into trace messages.
std::string text(const VString &s)
{
    return s.toStdString();
}

// One calendar date with its expected day number, which is negative before 1970-01-01, and its
// weekday.
struct CivilCase {
    int year, month, day;
    int64_t daysSinceEpoch;
    int dayOfWeek; // 1 Monday ... 7 Sunday
};

TEST(Date, CivilDaysAndWeekdays)
{
    // Years are counted with a year 0, so -1-12-31 is directly followed by 0-01-01: -719529 and
    // then -719528. 1900 has no leap day but 2000 does, which the rows around the end of February
    // depend on.
    const CivilCase table[] = {
        {1970, 1, 1, 0, 4},      {1969, 12, 31, -1, 3},        {2000, 2, 29, 11016, 2},
        {2000, 3, 1, 11017, 3},  {1900, 3, 1, -25508, 4},      {1600, 1, 1, -135140, 6},
        {0, 1, 1, -719528, 6},   {-1, 12, 31, -719529, 5},     {9999, 12, 31, 2932896, 5},
        {2038, 1, 19, 24855, 2}, {-4713, 11, 24, -2440588, 1},
    };
    for (const CivilCase &c : table) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        const VDate date(c.year, c.month, c.day);
        ASSERT_TRUE(date.isValid());
        EXPECT_EQ(VDate::daysFromCivil(c.year, c.month, c.day), c.daysSinceEpoch);
        // 2440588 is the Julian day of 1970-01-01. For 2000-02-29 this gives 11016 + 2440588 =
        // 2451604. The last row comes out as Julian day 0, which must still be a valid date.
        EXPECT_EQ(date.toJulianDay(), c.daysSinceEpoch + 2440588);
        EXPECT_EQ(date.dayOfWeek(), c.dayOfWeek);
        const VDate back = VDate::fromJulianDay(date.toJulianDay());
        EXPECT_EQ(back.year(), c.year);
        EXPECT_EQ(back.month(), c.month);
        EXPECT_EQ(back.day(), c.day);
    }
}

TEST(Date, EveryDayOfFourHundredYearsRoundTrips)
{
    // One full Gregorian cycle, crossing the year 0 and the century rules.
    int64_t expected = VDate::daysFromCivil(-200, 1, 1);
    // The leap-year pattern repeats after 400 years, or 146097 days, so this range meets every
    // combination of the rules, with negative years included.
    for (int year = -200; year < 200; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The running count grows by one per listed day, so a wrong month length shows up as a
            // mismatch on the first day of the next month.
            for (int day = 1; day <= VDate::daysInMonth(year, month); ++day) {
                // ASSERT stops at the first wrong day; EXPECT could report every later day as
                // well.
                ASSERT_EQ(VDate::daysFromCivil(year, month, day), expected)
                    << year << "-" << month << "-" << day;
                int64_t y;
                int m, d;
                // The inverse must lead back to the same year, month and day, so both directions
                // are checked against one counter.
                VDate::civilFromDays(expected, &y, &m, &d);
                ASSERT_TRUE(y == year && m == month && d == day) << expected;
                ++expected;
            }
        }
    }
}

TEST(Date, ValidityAndLeapYears)
{
    EXPECT_TRUE(VDate::isLeapYear(2000));
    // Divisible by 100 but not by 400. Years 0 and -4 below follow the same divisibility rules as
    // positive years.
    EXPECT_FALSE(VDate::isLeapYear(1900));
    EXPECT_TRUE(VDate::isLeapYear(2024));
    EXPECT_TRUE(VDate::isLeapYear(0));
    EXPECT_TRUE(VDate::isLeapYear(-4));
    EXPECT_FALSE(VDate(1900, 2, 29).isValid());
    EXPECT_TRUE(VDate(2000, 2, 29).isValid());
    EXPECT_FALSE(VDate(2021, 13, 1).isValid());
    EXPECT_FALSE(VDate(2021, 0, 1).isValid());
    EXPECT_FALSE(VDate(2021, 4, 31).isValid());
    EXPECT_FALSE(VDate(2021, 4, 0).isValid());

    // A default date is invalid, and this carries through: its fields are 0, its text is null,
    // adding days keeps it invalid, and distances from it are 0.
    const VDate invalid;
    EXPECT_EQ(invalid.year(), 0);
    EXPECT_EQ(invalid.dayOfWeek(), 0);
    EXPECT_TRUE(invalid.toString().isNull());
    EXPECT_FALSE(invalid.addDays(1).isValid());
    EXPECT_EQ(invalid.daysTo(VDate(2000, 1, 1)), 0);
    // An invalid date must stay distinct from day 0, which is the valid date 1970-01-01.
    EXPECT_NE(invalid, VDate(1970, 1, 1));
}

TEST(Date, ArithmeticClampsToMonthEnds)
{
    // February 31 does not exist, so the day is cut to the month's last one, 28 or, in the leap
    // year below, 29. It does not run over into March.
    EXPECT_EQ(VDate(2021, 1, 31).addMonths(1), VDate(2021, 2, 28));
    EXPECT_EQ(VDate(2020, 1, 31).addMonths(1), VDate(2020, 2, 29));
    // Going back 15 months crosses two year ends: three months lead to December 2019 and twelve
    // more to December 2018.
    EXPECT_EQ(VDate(2020, 3, 15).addMonths(-15), VDate(2018, 12, 15));
    EXPECT_EQ(VDate(2020, 2, 29).addYears(1), VDate(2021, 2, 28));
    EXPECT_EQ(VDate(2020, 2, 29).addYears(-4), VDate(2016, 2, 29));
    EXPECT_EQ(VDate(1999, 12, 31).addDays(1), VDate(2000, 1, 1));
    // 2000 is a leap year, so the distance is 366 days.
    EXPECT_EQ(VDate(2000, 1, 1).daysTo(VDate(2001, 1, 1)), 366);
    EXPECT_EQ(VDate(2021, 12, 31).dayOfYear(), 365);
    EXPECT_EQ(VDate(2020, 12, 31).dayOfYear(), 366);
}

TEST(Date, IsoText)
{
    struct Case {
        const char *input;
        int year, month, day; // year 0 month 0: invalid
    } table[] = {
        {"2024-02-29", 2024, 2, 29},   {"0001-01-01", 1, 1, 1}, {"-0044-03-15", -44, 3, 15},
        {"+12345-06-07", 12345, 6, 7}, {"2023-02-29", 0, 0, 0}, {"2024-2-29", 0, 0, 0},
        {"20240229", 0, 0, 0},         {"", 0, 0, 0},           {"2024-02-29x", 0, 0, 0},
    };
    for (const auto &c : table) {
        const VDate parsed = VDate::fromString(VString::fromLatin1(c.input));
        // Month 0 alone marks the rows that must be rejected, since no valid date has it. Year 0
        // could not serve as the mark, because it is a real year here.
        if (c.month == 0) {
            EXPECT_FALSE(parsed.isValid()) << c.input;
            continue;
        }
        EXPECT_EQ(parsed, VDate(c.year, c.month, c.day)) << c.input;
        // Writing the date out and parsing it again must give the same date, including for
        // negative and five-digit years.
        EXPECT_EQ(VDate::fromString(parsed.toString()), parsed) << c.input;
    }
    EXPECT_EQ(text(VDate(-44, 3, 15).toString()), "-0044-03-15");
    // Years above 9999 get a plus sign, and negative years are padded to four digits after the
    // minus.
    EXPECT_EQ(text(VDate(12345, 6, 7).toString()), "+12345-06-07");
}

TEST(Time, FieldsArithmeticAndText)
{
    const VTime t(23, 59, 58, 999);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 58);
    EXPECT_EQ(t.msec(), 999);
    // Times wrap at midnight: 23:59:58.999 plus 2 seconds is 24:00:00.999, which becomes
    // 00:00:00.999. Going back exactly one day below therefore changes nothing.
    EXPECT_EQ(t.addSecs(2), VTime(0, 0, 0, 999));
    EXPECT_EQ(t.addMSecs(-86400000), t);
    EXPECT_EQ(VTime(0, 0).addSecs(-1), VTime(23, 59, 59));
    // Differences do not wrap: from 01:00 to 00:00 is -3600 seconds, not 23 hours forward.
    EXPECT_EQ(VTime(1, 0).secsTo(VTime(0, 0)), -3600);
    EXPECT_FALSE(VTime(24, 0).isValid());
    EXPECT_FALSE(VTime(12, 60).isValid());
    EXPECT_FALSE(VTime(12, 0, 0, 1000).isValid());
    // An invalid time reports hour -1, because 0 is a real hour.
    EXPECT_EQ(VTime().hour(), -1);
    EXPECT_FALSE(VTime().addSecs(5).isValid());
    EXPECT_EQ(text(t.toString()), "23:59:58.999");
    EXPECT_EQ(VTime::fromString(VString::fromLatin1("08:30")), VTime(8, 30));
    // Digits after the third are cut off, so .1234 gives 123 ms. The fraction is decimal, so .5
    // below means 500 ms, not 5.
    EXPECT_EQ(VTime::fromString(VString::fromLatin1("08:30:15.1234")), VTime(8, 30, 15, 123));
    EXPECT_EQ(VTime::fromString(VString::fromLatin1("08:30:15.5")), VTime(8, 30, 15, 500));
    // Hours need two digits, and a decimal point must be followed by at least one digit.
    EXPECT_FALSE(VTime::fromString(VString::fromLatin1("8:30")).isValid());
    EXPECT_FALSE(VTime::fromString(VString::fromLatin1("25:00")).isValid());
    EXPECT_FALSE(VTime::fromString(VString::fromLatin1("08:30:15.")).isValid());
}

TEST(DateTime, UtcAndOffsetSpecs)
{
    const VDateTime epoch(VDate(1970, 1, 1), VTime(0, 0), V::UTC);
    EXPECT_EQ(epoch.toMSecsSinceEpoch(), 0);
    const VDateTime before(VDate(1969, 12, 31), VTime(23, 59, 59, 999), V::UTC);
    // Instants before 1970 are negative and must round down to the earlier day: -1 is the last
    // millisecond of 1969-12-31, not a time on 1970-01-01.
    EXPECT_EQ(before.toMSecsSinceEpoch(), -1);
    EXPECT_EQ(VDateTime::fromMSecsSinceEpoch(-1, V::UTC), before);
    EXPECT_EQ(VDateTime::fromMSecsSinceEpoch(-1, V::UTC).time(), VTime(23, 59, 59, 999));

    const VDateTime tokyo(VDate(2000, 1, 1), VTime(9, 0), V::OffsetFromUTC, 9 * 3600);
    EXPECT_EQ(tokyo.toUTC().time(), VTime(0, 0));
    // Equality compares instants, so 09:00 at +09:00 equals 00:00 UTC although the fields differ.
    EXPECT_EQ(tokyo.toUTC(), tokyo);
    EXPECT_EQ(tokyo.offsetFromUtc(), 9 * 3600);
    EXPECT_EQ(text(tokyo.toString()), "2000-01-01T09:00:00+09:00");
    EXPECT_EQ(VDateTime::fromString(VString::fromLatin1("2000-01-01T09:00:00+09:00")), tokyo);
    // The minus sign must also apply when the hour part is 00: 23:30 with offset -00:30 is 23:30 +
    // 0:30, which is midnight UTC on the next day.
    EXPECT_EQ(VDateTime::fromString(VString::fromLatin1("1999-12-31T23:30:00-00:30")),
              VDateTime(VDate(2000, 1, 1), VTime(0, 0), V::UTC));
    EXPECT_FALSE(VDateTime::fromString(VString::fromLatin1("2000-01-01T25:00:00")).isValid());

    EXPECT_EQ(epoch.addSecs(86400 * 365).date(), VDate(1971, 1, 1));
    EXPECT_EQ(epoch.msecsTo(epoch.addMSecs(1500)), 1500);
    EXPECT_EQ(epoch.addDays(-1).date(), VDate(1969, 12, 31));

    const VDateTime invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(invalid, VDateTime());
    EXPECT_NE(invalid, epoch);
    // Invalid date-times sort before valid ones, which keeps the ordering defined when both kinds
    // are mixed.
    EXPECT_LT(invalid, epoch);
    EXPECT_TRUE(invalid.toString().isNull());
    EXPECT_FALSE(invalid.toUTC().isValid());
}

// Runs a test body with TZ set, and restores the previous zone afterwards.
class LocalZone : public ::testing::Test {
protected:
    // Skips the test when the zone's rules are not installed (glibc would silently use UTC).
    bool useZone(const char *zone)
    {
        if (::access((std::string("/usr/share/zoneinfo/") + zone).c_str(), R_OK) != 0)
            return false;
        const char *previous = std::getenv("TZ");
        m_hadPrevious = previous != nullptr;
        // The text is copied because the pointer from getenv() may stop being valid once setenv()
        // changes the variable.
        if (previous)
            m_previous = previous;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect its
        // conversions.
        tzset();
        // Set only after the zone was really changed, so TearDown() leaves the environment alone
        // when the test was skipped.
        m_changed = true;
        return true;
    }
    // googletest calls this after failed and skipped tests too, so the zone does not leak into
    // later tests.
    void TearDown() override
    {
        if (!m_changed)
            return;
        // An unset TZ and an empty one mean different things to the C library, so a variable that
        // did not exist is removed, not set to an empty text.
        if (m_hadPrevious)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_changed = false;
    bool m_hadPrevious = false;
    std::string m_previous;
};

// A local wall-clock time with the UTC time and the offset in seconds expected for it. In the
// first row, 12:00 local and 11:00 UTC give 3600.
struct BerlinCase {
    VDate date;
    VTime localTime;
    VTime utcTime; // on the same date unless stated otherwise
    int offset;
};

TEST_F(LocalZone, BerlinRoundTripsAcrossDaylightSavingChanges)
{
    if (!useZone("Europe/Berlin"))
        GTEST_SKIP() << "time zone data for Europe/Berlin is not installed";
    const BerlinCase table[] = {
        {VDate(2021, 1, 15), VTime(12, 0), VTime(11, 0), 3600},
        {VDate(2021, 7, 15), VTime(12, 0), VTime(10, 0), 7200},
        {VDate(2021, 3, 28), VTime(1, 59, 59), VTime(0, 59, 59), 3600}, // just before spring forward
        {VDate(2021, 3, 28), VTime(3, 0), VTime(1, 0), 7200},           // just after
        {VDate(2021, 10, 31), VTime(3, 0), VTime(2, 0), 3600},          // after falling back
        {VDate(1970, 1, 1), VTime(1, 0), VTime(0, 0), 3600},            // the epoch
        {VDate(2050, 7, 1), VTime(12, 0), VTime(10, 0), 7200},          // beyond a 32-bit time_t
        {VDate(1950, 1, 1), VTime(12, 0), VTime(11, 0), 3600},          // before 1970
    };
    for (const BerlinCase &c : table) {
        SCOPED_TRACE(text(c.date.toString()) + " " + text(c.localTime.toString()));
        const VDateTime local(c.date, c.localTime, V::LocalTime);
        // The conversion has to find the offset from the zone's rules for that very date: noon is
        // 11:00 UTC in January but 10:00 UTC in July.
        const VDateTime utc = local.toUTC();
        EXPECT_EQ(utc.timeSpec(), V::UTC);
        EXPECT_EQ(utc.time(), c.utcTime);
        EXPECT_EQ(local.offsetFromUtc(), c.offset);
        // Returning to local time must restore the same fields as well as the same instant, so
        // date, time and equality are checked one by one.
        const VDateTime back = utc.toLocalTime();
        EXPECT_EQ(back.date(), c.date);
        EXPECT_EQ(back.time(), c.localTime);
        EXPECT_EQ(back, local);
    }
}

TEST_F(LocalZone, SkippedAndRepeatedLocalTimes)
{
    if (!useZone("Europe/Berlin"))
        GTEST_SKIP() << "time zone data for Europe/Berlin is not installed";
    // 02:30 does not exist on 2021-03-28: it is read with the winter offset, so it names 01:30 UTC,
    // which is 03:30 summer time.
    const VDateTime skipped(VDate(2021, 3, 28), VTime(2, 30), V::LocalTime);
    EXPECT_EQ(skipped.toUTC().time(), VTime(1, 30));
    EXPECT_EQ(skipped.toUTC().toLocalTime().time(), VTime(3, 30));

    // 02:30 happens twice on 2021-10-31; the first occurrence (summer time, 00:30 UTC) is meant.
    const VDateTime repeated(VDate(2021, 10, 31), VTime(2, 30), V::LocalTime);
    EXPECT_EQ(repeated.toUTC().time(), VTime(0, 30));
    // The second occurrence, an hour later, reads back as the same wall clock.
    const VDateTime second = VDateTime(VDate(2021, 10, 31), VTime(1, 30), V::UTC).toLocalTime();
    EXPECT_EQ(second.time(), VTime(2, 30));
    // Both values show 02:30 on the same date, so the fields alone cannot separate them. The
    // second must keep its winter offset, or the distance would be 0 instead of one hour.
    EXPECT_EQ(repeated.msecsTo(second), 3600 * 1000);

    // Adding seconds moves the instant; the day of the change has 25 hours.
    const VDateTime midnight(VDate(2021, 10, 31), VTime(0, 0), V::LocalTime);
    // Midnight on October 31 is 22:00 UTC the day before, and the next local midnight is 23:00
    // UTC, which makes 25 hours.
    EXPECT_EQ(midnight.secsTo(VDateTime(VDate(2021, 11, 1), VTime(0, 0), V::LocalTime)), 25 * 3600);
    // With 24 hours the result would be 23:00, still on October 31.
    EXPECT_EQ(midnight.addSecs(25 * 3600).date(), VDate(2021, 11, 1));
}

TEST_F(LocalZone, MillisecondsSinceEpochRoundTrip)
{
    if (!useZone("America/New_York"))
        GTEST_SKIP() << "time zone data for America/New_York is not installed";
    // Includes instants on both sides of 1970 and two that are one millisecond apart, so an offset
    // chosen for the wrong side of a boundary would show.
    const int64_t samples[] = {
        0, -1, 1615705200000, 1636264800000 - 1, 1636264800000, -2208988800000, 4102444800123};
    for (int64_t ms : samples) {
        const VDateTime local = VDateTime::fromMSecsSinceEpoch(ms, V::LocalTime);
        EXPECT_EQ(local.toMSecsSinceEpoch(), ms) << ms;
        // The detour through UTC must not change the instant either.
        EXPECT_EQ(local.toUTC().toMSecsSinceEpoch(), ms) << ms;
    }
    // 1970-01-01T00:00:00Z is the evening before in New York.
    const VDateTime epochLocal = VDateTime::fromMSecsSinceEpoch(0, V::LocalTime);
    // New York is five hours behind UTC at that moment, so midnight becomes 19:00 on the previous
    // date.
    EXPECT_EQ(epochLocal.date(), VDate(1969, 12, 31));
    EXPECT_EQ(epochLocal.time(), VTime(19, 0));
}

// Instants at the ends of the representable range read back from their text, including those on
// the day that only partly lies within it.
TEST(DateTime, InstantsNearTheLimitReadBackFromText)
{
    // The valid range runs from -2^62 to 2^62 milliseconds, with both ends included. That leaves
    // room in 64 bits for adding offsets without overflow.
    const int64_t limit = int64_t(1) << 62;
    const int64_t msecsPerDay = 86400000;
    // The values lie at each end and up to one day inside it, because neither limit falls on
    // midnight and the outermost days are only partly in range.
    for (const int64_t msecs : {limit, limit - 1, limit - msecsPerDay, -limit, -limit + 5,
                                -limit + msecsPerDay - 1, -limit + msecsPerDay}) {
        SCOPED_TRACE(msecs);
        const VDateTime instant = VDateTime::fromMSecsSinceEpoch(msecs, V::UTC);
        ASSERT_TRUE(instant.isValid());
        // Parsing builds the instant from a date and a time. On the first day, midnight itself
        // lies below the range, so limiting the date before adding the time would give a wrong
        // result.
        const VDateTime back = VDateTime::fromString(instant.toString());
        EXPECT_EQ(back.toMSecsSinceEpoch(), msecs);
        EXPECT_EQ(back, instant);
    }
    // Fields beyond the range name the nearest representable instant.
    const VDateTime last = VDateTime::fromMSecsSinceEpoch(limit, V::UTC);
    // The end of the last day lies beyond the limit and is pulled back to it, and so is a date 400
    // days later. The result is not an invalid value or an overflowed one.
    EXPECT_EQ(VDateTime(last.date(), VTime(23, 59, 59, 999), V::UTC).toMSecsSinceEpoch(), limit);
    EXPECT_EQ(VDateTime(last.date().addDays(400), VTime(0, 0), V::UTC).toMSecsSinceEpoch(), limit);
    const VDateTime first = VDateTime::fromMSecsSinceEpoch(-limit, V::UTC);
    // At the lower end, the first day's midnight comes before the range and is raised to -2^62.
    EXPECT_EQ(VDateTime(first.date(), VTime(0, 0), V::UTC).toMSecsSinceEpoch(), -limit);
}

TEST(DateTime, CurrentTimeIsNearTheSystemClock)
{
    const int64_t now = VDateTime::currentMSecsSinceEpoch();
    // time() counts whole seconds, so this value can lag by almost 1000 ms even if both clocks
    // agree.
    const int64_t system = int64_t(std::time(nullptr)) * 1000;
    // The margin of five seconds covers that rounding and a pause between the two calls.
    EXPECT_LT(std::llabs(now - system), 5000);
    EXPECT_TRUE(VDateTime::currentDateTime().isValid());
    EXPECT_EQ(VDateTime::currentDateTimeUtc().timeSpec(), V::UTC);
}

} // namespace
