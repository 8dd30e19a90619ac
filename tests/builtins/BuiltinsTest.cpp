// The global object's built-ins as scripts see them: which properties each constructor and
// prototype has (attributes and length), class names, the exact messages of the reflection
// functions, number formatting, the global functions, and the static tables behind Math and Number.

#include "Debugger.h"
#include "Error.h"
#include "ErrorInstance.h"
#include "GlobalEvalFunction.h"
#include "Interpreter.h"
#include "JSGlobalData.h"
#include "JSString.h"
#include "ParserContext.h"
#include "PropertyNameArray.h"
#include "ScopeChainNode.h"
#include "ScriptFixture.h"
#include "ScriptGlobalObject.h"
#include "SourceCode.h"
#include "StringPrototype.h"
#include "UStringImpl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VS {
namespace {

// Runs short scripts against a global object and compares the text of their results with literals.
// A table row passes through expectCases, runToString and run, and an uncaught exception comes
// back as text, so it shows up as a mismatch. Helpers that SetUp defines in script, such as
// describe and thrown, turn descriptors and exceptions into strings a row can compare. Rows of one
// test share a global object: what one defines, deletes or overwrites is there for the next, so
// their order matters. Checks of structures, debugger reports and table sizes leave the scripts
// and ask the C++ objects.
struct ScriptCase {
    const char *source;
    // Compared by content, since the other side is a std::string. The pointer is not owned, so the
    // characters must live until expectCases returns; a literal does, and so does the c_str() of a
    // temporary built inside the same call.
    const char *expected;
};

class BuiltinsTest : public ScriptFixture<> {
protected:
    // The helpers become ordinary global functions, so rows can call them by name. For
    // describe(Object, 'length') the descriptor is not writable, not enumerable but configurable,
    // with the value 1, which gives "--C 1". An accessor has no value or writable field, so it
    // would print as "undefined" after its flags.
    void SetUp() override
    {
        // The base is set up first because the helpers below are defined by running a script.
        ScriptFixture::SetUp();
        // "W", "E", "C" for writable, enumerable and configurable, then the value (a function as
        // its length); "none" for a missing own property.
        run("function describe(o, p) {"
            "  var d = Object.getOwnPropertyDescriptor(o, p);"
            "  if (!d) return 'none';"
            "  var v = typeof d.value == 'function' ? 'function/' + d.value.length : typeof d.value == "
            "'string' ? '\"' + d.value + '\"' : '' + d.value;"
            "  return (d.writable ? 'W' : '-') + (d.enumerable ? 'E' : '-') + (d.configurable ? 'C' : '-') + "
            "' ' + v;"
            "}"
            "function thrown(f) { try { f(); return 'no exception'; } catch (e) { return e.name + ': ' + "
            "e.message; } }"
            "function thrownName(f) { try { f(); return 'no exception'; } catch (e) { return e.name; } }"
            // The elements joined by commas, without relying on Array.prototype.
            "function list(a) { var s = ''; for (var i = 0; i < a.length; ++i) s += (i ? ',' : '') + a[i]; "
            "return s; }");
    }

    // Wraps the fixture's run so that the caller gets a value in either case: the script's result,
    // or a string made from what it threw. A script that throws TypeError with the message "x"
    // comes back as "uncaught TypeError: x".
    JSValue run(const char *source)
    {
        // Stays empty, and so tests false below, unless the script ends in an uncaught exception.
        JSValue thrown;
        JSValue result = ScriptFixture::run(source, "test.js", &thrown);
        // Handing the exception back as a string lets a failing row print the error as its actual
        // value, and the remaining rows still run.
        if (thrown)
            return jsString(
                exec,
                UString(("uncaught " + std::string(thrown.toString(exec).UTF8String().data())).c_str()));
        return result;
    }

    // The text is that of the script's completion value, so a row may end in a bare expression or
    // even in a try statement: the row whose catch block is just e.name yields "TypeError".
    std::string runToString(const char *source)
    {
        JSValue result = run(source);
        // Converting a thrown value in run can itself run script and throw, so exec is cleared
        // before the result is turned into text.
        exec->clearException();
        return textOf(result);
    }

