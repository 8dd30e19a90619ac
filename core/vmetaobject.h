#ifndef VMETAOBJECT_H
#define VMETAOBJECT_H

// Run-time descriptions of classes: methods (signals, slots, invokable methods), properties,
// enumerators, class info, constructors and the interfaces a class can be cast to.
//
// Invariants every user relies on:
// - Indexes are absolute. method(i) for 0 <= i < methodCount() includes the inherited methods; a
//   class's own methods are [methodOffset(), methodCount()) and methodOffset() is the super class's
//   methodCount(). Properties, enumerators and class info follow the same rule. Constructors belong
//   to the class alone and are numbered from 0.
// - indexOf*() searches the most-derived class first and answers an absolute index or -1.
// - A method declared with k defaulted trailing parameters occupies k + 1 consecutive indexes: the
//   full declaration first, then clones with one parameter fewer each, marked Cloned.
// - A VMetaObject is a constant that is valid from program start; its tables are built on first use
//   (thread-safe) from the class's description (see vobject.h for the declaration style).
//
// Argument vectors (metacall, static_metacall, activate): slot 0 is the return storage or null;
// slot i points at the i-th argument. Enumeration parameters, returns and property values travel as
// int; a VVariant parameter points at the variant; a pointer-to-class parameter points at a pointer
// that already has the class's type (obtain it with VObject::metacast(className) or vobject_cast).

#include <vbytearray.h>
#include <vglobal.h>
#include <vlist.h>

class VObject;
class VMetaObject;
class VMetaObjectTables;
class VVariant;
struct VMetaConnection;

class V_CORE_EXPORT VMetaMethod {
public:
    enum Access { Private, Protected, Public };
    enum MethodType { Method, Signal, Slot, Constructor };
    enum Attributes { Compatibility = 0x1, Cloned = 0x2, Scriptable = 0x4 };

    VMetaMethod() = default;

    bool isValid() const { return m_metaObject != nullptr; }
    // The normalised signature, e.g. "setValue(int)".
    const char *signature() const;
    VByteArray methodSignature() const { return VByteArray(signature()); }
    VByteArray name() const;
    // The normalised return type; "" for void (and for constructors).
    const char *typeName() const;
    VList<VByteArray> parameterTypes() const;
    // Names as written in the description; empty entries where none was written.
    VList<VByteArray> parameterNames() const;
    int parameterCount() const;
    const char *tag() const;
    Access access() const;
    MethodType methodType() const;
    int attributes() const;
    // The absolute method index (for a constructor: its constructor index).
    int methodIndex() const { return m_index; }
    const VMetaObject *enclosingMetaObject() const { return m_metaObject; }

    // Calls the method on `object` with an argument vector as described in vmetaobject.h. Answers
    // false (and calls nothing) when the method is invalid, `object` is null or is not an instance
    // of the enclosing class.
    bool invoke(VObject *object, void **argv) const;

    friend bool operator==(const VMetaMethod &a, const VMetaMethod &b)
    {
        return a.m_metaObject == b.m_metaObject && a.m_index == b.m_index;
    }
    friend bool operator!=(const VMetaMethod &a, const VMetaMethod &b) { return !(a == b); }

private:
    friend class VMetaObject;
    VMetaMethod(const VMetaObject *metaObject, int index, bool constructor)
        : m_metaObject(metaObject), m_index(index), m_constructor(constructor)
    {
    }
    const struct VMetaMethodEntry *entry() const;

    const VMetaObject *m_metaObject = nullptr;
    int m_index = -1;
    bool m_constructor = false;
};

class V_CORE_EXPORT VMetaEnum {
public:
    VMetaEnum() = default;

