// Deleting objects in the local model into delete buckets, and restoring them while the
// model has not changed since; no triple naming a deleted object stays, saved or not.
#include "repository/tests/saved_model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jncontainer.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using ModelDeletionTest = ModelTest;

namespace {
// Empties the list through FlushData when a test leaves its scope, also when a failed ASSERT
// returns early, so buckets still in the list do not outlast the test. After a successful undo the
// list is empty already and nothing is left to flush.
struct Buckets {
    JnContainer<JnDeleteBucket> list;
    ~Buckets() { list.FlushData(); }
};
} // namespace

TEST_F(ModelDeletionTest, BrowserDeletionMakesABucketPerObjectAndIsUndone)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pCustomer);
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder);
    ASSERT_TRUE(pCustomer && pOrder && pTable && pIsA);
    // The application gathers the objects with what goes with them.
    cb().canDeleteObjects = [&](JnContainer<JnObj>* pObjects, Window*) {
        EXPECT_EQ(pObjects->iGetLength(), 2);
        // Four entries go into the junk list but two buckets come out: the customer stands before
        // its table and its triple, and when the turn of those two comes they have already gone
        // with it. The casts give the braced list one element type, since pIsA is a JnTriple*.
        for (JnObj* p : {static_cast<JnObj*>(pCustomer), pTable, static_cast<JnObj*>(pIsA), pOrder}) {
            // Marked by hand so that the fHasBeenVisited() check further down has marks to find
            // cleared; on objects that were never visited it would pass without showing anything.
            p->SetVisited();
            mdl().AddToGlobalJunk(p);
        }
        // 1 lets fDeleteObjects go on with what is in the junk list; 0 refuses the deletion, as
        // ARefusedDeletionChangesNothing shows.
        return 1;
    };
    JnContainer<JnObj> objects;
    objects.AddToTail(pCustomer);
    objects.AddToTail(pOrder);
    Buckets buckets;
    ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets.list, nullptr));
    // The table goes with its scope: it is no longer stored by the time its turn comes.
    EXPECT_EQ(buckets.list.iGetLength(), 2);
    for (JnObj* p : {pCustomer, pTable, pOrder}) EXPECT_FALSE(p->fIsStored()) << p->pszGetName();
    // The qualified name picks the flag kept by JnObjRecord, not a version that a derived class
    // may declare. Whether the triple still shows is asked separately through fIsVisible.
    EXPECT_FALSE(pIsA->JnObjRecord::fIsStored());
    EXPECT_FALSE(pIsA->fIsVisible(0, nullptr));
    EXPECT_EQ(mdl().Junk().iGetLength(), 0);
    // The marks of the deletion check are gone with the junk list.
    for (JnObj* p : {pCustomer, pTable, pOrder}) EXPECT_FALSE(p->fHasBeenVisited()) << p->pszGetName();
    // fDeleteObjects clears the status text once even though the window is null; bDeleteObjects
    // leaves it alone in that case.
    EXPECT_EQ(cb().statusTexts, std::vector<std::string>{""});
    JnIterator<JnDeleteBucket> it(buckets.list);
    ASSERT_TRUE(it.Walk());
    EXPECT_EQ(it.Data()->pkGetRoot(), pCustomer);
    EXPECT_EQ(it.Data()->pkGetObjects()->PeekHead(), pCustomer);

    // The answer counts the buckets that can be restored: 2 here, 1 after a deletion with one
    // bucket, 0 once a further change has ended the undo.
    EXPECT_EQ(mdl().fCanUnDeleteObjects(&buckets.list), 2);
    ASSERT_TRUE(mdl().fUnDeleteObjects(&buckets.list));
    // A successful undo takes the buckets out of the list, so the same list cannot be restored a
    // second time.
    EXPECT_EQ(buckets.list.iGetLength(), 0);
    for (JnObj* p : {pCustomer, pTable, pOrder}) EXPECT_TRUE(p->fIsStored()) << p->pszGetName();
    EXPECT_TRUE(pIsA->JnObjRecord::fIsStored());
    EXPECT_TRUE(pIsA->fIsVisible(0, nullptr));
}

