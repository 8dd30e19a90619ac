// Variant wrappers (host values without a script form of their own) and meta-object wrappers
// (host classes as script constructors), seen from the embedding interface and from script.

#include "BridgeFixture.h"

#include <vdatetime.h>
#include <vmetatype.h>
#include <vpointer.h>
#include <vscriptclass.h>

#include <string>

namespace {

// A host value type the engine has no conversion for.
struct Spot {
    int x = 0;
    int y = 0;
    // Lets the host side check that a Spot taken back out of a script value has kept its fields.
    bool operator==(const Spot &other) const { return x == other.x && y == other.y; }
};

} // namespace

// The unnamed namespace is closed around this macro and opened again after it, as the declaration
// belongs at global scope. The variant and type id calls for Spot below depend on it.
V_DECLARE_METATYPE(Spot)

namespace {

// A host class with two invokable constructors, two enumerations and members that trade in Spot.
class Widget : public VObject {
    V_OBJECT(Widget)
public:
    // The two enumerations use four different numbers, so a list of key values such as 1,4,10,20
    // shows that none was mixed up with another.
    enum Shape { Round = 1, Square = 4 };
    enum Size { Small = 10, Large = 20 };

    // Both constructors leave a different text behind, which is how a test learns which one a
    // script expression ran.
    Widget() { noteConstruction("()"); }
    explicit Widget(VObject *parent) : VObject(parent) { noteConstruction("(VObject*)"); }

    Spot corner() const { return Spot{3, 4}; }
    int sum(const Spot &spot) const { return spot.x + spot.y; }

    // Static because the widgets of interest are constructed by scripts, out of the test's reach.
    // The guarded pointer turns null when its widget is deleted, so it can be asked about an
    // object that may be gone. Each new Widget overwrites both fields, including one made on a
    // test's stack.
    static VPointer<Widget> lastMade;
    static std::string lastConstructor;

private:
    void noteConstruction(const char *which)
    {
        lastMade = this;
        lastConstructor = which;
    }
};

VPointer<Widget> Widget::lastMade;
std::string Widget::lastConstructor;

// Constructible only with two numbers.
class Pair : public VObject {
    V_OBJECT(Pair)
public:
    // With no other constructor registered, a script call with fewer than two numbers has nothing
    // to fall back on.
    Pair(int, int) {}
};

} // namespace

V_OBJECT_DESCRIPTION(Widget, VObject)
{
    meta.enumerator<Widget::Shape>("Shape", {{"Round", Widget::Round}, {"Square", Widget::Square}});
    meta.enumerator<Widget::Size>("Size", {{"Small", Widget::Small}, {"Large", Widget::Large}});
    // The template arguments are the C++ parameter types and the text is the signature scripts are
    // matched against, so the two have to be changed together.
    meta.constructor<VObject *>("Widget(VObject *parent)");
    meta.constructor<>("Widget()");
    meta.method("Spot corner()", &Widget::corner);
    meta.method("int sum(Spot spot)", &Widget::sum);
}

V_OBJECT_DESCRIPTION(Pair, VObject)
{
    meta.constructor<int, int>("Pair(int a, int b)");
}

namespace {

class WrapperTest : public BridgeTest {
protected:
    // Fetching the id also registers Spot with the type system, so this is done before a test body
    // runs.
    WrapperTest() { spotType = vMetaTypeId<Spot>(); }

