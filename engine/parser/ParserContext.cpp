#include "ParserContext.h"

#include "JSGlobalData.h"
#include "Lexer.h"
#include "Parser.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace VS {

namespace {

struct FrontEnd {
    explicit FrontEnd(JSGlobalData *globalData) : lexer(globalData), identifierTable(globalData->identifierTable) { }
    Lexer lexer;
    Parser parser;
    // Tells a later engine at the same address from the one this front end was made for.
    IdentifierTable *identifierTable;
};

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<JSGlobalData *, std::unique_ptr<FrontEnd>> &registry()
{
    static std::unordered_map<JSGlobalData *, std::unique_ptr<FrontEnd>> frontEnds;
    return frontEnds;
}

// Every node allocation asks for the parser, so the last answer is kept per thread.
thread_local JSGlobalData *t_lastGlobalData;
thread_local FrontEnd *t_lastFrontEnd;

FrontEnd &frontEndOf(JSGlobalData *globalData)
{
    if (globalData == t_lastGlobalData && t_lastFrontEnd && t_lastFrontEnd->identifierTable == globalData->identifierTable)
        return *t_lastFrontEnd;
    std::lock_guard<std::mutex> lock(registryMutex());
    std::unique_ptr<FrontEnd> &slot = registry()[globalData];
    if (slot && slot->identifierTable != globalData->identifierTable) {
        // Its engine died without releaseFrontEnd; its keyword table holds identifiers of a table
        // that is gone, so it can be neither used nor destroyed safely. Leave it.
        slot.release();
    }
    if (!slot)
        slot.reset(new FrontEnd(globalData));
    t_lastGlobalData = globalData;
    t_lastFrontEnd = slot.get();
    return *slot;
}

} // namespace

Lexer &lexerOf(JSGlobalData *globalData)
{
    return frontEndOf(globalData).lexer;
}

Parser &parserOf(JSGlobalData *globalData)
{
    return frontEndOf(globalData).parser;
}

void releaseFrontEnd(JSGlobalData *globalData)
{
    std::unique_ptr<FrontEnd> frontEnd;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        auto it = registry().find(globalData);
        if (it == registry().end())
            return;
        frontEnd = std::move(it->second);
        registry().erase(it);
    }
    if (t_lastGlobalData == globalData) {
        t_lastGlobalData = nullptr;
        t_lastFrontEnd = nullptr;
    }
}

const CommonIdentifiers &commonIdentifiersOf(JSGlobalData *globalData)
{
    return *globalData->propertyNames;
}

} // namespace VS
