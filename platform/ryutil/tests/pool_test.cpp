// Per-class pools, their block stores, live-instance counters and the time logger.
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytimelog.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Shows how a class joins a pool: its own operator new and delete pass a static pool pointer,
// which the first allocation fills in.
class Pooled {
public:
    // Needs to be virtual: delete through a Pooled pointer then finds the operator delete of the
    // real class, and with it the right pool.
    virtual ~Pooled() = default;
    static void* operator new(size_t nSize) { return RyAllocMemory(nSize, s_pAllocator, nullptr, 0); }
    // The form used as new (__FILE__, __LINE__) Pooled. It passes on the place of the call and
    // counts in the same pool.
    static void* operator new(size_t nSize, const char* pszFile, int iLine)
    {
        return RyAllocMemory(nSize, s_pAllocator, pszFile, iLine);
    }
    static void operator delete(void* p) { RyDeallocMemory(p, s_pAllocator); }
    static RyMemoryAllocator* s_pAllocator;
    int m_i = 0;
};
RyMemoryAllocator* Pooled::s_pAllocator = nullptr;

// Repeats the operators and the pointer, because inherited ones would use the base's pointer and
// put these larger objects on the base's count.
class PooledChild : public Pooled {
public:
    static void* operator new(size_t nSize) { return RyAllocMemory(nSize, s_pAllocator, nullptr, 0); }
    static void operator delete(void* p) { RyDeallocMemory(p, s_pAllocator); }
    static RyMemoryAllocator* s_pAllocator;
    double m_d[4] = {};
};
RyMemoryAllocator* PooledChild::s_pAllocator = nullptr;
} // namespace

TEST(Pool, EachClassCountsItsLiveBlocksInItsOwnPool)
{
    Pooled* a = new Pooled;
    ASSERT_NE(Pooled::s_pAllocator, nullptr) << "the pool is made by the first allocation";
    EXPECT_EQ(Pooled::s_pAllocator->nGetObjectSize(), sizeof(Pooled));
    Pooled* b = new (__FILE__, __LINE__) Pooled;
    Pooled* c = new PooledChild;
    ASSERT_NE(PooledChild::s_pAllocator, nullptr);
    EXPECT_NE(PooledChild::s_pAllocator, Pooled::s_pAllocator);
    // Two of the three objects are counted here, a and b. The child object c was counted in its
    // own pool, although it is held through a Pooled pointer.
    EXPECT_EQ(Pooled::s_pAllocator->lGetLiveCount(), 2);
    EXPECT_EQ(PooledChild::s_pAllocator->lGetLiveCount(), 1);
    delete c; // through the virtual destructor, back to the child's pool
    EXPECT_EQ(PooledChild::s_pAllocator->lGetLiveCount(), 0);
    delete a;
    EXPECT_EQ(Pooled::s_pAllocator->lGetLiveCount(), 1);
    // The allocation count is a running total that delete doesn't lower; the peak is the highest
    // number alive at one time.
    EXPECT_EQ(Pooled::s_pAllocator->lGetAllocCount(), 2);
    EXPECT_EQ(Pooled::s_pAllocator->lGetPeakCount(), 2);

    RyResetCounters();
    EXPECT_EQ(Pooled::s_pAllocator->lGetLiveCount(), 1) << "a live block stays counted";
    EXPECT_EQ(Pooled::s_pAllocator->lGetAllocCount(), 0);
    // After a reset the peak restarts from the blocks still alive, here 1, and not from 0, so it
    // can't fall below the live count.
    EXPECT_EQ(Pooled::s_pAllocator->lGetPeakCount(), 1);
    delete b;
    EXPECT_EQ(Pooled::s_pAllocator->lGetLiveCount(), 0);
}

TEST(Pool, GivingBackWithoutAPoolIsAConsistencyFailure)
{
    AssertRecorder asserts;
    RyDeallocMemory(nullptr, nullptr);
    EXPECT_TRUE(asserts.failures().empty()) << "null is ignored";
    RyMemoryAllocator* pNone = nullptr;
    // This call makes the pool, so pNone isn't null from here on. Giving p back leaves that pool
    // with nothing alive.
    void* p = RyAllocMemory(16, pNone, nullptr, 0);
    RyDeallocMemory(p, pNone);
    EXPECT_TRUE(asserts.failures().empty());
    RyDeallocMemory(::operator new(8), nullptr);
    // The pool exists but has no live block to take back, which is the second failure. Its count
    // stays at 0 and doesn't become -1.
    RyDeallocMemory(::operator new(8), pNone);
    EXPECT_EQ(asserts.failures().size(), 2u);
    EXPECT_EQ(pNone->lGetLiveCount(), 0);
}

namespace {
struct Counted : JnClassCount {};
struct QryCounted : JnQryClassCount {
    int m_i = 0;
};
} // namespace

