#ifndef VSCRIPTOBJECT_P_H
#define VSCRIPTOBJECT_P_H

// A plain object made by the host (VScriptEngine::newObject), with one internal slot for the
// host's data (VScriptValue::setData) and an optional delegate that takes over its property
// access, marking and equality. The slot is marked with the object; empty means no data.

#include "JSObject.h"

#include <memory>

class VScriptObject;

class VScriptObjectDelegate {
public:
    enum Type { WrappedObjectDelegate = 0, VariantDelegate = 1, ClassObjectDelegateType = 2, DeclarativeObjectDelegate = 3 };

    virtual ~VScriptObjectDelegate();
    virtual Type type() const = 0;

    // The defaults are the engine object's own behaviour.
    virtual bool getOwnPropertySlot(VScriptObject *, VS::ExecState *, const VS::Identifier &, VS::PropertySlot &);
    virtual bool getOwnPropertyDescriptor(VScriptObject *, VS::ExecState *, const VS::Identifier &,
                                          VS::PropertyDescriptor &);
    virtual void put(VScriptObject *, VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &);
    virtual bool deleteProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &);
    virtual void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode);
    virtual void markChildren(VScriptObject *, VS::MarkStack &);
    virtual bool compareToObject(VScriptObject *, VS::ExecState *, VS::JSObject *other);
};

class VScriptObject : public VS::JSObject {
public:
    explicit VScriptObject(VS::RefPtr<VS::Structure> structure) : VS::JSObject(std::move(structure)) {}
    ~VScriptObject() override;

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    static VS::RefPtr<VS::Structure> createStructure(VS::JSValue prototype) { return VS::JSObject::createStructure(prototype); }

    VS::JSValue data() const { return d ? d->data : VS::JSValue(); }
    void setData(VS::JSValue data) { record().data = data; }

    VScriptObjectDelegate *delegate() const { return d ? d->delegate : nullptr; }
    // Deletes the previous delegate.
    void setDelegate(VScriptObjectDelegate *delegate);

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &, VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &, VS::JSValue, VS::PutPropertySlot &) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &, VS::EnumerationMode) override;
    bool compareToObject(VS::ExecState *, VS::JSObject *other) override;
    void markChildren(VS::MarkStack &markStack) override;

private:
    // Made on first need, so that a plain object fits a heap cell.
    struct Data {
        VS::JSValue data;
        VScriptObjectDelegate *delegate = nullptr;
        bool marking = false;
    };
    Data &record()
    {
        if (!d)
            d.reset(new Data);
        return *d;
    }

    std::unique_ptr<Data> d;
};

#endif // VSCRIPTOBJECT_P_H
