#ifndef VOBJECT_P_H
#define VOBJECT_P_H

// The private part of VObject, and the base of every subclass's private part (which is owned and
// deleted through it). Also the shared records behind connections, weak pointers and per-thread
// event queues.
//
// Locking: every connection list of every object is guarded by one process-wide mutex
// (vConnectionMutex()). Emission copies the connections of one signal under the lock and calls
// without it, so a slot may connect, disconnect and delete freely.

#include <vobject.h>
#include <vvariant.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class VEvent;
class VMetaCallGuard;

// Outlives its object while anything refers to it: weak pointers read `object` (null once the
// object's destruction began) and meta-call guards count the calls from other threads in progress.
struct V_CORE_EXPORT VObjectLifeBlock {
    std::atomic<int> references{1};
    std::atomic<VObject *> object{nullptr};
    std::atomic<int> activeCalls{0};

    void ref() { references.fetch_add(1, std::memory_order_relaxed); }
    void deref()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    // The block of `object`, created on first use; the caller receives one reference.
    static VObjectLifeBlock *acquire(const VObject *object);
};

struct VMetaConnection {
    std::atomic<int> references{1};
    VObject *sender = nullptr;
    VObject *receiver = nullptr;
    int signalIndex = -1;
    int methodIndex = -1;
    int type = 0;
    std::atomic<bool> removed{false};

    void ref() { references.fetch_add(1, std::memory_order_relaxed); }
    void deref()
    {
        if (references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
};

// The posted events of one thread. Objects keep a reference to the queue of their thread, so a
// queue outlives its thread while objects of it still exist.
class V_CORE_EXPORT VThreadData {
public:
    static VThreadData *current();      // never null; no reference is given
    static VThreadData *currentIfAny(); // null when the calling thread has no queue (yet, or any more)
    // The queue of thread `id`, made when the thread has none yet; the caller gets one reference.
    static VThreadData *forThread(std::thread::id id);
    void ref() { m_references.fetch_add(1, std::memory_order_relaxed); }
    void deref()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    struct PostedEvent {
        VObject *receiver;
        VEvent *event;
    };
    std::mutex mutex;
    std::deque<PostedEvent> events;
    std::thread::id threadId;
    // The meta-calls this thread runs on its own objects, innermost first. Only this thread
    // reads or writes the chain.
    VMetaCallGuard *activeGuards = nullptr;

private:
    std::atomic<int> m_references{1};
};

class V_CORE_EXPORT VObjectPrivate {
public:
    VObjectPrivate();
    virtual ~VObjectPrivate();
    VObjectPrivate(const VObjectPrivate &) = delete;
    VObjectPrivate &operator=(const VObjectPrivate &) = delete;

    static VObjectPrivate *get(VObject *o) { return o->d_ptr; }
    static const VObjectPrivate *get(const VObject *o) { return o->d_ptr; }

    VObject *q_ptr = nullptr;
    VObject *parent = nullptr;
    VObjectList children;
    VString objectName;
    std::vector<std::pair<VByteArray, VVariant>> dynamicProperties;

    // Guarded by vConnectionMutex().
    std::vector<std::vector<VMetaConnection *>> outbound; // by absolute signal index; one reference each
    std::vector<VMetaConnection *> inbound;               // not counted
    VObject *currentSender = nullptr;
    int currentSignalIndex = -1;

    std::atomic<VObjectLifeBlock *> life{nullptr};
    std::atomic<VThreadData *> threadData{nullptr};
    std::atomic<int> postedEvents{0};
    bool blockSignals = false;
    bool beingDestroyed = false;
};

std::mutex &vConnectionMutex();

// Marks a meta-call on `object` as running for its duration and keeps its sender right; safe
// when the call deletes the object. A call on the calling thread's own object (nearly all of them)
// is chained on that thread, without atomic operations; the object's destructor tells the guards
// of its thread that it is gone. A call from another thread counts itself in the object's life
// block instead, which outlives the object.
class VMetaCallGuard {
public:
    VMetaCallGuard(VObject *object, VObject *sender, int signalIndex);
    ~VMetaCallGuard();
    VMetaCallGuard(const VMetaCallGuard &) = delete;
    VMetaCallGuard &operator=(const VMetaCallGuard &) = delete;

    // Called by the destructor of `object`.
    static void objectDestroyed(VObject *object);
    // True while a meta-call on `object` runs, on any thread.
    static bool isCallActive(VObject *object);

private:
    VObject *m_object;        // null once the object is gone (chained calls)
    VThreadData *m_thread;    // the chain this guard is on; null for a call from another thread
    VMetaCallGuard *m_next;   // the next outer guard of the chain
    VObjectLifeBlock *m_life; // calls from another thread only
    VObject *m_previousSender;
    int m_previousSignalIndex;
    bool m_setSender;
};

// Delivers a queued call (VEvent::MetaCall).
void vDeliverMetaCallEvent(VObject *receiver, VEvent *event);

#endif // VOBJECT_P_H
