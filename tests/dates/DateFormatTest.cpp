/*
 * Compares the texts produced for dates with fixed strings: the toString and UTC forms, ISO text,
 * locale forms and the current time. Most tests first break a time value down into fields with
 * breakdown() and hand those to a formatter, which either returns a string or fills a buffer
 * supplied by the caller. The last test starts from the time value itself and lets dateText keep
 * the fields in a shared record.
 */
#include "DateFormat.h"
#include "DateCache.h"

#include "DateTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

using namespace VS;
using DateTest::ScopedTimeZone;
using DateTest::utcMilliseconds;

namespace {

// Builds a new cache for each call, so the zone in force at that moment is used and no reset is
// needed after a zone change.
GregorianDateTime breakdown(double ms, bool utc)
{
    DateCache cache;
    GregorianDateTime date;
    msToGregorianDateTime(cache, ms, utc, date);
    return date;
}

std::string isoText(double ms)
{
    char buffer[dateFormatBufferSize];
    // The time value is passed along with the fields because they stop at whole seconds, and the
    // text needs the milliseconds.
    formatISODateTime(breakdown(ms, true), ms, buffer);
    return buffer;
}

std::string localeText(double ms, LocaleDateTimeFormat format)
{
    char buffer[localeFormatBufferSize];
    size_t length = formatLocaleDate(breakdown(ms, false), format, buffer);
    // The returned length must count the characters without the terminating zero. EXPECT_EQ
    // records a mismatch and lets the helper still return the text for the caller's own check.
    EXPECT_EQ(length, std::string(buffer).size());
    return buffer;
}

// Whether text has the given shape: '#' stands for a digit, '@' for a letter, anything else for
// itself.
bool hasShape(const std::string &text, const std::string &shape)
{
    // Equal lengths are required first, so shape[i] stays in range in the loop and a longer year
    // cannot pass as a match.
    if (text.size() != shape.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // The character functions have undefined behaviour for negative values, which a plain char
        // can hold, so the character is converted first.
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool matches = shape[i] == '#'   ? std::isdigit(c) != 0
                       : shape[i] == '@' ? std::isalpha(c) != 0
                                         : text[i] == shape[i];
        if (!matches)
            return false;
    }
    return true;
}

} // namespace

TEST(DateFormatText, ToStringAndUTCStringInSeveralZones)
{
    // Each row gives one moment in both forms. For 1593597600000 in Berlin, 10:00 UTC plus one
    // hour of standard offset and one of summer time reads 12:00 with GMT+0200. One millisecond
    // before the epoch must show 23:59:59 of the previous day, so seconds round down, not towards
    // zero. Years below 1000 are padded to four digits.
    struct Case {
        const char *zone;
        double ms;
        const char *localText;
        const char *utcText;
    } cases[] = {
        {"UTC", 0, "Thu Jan 01 1970 00:00:00 GMT+0000 (UTC)", "Thu, 01 Jan 1970 00:00:00 GMT"},
        {"UTC", -1, "Wed Dec 31 1969 23:59:59 GMT+0000 (UTC)", "Wed, 31 Dec 1969 23:59:59 GMT"},
        {"Europe/Berlin", 0, "Thu Jan 01 1970 01:00:00 GMT+0100 (CET)", "Thu, 01 Jan 1970 00:00:00 GMT"},
        {"Europe/Berlin", 1593597600000, "Wed Jul 01 2020 12:00:00 GMT+0200 (CEST)",
         "Wed, 01 Jul 2020 10:00:00 GMT"},
        {"Europe/Berlin", 4118126400000, "Thu Jul 01 2100 14:00:00 GMT+0200 (CEST)",
         "Thu, 01 Jul 2100 12:00:00 GMT"},
        {"Europe/Berlin", -3771144000000, "Mon Jul 01 1850 14:00:00 GMT+0200 (CEST)",
         "Mon, 01 Jul 1850 12:00:00 GMT"},
        {"America/New_York", 1593597600000, "Wed Jul 01 2020 06:00:00 GMT-0400 (EDT)",
         "Wed, 01 Jul 2020 10:00:00 GMT"},
        {"America/New_York", 0, "Wed Dec 31 1969 19:00:00 GMT-0500 (EST)", "Thu, 01 Jan 1970 00:00:00 GMT"},
        {"Asia/Kolkata", 0, "Thu Jan 01 1970 05:30:00 GMT+0530 (IST)", "Thu, 01 Jan 1970 00:00:00 GMT"},
        {"UTC", maxTimeValue, "Sat Sep 13 275760 00:00:00 GMT+0000 (UTC)", "Sat, 13 Sep 275760 00:00:00 GMT"},
        {"UTC", -maxTimeValue, "Tue Apr 20 -271821 00:00:00 GMT+0000 (UTC)",
         "Tue, 20 Apr -271821 00:00:00 GMT"},
        {"UTC", -62135596800000, "Mon Jan 01 0001 00:00:00 GMT+0000 (UTC)", "Mon, 01 Jan 0001 00:00:00 GMT"},
    };
    for (const Case &c : cases) {
        // Must come before the breakdown() calls, which pick up the zone when they build their
        // cache.
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(dateToString(breakdown(c.ms, false)), c.localText) << c.zone << " " << c.ms;
        EXPECT_EQ(dateToUTCString(breakdown(c.ms, true)), c.utcText) << c.zone << " " << c.ms;
    }
}

