/*
 * Prints a failed check or fatal error with its source position to stderr, then aborts; the flush
 * comes first because abort need not write out buffered output.
 */
#include "Assertions.h"

namespace VS {

void reportAssertionFailure(const char *file, int line, const char *function, const char *expression)
{
    std::fprintf(stderr, "ASSERTION FAILED: %s\n%s:%d: %s\n", expression, file, line, function);
    std::fflush(stderr);
    CRASH();
}

void reportFatalError(const char *file, int line, const char *function, const char *message)
{
    std::fprintf(stderr, "FATAL ERROR: %s\n%s:%d: %s\n", message, file, line, function);
    std::fflush(stderr);
    CRASH();
}

} // namespace VS
