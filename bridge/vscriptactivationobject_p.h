#ifndef VSCRIPTACTIVATIONOBJECT_P_H
#define VSCRIPTACTIVATIONOBJECT_P_H

// The variable object the embedding layer puts on the scope chain of a host frame. Its symbol
// table stays empty, so every variable is an ordinary property; it is a dynamic scope, so the
// compiler resolves the names from here outwards at run time. With a delegate, the delegate's
// properties are the variables of the scope: lookups, writes, deletions and enumeration go to it,
// and the activation keeps it alive.

#include "JSVariableObject.h"

namespace VScript {

class VScriptActivationObject : public VS::JSVariableObject {
public:
    VScriptActivationObject(VS::ExecState *exec, VS::Register *registers, VS::JSObject *delegate = nullptr);

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    bool isDynamicScope() const override { return true; }

    VS::JSObject *delegate() const { return data()->delegate; }
    void setDelegate(VS::JSObject *delegate) { data()->delegate = delegate; }
    bool hasDelegate() const { return data()->delegate; }

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    void put(VS::ExecState *, unsigned, VS::JSValue) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue,
                           unsigned attributes) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupGetter(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupSetter(VS::ExecState *, const VS::Identifier &) override;
    void markChildren(VS::MarkStack &) override;

private:
    struct Data : VS::JSVariableObject::JSVariableObjectData {
        Data(VS::Register *registers, VS::JSObject *delegate)
            : JSVariableObjectData(&ownSymbolTable, registers), delegate(delegate)
        {
        }
        VS::SymbolTable ownSymbolTable;
        VS::JSObject *delegate;
    };
    Data *data() const { return static_cast<Data *>(d); }
};

} // namespace VScript

#endif // VSCRIPTACTIVATIONOBJECT_P_H
