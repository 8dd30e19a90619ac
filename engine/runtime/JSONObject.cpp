/*
 * Supplies the two function properties of the JSON object from a constant row table. Slot lookups
 * and descriptor requests fetch the table through the lexical global object and let the static
 * function helpers answer. Without a global object there is no table, and just the ordinary stored
 * properties are searched.
 */
#include "JSONObject.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "JSONFunctions.h"
#include "LookupInlines.h"

namespace VS {

static const HashTableValue jsonTableRows[] = {
    {"parse", DontEnum | Function,
     reinterpret_cast<intptr_t>(static_cast<NativeFunction>(JSONProtoFuncParse)), 1},
    {"stringify", DontEnum | Function,
     reinterpret_cast<intptr_t>(static_cast<NativeFunction>(JSONProtoFuncStringify)), 1},
    {nullptr, 0, 0, 0},
};

const HashTable jsonTable = {0, 3, jsonTableRows, nullptr};

// Also handed to the ClassInfo below, so code that walks the class chain for tables, such as
// JSObject::deleteProperty, works with the same table as the lookups here.
static const HashTable *jsonTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->jsonTable() : nullptr;
}

const ClassInfo JSONObject::info = {"JSON", &JSObject::info, nullptr, jsonTableOf};

JSONObject::JSONObject(ExecState *, RefPtr<Structure> structure) : JSObject(std::move(structure)) {}

bool JSONObject::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (const HashTable *table = jsonTableOf(exec))
        return getStaticFunctionSlot<JSObject>(exec, table, this, propertyName, slot);
    return JSObject::getOwnPropertySlot(exec, propertyName, slot);
}

bool JSONObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                          PropertyDescriptor &descriptor)
{
    if (const HashTable *table = jsonTableOf(exec))
        return getStaticFunctionDescriptor<JSObject>(exec, table, this, propertyName, descriptor);
    return JSObject::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

} // namespace VS
