// Meta-object tables of a three-level hierarchy: absolute indexes, offsets, lookups, clones,
// constructors, and invocation of every argument kind.

#include "Hierarchy.h"

#include <vmetaobject.h>
#include <vnamespace.h>
#include <vobject.h>
#include <vstringlist.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a null pointer into a visible text, because building a std::string from null is undefined
// behaviour. A missing name then shows up as a failed comparison.
std::string str(const char *s)
{
    return s ? s : "(null)";
}
// Takes the length from the array instead of searching for a terminator, so the comparison covers
// the full contents.
std::string str(const VByteArray &b)
{
    return std::string(b.constData(), size_t(b.size()));
}

// Checks how the tables of the classes stack up. Counts include what is inherited, and an offset
// is the number of inherited entries, so it equals the superclass's count. Shape has offset 3 and
// count 12, which leaves nine methods of its own, the two clones of sum among them.
TEST(MetaObjectTables, OffsetsAndCounts)
{
    // One row holds the expected numbers of one class. Constructors are the exception to the
    // stacking: they are not inherited, so Polygon, which describes none, has 0 although Shape has
    // 2.
    struct Row {
        const VMetaObject *mo;
        const char *name;
        const VMetaObject *super;
        int methodOffset, methodCount, propertyOffset, propertyCount, enumOffset, enumCount, infoOffset,
            infoCount, constructors;
    } rows[] = {
        {&VObject::staticMetaObject, "VObject", nullptr, 0, 3, 0, 1, 0, 0, 0, 0, 0},
        {&Shape::staticMetaObject, "Shape", &VObject::staticMetaObject, 3, 12, 1, 4, 0, 2, 0, 2, 2},
        {&Polygon::staticMetaObject, "Polygon", &Shape::staticMetaObject, 12, 16, 4, 5, 2, 2, 2, 2, 0},
        {&Square::staticMetaObject, "Square", &Polygon::staticMetaObject, 16, 24, 5, 6, 2, 2, 2, 3, 3},
    };
    // Runs from the base to the leaf, and the trace adds the class name to a failure, since the
    // expectations are the same lines for each row.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(str(r.mo->className()), r.name);
        EXPECT_EQ(r.mo->superClass(), r.super);
        EXPECT_EQ(r.mo->methodOffset(), r.methodOffset);
        EXPECT_EQ(r.mo->methodCount(), r.methodCount);
        EXPECT_EQ(r.mo->propertyOffset(), r.propertyOffset);
        EXPECT_EQ(r.mo->propertyCount(), r.propertyCount);
        EXPECT_EQ(r.mo->enumeratorOffset(), r.enumOffset);
        EXPECT_EQ(r.mo->enumeratorCount(), r.enumCount);
        EXPECT_EQ(r.mo->classInfoOffset(), r.infoOffset);
        EXPECT_EQ(r.mo->classInfoCount(), r.infoCount);
        EXPECT_EQ(r.mo->constructorCount(), r.constructors);
    }
}

