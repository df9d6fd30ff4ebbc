// Control elements: refused sizes and positions, widths in characters, bounds, and the
// logical controls that size themselves to their children and keep them inside their margins.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"
#include "platform/ryutil/rydefault.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/panelelems.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// Builds layouts directly in memory on model objects, without the data accessor. In these tests
// property 0 is a control's position and property 1 its size.
class PanelCtrlTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
    }
    void TearDown() override
    {
        // The layouts go first: they were built on model objects that the base TearDown disposes
        // of, and the devices are reset only when no layout is left.
        m_panels.clear();
        JnPnlDevice::ResetPanelDevices();
        ModelTest::TearDown();
    }
    // The fixture owns the panel. The pointer stays valid when the vector grows, because only the
    // unique_ptr moves and not the panel it holds.
    JnPanel* NewPanel(const char* pszName, JnObjType* pType = pk_TYPE_Panel)
    {
        m_panels.push_back(std::make_unique<JnPanel>(NewObj(pszName, pType)));
        return m_panels.back().get();
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        // A parent that reports no panel is taken to be the panel itself, so an element has to be
        // attached to its panel before others are added below it.
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    // Serves positions as well as sizes. The result is 0 when the element refuses the value.
    static int SetPair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        JnSvSize value;
        value.SetPair(a, b);
        return p->fSetPropertyValue(iPropId, &value, nullptr);
    }
    // Gives -99, -99 when there is no value or it is no pair. That differs from -1, -1, which a
    // region without children really reports, so a failed read cannot pass for it.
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
    // Each control starts at 4,4 with size 60,13. So "90,13" changes the width alone and passes on
    // a report, while "60,20" changes the height and is refused for type 6; type 101 may change
    // both. A message id of 0 means that the value is accepted.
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
        // The trace is built before the counter goes up, so case 0 is the layout named "Orders
        // Layout 1".
        SCOPED_TRACE(std::to_string(iLayout) + ": " + c.pszText);
        JnPanel* pPanel = NewPanel(("Orders Layout " + std::to_string(++iLayout)).c_str(), c.pType);
        JnPnlElem* pCtrl = Add(pPanel, c.eType);
        // The starting values go in through fSetPropertyValue. The refusals are tested on
        // fUISetPropertyValue, which takes the value as text.
        ASSERT_TRUE(SetPair(pCtrl, 0, 4, 4));
        ASSERT_TRUE(SetPair(pCtrl, 1, 60, 13));
        const std::string strBefore = pCtrl->ReadText(c.iPropId);
        // Cleared so that an error left from building the control is not taken for the answer to
        // the change below.
        pPanel->SetLastError(0);
        EXPECT_EQ(pCtrl->fUISetPropertyValue(c.iPropId, c.pszText, 1), c.iMsgId == 0);
        EXPECT_EQ(pPanel->iGetLastError(), c.iMsgId);
        if (c.iMsgId) {
            // A refused value must leave the old one whole, not just half of the pair.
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
    // Starts at -1 so that the 13 can only come from the copy. Copying as a number and reading as
    // text have to agree.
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
    // Without children there is no box to measure, and the region gives -1, -1 instead of the bare
    // margins.
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{-1, -1}));
    // Properties 76 to 79 are the four margins. They are set while the region is empty, because a
    // change of margin moves children already there.
    for (int iMargin = 76; iMargin <= 79; ++iMargin) ASSERT_TRUE(pRegion->fSetPropertyValue(iMargin, LONG{4}));
    JnPnlElem* pLabel = Add(pRegion, 6);
    ASSERT_TRUE(pLabel->fIsClass(2));
    ASSERT_TRUE(SetPair(pLabel, 0, 10, 20));
    ASSERT_TRUE(SetPair(pLabel, 1, 30, 40));
    // The width is the child's 30 plus a margin of 4 on both sides. The height runs from the
    // region's top to the child's lower edge, 20 + 40, plus one margin of 4.
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{38, 64}));
    // A second child widens and deepens the box.
    JnPnlElem* pOther = Add(pRegion, 6);
    ASSERT_TRUE(SetPair(pOther, 0, 50, 8));
    ASSERT_TRUE(SetPair(pOther, 1, 20, 70));
    // The children now reach from 10 to 70 across, so 60 + 8 = 68. The lowest edge is the second
    // child's, 8 + 70 = 78, plus 4 gives 82.
    EXPECT_EQ(PairOf(pRegion, 1), (std::pair<LONG, LONG>{68, 82}));
    // The size is the children's to give.
    pPanel->SetLastError(0);
    // Refused by fSetPropertyValue itself, so code that sets sizes without the user is held to
    // this rule too.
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
    // The margin goes from 4 to 10, so the child moves right by 6, from 10 to 16. Margin 76 acts
    // on the horizontal position and 78 on the vertical one.
    ASSERT_TRUE(pRegion->fSetPropertyValue(76, LONG{10}));
    EXPECT_EQ(PairOf(pLabel, 0), (std::pair<LONG, LONG>{16, 20}));
    // Lowering a margin moves the children as well: from 4 to 2 takes the child up from 20 to 18.
    ASSERT_TRUE(pRegion->fSetPropertyValue(78, LONG{2}));
    EXPECT_EQ(PairOf(pLabel, 0), (std::pair<LONG, LONG>{16, 18}));
    // While the panel is in bulk update nothing moves.
    pPanel->SetFlag(JnPanel::kFlagBulkUpdate);
    // The margin itself is still changed. Outside a bulk update the step from 10 to 20 would have
    // moved the child to 26.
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
            // Property 45 turns the region into a grid, which then keeps a size of its own.
            ASSERT_TRUE(pRegion->fSetPropertyValue(45, LONG{1}));
        }
        EXPECT_EQ(dynamic_cast<JnPELogicalControl*>(pRegion)->fSizesItself(), c.fSizesItself);
        // The two answers must stay opposites: a region that sizes itself refuses a size, and one
        // that does not takes it. The comparison with 0 turns the int result into a bool for this.
        EXPECT_EQ(SetPair(pRegion, 1, 200, 100) != 0, !c.fSizesItself);
    }
}

