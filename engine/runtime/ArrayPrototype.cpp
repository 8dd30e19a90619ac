/*
 * Implements the functions of Array.prototype, along with Array.isArray and the construction rule
 * that takes a lone number as a length. The prototype functions are generic: they turn this into
 * an object, usually read a clamped length, and go through positions as doubles with helpers that
 * switch from array indexes to names at 2^32 - 1. Exact arrays have a few quick ways, and where
 * the positions holding a property can be collected up front, several functions visit only those.
 * An empty JSValue stands for a hole, distinct from a stored undefined. A value returned while an
 * exception is pending carries no meaning, so callers test for the exception first.
 */
#include "ArrayPrototype.h"

#include "ArrayIndexWalk.h"

#include "BuiltinSupport.h"

#include "CachedCall.h"
#include "CallData.h"
#include "CheckedPut.h"
#include "CodeBlock.h"
#include "Error.h"
#include "ExecState.h"
#include "Executable.h"
#include "HashSet.h"
#include "JSArray.h"
#include "JSGlobalObject.h"
#include "JSString.h"
#include "Lookup.h"
#include "LookupInlines.h"
#include "ObjectPrototype.h"
#include "PrototypeFunction.h"
#include "StringBuilder.h"
#include "TimeoutPoll.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

namespace VS {

namespace {

// The greatest length of a real array, and so also the first position that is not an array index:
// the last index is 4294967294. Comparisons that choose the index path therefore use a strict
// less-than.
constexpr double maxLengthAsDouble = 4294967295.0;
// The largest length of an array-like: 2^53 - 1, the last integer a double holds exactly.
constexpr double maxArrayLikeLength = 9007199254740991.0;

// Set during static initialisation, so the thread that runs it is the one granted the deeper
// nesting in ArrayJoinGuard.
const std::thread::id mainThreadID = std::this_thread::get_id();

// The arrays being joined on this thread: a second visit is a cycle and joins as empty, and very
// deep nesting is refused before it exhausts the machine stack.
class ArrayJoinGuard {
public:
    // Refused leaves a RangeError pending, so the caller only has to return. Cycle is no error.
    ArrayJoinGuard(ExecState *exec, JSObject *object) : m_object(object)
    {
        HashSet<JSObject *> &visited = visitedArrays();
        // The cheap size test comes first, so the thread is looked up only once 32 arrays are
        // open. With 32 open, the 33rd is refused on another thread, while the main thread goes on
        // until 256 are open and refuses the 257th.
        if (visited.size() >= 32 && (std::this_thread::get_id() != mainThreadID || visited.size() >= 256)) {
            throwError(exec, RangeError, "Maximum call stack size exceeded.");
            m_state = Refused;
            return;
        }
        // add reports in second whether the object was new to the set. For a = [1, a], the outer
        // join enters a and the inner one finds it there, so the text is "1,".
        m_state = visited.add(object).second ? Entered : Cycle;
    }
    ~ArrayJoinGuard()
    {
        // Only the guard that added the object takes it out. If the guard of a cycle removed it,
        // the outer join still running would lose its mark and the next reference to the same
        // array would be entered again.
        if (m_state == Entered)
            visitedArrays().remove(m_object);
    }
    bool refused() const { return m_state == Refused; }
    bool isCycle() const { return m_state == Cycle; }

private:
    static HashSet<JSObject *> &visitedArrays()
    {
        // One set for each thread, so joins running on different threads neither see each other's
        // arrays as cycles nor count towards each other's depth.
        static thread_local HashSet<JSObject *> visited;
        return visited;
    }
    enum State { Entered, Cycle, Refused };
    JSObject *m_object;
    State m_state;
};

// The length of an array-like is its "length" as an integer clamped to 0 ... 2^53 - 1, so that a
// negative or oversized length means no elements or many, not a length wrapped modulo 2^32. A real
// array's length is always below 2^32.
double lengthOf(ExecState *exec, JSObject *object)
{
    // Both the read and the conversion can run script and throw, so callers test for an exception
    // before using the number. A missing length is undefined and converts to 0, -3 is clamped to 0
    // and 2.7 becomes 2.
    double length = object->get(exec, exec->propertyNames().length).toInteger(exec);
    return std::min(std::max(length, 0.0), maxArrayLikeLength);
}

// Positions as doubles: from 2^32 - 1 on they are ordinary names.
JSValue getAt(ExecState *exec, JSObject *object, double index)
{
    // The cast to unsigned is exact only below the limit, which is why the test comes before it.
    // Both branches search the prototypes and answer an empty value when nothing is found.
    if (index < maxLengthAsDouble)
        return getProperty(exec, object, static_cast<unsigned>(index));
    Identifier name = Identifier::from(exec, index);
    PropertySlot slot(object);
    return object->getPropertySlot(exec, name, slot) ? slot.getValue(exec, name) : JSValue();
}

// The functions that change their this object write and delete as the fifth edition's [[Put]] and
// [[Delete]] with Throw = true: a refusal is a TypeError.
bool putAt(ExecState *exec, JSObject *object, double index, JSValue value)
{
    if (index < maxLengthAsDouble)
        return putOrThrow(exec, object, static_cast<unsigned>(index), value);
    return putOrThrow(exec, object, Identifier::from(exec, index), value);
}

bool deleteAt(ExecState *exec, JSObject *object, double index)
{
    if (index < maxLengthAsDouble)
        return deleteOrThrow(exec, object, static_cast<unsigned>(index));
    return deleteOrThrow(exec, object, Identifier::from(exec, index));
}

// Stores element at index, or deletes index when there is no element (a hole).
bool putOrDeleteAt(ExecState *exec, JSObject *object, double index, JSValue element)
{
    // Tests for the empty value, not for undefined: an element that holds undefined is written as
    // a property, and only a real hole deletes the target. This keeps holes as holes when elements
    // are moved.
    return element ? putAt(exec, object, index, element) : deleteAt(exec, object, index);
}

// The element at from moves to to, or to is deleted when from holds none.
bool moveElement(ExecState *exec, JSObject *object, double from, double to)
{
    // The exception test must stand between the read and the write. Without it a getter that threw
    // could be taken for a hole or a value, and the target would be deleted or overwritten.
    JSValue element = getAt(exec, object, from);
    if (exec->hadException())
        return false;
    return putOrDeleteAt(exec, object, to, element);
}

// The new arrays the functions answer take their elements with an ordinary put.
void storeInResult(ExecState *exec, JSArray *result, double index, JSValue value)
{
    // Positions past the last index are stored as named properties, which leave the array's length
    // alone. concat can get that far before it refuses the total length.
    if (index < maxLengthAsDouble) {
        result->put(exec, static_cast<unsigned>(index), value);
        return;
    }
    PutPropertySlot slot;
    result->put(exec, Identifier::from(exec, index), value, slot);
}

// An array refuses a length above 2^32 - 1 with the RangeError and keeps its length; any other
// object takes the number as it is.
bool setLength(ExecState *exec, JSObject *object, double length)
{
    // Checked here so that the number is never handed to an array as a length. Elements already
    // written stay: a push onto an array of length 4294967295 stores its values under names and
    // then fails here.
    if (length > maxLengthAsDouble && object->inherits(&JSArray::info)) {
        throwError(exec, RangeError, "Invalid array length.");
        return false;
    }
    return putOrThrow(exec, object, exec->propertyNames().length, jsNumber(exec, length));
}

// Turns a relative position, counted from the end when negative, into one within 0 ... length.
// With a length of 5, -2 gives 3, -9 gives 0 and 7 gives 5.
double clampedIndex(double relative, double length)
{
    if (relative < 0)
        return std::max(length + relative, 0.0);
    return std::min(relative, length);
}

// How toString, toLocaleString and join convert one element.
enum class ElementConversion { ToString, ToLocaleString };

// Shared by toString, toLocaleString and join. It writes a sparse array from its stored indexes
// when no conversion can run script, and otherwise goes position by position, since a conversion
// may change the object on the way.
JSValue joinElements(ExecState *exec, JSObject *object, const UString &separator,
                     ElementConversion conversion)
{
    TimeoutPoll poll(exec);
    // Must live until the function returns: converting an element that is itself an array comes
    // back into this function, and the nested call has to find the outer array still marked.
    ArrayJoinGuard guard(exec, object);
    if (guard.refused())
        return jsUndefined();
    if (guard.isCycle())
        return jsString(exec, UString(""));
    double length = lengthOf(exec, object);
    if (exec->hadException())
        return jsUndefined();
    // The separators alone may be longer than any string: refused before anything is built.
    if (length > 1 && static_cast<uint64_t>(length - 1) * static_cast<uint64_t>(separator.size()) >
                          static_cast<uint64_t>(UStringImpl::maxLength))
        return throwOutOfMemoryError(exec);
    StringBuilder builder;
    StoredIndexes stored;
    // toLocaleString is kept out because it looks up a method on each element, which script can
    // replace. Objects are kept out for the same reason: script run by their conversion could add
    // or remove elements, and the collected indexes would no longer be complete.
    if (conversion == ElementConversion::ToString && stored.collect(exec, object, 0, length) &&
        !stored.holdsObjects()) {
        // The holes join as empty texts: only the separators before each element are written.
        unsigned separatorsWritten = 0;
        // Brings the separators written so far up to count, which for an element at index n is n.
        // With a length of 100000 and elements at 3 and 7, it writes 3 separators, then 4, and
        // after the last element 99992 more.
        auto writeSeparatorsUpTo = [&](unsigned count) {
            // With an empty separator there is nothing to append, so the count jumps ahead and the
            // loop below, possibly billions of rounds long, does not run.
            if (separator.isEmpty())
                separatorsWritten = count;
            for (; separatorsWritten < count && !builder.hasOverflowed() && !poll.tick(); ++separatorsWritten)
                builder.append(separator);
        };
        for (uint32_t index : stored.indexes()) {
            writeSeparatorsUpTo(index);
            // The index may come from a prototype, so this is an ordinary read through the chain,
            // not one of the object's own storage.
            JSValue element = object->get(exec, index);
            if (!element.isUndefinedOrNull())
                builder.append(element.toString(exec));
        }
        // Covers the trailing holes. length - 1 cannot go below zero here, because collect refuses
        // short ranges, including an empty one.
        writeSeparatorsUpTo(length - 1);
        if (poll.shouldStop())
            return jsUndefined();
        UString result = builder.release(exec);
        if (exec->hadException())
            return jsUndefined();
        return jsString(exec, result);
    }
    Identifier toLocaleStringName(exec, "toLocaleString");
    for (double k = 0; k < length && !poll.tick(); ++k) {
        if (k)
            builder.append(separator);
        // Further appending is pointless once the text is too long; release below is then left to
        // report it, which is why an exception test follows it.
        if (builder.hasOverflowed())
            break;
        JSValue element = getAt(exec, object, k);
        if (exec->hadException())
            return jsUndefined();
        // Holes, undefined and null add no text, but their separator is already written: [1, null,
        // 3] joins as "1,,3".
        if (!element || element.isUndefinedOrNull())
            continue;
        UString text;
        if (conversion == ElementConversion::ToLocaleString) {
            // The method is looked up on the object form of the element, so numbers and strings
            // find theirs on their prototypes, but it is called with the original element as this.
            JSObject *elementObject = element.toObject(exec);
            JSValue function =
                exec->hadException() ? JSValue() : elementObject->get(exec, toLocaleStringName);
            if (exec->hadException())
                return jsUndefined();
            CallData callData;
            CallType callType = function.getCallData(callData);
            if (callType != CallTypeNone)
                text = call(exec, function, callType, callData, element, ArgList()).toString(exec);
            else
                text = element.toString(exec);
        } else
            text = element.toString(exec);
        // One test covers each way of converting above. It has to come before the append so that
        // no text from a failed conversion is used.
        if (exec->hadException())
            return jsUndefined();
        builder.append(text);
    }
    UString result = builder.release(exec);
    if (exec->hadException())
        return jsUndefined();
    return jsString(exec, result);
}

// The callback, its this value and the length for the iteration functions; false with a TypeError
// pending when the callback cannot be called.
struct IterationSetup {
    // Filled by setUpIteration and only read afterwards. The length is fixed before the first
    // callback, so elements a callback adds beyond it are not visited.
    JSValue function;
    CallType callType = CallTypeNone;
    CallData callData;
    JSValue applyThis;
    double length = 0;
};

bool setUpIteration(ExecState *exec, JSObject *thisObject, const ArgList &args, IterationSetup &setup)
{
    // The length is read (running any getter) before the callback is checked.
    setup.length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return false;
    // A missing callback reads as undefined, which cannot be called, and so ends in the TypeError
    // below like any other value that is not a function.
    setup.function = args.at(0);
    setup.callType = setup.function.getCallData(setup.callData);
    if (setup.callType == CallTypeNone) {
        throwError(exec, TypeError);
        return false;
    }
    // A missing, undefined or null this argument becomes the global this; a primitive is wrapped
    // once here, so all calls receive the same object.
    JSValue thisArgument = args.at(1);
    setup.applyThis = thisArgument.isUndefinedOrNull() ? JSValue(exec->globalThisValue())
                                                       : JSValue(thisArgument.toObject(exec));
    return !exec->hadException();
}

// Element k: straight from the vector of an exact array while it holds a value there.
JSValue elementForIteration(ExecState *exec, JSObject *object, double k)
{
    // canGetIndex is asked anew for each element because a callback may have changed the array
    // since the last one. When it says no, the ordinary read also finds elements on the
    // prototypes.
    if (isJSArray(object) && asArray(object)->canGetIndex(static_cast<unsigned>(k)))
        return asArray(object)->getIndex(static_cast<unsigned>(k));
    return getAt(exec, object, k);
}

// The ordinary call, used when no prepared frame is available. It passes the same three arguments,
// in the same order, as the prepared one in iterate.
JSValue callWithElement(ExecState *exec, const IterationSetup &setup, JSValue element, double k,
                        JSObject *thisObject)
{
    MarkedArgumentBuffer arguments;
    arguments.append(element);
    arguments.append(jsNumber(exec, k));
    arguments.append(thisObject);
    return call(exec, setup.function, setup.callType, setup.callData, setup.applyThis, arguments);
}

// Chooses in iterate what is allocated before the walk, what is done with each callback result and
// what is answered at the end.
enum class IterationKind { Every, Some, ForEach, Map, Filter };

// The common body of every, some, forEach, map and filter. The differences between them lie only
// in the result array and the two switches on kind; the order of setup, reading, calling and
// exception tests is the same.
JSValue iterate(ExecState *exec, JSValue thisValue, const ArgList &args, IterationKind kind)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    IterationSetup setup;
    if (!setUpIteration(exec, thisObject, args, setup))
        return jsUndefined();