    int spotType;
};

// ---- variant wrappers

TEST_F(WrapperTest, AHostValueWithoutConversionRoundTripsThroughAWrapperAndComparesEqual)
{
    // With no conversion known for Spot, the engine wraps it in a variant object instead of
    // failing, and fromScriptValue() unpacks that wrapper again.
    VScriptValue a = engine.toScriptValue(Spot{1, 2});
    ASSERT_TRUE(a.isVariant());
    EXPECT_TRUE(a.isObject());
    EXPECT_EQ(a.toVariant().userType(), spotType);
    EXPECT_TRUE(engine.fromScriptValue<Spot>(a) == (Spot{1, 2}));

    expose("a", a);
    expose("b", engine.newVariant(VVariant::fromValue(Spot{1, 2})));
    expose("c", engine.newVariant(VVariant::fromValue(Spot{2, 1})));
    // Loose equality compares the wrapped values: {1, 2} equals the other {1, 2} but not {2, 1}.
    // Strict equality compares identity, so two wrappers of equal values still differ.
    EXPECT_EQ(run("[a == b, b == a, a === b, a == c, a == {}].join()"), "true,true,false,false,false");
    EXPECT_TRUE(a.equals(engine.globalObject().property(VString("b"))));
    // A variant wrapper also equals an object whose variant conversion matches.
    expose("seven", engine.newVariant(VVariant(7)));
    // The primitive 7 equals the wrapper, while a Number object holding the same 7 does not: two
    // objects are not reduced to primitives before they are compared.
    EXPECT_EQ(run("[seven == new Number(7), seven == 7, seven == 8].join()"), "false,true,false");
}

TEST_F(WrapperTest, HostMethodsHandOutAndTakeBackValuesWithoutConversion)
{
    Widget widget;
    expose("w", engine.newVObject(&widget));
    // Joining with a string forces the text form, which for a type without one is the type's name
    // in VVariant(...).
    EXPECT_EQ(run("var s = w.corner(); typeof s + ' ' + s"), "object VVariant(Spot)");
    // The wrapper from the previous run is still in the global s. It is unpacked into a Spot for
    // the call, and 3 + 4 gives 7.
    EXPECT_EQ(run("w.sum(s)"), "7");
    EXPECT_TRUE(engine.globalObject().property(VString("s")).isVariant());
}

TEST_F(WrapperTest, ValueOfAndToStringFollowTheVariantsType)
{
    const VDateTime moment(VDate(2020, 5, 17), VTime(8, 30, 0));
    // The valueOf text is "itself" when valueOf() hands back the wrapper, otherwise the typeof of
    // the result and its text. The unsigned 4000000000 is above the signed 32-bit range, so it
    // would show up as negative if it went through an int.
    struct Case {
        VVariant value;
        const char *valueOf;
        std::string toString;
    } cases[] = {
        {VVariant(7), "number 7", "7"},
        {VVariant(true), "boolean true", "true"},
        {VVariant(uint(4000000000u)), "number 4000000000", "4000000000"},
        {VVariant(2.5), "number 2.5", "2.5"},
        {VVariant(VString("text")), "string text", "text"},
        {VVariant(), "undefined undefined", "undefined"},
        {VVariant(moment), "itself", VVariant(moment).toString().toUtf8().constData()},
        {VVariant::fromValue(Spot{1, 2}), "itself", "VVariant(Spot)"},
    };
    for (const Case &c : cases) {
        expose("v", engine.newVariant(c.value));
        EXPECT_EQ(run("var x = v.valueOf(); x === v ? 'itself' : typeof x + ' ' + x"), c.valueOf)
            << c.toString;
        // The explicit call and the String() conversion take different routes into the wrapper and
        // have to agree.
        EXPECT_EQ(run("v.toString()"), c.toString);
        EXPECT_EQ(run("String(v)"), c.toString);
    }
}

TEST_F(WrapperTest, ThePrototypeFunctionsRefuseOtherReceivers)
{
    expose("v", engine.newVariant(VVariant(1)));
    // Both functions check their receiver, but with different messages: valueOf gives a general
    // type error, toString names the type it needs.
    EXPECT_EQ(run("v.valueOf.call({})"), "TypeError: Type error");
    EXPECT_EQ(run("v.toString.call(g)"), "TypeError: This object is not a VVariant");
    // The functions are own properties of the prototype and not enumerable, so they stay out of
    // loops over a wrapper.
    EXPECT_EQ(run("Object.getPrototypeOf(v).hasOwnProperty('valueOf') + ' '"
                  "+ Object.getPrototypeOf(v).propertyIsEnumerable('toString') + ' ' + v.toString.length"),
              "true false 0");
    // Property access is the object's own storage.
    EXPECT_EQ(run("v.extra = 5; v.extra + ' ' + Object.keys(v)"), "5 extra");
}

TEST_F(WrapperTest, NewVariantOnAnExistingObject)
{
    // Not an object: a new wrapper.
    VScriptValue fresh = engine.newVariant(VScriptValue(5), VVariant(1));
    // The number 5 has no object to turn into a wrapper, so the result is a new one around the
    // variant.
    EXPECT_TRUE(fresh.isVariant());

    // A variant wrapper keeps its identity and takes the new variant.
    VScriptValue wrapper = engine.newVariant(VVariant(1));
    // The variant is exchanged in place, so the older handle sees "two" as well.
    VScriptValue same = engine.newVariant(wrapper, VVariant(VString("two")));
    EXPECT_TRUE(same.strictlyEquals(wrapper));
    EXPECT_EQ(wrapper.toVariant(), VVariant(VString("two")));

    // A script-class object loses its class and keeps its own properties.
    VScriptClass scriptClass(&engine);
    VScriptValue classObject = engine.newObject(&scriptClass);
    classObject.setProperty(VString("kept"), VScriptValue(3));
    // The same script object is reused: its class is dropped for the variant, while the property
    // set before the change stays readable.
    VScriptValue replaced = engine.newVariant(classObject, VVariant(9));
    EXPECT_TRUE(replaced.strictlyEquals(classObject));
    EXPECT_TRUE(classObject.isVariant());
    EXPECT_EQ(classObject.scriptClass(), nullptr);
    EXPECT_EQ(classObject.toVariant(), VVariant(9));
    EXPECT_EQ(classObject.property(VString("kept")).toInt32(), 3);

    // An object the engine did not make as a VScriptObject cannot change its class.
    MessageCapture::clear();
    VScriptValue plain = engine.evaluate(VString("({})"));
    EXPECT_FALSE(engine.newVariant(plain, VVariant(1)).isValid());
    EXPECT_FALSE(plain.isVariant());
    // The capture was emptied above, so exactly one warning proves that this refusal, and nothing
    // earlier, reported it.
    ASSERT_EQ(MessageCapture::warnings().size(), 1u);
    EXPECT_EQ(MessageCapture::warnings()[0],
              "VScriptEngine::newVariant(): changing class of non-VScriptObject not supported");
    EXPECT_EQ(MessageCapture::messages()[0].file, "api/vscriptengine.cpp");
}

TEST_F(WrapperTest, WrappersTakeTheDefaultPrototypeOfTheirType)
{
    VScriptValue prototype = engine.evaluate(VString("({ kind: function () { return 'spot'; } })"));
    // Set before the wrapper is made, as the prototype is looked up by the variant's type id on
    // creation.
    engine.setDefaultPrototype(spotType, prototype);
    expose("s", engine.newVariant(VVariant::fromValue(Spot{})));
    EXPECT_EQ(run("s.kind()"), "spot");
    // Two wrappers of the same type share one prototype object, so a change to it reaches both.
    EXPECT_TRUE(engine.newVariant(VVariant(1))
                    .prototype()
                    .strictlyEquals(engine.newVariant(VVariant(2)).prototype()));
}

TEST_F(WrapperTest, AVariantHoldingAHostObjectCountsAsOne)
{
    // The template argument is spelled out so that the variant holds a VObject pointer and not a
    // Gadget pointer. The wrapper then answers yes to both questions, isVariant() and isVObject().
    VScriptValue wrapper = engine.newVariant(VVariant::fromValue<VObject *>(&gadget));
    EXPECT_TRUE(wrapper.isVariant());
    EXPECT_TRUE(wrapper.isVObject());
    EXPECT_EQ(wrapper.toVObject(), &gadget);
    EXPECT_FALSE(engine.newVariant(VVariant(1)).isVObject());
    EXPECT_EQ(engine.newVariant(VVariant(1)).toVObject(), nullptr);
}

// ---- meta-object wrappers

TEST_F(WrapperTest, InvokableConstructorsArePickedByArgumentsFromScript)
{
    // The wrapper is callable and gives back the very meta-object it was made from, not a copy.
    VScriptValue ctor = engine.newVMetaObject(&Widget::staticMetaObject);
    ASSERT_TRUE(ctor.isVMetaObject());
    EXPECT_EQ(ctor.toVMetaObject(), &Widget::staticMetaObject);
    EXPECT_TRUE(ctor.isFunction());
    expose("Widget", ctor);

    EXPECT_EQ(run("var w = new Widget(); String(w instanceof Widget)"), "true");
    EXPECT_EQ(Widget::lastConstructor, "()");
    // The gadget g converts to VObject*, so the one-argument constructor is chosen and the new
    // widget becomes the gadget's child.
    EXPECT_EQ(run("var child = new Widget(g); child instanceof Widget"), "true");
    EXPECT_EQ(Widget::lastConstructor, "(VObject*)");
    EXPECT_EQ(Widget::lastMade->parent(), &gadget);
    // A plain call constructs as well.
    EXPECT_EQ(run("Widget() instanceof Widget"), "true");
    EXPECT_EQ(run("Widget.className() + ' ' + typeof Widget"), "Widget function");
}

TEST_F(WrapperTest, ConstructedObjectsAreDeletedWithTheirWrapperUnlessTheyHaveAParent)
{
    expose("Widget", engine.newVMetaObject(&Widget::staticMetaObject));
    for (bool withParent : {false, true}) {
        // The trailing "undefined" makes the program's result a plain value, so that the result
        // does not keep the new widget's wrapper alive.
        engine.evaluate(VString(withParent ? "new Widget(g), undefined" : "new Widget(), undefined"));
        VPointer<Widget> object = Widget::lastMade;
        ASSERT_TRUE(object);
        // One collection may not be enough to drop the last reference, so up to three are tried,
        // stopping as soon as the widget is gone.
        for (int i = 0; i < 3 && object; ++i)
            collect();
        // Without a parent the widget dies with its wrapper; with one it belongs to the gadget and
        // survives all three rounds.
        EXPECT_EQ(object.isNull(), !withParent) << withParent;
    }
}

TEST_F(WrapperTest, ConstructorResolutionFailuresAreThrown)
{
    expose("Pair", engine.newVMetaObject(&Pair::staticMetaObject));
    expose("Gadget", engine.newVMetaObject(&Gadget::staticMetaObject));
    EXPECT_EQ(run("new Pair(1, 2) instanceof Pair"), "true");
    // The message lists the registered signatures in normalized form, without parameter names.
    EXPECT_EQ(run("new Pair(1)"),
              "SyntaxError: too few arguments in call to Pair(); candidates are\n    Pair(int,int)");
    // The gadget's description registers no constructor, so both forms of the call fail in the
    // same way.
    EXPECT_EQ(run("new Gadget()"), "TypeError: no constructor for Gadget");
    EXPECT_EQ(run("Gadget()"), "TypeError: no constructor for Gadget");
}

TEST_F(WrapperTest, EnumerationKeysAreReadOnlyUndeletableProperties)
{
    expose("Widget", engine.newVMetaObject(&Widget::staticMetaObject));
    EXPECT_EQ(run("[Widget.Round, Widget.Square, Widget.Small, Widget.Large].join()"), "1,4,10,20");
    // The write is dropped without an exception, as in any non-strict script, and the key keeps
    // its value of 1.
    EXPECT_EQ(run("Widget.Round = 9; Widget.Round"), "1");
    EXPECT_EQ(run("delete Widget.Round"), "false");
    EXPECT_EQ(run("delete Widget.prototype"), "false");
    // "prototype" is missing here because it is not enumerable; the next check asks for all own
    // names and finds it between the keys and the added property.
    EXPECT_EQ(run("Widget.own = 1; Object.keys(Widget).join()"), "Round,Square,Small,Large,own");
    EXPECT_EQ(run("Object.getOwnPropertyNames(Widget).join()"), "Round,Square,Small,Large,prototype,own");
    // A for-in loop goes on with the namespace's keys, which every wrapper inherits.
    EXPECT_EQ(run("var keys = []; for (var k in Widget) keys.push(k); keys.slice(4, 7).join()"),
              "own,CaseInsensitive,CaseSensitive");
    EXPECT_EQ(run("var d = Object.getOwnPropertyDescriptor(Widget, 'Square');"
                  "[d.value, d.writable, d.enumerable, d.configurable].join()"),
              "4,false,true,false");
    EXPECT_EQ(run("d = Object.getOwnPropertyDescriptor(Widget, 'prototype');"
                  "[typeof d.value, d.writable, d.enumerable, d.configurable].join()"),
              "object,true,false,false");
    // The core library's namespace enumerations and "className" come from the prototype.
    EXPECT_EQ(run("[Widget.CaseSensitive, Widget.UTC, Widget.hasOwnProperty('UTC')].join()"), "1,1,false");
    // The inherited function checks its receiver, so it cannot be borrowed for an ordinary object.
    EXPECT_EQ(run("Widget.className.call({})"), "TypeError: this object is not a VMetaObject");
}

TEST_F(WrapperTest, AssigningAPrototypeChangesWhatConstructedObjectsInherit)
{
    expose("Widget", engine.newVMetaObject(&Widget::staticMetaObject));
    EXPECT_EQ(run("Widget.prototype = { tag: 'mine' }; new Widget().tag"), "mine");
    // Only an object can be a prototype: anything else is ignored and survives collections.
    EXPECT_EQ(run("Widget.prototype = 5; gc(); typeof Widget.prototype + ' ' + new Widget().tag"),
              "object mine");
}

// The argument count starts at -1 so that "never called" differs from a call without arguments.
struct ConstructorCall {
    int calls = 0;
    bool asConstructor = false;
    int argumentCount = -1;
};
// Global because a plain function has no other place to report to; a test that reads it resets it
// first.
ConstructorCall hostCall;

// Answers what its first argument asks for: an object, a primitive or nothing at all.
VScriptValue hostConstructor(VScriptContext *context, VScriptEngine *engine)
{
    ++hostCall.calls;
    hostCall.asConstructor = context->isCalledAsConstructor();
    hostCall.argumentCount = context->argumentCount();
    VString what = context->argument(0).toString();
    // Marks the object the engine prepared before the answer is chosen, so a test can tell whether
    // that very object came out of the construction.
    if (context->thisObject().isObject())
        context->thisObject().setProperty(VString("fromThis"), VScriptValue(true));
    if (what == VString("primitive"))
        return VScriptValue(engine, 5);
    if (what == VString("nothing"))
        return VScriptValue();
    VScriptValue made = engine->newObject();
    made.setProperty(VString("made"), context->argument(1));
    return made;
}

VScriptValue hostConstructorWithArg(VScriptContext *context, VScriptEngine *, void *arg)
{
    // The argument has to point to an int that lives as long as the function can be called.
    ++*static_cast<int *>(arg);
    return context->thisObject();
}

TEST_F(WrapperTest, AHostConstructorFunctionReplacesTheInvokableConstructors)
{
    hostCall = ConstructorCall();
    Widget::lastConstructor.clear();
    VScriptValue function = engine.newFunction(hostConstructor);
    expose("W", engine.newVMetaObject(&Widget::staticMetaObject, function));
    EXPECT_EQ(run("new W('object', 8).made"), "8");
    // One construction calls the function once, with both script arguments and the constructor
    // flag set. The plain call further down reaches the same function with the flag cleared.
    EXPECT_EQ(hostCall.calls, 1);
    EXPECT_TRUE(hostCall.asConstructor);
    EXPECT_EQ(hostCall.argumentCount, 2);
    EXPECT_EQ(run("W('object', 3).made"), "3");
    EXPECT_FALSE(hostCall.asConstructor);
    EXPECT_EQ(Widget::lastConstructor, ""); // no invokable constructor ran
    // "prototype" is the function's own.
    EXPECT_TRUE(engine.globalObject()
                    .property(VString("W"))
                    .property(VString("prototype"))
                    .strictlyEquals(function.property(VString("prototype"))));
    VScriptValue replacement = engine.newObject();
    engine.globalObject().setProperty(VString("replacement"), replacement);
    EXPECT_EQ(run("W.prototype = replacement; W.prototype === replacement"), "true");
    // The wrapper stores no prototype of its own here: an assignment through it lands on the
    // function.
    EXPECT_TRUE(function.property(VString("prototype")).strictlyEquals(replacement));
    EXPECT_EQ(run("W.Round"), "1");

    int count = 0;
    expose("V", engine.newVMetaObject(&Widget::staticMetaObject,
                                      engine.newFunction(hostConstructorWithArg, &count)));
    // Returning "this" is enough for instanceof, as the prepared object already inherits from the
    // wrapper's prototype.
    EXPECT_EQ(run("new V() instanceof V"), "true");
    EXPECT_EQ(count, 1);
}

TEST_F(WrapperTest, AConstructionWhoseResultIsNoObjectAnswersTheNewObject)
{
    expose("W", engine.newVMetaObject(&Widget::staticMetaObject, engine.newFunction(hostConstructor)));
    for (const char *what : {"primitive", "nothing"}) {
        std::string program =
            std::string("var o = new W('") + what + "'); [typeof o, o instanceof W, o.fromThis].join()";
        // A primitive or invalid answer is discarded in favour of the prepared object; fromThis
        // shows it is the one the function saw.
        EXPECT_EQ(run(program.c_str()), "object,true,true") << what;
    }
    // A plain call answers what the function gave.
    EXPECT_EQ(run("W('primitive')"), "5");
    EXPECT_EQ(run("typeof W('nothing')"), "undefined");
}

TEST_F(WrapperTest, AConstructorOfAnotherKindIsCalledAsAFunction)
{
    expose("S", engine.newVMetaObject(&Widget::staticMetaObject,
                                      engine.evaluate(VString(
                                          "(function (a) { this.a = a; if (a > 5) return { big: a }; })"))));
    // With 3 the script function returns nothing, so the new object with a = 3 is the result. With
    // 7 the condition a > 5 holds and the returned object { big: 7 } replaces it.
    EXPECT_EQ(run("var s = new S(3); [s.a, s instanceof S].join()"), "3,true");
    EXPECT_EQ(run("new S(7).big"), "7");
    EXPECT_EQ(run("S(9).big"), "9");
    // Something that cannot be called constructs nothing.
    expose("N", engine.newVMetaObject(&Widget::staticMetaObject, engine.newObject()));
    // The error arises on the call, not when the wrapper is made around an object that cannot be
    // called.
    EXPECT_EQ(run("new N()"), "TypeError: no constructor for Widget");
}

TEST_F(WrapperTest, MetaObjectValueTests)
{
    EXPECT_TRUE(engine.newVMetaObject(nullptr).isNull());
    EXPECT_FALSE(engine.newObject().isVMetaObject());
    EXPECT_EQ(engine.newObject().toVMetaObject(), nullptr);
    EXPECT_EQ(VScriptValue(1).toVMetaObject(), nullptr);
    // The prototype is itself a meta-object wrapper, for the namespace "V". That is where the
    // inherited CaseSensitive and UTC keys are found.
    VScriptValue prototype = engine.newVMetaObject(&Widget::staticMetaObject).prototype();
    EXPECT_TRUE(prototype.isVMetaObject());
    EXPECT_EQ(prototype.toVMetaObject()->className(), std::string("V"));
}

} // namespace
