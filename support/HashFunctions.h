#ifndef HashFunctions_h
#define HashFunctions_h

// Integer and pointer hashes shared by every hash table of the engine, and the secondary hash that
// gives the probe step of the open-addressing tables.

#include <cstdint>
#include <cstring>

namespace VS {

// Thomas Wang's 32-bit integer mix.
inline uint32_t intHash(uint32_t key)
{
    key += ~(key << 15);
    key ^= (key >> 10);
    key += (key << 3);
    key ^= (key >> 6);
    key += ~(key << 11);
    key ^= (key >> 16);
    return key;
}

// Thomas Wang's 64-bit integer mix, folded to 32 bits.
inline uint32_t intHash(uint64_t key)
{
    key += ~(key << 32);
    key ^= (key >> 22);
    key += ~(key << 13);
    key ^= (key >> 8);
    key += (key << 3);
    key ^= (key >> 15);
    key += ~(key << 27);
    key ^= (key >> 31);
    return static_cast<uint32_t>(key);
}

// The probe step of double hashing; the tables OR it with 1 so that it is odd and so visits
// every bucket of a power-of-two table.
inline uint32_t doubleHash(uint32_t key)
{
    key = ~key + (key >> 23);
    key ^= (key << 12);
    key ^= (key >> 7);
    key ^= (key << 2);
    key ^= (key >> 20);
    return key;
}

// Pointer-keyed tables hash the whole address; nothing observes their order.
inline uint32_t pointerHash(const void *pointer)
{
    uintptr_t bits = reinterpret_cast<uintptr_t>(pointer);
    if (sizeof(uintptr_t) == 8)
        return intHash(static_cast<uint64_t>(bits));
    return intHash(static_cast<uint32_t>(bits));
}

inline uint32_t doubleBitsHash(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return intHash(bits);
}

template <typename T> struct DefaultHash;
template <typename T> struct DefaultHash<T *> {
    static uint32_t hash(const T *key) { return pointerHash(key); }
    static bool equal(const T *a, const T *b) { return a == b; }
};
template <> struct DefaultHash<uint32_t> {
    static uint32_t hash(uint32_t key) { return intHash(key); }
    static bool equal(uint32_t a, uint32_t b) { return a == b; }
};
template <> struct DefaultHash<int32_t> {
    static uint32_t hash(int32_t key) { return intHash(static_cast<uint32_t>(key)); }
    static bool equal(int32_t a, int32_t b) { return a == b; }
};

} // namespace VS

#endif // HashFunctions_h
