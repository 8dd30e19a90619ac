/*
 * Wraps host variants as script objects and reads them back. Both newVariant overloads end in a
 * VScriptObject that carries a VVariantDelegate; variantDelegateOf is the checked way back from a
 * script value to that delegate, and the prototype's valueOf and toString start from it.
 * installVariantPrototype has to run before the first fresh wrapper is made, since it creates the
 * structure they are built on. The VScriptEngine methods at the end open an APIShim, call these
 * functions and convert the result.
 */
#include "vscriptvariant_p.h"

#include "vscriptengine_p.h"
#include "vscripthostfunction_p.h"
#include "vscripttypeinfo_p.h"

#include <vlogging.h>
#include <vmetatype.h>

#include "Error.h"
#include "JSGlobalObject.h"
#include "JSString.h"

using namespace VS;

namespace VScript {

bool VVariantDelegate::compareToObject(VScriptObject *, ExecState *exec, JSObject *other)
{
    return VScriptEnginePrivate::toVariant(exec, other) == m_value;
}

VVariantDelegate *variantDelegateOf(JSValue value)
{
    // The class check comes before the cast: a VScriptObject has a delegate to ask, and the
    // delegate's type then decides whether the second cast below is valid.
    if (!value.isObject() || !asObject(value)->inherits(&VScriptObject::info))
        return nullptr;
    VScriptObjectDelegate *delegate = static_cast<VScriptObject *>(asObject(value))->delegate();
    if (!delegate || delegate->type() != VScriptObjectDelegate::VariantDelegate)
        return nullptr;
    return static_cast<VVariantDelegate *>(delegate);
}

JSValue newVariant(VScriptEnginePrivate *engine, const VVariant &value)
{
    auto *wrapper = new (engine->currentFrame)
        VScriptObject(engine->variantWrapperStructure, new VVariantDelegate(value));
    // An invalid variant has no type to look up, so it keeps the prototype that came with the
    // structure, as does a type without a prototype of its own.
    VScriptTypeInfo *info = value.isValid() ? engine->typeInfo(value.userType()) : nullptr;
    if (info && info->prototype)
        wrapper->setPrototype(info->prototype);
    return wrapper;
}

JSValue newVariant(JSObject *object, const VVariant &value)
{
    if (!object->inherits(&VScriptObject::info))
        return JSValue();
    if (VVariantDelegate *delegate = variantDelegateOf(object))
        delegate->setValue(value);
    else
        static_cast<VScriptObject *>(object)->setDelegate(new VVariantDelegate(value));
    return object;
}

namespace {

JSValue variantProtoFuncValueOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSValue self = scriptEngineFromExec(exec)->toUsableValue(thisValue);
    VVariantDelegate *delegate = variantDelegateOf(self);
    if (!delegate)
        return throwError(exec, TypeError);
    const VVariant &value = delegate->value();
    switch (value.userType()) {
    case VMetaType::UnknownType:
        return jsUndefined();
    case VMetaType::Bool:
        return jsBoolean(value.toBool());
    case VMetaType::Int:
        return jsNumber(exec, value.toInt());
    case VMetaType::UInt:
        return jsNumber(exec, value.toUInt());
    case VMetaType::Double:
        return jsNumber(exec, value.toDouble());
    case VMetaType::VString:
        return jsString(exec, toUString(value.toString()));
    default:
        // Types not listed above answer the wrapper itself; variantProtoFuncToString recognises
        // them by this object result.
        return self;
    }
}

JSValue variantProtoFuncToString(ExecState *exec, JSObject *callee, JSValue thisValue, const ArgList &args)
{
    JSValue self = scriptEngineFromExec(exec)->toUsableValue(thisValue);
    VVariantDelegate *delegate = variantDelegateOf(self);
    if (!delegate)
        return throwError(exec, TypeError, "This object is not a VVariant");
    // valueOf does the type switch for both functions: a wrapped Int 5 comes back as the number 5
    // and turns into the text "5", while an object result means the text has to come from the
    // variant.
    JSValue primitive = variantProtoFuncValueOf(exec, callee, self, args);
    if (!primitive.isObject())
        return jsString(exec, primitive.toString(exec));
    const VVariant &value = delegate->value();
    VString text = value.toString();
    // Empty text alone is no failure, since a type that converts to a string may hold an empty
    // one. A type that cannot convert is shown by its name, as VVariant(Name).
    if (text.isEmpty() && !value.canConvert(VMetaType::VString))
        text = VLatin1String("VVariant(") + VString::fromLatin1(value.typeName()) + VLatin1String(")");
    return jsString(exec, toUString(text));
}

} // namespace

void installVariantPrototype(VScriptEnginePrivate *engine, ExecState *exec)
{
    JSGlobalObject *global = engine->originalGlobalObject();
    // The prototype is itself a wrapper, of an invalid variant, so valueOf called on it passes the
    // delegate check and answers undefined instead of throwing.
    auto *prototype = new (exec) VScriptObject(VScriptObject::createStructure(global->objectPrototype()),
                                               new VVariantDelegate(VVariant()));
    engine->variantPrototype = prototype;
    prototype->putDirect(
        Identifier(exec, "toString"),
        HostFunction::create(exec, global, 0, Identifier(exec, "toString"), variantProtoFuncToString),
        DontEnum);
    prototype->putDirect(
        Identifier(exec, "valueOf"),
        HostFunction::create(exec, global, 0, Identifier(exec, "valueOf"), variantProtoFuncValueOf),
        DontEnum);
    engine->variantWrapperStructure = VScriptObject::createStructure(prototype);
}

} // namespace VScript

// ---- VScriptEngine

VScriptValue VScriptEngine::newVariant(const VVariant &value)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    return d->scriptValueFromZelkValue(VScript::newVariant(d, value));
}

VScriptValue VScriptEngine::newVariant(const VScriptValue &object, const VVariant &value)
{
    if (!object.isObject())
        return newVariant(value);
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    JSValue result = VScript::newVariant(asObject(d->scriptValueToZelkValue(object)), value);
    if (!result) {
        // Reported under the engine's source name, where hosts look for the engine's warnings.
        VMessageLogger("api/vscriptengine.cpp", __LINE__, __PRETTY_FUNCTION__)
            .warning("VScriptEngine::newVariant(): changing class of non-VScriptObject not supported");
        return VScriptValue();
    }
    // The wrapper was changed in place, so the caller's own handle already shows the new value.
    return object;
}
