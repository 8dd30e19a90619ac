/*
 * Turns lists of date components into time values, both for building a new date and for changing
 * part of an existing one, and compares the results with tables. Each row goes through an
 * Arguments object, whose reader hands out the doubles by index and logs every index asked for, so
 * one helper serves the tests of results and those of read order. Rows for setters are routed by
 * runSetter to the function that their kind selects. The zone is set before the DateCache is
 * built, because a cache keeps its offset until it is reset.
 */
#include "DateComponents.h"
#include "DateCache.h"

#include "DateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace VS;
using DateTest::ScopedTimeZone;

namespace {

const double NaN = std::nan("");
const double infinity = INFINITY;

// Arguments as ToNumber would give them, with a log of which ones were read.
struct Arguments {
    std::vector<double> values;
    // Indexes in the order they were asked for; a repeated read would show up as a repeated entry.
    std::vector<size_t> reads;

    // The returned function captures this and appends to reads, so the Arguments object must
    // outlive it and stay at the same address while it is in use.
    DateArgumentReader reader()
    {
        return [this](size_t index) {
            reads.push_back(index);
            // at() throws for an index past the end, so code that ignores count() makes the test
            // fail instead of reading stray memory.
            return values.at(index);
        };
    }
    size_t count() const { return values.size(); }
};

// Months count from 1 here but from 0 in the argument lists, so {2000, 0} pairs with utc(2000, 1,
// 1). Years are taken literally: utc(99, 1, 1) lies in the first century, whereas the arguments
// {99, 0} mean 1999. For example, utc(1970, 1, 2, 1) is 1 * 86,400,000 + 3,600,000 = 90,000,000.
double utc(double year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return dateToDaysFrom1970(year, month - 1, day) * msPerDay + hour * msPerHour + minute * msPerMinute +
           second * msPerSecond + ms;
}

void expectSameTime(double actual, double expected, const std::string &what)
{
    // NaN compares unequal even to itself, so EXPECT_EQ could never confirm an expected invalid
    // date.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what << ": got " << actual;
    else
        EXPECT_EQ(actual, expected) << what;
}

std::string describe(const std::vector<double> &values)
{
    std::string text = "(";
    for (size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    return text + ")";
}

} // namespace

TEST(DateComponentsFromArguments, UTCTable)
{
    // The rows are computed as UTC, so a zone with a non-zero offset is set on purpose: a local
    // offset slipping into the result would shift it by at least an hour.
    ScopedTimeZone zone("Europe/Berlin");
    // Two rows pass the same number, 2^31, in different places. As hours it comes to about 7.73e15
    // ms, inside the limit of 8.64e15, so the date is valid; as a day of the month it comes to
    // about 1.86e17 ms, so the result is NaN. The range is checked on the finished sum, which is
    // why single components may be huge.
    struct Case {
        std::vector<double> arguments;
        double expected;
    } cases[] = {
        {{}, NaN},
        {{2000}, NaN},
        {{2000, 0}, 946684800000},
        {{99, 0}, utc(1999, 1, 1)},
        {{0, 0}, utc(1900, 1, 1)},
        {{100, 0}, utc(100, 1, 1)},
        {{-1, 0}, utc(-1, 1, 1)},
        {{2000.9, 0.9, 1.9}, 946684800000},
        {{2000, 12}, utc(2001, 1, 1)},
        {{2000, -1}, utc(1999, 12, 1)},
        {{2000, 0, 0}, utc(1999, 12, 31)},
        {{2000, 1, 30}, utc(2000, 3, 1)},
        {{2000, 0, 1, 25}, utc(2000, 1, 2, 1)},
        {{2000, 0, 1, -1}, utc(1999, 12, 31, 23)},
        // Every component is a whole number, the millisecond as well.
        {{2000, 0, 1, 0, 0, 0, 0.9}, 946684800000},
        {{2000, 0, 1, 0, 0, 0, -0.5}, 946684800000},
        {{2000, 0, 1, 0, 0, 0, 1e300}, NaN},
        {{2000, 0, 1, 0, 0, 0, NaN}, NaN},
        {{2000, 0, NaN}, NaN},
        {{NaN, 0}, NaN},
        {{2000, NaN}, NaN},
        // Infinite components make the date invalid instead of truncating to 0.
        {{infinity, 0}, NaN},
        {{2000, -infinity}, NaN},
        {{2000, 0, 1, infinity}, NaN},
        // The range ends exactly at the extreme time values.
        {{275760, 8, 13}, maxTimeValue},
        {{275760, 8, 13, 0, 0, 0, 1}, NaN},
        {{-271821, 3, 20}, -maxTimeValue},
        {{-271821, 3, 19, 23, 59, 59, 999}, NaN},
        {{300000, 0}, NaN},
        {{-2147483648.0, 0}, NaN},
        {{2000, 2147483647.0, 2147483647.0, 2147483647.0, 2147483647.0, 2147483647.0}, NaN},
        // Components are not truncated to 32 bits.
        {{4294967296.0 + 2000, 0}, NaN},
        {{1970, 0, 1, 2147483648.0}, 2147483648.0 * msPerHour},
        {{1970, 0, 4294967296.0 / 2}, NaN},
        // Hours, minutes, seconds and milliseconds are added in that order, in doubles: 60,000 is
        // rounded to the nearest multiple of 512 next to hours of 2^40.
        {{1970, 0, 1, 1099511627776.0, 1, 0, -3958241859993600000.0}, 59904},
    };
    DateCache cache;
    for (Case &c : cases) {
        // A new object for each row starts with an empty read log.
        Arguments arguments{c.arguments, {}};
        expectSameTime(timeValueFromArguments(cache, arguments.reader(), arguments.count(), true), c.expected,
                       describe(c.arguments));
    }
}

TEST(DateComponentsFromArguments, LocalTimeIncludesDaylightSaving)
{
    ScopedTimeZone zone("Europe/Berlin");
    DateCache cache;
    // The offset in force at the local time is subtracted. Midnight on 1 January 2000 loses one
    // hour, 946684800000 - 3600000 = 946681200000, while noon on 1 July 2020 loses two and becomes
    // 10:00 UTC. The 1850 and 2100 rows lose two hours as well, because summer time is applied to
    // years far from the present too.
    struct Case {
        std::vector<double> arguments;
        double expected;
    } cases[] = {
        {{2000, 0}, 946681200000},
        {{2020, 6, 1, 12}, 1593597600000},
        {{1850, 6, 1, 14}, utc(1850, 7, 1, 12)},
        {{2100, 6, 1, 14}, utc(2100, 7, 1, 12)},
        // 30 minutes after the change back to winter time: the second 02:30 is taken.
        {{2021, 9, 31, 3, 30}, utc(2021, 10, 31, 2, 30)},
    };
    for (Case &c : cases) {
        Arguments arguments{c.arguments, {}};
        expectSameTime(timeValueFromArguments(cache, arguments.reader(), arguments.count(), false),
                       c.expected, describe(c.arguments));
    }
}

// In JavaScript, converting an argument to a number can run script code, so how many arguments are
// converted, and in which order, is visible to the caller.
TEST(DateComponentsFromArguments, ReadsEachArgumentOnceInOrder)
{
    ScopedTimeZone zone("UTC");
    DateCache cache;
    Arguments valid{{2000, 0, 1}, {}};
    // The result is dropped; this call is made for its read log.
    timeValueFromArguments(cache, valid.reader(), valid.count(), false);
    EXPECT_EQ(valid.reads, (std::vector<size_t>{0, 1, 2}));

    // An invalid component does not stop the conversion of the later ones.
    Arguments invalid{{2000, NaN, 1, 0}, {}};
    EXPECT_TRUE(std::isnan(timeValueFromArguments(cache, invalid.reader(), invalid.count(), false)));
    EXPECT_EQ(invalid.reads, (std::vector<size_t>{0, 1, 2, 3}));

    // Date.UTC(year) still converts the year before finding the month missing.
    Arguments yearOnly{{2000}, {}};
    EXPECT_TRUE(std::isnan(timeValueFromArguments(cache, yearOnly.reader(), yearOnly.count(), true)));
    EXPECT_EQ(yearOnly.reads, (std::vector<size_t>{0}));

    // Beyond the seventh, arguments are never looked at.
    Arguments extra{{2000, 0, 1, 0, 0, 0, 0, NaN}, {}};
    EXPECT_EQ(timeValueFromArguments(cache, extra.reader(), extra.count(), true), 946684800000);
    EXPECT_EQ(extra.reads, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6}));
}

