#include "OpcodeTable.h"

#include "Assertions.h"

namespace VS {

Opcode getOpcode(OpcodeID id)
{
    return reinterpret_cast<Opcode>(static_cast<uintptr_t>(id));
}

bool isOpcode(Opcode opcode)
{
    return reinterpret_cast<uintptr_t>(opcode) < numOpcodeIDs;
}

OpcodeID opcodeIDFor(Opcode opcode)
{
    ASSERT(isOpcode(opcode));
    return static_cast<OpcodeID>(reinterpret_cast<uintptr_t>(opcode));
}

} // namespace VS
