// The meta-type registry: fixed built-in ids, registration by name, stable ids, flags and the
// template helpers hosts use.

#include <vbytearray.h>
#include <vdatetime.h>
#include <vlogging.h>
#include <vmap.h>
#include <vmetatype.h>
#include <vregexp.h>
#include <vstringlist.h>
#include <vvariant.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks that type names and ids lead to each other, that registering again gives the same id, and
// that values can be made, copied, compared and destroyed through an id alone. Registrations are
// never undone here, so tests that share a name such as "Tracked" have to work whichever of them
// runs first. Many registrations borrow the construct and destruct helpers of int, because those
// tests look only at names and ids.
struct BuiltinName {
    const char *name;
    int id;
};

TEST(MetaTypeRegistry, BuiltinNamesAndIdsAgree)
{
    // These are the main names, checked in both directions. Other spellings belong in the alias
    // test, since typeName() answers just one name for each id.
    const BuiltinName table[] = {
        {"void", VMetaType::Void},
        {"bool", VMetaType::Bool},
        {"int", VMetaType::Int},
        {"uint", VMetaType::UInt},
        {"long", VMetaType::Long},
        {"ulong", VMetaType::ULong},
        {"long long", VMetaType::LongLong},
        {"unsigned long long", VMetaType::ULongLong},
        {"short", VMetaType::Short},
        {"ushort", VMetaType::UShort},
        {"char", VMetaType::Char},
        {"signed char", VMetaType::SChar},
        {"uchar", VMetaType::UChar},
        {"float", VMetaType::Float},
        {"double", VMetaType::Double},
        {"void*", VMetaType::VoidStar},
        {"VChar", VMetaType::VChar},
        {"VString", VMetaType::VString},
        {"VByteArray", VMetaType::VByteArray},
        {"VStringList", VMetaType::VStringList},
        {"VVariantList", VMetaType::VVariantList},
        {"VVariantMap", VMetaType::VVariantMap},
        {"VDate", VMetaType::VDate},
        {"VTime", VMetaType::VTime},
        {"VDateTime", VMetaType::VDateTime},
        {"VRegExp", VMetaType::VRegExp},
        {"VVariant", VMetaType::VVariant},
        {"VObject*", VMetaType::VObjectStar},
    };
    for (const BuiltinName &entry : table) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(VMetaType::type(entry.name), entry.id);
        EXPECT_STREQ(VMetaType::typeName(entry.id), entry.name);
        EXPECT_TRUE(VMetaType::isRegistered(entry.id));
    }
}

TEST(MetaTypeRegistry, AliasesOfBuiltinsAnswerTheBuiltinId)
{
    EXPECT_EQ(VMetaType::type("unsigned int"), int(VMetaType::UInt));
    EXPECT_EQ(VMetaType::type("unsigned char"), int(VMetaType::UChar));
    EXPECT_EQ(VMetaType::type("VList<VVariant>"), int(VMetaType::VVariantList));
    EXPECT_EQ(VMetaType::type("VMap<VString,VVariant>"), int(VMetaType::VVariantMap));
    // The standard type behind int64_t differs between platforms, long on some and long long on
    // others, so the expected id is asked from the compiler's type instead of being written down.
    // The same is done for qint64.
    EXPECT_EQ(VMetaType::type("int64_t"), vMetaTypeId<int64_t>());
    EXPECT_EQ(VMetaType::type("uint8_t"), int(VMetaType::UChar));
    EXPECT_EQ(VMetaType::type("int32_t"), int(VMetaType::Int));
    EXPECT_EQ(VMetaType::type("qint64"), vMetaTypeId<qint64>());
    EXPECT_EQ(VMetaType::type("quint8"), int(VMetaType::UChar));
    EXPECT_EQ(VMetaType::type("qreal"), int(VMetaType::Double));
    // An alias never renames the type.
    EXPECT_STREQ(VMetaType::typeName(VMetaType::UInt), "uint");
}

