#ifndef GlobalFunctionAlgorithms_h
#define GlobalFunctionAlgorithms_h

// The text and number algorithms behind the global functions parseInt, parseFloat, isNaN,
// isFinite, escape, unescape and the four URI functions, over already converted arguments. None
// runs script code. The URI functions answer the URIError to throw instead of a text when the
// input is malformed; an output longer than the longest string answers an out-of-memory error.

#include "TextOrError.h"
#include "UString.h"

#include <cmath>
#include <cstdint>

namespace VS {

// U+0009–U+000D, U+0020, U+00A0, U+2028, U+2029 and the space separators from U+0100 up.
bool isStrWhiteSpace(UChar);

// parseInt of a number argument when the radix (after ToInt32) is 0 or 10: the value truncated
// toward zero without a detour through its text, so parseInt(1e21) is 1e21; NaN and infinities
// give NaN.
inline bool parseIntUsesNumberDirectly(int32_t radix)
{
    return radix == 0 || radix == 10;
}
double parseIntOfNumber(double);
// parseInt of a text with the radix after ToInt32.
double parseInt(const UString &, int32_t radix);
double parseFloat(const UString &);

inline bool globalIsNaN(double number)
{
    return std::isnan(number);
}
inline bool globalIsFinite(double number)
{
    return std::isfinite(number);
}

// Only an output too long to be a string makes these two answer an error.
TextOrError escape(const UString &);
TextOrError unescape(const UString &);

TextOrError encodeURI(const UString &);
TextOrError encodeURIComponent(const UString &);
TextOrError decodeURI(const UString &);
TextOrError decodeURIComponent(const UString &);

} // namespace VS

#endif // GlobalFunctionAlgorithms_h
