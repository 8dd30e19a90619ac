#ifndef VOBJECT_H
#define VOBJECT_H

// VObject: the base of every class with a meta-object. An object has a name, a parent that owns it,
// children in insertion order, declared and dynamic properties, signals and slots, and belongs to
// the thread that created it (events and queued calls for it are processed there).
//
// Invariants:
// - The meta-object layout of VObject is fixed: method 0 is the signal destroyed(VObject*), 1 its
//   clone destroyed(), 2 the slot deleteLater(); property 0 is objectName.
// - Destruction runs in this order: weak pointers (VPointer) are cleared, destroyed(this) is
//   emitted (even with signals blocked), every inbound and outbound connection is removed, the
//   children are deleted in order, the object leaves its parent, events posted to it are dropped,
//   and the private part is deleted last.
// - A posted deletion (deleteLater) never runs while a meta-call on the object is active.
//
// Declaring a class (no code generator). In the header:
//
//     class Counter : public VObject {
//         V_OBJECT(Counter)
//     public:
//         enum Mode { Up, Down };
//         enum Option { Wrap = 0x1, Saturate = 0x2 };
//         explicit Counter(VObject *parent = nullptr) : VObject(parent) {}
//
//         int value() const { return m_value; }
//         void setValue(int value);                  // a slot, emits valueChanged
//         Mode mode() const { return m_mode; }
//         void setMode(Mode mode) { m_mode = mode; }
//         int options() const { return m_options; }  // flags travel as int
//         void setOptions(int options) { m_options = options; }
//         int add(int a, int b) { return a + b; }
//
//         void valueChanged(int value) { vEmit(this, &Counter::valueChanged, value); }   // a signal
//     private:
//         int m_value = 0;
//         Mode m_mode = Up;
//         int m_options = 0;
//     };
//
// In one source file, the description; it is turned into tables once, on first use:
//
//     V_OBJECT_DESCRIPTION(Counter, VObject)
//     {
//         meta.classInfo("author", "the host");
//         meta.enumerator<Counter::Mode>("Mode", {{"Up", Counter::Up}, {"Down", Counter::Down}});
//         meta.flags<Counter::Option>("Options", {{"Wrap", Counter::Wrap}, {"Saturate", Counter::Saturate}});
//         meta.signal("valueChanged(int value)", &Counter::valueChanged);
//         meta.slot("setValue(int value)", &Counter::setValue);
//         meta.method("int add(int a, int b)", &Counter::add, 1);    // b defaults to 1: adds add(int)
//         meta.constructor<VObject *>("Counter(VObject *parent)", nullptr);
//         meta.property("int value", &Counter::value).write(&Counter::setValue).notify("valueChanged(int)");
//         meta.property("Mode mode", &Counter::mode).write(&Counter::setMode);
//         meta.property("Options options", &Counter::options).write(&Counter::setOptions);
//     }
//
// Signatures are text (a return type and parameter names are optional) and are checked against
// the member's C++ types when the tables are built: a mismatch is a fatal message naming the class
// and the signature. Overloaded members are picked with VOverload<Args...>::of(&Class::member).
// Members are indexed in the order the description states them.

#include <vglobal.h>
#include <vlist.h>
#include <vmetaobject.h>
#include <vmetaobject_builder.h>
#include <vstring.h>

#include <thread>
#include <tuple>
#include <utility>

class VEvent;
class VObject;
class VObjectPrivate;
class VVariant;

typedef VList<VObject *> VObjectList;

// Connection strings: a kind code followed by the signature, as VObject::connect expects them.
#define V_METHOD(a) "0" #a
#define V_SLOT(a) "1" #a
#define V_SIGNAL(a) "2" #a

// Opens a class with a meta-object; it leaves the class body in the private section.
#define V_OBJECT(Class)                                                                                      \
public:                                                                                                      \
    static const VMetaObject staticMetaObject;                                                               \
    const VMetaObject *metaObject() const override                                                           \
    {                                                                                                        \
        return &staticMetaObject;                                                                            \
    }                                                                                                        \
    static const VMetaObjectTables *vx_tables();                                                             \
    static void vx_describe(VMetaClass<Class> &meta);                                                        \
                                                                                                             \
private:

// Defines the meta-object of `Class` and opens the body of its description; inside, `meta` is the
// VMetaClass<Class> to describe the class with.
#define V_OBJECT_DESCRIPTION_NAMED(Class, Super, ClassName)                                                  \
    const VMetaObject Class::staticMetaObject{ClassName, &Super::staticMetaObject, &Class::vx_tables};       \
    const VMetaObjectTables *Class::vx_tables()                                                              \
    {                                                                                                        \
        static const VMetaObjectTables *const tables =                                                       \
            VMetaClass<Class>::build(&Class::staticMetaObject, &Class::vx_describe);                         \
        return tables;                                                                                       \
    }                                                                                                        \
    void Class::vx_describe(VMetaClass<Class> &meta)

