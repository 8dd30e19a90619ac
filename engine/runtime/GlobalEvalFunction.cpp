/*
 * Adds one strong reference, to a global object, to an ordinary built-in function.
 */
#include "GlobalEvalFunction.h"

#include "JSGlobalObject.h"
#include "MarkStack.h"

namespace VS {

// The parent link lets class tests for PrototypeFunction and its ancestors accept this object too.
const ClassInfo GlobalEvalFunction::info = {"Function", &PrototypeFunction::info, nullptr, nullptr};

static_assert(sizeof(GlobalEvalFunction) <= 8 * sizeof(void *), "the eval function fits a heap cell");

GlobalEvalFunction::GlobalEvalFunction(ExecState *exec, RefPtr<Structure> structure, int length,
                                       const Identifier &name, NativeFunction function,
                                       JSGlobalObject *cachedGlobalObject)
    : PrototypeFunction(exec, std::move(structure), length, name, function),
      m_cachedGlobalObject(cachedGlobalObject)
{
}

void GlobalEvalFunction::markChildren(MarkStack &markStack)
{
    // The base class marks its own children first; skipping it would leave them unmarked.
    PrototypeFunction::markChildren(markStack);
    markStack.append(m_cachedGlobalObject);
}

} // namespace VS
