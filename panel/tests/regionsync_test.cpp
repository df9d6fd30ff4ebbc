// Regions in step with the panel object's region for their variable: fields matched by object
// and occurrence, missing ones made, unmatched ones deleted, a view's fields, displayed fields,
// message 8, and the rebuild when the region kind changes.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/win/jnpnldevice.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryscriptmodal.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// A panel object "Order Panel" with the variable "Order", its region in the panel object and a
// region element for it in the panel's layout.
class RegionSyncTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        m_pObj = dynamic_cast<JnPnlObj*>(NewObj("Order Panel", pk_TYPE_Panel));
        ASSERT_NE(m_pObj, nullptr);
        m_pVariable = NewObj("Order", pk_TYPE_Variable);
        ASSERT_NE(m_pObj->pkGetCreateRegion(m_pVariable), nullptr);
        m_pPanel = std::make_unique<JnPanel>(m_pObj);
        m_pRegion = RegionFor(m_pPanel.get(), m_pVariable);
    }
    void TearDown() override
    {
        m_pPanel.reset();
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    static JnPnlElem* RegionFor(JnPanel* pPanel, JnObj* pVariable)
    {
        JnPnlElem* pRegion = pPanel->pkCreateElement(3);
        pPanel->fAddPanelElement(pRegion);
        if (pVariable) {
            JnSvJnObj value;
            value.SetObj(pVariable);
            EXPECT_TRUE(pRegion->fSetPropertyValue(67, &value, nullptr));
        }
        return pRegion;
    }
    // The field shown in the panel object's region for the variable, as a drop records it.
    JnObj* Show(const char* pszName)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        EXPECT_EQ(fAddObjectToPanel(m_pObj, pField, "Order", m_pVariable->surGetSurrogate()), 1);
        return pField;
    }
    static JnObj* ObjectOf(JnPnlElem* p)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(4);
        auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
        return pObj ? pObj->pobjGetObj() : nullptr;
    }
    static LONG Long(JnPnlElem* p, int iPropId, LONG lDefault = -99)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue ? pValue->lGetValue() : lDefault;
    }
    // The region's live fields as "name" or "name,n", with "(hidden)" for hidden ones.
    static std::vector<std::string> Fields(JnPnlElem* pRegion)
    {
        std::vector<std::string> out;
        for (JnPnlElem* p : pRegion->rkGetChildren()) {
            if (!p->fIsClass(6) || !p->fIsValid() || p->fIsDeleted()) continue;
            char sz[256] = {};
            std::string s = p->pszGetName(sz, 0) ? sz : "";
            if (Long(p, 32, 1) == 0) s += " (hidden)";
            out.push_back(s);
        }
        return out;
    }
    static std::vector<PElemType> Types(JnPnlElem* pRegion)
    {
        std::vector<PElemType> out;
        for (JnPnlElem* p : pRegion->rkGetChildren())
            if (p->fIsValid() && !p->fIsDeleted()) out.push_back(p->eGetType());
        return out;
    }
    void Delete(JnObj* pObj)
    {
        cb().canDeleteObjects = [&](JnContainer<JnObj>*, Window*) {
            pObj->SetVisited();
            mdl().AddToGlobalJunk(pObj);
            return 1;
        };
        JnContainer<JnObj> objects;
        objects.AddToTail(pObj);
        JnContainer<JnDeleteBucket> buckets;
        ASSERT_TRUE(mdl().fDeleteObjects(&objects, &buckets, nullptr));
        objects.FlushElems();
        buckets.FlushData();
        JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    }

    JnPnlObj* m_pObj = nullptr;
    JnObj* m_pVariable = nullptr;
    std::unique_ptr<JnPanel> m_pPanel;
    JnPnlElem* m_pRegion = nullptr;
};

