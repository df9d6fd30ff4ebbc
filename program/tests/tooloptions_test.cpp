// The general options: each page filled from the profile and the integer options and
// written back, the edge cases of their values as tables, the auto-save timer, the logging
// warnings passed on to the open model, the restart message of the panel style only, the
// printing font, and Cancel or an unvisited page writing nothing.
#include "program/main/locator/rytoolopt.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/tooloptions.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>

#include <functional>
#include <string>

namespace {
std::string Entry(const char* pszSection, const char* pszKey)
{
    char sz[256];
    GetDefault(pszSection, pszKey, "<none>", sz);
    return sz;
}

// Runs the real sheet modally and acts on it from a scripted step. RunPage is enough when the
// sheet is the one dialog; a test that expects a further box or font dialog passes its own
// ScriptedUi to RunPageWith.
class ToolOptionsTest : public StartedProgramTest {
protected:
    // Runs General Options; the step sees the page of that template once it is shown.
    void RunPage(int iPage, const std::function<void(RyToolOptSheet&, RyWinPropertyPage&)>& fnStep, int iButton = IDOK)
    {
        ScriptedUi ui;
        RunPageWith(ui, iPage, fnStep, iButton);
    }
    // The expectations of what the page shows while it is up are added after the sheet's.
    void RunPageWith(ScriptedUi& ui, int iPage, const std::function<void(RyToolOptSheet&, RyWinPropertyPage&)>& fnStep,
                     int iButton = IDOK, const std::function<void()>& fnExpect = {})
    {
        // The step uses this sheet by reference, which holds because Show runs and returns while
        // the sheet is in scope.
        RyToolOptSheet sheet(&frame(), 0, nullptr, 1, 0);
        ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
            // The page is found by its template id and not by its position. If no page has that
            // id, the active page stays as it was and the check below fails.
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateID() == iPage) sheet.SetActivePage(i);
            auto* pPage = static_cast<RyWinPropertyPage*>(sheet.GetActivePage());
            ASSERT_EQ(pPage->GetTemplateID(), iPage);
            fnStep(sheet, *pPage);
            d.Press(iButton);
        });
        // These are queued behind the sheet's own expectation but before Show, since the dialogs
        // they answer appear while Show is still running.
        if (fnExpect) fnExpect();
        sheet.Show();
    }
    // The whole file is read as bytes, so comparing two readings reveals a change to any entry,
    // not just to those a test thinks of.
    std::string Profile() { return ReadFileBytes(m_strProfile); }
    void SetUp() override
    {
        // The base class starts the program first; the path of the profile is asked for after
        // that, when the test's own profile is in use.
        StartedProgramTest::SetUp();
        RyString strPath;
        RyGetProfileFile(strPath, nullptr);
        m_strProfile = strPath.c_str();
    }
    std::string m_strProfile;
};

int Checked(Window& page, int iId) { return CheckBox(&page, iId).isChecked(); }
int Selected(Window& page, int iId) { return RadioButton(&page, iId).isChecked(); }
} // namespace

TEST_F(ToolOptionsTest, TheSheetHasItsPagesInOrderUnderItsCaption)
{
    // The sheet is not shown here: its pages, their titles and its caption are in place once it is
    // constructed.
    RyToolOptSheet sheet(&frame(), 0, nullptr, 1, 0);
    ASSERT_EQ(sheet.GetPageCount(), 6);
    EXPECT_EQ(sheet.GetCaption(), RyString("General Options"));
    const int ids[] = {kDlgToolOptGeneral, kDlgToolOptActionDiagram,  kDlgToolOptFormat,
                       kDlgToolOptMouse,   kDlgToolOptImpactAnalysis, kDlgToolOptOther};
    const char* titles[] = {"General", "Action Diagram", "Format", "Mouse", "Impact Analysis", "Other"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet.GetPage(i)->GetTemplateID(), ids[i]);
        EXPECT_EQ(sheet.GetPage(i)->GetTitle(), RyString(titles[i]));
    }
}

