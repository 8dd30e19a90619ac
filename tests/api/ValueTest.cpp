// Script values through the public interface: engine-free values, binding on first use, the
// immediate-integer boundaries, conversions, comparisons, properties and their flags, calls, and
// what handles do when their engine is destroyed.

#include "ApiTestSupport.h"

#include <vscriptstring.h>
#include <vscriptvalue.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// One value with the result expected from each conversion. A number of NaN asks for a NaN result
// and is not compared with ==.
struct FreeConversionCase {
    const char *name;
    VScriptValue value;
    const char *string;
    double number;
    bool boolean;
    int int32;
    uint uint32;
    ushort uint16;
};

TEST(ScriptValueWithoutEngine, ConvertsLikeTheLanguage)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The integer columns truncate toward zero and then wrap. -2.5 becomes -2, which is 4294967294
    // as uint32 and 65534 as uint16. 4294967295 has all 32 bits set, so it reads as -1 and 65535.
    // 65539 less 65536 leaves 3.
    const FreeConversionCase cases[] = {
        {"integer", VScriptValue(42), "42", 42, true, 42, 42, 42},
        {"negative fraction", VScriptValue(-2.5), "-2.5", -2.5, true, -2, uint(-2), ushort(-2)},
        {"zero", VScriptValue(0), "0", 0, false, 0, 0, 0},
        {"uint above int range", VScriptValue(4294967295u), "4294967295", 4294967295.0, true, -1, 4294967295u,
         65535},
        {"2^32 wraps", VScriptValue(4294967296.0), "4294967296", 4294967296.0, true, 0, 0, 0},
        {"NaN", VScriptValue(nan), "NaN", nan, false, 0, 0, 0},
        {"numeric string", VScriptValue("  12  "), "  12  ", 12, true, 12, 12, 12},
        {"hex string", VScriptValue(VString("0x10")), "0x10", 16, true, 16, 16, 16},
        {"empty string", VScriptValue(""), "", 0, false, 0, 0, 0},
        {"text", VScriptValue("abc"), "abc", nan, true, 0, 0, 0},
        {"true", VScriptValue(true), "true", 1, true, 1, 1, 1},
        {"false", VScriptValue(false), "false", 0, false, 0, 0, 0},
        {"null", VScriptValue(VScriptValue::NullSpecial), "null", 0, false, 0, 0, 0},
        {"undefined", VScriptValue(VScriptValue::UndefinedSpecial), "undefined", nan, false, 0, 0, 0},
        {"65536 + 3 as uint16", VScriptValue(65539), "65539", 65539, true, 65539, 65539, 3},
    };
    for (const FreeConversionCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.value.isValid());
        // The value was made without an engine and has to convert with the language's rules
        // without being bound to one.
        EXPECT_EQ(c.value.engine(), nullptr);
        EXPECT_EQ(c.value.toString(), VString(c.string));
        // NaN is unequal to itself, so an ordinary comparison would fail on a correct result.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(c.value.toNumber()));
        else
            EXPECT_EQ(c.value.toNumber(), c.number);
        EXPECT_EQ(c.value.toBool(), c.boolean);
        EXPECT_EQ(c.value.toInt32(), c.int32);
        EXPECT_EQ(c.value.toUInt32(), c.uint32);
        EXPECT_EQ(c.value.toUInt16(), c.uint16);
        // -1 is the answer for a value that has no cell in an engine.
        EXPECT_EQ(c.value.objectId(), -1);
    }
}

TEST(ScriptValueWithoutEngine, InvalidValue)
{
    // An invalid value is not undefined: its text is null instead of "undefined" and its number is
    // 0 instead of NaN.
    VScriptValue invalid;
    EXPECT_FALSE(invalid.isValid());
    EXPECT_TRUE(invalid.toString().isNull());
    EXPECT_EQ(invalid.toNumber(), 0);
    EXPECT_FALSE(invalid.toBool());
    EXPECT_FALSE(invalid.toVariant().isValid());
    // Invalid values equal each other but not 0, even though toNumber() gives 0 for them. For the
    // same reason lessThan(1) is false: the 0 is not used for comparing.
    EXPECT_TRUE(invalid.equals(VScriptValue()));
    EXPECT_TRUE(invalid.strictlyEquals(VScriptValue()));
    EXPECT_FALSE(invalid.equals(VScriptValue(0)));
    EXPECT_FALSE(VScriptValue(0).strictlyEquals(invalid));
    EXPECT_FALSE(invalid.lessThan(VScriptValue(1)));
    EXPECT_FALSE(invalid.isObject() || invalid.isNumber() || invalid.isString() || invalid.isNull());
    EXPECT_FALSE(invalid.property("x").isValid());
    EXPECT_FALSE(invalid.toObject().isValid());
}

TEST(ScriptValueWithoutEngine, TypeTests)
{
    EXPECT_TRUE(VScriptValue(1).isNumber());
    EXPECT_TRUE(VScriptValue("a").isString());
    EXPECT_TRUE(VScriptValue(true).isBool());
    EXPECT_TRUE(VScriptValue(VScriptValue::NullSpecial).isNull());
    EXPECT_TRUE(VScriptValue(VScriptValue::UndefinedSpecial).isUndefined());
    // The tests look at the type held and not at what it could be converted to, so "1" is no
    // number and null is not undefined.
    EXPECT_FALSE(VScriptValue(1).isString());
    EXPECT_FALSE(VScriptValue("1").isNumber());
    EXPECT_FALSE(VScriptValue(VScriptValue::NullSpecial).isUndefined());
    // A null C string is the empty string, not an invalid value.
    EXPECT_TRUE(VScriptValue(static_cast<const char *>(nullptr)).isString());
    EXPECT_TRUE(VScriptValue(static_cast<const char *>(nullptr)).toString().isEmpty());
}

