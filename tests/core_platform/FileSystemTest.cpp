// Files, folders, file information, text streams and compiled-in resources.

#include <vdir.h>
#include <vfile.h>
#include <vfileinfo.h>
#include <vlist.h>
#include <vresource.h>
#include <vtextstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Checks paths, disk files, folder listings, text streams and registered resources against literal
// values, turning each VString into a std::string so that a failed comparison prints readable
// text. Tests that touch the disk build on a fixture that makes a new folder before the test body
// and deletes it afterwards, so they share no files. The two path tables are pure string work. The
// resource tests put entries in a registry that outlives a single test, so they unregister what
// they added at their end.
std::string text(const VString &s)
{
    return s.toStdString();
}

// A fresh folder under the temporary directory, removed with everything in it afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() overwrites the six X's in place, so the pattern has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/vcore-files-XXXXXX";
        // A fatal failure in SetUp() makes gtest skip the test body, so no test works with an
        // empty root.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_root = pattern;
    }
    void TearDown() override
    {
        // The quotes keep the path a single shell word. For a link such as the one made in the
        // listing test, rm removes the link itself and does not follow it.
        const std::string command = "rm -rf '" + m_root + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    VString root() const { return VString::fromUtf8(m_root.c_str()); }
    // Joins without cleaning, so a name like "sub/../link" reaches the class under test with its
    // dots intact.
    VString path(const char *name) const { return root() + VChar('/') + VString::fromUtf8(name); }
    void writeFile(const char *name, const VByteArray &bytes)
    {
        // There is no close() here: callers read the file back after this local object is
        // destroyed, so the bytes must be on disk by then.
        VFile file(path(name));
        ASSERT_TRUE(file.open(VFile::WriteOnly)) << text(file.errorString());
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    std::string m_root;
};

TEST(DirCleanPath, Table)
{
    // A ".." cancels the name before it, is dropped directly below the root, and is kept at the
    // front of a relative path. In "../x/../../y" the second ".." cancels "x" and the other two
    // remain, giving "../../y". A leading ":" marks a resource path, so "a/../:b/c" must become
    // "./:b/c": without the "./" a relative name would turn into a resource. In "a/:" the colon is
    // not first and needs no such guard.
    struct Case {
        const char *input;
        const char *expected;
    } table[] = {
        {"/a/b/../c", "/a/c"},
        {"a/./b//c/", "a/b/c"},
        {"/../x", "/x"},
        {"../x/../../y", "../../y"},
        {"a/..", "."},
        {"/", "/"},
        {"", ""},
        {":/a/../b", ":/b"},
        {":/", ":/"},
        {"./", "."},
        {"//a//", "/a"},
        {"a/b/../../..", ".."},
        {"./:", "./:"},
        {"a/../:b/c", "./:b/c"},
        {":", ":/"},
        {"a/:", "a/:"},
    };
    for (const auto &c : table) {
        const VString cleaned = VDir::cleanPath(VString::fromUtf8(c.input));
        EXPECT_EQ(text(cleaned), c.expected) << c.input;
        // Cleaning a clean path must change nothing. A second pass that dropped the "./" of
        // "./:b/c" would change what the path refers to.
        EXPECT_EQ(VDir::cleanPath(cleaned), cleaned) << c.input;
    }
}

TEST(FileInfoNames, Table)
{
    // The base name and complete suffix split at the first dot, the complete base name and suffix
    // at the last: "archive.tar.gz" gives "archive" and "tar.gz", or "archive.tar" and "gz". In
    // ".hidden" the only dot comes first, so both base names are empty and the rest is suffix.
    // Without a slash the folder is ".", and for "/top" it is "/".
    struct Case {
        const char *path, *fileName, *baseName, *completeBaseName, *suffix, *completeSuffix, *folder;
    } table[] = {
        {"/tmp/archive.tar.gz", "archive.tar.gz", "archive", "archive.tar", "gz", "tar.gz", "/tmp"},
        {"path/to/dialog.js", "dialog.js", "dialog", "dialog", "js", "js", "path/to"},
        {"noext", "noext", "noext", "noext", "", "", "."},
        {"/top", "top", "top", "top", "", "", "/"},
        {":/x/init.js", "init.js", "init", "init", "js", "js", ":/x"},
        {".hidden", ".hidden", "", "", "hidden", "hidden", "."},
    };
    for (const auto &c : table) {
        SCOPED_TRACE(c.path);
        const VFileInfo info(VString::fromUtf8(c.path));
        EXPECT_EQ(text(info.fileName()), c.fileName);
        EXPECT_EQ(text(info.baseName()), c.baseName);
        EXPECT_EQ(text(info.completeBaseName()), c.completeBaseName);
        EXPECT_EQ(text(info.suffix()), c.suffix);
        EXPECT_EQ(text(info.completeSuffix()), c.completeSuffix);
        EXPECT_EQ(text(info.path()), c.folder);
    }
}

TEST_F(TempFolder, WriteReadAppendAndSeek)
{
    writeFile("data.bin", VByteArray("hello\nworld"));
    VFile file(path("data.bin"));
    EXPECT_TRUE(file.exists());
    ASSERT_TRUE(file.open(VFile::ReadOnly));
    // Five letters, a newline and five letters make 11 bytes. readLine() keeps the newline and
    // uses up bytes 0 to 5, read(3) takes 6 to 8, and readAll() answers only what is left, 9 and
    // 10.
    EXPECT_EQ(file.size(), 11);
    EXPECT_EQ(file.readLine(), VByteArray("hello\n"));
    EXPECT_EQ(file.read(3), VByteArray("wor"));
    EXPECT_EQ(file.readAll(), VByteArray("ld"));
    EXPECT_TRUE(file.atEnd());
    EXPECT_TRUE(file.read(10).isEmpty());
    EXPECT_EQ(file.write(VByteArray("x")), -1); // not open for writing
    EXPECT_EQ(file.error(), VFile::WriteError);
    // Offset 6 is the first byte after "hello\n". Seeking has to work even though the end was
    // reached and a write has just failed.
    ASSERT_TRUE(file.seek(6));
    EXPECT_EQ(file.readAll(), VByteArray("world"));
    EXPECT_FALSE(file.open(VFile::ReadOnly)); // already open
    file.close();

    // Append keeps the old 11 bytes and puts the new one behind them, in contrast to WriteOnly
    // below.
    ASSERT_TRUE(file.open(VFile::Append));
    EXPECT_EQ(file.write(VByteArray("!")), 1);
    file.close();
    ASSERT_TRUE(file.open(VFile::ReadOnly));
    EXPECT_EQ(file.readAll(), VByteArray("hello\nworld!"));
    file.close();

    // Opening only for writing starts the file afresh.
    ASSERT_TRUE(file.open(VFile::WriteOnly));
    file.write(VByteArray("new"));
    file.close();
    // The size is asked through the path, by an object that knows nothing of the VFile, so the
    // file is closed first. The 3 proves that the earlier 12 bytes are gone.
    EXPECT_EQ(VFileInfo(path("data.bin")).size(), 3);
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.exists());
}

