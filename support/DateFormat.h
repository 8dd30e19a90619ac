#ifndef DateFormat_h
#define DateFormat_h

// The texts of a date: toString and its date and time halves, toUTCString (alias toGMTString),
// toISOString, the locale forms, and the string Date() answers when called as a function.
//
// Each piece is written into a fixed buffer of the size named below and is always NUL-terminated,
// truncated if it ever had to be. Formatting never fails; a date that is not valid is the caller's
// to turn into invalidDateText.

#include "DateMath.h"

#include <cstddef>
#include <memory>
#include <string>

namespace VS {

class DateCache;
struct DateInstanceData;

constexpr size_t dateFormatBufferSize = 100;
constexpr size_t localeFormatBufferSize = 128;

extern const char invalidDateText[]; // "Invalid Date"

enum LocaleDateTimeFormat { LocaleDateAndTime = 0, LocaleDate = 1, LocaleTime = 2 };

// "Sat Dec 19 2026"
void formatDate(const GregorianDateTime &, char (&buffer)[dateFormatBufferSize]);
// "Sat, 19 Dec 2026"
void formatDateUTCVariant(const GregorianDateTime &, char (&buffer)[dateFormatBufferSize]);
// "14:05:09 GMT+0100 (CET)"; the name comes from the C library and is left out when it has none.
void formatTime(const GregorianDateTime &, char (&buffer)[dateFormatBufferSize]);
// "14:05:09 GMT"
void formatTimeUTC(const GregorianDateTime &, char (&buffer)[dateFormatBufferSize]);
// "2026-12-19T13:05:09.042Z" from the UTC broken-down date of ms and ms itself (for the
// millisecond).
void formatISODateTime(const GregorianDateTime &utc, double ms, char (&buffer)[dateFormatBufferSize]);

// The C library's locale text of a local broken-down date; answers its length, 0 (and an empty
// text) when the C library produced nothing. Years the platform may not format (before 1900 and
// after 2038) are formatted as an equivalent year whose digits are then replaced by the real year's.
size_t formatLocaleDate(const GregorianDateTime &local, LocaleDateTimeFormat,
                        char (&buffer)[localeFormatBufferSize]);

// toString: formatDate + " " + formatTime of the local date.
std::string dateToString(const GregorianDateTime &local);
// toUTCString and toGMTString: formatDateUTCVariant + " " + formatTimeUTC of the UTC date.
std::string dateToUTCString(const GregorianDateTime &utc);
// The current local time in the form of toString, as Date() called as a function answers.
std::string currentLocalTimeString(DateCache &);

// The texts of the Date.prototype functions.
enum class DateText {
    String,           // toString
    DateString,       // toDateString
    TimeString,       // toTimeString
    UTCString,        // toUTCString and toGMTString
    ISOString,        // toISOString
    LocaleString,     // toLocaleString
    LocaleDateString, // toLocaleDateString
    LocaleTimeString, // toLocaleTimeString
};

// The text of a date object whose time value is t and whose broken-down dates live in data (see
// DateCache::gregorianDateTime); invalidDateText when t is NaN.
std::string dateText(DateCache &, std::shared_ptr<DateInstanceData> &data, double t, DateText);

} // namespace VS

#endif // DateFormat_h
