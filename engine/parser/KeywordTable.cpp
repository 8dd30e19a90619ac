/*
 * Supplies the fixed rows from which keywords are told apart from ordinary identifiers. Lexer
 * copies the table when it is constructed, and lexIdentifierOrKeyword() looks up each finished
 * name in that copy: a match gives the row's token, no match gives IDENT. The rows are constant
 * and shared, while the entries built from them belong to one lexer and go with it.
 */
#include "KeywordTable.h"

#include "Grammar.h"

namespace VS {

// Names match by exact spelling, so `Null` is an ordinary identifier. The words from class to
// super share the token RESERVED, which keeps them from being read as IDENT. Lexer::setCode()
// looks up "var" to find out whether its entries still fit the engine, so that row has to stay.
// The row with the null name ends the list; new words go before it.
static const HashTableValue mainTableValues[] = {{"null", 0, NULLTOKEN, 0},
                                                 {"true", 0, TRUETOKEN, 0},
                                                 {"false", 0, FALSETOKEN, 0},
                                                 {"break", 0, BREAK, 0},
                                                 {"case", 0, CASE, 0},
                                                 {"catch", 0, CATCH, 0},
                                                 {"const", 0, CONSTTOKEN, 0},
                                                 {"default", 0, DEFAULT, 0},
                                                 {"finally", 0, FINALLY, 0},
                                                 {"for", 0, FOR, 0},
                                                 {"instanceof", 0, INSTANCEOF, 0},
                                                 {"new", 0, NEW, 0},
                                                 {"var", 0, VAR, 0},
                                                 {"continue", 0, CONTINUE, 0},
                                                 {"function", 0, FUNCTION, 0},
                                                 {"return", 0, RETURN, 0},
                                                 {"void", 0, VOIDTOKEN, 0},
                                                 {"delete", 0, DELETETOKEN, 0},
                                                 {"if", 0, IF, 0},
                                                 {"this", 0, THISTOKEN, 0},
                                                 {"do", 0, DO, 0},
                                                 {"while", 0, WHILE, 0},
                                                 {"else", 0, ELSE, 0},
                                                 {"in", 0, INTOKEN, 0},
                                                 {"switch", 0, SWITCH, 0},
                                                 {"throw", 0, THROW, 0},
                                                 {"try", 0, TRY, 0},
                                                 {"typeof", 0, TYPEOF, 0},
                                                 {"with", 0, WITH, 0},
                                                 {"debugger", 0, DEBUGGER, 0},
                                                 {"class", 0, RESERVED, 0},
                                                 {"enum", 0, RESERVED, 0},
                                                 {"export", 0, RESERVED, 0},
                                                 {"extends", 0, RESERVED, 0},
                                                 {"import", 0, RESERVED, 0},
                                                 {"super", 0, RESERVED, 0},
                                                 {nullptr, 0, 0, 0}};

// The last field is null because no entries exist yet. This object is const and stays that way;
// only the lexers' copies are filled.
const HashTable mainTable = {133, 127, mainTableValues, nullptr};

} // namespace VS
