// Property iterators: walking forwards and backwards between items, removing and writing during a
// walk, an object that changes under the walk, inert iterators and one that outlives its engine.

#include "ApiTestSupport.h"

#include <vscriptvalueiterator.h>

#include <memory>

namespace {

// Starts from wherever the iterator stands. Afterwards the last item stepped over is still the
// current one, which callers rely on when they read its flags or handle next.
VStringList namesForwards(VScriptValueIterator &it)
{
    VStringList names;
    while (it.hasNext()) {
        it.next();
        names << it.name();
    }
    return names;
}

TEST_F(EngineTest, IteratorWalksBothWaysBetweenItems)
{
    VScriptValue object = engine.evaluate("({ a: 1, b: 'two', c: true })");
    VScriptValueIterator it(object);
    // Before the first step there is no current item, so the name is null and the value invalid,
    // although the object has properties.
    EXPECT_TRUE(it.name().isNull());
    EXPECT_FALSE(it.value().isValid());
    EXPECT_FALSE(it.hasPrevious());
    ASSERT_TRUE(it.hasNext());
    it.next();
    EXPECT_EQ(it.name(), VString("a"));
    EXPECT_EQ(it.value().toInt32(), 1);
    it.next();
    EXPECT_EQ(it.name(), VString("b"));
    // The position lies between b and c: going back steps over b again.
    it.previous();
    EXPECT_EQ(it.name(), VString("b"));
    it.previous();
    EXPECT_EQ(it.name(), VString("a"));
    EXPECT_FALSE(it.hasPrevious());

    // Moving to the back puts the position behind c, so the first step backwards lands on c
    // itself.
    it.toBack();
    EXPECT_FALSE(it.hasNext());
    VStringList backwards;
    while (it.hasPrevious()) {
        it.previous();
        backwards << it.name();
    }
    EXPECT_EQ(backwards, VStringList() << "c"
                                       << "b"
                                       << "a");
    it.toFront();
    EXPECT_EQ(namesForwards(it), VStringList() << "a"
                                               << "b"
                                               << "c");

    // The walk just above ended by stepping over c, so c is the current item whose handle and
    // flags are read here.
    EXPECT_EQ(it.scriptName(), engine.toStringHandle("c"));
    EXPECT_EQ(it.flags(), 0u);
}

TEST_F(EngineTest, IteratorSeesHiddenPropertiesAndTheirFlags)
{
    VScriptValue object = engine.newObject();
    object.setProperty("shown", VScriptValue(&engine, 1));
    object.setProperty("hidden", VScriptValue(&engine, 2),
                       VScriptValue::HiddenProperty | VScriptValue::ReadOnlyProperty);
    VScriptValueIterator it(object);
    // Hidden properties are walked too, unlike in a for-in loop of the language.
    EXPECT_EQ(namesForwards(it), VStringList() << "shown"
                                               << "hidden");
    EXPECT_EQ(it.flags(), VScriptValue::HiddenProperty | VScriptValue::ReadOnlyProperty);

    // The length of an array is not enumerable in the language, but the iterator reports it, after
    // the indices.
    VScriptValue array = engine.evaluate("[10, 20]");
    VScriptValueIterator arrayIt(array);
    EXPECT_EQ(namesForwards(arrayIt), VStringList() << "0"
                                                    << "1"
                                                    << "length");
}

// The test checks the iterator's own view during the walk, then asks the script for the object's
// real state, so a removal that only the iterator knew about would be noticed.
TEST_F(EngineTest, RemoveAndSetValueDuringTheWalk)
{
    VScriptValue object = engine.evaluate("var o = { a: 1, b: 2, c: 3, d: 4 }; o");
    VScriptValueIterator it(object);
    VStringList seen;
    while (it.hasNext()) {
        it.next();
        seen << it.name();
        if (it.name() == VString("b")) {
            it.remove();
            // No current item any more: reads and writes touch nothing.
            EXPECT_TRUE(it.name().isNull());
            EXPECT_FALSE(it.value().isValid());
            // With b removed, this write must not create it again, and the second remove must not
            // take a neighbour. The later checks depend on it: the keys are a,c,d and 'b' in o is
            // false.
            it.setValue(VScriptValue(&engine, 99));
            it.remove();
        } else if (it.name() == VString("c")) {
            it.setValue(VScriptValue(&engine, 30));
        }
    }
    // Removing b in the middle of the walk neither skips c nor visits anything twice.
    EXPECT_EQ(seen, VStringList() << "a"
                                  << "b"
                                  << "c"
                                  << "d");
    EXPECT_EQ(engine.evaluate("Object.keys(o).join()").toString(), VString("a,c,d"));
    EXPECT_EQ(engine.evaluate("o.c").toInt32(), 30);
    EXPECT_FALSE(engine.evaluate("'b' in o").toBool());

    // Removing while walking backwards.
    it.toBack();
    // The names left are a, c and d, so the first step back gives d. After d is removed the next
    // step must give c, without skipping on to a.
    it.previous();
    EXPECT_EQ(it.name(), VString("d"));
    it.remove();
    it.previous();
    EXPECT_EQ(it.name(), VString("c"));
    EXPECT_EQ(engine.evaluate("Object.keys(o).join()").toString(), VString("a,c"));
}

TEST_F(EngineTest, ChangesDuringTheWalkLeaveTheNamesAlone)
{
    VScriptValue object = engine.evaluate("var m = { x: 1, y: 2 }; m");
    VScriptValueIterator it(object);
    it.next();
    EXPECT_EQ(it.name(), VString("x"));
    // Deletes a name still ahead and adds one that was not there when the walk began. The walk
    // still visits y and does not visit z, so its list of names was fixed by the first step at the
    // latest.
    engine.evaluate("delete m.y; m.z = 3;");
    it.next();
    EXPECT_EQ(it.name(), VString("y"));
    // Names are kept but values are looked up when asked for, so the deleted y still has a name
    // and no value.
    EXPECT_FALSE(it.value().isValid());
    EXPECT_FALSE(it.hasNext());
    // A value along the prototype chain is found.
    engine.evaluate("Object.prototype.y = 'inherited';");
    // No step was made since the last read. The same current item now finds a value because the
    // lookup goes through the prototype.
    EXPECT_EQ(it.value().toString(), VString("inherited"));
    engine.evaluate("delete Object.prototype.y;");

    // Assignment starts a new walk over the new object's names.
    VScriptValue other = engine.evaluate("({ only: 0 })");
    it = other;
    EXPECT_FALSE(it.hasPrevious());
    EXPECT_EQ(namesForwards(it), VStringList() << "only");
}

TEST_F(EngineTest, IteratorOverANonObjectIsInert)
{
    // The four values are a bound number, a string without an engine, an invalid value and null.
    // None is an object, so there are no names to walk.
    for (VScriptValue value :
         {VScriptValue(&engine, 5), VScriptValue("text"), VScriptValue(), engine.nullValue()}) {
        VScriptValueIterator it(value);
        EXPECT_FALSE(it.hasNext());
        EXPECT_FALSE(it.hasPrevious());
        // Stepping past the end and jumping to the back must be harmless here and must not make an
        // item current.
        it.next();
        it.toBack();
        EXPECT_TRUE(it.name().isNull());
        EXPECT_FALSE(it.scriptName().isValid());
        EXPECT_FALSE(it.value().isValid());
        EXPECT_EQ(it.flags(), 0u);
        it.setValue(VScriptValue(1));
        it.remove();
    }
}

// Has its own engine behind a pointer instead of the fixture's, so that the engine can be
// destroyed in the middle of the test.
TEST(ScriptValueIterator, OutlivesItsEngine)
{
    auto engine = std::make_unique<VScriptEngine>();
    VScriptValue object = engine->evaluate("({ p: 1, q: 2 })");
    VScriptValueIterator it(object);
    it.next();
    EXPECT_EQ(it.name(), VString("p"));
    // This second iterator has taken no step when the engine goes, so it covers the case in which
    // the walk has not begun, while the first one is stopped between p and q.
    VScriptValueIterator untouched(object);
    engine.reset();
    // The name q was still ahead, but without the engine there is nothing left to walk in either
    // direction.
    EXPECT_FALSE(it.hasNext());
    EXPECT_FALSE(it.hasPrevious());
    EXPECT_TRUE(it.name().isNull());
    EXPECT_FALSE(it.value().isValid());
    it.next();
    it.remove();
    EXPECT_FALSE(untouched.hasNext());
}

} // namespace
