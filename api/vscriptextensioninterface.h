#ifndef VSCRIPTEXTENSIONINTERFACE_H
#define VSCRIPTEXTENSIONINTERFACE_H

/// \class VScriptExtensionInterface vscriptextensioninterface.h
///
/// The interface of plug-ins that add native parts to script extensions. keys() names the
/// packages (dotted names such as "net.http") the plug-in serves; VScriptEngine::importExtension()
/// calls initialize() once per engine for the package being imported, while a context made for the
/// import is current. Plug-ins usually derive from VScriptExtensionPlugin.

#include "vscriptglobal.h"

#include <vobject.h>
#include <vplugin.h>
#include <vstring.h>

class VScriptEngine;

class VSCRIPT_EXPORT VScriptExtensionInterface : public VFactoryInterface {
public:
    ~VScriptExtensionInterface() override;
    /// Installs the package `key` (one of keys()) in `engine`.
    virtual void initialize(const VString &key, VScriptEngine *engine) = 0;
};

#define VScriptExtensionInterface_iid "org.vscript.VScriptExtensionInterface/1.0"
V_DECLARE_INTERFACE(VScriptExtensionInterface, VScriptExtensionInterface_iid)

#endif // VSCRIPTEXTENSIONINTERFACE_H
