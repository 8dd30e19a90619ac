#include "ParserContext.h"

#include "JSGlobalData.h"
#include "Lexer.h"
#include "Parser.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace VS {

namespace {

// A front end outlives its engine when releaseFrontEnd is not called; a later engine at the same
// address then gets it, which is harmless: between parses only the lexer's keyword table refers
// to the engine, and the lexer rebuilds that when it finds it stale (Lexer::setCode).
struct FrontEnd {
    explicit FrontEnd(JSGlobalData *globalData) : lexer(globalData) {}
    Lexer lexer;
    Parser parser;
};

std::mutex &registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Never destroyed: front ends still registered at exit may hold identifiers of engines that
// are alive then, whose strings must not be released after the thread's tables are gone.
std::unordered_map<JSGlobalData *, std::unique_ptr<FrontEnd>> &registry()
{
    static auto *frontEnds = new std::unordered_map<JSGlobalData *, std::unique_ptr<FrontEnd>>;
    return *frontEnds;
}

// Every node allocation asks for the parser, so the last answer is kept per thread.
thread_local JSGlobalData *t_lastGlobalData;
thread_local FrontEnd *t_lastFrontEnd;

FrontEnd &frontEndOf(JSGlobalData *globalData)
{
    if (globalData == t_lastGlobalData && t_lastFrontEnd)
        return *t_lastFrontEnd;
    std::lock_guard<std::mutex> lock(registryMutex());
    std::unique_ptr<FrontEnd> &slot = registry()[globalData];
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
