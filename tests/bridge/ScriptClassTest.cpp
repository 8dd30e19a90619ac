// Script classes through the public interface: each operation of an object of a class, through
// script and through VScriptValue; the call, construct and instanceof extensions; classes whose
// callbacks throw or re-enter the engine; objects kept only by their class across collections;
// and objects whose class is replaced or removed.

#include "ApiTestSupport.h"

#include <vscriptclass.h>
#include <vscriptclasspropertyiterator.h>
#include <vscriptcontext.h>
#include <vscriptstring.h>
#include <vstringlist.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// A class answering a table of properties, and logging every callback with the name it got.
class TableClass : public VScriptClass {
public:
    struct Entry {
        QueryFlags handled = ReadAccessHandled | WriteAccessHandled;
        VScriptValue value;
        VScriptValue::PropertyFlags flags = 0;
    };

    explicit TableClass(VScriptEngine *engine) : VScriptClass(engine) {}

    QueryFlags queryProperty(const VScriptValue &object, const VScriptString &name, QueryFlags flags,
                             uint *id) override
    {
        log.push_back(std::string(flags == ReadAccessHandled ? "read " : "write ") +
                      name.toString().toStdString());
        lastObject = object;
        lastName = name; // a copy outlives the callback
        if (onQuery)
            onQuery(name);
        auto it = entries.find(name.toString().toStdString());
        if (it == entries.end())
            return 0;
        *id = 7;
        return it->second.handled & flags;
    }
    VScriptValue property(const VScriptValue &, const VScriptString &name, uint id) override
    {
        log.push_back("property " + name.toString().toStdString() + (id == 7 ? "" : " without id"));
        contextOfLastRead = engine()->currentContext();
        if (onProperty)
            return onProperty(name);
        return entries[name.toString().toStdString()].value;
    }
    void setProperty(VScriptValue &object, const VScriptString &name, uint,
                     const VScriptValue &value) override
    {
        if (onSet)
            onSet(object, value);
        std::string key = name.toString().toStdString();
        log.push_back("set " + key + (value.isValid() ? " " + value.toString().toStdString() : " invalid"));
        if (value.isValid())
            entries[key].value = value;
        else
            entries.erase(key);
    }
    VScriptValue::PropertyFlags propertyFlags(const VScriptValue &, const VScriptString &name, uint) override
    {
        log.push_back("flags " + name.toString().toStdString());
        return entries[name.toString().toStdString()].flags;
    }
    VScriptClassPropertyIterator *newIterator(const VScriptValue &object) override;
    VScriptValue prototype() const override { return proto; }
    VString name() const override { return VString("Table"); }

    std::map<std::string, Entry> entries;
    std::vector<std::string> log;
    VScriptValue lastObject;
    VScriptString lastName;
    VScriptContext *contextOfLastRead = nullptr;
    VScriptValue proto;
    std::function<void(const VScriptString &)> onQuery;
    std::function<VScriptValue(const VScriptString &)> onProperty;
    std::function<void(VScriptValue &object, const VScriptValue &value)> onSet;
    int iteratorsAlive = 0;
};

// Lists the table's names in order.
class TableIterator : public VScriptClassPropertyIterator {
public:
    TableIterator(const VScriptValue &object, TableClass *owner)
        : VScriptClassPropertyIterator(object), m_owner(owner)
    {
        for (const auto &entry : owner->entries)
            m_names.push_back(entry.first);
        ++m_owner->iteratorsAlive;
    }
    ~TableIterator() override { --m_owner->iteratorsAlive; }

    bool hasNext() const override { return m_position < m_names.size(); }
    void next() override { m_current = m_position++; }
    bool hasPrevious() const override { return m_position > 0; }
    void previous() override { m_current = --m_position; }
    void toFront() override { m_position = 0; }
    void toBack() override { m_position = m_names.size(); }
    VScriptString name() const override
    {
        if (m_names[m_current] == "(invalid)")
            return VScriptString();
        return m_owner->engine()->toStringHandle(VString::fromUtf8(m_names[m_current].c_str()));
    }

private:
    TableClass *m_owner;
    std::vector<std::string> m_names;
    size_t m_position = 0;
    size_t m_current = 0;
};

