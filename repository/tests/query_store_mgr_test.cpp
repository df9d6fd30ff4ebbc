// The query store manager: sharing of stores by group and model state, clients that keep
// their store, flushing by change and by the object limit, misuse, and the library's client.
#include "testsupport/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {
// Checks how a query store manager hands out stores: clients of one group share a store while the
// model is unchanged, a store in use is left alone, and an unused one is flushed and used again.
// The fixture puts a fresh manager on top of the test model and diverts the log into g_log, where
// a flush shows by its message. Clients reach the manager through the static sm_TheAppQryStoMgr,
// so it has to exist before a client asks for a store. Misuse is checked by the line numbers that
// an AssertRecorder collects.
std::vector<std::string> g_log;
// The sink is a plain function without a context argument, so the list it fills has to be a
// global. The text is copied and outlives the call.
void RecordLog(const char* psz) { g_log.emplace_back(psz); }
} // namespace

class QueryStoreMgrTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pMgr = std::make_unique<RyQueryStoreMgr>();
        g_log.clear();
        // Keeps the previous sink for TearDown. g_log outlives a single test, which is why it is
        // cleared before recording starts.
        m_pfnOldLog = RySetLogSink(RecordLog);
    }
    void TearDown() override
    {
        // The sink goes back first, so messages written while the manager and the model are torn
        // down do not reach g_log.
        RySetLogSink(m_pfnOldLog);
        m_pMgr.reset();
        ModelTest::TearDown();
    }
    // Adds n records to a query object of the store, so that the store counts them.
    static void Grow(JnQrySto* pStore, JnObj* pObj, int n)
    {
        // Makes the query object when the store has none for pObj, and that object is counted too:
        // the first call for an object adds n + 1, a later one n.
        JnQryObj* pQ = pStore->pkQueryReal(pObj);
        for (int i = 0; i < n; ++i) RyQryData::GetRyQryDataRyObjTransforms(pQ, 1);
    }
    // Returns the reported line numbers in the order they were recorded, so a test can compare the
    // whole sequence. A failure from another source fails the test here but still adds its line.
    std::vector<int> Lines(const AssertRecorder& rec)
    {
        std::vector<int> out;
        for (const auto& f : rec.failures()) {
            EXPECT_EQ(f.strSource, "Src\\Query\\Appqry");
            out.push_back(f.iLine);
        }
        return out;
    }

    std::unique_ptr<RyQueryStoreMgr> m_pMgr;
    RyTextSink m_pfnOldLog = nullptr;
};

TEST_F(QueryStoreMgrTest, ClientsOfOneGroupShareAStoreWhileTheModelIsUnchanged)
{
    EXPECT_EQ(RyQueryStoreMgr::sm_TheAppQryStoMgr, m_pMgr.get());
    JnQrySto* pFirst = nullptr;
    {
        RyQueryStoreClient a(0);
        pFirst = a.GetQueryStore();
        ASSERT_TRUE(pFirst);
    }
    RyQueryStoreClient b(0);
    EXPECT_EQ(b.GetQueryStore(), pFirst);
    EXPECT_EQ(static_cast<JnQrySto*>(b), pFirst);
    EXPECT_EQ(b.operator->(), pFirst);
    RyQueryStoreClient c(0);
    EXPECT_EQ(c.GetQueryStore(), pFirst);
    // Any non-zero group is one group.
    RyQueryStoreClient w1(1);
    RyQueryStoreClient w2(7);
    ASSERT_TRUE(w1.GetQueryStore());
    EXPECT_NE(w1.GetQueryStore(), pFirst);
    EXPECT_EQ(w2.GetQueryStore(), w1.GetQueryStore());
    // Five clients were made in this test, yet only two instances exist: one for group 0 and one
    // shared by groups 1 and 7.
    EXPECT_EQ(m_pMgr->rkGetInstances().iGetLength(), 2);
    EXPECT_EQ(b.GetChangeCount(), mdl().ChangeCount());
}

TEST_F(QueryStoreMgrTest, AStoreCountsTheClientsOfItsInstance)
{
    JnQrySto* pStore = nullptr;
    {
        RyQueryStoreClient a(0);
        pStore = a.GetQueryStore();
        ASSERT_TRUE(pStore);
        // The result is a count, not just a flag: it goes from 1 to 2 when b asks for the store.
        EXPECT_EQ(pStore->fStoreHasClients(), 1);
        RyQueryStoreClient b(0);
        ASSERT_EQ(b.GetQueryStore(), pStore);
        EXPECT_EQ(pStore->fStoreHasClients(), 2);
        // A client of the other group has a store of its own.
        RyQueryStoreClient w(1);
        ASSERT_NE(w.GetQueryStore(), pStore);
        EXPECT_EQ(w.GetQueryStore()->fStoreHasClients(), 1);
        EXPECT_EQ(pStore->fStoreHasClients(), 2);
    }
    // The instance and its store stay after the last client left.
    EXPECT_EQ(pStore->fStoreHasClients(), 0);
}

