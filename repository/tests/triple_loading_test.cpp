// Loading triples on demand from a written model file, the chains of triples that point
// at an object, the bulk load, marking library objects as used and replacing objects.
#include "testsupport/model_fixture.h"

#include "repository/lclmdl/jnmdlfile.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rylog.h"
#include "testsupport/tempdir.h"
#include "repository/property/jnplainlargeprop.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The progress sink is a plain function and cannot capture anything, so it reaches the list of the
// running test through this pointer.
std::vector<std::string>* g_pProgress = nullptr;
// A null text is recorded as an empty string, so the two look the same in the expected lists.
void RecordProgress(const char* pszText) { g_pProgress->push_back(pszText ? pszText : ""); }

class TripleLoadingTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        g_pProgress = &progress;
        RySetProgressSink(RecordProgress);
    }
    void TearDown() override
    {
        // The base class is torn down while the pointer is still set, because RecordProgress
        // writes through it without a check and the teardown may still report progress.
        ModelTest::TearDown();
        g_pProgress = nullptr;
    }

    // Writes every object with its triples (continuations right after their triple) as the
    // object zone of a model file; fnEdit may change a record before it is written.
    void WriteModel(const std::function<void(JnObjRecord&)>& fnEdit = {})
    {
        JnMDLFile file(strPath.c_str(), IO_WRITE);
        ASSERT_TRUE(file.fIsOpen());
        file.StartZone(ZN_OBJECTS);
        // The record handed in is a copy, so fnEdit changes what reaches the file and leaves the
        // objects in memory as they were.
        auto Write = [&](JnObjRecord& record) {
            if (fnEdit) fnEdit(record);
            record.fWriteObjectRecord(file.Fd());
            file.NextItem();
        };
        // A std::function is used because the lambda calls itself for the continuations. fFirst is
        // passed by reference through all depths, so only the very first triple record of an
        // object gets the start mark, and a continuation never gets it.
        std::function<void(JnTriple*, bool&)> WriteTriples = [&](JnTriple* p, bool& fFirst) {
            for (; p; p = p->pkNext()) {
                p->SetStartProps(fFirst);
                fFirst = false;
                p->fWriteTriple(nullFile); // refreshes the record from the pointers
                // The copy must come after fWriteTriple, which has just brought the record up to
                // date; taken earlier it could hold old surrogates.
                JnObjRecord record = *p;
                Write(record);
                WriteTriples(p->pkGetLoadedTriples(), fFirst);
            }
        };
        for (JnObjType* pType : meta().rkTypes()) {
            // Triples are not written as objects of their own type: each follows the object it
            // starts from, which is where the loader expects it.
            if (pType->fIsTriple()) continue;
            for (JnObj* pObj : pType->Objects().Elements()) {
                JnObjRecord record = *pObj;
                Write(record);
                bool fFirst = true;
                WriteTriples(pObj->pkGetLoadedTriples(), fFirst);
            }
        }
        ASSERT_TRUE(file.Close());
    }
    // A new local model reads the objects of the file and connects their scopes.
    void ReadModel()
    {
        // Pointers taken before this call belong to the former model, which is why the tests look
        // their objects up by name again afterwards.
        NewModel();
        mdl().SetModel(strPath.c_str());
        JnMDLFile file(strPath.c_str(), IO_READ);
        ASSERT_TRUE(file.fIsOpen());
        ASSERT_TRUE(mdl().LoadObjects(&file));
        // Connecting waits until all the objects are loaded, since a scope may come later in the
        // file than the object it scopes.
        for (JnObjType* pType : meta().rkTypes())
            if (!pType->fIsTriple())
                for (JnObj* pObj : pType->Objects().Elements()) pObj->Connect();
        // What the loading of the objects reported is dropped, so a test sees only the progress of
        // its triples.
        progress.clear();
    }
    JnObj* Find(const char* pszName, JnObjType* pType = pk_TYPE_Entity)
    {
        return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }
    static std::vector<JnTriple*> Chain(JnObj* pObj)
    {
        std::vector<JnTriple*> v;
        // Asking for the first link builds the chain, which may read triples from the file. A call
        // to Chain can therefore change the counts of what is still on disk.
        for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) v.push_back(p->pkGetTriple());
        return v;
    }
    // Continuations are triples too and are counted here.
    int TriplesInTable() { return pk_TYPE_Triple->Objects().Count(); }

    // dir has to stay ahead of strPath, whose initializer uses it: members are initialized in the
    // order of their declaration.
    TempDir dir;
    std::string strPath = dir.File("orders.mdl");
    std::vector<std::string> progress;
    // Never opened; WriteModel passes it to fWriteTriple only for the refresh of the record that
    // comes with the call.
    JnFileDesc nullFile;
};
} // namespace