    // Uses EXPECT, not ASSERT, so a mismatch does not stop the rows after it. When several rows
    // fail together, look at the first one, because later rows may build on the state it should
    // have left.
    void expectCases(const std::vector<ScriptCase> &cases)
    {
        for (const ScriptCase &c : cases)
            EXPECT_EQ(runToString(c.source), c.expected) << c.source;
    }
};

// Pins attributes and lengths. Changing a function's declared length, or adding a property to
// Object.prototype, shows up here: the count of 11 is the constructor plus the ten functions in
// the rows above it.
TEST_F(BuiltinsTest, ConstructorAndPrototypePropertySets)
{
    // Many rows join two answers without a separator, so "W-C function/1true" is a description
    // followed by the result of an identity check. Object values are printed through their own
    // toString, which is why TypeError.prototype, with its empty message, reads "TypeError". The
    // "none" for SyntaxError.prototype's toString means that it is inherited from Error.prototype
    // and not an own property.
    expectCases({
        {"describe(Object, 'prototype')", "--- [object Object]"},
        {"describe(Object, 'length')", "--C 1"},
        {"describe(Object, 'name')", "--- \"Object\""},
        {"describe(Object, 'getPrototypeOf')", "W-C function/1"},
        {"describe(Object, 'getOwnPropertyDescriptor')", "W-C function/2"},
        {"describe(Object, 'getOwnPropertyNames')", "W-C function/1"},
        {"describe(Object, 'keys')", "W-C function/1"},
        {"describe(Object, 'defineProperty')", "W-C function/3"},
        {"describe(Object, 'defineProperties')", "W-C function/2"},
        {"describe(Object, 'create')", "W-C function/2"},
        {"describe(Object.prototype, 'constructor') + (Object.prototype.constructor === Object)",
         "W-C function/1true"},
        {"describe(Object.prototype, 'toString')", "W-C function/0"},
        {"describe(Object.prototype, 'toLocaleString')", "W-C function/0"},
        {"describe(Object.prototype, 'valueOf')", "W-C function/0"},
        {"describe(Object.prototype, 'hasOwnProperty')", "W-C function/1"},
        {"describe(Object.prototype, 'propertyIsEnumerable')", "W-C function/1"},
        {"describe(Object.prototype, 'isPrototypeOf')", "W-C function/1"},
        {"describe(Object.prototype, '__defineGetter__')", "W-C function/2"},
        {"describe(Object.prototype, '__defineSetter__')", "W-C function/2"},
        {"describe(Object.prototype, '__lookupGetter__')", "W-C function/1"},
        {"describe(Object.prototype, '__lookupSetter__')", "W-C function/1"},
        {"Object.getOwnPropertyNames(Object.prototype).length", "11"},

        {"describe(Function, 'length') + describe(Function, 'name')", "--C 1--- \"Function\""},
        {"Function.prototype === Object.getPrototypeOf(function () {})", "true"},
        {"describe(Function.prototype, 'name') + describe(Function.prototype, 'length')", "--- \"\"--C 0"},
        {"describe(Function.prototype, 'toString')", "W-C function/0"},
        {"describe(Function.prototype, 'apply')", "W-C function/2"},
        {"describe(Function.prototype, 'call')", "W-C function/1"},
        {"Function.prototype.constructor === Function", "true"},
        {"Object.getPrototypeOf(Function.prototype) === Object.prototype", "true"},
        {"Function.prototype()", "undefined"},

        {"describe(Boolean, 'length') + describe(Boolean, 'name')", "--C 1--- \"Boolean\""},
        {"describe(Boolean.prototype, 'toString') + describe(Boolean.prototype, 'valueOf')",
         "W-C function/0W-C function/0"},
        {"Boolean.prototype.constructor === Boolean", "true"},

        {"describe(Error, 'length') + describe(Error, 'name')", "--C 1--- \"Error\""},
        {"describe(Error.prototype, 'name') + describe(Error.prototype, 'message')", "W-C \"Error\"W-C \"\""},
        {"describe(Error.prototype, 'toString')", "W-C function/0"},
        {"describe(TypeError, 'length') + describe(TypeError, 'name')", "--C 1--- \"TypeError\""},
        {"describe(TypeError, 'prototype')", "--- TypeError"},
        {"describe(URIError.prototype, 'name') + describe(URIError.prototype, 'message')",
         "W-C \"URIError\"W-C \"\""},
        {"describe(EvalError.prototype, 'constructor') + (EvalError.prototype.constructor === EvalError)",
         "W-C function/1true"},
        {"Object.getPrototypeOf(RangeError.prototype) === Error.prototype", "true"},
        {"describe(SyntaxError.prototype, 'toString')", "none"},

        {"describe(Number, 'length') + describe(Number, 'name')", "--C 1--- \"Number\""},
        {"describe(Number, 'MAX_VALUE') + describe(Number, 'MIN_VALUE')",
         "--- 1.7976931348623157e+308--- 5e-324"},
        {"describe(Number, 'NaN') + describe(Number, 'POSITIVE_INFINITY') + describe(Number, "
         "'NEGATIVE_INFINITY')",
         "--- NaN--- Infinity--- -Infinity"},
        {"describe(Number.prototype, 'toString') + describe(Number.prototype, 'toLocaleString')",
         "W-C function/1W-C function/0"},
        {"describe(Number.prototype, 'valueOf') + describe(Number.prototype, 'toFixed')",
         "W-C function/0W-C function/1"},
        {"describe(Number.prototype, 'toExponential') + describe(Number.prototype, 'toPrecision')",
         "W-C function/1W-C function/1"},

        {"describe(Math, 'PI') + describe(Math, 'E')", "--- 3.141592653589793--- 2.718281828459045"},
        {"list([Math.LN2, Math.LN10, Math.LOG2E, Math.LOG10E, Math.SQRT1_2, Math.SQRT2])",
         "0.6931471805599453,2.302585092994046,1.4426950408889634,0.43429448190325176,0.7071067811865476,1."
         "4142135623730951"},
        {"describe(Math, 'max') + describe(Math, 'random') + describe(Math, 'atan2')",
         "W-C function/2W-C function/0W-C function/2"},

        {"describe(this, 'NaN') + describe(this, 'Math')", "--- NaNW-C [object Math]"},
        {"describe(this, 'JSON') + describe(this, 'Array') + (Array.prototype.constructor === Array)",
         "W-C [object JSON]W-C function/1true"},
        {"describe(this, 'Object') + describe(this, 'parseInt') + describe(this, 'eval')",
         "W-C function/1W-C function/2W-C function/1"},
        {"describe(this, 'encodeURIComponent') + describe(this, 'isFinite')", "W-C function/1W-C function/1"},
    });
}

// Borrows Object.prototype.toString because most of these objects have a toString of their own
// that would hide the class name. The primitive 5 is reported like its wrapper, and the prototypes
// and instances of native errors share the class name "Error".
TEST_F(BuiltinsTest, ClassNames)
{
    expectCases({
        {"Object.prototype.toString.call(Math)", "[object Math]"},
        {"Object.prototype.toString.call(Object.prototype)", "[object Object]"},
        {"Object.prototype.toString.call(Function.prototype)", "[object Function]"},
        {"Object.prototype.toString.call(Math.max)", "[object Function]"},
        {"Object.prototype.toString.call(Boolean.prototype)", "[object Boolean]"},
        {"Object.prototype.toString.call(new Boolean(false))", "[object Boolean]"},
        {"Object.prototype.toString.call(Number.prototype)", "[object Number]"},
        {"Object.prototype.toString.call(5)", "[object Number]"},
        {"Object.prototype.toString.call(Error.prototype)", "[object Error]"},
        {"Object.prototype.toString.call(TypeError.prototype)", "[object Error]"},
        {"Object.prototype.toString.call(new RangeError('x'))", "[object Error]"},
        {"Object.prototype.toString.call(Error('x'))", "[object Error]"},
        {"(function () { return Object.prototype.toString.call(arguments); })()", "[object Arguments]"},
        {"Object.prototype.toString.call(new Function('return 1'))", "[object Function]"},
        {"Object.prototype.toString.call([])", "[object Array]"},
        {"Object.prototype.toString.call(Array.prototype)", "[object Array]"},
        {"Object.prototype.toString.call(JSON)", "[object JSON]"},
    });
}

// The messages are compared letter by letter, including the two spaces after "Invalid property.".
// Text that fails in the parser goes through thrownName instead, so the parser's wording is not
// fixed here.
TEST_F(BuiltinsTest, ReflectionErrorsCarryTheirMessages)
{
    // The order of the argument checks is visible in the text: a primitive target and a null
    // descriptor list each have their own message. For mixed descriptors the presence of a field
    // counts and not its value, so writable: false beside set: undefined is still refused.
    expectCases({
        {"thrown(function () { Object.getPrototypeOf(undefined); })",
         "TypeError: Requested prototype of a value that is not an object."},
        {"thrown(function () { Object.getOwnPropertyDescriptor(null, 'length'); })",
         "TypeError: Requested property descriptor of a value that is not an object."},
        {"thrown(function () { Object.getOwnPropertyNames(null); })",
         "TypeError: Requested property names of a value that is not an object."},
        {"thrown(function () { Object.keys(undefined); })",
         "TypeError: Requested keys of a value that is not an object."},
        {"thrown(function () { Object.defineProperty(1, 'x', {}); })",
         "TypeError: Properties can only be defined on Objects."},
        {"thrown(function () { Object.defineProperties(1, {}); })",
         "TypeError: Properties can only be defined on Objects."},
        {"thrown(function () { Object.defineProperties({}, null); })",
         "TypeError: Property descriptor list must be an Object."},
        {"thrown(function () { Object.create(1); })",
         "TypeError: Object prototype may only be an Object or null."},
        {"thrown(function () { Object.create(null, null); })",
         "TypeError: Property descriptor list must be an Object."},
        {"thrown(function () { Object.defineProperty({}, 'x', 1); })",
         "TypeError: Property description must be an object."},
        {"thrown(function () { Object.defineProperty({}, 'x', { get: 1 }); })",
         "TypeError: Getter must be a function."},
        {"thrown(function () { Object.defineProperty({}, 'x', { set: {} }); })",
         "TypeError: Setter must be a function."},
        {"thrown(function () { Object.defineProperty({}, 'x', { value: 1, get: function () {} }); })",
         "TypeError: Invalid property.  'value' present on property with getter or setter."},
        {"thrown(function () { Object.defineProperty({}, 'x', { writable: false, set: undefined }); })",
         "TypeError: Invalid property.  'writable' present on property with getter or setter."},
        {"thrown(function () { Object.prototype.__defineGetter__('x', 1); })",
         "SyntaxError: invalid getter usage"},
        {"thrown(function () { Object.prototype.__defineSetter__.call(null, 'x', {}); })",
         "SyntaxError: invalid setter usage"},
        {"thrown(function () { Function.prototype.toString.call({}); })",
         "TypeError: Function.prototype.toString called on incompatible object"},
        {"thrown(function () { Function.prototype.call.call(1); })", "TypeError: Type error"},
        {"thrown(function () { Function.prototype.apply.call({}, null, { length: 2 }); })",
         "TypeError: Type error"},
        {"thrown(function () { Function.prototype.apply.call(function () {}, null, 'ab'); })",
         "TypeError: Type error"},
        {"thrown(function () { Boolean.prototype.toString.call(1); })", "TypeError: Type error"},
        {"thrown(function () { Boolean.prototype.valueOf.call({}); })", "TypeError: Type error"},
        {"thrownName(function () { new Function('a b', 'return 1'); })", "SyntaxError"},
        {"thrownName(function () { Function('return )'); })", "SyntaxError"},
    });
}

// A primitive other than undefined and null stands for its wrapper object.
TEST_F(BuiltinsTest, ReflectionFunctionsLookAtTheWrapperOfAPrimitive)
{
    // The wrapper of 'ab' owns the indices 0 and 1 and a length, of which only the indices are
    // enumerable; hence "0,1" from keys but "0,1,length" from getOwnPropertyNames. The wrappers of
    // false and 5 own no enumerable properties, so as descriptor lists they define nothing,
    // whereas null in the same position throws.
    expectCases({
        {"list([Object.getPrototypeOf(1) === Number.prototype, Object.getPrototypeOf('s') === "
         "String.prototype, Object.getPrototypeOf(true) === Boolean.prototype])",
         "true,true,true"},
        {"list(Object.keys('ab')) + ' ' + Object.keys(5).length", "0,1 0"},
        {"list(Object.getOwnPropertyNames('ab'))", "0,1,length"},
        {"describe('ab', '1') + describe('ab', 'length') + ' ' + Object.getOwnPropertyDescriptor('', '0')",
         "-E- \"b\"--- 2 undefined"},
        {"var o = {}; list([Object.defineProperties(o, false) === o, Object.keys(Object.create(null, "
         "5)).length])",
         "true,0"},
    });
}

// A field left out of a descriptor means false for a new property but leaves an existing one as it
// was. So { value: 1, enumerable: true } on an empty object gives "-E- 1", while { enumerable:
// false } on the a of { a: 1 } gives "W-C 1".
TEST_F(BuiltinsTest, DescriptorsDefineAndDescribe)
{
    // Some expected texts are two answers run together: "aa,b" is the enumerable list "a" followed
    // by the full list "a,b", and "0W-C 1" is a count of 0 followed by a description.
    expectCases({
        // An undefined getter is accepted beside a setter, and the property is an accessor.
        {"var o = {}; Object.defineProperty(o, 'x', { get: undefined, set: function () {} }); var d = "
         "Object.getOwnPropertyDescriptor(o, 'x');"
         "list([typeof d.get, typeof d.set, 'value' in d, d.enumerable, d.configurable])",
         "undefined,function,false,false,false"},
        {"var o = Object.defineProperty({}, 'x', { value: 1, enumerable: true }); list([o.x, describe(o, "
         "'x')])",
         "1,-E- 1"},
        {"var d = Object.getOwnPropertyDescriptor({ a: 2 }, 'a'); list(Object.keys(d))",
         "value,writable,enumerable,configurable"},
        {"var o = {}; o.__defineGetter__('g', function () { return 7; }); "
         "list(Object.keys(Object.getOwnPropertyDescriptor(o, 'g')))",
         "get,set,enumerable,configurable"},
        // No property is defined when any descriptor of the list is invalid.
        {"var o = {}; var m = thrown(function () { Object.defineProperties(o, { a: { value: 1 }, b: 5 }); });"
         "m + ' ' + Object.getOwnPropertyNames(o).length",
         "TypeError: Property description must be an object. 0"},
        {"var o = Object.defineProperties({}, { a: { value: 1, enumerable: true }, b: { value: 2 } }); "
         "list(Object.keys(o)) + list(Object.getOwnPropertyNames(o))",
         "aa,b"},
        {"var p = { q: 1 }; var o = Object.create(p, { r: { value: 2, enumerable: true } }); "
         "list([Object.getPrototypeOf(o) === p, o.q, o.r])",
         "true,1,2"},
        {"Object.getPrototypeOf(Object.create(null))", "null"},
        {"Object.defineProperty({}, 'x', { value: 1 }) === undefined", "false"},
        {"Object.getOwnPropertyDescriptor({}, 'missing')", "undefined"},
        {"var o = { a: 1 }; Object.defineProperty(o, 'a', { enumerable: false }); Object.keys(o).length + "
         "describe(o, 'a')",
         "0W-C 1"},
        // Inherited descriptor fields count.
        {"var o = Object.defineProperty({}, 'x', Object.create({ value: 9, enumerable: true })); describe(o, "
         "'x')",
         "-E- 9"},
    });
}

// The row that writes Object.prototype[3] has to come last, since from then on index 3 reads as
// 'x' on any object that inherits from Object.prototype and does not own that index.
TEST_F(BuiltinsTest, ObjectPrototypeFunctions)
{
    // toLocaleString goes through the object's own toString, which gives "mine". __lookupGetter__
    // also searches the prototype chain, as the Object.create(o) check shows. isPrototypeOf does
    // not convert a primitive argument, so it answers false for 1 although Number.prototype
    // inherits from Object.prototype.
    expectCases({
        {"({}).toLocaleString()", "[object Object]"},
        {"({ toString: function () { return 'mine'; } }).toLocaleString()", "mine"},
        {"var o = {}; o.valueOf() === o", "true"},
        {"({ a: 1 }).hasOwnProperty('a') + ' ' + ({ a: 1 }).hasOwnProperty('toString')", "true false"},
        {"({ a: 1 }).propertyIsEnumerable('a') + ' ' + Object.prototype.propertyIsEnumerable('toString')",
         "true false"},
        {"Object.prototype.isPrototypeOf({}) + ' ' + Function.prototype.isPrototypeOf(Object) + ' ' + "
         "Object.prototype.isPrototypeOf(1)",
         "true true false"},
        {"var o = {}; var g = function () { return 3; }; o.__defineGetter__('x', g); list([o.x, "
         "o.__lookupGetter__('x') === g, Object.create(o).__lookupGetter__('x') === g])",
         "3,true,true"},
        {"var o = {}, v; o.__defineSetter__('x', function (a) { v = a; }); o.x = 4; list([v, typeof "
         "o.__lookupSetter__('x'), typeof o.__lookupSetter__('y')])",
         "4,function,undefined"},
        // An index property on Object.prototype is seen by every object from then on.
        {"var before = [][3]; Object.prototype[3] = 'x'; before + ' ' + [][3] + ' ' + ({})[3]",
         "undefined x x"},
    });
}

// The last argument is the body, and those before it are joined with commas into the parameter
// list. 'a, b' and 'c' therefore make three parameters, and the call with 1, 2 and 3 returns 6.
TEST_F(BuiltinsTest, FunctionConstructorAndPrototype)
{
    // A semicolon is added only where the last statement lacks one: 'return a+b' gains it, while
    // 'return 1;' and 'if (1) {}' do not. The line end before the closing brace comes from the
    // text the constructor builds around the body. In the apply row the hole in [1, , 3] arrives
    // as undefined, giving "1undefined3".
    expectCases({
        {"new Function('a', 'b', 'return a+b').toString()", "function anonymous(a, b) { return a+b;\n}"},
        {"Function('return 1;').toString()", "function anonymous() { return 1;\n}"},
        {"Function('if (1) {}').toString()", "function anonymous() { if (1) {}\n}"},
        // The semicolon goes right after the last statement, before trailing blanks and line ends.
        {"Function('x  \\u2028\\t').toString()", "function anonymous() { x;  \u2028\t\n}"},
        {"new Function('a, b', 'c', 'return a + b + c')(1, 2, 3)", "6"},
        {"Function()()", "undefined"},
        {"Math.max.toString()", "function max() {\n    [native code]\n}"},
        {"(function f(x, y) { return x })", "function f(x, y) { return x; }"},
        // The new function's scope is the global object, never the caller's.
        {"var v = 'global'; (function () { var v = 'local'; return Function('return v')(); })()", "global"},
        {"Function.prototype.call.call(function (a, b) { return this.k + a + b; }, { k: 1 }, 2, 3)", "6"},
        {"(function () { return this; }).call(undefined) === this", "true"},
        {"(function () { return arguments.length; }).apply(null, null)", "0"},
        {"(function (a, b) { return a + b; }).apply(null, [3, 4])", "7"},
        {"(function (a, b, c) { return '' + a + b + c; }).apply(null, [1, , 3])", "1undefined3"},
        {"(function () { return (function (a, b) { return a * b; }).apply(null, arguments); })(6, 7)", "42"},
        // A script function's computed properties have descriptors that say how they behave; its
        // length is an ordinary read-only property that can be deleted or redefined.
        {"var f = function (a, b) {}; list([describe(f, 'length'), describe(f, 'arguments'), describe(f, "
         "'caller'), describe(f, 'callee')])",
         "--C 2,--- null,--- null,none"},
        {"var f = function (a, b) {}; f.length = 5; var kept = f.length; list([kept, delete f.length, "
         "f.hasOwnProperty('length'), f.length])",
         "2,true,false,0"},
        {"var f = function (a) {}; Object.defineProperty(f, 'length', { value: 7 }); f.length", "7"},
        // So is a built-in function's; deleted, the length of Function.prototype shows through.
        {"var c = String.prototype.charAt; list([describe(c, 'length'), delete c.length, "
         "c.hasOwnProperty('length'), c.length])",
         "--C 1,true,false,0"},
        {"var f = function () {}; describe(f, 'prototype') + ' ' + (Object.getOwnPropertyDescriptor(f, "
         "'prototype').value === f.prototype)",
         "W-- [object Object] true"},
    });
}

// One row deletes Error.prototype.message and must put the empty string back, so that the rows
// after it meet an inherited empty message again.
TEST_F(BuiltinsTest, BooleanAndErrors)
{
    // In Error.prototype.toString only undefined is replaced by a default: {} gives "Error", but
    // name 0 and message null are converted as they are and give "0: null". If either part is then
    // empty, the other stands alone, so an empty name with message 'm' gives just "m".
    expectCases({
        {"list([Boolean(), Boolean(0), Boolean('x'), typeof new Boolean(false), !!new Boolean(false)])",
         "false,false,true,object,true"},
        {"Boolean.prototype.valueOf.call(new Boolean(true)) + ' ' + true.toString() + ' ' + "
         "Boolean.prototype.toString()",
         "true true false"},
        // The inherited message is empty, and an empty name or message leaves out the ": ".
        {"new Error(undefined).hasOwnProperty('message') + ' ' + new Error(undefined)", "false Error"},
        {"var e = new Error(); delete Error.prototype.message; var t = '' + e; Error.prototype.message = ''; "
         "t",
         "Error"},
        {"'' + new Error('')", "Error"},
        {"'' + new TypeError('x')", "TypeError: x"},
        {"'' + RangeError('r')", "RangeError: r"},
        {"new TypeError('x') instanceof Error", "true"},
        {"JSON.stringify(TypeError.prototype.message) + ' ' + "
         "TypeError.prototype.propertyIsEnumerable('message')",
         "\"\" false"},
        // The native error constructors inherit from Error, their prototypes from Error.prototype.
        {"list([Object.getPrototypeOf(RangeError) === Error, Object.getPrototypeOf(URIError.prototype) === "
         "Error.prototype])",
         "true,true"},
        {"describe(new Error('m'), 'message')", "W-C \"m\""},
        {"Error.prototype.toString.call({})", "Error"},
        {"Error.prototype.toString.call({ message: 'm' })", "Error: m"},
        {"Error.prototype.toString.call({ name: 'N' })", "N"},
        {"Error.prototype.toString.call({ name: 'N', message: '' })", "N"},
        {"Error.prototype.toString.call({ name: '', message: 'm' })", "m"},
        {"Error.prototype.toString.call({ name: undefined, message: undefined })", "Error"},
        {"Error.prototype.toString.call({ name: 0, message: null })", "0: null"},
        {"Error.prototype.toString()", "Error"},
        // Only an object has a name and message: a primitive this value is not converted.
        {"try { Error.prototype.toString.call('text'); } catch (e) { e.name }", "TypeError"},
    });
}

// An error made while another exception is pending (a message whose value could not be
// converted) is still a full error instance, and the earlier exception stays pending.
TEST_F(BuiltinsTest, EngineErrorsAreMadeWhileAnExceptionIsPending)
{
    // A plain string serves as the pending exception, since any value can be thrown. Keeping it in
    // a variable allows the check that Error::create neither replaced nor cleared it.
    JSValue earlier = jsString(exec, UString("earlier"));
    exec->setException(earlier);
    JSObject *error = Error::create(exec, RangeError, "made anyway");
    EXPECT_EQ(exec->exception(), earlier);
    // The pending exception has to go before the property reads below, which use the same exec and
    // should run in a normal state.
    exec->clearException();
    ASSERT_TRUE(error);
    // Being an ErrorInstance is checked apart from the prototype, because a plain object could
    // have RangeError's prototype and message without being one.
    EXPECT_TRUE(error->inherits(&ErrorInstance::info));
    // The prototype must come from this global object and be that of RangeError itself, not the
    // general Error prototype.
    EXPECT_EQ(error->prototype(), JSValue(globalObject->errorPrototype(RangeError)));
    EXPECT_EQ(std::string(error->get(exec, exec->propertyNames().message).toString(exec).UTF8String().data()),
              "made anyway");
}

// Covers rounding, the switch between fixed and exponential form, and whether a range check comes
// before or after the test for NaN and infinity. The methods differ in that order: NaN.toFixed(21)
// throws, while NaN.toExponential(-1) and Infinity.toPrecision(0) return their text.
TEST_F(BuiltinsTest, NumberFormatting)
{
    // The radix is cut to an integer, so 10.9 acts as 10, and 'x' becomes 0, which is out of
    // range. Ties in toFixed go away from zero, 2.5 to 3 and -2.5 to -3, but 1.005 gives 1.00
    // because the nearest double lies slightly below it. Rounding can carry into the exponent:
    // 99.9 with one digit becomes 10.0e+1 and is written 1.0e+2. toPrecision(2) writes 123456 as
    // 1.2e+5, since the exponent 5 is not below the precision, and 0.000001234, with exponent -6,
    // in fixed form.
    expectCases({
        {"(255).toString(16)", "ff"},
        {"(-255).toString(2)", "-11111111"},
        {"(0.5).toString(2)", "0.1"},
        {"(0.0005).toString(2)", "0"},
        {"(-0).toString(2)", "0"},
        {"(35).toString(36) + ' ' + (5).toString(10.9)", "z 5"},
        {"thrown(function () { (5).toString(1); })",
         "RangeError: toString() radix argument must be between 2 and 36"},
        {"thrown(function () { (5).toString('x'); })",
         "RangeError: toString() radix argument must be between 2 and 36"},
        {"thrown(function () { Number.prototype.toString.call('5'); })", "TypeError: Type error"},
        {"(2.5).toFixed(0) + ' ' + (-2.5).toFixed(0) + ' ' + (1.005).toFixed(2) + ' ' + (0).toFixed(2)",
         "3 -3 1.00 0.00"},
        {"(-0.0000001).toFixed(2) + ' ' + (1e21).toFixed(2) + ' ' + NaN.toFixed(2)", "-0.00 1e+21 NaN"},
        {"thrown(function () { NaN.toFixed(21); })",
         "RangeError: toFixed() digits argument must be between 0 and 20"},
        {"(123.456).toExponential(2) + ' ' + (123.456).toExponential() + ' ' + (99.9).toExponential(1)",
         "1.23e+2 1.23456e+2 1.0e+2"},
        {"(0).toExponential(2) + ' ' + (-0).toExponential() + ' ' + (123).toExponential(0) + ' ' + "
         "NaN.toExponential(-1)",
         "0.00e+0 0e+0 1e+2 NaN"},
        {"thrown(function () { (1).toExponential(21); })",
         "RangeError: toExponential() argument must between 0 and 20"},
        // The bottom of the double range keeps its digits.
        {"(5e-324).toExponential(2) + ' ' + (2.2250738585072014e-308).toExponential(3)",
         "4.94e-324 2.225e-308"},
        {"(5e-324).toPrecision(3) + ' ' + (1e-320).toPrecision(2)", "4.94e-324 1.0e-320"},
        {"(123.456).toPrecision(4) + ' ' + (123456).toPrecision(2) + ' ' + (0.000001234).toPrecision(2)",
         "123.5 1.2e+5 0.0000012"},
        {"(1e-7).toPrecision(1) + ' ' + (-0.00123).toPrecision(2) + ' ' + (0).toPrecision(3) + ' ' + "
         "(5).toPrecision()",
         "1e-7 -0.0012 0.00 5"},
        {"thrown(function () { (5).toPrecision(0); })",
         "RangeError: toPrecision() argument must be between 1 and 21"},
        {"Infinity.toPrecision(0) + ' ' + (-Infinity).toExponential(30)", "Infinity -Infinity"},
        {"new Number(7).toFixed(1) + ' ' + Number.prototype.valueOf() + ' ' + (12.5).toLocaleString()",
         "7.0 0 12.5"},
        {"list([Number(), Number('12'), typeof new Number(3), new Number() + 1])", "0,12,object,1"},
    });
}

// Dividing 1 by a result tells the two zeros apart, since both print as "0": 1 / -0 is -Infinity.
TEST_F(BuiltinsTest, MathFunctions)
{
    // Ties in round go up, so 2.5 gives 3 and -2.5 gives -2. For 0.49999999999999994 the plain
    // floor(x + 0.5) would give 1, because the sum rounds up to 1 in a double; the expected answer
    // is 0. Math.pow(1, Infinity) must be NaN, where the C library's pow returns 1. Math.max stops
    // converting its arguments once it has met a NaN, which the untouched flag shows.
    expectCases({
        {"Math.max() + ' ' + Math.min()", "-Infinity Infinity"},
        {"var called = false; Math.max(NaN, { valueOf: function () { called = true; } }) + ' ' + called",
         "NaN false"},
        {"1 / Math.max(-0, 0) + ' ' + 1 / Math.min(0, -0)", "Infinity -Infinity"},
        {"1 / Math.round(-0.5) + ' ' + 1 / Math.round(-0.2) + ' ' + Math.round(2.5) + ' ' + Math.round(-2.5)",
         "-Infinity -Infinity 3 -2"},
        {"Math.round(0.49999999999999994) + ' ' + Math.round(NaN)", "0 NaN"},
        {"Math.pow(1, Infinity) + ' ' + Math.pow(-1, -Infinity) + ' ' + Math.pow(NaN, 0) + ' ' + Math.pow(2, "
         "10)",
         "NaN NaN 1 1024"},
        {"list([Math.abs(-3), Math.ceil(1.1), Math.floor(-1.1), Math.sqrt(16), Math.atan2(0, -1) === "
         "Math.PI, Math.exp(0), Math.log(1)])",
         "3,2,-2,4,true,1,0"},
        {"Math.sin() + ' ' + Math.abs('-2')", "NaN 2"},
        {"var ok = true; for (var i = 0; i < 1000; ++i) { var r = Math.random(); if (!(r >= 0 && r < 1)) ok "
         "= false; } ok",
         "true"},
    });
}

// A static function row becomes a real function object on first read and is the same object
// afterwards. The rows go through the cases in turn: read first, written first, deleted, and
// written again after deletion.
TEST_F(BuiltinsTest, StaticFunctionRowsMaterialiseOnce)
{
    // Order matters here. Math.floor is read before it is written, so it stays non-enumerable with
    // its new value 1, whereas Math.ceil is written unread and becomes the only enumerable name,
    // "ceil". Once Math.max has been deleted, assigning 3 makes an ordinary property, and deleting
    // that does not bring the built-in function back. The last row deletes Math itself, so a row
    // using Math cannot follow it.
    expectCases({
        {"Math.max === Math.max", "true"},
        {"Object.keys(Math).length + ' ' + Object.getOwnPropertyNames(Number).length", "0 8"},
        {"var f = Math.floor; Math.floor = 1; Math.floor + ' ' + Math.propertyIsEnumerable('floor')",
         "1 false"},
        // A row written before it was ever read becomes an ordinary enumerable property.
        {"Math.ceil = 2; list(Object.keys(Math))", "ceil"},
        // A deleted row stays deleted; the name is then an ordinary one.
        {"list([delete Math.max, typeof Math.max, Object.getOwnPropertyNames(Math).indexOf('max'), typeof "
         "Math.min])",
         "true,undefined,-1,function"},
        {"Math.max = 3; list([Math.max, Math.propertyIsEnumerable('max'), delete Math.max, typeof Math.max])",
         "3,true,true,undefined"},
        {"list([delete Math.PI, delete Number.MAX_VALUE, Number.MAX_VALUE > 1e308])", "false,false,true"},
        {"Number.NaN = 5; Number.NaN", "NaN"},
        // NaN, Infinity and undefined are fixed; Math and JSON are writable but not deletable.
        {"NaN = 1; var n = NaN; list([n, delete NaN, delete Math, typeof Math])", "NaN,false,true,undefined"},
    });
}

// Checks for Array.prototype and JSON what the previous test checks for Math: one function object
// per row, no enumerable built-ins, and no return of a deleted row.
TEST_F(BuiltinsTest, ArrayPrototypeAndJSONMakeTheirFunctionsOnFirstLookup)
{
    // In the enumeration row both loops must add nothing to the string, so the expected "0" is the
    // number of enumerable keys alone. It has to stand before the row that writes every, which
    // creates an enumerable name. In the last row a.push finds the 1 written to the prototype
    // after the deletion, while pop, unaffected, removes the only element and leaves length 0.
    expectCases({
        {"[].push === [].push && JSON.parse === JSON.parse", "true"},
        {"list([describe(Array.prototype, 'splice'), describe(JSON, 'stringify'), describe(Array.prototype, "
         "'length')])",
         "W-C function/2,W-C function/1,W-- 0"},
        {"var s = ''; for (var k in Array.prototype) s += k; for (var k in JSON) s += k; s + "
         "Object.keys(Array.prototype).length",
         "0"},
        // A row written before it was ever read is an ordinary enumerable property.
        {"Array.prototype.every = 3; list([Array.prototype.every, Object.keys(Array.prototype)])", "3,every"},
        // A deleted row stays deleted.
        {"list([delete Array.prototype.push, typeof Array.prototype.push, 'push' in [], typeof [].pop])",
         "true,undefined,false,function"},
        {"list([delete JSON.stringify, typeof JSON.stringify, typeof JSON.parse])",
         "true,undefined,function"},
        {"Array.prototype.push = 1; var a = [1]; list([a.push, typeof a.pop, a.pop(), a.length])",
         "1,function,1,0"},
    });
}

// The order in which a static table lists its rows: the home slots (a key's string hash AND the
// mask) by index, each holding the first row that hashed there, then the rows that found their
// home slot taken, in the order of the row array.
static std::string staticTableOrder(const HashTable &table)
{
    // One place per home slot, 128 for a mask of 127, with null for an empty one. The function
    // reads only rows and hashMask, so the order it gives does not depend on the entries the
    // engine builds.
    std::vector<const char *> homeSlots(static_cast<size_t>(table.hashMask) + 1, nullptr);
    std::vector<const char *> overflow;
    // The row array has no count; a row with a null key ends it.
    for (const HashTableValue *row = table.rows; row->key; ++row) {
        // A reference, so that the assignment below fills the slot itself. With a mask of 63,
        // hashes of 70 and 134 both lead to slot 6; the first row to get there keeps it and the
        // second goes to the overflow list.
        const char *&home =
            homeSlots[UStringImpl::computeHash(row->key) & static_cast<uint32_t>(table.hashMask)];
        if (home)
            overflow.push_back(row->key);
        else
            home = row->key;
    }
    std::string order;
    // Goes through pointers because an initializer list of the vectors themselves would copy them.
    // The home slots must come first, as that is the order being modelled.
    for (const std::vector<const char *> *slots : {&homeSlots, &overflow}) {
        for (const char *key : *slots) {
            // Skips home slots that no key hashed to; the overflow list holds no nulls.
            if (key)
                order += (order.empty() ? "" : ",") + std::string(key);
        }
    }
    return order;
}

// Listing the names does not itself turn rows into stored properties: the third case still starts
// from the full table, and only the pow and abs it reads move up, in the order they were read. In
// the first list cos, max and pow stand at the end because they are the overflow rows, the 3 slots
// of Math's 67 beyond its 64 home slots.
TEST_F(BuiltinsTest, StaticTablesListInEntryOrder)
{
    // After the stored properties, a table's rows are listed in the order of its entry array
    // (home slots by index, then overflow slots), which follows the 32-bit identifier hash: the
    // same order on every build, and not the order the rows are written in.
    expectCases({
        {"list(Object.getOwnPropertyNames(Math))",
         "E,LN2,LN10,LOG2E,LOG10E,PI,SQRT1_2,SQRT2,random,ceil,abs,acos,log,atan2,round,floor,atan,tan,sqrt,"
         "min,exp,sin,asin,cos,max,pow"},
        {"list(Object.getOwnPropertyNames(Number))",
         "name,prototype,length,POSITIVE_INFINITY,NaN,MIN_VALUE,MAX_VALUE,NEGATIVE_INFINITY"},
        // A row read once is a stored property from then on, listed with the stored ones.
        {"Math.pow; Math.abs; list(Object.getOwnPropertyNames(Math))",
         "E,LN2,LN10,LOG2E,LOG10E,PI,SQRT1_2,SQRT2,pow,abs,random,ceil,acos,log,atan2,round,floor,atan,tan,"
         "sqrt,min,exp,sin,asin,cos,max"},
    });

    // The same order for tables seen through the object model's general listing; for
    // String.prototype the order is worked out here from the rule and the table's rows.
    const std::string stringRows = staticTableOrder(stringTable);
    // The concatenated string is a temporary that lives until the end of this whole statement, so
    // its c_str() stays valid while expectCases runs. In the String.prototype case reached last,
    // n[0] and n[1] are length and constructor, which puts sup and big at 2 and 3 and the first
    // unread row at 4.
    expectCases({
        {"list(Object.getOwnPropertyNames(String.prototype))", ("length,constructor," + stringRows).c_str()},
        {"list(Object.getOwnPropertyNames(Date.prototype))",
         "constructor,setUTCFullYear,toLocaleString,setUTCMilliseconds,toLocaleTimeString,toTimeString,"
         "toString,getUTCMilliseconds,"
         "getUTCFullYear,getMinutes,toISOString,getTimezoneOffset,getYear,setUTCMinutes,setUTCHours,"
         "getFullYear,getUTCSeconds,"
         "getUTCDay,getMonth,getMilliseconds,toDateString,getHours,getUTCDate,getDay,setMonth,getUTCHours,"
         "toLocaleDateString,"
         "toUTCString,setMinutes,toGMTString,getTime,setYear,setDate,setTime,getUTCMinutes,getDate,valueOf,"
         "toJSON,setUTCMonth,"
         "setFullYear,getSeconds,getUTCMonth,setMilliseconds,setSeconds,setUTCSeconds,setHours,setUTCDate"},
        {"list(Object.getOwnPropertyNames(Array.prototype))",
         "length,constructor,reduceRight,toLocaleString,some,push,forEach,map,splice,lastIndexOf,toString,"
         "sort,join,reduce,"
         "indexOf,slice,filter,concat,reverse,pop,shift,every,unshift"},
        {"list(Object.getOwnPropertyNames(JSON))", "parse,stringify"},
        {"list(Object.getOwnPropertyNames(RegExp))",
         "name,prototype,length,leftContext,$1,rightContext,$+,multiline,$`,$5,$8,$*,lastMatch,$&,$6,$3,$',$_"
         ",lastParen,$4,input,"
         "$7,$9,$2"},
        // Materialising a row moves it to the stored names, ahead of the rows not yet read.
        {"String.prototype.sup; String.prototype.big; var n = Object.getOwnPropertyNames(String.prototype); "
         "list([n[2], n[3], n[4]])",
         "sup,big,toLocaleUpperCase"},
    });

    // The built tables have the sizes their key hashes give: one overflow slot per key whose home
    // slot an earlier key took. A different hash (or a word-size dependent one) changes them.
    struct TableSize {
        // Printed on a mismatch, since the two numbers alone would not say which table is meant.
        const char *name;
        const HashTable *table;
        // One less than the number of home slots, so that a hash can be reduced with a bitwise
        // AND.
        int32_t hashMask;
        // Home slots and overflow slots together. For the string table, 133 is 128 home slots and
        // 5 overflow slots; for json, 4 means no two keys collide.
        int32_t slotCount;
    };
    const TableSize sizes[] = {
        {"array", globalObject->arrayTable(), 63, 65},
        {"json", globalObject->jsonTable(), 3, 4},
        {"string", globalObject->stringTable(), 127, 133},
        {"regExp", globalObject->regExpTable(), 15, 17},
        {"regExpConstructor", globalObject->regExpConstructorTable(), 63, 65},
        {"number", globalObject->numberTable(), 15, 16},
        {"math", globalObject->mathTable(), 63, 67},
        {"date", globalObject->dateTable(), 127, 134},
    };
    // A row added to, removed from or renamed in one of these tables can change its collisions,
    // and then both its slotCount here and the name order above need a new look.
    for (const TableSize &size : sizes) {
        // A table is built on demand and may not have been used yet, so it has to be built before
        // its sizes are read.
        size.table->initializeIfNeeded(exec);
        EXPECT_EQ(size.table->hashMask, size.hashMask) << size.name;
        EXPECT_EQ(size.table->slotCount, size.slotCount) << size.name;
    }
}

// Compares the built-ins before and after a reset. The list helper used afterwards is itself a
// global defined by script, so it also depends on script variables outliving the reset.
TEST_F(BuiltinsTest, ResetRebuildsTheBuiltinsOfALivingGlobalObject)
{
    // The old objects are kept in script variables so that the new ones can be compared with them.
    // The property goes on the old Object.prototype, and must not be found on objects made after
    // the reset.
    run("var oldObject = Object; var oldMax = Math.max; Object.prototype.added = 1;");
    // Passes the current prototype back in, so the global object is reset without choosing a
    // different one for it.
    globalObject->reset(globalObject->prototype());
    // The first row is a chain of && that ends in typeof oldObject: it yields "function" only if
    // both comparisons hold, and "false" otherwise.
    expectCases({
        // Every built-in is made anew; script variables stay.
        {"Object !== oldObject && Math.max !== oldMax && typeof oldObject", "function"},
        {"({}).added + ' ' + (Object.getPrototypeOf({}) === Object.prototype)", "undefined true"},
        {"Object.getPrototypeOf(Function.prototype) === Object.prototype && "
         "Object.getPrototypeOf(Error.prototype) === Object.prototype",
         "true"},
        {"list([Math.max(1, 2), new TypeError('t'), Number.MAX_VALUE > 1, (12).toFixed(1), parseInt('7')])",
         "2,TypeError: t,true,12.0,7"},
    });
    // Making a new Math object leaves the static table behind it at its earlier size, 64 home
    // slots and 3 overflow slots.
    EXPECT_EQ(globalObject->mathTable()->slotCount, 67);
}

// Checks the structures the global object keeps for objects made by the engine: first that each
// holds the right prototype, then that objects of one kind really share a structure, and finally
// that they still work after a garbage collection.
TEST_F(BuiltinsTest, GlobalObjectKeepsTheStructuresOfWhatTheEngineMakes)
{
    JSObject *objectPrototype = globalObject->objectPrototype();
    JSObject *functionPrototype = globalObject->functionPrototype();
    // Pairs a kept structure with the prototype it must store; the name identifies the row in a
    // failure message.
    struct Kept {
        const char *name;
        Structure *structure;
        JSObject *prototype;
    };
    // Some kinds share a prototype with another kind. Arrays of regular expression matches inherit
    // from Array.prototype, and callback constructors from Object.prototype and not
    // Function.prototype.
    const Kept kept[] = {
        {"arguments", globalObject->argumentsStructure(), objectPrototype},
        {"array", globalObject->arrayStructure(), globalObject->arrayPrototype()},
        {"boolean object", globalObject->booleanObjectStructure(), globalObject->booleanPrototype()},
        {"callback constructor", globalObject->callbackConstructorStructure(), objectPrototype},
        {"callback function", globalObject->callbackFunctionStructure(), functionPrototype},
        {"callback object", globalObject->callbackObjectStructure(), objectPrototype},
        {"date", globalObject->dateStructure(), globalObject->datePrototype()},
        {"empty object", globalObject->emptyObjectStructure(), objectPrototype},
        {"error", globalObject->errorStructure(), globalObject->errorPrototype(GeneralError)},
        {"function", globalObject->functionStructure(), functionPrototype},
        {"number object", globalObject->numberObjectStructure(), globalObject->numberPrototype()},
        {"prototype function", globalObject->prototypeFunctionStructure(), functionPrototype},
        {"regexp matches array", globalObject->regExpMatchesArrayStructure(), globalObject->arrayPrototype()},
        {"regexp", globalObject->regExpStructure(), globalObject->regExpPrototype()},
        {"string object", globalObject->stringObjectStructure(), globalObject->stringPrototype()},
    };
    for (const Kept &k : kept) {
        // These two are ASSERTs because the next check dereferences the structure, and because two
        // missing pointers could otherwise pass as a match.
        ASSERT_NE(k.structure, nullptr) << k.name;
        ASSERT_NE(k.prototype, nullptr) << k.name;
        // The stored prototype is a JSValue, so the object pointer is wrapped for the comparison,
        // which is one of identity.
        EXPECT_EQ(k.structure->storedPrototype(), JSValue(k.prototype)) << k.name;
    }
    // Plain objects start from Object.prototype's own inheritor structure.
    EXPECT_EQ(globalObject->emptyObjectStructure(), objectPrototype->inheritorID());

    // The method-call dummy is a plain empty object.
    JSObject *dummy = globalObject->methodCallDummy();
    // Ends the test here if there is no dummy, since the lines below dereference it.
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->structure(), globalObject->emptyObjectStructure());
    PropertyNameArray dummyNames(exec);
    // AllProperties includes the non-enumerable names, so a size of 0 means that the dummy has no
    // own properties, not merely none that a loop would show.
    dummy->getOwnPropertyNames(exec, dummyNames, AllProperties);
    EXPECT_EQ(dummyNames.size(), 0u);

