/*
 * Keeps a date, a time and a time spec together with the instant they name, in milliseconds since
 * 1970-01-01 UTC. Setters change the fields and then call updateInstant(), while
 * fromMSecsSinceEpoch() goes the other way and derives the fields from an instant. Comparisons and
 * differences in seconds or milliseconds use the instant; adding days, months or years works on
 * the date and keeps the wall-clock time. Any new code that changes a field has to bring the
 * instant up to date as well.
 */
#include "vdatetime.h"

#include "vbytearray.h"
#include "vlocaltime_p.h"
#include "vstring.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// 24 * 60 * 60 * 1000.
constexpr int64_t MSecsPerDay = 86400000;
// Instants are kept within +-2^62 ms (about 146 million years) so that adding an offset or a day
// never overflows; fields beyond that name the nearest representable instant.
constexpr int64_t InstantLimit = int64_t(1) << 62;

// Rounds towards negative infinity, so that times before 1970 split properly: -1 ms belongs to
// second -1 with 999 ms left over, where plain division would put it in second 0.
int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Milliseconds since the epoch of the fields read as if they were UTC. The limit applies to the
// instant, not to its day: the first day below -2^62 ms still holds representable instants.
int64_t fieldsAsUtcMSecs(const VDate &date, const VTime &time)
{
    const int64_t days = VDate::daysFromCivil(date.year(), date.month(), date.day());
    // Checked in days, before the multiplication that could overflow. The extra day lets the
    // boundary day through, and the last line then limits it to the exact millisecond.
    if (days > InstantLimit / MSecsPerDay + 1)
        return InstantLimit;
    if (days < -InstantLimit / MSecsPerDay - 1)
        return -InstantLimit;
    const int64_t msecs = days * MSecsPerDay + time.msecsSinceStartOfDay();
    return msecs > InstantLimit ? InstantLimit : msecs < -InstantLimit ? -InstantLimit : msecs;
}

} // namespace

// A date alone means its midnight.
VDateTime::VDateTime(const VDate &date) : m_date(date), m_time(0, 0)
{
    updateInstant();
}

// The offset is kept only for OffsetFromUTC and is 0 otherwise, so a stray argument has no effect
// on the other specs.
VDateTime::VDateTime(const VDate &date, const VTime &time, V::TimeSpec spec, int offsetSeconds)
    : m_date(date), m_time(time), m_spec(spec), m_offsetSeconds(spec == V::OffsetFromUTC ? offsetSeconds : 0)
{
    updateInstant();
}

void VDateTime::setDate(const VDate &date)
{
    m_date = date;
    updateInstant();
}

void VDateTime::setTime(const VTime &time)
{
    m_time = time;
    updateInstant();
}

// Keeps the fields and reinterprets them, so the instant generally changes. toTimeSpec() does the
// reverse, keeping the instant and changing the fields.
void VDateTime::setTimeSpec(V::TimeSpec spec)
{
    m_spec = spec;
    if (spec != V::OffsetFromUTC)
        m_offsetSeconds = 0;
    updateInstant();
}

// Derives the instant from the fields and spec; an invalid date-time has instant 0.
void VDateTime::updateInstant()
{
    m_instant = 0;
    if (!isValid())
        return;
    const int64_t fields = fieldsAsUtcMSecs(m_date, m_time);
    switch (m_spec) {
    case V::UTC:
        m_instant = fields;
        return;
    case V::OffsetFromUTC:
        // The fields are ahead of UTC by the offset, so it is subtracted: 12:00 at +7200 s is
        // 10:00 UTC.
        m_instant = fields - int64_t(m_offsetSeconds) * 1000;
        return;
    case V::LocalTime:
        break;
    }
    // The local time conversion works in whole seconds. The milliseconds are set aside, from 0 to
    // 999 even before 1970, and put back afterwards.
    const int64_t localSeconds = floorDiv(fields, 1000);
    const int64_t milliseconds = fields - localSeconds * 1000;
    m_instant = VLocalTime::localToUtc(localSeconds) * 1000 + milliseconds;
}

int VDateTime::offsetFromUtc() const
{
    if (!isValid())
        return 0;
    switch (m_spec) {
    case V::UTC:
        return 0;
    case V::OffsetFromUTC:
        return m_offsetSeconds;
    case V::LocalTime:
        break;
    }
    // The local offset depends on the moment, so it is looked up from the instant rather than from
    // the fields.
    return VLocalTime::offsetAtUtc(floorDiv(toMSecsSinceEpoch(), 1000));
}

// 0 is also the epoch itself, so callers that need the difference have to test isValid().
int64_t VDateTime::toMSecsSinceEpoch() const
{
    return isValid() ? m_instant : 0;
}

