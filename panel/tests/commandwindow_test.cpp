// The command window of a Windows panel's view: its menu strip and tool bar, its height for
// each kind of window, the canvas below it, its reloads when menu and tool bar elements change,
// and its painting.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlcommand.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/ryguicore/rygdi.h"
#include "repository/metadata/jnknowntypes.h"
#include "winbase/main/rywinbasecallbacks.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CommandWindowTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        m_pHost = std::make_unique<RyChildAppWindow>(m_pParent.get(), Rectangle(0, 0, 0, 0));
        m_pCanvas = std::make_unique<RyChildAppWindow>(m_pHost.get(), Rectangle(0, 0, 0, 0));
        m_pHost->Show();
        m_pCanvas->Show();
        m_editor.SetHostWindow(m_pHost.get());
        MakePanel("Customer Panel");
    }
    void MakePanel(const char* pszName)
    {
        m_pView.reset();
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pk_TYPE_Panel));
        ASSERT_NE(pObj, nullptr);
        m_objects.push_back(pObj);
        m_pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        SetPair(m_pPanel, 1, 400, 300);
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
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, const char* pszText = nullptr)
    {
        JnPnlElem* p = m_pPanel->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        pParent->fAddPanelElement(p);
        if (pszText) p->fSetPropertyValue(5, pszText);
        return p;
    }
    static void SetPair(JnPnlElem* p, int iPropId, int a, int b)
    {
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->fSetPropertyValue(iPropId, pValue.get(), nullptr);
    }
    // "Order" and "Close" on the menu bar.
    void AddMenu()
    {
        m_pMenu = Add(m_pPanel, 24, "Menu");
        m_pOrder = Add(m_pMenu, 25, "Order", "&Order");
        Add(m_pMenu, 25, "Close", "&Close");
    }
    // A tool bar of the group "Standard" with two buttons and a separator between them.
    void AddToolBar()
    {
        m_pTools = Add(m_pPanel, 33, "Standard");
        m_pTools->fSetPropertyValue(20, "Standard");
        m_pSave = Add(m_pTools, 34, "Save");
        m_pSave->fSetPropertyValue(21, "save.bmp");
        Add(m_pTools, 42, "Gap");
        m_pPrint = Add(m_pTools, 34, "Print");
        m_pPrint->fSetPropertyValue(21, "print.bmp");
    }
    JnPnlView& Show()
    {
        auto pView = std::make_unique<JnPnlView>(m_pPanel, m_pCanvas.get(), &m_editor);
        JnPnlView& view = *pView;
        m_pView = std::move(pView);
        m_pView->SetHost(&m_editor);
        m_pView->CreateWinElements();
        m_pView->Show();
        QApplication::processEvents();
        return view;
    }

    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<RyChildAppWindow> m_pHost;
    std::unique_ptr<RyChildAppWindow> m_pCanvas;
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pMenu = nullptr;
    JnPnlElem* m_pOrder = nullptr;
    JnPnlElem* m_pTools = nullptr;
    JnPnlElem* m_pSave = nullptr;
    JnPnlElem* m_pPrint = nullptr;
};

} // namespace

// The command window's height by what the panel has and by its kind of window (property 38):
// frames of child windows, dialogs and child windows (3, 5, 6) show no bars of their own.
TEST_F(CommandWindowTest, ItsHeightIsTheMenuStripAndToolBarUnlessTheWindowKindShowsNone)
{
    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    ASSERT_GT(cyMenu, 10);
    const struct {
        bool fMenu, fTools;
        LONG lKind;
        int iHeight;
    } cases[] = {
        {false, false, 0, 0},         {true, false, 0, cyMenu}, {false, true, 0, 30}, {true, true, 0, cyMenu + 30},
        {true, true, 1, cyMenu + 30}, {true, false, 5, 0},      {false, true, 3, 0},  {true, true, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fMenu) + " " + std::to_string(c.fTools) + " kind " + std::to_string(c.lKind));
        MakePanel(("Panel " + std::to_string(&c - cases)).c_str());
        if (c.fMenu) AddMenu();
        if (c.fTools) AddToolBar();
        ASSERT_TRUE(m_pPanel->fSetPropertyValue(38, c.lKind));
        JnPnlView& view = Show();
        JnWinPnlCommand* pCommand = view.pkGetCommandWindow();
        ASSERT_NE(pCommand, nullptr);
        EXPECT_EQ(pCommand->iGetHeight(), c.iHeight);
        EXPECT_EQ(view.iGetCommandHeight(), c.iHeight);
        EXPECT_EQ(pCommand->isVisible() != 0, c.iHeight > 0 || (!c.fMenu && !c.fTools));
        // The canvas stands below it.
        EXPECT_EQ(m_pCanvas->GetPosition().y(), c.iHeight);
    }
}

