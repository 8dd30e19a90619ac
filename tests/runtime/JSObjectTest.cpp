// Property access on objects: get / put / delete with attributes, accessors, "__proto__",
// default values, instanceof, static tables, and property definition.

#include "Error.h"
#include "GetterSetter.h"
#include "InternalFunction.h"
#include "Lookup.h"
#include "PropertyNameArray.h"
#include "RuntimeTestSupport.h"
#include <functional>
#include <string>

namespace VS {
namespace {

// Exercises property access on runtime objects by building small objects with chosen attributes,
// prototypes or static tables, acting on them through exec, and comparing the results. Failures
// inside the runtime show up as a pending exception on exec, so a test that provokes one asserts
// it, reads its text and clears it before the next step. Small native functions stand in for
// script getters, setters and conversion methods, and file-level statics record what they saw
// because they cannot capture test state. Redefinition rules run through a shared checker that
// defines a property twice and inspects what remains. Later tests cover error objects,
// table-backed properties and functions stored under their own names.
class JSObjectTest : public RuntimeTest {
protected:
    // Reads the text through an ordinary property get, so error has to be an object; callers
    // assert that an exception is pending before they pass it here.
    std::string message(JSValue error)
    {
        return utf8(asObject(error)->get(exec, exec->propertyNames().message));
    }
    JSValue number(double value) { return jsNumber(exec, value); }
};

// Answers 1 where answerTwo answers 2, so the number a test reads back tells which of the two
// functions ran.
static JSValue answerOne(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    return jsNumber(exec, 1);
}
static JSValue answerTwo(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    return jsNumber(exec, 2);
}
// Written by recordingSetter and read by the tests after a put. The values outlast a single put,
// so a test that expects no call must first reset the argument to the empty JSValue.
static JSValue lastSetterThis;
static JSValue lastSetterArgument;
// Keeps the this value and the first argument, which for a setter call is the assigned value. The
// undefined it returns does not matter to an assignment.
static JSValue recordingSetter(ExecState *, JSObject *, JSValue thisValue, const ArgList &args)
{
    lastSetterThis = thisValue;
    lastSetterArgument = args.at(0);
    return jsUndefined();
}

TEST_F(JSObjectTest, AttributesOfPutAndDelete)
{
    // Each row gives the attributes a property is created with and what must follow: writeTakes
    // says whether a later put changes the value, deletes whether deleteProperty answers true and
    // removes it.
    struct Case {
        unsigned attributes;
        bool writeTakes;
        bool deletes;
    } cases[] = {
        {0, true, true},           {ReadOnly, false, true},
        {DontDelete, true, false}, {ReadOnly | DontDelete, false, false},
        {DontEnum, true, true},
    };
    for (const Case &c : cases) {
        JSObject *object = newObject();
        Identifier key = name("key");
        // putDirect stores the value with its attributes and is used for the setup because the put
        // below honours ReadOnly. For the row {ReadOnly, false, true} the value stays 1 after
        // put(2), and the delete then succeeds.
        object->putDirect(key, number(1), c.attributes);
        PutPropertySlot slot;
        object->put(exec, key, number(2), slot);
        // A write to a read-only property is dropped silently through this path; it must not raise
        // an exception.
        EXPECT_FALSE(exec->hadException());
        EXPECT_EQ(object->get(exec, key).uncheckedGetNumber(), c.writeTakes ? 2 : 1) << c.attributes;
        EXPECT_EQ(object->deleteProperty(exec, key), c.deletes) << c.attributes;
        EXPECT_EQ(object->hasOwnProperty(exec, key), !c.deletes) << c.attributes;
        // A deleted property counts as not enumerable, so a true answer needs the property to have
        // survived. For DontDelete that gives true, for DontEnum false because the delete removed
        // it.
        EXPECT_EQ(object->propertyIsEnumerable(exec, key), !c.deletes && !(c.attributes & DontEnum))
            << c.attributes;
    }
    JSObject *object = newObject();
    // Deleting a name that does not exist counts as success, and reading one gives undefined, not
    // an error.
    EXPECT_TRUE(object->deleteProperty(exec, name("never there")));
    EXPECT_TRUE(object->get(exec, name("never there")).isUndefined());
}

TEST_F(JSObjectTest, ReadOnlyOnThePrototypeDoesNotStopOrdinaryWrites)
{
    // Writes of ordinary objects go straight to the object itself.
    JSObject *prototype = newObject();
    prototype->putDirect(name("fixed"), number(1), ReadOnly);
    JSObject *object = new (exec) JSObject(JSObject::createStructure(prototype));
    PutPropertySlot slot;
    object->put(exec, name("fixed"), number(5), slot);
    // getDirect looks at the object's own storage without walking the chain, so 5 here and 1 on
    // the prototype show that the write created a new own property and left the inherited one
    // alone.
    EXPECT_EQ(object->getDirect(name("fixed")).uncheckedGetNumber(), 5);
    EXPECT_EQ(prototype->getDirect(name("fixed")).uncheckedGetNumber(), 1);
}

TEST_F(JSObjectTest, ProtoPseudoProperty)
{
    JSObject *object = newObject();
    Identifier proto = exec->propertyNames().underscoreProto;
    EXPECT_EQ(object->get(exec, proto), JSValue(globalObject->objectPrototype()));

    PutPropertySlot slot;
    // A number is neither an object nor null, so the assignment leaves the prototype as it was.
    object->put(exec, proto, number(3), slot);
    EXPECT_EQ(object->prototype(), JSValue(globalObject->objectPrototype()));

    JSObject *parent = newObject();
    object->put(exec, proto, parent, slot);
    EXPECT_EQ(object->prototype(), JSValue(parent));

    // A chain that leads back to the object is refused.
    parent->put(exec, proto, object, slot);
    // ASSERT is used because the next lines take the exception apart as an object, which would
    // make no sense if none were pending.
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(message(exec->exception()), "cyclic __proto__ value");
    EXPECT_EQ(utf8(asObject(exec->exception())->get(exec, exec->propertyNames().name)), "Error");
    exec->clearException();
    // The refusal happens before anything changes: parent still has its first prototype, while
    // object still points to parent.
    EXPECT_EQ(parent->prototype(), JSValue(globalObject->objectPrototype()));
    // Assigning an object to itself is the shortest possible cycle and is refused like the longer
    // one.
    object->put(exec, proto, object, slot);
    EXPECT_TRUE(exec->hadException());
    exec->clearException();

    // Null is a legal prototype and ends the chain at the object. Reading the pseudo property
    // still answers null, though Object.prototype can no longer be reached, while the inherited
    // toString is gone.
    object->put(exec, proto, jsNull(), slot);
    EXPECT_TRUE(object->prototype().isNull());
    EXPECT_TRUE(object->get(exec, proto).isNull());
    EXPECT_TRUE(object->get(exec, name("toString")).isUndefined());
}

TEST_F(JSObjectTest, SettersAndGettersOnThePrototype)
{
    JSObject *prototype = newObject();
    // The accessors live on the prototype alone; the instance below has no own properties, so each
    // access to these names has to go up the chain.
    prototype->defineSetter(exec, name("withSetter"), function(recordingSetter));
    prototype->defineGetter(exec, name("getterOnly"), function(answerOne));
    JSObject *instance = new (exec) JSObject(JSObject::createStructure(prototype));

    PutPropertySlot slot;
    instance->put(exec, name("withSetter"), number(7), slot);
    // The setter is found on the prototype but runs with the object that was assigned to as its
    // this value.
    EXPECT_EQ(lastSetterThis, JSValue(instance));
    EXPECT_EQ(lastSetterArgument.uncheckedGetNumber(), 7);
    // The setter consumed the write, so no own property may appear. Reading the name then gives
    // undefined, since this accessor has no getter.
    EXPECT_FALSE(instance->hasOwnProperty(exec, name("withSetter")));
    EXPECT_TRUE(instance->get(exec, name("withSetter")).isUndefined());

    EXPECT_EQ(instance->get(exec, name("getterOnly")).uncheckedGetNumber(), 1);
    // With a getter and no setter on the chain, the write fails loudly, unlike a write to a
    // read-only data property, and it must not create an own property either.
    instance->put(exec, name("getterOnly"), number(3), slot);
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(message(exec->exception()), "setting a property that has only a getter");
    exec->clearException();
    EXPECT_FALSE(instance->hasOwnProperty(exec, name("getterOnly")));

    // A data property shadowing the accessor on the way stops the search.
    JSObject *middle = new (exec) JSObject(JSObject::createStructure(prototype));
    middle->putDirect(name("withSetter"), number(0));
    JSObject *bottom = new (exec) JSObject(JSObject::createStructure(middle));
    // Clears the 7 left by the earlier put. An empty JSValue tests as false, so the check after
    // the put can tell that the setter did not run again.
    lastSetterArgument = JSValue();
    bottom->put(exec, name("withSetter"), number(9), slot);
    EXPECT_FALSE(lastSetterArgument);
    // The search met the data property on middle first, so 9 became an own property of bottom and
    // the setter further up was not reached.
    EXPECT_EQ(bottom->getDirect(name("withSetter")).uncheckedGetNumber(), 9);

    // Both lookups walk the prototype chain. An accessor that lacks the requested half answers
    // undefined.
    EXPECT_EQ(instance->lookupGetter(exec, name("getterOnly")).isObject(), true);
    EXPECT_TRUE(instance->lookupSetter(exec, name("getterOnly")).isUndefined());
    // The data property on middle hides the accessor here too, although the prototype above it
    // does have a setter.
    EXPECT_TRUE(bottom->lookupSetter(exec, name("withSetter")).isUndefined());
}

TEST_F(JSObjectTest, DefiningAnAccessorOverADataPropertyLeavesOtherObjectsAlone)
{
    JSObject *first = newObject();
    JSObject *second = newObject();
    first->putDirect(name("v"), number(1));
    second->putDirect(name("v"), number(1));
    // Two objects given the same property in the same way share one structure. The test depends on
    // this: without sharing, a change leaking from first to second could not show.
    ASSERT_EQ(first->structure(), second->structure());
    first->defineGetter(exec, name("v"), function(answerTwo));
    EXPECT_EQ(first->get(exec, name("v")).uncheckedGetNumber(), 2);
    EXPECT_EQ(second->get(exec, name("v")).uncheckedGetNumber(), 1);
    // The getter flag belongs to the structure, so first must have moved to another one before it
    // was set. A flag on the shared structure would also claim accessors for second, whose v is
    // plain data.
    EXPECT_FALSE(second->structure()->hasGetterSetterProperties());
}

static JSValue returnsObject(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    // An object is not a primitive, so a conversion that gets this answer has to go on to the next
    // method.
    return new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
}
static JSValue returnsText(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    return jsNontrivialString(exec, "text");
}
static JSValue throwsRangeError(ExecState *exec, JSObject *, JSValue, const ArgList &)
{
    // Makes the error pending on exec and also returns it, which is what lets the conversion test
    // compare the result with the exception.
    return throwError(exec, RangeError, "thrown");
}

TEST_F(JSObjectTest, DefaultValueOrder)
{
    JSObject *object = newObject();
    object->putDirect(exec->propertyNames().valueOf, function(answerTwo));
    object->putDirect(exec->propertyNames().toString, function(returnsText));
    // Without a hint, and with the number hint, valueOf is asked first and gives 2. The string
    // hint reverses the order, so toString answers "text".
    EXPECT_EQ(object->toPrimitive(exec, HintNone).uncheckedGetNumber(), 2);
    EXPECT_EQ(object->toPrimitive(exec, HintNumber).uncheckedGetNumber(), 2);
    EXPECT_EQ(utf8(object->toPrimitive(exec, HintString)), "text");
    EXPECT_EQ(utf8(object), "text");
    EXPECT_EQ(object->toNumber(exec), 2);

    // valueOf answering an object falls back to toString.
    object->putDirect(exec->propertyNames().valueOf, function(returnsObject));
    EXPECT_EQ(utf8(object->toPrimitive(exec, HintNumber)), "text");

    // Both answering objects: "No default value".
    object->putDirect(exec->propertyNames().toString, function(returnsObject));
    // The result is ignored because neither method produced a primitive; the pending exception is
    // what counts.
    object->toPrimitive(exec, HintNumber);
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(message(exec->exception()), "No default value");
    exec->clearException();
    // A string conversion that cannot find a default value gives back an empty string and raises
    // the exception again, so callers must look at the exception and not at the string.
    EXPECT_TRUE(object->toString(exec).isEmpty());
    EXPECT_TRUE(exec->hadException());
    exec->clearException();

    // An exception from the first method is the answer; the second is not called.
    object->putDirect(exec->propertyNames().valueOf, function(throwsRangeError));
    // toString would work here, so a conversion that swallowed the range error and went on would
    // answer "text" and be caught by the checks below.
    object->putDirect(exec->propertyNames().toString, function(returnsText));
    JSValue result = object->toPrimitive(exec, HintNumber);
    ASSERT_TRUE(exec->hadException());
    // The failed conversion returns the error object itself, so a caller that does not check for
    // an exception would mistake it for a normal result.
    EXPECT_EQ(result, exec->exception());
    EXPECT_EQ(message(result), "thrown");
    exec->clearException();

    // Objects whose prototype is Date.prototype prefer toString without a hint.
    JSObject *date = new (exec) JSObject(JSObject::createStructure(globalObject->datePrototype()));
    // Both methods answer with primitives, so the result shows which ran first: 2 would mean
    // valueOf, "text" means toString.
    date->putDirect(exec->propertyNames().valueOf, function(answerTwo));
    date->putDirect(exec->propertyNames().toString, function(returnsText));
    EXPECT_EQ(utf8(date->toPrimitive(exec, HintNone)), "text");
}

TEST_F(JSObjectTest, HasInstance)
{
    JSObject *prototype = newObject();
    JSObject *instance = new (exec) JSObject(JSObject::createStructure(prototype));
    JSObject *constructor = newObject();
    // The second argument is the value tested, the third the constructor's prototype property. The
    // answer is true when that prototype lies on the value's chain; swapping the two gives false
    // because instance is not on the chain of prototype.
    EXPECT_TRUE(constructor->hasInstance(exec, instance, prototype));
    EXPECT_FALSE(constructor->hasInstance(exec, prototype, instance));
    // A primitive value has no chain to search and simply answers false.
    EXPECT_FALSE(constructor->hasInstance(exec, number(1), prototype));
    // A prototype property that is not an object answers false as well, but raises an exception,
    // which separates it from an ordinary mismatch.
    EXPECT_FALSE(constructor->hasInstance(exec, instance, number(1)));
    ASSERT_TRUE(exec->hadException());
    EXPECT_EQ(message(exec->exception()),
              "instanceof called on an object with an invalid prototype property.");
    exec->clearException();
}

// Ignores the name and the slot and answers a constant that is stored on no object, so reading 99
// proves that the value came from a table row.
static JSValue staticValueGetter(ExecState *exec, const Identifier &, const PropertySlot &)
{
    return jsNumber(exec, 99);
}

// The getter is held as an integer, hence the cast. The last column is 0 because these rows have
// no setter, and the row with a null key marks the end for loops over the table.
const HashTableValue testTableRows[] = {
    {"removable", 0, reinterpret_cast<intptr_t>(staticValueGetter), 0},
    {"permanent", DontDelete, reinterpret_cast<intptr_t>(staticValueGetter), 0},
    {"hidden", DontEnum, reinterpret_cast<intptr_t>(staticValueGetter), 0},
    {nullptr, 0, 0, 0},
};
const HashTable testTable = {0, 7, testTableRows, nullptr};

// The table is attached twice: getOwnPropertySlot serves reads from it, and classInfo hands it to
// the inherited code, which the delete and enumeration checks rely on since neither operation is
// overridden here.
class StaticTableObject : public JSObject {
public:
    explicit StaticTableObject(ExecState *exec)
        : JSObject(JSObject::createStructure(exec->lexicalGlobalObject()->objectPrototype()))
    {
    }
    static const ClassInfo info;
    const ClassInfo *classInfo() const override { return &info; }
    // Table rows are tried before the object's own storage, so a stored property with a row's name
    // would not be seen by a read. Names that the table does not answer go on to the ordinary
    // lookup.
    bool getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot) override
    {
        if (getStaticValueSlotEntry(exec, testTable.entry(exec, propertyName), this, propertyName, slot))
            return true;
        return JSObject::getOwnPropertySlot(exec, propertyName, slot);
    }
};
// The second member links to the parent's info, which is what lets inherits(&JSObject::info)
// succeed.
const ClassInfo StaticTableObject::info = {"StaticTableObject", &JSObject::info, &testTable, nullptr};

TEST_F(JSObjectTest, StaticTableProperties)
{
    StaticTableObject *object = new (exec) StaticTableObject(exec);
    EXPECT_EQ(object->get(exec, name("removable")).uncheckedGetNumber(), 99);
    // Deleting a static property answers by its attributes and leaves it in place.
    EXPECT_TRUE(object->deleteProperty(exec, name("removable")));
    // The row is constant data shared by the objects of this class, so a delete that answers true
    // still cannot remove it and the read gives 99 again.
    EXPECT_EQ(object->get(exec, name("removable")).uncheckedGetNumber(), 99);
    EXPECT_FALSE(object->deleteProperty(exec, name("permanent")));
    EXPECT_TRUE(object->inherits(&JSObject::info));
    EXPECT_EQ(object->className(), "StaticTableObject");

    PropertyNameArray names(exec);
    // EnumerableOnly leaves out the DontEnum row, so two of the three rows are listed.
    object->getOwnPropertyNames(exec, names, EnumerableOnly);
    // Listed in the order of the entry array, which follows the key hashes, not the rows.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "permanent");
    EXPECT_EQ(names[1], "removable");
    // Every key found through its home slot or the overflow chain.
    EXPECT_GE(testTable.slotCount, 8);
    // A mask of 7 means eight home slots, and three rows can add no more than three overflow
    // slots, which gives the upper bound of 11.
    EXPECT_LE(testTable.slotCount, 11);
    for (const HashTableValue *row = testTableRows; row->key; ++row)
        EXPECT_NE(testTable.entry(exec, Identifier(exec, row->key)), nullptr) << row->key;
    EXPECT_EQ(testTable.entry(exec, name("absent")), nullptr);
    // The mask is a power of two less one, so it can cut a hash down to a slot index: 3 rows get 8
    // slots and 36 rows get 128.
    EXPECT_EQ(hashMaskForRowCount(3), 7);
    EXPECT_EQ(hashMaskForRowCount(36), 127);
}

// Property definition: one table over data and accessor properties, configurable or not,
// writable or not, redefined with generic, data and accessor descriptors.
class DefineOwnPropertyTest : public JSObjectTest {
protected:
    enum Kind { Data, Accessor };
    // What must hold after the second definition. For a rejected one, the fields from kind onwards
    // describe the property as first defined, because a rejection may change nothing.
    struct Expected {
        bool result;
        const char *message; // the TypeError when the definition is rejected
        Kind kind;
        // Compared for data properties alone; accessor rows put false here as a filler.
        bool writable;
        bool enumerable;
        bool configurable;
        // The number an ordinary get returns, so for an accessor it is what the getter answered,
        // which tells answerOne from answerTwo.
        double read;
    };

