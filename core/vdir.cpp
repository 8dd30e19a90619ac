/*
 * Resolves, lists and changes folders named by a path. m_path is the only state; entry names are
 * joined to it by filePath() first. Questions about a path then go through VFileInfo, while
 * listing, creating and removing call POSIX with the path in the local 8-bit encoding. Resource
 * paths are sorted out before those calls: entryList() takes them from the registry, and mkdir(),
 * mkpath(), rmdir() and remove() refuse them.
 */
#include "vdir.h"

#include "vbytearray.h"
#include "vfileinfo.h"
#include "vlist.h"
#include "vresource_p.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string localPath(const VString &path)
{
    return path.toLocal8Bit().toStdString();
}

// Follows symbolic links, so a link to a folder reads as a folder and a dangling link fails.
bool statPath(const VString &path, struct stat *info)
{
    return !path.isEmpty() && ::stat(localPath(path).c_str(), info) == 0;
}

} // namespace

VDir::VDir(const VString &path)
{
    setPath(path);
}

void VDir::setPath(const VString &path)
{
    m_path = path.isEmpty() ? VString::fromLatin1(".") : path;
}

// Keeps the names not yet cancelled as a stack: ".." pops the last name, while "." and empty parts
// vanish. "/a/../../b" pushes a, pops it, drops the second ".." at the root and pushes b, giving
// "/b"; "../x/.." cannot cancel its first ".." and gives "..".
VString VDir::cleanPath(const VString &path)
{
    if (path.isEmpty())
        return path;
    VString prefix;
    VString rest = path;
    if (path.startsWith(VString::fromLatin1(":/"))) {
        prefix = VString::fromLatin1(":/");
        rest = path.mid(2);
    } else if (path == VString::fromLatin1(":")) {
        return VString::fromLatin1(":/");
    } else if (path.startsWith(VChar('/'))) {
        prefix = VString::fromLatin1("/");
        rest = path.mid(1);
    }
    const bool absolute = !prefix.isEmpty();
    VStringList parts;
    for (const VString &part : rest.split(VChar('/'), V::SkipEmptyParts)) {
        if (part == VString::fromLatin1("."))
            continue;
        if (part == VString::fromLatin1("..")) {
            if (!parts.isEmpty() && parts.last() != VString::fromLatin1("..")) {
                parts.removeLast();
                continue;
            }
            if (absolute)
                continue; // above the root is the root
        }
        parts.append(part);
    }
    const VString joined = parts.join(VChar('/'));
    if (absolute)
        return prefix + joined;
    if (joined.isEmpty())
        return VString::fromLatin1(".");
    // Without its leading "./", a relative path whose first name begins with ':' would read as a
    // resource path.
    return joined.startsWith(VChar(':')) ? VString::fromLatin1("./") + joined : joined;
}

bool VDir::isRelativePath(const VString &path)
{
    return !(path.startsWith(VChar('/')) || path.startsWith(VChar(':')));
}

VString VDir::currentPath()
{
    std::vector<char> buffer(4096);
    // getcwd() reports ERANGE when the buffer is too small, so it doubles from 4096 bytes, up to a
    // last try with 2 MiB. Another error, such as a deleted current folder, gives an empty string.
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return VString();
        buffer.resize(buffer.size() * 2);
    }
    return VString::fromLocal8Bit(buffer.data());
}

bool VDir::setCurrent(const VString &path)
{
    return !path.isEmpty() && ::chdir(localPath(path).c_str()) == 0;
}

VString VDir::homePath()
{
    const char *home = std::getenv("HOME");
    return home && *home ? cleanPath(VString::fromLocal8Bit(home)) : VString::fromLatin1("/");
}

VString VDir::tempPath()
{
    const char *temp = std::getenv("TMPDIR");
    return temp && *temp ? cleanPath(VString::fromLocal8Bit(temp)) : VString::fromLatin1("/tmp");
}

VString VDir::absolutePath() const
{
    return VFileInfo(m_path).absoluteFilePath();
}

VString VDir::canonicalPath() const
{
    return VFileInfo(m_path).canonicalFilePath();
}

VString VDir::dirName() const
{
    return VFileInfo(cleanPath(m_path)).fileName();
}

bool VDir::exists() const
{
    return VFileInfo(m_path).isDir();
}

bool VDir::exists(const VString &name) const
{
    return VFileInfo(filePath(name)).exists();
}

VString VDir::filePath(const VString &name) const
{
    if (name.isEmpty())
        return m_path;
    if (!isRelativePath(name))
        return name;
    if (m_path.endsWith(VChar('/')))
        return m_path + name;
    return m_path + VChar('/') + name;
}

VString VDir::absoluteFilePath(const VString &name) const
{
    return VFileInfo(filePath(name)).absoluteFilePath();
}

