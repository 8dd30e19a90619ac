/*
 * Keeps declared global variables in registers and moves them between the shared register file and
 * an array owned by the object. Variable i sits at registers[-1 - i] in both places, so lookups
 * work the same wherever the values are. copyGlobalsTo first makes the previous owner save its
 * values through copyGlobalsFrom, then claims the area. Property reads and writes try the symbol
 * table first and fall back to JSGlobalObject when the name has no entry or no registers are set
 * yet.
 */
#include "ScriptGlobalObject.h"

#include "JSVariableObject.h"
#include "MarkStack.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"
#include "RegisterFile.h"

namespace VS {

const ClassInfo ScriptGlobalObject::info = {"global", &JSGlobalObject::info, nullptr, nullptr};

static_assert(sizeof(ScriptGlobalObject) <= 8 * sizeof(void *), "a global object fits a heap cell");

ScriptGlobalObject::ScriptGlobalObject(JSGlobalData *globalData)
    : JSGlobalObject(globalData), v(new VariableData)
{
}

ScriptGlobalObject::~ScriptGlobalObject()
{
    delete v;
}

void ScriptGlobalObject::copyGlobalsTo(RegisterFile &registerFile, int count)
{
    if (registerFile.globalObject() != this) {
        // The previous owner must save its values before the loop below overwrites the same slots.
        // The cast gives null when the file has no owner.
        if (ScriptGlobalObject *previous = asScriptGlobalObject(registerFile.globalObject()))
            previous->copyGlobalsFrom(registerFile);
        Register *start = registerFile.start();
        for (int i = 0; i < v->count; ++i)
            start[-1 - i] = v->registers[-1 - i];
        // Cleared only after the copy, because v->registers pointed into this array until now.
        v->savedRegisters.clear();
        v->registers = start;
        v->inRegisterFile = true;
        registerFile.setGlobalObject(this);
    }
    // Only slots beyond the old count are initialised, so existing values survive. Growing from 2
    // to 5 fills indexes -3, -4 and -5.
    for (int i = v->count; i < count; ++i)
        v->registers[-1 - i] = jsUndefined();
    // The count never shrinks: a smaller request leaves all the variables in place, and the file
    // is told the larger number.
    if (count > v->count)
        v->count = count;
    registerFile.setNumGlobals(v->count);
}

void ScriptGlobalObject::copyGlobalsFrom(RegisterFile &registerFile)
{
    // The values are already in the object's own array, or were never in the file.
    if (!v->inRegisterFile)
        return;
    // Laid out so that registers() + index addresses the copy exactly as it did the file.
    std::vector<Register> saved(v->count);
    // With three variables, index -1 goes to saved[2] and index -3 to saved[0]; registers then
    // becomes data() + 3, so -1 finds saved[2] again.
    for (int i = 0; i < v->count; ++i)
        saved[v->count - 1 - i] = v->registers[-1 - i];
    v->savedRegisters.swap(saved);
    v->registers = v->savedRegisters.data() + v->count;
    v->inRegisterFile = false;
    registerFile.setGlobalObject(nullptr);
    registerFile.setNumGlobals(0);
}

bool ScriptGlobalObject::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    SymbolTableEntry entry = v->symbolTable.get(name);
    if (!entry.isNull() && v->registers) {
        slot.setRegisterSlot(registerSlot(registerAt(entry.getIndex())));
        return true;
    }
    return JSGlobalObject::getOwnPropertySlot(exec, name, slot);
}

// A declared variable is described like any property; it can never be deleted.
bool ScriptGlobalObject::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                                  PropertyDescriptor &descriptor)
{
    SymbolTableEntry entry = v->symbolTable.get(name);
    if (!entry.isNull() && v->registers) {
        descriptor.setDescriptor(registerAt(entry.getIndex()).jsValue(), entry.getAttributes() | DontDelete);
        return true;
    }
    return JSGlobalObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void ScriptGlobalObject::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    SymbolTableEntry entry = v->symbolTable.get(name);
    if (!entry.isNull() && v->registers) {
        // A write to a read-only variable is dropped silently, and the return still keeps an
        // ordinary property of that name from being created.
        if (!entry.isReadOnly())
            registerAt(entry.getIndex()) = value;
        return;
    }
    JSGlobalObject::put(exec, name, value, slot);
}

void ScriptGlobalObject::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                           unsigned attributes)
{
    SymbolTableEntry entry = v->symbolTable.get(name);
    if (!entry.isNull() && v->registers) {
        // Replaces the attributes but keeps the register index. Unlike put, this stores the value
        // even if the variable was read-only.
        v->symbolTable.set(name, SymbolTableEntry(entry.getIndex(), attributes));
        registerAt(entry.getIndex()) = value;
        return;
    }
    JSGlobalObject::putWithAttributes(exec, name, value, attributes);
}

bool ScriptGlobalObject::deleteProperty(ExecState *exec, const Identifier &name)
{
    // The table alone decides, so a declared name refuses deletion even before registers exist.
    if (v->symbolTable.contains(name))
        return false;
    return JSGlobalObject::deleteProperty(exec, name);
}

void ScriptGlobalObject::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    v->symbolTable.forEach([&](const Identifier &name, SymbolTableEntry entry) {
        // DontEnum variables are listed only when all properties are asked for.
        if (!entry.isDontEnum() || mode == AllProperties)
            names.add(name);
    });
    JSGlobalObject::getOwnPropertyNames(exec, names, mode);
}

void ScriptGlobalObject::markChildren(MarkStack &markStack)
{
    JSGlobalObject::markChildren(markStack);
    // While the values are in the register file, savedRegisters is empty and this method marks
    // none of them.
    if (!v->inRegisterFile) {
        for (Register &r : v->savedRegisters) {
            if (r.jsValue())
                markStack.append(r.jsValue());
        }
    }
}

} // namespace VS
