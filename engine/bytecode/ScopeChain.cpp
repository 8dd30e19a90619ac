/*
 * Starts each chain with its global link, which push() keeps last and dropInnermost() never
 * removes, so links() is never empty.
 */
#include "ScopeChain.h"

#include "JSGlobalObject.h"

namespace VS {

ScopeChain::ScopeChain(JSGlobalObject *globalObject, SymbolTable *globalSymbolTable)
    : m_globalObject(globalObject), m_globalSymbolTable(globalSymbolTable)
{
    ScopeChainLink global;
    global.kind = ScopeChainLink::GlobalObject;
    global.object = globalObject;
    global.symbolTable = globalSymbolTable;
    global.isDynamicScope = true;
    m_links.push_back(global);
}

} // namespace VS
