// Reads and writes a file through a POSIX descriptor, or serves the registered bytes of a
// resource, behind one position. open() picks the source; after that, an open object whose
// m_descriptor is -1 is a resource. read() and non-appending writes pass m_position to pread() and
// pwrite(), so the descriptor's own offset plays no part in them. A failure stays in m_error until
// a successful open() or remove(), unsetError() or another failure replaces it. The define must
// precede the system headers, since it makes off_t 64 bits wide where it would otherwise be 32.
#define _FILE_OFFSET_BITS 64

#include "vfile.h"

#include "vdir.h"
#include "vfileinfo.h"
#include "vresource_p.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string localPath(const VString &path)
{
    return path.toLocal8Bit().toStdString();
}

// The largest byte array a single read may produce.
constexpr int64_t MaximumChunk = INT_MAX - 64;

} // namespace

VFile::~VFile()
{
    close();
}

void VFile::setFileName(const VString &name)
{
    close();
    m_name = name;
}

bool VFile::exists() const
{
    return VFileInfo(m_name).isFile();
}

bool VFile::exists(const VString &name)
{
    return VFileInfo(name).isFile();
}

bool VFile::remove()
{
    close();
    if (VResources::isResourcePath(m_name)) {
        setError(RemoveError, VString::fromLatin1("Resource files are read-only"));
        return false;
    }
    if (m_name.isEmpty() || ::unlink(localPath(m_name).c_str()) != 0) {
        setSystemError(RemoveError, m_name.isEmpty() ? ENOENT : errno);
        return false;
    }
    unsetError();
    return true;
}

bool VFile::remove(const VString &name)
{
    VFile file(name);
    return file.remove();
}

bool VFile::open(OpenMode mode)
{
    if (isOpen()) {
        setError(OpenError, VString::fromLatin1("File is already open"));
        return false;
    }
    mode &= ~OpenMode(Text);
    // Append alone implies writing: 0x4 becomes 0x6. Truncate alone names no direction and is
    // refused below.
    if (!(mode & ReadWrite) && (mode & Append))
        mode |= WriteOnly;
    if (!(mode & ReadWrite)) {
        setError(OpenError, VString::fromLatin1("Invalid open mode"));
        return false;
    }
    if (m_name.isEmpty()) {
        setError(OpenError, VString::fromLatin1("No file name specified"));
        return false;
    }
    m_position = 0;
    if (VResources::isResourcePath(m_name)) {
        if (mode & WriteOnly) {
            setError(OpenError, VString::fromLatin1("Resource files are read-only"));
            return false;
        }
        if (!VResources::findFile(VDir::cleanPath(m_name), &m_resourceData, &m_resourceSize)) {
            setSystemError(OpenError, ENOENT);
            return false;
        }
        m_mode = mode;
        unsetError();
        return true;
    }
    int flags = O_CLOEXEC;
    if ((mode & ReadWrite) == ReadWrite)
        flags |= O_RDWR | O_CREAT;
    else if (mode & WriteOnly)
        flags |= O_WRONLY | O_CREAT;
    else
        flags |= O_RDONLY;
    if (mode & Append)
        flags |= O_APPEND;
    // Opening only for writing empties the file unless appending, as a user would expect.
    if ((mode & Truncate) || ((mode & ReadWrite) == WriteOnly && !(mode & Append)))
        flags |= O_TRUNC;
    const int descriptor = ::open(localPath(m_name).c_str(), flags, 0666);
    if (descriptor < 0) {
        setSystemError(OpenError, errno);
        return false;
    }
    struct stat info;
    // Opening a folder for reading succeeds, so the type is checked here, before the members are
    // set, and the object stays closed.
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        setSystemError(OpenError, EISDIR);
        return false;
    }
    m_descriptor = descriptor;
    m_mode = mode;
    if (mode & Append)
        m_position = size();
    unsetError();
    return true;
}

// Works in any state, open or not. m_error is left alone, so the reason for a failure can still be
// read after closing.
void VFile::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_resourceData = nullptr;
    m_resourceSize = 0;
    m_mode = NotOpen;
    m_position = 0;
}