TEST_F(RegionSyncTest, AReSyncMakesTheMissingFieldsKeepsTheMatchedAndDropsTheRest)
{
    Show("Order Number");
    JnObj* pDate = Show("Order Date");
    JnObj* pLine = Show("Line");
    ForceTrp(pLine, pk_VERB_FldOccursNbr, NewObj("3", pk_TYPE_Number));
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    ASSERT_TRUE(m_pRegion->fReSync(0));
    // Each occurrence of an array its own field, numbered from 1.
    const std::vector<std::string> all{"Order Number", "Order Date", "Line,1", "Line,2", "Line,3"};
    EXPECT_EQ(Fields(m_pRegion), all);
    // Matched: nothing is made twice, and the same fields stay.
    std::vector<JnPnlElem*> before(m_pRegion->rkGetChildren().begin(), m_pRegion->rkGetChildren().end());
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(m_pRegion), all);
    EXPECT_EQ(std::vector<JnPnlElem*>(m_pRegion->rkGetChildren().begin(), m_pRegion->rkGetChildren().end()), before);

    // A field the region no longer holds goes; one of a model field deleted elsewhere too.
    JnPnlElem* pStray = m_pPanel->pkCreateElement(23);
    m_pRegion->fAddPanelElement(pStray);
    JnSvJnObj stray;
    stray.SetObj(NewObj("Customer Name", pk_TYPE_Field));
    ASSERT_TRUE(pStray->fSetPropertyValue(4, &stray, nullptr));
    Delete(pDate);
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number", "Line,1", "Line,2", "Line,3"}));
}

TEST_F(RegionSyncTest, ADuplicateFieldGivesItsValuesToTheOneKept)
{
    JnObj* pNumber = Show("Order Number");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    ASSERT_EQ(Fields(m_pRegion).size(), 1u);
    JnPnlElem* pKept = m_pRegion->rkGetChildren().PeekHead();
    // A second field of the same object, with a value of its own.
    JnPnlElem* pCopy = JnPEField::pkCreateField(m_pRegion, pNumber);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_TRUE(pCopy->fSetPropertyValue(13, static_cast<LONG>(0x102030)));
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number"}));
    EXPECT_FALSE(pCopy->fIsValid());
    EXPECT_EQ(Long(pKept, 13), 0x102030);
}

TEST_F(RegionSyncTest, WithoutAVariableOrAModelRegionNothingChanges)
{
    JnPnlElem* pLoose = RegionFor(m_pPanel.get(), nullptr);
    JnPnlElem* pField = JnPEField::pkCreateField(pLoose, NewObj("Order Total", pk_TYPE_Field));
    ASSERT_NE(pField, nullptr);
    EXPECT_FALSE(pLoose->fReSync(0));
    EXPECT_TRUE(pField->fIsValid());
    // A variable the panel object has no region for.
    JnPnlElem* pOther = RegionFor(m_pPanel.get(), NewObj("Customer", pk_TYPE_Variable));
    JnPnlElem* pKept = JnPEField::pkCreateField(pOther, NewObj("Customer Name", pk_TYPE_Field));
    EXPECT_FALSE(pOther->fReSync(0));
    EXPECT_TRUE(pKept->fIsValid());
    // The region's variable deleted elsewhere: false, and no crash.
    Show("Order Number");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    Delete(m_pVariable);
    EXPECT_FALSE(m_pRegion->fReSync(0));
}

TEST_F(RegionSyncTest, AViewDroppedBringsItsFieldsAndTheRegionFollowsTheModelsView)
{
    JnObj* pEntity = NewObj("Order Entity");
    JnObj* pNumber = NewObj("Order Number", pk_TYPE_Field);
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntKnownFld, pNumber));
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntHasFld, pAmount));
    JnObj* pView = NewObj("Order Details", pk_TYPE_View, pEntity);
    // One field of the view is shown already: only the other is made.
    JnContainer<JnPnlElem> created;
    ASSERT_TRUE(m_pRegion->fAddObj(nullptr, pNumber, created));
    created.FlushElems();
    ASSERT_TRUE(m_pRegion->fAddObj(nullptr, pView, created));
    EXPECT_EQ(created.iGetLength(), 1);
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number", "Amount"}));
    EXPECT_EQ(ObjectOf(created.PeekHead()), pAmount);
    // A second view is refused.
    EXPECT_EQ(m_pRegion->fCanAddObj(NewObj("Other View", pk_TYPE_View, pEntity)), 0);

    // A region made afresh for the variable takes the view and its fields from the model.
    JnPnlElem* pAgain = RegionFor(m_pPanel.get(), m_pVariable);
    ASSERT_TRUE(pAgain->fReSync(0));
    std::unique_ptr<JnStoreValue> pShown = pAgain->ReadValue(35);
    auto* pShownView = dynamic_cast<JnSvJnObj*>(pShown.get());
    ASSERT_NE(pShownView, nullptr);
    EXPECT_EQ(pShownView->pobjGetObj(), pView);
    std::vector<std::string> fields = Fields(pAgain);
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(fields, (std::vector<std::string>{"Amount", "Order Number"}));
}

