// The frame's tool bars: automatic and manual modes, the layout kept between runs, a saved
// layout that names a bar the frame does not have, and a picture of the frame.
#include "winbase/main/jnwintoolbar.h"

#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QImage>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <string>

namespace {
// The frame with the three bars of every editor and one that an editor asks for.
class BarFrame : public JnWinMDIBase {
public:
    // Construct is called here and not left to the base constructor, because a virtual call made
    // while the base is being built would not reach SetupAllToolBars below.
    BarFrame() { Construct(); }
    void SetupAllToolBars() override
    {
        InitToolBar(kCmdBarMain, kBarMain);
        InitToolBar(kCmdBarObject, kBarObject);
        InitToolBar(kCmdBarTools, kBarTools);
        // This bar takes the same resource as the object bar but has its own id, so it can be
        // shown, hidden and saved apart from it.
        InitToolBar(kCmdBarAdEditing, kBarObject);
        InitToolBar(kCmdBarAddIns, 3280);
    }
    // The bars are closed while the derived frame is still whole. Tests that look at the saved
    // layout end the frame's block first and then read the profile or build a second frame.
    ~BarFrame() override { CloseToolBars(); }
};

class ToolBarTest : public WinBaseTest {
protected:
    int Shown(JnWinMDIBase& frame, int iId) { return frame.GetToolBar(iId)->isShown(); }
    // The messages pile up over all frames of one test, since the recording application lives as
    // long as the fixture. A test that counts per case has to clear them itself.
    int MessagesOf(int iId)
    {
        const auto& messages = m_pApp->callbacks().messages;
        return static_cast<int>(
            std::count_if(messages.begin(), messages.end(), [iId](const RecordedMessage& m) { return m.iId == iId; }));
    }
};

class Editor : public JnWinMDIChild {
public:
    explicit Editor(unsigned uKind) : JnWinMDIChild(uKind, 0, nullptr) { Show(); }
};
} // namespace

// ActivateBar plays the editor that asks for a bar or lets it go, and OnBarCheck plays the user
// who ticks it in the menu. The bar follows the first while it is automatic and the second once it
// is manual.
TEST_F(ToolBarTest, AutomaticBarsFollowTheEditorsAndManualBarsKeepTheUsersChoice)
{
    {
        BarFrame frame;
        EXPECT_TRUE(Shown(frame, kCmdBarMain));
        EXPECT_FALSE(Shown(frame, kCmdBarAdEditing));
        EXPECT_EQ(frame.GetToolBar(kCmdBarObject)->Bar()->windowTitle().toStdString(), "Object");
        // The bar is automatic and was hidden at the start, so the editor's request alone shows it
        // and the withdrawal hides it.
        frame.ActivateBar(kCmdBarAdEditing, 1);
        EXPECT_TRUE(Shown(frame, kCmdBarAdEditing));
        frame.ActivateBar(kCmdBarAdEditing, 0);
        EXPECT_FALSE(Shown(frame, kCmdBarAdEditing));

        frame.ActivateBar(kCmdBarAdEditing, 1);
        // The user hides a bar that an editor wants. The choice goes against the automatic state,
        // so the bar turns manual.
        EXPECT_TRUE(frame.OnBarCheck(kCmdBarAdEditing));
        EXPECT_FALSE(Shown(frame, kCmdBarAdEditing));
        EXPECT_FALSE(frame.GetToolBar(kCmdBarAdEditing)->IsAuto());
        // In manual mode the request is withdrawn and made again without bringing the bar back.
        frame.ActivateBar(kCmdBarAdEditing, 0);
        frame.ActivateBar(kCmdBarAdEditing, 1);
        EXPECT_FALSE(Shown(frame, kCmdBarAdEditing));
        // The last request still stands, so showing the bar now agrees with the automatic state
        // and the bar becomes automatic again.
        EXPECT_TRUE(frame.OnBarCheck(kCmdBarAdEditing));
        EXPECT_TRUE(Shown(frame, kCmdBarAdEditing));
        EXPECT_TRUE(frame.GetToolBar(kCmdBarAdEditing)->IsAuto());

        // The other direction: no editor wants the bar and it is hidden, so the user's tick shows
        // it against the automatic state. A further withdrawal then leaves it showing.
        frame.ActivateBar(kCmdBarAdEditing, 0);
        EXPECT_TRUE(frame.OnBarCheck(kCmdBarAdEditing));
        EXPECT_TRUE(Shown(frame, kCmdBarAdEditing));
        frame.ActivateBar(kCmdBarAdEditing, 0);
        EXPECT_TRUE(Shown(frame, kCmdBarAdEditing));
        EXPECT_FALSE(frame.OnBarCheck(59471));
    }
    // The bar was showing when the frame closed, so the 0 saved here does not stand for a hidden
    // bar. The next frame comes up with the bar in manual mode.
    EXPECT_NE(ReadProfile().find("59459 - Visibility=0"), std::string::npos);
    BarFrame frame;
    EXPECT_FALSE(frame.GetToolBar(kCmdBarAdEditing)->IsAuto());
}

