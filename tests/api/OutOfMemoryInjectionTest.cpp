// Every allocation through operator new of one run of a compiled program fails in turn:
// whichever it is, the run ends in its value or in the "Out of memory" error, no std::bad_alloc
// leaves the engine, and the engine runs the program correctly afterwards. Its own executable:
// operator new is replaced for the whole program.

#include "ApiTestSupport.h"

#include <vscriptprogram.h>
#include <vscriptvalue.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

bool failThisAllocation()
{
    long left = allocationsBeforeFailure.load(std::memory_order_relaxed);
    if (left < 0)
        return false;
    allocationsBeforeFailure.store(left - 1, std::memory_order_relaxed);
    return left == 0;
}

void *allocate(std::size_t size)
{
    if (failThisAllocation())
        return nullptr;
    return std::malloc(size ? size : 1);
}

} // namespace

// The replacements take their memory from malloc and give it back with free, as the library's own
// do; GCC, seeing free where it inlines a delete of memory from new, would warn.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void *operator new(std::size_t size)
{
    if (void *memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    return allocate(size);
}
void operator delete(void *memory) noexcept
{
    std::free(memory);
}
void operator delete[](void *memory) noexcept
{
    std::free(memory);
}
void operator delete(void *memory, std::size_t) noexcept
{
    operator delete(memory);
}
void operator delete[](void *memory, std::size_t) noexcept
{
    operator delete[](memory);
}

namespace {

class AllocationFailureTest : public EngineTest {};

TEST_F(AllocationFailureTest, EachAllocationOfARunMayFail)
{
    // Compiled by the first run, before the countdown starts: only the run's allocations count.
    const VScriptProgram program(VString::fromLatin1(
        "var o = {}; for (var i = 0; i < 80; i++) o['p' + i] = [i, 'x' + i];"
        "delete o.p3; o.extra = JSON.parse('{\"a\": [1, 2, {\"b\": \"\\u00e9\"}]}');"
        "var text = JSON.stringify(o).replace(/\\d+/g, function (d) { return d * 2; }).toUpperCase();"
        "function f(n) { try { return n ? f(n - 1) + 1 : 0; } finally { o.last = n; } }"
        "var sorted = Object.keys(o).sort(function (a, b) { return a < b ? 1 : -1; });"
        "text.length + f(50) + sorted.join().length + Object.getOwnPropertyNames(o.extra.a).length"));
    const int expected = engine.evaluate(program).toInt32();
    ASSERT_FALSE(engine.hasUncaughtException());
    int failures = 0;
    for (long n = 0;; ++n) {
        SCOPED_TRACE(n);
        allocationsBeforeFailure = n;
        VScriptValue result;
        EXPECT_NO_THROW(result = engine.evaluate(program));
        // Still counting down: the evaluation needed fewer allocations, all of them made.
        const bool failed = allocationsBeforeFailure.exchange(-1) < 0;
        if (!failed) {
            EXPECT_EQ(result.toInt32(), expected);
            break;
        }
        ++failures;
        if (engine.hasUncaughtException())
            EXPECT_EQ(result.toString().toStdString(), "Error: Out of memory");
        else
            EXPECT_EQ(result.toInt32(), expected);
        engine.clearExceptions();
        EXPECT_EQ(engine.evaluate(program).toInt32(), expected);
        if (::testing::Test::HasFailure())
            break;
    }
    // The countdown reached the engine's allocations, not only the test's own.
    EXPECT_GT(failures, 0);
}

} // namespace
