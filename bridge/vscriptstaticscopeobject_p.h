#ifndef VSCRIPTSTATICSCOPEOBJECT_P_H
#define VSCRIPTSTATICSCOPEOBJECT_P_H

// A scope object of the host whose names are variables: every name lives in a register of the
// object's own array through its symbol table, so names cannot be deleted and the compiler may
// treat the scope as static. The object has no prototype and no other properties, and only grows.
//
// Register indexes are negative: the registers pointer is one past the end of the array, so -1 is
// its last element. Growing keeps every existing index meaning the same register.

#include "JSVariableObject.h"

#include <memory>

namespace VScript {

class VScriptStaticScopeObject : public VS::JSVariableObject {
public:
    explicit VScriptStaticScopeObject(VS::RefPtr<VS::Structure> structure);
    // The i-th name gets index (first new index - i), its value and the read-only and don't-enum
    // bits of its attributes.
    VScriptStaticScopeObject(VS::RefPtr<VS::Structure> structure, int count, const VS::Identifier *names,
                             const VS::JSValue *values, const unsigned *attributes);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    bool isDynamicScope() const override { return false; }

    // Adds room for `count` registers below the existing ones; answers the index of the first new
    // one, the next ones being that index - 1, - 2 and so on.
    int growRegisterArray(int count);
    void addSymbolTableProperty(const VS::Identifier &name, VS::JSValue value, unsigned attributes);

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue,
                           unsigned attributes) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    VS::JSObject *toThisObject(VS::ExecState *) const override;
    void markChildren(VS::MarkStack &) override;

private:
    struct Data : VS::JSVariableObject::JSVariableObjectData {
        Data() : JSVariableObjectData(&ownSymbolTable, nullptr) {}
        VS::SymbolTable ownSymbolTable;
        std::unique_ptr<VS::Register[]> registerArray;
        int registerArraySize = 0;
    };
    Data *data() const { return static_cast<Data *>(d); }
};

} // namespace VScript

#endif // VSCRIPTSTATICSCOPEOBJECT_P_H
