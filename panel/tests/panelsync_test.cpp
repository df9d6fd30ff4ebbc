// Panels in step with the model (region elements for the panel object's region variables,
// the resynchronisation and its failure when a base panel went) and laid out (the stacking
// arrangement and the default layout engine).
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutitem.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/panellayout.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Checks the region elements of a panel against the variables its object links in the model, then
// checks where the two layout algorithms put elements. A region (type 3) carries its variable in
// property 67, and the model's side is a pk_VERB_PnlRegionVar link; loading, PrepareAfterLoad and
// fReSync bring the two together. The layout tests write sizes to property 1, run Layout or a
// RyPanelLayoutItem, and read positions from property 0, whose flags tell a computed position from
// an own one. Objects and links are usually made before the data instance, because loading acts on
// them.
class PanelSyncTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
    }
    void TearDown() override
    {
        // Many tests have already deleted the instance by now, so this call has to cope with an
        // object that has none left. The steps after it undo SetUp in reverse order.
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlObj* Object(const char* pszName)
    {
        auto* p = dynamic_cast<JnPnlObj*>(NewObj(pszName, pk_TYPE_Panel));
        if (p) m_objects.push_back(p);
        return p;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName = nullptr)
    {
        // The parent's own panel makes the element, so parent and child belong to the same panel;
        // the name is set before the element joins the tree.
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        if (pszName) p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    static void SetVariable(JnPnlElem* pRegion, JnObj* pVariable)
    {
        JnSvJnObj value;
        value.SetObj(pVariable);
        // A failing ASSERT leaves only this helper: the failure is recorded, but the calling test
        // goes on.
        ASSERT_TRUE(pRegion->fSetPropertyValue(67, &value, nullptr));
    }
    static JnObj* VariableOf(JnPnlElem* pRegion)
    {
        // The store value is owned here and freed on return; only the object pointer read from it
        // goes out. A missing value, or one of another type, gives null.
        std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(67);
        auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
        return pValue ? pValue->pobjGetObj() : nullptr;
    }
    // The panel's region elements that are not deleted.
    static std::vector<JnPnlElem*> Regions(JnPanel* pPanel)
    {
        // The result is a separate list in child order, so a caller can delete regions while
        // walking it without disturbing the child list being read.
        std::vector<JnPnlElem*> out;
        for (JnPnlElem* p : pPanel->rkGetChildren())
            if (p->eGetType() == 3 && p->fIsValid() && !p->fIsDeleted()) out.push_back(p);
        return out;
    }
    static JnDevPair Pos(JnPnlElem* p) { return LayoutPair(p, 0, {-1, -1}); }

    std::vector<JnPnlObj*> m_objects;
};
} // namespace