// Walks the complete method table of Square, inherited entries first. A row's position is the
// absolute index expected for it, so rows must stay in the order of the descriptions: 0 to 2
// belong to VObject, 3 to 11 to Shape, 12 to 15 to Polygon and 16 to 23 to Square.
TEST(MetaObjectTables, EveryMethodOfTheLeafClass)
{
    // The signature is the normalised one, without parameter names, and a void return is recorded
    // as an empty type name. Cloned marks the entries that exist because of a default argument.
    struct Row {
        const char *signature, *returnType;
        VMetaMethod::MethodType type;
        int attributes;
        VMetaMethod::Access access;
    } rows[] = {
        {"destroyed(VObject*)", "", VMetaMethod::Signal, 0, VMetaMethod::Public},
        {"destroyed()", "", VMetaMethod::Signal, VMetaMethod::Cloned, VMetaMethod::Public},
        {"deleteLater()", "", VMetaMethod::Slot, 0, VMetaMethod::Public},
        {"changed()", "", VMetaMethod::Signal, 0, VMetaMethod::Public},
        {"valueChanged(int)", "", VMetaMethod::Signal, 0, VMetaMethod::Public},
        {"modeChanged(Mode)", "", VMetaMethod::Signal, 0, VMetaMethod::Public},
        {"setValue(int)", "", VMetaMethod::Slot, 0, VMetaMethod::Public},
        {"resetValue()", "", VMetaMethod::Slot, 0, VMetaMethod::Public},
        {"sum(int,int,int)", "int", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"sum(int,int)", "int", VMetaMethod::Method, VMetaMethod::Cloned, VMetaMethod::Public},
        {"sum(int)", "int", VMetaMethod::Method, VMetaMethod::Cloned, VMetaMethod::Public},
        {"kind()", "VString", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"textChanged(VString)", "", VMetaMethod::Signal, 0, VMetaMethod::Public},
        {"resetValue()", "", VMetaMethod::Slot, 0, VMetaMethod::Public},
        {"corners(int)", "int", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"corners(VString)", "VString", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"echo(VVariant)", "VVariant", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"half(double)", "double", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"flip(Mode)", "Mode", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"adopt(VObject*)", "VObject*", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"self()", "Square*", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"record(long long,uint,bool)", "", VMetaMethod::Method, 0, VMetaMethod::Public},
        {"hidden()", "int", VMetaMethod::Method, 0, VMetaMethod::Private},
        {"widen(qint64)", "qint64", VMetaMethod::Method, 0, VMetaMethod::Public},
    };
    const VMetaObject *mo = &Square::staticMetaObject;
    // Must stop the test on a mismatch, because the loop below uses the table's count to index
    // rows and would otherwise read past its end.
    ASSERT_EQ(mo->methodCount(), int(sizeof rows / sizeof rows[0]));
    for (int i = 0; i < mo->methodCount(); ++i) {
        SCOPED_TRACE(i);
        VMetaMethod m = mo->method(i);
        // A method fetched through the leaf class reports its absolute index, even when a base
        // class declared it.
        EXPECT_EQ(m.methodIndex(), i);
        EXPECT_EQ(str(m.signature()), rows[i].signature);
        EXPECT_EQ(str(m.typeName()), rows[i].returnType);
        EXPECT_EQ(m.methodType(), rows[i].type);
        EXPECT_EQ(m.attributes(), rows[i].attributes);
        EXPECT_EQ(m.access(), rows[i].access);
    }
    // An index just outside either end gives an invalid method object instead of failing.
    EXPECT_FALSE(mo->method(-1).isValid());
    EXPECT_FALSE(mo->method(mo->methodCount()).isValid());
}

