#ifndef VTIME_H
#define VTIME_H

// A time of day with millisecond precision, stored as milliseconds since midnight. The invariant:
// a valid time lies in 0 ... 86399999 ms; every other stored value means "invalid", and invalid
// times answer -1 from every field.

#include <vglobal.h>
#include <vstring.h>

class V_CORE_EXPORT VTime {
public:
    VTime() = default;
    // An invalid time when a field is out of range (hour 24, minute 60, second 60, msec 1000).
    VTime(int hour, int minute, int second = 0, int msec = 0);

    bool isValid() const { return m_msecs >= 0 && m_msecs < MSecsPerDay; }
    bool isNull() const { return !isValid(); }
    bool setHMS(int hour, int minute, int second, int msec = 0);

    int hour() const;
    int minute() const;
    int second() const;
    int msec() const;
    int msecsSinceStartOfDay() const { return isValid() ? m_msecs : -1; }
    static VTime fromMSecsSinceStartOfDay(int msecs);

    // Wrap around midnight; an invalid time stays invalid.
    VTime addSecs(int seconds) const;
    VTime addMSecs(int msecs) const;
    // Differences within one day (negative when `other` is earlier); 0 when either is invalid.
    int secsTo(const VTime &other) const;
    int msecsTo(const VTime &other) const;

    static VTime currentTime();
    static bool isValid(int hour, int minute, int second, int msec = 0);

    // "HH:mm:ss", or "HH:mm:ss.zzz" when the milliseconds are not zero; empty when invalid.
    VString toString() const;
    // Parses "HH:mm", "HH:mm:ss" and "HH:mm:ss.z..." (fraction digits beyond three are dropped).
    static VTime fromString(const VString &text);

    bool operator==(const VTime &other) const { return m_msecs == other.m_msecs; }
    bool operator!=(const VTime &other) const { return m_msecs != other.m_msecs; }
    bool operator<(const VTime &other) const { return m_msecs < other.m_msecs; }
    bool operator<=(const VTime &other) const { return m_msecs <= other.m_msecs; }
    bool operator>(const VTime &other) const { return m_msecs > other.m_msecs; }
    bool operator>=(const VTime &other) const { return m_msecs >= other.m_msecs; }

    static constexpr int MSecsPerDay = 86400000;

private:
    int m_msecs = -1;
};

#endif // VTIME_H
