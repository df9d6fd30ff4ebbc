// Panels, reports and pages: the verbs of each class, the designer, the panel library's
// data accessor, the layout property, regions and their questions, the keyed store, the
// panels a panel inherits from, regions loaded from triples and inherited references mapped.
#include "testsupport/model_fixture.h"

#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnentvw.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "testsupport/tempdir.h"
#include "testsupport/testcallbacks.h"
#include "testsupport/testquerystore.h"
#include "resources/ids/localmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// An accessor that answers with what it is given and records what it is asked.
class RecordingAccessor : public JnLargePropertyDataAccessor {
public:
    RecordingAccessor(JnObj* pOwner, std::vector<std::string>& calls, WORD wUsage)
        : JnLargePropertyDataAccessor(pOwner), m_calls(calls)
    {
        m_wUsage = wUsage;
    }
    // The comma operator records the call and then yields the value. The results differ from the 0
    // or null of a panel without an accessor, so a forwarded answer can be told from a default
    // one.
    int fUpgrade() override { return m_calls.push_back("fUpgrade"), 7; }
    int fNeedsUpgrade() override { return m_calls.push_back("fNeedsUpgrade"), 1; }
    // Returning i + 1 shows that the argument arrived: 4 must come back as 5.
    int fUpgradeLargeProperty(int i) override { return m_calls.push_back("fUpgradeLargeProperty"), i + 1; }
    void* pkCreateDataInstance(int, int) override { return m_calls.push_back("pkCreateDataInstance"), this; }
    void DeleteDataInstance(int) override { m_calls.push_back("DeleteDataInstance"); }
    void FlushUnusedDataInstance() override { m_calls.push_back("FlushUnusedDataInstance"); }
    // Lets a test end the use that the constructor's wUsage declared, while the accessor is still
    // attached to its panel.
    void SetUsage(WORD w) { m_wUsage = w; }

private:
    // A reference to the test's own vector, which must outlive each call recorded through it.
    std::vector<std::string>& m_calls;
};

// Copies the pointers in list order, so comparing with a vector checks the order as well as the
// content.
std::vector<JnObj*> Items(const JnContainer<JnObj>& c) { return {c.begin(), c.end()}; }

int Count(const std::vector<std::string>& calls, const char* pszName)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), pszName));
}
} // namespace

class PanelObjectTest : public ModelTest {
protected:
    JnPnlObj* Panel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        // Gives null when the object made is not a JnPnlObj, which is why several tests assert the
        // result before using it.
        return dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
    }
};

TEST_F(PanelObjectTest, EachClassNamesItsOwnVerbsAndDefaultRegion)
{
    struct Case {
        JnObjType* pType;
        // The order matters to the rows below: the three display verbs for view, field and
        // attribute, then the three continuation verbs in the same order, then the region verb.
        JnVerb *pVw, *pFld, *pAtr, *pVwCont, *pFldCont, *pAtrCont, *pRegion;
        const char* pszDefault;
    } cases[] = {
        {pk_TYPE_Panel, pk_VERB_PnlDisplaysVw, pk_VERB_PnlDisplaysFld, pk_VERB_PnlDisplaysAtr, pk_VERB_TrpForAvwVar,
         pk_VERB_TrpForAflVar, pk_VERB_TrpForAatVar, pk_VERB_PnlRegionVar, "Panel"},
        {pk_TYPE_Report, pk_VERB_RptPrintsVw, pk_VERB_RptPrintsFld, pk_VERB_RptPrintsAtr, pk_VERB_TrpForRvwVar,
         pk_VERB_TrpForRptVar, pk_VERB_TrpForRatVar, pk_VERB_RptRegionVar, "Report"},
        {pk_TYPE_Page, pk_VERB_PgeDisplaysVw, pk_VERB_PgeDisplaysFld, pk_VERB_PgeDisplaysAtr, pk_VERB_TrpForWvwVar,
         pk_VERB_TrpForWflVar, pk_VERB_TrpForWatVar, pk_VERB_PgeRegionVar, "Page"},
    };
    for (const Case& c : cases) {
        JnPnlObj* p = Panel("P", c.pType);
        ASSERT_TRUE(p) << c.pszDefault;
        EXPECT_EQ(p->uGetMenuId(), 1027u);
        EXPECT_EQ(p->pkGetVwVerb(), c.pVw);
        EXPECT_EQ(p->pkGetFldVerb(), c.pFld);
        EXPECT_EQ(p->pkGetAtrVerb(), c.pAtr);
        EXPECT_EQ(p->pkGetVwContVerb(), c.pVwCont);
        EXPECT_EQ(p->pkGetFldContVerb(), c.pFldCont);
        EXPECT_EQ(p->pkGetAtrContVerb(), c.pAtrCont);
        EXPECT_EQ(p->pkGetRegionVerb(), c.pRegion);
        EXPECT_STREQ(p->pszGetDefaultRegionName(), c.pszDefault);
        EXPECT_EQ(p->iCanEditDiagram(), kTxtMenuDeviceDesigner);
        p->EditDiagram();
    }
    // EditDiagram ran once for each of the three classes, and each time the designer window was
    // requested through the callbacks.
    EXPECT_EQ(Count(cb().calls, "pkCreateWinPnlRpt"), 3);
}