bool VDir::cd(const VString &name)
{
    if (name.isEmpty())
        return false;
    // m_path is replaced only once the cleaned target proves to be a folder, so a failure leaves
    // the object as it was. From "a", ".." makes "a/..", cleaned to "."; from "." it makes "./..",
    // cleaned to "..", so repeated cdUp() calls keep climbing.
    const VString target = cleanPath(filePath(name));
    if (!VFileInfo(target).isDir())
        return false;
    m_path = target;
    return true;
}

bool VDir::cdUp()
{
    return cd(VString::fromLatin1(".."));
}

VStringList VDir::entryList(Filters filters, SortFlags sort) const
{
    VStringList files, directories;
    const VString cleaned = cleanPath(m_path);
    if (VResources::isResourcePath(cleaned)) {
        if (!VResources::isDirectory(cleaned))
            return VStringList();
        VResources::entries(cleaned, &files, &directories);
    } else {
        // Opens the path as given, not the cleaned one: the system resolves ".." through links,
        // where cleaning would just strike out the name before it.
        DIR *handle = ::opendir(localPath(m_path).c_str());
        if (!handle)
            return VStringList();
        while (struct dirent *entry = ::readdir(handle)) {
            const VString name = VString::fromLocal8Bit(entry->d_name);
            const bool dotEntry = name == VString::fromLatin1(".") || name == VString::fromLatin1("..");
            if (!dotEntry && name.startsWith(VChar('.')) && !(filters & Hidden))
                continue;
            if (dotEntry) {
                if (!(filters & NoDotAndDotDot))
                    directories.append(name);
                continue;
            }
            struct stat info;
            if (!statPath(filePath(name), &info))
                continue; // a dangling link or an entry removed meanwhile
            // The type is that of a link's target, and whatever is not a folder, such as a socket
            // or a device, counts as a file.
            if (S_ISDIR(info.st_mode))
                directories.append(name);
            else
                files.append(name);
        }
        ::closedir(handle);
    }
    if (!(filters & Dirs))
        directories.clear();
    if (!(filters & Files))
        files.clear();
    VStringList result;
    if (sort & DirsFirst) {
        // Sorts the two groups separately to keep folders ahead of files; the single sort of the
        // joined list further down mixes them.
        if (!(sort & Unsorted)) {
            std::sort(directories.begin(), directories.end());
            std::sort(files.begin(), files.end());
        }
        result = directories;
        result.append(files);
        return result;
    }
    result = directories;
    result.append(files);
    if (!(sort & Unsorted))
        std::sort(result.begin(), result.end());
    return result;
}

VList<VFileInfo> VDir::entryInfoList(Filters filters, SortFlags sort) const
{
    VList<VFileInfo> result;
    for (const VString &name : entryList(filters, sort))
        result.append(VFileInfo(filePath(name)));
    return result;
}

bool VDir::mkdir(const VString &name) const
{
    const VString target = filePath(name);
    return !VResources::isResourcePath(target) && ::mkdir(localPath(target).c_str(), 0777) == 0;
}

// Walks down from the root and creates what is missing: for "/a/b/c" it tests "/a", "/a/b" and
// "/a/b/c" in turn. Folders made before a failure stay.
bool VDir::mkpath(const VString &name) const
{
    const VString target = VFileInfo(filePath(name)).absoluteFilePath();
    if (VResources::isResourcePath(target))
        return false;
    VString partial;
    for (const VString &part : target.split(VChar('/'), V::SkipEmptyParts)) {
        partial += VChar('/');
        partial += part;
        struct stat info;
        if (statPath(partial, &info)) {
            if (!S_ISDIR(info.st_mode))
                return false;
            continue;
        }
        // EEXIST is accepted because another process may create the folder between the test and
        // this call; isDir() at the end settles whether the name is really a folder.
        if (::mkdir(localPath(partial).c_str(), 0777) != 0 && errno != EEXIST)
            return false;
    }
    return VFileInfo(target).isDir();
}

bool VDir::rmdir(const VString &name) const
{
    const VString target = filePath(name);
    return !VResources::isResourcePath(target) && ::rmdir(localPath(target).c_str()) == 0;
}

bool VDir::remove(const VString &fileName) const
{
    const VString target = filePath(fileName);
    return !VResources::isResourcePath(target) && ::unlink(localPath(target).c_str()) == 0;
}

bool VDir::operator==(const VDir &other) const
{
    const VString mine = canonicalPath();
    const VString theirs = other.canonicalPath();
    // Resolved paths make a link equal to its target. If either folder does not exist, its
    // canonical path is empty and the absolute paths decide instead.
    if (!mine.isEmpty() && !theirs.isEmpty())
        return mine == theirs;
    return absolutePath() == other.absolutePath();
}
