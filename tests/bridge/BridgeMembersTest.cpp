// Members of wrapped host objects: the lookup order, writes, deletion, enumeration, descriptors,
// the wrap options, ownership through collections and wrappers of deleted objects.

#include "BridgeFixture.h"

#include <vscriptstring.h>

namespace {

// Each row is a program run on the one wrapper "g" that the fixture exposes, and none of the rows
// changes the gadget, so they do not depend on their order. run() turns every result into text,
// which is why the numbers and booleans are expected as strings: g.add(2, 3) gives "5".
TEST_F(BridgeTest, EveryLookupKindReachesItsMember)
{
    gadget.setValue(5);
    // "extra" is not among the properties that Gadget declares, so setProperty() adds it to this
    // one object as a dynamic property.
    gadget.setProperty("extra", VVariant(VString("dyn")));
    VObject *child = new VObject(&gadget);
    // A child is reachable as a member by its object name, so the kid row finds nothing without
    // this call.
    child->setObjectName(VString("kid"));
    const struct {
        const char *program;
        const char *expected;
    } cases[] = {
        {"g.value", "5"},                                // property
        {"g.extra", "dyn"},                              // dynamic property
        {"g.add(2, 3)", "5"},                            // method by name
        {"g['add(int,int)'](4, 4)", "8"},                // method by full signature
        {"g['add( int , int )'](1, 1)", "2"},            // signatures are normalised
        {"g.kid.toString()", "VObject(name = \"kid\")"}, // named child
        {"g.objectName", "gadget"},                      // inherited property
        {"typeof g.deleteLater", "function"},
        {"typeof g.secret", "undefined"}, // private slot
        {"typeof g.hidden", "undefined"}, // not scriptable
        {"g.nothing", "undefined"},
        {"String(g)", "Gadget(name = \"gadget\")"},
        {"g.kid === g.kid", "true"}, // children are reused wrappers
        {"g.add === g.add", "true"}, // methods are cached per wrapper
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.program), c.expected) << c.program;
}

// Each program writes and reads back in one evaluation. A read-back alone would also succeed if
// the write had merely made a script property on the wrapper, so the checks on the gadget itself
// prove that the value reached the host object.
TEST_F(BridgeTest, PropertiesAreReadAndWrittenThroughTheMetaObject)
{
    EXPECT_EQ(run("g.value = 12; g.value"), "12");
    EXPECT_EQ(gadget.value(), 12);
    EXPECT_EQ(run("g.label = 'text'; g.label"), "text");
    // A key is accepted on writing, but the property reads back as a number: 'Down' comes back as
    // 2, not as the key.
    EXPECT_EQ(run("g.mode = 'Down'; g.mode"), "2"); // an enumeration takes a key
    EXPECT_EQ(gadget.mode(), Gadget::Down);
    EXPECT_EQ(run("g.mode = 1; g.mode"), "1");
    EXPECT_EQ(run("g.fixed = 9; g.fixed"), "7"); // read-only: the write is dropped
    // Declared properties cannot be deleted, so delete answers false. A dynamic property or a
    // shadowed method answers true, as later tests show.
    EXPECT_EQ(run("delete g.value"), "false");
}

// One property of each kind of plain value (numbers of every width and sign, booleans, object
// pointers), each holding a value that a wrong width, sign or default would change.
class Readings : public VObject {
    V_OBJECT(Readings)
public:
    bool flag() const { return m_flag; }
    void setFlag(bool v) { m_flag = v; }
    double ratio() const { return m_ratio; }
    void setRatio(double v) { m_ratio = v; }
    float half() const { return m_half; }
    void setHalf(float v) { m_half = v; }
    short small() const { return m_small; }
    void setSmall(short v) { m_small = v; }
    // As a signed 16-bit number this would read -1. There is no setter, so the property also
    // serves as the read-only one.
    unsigned short wide() const { return 65535; }
    unsigned int large() const { return m_large; }
    void setLarge(unsigned int v) { m_large = v; }
    long long big() const { return m_big; }
    void setBig(long long v) { m_big = v; }
    unsigned char byte() const { return m_byte; }
    void setByte(unsigned char v) { m_byte = v; }
    VObject *peer() const { return m_peer; }
    // A null object pointer has to arrive in script as null, neither as undefined nor as a wrapper
    // around nothing.
    VObject *none() const { return nullptr; }