TEST_F(PanelObjectTest, TheDataInstanceGoesToTheAccessorAndWithoutOneNothingHappens)
{
    std::vector<std::string> calls;
    RecordingAccessor* pAccessor = nullptr;
    // The callback runs while Panel makes the object, and the assignment inside the lambda keeps
    // the accessor for the test to reach later.
    cb().createDataAccessor = [&](JnObj* pObj) { return pAccessor = new RecordingAccessor(pObj, calls, 2); };
    JnPnlObj* p = Panel("WITH");
    ASSERT_TRUE(p);
    // The accessor returns its own address, so anything but null shows that the panel passed the
    // call on.
    EXPECT_NE(p->pkCreateDataInstance(1, static_cast<PanelLoadMethod>(0)), nullptr);
    p->DeleteDataInstance(1);
    p->FlushUnusedDataInstance();
    EXPECT_EQ(p->fUpgrade(), 7);
    EXPECT_EQ(p->fNeedsUpgrade(), 1);
    EXPECT_EQ(p->fUpgradeLargeProperty(4), 5);
    EXPECT_EQ(p->wGetUsage(), 2);
    // The list fixes the order and that each call was forwarded once. wGetUsage is missing from it
    // because RecordingAccessor does not record that question.
    EXPECT_EQ(calls, (std::vector<std::string>{"pkCreateDataInstance", "DeleteDataInstance", "FlushUnusedDataInstance",
                                               "fUpgrade", "fNeedsUpgrade", "fUpgradeLargeProperty"}));
    // Unused again, so that the model's end deletes it.
    pAccessor->SetUsage(0);

    cb().createDataAccessor = nullptr;
    // With the callback cleared this report gets no accessor: results become null or 0, and the
    // two void calls must simply return.
    JnPnlObj* pBare = Panel("WITHOUT", pk_TYPE_Report);
    ASSERT_TRUE(pBare);
    EXPECT_EQ(pBare->pkCreateDataInstance(1, static_cast<PanelLoadMethod>(0)), nullptr);
    pBare->DeleteDataInstance(1);
    pBare->FlushUnusedDataInstance();
    EXPECT_EQ(pBare->fUpgrade(), 0);
    EXPECT_EQ(pBare->fNeedsUpgrade(), 0);
    EXPECT_EQ(pBare->fUpgradeLargeProperty(4), 0);
    EXPECT_EQ(pBare->wGetUsage(), 0);
}

TEST_F(PanelObjectTest, TheLayoutPropertySkipsTheObjectsOwnEditCheck)
{
    JnPnlObj* p = Panel("FOREIGN");
    ASSERT_TRUE(p);
    // The permission and the user surrogate together make fCanEdit(0, 1) false. The assertion
    // below confirms it, since the two getters could not be told apart on an editable panel.
    p->SetPermission(1, 0, 0);
    p->rsurGetUserSur() = Sur(1, 9);
    ASSERT_FALSE(p->fCanEdit(0, 1));
    // The same property id gives null through the general getter, which respects the edit check,
    // and a property through the panel's own getter, which does not.
    EXPECT_EQ(p->pkGetLargeProperty(LP_PANEL), nullptr);
    EXPECT_NE(p->pkGetPanelLargeProperty(LP_PANEL), nullptr);
}

