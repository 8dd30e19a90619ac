/*
 * Compares date texts with the millisecond values they must parse to, and expects NaN where a text
 * must be refused. The tables of accepted and rejected texts go through a helper that sets a local
 * zone and parses with a new cache. Other tests call the overload that knows no local zone, to
 * look at the zone details it reports and at its day arithmetic. The last group goes through
 * DateCache::parseDate, which takes UTF-16 units and remembers its last text. Tests whose result
 * could depend on local time set TZ for a scope, so the machine's own zone doesn't matter.
 */
#include "DateParser.h"
#include "DateCache.h"

#include "DateTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace VS;
using DateTest::ScopedTimeZone;
using DateTest::utcMilliseconds;

namespace {

// Builds a new DateCache per call because a cache keeps its last answer across a zone change, as
// RemembersTheLastTextUntilReset shows. A shared one could answer the second zone with the first
// zone's result.
double parseInZone(const char *zone, const char *text)
{
    // Declared before the cache, so TZ is already set when the cache is built and is restored
    // after the cache is destroyed.
    ScopedTimeZone scope(zone);
    DateCache cache;
    return parseDateFromNullTerminatedCharacters(cache, text);
}

} // namespace

// The first three letters decide, in either case, and what follows them is ignored: "Jan29" gives
// 0. Fewer than three letters give -1. "anf" and "ebm" occur inside the joined names "janfebmar"
// at positions 1 and 4, so a lookup in such a string must accept a match at multiples of three
// only.
TEST(DateParserFindMonth, Table)
{
    struct Case {
        const char *text;
        int expected;
    } cases[] = {
        {"jan", 0},    {"Feb", 1},  {"MAR", 2},  {"aPr", 3},  {"May", 4},       {"june", 5},     {"Jul", 6},
        {"August", 7}, {"Sept", 8}, {"oct", 9},  {"nov", 10}, {"December", 11}, {"ja", -1},      {"", -1},
        {"xyz", -1},   {"anf", -1}, {"ebm", -1}, {"1an", -1}, {"Jan29", 0},     {"Tuesday", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(findMonth(c.text), c.expected) << c.text;
}

// Texts that name their zone parse to the same moment in every local zone.
TEST(DateParserAccepted, TextsWithAZone)
{
    // The offset named in the text is subtracted: GMT+01:30 is 90 minutes ahead, so midnight there
    // is -90 * 60000 = -5400000. Two-digit years split at 50, with 49 read as 2049 and 50 as 1950.
    // The weekday isn't checked against the date, as 9 January 1999 was a Saturday and is accepted
    // as a Wednesday.
    struct Case {
        const char *text;
        double expected;
    } cases[] = {
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Thu, 01 Jan 1970 00:00:00 GMT+0100", -3600000},
        {"Thu, 01 Jan 1970 00:00:00 GMT+01:30", -5400000},
        {"Thu, 01 Jan 1970 00:00:00 GMT-0130", 5400000},
        {"Thu, 01 Jan 1970 00:00:00 GMT-00:30", 1800000},
        {"Thu, 01 Jan 1970 00:00:00 +0100", -3600000},
        {"Thu, 01 Jan 1970 00:00:00 UTC", 0},
        {"Thu, 01 Jan 1970 00:00:00 UT", 0},
        {"1 Jan 70 00:00 UTC", 0},
        {"Jan 1 00:00:00 GMT 1970", 0},
        {"(note) Jan 1 1970 00:00 GMT", 0},
        {"Jan 1 (a (nested) note) 1970 00:00 GMT", 0},
        {"Jan 1 1970 00:00 GMT (unclosed note", 0},
        {"  Jan 1 1970 00:00 gmt  ", 0},
        {"Jan 1 1970 12:00 AM GMT", 0},
        {"Jan 1 1970 12:30 pm GMT", 45000000},
        {"Jan 1 1970 01:00 PM GMT", 46800000},
        {"Jan 1 1970 00:00 EST", 18000000},
        {"Jan 1 1970 00:00 edt", 14400000},
        {"Jan 1 1970 00:00 CST", 21600000},
        {"Jan 1 1970 00:00 CDT", 18000000},
        {"Jan 1 1970 00:00 MST", 25200000},
        {"Jan 1 1970 00:00 MDT", 21600000},
        {"Jan 1 1970 00:00 PST", 28800000},
        {"Jan 1 1970 00:00 PDT", 25200000},
        {"1970/01/01 00:00 GMT", 0},
        {"Jan 1, 1970 GMT", 0},
        {"Jan 1 1970 GMT", 0},
        {"Jan 1 1970 00:00:00 GMT", 0},
        {"January29 1970 GMT", 29 * 86400000.0 - 86400000.0},
        {"Tue, 09 Nov 1999 23:12:40 GMT", 942189160000},
        {"09-Nov-99 23:12:40 GMT", 942189160000},
        {"Tuesday, 09-Nov-99 23:12:40 GMT", 942189160000},
        {"Wednesday January 09 1999 23:12:40 GMT", 915923560000},
        {"January 09 23:12:40 GMT 1999", 915923560000},
        {"Dec 25, 2009 10:00 PM EST", 1261796400000},
        {"Dec 25 2009 10:00 +0100", 1261731600000},
        {"Jan 1 2040 GMT", 2208988800000},
        {"Jun 15 2034 GMT", 2033942400000},
        {"1/1/49 GMT", 2493072000000},
        {"1/1/50 GMT", -631152000000},
    };
    // Under UTC alone, a local offset wrongly added to these texts would be zero and go unnoticed.
    // Berlin makes it show.
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        for (const Case &c : cases)
            EXPECT_EQ(parseInZone(zone, c.text), c.expected) << zone << ": " << c.text;
    }
}

// Without a zone the text is local time, daylight saving included.
TEST(DateParserAccepted, TextsInLocalTime)
{
    // The last three rows are one moment, 10:00 UTC: 12:00 in Berlin at +2, 06:00 in New York at
    // -4 and 15:30 in Kolkata at +5:30. The first two need the summer offset, not the standard
    // one.
    struct Case {
        const char *zone;
        const char *text;
        double expected;
    } cases[] = {
        {"UTC", "12/25/2009", 1261699200000},
        {"UTC", "12/25/2009 10:00", 1261735200000},
        {"UTC", "2009/12/25 10:00", 1261735200000},
        {"UTC", "Jan 1 1970", 0},
        {"Europe/Berlin", "12/25/2009", 1261699200000 - 3600000},
        {"Europe/Berlin", "Jan 1 1970 00:00", -3600000},
        {"Europe/Berlin", "Jul 1 2020 12:00", 1593597600000},
        {"America/New_York", "Jul 1 2020 06:00", 1593597600000},
        {"Asia/Kolkata", "Jul 1 2020 15:30", 1593597600000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseInZone(c.zone, c.text), c.expected) << c.zone << ": " << c.text;
}

// These years lie one inside the limits that the rejected table refuses. The results are far
// beyond what a Date can hold, so this also shows that the parser doesn't clip; that is a separate
// step.
TEST(DateParserAccepted, LargestNumbersBelowThe32BitLimits)
{
    bool haveTZ;
    int offset;
    EXPECT_EQ(parseDateFromNullTerminatedCharacters("Jan 1 2147483646 GMT", haveTZ, offset),
              dateToDaysFrom1970(2147483646.0, 0, 1) * msPerDay);
    EXPECT_EQ(parseDateFromNullTerminatedCharacters("Jan 1 -2147483647 GMT", haveTZ, offset),
              dateToDaysFrom1970(-2147483647.0, 0, 1) * msPerDay);
}

// The entries cover missing parts, fields out of range and leftover text. Slashed dates are month
// first unless they start with the year, so 13/01/1970 has no valid month. With AM or PM the hour
// may not exceed 12. The last zone entry stays below the number limit, but 60 + 2147483646 minutes
// would not fit in an int.
TEST(DateParserRejected, Table)
{
    const char *texts[] = {
        "",
        "   ",
        "(only a note)",
        "Jan",
        "Jan 1",
        "Jan 32 1970",
        "Jan 1 1970 13:00 PM GMT",
        "Jan 1 1970 13:00 AM GMT",
        "Jan 1 1970 24:00",
        "Jan 1 1970 10:60",
        "Jan 1 1970 10:00:60",
        "Jan 1 1970 10",
        "Jan 1 1970 10.00",
        "Jan 1 1970 GMT+10000",
        "Jan 1 1970 GMT-10000",
        "Jan 1 1970 GMT+01:",
        "Jan 1 1970 GMT junk",
        "Jan 1 1970 )",
        "Foo 1 1970",
        "1 Foo 1970",
        "1 Jan",
        "13/01/1970",
        "0/01/1970",
        "1/0/1970",
        "1/32/1970",
        "1/1/",
        "1970/",
        "1970/01",
        "1970/01/",
        "1970/x/01",
        "1970/13/01",
        "Jan 1, GMT",
        "Jan 1 10:00",
        "Jan 1 10:00 GMT",
        // Numbers are read with the limits of a 32-bit strtol.
        "Jan 1 2147483647 GMT",
        "Jan 1 -2147483648 GMT",
        "Jan 1 99999999999999999999 GMT",
        "2147483647/01/01",
        "Jan 1 1970 00:00 GMT+01:2147483647",
        "Jan 1 1970 00:00 GMT+01:2147483646",
    };
    for (const char *zone : {"UTC", "Europe/Berlin"}) {
        // NaN compares unequal even to itself, so the check has to be isnan and not EXPECT_EQ.
        for (const char *text : texts)
            EXPECT_TRUE(std::isnan(parseInZone(zone, text))) << zone << ": \"" << text << "\"";
    }
}

// This overload returns the clock reading as if it were UTC and leaves the zone to its caller, so
// ms is 0 in every row. The offset is in minutes east of UTC: EST gives -300, and 0 - (-300 *
// 60000) = 18000000 is the value TextsWithAZone expects.
TEST(DateParserText, ReportsTheZoneItRead)
{
    struct Case {
        const char *text;
        bool haveTZ;
        int offset;
    } cases[] = {
        {"Jan 1 1970 00:00", false, 0},
        {"Jan 1 1970 00:00 GMT", true, 0},
        {"Jan 1 1970 00:00 EST", true, -300},
        {"Jan 1 1970 00:00 GMT+0530", true, 330},
        {"Jan 1 1970 00:00 -08:00", true, -480},
        // A zone name after GMT is still looked up.
        {"Jan 1 1970 00:00 GMTPST", true, -480},
    };
    for (const Case &c : cases) {
        // Both outputs start with values that no row expects, so a parser that leaves one
        // untouched fails.
        bool haveTZ = !c.haveTZ;
        int offset = 12345;
        double ms = parseDateFromNullTerminatedCharacters(c.text, haveTZ, offset);
        EXPECT_EQ(ms, 0) << c.text;
        EXPECT_EQ(haveTZ, c.haveTZ) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

// The parser's day arithmetic must agree with the calendar arithmetic of Date.UTC for every year,
// including the centuries where naive floating-point formulas slip by a day.
TEST(DateParserText, DayArithmeticAgreesWithCalendar)
{
    // Steps of 7 years reach every position in the four-year leap cycle, and also the century
    // years 1000, 1700 and 2400, of which only 2400 is a leap year.
    for (int year = 1000; year <= 3000; year += 7) {
        for (int month = 0; month < 12; month += 5) {
            // Months in the text count from 1, while dateToDaysFrom1970 counts them from 0.
            std::string text = std::to_string(year) + "/" + std::to_string(month + 1) + "/1 GMT";
            bool haveTZ;
            int offset;
            double ms = parseDateFromNullTerminatedCharacters(text.c_str(), haveTZ, offset);
            ASSERT_EQ(ms, dateToDaysFrom1970(year, month, 1) * msPerDay) << text;
        }
    }
}

TEST(DateParserCache, RemembersTheLastTextUntilReset)
{
    const char *text = "Jan 1 1970 00:00";
    const std::u16string utf16(text, text + std::char_traits<char>::length(text));
    const auto *units = reinterpret_cast<const uint16_t *>(utf16.data());

    ScopedTimeZone utc("UTC");
    DateCache cache;
    EXPECT_EQ(cache.parseDate(units, utf16.size()), 0);
    {
        // The zone changes behind the engine's back: the remembered answer stays until a reset.
        ScopedTimeZone berlin("Europe/Berlin");
        // Same text, so the UTC answer comes back although TZ is now Berlin. After the reset the
        // text is parsed again, and local midnight lies one hour before midnight UTC.
        EXPECT_EQ(cache.parseDate(units, utf16.size()), 0);
        cache.reset();
        EXPECT_EQ(cache.parseDate(units, utf16.size()), -3600000);
    }
    // A different text is parsed, not answered from the cache.
    const std::u16string other = u"Jan 2 1970 00:00 GMT";
    EXPECT_EQ(cache.parseDate(reinterpret_cast<const uint16_t *>(other.data()), other.size()), 86400000);
    const std::u16string invalid = u"not a date";
    EXPECT_TRUE(
        std::isnan(cache.parseDate(reinterpret_cast<const uint16_t *>(invalid.data()), invalid.size())));
    // Repeats the text just refused, so a remembered NaN has to come back as NaN too.
    EXPECT_TRUE(
        std::isnan(cache.parseDate(reinterpret_cast<const uint16_t *>(invalid.data()), invalid.size())));
}

// Non-ASCII characters inside a parenthesised note are skipped with it. A lone surrogate outside
// one is leftover text and makes the date invalid.
TEST(DateParserCache, NonASCIITextIsJustUnmatchedCharacters)
{
    ScopedTimeZone utc("UTC");
    DateCache cache;
    const std::u16string withComment = u"Jan 1 1970 00:00 GMT (Mitteleurop\u00e4ische Zeit \u2603)";
    EXPECT_EQ(cache.parseDate(reinterpret_cast<const uint16_t *>(withComment.data()), withComment.size()), 0);
    const std::u16string loneSurrogate = u"Jan 1 1970 " + std::u16string(1, char16_t(0xD800));
    EXPECT_TRUE(std::isnan(
        cache.parseDate(reinterpret_cast<const uint16_t *>(loneSurrogate.data()), loneSurrogate.size())));
}

// A surrogate pair becomes one four-byte sequence, while a lone surrogate is encoded like any
// other 16-bit value instead of being refused or replaced: 0xD800 gives ED A0 80. The "x" after
// 0xDC00 must survive, so a stray low surrogate may not swallow its neighbour.
TEST(DateParserCache, LenientUTF8)
{
    struct Case {
        std::u16string input;
        std::string expected;
    } cases[] = {
        {u"abc", "abc"},
        {u"\u00e4", "\xC3\xA4"},
        {u"\u2603", "\xE2\x98\x83"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xD800)), "\xED\xA0\x80"},
        {std::u16string(1, char16_t(0xDC00)) + u"x", "\xED\xB0\x80x"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(utf8FromUTF16Lenient(reinterpret_cast<const uint16_t *>(c.input.data()), c.input.size()),
                  c.expected);
    }
}