TEST_F(PanelSyncTest, PreparationKeepsOneRegionForEachLinkedVariable)
{
    struct Case {
        const char* pszName;
        int nRegionsBefore; // region elements for the variable made before preparing
        bool fLinked;       // the panel object links the variable
        bool fOwnValues;    // the unlinked region holds a value stamped in another level
        size_t nAfter;      // regions left shown
    };
    // Linked variables end with one region whether they began with none (one is made), one (kept)
    // or two (the surplus one goes). A region whose variable is not linked and which has no base
    // ends with none.
    const Case cases[] = {
        {"linked, no region", 0, true, false, 1},
        {"linked, two regions", 2, true, false, 1},
        {"linked, one region", 1, true, false, 1},
        {"unlinked region without base", 1, false, false, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The counter gives each round its own names, such as "Panel 1" with "Var 1", so the text
        // search below can only match the variable of its own round.
        const std::string strPanel = std::string("Panel ") + std::to_string(++i);
        JnPnlObj* pObj = Object(strPanel.c_str());
        const std::string strVar = "Var " + std::to_string(i);
        JnObj* pVariable = NewObj(strVar.c_str(), pk_TYPE_Variable, pObj);
        ASSERT_NE(pVariable, nullptr) << c.pszName;
        if (c.fLinked) {
            // Linked before the instance is made, so both the load and the later preparation find
            // the link.
            ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlRegionVar, pVariable)) << c.pszName;
        }
        JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_BASE);
        ASSERT_NE(pPanel, nullptr) << c.pszName;
        // The base load made what the model asks; start from the case's own regions.
        for (JnPnlElem* p : Regions(pPanel)) pPanel->fDelete(p, 1);
        // All these regions show the same variable, so a count of 2 gives the preparation a true
        // duplicate to remove.
        for (int n = 0; n < c.nRegionsBefore; ++n) SetVariable(Add(pPanel, 3), pVariable);
        // Called directly on a panel that is already loaded, so the pass starts from exactly the
        // regions set up above.
        pPanel->PrepareAfterLoad();
        const std::vector<JnPnlElem*> regions = Regions(pPanel);
        ASSERT_EQ(regions.size(), c.nAfter) << c.pszName;
        if (c.nAfter == 1) {
            EXPECT_EQ(VariableOf(regions[0]), pVariable) << c.pszName;
            // Only a region made by the preparation has been given a text; those added by hand
            // above have none to compare.
            if (c.nRegionsBefore == 0) {
                RyString strRef;
                GetObjEmbeddedRef(pVariable, strRef);
                JnProperty* pText = regions[0]->pkGetProperty(5);
                ASSERT_NE(pText, nullptr) << c.pszName;
                // The property creates a store value of its own matching type, which the copy then
                // fills; the pointer here owns it.
                std::unique_ptr<JnStoreValue> pOwn(pText->pkCreateStoreValueInstance());
                ASSERT_TRUE(regions[0]->fCopyOwnPropertyValue(5, pOwn.get())) << c.pszName;
                // One byte more than the text for the closing null: a text of 5 characters gets 6
                // bytes, and an empty one still gets 1.
                std::vector<char> buf(static_cast<size_t>(pOwn->iGetTextLength()) + 1, '\0');
                pOwn->fCopyStringValue(buf.data());
                // The reference shows as the variable's name.
                EXPECT_NE(std::string(buf.data()).find(strVar), std::string::npos) << c.pszName;
                EXPECT_NE(std::string(strRef.c_str()).find(strVar), std::string::npos);
            }
        }
        pObj->DeleteDataInstance(0);
    }
}

TEST_F(PanelSyncTest, ResynchronisingFollowsTheModelOnlyWhenItChanged)
{
    JnPnlObj* pObj = Object("Order Panel");
    JnObj* pFirst = NewObj("Order", pk_TYPE_Variable, pObj);
    JnObj* pSecond = NewObj("Customer", pk_TYPE_Variable, pObj);
    ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlRegionVar, pFirst));
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_TRUE(pPanel->fReSync(0));
    ASSERT_EQ(Regions(pPanel).size(), 1u);
    // Unchanged: a second resynchronisation does nothing; it would have emptied the undo list.
    ASSERT_TRUE(pPanel->fBeginUndoStep());
    // Set through the user interface's setter inside an open step, so the change lands on the undo
    // list, which then serves as the witness for the next call.
    ASSERT_TRUE(Regions(pPanel)[0]->fUISetPropertyValue(5, "Order Header", 1));
    pPanel->EndUndoStep();
    // Proves the list holds something first; otherwise an empty list after the resynchronisation
    // would say nothing about it.
    ASSERT_FALSE(pPanel->fIsUndoListEmpty());
    EXPECT_TRUE(pPanel->fReSync(0));
    EXPECT_FALSE(pPanel->fIsUndoListEmpty());
    // The model changed: the new link gets its region.
    ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlRegionVar, pSecond));
    EXPECT_TRUE(pPanel->fReSync(0));
    std::vector<JnObj*> shown;
    for (JnPnlElem* p : Regions(pPanel)) shown.push_back(VariableOf(p));
    // The comparison covers order as well as content: the region for the new link comes after the
    // one already there.
    EXPECT_EQ(shown, (std::vector<JnObj*>{pFirst, pSecond}));
    // The building flag may be raised during the work but must be down again on return, after a
    // failure too, as the next test checks.
    EXPECT_FALSE(pPanel->fGetFlag(JnPanel::kFlagBuilding));
    pObj->DeleteDataInstance(0);
}

