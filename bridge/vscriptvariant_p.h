#ifndef VSCRIPTVARIANT_P_H
#define VSCRIPTVARIANT_P_H

// Variant wrappers: host values that have no script form of their own reach script as a
// VScriptObject whose delegate holds a copy of the variant. Property access uses the object's own
// storage; only equality is the variant's. Their prototype gives them "valueOf" and "toString".

#include "vscriptobject_p.h"

#include <vvariant.h>

class VScriptEnginePrivate;

namespace VScript {

class VVariantDelegate : public VScriptObjectDelegate {
public:
    explicit VVariantDelegate(const VVariant &value) : m_value(value) {}

    Type type() const override { return VariantDelegate; }

    VVariant &value() { return m_value; }
    void setValue(const VVariant &value) { m_value = value; }

    // Equal to any object whose variant conversion compares equal to the wrapped variant.
    bool compareToObject(VScriptObject *, VS::ExecState *, VS::JSObject *other) override;

private:
    VVariant m_value;
};

// The delegate of a variant wrapper; null for every other value.
VVariantDelegate *variantDelegateOf(VS::JSValue value);

// A new wrapper of `value` (VScriptEngine::newVariant), with the default prototype of the
// variant's type when one is set.
VS::JSValue newVariant(VScriptEnginePrivate *engine, const VVariant &value);
// Makes `object` wrap `value`, in place: a variant wrapper gets the new variant, any other
// VScriptObject a variant delegate in place of its own. Empty when `object` is no VScriptObject.
VS::JSValue newVariant(VS::JSObject *object, const VVariant &value);

// The variant prototype with "valueOf" and "toString", and the wrappers' shape.
void installVariantPrototype(VScriptEnginePrivate *engine, VS::ExecState *exec);

} // namespace VScript

#endif // VSCRIPTVARIANT_P_H
