#ifndef BuiltinSupport_h
#define BuiltinSupport_h

// What the built-in objects share: making their native methods (always with the method structure
// of the global object they belong to) and listing the rows of their static tables in the order
// of the built entries.

#include "JSObject.h"
#include "Lookup.h"
#include "PropertyNameArray.h"

namespace VS {

class JSGlobalObject;

// A new built-in method with the global object's method structure.
JSObject *createBuiltinFunction(ExecState *, JSGlobalObject *, const Identifier &name, int length,
                                NativeFunction);
// Stores a new built-in method on `object` as an ordinary DontEnum property and answers it.
JSObject *putBuiltinFunction(ExecState *, JSGlobalObject *, JSObject *object, const char *name, int length,
                             NativeFunction);
// Makes the static tables' function rows into built-in methods of the running global object.
void installStaticFunctionFactory();

// The this value of a built-in method, which receives null and undefined as they are: as an
// object or as text, with a TypeError for null and undefined.
JSObject *thisObjectForBuiltin(ExecState *, JSValue thisValue);
UString thisStringForBuiltin(ExecState *, JSValue thisValue);

// Appends the table's names in the order of its entry array (home slots by index, then the
// overflow slots in the order they were taken), skipping DontEnum rows unless all are asked for.
// Function rows are left out once the object stores them itself (after a deletion).
void getStaticTablePropertyNames(ExecState *, const HashTable *, PropertyNameArray &, EnumerationMode,
                                 bool withFunctionRows = true);

} // namespace VS

#endif // BuiltinSupport_h