TEST_F(PanelSyncTest, ABasePanelDeletedFailsTheResynchronisationButLeavesAPanelThatLaysOut)
{
    JnPnlObj* pRoot = Object("Root Panel");
    JnPnlObj* pHeir = Object("Heir Panel");
    {
        JnPanel* pPanel = pRoot->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        JnObj* pVariable = NewObj("Root Var", pk_TYPE_Variable, pRoot);
        ASSERT_TRUE(NewTrp(pRoot, pk_VERB_PnlRegionVar, pVariable));
        JnPnlElem* pRegion = Add(pPanel, 3, "Root Region");
        SetVariable(pRegion, pVariable);
        // The region has to be saved before the instance goes, since the heir's panel is expected
        // to show it by name further down.
        ASSERT_TRUE(pPanel->fSave());
        pRoot->DeleteDataInstance(1);
    }
    // The link is kept in a variable because it is removed later, while the heir's panel is open,
    // which cuts that panel off from its base.
    JnTriple* pIs = NewTrp(pHeir, pk_VERB_PnlIsPnl, pRoot);
    ASSERT_NE(pIs, nullptr);
    JnPanel* pPanel = pHeir->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pPanel->pkGetElementByName(3, "Root Region", pPanel), nullptr);
    JnObj* pOwnVar = NewObj("Own Var", pk_TYPE_Variable, pHeir);
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlRegionVar, pOwnVar));
    JnPnlElem* pOwn = Add(pPanel, 3, "Own Region");
    SetVariable(pOwn, pOwnVar);
    ASSERT_NE(pIs->pkRemoveTriple(), nullptr);
    // Emptied here so that the message found below can only come from the resynchronisation.
    cb().messages.clear();
    EXPECT_FALSE(pPanel->fReSync(0));
    EXPECT_TRUE(cb().HasMessage(kMsgPnlBaseDeleted));
    EXPECT_FALSE(pPanel->fGetFlag(JnPanel::kFlagBuilding));
    // The inherited region is tied to no base element any more (a region follows the level
    // it was made in, and an unstamped one stays); the panel still lays out.
    JnPnlElem* pInherited = pPanel->pkGetElementByName(3, "Root Region", pPanel);
    if (pInherited && pInherited->fIsValid()) {
        EXPECT_EQ(pInherited->rkGetAllBases().iGetLength(), 0);
    }
    pPanel->Layout(0, 0);
    int f = 0;
    // Only the flags matter here; the value returned is dropped at once. PF_COMPUTED shows that
    // the layout reached this region in spite of the failed resynchronisation.
    pOwn->ReadValue(0, &f);
    EXPECT_TRUE(f & PF_COMPUTED);
    // The first region of the stack stands at (12, 8). That is the inherited one if it survived,
    // otherwise the heir's own.
    EXPECT_EQ(Pos(pInherited && pInherited->fIsValid() ? pInherited : pOwn), (JnDevPair{12, 8}));
    pHeir->DeleteDataInstance(0);
}