namespace {

enum class Setter { Time, Date, Year };

struct SetterCase {
    Setter kind;
    // How many components the setter accepts, counted back from the smallest: for Time, 4 starts
    // at the hour and 1 is the millisecond alone; for Date, 3 starts at the year and 1 is the day
    // alone. Year rows carry a value that runSetter does not pass on.
    unsigned parts;
    // The time value before the change; NaN stands for an invalid date.
    double start;
    std::vector<double> arguments;
    double expected;
};

// Runs one row and, if reads is given, copies out the log after the call. The utc flag reaches the
// Time and Date setters but not setYearField, which takes neither a flag nor a part count.
double runSetter(DateCache &cache, const SetterCase &c, bool utc, std::vector<size_t> *reads = nullptr)
{
    Arguments arguments{c.arguments, {}};
    double result = NaN;
    switch (c.kind) {
    case Setter::Time:
        result = setTimeFields(cache, c.start, arguments.reader(), arguments.count(), c.parts, utc);
        break;
    case Setter::Date:
        result = setDateFields(cache, c.start, arguments.reader(), arguments.count(), c.parts, utc);
        break;
    case Setter::Year:
        result = setYearField(cache, c.start, arguments.reader(), arguments.count());
        break;
    }
    if (reads)
        *reads = arguments.reads;
    return result;
}

// 2026-12-19T13:05:09.042Z
const double base = utc(2026, 12, 19, 13, 5, 9, 42);

} // namespace

