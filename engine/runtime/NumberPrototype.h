#ifndef NumberPrototype_h
#define NumberPrototype_h

// Number.prototype: itself a Number object whose value is 0, with the six formatting methods.
// The texts come from the formatting algorithms; this layer converts arguments and throws.

#include "JSWrapperObjects.h"

namespace VS {

class JSGlobalObject;

class NumberPrototype : public NumberObject {
public:
    NumberPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);
};

} // namespace VS

#endif // NumberPrototype_h
