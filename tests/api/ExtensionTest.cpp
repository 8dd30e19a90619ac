// Importing extensions: packages made of "__init__.js" files in a library path's "script" folder
// and in the resources, a native plug-in built by the tests, a plug-in linked into this program,
// and the files the lookup must never open (a library that is not a plug-in, a plug-in of another
// package, text). The libraries' initialisers leave marks in the environment.

#include "ApiTestSupport.h"

#include <vcoreapplication.h>
#include <vresource.h>
#include <vscriptcontext.h>
#include <vscriptextensionplugin.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Linked into the test program, so importing its package involves no library file. It creates the
// package object and puts one property on it, which the import test reads back as 42.
class StaticPackagePlugin : public VScriptExtensionPlugin {
    V_OBJECT(StaticPackagePlugin)
public:
    VStringList keys() const override { return VStringList() << VString::fromLatin1("staticpkg"); }
    void initialize(const VString &key, VScriptEngine *engine) override
    {
        setupPackage(key, engine).setProperty(VString::fromLatin1("answer"), VScriptValue(42));
    }
};

} // namespace

V_OBJECT_DESCRIPTION(StaticPackagePlugin, VScriptExtensionPlugin) {}
// The key given here matches the one keys() returns; the two have to be kept the same.
V_STATIC_PLUGIN(StaticPackagePlugin, VScriptExtensionInterface_iid, "staticpkg")

namespace {

namespace fs = std::filesystem;

// An array rather than a pointer, so that sizeof gives its length. For the package "fromres" the
// script stores 'resource fromres' in the package's "where" property.
const char resourceInit[] = "__setupPackage__(__extension__).where = 'resource ' + __extension__;";

// Creates the missing folders first, so a nested package needs only one call. The temporary stream
// is closed at the end of its statement, so the contents are on disk when this returns.
void writeFile(const fs::path &path, const std::string &contents)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

// Scripts call importExtension() through this host function.
VScriptValue importFromScript(VScriptContext *context, VScriptEngine *engine)
{
    return engine->importExtension(context->argument(0).toString());
}

// The package files are written once for the whole suite, while each test gets a fresh engine.
// What a test imports is therefore gone in the next one, but libraries loaded into the process and
// marks in the environment can remain.
class ExtensionTest : public EngineTest {
protected:
    static void SetUpTestSuite()
    {
        std::string pattern = std::string(TEST_OUTPUT_DIR) + "/extensions-XXXXXX";
        // mkdtemp() replaces the X characters in place, so it needs the string's own buffer, and
        // pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        libraryPath() = pattern;
        const fs::path script = fs::path(pattern) / "script";
        // Each script adds its package name to a list on the global object, creating the list on
        // first use. As this is the first statement, even an import that fails later leaves an
        // entry.
        const std::string logImport = "(this.importLog || (this.importLog = [])).push(__extension__);\n";
        writeFile(script / "scripted/__init__.js",
                  logImport + "__setupPackage__(__extension__).fromScript = true;");
        writeFile(script / "scripted/child/__init__.js", logImport);
        // Importing "cycle.deeper" needs its parent "cycle", which is still in progress at this
        // point, so the import must be refused as recursive unless breakCycle is set.
        writeFile(script / "cycle/__init__.js",
                  logImport + "if (!this.breakCycle) importExtension('cycle.deeper');");
        writeFile(script / "failing/__init__.js",
                  logImport + "if (!this.allowFailing) throw new Error('not today');");
        // Leaves evidence of the order of steps: postInitSaw becomes "function" only if the native
        // part has added square before the post-init function runs.
        writeFile(
            script / "nativepkg/__init__.js",
            "nativeScriptRan = true;\n"
            "initThisIsGlobal = this === (function () { return this; })();\n"
            "__postInit__ = function () { postInitSaw = typeof nativepkg.square; postInitThis = this; };");
        writeFile(script / "postfail/__init__.js",
                  "__postInit__ = function () { throw new Error('post init failed'); };");
        // A package folder without "__init__.js" is no package; its child is one.
        writeFile(script / "empty/inner/__init__.js", "");
        writeFile(script / "readme.txt", "text, not a library\n");
        writeFile(script / "fake.so", "text named like a library\n");
        // The libraries are copied under the test folder, so isLoaded() can ask for them by paths
        // that only this suite uses.
        fs::copy_file(TEST_EXTENSION_PLUGIN, script / "libnative.so");
        fs::copy_file(TEST_UNREQUESTED_PLUGIN, script / "libunrequested.so");
        fs::copy_file(TEST_MARKING_LIBRARY, script / "libmarking.so");
        // A folder link back up: the listing walk must not follow it.
        fs::create_directory_symlink(".", script / "loop");
        // The size leaves out the terminating zero, which is not part of the script. The array has
        // static storage, so the data stays valid while registered.
        vRegisterResource(":/vxscriptextension/fromres/__init__.js", resourceInit, sizeof resourceInit - 1);
        // The folder above "script" is added, because the lookup appends that name itself.
        VCoreApplication::addLibraryPath(VString::fromUtf8(pattern.c_str()));
    }
    static void TearDownTestSuite()
    {
        VCoreApplication::removeLibraryPath(VString::fromUtf8(libraryPath().c_str()));
        vUnregisterResource(":/vxscriptextension/fromres/__init__.js");
        // With an error code passed, remove_all() reports a failed clean-up there instead of
        // throwing.
        std::error_code ignored;
        fs::remove_all(libraryPath(), ignored);
    }
    static std::string &libraryPath()
    {
        static std::string path;
        return path;
    }

