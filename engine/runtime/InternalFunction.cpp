#include "InternalFunction.h"

#include "ExecState.h"
#include "JSString.h"

namespace VS {

const ClassInfo InternalFunction::info = {"Function", &JSObject::info, nullptr, nullptr};

InternalFunction::InternalFunction(ExecState *exec, RefPtr<Structure> structure, const Identifier &name)
    : JSObject(std::move(structure))
{
    putName(exec, name);
}

InternalFunction::InternalFunction(RefPtr<Structure> structure) : JSObject(std::move(structure)) {}

void InternalFunction::putName(ExecState *exec, const Identifier &name)
{
    putDirect(exec->propertyNames().name, jsString(exec, name.ustring()), ReadOnly | DontEnum | DontDelete);
}

const UString &InternalFunction::name(ExecState *exec)
{
    // The result is a reference, so the fallback for a missing or non-string name must outlive the
    // call.
    static const UString empty("");
    JSValue value = getDirect(exec->propertyNames().name);
    return value.isString() ? asString(value)->value(exec) : empty;
}

UString InternalFunction::displayName(ExecState *exec)
{
    JSValue value = getDirect(Identifier(exec, "displayName"));
    if (value.isString())
        return asString(value)->value(exec);
    return UString();
}

UString InternalFunction::calculatedDisplayName(ExecState *exec)
{
    UString explicitName = displayName(exec);
    // A displayName that is missing, not a string or empty yields to the name.
    return !explicitName.isEmpty() ? explicitName : name(exec);
}

} // namespace VS
