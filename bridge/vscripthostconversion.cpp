// The bridge's conversions for the types its calls need most: numbers, booleans, strings, host
// objects and variants of them.

#include "vscripthostconversion_p.h"

#include "vscriptengine_p.h"
#include "vscriptvobject_p.h"

#include <vmetatype.h>
#include <vobject.h>

#include "JSString.h"

using namespace VS;

namespace VScript {

JSValue create(ExecState *exec, int type, const void *ptr)
{
    switch (type) {
    case VMetaType::UnknownType:
    case VMetaType::Void:
        return jsUndefined();
    case VMetaType::Bool:
        return jsBoolean(*static_cast<const bool *>(ptr));
    case VMetaType::Int:
        return jsNumber(exec, *static_cast<const int *>(ptr));
    case VMetaType::UInt:
        return jsNumber(exec, *static_cast<const uint *>(ptr));
    case VMetaType::Double:
        return jsNumber(exec, *static_cast<const double *>(ptr));
    case VMetaType::Float:
        return jsNumber(exec, double(*static_cast<const float *>(ptr)));
    case VMetaType::LongLong:
        return jsNumber(exec, double(*static_cast<const long long *>(ptr)));
    case VMetaType::VString:
        return jsString(exec, toUString(*static_cast<const VString *>(ptr)));
    case VMetaType::VVariant:
        return zelkValueFromVariant(exec, *static_cast<const VVariant *>(ptr));
    default:
        break;
    }
    if (type == vMetaTypeId<VScriptValue>()) {
        JSValue value = scriptEngineFromExec(exec)->scriptValueToZelkValue(*static_cast<const VScriptValue *>(ptr));
        return value ? value : jsUndefined();
    }
    if (type == VMetaType::VObjectStar || (VMetaType::typeFlags(type) & VMetaType::PointerToVObject)) {
        VObject *object = *static_cast<VObject *const *>(ptr);
        return newVObject(scriptEngineFromExec(exec), object, VScriptEngine::HostOwned, 0);
    }
    return JSValue();
}

bool convertValue(ExecState *exec, JSValue value, int type, void *ptr)
{
    VScriptEnginePrivate *engine = scriptEngineFromExec(exec);
    switch (type) {
    case VMetaType::Bool:
        *static_cast<bool *>(ptr) = engine->toBool(exec, value);
        return true;
    case VMetaType::Int:
        *static_cast<int *>(ptr) = engine->toInt32(exec, value);
        return true;
    case VMetaType::UInt:
        *static_cast<uint *>(ptr) = engine->toUInt32(exec, value);
        return true;
    case VMetaType::Double:
        *static_cast<double *>(ptr) = engine->toNumber(exec, value);
        return true;
    case VMetaType::Float:
        *static_cast<float *>(ptr) = float(engine->toNumber(exec, value));
        return true;
    case VMetaType::LongLong:
        *static_cast<long long *>(ptr) = static_cast<long long>(engine->toInteger(exec, value));
        return true;
    case VMetaType::VString:
        *static_cast<VString *>(ptr) = value.isUndefinedOrNull() ? VString() : toVString(engine->toString(exec, value));
        return true;
    case VMetaType::VVariant:
        *static_cast<VVariant *>(ptr) = toVariant(exec, value);
        return true;
    case VMetaType::VObjectStar:
        if (value.isNull()) {
            *static_cast<VObject **>(ptr) = nullptr;
            return true;
        }
        if (vobjectDelegateOf(value)) {
            *static_cast<VObject **>(ptr) = vobjectFromValue(value);
            return true;
        }
        return false;
    default:
        break;
    }
    const char *name = VMetaType::typeName(type);
    if (name && VByteArray(name).endsWith("*")) {
        void *pointer = nullptr;
        if (convertToNativeVObject(exec, value, VByteArray(name), &pointer)) {
            *static_cast<void **>(ptr) = pointer;
            return true;
        }
        if (value.isNull()) {
            *static_cast<void **>(ptr) = nullptr;
            return true;
        }
    }
    return false;
}

VVariant toVariant(ExecState *exec, JSValue value)
{
    if (!value || value.isUndefinedOrNull())
        return VVariant();
    if (value.isInt32Fast())
        return VVariant(value.getInt32Fast());
    if (value.isNumber())
        return VVariant(value.uncheckedGetNumber());
    if (value.isBoolean())
        return VVariant(value.isTrue());
    if (value.isString())
        return VVariant(toVString(value.toString(exec)));
    if (vobjectDelegateOf(value))
        return VVariant(vobjectFromValue(value));
    return VVariant();
}

JSValue zelkValueFromVariant(ExecState *exec, const VVariant &variant)
{
    if (variant.userType() == VMetaType::VVariant)
        return zelkValueFromVariant(exec, *static_cast<const VVariant *>(variant.constData()));
    JSValue value = create(exec, variant.userType(), variant.constData());
    return value ? value : jsUndefined();
}

VVariant zelkValueToVariant(ExecState *exec, JSValue value, int targetType)
{
    if (targetType == VMetaType::VVariant || targetType == -1)
        return toVariant(exec, value);
    VVariant result(targetType, nullptr);
    if (convertValue(exec, value, targetType, result.data()))
        return result;
    return VVariant();
}

bool convertToNativeVObject(ExecState *, JSValue value, const VByteArray &targetType, void **result)
{
    VObject *object = vobjectFromValue(value);
    if (!object || !targetType.endsWith("*"))
        return false;
    VByteArray className = targetType.left(targetType.size() - 1);
    if (className.startsWith("const "))
        className = className.mid(6);
    void *cast = object->metacast(className.constData());
    if (!cast)
        return false;
    *result = cast;
    return true;
}

const VVariant *wrappedVariant(JSValue) { return nullptr; }

JSValue newVariantValue(ExecState *, const VVariant &) { return jsUndefined(); }

JSValue defaultPrototypeOf(VScriptEnginePrivate *, int) { return JSValue(); }

bool hasDemarshalFunction(VScriptEnginePrivate *, int) { return false; }

} // namespace VScript