TEST_F(QueryStoreMgrTest, AfterAChangeANewClientGetsAFreshStoreAndAnOlderOneKeepsItsOwn)
{
    JnObj* pA = NewObj("A");
    auto pOld = std::make_unique<RyQueryStoreClient>(0);
    JnQrySto* pOldStore = pOld->GetQueryStore();
    ASSERT_TRUE(pOldStore->pkQueryReal(pA));
    int32_t iOldCount = pOld->GetChangeCount();
    // A new object moves the model's change count, so the stamp of the old instance no longer
    // matches.
    ASSERT_TRUE(NewObj("B"));
    ASSERT_NE(mdl().ChangeCount(), iOldCount);

    RyQueryStoreClient fresh(0);
    JnQrySto* pNew = fresh.GetQueryStore();
    EXPECT_NE(pNew, pOldStore);
    EXPECT_EQ(fresh.GetChangeCount(), mdl().ChangeCount());
    EXPECT_EQ(pOld->GetQueryStore(), pOldStore);
    EXPECT_EQ(pOld->GetChangeCount(), iOldCount);
    // Read before the flush, which sets the count to zero; the log message is checked against this
    // number.
    LONG lHeld = pOldStore->lGetObjectCount();
    EXPECT_GT(lHeld, 0);

    // Once unused and the model changed again, the old instance is flushed and restamped,
    // and the next client may take it.
    pOld.reset();
    // Without this further change, next would match the instance of fresh, whose stamp would still
    // be current, and share that store instead of taking the old one.
    ASSERT_TRUE(NewObj("C"));
    RyQueryStoreClient next(0);
    JnQrySto* pNext = next.GetQueryStore();
    EXPECT_EQ(pNext, pOldStore);
    EXPECT_EQ(pNext->lGetObjectCount(), 0);
    EXPECT_EQ(next.GetChangeCount(), mdl().ChangeCount());
    ASSERT_EQ(g_log.size(), 1u);
    // This test sets no Query Limit, so the message shows the default of 128000.
    EXPECT_EQ(g_log[0], "Query Store flushed: " + std::to_string(lHeld) + "/128000");
}

TEST_F(QueryStoreMgrTest, TheContextCounterSeparatesStoresAsTheModelDoes)
{
    RyQueryStoreClient a(0);
    JnQrySto* pA = a.GetQueryStore();
    // The model itself is untouched; raising the context's counter is enough to part the stores.
    // Client a stays alive, so its instance cannot be restamped for b.
    ++app.iModelChangeCount;
    RyQueryStoreClient b(0);
    EXPECT_NE(b.GetQueryStore(), pA);
}

TEST_F(QueryStoreMgrTest, AnUnusedStorePastTheLimitIsFlushedAndOneInUseNever)
{
    // Has to come before the manager first reads its limit, because the value is then kept. A
    // setting of 1 means 1000 objects.
    SetDefault("Performance", "Query Limit", 1);
    JnObj* pA = NewObj("A");
    auto pHolder = std::make_unique<RyQueryStoreClient>(0);
    JnQrySto* pStore = pHolder->GetQueryStore();
    Grow(pStore, pA, 1000);
    LONG lCount = pStore->lGetObjectCount();
    ASSERT_GT(lCount, 1000);
    // In use: never flushed, however large.
    RyQueryStoreClient other(0);
    EXPECT_EQ(other.GetQueryStore(), pStore);
    EXPECT_EQ(pStore->lGetObjectCount(), lCount);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(m_pMgr->lGetObjectLimit(), 1000);
}

