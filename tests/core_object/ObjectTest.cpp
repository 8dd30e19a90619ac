// Object trees, child search order, deferred deletion and delivery to other threads.

#include "Hierarchy.h"

#include <vcoreapplication.h>
#include <vevent.h>
#include <vobject.h>
#include <vpointer.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The new object belongs to the given parent, so a test with its root on the stack never deletes
// these children itself. With a null parent the caller would own the result.
VObject *named(const char *name, VObject *parent)
{
    auto *o = new VObject(parent);
    o->setObjectName(VString::fromLatin1(name));
    return o;
}

// Each name is followed by a space, the last one too, so children a and c give "a c ", which is
// why the expected strings end in a space.
std::string names(const VObjectList &list)
{
    std::string out;
    for (VObject *o : list)
        out += std::string(o->objectName().toLatin1().constData()) + " ";
    return out;
}

TEST(ObjectTree, ChildrenInInsertionOrderAndReparenting)
{
    VObject root;
    VObject *a = named("a", &root);
    VObject *b = named("b", &root);
    VObject *c = named("c", &root);
    EXPECT_EQ(names(root.children()), "a b c ");
    // Moving b takes it out of root's list and must leave a and c in their old order.
    b->setParent(a);
    EXPECT_EQ(names(root.children()), "a c ");
    EXPECT_EQ(b->parent(), a);
    a->setParent(b); // would be a cycle: refused
    EXPECT_EQ(a->parent(), &root);
    // Clearing the parent hands ownership to the test: root will no longer delete c, hence the
    // explicit delete at the end.
    c->setParent(nullptr);
    EXPECT_EQ(names(root.children()), "a ");
    delete c;
}

TEST(ObjectTree, ChildrenAreDeletedInOrder)
{
    std::vector<std::string> order;
    // A derived destructor body runs before the base destructor, which is where VObject deletes
    // its children. A parent is therefore recorded before its own children: "second" comes before
    // "grandchild", and "third" only after that whole subtree. The vector lives outside the tree,
    // so it can still be read when every object is gone.
    struct Recorder : VObject {
        Recorder(std::vector<std::string> *order, const char *name, VObject *parent)
            : VObject(parent), order(order), name(name)
        {
        }
        ~Recorder() override { order->push_back(name); }
        std::vector<std::string> *order;
        std::string name;
    };
    auto *root = new VObject;
    new Recorder(&order, "first", root);
    auto *second = new Recorder(&order, "second", root);
    new Recorder(&order, "grandchild", second);
    new Recorder(&order, "third", root);
    delete root;
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "grandchild", "third"}));
}