TEST_F(RegionSyncTest, MessageEightAddsTheLocalObjectsNoFieldShows)
{
    Show("Order Number");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    Show("Order Date");
    EXPECT_TRUE(m_pRegion->fMessage(8, nullptr, 0, nullptr));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number", "Order Date"}));
    // Again: nothing more.
    EXPECT_TRUE(m_pRegion->fMessage(8, nullptr, 0, nullptr));
    EXPECT_EQ(Fields(m_pRegion).size(), 2u);
}

TEST_F(RegionSyncTest, MessageEightShowsARecordedFieldOfAComponentAsItIs)
{
    JnObj* pPackage = NewObj("MSACAL", pk_TYPE_Package);
    JnObj* pComponent = NewObj("Calendar", pk_TYPE_Component, pPackage);
    ASSERT_TRUE(RyCMObjectBase(nullptr, pComponent)
                    .CreateTriple(RyString("8E27C92B1264101C8A2F040224009C02"), pk_VERB_ComUUIDNme));
    Show("Order Number");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    // The field a component's drop made and recorded, its element since gone from the layout.
    JnObj* pDate = Show("DeliveryDate");
    ASSERT_TRUE(NewTrp(pDate, pk_VERB_FldReferenceCom, pComponent));
    // No name is asked for: the scripted interface fails on any dialog.
    ScriptedUi ui;
    EXPECT_TRUE(m_pRegion->fMessage(8, nullptr, 0, nullptr));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number", "DeliveryDate"}));
    JnPnlElem* pField = m_pRegion->rkGetChildren().PeekTail();
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(ObjectOf(pField), pDate) << "the recorded field itself, no new one";
    JnPnlElem* pControl = pField->pkGetElementByType(110, pField);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->ReadText(310), "{8E27C92B-1264-101C-8A2F-040224009C02}");
    EXPECT_EQ(pControl->ReadText(125), "DeliveryDate");
}

TEST_F(RegionSyncTest, ADisplayedFieldIsShownInsteadOfItsField)
{
    JnObj* pCode = Show("Status Code");
    // The displayed field is scoped by the field it stands for.
    JnObj* pText = NewObj("Status Text", pk_TYPE_Field, pCode);
    ASSERT_TRUE(NewTrp(pCode, pk_VERB_FldDisplayedFld, pText));
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Status Code (hidden)", "Status Text"}));
    // The displayed field is recorded: the next re-sync keeps both as they are.
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Status Code (hidden)", "Status Text"}));
}

