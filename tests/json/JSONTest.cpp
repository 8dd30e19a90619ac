// JSON.parse and JSON.stringify: round trips, layout with gaps, values without a JSON form,
// replacers, toJSON, cycles, every kind of parse error, the reviver walk, very deep nesting, and
// the literal parser's non-strict mode used by eval.

#include "Error.h"
#include "Interpreter.h"
#include "JSArray.h"
#include "JSONFunctions.h"
#include "JSWrapperObjects.h"
#include "LiteralParser.h"
#include "TimeoutChecker.h"
#include "tests/runtime/RuntimeTestSupport.h"
#include <string>
#include <vector>

namespace VS {
namespace {

// Calls the native JSON.parse and JSON.stringify directly from C++, without running script, and
// compares the outcome as text. Input goes through parse or parseWith, the value through
// stringify, and show turns what comes back into a string, taking a pending exception before it
// looks at the value. An exception stays on the shared exec until show, pendingMessage or an
// explicit clear removes it, so a test must collect it before its next call. The callbacks append
// the keys they receive to the file-wide replacerLog, and a test that reads the log must reset it
// first. The last test drives LiteralParser itself instead of going through parse.
static JSValue internalValueOf(ExecState *, JSObject *, JSValue thisValue, const ArgList &)
{
    // The cast is unchecked, so this function may only be installed where the receiver is a
    // wrapper object, such as a boxed number or string.
    return static_cast<JSWrapperObject *>(asObject(thisValue))->internalValue();
}

class JSONTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The minimal global object has no valueOf or toString on its Number and String
        // prototypes; boxed primitives need them to convert.
        globalObject->numberPrototype()->putDirect(name("valueOf"), function(internalValueOf));
        // One function serves both prototypes because it returns whatever the wrapper holds: a
        // number for a boxed number, a string for a boxed string.
        globalObject->stringPrototype()->putDirect(name("toString"), function(internalValueOf));
    }
    // The native gets a null callee and an undefined this value, so its arguments are its only
    // input. An exception it raises is left pending on exec for the caller to collect.
    JSValue callNative(NativeFunction function, std::initializer_list<JSValue> arguments)
    {
        MarkedArgumentBuffer args;
        for (JSValue value : arguments)
            args.append(value);
        return function(exec, nullptr, jsUndefined(), args);
    }
    // The text is handed on through c_str(), so it ends at its first NUL byte; a test can't put
    // one inside a JSON text this way.
    JSValue parse(const std::string &text) { return callNative(JSONProtoFuncParse, {string(text.c_str())}); }
    JSValue parseWith(const std::string &text, JSValue reviver)
    {
        return callNative(JSONProtoFuncParse, {string(text.c_str()), reviver});
    }
    // All three arguments are passed even when the test gives one, with undefined for the rest.
    // The case of no arguments at all therefore has to use callNative directly.
    JSValue stringify(JSValue value, JSValue replacer = jsUndefined(), JSValue space = jsUndefined())
    {
        return callNative(JSONProtoFuncStringify, {value, replacer, space});
    }
    // Parses and prints again; "(undefined)" or the pending error's text otherwise.
    std::string roundTrip(const std::string &text, JSValue space = jsUndefined())
    {
        return show(stringify(parse(text), jsUndefined(), space));
    }
    std::string show(JSValue value)
    {
        // The exception is checked before the value because a failed call still returns something:
        // stringify gives null for a cycle, which would otherwise be taken for a result.
        if (exec->hadException())
            return pendingMessage();
        if (value.isUndefined())
            return "(undefined)";
        return utf8(value);
    }
    std::string pendingMessage()
    {
        if (!exec->hadException())
            return "(none)";
        JSValue exception = exec->exception();
        // Cleared before the properties are read, so that the lookups run with no exception
        // pending and the next call in the test starts without one.
        exec->clearException();
        // The thrown value must be an object, because asObject is applied without a check; a
        // callback that throws a primitive can't be reported through here.
        return utf8(asObject(exception)->get(exec, name("name"))) + ": " +
               utf8(asObject(exception)->get(exec, exec->propertyNames().message));
    }
    JSValue number(double value) { return jsNumber(exec, value); }
    JSArray *array(std::initializer_list<JSValue> values)
    {
        MarkedArgumentBuffer args;
        for (JSValue value : values)
            args.append(value);
        return constructArray(exec, args);
    }
};

