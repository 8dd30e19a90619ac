/*
 * Opens plug-in libraries by path and keeps a process-wide list of plug-ins linked into the
 * program. load() works in stages: it reads the declaration from the file, opens the library,
 * resolves the two exported symbols and checks the record, and stores its results once those steps
 * have succeeded. The metadata accessors and instance() call load() themselves, so no earlier call
 * is needed. Giving out an instance sets a flag that makes both unload() and the destructor keep
 * the library open. The static list shares nothing with that state and has its own mutex.
 */
#include <vpluginloader.h>

#include <vlogging.h>
#include <vpluginmetadata.h>

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <vector>

VFactoryInterface::~VFactoryInterface() = default;

namespace {

std::mutex &staticPluginMutex()
{
    // Built on first use, because V_STATIC_PLUGIN registers from static initialisers, whose order
    // across source files is unspecified. It is not deleted, so it still works while other statics
    // are being destroyed at exit.
    static std::mutex *mutex = new std::mutex;
    return *mutex;
}

std::vector<VStaticPlugin> &staticPluginList()
{
    static std::vector<VStaticPlugin> *list = new std::vector<VStaticPlugin>;
    return *list;
}

bool validMetaData(const VPluginMetaData *m)
{
    // The magic and version are tested before the pointers, so fields of a record with another
    // layout are not interpreted. className is left out of the test, which is why className()
    // checks it for null.
    return m && m->magic == VPluginMetaDataMagic && m->version == VPluginMetaDataVersion && m->iid && m->keys;
}

} // namespace

void vRegisterStaticPlugin(const VStaticPlugin &plugin)
{
    // An unusable entry is dropped silently, so staticInstances() can call the function pointer
    // without testing it.
    if (!plugin.instance || !validMetaData(plugin.metaData))
        return;
    std::lock_guard<std::mutex> lock(staticPluginMutex());
    staticPluginList().push_back(plugin);
}

class VPluginLoaderPrivate {
public:
    VString fileName;
    VString errorString;
    void *handle = nullptr;
    // Points into the library's own memory, so it is valid only while handle is open.
    const VPluginMetaData *metaData = nullptr;
    VPluginInstanceFunction instanceFunction = nullptr;
    // Nothing resets this, not even the instance's deletion, so the library then stays open for
    // good.
    bool instanceGiven = false;
};

V_OBJECT_DESCRIPTION(VPluginLoader, VObject)
{
    meta.property("VString fileName", &VPluginLoader::fileName).write(&VPluginLoader::setFileName);
}

VPluginLoader::VPluginLoader(VObject *parent) : VObject(parent), d(new VPluginLoaderPrivate) {}

VPluginLoader::VPluginLoader(const VString &fileName, VObject *parent) : VPluginLoader(parent)
{
    d->fileName = fileName;
}

VPluginLoader::~VPluginLoader()
{
    // The library stays loaded when an instance was given out: its code may still run.
    if (d->handle && !d->instanceGiven)
        dlclose(d->handle);
    delete d;
}

VString VPluginLoader::fileName() const
{
    return d->fileName;
}

void VPluginLoader::setFileName(const VString &fileName)
{
    if (fileName == d->fileName)
        return;
    // If the old library cannot be unloaded the name stays as it was, so that fileName() still
    // names the library behind handle; unload() has set the error text.
    if (isLoaded() && !unload())
        return;
    d->fileName = fileName;
}