    bool m_flag = true;
    double m_ratio = 2.5;
    float m_half = 0.5f;
    // Negative, so that reading it as unsigned would show: -7 would become 65529.
    short m_small = -7;
    // Above 2147483647, the largest signed 32-bit value: read as signed it would become
    // -294967296.
    unsigned int m_large = 4000000000u;
    // The low 32 bits of this value are all zero, so a cut to 32 bits would give 0 instead of
    // -1099511627776. A double still holds it exactly.
    long long m_big = -(1LL << 40);
    // Read as a signed char this would be -56. The expected "200" also shows that the byte arrives
    // as a number and not as a character.
    unsigned char m_byte = 200;
    VObject *m_peer = nullptr;
};

} // namespace

// The description stands at file scope, so the unnamed namespace is closed before it and opened
// again after it. Each text gives the type and name under which the getter is published. A
// property without write(), such as "wide", is read-only, and script assignments to it are
// dropped.
V_OBJECT_DESCRIPTION(Readings, VObject)
{
    meta.property("bool flag", &Readings::flag).write(&Readings::setFlag);
    meta.property("double ratio", &Readings::ratio).write(&Readings::setRatio);
    meta.property("float half", &Readings::half).write(&Readings::setHalf);
    meta.property("short small", &Readings::small).write(&Readings::setSmall);
    meta.property("ushort wide", &Readings::wide);
    meta.property("uint large", &Readings::large).write(&Readings::setLarge);
    meta.property("long long big", &Readings::big).write(&Readings::setBig);
    meta.property("uchar byte", &Readings::byte).write(&Readings::setByte);
    meta.property("VObject* peer", &Readings::peer);
    meta.property("VObject* none", &Readings::none);
}

namespace {

TEST_F(BridgeTest, PropertiesOfEveryPlainValueTypeReadAndWriteExactly)
{
    Readings readings;
    VObject peer;
    peer.setObjectName(VString("peer"));
    readings.m_peer = &peer;
    expose("r", engine.newVObject(&readings));
    // The rows share one object and run from top to bottom, so the plain reads must come before
    // the writes: after r.flag = 0 the first row would no longer answer "true". The written
    // numbers probe the limits too: 4294967295 is the largest unsigned 32-bit value, and -1e12
    // does not fit in 32 bits.
    const struct {
        const char *program;
        const char *expected;
    } cases[] = {
        {"r.flag", "true"},
        {"r.ratio", "2.5"},
        {"r.half", "0.5"},
        {"r.small", "-7"},
        {"r.wide", "65535"},
        {"r.large", "4000000000"},
        {"r.big", "-1099511627776"},
        {"r.byte", "200"},
        {"r.peer.objectName", "peer"},
        {"r.none", "null"},
        // Writes convert as every host conversion does, a read-only one is dropped.
        {"r.flag = 0; r.flag", "false"},
        {"r.flag = 'text'; r.flag", "true"},
        {"r.ratio = '0.25'; r.ratio", "0.25"},
        {"r.half = 1.75; r.half", "1.75"},
        {"r.small = -300; r.small", "-300"},
        {"r.large = 4294967295; r.large", "4294967295"},
        {"r.big = -1e12; r.big", "-1000000000000"},
        {"r.byte = 7; r.byte", "7"},
        {"r.ratio = { valueOf: function () { return 8; } }; r.ratio", "8"},
        {"r.wide = 1; r.wide", "65535"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.program), c.expected) << c.program;
}

// An assignment over a method stores the value on the wrapper and leaves the host object alone.
// Deleting that value uncovers the method again.
TEST_F(BridgeTest, AssigningOverAMethodShadowsItForThisWrapperOnly)
{
    // Wrapped without ReuseWrapper, so "h" is a second wrapper of the same gadget with script
    // properties of its own.
    expose("h", engine.newVObject(&gadget));
    EXPECT_EQ(run("g.add = 42; g.add"), "42");
    EXPECT_EQ(run("typeof h.add"), "function");
    EXPECT_EQ(run("delete g.add"), "true");
    EXPECT_EQ(run("g.add(1, 2)"), "3");
    // The full signature can be shadowed in the same way as the bare name.
    EXPECT_EQ(run("g['add(int,int)'] = 'x'; g['add(int,int)']"), "x");
}

TEST_F(BridgeTest, DynamicPropertiesNeedTheOptionToBeCreated)
{
    EXPECT_EQ(run("g.fresh = 1; g.fresh"), "1");
    EXPECT_FALSE(gadget.property("fresh").isValid()); // an ordinary script property
    // The same gadget under a second wrapper. With this option an assignment to an unknown name
    // creates a dynamic property on the host object, and delete removes it there, which the checks
    // on gadget.property("made") confirm.
    expose("d", engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::CreateDynamicProperties));
    EXPECT_EQ(run("d.made = 'yes'; d.made"), "yes");
    EXPECT_EQ(gadget.property("made").toString(), VString("yes"));
    EXPECT_EQ(run("delete d.made"), "true");
    EXPECT_FALSE(gadget.property("made").isValid());
}

