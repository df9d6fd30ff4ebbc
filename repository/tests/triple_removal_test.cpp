// Removing triples in the current configuration: unstoring those entered there, stopping
// inherited ones, restoring both, and removal buckets with the triples that depend on one.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntrprmvbucket.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using TripleRemovalTest = ModelTest;

// A triple entered at the current level needs no stop triple: pkRemoveTriple() unstores it and
// returns the triple itself. A second call finds nothing left to remove and returns null, and
// fUnRemoveTriple() stores the same object again.
TEST_F(TripleRemovalTest, ATripleOfTheCurrentConfigurationIsUnstoredAndRestored)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pIsA);
    EXPECT_EQ(pIsA->pkRemoveTriple(), pIsA);
    // The qualified name asks the record part whether it is stored, apart from anything a derived
    // class declares under that name.
    EXPECT_FALSE(pIsA->JnObjRecord::fIsStored());
    EXPECT_EQ(pIsA->pkRemoveTriple(), nullptr);
    EXPECT_EQ(pIsA->fUnRemoveTriple(), 1);
    EXPECT_TRUE(pIsA->JnObjRecord::fIsStored());
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
}

TEST_F(TripleRemovalTest, AnInheritedTripleIsHiddenByOneStopTriple)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pIsA);
    // Level 0 lies below the current level 1, so the triple counts as inherited and
    // pkRemoveTriple() has to leave its record stored.
    Place(pIsA, m_apLevel[0]->iGetId());
    JnTriple* pStop = pIsA->pkRemoveTriple();
    ASSERT_TRUE(pStop);
    EXPECT_NE(pStop, pIsA);
    EXPECT_TRUE(pStop->fIsStopTriple());
    EXPECT_EQ(pStop->pobjGetSource(), pIsA);
    // The stop is entered at the current level, where it hides the triple without touching level
    // 0. Belonging to the current configuration itself, it is removed below by unstoring.
    EXPECT_EQ(pStop->surGetLevelSur(), m_apLevel[1]->iGetId());
    EXPECT_TRUE(pIsA->JnObjRecord::fIsStored());
    EXPECT_FALSE(pIsA->fIsVisible(0, nullptr));
    // Removed again, the same stop triple stands for it.
    EXPECT_EQ(pIsA->pkRemoveTriple(), pStop);
    // Removing the stop shows the triple again.
    EXPECT_EQ(pStop->pkRemoveTriple(), pStop);
    EXPECT_FALSE(pStop->JnObjRecord::fIsStored());
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
}

TEST_F(TripleRemovalTest, RemovingALanguageTripleShowsTheDefaultOne)
{
    JnVerb* pVerb = pk_VERB_EntNameNme;
    ASSERT_TRUE(pVerb && pVerb->JnLanguage());
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pName = NewObj("Client", pVerb->pkGetTargetType());
    // Both triples state the same fact, which NewTrp refuses as a duplicate, so ForceTrp enters
    // them. Placed in the base language and in French they compete, and French, the current
    // language, wins until pB is unstored.
    JnTriple* pA = ForceTrp(pCustomer, pVerb, pName);
    JnTriple* pB = ForceTrp(pCustomer, pVerb, pName);
    ASSERT_TRUE(pA && pB);
    mdl().SetCurrentLanguage(kOwn, m_pFrench->iGetId());
    Place(pA, m_apLevel[1]->iGetId(), m_pBaseLanguage->iGetId());
    Place(pB, m_apLevel[1]->iGetId(), m_pFrench->iGetId());
    ASSERT_FALSE(pA->fIsVisible(0, nullptr));
    ASSERT_TRUE(pB->fIsVisible(0, nullptr));
    EXPECT_EQ(pB->pkRemoveTriple(), pB);
    EXPECT_TRUE(pA->fIsVisible(0, nullptr));
}

TEST_F(TripleRemovalTest, ABucketTakesTheTriplesThatDependOnTheOneRemoved)
{
    ASSERT_TRUE(pk_VERB_TrpSharingTrp && pk_VERB_TrpDependencySys);
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnObj* pOrder = NewObj("Order");
    JnObj* pValue = NewObj("Strong", pk_VERB_TrpDependencySys->pkGetTargetType());
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    JnTriple* pOther = NewTrp(pOrder, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pValue && pIsA && pOther);
    // The two dependents hang on pIsA in different ways: pContin has it as its source, pPointing
    // as its target. The bucket must follow both directions.
    JnTriple* pContin = ForceTrp(pIsA, pk_VERB_TrpDependencySys, pValue);
    JnTriple* pPointing = ForceTrp(pOther, pk_VERB_TrpSharingTrp, pIsA);
    ASSERT_TRUE(pContin && pPointing);

    JnTrpRmvBucket bucket;
    ASSERT_EQ(bucket.fRemoveTriple(pIsA), 1);
    std::vector<std::pair<JnTriple*, DWORD>> entries;
    JnIterator<JnTriple> it(bucket.rkRemoved());
    while (it.Walk()) entries.emplace_back(it.Data(), it.Flag());
    ASSERT_EQ(entries.size(), 3u);
    // Flag 1 marks the triple whose removal was asked for, flag 0 those taken along. Only the
    // first place is fixed; the order of the other two is left open.
    EXPECT_EQ(entries[0], std::make_pair(pIsA, DWORD{1}));
    for (size_t i = 1; i < entries.size(); ++i) EXPECT_EQ(entries[i].second, 0u);
    EXPECT_TRUE(bucket.fHasTriple(pContin) && bucket.fHasTriple(pPointing));
    // Only the first is removed; the others are hidden with it.
    EXPECT_FALSE(pIsA->JnObjRecord::fIsStored());
    EXPECT_TRUE(pContin->JnObjRecord::fIsStored() && pPointing->JnObjRecord::fIsStored());

    EXPECT_TRUE(bucket.fCanUndo());
    ASSERT_EQ(bucket.fUnRemoveTriple(), 1);
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
    ASSERT_TRUE(NewObj("Invoice"));
    EXPECT_FALSE(bucket.fCanUndo());
}

TEST_F(TripleRemovalTest, ARefusedRemovalLeavesTheTriple)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson);
    ASSERT_TRUE(pIsA);
    // The permissions and user of the source change once the triple exists, so the refusal
    // concerns the removal alone. fRemoveTriple() then returns 0 and leaves no entry in the
    // bucket.
    pCustomer->SetPermission(1, 0, 0);
    pCustomer->rsurGetUserSur() = Sur(kOwn, 9);
    JnTrpRmvBucket bucket;
    EXPECT_EQ(bucket.fRemoveTriple(pIsA), 0);
    EXPECT_TRUE(bucket.fIsEmpty());
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
}
