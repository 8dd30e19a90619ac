// VObject: ownership tree, names, properties, connections and signal emission.

#include "vobject_p.h"

#include "vmetaobject_p.h"

#include <vcoreapplication.h>
#include <vevent.h>
#include <vlogging.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

// ---------------------------------------------------------------------------------------------
// The base class's own description (its layout is fixed, see vobject.h)

const VMetaObject VObject::staticMetaObject{"VObject", nullptr, &VObject::vx_tables};

// Builds the tables on the first call and hands back the same ones afterwards. staticMetaObject
// stores only a pointer to this function, so the class description is not needed until something
// asks for it. The static local is initialised once even when several threads arrive together.
const VMetaObjectTables *VObject::vx_tables()
{
    static const VMetaObjectTables *const tables =
        VMetaClass<VObject>::build(&VObject::staticMetaObject, &VObject::vx_describe);
    return tables;
}

void VObject::vx_describe(VMetaClass<VObject> &meta)
{
    // destroyed() must stay the first method described here: the destructor emits it by the fixed
    // index 0. Anything registered before it would take that index and be emitted in its place.
    meta.signal("destroyed(VObject*)", &VObject::destroyed, nullptr);
    meta.slot("deleteLater()", &VObject::deleteLater);
    meta.property("VString objectName", &VObject::objectName).write(&VObject::setObjectName);
}

// ---------------------------------------------------------------------------------------------
// Shared records

std::mutex &vConnectionMutex()
{
    static std::mutex *mutex = new std::mutex; // never destroyed: objects may die during exit
    return *mutex;
}

// Returns the object's life block with one reference added for the caller, who must deref() it.
// The block outlives the object and its object pointer turns null on destruction, so holders can
// find out that the object is gone. It is created on first request, so objects that are never
// watched pay nothing.
VObjectLifeBlock *VObjectLifeBlock::acquire(const VObject *object)
{
    VObjectPrivate *d = const_cast<VObjectPrivate *>(VObjectPrivate::get(object));
    VObjectLifeBlock *block = d->life.load(std::memory_order_acquire);
    if (!block) {
        auto *fresh = new VObjectLifeBlock;
        fresh->object.store(const_cast<VObject *>(object), std::memory_order_relaxed);
        // Two threads may both see no block and both create one. The exchange lets one win; on
        // failure it loads the winner's pointer into `block`, and the loser deletes its own copy.
        // Both callers therefore end up sharing one block.
        if (d->life.compare_exchange_strong(block, fresh, std::memory_order_acq_rel))
            block = fresh;
        else
            delete fresh;
    }
    // This reference is the caller's. The object's own reference is separate and is dropped in
    // ~VObjectPrivate.
    block->ref();
    return block;
}

namespace {

// Every thread that has a queue, by id, so that objects can be moved to a thread before it first
// processes events. The registry holds one reference to each queue.
struct ThreadRegistry {
    // Guards `queues`; the queues themselves have their own mutex for their events.
    std::mutex mutex;
    std::unordered_map<std::thread::id, VThreadData *> queues;
};

// The registry is allocated once and reached through this function, so it exists whenever the
// first object or thread asks for it, whatever the order of static initialisation.
ThreadRegistry &threadRegistry()
{
    static ThreadRegistry *registry = new ThreadRegistry; // never destroyed: threads end during exit
    return *registry;
}

// The calling thread's queue, carrying one reference that ThreadDataHolder gives back. It is null
// until current() is first called on the thread, and null again once the holder's destructor has
// run.
thread_local VThreadData *currentThreadData = nullptr;

// Gives up a thread's queue when the thread ends. Two references go: the registry's and the one
// kept in currentThreadData. Objects that still belong to the thread hold their own references, so
// the queue stays in memory until the last of them lets go.
struct ThreadDataHolder {
    ~ThreadDataHolder()
    {
        if (!currentThreadData)
            return;
        ThreadRegistry &registry = threadRegistry();
        {
            std::lock_guard<std::mutex> lock(registry.mutex);
            auto it = registry.queues.find(currentThreadData->threadId);
            // The entry is removed only if it still is this thread's own queue, so the registry's
            // reference is dropped exactly when its entry goes.
            if (it != registry.queues.end() && it->second == currentThreadData) {
                registry.queues.erase(it);
                currentThreadData->deref();
            }
        }
        currentThreadData->deref();
        // Cleared so that later thread-exit code calling currentIfAny() gets null instead of a
        // pointer whose reference has been returned.
        currentThreadData = nullptr;
    }
};
thread_local ThreadDataHolder threadDataHolder;

} // namespace

// Finds or creates the queue of a thread and returns it with a reference for the caller. The
// thread need not have used the library yet: when it later calls current(), the same id leads it
// to this same queue, with the events already put there.
VThreadData *VThreadData::forThread(std::thread::id id)
{
    ThreadRegistry &registry = threadRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // operator[] inserts a null pointer for an unknown id, and the reference lets the new queue be
    // stored in the map without a second lookup.
    VThreadData *&slot = registry.queues[id];
    if (!slot) {
        slot = new VThreadData; // the registry's reference
        slot->threadId = id;
    }
    slot->ref();
    return slot;
}

// Returns the calling thread's queue, creating it if needed. The pointer is borrowed: the
// reference from forThread() stays with currentThreadData, so a caller that keeps the pointer must
// ref() it, as the VObjectPrivate constructor does.
VThreadData *VThreadData::current()
{
    if (!currentThreadData) {
        currentThreadData = forThread(std::this_thread::get_id());
        (void)&threadDataHolder; // makes the holder's destructor run at thread exit
    }
    return currentThreadData;
}

// Like current() but creates nothing; callers must handle null. Emission and call guards use it so
// that merely calling into an object does not give a thread a queue.
VThreadData *VThreadData::currentIfAny()
{
    return currentThreadData;
}

