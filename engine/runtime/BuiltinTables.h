#ifndef BuiltinTables_h
#define BuiltinTables_h

// One engine's copies of the built-in static tables. Each copy builds its entries against the
// engine's identifiers on its first lookup and keeps them until the engine goes away, so every
// global object of the engine consults the same entries and none rebuilds them on reset.

#include "Lookup.h"

namespace VS {

class BuiltinTables {
public:
    BuiltinTables();
    ~BuiltinTables();
    BuiltinTables(const BuiltinTables &) = delete;
    BuiltinTables &operator=(const BuiltinTables &) = delete;

    HashTable arrayTable;
    HashTable dateTable;
    HashTable jsonTable;
    HashTable mathTable;
    HashTable numberTable;
    HashTable regExpTable;
    HashTable regExpConstructorTable;
    HashTable stringTable;
};

} // namespace VS

#endif // BuiltinTables_h
