// The MDI frame with its children, the menu of the resource library and a status bar:
// commands, activation, refused closes, accelerators and placements.
#include "platform/rygui/rybars.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rywinapp.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/tests/guitest.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>

#include <vector>

namespace {
class Frame : public RyShellWindow {
public:
    std::vector<int> commands;
    void MenuCommand(MenuCommandEvt& evt) override { commands.push_back(evt.GetItemID()); }
};

class Child : public RyMDIChildAppWindow {
public:
    explicit Child(RyShellWindow* pShell, const char* pszCaption) : RyMDIChildAppWindow(pShell)
    {
        SetCaption(pszCaption);
    }
    long QueryClose(Event&) override
    {
        ++iQueries;
        return fMayClose;
    }
    void Close(Event&) override { ++iCloses; }
    void Activate(Event&) override { events.push_back("activate"); }
    void DeActivate(Event&) override { events.push_back("deactivate"); }
    int fMayClose = 1;
    int iQueries = 0;
    int iCloses = 0;
    std::vector<std::string> events;
};

const unsigned kPanes[] = {0, 0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

using FrameTest = GuiTest;
} // namespace

TEST_F(FrameTest, MdiFrameWithTwoChildrenAMenuAndAStatusBar)
{
    Frame frame;
    Menu menu(kMenuMain);
    ASSERT_TRUE(menu.isLoaded());
    frame.ChangeMenu(&menu);
    StatusBar status(&frame, 0, kPanes, 5);
    status.SetFieldText(0, "Ready.");
    status.SetFieldText(1, "Model Editor");
    Child first(&frame, "First"), second(&frame, "Second");
    frame.Show();
    first.Show();
    second.Show();
    QApplication::processEvents();

    QMainWindow* pMain = frame.MainWindow();
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(frame.GetMDIChildren().size(), 2u);
    QList<QAction*> bar = pMain->menuBar()->actions();
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(bar[4]->text(), QStringLiteral("&Help"));
    EXPECT_EQ(status.GetPaneCount(), 5);
    EXPECT_EQ(status.GetFieldText(0), "Ready.");
    EXPECT_EQ(status.GetPaneID(2), ID_INDICATOR_CAPS);

    // A menu command reaches the frame's MenuCommand with its id, sub-menus included.
    EXPECT_TRUE(menu.Choose(kCmdNew));
    EXPECT_TRUE(menu.Choose(kCmdXmlModelExport));
    menu.DisableItem(kCmdSave);
    EXPECT_FALSE(menu.Choose(kCmdSave));
    EXPECT_EQ(frame.commands, (std::vector<int>{kCmdNew, kCmdXmlModelExport}));

    QPixmap picture = pMain->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/mdi-frame.png"), "PNG"));
}

TEST_F(FrameTest, ActivatingChildrenTellsThemAndShowsTheirMenu)
{
    Frame frame;
    Menu frameMenu(kMenuMain);
    frame.ChangeMenu(&frameMenu);
    Child first(&frame, "First"), second(&frame, "Second");
    Menu childMenu;
    auto* pEdit = new Menu;
    pEdit->AppendItem(4001, "&Undo");
    childMenu.AppendItem(pEdit, "&Edit");
    second.ChangeMenu(&childMenu);
    frame.Show();
    first.Show();
    second.Show();
    frame.MDIActivate(&first);
    frame.MDIActivate(&second);
    QApplication::processEvents();
    EXPECT_EQ(frame.GetActiveMDIChild(), &second);
    EXPECT_EQ(first.events.back(), "deactivate");
    EXPECT_EQ(second.events.back(), "activate");
    QList<QAction*> bar = frame.MainWindow()->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Edit"));
    // The child's commands go to the child, which passes those it does not handle to the frame.
    EXPECT_TRUE(childMenu.Choose(4001));
    EXPECT_EQ(frame.commands, (std::vector<int>{4001}));

    frame.MDIActivate(&first);
    QApplication::processEvents();
    EXPECT_EQ(frame.MainWindow()->menuBar()->actions().size(), 5);
}

TEST_F(FrameTest, QueryCloseCanRefuseAClose)
{
    Frame frame;
    Child child(&frame, "Editor");
    frame.Show();
    child.Show();
    child.fMayClose = 0;
    EXPECT_FALSE(child.CloseWindow());
    EXPECT_EQ(child.iQueries, 1);
    EXPECT_EQ(child.iCloses, 0);
    EXPECT_NE(child.Handle(), nullptr);
    EXPECT_EQ(frame.MdiArea()->subWindowList().size(), 1);

    child.fMayClose = 1;
    EXPECT_TRUE(child.CloseWindow());
    EXPECT_EQ(child.iCloses, 1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child.Handle(), nullptr);
    EXPECT_EQ(frame.GetMDIChildren().size(), 1u);
}

TEST_F(FrameTest, TheFrameItselfCanRefuseToClose)
{
    class Refusing : public RyShellWindow {
    public:
        long QueryClose(Event&) override { return 0; }
    } frame;
    frame.Show();
    EXPECT_FALSE(frame.Handle()->close());
    EXPECT_TRUE(frame.isVisible());
}

TEST_F(FrameTest, AcceleratorsOfTheInnermostWindowComeFirst)
{
    Frame frame;
    Accel frameKeys(kAccelMain);
    ASSERT_TRUE(frameKeys.isLoaded());
    frame.ChangeAccel(&frameKeys);
    Accel childKeys;
    childKeys.AddEntry("F5", 4005);
    struct ChildCommands : public Child {
        using Child::Child;
        std::vector<int> commands;
        void MenuCommand(MenuCommandEvt& evt) override { commands.push_back(evt.GetItemID()); }
    } editor(&frame, "Keys");
    editor.ChangeAccel(&childKeys);
    frame.Show();
    editor.Show();
    frame.MDIActivate(&editor);
    editor.SetFocus();
    QApplication::processEvents();
    QWidget* pFocus = editor.CanvasHandle();
    auto press = [&](int iKey, Qt::KeyboardModifiers mods) {
        QKeyEvent down(QEvent::KeyPress, iKey, mods);
        QApplication::sendEvent(pFocus, &down);
    };
    press(Qt::Key_F5, Qt::NoModifier);
    press(Qt::Key_N, Qt::ControlModifier);
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor.commands, (std::vector<int>{4005}));
    EXPECT_EQ(frame.commands, (std::vector<int>{kCmdNew, kCmdPalette}));
}

