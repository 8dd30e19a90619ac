/*
 * Makes host objects usable from script and ties the lifetimes of both sides together. A
 * VObjectDelegate answers property access on a wrapper by searching the host's meta-object,
 * dynamic properties and children, and caches the function objects it creates. For hosts with
 * reusable wrappers or signal handlers, engine->objectDataMap holds a VObjectData with the wrapper
 * records and the connection manager; an entry goes when its host is destroyed or the bridge is
 * deleted. During collection markHostObjectBridge decides which connections and wrappers survive,
 * and host deletions requested while the heap is busy wait in a queue until
 * disposePendingHostObjects runs.
 */
#include "vscriptvobject_p.h"

#include "vscriptconnectionmanager_p.h"

#include "vscriptengine_p.h"
#include "vscripttypeinfo_p.h"
#include "vscriptvobjectmethod_p.h"

#include <vlogging.h>
#include <vobject_p.h>
#include <vvariant.h>

#include "ArgList.h"
#include "CallData.h"
#include "Collector.h"
#include "Error.h"
#include "JSGlobalObject.h"
#include "MarkStack.h"
#include "PropertyNameArray.h"

#include <algorithm>

using namespace VS;

namespace VScript {

namespace {

using Ownership = VScriptEngine::ValueOwnership;
using Options = VScriptEngine::VObjectWrapOptions;

JSValue throwDeletedMember(ExecState *exec, const Identifier &name)
{
    VString text = VLatin1String("cannot access member `") + toVString(name.ustring()) +
                   VLatin1String("' of deleted VObject");
    return throwError(exec, GeneralError, toUString(text));
}

// Decides whether script may see a method. Private ones are always hidden, while protected and
// public ones pass unless an option excludes them. The index of deleteLater is looked up once on
// VObject, and comparing indexes works for derived classes because inherited methods keep their
// index.
bool isAccessible(const VMetaMethod &method, Options options)
{
    static const int deleteLaterIndex = VObject::staticMetaObject.indexOfMethod("deleteLater()");
    if (method.access() == VMetaMethod::Private)
        return false;
    if ((options & VScriptEngine::NoDeleteLater) && method.methodIndex() == deleteLaterIndex)
        return false;
    if ((options & VScriptEngine::NoSlots) && method.methodType() == VMetaMethod::Slot)
        return false;
    return true;
}

int lowestMethod(const VMetaObject *meta, Options options)
{
    // Method indexes run from the base classes down, so starting at methodOffset leaves out the
    // inherited ones: with an offset of 10, methods 0 to 9 are skipped.
    return (options & VScriptEngine::NoInheritedMethods) ? meta->methodOffset() : 0;
}

bool allowsProperty(const VMetaObject *meta, int index, Options options)
{
    return !(options & VScriptEngine::NoInheritedProperties) || index >= meta->propertyOffset();
}

// The accessible, allowed method with this full signature; -1 when none.
int methodBySignature(const VMetaObject *meta, const VByteArray &name, Options options)
{
    // Normalising lets script write a signature with extra spaces, so that "f( int )" finds the
    // method "f(int)".
    VByteArray signature = VMetaObject::normalizedSignature(name.constData());
    int index = meta->indexOfMethod(signature.constData());
    // A failed lookup gives -1, which the first comparison also catches because lowestMethod is
    // never negative.
    if (index < lowestMethod(meta, options) || index > maximumMethodIndex ||
        !isAccessible(meta->method(index), options))
        return -1;
    return index;
}

// The highest accessible, allowed method of this name; -1 when none.
int methodByName(const VMetaObject *meta, const VByteArray &name, Options options)
{
    size_t length = size_t(name.size());
    int highest = std::min(meta->methodCount() - 1, maximumMethodIndex);
    // Counting down makes a method of the derived class win over one of the same name in a base
    // class, and the last declared overload win within a class.
    for (int index = highest, lowest = lowestMethod(meta, options); index >= lowest; --index) {
        VMetaMethod method = meta->method(index);
        const char *signature = method.signature();
        // The '(' test demands the whole name: "set" matches "set(int)" but not "setValue(int)".
        // It is evaluated after the prefix has matched, so the signature is long enough to be read
        // at that position.
        if (std::strncmp(signature, name.constData(), length) == 0 && signature[length] == '(' &&
            isAccessible(method, options))
            return index;
    }
    return -1;
}

// The allowed, scriptable property of this name; -1 when none.
int scriptableProperty(const VMetaObject *meta, VObject *object, const VByteArray &name, Options options)
{
    // The index cap keeps out properties whose index exceeds maximumPropertyIndex; they are
    // treated as missing. A class may also refuse scripting per object, hence the object passed to
    // isScriptable.
    int index = meta->indexOfProperty(name.constData());
    if (index < 0 || index > maximumPropertyIndex || !allowsProperty(meta, index, options) ||
        !meta->property(index).isScriptable(object))
        return -1;
    return index;
}

// The result points into the host's own list of dynamic properties, so use it before anything can
// change that list.
const VVariant *dynamicProperty(VObject *object, const VByteArray &name)
{
    for (const auto &entry : VObjectPrivate::get(object)->dynamicProperties) {
        if (entry.first == name)
            return &entry.second;
    }
    return nullptr;
}

VObject *childNamed(VObject *object, const VByteArray &name)
{
    VString text = VString::fromLatin1(name.constData(), name.size());
    // Looks at direct children only, not at deeper descendants. When several share a name, the
    // first in child order is taken.
    for (VObject *child : object->children()) {
        if (child->objectName() == text)
            return child;
    }
    return nullptr;
}

int objectDestroyedSlot()
{
    // Looked up once and shared by the connect in vobjectData and the disconnect in
    // deleteHostObjectBridge, which have to name the same slot.
    static const int index = VScriptEngine::staticMetaObject.indexOfSlot("_v_objectDestroyed(VObject*)");
    return index;
}

} // namespace

VObjectDelegate *vobjectDelegateOf(JSValue value)
{
    if (!value.isObject() || !asObject(value)->inherits(&VScriptObject::info))
        return nullptr;
    VScriptObjectDelegate *delegate = static_cast<VScriptObject *>(asObject(value))->delegate();
    if (!delegate || delegate->type() != VScriptObjectDelegate::WrappedObjectDelegate)
        return nullptr;
    return static_cast<VObjectDelegate *>(delegate);
}

VObject *vobjectFromValue(JSValue value)
{
    // Null has two meanings here: the value is no host object wrapper, or it is one whose host is
    // gone. Callers that must tell them apart should use vobjectDelegateOf.
    VObjectDelegate *delegate = vobjectDelegateOf(value);
    return delegate ? delegate->value() : nullptr;
}

// ---- the delegate

VObjectDelegate::VObjectDelegate(VScriptEnginePrivate *engine, VObject *object, Ownership ownership,
                                 Options options)
    : m_engine(engine), m_object(object), m_ownership(ownership), m_options(options)
{
}

// Runs when the wrapper gives up its delegate. A host that is already gone needs no work;
// otherwise the wrapper's record is removed first, so that findWrapper cannot return a dead
// object. A script-owned host is then deleted, and an auto-owned one only if it has no parent at
// this moment.
VObjectDelegate::~VObjectDelegate()
{
    VObject *object = m_object.object();
    if (!object)
        return;
    if (VObjectData *data = vobjectData(m_engine, object, false))
        data->unregisterWrapper(m_wrapper);
    if (m_ownership == VScriptEngine::ScriptOwned ||
        (m_ownership == VScriptEngine::AutoOwned && !object->parent()))
        disposeHostObject(m_engine, object);
}

// Points an existing wrapper at another host, or at the same one with new ownership or options.
// The old record is removed and a new one written, because findWrapper compares ownership and
// options exactly and a stale record would match the wrong requests.
void VObjectDelegate::rebind(VObject *object, Ownership ownership, Options options)
{
    VObject *previous = m_object.object();
    bool hadRecord = false;
    if (previous) {
        if (VObjectData *data = vobjectData(m_engine, previous, false)) {
            // Has to be looked up before unregisterWrapper erases it. A wrapper that could be
            // reused before stays reusable afterwards, even if the new options do not ask for it.
            auto found =
                std::find_if(data->wrappers.begin(), data->wrappers.end(),
                             [this](const VObjectWrapperRecord &r) { return r.object == m_wrapper; });
            hadRecord = found != data->wrappers.end();
            data->unregisterWrapper(m_wrapper);
        }
    }
    // Cached functions carry method and property indexes that are valid for one class. They
    // survive when old and new host have the same meta-object; if the old host is gone its class
    // cannot be compared, so the cache is dropped as well.
    if (!previous || !object || previous->metaObject() != object->metaObject())
        m_members.reset();
    m_object = VWeakObjectReference(object);
    m_ownership = ownership;
    m_options = options;
    // ReuseWrapper is stripped from the recorded options because newVObject strips it from the
    // options it searches with. Leaving the bit in would keep this record from ever matching.
    if (object && (hadRecord || (options & VScriptEngine::ReuseWrapper)))
        vobjectData(m_engine, object, true)
            ->registerWrapper(m_wrapper, ownership, options & ~VScriptEngine::ReuseWrapper);
}

// The returned pointer refers into the vector, so it is valid only until the next cacheMember or
// uncacheMember call.
const VObjectDelegate::CachedMember *VObjectDelegate::findCachedMember(const Identifier &name) const
{
    if (!m_members)
        return nullptr;
    for (const CachedMember &member : *m_members) {
        if (member.name == name)
            return &member;
    }
    return nullptr;
}

VxPropertyFunction *VObjectDelegate::cachedPropertyFunction(const CachedMember *member) const
{
    // isPropertyFunction was set from a class check when the entry was stored, which is what makes
    // this cast valid.
    return member && member->isPropertyFunction ? static_cast<VxPropertyFunction *>(asObject(member->value))
                                                : nullptr;
}

JSValue VObjectDelegate::cachedMember(const Identifier &name) const
{
    const CachedMember *member = findCachedMember(name);
    return member ? member->value : JSValue();
}

void VObjectDelegate::cacheMember(const Identifier &name, JSValue value)
{
    bool isPropertyFunction = value.isObject() && asObject(value)->inherits(&VxPropertyFunction::info);
    if (!m_members)
        m_members.reset(new std::vector<CachedMember>);
    // Replaces an existing entry instead of adding a second one, so each name occurs at most once
    // and the first hit in a search is the current value.
    for (CachedMember &member : *m_members) {
        if (member.name == name) {
            member.value = value;
            member.isPropertyFunction = isPropertyFunction;
            return;
        }
    }
    m_members->push_back(CachedMember{name, value, isPropertyFunction});
}

bool VObjectDelegate::uncacheMember(const Identifier &name)
{
    if (!m_members)
        return false;
    auto found = std::find_if(m_members->begin(), m_members->end(),
                              [&](const CachedMember &m) { return m.name == name; });
    if (found == m_members->end())
        return false;
    m_members->erase(found);
    return true;
}

JSValue VObjectDelegate::propertyFunction(ExecState *exec, const VMetaObject *meta, int index,
                                          const Identifier &name)
{
    // One function object per property and wrapper. An entry under this name that is no property
    // function is not returned but overwritten by cacheMember below.
    if (VxPropertyFunction *cached = cachedPropertyFunction(findCachedMember(name)))
        return cached;
    JSValue function = new (exec) VxPropertyFunction(exec, meta, index, name);
    cacheMember(name, function);
    return function;
}

// Resolves a name in a fixed order: cached members, a full method signature, a property, a dynamic
// property, a method by bare name, a child object, and last the object's own storage. Earlier
// kinds hide later ones, so changing the order changes what existing scripts see; put has to agree
// with it.
bool VObjectDelegate::getOwnPropertySlot(VScriptObject *object, ExecState *exec, const Identifier &name,
                                         PropertySlot &slot)
{
    VObject *host = m_object.object();
    if (!host) {
        slot.setValue(throwDeletedMember(exec, name));
        // Reports the member as found although an error was thrown, which ends the lookup here
        // instead of letting it continue along the prototype chain.
        return true;
    }
    if (const CachedMember *cached = findCachedMember(name)) {
        // Property functions are installed as getters, so the host's current value is read on each
        // access. Other cached entries are plain values and are returned as they are.
        if (VxPropertyFunction *function = cachedPropertyFunction(cached))
            slot.setGetterSlot(function);
        else
            slot.setValue(cached->value);
        return true;
    }
    VByteArray member;
    // Host member names are compared as Latin-1 bytes, so a name that cannot be expressed that way
    // can only be in the object's own storage.
    if (!latin1MemberName(name, member))
        return VScriptObjectDelegate::getOwnPropertySlot(object, exec, name, slot);
    const VMetaObject *meta = host->metaObject();

    // A parenthesis marks a full signature, such as "f(int)", which selects one particular
    // overload. If no method fits, the search goes on, since a dynamic property may have such a
    // name.
    if (member.contains('(')) {
        int index = methodBySignature(meta, member, m_options);
        if (index >= 0) {
            JSValue function = new (exec) VxFunction(exec, object, index, false, name);
            cacheMember(name, function);
            slot.setValue(function);
            return true;
        }
    }
    int property = scriptableProperty(meta, host, member, m_options);
    if (property >= 0) {
        slot.setGetterSlot(asObject(propertyFunction(exec, meta, property, name)));
        return true;
    }
    if (const VVariant *dynamic = dynamicProperty(host, member)) {
        // Converted afresh on each read and not cached, so changes made on the host side show up
        // in script.
        slot.setValue(VScriptEnginePrivate::zelkValueFromVariant(exec, *dynamic));
        return true;
    }
    int method = methodByName(meta, member, m_options);
    if (method >= 0) {
        JSValue function = new (exec) VxFunction(exec, object, method, true, name);
        // Caching makes repeated reads of the method yield the same function object, so that
        // comparing it with itself holds in script.
        cacheMember(name, function);
        slot.setValue(function);
        return true;
    }
    if (!(m_options & VScriptEngine::NoChildObjects)) {
        if (VObject *child = childNamed(host, member)) {
            // Wrapped as host-owned, so that collecting the child's wrapper never deletes the
            // child. ReuseWrapper lets repeated reads return the same wrapper as long as its
            // record exists.
            slot.setValue(newVObject(m_engine, child, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper));
            return true;
        }
    }
    return VScriptObjectDelegate::getOwnPropertySlot(object, exec, name, slot);
}

bool VObjectDelegate::getOwnPropertyDescriptor(VScriptObject *object, ExecState *exec, const Identifier &name,
                                               PropertyDescriptor &descriptor)
{
    const unsigned hostMember = 0x1000;
    VObject *host = m_object.object();
    if (!host) {
        throwDeletedMember(exec, name);
        return false;
    }
    VByteArray member;
    if (!latin1MemberName(name, member))
        return VScriptObjectDelegate::getOwnPropertyDescriptor(object, exec, name, descriptor);
    const VMetaObject *meta = host->metaObject();
    // Properties are handled before the general lookup below so that describing one does not run
    // its getter. The same function object serves as getter and setter, and the attributes come
    // from the meta-property alone.
    int property = scriptableProperty(meta, host, member, m_options);
    if (property >= 0) {
        JSValue function = propertyFunction(exec, meta, property, name);
        unsigned attributes = Getter | Setter | DontDelete | hostMember;
        if (!meta->property(property).isWritable())
            attributes |= ReadOnly;
        descriptor.setAccessorDescriptor(function, function, attributes);
        if (attributes & ReadOnly)
            descriptor.setWritable(false);
        return true;
    }
    PropertySlot slot(object);
    // For the remaining kinds the normal lookup supplies the value, and the checks after it work
    // out which kind it was in order to choose the attributes.
    if (!getOwnPropertySlot(object, exec, name, slot))
        return false;
    JSValue value = slot.getValue(exec, name);
    // Obtaining the value may have thrown; in that case there is nothing valid to describe.
    if (exec->hadException())
        return false;
    if (value.isObject() && asObject(value)->inherits(&VxFunction::info)) {
        unsigned attributes = hostMember;
        if (m_options & VScriptEngine::HideMethodsFromEnumeration)
            attributes |= DontEnum;
        descriptor.setDescriptor(value, attributes);
        return true;
    }
    if (dynamicProperty(host, member)) {
        descriptor.setDescriptor(value, hostMember);
        return true;
    }
    // Children cannot be replaced or deleted by script and stay out of enumeration, in line with
    // getOwnPropertyNames, which does not list them.
    if (!(m_options & VScriptEngine::NoChildObjects) && childNamed(host, member)) {
        descriptor.setDescriptor(value, ReadOnly | DontEnum | DontDelete);
        return true;
    }
    return VScriptObjectDelegate::getOwnPropertyDescriptor(object, exec, name, descriptor);
}

// Routes a write to where a read of the name would look. Properties are written to the host, while
// a write to a method name only changes this wrapper's cache and leaves the host and its other
// wrappers alone.
void VObjectDelegate::put(VScriptObject *object, ExecState *exec, const Identifier &name, JSValue value,
                          PutPropertySlot &slot)
{
    VObject *host = m_object.object();
    if (!host) {
        throwDeletedMember(exec, name);
        return;
    }
    // A property written before: its function is cached (a cache entry under a property's name is
    // always its function).
    if (VxPropertyFunction *cached = cachedPropertyFunction(findCachedMember(name))) {
        cached->writeThroughWrapper(exec, object, host, value);
        return;
    }
    VByteArray member;
    if (!latin1MemberName(name, member)) {
        VScriptObjectDelegate::put(object, exec, name, value, slot);
        return;
    }
    const VMetaObject *meta = host->metaObject();
    // Shadows the method: after `o.f = 1` the cache answers 1 for f, and after `delete o.f` the
    // entry is gone and the next read finds the host method again.
    if (member.contains('(') && methodBySignature(meta, member, m_options) >= 0) {
        cacheMember(name, value);
        return;
    }
    int property = scriptableProperty(meta, host, member, m_options);
    if (property >= 0) {
        JSValue function = propertyFunction(exec, meta, property, name);
        static_cast<VxPropertyFunction *>(asObject(function))->writeThroughWrapper(exec, object, host, value);
        return;
    }
    if (methodByName(meta, member, m_options) >= 0) {
        cacheMember(name, value);
        return;
    }
    // Reached when the name is neither a property nor a method. An existing dynamic property is
    // updated, and with CreateDynamicProperties a new one is created on the host instead of in the
    // script object.
    if (dynamicProperty(host, member) || (m_options & VScriptEngine::CreateDynamicProperties)) {
        host->setProperty(member.constData(), VScriptEnginePrivate::toVariant(exec, value));
        return;
    }
    VScriptObjectDelegate::put(object, exec, name, value, slot);
}

// Removes what script may remove: cached methods or values written over them, dynamic properties,
// and the object's own storage. Declared properties are refused whether or not they are cached
// yet, so the answer does not depend on an earlier read.
bool VObjectDelegate::deleteProperty(VScriptObject *object, ExecState *exec, const Identifier &name)
{
    VObject *host = m_object.object();
    if (!host) {
        throwDeletedMember(exec, name);
        return false;
    }
    VByteArray member;
    if (!latin1MemberName(name, member))
        return VScriptObjectDelegate::deleteProperty(object, exec, name);
    const VMetaObject *meta = host->metaObject();
    if (cachedMember(name)) {
        // An entry under a property's name holds its accessor function. Dropping that would not
        // remove the property, so the deletion is refused.
        if (meta->indexOfProperty(member.constData()) >= 0)
            return false;
        uncacheMember(name);
        return true;
    }
    if (scriptableProperty(meta, host, member, m_options) >= 0)
        return false;
    if (dynamicProperty(host, member)) {
        // Setting an invalid variant is how a dynamic property is removed from a host object.
        host->setProperty(member.constData(), VVariant());
        return true;
    }
    return VScriptObjectDelegate::deleteProperty(object, exec, name);
}

void VObjectDelegate::getOwnPropertyNames(VScriptObject *object, ExecState *exec, PropertyNameArray &names,
                                          EnumerationMode mode)
{
    VObject *host = m_object.object();
    if (!host) {
        throwError(exec, GeneralError, "cannot get property names of deleted VObject");
        return;
    }
    const VMetaObject *meta = host->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        VMetaProperty property = meta->property(i);
        // The last condition handles a property redeclared in a derived class: if a name exists at
        // index 2 and again at 7, the lookup yields 7, so index 2 is skipped and the name is added
        // once from the declared properties.
        if (!allowsProperty(meta, i, m_options) || !property.isScriptable(host) || !property.isReadable() ||
            meta->indexOfProperty(property.name()) != i)
            continue;
        names.add(Identifier(exec, property.name()));
    }
    for (const auto &entry : VObjectPrivate::get(host)->dynamicProperties)
        names.add(Identifier(exec, entry.first.constData()));
    if (!(m_options & VScriptEngine::HideMethodsFromEnumeration)) {
        // Methods are listed by full signature, so the overloads f(int) and f(double) appear as
        // two names. getOwnPropertySlot resolves either of them through its signature branch.
        for (int i = lowestMethod(meta, m_options); i < meta->methodCount(); ++i) {
            VMetaMethod method = meta->method(i);
            if (isAccessible(method, m_options))
                names.add(Identifier(exec, method.signature()));
        }
    }
    VScriptObjectDelegate::getOwnPropertyNames(object, exec, names, mode);
}

