// The collector: reclamation, the roots it must find (protected values, the machine stack, a
// callee-saved register, the second half of a number cell), the extra-cost rule and resizing, and
// the leaf bits of cells that hold numbers.

#include "Collector.h"
#include "JSArray.h"
#include "JSNumberCell.h"
#include "MarkStack.h"
#include "RuntimeTestSupport.h"
#include <algorithm>
#include <cstring>
#include <set>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace VS {
namespace {

class CollectorTest : public RuntimeTest {
protected:
    Heap &heap() { return exec->globalData().heap; }

    // The two ways a collection comes: a full one sweeps every dead cell at once; one run because
    // allocation used up the heap leaves dead cells to be destroyed when they are reused.
    enum Trigger { FullCollection, ExhaustedAllocation };
    void collect(Trigger trigger)
    {
        if (trigger == FullCollection) {
            heap().collectAllGarbage();
            return;
        }
        // Every collection empties the extra-cost account: allocate until one has run.
        heap().reportExtraMemoryCost(MINIMUM_EXTRA_COST + 1);
        while (heap().extraCost())
            newObject();
    }
};

// An object is alive after a full collection (which sweeps every dead cell into a placeholder)
// exactly when its cell still has an object structure and its property.
bool isIntactObject(JSCell *cell, const Identifier &key, double expected)
{
    if (cell->structure()->typeInfo().type() != ObjectType)
        return false;
    JSValue value = static_cast<JSObject *>(cell)->getDirect(key);
    return value && value.isNumber() && value.uncheckedGetNumber() == expected;
}

// Overwrites the dead part of the stack below the caller, so stale copies of pointers made by
// finished calls cannot keep cells alive by accident.
__attribute__((noinline)) void scrubStack()
{
    volatile char buffer[16384];
    std::memset(const_cast<char *>(buffer), 0, sizeof buffer);
}

constexpr uintptr_t pointerMask = static_cast<uintptr_t>(0x5A5A5A5A5A5A5A5AULL);

// Makes objects that nothing references; answers their addresses disguised.
__attribute__((noinline)) void makeGarbage(ExecState *exec, const Identifier &key, uintptr_t *disguised,
                                           int count)
{
    for (int i = 0; i < count; ++i) {
        JSObject *object = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
        object->putDirect(key, jsNumber(exec, i));
        disguised[i] = reinterpret_cast<uintptr_t>(object) ^ pointerMask;
    }
}

TEST_F(CollectorTest, UnreachableObjectsAreReclaimed)
{
    Identifier key = name("k");
    const int count = 200;
    static uintptr_t disguised[count];
    makeGarbage(exec, key, disguised, count);
    scrubStack();
    heap().collectAllGarbage();
    int survivors = 0;
    for (uintptr_t bits : disguised)
        survivors += isIntactObject(reinterpret_cast<JSCell *>(bits ^ pointerMask), key, &bits - disguised);
    // Conservative scanning may keep a stray one; nearly all must go.
    EXPECT_LE(survivors, 2);
}

__attribute__((noinline)) void unprotectDisguised(Heap &heap, uintptr_t bits)
{
    heap.unprotect(reinterpret_cast<JSCell *>(bits ^ pointerMask));
}
__attribute__((noinline)) bool isIntactDisguised(uintptr_t bits, const Identifier &key, double expected)
{
    return isIntactObject(reinterpret_cast<JSCell *>(bits ^ pointerMask), key, expected);
}

// Like makeGarbage, but each object is protected twice as soon as it exists.
__attribute__((noinline)) void makeProtected(ExecState *exec, const Identifier &key, uintptr_t *disguised,
                                             int count)
{
    for (int i = 0; i < count; ++i) {
        JSObject *object = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
        object->putDirect(key, jsNumber(exec, i));
        exec->globalData().heap.protect(object);
        exec->globalData().heap.protect(object);
        disguised[i] = reinterpret_cast<uintptr_t>(object) ^ pointerMask;
    }
}

TEST_F(CollectorTest, ProtectionIsCounted)
{
    Identifier key = name("k");
    const int count = 50;
    static uintptr_t disguised[count];
    makeProtected(exec, key, disguised, count);
    EXPECT_EQ(heap().protectedObjectCount(), count + 1u); // and the fixture's global object
    for (uintptr_t bits : disguised)
        unprotectDisguised(heap(), bits);
    scrubStack();
    heap().collectAllGarbage();
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(isIntactDisguised(disguised[i], key, i)) << i;
    EXPECT_EQ(heap().protectedObjectTypeCounts()["Object"], static_cast<unsigned>(count));

    for (uintptr_t bits : disguised) {
        unprotectDisguised(heap(), bits);
        unprotectDisguised(heap(), bits); // unprotecting what is not protected does nothing
    }
    EXPECT_EQ(heap().protectedObjectCount(), 1u);
    scrubStack();
    heap().collectAllGarbage();
    int survivors = 0;
    for (int i = 0; i < count; ++i)
        survivors += isIntactDisguised(disguised[i], key, i);
    // A stale word on the stack may keep one or two; the rest must go.
    EXPECT_LE(survivors, 2);
}

TEST_F(CollectorTest, ValuesOnTheMachineStackSurvive)
{
    Identifier key = name("k");
    JSObject *held = newObject();
    held->putDirect(key, jsNumber(exec, 7));
    JSObject *child = newObject();
    child->putDirect(key, jsNumber(exec, 8));
    held->putDirect(name("child"), child);
    child = nullptr;
    JSString *text = jsNontrivialString(exec, "kept text");
    scrubStack();
    heap().collectAllGarbage();
    EXPECT_TRUE(isIntactObject(held, key, 7));
    EXPECT_TRUE(isIntactObject(held->getDirect(name("child")).asCell(), key, 8));
    EXPECT_EQ(text->value(exec), "kept text");
    // Keep both visibly alive up to here.
    EXPECT_TRUE(Heap::isCellMarked(held));
    EXPECT_TRUE(Heap::isCellMarked(text));
}

Heap *registerTestHeap;

extern "C" __attribute__((noinline, used, visibility("hidden"))) void vsCollectorTestCollect()
{
    registerTestHeap->collectAllGarbage();
}

// Holds the object's address only in a callee-saved register across a collection. Answers the
// register's content afterwards (0 where the test is not supported).
__attribute__((noinline)) uintptr_t collectWithPointerInCalleeSavedRegister(uintptr_t disguisedPointer)
{
    uintptr_t result = 0;
    scrubStack();
#if defined(__x86_64__)
    __asm__ volatile("movq %1, %%r12\n\t"
                     "xorq %2, %%r12\n\t"
                     "call vsCollectorTestCollect\n\t"
                     "movq %%r12, %0\n\t"
                     : "=r"(result)
                     : "r"(disguisedPointer), "r"(pointerMask)
                     : "r12", "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11", "memory", "cc",
                       "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                       "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#elif defined(__i386__)
    __asm__ volatile("movl %1, %%esi\n\t"
                     "xorl %2, %%esi\n\t"
                     "subl $12, %%esp\n\t"
                     "call vsCollectorTestCollect\n\t"
                     "addl $12, %%esp\n\t"
                     "movl %%esi, %0\n\t"
                     : "=r"(result)
                     : "r"(disguisedPointer), "r"(pointerMask)
                     : "esi", "eax", "ecx", "edx", "memory", "cc");
#elif defined(__arm__)
    // r10, because the collector's own call chain rarely saves it: without the spill the cell is
    // lost. The hard-float baseline has sixteen double registers; with NEON the caller-saved
    // d16-d31 exist too.
#if defined(__ARM_NEON)
#define VS_ARM_HIGH_DOUBLE_REGISTERS                                                                         \
    , "d16", "d17", "d18", "d19", "d20", "d21", "d22", "d23", "d24", "d25", "d26", "d27", "d28", "d29",      \
        "d30", "d31"
#else
#define VS_ARM_HIGH_DOUBLE_REGISTERS
#endif
    __asm__ volatile("mov r10, %1\n\t"
                     "eor r10, r10, %2\n\t"
                     "bl vsCollectorTestCollect\n\t"
                     "mov %0, r10\n\t"
                     : "=r"(result)
                     : "r"(disguisedPointer), "r"(pointerMask)
                     : "r10", "r0", "r1", "r2", "r3", "r12", "lr", "memory", "cc", "d0", "d1", "d2", "d3",
                       "d4", "d5", "d6", "d7" VS_ARM_HIGH_DOUBLE_REGISTERS);
#undef VS_ARM_HIGH_DOUBLE_REGISTERS
#else
    (void)disguisedPointer;
#endif
    return result;
}

TEST_F(CollectorTest, APointerOnlyInACalleeSavedRegisterKeepsItsCell)
{
#if !defined(__x86_64__) && !defined(__i386__) && !defined(__arm__)
    GTEST_SKIP() << "register test written for x86 and ARM";
#endif
    Identifier key = name("k");
    static uintptr_t disguised[1];
    makeGarbage(exec, key, disguised, 1);
    registerTestHeap = &heap();
    uintptr_t fromRegister = collectWithPointerInCalleeSavedRegister(disguised[0]);
    ASSERT_EQ(fromRegister, disguised[0] ^ pointerMask);
    EXPECT_TRUE(isIntactObject(reinterpret_cast<JSCell *>(fromRegister), key, 0));
}

TEST_F(CollectorTest, ASecondHalfNumberCellKeepsTheWholeCell)
{
    // However many numbers building the global object made, a collection leaves no spare half.
    heap().collectAllGarbage();
    // Two numbers made in a row share one heap cell.
    JSValue first = jsNumberCell(exec, 1.5);
    volatile uintptr_t firstBits = first.rawBits() ^ pointerMask;
    first = JSValue();
    JSValue second = jsNumberCell(exec, 2.5);
    ASSERT_EQ(second.rawBits(), (firstBits ^ pointerMask) + HALF_CELL_SIZE);
    ASSERT_NE(second.rawBits() & CELL_MASK, 0u);
    scrubStack();
    heap().collectAllGarbage();
    JSNumberCell *firstHalf = reinterpret_cast<JSNumberCell *>(firstBits ^ pointerMask);
    EXPECT_TRUE(Heap::isCellMarked(firstHalf));
    EXPECT_EQ(firstHalf->structure(), exec->globalData().numberStructure.get());
    EXPECT_EQ(firstHalf->value(), 1.5);
    EXPECT_EQ(asNumberCell(second)->value(), 2.5);
    EXPECT_TRUE(second.isDouble());
}

TEST_F(CollectorTest, TheScanRejectsTheSentinelAndWordsPastTheCells)
{
    Identifier key = name("k");
    static uintptr_t disguised[1];
    makeGarbage(exec, key, disguised, 1);
    uintptr_t blockBase = (disguised[0] ^ pointerMask) & BLOCK_MASK;
    uintptr_t words[] = {
        blockBase + (CELLS_PER_BLOCK - 1) * CELL_SIZE,     // the sentinel cell
        blockBase + CELLS_PER_BLOCK * CELL_SIZE,           // the mark bitmap
        blockBase + CELLS_PER_BLOCK * CELL_SIZE + 16 * 64, // further past the cells
        (disguised[0] ^ pointerMask) + 8,                  // not half-cell aligned
    };
    MarkStack &markStack = exec->globalData().markStack;
    scrubStack();
    heap().collectAllGarbage();
    CollectorBlock *block = cellBlock(reinterpret_cast<void *>(blockBase));
    size_t markedBefore = block->marked.count();
    heap().markConservatively(markStack, words, words + 4);
    EXPECT_EQ(block->marked.count(), markedBefore);
    // A proper reference is accepted.
    uintptr_t good[] = {disguised[0] ^ pointerMask};
    heap().markConservatively(markStack, good, good + 1);
    EXPECT_TRUE(Heap::isCellMarked(reinterpret_cast<JSCell *>(good[0])));
}

// Pages of a block that hold only cells never handed out stay untouched: neither allocation nor
// a collection, a sweep or the conservative scan of a word pointing there may write or read them.
TEST_F(CollectorTest, CellsNeverHandedOutStayUntouched)
{
    JSObject *object = newObject();
    CollectorBlock *block = cellBlock(object);
    size_t handedOut = heap().cellsHandedOut(block);
    ASSERT_GT(handedOut, cellOffset(object));
    uintptr_t pageMask = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)) - 1;
    uintptr_t untouchedBegin =
        (reinterpret_cast<uintptr_t>(&block->cells[handedOut]) + 64 * CELL_SIZE + pageMask) & ~pageMask;
    uintptr_t untouchedEnd =
        reinterpret_cast<uintptr_t>(&block->cells[USABLE_CELLS_PER_BLOCK - 1]) & ~pageMask;
    ASSERT_LT(untouchedBegin, untouchedEnd);
    auto residentPages = [&] {
        size_t pages = (untouchedEnd - untouchedBegin) / (pageMask + 1);
        std::vector<unsigned char> residency(pages);
        EXPECT_EQ(mincore(reinterpret_cast<void *>(untouchedBegin), untouchedEnd - untouchedBegin,
                          residency.data()),
                  0);
        return std::count_if(residency.begin(), residency.end(), [](unsigned char page) { return page & 1; });
    };
    EXPECT_EQ(residentPages(), 0);

