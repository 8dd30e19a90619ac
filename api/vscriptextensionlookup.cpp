/*
 * Turns a dotted package name into its native part and script text, and lists the names that can
 * be found. findExtension() tries linked-in plug-ins and resources together, then one library path
 * after another, and stops at the first place that yields either part, so parts from two library
 * folders are never combined. Declared metadata is compared before a plug-in is instantiated, and
 * the instance then has the last word on what it serves. The only state kept between calls is the
 * set of plug-in loaders, shared under a lock. listExtensions() reads metadata and folders and
 * instantiates nothing.
 */
#include "vscriptextension_p.h"

#include "vscriptextensioninterface.h"

#include <vcoreapplication.h>
#include <vdir.h>
#include <vfile.h>
#include <vfileinfo.h>
#include <vpluginloader.h>
#include <vpluginmetadata.h>

#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace {

const char resourceRoot[] = ":/vxscriptextension";
const char initFileName[] = "__init__.js";

VString scriptFolder(const VString &libraryPath)
{
    return libraryPath + VDir::separator() + VLatin1String("script");
}

// Both ids are C strings, so their contents are compared with strcmp; `==` would compare
// addresses. Keys must match in full: a plug-in declaring only "net.http" does not declare "net".
bool declaresExtension(const VPluginMetaData *metaData, const VString &package)
{
    if (!metaData || std::strcmp(metaData->iid, VScriptExtensionInterface_iid) != 0)
        return false;
    // The key array has no count; a null pointer ends it, so a plug-in without keys simply yields
    // false.
    for (const char *const *key = metaData->keys; *key; ++key) {
        if (VString::fromUtf8(*key) == package)
            return true;
    }
    return false;
}

// The instance's own keys decide: a plug-in may serve fewer packages than it declares.
VScriptExtensionInterface *servingInstance(VObject *instance, const VString &package)
{
    // A null cast result ends the test before keys() is called on it.
    auto *extension = vobject_cast<VScriptExtensionInterface *>(instance);
    return extension && extension->keys().contains(package) ? extension : nullptr;
}

// Plug-in libraries stay loaded for the life of the process once an instance was given out, so
// their loaders are kept, one per canonical path.
VObject *pluginInstance(const VString &canonicalPath)
{
    // Both objects are allocated once and never deleted, so no static destructor destroys the
    // loaders at process exit.
    static std::mutex *mutex = new std::mutex;
    static auto *loaders = new std::map<VString, std::unique_ptr<VPluginLoader>>;
    // Held through instance() as well, so two threads asking for the same path share one loader
    // and do not use it at the same time.
    std::lock_guard<std::mutex> lock(*mutex);
    // operator[] adds an empty entry for a new path, and the reference lets the reset below fill
    // that entry in place. An entry stays even if its instance() yields null; the same loader is
    // then asked again next time.
    std::unique_ptr<VPluginLoader> &loader = (*loaders)[canonicalPath];
    if (!loader)
        loader.reset(new VPluginLoader(canonicalPath));
    return loader->instance();
}

// The plug-in files of a folder: regular files with the library suffix, by name.
VStringList pluginFiles(const VDir &folder)
{
    VStringList files;
    const VString suffix = vSharedLibrarySuffix();
    for (const VString &name : folder.entryList(VDir::Files)) {
        if (name.endsWith(suffix))
            files.append(folder.filePath(name));
    }
    return files;
}

// A plug-in that declares the package but whose instance does not serve it is passed over, and the
// search goes on to the next one.
VScriptExtensionInterface *staticNativePart(const VString &package)
{
    for (const VStaticPlugin &plugin : VPluginLoader::staticPlugins()) {
        if (!declaresExtension(plugin.metaData, package))
            continue;
        if (VScriptExtensionInterface *extension = servingInstance(plugin.instance(), package))
            return extension;
    }
    return nullptr;
}

VScriptExtensionInterface *nativePartIn(const VDir &folder, const VString &package)
{
    for (const VString &file : pluginFiles(folder)) {
        VPluginFileMetaData metaData;
        if (!vReadPluginMetaData(file, &metaData) ||
            metaData.iid != VLatin1String(VScriptExtensionInterface_iid) || !metaData.keys.contains(package))
            continue;
        // Links are resolved here, so two file names for one library lead to the same loader. An
        // empty result is skipped, which keeps it from becoming a key in the loader map.
        const VString canonicalPath = VFileInfo(file).canonicalFilePath();
        if (canonicalPath.isEmpty())
            continue;
        if (VScriptExtensionInterface *extension = servingInstance(pluginInstance(canonicalPath), package))
            return extension;
    }
    return nullptr;
}

// Touches `parts` only once the file is open, so a failed attempt leaves earlier findings as they
// were. An empty file still counts as a script part, because hasScript does not depend on the
// text.
bool readScript(const VString &path, const VString &fileName, VScript::ExtensionParts *parts)
{
    VFile file(path);
    if (!file.open(VFile::ReadOnly))
        return false;
    parts->script = VString::fromUtf8(file.readAll());
    parts->fileName = fileName;
    parts->hasScript = true;
    return true;
}

