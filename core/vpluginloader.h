#ifndef VPLUGINLOADER_H
#define VPLUGINLOADER_H

// Loads a plug-in library by path. Only a file that declares plug-in metadata in the file itself
// (V_EXPORT_PLUGIN, see vpluginmetadata.h) is opened: the initialisers of any other library never
// run. The library's metadata is read from its exported constant record without creating the
// plug-in; instance() creates the plug-in's single instance on first request. A library stays loaded while an
// instance created from it may exist: unload() refuses once instance() has given one out.

#include <vobject.h>
#include <vplugin.h>
#include <vstring.h>
#include <vstringlist.h>

class VPluginLoaderPrivate;

class V_CORE_EXPORT VPluginLoader : public VObject {
    V_OBJECT(VPluginLoader)
public:
    explicit VPluginLoader(VObject *parent = nullptr);
    explicit VPluginLoader(const VString &fileName, VObject *parent = nullptr);
    ~VPluginLoader() override;

    VString fileName() const;
    void setFileName(const VString &fileName);

    // Opens the library and checks its metadata; false with errorString() set on failure.
    [[nodiscard]] bool load();
    bool unload();
    bool isLoaded() const;
    // The plug-in instance (loading first when needed); null on failure, with errorString() set.
    VObject *instance();
    VString errorString() const;

    // The metadata of the loaded library (loading first when needed); empty on failure.
    VString iid();
    VString className();
    VStringList keys();

    // The instances of the plug-ins linked into the program, in registration order.
    static VObjectList staticInstances();
    static VList<VStaticPlugin> staticPlugins();

private:
    VPluginLoaderPrivate *d;
};

#endif // VPLUGINLOADER_H
