/*
 * Keeps one process-wide table that leads from type names and ids to the functions that construct,
 * destroy, compare and convert values. Built-in ids index a fixed array filled once by the
 * constructor, user ids index a deque that grows with each registration, and one name map serves
 * both. Registration and name lookup hold a single mutex, whereas value operations fetch a
 * function pointer first and call it with the mutex released. Names are normalized only on the way
 * in through registerType() and registerTypedef(); lookups expect the exact spelling.
 */
#include "vmetatype.h"

#include "vbytearray.h"
#include "vdate.h"
#include "vdatetime.h"
#include "vlogging.h"
#include "vregexp.h"
#include "vstring.h"
#include "vstringlist.h"
#include "vtime.h"
#include "vvariant.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// The atomic members make an entry neither copyable nor movable, so a user entry is created in
// place in the deque and filled in afterwards.
struct TypeEntry {
    std::string name;
    int size = 0;
    VMetaType::TypeFlags flags = 0;
    VMetaType::Constructor constructor = nullptr;
    VMetaType::Destructor destructor = nullptr;
    // Set once, possibly after the entry became visible, hence atomic.
    std::atomic<VMetaType::EqualsFunction> equals{nullptr};
    std::atomic<VMetaType::LessThanFunction> lessThan{nullptr};
    // Built-in slots exist as array elements from the start, so entry() needs this flag to tell a
    // filled slot from an empty one.
    bool registered = false;
};

class Registry {
public:
    Registry();

    // Entries are never removed, and a deque keeps their addresses, so names can be handed out.
    TypeEntry *entry(int type)
    {
        if (type > 0 && type <= VMetaType::LastBuiltinType)
            return builtins[size_t(type)].registered ? &builtins[size_t(type)] : nullptr;
        // User ids are offsets from User (1024), so id 1026 is users[2]. The caller must hold the
        // mutex here, because another thread may be growing the deque. Id 0, negative ids and the
        // gap below User fall through to null.
        if (type >= VMetaType::User && size_t(type - VMetaType::User) < users.size())
            return &users[size_t(type - VMetaType::User)];
        return nullptr;
    }

    std::mutex mutex;
    TypeEntry builtins[VMetaType::LastBuiltinType + 1];
    std::deque<TypeEntry> users;
    // Several names may lead to one id. The name that typeName() answers is the one stored in the
    // entry, not an alias.
    std::unordered_map<std::string, int> ids;
    // The key is (from, to) in that order, so a converter for one direction says nothing about the
    // other.
    std::map<std::pair<int, int>, VMetaType::ConverterFunction> converters;
    // Lets every conversion skip the lock while no host has registered a converter.
    std::atomic<bool> hasConverters{false};

private:
    template <typename T, bool Ordered> void addBuiltin(int type, const char *name);
    // emplace() leaves an existing name alone, so an alias that repeats a known name changes
    // nothing.
    void addAlias(const char *alias, int type) { ids.emplace(alias, type); }
};

template <typename T, bool Ordered> void Registry::addBuiltin(int type, const char *name)
{
    TypeEntry &entry = builtins[size_t(type)];
    entry.name = name;
    entry.size = int(sizeof(T));
    entry.flags = VMetaTypePrivate::flagsFor<T>();
    entry.constructor = &VMetaTypePrivate::constructHelper<T>;
    entry.destructor = &VMetaTypePrivate::destructHelper<T>;
    entry.equals.store(&VMetaTypePrivate::equalsHelper<T>);
    // With Ordered false, lessThanHelper<T> is never instantiated, so T needs no operator<. The
    // pointer stays null and lessThan() reports the type as not comparable.
    if constexpr (Ordered)
        entry.lessThan.store(&VMetaTypePrivate::lessThanHelper<T>);
    entry.registered = true;
    ids.emplace(name, type);
}

// Returning `where` lets construct() succeed for void with a non-null place, although nothing is
// written there.
void *constructNothing(void *where, const void *)
{
    return where;
}

