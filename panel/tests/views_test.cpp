// The views of a layout: the window elements they keep and find through their index, which
// elements they show, their redraw, and the host they size and place from the panel and whose
// moves and resizes they write back; the terminal views' screen sizes and fitted fonts; the
// report views' widths.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlcommand.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rybars.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class ViewsTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        // The designer's area: the host is a window in it, the canvas a window in the host.
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        m_pHost = std::make_unique<RyChildAppWindow>(m_pParent.get(), Rectangle(0, 0, 0, 0));
        m_pCanvas = std::make_unique<RyChildAppWindow>(m_pHost.get(), Rectangle(0, 0, 0, 0));
        m_pHost->Show();
        m_pCanvas->Show();
        m_editor.SetHostWindow(m_pHost.get());
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pCanvas.reset();
        m_pHost.reset();
        m_pParent.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* Panel(const char* pszName, JnObjType* pType, int iMode = 2)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pType));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        if (iMode != pPanel->iGetMode()) pPanel->SetMode(iMode);
        return pPanel;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int x, int y, int cx, int cy)
    {
        JnPanel* pPanel = pParent->pkGetPanel();
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        SetPixels(p, 0, x, y);
        if (cx || cy) SetPixels(p, 1, cx, cy);
        return p;
    }
    static bool SetPixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    // A pair stored as it stands, in the panel's units.
    static bool SetPair(JnPnlElem* p, int iPropId, int a, int b)
    {
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    static std::pair<long, long> Pair(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        return pPair ? std::make_pair(static_cast<long>(pPair->GetPair().a), static_cast<long>(pPair->GetPair().b))
                     : std::make_pair(-1L, -1L);
    }
    static std::pair<long, long> PixelPair(JnPnlElem* p, int iPropId)
    {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
        if (!pPair) return {-1, -1};
        p->pkGetPanel()->ConvertUnits(p, 1, pPair);
        return {static_cast<long>(pPair->GetPair().a), static_cast<long>(pPair->GetPair().b)};
    }
    // "Customer Panel": a region with a push button, a push button and a list on the panel.
    void MakeWindowsLayout(JnObjType* pType = pk_TYPE_Panel)
    {
        m_pPanel = Panel("Customer Panel", pType);
        ASSERT_NE(m_pPanel, nullptr);
        m_pRegion = Add(m_pPanel, 3, "Customer", 10, 20, 300, 100);
        m_pInner = Add(m_pRegion, 5, "Find", 10, 10, 60, 24);
        m_pButton = Add(m_pPanel, 5, "OK", 20, 140, 80, 24);
        m_pButton->fSetPropertyValue(5, "OK");
        m_pList = Add(m_pPanel, 37, "Orders", 120, 140, 120, 80);
        ASSERT_TRUE(SetPixels(m_pPanel, 0, 30, 40));
        ASSERT_TRUE(SetPixels(m_pPanel, 1, 400, 300));
    }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<RyChildAppWindow> m_pHost;
    std::unique_ptr<RyChildAppWindow> m_pCanvas;
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pRegion = nullptr;
    JnPnlElem* m_pInner = nullptr;
    JnPnlElem* m_pButton = nullptr;
    JnPnlElem* m_pList = nullptr;
};

} // namespace

TEST_F(ViewsTest, TheIndexFindsEveryWindowElementUntilItGoes)
{
    MakeWindowsLayout();
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    EXPECT_EQ(m_editor.pkGetView(), m_pView.get());
    EXPECT_EQ(m_pView->CreateWinElements(), 1);
    // The region, the button and the list at the top; the region's button in its tree.
    ASSERT_EQ(m_pView->rkGetWinElements().size(), 3u);
    EXPECT_EQ(m_pView->rkGetWinElements()[0]->pkGetElement(), m_pRegion) << "regions first";
    JnWinPnlElem* pRegion = m_pView->pkFindWinElement(m_pRegion);
    JnWinPnlElem* pInner = m_pView->pkFindWinElement(m_pInner);
    JnWinPnlElem* pButton = m_pView->pkFindWinElement(m_pButton);
    ASSERT_NE(pRegion, nullptr);
    ASSERT_NE(pInner, nullptr);
    ASSERT_NE(pButton, nullptr);
    EXPECT_EQ(pInner->pkGetParent(), pRegion);
    EXPECT_EQ(pRegion->pkFindById(m_pInner), pInner) << "the answer of the search through the trees";
    EXPECT_EQ(m_pView->pkFindWinElement(nullptr), nullptr);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pPanel), nullptr);
    // Adding an element shown already answers its window element.
    EXPECT_EQ(m_pView->pkAddWinElement(m_pButton, nullptr), pButton);
    EXPECT_EQ(m_pView->rkGetWinElements().size(), 3u);

    EXPECT_EQ(m_pView->iHasWinElements({m_pButton, m_pInner}), 1);
    EXPECT_EQ(m_pView->iHasWinElements({m_pButton, m_pPanel}), 2);
    EXPECT_EQ(m_pView->iHasWinElements({m_pPanel}), 0);
    EXPECT_EQ(m_pView->pkFindWinElementByWindow(pButton->GetHwnd()), pButton);
    EXPECT_EQ(m_pView->pkFindWinElementByWindow(pInner->GetHwnd()), pInner) << "a direct child";
    EXPECT_EQ(m_pView->pkFindWinElementByWindow(nullptr), nullptr);

    // A window element deleted leaves the index, its children with it.
    const size_t nIndexed = m_pView->iGetIndexedCount();
    m_pView->DeleteWinElement(pRegion);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pRegion), nullptr);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pInner), nullptr);
    EXPECT_EQ(m_pView->iGetIndexedCount(), nIndexed - 2);
    EXPECT_EQ(m_pView->rkGetWinElements().size(), 2u);
    // A child removed from its parent's tree: the parent is made again without it.
    m_pView->CreateWinElements();
    pInner = m_pView->pkFindWinElement(m_pInner);
    ASSERT_NE(pInner, nullptr);
    ASSERT_TRUE(m_pInner->fSetPropertyValue(32, static_cast<LONG>(0)));
    EXPECT_EQ(m_pView->RefreshWinElement(pInner), 1);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pInner), nullptr);
    ASSERT_NE(m_pView->pkFindWinElement(m_pRegion), nullptr);
    EXPECT_TRUE(m_pView->pkFindWinElement(m_pRegion)->rkGetChildren().empty());
    // Nothing is done with null window elements.
    EXPECT_EQ(m_pView->RefreshWinElement(nullptr), 0);
    m_pView->RemoveWinElement(nullptr);
    EXPECT_EQ(m_pView->ElementPropertyChanged(nullptr), 0);
}

