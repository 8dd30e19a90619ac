/*
 * Forwards lock, unlock and try calls to whichever of two timed standard mutexes the constructor's
 * mode selected; the choice never changes afterwards.
 */
#include "vmutex.h"

#include "vmutex_p.h"

VMutex::VMutex(RecursionMode mode) : d(new VMutexPrivate(mode == Recursive)) {}

VMutex::~VMutex()
{
    delete d;
}

void VMutex::lock()
{
    if (d->recursive)
        d->recursiveMutex.lock();
    else
        d->plainMutex.lock();
}

void VMutex::unlock()
{
    if (d->recursive)
        d->recursiveMutex.unlock();
    else
        d->plainMutex.unlock();
}

bool VMutex::tryLock()
{
    return d->recursive ? d->recursiveMutex.try_lock() : d->plainMutex.try_lock();
}

bool VMutex::tryLock(int timeoutMs)
{
    // try_lock_for() takes a negative duration as already expired, so waiting forever has to go
    // through lock().
    if (timeoutMs < 0) {
        lock();
        return true;
    }
    const auto timeout = std::chrono::milliseconds(timeoutMs);
    return d->recursive ? d->recursiveMutex.try_lock_for(timeout) : d->plainMutex.try_lock_for(timeout);
}

bool VMutex::isRecursive() const
{
    return d->recursive;
}
