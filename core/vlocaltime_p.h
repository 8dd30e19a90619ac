#ifndef VLOCALTIME_P_H
#define VLOCALTIME_P_H

// The C library's local time zone, seen as offsets. Instants outside 1970 ... 2037 are moved, for
// the offset lookup only, into a year of that range with the same leap-ness and weekday, so that
// 32-bit and 64-bit time_t agree.

#include <cstdint>

namespace VLocalTime {

// Seconds east of UTC at the instant `utcSeconds`.
int offsetAtUtc(int64_t utcSeconds);

// The instant whose local wall-clock reading is `localSeconds` (fields counted as if UTC). A
// skipped reading uses the offset before the gap; a repeated one gives the earlier instant.
int64_t localToUtc(int64_t localSeconds);

} // namespace VLocalTime

#endif // VLOCALTIME_P_H