// Checks lookups by text. The search starts at the class asked and moves towards the base, so
// resetValue() is 13 from Square, where Polygon's entry is met first, but 7 from Shape. The result
// is an absolute index, or -1 when nothing matches.
TEST(MetaObjectTables, LookupsSearchTheMostDerivedClassFirst)
{
    // The what column selects the lookup function. Signal and slot lookups also filter by kind:
    // setValue(int) is found as slot 6 but gives -1 as a signal. Parameter types must match as
    // written, so corners(double) is not served by corners(int), and constructors of a base class
    // are not found.
    struct Row {
        const VMetaObject *mo;
        const char *what;
        const char *name;
        int expected;
    } rows[] = {
        {&Square::staticMetaObject, "method", "resetValue()", 13},
        {&Shape::staticMetaObject, "method", "resetValue()", 7},
        {&Square::staticMetaObject, "method", "sum(int)", 10},
        {&Square::staticMetaObject, "method", "destroyed()", 1},
        {&Square::staticMetaObject, "method", "corners(double)", -1},
        {&Square::staticMetaObject, "signal", "valueChanged(int)", 4},
        {&Square::staticMetaObject, "signal", "setValue(int)", -1},
        {&Square::staticMetaObject, "slot", "setValue(int)", 6},
        {&Square::staticMetaObject, "slot", "deleteLater()", 2},
        {&Square::staticMetaObject, "slot", "valueChanged(int)", -1},
        {&Square::staticMetaObject, "property", "value", 4},
        {&Shape::staticMetaObject, "property", "value", 1},
        {&Square::staticMetaObject, "property", "objectName", 0},
        {&Square::staticMetaObject, "property", "nothing", -1},
        {&Square::staticMetaObject, "enumerator", "Options", 1},
        {&Square::staticMetaObject, "classinfo", "version", 2},
        {&Polygon::staticMetaObject, "classinfo", "version", 1},
        {&Square::staticMetaObject, "constructor", "Square(int)", 2},
        {&Square::staticMetaObject, "constructor", "Shape(VObject*)", -1},
        {&Shape::staticMetaObject, "constructor", "Shape()", 1},
    };
    for (const Row &r : rows) {
        std::string what = r.what;
        // The last branch takes whatever is left, so a misspelt what would be looked up as a
        // constructor.
        int got = what == "method"       ? r.mo->indexOfMethod(r.name)
                  : what == "signal"     ? r.mo->indexOfSignal(r.name)
                  : what == "slot"       ? r.mo->indexOfSlot(r.name)
                  : what == "property"   ? r.mo->indexOfProperty(r.name)
                  : what == "enumerator" ? r.mo->indexOfEnumerator(r.name)
                  : what == "classinfo"  ? r.mo->indexOfClassInfo(r.name)
                                         : r.mo->indexOfConstructor(r.name);
        EXPECT_EQ(got, r.expected) << r.mo->className() << " " << r.what << " " << r.name;
    }
    // A null name counts as not found.
    EXPECT_EQ(Square::staticMetaObject.indexOfMethod(nullptr), -1);
}