    // A stale word into the untouched cells is no reference (those cells have no header to read).
    uintptr_t words[] = {untouchedBegin, untouchedEnd - CELL_SIZE};
    heap().markConservatively(exec->globalData().markStack, words, words + 2);
    EXPECT_FALSE(Heap::isCellMarked(reinterpret_cast<JSCell *>(words[0])));
    EXPECT_FALSE(Heap::isCellMarked(reinterpret_cast<JSCell *>(words[1])));
    heap().collectAllGarbage();
    for (int i = 0; i < 10; ++i)
        newObject();
    heap().collectAllGarbage();
    EXPECT_EQ(residentPages(), 0);
    EXPECT_GE(heap().cellsHandedOut(block), handedOut);
}

TEST_F(CollectorTest, LargeExtraCostsTriggerCollections)
{
    if (gcStress)
        GTEST_SKIP() << "every allocation collects anyway";
    heap().collectAllGarbage();
    size_t blocks = heap().blockCount();
    // A few cells holding megabytes of text: the extra-cost account forces collections though the
    // cell count stays low, so the account never grows without bound.
    size_t highest = 0;
    for (int i = 0; i < 64; ++i) {
        UChar *buffer;
        RefPtr<UStringImpl> rep = UStringImpl::createUninitialized(256 * 1024, buffer);
        std::memset(buffer, 0, 256 * 1024 * sizeof(UChar));
        jsString(exec, UString(rep));
        highest = std::max(highest, heap().extraCost());
    }
    EXPECT_LE(highest, std::max<size_t>(MAXIMUM_EXTRA_COST, blocks * BLOCK_SIZE / 2) + 256 * 1024 * 2);
    EXPECT_LT(heap().blockCount(), blocks + 2);
}