TEST_F(ToolBarTest, ABarDockedLeftAndHiddenIsSoAgainAfterTheFrameIsRebuilt)
{
    {
        BarFrame frame;
        JnWinToolBar* pTools = frame.GetToolBar(kCmdBarTools);
        // addToolBar moves a bar that the main window already has, so this is the same bar docked
        // on the left and not a second one.
        frame.MainWindow()->addToolBar(Qt::LeftToolBarArea, pTools->Bar());
        // Hides the bar and fixes that as the user's choice. Both this and the docking side have
        // to survive the end of the block.
        pTools->SetManual(0);
        EXPECT_FALSE(pTools->isShown());
    }
    BarFrame frame;
    JnWinToolBar* pTools = frame.GetToolBar(kCmdBarTools);
    EXPECT_EQ(frame.MainWindow()->toolBarArea(pTools->Bar()), Qt::LeftToolBarArea);
    EXPECT_FALSE(pTools->isShown());
    // The main bar was not touched and must still be at the top and shown, so the restored place
    // belongs to one bar and not to the whole row.
    EXPECT_EQ(frame.MainWindow()->toolBarArea(frame.GetToolBar(kCmdBarMain)->Bar()), Qt::TopToolBarArea);
    EXPECT_TRUE(Shown(frame, kCmdBarMain));
    EXPECT_EQ(MessagesOf(kMsgBadToolBarLayout), 0);
}

TEST_F(ToolBarTest, AFloatingBarComesBackFloatingAndAFloatingRemovedBarIsPassedOver)
{
    // The third value of a bar entry marks it as floating. Bar 60001 is unknown to the frame but
    // has a 1 there and is skipped, while the same entry with a 0 discards the layout in a later
    // test. Bar 59458 is also named in Row0, yet its floating entry wins.
    WriteProfile("[Control Bar State Info]\nBars=2\nBar0=59458, 1, 1, 0, 0\nBar1=60001, 1, 1, 0, 0\n"
                 "Rows=1\nRow0=0, 0, 59456, 59457, 59458\n");
    {
        BarFrame frame;
        EXPECT_FALSE(frame.fBarLayoutDiscarded());
        EXPECT_TRUE(frame.GetToolBar(kCmdBarTools)->Bar()->isFloating());
        EXPECT_TRUE(Shown(frame, kCmdBarTools));
        EXPECT_FALSE(frame.GetToolBar(kCmdBarObject)->Bar()->isFloating());
    }
    // The search leaves out the number before the equals sign, because the bar may be saved under
    // another BarN than the one it was read from.
    EXPECT_NE(ReadProfile().find("=59458, 1, 1, 0, 0"), std::string::npos);
    BarFrame frame;
    EXPECT_TRUE(frame.GetToolBar(kCmdBarTools)->Bar()->isFloating());
    EXPECT_EQ(MessagesOf(kMsgBadToolBarLayout), 0);
}

