#ifndef VSCRIPTEXTENSIONPLUGIN_H
#define VSCRIPTEXTENSIONPLUGIN_H

/// \class VScriptExtensionPlugin vscriptextensionplugin.h
///
/// The base class of extension plug-ins. A subclass names its packages in keys() and installs its
/// functions in initialize(); setupPackage() gives it the object that stands for a package:
///
///     class MathExtension : public VScriptExtensionPlugin {
///         V_OBJECT(MathExtension)
///     public:
///         VStringList keys() const override { return VStringList() << "my.math"; }
///         void initialize(const VString &key, VScriptEngine *engine) override
///         {
///             setupPackage(key, engine).setProperty("square", engine->newFunction(square, 1));
///         }
///     };
///     V_OBJECT_DESCRIPTION(MathExtension, VScriptExtensionPlugin) {}
///     V_EXPORT_PLUGIN(MathExtension, VScriptExtensionInterface_iid, "my.math")

#include "vscriptextensioninterface.h"
#include "vscriptglobal.h"
#include "vscriptvalue.h"

#include <vobject.h>
#include <vstringlist.h>

class VSCRIPT_EXPORT VScriptExtensionPlugin : public VObject, public VScriptExtensionInterface {
    V_OBJECT(VScriptExtensionPlugin)
public:
    /// A plug-in object; the plug-in loader makes it.
    explicit VScriptExtensionPlugin(VObject *parent = nullptr);
    ~VScriptExtensionPlugin() override;

    /// The object of the dotted package `key`, reached from the engine's global object one
    /// component at a time (prototype chains searched); a component without a value gets a new
    /// plain object.
    VScriptValue setupPackage(const VString &key, VScriptEngine *engine) const;
};

#endif // VSCRIPTEXTENSIONPLUGIN_H
