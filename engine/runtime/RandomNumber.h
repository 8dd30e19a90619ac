#ifndef RandomNumber_h
#define RandomNumber_h

// A process-wide source of seeds: a double in [0, 1) with 53 random bits, drawn from the C
// library's 48-bit generator, which the first call seeds from the current time and the process id.
// Safe to call from any thread.

namespace VS {

double randomNumber();

} // namespace VS

#endif // RandomNumber_h