TEST(MetaTypeRegistry, UnknownNamesAndIdsAnswerNothing)
{
    EXPECT_EQ(VMetaType::type("NoSuchType"), 0);
    EXPECT_EQ(VMetaType::type(""), 0);
    // A null name is answered like an unknown one. A failed lookup gives 0, whereas a refused
    // registration further down gives -1.
    EXPECT_EQ(VMetaType::type(static_cast<const char *>(nullptr)), 0);
    EXPECT_EQ(VMetaType::type(VByteArray("NoSuchType*")), 0);
    EXPECT_EQ(VMetaType::typeName(0), nullptr);
    // Ids without a type, whether beyond the registered ones or negative, have no name. The
    // queries below answer zero or null for them as well.
    EXPECT_EQ(VMetaType::typeName(VMetaType::User + 100000), nullptr);
    EXPECT_EQ(VMetaType::typeName(-3), nullptr);
    EXPECT_EQ(VMetaType::typeFlags(987654), 0u);
    EXPECT_EQ(VMetaType::sizeOf(987654), 0);
    EXPECT_EQ(VMetaType::create(987654), nullptr);
    // Names are exact: a near miss is a different name.
    EXPECT_EQ(VMetaType::type("VString "), 0);
    EXPECT_EQ(VMetaType::type("vstring"), 0);
}

TEST(MetaTypeRegistry, FlagsDescribeTheBuiltins)
{
    EXPECT_TRUE(VMetaType::typeFlags(VMetaType::VObjectStar) & VMetaType::PointerToVObject);
    EXPECT_TRUE(VMetaType::typeFlags(VMetaType::VObjectStar) & VMetaType::IsPointer);
    // void* is a pointer too, but it must not be taken for a pointer to VObject.
    EXPECT_FALSE(VMetaType::typeFlags(VMetaType::VoidStar) & VMetaType::PointerToVObject);
    EXPECT_FALSE(VMetaType::typeFlags(VMetaType::Int) & VMetaType::PointerToVObject);
    EXPECT_TRUE(VMetaType::typeFlags(VMetaType::VString) & VMetaType::NeedsDestruction);
    EXPECT_TRUE(VMetaType::typeFlags(VMetaType::Double) & VMetaType::MovableType);
    EXPECT_EQ(VMetaType::sizeOf(VMetaType::Double), int(sizeof(double)));
    EXPECT_EQ(VMetaType::sizeOf(VMetaType::VObjectStar), int(sizeof(void *)));
    // void has no values, so its size is reported as 0.
    EXPECT_EQ(VMetaType::sizeOf(VMetaType::Void), 0);
}

// Counts live instances, so that every construction made through the registry is seen destroyed.
struct Tracked {
    static inline int live = 0;
    // The default of 7 tells a default-constructed object from a copy of one that was set to 42.
    int value = 7;
    Tracked() { ++live; }
    // Copies have to be counted as well, since the destructor counts every object down.
    Tracked(const Tracked &other) : value(other.value) { ++live; }
    ~Tracked() { --live; }
    // Found when the type is registered, this operator is what lets VMetaType::equals() compare
    // two objects.
    bool operator==(const Tracked &other) const { return value == other.value; }
};

// Has neither == nor <, so registering it must still compile and comparing it must be reported as
// impossible.
struct NoOperators {
    int value = 0;
};

// The explicit 16-bit base makes the size 2, which would expose a registry that treats every
// enumeration as an int.
enum class Colour : int16_t { Red = 1, Green = 2, Blue = -3 };

TEST(MetaTypeRegistration, SameNameGivesTheSameIdAndNewNamesNewIds)
{
    const int first = vRegisterMetaType<Tracked>("Tracked");
    // Built-in types have fixed ids below User, and types registered by a program start there.
    ASSERT_GE(first, int(VMetaType::User));
    EXPECT_EQ(vRegisterMetaType<Tracked>("Tracked"), first);
    EXPECT_EQ(VMetaType::type("Tracked"), first);
    // Asks by C++ type and not by name, and must arrive at the same id.
    EXPECT_EQ(vMetaTypeId<Tracked>(), first);
    EXPECT_STREQ(VMetaType::typeName(first), "Tracked");
    EXPECT_EQ(VMetaType::sizeOf(first), int(sizeof(Tracked)));
    EXPECT_TRUE(VMetaType::typeFlags(first) & VMetaType::NeedsConstruction);

    // A second name of an already registered C++ type is an alias of its id.
    EXPECT_EQ(vRegisterMetaType<Tracked>("TrackedAlias"), first);
    EXPECT_EQ(VMetaType::type("TrackedAlias"), first);

    const int other = vRegisterMetaType<NoOperators>("NoOperators");
    EXPECT_GT(other, 0);
    EXPECT_NE(other, first);
}

