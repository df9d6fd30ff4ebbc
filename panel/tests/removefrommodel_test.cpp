// Removing a region or a field from the model's definition of a panel: the triples that go,
// the omits-field triples that come, the check mode and a triple the model refuses to remove.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/winedit/jnpnlremove.h"

#include "platform/rygui/ryframe.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
// Builds a panel twice over, as triples in the model and as elements in the layout, and checks
// what fRemoveElementFromModel does to the triples. SetUp makes the panel object, its data
// instance, an edit window on it and an entity with two fields. Region, Displays, View and Add
// then put a test's triples and elements in place, and Count reads the triples back. The last
// argument of fRemoveElementFromModel selects the mode: 0 only answers whether something can be
// removed, 1 removes it.
class RemoveFromModelTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        // Set before pkCreateDataInstance below, so that the accessor factory is in place when the
        // panel's data is first asked for.
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Customer Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        // The panel belongs to m_pObj's data instance, so m_pPanel is a plain pointer, and
        // TearDown ends it through DeleteDataInstance.
        m_pPanel = m_pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
        m_pEntity = NewObj("Customer", pk_TYPE_Entity);
        m_pName = NewObj("Name", pk_TYPE_Field);
        m_pCity = NewObj("City", pk_TYPE_Field);
        NewTrp(m_pEntity, pk_VERB_EntHasFld, m_pName);
        NewTrp(m_pEntity, pk_VERB_EntHasFld, m_pCity);
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, nullptr);
    }
    void TearDown() override
    {
        // The edit window was built on m_pPanel, so it goes before the data instance that holds
        // the panel.
        m_pEdit.reset();
        // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so m_pObj can still be
        // null here.
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // iObjProp is the property that takes pObj: 67 for a region's variable, 4 for a field's
    // object. It is ignored when pObj is null; with an object, the caller must name it, as the
    // default of -1 is only a placeholder.
    JnPnlElem* Add(JnPnlElem* pParent, int eType, const char* pszName, int iObjProp = -1, JnObj* pObj = nullptr)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        if (pObj) {
            JnSvJnObj value;
            value.SetObj(pObj);
            p->fSetPropertyValue(iObjProp, &value, nullptr);
        }
        return p;
    }
    // A region element over a variable that the panel object names as its region.
    JnPnlElem* Region(const char* pszVariable, JnTriple** ppTriple = nullptr)
    {
        JnObj* pVariable = NewObj(pszVariable, pk_TYPE_Variable);
        JnTriple* pTriple = NewTrp(m_pObj, pk_VERB_PnlRegionVar, pVariable);
        if (ppTriple) *ppTriple = pTriple;
        // The element holds the same variable as the triple's target, which is what ties the
        // layout's region to the model's.
        return Add(m_pPanel, 3, pszVariable, 67, pVariable);
    }
    // A displays triple of the panel object, qualified by the region's variable when given.
    JnTriple* Displays(JnVerb* pVerb, JnObj* pTarget, JnObj* pVariable)
    {
        JnTriple* pTriple = NewTrp(m_pObj, pVerb, pTarget);
        // The qualifier is itself a triple, with the displays triple as its source, so one panel
        // object can show different fields in different regions.
        if (pTriple && pVariable) NewTrp(pTriple, pVerb->Qualifier(), pVariable);
        return pTriple;
    }
    LONG Count(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget = nullptr)
    {
        return mdl().QueryTriple(pSource, pVerb, pTarget, nullptr, nullptr);
    }
    // A view of the entity, which shows the entity's fields.
    JnObj* View(const char* pszName) { return NewObj(pszName, pk_TYPE_View, m_pEntity); }

    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
    JnObj* m_pEntity = nullptr;
    JnObj* m_pName = nullptr;
    JnObj* m_pCity = nullptr;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
};
} // namespace

TEST_F(RemoveFromModelTest, ARegionWithoutDisplaysLosesOnlyItsRegionTriple)
{
    JnTriple* pRegionTriple = nullptr;
    JnPnlElem* pRegion = Region("Customer", &pRegionTriple);
    JnObj* pVariable = pRegion->pobjGetObj();
    ASSERT_NE(pVariable, nullptr);
    JnObj* pOther = NewObj("Orders", pk_TYPE_Variable);
    NewTrp(m_pObj, pk_VERB_PnlRegionVar, pOther);
    // Read after all the set-up triples are made, so a difference later can only come from the
    // call under test.
    const int iChanges = mdl().ChangeCount();

    EXPECT_EQ(fRemoveElementFromModel(pRegion, m_pEdit.get(), 0), 1) << "can be removed";
    EXPECT_EQ(mdl().ChangeCount(), iChanges) << "the check changes nothing";
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlRegionVar, pVariable), 1);

    EXPECT_EQ(fRemoveElementFromModel(pRegion, m_pEdit.get(), 1), 1);
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlRegionVar, pVariable), 0);
    // Both regions hang on the same panel object and verb; only the target variable tells them
    // apart.
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlRegionVar, pOther), 1) << "the other region stays";

    // Nothing to remove: neither a region of the model nor a field.
    EXPECT_EQ(fRemoveElementFromModel(pRegion, m_pEdit.get(), 0), 0);
    // A null element or a null edit window answers 0 rather than failing.
    EXPECT_EQ(fRemoveElementFromModel(nullptr, m_pEdit.get(), 0), 0);
    EXPECT_EQ(fRemoveElementFromModel(pRegion, nullptr, 0), 0);
}

