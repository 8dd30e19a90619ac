/*
 * Keeps named variables in registers while still offering them through the object's property
 * interface. The symbol table is asked first; a hit gives an index that registerAt turns into a
 * slot, and a miss returns false or falls through to JSObject. The registers pointer must be set
 * before a found name is read or written.
 */
#include "JSVariableObject.h"

#include "PropertyNameArray.h"

namespace VS {

const ClassInfo JSVariableObject::info = {"JSVariableObject", &JSObject::info, nullptr, nullptr};

// registerSlot reinterprets a Register's address as a JSValue pointer, so the sizes must match.
static_assert(sizeof(Register) == sizeof(JSValue), "a register slot can be viewed as a value");

bool JSVariableObject::symbolTableGet(const Identifier &name, PropertySlot &slot)
{
    SymbolTableEntry entry = d->symbolTable->get(name);
    if (entry.isNull())
        return false;
    // The slot receives the register's address, not a copy of its value.
    slot.setRegisterSlot(registerSlot(registerAt(entry.getIndex())));
    return true;
}

bool JSVariableObject::symbolTablePut(const Identifier &name, JSValue value)
{
    SymbolTableEntry entry = d->symbolTable->get(name);
    if (entry.isNull())
        return false;
    if (!entry.isReadOnly())
        registerAt(entry.getIndex()) = value;
    return true;
}

// Replaces the attributes but keeps the index, and writes even when the old entry was read-only.
bool JSVariableObject::symbolTablePutWithAttributes(const Identifier &name, JSValue value,
                                                    unsigned attributes)
{
    SymbolTableEntry entry = d->symbolTable->get(name);
    if (entry.isNull())
        return false;
    d->symbolTable->set(name, SymbolTableEntry(entry.getIndex(), attributes));
    registerAt(entry.getIndex()) = value;
    return true;
}

bool JSVariableObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    if (d->symbolTable->contains(name))
        return false;
    return JSObject::deleteProperty(exec, name);
}

void JSVariableObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    d->symbolTable->forEach([&](const Identifier &name, SymbolTableEntry entry) {
        if (!entry.isDontEnum() || mode == AllProperties)
            names.add(name);
    });
    JSObject::getOwnPropertyNames(exec, names, mode);
}

} // namespace VS
