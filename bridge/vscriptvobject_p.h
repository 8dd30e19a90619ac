#ifndef VSCRIPTVOBJECT_P_H
#define VSCRIPTVOBJECT_P_H

// Host objects in script. A wrapper is a VScriptObject whose delegate (VObjectDelegate) shows the
// host object's properties, dynamic properties, methods and named children as script members;
// VObjectData is what the engine keeps per host object (its reusable wrappers and its signal
// connections, run by a VObjectConnectionManager).
//
// Invariants:
// - A VObjectData exists for a host object from its first wrapping or connection until the
//   object's destroyed() signal (or the engine's end); it is found in the engine's objectDataMap.
// - A wrapper record names a wrapper whose delegate wraps that record's host object; a delegate
//   that goes away, or is bound to another object, takes its record with it.
// - A member cache entry is a function made for this wrapper's current class, or a value the
//   script assigned over a method; it is emptied when the wrapper is bound to another class.
// - A connection manager is deleted only when no handler of it runs: deleting it during a run
//   (a handler deleted the sender) is deferred to the run's end.

#include "vscriptengine.h"
#include "vscriptobject_p.h"

#include <vobject.h>
#include <vpointer.h>

#include "Identifier.h"
#include "JSValue.h"

#include <memory>
#include <vector>

namespace VS {
class MarkStack;
}

class VScriptEnginePrivate;

namespace VScript {

class VObjectConnectionManager;
class VxPropertyFunction;

// Per wrapper: the host object, how it is owned and which members it shows.
class VObjectDelegate : public VScriptObjectDelegate {
public:
    VObjectDelegate(VScriptEnginePrivate *engine, VObject *object, VScriptEngine::ValueOwnership ownership,
                    VScriptEngine::VObjectWrapOptions options);
    // Deletes a ScriptOwned object, and an AutoOwned one without parent (queued while the heap is
    // busy), and takes the wrapper's reuse record away.
    ~VObjectDelegate() override;

    Type type() const override { return WrappedObjectDelegate; }

    bool getOwnPropertySlot(VScriptObject *, VS::ExecState *, const VS::Identifier &,
                            VS::PropertySlot &) override;
    bool getOwnPropertyDescriptor(VScriptObject *, VS::ExecState *, const VS::Identifier &,
                                  VS::PropertyDescriptor &) override;
    void put(VScriptObject *, VS::ExecState *, const VS::Identifier &, VS::JSValue,
             VS::PutPropertySlot &) override;
    bool deleteProperty(VScriptObject *, VS::ExecState *, const VS::Identifier &) override;
    void getOwnPropertyNames(VScriptObject *, VS::ExecState *, VS::PropertyNameArray &,
                             VS::EnumerationMode) override;
    void markChildren(VScriptObject *, VS::MarkStack &) override;
    bool compareToObject(VScriptObject *, VS::ExecState *, VS::JSObject *) override;

    VObject *value() const { return m_object.object(); }
    VScriptEngine::ValueOwnership ownership() const { return m_ownership; }
    VScriptEngine::VObjectWrapOptions options() const { return m_options; }
    // Binds the delegate to another object: a new class empties the member cache.
    void rebind(VObject *object, VScriptEngine::ValueOwnership ownership,
                VScriptEngine::VObjectWrapOptions options);
    void setWrapper(VScriptObject *wrapper) { m_wrapper = wrapper; }

    // The member cache, keyed by interned name.
    VS::JSValue cachedMember(const VS::Identifier &name) const;
    void cacheMember(const VS::Identifier &name, VS::JSValue value);
    bool uncacheMember(const VS::Identifier &name);

private:
    struct CachedMember {
        VS::Identifier name;
        VS::JSValue value;
        // The value is a property's function: every access of the property asks.
        bool isPropertyFunction;
    };
    const CachedMember *findCachedMember(const VS::Identifier &name) const;
    VxPropertyFunction *cachedPropertyFunction(const CachedMember *member) const;

    VS::JSValue propertyFunction(VS::ExecState *exec, const VMetaObject *meta, int index,
                                 const VS::Identifier &name);