TEST(DateFormatText, DateAndTimeHalves)
{
    ScopedTimeZone zone("Europe/Berlin");
    GregorianDateTime local = breakdown(utcMilliseconds(2026, 12, 19, 13, 5, 9), false);
    char buffer[dateFormatBufferSize];
    formatDate(local, buffer);
    EXPECT_STREQ(buffer, "Sat Dec 19 2026");
    formatTime(local, buffer);
    EXPECT_STREQ(buffer, "14:05:09 GMT+0100 (CET)");

    GregorianDateTime utc = breakdown(utcMilliseconds(2026, 12, 19, 13, 5, 9), true);
    // The buffer still holds the 23 characters of the previous text, and this one has 16, so the
    // comparison also shows that the formatter writes its own terminating zero.
    formatDateUTCVariant(utc, buffer);
    EXPECT_STREQ(buffer, "Sat, 19 Dec 2026");
    formatTimeUTC(utc, buffer);
    EXPECT_STREQ(buffer, "13:05:09 GMT");
}

TEST(DateFormatText, ISOText)
{
    struct Case {
        double ms;
        const char *expected;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {-1, "1969-12-31T23:59:59.999Z"},
        {1797685509042, "2026-12-19T13:05:09.042Z"},
        {-62135596800000, "0001-01-01T00:00:00.000Z"},
        // Both sides of the four-digit years, which are written without the formatted print.
        {-62167219200000, "0000-01-01T00:00:00.000Z"},
        {253402300799999, "9999-12-31T23:59:59.999Z"},
        // Other years take six digits and a sign.
        {253402300800000, "+010000-01-01T00:00:00.000Z"},
        {-62198755200000, "-000001-01-01T00:00:00.000Z"},
        {maxTimeValue, "+275760-09-13T00:00:00.000Z"},
        {-maxTimeValue, "-271821-04-20T00:00:00.000Z"},
    };
    // ISO text is in UTC; a zone with an offset makes any use of local fields visible.
    ScopedTimeZone zone("Europe/Berlin");
    for (const Case &c : cases)
        EXPECT_EQ(isoText(c.ms), c.expected) << c.ms;
}

TEST(DateFormatLocale, CurrentYearsAreFormattedByTheCLibrary)
{
    ScopedTimeZone zone("UTC");
    double ms = utcMilliseconds(2026, 12, 19, 13, 5, 9);
    // These are the forms of the C locale, which a program uses until it calls setlocale.
    EXPECT_EQ(localeText(ms, LocaleDateAndTime), "Sat Dec 19 13:05:09 2026");
    EXPECT_EQ(localeText(ms, LocaleDate), "12/19/26");
    EXPECT_EQ(localeText(ms, LocaleTime), "13:05:09");
}