VScriptClassPropertyIterator *TableClass::newIterator(const VScriptValue &object)
{
    return new TableIterator(object, this);
}

class ScriptClassTest : public EngineTest {
protected:
    ScriptClassTest() : table(&engine)
    {
        object = engine.newObject(&table, VScriptValue(&engine, 5));
        engine.globalObject().setProperty("o", object);
    }

    std::string run(const char *program)
    {
        VScriptValue result = engine.evaluate(program);
        if (engine.hasUncaughtException())
            return "exception: " + result.toString().toStdString();
        return result.toString().toStdString();
    }
    std::string log() const
    {
        std::string text;
        for (const std::string &line : table.log)
            text += (text.empty() ? "" : "; ") + line;
        return text;
    }

    TableClass table;
    VScriptValue object;
};

TEST_F(ScriptClassTest, NewObjectGivesTheClassDataAndPrototype)
{
    EXPECT_EQ(object.scriptClass(), &table);
    EXPECT_EQ(object.data().toInt32(), 5);
    EXPECT_TRUE(object.prototype().strictlyEquals(engine.evaluate("Object.prototype")));

    table.proto = engine.newObject();
    table.proto.setProperty("inherited", VScriptValue(3));
    VScriptValue second = engine.newObject(&table);
    EXPECT_TRUE(second.prototype().strictlyEquals(table.proto));
    EXPECT_EQ(second.property("inherited").toInt32(), 3);
    EXPECT_FALSE(second.data().isValid());
    EXPECT_EQ(engine.newObject().scriptClass(), nullptr);
}

TEST_F(ScriptClassTest, ReadsAskTheClassForWhatTheObjectDoesNotStore)
{
    table.entries["x"].value = VScriptValue(&engine, 10);
    table.entries["nothing"].value = VScriptValue(); // handled, but no value
    EXPECT_EQ(run("o.x"), "10");
    EXPECT_EQ(log(), "read x; property x");
    EXPECT_TRUE(table.lastObject.strictlyEquals(object));
    // The name the class kept is a registered copy, equal to the engine's own handle.
    EXPECT_TRUE(table.lastName.isValid());
    EXPECT_TRUE(table.lastName == engine.toStringHandle("x"));

    EXPECT_EQ(run("typeof o.nothing"), "undefined");
    EXPECT_EQ(run("typeof o.unknown + ' ' + ('unknown' in o) + ' ' + ('x' in o)"), "undefined false true");

    // Through the host's handle, by name and by index.
    table.entries["3"].value = VScriptValue(&engine, "three");
    EXPECT_EQ(object.property("x").toInt32(), 10);
    EXPECT_EQ(object.property(3).toString().toStdString(), "three");
    EXPECT_FALSE(object.property("unknown").isValid());

    // An own property shadows a class that handles only reads; the class is not asked any more.
    table.entries["x"].handled = VScriptClass::ReadAccessHandled;
    object.setProperty("x", VScriptValue(&engine, 1));
    table.log.clear();
    EXPECT_EQ(run("o.x"), "1");
    EXPECT_EQ(log(), "");
}

TEST_F(ScriptClassTest, CallbacksRunInTheContextOfTheAccess)
{
    table.entries["x"].value = VScriptValue(&engine, 1);
    engine.evaluate("function reader() { return o.x; }");
    VScriptValue reader = engine.globalObject().property("reader");
    reader.call();
    ASSERT_NE(table.contextOfLastRead, nullptr);
    // The context was that of the function frame; the host's context is back afterwards.
    EXPECT_TRUE(engine.currentContext()->parentContext() == nullptr);
    EXPECT_NE(table.contextOfLastRead, engine.currentContext());

    // Seen from inside: the callee of the reading frame is the reader.
    VScriptValue calleeSeen;
    table.onProperty = [&](const VScriptString &) {
        calleeSeen = engine.currentContext()->callee();
        return VScriptValue(&engine, 2);
    };
    EXPECT_EQ(reader.call().toInt32(), 2);
    EXPECT_TRUE(calleeSeen.strictlyEquals(reader));
}

