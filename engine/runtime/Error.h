#ifndef Error_h
#define Error_h

// Runtime errors. A failing operation stores an error object as the engine's pending exception
// (throwError) and returns a harmless value; nothing here unwinds the native stack.

#include "JSValue.h"
#include "UString.h"

namespace VS {

class ExecState;
class JSObject;

// Any other value behaves as GeneralError (the underlying type is fixed so that any operand is valid).
enum ErrorType : int {
    GeneralError = 0,
    EvalError = 1,
    RangeError = 2,
    ReferenceError = 3,
    SyntaxError = 4,
    TypeError = 5,
    URIError = 6,
};

class Error {
public:
    static JSObject *create(ExecState *, ErrorType, const UString &message, int lineNumber, intptr_t sourceID,
                            const UString &sourceURL);
    static JSObject *create(ExecState *, ErrorType, const char *message);
};

JSObject *throwError(ExecState *, ErrorType, const UString &message, int lineNumber, intptr_t sourceID,
                     const UString &sourceURL);
JSObject *throwError(ExecState *, ErrorType, const UString &message);
JSObject *throwError(ExecState *, ErrorType, const char *message);
JSObject *throwError(ExecState *, ErrorType);
JSObject *throwError(ExecState *, JSObject *error);
// GeneralError "Out of memory", stored as pending.
JSObject *throwOutOfMemoryError(ExecState *);
// That error as a value to throw where std::bad_alloc is caught: making it needs memory too, and
// when even that fails the value is null.
JSValue createOutOfMemoryErrorOrNull(ExecState *) noexcept;
JSObject *createError(ExecState *, ErrorType, const char *message);

} // namespace VS

#endif // Error_h