TEST_F(TempFolder, MissingFilesAnswerTheirFailureValues)
{
    VFile missing(path("absent.txt"));
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.open(VFile::ReadOnly));
    EXPECT_EQ(missing.error(), VFile::OpenError);
    EXPECT_EQ(text(missing.errorString()), "No such file or directory");
    // Reading a file that never opened answers an empty array and replaces OpenError with
    // NotOpenError, which is why the open error and its text are checked before this line.
    EXPECT_TRUE(missing.readAll().isEmpty());
    EXPECT_EQ(missing.error(), VFile::NotOpenError);
    EXPECT_FALSE(missing.remove());
    EXPECT_FALSE(VFile::exists(path("absent.txt")));

    // An info object can be made for a path that does not exist. It then answers zero, empty or
    // invalid values instead of failing.
    const VFileInfo info(path("absent.txt"));
    EXPECT_FALSE(info.exists());
    EXPECT_EQ(info.size(), 0);
    EXPECT_TRUE(info.canonicalFilePath().isEmpty());
    EXPECT_FALSE(info.lastModified().isValid());
    EXPECT_TRUE(VDir(path("absent")).entryList().isEmpty());
    EXPECT_FALSE(VDir(path("absent")).exists());

    VFile folder(root());
    EXPECT_FALSE(folder.open(VFile::ReadOnly)); // a folder is not a file
    VFile unnamed;
    EXPECT_FALSE(unnamed.open(VFile::ReadOnly));
    // NotOpen is not a usable mode for open(), whatever the path.
    EXPECT_FALSE(VFile(path("x")).open(VFile::NotOpen));
}

