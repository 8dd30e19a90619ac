#ifndef OpcodeTable_h
#define OpcodeTable_h

// The form an opcode takes inside an instruction stream. The generator never stores an OpcodeID
// directly: it asks getOpcode(), and readers ask opcodeIDFor(). Today the stored form is the
// number itself; an interpreter with threaded dispatch replaces the table with its handler
// addresses without touching the generator or the dumper.

#include "Opcodes.h"

#include <cstdint>

namespace VS {

typedef const void *Opcode;

Opcode getOpcode(OpcodeID);
// The number for a stored opcode word; the word must satisfy isOpcode().
OpcodeID opcodeIDFor(Opcode);
bool isOpcode(Opcode);

} // namespace VS

#endif // OpcodeTable_h