    // Sets all the fields of a data property, so nothing is left to defaults or to the attributes
    // already in place. The lambdas in the test below leave fields absent on purpose.
    PropertyDescriptor dataDescriptor(double value, bool writable, bool enumerable, bool configurable)
    {
        PropertyDescriptor descriptor;
        descriptor.setValue(number(value));
        descriptor.setWritable(writable);
        descriptor.setEnumerable(enumerable);
        descriptor.setConfigurable(configurable);
        return descriptor;
    }
    // Leaves the setter absent, so a property defined from it has a getter and nothing else.
    PropertyDescriptor accessorDescriptor(NativeFunction getter, bool enumerable, bool configurable)
    {
        PropertyDescriptor descriptor;
        descriptor.setGetter(function(getter));
        descriptor.setEnumerable(enumerable);
        descriptor.setConfigurable(configurable);
        return descriptor;
    }

    // Defines the property on a new object with current, redefines it with requested, and compares
    // the outcome. A new object for each call keeps the cases independent of their order.
    void check(const char *label, PropertyDescriptor current, PropertyDescriptor requested,
               const Expected &expected)
    {
        SCOPED_TRACE(label);
        JSObject *object = newObject();
        Identifier key = name("p");
        // The first definition must succeed, or the redefinition would be tested against a
        // property that does not exist.
        ASSERT_TRUE(object->defineOwnProperty(exec, key, current, true));
        ASSERT_FALSE(exec->hadException());

        bool result = object->defineOwnProperty(exec, key, requested, true);
        EXPECT_EQ(result, expected.result);
        if (expected.message) {
            ASSERT_TRUE(exec->hadException());
            EXPECT_EQ(message(exec->exception()), expected.message);
            EXPECT_EQ(utf8(asObject(exec->exception())->get(exec, exec->propertyNames().name)), "TypeError");
            // The exception has to go before the repeat below, or the check that the quiet form
            // throws nothing would see the old one.
            exec->clearException();
            // Without shouldThrow the same rejection only answers false.
            EXPECT_FALSE(object->defineOwnProperty(exec, key, requested, false));
            EXPECT_FALSE(exec->hadException());
        } else
            EXPECT_FALSE(exec->hadException());

        PropertyDescriptor after;
        // Runs for rejected definitions as well, and there proves that two refused attempts left
        // the property untouched.
        ASSERT_TRUE(object->getOwnPropertyDescriptor(exec, key, after));
        EXPECT_EQ(after.isAccessorDescriptor(), expected.kind == Accessor);
        // An accessor has no writable attribute, so the comparison makes sense for data alone.
        if (expected.kind == Data) {
            EXPECT_EQ(after.writable(), expected.writable);
        }
        EXPECT_EQ(after.enumerable(), expected.enumerable);
        EXPECT_EQ(after.configurable(), expected.configurable);
        EXPECT_EQ(object->get(exec, key).uncheckedGetNumber(), expected.read);
        EXPECT_FALSE(exec->hadException());
    }
};

TEST_F(DefineOwnPropertyTest, TableOfRedefinitions)
{
    // A negative argument leaves that field absent, which differs from false: an absent field
    // keeps the current attribute. With generic(0, -1) on an enumerable, configurable property,
    // enumerable becomes false and configurable stays true.
    auto generic = [](int enumerable, int configurable) {
        PropertyDescriptor descriptor;
        if (enumerable >= 0)
            descriptor.setEnumerable(enumerable);
        if (configurable >= 0)
            descriptor.setConfigurable(configurable);
        return descriptor;
    };
    auto valueOnly = [&](double value) {
        PropertyDescriptor descriptor;
        descriptor.setValue(number(value));
        return descriptor;
    };
    auto writableOnly = [](bool writable) {
        PropertyDescriptor descriptor;
        descriptor.setWritable(writable);
        return descriptor;
    };
    auto getterOnly = [&](NativeFunction getter) {
        PropertyDescriptor descriptor;
        descriptor.setGetter(function(getter));
        return descriptor;
    };
    auto setterOnly = [&]() {
        PropertyDescriptor descriptor;
        descriptor.setSetter(function(recordingSetter));
        return descriptor;
    };

    // Configurable data properties.
    check("data c w + generic", dataDescriptor(5, true, true, true), generic(0, -1),
          {true, nullptr, Data, true, false, true, 5});
    // Only the value field is present, so 5 becomes 6 and the three attributes stay true.
    check("data c w + data value", dataDescriptor(5, true, true, true), valueOnly(6),
          {true, nullptr, Data, true, true, true, 6});
    // Being configurable outweighs being read-only: a definition may replace the value where a put
    // would be ignored. The property is still read-only afterwards.
    check("data c ro + data value", dataDescriptor(5, false, true, true), valueOnly(6),
          {true, nullptr, Data, false, true, true, 6});
    check("data c ro + writable", dataDescriptor(5, false, true, true), writableOnly(true),
          {true, nullptr, Data, true, true, true, 5});
    // Turning data into an accessor drops the value and the writable attribute, while enumerable
    // and configurable carry over because the request does not mention them.
    check("data c w + accessor", dataDescriptor(5, true, true, true), getterOnly(answerOne),
          {true, nullptr, Accessor, false, true, true, 1});
    check("data c w + identical", dataDescriptor(5, true, true, true), dataDescriptor(5, true, true, true),
          {true, nullptr, Data, true, true, true, 5});

    // Non-configurable data properties.
    check("data nc w + value", dataDescriptor(5, true, true, false), valueOnly(7),
          {true, nullptr, Data, true, true, false, 7});
    // Going from writable to read-only is still allowed on a non-configurable property; the
    // opposite direction is rejected further down.
    check("data nc w + not writable", dataDescriptor(5, true, true, false), writableOnly(false),
          {true, nullptr, Data, false, true, false, 5});
    check("data nc ro + other value", dataDescriptor(5, false, true, false), valueOnly(7),
          {false, "Attempting to change value of a readonly property.", Data, false, true, false, 5});
    // The request names the value already stored, so nothing would change and the definition
    // succeeds, where 7 in the case above is refused.
    check("data nc ro + same value", dataDescriptor(5, false, true, false), valueOnly(5),
          {true, nullptr, Data, false, true, false, 5});
    check("data nc ro + writable", dataDescriptor(5, false, true, false), writableOnly(true),
          {false, "Attempting to change writable attribute of unconfigurable property.", Data, false, true,
           false, 5});
    // The current property is writable and the request touches nothing but configurable, so the
    // refusal can come from that field alone.
    check("data nc + configurable", dataDescriptor(5, true, true, false), generic(-1, 1),
          {false, "Attempting to configurable attribute of unconfigurable property.", Data, true, true, false,
           5});
    check("data nc + enumerable", dataDescriptor(5, true, true, false), generic(0, -1),
          {false, "Attempting to change enumerable attribute of unconfigurable property.", Data, true, true,
           false, 5});
    check("data nc + accessor", dataDescriptor(5, true, true, false), getterOnly(answerOne),
          {false, "Attempting to change access mechanism for an unconfigurable property.", Data, true, true,
           false, 5});

    // Configurable accessors.
    check("accessor c + generic", accessorDescriptor(answerOne, true, true), generic(0, -1),
          {true, nullptr, Accessor, false, false, true, 1});
    // Making a property non-configurable is allowed while it is still configurable; the getter and
    // the enumerable attribute stay.
    check("accessor c + generic nc", accessorDescriptor(answerOne, true, true), generic(-1, 0),
          {true, nullptr, Accessor, false, true, false, 1});
    check("accessor c + new getter", accessorDescriptor(answerOne, true, true), getterOnly(answerTwo),
          {true, nullptr, Accessor, false, true, true, 2});
    check("accessor c + new getter and attributes", accessorDescriptor(answerOne, true, true),
          accessorDescriptor(answerTwo, false, true), {true, nullptr, Accessor, false, false, true, 2});
    // The two halves of an accessor merge separately: adding a setter keeps the old getter, so the
    // read still gives 1.
    check("accessor c + setter keeps getter", accessorDescriptor(answerOne, true, true), setterOnly(),
          {true, nullptr, Accessor, false, true, true, 1});
    // An accessor turned into data is read-only unless asked otherwise.
    check("accessor c + data", accessorDescriptor(answerOne, true, true), valueOnly(3),
          {true, nullptr, Data, false, true, true, 3});
    // The request sets writable itself, so the result is writable, unlike the case above where
    // that field was absent.
    check("accessor c + writable data", accessorDescriptor(answerOne, true, true),
          dataDescriptor(3, true, true, true), {true, nullptr, Data, true, true, true, 3});

    // Non-configurable accessors.
    check("accessor nc + other getter", accessorDescriptor(answerOne, true, false), getterOnly(answerTwo),
          {false, "Attempting to change the getter of an unconfigurable property.", Accessor, false, true,
           false, 1});
    // The property has no setter yet, and adding one to a non-configurable accessor counts as
    // changing it.
    check("accessor nc + setter", accessorDescriptor(answerOne, true, false), setterOnly(),
          {false, "Attempting to change the setter of an unconfigurable property.", Accessor, false, true,
           false, 1});
    check("accessor nc + data", accessorDescriptor(answerOne, true, false), valueOnly(3),
          {false, "Attempting to change access mechanism for an unconfigurable property.", Accessor, false,
           true, false, 1});
    check("accessor nc + enumerable", accessorDescriptor(answerOne, true, false), generic(0, -1),
          {false, "Attempting to change enumerable attribute of unconfigurable property.", Accessor, false,
           true, false, 1});
}

TEST_F(DefineOwnPropertyTest, NewPropertiesDefaultToFixed)
{
    JSObject *object = newObject();
    PropertyDescriptor descriptor;
    // Nothing but the value is set. On a new property there are no current attributes to keep, so
    // the absent ones count as false.
    descriptor.setValue(number(4));
    ASSERT_TRUE(object->defineOwnProperty(exec, name("fresh"), descriptor, true));
    PropertyDescriptor after;
    ASSERT_TRUE(object->getOwnPropertyDescriptor(exec, name("fresh"), after));
    EXPECT_FALSE(after.writable());
    EXPECT_FALSE(after.enumerable());
    EXPECT_FALSE(after.configurable());
    PutPropertySlot slot;
    // The fixed property ignores an ordinary write, and the delete below is refused because it is
    // not configurable.
    object->put(exec, name("fresh"), number(5), slot);
    EXPECT_EQ(object->get(exec, name("fresh")).uncheckedGetNumber(), 4);
    EXPECT_FALSE(object->deleteProperty(exec, name("fresh")));
}

TEST(PropertyDescriptorMerge, AttributesWithOverride)
{
    PropertyDescriptor current;
    // Stands for a read-only, non-enumerable property. DontDelete is missing from the attributes,
    // so it is configurable.
    current.setDescriptor(jsUndefined(), ReadOnly | DontEnum);
    PropertyDescriptor requested;
    requested.setEnumerable(true);
    // The fields present in the request win and the rest come from current: enumerable true
    // removes DontEnum, and the absent writable field leaves ReadOnly standing.
    EXPECT_EQ(current.attributesWithOverride(requested), static_cast<unsigned>(ReadOnly));
    EXPECT_FALSE(current.attributesEqual(requested));
    PropertyDescriptor unrelated;
    unrelated.setConfigurable(false);
    unrelated.setWritable(false);
    // The comparison looks at the fields the argument has set. Writable false agrees with
    // ReadOnly, but configurable false does not match current, and one difference is enough.
    EXPECT_TRUE(current.attributesEqual(unrelated) == false);
    PropertyDescriptor none;
    // A descriptor with no fields set has nothing that could differ, so it equals any attributes.
    // It also counts as generic, being neither data nor accessor.
    EXPECT_TRUE(current.attributesEqual(none));
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.isGenericDescriptor());
}

} // namespace
} // namespace VS