    bool isValid() const { return m_metaObject != nullptr; }
    const char *name() const;
    // The class (or namespace) that declares the enumeration.
    const char *scope() const;
    bool isFlag() const;
    int keyCount() const;
    const char *key(int index) const; // null when out of range
    int value(int index) const;       // -1 when out of range
    // Accepts "Key" and "Scope::Key". *ok is false (and -1 answered) for an unknown key.
    int keyToValue(const char *key, bool *ok = nullptr) const;
    const char *valueToKey(int value) const; // null when no key has the value
    // "A|B" (blanks allowed around the names) for flag enumerations; every name must be a key.
    int keysToValue(const char *keys, bool *ok = nullptr) const;
    // The keys whose bits are all set in `value`, in declaration order, joined with "|". A key of
    // value 0 is named only when `value` is 0.
    VByteArray valueToKeys(int value) const;
    const VMetaObject *enclosingMetaObject() const { return m_metaObject; }

private:
    friend class VMetaObject;
    friend class VMetaProperty;
    VMetaEnum(const VMetaObject *metaObject, int index) : m_metaObject(metaObject), m_index(index) {}
    const struct VMetaEnumEntry *entry() const;

    const VMetaObject *m_metaObject = nullptr;
    int m_index = -1;
};

class V_CORE_EXPORT VMetaProperty {
public:
    VMetaProperty() = default;

    bool isValid() const { return m_metaObject != nullptr; }
    const char *name() const;
    // The normalised type name as written in the description.
    const char *typeName() const;
    // The meta-type id of the value read() answers: int for enumeration and flag properties, the
    // id of typeName() otherwise (0 for a type unknown to VMetaType).
    int userType() const;
    bool isReadable() const;
    bool isWritable() const;
    bool isResettable() const;
    // With an object, a per-object predicate in the description is asked; without one, the
    // static flag is answered (true when a predicate exists).
    bool isDesignable(const VObject *object = nullptr) const;
    bool isScriptable(const VObject *object = nullptr) const;
    bool isStored() const;
    bool isEnumType() const;
    bool isFlagType() const;
    VMetaEnum enumerator() const;
    bool hasNotifySignal() const;
    VMetaMethod notifySignal() const;
    int notifySignalIndex() const;
    int propertyIndex() const { return m_index; }
    const VMetaObject *enclosingMetaObject() const { return m_metaObject; }

    // An invalid variant when unreadable or when `object` is not an instance of the class.
    VVariant read(const VObject *object) const;
    // Converts `value` to the property's type first. Enumeration properties accept a key name,
    // flag properties "A|B"; a key that does not exist makes the write fail.
    bool write(VObject *object, const VVariant &value) const;
    bool reset(VObject *object) const;

private:
    friend class VMetaObject;
    VMetaProperty(const VMetaObject *metaObject, int index) : m_metaObject(metaObject), m_index(index) {}
    const struct VMetaPropertyEntry *entry() const;

    const VMetaObject *m_metaObject = nullptr;
    int m_index = -1;
};

class V_CORE_EXPORT VMetaClassInfo {
public:
    VMetaClassInfo() = default;
    const char *name() const { return m_name; }
    const char *value() const { return m_value; }
    const VMetaObject *enclosingMetaObject() const { return m_metaObject; }

private:
    friend class VMetaObject;
    VMetaClassInfo(const VMetaObject *m, const char *name, const char *value)
        : m_metaObject(m), m_name(name), m_value(value)
    {
    }
    const VMetaObject *m_metaObject = nullptr;
    const char *m_name = nullptr;
    const char *m_value = nullptr;
};

class V_CORE_EXPORT VMetaObject {
public:
    // Kinds of VObject::vx_metacall / metacall, with their argument vectors:
    //   InvokeMetaMethod      [return storage or null, arg1, arg2, ...]
    //   ReadProperty          [storage for the value]
    //   WriteProperty         [the new value]
    //   ResetProperty         []
    //   QueryPropertyDesignable, QueryPropertyScriptable, QueryPropertyStored   [bool*]
    //   CreateInstance (static_metacall only) [VObject** for the new object, arg1, ...]
    enum Call {
        InvokeMetaMethod,
        ReadProperty,
        WriteProperty,
        ResetProperty,
        QueryPropertyDesignable,
        QueryPropertyScriptable,
        QueryPropertyStored,
        CreateInstance
    };

