#ifndef ArrayConstructor_h
#define ArrayConstructor_h

// The Array constructor: calling and constructing both make an array (one number argument is a
// length). Its "prototype", "length" (1) and "name" are read-only, hidden and permanent; isArray
// is its one method.

#include "InternalFunction.h"

namespace VS {

class ArrayPrototype;

class ArrayConstructor : public InternalFunction {
public:
    ArrayConstructor(ExecState *, RefPtr<Structure>, ArrayPrototype *, Structure *functionStructure);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

} // namespace VS

#endif // ArrayConstructor_h
