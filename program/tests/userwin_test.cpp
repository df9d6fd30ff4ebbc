// The users window and the group model window's user, password, comment and history
// commands, in the started program on a group model made from the seed tables: the rows and
// their picture, what the administrator may do and a developer may not, a user who logs in
// after the tables were saved, passwords kept only as hashes, and commented updates in the
// history.
#include "program/main/jnwinmdi.h"
#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "program/main/users/jnwdgrpmdlupdate.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinuserdlg.h"
#include "program/main/users/jnwinuserwin.h"
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/conflicts.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/users.h"
#include "resources/ids/users.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Drives the users window and the group model window as a user would, by menu commands and
// scripted dialogs, and then checks grid rows, enabled commands, files on disk and the message
// store. Open logs in to the model that SetUp made, Users opens the users window on it, and the
// other helpers work on that window. Dialog and message answers are scripted before the command
// that raises them, because the command runs the dialog before it returns. A second login within a
// test first closes the current window through CloseGroupModelWindow, which TearDown uses too.
class UserWindowTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // The profile lives in the test's own directory, so the options that commands store stay
        // out of a real profile and the password test can search the file.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        // A failure here is fatal in SetUp, so googletest skips the test body, which could not log
        // in without the model.
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, ""), 1);
    }
    void TearDown() override
    {
        // The group model window goes first, then the local model, and the base class takes the
        // program down only after both.
        CloseGroupModelWindow();
        frame().fCloseLocalMDL(0);
        frame().CleanUpWindows();
        m_pApp->pkGrpMdlWin = nullptr;
        StartedProgramTest::TearDown();
        // Lifted last, so that whatever the base teardown still writes goes to the test's file.
        RySetProfileFile(nullptr);
    }
    void CloseGroupModelWindow()
    {
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) {
            // A changed model asks on closing whether to save. Clearing the flag drops the changes
            // and avoids a question for which no answer is scripted; a test that needs its changes
            // saves them before calling this.
            pWin->ClearChanged();
            pWin->CloseWindow();
        }
        frame().CleanUpWindows();
        m_pApp->pkGrpMdlWin = nullptr;
    }
    // The defaults log in as the administrator. The connection is checked with EXPECT because a
    // function that returns a value cannot use ASSERT, so a failed login is reported and the
    // window is still made.
    JnWinGrpMdlWin* Open(const char* pszUser = "ADMIN", const char* pszPassword = "")
    {
        auto* pMdl = new JnGrpMdl(strPath.c_str(), pszUser, pszPassword);
        EXPECT_TRUE(pMdl->IsConnected());
        return new JnWinGrpMdlWin(pMdl);
    }
    // Calls the handler directly without preparing the menu, so a test can also send a command
    // that the menu would show greyed.
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.MenuCommand(evt);
    }
    // The users window that Users... opened for the window's model.
    static JnWinUserWin* Users(JnWinGrpMdlWin& win)
    {
        // The command returns no window, so the new one is found by its type among the children.
        // The result is null if none was opened, which callers assert on.
        Command(win, kCmdUsers);
        for (JnWinGrpMdlChildWin* p : win.rkGetChildren())
            if (auto* pUsers = dynamic_cast<JnWinUserWin*>(p)) return pUsers;
        return nullptr;
    }
    // Turns each grid record into one line in grid order, for example "BETA||Developer of the
    // team" for a user without a group. RowOf hands out positions in this list as grid indexes.
    static std::vector<std::string> Rows(JnWinUserWin& win)
    {
        std::vector<std::string> rows;
        unsigned char record[kJnGridMaxRecord];
        for (int i = 0; i < win.Grid().GetCount(); ++i) {
            if (!win.Grid().GetRecord(record, i)) continue;
            std::string str;
            // The text starts 4 bytes into the record. With widths 33, 33 and 256, the fields
            // begin at offsets 4, 37 and 70.
            const char* p = reinterpret_cast<const char*>(record) + 4;
            for (int iField : {33, 33, 256}) {
                // strnlen stops at the field's width, so a field filled to its end does not run on
                // into the next. The separator is added once there is text: "BETA", then "BETA|",
                // then "BETA||Developer of the team".
                str += (str.empty() ? "" : "|") + TrimBlanks(std::string(p, strnlen(p, iField)));
                p += iField;
            }
            rows.push_back(str);
        }
        return rows;
    }
    // The result follows the order of kTable, so expected lists must name the commands in that
    // same order.
    static std::vector<int> Enabled(JnWinUserWin& win)
    {
        static const int kTable[] = {
            kCmdUserVerbGroupAuthority, kCmdUserLevelAuthority, kCmdUserAdd, kCmdUserChange, kCmdUserDelete,
            kCmdUserClearPassword};
        Menu* pMenu = win.GetMenu();
        MenuInitEvt init(pMenu);
        // MenuInit sets the enabled state for the current row and must run before isEnabled is
        // asked.
        win.MenuInit(init);
        std::vector<int> ids;
        for (int iId : kTable)
            if (pMenu->isEnabled(iId)) ids.push_back(iId);
        return ids;
    }
    // Adds a user through the Add command, with no group and the description.
    static void AddUser(JnWinUserWin& win, const char* pszName)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
            d.Type(kCtlUserName, pszName);
            d.Type(kCtlUserDescription, "Developer of the team");
            d.Check(kCtlUserNoGroup);
            d.Press(IDOK);
        });
        Command(win, kCmdUserAdd);
        // Shows that the Add dialog really opened; a command that did nothing would otherwise go
        // unnoticed here.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Compares the text before the first bar exactly, case included, and gives -1 when no row
    // matches. The index must be asked for again after an add or delete: with ADMIN and zed shown,
    // adding BETA moves zed from row 1 to row 2.
    static int RowOf(JnWinUserWin& win, const char* pszName)
    {
        std::vector<std::string> rows = Rows(win);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].substr(0, rows[i].find('|')) == pszName) return static_cast<int>(i);
        return -1;
    }
    // Reads the file from disk, so a check on it sees what was really written and not what the
    // model holds in memory.
    std::string Read(const char* pszName) { return ReadFileBytes(strPath + "/" + pszName); }

    // The last part of the path, "team", is the name that messages give the group model. The
    // initialiser may use m_dir because the base class is constructed first.
    std::string strPath = m_dir.File("team");
};
} // namespace

