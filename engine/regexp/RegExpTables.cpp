// Character tables, the case-partner lookup and the extended-class test.

#include "RegExpBytecode.h"
#include "RegExpCaseData.h"

#include <algorithm>

namespace {

constexpr bool isAsciiSpace(unsigned c)
{
    return (c >= 9 && c <= 13) || c == 32;
}

constexpr bool isAsciiWord(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

constexpr bool isAsciiHexDigit(unsigned c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The loop fills only ASCII, so the case and type entries are set for c below 128 alone. The array
// starts zeroed because the bitmaps are built up with |=. A bitmap keeps c at bit c & 7 of byte c
// / 8: '0' is 48, so it is bit 0 of byte 6.
constexpr std::array<uint8_t, 480> buildDefaultTables()
{
    std::array<uint8_t, 480> tables{};
    for (unsigned c = 0; c < 128; ++c) {
        bool upper = c >= 'A' && c <= 'Z';
        bool lower = c >= 'a' && c <= 'z';
        tables[RegExpTables::lowerCaseOffset + c] = uint8_t(upper ? c + 32 : c);
        tables[RegExpTables::flipCaseOffset + c] = uint8_t(upper ? c + 32 : lower ? c - 32 : c);
        uint8_t bit = uint8_t(1u << (c & 7));
        if (isAsciiSpace(c))
            tables[RegExpTables::spaceBitmapOffset + c / 8] |= bit;
        if (c >= '0' && c <= '9')
            tables[RegExpTables::digitBitmapOffset + c / 8] |= bit;
        if (isAsciiWord(c))
            tables[RegExpTables::wordBitmapOffset + c / 8] |= bit;
        uint8_t type = 0;
        if (isAsciiSpace(c))
            type |= RegExpTables::typeSpace;
        if (isAsciiHexDigit(c))
            type |= RegExpTables::typeHexDigit;
        if (isAsciiWord(c))
            type |= RegExpTables::typeWord;
        tables[RegExpTables::typesOffset + c] = type;
    }
    // The no-break space is the one white space of Latin-1 beyond ASCII.
    tables[RegExpTables::spaceBitmapOffset + 0xA0 / 8] |= uint8_t(1u << (0xA0 & 7));
    return tables;
}

// The binary search needs casePairs in ascending codePoint order. It gives the first pair at or
// above c, which may belong to a later character or be the end pointer, so callers check for the
// end before they read it.
const RegExpCaseData::CasePair *findCasePair(unsigned c)
{
    const RegExpCaseData::CasePair *begin = RegExpCaseData::casePairs;
    const RegExpCaseData::CasePair *end = begin + RegExpCaseData::casePairCount;
    const RegExpCaseData::CasePair *found =
        std::lower_bound(begin, end, c, [](const RegExpCaseData::CasePair &pair, unsigned value) {
            return pair.codePoint < value;
        });
    return found;
}

} // namespace

const std::array<uint8_t, 480> zelk_regx_default_tables = buildDefaultTables();

int zelk_regx_ucp_othercase(unsigned c)
{
    if (c > 0xFFFF)
        return -1;
    const RegExpCaseData::CasePair *pair = findCasePair(c);
    if (pair == RegExpCaseData::casePairs + RegExpCaseData::casePairCount || pair->codePoint != c)
        return -1;
    return pair->otherCase;
}

// Finds the next run in *c..d whose partners are consecutive too, and moves *c past it so that the
// caller can repeat until false. If a-z pair with A-Z, a call with 'a' and 'z' gives 'A'..'Z' and
// leaves *c at 'z' + 1. Where neighbours pair with each other, each run is one character long. On
// false, *oc and *od are left untouched.
bool getOthercaseRange(unsigned *c, unsigned d, unsigned *oc, unsigned *od)
{
    const RegExpCaseData::CasePair *end = RegExpCaseData::casePairs + RegExpCaseData::casePairCount;
    const RegExpCaseData::CasePair *pair = findCasePair(*c);
    if (pair == end || pair->codePoint > d) {
        *c = d + 1;
        return false;
    }
    unsigned first = pair->otherCase;
    unsigned last = first;
    unsigned next = pair->codePoint + 1;
    for (++pair; pair != end && pair->codePoint == next && next <= d && pair->otherCase == last + 1; ++pair) {
        ++last;
        ++next;
    }
    *oc = first;
    *od = last;
    *c = next;
    return true;
}

// The data is a flag byte, an optional 32-byte bitmap for characters below 256, then items up to
// RegExpClassItemEnd. The first hit decides; a bitmap miss still goes on to the items.
bool zelk_regx_xclass(unsigned c, const uint8_t *data)
{
    bool negated = *data & RegExpClassFlagNegated;
    const uint8_t *p = data + 1;
    if (*data & RegExpClassFlagHasBitmap) {
        if (c < 256 && (p[c / 8] & (1u << (c & 7))))
            return !negated;
        p += 32;
    }
    while (*p != RegExpClassItemEnd) {
        uint8_t type = *p++;
        unsigned first = decodeUTF8(p);
        if (type == RegExpClassItemSingle) {
            if (c == first)
                return !negated;
        } else {
            // decodeUTF8 moves p, so both bounds of a range must be decoded even when the first
            // already rules c out.
            unsigned last = decodeUTF8(p);
            if (c >= first && c <= last)
                return !negated;
        }
    }
    return negated;
}

size_t regExpInstructionLength(const uint8_t *p)
{
    static const uint8_t fixedLengths[] = {
#define REGEXP_OPCODE(number, name, length, meaning) length,
#include "RegExpOpcodes.def"
#undef REGEXP_OPCODE
    };
    unsigned op = *p;
    // Opcodes above opBracket have no entry in the table, so this test must come before the
    // lookup.
    if (op > opBracket)
        return 1 + regExpLinkSize;
    // A zero length in the table marks an instruction whose size depends on its operand.
    if (fixedLengths[op])
        return fixedLengths[op];
    switch (op) {
    case opChar:
    case opCharNoCase:
        return 1 + utf8Length(p[1]);
    case opUpTo:
    case opMinUpTo:
    case opExact:
        // The character follows the opcode and a two-byte count, so a two-byte character makes the
        // instruction 5 bytes long.
        return 3 + utf8Length(p[3]);
    case opExtClass:
        // The stored value counts from the opcode itself, so nothing is added.
        return get3ByteValue(p + 1);
    default: // the other literal repeats
        return 1 + utf8Length(p[1]);
    }
}

const char *regExpOpcodeName(unsigned op)
{
    static const char *const names[] = {
#define REGEXP_OPCODE(number, name, length, meaning) #name,
#include "RegExpOpcodes.def"
#undef REGEXP_OPCODE
    };
    if (op <= opBracket)
        return names[op];
    return "opBracket";
}