// Marks `object` as running a call for as long as the guard lives, and with a non-null sender also
// sets what sender() and senderSignalIndex() report. A null sender leaves the current values
// alone, so a property write inside a slot does not hide the slot's sender.
VMetaCallGuard::VMetaCallGuard(VObject *object, VObject *sender, int signalIndex)
    : m_object(object), m_thread(VThreadData::currentIfAny()), m_next(nullptr), m_life(nullptr),
      m_previousSender(nullptr), m_previousSignalIndex(-1), m_setSender(sender != nullptr)
{
    VObjectPrivate *d = VObjectPrivate::get(object);
    // On the object's own thread the guard just joins a list kept by that thread, with no
    // allocation or reference counting. Otherwise the object could be destroyed by a thread that
    // does not see this list, so the shared life block carries the count and the news of
    // destruction.
    if (m_thread && d->threadData.load(std::memory_order_acquire) == m_thread) {
        m_next = m_thread->activeGuards;
        m_thread->activeGuards = this;
    } else {
        // A null m_thread also tells the destructor which of the two kinds of bookkeeping to undo.
        m_thread = nullptr;
        m_life = VObjectLifeBlock::acquire(object);
        m_life->activeCalls.fetch_add(1, std::memory_order_acq_rel);
    }
    if (m_setSender) {
        // The previous values are saved because calls nest: if A's signal runs a slot of this
        // object and that slot causes a signal from B to reach it too, sender() is B inside and A
        // again afterwards.
        m_previousSender = d->currentSender;
        m_previousSignalIndex = d->currentSignalIndex;
        d->currentSender = sender;
        d->currentSignalIndex = signalIndex;
    }
}

// Undoes the constructor, allowing for an object deleted by the call itself. The object pointer is
// then null, either through objectDestroyed() or through the life block, and the sender fields
// that died with it are not touched.
VMetaCallGuard::~VMetaCallGuard()
{
    VObject *object = m_life ? m_life->object.load(std::memory_order_acquire) : m_object;
    if (m_setSender && object) {
        VObjectPrivate *d = VObjectPrivate::get(object);
        d->currentSender = m_previousSender;
        d->currentSignalIndex = m_previousSignalIndex;
    }
    if (m_thread) {
        // Guards live on the stack of their thread, so they leave the chain in reverse order.
        m_thread->activeGuards = m_next;
    } else {
        // The count goes down before the reference is given up, because deref() may free the
        // block.
        m_life->activeCalls.fetch_sub(1, std::memory_order_acq_rel);
        m_life->deref();
    }
}

// Called from the object's destructor. It clears the object pointer in this thread's guards,
// several of which may name the same object when calls nest. Guards that took the life block are
// not in this list and learn of the destruction from the block.
void VMetaCallGuard::objectDestroyed(VObject *object)
{
    VThreadData *here = VThreadData::currentIfAny();
    for (VMetaCallGuard *guard = here ? here->activeGuards : nullptr; guard; guard = guard->m_next) {
        if (guard->m_object == object)
            guard->m_object = nullptr;
    }
}

// Reports whether a guarded call is in progress on the object. It checks both kinds of guard: the
// life block's count, and the calling thread's list. Guards in another thread's list are not
// visible from here, so the answer is complete only on the object's own thread.
bool VMetaCallGuard::isCallActive(VObject *object)
{
    VObjectLifeBlock *life = VObjectPrivate::get(object)->life.load(std::memory_order_acquire);
    if (life && life->activeCalls.load(std::memory_order_acquire) > 0)
        return true;
    VThreadData *here = VThreadData::currentIfAny();
    for (VMetaCallGuard *guard = here ? here->activeGuards : nullptr; guard; guard = guard->m_next) {
        if (guard->m_object == object)
            return true;
    }
    return false;
}

// An object belongs to the thread that creates it. The private data holds its own reference to
// that thread's queue, which is replaced in moveTree() and released in the destructor.
VObjectPrivate::VObjectPrivate()
{
    VThreadData *data = VThreadData::current();
    data->ref();
    threadData.store(data, std::memory_order_relaxed);
}

VObjectPrivate::~VObjectPrivate()
{
    if (VObjectLifeBlock *block = life.load(std::memory_order_acquire))
        block->deref();
    if (VThreadData *data = threadData.load(std::memory_order_acquire))
        data->deref();
}

VMetaObject::Connection::Connection() = default;

// Takes over a reference the caller already holds and adds none; VMetaObject::connect() calls
// ref() just before building the handle.
VMetaObject::Connection::Connection(VMetaConnection *connection) : m_connection(connection) {}

VMetaObject::Connection::Connection(const Connection &other) : m_connection(other.m_connection)
{
    if (m_connection)
        m_connection->ref();
}

VMetaObject::Connection &VMetaObject::Connection::operator=(const Connection &other)
{
    // The new reference is taken before the old one is dropped. On self-assignment the reverse
    // order could free the record and then use it.
    if (other.m_connection)
        other.m_connection->ref();
    if (m_connection)
        m_connection->deref();
    m_connection = other.m_connection;
    return *this;
}

// Dropping a handle gives up its reference only; the connection itself stays in place until it is
// disconnected or one of its two objects dies.
VMetaObject::Connection::~Connection()
{
    if (m_connection)
        m_connection->deref();
}

// ---------------------------------------------------------------------------------------------
// Construction and destruction

VObject::VObject(VObject *parent) : VObject(*new VObjectPrivate, parent) {}

// Takes ownership of `dd`, which a derived class may pass in as a larger private object. q_ptr is
// set before setParent().
VObject::VObject(VObjectPrivate &dd, VObject *parent) : d_ptr(&dd)
{
    d_ptr->q_ptr = this;
    if (parent)
        setParent(parent);
}

namespace {

// Removes `c` from its sender's and receiver's lists and drops the lists' reference. Called with
// the connection mutex held.
void unlinkConnection(VMetaConnection *c)
{
    // The exchange makes a second call for the same record do nothing, so the lists' reference is
    // dropped once. An emission that already holds the record in its snapshot sees the flag and
    // skips it.
    if (c->removed.exchange(true))
        return;
    VObjectPrivate *sd = VObjectPrivate::get(c->sender);
    // The signal index stored in the record is that of the full declaration, the same index
    // connect() used to choose this list.
    auto &list = sd->outbound[size_t(c->signalIndex)];
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
    VObjectPrivate *rd = VObjectPrivate::get(c->receiver);
    rd->inbound.erase(std::remove(rd->inbound.begin(), rd->inbound.end(), c), rd->inbound.end());
    c->deref();
}

} // namespace