TEST_F(ToolOptionsTest, TheConfirmationOptionSelectsItsButtonAndStaysWithoutOne)
{
    struct Case {
        int iStored;
        int iShown; // control id; 0 for none
        int iSaved;
    };
    // The stored value does not follow the order of the button ids: 1 selects 20061 and 2 selects
    // 20060. The value 7 has no button, so none is selected, and OK must leave 7 in place instead
    // of replacing it with a default.
    const Case cases[] = {{0, 20059, 0}, {1, 20061, 1}, {2, 20060, 2}, {7, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iStored);
        JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, c.iStored);
        RunPage(kDlgToolOptGeneral, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
            // All three buttons are compared, which proves that the others are off as well as that
            // the right one is on.
            for (int iId : {20059, 20060, 20061}) EXPECT_EQ(Selected(page, iId), iId == c.iShown) << iId;
        });
        EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE), c.iSaved);
        // The option in memory and its entry in the profile are written together, so both are
        // checked.
        EXPECT_EQ(GetDefault("Integer Options", "Confirm Object Creation", -1), c.iSaved);
    }
}

TEST_F(ToolOptionsTest, TheWidestPermissionShowsAndTheButtonsAreSavedAsOptions)
{
    struct Case {
        int aiStored[3];
        int iShown;
        int aiSaved[3];
    };
    // The last option that is set decides: with 1, 1, 0 the second button shows, and saving clears
    // the first, leaving 0, 1, 0. With none set the first button shows and is then saved as 1, so
    // after OK exactly one option is set.
    const Case cases[] = {
        {{0, 0, 0}, 20062, {1, 0, 0}},
        {{1, 1, 0}, 20063, {0, 1, 0}},
        {{0, 1, 1}, 20064, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iShown);
        // The three options are reached by adding 0, 1 and 2 to the first, so their numbers have
        // to stay consecutive.
        for (int i = 0; i < 3; ++i) JnIntOptions::SetIntOption(JN_OPT_PERM_USER + i, c.aiStored[i]);
        RunPage(kDlgToolOptGeneral, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
            for (int iId : {20062, 20063, 20064}) EXPECT_EQ(Selected(page, iId), iId == c.iShown) << iId;
        });
        for (int i = 0; i < 3; ++i) EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_PERM_USER + i), c.aiSaved[i]) << i;
    }
}

TEST_F(ToolOptionsTest, TheGeneralPageSavesToolsCopiesAndTheAutoSaveIntervalAtOnce)
{
    // The option is a sum of bits, one for each box: 5 is 1 + 4, so 20485 and 20486 are checked.
    // Clearing 20485 takes away 1 and checking 20484 adds 2, which gives the 6 expected below.
    JnIntOptions::SetIntOption(JN_OPT_STARTUP_TOOLS, 5);
    RunPage(kDlgToolOptGeneral, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
        EXPECT_TRUE(Checked(page, 20485));
        EXPECT_FALSE(Checked(page, 20484));
        EXPECT_TRUE(Checked(page, 20486));
        EXPECT_TRUE(Checked(page, 20089));
        EXPECT_NE(CheckBox(&page, 20089).GetText().str().find("opn"), std::string::npos);
        EXPECT_NE(CheckBox(&page, 20090).GetText().str().find("bak"), std::string::npos);
        EXPECT_EQ(SingleLineEdit(&page, 20092).GetText(), RyString("0"));
        CheckBox(&page, 20485).SetChecked(0);
        CheckBox(&page, 20484).SetChecked(1);
        CheckBox(&page, 20089).SetChecked(0);
        SingleLineEdit(&page, 20092).SetText("12");
    });
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_STARTUP_TOOLS), 6);
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 12);
    // The running timer must have the new interval as soon as the sheet closes, with no restart
    // between.
    ASSERT_NE(frame().GetAutoSaveTimer(), nullptr);
    EXPECT_EQ(frame().GetAutoSaveTimer()->GetInterval(), 12);
    EXPECT_EQ(Entry("Options", "Make Open Copy"), "0");
    // The step did not touch this setting, and its entry is written too: OK saves the visited page
    // as a whole and not just what was changed.
    EXPECT_EQ(Entry("Options", "Make Save Copy"), "1");
    EXPECT_EQ(Entry("Integer Options", "AutoSave Interval"), "12");

    // A text that is no number leaves the option and the timer alone.
    RunPage(kDlgToolOptGeneral,
            [&](RyToolOptSheet&, RyWinPropertyPage& page) { SingleLineEdit(&page, 20092).SetText("soon"); });
    // The stored 12 stays, where reading "soon" as 0 would have changed the interval.
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL), 12);
    EXPECT_EQ(frame().GetAutoSaveTimer()->GetInterval(), 12);
}