// A menu bar alone: a strip as high as a system menu bar showing the items' texts in order,
// painted in the menu colours; the canvas's points are below it.
TEST_F(CommandWindowTest, AMenuBarAloneGivesAStripAsHighAsASystemMenuBarWithItsItemsTexts)
{
    AddMenu();
    JnPnlView& view = Show();
    JnWinPnlCommand* pCommand = view.pkGetCommandWindow();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_EQ(pCommand->rkGetMenuTexts(), (std::vector<std::string>{"&Order", "&Close"}));
    EXPECT_EQ(pCommand->pkGetToolBar(), nullptr);
    EXPECT_EQ(pCommand->iGetHeight(), GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(pCommand->GetSize().Width(), m_pHost->Handle()->width()) << "across the canvas";
    const QImage image = pCommand->Handle()->grab().toImage();
    const COLORREF menu = GetSysColor(COLOR_MENU);
    EXPECT_EQ(image.pixelColor(image.width() - 2, 2), QColor(GetRValue(menu), GetGValue(menu), GetBValue(menu)));
    int iText = 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < image.height(); ++y)
            iText += image.pixelColor(x, y) != image.pixelColor(image.width() - 2, 2);
    EXPECT_GT(iText, 10) << "the first item's text is drawn";

    // An item's new text is shown when the view hears of it; a hidden item goes.
    ASSERT_TRUE(m_pOrder->fSetPropertyValue(5, "&Orders"));
    view.ElementPropertyChanged(m_pOrder);
    EXPECT_EQ(pCommand->rkGetMenuTexts(), (std::vector<std::string>{"&Orders", "&Close"}));
    // The menu bar taken out of the layout: no strip.
    ASSERT_TRUE(m_pMenu->fDelete());
    view.ElementPropertyChanged(m_pMenu);
    EXPECT_TRUE(pCommand->rkGetMenuTexts().empty());
    EXPECT_EQ(pCommand->iGetMenuHeight(), 0);
}

