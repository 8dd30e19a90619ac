#include "Assertions.h"

namespace WTF {

void reportAssertionFailure(const char *file, int line, const char *function, const char *expression)
{
    std::fprintf(stderr, "ASSERTION FAILED: %s\n%s:%d: %s\n", expression, file, line, function);
    std::fflush(stderr);
    CRASH();
}

} // namespace WTF