TEST(MetaObjectTables, ParametersConstructorsPropertiesEnumsClassInfo)
{
    const VMetaObject *mo = &Square::staticMetaObject;
    // Index 9 is the first clone of sum, the one without c, so two parameters and two names are
    // expected although the function takes three.
    VMetaMethod sum = mo->method(9);
    ASSERT_EQ(sum.parameterCount(), 2);
    EXPECT_EQ(str(sum.parameterNames().at(0)), "a");
    EXPECT_EQ(str(sum.parameterNames().at(1)), "b");
    EXPECT_EQ(str(sum.name()), "sum");
    // Method 21 is record. The type keeps its inner space, while the parameter name big is stored
    // apart from it.
    EXPECT_EQ(str(mo->method(21).parameterTypes().at(0)), "long long");
    EXPECT_EQ(mo->method(21).enclosingMetaObject(), &Square::staticMetaObject);

    // Constructors have a numbering of their own that starts at 0 in each class. The default for
    // parent makes Square(int) a clone, placed directly after the full form it derives from.
    EXPECT_EQ(str(mo->constructor(0).signature()), "Square()");
    EXPECT_EQ(str(mo->constructor(1).signature()), "Square(int,VObject*)");
    EXPECT_EQ(str(mo->constructor(2).signature()), "Square(int)");
    EXPECT_EQ(mo->constructor(2).attributes(), int(VMetaMethod::Cloned));
    EXPECT_EQ(mo->constructor(1).methodType(), VMetaMethod::Constructor);

    // Describes the expected flags of a property. The notify column holds the absolute index of
    // the signal, 4 for valueChanged(int), or -1 when the description names none. Options is both
    // an enum and a flag type, whereas Mode is just an enum. Name value occurs twice, as Shape's
    // int at 1 and Polygon's read-only VString at 4.
    struct PropertyRow {
        int index;
        const char *name, *type;
        bool writable, resettable, enumType, flagType, designable;
        int notify;
    } props[] = {
        {0, "objectName", "VString", true, false, false, false, true, -1},
        {1, "value", "int", true, true, false, false, true, 4},
        {2, "mode", "Mode", true, false, true, false, true, -1},
        {3, "options", "Options", true, false, true, true, false, -1},
        {4, "value", "VString", false, false, false, false, true, -1},
        {5, "side", "int", false, false, false, false, true, -1},
    };
    for (const PropertyRow &r : props) {
        VMetaProperty p = mo->property(r.index);
        SCOPED_TRACE(r.index);
        EXPECT_EQ(str(p.name()), r.name);
        EXPECT_EQ(str(p.typeName()), r.type);
        EXPECT_EQ(p.isWritable(), r.writable);
        EXPECT_EQ(p.isResettable(), r.resettable);
        EXPECT_EQ(p.isEnumType(), r.enumType);
        EXPECT_EQ(p.isFlagType(), r.flagType);
        EXPECT_EQ(p.isDesignable(), r.designable);
        EXPECT_EQ(p.notifySignalIndex(), r.notify);
    }

    VMetaEnum mode = mo->enumerator(0);
    EXPECT_EQ(str(mode.name()), "Mode");
    EXPECT_EQ(str(mode.scope()), "Shape");
    EXPECT_FALSE(mode.isFlag());
    EXPECT_EQ(mode.keyCount(), 3);
    EXPECT_EQ(mode.keyToValue("Hatched"), 4);
    // A key may carry its scope, but it has to be the declaring class. Polygon::Filled is refused
    // below even though C++ would accept it through inheritance.
    EXPECT_EQ(mode.keyToValue("Shape::Filled"), 1);
    // Starts as true so that the check for false proves the call wrote it. The flag is what
    // separates a failure from a key whose value is really -1.
    bool ok = true;
    EXPECT_EQ(mode.keyToValue("Polygon::Filled", &ok), -1);
    EXPECT_FALSE(ok);
    EXPECT_EQ(str(mode.valueToKey(4)), "Hatched");
    // No key has the value 3, and the result is then a null pointer, not an empty string.
    EXPECT_EQ(mode.valueToKey(3), nullptr);

    VMetaEnum options = mo->enumerator(1);
    EXPECT_TRUE(options.isFlag());
    // Spaces around the separator are ignored, and the values are combined: 1 | 4 gives 5.
    EXPECT_EQ(options.keysToValue("Shadow | Border", &ok), 5);
    EXPECT_TRUE(ok);
    // One unknown key spoils the entire text; the value of Shadow is not returned on its own.
    EXPECT_EQ(options.keysToValue("Shadow|Nope", &ok), -1);
    EXPECT_FALSE(ok);
    // The reverse direction splits 3 into 1 and 2 and lists the keys in their declared order.
    EXPECT_EQ(str(options.valueToKeys(3)), "Shadow|Glow");

    // Looks the index up first, because version exists twice. From Square the search meets index 2
    // with the value 2, not Shape's entry at index 1.
    VMetaClassInfo version = mo->classInfo(mo->indexOfClassInfo("version"));
    EXPECT_EQ(str(version.value()), "2");
    EXPECT_EQ(str(mo->classInfo(0).name()), "author");
}

// A namespace can have a meta-object too. The enumerator's position is looked up rather than
// fixed, so the test does not depend on how many enums are listed before it.
TEST(MetaObjectTables, NamespaceMetaObjectHoldsTheGlobalEnums)
{
    const VMetaObject *mo = &V::staticMetaObject;
    EXPECT_EQ(str(mo->className()), "V");
    int index = mo->indexOfEnumerator("CaseSensitivity");
    // A negative index would make the following enumerator() calls meaningless, hence the
    // assertion that ends the test.
    ASSERT_GE(index, 0);
    EXPECT_EQ(mo->enumerator(index).keyToValue("CaseSensitive"), int(V::CaseSensitive));
    EXPECT_EQ(mo->enumerator(index).keyToValue("V::CaseInsensitive"), int(V::CaseInsensitive));
    EXPECT_GE(mo->indexOfEnumerator("TimeSpec"), 0);
}

