// The group model login dialog, scripted: an empty name, the library dialog and the path
// check; in the started program, a login to a model made from the seed tables that opens the
// group model window after a refused password, the recent paths, the refusals' message boxes
// and the group model window that makes way.
#include "program/main/jnlibdialog.h"
#include "program/main/jnwinlogindialog.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/grpmdlwin_rows.h"
#include "program/tests/programfixture.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/repository.h"
#include "resources/ids/ui/login.h"
#include "testsupport/metamodel.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
// Every test of this fixture starts with a temporary folder, an application with the shipped
// metamodel, and one group model in the folder "team" with the password "Secret". The members are
// constructed before SetUp runs, so dir and strPath can be used there.
class LoginDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        TarnEnsureGuiTestApplication();
        // The profile is put inside the temporary folder, so the settings of a test start fresh
        // there and are not shared with the next test.
        RySetProfileFile(dir.File("Tarn.ini").c_str());
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a group
        // model that could not be made. TearDown still runs.
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, "Secret"), 1);
    }
    // TearDown runs before the members are destroyed, so the profile name is dropped while dir
    // still exists.
    void TearDown() override { RySetProfileFile(nullptr); }

    // The order of these members matters: strPath is built from dir, and shipped takes app. They
    // are constructed from top to bottom and destroyed in reverse.
    TempDir dir;
    std::string strPath = dir.File("team");
    TestApplication app;
    ShippedMetamodel shipped{app};
};

// OK with an empty name must neither log in nor end the dialog. The count of one beep covers both
// presses, so Cancel must stay silent.
TEST_F(LoginDialogTest, EmptyNameBeepsAndCancelLeavesNoModel)
{
    ScriptedUi ui;
    // The script is handed over before the dialog is made, because the result is read straight
    // after construction and the dialog has to find its answers waiting.
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, strPath.c_str());
        d.Type(kCtlLoginName, "");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Press(IDCANCEL);
    });
    JnWinLoginDialog login(nullptr);
    EXPECT_EQ(login.Result(), IDCANCEL);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(app.pkGrpMdlWin, nullptr);
}

TEST_F(LoginDialogTest, TheLibraryDialogAddsALibraryAndClosesItWhenNoReferenceLeadsToIt)
{
    // A library made in the same second as the host, yet another model.
    std::string strLib = dir.File("library");
    ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strLib.c_str(), 1, "Secret"), 1);
    // Takes the number after the first tab and adds 7. With "1\t1000\n", find gives 1, the text
    // from position 2 is parsed up to the line end as 1000, and dwLib becomes 1007.
    std::string strStamp = ReadFileBytes(strLib + "/~model.$$$");
    DWORD dwLib = static_cast<DWORD>(std::stoul(strStamp.substr(strStamp.find('\t') + 1))) + 7;
    // Two models made within the same second could carry the same number. Writing a shifted one
    // back keeps host and library apart, and the host's reference is looked up by this number
    // below.
    WriteFileBytes(strLib + "/~model.$$$", "1\t" + std::to_string(dwLib) + "\n721\n");
    JnGrpMdl::SeedAliases(3);
    JnGrpMdl host(strPath.c_str(), "ADMIN", "Secret");
    ASSERT_TRUE(host.IsConnected());

    JnLibDialog libs(nullptr, &host);
    EXPECT_EQ(JnLibUIData::pkGet(), &libs);
    JnLibRef ref;
    ref.SetPath(strLib.c_str());
    ASSERT_TRUE(libs.fAddLibrary(ref));
    // The reference is fetched from the host rather than taken from the local ref, since the
    // checks that follow are about what the host itself now holds.
    JnLibRef* pRef = host.pGetLibRef(dwLib);
    ASSERT_NE(pRef, nullptr);
    ASSERT_NE(pRef->pGetTgtMdl(), nullptr);
    // The alias is read while the library is open, because it is needed once more after the close
    // to show that the metadata no longer knows that model.
    int iAlias = pRef->GetAliasID();
    EXPECT_NE(app.pkMetaData->Models().Find(iAlias), nullptr);

    // A direct reference keeps it open; once none leads to it, it closes.
    pRef->SetDirect(1);
    libs.ReferencesRemoved();
    EXPECT_NE(pRef->pGetTgtMdl(), nullptr);
    // The same call is made twice with only the direct mark changed: with 1 the library stays
    // open, with 0 it closes. The reference outlives its model, so pRef can still be read and now
    // has a null target.
    pRef->SetDirect(0);
    libs.ReferencesRemoved();
    EXPECT_EQ(pRef->pGetTgtMdl(), nullptr);
    EXPECT_EQ(app.pkMetaData->Models().Find(iAlias), nullptr);

    // Without a group model nothing is added.
    JnLibDialog none(nullptr, nullptr);
    // A null host makes fAddLibrary answer false, even for a reference that was accepted above.
    // ReferencesRemoved must simply return when there is no host.
    EXPECT_FALSE(none.fAddLibrary(ref));
    none.ReferencesRemoved();
}