    JSArray *resultArray = nullptr;
    // map gives its result the full length at once, so holes survive: mapping [1, , 3] gives
    // length 3 with nothing at 1. filter starts from an empty array because its final length is
    // not known yet.
    if (kind == IterationKind::Map) {
        if (setup.length > maxLengthAsDouble)
            return throwError(exec, RangeError, "Invalid array length.");
        resultArray = constructEmptyArray(exec, static_cast<unsigned>(setup.length));
    } else if (kind == IterationKind::Filter) {
        resultArray = constructEmptyArray(exec);
    }
    // The next free place in filter's result, separate from k so that kept elements are packed:
    // keeping the values above 4 of [5, 1, 8] stores 5 at 0 and 8 at 1.
    unsigned filterIndex = 0;

    // A script callback over an exact array runs in one frame prepared for all the calls.
    std::unique_ptr<CachedCall> cachedCall;
    // CachedCall gets the address of this variable and reports through it, both when it is built
    // and on each call. Its content must be handed to exec by hand, or the tests for a pending
    // exception would miss it.
    JSValue cachedCallException;
    if (setup.callType == CallTypeJS && isJSArray(thisObject) && setup.function.isObject(&JSFunction::info)) {
        cachedCall.reset(new CachedCall(exec, asFunction(setup.function), 3, &cachedCallException));
        if (cachedCallException) {
            exec->setException(cachedCallException);
            return jsUndefined();
        }
    }