void destructNothing(void *) {}

Registry::Registry()
{
    // Void cannot go through addBuiltin(), which needs sizeof(T). Its size stays 0, which is what
    // makes create() refuse it, and it has no comparison functions.
    TypeEntry &voidEntry = builtins[VMetaType::Void];
    voidEntry.name = "void";
    voidEntry.constructor = &constructNothing;
    voidEntry.destructor = &destructNothing;
    voidEntry.registered = true;
    ids.emplace("void", int(VMetaType::Void));

    addBuiltin<bool, true>(VMetaType::Bool, "bool");
    addBuiltin<int, true>(VMetaType::Int, "int");
    addBuiltin<unsigned int, true>(VMetaType::UInt, "uint");
    addBuiltin<long, true>(VMetaType::Long, "long");
    addBuiltin<unsigned long, true>(VMetaType::ULong, "ulong");
    addBuiltin<long long, true>(VMetaType::LongLong, "long long");
    addBuiltin<unsigned long long, true>(VMetaType::ULongLong, "unsigned long long");
    addBuiltin<short, true>(VMetaType::Short, "short");
    addBuiltin<unsigned short, true>(VMetaType::UShort, "ushort");
    addBuiltin<char, true>(VMetaType::Char, "char");
    addBuiltin<signed char, true>(VMetaType::SChar, "signed char");
    addBuiltin<unsigned char, true>(VMetaType::UChar, "uchar");
    addBuiltin<float, true>(VMetaType::Float, "float");
    addBuiltin<double, true>(VMetaType::Double, "double");
    addBuiltin<void *, false>(VMetaType::VoidStar, "void*");
    addBuiltin<::VChar, true>(VMetaType::VChar, "VChar");
    addBuiltin<::VString, true>(VMetaType::VString, "VString");
    addBuiltin<::VByteArray, true>(VMetaType::VByteArray, "VByteArray");
    addBuiltin<::VStringList, true>(VMetaType::VStringList, "VStringList");
    addBuiltin<::VVariantList, false>(VMetaType::VVariantList, "VVariantList");
    addBuiltin<::VVariantMap, false>(VMetaType::VVariantMap, "VVariantMap");
    addBuiltin<::VDate, true>(VMetaType::VDate, "VDate");
    addBuiltin<::VTime, true>(VMetaType::VTime, "VTime");
    addBuiltin<::VDateTime, true>(VMetaType::VDateTime, "VDateTime");
    addBuiltin<::VRegExp, false>(VMetaType::VRegExp, "VRegExp");
    addBuiltin<::VVariant, false>(VMetaType::VVariant, "VVariant");
    addBuiltin<VObject *, false>(VMetaType::VObjectStar, "VObject*");
    // Set by hand so that the flag does not depend on VObject being a complete class here, which
    // flagsFor() requires before it recognizes the pointer.
    builtins[VMetaType::VObjectStar].flags |= VMetaType::PointerToVObject;

    addAlias("unsigned int", VMetaType::UInt);
    addAlias("unsigned", VMetaType::UInt);
    addAlias("unsigned long", VMetaType::ULong);
    addAlias("unsigned short", VMetaType::UShort);
    addAlias("unsigned char", VMetaType::UChar);
    // Fixed-width names mean whichever built-in type they are on this platform.
    addAlias("int8_t", VMetaTypeId<int8_t>::id());
    addAlias("uint8_t", VMetaTypeId<uint8_t>::id());
    addAlias("int16_t", VMetaTypeId<int16_t>::id());
    addAlias("uint16_t", VMetaTypeId<uint16_t>::id());
    addAlias("int32_t", VMetaTypeId<int32_t>::id());
    addAlias("uint32_t", VMetaTypeId<uint32_t>::id());
    addAlias("int64_t", VMetaTypeId<int64_t>::id());
    addAlias("uint64_t", VMetaTypeId<uint64_t>::id());
    // The integer typedefs of vglobal.h, as class descriptions may spell them.
    addAlias("qint8", VMetaTypeId<qint8>::id());
    addAlias("quint8", VMetaTypeId<quint8>::id());
    addAlias("qint16", VMetaTypeId<qint16>::id());
    addAlias("quint16", VMetaTypeId<quint16>::id());
    addAlias("qint32", VMetaTypeId<qint32>::id());
    addAlias("quint32", VMetaTypeId<quint32>::id());
    addAlias("qint64", VMetaTypeId<qint64>::id());
    addAlias("quint64", VMetaTypeId<quint64>::id());
    addAlias("qintptr", VMetaTypeId<qintptr>::id());
    addAlias("quintptr", VMetaTypeId<quintptr>::id());
    addAlias("qreal", VMetaTypeId<qreal>::id());
    // Container aliases are spelled as normalizeTypeName() leaves them, without a blank after the
    // comma: "VMap<VString, VVariant>" becomes "VMap<VString,VVariant>".
    addAlias("VList<VVariant>", VMetaType::VVariantList);
    addAlias("VMap<VString,VVariant>", VMetaType::VVariantMap);
}

