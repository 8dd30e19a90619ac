#ifndef VSCRIPTFUNCTIONWRAPPER_P_H
#define VSCRIPTFUNCTIONWRAPPER_P_H

// The function objects newFunction() makes for host functions. Every call or construction
// pushes a host frame for it (reusing the interpreter's frame of a call from script), hands the
// host function the context of that frame and pops the frame again, so the host sees its
// caller, its arguments and its `this` through the context. A construction whose host function
// answers no object gives the context's `this`, the object made for the construction.

#include "vscriptengine.h"

#include "CallData.h"
#include "InternalFunction.h"

namespace VScript {

// What both wrappers share: the call and construct paths around the host function.
class HostFunctionWrapper : public VS::InternalFunction {
public:
    HostFunctionWrapper(VS::ExecState *exec, VS::RefPtr<VS::Structure> structure, int length,
                        const VS::Identifier &name);

    VS::CallType getCallData(VS::CallData &) override;
    VS::ConstructType getConstructData(VS::ConstructData &) override;

    // The host function itself, for callers that push the frame of the call themselves.
    VScriptValue invokeHostFunction(VScriptContext *context, VScriptEngine *engine)
    {
        return invoke(context, engine);
    }

protected:
    virtual VScriptValue invoke(VScriptContext *context, VScriptEngine *engine) = 0;

private:
    static VS::JSValue proxyCall(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                                 const VS::ArgList &);
    static VS::JSObject *proxyConstruct(VS::ExecState *, VS::JSObject *callee, const VS::ArgList &);
    static VS::JSValue callInHostFrame(VS::ExecState *exec, VS::JSObject *callee, VS::JSValue thisValue,
                                       const VS::ArgList &args, bool construct);
};

class FunctionWrapper : public HostFunctionWrapper {
public:
    FunctionWrapper(VS::ExecState *exec, VS::RefPtr<VS::Structure> structure, int length,
                    const VS::Identifier &name, VScriptEngine::FunctionSignature function)
        : HostFunctionWrapper(exec, std::move(structure), length, name), m_function(function)
    {
    }

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

private:
    VScriptValue invoke(VScriptContext *context, VScriptEngine *engine) override
    {
        return m_function(context, engine);
    }

    VScriptEngine::FunctionSignature m_function;
};

class FunctionWithArgWrapper : public HostFunctionWrapper {
public:
    FunctionWithArgWrapper(VS::ExecState *exec, VS::RefPtr<VS::Structure> structure, int length,
                           const VS::Identifier &name, VScriptEngine::FunctionWithArgSignature function,
                           void *arg)
        : HostFunctionWrapper(exec, std::move(structure), length, name), m_function(function), m_arg(arg)
    {
    }

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

private:
    VScriptValue invoke(VScriptContext *context, VScriptEngine *engine) override
    {
        return m_function(context, engine, m_arg);
    }

    VScriptEngine::FunctionWithArgSignature m_function;
    void *m_arg;
};

} // namespace VScript

#endif // VSCRIPTFUNCTIONWRAPPER_P_H