// A protected object holding `count` objects; answers it disguised.
__attribute__((noinline)) uintptr_t buildProtectedHolder(ExecState *exec, const Identifier &key, int count)
{
    JSObject *holder = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
    exec->globalData().heap.protect(holder);
    for (int i = 0; i < count; ++i) {
        JSObject *object = new (exec) JSObject(exec->lexicalGlobalObject()->emptyObjectStructure());
        object->putDirect(key, jsNumber(exec, i));
        holder->putDirect(Identifier::from(exec, i), object);
    }
    return reinterpret_cast<uintptr_t>(holder) ^ pointerMask;
}

__attribute__((noinline)) bool holderIsIntact(ExecState *exec, uintptr_t bits, const Identifier &key,
                                              int count)
{
    JSObject *holder = reinterpret_cast<JSObject *>(bits ^ pointerMask);
    for (int i = 0; i < count; i += 97) {
        if (!isIntactObject(holder->getDirect(Identifier::from(exec, i)).asCell(), key, i))
            return false;
    }
    return true;
}

TEST_F(CollectorTest, TheHeapGrowsThenShrinksToItsMaximum)
{
    if (gcStress)
        GTEST_SKIP() << "too slow when every allocation collects";
    Identifier key = name("k");
    // Many small holders, so that a stale stack word keeping one alive keeps little.
    const int holders = 40;
    const int perHolder = 1000;
    uintptr_t disguised[holders];
    for (uintptr_t &bits : disguised)
        bits = buildProtectedHolder(exec, key, perHolder);
    heap().collectAllGarbage();
    size_t grown = heap().blockCount();
    EXPECT_GE(grown, static_cast<size_t>(holders * perHolder) / USABLE_CELLS_PER_BLOCK);
    for (uintptr_t bits : disguised)
        EXPECT_TRUE(holderIsIntact(exec, bits, key, perHolder));

    for (uintptr_t bits : disguised)
        unprotectDisguised(heap(), bits);
    scrubStack();
    heap().collectAllGarbage();
    heap().collectAllGarbage();
    size_t used = heap().objectCount();
    EXPECT_LT(used, static_cast<size_t>(holders * perHolder) / 4);
    // Shrinking stops at the computed maximum; blocks that hold a marked cell are never freed, so
    // scattered survivors may keep a few more.
    size_t minCells = used + std::max<size_t>(ALLOCATIONS_PER_COLLECTION, used);
    size_t maxBlocks =
        (static_cast<size_t>(static_cast<float>(minCells) * 1.25f) + CELLS_PER_BLOCK - 1) / CELLS_PER_BLOCK;
    EXPECT_LT(heap().blockCount(), grown);
    EXPECT_LE(heap().blockCount(), maxBlocks + 2);
    Heap::Statistics statistics = heap().statistics();
    EXPECT_EQ(statistics.size, heap().blockCount() * BLOCK_SIZE);
    EXPECT_EQ(statistics.free, statistics.size - used * CELL_SIZE);
    // Right after a full collection every cell is either marked (live) or dead.
    size_t dead = 0;
    for (auto it = heap().deadObjectsBegin(); it != heap().deadObjectsEnd(); ++it)
        ++dead;
    EXPECT_EQ(dead + used, heap().blockCount() * USABLE_CELLS_PER_BLOCK);
}

