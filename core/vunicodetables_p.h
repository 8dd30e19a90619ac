#ifndef VUNICODETABLES_P_H
#define VUNICODETABLES_P_H

// Character properties for every code point U+0000..U+10FFFF, from the generated tables in
// vunicodetables.cpp (tools/unicode-gen writes them). A code point is looked up in two stages:
// stage1[cp >> blockShift] names a block of blockSize entries in stage2, whose entry indexes
// properties[]. properties[0] is the record of an unassigned code point without mappings, and it
// is what code points above U+10FFFF get. Simple case mappings are deltas added to the code
// point; a full mapping that differs from the simple one is an index into specialCasing, which
// holds at that index a count n (1..3) followed by n code points. Index 0 means: use the simple
// mapping.

#include <vglobal.h>

#include <cstdint>

namespace VUnicodeTables {

struct Properties {
    uint8_t category;  // a VChar::Category
    int8_t digitValue; // the decimal digit value, or -1
    uint16_t fullLower;
    uint16_t fullUpper;
    uint16_t fullTitle;
    uint16_t fullFold;
    int32_t lowerDelta;
    int32_t upperDelta;
    int32_t titleDelta;
    int32_t foldDelta;
};

constexpr int blockShift = 7;
constexpr int blockSize = 1 << blockShift;
constexpr uint32_t codePointCount = 0x110000;

extern const uint16_t stage1[codePointCount >> blockShift];
extern const uint16_t stage2[];
extern const Properties properties[];
extern const uint32_t specialCasing[];
// The version of the Unicode Character Database the tables were made from, as "15.0.0".
extern const char unicodeVersion[];

inline const Properties &lookup(uint32_t codePoint) noexcept
{
    if (codePoint >= codePointCount)
        return properties[0];
    uint32_t block = stage1[codePoint >> blockShift];
    return properties[stage2[(block << blockShift) | (codePoint & (blockSize - 1))]];
}

} // namespace VUnicodeTables

#endif // VUNICODETABLES_P_H
