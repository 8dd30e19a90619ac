#ifndef VMETATYPE_H
#define VMETATYPE_H

// The registry of meta-types: every type a variant can hold has a positive id, a normalized name,
// a size, flags and the functions that construct, copy and destroy a value in place. Ids never
// change once given: registering a name again answers the id it already has, so separately built
// parts of a program agree on them. Id 0 is the invalid type; `type()` answers 0 for a name nobody
// registered. Built-in types have the fixed ids of `VMetaType::Type`; user types get ids from
// `User` upwards in registration order. The registry is safe to use from any thread, and the
// name pointers it hands out stay valid for the life of the process.
//
// Hosts register their own types without a code generator:
//
//     struct Point { int x = 0, y = 0; bool operator==(const Point &o) const; };
//     int pointId = vRegisterMetaType<Point>("Point");      // construct/copy/destroy/size from T
//     VVariant v = VVariant::fromValue(Point{1, 2});        // vvariant.h
//     Point p = v.value<Point>();
//
// or declare the type once in a header with V_DECLARE_METATYPE(Point), which registers it under
// its spelled name on first use. Comparison operators of T, when it has them, become the type's
// equality and ordering; a pointer to a VObject subclass (complete where it is registered) gets
// the PointerToVObject flag and a conversion to VObject*.

#include <vglobal.h>

#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

class VObject;
class VByteArray;
class VChar;
class VString;
class VStringList;
class VDate;
class VTime;
class VDateTime;
class VRegExp;
class VVariant;
template <typename T> class VList;
template <typename Key, typename T> class VMap;

class V_CORE_EXPORT VMetaType {
public:
    enum Type : int {
        UnknownType = 0,
        Void,
        Bool,
        Int,
        UInt,
        Long,
        ULong,
        LongLong,
        ULongLong,
        Short,
        UShort,
        Char,
        SChar,
        UChar,
        Float,
        Double,
        VoidStar,
        VChar,
        VString,
        VByteArray,
        VStringList,
        VVariantList,
        VVariantMap,
        VDate,
        VTime,
        VDateTime,
        VRegExp,
        VVariant,
        VObjectStar,
        LastBuiltinType = VObjectStar,
        User = 1024
    };

    enum TypeFlag : uint32_t {
        NeedsConstruction = 0x1,
        NeedsDestruction = 0x2,
        MovableType = 0x4,
        PointerToVObject = 0x8,
        IsEnumeration = 0x10,
        IsPointer = 0x20
    };
    typedef uint32_t TypeFlags;

    // `copy` null: default-construct at `where`; otherwise copy-construct from `copy`.
    typedef void *(*Constructor)(void *where, const void *copy);
    typedef void (*Destructor)(void *where);
    typedef bool (*EqualsFunction)(const void *left, const void *right);
    typedef bool (*LessThanFunction)(const void *left, const void *right);
    // Writes the converted value into `to` (an already constructed value of the target type).
    typedef bool (*ConverterFunction)(const void *from, void *to);

    // The id of a registered name, spelled exactly as registered (or as an alias); 0 if unknown.
    static int type(const char *typeName);
    static int type(const ::VByteArray &typeName);
    // The registered name, or null for an unknown id.
    static const char *typeName(int type);
    // 0 for an unknown id.
    static TypeFlags typeFlags(int type);
    // Bytes of one value; 0 for void and unknown ids.
    static int sizeOf(int type);
    static bool isRegistered(int type);

    // Registers a type whose name is already normalized (no redundant blanks). The same name
    // answers the id it was first given. Returns -1 (and logs a warning) for an empty name or a
    // missing constructor or destructor.
    static int registerNormalizedType(const char *normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, TypeFlags flags);
    static int registerNormalizedType(const ::VByteArray &normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, TypeFlags flags);
    // As above after removing blanks that do not separate two words ("VList< int >" -> "VList<int>").
    static int registerType(const char *typeName, Destructor destructor, Constructor constructor, int size,
                            TypeFlags flags);
    // Makes `aliasName` another name of `aliasId`. Answers `aliasId`; -1 when the id is unknown or
    // the name already belongs to a different type.
    static int registerNormalizedTypedef(const char *aliasName, int aliasId);
    // As above after normalizing `aliasName`; a name that already means `aliasId` answers it too.
    static int registerTypedef(const char *aliasName, int aliasId);
    // Removes blanks that do not separate two words.
    static void normalizeTypeName(const char *typeName, char *out, int outSize);

    static bool registerComparators(int type, EqualsFunction equals, LessThanFunction lessThan);
    static bool registerConverter(int fromType, int toType, ConverterFunction converter);
    static bool hasRegisteredConverter(int fromType, int toType);