TEST_F(RegionSyncTest, AKindChangeRebuildsTheFieldsFromTheModel)
{
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& s) { failures.push_back(s); });
    Show("Order Number");
    Show("Order Date");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Types(m_pRegion), (std::vector<PElemType>{23, 23}));
    // Answered No: the region and its fields as they were.
    modal.Message("Changing the region type", IDNO);
    EXPECT_FALSE(m_pRegion->fUISetPropertyValue(45, LONG{1}, 1));
    EXPECT_EQ(Types(m_pRegion), (std::vector<PElemType>{23, 23}));
    // Yes: grid columns made from the model again, numbered from 1.
    modal.Message("Changing the region type", IDYES);
    ASSERT_TRUE(m_pRegion->fUISetPropertyValue(45, LONG{1}, 1));
    EXPECT_EQ(Types(m_pRegion), (std::vector<PElemType>{47, 47}));
    LONG lColumn = 0;
    for (JnPnlElem* p : m_pRegion->rkGetChildren())
        if (p->fIsValid() && !p->fIsDeleted()) {
            EXPECT_EQ(dynamic_cast<JnPEField*>(p)->lGetColumn(), ++lColumn);
        }
    EXPECT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Order Number", "Order Date"}));
    // And back to an ordinary region.
    modal.Message("Changing the region type", IDYES);
    ASSERT_TRUE(m_pRegion->fUISetPropertyValue(45, LONG{0}, 1));
    EXPECT_EQ(Types(m_pRegion), (std::vector<PElemType>{23, 23}));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(RegionSyncTest, AChildPanelSiteTakesItsFrameAndASize)
{
    std::vector<std::string> failures;
    RyScriptedModalService modal([&](const std::string& s) { failures.push_back(s); });
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(45, LONG{2}));
    EXPECT_EQ(Long(m_pRegion, 59), 2);
    // Its background by the panel's kind of window (38).
    struct Case {
        LONG lWindow;
        COLORREF colour;
    };
    for (const Case& c : {Case{2, GetSysColor(COLOR_BTNSHADOW)}, Case{6, GetSysColor(COLOR_BTNSHADOW)}, Case{4, 255},
                          Case{7, 255}, Case{1, GetSysColor(COLOR_WINDOW)}}) {
        ASSERT_TRUE(m_pPanel->fSetPropertyValue(38, c.lWindow)) << c.lWindow;
        EXPECT_EQ(static_cast<COLORREF>(Long(m_pRegion, 14)), c.colour) << c.lWindow;
    }
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(14, LONG{0x123456}));
    EXPECT_EQ(Long(m_pRegion, 14), 0x123456) << "its own colour stands";
    ASSERT_TRUE(m_pRegion->fSetPropertyValue(45, LONG{0}));
    EXPECT_NE(Long(m_pRegion, 59, -1), 2);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(RegionSyncTest, AFieldTakesItsHelpTopicAndEditMaskFromTheModel)
{
    JnObj* pNumber = Show("Order Number");
    JnObj* pTopic = NewObj("Order Numbers", pk_TYPE_Topic);
    JnObj* pMask = NewObj("9999-99", pk_TYPE_Label);
    ASSERT_TRUE(NewTrp(pNumber, pk_VERB_FldTopicTpc, pTopic));
    ASSERT_TRUE(NewTrp(pNumber, pk_VERB_FldEditedLbl, pMask));
    ASSERT_TRUE(m_pRegion->fReSync(0));
    ASSERT_EQ(Fields(m_pRegion).size(), 1u);
    JnPnlElem* pField = m_pRegion->rkGetChildren().PeekHead();
    auto objectIn = [](JnPnlElem* p, int iPropId) {
        JnObj* pObj = nullptr;
        return p->fCopyPropertyValue(iPropId, &pObj) ? pObj : nullptr;
    };
    EXPECT_EQ(objectIn(pField, 106), pTopic);
    EXPECT_EQ(objectIn(pField, 105), pMask);
}

// Report bands: their size and allowed children, and their messages.
TEST_F(RegionSyncTest, ABandIsAsWideAsItsReportAndAllowsPictures)
{
    auto* pReportObj = NewObj("Order Report", pk_TYPE_Report);
    JnPanel report(pReportObj);
    JnPnlElem* pBand = report.pkCreateElement(3);
    report.fAddPanelElement(pBand);
    ASSERT_NE(dynamic_cast<JnRptRegion*>(pBand), nullptr);
    JnSvSize page;
    page.SetPair(800, 1100);
    ASSERT_TRUE(report.fSetPropertyValue(1, &page, nullptr));
    ASSERT_TRUE(pBand->fSetPropertyValue(73, LONG{120}));
    std::unique_ptr<JnStoreValue> pPage = report.ReadValue(1);
    std::unique_ptr<JnStoreValue> pSize = pBand->ReadValue(1);
    auto* pPagePair = dynamic_cast<JnSvPoint*>(pPage.get());
    auto* pBandPair = dynamic_cast<JnSvPoint*>(pSize.get());
    ASSERT_NE(pPagePair, nullptr);
    ASSERT_NE(pBandPair, nullptr);
    EXPECT_EQ(pBandPair->GetPair().a, pPagePair->GetPair().a);
    EXPECT_EQ(pBandPair->GetPair().b, 120);
    // Element type 101 is always among the types a band's list allows.
    ASSERT_TRUE(pBand->fSetPropertyValue(44, "19"));
    const std::string strTypes = pBand->ReadText(44);
    EXPECT_NE(strTypes.find("101"), std::string::npos) << "[" << strTypes << "]";
    // Message 7 raises the change numbers up to the report.
    const WORD wBefore = report.wGetChangeNumber();
    const WORD wBand = pBand->wGetChangeNumber();
    EXPECT_TRUE(pBand->fMessage(7, nullptr, 0, nullptr));
    EXPECT_NE(report.wGetChangeNumber(), wBefore);
    EXPECT_NE(pBand->wGetChangeNumber(), wBand);
}

