// The option sheet base over three test pages whose titles sort in another order than they
// are added: the page it opens on with and without a remembered page, switching pages and a
// page that refuses to be left, the OK protocol with pages that were never loaded or cannot
// save, descriptions, the folder check and the file choice.
#include "winbase/dialogs/jnwinpropertysheet.h"

#include "program/main/jnwinmdi.h"
#include "winbase/dialogs/jnlistdlgbox.h"
#include "program/tests/programfixture.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Runs a small property sheet under a scripted user interface and checks what its base class does
// with the pages. RunSheet first registers a step for the dialog, then calls Run(), so the step
// acts inside Show() and has to end the dialog by pressing a button. The pages write their loads
// and saves into one vector owned by the sheet; comparing the whole vector checks the order of
// calls and also the calls that must not happen. The remembered page passes through the stored
// default "Options Type", which tests set before a run or read after it. The last two tests never
// show the sheet and just need its pages.
extern "C" const RyResModule* TarnAppTestResGetModule();

namespace {
constexpr int kSheet = 700;
// The sheet gets this section in its constructor and the tests read and write the same one; with
// two different names they would miss the entry the sheet uses.
constexpr const char* kSection = "Test Options";

class TestPage : public JnWinPropertyPage {
public:
    // The type doubles as the title, so "Paths" is at once the key stored for the page, the text
    // in the list and the name in the events. A description of 0 means the page has none.
    TestPage(JnWinPropertySheet* pSheet, int iId, const char* pszType, unsigned uDescription,
             std::vector<std::string>& events)
        : JnWinPropertyPage(pSheet, iId, pszType, pszType, 0, uDescription), m_events(events)
    {
    }
    void Load() override
    {
        // The page marks itself as loaded. OK is expected to save by this state, and a test reads
        // it through fIsLoaded() to show that a page was never opened.
        SetLoaded(1);
        m_events.push_back(std::string("load ") + rkGetType().c_str());
    }
    int fSave() override
    {
        // Recorded before the answer is given, so a refused save leaves its entry too.
        m_events.push_back(std::string("save ") + rkGetType().c_str());
        return fSaves;
    }
    int fValidate() override { return fLeaves; }
    int fSaves = 1;
    int fLeaves = 1;

private:
    std::vector<std::string>& m_events;
};

// Pages in the order Paths, Colours, Build; the list sorts them Build, Colours, Paths.
class TestSheet : public JnWinPropertySheet {
public:
    explicit TestSheet(Window* pParent) : JnWinPropertySheet(pParent, kSheet, 2000, 2035, 2036, kSection) {}
    void CreatePages() override
    {
        // The order matters: the expected loads begin with Paths because it is added first,
        // although it sorts last. It is also the one page with a description.
        AddPage(pPaths = new TestPage(this, 710, "Paths", kTxtDialogHelpKind, events));
        AddPage(pColours = new TestPage(this, 720, "Colours", 0, events));
        AddPage(pBuild = new TestPage(this, 730, "Build", 0, events));
    }
    // As a sheet of the workbench runs: pages, list, remembered page, modal run.
    int Run()
    {
        // The list can be filled only once the pages exist, and the remembered page is selected
        // before Show(), so a step already finds a current page. Result() is read after the dialog
        // has ended.
        CreatePages();
        RefreshPageList();
        SelectSavedPage();
        Show();
        return Result();
    }
    // Reads the selection of the list, not the current page, so that tests can check that the two
    // agree. Without a selection the result is an empty string.
    RyString SelectedTitle()
    {
        JnBoxEntry* pEntry = pkGetPageList()->GetCurrentSelected();
        return pEntry ? RyString(pEntry->pszGetName()) : RyString();
    }
    std::vector<std::string> events;
    // The page pointers are null until CreatePages() has run, which is why tests change a page's
    // answers inside the step and not before Run().
    TestPage* pPaths = nullptr;
    TestPage* pColours = nullptr;
    TestPage* pBuild = nullptr;
};

class PropertySheetBaseTest : public StartedProgramTest {
protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        // The module is added only while the dialog cannot be found, so a later test in the same
        // process does not add it again.
        if (!RyFindResDialog(kSheet)) RyAddResourceModule(TarnAppTestResGetModule());
    }
    std::string SavedType()
    {
        char sz[64];
        GetDefault(kSection, "Options Type", "<none>", sz);
        return sz;
    }
    // Runs the sheet; the step acts while it is up.
    int RunSheet(TestSheet& sheet, const std::function<void(RyDialogDriver&)>& fnStep)
    {
        ScriptedUi ui;
        ui.Dialog(kSheet, [&](RyDialogDriver& d) { fnStep(d); });
        return sheet.Run();
    }
};
} // namespace