// Needs no layout or fixture, since both functions are static and work on plain numbers.
TEST(LineSnapping, PositionsGoToTheNearestLineAndLengthsGrowByWholeLines)
{
    // A line pitch of 16: a cell height of 13 and 3 pixels.
    const std::pair<LONG, LONG> points[] = {{7, 0}, {8, 16}, {-8, -16}, {23, 16}, {24, 32}, {0, 0}};
    for (const auto& [y, lSnapped] : points) EXPECT_EQ(JnPECtrl::lSnapToLine(y, 16), lSnapped) << y;
    EXPECT_EQ(JnPECtrl::lSnapToLine(7, 0), 7) << "no font, no pitch";

    struct Case {
        // The length wanted, the length to start from and the height of one line. The result is
        // the start plus whole lines, as near to the wanted length as half a line allows.
        LONG lValue, lStart, lLine;
        bool fRaise;
        LONG lExpected;
    };
    // From 13 the lengths are 13, 26, 39, 52. 40 ends at 39, while 46 lies beyond 39 + 6.5 and
    // gets 52. With fRaise a start of 30 first becomes 39, but only when the value is greater than
    // the start. The last row is two billion lines of height 1, which a loop adding one line per
    // turn would take very long to reach.
    const Case lengths[] = {
        {40, 13, 13, false, 39}, // 39 + 6.5 reaches 40
        {46, 13, 13, false, 52},
        {5, 13, 13, false, 13}, // never below one line
        {40, 30, 13, true, 39}, // a band's start goes to the next whole line first
        {20, 30, 13, true, 30}, // a start at or below the value stays
        {40, 13, 0, false, 40}, // a line height of 0 leaves the value
        {2000000000, 13, 1, false, 2000000000},
    };
    for (const Case& c : lengths)
        EXPECT_EQ(JnPECtrl::lSnapLength(c.lValue, c.lStart, c.lLine, c.fRaise), c.lExpected) << c.lValue;
}

