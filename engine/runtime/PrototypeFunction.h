#ifndef PrototypeFunction_h
#define PrototypeFunction_h

// A built-in method: a native function with a read-only "length" (its declared argument count).

#include "CallData.h"
#include "InternalFunction.h"

namespace VS {

class PrototypeFunction : public InternalFunction {
public:
    PrototypeFunction(ExecState *, RefPtr<Structure>, int length, const Identifier &name, NativeFunction);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    CallType getCallData(CallData &) override;

private:
    NativeFunction m_function;
};

} // namespace VS

#endif // PrototypeFunction_h