TEST_F(PanelObjectTest, RegionsAreMadeOncePerVariableAndTheirTripleOnlyFromAnEditablePanel)
{
    JnPnlObj* p = Panel("P");
    JnObj* pVar = NewObj("REGION", pk_TYPE_Variable);
    JnObj* pOther = NewObj("OTHER", pk_TYPE_Variable);
    // The first call makes both the region and the triple from the panel to the variable; the
    // repeated calls below must find that same region by its variable.
    JnRegion* pRegion = p->pkCreateRegionAndTriple(p, pVar);
    ASSERT_TRUE(pRegion);
    EXPECT_EQ(pRegion->pobjGetVariable(), pVar);
    EXPECT_EQ(pRegion->pobjGetPanel(), p);
    EXPECT_TRUE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pVar));
    EXPECT_EQ(p->pkCreateRegionAndTriple(p, pVar), pRegion);
    EXPECT_EQ(p->pkGetCreateRegion(pVar), pRegion);
    EXPECT_EQ(p->pkGetRegion(pVar), pRegion);

    // A panel that may not be edited still gets its region, without the triple.
    p->SetPermission(1, 0, 0);
    p->rsurGetUserSur() = Sur(1, 9);
    // The missing triple is no failure of the call: the caller still gets a usable region.
    JnRegion* pOtherRegion = p->pkCreateRegionAndTriple(p, pOther);
    ASSERT_TRUE(pOtherRegion);
    EXPECT_FALSE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pOther));
    JnContainer<JnRegion> regions;
    p->GetCtRegion(regions);
    // Both regions are listed, with or without a triple, and the one made first is at the head.
    EXPECT_EQ(regions.iGetLength(), 2);
    EXPECT_EQ(regions.PeekHead(), pRegion);

    // Flushing empties the region list, so a lookup by variable gives null again and region
    // pointers taken before must not be used afterwards.
    p->FlushPropStore();
    EXPECT_EQ(p->pkGetRegion(pVar), nullptr);
    EXPECT_EQ(p->rkGetRegion().iGetLength(), 0);
}

TEST_F(PanelObjectTest, RegionQuestionsOverLocalIncludes)
{
    JnPnlObj* p = Panel("P");
    JnObj* pVar = NewObj("REGION", pk_TYPE_Variable);
    JnObj* pNoRegion = NewObj("NONE", pk_TYPE_Variable);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    JnObj* pField2 = NewObj("G", pk_TYPE_Field);
    JnObj* pEnt = NewObj("E");
    JnObj* pView = NewObj("V", pk_TYPE_View, pEnt);
    JnObj* pUnknownView = NewObj("W", pk_TYPE_View, pEnt);
    // The region is made without a triple; the questions below depend just on what is included by
    // hand.
    JnRegion* pRegion = p->pkGetCreateRegion(pVar);
    pRegion->AddLocalIncludeObject(pField);
    pRegion->AddLocalIncludeObject(pView);
    pRegion->AddLocalIncludeObject(pField2);
    pRegion->AddLocalIncludeObject(pView); // a view is among the views once

    // Despite its prefix the result is a count, here 4: the two fields and the view twice. The
    // list of views, in contrast, holds the view once.
    EXPECT_EQ(pRegion->fHasLocalObjs(), 4);
    JnContainer<JnObj> out;
    EXPECT_EQ(pRegion->iGetCtObjView(out), 1);
    // The container is used again and its old content replaced: the view collected by the call
    // before is not among the two fields.
    EXPECT_EQ(pRegion->iGetCtObj(out), 2);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pField, pField2}));
    EXPECT_TRUE(pRegion->fHasObject(pField));
    // fHasObject asks for an object shown in the region, which an included view is not;
    // fHasObjectReference also accepts the view itself.
    EXPECT_FALSE(pRegion->fHasObject(pView));
    EXPECT_TRUE(pRegion->fHasObjectReference(pView));
    EXPECT_FALSE(pRegion->fHasObjectReference(pUnknownView));
    // The field was included beside the view and not through it, so the view does not have it.
    EXPECT_FALSE(p->fViewHasObject(pVar, pView, pField));

    EXPECT_EQ(p->iGetCtObjNotInView(pVar, &out), 2);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pField, pField2}));
    // Zero means that the region has the view but shows nothing from it; -1, as on the next line,
    // means that the region does not have the view.
    EXPECT_EQ(p->iGetCtObjInView(pVar, pView, &out), 0);
    EXPECT_EQ(p->iGetCtObjInView(pVar, pUnknownView, &out), -1);

    // Without a region the container is left as it is.
    out.AddToTail(pField);
    EXPECT_EQ(p->iGetCtObjInView(pNoRegion, pView, &out), -1);
    EXPECT_EQ(p->iGetCtObjNotInView(pNoRegion, &out), -1);
    // Still the one entry put in above: clearing would have given 0. So a caller must look for -1
    // before reading the container.
    EXPECT_EQ(out.iGetLength(), 1);
    EXPECT_FALSE(p->fViewHasObject(pNoRegion, pView, pField));
}

