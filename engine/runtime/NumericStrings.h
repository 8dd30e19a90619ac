#ifndef NumericStrings_h
#define NumericStrings_h

// Two direct-mapped caches (64 entries each) of number-to-text results, one for doubles and one
// for 32-bit integers, indexed by the low six bits of the integer hash of the number's bits. An
// entry whose text is null is empty.

#include "HashFunctions.h"
#include "UString.h"
#include <cstring>

namespace VS {

class NumericStrings {
public:
    UString add(double value)
    {
        DoubleEntry &entry = m_doubleCache[doubleBitsHash(value) & (cacheSize - 1)];
        if (!entry.value.isNull() && sameBits(entry.key, value))
            return entry.value;
        entry.key = value;
        entry.value = UString::from(value);
        return entry.value;
    }
    UString add(int value)
    {
        IntEntry &entry = m_intCache[intHash(static_cast<uint32_t>(value)) & (cacheSize - 1)];
        if (!entry.value.isNull() && entry.key == value)
            return entry.value;
        entry.key = value;
        entry.value = UString::from(value);
        return entry.value;
    }

private:
    static constexpr unsigned cacheSize = 64;
    // Keys compare by bits so that 0 and -0 (same text anyway) and NaNs behave predictably.
    static bool sameBits(double a, double b) { return !std::memcmp(&a, &b, sizeof a); }

    struct DoubleEntry {
        double key = 0;
        UString value;
    };
    struct IntEntry {
        int key = 0;
        UString value;
    };
    DoubleEntry m_doubleCache[cacheSize];
    IntEntry m_intCache[cacheSize];
};

} // namespace VS

#endif // NumericStrings_h
