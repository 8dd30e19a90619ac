/*
 * Supplies the constructors and the neutral default callbacks of VScriptClass, so a subclass
 * overrides just the behaviours it wants.
 */
#include "vscriptclass.h"

#include "vscriptclass_p.h"
#include "vscriptclasspropertyiterator.h"

// The record is passed on by reference and adopted by the unique_ptr of the other constructor, so
// it has to come from new.
VScriptClass::VScriptClass(VScriptEngine *engine) : VScriptClass(engine, *new VScriptClassPrivate) {}

VScriptClass::VScriptClass(VScriptEngine *engine, VScriptClassPrivate &dd) : d_ptr(&dd)
{
    d_ptr->engine = engine;
    d_ptr->q_ptr = this;
}

// The record is destroyed right after this body, but the flag lives on in the shared copies, which
// is how an object's delegate learns that its class has gone.
VScriptClass::~VScriptClass()
{
#ifndef NDEBUG
    *d_ptr->alive = false;
#endif
}

VScriptEngine *VScriptClass::engine() const
{
    return d_ptr->engine;
}

VScriptClass::QueryFlags VScriptClass::queryProperty(const VScriptValue &, const VScriptString &, QueryFlags,
                                                     uint *)
{
    return 0;
}

VScriptValue VScriptClass::property(const VScriptValue &, const VScriptString &, uint)
{
    return VScriptValue();
}

void VScriptClass::setProperty(VScriptValue &, const VScriptString &, uint, const VScriptValue &) {}

VScriptValue::PropertyFlags VScriptClass::propertyFlags(const VScriptValue &, const VScriptString &, uint)
{
    return 0;
}

VScriptClassPropertyIterator *VScriptClass::newIterator(const VScriptValue &)
{
    return nullptr;
}

VScriptValue VScriptClass::prototype() const
{
    return VScriptValue();
}

VString VScriptClass::name() const
{
    return VString();
}

bool VScriptClass::supportsExtension(Extension) const
{
    return false;
}

VVariant VScriptClass::extension(Extension, const VVariant &)
{
    return VVariant();
}