TEST_F(ScriptClassTest, WritesAndDeletionsAskTheClassFirst)
{
    table.entries["x"].value = VScriptValue(&engine, 1);
    table.entries["fixed"].flags = VScriptValue::UndeletableProperty;
    table.entries["readOnly"].handled = VScriptClass::ReadAccessHandled;

    EXPECT_EQ(run("o.x = 4; o.x"), "4");
    EXPECT_EQ(log(), "write x; set x 4; read x; property x");
    EXPECT_FALSE(object.propertyFlags("x") & VScriptValue::ReadOnlyProperty);

    // Not handled for writing: the object stores the value itself, which then shadows the class.
    table.log.clear();
    EXPECT_EQ(run("o.readOnly = 'mine'; o.readOnly"), "mine");
    EXPECT_EQ(log(), "write readOnly");

    table.log.clear();
    EXPECT_EQ(run("delete o.fixed"), "false");
    EXPECT_EQ(log(), "write fixed; flags fixed");
    EXPECT_EQ(table.entries.count("fixed"), 1u);

    table.log.clear();
    EXPECT_EQ(run("delete o.x"), "true");
    EXPECT_EQ(log(), "write x; flags x; set x invalid");
    EXPECT_EQ(table.entries.count("x"), 0u);

    // Not handled: the object's own deletion.
    object.setProperty("own", VScriptValue(1));
    EXPECT_EQ(run("delete o.own; typeof o.own"), "undefined");

    // The host's handle writes the same way; an invalid value deletes.
    table.entries["y"].value = VScriptValue(&engine, 0);
    object.setProperty("y", VScriptValue(&engine, 9));
    EXPECT_EQ(table.entries["y"].value.toInt32(), 9);
    object.setProperty("y", VScriptValue());
    EXPECT_EQ(table.entries.count("y"), 0u);
}

// `o[i]` with an array index takes a path of its own to the class; what the class sees must be
// the same as for the name.
TEST_F(ScriptClassTest, IndexedAccessGivesTheClassTheIndexAsItsName)
{
    table.entries["3"].value = VScriptValue(&engine, "three");
    // What the name passed for an index answers, checked while the class holds it.
    std::vector<std::string> seen;
    table.onQuery = [&](const VScriptString &name) {
        bool isIndex = false;
        quint32 index = name.toArrayIndex(&isIndex);
        std::string text = name.toString().toStdString();
        std::string answer = text + (isIndex ? " index " + std::to_string(index) : " name");
        // Two names are equal exactly when their texts are.
        for (const char *other : {"3", "03", "3.0", "30", "length", "4294967295"}) {
            VScriptString handle = engine.toStringHandle(other);
            bool equal = text == other;
            if ((name == handle) != equal || (handle == name) != equal)
                answer += std::string(" wrongly compared with ") + other;
        }
        if (isIndex && vHash(name) != vHash(engine.toStringHandle(name.toString())))
            answer += " hashed differently";
        seen.push_back(answer);
    };

    EXPECT_EQ(run("o[3] + ' ' + o['3']"), "three three");
    EXPECT_EQ(log(), "read 3; property 3; read 3; property 3");
    EXPECT_EQ(seen, (std::vector<std::string>{"3 index 3", "3 index 3"}));
    // The kept copy of an index name is an ordinary registered name.
    EXPECT_TRUE(table.lastName == engine.toStringHandle("3"));
    EXPECT_EQ(table.lastName.toArrayIndex(), 3u);
    EXPECT_TRUE(table.lastObject.strictlyEquals(object));

    // 2^32 - 1 is no array index: it reaches the class as a plain name.
    table.log.clear();
    seen.clear();
    EXPECT_EQ(run("typeof o[4294967295]"), "undefined");
    EXPECT_EQ(log(), "read 4294967295");
    EXPECT_EQ(seen, std::vector<std::string>{"4294967295 name"});
    table.onQuery = nullptr;

    // Stored named properties do not hide the class's indices.
    object.setProperty("own", VScriptValue(&engine, 1));
    EXPECT_EQ(run("o[3] + o.own"), "three1");

    // A write the class does not take is stored on the object, asking the class once; the stored
    // value then shadows the class.
    table.entries["4"].handled = VScriptClass::ReadAccessHandled;
    table.entries["4"].value = VScriptValue(&engine, "class");
    table.log.clear();
    EXPECT_EQ(run("o[4] = 'stored'; o[4]"), "stored");
    EXPECT_EQ(log(), "write 4");
    EXPECT_EQ(object.property("4").toString().toStdString(), "stored");
}