void VObjectDelegate::markChildren(VScriptObject *object, MarkStack &markStack)
{
    // The collector does not know this cache, so its entries have to be marked here. Values that
    // are no cells, such as small numbers, have nothing to mark.
    if (m_members) {
        for (const CachedMember &member : *m_members) {
            if (member.value.isCell())
                markStack.append(member.value);
        }
    }
    VScriptObjectDelegate::markChildren(object, markStack);
}

bool VObjectDelegate::compareToObject(VScriptObject *, ExecState *, JSObject *other)
{
    // Identity is that of the host: two wrappers made with different ownership or options are
    // still equal when they stand for the same object.
    VObjectDelegate *delegate = vobjectDelegateOf(other);
    return delegate && delegate->value() == value();
}

// ---- the data per host object

VObjectData::~VObjectData()
{
    if (connectionManager)
        connectionManager->dispose();
}

bool VObjectData::addSignalHandler(VObject *sender, int signalIndex, JSValue receiver, JSValue function,
                                   JSValue senderWrapper, int type)
{
    // Created with the first handler, so hosts that are only wrapped carry no manager. The other
    // connection methods therefore accept a null one.
    if (!connectionManager)
        connectionManager = new VObjectConnectionManager(engine);
    return connectionManager->addSignalHandler(sender, signalIndex, receiver, function, senderWrapper, type);
}

