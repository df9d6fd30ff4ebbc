// Cached query data: finding and building records, the transforms of an object with a
// cancel, the sources of triples through a verb, dropping a record and the store's count.
#include "testsupport/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "testsupport/testquerystore.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {
std::set<JnObj*> Set(RySimpleContainer<JnObj>& c)
{
    std::set<JnObj*> out;
    for (auto* p = c.pHead(); p; p = p->pNext) out.insert(p->pItem);
    return out;
}

int Count(RySimpleContainer<JnObj>& c)
{
    int n = 0;
    for (auto* p = c.pHead(); p; p = p->pNext) ++n;
    return n;
}

// Any non-null control: the test callbacks decide whether it asks to stop.
RyCancelDialogCtrl* Ctrl()
{
    static int iDummy;
    return reinterpret_cast<RyCancelDialogCtrl*>(&iDummy);
}
} // namespace

class QueryDataTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pStore = TestQueryStores::Make();
    }
    void TearDown() override
    {
        m_pStore.reset();
        ModelTest::TearDown();
    }
    JnQrySto& sto() { return *m_pStore; }
    JnQryObj* Q(JnObj* p) { return sto().pkQueryReal(p); }
    RySimpleContainer<JnObj>& Transforms(JnObj* p, RyCancelDialogCtrl* pCancel = nullptr)
    {
        return RyQryData::GetRyQryDataRyObjTransforms(Q(p), 0)->GetTransforms(pCancel);
    }

    // C is-a B is-a A; A and B each scope a set N.
    void MakeChain()
    {
        m_pA = NewObj("A");
        m_pB = NewObj("B");
        m_pC = NewObj("C");
        m_pAN = NewObj("N", pk_TYPE_Set, m_pA);
        m_pBN = NewObj("N", pk_TYPE_Set, m_pB);
        ASSERT_TRUE(m_pA && m_pB && m_pC && m_pAN && m_pBN);
        ASSERT_TRUE(NewTrp(m_pB, pk_VERB_EntIsEnt, m_pA));
        ASSERT_TRUE(NewTrp(m_pC, pk_VERB_EntIsEnt, m_pB));
    }

    std::unique_ptr<JnQrySto> m_pStore;
    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr, *m_pAN = nullptr, *m_pBN = nullptr;
};

TEST_F(QueryDataTest, ARecordIsFoundAgainUnlessAFreshOneIsAskedFor)
{
    MakeChain();
    JnQryObj* pQ = Q(m_pA);
    LONG lBefore = sto().lGetObjectCount();
    auto* p1 = RyQryData::GetRyQryDataRyObjTransforms(pQ, 0);
    ASSERT_TRUE(p1);
    EXPECT_TRUE(p1->IsRyObjTransforms());
    EXPECT_EQ(RyQryData::GetRyQryDataRyObjTransforms(pQ, 0), p1);
    EXPECT_EQ(sto().lGetObjectCount(), lBefore + 1);
    // A fresh one goes to the head; the older one stays behind it.
    auto* p2 = RyQryData::GetRyQryDataRyObjTransforms(pQ, 1);
    EXPECT_NE(p2, p1);
    EXPECT_EQ(pQ->GetQryData(), p2);
    EXPECT_EQ(p2->pNext(), p1);
    EXPECT_EQ(sto().lGetObjectCount(), lBefore + 2);
    // Kinds that are never built here.
    EXPECT_EQ(RyQryData::GetQryData(RyQryData::kTripleSources, pQ, 0), nullptr);
    EXPECT_EQ(RyQryData::GetQryData(static_cast<RyQryData::eType>(9), pQ, 0), nullptr);
    EXPECT_EQ(sto().lGetObjectCount(), lBefore + 2);
    // Dropping one record: only one in the chain is dropped.
    EXPECT_EQ(pQ->DeleteQryData(p1), 1);
    EXPECT_EQ(pQ->DeleteQryData(p1), 0);
    EXPECT_EQ(pQ->GetQryData(), p2);
    EXPECT_EQ(p2->pNext(), nullptr);
    EXPECT_EQ(sto().lGetObjectCount(), lBefore + 1);
    TestQueryStores::Flush(sto());
    EXPECT_EQ(sto().lGetObjectCount(), 0);
}