TEST_F(PropertySheetBaseTest, TheSheetOpensOnTheRememberedPageOrOnTheFirstSortedTitle)
{
    struct Case {
        const char* pszSaved; // null: no entry
        const char* pszCurrent;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        // The first page added is applied first, then the first sorted title takes over.
        {nullptr, "Build", {"load Paths", "load Build"}},
        {"Colours", "Colours", {"load Colours"}},
        {"Paths", "Paths", {"load Paths"}},
        // A key of no page falls back to the first title.
        {"Gone", "Build", {"load Paths", "load Build"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSaved ? c.pszSaved : "none");
        // Written on every pass, so that no case sees the key of the one before. The sheet is new
        // as well and starts with no events.
        SetDefault(kSection, "Options Type", c.pszSaved);
        TestSheet sheet(&frame());
        RunSheet(sheet, [&](RyDialogDriver& d) {
            ASSERT_NE(sheet.pkGetCurrentPage(), nullptr);
            EXPECT_EQ(sheet.pkGetCurrentPage()->rkGetTitle(), RyString(c.pszCurrent));
            EXPECT_EQ(sheet.SelectedTitle(), RyString(c.pszCurrent));
            EXPECT_TRUE(sheet.pkGetCurrentPage()->fIsShown());
            EXPECT_TRUE(sheet.pkGetCurrentPage()->isVisible());
            // With no entry, Paths is loaded first and Build then takes over, so Paths must have
            // been hidden again although it stays loaded.
            for (TestPage* p : {sheet.pPaths, sheet.pColours, sheet.pBuild})
                if (p != sheet.pkGetCurrentPage()) {
                    EXPECT_FALSE(p->isVisible()) << p->rkGetTitle().c_str();
                }
            EXPECT_EQ(sheet.events, c.loads);
            d.Press(IDCANCEL);
        });
    }
}

TEST_F(PropertySheetBaseTest, OkRemembersTheCurrentPageAndSavesOnlyTheLoadedPages)
{
    // No entry is set here: the expected loads, Paths and then Build, hold only when no page is
    // remembered.
    TestSheet sheet(&frame());
    EXPECT_EQ(RunSheet(sheet,
                       [&](RyDialogDriver& d) {
                           EXPECT_EQ(d.ItemText(2000, 0), RyString("Build"));
                           EXPECT_EQ(d.ItemText(2000, 2), RyString("Paths"));
                           // Index 2 is Paths in the sorted list. It was loaded on opening, so
                           // choosing it adds no second "load Paths".
                           d.Choose(2000, 2);
                           EXPECT_EQ(sheet.pkGetCurrentPage(), sheet.pPaths);
                           EXPECT_FALSE(sheet.pBuild->isVisible());
                           EXPECT_TRUE(sheet.pPaths->isVisible());
                           d.Press(IDOK);
                       }),
              1);
    EXPECT_EQ(SavedType(), "Paths");
    // Colours was never shown: it is neither loaded nor saved.
    EXPECT_EQ(sheet.events, (std::vector<std::string>{"load Paths", "load Build", "save Paths", "save Build"}));
}

TEST_F(PropertySheetBaseTest, CancelSavesNothingAndRemembersNothing)
{
    // The entry differs from the page chosen below, so a Cancel that stored the current page would
    // show up as "Build".
    SetDefault(kSection, "Options Type", "Colours");
    TestSheet sheet(&frame());
    RunSheet(sheet, [&](RyDialogDriver& d) {
        d.Choose(2000, 0);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(SavedType(), "Colours");
    EXPECT_EQ(sheet.events, (std::vector<std::string>{"load Colours", "load Build"}));
}

TEST_F(PropertySheetBaseTest, APageThatRefusesToBeLeftKeepsTheSelectionButNotTheOk)
{
    SetDefault(kSection, "Options Type", "Colours");
    TestSheet sheet(&frame());
    EXPECT_EQ(RunSheet(sheet,
                       [&](RyDialogDriver& d) {
                           sheet.pColours->fLeaves = 0;
                           d.Choose(2000, 0);
                           EXPECT_EQ(sheet.pkGetCurrentPage(), sheet.pColours);
                           EXPECT_EQ(sheet.SelectedTitle(), RyString("Colours"));
                           EXPECT_TRUE(sheet.pColours->isVisible());
                           // The page being left is asked before the new one is loaded, so a
                           // refusal leaves Build untouched.
                           EXPECT_FALSE(sheet.pBuild->fIsLoaded());
                           // The refusal only shows the message log: OK still completes.
                           d.Press(IDOK);
                       }),
              1);
    EXPECT_EQ(sheet.events, (std::vector<std::string>{"load Colours", "save Colours"}));
}

TEST_F(PropertySheetBaseTest, APageThatCannotSaveBecomesCurrentAndKeepsTheSheetOpen)
{
    TestSheet sheet(&frame());
    EXPECT_EQ(
        RunSheet(sheet,
                 [&](RyDialogDriver& d) {
                     // Paths is loaded but not current, as the sheet opened on Build. The failed
                     // save therefore has to switch the page, not merely stay on it.
                     sheet.pPaths->fSaves = 0;
                     d.Press(IDOK);
                     EXPECT_FALSE(d.isEnded());
                     EXPECT_EQ(sheet.pkGetCurrentPage(), sheet.pPaths);
                     EXPECT_EQ(sheet.SelectedTitle(), RyString("Paths"));
                     EXPECT_TRUE(sheet.pPaths->isVisible());
                     // Pages after it were not saved in that attempt.
                     EXPECT_EQ(sheet.events, (std::vector<std::string>{"load Paths", "load Build", "save Paths"}));
                     sheet.pPaths->fSaves = 1;
                     d.Press(IDOK);
                 }),
        1);
    // Nobody chose Paths: the failed save made it current, and the second OK remembered it.
    EXPECT_EQ(SavedType(), "Paths");
}

TEST_F(PropertySheetBaseTest, TheDescriptionLineShowsTheCurrentPagesStringOrNothing)
{
    TestSheet sheet(&frame());
    RunSheet(sheet, [&](RyDialogDriver& d) {
        EXPECT_EQ(sheet.GetDescriptionText(), RyString(""));
        d.Choose(2000, 2);
        EXPECT_EQ(sheet.GetDescriptionText(), RyString(RyResText(kTxtDialogHelpKind)));
        // Going from a page with a description to one without shows that the old text is cleared.
        d.Choose(2000, 1);
        EXPECT_EQ(sheet.GetDescriptionText(), RyString(""));
        d.Press(IDCANCEL);
    });
}

TEST_F(PropertySheetBaseTest, TheFolderCheckBeepsAndLogsOnlyForANamedMissingFolder)
{
    struct Case {
        std::string strText;
        int fResult;
        int fLogged;
    };
    // The beep follows the result alone. Empty text fails with one beep and no warning, a missing
    // folder fails with one beep and one warning, and the existing folder gives neither.
    const Case cases[] = {
        {"", 0, 0},
        {m_dir.File("missing"), 0, 1},
        {m_dir.File(""), 1, 0},
    };
    TestSheet sheet(&frame());
    sheet.CreatePages();
    SingleLineEdit edit(sheet.pPaths, 711);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strText);
        // Made anew for each case because beeps are compared as a total, while warnings are
        // compared as the difference from the count before the check.
        ScriptedUi ui;
        const int32_t lWarnings = m_pApp->pkErrStore->lGetWarning();
        edit.SetText(c.strText.c_str());
        EXPECT_EQ(sheet.pPaths->fCheckDirExists(&edit), c.fResult);
        EXPECT_EQ(ui.iBeeps, c.fResult ? 0 : 1);
        EXPECT_EQ(m_pApp->pkErrStore->lGetWarning() - lWarnings, c.fLogged);
        // The last error id is compared only when this case logged something; otherwise it would
        // say nothing about this case.
        if (c.fLogged) {
            EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgGrpDirInaccessible);
        }
    }
}

