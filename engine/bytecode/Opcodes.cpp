/*
 * Checks the instruction list at compile time and turns each entry's operand text into the table
 * that opcodeInfo() hands out. Static asserts tie every length to its operand list and every
 * number to its place in the list. The first opcodeInfo() call runs buildInfos() once, which
 * splits the operand strings into kinds and names and copies the names into a shared pool. After
 * that the table is only read, so returned references and name pointers stay valid.
 */
#include "Opcodes.h"

#include "Assertions.h"

#include <cstring>
#include <mutex>

namespace VS {

namespace {

// Counts words separated by spaces; repeated, leading or trailing spaces add nothing. "reg:a  k:b"
// gives 2 and an empty list 0. It is constexpr because the static asserts below evaluate it.
constexpr unsigned countOperands(const char *operands)
{
    unsigned count = 0;
    bool inWord = false;
    for (const char *p = operands; *p; ++p) {
        if (*p == ' ') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

// The opcode word itself is the extra one: two operands mean length 3.
#define VS_OPCODE_CHECK(number, name, length, operands, meaning)                                             \
    static_assert(countOperands(operands) + 1 == (length), #name ": length and operand list disagree");      \
    static_assert(countOperands(operands) <= maxOpcodeOperands, #name ": too many operands");
FOR_EACH_OPCODE(VS_OPCODE_CHECK)
#undef VS_OPCODE_CHECK

struct OpcodeSource {
    const char *name;
    unsigned length;
    const char *operands;
    const char *meaning;
};

const OpcodeSource opcodeSources[] = {
#define VS_OPCODE_SOURCE(number, name, length, operands, meaning) {#name, length, operands, meaning},
    FOR_EACH_OPCODE(VS_OPCODE_SOURCE)
#undef VS_OPCODE_SOURCE
};
// Opcode numbers are the positions in the list, so a table indexed by opcode needs no map.
constexpr bool opcodesNumberedInOrder()
{
    // Fails at the first number that differs from its position: 0, 1, 3 fails at position 2, where
    // infos[opcode] would describe another instruction.
    unsigned position = 0;
#define VS_OPCODE_POSITION(number, name, length, operands, meaning)                                          \
    if ((number) != position++)                                                                              \
        return false;
    FOR_EACH_OPCODE(VS_OPCODE_POSITION)
#undef VS_OPCODE_POSITION
    return true;
}
static_assert(opcodesNumberedInOrder(), "opcode numbers must follow the list's order");

OperandKind kindFromText(const char *begin, size_t length)
{
    struct Entry {
        const char *text;
        OperandKind kind;
    };
    static const Entry entries[] = {{"reg", OperandKind::Register}, {"id", OperandKind::Identifier},
                                    {"k", OperandKind::Immediate},  {"off", OperandKind::Offset},
                                    {"cell", OperandKind::Cell},    {"cache", OperandKind::Cache}};
    for (const Entry &entry : entries) {
        // The text at begin runs on past the kind, so the lengths must match as well; otherwise
        // "c" would pass as "cell".
        if (std::strlen(entry.text) == length && std::strncmp(entry.text, begin, length) == 0)
            return entry.kind;
    }
    RELEASE_ASSERT(!"unknown operand kind in Opcodes.def");
    return OperandKind::Immediate;
}

// Operand names are kept as pointers into one static pool so that OpcodeInfo stays a plain table.
OpcodeInfo infos[numOpcodeIDs];
char namePool[4096];

void buildInfos()
{
    size_t poolUsed = 0;
    for (unsigned i = 0; i < numOpcodeIDs; ++i) {
        const OpcodeSource &source = opcodeSources[i];
        OpcodeInfo &info = infos[i];
        info.name = source.name;
        info.length = static_cast<uint8_t>(source.length);
        info.meaning = source.meaning;
        info.operandCount = 0;
        const char *p = source.operands;
        while (*p) {
            while (*p == ' ')
                ++p;
            // Trailing spaces end here; without this check an empty word would fail the colon
            // assertion.
            if (!*p)
                break;
            const char *word = p;
            while (*p && *p != ' ')
                ++p;
            const char *colon =
                static_cast<const char *>(std::memchr(word, ':', static_cast<size_t>(p - word)));
            RELEASE_ASSERT(colon);
            info.operandKinds[info.operandCount] = kindFromText(word, static_cast<size_t>(colon - word));
            size_t nameLength = static_cast<size_t>(p - colon - 1);
            // The terminator needs room too: a three-letter name takes 4 bytes of the pool.
            RELEASE_ASSERT(poolUsed + nameLength + 1 <= sizeof(namePool));
            std::memcpy(namePool + poolUsed, colon + 1, nameLength);
            namePool[poolUsed + nameLength] = '\0';
            info.operandNames[info.operandCount] = namePool + poolUsed;
            poolUsed += nameLength + 1;
            ++info.operandCount;
        }
    }
}

} // namespace

const OpcodeInfo &opcodeInfo(OpcodeID opcode)
{
    static std::once_flag once;
    std::call_once(once, buildInfos);
    ASSERT(opcode < numOpcodeIDs);
    return infos[opcode];
}

} // namespace VS
