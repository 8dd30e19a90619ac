#ifndef VFILEINFO_H
#define VFILEINFO_H

// What the file system (or the resource registry, for ":/" paths) says about one path. The
// object holds only the path; every query looks again.
//
// Name parts, for "/tmp/archive.tar.gz": fileName "archive.tar.gz", baseName "archive",
// completeBaseName "archive.tar", suffix "gz", completeSuffix "tar.gz", path "/tmp".

#include <vdatetime.h>
#include <vglobal.h>
#include <vstring.h>

#include <cstdint>

class VDir;

class V_CORE_EXPORT VFileInfo {
public:
    VFileInfo() = default;
    VFileInfo(const VString &file) : m_path(file) {}
    VFileInfo(const VDir &dir, const VString &file);

    void setFile(const VString &file) { m_path = file; }

    bool exists() const;
    static bool exists(const VString &file) { return VFileInfo(file).exists(); }
    bool isFile() const;
    bool isDir() const;
    bool isReadable() const;
    bool isSymLink() const;
    bool isRelative() const;
    bool isAbsolute() const { return !isRelative(); }

    VString filePath() const { return m_path; }
    VString fileName() const;
    VString baseName() const;
    VString completeBaseName() const;
    VString suffix() const;
    VString completeSuffix() const;
    // The folder part of filePath(); "." when there is none.
    VString path() const;
    // Cleaned and made absolute against the current directory.
    VString absoluteFilePath() const;
    VString absolutePath() const;
    // Absolute, with symbolic links resolved; empty when the file does not exist.
    VString canonicalFilePath() const;
    VString canonicalPath() const;
    VDir dir() const;
    VDir absoluteDir() const;

    // Bytes; 0 when the file does not exist.
    int64_t size() const;
    // Invalid when the file does not exist (resources have no time).
    VDateTime lastModified() const;

private:
    VString m_path;
};

#endif // VFILEINFO_H
