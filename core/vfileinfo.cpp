/*
 * Answers questions about one stored path, either by cutting up its text or by asking the system
 * or the resource registry. Resource paths take their own branch and are cleaned before the
 * registry sees them. The name parts build on fileName(), and the absolute and canonical folders
 * are found by making the whole path absolute or canonical first, then taking its path().
 */
#include "vfileinfo.h"

#include "vbytearray.h"
#include "vdir.h"
#include "vresource_p.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string localPath(const VString &path)
{
    return path.toLocal8Bit().toStdString();
}

bool statPath(const VString &path, struct stat *info)
{
    return !path.isEmpty() && ::stat(localPath(path).c_str(), info) == 0;
}

bool isResourceFile(const VString &path)
{
    const unsigned char *data;
    size_t size;
    return VResources::findFile(VDir::cleanPath(path), &data, &size);
}

} // namespace

VFileInfo::VFileInfo(const VDir &dir, const VString &file) : m_path(dir.filePath(file)) {}

bool VFileInfo::exists() const
{
    return isFile() || isDir();
}

bool VFileInfo::isFile() const
{
    if (VResources::isResourcePath(m_path))
        return isResourceFile(m_path);
    struct stat info;
    // Whatever is not a folder counts as a file, devices and sockets included. Links are followed,
    // so a dangling one is neither.
    return statPath(m_path, &info) && !S_ISDIR(info.st_mode);
}

bool VFileInfo::isDir() const
{
    if (VResources::isResourcePath(m_path))
        return VResources::isDirectory(VDir::cleanPath(m_path));
    struct stat info;
    return statPath(m_path, &info) && S_ISDIR(info.st_mode);
}

bool VFileInfo::isReadable() const
{
    if (VResources::isResourcePath(m_path))
        return exists();
    return !m_path.isEmpty() && ::access(localPath(m_path).c_str(), R_OK) == 0;
}

bool VFileInfo::isSymLink() const
{
    struct stat info;
    // lstat examines the link itself, so a dangling link answers true here although exists() is
    // false.
    return !VResources::isResourcePath(m_path) && !m_path.isEmpty() &&
           ::lstat(localPath(m_path).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool VFileInfo::isRelative() const
{
    return VDir::isRelativePath(m_path);
}

VString VFileInfo::fileName() const
{
    const int slash = m_path.lastIndexOf(VChar('/'));
    if (slash < 0)
        return m_path.startsWith(VChar(':')) ? m_path.mid(1) : m_path;
    // A trailing "/" leaves an empty name.
    return m_path.mid(slash + 1);
}

VString VFileInfo::baseName() const
{
    const VString name = fileName();
    // A leading dot counts too: ".profile" has an empty base name and the suffix "profile".
    const int dot = name.indexOf(VChar('.'));
    return dot < 0 ? name : name.left(dot);
}

VString VFileInfo::completeBaseName() const
{
    const VString name = fileName();
    const int dot = name.lastIndexOf(VChar('.'));
    return dot < 0 ? name : name.left(dot);
}

VString VFileInfo::suffix() const
{
    const VString name = fileName();
    const int dot = name.lastIndexOf(VChar('.'));
    return dot < 0 ? VString::fromLatin1("") : name.mid(dot + 1);
}

VString VFileInfo::completeSuffix() const
{
    const VString name = fileName();
    const int dot = name.indexOf(VChar('.'));
    return dot < 0 ? VString::fromLatin1("") : name.mid(dot + 1);
}

VString VFileInfo::path() const
{
    const int slash = m_path.lastIndexOf(VChar('/'));
    if (slash < 0)
        return VString::fromLatin1(".");
    // The root keeps its slash: cutting at it would turn "/etc" into an empty path, and ":/icons"
    // into ":" in the next case.
    if (slash == 0)
        return VString::fromLatin1("/");
    if (slash == 1 && m_path.startsWith(VChar(':')))
        return VString::fromLatin1(":/");
    return m_path.left(slash);
}

VString VFileInfo::absoluteFilePath() const
{
    if (m_path.isEmpty())
        return VString();
    // Resource paths count as absolute, so the current directory is never put before them.
    if (!VDir::isRelativePath(m_path))
        return VDir::cleanPath(m_path);
    return VDir::cleanPath(VDir::currentPath() + VChar('/') + m_path);
}

VString VFileInfo::absolutePath() const
{
    return VFileInfo(absoluteFilePath()).path();
}

VString VFileInfo::canonicalFilePath() const
{
    if (VResources::isResourcePath(m_path))
        return exists() ? VDir::cleanPath(m_path) : VString();
    if (m_path.isEmpty())
        return VString();
    // With a null buffer realpath allocates the result, which must be freed after copying. It
    // fails when any component is missing.
    char *resolved = ::realpath(localPath(m_path).c_str(), nullptr);
    if (!resolved)
        return VString();
    const VString result = VString::fromLocal8Bit(resolved);
    std::free(resolved);
    return result;
}

VString VFileInfo::canonicalPath() const
{
    const VString canonical = canonicalFilePath();
    // An empty result stays empty; path() would turn it into ".".
    return canonical.isEmpty() ? canonical : VFileInfo(canonical).path();
}

VDir VFileInfo::dir() const
{
    return VDir(path());
}

VDir VFileInfo::absoluteDir() const
{
    return VDir(absolutePath());
}

int64_t VFileInfo::size() const
{
    if (VResources::isResourcePath(m_path)) {
        const unsigned char *data;
        size_t size;
        return VResources::findFile(VDir::cleanPath(m_path), &data, &size) ? int64_t(size) : 0;
    }
    struct stat info;
    return statPath(m_path, &info) ? int64_t(info.st_size) : 0;
}

VDateTime VFileInfo::lastModified() const
{
    struct stat info;
    if (VResources::isResourcePath(m_path) || !statPath(m_path, &info))
        return VDateTime();
    // st_mtime counts whole seconds, so the milliseconds are always 000.
    return VDateTime::fromMSecsSinceEpoch(int64_t(info.st_mtime) * 1000, V::LocalTime);
}