// The object and the written value reach the class as handles that live for the one access; what
// the class keeps of them, or assigns to them, must stay sound.
TEST_F(ScriptClassTest, HandlesGivenToTheClassCanBeKeptOrReassigned)
{
    for (const char *name : {"0", "1", "x"})
        table.entries[name].value = VScriptValue(&engine, 0);
    VScriptValue other = engine.newObject(&table);
    engine.globalObject().setProperty("other", other);
    VScriptValue keptObject, keptValue;
    std::string innerWrite;
    table.onSet = [&](VScriptValue &target, const VScriptValue &value) {
        if (!innerWrite.empty()) {
            // A callback re-entering the engine for another object's access of its own leaves
            // this callback's handles as they were.
            std::string inner = innerWrite;
            innerWrite.clear();
            engine.evaluate(inner.c_str());
        }
        keptObject = target;
        keptValue = value;
        // The object handle is the class's to overwrite.
        target = VScriptValue(&engine, "replaced");
    };
    innerWrite = "other[1] = 'inner'";
    EXPECT_EQ(run("o[0] = { a: 1 }; o.x = 'text' + 1; 'done'"), "done");
    EXPECT_EQ(log(), "write 0; write 1; set 1 inner; set 0 [object Object]; write x; set x text1");
    engine.collectGarbage();
    EXPECT_TRUE(keptObject.strictlyEquals(object));
    EXPECT_EQ(keptValue.toString().toStdString(), "text1");
    table.log.clear();
    EXPECT_EQ(table.entries["0"].value.property("a").toInt32(), 1);
    EXPECT_EQ(table.entries["x"].value.toString().toStdString(), "text1");

    // A written global object reaches the class as the host sees the global object.
    EXPECT_EQ(run("o[0] = this; 'done'"), "done");
    EXPECT_TRUE(keptValue.strictlyEquals(engine.globalObject()));
    EXPECT_TRUE(table.entries["0"].value.strictlyEquals(engine.globalObject()));
    table.onSet = nullptr;
}

// The flags a class reports, as the host and the reflection functions see them.
TEST_F(ScriptClassTest, FlagsDescribeTheClassProperties)
{
    struct FlagCase {
        const char *name;
        VScriptValue::PropertyFlags flags;
        VScriptValue::PropertyFlags seen;
        const char *descriptor;
    };
    const FlagCase cases[] = {
        {"plain", 0, 0, "true true true"},
        {"readOnly", VScriptValue::ReadOnlyProperty, VScriptValue::ReadOnlyProperty, "false true true"},
        {"hidden", VScriptValue::HiddenProperty, VScriptValue::HiddenProperty, "true false true"},
        {"undeletable", VScriptValue::UndeletableProperty, VScriptValue::UndeletableProperty,
         "true true false"},
        {"user range", 0x12000000u | VScriptValue::ReadOnlyProperty,
         0x12000000u | VScriptValue::ReadOnlyProperty, "false true true"},
        // A getter the class reports for a plain value is described as the value it answers.
        {"getter", VScriptValue::GetterProperty, 0, "true true true"},
    };
    for (const FlagCase &c : cases) {
        SCOPED_TRACE(c.name);
        table.entries[c.name].value = VScriptValue(&engine, 8);
        table.entries[c.name].flags = c.flags;
        EXPECT_EQ(object.propertyFlags(c.name), c.seen);
        engine.globalObject().setProperty("name", VScriptValue(&engine, c.name));
        EXPECT_EQ(run("var d = Object.getOwnPropertyDescriptor(o, name);"
                      "d.value + ' ' + d.writable + ' ' + d.enumerable + ' ' + d.configurable"),
                  std::string("8 ") + c.descriptor);
    }
}

