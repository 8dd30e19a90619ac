/*
 * Answers questions about a call frame: operand values, its this value, and the global object and
 * method tables that apply to it.
 */
#include "ExecState.h"

#include "CodeBlock.h"
#include "Executable.h"
#include "JSGlobalObject.h"

namespace VS {

// One index space covers both registers and constants: firstConstantRegisterIndex + 2 names
// constant 2 of the code block.
JSValue ExecState::r(int index) const
{
    if (index >= firstConstantRegisterIndex)
        return codeBlock()->constantRegister(index - firstConstantRegisterIndex);
    return registers()[index].jsValue();
}

JSValue ExecState::thisValue() const
{
    if (CodeBlock *block = codeBlock())
        return registers()[block->thisRegister()].jsValue();
    // The header-only global frame has no `this` register.
    if (!argumentCount())
        return JSValue(globalThisValue());
    // Without a code block the arguments lie just below the frame header, with this first. The
    // count includes this, so a count of 3 means this and two arguments.
    return registers()[-callFrameHeaderSize - argumentCount()].jsValue();
}

JSGlobalObject *ExecState::dynamicGlobalObject() const
{
    JSGlobalObject *lexical = lexicalGlobalObject();
    // The global object's own frame answers with that object, even if another is currently
    // recorded as dynamic.
    if (this == lexical->globalExec())
        return lexical;
    JSGlobalObject *dynamic = globalData().dynamicGlobalObject;
    return dynamic ? dynamic : lexical;
}

// These accessors share the signature a ClassInfo table hook needs. They follow the lexical global
// object directly, so it must exist.
const HashTable *ExecState::arrayTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->arrayTable();
}
const HashTable *ExecState::dateTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->dateTable();
}
const HashTable *ExecState::jsonTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->jsonTable();
}
const HashTable *ExecState::mathTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->mathTable();
}
const HashTable *ExecState::numberTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->numberTable();
}
const HashTable *ExecState::regExpTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->regExpTable();
}
const HashTable *ExecState::regExpConstructorTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->regExpConstructorTable();
}
const HashTable *ExecState::stringTable(ExecState *exec)
{
    return exec->lexicalGlobalObject()->stringTable();
}

} // namespace VS