TEST(MetaTypeRegistration, TheNamesTheEngineRegistersStayStable)
{
    // The embedding layer registers these on every engine construction.
    const char *names[] = {"VScriptValue", "VList<int>", "VObjectList", "VScriptContext*",
                           "VScriptValueList"};
    std::vector<int> ids;
    for (const char *name : names) {
        const int id =
            VMetaType::registerNormalizedType(name, &VMetaTypePrivate::destructHelper<int>,
                                              &VMetaTypePrivate::constructHelper<int>, int(sizeof(int)), 0);
        ASSERT_GT(id, 0) << name;
        ids.push_back(id);
    }
    // The second pass starts when all five names are in, so it shows that later registrations do
    // not shift earlier ids. The inner loop starts at i + 1 and so compares each pair once.
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(VMetaType::registerNormalizedType(names[i], &VMetaTypePrivate::destructHelper<int>,
                                                    &VMetaTypePrivate::constructHelper<int>, int(sizeof(int)),
                                                    0),
                  ids[i]);
        EXPECT_EQ(VMetaType::type(names[i]), ids[i]);
        for (size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids[i], ids[j]);
    }
    // Registering by C++ type must join the id that the name already has.
    EXPECT_EQ(vRegisterMetaType<VList<int>>("VList<int>"), VMetaType::type("VList<int>"));
}

TEST(MetaTypeRegistration, RegisterTypeNormalizesBlanks)
{
    // registerType() normalizes the name, unlike the calls to registerNormalizedType(). Blanks at
    // the ends and around brackets and commas go, so "> >" closes up to ">>", and later lookups
    // need that short form.
    const int id =
        VMetaType::registerType("  VMap< VString , VList< int > >  ", &VMetaTypePrivate::destructHelper<int>,
                                &VMetaTypePrivate::constructHelper<int>, int(sizeof(int)), 0);
    ASSERT_GT(id, 0);
    EXPECT_STREQ(VMetaType::typeName(id), "VMap<VString,VList<int>>");
    EXPECT_EQ(VMetaType::type("VMap<VString,VList<int>>"), id);

    char buffer[64];
    // A blank that separates two words must survive, so a run of them shrinks to one. The blank
    // before "*" in the second example separates nothing and is dropped.
    VMetaType::normalizeTypeName("unsigned   long  long", buffer, int(sizeof buffer));
    EXPECT_STREQ(buffer, "unsigned long long");
    VMetaType::normalizeTypeName("const  Foo *", buffer, int(sizeof buffer));
    EXPECT_STREQ(buffer, "const Foo*");
}

// Kept at namespace scope because a message handler is a plain function and cannot carry state of
// its own.
std::vector<std::string> warnings;

void collectWarning(VMsgType, const VMessageLogContext &, const VString &message)
{
    warnings.push_back(message.toStdString());
}

TEST(MetaTypeRegistration, InvalidRegistrationsAreRefused)
{
    // The list outlives the test, so it is emptied first to make the count of 2 hold on a repeated
    // run.
    warnings.clear();
    VMessageHandler previous = vInstallMessageHandler(&collectWarning);
    EXPECT_EQ(VMetaType::registerNormalizedType("", &VMetaTypePrivate::destructHelper<int>,
                                                &VMetaTypePrivate::constructHelper<int>, 4, 0),
              -1);
    EXPECT_EQ(VMetaType::registerNormalizedType("NoFunctions", nullptr, nullptr, 4, 0), -1);
    // A refused registration must leave nothing behind under its name.
    EXPECT_EQ(VMetaType::type("NoFunctions"), 0);
    // The old handler returns before the alias checks, so the count below covers only the two
    // refused types.
    vInstallMessageHandler(previous);
    // Stops the test here if the count is wrong, because the next check reads the element at index
    // 1.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[1], "VMetaType::registerNormalizedType: a type needs a name, a constructor and a "
                           "destructor (NoFunctions)");
    // An alias needs an existing target, and no type has this id.
    EXPECT_EQ(VMetaType::registerNormalizedTypedef("AliasOfNothing", 999999), -1);
    // An alias cannot steal a name that belongs to another type.
    EXPECT_EQ(VMetaType::registerNormalizedTypedef("int", VMetaType::Double), -1);
    EXPECT_EQ(VMetaType::type("int"), int(VMetaType::Int));
}

