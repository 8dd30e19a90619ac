#ifndef ScopeChain_h
#define ScopeChain_h

// The scope chain a unit of code is compiled for, as the compiler needs to see it: the objects
// from the innermost outwards, ending with the global object, and for each whether it is a
// variable object (an activation or the global object, whose variables live in registers and are
// named by a symbol table) and whether names may appear in it at run time (the global object
// always; an activation of a function that uses eval). It also carries what code generation takes
// from the global object: its symbol table, its Function.prototype call and apply functions, its
// debugger (code compiled for a debugger carries the debug hooks), and how many registers the
// register file holds below the program's frame.

#include "SymbolTable.h"

#include <vector>

namespace VS {

class Debugger;
class JSCell;
class JSGlobalObject;
class JSObject;
class ScopeChainNode;

struct ScopeChainLink {
    // Static scope objects (a catch variable, the name of a named function expression) are
    // variable objects too, with a one-entry table, but they are neither activations nor global.
    enum Kind { GlobalObject, Activation, StaticScope, OtherObject };

    Kind kind = OtherObject;
    JSObject *object = nullptr;
    // Null exactly for objects that are not variable objects (the objects of with statements).
    SymbolTable *symbolTable = nullptr;
    bool isDynamicScope = false;

    bool isActivationOrGlobalObject() const { return kind == GlobalObject || kind == Activation; }
};

class ScopeChain {
public:
    ScopeChain(JSGlobalObject *globalObject, SymbolTable *globalSymbolTable);

    JSGlobalObject *globalObject() const { return m_globalObject; }
    // Null when the global object's names are resolved dynamically (no global registers).
    SymbolTable *globalSymbolTable() const { return m_globalSymbolTable; }

    // Innermost first; the last link is always the global object.
    const std::vector<ScopeChainLink> &links() const { return m_links; }
    void push(const ScopeChainLink &link) { m_links.insert(m_links.begin(), link); }
    // Forgets the `count` innermost links, never the global object.
    void dropInnermost(int count)
    {
        while (count-- > 0 && m_links.size() > 1)
            m_links.erase(m_links.begin());
    }
    // The links in front of the first activation, or all links above the global object when
    // there is none: the scopes that code running here pushed itself. Handler depths count in it.
    int localDepth() const
    {
        int depth = 0;
        for (const ScopeChainLink &link : m_links) {
            if (link.kind == ScopeChainLink::Activation || link.kind == ScopeChainLink::GlobalObject)
                break;
            ++depth;
        }
        return depth;
    }

    JSCell *callFunction() const { return m_callFunction; }
    JSCell *applyFunction() const { return m_applyFunction; }
    void setCallAndApplyFunctions(JSCell *call, JSCell *apply)
    {
        m_callFunction = call, m_applyFunction = apply;
    }

    Debugger *debugger() const { return m_debugger; }
    void setDebugger(Debugger *debugger) { m_debugger = debugger; }

    int registersInUse() const { return m_registersInUse; }
    void setRegistersInUse(int count) { m_registersInUse = count; }

    // The run-time chain the code will run in, when this chain was taken from one (not
    // referenced: it outlives the compilation). Program code that declares too many globals for
    // registers closes its functions over it.
    ScopeChainNode *runtimeNode() const { return m_runtimeNode; }
    void setRuntimeNode(ScopeChainNode *node) { m_runtimeNode = node; }

private:
    JSGlobalObject *m_globalObject;
    SymbolTable *m_globalSymbolTable;
    std::vector<ScopeChainLink> m_links;
    JSCell *m_callFunction = nullptr;
    JSCell *m_applyFunction = nullptr;
    Debugger *m_debugger = nullptr;
    int m_registersInUse = 0;
    ScopeChainNode *m_runtimeNode = nullptr;
};

} // namespace VS

#endif // ScopeChain_h
