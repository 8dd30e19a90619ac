#include "StringMemory.h"

#include "Sanitizers.h"

#include <cstdint>
#include <cstdlib>

namespace VS {

#if VS_ADDRESS_SANITIZER

void *allocateStringMemory(size_t size)
{
    return std::malloc(size);
}
void freeStringMemory(void *block, size_t)
{
    std::free(block);
}

#else

namespace {

constexpr size_t granule = 16;
constexpr unsigned classCount = maxCachedStringBlock / granule;
// Each list keeps at most this many bytes, enough to recycle the pieces of several thousand
// concatenations at once; beyond it blocks go back to the C library, so a thread holds at most
// 4 MiB here, and only after it had that much in short strings alive at once.
constexpr size_t maxBytesPerClass = 256 * 1024;

struct BlockLimits {
    uint32_t counts[classCount];
};

constexpr BlockLimits blockLimits()
{
    BlockLimits limits = {};
    for (unsigned sizeClass = 0; sizeClass < classCount; ++sizeClass)
        limits.counts[sizeClass] = static_cast<uint32_t>(maxBytesPerClass / ((sizeClass + 1) * granule));
    return limits;
}

constexpr BlockLimits maxBlocks = blockLimits();

struct FreeBlock {
    FreeBlock *next;
};

class FreeLists {
public:
    FreeLists() = default;
    FreeLists(const FreeLists &) = delete;
    FreeLists &operator=(const FreeLists &) = delete;
    ~FreeLists()
    {
        // Strings released later in this thread's exit go straight back to the C library.
        m_alive = false;
        for (FreeBlock *&head : m_heads) {
            while (FreeBlock *block = head) {
                head = block->next;
                std::free(block);
            }
        }
    }

    void *take(unsigned sizeClass)
    {
        FreeBlock *block = m_heads[sizeClass];
        if (!block)
            return std::malloc((sizeClass + 1) * granule);
        m_heads[sizeClass] = block->next;
        --m_counts[sizeClass];
        return block;
    }

    void give(void *memory, unsigned sizeClass)
    {
        if (!m_alive || m_counts[sizeClass] >= maxBlocks.counts[sizeClass]) {
            std::free(memory);
            return;
        }
        FreeBlock *block = static_cast<FreeBlock *>(memory);
        block->next = m_heads[sizeClass];
        m_heads[sizeClass] = block;
        ++m_counts[sizeClass];
    }

private:
    FreeBlock *m_heads[classCount] = {};
    uint32_t m_counts[classCount] = {};
    bool m_alive = true;
};

thread_local FreeLists freeLists;

// Class n holds blocks of (n + 1) * granule bytes.
unsigned sizeClassOf(size_t size)
{
    return static_cast<unsigned>((size - 1) / granule);
}

} // namespace

void *allocateStringMemory(size_t size)
{
    if (size && size <= maxCachedStringBlock)
        return freeLists.take(sizeClassOf(size));
    return std::malloc(size);
}

void freeStringMemory(void *block, size_t size)
{
    if (!block)
        return;
    if (size && size <= maxCachedStringBlock)
        freeLists.give(block, sizeClassOf(size));
    else
        std::free(block);
}

#endif

} // namespace VS