TEST(DateComponentsSetters, UTCTable)
{
    ScopedTimeZone zone("Europe/Berlin");
    // These names stand for the part counts that setTimeFields expects, not for values of the
    // fields.
    const unsigned hours = 4, minutes = 3, seconds = 2, milliseconds = 1;
    const unsigned fullYear = 3, month = 2, date = 1;
    // Components that are not passed keep their value from base, and the result carries: second -1
    // on 13:05:09.042 gives 13:04:59.042. This also explains why {275760, 8, 13} is NaN here: the
    // time of day kept from base pushes the last valid day past the limit. A full year of 99 stays
    // the year 99, unlike in the argument lists above.
    const SetterCase cases[] = {
        {Setter::Time, hours, base, {1}, utc(2026, 12, 19, 1, 5, 9, 42)},
        {Setter::Time, hours, base, {1.9}, utc(2026, 12, 19, 1, 5, 9, 42)},
        {Setter::Time, hours, base, {25}, utc(2026, 12, 20, 1, 5, 9, 42)},
        {Setter::Time, hours, base, {-1}, utc(2026, 12, 18, 23, 5, 9, 42)},
        {Setter::Time, hours, base, {1, 2, 3, 4}, utc(2026, 12, 19, 1, 2, 3, 4)},
        {Setter::Time, hours, base, {1, 2, 3, 4, NaN}, utc(2026, 12, 19, 1, 2, 3, 4)},
        {Setter::Time, hours, base, {}, NaN},
        {Setter::Time, hours, base, {NaN}, NaN},
        {Setter::Time, hours, base, {1, infinity}, NaN},
        {Setter::Time, hours, NaN, {1}, NaN},
        {Setter::Time, minutes, base, {60 * 24}, utc(2026, 12, 20, 13, 0, 9, 42)},
        {Setter::Time, minutes, base, {1, 2, 3}, utc(2026, 12, 19, 13, 1, 2, 3)},
        {Setter::Time, seconds, base, {0, 500.7}, utc(2026, 12, 19, 13, 5, 0, 500)},
        {Setter::Time, seconds, base, {-1}, utc(2026, 12, 19, 13, 4, 59, 42)},
        {Setter::Time, milliseconds, base, {1000}, utc(2026, 12, 19, 13, 5, 10, 0)},
        {Setter::Time, milliseconds, base, {-1}, utc(2026, 12, 19, 13, 5, 8, 999)},
        {Setter::Time, milliseconds, base, {infinity}, NaN},
        {Setter::Time, milliseconds, base, {1e300}, NaN},
        {Setter::Date, date, base, {0}, utc(2026, 11, 30, 13, 5, 9, 42)},
        {Setter::Date, date, base, {32}, utc(2027, 1, 1, 13, 5, 9, 42)},
        {Setter::Date, date, base, {}, NaN},
        {Setter::Date, date, NaN, {1}, NaN},
        {Setter::Date, month, base, {12}, utc(2027, 1, 19, 13, 5, 9, 42)},
        {Setter::Date, month, base, {-1}, utc(2025, 12, 19, 13, 5, 9, 42)},
        {Setter::Date, month, base, {1, 29}, utc(2026, 3, 1, 13, 5, 9, 42)},
        {Setter::Date, month, base, {1, NaN}, NaN},
        {Setter::Date, month, base, {}, NaN},
        {Setter::Date, month, NaN, {1}, NaN},
        {Setter::Date, fullYear, base, {2024, 1, 29}, utc(2024, 2, 29, 13, 5, 9, 42)},
        {Setter::Date, fullYear, base, {99}, utc(99, 12, 19, 13, 5, 9, 42)},
        {Setter::Date, fullYear, base, {300000}, NaN},
        {Setter::Date, fullYear, base, {275760, 8, 13}, NaN},
        {Setter::Date, fullYear, base, {-2147483648.0}, NaN},
        {Setter::Date, fullYear, base, {NaN}, NaN},
        {Setter::Date, fullYear, base, {2000, infinity}, NaN},
        // An invalid date starts over from the epoch for the full year only.
        {Setter::Date, fullYear, NaN, {2000}, 946684800000},
        {Setter::Date, fullYear, NaN, {2000, 5, 15}, utc(2000, 6, 15)},
    };
    // One cache serves all rows, so an answer remembered from one row must not disturb the next.
    DateCache cache;
    for (const SetterCase &c : cases) {
        expectSameTime(runSetter(cache, c, true), c.expected,
                       "kind " + std::to_string(static_cast<int>(c.kind)) + " parts " +
                           std::to_string(c.parts) + " start " + std::to_string(c.start) + " " +
                           describe(c.arguments));
    }
}