TEST_F(ViewsTest, HiddenAndInvisibleElementsGetNoWindowElement)
{
    MakeWindowsLayout();
    JnPnlElem* pLabel = Add(m_pRegion, 39, "Name", 10, 40, 60, 16);
    ASSERT_NE(pLabel, nullptr);
    ASSERT_TRUE(pLabel->fIsClass(1));
    ASSERT_TRUE(m_pRegion->fIsClass(2));
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    struct Case {
        const char* pszWhat;
        JnPnlElem* pElem;
        int iPropId;
        JnPnlElem* pHidden;
    } cases[] = {
        {"a label with 103 at 1", pLabel, 103, pLabel},
        {"inside a region whose 32 is 0", m_pRegion, 32, m_pInner},
        {"itself invisible", m_pButton, 32, m_pButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        m_pView->CreateWinElements();
        EXPECT_TRUE(m_pView->fIsDisplayable(c.pHidden));
        ASSERT_TRUE(c.pElem->fSetPropertyValue(c.iPropId, static_cast<LONG>(c.iPropId == 103 ? 1 : 0)));
        EXPECT_FALSE(m_pView->fIsDisplayable(c.pHidden));
        m_pView->CreateWinElements();
        EXPECT_EQ(m_pView->pkFindWinElement(c.pHidden), nullptr);
        EXPECT_EQ(m_pView->pkAddWinElement(c.pHidden, nullptr), nullptr);
        ASSERT_TRUE(c.pElem->fSetPropertyValue(c.iPropId, static_cast<LONG>(c.iPropId == 103 ? 0 : 1)));
    }
    // A window element whose element is hidden meanwhile goes at the next redraw.
    m_pView->CreateWinElements();
    ASSERT_NE(m_pView->pkFindWinElement(m_pList), nullptr);
    ASSERT_TRUE(m_pList->fSetPropertyValue(32, static_cast<LONG>(0)));
    m_pView->Redraw();
    EXPECT_EQ(m_pView->pkFindWinElement(m_pList), nullptr);
    EXPECT_FALSE(m_pView->fIsDisplayable(nullptr)) << "reported, not shown";
}

TEST_F(ViewsTest, ACustomControlClassKeepsItsEntryAtNoUse)
{
    MakeWindowsLayout();
    JnPnlElem* pVbx = Add(m_pRegion, 100, "Gauge", 100, 10, 60, 60);
    ASSERT_NE(pVbx, nullptr);
    ASSERT_TRUE(pVbx->fSetPropertyValue(174, "gauge.vbx"));
    ASSERT_TRUE(pVbx->fSetPropertyValue(173, "Gauge"));
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->CreateWinElements();
    // A custom control is of the 16-bit kind: no view shows it.
    EXPECT_FALSE(m_pView->fIsDisplayable(pVbx));
    EXPECT_EQ(m_pView->pkFindWinElement(pVbx), nullptr);
    EXPECT_TRUE(m_pPanel->rkGetCustomClasses().empty());
    // A window element the device makes for it all the same takes a use of its class while it
    // lives.
    JnWinPnlElem* pWin = m_pPanel->pkGetDevice()->pkCreateWinElement(m_pView.get(), m_pCanvas.get(), pVbx, nullptr);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(m_pView->pkFindWinElement(pVbx), pWin);
    ASSERT_EQ(m_pPanel->rkGetCustomClasses().size(), 1u);
    EXPECT_EQ(m_pPanel->rkGetCustomClasses()[0].iUses, 1);
    m_pView->DeleteWinElement(pWin);
    ASSERT_EQ(m_pPanel->rkGetCustomClasses().size(), 1u);
    EXPECT_EQ(m_pPanel->rkGetCustomClasses()[0].strFile, "gauge.vbx");
    EXPECT_EQ(m_pPanel->rkGetCustomClasses()[0].strClass, "Gauge");
    EXPECT_EQ(m_pPanel->rkGetCustomClasses()[0].iUses, 0);
}

TEST_F(ViewsTest, RedrawResetsWhatChangedAndATerminalRegionAlways)
{
    struct Case {
        const char* pszWhat;
        int iMode;
        JnObjType* pType;
        bool fRegionReset;
    } cases[] = {
        {"a Windows panel", 2, pk_TYPE_Panel, false},
        {"a terminal panel", 4, pk_TYPE_Panel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        m_pPanel = Panel(c.iMode == 4 ? "Product Screen" : "Order Panel", c.pType, c.iMode);
        ASSERT_NE(m_pPanel, nullptr);
        JnPnlElem* pRegion = Add(m_pPanel, 3, "Products", 0, 0, 0, 0);
        ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(1)));
        if (c.iMode != 4) {
            ASSERT_TRUE(SetPair(pRegion, 1, 300, 100));
        }
        JnPnlElem* pButton = Add(m_pPanel, 5, "OK", 0, 0, 0, 0);
        ASSERT_TRUE(SetPair(pButton, 0, 2, 12));
        ASSERT_TRUE(SetPair(pButton, 1, 10, 1));
        m_pView.reset();
        if (c.iMode == 4)
            m_pView = std::make_unique<JnNptView>(m_pPanel, m_pCanvas.get(), &m_editor);
        else
            m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
        m_pView->SetHost(&m_editor);
        m_pView->CreateWinElements();
        JnWinPnlElem* pWinRegion = m_pView->pkFindWinElement(pRegion);
        JnWinPnlElem* pWinButton = m_pView->pkFindWinElement(pButton);
        ASSERT_NE(pWinRegion, nullptr);
        ASSERT_NE(pWinButton, nullptr);
        ASSERT_FALSE(pWinRegion->fNeedsRefresh());
        ASSERT_NE(pWinRegion->GetHwnd(), nullptr);
        ASSERT_NE(pWinButton->GetHwnd(), nullptr);
        QPointer<QWidget> pRegionWnd = pWinRegion->GetHwnd();
        QPointer<QWidget> pButtonWnd = pWinButton->GetHwnd();
        m_pView->Redraw();
        EXPECT_EQ(pRegionWnd.isNull(), c.fRegionReset) << "the region's control made again";
        EXPECT_FALSE(pButtonWnd.isNull()) << "nothing changed";
        // A changed element is made again.
        ASSERT_TRUE(pButton->fSetPropertyValue(5, "Done"));
        m_pView->Redraw();
        EXPECT_TRUE(pButtonWnd.isNull());
        EXPECT_EQ(m_pView->pkFindWinElement(pButton), pWinButton);
    }
}

