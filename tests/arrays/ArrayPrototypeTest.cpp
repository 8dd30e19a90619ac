// The Array prototype and constructor functions called natively: each function over holes,
// inherited elements and generic receivers, the iteration functions' callbacks (including
// mutation while iterating), the sort paths, the join cycle and depth guard, and lengths that
// would pass 2^32 - 1.

#include "ArrayPrototype.h"
#include "ArrayConstructor.h"
#include "Error.h"
#include "JSArray.h"
#include "JSONObject.h"
#include "PropertyNameArray.h"
#include "tests/runtime/RuntimeTestSupport.h"
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace VS {
namespace {

// Drives the native Array functions without running any script: make turns a short text into an
// array, invoke calls a function pointer with a chosen this value, and show turns the outcome back
// into text. A pending exception counts as an outcome, so a test can expect "[1,2]" or
// "RangeError: ..." through the same string comparison.
class ArrayPrototypeTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Nested arrays convert through Array.prototype.toString.
        globalObject->arrayPrototype()->putDirect(name("toString"), function(arrayProtoFuncToString));
    }

    JSValue number(double value) { return jsNumber(exec, value); }

    // Values made here are protected: a test passes them in argument lists whose only copy may be
    // a std::vector on the C++ heap, where the collector does not look.
    HostFunction *function(NativeFunction native) { return keep(RuntimeTest::function(native)); }
    JSValue string(const char *text) { return keep(RuntimeTest::string(text)); }
    // Hands its argument back so that it can wrap an expression. Nothing in the fixture unprotects
    // the value again, so it stays protected for the rest of the test.
    template <typename T> T keep(T value)
    {
        globalData->heap.protect(value);
        return value;
    }

    // "1,-,u,n,x": numbers, a hole, undefined, null, or a string.
    JSArray *make(const std::string &spec)
    {
        JSArray *array = constructEmptyArray(exec);
        // The empty text means length 0, which differs from "-": that is one hole and length 1.
        if (spec.empty())
            return keep(array);
        std::stringstream stream(spec);
        std::string item;
        unsigned index = 0;
        while (std::getline(stream, item, ',')) {
            if (item == "u")
                array->put(exec, index, jsUndefined());
            else if (item == "n")
                array->put(exec, index, jsNull());
            else if (item != "-") {
                // strtod leaves end at the first character it could not use, so a leftover
                // character means the item is text. "10" is used up and becomes the number 10,
                // "-1" the number -1, while "a" stops at once and becomes a string. An empty item,
                // as in "1,,2", has nothing left over either and becomes 0.
                char *end;
                double value = std::strtod(item.c_str(), &end);
                array->put(exec, index, *end ? string(item.c_str()) : number(value));
            }
            // Holes advance the position too: in "1,-,3" the 3 lands at index 2 and index 1 is
            // never written.
            ++index;
        }
        // Trailing holes write nothing, so the length has to be set by hand. For "1,-" the only
        // write is at index 0, which alone would leave the length at 1 instead of 2.
        array->setLength(index);
        return keep(array);
    }
    // Arrays as [a,b] with "-" for holes; anything else as its text; a pending error as its text.
    std::string show(JSValue value)
    {
        // The exception is looked at before the value, because a function that threw still returns
        // something and that must not be taken for its result. It is cleared before its name and
        // message are read, so those reads, and the next case of a table, start without a pending
        // exception.
        if (exec->hadException()) {
            JSValue exception = exec->exception();
            exec->clearException();
            return utf8(asObject(exception)->get(exec, name("name"))) + ": " +
                   utf8(asObject(exception)->get(exec, exec->propertyNames().message));
        }
        // A bare undefined is spelled out, while inside an array it is "u". Null has no short form
        // on output: an array made from "1,n" shows as "[1,null]".
        if (value.isUndefined())
            return "undefined";
        if (!value.inherits(&JSArray::info))
            return utf8(value);
        JSObject *object = asObject(value);
        unsigned length = object->get(exec, exec->propertyNames().length).toUInt32(exec);
        std::string text = "[";
        for (unsigned i = 0; i < length; ++i) {
            if (i)
                text += ",";
            // A missing element comes back as an empty JSValue, which has to be tested before
            // isUndefined or the recursive call touches it. Nested arrays recurse, so an array
            // that contains itself must not be passed here.
            JSValue element = getProperty(exec, object, i);
            text += !element ? "-" : element.isUndefined() ? "u" : show(element);
        }
        return text + "]";
    }
    // Calls the function pointer directly, with no callee object, so the call machinery and the
    // property lookup are not involved. An exception is left pending for show, or for a check of
    // hadException, to pick up.
    JSValue invoke(NativeFunction function, JSValue thisValue, std::vector<JSValue> arguments = {})
    {
        MarkedArgumentBuffer args;
        for (JSValue argument : arguments)
            args.append(argument);
        return function(exec, nullptr, thisValue, args);
    }
};