TEST_F(BridgeTest, WrapOptionsHideMembers)
{
    gadget.setObjectName(VString("gadget"));
    VObject *child = new VObject(&gadget);
    child->setObjectName(VString("kid"));
    // Options belong to the wrapper and not to the object: every wrapper below stands for the same
    // gadget, and each hides something different.
    expose("noKids", engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::NoChildObjects));
    expose("own",
           engine.newVObject(&gadget, VScriptEngine::HostOwned,
                             VScriptEngine::NoInheritedMethods | VScriptEngine::NoInheritedProperties));
    expose("noSlots", engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::NoSlots));
    expose("noDelete", engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::NoDeleteLater));
    expose("quiet",
           engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::HideMethodsFromEnumeration));
    EXPECT_EQ(run("typeof noKids.kid"), "undefined");
    // The three typeof texts are joined without a separator. deleteLater and objectName are
    // inherited and vanish, while add is declared by Gadget itself and stays.
    EXPECT_EQ(run("typeof own.deleteLater + typeof own.objectName + typeof own.add"),
              "undefinedundefinedfunction");
    // NoSlots takes away increment but leaves add. The next check makes sure that the slot is
    // missing from enumeration as well as from lookup.
    EXPECT_EQ(run("typeof noSlots.increment + typeof noSlots.add"), "undefinedfunction");
    EXPECT_EQ(run("var n = []; for (var k in noSlots) n.push(k); n.indexOf('increment()')"), "-1");
    EXPECT_EQ(run("typeof noDelete.deleteLater"), "undefined");
    // Hiding methods from enumeration does not remove them: indexOf answers -1 for the signature,
    // yet quiet.add(1, 1) still gives 2.
    EXPECT_EQ(
        run("var n = []; for (var k in quiet) n.push(k); n.indexOf('add(int,int)') + ' ' + quiet.add(1, 1)"),
        "-1 2");
}

TEST_F(BridgeTest, EnumerationListsPropertiesDynamicPropertiesAndSignatures)
{
    gadget.setProperty("extra", VVariant(1));
    // Leaves out inherited methods such as deleteLater() but keeps inherited properties, so
    // objectName still opens the list.
    expose("own", engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::NoInheritedMethods));
    // The order is part of the expectation: the inherited property, the declared ones, the dynamic
    // one, then the method signatures. slice(0, 8) ends with the first signature, at index 7.
    EXPECT_EQ(run("var n = []; for (var k in own) n.push(k); n.slice(0, 8).join()"),
              "objectName,value,mode,label,fixed,probed,extra,valueChanged(int)");
    // "n" is a global variable left by the program before, so these two checks must stay in this
    // order.
    EXPECT_EQ(
        run("(n.indexOf('add(int,int)') > 8) + ' ' + n.indexOf('hidden') + ' ' + n.indexOf('deleteLater()')"),
        "true -1 -1");
    // Properties that script added to the wrapper come after the host's members.
    EXPECT_EQ(run("own.mine = 1; n = []; for (var k in own) n.push(k); n[n.length - 1]"), "mine");
}

TEST_F(BridgeTest, DescriptorsTellHostMembers)
{
    VScriptValue g = engine.globalObject().property(VString("g"));
    VObject *child = new VObject(&gadget);
    child->setObjectName(VString("kid"));
    gadget.setProperty("extra", VVariant(1));
    using V = VScriptValue;
    // A declared property is described as an accessor pair that cannot be deleted.
    EXPECT_EQ(g.propertyFlags(VString("value")),
              V::GetterProperty | V::SetterProperty | V::UndeletableProperty | V::HostMemberProperty);
    // A read-only property still carries the setter flag. ReadOnlyProperty is what tells it apart
    // from a writable one.
    EXPECT_EQ(g.propertyFlags(VString("fixed")), V::ReadOnlyProperty | V::GetterProperty | V::SetterProperty |
                                                     V::UndeletableProperty | V::HostMemberProperty);
    // Methods and dynamic properties lack the undeletable and read-only flags, in line with the
    // tests that overwrite or delete them.
    EXPECT_EQ(g.propertyFlags(VString("add")), V::HostMemberProperty);
    EXPECT_EQ(g.propertyFlags(VString("extra")), V::HostMemberProperty);
    // A named child is read-only and hidden, and it is the one kind here without
    // HostMemberProperty.
    EXPECT_EQ(g.propertyFlags(VString("kid")),
              V::ReadOnlyProperty | V::HiddenProperty | V::UndeletableProperty);
}

