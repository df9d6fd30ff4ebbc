// The group model window and the base of the windows that edit one group model, in the
// started program on a group model made from the seed tables: the rows of the host and a
// library, the menu's states, the settings its commands toggle, extract and update with the
// local model, saving and closing with the child windows, and what a child window may change.
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnlibdialog.h"
#include "program/main/jnwinmdi.h"
#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinlockwait.h"
#include "program/tests/grpmdlwin_rows.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/conflicts.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/users.h"

#include <QApplication>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// A configuration window of the model, as the configuration windows are built on the base.
class ConfigWindow : public JnWinGrpMdlChildWin {
public:
    // Shows itself while it is being built, so a test needs no further call to have it open. The 0
    // passed to the base stands where the object windows of a later test pass an object: this
    // window is tied to a group model, not to an object.
    ConfigWindow(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl, int fMayClose = 1)
        : JnWinGrpMdlChildWin(kMenuGroupModel, 0, pOwner, pMdl), m_fMayClose(fMayClose)
    {
        SetTitle("Levels");
        Show();
    }
    // The closing window asks this. With 0 the window stays open, and the CloseWindow of the group
    // model window that owns it then fails too; a test can set m_fMayClose later to let both go.
    int fQueryClosure() override { return m_fMayClose; }
    int m_fMayClose;
};

// The assert handler is a plain function without a context, so what it records has to lie outside
// the test. It outlives a single test; whoever reads it clears it first.
std::vector<std::string> g_asserts;
// Records and returns, so the code that asserted runs on after it. The entry has the form
// "source:line"; the message text is dropped.
void RecordAssert(const char* pszSource, int iLine, const char*)
{
    g_asserts.push_back(std::string(pszSource) + ":" + std::to_string(iLine));
}

std::vector<std::string> Rows(JnWinGrpMdlWin& win) { return GroupModelRows(win); }
// Indexes count from 0 in the order Rows() returns. The old selection is cleared first, so an
// empty list leaves no row selected.
void Select(JnWinGrpMdlWin& win, std::vector<int> rows) { SelectGridRows(win.Grid(), rows); }