TEST_F(CollectorTest, GlobalObjectsAreCounted)
{
    EXPECT_EQ(heap().globalObjectCount(), 1u);
    EXPECT_EQ(heap().protectedGlobalObjectCount(), 1u);
    JSGlobalObject *second = new (exec) JSGlobalObject(&exec->globalData());
    EXPECT_EQ(heap().globalObjectCount(), 2u);
    EXPECT_TRUE(second->isGlobalObject());
}

TEST_F(CollectorTest, ArgumentBuffersBeyondTheirInlineValuesAreRoots)
{
    Identifier key = name("k");
    MarkedArgumentBuffer buffer;
    for (int i = 0; i < 20; ++i) {
        JSObject *object = newObject();
        object->putDirect(key, jsNumber(exec, i));
        buffer.append(object);
    }
    EXPECT_TRUE(heap().markListSet().contains(&buffer));
    // Disguise the inline copies too: only the out-of-line storage should matter for the later
    // values, but the buffer lives on the stack, so check the values beyond the inline part.
    scrubStack();
    heap().collectAllGarbage();
    for (int i = 8; i < 20; ++i)
        EXPECT_TRUE(isIntactObject(buffer.at(static_cast<size_t>(i)).asCell(), key, i)) << i;
}

// An array class of a test's own with a marker of its own: the direct call the mark stack makes
// for plain arrays must not bypass it. Arrays fill their cell, so the extra root lives outside.
JSCell *cellHeldBySubclassMarker = nullptr;
class ArrayWithItsOwnMarker : public JSArray {
public:
    explicit ArrayWithItsOwnMarker(RefPtr<Structure> structure) : JSArray(std::move(structure)) {}
    void markChildren(MarkStack &markStack) override
    {
        JSArray::markChildren(markStack);
        if (cellHeldBySubclassMarker)
            markStack.append(cellHeldBySubclassMarker);
    }
};