namespace VS {
namespace {

class ErrorTest : public RuntimeTest {};

TEST_F(ErrorTest, ThrownErrorsCarryTypeTextAndPosition)
{
    // The last row casts 42, which is not one of the named types, and expects the fallback to a
    // plain "Error" with its default text.
    struct Case {
        ErrorType type;
        const char *name;
        const char *defaultText;
    } cases[] = {
        {GeneralError, "Error", "Error"},
        {EvalError, "EvalError", "Evaluation error"},
        {RangeError, "RangeError", "Range error"},
        {ReferenceError, "ReferenceError", "Reference error"},
        {SyntaxError, "SyntaxError", "Syntax error"},
        {TypeError, "TypeError", "Type error"},
        {URIError, "URIError", "URI error"},
        {static_cast<ErrorType>(42), "Error", "Error"},
    };
    for (const Case &c : cases) {
        // Without a message argument the default text for the type is used. The call creates the
        // error, makes it pending and returns the same object.
        JSObject *error = throwError(exec, c.type);
        EXPECT_EQ(exec->exception(), JSValue(error));
        EXPECT_EQ(utf8(error->get(exec, exec->propertyNames().name)), c.name);
        EXPECT_EQ(utf8(error->get(exec, exec->propertyNames().message)), c.defaultText);
        // Each row must start without a pending exception, so that the comparison above sees the
        // error of its own row.
        exec->clearException();
    }
    // The explicit form takes the text, the line, the source id and the file name, and the last
    // three become properties of the error object.
    JSObject *positioned = throwError(exec, SyntaxError, UString("bad"), 12, 3, UString("file.js"));
    EXPECT_EQ(utf8(positioned->get(exec, exec->propertyNames().message)), "bad");
    EXPECT_EQ(positioned->get(exec, name("lineNumber")).uncheckedGetNumber(), 12);
    EXPECT_EQ(positioned->get(exec, name("sourceId")).uncheckedGetNumber(), 3);
    EXPECT_EQ(utf8(positioned->get(exec, name("fileName"))), "file.js");
    exec->clearException();
    // createError builds the object without making it pending. No position was passed, so the
    // position property must be absent, not zero.
    JSObject *plain = createError(exec, RangeError, "not thrown");
    EXPECT_FALSE(exec->hadException());
    EXPECT_FALSE(plain->hasOwnProperty(exec, name("lineNumber")));
}

} // namespace
} // namespace VS