TEST(ScriptValueWithoutEngine, ComparisonTables)
{
    struct Case {
        VScriptValue a, b;
        bool equals, strictlyEquals, lessThan;
    };
    const VScriptValue null(VScriptValue::NullSpecial), undefined(VScriptValue::UndefinedSpecial);
    // Strict equality needs the same type, so 1 equals "1" only loosely. true counts as 1, which
    // is unequal to 2 and below it. null equals undefined but not 0. Two strings compare as text,
    // so "10" is below "9"; with a number on one side the comparison is numeric, and 10 is not
    // below 9.
    const Case cases[] = {
        {VScriptValue(1), VScriptValue(1.0), true, true, false},
        {VScriptValue(1), VScriptValue("1"), true, false, false},
        {VScriptValue(true), VScriptValue(1), true, false, false},
        {VScriptValue(false), VScriptValue(""), true, false, false},
        {VScriptValue(true), VScriptValue(2), false, false, true},
        {null, undefined, true, false, false},
        {null, VScriptValue(0), false, false, false},
        {VScriptValue("a"), VScriptValue("b"), false, false, true},
        // Code-unit order: 'Z' (0x5a) before 'a' (0x61); U+FFFF after a surrogate pair's lead.
        {VScriptValue("Z"), VScriptValue("a"), false, false, true},
        {VScriptValue(VString::fromUtf16(u"\xd83d\xde00")), VScriptValue(VString::fromUtf16(u"\xffff")),
         false, false, true},
        {VScriptValue("10"), VScriptValue("9"), false, false, true},
        {VScriptValue(10), VScriptValue("9"), false, false, false},
        {VScriptValue(std::nan("")), VScriptValue(std::nan("")), false, false, false},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(row++);
        EXPECT_EQ(c.a.equals(c.b), c.equals);
        // Equality has to hold in both directions, so it is checked with the operands swapped. The
        // order is checked one way only, as it is not symmetric.
        EXPECT_EQ(c.b.equals(c.a), c.equals);
        EXPECT_EQ(c.a.strictlyEquals(c.b), c.strictlyEquals);
        EXPECT_EQ(c.a.lessThan(c.b), c.lessThan);
    }
}

TEST(ScriptValueWithoutEngine, CopiesShareAndSurvive)
{
    std::unique_ptr<VScriptValue> original(new VScriptValue("shared"));
    VScriptValue copy = *original;
    VScriptValue assigned;
    assigned = copy;
    // Assigning a value to itself must leave its contents intact.
    assigned = assigned;
    // The first holder goes away before the copies are read, so they must not depend on it.
    original.reset();
    EXPECT_EQ(copy.toString(), VString("shared"));
    EXPECT_EQ(assigned.toString(), VString("shared"));
}

using ScriptValueTest = EngineTest;

TEST_F(ScriptValueTest, EngineFreeNumberIsBoundWhenStoredInAnObject)
{
    VScriptValue object = engine.newObject();
    VScriptValue number(42);
    // This copy is made before the number has an engine, and it must follow when the original is
    // bound.
    VScriptValue sharing = number;
    ASSERT_EQ(number.engine(), nullptr);
    // Storing the number binds it to the object's engine. Both handles then report that engine,
    // although only one was passed, so copies share one record and binding is visible through each
    // of them.
    object.setProperty("n", number);
    EXPECT_EQ(number.engine(), &engine);
    EXPECT_EQ(sharing.engine(), &engine);
    EXPECT_EQ(object.property("n").toInt32(), 42);
    EXPECT_TRUE(object.property("n").strictlyEquals(number));
}