bool VObjectData::removeSignalHandler(VObject *sender, int signalIndex, JSValue receiver, JSValue function)
{
    return connectionManager &&
           connectionManager->removeSignalHandler(sender, signalIndex, receiver, function);
}

// Ownership and options both have to match exactly. A host wrapped as HostOwned and again as
// AutoOwned has two wrappers, because the ownership decides what happens when each is collected.
VScriptObject *VObjectData::findWrapper(Ownership ownership, Options options) const
{
    for (const VObjectWrapperRecord &record : wrappers) {
        if (record.ownership == ownership && record.options == options)
            return record.object;
    }
    return nullptr;
}

void VObjectData::registerWrapper(VScriptObject *object, Ownership ownership, Options options)
{
    // Does not look for an existing record of the same wrapper; callers search or unregister
    // first.
    wrappers.push_back(VObjectWrapperRecord{object, ownership, options});
}

void VObjectData::unregisterWrapper(VScriptObject *object)
{
    wrappers.erase(std::remove_if(wrappers.begin(), wrappers.end(),
                                  [object](const VObjectWrapperRecord &r) { return r.object == object; }),
                   wrappers.end());
}

void VObjectData::clearConnectionMarkBits()
{
    if (connectionManager)
        connectionManager->clearMarkBits();
}