TEST_F(ModelDeletionTest, AFurtherChangeEndsTheUndo)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    JnContainer<JnObj> objects;
    objects.AddToTail(pCustomer);
    Buckets buckets;
    ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets.list, nullptr));
    ASSERT_EQ(mdl().fCanUnDeleteObjects(&buckets.list), 1);
    // This is the further change. The new object has nothing to do with the deleted one, yet it is
    // enough to turn the answer from 1 to 0.
    ASSERT_TRUE(NewObj("Order"));
    EXPECT_EQ(mdl().fCanUnDeleteObjects(&buckets.list), 0);
    EXPECT_EQ(mdl().fUnDeleteObjects(&buckets.list), 0);
    // A refused undo leaves the bucket in the list; the destructor of Buckets then disposes of it.
    EXPECT_EQ(buckets.list.iGetLength(), 1);
    EXPECT_FALSE(pCustomer->fIsStored());
}

TEST_F(ModelDeletionTest, TripleEditorDeletionFillsTheOneBucket)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pCustomer);
    ASSERT_TRUE(pCustomer && pTable);
    cb().canDeleteObjects = [&](JnContainer<JnObj>* pObjects, Window*) {
        // The single object given to bDeleteObjects reaches the callback in a container, so one
        // callback serves both ways of deleting.
        EXPECT_EQ(pObjects->PeekHead(), pTable);
        mdl().AddToGlobalJunk(pTable);
        mdl().AddToGlobalJunk(pCustomer);
        return 1;
    };
    JnDeleteBucket bucket;
    ASSERT_TRUE(mdl().bDeleteObjects(*pTable, bucket, nullptr));
    EXPECT_EQ(bucket.pkGetRoot(), pTable);
    // Both junk entries share the caller's bucket. The root is the table the deletion began with,
    // although the customer is the table's scope.
    EXPECT_EQ(bucket.pkGetObjects()->iGetLength(), 2);
    // Without a window there is no status text to clear.
    EXPECT_TRUE(cb().statusTexts.empty());
    ASSERT_TRUE(pTable->fUnDelete(&bucket));
    EXPECT_TRUE(pTable->fIsStored());
    EXPECT_TRUE(pCustomer->fIsStored());
}

TEST_F(ModelDeletionTest, ARefusedDeletionChangesNothing)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    int iChanges = mdl().ChangeCount();
    cb().canDeleteObjects = [&](JnContainer<JnObj>*, Window*) {
        // The junk list is filled before the refusal on purpose: the check that it is empty
        // afterwards then shows that refusing clears it too.
        mdl().AddToGlobalJunk(pCustomer);
        return 0;
    };
    JnContainer<JnObj> objects;
    objects.AddToTail(pCustomer);
    Buckets buckets;
    EXPECT_EQ(mdl().fDeleteObjects(&objects, &buckets.list, nullptr), 0);
    EXPECT_TRUE(pCustomer->fIsStored());
    EXPECT_EQ(buckets.list.iGetLength(), 0);
    EXPECT_EQ(mdl().Junk().iGetLength(), 0);
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    EXPECT_EQ(cb().statusTexts, std::vector<std::string>{""});

    // An empty list, a null list and a null bucket list are failed assertions that return 0, hence
    // three failures. The callback is not what refuses here.
    AssertRecorder asserts;
    JnContainer<JnObj> none;
    EXPECT_EQ(mdl().fDeleteObjects(&none, &buckets.list, nullptr), 0);
    EXPECT_EQ(mdl().fDeleteObjects(nullptr, &buckets.list, nullptr), 0);
    EXPECT_EQ(mdl().fDeleteObjects(&objects, nullptr, nullptr), 0);
    EXPECT_EQ(asserts.failures().size(), 3u);
}

TEST_F(ModelDeletionTest, LibraryAndUnstoredObjectsAreNotDeleted)
{
    JnObj* pOwn = NewObj("Customer");
    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pOwn && pGone);
    // Unstored before the deletion starts, so that the junk list holds an object with nothing left
    // to delete.
    pGone->UnStore();
    AddLibrary(7, "COMMON");
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    // The first argument of Sur is the number of the library added above, which makes this an
    // object of model 7 and not of the open one.
    record.surSetSurrogate(Sur(7, 12));
    record.SetName("Address");
    record.SetStored(1);
    JnObj* pLibrary = mdl().LoadObj(pk_TYPE_Entity, record);
    pLibrary->SetConnected(1);
    ASSERT_TRUE(pLibrary->fIsStored());
    cb().canDeleteObjects = [&](JnContainer<JnObj>*, Window*) {
        for (JnObj* p : {pOwn, pGone, pLibrary}) mdl().AddToGlobalJunk(p);
        return 1;
    };
    JnContainer<JnObj> objects;
    objects.AddToTail(pOwn);
    Buckets buckets;
    ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets.list, nullptr));
    // Of the three gathered objects pOwn alone gets a bucket: pGone was unstored already and
    // pLibrary belongs to another model.
    EXPECT_EQ(buckets.list.iGetLength(), 1);
    EXPECT_TRUE(pLibrary->fIsStored());
}

