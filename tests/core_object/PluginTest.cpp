// Loading plug-ins by path, static plug-ins, and cast by interface id.

#include <vpluginloader.h>
#include <vpluginmetadata.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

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
    // Lets vobject_cast find this base from a VObject pointer. A plain VObject, which declares no
    // such interface, gives null in the last test.
    meta.interface<VFactoryInterface>(VFactoryInterface_iid);
}
// The key given here goes into the metadata, while keys() builds its own list. The last test reads
// both, so a change of the key has to be made in both places.
V_STATIC_PLUGIN(StaticGreeter, VFactoryInterface_iid, "static")

namespace {

// The characters are copied while the temporary byte array still exists, so the result does not
// point into it.
std::string latin1(const VString &s)
{
    return std::string(s.toLatin1().constData());
}

TEST(PluginLoader, LoadsARealPluginAndReadsMetadataWithoutCreatingIt)
{
    VPluginLoader loader(VString::fromUtf8(TEST_PLUGIN_PATH));
    ASSERT_TRUE(loader.load()) << latin1(loader.errorString());
    EXPECT_EQ(latin1(loader.iid()), VFactoryInterface_iid);
    EXPECT_EQ(latin1(loader.className()), "GreeterPlugin");
    VStringList keys = loader.keys();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(latin1(keys.at(1)), "hello");

    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this lookup
    // proves that load() opened it. The handle counts as a further reference, which dlclose() at
    // the end gives back.
    void *handle = dlopen(TEST_PLUGIN_PATH, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto constructed = reinterpret_cast<int (*)()>(dlsym(handle, "test_plugin_constructed"));
    ASSERT_NE(constructed, nullptr);
    // Loading the library and reading its id, class name and keys must not have made the plug-in
    // object; the first instance() call below raises the count to 1.
    EXPECT_EQ(constructed(), 0);

    VObject *instance = loader.instance();
    ASSERT_NE(instance, nullptr);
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
    // The cases fail at different stages: among them are a file that is no library, a path with
    // nothing at it and a real library without metadata.
    const std::string paths[] = {text, std::string(TEST_OUTPUT_DIR) + "/does-not-exist.so",
                                 TEST_NOT_PLUGIN_LIBRARY, ""};
    for (const std::string &path : paths) {
        VPluginLoader loader(VString::fromUtf8(path.c_str()));
        // load() is not called first: instance() has to try it on its own and report the failure
        // through errorString().
        EXPECT_EQ(loader.instance(), nullptr) << path;
        EXPECT_FALSE(loader.isLoaded());
        EXPECT_FALSE(loader.errorString().isEmpty()) << path;
        EXPECT_TRUE(loader.keys().isEmpty());
    }
}

// Replaces an existing file of that name. The temporary stream is closed at the end of its
// statement, so the contents are written out before the path is returned.
std::string writeFile(const std::string &name, const std::string &contents)
{
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

// Binary mode and the iterator pair keep zero bytes. A file that can't be opened gives an empty
// string, which the size check in the damage test catches.
std::string fileContents(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PluginMetaData, IsReadFromTheFileWithoutLoadingIt)
{
    VPluginFileMetaData metaData;
    ASSERT_TRUE(vReadPluginMetaData(VString::fromUtf8(TEST_PLUGIN_PATH), &metaData));
    EXPECT_EQ(latin1(metaData.iid), VFactoryInterface_iid);
    EXPECT_EQ(latin1(metaData.className), "GreeterPlugin");
    EXPECT_EQ(latin1(metaData.keys.join(VChar('|'))), "greeter|hello");
    EXPECT_EQ(latin1(vSharedLibrarySuffix()), ".so");

    // Nothing of a file that is not a plug-in is run, neither by the reader nor by the loader.
    unsetenv("VX_NOT_A_PLUGIN_OPENED");
    EXPECT_FALSE(vReadPluginMetaData(VString::fromUtf8(TEST_NOT_PLUGIN_LIBRARY), &metaData));
    VPluginLoader loader(VString::fromUtf8(TEST_NOT_PLUGIN_LIBRARY));
    EXPECT_FALSE(loader.load());
    // The two checks complement each other: the mark would reveal a library that was opened and
    // closed again, the RTLD_NOLOAD lookup one that is still loaded.
    EXPECT_EQ(std::getenv("VX_NOT_A_PLUGIN_OPENED"), nullptr);
    EXPECT_EQ(dlopen(TEST_NOT_PLUGIN_LIBRARY, RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST(PluginMetaData, DamagedOrForeignFilesDeclareNothing)
{
    const std::string plugin = fileContents(TEST_PLUGIN_PATH);
    // Ensures that the cuts and the patched offsets below lie inside the file.
    ASSERT_GT(plugin.size(), 4096u);
    std::string foreignClass = plugin;
    // Byte 4 of an ELF file gives its class, 1 for 32-bit and 2 for 64-bit. A 64-bit build
    // therefore writes 1 here.
    foreignClass[4] = static_cast<char>(sizeof(void *) == 8 ? 1 : 2); // the other word size
    std::string hugeProgramHeaderTable = plugin;
    // The offset of the program header table is one word at byte 32 of a 64-bit ELF header and at
    // byte 28 of a 32-bit one. Filling it with 0x7f places the table far beyond the end of the
    // file.
    std::memset(&hugeProgramHeaderTable[sizeof(void *) == 8 ? 32 : 28], 0x7f, sizeof(void *));
    const std::string files[] = {
        writeFile("empty.so", ""),
        writeFile("text.so", "just text, named like a library\n"),
        writeFile("elf-header-only.so", plugin.substr(0, 16)),
        writeFile("truncated.so", plugin.substr(0, 200)),
        writeFile("foreign-class.so", foreignClass),
        writeFile("bad-program-headers.so", hugeProgramHeaderTable),
        std::string(TEST_OUTPUT_DIR) + "/missing.so",
    };
    for (const std::string &file : files) {
        VPluginFileMetaData metaData;
        // A marker, so a failed read that cleared or half filled the result would show; a refusal
        // must leave the caller's structure as it was.
        metaData.iid = VString::fromLatin1("untouched");
        EXPECT_FALSE(vReadPluginMetaData(VString::fromUtf8(file.c_str()), &metaData)) << file;
        EXPECT_EQ(latin1(metaData.iid), "untouched") << file;
    }
}

TEST(PluginLoader, StaticPluginsRegisterThemselves)
{
    VObjectList instances = VPluginLoader::staticInstances();
    ASSERT_EQ(instances.size(), 1);
    auto *factory = vobject_cast<VFactoryInterface *>(instances.at(0));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(latin1(factory->keys().at(0)), "static");
    // A second call must return the object made by the first, not a new one.
    EXPECT_EQ(VPluginLoader::staticInstances().at(0), instances.at(0));
    EXPECT_STREQ(VPluginLoader::staticPlugins().at(0).metaData->keys[0], "static");
    // Casting a null pointer must give null without looking for a meta-object.
    EXPECT_EQ(vobject_cast<VFactoryInterface *>(static_cast<VObject *>(nullptr)), nullptr);
    VObject plain;
    EXPECT_EQ(vobject_cast<VFactoryInterface *>(&plain), nullptr);
}

} // namespace
