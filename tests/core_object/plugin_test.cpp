// Loading plug-ins by path, static plug-ins, and cast by interface id.

#include <vpluginloader.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// Checks plug-in loading from three sides: a real library opened by path, files that cannot serve
// as plug-ins, and a plug-in linked into the test binary. StaticGreeter supplies that last case
// through its description and the registration macro. The real library exports a construction
// counter, which the first test reads to show that metadata is available before instance() creates
// the object.
class StaticGreeter : public VObject, public VFactoryInterface {
    V_OBJECT(StaticGreeter)
public:
    VStringList keys() const override
    {
        VStringList list;
        list.append(VString::fromLatin1("static"));
        return list;
    }
};

} // namespace

V_OBJECT_DESCRIPTION(StaticGreeter, VObject)
{
    // This entry is what vobject_cast relies on to find the interface; a plain VObject has none
    // and casts to null.
    meta.interface<VFactoryInterface>(VFactoryInterface_iid);
}
V_STATIC_PLUGIN(StaticGreeter, VFactoryInterface_iid, "static")

namespace {

std::string latin1(const VString &s) { return std::string(s.toLatin1().constData()); }

TEST(PluginLoader, LoadsARealPluginAndReadsMetadataWithoutCreatingIt)
{
    VPluginLoader loader(VString::fromUtf8(TEST_PLUGIN_PATH));
    ASSERT_TRUE(loader.load()) << latin1(loader.errorString());
    EXPECT_EQ(latin1(loader.iid()), VFactoryInterface_iid);
    EXPECT_EQ(latin1(loader.className()), "GreeterPlugin");
    VStringList keys = loader.keys();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(latin1(keys.at(1)), "hello");

    // RTLD_NOLOAD returns a handle only for a library already in the process, so a non-null result
    // proves load() mapped it. It also takes a reference, which dlclose() at the end of the test
    // gives back.
    void *handle = dlopen(TEST_PLUGIN_PATH, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto constructed = reinterpret_cast<int (*)()>(dlsym(handle, "test_plugin_constructed"));
    ASSERT_NE(constructed, nullptr);
    EXPECT_EQ(constructed(), 0);

    VObject *instance = loader.instance();
    ASSERT_NE(instance, nullptr);
    // The counter goes from 0 to 1 here, so creation happens in instance(), not in load(), iid(),
    // className() or keys().
    EXPECT_EQ(constructed(), 1);
    EXPECT_EQ(loader.instance(), instance); // one instance per library
    EXPECT_STREQ(instance->metaObject()->className(), "GreeterPlugin");
    auto *factory = vobject_cast<VFactoryInterface *>(instance);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(latin1(factory->keys().at(0)), "greeter");
    EXPECT_FALSE(loader.unload()); // its instance may still be in use
    dlclose(handle);
}

TEST(PluginLoader, NonPluginsGiveANullInstanceAndAnError)
{
    const std::string text = std::string(TEST_OUTPUT_DIR) + "/not_a_plugin.txt";
    FILE *f = std::fopen(text.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("just text\n", f);
    std::fclose(f);
    // Four kinds of failure: a file that is no library, a missing file, a library without plug-in
    // metadata, and an empty path.
    const std::string paths[] = {text, std::string(TEST_OUTPUT_DIR) + "/does-not-exist.so", TEST_NOT_PLUGIN_LIBRARY, ""};
    for (const std::string &path : paths) {
        VPluginLoader loader(VString::fromUtf8(path.c_str()));
        EXPECT_EQ(loader.instance(), nullptr) << path;
        EXPECT_FALSE(loader.isLoaded());
        EXPECT_FALSE(loader.errorString().isEmpty()) << path;
        EXPECT_TRUE(loader.keys().isEmpty());
    }
}

TEST(PluginLoader, StaticPluginsRegisterThemselves)
{
    VObjectList instances = VPluginLoader::staticInstances();
    // Exactly one static plug-in is expected in this binary; registering another would break this
    // count.
    ASSERT_EQ(instances.size(), 1);
    auto *factory = vobject_cast<VFactoryInterface *>(instances.at(0));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(latin1(factory->keys().at(0)), "static");
    EXPECT_EQ(VPluginLoader::staticInstances().at(0), instances.at(0));
    EXPECT_STREQ(VPluginLoader::staticPlugins().at(0).metaData->keys[0], "static");
    EXPECT_EQ(vobject_cast<VFactoryInterface *>(static_cast<VObject *>(nullptr)), nullptr);
    VObject plain;
    EXPECT_EQ(vobject_cast<VFactoryInterface *>(&plain), nullptr);
}

} // namespace
