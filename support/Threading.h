#ifndef Threading_h
#define Threading_h

// Threading shims over the standard library. The engine itself runs on the thread that calls it;
// these exist for the few process-wide caches (the stack bounds the collector reads) and for
// per-thread state (the current identifier table).

#include <mutex>
#include <thread>

namespace VS {

typedef std::mutex Mutex;
typedef std::lock_guard<std::mutex> MutexLocker;

inline bool isSameThread(std::thread::id a, std::thread::id b) { return a == b; }
inline std::thread::id currentThread() { return std::this_thread::get_id(); }

// A lazily constructed per-thread value, destroyed with its thread.
template <typename T> class ThreadSpecific {
public:
    T &get()
    {
        thread_local T value;
        return value;
    }
    T *operator->() { return &get(); }
    T &operator*() { return get(); }
};

} // namespace VS

#endif // Threading_h
