#ifndef StringMemory_h
#define StringMemory_h

// Memory for string representations and ropes. A freed block of at most maxCachedStringBlock bytes
// goes onto a free list of its 16-byte size class, kept per thread and bounded in length, and the
// next request of that class takes it back; string building makes and drops such blocks by the
// thousand, and the lists answer far faster than the C library's allocator. Larger blocks, and
// every block in address-sanitizer builds (so that use after free is still caught), come from
// malloc and go back to free directly. A block must be freed with the size it was asked for.

#include <cstddef>

namespace VS {

constexpr size_t maxCachedStringBlock = 256;

// Null when memory is exhausted.
void *allocateStringMemory(size_t);
void freeStringMemory(void *, size_t);

} // namespace VS

#endif // StringMemory_h
