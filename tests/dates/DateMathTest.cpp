/*
 * Checks the calendar and time zone arithmetic that works on milliseconds since the epoch. The
 * calendar functions are compared with an independent day-by-day count and with hand-picked
 * extremes, and the zone functions with known offsets and switch moments. Years are broken down in
 * a fixed order: the year first, then the day within it, and from that and the leap flag the month
 * and day. Zone tests set their zone before asking for an offset, and the daylight saving function
 * is given the standard offset by its caller.
 */
#include "DateMath.h"

#include "DateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VS;
using DateTest::ScopedTimeZone;
using DateTest::utcMilliseconds;

namespace {

// A deliberately naive calendar: one day at a time, month lengths from a table.
struct NaiveDate {
    int year;
    int month; // 0-based
    int day;   // 1-based
    // 0 is Sunday, so the Wednesday that starts the count is 3.
    int weekDay;

    // The month must be 0 to 11, as it indexes the table directly.
    static int daysInMonth(int year, int month)
    {
        static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        // Century years are leap years only if divisible by 400: 1900 has 28 days in February,
        // 2000 has 29.
        bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return month == 1 && leap ? 29 : lengths[month];
    }
    void next()
    {
        weekDay = (weekDay + 1) % 7;
        // The day is raised before the test, so 31 December 1899 becomes day 32, which resets it
        // to 1, turns month 11 into 12, and so moves on to January 1900.
        if (++day > daysInMonth(year, month)) {
            day = 1;
            if (++month == 12) {
                month = 0;
                ++year;
            }
        }
    }
};

} // namespace

// Every day of four centuries around the epoch, at its first and last millisecond, must break down
// to what the naive calendar says, and the day number must convert back.
TEST(DateMathCalendar, BreakdownAgreesWithDayByDayCalendarFor1800To2200)
{
    // 1 January 1800 was a Wednesday.
    NaiveDate date{1800, 0, 1, 3};
    // The starting number comes from the function under test, so comparing day numbers in the loop
    // shows that they rise by one a day; the breakdown and weekday checks tie them to the
    // calendar.
    double dayNumber = dateToDaysFrom1970(1800, 0, 1);
    for (; date.year < 2200; date.next(), dayNumber += 1) {
        ASSERT_EQ(dateToDaysFrom1970(date.year, date.month, date.day), dayNumber)
            << date.year << "-" << date.month + 1 << "-" << date.day;
        // The last millisecond must still belong to the same day, which catches rounding up at the
        // day's end.
        for (double ms : {dayNumber * msPerDay, dayNumber * msPerDay + msPerDay - 1}) {
            int year = msToYear(ms);
            ASSERT_EQ(year, date.year) << ms;
            // Counts from 0, and the leap flag decides what it means: 1 March is 59 in an ordinary
            // year and 60 in a leap year.
            int yearDay = dayInYear(ms, year);
            ASSERT_EQ(monthFromDayInYear(yearDay, isLeapYear(year)), date.month) << ms;
            ASSERT_EQ(dayInMonthFromDayInYear(yearDay, isLeapYear(year)), date.day) << ms;
            ASSERT_EQ(msToWeekDay(ms), date.weekDay) << ms;
        }
    }
}

TEST(DateMathCalendar, EarliestAndLatestTimeValues)
{
    // 100,000,000 days either side of the epoch: 20 April -271821 and 13 September 275760.
    EXPECT_EQ(dateToDaysFrom1970(-271821, 3, 20) * msPerDay, -maxTimeValue);
    // 100,000,000 days of 86,400,000 ms make 8.64e15, below 2^53, so doubles hold the limit
    // exactly and EXPECT_EQ is sound.
    EXPECT_EQ(dateToDaysFrom1970(275760, 8, 13) * msPerDay, maxTimeValue);

    EXPECT_EQ(msToYear(-maxTimeValue), -271821);
    EXPECT_EQ(msToYear(maxTimeValue), 275760);
    int yearDay = dayInYear(maxTimeValue, 275760);
    EXPECT_EQ(monthFromDayInYear(yearDay, isLeapYear(275760)), 8);
    EXPECT_EQ(dayInMonthFromDayInYear(yearDay, isLeapYear(275760)), 13);
    EXPECT_EQ(msToWeekDay(maxTimeValue), 6);  // a Saturday
    EXPECT_EQ(msToWeekDay(-maxTimeValue), 2); // a Tuesday
}

