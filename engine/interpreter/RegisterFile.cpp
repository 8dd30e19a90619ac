/*
 * Reserves globals and frames in one mapping that never moves, so growing only shifts pointers,
 * and lets the collector scan the part in use.
 */
#include "RegisterFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>

namespace VS {

RegisterFile::RegisterFile(size_t capacity, size_t maxGlobals) : m_maxGlobals(maxGlobals)
{
    m_mappedBytes = (capacity + maxGlobals) * sizeof(Register);
    void *base = mmap(nullptr, m_mappedBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANON, -1, 0);
    if (base == MAP_FAILED) {
        std::fprintf(stderr, "Could not allocate register file: %d\n", errno);
        std::abort();
    }
    m_base = base;
    // Globals take negative offsets from here: with maxGlobals 8192, the lowest is m_start - 8192,
    // which equals m_base.
    m_start = static_cast<Register *>(base) + maxGlobals;
    m_end = m_start;
    m_commitEnd = m_start;
    m_max = m_start + capacity;
}

RegisterFile::~RegisterFile()
{
    munmap(m_base, m_mappedBytes);
}

void RegisterFile::markRoots(Heap &heap, MarkStack &markStack)
{
    Register *low = m_start - m_numGlobals;
    // Without globals or frames, low equals m_end and the scan is skipped.
    if (low < m_end)
        heap.markConservatively(markStack, low, m_end);
}

} // namespace VS