// No fixture is needed, as fCheckPath is static. A letter of either case before ":\\" passes, a
// digit does not. An empty path and a missing folder fail, while "/" passes as a folder that
// exists.
TEST(LoginPathCheck, DriveRootsPassWithoutTheDiskAndMissingPathsFail)
{
    EXPECT_TRUE(JnWinLoginDialog::fCheckPath("C:\\"));
    EXPECT_TRUE(JnWinLoginDialog::fCheckPath("q:\\"));
    EXPECT_FALSE(JnWinLoginDialog::fCheckPath("1:\\"));
    EXPECT_FALSE(JnWinLoginDialog::fCheckPath(""));
    EXPECT_FALSE(JnWinLoginDialog::fCheckPath("/no/such/model/folder"));
    EXPECT_TRUE(JnWinLoginDialog::fCheckPath("/"));
}
} // namespace

namespace {
// A group model window whose owner may decline to close it; the frame deletes it once closed.
class GroupModelWindow : public JnWinMDIChild {
public:
    // Keeps a reference to the caller's integer, not a copy, so a test can change the answer after
    // the window is made. That integer must therefore live at least as long as the window can be
    // asked.
    explicit GroupModelWindow(int& fMayClose) : JnWinMDIChild(1030, 0, nullptr), m_fMayClose(fMayClose) { Show(); }
    // Zero declines the closing, any other value lets it go on.
    int fQueryClosure() override { return m_fMayClose; }

private:
    int& m_fMayClose;
};

// Runs the login inside the started program, with a frame to own its windows. The base class
// supplies the folder, the application and the frame, so its SetUp has to come first.
class ProgramLoginTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // Set after the base SetUp, so that this profile is the one in force when a test body
        // starts.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, "Secret"), 1);
    }
    void TearDown() override
    {
        // A test may have stopped at a failed assertion with a declining window still open.
        // Allowing the close first lets the clean-up below get rid of it.
        fMayClose = 1;
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        // Closing does not delete a window, this call does. The application's pointer is cleared
        // after it, so that the base TearDown does not meet the address of a deleted window.
        frame().CleanUpWindows();
        m_pApp->pkGrpMdlWin = nullptr;
        StartedProgramTest::TearDown();
        RySetProfileFile(nullptr);
    }
    // m_dir belongs to the base class and is thus constructed before this initialiser uses it.
    std::string strPath = m_dir.File("team");
    int fMayClose = 1;
};

// The open group model window, its grid's rows as text.
std::vector<std::string> Rows(JnWinGrpMdlWin& win) { return GroupModelRows(win); }