TEST_F(ViewsTest, AWindowsPanelGivesItsHostItsPlaceFrameCaptionAndStatusBar)
{
    MakeWindowsLayout();
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(5, "Customer Details"));
    JnPnlElem* pStatus = Add(m_pPanel, 32, "Status", 0, 0, 0, 0);
    ASSERT_NE(pStatus, nullptr);
    auto pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    JnPnlView* pPnlView = pView.get();
    m_pView = std::move(pView);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    m_pView->Show();
    QApplication::processEvents();
    EXPECT_EQ(m_pHost->GetPosition(), Point(30, 40));
    EXPECT_EQ(m_pHost->GetSize().Width(), 400);
    EXPECT_EQ(m_pHost->GetCaption(), "Customer Details");
    // A framed window: caption, border, sizing frame; the designed system menu is not the host's.
    EXPECT_EQ(m_pHost->GetStyle() & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(m_pHost->GetStyle() & WS_THICKFRAME);
    EXPECT_FALSE(m_pHost->GetStyle() & WS_SYSMENU);
    // The status bar: id 59393 with the message pane and the three lock indicators.
    StatusBar* pBar = pPnlView->pkGetStatusBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetID(), 59393);
    ASSERT_EQ(pBar->GetPaneCount(), 4);
    const unsigned ids[] = {0, 59137, 59138, 59139};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pBar->GetPaneID(i), ids[i]);
    EXPECT_GT(m_pView->iGetStatusBarHeight(), 0);
    EXPECT_EQ(pBar->Handle()->geometry().bottom(), m_pHost->Handle()->height() - 1) << "at the host's bottom";
    // The status bar element hidden: no bar.
    ASSERT_TRUE(pStatus->fSetPropertyValue(32, static_cast<LONG>(0)));
    m_pView->UpdateStatusBar();
    EXPECT_EQ(pPnlView->pkGetStatusBar(), nullptr);
    EXPECT_EQ(m_pView->iGetStatusBarHeight(), 0);
    // A child window (38 = 6) has no caption of its own.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(38, static_cast<LONG>(6)));
    m_pView->UpdateHostStyle();
    EXPECT_NE(m_pHost->GetStyle() & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(m_pHost->GetStyle() & WS_THICKFRAME);
    // A panel without a caption text shows its object's name.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(5, ""));
    m_pView->UpdateCaption();
    EXPECT_EQ(m_pHost->GetCaption(), "Customer Panel");
}

