#include "Collector.h"

#include "ArgList.h"
#include "ClassInfo.h"
#include "Error.h"
#include "GetterSetter.h"
#include "JSCell.h"
#include "JSGlobalData.h"
#include "JSGlobalObject.h"
#include "JSObject.h"
#include "MarkStack.h"
#include "MemoryReserve.h"
#include "Sanitizers.h"
#include "Structure.h"
#include <algorithm>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <sys/mman.h>

#if VS_ADDRESS_SANITIZER
// The conservative scan reads every word of the stack, including the zones AddressSanitizer
// poisons around locals, so its loads must not be instrumented.
#define VS_NO_SANITIZE_ADDRESS __attribute__((no_sanitize_address))
#else
#define VS_NO_SANITIZE_ADDRESS
#endif

namespace VS {

void CollectorBitmap::clearAll()
{
    std::memset(bits, 0, sizeof bits);
}

size_t CollectorBitmap::count() const
{
    size_t result = 0;
    // By halves, quarters and so on: without the population-count instruction the builtin is a
    // library call per word.
    for (uint32_t word : bits) {
        word = word - ((word >> 1) & 0x55555555u);
        word = (word & 0x33333333u) + ((word >> 2) & 0x33333333u);
        word = (word + (word >> 4)) & 0x0F0F0F0Fu;
        result += (word * 0x01010101u) >> 24;
    }
    return result;
}

// A block in normal use never looks empty because of its sentinel bit, so shrinkBlocks() clears
// that bit before asking.
bool CollectorBitmap::isEmpty() const
{
    for (uint32_t word : bits) {
        if (word)
            return false;
    }
    return true;
}

// Every empty slot holds a placeholder cell whose structure is this one (shared by all heaps and
// never freed), so a stale reference always finds a valid cell header.
static Structure *placeholderStructure()
{
    static Structure *structure = Structure::create(jsNull(), TypeInfo(PlainCellType)).leakRef();
    return structure;
}

void Heap::makePlaceholder(void *cell) const
{
    new (cell) JSCell(m_placeholderStructure);
}

// Shared by every heap, so no heap is needed to empty a slot.
void Heap::abandonCell(void *cell)
{
    new (cell) JSCell(placeholderStructure());
}

Heap::Heap(JSGlobalData *globalData)
    : m_placeholderStructure(placeholderStructure()), m_globalData(globalData)
{
    installMemoryReserve();
    allocateBlock(BlockNeed::Required);
}

Heap::~Heap()
{
    ASSERT(!m_blocks);
}

CollectorBlock *Heap::allocateBlock(BlockNeed need)
{
    // Map enough to find an aligned block inside, then return the unaligned head and the tail.
    size_t extra = BLOCK_SIZE - pageSize();
    auto map = [extra] {
        return mmap(nullptr, BLOCK_SIZE + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    };
    // Growth ahead of need simply stops. A block without which an allocation that has already
    // collected cannot complete comes out of the reserve, and the shortage is reported at the
    // next allocation.
    void *mapping = map();
    if (mapping == MAP_FAILED) {
        if (need == BlockNeed::Optional)
            return nullptr;
        mapping = allocateWithMemoryReserve(map, [](void *result) { return result == MAP_FAILED; });
    }
    uintptr_t address = reinterpret_cast<uintptr_t>(mapping);
    uintptr_t aligned = (address + BLOCK_OFFSET_MASK) & BLOCK_MASK;
    size_t head = aligned - address;
    if (head)
        munmap(mapping, head);
    size_t tail = extra - head;
    if (tail)
        munmap(reinterpret_cast<void *>(aligned + BLOCK_SIZE), tail);

    // The cells stay untouched (fresh) until the allocator reaches them, so an idle block costs
    // only the pages of its bitmap and heap pointer.
    CollectorBlock *block = reinterpret_cast<CollectorBlock *>(aligned);
    block->marked.clearAll();
    block->marked.set(CELLS_PER_BLOCK - 1);
    block->heap = this;

    if (m_usedBlocks == m_blockArrayCapacity)
        resizeBlockArray(m_blockArrayCapacity ? m_blockArrayCapacity * 2 : MINIMUM_BLOCK_ARRAY_CAPACITY);
    m_freshCell[m_usedBlocks] = 0;
    m_blocks[m_usedBlocks++] = block;
    return block;
}

void Heap::resizeBlockArray(size_t capacity)
{
    auto isNull = [](void *memory) { return !memory; };
    m_blocks = static_cast<CollectorBlock **>(allocateWithMemoryReserve(
        [&] { return std::realloc(m_blocks, capacity * sizeof(CollectorBlock *)); }, isNull));
    m_freshCell = static_cast<uint16_t *>(allocateWithMemoryReserve(
        [&] { return std::realloc(m_freshCell, capacity * sizeof(uint16_t)); }, isNull));
    m_blockArrayCapacity = capacity;
}

// Number cells (under a leaf bit) have trivial destructors and are not read; the leaf bit goes with
// them.
void Heap::destroyCell(CollectorBlock *block, size_t index)
{
    JSCell *cell = reinterpret_cast<JSCell *>(&block->cells[index]);
    if (block->leaf.get(index))
        block->leaf.clear(index);
    else
        cell->~JSCell();
    makePlaceholder(cell);
}

void Heap::freeBlock(size_t index)
{
    CollectorBlock *block = m_blocks[index];
    m_busy = Collecting;
    for (size_t i = 0, end = m_freshCell[index]; i < end; ++i)
        destroyCell(block, i);
    m_busy = Idle;
    munmap(block, BLOCK_SIZE);
    --m_usedBlocks;
    m_blocks[index] = m_blocks[m_usedBlocks];
    m_freshCell[index] = m_freshCell[m_usedBlocks];
    m_didShrink = true;
}

size_t Heap::cellsHandedOut(const CollectorBlock *block) const
{
    size_t index = blockIndex(block);
    return index == notFound ? 0 : m_freshCell[index];
}

// Compares addresses only and never reads through the candidate, so the conservative scan can pass
// it an arbitrary word.
size_t Heap::blockIndex(const CollectorBlock *candidate) const
{
    for (size_t i = 0; i < m_usedBlocks; ++i) {
        if (m_blocks[i] == candidate)
            return i;
    }
    return notFound;
}

// Allocation ---------------------------------------------------------------------------------------

void *Heap::allocate(size_t size)
{
    ASSERT(size <= CELL_SIZE);
    ASSERT(m_busy == Idle);
    (void)size;
    FreeCell free = takeFreeCell();
    destroyForReuse(free);
    // A placeholder until the caller's constructor has run: that may allocate, and a collection
    // then finds a valid header here.
    void *cell = &free.block->cells[free.index];
    makePlaceholder(cell);
    return cell;
}

void *Heap::allocateNumberSlowCase(size_t size)
{
    ASSERT(size <= HALF_CELL_SIZE);
    ASSERT(m_busy == Idle);
    (void)size;
    // Where numbers are made in bulk, the next free cell of the current block is most often a dead
    // pair of numbers: it is taken as it is, with its leaf bit kept.
    if (m_nextBlock < m_usedBlocks && !m_collectOnEveryAllocation && !memoryIsShort()) {
        CollectorBlock *block = m_blocks[m_nextBlock];
        size_t index = m_nextCell;
        if (index < CELLS_PER_BLOCK && block->marked.get(index))
            index = block->marked.firstClear(index);
        if (index < m_freshCell[m_nextBlock] && block->leaf.get(index)) {
            m_nextCell = index + 1;
            char *cell = reinterpret_cast<char *>(&block->cells[index]);
            m_spareNumberHalf = cell + HALF_CELL_SIZE;
            return cell;
        }
    }
    return allocateNumberFromFreeCell();
}

// Apart from the fast path above, so that it needs no registers saved.
__attribute__((noinline)) void *Heap::allocateNumberFromFreeCell()
{
    FreeCell free = takeFreeCell();
    destroyForReuse(free);
    // The number constructor allocates nothing, so no placeholder is needed before it runs.
    free.block->leaf.set(free.index);
    char *cell = reinterpret_cast<char *>(&free.block->cells[free.index]);
    m_spareNumberHalf = cell + HALF_CELL_SIZE;
    return cell;
}

// A cell that held something before runs its destructor now (lazy finalisation); number cells
// need none.
void Heap::destroyForReuse(const FreeCell &free)
{
    if (!free.used)
        return;
    if (free.block->leaf.get(free.index)) {
        free.block->leaf.clear(free.index);
        return;
    }
    JSCell *cell = static_cast<JSCell *>(static_cast<void *>(&free.block->cells[free.index]));
    m_busy = RunningDestructor;
    cell->~JSCell();
    m_busy = Idle;
}

Heap::FreeCell Heap::takeFreeCell()
{
    // Reported before any collection can take the reserve back.
    if (memoryIsShort() && !m_reportedShortage && m_busy == Idle)
        reportShortage();
    if (m_collectOnEveryAllocation && m_busy == Idle)
        reset();
    bool collected = false;
    while (true) {
        while (m_nextBlock < m_usedBlocks) {
            CollectorBlock *block = m_blocks[m_nextBlock];
            // Marked cells are live; the last cell's sentinel bit is set too, so the walk stops
            // at the last usable cell.
            size_t index = block->marked.firstClear(m_nextCell);
            if (index < USABLE_CELLS_PER_BLOCK) {
                // The cursor never passes the fresh mark: every cell from there on is unmarked.
                ASSERT(index <= m_freshCell[m_nextBlock]);
                bool used = index < m_freshCell[m_nextBlock];
                if (!used)
                    m_freshCell[m_nextBlock] = static_cast<uint16_t>(index + 1);
                m_nextCell = index + 1;
                return {block, index, used};
            }
            m_nextCell = 0;
            ++m_nextBlock;
        }
        if (collected) {
            // The collection freed no cell and the heap could not grow ahead of need.
            allocateBlock(BlockNeed::Required);
            continue;
        }
        reset();
        collected = true;
    }
}

// The first allocation after the reserve was spent raises the out-of-memory error, once per
// shortage; the operation that made it has its result, and the exception ends the script.
void Heap::reportShortage()
{
    m_reportedShortage = true;
    JSGlobalObject *globalObject = m_globalData->dynamicGlobalObject;
    if (!globalObject || m_globalData->exception)
        return;
    m_globalData->exception = Error::create(globalObject->globalExec(), GeneralError, "Out of memory");
}

void Heap::raiseOutOfMemoryError()
{
    JSGlobalObject *globalObject = m_globalData->dynamicGlobalObject;
    if (!globalObject || m_globalData->exception)
        return;
    m_globalData->exception = createOutOfMemoryErrorOrNull(globalObject->globalExec());
}

// After a collection the memory the script let go of is free again: the reserve is taken back,
// and a later shortage is reported anew.
void Heap::replenishAfterCollection()
{
    if (memoryIsShort() && replenishMemoryReserve())
        m_reportedShortage = false;
}

void Heap::recordExtraCost(size_t cost)
{
    // Both limits must be passed. With 512 KiB blocks the fixed 1 MiB limit governs up to 4
    // blocks; with 8 blocks the cost must exceed 2 MiB. The test sees the cost before this call's
    // share is added.
    if (m_extraCost > MAXIMUM_EXTRA_COST && m_extraCost > m_usedBlocks * BLOCK_SIZE / 2 && m_busy == Idle) {
        // Dead cells not yet destroyed may still point into blocks that were unmapped. A stray
        // stack word could mark such a cell and lead marking into that memory, so they are
        // destroyed first.
        if (m_didShrink)
            sweep();
        reset();
    }
    // Added after a possible reset(), which zeroes the total, so the new cost counts towards the
    // next collection.
    m_extraCost += cost;
}

// Collection ---------------------------------------------------------------------------------------

void Heap::reset()
{
    if (m_busy != Idle)
        return;
    // The spare half's cell may be found dead; it must never be handed out after this point.
    m_spareNumberHalf = nullptr;
    markRoots();
    m_nextBlock = 0;
    m_nextCell = 0;
    m_extraCost = 0;
    resizeBlocks();
    replenishAfterCollection();
}

void Heap::collectAllGarbage()
{
    if (m_busy != Idle)
        return;
    if (m_didShrink)
        sweep();
    m_spareNumberHalf = nullptr;
    markRoots();
    m_nextBlock = 0;
    m_nextCell = 0;
    m_extraCost = 0;
    sweep();
    resizeBlocks();
    replenishAfterCollection();
}

void Heap::sweep()
{
    int previous = m_busy;
    m_busy = Collecting;
    for (size_t blockIndex = m_nextBlock; blockIndex < m_usedBlocks; ++blockIndex) {
        CollectorBlock *block = m_blocks[blockIndex];
        for (size_t i = blockIndex == m_nextBlock ? m_nextCell : 0, end = m_freshCell[blockIndex]; i < end;
             ++i) {
            if (!block->marked.get(i))
                destroyCell(block, i);
        }
    }
    m_busy = previous;
}

// The sentinel must be set again after each clearing, or the allocator's walk would run past the
// end of the bitmap.
void Heap::clearMarkBits()
{
    for (size_t i = 0; i < m_usedBlocks; ++i) {
        m_blocks[i]->marked.clearAll();
        m_blocks[i]->marked.set(CELLS_PER_BLOCK - 1);
    }
}

size_t Heap::markedCells() const
{
    size_t result = 0;
    for (size_t i = 0; i < m_usedBlocks; ++i)
        result += m_blocks[i]->marked.count() - 1;
    return result;
}

void Heap::resizeBlocks()
{
    // Cleared before any shrinking, since freeBlock() sets it again when a block really goes.
    m_didShrink = false;
    size_t used = markedCells();
    size_t minCells = used + std::max(ALLOCATIONS_PER_COLLECTION, used);
    // With 20000 marked cells, minCells is 40000 and maxCells 50000, which gives 5 and 7 blocks; a
    // heap of 5 to 7 blocks is left alone. With none marked both come to 1, so one block is kept.
    size_t minBlocks = (minCells + CELLS_PER_BLOCK - 1) / CELLS_PER_BLOCK;
    // The growth margin is computed in single precision, as the resize rule states.
    size_t maxCells = static_cast<size_t>(static_cast<float>(minCells) * 1.25f);
    size_t maxBlocks = (maxCells + CELLS_PER_BLOCK - 1) / CELLS_PER_BLOCK;
    if (m_usedBlocks < minBlocks)
        growBlocks(minBlocks);
    else if (m_usedBlocks > maxBlocks)
        shrinkBlocks(maxBlocks);
}

void Heap::growBlocks(size_t neededBlocks)
{
    while (m_usedBlocks < neededBlocks) {
        if (!allocateBlock(BlockNeed::Optional))
            return;
    }
}

void Heap::shrinkBlocks(size_t neededBlocks)
{
    size_t oldUsedBlocks = m_usedBlocks;
    // The sentinels are off only within this function. The destructors run by freeBlock() see a
    // busy heap, so no allocation walks a block in this state.
    for (size_t i = 0; i < m_usedBlocks; ++i)
        m_blocks[i]->marked.clear(CELLS_PER_BLOCK - 1);
    // Stops early when enough blocks are gone, but may also end above neededBlocks, because cells
    // do not move and a block with one marked cell has to stay.
    for (size_t i = 0; i != m_usedBlocks && m_usedBlocks != neededBlocks;) {
        if (m_blocks[i]->marked.isEmpty())
            freeBlock(i);
        else
            ++i;
    }
    for (size_t i = 0; i < m_usedBlocks; ++i)
        m_blocks[i]->marked.set(CELLS_PER_BLOCK - 1);
    // Halves only below a quarter full, so the smaller array still has room to grow: 13 used of 56
    // becomes 28.
    if (m_usedBlocks < m_blockArrayCapacity / 4 && m_blockArrayCapacity > MINIMUM_BLOCK_ARRAY_CAPACITY)
        resizeBlockArray(m_blockArrayCapacity / 2);
    (void)oldUsedBlocks;
}

// Marking -------------------------------------------------------------------------------------------

Heap *Heap::heap(JSValue value)
{
    if (!value.isCell())
        return nullptr;
    return cellBlock(value.asCell())->heap;
}

VS_NO_SANITIZE_ADDRESS void Heap::markConservatively(MarkStack &markStack, void *start, void *end)
{
    if (start > end)
        std::swap(start, end);
    uintptr_t first = (reinterpret_cast<uintptr_t>(start) + sizeof(void *) - 1) &
                      ~static_cast<uintptr_t>(sizeof(void *) - 1);
    uintptr_t last = reinterpret_cast<uintptr_t>(end);
    for (uintptr_t address = first; address + sizeof(void *) <= last; address += sizeof(void *)) {
        uintptr_t word = *reinterpret_cast<const uintptr_t *>(address);
        // Half-cell aligned, non-zero, and within the usable cells of its block.
        if (!word || (word & (HALF_CELL_SIZE - 1)))
            continue;
        if ((word & BLOCK_OFFSET_MASK) / CELL_SIZE >= USABLE_CELLS_PER_BLOCK)
            continue;
        CollectorBlock *block = reinterpret_cast<CollectorBlock *>(word & BLOCK_MASK);
        size_t index = blockIndex(block);
        // A fresh cell has never been handed out: no reference to it can exist.
        if (index == notFound || (word & BLOCK_OFFSET_MASK) / CELL_SIZE >= m_freshCell[index])
            continue;
        JSCell *cell = reinterpret_cast<JSCell *>(word & ~static_cast<uintptr_t>(CELL_MASK));
        markStack.append(cell);
        markStack.drain();
    }
}

namespace {
struct StackBounds {
    pthread_t thread;
    void *base = nullptr;
};
// The mutex is never deleted, so it stays usable while static objects are being destroyed at exit.
std::mutex &stackBoundsMutex()
{
    static std::mutex *mutex = new std::mutex;
    return *mutex;
}
// One entry shared by all threads; it is looked up afresh whenever a different thread collects.
StackBounds cachedStackBounds;
} // namespace

static void *currentThreadStackBase()
{
    std::lock_guard<std::mutex> lock(stackBoundsMutex());
    pthread_t thread = pthread_self();
    if (!cachedStackBounds.base || !pthread_equal(thread, cachedStackBounds.thread)) {
        pthread_attr_t attributes;
        void *stackAddress = nullptr;
        size_t stackSize = 0;
        pthread_getattr_np(thread, &attributes);
        pthread_attr_getstack(&attributes, &stackAddress, &stackSize);
        pthread_attr_destroy(&attributes);
        cachedStackBounds.thread = thread;
        // pthread reports the lowest address of the stack, so adding the size gives the high end,
        // where the outermost frames lie.
        cachedStackBounds.base = static_cast<char *>(stackAddress) + stackSize;
    }
    return cachedStackBounds.base;
}

// Spills the callee-saved registers into this frame (setjmp may mangle saved pointers), then
// scans from the spill area up to the stack base. Kept out of line so the spill area lies below
// every caller frame.
VS_NO_SANITIZE_ADDRESS __attribute__((noinline)) void
Heap::markCurrentThreadConservatively(MarkStack &markStack)
{
    __builtin_unwind_init();
    // Room for the largest spill below (ARM: eight core words, then eight double words).
    void *registers[24] = {};
#if defined(__x86_64__)
    __asm__ volatile("movq %%rbx, 0(%0)\n\t"
                     "movq %%rbp, 8(%0)\n\t"
                     "movq %%r12, 16(%0)\n\t"
                     "movq %%r13, 24(%0)\n\t"
                     "movq %%r14, 32(%0)\n\t"
                     "movq %%r15, 40(%0)\n\t"
                     :
                     : "r"(registers)
                     : "memory");
#elif defined(__i386__)
    __asm__ volatile("movl %%ebx, 0(%0)\n\t"
                     "movl %%ebp, 4(%0)\n\t"
                     "movl %%esi, 8(%0)\n\t"
                     "movl %%edi, 12(%0)\n\t"
                     :
                     : "r"(registers)
                     : "memory");
#elif defined(__arm__)
    // r4-r11 are callee-saved (r7 or r11 may be the frame pointer), and so are d8-d15, where the
    // compiler may park an integer when core registers run short.
    __asm__ volatile("stm %0, {r4-r11}" : : "r"(registers) : "memory");
#if defined(__ARM_FP)
    __asm__ volatile("vstm %0, {d8-d15}" : : "r"(registers + 8) : "memory");
#endif
#else
#error                                                                                                       \
    "No register spill for this processor: write one, or the stack scan misses pointers held in callee-saved registers"
#endif
    markConservatively(markStack, registers, currentThreadStackBase());
    __asm__ volatile("" : : "r"(registers) : "memory");
}

void Heap::protect(JSValue value)
{
    if (!value.isCell())
        return;
    // A new entry starts at 0 and is raised at once, so two calls for one cell leave a count of 2.
    auto result = m_protectedValues.add(value.asCell(), 0);
    ++result.first->value;
}

void Heap::unprotect(JSValue value)
{
    if (!value.isCell())
        return;
    // A cell that is not protected is ignored; giving up the last count removes the entry, so the
    // table holds no zero counts.
    auto *entry = m_protectedValues.find(value.asCell());
    if (!entry)
        return;
    if (entry->value <= 1)
        m_protectedValues.removeAt(entry);
    else
        --entry->value;
}

void gcProtect(JSCell *cell)
{
    Heap::heap(cell)->protect(cell);
}
void gcUnprotect(JSCell *cell)
{
    Heap::heap(cell)->unprotect(cell);
}

void Heap::markProtectedObjects(MarkStack &markStack)
{
    for (const auto &entry : m_protectedValues) {
        markStack.append(entry.key);
        markStack.drain();
    }
}

void Heap::markListSet(MarkedArgumentBuffer *buffer)
{
    m_markListSet.add(buffer);
}
void Heap::unmarkListSet(MarkedArgumentBuffer *buffer)
{
    m_markListSet.remove(buffer);
}

void Heap::markRoots()
{
    ASSERT(m_busy == Idle);
    m_busy = Collecting;
    MarkStack &markStack = m_globalData->markStack;

    // From here to the last drain a clear bit means only that the cell has not been reached yet,
    // so nothing may be allocated or swept in between.
    clearMarkBits();
    markCurrentThreadConservatively(markStack);
    if (m_globalData->registerFileRoots)
        m_globalData->registerFileRoots->markRoots(*this, markStack);
    markProtectedObjects(markStack);
    for (MarkedArgumentBuffer *buffer : m_markListSet)
        buffer->markLists(markStack);
    markStack.drain();
    markStack.append(m_globalData->exception);
    m_globalData->smallStrings.markChildren(markStack);
    markStack.drain();
    if (m_globalData->reparsingCodeBlockRoots)
        m_globalData->reparsingCodeBlockRoots->markRoots(*this, markStack);
    if (m_globalData->stringifierRoots)
        m_globalData->stringifierRoots->markRoots(*this, markStack);
    if (m_globalData->clientData)
        m_globalData->clientData->mark(markStack);
    markStack.drain();
    markStack.compact();

    m_busy = Idle;
}

// Tear-down ------------------------------------------------------------------------------------------

void Heap::destroy()
{
    if (!m_blocks)
        return;
    // Drops the registrations without touching the buffers.
    m_markListSet.clear();
    freeBlocks();
}

void Heap::freeBlocks()
{
    // Protected cells count as live while everything else is destroyed, so their destructors run
    // last.
    HashMap<JSCell *, uint32_t> protectedValues = m_protectedValues;
    m_busy = Collecting;
    clearMarkBits();
    for (const auto &entry : protectedValues)
        markCell(entry.key);
    for (size_t b = 0; b < m_usedBlocks; ++b) {
        CollectorBlock *block = m_blocks[b];
        for (size_t i = 0, end = m_freshCell[b]; i < end; ++i) {
            if (!block->marked.get(i))
                destroyCell(block, i);
        }
    }
    for (const auto &entry : protectedValues)
        destroyCell(cellBlock(entry.key), cellOffset(entry.key));
    for (size_t b = 0; b < m_usedBlocks; ++b)
        munmap(m_blocks[b], BLOCK_SIZE);
    std::free(m_blocks);
    m_blocks = nullptr;
    std::free(m_freshCell);
    m_freshCell = nullptr;
    m_usedBlocks = 0;
    m_blockArrayCapacity = 0;
    m_protectedValues.clear();
    m_busy = Idle;
}

// Statistics -------------------------------------------------------------------------------------------

Heap::LiveObjectIterator::LiveObjectIterator(const Heap &heap, size_t block, size_t cell)
    : m_heap(&heap), m_block(block), m_cell(cell)
{
    if (m_block < m_heap->m_usedBlocks && !isLive())
        advance();
}

bool Heap::LiveObjectIterator::isLive() const
{
    if (m_cell >= USABLE_CELLS_PER_BLOCK)
        return false;
    // Cells before the allocation cursor are in use; after it, the mark bits tell.
    bool beforeCursor =
        m_block < m_heap->m_nextBlock || (m_block == m_heap->m_nextBlock && m_cell < m_heap->m_nextCell);
    return beforeCursor || m_heap->m_blocks[m_block]->marked.get(m_cell);
}

void Heap::LiveObjectIterator::advance()
{
    do {
        ++m_cell;
        if (m_cell >= USABLE_CELLS_PER_BLOCK) {
            m_cell = 0;
            ++m_block;
        }
    } while (m_block < m_heap->m_usedBlocks && !isLive());
    // Settles on exactly the position primaryHeapEnd() gives, so the comparison that ends a loop
    // succeeds.
    if (m_block >= m_heap->m_usedBlocks) {
        m_block = m_heap->m_usedBlocks;
        m_cell = 0;
    }
}

JSCell *Heap::LiveObjectIterator::operator*() const
{
    return reinterpret_cast<JSCell *>(&m_heap->m_blocks[m_block]->cells[m_cell]);
}

Heap::LiveObjectIterator &Heap::LiveObjectIterator::operator++()
{
    advance();
    return *this;
}

Heap::DeadObjectIterator::DeadObjectIterator(const Heap &heap, size_t block, size_t cell)
    : m_heap(&heap), m_block(block), m_cell(cell)
{
    if (m_block < m_heap->m_usedBlocks && m_heap->m_blocks[m_block]->marked.get(m_cell))
        advance();
}

void Heap::DeadObjectIterator::advance()
{
    do {
        if (++m_cell >= USABLE_CELLS_PER_BLOCK) {
            m_cell = 0;
            ++m_block;
        }
    } while (m_block < m_heap->m_usedBlocks && m_heap->m_blocks[m_block]->marked.get(m_cell));
}

JSCell *Heap::DeadObjectIterator::operator*() const
{
    return reinterpret_cast<JSCell *>(&m_heap->m_blocks[m_block]->cells[m_cell]);
}

Heap::DeadObjectIterator &Heap::DeadObjectIterator::operator++()
{
    advance();
    return *this;
}

// Visits every usable cell, so the cost grows with the heap. Two numbers sharing a cell count as
// one.
size_t Heap::objectCount() const
{
    size_t count = 0;
    for (LiveObjectIterator it = primaryHeapBegin(); it != primaryHeapEnd(); ++it)
        ++count;
    return count;
}

Heap::Statistics Heap::statistics() const
{
    Statistics statistics;
    statistics.size = m_usedBlocks * BLOCK_SIZE;
    // Everything outside cells in use counts as free, bitmap and sentinel included: one 512 KiB
    // block with 100 objects reports 524288 - 6400 = 517888.
    statistics.free = statistics.size - objectCount() * CELL_SIZE;
    return statistics;
}

size_t Heap::globalObjectCount() const
{
    size_t count = 0;
    if (JSGlobalObject *head = m_globalData->head) {
        JSGlobalObject *object = head;
        // The global objects are linked in a ring; the walk ends on returning to the head or on a
        // null link.
        do {
            ++count;
            object = object->nextGlobalObject();
        } while (object && object != head);
    }
    return count;
}

size_t Heap::protectedGlobalObjectCount() const
{
    size_t count = 0;
    for (const auto &entry : m_protectedValues) {
        if (entry.key->isObject() && static_cast<JSObject *>(entry.key)->isGlobalObject())
            ++count;
    }
    return count;
}

std::map<std::string, unsigned> Heap::protectedObjectTypeCounts() const
{
    std::map<std::string, unsigned> counts;
    for (const auto &entry : m_protectedValues) {
        JSCell *cell = entry.key;
        const char *name;
        // The kinds with fixed names are tested first; the class record is consulted only for the
        // rest. A cell counts once however often it is protected.
        if (cell->isString())
            name = "string";
        else if (cell->isNumber())
            name = "number";
        else if (cell->isGetterSetter())
            name = "gettersetter";
        else if (cell->isAPIValueWrapper())
            name = "value wrapper";
        else if (cell->isPropertyNameIterator())
            name = "for-in iterator";
        else if (const ClassInfo *info = cell->classInfo())
            name = info->className;
        else
            name = "Object";
        ++counts[name];
    }
    return counts;
}

} // namespace VS
