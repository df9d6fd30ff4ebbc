// The small object dialogs in the program on the sample, logged in: the find and replace
// texts, the type of a dropped object, and the permissions of one object.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/dialogs/jnobjpermdlg.h"
#include "program/main/dialogs/jnwinfinddlg.h"
#include "program/main/dialogs/objectdetailspages.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rymenu.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/objdetails.h"
#include "resources/ids/ui/objdialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Drives the object dialogs with scripted answers and checks both what the caller gets back and
// what the model keeps. Start logs a user in and finds the open object browser; Find reads
// entities out of that browser, so it has to follow Start. Scripts are queued on a ScriptedUi
// before the dialog is opened, since a dialog object runs its dialog inside its constructor. Where
// a test checks that Pending is zero afterwards, it proves that the queued scripts were used.
// TearDown then closes what Start opened.
class ObjectDialogsTest : public SampleTest {
protected:
    void Start(const char* pszUser)
    {
        // The app is stored before the first assertion, so TearDown still ends it when a later
        // step of the start fails.
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(LogInByMenu(m_pApp->pkMainFrame, pszUser), nullptr);
        // The palette list can hold closed windows and other kinds of palette, so both are
        // filtered out. There is no break: with several open browsers the last one listed is kept.
        for (JnWinPalette* p : m_pApp->pkMainFrame->rkGetPaletteWins())
            if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p); pBrowser && !p->fIsClosed())
                m_pBrowser = pBrowser;
        ASSERT_NE(m_pBrowser, nullptr);
    }
    void TearDown() override
    {
        // Without an app, as when Start was not reached, there is nothing to take down.
        if (!m_pApp) return;
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        // A null or different frame makes the cast give null. The model and window steps are then
        // skipped, but ExitInstance still runs. It comes last because the steps before it reach
        // the frame through the app.
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp->ExitInstance();
    }
    // The entity of that name, as the browser's entities list it.
    JnObj* Find(const char* pszName)
    {
        // The init event goes first and the command second, the order in which opening a menu and
        // picking an item would deliver them.
        MenuInitEvt init(nullptr);
        m_pBrowser->Dispatch(init);
        MenuCommandEvt show(kCmdShowEntities, 0);
        m_pBrowser->Dispatch(show);
        // The match is exact, including case, and the first one wins. The static cast relies on
        // this browser's tree holding JnBrowserEntry objects. Without a match the result is null,
        // which the tests assert on before using it.
        for (JnBoxEntry* p : m_pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), pszName) == 0) return static_cast<JnBrowserEntry*>(p)->pkGetRealObject();
        return nullptr;
    }
    // The developer, owner of the entity, gives it to the administrator, as the Security page does.
    static void GiveToAdmin(JnObj* pObj)
    {
        // The ASSERT macros leave by a plain return, so this helper has to return void.
        JnMetaData* pMeta = JnAppMetaData();
        ASSERT_NE(pMeta, nullptr);
        JnUser* pAdmin = nullptr;
        for (JnUser* p : pMeta->Users().Elements())
            if (std::strcmp(p->pszGetName(), "ADMIN") == 0) pAdmin = p;
        ASSERT_NE(pAdmin, nullptr);
        JnLocalMdl* pMdl = JnAppLocalMdl();
        // The session's user must be neither ADMIN nor an administrator. Otherwise the new owner
        // would be the user himself, or a user with administrator rights, and the tests for locked
        // boxes would prove nothing.
        ASSERT_NE(pMdl->rsurGetUserSur(), pAdmin->iGetId());
        ASSERT_FALSE(pMdl->fIsAdmin(pMdl->rsurGetUserSur()));
        ASSERT_TRUE(pObj->fSetOwner(pAdmin));
    }
    static std::vector<int> Permissions(JnObj* pObj)
    {
        // The order owner, group, all is relied on by the tests: indexes 0, 1 and 2 are compared
        // with boxes 1220, 1096 and 1227. A vector also lets two whole sets be compared with one
        // ==.
        int fOwner = 0, fGroup = 0, fAll = 0;
        pObj->GetPermission(fOwner, fGroup, fAll);
        return {fOwner, fGroup, fAll};
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Borrowed from the frame's palettes, not owned here; null until Start has found an open
    // browser.
    JnWinObjectBrowser* m_pBrowser = nullptr;
};

