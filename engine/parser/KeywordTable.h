#ifndef KeywordTable_h
#define KeywordTable_h

// The lexer's keyword table: the 36 reserved words with their token kinds as the rows' first
// value. Each lexer keeps its own copy, whose entries are built against its engine's identifiers.

#include "JSValue.h"
#include "Lookup.h"

namespace VS {

extern const HashTable mainTable;

} // namespace VS

#endif // KeywordTable_h