// Each row checks two things: what the function returned and what it left in the array. Functions
// that only read, such as slice, concat, join and indexOf, repeat the input as the expected state
// afterwards.
TEST_F(ArrayPrototypeTest, MutatorsAndCopiers)
{
    struct Case {
        const char *what;
        NativeFunction function;
        const char *array;
        std::vector<const char *> arguments; // each parsed like an array of one element
        const char *result;
        const char *after;
    } cases[] = {
        {"push one", arrayProtoFuncPush, "1,2", {"3"}, "3", "[1,2,3]"},
        {"push two", arrayProtoFuncPush, "1", {"2", "3"}, "3", "[1,2,3]"},
        {"push none", arrayProtoFuncPush, "1", {}, "1", "[1]"},
        {"pop", arrayProtoFuncPop, "1,2,3", {}, "3", "[1,2]"},
        {"pop empty", arrayProtoFuncPop, "", {}, "undefined", "[]"},
        {"pop hole", arrayProtoFuncPop, "1,-", {}, "undefined", "[1]"},
        {"shift", arrayProtoFuncShift, "1,-,3", {}, "1", "[-,3]"},
        {"shift empty", arrayProtoFuncShift, "", {}, "undefined", "[]"},
        {"unshift", arrayProtoFuncUnShift, "1,2", {"8", "9"}, "4", "[8,9,1,2]"},
        {"unshift over a hole", arrayProtoFuncUnShift, "1,-", {"0"}, "3", "[0,1,-]"},
        {"reverse", arrayProtoFuncReverse, "1,-,3,4", {}, "[4,3,-,1]", "[4,3,-,1]"},
        {"reverse odd", arrayProtoFuncReverse, "1,2,3", {}, "[3,2,1]", "[3,2,1]"},
        {"splice nothing", arrayProtoFuncSplice, "1,2,3", {}, "[]", "[1,2,3]"},
        {"splice to the end", arrayProtoFuncSplice, "1,2,3", {"1"}, "[2,3]", "[1]"},
        {"splice negative count", arrayProtoFuncSplice, "1,2,3", {"0", "-1"}, "[]", "[1,2,3]"},
        // The count is an integer clamped to the elements after the start, not a 32-bit number.
        {"splice huge count", arrayProtoFuncSplice, "1,2,3", {"1", "4294967295"}, "[2,3]", "[1]"},
        {"splice count past 2^32", arrayProtoFuncSplice, "1,2,3", {"0", "4294967297"}, "[1,2,3]", "[]"},
        {"splice shrinking", arrayProtoFuncSplice, "1,2,3,4,5", {"1", "2", "a"}, "[2,3]", "[1,a,4,5]"},
        {"splice growing", arrayProtoFuncSplice, "1,2", {"1", "0", "a", "b", "c"}, "[]", "[1,a,b,c,2]"},
        {"splice a hole", arrayProtoFuncSplice, "1,-,3", {"-2", "1"}, "[-]", "[1,3]"},
        {"splice from the end", arrayProtoFuncSplice, "1,2,3", {"-1", "5"}, "[3]", "[1,2]"},
        {"slice", arrayProtoFuncSlice, "1,2,3,4", {"1", "-1"}, "[2,3]", "[1,2,3,4]"},
        {"slice holes", arrayProtoFuncSlice, "1,-,3", {"0"}, "[1,-,3]", "[1,-,3]"},
        {"slice backwards", arrayProtoFuncSlice, "1,2,3", {"2", "1"}, "[]", "[1,2,3]"},
        {"slice undefined end", arrayProtoFuncSlice, "1,2,3", {"-2", "u"}, "[2,3]", "[1,2,3]"},
        {"concat", arrayProtoFuncConcat, "1,-", {"2", "x"}, "[1,-,2,x]", "[1,-]"},
        {"join", arrayProtoFuncJoin, "1,u,n,2", {"+"}, "1+++2", "[1,u,null,2]"},
        {"join default", arrayProtoFuncJoin, "1,2", {}, "1,2", "[1,2]"},
        {"join undefined separator", arrayProtoFuncJoin, "1,2", {"u"}, "1,2", "[1,2]"},
        {"toString", arrayProtoFuncToString, "1,-,n,x", {}, "1,,,x", "[1,-,null,x]"},
        {"toString empty", arrayProtoFuncToString, "-", {}, "", "[-]"},
        {"indexOf", arrayProtoFuncIndexOf, "1,2,3,2", {"2"}, "1", "[1,2,3,2]"},
        {"indexOf from", arrayProtoFuncIndexOf, "1,2,3,2", {"2", "2"}, "3", "[1,2,3,2]"},
        {"indexOf from the end", arrayProtoFuncIndexOf, "1,2,3,2", {"2", "-1"}, "3", "[1,2,3,2]"},
        {"indexOf NaN start", arrayProtoFuncIndexOf, "1,2,3", {"1", "NaN"}, "0", "[1,2,3]"},
        {"indexOf missing", arrayProtoFuncIndexOf, "1,2,3", {"9"}, "-1", "[1,2,3]"},
        {"indexOf skips holes", arrayProtoFuncIndexOf, "-,u", {"u"}, "1", "[-,u]"},
        // A NaN start is position 0, so only the first element is looked at.
        {"lastIndexOf NaN start", arrayProtoFuncLastIndexOf, "1,2,3", {"3", "NaN"}, "-1", "[1,2,3]"},
        {"lastIndexOf NaN start finds the first",
         arrayProtoFuncLastIndexOf,
         "1,2,1",
         {"1", "NaN"},
         "0",
         "[1,2,1]"},
        {"lastIndexOf", arrayProtoFuncLastIndexOf, "1,2,1", {"1"}, "2", "[1,2,1]"},
        {"lastIndexOf negative", arrayProtoFuncLastIndexOf, "1,2,1", {"1", "-2"}, "0", "[1,2,1]"},
        {"lastIndexOf before the start", arrayProtoFuncLastIndexOf, "1,2,1", {"1", "-5"}, "-1", "[1,2,1]"},
        {"lastIndexOf past the end", arrayProtoFuncLastIndexOf, "1,2,1", {"1", "9"}, "2", "[1,2,1]"},
        {"lastIndexOf empty", arrayProtoFuncLastIndexOf, "", {"1"}, "-1", "[]"},
    };
    for (const Case &c : cases) {
        JSArray *array = make(c.array);
        std::vector<JSValue> arguments;
        // Arguments are parsed by make as one-element arrays and element 0 is taken out, so "2" is
        // a number, "a" a string and "u" undefined. A hole would give an empty JSValue, which is
        // replaced by undefined because a native function expects real values.
        for (const char *argument : c.arguments) {
            std::string text = argument;
            if (text == "NaN")
                arguments.push_back(jsNaN(exec));
            else
                arguments.push_back(getProperty(exec, make(text), 0) ? getProperty(exec, make(text), 0)
                                                                     : jsUndefined());
        }
        // The call has to come before the array is shown, since the second check is about its
        // effect. For reverse both texts agree because the function returns the array it was
        // given.
        EXPECT_EQ(show(invoke(c.function, array, arguments)), c.result) << c.what;
        EXPECT_EQ(show(array), c.after) << c.what;
    }
}