    // A sparse array's stored indexes are visited; an array-like longer than 2^32 - 1 is walked
    // position by position.
    const bool walkStored = setup.length <= 4294967295.0;
    // When the length does not fit the cursor's unsigned positions, the cursor is built with 0 and
    // never asked. At the greatest length that fits, the last position plus one is 4294967295,
    // which an unsigned still holds.
    StoredIndexCursor cursor(exec, thisObject, walkStored ? static_cast<unsigned>(setup.length) : 0u);
    for (double k = walkStored ? cursor.first() : 0; k < setup.length && !poll.shouldStop();
         k = walkStored ? cursor.next(static_cast<unsigned>(k)) : k + 1) {
        JSValue element = elementForIteration(exec, thisObject, k);
        if (exec->hadException())
            break;
        // A hole: the callback is not called. The cursor's plain walk passes over holes too, so
        // the test is needed even for an array that began as sparse.
        if (!element)
            continue;
        JSValue result;
        if (cachedCall) {
            // this and all three arguments are set again before every call, since the callback
            // runs in that same frame and can assign to its parameters.
            cachedCall->setThis(setup.applyThis);
            cachedCall->setArgument(0, element);
            cachedCall->setArgument(1, jsNumber(exec, k));
            cachedCall->setArgument(2, thisObject);
            result = cachedCall->call();
            if (cachedCallException)
                exec->setException(cachedCallException);
        } else
            result = callWithElement(exec, setup, element, k, thisObject);
        // Must come before the switch: the result of a call that threw must neither decide every
        // or some nor be stored.
        if (exec->hadException())
            break;
        switch (kind) {
        case IterationKind::Every:
            if (!result.toBoolean(exec))
                return jsBoolean(false);
            break;
        case IterationKind::Some:
            if (result.toBoolean(exec))
                return jsBoolean(true);
            break;
        case IterationKind::ForEach:
            break;
        case IterationKind::Map:
            // The cast is exact, because map has refused lengths above 2^32 - 1 and k is below the
            // length.
            resultArray->put(exec, static_cast<unsigned>(k), result);
            break;
        case IterationKind::Filter:
            if (result.toBoolean(exec))
                resultArray->put(exec, filterIndex++, element);
            break;
        }
    }
    // Reached when the walk ends without an early answer: every has met no false result and some
    // no true one, which also gives true and false for an empty array. A break on an exception
    // arrives here as well.
    switch (kind) {
    case IterationKind::Every:
        return jsBoolean(true);
    case IterationKind::Some:
        return jsBoolean(false);
    case IterationKind::ForEach:
        return jsUndefined();
    case IterationKind::Map:
    case IterationKind::Filter:
        break;
    }
    return resultArray;
}

// One body for both directions: the loops count steps, and position turns a step into the index to
// read. The length is read once, before the callback is checked, and later changes do not move the
// end.
JSValue reduce(ExecState *exec, JSValue thisValue, const ArgList &args, bool fromTheRight)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    JSValue function = args.at(0);
    CallData callData;
    CallType callType = function.getCallData(callData);
    if (callType == CallTypeNone)
        return throwError(exec, TypeError);
    // An empty object has no element to start from. One made up only of holes is found out later,
    // after the search for a first element.
    if (!length && args.size() < 2)
        return throwError(exec, TypeError);