    // Objects of one kind share a structure: script functions, built-in methods, wrappers.
    // Each answer holds its structure: otherwise a collection between the two runs may free the
    // first object's structure, and the second object gets a new one made by the same transition.
    auto structureOf = [&](const char *source) {
        // The source must evaluate to an object, as asObject requires. Note that run returns a
        // string and not an object when the script throws.
        return RefPtr<Structure>(asObject(run(source))->structure());
    };
    // The parentheses make these function expressions; without them they would be declarations,
    // which give the script no value to inspect. The two RefPtr results are compared by pointer,
    // so equal means the very same structure.
    EXPECT_EQ(structureOf("(function a() {})"), structureOf("(function b() {})"));
    EXPECT_EQ(structureOf("Math.max"), structureOf("Math.min"));
    EXPECT_EQ(structureOf("new Boolean(true)"), structureOf("new Boolean(false)"));
    EXPECT_EQ(structureOf("new Number(1)"), structureOf("new Number(2)"));
    EXPECT_EQ(structureOf("new Date(0)"), structureOf("new Date(1)"));
    EXPECT_EQ(structureOf("new Error('x')"), structureOf("new Error('y')"));
    // Native errors are told apart by prototype: a RangeError's structure has to store
    // RangeError's own prototype and not the one kept in errorStructure().
    EXPECT_EQ(structureOf("new RangeError('x')")->storedPrototype(),
              JSValue(globalObject->errorPrototype(RangeError)));