// The steps on the plain object build on each other, so their order matters. It starts as a,
// missing, c with length 3; push adds d at 3, reverse gives d, c, missing, a, and pop takes the a
// off and sets the length back to 3.
TEST_F(ArrayPrototypeTest, GenericReceiversAndInheritedElements)
{
    JSObject *object = newObject();
    object->putDirect(name("length"), number(3));
    object->putDirect(name("0"), string("a"));
    object->putDirect(name("2"), string("c"));
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, object, {string("+")})), "a++c");
    EXPECT_EQ(show(invoke(arrayProtoFuncPush, object, {string("d")})), "4");
    EXPECT_EQ(utf8(object->get(exec, name("3"))), "d");
    // The result is compared by identity: reverse works in place and answers the receiver. The
    // missing index 1 moves to index 2, which the next join shows as the empty place in "d,c,,a".
    EXPECT_EQ(invoke(arrayProtoFuncReverse, object), JSValue(object));
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, object)), "d,c,,a");
    EXPECT_EQ(show(invoke(arrayProtoFuncPop, object)), "a");
    EXPECT_EQ(utf8(object->get(exec, name("length"))), "3");
    // toString calls the object's join, or Object.prototype.toString when there is none.
    EXPECT_EQ(show(invoke(arrayProtoFuncToString, object)), "[object Object]");
    // With its own join the object gives "d,c,", the trailing comma standing for the missing index
    // 2. The number stored as join afterwards is not callable and is treated like no join at all.
    object->putDirect(name("join"), function(arrayProtoFuncJoin));
    EXPECT_EQ(show(invoke(arrayProtoFuncToString, object)), "d,c,");
    object->putDirect(name("join"), number(1));
    EXPECT_EQ(show(invoke(arrayProtoFuncToString, object)), "[object Object]");

    // A string this value is wrapped, not spread.
    JSValue concatenated = invoke(arrayProtoFuncConcat, string("ab"), {number(1)});
    EXPECT_EQ(asArray(concatenated)->length(), 2u);
    EXPECT_TRUE(asArray(concatenated)->get(exec, 0).isObject());

    // A hole reads the prototype's element.
    globalObject->arrayPrototype()->put(exec, 1, string("inherited"));
    JSArray *array = make("1,-,3");
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, array)), "1,inherited,3");
    // The copy has the inherited text as a real element: slice reads through the prototype and
    // stores what it found.
    EXPECT_EQ(show(invoke(arrayProtoFuncSlice, array, {number(0)})), "[1,inherited,3]");
    EXPECT_EQ(show(invoke(arrayProtoFuncIndexOf, array, {string("inherited")})), "1");
    // Takes the element away again, so that arrays using this prototype have true holes at index
    // 1.
    globalObject->arrayPrototype()->deleteProperty(exec, 1u);
}