TEST_F(TripleLoadingTest, TriplesAreReadWhenFirstAskedFor)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnObj* pProduct = NewObj("Product");
    NewObj("Lonely");
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder));
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIncludesEnt, pProduct));
    JnTriple* pIs = NewTrp(pOrder, pk_VERB_EntIsEnt, pProduct);
    ASSERT_TRUE(pIs);
    // The stop triple starts from the order's triple and also points at it, so it is written as a
    // continuation of that triple.
    ASSERT_TRUE(NewTrp(pIs, pk_VERB_TrpStopTrp, pIs));
    WriteModel();
    ReadModel();

    pCustomer = Find("Customer");
    pOrder = Find("Order");
    pProduct = Find("Product");
    ASSERT_TRUE(pCustomer && pOrder && pProduct);
    EXPECT_EQ(TriplesInTable(), 0);
    // Only Customer and Order start triples; Product and Lonely have none and are not in the list.
    EXPECT_EQ(JnObjsOnDisk().iGetLength(), 2);
    EXPECT_EQ(pCustomer->rlOnDisk(), 2);
    // Continuations count here: Order has its one triple and the stop on it, which makes 2.
    EXPECT_EQ(pOrder->rlOnDisk(), 2);
    EXPECT_EQ(pCustomer->pkGetLoadedTriples(), nullptr);

    // The object with nothing on disk reads nothing.
    EXPECT_EQ(Find("Lonely")->pkGetTriples(), nullptr);
    EXPECT_EQ(JnTriplesRead(), 0);

    JnTriple* pFirst = pCustomer->pkGetTriples();
    ASSERT_TRUE(pFirst);
    EXPECT_EQ(pCustomer->TripleCount(), 2);
    EXPECT_EQ(pCustomer->rlOnDisk(), 0);
    // Only the customer's two triples were read. Order stays in the list of objects with something
    // on disk.
    EXPECT_EQ(JnTriplesRead(), 2);
    EXPECT_EQ(JnObjsOnDisk().iGetLength(), 1);
    // The order read back is not the order of creation: the EntIncludesEnt triple was made second
    // and comes first.
    EXPECT_EQ(pFirst->pkGetVerb(), pk_VERB_EntIncludesEnt);
    EXPECT_EQ(pFirst->pobjGetTarget(), pProduct);
    EXPECT_EQ(pFirst->pkNext()->pobjGetTarget(), pOrder);
    EXPECT_TRUE(pFirst->fIsConnected());
    EXPECT_TRUE(pFirst->fIsVisible(0, nullptr));
    EXPECT_FALSE(JnAllTriplesLoaded());

    // The chain of the product finds the order's triple on disk by scanning, not by a bulk load.
    std::vector<JnTriple*> chain = Chain(pProduct);
    // The two are the customer's triple, already in memory, and the order's, which had to be read
    // for this chain.
    EXPECT_EQ(chain.size(), 2u);
    EXPECT_FALSE(JnAllTriplesLoaded());
    EXPECT_TRUE(pProduct->fIsChainLoaded());
    EXPECT_EQ(pOrder->rlOnDisk(), 0);
    EXPECT_EQ(JnObjsOnDisk().iGetLength(), 0);
    EXPECT_EQ(progress.front(), "Loading chain 0%");
    JnTriple* pOrderIs = pOrder->pkGetLoadedTriples();
    ASSERT_TRUE(pOrderIs);
    EXPECT_TRUE(std::find(chain.begin(), chain.end(), pOrderIs) != chain.end());
    // The stop triple was read with its triple and stops it.
    ASSERT_TRUE(pOrderIs->pkGetLoadedTriples());
    EXPECT_EQ(pOrderIs->pkGetLoadedTriples()->pobjGetTarget(), pOrderIs);
    // Visibility depends on the continuation, so reading a triple without its stop would show a
    // fact that the model has stopped.
    EXPECT_FALSE(pOrderIs->fIsVisible(0, nullptr));
    // Two triples from Customer, one from Order and the stop make 4.
    EXPECT_EQ(TriplesInTable(), 4);

    // The bulk load runs once and then finds nothing more to do.
    JNPostLoadTriples();
    // Nothing is left on disk by now, but only the bulk load sets this mark. The counts staying at
    // 4 show that neither call read a triple twice.
    EXPECT_TRUE(JnAllTriplesLoaded());
    JNPostLoadTriples();
    EXPECT_EQ(JnTriplesRead(), 4);
    EXPECT_EQ(TriplesInTable(), 4);
}