// Covers the ways to ask for an object's class: through a meta-object, by template type and by
// name. A cast succeeds for the object's own class or a base of it and otherwise gives null, so a
// Square passes as a Shape but not the reverse.
TEST(MetaObjectCast, ByClassAndInheritance)
{
    Square square;
    Shape shape;
    EXPECT_EQ(Shape::staticMetaObject.cast(&square), &square);
    EXPECT_EQ(Square::staticMetaObject.cast(&shape), nullptr);
    // The static_cast hides the real type from the compiler, so the answer has to come from the
    // object itself.
    EXPECT_EQ(vobject_cast<Polygon *>(static_cast<VObject *>(&square)), &square);
    EXPECT_EQ(vobject_cast<Square *>(static_cast<VObject *>(&shape)), nullptr);
    EXPECT_EQ(square.metacast("Polygon"), static_cast<Polygon *>(&square));
    EXPECT_EQ(square.metacast("Nothing"), nullptr);
    EXPECT_TRUE(square.inherits("VObject"));
    EXPECT_FALSE(shape.inherits("Polygon"));
}

// Invocation through the argument-vector convention, one row per argument kind.
TEST(MetaObjectInvoke, EveryArgumentKind)
{
    Square square;
    const VMetaObject *mo = square.metaObject();

    int a = 7;
    // Slot 0 of an argument vector is for the return value, and the slots after it point to the
    // arguments in order. The method returns nothing here, so slot 0 is null.
    void *setArgs[] = {nullptr, &a};
    EXPECT_TRUE(mo->method(6).invoke(&square, setArgs));
    EXPECT_EQ(square.value(), 7);

    int result = 0, x = 1, y = 2, z = 9;
    void *sumFull[] = {&result, &x, &y, &z};
    // Here metacall takes the absolute index, so 8 selects the full sum and 1, 2, 9 give 129.
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 8, sumFull);
    EXPECT_EQ(result, 129);
    // Clone 9 has no slot for c, so the vector may end after y. The default 3 is filled in: 100 +
    // 20 + 3 is 123.
    void *sumDefaultC[] = {&result, &x, &y};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 9, sumDefaultC);
    EXPECT_EQ(result, 123);
    // Clone 10 needs just x; b and c come from the defaults 2 and 3.
    void *sumDefaultBC[] = {&result, &x};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 10, sumDefaultBC);
    EXPECT_EQ(result, 123);
    void *noReturn[] = {nullptr, &x};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 10, noReturn); // return slot may be null

    // A class-type result needs an already constructed object in slot 0. Index 11 was registered
    // with Shape's member pointer, yet Polygon's override answers.
    VString kind;
    void *kindArgs[] = {&kind};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 11, kindArgs);
    EXPECT_EQ(kind, VString::fromLatin1("polygon")); // virtual dispatch

    // Indexes 14 and 15 share a name and differ in their parameter type, so the storage behind the
    // slots has to fit the index chosen.
    int n = 5, cornersInt = 0;
    void *cornersIntArgs[] = {&cornersInt, &n};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 14, cornersIntArgs);
    EXPECT_EQ(cornersInt, 5);
    VString text = VString::fromLatin1("hi"), cornersText;
    void *cornersTextArgs[] = {&cornersText, &text};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 15, cornersTextArgs);
    EXPECT_EQ(cornersText, VString::fromLatin1("hi!"));

    // For a VVariant parameter the slot points to the variant itself, not to the value it holds.
    VVariant in(42), out;
    void *echoArgs[] = {&out, &in};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 16, echoArgs);
    EXPECT_EQ(out.toInt(), 42);

    double d = 5, half = 0;
    void *halfArgs[] = {&half, &d};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 17, halfArgs);
    EXPECT_EQ(half, 2.5);

    // The output starts at -1, which is no Mode value, so the expected Outline, 0, must have been
    // written by the call.
    int modeIn = Shape::Filled, modeOut = -1; // enumerations travel as int
    void *flipArgs[] = {&modeOut, &modeIn};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 18, flipArgs);
    EXPECT_EQ(modeOut, int(Shape::Outline));

    VObject *child = new VObject;
    VObject *adopted = nullptr;
    // For pointer parameters the slot holds the address of the pointer variable, one level more
    // than the pointer itself. The same goes for the returned pointer.
    void *adoptArgs[] = {&adopted, &child};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 19, adoptArgs);
    EXPECT_EQ(adopted, child);
    EXPECT_EQ(child->parent(), &square);

    Square *self = nullptr;
    void *selfArgs[] = {&self};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 20, selfArgs);
    EXPECT_EQ(self, &square);

    // Both numbers are chosen to expose narrowing: 2 to the 40th does not fit in 32 bits, and
    // 4000000000 is above the largest signed 32-bit value, 2147483647.
    long long big = 1LL << 40;
    uint u = 4000000000u;
    bool flag = true;
    void *recordArgs[] = {nullptr, &big, &u, &flag};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 21, recordArgs);
    EXPECT_EQ(square.m_recorded, VString::fromLatin1("1099511627776:4000000000T"));

    // Doubling 2 to the 40th gives 2 to the 41st, so both the argument and the result have to
    // travel in 64 bits.
    qint64 wide = qint64(1) << 40, widened = 0;
    void *widenArgs[] = {&widened, &wide};
    VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 23, widenArgs);
    EXPECT_EQ(widened, qint64(1) << 41);

    // Indexes beyond the tables are handed back for a subclass to serve.
    EXPECT_EQ(VMetaObject::metacall(&square, VMetaObject::InvokeMetaMethod, 26, nullptr), 2);
    // invoke() refuses objects of another class.
    Shape shape;
    // Method 16 is declared by Square, which a plain Shape is not. The vector itself is valid, so
    // the object's class is the reason for the refusal.
    EXPECT_FALSE(mo->method(16).invoke(&shape, echoArgs));
}

