#ifndef VSCRIPTVMETAOBJECT_P_H
#define VSCRIPTVMETAOBJECT_P_H

// Host classes in script. A meta-object wrapper is a constructor: calling or constructing it runs
// the host constructor function it was made with, or else the class's invokable constructors
// (through the object bridge's overload resolution). Its own properties are the keys of the
// class's enumerations (read-only numbers) and "prototype": the host function's "prototype" when
// there is one, else an object of its own that becomes the prototype of every constructed object.
//
// Invariants:
// - A wrapper has either a constructor function or a prototype object, never both, and the
//   prototype object is always an object.

#include "CallData.h"
#include "JSObject.h"

#include <memory>

class VMetaObject;
class VScriptEnginePrivate;

namespace VScript {

class VMetaObjectWrapperObject : public VS::JSObject {
public:
    // Without `ctor` (empty) the wrapper makes its own prototype object.
    VMetaObjectWrapperObject(VS::ExecState *exec, const VMetaObject *metaObject, VS::JSValue ctor,
                             VS::RefPtr<VS::Structure> structure);
    ~VMetaObjectWrapperObject() override;

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    const VMetaObject *value() const { return m_data->value; }
    VS::JSValue ctor() const { return m_data->ctor; }
    VS::JSObject *prototypeObject() const { return m_data->prototype; }

    using VS::JSObject::deleteProperty;
    using VS::JSObject::getOwnPropertySlot;
    using VS::JSObject::put;

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &propertyName, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &propertyName,
                                  VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
             VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &propertyName) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode = VS::EnumerableOnly) override;
    void markChildren(VS::MarkStack &) override;
    VS::CallType getCallData(VS::CallData &) override;
    VS::ConstructType getConstructData(VS::ConstructData &) override;
    // "prototype" may change without a change of shape.
    bool hasUncacheablePropertyLookup() const override { return true; }

private:
    static VS::JSValue call(VS::ExecState *, VS::JSObject *callee, VS::JSValue thisValue,
                            const VS::ArgList &);
    static VS::JSObject *construct(VS::ExecState *, VS::JSObject *callee, const VS::ArgList &);
    VS::JSValue callInHostFrame(VS::ExecState *exec, VS::JSValue thisValue, const VS::ArgList &args,
                                bool construct);
    // The call itself, in the host frame `frame`.
    VS::JSValue execute(VS::ExecState *frame, const VS::ArgList &args);
    // The value of the enumeration key `propertyName`; false when the class has no such key.
    bool enumerationKeyValue(const VS::Identifier &propertyName, int *value) const;

    // Held apart from the cell: the object must fit a heap cell on both word sizes.
    struct Data {
        const VMetaObject *value;
        VS::JSValue ctor;
        VS::JSObject *prototype;
    };
    std::unique_ptr<Data> m_data;
};

static_assert(sizeof(VMetaObjectWrapperObject) <= 8 * sizeof(void *),
              "a meta-object wrapper fits a heap cell");

// The wrapper of `metaObject` (VScriptEngine::newVMetaObject); null for a null class.
VS::JSValue newVMetaObject(VScriptEnginePrivate *engine, const VMetaObject *metaObject, VS::JSValue ctor);

// The wrappers' prototype (a wrapper of the core library's namespace, with "className") and
// their shape.
void installMetaObjectPrototype(VScriptEnginePrivate *engine, VS::ExecState *exec);

} // namespace VScript

#endif // VSCRIPTVMETAOBJECT_P_H