// Integers from -1073741824 to 1073741823, that is from -2^30 to 2^30-1, are held in the value
// itself. Numbers outside that range, fractions and negative zero need a cell, which shows as an
// object id other than -1.
TEST_F(ScriptValueTest, ImmediateIntegerBoundaries)
{
    struct Case {
        double value;
        bool isCell;
    };
    const Case cases[] = {
        {1073741823, false}, {1073741824, true}, {-1073741824, false}, {-1073741825, true},
        {0.5, true},         {-0.0, true},       {0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        VScriptValue value(&engine, c.value);
        EXPECT_TRUE(value.isNumber());
        EXPECT_EQ(value.toNumber(), c.value);
        // The comparison above regards -0.0 and 0 as equal, so the sign is compared on its own.
        // This catches a negative zero stored as the immediate integer 0.
        EXPECT_EQ(std::signbit(value.toNumber()), std::signbit(c.value));
        EXPECT_EQ(value.objectId() != -1, c.isCell);
    }
    // These go through the integer constructors instead of the double one, on both sides of the
    // limits. -1 read as unsigned gives 2^32-1, which is 0xffffffff.
    EXPECT_EQ(VScriptValue(&engine, 1073741823).toInt32(), 1073741823);
    EXPECT_EQ(VScriptValue(&engine, 1073741824).toInt32(), 1073741824);
    EXPECT_EQ(VScriptValue(&engine, 1073741824u).toUInt32(), 1073741824u);
    EXPECT_EQ(VScriptValue(&engine, 0xffffffffu).toUInt32(), 0xffffffffu);
    EXPECT_EQ(VScriptValue(&engine, -1073741825).toInt32(), -1073741825);
    EXPECT_EQ(VScriptValue(&engine, -1).toUInt32(), 0xffffffffu);
    EXPECT_EQ(VScriptValue(&engine, -7).toInt32(), -7);
}

TEST_F(ScriptValueTest, EngineValuesWithANullEngineAreEngineFree)
{
    // The cast selects the constructor that takes an engine. With a null one the result behaves
    // like a value made without an engine, for numbers, strings and booleans alike.
    VScriptValue number(static_cast<VScriptEngine *>(nullptr), 3);
    VScriptValue text(static_cast<VScriptEngine *>(nullptr), "t");
    VScriptValue boolean(static_cast<VScriptEngine *>(nullptr), true);
    EXPECT_EQ(number.engine(), nullptr);
    EXPECT_EQ(number.toInt32(), 3);
    EXPECT_EQ(text.toString(), VString("t"));
    EXPECT_TRUE(boolean.toBool());
}

TEST_F(ScriptValueTest, StringsOfTheEngine)
{
    // Four code units: a, U+00E9, a lone high surrogate and z. The surrogate has no partner, so
    // the text must pass through the engine unit by unit; a detour through UTF-8 could not
    // represent it faithfully.
    VScriptValue value(&engine, VString::fromUtf16(u"a\x00e9\xd800z"));
    EXPECT_TRUE(value.isString());
    EXPECT_EQ(value.toString(), VString::fromUtf16(u"a\x00e9\xd800z"));
    EXPECT_NE(value.objectId(), -1);
    // A string bound to the engine and one without an engine are strictly equal when their text
    // is, so the comparison goes by content and not by cell.
    EXPECT_TRUE(value.strictlyEquals(VScriptValue(VString::fromUtf16(u"a\x00e9\xd800z"))));
    EXPECT_EQ(VScriptValue(&engine, "").toString(), VString(""));
    // The empty string has to come back empty but not null, since a null string is what an invalid
    // value answers.
    EXPECT_FALSE(VScriptValue(&engine, "").toString().isNull());
    EXPECT_TRUE(VScriptValue(&engine, "7").equals(VScriptValue(&engine, 7)));
    EXPECT_TRUE(VScriptValue(&engine, false).lessThan(VScriptValue(&engine, 1)));
}

// C strings are UTF-8, with or without an engine, as the core library's strings read them.
TEST_F(ScriptValueTest, CStringsAreReadAsUtf8)
{
    const char *literal = u8"caf\u00e9 \u20ac \U0001F600";
    const VString expected = VString::fromUtf16(u"caf\u00e9 \u20ac \U0001F600");
    EXPECT_EQ(VString(literal), expected);
    EXPECT_EQ(VScriptValue(literal).toString(), expected);
    VScriptValue bound(&engine, literal);
    EXPECT_EQ(bound.toString(), expected);
    engine.globalObject().setProperty("text", bound);
    // The length counts UTF-16 units: four for the word, two blanks, one for the euro sign and two
    // for the surrogate pair make 9. Index 3 is U+00E9, which is 233.
    EXPECT_EQ(engine.evaluate("text.length + ':' + text.charCodeAt(3)").toString(), VString("9:233"));
}

// An object whose valueOf is the engine's "version" function (answering 1), so that its
// conversions do not depend on the built-in library.
static VScriptValue objectValuedOne(VScriptEngine &engine)
{
    VScriptValue object = engine.newObject();
    // Both methods are set, so the answer is 1 whichever of them a conversion tries first:
    // toNumber() gives 1 and toString() gives "1".
    object.setProperty("valueOf", engine.globalObject().property("version"));
    object.setProperty("toString", engine.globalObject().property("version"));
    return object;
}

// An object that no conversion to a primitive can succeed on: a TypeError.
static VScriptValue objectThatCannotConvert(VScriptEngine &engine)
{
    VScriptValue object = engine.newObject();
    // Own properties hide the inherited methods, and numbers cannot be called, so a conversion
    // finds neither method usable.
    object.setProperty("valueOf", VScriptValue(1));
    object.setProperty("toString", VScriptValue(2));
    return object;
}

TEST_F(ScriptValueTest, ObjectConversionsAndIdentity)
{
    VScriptValue object = objectValuedOne(engine);
    EXPECT_TRUE(object.isObject());
    EXPECT_FALSE(object.isFunction());
    EXPECT_EQ(object.toNumber(), 1);
    EXPECT_EQ(object.toString(), VString("1"));
    EXPECT_EQ(object.toInt32(), 1);
    EXPECT_TRUE(object.toBool());
    EXPECT_TRUE(object.strictlyEquals(object));
    // A second object with the same contents is still another object; strict equality goes by
    // identity.
    EXPECT_FALSE(object.strictlyEquals(objectValuedOne(engine)));
    // Loose comparison with a primitive converts the object first, giving 1, which also matches
    // true. Against null or undefined no conversion takes place and the answer is false.
    EXPECT_TRUE(object.equals(VScriptValue(1)));
    EXPECT_TRUE(object.equals(VScriptValue(&engine, 1)));
    EXPECT_TRUE(VScriptValue(true).equals(object));
    EXPECT_FALSE(object.equals(engine.nullValue()));
    EXPECT_FALSE(object.equals(VScriptValue(VScriptValue::UndefinedSpecial)));
    EXPECT_TRUE(object.lessThan(VScriptValue(2)));
    EXPECT_FALSE(VScriptValue(2).lessThan(object));
    EXPECT_TRUE(object.toObject().strictlyEquals(object));
    EXPECT_FALSE(engine.hasUncaughtException());

    // A number is wrapped in an object, which is then not strictly equal to the number. Invalid,
    // null and undefined values have no object form and give an invalid value.
    VScriptValue wrapper = engine.toObject(VScriptValue(5));
    ASSERT_TRUE(wrapper.isObject());
    EXPECT_FALSE(wrapper.strictlyEquals(VScriptValue(5)));
    EXPECT_FALSE(engine.toObject(VScriptValue()).isValid());
    EXPECT_FALSE(engine.toObject(engine.nullValue()).isValid());
    EXPECT_FALSE(engine.toObject(engine.undefinedValue()).isValid());
}

TEST_F(ScriptValueTest, ConversionThatThrows)
{
    VScriptValue object = objectThatCannotConvert(engine);
    // Nothing pending before: the conversion's own TypeError stays pending.
    object.toNumber();
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtException().property("name").toString(), VString("TypeError"));
    // Without this the next check for an exception would pass on the one left by toNumber().
    engine.clearExceptions();
    // The same for a comparison that has to convert.
    EXPECT_FALSE(object.equals(VScriptValue(&engine, 1)));
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtException().property("name").toString(), VString("TypeError"));
}