    ExtensionTest()
    {
        // Gives every test's scripts a global importExtension() that takes one argument.
        engine.globalObject().setProperty("importExtension", engine.newFunction(importFromScript, 1));
    }

    VString evaluateText(const char *program) { return engine.evaluate(VString(program)).toString(); }
    static bool opened(const char *mark) { return std::getenv(mark) != nullptr; }
    static bool isLoaded(const char *file)
    {
        const std::string path = libraryPath() + "/script/" + file;
        // RTLD_NOLOAD returns a handle only if the library is already in the process, so asking
        // does not load it. A handle obtained this way adds a reference, which dlclose() gives
        // back.
        void *handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
};

TEST_F(ExtensionTest, DottedPackageImportsItsParentFirstAndOnlyOnce)
{
    EXPECT_TRUE(engine.importExtension("scripted.child").isUndefined());
    EXPECT_FALSE(engine.hasUncaughtException());
    EXPECT_EQ(evaluateText("importLog.join()"), VString("scripted,scripted.child"));
    EXPECT_EQ(evaluateText("scripted.fromScript"), VString("true"));
    EXPECT_EQ(engine.importedExtensions().join(VChar(' ')), VString("scripted scripted.child"));

    // Importing the package or its parent again must succeed without running a script, so the log
    // stays at two entries.
    EXPECT_TRUE(engine.importExtension("scripted.child").isUndefined());
    EXPECT_TRUE(engine.importExtension("scripted").isUndefined());
    EXPECT_EQ(evaluateText("importLog.length"), VString("2"));

    // Another engine imports for itself.
    VScriptEngine other;
    // Imports are recorded for each engine. The second one starts empty and, asked for the parent
    // alone, runs only the parent's script.
    EXPECT_TRUE(other.importedExtensions().isEmpty());
    EXPECT_TRUE(other.importExtension("scripted").isUndefined());
    EXPECT_EQ(other.evaluate("importLog.join()").toString(), VString("scripted"));
}

TEST_F(ExtensionTest, PackageFromTheResources)
{
    EXPECT_TRUE(engine.importExtension("fromres").isUndefined());
    EXPECT_EQ(evaluateText("fromres.where"), VString("resource fromres"));
}

TEST_F(ExtensionTest, NativePlugInRunsAfterItsScriptAndBeforeThePostInitFunction)
{
    ASSERT_TRUE(engine.importExtension("nativepkg").isUndefined())
        << engine.uncaughtException().toString().toStdString();
    EXPECT_EQ(evaluateText("nativepkg.square(7)"), VString("49"));
    EXPECT_EQ(evaluateText("nativepkg.scriptRanFirst"), VString("true"));
    EXPECT_EQ(evaluateText("postInitSaw"), VString("function"));
    EXPECT_TRUE(engine.evaluate("postInitThis === this").toBool());
    EXPECT_TRUE(engine.evaluate("initThisIsGlobal").toBool());
    // The activation of the import's context is gone with it.
    EXPECT_EQ(evaluateText("typeof __extension__ + typeof __setupPackage__"), VString("undefinedundefined"));

    EXPECT_TRUE(isLoaded("libnative.so"));
    // Finding the library for "nativepkg" must not open its neighbours. The environment marks
    // would show this even if a library had been opened and closed again.
    EXPECT_FALSE(isLoaded("libunrequested.so"));
    EXPECT_FALSE(opened("VX_UNREQUESTED_PLUGIN_OPENED"));
    EXPECT_FALSE(opened("VX_MARKING_LIBRARY_OPENED"));

    EXPECT_TRUE(engine.importExtension("staticpkg").isUndefined());
    EXPECT_EQ(evaluateText("staticpkg.answer"), VString("42"));
}

TEST_F(ExtensionTest, ListingReadsDeclarationsWithoutLoadingAnything)
{
    // "empty" has no script and is missing while its child is listed; the link "loop" adds
    // nothing; "fromres" is left out although it can be imported from the resources.
    EXPECT_EQ(
        engine.availableExtensions().join(VChar(' ')),
        VString(
            "cycle empty.inner failing nativepkg postfail scripted scripted.child staticpkg unrequested"));
    // Only the two libraries that no test imports are checked, since an earlier test in the same
    // process may already have loaded libnative.so.
    EXPECT_FALSE(isLoaded("libunrequested.so"));
    EXPECT_FALSE(isLoaded("libmarking.so"));
    EXPECT_FALSE(opened("VX_UNREQUESTED_PLUGIN_OPENED"));
    EXPECT_FALSE(opened("VX_MARKING_LIBRARY_OPENED"));
    EXPECT_TRUE(engine.importedExtensions().isEmpty());
}

// Each failing step leaves nothing imported and nothing in progress: the same import can be
// tried again once its cause is gone.
TEST_F(ExtensionTest, FailedImportsLeaveNothingBehindAndCanBeRetried)
{
    // The cure is a script that removes the cause of the failure. A null cure marks the case that
    // fails every time and is not retried.
    struct Case {
        const char *extension;
        const char *error;
        const char *cure;
    };
    const Case cases[] = {
        {"failing", "Error: not today", "allowFailing = true"},
        {"cycle", "Error: recursive import of cycle.deeper", "breakCycle = true"},
        {"nativepkg", "Error: native part failed", "nativeShouldThrow = false"},
        {"postfail", "Error: post init failed", nullptr},
    };
    // Set before the loop, so the native part fails on its first import; the cure for that case
    // turns it off.
    engine.evaluate("nativeShouldThrow = true");
    for (const Case &c : cases) {
        VScriptValue result = engine.importExtension(c.extension);
        EXPECT_TRUE(result.isError()) << c.extension;
        EXPECT_EQ(result.toString(), VString(c.error)) << c.extension;
        EXPECT_TRUE(engine.hasUncaughtException()) << c.extension;
        EXPECT_FALSE(engine.importedExtensions().contains(VString(c.extension))) << c.extension;
        if (!c.cure)
            continue;
        engine.evaluate(c.cure);
        EXPECT_TRUE(engine.importExtension(c.extension).isUndefined()) << c.extension;
        EXPECT_FALSE(engine.hasUncaughtException()) << c.extension;
        EXPECT_TRUE(engine.importedExtensions().contains(VString(c.extension))) << c.extension;
    }
    // Both retries ran their script from the start, so each name appears twice. "cycle.deeper" is
    // absent because its import never got as far as a script.
    EXPECT_EQ(evaluateText("importLog.join()"), VString("failing,failing,cycle,cycle"));
}

TEST_F(ExtensionTest, ScriptsImportThroughTheHostAndSeeErrorsAsExceptions)
{
    EXPECT_EQ(evaluateText("importExtension('scripted'); scripted.fromScript"), VString("true"));
    // An error returned by the host function reaches the script as an exception it can catch, with
    // its message unchanged.
    EXPECT_EQ(evaluateText("try { importExtension('no.such') } catch (e) { 'caught ' + e.message }"),
              VString("caught Unable to import no.such: no such extension"));
    EXPECT_EQ(evaluateText("try { importExtension('failing') } catch (e) { 'caught ' + e.message }"),
              VString("caught not today"));
    EXPECT_FALSE(engine.importedExtensions().contains(VString("failing")));
}

TEST_F(ExtensionTest, BadNamesAreNoExtensions)
{
    // Covers empty components, path separators, a drive-like colon and an embedded zero character,
    // for which the length 3 is passed so that the text is not cut off there.
    const VString names[] = {
        VString(""),
        VString("."),
        VString("scripted."),
        VString(".scripted"),
        VString("a..b"),
        VString("a/b"),
        VString("../script"),
        VString("scripted/child"),
        VString("a\\b"),
        VString("c:d"),
        VString::fromUtf16(u"a\0b", 3),
        VString("missing"),
        VString("scripted.missing"),
    };
    for (const VString &name : names) {
        // Clears the record of the previous name, so the check at the end of the round proves that
        // this import failed by itself.
        engine.clearExceptions();
        VScriptValue result = engine.importExtension(name);
        EXPECT_EQ(result.toString(), VString("Error: Unable to import %0: no such extension").arg(name))
            << name.toStdString();
        EXPECT_TRUE(engine.hasUncaughtException());
    }
    // A bad second component stops before its parent, a missing one after it.
    EXPECT_EQ(engine.importedExtensions().join(VChar(' ')), VString("scripted"));
}

TEST_F(ExtensionTest, FullStackIsAFailedStepNotACrash)
{
    int pushed = 0;
    // Pushes until the engine has no room for another context, counting so that exactly as many
    // can be popped.
    while (engine.pushContext())
        ++pushed;
    ASSERT_GT(pushed, 0);
    // The import needs a context of its own and cannot get one, so it must return a RangeError and
    // record no package.
    VScriptValue result = engine.importExtension("scripted");
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(result.property("name").toString(), VString("RangeError"));
    EXPECT_TRUE(engine.importedExtensions().isEmpty());
    // Pops once for each push; one more would be an unmatched pop, which logs a warning.
    while (pushed--)
        engine.popContext();
    // Drops the error left by the full stack before the same import is tried again, this time with
    // room to succeed.
    engine.clearExceptions();
    EXPECT_TRUE(engine.importExtension("scripted").isUndefined());
}

} // namespace