// What the callbacks below saw. A NativeFunction is a plain function pointer without captured
// state, so the callbacks and the tests share this through a file-level variable.
struct CallbackLog {
    std::vector<std::string> calls;
    // The array that recordingCallback changes while it is being iterated; null leaves the array
    // alone.
    JSArray *mutate = nullptr;
};
// A test assigns a fresh CallbackLog before it iterates. Otherwise the calls of an earlier run
// would stay in the list, and a leftover mutate pointer would make recordingCallback change an
// unrelated array.
static CallbackLog callbackLog;

// The callbacks are free functions and cannot use the fixture's helpers, so they convert values
// with this one.
static std::string text(ExecState *exec, JSValue value)
{
    return value.toString(exec).UTF8String().data();
}

// Records "element@index", answers element * 2, and (when asked) grows and trims the array.
static JSValue recordingCallback(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    callbackLog.calls.push_back(text(exec, args.at(0)) + "@" + text(exec, args.at(1)));
    if (callbackLog.mutate) {
        // This happens on every call, so the array grows by one element per visited element, while
        // deleting index 2 again after the first time changes nothing.
        callbackLog.mutate->push(exec, jsNumber(exec, 100));
        callbackLog.mutate->deleteProperty(exec, 2u);
    }
    return jsNumber(exec, args.at(0).toNumber(exec) * 2);
}

// Logs the element alone, which is enough to show where every and some stop. The remainder
// converts to a boolean: 3 gives 1 and true, 4 gives 0 and false.
static JSValue isOdd(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    callbackLog.calls.push_back(text(exec, args.at(0)));
    return jsBoolean(static_cast<int>(args.at(0).toNumber(exec)) % 2);
}

// Appends the element to the accumulator and logs the index, the third argument of a reduce
// callback. A this value other than null adds "!" to the entry, so comparing the calls checks this
// as well.
static JSValue joinAccumulator(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // reduce calls its callback with a null this, which a host callback sees as it is.
    callbackLog.calls.push_back(text(exec, args.at(2)) + (thisValue.isNull() ? "" : "!"));
    return jsString(exec, UString::createFromUTF8((text(exec, args.at(0)) + text(exec, args.at(1))).c_str()));
}

