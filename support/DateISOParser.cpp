/*
 * Parses the ISO date-time form in one forward pass and converts it to a time value. A Reader
 * holds the position in the text, and parseISODateTime consumes year, month, day, time and zone
 * through it in that order, checking ranges as it goes. Any mismatch ends in NaN, as does text
 * left over after the last field. The fields are then combined by the calendar functions of
 * DateMath and clipped.
 */
#include "DateISOParser.h"

#include "DateMath.h"

#include <cmath>

namespace VS {

namespace {

const double notANumber = std::nan("");

// A cursor over a NUL-terminated text it doesn't own; the text must outlive it. The NUL is not a
// digit, so digit reading stops there. A failed digits call leaves the cursor where it stopped,
// with no rewinding, so callers give up at once.
class Reader {
public:
    explicit Reader(const char *text) : m_position(text) {}

    bool atEnd() const { return !*m_position; }
    bool skip(char expected)
    {
        if (*m_position != expected)
            return false;
        ++m_position;
        return true;
    }
    char peek() const { return *m_position; }

    // Exactly count decimal digits.
    bool digits(int count, int &value)
    {
        value = 0;
        for (int i = 0; i < count; ++i, ++m_position) {
            if (*m_position < '0' || *m_position > '9')
                return false;
            value = value * 10 + (*m_position - '0');
        }
        return true;
    }

    // One or more digits of a fraction of a second, as whole milliseconds (digits past the third
    // are read and dropped).
    bool milliseconds(int &value)
    {
        value = 0;
        int count = 0;
        for (; *m_position >= '0' && *m_position <= '9'; ++m_position, ++count) {
            if (count < 3)
                value = value * 10 + (*m_position - '0');
        }
        // Scales short fractions up to thousandths: ".5" reads 5 and becomes 500, while ".1239"
        // keeps 123.
        for (int padding = count; padding < 3; ++padding)
            value *= 10;
        return count > 0;
    }

private:
    const char *m_position;
};

// Here month counts from 0, so the parser passes month - 1, and only after checking the range,
// since the value indexes the table.
int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && isLeapYear(year) ? 29 : days[month];
}

bool readYear(Reader &reader, int &year)
{
    char sign = reader.peek();
    if (sign != '+' && sign != '-')
        return reader.digits(4, year);
    reader.skip(sign);
    if (!reader.digits(6, year))
        return false;
    // The sign is applied after the digits are read: "-000001" gives year -1.
    if (sign == '-')
        year = -year;
    return true;
}

// The zone offset in minutes east of UTC; true with 0 when the text ends without one.
bool readZone(Reader &reader, int &offsetMinutes)
{
    offsetMinutes = 0;
    if (reader.atEnd() || reader.skip('Z'))
        return true;
    char sign = reader.peek();
    if (sign != '+' && sign != '-')
        return false;
    reader.skip(sign);
    int hours;
    int minutes;
    if (!reader.digits(2, hours) || !reader.skip(':') || !reader.digits(2, minutes) || hours > 23 ||
        minutes > 59)
        return false;
    // "-03:30" gives -210. The sign covers hours and minutes together.
    offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
    return true;
}

} // namespace

double parseISODateTime(const char *text)
{
    Reader reader(text);
    int year;
    int month = 1;
    int day = 1;
    if (!readYear(reader, year))
        return notANumber;
    if (reader.skip('-')) {
        if (!reader.digits(2, month) || month < 1 || month > 12)
            return notANumber;
        // The day must be checked here because dateToDaysFrom1970 would accept 30 February and
        // carry it into March.
        if (reader.skip('-') && (!reader.digits(2, day) || day < 1 || day > daysInMonth(year, month - 1)))
            return notANumber;
    }

    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int offsetMinutes = 0;
    if (reader.skip('T')) {
        if (!reader.digits(2, hour) || !reader.skip(':') || !reader.digits(2, minute))
            return notANumber;
        if (reader.skip(':')) {
            if (!reader.digits(2, second))
                return notANumber;
            if (reader.skip('.') && !reader.milliseconds(millisecond))
                return notANumber;
        }
        // Hour 24 needs no special conversion later: its 1440 minutes carry the result to midnight
        // of the next day.
        bool endOfDay = hour == 24 && !minute && !second && !millisecond;
        if ((hour > 23 && !endOfDay) || minute > 59 || second > 59 || !readZone(reader, offsetMinutes))
            return notANumber;
    }
    if (!reader.atEnd())
        return notANumber;

    double days = dateToDaysFrom1970(year, month - 1, day);
    // The offset is east of UTC, so it is subtracted: 14:05+01:00 becomes 13:05 UTC. The
    // subtraction comes before clipping, so the range test applies to the UTC moment.
    double time = ((hour * 60.0 + minute - offsetMinutes) * 60.0 + second) * msPerSecond + millisecond;
    return timeClip(days * msPerDay + time);
}

} // namespace VS
