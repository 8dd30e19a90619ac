// Signals and slots: connections by index and by signature, duplicates, changes during an
// emission, nested emissions and sender(), dynamic receiver indexes, destruction order.

#include "Hierarchy.h"

#include <vobject.h>
#include <vobject_p.h>
#include <vpointer.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Several listeners write to one shared log, so its order shows the order of calls across
// receivers. The name in front tells them apart: listener a called with 3 adds "a:3".
class Listener : public VObject {
    V_OBJECT(Listener)
public:
    explicit Listener(std::vector<std::string> *log, const char *name) : m_log(log), m_name(name) {}

    void onValue(int v)
    {
        m_log->push_back(m_name + ":" + std::to_string(v));
        // The sender is noted once before the hook and once after it. A nested emission inside the
        // hook must not change what the outer call sees, and comparing the two lists shows that.
        m_senders.push_back(sender());
        if (m_onCall)
            m_onCall();
        // This touches members after the hook has returned, so a hook may delete other objects but
        // never this listener.
        m_sendersAfter.push_back(sender());
    }
    void onNothing()
    {
        m_log->push_back(m_name + ":nothing");
        m_senders.push_back(sender());
    }
    void onText(const VString &text)
    {
        m_log->push_back(m_name + ":" + std::string(text.toLatin1().constData()));
    }

    std::vector<std::string> *m_log;
    std::string m_name;
    // Empty unless a test sets it. It runs in the middle of the slot, which is how the tests
    // disconnect, delete or emit again while an emission is in progress.
    std::function<void()> m_onCall;
    std::vector<VObject *> m_senders, m_sendersAfter;
};

V_OBJECT_DESCRIPTION(Listener, VObject)
{
    meta.slot("onValue(int)", &Listener::onValue);
    meta.slot("onNothing()", &Listener::onNothing);
    // The argument is declared without const and reference although the function takes const
    // VString &. Signatures are compared in this reduced form.
    meta.slot("onText(VString)", &Listener::onText);
}

// Gives the number that the index form of VMetaObject::connect takes. The signature is passed
// bare, without the kind code that V_SLOT puts in front.
int slotIndex(const VObject *o, const char *signature)
{
    return o->metaObject()->indexOfSlot(signature);
}
int signalIndex(const VObject *o, const char *signature)
{
    return o->metaObject()->indexOfSignal(signature);
}

// GoogleTest makes a new fixture for each test, so the log starts empty. It also outlives the
// objects local to the test body, whose destruction may still reach a slot that writes to it.
struct Signals : ::testing::Test {
    std::vector<std::string> log;
};

TEST_F(Signals, ConnectBySignatureAndByIndex)
{
    Shape shape;
    Listener a(&log, "a"), b(&log, "b");
    EXPECT_TRUE(VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int))));
    // A receiver may take fewer arguments than the signal carries; the int is simply dropped for
    // onNothing().
    EXPECT_TRUE(VMetaObject::connect(&shape, signalIndex(&shape, "valueChanged(int)"), &b,
                                     slotIndex(&b, "onNothing()")));
    // The const reference is normalised away, so this names the same slot as onValue(int).
    EXPECT_TRUE(VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onValue(const int &))));
    shape.setValue(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3", "b:nothing", "b:3"}));
    EXPECT_EQ(a.m_senders.at(0), &shape);
}