// The gap rules show in the cases: 20 indents by ten spaces, a twelve-letter string is cut to its
// first ten letters, and 0.5, -1 and true give no gap at all. A boxed 3 counts as 3. Empty objects
// and arrays stay on one line even with a gap.
TEST_F(JSONTest, RoundTripsAndLayout)
{
    struct Case {
        const char *text;
        JSValue space;
        const char *expected;
    } cases[] = {
        {"{\"a\":[1,\"x\",null,true]}", jsUndefined(), "{\"a\":[1,\"x\",null,true]}"},
        {"{\"a\":[1,\"x\",null,true]}", jsNumber(exec, 2),
         "{\n  \"a\": [\n    1,\n    \"x\",\n    null,\n    true\n  ]\n}"},
        {"{}", jsNumber(exec, 2), "{}"},
        {"[]", jsNumber(exec, 2), "[]"},
        {"{\"a\":{},\"b\":[[]]}", jsNumber(exec, 1), "{\n \"a\": {},\n \"b\": [\n  []\n ]\n}"},
        {"[1,[2]]", jsNumber(exec, 20),
         "[\n          1,\n          [\n                    2\n          ]\n]"},
        {"[1]", jsString(exec, "abcdefghijkl"), "[\nabcdefghij1\n]"},
        {"[1]", jsNumber(exec, 0.5), "[1]"},
        {"[1]", jsNumber(exec, -1), "[1]"},
        {"[1]", jsBoolean(true), "[1]"},
        {"[1]", jsNumber(exec, 3).toObject(exec), "[\n   1\n]"},
        {"  [ -0 , 1e21, 0.1, 1E-7, 123456789012 ]  ", jsUndefined(), "[0,1e+21,0.1,1e-7,123456789012]"},
        {"\"\\u001f\\b\\t\\n\\f\\r\\\"\\\\\\/\\u2028\\u00e9\\uD800\"", jsUndefined(),
         "\"\\u001f\\b\\t\\n\\f\\r\\\"\\\\/\xE2\x80\xA8\xC3\xA9\xEF\xBF\xBD\""},
        {"{\"b\":1,\"a\":2,\"1\":3}", jsUndefined(), "{\"b\":1,\"a\":2,\"1\":3}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundTrip(c.text, c.space), c.expected) << c.text;
}

static JSValue noop(ExecState *, JSObject *, JSValue, const ArgList &)
{
    return jsUndefined();
}

TEST_F(JSONTest, ValuesWithoutAJSONForm)
{
    // The this-> is needed: the new local is already in scope in its own initializer, so a plain
    // function(noop) would name the pointer being declared.
    HostFunction *function = this->function(noop);
    EXPECT_EQ(show(stringify(jsUndefined())), "(undefined)");
    EXPECT_EQ(show(stringify(function)), "(undefined)");
    // An array prints null for values without a JSON form, so the later elements keep their
    // positions; an object drops such members instead.
    EXPECT_EQ(show(stringify(array({jsUndefined(), function, jsNaN(exec), number(Inf), number(-Inf)}))),
              "[null,null,null,null,null]");

    JSObject *object = newObject();
    object->putDirect(name("a"), jsUndefined());
    object->putDirect(name("b"), number(1));
    object->putDirect(name("c"), function);
    // The skipped members stand on both sides of "b", so this also shows that neither leaves a
    // stray comma behind.
    EXPECT_EQ(show(stringify(object)), "{\"b\":1}");
    EXPECT_EQ(show(stringify(object, jsUndefined(), number(2))), "{\n  \"b\": 1\n}");
    JSObject *allSkipped = newObject();
    allSkipped->putDirect(name("a"), jsUndefined());
    // With every member skipped, the gap must not leave a line break between the braces.
    EXPECT_EQ(show(stringify(allSkipped, jsUndefined(), number(2))), "{}");

    // The boxed number and string are unwrapped through the methods installed in SetUp; the
    // boolean needs neither of them.
    EXPECT_EQ(show(stringify(array(
                  {number(3).toObject(exec), string("s").toObject(exec), jsBoolean(false).toObject(exec)}))),
              "[3,\"s\",false]");

    // Holes and inherited elements of an array are not consulted: they print as null.
    JSArray *holes = constructEmptyArray(exec, 3);
    holes->put(exec, 1, number(1));
    EXPECT_EQ(show(stringify(holes)), "[null,1,null]");
}

TEST_F(JSONTest, NoArgumentsAndCycles)
{
    // Passing nothing is an error, while passing undefined explicitly is not: that gives
    // "(undefined)" in the test above.
    EXPECT_EQ(show(callNative(JSONProtoFuncStringify, {})), "Error: No input to stringify");
    EXPECT_EQ(show(callNative(JSONProtoFuncParse, {})), "Error: JSON.parse requires at least one parameter");

    JSObject *object = newObject();
    object->putDirect(name("self"), object);
    EXPECT_TRUE(stringify(object).isNull());
    EXPECT_EQ(pendingMessage(), "TypeError: JSON.stringify cannot serialize cyclic structures.");

    JSArray *inner = array({number(1)});
    // Repetition alone is no cycle. The inner array is reached three times, but never from within
    // itself, so each occurrence is printed in full.
    JSArray *outer = array({inner, inner});
    outer->push(exec, array({inner}));
    EXPECT_EQ(show(stringify(outer)), "[[1],[1],[[1]]]");
    // Closes the loop outer, inner, outer. It has to come after the successful print, as the same
    // two arrays serve both checks.
    inner->push(exec, outer);
    EXPECT_EQ(show(stringify(outer)), "TypeError: JSON.stringify cannot serialize cyclic structures.");
}

TEST_F(JSONTest, ArrayReplacerChoosesAndOrdersKeys)
{
    JSValue object = parse("{\"a\":1,\"b\":2,\"1\":3,\"c\":{\"a\":4,\"z\":5}}");
    JSArray *replacer = array({string("b"), string("a"), string("b"), number(1), string("c"), jsNull(),
                               newObject(), number(7).toObject(exec)});
    // Members follow the order of the replacer list, the repeated "b" counts once, and the number
    // 1 selects the key "1". The list also applies to nested objects, which is why "c" loses its
    // "z". The null, the object and the boxed 7 match no member here, so they show only that such
    // entries do no harm.
    EXPECT_EQ(show(stringify(object, replacer)), "{\"b\":2,\"a\":1,\"1\":3,\"c\":{\"a\":4}}");
}

struct ReplacerLog {
    std::vector<std::string> calls;
};
// Static, so its contents outlive a single test.
static ReplacerLog replacerLog;

static JSValue recordingReplacer(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    JSValue key = args.at(0);
    // The prefix records the type of the key: an index passed as a number would be logged as "#0",
    // one passed as a string as "$0".
    std::string entry = key.isNumber() ? "#" : "$";
    entry += key.toString(exec).UTF8String().data();
    replacerLog.calls.push_back(entry);
    // Numbers double; the key "drop" disappears.
    if (key.isString() && key.toString(exec) == "drop")
        return jsUndefined();
    if (args.at(1).isNumber())
        return jsNumber(exec, args.at(1).uncheckedGetNumber() * 2);
    return args.at(1);
}

static JSValue toJSONAnswer(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    replacerLog.calls.push_back(std::string("toJSON:") + args.at(0).toString(exec).UTF8String().data());
    return jsString(exec, "J");
}

TEST_F(JSONTest, FunctionReplacerAndToJSONSeeKeysAsStrings)
{
    replacerLog = ReplacerLog();
    JSValue value = parse("{\"x\":[5,{\"drop\":1,\"keep\":2}]}");
    EXPECT_EQ(show(stringify(value, function(recordingReplacer))), "{\"x\":[10,{\"keep\":4}]}");
    // The holder is visited before its contents. The first call has the empty key and the whole
    // value, then come "x", index 0 (5 becomes 10), index 1, and the members of that object.
    // "drop" is logged although it is missing from the output, since the replacer has to see a
    // member before it can remove it.
    EXPECT_EQ(replacerLog.calls, std::vector<std::string>({"$", "$x", "$0", "$1", "$drop", "$keep"}));

    replacerLog = ReplacerLog();
    JSObject *withToJSON = newObject();
    withToJSON->putDirect(name("toJSON"), function(toJSONAnswer));
    JSObject *holder = newObject();
    holder->putDirect(name("k"), withToJSON);
    EXPECT_EQ(show(stringify(array({withToJSON, holder}))), "[\"J\",{\"k\":\"J\"}]");
    // toJSON receives the key under which the value is found, index 0 as the string "0". The
    // holder at index 1 has no toJSON and adds no entry.
    EXPECT_EQ(replacerLog.calls, std::vector<std::string>({"toJSON:0", "toJSON:k"}));
    EXPECT_EQ(show(stringify(withToJSON)), "\"J\"");
}

TEST_F(JSONTest, ParseErrors)
{
    // Besides broken structure, these cover forms that script accepts but JSON does not: single
    // quotes, bare names, \x escapes, a leading plus or dot, and vertical tab or form feed as
    // white space. Raw control characters inside a string are refused too.
    const char *texts[] = {
        "",         " ",         "[1,]",        "{\"a\":1,}", "{'a':1}",  "{a:1}",    "01",        "1.",
        ".5",       "\"\x01\"",  "[1 2]",       "{\"a\" 1}",  "{\"a\":}", "[",        "]",         "{",
        "\"abc",    "\"\\x41\"", "\"\\u12G4\"", "\"\\u12\"",  "-",        "1e",       "1e+",       "+1",
        "tru",      "nul",       "trueish",     "[1]]",       "NaN",      "Infinity", "undefined", "(1)",
        "\"a\nb\"", "[,1]",      "1 2",         "\v[1]",      "[1]\f",    "\"a\tb\"",
    };
    for (const char *text : texts) {
        JSValue result = parse(text);
        // Reading the message also clears the exception, so each text starts with none pending.
        EXPECT_EQ(pendingMessage(), "SyntaxError: Unable to parse JSON string") << text;
        (void)result;
    }
}

TEST_F(JSONTest, ParseAcceptsWhatJSONAllows)
{
    EXPECT_EQ(roundTrip(" \t\r\n[1] "), "[1]");
    EXPECT_EQ(utf8(parse("\"a\\tb\"")), "a\tb");
    JSValue negativeZero = parse("-0");
    ASSERT_TRUE(negativeZero.isNumber());
    // Negative zero compares equal to zero, so only the sign bit can show that it was kept.
    EXPECT_TRUE(std::signbit(negativeZero.uncheckedGetNumber()));
    EXPECT_TRUE(parse("7").isInt32Fast());
    EXPECT_EQ(parse("1.7976931348623157e308").uncheckedGetNumber(), 1.7976931348623157e308);
    // A number too large for a double becomes infinity rather than a parse error.
    EXPECT_EQ(parse("1e400").uncheckedGetNumber(), Inf);
    EXPECT_EQ(parse("5e-324").uncheckedGetNumber(), 5e-324);

    JSValue repeated = parse("{\"a\":1,\"a\":2}");
    // The last of two equal names wins.
    EXPECT_EQ(utf8(asObject(repeated)->get(exec, name("a"))), "2");
    JSObject *proto = asObject(parse("{\"__proto__\":1}"));
    EXPECT_EQ(utf8(proto->getDirect(name("__proto__"))), "1");
    // "__proto__" in a text makes an ordinary property and leaves the object's prototype as it
    // was.
    EXPECT_EQ(proto->prototype(), JSValue(globalObject->objectPrototype()));

    JSValue text = parse("\"\\u0041\\n\\/\"");
    EXPECT_EQ(utf8(text), "A\n/");
    JSValue parsedArray = parse("[true,false,null,{\"\":[]}]");
    ASSERT_TRUE(isJSArray(parsedArray));
    EXPECT_EQ(asArray(parsedArray)->length(), 4u);
}

TEST_F(JSONTest, ShortIntegersAndUnescapedTextsReadLikeTheGeneralForms)
{
    // Integers of up to nine digits are read directly; longer ones, fractions and exponents by
    // the general conversion. Both must agree at the boundary.
    struct NumberCase {
        const char *text;
        double value;
    } numbers[] = {
        {"0", 0},
        {"-1", -1},
        {"999999999", 999999999},
        {"-999999999", -999999999},
        {"1000000000", 1000000000},
        {"-2147483649", -2147483649.0},
        {"1073741824", 1073741824},
        {"12.5", 12.5},
        {"-7e2", -700},
        {"123456789012345678", 123456789012345678.0},
    };
    for (const NumberCase &c : numbers) {
        JSValue value = parse(c.text);
        // This must stop the test on failure, because uncheckedGetNumber relies on the value being
        // a number.
        ASSERT_TRUE(value.isNumber()) << c.text;
        EXPECT_EQ(value.uncheckedGetNumber(), c.value) << c.text;
    }
    // An integer zero has no sign, so a direct reading of short integers has to treat "-0"
    // specially, inside an array as well.
    JSValue negativeZero = asArray(parse("[-0]"))->getIndex(0);
    EXPECT_TRUE(std::signbit(negativeZero.uncheckedGetNumber()));

    // A member name spelled with and without escapes is one property; texts whose escape comes
    // after a long plain run keep both parts.
    JSObject *object = asObject(parse("{\"a\\u0062\":1,\"ab\":2,\"\":3}"));
    EXPECT_EQ(utf8(object->get(exec, name("ab"))), "2");
    EXPECT_EQ(utf8(object->get(exec, name(""))), "3");
    EXPECT_EQ(utf8(parse("\"abcdefghijklmnopqrstuvwxyz\\n0123456789\"")),
              "abcdefghijklmnopqrstuvwxyz\n0123456789");
    EXPECT_EQ(utf8(parse("\"\"")), "");

    // Numbers are written without the number-text cache: immediates, numbers beyond the immediate
    // range, fractions and negative zero.
    EXPECT_EQ(show(stringify(
                  array({number(-1073741824), number(1073741824), number(-2147483648.0), number(4294967296.0),
                         number(-0.0), number(1.25), number(1e21), number(-5e-7)}))),
              "[-1073741824,1073741824,-2147483648,4294967296,0,1.25,1e+21,-5e-7]");
}

static JSValue doubleNumbers(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    replacerLog.calls.push_back(args.at(0).toString(exec).UTF8String().data());
    // Numbers are tested first, so "gone" is removed only when its value is not a number; in the
    // test it holds the string "x".
    if (args.at(1).isNumber())
        return jsNumber(exec, args.at(1).uncheckedGetNumber() * 2);
    if (args.at(0).toString(exec) == "gone")
        return jsUndefined();
    return args.at(1);
}

// Empties the array it is called for.
static JSValue shorteningReviver(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    replacerLog.calls.push_back(args.at(0).toString(exec).UTF8String().data());
    // Only array holders are emptied. The final call, for the whole result, has a holder that is
    // not an array and passes through unchanged.
    if (isJSArray(thisValue))
        asArray(thisValue)->setLength(0);
    return args.at(1);
}

TEST_F(JSONTest, Reviver)
{
    replacerLog = ReplacerLog();
    JSValue result = parseWith("[1,[2],{\"gone\":\"x\",\"kept\":3}]", function(doubleNumbers));
    EXPECT_EQ(show(stringify(result)), "[2,[4],{\"kept\":6}]");
    // Contents are visited before their holder, the reverse of the replacer's order: index 0, then
    // the inner array's own "0" before its "1", then "gone" and "kept" before "2", and the whole
    // value last under the empty key.
    EXPECT_EQ(replacerLog.calls, std::vector<std::string>({"0", "0", "1", "gone", "kept", "2", ""}));

    // A reviver that shortens the array it is walking ends the walk of that array.
    replacerLog = ReplacerLog();
    result = parseWith("[1,2,3,4]", function(shorteningReviver));
    EXPECT_FALSE(exec->hadException());
    // After the call for index 0 the array is empty, so indexes 1 to 3 are not visited; the call
    // for the whole value still happens.
    EXPECT_EQ(replacerLog.calls, std::vector<std::string>({"0", ""}));

    // A non-callable reviver is ignored.
    EXPECT_EQ(show(stringify(parseWith("[1]", number(3)))), "[1]");
}

// Depth 2 with square brackets gives "[[0]]". There is no white space, so the text equals its own
// compact printing and can be compared directly.
static std::string nested(const char *open, const char *close, int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += "0";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// Changes nothing, so a test using it exercises only the walk itself.
static JSValue identityReviver(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    return args.at(1);
}

TEST_F(JSONTest, DeepNestingUsesNoMachineStack)
{
    // A parser or printer taking a machine stack frame per level would risk running out at this
    // depth.
    const int depth = gcStress ? 2000 : 100000;
    for (auto brackets : {std::make_pair("[", "]"), std::make_pair("{\"a\":", "}")}) {
        std::string text = nested(brackets.first, brackets.second, depth);
        EXPECT_EQ(roundTrip(text), text) << brackets.first;
    }
    if (gcStress)
        return;
    // The reviver walk stops at 40000 levels with an error instead.
    JSValue result = parseWith(nested("[", "]", 40001), function(identityReviver));
    EXPECT_TRUE(result.isUndefined());
    EXPECT_EQ(pendingMessage(), "RangeError: Maximum call stack size exceeded.");
    // 40001 levels fail and 39999 pass, so a change to the limit in either direction by more than
    // a level or so shows up here.
    result = parseWith(nested("[", "]", 39999), function(identityReviver));
    EXPECT_EQ(pendingMessage(), "(none)");
}

TEST_F(JSONTest, TimeLimitInterruptsLongWalks)
{
    if (gcStress)
        return;
    // The checker's clock counts at least a millisecond per check, so a limit of one millisecond
    // is up by the third check, whatever the machine's speed.
    Interpreter interpreter(globalData.get());
    interpreter.timeoutChecker().setTimeoutInterval(1);
    // The walk must be long enough to reach that third check; a much shorter array could be
    // finished before the limit is noticed.
    const unsigned count = 1100000;
    JSArray *big = constructEmptyArray(exec);
    // Protected because the array is used again after the long parse below; it needs the matching
    // unprotect at the end.
    globalData->heap.protect(big);
    for (unsigned i = 0; i < count; ++i)
        big->push(exec, JSValue::makeInt32Immediate(1));
    // Tells whether the pending exception is the watchdog's, then clears it whatever it was, so
    // that the next walk starts without one. The isObject test has to come before asObject.
    auto interrupted = [&] {
        bool watchdog = exec->hadException() && exec->exception().isObject() &&
                        asObject(exec->exception())->isWatchdogException();
        exec->clearException();
        return watchdog;
    };
    EXPECT_TRUE(stringify(big).isNull());
    EXPECT_TRUE(interrupted());

    std::string text = "[";
    for (unsigned i = 0; i < count; ++i)
        text += "1,";
    // The last element is added without a comma, since a trailing one would make the text a syntax
    // error instead of a long walk.
    text += "1]";
    EXPECT_TRUE(parseWith(text, function(identityReviver)).isUndefined());
    EXPECT_TRUE(interrupted());

    // An interval of zero turns the limit off. The same array now prints completely, so the
    // earlier interruptions left nothing behind that stops later calls.
    interpreter.timeoutChecker().setTimeoutInterval(0);
    EXPECT_TRUE(stringify(big).isString());
    EXPECT_FALSE(exec->hadException());
    globalData->heap.unprotect(big);
}

TEST_F(JSONTest, NonStrictModeTakesOnlyPlainLiterals)
{
    struct Case {
        const char *text;
        // A bare object is refused because script reads a leading brace as a block; in parentheses
        // it is accepted. Bare true and null are refused as well. Strings may hold characters up
        // to U+00FF, so \xC3\xA9 passes while \xC4\x80, which is U+0100, does not, and neither do
        // escapes.
        const char *expected; // null: not a literal for this mode
    } cases[] = {
        {"[1, \"a\"]", "[1,\"a\"]"},
        {"(\"x\")", "\"x\""},
        {" ( [1] ) ", "[1]"},
        {"({\"a\":1})", "{\"a\":1}"},
        {"(true)", "true"},
        {"-5", "-5"},
        {"\"caf\xC3\xA9\"", "\"caf\xC3\xA9\""},
        {"{\"a\":1}", nullptr},
        {"\"\\u0041\"", nullptr},
        {"\"\xC4\x80\"", nullptr},
        {"true", nullptr},
        {"null", nullptr},
        {"(1", nullptr},
        {"(1))", nullptr},
        {"[1,]", nullptr},
        {"x", nullptr},
        {"1;", nullptr},
    };
    for (const Case &c : cases) {
        UString source = UString::createFromUTF8(c.text);
        LiteralParser parser(exec, source, LiteralParser::NonStrictJSON);
        JSValue value = parser.parseWholeText();
        // Text outside this mode is reported by an empty value with no exception, unlike
        // JSON.parse, so a caller can still treat it as ordinary script.
        EXPECT_FALSE(exec->hadException()) << c.text;
        if (!c.expected) {
            EXPECT_FALSE(value) << c.text;
            continue;
        }
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(show(stringify(value)), c.expected) << c.text;
    }
}

} // namespace
} // namespace VS