    // Value lifetime in caller-provided storage of sizeOf(type) bytes, suitably aligned.
    static void *construct(int type, void *where, const void *copy);
    static void destruct(int type, void *where);
    // Value lifetime on the heap; create() answers null for an unknown or void type.
    static void *create(int type, const void *copy = nullptr);
    static void destroy(int type, void *data);

    // Equality and ordering of two values of the same type. Answer false and set *comparable to
    // false when the type has no such function.
    static bool equals(int type, const void *left, const void *right, bool *comparable = nullptr);
    static bool lessThan(int type, const void *left, const void *right, bool *comparable = nullptr);
    // A registered (user) converter; false when none exists or it fails.
    [[nodiscard]] static bool convertRegistered(int fromType, const void *from, int toType, void *to);
};

namespace VMetaTypePrivate {

template <typename T> void *constructHelper(void *where, const void *copy)
{
    if (copy)
        return new (where) T(*static_cast<const T *>(copy));
    return new (where) T();
}

template <typename T> void destructHelper(void *where)
{
    static_cast<T *>(where)->~T();
}

// A container declares its comparisons whatever its elements are; they compile only when the
// elements have them too.
template <typename T> struct ElementOf {
    typedef void Type;
};
template <typename T> struct ElementOf<VList<T>> {
    typedef T Type;
};
template <typename Key, typename T> struct ElementOf<VMap<Key, T>> {
    typedef T Type;
};

template <typename T, typename = void> struct HasEquals : std::false_type {
};
template <typename T>
struct HasEquals<T, std::void_t<decltype(bool(std::declval<const T &>() == std::declval<const T &>()))>>
    : std::bool_constant<std::is_void<typename ElementOf<T>::Type>::value ||
                         HasEquals<typename ElementOf<T>::Type>::value> {
};

template <typename T, typename = void> struct HasLessThan : std::false_type {
};
template <typename T>
struct HasLessThan<T, std::void_t<decltype(bool(std::declval<const T &>() < std::declval<const T &>()))>>
    : std::bool_constant<std::is_void<typename ElementOf<T>::Type>::value ||
                         HasLessThan<typename ElementOf<T>::Type>::value> {
};

template <typename T> bool equalsHelper(const void *left, const void *right)
{
    return *static_cast<const T *>(left) == *static_cast<const T *>(right);
}

template <typename T> bool lessThanHelper(const void *left, const void *right)
{
    return *static_cast<const T *>(left) < *static_cast<const T *>(right);
}

template <typename T, typename = void> struct IsComplete : std::false_type {
};
template <typename T> struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {
};

// A pointer to a class only forward-declared where it is registered (an opaque handle type) is
// not taken for a VObject pointer: the class hierarchy cannot be seen.
template <typename T,
          bool IsClassPointer = std::is_pointer<T>::value &&std::is_class<std::remove_pointer_t<T>>::value>
struct IsPointerToVObject : std::false_type {
};
template <typename T>
struct IsPointerToVObject<T, true>
    : std::conjunction<IsComplete<std::remove_cv_t<std::remove_pointer_t<T>>>,
                       std::is_base_of<VObject, std::remove_cv_t<std::remove_pointer_t<T>>>> {
};

template <typename T> bool toVObjectStar(const void *from, void *to)
{
    *static_cast<VObject **>(to) = static_cast<VObject *>(*static_cast<const T *>(from));
    return true;
}

template <typename T> constexpr VMetaType::TypeFlags flagsFor()
{
    VMetaType::TypeFlags flags = 0;
    if (!std::is_trivially_default_constructible<T>::value)
        flags |= VMetaType::NeedsConstruction;
    if (!std::is_trivially_destructible<T>::value)
        flags |= VMetaType::NeedsDestruction;
    if (std::is_trivially_copyable<T>::value)
        flags |= VMetaType::MovableType;
    if (std::is_enum<T>::value)
        flags |= VMetaType::IsEnumeration;
    if (std::is_pointer<T>::value)
        flags |= VMetaType::IsPointer;
    if (IsPointerToVObject<T>::value)
        flags |= VMetaType::PointerToVObject;
    return flags;
}

typedef VMap<VString, VVariant> VariantMapType;

// The id a user type received in this program part; 0 until it is registered.
template <typename T> struct IdStorage {
    static inline int id = 0;
};

} // namespace VMetaTypePrivate

// VMetaTypeId<T>::id() is the meta-type id of T: fixed for the built-in types, the registered id
// for user types (0 until registration), registered on first use for V_DECLARE_METATYPE types.
template <typename T> struct VMetaTypeId {
    enum { Defined = 0, IsBuiltIn = 0 };
    static int id() { return VMetaTypePrivate::IdStorage<T>::id; }
};

