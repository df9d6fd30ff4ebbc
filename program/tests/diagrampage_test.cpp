// A diagram window's page: the page size from the printer's paper less the profile's margins,
// in millimetres and screen pixels, the canvas of the pages, and the orientation that follows
// the printer with a word while the diagram is being opened; then the diagram bar's commands
// pressed on a diagram of the program started on a copy of the sample, and a diagram whose
// object belongs to another user refusing Page Layout.
#include "program/tests/testdiagram.h"
#include "program/tests/sample_fixture.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jnfinddiagramnode.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwindiagbar.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
long Pixels(long lMm, int iPerInch) { return static_cast<long>(static_cast<double>(lMm) * iPerInch / 25.4); }

class DiagramPageTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        m_strPdf = m_dir.File("diagram.pdf");
        UsePrinter(DMORIENT_PORTRAIT);
        for (const char* pszKey : {"Left", "Right", "Top", "Bottom", "Warn on Orientation"})
            SetDefault("Diagram", pszKey, "");
    }
    void TearDown() override
    {
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            frame().CleanUpWindows();
        }
        if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
        StartedProgramTest::TearDown();
    }
    void UsePrinter(int iOrientation)
    {
        frame().pkPrinter()->SetDevice(("PDF,pdf," + m_strPdf).c_str(), 9, iOrientation);
    }
    JnWinDiagram& Diagram()
    {
        if (!m_pDiagram) {
            m_pDiagram = new TestDiagram(ModelObjects::Obj("Customer"));
            m_pApp->pkLocalMdl->ClearChanged();
        }
        return *m_pDiagram;
    }
    static void Margins(int iLeft, int iRight, int iTop, int iBottom)
    {
        SetDefault("Diagram", "Left", iLeft);
        SetDefault("Diagram", "Right", iRight);
        SetDefault("Diagram", "Top", iTop);
        SetDefault("Diagram", "Bottom", iBottom);
    }

    std::string m_strPdf;
    JnWinDiagram* m_pDiagram = nullptr;
};

// The page is the paper less the margins; top and bottom count at least 3 mm; margins that
// reach the paper's size give the caller's default; the pixels and the canvas follow.
TEST_F(DiagramPageTest, ThePageIsThePaperLessItsMarginsInMillimetresAndPixels)
{
    struct Case {
        int iLeft, iRight, iTop, iBottom;
        int iDefWidth, iDefHeight;
        long lWidth, lHeight;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 210, 291},       // top and bottom count as 3 mm
        {0, 0, 1, 2, 0, 0, 210, 291},       // 1 and 2 mm as well
        {10, 20, 10, 5, 0, 0, 180, 282},    // margins as read
        {150, 60, 0, 0, 100, 0, 100, 291},  // left and right reach the paper's width
        {0, 0, 150, 147, 0, 120, 210, 120}, // top and bottom reach its height
        {149, 60, 140, 150, 99, 99, 1, 7},  // a millimetre short of the paper
        {200, 200, 200, 200, 0, 0, 0, 0},   // the constructor's defaults
    };
    JnWinDiagram& diagram = Diagram();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iLeft) + "," + std::to_string(c.iRight) + "," + std::to_string(c.iTop) + "," +
                     std::to_string(c.iBottom));
        Margins(c.iLeft, c.iRight, c.iTop, c.iBottom);
        diagram.SetPageLayout(c.iDefWidth, c.iDefHeight, 2, 3, 1);
        EXPECT_EQ(diagram.lPageWidthMm, c.lWidth);
        EXPECT_EQ(diagram.lPageHeightMm, c.lHeight);
        EXPECT_EQ(diagram.lPageWidthPx, Pixels(c.lWidth, RyGetLogPixelsX()));
        EXPECT_EQ(diagram.lPageHeightPx, Pixels(c.lHeight, RyGetLogPixelsY()));
        EXPECT_EQ(diagram.lCanvasWidth, 2 * diagram.lPageWidthPx);
        EXPECT_EQ(diagram.lCanvasHeight, 3 * diagram.lPageHeightPx);
        EXPECT_EQ(diagram.lScrollRangeX, diagram.lCanvasWidth / 8);
        EXPECT_EQ(diagram.lScrollRangeY, diagram.lCanvasHeight / 8);
        EXPECT_EQ(diagram.fPortrait, 1);
    }
    EXPECT_FALSE(diagram.fHasBeenChanged());
    EXPECT_EQ(Messages("DGM1423"), 0);
}