TEST_F(RegionSyncTest, AFieldIsInputOrOutputAsTheModelEditsIt)
{
    struct Case {
        const char* pszField;
        const char* pszEdit; // the target of the field's edit triple, none when null
        LONG lUsage;         // property 8 read from the field element
    };
    const Case cases[] = {{"Order Number", "Read", 1}, {"Order Date", "Edit", 0}, {"Order Status", nullptr, -1}};
    for (const Case& c : cases) {
        JnObj* pField = Show(c.pszField);
        if (c.pszEdit) {
            ASSERT_TRUE(NewTrp(pField, pk_VERB_FldEditSys, NewObj(c.pszEdit, pk_TYPE_System))) << c.pszField;
        }
    }
    ASSERT_TRUE(m_pRegion->fReSync(0));
    size_t i = 0;
    for (JnPnlElem* p : m_pRegion->rkGetChildren()) {
        ASSERT_LT(i, std::size(cases));
        SCOPED_TRACE(cases[i].pszField);
        if (cases[i].lUsage >= 0) {
            EXPECT_EQ(Long(p, 8), cases[i].lUsage);
        } else {
            EXPECT_NE(Long(p, 8, 2), 0) << "no edit triple: not made an input";
        }
        ++i;
    }
    // A usage set on the field stands.
    JnPnlElem* pFirst = m_pRegion->rkGetChildren().PeekHead();
    ASSERT_TRUE(pFirst->fSetPropertyValue(8, LONG{0}));
    EXPECT_EQ(Long(pFirst, 8), 0);
}

TEST_F(RegionSyncTest, AListControlTakesTheDefaultOfTheKindItShows)
{
    JnPnlElem* pDefaults = m_pPanel->pkCreateElement(21);
    m_pPanel->fAddPanelElement(pDefaults);
    const std::pair<PElemType, LONG> defaults[] = {{19, 0x1111}, {36, 0x2222}, {37, 0x3333}};
    for (const auto& [eType, lColour] : defaults) {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        pDefaults->fAddPanelElement(p);
        ASSERT_TRUE(p->fSetPropertyValue(13, lColour)) << eType;
    }
    m_pPanel->RegisterDefaultElements();
    Show("Order Number");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    JnPnlElem* pList = m_pRegion->rkGetChildren().PeekHead()->rkGetChildren().PeekTail();
    ASSERT_EQ(pList->eGetType(), 37);
    struct Case {
        LONG lStyle;
        LONG lColour;
    };
    for (const Case& c : {Case{4, 0x1111}, Case{2, 0x2222}, Case{3, 0x2222}, Case{0, 0x3333}, Case{1, 0x3333}}) {
        ASSERT_TRUE(pList->fSetPropertyValue(61, c.lStyle));
        EXPECT_EQ(Long(pList, 13), c.lColour) << "list style " << c.lStyle;
    }
    // A default element has none of its own.
    EXPECT_EQ(pDefaults->rkGetChildren().PeekTail()->pkGetDefaultElement(), nullptr);
}

TEST_F(RegionSyncTest, AStructureFieldShowsItsIncludedFields)
{
    JnObj* pAddress = Show("Address");
    JnObj* pStreet = NewObj("Street", pk_TYPE_Field);
    JnObj* pCity = NewObj("City", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pAddress, pk_VERB_FldIncludesFld, pStreet));
    ASSERT_TRUE(NewTrp(pAddress, pk_VERB_FldIncludesFld, pCity));
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    ASSERT_TRUE(m_pRegion->fReSync(0));
    ASSERT_EQ(Fields(m_pRegion), (std::vector<std::string>{"Address"}));
    JnPnlElem* pField = m_pRegion->rkGetChildren().PeekHead();
    // Its included fields as child fields, and no data control of its own.
    EXPECT_EQ(Fields(pField), (std::vector<std::string>{"Street", "City"}));
    for (JnPnlElem* p : pField->rkGetChildren()) EXPECT_NE(p->eGetType(), 37);
    std::vector<JnPnlElem*> before(pField->rkGetChildren().begin(), pField->rkGetChildren().end());
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(std::vector<JnPnlElem*>(pField->rkGetChildren().begin(), pField->rkGetChildren().end()), before);
    // An included field deleted elsewhere goes at the next re-sync.
    Delete(pCity);
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_EQ(Fields(pField), (std::vector<std::string>{"Street"}));
}
} // namespace

