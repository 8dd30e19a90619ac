#ifndef Assertions_h
#define Assertions_h

// Internal consistency checks. ASSERT is active in debug builds only; CRASH always stops the
// process at once (used where continuing would corrupt memory).

#include <cstdio>
#include <cstdlib>

namespace VS {
[[noreturn]] void reportAssertionFailure(const char *file, int line, const char *function,
                                         const char *expression);
[[noreturn]] void reportFatalError(const char *file, int line, const char *function, const char *message);
} // namespace VS

#define CRASH() ::abort()

#ifdef NDEBUG
#define ASSERT(expression) ((void)0)
#define ASSERT_NOT_REACHED() ((void)0)
#else
#define ASSERT(expression)                                                                                   \
    ((expression) ? (void)0 : ::VS::reportAssertionFailure(__FILE__, __LINE__, __func__, #expression))
#define ASSERT_NOT_REACHED() ::VS::reportAssertionFailure(__FILE__, __LINE__, __func__, "not reached")
#endif

#define RELEASE_ASSERT(expression)                                                                           \
    ((expression) ? (void)0 : ::VS::reportAssertionFailure(__FILE__, __LINE__, __func__, #expression))

#define FATAL_ERROR(message) ::VS::reportFatalError(__FILE__, __LINE__, __func__, message)

#endif // Assertions_h