// Creates objects through the constructor table. Unlike metacall above, static_metacall is given
// the constructor's number within the class, and slot 0 receives the pointer to the new object.
TEST(MetaObjectInvoke, CreateInstance)
{
    const VMetaObject *mo = &Square::staticMetaObject;
    VObject parent;
    VObject *created = nullptr;
    int side = 3;
    VObject *parentPointer = &parent;
    void *args[] = {&created, &side, &parentPointer};
    // Constructor 1 is Square(int,VObject*). The result -1 means that the request was served.
    EXPECT_EQ(mo->static_metacall(VMetaObject::CreateInstance, 1, args), -1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->parent(), &parent);
    // The downcast is valid because the constructor table used is that of Square.
    EXPECT_EQ(static_cast<Square *>(created)->side(), 3);

    VObject *viaClone = nullptr;
    // The clone Square(int) has no slot for the parent. The object therefore has no owner, and the
    // test deletes it.
    void *cloneArgs[] = {&viaClone, &side};
    mo->static_metacall(VMetaObject::CreateInstance, 2, cloneArgs);
    ASSERT_NE(viaClone, nullptr);
    EXPECT_EQ(viaClone->parent(), nullptr); // the default parent
    delete viaClone;

    void *none[] = {&viaClone};
    // Square has constructors 0 to 2, so 7 is not served and the call returns 0 instead of -1. A
    // request for InvokeMetaMethod gets the same answer here.
    EXPECT_EQ(mo->static_metacall(VMetaObject::CreateInstance, 7, none), 0);
    EXPECT_EQ(mo->static_metacall(VMetaObject::InvokeMetaMethod, 0, none), 0);

    // Selects the constructor by its normalised signature. The class name is then read from the
    // object, to show that a real Shape was made and not just a VObject.
    VObject *made = Shape::staticMetaObject.newInstance("Shape()", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->metaObject()->className(), "Shape");
    delete made;
}