TEST(DateMathCalendar, OutOfRangeMonthsAndDaysCarry)
{
    // Input months count from 0, expected months from 1. Month -13 of 2000 goes back two whole
    // years to 1998 and leaves index 11, December. Day 0 is the last day of the month before, so
    // day -30 of January is 1 December.
    struct Case {
        double year, month, day;
        int expectedYear, expectedMonth, expectedDay;
    } cases[] = {
        {2000, 12, 1, 2001, 1, 1},   {2000, -1, 1, 1999, 12, 1},  {2000, -12, 1, 1999, 1, 1},
        {2000, -13, 1, 1998, 12, 1}, {2000, 25, 1, 2002, 2, 1},   {2000, 0, 0, 1999, 12, 31},
        {2000, 1, 30, 2000, 3, 1},   {2001, 1, 29, 2001, 3, 1},   {2000, 0, 366, 2000, 12, 31},
        {2000, 0, -30, 1999, 12, 1}, {1970, 2400, 1, 2170, 1, 1}, {1970, -2400, 1, 1770, 1, 1},
    };
    for (const Case &c : cases) {
        double days = dateToDaysFrom1970(c.year, c.month, c.day);
        double expected = dateToDaysFrom1970(c.expectedYear, c.expectedMonth - 1, c.expectedDay);
        EXPECT_EQ(days, expected) << c.year << " " << c.month << " " << c.day;
    }
    // Extreme 32-bit components stay finite instead of overflowing.
    EXPECT_TRUE(std::isfinite(dateToDaysFrom1970(2147483647.0, 2147483647.0, 2147483647.0)));
    EXPECT_TRUE(std::isnan(dateToDaysFrom1970(2000, std::nan(""), 1)));
}

TEST(DateMathCalendar, TimeOfDayFieldsBeforeTheEpochAreNonNegative)
{
    // The moment is Wednesday 31 December 1969, 23:59:59.999. Division that rounds towards zero
    // would give hour 0 or negative fields here, so the functions must round down.
    EXPECT_EQ(msToHours(-1), 23);
    EXPECT_EQ(msToMinutes(-1), 59);
    EXPECT_EQ(msToSeconds(-1), 59);
    EXPECT_EQ(msToMilliseconds(-1), 999);
    EXPECT_EQ(msToWeekDay(-1), 3);
    EXPECT_EQ(msToTimeInDay(-1), msPerDay - 1);

    double t = utcMilliseconds(2026, 12, 19, 13, 5, 9) + 42;
    EXPECT_EQ(msToHours(t), 13);
    EXPECT_EQ(msToMinutes(t), 5);
    EXPECT_EQ(msToSeconds(t), 9);
    EXPECT_EQ(msToMilliseconds(t), 42);
    EXPECT_EQ(msToWeekDay(t), 6);
}

TEST(DateMathCalendar, LeapYears)
{
    // The remainder of a negative number is zero or negative in C++, so comparing it with zero
    // works for years before 0 as well: -4 % 4 is 0, -1 % 4 is -1.
    for (int year : {1600, 2000, 2004, 2400, -4, 0})
        EXPECT_TRUE(isLeapYear(year)) << year;
    for (int year : {1700, 1800, 1900, 2001, 2100, -1, -100})
        EXPECT_FALSE(isLeapYear(year)) << year;
}