TEST_F(PanelObjectTest, ARegionPrintsItsVariableAndLocalIncludes)
{
    TempDir dir;
    JnPnlObj* p = Panel("P");
    JnRegion* pRegion = p->pkGetCreateRegion(NewObj("REGION", pk_TYPE_Variable));
    pRegion->AddLocalIncludeObject(NewObj("F", pk_TYPE_Field));
    std::string strPath = dir.File("print");
    {
        // This descriptor ends with its block, before the path is opened again for reading.
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "wb"));
        pRegion->Print(file);
    }
    JnFileDesc file;
    ASSERT_TRUE(file.fOpen(strPath.c_str(), "rb"));
    std::string strLine;
    ASSERT_TRUE(file.fReadString(strLine));
    // The line read keeps its newline. The region is indented by one tab and the objects in it by
    // two.
    EXPECT_EQ(strLine, "\tRegion : REGION\n");
    ASSERT_TRUE(file.fReadString(strLine));
    EXPECT_EQ(strLine, "\t\tObject : F\n");
}

TEST_F(PanelObjectTest, TheKeyedStoreFindsTheFirstListOfAKey)
{
    JnObj* pA = NewObj("A", pk_TYPE_Field);
    JnObj* pB = NewObj("B", pk_TYPE_Field);
    JnPnlObj* p = Panel("P");
    // This is the panel's own store, taken by reference, so what is added here is what GetCtRegion
    // and fGetRegion see below.
    JnKeyedCtStore& store = p->rkGetKeyedStore();
    // pkAddCt makes a new list even when the key is taken, so key 5 now has two. pkFindCt and
    // pkAddUniqueCt both settle on the first.
    JnKeyedCtObj* pFirst = store.pkAddCt(5);
    JnKeyedCtObj* pSecond = store.pkAddCt(5);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(store.pkFindCt(5), pFirst);
    EXPECT_EQ(store.pkAddUniqueCt(5), pFirst);
    // For key 5 the element goes into the first of the two lists. Key 6 has no list yet, so adding
    // to it makes one, which fGetRegion finds below.
    store.AddElement(5, pA);
    store.AddElement(6, pB);
    EXPECT_EQ(Items(*pFirst), (std::vector<JnObj*>{pA}));

    JnKeyedCtStore copy;
    p->GetCtRegion(copy);
    // The copy has lists of its own, not pointers to the store's lists, so it can outlast a
    // removal from the store.
    EXPECT_NE(copy.pkFindCt(5), pFirst);
    JnKeyedCtObj six(0);
    // The list passed in was built with key 0; the key asked for is the first argument, and the
    // list is filled with the objects found under it.
    EXPECT_TRUE(p->fGetRegion(6, six));
    EXPECT_EQ(Items(six), (std::vector<JnObj*>{pB}));
    EXPECT_FALSE(p->fGetRegion(7, six));

    // Removes the first list of the key and no more, so the second list becomes the one found.
    // pFirst must not be used from here on.
    EXPECT_TRUE(store.fRemove(5));
    EXPECT_EQ(store.pkFindCt(5), pSecond);
    EXPECT_FALSE(store.fRemove(7));
    JnContainer<JnObj> out;
    // The copy was taken before the removal and still answers for key 5 with the object of the
    // first list.
    EXPECT_TRUE(copy.fGetCt(5, out));
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pA}));
}

TEST_F(PanelObjectTest, ThePanelsInheritedFromAreTheRealAncestorsOtherThanItself)
{
    ASSERT_TRUE(pk_VERB_PnlIsPnl);
    JnPnlObj* pBase = Panel("BASE");
    JnPnlObj* pMiddle = Panel("MIDDLE");
    JnPnlObj* pHeir = Panel("HEIR");
    JnPnlObj* pAlone = Panel("ALONE");
    // The chain is HEIR to MIDDLE to BASE, one triple for each step; there is no direct triple
    // from HEIR to BASE.
    ASSERT_TRUE(NewTrp(pMiddle, pk_VERB_PnlIsPnl, pBase));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pMiddle));
    auto pStore = TestQueryStores::Make();
    JnContainer<JnObj> out;
    EXPECT_TRUE(pHeir->fGetBaseObjects(pStore.get(), out));
    // The nearest ancestor comes first, and the panel asked is not in its own list.
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pMiddle, pBase}));
    // The container still holds the two ancestors of HEIR; a panel without ancestors must leave it
    // empty.
    pAlone->fGetBaseObjects(pStore.get(), out);
    EXPECT_EQ(out.iGetLength(), 0);

    AssertRecorder asserts;
    // A null query store is reported through one assertion and answered with 0.
    EXPECT_EQ(pHeir->fGetBaseObjects(nullptr, out), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Object\\Pobj");
}