#define V_OBJECT_DESCRIPTION(Class, Super) V_OBJECT_DESCRIPTION_NAMED(Class, Super, #Class)

// The interface id of an interface class, for vobject_cast and plug-ins.
template <typename T> inline const char *vobject_interface_iid()
{
    return nullptr;
}
#define V_DECLARE_INTERFACE(Interface, Id)                                                                   \
    template <> inline const char *vobject_interface_iid<Interface *>()                                      \
    {                                                                                                        \
        return Id;                                                                                           \
    }                                                                                                        \
    template <> inline const char *vobject_interface_iid<const Interface *>()                                \
    {                                                                                                        \
        return Id;                                                                                           \
    }

class V_CORE_EXPORT VObject {
public:
    static const VMetaObject staticMetaObject;
    static const VMetaObjectTables *vx_tables();
    static void vx_describe(VMetaClass<VObject> &meta);

    enum ConnectionType {
        AutoConnection = 0, // direct on the receiver's thread, queued otherwise
        DirectConnection = 1,
        QueuedConnection = 2,
        UniqueConnection = 0x80 // or-ed in: refuse a second identical connection
    };
    enum FindChildOption { FindDirectChildrenOnly = 0, FindChildrenRecursively = 1 };

    explicit VObject(VObject *parent = nullptr);
    virtual ~VObject();
    VObject(const VObject &) = delete;
    VObject &operator=(const VObject &) = delete;

    virtual const VMetaObject *metaObject() const;
    // The meta-call entry. The base handles the methods and properties of metaObject(); it answers
    // -1 when it handled the call, otherwise the index minus metaObject()->methodCount() (or
    // propertyCount()), so that a subclass can serve indexes above its tables (dynamic slots).
    virtual int vx_metacall(VMetaObject::Call call, int index, void **argv);
    // The pointer for class or interface `name`; null when this object is neither.
    void *metacast(const char *name);

    // Receives events posted or sent to the object. The base handles MetaCall (a queued call) and
    // DeferredDelete; it answers false for every other type.
    virtual bool event(VEvent *event);

    VString objectName() const;
    void setObjectName(const VString &name);

    VObject *parent() const;
    // Moves the object to `parent`'s children (at the end); null detaches it.
    void setParent(VObject *parent);
    const VObjectList &children() const;

    // Search by name (an empty name matches every object) and type. Order: with
    // FindChildrenRecursively, findChild() looks at all direct children first, in order, and then
    // searches each child's subtree in order; findChildren() lists depth-first in pre-order (a
    // child, then its descendants, then the next child).
    VObject *findChild(const VString &name = VString(),
                       FindChildOption option = FindChildrenRecursively) const
    {
        return findChildByMeta(name, &VObject::staticMetaObject, option);
    }
    template <typename T>
    T findChild(const VString &name = VString(), FindChildOption option = FindChildrenRecursively) const
    {
        return static_cast<T>(findChildByMeta(name, &std::remove_pointer_t<T>::staticMetaObject, option));
    }
    template <typename T>
    VList<T> findChildren(const VString &name = VString(),
                          FindChildOption option = FindChildrenRecursively) const
    {
        VList<T> result;
        for (VObject *o : findChildrenByMeta(name, &std::remove_pointer_t<T>::staticMetaObject, option))
            result.append(static_cast<T>(o));
        return result;
    }
    VObjectList findChildrenByMeta(const VString &name, const VMetaObject *metaObject,
                                   FindChildOption option = FindChildrenRecursively) const;
    VObject *findChildByMeta(const VString &name, const VMetaObject *metaObject,
                             FindChildOption option = FindChildrenRecursively) const;

    bool inherits(const char *className) const;

    // Answers the previous state. Blocked signals reach no receiver; destroyed() is never blocked.
    bool blockSignals(bool block);
    bool signalsBlocked() const;

    // Declared properties first; otherwise a dynamic property. Writing an invalid variant removes
    // a dynamic property. setProperty() answers true only when a declared property was written.
    bool setProperty(const char *name, const VVariant &value);
    VVariant property(const char *name) const;
    // In creation order.
    VList<VByteArray> dynamicPropertyNames() const;

