// The progress controller and its dialog: when the dialog appears, what its bar shows,
// what the keys do while a report runs, and the main frame's state around it.
#include "winbase/dialogs/rycanceldialog.h"

#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/ui/winbase.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <vector>

namespace {
// Counts the times the frame's widget becomes enabled.
class EnableCounter : public QObject {
public:
    // Watches the widget as an event filter. Qt takes a filter off again when the filter object is
    // destroyed, so the counter may die before the widget.
    explicit EnableCounter(QWidget* pWidget) : m_pWidget(pWidget) { pWidget->installEventFilter(this); }
    int iEnables = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        // Qt sends EnabledChange for both directions, after the state has changed, so the widget's
        // present state tells an enabling from a disabling.
        if (pEvent->type() == QEvent::EnabledChange && m_pWidget->isEnabled()) ++iEnables;
        // False lets the event go on to the widget; counting doesn't alter what the widget does.
        return false;
    }

private:
    QWidget* m_pWidget;
};

// One key event to queue. The defaults describe a plain press without text, so a case names only
// what differs, such as the release used for Alt+H.
struct Key {
    Qt::Key eKey;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* pszText = "";
    QEvent::Type eType = QEvent::KeyPress;
};

class CancelDialogTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        m_pFrame = std::make_unique<TestFrame>(m_dir.File("help").c_str());
        m_pFrame->Show();
    }
    void TearDown() override
    {
        // The frame goes before the base class tears down the application it was built on, the
        // reverse of SetUp.
        m_pFrame.reset();
        WinBaseTest::TearDown();
    }
    // A controller whose dialog is up, after a report 11 seconds after its start.
    std::unique_ptr<RyCancelDialogCtrl> Shown(int iPercent = 40)
    {
        auto pCtrl = std::make_unique<RyCancelDialogCtrl>();
        // The clock moves after the controller is built, because the controller measures from its
        // own start. 11000 ms make 11 whole seconds, just past the limit of 10, so the next report
        // brings up the dialog.
        clock().dwTicks += 11000;
        pCtrl->CheckCancelDialog(iPercent);
        return pCtrl;
    }
    static void Queue(RyCancelDialog* pDialog, const Key& key)
    {
        // Posted, not sent: the key waits in Qt's queue until the controller handles events during
        // its next report, as a key typed during real work would. Qt owns and deletes a posted
        // event.
        QCoreApplication::postEvent(
            pDialog->Handle(), new QKeyEvent(key.eType, key.eKey, key.modifiers, QString::fromLatin1(key.pszText)));
    }
    static int Position(RyCancelDialog* pDialog)
    {
        ProgressBar bar(pDialog, kCtlCancelProgress);
        return bar.GetPosition();
    }

    TestClock& clock() { return m_pApp->clock; }
    std::unique_ptr<TestFrame> m_pFrame;
};
} // namespace

TEST_F(CancelDialogTest, TheDialogAppearsOnlyAfterMoreThanTenWholeSeconds)
{
    struct Case {
        // The limit counts whole seconds: 10900 ms are still 10 seconds and show nothing, while
        // 11000 ms are 11 and do.
        DWORD dwTicks;
        int fShown;
    } cases[] = {{0, 0}, {10000, 0}, {10900, 0}, {11000, 1}, {60000, 1}};
    for (const Case& c : cases) {
        // Set back before the controller is built, so that the case's tick value is also the time
        // elapsed since its start.
        clock().dwTicks = 0;
        RyCancelDialogCtrl ctrl;
        clock().dwTicks = c.dwTicks;
        EXPECT_EQ(ctrl.CheckCancelDialog(5), 1) << c.dwTicks;
        RyCancelDialog* pDialog = ctrl.GetCancelDialog();
        ASSERT_EQ(pDialog != nullptr, c.fShown != 0) << c.dwTicks;
        if (pDialog) {
            EXPECT_EQ(pDialog->GetTemplateID(), kDlgCancel);
            EXPECT_TRUE(pDialog->isVisible());
            EXPECT_EQ(pDialog->GetCaption(), RyString(""));
        }
        // The percent is kept whether or not a dialog is there to show it.
        EXPECT_EQ(ctrl.GetPercent(), 5);
    }
}

TEST_F(CancelDialogTest, KeysBeforeTheDialogAppearsAreNotTaken)
{
    RyCancelDialogCtrl ctrl;
    clock().dwTicks += 9000;
    // The key goes to the frame's widget, since there is no dialog yet. Nine seconds are too few
    // to bring one up, so the report must neither show a dialog nor read the Escape as a cancel.
    QCoreApplication::postEvent(m_pFrame->Handle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(ctrl.CheckCancelDialog(10), 1);
    EXPECT_EQ(ctrl.IsCancelRequested(), 0);
    EXPECT_EQ(ctrl.GetCancelDialog(), nullptr);
    // Delivers the key still waiting in the queue while the frame exists.
    QCoreApplication::processEvents();
}

TEST_F(CancelDialogTest, TheBarShowsTheReportedPercentAndOneForZero)
{
    auto pCtrl = Shown(0);
    RyCancelDialog* pDialog = pCtrl->GetCancelDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->GetControl(kCtlCancelProgress)->isVisible());
    // A report of 0 percent puts the bar at 1, so it is never quite empty once shown; other
    // values, such as 65 below, pass unchanged.
    EXPECT_EQ(Position(pDialog), 1);
    pCtrl->CheckCancelDialog(65);
    EXPECT_EQ(Position(pDialog), 65);
    pCtrl->SetProcessingText("Expanding 'Orders %s'");
    EXPECT_EQ(pDialog->GetControl(kCtlCancelProcessing)->GetText(), RyString("Expanding 'Orders %s'"));
}