TEST_F(Signals, RefusedConnectionsGiveFalseHandles)
{
    Shape shape;
    Listener a(&log, "a");
    const int valueChanged = signalIndex(&shape, "valueChanged(int)");
    // All attempts are made while the table is being filled; the loop afterwards only reports
    // them. Each failure is thus shown with its label, and one does not hide the rest.
    struct Row {
        const char *what;
        bool ok;
    } rows[] = {
        {"null sender", bool(VMetaObject::connect(nullptr, valueChanged, &a, 0))},
        {"null receiver", bool(VMetaObject::connect(&shape, valueChanged, nullptr, 0))},
        {"slot as signal", bool(VMetaObject::connect(&shape, slotIndex(&shape, "setValue(int)"), &a,
                                                     slotIndex(&a, "onValue(int)")))},
        {"index out of range", bool(VMetaObject::connect(&shape, 999, &a, slotIndex(&a, "onValue(int)")))},
        {"negative method", bool(VMetaObject::connect(&shape, valueChanged, &a, -1))},
        {"arguments do not fit", bool(VMetaObject::connect(&shape, signalIndex(&shape, "changed()"), &a,
                                                           slotIndex(&a, "onValue(int)")))},
        {"unknown signal", bool(VObject::connect(&shape, V_SIGNAL(nothing()), &a, V_SLOT(onNothing())))},
        {"missing kind code", bool(VObject::connect(&shape, "valueChanged(int)", &a, V_SLOT(onNothing())))},
        {"unknown slot", bool(VObject::connect(&shape, V_SIGNAL(changed()), &a, V_SLOT(nothing())))},
        {"wrong argument type",
         bool(VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onText(VString))))},
    };
    for (const Row &r : rows)
        EXPECT_FALSE(r.ok) << r.what;
    // Disconnecting has to refuse the same kinds of bad input as connecting: first a missing
    // sender, then a slot passed where a signal belongs.
    EXPECT_FALSE(VMetaObject::disconnect(nullptr, valueChanged, &a, 0));
    EXPECT_FALSE(VMetaObject::disconnect(&shape, slotIndex(&shape, "setValue(int)"), &a,
                                         slotIndex(&a, "onValue(int)")));
    EXPECT_FALSE(VMetaObject::disconnect(&shape, valueChanged, &a,
                                         slotIndex(&a, "onValue(int)"))); // nothing to remove
}

TEST_F(Signals, DuplicatesRunOnceEachInConnectOrderAndUniqueRefuses)
{
    Shape shape;
    Listener a(&log, "a"), b(&log, "b");
    auto c1 = VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onValue(int)));
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    // An equal connection already exists, so the unique request is refused and the count stays at
    // 3. Without that flag the same call two lines earlier made a second, separate connection.
    EXPECT_FALSE(VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)),
                                  VObject::ConnectionType(VObject::UniqueConnection)));
    EXPECT_EQ(shape.receivers(V_SIGNAL(valueChanged(int))), 3);
    shape.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

    log.clear();
    // A handle stands for one connection and not for the pair of objects. a's later duplicate
    // survives, so the next emission gives b first and then a.
    EXPECT_TRUE(VObject::disconnect(c1));
    EXPECT_FALSE(VObject::disconnect(c1)); // already gone
    shape.setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2"}));

    log.clear();
    // A null slot matches every slot of a: all that is left between this signal and a goes, while
    // b stays connected.
    EXPECT_TRUE(VObject::disconnect(&shape, V_SIGNAL(valueChanged(int)), &a, nullptr));
    shape.setValue(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b:3"}));
}

TEST_F(Signals, DisconnectInsideItsOwnEmission)
{
    Shape shape;
    Listener a(&log, "a"), b(&log, "b");
    auto second = VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onValue(int)));
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onNothing()));
    // a runs first and removes b's first connection: the emission in progress skips it.
    VObject::disconnect(second);
    // With b's earliest connection gone, the order is now b.onNothing, a.onValue and, after the
    // next line, b.onValue. The variable second is reused and from here on names a's connection.
    second = VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    auto bValue = VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onValue(int)));
    // The handles are captured by reference, so the hook uses the values they hold when it runs.
    a.m_onCall = [&] {
        VObject::disconnect(second); // itself
        VObject::disconnect(bValue); // a later one
    };
    shape.setValue(1);
    // b.onNothing runs first, then a logs its value and its hook removes both onValue connections.
    // b.onValue was still to come in this emission and must be skipped, so there is no "b:1".
    EXPECT_EQ(log, (std::vector<std::string>{"b:nothing", "a:1"}));
    log.clear();
    shape.setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:nothing"}));
}

TEST_F(Signals, ReceiverDeletedDuringEmissionIsSkipped)
{
    Shape shape;
    // Connected between killer and after, so its call is still pending when killer's hook deletes
    // it. The emission has to skip it and still go on to after.
    auto *victim = new Listener(&log, "victim");
    Listener killer(&log, "killer"), after(&log, "after");
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &killer, V_SLOT(onValue(int)));
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), victim, V_SLOT(onValue(int)));
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &after, V_SLOT(onValue(int)));
    killer.m_onCall = [&] { delete victim; };
    shape.setValue(4);
    EXPECT_EQ(log, (std::vector<std::string>{"killer:4", "after:4"}));
}

