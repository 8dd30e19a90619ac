#ifndef Collector_h
#define Collector_h

// The collected heap of one engine: non-moving mark and sweep over fixed-size cells.
//
// Blocks hold CELLS_PER_BLOCK cells of CELL_SIZE bytes, then the mark bitmap and the leaf bitmap,
// then the owning Heap pointer in the last word, and are aligned to their size, so a cell's block,
// bits and heap follow from its address alone. A leaf bit is set while its cell holds number cells:
// marking and reuse then need not read the cell (no children, trivial destructors). The bit of the last cell
// is always set (a sentinel), so that cell is never handed out. Between collections a mark bit means "live at
// the last collection": the allocator walks the cells from its cursor, destroys each unmarked one (lazy
// finalisation) and hands it out; cells before the cursor are in use. A block's memory is touched only as far
// as its cells have been handed out: cells past a block's fresh mark have never held anything (they are
// untouched zero pages) and are skipped by sweeps, tear-down and the conservative scan; the
// allocator turns each into a placeholder cell when it first reaches it. A number cell is half a
// cell; the second half
// of a fresh cell is kept as the spare half and handed to the next number, and the spare is
// forgotten at every collection. A pointer to either half keeps the whole cell alive.
//
// Roots are found in this order: the machine stack (registers spilled first) and the register
// file, both scanned conservatively; the protected cells; overflowed argument buffers; the pending
// exception; the small strings; then the hooks the interpreter, the JSON serialiser and the
// embedding layer install in the global data. The rules for native code are in docs/gc.md.

