// The points where host data conversion meets the host bridge: wrapping a host object or a
// variant, and reading what such a wrapper holds.

#include "vscriptdeclarativeobject_p.h"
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
    if (VScript::VObjectDelegate *delegate = VScript::vobjectDelegateOf(value)) {
        *object = delegate->value();
        return true;
    }
    // A declarative object stands for a host object when its class says so.
    return VScript::declarativeVObject(value, object);
}