TEST_F(ViewsTest, TheHostsMoveAndResizeAreUserEditsOfThePanel)
{
    MakeWindowsLayout();
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    m_pView->Show();
    m_pPanel->ClearUndoList();
    // Placed where the panel says: nothing to write.
    m_pView->HostMoved();
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    m_pHost->ChangePosition(Point(70, 90));
    m_pView->HostMoved();
    EXPECT_EQ(PixelPair(m_pPanel, 0), std::make_pair(70L, 90L));
    EXPECT_EQ(m_editor.iGetLayoutChanges(), 1);
    ASSERT_TRUE(m_pPanel->fUndo());
    EXPECT_EQ(PixelPair(m_pPanel, 0), std::make_pair(30L, 40L));
    EXPECT_FALSE(m_pPanel->fUndo()) << "one step";
    // Offsets of the host's frame are taken out.
    m_editor.SetOffsets(5, 7);
    m_pView->HostMoved();
    EXPECT_EQ(PixelPair(m_pPanel, 0), std::make_pair(65L, 97L));
    m_editor.SetOffsets(0, 0);
    // While the host loads nothing is written.
    m_editor.SetLoading(1);
    m_pHost->ChangePosition(Point(10, 10));
    m_pView->HostMoved();
    EXPECT_EQ(PixelPair(m_pPanel, 0), std::make_pair(65L, 97L));
    m_editor.SetLoading(0);

    // A resize: the client height becomes 60, the outer size property 1.
    m_pPanel->ClearUndoList();
    m_pHost->ChangeSize(Dimension(450, 320));
    ReSizeEvt evt(Dimension(450, 320), 0);
    m_pView->Resized(&evt);
    EXPECT_EQ(PixelPair(m_pPanel, 1), std::make_pair(450L, 320L));
    std::unique_ptr<JnStoreValue> p60 = m_pPanel->ReadValue(60);
    ASSERT_NE(p60, nullptr);
    EXPECT_EQ(JnPnlDevice::iConvert(static_cast<int>(p60->lGetValue()), false, 2, m_pPanel->dimGetCellSize(), PU_PIXELS,
                                    m_pPanel->iGetUnits()),
              320);
    EXPECT_EQ(m_pCanvas->Handle()->height(), 320) << "the canvas takes the client area";
    // A resize event of height 0 (a minimised host) changes nothing.
    ReSizeEvt none(Dimension(0, 0), 0);
    m_pView->Resized(&none);
    EXPECT_EQ(PixelPair(m_pPanel, 1), std::make_pair(450L, 320L));
}

TEST_F(ViewsTest, TheTerminalScreenFollowsItsSizeAndItsFontFillsTheHost)
{
    m_pPanel = Panel("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(m_pPanel, nullptr);
    ASSERT_EQ(m_pPanel->iGetUnits(), PU_CHARS);
    JnPnlElem* pButton = Add(m_pPanel, 5, "OK", 0, 0, 0, 0);
    ASSERT_TRUE(SetPair(pButton, 0, 2, 20));
    ASSERT_TRUE(SetPair(pButton, 1, 10, 1));
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(212, static_cast<LONG>(1)));
    // The profile's defaults: left and right both 40, an empty rectangle.
    EXPECT_EQ(JnNptView::rectFromProfile("40,40,800,400"), Rectangle(40, 800, 40, 400));
    EXPECT_EQ(JnNptView::rectFromProfile("1,2"), Rectangle(1, 0, 2, 0)) << "missing numbers are 0";
    m_pHost->ChangePosition(Point(12, 14));
    auto pView = std::make_unique<JnNptView>(m_pPanel, m_pCanvas.get(), &m_editor);
    JnNptView* pNpt = pView.get();
    m_pView = std::move(pView);
    EXPECT_EQ(pNpt->dimGetCellSize(), JnDevPair{}) << "no font before a host";
    m_pView->SetHost(&m_editor);
    EXPECT_EQ(pNpt->iGetScreenMode(), 1);
    m_pView->CreateWinElements();
    JnWinPnlElem* pWin = m_pView->pkFindWinElement(pButton);
    ASSERT_NE(pWin, nullptr);

    // A move before the font is fitted leaves the layout as stored.
    pWin->Move(50, 50);
    pWin->Resize(90, 30);
    EXPECT_EQ(Pair(pButton, 0), std::make_pair(2L, 20L));
    EXPECT_EQ(Pair(pButton, 1), std::make_pair(10L, 1L));

    // The first switch to 80 columns: the saved rectangle is empty, two thirds of the parent.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(212, static_cast<LONG>(0)));
    m_pView->Resized(nullptr);
    EXPECT_EQ(pNpt->iGetScreenMode(), 0);
    EXPECT_EQ(pNpt->rkGetSavedRect(0), Rectangle(12, 14, 12 + 1000 / 3 * 2, 14 + 700 / 3 * 2));
    char buf[64];
    GetDefault("Panel", "NPT 80 Window Size", "", buf);
    EXPECT_STREQ(buf, "12,678,14,480") << "left, right, top, bottom";
    // The host's client area holds exactly 80 by 24 cells of the measured "W", as wide as the
    // rectangle at most; the lines follow the width at four by three.
    ASSERT_NE(pNpt->pkGetFont(), nullptr);
    QFontMetrics fm(pNpt->pkGetFont()->ToQt());
    const JnDevPair cell = pNpt->dimGetCellSize();
    EXPECT_EQ(cell.x, fm.horizontalAdvance(QLatin1Char('W')));
    EXPECT_EQ(cell.y, fm.height());
    EXPECT_EQ(m_pHost->CanvasRect().Width(), 80 * cell.x);
    EXPECT_EQ(m_pHost->CanvasRect().Height(), 24 * cell.y);
    EXPECT_LE(80 * cell.x, 666);
    EXPECT_GT(80 * cell.x, 666 - 80);
    EXPECT_LE(24 * cell.y, 666 * 3 / 4 + 24);
    EXPECT_EQ(m_pHost->GetPosition(), Point(12, 14));
    EXPECT_EQ(m_pPanel->dimGetCellSize(), cell) << "the panel's cell is the font's";
    EXPECT_EQ(m_pCanvas->Handle()->size(), m_pHost->Handle()->size());

    // Fitted, a move is written in cells.
    pWin->RefreshPosition();
    pWin->Move(4 * cell.x, 21 * cell.y);
    EXPECT_EQ(Pair(pButton, 0), std::make_pair(4L, 21L));

    // 132 columns, back to 80: the saved rectangle of each size.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(212, static_cast<LONG>(1)));
    m_pView->Resized(nullptr);
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetColumns(), 132);
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetRows(), 27);
    EXPECT_EQ(m_pHost->CanvasRect().Width(), 132 * pNpt->dimGetCellSize().x);
    EXPECT_EQ(m_pHost->CanvasRect().Height(), 27 * pNpt->dimGetCellSize().y);

    // A window smaller than the screen of 100 by 30 cells is shown as 80 by 24.
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(212, static_cast<LONG>(0)));
    m_pView->Resized(nullptr);
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(200, static_cast<LONG>(1)));
    ASSERT_TRUE(SetPair(m_pPanel, 1, 100, 30));
    m_pView->PlaceHost();
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetColumns(), 80);
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetRows(), 24);
    // A smaller window keeps its own size in cells.
    ASSERT_TRUE(SetPair(m_pPanel, 1, 40, 10));
    m_pView->PlaceHost();
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetColumns(), 40);
    EXPECT_EQ(pNpt->pkGetFontConstraint()->iGetRows(), 10);

    // The screen is black; the host's moves are not written.
    m_pView->SetBackground();
    EXPECT_EQ(m_pCanvas->GetBackground()->GetColor().GetValue(), RGB(0, 0, 0));
    m_pPanel->ClearUndoList();
    m_pHost->ChangePosition(Point(100, 100));
    m_pView->HostMoved();
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    EXPECT_EQ(m_pView->ptToCanvas(10, 10), Point(10, 10));
    m_pView->ScrollX(3);
    m_pView->ScrollY(4);
    EXPECT_EQ(m_pView->ptToCanvas(10, 10), Point(7, 6));
}