TEST_F(UserWindowTest, AddedUsersTakeTheirSortedRowsAndChangeTheGroupModelWindow)
{
    JnWinGrpMdlWin* pWin = Open();
    JnWinUserWin* pUsers = Users(*pWin);
    ASSERT_NE(pUsers, nullptr);
    EXPECT_EQ(pUsers->GetCaption().str(), "User");
    // zed is added before BETA, so the expected order cannot come from the order of adding.
    AddUser(*pUsers, "zed");
    AddUser(*pUsers, "BETA");
    EXPECT_EQ(Rows(*pUsers), (std::vector<std::string>{"ADMIN||Group model administrator",
                                                       "BETA||Developer of the team", "zed||Developer of the team"}));
    // The change is kept by the group model window, which is therefore the one that asks about
    // saving; the users window itself stays unchanged.
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pUsers->fHasBeenChanged());
}

namespace {
// Works on the sample's group model instead of a newly made one. The test starts and closes the
// program itself, so the teardown here only lifts the profile setting.
class SampleUsersTest : public SampleTest {
protected:
    void TearDown() override
    {
        RySetProfileFile(nullptr);
        SampleTest::TearDown();
    }
};
} // namespace

TEST_F(SampleUsersTest, FileLoginAsAdminThenUsersListsTheSamplesUsersAndTheirGroup)
{
    // Set before the program is made, so its start already uses the test's profile.
    RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    auto* pFrame = dynamic_cast<JnWinMDI*>(pApp->pkMainFrame);
    ASSERT_NE(pFrame, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, GroupModel().c_str());
        d.Type(kCtlLoginName, "ADMIN");
        d.Type(kCtlLoginPassword, "");
        d.Press(IDOK);
    });
    MenuCommandEvt login(kCmdLogin, 0);
    pFrame->MenuCommand(login);
    JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pWin, nullptr);
    MenuCommandEvt users(kCmdUsers, 0);
    pWin->MenuCommand(users);
    JnWinUserWin* pUsers = nullptr;
    for (JnWinGrpMdlChildWin* p : pWin->rkGetChildren())
        if (auto* pUser = dynamic_cast<JnWinUserWin*>(p)) pUsers = pUser;
    ASSERT_NE(pUsers, nullptr);
    std::vector<std::string> names;
    // The list comes from the model and keeps the model's order, with the group TEAM as an entry
    // beside the three users. That is why the grid must show four rows.
    for (JnUser* p : JnModelUsers(pUsers->iGetAliasID())) names.push_back(p->pszGetSimpleName());
    EXPECT_EQ(names, (std::vector<std::string>{"TEAM", "ADMIN", "DEVELOPER", "TESTER"}));
    EXPECT_EQ(pUsers->Grid().GetCount(), 4);
    EXPECT_EQ(ui.Pending(), 0);
    // Room for both windows, the users window in front.
    pFrame->MainWindow()->resize(1000, 560);
    // Position and stacking belong to the MDI sub-window around the users window, so the parents
    // are climbed until one is found. Without one the picture is still taken, only not arranged.
    QWidget* pSub = pUsers->Handle();
    while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
    if (pSub) {
        pSub->setGeometry(260, 90, 640, 260);
        pSub->raise();
    }
    // Lets Qt handle the resize and the raise before the window is grabbed.
    QApplication::processEvents();
    QPixmap picture = pFrame->MainWindow()->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/users.png")));
    // Clearing the flag keeps the close from asking about changes.
    pWin->ClearChanged();
    pWin->CloseWindow();
    pFrame->CleanUpWindows();
    pFrame->fCloseLocalMDL(0);
}