int VObjectData::markConnections(MarkStack &markStack)
{
    // The count drives the loop in markHostObjectBridge; without a manager it is 0, which lets
    // that loop end.
    return connectionManager ? connectionManager->mark(markStack) : 0;
}

void VObjectData::removeUnmarkedConnections(VObject *object)
{
    if (connectionManager)
        connectionManager->removeUnmarkedConnections(object);
}

// Treats the wrapper records as weak or strong depending on ownership. A wrapper already reached
// by the collector keeps its record. An unreached one is dropped if its collection is meant to
// delete the host, that is, when it is script-owned or auto-owned without a parent. The others are
// marked, so the same wrapper can be found again while the host lives.
void VObjectData::markWrappers(MarkStack &markStack, VObject *object)
{
    auto keep = [&](const VObjectWrapperRecord &record) {
        if (Heap::isCellMarked(record.object))
            return true;
        if (record.ownership == VScriptEngine::ScriptOwned ||
            (record.ownership == VScriptEngine::AutoOwned && !object->parent()))
            return false;
        markStack.append(record.object);
        return true;
    };
    wrappers.erase(std::remove_if(wrappers.begin(), wrappers.end(),
                                  [&](const VObjectWrapperRecord &r) { return !keep(r); }),
                   wrappers.end());
}