TEST_F(PanelSyncTest, TheStackingPutsRegionsUnderEachOther)
{
    JnPnlObj* pObj = Object("Stack Panel");
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pA = Add(pPanel, 3, "A");
    JnPnlElem* pB = Add(pPanel, 3, "B");
    JnPnlElem* pHidden = Add(pPanel, 3, "Hidden");
    JnPnlElem* pC = Add(pPanel, 3, "C");
    // Grid regions take a size of their own on Windows panels.
    for (JnPnlElem* p : {pA, pB, pC, pHidden}) ASSERT_TRUE(p->fSetPropertyValue(45, static_cast<LONG>(1)));
    SetLayoutPair(pA, 1, 100, 30);
    SetLayoutPair(pB, 1, 100, 50);
    SetLayoutPair(pC, 1, 100, 20);
    // Property 32 at 0 hides the region, which stands between B and C in child order.
    ASSERT_TRUE(pHidden->fSetPropertyValue(32, static_cast<LONG>(0)));
    pPanel->Layout(0, 0);
    EXPECT_EQ(Pos(pA), (JnDevPair{12, 8}));
    // B starts below A: top 8, A's height 30 and a spacing of 8 make 46.
    EXPECT_EQ(Pos(pB), (JnDevPair{12, 8 + 30 + 8}));
    int f = 0;
    pA->ReadValue(0, &f);
    EXPECT_TRUE(f & PF_COMPUTED);
    // A hidden region is not laid out: no laid-out mark.
    EXPECT_EQ(lLayoutRead(pA, 152), 1);
    EXPECT_EQ(lLayoutRead(pHidden, 152), 0);
    // C follows the hidden region; only its place below B is checked, not the exact offset.
    EXPECT_GT(Pos(pC).y, Pos(pB).y);
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelSyncTest, TheAlgorithmOfARequestChoosesStackingOrTheEngine)
{
    // Written out rather than assumed, because the same key decides further down whether algorithm
    // 1 runs the engine or stacks.
    SetDefault("Panel", "Original Default Layout", 0);
    JnPnlObj* pObj = Object("Choice Panel");
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    SetLayoutPair(pPanel, 1, 400, 300);
    JnPnlElem* pA = Add(pPanel, 3, "A");
    JnPnlElem* pB = Add(pPanel, 3, "B");
    for (JnPnlElem* p : {pA, pB}) ASSERT_TRUE(p->fSetPropertyValue(45, static_cast<LONG>(1)));
    SetLayoutPair(pA, 1, 100, 30);
    SetLayoutPair(pB, 1, 100, 50);
    // Algorithm 0 stacks: layout positions only.
    pPanel->Layout(0, 0);
    int f = 0;
    pA->ReadValue(0, &f);
    EXPECT_FALSE(f & PF_OWN);
    // Algorithm 1 runs the engine: own positions from the start point (twice the unit, 0),
    // the regions apart by the region spacing.
    pPanel->Layout(1, 1);
    pA->ReadValue(0, &f);
    EXPECT_TRUE(f & PF_OWN);
    EXPECT_EQ(Pos(pA), (JnDevPair{8, 0}));
    // The engine starts at y = 0, not 8 as the stacking does, so B stands at 0 + 30 + 8 = 38.
    EXPECT_EQ(Pos(pB), (JnDevPair{8, 30 + 8}));
    // With the option set, algorithm 1 stacks as well; the key stays in the profile.
    SetDefault("Panel", "Original Default Layout", 1);
    // The engine run left A a position of its own. Without this reset PF_OWN would still be set
    // from that run and the check below could not tell which algorithm ran.
    ResetLayoutValue(pA, 0);
    // The second argument is the algorithm. It is 1 here as in the engine run above, and only the
    // option makes the outcome differ.
    pPanel->Layout(0, 1);
    pA->ReadValue(0, &f);
    EXPECT_FALSE(f & PF_OWN);
    // Put back to 0, since the key outlives this panel.
    SetDefault("Panel", "Original Default Layout", 0);
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelSyncTest, TheEngineLaysOutRegionsFieldsLabelsAndButtons)
{
    JnPnlObj* pObj = Object("Engine Panel");
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    SetLayoutPair(pPanel, 1, 400, 300);
    ASSERT_TRUE(pPanel->fSetPropertyValue(142, static_cast<LONG>(1)));
    // The load may already have given the panel a button bar, so one is added only when none is
    // found; the buttons must sit in a single bar.
    JnPnlElem* pBar = pPanel->pkGetElementByType(35, pPanel);
    if (!pBar) pBar = Add(pPanel, 35);
    JnPnlElem* pOk = Add(pBar, 5, "OK");
    JnPnlElem* pCancel = Add(pBar, 5, "Cancel");
    SetLayoutPair(pOk, 1, 50, 14);
    SetLayoutPair(pCancel, 1, 50, 14);
    // Cancel starts with a position of its own at (1, 1). That it ends up under OK shows that
    // buttons are moved even in a run without a reset.
    SetLayoutPair(pCancel, 0, 1, 1);
    {
        // Without regions: no region positions, the buttons move along the right edge.
        RyPanelLayoutItem item(pPanel, 1, 0);
        RECT out;
        item.LayoutAt(out, nullptr, 0, 0);
    }
    // The buttons are 50 wide on a panel 400 wide; less the further 13 and 10 that gives X = 327.
    const int X = 400 - 13 - 10 - 50;
    EXPECT_EQ(Pos(pOk), (JnDevPair{X, 10}));
    // Cancel follows OK's top 10, height 14 and a gap of 10, at y = 34.
    EXPECT_EQ(Pos(pCancel), (JnDevPair{X, 10 + 14 + 10}));

    JnPnlElem* pRegion = Add(pPanel, 3, "Region");
    // A place the engine would not choose for a first region, so it is plain afterwards whether
    // the position was kept or replaced.
    SetLayoutPair(pRegion, 0, 300, 300);
    JnPnlElem* pBare = Add(pRegion, 23, "Bare");
    JnPnlElem* pBareData = Add(pBare, 19);
    SetLayoutPair(pBareData, 1, 40, 12);
    SetLayoutPair(pBare, 1, 40, 12);
    {
        // The last argument is the reset: 0 leaves positions that elements hold themselves, 1 in
        // the later block lets the engine replace them. Each item lives in its own block and is
        // gone before the panel is changed or read again.
        RyPanelLayoutItem item(pPanel, 1, 0);
        RECT out;
        item.LayoutAt(out, nullptr, 0, 0);
    }
    // The region keeps its own position without a reset; a field without labels has its data
    // at its margins.
    EXPECT_EQ(Pos(pRegion), (JnDevPair{300, 300}));
    EXPECT_EQ(Pos(pBareData), (JnDevPair{0, 0}));
    {
        RyPanelLayoutItem item(pPanel, 1, 1);
        RECT out;
        item.LayoutAt(out, nullptr, 0, 0);
    }
    // After the reset the same region drops (300, 300) and goes to the engine's start point.
    EXPECT_EQ(Pos(pRegion), (JnDevPair{8, 0}));
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelSyncTest, WrappedVerticalRegionsStartANewColumnRightOfEverythingPlaced)
{
    JnPnlObj* pObj = Object("Wrap Panel");
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    // Of the height of 119, 19 is not available to the regions, which leaves 100 to fill before a
    // new column starts.
    SetLayoutPair(pPanel, 1, 400, 19 + 100);
    ASSERT_TRUE(pPanel->fSetPropertyValue(149, static_cast<LONG>(1)));
    JnPnlElem* pA = Add(pPanel, 3, "A");
    JnPnlElem* pB = Add(pPanel, 3, "B");
    JnPnlElem* pC = Add(pPanel, 3, "C");
    for (JnPnlElem* p : {pA, pB, pC}) ASSERT_TRUE(p->fSetPropertyValue(45, static_cast<LONG>(1)));
    // A takes 0 to 60. B starts at 60 + 8 = 68 and ends at 98, which still fits in 100. C would
    // start at 98 + 8 = 106 and so has to wrap. A is wider than B, so the new column shows whether
    // the widest region counts (8 + 120 = 128) or just the last one (8 + 80 = 88).
    SetLayoutPair(pA, 1, 120, 60);
    SetLayoutPair(pB, 1, 80, 30);
    SetLayoutPair(pC, 1, 90, 40);
    {
        RyPanelLayoutItem item(pPanel, 1, 1);
        RECT out;
        item.LayoutAt(out, nullptr, 0, 0);
    }
    EXPECT_EQ(Pos(pA), (JnDevPair{8, 0}));
    EXPECT_EQ(Pos(pB), (JnDevPair{8, 68}));
    // C would pass the height (100): a new column right of the widest so far (8 + 120 + 0).
    EXPECT_EQ(Pos(pC), (JnDevPair{8 + 120, 0}));
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelSyncTest, AnInheritedRegionStaysWhileItsBaseLinksTheVariable)
{
    JnPnlObj* pRoot = Object("Root Panel");
    JnPnlObj* pHeir = Object("Heir Panel");
    JnObj* pVariable = NewObj("Root Var", pk_TYPE_Variable, pRoot);
    ASSERT_TRUE(NewTrp(pRoot, pk_VERB_PnlRegionVar, pVariable));
    {
        JnPanel* pPanel = pRoot->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        // The region is tied to the variable the root links, then saved, so the heir inherits a
        // region whose link exists one panel further up.
        SetVariable(Add(pPanel, 3, "Root Region"), pVariable);
        ASSERT_TRUE(pPanel->fSave());
        pRoot->DeleteDataInstance(1);
    }
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pRoot));
    JnPanel* pPanel = pHeir->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    // The heir links nothing itself: the inherited region is kept, and no second one made.
    const std::vector<JnPnlElem*> regions = Regions(pPanel);
    // A count of 0 would mean the region was dropped as unlinked, and 2 that another was made for
    // the same variable. An unlinked region without a base is removed, as the table of cases above
    // shows; here the base's link saves it.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_EQ(regions[0]->rkGetName(), "Root Region");
    EXPECT_FALSE(regions[0]->fIsBase());
    pHeir->DeleteDataInstance(0);
}