// Runs each test on a group model of its own, made in the test's temporary directory. Open() gives
// the window on it, AddLibrary() and NewLocalModel() add what a test needs, and Enabled() and
// Command() drive the menu without a user. TearDown() closes whatever a test left open.
class GroupModelWindowTest : public StartedProgramTest {
protected:
    // The profile moves into the temporary directory before the model is made, so the settings a
    // test toggles end up there. If the model can't be made, the fatal ASSERT keeps the test body
    // from running, while TearDown() still runs; that is why TearDown() checks for a window.
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, "Secret"), 1);
    }
    void TearDown() override
    {
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) {
            // Without this a test that left changed tables would get the question about saving
            // them, with no scripted answer at hand. After it, CloseWindow() has nothing to ask.
            pWin->ClearChanged();
            pWin->CloseWindow();
        }
        frame().fCloseLocalMDL(0);
        frame().CleanUpWindows();
        // The windows are gone by now; the application must not keep a pointer to one while the
        // base ends the program. The profile is reset last, after everything that could still
        // write settings.
        m_pApp->pkGrpMdlWin = nullptr;
        StartedProgramTest::TearDown();
        RySetProfileFile(nullptr);
    }
    // Logs in as the administrator and opens the window on the model.
    JnWinGrpMdlWin* Open()
    {
        // The password is the one SetUp() gave the model. The check isn't fatal: after a refused
        // login the window is still built and the test goes on, with the failure recorded.
        auto* pMdl = new JnGrpMdl(strPath.c_str(), "ADMIN", "Secret");
        EXPECT_TRUE(pMdl->IsConnected());
        return new JnWinGrpMdlWin(pMdl);
    }
    // A library of the host, added as a direct reference; its model.
    JnGrpMdl* AddLibrary(JnGrpMdl& host, const std::string& strName)
    {
        std::string strLib = m_dir.File(strName);
        EXPECT_EQ(JnGrpMdl::fCreateFirstModel(strLib.c_str(), 1, "Secret"), 1);
        // Made in the same second as the host, yet another model.
        std::string strStamp = ReadFileBytes(strLib + "/~model.$$$");
        // Takes the number after the first tab and adds a rising count, so that models made within
        // one second still differ. If the host and two libraries all got 1000, the libraries
        // become 1001 and 1002. The new number must be in the file before the library is added, as
        // the reference is then looked up by it.
        DWORD dwLib = static_cast<DWORD>(std::stoul(strStamp.substr(strStamp.find('\t') + 1))) + ++m_iLibs;
        WriteFileBytes(strLib + "/~model.$$$", "1\t" + std::to_string(dwLib) + "\n721\n");
        JnLibDialog libs(nullptr, &host);
        JnLibRef ref;
        ref.SetPath(strLib.c_str());
        EXPECT_TRUE(libs.fAddLibrary(ref));
        // Null when the host has no reference with that number, and the function then returns
        // null; callers assert on the result before they use it.
        JnLibRef* pRef = host.pGetLibRef(dwLib);
        return pRef ? pRef->pGetTgtMdl() : nullptr;
    }
    // A new local model of the logged-in user, as the application's.
    JnLocalMdl* NewLocalModel()
    {
        // Callers don't delete the model. They end it through the frame's fCloseLocalMDL(0), as
        // TearDown() does for one that is still open.
        auto* pMdl = new JnLocalMdl;
        EXPECT_TRUE(pMdl->bDoNewLocalMdl());
        return pMdl;
    }
    // The enabled commands of the window's table after its menu's state was set.
    static std::vector<int> Enabled(JnWinGrpMdlWin& win)
    {
        // The result keeps the order of this table, so the expected lists of the tests must follow
        // it as well. kCmdBreakLock isn't in it; the test of that command asks the menu itself.
        static const int kTable[] = {
            kCmdExtractAll,           kCmdUpdateAll,       kCmdPreviewConflicts, kCmdShowAllModifieds,
            kCmdRetrieveCatalog,      kCmdSubModelExtract, kCmdLogAllUpdates,    kCmdAddCommentOnUpdate,
            kCmdSaveGroupModelTables, kCmdNewGroupModel,   kCmdPassword,         kCmdLevels,
        };
        Menu* pMenu = win.GetMenu();
        MenuInitEvt init(pMenu);
        // The items carry the states of the last MenuInit, so it has to run again after every
        // change of selection, user or local model. Some tests call Enabled() just for this step
        // and ignore the list.
        win.MenuInit(init);
        std::vector<int> ids;
        for (int iId : kTable)
            if (pMenu->isEnabled(iId)) ids.push_back(iId);
        return ids;
    }
    // Goes straight to the window's handler without asking whether the item is enabled. A test
    // that cares about the state checks it separately.
    static void Command(JnWinGrpMdlWin& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.MenuCommand(evt);
    }
    std::string Read(const char* pszName) { return ReadFileBytes(strPath + "/" + pszName); }
    // Counts line ends, so a last line without one isn't counted. The tests compare the count
    // before and after an update to see how many entries it appended.
    static size_t Lines(const std::string& str)
    {
        return static_cast<size_t>(std::count(str.begin(), str.end(), '\n'));
    }

    // Set while the fixture is constructed, before SetUp() runs, from the base's temporary
    // directory, which exists by then. Its last part is the name that captions and messages show:
    // 'team'.
    std::string strPath = m_dir.File("team");
    // Libraries added so far. gtest builds a new fixture for each test, so the count starts from 0
    // again.
    int m_iLibs = 0;
};

TEST_F(GroupModelWindowTest, ListsTheHostThenItsLibrariesByFolderNameAndIsTheCurrentWindow)
{
    JnWinGrpMdlWin* pWin = Open();
    ASSERT_EQ(JnWinGrpMdlWin::pkCurrent(), pWin);
    EXPECT_EQ(pWin->GetCaption().str(), "Group Model - team");
    EXPECT_TRUE(pWin->fIsGrpMdlWindow());
    JnGrpMdl& host = *pWin->pkGetGrpMdl();
    // Added in the reverse of the expected order, and with different case: by plain byte order
    // "Zeta" would come before "alpha", as 'Z' is 90 and 'a' is 97. The expected rows therefore
    // show both that the list is sorted and that case doesn't count.
    JnGrpMdl* pZeta = AddLibrary(host, "Zeta");
    JnGrpMdl* pAlpha = AddLibrary(host, "alpha");
    ASSERT_NE(pZeta, nullptr);
    ASSERT_NE(pAlpha, nullptr);
    // The window was opened before the libraries were added, so its rows are loaded again.
    pWin->LoadRows();
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Host|" + strPath, "Library|" + m_dir.File("alpha"),
                                                     "Library|" + m_dir.File("Zeta")}));
    // Row 0 is the host and row 2 is Zeta, after alpha in row 1; the models must come back in row
    // order.
    Select(*pWin, {0, 2});
    EXPECT_EQ(pWin->SelectedModels(), (std::vector<JnGrpMdl*>{&host, pZeta}));
}

