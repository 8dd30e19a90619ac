#ifndef FunctionPrototype_h
#define FunctionPrototype_h

// Function.prototype: a native function named "" with length 0 that answers undefined when called
// and cannot be constructed. Its methods are added once the method structure exists, because that
// structure has Function.prototype itself as its prototype.

#include "InternalFunction.h"

namespace VS {

class ArgList;

class JSGlobalObject;

class FunctionPrototype : public InternalFunction {
public:
    FunctionPrototype(ExecState *, RefPtr<Structure>);

    // Adds toString, apply and call; hands back apply and call, which the global object keeps.
    void addFunctionProperties(ExecState *, JSGlobalObject *, JSObject **applyFunction,
                               JSObject **callFunction);

    CallType getCallData(CallData &) override;
};

JSValue functionProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue functionProtoFuncApply(ExecState *, JSObject *, JSValue, const ArgList &);
JSValue functionProtoFuncCall(ExecState *, JSObject *, JSValue, const ArgList &);

} // namespace VS

#endif // FunctionPrototype_h
