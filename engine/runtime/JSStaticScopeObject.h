#ifndef JSStaticScopeObject_h
#define JSStaticScopeObject_h

// A scope that binds exactly one name: the variable of a catch clause, or the name of a named
// function expression inside its own body. The value lives in the object's own register store,
// addressed as index -1 through the symbol table; the object has no other properties visible to
// lookups and no prototype.

#include "JSVariableObject.h"

namespace VS {

class JSStaticScopeObject : public JSVariableObject {
public:
    JSStaticScopeObject(ExecState *, const Identifier &name, JSValue value, unsigned attributes);

    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }

    bool isDynamicScope() const override { return false; }
    bool getOwnPropertySlot(ExecState *, const Identifier &, PropertySlot &) override;
    void put(ExecState *, const Identifier &, JSValue, PutPropertySlot &) override;
    void putWithAttributes(ExecState *, const Identifier &, JSValue, unsigned attributes) override;
    JSObject *toThisObject(ExecState *) const override;
    void markChildren(MarkStack &) override;

private:
    struct JSStaticScopeObjectData : JSVariableObjectData {
        explicit JSStaticScopeObjectData(JSValue value)
            : JSVariableObjectData(&ownSymbolTable, &registerStore + 1), registerStore(value)
        {
        }
        SymbolTable ownSymbolTable;
        Register registerStore;
    };
    JSStaticScopeObjectData *data() const { return static_cast<JSStaticScopeObjectData *>(d); }
};

} // namespace VS

#endif // JSStaticScopeObject_h