// The order matters: watchers are told first, then destroyed() is emitted while connections and
// children still exist, then connections are cut, children deleted, the parent's list updated and
// pending events removed. By now the derived parts are gone, so metaObject() and other virtual
// calls resolve to VObject's versions.
VObject::~VObject()
{
    VObjectPrivate *d = d_ptr;
    // From here on VMetaObject::connect() refuses this object, so a slot of destroyed() cannot add
    // a connection to it.
    d->beingDestroyed = true;

    if (VObjectLifeBlock *block = d->life.load(std::memory_order_acquire))
        block->object.store(nullptr, std::memory_order_release);
    VMetaCallGuard::objectDestroyed(this);

    VObject *self = this;
    // The layout of an emission's arguments: element 0 is the place for a return value, unused
    // here, and element 1 points to the first argument, which is itself the object pointer.
    void *argv[] = {nullptr, &self};
    bool wasBlocked = d->blockSignals;
    // Blocking is lifted for this one emission, so destroyed() reaches its receivers even if the
    // owner had blocked the object's signals.
    d->blockSignals = false;
    VMetaObject::activate(this, 0, argv);
    d->blockSignals = wasBlocked;

    {
        std::lock_guard<std::mutex> lock(vConnectionMutex());
        // unlinkConnection() erases the record from the list being emptied, so the loop takes the
        // front until nothing is left instead of iterating. A connection from the object to itself
        // leaves both lists at once.
        for (auto &list : d->outbound)
            while (!list.empty())
                unlinkConnection(list.front());
        while (!d->inbound.empty())
            unlinkConnection(d->inbound.front());
    }

    // Each child is detached before it is deleted, so its destructor does not try to remove itself
    // from this list. The list is checked afresh on every turn because deleting one child may
    // delete a sibling, which then removes itself.
    while (!d->children.isEmpty()) {
        VObject *child = d->children.takeFirst();
        child->d_ptr->parent = nullptr;
        delete child;
    }

    if (d->parent) {
        d->parent->d_ptr->children.removeOne(this);
        d->parent = nullptr;
    }

    // Events posted by slots of destroyed() or by the children's destructors are caught too, since
    // this comes after both.
    if (d->postedEvents.load(std::memory_order_acquire) > 0)
        VCoreApplication::removePostedEvents(this, 0);

    // Releases the object's references to its life block and its thread's queue. Nothing may use
    // d_ptr after this.
    delete d;
}

// ---------------------------------------------------------------------------------------------
// Meta-object access

const VMetaObject *VObject::metaObject() const
{
    return &staticMetaObject;
}

void *VObject::metacast(const char *name)
{
    return metaObject()->metacast(this, name);
}

// Compares class names as text along the superclass chain, starting with the object's own class,
// so every class inherits itself. A null name gives false.
bool VObject::inherits(const char *className) const
{
    if (!className)
        return false;
    for (const VMetaObject *m = metaObject(); m; m = m->superClass())
        if (std::strcmp(m->className(), className) == 0)
            return true;
    return false;
}

