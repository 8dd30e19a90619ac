/*
 * Creates native methods for built-in objects, checks the this value such methods receive, and
 * lists the names in static tables. Methods stored by putBuiltinFunction and those made through
 * the static function factory both come from createBuiltinFunction, so they share one way of
 * choosing their structure.
 */
#include "BuiltinSupport.h"

#include "Error.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "PrototypeFunction.h"

namespace VS {

JSObject *createBuiltinFunction(ExecState *exec, JSGlobalObject *globalObject, const Identifier &name,
                                int length, NativeFunction function)
{
    return new (exec)
        PrototypeFunction(exec, globalObject->prototypeFunctionStructure(), length, name, function);
}

JSObject *putBuiltinFunction(ExecState *exec, JSGlobalObject *globalObject, JSObject *object,
                             const char *name, int length, NativeFunction function)
{
    Identifier identifier(exec, name);
    JSObject *builtin = createBuiltinFunction(exec, globalObject, identifier, length, function);
    object->putDirectFunction(identifier, builtin, DontEnum);
    return builtin;
}

// The factory signature carries no global object, so the method is tied to the lexical global
// object of the running code.
static JSObject *createStaticFunction(ExecState *exec, const Identifier &name, int length,
                                      NativeFunction function)
{
    return createBuiltinFunction(exec, exec->lexicalGlobalObject(), name, length, function);
}

static void throwThisIsNotCoercible(ExecState *exec, JSValue thisValue)
{
    throwError(exec, TypeError,
               thisValue.isNull() ? "The this value of a built-in method is null."
                                  : "The this value of a built-in method is undefined.");
}

// After throwing, this still returns the global this value, so the result alone does not reveal
// the failure: callers must check for an exception before acting on it.
JSObject *thisObjectForBuiltin(ExecState *exec, JSValue thisValue)
{
    if (thisValue.isUndefinedOrNull()) {
        throwThisIsNotCoercible(exec, thisValue);
        return exec->globalThisValue();
    }
    return thisValue.toThisObject(exec);
}

UString thisStringForBuiltin(ExecState *exec, JSValue thisValue)
{
    // The same rule holds here: a null string comes back with the exception pending.
    if (thisValue.isUndefinedOrNull()) {
        throwThisIsNotCoercible(exec, thisValue);
        return UString();
    }
    return thisValue.toThisString(exec);
}

void installStaticFunctionFactory()
{
    setStaticFunctionFactory(createStaticFunction);
}

void getStaticTablePropertyNames(ExecState *exec, const HashTable *table, PropertyNameArray &propertyNames,
                                 EnumerationMode mode, bool withFunctionRows)
{
    // begin receives the global data that the table's entries depend on, so it is called before
    // end.
    const HashEntry *entry = table->begin(&exec->globalData());
    for (const HashEntry *end = table->end(); entry != end; ++entry) {
        if (!withFunctionRows && (entry->attributes() & Function))
            continue;
        // Slots that hold no row have a null key and are passed over.
        if (entry->key() && (!(entry->attributes() & DontEnum) || mode == AllProperties))
            propertyNames.add(entry->key());
    }
}

} // namespace VS