TEST_F(PanelSyncTest, AnUnlinkedRegionWithValuesOfAnotherLevelIsOnlyHidden)
{
    JnPnlObj* pObj = Object("Level Panel");
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pHere = Add(pPanel, 3, "Here");
    JnPnlElem* pLater = Add(pPanel, 3, "Later");
    // Both show variables the panel object does not link.
    SetVariable(pHere, NewObj("Here Var", pk_TYPE_Variable, pObj));
    SetVariable(pLater, NewObj("Later Var", pk_TYPE_Variable, pObj));
    // Explicitly shown beforehand, so that its being hidden at the end is the preparation's doing.
    ASSERT_TRUE(pLater->fSetPropertyValue(32, static_cast<LONG>(1)));
    std::unique_ptr<JnStoreValue> pStamp = pLater->ReadValue(41);
    ASSERT_NE(pStamp, nullptr);
    // The stamp is changed inside the store value read out above, and takes effect on the element
    // only when it is written back on the next line. Its level becomes one more than that of the
    // current group model, so the region counts as made later than the level being worked on.
    static_cast<JnEnv*>(pStamp->pvGetValue())->surLevel = mdl().surGetLevelSur(mdl().iGetGrpMdlId()) + 1;
    ASSERT_TRUE(pLater->fSetPropertyValue(41, pStamp.get(), nullptr));
    pPanel->PrepareAfterLoad();
    // Either outcome counts as gone: the element no longer valid, or still valid but marked
    // deleted.
    EXPECT_FALSE(pHere->fIsValid() && !pHere->fIsDeleted());
    // Made in a later level: kept, but hidden.
    EXPECT_TRUE(pLater->fIsValid());
    // Valid and deleted together is what hidden means here; Regions leaves such an element out
    // although it still exists.
    EXPECT_TRUE(pLater->fIsDeleted());
    pObj->DeleteDataInstance(1);
}