// The first caller builds the table, and a function-local static is initialized only once even if
// several threads arrive together. The Registry constructor must not call back into this function,
// since re-entering that initialization is undefined.
Registry &registry()
{
    // Never destroyed: types may be looked up from destructors of other static objects.
    static Registry *instance = new Registry;
    return *instance;
}

// The entry of a registered id, or null. Built-in entries never change after the registry is
// made, and user entries keep their address and their immutable fields, so only finding a user
// entry needs the lock.
const TypeEntry *findEntry(int type)
{
    Registry &r = registry();
    if (type > 0 && type <= VMetaType::LastBuiltinType)
        return r.entry(type);
    // Turns away 0, negative ids and the gap between the built-in and user ranges without taking
    // the lock.
    if (type < VMetaType::User)
        return nullptr;
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.entry(type);
}

// Bytes from 0x80 up count as parts of a word, so a blank between names with non-ASCII letters is
// kept. The plain range tests also keep the result independent of the locale.
bool isWordByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

} // namespace

// A blank is only remembered when it is met; whether to write it is decided at the next non-blank
// byte, when both neighbours are known. Leading and trailing blanks therefore vanish, and
// "unsigned  int *" becomes "unsigned int*". With a positive outSize the output is always
// terminated, and a name that does not fit is cut short.
void VMetaType::normalizeTypeName(const char *typeName, char *out, int outSize)
{
    if (outSize <= 0)
        return;
    int written = 0;
    bool pendingBlank = false;
    unsigned char previous = 0;
    for (const char *p = typeName ? typeName : ""; *p && written < outSize - 1; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && written > 0 && isWordByte(previous) && isWordByte(c)) {
            // The blank, the byte after it and the terminator need three free places. With outSize
            // 6, "long int" stops at written == 4 and gives "long" rather than "long" with a
            // trailing blank.
            if (written >= outSize - 2)
                break;
            out[written++] = ' ';
        }
        pendingBlank = false;
        out[written++] = char(c);
        previous = c;
    }
    out[written] = '\0';
}

// The lookup does not normalize, so "unsigned  int" with two blanks is not found while "unsigned
// int" is.
int VMetaType::type(const char *typeName)
{
    if (!typeName || !*typeName)
        return UnknownType;
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.ids.find(typeName);
    return found == r.ids.end() ? int(UnknownType) : found->second;
}

int VMetaType::type(const ::VByteArray &typeName)
{
    if (typeName.isEmpty())
        return UnknownType;
    // The copy supplies a terminator after exactly size() bytes. A zero byte inside the array ends
    // the name early, as the other overload reads a C string.
    return type(std::string(typeName.constData(), size_t(typeName.size())).c_str());
}

// An alias does not survive the round trip: the id of "unsigned int" answers "uint".
const char *VMetaType::typeName(int type)
{
    const TypeEntry *entry = findEntry(type);
    return entry ? entry->name.c_str() : nullptr;
}

