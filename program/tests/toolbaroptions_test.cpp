// Toolbar Options on the running program: each row's Auto, Show or Hide against the bars as
// editors come and go, the marks a second opening shows, Cancel, the modes after a restart,
// the add-in buttons' tips and the picture of the sheet.
#include "program/main/jnwintoolbaropt.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbaroptions.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwintoolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QToolBar>
#include <QToolTip>

#include <functional>
#include <set>
#include <string>

namespace {
// A row's buttons on its page.
struct Row {
    // The template id of the page that holds the row. Rows are matched against GetTemplateID
    // before their buttons are touched, because the same button ids can occur on both pages.
    int iPage;
    // The command id of the bar, or 0 for a row that has no bar, as in kHpUx. It labels a failure
    // and is not used to find a button.
    int iBar;
    int iAuto;
    int iShow;
    int iHide;
};
// The last three numbers are Auto, Show and Hide in that order. Here they do not ascend as in the
// rows below: Auto is 20107, while Show and Hide are 20105 and 20106.
constexpr Row kMain{kDlgToolBarOptLocal, kCmdBarMain, 20107, 20105, 20106};
constexpr Row kObject{kDlgToolBarOptLocal, kCmdBarObject, 20110, 20108, 20109};
constexpr Row kModelEditor{kDlgToolBarOptLocal, kCmdBarModelEditor, 20141, 20142, 20143};
constexpr Row kGenAndBuild{kDlgToolBarOptLocal, kCmdBarGenAndBuild, 20132, 20133, 20134};
constexpr Row kJavaBuild{kDlgToolBarOptLocal, kCmdBarJavaBuild, 20215, 20216, 20217};
constexpr Row kHpUx{kDlgToolBarOptLocal, 0, 20153, 20154, 20155};
constexpr Row kGroupModel{kDlgToolBarOptGroup, kCmdBarGroupModel, 20168, 20169, 20170};
constexpr Row kUsers{kDlgToolBarOptGroup, kCmdBarUsers, 20189, 20190, 20191};
// The Diagram Types row of the group page reuses the Source/Message Editor row's ids.
constexpr Row kDiagramTypes{kDlgToolBarOptGroup, kCmdBarDiagramTypes, 20156, 20157, 20158};
constexpr Row kSourceEditor{kDlgToolBarOptLocal, kCmdBarSourceEditor, 20156, 20157, 20158};

// None is a result of MarkOf and not a choice for SetRows, whose last branch takes whatever is
// neither Auto nor Show as Hide.
enum class Mark { Auto, Show, Hide, None };

// Opens the sheet by the frame's own menu command, so a test covers the whole way from the menu to
// the bars. The helpers look bars up through frame() on each call and keep no pointer, which lets
// a test use them on both sides of Restart.
class ToolBarOptionsTest : public StartedProgramTest {
protected:
    // Toolbar Options from the menu: fnPage sees each page once shown, then iButton ends it.
    void RunSheet(const std::function<void(RyWinPropertyPage&)>& fnPage, int iButton = IDOK,
                  const std::function<void(RyDialogDriver&)>& fnSheet = {})
    {
        // The answer has to be scripted before MenuCommand is called, because the sheet runs and
        // ends inside that call.
        ScriptedUi ui;
        ui.DialogCaption("Toolbar Options", [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinToolBarOptSheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            ASSERT_EQ(pSheet->GetPageCount(), 2);
            for (int i = 0; i < pSheet->GetPageCount(); ++i) {
                // The page is made active first, so that GetActivePage returns page i. When the
                // loop ends the last page is still active, and fnSheet has to choose its own page
                // if it needs another.
                pSheet->SetActivePage(i);
                fnPage(*static_cast<RyWinPropertyPage*>(pSheet->GetActivePage()));
            }
            if (fnSheet) fnSheet(d);
            d.Press(iButton);
        });
        MenuCommandEvt evt(kCmdToolbars, 0);
        frame().MenuCommand(evt);
        // Nothing pending means that the sheet did come up under its caption and used the scripted
        // step.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Sets rows as the user clicks their buttons.
    void SetRows(std::initializer_list<std::pair<Row, Mark>> rows)
    {
        // RunSheet calls this once for each page, so one list may mix rows of both pages; a row
        // waits until its own page is shown.
        RunSheet([&](RyWinPropertyPage& page) {
            for (const auto& [row, mark] : rows) {
                if (row.iPage != page.GetTemplateID()) continue;
                const int iId = mark == Mark::Auto ? row.iAuto : mark == Mark::Show ? row.iShow : row.iHide;
                // All three buttons are set, not just the chosen one, so that exactly one is
                // checked whatever the row showed before. For kMain with Hide, iId is 20106: 20107
                // and 20105 are cleared and 20106 is checked.
                for (int iButton : {row.iAuto, row.iShow, row.iHide})
                    RadioButton(&page, iButton).SetChecked(iButton == iId);
            }
        });
    }
    std::set<int> VisibleBars()
    {
        std::set<int> visible;
        // The bar ids are walked as one range with both ends included. An id without a bar gives
        // null and is passed over; a bar numbered outside the range would not be noticed.
        for (int iId = kCmdBarMain; iId <= kCmdBarAddIns; ++iId)
            if (JnWinToolBar* pBar = frame().GetToolBar(iId); pBar && pBar->isShown()) visible.insert(iId);
        return visible;
    }
    JnWinToolBar& Bar(int iId)
    {
        JnWinToolBar* pBar = frame().GetToolBar(iId);
        // EXPECT is used because ASSERT cannot leave a function that returns a value. Callers pass
        // ids of bars that exist, as a reference is returned.
        EXPECT_NE(pBar, nullptr) << iId;
        return *pBar;
    }
    // File > Exit, as the user ends the program (the frame keeps its bars' layout), and a
    // new start.
    void Restart()
    {
        MenuCommandEvt exit(kCmdExit, 0);
        frame().MenuCommand(exit);
        // The first run has to end before the next one is made, since the new start is to read
        // what the old one stored.
        m_pApp->ExitInstance();
        m_pApp = MakeApp();
        ASSERT_TRUE(m_pApp->InitInstance());
    }
};

// The three states are added as 0 or 1, and a sum other than 1 gives None. That covers a row with
// no button checked as well as one with several, so None does not tell the two apart.
Mark MarkOf(RyWinPropertyPage& page, const Row& row)
{
    const int fAuto = RadioButton(&page, row.iAuto).isChecked();
    const int fShow = RadioButton(&page, row.iShow).isChecked();
    const int fHide = RadioButton(&page, row.iHide).isChecked();
    if (fAuto + fShow + fHide != 1) return Mark::None;
    return fAuto ? Mark::Auto : fShow ? Mark::Show : Mark::Hide;
}
} // namespace

TEST_F(ToolBarOptionsTest, WithoutAnEditorOnlyTheFramesAutomaticBarsAndTheShownOnesAreVisible)
{
    EXPECT_EQ(VisibleBars(), (std::set<int>{kCmdBarMain, kCmdBarObject, kCmdBarTools, kCmdBarAddIns}));
    SetRows({{kMain, Mark::Hide},
             {kModelEditor, Mark::Hide},
             {kGenAndBuild, Mark::Show},
             {kGroupModel, Mark::Show},
             {kUsers, Mark::Show}});
    // The four bars from the start lose the main bar and gain the three shown ones. Hiding the
    // model editor's bar makes no difference yet, because without its editor it was not visible.
    EXPECT_EQ(VisibleBars(), (std::set<int>{kCmdBarObject, kCmdBarTools, kCmdBarAddIns, kCmdBarGenAndBuild,
                                            kCmdBarGroupModel, kCmdBarUsers}));

    // The model editor's bar stays hidden while the editor is active; the shown bars stay
    // when no editor wants them.
    frame().unbuiltCommands.clear();
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    MenuCommandEvt editor(kCmdModelEditor, 1);
    frame().MenuCommand(editor);
    ASSERT_NE(frame().pkGetActiveChild(), nullptr);
    // Being activated and being visible are separate states: the editor has activated its bar, and
    // the Hide mode still keeps it off the screen.
    EXPECT_EQ(Bar(kCmdBarModelEditor).IsActivate(), 1);
    EXPECT_FALSE(Bar(kCmdBarModelEditor).isShown());
    frame().fCloseAllChildren(1);
    EXPECT_TRUE(Bar(kCmdBarGenAndBuild).isShown());
    EXPECT_TRUE(Bar(kCmdBarGroupModel).isShown());

    // Back to Auto: the bar follows its editor again.
    SetRows({{kModelEditor, Mark::Auto}});
    frame().MenuCommand(editor);
    // Auto is checked in both directions, appearing with the editor and going with it; a bar left
    // on Show would pass the first check and fail the last.
    EXPECT_TRUE(Bar(kCmdBarModelEditor).isShown());
    frame().fCloseAllChildren(1);
    EXPECT_FALSE(Bar(kCmdBarModelEditor).isShown());
}

TEST_F(ToolBarOptionsTest, ASecondOpeningMarksEachRowAsItsBarIsAndCancelChangesNothing)
{
    SetRows({{kMain, Mark::Hide},
             {kGenAndBuild, Mark::Show},
             {kJavaBuild, Mark::Hide},
             {kHpUx, Mark::Show},
             {kDiagramTypes, Mark::Hide},
             {kUsers, Mark::Show}});
    // The hidden Java Build row is applied like a visible one; the HP-UX row has no bar.
    EXPECT_EQ(Bar(kCmdBarJavaBuild).IsAuto(), 0);
    // Reused ids stand for another bar on each page.
    EXPECT_EQ(Bar(kCmdBarDiagramTypes).IsAuto(), 0);
    EXPECT_EQ(Bar(kCmdBarSourceEditor).IsAuto(), 1);

    // Rows set above come back with their mark and untouched rows with Auto. HP-UX was set to Show
    // but has no bar to hold a mode, so it comes back with no button checked.
    const struct {
        Row row;
        Mark mark;
    } kExpected[] = {
        {kMain, Mark::Hide},       {kObject, Mark::Auto},       {kGenAndBuild, Mark::Show},  {kJavaBuild, Mark::Hide},
        {kHpUx, Mark::None},       {kSourceEditor, Mark::Auto}, {kDiagramTypes, Mark::Hide}, {kUsers, Mark::Show},
        {kGroupModel, Mark::Auto}, {kModelEditor, Mark::Auto},
    };
    // Taken after the first sheet was applied, so it holds the state that Cancel has to leave
    // alone.
    const std::set<int> visibleBefore = VisibleBars();
    RunSheet(
        [&](RyWinPropertyPage& page) {
            for (const auto& expected : kExpected) {
                if (expected.row.iPage != page.GetTemplateID()) continue;
                SCOPED_TRACE("bar " + std::to_string(expected.row.iBar) + " on page " +
                             std::to_string(page.GetTemplateID()));
                EXPECT_EQ(MarkOf(page, expected.row), expected.mark);
            }
            // Changed, then cancelled.
            if (page.GetTemplateID() == kDlgToolBarOptLocal) {
                // Auto is cleared along with setting Hide, which gives the row a valid new choice.
                // Had Cancel applied it, the object bar would report IsAuto 0 and be missing from
                // the visible bars.
                RadioButton(&page, kObject.iAuto).SetChecked(0);
                RadioButton(&page, kObject.iHide).SetChecked(1);
            }
        },
        IDCANCEL);
    EXPECT_EQ(Bar(kCmdBarObject).IsAuto(), 1);
    EXPECT_EQ(VisibleBars(), visibleBefore);
}

TEST_F(ToolBarOptionsTest, EachBarKeepsItsModeAcrossARestart)
{
    SetRows({{kMain, Mark::Hide}, {kGenAndBuild, Mark::Show}, {kUsers, Mark::Show}});
    Restart();
    // The key is the bar's id followed by " - Visibility". Hide is stored as 0 and Auto as 1; the
    // default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(GetDefault("Tool Bar Options", (std::to_string(kCmdBarMain) + " - Visibility").c_str(), -1), 0);
    // The object bar was never set in the sheet, and its mode is expected in the profile all the
    // same.
    EXPECT_EQ(GetDefault("Tool Bar Options", (std::to_string(kCmdBarObject) + " - Visibility").c_str(), -1), 1);
    EXPECT_EQ(Bar(kCmdBarMain).IsAuto(), 0);
    EXPECT_FALSE(Bar(kCmdBarMain).isShown());
    // IsAuto is 0 for a hidden bar and for a shown one, so each needs the visibility check beside
    // it.
    EXPECT_EQ(Bar(kCmdBarGenAndBuild).IsAuto(), 0);
    EXPECT_TRUE(Bar(kCmdBarGenAndBuild).isShown());
    EXPECT_EQ(Bar(kCmdBarObject).IsAuto(), 1);
    EXPECT_EQ(VisibleBars(),
              (std::set<int>{kCmdBarObject, kCmdBarTools, kCmdBarAddIns, kCmdBarGenAndBuild, kCmdBarUsers}));
}

TEST_F(ToolBarOptionsTest, AnAddInButtonsTipIsAskedOfTheAddInsWhenItShows)
{
    // Longer than the 79 characters a tip may have, so the cut can be seen: 100 go in and 79 come
    // out.
    const std::string strLong(100, 'n');
    for (const char* pszName : {"First", "Second"}) {
        RyAddIn addIn;
        // The comparison goes through std::string because two char pointers would be compared by
        // address.
        addIn.strName = pszName == std::string("Second") ? strLong : pszName;
        addIn.strCommand = std::string("/opt/") + pszName;
        RyAddIns().AddAddIn(addIn);
    }
    frame().InitAddInToolBar();
    // Button commands count up from here, so the first add-in has offset 0, whereas GetAddIn below
    // counts from 1.
    const int iFirst = kCmdAddInsEmpty;
    EXPECT_EQ(JnWinMDIBase::AddInToolTip(iFirst), "First");
    EXPECT_EQ(JnWinMDIBase::AddInToolTip(iFirst + 1), strLong.substr(0, 79));

    // Removed without the bar being rebuilt: its button's tip is empty.
    {
        RyAddIns addIns;
        const RyAddIn* pFirst = addIns.GetAddIn(1);
        ASSERT_NE(pFirst, nullptr);
        addIns.RemoveAddIn(*pFirst);
    }
    // The second add-in does not move up into the freed place: this command now has no tip, and
    // the next one still gives the long name, as the button loop below shows.
    EXPECT_EQ(JnWinMDIBase::AddInToolTip(iFirst), "");
    // These are the nearest commands on either side of the valid range, which runs from iFirst to
    // iFirst + kMaxAddIns - 1.
    for (int iOutside : {iFirst - 1, iFirst + RyAddIns::kMaxAddIns})
        EXPECT_EQ(JnWinMDIBase::AddInToolTip(iOutside), "");

    QToolBar* pBar = Bar(kCmdBarAddIns).Bar();
    ASSERT_NE(pBar, nullptr);
    // Still two buttons, because the bar was not rebuilt after the removal.
    ASSERT_EQ(pBar->actions().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QWidget* pButton = pBar->widgetForAction(pBar->actions()[i]);
        ASSERT_NE(pButton, nullptr);
        // The event takes the place of a resting mouse and is delivered at once by sendEvent, so
        // the tip is worked out at that moment and not when the button was made.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), pButton->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(pButton, &help);
        EXPECT_EQ(QToolTip::text().toStdString(), i == 0 ? std::string() : strLong.substr(0, 79));
        QToolTip::hideText();
    }
}

TEST_F(ToolBarOptionsTest, APictureOfTheLocalModelPage)
{
    RunSheet([](RyWinPropertyPage&) {}, IDCANCEL,
             [](RyDialogDriver& d) {
                 auto* pSheet = static_cast<JnWinToolBarOptSheet*>(d.Dialog());
                 // RunSheet has left the last page active, so the first one is brought back before
                 // the picture is taken.
                 pSheet->SetActivePage(0);
                 EXPECT_TRUE(
                     d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/toolbar-options.png")));
             });
}
