#ifndef VSCRIPTGLOBALOBJECT_P_H
#define VSCRIPTGLOBALOBJECT_P_H

// The engine's global object, and the object that stands for it in host handles.
//
// GlobalObject: while a custom global object is set (VScriptEngine::setGlobalObject), every
// property operation is forwarded to it, so scripts resolve global names there; the custom object
// is kept alive by the global object. OriginalGlobalObjectProxy: forwards every property operation
// to the original global object's own behaviour (never to the custom object), so the host can
// still reach the original after a replacement.

#include "JSObject.h"
#include "ScriptGlobalObject.h"

namespace VScript {

class GlobalObject : public VS::ScriptGlobalObject {
public:
    explicit GlobalObject(VS::JSGlobalData *globalData) : VS::ScriptGlobalObject(globalData) {}

    using VS::ScriptGlobalObject::deleteProperty;
    using VS::ScriptGlobalObject::getOwnPropertySlot;
    using VS::ScriptGlobalObject::put;
    using VS::ScriptGlobalObject::putWithAttributes;

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue,
                           unsigned attributes) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes,
                           bool checkReadOnly, VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    void defineGetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *getter,
                      unsigned attributes) override;
    void defineSetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *setter,
                      unsigned attributes) override;
    VS::JSValue lookupGetter(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupSetter(VS::ExecState *, const VS::Identifier &) override;
    void markChildren(VS::MarkStack &) override;
    bool resolvesNamesDynamically() const override { return customGlobalObject() != nullptr; }

    // Set by VScriptEngine::setGlobalObject. Kept in the engine's private state: the global
    // object's cell has no room for another field.
    VS::JSObject *customGlobalObject() const;
};

class OriginalGlobalObjectProxy : public VS::JSObject {
public:
    OriginalGlobalObjectProxy(VS::RefPtr<VS::Structure> structure, VS::ScriptGlobalObject *object)
        : VS::JSObject(std::move(structure)), originalGlobalObject(object)
    {
    }

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    using VS::JSObject::deleteProperty;
    using VS::JSObject::getOwnPropertySlot;
    using VS::JSObject::put;
    using VS::JSObject::putWithAttributes;

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue,
                           unsigned attributes) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes,
                           bool checkReadOnly, VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    void defineGetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *getter,
                      unsigned attributes) override;
    void defineSetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *setter,
                      unsigned attributes) override;
    VS::JSValue lookupGetter(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupSetter(VS::ExecState *, const VS::Identifier &) override;
    void markChildren(VS::MarkStack &) override;

    VS::ScriptGlobalObject *originalGlobalObject;
};

} // namespace VScript

#endif // VSCRIPTGLOBALOBJECT_P_H
