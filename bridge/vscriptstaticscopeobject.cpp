#include "vscriptstaticscopeobject_p.h"

#include "ExecState.h"
#include "MarkStack.h"
#include "PropertyDescriptor.h"

#include <algorithm>

using namespace VS;

namespace VScript {

const ClassInfo VScriptStaticScopeObject::info = {"VScriptStaticScopeObject", &JSVariableObject::info,
                                                  nullptr, nullptr};

VScriptStaticScopeObject::VScriptStaticScopeObject(RefPtr<Structure> structure)
    : JSVariableObject(std::move(structure), new Data)
{
}

VScriptStaticScopeObject::VScriptStaticScopeObject(RefPtr<Structure> structure, int count,
                                                   const Identifier *names, const JSValue *values,
                                                   const unsigned *attributes)
    : VScriptStaticScopeObject(std::move(structure))
{
    if (count <= 0)
        return;
    int first = growRegisterArray(count);
    for (int i = 0; i < count; ++i) {
        // A name given twice keeps its first register; the later value and attributes win.
        SymbolTableEntry existing = symbolTable().get(names[i]);
        int index = existing.isNull() ? first - i : existing.getIndex();
        symbolTable().set(names[i], SymbolTableEntry(index, attributes[i]));
        registerAt(index) = values[i];
    }
}

int VScriptStaticScopeObject::growRegisterArray(int count)
{
    Data *state = data();
    const int oldSize = state->registerArraySize;
    const int newSize = oldSize + count;
    std::unique_ptr<Register[]> array(new Register[newSize]);
    if (oldSize)
        std::copy(state->registerArray.get(), state->registerArray.get() + oldSize, array.get() + count);
    state->registerArray = std::move(array);
    state->registerArraySize = newSize;
    setRegisters(state->registerArray.get() + newSize);
    return -oldSize - 1;
}

void VScriptStaticScopeObject::addSymbolTableProperty(const Identifier &name, JSValue value,
                                                      unsigned attributes)
{
    int index = growRegisterArray(1);
    symbolTable().set(name, SymbolTableEntry(index, attributes));
    registerAt(index) = value;
}

bool VScriptStaticScopeObject::getOwnPropertySlot(ExecState *, const Identifier &name, PropertySlot &slot)
{
    return symbolTableGet(name, slot);
}

bool VScriptStaticScopeObject::getOwnPropertyDescriptor(ExecState *, const Identifier &name,
                                                        PropertyDescriptor &descriptor)
{
    SymbolTableEntry entry = symbolTable().get(name);
    if (entry.isNull())
        return false;
    descriptor.setDescriptor(registerAt(entry.getIndex()).jsValue(), entry.getAttributes() | DontDelete);
    return true;
}

void VScriptStaticScopeObject::put(ExecState *, const Identifier &name, JSValue value, PutPropertySlot &)
{
    if (!symbolTablePut(name, value))
        addSymbolTableProperty(name, value, 0);
}

void VScriptStaticScopeObject::putWithAttributes(ExecState *, const Identifier &name, JSValue value,
                                                 unsigned attributes)
{
    if (!symbolTablePutWithAttributes(name, value, attributes))
        addSymbolTableProperty(name, value, attributes);
}

bool VScriptStaticScopeObject::deleteProperty(ExecState *, const Identifier &)
{
    return false;
}

JSObject *VScriptStaticScopeObject::toThisObject(ExecState *exec) const
{
    return exec->globalThisValue();
}

void VScriptStaticScopeObject::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    const Data *state = data();
    for (int i = 0; i < state->registerArraySize; ++i)
        markStack.append(state->registerArray[i].jsValue());
}

} // namespace VScript