// A region of a terminal panel follows the view's scrolling, and its elements with it; a
// move stores the cells without the scrolling.
TEST_F(ViewsTest, ATerminalRegionFollowsTheScrollOffsets)
{
    m_pPanel = Panel("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(m_pPanel, nullptr);
    JnPnlElem* pRegion = Add(m_pPanel, 3, "Lines", 0, 0, 0, 0);
    ASSERT_TRUE(pRegion->fSetPropertyValue(45, static_cast<LONG>(2)));
    ASSERT_TRUE(SetPair(pRegion, 0, 2, 3));
    JnPnlElem* pText = Add(pRegion, 5, "Title", 0, 0, 0, 0);
    ASSERT_TRUE(SetPair(pText, 0, 1, 1));
    ASSERT_TRUE(SetPair(pText, 1, 8, 1));
    auto pView = std::make_unique<JnNptView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView = std::move(pView);
    m_pView->SetHost(&m_editor);
    m_pView->Resized(nullptr);
    const JnDevPair cell = m_pView->dimGetCellSize();
    ASSERT_GT(cell.x, 0);
    m_pView->CreateWinElements();
    JnWinPnlElem* pWinRegion = m_pView->pkFindWinElement(pRegion);
    JnWinPnlElem* pWinText = m_pView->pkFindWinElement(pText);
    ASSERT_TRUE(pWinRegion && pWinText);
    EXPECT_EQ(pWinRegion->GetPosition(), Point(2 * cell.x, 3 * cell.y));
    m_pView->ScrollX(-cell.x);
    m_pView->ScrollY(-2 * cell.y);
    pWinRegion->RefreshPosition();
    EXPECT_EQ(pWinRegion->GetPosition(), Point(cell.x, cell.y));
    EXPECT_EQ(pWinText->GetPosition(), Point(2 * cell.x, 2 * cell.y)) << "the text follows its region";
    // Moved one cell to the right where it is shown: stored one column on, scrolling left out.
    pWinRegion->Move(2 * cell.x, cell.y);
    EXPECT_EQ(Pair(pRegion, 0), std::make_pair(3L, 3L));
    EXPECT_EQ(pWinRegion->GetPosition(), Point(2 * cell.x, cell.y));
    // A text is placed in its region, not scrolled itself.
    pWinText->Move(pWinText->GetPosition().x() + cell.x, pWinText->GetPosition().y());
    EXPECT_EQ(Pair(pText, 0), std::make_pair(2L, 1L));
    m_pView->ResetScroll();
    pWinRegion->RefreshPosition();
    EXPECT_EQ(pWinRegion->GetPosition(), Point(3 * cell.x, 3 * cell.y));
}

TEST_F(ViewsTest, AReportsHostIsAsWideAsTheReport)
{
    // A terminal report of 120 columns on a parent 1,000 pixels wide: 150 percent.
    EXPECT_EQ(JnRptNptView::iGetHostWidth(120, 1000), 1500);
    EXPECT_EQ(JnRptNptView::iGetHostWidth(80, 1000), 750);
    EXPECT_EQ(JnRptNptView::iGetHostWidth(196, 1000), 2000);
    EXPECT_EQ(JnRptNptView::iGetHostWidth(120, 1099), 1500) << "whole hundredths of the parent";
    EXPECT_EQ(GetDefault("Panel", "NPT Report Width 132", 0), 150) << "written back";

    m_pPanel = Panel("Order Report", pk_TYPE_Report, 4);
    ASSERT_NE(m_pPanel, nullptr);
    ASSERT_TRUE(SetPair(m_pPanel, 1, 120, 60));
    auto pView = std::make_unique<JnRptNptView>(m_pPanel, m_pCanvas.get(), &m_editor);
    JnRptNptView* pRpt = pView.get();
    m_pView = std::move(pView);
    m_pView->SetHost(&m_editor);
    m_pView->PlaceHost();
    EXPECT_EQ(m_pHost->GetPosition(), Point(25, 25)) << "an empty host goes to (25, 25)";
    EXPECT_EQ(m_pHost->GetSize(), Dimension(1500, 30000));
    EXPECT_EQ(pRpt->dimGetCellSize(), JnDevPair{}) << "no font fitted yet";
    m_pView->PlaceHost();
    const JnDevPair cell = pRpt->dimGetCellSize();
    EXPECT_GT(cell.x, 0);
    EXPECT_LE(cell.x * 120, 1500) << "the report's columns fit its width";
    EXPECT_EQ(m_pPanel->dimGetCellSize(), cell);

    // A Windows report: as wide as the report, 30000 high; the host's width written back.
    JnPanel* pReport = Panel("Invoice Report", pk_TYPE_Report, 2);
    ASSERT_NE(pReport, nullptr);
    ASSERT_TRUE(SetPixels(pReport, 1, 640, 400));
    m_pView = std::make_unique<JnRptView>(pReport, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pHost->ChangePosition(Point(60, 70));
    m_pView->PlaceHost();
    EXPECT_EQ(m_pHost->GetPosition(), Point(60, 70)) << "a host with a place keeps it";
    EXPECT_EQ(m_pHost->GetSize(), Dimension(640, 30000));
    m_pView->UpdateHostStyle();
    EXPECT_EQ(m_pHost->GetStyle() & (WS_CAPTION | WS_THICKFRAME), WS_BORDER);
    m_pHost->ChangeSize(Dimension(700, 30000));
    m_pView->Resized(nullptr);
    EXPECT_EQ(PixelPair(pReport, 1).first, 700);
    EXPECT_EQ(m_editor.iGetRelayouts(), 1);
}

TEST(ViewsZOrder, EachWindowTakesItsPlaceWithOneMove)
{
    TarnEnsureGuiTestApplication();
    QWidget parent;
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 0; i < 5; ++i) windows.push_back(std::make_unique<QWidget>(&parent));
    int nMoves = 0;
    RyZOrderMngr mngr(
        [&nMoves](void* h) {
            ++nMoves;
            JnWinPanel::RaiseControlWindow(h);
        },
        [&nMoves](void* h, void* hAbove) {
            ++nMoves;
            JnWinPanel::StackControlWindowUnder(h, hAbove);
        });
    // Four refreshed windows above, then one of the ordinary layer under them all.
    for (int i = 0; i < 4; ++i) mngr.Add(windows[static_cast<size_t>(i)].get(), RyZOrderMngr::LAYER_REFRESH, 0);
    mngr.Add(windows[4].get(), RyZOrderMngr::LAYER_NORMAL, 0);
    EXPECT_EQ(nMoves, 5);
    std::vector<QWidget*> stacked;
    for (QObject* p : parent.children())
        if (auto* w = qobject_cast<QWidget*>(p)) stacked.push_back(w);
    std::vector<void*> order = mngr.GetOrder();
    ASSERT_EQ(stacked.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(static_cast<void*>(stacked[i]), order[i]) << i;
    EXPECT_EQ(order.front(), windows[4].get());
    for (auto& w : windows) EXPECT_TRUE(w->isVisibleTo(&parent));
}

TEST_F(ViewsTest, AChangedPropertyPlacesTheHostOrRefreshesTheElementsWindowElement)
{
    MakeWindowsLayout();
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    m_pView->Show();
    // The panel moved in the model: the host follows.
    ASSERT_TRUE(SetPixels(m_pPanel, 0, 50, 60));
    EXPECT_EQ(m_pView->ElementPropertyChanged(m_pPanel), 1);
    EXPECT_EQ(m_pHost->GetPosition(), Point(50, 60));
    // A button's new text: its window element is made again, the same one.
    JnWinPnlElem* pWin = m_pView->pkFindWinElement(m_pButton);
    ASSERT_NE(pWin, nullptr);
    QPointer<QWidget> pOld = pWin->GetHwnd();
    ASSERT_TRUE(m_pButton->fSetPropertyValue(5, "Accept"));
    EXPECT_EQ(m_pView->ElementPropertyChanged(m_pButton), 1);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pButton), pWin);
    EXPECT_TRUE(pOld.isNull());
    // An element shown for the first time gains its window element.
    JnPnlElem* pNew = Add(m_pPanel, 5, "Cancel", 120, 240, 80, 24);
    EXPECT_EQ(m_pView->pkFindWinElement(pNew), nullptr);
    EXPECT_EQ(m_pView->ElementPropertyChanged(pNew), 1);
    EXPECT_NE(m_pView->pkFindWinElement(pNew), nullptr);
    // A layout without a size shows at two thirds of the designer's area.
    JnPanel* pEmpty = Panel("Empty Panel", pk_TYPE_Panel);
    ASSERT_NE(pEmpty, nullptr);
    m_pView = std::make_unique<JnPnlView>(pEmpty, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->PlaceHost();
    EXPECT_EQ(m_pHost->GetSize(), Dimension(1000 / 3 * 2, 700 / 3 * 2));
    EXPECT_EQ(PixelPair(pEmpty, 1), std::make_pair(-1L, -1L)) << "nothing written";
}

// Layouts as the sample stores them, never sized by hand: each element shows at the default
// size the layout gives it, a report at two thirds of the designer's area and its bands at the
// device's default height.
TEST_F(ViewsTest, ElementsNeverSizedShowAtTheLayoutsDefaultSize)
{
    MakeWindowsLayout();
    JnPnlElem* pUnsized = Add(m_pPanel, 5, "Accept", 20, 200, 0, 0);
    ASSERT_TRUE(pUnsized->fSetPropertyValue(5, "Accept"));
    m_pPanel->Layout(1, static_cast<PnlLayoutAlgorithm>(0));
    const std::pair<long, long> layout = PixelPair(pUnsized, 102);
    ASSERT_GT(layout.first, 0) << "the layout gives the button a default size";
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    JnWinPnlElem* pWin = m_pView->pkFindWinElement(pUnsized);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetRect().Width(), layout.first);
    EXPECT_EQ(pWin->GetRect().Height(), layout.second);
    ASSERT_NE(pWin->GetHwnd(), nullptr);
    EXPECT_EQ(pWin->GetHwnd()->width(), layout.first) << "the control is as large";
    JnWinPnlElem* pSized = m_pView->pkFindWinElement(m_pButton);
    ASSERT_NE(pSized, nullptr);
    EXPECT_EQ(pSized->GetRect().Width(), 80) << "a size of its own holds";
    int iFrom = 0;
    EXPECT_NE(pUnsized->ReadValue(1, &iFrom), nullptr) << "its size is its measure";
    EXPECT_EQ(iFrom & PF_OWN, 0) << "nothing written";

    // A terminal field's data control: the default cells of the layout.
    m_pView.reset();
    JnPanel* pScreen = Panel("Product Screen", pk_TYPE_Panel, 4);
    ASSERT_NE(pScreen, nullptr);
    JnPnlElem* pText = Add(pScreen, 6, "Title", 0, 0, 0, 0);
    ASSERT_TRUE(SetPair(pText, 0, 2, 1));
    ASSERT_TRUE(pText->fSetPropertyValue(5, "Products"));
    pScreen->Layout(1, static_cast<PnlLayoutAlgorithm>(0));
    const std::pair<long, long> cells = Pair(pText, 102);
    ASSERT_GT(cells.first, 0);
    m_pView = std::make_unique<JnNptView>(pScreen, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->Resized(nullptr);
    m_pView->CreateWinElements();
    const JnDevPair cell = m_pView->dimGetCellSize();
    ASSERT_GT(cell.x, 0);
    pWin = m_pView->pkFindWinElement(pText);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetRect().Width(), cells.first * cell.x);
    EXPECT_EQ(pWin->GetRect().Height(), cells.second * cell.y);

    // A report without a width, a band without a height.
    m_pView.reset();
    m_pHost->ChangeSize(Dimension(0, 0));
    JnPanel* pReport = Panel("Order Report", pk_TYPE_Report, 2);
    ASSERT_NE(pReport, nullptr);
    JnPnlElem* pHeader = Add(pReport, 3, "Header", 0, 0, 0, 0);
    ASSERT_TRUE(pHeader->fSetPropertyValue(84, static_cast<LONG>(0)));
    m_pView = std::make_unique<JnRptView>(pReport, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->PlaceHost();
    EXPECT_EQ(m_pHost->GetSize().Width(), 1000 * 2 / 3);
    m_pView->FitCanvas(-1);
    m_pView->CreateWinElements();
    pWin = m_pView->pkFindWinElement(pHeader);
    ASSERT_NE(pWin, nullptr);
    EXPECT_GT(pWin->GetRect().Height(), 0) << "the band can be seen";
    EXPECT_EQ(pWin->GetRect().Width(), m_pCanvas->GetSize().Width()) << "across the canvas";
}

TEST_F(ViewsTest, ALabelNeverSizedTakesTheSizeTheDeviceMeasures)
{
    MakeWindowsLayout();
    JnPnlElem* pLabel = Add(m_pRegion, 39, "Name", 10, 40, 0, 0);
    ASSERT_NE(pLabel, nullptr);
    ASSERT_TRUE(pLabel->fSetPropertyValue(5, "Customer Name"));
    ASSERT_EQ(pLabel->pkGetPropertyDef(102), nullptr) << "a label keeps no measured size of its own";
    EXPECT_EQ(Pair(pLabel, 1), std::make_pair(-1L, -1L)) << "not measured yet";
    m_pPanel->Layout(1, static_cast<PnlLayoutAlgorithm>(0));
    const JnDevPair measured = m_pPanel->pkGetDevice()->dimGetDefaultSize(pLabel);
    ASSERT_GT(measured.x, 0);
    int iFrom = 0;
    ASSERT_NE(pLabel->ReadValue(1, &iFrom), nullptr);
    EXPECT_EQ(Pair(pLabel, 1), std::make_pair(static_cast<long>(measured.x), static_cast<long>(measured.y)));
    EXPECT_EQ(iFrom & PF_OWN, 0) << "computed, not stored";
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    JnWinPnlElem* pWin = m_pView->pkFindWinElement(pLabel);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetRect().Width(), PixelPair(pLabel, 1).first);
    EXPECT_EQ(pWin->GetRect().Height(), PixelPair(pLabel, 1).second);
    ASSERT_NE(pWin->GetHwnd(), nullptr) << "a label has a static control";
    EXPECT_GT(pWin->GetHwnd()->width(), 0);
    // A size the developer gives holds over the measure.
    ASSERT_TRUE(SetPair(pLabel, 1, 7, 3));
    EXPECT_EQ(Pair(pLabel, 1), std::make_pair(7L, 3L));
}

