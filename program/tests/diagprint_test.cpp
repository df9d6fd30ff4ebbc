// The diagram window walked on a copy of the sample in the program started and logged in
// through File > Login: the sample's entities on a diagram of two by three pages, selected,
// banded and bent; printed to PDF through the print dialog, tile by tile.
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"
#include "program/tests/testdiagram.h"

#include "platform/ryutil/rydefault.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace {
// Builds a diagram window of sample entities inside the running program and checks it through its
// outputs: the PDF file, the saved property and a picture of the main window. SetUp sends the
// printer to a file in the test's directory and puts the tile number into the page header. Pages
// and Tiles read that file back with the pdfinfo and pdftotext tools, so they depend on both
// settings. The elements belong to the fixture and the window only points to them, so TearDown
// closes the window before they go.
class DiagPrintTest : public LoggedInSampleTest {
protected:
    void SetUp() override
    {
        LoggedInSampleTest::SetUp();
        ASSERT_NE(Start(), nullptr);
        m_strPdf = m_dir.File("diagram.pdf");
        frame().pkPrinter()->SetDevice(("PDF,pdf," + m_strPdf).c_str(), 9, DMORIENT_PORTRAIT);
        // Tiles finds each page's number by this header; $P comes out as column and row, such as
        // "1,2".
        SetDefault("Diagram", "header_cent", "Tile $P");
        ModelObjects::AllowEdits();
        m_pElem = std::make_unique<JnDiagramElem>("Entity", "", 0x7F0300, 1);
        m_pElem->SetNode(pk_TYPE_Entity, nullptr, 0, 1, 0, 0);
        m_pLinkElem = std::make_unique<JnDiagramElem>("refers to", "", 0x7F0301, 0);
        m_pLinkElem->SetLink(nullptr, ARROW_HEAD, 0, 0, 0, 0, 0);
        JnObj* pDiagram = ModelObjects::Obj("Order Entry", pk_TYPE_Diagram);
        ASSERT_NE(pDiagram, nullptr);
        m_pWindow = new TestDiagram(pDiagram, pDiagram->pkGetLargeProperty(LP_DIAGRAM));
        // The window looks elements up by id, and the map holds plain pointers to what the fixture
        // owns.
        m_pWindow->Elements[m_pElem->iGetId()] = m_pElem.get();
        m_pWindow->Elements[m_pLinkElem->iGetId()] = m_pLinkElem.get();
        m_pWindow->lPagesAcross = 2;
        m_pWindow->lPagesDown = 3;
        // Has to follow the page counts, so that the canvas covers all six pages before nodes are
        // placed on the far ones.
        m_pWindow->UpdateCanvasSize();
        const int W = static_cast<int>(m_pWindow->lPageWidthPx), H = static_cast<int>(m_pWindow->lPageHeightPx);
        // A sample entity on each of four tiles: (1,1), (1,2), (2,1) and (2,3).
        const struct {
            const char* pszEntity;
            int x, y;
        } placed[] = {
            {"Customer", 40, 40}, {"Order", 40, H + 40}, {"Product", W + 40, 40}, {"Order Line", W + 40, 2 * H + 40}};
        // The order fixes the indexes the tests use: m_nodes[0] is on tile 1,1, [1] on 1,2, [2] on
        // 2,1 and [3] on 2,3.
        for (const auto& p : placed) {
            JnObj* pObj = pk_TYPE_Entity->FindObjectByObName(p.pszEntity, nullptr, nullptr, -1, 0);
            ASSERT_NE(pObj, nullptr) << p.pszEntity;
            JnDiagramNode* pNode = m_pWindow->pkCreateNode(p.x, p.y, nullptr, m_pElem.get(), nullptr, pObj);
            pNode->SetGeometry(p.x, p.y, 160, 72);
            pNode->SetText(p.pszEntity);
            pNode->Show(0);
            m_nodes.push_back(pNode);
        }
        // Building the diagram must not count as a change, since the tests check the flag.
        m_pWindow->ClearChanged();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even if an assertion stopped SetUp, so the window may not exist
        // yet. The changed flag is cleared before closing so that the window goes with nothing
        // left to save.
        if (m_pWindow) {
            m_pWindow->ClearChanged();
            m_pWindow->CloseWindow();
            frame().CleanUpWindows();
        }
        LoggedInSampleTest::TearDown();
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    int Pages()
    {
        const std::string strInfo = TarnCommandOutput("pdfinfo '" + m_strPdf + "'");
        const size_t at = strInfo.find("Pages:");
        // Skips the six characters of "Pages:"; stoi then passes over the padding and stops after
        // the number. Without that line the result is -1, and Tiles returns an empty list.
        return at == std::string::npos ? -1 : std::stoi(strInfo.substr(at + 6));
    }
    // Gives one entry for each page in print order, and an empty one for a page without the
    // header, so that the other entries keep their places.
    std::vector<std::string> Tiles()
    {
        std::vector<std::string> tiles;
        for (int i = 1; i <= Pages(); ++i) {
            const std::string strText = TarnCommandOutput("pdftotext -f " + std::to_string(i) + " -l " +
                                                          std::to_string(i) + " '" + m_strPdf + "' -");
            const size_t at = strText.find("Tile ");
            // Takes the three characters after "Tile ", which is enough for one-digit columns and
            // rows like "2,3".
            tiles.push_back(at == std::string::npos ? "" : strText.substr(at + 5, 3));
        }
        return tiles;
    }

    std::string m_strPdf;
    std::unique_ptr<JnDiagramElem> m_pElem, m_pLinkElem;
    TestDiagram* m_pWindow = nullptr;
    std::vector<JnDiagramNode*> m_nodes;
};

TEST_F(DiagPrintTest, ThePrintDialogPrintsEveryTileOrTheSelectedOnesInColumnOrder)
{
    TestDiagram& d = *m_pWindow;
    // The cases share one window. The WYSIWYG one comes last because its setting stays on and is
    // checked again after the loop.
    struct Case {
        const char* pszWhat;
        std::vector<JnDiagramNode*> selected;
        int iArea;    // the radio chosen: 0 none, 1 all tiles, 2 selected tiles
        int fWysiwyg; // "WYSIWYG" chosen
        int fOk;      // OK, else Cancel
        int fSelectionOffered;
        std::vector<std::string> tiles;
        int iType;
        int fChanged;
    } cases[] = {
        {"all tiles", {}, 1, 0, 1, 0, {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}, 1, 0},
        {"the tile of the selected node", {m_nodes[1]}, 2, 0, 1, 1, {"1,2"}, 2, 0},
        {"the tiles of two selected nodes", {m_nodes[3], m_nodes[0]}, 2, 0, 1, 1, {"1,1", "2,3"}, 2, 0},
        {"all tiles though a node is selected",
         {m_nodes[1]},
         1,
         0,
         1,
         1,
         {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"},
         1,
         0},
        {"cancelled", {m_nodes[1]}, 1, 1, 0, 1, {}, -1, 0},
        {"as shown", {}, 1, 1, 1, 0, {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Removing the previous case's file makes sure that the pages read below come from this
        // print, and that a cancelled dialog leaves none.
        std::filesystem::remove(m_strPdf);
        // With -1 stored first, the check after printing tells a newly written choice from one
        // left by the previous case.
        SetDefault("Diagram", "type", -1);
        d.DeselectAll();
        for (JnDiagramNode* p : c.selected) d.SelectNode(p, 1);
        d.ClearChanged();
        // Read before the dialog opens, because OK may change it; the black and white button must
        // show the opposite of it.
        const int fWasWysiwyg = d.fWysiwygPrint;
        ScriptedUi ui;
        ui.Dialog(kDlgPrintDiagram, [&](RyDialogDriver& dlg) {
            EXPECT_EQ(dlg.Caption().str(), "Print Diagram");
            EXPECT_EQ(dlg.isEnabled(kCtlPrintSelectedTiles) != 0, c.fSelectionOffered != 0);
            // With a node selected the dialog not only offers the selected tiles but starts with
            // them chosen, so the all-tiles case has to switch over.
            EXPECT_EQ(dlg.isChecked(kCtlPrintSelectedTiles) != 0, c.fSelectionOffered != 0);
            EXPECT_EQ(dlg.isChecked(kCtlPrintBlackAndWhite) != 0, !fWasWysiwyg);
            if (c.iArea) dlg.Check(c.iArea == 1 ? kCtlPrintAllTiles : kCtlPrintSelectedTiles);
            if (c.fWysiwyg) dlg.Check(kCtlPrintWysiwyg);
            dlg.Press(c.fOk ? IDOK : IDCANCEL);
        });
        d.PrintView();
        EXPECT_EQ(ui.Pending(), 0);
        if (c.fOk) {
            EXPECT_EQ(Pages(), static_cast<int>(c.tiles.size()));
            EXPECT_EQ(Tiles(), c.tiles);
        } else {
            EXPECT_FALSE(std::filesystem::exists(m_strPdf)) << "nothing printed";
        }
        EXPECT_EQ(GetDefault("Diagram", "type", -1), c.iType);
        EXPECT_EQ(d.fHasBeenChanged() != 0, c.fChanged != 0);
    }
    EXPECT_EQ(d.fWysiwygPrint, 1);
    // The file is still the one from the last case. The blanks after "Title:" are pdfinfo's column
    // padding and have to match exactly.
    EXPECT_NE(TarnCommandOutput("pdfinfo '" + m_strPdf + "'").find("Title:           QZ Tarn Diagram Report"),
              std::string::npos);
    // The printed diagram for people to look at, and a picture of its first page.
    std::filesystem::copy_file(m_strPdf, TarnPictureDir() + "/diagram-print.pdf",
                               std::filesystem::copy_options::overwrite_existing);
    // With -singlefile pdftoppm adds only ".png" to the given name and no page number, which is
    // the name looked for next.
    TarnCommandOutput("pdftoppm -png -r 40 -f 1 -l 1 -singlefile '" + m_strPdf + "' '" + TarnPictureDir() +
                      "/diagram-print-page'");
    EXPECT_TRUE(std::filesystem::exists(TarnPictureDir() + "/diagram-print-page.png"));
    // WYSIWYG is stored with the diagram.
    ASSERT_TRUE(d.fSave());
    // A second window on the same object and property reads back what was saved. It needs the
    // elements before LoadDiagram, so that the stored nodes can find theirs.
    TestDiagram& again = *new TestDiagram(d.pkGetObject(), d.pLrgProp());
    again.Elements = d.Elements;
    again.LoadDiagram();
    EXPECT_EQ(again.fWysiwygPrint, 1);
    EXPECT_EQ(again.Nodes.iCount(), 4);
    again.ClearChanged();
    again.CloseWindow();
}

// Opening the setup from the print dialog must leave the dialog open and the selection intact,
// with no node listed twice.
TEST_F(DiagPrintTest, AfterSetupTheSelectionIsAsBeforeEachShapeOnce)
{
    TestDiagram& d = *m_pWindow;
    d.SelectNode(m_nodes[0], 0);
    d.SelectNode(m_nodes[2], 1);
    ScriptedUi ui;
    ui.Dialog(kDlgPrintDiagram, [&](RyDialogDriver& dlg) {
        dlg.Press(kCtlPrintDiagramSetup);
        EXPECT_FALSE(dlg.isEnded());
        dlg.Press(IDCANCEL);
    });
    // Answers the printer setup that the button opens. It has to be registered before PrintView
    // starts, and Pending is 0 only if both dialogs came up.
    ui.Print(0);
    d.PrintView();
    EXPECT_EQ(ui.Pending(), 0);
    // Comparing the whole list catches a node added a second time, which the fSelected flags alone
    // would not show.
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{m_nodes[0], m_nodes[2]}));
    EXPECT_EQ(m_nodes[0]->fSelected, 1);
    EXPECT_EQ(m_nodes[2]->fSelected, 1);
    EXPECT_EQ(m_nodes[1]->fSelected, 0);
}

// The window as the user sees it: two nodes selected, a link with a dragged bend, the band
// being drawn.
TEST_F(DiagPrintTest, TheWindowShowsItsSelectionBandAndBentLink)
{
    TestDiagram& d = *m_pWindow;
    frame().ChangeSize(Dimension(900, 640));
    WINDOWPLACEMENT wp;
    // Fills in the whole structure first, so that only the show command differs when it is set
    // back.
    d.GetPlacement(wp);
    wp.showCmd = SW_SHOWMAXIMIZED;
    d.SetPlacement(wp);
    // A second shape for the same entity as m_nodes[1], placed on the first page so that the link
    // and both its ends are in the picture.
    JnDiagramNode* pNear = d.pkCreateNode(280, 40, nullptr, m_pElem.get(), nullptr, m_nodes[1]->pkGetObject());
    pNear->SetGeometry(280, 200, 160, 72);
    pNear->SetText("Order");
    pNear->Show(0);
    JnDiagramLink* pLink = d.pkCreateLink(m_pLinkElem.get(), 280, 230, m_nodes[0], pNear, nullptr);
    pLink->Show(0);
    // The bend dragged out of the link's middle.
    ASSERT_EQ(pLink->Points.size(), 2u);
    const Point mid((pLink->Points[0].x() + pLink->Points[1].x()) / 2,
                    (pLink->Points[0].y() + pLink->Points[1].y()) / 2);
    // The first call takes hold of the link at its middle and the second brings that point to (80,
    // 240), which is already on the 8-unit grid.
    pLink->Drag(mid.x(), mid.y());
    pLink->Drag(80, 240);
    pLink->OnPathChanged();
    // The link was dragged by direct calls, with no mouse release to end the drag, so the state is
    // reset by hand.
    d.eDragKind = 0;
    ASSERT_EQ(pLink->Points.size(), 3u);
    EXPECT_EQ(pLink->Points[1], Point(80, 240));
    d.SelectNode(m_nodes[0], 0);
    d.SelectLink(pLink, 1);
    // SelectInBand takes no rectangle, so rcBand must be set first. The band encloses the new
    // node, (280, 200) to (440, 272), and misses the first one, which ends at (200, 112).
    d.rcBand = Rectangle(260, 180, 460, 300);
    d.ShowBand(d.rcBand);
    d.SelectInBand();
    // The node selected before stays in the list: SelectInBand adds to the selection, and here no
    // press on the canvas has cleared it.
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{m_nodes[0], pNear}));
    // Lets the pending resize and paint events run, so that the grabbed picture shows the final
    // state.
    QApplication::processEvents();
    EXPECT_TRUE(frame().MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-window.png")));
}
} // namespace
