#ifndef ParserContext_h
#define ParserContext_h

// How the front end finds the lexer, the parser and the common names of an engine. Each engine
// has exactly one Lexer and one Parser, made on its first parse and kept until
// releaseFrontEnd(globalData), which must be called before the engine's global data is destroyed
// and while its identifier table is current (the lexer's keyword table holds its identifiers).

#include "CommonIdentifiers.h"

namespace VS {

class JSGlobalData;
class Lexer;
class Parser;

Lexer &lexerOf(JSGlobalData *);
Parser &parserOf(JSGlobalData *);
void releaseFrontEnd(JSGlobalData *);

const CommonIdentifiers &commonIdentifiersOf(JSGlobalData *);

inline Lexer &lexerOf(void *globalData)
{
    return lexerOf(static_cast<JSGlobalData *>(globalData));
}
inline Parser &parserOf(void *globalData)
{
    return parserOf(static_cast<JSGlobalData *>(globalData));
}
inline const CommonIdentifiers &commonIdentifiersOf(void *globalData)
{
    return commonIdentifiersOf(static_cast<JSGlobalData *>(globalData));
}

} // namespace VS

#endif // ParserContext_h
