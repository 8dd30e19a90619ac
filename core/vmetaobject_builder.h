/*
 * Captures the C++ types of a class's members at compile time and hides them behind small virtual
 * interfaces, so that calls need only an argument vector. VMetaClass::build() runs the describe
 * function on a builder; member and property declarations pass text, VMetaTypeInfo and a new
 * invoker or accessor to VMetaClassBuilder, and finish() checks them and hands out the tables. In
 * a vector, slot 0 takes the result and later slots point to the arguments. Order matters:
 * access(), tag() and attributes() change the member declared last, and a property is registered
 * only when its chain of calls ends.
 */
#ifndef VMETAOBJECT_BUILDER_H
#define VMETAOBJECT_BUILDER_H

// The machinery behind a class description (see vobject.h for the declaration style): typed
// holders that call member functions through an argument vector, and the builder that turns a
// description into meta-object tables once, checking every written signature against the C++
// types of its member. A mismatch is fatal, naming the class and the signature.
//
// Types travel through argument vectors in their "transport" form: enumerations as int, every
// other type as itself without const and reference.

#include <vmetaobject.h>
#include <vmetatype.h>

#include <cstddef>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// Declarations are enough here: the name specialisations below use these classes only as template
// arguments and need no complete type.
class VString;
class VByteArray;
class VChar;
class VVariant;
class VStringList;

// Decay comes first, so `const Mode &` is still recognised as an enumeration and becomes int,
// while `const VString &` becomes VString.
template <typename T>
using VMetaTransport = std::conditional_t<std::is_enum<std::decay_t<T>>::value, int, std::decay_t<T>>;

// The canonical type name of a C++ type, when the library knows one; hosts may specialise it for
// their own types so that descriptions using them are checked too.
template <typename T, typename = void> struct VMetaTypeName {
    // Null means that no name is declared here. vMetaTypeInfo() then tries the metatype
    // registration, and if that is not defined either, the builder has no canonical name to
    // compare with.
    static const char *name() { return nullptr; }
};
// Use it at global scope and before the first vMetaTypeInfo() of the type, since a specialisation
// must come before the use that would instantiate the general template. A type with a comma
// outside parentheses needs an alias, as the macro would see an extra argument.
#define V_DECLARE_METATYPE_NAME(Type, Name)                                                                  \
    template <> struct VMetaTypeName<Type, void> {                                                           \
        static const char *name() { return Name; }                                                           \
    };
// Types are matched exactly after decay. char, signed char and unsigned char are three types, and
// long differs from long long even where both have the same size, so each has its own line. Decay
// drops only outer const, so `const char *` is named here while `char *` is not.
V_DECLARE_METATYPE_NAME(void, "void")
V_DECLARE_METATYPE_NAME(bool, "bool")
V_DECLARE_METATYPE_NAME(char, "char")
V_DECLARE_METATYPE_NAME(signed char, "signed char")
V_DECLARE_METATYPE_NAME(unsigned char, "uchar")
V_DECLARE_METATYPE_NAME(short, "short")
V_DECLARE_METATYPE_NAME(unsigned short, "ushort")
V_DECLARE_METATYPE_NAME(int, "int")
V_DECLARE_METATYPE_NAME(unsigned int, "uint")
V_DECLARE_METATYPE_NAME(long, "long")
V_DECLARE_METATYPE_NAME(unsigned long, "ulong")
V_DECLARE_METATYPE_NAME(long long, "long long")
V_DECLARE_METATYPE_NAME(unsigned long long, "unsigned long long")
V_DECLARE_METATYPE_NAME(float, "float")
V_DECLARE_METATYPE_NAME(double, "double")
V_DECLARE_METATYPE_NAME(void *, "void*")
V_DECLARE_METATYPE_NAME(const char *, "const char*")
V_DECLARE_METATYPE_NAME(VString, "VString")
V_DECLARE_METATYPE_NAME(VByteArray, "VByteArray")
V_DECLARE_METATYPE_NAME(VChar, "VChar")
V_DECLARE_METATYPE_NAME(VVariant, "VVariant")
V_DECLARE_METATYPE_NAME(VStringList, "VStringList")

