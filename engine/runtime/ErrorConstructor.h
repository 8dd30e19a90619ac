#ifndef ErrorConstructor_h
#define ErrorConstructor_h

// The Error constructor: a call and a construction both make a new error instance.

#include "InternalFunction.h"

namespace VS {

class ArgList;

class ErrorPrototype;

class ErrorConstructor : public InternalFunction {
public:
    ErrorConstructor(ExecState *, RefPtr<Structure>, ErrorPrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

// A new error instance with the global object's error structure; a message argument other than
// undefined becomes an own, enumerable "message".
JSObject *constructError(ExecState *, const ArgList &);

} // namespace VS

#endif // ErrorConstructor_h
