#ifndef StringConstructor_h
#define StringConstructor_h

// The String constructor: String(value) converts, new String(value) wraps; String.fromCharCode.

#include "InternalFunction.h"

namespace VS {

class JSGlobalObject;
class StringPrototype;

class StringConstructor : public InternalFunction {
public:
    StringConstructor(ExecState *, JSGlobalObject *, RefPtr<Structure>, StringPrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

} // namespace VS

#endif // StringConstructor_h
