/*
 * Sets up the defaults that error objects inherit and turns an error into text. The conversion
 * reads name and message through normal property lookup, so own values win over the defaults
 * stored here.
 */
#include "ErrorPrototype.h"

#include "ArgList.h"
#include "BuiltinSupport.h"
#include "BuiltinText.h"
#include "Error.h"
#include "ExecState.h"
#include "JSString.h"

namespace VS {

ErrorPrototype::ErrorPrototype(ExecState *exec, JSGlobalObject *globalObject, RefPtr<Structure> structure)
    : ErrorInstance(std::move(structure))
{
    putDirectWithoutTransition(exec->propertyNames().name, jsNontrivialString(exec, "Error"), DontEnum);
    // The inherited message is empty, so an error made without one prints as its name alone.
    putDirectWithoutTransition(exec->propertyNames().message, jsEmptyString(exec), DontEnum);
    putBuiltinFunction(exec, globalObject, this, "toString", 0, errorProtoFuncToString);
}

// Name and message joined by ": ", either alone when the other is empty; an undefined name is
// "Error", an undefined message empty. Only an object has them: any other this value is refused.
JSValue errorProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    if (!thisValue.isObject())
        return throwError(exec, TypeError, "Error.prototype.toString needs an object as its this value.");
    JSObject *object = asObject(thisValue);
    // Name is fetched and converted before message is touched. Getters and toString methods can
    // run script, so this order is visible, and a failure stops the rest.
    JSValue name = object->get(exec, exec->propertyNames().name);
    if (exec->hadException())
        return jsUndefined();
    UString nameText = name.isUndefined() ? UString("Error") : name.toString(exec);
    if (exec->hadException())
        return jsUndefined();
    JSValue message = object->get(exec, exec->propertyNames().message);
    if (exec->hadException())
        return jsUndefined();
    UString messageText = message.isUndefined() ? UString("") : message.toString(exec);
    if (exec->hadException())
        return jsUndefined();

    // If both are empty the result is the empty message. Otherwise "TypeError" and "bad" give
    // "TypeError: bad".
    if (nameText.isEmpty())
        return jsString(exec, messageText);
    if (messageText.isEmpty())
        return jsString(exec, nameText);
    UString result = concatenateTexts({nameText, ": ", messageText});
    // A null result means the joined text could not be made, which is distinct from an empty
    // string.
    if (result.isNull())
        return throwOutOfMemoryError(exec);
    return jsString(exec, result);
}

} // namespace VS
