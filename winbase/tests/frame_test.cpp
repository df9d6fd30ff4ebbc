// The main frame base: the splash wait, the saved placement, the status bar texts, the
// caption, menu hints, help and the auto-save timer.
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/ryscreen.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "winbase/tests/errfixture.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/ui/mainframe.h"

#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>

namespace {
// The frame base as the application's frame builds it, in two steps.
class BaseFrame : public JnWinMDIBase {
public:
    explicit BaseFrame(const char* pszHelpFile = nullptr) : JnWinMDIBase(pszHelpFile) { Construct(); }
    void AutoSave() override { ++iAutoSaves; }
    int iAutoSaves = 0;
    using JnWinMDIBase::StoreMDIPos;
};

int VisibleSplashWindows()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += w->isVisible() && (w->windowFlags() & Qt::SplashScreen) == Qt::SplashScreen;
    return n;
}

RECT NormalRect(const Window& window)
{
    WINDOWPLACEMENT wp;
    window.GetPlacement(wp);
    return wp.rcNormalPosition;
}

class FrameBaseTest : public WinBaseTest {
protected:
    std::string Pane(const JnWinMDIBase& frame, int i) { return frame.GetStatusBar()->GetFieldText(i).str(); }
};
} // namespace

TEST_F(FrameBaseTest, TheSplashStaysForThreeWholeSecondsOfTheClock)
{
    m_pApp->clock.dwTicks = 999;
    int32_t lStart = m_pApp->clock.lGetSeconds();
    BaseFrame frame;
    EXPECT_EQ(m_pApp->clock.lGetSeconds() - lStart, 3);
    EXPECT_EQ(VisibleSplashWindows(), 0);
    EXPECT_EQ(m_pApp->pkMainFrame, &frame);
}

TEST_F(FrameBaseTest, TheFrameOpensWhereItsProfileSays)
{
    int iScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A first start takes nine tenths of the screen's work area, in its middle.
    const Rectangle work = RyScreenWorkArea(Point());
    const int w = work.Width() * 9 / 10, h = work.Height() * 9 / 10;
    const RECT first{work.Left() + (work.Width() - w) / 2, work.Top() + (work.Height() - h) / 2,
                     work.Left() + (work.Width() - w) / 2 + w, work.Top() + (work.Height() - h) / 2 + h};
    const std::string strWide = "[Shell]\nPosition=44, 0, 1, -1, -1, -1, -1, 10, 20, " +
                                std::to_string(work.Bottom() + 400) + ", " + std::to_string(work.Right() + 900) + "\n";
    struct Case {
        const char* pszName;
        std::string strProfile;
        RECT rc; // empty: not looked at
        int fMaximized;
    } cases[] = {
        {"no profile", "", first, 0},
        {"larger than the screen", strWide, RECT{work.Left(), work.Top(), work.Right(), work.Bottom()}, 0},
        {"stored", "[Shell]\nPosition=44, 0, 1, -1, -1, -1, -1, 60, 70, 360, 570\n", RECT{70, 60, 570, 360}, 0},
        {"below the screen",
         "[Shell]\nPosition=44, 0, 1, -1, -1, -1, -1, " + std::to_string(iScreenHeight + 10) + ", 70, " +
             std::to_string(iScreenHeight + 310) + ", 570\n",
         RECT{70, 40, 570, 340}, 0},
        {"minimised", "[Shell]\nPosition=44, 0, 2, -1, -1, -1, -1, 60, 70, 360, 570\n", RECT{70, 60, 570, 360}, 0},
        {"maximised", "[Shell]\nPosition=44, 0, 3, -1, -1, -1, -1, 60, 70, 360, 570\n", RECT{}, 1},
        {"unreadable", "[Shell]\nPosition=garbage\n", RECT{}, 0},
    };
    for (const Case& c : cases) {
        WriteProfile(c.strProfile);
        BaseFrame frame;
        EXPECT_TRUE(frame.isVisible()) << c.pszName;
        EXPECT_FALSE(frame.isMinimized()) << c.pszName;
        EXPECT_EQ(frame.isMaximized(), c.fMaximized) << c.pszName;
        if (c.rc.right == 0) continue;
        RECT rc = NormalRect(frame);
        EXPECT_EQ(rc.left, c.rc.left) << c.pszName;
        EXPECT_EQ(rc.top, c.rc.top) << c.pszName;
        EXPECT_EQ(rc.right, c.rc.right) << c.pszName;
        EXPECT_EQ(rc.bottom, c.rc.bottom) << c.pszName;
    }
}

TEST_F(FrameBaseTest, ClosingStoresThePlacementThatTheNextFrameOpensWith)
{
    {
        BaseFrame frame;
        WINDOWPLACEMENT wp;
        frame.GetPlacement(wp);
        wp.rcNormalPosition = RECT{100, 90, 500, 390};
        frame.SetPlacement(wp);
        frame.StoreMDIPos();
    }
    EXPECT_NE(ReadProfile().find("Position="), std::string::npos);
    BaseFrame frame;
    RECT rc = NormalRect(frame);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 90);
}