// What the builder knows of one C++ parameter, return or property type.
struct VMetaTypeInfo {
    const char *name;           // canonical name, or null when unknown
    const std::type_info *type; // the decayed C++ type
    const VMetaObject *pointee; // for pointers to classes with a meta-object
    bool isEnum;
};

// Detects the member by substitution: if `&T::staticMetaObject` is not valid, the specialisation
// below drops out and this one answers false. That also happens for a class that is only
// forward-declared at this point, so pointee classes should be complete before they are described.
// An inherited staticMetaObject counts as well.
template <typename T, typename = void> struct VMetaHasStaticMetaObject : std::false_type {
};
template <typename T>
struct VMetaHasStaticMetaObject<T, std::void_t<decltype(&T::staticMetaObject)>> : std::true_type {
};

template <typename T> VMetaTypeInfo vMetaTypeInfo()
{
    using D = std::decay_t<T>;
    VMetaTypeInfo info{VMetaTypeName<D>::name(), &typeid(D), nullptr, std::is_enum<D>::value};
    // The registered metatype name is a fallback; a name from VMetaTypeName wins.
    if constexpr (!std::is_void<D>::value && !std::is_enum<D>::value && VMetaTypeId<D>::Defined) {
        if (!info.name)
            info.name = VMetaType::typeName(vMetaTypeId<D>());
    }
    // Qualifiers on the pointee are removed, so `Counter *` and `const Counter *` lead to the same
    // meta-object.
    if constexpr (std::is_pointer<D>::value) {
        using P = std::remove_cv_t<std::remove_pointer_t<D>>;
        if constexpr (VMetaHasStaticMetaObject<P>::value)
            info.pointee = &P::staticMetaObject;
    }
    return info;
}

// Calls one member (method, slot, signal or constructor) through an argument vector.
class V_CORE_EXPORT VMetaInvoker {
public:
    virtual ~VMetaInvoker();
    // `argumentCount` is the number of argument slots after slot 0 that the caller filled; the
    // invoker supplies the declared defaults for the rest.
    virtual void invoke(VObject *object, int argumentCount, void **argv) const = 0;
    // True when the invoker calls exactly the member `member` of type `type`.
    virtual bool isMember(const std::type_info &type, const void *member) const;
};

// A copy of the arguments of one signal emission, for delivery on another thread.
class V_CORE_EXPORT VMetaCallArguments {
public:
    virtual ~VMetaCallArguments();
    void **argv() { return m_argv; }

protected:
    // Set by the derived class to storage it owns, so argv() is valid only as long as this object
    // lives.
    void **m_argv = nullptr;
};

// Reads, writes and resets one property, and answers its per-object flags.
class V_CORE_EXPORT VMetaPropertyAccessor {
public:
    virtual ~VMetaPropertyAccessor();
    // `storage` must hold a live value of the property's transport type, because PropertyAccessor
    // assigns the result and does not construct it. With null the getter still runs and its value
    // is dropped.
    virtual void read(const VObject *object, void *storage) const = 0;
    virtual void write(VObject *object, const void *value) const = 0;
    virtual void reset(VObject *object) const = 0;
    virtual bool canWrite() const = 0;
    virtual bool canReset() const = 0;
    // -1 when no per-object predicate was given.
    virtual int designable(const VObject *object) const = 0;
    virtual int scriptable(const VObject *object) const = 0;
};

// Copies signal arguments for queued delivery.
class V_CORE_EXPORT VMetaArgumentCopier {
public:
    virtual ~VMetaArgumentCopier();
    // The caller owns the result. The vector must hold every argument of the signal, including
    // those that have defaults, since ArgumentCopier reads each slot.
    virtual VMetaCallArguments *copy(void **argv) const = 0;
};