// Carries out a call, or a property operation, by index. The tables are those of the object's
// actual class, so inherited members are found as well. The result is -1 when the index was
// handled; an index past the end comes back reduced by the count, so with 10 methods index 12
// returns 2, for a caller that numbers more members after these.
int VObject::vx_metacall(VMetaObject::Call call, int index, void **argv)
{
    const VMetaObjectTables *tables = metaObject()->tables();
    if (call == VMetaObject::InvokeMetaMethod) {
        if (index < 0)
            return index;
        if (index >= tables->methodCount())
            return index - tables->methodCount();
        const VMetaObjectTables *owner = tables->ownerOfMethod(index);
        // Indices run on through the class hierarchy while each class stores only its own entries.
        // If the owner's methods start at 5, index 7 is its entry 2.
        const VMetaMethodEntry &entry = owner->methods[size_t(index - owner->methodOffset)];
        // The sender is null because this path is not an emission as such; when a signal or queued
        // event leads here, the outer guard has already set the sender.
        VMetaCallGuard guard(this, nullptr, -1);
        entry.invoker->invoke(this, int(entry.parameterTypes.size()), argv);
        return -1;
    }
    // Creating an instance needs no existing object, so the index is handed back unhandled before
    // it could be taken for a property index.
    if (call == VMetaObject::CreateInstance)
        return index;
    if (index < 0)
        return index;
    if (index >= tables->propertyCount())
        return index - tables->propertyCount();
    const VMetaObjectTables *owner = tables->ownerOfProperty(index);
    const VMetaPropertyEntry &entry = owner->properties[size_t(index - owner->propertyOffset)];
    switch (call) {
    case VMetaObject::ReadProperty:
        entry.accessor->read(this, argv[0]);
        break;
    case VMetaObject::WriteProperty: {
        // Setters and resets run class code that may do anything, including deleting the object,
        // so they are guarded like method calls. Reads and queries are not.
        VMetaCallGuard guard(this, nullptr, -1);
        entry.accessor->write(this, argv[0]);
        break;
    }
    case VMetaObject::ResetProperty: {
        VMetaCallGuard guard(this, nullptr, -1);
        entry.accessor->reset(this);
        break;
    }
    case VMetaObject::QueryPropertyDesignable: {
        // The answer is true only if the property's flag is set and the accessor's own answer is
        // not zero. Scriptable below works the same way, while Stored depends on the flag alone.
        int answer = entry.accessor->designable(this);
        *static_cast<bool *>(argv[0]) = (entry.flags & VMetaClassBuilder::Designable) && answer != 0;
        break;
    }
    case VMetaObject::QueryPropertyScriptable: {
        int answer = entry.accessor->scriptable(this);
        *static_cast<bool *>(argv[0]) = (entry.flags & VMetaClassBuilder::Scriptable) && answer != 0;
        break;
    }
    case VMetaObject::QueryPropertyStored:
        *static_cast<bool *>(argv[0]) = (entry.flags & VMetaClassBuilder::Stored) != 0;
        break;
    default:
        break;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Names, tree, search

VString VObject::objectName() const
{
    return d_ptr->objectName;
}

void VObject::setObjectName(const VString &name)
{
    d_ptr->objectName = name;
}

VObject *VObject::parent() const
{
    return d_ptr->parent;
}

const VObjectList &VObject::children() const
{
    return d_ptr->children;
}

// Moves the object from its old parent's child list to the end of the new one's; null makes it a
// root. Giving it its present parent again changes nothing, so its place among its siblings is
// kept.
void VObject::setParent(VObject *parent)
{
    VObjectPrivate *d = d_ptr;
    if (parent == d->parent)
        return;
    // Walks from the new parent up to the root. If this object turns up, the move would close a
    // loop, and the loops here that follow parents or children would not end.
    for (VObject *p = parent; p; p = p->d_ptr->parent) {
        if (p == this) {
            vWarning("VObject::setParent: cannot make an object its own ancestor");
            return;
        }
    }
    if (d->parent)
        d->parent->d_ptr->children.removeOne(this);
    d->parent = parent;
    if (parent)
        parent->d_ptr->children.append(this);
}

namespace {

// An object matches if it is of the given class or derived from it, and has the given name. An
// empty name accepts any object.
bool matches(VObject *o, const VString &name, const VMetaObject *metaObject)
{
    return metaObject->cast(o) && (name.isEmpty() || o->objectName() == name);
}

// Appends matches in tree order. If the root has children A and C, and A has a child B, the order
// is A, B, C. Each stack entry holds a node and the index of its next child to visit.
void collect(const VObject *parent, const VString &name, const VMetaObject *metaObject, bool recursive,
             VObjectList &out)
{
    // Depth-first pre-order with an explicit stack: trees may be deep.
    std::vector<std::pair<const VObject *, int>> stack{{parent, 0}};
    while (!stack.empty()) {
        auto &top = stack.back();
        const VObjectList &kids = top.first->children();
        if (top.second >= kids.size()) {
            stack.pop_back();
            continue;
        }
        // The index is advanced before anything is pushed, because emplace_back() may move the
        // stack's storage and leave `top` dangling.
        VObject *child = kids.at(top.second++);
        if (matches(child, name, metaObject))
            out.append(child);
        if (recursive)
            stack.emplace_back(child, 0);
    }
}

} // namespace

VObjectList VObject::findChildrenByMeta(const VString &name, const VMetaObject *metaObject,
                                        FindChildOption option) const
{
    VObjectList out;
    collect(this, name, metaObject ? metaObject : &VObject::staticMetaObject,
            option == FindChildrenRecursively, out);
    return out;
}

// Returns the first match or null. All direct children are tested before any grandchild, so a near
// match wins over an earlier but deeper one. Below that, each node's children are tested together
// before the search goes down: with children A and C, a match among A's descendants is found
// before one under C.
VObject *VObject::findChildByMeta(const VString &name, const VMetaObject *metaObject,
                                  FindChildOption option) const
{
    if (!metaObject)
        metaObject = &VObject::staticMetaObject;
    // Direct children first, then each child's subtree in order.
    std::vector<const VObject *> level{this};
    for (VObject *child : d_ptr->children)
        if (matches(child, name, metaObject))
            return child;
    if (option != FindChildrenRecursively)
        return nullptr;
    std::vector<const VObject *> pending;
    // Pushed in reverse, so that popping from the back visits the children in their original
    // order.
    for (auto it = d_ptr->children.rbegin(); it != d_ptr->children.rend(); ++it)
        pending.push_back(*it);
    while (!pending.empty()) {
        const VObject *node = pending.back();
        pending.pop_back();
        for (VObject *child : node->d_ptr->children)
            if (matches(child, name, metaObject))
                return child;
        for (auto it = node->d_ptr->children.rbegin(); it != node->d_ptr->children.rend(); ++it)
            pending.push_back(*it);
    }
    return nullptr;
}

// Returns the previous state so that a caller can restore it and nested blocks work. Signals
// emitted while blocked are dropped, not kept for later.
bool VObject::blockSignals(bool block)
{
    bool previous = d_ptr->blockSignals;
    d_ptr->blockSignals = block;
    return previous;
}

bool VObject::signalsBlocked() const
{
    return d_ptr->blockSignals;
}

namespace {

// Moves an object and all its descendants to the target's queue, along with their waiting events.
// An explicit stack replaces recursion, so the depth of the tree does not matter.
void moveTree(VObject *object, VThreadData *target)
{
    std::vector<VObject *> pending{object};
    while (!pending.empty()) {
        VObject *o = pending.back();
        pending.pop_back();
        VObjectPrivate *d = VObjectPrivate::get(o);
        VThreadData *old = d->threadData.load(std::memory_order_acquire);
        if (old != target) {
            std::vector<VThreadData::PostedEvent> moving;
            {
                // The events are taken out and the object's queue pointer is changed under one
                // hold of the old queue's lock, so no one holding that lock can see the one
                // without the other.
                std::lock_guard<std::mutex> lock(old->mutex);
                for (auto it = old->events.begin(); it != old->events.end();) {
                    if (it->receiver == o) {
                        moving.push_back(*it);
                        it = old->events.erase(it);
                    } else {
                        ++it;
                    }
                }
                target->ref();
                d->threadData.store(target, std::memory_order_release);
            }
            if (!moving.empty()) {
                // The old lock has been released by now. The two queues are not locked together,
                // so two moves in opposite directions cannot deadlock.
                std::lock_guard<std::mutex> lock(target->mutex);
                for (const auto &event : moving)
                    target->events.push_back(event);
            }
            // Must come after the lock's scope has ended: this may be the last reference, and
            // freeing the queue frees its mutex too.
            old->deref();
        }
        for (VObject *child : d->children)
            pending.push_back(child);
    }
}

} // namespace

// Moves the object and its children to another thread's queue and returns false if it may not. A
// child cannot move alone because a tree shares one thread, and the caller must be on the object's
// current thread.
bool VObject::moveToThread(std::thread::id thread)
{
    if (d_ptr->parent) {
        vWarning("VObject::moveToThread: cannot move an object that has a parent");
        return false;
    }
    if (!isInCurrentThread()) {
        vWarning("VObject::moveToThread: only the object's own thread can move it");
        return false;
    }
    VThreadData *target = VThreadData::forThread(thread);
    moveTree(this, target);
    // Gives back the reference from forThread(); each moved object has taken its own.
    target->deref();
    return true;
}

std::thread::id VObject::threadId() const
{
    return d_ptr->threadData.load(std::memory_order_acquire)->threadId;
}

bool VObject::isInCurrentThread() const
{
    // current() gives the calling thread a queue if it had none, so even asking this question
    // registers the thread.
    return d_ptr->threadData.load(std::memory_order_acquire) == VThreadData::current();
}

// ---------------------------------------------------------------------------------------------
// Properties

bool VObject::setProperty(const char *name, const VVariant &value)
{
    // A declared property is written through the meta-object and its result returned. Any other
    // name is kept as a dynamic property of this one object, and the result is then false even
    // though the value was stored; false alone does not mean that nothing changed.
    if (!name)
        return false;
    const VMetaObject *mo = metaObject();
    int index = mo->indexOfProperty(name);
    if (index >= 0)
        return mo->property(index).write(this, value);
    auto &list = d_ptr->dynamicProperties;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto &p) { return p.first == name; });
    // An invalid value removes the dynamic property. Removing a name that is not there does
    // nothing.
    if (!value.isValid()) {
        if (found != list.end())
            list.erase(found);
    } else if (found != list.end()) {
        found->second = value;
    } else {
        list.emplace_back(VByteArray(name), value);
    }
    return false;
}

