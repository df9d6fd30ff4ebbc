// The user, authority and password dialogs and the update comment and history dialogs,
// scripted on a group model made from the seed tables and logged into as ADMIN.
#include "program/main/users/jnwdgrpmdlupdate.h"
#include "program/main/users/jnwinuserdlg.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/users.h"
#include "resources/ids/users.h"
#include "testsupport/metamodel.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// Reads in binary mode so that line ends and hash bytes reach the comparisons unchanged. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Fixture that gives each test a fresh group model in its own temporary directory, with ADMIN
// logged in on an empty password. A test first makes a ScriptedUi with the answers to the dialogs
// it expects, then constructs the dialog. The dialog runs to its end inside its constructor, so
// its result and the changed model can be checked right afterwards.
class UserDialogTest : public testing::Test {
protected:
    // The order matters: the profile is redirected before the model is made, the model must exist
    // before the login, and iAlias must be set before Find, which looks the users up by it. If an
    // ASSERT fails here, gtest skips the test body but still calls TearDown.
    void SetUp() override
    {
        TarnEnsureGuiTestApplication();
        // Settings belong to the test's own directory, so the tests that call SetDefault do not
        // touch a real profile.
        RySetProfileFile(dir.File("Tarn.ini").c_str());
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, ""), 1);
        pHost = std::make_unique<JnGrpMdl>(strPath.c_str(), "ADMIN", "");
        ASSERT_TRUE(pHost->IsConnected());
        iAlias = pHost->iGetId();
        pAdmin = Find("ADMIN");
        ASSERT_NE(pAdmin, nullptr);
    }
    // Closes the model while the application, the metamodel and the directory still exist, and
    // only then lets go of the profile path. The reset does nothing when SetUp failed early or the
    // test has already closed the model.
    void TearDown() override
    {
        pHost.reset();
        RySetProfileFile(nullptr);
    }

    // Compares exact case, so a test can tell "admin" from "ADMIN" although the add dialog treats
    // them as the same name. Returns null when no user matches. The pointer is not the caller's to
    // delete.
    JnUser* Find(const char* pszName)
    {
        for (JnUser* p : JnModelUsers(iAlias))
            if (std::string(p->pszGetSimpleName()) == pszName) return p;
        return nullptr;
    }
    // Same exact search among the levels of the model; null when the name is missing.
    JnLevel* Level(const char* pszName)
    {
        for (JnLevel* p : JnModelLevels(iAlias))
            if (std::string(p->pszGetSimpleName()) == pszName) return p;
        return nullptr;
    }
    // A user added through the dialog, in a group or none.
    JnUser* Add(const char* pszName, int fGroup, const char* pszGroup = nullptr)
    {
        // The script has to be in place before the dialog below is constructed, because the
        // constructor already plays it.
        ScriptedUi ui;
        ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
            d.Type(kCtlUserName, pszName);
            d.Type(kCtlUserDescription, "made by the test");
            if (fGroup) d.Check(kCtlUserIsGroup);
            if (pszGroup) d.Choose(kCtlUserGroup, pszGroup);
            d.Press(IDOK);
        });
        // A null user makes the dialog add one; passing a user makes it change that one, as the
        // "Change User" test does.
        JnWinAddUserDialog dlg(nullptr, pHost.get(), iAlias, nullptr, 1);
        // The user outlives the dialog because it is now in the model, where Find returns the same
        // pointer.
        return dlg.pkGetUser();
    }

    // The declaration order is the construction order: strPath is built from dir, and shipped
    // takes app. pHost comes after them, so it would also be destroyed before them.
    TempDir dir;
    std::string strPath = dir.File("team");
    TestApplication app;
    ShippedMetamodel shipped{app};
    std::unique_ptr<JnGrpMdl> pHost;
    int iAlias = 0;
    JnUser* pAdmin = nullptr;
};
} // namespace

