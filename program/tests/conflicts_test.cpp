// The update conflicts window on two copies of the sample that share one group model: A
// changes objects and updates; B changes one of them too, and its update stops at the
// conflict, which the window lists and takes away again by extract or update.
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwinconflicts.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/grpmdlwin_rows.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errstore.h"
#include "resources/ids/groupmodel-extract.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/conflicts.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/users.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
JnObj* Entity(const char* pszName) { return pk_TYPE_Entity->FindObjectByObName(pszName, nullptr, nullptr, -1, 0); }

// Gives the entity a narrative of the text, as the narrative editor saves it.
void ChangeNarrative(const char* pszName, const char* pszText)
{
    JnObj* pObj = Entity(pszName);
    ASSERT_NE(pObj, nullptr) << pszName;
    ASSERT_TRUE(pObj->SaveFromBuf(LP_NARRATIVE, pszText, static_cast<LONG>(std::strlen(pszText))));
    pObj->SetModified();
}

// A column's text in the grid's record (the user data first), trimmed.
std::string Cell(const unsigned char* pRecord, int iAt, int nLength)
{
    std::string str(reinterpret_cast<const char*>(pRecord) + iAt, static_cast<size_t>(nLength));
    str = str.substr(0, str.find('\0'));
    str.erase(str.find_last_not_of(' ') + 1);
    return str;
}

// The object texts (or with fChanged the change texts) of the window's rows, in grid order.
std::vector<std::string> Rows(JnWinConflicts& win, int fChanged = 0)
{
    std::vector<std::string> rows;
    unsigned char record[kJnGridMaxRecord];
    for (int i = 0; i < win.Grid().GetCount(); ++i) {
        win.Grid().GetRecord(record, i);
        rows.push_back(fChanged ? Cell(record, 260, 20) : Cell(record, 4, 256));
    }
    return rows;
}

void Select(JnWinConflicts& win, std::vector<int> rows) { SelectGridRows(win.Grid(), rows); }

std::set<int> EnabledCommands(JnWinConflicts& win)
{
    Menu* pMenu = win.GetMenu();
    MenuInitEvt init(pMenu);
    win.MenuInit(init);
    std::set<int> enabled;
    for (int iId : {kCmdUpdateAll, kCmdUpdateSelectedOnly, kCmdExtractToLocalModel, kCmdExtractUndoLocalChanges,
                    kCmdShowAllModifieds, kCmdShowConflictsOnly, kCmdSortByScope, kCmdSortByType, kCmdDetails,
                    kCmdDifference, kCmdInspect, kCmdNarrative})
        if (pMenu->isEnabled(iId)) enabled.insert(iId);
    return enabled;
}

template <class W> void Command(W& win, int iId)
{
    MenuCommandEvt evt(iId, 0);
    win.Dispatch(evt);
}

class ConflictsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        WriteFileBytes(Copy(), ReadFileBytes(Model()));
    }
    void TearDown() override
    {
        Stop();
        RySetProfileFile(nullptr);
    }

    // The second developer's copy of the sample.
    std::string Copy() const { return m_dir.File("B.mdl"); }

    // The program on the model, logged in to the copy of the group model as DEVELOPER.
    void Start(const std::string& strModel)
    {
        m_pApp = MakeApp({strModel});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(JnAppLocalMdl(), nullptr);
        m_pGrpMdl = std::make_unique<JnGrpMdl>(GroupModel().c_str(), "DEVELOPER", "");
        ASSERT_TRUE(m_pGrpMdl->IsConnected());
    }
    // The program on the model, logged in by File > Login: the group model window.
    JnWinGrpMdlWin* StartAndLogIn(const std::string& strModel)
    {
        m_pApp = MakeApp({strModel});
        EXPECT_TRUE(m_pApp->InitInstance());
        return LogInByMenu(m_pApp->pkMainFrame);
    }
    void Stop()
    {
        m_pGrpMdl.reset();
        if (!m_pApp) return;
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp.reset();
    }
    size_t UpdateLines() { return Lines(ReadFileBytes(GroupModel() + "/updatID.dat")); }
    static size_t Lines(const std::string& str)
    {
        return static_cast<size_t>(std::count(str.begin(), str.end(), '\n'));
    }

    // Every file an update writes.
    std::string GroupFiles()
    {
        std::string str;
        for (const auto& e : std::filesystem::directory_iterator(GroupModel()))
            if (e.is_regular_file()) str += e.path().filename().string() + ":" + ReadFileBytes(e.path().string()) + "|";
        return str;
    }

    int iLastMessage() { return m_pApp->pkErrStore->GetLastErrorId(); }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::unique_ptr<JnGrpMdl> m_pGrpMdl;
};