// The expected calls matter as much as the results. Holes are not visited, though map keeps them
// in its result and filter closes the gap. every stops at the first false, so the 5 in "1,3,4,5"
// is not reached, and some stops at the first true.
TEST_F(ArrayPrototypeTest, IterationFunctions)
{
    struct Case {
        NativeFunction function;
        const char *array;
        NativeFunction callback;
        const char *result;
        // For reduce without an initial value the first present element becomes the accumulator
        // and gets no call. In "-,a,-,b" that is the a at index 1, so the only call is for index
        // 3; reduceRight on "a,b,c" starts from c and visits 1, then 0.
        std::vector<std::string> calls;
    } cases[] = {
        {arrayProtoFuncForEach, "1,-,3", recordingCallback, "undefined", {"1@0", "3@2"}},
        {arrayProtoFuncMap, "1,-,3", recordingCallback, "[2,-,6]", {"1@0", "3@2"}},
        {arrayProtoFuncFilter, "1,2,-,3,4", isOdd, "[1,3]", {"1", "2", "3", "4"}},
        {arrayProtoFuncEvery, "1,3,4,5", isOdd, "false", {"1", "3", "4"}},
        {arrayProtoFuncEvery, "", isOdd, "true", {}},
        {arrayProtoFuncSome, "2,3,4", isOdd, "true", {"2", "3"}},
        {arrayProtoFuncSome, "2,-", isOdd, "false", {"2"}},
        {arrayProtoFuncReduce, "a,b,c", joinAccumulator, "abc", {"1", "2"}},
        {arrayProtoFuncReduceRight, "a,b,c", joinAccumulator, "cba", {"1", "0"}},
        {arrayProtoFuncReduce, "-,a,-,b", joinAccumulator, "ab", {"3"}},
    };
    for (const Case &c : cases) {
        callbackLog = CallbackLog();
        EXPECT_EQ(show(invoke(c.function, make(c.array), {function(c.callback)})), c.result) << c.array;
        EXPECT_EQ(callbackLog.calls, c.calls) << c.array;
    }

    // With an initial value every present element is visited; a hole-only array is not visited.
    callbackLog = CallbackLog();
    EXPECT_EQ(show(invoke(arrayProtoFuncReduce, make("a,b"), {function(joinAccumulator), string(">")})),
              ">ab");
    EXPECT_EQ(callbackLog.calls, std::vector<std::string>({"0", "1"}));
    callbackLog = CallbackLog();
    EXPECT_EQ(show(invoke(arrayProtoFuncReduce, make("-"), {function(joinAccumulator), number(5)})), "5");
    EXPECT_TRUE(callbackLog.calls.empty());

    const char *typeError = "TypeError: Type error";
    // Without an initial value, an array that is empty or has only holes offers nothing to start
    // from, which is a TypeError and not undefined.
    EXPECT_EQ(show(invoke(arrayProtoFuncReduce, make(""), {function(joinAccumulator)})), typeError);
    EXPECT_EQ(show(invoke(arrayProtoFuncReduceRight, make("-,-"), {function(joinAccumulator)})), typeError);
    // A number is not callable. The array has an element, so for reduce the error cannot come from
    // the empty-array rule checked above.
    for (NativeFunction function : {arrayProtoFuncForEach, arrayProtoFuncMap, arrayProtoFuncFilter,
                                    arrayProtoFuncEvery, arrayProtoFuncSome, arrayProtoFuncReduce})
        EXPECT_EQ(show(invoke(function, make("1"), {number(1)})), typeError);
}

TEST_F(ArrayPrototypeTest, MutationDuringIteration)
{
    // The length is read once; an element deleted before its turn is skipped.
    callbackLog = CallbackLog();
    JSArray *array = make("1,2,3,4");
    callbackLog.mutate = array;
    // The callback runs for indexes 0, 1 and 3. The first call deletes index 2, so that one is
    // skipped and stays a hole in the result. Each call also pushes 100, which takes the array
    // from 4 to 7 elements, but map keeps to the 4 it began with.
    EXPECT_EQ(show(invoke(arrayProtoFuncMap, array, {function(recordingCallback)})), "[2,4,-,8]");
    EXPECT_EQ(callbackLog.calls, std::vector<std::string>({"1@0", "2@1", "4@3"}));
    EXPECT_EQ(array->length(), 7u);
}

// Logs before it throws, so the list shows how many elements were reached.
static JSValue throwingCallback(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    callbackLog.calls.push_back(text(exec, args.at(0)));
    return throwError(exec, GeneralError, "stop");
}

TEST_F(ArrayPrototypeTest, IterationStopsAtTheFirstException)
{
    callbackLog = CallbackLog();
    // The text comes from the exception that forEach leaves pending, not from its return value. A
    // second logged call would mean that the loop went on after the throw.
    EXPECT_EQ(show(invoke(arrayProtoFuncForEach, make("1,2,3"), {function(throwingCallback)})),
              "Error: stop");
    EXPECT_EQ(callbackLog.calls, std::vector<std::string>({"1"}));
}

// Positive when the second argument is larger, which puts larger numbers first. For strings such
// as "a" and "b" the difference is NaN, which gives no usable order.
static JSValue descending(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    return jsNumber(exec, args.at(1).toNumber(exec) - args.at(0).toNumber(exec));
}