namespace VMetaDetail {

// Owns copies of the arguments together with a vector pointing at them. For int and VString there
// are three slots: null, the int and the VString. The vector points into the object itself, so a
// pack has to stay where it was created.
template <typename... T> class ArgumentPack final : public VMetaCallArguments {
public:
    explicit ArgumentPack(void **argv) : ArgumentPack(argv, std::index_sequence_for<T...>()) {}

private:
    template <size_t... I>
    ArgumentPack(void **argv, std::index_sequence<I...>) : m_values(*static_cast<const T *>(argv[I + 1])...)
    {
        m_pointers[0] = nullptr;
        ((m_pointers[I + 1] = &std::get<I>(m_values)), ...);
        m_argv = m_pointers;
    }
    std::tuple<T...> m_values;
    void *m_pointers[sizeof...(T) + 1];
};

template <typename... A> class ArgumentCopier final : public VMetaArgumentCopier {
public:
    VMetaCallArguments *copy(void **argv) const override
    {
        return new ArgumentPack<VMetaTransport<A>...>(argv);
    }
};

template <typename T> decltype(auto) fromTransport(const VMetaTransport<T> &value)
{
    // An enumeration is rebuilt from its int and returned by value. Anything else comes back as a
    // reference to the value in the vector or the defaults, which must therefore last until the
    // member has returned.
    if constexpr (std::is_enum<std::decay_t<T>>::value)
        return static_cast<std::decay_t<T>>(value);
    else
        return (value);
}

template <typename R> void storeReturn(void *slot, R &&value)
{
    // Null means the caller does not want the result. The member has already run by then, as its
    // value is the argument.
    if (!slot)
        return;
    using T = VMetaTransport<R>;
    // An enumeration result is written as int, so the slot must be an int even if the underlying
    // type is smaller. Other results are assigned to an existing object: a result returned by
    // value is moved, one returned by const reference is copied.
    if constexpr (std::is_enum<std::decay_t<R>>::value)
        *static_cast<int *>(slot) = static_cast<int>(value);
    else
        *static_cast<T *>(slot) = std::forward<R>(value);
}

// Builds the tuple that stores defaults: the transport types of the parameters from Offset on.
// Parameters (int, VString, Mode), Mode being an enumeration, with two defaults give Offset 1 and
// indices 0 and 1, hence std::tuple<VString, int>.
template <size_t Offset, typename Tuple, typename Seq> struct TailTuple;
template <size_t Offset, typename Tuple, size_t... I>
struct TailTuple<Offset, Tuple, std::index_sequence<I...>> {
    using type = std::tuple<VMetaTransport<std::tuple_element_t<Offset + I, Tuple>>...>;
};

// The arguments of a call: from the vector where given, from the stored defaults otherwise.
template <typename Params, typename Defaults> struct ArgumentSource {
    static constexpr size_t count = std::tuple_size<Params>::value;
    static constexpr size_t defaulted = std::tuple_size<Defaults>::value;

    template <size_t I>
    static const VMetaTransport<std::tuple_element_t<I, Params>> &get(void **argv, int argumentCount,
                                                                      const Defaults &defaults)
    {
        using T = VMetaTransport<std::tuple_element_t<I, Params>>;
        // Decided at compile time, because std::get with an index outside the defaults would not
        // compile. With 3 parameters and 1 default only I = 2 passes: 2 + 1 >= 3.
        if constexpr (I + defaulted >= count) {
            // In that example a call with argumentCount 2 takes default 2 + 1 - 3 = 0; with
            // argumentCount 3 the value comes from argv[3].
            if (static_cast<int>(I) >= argumentCount)
                return std::get<I + defaulted - count>(defaults);
        }
        // A parameter without a default is read without looking at argumentCount, so the caller
        // must have filled its slot with a pointer to the transport type.
        return *static_cast<const T *>(argv[I + 1]);
    }
};

// Arguments reach the member as const, so a non-const reference would have nothing to bind to; the
// assertion turns that into a readable error.
template <typename P> constexpr void checkParameter()
{
    static_assert(!std::is_lvalue_reference<P>::value || std::is_const<std::remove_reference_t<P>>::value,
                  "parameters of described members are taken by value or const reference");
}

// Holds one member pointer and the defaults of its last parameters. C is the described class and
// Pmf the exact pointer type, which may name a base of C that declares the member.
template <typename C, typename Pmf, typename R, typename Defaults, typename... A>
class MethodInvoker final : public VMetaInvoker {
public:
    template <typename... D>
    MethodInvoker(Pmf member, D &&...defaults) : m_member(member), m_defaults(std::forward<D>(defaults)...)
    {
        (checkParameter<A>(), ...);
    }

