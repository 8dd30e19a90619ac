#ifndef CallData_h
#define CallData_h

// How a callable (constructible) cell is entered: natively through a host function, or as script
// code through the interpreter. `call` and `construct` dispatch on the kind; they run script code,
// so they may collect and may leave an exception pending.

#include "JSValue.h"
#include "Lookup.h"

namespace VS {

class ArgList;
class FunctionExecutable;
class ScopeChainNode;

enum CallType : int { CallTypeNone = 0, CallTypeHost = 1, CallTypeJS = 2 };
enum ConstructType : int { ConstructTypeNone = 0, ConstructTypeHost = 1, ConstructTypeJS = 2 };

typedef JSObject *(*NativeConstructor)(ExecState *, JSObject *callee, const ArgList &);

union CallData {
    struct {
        NativeFunction function;
    } native;
    struct {
        FunctionExecutable *functionExecutable;
        ScopeChainNode *scopeChain;
    } js;
};

// Not a union: the flag of a host constructor has to start out false whoever fills in the rest.
struct ConstructData {
    struct {
        NativeConstructor function;
        // The constructor tells an attached debugger of its exit itself (with a result of its
        // own); the caller then does not.
        bool reportsOwnExit = false;
    } native;
    struct {
        FunctionExecutable *functionExecutable;
        ScopeChainNode *scopeChain;
    } js;
};

// The interpreter installs these to run script functions; until it does, script calls answer
// undefined.
typedef JSValue (*ScriptCallFunction)(ExecState *, JSObject *function, const CallData &, JSValue thisValue,
                                      const ArgList &);
typedef JSObject *(*ScriptConstructFunction)(ExecState *, JSObject *constructor, const ConstructData &,
                                             const ArgList &);
void setScriptCallFunctions(ScriptCallFunction, ScriptConstructFunction);

JSValue call(ExecState *, JSValue functionObject, CallType, const CallData &, JSValue thisValue,
             const ArgList &);
// Built-in methods see null and undefined this values as they are; other host functions (those of
// the embedding interface among them) receive the global this value in their place.
bool receivesThisAsGiven(JSObject *hostFunction);
// As call, except that a host function too receives thisValue as given, null and undefined
// included: for callers whose callee is to see exactly that value.
JSValue callWithThisAsGiven(ExecState *, JSValue functionObject, CallType, const CallData &,
                            JSValue thisValue, const ArgList &);
JSObject *construct(ExecState *, JSValue constructor, ConstructType, const ConstructData &, const ArgList &);

} // namespace VS

#endif // CallData_h