TEST_F(ToolBarTest, ABarTakesTheButtonFaceColourIntoItsImagesWhenItIsShownAgain)
{
    BarFrame frame;
    JnWinToolBar* pMain = frame.GetToolBar(kCmdBarMain);
    // Reads the top left pixel of the first button's image, which shows the colour behind the
    // drawing.
    auto Corner = [pMain] { return pMain->Bar()->actions().at(0)->icon().pixmap(16, 15).toImage().pixelColor(0, 0); };
    QColor before = Corner();
    QPalette old = QGuiApplication::palette();
    QPalette changed = old;
    changed.setColor(QPalette::Button, QColor(1, 2, 3));
    // The palette belongs to the whole application, so it is put back before the results are
    // checked and later tests do not inherit the changed colour.
    QGuiApplication::setPalette(changed);
    frame.ActivateBar(kCmdBarMain, 0);
    frame.ActivateBar(kCmdBarMain, 1);
    frame.IdleRepaintToolbars();
    QColor after = Corner();
    QGuiApplication::setPalette(old);
    // Without this the second expectation could hold although nothing was recoloured.
    EXPECT_NE(before, QColor(1, 2, 3));
    EXPECT_EQ(after, QColor(1, 2, 3));
}

TEST_F(ToolBarTest, OnlyMenuAndAcceleratorCommandsShowWorking)
{
    BarFrame frame;
    JnWinToolBar* pMain = frame.GetToolBar(kCmdBarMain);
    // One command id serves both routes, so the difference in the status text can come only from
    // how the command arrived.
    int iCommand = pMain->GetButtonID(0);
    frame.OnIdle();
    ASSERT_TRUE(pMain->ClickButton(iCommand));
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Ready.  Messages:0"));
    MenuCommandEvt accelerator(iCommand, 1);
    frame.Dispatch(accelerator);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Working..."));
}

TEST_F(ToolBarTest, ALayoutNamingARemovedBarIsDiscardedOnce)
{
    // In the third layout 65595456 is 1000 * 65536 + 59456. Its low word is the main bar's id and
    // is accepted, the 0 after it is no bar, and 60002 is what spoils the row.
    struct Case {
        const char* pszName;
        const char* pszLayout;
    } cases[] = {
        {"bar entry", "Bars=1\nBar0=60001, 1, 0, 0, 0\n"},
        {"row entry", "Rows=1\nRow0=0, 0, 59456, 60001\n"},
        {"high word ignored, then removed bar", "Rows=1\nRow0=0, 0, 65595456, 0, 60002\n"},
        {"floating bar without its string", "Bars=1\nBar0=15393, 1, 1, 0, 0\n"},
    };
    for (const Case& c : cases) {
        // The counts below are for one case, so the messages of the case before must go.
        m_pApp->callbacks().messages.clear();
        WriteProfile(std::string("[Control Bar State Info]\n") + c.pszLayout);
        {
            BarFrame frame;
            EXPECT_TRUE(frame.fBarLayoutDiscarded()) << c.pszName;
            EXPECT_TRUE(Shown(frame, kCmdBarMain)) << c.pszName;
        }
        // An assertion, not an expectation, since back() on an empty list of messages would be
        // undefined.
        ASSERT_EQ(MessagesOf(kMsgBadToolBarLayout), 1) << c.pszName;
        EXPECT_EQ(m_pApp->callbacks().messages.back().strText,
                  "E-GNL: The Tarn.ini file " + m_dir.File("Tarn.ini") +
                      " is corrupted with invalid toolbar entries. The toolbar entries have been deleted.")
            << c.pszName;
        // The first frame has closed by now, so this one reads the profile as it was left and
        // finds no bad entry to report.
        BarFrame again;
        EXPECT_FALSE(again.fBarLayoutDiscarded()) << c.pszName;
        EXPECT_EQ(MessagesOf(kMsgBadToolBarLayout), 1) << c.pszName;
    }
}

