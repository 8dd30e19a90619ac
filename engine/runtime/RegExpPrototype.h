#ifndef RegExpPrototype_h
#define RegExpPrototype_h

// RegExp.prototype: a plain object (not itself a RegExp) holding compile, exec, test and toString.

#include "JSObject.h"

namespace VS {

class JSGlobalObject;

class RegExpPrototype : public JSObject {
public:
    RegExpPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
};

} // namespace VS

#endif // RegExpPrototype_h