TEST_F(TempFolder, ListingFoldersAndCanonicalPaths)
{
    VDir dir(root());
    ASSERT_TRUE(dir.exists());
    ASSERT_TRUE(dir.mkdir(VString::fromLatin1("sub")));
    // mkpath() also creates the missing parents "deep" and "deep/er", while mkdir() above adds a
    // single level.
    ASSERT_TRUE(dir.mkpath(VString::fromLatin1("deep/er/est")));
    // "b.txt" is written before "a.txt" so that a listing in creation order would fail the sorted
    // expectations below.
    writeFile("b.txt", VByteArray("b"));
    writeFile("a.txt", VByteArray("a"));
    writeFile(".dot", VByteArray("."));

    // With no filter, files and folders are sorted together by name, and ".", ".." and the hidden
    // ".dot" are left out. Asking for Dirs alone brings "." and ".." back unless NoDotAndDotDot is
    // added, and Hidden is needed to see ".dot".
    EXPECT_EQ(text(dir.entryList().join(VChar(','))), "a.txt,b.txt,deep,sub");
    EXPECT_EQ(text(dir.entryList(VDir::Files).join(VChar(','))), "a.txt,b.txt");
    EXPECT_EQ(text(dir.entryList(VDir::Dirs | VDir::NoDotAndDotDot).join(VChar(','))), "deep,sub");
    EXPECT_EQ(text(dir.entryList(VDir::Dirs).join(VChar(','))), ".,..,deep,sub");
    EXPECT_EQ(text(dir.entryList(VDir::Files | VDir::Hidden).join(VChar(','))), ".dot,a.txt,b.txt");
    // DirsFirst splits the result into two groups, and each group stays sorted by name.
    EXPECT_EQ(text(dir.entryList(VDir::AllEntries | VDir::NoDotAndDotDot, VDir::DirsFirst).join(VChar(','))),
              "deep,sub,a.txt,b.txt");
    EXPECT_EQ(dir.entryInfoList(VDir::Files).size(), 2);

    VDir walker(root());
    ASSERT_TRUE(walker.cd(VString::fromLatin1("deep/er")));
    EXPECT_EQ(text(walker.dirName()), "er");
    // A failed cd() must leave the object where it was, so dirName() is still "er".
    EXPECT_FALSE(walker.cd(VString::fromLatin1("nothing")));
    EXPECT_EQ(text(walker.dirName()), "er");
    ASSERT_TRUE(walker.cdUp());
    EXPECT_EQ(text(walker.dirName()), "deep");

    // Canonical paths resolve links; absolute paths only clean.
    ASSERT_EQ(::symlink((text(root()) + "/sub").c_str(), (text(root()) + "/link").c_str()), 0);
    const VFileInfo link(path("link"));
    EXPECT_TRUE(link.isSymLink());
    // isSymLink() speaks of the link itself, isDir() of the folder it points to, so both are true.
    EXPECT_TRUE(link.isDir());
    // The expected value starts from the canonical root because the temporary directory can itself
    // be a link, as /tmp is on macOS.
    const VString canonicalRoot = VFileInfo(root()).canonicalFilePath();
    EXPECT_EQ(text(link.canonicalFilePath()), text(canonicalRoot) + "/sub");
    // The ".." is removed as text and the link in the result stays unresolved, so the answer ends
    // in "/link" and not "/sub".
    EXPECT_EQ(text(VFileInfo(path("sub/../link")).absoluteFilePath()), text(root()) + "/link");
    EXPECT_TRUE(dir.rmdir(VString::fromLatin1("sub")));
    EXPECT_FALSE(VFileInfo(path("sub")).exists());
    EXPECT_TRUE(dir.remove(VString::fromLatin1("a.txt")));
}