// For "net", "http" the path is the resource root followed by net, http and __init__.js. Existence
// is not tested first; a failed open is the answer.
bool resourceScript(const VStringList &components, VScript::ExtensionParts *parts)
{
    VString path = VString::fromLatin1(resourceRoot);
    for (const VString &component : components)
        path += VDir::separator() + component;
    path += VDir::separator() + VString::fromLatin1(initFileName);
    return readScript(path, path, parts);
}

// `folder` is taken by value, so cd() moves this copy down to the package's directory and the
// caller's folder stays where it was for the next use.
bool scriptIn(VDir folder, const VStringList &components, VScript::ExtensionParts *parts)
{
    for (const VString &component : components) {
        if (!VFileInfo(folder.filePath(component)).isDir() || !folder.cd(component))
            return false;
    }
    const VString init = VString::fromLatin1(initFileName);
    if (!VFileInfo(folder.filePath(init)).isFile())
        return false;
    // The reported file name uses the directory's canonical path, so a script reached through a
    // linked folder is named by its real location.
    return readScript(folder.filePath(init), folder.canonicalPath() + VDir::separator() + init, parts);
}

} // namespace

namespace VScript {

// Components later become path pieces, hence the refused characters. "net..http" splits into
// "net", "" and "http" and fails on the empty one; "." and ".." cannot be components, since every
// dot is a separator.
bool isValidExtensionName(const VString &extension)
{
    for (const VString &component : extension.split(VChar('.'))) {
        if (component.isEmpty())
            return false;
        for (VChar c : component) {
            if (c == VChar('/') || c == VChar('\\') || c == VChar(':') || c == VChar(char16_t(0)))
                return false;
        }
    }
    return true;
}

// Expects fresh `parts`: hasScript is only ever set here, not cleared, so a leftover true would
// end the search at once.
bool findExtension(const VStringList &components, ExtensionParts *parts)
{
    const VString package = components.join(VChar('.'));
    parts->native = staticNativePart(package);
    // The result can be ignored because hasScript records it; a package with a native part alone
    // is complete too.
    resourceScript(components, parts);
    if (parts->native || parts->hasScript)
        return true;
    for (const VString &libraryPath : VCoreApplication::libraryPaths()) {
        const VDir folder(scriptFolder(libraryPath));
        if (!folder.exists())
            continue;
        parts->native = nativePartIn(folder, package);
        scriptIn(folder, components, parts);
        if (parts->native || parts->hasScript)
            return true;
    }
    return false;
}

VStringList listExtensions()
{
    std::set<VString> names;
    // The set sorts the names and drops duplicates, such as a package that has both a plug-in and
    // a script folder.
    const auto addDeclared = [&names](const VString &iid, const VStringList &keys) {
        if (iid == VLatin1String(VScriptExtensionInterface_iid))
            names.insert(keys.begin(), keys.end());
    };
    for (const VStaticPlugin &plugin : VPluginLoader::staticPlugins()) {
        VStringList keys;
        for (const char *const *key = plugin.metaData->keys; *key; ++key)
            keys.append(VString::fromUtf8(*key));
        addDeclared(VString::fromUtf8(plugin.metaData->iid), keys);
    }
    for (const VString &libraryPath : VCoreApplication::libraryPaths()) {
        const VDir root(scriptFolder(libraryPath));
        if (!root.exists())
            continue;
        for (const VString &file : pluginFiles(root)) {
            VPluginFileMetaData metaData;
            if (vReadPluginMetaData(file, &metaData))
                addDeclared(metaData.iid, metaData.keys);
        }
        // Breadth first through real folders only: a link could lead back up and never end.
        std::deque<std::pair<VString, VString>> pending{{root.path(), VString()}};
        // Each entry pairs a folder with its package name, empty for the root: "net" below the
        // root becomes "net", and "http" below that "net.http". Folders without an init file are
        // still descended into, so "net.http" is listed even when "net" itself is not.
        while (!pending.empty()) {
            const VDir folder(pending.front().first);
            // Copied, not referenced, since pop_front() destroys the entry.
            const VString prefix = pending.front().second;
            pending.pop_front();
            for (const VString &name : folder.entryList(VDir::Dirs | VDir::NoDotAndDotDot)) {
                const VString path = folder.filePath(name);
                if (VFileInfo(path).isSymLink())
                    continue;
                const VString package = prefix.isEmpty() ? name : prefix + VChar('.') + name;
                if (VFileInfo(path + VDir::separator() + VLatin1String(initFileName)).isFile())
                    names.insert(package);
                pending.emplace_back(path, package);
            }
        }
    }
    VStringList list;
    for (const VString &name : names)
        list.append(name);
    return list;
}

} // namespace VScript