// On a Windows report a label shows at its measure; a derived text keeps to its band, so a
// band without a height holding only texts stays flat.
TEST_F(ViewsTest, AReportLabelTakesItsMeasureAndATextKeepsToItsBand)
{
    JnPanel* pReport = Panel("Order Report", pk_TYPE_Report, 2);
    ASSERT_NE(pReport, nullptr);
    JnPnlElem* pBand = Add(pReport, 3, "Detail", 0, 0, 0, 0);
    ASSERT_TRUE(pBand->fSetPropertyValue(84, static_cast<LONG>(2)));
    JnPnlElem* pLabel = Add(pBand, 39, "Name", 0, 0, 0, 0);
    JnPnlElem* pText = Add(pBand, 29, "Title", 0, 0, 0, 0);
    ASSERT_NE(pLabel, nullptr);
    ASSERT_NE(pText, nullptr);
    ASSERT_TRUE(pLabel->fSetPropertyValue(5, "Customer Name"));
    ASSERT_TRUE(pText->fSetPropertyValue(5, "Customers"));
    pReport->Layout(1, static_cast<PnlLayoutAlgorithm>(0));
    const JnDevPair measured = pReport->pkGetDevice()->dimGetDefaultSize(pLabel);
    ASSERT_GT(measured.x, 0);
    EXPECT_EQ(Pair(pLabel, 1), std::make_pair(static_cast<long>(measured.x), static_cast<long>(measured.y)));
    EXPECT_EQ(Pair(pText, 1), std::make_pair(-1L, -1L)) << "a derived text takes no measure";
}