TEST_F(PanelSyncTest, MigrationAppliesTheEngineToPanelsThatAskForItOnLoad)
{
    SetDefault("Migration", "PanelMigration", 1);
    // The reset follows each change of the default, here and at the end, so that the migration
    // starts afresh from the value just written.
    ResetPanelMigration();
    std::vector<std::string> failures;
    // The service holds a reference to the failures list, which therefore has to be declared
    // first: locals are destroyed in reverse order, so the list outlives the service.
    RyScriptedModalService modal([&](const std::string& str) { failures.push_back(str); });
    struct Case {
        const char* pszName;
        bool fOwn;    // 156 is the panel's own (else inherited from a default)
        int iAnswer;  // the question's answer when asked
        bool fEngine; // the regions get positions of their own
    };
    const Case cases[] = {
        {"own, Yes", true, IDYES, true},
        {"own, No", true, IDNO, false},
    };
    for (const Case& c : cases) {
        JnPnlObj* pObj = Object(c.pszName);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        pPanel->SetCurrentFilter(nullptr);
        SetLayoutPair(pPanel, 1, 400, 300);
        JnPnlElem* pA = Add(pPanel, 3, "A");
        ASSERT_TRUE(pA->fSetPropertyValue(45, static_cast<LONG>(1)));
        SetLayoutPair(pA, 1, 100, 30);
        ASSERT_TRUE(pPanel->fSetPropertyValue(156, static_cast<LONG>(1)));
        // Loaded once: the question is for a panel not yet laid out.
        modal.Message("Apply Panel Layout on Load", c.iAnswer);
        // Creating the instance with 0 does not load it, and the question is asked only for a
        // panel in this state.
        ASSERT_FALSE(pPanel->fIsLoaded());
        // The algorithm passed is 0, which would stack. Answering Yes makes the engine run all the
        // same, and A gets a position of its own; answering No leaves the stacking, and PF_OWN
        // stays clear.
        pPanel->Layout(1, 0);
        int f = 0;
        pA->ReadValue(0, &f);
        EXPECT_EQ((f & PF_OWN) != 0, c.fEngine) << c.pszName;
        pObj->DeleteDataInstance(1);
    }
    // What the modal service objected to in either round is collected and reported here, with the
    // first complaint as the text.
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front());
    SetDefault("Migration", "PanelMigration", 0);
    ResetPanelMigration();
}

