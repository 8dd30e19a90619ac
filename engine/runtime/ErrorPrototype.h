#ifndef ErrorPrototype_h
#define ErrorPrototype_h

// Error.prototype: an error instance with name "Error", message "Unknown error" and toString.

#include "ErrorInstance.h"

namespace VS {

class ArgList;

class JSGlobalObject;

class ErrorPrototype : public ErrorInstance {
public:
    ErrorPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);
};

JSValue errorProtoFuncToString(ExecState *, JSObject *, JSValue, const ArgList &);

} // namespace VS

#endif // ErrorPrototype_h