TEST_F(ScriptValueTest, ValuesSurviveCollection)
{
    VScriptValue object = engine.newObject();
    object.setProperty("text", VScriptValue(&engine, VString("kept alive")));
    // A fraction lives in a cell of its own, and no script object refers to it, so the handle
    // alone has to keep it through the collections.
    VScriptValue number(&engine, 0.25);
    // The id is taken before the collections and looked up after them, so it must go on naming the
    // same live object.
    qint64 id = object.objectId();
    for (int i = 0; i < 3; ++i)
        engine.collectGarbage();
    EXPECT_EQ(object.property("text").toString(), VString("kept alive"));
    EXPECT_EQ(number.toNumber(), 0.25);
    EXPECT_TRUE(engine.objectById(id).strictlyEquals(object));
    EXPECT_FALSE(engine.objectById(-1).isValid());
    EXPECT_FALSE(engine.objectById(number.objectId()).isValid()); // a number cell is not an object
}

TEST_F(ScriptValueTest, RecycledRecordsCarryNothingOver)
{
    // Far more records than the pool keeps, released and made again with other kinds.
    {
        // The block ends the life of the first 600 values, so their records are free for reuse
        // when the second list is built.
        VScriptValueList values;
        for (int i = 0; i < 600; ++i)
            values.append(VScriptValue(&engine, VString::number(i)));
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(values.at(i).toString(), VString::number(i));
    }
    VScriptValueList again;
    // Odd positions get numbers and even ones undefined, where strings were before. A record that
    // kept its old kind, text or engine would show up in one of the checks below.
    for (int i = 0; i < 600; ++i)
        again.append(i % 2 ? VScriptValue(&engine, i) : engine.undefinedValue());
    engine.collectGarbage();
    for (int i = 0; i < 600; ++i) {
        if (i % 2) {
            ASSERT_TRUE(again.at(i).isNumber());
            ASSERT_EQ(again.at(i).toInt32(), i);
        } else {
            ASSERT_TRUE(again.at(i).isUndefined());
        }
        ASSERT_EQ(again.at(i).engine(), &engine);
    }
}

TEST_F(ScriptValueTest, PropertiesThroughThePrototypeChainAndScope)
{
    VScriptValue base = engine.newObject();
    VScriptValue derived = engine.newObject();
    base.setProperty("inherited", VScriptValue(&engine, 1));
    derived.setPrototype(base);
    EXPECT_TRUE(derived.prototype().strictlyEquals(base));
    EXPECT_EQ(derived.property("inherited").toInt32(), 1);
    // With ResolveOwn the prototype is not searched, so a property of the base does not appear.
    EXPECT_FALSE(derived.property("inherited", VScriptValue::ResolveOwn).isValid());
    EXPECT_TRUE(derived.property("__proto__").strictlyEquals(base));

    // The scope is a separate link from the prototype: its properties are found only when the
    // lookup asks for ResolveViaScope. Setting an invalid value removes the link.
    VScriptValue scope = engine.newObject();
    scope.setProperty("fromScope", VScriptValue(&engine, "s"));
    derived.setScope(scope);
    EXPECT_TRUE(derived.scope().strictlyEquals(scope));
    EXPECT_FALSE(derived.property("fromScope").isValid());
    EXPECT_EQ(derived.property("fromScope", VScriptValue::ResolveViaScope).toString(), VString("s"));
    derived.setScope(VScriptValue());
    EXPECT_FALSE(derived.scope().isValid());

    // An index and its decimal text name the same property. Writing an invalid value deletes a
    // property, whether it is addressed by index or by name.
    derived.setProperty(7, VScriptValue(&engine, "seven"));
    EXPECT_EQ(derived.property(7).toString(), VString("seven"));
    EXPECT_EQ(derived.property("7").toString(), VString("seven"));
    derived.setProperty(7, VScriptValue());
    EXPECT_FALSE(derived.property(7).isValid());

    derived.setProperty("gone", VScriptValue(1));
    derived.setProperty("gone", VScriptValue());
    EXPECT_FALSE(derived.property("gone").isValid());

    // A number has no properties of its own to write: the write is ignored, and the flags read as
    // 0, as for a missing property.
    VScriptValue notObject(&engine, 3);
    notObject.setProperty("x", VScriptValue(1));
    EXPECT_FALSE(notObject.property("x").isValid());
    EXPECT_EQ(notObject.propertyFlags("x"), 0u);
}

