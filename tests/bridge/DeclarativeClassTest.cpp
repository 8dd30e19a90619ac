// Declarative classes through the public interface: host-computed properties asked before the
// object's own storage, the class's current context (also across nested accesses), enumeration,
// calls and equality answered by the host, the static lookups without prototype, a context's
// scope chain, static scope objects seen by evaluated code, and name handles, persistent ones
// across the destruction of their engine included.

#include "ApiTestSupport.h"

#include <vscriptcontext.h>
#include <vscriptdeclarativeclass.h>

#include <vobject.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Host data behind one declarative object, which owns it once newObject() has taken it. The
// optional counter lets a test watch the destructor run, so it has to outlive the engine.
struct Record : VScriptDeclarativeClass::Object {
    Record(int id, int value, int *destroyed = nullptr) : id(id), value(value), destroyed(destroyed) {}
    ~Record() override
    {
        if (destroyed)
            ++*destroyed;
    }
    int id;
    int value;
    int *destroyed;
};

// Handles "computed" (read: value * 10), "writable" (read and write) and "nested" (a read that
// reads another object's "computed" through script first); everything else is left to the object.
class RecordClass : public VScriptDeclarativeClass {
public:
    // The base has to be set up first, since the handles are created through it. Persistent
    // handles keep the three names interned, so the methods below can compare names by pointer for
    // as long as the class lives.
    explicit RecordClass(VScriptEngine *engine)
        : VScriptDeclarativeClass(engine), computed(createPersistentIdentifier(VString("computed"))),
          writable(createPersistentIdentifier(VString("writable"))),
          nested(createPersistentIdentifier(VString("nested")))
    {
    }

    QueryFlags queryProperty(Object *, const Identifier &name, QueryFlags flags) override
    {
        // Logged before any decision, so the list also shows queries for names the class then
        // leaves alone.
        queries.push_back((flags == ReadAccessHandled ? "read " : "write ") + toString(name).toStdString());
        // Masking with the read flag gives a yes for reads and 0 for writes, so an assignment to
        // "computed" falls through to the object's own storage.
        if (name == computed.identifier || name == nested.identifier)
            return flags & ReadAccessHandled;
        // Giving back the flags unchanged accepts whatever was asked, read or write.
        if (name == writable.identifier)
            return flags;
        return 0;
    }
    Value property(Object *object, const Identifier &name) override
    {
        auto *record = static_cast<Record *>(object);
        // An inner read overwrites this field, so after "nested" it holds the context of the read
        // of "computed" on the other object.
        contextDuringRead = context();
        if (name == nested.identifier) {
            VScriptContext *before = context();
            // The evaluation re-enters this method for another object while the outer read is
            // still running. The class's context has to be back to the outer one afterwards, which
            // the next line records. With a value of 4 the inner read gives 40 and the outer one
            // 41.
            int inner = engine()->evaluate("other.computed").toInt32();
            contextRestoredAfterNesting = context() == before && before != nullptr;
            return Value(engine(), inner + 1);
        }
        // There is one written value for the class, not one per record, so objects that share the
        // class share it too.
        if (name == writable.identifier)
            return Value(engine(), written);
        return Value(engine(), record->value * 10);
    }
    void setProperty(Object *, const Identifier &name, const VScriptValue &value) override
    {
        queries.push_back("set " + toString(name).toStdString() + " " + value.toString().toStdString());
        written = value;
    }
    Value call(Object *object, VScriptContext *callContext) override
    {
        contextDuringCall = context();
        contextOfCall = callContext;
        // Each level calls the same object again from host code, until the counter reaches 0 or
        // the engine refuses another frame. The counter then tells how far it got.
        if (reenterDepth > 0) {
            --reenterDepth;
            return Value(callContext, callContext->callee().call());
        }
        // Packs the record, the argument count and the first argument into one number: a record of
        // 7 called with (3, 'x') gives 700 + 20 + 3 = 723.
        return Value(callContext, static_cast<Record *>(object)->value * 100 +
                                      callContext->argumentCount() * 10 + callContext->argument(0).toInt32());
    }
    bool compare(Object *first, Object *second) override
    {
        // The value plays no part, so records (1, 7) and (1, 0) are equal.
        return static_cast<Record *>(first)->id == static_cast<Record *>(second)->id;
    }
    VList<Identifier> propertyNames(Object *) override
    {
        // "nested" is left out on purpose of enumeration: it can be read but is not listed.
        return VList<Identifier>() << computed.identifier << writable.identifier;
    }