TEST_F(ArrayPrototypeTest, SortPaths)
{
    // The 7 is not callable and is passed over, so the default order applies. It compares as text,
    // which puts 10 before 4.
    EXPECT_EQ(show(invoke(arrayProtoFuncSort, make("5,1,4,10"), {number(7)})), "[1,10,4,5]");
    // Undefined goes behind the real values, and holes go behind undefined.
    EXPECT_EQ(show(invoke(arrayProtoFuncSort, make("-,1,u,0"))), "[0,1,u,-]");
    EXPECT_EQ(show(invoke(arrayProtoFuncSort, make("5,1,4,10"), {function(descending)})), "[10,5,4,1]");

    // Any other object: the selection sort, undefined last, holes read as undefined.
    JSObject *object = newObject();
    object->putDirect(name("length"), number(4));
    object->putDirect(name("0"), string("b"));
    object->putDirect(name("1"), jsUndefined());
    object->putDirect(name("3"), string("a"));
    invoke(arrayProtoFuncSort, object);
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, object)), "a,b,,");
    // The object starts as b, undefined, missing, a. Selection swaps a with b, then swaps that b
    // from index 3 with the undefined at index 1. The last two positions both read as undefined,
    // so nothing moves there: index 2 is still missing and index 3 holds a real undefined.
    EXPECT_FALSE(object->hasProperty(exec, 2u));
    EXPECT_TRUE(object->hasProperty(exec, 3u));
    // The elements are strings, so descending answers NaN when it compares a with b. No order can
    // be expected from that; the check is only that the sort ends without an exception.
    invoke(arrayProtoFuncSort, object, {function(descending)});
    EXPECT_FALSE(exec->hadException());
}

TEST_F(ArrayPrototypeTest, JoinCycleAndDepthGuard)
{
    JSArray *array = make("1");
    array->push(exec, array);
    // When join meets the array it is already joining, that element becomes the empty string,
    // hence "1," and no endless recursion.
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, array)), "1,");
    EXPECT_EQ(show(invoke(arrayProtoFuncToString, array)), "1,");

    // Wraps ["x"] in depth further arrays, so nest(2) is [[["x"]]] and a join passes through depth
    // + 1 arrays. One element at each level means no commas, and a join that succeeds gives just
    // "x".
    auto nest = [&](int depth) {
        JSArray *outer = make("x");
        for (int i = 0; i < depth; ++i) {
            JSArray *next = constructEmptyArray(exec);
            next->push(exec, outer);
            outer = next;
        }
        return outer;
    };
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, nest(200))), "x");
    EXPECT_EQ(show(invoke(arrayProtoFuncJoin, nest(300))), "RangeError: Maximum call stack size exceeded.");

    // Away from the main thread the limit is 32 nested joins.
    std::string onOtherThread;
    // The two depths lie on either side of the limit: 41 nested arrays are refused and 21 pass.
    // The main thread took 201 above, so the refusal depends on the thread and not on the nesting
    // alone.
    JSArray *deep = nest(40);
    JSArray *shallow = nest(20);
    // The other thread's collections scan only its own stack.
    globalData->heap.protect(deep);
    globalData->heap.protect(shallow);
    // The thread is joined at once, so the locals captured by reference outlive it and the two
    // threads do not use the heap at the same time.
    std::thread([&] {
        // Gives the new thread the identifier table of this globalData. Code run there makes
        // identifiers, for example show when it reads an exception's name.
        IdentifierTableScope scope(globalData->identifierTable);
        onOtherThread =
            show(invoke(arrayProtoFuncJoin, deep)) + " / " + show(invoke(arrayProtoFuncJoin, shallow));
    }).join();
    globalData->heap.unprotect(deep);
    globalData->heap.unprotect(shallow);
    EXPECT_EQ(onOtherThread, "RangeError: Maximum call stack size exceeded. / x");
}

// Notes whether this arrived as an object or as the bare primitive, and answers a fixed "L" so
// that converted elements stand out in the joined text.
static JSValue localeText(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    callbackLog.calls.push_back(thisValue.isObject() ? "object" : "primitive");
    return jsString(exec, "L");
}

TEST_F(ArrayPrototypeTest, ToLocaleStringCallsWithTheElementAsThis)
{
    callbackLog = CallbackLog();
    JSObject *withLocale = newObject();
    withLocale->putDirect(name("toLocaleString"), function(localeText));
    globalObject->numberPrototype()->putDirect(name("toLocaleString"), function(localeText));
    JSArray *array = make("1,u,n");
    array->push(exec, withLocale);
    // Undefined and null become empty strings without a call, so four elements give two log
    // entries. The number arrives as a primitive: its method is found on the number prototype, but
    // the element is not wrapped for the call.
    EXPECT_EQ(show(invoke(arrayProtoFuncToLocaleString, array)), "L,,,L");
    EXPECT_EQ(callbackLog.calls, std::vector<std::string>({"primitive", "object"}));
    // A plain object without a length counts as empty and raises no error.
    EXPECT_EQ(show(invoke(arrayProtoFuncToLocaleString, newObject())), "");
}

