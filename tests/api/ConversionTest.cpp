// Host data to script values and back: every core meta-type in both directions with the numeric
// boundaries, the registry with a host type of the test's own, variants, lists and maps, dates,
// regular expressions and the object factories.

#include "ApiTestSupport.h"

#include <vdate.h>
#include <vobject.h>
#include <vregexp.h>
#include <vtime.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Host type that no built-in conversion covers, so it crosses into script through the functions
// the registry tests install for it. The equality operator exists for the round-trip check, which
// compares a whole Point with EXPECT_EQ.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &other) const { return x == other.x && y == other.y; }
};

} // namespace

// The anonymous namespace is closed before these two declarations and reopened after them, which
// puts the declarations at global scope. They come ahead of the tests because those ask for the
// ids of both types through vMetaTypeId.
V_DECLARE_METATYPE(Point)
V_DECLARE_METATYPE(VList<double>)

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
// The first whole number above INT32_MAX, where wrapping and clamping targets start to give
// different answers.
const double two31 = 2147483648.0;
// One more than UINT32_MAX, so its low 32 bits are all zero: a wrapping target reads 0 while a
// clamping one reads its maximum.
const double two32 = 4294967296.0;
// Up to this magnitude a double holds each whole number exactly; above it gaps appear.
const double two53 = 9007199254740992.0;

// One number read back as every numeric host type.
struct NumberCase {
    // Names the row in failure traces, and is also compared by text in the test loop to leave one
    // row out, so renaming a row can change what is tested.
    const char *name;
    double input;
    // Truncated toward zero and then wrapped modulo 2^32 into the signed range, with 0 for NaN and
    // both infinities.
    int asInt;
    uint asUInt;
    int32_t asLong; // long is held to 32 bits on both word sizes
    uint32_t asULong;
    // The 64-bit targets clamp like the long ones: 2^64 reads as INT64_MAX or UINT64_MAX, and a
    // negative number reads as 0 when unsigned.
    long long asLongLong;
    unsigned long long asULongLong;
    // The 16-bit and 8-bit targets keep the low bits of the wrapped integer: 40000 is 40000 -
    // 65536 = -25536 as short, and 40000 - 156 * 256 = 64 as unsigned char.
    short asShort;
    ushort asUShort;
    unsigned char asUChar;
    bool asBool;
    // The script's own spelling of the number, which is why -0 appears as "0" and 2^64 as
    // "18446744073709552000" instead of its exact digits.
    const char *asString;
};

// The rows sit where the targets disagree. Take -2^31 - 1: wrapping adds 2^32 and gives int
// 2147483647, long clamps to INT32_MIN, unsigned long clamps to 0, long long is exact, and short
// sees the low bits 0xffff, which is -1. When adding a row, work out the wrapped and the clamped
// columns separately.
const NumberCase numberCases[] = {
    {"NaN", nan, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, "NaN"},
    {"+Infinity", inf, 0, 0, INT32_MAX, UINT32_MAX, INT64_MAX, UINT64_MAX, 0, 0, 0, true, "Infinity"},
    {"-Infinity", -inf, 0, 0, INT32_MIN, 0, INT64_MIN, 0, 0, 0, 0, true, "-Infinity"},
    {"-0", -0.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false, "0"},
    {"2^31", two31, INT32_MIN, 2147483648u, INT32_MAX, 2147483648u, 2147483648LL, 2147483648ULL, 0, 0, 0,
     true, "2147483648"},
    {"-2^31 - 1", -two31 - 1, INT32_MAX, 2147483647u, INT32_MIN, 0, -2147483649LL, 0, -1, 65535, 255, true,
     "-2147483649"},
    {"2^32", two32, 0, 0, INT32_MAX, UINT32_MAX, 4294967296LL, 4294967296ULL, 0, 0, 0, true, "4294967296"},
    {"2^32 + 1", two32 + 1, 1, 1, INT32_MAX, UINT32_MAX, 4294967297LL, 4294967297ULL, 1, 1, 1, true,
     "4294967297"},
    {"2^53", two53, 0, 0, INT32_MAX, UINT32_MAX, 9007199254740992LL, 9007199254740992ULL, 0, 0, 0, true,
     "9007199254740992"},
    {"2^64", 18446744073709551616.0, 0, 0, INT32_MAX, UINT32_MAX, INT64_MAX, UINT64_MAX, 0, 0, 0, true,
     "18446744073709552000"},
    {"-1", -1, -1, UINT32_MAX, -1, 0, -1, 0, -1, 65535, 255, true, "-1"},
    {"-2.75", -2.75, -2, uint(-2), -2, 0, -2, 0, -2, 65534, 254, true, "-2.75"},
    {"40000", 40000, 40000, 40000, 40000, 40000, 40000, 40000, -25536, 40000, 64, true, "40000"},
};