TEST_F(ScriptClassTest, EnumerationListsOwnNamesThenTheIterators)
{
    object.setProperty("own", VScriptValue(1));
    table.entries["b"].value = VScriptValue(&engine, 2);
    table.entries["a"].flags = VScriptValue::HiddenProperty; // listed all the same
    EXPECT_EQ(run("var names = []; for (var n in o) names.push(n); names.join()"), "own,a,b");
    EXPECT_EQ(table.iteratorsAlive, 0);
    // A name the iterator cannot give (an invalid handle) is left out.
    table.entries["(invalid)"];
    EXPECT_EQ(run("Object.keys(o).join()"), "own,a,b");
    table.entries.erase("(invalid)");

    // A class without an iterator adds nothing.
    VScriptClass plain(&engine);
    VScriptValue other = engine.newObject(&plain);
    other.setProperty("own", VScriptValue(1));
    engine.globalObject().setProperty("other", other);
    EXPECT_EQ(run("Object.keys(other).join()"), "own");

    // The iterator's flags default to the object's flags for its names.
    table.entries["a"].value = VScriptValue(&engine, 1);
    std::unique_ptr<VScriptClassPropertyIterator> iterator(table.newIterator(object));
    ASSERT_TRUE(iterator->hasNext());
    iterator->next();
    EXPECT_EQ(iterator->name().toString().toStdString(), "a");
    EXPECT_EQ(iterator->flags(), VScriptValue::HiddenProperty);
    EXPECT_EQ(iterator->id(), 0u);
    EXPECT_TRUE(iterator->object().strictlyEquals(object));
}

TEST_F(ScriptClassTest, ReplacingAndRemovingTheClass)
{
    table.entries["x"].value = VScriptValue(&engine, 1);
    object.setProperty("own", VScriptValue(2));
    engine.evaluate("function readX() { return o.x; }");
    EXPECT_EQ(run("readX()"), "1");

    TableClass other(&engine);
    other.entries["x"].value = VScriptValue(&engine, 100);
    object.setScriptClass(&other);
    EXPECT_EQ(object.scriptClass(), &other);
    EXPECT_EQ(run("readX() + ' ' + o.own"), "100 2");
    table.log.clear();
    EXPECT_EQ(run("readX()"), "100");
    EXPECT_EQ(log(), ""); // the old class is not asked

    // Without a class the object is plain again and keeps what it stores itself.
    object.setScriptClass(nullptr);
    EXPECT_EQ(object.scriptClass(), nullptr);
    EXPECT_EQ(run("typeof readX() + ' ' + o.own"), "undefined 2");
    EXPECT_EQ(object.data().toInt32(), 5);

    // A plain host object takes a class; an object of another kind cannot.
    VScriptValue plain = engine.newObject();
    plain.setScriptClass(&table);
    EXPECT_EQ(plain.scriptClass(), &table);
    VScriptValue array = engine.evaluate("[]");
    array.setScriptClass(&table);
    EXPECT_EQ(array.scriptClass(), nullptr);
    EXPECT_EQ(MessageCapture::warnings(),
              std::vector<std::string>{
                  "VScriptValue::setScriptClass() failed: cannot change class of non-VScriptObject"});
    VScriptValue(&engine, 1).setScriptClass(&table); // not an object: nothing, no warning
    EXPECT_EQ(MessageCapture::warnings().size(), 1u);
}