TEST_F(PanelSyncTest, ReportBandsStackByTheirHeights)
{
    auto* pObj = dynamic_cast<JnPnlObj*>(NewObj("Stack Report", pk_TYPE_Report));
    ASSERT_NE(pObj, nullptr);
    m_objects.push_back(pObj);
    JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetCurrentFilter(nullptr);
    JnPnlElem* pHeader = Add(pPanel, 3, "Header");
    JnPnlElem* pDetail = Add(pPanel, 3, "Detail");
    JnPnlElem* pFooter = Add(pPanel, 3, "Footer");
    // Heights in twips (15 to a pixel); the stacking adds them in pixels with the spacing.
    ASSERT_TRUE(pHeader->fSetPropertyValue(73, static_cast<LONG>(300)));
    // In pixels the header is 300 / 15 = 20 high and the detail 600 / 15 = 40; the footer's height
    // is not set, as nothing stands below it.
    ASSERT_TRUE(pDetail->fSetPropertyValue(73, static_cast<LONG>(600)));
    pPanel->Layout(0, 0);
    const int iSpacing = pPanel->pkGetDevice()->dimGetRegionSpacing().y;
    EXPECT_EQ(LayoutPair(pHeader, 69, {-1, -1}).y, 0);
    // The sum is made in pixels and then turned into twips. With a spacing of 8, for example,
    // Detail would start at 28 * 15 = 420 and Footer at 76 * 15 = 1140.
    EXPECT_EQ(LayoutPair(pDetail, 69, {-1, -1}).y, (20 + iSpacing) * 15);
    EXPECT_EQ(LayoutPair(pFooter, 69, {-1, -1}).y, (20 + iSpacing + 40 + iSpacing) * 15);
    // This height comes back in pixels, not twips. It leaves out the footer passed in and counts
    // one spacing for each of the other two bands.
    EXPECT_EQ(pPanel->iGetOtherRegionsHeight(pFooter), 20 + iSpacing + 40 + iSpacing);
    pObj->DeleteDataInstance(1);
}