TEST_F(ProgramLoginTest, ALoginThatConnectsOpensTheGroupModelWindowOnItsModel)
{
    ScriptedUi ui;
    // Starts at -1, which is also the value for missing login data. A script that never ran can
    // thus be told from a real answer of 0 or 1.
    int fPromptAll = -1;
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, strPath.c_str());
        d.Type(kCtlLoginName, "admin");
        d.Type(kCtlLoginPassword, "secret");
        // "secret" is refused where "Secret" is right, so the password is compared with its case.
        // The name is not: "admin" connects here, as "ADMIN" does in other tests.
        d.Press(IDOK);
        // A refused password keeps the dialog open for another try, and opens no window.
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
        d.Type(kCtlLoginPassword, "Secret");
        d.Check(kCtlLoginPromptLibraries);
        fPromptAll = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->fPromptAll() : -1;
        d.Press(IDOK);
    });
    // The box comes up while the dialog's script is still running, at its first OK. It must be
    // queued before the login is made.
    ui.Message("Password not current for user 'admin'.", IDOK);
    {
        // The inner block destroys the dialog before the checks, since the login data must be gone
        // by then while the group model window it opened lives on.
        JnWinLoginDialog login(&frame());
        EXPECT_EQ(login.Result(), IDOK);
    }
    EXPECT_EQ(JnLoginUIData::pkGet(), nullptr);
    EXPECT_EQ(fPromptAll, 1);
    JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetGrpMdl(), nullptr);
    EXPECT_TRUE(pWin->pkGetGrpMdl()->IsConnected());
    EXPECT_EQ(pWin->GetCaption().str(), "Group Model - team");
    EXPECT_EQ(Rows(*pWin), std::vector<std::string>{"Host|" + strPath});
    EXPECT_EQ(m_pApp->lCurrentUser, SetHighByte(0, 1));
    char sz[RY_MAX_PATH];
    // Each text is copied into a std::string at once, because the same buffer serves the next
    // call. The user is stored as it was typed, "admin".
    EXPECT_EQ(std::string(GetDefault("Login", "Model", "", sz)), strPath);
    EXPECT_EQ(std::string(GetDefault("Login", "User", "", sz)), "admin");
    EXPECT_EQ(std::string(GetDefault("Options", "GMFile1", "", sz)), strPath);
    EXPECT_EQ(ui.Pending(), 0);

    // Closing the window deletes the model and leaves nobody logged in.
    EXPECT_TRUE(pWin->CloseWindow());
    EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
    EXPECT_EQ(pWin->pkGetGrpMdl(), nullptr);
    frame().CleanUpWindows();
}

TEST_F(ProgramLoginTest, RecentPathsMoveToTheFrontAndKeepFive)
{
    // The list becomes /m1, the test's own path, /m3, /m4, /m5. Logging in to the second entry
    // must give the path, /m1, /m3, /m4, /m5. If the old entry were not taken out, /m4 would end
    // up fifth and /m5 would be lost.
    for (int i = 1; i <= 5; ++i)
        SetDefault("Options", ("GMFile" + std::to_string(i)).c_str(), ("/m" + std::to_string(i)).c_str());
    SetDefault("Options", "GMFile2", strPath.c_str());
    ScriptedUi ui;
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlLoginPath), 5);
        d.Type(kCtlLoginPath, strPath.c_str());
        d.Type(kCtlLoginName, "ADMIN");
        d.Type(kCtlLoginPassword, "Secret");
        d.Press(IDOK);
    });
    JnWinLoginDialog login(&frame());
    ASSERT_EQ(login.Result(), IDOK);
    char sz[RY_MAX_PATH];
    EXPECT_EQ(std::string(GetDefault("Options", "GMFile1", "", sz)), strPath);
    EXPECT_EQ(std::string(GetDefault("Options", "GMFile2", "", sz)), "/m1");
    EXPECT_EQ(std::string(GetDefault("Options", "GMFile5", "", sz)), "/m5");
}

// Two refusals in one dialog: an unknown name with a good password, then a known name with a wrong
// one. Both leave the dialog open, so it takes Cancel to end it.
TEST_F(ProgramLoginTest, RefusalsAreToldUnderTheirCaptionsAndOpenNoWindow)
{
    ScriptedUi ui;
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        d.Type(kCtlLoginPath, strPath.c_str());
        d.Type(kCtlLoginName, "nobody");
        d.Type(kCtlLoginPassword, "Secret");
        d.Press(IDOK);
        d.Type(kCtlLoginName, "admin");
        d.Type(kCtlLoginPassword, "secret");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Press(IDCANCEL);
    });
    ui.Message("You are not authorized to group model", IDOK);
    ui.Message("Password not current for user 'admin'.", IDOK);
    {
        JnWinLoginDialog login(&frame());
        EXPECT_EQ(login.Result(), IDCANCEL);
    }
    EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    // The queued messages above match on a part of the text. The log holds the full text with its
    // caption and also proves the order, the dialog first and then the boxes.
    std::vector<std::string> expected = {
        "dialog " + std::to_string(kDlgLogin),
        "message box \"You are not authorized to group model '" + strPath + "'.\" (Invalid User Name)",
        "message box \"Password not current for user 'admin'.\" (Invalid Password)",
    };
    EXPECT_EQ(ui.log, expected);
}