TEST_F(ScriptClassTest, CallbacksThatThrowOrReenterTheEngine)
{
    table.entries["boom"].value = VScriptValue(&engine, 0);
    table.entries["twice"].value = VScriptValue(&engine, 0);
    table.onProperty = [&](const VScriptString &name) {
        if (name.toString() == VString("boom"))
            return engine.currentContext()->throwError(VScriptContext::RangeErrorKind, "no boom here");
        // Re-entering: a script function of the engine, which reads another class property.
        table.entries["inner"].value = VScriptValue(&engine, 21);
        table.onProperty = nullptr;
        return engine.globalObject().property("double").call(VScriptValue(), VScriptValueList()
                                                                                 << VScriptValue(&engine, 0));
    };
    engine.evaluate("function double() { return o.inner * 2; }");
    EXPECT_EQ(run("o.twice"), "42");
    EXPECT_FALSE(engine.hasUncaughtException());

    table.onProperty = [&](const VScriptString &) {
        return engine.currentContext()->throwError(VScriptContext::RangeErrorKind, "no boom here");
    };
    EXPECT_EQ(run("try { o.boom; 'not thrown' } catch (e) { e.name + ': ' + e.message }"),
              "RangeError: no boom here");
    EXPECT_EQ(run("o.boom"), "exception: RangeError: no boom here");

    // A query that throws: the exception propagates out of the write.
    table.onProperty = nullptr;
    table.onQuery = [&](const VScriptString &) { engine.currentContext()->throwError("query failed"); };
    EXPECT_EQ(run("try { o.x = 1; 'not thrown' } catch (e) { e.message }"), "query failed");
    table.onQuery = nullptr;
    EXPECT_EQ(run("1 + 1"), "2");
}

TEST_F(ScriptClassTest, ObjectsKeptOnlyByTheirClassSurviveCollections)
{
    // The class holds the only handles; the objects' data and stored properties survive, and the
    // objects still ask the class.
    table.entries["x"].value = VScriptValue(&engine, 3);
    std::vector<VScriptValue> kept;
    for (int i = 0; i < 20; ++i) {
        VScriptValue data = engine.newObject();
        data.setProperty("index", VScriptValue(i));
        VScriptValue made = engine.newObject(&table, data);
        made.setProperty("stored", VScriptValue(&engine, VString::number(i)));
        kept.push_back(made);
    }
    table.lastObject = VScriptValue();
    engine.evaluate("o = null; var garbage = []; for (var i = 0; i < 20000; ++i) garbage.push({ i: i }); "
                    "garbage = null;");
    engine.collectGarbage();
    engine.collectGarbage();
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kept[i].data().property("index").toInt32(), i);
        EXPECT_EQ(kept[i].property("stored").toString(), VString::number(i));
        EXPECT_EQ(kept[i].property("x").toInt32(), 3);
        EXPECT_EQ(kept[i].scriptClass(), &table);
    }
}

// A class whose objects are callable: the callable extension runs calls and constructions.
class CallableClass : public VScriptClass {
public:
    enum Answer { ArgumentSum, Number, Text, List, Nothing, NewObject, Primitive };

    explicit CallableClass(VScriptEngine *engine) : VScriptClass(engine) {}

    bool supportsExtension(Extension extension) const override
    {
        return extension == CallableExtension || (extension == HasInstanceExtension && decidesInstanceOf);
    }
    VVariant extension(Extension extension, const VVariant &argument) override
    {
        if (extension == HasInstanceExtension) {
            VScriptValueList pair = argument.value<VScriptValueList>();
            instanceOfPair = pair;
            if (instanceAsScriptValue)
                return VVariant::fromValue(VScriptValue(engine(), pair.at(1).property("member").toBool()));
            return VVariant(pair.at(1).property("member").toBool());
        }
        VScriptContext *context = argument.value<VScriptContext *>();
        lastArgumentCount = context->argumentCount();
        lastWasConstruction = context->isCalledAsConstructor();
        lastThis = context->thisObject();
        sameCurrentContext = engine()->currentContext() == context;
        if (reenterDepth > 0) {
            --reenterDepth;
            VScriptValue callee = context->callee();
            VScriptValue nested = lastWasConstruction ? callee.construct() : callee.call();
            if (engine()->currentContext() != context)
                contextKeptAcrossNestedCalls = false;
            return VVariant::fromValue(nested);
        }
        switch (answer) {
        case ArgumentSum:
            return VVariant::fromValue(
                VScriptValue(engine(), context->argument(0).toInt32() + context->argument(1).toInt32()));
        case Number:
            return VVariant(7);
        case Text:
            return VVariant(VString("seven"));
        case List:
            return VVariant(VStringList() << VString("a") << VString("b"));
        case Nothing:
            return VVariant();
        case NewObject: {
            VScriptValue made = engine()->newObject();
            made.setProperty("made", VScriptValue(true));
            return VVariant::fromValue(made);
        }
        case Primitive:
            return VVariant::fromValue(VScriptValue(engine(), 9));
        }
        return VVariant();
    }