TEST_F(Signals, SenderDeletedDuringEmission)
{
    auto *shape = new Shape;
    Listener killer(&log, "killer"), after(&log, "after");
    VObject::connect(shape, V_SIGNAL(valueChanged(int)), &killer, V_SLOT(onValue(int)));
    VObject::connect(shape, V_SIGNAL(valueChanged(int)), &after, V_SLOT(onValue(int)));
    // Shape::setValue() and the emission are both still on the stack when the sender is freed
    // here. Neither may touch it afterwards, and the receivers not yet called are dropped, so
    // after logs nothing.
    killer.m_onCall = [&] { delete shape; };
    shape->setValue(5);
    EXPECT_EQ(log, (std::vector<std::string>{"killer:5"}));
}

TEST_F(Signals, NestedEmissionsKeepSenderRight)
{
    Shape outer, inner;
    Listener a(&log, "a");
    VObject::connect(&outer, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    VObject::connect(&inner, V_SIGNAL(changed()), &a, V_SLOT(onNothing()));
    // Stops the recursion: the hook runs again when outer.setValue(2) calls a, and without the
    // flag it would go on emitting for ever.
    bool nested = false;
    a.m_onCall = [&] {
        if (!nested) {
            nested = true;
            inner.changed();   // re-enters a with another sender
            outer.setValue(2); // re-enters the same signal
        }
    };
    outer.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:nothing", "a:2"}));
    ASSERT_EQ(a.m_senders.size(), 3u);
    EXPECT_EQ(a.m_senders[0], &outer);
    EXPECT_EQ(a.m_senders[1], &inner);
    EXPECT_EQ(a.m_senders[2], &outer);
    // After each nested emission returned, the outer call sees its own sender again.
    ASSERT_EQ(a.m_sendersAfter.size(), 2u);
    // Only onValue() fills this list, so there are two entries for three calls. The nested call
    // with 2 finishes first and adds entry 0; the outer call with 1 adds entry 1.
    EXPECT_EQ(a.m_sendersAfter[0], &outer);
    EXPECT_EQ(a.m_sendersAfter[1], &outer);
}

TEST_F(Signals, SignalToSignalAndClonedSignal)
{
    Shape source;
    Polygon relay;
    Listener a(&log, "a");
    // A signal can stand on the receiving side: relay then emits its own changed(), and the int is
    // dropped on the way.
    EXPECT_TRUE(VObject::connect(&source, V_SIGNAL(valueChanged(int)), &relay, V_SIGNAL(changed())));
    EXPECT_TRUE(VObject::connect(&relay, V_SIGNAL(changed()), &a, V_SLOT(onNothing())));
    source.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:nothing"}));

    // A connection to the cloned destroyed() is made to destroyed(VObject*).
    log.clear();
    auto *dying = new VObject;
    EXPECT_TRUE(VObject::connect(dying, V_SIGNAL(destroyed()), &a, V_SLOT(onNothing())));
    delete dying;
    EXPECT_EQ(log, (std::vector<std::string>{"a:nothing"}));
}

TEST_F(Signals, BlockedSignalsReachNobody)
{
    Shape shape;
    Listener a(&log, "a");
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    // The return value is the previous state, so blocking reports false and unblocking reports
    // true.
    EXPECT_FALSE(shape.blockSignals(true));
    // An emission made while signals are blocked is lost and not kept for later: "a:1" does not
    // appear after unblocking.
    shape.setValue(1);
    EXPECT_TRUE(shape.blockSignals(false));
    shape.setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

// The engine's connection manager serves method indexes above its own tables.
class DynamicSlots : public VObject {
    V_OBJECT(DynamicSlots)
public:
    // The base class goes first. It handles the indexes it knows, and otherwise returns the index
    // with its own methods subtracted. What is left counts from 0 within this class, so a
    // connection to base + 5 arrives here as 5.
    int vx_metacall(VMetaObject::Call call, int index, void **argv) override
    {
        index = VObject::vx_metacall(call, index, argv);
        // A negative index means the base has already handled the call. Requests other than a
        // method call are passed back with the remaining index.
        if (index < 0 || call != VMetaObject::InvokeMetaMethod)
            return index;
        // argv[0] is reserved for the return value, so the signal's int is at argv[1]. It is
        // copied, as are the slot number and the sender, because the test reads them after the
        // call has ended.
        calls.push_back({index, *static_cast<int *>(argv[1]), sender()});
        return -1;
    }
    struct Call {
        int slot;
        int argument;
        VObject *sender;
    };
    std::vector<Call> calls;
};
// Nothing is declared, so methodCount() covers inherited methods only and the first index above it
// reaches this class as 0.
V_OBJECT_DESCRIPTION(DynamicSlots, VObject) {}

TEST_F(Signals, ReceiverIndexesAboveMethodCountAreAcceptedUnchecked)
{
    Shape shape;
    DynamicSlots manager;
    const int base = manager.metaObject()->methodCount();
    const int valueChanged = signalIndex(&shape, "valueChanged(int)");
    // No table entry exists for these indexes, so there is no signature to compare with the
    // signal's arguments; the receiver has to know what it will be given.
    EXPECT_TRUE(VMetaObject::connect(&shape, valueChanged, &manager, base + 0));
    EXPECT_TRUE(VMetaObject::connect(&shape, valueChanged, &manager, base + 5));
    shape.setValue(8);
    ASSERT_EQ(manager.calls.size(), 2u);
    EXPECT_EQ(manager.calls[0].slot, 0);
    EXPECT_EQ(manager.calls[1].slot, 5);
    EXPECT_EQ(manager.calls[1].argument, 8);
    EXPECT_EQ(manager.calls[1].sender, &shape);
    // Removes just this index. The connection to base + 0 remains, so setValue(9) adds one call to
    // the two recorded before, which makes 3.
    EXPECT_TRUE(VMetaObject::disconnect(&shape, valueChanged, &manager, base + 5));
    EXPECT_FALSE(VMetaObject::disconnect(&shape, valueChanged, &manager, base + 5));
    shape.setValue(9);
    EXPECT_EQ(manager.calls.size(), 3u);
}

class DestroyProbe : public VObject {
    V_OBJECT(DestroyProbe)
public:
    void onDestroyed(VObject *object)
    {
        reported = object;
        // Has to be read inside the slot: after the delete the pointer is null in any case, and
        // only here does it show that it was cleared before the signal went out.
        weakWasNull = weak && weak->isNull();
        // Only the address is kept. The object is being destroyed, so the test compares this
        // pointer and never follows it.
        senderAtSignal = sender();
    }
    // Optional: without it weakWasNull stays false.
    VPointer<Shape> *weak = nullptr;
    VObject *reported = nullptr;
    bool weakWasNull = false;
    VObject *senderAtSignal = nullptr;
};
V_OBJECT_DESCRIPTION(DestroyProbe, VObject)
{
    meta.slot("onDestroyed(VObject*)", &DestroyProbe::onDestroyed);
}

// destroyed(this) comes before the object is freed, with weak pointers already null; afterwards
// no connection of it remains on either side.
TEST_F(Signals, DestroyedIsEmittedWithWeakPointersNull)
{
    auto *shape = new Shape;
    VPointer<Shape> weak(shape);
    VPointer<Shape> copy = weak;
    DestroyProbe probe;
    probe.weak = &weak;
    Listener a(&log, "a");
    // shape takes part on both sides, as the sender of destroyed and valueChanged and as the
    // receiver of a's destroyed(). Its deletion has to clean up the records kept by the other
    // objects in both directions.
    VObject::connect(shape, V_SIGNAL(destroyed(VObject *)), &probe, V_SLOT(onDestroyed(VObject *)));
    VObject::connect(&a, V_SIGNAL(destroyed()), shape, V_SLOT(deleteLater()));
    VObject::connect(shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    EXPECT_EQ(weak.data(), shape);
    delete shape;
    EXPECT_EQ(probe.reported, static_cast<VObject *>(shape));
    EXPECT_TRUE(probe.weakWasNull);
    EXPECT_EQ(probe.senderAtSignal, static_cast<VObject *>(shape));
    EXPECT_TRUE(weak.isNull());
    EXPECT_TRUE(copy.isNull());
    // a was the receiver of shape's valueChanged, so this entry had to be removed by the dying
    // sender. The next line checks the opposite direction, where a was the sender.
    EXPECT_TRUE(VObjectPrivate::get(&a)->inbound.empty());
    EXPECT_EQ(a.receivers(V_SIGNAL(destroyed())), 0);
    EXPECT_TRUE(VObjectPrivate::get(&probe)->inbound.empty());
}

// A subclass's private part is deleted through the base, after every connection and child is gone.
struct PrivateState {
    // Static, because the private part that fills in these results no longer exists when the test
    // reads them.
    static bool connectionsGoneAtDeletion;
    static bool childrenGoneAtDeletion;
    // Never reset: the expected count of 1 relies on a single OwnerPrivate being destroyed in the
    // whole run up to that check.
    static int deletions;
};
bool PrivateState::connectionsGoneAtDeletion = false;
bool PrivateState::childrenGoneAtDeletion = false;
int PrivateState::deletions = 0;

class OwnerPrivate : public VObjectPrivate {
public:
    // The body of a derived destructor runs while the members of VObjectPrivate still exist, so
    // their final state can be inspected here. Being virtual, it is also reached when the object
    // is deleted through the base type.
    ~OwnerPrivate() override
    {
        bool outboundEmpty = true;
        // Outbound connections are kept in several lists. An empty list may remain in the
        // container, so each one is checked and not the container itself.
        for (const auto &list : outbound)
            outboundEmpty = outboundEmpty && list.empty();
        PrivateState::connectionsGoneAtDeletion = outboundEmpty && inbound.empty();
        PrivateState::childrenGoneAtDeletion = children.isEmpty();
        ++PrivateState::deletions;
    }
};

class OwnerWithPrivate : public VObject {
    V_OBJECT(OwnerWithPrivate)
public:
    // The base constructor takes over the private object given by reference and deletes it with
    // the owner; this class must not delete it as well.
    OwnerWithPrivate() : VObject(*new OwnerPrivate, nullptr) {}
    // A signal is an ordinary member that emits itself: vEmit finds the declared signal through
    // the member pointer, so the description below has to list it.
    void poke() { vEmit(this, &OwnerWithPrivate::poke); }
};
V_OBJECT_DESCRIPTION(OwnerWithPrivate, VObject)
{
    meta.signal("poke()", &OwnerWithPrivate::poke);
}

TEST_F(Signals, SubclassPrivatePartIsDeletedAfterConnections)
{
    auto *owner = new OwnerWithPrivate;
    Shape other;
    Listener a(&log, "a");
    VObject::connect(owner, V_SIGNAL(poke()), &a, V_SLOT(onNothing()));
    // Gives the owner an inbound connection besides the outbound one above, and the next object
    // gives it a child. Each of the three recorded results thus has something real to check.
    VObject::connect(&other, V_SIGNAL(changed()), owner, V_SIGNAL(poke()));
    new VObject(owner);
    delete owner;
    EXPECT_EQ(PrivateState::deletions, 1);
    EXPECT_TRUE(PrivateState::connectionsGoneAtDeletion);
    EXPECT_TRUE(PrivateState::childrenGoneAtDeletion);
    other.changed(); // must not reach the deleted object
    EXPECT_TRUE(log.empty());
}

} // namespace

namespace {

TEST_F(Signals, ConnectByMemberFunctions)
{
    Polygon polygon; // valueChanged is declared by its base
    Listener a(&log, "a");
    // The signal may come from a base class of the sender: valueChanged is a member of Shape,
    // while the sender is a Polygon.
    EXPECT_TRUE(VObject::connect(&polygon, &Shape::valueChanged, &a, &Listener::onValue));
    EXPECT_TRUE(VObject::connect(&polygon, &Polygon::textChanged, &a, &Listener::onText));
    // An object may be connected to itself. The value is 6 when changed() runs resetValue(), which
    // sets it to -1; the log shows that this reset sends no valueChanged to a.
    EXPECT_TRUE(VObject::connect(&polygon, &Shape::changed, &polygon, &Shape::resetValue));
    polygon.setValue(6);
    polygon.textChanged(VString::fromLatin1("t"));
    polygon.changed();
    EXPECT_EQ(log, (std::vector<std::string>{"a:6", "a:t"}));
    EXPECT_EQ(polygon.value(), -1);
    // A member the description does not declare, and arguments that do not fit.
    EXPECT_FALSE(VObject::connect(&polygon, &Shape::valueChanged, &polygon, &Polygon::polygonValue));
    // changed() carries no argument, so it can't supply the int that onValue needs.
    EXPECT_FALSE(VObject::connect(&polygon, &Shape::changed, &a, &Listener::onValue));
}

} // namespace

namespace {

// An emission works on the connections that existed when it began.
TEST_F(Signals, ConnectionMadeDuringAnEmissionWaitsForTheNextOne)
{
    Shape shape;
    Listener a(&log, "a"), b(&log, "b");
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &a, V_SLOT(onValue(int)));
    // Limits the hook to one new connection. Otherwise the second emission would add b again and
    // later emissions would call it several times.
    bool connected = false;
    a.m_onCall = [&] {
        if (!connected)
            VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &b, V_SLOT(onValue(int)));
        connected = true;
    };
    shape.setValue(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    shape.setValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2", "b:2"}));
}

} // namespace

namespace {

// A receiver whose slot may delete it; what the slot does first is up to the test.
class Mortal : public VObject {
    V_OBJECT(Mortal)
public:
    void onValue(int v)
    {
        // Stored before the hook runs, because the vector may be gone once the hook returns.
        values.push_back(v);
        if (m_onCall)
            m_onCall(); // may delete this: nothing of the object is touched afterwards
    }
    // The object ends inside its own slot, so whoever made the call must not use it after the
    // return.
    void die() { delete this; }

    std::vector<int> values;
    std::function<void()> m_onCall;
};

V_OBJECT_DESCRIPTION(Mortal, VObject)
{
    meta.slot("onValue(int)", &Mortal::onValue);
    meta.slot("die()", &Mortal::die);
}

// The calls that were running on an object when it was deleted (with their senders still to
// restore) leave it alone; the sanitizer builds catch a write into the freed object.
TEST(SelfDeletingReceiver, InnermostOrOuterCallDeletesIt)
{
    struct Case {
        const char *name;
        bool nested; // deleted by a second call on it, inside the first
    };
    // In the first case outer calls onValue, whose hook deletes the object directly. In the second
    // the hook emits inner.changed(), which calls die(), so two calls are active on the object
    // when it goes and both have to unwind without touching it.
    for (const Case &c : {Case{"in its own slot", false}, Case{"by a nested call", true}}) {
        SCOPED_TRACE(c.name);
        Shape outer, inner;
        auto *mortal = new Mortal;
        VPointer<Mortal> weak(mortal);
        VObject::connect(&outer, V_SIGNAL(valueChanged(int)), mortal, V_SLOT(onValue(int)));
        VObject::connect(&inner, V_SIGNAL(changed()), mortal, V_SLOT(die()));
        if (c.nested)
            mortal->m_onCall = [&] { inner.changed(); };
        else
            mortal->m_onCall = [mortal] { delete mortal; };
        outer.setValue(1);
        EXPECT_TRUE(weak.isNull());
        // The deletion must remove the connection even though the emission was just using it.
        EXPECT_EQ(outer.receivers(V_SIGNAL(valueChanged(int))), 0);
        // The senders' own state is untouched by the calls that were cut short.
        std::vector<std::string> log;
        Listener after(&log, "after");
        VObject::connect(&outer, V_SIGNAL(valueChanged(int)), &after, V_SLOT(onValue(int)));
        // Emits again from the same sender, to show that the call cut short has left neither its
        // connection list nor the reported sender damaged.
        outer.setValue(2);
        EXPECT_EQ(log, (std::vector<std::string>{"after:2"}));
        ASSERT_EQ(after.m_senders.size(), 1u);
        EXPECT_EQ(after.m_senders[0], &outer);
    }
}

// A direct call made from another thread on this thread's object, which deletes it there.
TEST(SelfDeletingReceiver, DirectCallFromAnotherThread)
{
    Shape shape;
    auto *mortal = new Mortal;
    VPointer<Mortal> weak(mortal);
    // A direct connection runs the slot on the emitting thread. With the default type the call
    // would be queued for this thread and the worker would never delete the object.
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), mortal, V_SLOT(onValue(int)),
                     VObject::DirectConnection);
    mortal->m_onCall = [mortal] { delete mortal; };
    std::thread worker([&] { shape.setValue(7); });
    worker.join();
    EXPECT_TRUE(weak.isNull());
}

} // namespace