TEST_F(TripleLoadingTest, ATripleWhoseTargetIsLookedUpBeforeConnectingIsInTheTargetsChain)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIsEnt, NewObj("Order")));
    WriteModel();
    ReadModel();
    pCustomer = Find("Customer");
    JnObj* pOrder = Find("Order");
    ASSERT_TRUE(pCustomer && pOrder);
    // Read but not connected: the target is found by asking whether the triple is stored.
    ASSERT_EQ(pCustomer->LoadTriples(0), 1);
    JnTriple* pIs = pCustomer->pkGetLoadedTriples();
    ASSERT_TRUE(pIs);
    EXPECT_EQ(pIs->pobjGetTarget(), nullptr);
    // This question has a side effect: to answer it the triple looks up its target and keeps the
    // pointer.
    EXPECT_TRUE(pIs->fIsAllStored());
    EXPECT_EQ(pIs->pobjGetTarget(), pOrder);
    pCustomer->Connect();
    EXPECT_TRUE(pIs->fIsConnected());
    // Connecting must not take a target that is already set as a sign that the triple is in the
    // chain. It has to be entered there, and just once.
    EXPECT_EQ(Chain(pOrder), std::vector<JnTriple*>{pIs});
}

TEST_F(TripleLoadingTest, ChainsOfMoreThanAThousandObjectsOnDiskAreBuiltByOneBulkLoad)
{
    // The two counts lie on either side of the limit: with 1000 objects on disk the chain is found
    // by scanning, with 1001 all the triples are loaded at once.
    for (int n : {1000, 1001}) {
        NewModel();
        JnObj* pTarget = NewObj("Target");
        NewObj("Elsewhere");
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(NewTrp(NewObj(("E" + std::to_string(i)).c_str()), pk_VERB_EntIsEnt, pTarget));
        WriteModel();
        ReadModel();
        ASSERT_EQ(JnObjsOnDisk().iGetLength(), n);
        // Nothing points at Elsewhere, so its empty chain shows what the search alone does to the
        // list of objects on disk.
        EXPECT_TRUE(Chain(Find("Elsewhere")).empty());
        if (n == 1000) {
            EXPECT_FALSE(JnAllTriplesLoaded()) << n;
            // A scan reads in only the objects that have a triple pointing at the one asked about.
            // Here there are none, so all 1000 remain on disk until Target is asked for.
            EXPECT_EQ(JnObjsOnDisk().iGetLength(), 1000);
            EXPECT_EQ(Chain(Find("Target")).size(), 1000u);
        } else {
            EXPECT_TRUE(JnAllTriplesLoaded()) << n;
            EXPECT_EQ(JnObjsOnDisk().iGetLength(), 0);
            // Every hundredth object of the 1001, its share rounded to tens.
            std::vector<std::string> expected = {"Loading triples"};
            // Object 0 gives 0%, object 100 gives 9.99%, shown as 10%, and object 1000 gives
            // 99.9%, shown as 100%. That makes eleven steps between the opening text and the
            // closing one.
            for (int iPct = 0; iPct <= 100; iPct += 10)
                expected.push_back("Loading triples " + std::to_string(iPct) + "%");
            // The last report carries no text, given either as null or as an empty string.
            expected.push_back("");
            EXPECT_EQ(progress, expected);
            EXPECT_EQ(Chain(Find("Target")).size(), 1001u);
        }
    }
}