TEST_F(PanelCtrlTest, OnAReportWithLineSnappingAControlInARegionSitsOnALine)
{
    JnPanel* pReport = NewPanel("Order Report", pk_TYPE_Report);
    JnPanel* pPanel = NewPanel("Order Panel");
    // The inner call makes the region and the outer one puts the control in it. pLoose sits
    // directly on the report, so only pOnReport meets both conditions for snapping.
    JnPnlElem* pOnReport = Add(Add(pReport, 3), 6);
    JnPnlElem* pLoose = Add(pReport, 6);
    JnPnlElem* pOnPanel = Add(Add(pPanel, 3), 6);
    // Sets the position and gives back the one stored, which shows whether the control moved the
    // value to a line.
    const auto yOf = [](JnPnlElem* p, LONG y) {
        JnSvPoint at;
        at.SetPair(0, y);
        EXPECT_TRUE(p->fSetPropertyValue(0, &at, nullptr));
        return PairOf(p, 0).second;
    };
    // The reset after each change of the default makes the new setting count for the positions set
    // next.
    SetDefault("Report Editor", "Line Snapping", 1);
    JnRptDevice::ResetLineSnapping();
    // Worked out from the region's font instead of written as a number, because the cell height
    // depends on the font. The check below makes sure that there is a font, since a pitch of 0
    // would switch the snapping off.
    const LONG lPitch = JnPnlDevice::iGetFontCellHeight(pOnReport->pkGetParent()) + 3;
    ASSERT_GT(lPitch, 3);
    // The report is measured in pixels here; the others keep what they are given.
    ASSERT_TRUE(pReport->fSetPropertyValue(89, LONG{PU_PIXELS}));
    ASSERT_EQ(pReport->iGetUnits(), PU_PIXELS);
    // For a pitch of 16 these two are 7 and 8, the last position that falls back to 0 and the
    // first that goes on to 16.
    EXPECT_EQ(yOf(pOnReport, lPitch / 2 - 1), 0);
    EXPECT_EQ(yOf(pOnReport, lPitch / 2), lPitch);
    EXPECT_EQ(yOf(pLoose, lPitch / 2), lPitch / 2) << "in no region";
    EXPECT_EQ(yOf(pOnPanel, lPitch / 2), lPitch / 2) << "not a report";
    SetDefault("Report Editor", "Line Snapping", 0);
    JnRptDevice::ResetLineSnapping();
    EXPECT_EQ(yOf(pOnReport, lPitch / 2), lPitch / 2) << "snapping off";
}

TEST_F(PanelCtrlTest, AMenuIdIsATextOfDigitsOnly)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pItem = Add(pPanel, 25);
    ASSERT_NE(dynamic_cast<JnPEMenuItem*>(pItem), nullptr);
    // "12" has to stay the first case: the refused texts after it are expected to leave that value
    // standing. An empty text is refused like one with a letter or a space.
    const std::pair<const char*, int> cases[] = {
        {"12", 0}, {"1a", kMsgPnlPropInvalidValue}, {"1 2", kMsgPnlPropInvalidValue}, {"", kMsgPnlPropInvalidValue}};
    for (const auto& [pszText, iMsgId] : cases) {
        SCOPED_TRACE(pszText);
        pPanel->SetLastError(0);
        EXPECT_EQ(pItem->fUISetPropertyValue(117, pszText, 1), iMsgId == 0);
        EXPECT_EQ(pPanel->iGetLastError(), iMsgId);
        EXPECT_EQ(pItem->ReadText(117), "12");
    }
}

TEST_F(PanelCtrlTest, EventsTakeWhatMapsToThem)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPanel* pScreen = NewPanel("Product Screen");
    // Mode 4 makes this the terminal layout, the only one of the two on which an element of type
    // 38 is accepted.
    pScreen->SetMode(4);
    struct Case {
        JnPanel* pLayout;
        PElemType eDropped;
        int fAccepted;
    };
    const Case cases[] = {
        {pPanel, 36, 0}, {pPanel, 16, 1}, {pPanel, 25, 1}, {pPanel, 45, 1}, {pPanel, 38, 0}, {pScreen, 38, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.eDropped) + (c.pLayout == pScreen ? " on the terminal" : ""));
        // A new event for each case, so that a mapping made in one case cannot influence the next.
        JnPnlElem* pEvent = Add(Add(c.pLayout, 14), 13);
        JnPnlElem* pDropped = Add(c.pLayout, c.eDropped);
        c.pLayout->SetLastError(0);
        // The question and the act must agree, and a refusal here is silent: it sets no error on
        // the layout.
        EXPECT_EQ(pEvent->fCanSetElement(c.eDropped, 0), c.fAccepted);
        EXPECT_EQ(pEvent->fSetElement(nullptr, pDropped, 0), c.fAccepted);
        EXPECT_EQ(c.pLayout->iGetLastError(), 0);
        // The mapping is kept on the dropped element and not on the event: in property 93 for type
        // 45, in property 34 for the others. After a refusal it stays empty.
        EXPECT_EQ(pDropped->pkGetIdProperty(c.eDropped == 45 ? 93 : 34), c.fAccepted ? pEvent : nullptr);
    }
}