// Checks every numeric target for `value`, which holds the case's number.
void expectNumberTargets(const NumberCase &c, const VScriptValue &value)
{
    EXPECT_EQ(vScriptValueToValue<int>(value), c.asInt);
    EXPECT_EQ(vScriptValueToValue<uint>(value), c.asUInt);
    // The expectation is stored in 32 bits and widened here, so one table serves platforms whose
    // long has 32 or 64 bits.
    EXPECT_EQ(vScriptValueToValue<long>(value), long(c.asLong));
    EXPECT_EQ(vScriptValueToValue<unsigned long>(value), static_cast<unsigned long>(c.asULong));
    EXPECT_EQ(vScriptValueToValue<long long>(value), c.asLongLong);
    EXPECT_EQ(vScriptValueToValue<unsigned long long>(value), c.asULongLong);
    EXPECT_EQ(vScriptValueToValue<short>(value), c.asShort);
    EXPECT_EQ(vScriptValueToValue<ushort>(value), c.asUShort);
    // VChar shares the ushort column: a number becomes the code unit with that value, not the
    // first digit of its text.
    EXPECT_EQ(vScriptValueToValue<VChar>(value).unicode(), c.asUShort);
    // Plain char is signed on some platforms and unsigned on others. Casting to unsigned char
    // makes 255 compare equal on both.
    EXPECT_EQ(static_cast<unsigned char>(vScriptValueToValue<char>(value)), c.asUChar);
    EXPECT_EQ(vScriptValueToValue<unsigned char>(value), c.asUChar);
    EXPECT_EQ(vScriptValueToValue<bool>(value), c.asBool);
    EXPECT_EQ(vScriptValueToValue<VString>(value), VString(c.asString));
    const double asDouble = vScriptValueToValue<double>(value);
    // NaN is unequal to itself, so EXPECT_EQ would fail on a correct result and this row needs
    // isnan instead.
    if (std::isnan(c.input)) {
        EXPECT_TRUE(std::isnan(asDouble));
        EXPECT_TRUE(std::isnan(vScriptValueToValue<float>(value)));
    } else {
        EXPECT_EQ(asDouble, c.input);
        // The equality above holds for 0.0 against -0.0 as well, so the sign of zero has to be
        // compared on its own.
        EXPECT_EQ(std::signbit(asDouble), std::signbit(c.input));
        // Rounding to float is part of the expectation: 2^32 + 1 does not fit in a float's 24
        // significant bits and comes back as 4294967296.
        EXPECT_EQ(vScriptValueToValue<float>(value), static_cast<float>(c.input));
    }
}

// Runs the same table over three sources: a value bound to the engine, a bare number with no
// engine, and the number's text with no engine. The nested traces tell which row and which source
// failed.
TEST_F(EngineTest, NumbersConvertToEveryNumericHostTypeAtTheBoundaries)
{
    for (const NumberCase &c : numberCases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("engine value");
            expectNumberTargets(c, VScriptValue(&engine, c.input));
        }
        {
            SCOPED_TRACE("engine-free number");
            expectNumberTargets(c, VScriptValue(c.input));
        }
        {
            SCOPED_TRACE("engine-free numeric string");
            // Text cannot stand in for some rows. "0" has lost the sign of -0 that the helper
            // compares, and the text "NaN" is not empty, so by script rules it is true where the
            // row says false. The 2^64 row is left out too.
            if (!std::isnan(c.input) && !(c.input == 0 && std::signbit(c.input)) &&
                std::strcmp(c.name, "2^64"))
                expectNumberTargets(c, VScriptValue(VString(c.asString)));
        }
    }
}