const void *virtualTableOf(const JSCell *cell)
{
    const void *table;
    std::memcpy(&table, static_cast<const void *>(cell), sizeof table);
    return table;
}

constexpr unsigned sparseIndex = 50000;
constexpr unsigned vectorElements = 40;

// Fills the vector with every other index left a hole, stores one element far out in the sparse
// map, and hangs a chain of nested arrays off the last vector slot; only the array refers to them.
__attribute__((noinline)) void fillArray(ExecState *exec, JSArray *array, const Identifier &key,
                                         int chainDepth)
{
    JSGlobalObject *global = exec->lexicalGlobalObject();
    for (unsigned i = 0; i < vectorElements; i += 2) {
        JSObject *object = new (exec) JSObject(global->emptyObjectStructure());
        object->putDirect(key, jsNumber(exec, i));
        array->put(exec, i, object);
    }
    JSObject *far = new (exec) JSObject(global->emptyObjectStructure());
    far->putDirect(key, jsNumber(exec, sparseIndex));
    array->put(exec, sparseIndex, far);
    JSArray *link = array;
    for (int depth = 0; depth < chainDepth; ++depth) {
        JSArray *next = new (exec) JSArray(JSArray::createStructure(global->objectPrototype()));
        link->put(exec, link == array ? vectorElements + 1 : 0, next);
        link = next;
    }
    JSObject *end = new (exec) JSObject(global->emptyObjectStructure());
    end->putDirect(key, jsNumber(exec, -1));
    link->put(exec, 0, end);
}