TEST_F(FrameBaseTest, TheStatusPanesTakeTheirWidthsFromTheProfile)
{
    int iUnit = RyGetDialogBaseUnits().Width();
    {
        BaseFrame frame;
        EXPECT_EQ(frame.GetStatusBar()->GetFieldWidth(1), 33 * iUnit);
        EXPECT_GE(frame.GetStatusBar()->GetFieldWidth(0), 25 * iUnit);
    }
    WriteProfile("[Shell]\nStatusBar Right Width=10\n");
    BaseFrame frame;
    EXPECT_EQ(frame.GetStatusBar()->GetFieldWidth(1), 10 * iUnit);
}

TEST_F(FrameBaseTest, AMenuCommandShowsWorkingUntilTheNextIdleTime)
{
    BaseFrame frame;
    frame.OnIdle();
    EXPECT_EQ(Pane(frame, 0), "Ready.  Messages:0");
    MenuCommandEvt command(kCmdShowBrowser, 0);
    frame.Dispatch(command);
    EXPECT_EQ(Pane(frame, 0), "Working...");
    frame.SendMessage(kJnIdleMessage);
    EXPECT_EQ(Pane(frame, 0), "Ready.  Messages:0");
    frame.ShowProgressf("Loading '%s'", "100% done");
    EXPECT_EQ(Pane(frame, 0), "Loading '100% done'");
    frame.ShowProgressf("%s", std::string(300, 'p').c_str());
    EXPECT_EQ(Pane(frame, 0), std::string(255, 'p'));
    frame.SetMDIChildStatusText("Line 3");
    EXPECT_EQ(Pane(frame, 1), "Line 3");
    frame.SetMDIChildStatusText(nullptr);
    EXPECT_EQ(Pane(frame, 1), "");
}

TEST_F(FrameBaseTest, TheCaptionIsCutAndNoneShowsTheProductName)
{
    BaseFrame frame;
    EXPECT_EQ(frame.GetCaption(), RyString("QZ Tarn"));
    frame.SetWindowCaption(std::string(300, 'c').c_str());
    EXPECT_EQ(frame.GetCaption().str(), std::string(255, 'c'));
    frame.SetWindowCaption("Orders 100%s");
    EXPECT_EQ(frame.GetCaption(), RyString("Orders 100%s"));
    frame.SetWindowCaption(nullptr);
    EXPECT_EQ(frame.GetCaption(), RyString("QZ Tarn"));
}

TEST_F(FrameBaseTest, AMenuHintShowsItsFirstLineAndARecentFileNamesTheFile)
{
    WriteProfile("[Options]\nFile1=/models/first.mdl\nFile2=/models/second.mdl\n");
    BaseFrame frame;
    frame.ShowMenuDesc(kMsgLockFailed);
    EXPECT_EQ(Pane(frame, 0), "E-LCL:Error locking local model, '%s': ");
    frame.ShowMenuDesc(7801);
    EXPECT_EQ(Pane(frame, 0), "Opens local model '/models/second.mdl'");
    frame.ShowMenuDesc(0xF060);
    EXPECT_EQ(Pane(frame, 0), "Opens local model '/models/second.mdl'");
    MenuSelectEvt popup(0, 0x10, nullptr);
    frame.Dispatch(popup);
    EXPECT_EQ(Pane(frame, 0), "");
    MenuSelectEvt recent(7800, 0, nullptr);
    frame.Dispatch(recent);
    EXPECT_EQ(Pane(frame, 0), "Opens local model '/models/first.mdl'");
}

TEST_F(FrameBaseTest, HelpRequestsMapTheEditorRangesToTheirTopics)
{
    ScriptedUi ui;
    ui.Help(32993).Help(32992).Help(500).Help(0).Help(0);
    BaseFrame frame(m_dir.File("help").c_str());
    for (int iItem : {7020, 7310, 500}) {
        HelpRequestEvt request(iItem, 0);
        frame.Dispatch(request);
    }
    HelpRequestEvt none(0, 0);
    frame.Dispatch(none);
    frame.WinHelp(0, kJnHelpFinder);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(FrameBaseTest, WithoutAHelpFileNoHelpShows)
{
    ScriptedUi ui;
    BaseFrame frame;
    frame.WinHelp(0, kJnHelpFinder);
    frame.ShowHelp(132, "dialog");
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(FrameBaseTest, TheAutoSaveTimerRunsEveryOptionMinutesAndNeverForZero)
{
    for (int iMinutes : {0, 15}) {
        JnIntOptions::SetIntOption(0, iMinutes);
        BaseFrame frame;
        RyTimer* pTimer = frame.GetAutoSaveTimer();
        ASSERT_NE(pTimer, nullptr);
        EXPECT_EQ(pTimer->GetInterval(), iMinutes);
        EXPECT_EQ(pTimer->isRunning(), iMinutes != 0) << iMinutes;
        EXPECT_EQ(ProcessAutoSaveTimer(), 1);
        EXPECT_EQ(frame.iAutoSaves, 1);
    }
    EXPECT_EQ(ProcessAutoSaveTimer(), 1);
}

namespace {
class FrameMessagesTest : public ErrStoreTest {};
} // namespace

TEST_F(FrameMessagesTest, ReadyCountsEveryStoredMessage)
{
    BaseFrame frame;
    pkRepoCallbacks()->ErrorLog(kMsgBld1930);
    pkRepoCallbacks()->ErrorLog(kMsgBld1930);
    pkRepoCallbacks()->ErrorLog(kMsgWarningText, "careful");
    frame.OnIdle();
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Ready.  Messages:3"));
}
