/*
 * Feeds ISO date texts to parseISODateTime and checks the time value it returns, or NaN for texts
 * it must refuse. No zone is set here: a text without an offset is read as UTC, so the results
 * must not depend on the machine's own zone.
 */
#include "DateISOParser.h"

#include "DateMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VS;

namespace {

double utc(double year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return dateToDaysFrom1970(year, month - 1, day) * msPerDay + hour * msPerHour + minute * msPerMinute +
           second * msPerSecond + ms;
}

} // namespace

TEST(DateISOParser, Accepted)
{
    // Missing parts take their lowest value, so 2009T10:11Z falls on 1 January. A negative offset
    // moves the time forward: 23:30 at -01:15 is 00:45 UTC on the next day.
    struct Case {
        const char *text;
        double expected;
    } cases[] = {
        {"1970", 0},
        {"2009-12", utc(2009, 12, 1)},
        {"2009-12-25", utc(2009, 12, 25)},
        {"2009-12-25T10:11", utc(2009, 12, 25, 10, 11)},
        {"2009-12-25T10:11:12", utc(2009, 12, 25, 10, 11, 12)},
        {"2009-12-25T10:11:12.345Z", utc(2009, 12, 25, 10, 11, 12, 345)},
        {"2009T10:11Z", utc(2009, 1, 1, 10, 11)},
        // Fractions of any length are whole milliseconds.
        {"2009-12-25T10:11:12.3Z", utc(2009, 12, 25, 10, 11, 12, 300)},
        {"2009-12-25T10:11:12.34567Z", utc(2009, 12, 25, 10, 11, 12, 345)},
        // The offset is subtracted, also across the day boundary.
        {"2009-12-25T00:30+01:00", utc(2009, 12, 24, 23, 30)},
        {"2009-12-25T23:30-01:15", utc(2009, 12, 26, 0, 45)},
        {"2009-12-25T24:00", utc(2009, 12, 26)},
        {"2000-02-29", utc(2000, 2, 29)},
        {"+275760-09-13T00:00:00.000Z", maxTimeValue},
        {"-271821-04-20T00:00:00.000Z", -maxTimeValue},
        {"-000001-12-31", utc(-1, 12, 31)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseISODateTime(c.text), c.expected) << c.text;
}

TEST(DateISOParser, Rejected)
{
    // Signed years need exactly six digits, and hour 24 is accepted only with zero minutes and
    // seconds. The last two texts lie one millisecond outside the valid range.
    const char *texts[] = {
        "",
        "197",
        "19700",
        "1970-1",
        "1970-01-1",
        "1970-00",
        "1970-13",
        "1970-01-00",
        "1970-01-32",
        "2009-02-29",
        "1900-02-29",
        "1970-01-01T",
        "1970-01-01T1:00",
        "1970-01-01T10",
        "1970-01-01T10:00:",
        "1970-01-01T10:00:00.",
        "1970-01-01T24:00:01",
        "1970-01-01T24:01",
        "1970-01-01T10:60",
        "1970-01-01T10:00:60",
        "1970-01-01T10:00+0100",
        "1970-01-01T10:00+24:00",
        "1970-01-01T10:00+01:60",
        "1970-01-01Z",
        "1970-01-01T10:00Zjunk",
        " 1970-01-01",
        "1970-01-01 ",
        "+1970-01-01",
        "+02009-01-01",
        "+275760-09-13T00:00:00.001Z",
        "-271821-04-19T23:59:59.999Z",
    };
    for (const char *text : texts)
        EXPECT_TRUE(std::isnan(parseISODateTime(text))) << '"' << text << '"';
}