TEST_F(PanelObjectTest, APanelWhoseLayoutIsInUseOutlivesTheClearingOfItsType)
{
    std::vector<std::string> calls;
    // A usage of 1 marks the layout as in use. The callback is cleared before the second panel is
    // made, so that one has no accessor and counts as unused.
    cb().createDataAccessor = [&](JnObj* pObj) { return new RecordingAccessor(pObj, calls, 1); };
    JnPnlObj* pUsed = Panel("USED");
    cb().createDataAccessor = nullptr;
    JnPnlObj* pIdle = Panel("IDLE");
    ASSERT_TRUE(pUsed && pIdle);
    LONG lBefore = JnPnlObj::s_pAllocator->lGetLiveCount();
    pk_TYPE_Panel->Clear();
    // Both panels leave the type but one object is freed, so the live count drops by one.
    EXPECT_EQ(JnPnlObj::s_pAllocator->lGetLiveCount(), lBefore - 1);
    EXPECT_EQ(pk_TYPE_Panel->FindObject(pUsed->surGetSurrogate()), nullptr);
    // The panel can no longer be found through its type, yet its pointer remains good and its
    // usage unchanged.
    EXPECT_EQ(pUsed->wGetUsage(), 1);
    // The panel library deletes what it still uses.
    delete pUsed;
}

TEST_F(PanelObjectTest, AViewIncludedByHandShowsItsFieldsFromIt)
{
    // The manager must live for the whole test, because the view's fields are found by query both
    // here and when the region is asked.
    RyQueryStoreMgr mgr;
    JnObj* pEntity = NewObj("Order");
    JnObj* pNumber = NewObj("OrderNo", pk_TYPE_Field);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    JnObj* pLoose = NewObj("Loose", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntKnownFld, pNumber));
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntHasFld, pAmount));
    JnObj* pView = NewObj("V", pk_TYPE_View, pEntity);
    JnObj* pVar = NewObj("REGION", pk_TYPE_Variable);
    ASSERT_TRUE(pView && pVar);
    std::vector<JnObj*> viewFields;
    {
        // The client lives in a block of its own, so the test has given it up before the region
        // makes its queries.
        RyQueryStoreClient client(0);
        JnContainer<JnObj> fields;
        // The query fills the container as the temporary is constructed. Its result, in its own
        // order, is the expected value below, so the test does not fix an order itself.
        JnQryVwHasFld(client->pkQueryReal(pView), &fields, static_cast<RyVarClass>(0));
        viewFields = Items(fields);
    }
    ASSERT_EQ(viewFields.size(), 2u);

    JnPnlObj* p = Panel("P");
    JnRegion* pRegion = p->pkGetCreateRegion(pVar);
    pRegion->AddLocalIncludeObject(pLoose);
    pRegion->AddLocalIncludeObject(pView);
    JnContainer<JnObj> out;
    // The view alone was included by hand, yet the answer is its two fields, in the order the
    // query gave them.
    EXPECT_EQ(p->iGetCtObjInView(pVar, pView, &out), 2);
    EXPECT_EQ(Items(out), viewFields);
    EXPECT_TRUE(p->fViewHasObject(pVar, pView, pAmount));
    EXPECT_FALSE(p->fViewHasObject(pVar, pView, pLoose));
    // The loose field is the only object outside the view; the view's two fields are not counted
    // here.
    EXPECT_EQ(p->iGetCtObjNotInView(pVar, &out), 1);
    EXPECT_EQ(Items(out), (std::vector<JnObj*>{pLoose}));
    // Includes are counted as they were made, one field and one view, not as the three fields they
    // show.
    EXPECT_EQ(pRegion->fHasLocalObjs(), 2);
    // A field that is shown through an included view counts as an object of the region, although
    // it was never included itself.
    EXPECT_TRUE(pRegion->fHasObject(pNumber));
}

