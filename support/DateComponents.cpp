/*
 * Builds and edits time values from numeric components. The setters split the old time value into
 * fields, replace those the arguments name, and join them again with gregorianDateTimeToMS and
 * timeClip. Many replaced fields are zeroed and their new value added as milliseconds instead, so
 * oversized or negative values carry over by plain addition. The broken-down date has no
 * millisecond field, so that part of the old value travels separately. The ok flag from toInt32
 * stops later arguments from being read once one is invalid.
 */
#include "DateComponents.h"

#include "DateCache.h"

#include <cmath>

namespace VS {

namespace {

const double notANumber = std::nan("");

double millisecondInSecond(double t)
{
    // Rounding down rather than toward zero keeps the answer in 0 to 999 before 1970 too: -1 gives
    // -1 + 1000 = 999.
    return t - std::floor(t / msPerSecond) * msPerSecond;
}

// Years are stored relative to 1900; a year so far out that this would overflow lies far beyond the
// time-value range, so refusing it changes no result.
bool storeFullYear(GregorianDateTime &date, int32_t fullYear)
{
    if (fullYear < INT32_MIN + 1900)
        return false;
    date.year = fullYear - 1900;
    return true;
}

// The two-digit rule of the constructor and setYear: 0...99 are years of the twentieth century.
bool storeYearArgument(GregorianDateTime &date, int32_t year)
{
    if (year >= 0 && year <= 99) {
        date.year = year;
        return true;
    }
    return storeFullYear(date, year);
}

} // namespace

int32_t toInt32(double number, bool &ok)
{
    ok = std::isfinite(number);
    if (!ok)
        return 0;
    const double twoTo32 = 4294967296.0;
    // Wraps modulo 2^32 and then reads the bits as signed: 4294967297 becomes 1, and -1 becomes
    // 4294967295, which reads back as -1.
    double wrapped = std::fmod(std::trunc(number), twoTo32);
    if (wrapped < 0)
        wrapped += twoTo32;
    uint32_t bits = static_cast<uint32_t>(wrapped);
    return static_cast<int32_t>(bits);
}

double timeValueFromArguments(DateCache &cache, const DateArgumentReader &readArgument, size_t count,
                              bool inputIsUTC)
{
    // Year and month are required; the later components only when given. Infinite components are
    // refused like NaN: truncating them to 0 would invent a date.
    for (size_t index = 0; index < 7; ++index) {
        if (index >= count) {
            if (index < 2)
                return notANumber;
            break;
        }
        // This pass reads all the components before any is used, stopping at the first bad one;
        // arguments past the seventh are never read.
        if (!std::isfinite(readArgument(index)))
            return notANumber;
    }

    bool ok;
    GregorianDateTime date;
    if (!storeYearArgument(date, toInt32(readArgument(0), ok)))
        return notANumber;
    date.month = toInt32(readArgument(1), ok);
    date.monthDay = count >= 3 ? toInt32(readArgument(2), ok) : 1;
    date.hour = count >= 4 ? toInt32(readArgument(3), ok) : 0;
    date.minute = count >= 5 ? toInt32(readArgument(4), ok) : 0;
    date.second = count >= 6 ? toInt32(readArgument(5), ok) : 0;
    // gregorianDateTimeToMS does not read this field; it finds the daylight-saving offset itself.
    date.isDST = -1;
    double milliseconds = count >= 7 ? readArgument(6) : 0;
    return timeClip(gregorianDateTimeToMS(cache, date, milliseconds, inputIsUTC));
}

double setTimeFields(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count,
                     unsigned parts, bool inputIsUTC)
{
    if (!count || std::isnan(t))
        return notANumber;

    GregorianDateTime date;
    msToGregorianDateTime(cache, t, inputIsUTC, date);

    // Surplus arguments are neither read nor converted.
    size_t used = count < parts ? count : parts;
    size_t index = 0;
    bool ok = true;
    double milliseconds = 0;
    if (parts >= 4 && index < used) {
        date.hour = 0;
        milliseconds += toInt32(readArgument(index++), ok) * msPerHour;
    }
    // At 10:15:20, setting the minutes to 90 leaves the hour at 10, zeroes the minute and adds
    // 5,400,000 ms, giving 11:30:20.
    if (parts >= 3 && index < used && ok) {
        date.minute = 0;
        milliseconds += toInt32(readArgument(index++), ok) * msPerMinute;
    }
    if (parts >= 2 && index < used && ok) {
        date.second = 0;
        milliseconds += toInt32(readArgument(index++), ok) * msPerSecond;
    }
    if (!ok)
        return notANumber;

    // An argument still unread here is the millisecond, since the larger units have each taken
    // theirs. Without one, the old millisecond is kept.
    if (index < used) {
        double millisecond = readArgument(index);
        if (!std::isfinite(millisecond))
            return notANumber;
        milliseconds += millisecond;
    } else {
        milliseconds += millisecondInSecond(t);
    }
    return timeClip(gregorianDateTimeToMS(cache, date, milliseconds, inputIsUTC));
}

double setDateFields(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count,
                     unsigned parts, bool inputIsUTC)
{
    if (!count)
        return notANumber;

    GregorianDateTime date;
    double milliseconds = 0;
    if (parts == 3 && std::isnan(t)) {
        // Splitting time 0 as UTC gives midnight fields whatever the local zone; the final
        // conversion then reads them in the zone asked for.
        msToGregorianDateTime(cache, 0, true, date);
    } else {
        if (std::isnan(t))
            return notANumber;
        msToGregorianDateTime(cache, t, inputIsUTC, date);
        milliseconds = millisecondInSecond(t);
    }

    size_t used = count < parts ? count : parts;
    size_t index = 0;
    bool ok = true;
    if (parts >= 3 && index < used) {
        // A NaN year converts to 0 and is stored for the moment, but ok is then false, so the rest
        // is skipped and the result is NaN.
        if (!storeFullYear(date, toInt32(readArgument(index++), ok)))
            return notANumber;
    }
    // The day of the month stays unless given, so moving 31 January to month 1 in a common year
    // means 31 February, which carries over to 3 March.
    if (parts >= 2 && index < used && ok)
        date.month = toInt32(readArgument(index++), ok);
    if (index < used && ok) {
        // Day 0 is the day before the first, so adding the day number in whole days lands on the
        // right date. The sum is still local time here, so the hour on the clock is kept.
        date.monthDay = 0;
        milliseconds += toInt32(readArgument(index), ok) * msPerDay;
    }
    if (!ok)
        return notANumber;
    return timeClip(gregorianDateTimeToMS(cache, date, milliseconds, inputIsUTC));
}

double setYearField(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count)
{
    if (!count)
        return notANumber;

    GregorianDateTime date;
    double milliseconds = 0;
    if (std::isnan(t)) {
        msToGregorianDateTime(cache, 0, true, date);
    } else {
        msToGregorianDateTime(cache, t, false, date);
        milliseconds = millisecondInSecond(t);
    }

    bool ok;
    int32_t year = toInt32(readArgument(0), ok);
    // An argument of 99 stores 1999, and 100 stores the year 100.
    if (!ok || !storeYearArgument(date, year))
        return notANumber;
    return timeClip(gregorianDateTimeToMS(cache, date, milliseconds, false));
}

} // namespace VS