namespace {

// Emits a connected signal while its thread ends.
struct EmitsWhenThreadEnds {
    // Null until a thread sets it, so a thread that does not fill it in emits nothing at its end.
    Shape *shape = nullptr;
    ~EmitsWhenThreadEnds()
    {
        if (shape)
            shape->setValue(9);
    }
};
// Each thread that uses this has its own copy, destroyed when that thread ends. The test fills in
// only the worker's copy.
thread_local EmitsWhenThreadEnds emitsWhenThreadEnds;

// Emissions made while a thread ends (after its event queue was let go) still reach their slots
// and leave no queue behind; a connection removed by its own slot on that thread is freed. The
// leak checks of the sanitizer builds watch both.
TEST_F(Signals, EmissionsOnAnEndingThreadAndSelfRemovingConnections)
{
    Shape shape;
    Listener stays(&log, "stays"), once(&log, "once");
    // Direct, so the slots run on the worker while it emits. Queued calls would wait for the main
    // thread, which processes no events in this test.
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &stays, V_SLOT(onValue(int)),
                     VObject::DirectConnection);
    VMetaObject::Connection onceConnection = VObject::connect(
        &shape, V_SIGNAL(valueChanged(int)), &once, V_SLOT(onValue(int)), VObject::DirectConnection);
    // The connection is removed while its own slot is still running. once therefore receives 1 but
    // neither 2 nor 9.
    once.m_onCall = [&] { VObject::disconnect(onceConnection); };
    std::thread worker([&] {
        // Made first, so it ends last, after whatever else the thread made for itself.
        emitsWhenThreadEnds.shape = &shape;
        shape.setValue(1);
        shape.setValue(2);
    });
    worker.join();
    // "stays:9" comes from the thread-local destructor. It is in the log already because join()
    // returns only after the thread's own objects have been destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"stays:1", "once:1", "stays:2", "stays:9"}));
    // Lets go of the test's handle to the removed connection, which could otherwise keep it
    // allocated. The one receiver left is stays.
    onceConnection = VMetaObject::Connection();
    EXPECT_EQ(shape.receivers(V_SIGNAL(valueChanged(int))), 1);
}

} // namespace