VMetaType::TypeFlags VMetaType::typeFlags(int type)
{
    const TypeEntry *entry = findEntry(type);
    return entry ? entry->flags : 0;
}

int VMetaType::sizeOf(int type)
{
    const TypeEntry *entry = findEntry(type);
    return entry ? entry->size : 0;
}

bool VMetaType::isRegistered(int type)
{
    return findEntry(type) != nullptr;
}

int VMetaType::registerNormalizedType(const char *normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, TypeFlags flags)
{
    if (!normalizedTypeName || !*normalizedTypeName || !destructor || !constructor || size < 0) {
        vWarning(
            "VMetaType::registerNormalizedType: a type needs a name, a constructor and a destructor (%s)",
            normalizedTypeName ? normalizedTypeName : "");
        return -1;
    }
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto found = r.ids.find(normalizedTypeName);
    // The first registration wins. The functions, size and flags passed with a repeated name are
    // ignored, so callers must not expect to replace a type this way.
    if (found != r.ids.end())
        return found->second;
    // The entry is in the deque before it is filled, and entry() does not check `registered` for
    // user types. Holding the lock until the id is stored keeps other threads from finding it half
    // made.
    r.users.emplace_back();
    TypeEntry &entry = r.users.back();
    entry.name = normalizedTypeName;
    entry.size = size;
    entry.flags = flags;
    entry.constructor = constructor;
    entry.destructor = destructor;
    entry.registered = true;
    // The new entry is already counted, hence the minus one: the first user type gets 1024 + 1 - 1
    // = 1024.
    const int id = User + int(r.users.size()) - 1;
    r.ids.emplace(normalizedTypeName, id);
    return id;
}

int VMetaType::registerNormalizedType(const ::VByteArray &normalizedTypeName, Destructor destructor,
                                      Constructor constructor, int size, TypeFlags flags)
{
    const std::string name(normalizedTypeName.constData(), size_t(normalizedTypeName.size()));
    return registerNormalizedType(name.c_str(), destructor, constructor, size, flags);
}

int VMetaType::registerType(const char *typeName, Destructor destructor, Constructor constructor, int size,
                            TypeFlags flags)
{
    const size_t length = typeName ? std::strlen(typeName) : 0;
    // Normalizing never lengthens a name, so its length plus the terminator is enough room.
    // "VList< int >" takes 12 bytes and comes out as 10; the resize below drops the unused rest.
    std::string normalized(length + 1, '\0');
    normalizeTypeName(typeName, &normalized[0], int(normalized.size()));
    normalized.resize(std::strlen(normalized.c_str()));
    return registerNormalizedType(normalized.c_str(), destructor, constructor, size, flags);
}

int VMetaType::registerNormalizedTypedef(const char *aliasName, int aliasId)
{
    if (!aliasName || !*aliasName)
        return -1;
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.entry(aliasId))
        return -1;
    // Repeating the same alias for the same id is harmless, but a name that already means another
    // type is never redirected.
    auto found = r.ids.find(aliasName);
    if (found != r.ids.end())
        return found->second == aliasId ? aliasId : -1;
    r.ids.emplace(aliasName, aliasId);
    return aliasId;
}

int VMetaType::registerTypedef(const char *aliasName, int aliasId)
{
    // A null name becomes an empty one, which registerNormalizedTypedef() answers with -1.
    const size_t length = aliasName ? std::strlen(aliasName) : 0;
    std::string normalized(length + 1, '\0');
    normalizeTypeName(aliasName, &normalized[0], int(normalized.size()));
    normalized.resize(std::strlen(normalized.c_str()));
    return registerNormalizedTypedef(normalized.c_str(), aliasId);
}

bool VMetaType::registerComparators(int type, EqualsFunction equals, LessThanFunction lessThan)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    TypeEntry *entry = r.entry(type);
    // Built-in types keep the functions set at construction. For a user type both pointers are
    // replaced, so passing null removes that comparison.
    if (!entry || type <= LastBuiltinType)
        return false;
    entry->equals.store(equals);
    entry->lessThan.store(lessThan);
    return true;
}