    void invoke(VObject *object, int argumentCount, void **argv) const override
    {
        // There is no run-time check here: object must really be a C. The index sequence gives
        // each parameter its position, which picks its slot or default.
        call(static_cast<C *>(object), argumentCount, argv, std::index_sequence_for<A...>());
    }

    bool isMember(const std::type_info &type, const void *member) const override
    {
        // The type is compared first, because `member` may be read as a Pmf only if it points to
        // one. Overloads with different parameters already differ in type.
        return type == typeid(Pmf) && *static_cast<const Pmf *>(member) == m_member;
    }

private:
    using Source = ArgumentSource<std::tuple<A...>, Defaults>;

    template <size_t... I> void call(C *self, int argumentCount, void **argv, std::index_sequence<I...>) const
    {
        (void)argumentCount; // unused without parameters
        // For a void member slot 0 is not touched. Otherwise argv must not be null even without
        // parameters, since slot 0 is read.
        if constexpr (std::is_void<R>::value) {
            (self->*m_member)(fromTransport<A>(Source::template get<I>(argv, argumentCount, m_defaults))...);
        } else {
            storeReturn<R>(argv[0], (self->*m_member)(fromTransport<A>(
                                        Source::template get<I>(argv, argumentCount, m_defaults))...));
        }
    }

    Pmf m_member;
    Defaults m_defaults;
};

template <typename C, typename Defaults, typename... A> class ConstructorInvoker final : public VMetaInvoker {
public:
    template <typename... D>
    explicit ConstructorInvoker(D &&...defaults) : m_defaults(std::forward<D>(defaults)...)
    {
    }

    void invoke(VObject *, int argumentCount, void **argv) const override
    {
        create(argumentCount, argv, std::index_sequence_for<A...>());
    }

private:
    using Source = ArgumentSource<std::tuple<A...>, Defaults>;

    template <size_t... I> void create(int argumentCount, void **argv, std::index_sequence<I...>) const
    {
        (void)argumentCount;
        VObject *created =
            new C(fromTransport<A>(Source::template get<I>(argv, argumentCount, m_defaults))...);
        // The slot receives a VObject pointer, not a C pointer, and has to be read back as one:
        // with several bases the two addresses can differ.
        if (argv && argv[0])
            *static_cast<VObject **>(argv[0]) = created;
    }
    Defaults m_defaults;
};

// Setter and Resetter are std::nullptr_t where the property has none. Calls through them are then
// discarded by `if constexpr`, since applying ->* to a nullptr_t would not compile.
template <typename C, typename T, typename Getter, typename Setter, typename Resetter>
class PropertyAccessor final : public VMetaPropertyAccessor {
public:
    PropertyAccessor(Getter getter, Setter setter, Resetter resetter)
        : m_getter(getter), m_setter(setter), m_resetter(resetter)
    {
    }

