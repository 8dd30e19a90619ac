#ifndef BooleanConstructor_h
#define BooleanConstructor_h

// The Boolean constructor: a call converts, a construction wraps the converted value.

#include "InternalFunction.h"

namespace VS {

class ArgList;

class BooleanPrototype;

class BooleanConstructor : public InternalFunction {
public:
    BooleanConstructor(ExecState *, RefPtr<Structure>, BooleanPrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

JSObject *constructBoolean(ExecState *, const ArgList &);

} // namespace VS

#endif // BooleanConstructor_h