TEST_F(ConflictsTest, AnObjectChangedOnBothSidesStopsTheUpdateUntilItGoesAsAChosenSelection)
{
    // A changes Order and Product and updates the group model.
    Start(Model());
    ChangeNarrative("Order", "Orders as A sees them");
    ChangeNarrative("Product", "Products as A sees them");
    ASSERT_TRUE(m_pGrpMdl->fUpdateOK());
    Stop();

    // B changes Order too, and Customer, which A left alone, and makes Invoice.
    Start(Copy());
    ChangeNarrative("Order", "Orders as B sees them");
    ChangeNarrative("Customer", "Customers as B sees them");
    ASSERT_NE(JnAppLocalMdl()->NewObject("Invoice", pk_TYPE_Entity, nullptr), nullptr);
    const std::string strBefore = GroupFiles();
    EXPECT_FALSE(m_pGrpMdl->fUpdateOK());
    EXPECT_EQ(GroupFiles(), strBefore) << "a refused update writes nothing";

    auto* pWin = new JnWinConflicts(nullptr, m_pGrpMdl.get(), 0);
    EXPECT_EQ(JnWinConflicts::pkFindOpen(), pWin);
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity: Order"}));
    EXPECT_EQ(Rows(*pWin, 1), (std::vector<std::string>{"X"}));

    // Without a selection the unconflicted Customer can still go.
    std::set<int> enabled = EnabledCommands(*pWin);
    EXPECT_TRUE(enabled.count(kCmdUpdateAll));
    EXPECT_TRUE(enabled.count(kCmdShowAllModifieds));
    EXPECT_TRUE(enabled.count(kCmdSortByScope));
    EXPECT_FALSE(enabled.count(kCmdExtractToLocalModel));
    EXPECT_FALSE(enabled.count(kCmdUpdateSelectedOnly));

    // A refresh with nothing changed on either side reports nothing.
    const int iBefore = iLastMessage();
    Command(*pWin, kCmdRefresh);
    EXPECT_EQ(iLastMessage(), iBefore);

    // All modifieds: the conflict, Customer and the new Invoice.
    Command(*pWin, kCmdShowAllModifieds);
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity: Customer", "Entity: Invoice", "Entity: Order"}));
    EXPECT_EQ(Rows(*pWin, 1), (std::vector<std::string>{"", "", "X"}));
    enabled = EnabledCommands(*pWin);
    EXPECT_TRUE(enabled.count(kCmdShowConflictsOnly));
    EXPECT_FALSE(enabled.count(kCmdUpdateAll));
    EXPECT_FALSE(enabled.count(kCmdUpdateSelectedOnly));

    // A new object has nothing in the group model to extract: it is left out.
    Select(*pWin, {1});
    EXPECT_TRUE(EnabledCommands(*pWin).count(kCmdUpdateSelectedOnly));
    Command(*pWin, kCmdExtractUndoLocalChanges);
    EXPECT_NE(iLastMessage(), kMsgExtractFailed);
    EXPECT_NE(Entity("Invoice"), nullptr);

    // Order extracted again, keeping B's change: A's triples merged in, the conflict stays until
    // the selection goes to the group model despite it.
    Command(*pWin, kCmdShowConflictsOnly);
    Select(*pWin, {0});
    enabled = EnabledCommands(*pWin);
    EXPECT_TRUE(enabled.count(kCmdExtractToLocalModel));
    EXPECT_TRUE(enabled.count(kCmdInspect));
    EXPECT_TRUE(enabled.count(kCmdDifference));
    EXPECT_TRUE(enabled.count(kCmdDetails));
    Command(*pWin, kCmdExtractToLocalModel);
    EXPECT_NE(iLastMessage(), kMsgExtractFailed);
    ASSERT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity: Order"}));
    Select(*pWin, {0});
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Message("updated successfully", IDOK);
    Command(*pWin, kCmdUpdateAll);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_NE(GroupFiles(), strBefore);
    // The window found the group model's new change and read its list again.
    EXPECT_TRUE(Rows(*pWin).empty());
    EXPECT_TRUE(m_pGrpMdl->fUpdateOK()) << "nothing is left in conflict";
    pWin->CloseWindow();
    EXPECT_EQ(JnWinConflicts::pkFindOpen(), nullptr);
}