    // A handle to one connection. Converts to false when connect() failed.
    class V_CORE_EXPORT Connection {
    public:
        Connection();
        Connection(const Connection &other);
        Connection &operator=(const Connection &other);
        ~Connection();
        explicit operator bool() const { return m_connection != nullptr; }

    private:
        friend class VObject;
        friend class VMetaObject;
        explicit Connection(VMetaConnection *connection);
        VMetaConnection *m_connection = nullptr;
    };

    typedef const VMetaObjectTables *(*TablesFunction)();

    constexpr VMetaObject(const char *className, const VMetaObject *superClass, TablesFunction tables)
        : m_className(className), m_superClass(superClass), m_tables(tables)
    {
    }
    VMetaObject(const VMetaObject &) = delete;
    VMetaObject &operator=(const VMetaObject &) = delete;

    const char *className() const { return m_className; }
    const VMetaObject *superClass() const { return m_superClass; }
    bool inherits(const VMetaObject *metaObject) const;
    // `object` when it is an instance of this class (or a subclass), else null.
    VObject *cast(VObject *object) const;
    const VObject *cast(const VObject *object) const;

    int methodOffset() const;
    int methodCount() const;
    int propertyOffset() const;
    int propertyCount() const;
    int enumeratorOffset() const;
    int enumeratorCount() const;
    int classInfoOffset() const;
    int classInfoCount() const;
    int constructorCount() const;

    VMetaMethod method(int index) const;
    VMetaMethod constructor(int index) const;
    VMetaProperty property(int index) const;
    VMetaEnum enumerator(int index) const;
    VMetaClassInfo classInfo(int index) const;

    // The arguments are normalised signatures (or names for properties, enumerators and class
    // info); use normalizedSignature() on text of unknown form.
    int indexOfMethod(const char *signature) const;
    int indexOfSignal(const char *signature) const;
    int indexOfSlot(const char *signature) const;
    int indexOfConstructor(const char *signature) const;
    int indexOfProperty(const char *name) const;
    int indexOfEnumerator(const char *name) const;
    int indexOfClassInfo(const char *name) const;

    // Canonical spellings (see the rules in vmetaobject_normalize.cpp). Total: any bytes in,
    // bounded output.
    static VByteArray normalizedSignature(const char *signature);
    static VByteArray normalizedType(const char *type);
    // True when the method's parameter types are a prefix of the signal's.
    static bool checkConnectArgs(const char *signal, const char *method);

    // object->vx_metacall(call, index, argv); answers -1 when handled.
    static int metacall(VObject *object, Call call, int index, void **argv);
    // CreateInstance with a constructor index, for classes with invokable constructors. Answers
    // -1 when an instance was created, else 0.
    int static_metacall(Call call, int index, void **argv) const;
    // Creates an instance through the constructor that matches `signature` (normalised).
    VObject *newInstance(const char *constructorSignature, void **argv) const;

    // Connections by absolute method index. `type` is a VObject::ConnectionType.
    static Connection connect(const VObject *sender, int signalIndex, const VObject *receiver,
                              int methodIndex, int type = 0);
    static bool disconnect(const VObject *sender, int signalIndex, const VObject *receiver, int methodIndex);
    // Emits the signal with absolute index `signalIndex` of `sender`.
    static void activate(VObject *sender, int signalIndex, void **argv);
    // The same with a local index of class `metaObject`.
    static void activate(VObject *sender, const VMetaObject *metaObject, int localSignalIndex, void **argv);

    // The pointer for class or interface `name` of `object` (which must be an instance of this
    // class), adjusted for multiple inheritance; null when neither the class nor a super class
    // declares that class name or interface.
    void *metacast(VObject *object, const char *name) const;

    // The built tables; internal.
    const VMetaObjectTables *tables() const { return m_tables(); }

private:
    const char *m_className;
    const VMetaObject *m_superClass;
    TablesFunction m_tables;
};

#endif // VMETAOBJECT_H
