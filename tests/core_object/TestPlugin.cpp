// A plug-in library built by the tests and loaded with VPluginLoader.

#include <vplugin.h>

class GreeterPlugin : public VObject, public VFactoryInterface {
    V_OBJECT(GreeterPlugin)
public:
    GreeterPlugin() { ++constructed; }
    VStringList keys() const override
    {
        VStringList list;
        list.append(VString::fromLatin1("greeter"));
        list.append(VString::fromLatin1("hello"));
        return list;
    }
    static int constructed;
};
int GreeterPlugin::constructed = 0;

V_OBJECT_DESCRIPTION(GreeterPlugin, VObject)
{
    meta.interface<VFactoryInterface>(VFactoryInterface_iid);
}

V_EXPORT_PLUGIN(GreeterPlugin, VFactoryInterface_iid, "greeter", "hello")

// Tells the test whether reading the metadata created the instance.
extern "C" __attribute__((visibility("default"))) int test_plugin_constructed()
{
    return GreeterPlugin::constructed;
}
