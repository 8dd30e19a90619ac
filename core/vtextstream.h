#ifndef VTEXTSTREAM_H
#define VTEXTSTREAM_H

// Text read from and written to a VFile as UTF-8. Reading takes the rest of the file at the first
// read and decodes it once (a leading byte-order mark is dropped; invalid bytes become U+FFFD);
// writing encodes each piece at once. The stream does not own the file, which must outlive it.

#include <vglobal.h>
#include <vstring.h>

class VFile;

class V_CORE_EXPORT VTextStream {
public:
    explicit VTextStream(VFile *file) : m_file(file) {}

    // Everything not yet read; empty for a null file or one not open for reading.
    VString readAll();
    // The next line without its "\n" or "\r\n"; a null string at the end.
    VString readLine();
    bool atEnd();

    VTextStream &operator<<(const VString &text);
    VTextStream &operator<<(const char *utf8);
    VTextStream &operator<<(VChar ch);
    VTextStream &operator<<(int value);
    VTextStream &operator<<(long long value);
    VTextStream &operator<<(double value);

    VFile *device() const { return m_file; }

private:
    void fill();

    VFile *m_file;
    VString m_buffer;
    int m_position = 0;
    bool m_filled = false;
};

#endif // VTEXTSTREAM_H