class PanelRegionLoadTest : public PanelObjectTest {
protected:
    void SetUp() override
    {
        PanelObjectTest::SetUp();
        // Made after the base fixture's set-up and released before its tear-down, so the manager
        // lives within the life of the model.
        m_pMgr = std::make_unique<RyQueryStoreMgr>();
    }
    void TearDown() override
    {
        // Resetting an empty pointer does nothing, so a test may already have released the manager
        // itself.
        m_pMgr.reset();
        PanelObjectTest::TearDown();
    }
    // Each region's variable with the objects shown in it, by variable name.
    static std::map<std::string, std::vector<JnObj*>> Regions(JnPnlObj* p)
    {
        std::map<std::string, std::vector<JnObj*>> out;
        for (JnRegion* pRegion : p->rkGetRegion()) {
            JnContainer<JnObj> objects;
            pRegion->iGetCtObj(objects);
            // Keyed by name, the result does not depend on the order of the regions. Two variables
            // of the same name would share one entry, so the tests give them different names.
            out[pRegion->pobjGetVariable()->pszGetName()] = Items(objects);
        }
        return out;
    }
    JnObj* Variable(const char* pszName)
    {
        // Gives null when there is no such variable, which the tests use to show that a load did
        // or did not make one.
        return pk_TYPE_Variable->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }

    std::unique_ptr<RyQueryStoreMgr> m_pMgr;
};

TEST_F(PanelRegionLoadTest, LoadingTheRegionsAssignsEachDisplayedItemAndGivesTheSameRegionsTwice)
{
    // Without this the load would have to ask before making the default region's variable, as the
    // report and page test shows.
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    JnPnlObj* p = Panel("P");
    JnObj* pHeader = NewObj("HEADER", pk_TYPE_Variable);
    JnObj* pLines = NewObj("LINES", pk_TYPE_Variable);
    JnObj* pNamed = NewObj("NAMED", pk_TYPE_Field);
    JnObj* pLoose = NewObj("LOOSE", pk_TYPE_Field);
    ASSERT_TRUE(p && pHeader && pLines && pNamed && pLoose);
    ASSERT_TRUE(NewTrp(p, pk_VERB_PnlRegionVar, pHeader));
    JnTriple* pShowNamed = NewTrp(p, pk_VERB_PnlDisplaysFld, pNamed);
    // The display triple is itself the source of a second triple that names the variable. That
    // places NAMED in LINES, although the panel has no region triple for LINES.
    ASSERT_TRUE(pShowNamed && NewTrp(pShowNamed, pk_VERB_TrpForAflVar, pLines));
    JnTriple* pShowLoose = NewTrp(p, pk_VERB_PnlDisplaysFld, pLoose);
    ASSERT_TRUE(pShowLoose);
    // The default region's variable must not exist yet, or the test could not show that the load
    // makes it.
    ASSERT_EQ(Variable("Panel"), nullptr);

    p->LoadPropStore();
    // HEADER comes from the region triple and stays empty, LINES comes from the continuation of
    // NAMED, and Panel takes LOOSE, which has no continuation.
    const std::map<std::string, std::vector<JnObj*>> expected{{"HEADER", {}}, {"LINES", {pNamed}}, {"Panel", {pLoose}}};
    EXPECT_EQ(Regions(p), expected);
    // The item without a continuation got one to the default region's variable, made for it,
    // and the panel names its new regions.
    JnObj* pDefault = Variable("Panel");
    ASSERT_TRUE(pDefault);
    EXPECT_TRUE(mdl().fHasTriple(pShowLoose, pk_VERB_TrpForAflVar, pDefault));
    EXPECT_TRUE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pLines));
    EXPECT_TRUE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pDefault));
    for (JnRegion* pRegion : p->rkGetRegion()) EXPECT_TRUE(pRegion->fObjLoaded());

    p->LoadPropStore();
    // The second load also meets the triples written by the first one. They must lead to the
    // regions already there, so the count stays at 3.
    EXPECT_EQ(Regions(p), expected);
    EXPECT_EQ(p->rkGetRegion().iGetLength(), 3);
}

TEST_F(PanelRegionLoadTest, AReportsItemsGoToTheReportRegionAndNoneWhenItsVariableCannotBeMade)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    JnPnlObj* pReport = Panel("R", pk_TYPE_Report);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    // The field has no continuation and no variable called "Report" exists, so the load has to
    // make the variable before it can place the field.
    ASSERT_TRUE(pReport && pField && NewTrp(pReport, pk_VERB_RptPrintsFld, pField));
    pReport->LoadPropStore();
    EXPECT_EQ(Regions(pReport), (std::map<std::string, std::vector<JnObj*>>{{"Report", {pField}}}));

    // Asking is needed and no window can ask: the item is left without a region.
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 1);
    JnPnlObj* pPage = Panel("W", pk_TYPE_Page);
    ASSERT_TRUE(pPage && NewTrp(pPage, pk_VERB_PgeDisplaysFld, pField));
    pPage->LoadPropStore();
    // Not even an empty default region is left behind, and the load ends normally.
    EXPECT_EQ(pPage->rkGetRegion().iGetLength(), 0);
    EXPECT_EQ(Variable("Page"), nullptr);
}