// Builds all values first through the host-to-script conversion, then checks kind, owning engine,
// number and sign in a single loop.
TEST_F(EngineTest, HostNumbersBecomeScriptNumbers)
{
    struct Case {
        const char *name;
        VScriptValue value;
        double expected;
    };
    // The expected column is a double, so UINT64_MAX is listed as 2^64, the nearest double to it.
    // The unsigned 32-bit rows lie above INT32_MAX or near it to show that they do not turn
    // negative.
    const Case cases[] = {
        {"int", vScriptValueFromValue(&engine, 1073741823), 1073741823},
        {"int min", vScriptValueFromValue(&engine, INT32_MIN), INT32_MIN},
        {"uint above the immediates", vScriptValueFromValue(&engine, 1073741824u), 1073741824.0},
        {"uint max", vScriptValueFromValue(&engine, UINT32_MAX), 4294967295.0},
        {"long", vScriptValueFromValue(&engine, -5L), -5},
        {"unsigned long", vScriptValueFromValue(&engine, 7UL), 7},
        {"long long 2^53", vScriptValueFromValue(&engine, 9007199254740992LL), two53},
        {"unsigned long long max", vScriptValueFromValue(&engine, UINT64_MAX), 18446744073709551616.0},
        {"short", vScriptValueFromValue(&engine, short(-32768)), -32768},
        {"ushort", vScriptValueFromValue(&engine, ushort(65535)), 65535},
        {"char 0xff reads unsigned", vScriptValueFromValue(&engine, char(0xff)), 255},
        {"unsigned char", vScriptValueFromValue(&engine, static_cast<unsigned char>(200)), 200},
        {"VChar", vScriptValueFromValue(&engine, VChar(0x263a)), 0x263a},
        {"float", vScriptValueFromValue(&engine, 0.5f), 0.5},
        {"double -0", vScriptValueFromValue(&engine, -0.0), -0.0},
        {"double infinity", vScriptValueFromValue(&engine, -inf), -inf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An assertion rather than an expectation: if the kind is wrong, the number checks below
        // would tell nothing more.
        ASSERT_TRUE(c.value.isNumber());
        EXPECT_EQ(c.value.engine(), &engine);
        EXPECT_EQ(c.value.toNumber(), c.expected);
        EXPECT_EQ(std::signbit(c.value.toNumber()), std::signbit(c.expected));
    }
    EXPECT_TRUE(std::isnan(vScriptValueFromValue(&engine, nan).toNumber()));
    // The script sees the same numbers.
    engine.globalObject().setProperty("big", vScriptValueFromValue(&engine, 1073741824u));
    // Subtracting 1 steps from 2^30 back to 2^30 - 1, so the comparison also covers arithmetic
    // across the boundary the "uint above the immediates" row is named for.
    EXPECT_EQ(engine.evaluate("big === 1073741824 && big - 1 === 1073741823").toBool(), true);
}

TEST_F(EngineTest, OtherCoreTypesBecomeScriptValues)
{
    EXPECT_TRUE(vScriptValueFromValue(&engine, true).isBool());
    EXPECT_TRUE(vScriptValueFromValue(&engine, true).toBool());
    const VScriptValue text = vScriptValueFromValue(&engine, VString("h\u00e9"));
    EXPECT_TRUE(text.isString());
    EXPECT_EQ(text.toString(), VString("h\u00e9"));

    const VScriptValue strings = vScriptValueFromValue(&engine, VStringList() << "a"
                                                                              << "b");
    ASSERT_TRUE(strings.isArray());
    EXPECT_EQ(strings.property("length").toInt32(), 2);
    EXPECT_EQ(strings.property(1).toString(), VString("b"));

    VVariantList list;
    // Four different payloads, so that conversion is shown to go element by element: the nested
    // string list becomes an array of its own, and the invalid variant becomes undefined while
    // still taking up an index.
    list << VVariant(1) << VVariant(VString("two")) << VVariant(VStringList() << "x") << VVariant();
    const VScriptValue array = vScriptValueFromValue(&engine, list);
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array.property("length").toInt32(), 4);
    EXPECT_EQ(array.property(0).toInt32(), 1);
    EXPECT_EQ(array.property(1).toString(), VString("two"));
    EXPECT_TRUE(array.property(2).isArray());
    EXPECT_TRUE(array.property(3).isUndefined());

    VVariantMap map;
    // Inserted as b, then a, so that the "a,b" expected below can come only from the map's sorted
    // order and not from insertion order.
    map.insert("b", VVariant(2.5));
    map.insert("a", VVariant(true));
    const VScriptValue object = vScriptValueFromValue(&engine, map);
    ASSERT_TRUE(object.isObject());
    EXPECT_EQ(object.property("b").toNumber(), 2.5);
    EXPECT_TRUE(object.property("a").toBool());
    EXPECT_TRUE(object.prototype().strictlyEquals(engine.evaluate("Object.prototype")));
    // Keys in the map's order.
    engine.globalObject().setProperty("fromMap", object);
    EXPECT_EQ(engine.evaluate("Object.keys(fromMap).join()").toString(), VString("a,b"));

    // A null object pointer maps to script null, unlike an invalid variant, which maps to
    // undefined.
    const VScriptValue null = vScriptValueFromValue(&engine, static_cast<VObject *>(nullptr));
    EXPECT_TRUE(null.isNull());
    // The variant is unwrapped: the script receives the number 42 itself, not an object around it.
    EXPECT_TRUE(vScriptValueFromValue(&engine, VVariant(42)).strictlyEquals(VScriptValue(&engine, 42)));
    // Neither id describes a payload, so a null data pointer goes with them and the answer is
    // undefined.
    EXPECT_TRUE(vScriptCreateValue(&engine, VMetaType::Void, nullptr).isUndefined());
    EXPECT_TRUE(vScriptCreateValue(&engine, VMetaType::UnknownType, nullptr).isUndefined());

    // A VScriptValue datum is the value itself; an invalid one is undefined.
    const VScriptValue original = engine.newObject();
    EXPECT_TRUE(vScriptValueFromValue(&engine, original).strictlyEquals(original));
    EXPECT_TRUE(vScriptValueFromValue(&engine, VScriptValue()).isUndefined());
}

