/*
 * Turns broken-down dates into English, ISO and locale texts. Control normally enters through
 * dateText, which asks the DateCache for UTC or local fields, depending on the text wanted, and
 * hands them to one formatter. The formatters write into a buffer the caller owns, and the
 * functions answering std::string join a date piece and a time piece with a space. Day and month
 * names come from fixed tables, while the zone name and the locale forms come from strftime.
 * Validity is decided before formatting, so the formatters themselves have no error result.
 */
#include "DateFormat.h"

#include "DateCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace VS {

// The extern declaration in the header is what gives this array external linkage; a const at
// namespace scope would otherwise be private to this source file.
const char invalidDateText[] = "Invalid Date";

namespace {

const char *const weekdayName[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char *const monthName[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Indexed directly by LocaleDateTimeFormat, so the order here must follow the enumerator values:
// date and time, date, time.
const char *const formatStrings[3] = {"%#c", "%#x", "%X"};

// weekDay counts from Sunday, the name table from Monday.
const char *weekdayNameOf(const GregorianDateTime &date)
{
    // Sunday (0) becomes (0 + 6) % 7 = 6, the last entry, and Monday (1) becomes 0. The inner
    // remainder lies in -6...6, so the index stays inside the table for any weekDay.
    return weekdayName[((date.weekDay % 7) + 6) % 7];
}

const char *monthNameOf(const GregorianDateTime &date)
{
    int month = date.month % 12;
    // The remainder of a negative month is negative in C++; without this step the table would be
    // read before its start.
    if (month < 0)
        month += 12;
    return monthName[month];
}

} // namespace

void formatDate(const GregorianDateTime &date, char (&buffer)[dateFormatBufferSize])
{
    // The year field counts from 1900, so 126 prints as 2026. %04d pads early years with zeros:
    // year 33 prints as 0033.
    std::snprintf(buffer, sizeof(buffer), "%s %s %02d %04d", weekdayNameOf(date), monthNameOf(date),
                  date.monthDay, date.year + 1900);
}

void formatDateUTCVariant(const GregorianDateTime &date, char (&buffer)[dateFormatBufferSize])
{
    std::snprintf(buffer, sizeof(buffer), "%s, %02d %s %04d", weekdayNameOf(date), date.monthDay,
                  monthNameOf(date), date.year + 1900);
}

void formatTime(const GregorianDateTime &date, char (&buffer)[dateFormatBufferSize])
{
    int32_t offset = date.utcOffset;
    // Negating in unsigned arithmetic gives the magnitude even for the smallest int32_t, whose
    // signed negation would overflow. An offset of -12600 seconds gives 12600, printed below as 03
    // and 30, hence GMT-0330.
    unsigned seconds = offset < 0 ? 0u - static_cast<unsigned>(offset) : static_cast<unsigned>(offset);
    char sign = offset >= 0 ? '+' : '-';

    char zoneName[48];
    std::tm time = date.toTM();
    // strftime answers 0 both for an empty name and for one that doesn't fit, and leaves the array
    // contents unspecified, so the text is emptied explicitly before it is tested.
    if (!std::strftime(zoneName, sizeof(zoneName), "%Z", &time))
        zoneName[0] = '\0';

    if (zoneName[0]) {
        std::snprintf(buffer, sizeof(buffer), "%02d:%02d:%02d GMT%c%02u%02u (%s)", date.hour, date.minute,
                      date.second, sign, seconds / 3600, (seconds / 60) % 60, zoneName);
    } else {
        std::snprintf(buffer, sizeof(buffer), "%02d:%02d:%02d GMT%c%02u%02u", date.hour, date.minute,
                      date.second, sign, seconds / 3600, (seconds / 60) % 60);
    }
}

void formatTimeUTC(const GregorianDateTime &date, char (&buffer)[dateFormatBufferSize])
{
    std::snprintf(buffer, sizeof(buffer), "%02d:%02d:%02d GMT", date.hour, date.minute, date.second);
}

void formatISODateTime(const GregorianDateTime &utc, double ms, char (&buffer)[dateFormatBufferSize])
{
    int year = utc.year + 1900;
    // The broken-down date has no millisecond field, so this part is taken from the time value
    // itself; utc and ms must therefore describe the same moment.
    int milliseconds = msToMilliseconds(ms);
    if (year >= 0 && year <= 9999) {
        // Every field has a fixed width here; writing the digits directly costs a fraction of the
        // formatted print.
        auto digits = [](char *at, int value, int width) {
            // Fills from the right, so leading zeros appear by themselves: 42 with width 3 becomes
            // 042. The value must not be negative and must fit the width, which is why this path
            // is limited to years 0...9999.
            for (int i = width - 1; i >= 0; --i, value /= 10)
                at[i] = static_cast<char>('0' + value % 10);
        };
        char *p = buffer;
        digits(p, year, 4);
        p[4] = '-';
        digits(p + 5, utc.month + 1, 2);
        p[7] = '-';
        digits(p + 8, utc.monthDay, 2);
        p[10] = 'T';
        digits(p + 11, utc.hour, 2);
        p[13] = ':';
        digits(p + 14, utc.minute, 2);
        p[16] = ':';
        digits(p + 17, utc.second, 2);
        p[19] = '.';
        digits(p + 20, milliseconds, 3);
        p[23] = 'Z';
        // The lambda writes no terminator, so it is set here; the text takes 25 bytes with it.
        p[24] = '\0';
        return;
    }
    // Years outside 0...9999 take the six-digit form with a sign, which parses back.
    std::snprintf(buffer, sizeof(buffer), "%+07d-%02d-%02dT%02d:%02d:%02d.%03dZ", year, utc.month + 1,
                  utc.monthDay, utc.hour, utc.minute, utc.second, milliseconds);
}

size_t formatLocaleDate(const GregorianDateTime &local, LocaleDateTimeFormat format,
                        char (&buffer)[localeFormatBufferSize])
{
    std::tm time = local.toTM();
    int realYear = local.year + 1900;
    bool yearSubstituted = realYear < 1900 || realYear > 2038;
    // Only the year is replaced, so weekday, month and day in the text remain those of the real
    // date.
    if (yearSubstituted)
        time.tm_year = equivalentYearForDST(realYear) - 1900;

    size_t length = std::strftime(buffer, sizeof(buffer), formatStrings[format], &time);
    if (!length) {
        buffer[0] = '\0';
        return 0;
    }
    // A time text has no year in it, so there is nothing to put back.
    if (!yearSubstituted || format == LocaleTime)
        return length;

    char substituteText[16];
    char realText[16];
    std::snprintf(substituteText, sizeof(substituteText), "%d", time.tm_year + 1900);
    std::snprintf(realText, sizeof(realText), "%d", realYear);
    // The first occurrence of the substitute's digits is taken for the year. With 2010 as the
    // lower bound, 1850 is formatted as 2018, and "2018" is then replaced by "1850".
    char *location = std::strstr(buffer, substituteText);
    if (!location)
        return length;

    // Splice the real year in place of the substitute; the text may grow or shrink.
    std::string text(buffer, length);
    text.replace(static_cast<size_t>(location - buffer), std::strlen(substituteText), realText);
    // A longer real year can push the text past the buffer; cutting it to one less than the size
    // keeps room for the NUL written below.
    if (text.size() >= sizeof(buffer))
        text.resize(sizeof(buffer) - 1);
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return text.size();
}

std::string dateToString(const GregorianDateTime &local)
{
    char date[dateFormatBufferSize];
    char time[dateFormatBufferSize];
    formatDate(local, date);
    formatTime(local, time);
    return std::string(date) + " " + time;
}

std::string dateToUTCString(const GregorianDateTime &utc)
{
    char date[dateFormatBufferSize];
    char time[dateFormatBufferSize];
    formatDateUTCVariant(utc, date);
    formatTimeUTC(utc, time);
    return std::string(date) + " " + time;
}

std::string currentLocalTimeString(DateCache &cache)
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    if (!localtime_r(&now, &local))
        return invalidDateText;

    GregorianDateTime date(local);
    // Replaces the offset the constructor took from the C library. The cache's offset is in
    // milliseconds and the field in seconds, hence the division; an hour is added when the C
    // library reports daylight saving in force.
    date.utcOffset = static_cast<int32_t>(cache.utcOffset() / msPerSecond) + (local.tm_isdst > 0 ? 3600 : 0);
    return dateToString(date);
}

std::string dateText(DateCache &cache, std::shared_ptr<DateInstanceData> &data, double t, DateText kind)
{
    // Decides which broken-down form is requested: these two texts show UTC fields, the rest show
    // local ones. A new UTC kind must be added here as well as in the switch.
    bool utc = kind == DateText::UTCString || kind == DateText::ISOString;
    const GregorianDateTime *date = cache.gregorianDateTime(data, t, utc);
    if (!date)
        return invalidDateText;

    char buffer[dateFormatBufferSize];
    char localeBuffer[localeFormatBufferSize];
    // Each case returns a std::string, so the characters are copied out before the local buffers
    // go away.
    switch (kind) {
    case DateText::String:
        return dateToString(*date);
    case DateText::DateString:
        formatDate(*date, buffer);
        return buffer;
    case DateText::TimeString:
        formatTime(*date, buffer);
        return buffer;
    case DateText::UTCString:
        return dateToUTCString(*date);
    case DateText::ISOString:
        formatISODateTime(*date, t, buffer);
        return buffer;
    case DateText::LocaleString:
        formatLocaleDate(*date, LocaleDateAndTime, localeBuffer);
        return localeBuffer;
    case DateText::LocaleDateString:
        formatLocaleDate(*date, LocaleDate, localeBuffer);
        return localeBuffer;
    case DateText::LocaleTimeString:
        formatLocaleDate(*date, LocaleTime, localeBuffer);
        return localeBuffer;
    }
    return invalidDateText;
}

} // namespace VS
