/*
 * Converts between time values and broken-down dates, and remembers the costly parts: zone
 * offsets, recent dates and the last parsed text. Local conversions ask DateCache for the standard
 * offset first and pass it to dstOffset, which expects a UTC moment. Broken-down dates sit in
 * shared records that note what they were computed for, so a reset only has to raise the
 * generation to make local ones stale. Parsing tries the ISO form, then the looser parser, and
 * fills in the local offset when the text names no zone.
 */
#include "DateCache.h"

#include "DateISOParser.h"
#include "DateParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VS {

namespace {

const double notANumber = std::nan("");

// A 64-bit integer mix: each input bit affects the low bits that pick the slot, so time values that
// differ only in their high bits still spread over all slots.
uint32_t hashDoubleBits(double value)
{
    uint64_t key;
    static_assert(sizeof(key) == sizeof(value), "a double is 64 bits");
    // Copying the bytes reads the bit pattern without breaking the aliasing rules that a pointer
    // cast would.
    std::memcpy(&key, &value, sizeof(key));
    key += ~(key << 32);
    key ^= (key >> 22);
    key += ~(key << 13);
    key ^= (key >> 8);
    key += (key << 3);
    key ^= (key >> 15);
    key += ~(key << 27);
    key ^= (key >> 31);
    return static_cast<uint32_t>(key);
}

} // namespace

// NaN compares unequal to everything, so the first request finds neither form valid and computes
// it.
DateInstanceData::DateInstanceData() : localTime(notANumber), utcTime(notANumber) {}

DateInstanceCache::DateInstanceCache()
{
    reset();
}

unsigned DateInstanceCache::slotFor(double t)
{
    // The mask works as a remainder only because entryCount is a power of two: with 16 slots it
    // keeps the low four bits, so a hash of 43 picks slot 11.
    return hashDoubleBits(t) & (entryCount - 1);
}

std::shared_ptr<DateInstanceData> DateInstanceCache::add(double t)
{
    Entry &entry = m_entries[slotFor(t)];
    if (entry.key == t && entry.value)
        return entry.value;
    entry.key = t;
    // A replaced record lives on for the dates that still share it; only the slot lets go of it.
    entry.value = std::make_shared<DateInstanceData>();
    return entry.value;
}

void DateInstanceCache::reset()
{
    // Clearing the key is enough, as NaN matches no time value. The old record stays allocated
    // until its slot is refilled.
    for (Entry &entry : m_entries)
        entry.key = notANumber;
}

DateCache::DateCache()
{
    reset();
}

void DateCache::reset()
{
    m_utcOffset = notANumber;
    m_dst.offset = 0;
    m_dst.start = 0;
    // An end before the start makes the interval empty. With a zero increment the grown end is
    // still -1, so the first query, whatever its sign, falls through to a fresh computation.
    m_dst.end = -1;
    m_dst.increment = 0;
    m_haveParsedText = false;
    m_parsedText.clear();
    m_parsedResult = 0;
    m_instanceCache.reset();
    // Records held by date objects survive the cache reset; the new generation forces their local
    // form to be recomputed, while the UTC form does not depend on the zone.
    ++m_generation;
}

double DateCache::utcOffset()
{
    if (std::isnan(m_utcOffset))
        m_utcOffset = calculateUTCOffset();
    return m_utcOffset;
}

double DateCache::dstOffset(double ms, double utcOffset)
{
    // A non-finite moment has no offset, and must not poison the interval.
    if (!std::isfinite(ms))
        return 0;

    if (m_dst.start <= ms && ms <= m_dst.end)
        return m_dst.offset;

    // Tries to extend the interval forward by one step. Moments before the start, or beyond the
    // step, restart it at the bottom.
    if (m_dst.start <= ms) {
        double newEnd = m_dst.end + m_dst.increment;
        if (ms <= newEnd) {
            double endOffset = calculateDSTOffset(newEnd, utcOffset);
            // Equal offsets at the old and new end are taken to cover everything between, so ms
            // itself is not computed. This relies on no two changes falling within one step.
            if (m_dst.offset == endOffset) {
                m_dst.end = newEnd;
                m_dst.increment = msPerMonth;
                return endOffset;
            }
            // The offset changes somewhere in the step. If ms already has the later offset, the
            // interval restarts at ms and runs to newEnd; otherwise it stops at ms and the step
            // shrinks, from 30 days to 10, then to about 3.3.
            double offset = calculateDSTOffset(ms, utcOffset);
            if (offset == endOffset) {
                m_dst.start = ms;
                m_dst.end = newEnd;
                m_dst.increment = msPerMonth;
            } else {
                // The change lies between ms and newEnd: look closer next time.
                m_dst.increment /= 3;
                m_dst.end = ms;
            }
            m_dst.offset = offset;
            return offset;
        }
    }

    // Nothing known applies, so the interval becomes the single moment ms, ready to grow by a full
    // step on the next query.
    double offset = calculateDSTOffset(ms, utcOffset);
    m_dst.offset = offset;
    m_dst.start = ms;
    m_dst.end = ms;
    m_dst.increment = msPerMonth;
    return offset;
}