TEST_F(ScriptValueTest, PropertyFlagsRoundTrip)
{
    VScriptValue object = engine.newObject();
    struct Case {
        const char *name;
        VScriptValue::PropertyFlags flags;
    };
    const Case cases[] = {
        {"plain", 0},
        {"readOnly", VScriptValue::ReadOnlyProperty},
        {"undeletable", VScriptValue::UndeletableProperty},
        {"hidden", VScriptValue::HiddenProperty},
        {"all",
         VScriptValue::ReadOnlyProperty | VScriptValue::UndeletableProperty | VScriptValue::HiddenProperty},
    };
    // Each name is new on the object, so the flags read back are those given here and nothing left
    // from an earlier property.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        object.setProperty(c.name, VScriptValue(&engine, 1), c.flags);
        EXPECT_EQ(object.propertyFlags(c.name), c.flags);
    }
    // A read-only property is replaced by a write with flags, but not by a plain write.
    object.setProperty("readOnly", VScriptValue(&engine, 2));
    EXPECT_EQ(object.property("readOnly").toInt32(), 1);
    // The new flags replace the old ones and are not added to them: afterwards only the hidden
    // flag is set, and the property is no longer read-only.
    object.setProperty("readOnly", VScriptValue(&engine, 3), VScriptValue::HiddenProperty);
    EXPECT_EQ(object.property("readOnly").toInt32(), 3);
    EXPECT_EQ(object.propertyFlags("readOnly"), VScriptValue::HiddenProperty);

    VScriptValue derived = engine.newObject();
    derived.setPrototype(object);
    // Flags are looked up along the prototype chain by default, as values are. With ResolveOwn the
    // inherited property counts as missing and gives 0.
    EXPECT_EQ(derived.propertyFlags("hidden"), VScriptValue::HiddenProperty);
    EXPECT_EQ(derived.propertyFlags("hidden", VScriptValue::ResolveOwn), 0u);

    VScriptString name = engine.toStringHandle("viaHandle");
    object.setProperty(name, VScriptValue(&engine, 9), VScriptValue::UndeletableProperty);
    EXPECT_EQ(object.property(name).toInt32(), 9);
    EXPECT_EQ(object.propertyFlags(name), VScriptValue::UndeletableProperty);
    // A handle that was never given a name finds nothing instead of acting as an empty name.
    EXPECT_FALSE(object.property(VScriptString()).isValid());
}

TEST_F(ScriptValueTest, GettersAndSetters)
{
    VScriptValue object = engine.newObject();
    // Any function can serve as a getter. This one answers 1, so reading the property shows that
    // it was called and that the function itself was not returned.
    VScriptValue getter = engine.globalObject().property("version");
    ASSERT_TRUE(getter.isFunction());

    object.setProperty("p", getter, VScriptValue::GetterProperty);
    EXPECT_TRUE(object.propertyFlags("p") & VScriptValue::GetterProperty);
    EXPECT_FALSE(object.propertyFlags("p") & VScriptValue::SetterProperty);
    EXPECT_EQ(object.property("p").toInt32(), 1); // the getter runs

    MessageCapture::clear();
    // A plain write to a property that has only a getter is refused with a warning instead of
    // replacing the getter.
    object.setProperty("p", VScriptValue(&engine, 1));
    ASSERT_EQ(MessageCapture::messages().size(), 1u);
    EXPECT_EQ(MessageCapture::messages()[0].text,
              "VScriptValue::setProperty() failed: property 'p' has a getter but no setter");
    EXPECT_EQ(MessageCapture::messages()[0].file, "api/vscriptengine.cpp");

    MessageCapture::clear();
    // Two refusals in a row: a setter that is no function, and an accessor on `__proto__`, which
    // is refused even though the getter is a valid function. The warnings are expected in the
    // order of the calls.
    object.setProperty("q", VScriptValue(&engine, 1), VScriptValue::SetterProperty);
    object.setProperty("__proto__", getter, VScriptValue::GetterProperty);
    EXPECT_EQ(MessageCapture::warnings(),
              (std::vector<std::string>{"VScriptValue::setProperty(): getter/setter must be a function",
                                        "VScriptValue::setProperty() failed: cannot set getter or setter of "
                                        "native property `__proto__'"}));

    // Removing the getter keeps nothing; the property can then be written plainly.
    object.setProperty("p", VScriptValue(), VScriptValue::GetterProperty);
    EXPECT_EQ(object.propertyFlags("p"), 0u);
    // This is the same write that was refused while the getter was in place.
    object.setProperty("p", VScriptValue(&engine, 5));
    EXPECT_EQ(object.property("p").toInt32(), 5);
}