    void read(const VObject *object, void *storage) const override
    {
        const C *self = static_cast<const C *>(object);
        storeReturn<T>(storage, (self->*m_getter)());
    }
    void write(VObject *object, const void *value) const override
    {
        if constexpr (!std::is_same<Setter, std::nullptr_t>::value) {
            // A null member pointer is treated like no setter: write() does nothing and canWrite()
            // answers false.
            if (m_setter)
                (static_cast<C *>(object)->*m_setter)(
                    fromTransport<T>(*static_cast<const VMetaTransport<T> *>(value)));
        }
    }
    void reset(VObject *object) const override
    {
        if constexpr (!std::is_same<Resetter, std::nullptr_t>::value) {
            if (m_resetter)
                (static_cast<C *>(object)->*m_resetter)();
        }
    }
    bool canWrite() const override
    {
        if constexpr (std::is_same<Setter, std::nullptr_t>::value)
            return false;
        else
            return m_setter != nullptr;
    }
    bool canReset() const override
    {
        if constexpr (std::is_same<Resetter, std::nullptr_t>::value)
            return false;
        else
            return m_resetter != nullptr;
    }
    int designable(const VObject *object) const override
    {
        return m_designable ? int((static_cast<const C *>(object)->*m_designable)()) : -1;
    }
    int scriptable(const VObject *object) const override
    {
        return m_scriptable ? int((static_cast<const C *>(object)->*m_scriptable)()) : -1;
    }

    bool (C::*m_designable)() const = nullptr;
    bool (C::*m_scriptable)() const = nullptr;

private:
    Getter m_getter;
    Setter m_setter;
    Resetter m_resetter;
};

} // namespace VMetaDetail

// The non-template half of a description: collects entries and builds the tables.
class V_CORE_EXPORT VMetaClassBuilder {
public:
    enum PropertyFlag { Designable = 0x1, Scriptable = 0x2, Stored = 0x4, Constant = 0x8, Final = 0x10 };

    explicit VMetaClassBuilder(const VMetaObject *metaObject);
    ~VMetaClassBuilder();
    // The builder owns m_pending through a raw pointer, which a copy would delete a second time.
    VMetaClassBuilder(const VMetaClassBuilder &) = delete;
    VMetaClassBuilder &operator=(const VMetaClassBuilder &) = delete;

    // Takes ownership of invoker and copier. `parameters` is read only during the call and may
    // hold more than parameterCount entries. `defaultCount` counts backwards from the last
    // parameter.
    void addMember(VMetaMethod::MethodType type, VMetaMethod::Access access, const char *text,
                   VMetaInvoker *invoker, VMetaArgumentCopier *copier, const VMetaTypeInfo &returnType,
                   const VMetaTypeInfo *parameters, int parameterCount, int defaultCount);
    void setTag(const char *tag);
    void setMethodAccess(VMetaMethod::Access access);
    void setMethodAttributes(int attributes);
    // `text` is "Type name".
    void addProperty(const char *text, const VMetaTypeInfo &type, VMetaPropertyAccessor *accessor);
    void setPropertyFlag(int flag, bool on);
    void setPropertyNotify(const char *signalSignature);
    void addEnumerator(const char *name, bool isFlag, const std::type_info *type, const char *const *keys,
                       const int *values, int count);
    void addClassInfo(const char *name, const char *value);
    void addInterface(const char *name, void *(*cast)(VObject *));
    void setClassCast(void *(*cast)(VObject *));

    // Checks the collected description and answers the finished tables (never null: a faulty
    // description is fatal).
    const VMetaObjectTables *finish();

private:
    static const char *unscopedName(const char *className);
    struct Pending;
    Pending *m_pending;
};

// Selects one overload of a member function: VOverload<int>::of(&Counter::add).
template <typename... A> struct VOverload {
    // The parameter types are given explicitly while R and C are deduced, so only an overload with
    // exactly these parameters fits. If a class has both a const and a non-const version with
    // them, both functions here match and the call is ambiguous.
    template <typename R, typename C> static constexpr auto of(R (C::*member)(A...)) { return member; }
    template <typename R, typename C> static constexpr auto of(R (C::*member)(A...) const) { return member; }
};

