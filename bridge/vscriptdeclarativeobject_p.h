#ifndef VSCRIPTDECLARATIVEOBJECT_P_H
#define VSCRIPTDECLARATIVEOBJECT_P_H

// The delegate of an object made by VScriptDeclarativeClass::newObject(). Unlike a script class,
// the declarative class is asked first for reads and writes; what it does not handle falls through
// to the object's own storage. Each callback runs with the class's current context set to the
// frame of the access, and the context that was current before is put back afterwards.

#include "vscriptobject_p.h"

#include "vscriptdeclarativeclass.h"

#include "CallData.h"

#include <memory>

namespace VS {
class ArgList;
}

namespace VScript {

class DeclarativeObjectDelegate : public VScriptObjectDelegate {
public:
    // Takes ownership of `object`; the class is not owned.
    DeclarativeObjectDelegate(VScriptDeclarativeClass *scriptClass, VScriptDeclarativeClass::Object *object);
    ~DeclarativeObjectDelegate() override;

    VScriptDeclarativeClass *scriptClass() const { return m_scriptClass; }
    VScriptDeclarativeClass::Object *object() const { return m_object.get(); }

    Type type() const override { return VScriptObjectDelegate::DeclarativeObjectDelegate; }

    bool getOwnPropertySlot(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                            VS::PropertySlot &) override;
    void put(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
             VS::PutPropertySlot &) override;
    void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode) override;
    VS::CallType getCallData(VScriptObject *, VS::CallData &) override;
    bool compareToObject(VScriptObject *, VS::ExecState *, VS::JSObject *other) override;

private:
    static VS::JSValue call(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                            const VS::ArgList &);

    VScriptDeclarativeClass *m_scriptClass;
    std::unique_ptr<VScriptDeclarativeClass::Object> m_object;
};

// The declarative delegate of a value, or null when it has none.
DeclarativeObjectDelegate *declarativeDelegateOf(VS::JSValue value);

// A declarative object whose class says it stands for a host object: that object (null when the
// class cannot give it). False for any other value.
[[nodiscard]] bool declarativeVObject(VS::JSValue value, VObject **object);
// A declarative object whose class gives it as a variant: that variant. False for any other value.
[[nodiscard]] bool declarativeVariant(VS::JSValue value, VVariant *variant);

} // namespace VScript

#endif // VSCRIPTDECLARATIVEOBJECT_P_H