TEST_F(ScriptValueTest, PrototypeCyclesAndNull)
{
    VScriptValue a = engine.newObject(), b = engine.newObject();
    b.setPrototype(a);
    // b already leads to a, so this link would close a loop that a lookup could follow forever. It
    // is refused with a warning, and a keeps the prototype it had.
    a.setPrototype(b);
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{"VScriptValue::setPrototype() failed: cyclic prototype value"});
    EXPECT_FALSE(a.prototype().strictlyEquals(b));
    // The shortest loop, an object as its own prototype, is refused too and brings the count of
    // warnings to two.
    a.setPrototype(a);
    EXPECT_EQ(MessageCapture::warnings().size(), 2u);

    a.setPrototype(engine.nullValue());
    EXPECT_TRUE(a.prototype().isNull());
    a.setPrototype(VScriptValue(3)); // neither object nor null: ignored
    EXPECT_TRUE(a.prototype().isNull());
    // The count is still two: setting null is a valid end of the chain, and the number was ignored
    // without a message.
    EXPECT_EQ(MessageCapture::warnings().size(), 2u);
}

TEST_F(ScriptValueTest, DataSlot)
{
    VScriptValue object = engine.newObject();
    EXPECT_FALSE(object.data().isValid());
    object.setData(VScriptValue(&engine, "payload"));
    // Nothing but the object refers to the string once the temporary handle is gone, so the
    // collection shows that the data slot keeps its contents alive.
    engine.collectGarbage();
    EXPECT_EQ(object.data().toString(), VString("payload"));
    object.setData(VScriptValue());
    EXPECT_FALSE(object.data().isValid());

    // Objects that are not made by the host keep their data in a property.
    VScriptValue wrapper = engine.toObject(VScriptValue(1));
    // The wrapper stores its data as an ordinary property, so the data can also be read by that
    // property's name.
    wrapper.setData(VScriptValue(&engine, 2));
    EXPECT_EQ(wrapper.data().toInt32(), 2);
    EXPECT_EQ(wrapper.property("__vx_data__").toInt32(), 2);

    MessageCapture::clear();
    // Even a null class is refused on such an object, with a warning and no exception.
    wrapper.setScriptClass(nullptr);
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{
                  "VScriptValue::setScriptClass() failed: cannot change class of non-VScriptObject"});
}

TEST_F(ScriptValueTest, Calls)
{
    VScriptValue version = engine.globalObject().property("version");
    ASSERT_TRUE(version.isFunction());
    // No arguments, an invalid argument value and null all mean an empty argument list.
    EXPECT_EQ(version.call().toInt32(), 1);
    EXPECT_EQ(version.call(VScriptValue(), VScriptValue()).toInt32(), 1);
    EXPECT_EQ(version.call(VScriptValue(), engine.nullValue()).toInt32(), 1);
    // The functions the engine provides declare their parameter counts: 0 for version and 1 for
    // print.
    EXPECT_EQ(version.property("length").toInt32(), 0);
    EXPECT_EQ(engine.globalObject().property("print").property("length").toInt32(), 1);

    // A single value in second place stands for the whole argument array, so 5 is rejected. The
    // error is returned and also left pending, and it must be cleared before the next step.
    VScriptValue error = version.call(VScriptValue(), VScriptValue(5));
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.property("name").toString(), VString("TypeError"));
    EXPECT_EQ(error.property("message").toString(), VString("Arguments must be an array"));
    EXPECT_TRUE(engine.hasUncaughtException());
    engine.clearExceptions();

    // Being an object is not enough; an argument value that is no array is rejected in the same
    // way.
    VScriptValue notArray = version.call(VScriptValue(), engine.newObject());
    EXPECT_EQ(notArray.property("message").toString(), VString("Arguments must be an array"));
    engine.clearExceptions();

    // Not a function: nothing happens.
    EXPECT_FALSE(engine.newObject().call().isValid());
    EXPECT_FALSE(VScriptValue(1).call().isValid());
    // version is a function but not a constructor, so construct() gives an invalid value and
    // leaves no exception.
    EXPECT_FALSE(version.construct().isValid());
    EXPECT_FALSE(engine.hasUncaughtException());
}

TEST_F(ScriptValueTest, BuiltInConstructorsThroughCallAndConstruct)
{
    VScriptValue global = engine.globalObject();
    VScriptValue errorConstructor = global.property("Error");
    ASSERT_TRUE(errorConstructor.isFunction());

    // Constructing an error only makes the object. It becomes a pending exception when thrown,
    // which the check for an uncaught exception further down relies on.
    VScriptValue error = errorConstructor.construct(VScriptValueList{VScriptValue("boom")});
    EXPECT_TRUE(error.isError());
    EXPECT_EQ(error.property("message").toString(), VString("boom"));
    EXPECT_TRUE(error.instanceOf(errorConstructor));
    EXPECT_FALSE(engine.newObject().instanceOf(errorConstructor));
    // RangeError is not Error itself; the test passes through the prototype chain of its
    // instances.
    EXPECT_TRUE(global.property("RangeError").construct().instanceOf(errorConstructor));
    EXPECT_FALSE(engine.hasUncaughtException()); // constructed, not thrown

    VScriptValue object = global.property("Object").construct();
    ASSERT_TRUE(object.isObject());
    // An object made by the script constructor and one made by the host share the same prototype.
    EXPECT_TRUE(object.prototype().strictlyEquals(engine.newObject().prototype()));
    EXPECT_EQ(engine.newObject().toString(), VString("[object Object]"));

    // Number() without arguments would give 0, while Number(undefined) gives NaN. The NaN expected
    // below therefore shows that the invalid value was passed on and not dropped.
    VScriptValue number = global.property("Number");
    EXPECT_EQ(number.call(VScriptValue(), VScriptValueList{VScriptValue(" 12 ")}).toNumber(), 12);
    // An invalid argument is passed as undefined.
    EXPECT_TRUE(std::isnan(number.call(VScriptValue(), VScriptValueList{VScriptValue()}).toNumber()));
    EXPECT_EQ(number.construct(VScriptValueList{VScriptValue(4)}).toInt32(), 4);
}

