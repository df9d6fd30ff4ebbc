// The progress of an XML operation on the test's clock: when its dialog appears, what the
// keys do while the progress moves, the cancelling text, the stack of status lines and the
// bar.
#include "program/xmlimpexp/xmlprogress.h"
#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rycontrol.h"
#include "resources/ids/ui/xml.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {
// Counts the events of its own kind that reach it.
class Receiver : public QObject {
public:
    int iEvents = 0;

protected:
    // Events of other kinds go to the base class uncounted, so whatever Qt itself sends the object
    // does not disturb the count. Returning true marks the counted event as handled.
    bool event(QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::User) return QObject::event(pEvent);
        ++iEvents;
        return true;
    }
};

// Time here is m_clock.dwTicks, which the tests move by hand. Nothing waits for real time, and a
// limit can be tried to the tick.
class XmlProgressTest : public StartedProgramTest {
protected:
    // A controller whose dialog is up.
    std::unique_ptr<CCancelXMLProgress> Shown(const char* pszTitle = "XML Export")
    {
        // The order matters: the two seconds count from the controller's construction, so the
        // clock moves only after it. The fSetPos call then finds 2500 ticks gone, puts the dialog
        // up and leaves the bar at 30, the position later tests start from.
        auto p = std::make_unique<CCancelXMLProgress>(pszTitle, nullptr);
        m_clock.dwTicks += 2500;
        p->fSetPos(30);
        return p;
    }
    // Only queues the key; the dialog sees it when a later fSetPos runs the waiting events. The Qt
    // queue owns the posted event and deletes it, so it must come from new and not be deleted
    // here.
    static void Key(CCancelXMLDialog* pDialog, Qt::Key eKey, const char* pszText = "")
    {
        QCoreApplication::postEvent(
            pDialog->Handle(), new QKeyEvent(QEvent::KeyPress, eKey, Qt::NoModifier, QString::fromLatin1(pszText)));
    }
    static int Bar(CCancelXMLDialog* pDialog)
    {
        ProgressBar bar(pDialog, kCtlXmlProgressBar);
        return bar.GetPosition();
    }
};
} // namespace

TEST_F(XmlProgressTest, TheDialogAppearsOnceTwoWholeSecondsHavePassedAndNotBefore)
{
    // Ticks since construction at 5000: with 1999 the clock reads 6999 and no dialog exists, with
    // 2000 it reads 7000 and the dialog is up. fShown is also the number of events expected to
    // have run.
    struct Case {
        DWORD dwTicks;
        int fShown;
    } cases[] = {{0, 0}, {1000, 0}, {1999, 0}, {2000, 1}, {90000, 1}};
    for (const Case& c : cases) {
        m_clock.dwTicks = 5000;
        CCancelXMLProgress progress("XML Export", nullptr);
        Receiver receiver;
        // Posted before fSetPos, so that its delivery shows whether that call ran the event queue.
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        m_clock.dwTicks = 5000 + c.dwTicks;
        EXPECT_TRUE(progress.fSetPos(10)) << c.dwTicks;
        EXPECT_EQ(progress.pkGetDialog() != nullptr, c.fShown != 0) << c.dwTicks;
        // Without the dialog nothing is pumped: the event still waits.
        EXPECT_EQ(receiver.iEvents, c.fShown) << c.dwTicks;
        if (progress.pkGetDialog()) {
            EXPECT_TRUE(progress.pkGetDialog()->isVisible());
            EXPECT_EQ(progress.pkGetDialog()->GetTemplateID(), kDlgXmlProgress);
            EXPECT_EQ(progress.pkGetDialog()->GetCaption(), RyString("XML Export"));
        }
        EXPECT_FALSE(progress.fIsCancelled());
        // Delivers the event that the cases without a dialog left waiting, while its receiver
        // still lives.
        QCoreApplication::processEvents();
    }
}

TEST_F(XmlProgressTest, EnterCancelsAndTheMoveStillSucceedsEscapeCancelsAndTheMoveFails)
{
    struct Case {
        Qt::Key eKey;
        int fResult;
    } cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 0}};
    for (const Case& c : cases) {
        auto pProgress = Shown();
        CCancelXMLDialog* pDialog = pProgress->pkGetDialog();
        ASSERT_NE(pDialog, nullptr);
        // An ordinary key must not cancel. The positions go 30, 40, 50 because the clock stands
        // still here: each move makes fSetPos run the queued key, which an unchanged position
        // would leave waiting.
        Key(pDialog, Qt::Key_X, "x");
        EXPECT_TRUE(pProgress->fSetPos(40));
        EXPECT_FALSE(pDialog->fIsCancelled());
        Key(pDialog, c.eKey);
        EXPECT_EQ(pProgress->fSetPos(50), c.fResult);
        EXPECT_TRUE(pDialog->fIsCancelled());
        EXPECT_FALSE(pDialog->isVisible());
    }
}

