#include "Debugger.h"

#include "Collector.h"
#include "Executable.h"
#include "JSFunction.h"
#include "JSGlobalData.h"
#include "ScopeChainNode.h"

#include <map>
#include <vector>

namespace VS {

Debugger::~Debugger()
{
    for (JSGlobalObject *globalObject : m_globalObjects) {
        if (globalObject->debugger() == this)
            globalObject->setDebugger(nullptr);
    }
}

void Debugger::attach(JSGlobalObject *globalObject)
{
    if (Debugger *previous = globalObject->debugger(); previous && previous != this)
        previous->m_globalObjects.erase(globalObject);
    globalObject->setDebugger(this);
    m_globalObjects.insert(globalObject);
}

void Debugger::detach(JSGlobalObject *globalObject)
{
    m_globalObjects.erase(globalObject);
    if (globalObject->debugger() == this)
        globalObject->setDebugger(nullptr);
}

void Debugger::recompileAllJSFunctions(JSGlobalData *globalData)
{
    // Frames running the old code would find their code block gone.
    if (globalData->dynamicGlobalObject)
        return;

    std::set<FunctionExecutable *> seen;
    // In the order first met, so that reports come in heap order; one report per source.
    std::vector<std::pair<RefPtr<SourceProvider>, ExecState *>> sources;
    std::set<SourceProvider *> reported;
    Heap &heap = globalData->heap;
    for (Heap::LiveObjectIterator it = heap.primaryHeapBegin(), end = heap.primaryHeapEnd(); it != end;
         ++it) {
        JSCell *cell = *it;
        if (!cell->isObject(&JSFunction::info))
            continue;
        JSFunction *function = static_cast<JSFunction *>(cell);
        FunctionExecutable *executable = function->executable();
        if (!executable || !seen.insert(executable).second)
            continue;
        executable->recompile();
        JSGlobalObject *globalObject = function->scope() ? function->scope()->globalObject : nullptr;
        if (!globalObject || globalObject->debugger() != this)
            continue;
        SourceProvider *provider = executable->source().provider();
        if (reported.insert(provider).second)
            sources.emplace_back(provider, globalObject->globalExec());
    }
    for (const auto &source : sources)
        sourceParsed(source.second, SourceCode(source.first), -1, UString());
}

} // namespace VS