TEST_F(ToolBarTest, OnlyTheFirstTwentyAddInsGetButtonsAndMenuItems)
{
    std::string strProfile = "[Add-Ins]\n";
    // Add-in 1 has an icon number without a file, add-in 2 a file that does not exist, and the
    // rest have an empty icon text. None of this may cost an add-in its button.
    for (int n = 1; n <= 21; ++n) {
        strProfile += "Name" + std::to_string(n) + "=Tool " + std::to_string(n) + "\n";
        strProfile += "Icon" + std::to_string(n) + "=" +
                      (n == 1   ? ",2"
                       : n == 2 ? m_dir.File("missing.png") + ","
                                : "") +
                      "\n";
    }
    WriteProfile(strProfile);
    BarFrame frame;
    JnWinToolBar* pBar = frame.GetToolBar(kCmdBarAddIns);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetButtonCount(), 20);
    EXPECT_EQ(pBar->GetButtonID(0), kCmdAddInsEmpty);
    // The ids run on from the first add-in: number 2 has 60126 and number 20 has 60144. Number 21
    // would have 60145, which the menu must not have.
    EXPECT_EQ(pBar->GetButtonID(19), 60144);
    EXPECT_FALSE(pBar->Bar()->actions().at(0)->icon().isNull());
    Menu* pMenu = frame.GetMenu();
    // The first add-in takes over the id of the empty entry, which is disabled when there are no
    // add-ins.
    EXPECT_TRUE(pMenu->isEnabled(kCmdAddInsEmpty));
    EXPECT_EQ(pMenu->GetItemText(60126), RyString("Tool 2"));
    EXPECT_TRUE(pMenu->isEnabled(60144));
    EXPECT_FALSE(pMenu->HasItem(60145));
    frame.ShowMenuDesc(60126);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Tool 2"));
}

TEST_F(ToolBarTest, WithoutAddInsTheirReservedHintReadsEmpty)
{
    BarFrame frame;
    EXPECT_EQ(frame.GetToolBar(kCmdBarAddIns)->GetButtonCount(), 0);
    EXPECT_FALSE(frame.GetMenu()->isEnabled(kCmdAddInsEmpty));
    frame.SetMDIStatusText("reserved for add in #3");
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Empty"));
    frame.ShowMenuDesc(60127);
    EXPECT_EQ(frame.GetStatusBar()->GetFieldText(0), RyString("Empty"));
}

TEST_F(ToolBarTest, AReservedTextWrittenStraightIntoThePaneIsRewrittenWhenItPaints)
{
    BarFrame frame;
    JnWinStatusBar* pStatus = frame.GetStatusBar();
    // The qualified call goes round the status bar's own SetFieldText, so the reserved text really
    // lands in the pane. The capitals show that the match ignores case.
    pStatus->StatusBar::SetFieldText(0, "RESERVED FOR ADD IN #20");
    EXPECT_EQ(pStatus->GetFieldText(0), RyString("RESERVED FOR ADD IN #20"));
    QCoreApplication::processEvents();
    pStatus->RepaintNow();
    EXPECT_EQ(pStatus->GetFieldText(0), RyString("Empty"));
}

TEST_F(ToolBarTest, PictureOfTheFrameWithItsBarsAndTwoEditors)
{
    BarFrame frame;
    frame.ActivateBar(kCmdBarAdEditing, 1);
    frame.ChangeSize(Dimension(900, 560));
    Editor first(1030);
    first.SetCaption("Model Editor - Sales");
    Editor second(1812);
    second.SetCaption("Customer - Object properties");
    frame.MDIArrange(2);
    frame.OnIdle();
    QImage picture = frame.Handle()->grab().toImage();
    // Just the writing of the file is checked; what the picture shows is for a person to judge.
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/frame-bars.png")));
}
