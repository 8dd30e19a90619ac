#ifndef TextOrError_h
#define TextOrError_h

// The answer of a built-in algorithm that can fail without running script code: either a text, or
// the error the calling built-in function is to throw. Exactly one of the two is meaningful:
// isError() decides which. A null message means the error type's default message.

#include "Error.h"
#include "UString.h"

namespace VS {

class TextOrError {
public:
    static TextOrError text(UString text)
    {
        return TextOrError(std::move(text), false, GeneralError, nullptr);
    }
    static TextOrError error(ErrorType type, const char *message = nullptr)
    {
        return TextOrError(UString(), true, type, message);
    }
    static TextOrError outOfMemory() { return error(GeneralError, "Out of memory"); }

    bool isError() const { return m_isError; }
    const UString &text() const { return m_text; }
    ErrorType errorType() const { return m_errorType; }
    const char *errorMessage() const { return m_errorMessage; }

private:
    TextOrError(UString text, bool isError, ErrorType type, const char *message)
        : m_text(std::move(text)), m_isError(isError), m_errorType(type), m_errorMessage(message)
    {
    }

    UString m_text;
    bool m_isError;
    ErrorType m_errorType;
    const char *m_errorMessage;
};

} // namespace VS

#endif // TextOrError_h