TEST_F(ArrayPrototypeTest, LengthsPastTheLimitDoNotWrap)
{
    // A generic object at the largest length: the positions become names, and the length passes
    // the limit that only arrays have.
    JSObject *object = newObject();
    // 4294967295 is 2^32 - 1. Pushing two items uses positions 2^32 - 1 and 2^32 and makes the
    // length 2^32 + 1. In 32 bits the second position would wrap to 0 and overwrite "first", which
    // is why that element is checked.
    object->putDirect(name("length"), number(4294967295.0));
    object->putDirect(name("0"), string("first"));
    EXPECT_EQ(show(invoke(arrayProtoFuncPush, object, {string("x"), string("y")})), "4294967297");
    EXPECT_EQ(utf8(object->get(exec, name("0"))), "first");
    EXPECT_EQ(utf8(object->get(exec, name("4294967295"))), "x");
    EXPECT_EQ(utf8(object->get(exec, name("4294967296"))), "y");
    EXPECT_EQ(utf8(object->get(exec, name("length"))), "4294967297");

    // An exact array: one element through the fast path, two through the generic one.
    for (size_t count : {1u, 2u}) {
        JSArray *array = make("first");
        // Only the length is raised; the array still holds the single element at index 0.
        array->setLength(0xFFFFFFFFu);
        std::vector<JSValue> items(count, string("x"));
        EXPECT_EQ(show(invoke(arrayProtoFuncPush, array, items)), "RangeError: Invalid array length.")
            << count;
        // The failed push must leave the array as it was. A length that wrapped would be 0 after
        // one item, and two items would put the second at index 0.
        EXPECT_EQ(array->length(), 0xFFFFFFFFu);
        EXPECT_EQ(utf8(array->get(exec, 0)), "first");
    }

    // unshift and splice refuse before moving anything.
    JSArray *array = make("first");
    // 0xFFFFFFFE is the largest index an array can have, and storing there makes the length
    // 0xFFFFFFFF, so growing by even one element is too much.
    array->put(exec, 0xFFFFFFFEu, string("last"));
    EXPECT_EQ(show(invoke(arrayProtoFuncUnShift, array, {string("x")})), "RangeError: Invalid array length.");
    EXPECT_EQ(show(invoke(arrayProtoFuncSplice, array, {number(1), number(0), string("x")})),
              "RangeError: Invalid array length.");
    // Both ends are checked because a shift by one place, begun before the refusal, would have
    // disturbed one of them.
    EXPECT_EQ(utf8(array->get(exec, 0)), "first");
    EXPECT_EQ(utf8(array->get(exec, 0xFFFFFFFEu)), "last");
    EXPECT_EQ(array->length(), 0xFFFFFFFFu);
}

// A single number is a length and must be a whole number from 0 to 2^32 - 1, so 3.5, -1 and
// 4294967296 are refused. A single string, or more than one argument, gives the elements
// themselves.
TEST_F(ArrayPrototypeTest, Constructor)
{
    struct Case {
        std::vector<JSValue> arguments;
        const char *result;
    } cases[] = {
        {{number(3)}, "[-,-,-]"},
        {{number(0)}, "[]"},
        {{number(3.5)}, "RangeError: Array size is not a small enough positive integer."},
        {{number(-1)}, "RangeError: Array size is not a small enough positive integer."},
        {{number(4294967296.0)}, "RangeError: Array size is not a small enough positive integer."},
        {{string("3")}, "[3]"},
        {{}, "[]"},
        {{number(1), number(2)}, "[1,2]"},
    };
    for (const Case &c : cases) {
        MarkedArgumentBuffer args;
        for (JSValue argument : c.arguments)
            args.append(argument);
        EXPECT_EQ(show(constructArrayWithSizeQuirk(exec, args)), c.result);
    }
    MarkedArgumentBuffer args;
    args.append(number(100000));
    JSArray *large = asArray(constructArrayWithSizeQuirk(exec, args));
    EXPECT_EQ(large->length(), 100000u);
    // The length is 100000 but only 10000 slots are set aside, so a large requested length does
    // not reserve storage for every index.
    EXPECT_EQ(large->vectorLength(), 10000u);

    EXPECT_EQ(show(invoke(arrayConstructorIsArray, jsUndefined(), {make("1")})), "true");
    EXPECT_EQ(show(invoke(arrayConstructorIsArray, jsUndefined(), {newObject()})), "false");
    EXPECT_EQ(show(invoke(arrayConstructorIsArray, jsUndefined(), {string("a")})), "false");
    // A missing argument is read as undefined, which is not an array.
    EXPECT_EQ(show(invoke(arrayConstructorIsArray, jsUndefined())), "false");
}