TEST_F(TempFolder, RelativePathsResolveAgainstTheCurrentDirectory)
{
    // The current directory belongs to the whole process, so it is put back at the end. The checks
    // in between use EXPECT, which lets a failing one still reach that step.
    const VString previous = VDir::currentPath();
    ASSERT_TRUE(VDir::setCurrent(root()));
    // Read back instead of using root(), since the system may report the folder with links
    // resolved.
    const VString here = VDir::currentPath();
    EXPECT_EQ(text(VFileInfo(VString::fromLatin1("x/../y.js")).absoluteFilePath()), text(here) + "/y.js");
    EXPECT_EQ(text(VDir(VString::fromLatin1("a/b")).absoluteFilePath(VString::fromLatin1("c"))),
              text(here) + "/a/b/c");
    EXPECT_TRUE(VFileInfo(VString::fromLatin1("rel")).isRelative());
    // A resource path counts as absolute although it does not begin with a slash.
    EXPECT_TRUE(VFileInfo(VString::fromLatin1(":/res")).isAbsolute());
    ASSERT_TRUE(VDir::setCurrent(previous));
}

TEST_F(TempFolder, TextStreamReadsUtf8)
{
    // The three leading bytes are the UTF-8 byte order mark, which must not show up in the first
    // line. Both "\r\n" and "\n" end a line, and the last line has no ending at all.
    writeFile("text.txt", VByteArray("\xEF\xBB\xBFline one\r\nzwei \xC3\xBC\n\nlast"));
    VFile file(path("text.txt"));
    ASSERT_TRUE(file.open(VFile::ReadOnly));
    VTextStream stream(&file);
    EXPECT_EQ(text(stream.readLine()), "line one");
    EXPECT_EQ(text(stream.readLine()), "zwei \xC3\xBC");
    const VString empty = stream.readLine();
    EXPECT_TRUE(empty.isEmpty());
    // A blank line is empty but not null. Null is kept for reading past the end, so a loop can
    // tell the two apart.
    EXPECT_FALSE(empty.isNull());
    EXPECT_FALSE(stream.atEnd());
    EXPECT_EQ(text(stream.readAll()), "last");
    EXPECT_TRUE(stream.atEnd());
    EXPECT_TRUE(stream.readLine().isNull());

    // The literal is split because "b" is a hexadecimal digit and would otherwise become part of
    // the \xFF escape.
    writeFile("bad.txt", VByteArray("a\xFF"
                                    "b"));
    VFile bad(path("bad.txt"));
    ASSERT_TRUE(bad.open(VFile::ReadOnly));
    // The byte FF never occurs in UTF-8. It becomes U+FFFD, encoded EF BF BD, and decoding goes on
    // with the "b" after it.
    EXPECT_EQ(text(VTextStream(&bad).readAll()), "a\xEF\xBF\xBD"
                                                 "b");

    VFile out(path("out.txt"));
    ASSERT_TRUE(out.open(VFile::WriteOnly));
    VTextStream writer(&out);
    writer << VString::fromUtf8("\xE2\x82\xAC") << " " << 42 << VChar('!');
    // The stream is still alive and was not flushed by hand, so its text has to be in the file
    // once close() returns.
    out.close();
    ASSERT_TRUE(out.open(VFile::ReadOnly));
    EXPECT_EQ(out.readAll(), VByteArray("\xE2\x82\xAC 42!"));

    // A stream without a device reads as empty instead of crashing.
    VTextStream nothing(nullptr);
    EXPECT_TRUE(nothing.readAll().isEmpty());
}

// Registered with sizeof minus one so that the terminating zero is not part of the resource: the
// array has 20 bytes, the resource 19.
const char initScript[] = "var loaded = true;\n";
const char otherScript[] = "other";