    // Positions run 0, 1, ... from the left, or length - 1, length - 2, ... from the right.
    auto position = [&](double step) { return fromTheRight ? length - 1 - step : step; };
    double step = 0;
    JSValue accumulator;
    // Goes by the number of arguments, not their value: an explicit undefined is a starting value,
    // so reducing an empty array with it answers undefined and throws nothing.
    if (args.size() >= 2)
        accumulator = args.at(1);
    else {
        // The first element present becomes the accumulator. The step is still advanced after it
        // is found, so the main loop starts behind it: for [ , 5, 7] the search ends with 5 and
        // step 2, and the first call receives 5 and 7.
        for (; step < length && !accumulator && !poll.tick(); ++step) {
            accumulator = elementForIteration(exec, thisObject, position(step));
            if (exec->hadException())
                return jsUndefined();
        }
        if (!accumulator)
            return throwError(exec, TypeError);
    }
    for (; step < length && !poll.tick(); ++step) {
        double k = position(step);
        JSValue element = elementForIteration(exec, thisObject, k);
        if (exec->hadException())
            return jsUndefined();
        if (!element)
            continue;
        MarkedArgumentBuffer arguments;
        arguments.append(accumulator);
        arguments.append(element);
        arguments.append(jsNumber(exec, k));
        arguments.append(thisObject);
        // The callback's this is null (a script callback turns it into the global this itself).
        accumulator = callWithThisAsGiven(exec, function, callType, callData, jsNull(), arguments);
        if (exec->hadException())
            return jsUndefined();
    }
    return accumulator;
}

// A script function whose compiled body is exactly `return a - b;` for its two parameters. A body
// not yet compiled is not recognised: its first sort calls it and compiles it.
bool isNumericComparator(const CallData &callData)
{
    FunctionCodeBlock *codeBlock =
        callData.js.functionExecutable ? callData.js.functionExecutable->codeBlock() : nullptr;
    return codeBlock && codeBlock->isNumericCompareFunction();
}

} // namespace

// Binds the script names to the functions, whose addresses are stored as integers to fit the row
// type. DontEnum keeps them out of for-in loops over arrays. The last number in a row is the
// argument count the standard gives as the function's length. The row with a null name closes the
// list and must stay last.
static const HashTableValue arrayTableRows[] = {
    {"toString", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncToString), 0},
    {"toLocaleString", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncToLocaleString), 0},
    {"concat", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncConcat), 1},
    {"join", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncJoin), 1},
    {"pop", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncPop), 0},
    {"push", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncPush), 1},
    {"reverse", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncReverse), 0},
    {"shift", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncShift), 0},
    {"slice", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncSlice), 2},
    {"sort", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncSort), 1},
    {"splice", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncSplice), 2},
    {"unshift", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncUnShift), 1},
    {"every", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncEvery), 1},
    {"forEach", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncForEach), 1},
    {"some", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncSome), 1},
    {"indexOf", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncIndexOf), 1},
    {"lastIndexOf", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncLastIndexOf), 1},
    {"filter", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncFilter), 1},
    {"reduce", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncReduce), 1},
    {"reduceRight", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncReduceRight), 1},
    {"map", DontEnum | Function, reinterpret_cast<intptr_t>(arrayProtoFuncMap), 1},
    {nullptr, 0, 0, 0},
};

const HashTable arrayTable = {0, 63, arrayTableRows, nullptr};

// Answers the table held by the global object in use, or null when there is none; the lookups
// below then see only what a plain array has.
static const HashTable *arrayTableOf(ExecState *exec)
{
    JSGlobalObject *globalObject = exec->lexicalGlobalObject();
    return globalObject ? globalObject->arrayTable() : nullptr;
}

// With JSArray's info as parent, Array.prototype passes the inherits tests in this file: isArray
// answers true for it and concat spreads it. Comparisons with JSArray's own info still tell the
// two apart, as in sort.
const ClassInfo ArrayPrototype::info = {"Array", &JSArray::info, nullptr, arrayTableOf};

ArrayPrototype::ArrayPrototype(ExecState *, RefPtr<Structure> structure) : JSArray(std::move(structure)) {}

// Consults the same table as getOwnPropertyDescriptor below. The two have to agree, or a function
// could be read from the prototype and yet have no descriptor.
bool ArrayPrototype::getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot)
{
    if (const HashTable *table = arrayTableOf(exec))
        return getStaticFunctionSlot<JSArray>(exec, table, this, propertyName, slot);
    return JSArray::getOwnPropertySlot(exec, propertyName, slot);
}

bool ArrayPrototype::getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                              PropertyDescriptor &descriptor)
{
    if (const HashTable *table = arrayTableOf(exec))
        return getStaticFunctionDescriptor<JSArray>(exec, table, this, propertyName, descriptor);
    return JSArray::getOwnPropertyDescriptor(exec, propertyName, descriptor);
}

// Unlike get, tells a missing property from one that holds undefined: missing gives the empty
// value. The walks in this file rely on that difference to recognise holes.
JSValue getProperty(ExecState *exec, JSObject *object, unsigned index)
{
    PropertySlot slot(object);
    if (!object->getPropertySlot(exec, index, slot))
        return JSValue();
    return slot.getValue(exec, index);
}