TEST_F(BridgeTest, NamesWithUnitsBeyondLatin1NeverMatchHostMembers)
{
    // Both a dynamic property and a child are named "p", so a name wrongly cut down to "p" would
    // be caught in either lookup. Likewise U+0165 would be cut to 'e' and turn the second name
    // into "value". The doubled backslashes leave the escapes for the script parser to decode.
    gadget.setProperty("p", VVariant(1));
    VObject *child = new VObject(&gadget);
    child->setObjectName(VString("p"));
    // U+0170 keeps the byte 0x70 ('p') when cut to 8 bits; U+0100 would cut to a terminating 0.
    EXPECT_EQ(run("typeof g['\\u0170'] + ' ' + typeof g['valu\\u0165'] + ' ' + typeof g['\\u0100value']"),
              "undefined undefined undefined");
    // A write under such a name makes a separate script property, and the dynamic property "p"
    // keeps its 1.
    EXPECT_EQ(run("g['\\u0170'] = 3; g['\\u0170'] + ' ' + g.p"), "3 1");
    EXPECT_EQ(run("typeof g['val\\u0000ue']"), "undefined");
}

TEST_F(BridgeTest, MembersOfADeletedObjectThrow)
{
    Gadget *doomed = new Gadget;
    doomed->setObjectName(VString("doomed"));
    expose("d", engine.newVObject(doomed));
    // The method is fetched while the object lives, because reading any member of "d" throws later
    // on. Calling the stored function then tests the call path by itself.
    EXPECT_EQ(run("var m = d.add; d.value"), "0");
    delete doomed;
    EXPECT_EQ(run("try { d.value } catch (e) { e.message }"),
              "cannot access member `value' of deleted VObject");
    EXPECT_EQ(run("try { d.value = 1 } catch (e) { e.message }"),
              "cannot access member `value' of deleted VObject");
    EXPECT_EQ(run("try { delete d.x } catch (e) { e.message }"),
              "cannot access member `x' of deleted VObject");
    EXPECT_EQ(run("try { for (var k in d); } catch (e) { e.message }"),
              "cannot get property names of deleted VObject");
    EXPECT_EQ(run("try { m(1, 2) } catch (e) { e.message }"), "cannot call function of deleted VObject");
    // Both functions are borrowed from elsewhere, since looking up toString on "d" would itself be
    // a member access. The host's toString falls back to the class name VObject and the name
    // "unnamed".
    EXPECT_EQ(run("Object.prototype.toString.call(d) + ' ' + g.toString.call(d)"),
              "[object Object] VObject(name = \"unnamed\")");
    // The wrapper keeps its kind after the object's death, so isVObject() does not promise a
    // usable pointer. Callers must check toVObject() for null.
    EXPECT_TRUE(engine.globalObject().property(VString("d")).isVObject());
    EXPECT_EQ(engine.globalObject().property(VString("d")).toVObject(), nullptr);
}

TEST_F(BridgeTest, WrappersOfOneObjectCompareEqual)
{
    expose("h", engine.newVObject(&gadget));
    // == compares the wrapped objects, while === compares the wrappers themselves.
    EXPECT_EQ(run("(g == h) + ' ' + (g === h)"), "true false");
    VScriptValue a = engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    VScriptValue b = engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    // The ownership takes part in the search for a reusable wrapper: the same object asked for
    // with another ownership gets a different one.
    VScriptValue c = engine.newVObject(&gadget, VScriptEngine::ScriptOwned, VScriptEngine::ReuseWrapper);
    EXPECT_TRUE(a.strictlyEquals(b));
    EXPECT_FALSE(a.strictlyEquals(c));
    EXPECT_EQ(a.toVObject(), &gadget);
    // Wrapping a null pointer gives the script value null.
    EXPECT_TRUE(engine.newVObject(nullptr).isNull());
}