int64_t VDateTime::toSecsSinceEpoch() const
{
    return floorDiv(toMSecsSinceEpoch(), 1000);
}

// Builds the fields by shifting the instant to wall-clock time and splitting that into days and a
// time of day. Instants beyond the limit give a default VDateTime.
VDateTime VDateTime::fromMSecsSinceEpoch(int64_t msecs, V::TimeSpec spec, int offsetSeconds)
{
    VDateTime result;
    if (msecs > InstantLimit || msecs < -InstantLimit)
        return result;
    result.m_spec = spec;
    result.m_offsetSeconds = spec == V::OffsetFromUTC ? offsetSeconds : 0;
    int64_t wallClock = msecs;
    if (spec == V::OffsetFromUTC)
        wallClock += int64_t(offsetSeconds) * 1000;
    else if (spec == V::LocalTime)
        wallClock += int64_t(VLocalTime::offsetAtUtc(floorDiv(msecs, 1000))) * 1000;
    // Rounding down keeps the time of day non-negative: -1 ms in UTC is day -1 with 86399999 ms,
    // or 1969-12-31 23:59:59.999.
    const int64_t days = floorDiv(wallClock, MSecsPerDay);
    int64_t year;
    int month, day;
    VDate::civilFromDays(days, &year, &month, &day);
    if (year < INT_MIN || year > INT_MAX)
        return VDateTime();
    result.m_date = VDate(int(year), month, day);
    result.m_time = VTime::fromMSecsSinceStartOfDay(int(wallClock - days * MSecsPerDay));
    // Stored as given instead of being recomputed. When clocks are set back, the same local fields
    // occur twice, and updateInstant() could not tell which of the two instants was meant.
    result.m_instant = msecs;
    return result;
}

VDateTime VDateTime::fromSecsSinceEpoch(int64_t secs, V::TimeSpec spec, int offsetSeconds)
{
    // Guards the multiplication only; the narrower instant limit is applied by the call below.
    if (secs > INT64_MAX / 1000 || secs < INT64_MIN / 1000)
        return VDateTime();
    return fromMSecsSinceEpoch(secs * 1000, spec, offsetSeconds);
}

// Keeps the spec and offset and replaces the fields. An instant out of range replaces everything
// with a default date-time.
void VDateTime::setMSecsSinceEpoch(int64_t msecs)
{
    *this = fromMSecsSinceEpoch(msecs, m_spec, m_offsetSeconds);
}

VDateTime VDateTime::toTimeSpec(V::TimeSpec spec) const
{
    // Without a valid instant there is nothing to convert, so only the spec is changed.
    if (!isValid()) {
        VDateTime copy = *this;
        copy.setTimeSpec(spec);
        return copy;
    }
    // The offset passed is 0, so asking for OffsetFromUTC here gives +00:00; toOffsetFromUtc()
    // takes any other.
    return fromMSecsSinceEpoch(toMSecsSinceEpoch(), spec, 0);
}

VDateTime VDateTime::toOffsetFromUtc(int offsetSeconds) const
{
    if (!isValid()) {
        VDateTime copy = *this;
        copy.m_spec = V::OffsetFromUTC;
        copy.m_offsetSeconds = offsetSeconds;
        return copy;
    }
    return fromMSecsSinceEpoch(toMSecsSinceEpoch(), V::OffsetFromUTC, offsetSeconds);
}

// Moves the calendar date and keeps the time of day. Across a local clock change the step is
// therefore not exactly 24 hours, unlike addMSecs(86400000).
VDateTime VDateTime::addDays(int64_t days) const
{
    VDateTime result = *this;
    result.setDate(m_date.addDays(days));
    return result;
}

VDateTime VDateTime::addMonths(int months) const
{
    VDateTime result = *this;
    result.setDate(m_date.addMonths(months));
    return result;
}

VDateTime VDateTime::addYears(int years) const
{
    VDateTime result = *this;
    result.setDate(m_date.addYears(years));
    return result;
}

// Adds elapsed time to the instant, then derives the fields again in the same spec and offset.
VDateTime VDateTime::addMSecs(int64_t msecs) const
{
    if (!isValid() || msecs > InstantLimit || msecs < -InstantLimit)
        return VDateTime();
    return fromMSecsSinceEpoch(toMSecsSinceEpoch() + msecs, m_spec, m_offsetSeconds);
}

VDateTime VDateTime::addSecs(int64_t secs) const
{
    if (secs > INT64_MAX / 1000 || secs < INT64_MIN / 1000)
        return VDateTime();
    return addMSecs(secs * 1000);
}