TEST_F(RemoveFromModelTest, ARegionTakesItsQualifiedDisplaysWithItAndLeavesOtherRegions)
{
    JnPnlElem* pRegion = Region("Customer");
    JnObj* pVariable = pRegion->pobjGetObj();
    JnPnlElem* pOtherRegion = Region("Orders");
    Displays(pk_VERB_PnlDisplaysFld, m_pName, pVariable);
    // Same verb and same source as the triple for Name; only the qualifying variable differs, so
    // the removal has to look at it.
    Displays(pk_VERB_PnlDisplaysFld, m_pCity, pOtherRegion->pobjGetObj());

    EXPECT_EQ(fRemoveElementFromModel(pRegion, m_pEdit.get(), 1), 1);
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlDisplaysFld, m_pName), 0);
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlDisplaysFld, m_pCity), 1) << "another region's field stays";
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlRegionVar, pVariable), 0);
}

TEST_F(RemoveFromModelTest, AFieldShownAloneAndThroughAViewLosesItsTripleAndGainsAnOmit)
{
    JnPnlElem* pRegion = Region("Customer");
    JnObj* pVariable = pRegion->pobjGetObj();
    JnObj* pView = View("Customer Details");
    // Kept because the omits-field triple is hung on this displays triple, not on the panel object
    // or the view.
    JnTriple* pShowsView = Displays(pk_VERB_PnlDisplaysVw, pView, pVariable);
    Displays(pk_VERB_PnlDisplaysFld, m_pName, pVariable);
    JnPnlElem* pField = Add(pRegion, 23, "Name", 4, m_pName);
    ASSERT_EQ(pField->pobjGetObj(), m_pName);
    // A precondition: the view has no field triples of its own here and gets Name through its
    // entity. Without that, no omit would be needed.
    ASSERT_TRUE(fViewHasField(pView, m_pName));

    const int iChanges = mdl().ChangeCount();
    EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 0), 1);
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    EXPECT_EQ(Count(pShowsView, pk_VERB_TrpOmitsPnlFld, m_pName), 0) << "nothing made in check mode";

    EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 1), 1);
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlDisplaysFld, m_pName), 0);
    // Removing the field's own triple is not enough, as the view would still bring Name into the
    // region. The omit count therefore goes from 0 to 1 while the view's triple stays.
    EXPECT_EQ(Count(pShowsView, pk_VERB_TrpOmitsPnlFld, m_pName), 1);
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlDisplaysVw, pView), 1) << "the view stays";
    // Again: the omit is there already, none is added.
    EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 1), 1);
    // The call still answers 1 although the field's own triple went the first time: the field is
    // already omitted, and the count stays at 1 instead of reaching 2.
    EXPECT_EQ(Count(pShowsView, pk_VERB_TrpOmitsPnlFld, m_pName), 1);
}

TEST_F(RemoveFromModelTest, AnUnqualifiedViewCountsOnlyForTheRegionNamedPanel)
{
    JnObj* pView = View("Customer Details");
    JnTriple* pShowsView = Displays(pk_VERB_PnlDisplaysVw, pView, nullptr);
    struct Case {
        const char* pszVariable;
        // Serves both as the expected answer and as the expected number of omits, since one omit
        // is made exactly when the view counts for the region.
        int iExpected;
    } cases[] = {{"Customer", 0}, {"Panel", 1}};
    // The order of the cases matters: both share pShowsView, so running "Panel" first would leave
    // an omit behind and the "Customer" case would count 1 instead of 0.
    for (const Case& c : cases) {
        JnPnlElem* pRegion = Region(c.pszVariable);
        JnPnlElem* pField = Add(pRegion, 23, "Name", 4, m_pName);
        EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 1), c.iExpected) << c.pszVariable;
        EXPECT_EQ(Count(pShowsView, pk_VERB_TrpOmitsPnlFld, m_pName), c.iExpected) << c.pszVariable;
    }
}

TEST_F(RemoveFromModelTest, ATripleTheModelRefusesToRemoveIsLoggedAndAnswersZero)
{
    JnPnlElem* pRegion = Region("Customer");
    JnObj* pVariable = pRegion->pobjGetObj();
    // Left unqualified, so it counts for the region named "Panel", where the field element is put,
    // and not for "Customer".
    JnTriple* pShowsName = Displays(pk_VERB_PnlDisplaysFld, m_pName, nullptr);
    JnPnlElem* pPanelRegion = Region("Panel");
    JnPnlElem* pField = Add(pPanelRegion, 23, "Name", 4, m_pName);
    // Only its owner may change the triple, and another user works now.
    pShowsName->SetPermission(1, 0, 0);
    auto* pOther = new JnUser("ALEX", "", Sur(kOwn, 60), -1);
    meta().Users().Add(pOther, pOther->iGetId());
    // Switched only after the triples are made, so that they come from the earlier user and the
    // removal runs as someone else.
    mdl().SetCurrentUser(pOther->iGetId());
    // Emptied so that the message looked for below must come from the calls that follow.
    cb().messages.clear();

    // The check answers 1 and the removal of the same field then 0, so a caller must test the
    // result of the removal itself and not rely on the check.
    EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 0), 1) << "the check cannot know";
    EXPECT_EQ(fRemoveElementFromModel(pField, m_pEdit.get(), 1), 0) << "no success reported";
    EXPECT_TRUE(cb().HasMessage(kMsgPnlTripleNotRemoved));
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlDisplaysFld, m_pName), 1) << "the triple stays";
    // The "Customer" region has no part in the failed removal, and its region triple must survive
    // it.
    EXPECT_EQ(Count(m_pObj, pk_VERB_PnlRegionVar, pVariable), 1);
}