TEST(DateMathTimeClip, Table)
{
    const double nan = std::nan("");
    const double infinity = INFINITY;
    // Fractions are cut towards zero, so -1.9 becomes -1, not -2. The limits themselves are valid
    // and one millisecond more is not.
    struct Case {
        double input;
        double expected; // NaN means NaN
    } cases[] = {
        {0, 0},
        {1.9, 1},
        {-1.9, -1},
        {maxTimeValue, maxTimeValue},
        {-maxTimeValue, -maxTimeValue},
        {maxTimeValue + 1, nan},
        {-maxTimeValue - 1, nan},
        {nan, nan},
        {infinity, nan},
        {-infinity, nan},
    };
    for (const Case &c : cases) {
        double result = timeClip(c.input);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(result)) << c.input;
        else
            EXPECT_EQ(result, c.expected) << c.input;
    }
}

TEST(DateMathEquivalentYear, KeepsWeekdaysAndLeapYearsWithinTheSupportedRange)
{
    // The lower bound is the current year capped at 2010, and the current year is past 2010.
    EXPECT_EQ(equivalentYearForDST(2010), 2010);
    // The function moves by multiples of 28 years into 2010 to 2037: 2038 - 28 = 2010, 2009 + 28 =
    // 2037, 1970 + 56 = 2026.
    EXPECT_EQ(equivalentYearForDST(2037), 2037);
    EXPECT_EQ(equivalentYearForDST(2038), 2010);
    EXPECT_EQ(equivalentYearForDST(2040), 2012);
    EXPECT_EQ(equivalentYearForDST(2009), 2037);
    EXPECT_EQ(equivalentYearForDST(1970), 2026);

    // Within 1901...2099 every fourth year is a leap year, so the 28-year cycle is exact there.
    for (int year = 1901; year <= 2099; ++year) {
        int equivalent = equivalentYearForDST(year);
        ASSERT_GE(equivalent, 2010) << year;
        ASSERT_LE(equivalent, 2037) << year;
        ASSERT_EQ(isLeapYear(equivalent), isLeapYear(year)) << year;
        // The same weekday on 1 January and the same leap status make every date of the two years
        // fall on the same weekday. It works because 28 years with seven leap days are 10,227
        // days, exactly 1,461 weeks.
        ASSERT_EQ(msToWeekDay(dateToDaysFrom1970(equivalent, 0, 1) * msPerDay),
                  msToWeekDay(dateToDaysFrom1970(year, 0, 1) * msPerDay))
            << year;
    }
}

TEST(DateMathLocalTime, StandardOffsetComesFromTheZone)
{
    // Offsets are in milliseconds and leave out summer time whatever the season of the test run:
    // Lord Howe is 10.5 hours, or 37,800,000.
    struct Case {
        const char *zone;
        double expected;
    } cases[] = {
        {"UTC", 0},
        {"Europe/Berlin", 3600000},
        {"America/New_York", -18000000},
        {"Asia/Kolkata", 19800000},
        {"Australia/Lord_Howe", 37800000},
    };
    for (const Case &c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(calculateUTCOffset(), c.expected) << c.zone;
    }
}

