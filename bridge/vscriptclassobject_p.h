#ifndef VSCRIPTCLASSOBJECT_P_H
#define VSCRIPTCLASSOBJECT_P_H

// The delegate of an object that has a VScriptClass. What the object stores itself comes first
// for reads; everything else is asked of the class. Writes and deletions ask the class first.
// The object reaches the class as a VScriptValue, each name as a string record that lives for
// the one callback (a copy the class keeps is registered with the engine), and every callback
// runs with the engine's current frame set to the frame of the access.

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
    bool getOwnPropertyDescriptor(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                                  VS::PropertyDescriptor &) override;
    void put(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
             VS::PutPropertySlot &) override;
    bool deleteProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName) override;
    void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode) override;
    VS::CallType getCallData(VScriptObject *, VS::CallData &) override;
    VS::ConstructType getConstructData(VScriptObject *, VS::ConstructData &) override;
    bool hasInstance(VScriptObject *, VS::ExecState *, VS::JSValue value, VS::JSValue proto) override;

private:
    // The class, after making sure (in a debug build) that it still exists.
    VScriptClass *checkedClass() const;
    // The value of a property whose reads the class handles, with its flags when `flags` is given;
    // empty when the class does not handle it.
    VS::JSValue classProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                              VScriptValue::PropertyFlags *flags);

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
