#ifndef NativeErrorConstructor_h
#define NativeErrorConstructor_h

// The constructor of one native error type. It owns the structure of the instances it makes, whose
// prototype is its native error prototype, and keeps it alive with itself.

#include "InternalFunction.h"

namespace VS {

class ArgList;

class NativeErrorPrototype;

class NativeErrorConstructor : public InternalFunction {
public:
    NativeErrorConstructor(ExecState *, RefPtr<Structure>, NativeErrorPrototype *);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;

    JSObject *construct(ExecState *, const ArgList &);
    Structure *errorStructure() const { return m_errorStructure.get(); }

private:
    RefPtr<Structure> m_errorStructure;
};

} // namespace VS

#endif // NativeErrorConstructor_h