TEST_F(CancelDialogTest, TheProcessingTextSetEarlyShowsWhenTheDialogAppears)
{
    RyCancelDialogCtrl ctrl;
    // No dialog exists yet, so the controller has to hold the text and fill it in when the report
    // after 12 seconds creates one.
    ctrl.SetProcessingText("Loading the tree");
    clock().dwTicks += 12000;
    ctrl.CheckCancelDialog(30);
    ASSERT_NE(ctrl.GetCancelDialog(), nullptr);
    EXPECT_EQ(ctrl.GetCancelDialog()->GetControl(kCtlCancelProcessing)->GetText(), RyString("Loading the tree"));
    QImage picture = ctrl.GetCancelDialog()->Handle()->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/cancel-dialog.png")));
    ctrl.ShowWindowCtrl(kCtlCancelPrompt, 0);
    EXPECT_FALSE(ctrl.GetCancelDialog()->GetControl(kCtlCancelPrompt)->isVisible());
    // An id that no control of the dialog has must pass without harm; the check is simply that the
    // call returns.
    ctrl.ShowWindowCtrl(4711, 0);
}

TEST_F(CancelDialogTest, KeysDuringAReportWorkTheButtons)
{
    const Key tab{Qt::Key_Tab, Qt::NoModifier, "\t"};
    const Key enter{Qt::Key_Return, Qt::NoModifier, "\r"};
    const Key escape{Qt::Key_Escape, Qt::NoModifier, "\x1b"};
    const Key letter{Qt::Key_X, Qt::NoModifier, "x"};
    const Key altH{Qt::Key_H, Qt::AltModifier, "", QEvent::KeyRelease};
    // Escape cancels at once and the report itself answers 0. Enter on the Cancel button lets the
    // report answer 1, and the request shows only in IsCancelRequested. One tab moves to Help and
    // a second comes back to Cancel, so an odd and an even number of tabs give different results.
    struct Case {
        const char* pszName;
        std::vector<Key> keys;
        int iReport;    // what the report with the keys queued answers
        int fCancelled; // what IsCancelRequested answers next
        int fHelp;      // help for the dialog was asked for
    } cases[] = {
        {"escape", {escape}, 0, 1, 0},
        {"enter", {enter}, 1, 1, 0},
        {"tab then enter", {tab, enter}, 1, 0, 1},
        {"two tabs then enter", {tab, tab, enter}, 1, 1, 0},
        {"alt+h", {altH}, 1, 0, 1},
        {"a letter", {letter}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        // Help is scripted only for the cases that ask for it; the Pending check at the end then
        // proves that it was really asked for.
        if (c.fHelp) ui.Help(kDlgCancel);
        auto pCtrl = Shown();
        RyCancelDialog* pDialog = pCtrl->GetCancelDialog();
        ASSERT_NE(pDialog, nullptr) << c.pszName;
        for (const Key& key : c.keys) Queue(pDialog, key);
        EXPECT_EQ(pCtrl->CheckCancelDialog(50), c.iReport) << c.pszName;
        // Has to be read before IsCancelRequested: a cancel hides the dialog, and asking for the
        // request brings it back, as the next visibility check shows.
        EXPECT_EQ(pDialog->isVisible(), !c.fCancelled) << c.pszName;
        EXPECT_EQ(pCtrl->IsCancelRequested(), c.fCancelled) << c.pszName;
        EXPECT_TRUE(pDialog->isVisible()) << c.pszName;
        EXPECT_EQ(ui.Pending(), 0) << c.pszName;
    }
}

TEST_F(CancelDialogTest, TheFrameIsDisabledWhileTheDialogLivesAndEnabledOnce)
{
    // Without a cancel, the controller's end enables the frame. With one, OnCancel has already
    // done so, and the controller's end must not disable and enable it a second time.
    for (int fCancel : {0, 1}) {
        // Declared outside the inner block so that it outlives the controller and also sees what
        // the controller's destructor does to the frame.
        EnableCounter counter(m_pFrame->Handle());
        {
            auto pCtrl = Shown();
            ASSERT_NE(pCtrl->GetCancelDialog(), nullptr);
            EXPECT_FALSE(m_pFrame->isEnabled()) << fCancel;
            if (fCancel) {
                pCtrl->GetCancelDialog()->OnCancel();
                EXPECT_TRUE(m_pFrame->isEnabled());
            }
        }
        EXPECT_TRUE(m_pFrame->isEnabled()) << fCancel;
        EXPECT_EQ(counter.iEnables, 1) << fCancel;
    }
}
