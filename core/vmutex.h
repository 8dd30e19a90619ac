#ifndef VMUTEX_H
#define VMUTEX_H

// A lock for data shared between threads. A non-recursive mutex must not be locked twice by the
// same thread; a recursive one counts its locks and is released after as many unlocks. Every lock()
// is paired with an unlock() by the same thread; VMutexLocker pairs them by scope.

#include <vglobal.h>

class VMutexPrivate;

class V_CORE_EXPORT VMutex {
public:
    enum RecursionMode { NonRecursive, Recursive };

    explicit VMutex(RecursionMode mode = NonRecursive);
    ~VMutex();
    VMutex(const VMutex &) = delete;
    VMutex &operator=(const VMutex &) = delete;

    void lock();
    void unlock();
    [[nodiscard]] bool tryLock();
    // Waits at most `timeoutMs` milliseconds (a negative timeout waits forever).
    [[nodiscard]] bool tryLock(int timeoutMs);
    bool isRecursive() const;

private:
    friend class VWaitCondition;
    VMutexPrivate *d;
};

class V_CORE_EXPORT VMutexLocker {
public:
    // A null mutex makes the locker do nothing.
    explicit VMutexLocker(VMutex *mutex) : m_mutex(mutex)
    {
        if (m_mutex)
            m_mutex->lock();
    }
    ~VMutexLocker() { unlock(); }
    VMutexLocker(const VMutexLocker &) = delete;
    VMutexLocker &operator=(const VMutexLocker &) = delete;

    void unlock()
    {
        if (m_mutex && m_locked) {
            m_locked = false;
            m_mutex->unlock();
        }
    }
    void relock()
    {
        if (m_mutex && !m_locked) {
            m_mutex->lock();
            m_locked = true;
        }
    }
    VMutex *mutex() const { return m_mutex; }

private:
    VMutex *m_mutex;
    bool m_locked = true;
};

#endif // VMUTEX_H
