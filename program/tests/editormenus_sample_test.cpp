// The action diagram editor's menus as a user meets them, in the program started in process on
// a copy of the sample: the frame's File menu kept beside the editor's own, its commands
// chosen from there (Save As, Print Setup, Print without a printer, Close, Exit), the Edit
// menu's clipboard, the palettes shown at first and toggled from the View menu with the
// colours beside them, and one diagram exported and imported from the menus while it is open.
#include "program/tests/adeditor_walk.h"
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnadpalette.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/adcolors.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/printing.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int iLineOf(const std::vector<std::string>& lines, const std::string& strPart)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(strPart) != std::string::npos) return static_cast<int>(i);
    return -1;
}

int iCountOf(const std::vector<std::string>& lines, const std::string& strPart)
{
    int n = 0;
    for (const std::string& s : lines) n += s.find(strPart) != std::string::npos;
    return n;
}

class EditorMenusTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        frame().ChangeSize(Dimension(1000, 700));
        OpenEditor();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
    }
    JnWinMDI& frame() { return *dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    void OpenEditor()
    {
        m_pEditor = pkOpenInBrowser(m_pApp->pkMainFrame, "Edit Order");
        ASSERT_NE(m_pEditor, nullptr);
        frame().MDIActivate(m_pEditor);
        QApplication::processEvents();
        ASSERT_EQ(frame().pkGetActiveChild(), m_pEditor);
    }
    // The editor's menu as it is when the user opens it.
    Menu& EditorMenu()
    {
        Menu* pMenu = m_pEditor->GetMenu();
        EXPECT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        m_pEditor->Dispatch(init);
        return *pMenu;
    }
    // Chooses the item from the editor's menu as the user does; false when it is not there
    // enabled.
    bool Choose(int iId) { return EditorMenu().Choose(iId) != 0; }
    std::vector<std::string> TopTexts()
    {
        std::vector<std::string> texts;
        Menu& menu = EditorMenu();
        for (int i = 0; i < menu.GetItemCount(); ++i) texts.push_back(menu.GetItemTextAt(i).str());
        return texts;
    }
    // The texts of the menu bar the frame shows.
    std::vector<std::string> BarTexts()
    {
        std::vector<std::string> texts;
        auto* pMain = qobject_cast<QMainWindow*>(frame().Handle());
        if (pMain)
            for (QAction* p : pMain->menuBar()->actions()) texts.push_back(p->text().toStdString());
        return texts;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinActionDiagram* m_pEditor = nullptr;
};
} // namespace