TEST_F(CollectorTest, ArraysKeepTheirVectorSparseAndNestedElements)
{
    Identifier key = name("k");
    JSArray *array = new (exec) JSArray(JSArray::createStructure(globalObject->objectPrototype()));
    heap().protect(array);
    EXPECT_EQ(virtualTableOf(array), globalData->markStack.jsArrayVirtualTable());
    const int chainDepth = gcStress ? 50 : 20000;
    fillArray(exec, array, key, chainDepth);
    scrubStack();
    heap().collectAllGarbage();

    for (unsigned i = 0; i < vectorElements; ++i) {
        JSValue element = array->get(exec, i);
        if (i % 2)
            EXPECT_TRUE(element.isUndefined()) << i;
        else
            EXPECT_TRUE(element.isCell() && isIntactObject(element.asCell(), key, i)) << i;
    }
    JSValue far = array->get(exec, sparseIndex);
    EXPECT_TRUE(far.isCell() && isIntactObject(far.asCell(), key, sparseIndex));
    JSValue link = array->get(exec, vectorElements + 1);
    for (int depth = 0; depth < chainDepth; ++depth) {
        ASSERT_TRUE(isJSArray(link)) << depth;
        link = asArray(link)->get(exec, 0u);
    }
    EXPECT_TRUE(link.isCell() && isIntactObject(link.asCell(), key, -1));
    heap().unprotect(array);
}

__attribute__((noinline)) JSCell *makeArrayWithItsOwnMarker(ExecState *exec, const Identifier &key)
{
    JSGlobalObject *global = exec->lexicalGlobalObject();
    JSArray *array = new (exec) ArrayWithItsOwnMarker(JSArray::createStructure(global->objectPrototype()));
    exec->heap()->protect(array);
    JSObject *held = new (exec) JSObject(global->emptyObjectStructure());
    held->putDirect(key, jsNumber(exec, 7));
    cellHeldBySubclassMarker = held;
    return array;
}

TEST_F(CollectorTest, ArraySubclassesKeepTheirOwnMarker)
{
    Identifier key = name("k");
    JSCell *array = makeArrayWithItsOwnMarker(exec, key);
    EXPECT_NE(virtualTableOf(array), globalData->markStack.jsArrayVirtualTable());
    scrubStack();
    heap().collectAllGarbage();
    EXPECT_TRUE(isIntactObject(cellHeldBySubclassMarker, key, 7));
    cellHeldBySubclassMarker = nullptr;
    heap().unprotect(array);
}

// The account collects on a report exactly when, before it, it exceeds both 1 MiB and half the
// bytes of the heap; then it restarts from that report's cost. Checked on a heap whose half is
// above 1 MiB and on one whose half is below.
void expectExtraCostRule(Heap &heap)
{
    heap.collectAllGarbage();
    const size_t halfHeap = heap.blockCount() * BLOCK_SIZE / 2;
    heap.reportExtraMemoryCost(MINIMUM_EXTRA_COST);
    EXPECT_EQ(heap.extraCost(), 0u) << "costs up to the minimum are ignored";
    const size_t chunk = 64 * 1024;
    size_t expected = 0;
    for (bool collected = false; !collected;) {
        collected = expected > MAXIMUM_EXTRA_COST && expected > halfHeap;
        heap.reportExtraMemoryCost(chunk);
        expected = collected ? chunk : expected + chunk;
        ASSERT_EQ(heap.extraCost(), expected) << "half the heap: " << halfHeap;
    }
}