TEST_F(TripleLoadingTest, UnknownVerbsArePassedOverAndReported)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder));
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIncludesEnt, pOrder));
    WriteModel([](JnObjRecord& record) {
        // Only the written record gets the undefined verb, so the fault first shows when the
        // customer's triples are read back.
        if (record.fIsTriple() && record.iGetVerbId() == pk_VERB_EntIncludesEnt->iGetId()) record.SetVerbId(9999);
    });
    ReadModel();
    pCustomer = Find("Customer");
    cb().messages.clear();
    ASSERT_TRUE(pCustomer->pkGetTriples());
    // One bad record does not spoil the load: the triple after or before it is still read and is
    // the only one counted.
    EXPECT_EQ(pCustomer->TripleCount(), 1);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownVerb});
    EXPECT_EQ(cb().messages[0].iDisplayMode, 1);
    EXPECT_EQ(cb().messages[0].strText,
              "E-GRP-1633:Verb ID 9999 undefined, for object, 'Entity: Customer'. Ensure your verb table is "
              "current for this model.");
}

TEST_F(TripleLoadingTest, ATripleTargetWithoutItsSourceFieldsAsksForTheBulkLoad)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnTriple* pIs = NewTrp(pOrder, pk_VERB_EntIsEnt, pCustomer);
    ASSERT_TRUE(pIs && NewTrp(pIs, pk_VERB_TrpStopTrp, pIs));
    // This gives Customer something on disk that reading Order's triples would not touch, so that
    // the bulk load can be told from an ordinary one.
    NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder);
    WriteModel([](JnObjRecord& record) {
        if (record.fIsTriple() && record.iGetVerbId() == pk_VERB_TrpStopTrp->iGetId()) {
            // A triple that is the target of another is found through the object it starts from.
            // With source type and surrogate at 0 there is nowhere to look for it, and the loader
            // has to fall back on reading everything.
            record.SetTrgSrcType(0);
            record.SetTrgSrcSur(0);
        }
    });
    ReadModel();
    ASSERT_EQ(JnObjsOnDisk().iGetLength(), 2);
    ASSERT_TRUE(Find("Order")->pkGetTriples());
    EXPECT_TRUE(JnAllTriplesLoaded());
    // The request is cleared once it has been carried out; otherwise the full load would still be
    // pending.
    EXPECT_FALSE(JnFullLoadRequested());
    // Nobody asked for the customer's triples, so their being read proves that the bulk load ran.
    EXPECT_EQ(Find("Customer")->rlOnDisk(), 0);
}

