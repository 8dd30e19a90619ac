// The memory reserve behind the out-of-memory error: giving it back marks a shortage, which the
// next allocation from a heap reports once as "Out of memory"; a collection that finds the memory
// again takes the reserve back, and a later shortage is reported anew.

#include "MemoryReserve.h"
#include "Collector.h"
#include "Error.h"
#include "RuntimeTestSupport.h"
#include "Sanitizers.h"

#include <new>

namespace VS {
namespace {

class MemoryReserveTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        globalData->dynamicGlobalObject = globalObject;
    }
    void TearDown() override
    {
        replenishMemoryReserve();
        globalData->dynamicGlobalObject = nullptr;
        RuntimeTest::TearDown();
    }
    std::string pendingMessage()
    {
        if (!exec->hadException())
            return std::string();
        JSValue exception = exec->exception();
        exec->clearException();
        return utf8(exception);
    }
};

TEST_F(MemoryReserveTest, AShortageIsReportedOnceAndAgainAfterTheReserveIsBack)
{
    ASSERT_TRUE(replenishMemoryReserve());
    EXPECT_FALSE(memoryIsShort());

    ASSERT_TRUE(releaseMemoryReserve());
    EXPECT_TRUE(memoryIsShort());
    EXPECT_FALSE(releaseMemoryReserve()) << "a spent reserve has nothing more to give";

    // The allocation itself succeeds; the error waits for whoever checks next.
    JSObject *object = newObject();
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(pendingMessage(), "Error: Out of memory");
    newObject();
    EXPECT_EQ(pendingMessage(), "") << "one shortage, one error";

    // A full collection finds the memory and takes the reserve back.
    globalData->heap.collectAllGarbage();
    EXPECT_FALSE(memoryIsShort());
    ASSERT_TRUE(releaseMemoryReserve());
    newObject();
    EXPECT_EQ(pendingMessage(), "Error: Out of memory");
}

TEST_F(MemoryReserveTest, AnExceptionAlreadyPendingIsKept)
{
    throwError(exec, TypeError, "first");
    ASSERT_TRUE(releaseMemoryReserve());
    newObject();
    EXPECT_EQ(pendingMessage(), "TypeError: first");
}

TEST_F(MemoryReserveTest, OperatorNewTakesTheReserveBeforeFailing)
{
    // The address sanitizer ends the process on an impossible request, and a 32-bit process might
    // not find the request impossible.
    if (VS_ADDRESS_SANITIZER || sizeof(void *) < 8)
        GTEST_SKIP() << "needs a request no allocator can meet";
    ASSERT_TRUE(replenishMemoryReserve());
    // The handler gives back the reserve, the retry still fails, and the failure is the caller's
    // as usual.
    volatile size_t impossible = static_cast<size_t>(-1) / 4;
    char *volatile kept = nullptr;
    EXPECT_THROW(kept = new char[impossible], std::bad_alloc);
    delete[] kept;
    EXPECT_TRUE(memoryIsShort());
}

} // namespace
} // namespace VS