TEST_F(PanelCtrlTest, AnEventKnowsWhetherAnythingMapsToIt)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pEvents = Add(pPanel, 14);
    JnPnlElem* pPrint = Add(pEvents, 13);
    JnPnlElem* pClose = Add(pEvents, 13);
    JnPnlElem* pButton = Add(pPanel, 36);
    JnPnlElem* pClick = Add(pButton, 16);
    JnPnlElem* pItem = Add(Add(pPanel, 24), 25);
    // Property 108 of an event tells whether something maps to it, "1" or "0".
    const auto state = [](JnPnlElem* p) { return p->ReadText(108); };
    EXPECT_EQ(state(pPrint), "0");
    // A menu item counts without a display test.
    ASSERT_TRUE(pItem->fSetElement(nullptr, pPrint, 0));
    // The state was already read as "0" before the menu item was mapped. After -1 is set the next
    // read gives "1" and not "-1", so it is worked out anew.
    ASSERT_TRUE(pPrint->fSetPropertyValue(108, LONG{-1}));
    EXPECT_EQ(state(pPrint), "1");
    // A hidden control event does not.
    ASSERT_TRUE(pClick->fSetElement(nullptr, pClose, 0));
    EXPECT_EQ(state(pClose), "1");
    // The only control event deleted, nothing maps to it.
    ASSERT_TRUE(pButton->fUIDelete(pClick, 1));
    EXPECT_EQ(state(pClose), "0");
}

TEST_F(PanelCtrlTest, AControlStateSetOnAnEventReachesWhatMapsToIt)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    JnPnlElem* pEvent = Add(Add(pPanel, 14), 13);
    JnPnlElem* pButton = Add(pPanel, 36);
    JnPnlElem* pOther = Add(pPanel, 36);
    // The button is tied to the event through its control event, an element of type 16 below it.
    // The other button gets one too but without a mapping, and so shows that the state goes only
    // where a mapping leads.
    ASSERT_TRUE(Add(pButton, 16)->fSetElement(nullptr, pEvent, 0));
    Add(pOther, 16);
    JnPnlElem* pItem = Add(Add(pPanel, 24), 25);
    ASSERT_TRUE(pItem->fSetElement(nullptr, pEvent, 0));
    JnPnlElem* pTool = Add(Add(pPanel, 33), 34);
    // The tool is mapped to the menu item and not to the event, so the state has to travel two
    // steps to reach it.
    ASSERT_TRUE(pTool->fSetElement(nullptr, pItem, 0));
    // One more than the button's present state, so the checks below cannot pass on a value that
    // was there before.
    const int iState = pButton->iGetState() + 1;
    pEvent->SetState(iState, 1);
    EXPECT_EQ(pButton->iGetState(), iState);
    EXPECT_EQ(pItem->iGetState(), iState);
    EXPECT_EQ(pTool->iGetState(), iState) << "through the menu item";
    EXPECT_NE(pOther->iGetState(), iState);
}