#include "LookupInlines.h"

namespace VS {
namespace {

// Counts how many functions the factory has made. The test sets it to 0 at its start, so the
// numbers it expects do not depend on earlier use.
static int factoryCalls;
// Matches the signature that setStaticFunctionFactory expects. The length comes from the table row
// and is stored as a fixed, hidden property, so alpha, whose row says 2, reports a length of 2.
static JSObject *makeTestFunction(ExecState *exec, const Identifier &, int length, NativeFunction native)
{
    ++factoryCalls;
    HostFunction *function = new (exec) HostFunction(exec, native);
    function->putDirect(exec->propertyNames().length, jsNumber(exec, length),
                        ReadOnly | DontEnum | DontDelete);
    return function;
}

// Reads the object's own "backing" property through the slot base, so the object that answered the
// lookup supplies the value. The rows "settable" and "fixed" share this getter and thus show the
// same number.
static JSValue valueRowGetter(ExecState *exec, const Identifier &, const PropertySlot &slot)
{
    return asObject(slot.slotBase())->getDirect(Identifier(exec, "backing"));
}
// Stores under "backing", not under the row's name, so a write through the row leaves no property
// called "settable" on the object.
static void valueRowSetter(ExecState *exec, JSObject *base, JSValue value)
{
    base->putDirect(Identifier(exec, "backing"), value);
}

// The Function attribute changes what the last two columns mean: a native function and its length,
// where a value row has a getter and a setter.
const HashTableValue functionRows[] = {
    {"alpha", DontEnum | Function, reinterpret_cast<intptr_t>(answerOne), 2},
    {"beta", DontEnum | Function, reinterpret_cast<intptr_t>(answerTwo), 0},
    {nullptr, 0, 0, 0},
};
const HashTable functionTable = {0, 3, functionRows, nullptr};

// Mixes the kinds of row a write can meet: one with a setter, one read-only with 0 in the setter
// column, and one function row.
const HashTableValue valueRows[] = {
    {"settable", DontDelete, reinterpret_cast<intptr_t>(valueRowGetter),
     reinterpret_cast<intptr_t>(valueRowSetter)},
    {"fixed", DontDelete | ReadOnly, reinterpret_cast<intptr_t>(valueRowGetter), 0},
    {"method", Function, reinterpret_cast<intptr_t>(answerOne), 0},
    {nullptr, 0, 0, 0},
};
const HashTable valueTable = {0, 7, valueRows, nullptr};

// Uses the table for reads and for descriptors. Both paths can create the function for a row, and
// both have to end up with the same object.
class FunctionTableObject : public JSObject {
public:
    explicit FunctionTableObject(ExecState *exec)
        : JSObject(JSObject::createStructure(exec->lexicalGlobalObject()->objectPrototype()))
    {
    }
    bool getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot) override
    {
        return getStaticFunctionSlot<JSObject>(exec, &functionTable, this, propertyName, slot);
    }
    bool getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                  PropertyDescriptor &descriptor) override
    {
        return getStaticFunctionDescriptor<JSObject>(exec, &functionTable, this, propertyName, descriptor);
    }
};