TEST(Pool, InstanceCountersFollowConstructionAndDestruction)
{
    {
        Counted a;
        // Copy construction counts as a new instance, while the assignment further down makes
        // none: a, b and c give 3.
        Counted b(a);
        Counted c;
        c = a;
        EXPECT_EQ(CLASS_COUNT, 3);
        std::vector<QryCounted> v(4);
        EXPECT_EQ(QRY_CLASS_COUNT, 4);
    }
    EXPECT_EQ(CLASS_COUNT, 0);
    EXPECT_EQ(QRY_CLASS_COUNT, 0);
    // Values set by hand stand for instances that were never destroyed. Unlike the live count of a
    // pool, these counters are cleared without regard to what they hold.
    CLASS_COUNT = 5;
    QRY_CLASS_COUNT = 6;
    RyResetCounters();
    EXPECT_EQ(CLASS_COUNT, 0);
    EXPECT_EQ(QRY_CLASS_COUNT, 0);
}

namespace {
std::vector<std::string> g_log;
// The sink is a plain function pointer without a context argument, so the lines go to a global.
void RecordLog(const char* psz) { g_log.push_back(psz); }
} // namespace

TEST(TimeLogger, LogsItsLabelOnlyWhileTimingIsOn)
{
    g_log.clear();
    RySetLogSink(RecordLog);
    {
        RyTimeLogger quiet("LoadModel - %s", "m1");
    }
    EXPECT_TRUE(g_log.empty());
    RyTimeLogger::SetTiming(1);
    {
        RyTimeLogger t("fSave - %s", "m1");
        EXPECT_EQ(t.strGetLabel(), "fSave - m1");
    }
    ASSERT_EQ(g_log.size(), 1u);
    // rfind with position 0 matches at the start alone, so this tests for a prefix. The elapsed
    // time after it varies and isn't compared.
    EXPECT_EQ(g_log[0].rfind("fSave - m1: ", 0), 0u) << g_log[0];
    EXPECT_NE(g_log[0].find(" ms"), std::string::npos);

    RyTimeLogger::s_lQryStoreCount = 2;
    RyTimeLogger::s_lNumberQryObj = 3;
    RyTimeLogger::s_lFlushCount = 4;
    // Reset clears the three counters and also turns timing off, so timing has to be switched on
    // again afterwards.
    RyTimeLogger::Reset();
    EXPECT_EQ(RyTimeLogger::s_lQryStoreCount + RyTimeLogger::s_lNumberQryObj + RyTimeLogger::s_lFlushCount, 0);
    EXPECT_EQ(RyTimeLogger::fGetTiming(), 0);
}

TEST(Pool, ABlockStoreCarvesChunksAndReusesWhatComesBack)
{
    RyBlockStore store(20);
    // With pointers of 8 bytes, 20 goes up to the next multiple, 24.
    EXPECT_EQ(store.nGetBlockSize(), 24u) << "rounded up to the alignment of a pointer";
    // Enough blocks for several chunks; each block its own, none overlapping another.
    std::vector<char*> blocks;
    for (int i = 0; i < 40000; ++i) {
        auto* p = static_cast<char*>(store.pTake());
        ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(void*), 0u);
        // Fills each block to its full size, so the later takes also show that the store keeps
        // working after its blocks were written over.
        std::memset(p, i & 0xFF, store.nGetBlockSize());
        blocks.push_back(p);
    }
    // Sorted by address, because chunks need not lie in rising order; neighbours at least 24 bytes
    // apart can't overlap.
    std::vector<char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], 24);
    for (char* p : {blocks.front(), blocks[20000], blocks.back()}) EXPECT_TRUE(store.fOwns(p));
    int iOutside = 0;
    EXPECT_FALSE(store.fOwns(&iOutside));
    // What is given back is handed out again before anything new.
    store.Give(blocks[7]);
    store.Give(blocks[9]);
    EXPECT_EQ(store.pTake(), blocks[9]);
    EXPECT_EQ(store.pTake(), blocks[7]);
    // All back, in any order: the blocks come again as they were first carved.
    for (size_t i = blocks.size(); i-- > 0;) store.Give(blocks[(i * 7919) % blocks.size()]);
    for (size_t i = 0; i < blocks.size(); ++i) ASSERT_EQ(store.pTake(), blocks[i]) << i;
    EXPECT_NE(store.pTake(), blocks.back()) << "then a new block";
}

TEST(Pool, ABlockOfAnotherSizeComesFromTheGlobalAllocator)
{
    RyMemoryAllocator* pPool = nullptr;
    void* p = RyAllocMemory(16, pPool, nullptr, 0);
    // The first request made this a pool for 16 bytes. A request for 48 doesn't fit its blocks but
    // still counts as live, and must be given back through the same pool pointer.
    void* pLarger = RyAllocMemory(48, pPool, nullptr, 0); // a derived class without a pool
    EXPECT_EQ(pPool->lGetLiveCount(), 2);
    std::memset(pLarger, 0, 48);
    RyDeallocMemory(pLarger, pPool);
    RyDeallocMemory(p, pPool);
    EXPECT_EQ(pPool->lGetLiveCount(), 0);
}