TEST_F(UserWindowTest, TheAdministratorEditsEveryoneButCannotDeleteHimselfWhileADeveloperOnlyLooks)
{
    JnWinGrpMdlWin* pWin = Open();
    JnWinUserWin* pUsers = Users(*pWin);
    ASSERT_NE(pUsers, nullptr);
    AddUser(*pUsers, "DEVELOPER");
    const std::vector<int> everything = {
        kCmdUserVerbGroupAuthority, kCmdUserLevelAuthority, kCmdUserAdd, kCmdUserChange, kCmdUserDelete,
        kCmdUserClearPassword};
    // The current row decides which commands MenuInit enables, so it is chosen before each call of
    // Enabled.
    pUsers->Grid().ChangeCurrentIndex(RowOf(*pUsers, "DEVELOPER"));
    EXPECT_EQ(Enabled(*pUsers), everything);
    pUsers->Grid().ChangeCurrentIndex(RowOf(*pUsers, "ADMIN"));
    // The full list without kCmdUserDelete: the administrator may change himself but not remove
    // himself.
    EXPECT_EQ(Enabled(*pUsers), (std::vector<int>{kCmdUserVerbGroupAuthority, kCmdUserLevelAuthority, kCmdUserAdd,
                                                  kCmdUserChange, kCmdUserClearPassword}));
    // Even the command itself leaves the administrator.
    Command(*pUsers, kCmdUserDelete);
    EXPECT_NE(RowOf(*pUsers, "ADMIN"), -1);

    // A second "developer" is refused, whatever its case.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
            d.Type(kCtlUserName, "developer");
            d.Press(IDOK);
            // A refused name leaves the dialog open, so the script has to cancel it before the
            // command can return.
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pUsers, kCmdUserAdd);
    }
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgUserExists);
    // Writes DEVELOPER to the tables. CloseGroupModelWindow discards unsaved changes, so without
    // this the next login would not find the user.
    ASSERT_TRUE(pWin->fSave());

    // Logged in as DEVELOPER, every editing command is greyed; the authorities still show.
    CloseGroupModelWindow();
    pWin = Open("DEVELOPER");
    pUsers = Users(*pWin);
    ASSERT_NE(pUsers, nullptr);
    EXPECT_FALSE(pUsers->fCanChange());
    pUsers->Grid().ChangeCurrentIndex(RowOf(*pUsers, "DEVELOPER"));
    EXPECT_EQ(Enabled(*pUsers), (std::vector<int>{kCmdUserVerbGroupAuthority, kCmdUserLevelAuthority}));
    {
        ScriptedUi ui;
        ui.Dialog(kDlgVerbGroupAuthority, [&](RyDialogDriver& d) {
            EXPECT_FALSE(d.isEnabled(kCtlVerbAuthGroups));
            d.Press(IDOK);
        });
        // A double-click on the row opens the verb group authority dialog, here with its group
        // list disabled.
        pUsers->DoubleClick();
    }
    // Leaving the read-only dialog with OK must not count as a change.
    EXPECT_FALSE(pWin->fHasBeenChanged());
}