    // eval is the one built-in with a structure of its own, and it names its global object.
    JSObject *eval = globalObject->evalFunction();
    // Guards the static_cast on the next line, which is valid only if the object really is a
    // GlobalEvalFunction.
    ASSERT_TRUE(eval->inherits(&GlobalEvalFunction::info));
    EXPECT_EQ(static_cast<GlobalEvalFunction *>(eval)->cachedGlobalObject(), globalObject);
    // A global function such as parseInt shares the structure of a built-in method. The next two
    // lines show that eval does not, although it stores the same Function.prototype.
    EXPECT_EQ(structureOf("parseInt"), structureOf("Math.max"));
    EXPECT_NE(structureOf("eval"), structureOf("parseInt"));
    EXPECT_EQ(structureOf("eval")->storedPrototype(), JSValue(functionPrototype));

    // All of it survives a collection.
    globalData->heap.collectAllGarbage();
    // Each element uses a different kind of built-in or instance, so a structure or prototype lost
    // in the collection would surface here. The error is turned into text when list joins the
    // elements, giving "RangeError: r".
    expectCases({{"list([typeof Object, typeof Math.max, new RangeError('r'), /a/.test('a'), [1, 2].length, "
                  "new Date(0).getTime()])",
                  "function,function,RangeError: r,true,2,0"}});
}