// Generic: the object's own join, or Object.prototype.toString when it has none it could call.
JSValue arrayProtoFuncToString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue join = thisObject->get(exec, Identifier(exec, "join"));
    if (exec->hadException())
        return jsUndefined();
    CallData callData;
    CallType callType = join.getCallData(callData);
    // With the built-in join still in place the call is skipped and the work done directly, with
    // the comma join would use when given no argument. A replaced join goes through the ordinary
    // call below.
    if (callType == CallTypeHost && callData.native.function == arrayProtoFuncJoin)
        return joinElements(exec, thisObject, UString(","), ElementConversion::ToString);
    if (callType == CallTypeNone)
        return objectProtoFuncToString(exec, nullptr, thisObject, ArgList());
    return call(exec, join, callType, callData, thisObject, ArgList());
}

JSValue arrayProtoFuncToLocaleString(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    return joinElements(exec, thisObject, UString(","), ElementConversion::ToLocaleString);
}

JSValue arrayProtoFuncJoin(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    // Only undefined, given or missing, means a comma. Any other value is converted to text, so
    // joining [1, 2] with null gives "1null2".
    UString separator = args.at(0).isUndefined() ? UString(",") : args.at(0).toString(exec);
    if (exec->hadException())
        return jsUndefined();
    return joinElements(exec, thisObject, separator, ElementConversion::ToString);
}

JSValue arrayProtoFuncConcat(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSArray *result = constructEmptyArray(exec);
    double offset = 0;
    JSValue current = thisObject;
    // Goes round once for this and once for each argument: the body handles current and then
    // fetches the next, leaving when i has reached the argument count. For [1].concat([2, 3], 4)
    // the offset runs 0, 1, 3 and ends at 4.
    for (size_t i = 0;; ++i) {
        if (current.inherits(&JSArray::info)) {
            JSObject *source = asObject(current);
            // Read once, so a getter that changes the source while it is copied does not move the
            // end. The offset then grows by this same number, whatever was found.
            unsigned length = asArray(source)->length();
            auto copyElement = [&](unsigned k) {
                JSValue element = getProperty(exec, source, k);
                // A hole is not stored but still takes up its place, because k is added to the
                // offset of the source.
                if (element && !exec->hadException())
                    storeInResult(exec, result, offset + k, element);
            };
            StoredIndexes stored;
            if (!exec->hadException() && stored.collect(exec, source, 0, length)) {
                for (size_t i = 0; i < stored.indexes().size() && !poll.shouldStop(); ++i)
                    copyElement(stored.indexes()[i]);
            } else {
                for (unsigned k = 0; k < length && !poll.shouldStop(); ++k)
                    copyElement(k);
            }
            offset += length;
        } else {
            storeInResult(exec, result, offset, current);
            offset += 1;
        }
        if (exec->hadException())
            return jsUndefined();
        if (i == args.size())
            break;
        current = args.at(i);
    }
    if (offset > maxLengthAsDouble)
        return throwError(exec, RangeError, "Invalid array length.");
    // Needed for holes at the end: no element was stored there, so without this the result would
    // be too short.
    result->setLength(static_cast<unsigned>(offset));
    return result;
}

JSValue arrayProtoFuncPop(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    // The quick way only where the last element is stored (a hole reads through the prototypes)
    // and the storage holds plain values.
    if (isJSArray(thisValue)) {
        JSArray *array = asArray(thisValue);
        // The zero test has to come first, because length() - 1 for an empty array would wrap
        // round to 4294967295.
        if (array->hasOnlyPlainElements() && (!array->length() || array->canGetIndex(array->length() - 1)))
            return array->pop();
    }
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    if (!length) {
        // The length is written even when there was nothing to remove, so popping from an object
        // without a length gives it one of 0.
        setLength(exec, thisObject, 0);
        return jsUndefined();
    }
    JSValue result = getAt(exec, thisObject, length - 1);
    // Read, then delete, then shorten, each only if the step before succeeded. A refused delete
    // leaves the length as it was.
    if (exec->hadException() || !deleteAt(exec, thisObject, length - 1) ||
        !setLength(exec, thisObject, length - 1))
        return jsUndefined();
    return result ? result : jsUndefined();
}

JSValue arrayProtoFuncPush(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    // One argument on an exact array is the common case and needs no length read or write through
    // properties. Several arguments, or another object, take the general way below.
    if (isJSArray(thisValue) && args.size() == 1) {
        JSArray *array = asArray(thisValue);
        array->push(exec, args.at(0));
        if (exec->hadException())
            return jsUndefined();
        return jsNumber(exec, array->length());
    }
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    if (length + static_cast<double>(args.size()) > maxArrayLikeLength)
        return throwError(exec, TypeError, "Invalid array length.");
    // The values go in before the length, in order, and the first refusal ends the call. Values
    // already stored then remain, with the length not yet updated.
    for (size_t n = 0; n < args.size(); ++n) {
        if (!putAt(exec, thisObject, length + static_cast<double>(n), args.at(n)))
            return jsUndefined();
    }
    double newLength = length + static_cast<double>(args.size());
    if (!setLength(exec, thisObject, newLength))
        return jsUndefined();
    return jsNumber(exec, newLength);
}

JSValue arrayProtoFuncReverse(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    // Rounded down, so the centre element of an odd length stays where it is: a length of 5 gives
    // 2, and the pairs are 0 with 4 and 1 with 3.
    double middle = std::floor(length / 2);
    // Swaps position k with its mirror; false once an exception is pending.
    auto swapWithMirror = [&](double k) {
        double mirror = length - k - 1;
        // Both ends are read before either is written, since the first write destroys a value the
        // second needs. If only one end is a hole, the hole changes sides too.
        JSValue lower = getAt(exec, thisObject, k);
        JSValue upper = getAt(exec, thisObject, mirror);
        if (exec->hadException())
            return false;
        return putOrDeleteAt(exec, thisObject, k, upper) && putOrDeleteAt(exec, thisObject, mirror, lower);
    };
    StoredIndexes stored;
    if (stored.collect(exec, thisObject, 0, length)) {
        // A pair with neither end stored is two holes: swapping them changes nothing.
        Vector<uint32_t> lowerEnds;
        // Each stored index is turned into the lower end of its pair. With a length of 100000,
        // index 99990 gives 9. The centre of an odd length passes neither test and is left out.
        for (uint32_t index : stored.indexes()) {
            if (index < middle)
                lowerEnds.append(index);
            else if (length - index - 1 < middle)
                lowerEnds.append(static_cast<uint32_t>(length - index - 1));
        }
        // When both ends of a pair are stored its lower end is listed twice, and a second swap
        // would undo the first. unique needs the sorted order, and the loop stops at last because
        // the vector itself is not shortened.
        std::sort(lowerEnds.begin(), lowerEnds.end());
        uint32_t *last = std::unique(lowerEnds.begin(), lowerEnds.end());
        for (uint32_t *k = lowerEnds.begin(); k != last && !poll.shouldStop() && swapWithMirror(*k); ++k) {
        }
        return thisObject;
    }
    for (double k = 0; k < middle && !poll.shouldStop() && swapWithMirror(k); ++k) {
    }
    return thisObject;
}