TEST_F(ToolOptionsTest, TheMouseActionSelectsItsButtonAndAStrangeValueNone)
{
    struct Case {
        const char* pszStored;
        int iShown;
        const char* pszSaved;
    };
    // A missing entry and the text "x" both count as action 1. The number 9 selects no button, and
    // OK then writes 1, unlike the confirmation option, which keeps a value that has no button.
    const Case cases[] = {
        {nullptr, 20247, "1"}, {"3", 20249, "3"}, {"4", 20250, "4"}, {"x", 20247, "1"}, {"9", 0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStored ? c.pszStored : "none");
        SetDefault("TreeBox", "DoubleClick Action", c.pszStored);
        RunPage(kDlgToolOptMouse, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
            // The value 9 is paired with 0, which is none of these ids, so for it every button is
            // expected to be off.
            for (int iId : {20247, 20248, 20249, 20250}) EXPECT_EQ(Selected(page, iId), iId == c.iShown) << iId;
        });
        EXPECT_EQ(Entry("TreeBox", "DoubleClick Action"), c.pszSaved);
    }
}

TEST_F(ToolOptionsTest, TheExpansionLevelShowsAllForZeroAndNothingForOtherNumbers)
{
    struct Case {
        const char* pszStored;
        int iShown;
        const char* pszChoose; // null: left as shown
        const char* pszSaved;
    };
    // Levels 1 to 3 are at positions 0 to 2 and "All", stored as 0, is at position 3; so "2" shows
    // position 1, and choosing "All" there saves "0". Levels 5 and 9 are not in the list: nothing
    // is selected, and OK writes an empty text.
    const Case cases[] = {
        {nullptr, 0, nullptr, "1"}, {"0", 3, nullptr, "0"}, {"2", 1, "All", "0"},
        {"5", -1, nullptr, ""},     {"9", -1, nullptr, ""}, {"3", 2, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStored ? c.pszStored : "none");
        SetDefault("Dependency Browser", "Initial Expansion Level", c.pszStored);
        RunPage(kDlgToolOptImpactAnalysis, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
            ComboBox combo(&page, 20333);
            EXPECT_EQ(combo.GetCount(), 4);
            EXPECT_EQ(combo.GetCurrentIndex(), c.iShown);
            // An exact search, so the choice is the entry with just this text and not one that
            // begins with it.
            if (c.pszChoose) combo.ChangeCurrentIndex(combo.FindStringExact(c.pszChoose));
        });
        EXPECT_EQ(Entry("Dependency Browser", "Initial Expansion Level"), c.pszSaved);
    }
}