// The order is that in which the global object's properties are added, so moving the creation of
// one built-in changes the expected list.
TEST_F(BuiltinsTest, GlobalPropertiesAreListedInTheOrderTheyAreMade)
{
    // The slice runs from 'Object' up to and including 'encodeURIComponent', hence the + 1.
    // Globals outside that range, such as ones added by scripts, therefore do not affect the
    // comparison.
    expectCases({
        {"var n = Object.getOwnPropertyNames(this); list(n.slice(n.indexOf('Object'), "
         "n.indexOf('encodeURIComponent') + 1))",
         "Object,Function,Array,Boolean,String,Number,Date,RegExp,Error,EvalError,RangeError,ReferenceError,"
         "SyntaxError,TypeError,"
         "URIError,Math,NaN,Infinity,undefined,JSON,eval,parseInt,parseFloat,isNaN,isFinite,escape,unescape,"
         "decodeURI,"
         "decodeURIComponent,encodeURI,encodeURIComponent"},
        // A declared global is described like a property and cannot be deleted.
        {"var declared = 1; list([describe(this, 'declared'), delete declared, "
         "this.propertyIsEnumerable('declared')])",
         "WE- 1,false,true"},
        {"describe(this, 'NaN') + ' ' + describe(this, 'Math')", "--- NaN W-C [object Math]"},
    });
}

