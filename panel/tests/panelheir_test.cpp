// Heirs and model changes: an heir keeps the regions it inherits beside its own, a region
// whose variable went is dropped, and a loaded panel's wish for the engine on load is followed
// without a question.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class PanelHeirTest : public StoreModelTest {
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
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPnlObj* Object(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        auto* p = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (p) m_objects.push_back(p);
        return p;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName = nullptr)
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        if (pszName) p->SetName(pszName);
        pParent->fAddPanelElement(p);
        return p;
    }
    static void SetVariable(JnPnlElem* pRegion, JnObj* pVariable)
    {
        JnSvJnObj value;
        value.SetObj(pVariable);
        ASSERT_TRUE(pRegion->fSetPropertyValue(67, &value, nullptr));
    }
    static JnObj* VariableOf(JnPnlElem* pRegion)
    {
        std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(67);
        auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
        return pValue ? pValue->pobjGetObj() : nullptr;
    }
    // The names of the panel's region elements that are not deleted, in order.
    static std::vector<std::string> Regions(JnPanel* pPanel)
    {
        std::vector<std::string> out;
        for (JnPnlElem* p : pPanel->rkGetChildren())
            if (p->eGetType() == 3 && p->fIsValid() && !p->fIsDeleted()) out.emplace_back(p->rkGetName().c_str());
        return out;
    }
    static JnDevPair Pos(JnPnlElem* p) { return LayoutPair(p, 0, {-1, -1}); }
    // A base panel linking a variable, its stored layout a region for it with one model field.
    JnPnlObj* Base(const char* pszName, const char* pszRegion, JnObj** ppVariable = nullptr)
    {
        JnPnlObj* pBase = Object(pszName);
        if (!pBase) return nullptr;
        JnObj* pVariable = NewObj((std::string(pszRegion) + " Var").c_str(), pk_TYPE_Variable, pBase);
        if (!pVariable || !NewTrp(pBase, pk_VERB_PnlRegionVar, pVariable)) return nullptr;
        JnPanel* pPanel = pBase->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        JnPnlElem* pRegion = Add(pPanel, 3, pszRegion);
        SetVariable(pRegion, pVariable);
        // The field is dropped from the model, so the panel object's region for the variable
        // lists it as a user's drop does.
        JnContainer<JnPnlElem> made;
        JnObj* pNumber = NewObj((std::string(pszName) + " Number").c_str(), pk_TYPE_Field);
        if (!pNumber || !pRegion->fAddObj(nullptr, pNumber, made) || made.iGetLength() != 1) return nullptr;
        made.PeekHead()->SetName("Number");
        const int fSaved = pPanel->fSave();
        pBase->DeleteDataInstance(1);
        if (ppVariable) *ppVariable = pVariable;
        return fSaved ? pBase : nullptr;
    }

    std::vector<JnPnlObj*> m_objects;
};
} // namespace

// The base's region is matched by id, else by a text or name of the heir's own region: a
// region of another name is no match, so the heir shows both. A region of the same name takes
// the base's fields; being the heir's own, it shows no variable, so the variable the base
// links gets a region of its own.
TEST_F(PanelHeirTest, AnHeirKeepsTheInheritedRegionBesideItsOwnOfAnotherName)
{
    const struct {
        const char* pszOwn; // the heir's own region
        std::vector<std::string> regions;
        const char* pszFields; // the region that holds the base's field
        bool fShowsVariable;   // that region shows the base's variable
    } cases[] = {
        {"Company", {"Customer", "Company"}, "Customer", true},
        {"customer", {"customer", "Region"}, "customer", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszOwn);
        ++i;
        JnObj* pVariable = nullptr;
        JnPnlObj* pBase = Base(("Base " + std::to_string(i)).c_str(), "Customer", &pVariable);
        ASSERT_NE(pBase, nullptr);
        JnPnlObj* pHeir = Object(("Heir " + std::to_string(i)).c_str());
        ASSERT_TRUE(NewTrp(pHeir, pk_VERB_PnlIsPnl, pBase));
        {
            JnPanel* pPanel = pHeir->pkCreateDataInstance(0, PLM_BASE);
            ASSERT_NE(pPanel, nullptr);
            for (JnPnlElem* p : pPanel->rkGetChildren())
                if (p->eGetType() == 3) pPanel->fDelete(p, 1);
            Add(Add(pPanel, 3, c.pszOwn), 23, "Registration");
            ASSERT_TRUE(pPanel->fSave());
            pHeir->DeleteDataInstance(1);
        }
        JnPanel* pPanel = pHeir->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->iGetStatus(), 0);
        EXPECT_EQ(Regions(pPanel), c.regions);
        JnPnlElem* pFields = pPanel->pkGetElementByName(3, c.pszFields, pPanel);
        ASSERT_NE(pFields, nullptr);
        JnPnlElem* pNumber = pFields->pkGetElementByName(23, "Number", pFields);
        ASSERT_NE(pNumber, nullptr);
        EXPECT_GT(pNumber->rkGetAllBases().iGetLength(), 0);
        EXPECT_EQ(VariableOf(pFields) == pVariable, c.fShowsVariable);
        // Every shown variable has one region.
        int nShowing = 0;
        for (JnPnlElem* p : pPanel->rkGetChildren())
            if (p->eGetType() == 3 && p->fIsValid() && !p->fIsDeleted() && VariableOf(p) == pVariable) ++nShowing;
        EXPECT_EQ(nShowing, 1);
        pHeir->DeleteDataInstance(0);
    }
}