    PersistentIdentifier computed;
    PersistentIdentifier writable;
    PersistentIdentifier nested;
    std::vector<std::string> queries;
    VScriptValue written;
    VScriptContext *contextDuringRead = nullptr;
    VScriptContext *contextDuringCall = nullptr;
    VScriptContext *contextOfCall = nullptr;
    bool contextRestoredAfterNesting = false;
    int reenterDepth = 0;
};

class DeclarativeClassTest : public EngineTest {
protected:
    // The engine belongs to the base fixture, so it exists before the class is built and is
    // destroyed after it.
    DeclarativeClassTest() : records(&engine)
    {
        // Most expected numbers below come from this record with id 1 and value 7, for example 70
        // for "computed".
        object = VScriptDeclarativeClass::newObject(&engine, &records, new Record(1, 7));
        engine.globalObject().setProperty("o", object);
    }

    std::string evaluateText(const char *program)
    {
        return engine.evaluate(program).toString().toStdString();
    }

    // Has to outlive each use of the objects made with it, since they call back into it.
    RecordClass records;
    VScriptValue object;
};

TEST_F(DeclarativeClassTest, TheClassIsAskedBeforeTheObjectsOwnStorage)
{
    EXPECT_EQ(VScriptDeclarativeClass::scriptClass(object), &records);
    EXPECT_EQ(static_cast<Record *>(VScriptDeclarativeClass::object(object))->value, 7);
    EXPECT_EQ(engine.evaluate("o.computed").toInt32(), 70);
    EXPECT_EQ(records.queries, std::vector<std::string>{"read computed"});

    // A stored property of the same name does not shadow what the class answers.
    object.setProperty("computed", VScriptValue(1));
    // The stored 1 is never reached, because the class claims the read first.
    EXPECT_EQ(engine.evaluate("o.computed").toInt32(), 70);

    // Names the class leaves alone land on the object itself.
    records.queries.clear();
    EXPECT_EQ(engine.evaluate("o.plain = 5; o.plain").toInt32(), 5);
    // Both accesses ask the class once each; its answer of 0 sends them on to the object.
    EXPECT_EQ(records.queries, (std::vector<std::string>{"write plain", "read plain"}));
    // The temporary handle lives until the end of the whole expression, so the name inside stays
    // valid during the lookup.
    EXPECT_EQ(VScriptDeclarativeClass::property(
                  object, records.createPersistentIdentifier(VString("plain")).identifier)
                  .toInt32(),
              5);

    // A handled write goes to the class and stores nothing.
    records.queries.clear();
    EXPECT_EQ(engine.evaluate("o.writable = 3; o.writable").toInt32(), 3);
    // The query comes first and the class's setter runs after it has accepted; the later read is a
    // query of its own.
    EXPECT_EQ(records.queries,
              (std::vector<std::string>{"write writable", "set writable 3", "read writable"}));
    // The name is reported as own because propertyNames() lists it. The test with hasOwnProperty
    // and "in" goes through queryProperty() instead.
    EXPECT_EQ(evaluateText("Object.getOwnPropertyNames(o).indexOf('writable') >= 0"), "true");
    EXPECT_EQ(evaluateText("o.hasOwnProperty('computed') + ' ' + ('computed' in o)"), "true true");
}

TEST_F(DeclarativeClassTest, EnumerationListsTheClassNamesThenTheOwnOnes)
{
    object.setProperty("own", VScriptValue(1));
    // The class's names come in the order propertyNames() gives them, before anything stored on
    // the object.
    EXPECT_EQ(evaluateText("var names = []; for (var k in o) names.push(k); names.join()"),
              "computed,writable,own");
}

TEST_F(DeclarativeClassTest, TheCurrentContextIsThatOfTheAccessAndIsRestoredAfterNestedOnes)
{
    engine.globalObject().setProperty(
        "other", VScriptDeclarativeClass::newObject(&engine, &records, new Record(2, 4)));
    // Outside an access the class has no current context, and the same holds again after each
    // evaluation below.
    EXPECT_EQ(records.context(), nullptr);
    // The other record has value 4, so its "computed" is 40 and the nested read adds 1.
    EXPECT_EQ(engine.evaluate("o.nested").toInt32(), 41);
    EXPECT_TRUE(records.contextRestoredAfterNesting);
    EXPECT_NE(records.contextDuringRead, nullptr);
    EXPECT_EQ(records.context(), nullptr);

    // Read by global code, the context is the global one; in a function, the function's.
    engine.evaluate("o.computed");
    EXPECT_EQ(records.contextDuringRead, engine.currentContext());
    engine.evaluate("function readIt() { return o.computed; } readIt()");
    // The function's frame is gone by now, so the pointer is compared and not followed.
    EXPECT_NE(records.contextDuringRead, engine.currentContext());
    EXPECT_EQ(records.context(), nullptr);
}