#include "HashMap.h"
#include "HashSet.h"
#include "JSValue.h"
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace VS {

class JSCell;
class JSGlobalData;
class MarkStack;
class MarkedArgumentBuffer;
class Structure;

constexpr size_t CELL_SIZE = 8 * sizeof(void *);
constexpr size_t HALF_CELL_SIZE = CELL_SIZE / 2;
constexpr size_t CELL_MASK = CELL_SIZE - 1;
// A whole number of bitmap words, and room for the two bitmaps on both word sizes.
constexpr size_t CELLS_PER_BLOCK = 8128;
constexpr size_t USABLE_CELLS_PER_BLOCK = CELLS_PER_BLOCK - 1;
constexpr size_t BLOCK_SIZE = sizeof(void *) == 8 ? 512 * 1024 : 256 * 1024;
constexpr uintptr_t BLOCK_OFFSET_MASK = BLOCK_SIZE - 1;
constexpr uintptr_t BLOCK_MASK = ~BLOCK_OFFSET_MASK;
constexpr size_t BITMAP_WORDS = CELLS_PER_BLOCK / 32;
static_assert(CELLS_PER_BLOCK % 32 == 0, "every bit of the bitmap words stands for a cell");
constexpr size_t MINIMUM_EXTRA_COST = 256;
constexpr size_t MAXIMUM_EXTRA_COST = 1024 * 1024;
constexpr size_t ALLOCATIONS_PER_COLLECTION = 3600;
constexpr size_t MINIMUM_BLOCK_ARRAY_CAPACITY = 14;

struct CollectorBitmap {
    uint32_t bits[BITMAP_WORDS];
    bool get(size_t n) const { return bits[n >> 5] & (1u << (n & 31)); }
    void set(size_t n) { bits[n >> 5] |= (1u << (n & 31)); }
    void clear(size_t n) { bits[n >> 5] &= ~(1u << (n & 31)); }
    void clearAll();
    size_t count() const;
    // The first clear bit at or after `from`; CELLS_PER_BLOCK when there is none.
    size_t firstClear(size_t from) const
    {
        size_t word = from >> 5;
        if (word >= BITMAP_WORDS)
            return CELLS_PER_BLOCK;
        uint32_t candidates = ~bits[word] & (~0u << (from & 31));
        while (!candidates) {
            if (++word == BITMAP_WORDS)
                return CELLS_PER_BLOCK;
            candidates = ~bits[word];
        }
        return (word << 5) + static_cast<size_t>(__builtin_ctz(candidates));
    }
    bool isEmpty() const;
};

struct CollectorCell {
    uintptr_t memory[CELL_SIZE / sizeof(uintptr_t)];
};

class Heap;

struct CollectorBlock {
    CollectorCell cells[CELLS_PER_BLOCK];
    CollectorBitmap marked;
    CollectorBitmap leaf;
    char padding[BLOCK_SIZE - sizeof(CollectorCell) * CELLS_PER_BLOCK - 2 * sizeof(CollectorBitmap) -
                 sizeof(Heap *)];
    Heap *heap;
};
static_assert(sizeof(CollectorBlock) == BLOCK_SIZE, "a block fills its aligned region");
static_assert(offsetof(CollectorBlock, heap) == BLOCK_SIZE - sizeof(Heap *),
              "the heap pointer is the block's last word");

inline CollectorBlock *cellBlock(const void *cell)
{
    return reinterpret_cast<CollectorBlock *>(reinterpret_cast<uintptr_t>(cell) & BLOCK_MASK);
}
inline size_t cellOffset(const void *cell)
{
    return (reinterpret_cast<uintptr_t>(cell) & BLOCK_OFFSET_MASK) / CELL_SIZE;
}

// Installed by the layers above the heap to mark the roots only they know about.
class HeapRootMarker {
public:
    virtual ~HeapRootMarker() = default;
    virtual void markRoots(Heap &, MarkStack &) = 0;
};

class Heap {
public:
    enum BusyState { Idle = 0, RunningDestructor = 1, Collecting = 2 };

    struct Statistics {
        size_t size;
        size_t free;
    };

    explicit Heap(JSGlobalData *);
    ~Heap();
    Heap(const Heap &) = delete;
    Heap &operator=(const Heap &) = delete;

    // A CELL_SIZE cell whose previous content has been destroyed; may collect first.
    void *allocate(size_t);
    // Half a cell, for a number cell, which the caller constructs at once: the spare half of the
    // last cell taken for numbers when there is one.
    void *allocateNumber(size_t size)
    {
        if (void *half = m_spareNumberHalf) {
            m_spareNumberHalf = nullptr;
            return half;
        }
        return allocateNumberSlowCase(size);
    }
    // A cell from allocate() whose object could not be made: an empty slot again.
    static void abandonCell(void *cell);

    // Destroys every cell and returns the blocks; the heap is unusable afterwards.
    void destroy();

    bool isBusy() const { return m_busy != Idle; }
    BusyState busyState() const { return static_cast<BusyState>(m_busy); }

    // A full collection with a complete sweep.
    void collectAllGarbage();

    // Collects before every allocation: slow, but a cell that is not reachable from a root is
    // reused at once, so a missing root shows at the first allocation after it. On from the start
    // in the collector-stress build.
    void setCollectOnEveryAllocation(bool on) { m_collectOnEveryAllocation = on; }
    bool collectsOnEveryAllocation() const { return m_collectOnEveryAllocation; }

    // Memory held outside the heap by a new cell (string buffers, array storage).
    void reportExtraMemoryCost(size_t cost)
    {
        if (cost > MINIMUM_EXTRA_COST)
            recordExtraCost(cost);
    }
    size_t extraCost() const { return m_extraCost; }

    // Counted: a value survives until unprotected as often as it was protected.
    void protect(JSValue);
    void unprotect(JSValue);
    static Heap *heap(JSValue);

    static bool isCellMarked(const JSCell *cell) { return cellBlock(cell)->marked.get(cellOffset(cell)); }
    static void markCell(JSCell *cell) { cellBlock(cell)->marked.set(cellOffset(cell)); }
    // Holds number cells only: no children to mark.
    static bool isLeafCell(const JSCell *cell) { return cellBlock(cell)->leaf.get(cellOffset(cell)); }

    void markConservatively(MarkStack &, void *start, void *end);
    void markCurrentThreadConservatively(MarkStack &);
    void markProtectedObjects(MarkStack &);

    void markListSet(MarkedArgumentBuffer *);
    void unmarkListSet(MarkedArgumentBuffer *);
    HashSet<MarkedArgumentBuffer *> &markListSet() { return m_markListSet; }

    size_t objectCount() const;
    Statistics statistics() const;
    size_t protectedObjectCount() const { return m_protectedValues.size(); }
    size_t globalObjectCount() const;
    size_t protectedGlobalObjectCount() const;
    std::map<std::string, unsigned> protectedObjectTypeCounts() const;
    size_t blockCount() const { return m_usedBlocks; }
    // The number of leading cells of one of this heap's blocks that have ever been handed out.
    size_t cellsHandedOut(const CollectorBlock *) const;
    size_t blockArrayCapacity() const { return m_blockArrayCapacity; }
    JSGlobalData *globalData() const { return m_globalData; }
    // The out-of-memory error as the pending exception (unless one is pending already), for an
    // operation that found no memory and has no ExecState at hand.
    void raiseOutOfMemoryError();

    class LiveObjectIterator {
    public:
        LiveObjectIterator(const Heap &, size_t block, size_t cell);
        JSCell *operator*() const;
        LiveObjectIterator &operator++();
        bool operator==(const LiveObjectIterator &other) const
        {
            return m_block == other.m_block && m_cell == other.m_cell;
        }
        bool operator!=(const LiveObjectIterator &other) const { return !(*this == other); }

    private:
        void advance();
        bool isLive() const;
        const Heap *m_heap;
        size_t m_block;
        size_t m_cell;
    };
    // Cells whose mark bit is clear (dead since the last collection, or never used), sentinels
    // excluded; blocks in array order, cells in address order.
    class DeadObjectIterator {
    public:
        DeadObjectIterator(const Heap &, size_t block, size_t cell);
        JSCell *operator*() const;
        DeadObjectIterator &operator++();
        bool operator==(const DeadObjectIterator &other) const
        {
            return m_block == other.m_block && m_cell == other.m_cell;
        }
        bool operator!=(const DeadObjectIterator &other) const { return !(*this == other); }

    private:
        void advance();
        const Heap *m_heap;
        size_t m_block;
        size_t m_cell;
    };
    DeadObjectIterator deadObjectsBegin() const { return DeadObjectIterator(*this, 0, 0); }
    DeadObjectIterator deadObjectsEnd() const { return DeadObjectIterator(*this, m_usedBlocks, 0); }

    LiveObjectIterator primaryHeapBegin() const { return LiveObjectIterator(*this, 0, 0); }
    LiveObjectIterator primaryHeapEnd() const { return LiveObjectIterator(*this, m_usedBlocks, 0); }

private:
    void recordExtraCost(size_t);
    void reportShortage();
    void replenishAfterCollection();
    void *allocateNumberSlowCase(size_t);
    void *allocateNumberFromFreeCell();
    struct FreeCell {
        CollectorBlock *block;
        size_t index;
        bool used; // held a cell before, which may still need destroying
    };
    FreeCell takeFreeCell();
    void destroyForReuse(const FreeCell &);
    void reset();
    void markRoots();
    void sweep();
    void resizeBlocks();
    void growBlocks(size_t neededBlocks);
    void shrinkBlocks(size_t neededBlocks);
    void freeBlocks();
    enum class BlockNeed { Optional, Required };
    CollectorBlock *allocateBlock(BlockNeed);
    void resizeBlockArray(size_t capacity);
    static constexpr size_t notFound = static_cast<size_t>(-1);
    size_t blockIndex(const CollectorBlock *) const;
    void freeBlock(size_t index);
    size_t markedCells() const;
    void destroyCell(CollectorBlock *, size_t index);
    void makePlaceholder(void *cell) const;
    void clearMarkBits();

    size_t m_nextBlock = 0;
    size_t m_nextCell = 0;
    void *m_spareNumberHalf = nullptr;
    size_t m_usedBlocks = 0;
    size_t m_blockArrayCapacity = 0;
    size_t m_extraCost = 0;
    CollectorBlock **m_blocks = nullptr;
    // Parallel to m_blocks: the first cell of each block that has never been handed out.
    uint16_t *m_freshCell = nullptr;
    // Read on every reuse of a cell, so kept apart from its guarded initialisation.
    Structure *m_placeholderStructure;
    bool m_didShrink = false;
    bool m_reportedShortage = false;
#if defined(VS_GC_STRESS) && VS_GC_STRESS
    bool m_collectOnEveryAllocation = true;
#else
    bool m_collectOnEveryAllocation = false;
#endif
    HashMap<JSCell *, uint32_t> m_protectedValues;
    HashSet<MarkedArgumentBuffer *> m_markListSet;
    JSGlobalData *m_globalData;
    int m_busy = Idle;
};

// The engine lock. Execution is single-threaded per engine, so it does nothing.
class JSLock {
public:
    explicit JSLock(ExecState *) {}
    explicit JSLock(bool) {}
    static void lock(bool) {}
    static void unlock(bool) {}
    static intptr_t lockCount() { return 1; }
    static bool currentThreadIsHoldingLock() { return true; }
    class DropAllLocks {
    public:
        explicit DropAllLocks(ExecState *) {}
        explicit DropAllLocks(bool) {}
    };
};

void gcProtect(JSCell *);
void gcUnprotect(JSCell *);

} // namespace VS

#endif // Collector_h