TEST_F(UserWindowTest, ANewUserGivenALevelAndSavedLogsInAfterARestart)
{
    JnWinGrpMdlWin* pWin = Open();
    JnWinUserWin* pUsers = Users(*pWin);
    ASSERT_NE(pUsers, nullptr);
    AddUser(*pUsers, "TESTER");
    pUsers->Grid().ChangeCurrentIndex(RowOf(*pUsers, "TESTER"));
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLevelAuthority, [&](RyDialogDriver& d) {
            // Gives the user every level, of which "Development" is looked up after the restart.
            d.Press(kCtlLevelAuthSelectAll);
            d.Press(IDOK);
        });
        Command(*pUsers, kCmdUserLevelAuthority);
    }
    ScriptedUi ui;
    // The changed flag is left set on purpose, so closing asks, and the answer Yes saves the new
    // user and his level.
    ui.Message("The tables associated with the Group Model 'team' have been modified", IDYES);
    pWin->CloseWindow();
    frame().CleanUpWindows();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);

    // The program again, from its files.
    frame().fCloseLocalMDL(0);
    // The old program is destroyed first. Assignment alone would build the new one while the old
    // still existed.
    m_pApp.reset();
    m_pApp = MakeApp();
    ASSERT_TRUE(m_pApp->InitInstance());
    // Opened without a window, so its login and levels come from the saved tables and it closes at
    // the end of the scope.
    JnGrpMdl tester(strPath.c_str(), "TESTER", "");
    ASSERT_TRUE(tester.IsConnected());
    JnLevel* pLevel = nullptr;
    for (JnLevel* p : JnModelLevels(tester.iGetId()))
        if (std::string(p->pszGetSimpleName()) == "Development") pLevel = p;
    ASSERT_NE(pLevel, nullptr);
    std::vector<std::string> names;
    for (JnBasicObject* p : pLevel->Users()) names.push_back(p->pszGetSimpleName());
    // The level lists the user again, so the membership was saved as well as the user.
    EXPECT_NE(std::find(names.begin(), names.end(), "TESTER"), names.end());
}

TEST_F(UserWindowTest, DeletingAUserTakesHimFromTheLevelsAndMarksTheLocalModel)
{
    JnWinGrpMdlWin* pWin = Open();
    auto* pLocal = new JnLocalMdl;
    ASSERT_TRUE(pLocal->bDoNewLocalMdl());
    JnOSFile file(m_dir.File("a.mdl").c_str());
    // Saving leaves the local model unchanged. The assertion before the delete confirms this, so a
    // changed flag at the end comes from the delete.
    ASSERT_TRUE(pLocal->fSave(file, 1, 0));
    JnWinUserWin* pUsers = Users(*pWin);
    ASSERT_NE(pUsers, nullptr);
    AddUser(*pUsers, "LEAVER");
    JnLevel* pLevel = JnModelLevels(pWin->pkGetGrpMdl()->iGetId()).front();
    pUsers->Grid().ChangeCurrentIndex(RowOf(*pUsers, "LEAVER"));
    // Taken from the grid while the row still exists; the pointer is needed later to search the
    // level.
    auto* pLeaver = static_cast<JnUser*>(pUsers->Grid().GetCurrentItem());
    // Puts the user in a level directly, so that the delete has a membership to remove.
    pLevel->AddUser(pLeaver);
    ASSERT_FALSE(JnAppLocalMdl()->fHasBeenChanged());
    {
        ScriptedUi ui;
        // Answering No must leave the row in place; the same command is then repeated with Yes.
        ui.Message("Remove User 'LEAVER'?", IDNO);
        Command(*pUsers, kCmdUserDelete);
    }
    EXPECT_NE(RowOf(*pUsers, "LEAVER"), -1);
    ScriptedUi ui;
    ui.Message("Remove User 'LEAVER'?", IDYES);
    Command(*pUsers, kCmdUserDelete);
    EXPECT_EQ(RowOf(*pUsers, "LEAVER"), -1);
    // Deleting removes the user from the level too, not only from the grid.
    EXPECT_FALSE(pLevel->Users().Contains(pLeaver));
    EXPECT_TRUE(JnAppLocalMdl()->fHasBeenChanged());
}