TEST_F(DeclarativeClassTest, CallsAreAnsweredByTheClassOnlyWhenItSupportsThem)
{
    EXPECT_EQ(evaluateText("typeof o"), "object");
    // Calls are off by default, so the object is not callable and call() is not reached.
    EXPECT_EQ(evaluateText("try { o(1); } catch (e) { e.name }"), "TypeError");

    records.setSupportsCall(true);
    EXPECT_EQ(evaluateText("typeof o"), "function");
    EXPECT_EQ(engine.evaluate("o(3, 'x')").toInt32(), 723);
    // The context passed as an argument and the one the class reports during a call are the same.
    EXPECT_EQ(records.contextDuringCall, records.contextOfCall);
    EXPECT_EQ(records.context(), nullptr);
    // Called from the host, too.
    EXPECT_EQ(object.call(VScriptValue(), VScriptValueList() << VScriptValue(5)).toInt32(), 715);
}

TEST_F(DeclarativeClassTest, AFullStackFailsTheCallWithAStackOverflow)
{
    // Script frames fill the register file to two frames short of its end; the class then calls
    // itself from the host until no frame is left for it.
    records.setSupportsCall(true);
    // Far more levels than the stack has room for, so the overflow ends the recursion and not the
    // counter.
    records.reenterDepth = 100000;
    // The first fill(0) runs with max at -1, overflows and leaves the deepest level reached in
    // max. The second stops its recursion at max - 2 and calls o() there, so the frame that no
    // longer fits is one requested by the class's host call rather than by script.
    VScriptValue result = engine.evaluate("var max = -1, depth = 0;"
                                          "function fill(n) {"
                                          "    if (max < 0 || n < max - 2) { depth = n; return fill(n + 1); }"
                                          "    return o();"
                                          "}"
                                          "try { fill(0); } catch (e) { max = depth; }"
                                          "try { fill(0); 'no exception' } catch (e) { String(e) }");
    EXPECT_EQ(result.toString().toStdString(), "RangeError: Maximum call stack size exceeded.");
    // A lower counter proves that the class's call was reached before the overflow.
    EXPECT_LT(records.reenterDepth, 100000);
    // The exception has to unwind both the class's context and the engine's frames, so that
    // nothing of the deep stack stays behind.
    EXPECT_EQ(records.context(), nullptr);
    EXPECT_TRUE(engine.currentContext()->parentContext() == nullptr);
    records.reenterDepth = 0;
    // The engine is still usable after the overflow: 700 + 10 + 1. The counter had to be cleared
    // first, or the call would recurse again.
    EXPECT_EQ(engine.evaluate("o(1)").toInt32(), 711);
}

