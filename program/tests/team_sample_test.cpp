// The sample shared by its team, in the started program on a copy of the sample: TESTER makes
// a local model with File > New, extracts the group model, changes Customer's narrative on the
// Narrative page of the details sheet and updates; DEVELOPER, in his own model, extracts and
// reads the change. The objects are DEVELOPER's, open to his group TEAM; ADMIN, in no group, may
// not change them.
#include "program/tests/grpmdlwin_rows.h"
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {
// A single line of ASCII, so the stored text and the text of the edit can both be compared with it
// directly. The narrative it replaces has a line break, a tab and quotes.
constexpr char kChanged[] = "A person or a company that places orders; TESTER checked it.";

class TeamSampleTest : public SampleTest {
protected:
    // The base class goes first, as its m_dir has to be ready for the path. The profile file lies
    // in that folder, which keeps the program's settings out of the user's own.
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    }
    void TearDown() override
    {
        // The program ends while this test's profile file is still set; only then is the setting
        // taken back.
        Stop();
        RySetProfileFile(nullptr);
    }
    void Stop()
    {
        // The test calls this between its two sessions and TearDown calls it again, so a call
        // without a program does nothing.
        if (!m_pApp) return;
        // The group model window goes first, if there is one, then the local model and the other
        // windows, and the program object last. frame() reads m_pApp, so the reset cannot come
        // earlier.
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        frame().fCloseLocalMDL(0);
        frame().CleanUpWindows();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    static void Command(Window& win, int iId)
    {
        // The init event comes first, as when a user opens the menu, so the window can set the
        // state of its items before the command arrives.
        MenuInitEvt init(win.GetMenu());
        win.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // Extract All on the group model window's host row.
    static void ExtractAll(JnWinGrpMdlWin& win)
    {
        // The row has to be selected before the init event, because the state of Extract All is
        // checked right after it. A failed assertion leaves only this helper, not the test that
        // called it.
        SelectGridRows(win.Grid(), {0});
        MenuInitEvt init(win.GetMenu());
        win.Dispatch(init);
        ASSERT_TRUE(win.GetMenu()->isEnabled(kCmdExtractAll));
        MenuCommandEvt extract(kCmdExtractAll, 0);
        win.Dispatch(extract);
    }
    // The object browser on the entities, Customer chosen: its object.
    JnObj* ChooseCustomer()
    {
        frame().InvokeBrowser();
        // Cleared before the search, since after a restart the pointer would still be that of the
        // earlier program's window. Closed palettes are passed over, and without an open browser
        // the result is null.
        m_pBrowser = nullptr;
        for (JnWinPalette* p : frame().rkGetPaletteWins())
            if (auto* pFound = dynamic_cast<JnWinObjectBrowser*>(p); pFound && !p->fIsClosed()) m_pBrowser = pFound;
        if (!m_pBrowser) return nullptr;
        // Switches the browser to entities before its tree is searched for the name.
        Command(*m_pBrowser, kCmdShowEntities);
        for (JnBoxEntry* p : m_pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Customer") == 0) {
                // The selection is what the Details command acts on later, so OnNarrativePage
                // needs a successful ChooseCustomer before it.
                m_pBrowser->rkGetBox().SetCurrentSelected(p);
                return static_cast<JnBrowserEntry*>(p)->pkGetRealObject();
            }
        return nullptr;
    }
    // Details of the chosen object on its Narrative page, the step acting on the page's edit;
    // then OK.
    void OnNarrativePage(const std::function<void(QWidget* pEdit)>& fnStep)
    {
        ScriptedUi ui;
        // The script is set up before the command, because the dialog opens and ends inside
        // Command. That is also why the step may be captured by reference.
        ui.DialogCaption("Details for Entity: Customer", [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            // The page is found by its template and not by its position, so the order of the pages
            // does not matter. The assertion after it checks that the sheet really turned to it.
            for (int i = 0; i < pSheet->GetPageCount(); ++i)
                if (pSheet->GetPage(i)->GetTemplateID() == kDlgObjDetailsNarrative) pSheet->SetActivePage(i);
            RyPropertyPageWindow* pPage = pSheet->GetActivePage();
            ASSERT_NE(pPage, nullptr);
            ASSERT_EQ(pPage->GetTemplateID(), kDlgObjDetailsNarrative);
            QWidget* pEdit = Control(pPage, kCtlDetailsNarrative).Handle();
            ASSERT_TRUE(qobject_cast<QPlainTextEdit*>(pEdit)) << "the narrative is no multi-line edit";
            fnStep(pEdit);
            // Lets Qt handle what the step has typed before OK takes over the text. OK is skipped
            // if the step has already ended the dialog.
            QApplication::processEvents();
            if (!d.isEnded()) d.Press(IDOK);
        });
        Command(*m_pBrowser, kCmdDetails);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static QPlainTextEdit* Edit(QWidget* pEdit) { return qobject_cast<QPlainTextEdit*>(pEdit); }
    static std::string Narrative(JnObj* pObj)
    {
        // The buffer is passed to the caller, so the unique_ptr frees it. A null object and a
        // missing text both give an empty string.
        std::unique_ptr<char[]> pText(pObj ? pObj->LoadToBuf(LP_NARRATIVE, 0) : nullptr);
        return pText ? pText.get() : "";
    }
    // Goes through the users of the running program's metadata, so the pointers belong to the
    // current session. An unknown name gives null.
    static JnUser* User(const char* pszName)
    {
        for (JnUser* p : pk_APP->pkMetaData->Users().Elements())
            if (std::strcmp(p->pszGetSimpleName(), pszName) == 0) return p;
        return nullptr;
    }
    static size_t Changes(const std::string& strGroup)
    {
        // Counts the lines of the file. An update adds one, so the test compares the count before
        // and after and does not rely on a fixed number.
        const std::string str = ReadFileBytes(strGroup + "/updatID.dat");
        return static_cast<size_t>(std::count(str.begin(), str.end(), '\n'));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinObjectBrowser* m_pBrowser = nullptr;
};
} // namespace

TEST_F(TeamSampleTest, TesterExtractsEditsAndUpdatesAndDevelopersNextExtractShowsTheChange)
{
    // TESTER: File > New logs in, and the new model is his.
    m_pApp = MakeApp();
    ASSERT_TRUE(m_pApp->InitInstance());
    {
        // New runs through message, login, configuration and file choice within one command, so
        // each answer has to be scripted before it is sent. Pending() then shows that none was
        // left over.
        ScriptedUi ui;
        ui.Message("To create a new Local Model you must be logged into a Group Model", IDYES);
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, GroupModel().c_str());
            d.Type(kCtlLoginName, "TESTER");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        ui.Dialog(kDlgModelConfiguration, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.File(m_dir.File("TESTER.mdl").c_str());
        Command(frame(), kCmdNew);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    EXPECT_STREQ(m_pApp->pkLocalMdl->UserName(), "TESTER");
    JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pWin, nullptr);
    ExtractAll(*pWin);

    JnObj* pCustomer = ChooseCustomer();
    ASSERT_NE(pCustomer, nullptr);
    EXPECT_EQ(Narrative(pCustomer), "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
    // DEVELOPER's object, open to the members of his group and no one else.
    JnUser *pDeveloper = User("DEVELOPER"), *pTester = User("TESTER"), *pAdmin = User("ADMIN");
    ASSERT_TRUE(pDeveloper && pTester && pAdmin);
    EXPECT_EQ(pCustomer->pkGetUser(), pDeveloper);
    ASSERT_NE(pCustomer->pkGetGroup(), nullptr);
    EXPECT_STREQ(pCustomer->pkGetGroup()->pszGetSimpleName(), "TEAM");
    // The pointers are compared, not the names: TESTER's group and the object's group are the same
    // object.
    EXPECT_EQ(pTester->pkGetGroup(), pCustomer->pkGetGroup());
    int fOwner = 0, fGroup = 0, fAll = 0;
    pCustomer->GetPermission(fOwner, fGroup, fAll);
    // Owner and group may change the object, others may not. TESTER passes through the group,
    // while ADMIN, who is neither owner nor member, is refused.
    EXPECT_TRUE(fOwner && fGroup && !fAll);
    LONG surAdmin = pAdmin->iGetId(), surTester = pTester->iGetId();
    EXPECT_FALSE(pCustomer->fHasPermission(surAdmin)) << "ADMIN is in no group";
    EXPECT_TRUE(pCustomer->fHasPermission(surTester));

    OnNarrativePage([&](QWidget* pEdit) {
        ASSERT_FALSE(Edit(pEdit)->isReadOnly()) << "TESTER may change DEVELOPER's object";
        // After OK the narrative has to be kChanged alone, so the typing has to replace the old
        // text and not add to it.
        RyTypeText(pEdit, kChanged);
        QApplication::processEvents();
        EXPECT_TRUE(
            pEdit->window()->grab().save(QString::fromStdString(TarnPictureDir() + "/team-tester-narrative.png")));
    });
    // So far the change is only in TESTER's local model; the update below carries it into the
    // group model.
    EXPECT_EQ(Narrative(pCustomer), kChanged);

    // Taken after login and extract, so the difference comes from the update alone.
    const size_t nChanges = Changes(GroupModel());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) {
            d.Type(kCtlUpdateComment, "Customer's narrative, by TESTER");
            d.Press(IDOK);
        });
        ui.Message("Group model 'ORDERS' updated successfully", IDOK);
        // The browser and the details sheet were used last, so the group model window is made
        // active again before its command.
        frame().MDIActivate(pWin);
        Command(*pWin, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Changes(GroupModel()), nChanges + 1);
    // Ends TESTER's session before the second program is made. pWin and pCustomer point into the
    // closed session and are set anew below.
    Stop();

    // DEVELOPER opens his own model, logs in and extracts what changed.
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    EXPECT_STREQ(m_pApp->pkLocalMdl->UserName(), "DEVELOPER");
    pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    // DEVELOPER's model still has the old text, which proves that the new one seen later comes
    // from the extract.
    EXPECT_EQ(Narrative(pCustomer), "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
    pWin = LogInByMenu(m_pApp->pkMainFrame);
    ASSERT_NE(pWin, nullptr);
    ExtractAll(*pWin);
    // The object is looked up again after the extract instead of using the pointer from before it.
    pCustomer = ChooseCustomer();
    ASSERT_NE(pCustomer, nullptr);
    EXPECT_EQ(Narrative(pCustomer), kChanged);
    OnNarrativePage([&](QWidget* pEdit) {
        EXPECT_EQ(Edit(pEdit)->toPlainText().toStdString(), kChanged);
        EXPECT_FALSE(Edit(pEdit)->isReadOnly()) << "DEVELOPER still changes his object";
        EXPECT_TRUE(
            pEdit->window()->grab().save(QString::fromStdString(TarnPictureDir() + "/team-developer-extract.png")));
    });
}
