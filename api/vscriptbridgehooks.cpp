// The points where host data conversion meets the host bridge: wrapping a host object or a
// variant, and reading what such a wrapper holds. The variant wrapper fills in its two; until then
// a variant converts to the value of its content.

#include "vscriptdeclarativeobject_p.h"
#include "vscriptengine_p.h"
#include "vscriptvobject_p.h"

using namespace VS;

JSValue VScriptEnginePrivate::newVObjectForConversion(ExecState *exec, VObject *object)
{
    return VScript::newVObject(VScript::scriptEngineFromExec(exec), object, VScriptEngine::HostOwned, 0);
}

JSValue VScriptEnginePrivate::newVariantForConversion(ExecState *exec, const VVariant &value)
{
    // For the variant wrapper: newVariant(value). Built-in contents convert as themselves; a
    // variant holding a variant is unwrapped.
    if (value.userType() == VMetaType::VVariant)
        return zelkValueFromVariant(exec, *static_cast<const VVariant *>(value.constData()));
    // Types without a row of their own would come back here: they have no value until then.
    const int type = value.userType();
    if (!value.isValid() || type > VMetaType::LastBuiltinType || type == VMetaType::VoidStar
        || type == VMetaType::VByteArray || type == VMetaType::VTime)
        return jsUndefined();
    return zelkValueFromVariant(exec, value);
}

VVariant *VScriptEnginePrivate::variantOfWrapper(JSValue)
{
    return nullptr;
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
