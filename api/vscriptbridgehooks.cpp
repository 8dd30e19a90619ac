// The points where host data conversion meets the host bridge: wrapping a host object or a
// variant, and reading what such a wrapper holds.

#include "vscriptengine_p.h"
#include "vscriptvariant_p.h"
#include "vscriptvobject_p.h"

using namespace VS;

JSValue VScriptEnginePrivate::newVObjectForConversion(ExecState *exec, VObject *object)
{
    return VScript::newVObject(VScript::scriptEngineFromExec(exec), object, VScriptEngine::HostOwned, 0);
}

JSValue VScriptEnginePrivate::newVariantForConversion(ExecState *exec, const VVariant &value)
{
    // Without an engine there is nothing to make the wrapper in.
    if (!exec)
        return jsUndefined();
    return VScript::newVariant(VScript::scriptEngineFromExec(exec), value);
}

VVariant *VScriptEnginePrivate::variantOfWrapper(JSValue value)
{
    VScript::VVariantDelegate *delegate = VScript::variantDelegateOf(value);
    return delegate ? &delegate->value() : nullptr;
}

bool VScriptEnginePrivate::vobjectOfWrapper(JSValue value, VObject **object)
{
    VScript::VObjectDelegate *delegate = VScript::vobjectDelegateOf(value);
    if (!delegate)
        return false;
    *object = delegate->value();
    return true;
}
