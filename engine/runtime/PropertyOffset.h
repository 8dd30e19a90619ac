#ifndef PropertyOffset_h
#define PropertyOffset_h

// Storage offsets of object properties. One type and one "not found" marker everywhere, so that
// no 64-bit size_t ever holds 0xFFFFFFFF where a wrapped -1 is expected.

#include <cstdint>

namespace VS {

typedef uint32_t PropertyOffset;
constexpr PropertyOffset notFound = 0xFFFFFFFFu;

} // namespace VS

#endif // PropertyOffset_h
