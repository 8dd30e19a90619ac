#ifndef VPLUGIN_H
#define VPLUGIN_H

// Writing a plug-in. A plug-in is a VObject subclass that implements one or more interfaces; a
// plug-in library exports constant metadata (the interface id it implements, its class name and
// its keys), readable without creating anything (and, from the file, without loading it:
// vpluginmetadata.h), and a factory that creates the one instance on first request. In the
// plug-in's source:
//
//     class GreeterPlugin : public VObject, public VFactoryInterface {
//         V_OBJECT(GreeterPlugin)
//     public:
//         VStringList keys() const override { return VStringList() << "greeter"; }
//     };
//     V_OBJECT_DESCRIPTION(GreeterPlugin, VObject) {
//     meta.interface<VFactoryInterface>(VFactoryInterface_iid); } V_EXPORT_PLUGIN(GreeterPlugin,
//     VFactoryInterface_iid, "greeter")
//
// A plug-in linked into the program registers itself instead with
// V_STATIC_PLUGIN(GreeterPlugin, VFactoryInterface_iid, "greeter"); VPluginLoader::staticInstances()
// lists it. Cast an instance to its interface with vobject_cast<VFactoryInterface *>(instance).

#include <vglobal.h>
#include <vobject.h>
#include <vpointer.h>
#include <vstringlist.h>

#include <cstddef>
#include <cstdint>

// The interface of plug-ins that serve named keys.
class V_CORE_EXPORT VFactoryInterface {
public:
    virtual ~VFactoryInterface();
    virtual VStringList keys() const = 0;
};
#define VFactoryInterface_iid "vcore.VFactoryInterface/1.0"
V_DECLARE_INTERFACE(VFactoryInterface, VFactoryInterface_iid)

// The same metadata as an ELF note in the library file, so that it can be read without loading
// the library (vReadPluginMetaData): the note's description holds the interface id, the class
// name and each key, every one ending with a NUL.
#define V_PLUGIN_NOTE_SECTION ".note.vxplugin"
#define V_PLUGIN_NOTE_NAME "VXPL"
enum : uint32_t { VPluginNoteType = 1 };

namespace VPluginNote {

constexpr size_t aligned4(size_t size)
{
    return (size + 3) & ~size_t(3);
}

template <size_t DescriptionSize> struct Record {
    uint32_t nameSize;
    uint32_t descriptionSize;
    uint32_t type;
    char name[8];
    char description[aligned4(DescriptionSize)];
};

template <size_t... Sizes> constexpr Record<(Sizes + ...)> make(const char (&...texts)[Sizes])
{
    Record<(Sizes + ...)> record{};
    record.nameSize = sizeof(V_PLUGIN_NOTE_NAME);
    record.descriptionSize = static_cast<uint32_t>((Sizes + ...));
    record.type = VPluginNoteType;
    for (size_t i = 0; i < sizeof(V_PLUGIN_NOTE_NAME); ++i)
        record.name[i] = V_PLUGIN_NOTE_NAME[i];
    const char *const parts[] = {texts...};
    const size_t sizes[] = {Sizes...};
    size_t at = 0;
    for (size_t part = 0; part < sizeof...(Sizes); ++part)
        for (size_t i = 0; i < sizes[part]; ++i)
            record.description[at++] = parts[part][i];
    return record;
}

} // namespace VPluginNote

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

#define V_PLUGIN_INSTANCE_BODY(PluginClass)                                                                  \
    {                                                                                                        \
        static VPointer<VObject> instance;                                                                   \
        if (!instance)                                                                                       \
            instance = new PluginClass;                                                                      \
        return instance.data();                                                                              \
    }

#define V_EXPORT_PLUGIN(PluginClass, Iid, ...)                                                               \
    __attribute__((section(V_PLUGIN_NOTE_SECTION), used, aligned(4))) static constexpr auto vx_plugin_note = \
        VPluginNote::make(Iid, #PluginClass, __VA_ARGS__);                                                   \
    static const char *const vx_plugin_keys[] = {__VA_ARGS__, nullptr};                                      \
    extern "C" __attribute__((visibility("default"))) const VPluginMetaData vx_plugin_metadata = {           \
        VPluginMetaDataMagic, VPluginMetaDataVersion, Iid, #PluginClass, vx_plugin_keys};                    \
    extern "C" __attribute__((visibility("default"))) VObject *vx_plugin_instance()                          \
        V_PLUGIN_INSTANCE_BODY(PluginClass)

#define V_STATIC_PLUGIN(PluginClass, Iid, ...)                                                               \
    namespace {                                                                                              \
    const char *const vx_static_plugin_keys_##PluginClass[] = {__VA_ARGS__, nullptr};                        \
    const VPluginMetaData vx_static_plugin_metadata_##PluginClass = {                                        \
        VPluginMetaDataMagic, VPluginMetaDataVersion, Iid, #PluginClass,                                     \
        vx_static_plugin_keys_##PluginClass};                                                                \
    VObject *vx_static_plugin_instance_##PluginClass() V_PLUGIN_INSTANCE_BODY(PluginClass) const             \
        bool vx_static_plugin_registered_                                                                    \
        ##PluginClass = (vRegisterStaticPlugin(VStaticPlugin{&vx_static_plugin_instance_##PluginClass,       \
                                                             &vx_static_plugin_metadata_##PluginClass}),     \
                         true);                                                                              \
    }

#endif // VPLUGIN_H