    Answer answer = ArgumentSum;
    bool decidesInstanceOf = false;
    bool instanceAsScriptValue = false;
    int reenterDepth = 0;
    int lastArgumentCount = -1;
    bool lastWasConstruction = false;
    bool sameCurrentContext = false;
    bool contextKeptAcrossNestedCalls = true;
    VScriptValue lastThis;
    VScriptValueList instanceOfPair;
};

class CallableClassTest : public EngineTest {
protected:
    CallableClassTest() : callable(&engine)
    {
        function = engine.newObject(&callable);
        function.setProperty("prototype", engine.evaluate("({ fromPrototype: true })"));
        engine.globalObject().setProperty("F", function);
    }

    CallableClass callable;
    VScriptValue function;
};

TEST_F(CallableClassTest, CallsRunTheExtensionInAFrameOfTheirOwn)
{
    // The extensions' argument types, by the names a host looks them up with.
    EXPECT_STREQ(VMetaType::typeName(vMetaTypeId<VScriptContext *>()), "VScriptContext*");
    EXPECT_STREQ(VMetaType::typeName(vMetaTypeId<VScriptValueList>()), "VScriptValueList");
    EXPECT_TRUE(function.isFunction());
    EXPECT_EQ(engine.evaluate("typeof F").toString(), VString("function"));
    EXPECT_EQ(engine.evaluate("F(2, 3)").toInt32(), 5);
    EXPECT_EQ(callable.lastArgumentCount, 2);
    EXPECT_FALSE(callable.lastWasConstruction);
    EXPECT_TRUE(callable.sameCurrentContext);
    EXPECT_TRUE(engine.currentContext()->parentContext() == nullptr);

    VScriptValue thisObject = engine.newObject();
    EXPECT_EQ(function.call(thisObject, VScriptValueList() << VScriptValue(1) << VScriptValue(4)).toInt32(),
              5);
    EXPECT_TRUE(callable.lastThis.strictlyEquals(thisObject));

    // Answers that are not script values are converted by their type.
    struct AnswerCase {
        CallableClass::Answer answer;
        const char *result;
    };
    const AnswerCase cases[] = {{CallableClass::Number, "number 7"},
                                {CallableClass::Text, "string seven"},
                                {CallableClass::List, "object a,b"},
                                {CallableClass::Nothing, "undefined undefined"}};
    for (const AnswerCase &c : cases) {
        callable.answer = c.answer;
        EXPECT_EQ(engine.evaluate("var r = F(); typeof r + ' ' + r").toString().toStdString(), c.result);
    }
}

TEST_F(CallableClassTest, ConstructionTakesOnlyAnObjectAnswer)
{
    struct ConstructCase {
        CallableClass::Answer answer;
        const char *result;
    };
    // Anything but an object answered as a script value gives the new object, made from the
    // callee's prototype.
    const ConstructCase cases[] = {{CallableClass::NewObject, "made"},
                                   {CallableClass::Primitive, "fromPrototype"},
                                   {CallableClass::Number, "fromPrototype"},
                                   {CallableClass::Nothing, "fromPrototype"}};
    for (const ConstructCase &c : cases) {
        callable.answer = c.answer;
        EXPECT_EQ(engine
                      .evaluate("var made = new F(1); made.made ? 'made' : made.fromPrototype ? "
                                "'fromPrototype' : 'neither'")
                      .toString()
                      .toStdString(),
                  c.result);
        EXPECT_TRUE(callable.lastWasConstruction);
        EXPECT_EQ(callable.lastArgumentCount, 1);
    }
    callable.answer = CallableClass::Primitive;
    VScriptValue made = function.construct(VScriptValueList() << VScriptValue(1));
    EXPECT_TRUE(made.isObject());
    EXPECT_TRUE(made.strictlyEquals(callable.lastThis));
    EXPECT_TRUE(made.property("fromPrototype").toBool());
}

