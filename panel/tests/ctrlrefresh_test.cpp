// What a control does after a change the user made: its containers are marked laid out (152,
// kept, never stored), a new text or font is measured again (102), and a change of visibility or
// of a heading's alignment lays the parent out again.
#include "panel/data/jnpanel.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
class CtrlRefreshTest : public ModelTest {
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
    JnPanel* NewPanel(const std::string& strName, JnObjType* pType = pk_TYPE_Panel)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(strName.c_str(), pType)));
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    static std::pair<LONG, LONG> PairOf(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? std::pair{pPair->GetPair().a, pPair->GetPair().b} : std::pair<LONG, LONG>{-99, -99};
    }
    static std::pair<LONG, LONG> Measure(JnPnlElem* p)
    {
        const JnDevPair size = p->pkGetPanel()->pkGetDevice()->dimGetDefaultSize(p);
        return {size.x, size.y};
    }

    std::vector<std::unique_ptr<JnPanel>> m_panels;
};

TEST_F(CtrlRefreshTest, AChangedPlaceSizeOrVisibilityMarksTheContainersLaidOutWithoutStoringIt)
{
    const struct {
        int iPropId;
        const char* pszText;
        bool fMarks;
    } cases[] = {
        {0, "10,10", true},
        {1, "40,12", true},
        {32, "0", true},
        {69, "8,4", true},
        // A text is measured again but moves nothing.
        {5, "Order number", false},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.iPropId) + " " + c.pszText);
        JnPanel* pPanel = NewPanel("Order Panel " + std::to_string(++i));
        JnPnlElem* pRegion = Add(pPanel, 3);
        JnPnlElem* pField = Add(pRegion, 23);
        JnPnlElem* pEdit = Add(pField, 19);
        ASSERT_EQ(pField->ReadValue(152), nullptr);
        ASSERT_TRUE(pEdit->fUISetPropertyValue(c.iPropId, c.pszText, 1));
        for (JnPnlElem* pContainer : {pField, pRegion}) {
            EXPECT_EQ(pContainer->ReadText(152), c.fMarks ? "1" : "");
            // The mark is kept by the element: the layout stores none.
            EXPECT_EQ(pContainer->pkGetProperty(152), nullptr);
        }
    }
}

TEST_F(CtrlRefreshTest, ALaidOutMarkClimbsToTheEnclosingContainersAndAStoredOneIsStillRead)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pField = Add(pRegion, 23);
    JnPnlElem* pOther = Add(pRegion, 23);
    // A layout marks a field as it lays it out.
    ASSERT_TRUE(pField->fSetPropertyValue(152, LONG{1}, 1));
    EXPECT_EQ(pField->ReadText(152), "1");
    EXPECT_EQ(pRegion->ReadText(152), "1");
    EXPECT_EQ(pOther->ReadText(152), "");
    EXPECT_EQ(pField->pkGetProperty(152), nullptr);
    EXPECT_EQ(pRegion->pkGetProperty(152), nullptr);
    // A mark an older layout stored with the element reads as it was stored.
    ASSERT_TRUE(pOther->fSetPropertyValue(152, "1"));
    EXPECT_NE(pOther->pkGetProperty(152), nullptr);
    EXPECT_EQ(pOther->ReadText(152), "1");
    // The panel keeps no mark.
    EXPECT_EQ(pPanel->ReadValue(152), nullptr);
}

TEST_F(CtrlRefreshTest, ANewTextOrFontIsMeasuredAgain)
{
    const struct {
        PElemType eType;
        int iPropId;
        const char* pszText;
    } cases[] = {
        {6, 5, "A much longer text than before"},
        {6, 6, "Bold 14 'Arial'"},
        {5, 5, "Print the whole order"},
        // A label keeps its measure in the element: its size is the new measure.
        {39, 5, "Customer name and address"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.eType) + " " + std::to_string(c.iPropId));
        JnPanel* pPanel = NewPanel("Order Panel " + std::to_string(++i));
        JnPnlElem* pRegion = Add(pPanel, 3);
        JnPnlElem* pParent = c.eType == 39 ? Add(pRegion, 23) : pRegion;
        // Added as the user adds it: measured once, with no text.
        JnPnlElem* pCtrl = pPanel->pkCreateElement(c.eType);
        ASSERT_TRUE(pParent->fUIAddPanelElement(pCtrl));
        ASSERT_TRUE(pCtrl->fSetPropertyValue(5, "Name"));
        const std::pair<LONG, LONG> before = Measure(pCtrl);
        const int iMeasured = pCtrl->pkGetPropertyDef(102) ? 102 : 1;
        ASSERT_TRUE(pCtrl->fUISetPropertyValue(c.iPropId, c.pszText, 1));
        const std::pair<LONG, LONG> after = Measure(pCtrl);
        EXPECT_NE(after, before);
        EXPECT_EQ(PairOf(pCtrl, iMeasured), after);
    }
}

TEST_F(CtrlRefreshTest, HidingATopLabelOrAligningItLaysTheFieldOutAgain)
{
    JnPanel* pPanel = NewPanel("Order Report", pk_TYPE_Report);
    JnPnlElem* pRegion = Add(pPanel, 3);
    JnPnlElem* pField = Add(pRegion, 23);
    JnPnlElem* pTop = Add(pField, 40);
    JnPnlElem* pEdit = Add(pField, 19);
    ASSERT_TRUE(pTop->fSetPropertyValue(5, "Quantity ordered"));
    pPanel->Layout(0, 0);
    const std::pair<LONG, LONG> below = PairOf(pEdit, 69);
    ASSERT_GT(below.second, PairOf(pTop, 0).second);
    ASSERT_TRUE(pTop->fUISetPropertyValue(32, LONG{0}, 1));
    EXPECT_LT(PairOf(pEdit, 69).second, below.second);
    ASSERT_TRUE(pTop->fUISetPropertyValue(32, LONG{1}, 1));
    EXPECT_EQ(PairOf(pEdit, 69), below);
    // Right aligned, the heading ends where the field ends.
    ASSERT_TRUE(pEdit->fSetPropertyValue(1, "2000,240"));
    const LONG lLeft = PairOf(pTop, 0).first;
    ASSERT_TRUE(pTop->fUISetPropertyValue(87, LONG{2}, 1));
    EXPECT_GT(PairOf(pTop, 0).first, lLeft);
}
} // namespace
