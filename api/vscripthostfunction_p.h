#ifndef VSCRIPTHOSTFUNCTION_P_H
#define VSCRIPTHOSTFUNCTION_P_H

// A function object whose body is a native C++ function: the helpers the engine installs on its
// global object ("print", "gc", "version"). Its prototype is Function.prototype; "length" is
// read-only, hidden and undeletable.

#include "CallData.h"
#include "JSObject.h"

namespace VS {
class JSGlobalObject;
}

namespace VScript {

class HostFunction : public VS::JSObject {
public:
    static HostFunction *create(VS::ExecState *exec, VS::JSGlobalObject *globalObject, int length,
                                const VS::Identifier &name, VS::NativeFunction function);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    VS::CallType getCallData(VS::CallData &callData) override
    {
        callData.native.function = m_function;
        return VS::CallTypeHost;
    }

    const VS::Identifier &name() const { return m_name; }

private:
    HostFunction(VS::RefPtr<VS::Structure> structure, const VS::Identifier &name, VS::NativeFunction function)
        : VS::JSObject(std::move(structure)), m_function(function), m_name(name)
    {
    }

    VS::NativeFunction m_function;
    VS::Identifier m_name;
};

} // namespace VScript

#endif // VSCRIPTHOSTFUNCTION_P_H