bool VPluginLoader::load()
{
    if (d->handle)
        return true;
    VByteArray path = d->fileName.toUtf8();
    if (path.isEmpty()) {
        d->errorString = VString::fromLatin1("The plug-in file name is empty");
        return false;
    }
    // Opening a library runs its initialisers: only a file that declares itself a plug-in is opened.
    VPluginFileMetaData declared;
    if (!vReadPluginMetaData(d->fileName, &declared)) {
        d->errorString =
            VString::fromLatin1("The file '") + d->fileName + VString::fromLatin1("' is not a valid plug-in");
        return false;
    }
    // RTLD_LOCAL keeps the library's symbols out of the global scope, since plug-ins export the
    // same two names. RTLD_LAZY puts off binding functions until they are first called.
    void *handle = dlopen(path.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        // Read before any other dl call, which could replace or clear the message.
        const char *reason = dlerror();
        d->errorString = VString::fromLatin1("Cannot load library ") + d->fileName +
                         VString::fromLatin1(": ") +
                         VString::fromLocal8Bit(reason ? reason : "unknown error");
        return false;
    }
    auto *metaData = static_cast<const VPluginMetaData *>(dlsym(handle, V_PLUGIN_METADATA_SYMBOL));
    auto instance = reinterpret_cast<VPluginInstanceFunction>(dlsym(handle, V_PLUGIN_INSTANCE_SYMBOL));
    // The note in the file does not prove that the symbols exist, so both are checked here. The
    // members are still unset, so a failure leaves the loader unloaded.
    if (!validMetaData(metaData) || !instance) {
        dlclose(handle);
        d->errorString =
            VString::fromLatin1("The file '") + d->fileName + VString::fromLatin1("' is not a valid plug-in");
        return false;
    }
    d->handle = handle;
    d->metaData = metaData;
    d->instanceFunction = instance;
    d->errorString.clear();
    return true;
}

bool VPluginLoader::unload()
{
    if (!d->handle) {
        d->errorString = VString::fromLatin1("The plug-in is not loaded");
        return false;
    }
    if (d->instanceGiven) {
        d->errorString = VString::fromLatin1("The plug-in's instance may still be in use");
        return false;
    }
    dlclose(d->handle);
    // The record and the function lived in the closed library, so their pointers are dropped
    // together with the handle.
    d->handle = nullptr;
    d->metaData = nullptr;
    d->instanceFunction = nullptr;
    return true;
}

bool VPluginLoader::isLoaded() const
{
    return d->handle != nullptr;
}

VObject *VPluginLoader::instance()
{
    if (!load())
        return nullptr;
    // The function that V_EXPORT_PLUGIN writes holds a weak pointer: repeated calls return the
    // same object, and a call after its deletion creates a new one.
    VObject *object = d->instanceFunction();
    if (!object) {
        d->errorString = VString::fromLatin1("The plug-in did not create an instance");
        return nullptr;
    }
    // Set after the null test, so a failed creation does not block unload().
    d->instanceGiven = true;
    return object;
}

VString VPluginLoader::errorString() const
{
    return d->errorString;
}

VString VPluginLoader::iid()
{
    return load() ? VString::fromUtf8(d->metaData->iid) : VString();
}

VString VPluginLoader::className()
{
    return (load() && d->metaData->className) ? VString::fromUtf8(d->metaData->className) : VString();
}

VStringList VPluginLoader::keys()
{
    VStringList list;
    // validMetaData() has ensured that keys itself is not null; the null entry at its end stops
    // the loop, so {"a", "b", nullptr} gives two keys.
    if (load())
        for (const char *const *k = d->metaData->keys; *k; ++k)
            list.append(VString::fromUtf8(*k));
    return list;
}

VObjectList VPluginLoader::staticInstances()
{
    VObjectList instances;
    // Walks the copy that staticPlugins() returns, so the mutex is free while plug-in constructors
    // run and one of them may register or list plug-ins without deadlocking.
    for (const VStaticPlugin &plugin : staticPlugins())
        if (VObject *object = plugin.instance())
            instances.append(object);
    return instances;
}

VList<VStaticPlugin> VPluginLoader::staticPlugins()
{
    VList<VStaticPlugin> list;
    std::lock_guard<std::mutex> lock(staticPluginMutex());
    for (const VStaticPlugin &plugin : staticPluginList())
        list.append(plugin);
    return list;
}