// Adds put to the lookups, because a write must consult the rows as well; otherwise the setter of
// "settable" would not be called.
class ValueTableObject : public JSObject {
public:
    explicit ValueTableObject(ExecState *exec)
        : JSObject(JSObject::createStructure(exec->lexicalGlobalObject()->objectPrototype()))
    {
    }
    bool getOwnPropertySlot(ExecState *exec, const Identifier &propertyName, PropertySlot &slot) override
    {
        return getStaticValueSlot<ValueTableObject, JSObject>(exec, &valueTable, this, propertyName, slot);
    }
    bool getOwnPropertyDescriptor(ExecState *exec, const Identifier &propertyName,
                                  PropertyDescriptor &descriptor) override
    {
        return getStaticValueDescriptor<ValueTableObject, JSObject>(exec, &valueTable, this, propertyName,
                                                                    descriptor);
    }
    void put(ExecState *exec, const Identifier &propertyName, JSValue value, PutPropertySlot &slot) override
    {
        // A false answer means that the table did not deal with the write, which then goes on as
        // an ordinary put on the object.
        if (!lookupPut(exec, propertyName, value, &valueTable, this))
            JSObject::put(exec, propertyName, value, slot);
    }
};

TEST_F(JSObjectTest, FunctionRowsMaterialiseOncePerObject)
{
    // The factory is shared by the whole runtime and has to be in place before the first read of a
    // function row. The test takes it out again at the end.
    setStaticFunctionFactory(makeTestFunction);
    factoryCalls = 0;
    FunctionTableObject *object = new (exec) FunctionTableObject(exec);
    // Creating the object builds no functions. The first read makes one through the factory and
    // stores it on the object.
    EXPECT_FALSE(object->getDirect(name("alpha")));
    JSValue first = object->get(exec, name("alpha"));
    ASSERT_TRUE(first.isObject());
    EXPECT_EQ(object->get(exec, name("alpha")), first); // the same function object every time
    EXPECT_EQ(factoryCalls, 1);
    EXPECT_EQ(asObject(first)->get(exec, exec->propertyNames().length).uncheckedGetNumber(), 2);
    unsigned attributes = 0;
    // The stored property carries the row's attributes, including the Function bit, and is not
    // given the defaults of a plain put.
    ASSERT_TRUE(object->getDirectLocation(name("alpha"), attributes));
    EXPECT_EQ(attributes, static_cast<unsigned>(DontEnum | Function));

    PropertyDescriptor descriptor;
    // Asking for a descriptor also creates the function, since a descriptor needs a value: the
    // count goes from 1 to 2, and the later get finds the same object.
    ASSERT_TRUE(object->getOwnPropertyDescriptor(exec, name("beta"), descriptor));
    EXPECT_FALSE(descriptor.enumerable());
    EXPECT_TRUE(descriptor.value().isObject());
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_EQ(object->get(exec, name("beta")), descriptor.value());
    EXPECT_TRUE(object->get(exec, name("gamma")).isUndefined());
    setStaticFunctionFactory(nullptr);
}