TEST_F(EngineTest, ScriptValuesBecomeOtherCoreTypes)
{
    // Text targets: undefined and null give the null string, not their names.
    EXPECT_TRUE(vScriptValueToValue<VString>(engine.undefinedValue()).isNull());
    EXPECT_TRUE(vScriptValueToValue<VString>(engine.nullValue()).isNull());
    EXPECT_EQ(vScriptValueToValue<VString>(engine.evaluate("({ toString: function() { return 'me'; } })")),
              VString("me"));
    // The whole text has to be a number. There is no reading of a leading part as parseInt does,
    // so '12abc' is NaN and then 0, not 12.
    EXPECT_EQ(vScriptValueToValue<int>(engine.evaluate("'12abc'")), 0);
    // Surrounding blanks are ignored and the hexadecimal prefix is accepted: 0x1F is 31.
    EXPECT_EQ(vScriptValueToValue<int>(engine.evaluate("' 0x1F '")), 31);
    // A string gives its first character and drops the rest, an empty string gives code unit 0,
    // and a number is taken as the code unit itself, so 65 is 'A' and not '6'.
    EXPECT_EQ(vScriptValueToValue<VChar>(engine.evaluate("'\\u263a!'")).unicode(), 0x263a);
    EXPECT_EQ(vScriptValueToValue<VChar>(engine.evaluate("''")).unicode(), 0);
    EXPECT_EQ(vScriptValueToValue<VChar>(engine.evaluate("65")).unicode(), 65);
    EXPECT_FALSE(vScriptValueToValue<bool>(engine.evaluate("''")));
    EXPECT_TRUE(vScriptValueToValue<bool>(engine.evaluate("({})")));

    // Elements go through the script's own string conversion, so a null inside the array becomes
    // the text "null", although a null converted directly gives the null string.
    EXPECT_EQ(vScriptValueToValue<VStringList>(engine.evaluate("[1, 'b', null]")), VStringList() << "1"
                                                                                                 << "b"
                                                                                                 << "null");
    // Lists come only from arrays, maps from any object.
    VStringList untouched;
    untouched << "keep";
    // A refused conversion returns false and leaves the target as it was, which the prefilled list
    // makes visible. Having a length and an index is not enough to count as an array.
    EXPECT_FALSE(
        vScriptConvertValue(engine.evaluate("({ length: 1, 0: 'x' })"), VMetaType::VStringList, &untouched));
    EXPECT_EQ(untouched, VStringList() << "keep");

    const VVariantList list =
        vScriptValueToValue<VVariantList>(engine.evaluate("[1, 2.5, 'x', true, null, [3]]"));
    // The size must be certain before the at() calls below index up to 5.
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.at(0).userType(), int(VMetaType::Int));
    EXPECT_EQ(list.at(1).userType(), int(VMetaType::Double));
    EXPECT_EQ(list.at(2).toString(), VString("x"));
    EXPECT_EQ(list.at(3).userType(), int(VMetaType::Bool));
    // Null has no variant type and arrives as an invalid variant. Together with the opposite
    // direction this means null does not survive a round trip: it returns as undefined.
    EXPECT_FALSE(list.at(4).isValid());
    EXPECT_EQ(list.at(5).toList().size(), 1);

    const VVariantMap map =
        vScriptValueToValue<VVariantMap>(engine.evaluate("({ n: 1, s: 'x', o: { p: 2 } })"));
    EXPECT_EQ(map.value("n").toInt(), 1);
    EXPECT_EQ(map.value("s").toString(), VString("x"));
    EXPECT_EQ(map.value("o").toMap().value("p").toInt(), 2);

    EXPECT_EQ(vScriptValueToValue<VObject *>(engine.nullValue()), nullptr);
    // Any non-null address serves here. The pointer is compared and not dereferenced, and shows
    // that the failed conversion did not write to it.
    VObject *sentinel = reinterpret_cast<VObject *>(&engine);
    EXPECT_FALSE(vScriptConvertValue(engine.newObject(), VMetaType::VObjectStar, &sentinel));
    EXPECT_EQ(sentinel, reinterpret_cast<VObject *>(&engine));

    const VScriptValue object = engine.newObject();
    EXPECT_TRUE(vScriptValueToValue<VScriptValue>(object).strictlyEquals(object));
}

TEST_F(EngineTest, ValuesBecomeVariantsByTheirKind)
{
    // Whole numbers do not all become Int: 7 does, but 1073741824 (2^30) is expected as Double
    // even though it would fit in an int. Code that switches on userType must accept both.
    EXPECT_EQ(engine.evaluate("7").toVariant().userType(), int(VMetaType::Int));
    EXPECT_EQ(engine.evaluate("7.5").toVariant().userType(), int(VMetaType::Double));
    EXPECT_EQ(engine.evaluate("1073741824").toVariant().userType(), int(VMetaType::Double));
    EXPECT_EQ(engine.evaluate("'t'").toVariant(), VVariant(VString("t")));
    EXPECT_EQ(engine.evaluate("false").toVariant(), VVariant(false));
    // Null and undefined give the same invalid variant, so the two cannot be told apart
    // afterwards.
    EXPECT_FALSE(engine.evaluate("null").toVariant().isValid());
    EXPECT_FALSE(engine.evaluate("undefined").toVariant().isValid());
    EXPECT_EQ(engine.evaluate("new Date(0)").toVariant().userType(), int(VMetaType::VDateTime));
    EXPECT_EQ(engine.evaluate("/a/").toVariant().userType(), int(VMetaType::VRegExp));
    EXPECT_EQ(engine.evaluate("[1]").toVariant().userType(), int(VMetaType::VVariantList));
    EXPECT_EQ(engine.evaluate("({})").toVariant().userType(), int(VMetaType::VVariantMap));
    // Non-enumerable own properties count too.
    const VVariantMap hidden =
        engine.evaluate("var h = {}; Object.defineProperty(h, 'secret', { value: 1 }); h")
            .toVariant()
            .toMap();
    EXPECT_TRUE(hidden.contains("secret"));

    // A variant of a type converts its payload; a variant target keeps the kind.
    const VScriptValue fromVariant = vScriptValueFromValue(&engine, VVariant(VString("v")));
    EXPECT_TRUE(fromVariant.isString());
    EXPECT_EQ(vScriptValueToValue<VVariant>(engine.evaluate("3")), VVariant(3));
}