// The brackets are what tells a group from a user in a list. A null user must give an empty text,
// so a list can ask for the text without a check of its own.
TEST_F(UserDialogTest, AUserGroupIsListedInBracketsAndAUserByName)
{
    JnUser* pGroup = Add("TEAM", 1);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_TRUE(pGroup->IsGroup());
    EXPECT_STREQ(pszUserItemText(pGroup, 0), "[TEAM]");
    EXPECT_STREQ(pszUserItemText(pAdmin, 0), "ADMIN");
    EXPECT_STREQ(pszUserItemText(nullptr, 0), "");
}

// One dialog gets OK three times: with an empty name, with "admin", which clashes with ADMIN, and
// with "DEVELOPER". The first two must leave it open, so the script can go on typing in the same
// box.
TEST_F(UserDialogTest, AddingRefusesAnEmptyNameAndANameThatDiffersOnlyInCase)
{
    ScriptedUi ui;
    ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption().str(), "Add User");
        d.Type(kCtlUserName, "");
        d.Check(kCtlUserNoGroup);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Type(kCtlUserName, "admin");
        d.Press(IDOK);
        // The dialog keeps what was typed.
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(d.Text(kCtlUserName).str(), "admin");
        d.Type(kCtlUserName, "DEVELOPER");
        d.Press(IDOK);
    });
    JnWinAddUserDialog dlg(nullptr, pHost.get(), iAlias, nullptr, 1);
    // Counted over all three presses: one beep in total, and the message about the existing user
    // must have been recorded.
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_TRUE(app.callbacks().HasMessage(kMsgUserExists));
    JnUser* pUser = dlg.pkGetUser();
    ASSERT_NE(pUser, nullptr);
    EXPECT_TRUE(dlg.fIsNew());
    EXPECT_EQ(pUser, Find("DEVELOPER"));
    // -1 is the group id of a user without a group, which the script asked for with
    // kCtlUserNoGroup.
    EXPECT_EQ(pUser->GroupId(), -1);
    EXPECT_EQ(pUser->iGetGrpMdlId(), iAlias);
    // A number of the model's own that no user has: never the administrator's 0.
    EXPECT_NE(pUser->surGetMaskedId(), 0);
    EXPECT_NE(pUser->iGetId(), pAdmin->iGetId());
}

// Opens the same user twice. The first run presses OK without an edit and must report no user,
// which tells the caller that there is nothing to update. The second renames the user and puts it
// in a group.
TEST_F(UserDialogTest, NothingTouchedChangesNothingAndAChangedUserJoinsAGroup)
{
    JnUser* pTeam = Add("TEAM", 1);
    JnUser* pDev = Add("DEV", 0);
    ASSERT_TRUE(pTeam && pDev);
    {
        // The block ends the first script and its dialog before the second pair is made.
        ScriptedUi ui;
        ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption().str(), "Change User");
            // A user without a group: none, and no group to choose.
            EXPECT_TRUE(d.isChecked(kCtlUserNoGroup));
            EXPECT_FALSE(d.isEnabled(kCtlUserGroup));
            d.Press(IDOK);
        });
        JnWinAddUserDialog dlg(nullptr, pHost.get(), iAlias, pDev, 1);
        EXPECT_EQ(dlg.pkGetUser(), nullptr);
    }
    ScriptedUi ui;
    ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
        // Passing 0 clears the box. This has to come before the choice of a group, since the group
        // box is disabled while "no group" is checked.
        d.Check(kCtlUserNoGroup, 0);
        EXPECT_TRUE(d.isEnabled(kCtlUserGroup));
        // The group box lists groups only.
        EXPECT_EQ(d.Count(kCtlUserGroup), 1);
        d.Choose(kCtlUserGroup, "TEAM");
        d.Type(kCtlUserName, "Dev2");
        d.Press(IDOK);
    });
    JnWinAddUserDialog dlg(nullptr, pHost.get(), iAlias, pDev, 1);
    // The change is made in place: the same object comes back under its new name, and fIsNew tells
    // this apart from an added user.
    EXPECT_EQ(dlg.pkGetUser(), pDev);
    EXPECT_FALSE(dlg.fIsNew());
    EXPECT_STREQ(pDev->pszGetSimpleName(), "Dev2");
    EXPECT_EQ(pDev->GroupId(), pTeam->iGetId());
}

