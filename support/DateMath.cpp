/*
 * Converts between time values and calendar fields, and works out the local zone's offsets through
 * the C library. Years are the pivot: daysFrom1970ToYear gives the start of a year, msToYear
 * inverts it, and the month and day functions work from the day within that year. Flooring before
 * taking remainders makes the same formulas hold before 1970. calculateDSTOffset builds on all of
 * this to move a date into an equivalent year, and expects the standard offset that
 * calculateUTCOffset answers.
 */
#include "DateMath.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace VS {

namespace {

// Day of the year, from 0, on which each month starts; the first row is for common years, the
// second for leap years.
const int firstDayOfMonth[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

// Beyond this magnitude the year of a moment no longer fits the int arithmetic of the local-time
// model; such moments are far outside the time-value range anyway.
constexpr double maxTimeForLocalRules = 1e17;

// The last moment (in seconds) handed to the C library: 2038-01-01T00:00:00Z, so that the rules of a
// 32-bit time_t hold on every build.
constexpr double maxLocalTimeSeconds = 2145859200.0;

// Seconds from 1970 to 2009-01-01T00:00:00Z, the reference moment of the standard-time offset.
constexpr uint32_t january2009 = 1230768000u;

// Whole numbers below 2^53 in magnitude convert to 64-bit integers exactly, and every time value
// and year is one; the integer remainder equals fmod there and costs a fraction of it.
constexpr double exactIntegerLimit = 9007199254740992.0;

bool isExactInteger(double value)
{
    return std::fabs(value) < exactIntegerLimit && value == std::trunc(value);
}

// A remainder in 0...divisor - 1 for whole values, where C++ would give a negative one: -1 by 24
// gives 23. The divisor must be a positive whole number.
double positiveRemainder(double value, double divisor)
{
    if (isExactInteger(value)) {
        int64_t integerDivisor = static_cast<int64_t>(divisor);
        int64_t remainder = static_cast<int64_t>(value) % integerDivisor;
        if (remainder < 0)
            remainder += integerDivisor;
        return static_cast<double>(remainder);
    }
    double result = std::fmod(value, divisor);
    if (result < 0)
        result += divisor;
    return result;
}

bool isLeapYearNumber(double year)
{
    if (isExactInteger(year)) {
        int64_t whole = static_cast<int64_t>(year);
        return !(whole % 4) && ((whole % 100) || !(whole % 400));
    }
    if (std::fmod(year, 4.0) != 0)
        return false;
    if (std::fmod(year, 400.0) == 0)
        return true;
    return std::fmod(year, 100.0) != 0;
}

int currentYear()
{
    double now = jsCurrentTime();
    return msToYear(now);
}

} // namespace

GregorianDateTime::GregorianDateTime(const std::tm &time)
    : second(time.tm_sec), minute(time.tm_min), hour(time.tm_hour), weekDay(time.tm_wday),
      monthDay(time.tm_mday), yearDay(time.tm_yday), month(time.tm_mon), year(time.tm_year),
      isDST(time.tm_isdst), utcOffset(static_cast<int32_t>(time.tm_gmtoff))
{
    // The C library owns the text behind tm_zone and may change it later, so the object takes its
    // own copy, terminator included.
    if (time.tm_zone) {
        size_t length = std::strlen(time.tm_zone);
        timeZone.reset(new char[length + 1]);
        std::memcpy(timeZone.get(), time.tm_zone, length + 1);
    }
}

// Must not be called with the object itself: reset frees the old zone text before the other's is
// copied. The assignment operator filters out that case.
void GregorianDateTime::copyFrom(const GregorianDateTime &other)
{
    second = other.second;
    minute = other.minute;
    hour = other.hour;
    weekDay = other.weekDay;
    monthDay = other.monthDay;
    yearDay = other.yearDay;
    month = other.month;
    year = other.year;
    isDST = other.isDST;
    utcOffset = other.utcOffset;
    if (other.timeZone) {
        size_t length = std::strlen(other.timeZone.get());
        timeZone.reset(new char[length + 1]);
        std::memcpy(timeZone.get(), other.timeZone.get(), length + 1);
    } else {
        timeZone.reset();
    }
}

std::tm GregorianDateTime::toTM() const
{
    std::tm result;
    // The C library's tm has fields beyond the nine set here, among them the zone pointer;
    // clearing the whole struct keeps strftime from reading an indeterminate one.
    std::memset(&result, 0, sizeof(result));
    result.tm_sec = second;
    result.tm_min = minute;
    result.tm_hour = hour;
    result.tm_wday = weekDay;
    result.tm_mday = monthDay;
    result.tm_yday = yearDay;
    result.tm_mon = month;
    result.tm_year = year;
    result.tm_isdst = isDST;
    return result;
}

double jsCurrentTime()
{
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return std::floor(static_cast<double>(sinceEpoch.count()));
}

bool isLeapYear(int year)
{
    return isLeapYearNumber(year);
}

// Counts 365 days a year, then corrects for leap days. The constants 492, 19 and 4 are the same
// quotients for 1969, so 1970 gives 0. For 2000 it is 365 * 30 = 10950 plus 499 - 492 = 7 leap
// days, 10957 in all.
double daysFrom1970ToYear(double year)
{
    double yearsToAddBy4Rule = std::floor((year - 1) / 4) - 492;
    double yearsToExcludeBy100Rule = std::floor((year - 1) / 100) - 19;
    double yearsToAddBy400Rule = std::floor((year - 1) / 400) - 4;
    return 365 * (year - 1970) + yearsToAddBy4Rule - yearsToExcludeBy100Rule + yearsToAddBy400Rule;
}

int msToYear(double ms)
{
    // Dividing by the mean year length gives a guess that can miss by one near a year boundary,
    // which the two tests below correct. At exactly 365 days the guess is 1970, but that year has
    // already ended, so the answer is 1971.
    double approximate = std::floor(ms / (msPerDay * 365.2425)) + 1970;
    double yearStart = msPerDay * daysFrom1970ToYear(approximate);
    if (yearStart > ms)
        return static_cast<int>(approximate - 1);
    if (yearStart + msPerDay * (isLeapYearNumber(approximate) ? 366 : 365) <= ms)
        return static_cast<int>(approximate + 1);
    return static_cast<int>(approximate);
}

// Counts from 0 and expects the year msToYear gives for the same ms; another year gives a number
// outside that year's days.
int dayInYear(double ms, int year)
{
    return static_cast<int>(std::floor(ms / msPerDay) - daysFrom1970ToYear(year));
}

int monthFromDayInYear(int dayInYear, bool leapYear)
{
    const int *starts = firstDayOfMonth[leapYear ? 1 : 0];
    int month = 11;
    // Searches back from December for the last month starting on or before the day. Day 59 is 1
    // March in a common year but 29 February in a leap year.
    while (month > 0 && dayInYear < starts[month])
        --month;
    return month;
}

int dayInMonthFromDayInYear(int dayInYear, bool leapYear)
{
    const int *starts = firstDayOfMonth[leapYear ? 1 : 0];
    return dayInYear - starts[monthFromDayInYear(dayInYear, leapYear)] + 1;
}

double dateToDaysFrom1970(double year, double month, double day)
{
    if (!std::isfinite(year) || !std::isfinite(month) || !std::isfinite(day))
        return std::nan("");
    // Whole years are moved out of month first, leaving -11...11; a negative rest then borrows one
    // more year. Month 14 becomes March of the next year, and month -1 December of the year
    // before. This must precede the table lookup, which needs 0...11.
    year += std::trunc(month / 12);
    month = std::fmod(month, 12);
    if (month < 0) {
        month += 12;
        --year;
    }
    double yearDay = std::floor(daysFrom1970ToYear(year));
    // The day is simply added, so it may run past the month: 30 February 2026 is day 31 + 30 - 1 =
    // 60 of the year, which is 2 March.
    return yearDay + firstDayOfMonth[isLeapYearNumber(year) ? 1 : 0][static_cast<int>(month)] + day - 1;
}

int msToHours(double ms)
{
    return static_cast<int>(positiveRemainder(std::floor(ms / msPerHour), 24));
}

int msToMinutes(double ms)
{
    return static_cast<int>(positiveRemainder(std::floor(ms / msPerMinute), 60));
}

int msToSeconds(double ms)
{
    return static_cast<int>(positiveRemainder(std::floor(ms / msPerSecond), 60));
}

int msToMilliseconds(double ms)
{
    // Subtracting the floored second keeps the result positive before 1970: -1 lies in second -1,
    // so it gives -1 + 1000 = 999.
    return static_cast<int>(ms - std::floor(ms / msPerSecond) * msPerSecond);
}

int msToWeekDay(double ms)
{
    // 1 January 1970 was a Thursday, day 4 when Sunday is 0.
    return static_cast<int>(positiveRemainder(std::floor(ms / msPerDay) + 4, 7));
}

double msToTimeInDay(double ms)
{
    return ms - std::floor(ms / msPerDay) * msPerDay;
}

double timeClip(double ms)
{
    if (!std::isfinite(ms) || std::fabs(ms) > maxTimeValue)
        return std::nan("");
    return std::trunc(ms);
}

int equivalentYearForDST(int year)
{
    // Computed once per process: a moving lower bound would make the same date's offset change
    // while the program runs.
    static const int minYear = std::min(currentYear(), 2010);
    const int maxYear = 2037;

    // Moves by whole multiples of 28 years. The division truncates toward zero, so the result
    // doesn't pass the far bound: with minYear 2010, 2040 gives -30 / 28 = -1 and becomes 2012.
    // The branch below works the same way upward.
    if (year > maxYear)
        return year + ((minYear - year) / 28) * 28;
    if (year < minYear)
        return year + ((maxYear - year) / 28) * 28;
    return year;
}

double calculateUTCOffset()
{
    std::time_t now = std::time(nullptr);
    std::tm local;
    std::memset(&local, 0, sizeof(local));
    localtime_r(&now, &local);

    local.tm_sec = 0;
    local.tm_min = 0;
    local.tm_hour = 0;
    local.tm_mday = 1;
    local.tm_mon = 0;
    local.tm_wday = 0;
    local.tm_yday = 0;
    // Asks mktime to read the fields as standard time, so the answer excludes daylight saving even
    // where January falls in summer.
    local.tm_isdst = 0;
    local.tm_year = 109;
    std::time_t localMidnight = std::mktime(&local);

    // 32-bit arithmetic as on a 32-bit time_t, done unsigned so that a failed mktime (-1) wraps
    // instead of overflowing.
    uint32_t seconds = january2009 - static_cast<uint32_t>(localMidnight);
    uint32_t milliseconds = seconds * 1000u;
    // Reading the wrapped value as signed restores offsets west of UTC. At UTC-5 local midnight
    // comes 18000 seconds after the reference, and the wrapped product reads as -18000000.
    return static_cast<double>(static_cast<int32_t>(milliseconds));
}

double calculateDSTOffset(double ms, double utcOffset)
{
    // Written as a negated comparison so that NaN also takes this exit.
    if (!(std::fabs(ms) <= maxTimeForLocalRules))
        return 0;

    int year = msToYear(ms);
    int equivalentYear = equivalentYearForDST(year);
    if (year != equivalentYear) {
        bool leapYear = isLeapYear(year);
        int day = dayInYear(ms, year);
        int monthDay = dayInMonthFromDayInYear(day, leapYear);
        int month = monthFromDayInYear(day, leapYear);
        // The date keeps its month and day rather than its day number, so dates after February
        // don't shift if the two years differ in length. A 29 February carries into 1 March when
        // the target year lacks it.
        double days = dateToDaysFrom1970(equivalentYear, month, monthDay);
        ms = days * msPerDay + msToTimeInDay(ms);
    }

    double seconds = ms / msPerSecond;
    if (seconds > maxLocalTimeSeconds)
        seconds = maxLocalTimeSeconds;
    if (seconds < 0)
        seconds += 86400;
    // Only reached with a clock set before 1970; keeps the value a 32-bit time_t can hold.
    if (seconds < INT32_MIN)
        seconds = INT32_MIN;

    // This is the clock reading under standard time alone; what the C library's local time shows
    // beyond it is the daylight-saving part. At 12:00 UTC on a summer day in Central Europe it
    // reads 13:00 against a local 14:00, giving 3600 seconds.
    double offsetTime = seconds * msPerSecond + utcOffset;
    int offsetHour = msToHours(offsetTime);
    int offsetMinute = msToMinutes(offsetTime);

    std::time_t localTime = static_cast<std::time_t>(static_cast<int32_t>(seconds));
    std::tm local;
    if (!localtime_r(&localTime, &local))
        return 0;

    int diff = (local.tm_hour - offsetHour) * 3600 + (local.tm_min - offsetMinute) * 60;
    // Only clock readings are compared, not dates, so daylight saving that crosses midnight looks
    // negative: 00:30 against 23:30 gives -82800, and adding a day restores 3600.
    if (diff < 0)
        diff += 86400;
    return diff * msPerSecond;
}

} // namespace VS
