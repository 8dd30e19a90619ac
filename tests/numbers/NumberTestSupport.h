#ifndef NumberTestSupport_h
#define NumberTestSupport_h

// Readable forms of texts and of error answers for the number and global-function tests.

#include "TextOrError.h"
#include "UString.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace VS {

inline std::u16string units(const UString &text)
{
    return std::u16string(text.data(), static_cast<size_t>(text.size()));
}

inline UString ustring(const std::u16string &text)
{
    return UString(text.data(), static_cast<int>(text.size()));
}

inline std::string narrow(const UString &text)
{
    std::string result;
    for (int i = 0; i < text.size(); ++i) {
        UChar unit = text[i];
        if (unit < 128) {
            result += static_cast<char>(unit);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(unit));
            result += escaped;
        }
    }
    return result;
}

// "text" for a success, "<ErrorType>: message" for an error (the message "(default)" when none).
inline std::string describe(const TextOrError &answer)
{
    if (!answer.isError())
        return narrow(answer.text());
    static const char *const names[] = {"Error",       "EvalError", "RangeError", "ReferenceError",
                                        "SyntaxError", "TypeError", "URIError"};
    std::string result = names[answer.errorType()];
    result += ": ";
    result += answer.errorMessage() ? answer.errorMessage() : "(default)";
    return result;
}

// Same number, telling −0 from +0 and treating every NaN alike.
inline bool sameNumber(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace VS

#endif // NumberTestSupport_h