TEST_F(ModelDeletionTest, RestoringStopsAtANameThatIsTakenNow)
{
    JnObj* pA = NewObj("Alpha");
    JnObj* pB = NewObj("Beta");
    JnObj* pC = NewObj("Gamma");
    ASSERT_TRUE(pA && pB && pC);
    JnDeleteBucket bucket;
    bucket.SetRoot(pA);
    // AddObject unstores the object it takes, which frees the name "Beta" for the new entity made
    // next. No deletion check runs, so the bucket holds exactly these three, in this order.
    for (JnObj* p : {pA, pB, pC}) bucket.AddObject(p);
    ASSERT_TRUE(NewObj("Beta"));
    cb().messages.clear();
    // The bucket is worked through from its head: Alpha is restored, Beta meets the new object of
    // its name, and Gamma is not reached. What was restored before the clash stays restored.
    // Making the second Beta did not stop the call at once, so fUnDelete does not refuse a changed
    // model the way fUnDeleteObjects does.
    EXPECT_EQ(pA->fUnDelete(&bucket), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgObjectExists});
    EXPECT_TRUE(pA->fIsStored());
    EXPECT_FALSE(pB->fIsStored());
    EXPECT_FALSE(pC->fIsStored());

    AssertRecorder asserts;
    EXPECT_EQ(pA->fUnDelete(nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].iLine, 475);
}

TEST_F(ModelDeletionTest, RestoredTriplesAreCheckedAgain)
{
    JnObj* pView = NewObj("Customers", pk_TYPE_View, NewObj("Customer"));
    JnObj* pDynamic = NewObj("Dynamic", pk_TYPE_System);
    JnObj* pStatic = NewObj("Static", pk_TYPE_System);
    ASSERT_TRUE(pView && pDynamic && pStatic);
    JnTriple* pFirst = NewTrp(pView, pk_VERB_VwSelectionSys, pDynamic);
    ASSERT_TRUE(pFirst);
    JnDeleteBucket bucket;
    bucket.SetRoot(pView);
    // pkAddTriple hands back the triple it was given and hides it. The view is the root but is not
    // itself added, so the one thing to restore is this triple.
    EXPECT_EQ(bucket.pkAddTriple(pFirst), pFirst);
    EXPECT_FALSE(pFirst->fIsVisible(0, nullptr));
    // The view has one selection now; the old one would break its cardinality.
    ASSERT_TRUE(NewTrp(pView, pk_VERB_VwSelectionSys, pStatic));
    cb().messages.clear();
    EXPECT_EQ(pView->fUnDelete(&bucket), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgManyToOne});
    EXPECT_FALSE(pFirst->JnObjRecord::fIsStored());
}

TEST_F(ModelDeletionTest, TheUserConfirmsADeletion)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    // The answers are used up in order: the first question gets 1, the second 0, and fQueryDelete
    // returns them as they are.
    cb().yesNoAnswers = {1, 0};
    EXPECT_EQ(pCustomer->fQueryDelete(nullptr), 1);
    EXPECT_EQ(pCustomer->fQueryDelete(nullptr), 0);
    ASSERT_EQ(cb().questions.size(), 2u);
    EXPECT_EQ(cb().questions[0].fStop, 1);
    EXPECT_EQ(cb().questions[0].strCaption, "Delete");
    EXPECT_EQ(cb().questions[0].strText, "Delete object - 'Entity: Customer'?");
    EXPECT_EQ(cb().questions[0].strText2, "");

    // An object the user may not change is refused without asking.
    pCustomer->SetPermission(1, 0, 0);
    // The accessor returns a reference, so the assignment changes the user stored in the object.
    pCustomer->rsurGetUserSur() = Sur(kOwn, 9);
    cb().messages.clear();
    EXPECT_EQ(pCustomer->fQueryDelete(nullptr), 0);
    EXPECT_EQ(cb().questions.size(), 2u);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
}