TEST_F(ProgramLoginTest, TheGroupModelWindowClosesFirstOrTheLoginEnds)
{
    // Runs the same login twice, once with a window that declines to close and once with one that
    // agrees. Each pass must leave no window behind for the next.
    for (int fClose : {0, 1}) {
        SCOPED_TRACE(fClose ? "the window closes" : "its owner declines");
        fMayClose = fClose;
        auto* pWin = new GroupModelWindow(fMayClose);
        // The application is told by hand that this is its group model window, which makes the
        // login ask it to close.
        m_pApp->pkGrpMdlWin = pWin;
        Window* pParentAtConnect = nullptr;
        ScriptedUi ui;
        // No path is typed, as it is given to the dialog's constructor below. An OK that succeeds
        // therefore also shows that the given path was used.
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginName, "admin");
            d.Type(kCtlLoginPassword, "Secret");
            d.Press(IDOK);
            // Noted right after OK. The login was made with pWin as its parent, but that window
            // closes during the login, so the dialog must by then belong to the frame.
            pParentAtConnect = d.Dialog()->Parent();
        });
        int iResult = 0;
        {
            JnWinLoginDialog login(pWin, strPath.c_str());
            iResult = login.Result();
        }
        if (!fClose) {
            // The declined close turns a login with a good password into IDCANCEL, and the old
            // window stays open and current. It is then allowed to close, so that the clean-up can
            // delete it.
            EXPECT_EQ(iResult, IDCANCEL);
            EXPECT_FALSE(pWin->fIsClosed());
            EXPECT_EQ(m_pApp->pkGrpMdlWin, pWin);
            fMayClose = 1;
            pWin->CloseWindow();
        } else {
            EXPECT_EQ(iResult, IDOK);
            // pWin is closed but not yet deleted here. CleanUpWindows at the end of the pass
            // deletes it, so this check has to stand before that call.
            EXPECT_TRUE(pWin->fIsClosed());
            JnWinGrpMdlWin* pNew = JnWinGrpMdlWin::pkCurrent();
            ASSERT_NE(pNew, nullptr);
            EXPECT_TRUE(pNew->pkGetGrpMdl()->IsConnected());
            EXPECT_EQ(pParentAtConnect, static_cast<Window*>(&frame()));
            pNew->CloseWindow();
        }
        frame().CleanUpWindows();
    }
}
TEST_F(ProgramLoginTest, WithALocalModelOpenTheLoginWritesThePathIntoItsFieldOrTheMarker)
{
    JnLocalMdl* pMdl = MakeNewModel();
    SetDefault("Login", "Model", strPath.c_str());
    // 79 and 80 are the two sides of a limit: the longest path that is written into the model's
    // field, and the first that is replaced there by the marker.
    for (size_t nLength : {79u, 80u}) {
        SCOPED_TRACE(nLength);
        // A folder whose path has the length.
        std::string strLong = m_dir.File("");
        // Pads the folder's path with 'g' up to the wanted length: a prefix of 20 characters gets
        // 59 for 79. The temporary folder's own path must be shorter than that.
        strLong += std::string(nLength - strLong.size(), 'g');
        ASSERT_EQ(strLong.size(), nLength);
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strLong.c_str(), 1, "Secret"), 1);
        // "-" is a value the dialog is not expected to offer, so an empty text read from it
        // differs from a script that never ran.
        std::string strOffered = "-", strName = "-";
        ScriptedUi ui;
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            strOffered = d.Text(kCtlLoginPath).str();
            strName = d.Text(kCtlLoginName).str();
            d.Type(kCtlLoginPath, strLong.c_str());
            d.Type(kCtlLoginName, "ADMIN");
            d.Type(kCtlLoginPassword, "Secret");
            d.Press(IDOK);
        });
        // Read before the login, which overwrites the path in the model.
        std::string strModelPath = pMdl->JNModelPath();
        {
            JnWinLoginDialog login(&frame());
            EXPECT_EQ(login.Result(), IDOK);
        }
        // Checked in the first pass alone, because after it the model already names the group
        // model of that login and its user.
        if (nLength == 79u) {
            // The model names a group model path that leads nowhere: nothing is offered, not
            // even the last login's; the name is the model's user.
            EXPECT_EQ(strModelPath, "/srv/models/ORDERS");
            EXPECT_EQ(strOffered, "");
            EXPECT_EQ(strName, "MIRA");
        }
        EXPECT_STREQ(pMdl->Info()->szGrpMdlPath, nLength < 80 ? strLong.c_str() : JnLocalMdl::kGrpMdlPathMarker);
        // Whichever way the field was filled, the getter must give back the full path. With 80
        // characters the field itself holds just the marker.
        EXPECT_EQ(std::string(pMdl->getGroupModelPath()), strLong);
        EXPECT_STREQ(pMdl->UserName(), "ADMIN");
        EXPECT_NE(JnWinGrpMdlWin::pkCurrent(), nullptr);
    }
}