TEST_F(CallableClassTest, InstanceOfIsDecidedByTheClassWhenItSupportsIt)
{
    engine.evaluate("var member = { member: true }, stranger = { member: false };"
                    "var child = Object.create(F.prototype);");
    // Without the extension: the prototype chain decides.
    EXPECT_EQ(engine.evaluate("[member instanceof F, child instanceof F].join()").toString().toStdString(),
              "false,true");

    callable.decidesInstanceOf = true;
    for (bool asScriptValue : {false, true}) {
        SCOPED_TRACE(asScriptValue);
        callable.instanceAsScriptValue = asScriptValue;
        EXPECT_EQ(engine.evaluate("[member instanceof F, stranger instanceof F, child instanceof F].join()")
                      .toString()
                      .toStdString(),
                  "true,false,false");
        ASSERT_EQ(callable.instanceOfPair.size(), 2);
        EXPECT_TRUE(callable.instanceOfPair.at(0).strictlyEquals(function));
        EXPECT_TRUE(callable.instanceOfPair.at(1).strictlyEquals(engine.evaluate("child")));
        EXPECT_TRUE(engine.evaluate("member").instanceOf(function));
    }
}

TEST_F(CallableClassTest, AFullStackFailsTheCallWithoutPoppingTheCallersFrame)
{
    // Fill the register file with script frames, then let the extension call itself from the host
    // until no frame is left for it.
    for (bool construct : {false, true}) {
        SCOPED_TRACE(construct);
        engine.globalObject().setProperty("construct", VScriptValue(construct));
        callable.answer = CallableClass::Nothing;
        callable.reenterDepth = 100000;
        // The first run finds how deep script frames go; the second stops two frames short and
        // calls the class there.
        VScriptValue result =
            engine.evaluate("var max = -1, depth = 0;"
                            "function fill(n) {"
                            "    if (max < 0 || n < max - 2) { depth = n; return fill(n + 1); }"
                            "    return construct ? new F() : F();"
                            "}"
                            "try { fill(0); } catch (e) { max = depth; }"
                            "try { fill(0); 'no exception' } catch (e) { String(e) }");
        EXPECT_EQ(result.toString().toStdString(), "RangeError: Maximum call stack size exceeded.");
        EXPECT_LT(callable.reenterDepth, 100000);
        EXPECT_TRUE(callable.contextKeptAcrossNestedCalls);
        EXPECT_TRUE(engine.currentContext()->parentContext() == nullptr);
        EXPECT_EQ(engine.evaluate("1 + 2").toInt32(), 3);
        callable.reenterDepth = 0;
        EXPECT_EQ(engine.evaluate("String(F())").toString().toStdString(), "undefined");
    }
}

TEST(ScriptClassDefaults, AClassHandlesNothingUntilItSaysSo)
{
    VScriptEngine engine;
    VScriptClass plain(&engine);
    EXPECT_EQ(plain.engine(), &engine);
    EXPECT_TRUE(plain.name().isNull());
    EXPECT_FALSE(plain.prototype().isValid());
    EXPECT_FALSE(plain.supportsExtension(VScriptClass::CallableExtension));
    EXPECT_FALSE(plain.extension(VScriptClass::CallableExtension).isValid());
    VScriptValue object = engine.newObject(&plain);
    EXPECT_FALSE(object.isFunction());
    engine.globalObject().setProperty("o", object);
    EXPECT_EQ(engine.evaluate("o.x = 1; o.x").toInt32(), 1);
    EXPECT_EQ(engine.evaluate("try { o(); } catch (e) { e.name }").toString().toStdString(), "TypeError");
    EXPECT_EQ(engine.evaluate("try { ({}) instanceof o; } catch (e) { e.name }").toString().toStdString(),
              "TypeError");
}

#ifndef NDEBUG
TEST(ScriptClassLifetimeDeathTest, UsingAnObjectOfADeletedClassStopsWithAMessage)
{
    EXPECT_DEATH(
        {
            VScriptEngine engine;
            auto *scriptClass = new VScriptClass(&engine);
            VScriptValue object = engine.newObject(scriptClass);
            delete scriptClass;
            object.property("x");
        },
        "deleted script class");
}
#endif

} // namespace