namespace {
using SavedDeletionTest = SavedModelTest;

// The stored triples of the model that name the surrogate at either end, as the model
// holds them: from every stored object, and in turn from their triples.
std::set<LONG> TriplesNaming(LONG sur)
{
    // A triple can carry triples of its own, so they are followed with a work list instead of one
    // loop. Triple types are skipped as starting points because their objects are reached through
    // what they hang on. The set counts a triple once even if it is met twice.
    std::set<LONG> out;
    for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        for (JnObj* pObj : pType->Objects().Elements()) {
            std::vector<JnTriple*> pending;
            for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) pending.push_back(t);
            while (!pending.empty()) {
                JnTriple* t = pending.back();
                pending.pop_back();
                // Leaving the loop here also passes over the triples below an unstored one.
                if (!t->JnObjRecord::fIsStored()) continue;
                if (t->surGetSourceSur() == sur || t->surGetTargetSur() == sur) out.insert(t->surGetSurrogate());
                for (JnTriple* c = t->pkGetTriples(); c; c = c->pkNext()) pending.push_back(c);
            }
        }
    }
    return out;
}
} // namespace

TEST_F(SavedDeletionTest, TriplesNamingADeletedObjectGoFromMemoryAndFileAndComeBackWithUndo)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnObj* pRegion = NewObj("Region");
    ASSERT_TRUE(pCustomer && pOrder && pRegion);
    // Incoming triples from objects that stay, an outgoing one, and one that names neither
    // end of the deletion.
    JnTriple* pIncoming = NewTrp(pOrder, pk_VERB_EntIsEnt, pCustomer);
    JnTriple* pReferring = NewTrp(pRegion, pk_VERB_EntRefersEnt, pCustomer);
    JnTriple* pOutgoing = NewTrp(pCustomer, pk_VERB_EntOwnedEnt, pRegion);
    JnTriple* pOther = NewTrp(pOrder, pk_VERB_EntRefersEnt, pRegion);
    ASSERT_TRUE(pIncoming && pReferring && pOutgoing && pOther);
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    pCustomer = Find("Customer");
    ASSERT_TRUE(pCustomer);
    // Kept by value: the pointer does not outlive the model it belongs to, while the number is
    // needed again after the second Reopen.
    const LONG surCustomer = pCustomer->surGetSurrogate();
    const std::set<LONG> naming = TriplesNaming(surCustomer);
    // The three are Order to Customer, Region to Customer and Customer to Region; Order to Region
    // names the customer at neither end.
    ASSERT_EQ(naming.size(), 3u);

    // The application gathers as its deletion check does.
    cb().canDeleteObjects = [&](JnContainer<JnObj>* pObjects, Window*) {
        JnContainer<JnObj> inUse;
        for (JnObj* p : *pObjects)
            if (!p->bCanDelete(1, inUse, 1)) return 0;
        return 1;
    };
    JnContainer<JnObj> objects;
    objects.AddToTail(pCustomer);
    Buckets buckets;
    ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets.list, nullptr));
    EXPECT_FALSE(pCustomer->fIsStored());
    EXPECT_TRUE(TriplesNaming(surCustomer).empty());
    ASSERT_EQ(buckets.list.iGetLength(), 1);
    // The two incoming triples are in the customer's bucket although they start at objects that
    // stay. That is what lets the undo bring them back.
    EXPECT_EQ(buckets.list.PeekHead()->pkGetTriples()->iGetLength(), 3);

    // Saved and opened again: no stored triple names the object, the rest is all there.
    const std::string strDeleted = dir.File("deleted.mdl");
    ASSERT_TRUE(SaveAs(strDeleted));
    // The order matters. The deleted state is written first, then undone in memory, so deleted.mdl
    // keeps the deletion. Saving does not count as a further change that ends the undo. The undo
    // also empties the list before Reopen replaces the model its objects belong to.
    ASSERT_TRUE(mdl().fUnDeleteObjects(&buckets.list));
    EXPECT_EQ(TriplesNaming(surCustomer), naming);
    ASSERT_TRUE(Reopen(strDeleted));
    EXPECT_TRUE(TriplesNaming(surCustomer).empty());
    JnObj* pGone = Find("Customer");
    // Either outcome will do: a deleted object may be absent from the file or be written as no
    // longer stored.
    EXPECT_TRUE(!pGone || !pGone->fIsStored());
    pOrder = Find("Order");
    pRegion = Find("Region");
    ASSERT_TRUE(pOrder && pRegion);
    JnContainer<JnTriple> kept;
    EXPECT_EQ(mdl().QueryTriple(pOrder, pk_VERB_EntRefersEnt, pRegion, nullptr, &kept), 1);
}