TEST_F(ViewsTest, TheToolBarAndTheStatusBarShowUnlessHidden)
{
    MakeWindowsLayout();
    JnPnlElem* pTools = Add(m_pPanel, 33, "Standard", 0, 0, 0, 0);
    JnPnlElem* pStatus = Add(m_pPanel, 32, "Status", 0, 0, 0, 0);
    ASSERT_NE(pTools, nullptr);
    ASSERT_NE(pStatus, nullptr);
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    auto* pView = static_cast<JnPnlView*>(m_pView.get());
    for (JnPnlElem* p : {pTools, pStatus}) {
        SCOPED_TRACE(p->rkGetName());
        EXPECT_EQ(p->ReadValue(32), nullptr) << "no visible flag";
        EXPECT_TRUE(m_pView->fIsDisplayable(p));
    }
    m_pView->CreateWinElements();
    JnWinPnlElem* pBar = m_pView->pkFindWinElement(pTools);
    ASSERT_NE(pBar, nullptr) << "the panel's tool bar is shown";
    ASSERT_NE(pBar->GetHwnd(), nullptr);
    EXPECT_EQ(pBar->GetHwnd()->geometry(), QRect(0, 0, 300, 27));
    m_pView->Show();
    EXPECT_GT(m_pView->iGetStatusBarHeight(), 0);
    // Shown, the view has its command window, which takes the panel's tool bar from the canvas:
    // the canvas begins below it and ends above the status bar.
    EXPECT_EQ(m_pView->pkFindWinElement(pTools), nullptr);
    ASSERT_NE(pView->pkGetCommandWindow(), nullptr);
    ASSERT_NE(pView->pkGetCommandWindow()->pkGetToolBar(), nullptr);
    const int cyCommand = pView->iGetCommandHeight();
    EXPECT_GT(cyCommand, 0);
    m_pView->FitCanvas(m_pHost->CanvasRect().Height());
    EXPECT_EQ(m_pCanvas->Handle()->y(), cyCommand);
    EXPECT_EQ(m_pView->ptToCanvas(10, 40), Point(10, 40 - cyCommand));
    // Hidden by their flag, neither shows.
    for (JnPnlElem* p : {pTools, pStatus}) ASSERT_TRUE(p->fSetPropertyValue(32, static_cast<LONG>(0)));
    EXPECT_FALSE(m_pView->fIsDisplayable(pTools));
    EXPECT_FALSE(m_pView->fIsDisplayable(pStatus));
    m_pView->Redraw();
    EXPECT_EQ(m_pView->pkFindWinElement(pTools), nullptr);
    // Without a tool bar or a menu the command window has no height: the canvas takes the top.
    m_pView->UpdateCommandWindow();
    EXPECT_EQ(pView->iGetCommandHeight(), 0);
    m_pView->FitCanvas(m_pHost->CanvasRect().Height());
    EXPECT_EQ(m_pCanvas->Handle()->y(), 0);
}