TEST_F(QueryStoreMgrTest, AStoreOfAtMostTheLimitIsKept)
{
    SetDefault("Performance", "Query Limit", 1);
    JnObj* pA = NewObj("A");
    JnQrySto* pStore = nullptr;
    {
        RyQueryStoreClient a(0);
        pStore = a.GetQueryStore();
        // The extra 1 leaves room for the query object that Grow makes for pA. From an empty store
        // that is 999 records plus one object, exactly 1000.
        Grow(pStore, pA, 1000 - static_cast<int>(pStore->lGetObjectCount()) - 1);
        EXPECT_EQ(pStore->lGetObjectCount(), 1000);
    }
    {
        RyQueryStoreClient b(0);
        EXPECT_EQ(b.GetQueryStore(), pStore);
        EXPECT_EQ(pStore->lGetObjectCount(), 1000);
        // The object for pA exists by now, so this adds a single record and takes the store to
        // 1001.
        Grow(pStore, pA, 1);
    }
    // Passing the limit, and even the last client leaving, flushes nothing. The flush comes when
    // the next client asks for the store.
    EXPECT_TRUE(g_log.empty());
    RyQueryStoreClient c(0);
    EXPECT_EQ(c.GetQueryStore(), pStore);
    EXPECT_EQ(pStore->lGetObjectCount(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Query Store flushed: 1001/1000"}));
}

TEST_F(QueryStoreMgrTest, TheQueryLimitNeverOverflows)
{
    struct Case {
        int iValue;
        // The setting is multiplied by 1000 and held within LONG. 2147483 still fits as
        // 2147483000, while 2147484000 would pass 2147483647 and becomes the maximum; the smallest
        // int stops at the minimum in the same way.
        LONG lLimit;
    } aCases[] = {
        {128, 128000},
        {2147483, 2147483000},
        {2147484, std::numeric_limits<LONG>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<LONG>::max()},
        {-5, -5000},
        {std::numeric_limits<int>::min(), std::numeric_limits<LONG>::min()},
    };
    for (const Case& c : aCases) {
        // The old manager has to go before the new one is built, since a second one beside it is
        // reported as a failure.
        m_pMgr.reset();
        m_pMgr = std::make_unique<RyQueryStoreMgr>();
        SetDefault("Performance", "Query Limit", c.iValue);
        EXPECT_EQ(m_pMgr->lGetObjectLimit(), c.lLimit) << c.iValue;
        // Read once in a manager's life.
        SetDefault("Performance", "Query Limit", 7);
        EXPECT_EQ(m_pMgr->lGetObjectLimit(), c.lLimit) << c.iValue;
    }
}

TEST_F(QueryStoreMgrTest, WithoutALocalModelOrAManagerNoStoreIsGiven)
{
    JnLocalMdl* pMdl = app.pkLocalMdl;
    app.pkLocalMdl = nullptr;
    {
        AssertRecorder rec;
        RyQueryStoreClient a(0);
        EXPECT_EQ(a.GetQueryStore(), nullptr);
        EXPECT_EQ(a.GetChangeCount(), -1);
        EXPECT_EQ(Lines(rec), (std::vector<int>{347, 347, 367}));
    }
    // Attempts leave no instances behind.
    EXPECT_EQ(m_pMgr->rkGetInstances().iGetLength(), 0);
    // Put back before the next client is made, which shows that the failed attempts did not spoil
    // the manager.
    app.pkLocalMdl = pMdl;
    {
        RyQueryStoreClient b(0);
        EXPECT_TRUE(b.GetQueryStore());
    }
    m_pMgr.reset();
    AssertRecorder rec;
    RyQueryStoreClient c(0);
    EXPECT_EQ(c.GetQueryStore(), nullptr);
    EXPECT_EQ(Lines(rec), (std::vector<int>{343}));
}

TEST_F(QueryStoreMgrTest, ASecondManagerIsReportedAndAClientOutlivingTheManagerHasNoStore)
{
    auto pHeld = std::make_unique<RyQueryStoreClient>(0);
    ASSERT_TRUE(pHeld->GetQueryStore());
    {
        AssertRecorder rec;
        auto pSecond = std::make_unique<RyQueryStoreMgr>();
        EXPECT_EQ(Lines(rec), (std::vector<int>{208}));
        EXPECT_EQ(RyQueryStoreMgr::sm_TheAppQryStoMgr, pSecond.get());
        pSecond.reset();
        EXPECT_EQ(RyQueryStoreMgr::sm_TheAppQryStoMgr, nullptr);
    }
    // Destroying the second manager cleared the static pointer although the first is still alive,
    // so the test sets it back by hand.
    RyQueryStoreMgr::sm_TheAppQryStoMgr = m_pMgr.get();
    m_pMgr.reset();
    AssertRecorder rec;
    EXPECT_EQ(pHeld->GetQueryStore(), nullptr);
    pHeld.reset();
    // One failure covers both steps above: asking for the store and destroying the client without
    // a manager.
    EXPECT_EQ(Lines(rec), (std::vector<int>{343}));
}

TEST_F(QueryStoreMgrTest, TheLibraryClientIsMadeOnFirstUseAndResetForTheModelAsItIsThen)
{
    RyGlobalQueryStoreClient global;
    JnQrySto* pFirst = global.operator->();
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(global.operator->(), pFirst);
    // Keeps the first store in use across the Reset below. Otherwise that store could be flushed,
    // restamped and handed out again, and the two pointers would be equal.
    RyQueryStoreClient holder(0);
    EXPECT_EQ(holder.GetQueryStore(), pFirst);
    ASSERT_TRUE(NewObj("A"));
    EXPECT_EQ(global.operator->(), pFirst);
    global.Reset();
    JnQrySto* pSecond = global.operator->();
    EXPECT_NE(pSecond, pFirst);
}
