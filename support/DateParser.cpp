#include "DateParser.h"

#include "DateMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <strings.h>

namespace VS {

namespace {

struct KnownZone {
    const char *name;
    int minutesEast;
};

const KnownZone knownZones[] = {
    {"UT", 0},     {"GMT", 0},    {"EST", -300}, {"EDT", -240}, {"CST", -360},
    {"CDT", -300}, {"MST", -420}, {"MDT", -360}, {"PST", -480}, {"PDT", -420},
};

const char monthSearchText[] = "janfebmaraprmayjunjulaugsepoctnovdec";

bool isASCIISpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isASCIIDigit(char c)
{
    return c >= '0' && c <= '9';
}

char toASCIILower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Skips white space and parenthesised comments. Comments nest; an unclosed one runs to the end.
void skipSpacesAndComments(const char *&position)
{
    int nesting = 0;
    while (char c = *position) {
        if (!isASCIISpace(c)) {
            if (c == '(')
                ++nesting;
            else if (c == ')' && nesting > 0)
                --nesting;
            else if (nesting == 0)
                break;
        }
        ++position;
    }
}

enum class NumberRead { Ok, NoDigits, OutOfRange };

// Reads a decimal integer from start the way strtol does on a machine with a 32-bit long: leading
// white space, an optional sign, then digits. The limits themselves (LONG_MAX and LONG_MIN, which
// strtol answers on overflow) count as out of range. On Ok, end is set just past the digits.
NumberRead readNumber(const char *start, int64_t &value, const char *&end)
{
    const int64_t limit = 2147483647;
    const char *position = start;
    while (isASCIISpace(*position))
        ++position;
    bool negative = false;
    if (*position == '+' || *position == '-') {
        negative = *position == '-';
        ++position;
    }
    if (!isASCIIDigit(*position))
        return NumberRead::NoDigits;

    int64_t magnitude = 0;
    while (isASCIIDigit(*position)) {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (*position - '0');
        ++position;
    }
    end = position;
    if (negative ? magnitude >= limit + 1 : magnitude >= limit)
        return NumberRead::OutOfRange;
    value = negative ? -magnitude : magnitude;
    return NumberRead::Ok;
}

bool readNumberStrict(const char *start, int64_t &value, const char *&end)
{
    return readNumber(start, value, end) == NumberRead::Ok;
}

} // namespace

int findMonth(const char *text)
{
    char needle[3];
    for (int i = 0; i < 3; ++i) {
        if (!text[i])
            return -1;
        needle[i] = toASCIILower(text[i]);
    }
    for (int month = 0; month < 12; ++month) {
        if (std::memcmp(monthSearchText + month * 3, needle, 3) == 0)
            return month;
    }
    return -1;
}

double parseDateFromNullTerminatedCharacters(const char *text, bool &haveTZ, int &offset)
{
    const double invalid = std::nan("");
    haveTZ = false;
    offset = 0;

    const char *position = text;
    skipSpacesAndComments(position);

    // Leading words: a week-day name, a month name, or both. The last word of three or more
    // characters decides the month.
    int64_t month = -1;
    const char *wordStart = position;
    while (*position && !isASCIIDigit(*position)) {
        if (isASCIISpace(*position) || *position == '(') {
            if (position - wordStart >= 3)
                month = findMonth(wordStart);
            skipSpacesAndComments(position);
            wordStart = position;
        } else {
            ++position;
        }
    }
    // A month glued to the day, as in "January29".
    if (month == -1 && wordStart != position)
        month = findMonth(wordStart);

    skipSpacesAndComments(position);
    if (!*position)
        return invalid;

    // afterNumber always points just past the last number read; the time of day is looked for there.
    const char *afterNumber = position;
    int64_t day;
    if (!readNumberStrict(position, day, afterNumber))
        return invalid;
    position = afterNumber;
    if (!*position || day < 0)
        return invalid;

    int64_t year = 0;
    bool haveYear = false;
    if (day > 31) {
        // YYYY/MM/DD
        if (*position != '/' || !*++position)
            return invalid;
        year = day;
        haveYear = true;
        if (!readNumberStrict(position, month, afterNumber))
            return invalid;
        --month;
        position = afterNumber;
        if (*position != '/' || !*++position)
            return invalid;
        if (!readNumberStrict(position, day, afterNumber))
            return invalid;
        position = afterNumber;
    } else if (*position == '/' && month == -1) {
        // MM/DD/YYYY
        ++position;
        month = day - 1;
        if (!readNumberStrict(position, day, afterNumber))
            return invalid;
        if (day < 1 || day > 31)
            return invalid;
        position = afterNumber;
        if (*position == '/')
            ++position;
        if (!*position)
            return invalid;
    } else {
        // "09-Nov-99", "09 Nov 1999", "Nov 09, 1999"
        if (*position == '-')
            ++position;
        skipSpacesAndComments(position);
        if (*position == ',')
            ++position;
        if (month == -1) {
            month = findMonth(position);
            if (month == -1)
                return invalid;
            while (*position && *position != '-' && *position != ',' && !isASCIISpace(*position))
                ++position;
            if (!*position)
                return invalid;
            ++position;
        }
    }

    if (month < 0 || month > 11)
        return invalid;

    // The year, unless it is really the hour of a year-last text such as "Jan 09 23:12:40 GMT 1999";
    // position stays at its start so that it can be read again as the hour.
    if (!haveYear && *position) {
        if (!readNumberStrict(position, year, afterNumber))
            return invalid;
    }

    int64_t hour = 0;
    int64_t minute = 0;
    int64_t second = 0;
    bool yearAfterZone = false;
    if (!*afterNumber) {
        position = afterNumber;
    } else {
        if (!(isASCIISpace(*afterNumber) || *afterNumber == ',')) {
            if (*afterNumber != ':')
                return invalid;
            yearAfterZone = true;
        } else {
            position = afterNumber + 1;
            skipSpacesAndComments(position);
        }

        // No digits here is no time of day: the text may go on with a zone.
        NumberRead hourRead = readNumber(position, hour, afterNumber);
        if (hourRead == NumberRead::OutOfRange)
            return invalid;
        if (hourRead == NumberRead::Ok) {
            position = afterNumber;
            if (hour < 0 || hour > 23 || !*position)
                return invalid;
            if (*position++ != ':')
                return invalid;
            if (!readNumberStrict(position, minute, afterNumber))
                return invalid;
            position = afterNumber;
            if (minute < 0 || minute > 59)
                return invalid;
            if (*position && *position != ':' && !isASCIISpace(*position))
                return invalid;
            // Seconds are optional.
            if (*position == ':') {
                ++position;
                if (!readNumberStrict(position, second, afterNumber))
                    return invalid;
                position = afterNumber;
                if (second < 0 || second > 59)
                    return invalid;
            }

            skipSpacesAndComments(position);
            if (strncasecmp(position, "AM", 2) == 0) {
                if (hour > 12)
                    return invalid;
                if (hour == 12)
                    hour = 0;
                position += 2;
                skipSpacesAndComments(position);
            } else if (strncasecmp(position, "PM", 2) == 0) {
                if (hour > 12)
                    return invalid;
                if (hour != 12)
                    hour += 12;
                position += 2;
                skipSpacesAndComments(position);
            }
        }
    }

    // The zone is optional.
    if (*position) {
        if (strncasecmp(position, "GMT", 3) == 0 || strncasecmp(position, "UTC", 3) == 0) {
            position += 3;
            haveTZ = true;
        }

        if (*position == '+' || *position == '-') {
            // The sign comes from the text itself, so that "-00:30" lies west of UTC.
            int sign = *position == '-' ? -1 : 1;
            int64_t signedOffset;
            if (!readNumberStrict(position, signedOffset, afterNumber))
                return invalid;
            position = afterNumber;
            if (signedOffset < -9959 || signedOffset > 9959)
                return invalid;
            int64_t magnitude = signedOffset < 0 ? -signedOffset : signedOffset;
            int64_t minutesEast;
            if (*position != ':') {
                // "+0130"
                minutesEast = ((magnitude / 100) * 60 + magnitude % 100) * sign;
            } else {
                // "+01:30"
                int64_t minutes;
                if (!readNumberStrict(position + 1, minutes, afterNumber))
                    return invalid;
                position = afterNumber;
                minutesEast = (magnitude * 60 + minutes) * sign;
                if (minutesEast > INT32_MAX || minutesEast < INT32_MIN)
                    return invalid;
            }
            offset = static_cast<int>(minutesEast);
            haveTZ = true;
        } else {
            for (const KnownZone &zone : knownZones) {
                size_t length = std::strlen(zone.name);
                if (strncasecmp(position, zone.name, length) == 0) {
                    offset = zone.minutesEast;
                    position += length;
                    haveTZ = true;
                    break;
                }
            }
        }
    }

    skipSpacesAndComments(position);
    if (*position && yearAfterZone) {
        if (!readNumberStrict(position, year, afterNumber))
            return invalid;
        position = afterNumber;
        yearAfterZone = false;
    }

    skipSpacesAndComments(position);
    if (*position)
        return invalid;
    // A time of day with no year after it ("Jan 1 10:00") names no particular day.
    if (yearAfterZone)
        return invalid;

    // Two-digit years.
    if (year >= 0 && year < 50)
        year += 2000;
    else if (year >= 50 && year < 100)
        year += 1900;

    double days =
        dateToDaysFrom1970(static_cast<double>(year), static_cast<double>(month), static_cast<double>(day));
    return (((days * 24 + hour) * 60 + minute) * 60 + second) * msPerSecond;
}

} // namespace VS
