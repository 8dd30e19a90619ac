#include "JSActivation.h"

#include "Arguments.h"
#include "CallFrame.h"
#include "ExecState.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"

#include <cstring>

namespace VS {

const ClassInfo JSActivation::info = {"JSActivation", &JSVariableObject::info, nullptr, nullptr};

// The executable, symbol table and copied registers sit in the separately allocated
// JSActivationData, which keeps the cell itself within eight pointers.
static_assert(sizeof(JSActivation) <= 8 * sizeof(void *), "an activation fits a heap cell");

JSActivation::JSActivation(ExecState *exec, RefPtr<FunctionExecutable> executable, Register *frame)
    : JSVariableObject(exec->globalData().activationStructure,
                       new JSActivationData(std::move(executable), frame))
{
}

bool JSActivation::isDynamicScope() const
{
    return data()->executable->usesEval();
}

bool JSActivation::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    if (symbolTableGet(name, slot))
        return true;
    if (JSValue *location = getDirectLocation(name)) {
        slot.setValueSlot(this, location);
        return true;
    }
    // Comes last, so a variable or property called arguments that was already found wins over the
    // getter.
    if (name == exec->propertyNames().arguments) {
        slot.setCustom(this, argumentsGetter);
        return true;
    }
    return false;
}

void JSActivation::put(ExecState *, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    if (symbolTablePut(name, value))
        return;
    // A name with no register becomes a property of the activation, with no attributes.
    putDirect(name, value, 0, true, slot);
}

void JSActivation::putWithAttributes(ExecState *exec, const Identifier &name, JSValue value,
                                     unsigned attributes)
{
    if (symbolTablePutWithAttributes(name, value, attributes))
        return;
    JSObject::putWithAttributes(exec, name, value, attributes);
}

bool JSActivation::deleteProperty(ExecState *exec, const Identifier &name)
{
    // Refused even while no arguments object has been created yet.
    if (name == exec->propertyNames().arguments)
        return false;
    return JSVariableObject::deleteProperty(exec, name);
}

JSObject *JSActivation::toThisObject(ExecState *exec) const
{
    return exec->globalThisValue();
}

void JSActivation::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    JSActivationData *activationData = data();
    if (!activationData->registerArray)
        return;
    // Everything the copy holds: the arguments, the header's callee and arguments object, the
    // variables. Header words that are not values are skipped.
    Register *array = activationData->registerArray.get();
    Register *frame = activationData->registers;
    for (size_t i = 0; i < activationData->registerArraySize; ++i) {
        Register *r = array + i;
        int index = static_cast<int>(r - frame);
        if (index >= CodeBlockSlot && index < 0 && index != CalleeSlot &&
            index != OptionalCalleeArgumentsSlot)
            continue;
        JSValue value = r->jsValue();
        if (value)
            markStack.append(value);
    }
}

void JSActivation::copyRegisters(Arguments *arguments)
{
    JSActivationData *activationData = data();
    // A second tear-off does nothing, so the first copy and pointers into it stay valid.
    if (activationData->registerArray)
        return;
    // The code the frame runs: the executable may have been recompiled meanwhile.
    CodeBlock *codeBlock = Frame::codeBlock(activationData->registers);
    int parameters = codeBlock->m_numParameters - 1;
    int variables = codeBlock->m_numVars;
    if (!parameters && !variables)
        return;
    Register *frame = activationData->registers;
    // With surplus arguments the caller's original block lies below the parameter copies; take it
    // too, so every argument the arguments object can still reach is owned by the copy.
    int argc = frame[ArgumentCountSlot].i();
    // With m_numParameters 3 and 4 variables, parameters is 2 and the copy takes header + 2 + 4
    // registers. If argc is 5, which exceeds 3, below becomes header + 8 and the copy header + 12.
    int below = callFrameHeaderSize + parameters;
    if (argc > parameters + 1)
        below = callFrameHeaderSize + parameters + 1 + argc;
    size_t size = static_cast<size_t>(below + variables);
    std::unique_ptr<Register[]> array(new Register[size]);
    std::memcpy(static_cast<void *>(array.get()), frame - below, size * sizeof(Register));
    // Points as far into the copy as frame was above the first copied register, so index -below is
    // the copy's first element.
    Register *registers = array.get() + below;
    activationData->registerArray = std::move(array);
    activationData->registerArraySize = size;
    activationData->registers = registers;
    if (arguments && !arguments->isTornOff())
        arguments->setActivation(this, registers);
}

JSValue JSActivation::argumentsGetter(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    JSActivation *activation = static_cast<JSActivation *>(asObject(slot.slotBase()));
    JSActivationData *activationData = activation->data();
    Register *frame = activationData->registers;
    if (activationData->executable->usesArguments()) {
        SymbolTableEntry entry = activation->symbolTable().get(exec->propertyNames().arguments);
        if (!entry.isNull()) {
            // An empty register means the function's own code has not created the object yet, so
            // the header slot is tried next.
            JSValue value = frame[entry.getIndex()].jsValue();
            if (value)
                return value;
        }
    }
    if (Arguments *arguments = frame[OptionalCalleeArgumentsSlot].arguments())
        return JSValue(reinterpret_cast<JSCell *>(arguments));
    Arguments *arguments = new (exec) Arguments(exec, frame);
    arguments->copyRegisters();
    // Stored in the header so that later reads answer the same object.
    frame[OptionalCalleeArgumentsSlot] = Register::withPointer(arguments);
    return JSValue(arguments);
}

} // namespace VS
