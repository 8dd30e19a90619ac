// The delegate of a VScriptObject: the single point through which its behaviour is replaced,
// how it is installed, replaced and removed, and that the interpreter's caches never bypass it.

#include "ApiTestSupport.h"

#include "vscriptengine_p.h"
#include "vscriptobject_p.h"
#include "vscriptvalue_p.h"

#include "MarkStack.h"
#include "PropertyNameArray.h"

namespace {

using namespace VS;

// Answers `value` for one name it does not store, and counts what it is asked.
class AnsweringDelegate : public VScriptObjectDelegate {
public:
    AnsweringDelegate(const char *name, int value, bool *destroyed = nullptr)
        : m_name(name), m_value(value), m_destroyed(destroyed)
    {
    }
    ~AnsweringDelegate() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

    Type type() const override { return DeclarativeObjectDelegate; }

    bool getOwnPropertySlot(VScriptObject *object, ExecState *exec, const Identifier &name,
                            PropertySlot &slot) override
    {
        ++lookups;
        if (name.ustring() == UString(m_name)) {
            slot.setValue(object, jsNumber(exec, m_value));
            return true;
        }
        return VScriptObjectDelegate::getOwnPropertySlot(object, exec, name, slot);
    }
    void put(VScriptObject *object, ExecState *exec, const Identifier &name, JSValue value,
             PutPropertySlot &slot) override
    {
        ++puts;
        if (name.ustring() == UString(m_name)) {
            m_value = value.toInt32(exec);
            return;
        }
        VScriptObjectDelegate::put(object, exec, name, value, slot);
    }
    void getOwnPropertyNames(VScriptObject *object, ExecState *exec, PropertyNameArray &names,
                             EnumerationMode mode) override
    {
        VScriptObjectDelegate::getOwnPropertyNames(object, exec, names, mode);
        names.add(Identifier(exec, m_name));
    }
    bool compareToObject(VScriptObject *, ExecState *, JSObject *other) override
    {
        return other->inherits(&VScriptObject::info);
    }

    // A delegate may change its answers at any time, without the object changing.
    void setName(const char *name) { m_name = name; }

