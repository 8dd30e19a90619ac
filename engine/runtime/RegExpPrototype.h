#ifndef RegExpPrototype_h
#define RegExpPrototype_h

// RegExp.prototype: itself a RegExp (of the empty pattern, without flags), holding compile, exec,
// test and toString.

#include "RegExpObject.h"

namespace VS {

class JSGlobalObject;

class RegExpPrototype : public RegExpObject {
public:
    RegExpPrototype(ExecState *, JSGlobalObject *, RefPtr<Structure>);
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
};

} // namespace VS

#endif // RegExpPrototype_h