int64_t VDateTime::daysTo(const VDateTime &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    // Both dates must be read in the same spec before they are compared. From 2024-01-01T23:00Z to
    // 2024-01-02T00:30+02:00 the result is 0, since the latter is 22:30 on January 1 in UTC. Only
    // dates count, so 23:59 to 00:01 the next day is 1.
    const VDateTime sameSpec =
        m_spec == V::OffsetFromUTC ? other.toOffsetFromUtc(m_offsetSeconds) : other.toTimeSpec(m_spec);
    return m_date.daysTo(sameSpec.m_date);
}

int64_t VDateTime::secsTo(const VDateTime &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    // Each side is rounded down to a second first, so 999 ms to 1000 ms counts as 1 second.
    return other.toSecsSinceEpoch() - toSecsSinceEpoch();
}

int64_t VDateTime::msecsTo(const VDateTime &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    return other.toMSecsSinceEpoch() - toMSecsSinceEpoch();
}

int64_t VDateTime::currentMSecsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

VDateTime VDateTime::currentDateTime()
{
    return fromMSecsSinceEpoch(currentMSecsSinceEpoch(), V::LocalTime);
}

VDateTime VDateTime::currentDateTimeUtc()
{
    return fromMSecsSinceEpoch(currentMSecsSinceEpoch(), V::UTC);
}

VString VDateTime::toString() const
{
    if (!isValid())
        return VString();
    VString text = m_date.toString();
    text += VChar('T');
    text += m_time.toString();
    // Local time gets no suffix, and fromString() reads a time without one as local.
    if (m_spec == V::UTC) {
        text += VChar('Z');
    } else if (m_spec == V::OffsetFromUTC) {
        // The sign is printed separately, so hours and minutes come from the magnitude: -5400 s
        // gives -01:30, where dividing the negative number would put a second minus before the
        // minutes.
        const int magnitude = std::abs(m_offsetSeconds);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", m_offsetSeconds < 0 ? '-' : '+', magnitude / 3600,
                      (magnitude / 60) % 60);
        text += VString::fromLatin1(buffer);
    }
    return text;
}

VDateTime VDateTime::fromString(const VString &text)
{
    const VString trimmed = text.trimmed();
    const int separator = trimmed.indexOf(VChar('T'));
    // Without a T the whole text has to be a date, taken at midnight.
    if (separator < 0) {
        const VDate date = VDate::fromString(trimmed);
        return date.isValid() ? VDateTime(date) : VDateTime();
    }
    const VDate date = VDate::fromString(trimmed.left(separator));
    VString timeText = trimmed.mid(separator + 1);
    V::TimeSpec spec = V::LocalTime;
    int offsetSeconds = 0;
    if (timeText.endsWith(VChar('Z'))) {
        spec = V::UTC;
        timeText.chop(1);
    } else {
        // Only the part after the T is searched, so the hyphens of the date are not mistaken for
        // an offset sign.
        const int sign = timeText.lastIndexOf(VChar('+')) >= 0 ? timeText.lastIndexOf(VChar('+'))
                                                               : timeText.lastIndexOf(VChar('-'));
        if (sign >= 0) {
            const VTime offset = VTime::fromString(timeText.mid(sign + 1));
            // The offset is parsed as a time of day, and one with seconds or milliseconds is
            // refused.
            if (!offset.isValid() || offset.second() != 0 || offset.msec() != 0)
                return VDateTime();
            offsetSeconds = (offset.hour() * 60 + offset.minute()) * 60;
            if (timeText.at(sign) == VChar('-'))
                offsetSeconds = -offsetSeconds;
            spec = V::OffsetFromUTC;
            // Cut only after the sign character has been examined above; what remains is the bare
            // time.
            timeText.truncate(sign);
        }
    }
    const VTime time = VTime::fromString(timeText);
    if (!date.isValid() || !time.isValid())
        return VDateTime();
    return VDateTime(date, time, spec, offsetSeconds);
}

// Compares instants, so 12:00Z equals 14:00+02:00 although the fields differ. Two invalid
// date-times are equal whatever their fields or spec.
bool VDateTime::operator==(const VDateTime &other) const
{
    if (!isValid() || !other.isValid())
        return isValid() == other.isValid();
    return toMSecsSinceEpoch() == other.toMSecsSinceEpoch();
}

// Invalid date-times sort before all valid ones and are not less than each other, which agrees
// with operator== and gives sorting a consistent order.
bool VDateTime::operator<(const VDateTime &other) const
{
    if (!isValid() || !other.isValid())
        return !isValid() && other.isValid();
    return toMSecsSinceEpoch() < other.toMSecsSinceEpoch();
}