    // `signal` and `method` carry a kind code (V_SIGNAL, V_SLOT, V_METHOD). The receiver's
    // parameter types must be a prefix of the signal's. Answers a false handle (with a warning)
    // when an object is null, a signature is unknown or the arguments do not fit.
    static VMetaObject::Connection connect(const VObject *sender, const char *signal, const VObject *receiver,
                                           const char *method, ConnectionType type = AutoConnection);
    // The same with member functions: connect(&counter, &Counter::valueChanged, &display,
    // &Display::show). Both members must be declared in their classes' descriptions.
    template <typename SO, typename S, typename... SA, typename RO, typename R, typename RR, typename... RA>
    static VMetaObject::Connection connect(const SO *sender, void (S::*signal)(SA...), const RO *receiver,
                                           RR (R::*method)(RA...), ConnectionType type = AutoConnection)
    {
        static_assert(std::is_base_of<S, SO>::value && std::is_base_of<R, RO>::value,
                      "the members must belong to the sender's and the receiver's classes");
        return connectMembers(sender, &S::staticMetaObject, typeid(signal), &signal, receiver,
                              &R::staticMetaObject, typeid(method), &method, type);
    }
    template <typename SO, typename S, typename... SA, typename RO, typename R, typename RR, typename... RA>
    static VMetaObject::Connection connect(const SO *sender, void (S::*signal)(SA...), const RO *receiver,
                                           RR (R::*method)(RA...) const, ConnectionType type = AutoConnection)
    {
        static_assert(std::is_base_of<S, SO>::value && std::is_base_of<R, RO>::value,
                      "the members must belong to the sender's and the receiver's classes");
        return connectMembers(sender, &S::staticMetaObject, typeid(signal), &signal, receiver,
                              &R::staticMetaObject, typeid(method), &method, type);
    }
    // The absolute index of the member `member` (of C++ type `type`) in `metaObject` or one of
    // its super classes; -1 when no description declares it.
    static int indexOfMember(const VMetaObject *metaObject, const std::type_info &type, const void *member);

    // Removes every matching connection; a null signal, receiver or method matches any. Answers
    // whether something was removed.
    static bool disconnect(const VObject *sender, const char *signal, const VObject *receiver,
                           const char *method);
    static bool disconnect(const VMetaObject::Connection &connection);

    // Signals and slots of the base class.
    void destroyed(VObject *object = nullptr);
    void deleteLater();

    // Emits the signal `signal` (a member of class C) with an argument vector built from `values`.
    template <typename C, typename... A, typename... V>
    static void emitSignal(VObject *sender, void (C::*signal)(A...), V &&...values)
    {
        std::tuple<VMetaTransport<A>...> arguments(static_cast<VMetaTransport<A>>(values)...);
        emitTuple(sender, &C::staticMetaObject, typeid(signal), &signal, arguments,
                  std::index_sequence_for<A...>());
    }

    // The number of connections of `signal` (with kind code).
    int receivers(const char *signal) const;

    // True while the calling thread is the one the object belongs to.
    bool isInCurrentThread() const;
    // The thread the object belongs to.
    std::thread::id threadId() const;
    // Gives the object and its children to `thread`: events posted to them, and calls through
    // automatic connections, are delivered there from now on (the thread need not have processed
    // events yet). Only the object's own thread may move it, and only an object without a parent;
    // otherwise a warning and false.
    bool moveToThread(std::thread::id thread);

protected:
    // The object whose signal called the slot that runs now, on this object; null outside such a
    // call. Restored after nested emissions.
    VObject *sender() const;
    // The absolute index of that signal, or -1.
    int senderSignalIndex() const;
    // Adopts a private part built by a subclass; it is deleted with the object.
    VObject(VObjectPrivate &dd, VObject *parent);

    VObjectPrivate *d_ptr;

private:
    friend class VObjectPrivate;
    friend class VMetaObject;
    template <typename... T, size_t... I>
    static void emitTuple(VObject *sender, const VMetaObject *metaObject, const std::type_info &type,
                          const void *signal, std::tuple<T...> &arguments, std::index_sequence<I...>)
    {
        void *argv[] = {nullptr, static_cast<void *>(&std::get<I>(arguments))...};
        emitByMember(sender, metaObject, type, signal, argv);
    }
    static void emitByMember(VObject *sender, const VMetaObject *metaObject, const std::type_info &type,
                             const void *signal, void **argv);
    static VMetaObject::Connection connectMembers(const VObject *sender, const VMetaObject *senderClass,
                                                  const std::type_info &signalType, const void *signal,
                                                  const VObject *receiver, const VMetaObject *receiverClass,
                                                  const std::type_info &methodType, const void *method,
                                                  ConnectionType type);
};

// Emits a signal from its member function: vEmit(this, &Counter::valueChanged, value).
template <typename S, typename C, typename... A, typename... V>
inline void vEmit(S *sender, void (C::*signal)(A...), V &&...values)
{
    VObject::emitSignal(sender, signal, std::forward<V>(values)...);
}

// Cast by meta-object: null when `object` is not a T. T may be an interface declared with
// V_DECLARE_INTERFACE.
template <typename T> inline T vobject_cast(VObject *object)
{
    using Class = std::remove_cv_t<std::remove_pointer_t<T>>;
    if (!object)
        return nullptr;
    if constexpr (std::is_base_of<VObject, Class>::value)
        return static_cast<T>(Class::staticMetaObject.cast(object));
    else
        return static_cast<T>(object->metacast(vobject_interface_iid<Class *>()));
}
template <typename T> inline T vobject_cast(const VObject *object)
{
    return vobject_cast<T>(const_cast<VObject *>(object));
}

#endif // VOBJECT_H
