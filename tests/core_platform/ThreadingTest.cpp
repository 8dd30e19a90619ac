// Locks, wait conditions, per-thread storage and once-only initialisation.

#include <vmutex.h>
#include <vonce.h>
#include <vthreadstorage.h>
#include <vwaitcondition.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Exercises the locking, waiting, per-thread storage and once-only primitives with real threads.
// Workers do not assert directly in the threaded tests but record results in counters or flags,
// which the main thread checks after joining them. Resident counts its destructions in a static
// atomic shared by both storage tests, so each test resets it before use.
struct Resident {
    static inline std::atomic<int> destroyed{0};
    int owner;
    explicit Resident(int id) : owner(id) {}
    ~Resident() { ++destroyed; }
};

TEST(ThreadStorage, EachThreadSeesItsOwnPointerAndItIsDeletedAtExit)
{
    VThreadStorage<Resident *> storage;
    Resident::destroyed = 0;
    // The main thread stores its pointer first, so a worker that finds data before setting its own
    // would reveal sharing between threads.
    storage.setLocalData(new Resident(0));
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int i = 1; i <= 4; ++i) {
        threads.emplace_back([&, i] {
            if (storage.hasLocalData())
                ++mismatches;
            storage.setLocalData(new Resident(i));
            storage.setLocalData(new Resident(i)); // replaces (and deletes) the first
            if (storage.localData()->owner != i)
                ++mismatches;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(Resident::destroyed.load(), 8); // two per thread: replaced and at thread exit
    ASSERT_TRUE(storage.hasLocalData());
    EXPECT_EQ(storage.localData()->owner, 0);
    Resident *same = storage.localData();
    storage.setLocalData(same); // setting the same pointer keeps it alive
    EXPECT_EQ(Resident::destroyed.load(), 8);
    storage.setLocalData(nullptr);
    // Storing null deletes the main thread's Resident, the ninth after the eight from the workers.
    EXPECT_EQ(Resident::destroyed.load(), 9);
}

TEST(ThreadStorage, DestroyingTheStorageDeletesTheCallersPointer)
{
    Resident::destroyed = 0;
    {
        VThreadStorage<Resident *> storage;
        storage.setLocalData(new Resident(1));
    }
    EXPECT_EQ(Resident::destroyed.load(), 1);
}

TEST(Mutex, ProtectsACounterAndCountsRecursion)
{
    VMutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                VMutexLocker locker(&mutex);
                ++counter;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Four threads add 10000 each; an update lost through a missing lock would leave a smaller
    // sum.
    EXPECT_EQ(counter, 40000);

    VMutex recursive(VMutex::Recursive);
    EXPECT_TRUE(recursive.isRecursive());
    recursive.lock();
    EXPECT_TRUE(recursive.tryLock());
    // Two acquisitions need two releases, so one hold remains after this. The next attempt comes
    // from another thread because the owner would simply succeed again.
    recursive.unlock();
    bool otherThreadGotIt = true;
    std::thread([&] { otherThreadGotIt = recursive.tryLock(); }).join();
    EXPECT_FALSE(otherThreadGotIt); // still held once
    recursive.unlock();
    std::thread([&] {
        otherThreadGotIt = recursive.tryLock(10);
        // A successful attempt must be released by the thread that made it, before that thread
        // ends.
        if (otherThreadGotIt)
            recursive.unlock();
    }).join();
    EXPECT_TRUE(otherThreadGotIt);

    VMutexLocker none(nullptr); // a null mutex is allowed
    VMutex plain;
    {
        VMutexLocker locker(&plain);
        locker.unlock();
        EXPECT_TRUE(plain.tryLock());
        plain.unlock();
        locker.relock();
        // A plain mutex refuses even the thread that holds it. The locker's destructor then
        // releases it, so the attempt after the block succeeds.
        EXPECT_FALSE(plain.tryLock());
    }
    EXPECT_TRUE(plain.tryLock());
    plain.unlock();
}

TEST(WaitCondition, HandsItemsFromProducerToConsumer)
{
    VMutex mutex;
    VWaitCondition notEmpty;
    std::vector<int> queue;
    bool finished = false;
    long long sum = 0;
    std::thread consumer([&] {
        VMutexLocker locker(&mutex);
        for (;;) {
            // The condition is tested again after each wake-up, since a wake-up may be spurious or
            // the queue already drained. Testing finished as well prevents waiting for a signal
            // sent before the wait began.
            while (queue.empty() && !finished)
                notEmpty.wait(&mutex);
            for (int item : queue)
                sum += item;
            queue.clear();
            // This comes after the drain, so items queued before the end was announced are still
            // added.
            if (finished)
                return;
        }
    });
    for (int i = 1; i <= 1000; ++i) {
        VMutexLocker locker(&mutex);
        queue.push_back(i);
        notEmpty.wakeOne();
    }
    {
        VMutexLocker locker(&mutex);
        finished = true;
        notEmpty.wakeAll();
    }
    consumer.join();
    // The sum of 1 to 1000 is 1000 * 1001 / 2 = 500500, so a lost or repeated item would show.
    EXPECT_EQ(sum, 500500);

    VMutexLocker locker(&mutex);
    EXPECT_FALSE(notEmpty.wait(&mutex, 5)); // times out, holding the mutex again
    EXPECT_FALSE(mutex.tryLock());
    EXPECT_FALSE(notEmpty.wait(nullptr));
}

TEST(Once, RunsExactlyOnceUnderContention)
{
    VOnceFlag flag;
    std::atomic<int> runs{0};
    std::atomic<int> sawInitialised{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            vCallOnce(flag, [&] {
                // The pause keeps the first thread inside the function long enough for others to
                // arrive while it is still running.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                ++runs;
            });
            // A thread let through too early would read 0 here and not be counted.
            if (runs.load() == 1)
                ++sawInitialised;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(sawInitialised.load(), 8); // nobody returned before the function had finished
}

} // namespace