TEST_F(GroupModelWindowTest, MenuStatesFollowTheLocalModelTheSelectionAndTheTestedModel)
{
    JnWinGrpMdlWin* pWin = Open();
    JnGrpMdl* pLib = AddLibrary(*pWin->pkGetGrpMdl(), "library");
    ASSERT_NE(pLib, nullptr);
    pWin->LoadRows();
    const std::vector<int> tablesOnly = {kCmdAddCommentOnUpdate, kCmdSaveGroupModelTables, kCmdNewGroupModel,
                                         kCmdPassword, kCmdLevels};
    // The order of the cases matters: the local model made for the second one stays open for those
    // after it, so the case without a local model has to be first. Row 1 is the library, the only
    // one added here.
    struct Case {
        const char* pszWhat;
        int fLocalModel;
        std::vector<int> rows;
        std::vector<int> enabled;
    } cases[] = {
        {"no local model, no row", 0, {}, tablesOnly},
        {"the host with a local model",
         1,
         {0},
         {kCmdExtractAll, kCmdUpdateAll, kCmdPreviewConflicts, kCmdShowAllModifieds, kCmdRetrieveCatalog,
          kCmdSubModelExtract, kCmdLogAllUpdates, kCmdAddCommentOnUpdate, kCmdSaveGroupModelTables, kCmdNewGroupModel,
          kCmdPassword, kCmdLevels}},
        {"a library", 1, {1}, {kCmdExtractAll, kCmdRetrieveCatalog, kCmdSubModelExtract, kCmdLevels}},
        {"two rows", 1, {0, 1}, {kCmdExtractAll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Makes the local model once; later cases find the application's and keep it.
        if (c.fLocalModel && !JnAppLocalMdl()) NewLocalModel();
        Select(*pWin, c.rows);
        // Levels... opens for one row, whatever the model; New Group Model... for the administrator.
        EXPECT_EQ(Enabled(*pWin), c.enabled);
    }
}

TEST_F(GroupModelWindowTest, TheSettingsToggleInTheProfileAndCheckTheirItems)
{
    JnWinGrpMdlWin* pWin = Open();
    JnGrpMdl& mdl = *pWin->pkGetGrpMdl();
    // The starting value may be either one, so the rounds are judged against it. If it is 1, the
    // first round must give 0 and the second 1 again.
    const int fLogAll = mdl.IsLogAllUpdates();
    char sz[64];
    for (int iRound = 0; iRound < 2; ++iRound) {
        Command(*pWin, kCmdAddCommentOnUpdate);
        Command(*pWin, kCmdLogAllUpdates);
        const int fComments = mdl.iGetAddCommentsOnUpdate() >= 1;
        EXPECT_EQ(std::string(GetDefault("Options", "Add comments on group model update", "", sz)),
                  fComments ? "2048" : "0");
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(GetDefault("Options", "LogAllUpdates", -1), mdl.IsLogAllUpdates() ? 1 : 0);
        // Round 0 must differ from the starting value, round 1 from its opposite, which means that
        // the second toggle restores the start.
        EXPECT_NE(mdl.IsLogAllUpdates(), iRound == 0 ? fLogAll : !fLogAll);
        // Called for its MenuInit, which sets the check marks that are read next.
        Enabled(*pWin);
        EXPECT_EQ(pWin->GetMenu()->isChecked(kCmdAddCommentOnUpdate), fComments);
        EXPECT_EQ(pWin->GetMenu()->isChecked(kCmdLogAllUpdates), mdl.IsLogAllUpdates() ? 1 : 0);
    }
}

TEST_F(GroupModelWindowTest, UpdateAllWritesTheChangeAndItsCommentThenExtractAllBringsItBack)
{
    JnWinGrpMdlWin* pWin = Open();
    JnGrpMdl& mdl = *pWin->pkGetGrpMdl();
    // The update asks for a comment just when this setting is on, and the script below expects
    // that dialog; a script entry that is never used would fail the Pending() check at the end.
    if (mdl.iGetAddCommentsOnUpdate() < 1) mdl.SetAddCommentsOnUpdate();
    JnLocalMdl* pMdl = NewLocalModel();
    ModelObjects::AllowEdits();
    // The update starts from the model's file.
    JnOSFile file(m_dir.File("a.mdl").c_str());
    ASSERT_TRUE(pMdl->fSave(file, 1, 0));
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    // Counted before the update, so that the test needs no fixed number of entries a new model
    // starts with.
    const size_t nLog = Lines(Read("updatID.dat"));
    // The answers must be in place before fUpdateAll(), which doesn't return until the dialog and
    // the message have been answered. One script serves the whole test; that nothing is pending at
    // the end shows that both came up.
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Message("Group model 'team' updated successfully", IDOK);
    EXPECT_TRUE(pWin->fUpdateAll());
    EXPECT_EQ(Lines(Read("updatID.dat")), nLog + 1);
    // The comment of the change, one line of its own: the template, as the dialog offered it.
    EXPECT_EQ(Read("GroupModelUpdateComment.dat"), std::to_string(mdl.lGetLastChangeNumber()) + "\tUpdate comment: \n");
    // Kept as a number because the local model that pCustomer belongs to is closed next. The
    // objects of the later local models are found by it.
    const LONG surCustomer = pCustomer->surGetSurrogate();
    EXPECT_GT(surCustomer, 0);

    // A new local model: the host's objects come without a selected row (Extract All takes
    // the host then, as the menu does) and with its row; closing the changed one without a
    // question leaves the group model window open.
    frame().fCloseLocalMDL(0);
    ASSERT_EQ(JnWinGrpMdlWin::pkCurrent(), pWin);
    NewLocalModel();
    // The new local model doesn't hold the object yet. Without this check, finding it after
    // ExtractAll() wouldn't prove that it came from the group model.
    ASSERT_EQ(pk_TYPE_Entity->FindObject(surCustomer), nullptr);
    Select(*pWin, {});
    pWin->ExtractAll();
    EXPECT_NE(pk_TYPE_Entity->FindObject(surCustomer), nullptr);
    // Starts over with an empty local model; otherwise the second extract would find the object
    // already there and prove nothing.
    frame().fCloseLocalMDL(0);
    NewLocalModel();
    ASSERT_EQ(pk_TYPE_Entity->FindObject(surCustomer), nullptr);
    Select(*pWin, {0});
    pWin->ExtractAll();
    EXPECT_NE(pk_TYPE_Entity->FindObject(surCustomer), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(GroupModelWindowTest, ChangedTablesAskToBeSavedWhenTheWindowCloses)
{
    // IDCANCEL keeps the window, IDNO and IDYES both let it close. Each round opens a new window
    // on the same model.
    for (int iAnswer : {IDCANCEL, IDNO, IDYES}) {
        SCOPED_TRACE(iAnswer);
        JnWinGrpMdlWin* pWin = Open();
        pWin->SetChanged();
        EXPECT_TRUE(pWin->fHasBeenChanged());
        // The tables are the group model's: the local model is not changed by them.
        EXPECT_TRUE(!JnAppLocalMdl() || !JnAppLocalMdl()->fHasBeenChanged());
        ScriptedUi ui;
        ui.Message("The tables associated with the Group Model 'team' have been modified", iAnswer);
        const int fClosed = pWin->CloseWindow();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(fClosed, iAnswer != IDCANCEL);
        // Compares the pointer without following it, as the window has been closed in two of the
        // three rounds.
        EXPECT_EQ(JnWinGrpMdlWin::pkCurrent() == pWin, iAnswer == IDCANCEL);
        if (iAnswer == IDCANCEL) {
            // Dropped changes count as saved, as the frame drops them when the model closes.
            pWin->ClearChanged();
            EXPECT_FALSE(pWin->fHasBeenChanged());
            pWin->SetChanged();
            EXPECT_TRUE(pWin->fHasBeenChanged());
            // Saving clears the changed mark, so the CloseWindow() that follows needs no answer:
            // the script's one message was used up above. The window must go here, since the next
            // round opens another.
            EXPECT_TRUE(pWin->fSave());
            EXPECT_FALSE(pWin->fHasBeenChanged());
            EXPECT_TRUE(pWin->CloseWindow());
        }
        // Clears away the closed window before the next round opens one, as pkCurrent() is
        // compared with the new window there.
        frame().CleanUpWindows();
    }
}

TEST_F(GroupModelWindowTest, ItsOpenChildWindowsCloseFirstAndOneThatStaysKeepsIt)
{
    JnWinGrpMdlWin* pWin = Open();
    // Refuses to close and comes first among the children. That pGoes is closed all the same shows
    // that one refusal doesn't stop the group model window from asking the rest.
    auto* pStays = new ConfigWindow(pWin, pWin->pkGetGrpMdl(), 0);
    auto* pGoes = new ConfigWindow(pWin, pWin->pkGetGrpMdl());
    EXPECT_EQ(pWin->rkGetChildren(), (std::vector<JnWinGrpMdlChildWin*>{pStays, pGoes}));
    EXPECT_FALSE(pWin->CloseWindow());
    EXPECT_TRUE(pGoes->fIsClosed());
    EXPECT_FALSE(pWin->fIsClosed());
    // The window that stayed must still have its model, because the child that stayed open works
    // on it.
    ASSERT_NE(pWin->pkGetGrpMdl(), nullptr);
    pStays->m_fMayClose = 1;
    EXPECT_TRUE(pWin->CloseWindow());
    EXPECT_TRUE(pStays->fIsClosed());
    EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
    // Comes last, because the checks above still read fIsClosed() through the pointers of windows
    // that have been closed.
    frame().CleanUpWindows();
}

TEST_F(GroupModelWindowTest, AChildWindowChangesOnlyTheHostAndOnlyForItsAdministrator)
{
    JnWinGrpMdlWin* pWin = Open();
    JnGrpMdl& host = *pWin->pkGetGrpMdl();
    JnGrpMdl* pLib = AddLibrary(host, "library");
    ASSERT_NE(pLib, nullptr);
    // These two live on the stack and end with the test body, before TearDown() closes the window
    // that owns them.
    ConfigWindow hostWindow(pWin, &host);
    ConfigWindow libWindow(pWin, pLib);
    EXPECT_EQ(hostWindow.GetCaption().str(), "Levels");
    EXPECT_EQ(libWindow.GetCaption().str(), "Library: library - Levels");
    EXPECT_TRUE(hostWindow.fCanChange());
    EXPECT_FALSE(libWindow.fCanChange());
    EXPECT_EQ(hostWindow.iGetAliasID(), host.GetAliasID());
    EXPECT_TRUE(hostWindow.fIsGrpMdlWindow());

    // A change in a library's window leaves no mark. One in the host's window marks the group
    // model window, which owns the tables and asks about saving them, while the child itself stays
    // unmarked.
    libWindow.SetChanged();
    EXPECT_FALSE(pWin->fHasBeenChanged());
    hostWindow.SetChanged();
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(hostWindow.fHasBeenChanged());
    pWin->ClearChanged();

    // Another user than the administrator may change nothing.
    const LONG lAdmin = m_pApp->lCurrentUser;
    // Any number other than the administrator's will do. It is put back at once, so that closing
    // the windows runs under the user who logged in.
    m_pApp->lCurrentUser = lAdmin + 1;
    EXPECT_FALSE(hostWindow.fCanChange());
    m_pApp->lCurrentUser = lAdmin;
}

TEST_F(GroupModelWindowTest, AnObjectWindowNeedsItsObjectAndTheCurrentGroupModelWindow)
{
    g_asserts.clear();
    RyAssertHandler pfnOld = RySetAssertHandler(RecordAssert);
    MakeNewModel();
    {
        JnWinGrpMdlChildWin noWindow(kMenuGroupModel, ModelObjects::Obj("Customer"), 0);
        JnWinGrpMdlChildWin noObject(kMenuGroupModel, nullptr, 0);
        EXPECT_EQ(noWindow.pkGetOwner(), nullptr);
        EXPECT_EQ(g_asserts,
                  (std::vector<std::string>{"Src\\Main\\Listwin\\Listwin:137", "Src\\Main\\Listwin\\Listwin:136"}));
    }
    // Put back after the block, so that the recorder is still in place while the two windows are
    // destroyed.
    RySetAssertHandler(pfnOld);
}

// A lock of another host, as its program writes it.
std::string OtherHostsLock(int32_t lSeconds)
{
    // Starts from this program's own owner record, so the fields not set below keep valid values;
    // another host, user and process make it a stranger's lock.
    JnLockOwner owner = JnLockOwner::Current();
    owner.strHost = "far-away";
    owner.strUser = "bob";
    owner.lPid = 4242;
    // Taken 125 seconds before the given time, which the question shows as 0:02:05, since 125 = 2
    // * 60 + 5.
    owner.llTaken = lSeconds - 125;
    return owner.Bytes();
}

TEST_F(GroupModelWindowTest, TheAdministratorBreaksTheLocksOfOthersThatTheQuestionConfirms)
{
    JnWinGrpMdlWin* pWin = Open();
    const std::string strLocks = strPath + "/locks/";
    WriteFileBytes(strLocks + "00001000.wlk", OtherHostsLock(m_pApp->pkClock->lGetSeconds()));
    // An empty lock file tells nothing about its holder, so the question can name just the file.
    WriteFileBytes(strLocks + "00002000.rlk", "");
    Menu* pMenu = pWin->GetMenu();
    Enabled(*pWin);
    EXPECT_TRUE(pMenu->isEnabled(kCmdBreakLock));
    {
        ScriptedUi ui;
        const std::string strQuestion = "Group model '" + strPath +
                                        "' is locked for Write by process 4242 of user 'bob' on host 'far-away', for "
                                        "0:02:05";
        // The script follows the order of the questions: the write lock first, then the read lock.
        // Yes removes the file and No leaves it, so a single command gives both results.
        ui.Message(strQuestion.c_str(), IDYES);
        ui.Message("names no owner (lock file '00002000.rlk')", IDNO);
        Command(*pWin, kCmdBreakLock);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(strLocks + "00001000.wlk"));
    EXPECT_TRUE(std::filesystem::exists(strLocks + "00002000.rlk"));
    // One message for the one lock that was broken; the lock that was declined leaves none.
    EXPECT_EQ(Messages("was broken by the administrator 'ADMIN'"), 1);
    {
        ScriptedUi ui;
        // The lock declined above is offered again, now as the sole question. With it gone, the
        // third command finds nothing to ask about and says so.
        ui.Message("names no owner", IDYES);
        Command(*pWin, kCmdBreakLock);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(strLocks + "00002000.rlk"));
    {
        ScriptedUi ui;
        ui.Message("No other program holds a lock", IDOK);
        Command(*pWin, kCmdBreakLock);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Another user than the administrator has no such command.
    const LONG lAdmin = m_pApp->lCurrentUser;
    m_pApp->lCurrentUser = lAdmin + 1;
    // The menu still has the administrator's states; it must be set up again before the item can
    // show the change of user.
    Enabled(*pWin);
    EXPECT_FALSE(pMenu->isEnabled(kCmdBreakLock));
    m_pApp->lCurrentUser = lAdmin;
}

TEST_F(GroupModelWindowTest, ALockRequestThatWaitsShowsItsBoxAndEscapeEndsTheWait)
{
    JnWinGrpMdlWin* pWin = Open();
    // A write lock of another host, which this program can't get past: a request for the model has
    // to wait until the file goes or the user gives up.
    WriteFileBytes(strPath + "/locks/00001000.wlk", OtherHostsLock(m_pApp->pkClock->lGetSeconds()));
    // The program's box; a wait shorter than a second shows nothing.
    auto* pWait = dynamic_cast<JnWinLockWait*>(JnLockWaitUI::pkGet());
    ASSERT_NE(pWait, nullptr);
    ASSERT_TRUE(pWait->fWaiting("Waiting for the Write lock", 0));
    // The first call already makes the control but not the dialog, which appears once the wait has
    // passed a second.
    ASSERT_NE(pWait->pkGetCtrl(), nullptr);
    EXPECT_EQ(pWait->pkGetCtrl()->GetCancelDialog(), nullptr);
    // Moves the test's clock by 1.5 seconds instead of sleeping, just over the limit of one
    // second.
    m_clock.dwTicks += 1500;
    ASSERT_TRUE(pWait->fWaiting("Waiting for the Write lock", 5));
    RyCancelDialog* pDialog = pWait->pkGetCtrl()->GetCancelDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isVisible());
    // Cancelling doesn't end the wait by itself. The next fWaiting() returns 0, and that tells the
    // caller to give up.
    pDialog->OnCancel();
    EXPECT_FALSE(pWait->fWaiting("Waiting for the Write lock", 10));
    // Drops the control, so pDialog must not be used from here on.
    pWait->Done();
    EXPECT_EQ(pWait->pkGetCtrl(), nullptr);

    // The road: the information needs a read lock; the user presses Escape in the box.
    QCoreApplication::postEvent(frame().Handle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The key was posted beforehand because Command() doesn't return while it waits. It goes to
    // the frame, as the box doesn't exist yet, and is delivered when the wait lets events through.
    ScriptedUi ui;
    const std::string strCancelled = "Lock request cancelled, for group model '" + strPath + "'";
    ui.Message(strCancelled.c_str(), IDOK);
    Command(*pWin, kCmdGroupModelInformation);
    EXPECT_EQ(ui.Pending(), 0);
    // Giving up the request leaves the other host's lock in place.
    EXPECT_TRUE(std::filesystem::exists(strPath + "/locks/00001000.wlk"));
}
} // namespace

namespace {
// The road of a developer in the started program on a copy of the sample, its local model
// naming the copy of its group model: File > Login with a refused password first, the group
// model window, a change updated into the group model, then Extract All into a new local model,
// seen in the object browser.
class GroupModelRoadTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // Set before the application starts, so that InitInstance() already uses the temporary
        // profile and the login's entries are written there.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
        ASSERT_NE(pMdl, nullptr);
        // The copy keeps to the group model beside it, never the shipped one.
        EXPECT_EQ(pMdl->JNModelPath(), GroupModel());
        // Read before the test changes anything, as the state to compare with after the update.
        m_shipped = ShippedGroupModel();
    }
    // Every file of the shipped sample's group model with its bytes.
    static std::map<std::string, std::string> ShippedGroupModel()
    {
        // Keyed by path, so a comparison of two such maps also notices files that were added or
        // removed, not just changed bytes.
        std::map<std::string, std::string> files;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(TARN_SAMPLE_DIR) + "/ORDERS"))
            if (entry.is_regular_file()) files[entry.path().string()] = ReadFileBytes(entry.path().string());
        return files;
    }
    std::map<std::string, std::string> m_shipped;
    void TearDown() override
    {
        // Null when SetUp() ended before the application was made. Otherwise windows and local
        // model go first, while the application they use still runs, and ExitInstance() comes
        // last.
        if (m_pApp) {
            if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
            frame().fCloseLocalMDL(0);
            frame().CleanUpWindows();
            m_pApp->ExitInstance();
        }
        RySetProfileFile(nullptr);
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    void Idle()
    {
        // Calls OnIdle() with a rising count until it reports no more work, then lets Qt deliver
        // what is queued, so that a picture taken afterwards shows the final state.
        for (int i = 0; m_pApp->OnIdle(i); ++i) {
        }
        QApplication::processEvents();
    }
    static size_t Lines(const std::string& str)
    {
        return static_cast<size_t>(std::count(str.begin(), str.end(), '\n'));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(GroupModelRoadTest, LoginUpdateAllAndExtractAllOnTheSample)
{
    frame().ChangeSize(Dimension(1000, 700));
    Menu* pMenu = frame().GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    frame().Dispatch(init);
    EXPECT_TRUE(pMenu->isEnabled(kCmdLogin));

    ScriptedUi ui;
    // The driver runs inside the login command. The first OK is refused with the message scripted
    // below and must leave the dialog open; the second one logs in. Both script entries have to be
    // in place before the command is dispatched.
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLoginPath).str(), GroupModel());
        EXPECT_EQ(d.Text(kCtlLoginName).str(), "DEVELOPER");
        d.Type(kCtlLoginPassword, "wrong");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Type(kCtlLoginPassword, "");
        // Lets the dialog repaint after the typing, before its picture is taken.
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/login.png")));
        d.Press(IDOK);
    });
    ui.Message("Password not current for user 'DEVELOPER'.", IDOK);
    MenuCommandEvt login(kCmdLogin, 0);
    frame().Dispatch(login);
    EXPECT_EQ(ui.Pending(), 0);
    char sz[RY_MAX_PATH];
    EXPECT_EQ(std::string(GetDefault("Login", "Model", "", sz)), GroupModel());
    EXPECT_EQ(std::string(GetDefault("Login", "User", "", sz)), "DEVELOPER");
    EXPECT_EQ(std::string(GetDefault("Options", "GMFile1", "", sz)), GroupModel());

    JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetCaption().str(), "Group Model - ORDERS");
    EXPECT_EQ(Rows(*pWin), std::vector<std::string>{"Host|" + GroupModel()});
    frame().MDIActivate(pWin);
    pWin->ChangeSize(Dimension(900, 260));
    Idle();
    EXPECT_TRUE(
        frame().MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/group-model-window.png")));

    // A changed narrative goes into the group model as one more change.
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    const char szText[] = "A person or a company that places and pays orders.";
    // The length leaves out the closing zero byte. LoadToBuf() is expected to give the text back
    // terminated, as it is compared as a C string later.
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, szText, static_cast<int>(std::strlen(szText))));
    pCustomer->SetModified();
    const size_t nChanges = Lines(ReadFileBytes(GroupModel() + "/updatID.dat"));
    // Comments on update are on by default: the update asks for one.
    ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
    ui.Message("Group model 'ORDERS' updated successfully", IDOK);
    // Kept for the whole test: each Dispatch of it sets the item states anew, after the selection
    // or the local model has changed.
    MenuInitEvt initWindow(pWin->GetMenu());
    pWin->Dispatch(initWindow);
    ASSERT_TRUE(pWin->GetMenu()->isEnabled(kCmdUpdateAll));
    MenuCommandEvt update(kCmdUpdateAll, 0);
    pWin->Dispatch(update);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Lines(ReadFileBytes(GroupModel() + "/updatID.dat")), nChanges + 1);
    // Compared inside EXPECT_TRUE, so a failure prints the sentence given here and not the bytes
    // of every file.
    EXPECT_TRUE(ShippedGroupModel() == m_shipped) << "the update went into the shipped sample's group model";

    // A new local model (as New will make it), then Extract All on the Host row.
    frame().fCloseLocalMDL(0);
    ASSERT_TRUE((new JnLocalMdl)->bDoNewLocalMdl());
    frame().MDIActivate(pWin);
    pWin->Grid().ChangeCurrentIndex(0);
    Select(*pWin, {0});
    pWin->Dispatch(initWindow);
    ASSERT_TRUE(pWin->GetMenu()->isEnabled(kCmdExtractAll));
    MenuCommandEvt extract(kCmdExtractAll, 0);
    pWin->Dispatch(extract);
    // Looked up again: the earlier pointer belonged to the local model that was closed.
    pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    // The buffer comes from new[] and is the caller's to free.
    std::unique_ptr<char[]> pText(pCustomer->LoadToBuf(LP_NARRATIVE, 0));
    EXPECT_STREQ(pText.get(), szText);

    frame().InvokeBrowser();
    // The palettes may hold closed browsers too; these are passed over, so the pointer ends on an
    // open one or stays null.
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : frame().rkGetPaletteWins())
        if (auto* pFound = dynamic_cast<JnWinObjectBrowser*>(p); pFound && !p->fIsClosed()) pBrowser = pFound;
    ASSERT_NE(pBrowser, nullptr);
    MenuCommandEvt entities(kCmdShowEntities, 0);
    pBrowser->Dispatch(entities);
    std::vector<std::string> names;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree()) names.push_back(p->pszGetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Company Customer", "Customer", "Order", "Order Line", "Product"}));
    pBrowser->ChangeSize(Dimension(340, 420));
    Idle();
    EXPECT_TRUE(pBrowser->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/extract.png")));

    // Extract All with no row chosen extracts the host, as the menu takes it.
    frame().fCloseLocalMDL(0);
    ASSERT_TRUE((new JnLocalMdl)->bDoNewLocalMdl());
    // Shows that the new local model starts without the entity, so finding it below is the work of
    // the extract.
    ASSERT_EQ(pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0), nullptr);
    frame().MDIActivate(pWin);
    Select(*pWin, {});
    pWin->Dispatch(initWindow);
    ASSERT_TRUE(pWin->GetMenu()->isEnabled(kCmdExtractAll));
    pWin->Dispatch(extract);
    EXPECT_NE(pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0), nullptr);
}
} // namespace
