#ifndef Opcodes_h
#define Opcodes_h

// Opcode numbers, names, lengths and operand kinds, all expanded from Opcodes.def so that the
// compiler, the interpreter and the dumper can never disagree about an instruction's shape.

#include "Opcodes.def"

#include <cstdint>

namespace VS {

enum OpcodeID : uint8_t {
#define VS_OPCODE_ENUM(number, name, length, operands, meaning) name = number,
    FOR_EACH_OPCODE(VS_OPCODE_ENUM)
#undef VS_OPCODE_ENUM
};

#define VS_OPCODE_COUNT(number, name, length, operands, meaning) +1
constexpr unsigned numOpcodeIDs = 0 FOR_EACH_OPCODE(VS_OPCODE_COUNT);
#undef VS_OPCODE_COUNT

#define VS_OPCODE_LENGTH(number, name, length, operands, meaning) constexpr unsigned name##_length = length;
FOR_EACH_OPCODE(VS_OPCODE_LENGTH)
#undef VS_OPCODE_LENGTH

enum class OperandKind : uint8_t { Register, Identifier, Immediate, Offset, Cell, Cache };

// The most operands any instruction has.
constexpr unsigned maxOpcodeOperands = [] {
    unsigned most = 0;
#define VS_OPCODE_OPERANDS(number, name, length, operands, meaning)                                          \
    most = (length)-1 > most ? (length)-1 : most;
    FOR_EACH_OPCODE(VS_OPCODE_OPERANDS)
#undef VS_OPCODE_OPERANDS
    return most;
}();

struct OpcodeInfo {
    const char *name;
    uint8_t length;
    uint8_t operandCount;
    OperandKind operandKinds[maxOpcodeOperands];
    const char *operandNames[maxOpcodeOperands];
    const char *meaning;
};

// The description of one instruction; opcode must be below numOpcodeIDs.
const OpcodeInfo &opcodeInfo(OpcodeID opcode);

inline const char *opcodeName(OpcodeID opcode)
{
    return opcodeInfo(opcode).name;
}
inline unsigned opcodeLength(OpcodeID opcode)
{
    return opcodeInfo(opcode).length;
}

} // namespace VS

#endif // Opcodes_h