VObjectData *vobjectData(VScriptEnginePrivate *engine, VObject *object, bool create)
{
    auto found = engine->objectDataMap.find(object);
    if (found != engine->objectDataMap.end())
        return found->second;
    if (!create)
        return nullptr;
    VObjectData *data = new VObjectData(engine);
    engine->objectDataMap[object] = data;
    // Connects the host's first signal, its destruction notice, to the engine slot. This happens
    // once per map entry; without it the map would keep a pointer to a deleted host as its key.
    VMetaObject::connect(object, 0, engine->q(), objectDestroyedSlot());
    return data;
}

// ---- wrapping

JSValue newVObject(VScriptEnginePrivate *engine, VObject *object, Ownership ownership, Options options)
{
    if (!object)
        return jsNull();
    // The bridge data is made when a wrapper is to be reused (or a signal connected): a plain
    // wrapper needs none, its delegate's weak pointer tells it when the object is gone.
    Options recorded = options & ~VScriptEngine::ReuseWrapper;
    VObjectData *data = vobjectData(engine, object, options & VScriptEngine::ReuseWrapper);
    // Both conditions are needed: data can exist because of a signal handler or an earlier wrapper
    // although this call did not ask for reuse, and such a call has to get a wrapper of its own.
    if (data && (options & VScriptEngine::ReuseWrapper)) {
        if (VScriptObject *existing = data->findWrapper(ownership, recorded))
            return existing;
    }
    VObjectDelegate *delegate = new VObjectDelegate(engine, object, ownership, options);
    VScriptObject *wrapper =
        new (engine->currentFrame) VScriptObject(engine->vobjectWrapperStructure, delegate);
    // The delegate finds its record by this pointer when it is rebound or destroyed, so it has to
    // be set before the wrapper is registered.
    delegate->setWrapper(wrapper);
    if (options & VScriptEngine::ReuseWrapper)
        data->registerWrapper(wrapper, ownership, recorded);
    // Walks from the host's own class towards the base and takes the first prototype set for a
    // registered pointer type. For a class B derived from A it tries "B*" and then "A*"; if
    // neither has one, the default from the structure stays.
    for (const VMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        int type = VMetaType::type(VByteArray(meta->className()) + "*");
        if (!type)
            continue;
        VScriptTypeInfo *info = engine->typeInfo(type);
        if (info && info->prototype) {
            wrapper->setPrototype(info->prototype);
            break;
        }
    }
    return wrapper;
}

