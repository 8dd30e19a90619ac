#ifndef CheckedPut_h
#define CheckedPut_h

// Writes and deletions that report a refusal: the put and delete with which the generic array
// functions change their this object. A write to a read-only property, to an accessor without a
// setter, of a new property on an object that is not extensible, of an element past an array's
// read-only length, and the deletion of a property that is not configurable raise a TypeError and
// answer false; otherwise they do what an ordinary put or delete does and answer true (false as well
// when a setter left an exception pending).

#include "Identifier.h"
#include "JSValue.h"

namespace VS {

class ExecState;
class JSObject;

bool putOrThrow(ExecState *, JSObject *, const Identifier &propertyName, JSValue);
bool putOrThrow(ExecState *, JSObject *, unsigned index, JSValue);
bool deleteOrThrow(ExecState *, JSObject *, const Identifier &propertyName);
bool deleteOrThrow(ExecState *, JSObject *, unsigned index);

} // namespace VS

#endif // CheckedPut_h
