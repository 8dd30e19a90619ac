#ifndef BoundFunction_h
#define BoundFunction_h

// A function made by Function.prototype.bind: calling it calls the target with the bound this
// value and the bound arguments before the given ones; constructing through it constructs the
// target with the same arguments, and instanceof asks the target.

#include "CallData.h"
#include "InternalFunction.h"

namespace VS {

class JSArray;
class MarkedArgumentBuffer;

class BoundFunction : public InternalFunction {
public:
    // boundValues holds the this value first, then the bound arguments.
    BoundFunction(ExecState *, RefPtr<Structure>, JSObject *target, JSArray *boundValues, int length,
                  const Identifier &name);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
    bool hasInstance(ExecState *, JSValue value, JSValue prototypeProperty) override;
    void markChildren(MarkStack &) override;

    JSObject *target() const { return m_target; }
    JSValue boundThis(ExecState *) const;
    // The bound arguments followed by the given ones.
    void appendArguments(ExecState *, const ArgList &given, MarkedArgumentBuffer &) const;

private:
    JSObject *m_target;
    JSArray *m_boundValues;
};

JSValue functionProtoFuncBind(ExecState *, JSObject *, JSValue thisValue, const ArgList &);

} // namespace VS

#endif // BoundFunction_h