// Turning a group into a user would leave its members pointing at something that is no group. So
// the group check box is locked for TEAM, which has DEV in it, and free for EMPTY.
TEST_F(UserDialogTest, AGroupWithMembersStaysAGroup)
{
    JnUser* pTeam = Add("TEAM", 1);
    JnUser* pEmpty = Add("EMPTY", 1);
    ASSERT_TRUE(pTeam && pEmpty);
    // This member is the difference between the two cases below.
    ASSERT_NE(Add("DEV", 0, "TEAM"), nullptr);
    const struct {
        JnUser* pGroup;
        int fCanTurnIntoUser;
    } cases[] = {{pTeam, 0}, {pEmpty, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pGroup->pszGetSimpleName());
        ScriptedUi ui;
        ui.Dialog(kDlgAddUser, [&](RyDialogDriver& d) {
            EXPECT_TRUE(d.isChecked(kCtlUserIsGroup));
            EXPECT_TRUE(d.isChecked(kCtlUserNoGroup));
            EXPECT_FALSE(d.isEnabled(kCtlUserNoGroup));
            EXPECT_FALSE(d.isEnabled(kCtlUserGroup));
            // The expected value is 0 for TEAM and 1 for EMPTY; the other controls must look the
            // same for both.
            EXPECT_EQ(d.isEnabled(kCtlUserIsGroup), c.fCanTurnIntoUser);
            // The group itself is not offered as its own group.
            for (int i = 0; i < d.Count(kCtlUserGroup); ++i)
                EXPECT_NE(d.ItemText(kCtlUserGroup, i).str(), c.pGroup->pszGetSimpleName());
            d.Press(IDCANCEL);
        });
        JnWinAddUserDialog dlg(nullptr, pHost.get(), iAlias, c.pGroup, 1);
    }
}

// Choosing a user in the copy box takes over that user's verb groups and update right into the
// dialog; OK then writes them to the edited user.
TEST_F(UserDialogTest, VerbGroupsCopiedFromAnotherUserAddToTheSelection)
{
    JnUser* pDev = Add("DEV", 0);
    ASSERT_NE(pDev, nullptr);
    std::vector<JnVerbGroup*> groups = JnModelVerbGroups(iAlias);
    ASSERT_FALSE(groups.empty());
    // Gives ADMIN exactly one verb group and DEV none, and takes the update right from DEV.
    // Whatever DEV holds at the end must then have come from the copy.
    pAdmin->VerbGroups().Empty();
    pAdmin->VerbGroups().AddToTail(groups.front());
    pDev->VerbGroups().Empty();
    pDev->SetUpdateAuth(0);
    ScriptedUi ui;
    ui.Dialog(kDlgVerbGroupAuthority, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlVerbAuthUser).str(), "DEV");
        EXPECT_FALSE(d.isChecked(kCtlVerbAuthUpdate));
        // The other users, the first shown, nothing copied yet.
        EXPECT_EQ(d.Count(kCtlVerbAuthCopyFrom), 1);
        EXPECT_EQ(d.CurrentIndex(kCtlVerbAuthCopyFrom), 0);
        // ADMIN is already the entry shown at index 0, so the dialog has to react to a choice that
        // does not change the index.
        d.Choose(kCtlVerbAuthCopyFrom, "ADMIN");
        EXPECT_TRUE(d.isChecked(kCtlVerbAuthUpdate));
        d.Press(IDOK);
    });
    JnWinAuthVerbGroupDialog dlg(nullptr, pHost.get(), iAlias, pDev, 1);
    EXPECT_TRUE(dlg.NeedUpdate());
    EXPECT_TRUE(pDev->fGetUpdateAuth());
    ASSERT_EQ(pDev->VerbGroups().Count(), 1);
    EXPECT_EQ(pDev->VerbGroups().First(), groups.front());
}