TEST_F(TripleLoadingTest, ReferenceMarksALibraryObjectItsScopeAndWhatItScopes)
{
    AddLibrary(7, "LIB");
    auto Read = [&](const char* pszName, JnObjType* pType, int iNumber, JnObj* pScope) {
        JnObjRecord record;
        record.SetTypeId(pType->iGetId());
        record.SetName(pszName);
        record.surSetSurrogate(Sur(7, iNumber));
        record.SetStored(1);
        if (pScope) {
            record.surSetScopeSur(pScope->surGetSurrogate());
            record.SetScopeTypeId(pScope->iGetTypeId());
        }
        // LoadObj takes the object over from the record with only the surrogate of its scope, and
        // Connect turns that into a pointer. The scope therefore has to be read before what it
        // scopes, as the calls below do.
        JnObj* pObj = mdl().LoadObj(pType, record);
        pObj->Connect();
        return pObj;
    };
    JnObj* pEntity = Read("Shared", pk_TYPE_Entity, 1, nullptr);
    JnObj* pTable = Read("SHARED", pk_TYPE_Table, 2, pEntity);
    JnObj* pOtherTable = Read("OTHER", pk_TYPE_Table, 3, pEntity);
    EXPECT_EQ(pTable->pobjGetScope(), pEntity);
    // Only SHARED is referenced. The mark goes up to its scope, the entity, and from there down to
    // OTHER, which was never named.
    pTable->Reference();
    for (JnObj* p : {pEntity, pTable, pOtherTable}) EXPECT_TRUE(p->fIsReferenced()) << p->pszGetName();
    // The local model's own objects are never marked.
    JnObj* pOwn = NewObj("Own");
    pOwn->Reference();
    EXPECT_FALSE(pOwn->fIsReferenced());
    // A triple to a library object marks it.
    JnObj* pLone = Read("Lone", pk_TYPE_Entity, 4, nullptr);
    ASSERT_TRUE(NewTrp(pOwn, pk_VERB_EntIsEnt, pLone));
    EXPECT_TRUE(pLone->fIsReferenced());
}

TEST_F(TripleLoadingTest, ReplacingMovesTheModifiedLargeProperties)
{
    JnObj* pOld = NewObj("Client");
    JnObj* pNew = NewObj("Customer");
    ASSERT_TRUE(pOld && pNew);
    auto Add = [](JnObj* pObj, PropType eType, bool fModified) {
        auto* pProp = new JnPlainLargeProperty(eType, pObj);
        // fIsModified answers a reference, so the flag is set by assigning to the call. It decides
        // below which properties move.
        pProp->fIsModified() = fModified ? 1 : 0;
        pObj->AddLongProperty(pProp);
        return pProp;
    };
    JnLargeProperty* pNarrative = Add(pOld, LP_NARRATIVE, true);
    JnLargeProperty* pComment = Add(pOld, LP_COMMENT, true);
    Add(pOld, LP_LABEL, false);
    JnLargeProperty* pKept = Add(pNew, LP_PICTURE, false);
    Add(pNew, LP_COMMENT, false);
    EXPECT_EQ(pOld->fReplaceBy(pNew), 1);
    // The old object's chain ends up empty although only the modified properties moved: its
    // unmodified label is dropped and must not turn up at the replacement.
    EXPECT_EQ(pOld->pkGetLargePropertyChain(), nullptr);
    // The modified ones belong to the replacement now, the comment in place of its own.
    std::vector<JnLargeProperty*> chain;
    for (JnLargeProperty* p = pNew->pkGetLargePropertyChain(); p; p = p->Next()) chain.push_back(p);
    // Narrative and comment come from the old object and the picture was there before. A fourth
    // would mean that the replacement's own comment had been left beside the one that moved in.
    EXPECT_EQ(chain.size(), 3u);
    EXPECT_EQ(pNew->pkFindLargeProperty(LP_NARRATIVE, 0), pNarrative);
    EXPECT_EQ(pNew->pkFindLargeProperty(LP_COMMENT, 0), pComment);
    EXPECT_EQ(pNew->pkFindLargeProperty(LP_PICTURE, 0), pKept);
    EXPECT_EQ(pNew->pkFindLargeProperty(LP_LABEL, 0), nullptr);
    for (JnLargeProperty* p : {pNarrative, pComment}) {
        // A moved property has to name its new owner both by pointer and by surrogate.
        EXPECT_EQ(p->pobjGetObject(), pNew);
        EXPECT_EQ(p->surGetSurrogate(), pNew->surGetSurrogate());
    }
}

