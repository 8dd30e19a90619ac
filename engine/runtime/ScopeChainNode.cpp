/*
 * Walks a scope chain outwards along next, either to mark its objects or to find how far in front
 * the nearest activation lies.
 */
#include "ScopeChainNode.h"

#include "JSActivation.h"
#include "MarkStack.h"

namespace VS {

void ScopeChainNode::markAggregate(MarkStack &markStack) const
{
    for (const ScopeChainNode *node = this; node; node = node->next)
        markStack.append(node->object);
}

int ScopeChainNode::localDepth() const
{
    int depth = 0;
    for (const ScopeChainNode *node = this; node; node = node->next) {
        if (node->object->inherits(&JSActivation::info))
            return depth;
        ++depth;
    }
    // A chain of three nodes without an activation gives 2.
    return depth - 1;
}

} // namespace VS
