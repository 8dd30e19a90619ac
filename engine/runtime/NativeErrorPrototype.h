#ifndef NativeErrorPrototype_h
#define NativeErrorPrototype_h

// The prototype of one native error type (TypeError.prototype, …): an error instance whose
// enumerable name and message are both the type's name. It inherits toString from Error.prototype.

#include "ErrorInstance.h"

namespace VS {

class NativeErrorPrototype : public ErrorInstance {
public:
    NativeErrorPrototype(ExecState *, RefPtr<Structure>, const UString &name, const UString &message);
};

} // namespace VS

#endif // NativeErrorPrototype_h