TEST_F(ObjectDialogsTest, FindAndReplaceGiveBackAtMost127CharactersAndTheDropTypeItsChoice)
{
    Start("DEVELOPER");
    Window* pFrame = m_pApp->pkMainFrame;
    const std::string strLong(300, 'x');
    struct Case {
        std::string strTyped;
        // With OK, 8 characters come back unchanged, 300 are cut to the first 127, and an emptied
        // field gives an empty text rather than the initial "before".
        std::string strBack;
    } cases[] = {{"Customer", "Customer"}, {strLong, strLong.substr(0, 127)}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strTyped.size());
        // A new script queue for each round, so the Pending check at the end counts this round
        // alone.
        ScriptedUi ui;
        ui.Dialog(kDlgFindText, [&](RyDialogDriver& d) {
            // The comparison is exact, so the trailing blank is part of the expected caption.
            EXPECT_EQ(d.Caption().str(), "Find ");
            EXPECT_EQ(d.Text(kCtlFindTextFind).str(), "before");
            d.Type(kCtlFindTextFind, c.strTyped.c_str());
            d.Press(IDOK);
        });
        ui.Dialog(kDlgFindReplaceText, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlFindTextFind).str(), "old");
            EXPECT_EQ(d.Text(kCtlFindTextReplace).str(), "new");
            d.Type(kCtlFindTextFind, c.strTyped.c_str());
            d.Type(kCtlFindTextReplace, (c.strTyped + "!").c_str());
            d.Press(IDOK);
        });
        // The dialogs are built in the order in which their scripts were queued. When this line is
        // done the dialog has already been answered, and the object just holds the result.
        JnWinFindTextDialog find(pFrame, "before");
        EXPECT_EQ(find.GetFindText(), c.strBack);
        JnWinFindReplaceTextDialog replace(pFrame, "old", "new");
        EXPECT_EQ(replace.GetFindText(), c.strBack);
        // The "!" shows that both fields are cut separately. "Customer!" has 9 characters and
        // survives whole, the empty text gives "!", and for 300 characters the "!" is number 301
        // and falls off, leaving 127 x.
        EXPECT_EQ(replace.GetReplaceText(), (c.strTyped + "!").substr(0, 127));
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Cancel gives the caller's text back.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgFindText, [&](RyDialogDriver& d) {
            d.Type(kCtlFindTextFind, "changed");
            d.Press(IDCANCEL);
        });
        JnWinFindTextDialog find(pFrame, "kept");
        EXPECT_EQ(find.Result(), IDCANCEL);
        EXPECT_EQ(find.GetFindText(), "kept");
    }
    // The drop type: the names in order, the first selected; OK gives the selected one.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlDropTypePrompt).str(), "Drop object Customer as :");
            ASSERT_EQ(d.Count(kCtlDropTypes), 3);
            EXPECT_EQ(d.ItemText(kCtlDropTypes, 0).str(), "Entity");
            EXPECT_EQ(d.ItemText(kCtlDropTypes, 2).str(), "Field");
            EXPECT_EQ(d.CurrentIndex(kCtlDropTypes), 0);
            // Index 2 differs from the preselected 0, so "Field" can come back only if the choice
            // was really read.
            d.Choose(kCtlDropTypes, 2);
            d.Press(IDOK);
        });
        ui.Dialog(kDlgDropType, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        JnWinGetDropTypeDialog chosen(pFrame, "Customer", {"Entity", "View", "Field"});
        EXPECT_EQ(chosen.GetTypeName(), "Field");
        JnWinGetDropTypeDialog cancelled(pFrame, "Customer", {"Entity", "View"});
        // Cancel gives an empty name, not that of the preselected first entry, so a caller can
        // tell it from a choice.
        EXPECT_EQ(cancelled.GetTypeName(), "");
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(ObjectDialogsTest, PermissionsAreWrittenAndLoggedOnlyWhenABoxWasTouched)
{
    Start("ADMIN");
    JnObj* pObj = Find("Product");
    ASSERT_NE(pObj, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    // Read before a dialog opens: it is the expected state of the three boxes and the baseline for
    // both rounds below.
    const std::vector<int> before = Permissions(pObj);
    char szName[JnObj::kNameBufLen] = "";
    pObj->pszGetFullName(szName);
    // OK without touching a box writes nothing and logs nothing.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgObjectPermissions, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(1499).str(), szName);
            EXPECT_EQ(d.Text(1533).str(), NameUser(pObj->rsurGetUserSur()));
            JnUser* pGroup = pObj->pkGetGroup();
            // An object without a group must show an empty text, not a placeholder.
            EXPECT_EQ(d.Text(1486).str(), pGroup ? NameUser(pGroup->iGetId()) : "");
            EXPECT_EQ(d.isChecked(1220), before[0]);
            EXPECT_EQ(d.isChecked(1096), before[1]);
            EXPECT_EQ(d.isChecked(1227), before[2]);
            EXPECT_TRUE(d.isEnabled(1227));
            d.Press(IDOK);
        });
        JnObjPermissionDialog dlg(m_pApp->pkMainFrame, pObj);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_FALSE(dlg.NeedUpdate());
    }
    EXPECT_EQ(Permissions(pObj), before);
    // This zero is the starting point for the count of 1 after the second round.
    EXPECT_EQ(CountStoredMessages(*m_pApp, "1410"), 0);
    // The administrator grants everybody: the change is logged once.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgObjectPermissions, [&](RyDialogDriver& d) {
            // Sets the box to the opposite of its present state, so there is a real change
            // whatever the sample holds: 0 becomes checked and 1 becomes cleared.
            d.Check(1227, !before[2]);
            d.Press(IDOK);
        });
        JnObjPermissionDialog dlg(m_pApp->pkMainFrame, pObj);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The negation gives exactly 0 or 1, so the stored permission has to be that value and not
    // just something nonzero.
    EXPECT_EQ(Permissions(pObj)[2], !before[2]);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "1410"), 1);
    EXPECT_TRUE(pMdl->fHasBeenChanged());
}