TEST_F(ToolOptionsTest, LoggingWithoutALogListWarnsAndStillReachesTheOpenModel)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    ASSERT_NE(pMdl, nullptr);
    // Without a log list is the condition that the warning depends on, so the test stops if the
    // sample model has one.
    ASSERT_EQ(pMdl->GetLogList(), nullptr);
    // The store may hold warnings from opening the model, so the test counts from here and looks
    // at the difference.
    const int32_t lWarnings = m_pApp->pkErrStore->lGetWarning();
    RunPage(kDlgToolOptImpactAnalysis, [&](RyToolOptSheet&, RyWinPropertyPage& page) {
        EXPECT_FALSE(Checked(page, 20342));
        EXPECT_TRUE(Checked(page, 20345));
        EXPECT_TRUE(Selected(page, 20347));
        CheckBox(&page, 20342).SetChecked(1);
        CheckBox(&page, 20343).SetChecked(1);
        CheckBox(&page, 20345).SetChecked(0);
        // The old button is cleared by hand and the new one set, so that one button of the group
        // is checked when the page is saved.
        RadioButton(&page, 20347).SetChecked(0);
        RadioButton(&page, 20348).SetChecked(1);
    });
    // Exactly one warning is expected, although two boxes were turned on and two other settings
    // changed in the same run.
    EXPECT_EQ(m_pApp->pkErrStore->lGetWarning() - lWarnings, 1);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgAutoLogWithoutList);
    EXPECT_EQ(Entry("Impact Analysis", "Automatically log modified objects"), "1");
    EXPECT_EQ(Entry("Impact Analysis", "Set initial status to modified"), "1");
    EXPECT_EQ(Entry("Impact Analysis", "Update status with Generate and Build results"), "0");
    EXPECT_EQ(Entry("Impact Analysis", "Deletion of expired lists at model opening"), "2");
    // The warning does not hold the settings back: the open model takes on the new values as well
    // as the profile, without being opened again.
    EXPECT_TRUE(pMdl->GetAutoLog());
    EXPECT_TRUE(pMdl->GetInitialStatusModified());
    EXPECT_FALSE(pMdl->GetUpdateFromGenAndBuild());
}

