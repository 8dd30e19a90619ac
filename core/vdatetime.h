#ifndef VDATETIME_H
#define VDATETIME_H

// A date and a time of day in one V::TimeSpec: local time (the C library's time zone, as TZ sets it),
// UTC, or a fixed offset from UTC. The invariant: a date-time is valid exactly when both its date
// and its time are valid, and then it holds its fields together with the instant they name. The
// instant is computed whenever fields are set (so a later change of TZ does not move it), and a
// date-time made from an instant keeps that instant, even for a local reading that occurs twice. A
// local time that the clocks skip (inside a daylight-saving gap) names the instant it
// would have with the offset in force before the gap; a local time that occurs twice names the
// first occurrence. Local times outside 1970 ... 2037 use the rules of a year in that range with
// the same leap-ness and weekday, so every build computes the same offsets.

#include <vdate.h>
#include <vglobal.h>
#include <vnamespace.h>
#include <vstring.h>
#include <vtime.h>

#include <cstdint>

class V_CORE_EXPORT VDateTime {
public:
    VDateTime() = default;
    explicit VDateTime(const VDate &date);
    // `offsetSeconds` is used only with V::OffsetFromUTC.
    VDateTime(const VDate &date, const VTime &time, V::TimeSpec spec = V::LocalTime, int offsetSeconds = 0);

    bool isValid() const { return m_date.isValid() && m_time.isValid(); }
    bool isNull() const { return m_date.isNull() && m_time.isNull(); }

    VDate date() const { return m_date; }
    VTime time() const { return m_time; }
    V::TimeSpec timeSpec() const { return m_spec; }
    // Seconds east of UTC at this instant (local time: the zone's offset then); 0 when invalid.
    int offsetFromUtc() const;
    void setDate(const VDate &date);
    void setTime(const VTime &time);
    // Reinterprets the same fields in another V::TimeSpec.
    void setTimeSpec(V::TimeSpec spec);

    // The same instant in another V::TimeSpec (V::OffsetFromUTC converts to UTC with offset 0).
    VDateTime toTimeSpec(V::TimeSpec spec) const;
    VDateTime toUTC() const { return toTimeSpec(V::UTC); }
    VDateTime toLocalTime() const { return toTimeSpec(V::LocalTime); }
    VDateTime toOffsetFromUtc(int offsetSeconds) const;

    // Milliseconds since 1970-01-01T00:00:00Z; 0 when invalid. Instants are limited to +-2^62 ms:
    // fields beyond answer the limit, and fromMSecsSinceEpoch() beyond it gives an invalid value.
    int64_t toMSecsSinceEpoch() const;
    int64_t toSecsSinceEpoch() const;
    void setMSecsSinceEpoch(int64_t msecs);
    static VDateTime fromMSecsSinceEpoch(int64_t msecs, V::TimeSpec spec = V::LocalTime,
                                         int offsetSeconds = 0);
    static VDateTime fromSecsSinceEpoch(int64_t secs, V::TimeSpec spec = V::LocalTime, int offsetSeconds = 0);

    VDateTime addDays(int64_t days) const;
    VDateTime addMonths(int months) const;
    VDateTime addYears(int years) const;
    VDateTime addSecs(int64_t secs) const;
    VDateTime addMSecs(int64_t msecs) const;
    int64_t daysTo(const VDateTime &other) const;
    int64_t secsTo(const VDateTime &other) const;
    int64_t msecsTo(const VDateTime &other) const;

    static VDateTime currentDateTime();
    static VDateTime currentDateTimeUtc();
    static int64_t currentMSecsSinceEpoch();

    // ISO 8601: "yyyy-MM-ddTHH:mm:ss[.zzz]" followed by "Z" for UTC or "+hh:mm" for an offset;
    // empty when invalid.
    VString toString() const;
    // Parses what toString() writes (local time without a suffix); invalid otherwise.
    static VDateTime fromString(const VString &text);

    // Comparisons are by instant; invalid date-times are equal to each other only.
    bool operator==(const VDateTime &other) const;
    bool operator!=(const VDateTime &other) const { return !(*this == other); }
    bool operator<(const VDateTime &other) const;
    bool operator<=(const VDateTime &other) const { return !(other < *this); }
    bool operator>(const VDateTime &other) const { return other < *this; }
    bool operator>=(const VDateTime &other) const { return !(*this < other); }

private:
    VDate m_date;
    VTime m_time;
    V::TimeSpec m_spec = V::LocalTime;
    int m_offsetSeconds = 0;
    int64_t m_instant = 0; // milliseconds since the epoch; 0 when invalid

    void updateInstant();
};

#endif // VDATETIME_H