TEST_F(JSObjectTest, ValueRowsReadAndWriteThroughTheRow)
{
    ValueTableObject *object = new (exec) ValueTableObject(exec);
    object->putDirect(name("backing"), jsNumber(exec, 5));
    EXPECT_EQ(object->get(exec, name("settable")).uncheckedGetNumber(), 5);
    PutPropertySlot slot;
    object->put(exec, name("settable"), jsNumber(exec, 6), slot);
    EXPECT_EQ(object->get(exec, name("settable")).uncheckedGetNumber(), 6);
    // The write went through the row's setter into "backing", so no own property may hide the row.
    EXPECT_FALSE(object->getDirect(name("settable")));
    // A read-only row ignores the write; a function row is shadowed by an ordinary property.
    object->put(exec, name("fixed"), jsNumber(exec, 7), slot);
    // The value 6 comes from "backing", which the write to "settable" left there; the 7 was
    // dropped without an exception.
    EXPECT_EQ(object->get(exec, name("fixed")).uncheckedGetNumber(), 6);
    EXPECT_FALSE(exec->hadException());
    object->put(exec, name("method"), jsNumber(exec, 8), slot);
    EXPECT_EQ(object->getDirect(name("method")).uncheckedGetNumber(), 8);
    EXPECT_EQ(object->get(exec, name("method")).uncheckedGetNumber(), 8);
    // Names outside the table are ordinary.
    object->put(exec, name("other"), jsNumber(exec, 9), slot);
    EXPECT_EQ(object->get(exec, name("other")).uncheckedGetNumber(), 9);

    PropertyDescriptor descriptor;
    // The value in the descriptor is the getter's current answer, and the row's ReadOnly and
    // DontDelete turn into the two false attributes.
    ASSERT_TRUE(object->getOwnPropertyDescriptor(exec, name("fixed"), descriptor));
    EXPECT_EQ(descriptor.value().uncheckedGetNumber(), 6);
    EXPECT_FALSE(descriptor.writable());
    EXPECT_FALSE(descriptor.configurable());
}

