// Importing script extensions into an engine. Each prefix of a dotted name is a package of its
// own, imported in order ("a", then "a.b"); a package runs in a context of its own whose
// activation holds "__extension__" (its name), "__setupPackage__" and "__postInit__" (a function
// its script may set, called once its native part ran).

#include "vscriptengine.h"

#include "vscriptengine_p.h"
#include "vscriptextension_p.h"
#include "vscriptextensioninterface.h"

#include <vcoreapplication.h>

#include "ExceptionHelpers.h"

using namespace VS;

namespace {

VScriptValue setupPackageFunction(VScriptContext *context, VScriptEngine *engine)
{
    return VScript::setupPackage(context->argument(0).toString(), engine);
}

VScriptValue throwInCurrentContext(VScriptEngine *engine, const VString &message)
{
    return engine->currentContext()->throwError(message);
}

VScriptValue noSuchExtension(VScriptEngine *engine, const VString &extension)
{
    return throwInCurrentContext(
        engine, VString::fromLatin1("Unable to import %0: no such extension").arg(extension));
}

// Runs the parts of `package` in a context made for it; invalid on success, otherwise the error
// or exception that ended it (left uncaught in the engine).
VScriptValue runPackage(VScriptEngine *engine, const VString &package, const VScript::ExtensionParts &parts)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(engine);
    // A previous failure must not pass for one of this package.
    engine->clearExceptions();
    VScriptContext *context = engine->pushContext();
    if (!context) {
        ExecState *exec = d->currentFrame;
        JSObject *error = createStackOverflowError(exec);
        exec->setException(error);
        return d->scriptValueFromZelkValue(error);
    }
    // The pushed context's `this` is already the global object, the very one top-level code sees
    // (the handle globalObject() answers stands for it but is not identical to it in script).
    VScriptValue activation = context->activationObject();
    activation.setProperty(VString::fromLatin1("__extension__"), VScriptValue(engine, package),
                           VScriptValue::ReadOnlyProperty | VScriptValue::UndeletableProperty);
    activation.setProperty(VString::fromLatin1("__setupPackage__"),
                           engine->newFunction(setupPackageFunction));
    activation.setProperty(VString::fromLatin1("__postInit__"), engine->undefinedValue());

    const auto failed = [engine](const VScriptValue &result) {
        VScriptValue failure = result.isValid() ? result : engine->uncaughtException();
        engine->popContext();
        return failure;
    };
    if (parts.hasScript) {
        VScriptValue result = engine->evaluate(parts.script, parts.fileName, 1);
        if (engine->hasUncaughtException())
            return failed(result);
    }
    if (parts.native) {
        parts.native->initialize(package, engine);
        if (engine->hasUncaughtException())
            return failed(engine->uncaughtException());
    }
    VScriptValue postInit = activation.property(VString::fromLatin1("__postInit__"));
    if (postInit.isFunction()) {
        // An invalid `this` stands for the global object as scripts see it.
        postInit.call(VScriptValue());
        if (engine->hasUncaughtException())
            return failed(engine->uncaughtException());
    }
    engine->popContext();
    return VScriptValue();
}

} // namespace

VScriptValue VScriptEngine::importExtension(const VString &extension)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    if (d->importedExtensions.count(extension))
        return undefinedValue();
    if (!VCoreApplication::instance())
        return throwInCurrentContext(this, VString::fromLatin1("No application object"));
    if (!VScript::isValidExtensionName(extension))
        return noSuchExtension(this, extension);

    const VStringList components = extension.split(VChar('.'));
    for (int count = 1; count <= components.size(); ++count) {
        const VStringList path = components.mid(0, count);
        const VString package = path.join(VChar('.'));
        if (d->importedExtensions.count(package))
            continue;
        if (d->extensionsInProgress.count(package))
            return throwInCurrentContext(this, VString::fromLatin1("recursive import of %0").arg(extension));
        d->extensionsInProgress.insert(package);
        VScript::ExtensionParts parts;
        if (!VScript::findExtension(path, &parts)) {
            d->extensionsInProgress.erase(package);
            return noSuchExtension(this, extension);
        }
        VScriptValue failure = runPackage(this, package, parts);
        d->extensionsInProgress.erase(package);
        if (failure.isValid())
            return failure;
        d->importedExtensions.insert(package);
    }
    return undefinedValue();
}

VStringList VScriptEngine::availableExtensions() const
{
    if (!VCoreApplication::instance())
        return VStringList();
    return VScript::listExtensions();
}

VStringList VScriptEngine::importedExtensions() const
{
    VStringList list;
    for (const VString &name :
         VScriptEnginePrivate::get(const_cast<VScriptEngine *>(this))->importedExtensions)
        list.append(name);
    return list;
}