#define V_DECLARE_BUILTIN_METATYPE(TYPE, ID)                                                                 \
    template <> struct VMetaTypeId<TYPE> {                                                                   \
        enum { Defined = 1, IsBuiltIn = 1 };                                                                 \
        static constexpr int id() { return VMetaType::ID; }                                                  \
    };

V_DECLARE_BUILTIN_METATYPE(bool, Bool)
V_DECLARE_BUILTIN_METATYPE(int, Int)
V_DECLARE_BUILTIN_METATYPE(unsigned int, UInt)
V_DECLARE_BUILTIN_METATYPE(long, Long)
V_DECLARE_BUILTIN_METATYPE(unsigned long, ULong)
V_DECLARE_BUILTIN_METATYPE(long long, LongLong)
V_DECLARE_BUILTIN_METATYPE(unsigned long long, ULongLong)
V_DECLARE_BUILTIN_METATYPE(short, Short)
V_DECLARE_BUILTIN_METATYPE(unsigned short, UShort)
V_DECLARE_BUILTIN_METATYPE(char, Char)
V_DECLARE_BUILTIN_METATYPE(signed char, SChar)
V_DECLARE_BUILTIN_METATYPE(unsigned char, UChar)
V_DECLARE_BUILTIN_METATYPE(float, Float)
V_DECLARE_BUILTIN_METATYPE(double, Double)
V_DECLARE_BUILTIN_METATYPE(void *, VoidStar)
V_DECLARE_BUILTIN_METATYPE(VChar, VChar)
V_DECLARE_BUILTIN_METATYPE(VString, VString)
V_DECLARE_BUILTIN_METATYPE(VByteArray, VByteArray)
V_DECLARE_BUILTIN_METATYPE(VStringList, VStringList)
V_DECLARE_BUILTIN_METATYPE(VList<VVariant>, VVariantList)
V_DECLARE_BUILTIN_METATYPE(VMetaTypePrivate::VariantMapType, VVariantMap)
V_DECLARE_BUILTIN_METATYPE(VDate, VDate)
V_DECLARE_BUILTIN_METATYPE(VTime, VTime)
V_DECLARE_BUILTIN_METATYPE(VDateTime, VDateTime)
V_DECLARE_BUILTIN_METATYPE(VRegExp, VRegExp)
V_DECLARE_BUILTIN_METATYPE(VVariant, VVariant)
V_DECLARE_BUILTIN_METATYPE(VObject *, VObjectStar)

#undef V_DECLARE_BUILTIN_METATYPE

template <typename T> inline int vMetaTypeId()
{
    return VMetaTypeId<T>::id();
}

// Registers T under `typeName` and answers its id. A type that already has an id (a built-in
// type, or one registered before under another name) gets `typeName` as an alias of that id;
// -1 when the name already belongs to another type.
template <typename T> int vRegisterMetaType(const char *typeName)
{
    using namespace VMetaTypePrivate;
    int existing = VMetaTypeId<T>::IsBuiltIn ? VMetaTypeId<T>::id() : IdStorage<T>::id;
    if (existing > 0)
        return VMetaType::registerTypedef(typeName, existing);
    int id = VMetaType::registerType(typeName, &destructHelper<T>, &constructHelper<T>, int(sizeof(T)),
                                     flagsFor<T>());
    if (id <= 0)
        return id;
    IdStorage<T>::id = id;
    if constexpr (HasEquals<T>::value || HasLessThan<T>::value) {
        VMetaType::EqualsFunction equals = nullptr;
        VMetaType::LessThanFunction lessThan = nullptr;
        if constexpr (HasEquals<T>::value)
            equals = &equalsHelper<T>;
        if constexpr (HasLessThan<T>::value)
            lessThan = &lessThanHelper<T>;
        VMetaType::registerComparators(id, equals, lessThan);
    }
    if constexpr (IsPointerToVObject<T>::value)
        VMetaType::registerConverter(id, VMetaType::VObjectStar, &toVObjectStar<T>);
    return id;
}

// Declares T as a meta-type spelled as written; it is registered on first use of its id. Use it at
// global scope, after the definition of T, with a name free of commas (a typedef helps).
#define V_DECLARE_METATYPE(TYPE)                                                                             \
    template <> struct VMetaTypeId<TYPE> {                                                                   \
        enum { Defined = 1, IsBuiltIn = 0 };                                                                 \
        static int id()                                                                                      \
        {                                                                                                    \
            static const int registeredId = vRegisterMetaType<TYPE>(#TYPE);                                  \
            return registeredId;                                                                             \
        }                                                                                                    \
    };

#endif // VMETATYPE_H