TEST_F(DiagramPageTest, WithoutAPrinterThePageIsAWholeA4Portrait)
{
    frame().pkPrinter()->SetDevice("", 9, DMORIENT_LANDSCAPE);
    Margins(10, 10, 10, 10);
    JnWinDiagram& diagram = Diagram();
    diagram.fSuppressWarnings = 0;
    diagram.SetPageLayout(50, 50, 1, 1, 0);
    EXPECT_EQ(diagram.lPageWidthMm, 210);
    EXPECT_EQ(diagram.lPageHeightMm, 297);
    EXPECT_EQ(diagram.fPortrait, 1);
    EXPECT_EQ(diagram.lPageWidthPx, Pixels(210, RyGetLogPixelsX()));
    EXPECT_EQ(Messages("DGM1423"), 0);
    EXPECT_FALSE(diagram.fHasBeenChanged());
}

// A diagram asking for another orientation than the printer's takes the printer's: while it
// is being opened and "Warn on Orientation" is on it says so once, naming both; the window is
// marked changed whether it said so or not. An opened diagram follows silently.
TEST_F(DiagramPageTest, TheDiagramFollowsThePrintersOrientationWithAWordWhileOpening)
{
    UsePrinter(DMORIENT_LANDSCAPE);
    JnWinDiagram& diagram = Diagram();
    // Opened under a landscape printer: landscape, and nothing to say.
    EXPECT_EQ(diagram.fPortrait, 0);
    EXPECT_EQ(diagram.lPageWidthMm, 297);
    EXPECT_EQ(diagram.lPageHeightMm, 204);
    EXPECT_EQ(Messages("DGM1423"), 0);
    EXPECT_FALSE(diagram.fHasBeenChanged());

    struct Case {
        const char* pszWarn; // "Warn on Orientation"; empty: not set
        int fSuppress, fAsked;
        int nMessages, fChanged;
    } cases[] = {
        {"", 0, 0, 0, 0},  // the printer's own orientation
        {"", 0, 1, 1, 1},  // portrait asked, landscape printer
        {"0", 0, 1, 0, 1}, // warning turned off: changed all the same
        {"1", 1, 1, 0, 1}, // an opened diagram
    };
    int nMessages = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszWarn) + "/" + std::to_string(c.fSuppress) + "/" + std::to_string(c.fAsked));
        SetDefault("Diagram", "Warn on Orientation", c.pszWarn);
        diagram.fLayoutChanged = 0;
        diagram.ClearChanged();
        diagram.fSuppressWarnings = c.fSuppress;
        diagram.SetPageLayout(0, 0, 1, 1, c.fAsked);
        nMessages += c.nMessages;
        EXPECT_EQ(Messages("DGM1423"), nMessages);
        EXPECT_EQ(diagram.fPortrait, 0);
        EXPECT_EQ(diagram.lPageWidthMm, 297);
        EXPECT_EQ(diagram.fLayoutChanged, c.fChanged);
        EXPECT_EQ(diagram.fHasBeenChanged() != 0, c.fChanged != 0);
        // The setting is written back as it was read.
        EXPECT_EQ(GetDefault("Diagram", "Warn on Orientation", -1), *c.pszWarn ? std::stoi(c.pszWarn) : 1);
    }
    EXPECT_EQ(Messages("Diagram and printer orientations are different. Diagram is set to 'Portrait' and printer "
                       "is set to 'Landscape'. Resetting diagram oriention to match printer orientation ."),
              1);
}

// The printer set-up refreshes the open diagrams: the page follows the new paper silently and
// the window is marked changed so that the new layout is kept.
TEST_F(DiagramPageTest, APrinterSetUpLaysTheOpenDiagramOutAgain)
{
    JnWinDiagram& diagram = Diagram();
    EXPECT_EQ(diagram.fPortrait, 1);
    UsePrinter(DMORIENT_LANDSCAPE);
    frame().RefreshDazuzidavos();
    EXPECT_EQ(diagram.fPortrait, 0);
    EXPECT_EQ(diagram.lPageWidthMm, 297);
    EXPECT_EQ(diagram.lCanvasWidth, Pixels(297, RyGetLogPixelsX()));
    EXPECT_TRUE(diagram.fHasBeenChanged());
    EXPECT_EQ(Messages("DGM1423"), 0);
}