TEST_F(UserWindowTest, PasswordRefusesAWrongOldOneAndAnUnconfirmedNewOneAndKeepsOnlyAHash)
{
    // A distinctive text, so finding it in a file or message can only mean that the password was
    // kept. The first confirmation differs from it in the case of one letter.
    const char kSecret[] = "Quartz77lynx";
    JnWinGrpMdlWin* pWin = Open();
    ScriptedUi ui;
    // Presses OK three times. The first stops at the wrong old password and asks for no
    // confirmation, the second reaches the confirmation with the wrong case and is refused, and
    // the third is confirmed and ends the dialog. The two confirmation scripts below are used in
    // that order.
    ui.Dialog(kDlgSetPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordOld, "guess");
        d.Type(kCtlPasswordNew, kSecret);
        d.Press(IDOK);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgIncorrectPassword);
        d.Type(kCtlPasswordOld, "");
        d.Press(IDOK);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgPasswordNotConfirmed);
        EXPECT_FALSE(d.isEnded());
        d.Press(IDOK);
    });
    ui.Dialog(kDlgConfirmPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordConfirm, "quartz77lynx");
        d.Press(IDOK);
    });
    ui.Dialog(kDlgConfirmPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordConfirm, kSecret);
        d.Press(IDOK);
    });
    Command(*pWin, kCmdPassword);
    EXPECT_EQ(ui.Pending(), 0);
    // A yescrypt hash in crypt's format starts with this prefix. The file is read before any save
    // of the model, so the command itself wrote the table.
    EXPECT_NE(Read("mdlsur.tab").find("$y$"), std::string::npos);
    // Nowhere in the model's folder, the profile or the message log.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadFileBytes(entry.path().string()).find(kSecret), std::string::npos) << entry.path();
    }
    RyErrStore* pStore = m_pApp->pkErrStore;
    int nMessages = 0;
    // The end is marked by RY_ERR_END_OF_FILE, not by null, so a null entry is skipped and reading
    // goes on. The caller deletes each message, and EndIO finishes the pass.
    for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        if (!p) continue;
        ++nMessages;
        EXPECT_EQ(std::string(p->pszGetText()).find(kSecret), std::string::npos);
        delete p;
    }
    pStore->EndIO();
    // The two refusals must be among the messages; otherwise the search above could pass by
    // reading nothing.
    EXPECT_GE(nMessages, 2);
    CloseGroupModelWindow();
    // The window was closed without saving, so this login works only if the password command
    // stored the new hash itself.
    EXPECT_TRUE(JnGrpMdl(strPath.c_str(), "ADMIN", kSecret).IsConnected());
}

