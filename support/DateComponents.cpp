/*
 * Computes time values for building a date from components and for changing some fields of an
 * existing one. Each entry point reads its numeric arguments, merges them with defaults or with
 * the fields of the current time value, and rebuilds the result through makeDay, makeTime and
 * makeDate. A NaN or infinite component turns into NaN there and is carried to the end. Work is
 * done in local time unless the input is UTC, and finish() converts back and clips last.
 */
#include "DateComponents.h"

#include "DateCache.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VS {

namespace {

const double notANumber = std::nan("");

// ToInteger of a finite number.
double integerPart(double number)
{
    // Adding 0.0 turns a negative zero into zero: -0.5 truncates to -0 and comes out as +0.
    return std::trunc(number) + 0.0;
}

bool allFinite(std::initializer_list<double> numbers)
{
    return std::all_of(numbers.begin(), numbers.end(), [](double number) { return std::isfinite(number); });
}

double makeTime(double hour, double minute, double second, double millisecond)
{
    if (!allFinite({hour, minute, second, millisecond}))
        return notANumber;
    // Values beyond the usual range carry over: hour 25 gives 90000000 ms, one day and one hour.
    return integerPart(hour) * msPerHour + integerPart(minute) * msPerMinute +
           integerPart(second) * msPerSecond + integerPart(millisecond);
}

double makeDay(double year, double month, double date)
{
    if (!allFinite({year, month, date}))
        return notANumber;
    return dateToDaysFrom1970(integerPart(year), integerPart(month), integerPart(date));
}

double makeDate(double day, double time)
{
    if (!allFinite({day, time}))
        return notANumber;
    return day * msPerDay + time;
}

double localTime(DateCache &cache, double t)
{
    double utcOffset = cache.utcOffset();
    return t + utcOffset + cache.dstOffset(t, utcOffset);
}

// A local time value as UTC; the daylight-saving offset is the one in force at local time minus the
// standard offset.
double utcFromLocal(DateCache &cache, double local)
{
    // Infinity has to be caught here, since dstOffset answers 0 for it and the subtraction would
    // let it through.
    if (!std::isfinite(local))
        return notANumber;
    double standard = local - cache.utcOffset();
    return standard - cache.dstOffset(standard, cache.utcOffset());
}

// The components of a finite time value, in the order the setters name them.
struct Fields {
    double year, month, date;
    double hour, minute, second, millisecond;
    double day, timeInDay;
};

Fields fieldsOf(double t)
{
    Fields fields;
    int year = msToYear(t);
    int yearDay = dayInYear(t, year);
    bool leapYear = isLeapYear(year);
    fields.year = year;
    fields.month = monthFromDayInYear(yearDay, leapYear);
    fields.date = dayInMonthFromDayInYear(yearDay, leapYear);
    fields.hour = msToHours(t);
    fields.minute = msToMinutes(t);
    fields.second = msToSeconds(t);
    fields.millisecond = msToMilliseconds(t);
    // Floor, not truncation, keeps times before 1970 consistent: for t = -1 the day is -1 and the
    // time in day 86399999, which makeDate joins back to -1.
    fields.day = std::floor(t / msPerDay);
    fields.timeInDay = msToTimeInDay(t);
    return fields;
}

using Components = std::array<double, 7>;

// ToNumber of the first min(count, limit) arguments, each read once and in order.
size_t readArguments(const DateArgumentReader &readArgument, size_t count, size_t limit, Components &values)
{
    // Arguments past the limit are not read at all, so their conversion has no effect. The limit
    // must not exceed the seven slots of values.
    size_t used = std::min(count, limit);
    for (size_t index = 0; index < used; ++index)
        values[index] = readArgument(index);
    return used;
}

double twoDigitYearAsFullYear(double year)
{
    if (std::isnan(year))
        return year;
    double integer = integerPart(year);
    // The test uses the integer part, so 99.9 becomes 1999, while 100 is returned as given.
    return integer >= 0 && integer <= 99 ? 1900 + integer : year;
}

double finish(DateCache &cache, double date, bool inputIsUTC)
{
    // Clipping comes after the conversion because the permitted range applies to the UTC value.
    return timeClip(inputIsUTC ? date : utcFromLocal(cache, date));
}

} // namespace

double timeValueFromArguments(DateCache &cache, const DateArgumentReader &readArgument, size_t count,
                              bool inputIsUTC)
{
    // Year and month start as NaN, so leaving out either makes the whole result NaN. The other
    // defaults make (2020, 0) the first of January 2020 at midnight.
    Components values{notANumber, notANumber, 1, 0, 0, 0, 0};
    readArguments(readArgument, count, values.size(), values);
    double year = twoDigitYearAsFullYear(values[0]);
    double date =
        makeDate(makeDay(year, values[1], values[2]), makeTime(values[3], values[4], values[5], values[6]));
    return finish(cache, date, inputIsUTC);
}

double setTimeFields(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count,
                     unsigned parts, bool inputIsUTC)
{
    Components values{};
    // Reading comes before the NaN test, so the arguments are converted even when the date is
    // already invalid.
    size_t used = readArguments(readArgument, count, parts, values);
    if (!used || std::isnan(t))
        return notANumber;

    Fields fields = fieldsOf(inputIsUTC ? t : localTime(cache, t));
    std::array<double, 4> time{fields.hour, fields.minute, fields.second, fields.millisecond};
    // parts, from 1 to 4, counts the fields from the first one settable to the milliseconds. With
    // 3, copying starts at index 1, the minutes; a single argument replaces just those and keeps
    // the rest.
    std::copy(values.begin(), values.begin() + used, time.begin() + (time.size() - parts));
    return finish(cache, makeDate(fields.day, makeTime(time[0], time[1], time[2], time[3])), inputIsUTC);
}

double setDateFields(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count,
                     unsigned parts, bool inputIsUTC)
{
    Components values{};
    size_t used = readArguments(readArgument, count, parts, values);
    // Only a call that starts at the year (parts of 3) can revive an invalid date. It then builds
    // on the fields of time 0: 1 January 1970, midnight.
    if (!used || (std::isnan(t) && parts < 3))
        return notANumber;

    Fields fields = fieldsOf(std::isnan(t) ? 0 : inputIsUTC ? t : localTime(cache, t));
    std::array<double, 3> date{fields.year, fields.month, fields.date};
    // With parts of 1 only the day of the month is replaced; with 2 copying starts at the month.
    std::copy(values.begin(), values.begin() + used, date.begin() + (date.size() - parts));
    return finish(cache, makeDate(makeDay(date[0], date[1], date[2]), fields.timeInDay), inputIsUTC);
}

double setYearField(DateCache &cache, double t, const DateArgumentReader &readArgument, size_t count)
{
    Components values{};
    if (!readArguments(readArgument, count, 1, values) || std::isnan(values[0]))
        return notANumber;

    Fields fields = fieldsOf(std::isnan(t) ? 0 : localTime(cache, t));
    // Month and day are kept, so 29 February moved to a year without one carries over to 1 March.
    double day = makeDay(twoDigitYearAsFullYear(values[0]), fields.month, fields.date);
    return finish(cache, makeDate(day, fields.timeInDay), false);
}

} // namespace VS