// The road in the started program: File > Login on each copy, Update All in the group model
// window, and the conflicts window it opens.
TEST_F(ConflictsTest, UpdateAllOpensTheConflictsWindowAndWritesNothingTillTheSelectionGoes)
{
    JnWinGrpMdlWin* pWin = StartAndLogIn(Model());
    ASSERT_NE(pWin, nullptr);
    ChangeNarrative("Order", "Orders as A sees them");
    const size_t nLines = UpdateLines();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Message("Group model 'ORDERS' updated successfully", IDOK);
        Command(*pWin, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(UpdateLines(), nLines + 1);
    Stop();

    pWin = StartAndLogIn(Copy());
    ASSERT_NE(pWin, nullptr);
    ChangeNarrative("Order", "Orders as B sees them");
    ChangeNarrative("Customer", "Customers as B sees them");
    const std::string strBefore = GroupFiles();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
        Command(*pWin, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(GroupFiles(), strBefore) << "the group model's files byte for byte as before";
    JnWinConflicts* pConflicts = JnWinConflicts::pkFindOpen();
    ASSERT_NE(pConflicts, nullptr);
    EXPECT_EQ(pConflicts->GetCaption().str(), "Model Conflicts");
    EXPECT_EQ(Rows(*pConflicts), (std::vector<std::string>{"Entity: Order"}));
    EXPECT_EQ(Rows(*pConflicts, 1), (std::vector<std::string>{"X"}));
    JnWinMDI& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
    frame.ChangeSize(Dimension(1000, 600));
    frame.MDIActivate(pConflicts);
    pConflicts->ChangePosition(Point(40, 120));
    pConflicts->ChangeSize(Dimension(900, 300));
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame.MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/update-conflicts.png")));

    // Show all Modifieds switches the one window; Update All while it is open only refreshes it.
    Command(*pWin, kCmdShowAllModifieds);
    EXPECT_EQ(JnWinConflicts::pkFindOpen(), pConflicts);
    EXPECT_EQ(Rows(*pConflicts), (std::vector<std::string>{"Entity: Customer", "Entity: Order"}));
    Command(*pWin, kCmdUpdateAll);
    EXPECT_EQ(GroupFiles(), strBefore);
    EXPECT_FALSE(pConflicts->fAllModified());
    EXPECT_EQ(Rows(*pConflicts), (std::vector<std::string>{"Entity: Order"}));

    // Closing it empties the model's conflict list; Preview Conflicts finds the conflict again.
    ASSERT_GT(pWin->pkGetGrpMdl()->Conflicts().iGetLength(), 0);
    pConflicts->CloseWindow();
    EXPECT_EQ(pWin->pkGetGrpMdl()->Conflicts().iGetLength(), 0);
    EXPECT_EQ(JnWinConflicts::pkFindOpen(), nullptr);
    Command(*pWin, kCmdPreviewConflicts);
    pConflicts = JnWinConflicts::pkFindOpen();
    ASSERT_NE(pConflicts, nullptr);
    EXPECT_EQ(Rows(*pConflicts), (std::vector<std::string>{"Entity: Order"}));

    // Extract to Local Model, then the selection's update goes through.
    Select(*pConflicts, {0});
    Command(*pConflicts, kCmdExtractToLocalModel);
    Select(*pConflicts, {0});
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Message("Group model 'ORDERS' updated successfully", IDOK);
        Command(*pConflicts, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(UpdateLines(), nLines + 2);
    EXPECT_TRUE(Rows(*pConflicts).empty());
}
} // namespace
