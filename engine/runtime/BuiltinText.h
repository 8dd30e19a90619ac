#ifndef BuiltinText_h
#define BuiltinText_h

// Joins the pieces of a built-in's result text. A result that would exceed the longest string
// comes back as the null string, which the caller reports as out of memory.

#include "StringBuilder.h"
#include "UString.h"
#include <initializer_list>

namespace VS {

inline UString concatenateTexts(std::initializer_list<UString> pieces)
{
    StringBuilder builder;
    for (const UString &piece : pieces)
        builder.append(piece);
    return builder.release();
}

} // namespace VS

#endif // BuiltinText_h