JSValue arrayProtoFuncShift(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    // Nothing to move or delete, and length - 1 would be negative. The length is still written, as
    // in pop.
    if (!length) {
        setLength(exec, thisObject, 0);
        return jsUndefined();
    }
    // Has to be read before the moves, the first of which overwrites position 0. get answers
    // undefined for a missing element, so the result needs no test at the end.
    JSValue result = thisObject->get(exec, 0u);
    // Moves position k down by one; false once an exception is pending.
    auto moveDown = [&](double k) { return moveElement(exec, thisObject, k, k - 1); };
    StoredIndexes stored;
    if (!exec->hadException() && stored.collect(exec, thisObject, 0, length)) {
        // A step moves a stored element or deletes one that is stored: every other step moves a
        // hole onto a hole. The moves only write below the position being read.
        Vector<uint32_t> steps;
        // An element at 5 needs two steps: step 5 copies it to 4, and step 6 brings what is at 6,
        // perhaps a hole, down onto 5. Index 0 has only the second step, and the last index only
        // the first.
        for (uint32_t index : stored.indexes()) {
            if (index >= 1)
                steps.append(index);
            if (index + 1 < length)
                steps.append(index + 1);
        }
        // Ascending order matters: step 5 has to read the element before step 6 writes over it.
        // Neighbouring elements ask for the same step, which unique leaves once.
        std::sort(steps.begin(), steps.end());
        uint32_t *last = std::unique(steps.begin(), steps.end());
        for (uint32_t *k = steps.begin(); k != last && !poll.shouldStop() && moveDown(*k); ++k) {
        }
    } else {
        for (double k = 1; k < length && !poll.shouldStop() && moveDown(k); ++k) {
        }
    }
    // After the moves the last position still holds its old element, now also stored one below, so
    // it is deleted before the length goes down.
    if (exec->hadException() || !deleteAt(exec, thisObject, length - 1) ||
        !setLength(exec, thisObject, length - 1))
        return jsUndefined();
    return result;
}

JSValue arrayProtoFuncUnShift(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    double count = static_cast<double>(args.size());
    double newLength = length + count;
    // Refused before anything moves, so a too long result leaves the object as it was.
    if (newLength > maxLengthAsDouble && thisObject->inherits(&JSArray::info))
        return throwError(exec, RangeError, "Invalid array length.");
    if (newLength > maxArrayLikeLength)
        return throwError(exec, TypeError, "Invalid array length.");
    // Moves position `from` up by count; false once an exception is pending.
    auto moveUp = [&](double from) { return moveElement(exec, thisObject, from, from + count); };
    // Without arguments nothing moves, and both branches are passed over; the length is still
    // written at the end.
    StoredIndexes stored;
    if (count && stored.collect(exec, thisObject, 0, length)) {
        // A step moves a stored element or deletes one that is stored, highest first: the moves
        // only write above the position being read.
        Vector<uint32_t> steps;
        // With two arguments, an element at 10 needs step 10, which copies it to 12, and step 8,
        // which brings what is at 8 up onto 10. An element at 1 needs only the first, because an
        // argument is about to be written over position 1.
        for (uint32_t index : stored.indexes()) {
            steps.append(index);
            if (index >= count)
                steps.append(index - static_cast<uint32_t>(count));
        }
        std::sort(steps.begin(), steps.end());
        uint32_t *last = std::unique(steps.begin(), steps.end());
        // Goes from last down to the start, so from[-1] is the highest step left. Step 10 must
        // read its element before step 8 replaces it.
        for (uint32_t *from = last; from != steps.begin() && !poll.shouldStop() && moveUp(from[-1]); --from) {
        }
    } else if (count) {
        // Highest position first, for the same reason: going upwards, the first move would
        // overwrite an element not yet read.
        for (double k = length; k > 0 && !poll.shouldStop() && moveUp(k - 1); --k) {
        }
    }
    // Only now are the lowest positions free. The arguments keep their order, the first one
    // landing at 0.
    for (size_t k = 0; k < args.size() && !exec->hadException(); ++k)
        putAt(exec, thisObject, static_cast<double>(k), args.at(k));
    if (exec->hadException() || !setLength(exec, thisObject, newLength))
        return jsUndefined();
    return jsNumber(exec, newLength);
}

JSValue arrayProtoFuncSlice(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    double relativeStart = args.at(0).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    // With a length of 5, slice(-3, -1) gives begin 2 and end 4, so two elements. An end before
    // the beginning gives a count of 0 and an empty array.
    double begin = clampedIndex(relativeStart, length);
    double end = length;
    if (!args.at(1).isUndefined()) {
        double relativeEnd = args.at(1).toInteger(exec);
        if (exec->hadException())
            return jsUndefined();
        end = clampedIndex(relativeEnd, length);
    }
    double count = std::max(end - begin, 0.0);
    if (count > maxLengthAsDouble)
        return throwError(exec, RangeError, "Invalid array length.");
    JSArray *result = constructEmptyArray(exec);
    auto copyElement = [&](double k) {
        JSValue element = getAt(exec, thisObject, k);
        // The result's positions start at 0, hence k - begin. The limit on count above keeps each
        // of them a valid index, so the cast is exact.
        if (element && !exec->hadException())
            result->put(exec, static_cast<unsigned>(k - begin), element);
    };
    StoredIndexes stored;
    if (stored.collect(exec, thisObject, begin, end)) {
        for (size_t i = 0; i < stored.indexes().size() && !poll.shouldStop(); ++i)
            copyElement(stored.indexes()[i]);
    } else {
        for (double k = begin; k < end && !poll.shouldStop(); ++k)
            copyElement(k);
    }
    if (exec->hadException())
        return jsUndefined();
    // Puts alone would lose holes at the end of the range; the result is as long as the range
    // itself.
    result->setLength(static_cast<unsigned>(count));
    return result;
}