// A region and a field of a Windows panel generate no control of their own; on the canvas each
// still has a bare static window below its children, on which "Show Borders" draws the region's
// boundary (and a selection its tracker).
TEST_F(ViewsTest, ARegionAndAFieldOfAWindowsPanelCarryTheDesignersMarks)
{
    MakeWindowsLayout();
    JnPnlElem* pField = Add(m_pRegion, 23, "Code", 10, 40, 120, 20);
    ASSERT_NE(pField, nullptr);
    m_pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
    m_pView->SetHost(&m_editor);
    m_pView->CreateWinElements();
    m_pView->Show();
    QApplication::processEvents();
    for (JnPnlElem* p : {m_pRegion, pField}) {
        SCOPED_TRACE(p->rkGetName());
        JnWinPnlElem* pWin = m_pView->pkFindWinElement(p);
        ASSERT_NE(pWin, nullptr);
        auto* pLabel = qobject_cast<QLabel*>(pWin->GetHwnd());
        ASSERT_NE(pLabel, nullptr) << "a bare static window";
        EXPECT_TRUE(pLabel->text().isEmpty());
    }
    auto* pLabel = qobject_cast<QLabel*>(m_pView->pkFindWinElement(m_pRegion)->GetHwnd());
    ASSERT_GT(pLabel->height(), 4);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    pLabel->setPalette(palette);
    pLabel->setAutoFillBackground(true);
    // Its border shows along its right edge with "Show Borders" only.
    auto iMarked = [&]() {
        const QImage shot = pLabel->grab().toImage();
        int iDark = 0;
        for (int y = 1; y < shot.height() - 1; ++y)
            if (qGray(shot.pixel(shot.width() - 1, y)) < 200) ++iDark;
        return iDark;
    };
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS, 0);
    EXPECT_EQ(iMarked(), 0);
    m_editor.SetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS, 1);
    EXPECT_GT(iMarked(), 0);
}
