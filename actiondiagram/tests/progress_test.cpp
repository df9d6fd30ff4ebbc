// The progress of parsing a statement: when its dialog appears for the user's threshold, what
// its bar and text show, and Escape cancelling the parse.
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/tests/adfixture.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adparse.h"
#include "resources/ids/ui/winbase.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {
// Each test sets its own threshold in the stored defaults, and the value would outlast the test,
// so TearDown writes 10 back. The scripted UI is made after the base fixture is set up and
// released before the base is torn down.
class ProgressTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        m_pUi = std::make_unique<ScriptedUi>();
    }
    void TearDown() override
    {
        SetDefault(RyResText(kTxtActionDiagramSection), "Cancel Dialog Threshold", 10);
        m_pUi.reset();
        ADTest::TearDown();
    }
    static void Threshold(int iSeconds)
    {
        SetDefault(RyResText(kTxtActionDiagramSection), "Cancel Dialog Threshold", iSeconds);
    }
    // Reads the value from the bar control itself, so a test sees what the dialog shows and not
    // what was passed to Pump.
    static int Position(RyCancelDialog* pDialog)
    {
        ProgressBar bar(pDialog, kCtlCancelProgress);
        return bar.GetPosition();
    }
    static bool BarVisible(RyCancelDialog* pDialog) { return pDialog->GetControl(kCtlCancelProgress)->isVisible(); }

    std::unique_ptr<ScriptedUi> m_pUi;
};
} // namespace

TEST_F(ProgressTest, TheDialogAppearsOnceTheThresholdIsPassedInWholeSeconds)
{
    // Elapsed time counts in whole seconds and must exceed the threshold. With 10, tick 10999 is
    // still 10 seconds and shows nothing, while 11000 is 11 and shows the dialog. With -1, zero
    // seconds is already enough.
    struct Case {
        int iThreshold;
        DWORD dwBefore; // the last tick without the dialog
        DWORD dwAt;     // the first tick with it
    } cases[] = {{10, 10999, 11000}, {0, 999, 1000}, {-1, 0, 0}, {3, 3999, 4000}};
    for (const Case& c : cases) {
        Threshold(c.iThreshold);
        // The clock must be at 0 before the progress object is built, so that the ticks set below
        // are the time elapsed since its start.
        app.clock.dwTicks = 0;
        RyADParseProgress progress;
        // A threshold of -1 has no tick without a dialog, so its dwBefore is not used.
        if (c.dwAt > 0) {
            app.clock.dwTicks = c.dwBefore;
            EXPECT_EQ(progress.Pump(10), 1);
            EXPECT_EQ(progress.GetCancelDialog(), nullptr) << c.iThreshold;
        }
        app.clock.dwTicks = c.dwAt;
        EXPECT_EQ(progress.Pump(10), 1);
        ASSERT_NE(progress.GetCancelDialog(), nullptr) << c.iThreshold;
        EXPECT_EQ(progress.GetCancelDialog()->GetTemplateID(), kDlgCancel);
        // The fallback 99 matches none of the thresholds, so a missing entry would fail here.
        EXPECT_EQ(GetDefault(RyResText(kTxtActionDiagramSection), "Cancel Dialog Threshold", 99), c.iThreshold)
            << "written back";
    }
}

TEST_F(ProgressTest, TheBarComesWithTheFirstPercentAndTheTextWithThePhase)
{
    Threshold(-1);
    RyADParseProgress progress;
    // Zero percent is enough to bring up the dialog but not the bar.
    EXPECT_EQ(progress.Pump(0), 1);
    RyCancelDialog* pDialog = progress.GetCancelDialog();
    ASSERT_NE(pDialog, nullptr);
    FixedText text(pDialog, kCtlCancelProcessing);
    EXPECT_EQ(text.GetText(), RyString(RyResText(kTxtParseLexicalPhase)));
    EXPECT_FALSE(BarVisible(pDialog)) << "no percent yet";
    progress.Pump(40);
    EXPECT_TRUE(BarVisible(pDialog));
    EXPECT_EQ(Position(pDialog), 40);
    // Once shown, the bar also follows a value that goes back: 40, then 0.
    progress.Pump(0);
    EXPECT_EQ(Position(pDialog), 0);
    progress.SetText(RyResText(kTxtParseSyntaxPhase));
    EXPECT_EQ(text.GetText(), RyString(RyResText(kTxtParseSyntaxPhase)));
    progress.ShowControl(kCtlCancelProcessing, 0);
    EXPECT_FALSE(pDialog->GetControl(kCtlCancelProcessing)->isVisible());
}

TEST_F(ProgressTest, EscapeDuringAPumpCancelsTheParse)
{
    Threshold(-1);
    RyADParseProgress progress;
    ASSERT_EQ(progress.Pump(10), 1);
    EXPECT_FALSE(progress.IsCancelled());
    // The dialog has to exist by now, which the first Pump ensures. Qt's queue owns a posted event
    // and deletes it, hence the plain new. The key waits in the queue until events are processed,
    // which happens inside the next Pump.
    QCoreApplication::postEvent(progress.GetCancelDialog()->Handle(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    EXPECT_EQ(progress.Pump(20), 0);
    // The cancelled state stays set after the pump that returned 0.
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_EQ(progress.Pump(30), 1) << "only the pump that met Escape answers 0";
}