// Without arguments nothing is removed; with a start alone, everything from it on.
JSValue arrayProtoFuncSplice(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException())
        return jsUndefined();
    double relativeStart = args.at(0).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    // From here on begin lies within 0 ... length, so length - begin is never negative and bounds
    // the number of elements that can be removed.
    double begin = clampedIndex(relativeStart, length);

    double deleteCount = args.size() == 1 ? length - begin : 0;
    if (args.size() > 1) {
        double requested = args.at(1).toInteger(exec);
        if (exec->hadException())
            return jsUndefined();
        deleteCount = std::min(std::max(requested, 0.0), length - begin);
    }
    double itemCount = args.size() > 2 ? static_cast<double>(args.size() - 2) : 0;
    // For five elements and splice(1, 2, x), begin is 1, two are removed, one is added and the new
    // length is 4.
    double newLength = length - deleteCount + itemCount;
    // Refused before anything moves, so a too long result leaves the object as it was.
    if (deleteCount > maxLengthAsDouble ||
        (newLength > maxLengthAsDouble && thisObject->inherits(&JSArray::info)))
        return throwError(exec, RangeError, "Invalid array length.");
    if (newLength > maxArrayLikeLength)
        return throwError(exec, TypeError, "Invalid array length.");

    // The removed elements are copied out before any move, since the moves and the new items write
    // over their places.
    JSArray *result = constructEmptyArray(exec);
    for (double k = 0; k < deleteCount && !poll.shouldStop(); ++k) {
        JSValue element = getAt(exec, thisObject, begin + k);
        if (element && !exec->hadException())
            storeInResult(exec, result, k, element);
    }
    if (exec->hadException())
        return jsUndefined();
    result->setLength(static_cast<unsigned>(deleteCount));

    if (itemCount < deleteCount) {
        // The gap shrinks, so the tail moves down, lowest position first. In the example with five
        // elements and splice(1, 2, x), 3 goes to 2 and 4 to 3.
        for (double k = begin; k < length - deleteCount && !exec->hadException() && !poll.shouldStop(); ++k)
            moveElement(exec, thisObject, k + deleteCount, k + itemCount);
        // Deletes what the tail left behind, from the old end down to the new length: position 4
        // in the same example.
        for (double k = length; k > newLength && !exec->hadException() && !poll.shouldStop(); --k)
            deleteAt(exec, thisObject, k - 1);
    } else if (itemCount > deleteCount) {
        // The gap grows, so the tail moves up, highest position first to avoid overwriting
        // elements still to be read. For five elements and splice(1, 1, x, y), 4 goes to 5, 3 to 4
        // and 2 to 3.
        for (double k = length - deleteCount; k > begin && !exec->hadException() && !poll.shouldStop(); --k)
            moveElement(exec, thisObject, k + deleteCount - 1, k + itemCount - 1);
    }
    // The new items are the arguments from the third on. The moves have made room for exactly that
    // many at begin; with equal counts no move was needed.
    for (size_t k = 0; k + 2 < args.size() && !exec->hadException(); ++k)
        putAt(exec, thisObject, begin + static_cast<double>(k), args.at(k + 2));
    if (exec->hadException() || !setLength(exec, thisObject, newLength))
        return jsUndefined();
    return result;
}

JSValue arrayProtoFuncSort(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    JSValue function = args.at(0);
    CallData callData;
    CallType callType = function.getCallData(callData);
    // A comparator starts a run of calls into script, which sees the time zone as it is now.
    if (callType != CallTypeNone)
        exec->globalData().resetDateCache();

    // Only an exact array whose storage holds plain values may be sorted by its own methods.
    // Array.prototype and array-likes fail the first test, which also has to pass before asArray
    // is used.
    if (thisObject->classInfo() == &JSArray::info && asArray(thisObject)->hasOnlyPlainElements()) {
        JSArray *array = asArray(thisObject);
        if (callType == CallTypeNone)
            array->sort(exec);
        else if (callType == CallTypeJS && isNumericComparator(callData))
            array->sortNumeric(exec, function, callType, callData);
        else
            array->sort(exec, function, callType, callData);
        return thisObject;
    }

    // Any other object: a selection sort through ordinary gets and puts.
    double length = lengthOf(exec, thisObject);
    if (exec->hadException() || !length)
        return thisObject;
    JSValue globalThis = exec->globalThisValue();
    // Each pass puts the smallest remaining element at i by one swap. For [3, 1, 2] the first pass
    // swaps 3 and 1, and the second swaps 3 and 2. The number of comparisons grows with the square
    // of the length.
    for (double i = 0; i < length - 1 && !poll.shouldStop(); ++i) {
        JSValue first = getAt(exec, thisObject, i);
        if (!first)
            first = jsUndefined();
        double minimumIndex = i;
        JSValue minimum = first;
        for (double j = i + 1; j < length && !poll.shouldStop(); ++j) {
            JSValue candidate = getAt(exec, thisObject, j);
            // Holes and undefined are never chosen as the minimum, so they end up behind all other
            // values without the comparator seeing them.
            if (exec->hadException() || !candidate || candidate.isUndefined())
                continue;
            double comparison;
            // Any defined candidate beats an undefined minimum, and the comparator is not asked.
            if (minimum.isUndefined())
                comparison = -1;
            else if (callType != CallTypeNone) {
                MarkedArgumentBuffer arguments;
                arguments.append(candidate);
                arguments.append(minimum);
                comparison = call(exec, function, callType, callData, globalThis, arguments).toNumber(exec);
            } else
                comparison = candidate.toString(exec) < minimum.toString(exec) ? -1 : 1;
            // Strictly below zero: on a tie, or when the comparator gives NaN, the earlier minimum
            // stays.
            if (comparison < 0) {
                minimumIndex = j;
                minimum = candidate;
            }
        }
        // Tested before the swap, so a comparator that throws cannot cause a write based on its
        // result. Swaps of earlier passes remain.
        if (exec->hadException())
            break;
        // The second write happens only if the first succeeded. A hole at i was read as undefined,
        // so after a swap the other position holds a stored undefined.
        if (minimumIndex > i && putAt(exec, thisObject, i, minimum))
            putAt(exec, thisObject, minimumIndex, first);
    }
    return thisObject;
}

