#ifndef DateCache_h
#define DateCache_h

// The date state one engine keeps between calls, and the conversions that use it.
//
// Invariants: the cached standard-time offset is NaN until first asked for and then stays what
// calculateUTCOffset answered; the daylight-saving cache claims one offset for every moment in
// [start, end] and is empty (end < start) after reset; every DateInstanceData records, next to each
// broken-down date, the time value and (for local time) the reset generation it was computed for, so
// a stale record is recomputed rather than trusted. reset() must run whenever the process's time
// zone may have changed (the engine calls it on every entry from the host); after it, every answer
// is computed afresh from the C library.
//
// Not thread-safe: one DateCache belongs to one engine, used from one thread at a time.

#include "DateMath.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VS {

// The broken-down dates of one time value, shared by every date object holding that value.
struct DateInstanceData {
    double localTime;
    uint32_t localGeneration = 0;
    GregorianDateTime local;
    double utcTime;
    GregorianDateTime utc;

    DateInstanceData();
};

// Sixteen slots keyed by time value, so that dates created with the same value share one
// DateInstanceData. A key of NaN marks an empty slot.
class DateInstanceCache {
public:
    static constexpr unsigned entryCount = 16;

    DateInstanceCache();

    // The record for t (never NaN): the cached one when the slot already holds t, otherwise a fresh
    // record that replaces the slot's previous one.
    std::shared_ptr<DateInstanceData> add(double t);
    void reset();

    static unsigned slotFor(double t);

private:
    struct Entry {
        double key;
        std::shared_ptr<DateInstanceData> value;
    };
    Entry m_entries[entryCount];
};

class DateCache {
public:
    DateCache();

    // Forgets everything that depends on the time zone and the last parsed text.
    void reset();

    // The local standard-time offset in milliseconds (computed once per reset).
    double utcOffset();
    // The daylight-saving offset at ms (UTC) in milliseconds. Moments scanned in order cost few
    // C-library calls: the answer for a whole interval is remembered, and the interval grows in
    // 30-day steps, the step shrinking by a factor of 3 whenever it straddles a change.
    double dstOffset(double ms, double utcOffset);

    DateInstanceCache &instanceCache() { return m_instanceCache; }

    // The broken-down date of t in local time or UTC, kept in *data (taken from the instance cache
    // on first use); null when t is NaN. The answer stays valid until data's record is recomputed
    // for another time value or after a reset.
    const GregorianDateTime *gregorianDateTime(std::shared_ptr<DateInstanceData> &data, double t,
                                               bool outputIsUTC);

    // Date.parse of UTF-16 text, answering the time value or NaN. The last text parsed and its
    // result are remembered.
    double parseDate(const uint16_t *characters, size_t length);

private:
    struct DSTCache {
        double offset;
        double start;
        double end;
        double increment;
    };

    double m_utcOffset;
    DSTCache m_dst;
    uint32_t m_generation = 1;
    bool m_haveParsedText = false;
    std::u16string m_parsedText;
    double m_parsedResult = 0;
    DateInstanceCache m_instanceCache;
};

// Fills date with the broken-down form of ms (finite) in local time or UTC; the zone offset
// (daylight saving included) goes into utcOffset, and timeZone is cleared.
void msToGregorianDateTime(DateCache &, double ms, bool outputIsUTC, GregorianDateTime &date);

// The time value of a broken-down date plus milliseconds (fields may lie outside their usual ranges
// and carry over). The result is not clipped to the time-value range.
double gregorianDateTimeToMS(DateCache &, const GregorianDateTime &date, double milliseconds,
                             bool inputIsUTC);

// Parses NUL-terminated date text; a text without a zone is read as local time. NaN when the text is
// not a date.
double parseDateFromNullTerminatedCharacters(DateCache &, const char *text);

// UTF-16 to UTF-8 that never fails: an unpaired surrogate is written as the three bytes its code
// unit would have.
std::string utf8FromUTF16Lenient(const uint16_t *characters, size_t length);

} // namespace VS

#endif // DateCache_h