const GregorianDateTime *DateCache::gregorianDateTime(std::shared_ptr<DateInstanceData> &data, double t,
                                                      bool outputIsUTC)
{
    if (std::isnan(t))
        return nullptr;
    // A record already held is kept even if t has changed; the comparisons below decide whether
    // its contents still fit.
    if (!data)
        data = m_instanceCache.add(t);

    if (outputIsUTC) {
        if (data->utcTime != t) {
            msToGregorianDateTime(*this, t, true, data->utc);
            data->utcTime = t;
        }
        return &data->utc;
    }

    if (data->localTime != t || data->localGeneration != m_generation) {
        msToGregorianDateTime(*this, t, false, data->local);
        data->localTime = t;
        data->localGeneration = m_generation;
    }
    return &data->local;
}

double DateCache::parseDate(const uint16_t *characters, size_t length)
{
    // The flag is needed because after a reset the stored text is empty and would match empty
    // input, answering 0. The sizes are compared first because std::equal reads as many units from
    // characters as the stored text has.
    if (m_haveParsedText && m_parsedText.size() == length &&
        std::equal(m_parsedText.begin(), m_parsedText.end(), characters))
        return m_parsedResult;

    // The parser stops at the first NUL, so text after an embedded NUL is ignored.
    std::string bytes = utf8FromUTF16Lenient(characters, length);
    double result = parseDateFromNullTerminatedCharacters(*this, bytes.c_str());

    m_parsedText.assign(characters, characters + length);
    m_parsedResult = result;
    m_haveParsedText = true;
    return result;
}

void msToGregorianDateTime(DateCache &cache, double ms, bool outputIsUTC, GregorianDateTime &date)
{
    double utcOffset = 0;
    double dstOffset = 0;
    if (!outputIsUTC) {
        utcOffset = cache.utcOffset();
        dstOffset = cache.dstOffset(ms, utcOffset);
        // Shifting ms lets the same field functions yield local fields. It must follow the
        // dstOffset call, which needs the UTC moment.
        ms += utcOffset + dstOffset;
    }

    int year = msToYear(ms);
    bool leapYear = isLeapYear(year);
    int day = dayInYear(ms, year);

    date.second = msToSeconds(ms);
    date.minute = msToMinutes(ms);
    date.hour = msToHours(ms);
    date.weekDay = msToWeekDay(ms);
    date.yearDay = day;
    date.monthDay = dayInMonthFromDayInYear(day, leapYear);
    date.month = monthFromDayInYear(day, leapYear);
    // Years count from 1900, so 2024 is stored as 124; gregorianDateTimeToMS adds the 1900 back.
    date.year = year - 1900;
    date.isDST = dstOffset != 0;
    date.utcOffset = static_cast<int32_t>((utcOffset + dstOffset) / msPerSecond);
    date.timeZone.reset();
}

double gregorianDateTimeToMS(DateCache &cache, const GregorianDateTime &date, double milliseconds,
                             bool inputIsUTC)
{
    double days = dateToDaysFrom1970(date.year + 1900.0, date.month, date.monthDay);
    double timeInDay = ((date.hour * 60.0 + date.minute) * 60.0 + date.second) * msPerSecond;
    double result = days * msPerDay + timeInDay + milliseconds;

    if (!inputIsUTC) {
        double utcOffset = cache.utcOffset();
        // The standard offset comes off first so that dstOffset gets a moment in UTC terms. With
        // one hour of each, local 12:00 becomes 11:00, then 10:00.
        result -= utcOffset;
        result -= cache.dstOffset(result, utcOffset);
    }
    return result;
}

double parseDateFromNullTerminatedCharacters(DateCache &cache, const char *text)
{
    double isoTime = parseISODateTime(text);
    if (!std::isnan(isoTime))
        return isoTime;

    bool haveTZ;
    int offset;
    double ms = parseDateFromNullTerminatedCharacters(text, haveTZ, offset);
    if (std::isnan(ms))
        return notANumber;

    if (!haveTZ) {
        double utcOffset = cache.utcOffset();
        double dstOffset = cache.dstOffset(ms, utcOffset);
        offset = static_cast<int>((utcOffset + dstOffset) / msPerMinute);
    }
    // The offset is in minutes east of UTC: 12:00 with an offset of 60 is 11:00 UTC.
    return ms - offset * msPerMinute;
}

std::string utf8FromUTF16Lenient(const uint16_t *characters, size_t length)
{
    std::string result;
    result.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        uint32_t unit = characters[i];
        // The length test guards the read of the next unit, so a high surrogate at the very end
        // counts as unpaired.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && characters[i + 1] >= 0xDC00 &&
            characters[i + 1] <= 0xDFFF) {
            // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            uint32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (characters[i + 1] - 0xDC00);
            ++i;
            result += static_cast<char>(0xF0 | (codePoint >> 18));
            result += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (codePoint & 0x3F));
        } else if (unit < 0x80) {
            result += static_cast<char>(unit);
        } else if (unit < 0x800) {
            result += static_cast<char>(0xC0 | (unit >> 6));
            result += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            // Unpaired surrogates land here too: D800 becomes ED A0 80.
            result += static_cast<char>(0xE0 | (unit >> 12));
            result += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return result;
}

} // namespace VS