class NamedFunction : public InternalFunction {
public:
    // Passes the name to the base class. putDirectFunction takes no key of its own and stores the
    // function under this name.
    NamedFunction(ExecState *exec, const Identifier &name)
        : InternalFunction(exec, createStructure(exec->lexicalGlobalObject()->objectPrototype()), name)
    {
    }
};

// The three ways to install a function under its own name: with a transition, with a transition
// that honours read-only, and without a transition.
TEST_F(JSObjectTest, FunctionsAreStoredUnderTheirOwnNameAsSpecificValues)
{
    enum Form { Transition, CheckingReadOnly, WithoutTransition };
    for (Form form : {Transition, CheckingReadOnly, WithoutTransition}) {
        SCOPED_TRACE(form);
        NamedFunction *function = new (exec) NamedFunction(exec, name("probe"));
        // A shape of its own: the form without a transition changes it in place.
        RefPtr<Structure> shape = JSObject::createStructure(globalObject->objectPrototype());
        JSObject *object = new (exec) JSObject(shape);
        PutPropertySlot slot;
        if (form == Transition)
            object->putDirectFunction(exec, function, DontEnum);
        else if (form == CheckingReadOnly)
            object->putDirectFunction(exec, function, DontEnum, true, slot);
        else
            object->putDirectFunctionWithoutTransition(exec, function, DontEnum);

        EXPECT_EQ(object->getDirect(name("probe")), JSValue(function));
        unsigned attributes = 0;
        ASSERT_TRUE(object->getDirectLocation(name("probe"), attributes));
        EXPECT_EQ(attributes, static_cast<unsigned>(DontEnum));
        JSCell *specific = nullptr;
        // Beyond the value itself, the structure remembers which function the property holds, and
        // each of the three forms must record it.
        EXPECT_TRUE(object->getPropertySpecificValue(exec, name("probe"), specific));
        EXPECT_EQ(specific, function);
        // The first two forms move the object to another structure, so it no longer has shape. The
        // last form adds the property to shape itself, and the object keeps it. Holding shape in a
        // RefPtr keeps the pointer valid for the comparison.
        EXPECT_EQ(form != WithoutTransition, object->structure() != shape.get());
    }

    // A read-only property of the same name stays when the put checks for it, and is replaced when not.
    for (bool checkReadOnly : {true, false}) {
        JSObject *object = newObject();
        object->putDirect(name("probe"), jsNumber(exec, 1), ReadOnly);
        PutPropertySlot slot;
        NamedFunction *function = new (exec) NamedFunction(exec, name("probe"));
        object->putDirectFunction(exec, function, 0, checkReadOnly, slot);
        // With checkReadOnly true the stored 1 must remain, so the comparison is false; with false
        // the function has replaced it and the comparison is true.
        EXPECT_EQ(object->getDirect(name("probe")) == JSValue(function), !checkReadOnly) << checkReadOnly;
    }
}

} // namespace
} // namespace VS