TEST_F(PanelCtrlTest, ACustomControlsClassDataIsItsFileAndClass)
{
    JnPanel* pPanel = NewPanel("Order Panel");
    struct Case {
        const char* pszData;
        const char* pszFile;
        const char* pszClass;
    };
    // The text is cut at the first semicolon and later ones stay in the class. Without a semicolon
    // both parts are empty, even though a file name is given; with nothing before it only the file
    // is.
    const Case cases[] = {
        {"GAUGE.VBX;Gauge", "GAUGE.VBX", "Gauge"},
        {"GAUGE.VBX;Gauge;Round", "GAUGE.VBX", "Gauge;Round"},
        {"GAUGE.VBX", "", ""},
        {";Gauge", "", "Gauge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszData);
        // The class data is handed over at creation, and the element splits it into property 174
        // for the file and 173 for the class.
        JnPnlElem* pCustom = pPanel->pkCreateElement(100, c.pszData);
        ASSERT_TRUE(pPanel->fAddPanelElement(pCustom));
        ASSERT_NE(dynamic_cast<JnPE_VBX*>(pCustom), nullptr);
        EXPECT_TRUE(pCustom->Is16BitOnly());
        EXPECT_EQ(pCustom->ReadText(174), c.pszFile);
        EXPECT_EQ(pCustom->ReadText(173), c.pszClass);
    }
}

// List controls in a field keep one field value per value of the model field.
class ListCtrlTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        m_pPayment = NewObj("Payment", pk_TYPE_Field);
        m_pPanel = std::make_unique<JnPanel>(NewObj("Order Panel", pk_TYPE_Panel));
        // The list control needs this nesting: region, field, list. The field is tied to Payment
        // through property 4 before the list control is added to it.
        m_pField = Add(Add(m_pPanel.get(), 3), 23);
        JnSvJnObj value;
        value.SetObj(m_pPayment);
        EXPECT_TRUE(m_pField->fSetPropertyValue(4, &value, nullptr));
        m_pList = dynamic_cast<JnPEListCtrl*>(Add(m_pField, 37));
    }
    void TearDown() override
    {
        // The layout goes before the stores and the model, as it refers to the Payment object.
        // m_pField and m_pList point into it and end with it.
        m_pPanel.reset();
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    // Elements are made by the one panel of this fixture, so the parent must belong to it; the
    // panel itself is allowed.
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        return p;
    }
    // Gives back the link from the field to the new value, not the value, so that a test can take
    // the value away from the field by removing the link.
    JnTriple* NewValue(const char* pszName)
    {
        return NewTrp(m_pPayment, pk_VERB_FldValueVal, NewObj(pszName, pk_TYPE_Value, m_pPayment));
    }
    // -99 stands for a property without a value, so a missing one is not mistaken for kind 0.
    static LONG Long(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        return pValue ? pValue->lGetValue() : -99;
    }
    // Lists only children of type 38, in their order below the list control. One without a model
    // object shows up as "(none)" instead of being dropped, so a stray field value makes the
    // comparison fail.
    std::vector<std::string> Values()
    {
        std::vector<std::string> names;
        for (JnPnlElem* p : m_pList->rkGetChildren())
            if (p->eGetType() == 38) names.push_back(p->pobjGetObj() ? p->pobjGetObj()->pszGetName() : "(none)");
        return names;
    }

    JnObj* m_pPayment = nullptr;
    std::unique_ptr<JnPanel> m_pPanel;
    JnPnlElem* m_pField = nullptr;
    JnPEListCtrl* m_pList = nullptr;
};

TEST_F(ListCtrlTest, TheListKindFollowsTheFieldsControlKind)
{
    ASSERT_NE(m_pList, nullptr);
    // Radio buttons, check box, combo box, text, list box.
    const std::pair<LONG, LONG> cases[] = {{0, 2}, {1, 3}, {2, 1}, {3, 4}, {4, 0}};
    for (const auto& [lControl, lKind] : cases) {
        SCOPED_TRACE(lControl);
        ASSERT_TRUE(m_pField->fSetPropertyValue(107, lControl));
        // The list control takes over a new control kind of its field when it is synchronised, so
        // each change of property 107 is followed by this call.
        ASSERT_TRUE(m_pList->fReSync(0));
        EXPECT_EQ(m_pList->lGetListKind(), lKind);
        EXPECT_EQ(Long(m_pList, 104), lKind);
        EXPECT_EQ(Long(m_pList, 61), lKind) << "the style without one of its own";
    }
    // A style of its own stands.
    ASSERT_TRUE(m_pList->fSetPropertyValue(61, LONG{1}));
    EXPECT_EQ(Long(m_pList, 61), 1);
    // The last round of the loop left the list at kind 0. The style of 1 set since then changes
    // what is shown, not the kind.
    EXPECT_EQ(Long(m_pList, 104), 0);
}

TEST_F(ListCtrlTest, FieldValuesFollowTheModelFieldsValues)
{
    ASSERT_NE(m_pList, nullptr);
    NewValue("Cash");
    JnTriple* pCard = NewValue("Card");
    ASSERT_TRUE(m_pField->fSetPropertyValue(107, LONG{0}));
    // The first synchronisation makes every value's field value.
    ASSERT_TRUE(m_pList->fReSync(0));
    EXPECT_EQ(Values(), (std::vector<std::string>{"Cash", "Card"}));
    // A lost value goes even without fAddMissing; a new one comes only with it.
    ASSERT_NE(pCard->pkRemoveTriple(), nullptr);
    NewValue("Cheque");
    ASSERT_TRUE(m_pList->fReSync(0));
    // Card is gone and Cheque is not there yet, both from the same call with 0.
    EXPECT_EQ(Values(), (std::vector<std::string>{"Cash"}));
    ASSERT_TRUE(m_pList->fReSync(1));
    EXPECT_EQ(Values(), (std::vector<std::string>{"Cash", "Cheque"}));
    ASSERT_TRUE(m_pList->fReSync(1));
    EXPECT_EQ(Values(), (std::vector<std::string>{"Cash", "Cheque"})) << "nothing twice";
}

