#ifndef OpcodeTable_h
#define OpcodeTable_h

// The form an opcode takes inside an instruction stream. The generator never stores an OpcodeID
// directly: it asks getOpcode(), and readers ask opcodeIDFor(). Until an interpreter installs its
// handler identities (once, before any code is compiled), the stored form is the number itself;
// afterwards it is the handler's entry, and the mapping back goes through a direct table indexed by
// the handler's distance from the first one.

#include "Opcodes.h"

#include <cstdint>

namespace VS {

typedef const void *Opcode;

// The interpreter's handler addresses: `table` holds numOpcodeIDs distinct entries, in opcode
// order, and is copied. Only the first installation in a process takes effect; it must come
// before any code is compiled.
void installOpcodeTable(const Opcode *table);

Opcode getOpcode(OpcodeID);
// The number for a stored opcode word; the word must satisfy isOpcode().
OpcodeID opcodeIDFor(Opcode);
bool isOpcode(Opcode);

} // namespace VS

#endif // OpcodeTable_h
