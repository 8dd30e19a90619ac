/*
 * Gives each BuiltinTables object its own copies of the constant tables, so the entries built for
 * one engine stay apart from those of another.
 */
#include "BuiltinTables.h"

#include "ArrayPrototype.h"
#include "DatePrototype.h"
#include "JSONObject.h"
#include "MathObject.h"
#include "NumberConstructor.h"
#include "RegExpConstructor.h"
#include "RegExpObject.h"
#include "StringPrototype.h"

namespace VS {

// The rows stay shared with the source, while the null pointer makes the copy start without
// entries.
static HashTable copyOf(const HashTable &source)
{
    return {source.slotCount, source.hashMask, source.rows, nullptr};
}

// The VS:: prefix is needed because the members have the same names as the constant tables and
// would otherwise be copied from themselves.
BuiltinTables::BuiltinTables()
    : arrayTable(copyOf(VS::arrayTable)), dateTable(copyOf(VS::dateTable)), jsonTable(copyOf(VS::jsonTable)),
      mathTable(copyOf(VS::mathTable)), numberTable(copyOf(VS::numberTable)),
      regExpTable(copyOf(VS::regExpTable)), regExpConstructorTable(copyOf(VS::regExpConstructorTable)),
      stringTable(copyOf(VS::stringTable))
{
}

BuiltinTables::~BuiltinTables()
{
    arrayTable.deleteTable();
    dateTable.deleteTable();
    jsonTable.deleteTable();
    mathTable.deleteTable();
    numberTable.deleteTable();
    regExpTable.deleteTable();
    regExpConstructorTable.deleteTable();
    stringTable.deleteTable();
}

} // namespace VS
