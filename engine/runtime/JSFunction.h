#ifndef JSFunction_h
#define JSFunction_h

// A function object: either a script function (its executable and the scope chain it closes
// over, on which it holds a reference) or a host function (a native function pointer, no
// executable). Script functions answer "prototype" (made on first read), "length", "arguments"
// and "caller" themselves.

#include "CallData.h"
#include "Executable.h"
#include "InternalFunction.h"
#include "VirtualTable.h"

namespace VS {

class ScopeChainNode;

class JSFunction : public InternalFunction {
public:
    JSFunction(ExecState *, RefPtr<FunctionExecutable>, ScopeChainNode *);
    JSFunction(ExecState *, RefPtr<Structure>, int length, const Identifier &name, NativeFunction);
    ~JSFunction() override;

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
    // Recorded by the constructors: the interpreter's call path tells a function object of this
    // exact class (whose call data it can read directly) without a virtual call.
    static RecordedVirtualTable s_virtualTable;

    bool isHostFunction() const { return !m_executable; }
    FunctionExecutable *executable() const { return m_executable.get(); }
    ScopeChainNode *scope() const { return m_scopeChain; }
    NativeFunction nativeFunction() const { return m_nativeFunction; }

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
    // What the two above answer, without the virtual call.
    CallType readCallData(CallData &callData) const
    {
        if (isHostFunction()) {
            callData.native.function = m_nativeFunction;
            return CallTypeHost;
        }
        callData.js.functionExecutable = m_executable.get();
        callData.js.scopeChain = m_scopeChain;
        return CallTypeJS;
    }
    ConstructType readConstructData(ConstructData &constructData) const
    {
        if (isHostFunction())
            return ConstructTypeNone;
        constructData.js.functionExecutable = m_executable.get();
        constructData.js.scopeChain = m_scopeChain;
        return ConstructTypeJS;
    }
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    bool getOwnPropertyDescriptor(ExecState *, const Identifier &, PropertyDescriptor &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    bool deleteProperty(ExecState *, const Identifier &) override;
    void getOwnPropertyNames(ExecState *, PropertyNameArray &, EnumerationMode) override;
    void markChildren(MarkStack &) override;

    // Runs the function from native code; may leave an exception pending.
    JSValue call(ExecState *, JSValue thisValue, const ArgList &);
    JSObject *construct(ExecState *, const ArgList &);

private:
    RefPtr<FunctionExecutable> m_executable;
    union {
        ScopeChainNode *m_scopeChain;
        NativeFunction m_nativeFunction;
    };
};

inline bool isJSFunction(JSValue value)
{
    return value.isObject(&JSFunction::info);
}
inline JSFunction *asFunction(JSValue value)
{
    return static_cast<JSFunction *>(value.asCell());
}
// A cell of exactly the function class (not a subclass, which may call differently).
inline bool isExactlyJSFunction(const JSCell *cell)
{
    return JSFunction::s_virtualTable.matches(cell);
}

} // namespace VS

#endif // JSFunction_h
