// The value word, number construction at the immediate boundaries, and the conversions and
// operators that scripts observe.

#include "GetterSetter.h"
#include "JSNotAnObject.h"
#include "JSNumberCell.h"
#include "Operations.h"
#include "RuntimeTestSupport.h"
#include <cmath>
#include <limits>

namespace VS {
namespace {

// Checks how values are encoded, converted, compared and added, working from raw bits up to
// behaviour a script can see. Most tests fill a local table of inputs and expected results and run
// every row through one loop, so covering a new case usually means adding a row. Values come from
// the fixture's context and helpers, and that context also holds the pending exception, so a test
// that provokes one clears it before relying on the flag again. The one piece of state kept at
// namespace scope is a call counter, which its test resets before use.
class JSValueTest : public RuntimeTest {};

TEST_F(JSValueTest, ImmediateWords)
{
    // Null, false, true and undefined differ in their low four bits or in the payload above them:
    // false is 0x6, and true is the same tag with payload 1, giving 0x16. The default value is the
    // all-zero word, distinct from each of them.
    EXPECT_EQ(JSValue().rawBits(), 0u);
    EXPECT_EQ(jsNull().rawBits(), 0x2u);
    EXPECT_EQ(jsBoolean(false).rawBits(), 0x6u);
    EXPECT_EQ(jsBoolean(true).rawBits(), 0x16u);
    EXPECT_EQ(jsUndefined().rawBits(), 0xAu);
    EXPECT_EQ(jsImpossibleValue().rawBits(), 0x4u);
    // An integer is stored doubled with the low bit set, so 5 becomes 5 * 2 + 1 = 11. For -1 the
    // same step gives -2 + 1 = -1, and the sign must extend through the whole pointer-sized word.
    EXPECT_EQ(JSValue::makeInt32Immediate(5).rawBits(), 11u);
    EXPECT_EQ(JSValue::makeInt32Immediate(-1).rawBits(), static_cast<uintptr_t>(-1));

    EXPECT_TRUE(jsNull().isUndefinedOrNull());
    EXPECT_TRUE(jsUndefined().isUndefinedOrNull());
    EXPECT_FALSE(jsBoolean(false).isUndefinedOrNull());
    EXPECT_TRUE(jsBoolean(false).isBoolean());
    EXPECT_TRUE(jsBoolean(true).isBoolean());
    EXPECT_FALSE(jsNull().isBoolean());
    EXPECT_FALSE(jsNull().isCell());
    // The zero word has no tag bits set, yet it must not pass as a cell, or code that goes on to
    // read the cell's type would follow a null pointer.
    EXPECT_FALSE(JSValue().isCell());

    // The payload of a non-integer immediate is the word shifted right by four.
    EXPECT_EQ(jsBoolean(true).uncheckedGetNumber(), 1);
    EXPECT_EQ(jsBoolean(false).uncheckedGetNumber(), 0);
    EXPECT_EQ(jsNull().uncheckedGetNumber(), 0);
    // Undefined is 0xA, whose payload is also 0, so the shift alone would make it look like null
    // or false. It has to be singled out to give NaN.
    EXPECT_TRUE(std::isnan(jsUndefined().uncheckedGetNumber()));
}

// The kind tests read the cell's type; each kind of cell answers exactly one of them.
TEST_F(JSValueTest, KindTestsOfEveryKindOfValue)
{
    // Immediate here means the immediates that are not integers, the default value included. Small
    // integers get their own kind because they must answer isNumber without being cells.
    enum Kind { Immediate, Integer, NumberCell, String, Object, Accessor };
    struct Case {
        JSValue value;
        Kind kind;
    } cases[] = {
        {jsNumber(exec, 7), Integer},
        {jsNumber(exec, 0.5), NumberCell},
        {jsNumber(exec, -0.0), NumberCell},
        {jsNumber(exec, 1e10), NumberCell},
        {string("x"), String},
        {newObject(), Object},
        {new (exec) GetterSetter(exec), Accessor},
        {jsNull(), Immediate},
        {jsUndefined(), Immediate},
        {jsBoolean(true), Immediate},
        {JSValue(), Immediate},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(c.value.isNumber(), c.kind == Integer || c.kind == NumberCell);
        EXPECT_EQ(c.value.isDouble(), c.kind == NumberCell);
        EXPECT_EQ(c.value.isString(), c.kind == String);
        EXPECT_EQ(c.value.isObject(), c.kind == Object);
        EXPECT_EQ(c.value.isGetterSetter(), c.kind == Accessor);
        // Immediates have no cell behind them, so the cell's own isGetterSetter is asked only once
        // isCell holds. It must agree with the answer given by the value.
        if (c.value.isCell()) {
            EXPECT_EQ(c.value.asCell()->isGetterSetter(), c.kind == Accessor);
        }
    }
}

TEST_F(JSValueTest, NumbersAreImmediateExactlyInRange)
{
    // One bit goes to the integer tag, which leaves 31 bits: -1073741824 to 1073741823. The rows
    // sit on both edges and one step past them. Others, such as 2147483648, lie outside int
    // altogether, where a C++ conversion from double is undefined, so the range has to be settled
    // before any cast. Negative zero needs a number cell because an integer cannot hold its sign.
    struct Case {
        double number;
        bool immediate;
    } cases[] = {
        {0, true},
        {1073741823, true},
        {-1073741824, true},
        {1073741824, false},
        {-1073741825, false},
        {-0.0, false},
        {0.5, false},
        {1e300, false},
        {2147483648.0, false},
        {-2147483649.0, false},
        {4294967296.0 * 4294967296.0, false},
        {NaN, false},
        {Inf, false},
        {-Inf, false},
    };
    for (const Case &c : cases) {
        JSValue value = jsNumber(exec, c.number);
        EXPECT_EQ(value.isImmediateInteger(), c.immediate) << c.number;
        EXPECT_EQ(value.isDouble(), !c.immediate) << c.number;
        EXPECT_TRUE(value.isNumber());
        double back = value.uncheckedGetNumber();
        // NaN never equals itself, so it is tested by class rather than by value.
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(back));
        else {
            EXPECT_EQ(back, c.number);
            // 0.0 and -0.0 compare equal, so only the sign bit shows that negative zero survived
            // the round trip.
            EXPECT_EQ(std::signbit(back), std::signbit(c.number));
        }
    }

