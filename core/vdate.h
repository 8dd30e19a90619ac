#ifndef VDATE_H
#define VDATE_H

// A calendar date in the proleptic Gregorian calendar with astronomical year numbering (year 0
// is 1 BC, year -1 is 2 BC), stored as a Julian day number. The invariant: a date is either invalid
// or names one existing day; invalid dates answer 0 from every field and never compare equal
// to a valid date.

#include <vglobal.h>
#include <vstring.h>

#include <cstdint>

class V_CORE_EXPORT VDate {
public:
    VDate() = default;
    // An invalid date when the day does not exist (month 13, February 30 ...).
    VDate(int year, int month, int day);

    bool isValid() const { return m_julianDay != InvalidJulianDay; }
    bool isNull() const { return !isValid(); }
    bool setDate(int year, int month, int day);

    int year() const;
    int month() const;
    int day() const;
    // 1 = Monday ... 7 = Sunday; 0 when invalid.
    int dayOfWeek() const;
    // 1 ... 366; 0 when invalid.
    int dayOfYear() const;
    int daysInMonth() const;
    int daysInYear() const;

    VDate addDays(int64_t days) const;
    VDate addMonths(int months) const;
    VDate addYears(int years) const;
    // Days from this date to `other`; 0 when either is invalid.
    int64_t daysTo(const VDate &other) const;

    int64_t toJulianDay() const { return m_julianDay; }
    static VDate fromJulianDay(int64_t julianDay);
    static VDate currentDate();

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    static bool isValid(int year, int month, int day);

    // "yyyy-MM-dd" (years outside 0...9999 with a sign and at least four digits); empty when
    // invalid.
    VString toString() const;
    // Parses "yyyy-MM-dd" (with an optional sign on the year); an invalid date otherwise.
    static VDate fromString(const VString &text);

    bool operator==(const VDate &other) const { return m_julianDay == other.m_julianDay; }
    bool operator!=(const VDate &other) const { return m_julianDay != other.m_julianDay; }
    bool operator<(const VDate &other) const { return m_julianDay < other.m_julianDay; }
    bool operator<=(const VDate &other) const { return m_julianDay <= other.m_julianDay; }
    bool operator>(const VDate &other) const { return m_julianDay > other.m_julianDay; }
    bool operator>=(const VDate &other) const { return m_julianDay >= other.m_julianDay; }

    // Calendar arithmetic shared with the date-time classes: days since 1970-01-01 and back.
    static int64_t daysFromCivil(int64_t year, int month, int day);
    static void civilFromDays(int64_t days, int64_t *year, int *month, int *day);

private:
    static constexpr int64_t InvalidJulianDay = INT64_MIN;
    static constexpr int64_t JulianDayOfEpoch = 2440588; // 1970-01-01
    int64_t m_julianDay = InvalidJulianDay;
};

#endif // VDATE_H
