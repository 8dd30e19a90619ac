#ifndef VONCE_H
#define VONCE_H

// Once-per-process initialisation: the first caller runs the function while later and concurrent
// callers wait until it has finished. A function that throws leaves the flag unset for a retry.

#include <mutex>
#include <utility>

typedef std::once_flag VOnceFlag;

template <typename Function, typename... Args>
inline void vCallOnce(VOnceFlag &flag, Function &&function, Args &&...args)
{
    std::call_once(flag, std::forward<Function>(function), std::forward<Args>(args)...);
}

#endif // VONCE_H
