#ifndef RegExpDump_h
#define RegExpDump_h

// A stable text form of a compiled pattern: the header fields, then one instruction per line with
// its offset in the code, indented by group depth. Used by `vscript --dump-regexp` and the tests.

#include "RegExpEngine.h"

#include <string>

std::string dumpRegExp(const JSRegExp *compiled);

#endif // RegExpDump_h
