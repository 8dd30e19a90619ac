/*
 * Keeps the scope's one binding in a register of its own data object: the constructor enters the
 * name in the symbol table, and the lookup and both puts then reach the value through that table.
 */
#include "JSStaticScopeObject.h"

#include "ExecState.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"

namespace VS {

const ClassInfo JSStaticScopeObject::info = {"Object", &JSVariableObject::info, nullptr, nullptr};

static_assert(sizeof(JSStaticScopeObject) <= 8 * sizeof(void *), "a static scope object fits a heap cell");

JSStaticScopeObject::JSStaticScopeObject(ExecState *exec, const Identifier &name, JSValue value,
                                         unsigned attributes)
    : JSVariableObject(exec->globalData().staticScopeStructure, new JSStaticScopeObjectData(value))
{
    // Index -1 counts back from `&registerStore + 1`, the register base the data object hands up,
    // and so lands on registerStore.
    data()->ownSymbolTable.add(name, SymbolTableEntry(-1, attributes));
}

bool JSStaticScopeObject::getOwnPropertySlot(ExecState *, const Identifier &name, PropertySlot &slot)
{
    return symbolTableGet(name, slot);
}

void JSStaticScopeObject::put(ExecState *, const Identifier &name, JSValue value, PutPropertySlot &)
{
    symbolTablePut(name, value);
}

void JSStaticScopeObject::putWithAttributes(ExecState *, const Identifier &name, JSValue value,
                                            unsigned attributes)
{
    symbolTablePutWithAttributes(name, value, attributes);
}

JSObject *JSStaticScopeObject::toThisObject(ExecState *exec) const
{
    return exec->globalThisValue();
}

void JSStaticScopeObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    // The value lives outside property storage, so it is marked here.
    markStack.append(data()->registerStore.jsValue());
}

} // namespace VS
