#ifndef RegExpBytecode_h
#define RegExpBytecode_h

// The compiled form shared by the compiler, the matcher and the dumper. A compiled pattern is one
// heap block: the 12-byte header below, then the byte code, which always ends with opEnd. Links are
// three bytes, counts and group numbers two, both big-endian; characters from 128 up are stored as
// UTF-8 (one to three bytes for a UTF-16 code unit). A group is its opcode and forward link, the
// first alternative, an opAlt and link before each further alternative, then an opKet whose link
// leads back to the group opcode; every forward link leads to the next opAlt or to the opKet.

#include "RegExpEngine.h"

#include <array>
#include <cstddef>
#include <cstdint>

enum RegExpOpcode : uint8_t {
#define REGEXP_OPCODE(number, name, length, meaning) name = number,
#include "RegExpOpcodes.def"
#undef REGEXP_OPCODE
    opBracketExtended = 168, // capturing group above 100: link, then opBracketNumber
};

const unsigned regExpMaxNumberedBracket = 100;

// Option bits of the header.
enum : uint32_t {
    RegExpOptionIgnoreCase = 0x00000001,
    RegExpOptionMultiline = 0x00000002,
    RegExpOptionRequiredText = 0x01000000, // a RegExpRequiredText right after the header
    RegExpOptionAnchored = 0x02000000,
    RegExpOptionFirstUnitsHigh = 0x04000000, // with the set below: every unit from 256 up may begin
    RegExpOptionFirstUnitSet = 0x08000000,   // a bitmap of the units below 256 that may begin a match
    RegExpOptionFirstIsLineStart = 0x10000000,
    RegExpOptionRequiredCharSet = 0x20000000,
    RegExpOptionFirstCharSet = 0x40000000,
};

// First and required character fields: a code below 127, plus this when compared ignoring case.
const uint16_t RegExpCharIgnoresCase = 0x100;

const int regExpLinkSize = 3;
const size_t regExpMaxPatternLength = 0x100000;
const size_t regExpMaxCodeSize = 0x100000;
const unsigned regExpMaxNesting = 200;
const unsigned regExpMaxRepeatCount = 65535;
const unsigned regExpMaxGroups = 65535;

const unsigned regExpMaxRequiredTextLength = 16;
const unsigned regExpMaxRequiredTextDistance = 255;

// Literal code units every match contains, starting between minBefore and maxBefore units after
// the start of the match.
struct RegExpRequiredText {
    uint16_t length = 0;
    uint16_t minBefore = 0;
    uint16_t maxBefore = 0;
    uint16_t units[regExpMaxRequiredTextLength] = {};
};

struct JSRegExp {
    uint32_t options;
    uint16_t groupCount;
    uint16_t topBackref;
    uint16_t firstChar;
    uint16_t requiredChar;

    // Between the header and the code come, when there are, the required text and then the
    // first-unit bitmap.
    const RegExpRequiredText *requiredText() const
    {
        return reinterpret_cast<const RegExpRequiredText *>(this + 1);
    }
    size_t requiredTextSize() const
    {
        return (options & RegExpOptionRequiredText) ? sizeof(RegExpRequiredText) : 0;
    }
    const uint8_t *firstUnits() const
    {
        return reinterpret_cast<const uint8_t *>(this + 1) + requiredTextSize();
    }
    const uint8_t *code() const { return reinterpret_cast<const uint8_t *>(this + 1) + codeOffset(); }
    uint8_t *code() { return reinterpret_cast<uint8_t *>(this + 1) + codeOffset(); }
    size_t codeOffset() const
    {
        return requiredTextSize() + ((options & RegExpOptionFirstUnitSet) ? firstUnitsSize : 0);
    }

    static const size_t firstUnitsSize = 32;
};
static_assert(sizeof(JSRegExp) == 12, "the compiled header is 12 bytes on every target");

inline unsigned get3ByteValue(const uint8_t *p)
{
    return (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | unsigned(p[2]);
}

inline void put3ByteValue(uint8_t *p, unsigned value)
{
    p[0] = uint8_t(value >> 16);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value);
}

inline unsigned get2ByteValue(const uint8_t *p)
{
    return (unsigned(p[0]) << 8) | unsigned(p[1]);
}

inline void put2ByteValueAndAdvance(uint8_t *&p, unsigned value)
{
    *p++ = uint8_t(value >> 8);
    *p++ = uint8_t(value);
}

// UTF-8 form of a UTF-16 code unit: returns the number of bytes written (1 to 3).
inline int encodeUTF8(unsigned c, uint8_t *buffer)
{
    if (c < 0x80) {
        buffer[0] = uint8_t(c);
        return 1;
    }
    if (c < 0x800) {
        buffer[0] = uint8_t(0xC0 | (c >> 6));
        buffer[1] = uint8_t(0x80 | (c & 0x3F));
        return 2;
    }
    buffer[0] = uint8_t(0xE0 | (c >> 12));
    buffer[1] = uint8_t(0x80 | ((c >> 6) & 0x3F));
    buffer[2] = uint8_t(0x80 | (c & 0x3F));
    return 3;
}

