#ifndef VMUTEX_P_H
#define VMUTEX_P_H

// Inside a VMutex: exactly one of the two standard mutexes is used, chosen at construction.

#include <chrono>
#include <mutex>

class VMutexPrivate {
public:
    explicit VMutexPrivate(bool isRecursive) : recursive(isRecursive) {}

    const bool recursive;
    std::timed_mutex plainMutex;
    std::recursive_timed_mutex recursiveMutex;
};

#endif // VMUTEX_P_H
