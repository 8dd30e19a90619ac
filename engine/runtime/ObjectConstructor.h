#ifndef ObjectConstructor_h
#define ObjectConstructor_h

// The Object constructor and its reflection functions (getPrototypeOf, getOwnPropertyDescriptor,
// getOwnPropertyNames, keys, defineProperty, defineProperties, create).

#include "InternalFunction.h"

namespace VS {

class JSGlobalObject;
class ObjectPrototype;

class ObjectConstructor : public InternalFunction {
public:
    ObjectConstructor(ExecState *, JSGlobalObject *, RefPtr<Structure>, ObjectPrototype *);

    CallType getCallData(CallData &) override;
    ConstructType getConstructData(ConstructData &) override;
};

// Reads a descriptor object's fields into `descriptor`; false with a TypeError (or the exception
// of a getter) pending when the object does not describe a property.
bool toPropertyDescriptor(ExecState *, JSValue, PropertyDescriptor &);
// Converts every descriptor of `properties` first and defines them in order only when all are
// valid; answers `object`, or null with the exception pending.
JSValue defineProperties(ExecState *, JSObject *object, JSObject *properties);

} // namespace VS

#endif // ObjectConstructor_h
