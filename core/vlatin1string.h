#ifndef VLATIN1STRING_H
#define VLATIN1STRING_H

// VLatin1String is a non-owning view of Latin-1 text: a pointer and a length, nothing more. The
// bytes must outlive the view. Each byte is one character U+0000..U+00FF (bytes are read as
// unsigned char, so 0xE9 is U+00E9 on every platform).

#include <vbytearray.h>
#include <vchar.h>
#include <vglobal.h>

#include <cstring>

class VLatin1String {
public:
    constexpr VLatin1String() noexcept : m_size(0), m_data(nullptr) {}
    // Up to the terminating zero; a null pointer gives a null view.
    constexpr explicit VLatin1String(const char *str) noexcept : m_size(lengthOf(str)), m_data(str) {}
    // size < 0 means: up to the terminating zero.
    constexpr VLatin1String(const char *str, int size) noexcept
        : m_size(!str       ? 0
                 : size < 0 ? lengthOf(str)
                            : size),
          m_data(str)
    {
    }
    explicit VLatin1String(const VByteArray &bytes) noexcept : m_size(bytes.size()), m_data(bytes.constData())
    {
    }

    constexpr const char *latin1() const noexcept { return m_data; }
    constexpr const char *data() const noexcept { return m_data; }
    constexpr int size() const noexcept { return m_size; }
    constexpr int length() const noexcept { return m_size; }
    constexpr bool isNull() const noexcept { return m_data == nullptr; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }
    // A position outside the view gives U+0000.
    constexpr VChar at(int i) const noexcept { return i >= 0 && i < m_size ? VChar(m_data[i]) : VChar(); }
    constexpr VChar operator[](int i) const noexcept { return at(i); }

    constexpr VLatin1String mid(int pos, int n = -1) const noexcept
    {
        if (pos < 0)
            pos = 0;
        if (pos > m_size)
            pos = m_size;
        if (n < 0 || n > m_size - pos)
            n = m_size - pos;
        return VLatin1String(m_data ? m_data + pos : nullptr, n);
    }
    constexpr VLatin1String left(int n) const noexcept { return mid(0, n); }
    constexpr VLatin1String right(int n) const noexcept
    {
        return n < 0 || n >= m_size ? *this : mid(m_size - n, n);
    }

    typedef const char *const_iterator;
    constexpr const_iterator begin() const noexcept { return m_data; }
    constexpr const_iterator end() const noexcept { return m_data ? m_data + m_size : nullptr; }

    friend bool operator==(VLatin1String a, VLatin1String b) noexcept
    {
        return a.m_size == b.m_size &&
               (a.m_size == 0 || std::memcmp(a.m_data, b.m_data, size_t(a.m_size)) == 0);
    }
    friend bool operator!=(VLatin1String a, VLatin1String b) noexcept { return !(a == b); }

private:
    static constexpr int lengthOf(const char *str) noexcept
    {
        int n = 0;
        while (str && str[n])
            ++n;
        return n;
    }

    int m_size;
    const char *m_data;
};

#endif // VLATIN1STRING_H