TEST(ObjectTree, FindChildAndFindChildrenOrder)
{
    // root: x (child x), y (child z), x (a Square)
    VObject root;
    VObject *x1 = named("x", &root);
    VObject *y = named("y", &root);
    // The third direct child shares the name x but has another type, so a search by name alone and
    // one by name and type must give different objects.
    auto *square = new Square(&root);
    square->setObjectName(VString::fromLatin1("x"));
    // Made after square, yet expected before it in the depth-first result: the place in the tree
    // decides, not the time of creation.
    VObject *x2 = named("x", x1);
    VObject *z = named("z", y);

    EXPECT_EQ(root.findChild(VString::fromLatin1("x")), x1);
    EXPECT_EQ(root.findChild(VString::fromLatin1("z")), z);
    // z hangs below y, so a search limited to root's own children must miss it.
    EXPECT_EQ(root.findChild(VString::fromLatin1("z"), VObject::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(root.findChild<Square *>(VString::fromLatin1("x")), square);
    EXPECT_EQ(root.findChild<Square *>(), square);

    VObjectList xs = root.findChildrenByMeta(VString::fromLatin1("x"), &VObject::staticMetaObject);
    ASSERT_EQ(xs.size(), 3);
    EXPECT_EQ(xs.at(0), x1);
    EXPECT_EQ(xs.at(1), x2); // depth-first: x1's subtree before the next child
    EXPECT_EQ(xs.at(2), square);
    // The five are x1, x2, y, z and square; root itself is not part of its own result.
    EXPECT_EQ(root.findChildren<VObject *>().size(), 5);
    EXPECT_EQ(root.findChildren<VObject *>(VString(), VObject::FindDirectChildrenOnly).size(), 3);
    EXPECT_EQ(root.findChildren<Shape *>().size(), 1);
}

TEST(WeakPointer, ReadsNullAfterDeletionAndSurvivesCopies)
{
    auto *o = new Shape;
    VPointer<Shape> p(o);
    VPointer<Shape> q;
    EXPECT_TRUE(q.isNull());
    // The assigned pointer tracks the object in its own right: one delete must turn both p and q
    // null.
    q = p;
    EXPECT_EQ(q->value(), 0);
    delete o;
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(q.isNull());
    VPointer<Shape> r = q; // copying a dead pointer is fine
    EXPECT_EQ(r.data(), nullptr);
}

TEST(DeferredDelete, RunsFromTheEventQueue)
{
    auto *o = new VObject;
    VPointer<VObject> p(o);
    // This only queues the deletion. The object has to stay usable until events are processed.
    o->deleteLater();
    EXPECT_FALSE(p.isNull());
    VCoreApplication::processEvents();
    EXPECT_TRUE(p.isNull());
}

class SelfDeleting : public VObject {
    V_OBJECT(SelfDeleting)
public:
    // Asks for its own deletion and runs the event loop before returning.
    void work()
    {
        deleteLater();
        VCoreApplication::processEvents();
        // The nested event loop has had its chance to run the queued deletion; the test's weak
        // pointer tells whether it did. The result goes into a static, so the test can read it
        // without touching the object.
        aliveAfterEvents = !weak->isNull();
        touched = true; // a use after free here would be caught by the sanitizer builds
    }
    // Must be set before work() runs, which dereferences it unchecked.
    VPointer<SelfDeleting> *weak = nullptr;
    bool touched = false;
    static bool aliveAfterEvents;
};
bool SelfDeleting::aliveAfterEvents = false;
V_OBJECT_DESCRIPTION(SelfDeleting, VObject)
{
    meta.slot("work()", &SelfDeleting::work);
}

TEST(DeferredDelete, WaitsWhileAMetaCallOnTheObjectIsActive)
{
    auto *o = new SelfDeleting;
    VPointer<SelfDeleting> weak(o);
    o->weak = &weak;
    // Entry 0 is the place for a return value and real arguments would start at entry 1. work()
    // has neither, so one null entry is enough.
    void *argv[] = {nullptr};
    // Called through the meta-object and not as o->work(), because the deletion is held back for
    // the length of a meta call.
    VMetaObject::metacall(o, VMetaObject::InvokeMetaMethod, o->metaObject()->indexOfSlot("work()"), argv);
    EXPECT_TRUE(SelfDeleting::aliveAfterEvents);
    ASSERT_FALSE(weak.isNull());
    // The meta call has returned, so this round carries out the postponed deletion without a
    // second deleteLater().
    VCoreApplication::processEvents();
    EXPECT_TRUE(weak.isNull());
}

TEST(PostedEvents, DeliveredInOrderAndRemovedWithTheirReceiver)
{
    struct Collector : VObject {
        bool event(VEvent *e) override
        {
            // Recorded before the base class handles the event, so the list shows each event in
            // the order it reached the receiver.
            types.push_back(e->type());
            return VObject::event(e);
        }
        std::vector<int> types;
    };
    const int first = VEvent::registerEventType();
    const int second = VEvent::registerEventType();
    EXPECT_NE(first, second);
    EXPECT_GE(second, int(VEvent::User));
    Collector c;
    VCoreApplication::postEvent(&c, new VEvent(first));
    VCoreApplication::postEvent(&c, new VEvent(second));
    VCoreApplication::postEvent(&c, new VEvent(first));
    // Delivers only events of the second type, though one of the first type was posted earlier.
    // Both events of the first type stay queued.
    VCoreApplication::sendPostedEvents(&c, second);
    EXPECT_EQ(c.types, (std::vector<int>{second}));
    // Takes out both remaining events, so the next processEvents() has nothing to deliver and the
    // list keeps its single entry.
    VCoreApplication::removePostedEvents(&c, first);
    VCoreApplication::processEvents();
    EXPECT_EQ(c.types, (std::vector<int>{second}));

    auto *doomed = new Collector;
    VCoreApplication::postEvent(doomed, new VEvent(first));
    delete doomed; // its queued event goes with it
    VCoreApplication::processEvents();
}

class ThreadListener : public VObject {
    V_OBJECT(ThreadListener)
public:
    void onValue(int v)
    {
        // done is written last: a thread that sees the atomic flag set also sees the value, thread
        // and sender stored before it.
        value = v;
        thread = std::this_thread::get_id();
        // sender() is tied to the running call, so it is kept here for the test to compare later.
        senderSeen = sender();
        done = true;
    }
    int value = 0;
    std::thread::id thread;
    VObject *senderSeen = nullptr;
    std::atomic<bool> done{false};
};
V_OBJECT_DESCRIPTION(ThreadListener, VObject)
{
    meta.slot("onValue(int)", &ThreadListener::onValue);
}

TEST(QueuedDelivery, ReceiverOnAnotherThreadRunsThere)
{
    Shape shape;
    std::atomic<ThreadListener *> listener{nullptr};
    std::atomic<bool> connected{false};
    int value = 0;
    std::thread::id ranOn;
    VObject *senderSeen = nullptr;
    std::thread worker([&] {
        // Created inside the worker, so the listener belongs to that thread. It lives on the
        // worker's stack, which is why its results are copied out before the lambda ends.
        ThreadListener l;
        listener = &l;
        // The flag is raised only after setValue(7) has been called, so the call is already queued
        // when the worker starts to process events.
        while (!connected)
            std::this_thread::yield();
        // 20000 rounds with a pause of 100 microseconds last at least two seconds; after that the
        // loop gives up, so a lost delivery fails the test and does not hang it.
        for (int i = 0; i < 20000 && !l.done; ++i) {
            VCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        value = l.value;
        ranOn = l.thread;
        senderSeen = l.senderSeen;
    });
    while (!listener)
        std::this_thread::yield();
    // No connection type is given: the default has to choose queued delivery because the listener
    // belongs to another thread.
    ASSERT_TRUE(VObject::connect(&shape, V_SIGNAL(valueChanged(int)), listener.load(), V_SLOT(onValue(int))));
    EXPECT_FALSE(listener.load()->isInCurrentThread());
    shape.setValue(7); // queued: never runs on this thread
    connected = true;
    // Taken before join(), since a joined std::thread no longer reports the id it had.
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(value, 7);
    EXPECT_EQ(ranOn, workerId);
    EXPECT_EQ(senderSeen, &shape);
}

TEST(QueuedDelivery, ExplicitlyQueuedOnTheSameThread)
{
    Shape shape;
    ThreadListener l;
    // The explicit type forces the queue even though sender and receiver share a thread, so the
    // slot must wait for processEvents().
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &l, V_SLOT(onValue(int)),
                     VObject::QueuedConnection);
    shape.setValue(3);
    EXPECT_FALSE(l.done);
    VCoreApplication::processEvents();
    EXPECT_TRUE(l.done);
    EXPECT_EQ(l.value, 3);
}

} // namespace

namespace {

TEST(QueuedDelivery, ObjectMovedToAnotherThread)
{
    Shape shape;
    ThreadListener listener;    // stays alive: read after the worker ends
    auto *doomed = new VObject; // deleted on the worker by deleteLater
    VPointer<VObject> weakDoomed(doomed);
    std::atomic<bool> go{false};
    std::thread worker([&] {
        // Holds the worker back until the main thread has checked that neither the slot call nor
        // the deletion has happened yet.
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < 20000 && !(listener.done && weakDoomed.isNull()); ++i) {
            VCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    });
    const std::thread::id workerId = worker.get_id();
    auto *grandchild = new VObject(&listener);
    EXPECT_EQ(listener.threadId(), std::this_thread::get_id());
    ASSERT_TRUE(listener.moveToThread(workerId));
    ASSERT_TRUE(doomed->moveToThread(workerId));
    EXPECT_EQ(grandchild->threadId(), workerId);                        // children move along
    EXPECT_FALSE(grandchild->moveToThread(std::this_thread::get_id())); // it has a parent
    EXPECT_FALSE(listener.moveToThread(std::this_thread::get_id()));    // not from a foreign thread
    VObject::connect(&shape, V_SIGNAL(valueChanged(int)), &listener, V_SLOT(onValue(int)));
    // deleteLater() serves as an ordinary slot here. The call is queued for the worker, which then
    // also carries out the deletion.
    VObject::connect(&shape, V_SIGNAL(changed()), doomed, V_SLOT(deleteLater()));
    shape.setValue(11);
    shape.changed();
    EXPECT_FALSE(listener.done) << "queued for the worker, not called here";
    EXPECT_FALSE(weakDoomed.isNull());
    go = true;
    worker.join();
    // join() orders all the worker's writes before these reads, so the plain members need no lock.
    EXPECT_EQ(listener.value, 11);
    EXPECT_EQ(listener.thread, workerId);
    EXPECT_TRUE(weakDoomed.isNull());
}

} // namespace