TEST(MetaTypeRegistration, ConstructCopyAndDestroyGoThroughTheType)
{
    const int id = vRegisterMetaType<Tracked>("Tracked");
    // Counting from a baseline keeps the test independent of instances made elsewhere.
    const int before = Tracked::live;
    Tracked original;
    original.value = 42;
    // With a source, create() copies it, which gives 42. Without one, as for "fresh" below, it
    // default-constructs and gives 7.
    void *copy = VMetaType::create(id, &original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(static_cast<Tracked *>(copy)->value, 42);
    void *fresh = VMetaType::create(id);
    EXPECT_EQ(static_cast<Tracked *>(fresh)->value, 7);
    EXPECT_TRUE(VMetaType::equals(id, copy, &original));
    EXPECT_FALSE(VMetaType::equals(id, copy, fresh));
    VMetaType::destroy(id, copy);
    VMetaType::destroy(id, fresh);
    // The count went up by three, for "original", "copy" and "fresh". The two destroy() calls take
    // two off, and "original" is still in scope.
    EXPECT_EQ(Tracked::live, before + 1);
}

TEST(MetaTypeRegistration, TypesWithoutOperatorsAreNotComparable)
{
    const int id = vRegisterMetaType<NoOperators>("NoOperators");
    NoOperators a, b;
    // Starts as true so that the false expected below can only have been written by the call.
    bool comparable = true;
    EXPECT_FALSE(VMetaType::equals(id, &a, &b, &comparable));
    EXPECT_FALSE(comparable);
    EXPECT_FALSE(VMetaType::lessThan(id, &a, &b, &comparable));
    EXPECT_FALSE(comparable);
}

TEST(MetaTypeRegistration, ContainersOfTypesWithoutOperatorsAreNotComparable)
{
    // The containers declare their operators for every element type; registering them must not
    // instantiate the ones their elements lack.
    const int listId = vRegisterMetaType<VList<NoOperators>>("VList<NoOperators>");
    VList<NoOperators> a, b;
    bool comparable = true;
    EXPECT_FALSE(VMetaType::equals(listId, &a, &b, &comparable));
    EXPECT_FALSE(comparable);
    const int mapId = vRegisterMetaType<VMap<int, NoOperators>>("VMap<int,NoOperators>");
    VMap<int, NoOperators> c, d;
    // Set back to true because the list check above left it false.
    comparable = true;
    EXPECT_FALSE(VMetaType::lessThan(mapId, &c, &d, &comparable));
    EXPECT_FALSE(comparable);

    // The counterpart: int has the operators, so a list of it compares. The flag is false at this
    // point and the call has to turn it true.
    const int intListId = vRegisterMetaType<VList<int>>("VList<int>");
    VList<int> one, two;
    one << 1;
    two << 1;
    EXPECT_TRUE(VMetaType::equals(intListId, &one, &two, &comparable));
    EXPECT_TRUE(comparable);
}

TEST(MetaTypeRegistration, EnumerationsArePlainFlaggedValues)
{
    const int id = vRegisterMetaType<Colour>("Colour");
    EXPECT_TRUE(VMetaType::typeFlags(id) & VMetaType::IsEnumeration);
    EXPECT_EQ(VMetaType::sizeOf(id), 2);
}

struct Declared {
    int value = 1;
    bool operator==(const Declared &other) const { return value == other.value; }
};

} // namespace

// The macro stands at global scope, so the unnamed namespace is closed before it and reopened
// after it.
V_DECLARE_METATYPE(Declared)

namespace {

TEST(MetaTypeRegistration, DeclaredTypesRegisterOnFirstUse)
{
    // No registration comes before this call. Asking for the id registers the type under the name
    // given to the macro, so the lookup by name has to follow it.
    const int id = vMetaTypeId<Declared>();
    EXPECT_GE(id, int(VMetaType::User));
    EXPECT_EQ(VMetaType::type("Declared"), id);
    EXPECT_EQ(vMetaTypeId<Declared>(), id);
}

TEST(MetaTypeRegistration, ConcurrentRegistrationAgreesOnOneId)
{
    // Holds the threads back until all of them exist, so that their registrations overlap as much
    // as possible.
    std::atomic<int> start{0};
    // Sized in advance, and each thread writes only its own element, so the vector needs no lock.
    std::vector<int> ids(8, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing i while the thread
        // runs.
        threads.emplace_back([&, i] {
            while (!start.load()) {
            }
            ids[size_t(i)] =
                VMetaType::registerNormalizedType("RacedType", &VMetaTypePrivate::destructHelper<int>,
                                                  &VMetaTypePrivate::constructHelper<int>, 4, 0);
        });
    }
    start = 1;
    // Joining first guarantees that every id has been written before it is read.
    for (std::thread &thread : threads)
        thread.join();
    for (int id : ids)
        EXPECT_EQ(id, ids[0]);
    EXPECT_EQ(VMetaType::type("RacedType"), ids[0]);
}

} // namespace