VVariant VObject::property(const char *name) const
{
    if (!name)
        return VVariant();
    const VMetaObject *mo = metaObject();
    int index = mo->indexOfProperty(name);
    if (index >= 0)
        return mo->property(index).read(this);
    // Names that are not declared are looked up among the dynamic properties; an unknown name
    // gives an invalid variant.
    for (const auto &p : d_ptr->dynamicProperties)
        if (p.first == name)
            return p.second;
    return VVariant();
}

// Lists dynamic properties only, in the order in which they were first set. Declared ones are
// found through the meta-object.
VList<VByteArray> VObject::dynamicPropertyNames() const
{
    VList<VByteArray> names;
    for (const auto &p : d_ptr->dynamicProperties)
        names.append(p.first);
    return names;
}

// ---------------------------------------------------------------------------------------------
// Connections

namespace {

// Returns the table entry for a method index counted through the whole hierarchy, or null if the
// index is out of range.
const VMetaMethodEntry *entryOf(const VMetaObject *metaObject, int index)
{
    const VMetaObjectTables *t = metaObject->tables();
    if (index < 0 || index >= t->methodCount())
        return nullptr;
    const VMetaObjectTables *owner = t->ownerOfMethod(index);
    return &owner->methods[size_t(index - owner->methodOffset)];
}

const VMetaMethodEntry *entryOf(const VObject *o, int index)
{
    return entryOf(o->metaObject(), index);
}

void activateDeclaration(VObject *sender, int signalIndex, void **argv);

// A connection to a cloned signal is a connection to its full declaration.
int fullSignalIndex(const VObject *sender, int signalIndex)
{
    const VMetaObjectTables *t = sender->metaObject()->tables();
    const VMetaObjectTables *owner = t->ownerOfMethod(signalIndex);
    const VMetaMethodEntry &e = owner->methods[size_t(signalIndex - owner->methodOffset)];
    // fullDeclaration counts within the owning class, so the offset is added back. With an offset
    // of 5, a clone at index 8 whose full declaration is local entry 2 gives 7. The index passed
    // in must be valid.
    return owner->methodOffset + e.fullDeclaration;
}

} // namespace

// The other ways to connect end here. An empty handle means refusal: a null object, an index that
// is not a signal, arguments that do not fit, an object being destroyed, or a duplicate of a
// unique connection.
VMetaObject::Connection VMetaObject::connect(const VObject *sender, int signalIndex, const VObject *receiver,
                                             int methodIndex, int type)
{
    if (!sender || !receiver || methodIndex < 0)
        return Connection();
    const VMetaMethodEntry *signal = entryOf(sender, signalIndex);
    if (!signal || signal->type != VMetaMethod::Signal)
        return Connection();
    // An index past the receiver's described methods has no signature to compare, so the argument
    // check is skipped for it.
    if (methodIndex < receiver->metaObject()->methodCount()) {
        const VMetaMethodEntry *method = entryOf(receiver, methodIndex);
        if (!checkConnectArgs(signal->signature.c_str(), method->signature.c_str()))
            return Connection();
    }
    int full = fullSignalIndex(sender, signalIndex);
    VObject *s = const_cast<VObject *>(sender);
    VObject *r = const_cast<VObject *>(receiver);

    // One mutex serves all objects, because a connection changes the lists of two objects at once
    // and separate locks would need an agreed order.
    std::lock_guard<std::mutex> lock(vConnectionMutex());
    VObjectPrivate *sd = VObjectPrivate::get(s);
    VObjectPrivate *rd = VObjectPrivate::get(r);
    if (sd->beingDestroyed || rd->beingDestroyed)
        return Connection();
    // The lists are created on demand, indexed by signal: connecting signal 6 of an object without
    // connections makes 7 lists, of which the last gets the record.
    if (sd->outbound.size() <= size_t(full))
        sd->outbound.resize(size_t(full) + 1);
    auto &list = sd->outbound[size_t(full)];
    // A unique connection is refused if the same receiver and method are already connected to this
    // signal. Without the flag, repeated connections are allowed and the slot runs once for each.
    if (type & VObject::UniqueConnection) {
        for (VMetaConnection *c : list)
            if (c->receiver == r && c->methodIndex == methodIndex)
                return Connection();
    }
    auto *c = new VMetaConnection;
    c->sender = s;
    c->receiver = r;
    c->signalIndex = full;
    c->methodIndex = methodIndex;
    // The unique flag matters only while connecting. It is stripped so that emission can compare
    // the type directly with the auto and queued values.
    c->type = type & ~int(VObject::UniqueConnection);
    list.push_back(c);
    rd->inbound.push_back(c);
    c->ref(); // the handle's
    return Connection(c);
}