TEST_F(PanelHeirTest, ARegionWhoseVariableWasDeletedIsDroppedAtTheNextResynchronisation)
{
    JnPnlObj* pObj = Object("Edit Panel");
    JnObj* pKept = NewObj("Kept", pk_TYPE_Variable, pObj);
    JnObj* pGone = NewObj("Gone", pk_TYPE_Variable, pObj);
    ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlRegionVar, pKept));
    ASSERT_TRUE(NewTrp(pObj, pk_VERB_PnlRegionVar, pGone));
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_EQ(Regions(pPanel).size(), 2u);
    JnDeleteBucket bucket;
    ASSERT_TRUE(mdl().bDeleteObjects(*pGone, bucket, nullptr));
    EXPECT_TRUE(pPanel->fReSync(0));
    std::vector<JnObj*> shown;
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == 3 && p->fIsValid() && !p->fIsDeleted()) shown.push_back(VariableOf(p));
    EXPECT_EQ(shown, (std::vector<JnObj*>{pKept}));
    EXPECT_FALSE(pPanel->fGetFlag(JnPanel::kFlagBuilding));
    pPanel->Layout(0, 0);
    pObj->DeleteDataInstance(0);
}

// "Apply Panel Layout on Load" on a panel already loaded is followed without a question: the
// engine runs and keeps the positions the elements have.
TEST_F(PanelHeirTest, ApplyLayoutOnLoadOfALoadedPanelRunsTheEngineWithoutAQuestion)
{
    SetDefault("Migration", "PanelMigration", 1);
    ResetPanelMigration();
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& str) { failures.push_back(str); });
    JnPnlObj* pObj = Object("Migrated Panel");
    {
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(pPanel, nullptr);
        pPanel->SetCurrentFilter(nullptr);
        ASSERT_TRUE(pPanel->fSetPropertyValue(156, static_cast<LONG>(1)));
        SetLayoutPair(pPanel, 1, 400, 300);
        for (const char* pszName : {"A", "B"}) {
            JnPnlElem* p = Add(pPanel, 3, pszName);
            ASSERT_TRUE(p->fSetPropertyValue(45, static_cast<LONG>(1)));
            SetLayoutPair(p, 1, 100, 30);
            if (*pszName == 'B') SetLayoutPair(p, 0, 200, 150);
        }
        ASSERT_TRUE(pPanel->fSave());
        pObj->DeleteDataInstance(1);
    }
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_TRUE(pPanel->fIsLoaded());
    pPanel->SetCurrentFilter(nullptr);
    JnPnlElem* pA = pPanel->pkGetElementByName(3, "A", pPanel);
    JnPnlElem* pB = pPanel->pkGetElementByName(3, "B", pPanel);
    ASSERT_TRUE(pA && pB);
    pPanel->Layout(1, 0);
    // No question was asked (the scripted service reports one it was not given).
    EXPECT_TRUE(failures.empty()) << (failures.empty() ? "" : failures.front());
    int f = 0;
    pA->ReadValue(0, &f);
    EXPECT_TRUE(f & PF_OWN);
    EXPECT_EQ(Pos(pB), (JnDevPair{200, 150}));
    pObj->DeleteDataInstance(0);
    SetDefault("Migration", "PanelMigration", 0);
    ResetPanelMigration();
}