TEST_F(EngineTest, CyclicObjectsConvertWithoutLooping)
{
    const VVariantMap self = engine.evaluate("var o = { name: 'o' }; o.self = o; o").toVariant().toMap();
    EXPECT_EQ(self.value("name").toString(), VString("o"));
    EXPECT_EQ(self.value("self").userType(), int(VMetaType::VVariantMap));
    // The inner reference to an object already being converted yields an empty map. It keeps the
    // map type, so callers see the expected kind, but the contents are not repeated.
    EXPECT_TRUE(self.value("self").toMap().isEmpty());

    const VVariantList list = engine.evaluate("var a = [1]; a.push(a); a").toVariant().toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_TRUE(list.at(1).toList().isEmpty());
    // Converting again works: the guard is released.
    EXPECT_EQ(engine.evaluate("o").toVariant().toMap().size(), 2);
}

TEST_F(EngineTest, SparseArraysConvertByTheElementsThatExist)
{
    // The length says four thousand million; the walk stops after the last element.
    const VVariantList one =
        engine.evaluate("var s = []; s[0] = 'a'; s.length = 4294967295; s").toVariant().toList();
    // The result has one entry although length is 4294967295, so the list size does not match the
    // script's length when the tail is empty.
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).toString(), VString("a"));
    EXPECT_EQ(vScriptValueToValue<VStringList>(engine.evaluate("s")), VStringList() << "a");
    EXPECT_FALSE(engine.hasUncaughtException());

    // Holes below the last element read as they would in script.
    const VVariantList holes = engine.evaluate("var t = [1]; t[3] = 4; t").toVariant().toList();
    // The last element sits at index 3, so the list has 4 entries. Indexes 1 and 2 are holes, read
    // as undefined, and so become invalid variants.
    ASSERT_EQ(holes.size(), 4);
    EXPECT_FALSE(holes.at(1).isValid());

    // Two elements four thousand million indexes apart cannot be built: a clean error.
    const VVariantList far =
        engine.evaluate("var f = []; f[0] = 1; f[4294967294] = 2; f").toVariant().toList();
    // The index 4294967294 is the highest an array can have. Here the bound by last element does
    // not help, so the caller gets an empty list and must look at the engine's exception to tell
    // this from an empty array.
    EXPECT_TRUE(far.isEmpty());
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_EQ(engine.uncaughtException().toString(), VString("RangeError: Out of memory"));
    // Cleared so that the conversions below start with no exception pending.
    engine.clearExceptions();

    // The host-side sequence helpers apply the same bound.
    VList<int> ints =
        vScriptValueToValue<VList<int>>(engine.evaluate("var n = [7]; n.length = 4294967295; n"));
    EXPECT_EQ(ints, VList<int>() << 7);
    // The helper answers the index after the last existing element, 1 here, and not the script's
    // length.
    EXPECT_EQ(vScriptSequenceLength(engine.evaluate("n")), 1u);
}

TEST_F(EngineTest, SequencesOfIntsAndHostObjects)
{
    // The third number is 2^30, outside the range that converts to an Int variant, to show that a
    // list of ints carries it unchanged in both directions.
    const VList<int> ints = VList<int>() << 3 << -1 << 1073741824;
    const VScriptValue array = vScriptValueFromValue(&engine, ints);
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array.property("length").toInt32(), 3);
    EXPECT_EQ(array.property(2).toNumber(), 1073741824.0);
    EXPECT_EQ(vScriptValueToValue<VList<int>>(array), ints);
    // Elements that are no numbers become 0.
    EXPECT_EQ(vScriptValueToValue<VList<int>>(engine.evaluate("[1, 'x', , 4]")), VList<int>()
                                                                                     << 1 << 0 << 0 << 4);

    const VObjectList objects = VObjectList() << nullptr;
    const VScriptValue objectArray = vScriptValueFromValue(&engine, objects);
    ASSERT_TRUE(objectArray.isArray());
    EXPECT_TRUE(objectArray.property(0).isNull());
    // An element that is no host object becomes a null pointer instead of being skipped, so
    // positions in the list still match the array. Users of such a list have to check the
    // pointers.
    EXPECT_EQ(vScriptValueToValue<VObjectList>(engine.evaluate("[null, 5]")), VObjectList()
                                                                                  << nullptr << nullptr);
}