TEST_F(BridgeTest, WrappersTakeTheDefaultPrototypeOfTheirMostDerivedRegisteredClass)
{
    int gadgetType = vRegisterMetaType<Gadget *>("Gadget*");
    VScriptValue prototype =
        engine.evaluate(VString("({ kind: function () { return 'gadget ' + this.value; } })"));
    engine.setDefaultPrototype(gadgetType, prototype);
    SubGadget sub; // no prototype for SubGadget*: its super class's is found
    sub.setValue(4);
    expose("s", engine.newVObject(&sub));
    // The prototype is chosen when the wrapper is made. "g" was wrapped by the fixture before the
    // registration and keeps its earlier prototype, hence the false.
    EXPECT_EQ(run("s.kind() + ' ' + (Object.getPrototypeOf(s) === Object.getPrototypeOf(g))"),
              "gadget 4 false");
    // A plain VObject does not derive from Gadget, so it does not get kind(), but it still has the
    // built-in findChild.
    VObject plain;
    expose("p", engine.newVObject(&plain));
    EXPECT_EQ(run("typeof p.kind + ' ' + typeof p.findChild"), "undefined function");
    engine.setDefaultPrototype(gadgetType, VScriptValue());
}

// The tree is gadget with the children alpha and alpine, and beta below alpha. Finding beta from
// "g" therefore proves that the search goes deeper than direct children, and an empty
// findChildren() counts all 3 descendants.
TEST_F(BridgeTest, FindChildAndFindChildren)
{
    auto *a = new VObject(&gadget);
    a->setObjectName(VString("alpha"));
    auto *b = new VObject(a);
    b->setObjectName(VString("beta"));
    auto *c = new VObject(&gadget);
    c->setObjectName(VString("alpine"));
    EXPECT_EQ(run("g.findChild('beta').objectName"), "beta");
    EXPECT_EQ(run("g.findChild('none')"), "null");
    EXPECT_EQ(run("g.findChildren().length"), "3");
    EXPECT_EQ(run("g.findChildren('beta').length"), "1");
    EXPECT_EQ(run("g.findChildren(/^al/).map(function (o) { return o.objectName; }).join()"), "alpha,alpine");
    // test('x') does not match and sets no capture. The "p" in RegExp.$1 must therefore come from
    // the matching inside findChildren, which updates the script's RegExp state like any other
    // match.
    EXPECT_EQ(run("/al(p)/.test('x'); g.findChildren(/al(p)/); RegExp.$1"), "p");
    EXPECT_EQ(run("try { g.findChild.call({}, 'x') } catch (e) { e.name + ': ' + e.message }"),
              "TypeError: this object is not a VObject");
    // The search hands out the same reused wrapper as the member lookup does.
    EXPECT_EQ(run("g.findChild('alpha') === g.alpha"), "true");
}

// Wraps the object and drops the wrapper in a frame of its own, so that the test's frame keeps
// no copy of the wrapper's address.
__attribute__((noinline)) void wrapAndDrop(VScriptEngine &engine, Gadget *object,
                                           VScriptEngine::ValueOwnership ownership)
{
    VScriptValue wrapper = engine.newVObject(object, ownership);
    (void)wrapper;
}

// Overwrites the stack below the caller, where the wrapping left addresses behind: the collector
// scans the frames of the collection that follows, which lie in the same place, conservatively.
__attribute__((noinline)) void clearStackBelow()
{
    // Volatile, so that the compiler may not drop writes to an array that nothing reads.
    volatile char area[32768];
    for (size_t i = 0; i < sizeof area; ++i)
        area[i] = 0;
}

// Ownership: which wrappers delete their objects when the collector finalises them.
TEST_F(BridgeTest, OwnershipDecidesWhoDeletesTheObject)
{
    // The rows show the rule: HostOwned never deletes, ScriptOwned deletes with or without a
    // parent, and AutoOwned deletes only an object without a parent.
    struct Case {
        VScriptEngine::ValueOwnership ownership;
        bool withParent;
        bool deleted;
    } cases[] = {
        {VScriptEngine::HostOwned, false, false}, {VScriptEngine::ScriptOwned, false, true},
        {VScriptEngine::ScriptOwned, true, true}, {VScriptEngine::AutoOwned, false, true},
        {VScriptEngine::AutoOwned, true, false},
    };
    for (const Case &c : cases) {
        // The guarded pointer turns null when the object is deleted, which is how the test sees
        // the deletion without touching freed memory.
        VPointer<Gadget> object = new Gadget(c.withParent ? &gadget : nullptr);
        wrapAndDrop(engine, object, c.ownership);
        clearStackBelow();
        // Stops as soon as the object is gone. Where it is expected to survive, all three
        // collections run.
        for (int i = 0; i < 3 && object; ++i)
            collect();
        EXPECT_EQ(object.isNull(), c.deleted) << c.ownership << " " << c.withParent;
        // Nobody else would delete this one. Objects created with a parent are left to the gadget.
        if (c.ownership == VScriptEngine::HostOwned && !c.withParent)
            delete object.data();
    }
}