TEST(DateComponentsSetters, LocalTimeInBerlin)
{
    ScopedTimeZone zone("Europe/Berlin");
    // Saturday 27 March 2021, 12:00 CET; the next day is the first of summer time.
    const double saturdayNoon = utc(2021, 3, 27, 11);
    // Setters keep the local clock time, not the distance in milliseconds. Moving from Saturday
    // 12:00 CET (11:00 UTC) to day 28 gives 12:00 CEST, which is 10:00 UTC, so only 23 hours pass.
    // Year rows map 99 to 1999 but take 100 literally, and an invalid start date counts from local
    // midnight on 1 January.
    const SetterCase cases[] = {
        {Setter::Date, 1, saturdayNoon, {28}, utc(2021, 3, 28, 10)},
        {Setter::Time, 4, saturdayNoon + msPerDay, {12}, utc(2021, 3, 28, 10)},
        {Setter::Date, 2, saturdayNoon, {6, 1}, utc(2021, 7, 1, 10)},
        {Setter::Date, 3, NaN, {2000}, 946681200000},
        {Setter::Year, 1, NaN, {99}, utc(1999, 1, 1) - msPerHour},
        {Setter::Year, 1, saturdayNoon, {99}, utc(1999, 3, 27, 11)},
        {Setter::Year, 1, saturdayNoon, {2000}, utc(2000, 3, 27, 10)}, // summer time began on 26 March 2000
        {Setter::Year, 1, saturdayNoon, {100}, utc(100, 3, 27, 11)},
        {Setter::Year, 1, saturdayNoon, {}, NaN},
        {Setter::Year, 1, saturdayNoon, {NaN}, NaN},
        {Setter::Year, 1, saturdayNoon, {infinity}, NaN},
        {Setter::Year, 1, saturdayNoon, {300000}, NaN},
    };
    DateCache cache;
    for (const SetterCase &c : cases) {
        expectSameTime(runSetter(cache, c, false), c.expected,
                       "kind " + std::to_string(static_cast<int>(c.kind)) + " start " +
                           std::to_string(c.start) + " " + describe(c.arguments));
    }
}

TEST(DateComponentsSetters, ConvertEveryArgumentTheyTakeInOrder)
{
    ScopedTimeZone zone("UTC");
    DateCache cache;
    // The part count caps the reads: a Time setter with 2 parts given four arguments reads indexes
    // 0 and 1 and leaves the rest alone. With fewer arguments than parts, it reads just those that
    // were passed.
    struct Case {
        SetterCase setter;
        std::vector<size_t> reads;
    } cases[] = {
        // An invalid component or date does not stop the conversions.
        {{Setter::Time, 4, base, {NaN, 1, 2, 3}, NaN}, {0, 1, 2, 3}},
        {{Setter::Time, 2, base, {1, 2, 3, 4}, utc(2026, 12, 19, 13, 5, 1, 2)}, {0, 1}},
        {{Setter::Time, 4, NaN, {1, 2}, NaN}, {0, 1}},
        {{Setter::Date, 3, base, {2000, NaN, 1}, NaN}, {0, 1, 2}},
        {{Setter::Date, 1, NaN, {1}, NaN}, {0}},
        {{Setter::Date, 2, NaN, {1, 2, 3}, NaN}, {0, 1}},
        {{Setter::Year, 1, NaN, {NaN, 1}, NaN}, {0}},
    };
    for (const Case &c : cases) {
        std::vector<size_t> reads;
        expectSameTime(runSetter(cache, c.setter, true, &reads), c.setter.expected,
                       describe(c.setter.arguments));
        EXPECT_EQ(reads, c.reads) << describe(c.setter.arguments);
    }
}
