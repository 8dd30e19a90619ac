#ifndef ErrorInstance_h
#define ErrorInstance_h

// The objects the Error constructors make (and the error prototypes themselves): plain objects
// whose class name is "Error".

#include "JSObject.h"

namespace VS {

class ErrorInstance : public JSObject {
public:
    explicit ErrorInstance(RefPtr<Structure> structure) : JSObject(std::move(structure)) {}

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
};

} // namespace VS

#endif // ErrorInstance_h