// Exercises properties by name and by index. A write converts the variant to the property's type
// first and reports false, leaving the old value, when that is impossible.
TEST(MetaObjectProperties, ReadWriteResetThroughVariants)
{
    Square square;
    EXPECT_TRUE(square.setProperty("objectName", VVariant(VString::fromLatin1("sq"))));
    EXPECT_EQ(square.objectName(), VString::fromLatin1("sq"));

    const VMetaObject *mo = &Shape::staticMetaObject;
    Shape shape;
    VMetaProperty value = mo->property(1);
    EXPECT_TRUE(value.write(&shape, VVariant(VString::fromLatin1("12")))); // converted to int
    EXPECT_EQ(shape.value(), 12);
    EXPECT_EQ(value.read(&shape).toInt(), 12);
    EXPECT_TRUE(value.reset(&shape));
    EXPECT_EQ(shape.value(), -1);

    // The rows run in order on one shape and build on each other. For a refused input, stored is
    // the value left by the row before: Shadow is no key of Mode, so mode stays Filled, and
    // Glow|Hatched leaves options at Glow.
    struct EnumRow {
        const char *property;
        VVariant input;
        bool ok;
        int stored;
    } rows[] = {
        {"mode", VVariant(VString::fromLatin1("Hatched")), true, Shape::Hatched},
        {"mode", VVariant(1), true, Shape::Filled},
        {"mode", VVariant(VString::fromLatin1("Shadow")), false, Shape::Filled},
        {"options", VVariant(VString::fromLatin1("Shadow|Border")), true, Shape::Shadow | Shape::Border},
        {"options", VVariant(VString::fromLatin1("Glow")), true, Shape::Glow},
        {"options", VVariant(VString::fromLatin1("Glow|Hatched")), false, Shape::Glow},
    };
    for (const EnumRow &r : rows) {
        SCOPED_TRACE(r.property);
        EXPECT_EQ(shape.setProperty(r.property, r.input), r.ok);
        EXPECT_EQ(shape.property(r.property).toInt(), r.stored);
    }
    // An enum property is read back as a plain int, whichever form was used to write it.
    EXPECT_EQ(shape.property("mode").userType(), int(VMetaType::Int));

    // Polygon redeclares "value" read-only with another type: lookups by name see that one.
    Polygon polygon;
    // Sets the field directly because the value property that Polygon shows by name cannot be
    // written.
    polygon.m_value = 5;
    EXPECT_EQ(polygon.property("value").toString(), VString::fromLatin1("5"));
    EXPECT_FALSE(polygon.setProperty("value", VVariant(9)));
    EXPECT_TRUE(Shape::staticMetaObject.property(1).write(&polygon, VVariant(9))); // the base's by index
    EXPECT_EQ(polygon.m_value, 9);
}

// Has a property whose own type is VVariant, the case where a value must be stored without
// conversion and without being wrapped in a second variant.
class Holder : public VObject {
    V_OBJECT(Holder)
public:
    VVariant data() const { return m_data; }
    void setData(const VVariant &v) { m_data = v; }
    VVariant m_data;
};
V_OBJECT_DESCRIPTION(Holder, VObject)
{
    meta.property("VVariant data", &Holder::data).write(&Holder::setData);
}

// The type seen in the field and through property() is VString, so the variant passed in is the
// one stored. An invalid variant is a legitimate value here: the write succeeds and the property
// simply reads as invalid, whereas the same write removes a dynamic property.
TEST(MetaObjectProperties, VariantPropertyHoldsTheValueItself)
{
    Holder h;
    EXPECT_TRUE(h.setProperty("data", VVariant(VString::fromLatin1("x"))));
    EXPECT_EQ(h.m_data.userType(), int(VMetaType::VString));
    EXPECT_EQ(h.property("data").userType(), int(VMetaType::VString));
    EXPECT_EQ(h.property("data").toString(), VString::fromLatin1("x"));
    EXPECT_TRUE(h.setProperty("data", VVariant()));
    EXPECT_FALSE(h.property("data").isValid());
}