    int lookups = 0;
    int puts = 0;

private:
    const char *m_name;
    int m_value;
    bool *m_destroyed;
};

class DelegateTest : public EngineTest {
protected:
    VScriptObject *scriptObject(const VScriptValue &value)
    {
        return static_cast<VScriptObject *>(asObject(VScriptValuePrivate::get(value)->engineValue));
    }
};

TEST_F(DelegateTest, ADelegateTakesOverLookupWritesNamesAndEquality)
{
    VScriptValue object = engine.newObject();
    object.setProperty("own", VScriptValue(1));
    auto *delegate = new AnsweringDelegate("answer", 42);
    scriptObject(object)->setDelegate(delegate);
    engine.globalObject().setProperty("o", object);
    engine.globalObject().setProperty("p", engine.newObject());

    EXPECT_EQ(engine.evaluate("o.answer + o.own").toInt32(), 43);
    EXPECT_EQ(engine.evaluate("o.answer = 7; o.answer").toInt32(), 7);
    EXPECT_EQ(engine.evaluate("var names = []; for (var n in o) names.push(n); names.join()")
                  .toString()
                  .toStdString(),
              "own,answer");
    // Equality of two distinct objects asks the left operand's delegate.
    EXPECT_TRUE(engine.evaluate("o == p").toBool());
    EXPECT_FALSE(engine.evaluate("p == o").toBool());
    EXPECT_EQ(object.property("answer").toInt32(), 7);
    EXPECT_GT(delegate->lookups, 0);
    EXPECT_GT(delegate->puts, 0);

    // A delegate without indexed operations of its own sees indices as names.
    delegate->setName("1");
    int lookups = delegate->lookups, puts = delegate->puts;
    EXPECT_EQ(engine.evaluate("o[1] = 8; o[1] + o['1']").toInt32(), 16);
    EXPECT_EQ(delegate->puts - puts, 1);
    EXPECT_EQ(delegate->lookups - lookups, 2);
    EXPECT_EQ(object.property(1).toInt32(), 8);
}

TEST_F(DelegateTest, ReplacingDeletesThePreviousDelegateAndNullLeavesAPlainObject)
{
    VScriptValue object = engine.newObject();
    object.setProperty("own", VScriptValue(1));
    VScriptObject *self = scriptObject(object);
    bool firstDestroyed = false, secondDestroyed = false;
    auto *first = new AnsweringDelegate("a", 1, &firstDestroyed);
    self->setDelegate(first);
    self->setDelegate(first); // the same delegate again is kept
    EXPECT_FALSE(firstDestroyed);
    EXPECT_EQ(self->delegate(), first);

    self->setDelegate(new AnsweringDelegate("b", 2, &secondDestroyed));
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(object.property("a").isValid());
    EXPECT_EQ(object.property("b").toInt32(), 2);

    self->setDelegate(nullptr);
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(self->delegate(), nullptr);
    EXPECT_FALSE(object.property("b").isValid());
    EXPECT_EQ(object.property("own").toInt32(), 1);
}

TEST_F(DelegateTest, CachedLookupsDoNotBypassADelegateInstalledLater)
{
    // Warm the property caches with plain objects of the same shape, the object itself included,
    // then give the object a delegate: reads of it, and through it as a prototype, reach the
    // delegate, and writes to it too.
    VScriptValue object = engine.newObject();
    VScriptValue other = engine.newObject();
    engine.globalObject().setProperty("o", object);
    engine.globalObject().setProperty("other", other);
    engine.evaluate("function read(x) { return x.toString; }"
                    "function write(x) { x.toString = 5; }"
                    "var child = Object.create(o);"
                    "function readChild() { return child.hasOwnProperty; }"
                    "for (var i = 0; i < 10; ++i) { read(o); read(other); readChild(); }");
    auto *reader = new AnsweringDelegate("toString", 42);
    scriptObject(object)->setDelegate(reader);
    EXPECT_EQ(engine.evaluate("var seen = []; for (var i = 0; i < 5; ++i) seen.push(read(o)); seen.join()")
                  .toString()
                  .toStdString(),
              "42,42,42,42,42");
    EXPECT_TRUE(engine.evaluate("typeof read(other) == 'function'").toBool());

    // The same delegate changing its answers, with the object on a prototype chain whose
    // lookups were cached in between.
    auto *changing = new AnsweringDelegate("nothing", 9);
    scriptObject(object)->setDelegate(changing);
    engine.evaluate("for (var i = 0; i < 10; ++i) { readChild(); read(o); }");
    changing->setName("hasOwnProperty");
    EXPECT_EQ(
        engine.evaluate("var seen = []; for (var i = 0; i < 5; ++i) seen.push(readChild()); seen.join()")
            .toString()
            .toStdString(),
        "9,9,9,9,9");

    auto *writer = new AnsweringDelegate("toString", 0);
    scriptObject(object)->setDelegate(writer);
    engine.evaluate("for (var i = 0; i < 3; ++i) { write(other); write(o); }");
    EXPECT_EQ(writer->puts, 3);
    EXPECT_EQ(engine.evaluate("read(o)").toInt32(), 5);
}

TEST_F(DelegateTest, TheDataSlotIsMarkedWithTheObject)
{
    VScriptValue object = engine.newObject();
    {
        VScriptValue data = engine.newObject();
        data.setProperty("kept", VScriptValue(3));
        object.setData(data);
    }
    scriptObject(object)->setDelegate(new AnsweringDelegate("x", 1));
    engine.evaluate("var garbage = []; for (var i = 0; i < 5000; ++i) garbage.push({ i: i });");
    engine.collectGarbage();
    EXPECT_EQ(object.data().property("kept").toInt32(), 3);
}

// Marks through the object again, as a delegate that forwards to its object's own marking would.
class RemarkingDelegate : public AnsweringDelegate {
public:
    RemarkingDelegate() : AnsweringDelegate("x", 1) {}
    void markChildren(VScriptObject *object, MarkStack &markStack) override
    {
        ++marks;
        object->markChildren(markStack);
        VScriptObjectDelegate::markChildren(object, markStack);
    }
    int marks = 0;
};

TEST_F(DelegateTest, DataIsMarkedWithOrWithoutADelegateAndRemarkingDoesNotRecurse)
{
    for (bool withDelegate : {false, true}) {
        SCOPED_TRACE(withDelegate ? "with a delegate" : "data only");
        VScriptValue object = engine.newObject();
        {
            VScriptValue data = engine.newObject();
            data.setProperty("kept", VScriptValue(3));
            object.setData(data);
        }
        auto *delegate = withDelegate ? new RemarkingDelegate : nullptr;
        if (delegate)
            scriptObject(object)->setDelegate(delegate);
        engine.evaluate("var garbage = []; for (var i = 0; i < 5000; ++i) garbage.push({ i: i });");
        engine.collectGarbage();
        EXPECT_EQ(object.data().property("kept").toInt32(), 3);
        if (delegate) {
            EXPECT_GE(delegate->marks, 1);
        }
    }
}

} // namespace
