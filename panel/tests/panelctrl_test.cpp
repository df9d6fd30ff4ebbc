// Control elements: refused sizes and positions, widths in characters, bounds, and the
// logical controls that size themselves to their children and keep them inside their margins.
#include "panel/data/jnpanel.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ryresids.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
class PanelCtrlTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
    }
    void TearDown() override
    {
        m_panels.clear();
        JnPnlDevice::ResetPanelDevices();
        ModelTest::TearDown();
    }
    JnPanel* NewPanel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(pszName, pType)));
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    static int SetPair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        JnSvSize value;
        value.SetPair(a, b);
        return p->fSetPropertyValue(iPropId, &value, nullptr);
    }
    static std::pair<LONG, LONG> PairOf(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? std::pair{pPair->GetPair().a, pPair->GetPair().b} : std::pair<LONG, LONG>{-99, -99};
    }

    std::vector<std::unique_ptr<JnPanel>> m_panels;
};

TEST_F(PanelCtrlTest, SizesAndPositionsTheLayoutForbidsAreRefused)
{
    struct Case {
        JnObjType* pType;
        PElemType eType;
        int iPropId;
        const char* pszText;
        int iMsgId;
    };
    const Case cases[] = {
        // On a report a control is resized on the canvas: the width alone may change.
        {pk_TYPE_Report, 6, 1, "90,13", 0},
        {pk_TYPE_Report, 6, 1, "60,20", kMsgRptPropResizeOnCanvas},
        {pk_TYPE_Report, 101, 1, "90,40", 0},
        {pk_TYPE_Panel, 6, 1, "60,20", 0},
        // No layout takes a negative position.
        {pk_TYPE_Panel, 6, 0, "-1,10", kMsgPnlPropInvalidPosition},
        {pk_TYPE_Report, 6, 0, "-1,10", kMsgPnlPropInvalidPosition},
        {pk_TYPE_Page, 6, 0, "-1,10", kMsgPnlPropInvalidPosition},
        {pk_TYPE_Panel, 6, 0, "10,-1", kMsgPnlPropInvalidPosition},
        {pk_TYPE_Page, 101, 0, "0,0", 0},
    };
    int iLayout = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(iLayout) + ": " + c.pszText);
        JnPanel* pPanel = NewPanel(("Orders Layout " + std::to_string(++iLayout)).c_str(), c.pType);
        JnPnlElem* pCtrl = Add(pPanel, c.eType);
        ASSERT_TRUE(SetPair(pCtrl, 0, 4, 4));
        ASSERT_TRUE(SetPair(pCtrl, 1, 60, 13));
        const std::string strBefore = pCtrl->ReadText(c.iPropId);
        pPanel->SetLastError(0);
        EXPECT_EQ(pCtrl->fUISetPropertyValue(c.iPropId, c.pszText, 1), c.iMsgId == 0);
        EXPECT_EQ(pPanel->iGetLastError(), c.iMsgId);
        if (c.iMsgId) {
            EXPECT_EQ(pCtrl->ReadText(c.iPropId), strBefore);
        }
    }
}

TEST_F(PanelCtrlTest, APlainControlsWidthInCharactersIsItsTextsLength)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pText = Add(pPanel, 6);
    EXPECT_EQ(pText->ReadText(95), "0");
    ASSERT_TRUE(pText->fSetPropertyValue(5, "Customer name"));
    EXPECT_EQ(pText->ReadText(95), "13");
    LONG l = -1;
    EXPECT_TRUE(pText->fCopyPropertyValue(95, &l));
    EXPECT_EQ(l, 13);
    // A width given stands.
    ASSERT_TRUE(pText->fSetPropertyValue(95, LONG{20}));
    EXPECT_EQ(pText->ReadText(95), "20");
}

TEST_F(PanelCtrlTest, ASelfSizingControlIsTheBoxAroundItsChildrenAndItsMargins)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    ASSERT_TRUE(dynamic_cast<JnPELogicalControl*>(pRegion)->fSizesItself());
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{-1, -1}));
    for (int iMargin = 76; iMargin <= 79; ++iMargin) ASSERT_TRUE(pRegion->fSetPropertyValue(iMargin, LONG{4}));
    JnPnlElem* pLabel = Add(pRegion, 6);
    ASSERT_TRUE(pLabel->fIsClass(2));
    ASSERT_TRUE(SetPair(pLabel, 0, 10, 20));
    ASSERT_TRUE(SetPair(pLabel, 1, 30, 40));
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{38, 64}));
    // A second child widens and deepens the box.
    JnPnlElem* pOther = Add(pRegion, 6);
    ASSERT_TRUE(SetPair(pOther, 0, 50, 8));
    ASSERT_TRUE(SetPair(pOther, 1, 20, 70));
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{68, 82}));
    // The size is the children's to give.
    pPanel->SetLastError(0);
    EXPECT_FALSE(SetPair(pRegion, 1, 100, 100));
    EXPECT_EQ(pPanel->iGetLastError(), kMsgPnlPropCannotModify);
}

TEST_F(PanelCtrlTest, RaisingAMarginMovesTheChildrenByTheIncrease)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    ASSERT_TRUE(pRegion->fSetPropertyValue(76, LONG{4}));
    ASSERT_TRUE(pRegion->fSetPropertyValue(78, LONG{4}));
    JnPnlElem* pLabel = Add(pRegion, 6);
    ASSERT_TRUE(SetPair(pLabel, 0, 10, 20));
    ASSERT_TRUE(pRegion->fSetPropertyValue(76, LONG{10}));
    EXPECT_EQ(PairOf(pLabel, 0), (std::pair<LONG, LONG>{16, 20}));
    ASSERT_TRUE(pRegion->fSetPropertyValue(78, LONG{2}));
    EXPECT_EQ(PairOf(pLabel, 0), (std::pair<LONG, LONG>{16, 18}));
    // While the panel is in bulk update nothing moves.
    pPanel->SetFlag(JnPanel::kFlagBulkUpdate);
    ASSERT_TRUE(pRegion->fSetPropertyValue(76, LONG{20}));
    EXPECT_EQ(PairOf(pLabel, 0), (std::pair<LONG, LONG>{16, 18}));
    pPanel->ClearFlag(JnPanel::kFlagBulkUpdate);
}

TEST_F(PanelCtrlTest, GridsAndReportRegionsKeepTheSizeTheyAreGiven)
{
    struct Case {
        JnObjType* pType;
        bool fGrid;
        bool fSizesItself;
    };
    const Case cases[] = {
        {pk_TYPE_Panel, false, true},
        {pk_TYPE_Panel, true, false},
        {pk_TYPE_Page, true, false},
        {pk_TYPE_Report, false, false},
    };
    int iLayout = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++iLayout);
        JnPanel* pPanel = NewPanel(("Orders Layout " + std::to_string(iLayout)).c_str(), c.pType);
        JnPnlElem* pRegion = Add(pPanel, 3);
        if (c.fGrid) {
            ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1}));
        }
        EXPECT_EQ(dynamic_cast<JnPELogicalControl*>(pRegion)->fSizesItself(), c.fSizesItself);
        EXPECT_EQ(SetPair(pRegion, 1, 200, 100) != 0, !c.fSizesItself);
    }
}
} // namespace
