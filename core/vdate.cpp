/*
 * Converts between calendar fields and a single day number, and does date arithmetic on top of
 * that. The day number is the only state: field getters decode it through civilFromDays() on each
 * call, and setters encode it through daysFromCivil(). Those two count from 1970-01-01, so
 * JulianDayOfEpoch is added or subtracted at each crossing. Results that name no existing day, or
 * whose year does not fit an int, become the invalid date, which later calls pass on as 0, an
 * empty string or another invalid date.
 */
#include "vdate.h"

#include "vbytearray.h"
#include "vdatetime.h"
#include "vstring.h"

#include <climits>
#include <cstdio>
#include <ctime>

namespace {

// Division rounding towards negative infinity, for b other than 0. Plain division would give -1 /
// 400 = 0 and put year -1 in the wrong era; this gives -1, leaving a remainder of 399.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

// Days since 1970-01-01 for a proleptic Gregorian date, by counting whole 400-year eras (146097
// days each) from a calendar that starts its year in March, so that the leap day ends the year.
int64_t VDate::daysFromCivil(int64_t year, int month, int day)
{
    // January and February count as the last months of the previous March-based year.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = floorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    const int64_t marchMonth = month > 2 ? month - 3 : month + 9;
    // The fraction gives the days before each month counted from March: 0 for March, 31 for April,
    // 61 for May. February comes last, so its varying length never shifts another month.
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 the era is 4 and
    // the day of the era 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

// The inverse of daysFromCivil(); it writes all three results. The caller must keep days far
// enough from the int64_t limits for the shift below not to overflow.
void VDate::civilFromDays(int64_t days, int64_t *year, int *month, int *day)
{
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 gives whole years. The last
    // day of an era, 146096, becomes 145999 and yields year 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 31 gives 157 / 153 = 1, which is April, and the next line
    // makes it day 1.
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    *day = int(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    *month = int(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

bool VDate::isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int VDate::daysInMonth(int year, int month)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A length of 0 for a month that does not exist makes isValid() refuse every day in it.
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return lengths[month - 1];
}

bool VDate::isValid(int year, int month, int day)
{
    return day >= 1 && day <= daysInMonth(year, month);
}

VDate::VDate(int year, int month, int day)
{
    setDate(year, month, day);
}

// A refused date also discards the one held before, so the object is invalid afterwards rather
// than unchanged.
bool VDate::setDate(int year, int month, int day)
{
    if (!isValid(year, month, day)) {
        m_julianDay = InvalidJulianDay;
        return false;
    }
    m_julianDay = daysFromCivil(year, month, day) + JulianDayOfEpoch;
    return true;
}

// The outer range test keeps the epoch shifts from overflowing before the year is known. It also
// turns away INT64_MIN, the invalid marker.
VDate VDate::fromJulianDay(int64_t julianDay)
{
    VDate date;
    int64_t year;
    int month, day;
    // Keep the year within int so that every field of a valid date is representable.
    if (julianDay > INT64_MIN / 2 && julianDay < INT64_MAX / 2) {
        civilFromDays(julianDay - JulianDayOfEpoch, &year, &month, &day);
        if (year >= INT_MIN && year <= INT_MAX)
            date.m_julianDay = julianDay;
    }
    return date;
}

// Year 0 exists, so a result of 0 has to be told apart from an invalid date with isValid().
int VDate::year() const
{
    if (!isValid())
        return 0;
    int64_t year;
    int month, day;
    civilFromDays(m_julianDay - JulianDayOfEpoch, &year, &month, &day);
    return int(year);
}

int VDate::month() const
{
    if (!isValid())
        return 0;
    int64_t year;
    int month, day;
    civilFromDays(m_julianDay - JulianDayOfEpoch, &year, &month, &day);
    return month;
}

int VDate::day() const
{
    if (!isValid())
        return 0;
    int64_t year;
    int month, day;
    civilFromDays(m_julianDay - JulianDayOfEpoch, &year, &month, &day);
    return day;
}

int VDate::dayOfWeek() const
{
    if (!isValid())
        return 0;
    // Julian day 0 was a Monday.
    int64_t weekday = m_julianDay % 7;
    // The remainder takes the sign of the dividend: day -1 gives -1, then 6, and so Sunday, 7.
    if (weekday < 0)
        weekday += 7;
    return int(weekday) + 1;
}

int VDate::dayOfYear() const
{
    if (!isValid())
        return 0;
    return int(m_julianDay - JulianDayOfEpoch - daysFromCivil(year(), 1, 1)) + 1;
}

int VDate::daysInMonth() const
{
    return isValid() ? daysInMonth(year(), month()) : 0;
}

int VDate::daysInYear() const
{
    return isValid() ? (isLeapYear(year()) ? 366 : 365) : 0;
}

VDate VDate::addDays(int64_t days) const
{
    if (!isValid())
        return VDate();
    // Tests the sum against half the int64_t range without forming it, since the addition itself
    // could overflow.
    if ((days > 0 && m_julianDay > INT64_MAX / 2 - days) || (days < 0 && m_julianDay < INT64_MIN / 2 - days))
        return VDate();
    return fromJulianDay(m_julianDay + days);
}

VDate VDate::addMonths(int months) const
{
    if (!isValid())
        return VDate();
    int64_t year;
    int month, day;
    civilFromDays(m_julianDay - JulianDayOfEpoch, &year, &month, &day);
    // Counts months from January of year 0, so that years carry by division. 2023-01-31 plus one
    // month is 24277, which splits into year 2023 and month 2; the day is then cut to 28. Because
    // of that cut, going back a month gives January 28, not 31.
    const int64_t monthIndex = year * 12 + (month - 1) + months;
    const int64_t newYear = floorDiv(monthIndex, 12);
    const int newMonth = int(monthIndex - newYear * 12) + 1;
    if (newYear < INT_MIN || newYear > INT_MAX)
        return VDate();
    const int lastDay = daysInMonth(int(newYear), newMonth);
    return VDate(int(newYear), newMonth, day > lastDay ? lastDay : day);
}

VDate VDate::addYears(int years) const
{
    if (!isValid())
        return VDate();
    const int64_t newYear = int64_t(year()) + years;
    if (newYear < INT_MIN || newYear > INT_MAX)
        return VDate();
    const int newMonth = month();
    // Only February 29 is affected: 2024-02-29 plus one year gives 2025-02-28.
    const int lastDay = daysInMonth(int(newYear), newMonth);
    return VDate(int(newYear), newMonth, day() > lastDay ? lastDay : day());
}

int64_t VDate::daysTo(const VDate &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    return other.m_julianDay - m_julianDay;
}

VDate VDate::currentDate()
{
    // The current day is the one in local time, not in UTC.
    return VDateTime::currentDateTime().date();
}

VString VDate::toString() const
{
    if (!isValid())
        return VString();
    char buffer[32];
    const int y = year();
    // Other years carry a sign, and the width of 5 includes it: -44 prints as -0044 and 12345 as
    // +12345. fromString() accepts both forms.
    if (y >= 0 && y <= 9999)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, month(), day());
    else
        std::snprintf(buffer, sizeof buffer, "%+05d-%02d-%02d", y, month(), day());
    return VString::fromLatin1(buffer);
}

namespace {

// Reads exactly `digits` decimal digits (or at least `digits` when `atLeast`), advancing `p`.
bool readNumber(const char *&p, const char *end, int digits, bool atLeast, int64_t *value)
{
    int64_t result = 0;
    int count = 0;
    while (p < end && *p >= '0' && *p <= '9' && (atLeast || count < digits)) {
        result = result * 10 + (*p - '0');
        ++p;
        // Gives up at the thirteenth digit, long before result could overflow. On failure p may
        // already have moved and *value is not set.
        if (++count > 12)
            return false;
    }
    if (count < digits)
        return false;
    *value = result;
    return true;
}

} // namespace

VDate VDate::fromString(const VString &text)
{
    // Keeps the bytes alive while p and end point into them.
    const VByteArray bytes = text.trimmed().toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    int sign = 1;
    if (p < end && (*p == '+' || *p == '-')) {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }
    int64_t year, month, day;
    // The order of the tests matters: each p >= end check guards the dereference after it, and the
    // final p != end refuses trailing text. Month and day take exactly two digits, the year four
    // or more.
    if (!readNumber(p, end, 4, true, &year) || p >= end || *p++ != '-' ||
        !readNumber(p, end, 2, false, &month) || p >= end || *p++ != '-' ||
        !readNumber(p, end, 2, false, &day) || p != end)
        return VDate();
    year *= sign;
    if (year < INT_MIN || year > INT_MAX)
        return VDate();
    // Text of the right shape can still name no day; the constructor turns 2024-02-30 into an
    // invalid date.
    return VDate(int(year), int(month), int(day));
}