inline int utf8Length(uint8_t leadByte)
{
    return leadByte < 0xC0 ? 1 : leadByte < 0xE0 ? 2 : 3;
}

// Reads one UTF-8 character written by encodeUTF8 and advances p past it.
inline unsigned decodeUTF8(const uint8_t *&p)
{
    unsigned lead = *p++;
    if (lead < 0xC0)
        return lead;
    if (lead < 0xE0) {
        unsigned c = ((lead & 0x1F) << 6) | (p[0] & 0x3F);
        p += 1;
        return c;
    }
    unsigned c = ((lead & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
    p += 2;
    return c;
}

inline bool isCapturingBracket(unsigned op)
{
    return op > opBracket;
}

// The one-byte assertions: word boundaries, input and line starts and ends.
inline bool isSimpleAssertion(unsigned op)
{
    return op == opWordBoundary || op == opNotWordBoundary || (op >= opInputStart && op <= opLineEnd);
}

inline bool isGroupOpcode(unsigned op)
{
    return op >= opBracket || op == opAssert || op == opAssertNot;
}

// The group number of a capturing bracket at `group` (its opcode byte).
inline unsigned bracketNumber(const uint8_t *group)
{
    if (*group == opBracketExtended)
        return get2ByteValue(group + 1 + regExpLinkSize + 1);
    return *group - opBracket;
}

// Where the first alternative of the group at `group` starts.
inline const uint8_t *firstAlternative(const uint8_t *group)
{
    const uint8_t *p = group + 1 + regExpLinkSize;
    if (*group == opBracketExtended)
        p += 3;
    return p;
}

// The opKet of the group whose opcode is at `group`.
inline const uint8_t *groupKet(const uint8_t *group)
{
    const uint8_t *p = group;
    do
        p += get3ByteValue(p + 1);
    while (*p == opAlt);
    return p;
}

inline const uint8_t *afterGroup(const uint8_t *group)
{
    return groupKet(group) + 1 + regExpLinkSize;
}

// Finds the code units every match of the program at `code` must begin with: fills `bitmap` (32
// bytes, units below 256) and *high (whether units from 256 up may begin) and returns true, or
// returns false when a match may be empty or begin with anything.
bool regExpFindFirstUnits(const uint8_t *code, bool ignoreCase, uint8_t *bitmap, bool *high);

// Finds the longest run of literal units (2 to regExpMaxRequiredTextLength) that every match of
// the program at `code` contains at a distance of at most regExpMaxRequiredTextDistance units
// from its start; false when there is none.
bool regExpFindRequiredText(const uint8_t *code, RegExpRequiredText &);

// Length of the instruction at p, including its operands.
size_t regExpInstructionLength(const uint8_t *p);

// Name of an opcode for dumps; capturing brackets are "opBracket".
const char *regExpOpcodeName(unsigned op);

// The character tables (ASCII only): lower-case map, flip-case map, space, digit and word bitmaps,
// and a character-type table.
extern const std::array<uint8_t, 480> zelk_regx_default_tables;

namespace RegExpTables {
const size_t lowerCaseOffset = 0;
const size_t flipCaseOffset = 128;
const size_t spaceBitmapOffset = 256;
const size_t digitBitmapOffset = 288;
const size_t wordBitmapOffset = 320;
const size_t typesOffset = 352;
const uint8_t typeSpace = 0x01;
const uint8_t typeHexDigit = 0x08;
const uint8_t typeWord = 0x10;

inline unsigned toLower(unsigned c)
{
    return c < 128 ? zelk_regx_default_tables[lowerCaseOffset + c] : c;
}

inline unsigned flipCase(unsigned c)
{
    return c < 128 ? zelk_regx_default_tables[flipCaseOffset + c] : c;
}
} // namespace RegExpTables

inline bool isNewline(unsigned c)
{
    return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029;
}

// \s: the language's white space and line terminators, every space separator among them.
inline bool isSpaceChar(unsigned c)
{
    if (c < 128)
        return zelk_regx_default_tables[RegExpTables::typesOffset + c] & RegExpTables::typeSpace;
    switch (c) {
    case 0x00A0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

inline bool isWordChar(unsigned c)
{
    return c < 128 && (zelk_regx_default_tables[RegExpTables::typesOffset + c] & RegExpTables::typeWord);
}

inline bool isASCIIDigitChar(unsigned c)
{
    return c >= '0' && c <= '9';
}

// The simple case partner of c, or -1 when it has none.
int zelk_regx_ucp_othercase(unsigned c);

// Scans *c ... d for the next code point that has a case partner. When one is found, answers in
// *oc ... *od the longest run of partners that are consecutive, advances *c past the run and
// returns true; otherwise returns false.
bool getOthercaseRange(unsigned *c, unsigned d, unsigned *oc, unsigned *od);

// Whether c is a member of the extended class whose flags byte is at `data`.
bool zelk_regx_xclass(unsigned c, const uint8_t *data);

// Extended-class item types.
enum : uint8_t { RegExpClassItemEnd = 0, RegExpClassItemSingle = 1, RegExpClassItemRange = 2 };
enum : uint8_t { RegExpClassFlagNegated = 1, RegExpClassFlagHasBitmap = 2 };

#endif // RegExpBytecode_h