namespace {
// The field's appearance reaches its own leading and trailing labels and its child fields.
TEST_F(RegionSyncTest, AFieldsAppearanceShowsItsLabelsAndReachesItsChildFields)
{
    JnObj* pAddress = Show("Address");
    JnObj* pStreet = NewObj("Street", pk_TYPE_Field);
    ASSERT_TRUE(NewTrp(pAddress, pk_VERB_FldIncludesFld, pStreet));
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    ASSERT_TRUE(m_pRegion->fReSync(0));
    JnPnlElem* pField = m_pRegion->rkGetChildren().PeekHead();
    ASSERT_NE(pField, nullptr);
    JnPnlElem* pChildField = nullptr;
    std::vector<JnPnlElem*> labels;
    for (JnPnlElem* p : pField->rkGetChildren()) {
        if (p->eGetType() == 39) labels.push_back(p);
        if (p->fIsClass(6)) pChildField = p;
    }
    ASSERT_NE(pChildField, nullptr);
    // An included field makes no labels of its own; one is given here.
    JnPnlElem* pChildLabel = m_pPanel->pkCreateElement(39);
    ASSERT_TRUE(pChildField->fAddPanelElement(pChildLabel));
    labels.push_back(pChildLabel);
    ASSERT_EQ(labels.size(), 2u) << "the structure's label and its included field's";
    for (JnPnlElem* p : labels) p->SetHidden();
    pField->SetAppearance(1);
    for (JnPnlElem* p : labels) EXPECT_TRUE(p->fIsVisible());
}

// A changed edit mask re-synchronises the field, which makes the child fields the model now
// includes; a leading label added makes the panel measure its labels again.
TEST_F(RegionSyncTest, AFieldRefreshesFromTheModelWhenItsEditMaskChanges)
{
    JnObj* pAddress = Show("Address");
    ASSERT_TRUE(m_pRegion->fReSync(0));
    JnPnlElem* pField = m_pRegion->rkGetChildren().PeekHead();
    ASSERT_NE(pField, nullptr);
    ASSERT_TRUE(NewTrp(pAddress, pk_VERB_FldIncludesFld, NewObj("Street", pk_TYPE_Field)));
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    EXPECT_TRUE(Fields(pField).empty()) << "not until the field is re-synchronised";
    JnSvJnObj mask;
    mask.SetObj(NewObj("9999-99", pk_TYPE_Label));
    ASSERT_TRUE(pField->fSetPropertyValue(90, &mask, nullptr));
    m_pPanel->NotifyElementChanged(pField);
    EXPECT_EQ(Fields(pField), (std::vector<std::string>{"Street"}));

    ASSERT_TRUE(m_pPanel->fSetTemporaryPropertyValue(66, 999));
    EXPECT_EQ(Long(m_pPanel.get(), 66), 999);
    JnPnlElem* pLabel = m_pPanel->pkCreateElement(39);
    ASSERT_TRUE(pField->fAddPanelElement(pLabel));
    m_pPanel->NotifyElementChanged(pField);
    EXPECT_NE(Long(m_pPanel.get(), 66), 999) << "measured again";
}
} // namespace

namespace {
// A displayed field made in place of a field marks the panel; so does a deleted field, until
// the panel re-synchronises.
TEST_F(RegionSyncTest, ADisplayedFieldAndADeletedFieldMarkThePanel)
{
    JnObj* pCode = Show("Status Code");
    JnObj* pText = NewObj("Status Text", pk_TYPE_Field, pCode);
    ASSERT_TRUE(NewTrp(pCode, pk_VERB_FldDisplayedFld, pText));
    EXPECT_FALSE(m_pPanel->fDisplayFieldReplaced());
    ASSERT_TRUE(m_pRegion->fReSync(0));
    EXPECT_TRUE(m_pPanel->fDisplayFieldReplaced());
    EXPECT_FALSE(m_pPanel->fFieldsDeleted());
    JnPnlElem* pShown = m_pRegion->rkGetChildren().PeekTail();
    ASSERT_TRUE(pShown && pShown->fIsClass(6));
    ASSERT_TRUE(m_pRegion->fDelete(pShown, 1));
    EXPECT_TRUE(m_pPanel->fFieldsDeleted());
    m_pPanel->fReSync(0);
    EXPECT_FALSE(m_pPanel->fFieldsDeleted());
}
} // namespace