TEST_F(ArrayPrototypeTest, PrototypeConstructorAndJSONObjects)
{
    RefPtr<Structure> functionStructure =
        InternalFunction::createStructure(globalObject->functionPrototype());
    ArrayPrototype *prototype =
        new (exec) ArrayPrototype(exec, JSArray::createStructure(globalObject->objectPrototype()));
    // Must come before make is called below: new arrays take their prototype from the global
    // object, and the later checks need them to inherit from this one.
    globalObject->setArrayPrototype(prototype);
    EXPECT_EQ(prototype->length(), 0u);
    // isJSArray accepts exact arrays only, while Array.isArray also accepts the prototype, which
    // is an array of a derived class.
    EXPECT_FALSE(isJSArray(prototype));
    EXPECT_EQ(show(invoke(arrayConstructorIsArray, jsUndefined(), {prototype})), "true");

    // Every method is hidden, has its declared length and works on a new array through the chain.
    PropertyNameArray enumerable(exec);
    prototype->getOwnPropertyNames(exec, enumerable);
    // No name is listed at all, so a for-in loop over an array does not run into the methods.
    EXPECT_EQ(enumerable.size(), 0u);
    struct Method {
        const char *name;
        int length;
    } methods[] = {{"toString", 0}, {"concat", 1},      {"slice", 2}, {"splice", 2},
                   {"unshift", 1},  {"reduceRight", 1}, {"map", 1}};
    for (const Method &method : methods) {
        JSValue function = prototype->get(exec, name(method.name));
        ASSERT_TRUE(function.isObject()) << method.name;
        EXPECT_EQ(utf8(asObject(function)->get(exec, exec->propertyNames().length)),
                  std::to_string(method.length))
            << method.name;
        PropertyDescriptor descriptor;
        ASSERT_TRUE(prototype->getOwnPropertyDescriptor(exec, name(method.name), descriptor));
        EXPECT_FALSE(descriptor.enumerable()) << method.name;
    }
    JSArray *array = make("3,1,2");
    EXPECT_EQ(JSValue(prototype), array->prototype());
    // Looked up on the array, not on the prototype, so the lookup has to go through the chain.
    // getCallData then fills in callData and gives the call type, both of which call needs.
    JSValue join = array->get(exec, name("join"));
    CallData callData;
    CallType callType = join.getCallData(callData);
    MarkedArgumentBuffer separator;
    separator.append(string("/"));
    EXPECT_EQ(show(call(exec, join, callType, callData, array, separator)), "3/1/2");

    ArrayConstructor *constructor = new (exec)
        ArrayConstructor(exec, InternalFunction::createStructure(globalObject->functionPrototype()),
                         prototype, functionStructure.get());
    EXPECT_EQ(constructor->get(exec, exec->propertyNames().prototype), JSValue(prototype));
    EXPECT_EQ(utf8(constructor->get(exec, exec->propertyNames().length)), "1");
    EXPECT_EQ(utf8(constructor->get(exec, exec->propertyNames().name)), "Array");
    PropertyDescriptor prototypeDescriptor;
    ASSERT_TRUE(
        constructor->getOwnPropertyDescriptor(exec, exec->propertyNames().prototype, prototypeDescriptor));
    // The three attributes are joined with "or", so a single one that is set fails the check.
    EXPECT_FALSE(prototypeDescriptor.writable() || prototypeDescriptor.enumerable() ||
                 prototypeDescriptor.configurable());
    ConstructData constructData;
    ASSERT_EQ(constructor->getConstructData(constructData), ConstructTypeHost);
    MarkedArgumentBuffer three;
    three.append(number(3));
    EXPECT_EQ(show(construct(exec, constructor, ConstructTypeHost, constructData, three)), "[-,-,-]");
    CallData constructorCall;
    ASSERT_EQ(constructor->getCallData(constructorCall), CallTypeHost);
    // Calling the constructor as a function gives the same as constructing with it: three holes
    // for the argument 3.
    EXPECT_EQ(show(call(exec, constructor, CallTypeHost, constructorCall, jsUndefined(), three)), "[-,-,-]");
    EXPECT_TRUE(constructor->get(exec, name("isArray")).isObject());

    JSONObject *json =
        new (exec) JSONObject(exec, JSObject::createStructure(globalObject->objectPrototype()));
    EXPECT_EQ(utf8(jsString(exec, json->className())), "JSON");
    // stringify is fetched as a property and run through the regular call path, which checks that
    // the object exposes it as a callable function. The array is the one from above, unchanged by
    // the join.
    JSValue stringify = json->get(exec, name("stringify"));
    CallData stringifyCall;
    CallType stringifyType = stringify.getCallData(stringifyCall);
    MarkedArgumentBuffer value;
    value.append(array);
    EXPECT_EQ(show(call(exec, stringify, stringifyType, stringifyCall, json, value)), "[3,1,2]");
    EXPECT_TRUE(json->get(exec, name("parse")).isObject());
}

} // namespace
} // namespace VS