JSValue newVObject(VScriptEnginePrivate *engine, JSObject *object, VObject *hostObject, Ownership ownership,
                   Options options)
{
    if (!object->inherits(&VScriptObject::info))
        return JSValue();
    VScriptObject *wrapper = static_cast<VScriptObject *>(object);
    // A wrapper of a host object keeps its delegate, which lets rebind update the records and
    // possibly keep the member cache. Other VScriptObjects get a new delegate in place of theirs.
    if (VObjectDelegate *delegate = vobjectDelegateOf(wrapper)) {
        delegate->rebind(hostObject, ownership, options);
        return wrapper;
    }
    VObjectDelegate *delegate = new VObjectDelegate(engine, hostObject, ownership, options);
    delegate->setWrapper(wrapper);
    wrapper->setDelegate(delegate);
    // A null host is accepted and simply not recorded; the wrapper then acts like one whose host
    // was deleted and throws on member access.
    if (hostObject && (options & VScriptEngine::ReuseWrapper))
        vobjectData(engine, hostObject, true)
            ->registerWrapper(wrapper, ownership, options & ~VScriptEngine::ReuseWrapper);
    return wrapper;
}

bool refuseSignalHandlerWhileBusy(VScriptEnginePrivate *engine)
{
    // True tells the caller not to run the handler, since script must not execute while the heap
    // is being collected.
    if (!engine->isCollecting())
        return false;
    vWarning("%s", "VxScript: can't execute signal handler during GC");
    return true;
}

