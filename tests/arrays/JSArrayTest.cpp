// Array storage: where elements live (vector or sparse map) as arrays fill, the order enumeration
// sees, length truncation, holes, deletion, the index and length limits, failed growth, and the
// three sorts.

#include "JSArray.h"
#include "Collector.h"
#include "Error.h"
#include "PropertyNameArray.h"
#include "tests/runtime/RuntimeTestSupport.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace VS {
namespace {

// Drives arrays through their C++ interface and checks both what a script would see and where the
// values are stored. A typical test fills an array, performs one operation, then compares the
// element text or key list with the storage counters: vector length, values in the vector, and map
// size. Two pieces of state outlive a single call: the storage reallocator, replaced to make
// growth fail, and the comparator log, which the host comparators write to. A test that uses
// either has to set it before the operation and reset it around its use. Errors are read through a
// helper that also clears them.
class JSArrayTest : public RuntimeTest {
protected:
    void TearDown() override
    {
        // The reallocator is set on the class, not on one array, so a test that stops at a failed
        // ASSERT would otherwise leave growth failing for the tests after it. It is restored
        // before the base class tears down.
        JSArray::setStorageReallocatorForTesting(nullptr);
        RuntimeTest::TearDown();
    }

    JSArray *newArray() { return constructEmptyArray(exec); }
    JSValue number(double value) { return jsNumber(exec, value); }

