#ifndef DateComponents_h
#define DateComponents_h

// Time values built from, or changed by, numeric date components: new Date(y, m, ...), Date.UTC and
// the Date.prototype setters. The engine hands in a reader that converts one argument with ToNumber;
// these functions call it once for every argument the built-in takes, in order, before anything else
// (the reader may run script, so its calls are observable), and then answer the new time value,
// already clipped to the time-value range (NaN for an invalid date).
//
// Components are whole numbers of any size (ToInteger) and are combined in doubles, the hours,
// minutes, seconds and milliseconds added in that order; a component that is NaN or infinite makes
// the date invalid.

#include "DateMath.h"

#include <cstddef>
#include <functional>

namespace VS {

class DateCache;

// Answers ToNumber of the argument at index (always below the count given alongside). May run
// script; after a pending exception its answer is ignored by the caller anyway.
using DateArgumentReader = std::function<double(size_t index)>;

// new Date(year, month[, day[, hours[, minutes[, seconds[, ms]]]]]) with count >= 2 arguments, in
// local time, and Date.UTC with any count (a missing year or month makes it NaN). A year of 0...99
// means 1900...1999.
double timeValueFromArguments(DateCache &, const DateArgumentReader &, size_t count, bool inputIsUTC);

// setHours (parts 4), setMinutes (3), setSeconds (2), setMilliseconds (1) and their UTC forms on a
// date whose time value is t. No argument, or t NaN, gives NaN (the arguments are still converted).
double setTimeFields(DateCache &, double t, const DateArgumentReader &, size_t count, unsigned parts,
                     bool inputIsUTC);

// setFullYear (parts 3), setMonth (2), setDate (1) and their UTC forms. setFullYear on an invalid
// date starts from 1 January 1970, 00:00 in the zone asked for; the others leave it invalid.
double setDateFields(DateCache &, double t, const DateArgumentReader &, size_t count, unsigned parts,
                     bool inputIsUTC);

// setYear: a year of 0...99 means 1900...1999. On an invalid date it starts from 1 January 1970.
double setYearField(DateCache &, double t, const DateArgumentReader &, size_t count);

} // namespace VS

#endif // DateComponents_h
