#ifndef VSCRIPTEXTENSION_P_H
#define VSCRIPTEXTENSION_P_H

// Finding script extensions. A package (a dotted name such as "net.http") has a native part, the
// extension plug-in that lists it among its keys, and a script part, its "__init__.js". The parts
// are looked for among the plug-ins linked into the program and the resources under
// ":/vxscriptextension" first, then in the "script" folder of each library path in turn.
//
// Only files with the platform's library suffix are considered as plug-ins, and a file's
// declared metadata is read without loading it: the one library that declares the package is
// the only one ever loaded, once per process (by canonical path). A plug-in must declare the
// extension interface's id.

#include "vscriptvalue.h"

#include <vstring.h>
#include <vstringlist.h>

class VScriptEngine;
class VScriptExtensionInterface;

namespace VScript {

struct ExtensionParts {
    VScriptExtensionInterface *native = nullptr;
    bool hasScript = false;
    VString script;
    VString fileName;
};

// A name whose every component is non-empty and free of '/', '\\', ':' and NUL.
bool isValidExtensionName(const VString &extension);
// The parts of the package named by `components` (already validated); false when it has none.
bool findExtension(const VStringList &components, ExtensionParts *parts);
// The names of every package the plug-ins declare or a "script" folder holds, sorted.
VStringList listExtensions();

// The object of the dotted package `key` below the engine's global object, made on the way.
VScriptValue setupPackage(const VString &key, VScriptEngine *engine);

} // namespace VScript

#endif // VSCRIPTEXTENSION_P_H