TEST_F(QueryDataTest, TransformsAreTheObjectItsHeirsAndItsNamesakesUnderThem)
{
    MakeChain();
    EXPECT_EQ(Set(Transforms(m_pA)), (std::set<JnObj*>{m_pA, m_pB, m_pC}));
    EXPECT_EQ(Count(Transforms(m_pA)), 3);
    // Without heirs, the object alone.
    EXPECT_EQ(Set(Transforms(m_pC)), (std::set<JnObj*>{m_pC}));
    // A's N becomes B's N under B; C has no N of its own.
    EXPECT_EQ(Set(Transforms(m_pAN)), (std::set<JnObj*>{m_pAN, m_pBN}));
    // Each intermediate object keeps its own record.
    EXPECT_FALSE(RyQryData::GetRyQryDataRyObjTransforms(Q(m_pB), 0)->fIsPending());
}

TEST_F(QueryDataTest, AVirtualObjectHasNoTransforms)
{
    MakeChain();
    JnContainer<JnQryObj> found;
    ASSERT_EQ(Q(m_pC)->iQueryObjects(found, pk_TYPE_Set, "N", 0), 1);
    JnQryObj* pCN = found.PeekHead();
    ASSERT_TRUE(pCN->fIsVirtual());
    auto* pData = RyQryData::GetRyQryDataRyObjTransforms(pCN, 0);
    EXPECT_TRUE(pData->GetTransforms(nullptr).IsEmpty());
    EXPECT_FALSE(pData->fIsPending());
}

TEST_F(QueryDataTest, ACancelLeavesTheRecordPendingAndTheNextReadComputesAll)
{
    MakeChain();
    int nAsked = 0;
    int nStopAt = 0;
    cb().cancelRequested = [&](RyCancelDialogCtrl* p) {
        EXPECT_EQ(p, Ctrl());
        return ++nAsked >= nStopAt;
    };
    auto* pData = RyQryData::GetRyQryDataRyObjTransforms(Q(m_pA), 0);
    // At once, and after some steps of the walk.
    for (int iStop : {1, 2, 3, 4}) {
        nAsked = 0;
        nStopAt = iStop;
        EXPECT_TRUE(pData->GetTransforms(Ctrl()).IsEmpty()) << iStop;
        EXPECT_TRUE(pData->fIsPending()) << iStop;
    }
    nStopAt = 1000;
    EXPECT_EQ(Set(pData->GetTransforms(Ctrl())), (std::set<JnObj*>{m_pA, m_pB, m_pC}));
    EXPECT_FALSE(pData->fIsPending());
    // Computed once: a later cancel changes nothing.
    nAsked = 0;
    nStopAt = 1;
    EXPECT_EQ(Count(pData->GetTransforms(Ctrl())), 3);
}

TEST_F(QueryDataTest, TripleSourcesAreKeptPerVerb)
{
    MakeChain();
    JnQryObj* pQ = Q(m_pA);
    RySimpleContainer<JnObj> sources;
    sources.AddToTail(m_pB);
    sources.AddToTail(m_pC);
    pQ->SetQryData(new RyQryDataRyTripleSources(pQ, pk_VERB_EntIsEnt, &sources, pQ->GetQryData()));
    pQ->SetQryData(new RyQryDataRyTripleSources(pQ, pk_VERB_EntRefersEnt, nullptr, pQ->GetQryData()));
    auto* pIsA = RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntIsEnt);
    auto* pRefers = RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntRefersEnt);
    ASSERT_TRUE(pIsA && pRefers);
    EXPECT_NE(pIsA, pRefers);
    EXPECT_EQ(pIsA->pkGetQueryObject(), pQ);
    ASSERT_EQ(Count(pIsA->GetSources()), 2);
    EXPECT_EQ(pIsA->GetSources().pHead()->pItem, m_pB);
    EXPECT_EQ(pIsA->GetSources().pHead()->pNext->pItem, m_pC);
    EXPECT_TRUE(pRefers->GetSources().IsEmpty());
    // The record keeps its own copy of the list.
    sources.Flush();
    EXPECT_EQ(Count(pIsA->GetSources()), 2);
    EXPECT_EQ(RyQryData::GetRyQryDataRyTripleSources(pQ, pk_VERB_EntOwnedEnt), nullptr);
    EXPECT_EQ(RyQryData::GetQryData(RyQryData::kTripleSources, pQ, 0), nullptr);
}