// The last constructor argument is 0 here, for no right to edit. Each of the three dialogs still
// opens and accepts OK, but its controls are disabled, NeedUpdate stays false and the model keeps
// its state.
TEST_F(UserDialogTest, WithoutRightsTheAuthorityDialogsShowAndDiscard)
{
    JnUser* pDev = Add("DEV", 0);
    ASSERT_NE(pDev, nullptr);
    JnLevel* pLevel = Level("Development");
    ASSERT_NE(pLevel, nullptr);
    // Starts DEV without verb groups, so that the count of 0 at the end shows that nothing was
    // written.
    pDev->VerbGroups().Empty();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgVerbGroupAuthority, [&](RyDialogDriver& d) {
            for (int iId : {kCtlVerbAuthCopyFrom, kCtlVerbAuthGroups, kCtlVerbAuthSelectAll, kCtlVerbAuthSelectNone,
                            kCtlVerbAuthUpdate})
                EXPECT_FALSE(d.isEnabled(iId)) << iId;
            d.Press(IDOK);
        });
        JnWinAuthVerbGroupDialog dlg(nullptr, pHost.get(), iAlias, pDev, 0);
        EXPECT_FALSE(dlg.NeedUpdate());
    }
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLevelAuthority, [&](RyDialogDriver& d) {
            for (int iId :
                 {kCtlLevelAuthCopyFrom, kCtlLevelAuthLevels, kCtlLevelAuthSelectAll, kCtlLevelAuthSelectNone})
                EXPECT_FALSE(d.isEnabled(iId)) << iId;
            d.Press(IDOK);
        });
        JnWinAuthLevelDialog dlg(nullptr, pHost.get(), iAlias, pDev, 0);
        EXPECT_FALSE(dlg.NeedUpdate());
    }
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAuthorizedUsers, [&](RyDialogDriver& d) {
            for (int iId : {kCtlAuthUsersCopyFrom, kCtlAuthUsersUsers, kCtlAuthUsersSelectAll, kCtlAuthUsersSelectNone})
                EXPECT_FALSE(d.isEnabled(iId)) << iId;
            d.Press(IDOK);
        });
        JnWinAddAuthDialog dlg(nullptr, pHost.get(), iAlias, pLevel, 0);
        EXPECT_FALSE(dlg.NeedUpdate());
    }
    // Checked after all three dialogs have run, so a write by an earlier one would show here too.
    EXPECT_EQ(pDev->VerbGroups().Count(), 0);
    EXPECT_FALSE(pLevel->Users().Contains(pDev));
}

// Edits membership from the user's side: the dialog lists levels, and OK adds the user to or
// removes it from their user lists. Other members of a level must not be affected in either
// direction.
TEST_F(UserDialogTest, LevelsAreAddedAndRemovedAsSelectedAndCopyingReplacesTheSelection)
{
    JnUser* pDev = Add("DEV", 0);
    ASSERT_NE(pDev, nullptr);
    JnLevel* pLevel = Level("Development");
    ASSERT_NE(pLevel, nullptr);
    // Starts from a known state in which ADMIN is the one member of the level.
    pLevel->Users().Empty();
    pLevel->AddUser(pAdmin);
    // Copying from ADMIN selects his level; OK gives it to DEV.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLevelAuthority, [&](RyDialogDriver& d) {
            // This copy box starts on the edited user itself, unlike the one for verb groups,
            // which leaves that user out.
            EXPECT_EQ(d.ItemText(kCtlLevelAuthCopyFrom, d.CurrentIndex(kCtlLevelAuthCopyFrom)).str(), "DEV");
            d.Choose(kCtlLevelAuthCopyFrom, "ADMIN");
            d.Press(IDOK);
        });
        JnWinAuthLevelDialog dlg(nullptr, pHost.get(), iAlias, pDev, 1);
    }
    EXPECT_TRUE(pLevel->Users().Contains(pDev));
    EXPECT_TRUE(pLevel->Users().Contains(pAdmin));
    // Select None takes it away again; ADMIN keeps his.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLevelAuthority, [&](RyDialogDriver& d) {
            d.Press(kCtlLevelAuthSelectNone);
            d.Press(IDOK);
        });
        JnWinAuthLevelDialog dlg(nullptr, pHost.get(), iAlias, pDev, 1);
    }
    EXPECT_FALSE(pLevel->Users().Contains(pDev));
    EXPECT_TRUE(pLevel->Users().Contains(pAdmin));
}

