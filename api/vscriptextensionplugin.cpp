/*
 * Defines the plug-in base class and the walk from the global object that finds or makes the
 * nested objects a dotted package name stands for.
 */
#include "vscriptextensionplugin.h"

#include "vscriptengine.h"
#include "vscriptextension_p.h"

VScriptExtensionInterface::~VScriptExtensionInterface() = default;

V_OBJECT_DESCRIPTION(VScriptExtensionPlugin, VObject)
{
    meta.interface<VScriptExtensionInterface>(VScriptExtensionInterface_iid);
    meta.interface<VFactoryInterface>(VFactoryInterface_iid);
}

VScriptExtensionPlugin::VScriptExtensionPlugin(VObject *parent) : VObject(parent) {}

VScriptExtensionPlugin::~VScriptExtensionPlugin() = default;

VScriptValue VScriptExtensionPlugin::setupPackage(const VString &key, VScriptEngine *engine) const
{
    return VScript::setupPackage(key, engine);
}

VScriptValue VScript::setupPackage(const VString &key, VScriptEngine *engine)
{
    if (!engine)
        return VScriptValue();
    VScriptValue package = engine->globalObject();
    // For "my.math", `my` is looked up on the global object and `math` on `my`. Members that exist
    // are reused, so "my.math" and "my.text" share one `my` object and importing the second keeps
    // the first.
    for (const VString &component : key.split(VChar('.'))) {
        VScriptValue member = package.property(component);
        if (!member.isValid()) {
            member = engine->newObject();
            package.setProperty(component, member);
        }
        package = member;
    }
    return package;
}
