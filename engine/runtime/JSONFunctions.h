#ifndef JSONFunctions_h
#define JSONFunctions_h

// JSON.parse and JSON.stringify. Both walk nested data with explicit stacks on the C++ heap, so
// the depth of the data never costs machine stack. The objects on those stacks are also kept in
// an array cell held by the walker, which itself lives on the machine stack: the collector's
// conservative scan finds that cell, and through it every object being visited, even one that a
// toJSON, replacer or reviver call made and nothing else references.

#include "JSValue.h"

namespace VS {

class ArgList;
class ExecState;
class JSObject;

JSValue JSONProtoFuncParse(ExecState *, JSObject *callee, JSValue thisValue, const ArgList &);
JSValue JSONProtoFuncStringify(ExecState *, JSObject *callee, JSValue thisValue, const ArgList &);

// A Number, String or Boolean object becomes its primitive value; anything else is unchanged.
JSValue unwrapBoxedPrimitive(ExecState *, JSValue);

} // namespace VS

#endif // JSONFunctions_h