// With the diagram editor active the menu bar is the frame's File menu, then the editor's
// Edit and View, then Window and Help; File holds the frame's commands, enabled as the frame
// has them with a model open, and the diagram's export and import; Edit carries the clipboard
// and the new statements of the editor's tool bar.
TEST_F(EditorMenusTest, TheEditorKeepsTheFramesFileMenuAndItsEditMenuCarriesClipboardAndNewStatements)
{
    const std::vector<std::string> top = {"&File", "&Edit", "&View", "&Window", "&Help"};
    EXPECT_EQ(TopTexts(), top);
    EXPECT_EQ(BarTexts(), top);
    Menu& menu = EditorMenu();
    Menu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    for (int iId : {kCmdNew, kCmdOpen, kCmdClose, kCmdSave, kCmdSaveAs, kCmdPrint, kCmdPrintSetup, kCmdPageSetup,
                    kCmdExit, kCmdExportToFile, kCmdImportFromFile}) {
        EXPECT_TRUE(pFile->HasItem(iId)) << iId;
        EXPECT_TRUE(pFile->isEnabled(iId)) << iId;
    }
    // A large property editor is open: no login, by the frame's rule.
    EXPECT_TRUE(pFile->HasItem(kCmdLogin));
    EXPECT_FALSE(pFile->isEnabled(kCmdLogin));
    Menu* pEdit = menu.GetSubMenu(1);
    ASSERT_NE(pEdit, nullptr);
    for (int iId : {kCmdADCut, kCmdADCopy, kCmdADPaste, kCmdADNewSet, kCmdADNewIf, kCmdADNewWhile, kCmdADNewCall,
                    kCmdADNewComment})
        EXPECT_TRUE(pEdit->HasItem(iId)) << iId;
    Menu* pView = menu.GetSubMenu(2);
    ASSERT_NE(pView, nullptr);
    for (int iId : {kCmdPalette, kCmdVariablePalette, kCmdChangeColors}) {
        EXPECT_TRUE(pView->HasItem(iId)) << iId;
        EXPECT_TRUE(pView->isEnabled(iId)) << iId;
    }

    // Edit > New > Comment on the first statement's line adds a comment there.
    SelectLine(*m_pEditor, 1);
    const size_t nBefore = Lines(*m_pEditor).size();
    EXPECT_TRUE(Choose(kCmdADNewComment));
    EXPECT_EQ(Lines(*m_pEditor).size(), nBefore + 1);

    EXPECT_TRUE(frame().Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-editor-menus.png")));
    EXPECT_TRUE(pFile->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-editor-file-menu.png")));
}

// Edit > Cut on a statement, then Edit > Paste at another place: the statement stands there
// once, and no longer where it was.
TEST_F(EditorMenusTest, EditCutThenPasteMovesAStatement)
{
    std::vector<std::string> lines = Lines(*m_pEditor);
    const int iCut = iLineOf(lines, "2 Case");
    ASSERT_GE(iCut, 0) << ::testing::PrintToString(lines);
    const std::string strCut = lines[static_cast<size_t>(iCut)];
    SelectLine(*m_pEditor, iCut);
    ASSERT_TRUE(Choose(kCmdADCut));
    lines = Lines(*m_pEditor);
    EXPECT_EQ(iCountOf(lines, "2 Case"), 0);
    const int iAt = iLineOf(lines, "2 Sub Totals");
    ASSERT_GE(iAt, 0);
    SelectLine(*m_pEditor, iAt);
    ASSERT_TRUE(Choose(kCmdADPaste)) << "Paste enabled with the cut statement on the clipboard";
    lines = Lines(*m_pEditor);
    EXPECT_EQ(iCountOf(lines, "2 Case"), 1) << ::testing::PrintToString(lines);
    const int iPasted = iLineOf(lines, "2 Case");
    const int iWhile = iLineOf(lines, "2 Sub Totals");
    EXPECT_EQ(std::abs(iPasted - iWhile), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[static_cast<size_t>(iPasted)].substr(0, 1), lines[static_cast<size_t>(iWhile)].substr(0, 1))
        << "at the depth of its new neighbour";
    EXPECT_TRUE(m_pEditor->fHasBeenChanged());
}

// File > Save As, Print Setup, Close and Exit chosen from the diagram editor's menu each do
// what the frame's own do.
TEST_F(EditorMenusTest, SaveAsPrintSetupCloseAndExitWorkFromTheEditorsFileMenu)
{
    const std::string strCopy = m_dir.File("orders-copy.mdl");
    {
        ScriptedUi ui;
        ui.File(strCopy.c_str(), [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
        EXPECT_TRUE(Choose(kCmdSaveAs));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(strCopy));
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    // The model is now the copy: the next save writes there.
    EXPECT_EQ(std::string(m_pApp->pkLocalMdl->ModelPath()), strCopy);

    const std::string strPdf = m_dir.File("set-up.pdf");
    {
        ScriptedUi ui;
        ui.Print(1, [&](RyPrintRequest& r) {
            EXPECT_TRUE(r.fSetupOnly);
            r.strOutputFile = strPdf;
        });
        EXPECT_TRUE(Choose(kCmdPrintSetup));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_STREQ(frame().pkPrinter()->szGetDevNames(), ("PDF,pdf," + strPdf).c_str());

    // Close closes the model and its editors.
    EXPECT_TRUE(Choose(kCmdClose));
    QApplication::processEvents();
    EXPECT_EQ(m_pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(frame().pkGetActiveChild(), nullptr);

    // Exit ends the program: the frame goes.
    frame().OpenLocalMDL(Model().c_str());
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    OpenEditor();
    EXPECT_TRUE(Choose(kCmdExit));
    EXPECT_FALSE(frame().isVisible());
}

// With no printer, File > Print offers the set-up with Print to File: a PDF beside the model,
// kept for the next prints; the PDF is whole and its text reads back. Cancelled, the job says
// so without naming another system.
TEST_F(EditorMenusTest, PrintWithoutAPrinterOffersAPdfFileAndRemembersIt)
{
    frame().pkPrinter()->SetDevice("", 9, DMORIENT_PORTRAIT);
    const std::string strPdf = m_dir.File("ORDERS.pdf");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgActionDiagramPageOptions, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Print(0);
        EXPECT_TRUE(Choose(kCmdPrint));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(strPdf));
    RyErrStore* pStore = m_pApp->pkErrStore;
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "GNL1412"), 1);
    const std::string strText = RyResText(kMsgNoPrinterDevice);
    EXPECT_EQ(strText.find("Windows"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Print to File"), std::string::npos) << strText;

    for (int nPrint = 0; nPrint < 2; ++nPrint) {
        SCOPED_TRACE(nPrint);
        std::filesystem::remove(strPdf);
        ScriptedUi ui;
        ui.Dialog(kDlgActionDiagramPageOptions, [](RyDialogDriver& d) { d.Press(IDOK); });
        // Only the first print asks: the choice is kept.
        if (nPrint == 0)
            ui.Print(1, [&](RyPrintRequest& r) {
                EXPECT_TRUE(r.fSetupOnly);
                EXPECT_EQ(std::filesystem::path(r.strOutputFile), std::filesystem::path(strPdf));
            });
        EXPECT_TRUE(Choose(kCmdPrint));
        EXPECT_EQ(ui.Pending(), 0);
        const std::string strBytes = FileBytes(strPdf);
        ASSERT_GT(strBytes.size(), 100u);
        EXPECT_EQ(strBytes.substr(0, 5), "%PDF-");
        EXPECT_NE(strBytes.find("%%EOF"), std::string::npos) << "the file is whole";
        const std::string strInfo = TarnCommandOutput("pdfinfo '" + strPdf + "'");
        const size_t iPages = strInfo.find("Pages:");
        ASSERT_NE(iPages, std::string::npos) << strInfo;
        EXPECT_GE(std::stoi(strInfo.substr(iPages + 6)), 1) << strInfo;
        EXPECT_NE(TarnCommandOutput("pdftotext '" + strPdf + "' -").find("Edit Order"), std::string::npos);
    }
    char szDevice[1024] = "";
    GetDefault(RyResText(kTxtPrintingSection), "Device", "", szDevice);
    EXPECT_EQ(std::string(szDevice), "PDF,pdf," + strPdf);
}

// At its first opening the editor shows its instruction palette and its variable palette;
// View > Palette and View > Variable Palette hide and show each; View > Colors opens the
// colour dialog.
TEST_F(EditorMenusTest, BothPalettesShowAtFirstOpenAndTheViewMenuTogglesEachAndTheColours)
{
    JnADWinPalette* pPalette = m_pEditor->pkGetPalette();
    RyVariablePalette* pVariables = m_pEditor->pkGetVariablePalette();
    ASSERT_NE(pPalette, nullptr);
    ASSERT_NE(pVariables, nullptr);
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    EXPECT_TRUE(pVariables->Handle()->isVisible());
    EXPECT_TRUE(EditorMenu().isChecked(kCmdPalette));
    EXPECT_TRUE(EditorMenu().isChecked(kCmdVariablePalette));

    {
        // The frame with its editor and both palettes where they stand.
        QWidget* pTop = frame().Handle();
        QPixmap picture = pTop->grab();
        QPainter painter(&picture);
        for (QWidget* p : {pPalette->Handle(), pVariables->Handle()})
            painter.drawPixmap(pTop->mapFromGlobal(p->mapToGlobal(QPoint(0, 0))), p->grab());
        painter.end();
        EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/ad-palettes.png")));
    }

    EXPECT_TRUE(Choose(kCmdPalette));
    EXPECT_FALSE(pPalette->Handle()->isVisible());
    EXPECT_TRUE(pVariables->Handle()->isVisible());
    EXPECT_FALSE(EditorMenu().isChecked(kCmdPalette));
    EXPECT_TRUE(Choose(kCmdVariablePalette));
    EXPECT_FALSE(pVariables->Handle()->isVisible());
    EXPECT_TRUE(Choose(kCmdPalette));
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    EXPECT_TRUE(Choose(kCmdVariablePalette));
    EXPECT_TRUE(pVariables->Handle()->isVisible());

    {
        ScriptedUi ui;
        ui.Dialog(kDlgADColors, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        EXPECT_TRUE(Choose(kCmdChangeColors));
        EXPECT_EQ(ui.Pending(), 0);
    }
}

// The browser's pop-up offers Export To File and Import From File of the selected function
// without any setting; a statement added to the exported text and imported while the editor
// is open shows in that same editor. The editor's own File menu does the same.
TEST_F(EditorMenusTest, ExportAndImportFromTheMenusRefreshTheOpenEditor)
{
    JnObj* pOrder = pkFunction("Edit Order");
    JnWinObjectBrowser* pBrowser = pkSelectInBrowser(m_pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pBrowser, nullptr);
    const std::string strFile = m_dir.File("edit order.txt");
    {
        ScriptedUi ui;
        ui.PopupMenu(kCmdExportToFile, [](Menu& menu) {
            EXPECT_TRUE(menu.isEnabled(kCmdImportFromFile));
            EXPECT_TRUE(menu.isEnabled(kCmdExportToFile));
        });
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
        pBrowser->DoPopUp(Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::string strText = FileBytes(strFile);
    const size_t iEnd = strText.rfind("@@");
    ASSERT_NE(iEnd, std::string::npos) << strText;
    strText.insert(iEnd, "\t\xAA+2 Comment Added by hand\r\n");
    {
        std::ofstream out(strFile, std::ios::binary | std::ios::trunc);
        out << strText;
    }
    {
        ScriptedUi ui;
        ui.PopupMenu(kCmdImportFromFile);
        ui.File(strFile.c_str(), [](const RyFileRequest& request) { EXPECT_FALSE(request.fSave); });
        pBrowser->DoPopUp(Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pkEditorOf(m_pApp->pkMainFrame, pOrder), m_pEditor) << "the same editor, still open";
    EXPECT_FALSE(m_pEditor->fIsClosed());
    EXPECT_EQ(iCountOf(Lines(*m_pEditor), "Added by hand"), 1) << ::testing::PrintToString(Lines(*m_pEditor));
    EXPECT_FALSE(m_pEditor->fHasBeenChanged());

    // From the editor's File menu: the export writes what it shows, the import reads it back.
    const std::string strMenuFile = m_dir.File("from the menu.txt");
    {
        ScriptedUi ui;
        ui.File(strMenuFile.c_str());
        EXPECT_TRUE(Choose(kCmdExportToFile));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_NE(FileBytes(strMenuFile).find("Added by hand"), std::string::npos);
    std::string strMenuText = FileBytes(strMenuFile);
    const size_t iMenuEnd = strMenuText.rfind("@@");
    ASSERT_NE(iMenuEnd, std::string::npos);
    strMenuText.insert(iMenuEnd, "\t\xAA+2 Comment Added from the menu\r\n");
    {
        std::ofstream out(strMenuFile, std::ios::binary | std::ios::trunc);
        out << strMenuText;
    }
    {
        ScriptedUi ui;
        ui.File(strMenuFile.c_str());
        EXPECT_TRUE(Choose(kCmdImportFromFile));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pkEditorOf(m_pApp->pkMainFrame, pOrder), m_pEditor);
    const std::vector<std::string> lines = Lines(*m_pEditor);
    EXPECT_EQ(iCountOf(lines, "Added from the menu"), 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(iCountOf(lines, "Added by hand"), 1) << ::testing::PrintToString(lines);
    EXPECT_TRUE(m_pEditor->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-imported.png")));
}

// The sample's "Edit Order" opens clean: its call of "Edit Customer" passes the Local customer
// number to that function's Input, so no W-ACT-1140 warns of an unbound parameter.
TEST_F(EditorMenusTest, TheSamplesEditOrderOpensWithItsCallOfEditCustomerBound)
{
    EXPECT_EQ(CountStoredMessages(*m_pApp, "ACT1140"), 0);
    JnContainer<JnADBlock> calls;
    m_pEditor->pkGetRootBlock()->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
    ASSERT_EQ(calls.iGetLength(), 1);
    JnContainer<JnADBind>* pBindings = static_cast<JnADFunctionCall*>(calls.PeekHead())->pkGetBinding(1, 0);
    ASSERT_NE(pBindings, nullptr);
    std::string strBindings;
    for (JnADBind* p : *pBindings) strBindings += std::string(p->fIsStored() ? "" : "(implicit) ") + p->pszGetText();
    EXPECT_EQ(strBindings, "Input<Customer Number>\tLocal<Customer Number>");
}