TEST_F(UserWindowTest, ACommentedUpdateIsAskedForAndListedInTheHistory)
{
    JnWinGrpMdlWin* pWin = Open();
    JnGrpMdl& mdl = *pWin->pkGetGrpMdl();
    // The switch stores 2048, then 0.
    if (mdl.iGetAddCommentsOnUpdate()) Command(*pWin, kCmdAddCommentOnUpdate);
    // The command toggles. The line before switches the option off if it was on, so this one
    // switches it on from either start.
    Command(*pWin, kCmdAddCommentOnUpdate);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(GetDefault("Options", "Add comments on group model update", -1), 2048);
    auto* pLocal = new JnLocalMdl;
    ASSERT_TRUE(pLocal->bDoNewLocalMdl());
    ModelObjects::AllowEdits();
    // The update starts from the model's file.
    JnOSFile file(m_dir.File("a.mdl").c_str());
    ASSERT_TRUE(pLocal->fSave(file, 1, 0));
    // Created after the save, so the local model holds something that its file and the group model
    // do not.
    ASSERT_NE(pLocal->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr), nullptr);
    // Kept to show that a cancelled update leaves the log byte for byte the same.
    const std::string strLog = Read("updatID.dat");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        ui.Message("Group model 'team' update cancelled", IDOK);
        Command(*pWin, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Read("updatID.dat"), strLog);
    // Accepts a missing comment file as well as an empty one. The file is read only if it exists.
    EXPECT_FALSE(std::filesystem::exists(strPath + "/GroupModelUpdateComment.dat") &&
                 !Read("GroupModelUpdateComment.dat").empty());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) {
            // The line break is typed to show that it is stored as a blank, so that one update
            // stays one line of the file.
            d.Type(kCtlUpdateComment, "New customers\nfor the spring");
            d.Press(IDOK);
        });
        ui.Message("Group model 'team' updated successfully", IDOK);
        Command(*pWin, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The line holds the change number, a tab and the comment. The number is read after the
    // update, which makes it the number of that update.
    EXPECT_EQ(Read("GroupModelUpdateComment.dat"),
              std::to_string(mdl.lGetLastChangeNumber()) + "\tNew customers for the spring\n");
    std::vector<std::vector<std::string>> shown;
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateHistory, [&](RyDialogDriver& d) {
        auto* pDlg = dynamic_cast<jnwdGroupModelUpdateListDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        // The first pass reads the comments in the order shown at opening, and the second after a
        // click on the header of column 2. The new comment, last at first, must then come first.
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> comments;
            for (const auto& row : pDlg->Rows()) comments.push_back(row.astrCells[6]);
            shown.push_back(comments);
            pDlg->HeaderClick(2);
        }
        d.Press(IDOK);
    });
    Command(*pWin, kCmdViewUpdateHistory);
    // Both passes must have been recorded before shown[0] and shown[1] are read.
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_FALSE(shown[0].empty());
    EXPECT_EQ(shown[0].back(), "New customers for the spring");
    EXPECT_EQ(shown[1].front(), "New customers for the spring");
    EXPECT_EQ(shown[1].size(), shown[0].size());

    // Switched off, it is stored as 0 and an update asks nothing.
    Command(*pWin, kCmdAddCommentOnUpdate);
    EXPECT_EQ(GetDefault("Options", "Add comments on group model update", -1), 0);
}

TEST_F(UserWindowTest, ALoginOnDamagedUserOrPasswordTablesShowsWhyAndOpensNoWindow)
{
    // Each case names the file to damage and its new content; pszShown is the message box to
    // expect, left empty where none is scripted.
    const struct {
        const char* pszWhat;
        const char* pszFile;
        std::string strText;
        const char* pszShown;
    } cases[] = {
        {"a user table cut short", "user.tab", ReadFileBytes(strPath + "/user.tab").substr(0, 12), ""},
        {"a password line without a tab", "mdlsur.tab", "0 no-tab-here\n", "Password not current for user 'ADMIN'."},
    };
    const std::string strUsers = ReadFileBytes(strPath + "/user.tab");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Restores the user table before each case, so the second meets only the damaged password
        // table. mdlsur.tab is not restored, so a case added after it would have to do that.
        WriteFileBytes(strPath + "/user.tab", strUsers);
        WriteFileBytes(strPath + "/" + c.pszFile, c.strText);
        // Counted anew for each case, so a message left by the first cannot satisfy the second.
        const int32_t lBefore = m_pApp->pkErrStore->lGetTotalMessages();
        ScriptedUi ui;
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, strPath.c_str());
            d.Type(kCtlLoginName, "ADMIN");
            d.Press(IDOK);
            // The repository has said why; the dialog stays for another try.
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        if (*c.pszShown) ui.Message(c.pszShown, IDOK);
        Command(frame(), kCmdLogin);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
        // Also holds for the case without a message box: the reason must at least reach the
        // message store.
        EXPECT_GT(m_pApp->pkErrStore->lGetTotalMessages(), lBefore);
    }
}
