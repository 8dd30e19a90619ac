#ifndef DateISOParser_h
#define DateISOParser_h

// The date-time text that toISOString writes and Date.parse reads first: YYYY, YYYY-MM or
// YYYY-MM-DD (the year also as six digits with a sign), optionally followed by THH:mm, THH:mm:ss or
// THH:mm:ss.sss and a zone, "Z" or +HH:mm / -HH:mm. A text without a zone is UTC; "24:00" (with
// zero seconds and milliseconds) is the end of the day.

namespace VS {

// The time value the whole NUL-terminated text denotes, or NaN when it is not of this form or a
// field lies outside its range (month 13, 30 February, minute 60, ...).
double parseISODateTime(const char *text);

} // namespace VS

#endif // DateISOParser_h