// Keeps the reports of parsed sources in three vectors of equal length, in which one index stands
// for one report. It filters nothing, so whole programs are recorded along with Function texts.
class ParsedSourceRecorder : public Debugger {
public:
    // Text and message are copied into std::string, so a record stays readable after the source it
    // came from is gone.
    void sourceParsed(ExecState *, const SourceCode &source, int errorLine,
                      const UString &errorMessage) override
    {
        texts.push_back(source.toString().UTF8String().data());
        errorLines.push_back(errorLine);
        // A null message is recorded as "<null>" to keep it distinct from an empty one; the test
        // relies on null meaning that the source parsed.
        messages.push_back(errorMessage.isNull() ? "<null>" : errorMessage.UTF8String().data());
    }
    std::vector<std::string> texts;
    // The test expects -1 for a source that parsed and otherwise the line of the error.
    std::vector<int> errorLines;
    std::vector<std::string> messages;
};

// Runs three Function calls while the recorder is attached and one after it is detached, then
// picks the constructor's texts out of everything recorded. The fourth call must leave no trace,
// so exactly three texts are expected.
TEST_F(BuiltinsTest, FunctionConstructorTellsTheDebuggerOfItsSource)
{
    // Declared in the test body, so it lives on the stack and is destroyed before the fixture is
    // torn down; the test detaches it before that.
    ParsedSourceRecorder recorder;
    recorder.attach(globalObject);
    // Programs are reported too; only the Function texts are checked here.
    run("Function('a', 'b', 'return a + b')");
    run("try { Function('a b', 'return 1'); } catch (e) {}");
    run("Function()");
    // Detaching before the next run is what keeps 'return 2' out of the record.
    recorder.detach(globalObject);
    run("Function('return 2')");

    std::vector<std::string> functionTexts;
    std::vector<int> functionErrorLines;
    std::vector<std::string> functionMessages;
    for (size_t i = 0; i < recorder.texts.size(); ++i) {
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with "(function". The programs run above begin with "Function" or "try" and are dropped.
        if (recorder.texts[i].rfind("(function", 0) == 0) {
            // The three fields are copied together, which keeps them at the same index in the
            // filtered vectors.
            functionTexts.push_back(recorder.texts[i]);
            functionErrorLines.push_back(recorder.errorLines[i]);
            functionMessages.push_back(recorder.messages[i]);
        }
    }
    // The built text for 'a', 'b' and 'return a + b' is "(function(a,b) { return a + b\n})". The
    // line end before the brace means that a body ending in a // comment cannot swallow it. With
    // no arguments both the parameter list and the body are empty.
    EXPECT_EQ(functionTexts,
              (std::vector<std::string>{"(function(a,b) { return a + b\n})", "(function(a b) { return 1\n})",
                                        "(function() { \n})"}));
    // Only the second text, whose parameter list "a b" does not parse, has an error line and a
    // message.
    EXPECT_EQ(functionErrorLines, (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(functionMessages, (std::vector<std::string>{"<null>", "Parse error", "<null>"}));
}

TEST_F(BuiltinsTest, DebuggerOutlivingItsGlobalObjectForgetsIt)
{
    // The global object detaches its debugger as it dies; the debugger's own destruction at the
    // end of the test must then not reach the freed object (the sanitizer build sees it).
    ParsedSourceRecorder recorder;
    {
        // A second engine, so that a global object can be destroyed in the middle of the test
        // while the fixture's own engine stays alive.
        RefPtr<JSGlobalData> other = JSGlobalData::create();
        // The identifier table is a current setting and not an argument, so it has to be switched
        // before anything in the other engine makes identifiers. The fixture's table is kept so
        // that it can be put back.
        IdentifierTable *previous = setCurrentIdentifierTable(other->identifierTable);
        // Placement new with the engine's data allocates the object in that engine's heap; it is
        // therefore not deleted here but goes away with the engine.
        ScriptGlobalObject *global = new (other.get()) ScriptGlobalObject(other.get());
        recorder.attach(global);
        ASSERT_EQ(debuggerFor(global), &recorder);
        // Drops this test's reference to the second engine while that engine's identifier table is
        // still the current one. Only afterwards is the fixture's table restored, so identifiers
        // released on the way are looked up in the table they were entered in.
        other = nullptr;
        setCurrentIdentifierTable(previous);
    }
    // The same recorder is attached again to show that it remains usable after its first global
    // object has gone.
    recorder.attach(globalObject);
    EXPECT_EQ(debuggerFor(globalObject), &recorder);
    recorder.detach(globalObject);
    EXPECT_EQ(debuggerFor(globalObject), nullptr);
}

TEST_F(BuiltinsTest, EachGlobalObjectHasItsOwnRandomSequence)
{
    // Made in the fixture's own engine, so the two global objects share a heap and differ only as
    // global objects.
    ScriptGlobalObject *other = new (globalData.get()) ScriptGlobalObject(globalData.get());
    // Only a C++ pointer refers to the new object, so it is protected from collection for as long
    // as the test uses it. The unprotect at the end balances this call.
    globalData->heap.protect(JSValue(other));
    std::vector<double> mine, theirs;
    // With eight numbers from each, two different sequences agreeing throughout by chance is
    // practically impossible.
    for (int i = 0; i < 8; ++i) {
        mine.push_back(globalObject->mathRandom().next());
        theirs.push_back(other->mathRandom().next());
    }
    EXPECT_NE(mine, theirs);
    globalData->heap.unprotect(JSValue(other));
}

TEST_F(BuiltinsTest, GlobalObjectsOfOneEngineShareTheStaticTables)
{
    // Protected on the next line for the same reason as any global object held only by a C++
    // pointer: a collection could otherwise free it while it is being used.
    ScriptGlobalObject *other = new (globalData.get()) ScriptGlobalObject(globalData.get());
    globalData->heap.protect(JSValue(other));
    EXPECT_EQ(other->arrayTable(), globalObject->arrayTable());
    EXPECT_EQ(other->mathTable(), globalObject->mathTable());

    // One set of entries, but each global object's Math makes its own functions.
    ExecState *otherExec = other->globalExec();
    // Reads Math.max by way of the object model, not from a table, so the first read makes the
    // function. The caller passes the exec that belongs to the global object asked about.
    auto mathMax = [](ExecState *exec, JSGlobalObject *global) {
        JSValue math = global->get(exec, Identifier(exec, "Math"));
        return asObject(math)->get(exec, Identifier(exec, "max"));
    };
    JSValue otherMax = mathMax(otherExec, other);
    JSValue ownMax = mathMax(exec, globalObject);
    // Both must be objects before asObject is applied below; comparing two undefined values would
    // also say nothing about sharing.
    ASSERT_TRUE(otherMax.isObject() && ownMax.isObject());
    EXPECT_NE(otherMax, ownMax);
    // The function made by the other global object inherits from that object's Function.prototype,
    // so it belongs there even though its table row is shared.
    EXPECT_EQ(asObject(otherMax)->prototype(), JSValue(other->functionPrototype()));

    // The entries outlive a global object that used them, and reset leaves them alone.
    const HashEntry *entries = globalObject->mathTable()->entries;
    // From here on the other object may be collected, so neither it nor otherExec is used again.
    globalData->heap.unprotect(JSValue(other));
    globalData->heap.collectAllGarbage();
    globalObject->reset(globalObject->prototype());
    // Compares addresses: the same array must still be in place after both the collection and the
    // reset, and not an equal one built again.
    EXPECT_EQ(globalObject->mathTable()->entries, entries);
    // Reads one function from each of the Math, Array and JSON tables, so the entries are not just
    // in place but still usable. The concatenated array adds "1,2" to the joined text.
    expectCases({{"list([Math.min(4, 3), [1].concat(2), JSON.stringify({a: 1})])", "3,1,2,{\"a\":1}"}});
}

// Groups the number parsers, escape and unescape, and the URI functions, with the weight on where
// parsing stops and which byte sequences are refused.
TEST_F(BuiltinsTest, GlobalFunctions)
{
    // A leading 0 does not mean octal, and with radix 10 '0x1F' stops at the x and gives 0. Number
    // arguments keep their size: read as the texts "1e+21" and "5e-7", parseInt would give 1 and
    // 5. decodeURI leaves '%3B' encoded because ';' is reserved, and escape then turns its percent
    // sign into %25, giving "%253B%20". The refused bytes include an overlong form (C0 80), a
    // cut-off sequence (E0 A4), a lone continuation byte (80), an encoded surrogate (ED A0 80) and
    // a value above U+10FFFF (F4 90 80 80).
    expectCases({
        {"list([parseInt('010'), parseInt('0x1F'), parseInt('0x1F', 16), parseInt('0x1F', 10)])",
         "10,31,31,0"},
        {"list([parseInt('12', 37), parseInt('12', 1), parseInt(''), 1 / parseInt(-0.9), parseInt(1e21), "
         "parseInt(0.0000005)])",
         "NaN,NaN,NaN,-Infinity,1e+21,0"},
        {"parseInt('123456789012345678901234567890') === 123456789012345678901234567890", "true"},
        {"list([1 / parseFloat('-0x10'), parseFloat('  3.5e2xyz'), parseFloat('\\u00a03'), "
         "parseFloat('3\\u20ac'), parseFloat('-Infinityx')])",
         "-Infinity,350,3,3,-Infinity"},
        {"list([isNaN(), isNaN('x'), isNaN('1'), isFinite(), isFinite('1e3'), isFinite(Infinity)])",
         "true,true,false,false,true,false"},
        {"escape('a b\\u0100') + ' ' + escape('\\u0000') + ' ' + escape('*+-./@_')",
         "a%20b%u0100 %00 *+-./@_"},
        {"unescape('%u00zz%41') + ' ' + unescape('%4') + ' ' + unescape('%u0041%42')", "%u00zzA %4 AB"},
        {"encodeURI('a b;') + ' ' + encodeURIComponent('a b;/?') + ' ' + encodeURIComponent('\\u20ac')",
         "a%20b; a%20b%3B%2F%3F %E2%82%AC"},
        {"thrown(function () { encodeURIComponent('\\ud800'); })",
         "URIError: String contained an illegal UTF-16 sequence."},
        {"thrown(function () { encodeURI('a\\udc00'); })",
         "URIError: String contained an illegal UTF-16 sequence."},
        {"escape(decodeURI('%3B%20')) + ' ' + decodeURIComponent('%3B')", "%253B%20 ;"},
        {"var s = decodeURIComponent('%F0%9F%98%80'); s.length + ' ' + escape(s)", "2 %uD83D%uDE00"},
        {"thrown(function () { decodeURIComponent('%C0%80'); })", "URIError: URI error"},
        {"thrown(function () { decodeURIComponent('%E0%A4'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%zz'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%80'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%ED%A0%80'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%F4%90%80%80'); })", "URIError: URI error"},
        {"thrown(function () { decodeURI('%C3%28'); })", "URIError: URI error"},
        {"var t = 'a\\u00e9\\u20ac\\ud83d\\ude00 ;/?#'; list([decodeURIComponent(encodeURIComponent(t)) === "
         "t, decodeURI(encodeURI(t)) === t])",
         "true,true"},
    });
}

// The name used in the call decides the scope: eval(...) sees the caller's variables, while the
// same function called as e(...) sees only globals.
TEST_F(BuiltinsTest, IndirectEvalRunsInTheGlobalScope)
{
    // An argument that is not a string is returned unchanged, so e(5) is 5, and e() is undefined.
    // The last row gives "WEC 1" for a variable declared by eval code, where the program variable
    // in the test of global properties gives "WE- 1" and cannot be deleted.
    expectCases({
        // A direct call declares into the calling function; a call through another name into the
        // global object.
        {"(function () { eval('var direct = 1'); return typeof direct; })() + ' ' + typeof direct",
         "number undefined"},
        {"(function () { var e = eval; e('var indirect = 1'); return typeof indirect; })() + ' ' + typeof "
         "indirect",
         "number number"},
        {"(function () { var local = 'seen'; return eval('local'); })()", "seen"},
        {"(function () { var e = eval; e('var declaredByEval = 1'); })(); typeof declaredByEval", "number"},
        {"var e = eval; e('1 + 2')", "3"},
        {"var e = eval; list([e(5), e(), typeof e({})])", "5,undefined,object"},
        {"var e = eval; e('({\"a\": [1, 2]})').a[1]", "2"},
        {"var v = 'global'; (function () { var v = 'local'; var e = eval; return e('v'); })()", "global"},
        // An undefined this value stands for the global object.
        {"var e = eval; e.call(undefined, '4')", "4"},
        {"thrown(function () { eval.call({}, '1'); })",
         "EvalError: The \"this\" value passed to eval must be the global object from which eval originated"},
        {"var e = eval; thrownName(function () { e('1 +'); })", "SyntaxError"},
        // Eval code declares ordinary properties, which can be deleted (program code's cannot).
        {"var e = eval; e('var deletable = 1'); list([describe(this, 'deletable'), delete deletable, typeof "
         "deletable])",
         "WEC 1,true,undefined"},
    });
}

// Texts that look like literals but are not answered as JSON would answer them are compiled.
TEST_F(BuiltinsTest, EvalOfLiteralTextsMatchesCompiledCode)
{
    // '{"k": 1}' without parentheses is valid JSON, but as a program it opens a block and fails at
    // the colon. The last row joins three results: the escape for "A" decoded inside the evaluated
    // text, -0 printed as "0", and 2 because the later of two equal keys wins, which together make
    // "A02".
    expectCases({
        {"eval('({\"k\": 1})').k + ' ' + eval('[1, \"a\"]')[1] + ' ' + eval('(\"x\")')", "1 a x"},
        {"thrownName(function () { eval('{\"k\": 1}'); })", "SyntaxError"},
        // In script code a __proto__ member sets the prototype; JSON.parse keeps it as a property.
        {"var o = eval('({\"__proto__\": [], \"k\": 1})'); list([o instanceof Array, "
         "list(Object.getOwnPropertyNames(o)), o.k])",
         "true,k,1"},
        {"var e = eval; var o = e('({\"a\": {\"__proto__\": null}})'); list([Object.getPrototypeOf(o.a), "
         "Object.getOwnPropertyNames(o.a).length])",
         "null,0"},
        {"var o = JSON.parse('{\"__proto__\": []}'); list([o instanceof Array, "
         "list(Object.getOwnPropertyNames(o))])",
         "false,__proto__"},
        {"eval('\"\\\\u0041\"') + eval('[-0]')[0] + eval('({\"a\": 1, \"a\": 2})').a", "A02"},
    });
}

} // namespace
} // namespace VS
