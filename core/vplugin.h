#ifndef VPLUGIN_H
#define VPLUGIN_H

// Writing a plug-in. A plug-in is a VObject subclass that implements one or more interfaces; a
// plug-in library exports constant metadata (the interface id it implements, its class name and
// its keys), readable without creating anything, and a factory that creates the one instance on
// first request. In the plug-in's source:
//
//     class GreeterPlugin : public VObject, public VFactoryInterface {
//         V_OBJECT(GreeterPlugin)
//     public:
//         VStringList keys() const override { return VStringList() << "greeter"; }
//     };
//     V_OBJECT_DESCRIPTION(GreeterPlugin, VObject) { meta.interface<VFactoryInterface>(VFactoryInterface_iid); }
//     V_EXPORT_PLUGIN(GreeterPlugin, VFactoryInterface_iid, "greeter")
//
// A plug-in linked into the program registers itself instead with
// V_STATIC_PLUGIN(GreeterPlugin, VFactoryInterface_iid, "greeter"); VPluginLoader::staticInstances()
// lists it. Cast an instance to its interface with vobject_cast<VFactoryInterface *>(instance).

#include <vglobal.h>
#include <vobject.h>
#include <vpointer.h>
#include <vstringlist.h>

#include <cstdint>

// The interface of plug-ins that serve named keys.
class V_CORE_EXPORT VFactoryInterface {
public:
    virtual ~VFactoryInterface();
    virtual VStringList keys() const = 0;
};
#define VFactoryInterface_iid "vcore.VFactoryInterface/1.0"
V_DECLARE_INTERFACE(VFactoryInterface, VFactoryInterface_iid)

// The constant record a plug-in exports. `keys` ends with a null pointer.
struct VPluginMetaData {
    uint32_t magic;
    uint32_t version;
    const char *iid;
    const char *className;
    const char *const *keys;
};
enum : uint32_t { VPluginMetaDataMagic = 0x56504c47u, VPluginMetaDataVersion = 1 };

typedef VObject *(*VPluginInstanceFunction)();

struct VStaticPlugin {
    VPluginInstanceFunction instance;
    const VPluginMetaData *metaData;
};

// Registers a plug-in linked into the program; normally called by V_STATIC_PLUGIN.
V_CORE_EXPORT void vRegisterStaticPlugin(const VStaticPlugin &plugin);

#define V_PLUGIN_METADATA_SYMBOL "vx_plugin_metadata"
#define V_PLUGIN_INSTANCE_SYMBOL "vx_plugin_instance"

#define V_PLUGIN_INSTANCE_BODY(PluginClass)                                                          \
    {                                                                                                \
        static VPointer<VObject> instance;                                                           \
        if (!instance)                                                                               \
            instance = new PluginClass;                                                              \
        return instance.data();                                                                      \
    }

#define V_EXPORT_PLUGIN(PluginClass, Iid, ...)                                                       \
    static const char *const vx_plugin_keys[] = {__VA_ARGS__, nullptr};                              \
    extern "C" __attribute__((visibility("default"))) const VPluginMetaData vx_plugin_metadata = {   \
        VPluginMetaDataMagic, VPluginMetaDataVersion, Iid, #PluginClass, vx_plugin_keys};            \
    extern "C" __attribute__((visibility("default"))) VObject *vx_plugin_instance()                  \
        V_PLUGIN_INSTANCE_BODY(PluginClass)

#define V_STATIC_PLUGIN(PluginClass, Iid, ...)                                                       \
    namespace {                                                                                      \
    const char *const vx_static_plugin_keys_##PluginClass[] = {__VA_ARGS__, nullptr};                \
    const VPluginMetaData vx_static_plugin_metadata_##PluginClass = {                                \
        VPluginMetaDataMagic, VPluginMetaDataVersion, Iid, #PluginClass,                             \
        vx_static_plugin_keys_##PluginClass};                                                        \
    VObject *vx_static_plugin_instance_##PluginClass() V_PLUGIN_INSTANCE_BODY(PluginClass)           \
    const bool vx_static_plugin_registered_##PluginClass = (vRegisterStaticPlugin(VStaticPlugin{   \
        &vx_static_plugin_instance_##PluginClass, &vx_static_plugin_metadata_##PluginClass}), true); \
    }



#endif // VPLUGIN_H
