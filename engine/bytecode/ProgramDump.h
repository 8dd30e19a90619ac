#ifndef ProgramDump_h
#define ProgramDump_h

// Compiles a program in a fresh global object and writes the code of the program and of every
// function in it (each compiled as it would be on its first call, for the scope chain it would
// be called in) in the stable text form of CodeBlockDumper. Used by `vscript --dump-bytecode` and
// by the compiler's tests.

#include "UString.h"

#include <string>

namespace VS {

class JSGlobalData;

struct ProgramDumpResult {
    bool parsed = false;
    int errorLine = -1;
    UString errorMessage;
    std::string text;
};

ProgramDumpResult dumpProgramBytecode(JSGlobalData *, const UString &source, const UString &url);

} // namespace VS

#endif // ProgramDump_h
