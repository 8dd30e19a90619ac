// The application object: instance, arguments, library paths and translation.

#include <vcoreapplication.h>
#include <vdir.h>
#include <vlogging.h>
#include <vtranslator.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Converts to UTF-8 bytes, so accented text can be compared with escaped literals such as
// caf\xC3\xA9 and failures print readably.
std::string text(const VString &s)
{
    return s.toStdString();
}

TEST(Application, InstanceExistsOnlyWhileTheObjectLives)
{
    // Holds only if no earlier test in the process leaves an application object alive.
    EXPECT_EQ(VCoreApplication::instance(), nullptr);
    EXPECT_TRUE(VCoreApplication::arguments().isEmpty());
    // The arguments are writable arrays because argv is an array of char *, and the list ends in a
    // null pointer as it does in main().
    char program[] = "prog";
    char option[] = "--caf\xC3\xA9";
    char *argv[] = {program, option, nullptr};
    int argc = 2;
    {
        VCoreApplication app(argc, argv);
        EXPECT_EQ(VCoreApplication::instance(), &app);
        EXPECT_EQ(text(VCoreApplication::arguments().join(VChar('|'))), "prog|--caf\xC3\xA9");

        // A second object does not replace the first.
        VMessageHandler previous =
            vInstallMessageHandler([](VMsgType, const VMessageLogContext &, const VString &) {});
        {
            // The handler installed above discards messages, so anything reported about a second
            // object stays out of the test output.
            VCoreApplication second(argc, argv);
            EXPECT_EQ(VCoreApplication::instance(), &app);
        }
        // Restored only after the inner block, so messages from the second object's destructor are
        // discarded too.
        vInstallMessageHandler(previous);
        // Destroying the second object must not clear the instance pointer, which still belongs to
        // the first.
        EXPECT_EQ(VCoreApplication::instance(), &app);
    }
    EXPECT_EQ(VCoreApplication::instance(), nullptr);
}

// The path list is static state of VCoreApplication, so it is emptied before and after each test
// to keep one test's paths out of the next.
class LibraryPaths : public ::testing::Test {
protected:
    void SetUp() override { VCoreApplication::setLibraryPaths(VStringList()); }
    void TearDown() override { VCoreApplication::setLibraryPaths(VStringList()); }
};

TEST_F(LibraryPaths, StartEmptyAndAreStoredAbsoluteAndClean)
{
    EXPECT_TRUE(VCoreApplication::libraryPaths().isEmpty());
    // Relative paths are resolved against the current directory, which depends on where the test
    // runs, so it is read here instead of being written into the expected text.
    const std::string cwd = text(VDir::currentPath());
    VCoreApplication::addLibraryPath(VString::fromLatin1("/opt/x/../plugins/"));
    VCoreApplication::addLibraryPath(VString::fromLatin1("rel/./dir"));
    VCoreApplication::addLibraryPath(VString());
    // Each added path goes to the front, so the later "rel/./dir" precedes "/opt/plugins". The
    // ".." step, the "." step and the trailing slash are gone, and the null path added nothing.
    EXPECT_EQ(text(VCoreApplication::libraryPaths().join(VChar('|'))), cwd + "/rel/dir|/opt/plugins");

    // Adding a listed path again moves it to the front instead of repeating it.
    VCoreApplication::addLibraryPath(VString::fromLatin1("/opt/plugins"));
    EXPECT_EQ(text(VCoreApplication::libraryPaths().join(VChar('|'))), "/opt/plugins|" + cwd + "/rel/dir");

    // Removal cleans its argument the same way as adding: "rel/dir/" becomes the current directory
    // plus "/rel/dir" and so matches the stored entry.
    VCoreApplication::removeLibraryPath(VString::fromLatin1("rel/dir/"));
    EXPECT_EQ(text(VCoreApplication::libraryPaths().join(VChar('|'))), "/opt/plugins");

    VCoreApplication::setLibraryPaths(VStringList()
                                      << VString::fromLatin1("/a//b") << VString::fromLatin1("/a/b")
                                      << VString() << VString::fromLatin1("/c"));
    // Setting a whole list keeps the given order, unlike adding one by one. "/a//b" cleans to
    // "/a/b", so the second entry is a duplicate, and the null one is dropped: four entries become
    // two.
    EXPECT_EQ(text(VCoreApplication::libraryPaths().join(VChar('|'))), "/a/b|/c");
}