// The same membership edited from the level's side: the dialog lists users, and the selected ones
// become the users of the level.
TEST_F(UserDialogTest, TheAuthorizedUsersOfALevelAreTheSelectedOnes)
{
    JnUser* pDev = Add("DEV", 0);
    JnLevel* pLevel = Level("Development");
    ASSERT_TRUE(pDev && pLevel);
    pLevel->Users().Empty();
    pLevel->AddUser(pAdmin);
    // Opening and OK without an edit marks nothing, even for the administrator.
    {
        ScriptedUi untouched;
        untouched.Dialog(kDlgAuthorizedUsers, [&](RyDialogDriver& d) { d.Press(IDOK); });
        JnWinAddAuthDialog dlg(nullptr, pHost.get(), iAlias, pLevel, 1);
        EXPECT_FALSE(dlg.NeedUpdate());
        EXPECT_EQ(pLevel->Users().Count(), 1);
    }
    ScriptedUi ui;
    ui.Dialog(kDlgAuthorizedUsers, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlAuthUsersLevel).str(), "Development");
        d.Press(kCtlAuthUsersSelectAll);
        d.Press(IDOK);
    });
    JnWinAddAuthDialog dlg(nullptr, pHost.get(), iAlias, pLevel, 1);
    EXPECT_TRUE(dlg.NeedUpdate());
    // ADMIN was a member before Select All and must not be entered twice: ADMIN and DEV make 2,
    // not 3.
    EXPECT_EQ(pLevel->Users().Count(), 2);
    EXPECT_TRUE(pLevel->Users().Contains(pDev));
}

// OK is pressed three times in one dialog: with a wrong old password, with the right one but a
// mistyped confirmation, and with a matching confirmation. The new password is typed once, so the
// dialog has to keep it through both refusals.
TEST_F(UserDialogTest, APasswordIsCheckedConfirmedAndStoredAsAHashOnly)
{
    const char kSecret[] = "Zebra42pass";
    ScriptedUi ui;
    ui.Dialog(kDlgSetPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordOld, "wrong");
        d.Type(kCtlPasswordNew, kSecret);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        d.Type(kCtlPasswordOld, "");
        d.Press(IDOK);
        // Not confirmed: the dialog stays.
        EXPECT_FALSE(d.isEnded());
        d.Press(IDOK);
    });
    // The confirmation scripts are used up in the order they are added, one for each time the box
    // opens. This first one is a character short, so it must be refused.
    ui.Dialog(kDlgConfirmPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordConfirm, "Zebra42pas");
        d.Press(IDOK);
    });
    ui.Dialog(kDlgConfirmPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordConfirm, kSecret);
        d.Press(IDOK);
    });
    {
        JnWinPasswdDialog dlg(nullptr, pHost.get());
        EXPECT_EQ(dlg.Result(), IDOK);
    }
    // Nothing may be left over, which shows that the confirmation was asked for twice.
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<int> ids = app.callbacks().MessageIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgIncorrectPassword), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgPasswordNotConfirmed), 1);
    // The password must not leak into a message text either.
    for (const RecordedMessage& m : app.callbacks().messages) EXPECT_EQ(m.strText.find(kSecret), std::string::npos);

    const std::string strHashes = ReadAll(strPath + "/mdlsur.tab");
    // "$y$" is the prefix of a yescrypt hash in crypt format. Finding it also proves that the file
    // was there to read.
    EXPECT_NE(strHashes.find("$y$"), std::string::npos);
    // Searches every regular file below the test directory, not just the table of hashes, so a
    // copy left in a log, a setting or another table would be found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(ReadAll(entry.path().string()).find(kSecret), std::string::npos) << entry.path();
    }

    // The new password logs in; the old empty one no longer does.
    pHost.reset();
    // Each temporary model is closed at the end of its statement, so the second login does not
    // overlap the first. TearDown later finds pHost already empty.
    EXPECT_TRUE(JnGrpMdl(strPath.c_str(), "ADMIN", kSecret).IsConnected());
    EXPECT_FALSE(JnGrpMdl(strPath.c_str(), "ADMIN", "").IsConnected());
}