TEST_F(ScriptValueTest, PrintLogsItsArgumentsJoinedWithBlanks)
{
    VScriptValue print = engine.globalObject().property("print");
    MessageCapture::clear();
    EXPECT_TRUE(
        print.call(VScriptValue(), VScriptValueList{VScriptValue(1), VScriptValue("two"), VScriptValue()})
            .isUndefined());
    // A call without arguments still logs one message with empty text, so two messages are
    // expected.
    print.call();
    ASSERT_EQ(MessageCapture::messages().size(), 2u);
    EXPECT_EQ(MessageCapture::messages()[0].type, VDebugMsg);
    EXPECT_EQ(MessageCapture::messages()[0].text, "1 two undefined");
    EXPECT_EQ(MessageCapture::messages()[1].text, "");
}

TEST_F(ScriptValueTest, ConversionKeepsAPendingException)
{
    VScriptValue version = engine.globalObject().property("version");
    // A number instead of an argument array is a quick way to leave a TypeError pending. The
    // handle is kept to compare identity at the end.
    VScriptValue pending = version.call(VScriptValue(), VScriptValue(5));
    ASSERT_TRUE(engine.hasUncaughtException());
    // Conversions and successful calls in between leave the pending exception as it was, even
    // when the conversion throws an exception of its own.
    EXPECT_EQ(objectValuedOne(engine).toInt32(), 1);
    objectThatCannotConvert(engine).toNumber();
    objectThatCannotConvert(engine).toString();
    EXPECT_EQ(version.call().toInt32(), 1);
    // The failed conversions threw TypeErrors as well, so comparing the name would prove nothing;
    // it has to be the very same object.
    EXPECT_TRUE(engine.uncaughtException().strictlyEquals(pending));
}

TEST_F(ScriptValueTest, AThrowingCallReplacesAPendingException)
{
    // Throws its argument, so each call leaves a different and recognisable exception.
    VScriptValue thrower = engine.evaluate("(function (n) { throw n; })");
    VScriptValue first = thrower.call(VScriptValue(), VScriptValueList{VScriptValue(1)});
    ASSERT_TRUE(engine.hasUncaughtException());
    VScriptValue second = thrower.call(VScriptValue(), VScriptValueList{VScriptValue(2)});
    EXPECT_EQ(second.toInt32(), 2);
    // In contrast to a conversion, a call that throws puts its own exception in place of the
    // pending one.
    EXPECT_TRUE(engine.uncaughtException().strictlyEquals(second));
    EXPECT_FALSE(engine.uncaughtException().strictlyEquals(first));
}

TEST_F(ScriptValueTest, InstanceOf)
{
    VScriptValue object = engine.newObject();
    // The right side must be a function for the language's operator to work. A number or plain
    // object gives false here, whichever side it is on.
    EXPECT_FALSE(object.instanceOf(VScriptValue(1)));
    EXPECT_FALSE(VScriptValue(1).instanceOf(object));
}

struct TwoEngines : ::testing::Test {
    // Runs after the members are built, so messages logged while the engines were created are
    // dropped. The capture is declared before the engines, so it is built before them and
    // destroyed after them.
    TwoEngines() { MessageCapture::clear(); }
    MessageCapture capture;
    VScriptEngine first, second;
};

