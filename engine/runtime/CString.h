#ifndef CString_h
#define CString_h

// An owned, length-counted 8-bit buffer (UTF-8 and C-string results). data() is always
// NUL-terminated; the text itself may contain NUL bytes.

#include <cstddef>
#include <string>

namespace VS {

class CString {
public:
    CString() = default;
    CString(const char *characters) : m_buffer(characters ? characters : "") {}
    CString(const char *characters, size_t length) : m_buffer(characters, length) {}

    const char *data() const { return m_buffer.c_str(); }
    const char *c_str() const { return m_buffer.c_str(); }
    size_t size() const { return m_buffer.size(); }
    size_t length() const { return m_buffer.size(); }
    bool isEmpty() const { return m_buffer.empty(); }

    CString &append(const CString &other)
    {
        m_buffer += other.m_buffer;
        return *this;
    }
    CString &append(const char *characters, size_t length)
    {
        m_buffer.append(characters, length);
        return *this;
    }

    bool operator==(const CString &other) const { return m_buffer == other.m_buffer; }
    bool operator!=(const CString &other) const { return m_buffer != other.m_buffer; }

private:
    std::string m_buffer;
};

} // namespace VS

#endif // CString_h