TEST_F(PanelRegionLoadTest, AnInheritedRegionTripleGivesTheHeirARegionOfTheBasesVariable)
{
    // Panels own no variables, so the heir sees the base's variable itself, not one of its own.
    JnPnlObj* pBase = Panel("BASE");
    JnPnlObj* pHeir = Panel("HEIR");
    // The third argument makes the variable a child of BASE; the last check depends on this
    // ownership.
    JnObj* pOwn = NewObj("OWN", pk_TYPE_Variable, pBase);
    ASSERT_TRUE(pBase && pHeir && pOwn);
    ASSERT_TRUE(NewTrp(pBase, pk_VERB_PnlRegionVar, pOwn));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pBase));
    pHeir->LoadPropStore();
    // The heir has no region triple of its own, so its one region comes through the inheritance
    // triple.
    ASSERT_EQ(pHeir->rkGetRegion().iGetLength(), 1);
    EXPECT_EQ(pHeir->rkGetRegion().PeekHead()->pobjGetVariable(), pOwn);
    JnContainer<JnObj> underHeir;
    // Nothing was created below the heir: the search for variables it owns finds none.
    EXPECT_EQ(pk_TYPE_Variable->FindObject(pHeir, underHeir), 0);
}

TEST_F(PanelRegionLoadTest, TheLocalModelsOwnTriplesGiveRegionsLoadedOnlyForDisplayedItems)
{
    JnPnlObj* p = Panel("P");
    JnObj* pHeader = NewObj("HEADER", pk_TYPE_Variable);
    JnObj* pLines = NewObj("LINES", pk_TYPE_Variable);
    // The default region's variable is there beforehand, so the local load needs to create no
    // object to place LOOSE.
    JnObj* pDefault = NewObj("Panel", pk_TYPE_Variable);
    JnObj* pNamed = NewObj("NAMED", pk_TYPE_Field);
    JnObj* pLoose = NewObj("LOOSE", pk_TYPE_Field);
    ASSERT_TRUE(p && pHeader && pLines && pDefault && pNamed && pLoose);
    ASSERT_TRUE(NewTrp(p, pk_VERB_PnlRegionVar, pHeader));
    JnTriple* pShowNamed = NewTrp(p, pk_VERB_PnlDisplaysFld, pNamed);
    ASSERT_TRUE(pShowNamed && NewTrp(pShowNamed, pk_VERB_TrpForAflVar, pLines));
    JnTriple* pShowLoose = NewTrp(p, pk_VERB_PnlDisplaysFld, pLoose);
    ASSERT_TRUE(pShowLoose);

    p->LoadLocalPropStore();
    EXPECT_EQ(Regions(p),
              (std::map<std::string, std::vector<JnObj*>>{{"HEADER", {}}, {"LINES", {pNamed}}, {"Panel", {pLoose}}}));
    // No displayed item was assigned to HEADER, so its region exists but is not marked as loaded;
    // the item in LINES marks that one.
    EXPECT_FALSE(p->pkGetRegion(pHeader)->fObjLoaded());
    EXPECT_TRUE(p->pkGetRegion(pLines)->fObjLoaded());
    // The local load still writes the missing continuation for LOOSE, but unlike LoadPropStore it
    // does not add a region triple for LINES.
    EXPECT_TRUE(mdl().fHasTriple(pShowLoose, pk_VERB_TrpForAflVar, pDefault));
    EXPECT_FALSE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pLines));

    // One region at a time: with its triple, loaded.
    JnObj* pFooter = NewObj("FOOTER", pk_TYPE_Variable);
    JnObj* pTotal = NewObj("TOTAL", pk_TYPE_Field);
    ASSERT_TRUE(pFooter && pTotal);
    JnTriple* pShowTotal = NewTrp(p, pk_VERB_PnlDisplaysFld, pTotal);
    // Added after the load, so no region shows TOTAL until CreateLoadRegion is called for its
    // variable.
    ASSERT_TRUE(pShowTotal && NewTrp(pShowTotal, pk_VERB_TrpForAflVar, pFooter));
    p->CreateLoadRegion(p, pFooter);
    EXPECT_EQ(Regions(p)["FOOTER"], (std::vector<JnObj*>{pTotal}));
    // A loaded object included again by hand stays once, and what follows keeps its place.
    JnRegion* pRegion = p->pkGetRegion(pFooter);
    pRegion->AddLocalIncludeObject(pTotal);
    pRegion->AddLocalIncludeObject(pLoose);
    JnContainer<JnObj> alone;
    // TOTAL was loaded from its triple and then included again, yet counts once and keeps the
    // first place. LOOSE follows it, which makes two.
    EXPECT_EQ(pRegion->iGetObjectsNotInView(&alone), 2);
    EXPECT_EQ(Items(alone), (std::vector<JnObj*>{pTotal, pLoose}));
    EXPECT_TRUE(mdl().fHasTriple(p, pk_VERB_PnlRegionVar, pFooter));
}

