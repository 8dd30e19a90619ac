#ifndef VNAMESPACE_H
#define VNAMESPACE_H

// The library's global enumerations. Plain enums in one namespace so that every class of the core
// library, and every host, spells them the same way (V::CaseInsensitive, V::UTC ...).

#include <vglobal.h>

class VMetaObject;

namespace V {

// The meta-object that describes these enumerations (keys and values by name).
extern V_CORE_EXPORT const VMetaObject staticMetaObject;

enum CaseSensitivity { CaseInsensitive, CaseSensitive };

enum TimeSpec { LocalTime, UTC, OffsetFromUTC };

// How split() treats the empty pieces between adjacent separators and at the ends.
enum SplitBehavior { KeepEmptyParts, SkipEmptyParts };

} // namespace V

#endif // VNAMESPACE_H
