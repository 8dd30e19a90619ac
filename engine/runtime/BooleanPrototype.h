#ifndef BooleanPrototype_h
#define BooleanPrototype_h

// Boolean.prototype: itself a Boolean object whose value is false, with toString and valueOf.

#include "JSWrapperObjects.h"

namespace VS {

class JSGlobalObject;

class BooleanPrototype : public BooleanObject {
public:
    BooleanPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);
};

} // namespace VS

#endif // BooleanPrototype_h