TEST_F(ListCtrlTest, WithoutAModelFieldTheFieldValuesStay)
{
    // A field that shows no model field, and a list control in no field.
    JnPnlElem* pBare = Add(Add(m_pPanel.get(), 3), 23);
    JnObj* pCash = NewObj("Cash", pk_TYPE_Value, m_pPayment);
    // The cast gives both entries of the list the same type, which the loop needs to deduce one.
    for (JnPnlElem* pParent : {pBare, static_cast<JnPnlElem*>(m_pPanel.get())}) {
        auto* pList = dynamic_cast<JnPEListCtrl*>(Add(pParent, 37));
        ASSERT_NE(pList, nullptr);
        JnContainer<JnPnlElem> created;
        ASSERT_TRUE(pList->fCanAddObj(pCash));
        EXPECT_FALSE(pList->fCanAddObj(m_pPayment));
        ASSERT_TRUE(pList->fAddObj(nullptr, pCash, created));
        ASSERT_EQ(created.iGetLength(), 1);
        // Cash was never linked to Payment as one of its values, so comparing with a model field
        // would remove it. Without a model field there is nothing to compare with, and the one
        // child stays.
        EXPECT_TRUE(pList->fReSync(1));
        EXPECT_EQ(pList->rkGetChildren().iGetLength(), 1);
    }
}

TEST_F(ListCtrlTest, RadioButtonsAreTheBoxAroundTheirValues)
{
    ASSERT_NE(m_pList, nullptr);
    NewValue("Cash");
    NewValue("Card");
    ASSERT_TRUE(m_pField->fSetPropertyValue(107, LONG{0}));
    ASSERT_TRUE(m_pList->fReSync(0));
    ASSERT_EQ(m_pList->lGetListKind(), 2);
    // One position for each of the two values, in the order of the children. They touch neither in
    // size nor in place, so that width and height come from different rules.
    const std::vector<std::pair<LONG, LONG>> at = {{0, 0}, {0, 20}};
    int i = 0;
    for (JnPnlElem* p : m_pList->rkGetChildren()) {
        ASSERT_TRUE(p->fIsClass(2));
        JnSvPoint pos;
        pos.SetPair(at[i].first, at[i].second);
        ASSERT_TRUE(p->fSetPropertyValue(0, &pos, nullptr));
        JnSvSize size;
        size.SetPair(i ? 60 : 40, 16);
        ASSERT_TRUE(p->fSetPropertyValue(1, &size, nullptr));
        ++i;
    }
    ASSERT_EQ(i, 2);
    std::unique_ptr<JnStoreValue> pSize = m_pList->ReadValue(1);
    auto* pPair = dynamic_cast<JnSvPoint*>(pSize.get());
    ASSERT_NE(pPair, nullptr);
    // The wider value gives the 60. The height is where the second one ends, 20 + 16 = 36; no
    // margin is added.
    EXPECT_EQ(pPair->GetPair().a, 60);
    EXPECT_EQ(pPair->GetPair().b, 36);
    // As a list box its values are no controls of their own.
    ASSERT_TRUE(m_pField->fSetPropertyValue(107, LONG{4}));
    // The same children stay, but with list kind 0 they stop being controls, so they no longer
    // have a box of their own to measure.
    ASSERT_TRUE(m_pList->fReSync(0));
    for (JnPnlElem* p : m_pList->rkGetChildren()) EXPECT_FALSE(p->fIsClass(2));
}

TEST_F(ListCtrlTest, AnEditIsAsWideAsItsModelField)
{
    ForceTrp(m_pPayment, pk_VERB_FldLengthNbr, NewObj("7", pk_TYPE_Number));
    JnPnlElem* pEdit = Add(m_pField, 19);
    JnPnlElem* pBare = Add(Add(m_pPanel.get(), 3), 23);
    JnPnlElem* pLooseEdit = Add(pBare, 19);
    ASSERT_NE(dynamic_cast<JnPEEdit*>(pEdit), nullptr);
    // The width in characters comes from the length of the model field, the number 7 linked to
    // Payment above. With no model field to ask, the edit below falls back to 12.
    EXPECT_EQ(Long(pEdit, 95), 7);
    EXPECT_EQ(Long(pLooseEdit, 95), 12) << "a field without a model field";
}
} // namespace
