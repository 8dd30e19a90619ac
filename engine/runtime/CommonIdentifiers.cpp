/*
 * Interns the property names for one engine, expanding the header's list into one constructor
 * initialiser for each entry.
 */
#include "CommonIdentifiers.h"

#include "JSGlobalData.h"

namespace VS {

#define VS_INITIALIZE_COMMON_IDENTIFIER(member, text) , member(globalData, text)

CommonIdentifiers::CommonIdentifiers(JSGlobalData *globalData)
    : nullIdentifier(),
      emptyIdentifier(globalData, "") VS_COMMON_IDENTIFIERS_EACH_NAME(VS_INITIALIZE_COMMON_IDENTIFIER)
{
}

#undef VS_INITIALIZE_COMMON_IDENTIFIER

} // namespace VS
