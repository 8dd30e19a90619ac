#ifndef DateParser_h
#define DateParser_h

// The legacy date-text parser behind Date.parse and new Date(string).
//
// It reads the mail and web shapes of a date ("Tue, 09 Nov 1999 23:12:40 GMT", "09-Nov-99 23:12:40
// GMT", "Wednesday January 09 1999 23:12:40 GMT", "January 09 23:12:40 GMT 1999", "12/25/2009",
// "2009/12/25 10:00", "Dec 25, 2009 10:00 PM EST", "Dec 25 2009 10:00 +0100"); the ISO form is
// read before it, by DateISOParser. Week-day names and parenthesised comments are ignored. The parser only
// looks at bytes: anything outside ASCII is just a character that belongs to no accepted shape. Numbers are
// read as a 32-bit strtol would read them, so 2147483647 and -2147483648 (and anything beyond)
// are rejected on every build.

namespace VS {

// The month (0 = January) named by the first three characters of text, compared without regard to
// ASCII case; -1 when text is shorter or names no month.
int findMonth(const char *text);

// Parses NUL-terminated text. Answers the time in milliseconds as if the text were UTC, or NaN when
// the text is not a date. haveTZ tells whether the text named its zone; offset is then that zone's
// offset in minutes east of UTC, to be subtracted by the caller (0 otherwise).
double parseDateFromNullTerminatedCharacters(const char *text, bool &haveTZ, int &offset);

} // namespace VS

#endif // DateParser_h