JSValue arrayProtoFuncEvery(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return iterate(exec, thisValue, args, IterationKind::Every);
}
JSValue arrayProtoFuncSome(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return iterate(exec, thisValue, args, IterationKind::Some);
}
JSValue arrayProtoFuncForEach(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return iterate(exec, thisValue, args, IterationKind::ForEach);
}
JSValue arrayProtoFuncMap(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return iterate(exec, thisValue, args, IterationKind::Map);
}
JSValue arrayProtoFuncFilter(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return iterate(exec, thisValue, args, IterationKind::Filter);
}
JSValue arrayProtoFuncReduce(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return reduce(exec, thisValue, args, false);
}
JSValue arrayProtoFuncReduceRight(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    return reduce(exec, thisValue, args, true);
}

// An empty object answers -1 before fromIndex is converted; a found index is never -0.
JSValue arrayProtoFuncIndexOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException() || !length)
        return exec->hadException() ? jsUndefined() : jsNumber(exec, -1);
    double fromIndex = args.at(1).toInteger(exec);
    if (exec->hadException())
        return jsUndefined();
    // Adding 0.0 turns -0 into 0. A start at or beyond the length is not clamped: the range is
    // then empty, collect refuses it and the loop below does not run.
    double index = fromIndex < 0 ? std::max(fromIndex + length, 0.0) : fromIndex + 0.0;
    JSValue searchElement = args.at(0);
    StoredIndexes stored;
    if (stored.collect(exec, thisObject, index, length)) {
        for (size_t i = 0; i < stored.indexes().size() && !poll.tick(); ++i) {
            JSValue element = getProperty(exec, thisObject, stored.indexes()[i]);
            // The test for a hole comes before the comparison, so searching for undefined finds
            // stored undefined values but not holes. Strict equality also means that NaN is never
            // found.
            if (element && JSValue::strictEqual(exec, searchElement, element))
                return jsNumber(exec, stored.indexes()[i]);
        }
        return poll.shouldStop() ? jsUndefined() : jsNumber(exec, -1);
    }
    for (; index < length && !poll.tick(); ++index) {
        JSValue element = getAt(exec, thisObject, index);
        if (exec->hadException())
            return jsUndefined();
        if (element && JSValue::strictEqual(exec, searchElement, element))
            return jsNumber(exec, index);
    }
    return jsNumber(exec, -1);
}

JSValue arrayProtoFuncLastIndexOf(ExecState *exec, JSObject *, JSValue thisValue, const ArgList &args)
{
    TimeoutPoll poll(exec);
    JSObject *thisObject = thisObjectForBuiltin(exec, thisValue);
    if (exec->hadException())
        return jsUndefined();
    double length = lengthOf(exec, thisObject);
    if (exec->hadException() || !length)
        return exec->hadException() ? jsUndefined() : jsNumber(exec, -1);
    double index = length - 1;
    // Goes by the number of arguments: without a second one the search starts at the end, but an
    // explicit undefined converts to 0 and leaves only position 0 to look at.
    if (args.size() > 1) {
        double fromIndex = args.at(1).toInteger(exec);
        if (exec->hadException())
            return jsUndefined();
        // A negative start may stay negative, and then nothing is searched: with a length of 4, -6
        // gives -2 and the answer is -1.
        index = fromIndex < 0 ? fromIndex + length : std::min(fromIndex + 0.0, length - 1);
    }
    JSValue searchElement = args.at(0);
    StoredIndexes stored;
    // The end of the range is exclusive, hence index + 1 to include the starting position itself.
    // The sign is tested first because a negative index leaves nothing to collect.
    if (index >= 0 && stored.collect(exec, thisObject, 0, index + 1)) {
        // The indexes are in ascending order, so they are read from the back to meet the last
        // match first. Counting i down to 1 and using i - 1 keeps the unsigned counter from
        // wrapping.
        for (size_t i = stored.indexes().size(); i > 0 && !poll.tick(); --i) {
            JSValue element = getProperty(exec, thisObject, stored.indexes()[i - 1]);
            if (element && JSValue::strictEqual(exec, searchElement, element))
                return jsNumber(exec, stored.indexes()[i - 1]);
        }
        return poll.shouldStop() ? jsUndefined() : jsNumber(exec, -1);
    }
    for (; index >= 0 && !poll.tick(); --index) {
        JSValue element = getAt(exec, thisObject, index);
        if (exec->hadException())
            return jsUndefined();
        if (element && JSValue::strictEqual(exec, searchElement, element))
            return jsNumber(exec, index);
    }
    return jsNumber(exec, -1);
}

// A single number is a length, and anything else is a list of elements: 3 makes an array of three
// holes, while the string "3" makes an array with one element.
JSObject *constructArrayWithSizeQuirk(ExecState *exec, const ArgList &args)
{
    if (args.size() == 1 && args.at(0).isNumber()) {
        double requested = args.at(0).uncheckedGetNumber();
        uint32_t length = JSValue::toUInt32(requested);
        // The conversion wraps and drops fractions, so any number that is not a valid length comes
        // back changed: 3.5 gives 3 and -1 gives 4294967295. NaN gives 0 and differs as well,
        // since NaN equals nothing.
        if (length != requested)
            return throwError(exec, RangeError, "Array size is not a small enough positive integer.");
        return constructEmptyArray(exec, length);
    }
    return constructArray(exec, args);
}

JSValue arrayConstructorIsArray(ExecState *, JSObject *, JSValue, const ArgList &args)
{
    // Follows the class chain, so it also accepts objects whose class derives from JSArray. A
    // missing argument is undefined and answers false.
    return jsBoolean(args.at(0).inherits(&JSArray::info));
}

} // namespace VS