TEST_F(PropertySheetBaseTest, ACancelledFileChoiceGivesNothingAndForgetsTheInitialFile)
{
    TestSheet sheet(&frame());
    sheet.CreatePages();
    ScriptedUi ui;
    std::string strInitial;
    // The empty answer stands for a cancelled choice. The initial file is copied inside the
    // handler because the global is null again once BrowseForFile() returns.
    ui.File("", [&](const RyFileRequest& request) {
        strInitial = pszJNDialogIniFile ? pszJNDialogIniFile : "<null>";
        EXPECT_EQ(request.strTitle, "Pick");
    });
    // Both answers are queued before the first call and used in order: the first call gets the
    // cancel, the second this path.
    ui.File("/tmp/chosen.exe");
    EXPECT_EQ(sheet.pPaths->BrowseForFile("EXE files (*.EXE)|*.exe|", "start.exe", "Pick"), RyString(""));
    EXPECT_EQ(strInitial, "start.exe");
    EXPECT_EQ(pszJNDialogIniFile, nullptr);
    EXPECT_EQ(sheet.pPaths->BrowseForFile("EXE files (*.EXE)|*.exe|", "", "Pick"), RyString("/tmp/chosen.exe"));
    // The global is reset after a successful choice too, not just after a cancelled one.
    EXPECT_EQ(pszJNDialogIniFile, nullptr);
}
