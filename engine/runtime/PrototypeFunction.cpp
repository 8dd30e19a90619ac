#include "PrototypeFunction.h"

#include "ExecState.h"

namespace VS {

const ClassInfo PrototypeFunction::info = {"Function", &InternalFunction::info, nullptr, nullptr};

PrototypeFunction::PrototypeFunction(ExecState *exec, RefPtr<Structure> structure, int length,
                                     const Identifier &name, NativeFunction function)
    : InternalFunction(exec, std::move(structure), name), m_function(function)
{
    putDirect(exec->propertyNames().length, jsNumber(exec, length), ReadOnly | DontEnum);
}

CallType PrototypeFunction::getCallData(CallData &callData)
{
    callData.native.function = m_function;
    return CallTypeHost;
}

} // namespace VS