TEST(Resources, FilesAndFoldersFromRegisteredPaths)
{
    ASSERT_TRUE(vRegisterResource(":/vxscriptextension/com/init.js", initScript, sizeof initScript - 1));
    ASSERT_TRUE(
        vRegisterResource(":/vxscriptextension/com/sub/../other.js", otherScript, sizeof otherScript - 1));
    // The length given decides the content: only the first two bytes of "other" belong to this
    // entry, hence the size of 2 checked later.
    ASSERT_TRUE(vRegisterResource(":/vxscriptextension/org/x/y.js", otherScript, 2));
    EXPECT_FALSE(vRegisterResource(":/vxscriptextension/com/init.js", otherScript, 1)); // taken
    // A path must start with ":/", and the bare root in the next line cannot be registered as a
    // file.
    EXPECT_FALSE(vRegisterResource("relative/path.js", otherScript, 1));
    EXPECT_FALSE(vRegisterResource(":/", otherScript, 1));

    VFile file(VString::fromLatin1(":/vxscriptextension/com/init.js"));
    ASSERT_TRUE(file.open(VFile::ReadOnly));
    EXPECT_EQ(file.size(), int64_t(sizeof initScript - 1));
    VTextStream stream(&file);
    EXPECT_EQ(text(stream.readAll()), initScript);
    file.close();
    EXPECT_FALSE(file.open(VFile::ReadWrite));
    EXPECT_EQ(text(file.errorString()), "Resource files are read-only");
    EXPECT_FALSE(file.remove());

    // Opening cleans the path too, so the doubled slash and the "." still lead to the registered
    // entry.
    VFile cleaned(VString::fromLatin1(":/vxscriptextension//com/./other.js"));
    ASSERT_TRUE(cleaned.open(VFile::ReadOnly));
    EXPECT_EQ(cleaned.readAll(), VByteArray("other"));
    EXPECT_FALSE(VFile(VString::fromLatin1(":/vxscriptextension/com/none.js")).open(VFile::ReadOnly));

    // Folders are never registered themselves. They exist because some registered path lies below
    // them.
    const VDir folder(VString::fromLatin1(":/vxscriptextension"));
    EXPECT_TRUE(folder.exists());
    EXPECT_EQ(text(folder.entryList().join(VChar(','))), "com,org");
    EXPECT_EQ(text(VDir(VString::fromLatin1(":/vxscriptextension/com")).entryList().join(VChar(','))),
              "init.js,other.js");
    // Unlike a folder on disk, a resource folder lists no "." or ".." when asked for Dirs.
    EXPECT_EQ(
        text(VDir(VString::fromLatin1(":/vxscriptextension/com")).entryList(VDir::Dirs).join(VChar(','))),
        "");
    EXPECT_TRUE(VDir(VString::fromLatin1(":/")).exists());
    // "co" is only the beginning of the name "com". Folders must match by whole path components,
    // not by leading characters.
    EXPECT_FALSE(VDir(VString::fromLatin1(":/vxscriptextension/co")).exists());

    const VFileInfo info(VString::fromLatin1(":/vxscriptextension/org/x/y.js"));
    EXPECT_TRUE(info.isFile());
    EXPECT_FALSE(info.isDir());
    EXPECT_EQ(info.size(), 2);
    EXPECT_EQ(text(info.canonicalFilePath()), ":/vxscriptextension/org/x/y.js");
    EXPECT_TRUE(VFileInfo(VString::fromLatin1(":/vxscriptextension/org/x")).isDir());

    EXPECT_TRUE(vUnregisterResource(":/vxscriptextension/org/x/y.js"));
    EXPECT_FALSE(VFileInfo(VString::fromLatin1(":/vxscriptextension/org/x/y.js")).exists());
    // "y.js" was the only entry below "org", so the folder vanishes together with it.
    EXPECT_FALSE(VDir(VString::fromLatin1(":/vxscriptextension/org")).exists());
    EXPECT_FALSE(vUnregisterResource(":/vxscriptextension/org/x/y.js"));
    // Without this clean-up, a repeated run in the same process would find the path taken and fail
    // at its first registration.
    vUnregisterResource(":/vxscriptextension/com/init.js");
    vUnregisterResource(":/vxscriptextension/com/other.js");
}

TEST(Resources, EmptyResourceReadsEmpty)
{
    // A null pointer is accepted together with length zero. The resource opens normally and is at
    // its end at once.
    ASSERT_TRUE(vRegisterResource(":/empty.txt", nullptr, 0));
    VFile file(VString::fromLatin1(":/empty.txt"));
    ASSERT_TRUE(file.open(VFile::ReadOnly));
    EXPECT_TRUE(file.readAll().isEmpty());
    EXPECT_TRUE(file.atEnd());
    vUnregisterResource(":/empty.txt");
}

} // namespace