// ---- the bar on the sample ----

class DiagramBarSampleTest : public SampleTest {
protected:
    void TearDown() override
    {
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            Frame().CleanUpWindows();
        }
        if (m_pApp) {
            if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
            m_pApp->ExitInstance();
        }
        m_pApp.reset();
        SampleTest::TearDown();
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    JnWinMDI& Frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    JnWinDiagBar* Bar() { return dynamic_cast<JnWinDiagBar*>(Frame().GetToolBar(kCmdBarDazuzidavo)); }
    static JnObj* Customer() { return pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0); }
    JnWinDiagram* Open(JnObj* pObj)
    {
        m_pDiagram = new TestDiagram(pObj);
        Frame().SetActiveMDIChild(m_pDiagram, 1);
        m_pDiagram->ActivateBars(1);
        m_pApp->pkLocalMdl->ClearChanged();
        return m_pDiagram;
    }
    std::vector<int> Commands()
    {
        std::vector<int> ids;
        for (int i = 0; i < Bar()->GetButtonCount(); ++i)
            if (const int iId = Bar()->GetButtonID(i)) ids.push_back(iId);
        return ids;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinDiagram* m_pDiagram = nullptr;
};

// Every enabled button of the bar, pressed on a diagram of the sample's Customer, does what
// it says; a button the window cannot carry out stays disabled. Find lists the nodes with
// stored objects by their texts and selects the chosen one, or gives it the focus.
TEST_F(DiagramBarSampleTest, EachEnabledButtonDoesWhatItSays)
{
    Start();
    ASSERT_NE(Bar(), nullptr);
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    JnWinDiagram& diagram = *Open(pCustomer);
    JnObj* pOrder = pk_TYPE_Entity->FindObjectByObName("Order", nullptr, nullptr, -1, 0);
    JnObj* pProduct = pk_TYPE_Entity->FindObjectByObName("Product", nullptr, nullptr, -1, 0);
    ASSERT_NE(pOrder, nullptr);
    ASSERT_NE(pProduct, nullptr);
    const auto add = [&](JnDiagramNode* pParent, JnObj* pObj) {
        auto* p = new JnDiagramNode(nullptr, 16, 16, &diagram, pObj, pParent, nullptr);
        p->Show(0);
        return p;
    };
    JnDiagramNode* pNode = add(nullptr, pProduct);
    add(pNode, nullptr);
    JnDiagramNode* pCustomerNode = add(nullptr, pCustomer);
    JnDiagramNode* pOrderNode = add(nullptr, pOrder);
    diagram.UpdateBar();
    // The Find list: the nodes with stored objects, by their texts.
    const std::vector<std::string> found = {JnFindDiagramNode::NodeText(*pCustomerNode),
                                            JnFindDiagramNode::NodeText(*pOrderNode),
                                            JnFindDiagramNode::NodeText(*pNode)};
    EXPECT_EQ(found[0].substr(found[0].size() - 11), " - Customer");

    ScriptedUi ui;
    struct Case {
        int iId;
        std::function<void()> dialog; // the dialog it opens, if any
        std::function<void()> check;  // its effect
        int fChanges;                 // marks the diagram changed
        int fChecked;                 // the button checked afterwards (-1: not a toggle)
    };
    int nLayerDialogs = 0, nPageDialogs = 0;
    const std::vector<Case> cases = {
        {kCmdDiagSelectAll, nullptr, [&] { EXPECT_EQ(diagram.SelectedNodes.iCount(), 4); }, 0, -1},
        {kCmdDiagFind,
         [&] {
             ui.Dialog(kDlgFindNode, [&](RyDialogDriver& d) {
                 EXPECT_EQ(d.Caption().str(), "Find Node");
                 ASSERT_EQ(d.Count(kCtlFindNodeList), 3);
                 for (int i = 0; i < 3; ++i) EXPECT_EQ(d.ItemText(kCtlFindNodeList, i).str(), found[size_t(i)]);
                 EXPECT_EQ(d.CurrentIndex(kCtlFindNodeList), -1);
                 EXPECT_TRUE(
                     d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-find-node.png")));
                 d.Choose(kCtlFindNodeList, 1);
                 d.Check(kCtlFindNodeSelect, 1);
                 d.Press(IDOK);
             });
         },
         [&] {
             ASSERT_EQ(diagram.SelectedNodes.iCount(), 1);
             EXPECT_EQ(diagram.SelectedNodes.pkFirst(), pOrderNode);
         },
         0, -1},
        {kCmdDiagPageLayout,
         [&] {
             ui.Dialog(kDlgDiagPageLayout, [&](RyDialogDriver& d) {
                 ++nPageDialogs;
                 d.Type(kCtlDiagPagesAcross, "3");
                 d.Press(IDOK);
             });
         },
         [&] {
             EXPECT_EQ(nPageDialogs, 1);
             EXPECT_EQ(diagram.lPagesAcross, 3);
             EXPECT_EQ(diagram.lCanvasWidth, 3 * diagram.lPageWidthPx);
         },
         1, -1},
        {kCmdDiagLayers,
         [&] {
             ui.Dialog(kDlgLayerNames, [&](RyDialogDriver& d) {
                 ++nLayerDialogs;
                 d.Check(kCtlLayerVisible2, 1);
                 d.Press(IDOK);
             });
         },
         [&] {
             EXPECT_EQ(nLayerDialogs, 1);
             EXPECT_EQ(diagram.fLayerShown[1], 1);
             EXPECT_EQ(diagram.iLayerState[1], 3);
             EXPECT_EQ(diagram.lLayerMask, 4 | 8);
         },
         1, -1},
        {kCmdDiagAlwaysShowSubNodes, nullptr, [&] { EXPECT_EQ(diagram.fAlwaysShowSubNodes, 1); }, 1, 1},
        {kCmdDiagShowInheritedLinks, nullptr, [&] { EXPECT_EQ(diagram.fShowInheritedLinks, 1); }, 0, 1},
        {kCmdDiagColorLayers, nullptr, [&] { EXPECT_EQ(diagram.fColorLayers, 1); }, 1, 1},
        // Layer 1 is checked at first: its button hides it.
        {kCmdDiagLayer1, nullptr,
         [&] {
             EXPECT_EQ(diagram.fLayerShown[0], 0);
             EXPECT_EQ(diagram.iLayerState[0], 2);
             EXPECT_EQ(diagram.lLayerMask, 8);
         },
         1, 0},
        {kCmdDiagLayer3, nullptr,
         [&] {
             EXPECT_EQ(diagram.fLayerShown[2], 1);
             EXPECT_EQ(diagram.lLayerMask, 8 | 16);
         },
         1, 1},
        {kCmdDiagLayer4, nullptr, [&] { EXPECT_EQ(diagram.lLayerMask, 8 | 16 | 32); }, 1, 1},
        {kCmdDiagLayer2, nullptr, [&] { EXPECT_EQ(diagram.lLayerMask, 16 | 32); }, 1, 0},
    };
    std::vector<int> pressed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iId);
        diagram.ClearChanged();
        EXPECT_TRUE(Bar()->isButtonEnabled(c.iId));
        if (c.dialog) c.dialog();
        EXPECT_EQ(Bar()->ClickButton(c.iId), 1);
        EXPECT_EQ(ui.Pending(), 0);
        c.check();
        EXPECT_EQ(diagram.fHasBeenChanged() != 0, c.fChanges != 0);
        if (c.fChecked >= 0) {
            EXPECT_EQ(Bar()->isButtonChecked(c.iId) != 0, c.fChecked != 0);
        }
        pressed.push_back(c.iId);
    }
    // OK without a choice finds nothing; the Find button of the upright bar opens the same
    // dialog, and a node found without "Select" gets the focus.
    ui.Dialog(kDlgFindNode, [&](RyDialogDriver& d) { d.Press(IDOK); });
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagFind), 1);
    // Layer 1, where the nodes lie, was hidden by its button: its selection went with it.
    EXPECT_TRUE(diagram.SelectedNodes.fIsEmpty());
    EXPECT_EQ(pOrderNode->fSelected, 0);
    EXPECT_EQ(diagram.pkGetFocus(), nullptr);
    auto* pMainWindow = qobject_cast<QMainWindow*>(Bar()->Bar()->parentWidget());
    ASSERT_NE(pMainWindow, nullptr);
    pMainWindow->addToolBar(Qt::LeftToolBarArea, Bar()->Bar());
    ASSERT_TRUE(Bar()->pkGetUprightFind()->isVisible());
    ASSERT_TRUE(Bar()->pkGetUprightFind()->isEnabled());
    ui.Dialog(kDlgFindNode, [&](RyDialogDriver& d) {
        d.Choose(kCtlFindNodeList, 0);
        d.Press(IDOK);
    });
    Bar()->pkGetUprightFind()->trigger();
    EXPECT_EQ(ui.Pending(), 0);
    pMainWindow->addToolBar(Qt::TopToolBarArea, Bar()->Bar());
    EXPECT_EQ(diagram.pkGetFocus(), pCustomerNode);
    EXPECT_EQ(pCustomerNode->fFound, 1);
    EXPECT_TRUE(diagram.SelectedNodes.fIsEmpty());
    pressed.push_back(kCmdDiagFind);
    // Pressed again, a toggle goes back.
    Bar()->ClickButton(kCmdDiagColorLayers);
    EXPECT_EQ(diagram.fColorLayers, 0);
    EXPECT_FALSE(Bar()->isButtonChecked(kCmdDiagColorLayers));
    // Every other button waits for the diagram editor's shapes and stays disabled.
    for (int iId : Commands()) {
        if (std::find(pressed.begin(), pressed.end(), iId) != pressed.end()) continue;
        EXPECT_FALSE(Bar()->isButtonEnabled(iId)) << iId;
        EXPECT_EQ(Bar()->ClickButton(iId), 0) << iId;
    }
    EXPECT_EQ(ui.iBeeps, 0);

    // The bar as it stands over the diagram, on a row of its own.
    QToolBar* pBar = Bar()->Bar();
    auto* pMain = qobject_cast<QMainWindow*>(pBar->parentWidget());
    ASSERT_NE(pMain, nullptr);
    pMain->addToolBarBreak(Qt::TopToolBarArea);
    pMain->addToolBar(Qt::TopToolBarArea, pBar);
    pMain->resize(1200, 600);
    pBar->show();
    QApplication::processEvents();
    EXPECT_TRUE(pBar->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-bar.png")));
}

