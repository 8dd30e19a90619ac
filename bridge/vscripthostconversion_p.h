#ifndef VSCRIPTHOSTCONVERSION_P_H
#define VSCRIPTHOSTCONVERSION_P_H

// The host-data conversions the object bridge uses for arguments, results and property values:
// the one place where the bridge meets the engine's conversion of host data.

#include <vbytearray.h>
#include <vvariant.h>

#include "JSValue.h"

namespace VS {
class ExecState;
}

class VScriptEnginePrivate;

namespace VScript {

// Host datum of meta-type `type` at `ptr` to a value; empty when it has no conversion.
VS::JSValue create(VS::ExecState *exec, int type, const void *ptr);
// Value to host datum; false (and `ptr` untouched) when no rule applies.
bool convertValue(VS::ExecState *exec, VS::JSValue value, int type, void *ptr);
VVariant toVariant(VS::ExecState *exec, VS::JSValue value);
VS::JSValue zelkValueFromVariant(VS::ExecState *exec, const VVariant &variant);
VVariant zelkValueToVariant(VS::ExecState *exec, VS::JSValue value, int targetType);
// A wrapped host object cast to the class `targetType` names ("Class*"); false otherwise.
bool convertToNativeVObject(VS::ExecState *exec, VS::JSValue value, const VByteArray &targetType, void **result);
// The variant of a variant wrapper; null for every other value.
const VVariant *wrappedVariant(VS::JSValue value);
VS::JSValue newVariantValue(VS::ExecState *exec, const VVariant &variant);
VS::JSValue defaultPrototypeOf(VScriptEnginePrivate *engine, int type);
bool hasDemarshalFunction(VScriptEnginePrivate *engine, int type);

} // namespace VScript

#endif // VSCRIPTHOSTCONVERSION_P_H
