/*
 * Computes with a time of day held as one count of milliseconds since midnight, or -1 when
 * invalid. setHMS and fromMSecsSinceStartOfDay are the gates that check the range, and the field
 * getters divide the count back into parts. Arithmetic goes through wrapToDay and then the same
 * gate; fromString collects fields from text and leaves their range check to the constructor.
 */
#include "vtime.h"

#include "vbytearray.h"
#include "vdatetime.h"
#include "vstring.h"

#include <cstdio>

namespace {

int wrapToDay(long long msecs)
{
    long long wrapped = msecs % VTime::MSecsPerDay;
    // The remainder keeps the sign of the dividend: -1000 stays -1000 and needs a day added,
    // giving 86399000, which is 23:59:59.
    if (wrapped < 0)
        wrapped += VTime::MSecsPerDay;
    return int(wrapped);
}

} // namespace

bool VTime::isValid(int hour, int minute, int second, int msec)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && msec >= 0 &&
           msec < 1000;
}

VTime::VTime(int hour, int minute, int second, int msec)
{
    setHMS(hour, minute, second, msec);
}

bool VTime::setHMS(int hour, int minute, int second, int msec)
{
    if (!isValid(hour, minute, second, msec)) {
        m_msecs = -1;
        return false;
    }
    m_msecs = ((hour * 60 + minute) * 60 + second) * 1000 + msec;
    return true;
}

int VTime::hour() const
{
    return isValid() ? m_msecs / 3600000 : -1;
}

int VTime::minute() const
{
    return isValid() ? (m_msecs / 60000) % 60 : -1;
}

int VTime::second() const
{
    return isValid() ? (m_msecs / 1000) % 60 : -1;
}

int VTime::msec() const
{
    return isValid() ? m_msecs % 1000 : -1;
}

VTime VTime::fromMSecsSinceStartOfDay(int msecs)
{
    VTime time;
    if (msecs >= 0 && msecs < MSecsPerDay)
        time.m_msecs = msecs;
    return time;
}

VTime VTime::addSecs(int seconds) const
{
    if (!isValid())
        return VTime();
    // Widened before multiplying, since a large count of seconds times 1000 would overflow an int.
    return fromMSecsSinceStartOfDay(wrapToDay(m_msecs + (long long)seconds * 1000));
}

VTime VTime::addMSecs(int msecs) const
{
    if (!isValid())
        return VTime();
    return fromMSecsSinceStartOfDay(wrapToDay((long long)m_msecs + msecs));
}

int VTime::secsTo(const VTime &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    // Each side drops its milliseconds before the subtraction: from 00:00:00.900 to 00:00:01.100
    // is 1 second although only 200 ms pass.
    return other.m_msecs / 1000 - m_msecs / 1000;
}

int VTime::msecsTo(const VTime &other) const
{
    if (!isValid() || !other.isValid())
        return 0;
    return other.m_msecs - m_msecs;
}

VTime VTime::currentTime()
{
    return VDateTime::currentDateTime().time();
}

VString VTime::toString() const
{
    if (!isValid())
        return VString();
    char buffer[32];
    if (msec())
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", hour(), minute(), second(), msec());
    else
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour(), minute(), second());
    return VString::fromLatin1(buffer);
}

namespace {

// Moves p past the digits only on success. Exactly two are needed, so "7:05" fails.
bool readTwoDigits(const char *&p, const char *end, int *value)
{
    if (end - p < 2 || p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return false;
    *value = (p[0] - '0') * 10 + (p[1] - '0');
    p += 2;
    return true;
}

} // namespace

VTime VTime::fromString(const VString &text)
{
    const VByteArray bytes = text.trimmed().toLatin1();
    const char *p = bytes.constData();
    const char *end = p + bytes.size();
    int hour = 0, minute = 0, second = 0, msec = 0;
    // The order of these tests matters: p >= end guards the read of the colon.
    if (!readTwoDigits(p, end, &hour) || p >= end || *p++ != ':' || !readTwoDigits(p, end, &minute))
        return VTime();
    if (p < end) {
        if (*p++ != ':' || !readTwoDigits(p, end, &second))
            return VTime();
        if (p < end) {
            if (*p != '.' && *p != ',')
                return VTime();
            ++p;
            int digits = 0;
            while (p < end && *p >= '0' && *p <= '9') {
                // Digits past the third are counted but no longer added, so .123987 gives 123.
                if (digits < 3)
                    msec = msec * 10 + (*p - '0');
                ++digits;
                ++p;
            }
            if (digits == 0 || p != end)
                return VTime();
            // Pads a short fraction to milliseconds: .5 has been read as 5 and becomes 500.
            for (int i = digits; i < 3; ++i)
                msec *= 10;
        }
    }
    return VTime(hour, minute, second, msec);
}