VByteArray VFile::read(int64_t maxSize)
{
    if (!(m_mode & ReadOnly)) {
        setError(isOpen() ? ReadError : NotOpenError,
                 VString::fromLatin1(isOpen() ? "File not open for reading" : "File not open"));
        return VByteArray();
    }
    if (maxSize <= 0)
        return VByteArray("", 0);
    // Keeps the casts to int below in range; a caller asking for more gets a shorter array.
    if (maxSize > MaximumChunk)
        maxSize = MaximumChunk;
    if (m_resourceData || m_descriptor < 0) {
        const int64_t available =
            m_position < int64_t(m_resourceSize) ? int64_t(m_resourceSize) - m_position : 0;
        const int64_t count = available < maxSize ? available : maxSize;
        if (count <= 0)
            return VByteArray("", 0);
        VByteArray result(reinterpret_cast<const char *>(m_resourceData) + m_position, int(count));
        m_position += count;
        return result;
    }
    VByteArray result(int(maxSize), '\0');
    int64_t done = 0;
    // pread() may return less than asked, so the loop runs until the request is filled or 0 marks
    // the end. With 4 bytes left and 8 wanted it gets 4, then 0, and returns 4 bytes. m_position
    // moves after the loop, so a failed read leaves it where it was.
    while (done < maxSize) {
        const ssize_t got =
            ::pread(m_descriptor, result.data() + done, size_t(maxSize - done), off_t(m_position + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            setSystemError(ReadError, errno);
            return VByteArray();
        }
        if (got == 0)
            break;
        done += got;
    }
    m_position += done;
    result.resize(int(done));
    return result;
}

VByteArray VFile::readAll()
{
    if (!(m_mode & ReadOnly))
        return read(1);
    VByteArray result("", 0);
    for (;;) {
        const int64_t remaining = size() - m_position;
        // Some files, such as many under /proc, report size 0 yet have content, so reading goes on
        // in 64 KiB pieces until one comes back empty. A 100-byte file takes two rounds: 100
        // bytes, then an empty piece.
        const int64_t chunk = remaining > 0 ? remaining : 65536;
        if (int64_t(result.size()) + chunk > MaximumChunk) {
            setError(ReadError, VString::fromLatin1("File too large"));
            return VByteArray();
        }
        const VByteArray piece = read(chunk);
        if (m_error == ReadError)
            return VByteArray();
        if (piece.isEmpty())
            break;
        result.append(piece);
    }
    return result;
}

// Takes one byte per read(), so the position ends just after the "\n"; for a real file that costs
// a system call per byte. A failing read ends the line as the end of the file does.
VByteArray VFile::readLine()
{
    VByteArray line("", 0);
    for (;;) {
        const VByteArray next = read(1);
        if (next.isEmpty())
            break;
        line.append(next);
        if (next.at(0) == '\n')
            break;
    }
    return line;
}

int64_t VFile::write(const char *data, int64_t size)
{
    if (!(m_mode & WriteOnly) || m_descriptor < 0) {
        setError(isOpen() ? WriteError : NotOpenError,
                 VString::fromLatin1(isOpen() ? "File not open for writing" : "File not open"));
        return -1;
    }
    if (size <= 0)
        return 0;
    int64_t done = 0;
    while (done < size) {
        ssize_t written;
        // O_APPEND makes the kernel put these bytes at the file's current end, whatever m_position
        // says.
        if (m_mode & Append)
            written = ::write(m_descriptor, data + done, size_t(size - done));
        else
            written = ::pwrite(m_descriptor, data + done, size_t(size - done), off_t(m_position + done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already written count: if 4 of 10 went out before the error, the answer is 4
            // with error() set; -1 means that none did.
            setSystemError(WriteError, errno);
            m_position += done;
            return done ? done : -1;
        }
        done += written;
    }
    // Another writer may have extended the file, so after appending the end is asked anew. The
    // parameter hides the method of the same name, hence this->.
    m_position = (m_mode & Append) ? this->size() : m_position + done;
    return done;
}

int64_t VFile::size() const
{
    if (m_resourceData || (isOpen() && m_descriptor < 0))
        return int64_t(m_resourceSize);
    if (m_descriptor >= 0) {
        struct stat info;
        return ::fstat(m_descriptor, &info) == 0 ? int64_t(info.st_size) : 0;
    }
    return VFileInfo(m_name).size();
}

bool VFile::seek(int64_t position)
{
    if (!isOpen() || position < 0) {
        setError(SeekError, VString::fromLatin1(isOpen() ? "Invalid position" : "File not open"));
        return false;
    }
    // The position is not checked against the size: a read beyond the end gives an empty array,
    // and a non-appending write there leaves a gap that reads as zeros.
    m_position = position;
    return true;
}

bool VFile::atEnd() const
{
    return !isOpen() || m_position >= size();
}

void VFile::unsetError()
{
    m_error = NoError;
    m_errorString = VString();
}

void VFile::setError(FileError error, const VString &text)
{
    m_error = error;
    m_errorString = text;
}

void VFile::setSystemError(FileError error, int errorNumber)
{
    char buffer[256];
    // The GNU variant answers a pointer that may or may not be the buffer.
    const char *text = strerror_r(errorNumber, buffer, sizeof buffer);
    setError(error, VString::fromLocal8Bit(text));
}