namespace {

// Removes the connections that match; -1 and null are wildcards.
bool disconnectMatching(VObject *sender, int signalIndex, const VObject *receiver, int methodIndex)
{
    std::lock_guard<std::mutex> lock(vConnectionMutex());
    VObjectPrivate *sd = VObjectPrivate::get(sender);
    bool removed = false;
    for (size_t s = 0; s < sd->outbound.size(); ++s) {
        if (signalIndex >= 0 && s != size_t(signalIndex))
            continue;
        // A copy is walked because unlinkConnection() erases from the list itself. The lists hold
        // a reference to each record until it is unlinked, and the mutex keeps others from
        // unlinking it meanwhile.
        std::vector<VMetaConnection *> copy = sd->outbound[s];
        for (VMetaConnection *c : copy) {
            if ((receiver && c->receiver != receiver) || (methodIndex >= 0 && c->methodIndex != methodIndex))
                continue;
            unlinkConnection(c);
            removed = true;
        }
    }
    return removed;
}

} // namespace

bool VMetaObject::disconnect(const VObject *sender, int signalIndex, const VObject *receiver, int methodIndex)
{
    if (!sender || !receiver)
        return false;
    const VMetaMethodEntry *signal = entryOf(sender, signalIndex);
    if (!signal || signal->type != VMetaMethod::Signal)
        return false;
    if (methodIndex < 0)
        return false;
    // Connections are stored under the full declaration, so a clone's index is translated before
    // the lists are searched.
    return disconnectMatching(const_cast<VObject *>(sender), fullSignalIndex(sender, signalIndex), receiver,
                              methodIndex);
}

// Cuts the one connection behind the handle. Returns false for an empty handle or a connection
// that is already cut. The handle's own reference keeps the record readable even after both
// objects are gone.
bool VObject::disconnect(const VMetaObject::Connection &connection)
{
    VMetaConnection *c = connection.m_connection;
    if (!c)
        return false;
    std::lock_guard<std::mutex> lock(vConnectionMutex());
    if (c->removed.load())
        return false;
    unlinkConnection(c);
    return true;
}

namespace {

// "2name(args)" → kind 2 and the normalised signature; kind -1 when the code is missing.
int splitCode(const char *text, VByteArray &signature)
{
    if (!text || !*text)
        return -1;
    // The code is a digit before the signature: '2' gives 2, while a plain "destroyed()" starts
    // with 'd', which gives 52 and is rejected as having no code.
    int code = text[0] - '0';
    if (code < 0 || code > 2)
        return -1;
    signature = VMetaObject::normalizedSignature(text + 1);
    return code;
}

// Looks the signature up among methods of the kind its code names: 0 for any method, 1 for slots,
// 2 for signals. Any other code finds nothing.
int indexByCode(const VMetaObject *mo, int code, const VByteArray &signature)
{
    switch (code) {
    case 0:
        return mo->indexOfMethod(signature.constData());
    case 1:
        return mo->indexOfSlot(signature.constData());
    case 2:
        return mo->indexOfSignal(signature.constData());
    default:
        return -1;
    }
}

} // namespace

// Connects by signature text. Each way to fail gets its own warning and an empty handle, so a
// misspelled name shows up at run time in the log and not at compile time.
VMetaObject::Connection VObject::connect(const VObject *sender, const char *signal, const VObject *receiver,
                                         const char *method, ConnectionType type)
{
    if (!sender || !receiver || !signal || !method) {
        vWarning("VObject::connect: cannot connect %s::%s to %s::%s",
                 sender ? sender->metaObject()->className() : "(null)", signal ? signal : "(null)",
                 receiver ? receiver->metaObject()->className() : "(null)", method ? method : "(null)");
        return VMetaObject::Connection();
    }
    VByteArray signalSignature, methodSignature;
    if (splitCode(signal, signalSignature) != 2) {
        vWarning("VObject::connect: use V_SIGNAL() for the signal \"%s\"", signal);
        return VMetaObject::Connection();
    }
    // A missing code is not reported separately: it gives -1, the lookup below then fails, and the
    // warning calls it a method.
    int methodCode = splitCode(method, methodSignature);
    int signalIndex = sender->metaObject()->indexOfSignal(signalSignature.constData());
    if (signalIndex < 0) {
        vWarning("VObject::connect: no such signal %s::%s", sender->metaObject()->className(),
                 signalSignature.constData());
        return VMetaObject::Connection();
    }
    int methodIndex = indexByCode(receiver->metaObject(), methodCode, methodSignature);
    if (methodIndex < 0) {
        vWarning("VObject::connect: no such %s %s::%s",
                 methodCode == 2   ? "signal"
                 : methodCode == 1 ? "slot"
                                   : "method",
                 receiver->metaObject()->className(), methodSignature.constData());
        return VMetaObject::Connection();
    }
    if (!VMetaObject::checkConnectArgs(signalSignature.constData(), methodSignature.constData())) {
        vWarning("VObject::connect: incompatible sender/receiver arguments %s::%s --> %s::%s",
                 sender->metaObject()->className(), signalSignature.constData(),
                 receiver->metaObject()->className(), methodSignature.constData());
        return VMetaObject::Connection();
    }
    return VMetaObject::connect(sender, signalIndex, receiver, methodIndex, type);
}

// A null signal, receiver or method matches anything, so passing only the sender cuts all its
// outgoing connections. A method without a receiver is refused, since the receiver's class is
// needed to look it up. Returns whether anything was cut.
bool VObject::disconnect(const VObject *sender, const char *signal, const VObject *receiver,
                         const char *method)
{
    if (!sender)
        return false;
    int signalIndex = -1;
    if (signal) {
        VByteArray signature;
        if (splitCode(signal, signature) != 2)
            return false;
        signalIndex = sender->metaObject()->indexOfSignal(signature.constData());
        if (signalIndex < 0)
            return false;
        signalIndex = fullSignalIndex(sender, signalIndex);
    }
    int methodIndex = -1;
    if (method) {
        if (!receiver)
            return false;
        VByteArray signature;
        int code = splitCode(method, signature);
        methodIndex = indexByCode(receiver->metaObject(), code, signature);
        if (methodIndex < 0)
            return false;
    }
    return disconnectMatching(const_cast<VObject *>(sender), signalIndex, receiver, methodIndex);
}

// Set by VMetaCallGuard while a slot runs and put back afterwards, so it is meaningful only inside
// a slot called through a connection; otherwise it is null.
VObject *VObject::sender() const
{
    return d_ptr->currentSender;
}