TEST(DateMathLocalTime, DaylightSavingBoundariesInBerlin)
{
    ScopedTimeZone zone("Europe/Berlin");
    const double standard = 3600000;
    // 2021: summer time from 28 March 01:00 UTC to 31 October 01:00 UTC.
    double springForward = utcMilliseconds(2021, 3, 28, 1);
    double fallBack = utcMilliseconds(2021, 10, 31, 1);
    // The switch moment itself already belongs to the new period, so each change is checked one
    // millisecond before and exactly at it.
    struct Case {
        double ms;
        double expected;
    } cases[] = {
        {utcMilliseconds(2021, 1, 15), 0},
        {springForward - 1, 0},
        {springForward, 3600000},
        {utcMilliseconds(2021, 7, 1, 12), 3600000},
        {fallBack - 1, 3600000},
        {fallBack, 0},
        {utcMilliseconds(2021, 12, 31, 23, 59, 59), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(calculateDSTOffset(c.ms, standard), c.expected) << c.ms;
}

TEST(DateMathLocalTime, YearsOutsideThe32BitRangeBorrowAnEquivalentYear)
{
    ScopedTimeZone zone("Europe/Berlin");
    const double standard = 3600000;
    // Summer and winter far before 1901 and after 2038 follow today's rules of the equivalent year.
    double julyOffsetDays[] = {dateToDaysFrom1970(1800, 6, 1), dateToDaysFrom1970(2100, 6, 1),
                               dateToDaysFrom1970(-5000, 6, 1), dateToDaysFrom1970(275000, 6, 1)};
    for (double days : julyOffsetDays)
        EXPECT_EQ(calculateDSTOffset(days * msPerDay + 12 * msPerHour, standard), 3600000) << days;
    double januaryOffsetDays[] = {dateToDaysFrom1970(1800, 0, 15), dateToDaysFrom1970(2100, 0, 15)};
    for (double days : januaryOffsetDays)
        EXPECT_EQ(calculateDSTOffset(days * msPerDay, standard), 0) << days;

    // The switch day moves with the equivalent year: 2050 behaves like 2022, whose summer time
    // began on Sunday 27 March at 01:00 UTC.
    ASSERT_EQ(equivalentYearForDST(2050), 2022);
    double switchMoment = dateToDaysFrom1970(2050, 2, 27) * msPerDay + msPerHour;
    // 2050 - 28 = 2022, so the switch is expected on the same day of the year as in 2022.
    EXPECT_EQ(calculateDSTOffset(switchMoment - 1, standard), 0);
    EXPECT_EQ(calculateDSTOffset(switchMoment, standard), 3600000);

    // Far outside the time-value range there is no daylight saving to compute.
    EXPECT_EQ(calculateDSTOffset(1e300, standard), 0);
    EXPECT_EQ(calculateDSTOffset(std::nan(""), standard), 0);
}

TEST(DateMathLocalTime, UTCHasNoDaylightSaving)
{
    ScopedTimeZone zone("UTC");
    // The extreme time values also exercise the path through an equivalent year, which must not
    // invent an offset in UTC.
    for (double ms : {0.0, utcMilliseconds(2021, 7, 1), -maxTimeValue, maxTimeValue})
        EXPECT_EQ(calculateDSTOffset(ms, 0), 0) << ms;
}

TEST(DateMathTime, CurrentTimeIsWholeMilliseconds)
{
    double now = jsCurrentTime();
    EXPECT_EQ(now, std::floor(now));
    // Relies on the machine's clock being set to a date after the start of 2020.
    EXPECT_GT(now, utcMilliseconds(2020, 1, 1));
}

TEST(GregorianDateTimeTest, CopiesOwnTheirZoneText)
{
    std::tm source = {};
    // Years count from 1900 and months from 0, so this is December 2026.
    source.tm_year = 126;
    source.tm_mon = 11;
    source.tm_mday = 19;
    source.tm_isdst = 0;
    source.tm_gmtoff = 3600;
    // A separate local array gives the text an address that the pointer comparison below can tell
    // apart from the object's own copy.
    char zoneName[] = "CET";
    source.tm_zone = zoneName;

    GregorianDateTime date(source);
    EXPECT_EQ(date.year, 126);
    EXPECT_EQ(date.utcOffset, 3600);
    ASSERT_NE(date.timeZone, nullptr);
    EXPECT_STREQ(date.timeZone.get(), "CET");
    EXPECT_NE(date.timeZone.get(), zoneName);

    GregorianDateTime copy;
    copy.copyFrom(date);
    ASSERT_NE(copy.timeZone, nullptr);
    EXPECT_NE(copy.timeZone.get(), date.timeZone.get());
    // Freeing the first object's text shows that the copy does not lean on it.
    date.timeZone.reset();
    EXPECT_STREQ(copy.timeZone.get(), "CET");

    copy = GregorianDateTime();
    EXPECT_EQ(copy.timeZone, nullptr);

    // The object here is a temporary that is gone once the statement ends, so a tm_zone pointing
    // into its text would dangle; toTM leaves the pointer null and the offset 0.
    std::tm back = GregorianDateTime(source).toTM();
    EXPECT_EQ(back.tm_mday, 19);
    EXPECT_EQ(back.tm_gmtoff, 0);
    EXPECT_EQ(back.tm_zone, nullptr);
}