TEST_F(EngineTest, HostSequenceTypeRegisteredByTheHost)
{
    // Registration must come before the conversions below, and it answers the same id that
    // vMetaTypeId gives for the type.
    const int id = vScriptRegisterSequenceMetaType<VList<double>>(&engine);
    EXPECT_EQ(id, vMetaTypeId<VList<double>>());
    const VList<double> numbers = VList<double>() << 0.5 << -2;
    const VScriptValue array = engine.toScriptValue(numbers);
    ASSERT_TRUE(array.isArray());
    engine.globalObject().setProperty("numbers", array);
    EXPECT_EQ(engine.evaluate("numbers.join('|')").toString(), VString("0.5|-2"));
    // Elements convert one by one with the number rules: the text '3' becomes 3 and null becomes
    // 0.
    EXPECT_EQ(engine.fromScriptValue<VList<double>>(engine.evaluate("[1.25, '3', null]")),
              VList<double>() << 1.25 << 3 << 0);
}

// ---- the registry

VScriptValue pointToScript(VScriptEngine *engine, const Point &point)
{
    VScriptValue object = engine->newObject();
    object.setProperty("x", point.x);
    object.setProperty("y", point.y);
    return object;
}

// Reads just the two properties, so a script object of any origin will do, and each coordinate
// goes through the 32-bit integer conversion.
void pointFromScript(const VScriptValue &value, Point &point)
{
    point.x = value.property("x").toInt32();
    point.y = value.property("y").toInt32();
}

TEST_F(EngineTest, RegisteredHostTypeRoundTripsAndGetsItsPrototype)
{
    // The parentheses make the braces an object literal; without them a script would read a block.
    const VScriptValue prototype = engine.evaluate("({ sum: function() { return this.x + this.y; } })");
    const int id = vScriptRegisterMetaType<Point>(&engine, pointToScript, pointFromScript, prototype);
    EXPECT_EQ(id, vMetaTypeId<Point>());
    EXPECT_TRUE(engine.defaultPrototype(id).strictlyEquals(prototype));

    const VScriptValue value = engine.toScriptValue(Point{3, 4});
    ASSERT_TRUE(value.isObject());
    EXPECT_TRUE(value.prototype().strictlyEquals(prototype));
    engine.globalObject().setProperty("p", value);
    EXPECT_EQ(engine.evaluate("p.sum()").toInt32(), 7);

    // This object was written in script and lacks the registered prototype, which shows that
    // converting to the host type does not depend on it.
    const Point back = engine.fromScriptValue<Point>(engine.evaluate("({ x: -1, y: 9 })"));
    EXPECT_EQ(back, (Point{-1, 9}));

    // The prototype survives collections as long as the entry holds it.
    engine.collectGarbage();
    EXPECT_EQ(engine.evaluate("p.sum()").toInt32(), 7);

    // Clearing it keeps the conversions.
    engine.setDefaultPrototype(id, VScriptValue());
    // Setting an invalid value removes the entry's prototype. Objects converted afterwards fall
    // back to Object.prototype, as the next check shows.
    EXPECT_FALSE(engine.defaultPrototype(id).isValid());
    EXPECT_TRUE(
        engine.toScriptValue(Point{1, 1}).prototype().strictlyEquals(engine.evaluate("Object.prototype")));
}

TEST_F(EngineTest, DefaultPrototypeOfABuiltInTypeAppliesToPlainObjectsOnly)
{
    // A built-in type starts with no default prototype, so the effect seen below comes from the
    // call that sets it.
    EXPECT_FALSE(engine.defaultPrototype(VMetaType::VVariantMap).isValid());
    const VScriptValue prototype = engine.newObject();
    engine.setDefaultPrototype(VMetaType::VVariantMap, prototype);
    EXPECT_TRUE(vScriptValueFromValue(&engine, VVariantMap()).prototype().strictlyEquals(prototype));
    // Arrays keep Array.prototype.
    engine.setDefaultPrototype(VMetaType::VVariantList, prototype);
    EXPECT_TRUE(vScriptValueFromValue(&engine, VVariantList())
                    .prototype()
                    .strictlyEquals(engine.evaluate("Array.prototype")));
}

TEST_F(EngineTest, UntypedMarshalFunctions)
{
    // The untyped form takes plain functions with void pointers, so nothing checks the type: both
    // casts to Point are right only because the functions are registered under Point's id.
    struct Functions {
        static VScriptValue marshal(VScriptEngine *e, const void *data)
        {
            // The marshal function decides the kind of the result. Here a Point becomes a bare
            // number, x * 10, so {4, 0} reads as 40 and 70 comes back as x = 7; y is not carried.
            return VScriptValue(e, static_cast<const Point *>(data)->x * 10);
        }
        static void demarshal(const VScriptValue &value, void *data)
        {
            static_cast<Point *>(data)->x = value.toInt32() / 10;
        }
    };
    engine.registerCustomType(vMetaTypeId<Point>(), &Functions::marshal, &Functions::demarshal);
    EXPECT_EQ(engine.toScriptValue(Point{4, 0}).toInt32(), 40);
    EXPECT_EQ(engine.fromScriptValue<Point>(VScriptValue(&engine, 70)).x, 7);
}