// The tool bar control: class "V60032Tool", 300 by 30 below the menu strip, a button for each
// visible button element and a gap for each separator and between groups; its style gets 0x10.
TEST_F(CommandWindowTest, TheToolBarHasAButtonPerVisibleButtonAndFollowsItsElements)
{
    AddMenu();
    AddToolBar();
    JnPnlView& view = Show();
    JnWinPnlCommand* pCommand = view.pkGetCommandWindow();
    ASSERT_NE(pCommand, nullptr);
    JnWCOToolBar* pBar = pCommand->pkGetToolBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_NE(pBar->hGetWindow(), nullptr);
    EXPECT_STREQ(GetWidgetsClassName(WID_TOOL), "V60032Tool");
    EXPECT_EQ(pBar->dimGetSize().Height(), 30);
    EXPECT_EQ(pBar->ptGetPosition(), Point(0, GetSystemMetrics(SM_CYMENU)));
    EXPECT_EQ(pBar->lSendMessage(1151, 0, 0) & 0x10, 0x10);
    EXPECT_EQ(pBar->iGetButtonCount(), 2);
    const int xSave = pBar->hGetButton(0)->x();
    const int xPrint = pBar->hGetButton(1)->x();
    EXPECT_GT(xPrint - xSave, pBar->hGetButton(0)->width()) << "a gap for the separator";

    // A button made invisible adds no button; shown again it is back.
    ASSERT_TRUE(m_pPrint->fSetPropertyValue(32, static_cast<LONG>(0)));
    view.ElementPropertyChanged(m_pPrint);
    EXPECT_EQ(pBar->iGetButtonCount(), 1);
    ASSERT_TRUE(m_pPrint->fSetPropertyValue(32, static_cast<LONG>(1)));
    view.ElementPropertyChanged(m_pPrint);
    EXPECT_EQ(pBar->iGetButtonCount(), 2);
    // A second group comes after a gap.
    JnPnlElem* pOther = Add(m_pPanel, 33, "Other");
    pOther->fSetPropertyValue(20, "Other");
    Add(pOther, 34, "Find")->fSetPropertyValue(21, "find.bmp");
    view.ElementPropertyChanged(pOther);
    pBar = pCommand->pkGetToolBar();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->iGetButtonCount(), 3);
    EXPECT_GT(pBar->hGetButton(2)->x() - pBar->hGetButton(1)->x(), pBar->hGetButton(1)->width());
    // The panel's current filter is its own again.
    EXPECT_EQ(m_pPanel->pkGetCurrentFilter() ? m_pPanel->pkGetCurrentFilter()->iGetId() : -1, 1);

    // Without a visible tool bar element the control goes, and the command window shrinks.
    for (JnPnlElem* p : {m_pTools, pOther}) ASSERT_TRUE(p->fSetPropertyValue(32, static_cast<LONG>(0)));
    view.ElementPropertyChanged(m_pTools);
    EXPECT_EQ(pCommand->pkGetToolBar(), nullptr);
    EXPECT_EQ(pCommand->iGetHeight(), GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(m_pCanvas->GetPosition().y(), GetSystemMetrics(SM_CYMENU));
}

// With a command window 40 pixels high the host's (10, 50) is the canvas's (10, 10).
TEST_F(CommandWindowTest, AFortyPixelCommandWindowMapsTenFiftyToTenTen)
{
    AddToolBar();
    JnPnlView& view = Show();
    JnWinPnlCommand* pCommand = view.pkGetCommandWindow();
    ASSERT_NE(pCommand, nullptr);
    ASSERT_NE(pCommand->pkGetToolBar(), nullptr);
    pCommand->pkGetToolBar()->dimResize(300, 40);
    pCommand->Arrange();
    ASSERT_EQ(pCommand->iGetHeight(), 40);
    EXPECT_EQ(view.ptToCanvas(10, 50), Point(10, 10));
}

// The host is as high as its frame, the command window, the status bar and the panel's client
// height; a resize stores the client height below the command window, and showing again keeps
// the host's height.
TEST_F(CommandWindowTest, TheHostMakesRoomForTheCommandWindowAndKeepsItsHeightAcrossShows)
{
    AddMenu();
    AddToolBar();
    JnPnlView& view = Show();
    const int cyCommand = view.iGetCommandHeight();
    ASSERT_GT(cyCommand, 30);
    m_pHost->ChangeSize(Dimension(400, 320));
    view.FitCanvas(m_pHost->Handle()->height());
    QApplication::processEvents();
    std::unique_ptr<JnStoreValue> pClient = m_pPanel->ReadValue(60);
    ASSERT_NE(pClient, nullptr);
    EXPECT_EQ(pClient->lGetValue(), m_pHost->Handle()->height() - cyCommand);
    EXPECT_EQ(m_pCanvas->GetPosition().y(), cyCommand);
    EXPECT_EQ(m_pCanvas->GetSize().Height(), m_pHost->Handle()->height() - cyCommand);
    const int cyHost = m_pHost->GetSize().Height();
    for (int i = 0; i < 3; ++i) {
        view.Show();
        view.FitCanvas(m_pHost->Handle()->height());
    }
    EXPECT_EQ(m_pHost->GetSize().Height(), cyHost) << "no pixel gained on each show";
}