template <typename C> class VMetaClass : public VMetaClassBuilder {
public:
    explicit VMetaClass(const VMetaObject *metaObject) : VMetaClassBuilder(metaObject)
    {
        setClassCast(&castToClass);
    }

    static const VMetaObjectTables *build(const VMetaObject *metaObject, void (*describe)(VMetaClass &))
    {
        VMetaClass builder(metaObject);
        describe(builder);
        return builder.finish();
    }

    // Invokable methods, slots and signals. `signature` is the text signature, optionally with a
    // return type and parameter names ("int add(int a, int b)"). `defaults` are the values of
    // the last parameters; each one adds a cloned index with one parameter fewer.
    template <typename R, typename B, typename... A, typename... D>
    VMetaClass &method(const char *signature, R (B::*member)(A...), D &&...defaults)
    {
        // The pointer type keeps B, which is a base of C for inherited members, since isMember()
        // compares exact pointer types.
        return member_<R (B::*)(A...), R, A...>(VMetaMethod::Method, signature, member,
                                                std::forward<D>(defaults)...);
    }
    template <typename R, typename B, typename... A, typename... D>
    VMetaClass &method(const char *signature, R (B::*member)(A...) const, D &&...defaults)
    {
        return member_<R (B::*)(A...) const, R, A...>(VMetaMethod::Method, signature, member,
                                                      std::forward<D>(defaults)...);
    }
    template <typename R, typename B, typename... A, typename... D>
    VMetaClass &slot(const char *signature, R (B::*member)(A...), D &&...defaults)
    {
        return member_<R (B::*)(A...), R, A...>(VMetaMethod::Slot, signature, member,
                                                std::forward<D>(defaults)...);
    }
    template <typename R, typename B, typename... A, typename... D>
    VMetaClass &slot(const char *signature, R (B::*member)(A...) const, D &&...defaults)
    {
        return member_<R (B::*)(A...) const, R, A...>(VMetaMethod::Slot, signature, member,
                                                      std::forward<D>(defaults)...);
    }
    template <typename B, typename... A, typename... D>
    VMetaClass &signal(const char *signature, void (B::*member)(A...), D &&...defaults)
    {
        return member_<void (B::*)(A...), void, A...>(VMetaMethod::Signal, signature, member,
                                                      std::forward<D>(defaults)...);
    }
    // These apply to the member declared last (and its clones).
    VMetaClass &access(VMetaMethod::Access a)
    {
        // Members are registered as Public, so any other access has to be set by this call before
        // the next member is declared.
        setMethodAccess(a);
        return *this;
    }
    VMetaClass &tag(const char *t)
    {
        setTag(t);
        return *this;
    }
    VMetaClass &attributes(int a)
    {
        setMethodAttributes(a);
        return *this;
    }

    // An invokable constructor: constructor<VObject *>("Counter(VObject *parent)", nullptr).
    template <typename... A, typename... D> VMetaClass &constructor(const char *signature, D &&...defaults)
    {
        using Defaults = typename VMetaDetail::TailTuple<sizeof...(A) - sizeof...(D), std::tuple<A...>,
                                                         std::make_index_sequence<sizeof...(D)>>::type;
        static_assert(sizeof...(D) <= sizeof...(A), "more defaults than parameters");
        // The extra void entry keeps the array from having zero length when there are no
        // parameters. It is not counted: for one parameter the array holds two entries and
        // parameterCount is 1.
        const VMetaTypeInfo params[] = {vMetaTypeInfo<A>()..., vMetaTypeInfo<void>()};
        addMember(VMetaMethod::Constructor, VMetaMethod::Public, signature,
                  new VMetaDetail::ConstructorInvoker<C, Defaults, A...>(std::forward<D>(defaults)...),
                  nullptr, vMetaTypeInfo<void>(), params, int(sizeof...(A)), int(sizeof...(D)));
        return *this;
    }

    // A property: property("int value", &C::value).write(&C::setValue).notify("valueChanged(int)").
    template <typename T, typename G, typename S = std::nullptr_t, typename Z = std::nullptr_t>
    class PropertyDescription {
    public:
        // Only the text pointer is kept and it is read when the chain ends, so it must last that
        // long; a string literal does.
        PropertyDescription(VMetaClass *owner, const char *text, G getter)
            : m_owner(owner), m_text(text), m_getter(getter)
        {
        }
        // Passes the duty to register from one object to the other. The initialisers read
        // other.m_owner before copyTo() clears it, so afterwards only the new object registers the
        // property.
        PropertyDescription(PropertyDescription &&other)
            : m_owner(other.m_owner), m_text(other.m_text), m_getter(other.m_getter)
        {
            other.copyTo(*this);
            m_setter = other.m_setter;
            m_resetter = other.m_resetter;
        }
        PropertyDescription(const PropertyDescription &) = delete;
        PropertyDescription &operator=(const PropertyDescription &) = delete;
        ~PropertyDescription()
        {
            // In `property(...).write(...).notify(...)` write() makes a second link and leaves the
            // first without an owner, while notify() returns the same object. At the end of the
            // full expression the first link does nothing here and the second registers. A chain
            // kept in a variable would register later, after anything declared in between.
            if (!m_owner)
                return;
            auto *accessor = new VMetaDetail::PropertyAccessor<C, T, G, S, Z>(m_getter, m_setter, m_resetter);
            accessor->m_designable = m_designablePredicate;
            accessor->m_scriptable = m_scriptablePredicate;
            m_owner->addProperty(m_text, vMetaTypeInfo<T>(), accessor);
            // addProperty() starts with the first three flags set, so false has to be passed on
            // too, to clear them.
            m_owner->setPropertyFlag(Designable, m_designable);
            m_owner->setPropertyFlag(Scriptable, m_scriptable);
            m_owner->setPropertyFlag(Stored, m_stored);
            m_owner->setPropertyFlag(Constant, m_constant);
            if (m_notify)
                m_owner->setPropertyNotify(m_notify);
        }
        template <typename B, typename V, typename R>
        PropertyDescription<T, G, R (B::*)(V), Z> write(R (B::*setter)(V))
        {
            // The setter's type is part of the link's type, so a new link is needed. The resetter
            // is carried over, which lets write() and reset() come in either order. What the
            // setter returns is ignored.
            PropertyDescription<T, G, R (B::*)(V), Z> next(m_owner, m_text, m_getter);
            copyTo(next);
            next.m_setter = setter;
            next.m_resetter = m_resetter;
            return next;
        }
        template <typename B> PropertyDescription<T, G, S, void (B::*)()> reset(void (B::*resetter)())
        {
            PropertyDescription<T, G, S, void (B::*)()> next(m_owner, m_text, m_getter);
            copyTo(next);
            next.m_setter = m_setter;
            next.m_resetter = resetter;
            return next;
        }
        PropertyDescription &notify(const char *signalSignature)
        {
            m_notify = signalSignature;
            return *this;
        }
        PropertyDescription &designable(bool on)
        {
            m_designable = on;
            return *this;
        }
        PropertyDescription &designable(bool (C::*predicate)() const)
        {
            // Giving a predicate turns the fixed flag on as well.
            m_designable = true;
            m_designablePredicate = predicate;
            return *this;
        }
        PropertyDescription &scriptable(bool on)
        {
            m_scriptable = on;
            return *this;
        }
        PropertyDescription &scriptable(bool (C::*predicate)() const)
        {
            m_scriptable = true;
            m_scriptablePredicate = predicate;
            return *this;
        }
        PropertyDescription &stored(bool on)
        {
            m_stored = on;
            return *this;
        }
        PropertyDescription &constant()
        {
            m_constant = true;
            return *this;
        }

    private:
        template <typename, typename, typename, typename> friend class PropertyDescription;
        template <typename Other> void copyTo(Other &next)
        {
            // Setter and resetter are left out, as their types may differ between the links;
            // write(), reset() and the move constructor set them.
            next.m_notify = m_notify;
            next.m_designable = m_designable;
            next.m_scriptable = m_scriptable;
            next.m_stored = m_stored;
            next.m_constant = m_constant;
            next.m_designablePredicate = m_designablePredicate;
            next.m_scriptablePredicate = m_scriptablePredicate;
            m_owner = nullptr; // the last link of the chain registers the property
        }

        VMetaClass *m_owner;
        const char *m_text;
        G m_getter;
        // Empty braces give null for a member pointer and for std::nullptr_t alike, which
        // PropertyAccessor takes as not given.
        S m_setter{};
        Z m_resetter{};
        const char *m_notify = nullptr;
        bool m_designable = true;
        bool m_scriptable = true;
        bool m_stored = true;
        bool m_constant = false;
        bool (C::*m_designablePredicate)() const = nullptr;
        bool (C::*m_scriptablePredicate)() const = nullptr;
    };

    template <typename R, typename B>
    PropertyDescription<std::decay_t<R>, R (B::*)() const> property(const char *text, R (B::*getter)() const)
    {
        static_assert(std::is_base_of<B, C>::value, "the getter must be a member of the class or a base");
        return PropertyDescription<std::decay_t<R>, R (B::*)() const>(this, text, getter);
    }

    template <typename E>
    VMetaClass &enumerator(const char *name, std::initializer_list<std::pair<const char *, E>> keys)
    {
        return enum_<E>(name, false, keys);
    }
    // A flag enumeration: properties of its name hold an int of OR-ed values.
    template <typename E>
    VMetaClass &flags(const char *name, std::initializer_list<std::pair<const char *, E>> keys)
    {
        return enum_<E>(name, true, keys);
    }

    VMetaClass &classInfo(const char *name, const char *value)
    {
        addClassInfo(name, value);
        return *this;
    }

    // An interface the class can be cast to by `name` (VObject::metacast, vobject_cast).
    template <typename I> VMetaClass &interface(const char *name)
    {
        static_assert(std::is_base_of<I, C>::value, "the class must derive from the interface");
        addInterface(name, [](VObject *o) -> void * { return static_cast<I *>(static_cast<C *>(o)); });
        return *this;
    }

private:
    static void *castToClass(VObject *o)
    {
        if constexpr (std::is_base_of<VObject, C>::value)
            return static_cast<C *>(o);
        else
            return nullptr; // a namespace or another class without instances
    }

    template <typename E>
    VMetaClass &enum_(const char *name, bool isFlag, std::initializer_list<std::pair<const char *, E>> keys)
    {
        std::vector<const char *> names;
        std::vector<int> values;
        for (const auto &key : keys) {
            names.push_back(key.first);
            values.push_back(static_cast<int>(key.second));
        }
        // The type_info object lasts as long as the program, so its address can be stored;
        // findEnumerator() uses it to find the entry from a C++ type.
        addEnumerator(name, isFlag, &typeid(E), names.data(), values.data(), int(names.size()));
        return *this;
    }

    template <typename Pmf, typename R, typename... A, typename... D>
    VMetaClass &member_(VMetaMethod::MethodType type, const char *signature, Pmf member, D &&...defaults)
    {
        static_assert(sizeof...(D) <= sizeof...(A), "more defaults than parameters");
        using Defaults = typename VMetaDetail::TailTuple<sizeof...(A) - sizeof...(D), std::tuple<A...>,
                                                         std::make_index_sequence<sizeof...(D)>>::type;
        const VMetaTypeInfo params[] = {vMetaTypeInfo<A>()..., vMetaTypeInfo<void>()};
        VMetaArgumentCopier *copier = nullptr;
        // Only signals need their arguments copied for queued delivery; other members pass a null
        // copier.
        if (type == VMetaMethod::Signal)
            copier = new VMetaDetail::ArgumentCopier<A...>();
        addMember(
            type, VMetaMethod::Public, signature,
            new VMetaDetail::MethodInvoker<C, Pmf, R, Defaults, A...>(member, std::forward<D>(defaults)...),
            copier, vMetaTypeInfo<R>(), params, int(sizeof...(A)), int(sizeof...(D)));
        return *this;
    }
};

#endif // VMETAOBJECT_BUILDER_H