TEST_F(XmlProgressTest, ACancelledDialogStaysHiddenUntilTheOperationAsksAndThenShowsTheCancellingText)
{
    // The second title is in lower case yet expects the same text as the first, so the text does
    // not simply repeat the title as given.
    struct Case {
        const char* pszTitle;
        const char* pszText;
    } cases[] = {{"XML Export", "Cancelling XML Export"},
                 {"xml export", "Cancelling XML Export"},
                 {"XML Import", "Cancelling XML Import"}};
    for (const Case& c : cases) {
        auto pProgress = Shown(c.pszTitle);
        pProgress->fPushLine("Exporting object 'Entity: Customer'");
        CCancelXMLDialog* pDialog = pProgress->pkGetDialog();
        ASSERT_NE(pDialog, nullptr);
        pDialog->OnCancel();
        EXPECT_FALSE(pDialog->isVisible());
        pProgress->fSetPos(60);
        EXPECT_FALSE(pDialog->isVisible());
        // This question, not the fSetPos before it, brings the hidden dialog back. The visibility
        // checks on both sides depend on this order.
        EXPECT_TRUE(pProgress->fIsCancelled());
        EXPECT_TRUE(pDialog->isVisible());
        EXPECT_EQ(pDialog->GetLine(0), RyString("Exporting object 'Entity: Customer'"));
        EXPECT_EQ(pDialog->GetLine(1), RyString(c.pszText));
        EXPECT_EQ(pDialog->GetControl(kCtlXmlProgressLine2)->GetText(), RyString(c.pszText));
    }
}

TEST_F(XmlProgressTest, TwentyStatusLinesAreKeptTheTwentyFirstAndAPopOfNoneAreRefused)
{
    CCancelXMLProgress progress("XML Export", nullptr);
    // An empty string pops a line instead of pushing one, and with no lines there is nothing to
    // pop.
    EXPECT_FALSE(progress.fPushLine(""));
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(progress.fPushLine(("line " + std::to_string(i)).c_str())) << i;
    EXPECT_FALSE(progress.fPushLine("line 21"));
    // Indexes start at 0, so 19 is the twentieth line; the refused push has not replaced it.
    EXPECT_EQ(progress.GetLine(19), RyString("line 20"));
    // Lines pushed before the dialog appears show in it; the fourth and later do not.
    m_clock.dwTicks += 3000;
    progress.fSetPos(0);
    ASSERT_NE(progress.pkGetDialog(), nullptr);
    EXPECT_EQ(progress.pkGetDialog()->GetControl(kCtlXmlProgressLine3)->GetText(), RyString("line 3"));
    for (int i = 20; i >= 1; --i) EXPECT_TRUE(progress.fPushLine("")) << i;
    EXPECT_FALSE(progress.fPushLine(""));
    EXPECT_EQ(progress.pkGetDialog()->GetControl(kCtlXmlProgressLine1)->GetText(), RyString(""));
    EXPECT_FALSE(progress.pkGetDialog()->fShowLine(""));
}

TEST_F(XmlProgressTest, PositionZeroShowsOneAndTheBarAppearsWithTheFirstMove)
{
    auto pProgress = Shown();
    CCancelXMLDialog* pDialog = pProgress->pkGetDialog();
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->GetControl(kCtlXmlProgressBar)->isVisible());
    EXPECT_EQ(Bar(pDialog), 30);
    // The bar goes back from 30 to 1 here, so a position of zero is raised to one and not ignored.
    pProgress->fSetPos(0);
    EXPECT_EQ(Bar(pDialog), 1);
    pProgress->fSetPos(100);
    EXPECT_EQ(Bar(pDialog), 100);
    pProgress->ShowControl(kCtlXmlProgressBar, 0);
    EXPECT_FALSE(pDialog->GetControl(kCtlXmlProgressBar)->isVisible());
    pProgress->ShowControl(4711, 0);
    EXPECT_TRUE(pDialog->fSetLine2("second"));
    EXPECT_TRUE(pDialog->fSetLine3("third"));
    EXPECT_EQ(pDialog->GetControl(kCtlXmlProgressLine3)->GetText(), RyString("third"));
}

TEST_F(XmlProgressTest, TheMainWindowIsDisabledWhileTheDialogLives)
{
    Window& main = frame();
    {
        // The inner block ends the controller's life, and the main window must be enabled again by
        // the time it closes.
        auto pProgress = Shown();
        ASSERT_NE(pProgress->pkGetDialog(), nullptr);
        EXPECT_FALSE(main.isEnabled());
    }
    EXPECT_TRUE(main.isEnabled());
}

TEST_F(XmlProgressTest, TheWaitingEventsRunWhenTheBarMovesOrATenthOfASecondHasPassed)
{
    // From a dialog up at 30 whose events ran just now: a move, or the same position later.
    struct Case {
        // At position 30, 99 ticks later runs nothing and 100 ticks later runs the event. A move
        // to 31 runs it with no time gone, and a move back to 29 counts as a move too.
        int iPos;
        DWORD dwLater;
        int fRun;
    } cases[] = {{30, 0, 0}, {30, 99, 0}, {30, 100, 1}, {31, 0, 1}, {29, 1, 1}};
    for (const Case& c : cases) {
        auto pProgress = Shown();
        // Made after Shown, whose own fSetPos has already run the queue, so only the call under
        // test can deliver this event.
        Receiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        m_clock.dwTicks += c.dwLater;
        // The call succeeds whether or not it runs the waiting events.
        EXPECT_TRUE(pProgress->fSetPos(c.iPos));
        EXPECT_EQ(receiver.iEvents, c.fRun) << c.iPos << " after " << c.dwLater;
        EXPECT_EQ(Bar(pProgress->pkGetDialog()), c.iPos) << c.iPos;
        QCoreApplication::processEvents();
    }
}