    VScriptEnginePrivate *m_engine;
    VScriptObject *m_wrapper = nullptr;
    VWeakObjectReference m_object;
    VScriptEngine::ValueOwnership m_ownership;
    VScriptEngine::VObjectWrapOptions m_options;
    std::unique_ptr<std::vector<CachedMember>> m_members;
};

struct VObjectWrapperRecord {
    VScriptObject *object;
    VScriptEngine::ValueOwnership ownership;
    VScriptEngine::VObjectWrapOptions options; // without ReuseWrapper
};

// The engine's data on one host object.
class VObjectData {
public:
    explicit VObjectData(VScriptEnginePrivate *engine) : engine(engine) {}
    // Deletes the connection manager, or leaves that to its running handler.
    ~VObjectData();
    VObjectData(const VObjectData &) = delete;
    VObjectData &operator=(const VObjectData &) = delete;

    bool addSignalHandler(VObject *sender, int signalIndex, VS::JSValue receiver, VS::JSValue function,
                          VS::JSValue senderWrapper, int type);
    bool removeSignalHandler(VObject *sender, int signalIndex, VS::JSValue receiver, VS::JSValue function);

    VScriptObject *findWrapper(VScriptEngine::ValueOwnership ownership,
                               VScriptEngine::VObjectWrapOptions options) const;
    void registerWrapper(VScriptObject *object, VScriptEngine::ValueOwnership ownership,
                         VScriptEngine::VObjectWrapOptions options);
    void unregisterWrapper(VScriptObject *object);

    // Collection, in this order for all host objects: clear the connections' mark bits; mark the
    // connections that are live (repeatedly, until a pass marks none); mark the wrappers that
    // must stay (`object` is the host object the data belongs to).
    void clearConnectionMarkBits();
    int markConnections(VS::MarkStack &markStack);
    void removeUnmarkedConnections(VObject *object);
    void markWrappers(VS::MarkStack &markStack, VObject *object);

    VScriptEnginePrivate *engine;
    VObjectConnectionManager *connectionManager = nullptr;
    std::vector<VObjectWrapperRecord> wrappers;
};

// The wrapped host object of a value; null for other values and for gone objects.
VObject *vobjectFromValue(VS::JSValue value);
VObjectDelegate *vobjectDelegateOf(VS::JSValue value);

// Wrapping (VScriptEngine::newVObject).
VS::JSValue newVObject(VScriptEnginePrivate *engine, VObject *object, VScriptEngine::ValueOwnership ownership,
                       VScriptEngine::VObjectWrapOptions options);
// Rebinds an existing VScriptObject; null when `object` is no VScriptObject.
VS::JSValue newVObject(VScriptEnginePrivate *engine, VS::JSObject *object, VObject *hostObject,
                       VScriptEngine::ValueOwnership ownership, VScriptEngine::VObjectWrapOptions options);
VObjectData *vobjectData(VScriptEnginePrivate *engine, VObject *object, bool create);

// The engine's parts of the bridge: the wrappers' prototype and shape, and "connect" and
// "disconnect" on Function.prototype (at construction); the roots (from the engine's marking);
// the bridge data (at the engine's end).
void installHostObjectBridge(VScriptEnginePrivate *engine, VS::ExecState *exec);
// The wrappers' prototype with "toString", "findChild" and "findChildren", and their shape.
void installVObjectPrototype(VScriptEnginePrivate *engine, VS::ExecState *exec);
void hostObjectDestroyed(VScriptEnginePrivate *engine, VObject *object);
void markHostObjectBridge(VScriptEnginePrivate *engine, VS::MarkStack &markStack);
void deleteHostObjectBridge(VScriptEnginePrivate *engine);

// Dispatch refuses to run a signal handler while the heap is busy (collecting, or finalising inside
// an allocation), with a warning; answers whether it refused.
bool refuseSignalHandlerWhileBusy(VScriptEnginePrivate *engine);
// A signal parameter of a type the core does not know reaches the handler as undefined.
void warnUnregisteredSignalParameter(const char *typeName, const char *className, const char *signature);

// Host objects whose deletion a finaliser asked for while the heap was busy are deleted when it is
// idle again.
void disposeHostObject(VScriptEnginePrivate *engine, VObject *object);
void disposePendingHostObjects(VScriptEnginePrivate *engine);

} // namespace VScript

#endif // VSCRIPTVOBJECT_P_H
