#ifndef DateMath_h
#define DateMath_h

// Calendar arithmetic on time values and the local-time-zone model built on the C library.
//
// A time value is a double counting milliseconds since 1970-01-01T00:00:00Z in the proleptic
// Gregorian calendar, with no leap seconds. Every function here is pure arithmetic on such values
// except the local-time model (calculateUTCOffset, calculateDSTOffset), which asks the C library
// and therefore follows the process-wide TZ setting. The local-time model deliberately behaves the
// same on 32-bit and 64-bit builds: it only ever hands the C library moments that a 32-bit time_t
// can hold (years outside that range borrow the daylight-saving rules of an equivalent year, and
// moments after 2037 are clamped), and it computes the zone offset in 32-bit integers.
//
// Callers pass finite time values; NaN is handled by the layers above (DateCache, DateComponents).

#include <cstdint>
#include <ctime>
#include <memory>

namespace VS {

constexpr double msPerSecond = 1000.0;
constexpr double msPerMinute = 60.0 * msPerSecond;
constexpr double msPerHour = 60.0 * msPerMinute;
constexpr double msPerDay = 24.0 * msPerHour;
// The dividing step the daylight-saving cache starts from (30 days).
constexpr double msPerMonth = 30.0 * msPerDay;
// The largest magnitude of a time value (100,000,000 days either side of the epoch).
constexpr double maxTimeValue = 8.64e15;

// A broken-down date. Invariant: timeZone is either null or a private, NUL-terminated copy that this
// object owns; copying duplicates it, so two objects never share zone text.
struct GregorianDateTime {
    int second = 0;
    int minute = 0;
    int hour = 0;
    int weekDay = 0;  // 0 = Sunday
    int monthDay = 0; // 1-based
    int yearDay = 0;  // 0-based
    int month = 0;    // 0-based
    int year = 0;     // years since 1900
    int isDST = 0;
    int32_t utcOffset = 0; // seconds east of UTC, daylight saving included
    std::unique_ptr<char[]> timeZone;

    GregorianDateTime() = default;
    // Takes the calendar fields of a C library broken-down time, its zone name when it has one, and
    // its offset from UTC.
    explicit GregorianDateTime(const std::tm &);
    GregorianDateTime(const GregorianDateTime &other) { copyFrom(other); }
    GregorianDateTime &operator=(const GregorianDateTime &other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    void copyFrom(const GregorianDateTime &);
    // The nine calendar fields as a C library tm; the zone fields stay zero (no name, no offset).
    std::tm toTM() const;
};

// Floor of the current time in milliseconds.
double jsCurrentTime();

bool isLeapYear(int year);
// Days from 1970-01-01 to 1 January of the given year (negative before 1970).
double daysFrom1970ToYear(double year);
int msToYear(double ms);
int dayInYear(double ms, int year);
int monthFromDayInYear(int dayInYear, bool leapYear);
int dayInMonthFromDayInYear(int dayInYear, bool leapYear);
// The day number of a calendar date; month and day may lie outside their usual ranges and carry
// into the year and month (month 12 is January of the next year, day 0 the last day of the month
// before). Computed in doubles, so no argument combination overflows.
double dateToDaysFrom1970(double year, double month, double day);

int msToHours(double ms);
int msToMinutes(double ms);
int msToSeconds(double ms);
// The millisecond within the second, 0...999 also for times before 1970.
int msToMilliseconds(double ms);
int msToWeekDay(double ms);
// The millisecond within the day, 0...86399999.
double msToTimeInDay(double ms);

// NaN when ms is not finite or lies beyond maxTimeValue; otherwise ms truncated toward zero.
double timeClip(double ms);

// A year between 2010 (or the current year, if earlier) and 2037 whose 1 January falls on the same
// weekday and which is a leap year exactly when the given one is; the year itself when it already
// lies in that range.
int equivalentYearForDST(int year);

// The local zone's standard-time offset from UTC in milliseconds: the offset in force on
// 1 January 2009, whatever the date asked about.
double calculateUTCOffset();

// The daylight-saving part of the local zone's offset at the moment ms (UTC), in milliseconds,
// given the standard-time offset utcOffset. Outside the 32-bit time_t range the rules of an
// equivalent year apply; 0 for moments far outside the time-value range.
double calculateDSTOffset(double ms, double utcOffset);

} // namespace VS

#endif // DateMath_h
