/*
 * Makes error objects of one native type, whether script uses new or a plain call. Both entry
 * points lead to construct, which builds the instance from the structure prepared in the
 * constructor. A failed message conversion comes back as null with the exception pending.
 */
#include "NativeErrorConstructor.h"

#include "ArgList.h"
#include "CallData.h"
#include "ErrorInstance.h"
#include "ExecState.h"
#include "JSString.h"
#include "NativeErrorPrototype.h"

namespace VS {

const ClassInfo NativeErrorConstructor::info = {"Function", &InternalFunction::info, nullptr, nullptr};

// The limit is 64 bytes where pointers take 8, so a new member can stop the build here.
static_assert(sizeof(NativeErrorConstructor) <= 8 * sizeof(void *),
              "a native error constructor fits a heap cell");

// The constructor's name is its prototype's name when that is a string.
static Identifier nameFromPrototype(ExecState *exec, NativeErrorPrototype *prototype)
{
    // Reads what the NativeErrorPrototype constructor stored, so the prototype must be complete
    // before this constructor is made.
    JSValue name = prototype->getDirect(exec->propertyNames().name);
    return name.isString() ? Identifier(exec, asString(name)->value(exec))
                           : exec->propertyNames().nullIdentifier;
}

NativeErrorConstructor::NativeErrorConstructor(ExecState *exec, RefPtr<Structure> structure,
                                               NativeErrorPrototype *prototype)
    : InternalFunction(std::move(structure)), m_errorStructure(ErrorInstance::createStructure(prototype))
{
    putDirect(exec->propertyNames().length, jsNumber(exec, 1), ReadOnly | DontEnum);
    // Locked against writing and deletion, so the visible prototype stays the one that
    // m_errorStructure was created with.
    putDirect(exec->propertyNames().prototype, prototype, ReadOnly | DontEnum | DontDelete);
    putName(exec, nameFromPrototype(exec, prototype));
}

JSObject *NativeErrorConstructor::construct(ExecState *exec, const ArgList &args)
{
    ErrorInstance *error = new (exec) ErrorInstance(m_errorStructure);
    // An absent or undefined message adds no own property, so reading message then finds the
    // prototype's.
    if (!args.at(0).isUndefined()) {
        UString message = args.at(0).toString(exec);
        // toString may run script code and throw; the unfinished error is then dropped.
        if (exec->hadException())
            return nullptr;
        error->putDirect(exec->propertyNames().message, jsString(exec, message), DontEnum);
    }
    return error;
}

static JSObject *constructWithNativeErrorConstructor(ExecState *exec, JSObject *constructor,
                                                     const ArgList &args)
{
    // The cast holds because getConstructData hands out this function for NativeErrorConstructor
    // objects.
    return static_cast<NativeErrorConstructor *>(constructor)->construct(exec, args);
}

static JSValue callNativeErrorConstructor(ExecState *exec, JSObject *callee, JSValue, const ArgList &args)
{
    JSObject *error = static_cast<NativeErrorConstructor *>(callee)->construct(exec, args);
    // A null result must not be wrapped as an object; undefined merely fills the return value
    // while the exception is pending.
    return error ? JSValue(error) : jsUndefined();
}

CallType NativeErrorConstructor::getCallData(CallData &callData)
{
    callData.native.function = callNativeErrorConstructor;
    return CallTypeHost;
}

ConstructType NativeErrorConstructor::getConstructData(ConstructData &constructData)
{
    constructData.native.function = constructWithNativeErrorConstructor;
    return ConstructTypeHost;
}

} // namespace VS
