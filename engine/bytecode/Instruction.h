#ifndef Instruction_h
#define Instruction_h

// One word of an instruction stream. A word is pointer-sized on every target, so that an opcode
// word can later hold a handler address and a cache word a structure pointer; operands that are
// numbers (registers, indexes, offsets) keep their 32-bit values whatever the word size.

#include "OpcodeTable.h"

#include <cstdint>

namespace VS {

class JSCell;
struct PolymorphicAccessStructureList;

union Instruction {
    Instruction() : operand(0) {}
    explicit Instruction(Opcode value) : opcode(value) {}
    Instruction(int32_t value) : operand(value) {}
    explicit Instruction(JSCell *value) : cell(value) {}
    explicit Instruction(PolymorphicAccessStructureList *value) : polymorphicStructures(value) {}

    Opcode opcode;
    intptr_t operand;
    JSCell *cell;
    PolymorphicAccessStructureList *polymorphicStructures;
};

static_assert(sizeof(Instruction) == sizeof(void *), "an instruction word is one pointer");

} // namespace VS

#endif // Instruction_h