// Answers a fixed text for one source text, with the arguments it was called with recorded.
class FixedTranslator : public VTranslator {
public:
    // Both texts are copied into strings, so the caller's pointers need not outlive the
    // constructor.
    FixedTranslator(const char *source, const char *translation)
        : m_source(source), m_translation(translation)
    {
    }
    VString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // A std::string cannot be assigned a null pointer, and the marker lets a test tell a null
        // context from an empty one.
        lastContext = context ? context : "(null)";
        lastDisambiguation = disambiguation ? disambiguation : "(null)";
        lastN = n;
        // The null check must come first, because comparing a std::string with a null pointer is
        // undefined.
        if (sourceText && m_source == sourceText)
            return VString::fromUtf8(m_translation.c_str());
        // A null string means "no translation here" and lets the search go on to the next
        // translator.
        return VString();
    }
    // Mutable because translate() is const yet has to record its arguments.
    mutable std::string lastContext, lastDisambiguation;
    mutable int lastN = 0;

private:
    std::string m_source, m_translation;
};

TEST(Translation, TranslatorsAreAskedNewestFirst)
{
    // With no translator installed, the source text itself is the answer.
    EXPECT_EQ(text(VCoreApplication::translate("ctx", "Hello")), "Hello");
    FixedTranslator older("Hello", "Hallo");
    FixedTranslator newer("Hello", "Bonjour");
    FixedTranslator unrelated("Bye", "Tsch\xC3\xBCss");
    EXPECT_TRUE(VCoreApplication::installTranslator(&older));
    EXPECT_TRUE(VCoreApplication::installTranslator(&newer));
    EXPECT_TRUE(VCoreApplication::installTranslator(&unrelated));
    // A translator that is already listed is refused, and so is a null pointer.
    EXPECT_FALSE(VCoreApplication::installTranslator(&older));
    EXPECT_FALSE(VCoreApplication::installTranslator(nullptr));

    // The order of asking is unrelated, newer, older. The first has no text for "Hello" and
    // returns null, so newer answers "Bonjour" and older is not needed.
    EXPECT_EQ(text(VCoreApplication::translate("dialog", "Hello", "greeting", 3)), "Bonjour");
    EXPECT_EQ(newer.lastContext, "dialog");
    EXPECT_EQ(newer.lastDisambiguation, "greeting");
    EXPECT_EQ(newer.lastN, 3);
    EXPECT_EQ(text(VCoreApplication::translate("dialog", "Bye")), "Tsch\xC3\xBCss");

    EXPECT_TRUE(VCoreApplication::removeTranslator(&newer));
    EXPECT_FALSE(VCoreApplication::removeTranslator(&newer));
    EXPECT_EQ(text(VCoreApplication::translate("dialog", "Hello")), "Hallo");
    {
        // Deliberately not removed by hand: the end of the block destroys it while it is still
        // installed.
        FixedTranslator scoped("Hello", "Ciao");
        VCoreApplication::installTranslator(&scoped);
        EXPECT_EQ(text(VCoreApplication::translate("dialog", "Hello")), "Ciao");
    }
    // A destroyed translator has left the list by itself.
    EXPECT_EQ(text(VCoreApplication::translate("dialog", "Hello")), "Hallo");
    // The list is shared by the whole process, so later tests would otherwise start with these
    // translators in it.
    VCoreApplication::removeTranslator(&older);
    VCoreApplication::removeTranslator(&unrelated);
}

TEST(Translation, CountsReplacePercentN)
{
    // Every %n is replaced, not just the first.
    EXPECT_EQ(text(VCoreApplication::translate("c", "%n file(s), %n total", nullptr, 2)),
              "2 file(s), 2 total");
    // A negative count means that no count was given, so the marker stays in the text.
    EXPECT_EQ(text(VCoreApplication::translate("c", "%n stays", nullptr, -1)), "%n stays");
    EXPECT_EQ(text(VCoreApplication::translate("c", "caf\xC3\xA9")), "caf\xC3\xA9");
    EXPECT_TRUE(VCoreApplication::translate("c", nullptr).isEmpty());
}

TEST(Translation, IdBasedTranslationAsksWithoutContext)
{
    EXPECT_EQ(text(vxTrId("msg-id")), "msg-id");
    FixedTranslator byId("msg-id", "%n messages");
    VCoreApplication::installTranslator(&byId);
    // The id is passed as the source text, and %n is replaced in the translator's answer: "%n
    // messages" with 5 gives "5 messages".
    EXPECT_EQ(text(vxTrId("msg-id", 5)), "5 messages");
    EXPECT_EQ(byId.lastContext, "(null)");
    VCoreApplication::removeTranslator(&byId);
}

} // namespace
