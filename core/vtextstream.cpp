/*
 * The first read decodes the rest of the file into m_buffer, and later reads only advance
 * m_position through it. Writes bypass that buffer and go to the file as UTF-8, through the
 * VString overload of operator<<.
 */
#include "vtextstream.h"

#include "vbytearray.h"
#include "vfile.h"

void VTextStream::fill()
{
    if (m_filled)
        return;
    // Set before the check, so a file that is not readable at the first read is not tried again on
    // the next.
    m_filled = true;
    if (!m_file || !(m_file->openMode() & VFile::ReadOnly))
        return;
    VByteArray bytes = m_file->readAll();
    // Equality means reading began at offset 0, so only a mark at the file's start is dropped.
    if (m_file->pos() == bytes.size() && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.mid(3);
    m_buffer = VString::fromUtf8(bytes);
    m_position = 0;
}

VString VTextStream::readAll()
{
    fill();
    const VString rest = m_buffer.mid(m_position);
    m_position = m_buffer.size();
    return rest.isNull() ? VString::fromLatin1("") : rest;
}

VString VTextStream::readLine()
{
    fill();
    // Null signals the end; a blank line comes back empty but not null.
    if (m_position >= m_buffer.size())
        return VString();
    int end = m_buffer.indexOf(VChar('\n'), m_position);
    int next = end + 1;
    if (end < 0) {
        end = m_buffer.size();
        next = end;
    }
    // For "a\r\nb", end is 2, next is 3 and lineEnd drops to 1, giving "a".
    int lineEnd = end;
    if (lineEnd > m_position && m_buffer.at(lineEnd - 1) == VChar('\r'))
        --lineEnd;
    const VString line = m_buffer.mid(m_position, lineEnd - m_position);
    m_position = next;
    return line.isNull() ? VString::fromLatin1("") : line;
}

bool VTextStream::atEnd()
{
    fill();
    return m_position >= m_buffer.size();
}

VTextStream &VTextStream::operator<<(const VString &text)
{
    if (m_file)
        m_file->write(text.toUtf8());
    return *this;
}

VTextStream &VTextStream::operator<<(const char *utf8)
{
    return *this << VString::fromUtf8(utf8 ? utf8 : "");
}

VTextStream &VTextStream::operator<<(VChar ch)
{
    return *this << VString(ch);
}

VTextStream &VTextStream::operator<<(int value)
{
    return *this << VString::number(value);
}

VTextStream &VTextStream::operator<<(long long value)
{
    return *this << VString::number(value);
}

VTextStream &VTextStream::operator<<(double value)
{
    return *this << VString::number(value, 'g', 6);
}