    // The integer overloads must test the range in their own type. Narrowed to int first,
    // 0xFFFFFFFF would turn into -1 and 1 << 40 into 0, and both would wrongly fit an immediate.
    EXPECT_TRUE(jsNumber(exec, 0x3FFFFFFFu).isImmediateInteger());
    EXPECT_FALSE(jsNumber(exec, 0x40000000u).isImmediateInteger());
    EXPECT_FALSE(jsNumber(exec, 0xFFFFFFFFu).isImmediateInteger());
    EXPECT_EQ(jsNumber(exec, 0xFFFFFFFFu).uncheckedGetNumber(), 4294967295.0);
    EXPECT_TRUE(jsNumber(exec, -1073741824).isImmediateInteger());
    EXPECT_FALSE(jsNumber(exec, -1073741825).isImmediateInteger());
    EXPECT_FALSE(jsNumber(exec, std::numeric_limits<int>::min()).isImmediateInteger());
    EXPECT_FALSE(jsNumber(exec, static_cast<long long>(1) << 40).isImmediateInteger());
    EXPECT_TRUE(jsNaN(exec).isDouble());
}

TEST_F(JSValueTest, NegativeZero)
{
    JSValue negativeZero = jsNumber(exec, -0.0);
    EXPECT_TRUE(negativeZero.isDouble());
    // Division reveals the sign that comparison hides: 1 / -0.0 is negative infinity, while 1 /
    // 0.0 is positive.
    EXPECT_EQ(1 / negativeZero.uncheckedGetNumber(), -Inf);
    EXPECT_EQ(text(negativeZero), "0");
    // The two zeros have different representations, one a number cell and the other an immediate,
    // so equality has to compare numeric values and not words.
    EXPECT_TRUE(JSValue::strictEqual(exec, negativeZero, jsNumber(exec, 0)));
    EXPECT_TRUE(JSValue::equal(exec, negativeZero, jsNumber(exec, 0)));
}

TEST_F(JSValueTest, GetUInt32)
{
    uint32_t result;
    EXPECT_TRUE(jsNumber(exec, 7).getUInt32(result));
    EXPECT_EQ(result, 7u);
    EXPECT_FALSE(jsNumber(exec, -7).getUInt32(result));
    // Success requires an exact whole number from 0 to 4294967295. This one is too large for an
    // immediate, so the cell path must accept it too.
    EXPECT_TRUE(jsNumber(exec, 4294967295.0).getUInt32(result));
    EXPECT_EQ(result, 4294967295u);
    EXPECT_FALSE(jsNumber(exec, 4294967296.0).getUInt32(result));
    EXPECT_FALSE(jsNumber(exec, 1.5).getUInt32(result));
    // Either outcome is accepted for negative zero: a refusal, or success with a result of 0. The
    // result is read only after the call reports success.
    EXPECT_FALSE(jsNumber(exec, -0.0).getUInt32(result) && result != 0);
    EXPECT_FALSE(jsNaN(exec).getUInt32(result));
}

TEST_F(JSValueTest, ToInt32AndToUInt32)
{
    // The input is truncated toward zero and then reduced modulo 2^32. For example, -3.9 becomes
    // -3, which is 4294967293 unsigned, and -2147483649 plus 2^32 is 2147483647. Both columns hold
    // the same 32 bits read as signed and unsigned. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit in a 32-bit int.
    struct Case {
        double input;
        int32_t int32;
        uint32_t uint32;
        bool ok;
    } cases[] = {
        {0, 0, 0, true},
        {3.9, 3, 3, true},
        {-3.9, -3, 4294967293u, true},
        {-1, -1, 4294967295u, true},
        {2147483647, 2147483647, 2147483647u, true},
        {2147483648.0, -2147483647 - 1, 2147483648u, true},
        {-2147483648.0, -2147483647 - 1, 2147483648u, true},
        {-2147483649.0, 2147483647, 2147483647u, true},
        {4294967295.0, -1, 4294967295u, true},
        {4294967296.0, 0, 0, true},
        {4294967297.5, 1, 1, true},
        {-4294967297.0, -1, 4294967295u, true},
        {1e20, 1661992960, 1661992960u, true},
        {NaN, 0, 0, false},
        {Inf, 0, 0, false},
        {-Inf, 0, 0, false},
    };
    for (const Case &c : cases) {
        // Starting from the opposite of the expected flag makes the row fail if the conversion
        // never writes it.
        bool ok = !c.ok;
        EXPECT_EQ(JSValue::toInt32SlowCase(c.input, ok), c.int32) << c.input;
        EXPECT_EQ(ok, c.ok) << c.input;
        EXPECT_EQ(JSValue::toUInt32(c.input), c.uint32) << c.input;
        // The same inputs now go through real values, so the small whole numbers take the
        // immediate route and the rest start from a number cell.
        EXPECT_EQ(jsNumber(exec, c.input).toInt32(exec), c.int32) << c.input;
        EXPECT_EQ(jsNumber(exec, c.input).toUInt32(exec), c.uint32) << c.input;
    }
}

TEST_F(JSValueTest, ToNumberOfPrimitives)
{
    // Surrounding white space is ignored and a blank string counts as 0, but what remains must
    // parse as a whole, so "12px" is NaN and not 12. The string "true" is NaN as well, although
    // the boolean true is 1.
    struct Case {
        JSValue value;
        double expected;
    } cases[] = {
        {jsBoolean(true), 1}, {jsBoolean(false), 0}, {jsNull(), 0},        {jsUndefined(), NaN},
        {string(""), 0},      {string(" \t\n "), 0}, {string(" 12 "), 12}, {string("12px"), NaN},
        {string("0x1F"), 31}, {string("true"), NaN},
    };
    for (const Case &c : cases) {
        double actual = c.value.toNumber(exec);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(actual)) << utf8(c.value);
        else
            EXPECT_EQ(actual, c.expected) << utf8(c.value);
    }
}

