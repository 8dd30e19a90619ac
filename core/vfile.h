#ifndef VFILE_H
#define VFILE_H

// A file opened for reading and/or writing, or a read-only resource (":/..."). A VFile owns the
// open descriptor and closes it when closed or destroyed. Failures never throw: open() answers
// false, read() and readAll() an empty array, write() -1, and error() / errorString() tell why
// (the system's message, such as "No such file or directory").

#include <vbytearray.h>
#include <vglobal.h>
#include <vstring.h>

#include <cstdint>

class V_CORE_EXPORT VFile {
public:
    enum OpenModeFlag : unsigned {
        NotOpen = 0x0,
        ReadOnly = 0x1,
        WriteOnly = 0x2,
        ReadWrite = ReadOnly | WriteOnly,
        Append = 0x4,   // every write goes to the end
        Truncate = 0x8, // empty the file when opening it for writing
        Text = 0x10     // accepted for compatibility of callers; bytes are never translated
    };
    typedef unsigned OpenMode;

    enum FileError { NoError, OpenError, ReadError, WriteError, SeekError, RemoveError, NotOpenError };

    VFile() = default;
    explicit VFile(const VString &name) : m_name(name) {}
    ~VFile();
    VFile(const VFile &) = delete;
    VFile &operator=(const VFile &) = delete;

    VString fileName() const { return m_name; }
    // Closes the file first when it is open.
    void setFileName(const VString &name);

    bool exists() const;
    static bool exists(const VString &name);
    bool remove();
    static bool remove(const VString &name);

    // WriteOnly creates a missing file. Resources open only for reading. False when already open.
    [[nodiscard]] bool open(OpenMode mode);
    bool isOpen() const { return m_mode != NotOpen; }
    OpenMode openMode() const { return m_mode; }
    void close();

    // Up to `maxSize` bytes from the current position (fewer at the end of the file).
    VByteArray read(int64_t maxSize);
    // Everything from the current position to the end.
    VByteArray readAll();
    // One line including its "\n" (the last line may lack it); empty at the end.
    VByteArray readLine();
    int64_t write(const char *data, int64_t size);
    int64_t write(const VByteArray &data) { return write(data.constData(), data.size()); }
    bool flush() { return isOpen(); }

    int64_t size() const;
    int64_t pos() const { return m_position; }
    bool seek(int64_t position);
    bool atEnd() const;

    FileError error() const { return m_error; }
    VString errorString() const { return m_errorString; }
    void unsetError();

private:
    void setError(FileError error, const VString &text);
    void setSystemError(FileError error, int errorNumber);

    VString m_name;
    OpenMode m_mode = NotOpen;
    int m_descriptor = -1;
    // For resources: the registered bytes (not owned).
    const unsigned char *m_resourceData = nullptr;
    size_t m_resourceSize = 0;
    int64_t m_position = 0;
    FileError m_error = NoError;
    VString m_errorString;
};

#endif // VFILE_H