TEST_F(DeclarativeClassTest, EqualityIsAnsweredByTheClassForObjectsOfTheSameClass)
{
    // A second instance of the same C++ class. It counts as another class, since objects are
    // matched by instance and not by type.
    RecordClass otherClass(&engine);
    // Same id with another value, so that equality can be told apart from a comparison of the
    // values.
    engine.globalObject().setProperty(
        "sameId", VScriptDeclarativeClass::newObject(&engine, &records, new Record(1, 0)));
    engine.globalObject().setProperty(
        "otherId", VScriptDeclarativeClass::newObject(&engine, &records, new Record(2, 7)));
    engine.globalObject().setProperty(
        "otherClass", VScriptDeclarativeClass::newObject(&engine, &otherClass, new Record(1, 7)));
    // compare() decides "==" and "!=" between two objects of one class instance. Strict equality
    // stays a matter of identity, and a mixed pair is unequal even where both ids are 1.
    struct Case {
        const char *expression;
        bool expected;
    } cases[] = {
        {"o == sameId", true},      {"sameId == o", true},   {"o != sameId", false},
        {"o === sameId", false},    {"o == otherId", false}, {"o == otherClass", false},
        {"otherClass == o", false}, {"o == ({ })", false},   {"o == o", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(engine.evaluate(c.expression).toBool(), c.expected);
    }
    EXPECT_TRUE(object.equals(engine.globalObject().property("sameId")));
    EXPECT_FALSE(object.strictlyEquals(engine.globalObject().property("sameId")));
}

TEST_F(DeclarativeClassTest, OwnPropertyReadsDoNotLookAtThePrototype)
{
    VScriptValue plain = engine.evaluate("var p = Object.create({ inherited: 1 }); p.own = 2;"
                                         "p.method = function () { return 3; }; p");
    auto name = [&](const char *text) { return records.createPersistentIdentifier(VString(text)); };
    VScriptDeclarativeClass::PersistentIdentifier own = name("own"), method = name("method"),
                                                  inherited = name("inherited"), toString = name("toString");
    // The ordinary lookup does find the inherited name, which sets it apart from the static
    // lookups that follow.
    EXPECT_EQ(plain.property("inherited").toInt32(), 1);

    EXPECT_EQ(VScriptDeclarativeClass::property(plain, own.identifier).toInt32(), 2);
    EXPECT_FALSE(VScriptDeclarativeClass::property(plain, inherited.identifier).isValid());
    EXPECT_FALSE(VScriptDeclarativeClass::property(plain, toString.identifier).isValid());
    EXPECT_TRUE(VScriptDeclarativeClass::function(plain, method.identifier).isFunction());
    // The property exists but holds the number 2; function() gives an invalid value for anything
    // that is not callable.
    EXPECT_FALSE(VScriptDeclarativeClass::function(plain, own.identifier).isValid());
    EXPECT_FALSE(VScriptDeclarativeClass::function(plain, toString.identifier).isValid());

    EXPECT_EQ(VScriptDeclarativeClass::propertyValue(plain, own.identifier).toScriptValue(&engine).toInt32(),
              2);
    // The Value forms have no invalid state to return, so a name that is missing reads as
    // undefined.
    EXPECT_TRUE(VScriptDeclarativeClass::propertyValue(plain, inherited.identifier)
                    .toScriptValue(&engine)
                    .isUndefined());
    EXPECT_TRUE(
        VScriptDeclarativeClass::functionValue(plain, method.identifier).toScriptValue(&engine).isFunction());
    EXPECT_TRUE(
        VScriptDeclarativeClass::functionValue(plain, own.identifier).toScriptValue(&engine).isUndefined());

    // A declarative object answers from its class; values that are no objects answer nothing.
    EXPECT_EQ(VScriptDeclarativeClass::property(object, records.computed.identifier).toInt32(), 70);
    // One number bound to the engine, one string bound to none and one invalid value. None may
    // crash the lookups or reach a prototype, and each gets the same empty answers.
    for (const VScriptValue &notAnObject :
         {VScriptValue(&engine, 1), VScriptValue(VString("own")), VScriptValue()}) {
        EXPECT_FALSE(VScriptDeclarativeClass::property(notAnObject, own.identifier).isValid());
        EXPECT_FALSE(VScriptDeclarativeClass::function(notAnObject, own.identifier).isValid());
        EXPECT_TRUE(VScriptDeclarativeClass::propertyValue(notAnObject, own.identifier)
                        .toScriptValue(&engine)
                        .isUndefined());
        EXPECT_EQ(VScriptDeclarativeClass::scriptClass(notAnObject), nullptr);
        EXPECT_EQ(VScriptDeclarativeClass::object(notAnObject), nullptr);
    }
    EXPECT_EQ(VScriptDeclarativeClass::scriptClass(plain), nullptr);
    EXPECT_EQ(VScriptDeclarativeClass::object(plain), nullptr);
}

TEST_F(DeclarativeClassTest, ValuesHoldWhatTheyAreMadeFrom)
{
    VScriptContext *context = engine.currentContext();
    VScriptValue host = engine.newObject();
    // Values are made through the engine and through a context in turn, as both are accepted. The
    // unsigned 4000000000 would turn negative as a signed 32-bit number, and 1e300 cannot be held
    // as an integer.
    struct Case {
        const char *name;
        VScriptDeclarativeClass::Value value;
        const char *text;
    } cases[] = {
        {"default", VScriptDeclarativeClass::Value(), "undefined"},
        {"int", VScriptDeclarativeClass::Value(context, -5), "-5"},
        {"uint", VScriptDeclarativeClass::Value(&engine, 4000000000u), "4000000000"},
        {"bool", VScriptDeclarativeClass::Value(context, true), "true"},
        {"double", VScriptDeclarativeClass::Value(&engine, 2.5), "2.5"},
        {"float", VScriptDeclarativeClass::Value(context, 0.5f), "0.5"},
        {"large", VScriptDeclarativeClass::Value(context, 1e300), "1e+300"},
        {"string", VScriptDeclarativeClass::Value(&engine, VString("text")), "text"},
        {"script value", VScriptDeclarativeClass::Value(&engine, VScriptValue(VString("bound"))), "bound"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toScriptValue(&engine).toString().toStdString(), c.text);
    }
    EXPECT_TRUE(VScriptDeclarativeClass::Value(context, host).toScriptValue(&engine).strictlyEquals(host));
    // The text "false" alone would not show the type, so the check makes sure a bool is not stored
    // as a number.
    EXPECT_TRUE(VScriptDeclarativeClass::Value(&engine, false).toScriptValue(&engine).isBool());
    // A value of another engine, or none, is no value here.
    VScriptEngine other;
    EXPECT_TRUE(
        VScriptDeclarativeClass::Value(&engine, other.newObject()).toScriptValue(&engine).isUndefined());
    EXPECT_TRUE(VScriptDeclarativeClass::Value(context, VScriptValue()).toScriptValue(&engine).isUndefined());
    const VString name("foreign");
    const VScriptValue foreign = other.newObject();
    const VScriptValue::PropertyFlags none = 0;
    // The same rule holds for initial values of a static scope: the name exists, but a value from
    // the other engine reads as undefined.
    EXPECT_TRUE(VScriptDeclarativeClass::newStaticScopeObject(&engine, 1, &name, &foreign, &none)
                    .property("foreign")
                    .isUndefined());
    VScriptDeclarativeClass::Value made =
        VScriptDeclarativeClass::newObjectValue(&engine, &records, new Record(3, 2));
    // The new record has value 2, so the class answers 20.
    EXPECT_EQ(made.toScriptValue(&engine).property("computed").toInt32(), 20);
}

TEST_F(DeclarativeClassTest, NamesReadAsTextUppercaseAndArrayIndexes)
{
    // An index has to be written in its shortest decimal form, which rules out "007" and "1.5".
    // The largest one is 4294967294, as 4294967295 is the maximum length of an array and not an
    // index.
    struct Case {
        const char *name;
        bool upper;
        bool isIndex;
        uint index;
    } cases[] = {
        {"Item", true, false, 0},
        {"item", false, false, 0},
        {"", false, false, 0},
        {"7", false, true, 7},
        {"007", false, false, 0},
        {"0", false, true, 0},
        {"4294967294", false, true, 4294967294u},
        {"4294967295", false, false, 0},
        {"1.5", false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VScriptDeclarativeClass::PersistentIdentifier name =
            records.createPersistentIdentifier(VString(c.name));
        EXPECT_EQ(records.toString(name.identifier).toStdString(), c.name);
        EXPECT_EQ(name.toString().toStdString(), c.name);
        EXPECT_EQ(records.startsWithUpper(name.identifier), c.upper);
        // Preset to the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool ok = !c.isIndex;
        EXPECT_EQ(records.toArrayIndex(name.identifier, &ok), c.index);
        EXPECT_EQ(ok, c.isIndex);
    }
    // Upper case is also recognised outside ASCII: the two names differ in their first letter, and
    // just the first of them counts as upper case.
    EXPECT_TRUE(records.startsWithUpper(
        records.createPersistentIdentifier(VString::fromUtf8("\xc3\x89lan")).identifier));
    EXPECT_FALSE(records.startsWithUpper(
        records.createPersistentIdentifier(VString::fromUtf8("\xc3\xa9lan")).identifier));
}

TEST_F(DeclarativeClassTest, PersistentIdentifiersShareTheEnginesNames)
{
    VScriptDeclarativeClass::PersistentIdentifier first =
        records.createPersistentIdentifier(VString("shared"));
    VScriptDeclarativeClass::PersistentIdentifier second =
        records.createPersistentIdentifier(first.identifier);
    // Making a handle from text or from an existing name leads to the same pointer, which is why
    // names can be compared by pointer.
    EXPECT_EQ(first.identifier, second.identifier);
    VScriptDeclarativeClass::PersistentIdentifier copy(first);
    VScriptDeclarativeClass::PersistentIdentifier assigned;
    EXPECT_EQ(assigned.identifier, nullptr);
    EXPECT_TRUE(assigned.toString().isNull());
    assigned = copy;
    // Self-assignment must not let go of the name before taking it again.
    assigned = assigned;
    EXPECT_EQ(assigned.identifier, first.identifier);
    // The handles are emptied one by one, through a temporary and through copies of an empty
    // handle, until a single holder is left.
    first = VScriptDeclarativeClass::PersistentIdentifier();
    second = first;
    copy = second;
    // The last holder keeps the name interned.
    EXPECT_EQ(assigned.toString().toStdString(), "shared");
    EXPECT_EQ(records.createPersistentIdentifier(VString("shared")).identifier, assigned.identifier);
}

TEST(DeclarativeClassLifetime, PersistentIdentifiersOutlivingTheirEngineTurnNull)
{
    int destroyed = 0;
    // Declared outside the inner block so that the handles outlive the engine that made them.
    std::vector<VScriptDeclarativeClass::PersistentIdentifier> kept;
    {
        VScriptEngine engine;
        VScriptDeclarativeClass names(&engine);
        kept.push_back(names.createPersistentIdentifier(VString("outlivingName")));
        // Two handles on one name, so both have to be found and reset when the engine goes.
        kept.push_back(kept.back());
        kept.push_back(names.createPersistentIdentifier(VString("z")));
        // The result is dropped at once; the record is destroyed at the latest with the engine's
        // heap.
        VScriptDeclarativeClass::newObject(&engine, &names, new Record(1, 1, &destroyed));
    }
    // The engine's heap is gone, and with it the object that owned the record.
    EXPECT_EQ(destroyed, 1);
    for (const auto &name : kept) {
        EXPECT_EQ(name.identifier, nullptr);
        EXPECT_TRUE(name.toString().isNull());
    }
    // Releasing them now touches no engine: a second engine keeps its own names of the same text.
    VScriptEngine second;
    VScriptDeclarativeClass names(&second);
    VScriptDeclarativeClass::PersistentIdentifier same =
        names.createPersistentIdentifier(VString("outlivingName"));
    second.evaluate("var outlivingName = 5, z = 6;");
    // Copies of null handles have to be as harmless as the originals, so both lists are released
    // while the second engine is live.
    std::vector<VScriptDeclarativeClass::PersistentIdentifier> copies(kept);
    kept.clear();
    copies.clear();
    // Had a release reached the second engine, its names would have suffered; 5 + 6 shows that
    // both variables are still found.
    EXPECT_EQ(second.evaluate("outlivingName + z").toInt32(), 11);
    EXPECT_EQ(names.createPersistentIdentifier(VString("outlivingName")).identifier, same.identifier);
    EXPECT_EQ(same.toString().toStdString(), "outlivingName");
}

// A host function that reads its context's scope chain.
VScriptValue readScopeChain(VScriptContext *context, VScriptEngine *engine)
{
    VScriptValue result = engine->newArray();
    VScriptValue activation = context->activationObject();
    // Index 0 is the innermost scope and -1 the outermost, the global object. Indexes past either
    // end, such as 100 and -100, give an invalid value.
    result.setProperty(
        0, VScriptValue(VScriptDeclarativeClass::scopeChainValue(context, 0).strictlyEquals(activation)));
    result.setProperty(
        1, VScriptValue(
               VScriptDeclarativeClass::scopeChainValue(context, -1).strictlyEquals(engine->globalObject())));
    result.setProperty(2, VScriptValue(VScriptDeclarativeClass::scopeChainValue(context, 100).isValid()));
    result.setProperty(3, VScriptValue(VScriptDeclarativeClass::scopeChainValue(context, -100).isValid()));
    return result;
}

TEST_F(DeclarativeClassTest, TheScopeChainOfAContextIsReadFromBothEnds)
{
    engine.globalObject().setProperty("readScopeChain", engine.newFunction(readScopeChain));
    EXPECT_EQ(evaluateText("String(readScopeChain())"), "true,true,false,false");

    // The pushed context stays current until popContext() below, so the two have to stay paired.
    VScriptContext *context = VScriptDeclarativeClass::pushCleanContext(&engine);
    ASSERT_EQ(context, engine.currentContext());
    VScriptValue activation = context->activationObject();
    VScriptValue scope = VScriptDeclarativeClass::newStaticScopeObject(&engine);
    context->pushScope(scope);
    // The pushed scope goes in front: the chain is now scope, activation, global. So 0 and -3 name
    // the same entry, -1 is the global object and 3 is one past the end.
    EXPECT_TRUE(VScriptDeclarativeClass::scopeChainValue(context, 0).strictlyEquals(scope));
    EXPECT_TRUE(VScriptDeclarativeClass::scopeChainValue(context, 1).strictlyEquals(activation));
    EXPECT_TRUE(VScriptDeclarativeClass::scopeChainValue(context, -1).strictlyEquals(engine.globalObject()));
    EXPECT_EQ(context->scopeChain().size(), 3);
    EXPECT_TRUE(VScriptDeclarativeClass::scopeChainValue(context, -3).strictlyEquals(scope));
    EXPECT_FALSE(VScriptDeclarativeClass::scopeChainValue(context, 3).isValid());
    engine.popContext();
    EXPECT_FALSE(VScriptDeclarativeClass::scopeChainValue(nullptr, 0).isValid());
}

TEST_F(DeclarativeClassTest, StaticScopeObjectsHoldFixedNamesSeenByEvaluatedCode)
{
    const VString names[] = {VString("fixed"), VString("open"), VString("hidden")};
    const VScriptValue values[] = {VScriptValue(1), VScriptValue(&engine, VString("two")), VScriptValue(3)};
    // The arrays run in parallel, one entry per name. Flags of 0 leave "open" writable, yet like
    // its neighbours it cannot be deleted.
    const VScriptValue::PropertyFlags flags[] = {VScriptValue::ReadOnlyProperty, 0,
                                                 VScriptValue::HiddenProperty};
    VScriptValue scope = VScriptDeclarativeClass::newStaticScopeObject(&engine, 3, names, values, flags);
    // Also reachable as a global variable, so that programs can inspect the object itself and not
    // just see its names.
    engine.globalObject().setProperty("scope", scope);

    VScriptContext *context = VScriptDeclarativeClass::pushCleanContext(&engine);
    context->pushScope(scope);
    // The rows run in order and build on each other: "open" stays changed, and the loop's
    // variables k and names are created in the scope and cannot be deleted later. "hidden" can be
    // read but is missing from the loop.
    struct Case {
        const char *program;
        const char *result;
    } cases[] = {
        {"fixed + open + hidden", "1two3"},
        {"fixed = 10; fixed", "1"},
        {"open = 'changed'; open", "changed"},
        {"delete fixed", "false"},
        {"delete open", "false"},
        {"delete scope.hidden", "false"},
        {"typeof scope.toString", "undefined"},
        // The scope is the innermost variable object: declared variables become its names.
        {"var names = []; for (var k in scope) names.push(k); names.sort().join()", "fixed,k,names,open"},
        {"delete names", "false"},
        {"var d = Object.getOwnPropertyDescriptor(scope, 'fixed'); [d.value, d.writable, d.enumerable, "
         "d.configurable].join()",
         "1,false,true,false"},
        {"Object.getPrototypeOf(scope)", "null"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(evaluateText(c.program), c.result);
    }
    engine.popContext();
    // The values belong to the scope object, so they survive the context it was pushed on.
    EXPECT_EQ(scope.property("open").toString().toStdString(), "changed");
    EXPECT_EQ(scope.property("fixed").toInt32(), 1);

    // New names only add: every earlier register keeps its value as the array grows.
    for (int i = 0; i < 50; ++i)
        scope.setProperty(VString("added") + VString::number(i), VScriptValue(i));
    engine.evaluate("scope.late = 'late'");
    // A collection after the growth checks that values held in the enlarged storage are still
    // reached, the string "late" among them.
    engine.collectGarbage();
    EXPECT_EQ(scope.property("added0").toInt32(), 0);
    EXPECT_EQ(scope.property("added49").toInt32(), 49);
    EXPECT_EQ(scope.property("late").toString().toStdString(), "late");
    EXPECT_EQ(scope.property("open").toString().toStdString(), "changed");
    EXPECT_EQ(scope.property("hidden").toInt32(), 3);
    // A write with flags replaces the flags of an existing name.
    scope.setProperty("open", VScriptValue(4), VScriptValue::ReadOnlyProperty);
    // The host call stored 4 and made the name read-only in one step, so the script's 5 is
    // ignored.
    EXPECT_EQ(engine.evaluate("scope.open = 5; scope.open").toInt32(), 4);
}

TEST(DeclarativeClassDefaults, AClassHandlesNothingUntilItSaysSo)
{
    VScriptEngine engine;
    VScriptDeclarativeClass plainClass(&engine);
    // Owned by the script object from the next line on; the raw pointer stays usable for the
    // direct calls below while that object is held.
    auto *record = new Record(1, 1);
    VScriptValue made = VScriptDeclarativeClass::newObject(&engine, &plainClass, record);
    engine.globalObject().setProperty("made", made);
    EXPECT_EQ(engine.evaluate("made.x = 4; made.x").toInt32(), 4);
    EXPECT_EQ(engine.evaluate("typeof made").toString().toStdString(), "object");
    EXPECT_FALSE(plainClass.supportsCall());
    EXPECT_EQ(plainClass.engine(), &engine);
    EXPECT_FALSE(plainClass.isVObject());
    // Starts as true, so the default has to write false to say that it has no host object; the
    // variant check does the same.
    bool ok = true;
    EXPECT_EQ(plainClass.toVObject(record, &ok), nullptr);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_FALSE(plainClass.toVariant(record, &ok).isValid());
    EXPECT_FALSE(ok);
    // The default treats a record as equal to itself.
    EXPECT_TRUE(plainClass.compare(record, record));
    EXPECT_TRUE(engine.evaluate("made == made").toBool());
    EXPECT_TRUE(plainClass.propertyNames(record).isEmpty());
}

// Stands for a host object or gives a variant, as the host tells it.
class StandInClass : public VScriptDeclarativeClass {
public:
    explicit StandInClass(VScriptEngine *engine) : VScriptDeclarativeClass(engine) {}
    // Independent of toVObject(): an object may claim to be a host object while there is none to
    // give.
    bool isVObject() const override { return standsForHostObject; }
    VObject *toVObject(Object *, bool *ok) override
    {
        *ok = hostObject != nullptr;
        return hostObject;
    }
    // An invalid variant reports failure, which leaves the conversion to the engine.
    VVariant toVariant(Object *, bool *ok) override
    {
        *ok = variant.isValid();
        return variant;
    }

    bool standsForHostObject = false;
    VObject *hostObject = nullptr;
    VVariant variant;
};

TEST_F(DeclarativeClassTest, TheClassDecidesWhatItsObjectsAreAsHostObjectsAndVariants)
{
    StandInClass standIn(&engine);
    VScriptValue made = VScriptDeclarativeClass::newObject(&engine, &standIn, new Record(1, 1));
    VObject host;
    EXPECT_FALSE(made.isVObject());
    EXPECT_EQ(made.toVObject(), nullptr);
    // The class offers nothing yet, so the object converts like an ordinary one, into a map.
    EXPECT_EQ(made.toVariant().userType(), VMetaType::VVariantMap);

    standIn.variant = VVariant(42);
    EXPECT_EQ(made.toVariant(), VVariant(42));

    standIn.standsForHostObject = true;
    EXPECT_TRUE(made.isVObject());
    // The claim alone yields a null pointer until the class has an object to hand out.
    EXPECT_EQ(made.toVObject(), nullptr);
    standIn.hostObject = &host;
    EXPECT_EQ(made.toVObject(), &host);
    // The variant 42 is still set, so this shows that the host object wins over it.
    EXPECT_EQ(made.toVariant().value<VObject *>(), &host);
    EXPECT_FALSE(object.isVObject());
    EXPECT_FALSE(engine.newObject().isVObject());
}

#ifndef NDEBUG
// Built only where assertions are active, as the check that stops the program is one of them.
TEST(DeclarativeClassDeathTest, AHandleOfANameNobodyHoldsStopsWithAMessage)
{
    // The statement runs in a child process, which has to end with this message. The one
    // persistent handle is a temporary that dies with its own statement, so the raw handle
    // outlives the name it stands for.
    EXPECT_DEATH(
        {
            VScriptEngine engine;
            VScriptDeclarativeClass names(&engine);
            VScriptDeclarativeClass::Identifier handle =
                names.createPersistentIdentifier(VString("aNameOnlyThisTestUses")).identifier;
            names.toString(handle);
        },
        "not in the engine's identifier table");
}
#endif

} // namespace
