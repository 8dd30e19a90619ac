#ifndef VSCRIPTGLOBALOBJECT_P_H
#define VSCRIPTGLOBALOBJECT_P_H

// The engine's global object, and the object that stands for it in host handles.
//
// GlobalObject: while a custom global object is set (VScriptEngine::setGlobalObject), every
// property operation is forwarded to it, so scripts resolve global names there; the custom object
// is kept alive by the global object. OriginalGlobalObjectProxy: forwards every property operation
// to the original global object's own behaviour (never to the custom object), so the host can
// still reach the original after a replacement.

#include "JSGlobalObject.h"
#include "JSObject.h"

namespace VScript {

class GlobalObject : public VS::JSGlobalObject {
public:
    explicit GlobalObject(VS::JSGlobalData *globalData) : VS::JSGlobalObject(globalData) {}

    using VS::JSGlobalObject::deleteProperty;
    using VS::JSGlobalObject::getOwnPropertySlot;
    using VS::JSGlobalObject::put;
    using VS::JSGlobalObject::putWithAttributes;

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes, bool checkReadOnly,
                           VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    void defineGetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *getter, unsigned attributes) override;
    void defineSetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *setter, unsigned attributes) override;
    VS::JSValue lookupGetter(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupSetter(VS::ExecState *, const VS::Identifier &) override;
    void markChildren(VS::MarkStack &) override;

    VS::JSObject *customGlobalObject = nullptr;
};

class OriginalGlobalObjectProxy : public VS::JSObject {
public:
    OriginalGlobalObjectProxy(VS::RefPtr<VS::Structure> structure, VS::JSGlobalObject *object)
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
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes) override;
    void putWithAttributes(VS::ExecState *, const VS::Identifier &, VS::JSValue, unsigned attributes, bool checkReadOnly,
                           VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    void defineGetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *getter, unsigned attributes) override;
    void defineSetter(VS::ExecState *, const VS::Identifier &, VS::JSObject *setter, unsigned attributes) override;
    VS::JSValue lookupGetter(VS::ExecState *, const VS::Identifier &) override;
    VS::JSValue lookupSetter(VS::ExecState *, const VS::Identifier &) override;
    void markChildren(VS::MarkStack &) override;

    VS::JSGlobalObject *originalGlobalObject;
};

} // namespace VScript

#endif // VSCRIPTGLOBALOBJECT_P_H