// Uses TEST and not the fixture, so that no engine is at hand. Booleans, numbers and their text
// convert without one, while converting to VScriptValue gives an invalid value.
TEST(HostTypeWithoutEngine, ConvertsOnlyWhatNeedsNoEngine)
{
    // The cast gives the null pointer its engine type. With no engine to create the value in, the
    // result is invalid.
    EXPECT_FALSE(vScriptValueFromValue(static_cast<VScriptEngine *>(nullptr), 5).isValid());
    EXPECT_EQ(vScriptValueToValue<int>(VScriptValue(true)), 1);
    EXPECT_EQ(vScriptValueToValue<VString>(VScriptValue(false)), VString("false"));
    EXPECT_TRUE(vScriptValueToValue<VString>(VScriptValue(VScriptValue::NullSpecial)).isNull());
    EXPECT_FALSE(vScriptValueToValue<VScriptValue>(VScriptValue(1)).isValid());
    EXPECT_EQ(VScriptValue(VScriptValue::UndefinedSpecial).toVariant().isValid(), false);
}

// ---- dates

TEST_F(EngineTest, DatesBothWays)
{
    const VDateTime epoch = engine.evaluate("new Date(0)").toDateTime();
    ASSERT_TRUE(epoch.isValid());
    EXPECT_EQ(epoch.timeSpec(), V::LocalTime);
    // The date-time is in local time, but milliseconds since the epoch do not depend on the zone,
    // so the check holds wherever the test runs.
    EXPECT_EQ(epoch.toMSecsSinceEpoch(), 0);

    const VDateTime before1970 = engine.evaluate("new Date(-1)").toDateTime();
    // One millisecond before the epoch: a negative time is an ordinary value and must not be
    // mistaken for a failure.
    EXPECT_EQ(before1970.toMSecsSinceEpoch(), -1);

    EXPECT_FALSE(engine.evaluate("new Date(NaN)").toDateTime().isValid());
    EXPECT_FALSE(engine.evaluate("0").toDateTime().isValid());

    // An invalid date-time still gives a Date object, one whose time value is NaN, so isDate alone
    // does not prove that a date is usable.
    const VScriptValue invalid = engine.newDate(VDateTime());
    ASSERT_TRUE(invalid.isDate());
    EXPECT_TRUE(std::isnan(invalid.toNumber()));

    // Starts from UTC on purpose: the script date stores the instant and not the zone, so the
    // milliseconds must match both ways.
    const VDateTime moment = VDateTime::fromMSecsSinceEpoch(1234567890123LL, V::UTC);
    const VScriptValue date = vScriptValueFromValue(&engine, moment);
    ASSERT_TRUE(date.isDate());
    EXPECT_EQ(date.toNumber(), 1234567890123.0);
    EXPECT_EQ(vScriptValueToValue<VDateTime>(date).toMSecsSinceEpoch(), 1234567890123LL);

    // Exactly one day in milliseconds, taken over unchanged. The limit tested next, 8.64e15, is
    // below 2^53, so adding 1 really gives a different double.
    EXPECT_EQ(engine.newDate(86400000.0).toNumber(), 86400000.0);
    // Beyond the time-value range, as the Date constructor does.
    EXPECT_TRUE(std::isnan(engine.newDate(8.64e15 + 1).toNumber()));

    // A VDate is local midnight of that day.
    const VScriptValue day = vScriptValueFromValue(&engine, VDate(2020, 2, 29));
    ASSERT_TRUE(day.isDate());
    engine.globalObject().setProperty("day", day);
    // Script months count from 0, so February is 1. The hour 0 comes from local getters, in line
    // with the date standing for local midnight.
    EXPECT_EQ(engine.evaluate("[day.getFullYear(), day.getMonth(), day.getDate(), day.getHours()].join()")
                  .toString(),
              VString("2020,1,29,0"));
    EXPECT_EQ(vScriptValueToValue<VDate>(day), VDate(2020, 2, 29));
    // An object that is no date gives a default VDate rather than today or the epoch.
    EXPECT_EQ(vScriptValueToValue<VDate>(engine.evaluate("({})")), VDate());
}

// ---- regular expressions