TEST_F(ToolOptionsTest, OnlyAChangedPanelStyleAsksForARestart)
{
    struct Case {
        const char* pszStored;
        int fShown;
        int fSet;
        const char* pszSaved;
        int fRestart;
    };
    // Case does not matter on reading, and a missing entry counts as Win32. Saving writes the
    // fixed spelling, so "win32" becomes "Win32"; that changes the text but not the style, and no
    // restart is asked for. The last two rows change the style, one in each direction.
    const Case cases[] = {
        {nullptr, 1, 1, "Win32", 0}, {"win32", 1, 1, "Win32", 0}, {"Win16", 0, 0, "Win16", 0},
        {"Win16", 0, 1, "Win32", 1}, {"WIN32", 1, 0, "Win16", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszStored ? c.pszStored : "none");
        SetDefault("Panel", "Table Default Style", c.pszStored);
        // Made anew for each case, so a message that did not come in one case cannot be used up by
        // the next.
        ScriptedUi ui;
        RunPageWith(
            ui, kDlgToolOptOther,
            [&](RyToolOptSheet&, RyWinPropertyPage& page) {
                EXPECT_EQ(Checked(page, 20075), c.fShown);
                CheckBox(&page, 20075).SetChecked(c.fSet);
            },
            IDOK,
            [&] {
                // Queued just for the cases that change the style, and the Pending check after the
                // sheet proves that the message came.
                if (c.fRestart) ui.Message("You need to restart QZ Tarn", IDOK);
            });
        EXPECT_EQ(Entry("Panel", "Table Default Style"), c.pszSaved);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(ToolOptionsTest, TheOtherPageSavesItsEntriesAndThePrintingFontFromTheFontDialog)
{
    LOGFONT chosen;
    std::snprintf(chosen.lfFaceName, sizeof chosen.lfFaceName, "%s", "DejaVu Sans Mono");
    // A negative height means the height of the characters in pixels, worked out from points. At
    // 96 pixels to the inch, 11 points are 11 * 96 / 72, rounded to 15, so the height is -15. The
    // page has to turn this back: 15 * 72 / 96 is 11.25, saved as 11.
    chosen.lfHeight = -MulDiv(11, RyGetLogPixelsY(), 72);
    ScriptedUi ui;
    RunPageWith(
        ui, kDlgToolOptOther,
        [&](RyToolOptSheet&, RyWinPropertyPage& page) {
            // With no entries in the profile these are the defaults; they are checked before the
            // step changes anything.
            EXPECT_EQ(FixedText(&page, 20096).GetText(), RyString("Courier New"));
            EXPECT_EQ(FixedText(&page, 20097).GetText(), RyString("8"));
            EXPECT_EQ(SingleLineEdit(&page, 20481).GetText(), RyString("128"));
            EXPECT_TRUE(Selected(page, 20330));
            EXPECT_TRUE(Checked(page, 20329));
            // The font dialog opens inside this click and is answered by the Font expectation at
            // the end of the call, which was queued before the sheet was shown.
            PushButton(&page, 20098).Click();
            CheckBox(&page, 20081).SetChecked(1);
            CheckBox(&page, 20200).SetChecked(1);
            CheckBox(&page, 20329).SetChecked(0);
            RadioButton(&page, 20330).SetChecked(0);
            RadioButton(&page, 20331).SetChecked(1);
            SingleLineEdit(&page, 20481).SetText("-5");
        },
        IDOK, [&] { ui.Font(1, chosen); });
    EXPECT_EQ(Entry("Printing", "Printer Font"), "DejaVu Sans Mono");
    EXPECT_EQ(Entry("Printing", "Size"), "11");
    EXPECT_EQ(Entry("Panel", "Show Property Path"), "1");
    EXPECT_EQ(Entry("Options", "Save and Restore Each Editor"), "0");
    EXPECT_EQ(Entry("Source Code", "Horizontal Parameter List"), "1");
    // The limit is saved as it was typed, the minus sign included.
    EXPECT_EQ(Entry("Performance", "Query Limit"), "-5");
    EXPECT_EQ(JnIntOptions::GetIntOption(JN_OPT_RIPPLED_DELETIONS), 1);
    EXPECT_EQ(Entry("Integer Options", "Check Rippled Deletions"), "1");
}

TEST_F(ToolOptionsTest, CancelAndUnvisitedPagesWriteNothing)
{
    // Gives the profile a known entry before its bytes are taken, so the comparison and the last
    // check have something that could be lost.
    SetDefault("Options", "Make Open Copy", 1);
    const std::string strBefore = Profile();
    RunPage(
        kDlgToolOptOther, [&](RyToolOptSheet&, RyWinPropertyPage& page) { CheckBox(&page, 20081).SetChecked(1); },
        IDCANCEL);
    // The box was changed on a page that had been shown, so this covers Cancel on a visited page
    // and not merely an untouched sheet.
    EXPECT_EQ(Profile(), strBefore);
    // OK on the Mouse page alone writes only its own entry.
    RunPage(kDlgToolOptMouse, [&](RyToolOptSheet&, RyWinPropertyPage&) {});
    // The Mouse page writes its default although nothing was clicked, because it was visited. The
    // entries of the Other and Impact Analysis pages stay missing, as those pages were not opened
    // in this run.
    EXPECT_EQ(Entry("TreeBox", "DoubleClick Action"), "1");
    EXPECT_EQ(Entry("Panel", "Show Property Path"), "<none>");
    EXPECT_EQ(Entry("Dependency Browser", "Initial Expansion Level"), "<none>");
    EXPECT_EQ(Entry("Options", "Make Open Copy"), "1");
}

TEST_F(ToolOptionsTest, TheMenuCommandRunsTheSheet)
{
    ScriptedUi ui;
    // Scripted before the command is sent, since the sheet runs inside MenuCommand. The caption is
    // what proves that the command leads to this sheet.
    ui.DialogCaption("General Options", [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    MenuCommandEvt evt(kCmdGeneralOptions, 0);
    frame().MenuCommand(evt);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ToolOptionsTest, APictureOfTheGeneralPage)
{
    RunPage(
        kDlgToolOptGeneral,
        [&](RyToolOptSheet& sheet, RyWinPropertyPage&) {
            // The picture is taken inside the step, while the sheet is on the screen with the
            // General page active; Cancel then closes it without saving.
            EXPECT_TRUE(sheet.Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/tool-options.png")));
        },
        IDCANCEL);
}
