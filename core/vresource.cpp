/*
 * Keeps a process-wide map from cleaned paths to byte ranges owned by the caller, and answers file
 * and folder queries from it. Folders are not stored: they are inferred from keys that share a
 * prefix, which works because the map is sorted and such keys lie next to each other. Registration
 * cleans its paths, while the lookups take theirs as already cleaned. Each access to the map holds
 * the registry's mutex.
 */
#include "vresource.h"

#include "vdir.h"
#include "vresource_p.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

struct ResourceFile {
    const unsigned char *data;
    size_t size;
};

struct ResourceRegistry {
    std::mutex mutex;
    std::map<std::string, ResourceFile> files; // keyed by the cleaned UTF-8 path
};

ResourceRegistry &registry()
{
    // Left allocated for the life of the process, so resources can be registered during static
    // initialization and looked up during exit.
    static ResourceRegistry *instance = new ResourceRegistry;
    return *instance;
}

std::string key(const VString &path)
{
    return path.toUtf8().toStdString();
}

// ":/" and ":" are both the root; every other folder is spelled without a trailing slash.
std::string folderPrefix(const VString &path)
{
    std::string folder = key(path);
    if (folder == ":")
        folder = ":/";
    // The trailing slash keeps siblings apart: ":/a" becomes ":/a/", which does not match
    // ":/ab/x".
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

VString cleanedResourcePath(const char *path)
{
    if (!path || path[0] != ':' || path[1] != '/')
        return VString();
    return VDir::cleanPath(VString::fromUtf8(path));
}

} // namespace

bool vRegisterResource(const char *path, const void *data, size_t size)
{
    const VString cleaned = cleanedResourcePath(path);
    // A null data pointer is accepted for a file of size 0.
    if (cleaned.isEmpty() || cleaned == VString::fromLatin1(":/") || (!data && size))
        return false;
    ResourceRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // emplace() leaves an existing entry alone, so registering a path twice fails and the first
    // bytes stay.
    return r.files.emplace(key(cleaned), ResourceFile{static_cast<const unsigned char *>(data), size}).second;
}

bool vUnregisterResource(const char *path)
{
    const VString cleaned = cleanedResourcePath(path);
    if (cleaned.isEmpty())
        return false;
    ResourceRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.files.erase(key(cleaned)) != 0;
}

namespace VResources {

bool isResourcePath(const VString &path)
{
    return path.startsWith(VChar(':'));
}

bool findFile(const VString &path, const unsigned char **data, size_t *size)
{
    ResourceRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.files.find(key(path));
    if (found == r.files.end())
        return false;
    *data = found->second.data;
    *size = found->second.size;
    return true;
}

bool isDirectory(const VString &path)
{
    const std::string prefix = folderPrefix(path);
    ResourceRegistry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // If any key lies in the folder, the first key not less than the prefix does.
    auto candidate = r.files.lower_bound(prefix);
    return candidate != r.files.end() && candidate->first.compare(0, prefix.size(), prefix) == 0;
}

void entries(const VString &path, VStringList *files, VStringList *directories)
{
    const std::string prefix = folderPrefix(path);
    std::set<std::string> fileNames, directoryNames;
    {
        ResourceRegistry &r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        for (auto it = r.files.lower_bound(prefix);
             it != r.files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
            // Under ":/a/" the key ":/a/b/c.js" leaves "b/c.js" and so the folder "b". Several
            // files below one folder repeat its name, and the set keeps one.
            const std::string rest = it->first.substr(prefix.size());
            const size_t slash = rest.find('/');
            if (slash == std::string::npos)
                fileNames.insert(rest);
            else
                directoryNames.insert(rest.substr(0, slash));
        }
    }
    for (const std::string &name : fileNames)
        files->append(VString::fromUtf8(name.c_str(), int(name.size())));
    for (const std::string &name : directoryNames)
        directories->append(VString::fromUtf8(name.c_str(), int(name.size())));
}

} // namespace VResources
