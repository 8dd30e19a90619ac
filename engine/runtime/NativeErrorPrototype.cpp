/*
 * Stores the type's default name and message as non-enumerable properties, which error instances
 * inherit when they have none of their own.
 */
#include "NativeErrorPrototype.h"

#include "ExecState.h"
#include "JSString.h"

namespace VS {

NativeErrorPrototype::NativeErrorPrototype(ExecState *exec, RefPtr<Structure> structure, const UString &name,
                                           const UString &message)
    : ErrorInstance(std::move(structure))
{
    putDirect(exec->propertyNames().name, jsString(exec, name), DontEnum);
    putDirect(exec->propertyNames().message, jsString(exec, message), DontEnum);
}

} // namespace VS