int VObject::senderSignalIndex() const
{
    return d_ptr->currentSender ? d_ptr->currentSignalIndex : -1;
}

// Counts connections, not distinct objects: a receiver connected twice counts as two. A signal
// that is unknown or lacks its code gives 0.
int VObject::receivers(const char *signal) const
{
    VByteArray signature;
    if (splitCode(signal, signature) != 2)
        return 0;
    int index = metaObject()->indexOfSignal(signature.constData());
    if (index < 0)
        return 0;
    index = fullSignalIndex(this, index);
    std::lock_guard<std::mutex> lock(vConnectionMutex());
    const auto &outbound = d_ptr->outbound;
    return size_t(index) < outbound.size() ? int(outbound[size_t(index)].size()) : 0;
}

// ---------------------------------------------------------------------------------------------
// Emission

void VObject::emitByMember(VObject *sender, const VMetaObject *metaObject, const std::type_info &type,
                           const void *signal, void **argv)
{
    // Each emission names its signal by member: the signal found last for this class and member
    // type is tried first (one comparison) before the class's methods are searched.
    struct Recent {
        const VMetaObject *metaObject;
        const std::type_info *type;
        const VMetaMethodEntry *entry;
        int index; // of a full declaration: the only ones indexOfMember() finds
    };
    // Being per thread, the cache needs no lock. Two signals that fall on the same entry simply
    // replace each other, which costs a search but gives no wrong result, because the entry is
    // checked before use.
    thread_local Recent recent[64];
    // The two addresses are mixed, the low four bits are dropped because aligned objects differ
    // little there, and the next six bits choose one of the 64 entries.
    Recent &slot =
        recent[((reinterpret_cast<uintptr_t>(metaObject) ^ reinterpret_cast<uintptr_t>(&type)) >> 4) & 63];
    // The class and member type can be the same for several signals, so the member itself is
    // compared last. Only signals are stored in the cache, so a hit needs no check of the method
    // type, and the index can go straight to activateDeclaration().
    if (sender && slot.metaObject == metaObject && slot.type == &type &&
        slot.entry->invoker->isMember(type, signal)) {
        activateDeclaration(sender, slot.index, argv);
        return;
    }
    int index = indexOfMember(metaObject, type, signal);
    if (index >= 0 && metaObject->method(index).methodType() == VMetaMethod::Signal)
        slot = Recent{metaObject, &type, entryOf(metaObject, index), index};
    if (index < 0 || metaObject->method(index).methodType() != VMetaMethod::Signal) {
        vWarning("VObject: %s emits a signal its description does not declare", metaObject->className());
        return;
    }
    VMetaObject::activate(sender, index, argv);
}

// Searches from the given class up through its base classes and returns the index counted through
// the hierarchy, or -1. Clones are skipped, since they stand for the same member as their full
// declaration.
int VObject::indexOfMember(const VMetaObject *metaObject, const std::type_info &type, const void *member)
{
    for (const VMetaObjectTables *t = vMetaTables(metaObject); t; t = t->super) {
        for (size_t i = 0; i < t->methods.size(); ++i) {
            const VMetaMethodEntry &e = t->methods[i];
            if (e.fullDeclaration == int(i) && e.invoker->isMember(type, member))
                return t->methodOffset + int(i);
        }
    }
    return -1;
}

// Connects by member pointers: each is turned into an index in its class's description, then the
// common connect() does the rest. A member that exists in C++ but was not described cannot be
// connected.
VMetaObject::Connection VObject::connectMembers(const VObject *sender, const VMetaObject *senderClass,
                                                const std::type_info &signalType, const void *signal,
                                                const VObject *receiver, const VMetaObject *receiverClass,
                                                const std::type_info &methodType, const void *method,
                                                ConnectionType type)
{
    int signalIndex = indexOfMember(senderClass, signalType, signal);
    int methodIndex = indexOfMember(receiverClass, methodType, method);
    if (signalIndex < 0 || methodIndex < 0) {
        vWarning("VObject::connect: a member of %s or %s is not in its class description",
                 senderClass->className(), receiverClass->className());
        return VMetaObject::Connection();
    }
    return VMetaObject::connect(sender, signalIndex, receiver, methodIndex, type);
}

namespace {

// A slot call waiting in the receiver's queue. It owns the copied arguments, and it refers to the
// sender through the life block because the sender may be destroyed before the event is delivered.
class VMetaCallEvent : public VEvent {
public:
    VMetaCallEvent(VObject *sender, int signalIndex, int methodIndex, VMetaCallArguments *arguments)
        : VEvent(VEvent::MetaCall), m_sender(sender ? VObjectLifeBlock::acquire(sender) : nullptr),
          m_signalIndex(signalIndex), m_methodIndex(methodIndex), m_arguments(arguments)
    {
    }
    ~VMetaCallEvent() override
    {
        if (m_sender)
            m_sender->deref();
        delete m_arguments;
    }
    // Null if the sender has died since the emission; the slot still runs, but the event then sets
    // no sender for it.
    VObject *sender() const { return m_sender ? m_sender->object.load() : nullptr; }
    int signalIndex() const { return m_signalIndex; }
    int methodIndex() const { return m_methodIndex; }
    void **argv() { return m_arguments ? m_arguments->argv() : nullptr; }

private:
    VObjectLifeBlock *m_sender;
    int m_signalIndex;
    int m_methodIndex;
    VMetaCallArguments *m_arguments;
};

} // namespace

// Runs the slot of a queued call on the receiver. The event must be a VMetaCallEvent, as the cast
// is unchecked; event() gets here by the MetaCall type.
void vDeliverMetaCallEvent(VObject *receiver, VEvent *event)
{
    auto *call = static_cast<VMetaCallEvent *>(event);
    VObject *sender = call->sender();
    VMetaCallGuard guard(receiver, sender, call->signalIndex());
    // Gives the callee an argument array whose return-value element can be read even when the
    // event carries no arguments.
    void *noArguments[] = {nullptr};
    void **argv = call->argv();
    VMetaObject::metacall(receiver, VMetaObject::InvokeMetaMethod, call->methodIndex(),
                          argv ? argv : noArguments);
}