// A diagram of an object that belongs to another user is read-only: Page Layout and Always
// Show Sub-Nodes are disabled on the bar, and Page Layout sent anyway beeps without opening its
// dialog and the pages stay; the layer choices, which change only the view, still work.
TEST_F(DiagramBarSampleTest, AReadOnlyDiagramRefusesPageLayout)
{
    Start();
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    pCustomer->rsurGetUserSur() = m_pApp->pkLocalMdl->rsurGetUserSur() + 1;
    pCustomer->SetPermission(1, 0, 0);
    pCustomer->SetModified();
    ASSERT_TRUE(m_pApp->pkLocalMdl->fSave(0, 0));
    m_pApp->ExitInstance();
    m_pApp.reset();

    Start();
    JnWinDiagram& diagram = *Open(Customer());
    ASSERT_TRUE(diagram.fIsReadOnly());
    // The script has no dialog: one that opened would fail the test.
    ScriptedUi ui;
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagPageLayout), 0);
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagAlwaysShowSubNodes), 0);
    MenuCommandEvt pageLayout(kCmdDiagPageLayout, 0);
    diagram.Dispatch(pageLayout);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(diagram.lPagesAcross, 1);
    MenuCommandEvt alwaysShow(kCmdDiagAlwaysShowSubNodes, 0);
    diagram.Dispatch(alwaysShow);
    EXPECT_EQ(diagram.fAlwaysShowSubNodes, 0);
    EXPECT_EQ(Bar()->ClickButton(kCmdDiagLayer2), 1);
    EXPECT_EQ(diagram.fLayerShown[1], 1);
    EXPECT_FALSE(diagram.fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
}
} // namespace