void warnUnregisteredSignalParameter(const char *typeName, const char *className, const char *signature)
{
    vWarning(
        "VScriptEngine: Unable to handle unregistered datatype '%s' when invoking handler of signal %s::%s",
        typeName, className, signature);
}

void installHostObjectBridge(VScriptEnginePrivate *engine, ExecState *exec)
{
    installSignalFunctions(engine, exec);
    installVObjectPrototype(engine, exec);
}

// ---- deletions asked for by finalisers

void disposeHostObject(VScriptEnginePrivate *engine, VObject *object)
{
    // Without global data the heap is being torn down: its finalisers are still running.
    if (!engine->globalData || engine->globalData->heap.isBusy()) {
        // Queued as a weak reference, because the object may be deleted by other means, for
        // example by its parent, before the queue is worked off.
        engine->pendingHostObjectDeletions.push_back(VWeakObjectReference(object));
        return;
    }
    delete object;
}

void disposePendingHostObjects(VScriptEnginePrivate *engine)
{
    // Missing global data does not stop this function, unlike disposeHostObject, which queues in
    // that case. Deletions put off during heap teardown can thus be carried out once it is over.
    if (engine->pendingHostObjectDeletions.empty() ||
        (engine->globalData && engine->globalData->heap.isBusy()))
        return;
    // A deletion may finalise more wrappers and queue more objects.
    while (!engine->pendingHostObjectDeletions.empty()) {
        std::vector<VWeakObjectReference> pending;
        // Each round works on a private copy, so that deletions queued meanwhile go into the now
        // empty engine list and cannot invalidate this iteration; the outer loop picks them up.
        pending.swap(engine->pendingHostObjectDeletions);
        // A reference whose object died in the meantime yields null, and deleting null does
        // nothing. This covers a parent and its child queued in the same batch.
        for (const VWeakObjectReference &reference : pending)
            delete reference.object();
    }
}

