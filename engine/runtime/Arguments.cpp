/*
 * Presents a call's arguments as object properties without copying the declared ones: argumentSlot
 * leads to a parameter register or, for surplus arguments, to extraArguments. Property operations
 * first ask isArgument whether an index is still aliased, and otherwise fall back to JSObject's
 * ordinary storage. "length" and "callee" are likewise computed until their override flags are
 * set. endAlias moves an index from the first regime to the second for good. copyRegisters must
 * run while the current registers are still valid; it repoints them so that the same indexes keep
 * working.
 */
#include "Arguments.h"

#include "ArgList.h"
#include "CallFrame.h"
#include "ExecState.h"
#include "JSActivation.h"
#include "JSFunction.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "PropertyDescriptor.h"
#include "PropertyNameArray.h"

namespace VS {

const ClassInfo Arguments::info = {"Arguments", &JSObject::info, nullptr, nullptr};

static_assert(sizeof(Arguments) <= 8 * sizeof(void *), "an arguments object fits a heap cell");

Arguments::Arguments(ExecState *exec, Register *frame)
    : JSObject(exec->lexicalGlobalObject()->argumentsStructure()), d(new ArgumentsData)
{
    JSObject *callee = frame[CalleeSlot].object();
    d->callee = callee;
    // For a callee that is no JSFunction or is a host function, numParameters stays 0 and every
    // argument goes to extraArguments.
    if (callee && callee->inherits(&JSFunction::info) && !static_cast<JSFunction *>(callee)->isHostFunction())
        d->numParameters =
            static_cast<unsigned>(static_cast<JSFunction *>(callee)->executable()->parameterCount());
    int argc = frame[ArgumentCountSlot].i();
    // The frame's count includes the this value, so 3 means two arguments. The test keeps a count
    // of 0 from wrapping to a huge unsigned number.
    d->numArguments = argc > 0 ? static_cast<unsigned>(argc - 1) : 0;
    // The parameters lie directly below the frame header: with two of them, they are at
    // -callFrameHeaderSize - 2 and - 1.
    d->firstParameterIndex = -callFrameHeaderSize - static_cast<int>(d->numParameters);
    d->registers = frame;
    // With 2 parameters and 4 arguments, argc is 5, so firstArgument is 5 registers below the
    // first parameter. Entries 2 and 3 from there are the surplus values.
    if (d->numArguments > d->numParameters) {
        // The values as the caller wrote them; the frame holds copies of the declared ones only.
        Register *firstArgument = static_cast<unsigned>(argc) <= d->numParameters + 1
                                      ? frame + d->firstParameterIndex
                                      : frame + d->firstParameterIndex - argc;
        d->extraArguments.reserveCapacity(d->numArguments - d->numParameters);
        for (unsigned i = d->numParameters; i < d->numArguments; ++i)
            d->extraArguments.append(firstArgument[i].jsValue());
    }
}

Arguments::~Arguments() = default;

// Does no bounds check: callers first establish isArgument(index). With 2 parameters and 4
// arguments, index 1 is a register and index 3 is extraArguments[1].
JSValue *Arguments::argumentSlot(unsigned index) const
{
    if (index < d->numParameters)
        return reinterpret_cast<JSValue *>(&d->registers[d->firstParameterIndex + static_cast<int>(index)]);
    return &d->extraArguments[index - d->numParameters];
}

bool Arguments::indexFromName(const Identifier &name, unsigned &index)
{
    bool ok;
    index = name.toArrayIndex(&ok);
    return ok;
}

bool Arguments::getOwnPropertySlot(ExecState *exec, unsigned index, PropertySlot &slot)
{
    if (isArgument(index)) {
        slot.setValue(this, *argumentSlot(index));
        return true;
    }
    return JSObject::getOwnPropertySlot(exec, Identifier::from(exec, index), slot);
}

bool Arguments::getOwnPropertySlot(ExecState *exec, const Identifier &name, PropertySlot &slot)
{
    unsigned index;
    if (indexFromName(name, index) && isArgument(index)) {
        slot.setValue(this, *argumentSlot(index));
        return true;
    }
    if (name == exec->propertyNames().length && !d->overrodeLength) {
        slot.setValue(this, jsNumber(exec, d->numArguments));
        return true;
    }
    if (name == exec->propertyNames().callee && !d->overrodeCallee) {
        slot.setValue(this, JSValue(d->callee));
        return true;
    }
    // Deleted or redefined indexes and overridden names end up here, where any replacement stored
    // with putDirect or put is found.
    return JSObject::getOwnPropertySlot(exec, name, slot);
}

bool Arguments::getOwnPropertyDescriptor(ExecState *exec, const Identifier &name,
                                         PropertyDescriptor &descriptor)
{
    unsigned index;
    if (indexFromName(name, index) && isArgument(index)) {
        descriptor.setDescriptor(*argumentSlot(index), elementAttributes(index));
        return true;
    }
    if (name == exec->propertyNames().length && !d->overrodeLength) {
        descriptor.setDescriptor(jsNumber(exec, d->numArguments), DontEnum);
        return true;
    }
    if (name == exec->propertyNames().callee && !d->overrodeCallee) {
        descriptor.setDescriptor(JSValue(d->callee), DontEnum);
        return true;
    }
    return JSObject::getOwnPropertyDescriptor(exec, name, descriptor);
}

void Arguments::put(ExecState *exec, unsigned index, JSValue value)
{
    if (isArgument(index)) {
        // For a declared parameter this store changes the parameter itself, since the slot is its
        // register.
        if (!(elementAttributes(index) & ReadOnly))
            *argumentSlot(index) = value;
        return;
    }
    PutPropertySlot slot;
    JSObject::put(exec, Identifier::from(exec, index), value, slot);
}

void Arguments::put(ExecState *exec, const Identifier &name, JSValue value, PutPropertySlot &slot)
{
    unsigned index;
    if (indexFromName(name, index) && isArgument(index)) {
        put(exec, index, value);
        return;
    }
    if (name == exec->propertyNames().length && !d->overrodeLength) {
        // From here on the computed value is ignored and the stored property answers. The flag and
        // the property must change together, or lookups would keep giving the old count.
        d->overrodeLength = true;
        putDirect(name, value, DontEnum);
        return;
    }
    if (name == exec->propertyNames().callee && !d->overrodeCallee) {
        d->overrodeCallee = true;
        putDirect(name, value, DontEnum);
        return;
    }
    JSObject::put(exec, name, value, slot);
}

// Only marks the index; the slot and its attributes stay. A caller that wants the property to
// survive has to store the value with putDirect. The index must be below numArguments, the size of
// the array, which is allocated at the first use.
void Arguments::endAlias(unsigned index)
{
    if (!d->deletedArguments) {
        d->deletedArguments.reset(new bool[d->numArguments]);
        for (unsigned i = 0; i < d->numArguments; ++i)
            d->deletedArguments[i] = false;
    }
    d->deletedArguments[index] = true;
}

bool Arguments::deleteProperty(ExecState *exec, unsigned index)
{
    if (isArgument(index)) {
        if (elementAttributes(index) & DontDelete)
            return false;
        // A later write to this index creates an ordinary property that no longer reaches the
        // parameter.
        endAlias(index);
        return true;
    }
    return JSObject::deleteProperty(exec, Identifier::from(exec, index));
}

bool Arguments::deleteProperty(ExecState *exec, const Identifier &name)
{
    unsigned index;
    if (indexFromName(name, index) && isArgument(index))
        return deleteProperty(exec, index);
    if (name == exec->propertyNames().length && !d->overrodeLength) {
        // The computed length was never stored in the object, so setting the flag is all it takes
        // to remove it.
        d->overrodeLength = true;
        return true;
    }
    if (name == exec->propertyNames().callee && !d->overrodeCallee) {
        d->overrodeCallee = true;
        return true;
    }
    return JSObject::deleteProperty(exec, name);
}

void Arguments::getOwnPropertyNames(ExecState *exec, PropertyNameArray &names, EnumerationMode mode)
{
    // Indexes whose alias has ended are skipped here; those that live on as ordinary properties
    // are left to JSObject's listing at the end.
    for (unsigned i = 0; i < d->numArguments; ++i) {
        if (isArgument(i) && (mode == AllProperties || !(elementAttributes(i) & DontEnum)))
            names.add(Identifier::from(exec, i));
    }
    if (mode == AllProperties) {
        names.add(exec->propertyNames().callee);
        names.add(exec->propertyNames().length);
    }
    JSObject::getOwnPropertyNames(exec, names, mode);
}

// JSObject::defineOwnProperty works on stored properties, so the computed value has to be stored
// before it runs. A name already written or deleted is left alone, which keeps a deleted one from
// coming back. Other names pass through unchanged.
void Arguments::materializeOwnName(ExecState *exec, const Identifier &name)
{
    if (name == exec->propertyNames().length && !d->overrodeLength) {
        d->overrodeLength = true;
        putDirect(name, jsNumber(exec, d->numArguments), DontEnum);
    } else if (name == exec->propertyNames().callee && !d->overrodeCallee) {
        d->overrodeCallee = true;
        putDirect(name, JSValue(d->callee), DontEnum);
    }
}

bool Arguments::defineOwnProperty(ExecState *exec, const Identifier &name, PropertyDescriptor &descriptor,
                                  bool shouldThrow)
{
    unsigned index;
    if (!indexFromName(name, index) || !isArgument(index)) {
        materializeOwnName(exec, name);
        return JSObject::defineOwnProperty(exec, name, descriptor, shouldThrow);
    }

    PropertyDescriptor current;
    current.setDescriptor(*argumentSlot(index), elementAttributes(index));
    if (descriptor.isEmpty() || current.equalTo(exec, descriptor))
        return true;
    if (!allowsAttributeChange(exec, current, descriptor, shouldThrow))
        return false;
    if (!current.configurable() && descriptor.isAccessorDescriptor())
        return throwTypeErrorIf(exec, shouldThrow,
                                "Attempting to change access mechanism for an unconfigurable property.");
    if (descriptor.isAccessorDescriptor()) {
        // The element becomes an ordinary property that the general rule then turns into the accessor.
        JSValue value = *argumentSlot(index);
        // The alias must end before the general rule runs, or lookups would still find the slot
        // instead of the accessor. endAlias leaves elementAttributes alone, so the earlier flags
        // go along with the value.
        endAlias(index);
        putDirect(name, value, elementAttributes(index));
        return JSObject::defineOwnProperty(exec, name, descriptor, shouldThrow);
    }
    // The value goes through the alias before the read-only case is handled. Defining value 5 as
    // read-only thus sets the parameter to 5 and then freezes a separate property holding 5.
    if (descriptor.value())
        *argumentSlot(index) = descriptor.value();
    unsigned attributes = current.attributesWithOverride(descriptor) & (ReadOnly | DontEnum | DontDelete);
    if (attributes & ReadOnly) {
        JSValue value = *argumentSlot(index);
        endAlias(index);
        putDirect(name, value, attributes);
        return true;
    }
    // Zero means writable, enumerable and deletable, the state of each element until a definition
    // changes it, so the array is made only when needed.
    if (!d->elementAttributes) {
        d->elementAttributes.reset(new unsigned char[d->numArguments]);
        for (unsigned i = 0; i < d->numArguments; ++i)
            d->elementAttributes[i] = 0;
    }
    d->elementAttributes[index] = static_cast<unsigned char>(attributes);
    return true;
}

void Arguments::markChildren(MarkStack &markStack)
{
    JSObject::markChildren(markStack);
    // Only the object's own copy is marked here; before that the registers belong to the frame or
    // the activation.
    if (d->registerArray) {
        for (unsigned i = 0; i < d->numParameters; ++i) {
            JSValue value = d->registerArray[i].jsValue();
            if (value)
                markStack.append(value);
        }
    }
    for (JSValue value : d->extraArguments) {
        if (value)
            markStack.append(value);
    }
    if (d->callee)
        markStack.append(d->callee);
    if (d->activation)
        markStack.append(reinterpret_cast<JSCell *>(d->activation));
}

// Does nothing on a second call, or without parameters, in which case isTornOff() stays false.
void Arguments::copyRegisters()
{
    if (!d->numParameters || d->registerArray)
        return;
    d->registerArray.reset(new Register[d->numParameters]);
    Register *source = d->registers + d->firstParameterIndex;
    for (unsigned i = 0; i < d->numParameters; ++i)
        d->registerArray[i] = source[i];
    // The offset cancels firstParameterIndex: registers + firstParameterIndex is again
    // registerArray[0], so argumentSlot needs no special case.
    d->registers = d->registerArray.get() + d->numParameters + callFrameHeaderSize;
    d->activation = nullptr;
}

uint32_t Arguments::numProvidedArguments(ExecState *exec) const
{
    // Once overridden, "length" can hold any value, so it is read as a property and converted.
    if (d->overrodeLength)
        return get(exec, exec->propertyNames().length).toUInt32(exec);
    return d->numArguments;
}

void Arguments::fillArgList(ExecState *exec, MarkedArgumentBuffer &args)
{
    uint32_t count = numProvidedArguments(exec);
    // The alias test is repeated for each index because get() can run an accessor that deletes or
    // redefines later elements. The count is fixed beforehand.
    for (uint32_t i = 0; i < count; ++i)
        args.append(!d->overrodeLength && isArgument(i) ? *argumentSlot(i) : get(exec, i));
}

uint32_t Arguments::copyToRegisters(ExecState *exec, Register *buffer, uint32_t maxSize)
{
    uint32_t count = numProvidedArguments(exec);
    if (count > maxSize)
        count = maxSize;
    for (uint32_t i = 0; i < count; ++i)
        buffer[i] = !d->overrodeLength && isArgument(i) ? *argumentSlot(i) : get(exec, i);
    return count;
}

} // namespace VS
