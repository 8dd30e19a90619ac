/*
 * Lets a host object ask about the script call it serves: each answer goes through context(),
 * which is null without an engine.
 */
#include "vscriptable.h"

#include "vscriptable_p.h"
#include "vscriptcontext.h"
#include "vscriptengine.h"

VScriptable::VScriptable() = default;

VScriptable::~VScriptable() = default;

VScriptEngine *VScriptable::engine() const
{
    return m_engine;
}

VScriptContext *VScriptable::context() const
{
    return m_engine ? m_engine->currentContext() : nullptr;
}

VScriptValue VScriptable::thisObject() const
{
    VScriptContext *c = context();
    return c ? c->thisObject() : VScriptValue();
}

VScriptValue VScriptable::argument(int index) const
{
    VScriptContext *c = context();
    return c ? c->argument(index) : VScriptValue();
}

int VScriptable::argumentCount() const
{
    VScriptContext *c = context();
    return c ? c->argumentCount() : -1;
}

VScriptable *VScriptablePrivate::fromVObject(VObject *object)
{
    // metacast() answers the address of the VScriptable part, which can differ from the object's
    // own address.
    return object ? static_cast<VScriptable *>(object->metacast("VScriptable")) : nullptr;
}
