#ifndef ScopeChainNode_h
#define ScopeChainNode_h

// One link of a run-time scope chain. Nodes are reference counted, not cells: a node holds one
// reference on its next node, and frames, function objects and other nodes hold references on
// the nodes they name. The outermost node's object is the global object. The objects of a chain
// are kept alive by whoever holds the chain marking it (markAggregate).

#include <cstdint>

namespace VS {

class JSGlobalData;
class JSGlobalObject;
class JSObject;
class MarkStack;

class ScopeChainNode {
public:
    ScopeChainNode(ScopeChainNode *next, JSObject *object, JSGlobalData *globalData,
                   JSGlobalObject *globalObject, JSObject *globalThis)
        : next(next), object(object), globalData(globalData), globalObject(globalObject),
          globalThis(globalThis)
    {
    }

    // A new head in front of this node; this node's reference passes to the new node.
    ScopeChainNode *push(JSObject *object)
    {
        return new ScopeChainNode(this, object, globalData, globalObject, globalThis);
    }
    // The next node; this node's reference passes to the caller.
    ScopeChainNode *pop()
    {
        ScopeChainNode *result = next;
        if (refCount == 1)
            delete this;
        else {
            --refCount;
            if (result)
                result->ref();
        }
        return result;
    }
    void ref() { ++refCount; }
    void deref()
    {
        ScopeChainNode *node = this;
        while (node && --node->refCount == 0) {
            ScopeChainNode *following = node->next;
            delete node;
            node = following;
        }
    }
    void release() { deref(); }

    // Marks every object of the chain from this node outwards.
    void markAggregate(MarkStack &) const;
    // Nodes in front of the first activation; without one, the node count minus one.
    int localDepth() const;

    ScopeChainNode *next;
    JSObject *object;
    JSGlobalData *globalData;
    JSGlobalObject *globalObject;
    JSObject *globalThis;
    uint32_t refCount = 1;
};

} // namespace VS

#endif // ScopeChainNode_h