TEST_F(TripleLoadingTest, ReplacingMovesTriplesScopeesAndPointingTriples)
{
    JnObj* pOld = NewObj("Client");
    JnObj* pNew = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    // The three kinds of tie are set up here: a triple that points at the old object, one that
    // starts from it, and an object in its scope.
    JnTriple* pPointing = NewTrp(pOrder, pk_VERB_EntIsEnt, pOld);
    JnTriple* pOwn = NewTrp(pOld, pk_VERB_EntIncludesEnt, pOrder);
    JnObj* pTable = NewObj("CLIENT", pk_TYPE_Table, pOld);
    ASSERT_TRUE(pPointing && pOwn && pTable);
    EXPECT_EQ(pOld->fReplaceBy(pNew), 1);
    EXPECT_FALSE(pOld->fIsStored());
    // The old object remains as a signpost: no longer stored, but holding the surrogate of its
    // replacement, so that a lookup by the old surrogate can be led on to the new object.
    EXPECT_EQ(pOld->surGetReplacedBy(), pNew->surGetSurrogate());
    EXPECT_EQ(pPointing->pobjGetTarget(), pNew);
    // The pointing triple has to leave the old chain as it enters the new one, or it would be
    // reached from both objects.
    EXPECT_EQ(Chain(pNew), std::vector<JnTriple*>{pPointing});
    EXPECT_TRUE(Chain(pOld).empty());
    EXPECT_EQ(pOwn->pobjGetSource(), pNew);
    EXPECT_EQ(pNew->pkGetTriples(), pOwn);
    EXPECT_EQ(pOld->pkGetTriples(), nullptr);
    EXPECT_EQ(pTable->pobjGetScope(), pNew);
    EXPECT_EQ(pNew->pkGetScopedChain()->pkGetObj(), pTable);
    EXPECT_TRUE(pNew->fIsChangedSinceExtracted());
    // The replaced object is found as its replacement.
    EXPECT_EQ(pk_TYPE_Entity->FindStoredObject(pOld->surGetSurrogate()), pNew);

    // By a constant only the pointing triples move.
    JnObj* pFunction = NewObj("Print", pk_TYPE_Function);
    JnObj* pYes = NewObj("Yes", pk_TYPE_System);
    JnObj* pNo = NewObj("No", pk_TYPE_System);
    // The triple points at the constant No, so after the replacement the function's answer reads
    // Yes.
    JnTriple* pImpl = NewTrp(pFunction, pk_VERB_FncImplementSys, pNo);
    ASSERT_TRUE(pImpl);
    EXPECT_EQ(pNo->fReplaceBy(pYes), 1);
    EXPECT_EQ(pImpl->pobjGetTarget(), pYes);

    // The recorder collects failed assertions, so the call with null can be checked for both its
    // answer of 0 and the single assertion it raises.
    AssertRecorder asserts;
    EXPECT_EQ(pNew->fReplaceBy(nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].iLine, 2595);
}