void VMetaObject::activate(VObject *sender, const VMetaObject *metaObject, int localSignalIndex, void **argv)
{
    if (!metaObject)
        return;
    // Turns an index counted within one class into one counted through the hierarchy: local signal
    // 1 of a class whose methods start at 5 is 6.
    activate(sender, metaObject->methodOffset() + localSignalIndex, argv);
}

namespace {

// The connections of one emission, held (one reference each) while their slots run; most signals
// have few, which stay on the stack.
class ConnectionSnapshot {
public:
    ConnectionSnapshot() = default;
    // Called with the connection mutex held.
    void take(const std::vector<VMetaConnection *> &list)
    {
        // Up to 8 connections are copied into the object itself; with 9 the vector is used. The
        // references are taken while the caller holds the mutex, so a record cannot be freed
        // between copying and ref().
        m_count = list.size();
        if (m_count > inlineCapacity) {
            m_heap.assign(list.begin(), list.end());
            m_items = m_heap.data();
        } else {
            std::copy(list.begin(), list.end(), m_inline);
            m_items = m_inline;
        }
        for (size_t i = 0; i < m_count; ++i)
            m_items[i]->ref();
    }
    ~ConnectionSnapshot()
    {
        for (size_t i = 0; i < m_count; ++i)
            m_items[i]->deref();
    }
    // Not copyable: m_items may point into the object's own array, and a copy would release the
    // same references again.
    ConnectionSnapshot(const ConnectionSnapshot &) = delete;
    ConnectionSnapshot &operator=(const ConnectionSnapshot &) = delete;

    VMetaConnection *const *begin() const { return m_items; }
    VMetaConnection *const *end() const { return m_items + m_count; }

private:
    static constexpr size_t inlineCapacity = 8;
    size_t m_count = 0;
    VMetaConnection *m_inline[inlineCapacity];
    std::vector<VMetaConnection *> m_heap;
    VMetaConnection **m_items = m_inline;
};

} // namespace

// Checks the index and replaces a clone by its full declaration before emitting. A null sender or
// an index out of range is ignored silently.
void VMetaObject::activate(VObject *sender, int signalIndex, void **argv)
{
    if (!sender || signalIndex < 0)
        return;
    const VMetaObjectTables *tables = sender->metaObject()->tables();
    if (signalIndex >= tables->methodCount())
        return;
    const VMetaObjectTables *owner = tables->ownerOfMethod(signalIndex);
    activateDeclaration(sender,
                        owner->methodOffset +
                            owner->methods[size_t(signalIndex - owner->methodOffset)].fullDeclaration,
                        argv);
}

namespace {

// The emission of the signal whose full declaration is at `signalIndex` (a valid index).
void activateDeclaration(VObject *sender, int signalIndex, void **argv)
{
    VObjectPrivate *sd = VObjectPrivate::get(sender);
    if (sd->blockSignals)
        return;
    // Declared outside the locked block so that it lives through the whole loop. The slots run
    // without the mutex: they may connect, disconnect or emit, and each of these locks it again,
    // which a std::mutex does not allow on the same thread.
    ConnectionSnapshot snapshot;
    {
        std::lock_guard<std::mutex> lock(vConnectionMutex());
        if (size_t(signalIndex) >= sd->outbound.size() || sd->outbound[size_t(signalIndex)].empty())
            return;
        snapshot.take(sd->outbound[size_t(signalIndex)]);
    }

    // Null on a thread that has no queue (yet, or any more, while it ends): then no receiver is
    // its own, and the thread gets no queue that nothing would free.
    VThreadData *here = VThreadData::currentIfAny();
    // The loop walks the snapshot, so a connection made by a slot during this emission first takes
    // effect at the next one, while one cut by an earlier slot is skipped by its flag.
    for (VMetaConnection *c : snapshot) {
        if (c->removed.load(std::memory_order_acquire))
            continue;
        VObject *receiver = c->receiver;
        VObjectPrivate *rd = VObjectPrivate::get(receiver);
        // An automatic connection is decided anew at each emission, by comparing the receiver's
        // present thread with the emitting one, so moving a receiver changes how it is called. A
        // type that is neither queued nor automatic calls the slot at once on the emitting thread.
        bool queued =
            c->type == VObject::QueuedConnection ||
            (c->type == VObject::AutoConnection && rd->threadData.load(std::memory_order_acquire) != here);
        if (queued) {
            const VMetaMethodEntry *full = entryOf(sender, signalIndex);
            // Without a copier the arguments cannot outlive the emission, so this connection is
            // skipped with a warning and the others still run.
            if (!full->copier) {
                vWarning("VObject: cannot queue the arguments of %s::%s", sender->metaObject()->className(),
                         full->signature.c_str());
                continue;
            }
            // The arguments belong to the emitter and may be gone once the emission returns, so
            // each queued call gets its own copy, which the event deletes.
            VMetaCallArguments *copy = full->copier->copy(argv);
            VCoreApplication::postEvent(receiver,
                                        new VMetaCallEvent(sender, signalIndex, c->methodIndex, copy));
            continue;
        }
        // Unlike a queued call, this one passes the emitter's own argument array, and the loop
        // waits for the slot to return before it goes on.
        VMetaCallGuard guard(receiver, sender, signalIndex);
        VMetaObject::metacall(receiver, VMetaObject::InvokeMetaMethod, c->methodIndex, argv);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Events

bool VObject::event(VEvent *event)
{
    if (!event)
        return false;
    switch (event->type()) {
    case VEvent::MetaCall:
        vDeliverMetaCallEvent(this, event);
        return true;
    case VEvent::DeferredDelete:
        // Nothing of the object may be used after this line, so the function returns a constant
        // straight away.
        delete this;
        return true;
    default:
        return false;
    }
}

// The body of a signal only passes its own member pointer and arguments on to the emission code.
// The destructor does not come through here but activates index 0 itself.
void VObject::destroyed(VObject *object)
{
    vEmit(this, &VObject::destroyed, object);
}

// Posts an event that deletes the object when event() receives it, so a slot can ask for the
// deletion of an object that is still in use further up the call stack.
void VObject::deleteLater()
{
    VCoreApplication::postEvent(this, new VEvent(VEvent::DeferredDelete));
}