TEST_F(FrameTest, ToolBarButtonsSendTheirCommands)
{
    Frame frame;
    ToolBar bar(&frame, kCmdBarMain, kBarMain);
    ASSERT_TRUE(bar.isLoaded());
    EXPECT_EQ(bar.GetButtonCount(), 11);
    EXPECT_EQ(bar.GetButtonID(0), kCmdNew);
    EXPECT_EQ(bar.GetButtonID(4), 0);
    EXPECT_EQ(bar.CommandToIndex(kCmdRefresh), 10);
    EXPECT_FALSE(bar.Bar()->actions()[0]->icon().isNull());
    EXPECT_TRUE(bar.ClickButton(kCmdRefresh));
    bar.EnableButton(kCmdSave, 0);
    EXPECT_FALSE(bar.ClickButton(kCmdSave));
    EXPECT_EQ(frame.commands, (std::vector<int>{kCmdRefresh}));
}

TEST_F(FrameTest, PlacementsRoundTrip)
{
    Frame frame;
    frame.Show();
    Child child(&frame, "Editor");
    child.Show();
    WINDOWPLACEMENT wp;
    wp.rcNormalPosition = RECT{30, 20, 330, 220};
    EXPECT_TRUE(child.SetPlacement(wp));
    WINDOWPLACEMENT back;
    ASSERT_TRUE(child.GetPlacement(back));
    EXPECT_EQ(back.length, 44u);
    EXPECT_EQ(back.showCmd, SW_SHOWNORMAL);
    EXPECT_EQ(back.rcNormalPosition.left, 30);
    EXPECT_EQ(back.rcNormalPosition.top, 20);
    EXPECT_EQ(back.rcNormalPosition.right, 330);
    EXPECT_EQ(back.rcNormalPosition.bottom, 220);
    wp.length = 22;
    EXPECT_FALSE(child.SetPlacement(wp));
    wp.length = 44;
    wp.showCmd = SW_SHOWMAXIMIZED;
    EXPECT_TRUE(child.SetPlacement(wp));
    ASSERT_TRUE(child.GetPlacement(back));
    EXPECT_EQ(back.showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(back.rcNormalPosition.left, 30);
}

TEST_F(FrameTest, TheMessageLoopRunsIdleWorkUntilTheApplicationHasHadEnough)
{
    class App : public RyWinApp {
    public:
        std::vector<int> counts;
        std::vector<int> keys;
        int OnIdle(int iCount) override
        {
            counts.push_back(iCount);
            return iCount < 2;
        }
        int PreTranslateMessage(MSG* pMsg) override
        {
            if (pMsg->message == WM_KEYDOWN) keys.push_back(static_cast<int>(pMsg->wParam));
            return pMsg->message == WM_KEYDOWN;
        }
    } app;
    Frame frame;
    frame.Show();
    // The end is timed from the message, so that a loaded machine cannot run it first.
    QTimer::singleShot(20, [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        QApplication::sendEvent(frame.Handle(), &key);
        frame.PostMessage(WM_USER + 1);
        QTimer::singleShot(40, [] { QApplication::quit(); });
    });
    EXPECT_EQ(RyRunMessageLoop(&app), 0);
    EXPECT_EQ(RyRunningApp(), nullptr);
    // The count grows while more idle work is wanted and idle work stops when it is not ...
    const std::vector<int> round = {0, 1, 2};
    auto itRound = std::search(app.counts.begin(), app.counts.end(), round.begin(), round.end());
    ASSERT_NE(itRound, app.counts.end()) << testing::PrintToString(app.counts);
    EXPECT_EQ(*std::max_element(app.counts.begin(), app.counts.end()), 2);
    // ... until a message starts a new round.
    EXPECT_NE(std::find(itRound + 3, app.counts.end(), 0), app.counts.end()) << testing::PrintToString(app.counts);
    EXPECT_EQ(app.keys, std::vector<int>{Qt::Key_F5});
}

TEST_F(FrameTest, ADisabledFrameLeavesTheWindowsItOwnsUsable)
{
    Frame frame;
    frame.Show();
    DialogWindow before(&frame, kDlgLogin, 0);
    before.Show();
    DialogWindow disabled(&frame, kDlgLogin, 0);
    disabled.Show();
    disabled.Disable();

    frame.Disable();
    EXPECT_FALSE(frame.Handle()->isEnabled());
    EXPECT_TRUE(before.Dialog()->isEnabled());
    EXPECT_FALSE(disabled.Dialog()->isEnabled());

    // Windows that appear while the frame is disabled, its dialogs and message boxes alike.
    DialogWindow after(&frame, kDlgLogin, 0);
    after.Show();
    EXPECT_TRUE(after.Dialog()->isEnabled());
    QMessageBox box(frame.Handle());
    box.show();
    EXPECT_TRUE(box.isEnabled());
    box.hide();

    frame.Enable();
    EXPECT_TRUE(frame.Handle()->isEnabled());
    EXPECT_FALSE(disabled.Dialog()->isEnabled());
}
