#ifndef StringHasher_h
#define StringHasher_h

// The string hash every text-keyed table uses. It is defined on 16-bit code units; an 8-bit C
// string hashes its bytes read as unsigned values, so the same text gives the same hash from
// either form. A computed hash is never 0 and always below 2^31, so 0 can mean "not computed".

#include <cstdint>

namespace VS {

class StringHasher {
public:
    template <typename CodeUnit> static uint32_t computeHash(const CodeUnit *data, uint32_t length)
    {
        uint32_t hash = 0x9E3779B9U;
        uint32_t pairs = length >> 1;
        for (; pairs; --pairs) {
            hash += widen(data[0]);
            hash = (hash << 16) ^ (widen(data[1]) << 11) ^ hash;
            hash += hash >> 11;
            data += 2;
        }
        if (length & 1) {
            hash += widen(data[0]);
            hash ^= hash << 11;
            hash += hash >> 17;
        }
        return finish(hash);
    }

    // NUL-terminated bytes.
    static uint32_t computeHash(const char *data)
    {
        uint32_t length = 0;
        while (data[length])
            ++length;
        return computeHash(data, length);
    }

private:
    static uint32_t widen(char c) { return static_cast<unsigned char>(c); }
    static uint32_t widen(unsigned char c) { return c; }
    static uint32_t widen(char16_t c) { return c; }
    static uint32_t widen(uint16_t c) { return c; }

    static uint32_t finish(uint32_t hash)
    {
        hash ^= hash << 3;
        hash += hash >> 5;
        hash ^= hash << 2;
        hash += hash >> 15;
        hash ^= hash << 10;
        hash &= 0x7FFFFFFFU;
        if (!hash)
            hash = 0x40000000U;
        return hash;
    }
};

} // namespace VS

#endif // StringHasher_h