// The new password field is left as it opens, empty. No confirmation is scripted, because none may
// be asked for.
TEST_F(UserDialogTest, AnEmptyNewPasswordRemovesThePasswordWithoutAConfirmation)
{
    // A password must be set first, or there would be nothing to remove and the dialog would
    // expect an empty old one.
    ASSERT_TRUE(pHost->SetPassword(app.lCurrentUser, "Old1"));
    ScriptedUi ui;
    ui.Dialog(kDlgSetPassword, [&](RyDialogDriver& d) {
        d.Type(kCtlPasswordOld, "Old1");
        d.Press(IDOK);
    });
    JnWinPasswdDialog dlg(nullptr, pHost.get());
    EXPECT_EQ(dlg.Result(), IDOK);
    // ADMIN is the model's one user here, so no hash at all may remain in the table.
    EXPECT_EQ(ReadAll(strPath + "/mdlsur.tab").find("$y$"), std::string::npos);
}

// "\r\n" counts as one break and gives one blank, while a lone "\r" or "\n" gives one each. Breaks
// in a row are not merged: "\n\n" becomes two blanks. A break at the end leaves a blank too.
TEST(UpdateComment, LineBreaksBecomeBlanks)
{
    const struct {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        {"one line", "one line"},
        {"first\nsecond", "first second"},
        {"first\r\nsecond\rthird\n", "first second third "},
        {"\n\n", "  "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JnOneLineComment(c.pszIn), c.pszOut) << c.pszIn;
}

TEST_F(UserDialogTest, TheCommentDialogOffersTheTemplateCutToTheLimitAndTheFileTakesOneLine)
{
    // Set before the dialog is made, since the template is shown as soon as it opens. Of the 3000
    // characters, 2048 may appear, the limit that iGetLimit reports.
    SetDefault("Options", "Group model update comment template", std::string(3000, 'x').c_str());
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateComment, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlUpdateComment).str(), std::string(2048, 'x'));
        d.Type(kCtlUpdateComment, "Fixed the order\nand its lines");
        d.Press(IDOK);
    });
    jnwdGroupModelUpdateCommentDialog dlg(nullptr, pHost.get());
    ASSERT_EQ(dlg.Result(), IDOK);
    EXPECT_EQ(dlg.iGetLimit(), 2048);
    ASSERT_TRUE(fJnAppendUpdateComment(*pHost, dlg.strGetComment()));
    // A record is the last change number, a tab, the comment and a line feed. A break inside the
    // comment would split the record in two, so the one that was typed must arrive as a blank.
    EXPECT_EQ(ReadAll(strPath + "/GroupModelUpdateComment.dat"),
              std::to_string(pHost->lGetLastChangeNumber()) + "\tFixed the order and its lines\n");
}

// No template is set here, so the built-in text appears, with its trailing blank. The dialog must
// also work without a model.
TEST_F(UserDialogTest, TheDefaultTemplateIsOffered)
{
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateComment, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlUpdateComment).str(), "Update comment: ");
        d.Press(IDCANCEL);
    });
    jnwdGroupModelUpdateCommentDialog dlg(nullptr, nullptr);
    EXPECT_EQ(dlg.Result(), IDCANCEL);
}