TEST(DateFormatLocale, YearsOutsideThePlatformRangeShowTheRealYear)
{
    ScopedTimeZone zone("UTC");
    // 1850 is formatted as an equivalent year whose digits are then replaced.
    EXPECT_EQ(localeText(-3771144000000, LocaleDateAndTime), "Mon Jul  1 12:00:00 1850");
    EXPECT_EQ(localeText(-3771144000000, LocaleTime), "12:00:00");
    EXPECT_EQ(localeText(4118126400000, LocaleDateAndTime), "Thu Jul  1 12:00:00 2100");

    // The real year's whole text replaces the substitute, whatever its length.
    double year12345 = dateToDaysFrom1970(12345, 0, 1) * msPerDay;
    std::string text = localeText(year12345, LocaleDateAndTime);
    // The weekday is matched only as three letters, so the row pins down the year and the layout
    // without stating which day it was.
    EXPECT_TRUE(hasShape(text, "@@@ Jan  1 00:00:00 12345")) << text;
    double year5 = dateToDaysFrom1970(5, 0, 1) * msPerDay;
    text = localeText(year5, LocaleDateAndTime);
    EXPECT_TRUE(hasShape(text, "@@@ Jan  1 00:00:00 5")) << text;
    text = localeText(-maxTimeValue, LocaleDateAndTime);
    EXPECT_EQ(text, "Tue Apr 20 00:00:00 -271821");

    // A text that shows no four-digit year is left as the C library wrote it.
    int substitute = equivalentYearForDST(1850);
    char expected[16];
    std::snprintf(expected, sizeof(expected), "07/01/%02d", substitute % 100);
    EXPECT_EQ(localeText(-3771144000000, LocaleDate), expected);
}

TEST(DateFormatCurrentTime, LooksLikeToString)
{
    ScopedTimeZone zone("UTC");
    DateCache cache;
    std::string text = currentLocalTimeString(cache);
    // The text shows the present moment, so only its shape can be checked.
    EXPECT_TRUE(hasShape(text, "@@@ @@@ ## #### ##:##:## GMT+0000 (UTC)")) << text;

    ScopedTimeZone kolkata("Asia/Kolkata");
    // Without the reset the cache would go on using the offset it took under UTC.
    cache.reset();
    text = currentLocalTimeString(cache);
    EXPECT_NE(text.find("GMT+0530 (IST)"), std::string::npos) << text;
}

TEST(DateFormatDateText, EveryTextOfADateObject)
{
    ScopedTimeZone zone("Europe/Berlin");
    DateCache cache;
    // The extra 42 ms should appear in the ISO text and nowhere else.
    const double t = 1593597600042; // 2020-07-01T10:00:00.042Z
    struct Case {
        DateText kind;
        const char *expected;
    } cases[] = {
        {DateText::String, "Wed Jul 01 2020 12:00:00 GMT+0200 (CEST)"},
        {DateText::DateString, "Wed Jul 01 2020"},
        {DateText::TimeString, "12:00:00 GMT+0200 (CEST)"},
        {DateText::UTCString, "Wed, 01 Jul 2020 10:00:00 GMT"},
        {DateText::ISOString, "2020-07-01T10:00:00.042Z"},
        {DateText::LocaleString, "Wed Jul  1 12:00:00 2020"},
        {DateText::LocaleDateString, "07/01/20"},
        {DateText::LocaleTimeString, "12:00:00"},
    };
    // Kept across all rows, so later kinds are answered from a record that earlier ones filled,
    // with local and UTC kinds taking turns. The invalid date has its own pointer so that the two
    // do not mix.
    std::shared_ptr<DateInstanceData> data;
    std::shared_ptr<DateInstanceData> invalidData;
    for (const Case &c : cases) {
        EXPECT_EQ(dateText(cache, data, t, c.kind), c.expected) << static_cast<int>(c.kind);
        EXPECT_EQ(dateText(cache, invalidData, std::nan(""), c.kind), "Invalid Date")
            << static_cast<int>(c.kind);
    }
}
