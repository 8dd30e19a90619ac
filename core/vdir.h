#ifndef VDIR_H
#define VDIR_H

// A folder, named by a path that may be relative (to the current directory) or absolute, or a
// resource folder (":/..."). The object only holds the path; every query looks at the file system
// at the moment it is asked. Paths use "/" as separator on every platform.

#include <vglobal.h>
#include <vstring.h>
#include <vstringlist.h>

class VFileInfo;
template <typename T> class VList;

class V_CORE_EXPORT VDir {
public:
    enum Filter : unsigned {
        Dirs = 0x1,
        Files = 0x2,
        AllEntries = Dirs | Files,
        Hidden = 0x100,         // names starting with "." other than "." and ".."
        NoDotAndDotDot = 0x1000 // leave out "." and ".." (otherwise listed with Dirs)
    };
    typedef unsigned Filters;
    enum SortFlag : unsigned { Name = 0x0, Unsorted = 0x1, DirsFirst = 0x2 };
    typedef unsigned SortFlags;

    // An empty path means the current directory (".").
    VDir(const VString &path = VString());

    VString path() const { return m_path; }
    void setPath(const VString &path);
    VString absolutePath() const;
    // The absolute path with symbolic links resolved; empty when the folder does not exist.
    VString canonicalPath() const;
    // The last component of the path.
    VString dirName() const;

    bool exists() const;
    bool exists(const VString &name) const;
    // `name` joined to this folder's path (an absolute `name` is returned as is).
    VString filePath(const VString &name) const;
    VString absoluteFilePath(const VString &name) const;
    // Changes to the subfolder (or any path) `name`; false, unchanged, when it does not exist.
    bool cd(const VString &name);
    bool cdUp();

    // The names of the entries, sorted by name unless Unsorted is given; empty when the folder
    // does not exist or cannot be read.
    VStringList entryList(Filters filters = AllEntries | NoDotAndDotDot, SortFlags sort = Name) const;
    VList<VFileInfo> entryInfoList(Filters filters = AllEntries | NoDotAndDotDot,
                                   SortFlags sort = Name) const;

    bool mkdir(const VString &name) const;
    // Creates every missing folder on the way; true when the folder exists afterwards.
    bool mkpath(const VString &name) const;
    bool rmdir(const VString &name) const;
    bool remove(const VString &fileName) const;

    static VChar separator() { return VChar('/'); }
    // Resolves "//", "." and ".." without looking at the file system; keeps a leading "/" (or
    // ":/" of resources) and any ".." that cannot be resolved in a relative path; drops a trailing
    // "/". An empty path stays empty.
    static VString cleanPath(const VString &path);
    static VString currentPath();
    static bool setCurrent(const VString &path);
    static VString homePath();
    static VString tempPath();
    static bool isRelativePath(const VString &path);
    static bool isAbsolutePath(const VString &path) { return !isRelativePath(path); }

    bool operator==(const VDir &other) const;
    bool operator!=(const VDir &other) const { return !(*this == other); }

private:
    VString m_path;
};

#endif // VDIR_H