TEST_F(TwoEngines, ValuesOfAnotherEngineAreRefused)
{
    VScriptValue object = first.newObject();
    VScriptValue foreign = second.newObject();
    // A refused write leaves the object as it was and raises no exception; the only trace is a
    // warning. The one for a named property includes its name, while the one for an index does
    // not.
    object.setProperty("x", foreign);
    object.setProperty(0, foreign);
    object.setPrototype(foreign);
    object.setScope(foreign);
    EXPECT_FALSE(object.property("x").isValid());
    EXPECT_FALSE(object.property(0).isValid());
    EXPECT_FALSE(object.equals(foreign));
    EXPECT_FALSE(object.strictlyEquals(foreign));
    EXPECT_FALSE(object.lessThan(foreign));
    EXPECT_FALSE(object.instanceOf(foreign));
    VScriptValue version = first.globalObject().property("version");
    // The foreign value is tried in turn as the this object, inside an argument list and as the
    // argument array itself. Each call is refused before the function runs and gives an invalid
    // value.
    EXPECT_FALSE(version.call(foreign).isValid());
    EXPECT_FALSE(version.call(VScriptValue(), VScriptValueList{foreign}).isValid());
    EXPECT_FALSE(version.call(VScriptValue(), foreign).isValid());
    VScriptValue constructor = first.globalObject().property("Object");
    EXPECT_FALSE(constructor.construct(VScriptValueList{foreign}).isValid());
    EXPECT_FALSE(constructor.construct(foreign).isValid());
    // The list follows the order of the thirteen refused calls above, so moving one of them means
    // moving its line here. The property reads in between add nothing.
    EXPECT_EQ(
        MessageCapture::warnings(),
        (std::vector<std::string>{
            "VScriptValue::setProperty(x) failed: cannot set value created in a different engine",
            "VScriptValue::setProperty() failed: cannot set value created in a different engine",
            "VScriptValue::setPrototype() failed: cannot set a prototype created in a different engine",
            "VScriptValue::setScope() failed: cannot set a scope object created in a different engine",
            "VScriptValue::equals: cannot compare to a value created in a different engine",
            "VScriptValue::strictlyEquals: cannot compare to a value created in a different engine",
            "VScriptValue::lessThan: cannot compare to a value created in a different engine",
            "VScriptValue::instanceof: cannot perform operation on a value created in a different engine",
            "VScriptValue::call() failed: cannot call function with thisObject created in a different engine",
            "VScriptValue::call() failed: cannot call function with argument created in a different engine",
            "VScriptValue::call() failed: cannot call function with argument created in a different engine",
            "VScriptValue::construct() failed: cannot construct function with argument created in a "
            "different engine",
            "VScriptValue::construct() failed: cannot construct function with argument created in a "
            "different engine",
        }));
    for (const LoggedMessage &message : MessageCapture::messages()) {
        EXPECT_EQ(message.file, "api/vscriptvalue.cpp");
        EXPECT_EQ(message.category, "default");
    }
    EXPECT_FALSE(first.toObject(foreign).isValid());
}

TEST_F(TwoEngines, InterleavedUseKeepsNamesApart)
{
    // Both objects are written in turn, one through a handle and the other by text, so a name kept
    // for the wrong engine would put a value on the wrong object.
    VScriptValue a = first.newObject(), b = second.newObject();
    VScriptString nameA = first.toStringHandle("shared"), nameB = second.toStringHandle("shared");
    for (int i = 0; i < 50; ++i) {
        a.setProperty(nameA, VScriptValue(&first, i));
        b.setProperty("shared", VScriptValue(&second, -i));
        a.setProperty(VString("p") + VString::number(i), VScriptValue(i));
        b.setProperty(VString("p") + VString::number(i), VScriptValue(-i));
        // Collects at i = 0, 10, 20, 30 and 40, between writes, so names and values of both
        // engines have to survive a collection in either.
        if (i % 10 == 0) {
            first.collectGarbage();
            second.collectGarbage();
        }
    }
    // The shared property was overwritten in each round, so the last one, i = 49, decides: 49 in
    // the first engine and -49 in the second.
    EXPECT_EQ(a.property("shared").toInt32(), 49);
    EXPECT_EQ(b.property(nameB).toInt32(), -49);
    EXPECT_EQ(a.property("p17").toInt32(), 17);
    EXPECT_EQ(b.property("p17").toInt32(), -17);
    EXPECT_FALSE(nameA == nameB); // equal text, different engines
    // The object has a property with this very text, but a handle from the other engine does not
    // find it.
    EXPECT_FALSE(a.property(nameB).isValid());
}

TEST(ScriptValueDetaching, HandlesOutliveTheirEngine)
{
    // Declared outside the block so that they are still there when the engine is destroyed.
    // neverUsed and text stay without an engine throughout.
    VScriptValue object, boundNumber, passedNumber(7), neverUsed(8), text("kept"), immediate;
    VScriptString name;
    {
        VScriptEngine engine;
        object = engine.newObject();
        boundNumber = VScriptValue(&engine, 2.5);
        immediate = engine.nullValue();
        // Storing passedNumber binds it to the engine, which is why it is lost later while
        // neverUsed, made the same way, keeps its 8.
        object.setProperty("n", passedNumber);
        name = engine.toStringHandle("name");
        ASSERT_TRUE(name.isValid());
        ASSERT_EQ(passedNumber.engine(), &engine);
    }
    // Covers four ways of being tied to an engine: an object, a number made with it, a number
    // bound by use, and null, which came from the engine. Each must now act like a default-made
    // invalid value.
    for (const VScriptValue *value : {&object, &boundNumber, &passedNumber, &immediate}) {
        EXPECT_FALSE(value->isValid());
        EXPECT_EQ(value->engine(), nullptr);
        EXPECT_EQ(value->toNumber(), 0);
        EXPECT_FALSE(value->toBool());
        EXPECT_TRUE(value->toString().isNull());
        EXPECT_EQ(value->objectId(), -1);
        EXPECT_FALSE(value->property("n").isValid());
        EXPECT_TRUE(value->equals(VScriptValue()));
    }
    EXPECT_EQ(neverUsed.toInt32(), 8);
    EXPECT_EQ(text.toString(), VString("kept"));
    EXPECT_FALSE(name.isValid());
    EXPECT_TRUE(name.toString().isNull());
    // A handle whose engine is gone compares equal to one that was never given a name.
    EXPECT_TRUE(name == VScriptString());
    // Copying a value that lost its engine must still work, and the copy is invalid too.
    VScriptValue copy = object;
    EXPECT_FALSE(copy.isValid());
}

} // namespace