TEST_F(PanelRegionLoadTest, AReferenceIsMappedOnceAndFieldsThroughTheirRegion)
{
    // A scoped panel is mapped by the query engine onto its heir.
    JnObj* pEntity = NewObj("Order");
    // The entity as third argument gives BASE an owner, which makes it the scoped kind of panel
    // that this test needs.
    JnPnlObj* pBase = dynamic_cast<JnPnlObj*>(NewObj("BASE", pk_TYPE_Panel, pEntity));
    JnPnlObj* pHeir = Panel("HEIR");
    JnObj* pVar = NewObj("REGION", pk_TYPE_Variable);
    JnObj* pField = NewObj("F", pk_TYPE_Field);
    ASSERT_TRUE(pBase && pHeir && pVar && pField);
    JnTriple* pShow = NewTrp(pBase, pk_VERB_PnlDisplaysFld, pField);
    ASSERT_TRUE(pShow && NewTrp(pShow, pk_VERB_TrpForAflVar, pVar));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pBase));

    // From the panel itself unchanged; null for nothing.
    EXPECT_EQ(pHeir->pobjMapObjectReference(pBase, pHeir, pVar), pBase);
    // The second argument is the panel in which the reference stands. Here it is BASE, so the null
    // reference, not an equal panel, decides the result and the one report.
    AssertRecorder asserts;
    EXPECT_EQ(pHeir->pobjMapObjectReference(nullptr, pBase, pVar), nullptr);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Object\\Pobj");

    // A field goes through its variable's region, whose mappings load once; without a region
    // it is itself.
    EXPECT_EQ(pHeir->pobjMapObjectReference(pField, pBase, pVar), pField);
    // Creating the region does not load its mappings; the first field mapped through it does. No
    // mapping exists for this field, so it comes back unchanged either way.
    JnRegion* pRegion = pHeir->pkGetCreateRegion(pVar);
    EXPECT_FALSE(pRegion->fObjMappingLoaded());
    EXPECT_EQ(pHeir->pobjMapObjectReference(pField, pBase, pVar), pField);
    EXPECT_TRUE(pRegion->fObjMappingLoaded());

    // Another object is mapped by the query engine once: without any store the cache still
    // answers, until the regions are flushed.
    EXPECT_EQ(pHeir->pobjMapObjectReference(pBase, pBase, pVar), pHeir);
    // With the manager gone no query can run, so the repeated answer can come only from what the
    // panel remembered.
    m_pMgr.reset();
    EXPECT_EQ(pHeir->pobjMapObjectReference(pBase, pBase, pVar), pHeir);
    pHeir->FlushPropStore();
    // The flush also discards the remembered mappings. With no store to ask, the reference comes
    // back unmapped, as BASE instead of HEIR.
    EXPECT_EQ(pHeir->pobjMapObjectReference(pBase, pBase, pVar), pBase);
}

TEST_F(PanelRegionLoadTest, TheViewsAreTheTargetsOfThePanelsTriplesMadeReal)
{
    JnPnlObj* p = Panel("P");
    JnObj* pEntity = NewObj("Order");
    JnObj* pFirst = NewObj("V1", pk_TYPE_View, pEntity);
    JnObj* pSecond = NewObj("V2", pk_TYPE_View, pEntity);
    ASSERT_TRUE(p && pFirst && pSecond);
    ASSERT_TRUE(NewTrp(p, pk_VERB_PnlDisplaysVw, pFirst));
    ASSERT_TRUE(NewTrp(p, pk_VERB_PnlDisplaysVw, pSecond));
    JnContainer<JnObj> views;
    // A foreign entry is put in first: GetViews must empty the container, or the result would have
    // three entries instead of two.
    views.AddToTail(p);
    p->GetViews(views);
    std::vector<JnObj*> got = Items(views);
    // Both lists are sorted by address because the test does not rely on the order in which the
    // views are returned.
    std::sort(got.begin(), got.end());
    std::vector<JnObj*> want{pFirst, pSecond};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}