// ---- the engine's parts

void markHostObjectBridge(VScriptEnginePrivate *engine, MarkStack &markStack)
{
    // Old mark bits have to go first, or connections marked in the previous collection would count
    // as alive in this one.
    for (auto &entry : engine->objectDataMap)
        entry.second->clearConnectionMarkBits();
    int marked;
    // Repeats until a pass marks nothing, because marking one connection can make objects
    // reachable that keep another alive. If the first pass marks two connections and the second
    // one more, a third pass returning 0 ends the loop. Draining before each pass makes those
    // newly reached objects visible to it.
    do {
        markStack.drain();
        marked = 0;
        for (auto &entry : engine->objectDataMap)
            marked += entry.second->markConnections(markStack);
    } while (marked);
    markStack.drain();
    // Waits for the loop to settle: a connection left unmarked by an early pass may still be
    // marked by a later one.
    for (auto &entry : engine->objectDataMap)
        entry.second->removeUnmarkedConnections(entry.first);
    // Runs last because markWrappers asks which wrappers are already marked, including those
    // reached only through connections.
    for (auto &entry : engine->objectDataMap)
        entry.second->markWrappers(markStack, entry.first);
}

void deleteHostObjectBridge(VScriptEnginePrivate *engine)
{
    // The engine is only a VObject by now: its own part is already gone.
    std::map<VObject *, VObjectData *> map;
    // Empties the engine's map before anything is deleted, so that a lookup made during the
    // deletions finds no entry that is half destroyed.
    map.swap(engine->objectDataMap);
    for (auto &entry : map) {
        // Without the disconnect, a host that outlives the bridge would still notify the engine
        // object when it is destroyed.
        VMetaObject::disconnect(entry.first, 0, engine->q_ptr, objectDestroyedSlot());
        delete entry.second;
    }
}

void hostObjectDestroyed(VScriptEnginePrivate *engine, VObject *object)
{
    // No entry means that the data was removed already or never made, and there is nothing to
    // release.
    auto found = engine->objectDataMap.find(object);
    if (found == engine->objectDataMap.end())
        return;
    VObjectData *data = found->second;
    // Erased before the data is deleted, so code that runs while the connections are disposed
    // cannot reach it through the map.
    engine->objectDataMap.erase(found);
    delete data;
}

} // namespace VScript

// ---- VScriptEngine

VScriptValue VScriptEngine::newVObject(VObject *object, ValueOwnership ownership,
                                       const VObjectWrapOptions &options)
{
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    return d->scriptValueFromZelkValue(VScript::newVObject(d, object, ownership, options));
}

VScriptValue VScriptEngine::newVObject(const VScriptValue &scriptObject, VObject *hostObject,
                                       ValueOwnership ownership, const VObjectWrapOptions &options)
{
    // A value that is no object has nothing to turn into a wrapper, so a new one is made and
    // returned instead.
    if (!scriptObject.isObject())
        return newVObject(hostObject, ownership, options);
    VScriptEnginePrivate *d = VScriptEnginePrivate::get(this);
    VScript::APIShim shim(d);
    JSValue value = d->scriptValueToZelkValue(scriptObject);
    JSValue result = VScript::newVObject(d, asObject(value), hostObject, ownership, options);
    if (!result) {
        vWarning("%s", "VScriptEngine::newVObject(): changing class of non-VScriptObject not supported");
        return VScriptValue();
    }
    // The object was converted in place, so the caller gets back the same value it passed in.
    return scriptObject;
}