// The log is tab separated with padded fields. The three lines cover a complete record, one with
// an empty comment and one that breaks off after its second field.
TEST_F(UserDialogTest, TheHistoryListsTheLogAndAHeaderClickReversesTheOrder)
{
    const std::string strLog = dir.File("readable.txt");
    {
        std::ofstream out(strLog, std::ios::binary);
        out << "    1\t  1/2/2026\t10:00:00\t                           ADMIN\t        20\tFirst update\n";
        out << "    2\t  1/3/2026\t11:00:00\t                       DEVELOPER\t        40\t\n";
        out << "    3\tcut short\n";
    }
    // The dialog takes the log's path from this setting, so it has to be set before the dialog is
    // constructed.
    SetDefault("Options", "Last group model update readable log file", strLog.c_str());
    std::vector<std::vector<int>> orders;
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateHistory, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption().str(), "Group Model Update Readable Log: " + pHost->sMdlName().str());
        auto* pDlg = dynamic_cast<jnwdGroupModelUpdateListDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        // Fetches the rows anew at each call, so it gives the order at that moment. The n of a row
        // is its place in the file, counted from 0, and does not change with sorting.
        auto Order = [&] {
            std::vector<int> v;
            for (const auto& row : pDlg->Rows()) v.push_back(row.n);
            return v;
        };
        const auto rows = pDlg->Rows();
        ASSERT_EQ(rows.size(), 3u);
        // Cell 1 keeps the padding of the number, while the date, time, user and count come out
        // trimmed. The six fields of the line fill cells 1 to 6.
        const std::string first[] = {"1", "    1", "1/2/2026", "10:00:00", "ADMIN", "20", "First update"};
        for (int c = 0; c < lvcGroupModelUpdateList::kColumns; ++c) EXPECT_EQ(rows[0].astrCells[c], first[c]) << c;
        EXPECT_EQ(rows[1].astrCells[6], "");
        // A short line is kept, not dropped: its second field lands in the date cell and the cells
        // after it stay empty.
        EXPECT_EQ(rows[2].astrCells[2], "cut short");
        EXPECT_EQ(rows[2].astrCells[3], "");
        orders.push_back(Order());
        // Any column: the first click shows the newest first, the next the file's order.
        pDlg->HeaderClick(4);
        // The direction is shared by all columns: the click on column 4 gives 2, 1, 0, and the
        // next one, on column 0, turns it back to 0, 1, 2.
        orders.push_back(Order());
        pDlg->HeaderClick(0);
        orders.push_back(Order());
        d.Press(kCtlUpdateHistoryOpen);
        d.Press(IDOK);
    });
    // Registers the log file as the address that the Open button must ask for. The Pending check
    // below fails if it never does.
    ui.Url(strLog.c_str());
    jnwdGroupModelUpdateListDialog dlg(nullptr, pHost.get());
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(orders, (std::vector<std::vector<int>>{{0, 1, 2}, {2, 1, 0}, {0, 1, 2}}));
}

// A missing log is no error: ReadLog gives no rows for a path that does not exist or for an empty
// one, and the dialog still opens and closes normally, even without a model.
TEST_F(UserDialogTest, AMissingLogGivesAnEmptyHistory)
{
    SetDefault("Options", "Last group model update readable log file", dir.File("none.txt").c_str());
    EXPECT_TRUE(jnwdGroupModelUpdateListDialog::ReadLog(dir.File("none.txt").c_str()).empty());
    EXPECT_TRUE(jnwdGroupModelUpdateListDialog::ReadLog("").empty());
    ScriptedUi ui;
    ui.Dialog(kDlgUpdateHistory, [&](RyDialogDriver& d) {
        auto* pDlg = dynamic_cast<jnwdGroupModelUpdateListDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        EXPECT_TRUE(pDlg->Rows().empty());
        EXPECT_EQ(d.Caption().str(), "Group Model Update History");
        d.Press(IDOK);
    });
    jnwdGroupModelUpdateListDialog dlg(nullptr, nullptr);
}
