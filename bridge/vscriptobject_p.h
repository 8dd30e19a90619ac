#ifndef VSCRIPTOBJECT_P_H
#define VSCRIPTOBJECT_P_H

// VScriptObject: every object the embedding layer makes for the host. It is an ordinary engine
// object that can carry a host-data slot (VScriptValue::setData) and a delegate. The delegate,
// when there is one, takes over lookup, writes, deletion, enumeration, marking, calling,
// construction, instanceof and equality: VScriptObject forwards each of these operations to it and
// to nothing else, so every kind of wrapper (script classes, host objects, variants, declarative
// classes) is one delegate class.
//
// Invariants:
// - The object owns its data record and its delegate; both go when the collector finalises the
//   object. A delegate never outlives its object.
// - An object whose delegate has changed never shares a structure with an object whose lookups
//   were cached: the interpreter's caches would bypass the new delegate otherwise.

#include "JSObject.h"

#include <memory>

namespace VS {
class MarkStack;
class PropertyNameArray;
} // namespace VS

class VScriptObject;

// The behaviour a delegate replaces. Each default is the plain engine object's own behaviour,
// so a delegate overrides only what it changes and calls the default for the rest.
class VScriptObjectDelegate {
public:
    enum Type {
        WrappedObjectDelegate = 0,
        VariantDelegate = 1,
        ClassObjectDelegateType = 2,
        DeclarativeObjectDelegate = 3
    };

    VScriptObjectDelegate();
    virtual ~VScriptObjectDelegate();
    VScriptObjectDelegate(const VScriptObjectDelegate &) = delete;
    VScriptObjectDelegate &operator=(const VScriptObjectDelegate &) = delete;

    virtual Type type() const = 0;

    // The object's own storage: a stored value, a getter/setter entry, or its prototype for
    // "__proto__".
    virtual bool getOwnPropertySlot(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName,
                                    VS::PropertySlot &);
    virtual bool getOwnPropertyDescriptor(VScriptObject *, VS::ExecState *,
                                          const VS::Identifier &propertyName, VS::PropertyDescriptor &);
    virtual void put(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
                     VS::PutPropertySlot &);
    virtual bool deleteProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &propertyName);
    virtual void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &,
                                     VS::EnumerationMode);
    virtual void markChildren(VScriptObject *, VS::MarkStack &);
    virtual VS::CallType getCallData(VScriptObject *, VS::CallData &);
    virtual VS::ConstructType getConstructData(VScriptObject *, VS::ConstructData &);
    // The prototype-chain test of instanceof.
    virtual bool hasInstance(VScriptObject *, VS::ExecState *, VS::JSValue value, VS::JSValue proto);
    // Abstract equality of two distinct objects; the default is identity, so false.
    virtual bool compareToObject(VScriptObject *, VS::ExecState *, VS::JSObject *other);
    // Indexed access (`object[i]` with an array index). The defaults name the index and take the
    // named operations above; a delegate overrides these only to spare indexed access the name.
    virtual bool getOwnPropertySlotByIndex(VScriptObject *, VS::ExecState *, unsigned index,
                                           VS::PropertySlot &);
    virtual void putByIndex(VScriptObject *, VS::ExecState *, unsigned index, VS::JSValue);

private:
    friend class VScriptObject;
    // Set while its object marks its children, so that a delegate marking the object again does
    // not recurse.
    bool m_marking = false;
};

class VScriptObject : public VS::JSObject {
public:
    explicit VScriptObject(VS::RefPtr<VS::Structure> structure);
    // An object born with its delegate: nothing was cached for it, so it keeps the given
    // structure (which the wrappers of one kind share) instead of a private one.
    VScriptObject(VS::RefPtr<VS::Structure> structure, VScriptObjectDelegate *delegate);
    ~VScriptObject() override;

    static const VS::ClassInfo info;
    const VS::ClassInfo *classInfo() const override { return &info; }

    static VS::RefPtr<VS::Structure> createStructure(VS::JSValue prototype)
    {
        return VS::JSObject::createStructure(prototype);
    }

    // The host's data; empty when none.
    VS::JSValue data() const { return m_record ? m_record->data : VS::JSValue(); }
    void setData(VS::JSValue data);

    // Null for a plain object. setDelegate() takes ownership and deletes the previous delegate
    // (unless it is the same one); null makes the object plain again, keeping its own properties.
    VScriptObjectDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(VScriptObjectDelegate *delegate);

    using VS::JSObject::deleteProperty;
    using VS::JSObject::getOwnPropertySlot;
    using VS::JSObject::put;

    bool getOwnPropertySlot(VS::ExecState *, const VS::Identifier &propertyName, VS::PropertySlot &) override;
    bool getOwnPropertySlot(VS::ExecState *, unsigned propertyName, VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VS::ExecState *, const VS::Identifier &propertyName,
                                  VS::PropertyDescriptor &) override;
    void put(VS::ExecState *, const VS::Identifier &propertyName, VS::JSValue,
             VS::PutPropertySlot &) override;
    void put(VS::ExecState *, unsigned propertyName, VS::JSValue) override;
    bool deleteProperty(VS::ExecState *, const VS::Identifier &propertyName) override;
    void getOwnPropertyNames(VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode = VS::EnumerableOnly) override;
    void markChildren(VS::MarkStack &) override;
    VS::CallType getCallData(VS::CallData &) override;
    VS::ConstructType getConstructData(VS::ConstructData &) override;
    bool hasInstance(VS::ExecState *, VS::JSValue value, VS::JSValue proto) override;
    bool compareToObject(VS::ExecState *, VS::JSObject *other) override;
    bool hasUncacheablePropertyLookup() const override { return delegate() != nullptr; }

private:
    // Made on first need: few objects carry host data. The delegate sits in the cell itself (it
    // has room for one word beyond a plain object), so that a wrapper costs one allocation less.
    struct Record {
        VS::JSValue data;
    };

    std::unique_ptr<Record> m_record;
    std::unique_ptr<VScriptObjectDelegate> m_delegate;
};

#endif // VSCRIPTOBJECT_P_H