bool VMetaType::registerConverter(int fromType, int toType, ConverterFunction converter)
{
    if (!converter)
        return false;
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.entry(fromType) || !r.entry(toType))
        return false;
    // emplace() keeps the first converter of a pair, and a second attempt answers false without
    // replacing it.
    const bool added = r.converters.emplace(std::make_pair(fromType, toType), converter).second;
    // Stored after the insertion and still under the lock, so a thread that sees the flag and then
    // takes the lock finds the converter. The flag is never cleared.
    r.hasConverters.store(true);
    return added;
}

bool VMetaType::hasRegisteredConverter(int fromType, int toType)
{
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.converters.count(std::make_pair(fromType, toType)) != 0;
}

bool VMetaType::convertRegistered(int fromType, const void *from, int toType, void *to)
{
    // Only the pointer is fetched under the lock. The converter runs after its release, because it
    // may call VMetaType itself and std::mutex is not recursive. Only the exact pair is looked up;
    // conversions are not chained through a third type.
    ConverterFunction converter = nullptr;
    {
        Registry &r = registry();
        if (!r.hasConverters.load())
            return false;
        std::lock_guard<std::mutex> lock(r.mutex);
        auto found = r.converters.find(std::make_pair(fromType, toType));
        if (found != r.converters.end())
            converter = found->second;
    }
    return converter && from && to && converter(from, to);
}

void *VMetaType::construct(int type, void *where, const void *copy)
{
    const TypeEntry *entry = findEntry(type);
    Constructor constructor = entry ? entry->constructor : nullptr;
    if (!constructor || !where)
        return nullptr;
    // Runs without the lock, so the constructor of T may itself look up or register types.
    return constructor(where, copy);
}

void VMetaType::destruct(int type, void *where)
{
    const TypeEntry *entry = findEntry(type);
    Destructor destructor = entry ? entry->destructor : nullptr;
    if (destructor && where)
        destructor(where);
}

void *VMetaType::create(int type, const void *copy)
{
    // A size of 0 covers both void and unknown ids, so one test rejects them before memory is
    // allocated.
    const int size = sizeOf(type);
    if (size <= 0)
        return nullptr;
    void *memory = ::operator new(size_t(size));
    void *value = construct(type, memory, copy);
    if (!value)
        ::operator delete(memory);
    return value;
}

// Counterpart of create(): the value is destructed in place, then the raw memory goes back to
// ::operator delete. `type` must be the one given to create(), as it selects the destructor.
void VMetaType::destroy(int type, void *data)
{
    if (!data)
        return;
    destruct(type, data);
    ::operator delete(data);
}

bool VMetaType::equals(int type, const void *left, const void *right, bool *comparable)
{
    const TypeEntry *entry = findEntry(type);
    const EqualsFunction equals = entry ? entry->equals.load() : nullptr;
    const TypeFlags flags = entry ? entry->flags : 0;
    if (comparable)
        *comparable = true;
    // A null operand skips both comparisons and is reported as not comparable, even when the type
    // has an equality function.
    if (equals && left && right)
        return equals(left, right);
    // Pointer types without an operator of their own compare by address.
    if ((flags & IsPointer) && left && right)
        return *static_cast<void *const *>(left) == *static_cast<void *const *>(right);
    if (comparable)
        *comparable = false;
    return false;
}

bool VMetaType::lessThan(int type, const void *left, const void *right, bool *comparable)
{
    const TypeEntry *entry = findEntry(type);
    const LessThanFunction lessThan = entry ? entry->lessThan.load() : nullptr;
    // Unlike in equals(), this reflects only whether an ordering exists: a null operand answers
    // false but leaves *comparable true for an ordered type.
    if (comparable)
        *comparable = lessThan != nullptr;
    return lessThan && left && right && lessThan(left, right);
}