TEST_F(BridgeTest, ReusedHostOwnedWrappersStayWhileTheirObjectLives)
{
    Gadget *object = new Gadget(&gadget);
    object->setObjectName(VString("kept"));
    // The mark is a script property on the child's wrapper. Had the wrapper been collected, g.kept
    // would give a new one without it and the later read would answer undefined.
    EXPECT_EQ(run("g.kept.mark = 'here'; 1"), "1");
    collect();
    collect();
    EXPECT_EQ(run("g.kept.mark"), "here");
    // Once the object is gone, a further collection has to cope with the wrapper that was kept for
    // it.
    delete object;
    collect();
}

TEST_F(BridgeTest, RebindingAWrapperMovesItsRecordAndForgetsMembersOfTheOldClass)
{
    SubGadget other;
    VScriptValue wrapper = engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    expose("w", wrapper);
    // Calling add first makes the wrapper look up a member of the old class before it is bound to
    // another object.
    EXPECT_EQ(run("w.add(1, 1)"), "2");
    engine.newVObject(wrapper, &other, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    // own() exists in SubGadget and not in Gadget, so it resolves only if the wrapper has taken on
    // the new object's class.
    EXPECT_EQ(run("w.own() + ' ' + w['describe(int)'](1)"), "own sub int");
    // The reuse record went with the wrapper: the old object gets a wrapper of its own.
    VScriptValue again = engine.newVObject(&other, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    EXPECT_TRUE(again.strictlyEquals(wrapper));
    VScriptValue fresh = engine.newVObject(&gadget, VScriptEngine::HostOwned, VScriptEngine::ReuseWrapper);
    EXPECT_FALSE(fresh.strictlyEquals(wrapper));
    EXPECT_EQ(wrapper.toVObject(), &other);

    // An ordinary script object can be turned into a wrapper in place: it keeps its identity and
    // the properties it already had.
    VScriptValue plain = engine.newObject();
    plain.setProperty(VString("kept"), VScriptValue(1));
    EXPECT_TRUE(engine.newVObject(plain, &gadget).strictlyEquals(plain));
    EXPECT_EQ(plain.toVObject(), &gadget);
    EXPECT_EQ(plain.property(VString("kept")).toInt32(), 1);

    // An array has a class of its own and cannot be turned into a wrapper. The call answers an
    // invalid value and logs a warning.
    VScriptValue array = engine.evaluate(VString("[]"));
    EXPECT_FALSE(engine.newVObject(array, &gadget).isValid());
    EXPECT_EQ(MessageCapture::warnings().back(),
              "VScriptEngine::newVObject(): changing class of non-VScriptObject not supported");
}

TEST_F(BridgeTest, AFunctionOfAnOldClassIsCheckedBeforeItResolves)
{
    SubGadget sub;
    VObject plain;
    VScriptValue wrapper = engine.newVObject(&sub);
    expose("w", wrapper);
    // Both functions are called without a receiver, so they act on the wrapper they were read
    // from. When that wrapper is bound to another object, the stored functions meet a class they
    // were not resolved for, which the rest of the test relies on.
    EXPECT_EQ(run("var own = w.own; var scaled = w.scaled; own() + scaled(1, 0)"), "own0");
    // A new class empties the member cache: the subclass's method is gone, the shared one stays.
    engine.newVObject(wrapper, &gadget);
    EXPECT_EQ(run("typeof w.own + ' ' + w.scaled(1, 1)"), "undefined 1");
    // The gadget has no own(), so the stored function must refuse with a TypeError instead of
    // calling a method of the wrong class.
    EXPECT_EQ(run("try { own() } catch (e) { e.name + ': ' + e.message }"),
              "TypeError: cannot call own(): the object's class has no such method");
    // A plain VObject lacks scaled() too, so the function that survived the first rebinding now
    // fails as well.
    engine.newVObject(wrapper, &plain);
    EXPECT_EQ(run("try { scaled(2, 1) } catch (e) { e.name }"), "TypeError");
}

} // namespace