namespace {

// Two signals of one signature: emitting by member tells them apart however they alternate.
class Twins : public VObject {
    V_OBJECT(Twins)
public:
    // Both functions take the same argument type, so the member pointer passed to vEmit is the
    // only thing that separates the two signals.
    void left(int v) { vEmit(this, &Twins::left, v); }
    void right(int v) { vEmit(this, &Twins::right, v); }
};

} // namespace

V_OBJECT_DESCRIPTION(Twins, VObject)
{
    meta.signal("left(int)", &Twins::left);
    meta.signal("right(int)", &Twins::right);
}

namespace {

TEST_F(Signals, SignalsOfOneSignatureAreToldApartWhenEmittedByMember)
{
    Twins twins;
    Listener l(&log, "l"), r(&log, "r");
    VObject::connect(&twins, V_SIGNAL(left(int)), &l, V_SLOT(onValue(int)));
    VObject::connect(&twins, V_SIGNAL(right(int)), &r, V_SLOT(onValue(int)));
    // The sequence both repeats a signal and switches in each direction. A lookup that wrongly
    // reused the previous result would write the other listener's letter into the log.
    twins.left(1);
    twins.left(2);
    twins.right(3);
    twins.left(4);
    twins.right(5);
    twins.right(6);
    EXPECT_EQ(log, (std::vector<std::string>{"l:1", "l:2", "r:3", "l:4", "r:5", "r:6"}));
    twins.blockSignals(true);
    // Blocking applies to emission by member too: the log keeps its six entries.
    twins.left(7);
    EXPECT_EQ(log.size(), 6u);
}

} // namespace