TEST_F(ObjectDialogsTest, ADeveloperCannotChangeThePermissionsOfTheAdministratorsObject)
{
    Start("DEVELOPER");
    JnObj* pObj = Find("Product");
    ASSERT_NE(pObj, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    GiveToAdmin(pObj);
    // Read after the change of owner, so the final comparison covers the dialog's effect alone.
    const std::vector<int> before = Permissions(pObj);
    ScriptedUi ui;
    ui.Dialog(kDlgObjectPermissions, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(1533).str(), "ADMIN");
        for (int iId : {1220, 1096, 1227}) EXPECT_FALSE(d.isEnabled(iId)) << iId;
        // OK rather than Cancel: even the confirming way out must leave the permissions as they
        // were.
        d.Press(IDOK);
    });
    JnObjPermissionDialog dlg(m_pApp->pkMainFrame, pObj);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Permissions(pObj), before);
}

TEST_F(ObjectDialogsTest, TheSecurityPageOfAnotherUsersObjectShowsTheOwnerAloneAndLocked)
{
    Start("DEVELOPER");
    JnObj* pObj = Find("Product");
    ASSERT_NE(pObj, nullptr);
    GiveToAdmin(pObj);
    const std::vector<int> before = Permissions(pObj);
    ScriptedUi ui;
    // An ASSERT inside the script leaves just the script, so this flag tells the test body that
    // the Security page was really reached.
    bool fShown = false;
    ui.DialogCaption(ObjectDetailsCaption(pObj).c_str(), [&](RyDialogDriver& d) {
        auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        // The page is found by its template, not by its position. It has to be made active first,
        // because the cast below takes the active page and gives null for one of another type.
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            if (pSheet->GetPage(i)->GetTemplateID() == kDlgObjDetailsSecurity) pSheet->SetActivePage(i);
        auto* pPage = dynamic_cast<ObjectDetailsSecurityPage*>(pSheet->GetActivePage());
        ASSERT_NE(pPage, nullptr);
        fShown = true;
        EXPECT_EQ(pPage->Owners().GetCount(), 1);
        EXPECT_TRUE(pPage->Owners().GetCurrentItem() == pObj->pkGetUser());
        EXPECT_FALSE(pPage->Owners().isEnabled());
        for (int iId : {kCtlDetailsPermUser, kCtlDetailsPermGroup, kCtlDetailsPermWorld, kCtlDetailsFromUser,
                        kCtlDetailsFromObject})
            EXPECT_FALSE(Control(pPage, iId).isEnabled()) << iId;
        d.Press(IDOK);
    });
    // The sheet is opened through the repository's callback, and the script has run by the time
    // the call returns.
    pkRepoCallbacks()->fShowObjectDetails(pObj, m_pApp->pkMainFrame);
    EXPECT_TRUE(fShown);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Permissions(pObj), before);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "1410"), 0);
}

} // namespace