TEST_F(JSValueTest, ToStringOfPrimitivesUsesTheNumericCache)
{
    EXPECT_EQ(text(jsBoolean(true)), "true");
    EXPECT_EQ(text(jsBoolean(false)), "false");
    EXPECT_EQ(text(jsNull()), "null");
    EXPECT_EQ(text(jsUndefined()), "undefined");
    EXPECT_EQ(text(jsNumber(exec, 123)), "123");
    EXPECT_EQ(text(jsNumber(exec, -1.5)), "-1.5");
    // The same number converts to the very same representation while it stays cached.
    EXPECT_EQ(jsNumber(exec, 0.25).toString(exec).rep(), jsNumber(exec, 0.25).toString(exec).rep());
    // Both strings are alive while their representations are compared, so equal pointers mean real
    // sharing and not a reused address. This covers an integer as well as the fraction above.
    EXPECT_EQ(jsNumber(exec, 77).toString(exec).rep(), jsNumber(exec, 77).toString(exec).rep());
}

TEST_F(JSValueTest, ToBoolean)
{
    // A string is false only when it is empty, so "0" is true even though it converts to the
    // number 0. Both zeros and NaN are false, and an object is true whatever it holds.
    struct Case {
        JSValue value;
        bool expected;
    } cases[] = {
        {jsNumber(exec, 0), false}, {jsNumber(exec, -0.0), false},
        {jsNaN(exec), false},       {jsNumber(exec, 0.5), true},
        {jsNumber(exec, -3), true}, {jsBoolean(true), true},
        {jsBoolean(false), false},  {jsNull(), false},
        {jsUndefined(), false},     {string(""), false},
        {string("0"), true},        {newObject(), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value.toBoolean(exec), c.expected) << utf8(c.value);
}

TEST_F(JSValueTest, LooseEquality)
{
    JSObject *object = newObject();
    // Null and undefined equal each other but not 0 or false. A boolean is turned into a number
    // first, so "true" == true compares NaN with 1 and fails, while "1" == 1 succeeds. 2147483648
    // lies beyond the immediate range, so its row needs a comparison by value.
    struct Case {
        JSValue left;
        JSValue right;
        bool equal;
    } cases[] = {
        {jsNull(), jsUndefined(), true},
        {jsNull(), jsNumber(exec, 0), false},
        {jsUndefined(), jsBoolean(false), false},
        {string("1"), jsNumber(exec, 1), true},
        {jsBoolean(true), jsNumber(exec, 1), true},
        {jsNumber(exec, 0), jsBoolean(false), true},
        {string("true"), jsBoolean(true), false},
        {jsNaN(exec), jsNaN(exec), false},
        {jsNumber(exec, 1.5), jsNumber(exec, 1.5), true},
        {string("ab"), string("ab"), true},
        {string("ab"), string("abc"), false},
        {object, object, true},
        {object, newObject(), false},
        {jsNumber(exec, 2147483648.0), jsNumber(exec, 2147483648.0), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(JSValue::equal(exec, c.left, c.right), c.equal) << utf8(c.left) << " == " << utf8(c.right);
        // Loose equality is symmetric, so each pair is also tried the other way round, which
        // reaches the conversions from both operand positions.
        EXPECT_EQ(JSValue::equal(exec, c.right, c.left), c.equal) << utf8(c.right) << " == " << utf8(c.left);
    }
    EXPECT_FALSE(exec->hadException());
}

static int valueOfCalls;
// Returns a fixed 42 and counts its calls, so a test can tell both what a conversion produced and
// how often it ran.
static JSValue countingValueOf(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    ++valueOfCalls;
    return jsNumber(exec, 42);
}

TEST_F(JSValueTest, ObjectsCompareToPrimitivesThroughValueOf)
{
    JSObject *object = newObject();
    object->putDirect(exec->propertyNames().valueOf, function(countingValueOf));
    // The counter is static and outlives a single run of the test, so it starts from zero here.
    valueOfCalls = 0;
    // An object compared with itself is settled by identity, without converting either side.
    EXPECT_TRUE(JSValue::equal(exec, object, object));
    EXPECT_EQ(valueOfCalls, 0);
    EXPECT_TRUE(JSValue::equal(exec, object, jsNumber(exec, 42)));
    EXPECT_TRUE(JSValue::equal(exec, string("42"), object));
    // One call for each of the two mixed comparisons. In the second, the object yields 42 and the
    // string is then converted to 42 as well.
    EXPECT_EQ(valueOfCalls, 2);
}

TEST_F(JSValueTest, StrictEquality)
{
    JSObject *object = newObject();
    // Operands of different types are unequal without any conversion, which is why "1" and 1
    // differ here but match under loose equality. Numbers still compare by value, whichever way
    // they are stored.
    struct Case {
        JSValue left;
        JSValue right;
        bool equal;
    } cases[] = {
        {jsNumber(exec, 1), jsNumber(exec, 1.0), true},
        {jsNumber(exec, 1e10), jsNumber(exec, 1e10), true},
        {jsNumber(exec, -0.0), jsNumber(exec, 0), true},
        {jsNaN(exec), jsNaN(exec), false},
        {string("a1"), string("a1"), true},
        {string("1"), jsNumber(exec, 1), false},
        {jsNull(), jsUndefined(), false},
        {object, object, true},
        {object, newObject(), false},
        {jsBoolean(true), jsNumber(exec, 1), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JSValue::strictEqual(exec, c.left, c.right), c.equal)
            << utf8(c.left) << " === " << utf8(c.right);
}

TEST_F(JSValueTest, RelationalComparison)
{
    // Two strings compare character by character, so "10" is less than "9" and "B" (66) is less
    // than "a" (97). With a number on one side both become numbers, and 10 < 9 is false. NaN makes
    // both columns false, so less-or-equal cannot be computed as the negation of the swapped
    // less-than. Null converts to 0, so null <= 0 holds even though null == 0 does not.
    struct Case {
        JSValue left;
        JSValue right;
        bool less;
        bool lessEq;
    } cases[] = {
        {string("a"), string("b"), true, true},
        {string("B"), string("a"), true, true},
        {string("10"), string("9"), true, true},
        {string("ab"), string("abc"), true, true},
        {string("abc"), string("abc"), false, true},
        {string("10"), jsNumber(exec, 9), false, false},
        {jsUndefined(), jsNumber(exec, 1), false, false},
        {jsNumber(exec, 1), jsNaN(exec), false, false},
        {jsNumber(exec, 1), jsNumber(exec, 2.5), true, true},
        {jsNumber(exec, 3), jsNumber(exec, 3), false, true},
        {jsNull(), jsNumber(exec, 0), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(jsLess(exec, c.left, c.right), c.less) << utf8(c.left) << " < " << utf8(c.right);
        EXPECT_EQ(jsLessEq(exec, c.left, c.right), c.lessEq) << utf8(c.left) << " <= " << utf8(c.right);
    }
}

TEST_F(JSValueTest, AdditionSlowCase)
{
    JSValue hello = string("hello");
    // Adding an empty string on either side must hand back the other operand.
    EXPECT_EQ(jsAddSlowCase(exec, hello, jsEmptyString(exec)), hello);
    EXPECT_EQ(jsAddSlowCase(exec, jsEmptyString(exec), hello), hello);
    EXPECT_EQ(utf8(jsAddSlowCase(exec, string("a"), jsNumber(exec, 1.5))), "a1.5");
    EXPECT_EQ(utf8(jsAddSlowCase(exec, jsNull(), string("x"))), "nullx");
    // With no string involved both operands become numbers: true is 1, and 1 + 2 is 3. The sum
    // must return to immediate form, which is confirmed before the fast accessor reads it.
    JSValue sum = jsAddSlowCase(exec, jsBoolean(true), jsNumber(exec, 2));
    EXPECT_TRUE(sum.isImmediateInteger());
    EXPECT_EQ(sum.getInt32Fast(), 3);
    EXPECT_TRUE(std::isnan(jsAddSlowCase(exec, jsUndefined(), jsNumber(exec, 1)).uncheckedGetNumber()));
}

TEST_F(JSValueTest, TypeOf)
{
    struct Case {
        JSValue value;
        const char *type;
    } cases[] = {
        {jsUndefined(), "undefined"},    {jsNull(), "object"},
        {jsBoolean(true), "boolean"},    {jsNumber(exec, 1), "number"},
        {jsNumber(exec, 0.5), "number"}, {string("s"), "string"},
        {newObject(), "object"},         {function(countingValueOf), "function"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(utf8(jsTypeStringForValue(exec, c.value)), c.type);
    // The object predicate follows the type string and not the internal kind: null counts as an
    // object, while a function does not.
    EXPECT_TRUE(jsIsObjectType(jsNull()));
    EXPECT_FALSE(jsIsObjectType(jsUndefined()));
    EXPECT_FALSE(jsIsObjectType(string("s")));
    EXPECT_TRUE(jsIsObjectType(newObject()));
    EXPECT_FALSE(jsIsObjectType(function(countingValueOf)));
    EXPECT_TRUE(jsIsFunctionType(function(countingValueOf)));
    EXPECT_FALSE(jsIsFunctionType(newObject()));
}

TEST_F(JSValueTest, UndefinedAsObjectIsAnInertPlaceholder)
{
    JSValue result = jsUndefined().get(exec, name("x"));
    EXPECT_TRUE(result.isUndefined());
    // The assertions end the test early, because the casts below are valid only if an exception is
    // pending and is an object.
    ASSERT_TRUE(exec->hadException());
    ASSERT_TRUE(exec->exception().isObject());
    JSObject *stub = asObject(exec->exception());
    EXPECT_TRUE(stub->isNotAnObjectErrorStub());
    // The stub remembers which value was misused: false here for undefined, true below for null.
    EXPECT_FALSE(static_cast<JSNotAnObjectErrorStub *>(stub)->isNull());
    // Without this, the next hadException would be satisfied by the old exception and prove
    // nothing about toObject.
    exec->clearException();

    JSObject *placeholder = jsNull().toObject(exec);
    ASSERT_TRUE(exec->hadException());
    EXPECT_TRUE(static_cast<JSNotAnObjectErrorStub *>(asObject(exec->exception()))->isNull());
    // The exception is still pending while the placeholder is used. Each conversion gives a
    // neutral result and writes are dropped, so a caller can carry on until it next looks for an
    // exception.
    EXPECT_FALSE(placeholder->toBoolean(exec));
    EXPECT_TRUE(std::isnan(placeholder->toNumber(exec)));
    EXPECT_TRUE(placeholder->toString(exec).isEmpty());
    EXPECT_FALSE(placeholder->deleteProperty(exec, name("x")));
    PutPropertySlot slot;
    placeholder->put(exec, name("x"), jsNumber(exec, 1), slot);
    EXPECT_FALSE(placeholder->hasProperty(exec, name("x")));
    exec->clearException();
}

TEST_F(JSValueTest, WritingAPropertyOfAPrimitiveStoresNothing)
{
    PutPropertySlot slot;
    JSValue number = jsNumber(exec, 5);
    number.put(exec, name("x"), jsNumber(exec, 1), slot);
    // Since reads fall through to the prototype, undefined shows that the write landed neither on
    // the number nor on the prototype.
    EXPECT_TRUE(number.get(exec, name("x")).isUndefined());
    // Unlike undefined and null, a number accepts property access without raising anything.
    EXPECT_FALSE(exec->hadException());
    // Reads go to the synthesized prototype.
    globalObject->numberPrototype()->putDirect(name("shared"), jsNumber(exec, 9));
    EXPECT_EQ(number.get(exec, name("shared")).uncheckedGetNumber(), 9);
}

} // namespace
} // namespace VS
