#ifndef VSCRIPTFUNCTIONWRAPPER_P_H
#define VSCRIPTFUNCTIONWRAPPER_P_H

// The function object newFunction() makes for a host function. Every call or construction
// pushes a host frame for it (reusing the interpreter's frame of a call from script), hands the
// host function the context of that frame and pops the frame again, so the host sees its
// caller, its arguments and its `this` through the context.

#include "vscriptengine.h"

#include "CallData.h"
#include "InternalFunction.h"

namespace VScript {

class FunctionWrapper : public VS::InternalFunction {
public:
    FunctionWrapper(VS::ExecState *exec, VS::RefPtr<VS::Structure> structure, int length, const VS::Identifier &name,
                    VScriptEngine::FunctionSignature function);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    VS::CallType getCallData(VS::CallData &) override;
    VS::ConstructType getConstructData(VS::ConstructData &) override;

private:
    static VS::JSValue proxyCall(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue, const VS::ArgList &);
    static VS::JSObject *proxyConstruct(VS::ExecState *, VS::JSObject *callee, const VS::ArgList &);

    VScriptEngine::FunctionSignature m_function;
};

} // namespace VScript

#endif // VSCRIPTFUNCTIONWRAPPER_P_H
