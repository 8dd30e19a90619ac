#ifndef VSCRIPTCLASSOBJECT_P_H
#define VSCRIPTCLASSOBJECT_P_H

// The delegate of an object that has a VScriptClass. What the object stores itself comes first
// for reads; everything else is asked of the class. Writes and deletions ask the class first.
// The object (and a written value) reaches the class as a VScriptValue, each name as a
// VScriptString, all three lent for the one access (VScript::LentHandleSet: a copy the class keeps
// is registered with the engine); an array index is interned only if the class needs the name
// itself (a copy, its hash). Every callback runs with the engine's current frame set to the
// frame of the access.

#include "vscriptobject_p.h"
#include "vscriptvalue.h"

#include "CallData.h"

#include <memory>

class VScriptClass;

namespace VS {
class ArgList;
}

namespace VScript {

class ClassObjectDelegate : public VScriptObjectDelegate {
public:
    explicit ClassObjectDelegate(VScriptClass *scriptClass);
    ~ClassObjectDelegate() override;

    // Not owned.
    VScriptClass *scriptClass() const { return m_scriptClass; }
    void setScriptClass(VScriptClass *scriptClass);

    Type type() const override { return ClassObjectDelegateType; }

    bool getOwnPropertySlot(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                            VS::PropertySlot &) override;
    bool getOwnPropertySlotByIndex(VScriptObject *, VS::ExecState *, unsigned index,
                                   VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                                  VS::PropertyDescriptor &) override;
    void put(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
             VS::PutPropertySlot &) override;
    void putByIndex(VScriptObject *, VS::ExecState *, unsigned index, VS::JSValue) override;
    bool deleteProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName) override;
    void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode) override;
    VS::CallType getCallData(VScriptObject *, VS::CallData &) override;
    VS::ConstructType getConstructData(VScriptObject *, VS::ConstructData &) override;
    bool hasInstance(VScriptObject *, VS::ExecState *, VS::JSValue value, VS::JSValue proto) override;

private:
    // The class, after making sure (in a debug build) that it still exists.
    VScriptClass *checkedClass() const;

    static VS::JSValue call(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                            const VS::ArgList &);
    static VS::JSObject *construct(VS::ExecState *, VS::JSObject *callee, const VS::ArgList &);

    VScriptClass *m_scriptClass;
#ifndef NDEBUG
    std::shared_ptr<bool> m_classAlive;
#endif
};

} // namespace VScript

#endif // VSCRIPTCLASSOBJECT_P_H
