#include "Error.h"

#include "ArgList.h"
#include "CallData.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "JSString.h"

#include <new>

namespace VS {

static const char *const defaultErrorTexts[] = {
    "Error", "Evaluation error", "Range error", "Reference error", "Syntax error", "Type error", "URI error"};

// The error is made by the type's own constructor of the current global object, so it is an
// instance of that type with the type's prototype and the constructor's "message". A global
// object without its constructors yet (only while it is being set up) gets a plain object whose
// prototype is the global object's prototype for the type.
JSObject *Error::create(ExecState *exec, ErrorType type, const UString &message, int lineNumber,
                        intptr_t sourceID, const UString &sourceURL)
{
    if (type < GeneralError || type > URIError)
        type = GeneralError;
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    UString text = message.isEmpty() ? UString(defaultErrorTexts[type]) : message;
    JSObject *constructor =
        type == GeneralError ? globalObject->errorConstructor() : globalObject->nativeErrorConstructor(type);
    JSObject *error = nullptr;
    ConstructData constructData;
    ConstructType constructType =
        constructor ? constructor->getConstructData(constructData) : ConstructTypeNone;
    if (constructType != ConstructTypeNone) {
        // An exception may already be pending (a message whose value could not be converted);
        // the constructor must not take it for its own failure, and it stays pending afterwards.
        JSValue pending = exec->exception();
        exec->clearException();
        MarkedArgumentBuffer args;
        args.append(jsString(exec, text));
        error = construct(exec, constructor, constructType, constructData, args);
        if (pending)
            exec->setException(pending);
    }
    if (!error) {
        error = new (exec) JSObject(globalObject->errorStructure(type));
        error->putDirect(exec->propertyNames().message, jsString(exec, text), DontEnum);
    }
    if (lineNumber != -1)
        error->putDirect(Identifier(exec, "lineNumber"), jsNumber(exec, lineNumber), ReadOnly | DontDelete);
    if (sourceID != -1)
        error->putDirect(Identifier(exec, "sourceId"), jsNumber(exec, static_cast<double>(sourceID)),
                         ReadOnly | DontDelete);
    if (!sourceURL.isNull())
        error->putDirect(Identifier(exec, "fileName"), jsString(exec, sourceURL), ReadOnly | DontDelete);
    return error;
}

JSObject *Error::create(ExecState *exec, ErrorType type, const char *message)
{
    return create(exec, type, message, -1, -1, UString());
}

JSObject *throwError(ExecState *exec, ErrorType type, const UString &message, int lineNumber,
                     intptr_t sourceID, const UString &sourceURL)
{
    JSObject *error = Error::create(exec, type, message, lineNumber, sourceID, sourceURL);
    exec->setException(error);
    return error;
}

JSObject *throwError(ExecState *exec, ErrorType type, const UString &message)
{
    return throwError(exec, type, message, -1, -1, UString());
}
JSObject *throwError(ExecState *exec, ErrorType type, const char *message)
{
    return throwError(exec, type, UString(message), -1, -1, UString());
}
JSObject *throwError(ExecState *exec, ErrorType type)
{
    return throwError(exec, type, UString(), -1, -1, UString());
}

JSObject *throwError(ExecState *exec, JSObject *error)
{
    exec->setException(error);
    return error;
}

JSObject *throwOutOfMemoryError(ExecState *exec)
{
    return throwError(exec, GeneralError, "Out of memory");
}

JSValue createOutOfMemoryErrorOrNull(ExecState *exec) noexcept
{
    try {
        return Error::create(exec, GeneralError, "Out of memory");
    } catch (const std::bad_alloc &) {
        return jsNull();
    }
}
JSObject *createError(ExecState *exec, ErrorType type, const char *message)
{
    return Error::create(exec, type, message);
}

} // namespace VS
