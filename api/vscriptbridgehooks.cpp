// The points where host data conversion meets the host bridge: wrapping a host object or a
// variant, and reading what such a wrapper holds. The host-object and variant wrappers fill these
// in; until then a host object converts to null and a variant to the value of its content.

#include "vscriptdeclarativeobject_p.h"
#include "vscriptengine_p.h"

using namespace VS;

JSValue VScriptEnginePrivate::newVObjectForConversion(ExecState *, VObject *)
{
    // For the host-object bridge: newVObject(object, HostOwned, no options).
    return jsNull();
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
    // A declarative object stands for a host object when its class says so.
    return VScript::declarativeVObject(value, object);
}