TEST_F(TripleLoadingTest, ATakeAnswersWhatItKeptInOrderAndATakeInsideItOnlyItsOwn)
{
    const char* names[] = {"A10", "B20", "C30", "D40", "E50"};
    std::vector<JnObj*> objs;
    for (const char* psz : names) {
        JnObj* pObj = NewObj(psz);
        ASSERT_TRUE(pObj);
        // Each object gets a distinct, rising place, 10 to 50, before it enters the list, because
        // the list finds its objects by place.
        pObj->rlAddr() = static_cast<LONG>(10 * (objs.size() + 1));
        objs.push_back(pObj);
    }
    JnObjsOnDiskList list;
    for (JnObj* pObj : objs) list.AddToTail(pObj);
    std::vector<JnObj*> seen, inner, innerSeen;
    // The callback's answer says whether TakeEach returns the object; either way the object leaves
    // the list. The outer take runs over A10, B20 and C30. It never meets D40, removed during the
    // step for B20, nor E50, which the inner take has used up.
    const std::vector<JnObj*> kept = list.TakeEach([&](JnObj* pObj) {
        seen.push_back(pObj);
        if (pObj == objs[1]) list.Remove(objs[3]);
        if (pObj == objs[2]) {
            // The inner take starts with C30, the object the outer one is working on, and goes on
            // to E50. It refuses C30 for its own result, which does not keep the outer take from
            // answering it.
            inner = list.TakeEach([&](JnObj* p) {
                innerSeen.push_back(p);
                return p != objs[2];
            });
            // What the outer take already passed is out of the list.
            list.Remove(objs[0]);
        }
        return pObj != objs[1];
    });
    EXPECT_EQ(seen, (std::vector<JnObj*>{objs[0], objs[1], objs[2]}));
    EXPECT_EQ(innerSeen, (std::vector<JnObj*>{objs[2], objs[4]}));
    EXPECT_EQ(inner, (std::vector<JnObj*>{objs[4]}));
    // Removing A10 from inside the callback came too late to matter: it had been passed and kept
    // already. B20 is missing because the callback refused it.
    EXPECT_EQ(kept, (std::vector<JnObj*>{objs[0], objs[2]}));
    EXPECT_EQ(list.iGetLength(), 0);
    // The list starts again from nothing.
    list.AddToTail(objs[0]);
    EXPECT_EQ(list.iGetLength(), 1);
    list.Remove(objs[0]);
    EXPECT_EQ(list.iGetLength(), 0);
}

TEST_F(TripleLoadingTest, ObjectsTakenOutOfTheListAreNeverReadAgainWhenOthersAreFoundByPlace)
{
    // Places from the start of a file and from far in it, two-digit and nine-digit.
    const LONG places[] = {0, 74, 148, 99999926, 100000000, 2147483000};
    std::vector<JnObj*> objs;
    JnObjsOnDiskList list;
    for (size_t i = 0; i < std::size(places); ++i) {
        RyString strName(("P" + std::to_string(i)).c_str());
        objs.push_back(new JnObj(strName, *pk_TYPE_Entity, nullptr, -static_cast<LONG>(i + 1)));
        // The place is set before the object is added, since the list goes by it from then on.
        objs.back()->rlAddr() = places[i];
        list.AddToTail(objs.back());
    }
    // Taken out, and gone: the list keeps only their places, which every later search passes.
    for (size_t i : {1u, 3u, 4u}) {
        list.Remove(objs[i]);
        // The object is really freed, so a later search that still looked into it would read
        // released memory. The null left in objs also keeps the final loop from deleting it twice.
        delete objs[i];
        objs[i] = nullptr;
    }
    EXPECT_EQ(list.iGetLength(), 3);
    std::vector<JnObj*> seen;
    list.ForEach([&](JnObj* p) { seen.push_back(p); });
    // Of the places 0 to 5, those numbered 1, 3 and 4 were taken out, which leaves 0, 2 and 5 in
    // their old order.
    EXPECT_EQ(seen, (std::vector<JnObj*>{objs[0], objs[2], objs[5]}));
    // An object at a place the list holds for one taken out is not that one.
    RyString strStranger("Q");
    JnObj stranger(strStranger, *pk_TYPE_Entity, nullptr, -99);
    // The stranger shares the place 99999926 with the deleted fourth object. Removing it must
    // neither match that leftover place nor lower the count of 3.
    stranger.rlAddr() = places[3];
    list.Remove(&stranger);
    EXPECT_EQ(list.iGetLength(), 3);
    list.Remove(objs[5]);
    // The second removal finds nothing and must not count again: the length goes from 3 to 2, not
    // to 1.
    list.Remove(objs[5]);
    EXPECT_EQ(list.iGetLength(), 2);
    const std::vector<JnObj*> kept = list.TakeEach([](JnObj*) { return true; });
    EXPECT_EQ(kept, (std::vector<JnObj*>{objs[0], objs[2]}));
    EXPECT_EQ(list.iGetLength(), 0);
    // The list never frees its objects, so the test does. Deleting the null entries has no effect.
    for (JnObj* p : objs) delete p;
}