    // Names are returned in the order the object reports them, with no sorting, so comparing
    // against a list also checks enumeration order.
    std::vector<std::string> keys(JSObject *object, EnumerationMode mode = EnumerableOnly)
    {
        PropertyNameArray names(exec);
        object->getOwnPropertyNames(exec, names, mode);
        std::vector<std::string> result;
        for (const Identifier &name : names)
            result.push_back(name.ustring().UTF8String().data());
        return result;
    }
    // The elements 0..length-1 as text; a hole is "-".
    std::string elements(JSArray *array)
    {
        std::string result;
        for (unsigned i = 0; i < array->length(); ++i) {
            if (i)
                result += ",";
            // Asking for the own slot separates a hole from a stored undefined: the first gives
            // "-", the second "undefined". A plain get would read both as undefined.
            PropertySlot slot(array);
            result += array->getOwnPropertySlot(exec, i, slot) ? utf8(slot.getValue(exec, i)) : "-";
        }
        return result;
    }
    // Reads and clears the pending exception. Clearing comes first because the lookups of name and
    // message run on the same exec, and it leaves the next check a clean state. A pending
    // exception must be an object.
    std::string pendingMessage()
    {
        if (!exec->hadException())
            return "(none)";
        JSValue exception = exec->exception();
        exec->clearException();
        return utf8(asObject(exception)->get(exec, name("name"))) + ": " +
               utf8(asObject(exception)->get(exec, exec->propertyNames().message));
    }
    // Assigns through the named property rather than setLength, so conversion of the value and the
    // RangeError for a bad length are exercised too.
    void putLength(JSArray *array, JSValue value)
    {
        PutPropertySlot slot;
        array->put(exec, exec->propertyNames().length, value, slot);
    }
};

TEST_F(JSArrayTest, StorageFollowsTheDensityRule)
{
    struct Case {
        const char *what;
        std::function<void(ExecState *, JSArray *)> fill;
        unsigned length;
        unsigned mapSize;
        unsigned valuesInVector;
    } cases[] = {
        {"one far index goes to the map", [](ExecState *e, JSArray *a) { a->put(e, 20000, jsNumber(e, 1)); },
         20001, 1, 0},
        {"an ascending fill past 10000 stays in the vector",
         [](ExecState *e, JSArray *a) {
             // Each index directly follows a dense run, so the vector keeps growing: 0 to 12000
             // gives 12001 values there and none in the map.
             for (unsigned i = 0; i <= 12000; ++i)
                 a->put(e, i, jsNumber(e, i));
         },
         12001, 0, 12001},
        {"indices below 10000 never go to the map",
         [](ExecState *e, JSArray *a) { a->put(e, 9999, jsNumber(e, 1)); }, 10000, 0, 1},
        {"a far index after a dense run goes to the map",
         [](ExecState *e, JSArray *a) {
             for (unsigned i = 0; i < 100; ++i)
                 a->put(e, i, jsNumber(e, i));
             // Only 100 values precede index 50000, too few to justify a vector of that size, so
             // this one value goes to the map.
             a->put(e, 50000, jsNumber(e, 7));
         },
         50001, 1, 100},
        {"map entries the growing vector covers move into it",
         [](ExecState *e, JSArray *a) {
             // With an empty vector both values start in the map. The fill then stores 10002
             // values (0 to 10001), and growth takes in 10003 and 10005, giving 10004 in the
             // vector. Indices 10002 and 10004 stay holes, and the length is 10006.
             a->put(e, 10005, jsNumber(e, 5));
             a->put(e, 10003, jsNumber(e, 3));
             for (unsigned i = 0; i <= 10001; ++i)
                 a->put(e, i, jsNumber(e, i));
         },
         10006, 0, 10004},
        {"push appends past 10000 through the slow path",
         [](ExecState *e, JSArray *a) {
             for (unsigned i = 0; i < 10050; ++i)
                 a->push(e, jsNumber(e, i));
         },
         10050, 0, 10050},
        {"indices above the largest vector index are always sparse",
         [](ExecState *e, JSArray *a) {
             // 0x3FFFFFFA is one above the largest vector index. 0xFFFFFFFE is the largest array
             // index, which makes the length 0xFFFFFFFF.
             a->put(e, 0x3FFFFFFA, jsNumber(e, 1));
             a->put(e, 0xFFFFFFFE, jsNumber(e, 2));
         },
         0xFFFFFFFF, 2, 0},
    };
    for (const Case &c : cases) {
        // A fresh array for each case, since the counters depend on everything stored earlier.
        JSArray *array = newArray();
        c.fill(exec, array);
        EXPECT_FALSE(exec->hadException()) << c.what;
        EXPECT_EQ(array->length(), c.length) << c.what;
        EXPECT_EQ(array->sparseMapSize(), c.mapSize) << c.what;
        EXPECT_EQ(array->numValuesInVector(), c.valuesInVector) << c.what;
        EXPECT_LE(array->numValuesInVector(), array->vectorLength()) << c.what;
    }
}

TEST_F(JSArrayTest, FarIndexKeepsAnEmptyVector)
{
    JSArray *array = newArray();
    array->put(exec, 20000, number(1));
    // The length is 20001 while no vector slot exists, so length must not be taken as the storage
    // size.
    EXPECT_EQ(array->vectorLength(), 0u);
    EXPECT_EQ(keys(array), std::vector<std::string>({"20000"}));
    EXPECT_EQ(utf8(array->get(exec, exec->propertyNames().length)), "20001");
    EXPECT_EQ(utf8(array->get(exec, 20000)), "1");
    EXPECT_TRUE(array->get(exec, 19999).isUndefined());
}

TEST_F(JSArrayTest, EnumerationOrder)
{
    // Vector indices ascending, then the map in its own order (pinned here: the map hashes 32-bit
    // keys, so the order is the same on every word size), then "length" when non-enumerable names
    // are asked for, then ordinary properties.
    JSArray *array = newArray();
    // Index 2 is stored before 0, so the expected "0", "2" shows index order and not insertion
    // order.
    array->put(exec, 2, number(2));
    array->put(exec, 0, number(0));
    // Inserted in an order that matches neither ascending order nor the map's own, so the expected
    // list can only come from the map's layout.
    for (unsigned index : {90000u, 30000u, 4000000000u, 70000u, 50000u})
        array->put(exec, index, number(index));
    array->putDirect(name("named"), number(1));
    EXPECT_EQ(keys(array), std::vector<std::string>(
                               {"0", "2", "90000", "70000", "50000", "30000", "4000000000", "named"}));
    // Here "length" falls between the map entries and the ordinary property, not at the end.
    EXPECT_EQ(keys(array, AllProperties),
              std::vector<std::string>(
                  {"0", "2", "90000", "70000", "50000", "30000", "4000000000", "length", "named"}));
}

TEST_F(JSArrayTest, LengthTruncationAndHoles)
{
    JSArray *array = newArray();
    for (unsigned i = 0; i < 6; ++i)
        array->put(exec, i, number(i));
    // Two map entries, so that a cut between them can drop one and keep the other.
    array->put(exec, 30000, number(3));
    array->put(exec, 40000, number(4));
    ASSERT_TRUE(array->deleteProperty(exec, 1u));
    // Only the first 11 characters are compared, because the length is 40001 and the rest is
    // holes.
    EXPECT_EQ(elements(array).substr(0, 11), "0,-,2,3,4,5");

    // 35000 lies between the entries: 40000 is removed and 30000 stays.
    putLength(array, number(35000));
    EXPECT_EQ(array->sparseMapSize(), 1u);
    // The string converts to 4. That drops indices 4 and 5 and the entry at 30000, leaving 0, 2
    // and 3, since 1 was deleted earlier.
    putLength(array, jsString(exec, "4"));
    EXPECT_FALSE(exec->hadException());
    EXPECT_EQ(elements(array), "0,-,2,3");
    EXPECT_EQ(array->sparseMapSize(), 0u);
    EXPECT_EQ(array->numValuesInVector(), 3u);

    // Growing again exposes holes, not the old values.
    putLength(array, number(6));
    EXPECT_EQ(elements(array), "0,-,2,3,-,-");
    EXPECT_TRUE(array->get(exec, 4).isUndefined());
    EXPECT_EQ(keys(array), std::vector<std::string>({"0", "2", "3"}));

    PropertyDescriptor descriptor;
    ASSERT_TRUE(array->getOwnPropertyDescriptor(exec, exec->propertyNames().length, descriptor));
    EXPECT_TRUE(descriptor.writable());
    EXPECT_FALSE(descriptor.enumerable());
    EXPECT_FALSE(descriptor.configurable());
    // The length is not configurable, so deleting it is refused, unlike deleting an element.
    EXPECT_FALSE(array->deleteProperty(exec, exec->propertyNames().length));
}

TEST_F(JSArrayTest, PopAndPush)
{
    JSArray *array = newArray();
    // Popping an empty array must leave the unsigned length at 0 rather than step below it.
    EXPECT_TRUE(array->pop().isUndefined());
    EXPECT_EQ(array->length(), 0u);
    array->push(exec, number(1));
    array->push(exec, number(2));
    // This value sits in the map, so the next pop has to take it from there and remove the entry,
    // bringing the length from 20001 to 20000.
    array->put(exec, 20000, number(3));
    EXPECT_EQ(utf8(array->pop()), "3");
    EXPECT_EQ(array->sparseMapSize(), 0u);
    EXPECT_EQ(array->length(), 20000u);
    EXPECT_TRUE(array->pop().isUndefined()); // a hole
    EXPECT_EQ(array->length(), 19999u);
    // Cuts away the 19997 remaining holes in one step, so the following pops reach the two values
    // in the vector.
    putLength(array, number(2));
    EXPECT_EQ(utf8(array->pop()), "2");
    EXPECT_EQ(utf8(array->pop()), "1");
    EXPECT_EQ(array->numValuesInVector(), 0u);
}

TEST_F(JSArrayTest, DeleteAnswers)
{
    JSArray *array = newArray();
    for (unsigned i = 0; i < 3; ++i)
        array->put(exec, i, number(i));
    array->put(exec, 50000, number(5));
    // Deleting succeeds whether or not the element is there.
    EXPECT_TRUE(array->deleteProperty(exec, 5u));
    EXPECT_TRUE(array->deleteProperty(exec, 0u));
    // The second deletion finds a hole. It still succeeds, but the value count must drop only
    // once, from 3 to 2.
    EXPECT_TRUE(array->deleteProperty(exec, 0u));
    // The name form must be recognised as an index and reach the map entry; the numeric deletion
    // after it then finds nothing.
    EXPECT_TRUE(array->deleteProperty(exec, name("50000")));
    EXPECT_TRUE(array->deleteProperty(exec, 50000u));
    EXPECT_FALSE(array->deleteProperty(exec, name("length")));
    EXPECT_EQ(array->length(), 50001u); // deleting never shortens
    EXPECT_EQ(array->numValuesInVector(), 2u);
}

TEST_F(JSArrayTest, IndexAndLengthLimits)
{
    EXPECT_EQ(JSArray::minimumSparseIndex, 10000u);
    EXPECT_EQ(JSArray::maxStorageVectorLength, 0x3FFFFFFAu);
    EXPECT_EQ(JSArray::maxVectorIndex, 0x3FFFFFF9u);
    EXPECT_EQ(JSArray::increasedVectorLength(0), 0u);
    // Growth is by half, rounded up: 3 becomes 5 and 4 becomes 6. Near the top the result is
    // capped at the largest vector length, even for an input whose multiplication would overflow
    // 32 bits.
    EXPECT_EQ(JSArray::increasedVectorLength(3), 5u);
    EXPECT_EQ(JSArray::increasedVectorLength(4), 6u);
    EXPECT_EQ(JSArray::increasedVectorLength(0x3FFFFFF0), 0x3FFFFFFAu);
    EXPECT_EQ(JSArray::increasedVectorLength(0xFFFFFFFF), 0x3FFFFFFAu);

    // 2^32 - 1 is an ordinary name.
    JSArray *array = newArray();
    array->put(exec, 0, number(0));
    // The largest array index is 2^32 - 2, because the length must be one more and still fit in 32
    // bits. This key therefore becomes a property and leaves the length at 1.
    array->put(exec, 0xFFFFFFFFu, number(1));
    EXPECT_EQ(array->length(), 1u);
    EXPECT_EQ(utf8(array->getDirect(name("4294967295"))), "1");
    EXPECT_EQ(utf8(array->get(exec, 0xFFFFFFFFu)), "1");
    EXPECT_EQ(keys(array), std::vector<std::string>({"0", "4294967295"}));

    // A length is valid when it is a whole number from 0 to 2^32 - 1; 4294967296 is one too many.
    struct LengthCase {
        double value;
        bool valid;
    } lengths[] = {
        {4294967296.0, false}, {-1, false}, {1.5, false}, {NaN, false}, {4294967295.0, true}, {0, true},
    };
    for (const LengthCase &c : lengths) {
        JSArray *target = newArray();
        // Starting at length 3 makes a rejected assignment visible as an unchanged length, while
        // the valid ones move it both down and up.
        target->put(exec, 2, number(2));
        putLength(target, number(c.value));
        if (c.valid) {
            EXPECT_FALSE(exec->hadException()) << c.value;
            EXPECT_EQ(target->length(), static_cast<unsigned>(c.value)) << c.value;
        } else {
            EXPECT_EQ(pendingMessage(), "RangeError: Invalid array length.") << c.value;
            EXPECT_EQ(target->length(), 3u) << c.value;
        }
    }
}

TEST_F(JSArrayTest, PushAtTheLargestLengthDoesNotWrap)
{
    JSArray *array = newArray();
    array->put(exec, 0, number(0));
    putLength(array, number(4294967295.0));
    // The next position would be 4294967295, which is not an array index. The value is stored
    // under that name, the error is raised, and the length stays put instead of wrapping to 0.
    array->push(exec, number(9));
    EXPECT_EQ(pendingMessage(), "RangeError: Invalid array length.");
    EXPECT_EQ(array->length(), 0xFFFFFFFFu);
    EXPECT_EQ(utf8(array->get(exec, 0)), "0");
    EXPECT_EQ(utf8(array->getDirect(name("4294967295"))), "9");
}

// Has the shape of realloc. A null result means the growth failed and the old block is still
// valid, so the array must go on using it.
static void *failingReallocate(void *, size_t)
{
    return nullptr;
}

TEST_F(JSArrayTest, FailedGrowthStoresNothing)
{
    struct Case {
        const char *what;
        // Adds an entry at 20000, so that the failed growth would also have had to move map values
        // into the vector.
        bool withMap;
        std::function<void(ExecState *, JSArray *)> store;
    } cases[] = {
        {"put past the vector", false, [](ExecState *e, JSArray *a) { a->put(e, 7, jsNumber(e, 7)); }},
        {"push past the vector", false, [](ExecState *e, JSArray *a) { a->push(e, jsNumber(e, 7)); }},
        {"put past the vector with map entries to fold", true,
         [](ExecState *e, JSArray *a) { a->put(e, 7, jsNumber(e, 7)); }},
        {"name put past the vector", false,
         [](ExecState *e, JSArray *a) {
             // A property name that spells an index must take the indexed path and fail in the
             // same way.
             PutPropertySlot slot;
             a->put(e, Identifier(e, "7"), jsNumber(e, 7), slot);
         }},
    };
    for (const Case &c : cases) {
        // Construction from three values gives a vector of exactly three slots, so any store past
        // them needs to grow.
        MarkedArgumentBuffer values;
        for (int i = 0; i < 3; ++i)
            values.append(number(i));
        JSArray *array = constructArray(exec, values);
        if (c.withMap)
            array->put(exec, 20000, number(1));
        unsigned lengthBefore = array->length();
        // Installed only around the store, so building the array and reading the message use
        // normal allocation.
        JSArray::setStorageReallocatorForTesting(failingReallocate);
        c.store(exec, array);
        JSArray::setStorageReallocatorForTesting(nullptr);
        EXPECT_EQ(pendingMessage(), "Error: Out of memory") << c.what;
        EXPECT_EQ(array->length(), lengthBefore) << c.what;
        EXPECT_EQ(array->vectorLength(), 3u) << c.what;
        EXPECT_EQ(array->numValuesInVector(), 3u) << c.what;
        EXPECT_EQ(array->sparseMapSize(), c.withMap ? 1u : 0u) << c.what;
        EXPECT_TRUE(array->get(exec, 7).isUndefined()) << c.what;
        // Index 3 is where push would have written; index 7 is where the puts would have.
        EXPECT_TRUE(array->get(exec, 3).isUndefined()) << c.what;
    }
}

TEST_F(JSArrayTest, CompactForSortingChecksBeforeMoving)
{
    // A vector of exactly four slots with a hole and an undefined, plus two map values: folding
    // the map needs a bigger vector.
    MarkedArgumentBuffer values;
    values.append(number(4));
    values.append(jsUndefined());
    values.append(number(2));
    values.append(number(1));
    JSArray *array = constructArray(exec, values);
    // Three vector values remain, one of them undefined. With the two map values that makes five,
    // one more than the four slots.
    ASSERT_TRUE(array->deleteProperty(exec, 3u));
    array->put(exec, 30000, number(3));
    array->put(exec, 40000, number(0));
    ASSERT_EQ(array->vectorLength(), 4u);

    unsigned numDefined = 99;
    JSArray::setStorageReallocatorForTesting(failingReallocate);
    EXPECT_FALSE(array->compactForSorting(numDefined));
    // The sort meets the same failure and must report it as an exception rather than sort only
    // part of the values.
    array->sort(exec);
    EXPECT_EQ(pendingMessage(), "Error: Out of memory");
    JSArray::setStorageReallocatorForTesting(nullptr);
    // Values are still at their original indices, in the vector and in the map; a compaction begun
    // before the growth check would have shifted them.
    EXPECT_EQ(utf8(array->get(exec, 0)), "4");
    EXPECT_TRUE(array->get(exec, 1).isUndefined());
    EXPECT_EQ(utf8(array->get(exec, 2)), "2");
    EXPECT_EQ(utf8(array->get(exec, 30000)), "3");
    EXPECT_EQ(utf8(array->get(exec, 40000)), "0");
    EXPECT_EQ(array->sparseMapSize(), 2u);

    // With allocation working again, the map folds into the vector. Defined values come first,
    // then undefined, then holes; the length stays 40001.
    array->sort(exec);
    EXPECT_FALSE(exec->hadException());
    EXPECT_EQ(array->length(), 40001u);
    EXPECT_EQ(elements(array).substr(0, 20), "0,2,3,4,undefined,-,");
    EXPECT_EQ(array->sparseMapSize(), 0u);
    EXPECT_EQ(array->numValuesInVector(), 5u);
}

TEST_F(JSArrayTest, DefaultSortOrdersByStringWithUndefinedAndHolesLast)
{
    // Creates length 4 with nothing stored, so index 0 stays a hole and must end up behind the
    // undefined.
    JSArray *array = constructEmptyArray(exec, 4);
    array->put(exec, 1, number(1));
    array->put(exec, 2, jsUndefined());
    array->put(exec, 3, number(0));
    array->sort(exec);
    EXPECT_EQ(elements(array), "0,1,undefined,-");
    EXPECT_EQ(array->length(), 4u);

    MarkedArgumentBuffer values;
    for (double value : {10.0, 9.0, 1.0, -1.0, 100.0})
        values.append(number(value));
    values.append(jsString(exec, "a"));
    values.append(jsString(exec, "B"));
    JSArray *mixed = constructArray(exec, values);
    mixed->sort(exec);
    // Comparison is by text, so "10" and "100" come before "9", and uppercase "B" before lowercase
    // "a".
    EXPECT_EQ(elements(mixed), "-1,1,10,100,9,B,a");
}

// Shared by the host comparators, which are plain functions and have nowhere else to keep state. A
// test assigns a fresh log before it relies on the counts.
struct ComparatorLog {
    int calls = 0;
    // Calls are counted from 1 before the check, so -1 never matches and nothing is thrown by
    // default.
    int throwAtCall = -1;
    // When set, each comparator call empties this array, even while it is the one being sorted.
    JSArray *shrink = nullptr;
    std::vector<std::pair<std::string, std::string>> pairs;
};
static ComparatorLog comparatorLog;

// Orders objects by their "key" property, so both arguments must be objects. The throw comes
// before any shrinking or property access.
static JSValue compareByKey(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    ++comparatorLog.calls;
    if (comparatorLog.calls == comparatorLog.throwAtCall)
        return throwError(exec, TypeError, "comparator failed");
    if (comparatorLog.shrink)
        comparatorLog.shrink->setLength(0);
    double a = asObject(args.at(0))->get(exec, Identifier(exec, "key")).toNumber(exec);
    double b = asObject(args.at(1))->get(exec, Identifier(exec, "key")).toNumber(exec);
    return jsNumber(exec, a - b);
}

// Records the text of both arguments before subtracting, so a test can see which values were
// paired. Text that is not a number yields NaN.
static JSValue subtract(ExecState *exec, JSObject *, JSValue, const ArgList &args)
{
    ++comparatorLog.calls;
    comparatorLog.pairs.emplace_back(args.at(0).toString(exec).UTF8String().data(),
                                     args.at(1).toString(exec).UTF8String().data());
    return jsNumber(exec, args.at(0).toNumber(exec) - args.at(1).toNumber(exec));
}

TEST_F(JSArrayTest, ComparatorSortIsStable)
{
    comparatorLog = ComparatorLog();
    MarkedArgumentBuffer values;
    // Key 0 belongs to ids 3 and 6, key 1 to 1 and 4, key 2 to 0, 2 and 5. Keeping ties in input
    // order gives "3614025".
    const int keysInOrder[] = {2, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i) {
        JSObject *object = newObject();
        object->putDirect(name("key"), number(keysInOrder[i]));
        object->putDirect(name("id"), number(i));
        values.append(object);
    }
    JSArray *array = constructArray(exec, values);
    HostFunction *comparator = function(compareByKey);
    CallData callData;
    CallType callType = comparator->getCallData(callData);
    array->sort(exec, comparator, callType, callData);
    ASSERT_FALSE(exec->hadException());
    std::string ids;
    for (unsigned i = 0; i < 7; ++i)
        ids += utf8(asObject(array->get(exec, i))->get(exec, name("id")));
    EXPECT_EQ(ids, "3614025");
}

TEST_F(JSArrayTest, ComparatorSortMatchesAStableSortWithFewCalls)
{
    // Many ties, and already ascending input (which would degenerate an unbalanced tree).
    const int count = gcStress ? 150 : 3000;
    HostFunction *comparator = function(compareByKey);
    CallData callData;
    CallType callType = comparator->getCallData(callData);
    for (bool ascending : {false, true}) {
        comparatorLog = ComparatorLog();
        std::vector<std::pair<int, int>> expected;
        JSArray *array = newArray();
        uint32_t seed = 7;
        for (int i = 0; i < count; ++i) {
            // A fixed seed with wrapping unsigned arithmetic gives the same keys on every run.
            // Taking 40 different keys from the higher bits makes many ties.
            seed = seed * 1103515245u + 12345u;
            int key = ascending ? i / 3 : static_cast<int>((seed >> 16) % 40);
            JSObject *object = newObject();
            object->putDirect(name("key"), number(key));
            object->putDirect(name("id"), number(i));
            array->put(exec, i, object);
            expected.emplace_back(key, i);
        }
        // Compares keys only, so the expected ids record the input order of ties.
        std::stable_sort(
            expected.begin(), expected.end(),
            [](const std::pair<int, int> &a, const std::pair<int, int> &b) { return a.first < b.first; });
        array->sort(exec, comparator, callType, callData);
        ASSERT_FALSE(exec->hadException());
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(array->get(exec, i).get(exec, name("id")).toNumber(exec), expected[i].second) << i;
        // The bound follows the height limit of a balanced binary tree. For 3000 values it is
        // about 50,250 calls, where a tree degenerated by ascending input would need around 4.5
        // million.
        EXPECT_LE(comparatorLog.calls, static_cast<int>(count * 1.45 * std::log2(count + 2.0))) << ascending;
    }
}

TEST_F(JSArrayTest, ComparatorSortNeverComparesAValueWithItselfAndPutsUndefinedLast)
{
    comparatorLog = ComparatorLog();
    MarkedArgumentBuffer values;
    for (double value : {5.0, 3.0, 8.0, 1.0})
        values.append(number(value));
    values.append(jsUndefined());
    values.append(number(2));
    JSArray *array = constructArray(exec, values);
    // Places a seventh value in the map, so the sort has to fold it in before comparing.
    array->put(exec, 60000, number(0));
    HostFunction *comparator = function(subtract);
    CallData callData;
    CallType callType = comparator->getCallData(callData);
    array->sort(exec, comparator, callType, callData);
    EXPECT_FALSE(exec->hadException());
    EXPECT_EQ(elements(array).substr(0, 23), "0,1,2,3,5,8,undefined,-");
    EXPECT_EQ(array->sparseMapSize(), 0u);
    for (const auto &pair : comparatorLog.pairs) {
        // All defined values differ, so equal texts would mean a value was compared with itself.
        EXPECT_NE(pair.first, pair.second);
        EXPECT_NE(pair.first, "undefined");
    }
    // Seven values form 21 distinct pairs, so exceeding this means some pair was compared again.
    EXPECT_LE(comparatorLog.calls, 7 * 3);
}

TEST_F(JSArrayTest, ComparatorThatThrowsOrEmptiesTheArray)
{
    HostFunction *comparator = function(compareByKey);
    CallData callData;
    CallType callType = comparator->getCallData(callData);
    auto makeArray = [&] {
        MarkedArgumentBuffer values;
        for (int key : {3, 1, 2, 5, 4}) {
            JSObject *object = newObject();
            object->putDirect(name("key"), number(key));
            values.append(object);
        }
        return constructArray(exec, values);
    };

    comparatorLog = ComparatorLog();
    comparatorLog.throwAtCall = 2;
    JSArray *array = makeArray();
    array->sort(exec, comparator, callType, callData);
    // No further call may follow the one that threw.
    EXPECT_EQ(comparatorLog.calls, 2);
    EXPECT_EQ(pendingMessage(), "TypeError: comparator failed");
    EXPECT_EQ(array->length(), 5u);
    // Only the count is checked: a failed sort must lose no value, but the resulting order is left
    // open.
    EXPECT_EQ(array->numValuesInVector(), 5u);

    // Every original value is written back into the storage as it is after the last call.
    comparatorLog = ComparatorLog();
    array = makeArray();
    comparatorLog.shrink = array;
    array->sort(exec, comparator, callType, callData);
    // The log outlives this test, so the array pointer is dropped before another test can use the
    // comparator.
    comparatorLog.shrink = nullptr;
    EXPECT_FALSE(exec->hadException());
    EXPECT_EQ(array->length(), 5u);
    std::string keysAfter;
    for (unsigned i = 0; i < 5; ++i)
        keysAfter += utf8(asObject(array->get(exec, i))->get(exec, name("key")));
    EXPECT_EQ(keysAfter, "12345");
}

TEST_F(JSArrayTest, NumericSortAndItsFallback)
{
    comparatorLog = ComparatorLog();
    HostFunction *comparator = function(subtract);
    CallData callData;
    CallType callType = comparator->getCallData(callData);

    MarkedArgumentBuffer numbers;
    for (double value : {3.0, -0.5, 20.0, 1e300, -7.0})
        numbers.append(number(value));
    JSArray *array = constructArray(exec, numbers);
    // With nothing but numbers the sort compares them itself and never calls the comparator. The
    // fraction and 1e300 would be spoiled by any detour through integers.
    array->sortNumeric(exec, comparator, callType, callData);
    EXPECT_EQ(elements(array), "-7,-0.5,3,20,1e+300");
    EXPECT_EQ(comparatorLog.calls, 0);

    MarkedArgumentBuffer mixed;
    mixed.append(number(3));
    // One value that is not a number makes the sort fall back to the comparator. Subtracting "x"
    // gives NaN, which defines no order, so only the calls and the length are checked.
    mixed.append(jsString(exec, "x"));
    mixed.append(number(1));
    JSArray *fallback = constructArray(exec, mixed);
    fallback->sortNumeric(exec, comparator, callType, callData);
    EXPECT_GT(comparatorLog.calls, 0);
    EXPECT_EQ(fallback->length(), 3u);
}

// Kept out of line so the string temporaries belong to a frame that is gone before the collection,
// leaving the array to keep the strings alive.
__attribute__((noinline)) JSArray *makeArrayOfStrings(ExecState *exec)
{
    JSArray *array = constructEmptyArray(exec);
    for (unsigned i = 0; i < 20; ++i)
        array->put(exec, i, jsString(exec, UString::from(i * 7)));
    array->put(exec, 70000, jsString(exec, UString("sparse")));
    return array;
}

TEST_F(JSArrayTest, CollectorKeepsVectorAndMapValues)
{
    JSArray *array = makeArrayOfStrings(exec);
    // Protection makes the array itself a root, so its survival does not depend on the local
    // pointer. It must be matched by the unprotect at the end.
    globalData->heap.protect(array);
    globalData->heap.collectAllGarbage();
    // 19 * 7 = 133, read from the vector; the next check reads from the map, so both parts must
    // have been marked.
    EXPECT_EQ(utf8(array->get(exec, 19)), "133");
    EXPECT_EQ(utf8(array->get(exec, 70000)), "sparse");
    globalData->heap.unprotect(array);
}

} // namespace
} // namespace VS