TEST_F(EngineTest, RegularExpressionsBothWays)
{
    const VRegExp fromScript = engine.evaluate("/a+b/gi").toRegExp();
    EXPECT_EQ(fromScript.pattern(), VString("a+b"));
    EXPECT_EQ(fromScript.caseSensitivity(), V::CaseInsensitive);
    EXPECT_EQ(fromScript.patternSyntax(), VRegExp::RegExpGreedy);
    // The multiline flag must not be taken for the case flag.
    EXPECT_EQ(engine.evaluate("/x/m").toRegExp().caseSensitivity(), V::CaseSensitive);
    // A string is not compiled into a pattern; a value that is no regular expression gives an
    // empty one.
    EXPECT_TRUE(engine.evaluate("'a+b'").toRegExp().isEmpty());

    VRegExp minimal(VString("a+[b+]c*\\*x{2}"));
    minimal.setMinimal(true);
    const VScriptValue lazy = vScriptValueFromValue(&engine, minimal);
    ASSERT_TRUE(lazy.isRegExp());
    // Minimal matching is a setting of the whole host expression, which script can express only
    // per quantifier, so a ? follows each one: a+ becomes a+?, c* becomes c*? and x{2} becomes
    // x{2}?. The + inside the brackets and the escaped \* are literal characters and stay
    // unchanged.
    EXPECT_EQ(lazy.property("source").toString(), VString("a+?[b+]c*?\\*x{2}?"));
    EXPECT_FALSE(lazy.property("ignoreCase").toBool());

    // A leading * is no valid script pattern, so the wildcard has to be translated before the
    // script can run it. Matching the upper-case name shows that the case setting is carried over
    // as well.
    const VScriptValue wildcard =
        engine.newRegExp(VRegExp(VString("*.txt"), V::CaseInsensitive, VRegExp::Wildcard));
    engine.globalObject().setProperty("wild", wildcard);
    EXPECT_TRUE(
        engine.evaluate("wild.ignoreCase && wild.test('NOTES.TXT') && !wild.test('notes.txz')").toBool());
}

TEST_F(EngineTest, NewRegExpKeepsOnlyTheKnownFlagsInOrder)
{
    struct Case {
        const char *flags;
        bool global, ignoreCase, multiline;
    };
    // Unknown letters are dropped and repeats count once: "gimx" sets all three flags, "ggg" just
    // global and "xyz" none. The script's own RegExp constructor would throw for such flags, hence
    // the check for no exception in the loop.
    const Case cases[] = {
        {"gimx", true, true, true}, {"ggg", true, false, false}, {"xyz", false, false, false},
        {"", false, false, false},  {"mi", false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        const VScriptValue regexp = engine.newRegExp(VString("a"), VString(c.flags));
        ASSERT_TRUE(regexp.isRegExp());
        EXPECT_FALSE(engine.hasUncaughtException());
        EXPECT_EQ(regexp.property("global").toBool(), c.global);
        EXPECT_EQ(regexp.property("ignoreCase").toBool(), c.ignoreCase);
        EXPECT_EQ(regexp.property("multiline").toBool(), c.multiline);
    }
}

TEST_F(EngineTest, NewRegExpWithABadPatternAnswersTheSyntaxError)
{
    // An exception pending before does not stop the factory and comes back afterwards.
    engine.evaluate("throw 'earlier';");
    ASSERT_TRUE(engine.hasUncaughtException());
    EXPECT_TRUE(engine.newRegExp(VString("b+"), VString()).isRegExp());
    EXPECT_EQ(engine.uncaughtException().toString(), VString("earlier"));
    engine.clearExceptions();

    // Form 0 passes pattern and flags as strings, form 1 passes a VRegExp, so both overloads must
    // report a bad pattern in the same way.
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form);
        const VScriptValue result =
            form ? engine.newRegExp(VRegExp(VString("a("))) : engine.newRegExp(VString("("), VString("g"));
        // The error is both the returned value and the pending exception, so callers can test
        // either one.
        EXPECT_TRUE(result.isError());
        EXPECT_EQ(result.property("name").toString(), VString("SyntaxError"));
        EXPECT_TRUE(engine.hasUncaughtException());
        // Without this the exception from form 0 would still be pending, and the check in form 1
        // would pass even if nothing had been thrown.
        engine.clearExceptions();
    }
}

// ---- factories

TEST_F(EngineTest, NewArrayHasItsLength)
{
    const VScriptValue empty = engine.newArray();
    ASSERT_TRUE(empty.isArray());
    EXPECT_EQ(empty.property("length").toInt32(), 0);
    const VScriptValue sized = engine.newArray(5);
    EXPECT_EQ(sized.property("length").toInt32(), 5);
    // The array has a length of 5 but no elements. Looking up own properties only keeps anything
    // found on the prototype chain out of the answer.
    EXPECT_FALSE(sized.property(0, VScriptValue::ResolveOwn).isValid());
}

TEST_F(EngineTest, NewActivationObjectIsNotProvided)
{
    EXPECT_FALSE(engine.newActivationObject().isValid());
    // Compares the complete list, so a second warning or a different wording fails the test.
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{"VScriptEngine::newActivationObject() not implemented"});
    // Calling back() on an empty vector is undefined behaviour, so the test has to stop here if
    // nothing was captured.
    ASSERT_FALSE(MessageCapture::messages().empty());
    EXPECT_EQ(MessageCapture::messages().back().file, "api/vscriptengine.cpp");
    EXPECT_EQ(MessageCapture::messages().back().category, "default");
}

} // namespace