TEST_F(CollectorTest, ExtraCostCollectsOnlyAboveItsLimitAndHalfTheHeap)
{
    if (gcStress)
        GTEST_SKIP() << "too slow when every allocation collects";
    Identifier key = name("k");
    const int holders = 40;
    uintptr_t disguised[holders];
    for (uintptr_t &bits : disguised)
        bits = buildProtectedHolder(exec, key, 1000);
    heap().collectAllGarbage();
    ASSERT_GT(heap().blockCount() * BLOCK_SIZE / 2, MAXIMUM_EXTRA_COST);
    expectExtraCostRule(heap());

    for (uintptr_t bits : disguised)
        unprotectDisguised(heap(), bits);
    scrubStack();
    heap().collectAllGarbage();
    heap().collectAllGarbage();
    ASSERT_LT(heap().blockCount() * BLOCK_SIZE / 2, MAXIMUM_EXTRA_COST);
    expectExtraCostRule(heap());
}

// A number cell's spare second half is never handed out after a collection, whichever way the
// collection came: the cell it belongs to may have been found dead and reused whole.
TEST_F(CollectorTest, CollectionsDropTheSpareNumberHalf)
{
    for (Trigger trigger : {FullCollection, ExhaustedAllocation}) {
        SCOPED_TRACE(trigger);
        JSValue number;
        do
            number = jsNumberCell(exec, 1.5);
        while (number.rawBits() & CELL_MASK);
        const uintptr_t spare = number.rawBits() + HALF_CELL_SIZE;
        number = JSValue();
        collect(trigger);
        EXPECT_NE(jsNumberCell(exec, 2.5).rawBits(), spare);
    }
}

// Makes number cells that nothing references; answers the addresses of their heap cells.
__attribute__((noinline)) std::set<uintptr_t> makeNumberGarbage(ExecState *exec, int count)
{
    std::set<uintptr_t> cells;
    for (int i = 0; i < count; ++i)
        cells.insert(jsNumberCell(exec, i + 0.5).rawBits() & ~static_cast<uintptr_t>(CELL_MASK));
    return cells;
}

// Number cells are marked and reused without being read, under their block's leaf bit. A cell
// that held numbers and is reused for an object must lose that bit, or the object's children go
// unmarked; reuse comes lazily after a collection that did not sweep, or from a full sweep.
TEST_F(CollectorTest, ACellThatHeldNumbersMarksTheObjectReusingIt)
{
    Identifier key = name("k");
    for (Trigger trigger : {FullCollection, ExhaustedAllocation}) {
        SCOPED_TRACE(trigger);
        // Where every allocation collects, the objects made to bring a collection about take the
        // dead number cells first; the full collection still shows the fault there.
        if (trigger == ExhaustedAllocation && heap().collectsOnEveryAllocation())
            continue;
        heap().collectAllGarbage();
        std::set<uintptr_t> numberCells = makeNumberGarbage(exec, 4000);
        for (uintptr_t cell : numberCells)
            ASSERT_TRUE(Heap::isLeafCell(reinterpret_cast<JSCell *>(cell)));
        scrubStack();
        collect(trigger);
        JSObject *parent = nullptr;
        for (int attempt = 0; attempt < 100000 && !parent; ++attempt) {
            JSObject *child = newObject();
            child->putDirect(key, jsNumber(exec, 7));
            JSObject *candidate = newObject();
            if (numberCells.count(reinterpret_cast<uintptr_t>(candidate))) {
                candidate->putDirect(key, child);
                parent = candidate;
            }
        }
        ASSERT_TRUE(parent) << "no object was placed in a cell that held numbers";
        EXPECT_FALSE(Heap::isLeafCell(parent));
        gcProtect(parent);
        scrubStack();
        heap().collectAllGarbage();
        JSValue child = parent->getDirect(key);
        ASSERT_TRUE(child.isObject());
        EXPECT_TRUE(isIntactObject(child.asCell(), key, 7));
        gcUnprotect(parent);
    }
}

} // namespace
} // namespace VS