// The scriptable attribute of side is a member function, so the answer depends on the object: side
// 3 gives true and the default 0 gives false. Without an object there is nothing to ask, and the
// answer is true.
TEST(MetaObjectProperties, PerObjectScriptable)
{
    Square withSide(3, nullptr), withoutSide;
    VMetaProperty side = Square::staticMetaObject.property(5);
    EXPECT_TRUE(side.isScriptable());
    EXPECT_TRUE(side.isScriptable(&withSide));
    EXPECT_FALSE(side.isScriptable(&withoutSide));
    // The fixed designable(false) of options holds for any object, and scriptable keeps its
    // default of true.
    VMetaProperty options = Square::staticMetaObject.property(3);
    EXPECT_FALSE(options.isDesignable(&withSide));
    EXPECT_TRUE(options.isScriptable(&withSide));
}

// Names that no class declares become dynamic properties. setProperty returns false for them
// although the value is stored, so false alone does not mean that the write was lost.
TEST(DynamicProperties, CreationOrderAndRemoval)
{
    VObject o;
    EXPECT_FALSE(o.setProperty("b", VVariant(1)));
    EXPECT_FALSE(o.setProperty("a", VVariant(2)));
    EXPECT_FALSE(o.setProperty("c", VVariant(3)));
    EXPECT_FALSE(o.setProperty("b", VVariant(4))); // replacing keeps the place
    VList<VByteArray> names = o.dynamicPropertyNames();
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(str(names.at(0)), "b");
    EXPECT_EQ(str(names.at(1)), "a");
    EXPECT_EQ(str(names.at(2)), "c");
    EXPECT_EQ(o.property("b").toInt(), 4);
    // Writing an invalid variant removes the property, and reading it afterwards is the same as
    // reading one that never existed.
    o.setProperty("a", VVariant());
    EXPECT_EQ(o.dynamicPropertyNames().size(), 2);
    EXPECT_FALSE(o.property("a").isValid());
    EXPECT_FALSE(o.property("never").isValid());
}

// A description that lies about a member's types is fatal when the tables are built, and the
// message names the class and the signature.
class Liar : public VObject {
    V_OBJECT(Liar)
public:
    void take(double) {}
};
// The text says int and the member takes double. The number of parameters agrees, so just the type
// check can catch it.
V_OBJECT_DESCRIPTION(Liar, VObject)
{
    meta.slot("take(int)", &Liar::take);
}

// Here the type agrees but the count does not: the text has one parameter and the member two.
class CountLiar : public VObject {
    V_OBJECT(CountLiar)
public:
    void take(int, int) {}
};
V_OBJECT_DESCRIPTION(CountLiar, VObject)
{
    meta.slot("take(int)", &CountLiar::take);
}

// The property counterpart: the text promises int while the getter returns VString.
class PropertyLiar : public VObject {
    V_OBJECT(PropertyLiar)
public:
    VString name() const { return VString(); }
};
V_OBJECT_DESCRIPTION(PropertyLiar, VObject)
{
    meta.property("int name", &PropertyLiar::name);
}

// Relies on the tables being built on first request. The wrong descriptions are linked into this
// program, so building them at start-up would end it before any test ran.
TEST(MetaObjectDescriptionDeathTest, WrongSignatureIsFatalAndNamed)
{
#if defined(VS_TESTS_UNDER_EMULATOR)
    // The threadsafe style runs the test program again, which an emulated program cannot do.
    GTEST_FLAG_SET(death_test_style, "fast");
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
    // The statement runs in a child process, where asking for a count triggers the build. The
    // second argument is a regular expression matched against the error output, hence the escaped
    // parentheses.
    EXPECT_DEATH(Liar::staticMetaObject.methodCount(), "class Liar: signature \"take\\(int\\)\".*double");
    EXPECT_DEATH(CountLiar::staticMetaObject.methodCount(),
                 "class CountLiar: signature \"take\\(int\\)\" has 1 parameters");
    EXPECT_DEATH(PropertyLiar::staticMetaObject.propertyCount(), "class PropertyLiar: property \"int name\"");
}

} // namespace
