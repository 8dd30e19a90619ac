#include "vlocaltime_p.h"

#include "vdate.h"

#include <cstdint>
#include <ctime>

namespace {

constexpr int64_t SecondsPerDay = 86400;
constexpr int FirstDirectYear = 1970;
constexpr int LastDirectYear = 2037;

int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int weekdayOfJanuaryFirst(int64_t year)
{
    int64_t weekday = (VDate::daysFromCivil(year, 1, 1) + 4) % 7; // 1970-01-01 was a Thursday
    return int(weekday < 0 ? weekday + 7 : weekday);
}

bool isLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A year in the directly computable range that has the same calendar as `year`: the nearest one
// above for early years and the latest one below for late years, so current rules apply to the
// future and the oldest known rules to the past.
int64_t equivalentYear(int64_t year)
{
    const int weekday = weekdayOfJanuaryFirst(year);
    const bool leap = isLeap(year);
    if (year < FirstDirectYear) {
        for (int candidate = FirstDirectYear; candidate <= LastDirectYear; ++candidate) {
            if (isLeap(candidate) == leap && weekdayOfJanuaryFirst(candidate) == weekday)
                return candidate;
        }
    } else {
        for (int candidate = LastDirectYear; candidate >= FirstDirectYear; --candidate) {
            if (isLeap(candidate) == leap && weekdayOfJanuaryFirst(candidate) == weekday)
                return candidate;
        }
    }
    return year;
}

int directOffset(int64_t utcSeconds)
{
    const time_t instant = time_t(utcSeconds);
    struct tm broken;
    if (!localtime_r(&instant, &broken))
        return 0;
    const int64_t wallClock =
        VDate::daysFromCivil(int64_t(broken.tm_year) + 1900, broken.tm_mon + 1, broken.tm_mday) *
            SecondsPerDay +
        broken.tm_hour * 3600 + broken.tm_min * 60 + broken.tm_sec;
    return int(wallClock - utcSeconds);
}

} // namespace

namespace VLocalTime {

int offsetAtUtc(int64_t utcSeconds)
{
    // Every build can look up the instants a 32-bit time_t holds from 1970 on.
    if (utcSeconds >= 0 && utcSeconds <= INT32_MAX)
        return directOffset(utcSeconds);
    int64_t year;
    int month, day;
    VDate::civilFromDays(floorDiv(utcSeconds, SecondsPerDay), &year, &month, &day);
    const int64_t substitute = equivalentYear(year);
    const int64_t shift =
        (VDate::daysFromCivil(substitute, 1, 1) - VDate::daysFromCivil(year, 1, 1)) * SecondsPerDay;
    return directOffset(utcSeconds + shift);
}

int64_t localToUtc(int64_t localSeconds)
{
    const int offsetBefore = offsetAtUtc(localSeconds - SecondsPerDay);
    const int offsetAfter = offsetAtUtc(localSeconds + SecondsPerDay);
    const int64_t candidateBefore = localSeconds - offsetBefore;
    const int64_t candidateAfter = localSeconds - offsetAfter;
    const bool beforeFits = offsetAtUtc(candidateBefore) == offsetBefore;
    const bool afterFits = offsetAtUtc(candidateAfter) == offsetAfter;
    if (beforeFits && afterFits)
        return candidateBefore < candidateAfter ? candidateBefore : candidateAfter;
    if (afterFits)
        return candidateAfter;
    return candidateBefore;
}

} // namespace VLocalTime