TEST_F(ProgramLoginTest, TheLoginAfterANewGroupModelOffersItsPathAndTheCurrentUserOnly)
{
    // Both stored values differ from what must be offered, so the dialog cannot pass by falling
    // back on the last login. The path given to the constructor wins.
    SetDefault("Login", "Model", "/somewhere/else");
    SetDefault("Login", "User", "SOMEBODY");
    m_pApp->lCurrentUser = -1;
    ScriptedUi ui;
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLoginPath).str(), strPath);
        // The name is the current user's (none here), never the last login's.
        EXPECT_NE(d.Text(kCtlLoginName).str(), "SOMEBODY");
        d.Press(IDCANCEL);
    });
    JnWinLoginDialog login(&frame(), strPath.c_str());
    EXPECT_EQ(login.Result(), IDCANCEL);
    EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
}
TEST_F(ProgramLoginTest, BadGroupModelsAreRefusedWithTheRepositorysMessagesAndTheDialogStays)
{
    // One way to spoil a group model and what must come of it. An empty list of messages means
    // that the refusal is recorded by its number without a box.
    struct Case {
        const char* pszWhat;
        std::function<std::string()> fnMake;
        // The repository's report, and the texts of those shown in a box.
        int iMsg;
        std::vector<const char*> messages;
    } cases[] = {
        {"a folder that is no group model",
         [this] {
             std::string str = m_dir.File("empty");
             std::filesystem::create_directories(str);
             return str;
         },
         kMsgGrpNotValid,
         {"is not a valid model"}},
        {"a user table cut short",
         [this] {
             WriteFileBytes(strPath + "/user.tab", ReadFileBytes(strPath + "/user.tab").substr(0, 9));
             return strPath;
         },
         kMsgBadLine,
         {}},
        {"a password line without a tab",
         [this] {
             WriteFileBytes(strPath + "/mdlsur.tab", "16777216 no tab here\n");
             return strPath;
         },
         kMsgBadLine,
         {}},
        // Paths that lead to no folder of a group model, or not to one the model finds again.
        {"a path of 300 characters",
         [this] { return m_dir.File(std::string(300 - m_dir.File("").size(), 'p')); },
         kMsgGrpDirInaccessible,
         {"cannot be accessed now"}},
        {"a path that climbs to a good group model",
         [this] {
             std::filesystem::create_directories(m_dir.File("sub"));
             return m_dir.File("sub/../team");
         },
         kMsgGrpDirInaccessible,
         {"sub/../team' cannot be accessed now"}},
        {"a file",
         [this] {
             WriteFileBytes(m_dir.File("a file"), "x");
             return m_dir.File("a file");
         },
         kMsgGrpDirInaccessible,
         {"a file' cannot be accessed now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The bad path is made when its turn comes, not when the table is built, so the damage of
        // a later case cannot disturb an earlier one.
        const std::string strBad = c.fnMake();
        ScriptedUi ui;
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, strBad.c_str());
            d.Type(kCtlLoginName, "ADMIN");
            d.Type(kCtlLoginPassword, "Secret");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
            // The number is read inside the script, straight after the refusal and before Cancel,
            // so nothing that follows can replace it.
            EXPECT_EQ(pkRepoCallbacks()->GetLastErrorId(), c.iMsg);
            d.Press(IDCANCEL);
        });
        for (const char* psz : c.messages) ui.Message(psz, IDOK);
        JnWinLoginDialog login(&frame());
        EXPECT_EQ(login.Result(), IDCANCEL);
        EXPECT_EQ(JnWinGrpMdlWin::pkCurrent(), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
}
} // namespace
