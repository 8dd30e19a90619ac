#include "ErrorPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "BuiltinText.h"
#include "Error.h"
#include "ExecState.h"
#include "JSString.h"

namespace VS {

ErrorPrototype::ErrorPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure) : ErrorInstance(std::move(structure))
{
    putDirectWithoutTransition(exec->propertyNames().name, jsNontrivialString(exec, "Error"), DontEnum);
    putDirectWithoutTransition(exec->propertyNames().message, jsNontrivialString(exec, "Unknown error"), DontEnum);
    putBuiltinFunction(exec, globalObject, this, "toString", 0, errorProtoFuncToString);
}

JSValue errorProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSObject *object = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue name = object->get(exec, exec->propertyNames().name);
    if (exec->hadException())
        return jsUndefined();
    JSValue message = object->get(exec, exec->propertyNames().message);
    if (exec->hadException())
        return jsUndefined();

    UString nameText = name.isUndefined() ? UString("Error") : name.toString(exec);
    if (exec->hadException())
        return jsUndefined();
    if (message.isUndefined()) {
        if (name.isUndefined())
            return jsNontrivialString(exec, "Error");
        return jsString(exec, nameText);
    }
    UString messageText = message.toString(exec);
    if (exec->hadException())
        return jsUndefined();
    UString result = concatenateTexts({ nameText, ": ", messageText });
    if (result.isNull())
        return throwOutOfMemoryError(exec);
    return jsString(exec, result);
}

} // namespace VS
