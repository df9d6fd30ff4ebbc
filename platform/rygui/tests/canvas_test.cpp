// Windows with a canvas: events in canvas units measured from the bottom, drawing,
// scrolling, help and messages.
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryhelp.h"
#include "platform/rygui/tests/guitest.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>

namespace {
// Records what a window's event operations receive, so the tests can send raw Qt events at the
// canvas widget and compare what came out. Input, scroll, help and user messages each append a
// short text to one shared list, and mouse events also overwrite a snapshot of position and
// modifiers. Painting is counted apart from that list, because the number of paints before a grab
// is not fixed. Tests that depend on layout or on posted messages must run the event loop before
// they check.
class Canvas : public RyTopAppWindow {
public:
    std::vector<std::string> events;
    // The same mouse point twice: canvas units with y up, then device units with y down.
    Point lastPos, lastDevice;
    int fCtrl = 0, fShift = 0;
    int iExposes = 0;
    void MouseButtonDn(MouseEvt& e) override { Note("down", e); }
    void MouseButtonUp(MouseEvt& e) override { Note("up", e); }
    void MouseDrag(MouseEvt& e) override { Note("drag", e); }
    void MouseMove(MouseEvt& e) override { Note("move", e); }
    void KeyDown(KeyEvt& e) override { events.push_back("key " + std::to_string(e.GetKey())); }
    void Expose(ExposeEvt&) override
    {
        ++iExposes;
        Brush fill(Color(255, 0, 0));
        // The window does not own its brush or pen and both are locals here, so the previous ones
        // go back before return; otherwise the window would keep dangling pointers.
        Brush* pOld = ChangeBrush(&fill);
        Pen pen(Color(255, 0, 0));
        Pen* pOldPen = ChangePen(&pen);
        DrawRectangle(Rectangle(Point(0, 0), Dimension(10, 10)));
        ChangeBrush(pOld);
        ChangePen(pOldPen);
    }
    void VertScroll(ScrollEvt& e) override { events.push_back("vscroll " + std::to_string(e.GetType())); }
    void HelpRequest(HelpRequestEvt& e) override { events.push_back("help " + std::to_string(e.GetItemID())); }
    void UserEvent(Event& e) override { events.push_back("user " + std::to_string(e.Message())); }

private:
    void Note(const char* psz, MouseEvt& e)
    {
        events.push_back(psz);
        lastPos = e.GetPos();
        lastDevice = e.GetDevicePos();
        fCtrl = e.isCtrl();
        fShift = e.isShift();
    }
};

using CanvasTest = GuiTest;
} // namespace

TEST_F(CanvasTest, MousePointsAreMeasuredFromTheBottomOfTheCanvas)
{
    Canvas window;
    window.ChangeSize(Dimension(300, 200));
    window.Show();
    QApplication::processEvents();
    QWidget* pCanvas = window.CanvasHandle();
    // Read after the loop has run, and not assumed to be 200, since ChangeSize sets the outer
    // size.
    int iHeight = window.CanvasRect().Height();
    ASSERT_GT(iHeight, 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 7), QPointF(5, 7), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    QApplication::sendEvent(pCanvas, &press);
    // A Qt move carries no button of its own; the held left button in the next argument makes this
    // a drag, while the hover below holds none.
    QMouseEvent move(QEvent::MouseMove, QPointF(9, 7), QPointF(9, 7), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(pCanvas, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(9, 7), QPointF(9, 7), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &release);
    QMouseEvent hover(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &hover);
    EXPECT_EQ(window.events, (std::vector<std::string>{"down", "drag", "up", "move"}));
    // Sent after the list was compared, so it only refreshes the snapshot read below.
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(5, 7), QPointF(5, 7), Qt::RightButton, Qt::RightButton,
                      Qt::ControlModifier | Qt::ShiftModifier);
    QApplication::sendEvent(pCanvas, &again);
    // The bottom row is y 0, hence the extra 1: with a height of 150, device row 7 becomes 142.
    EXPECT_EQ(window.lastPos, Point(5, iHeight - 1 - 7));
    EXPECT_EQ(window.lastDevice, Point(5, 7));
    EXPECT_TRUE(window.fCtrl);
    EXPECT_TRUE(window.fShift);
    EXPECT_EQ(window.LPtoDP(Point(3, 0)), Point(3, iHeight - 1));
    EXPECT_EQ(window.DPtoLP(window.LPtoDP(Point(3, 4))), Point(3, 4));
}

TEST_F(CanvasTest, ExposeDrawsOnTheCanvasInCanvasUnits)
{
    Canvas window;
    window.ChangeSize(Dimension(200, 150));
    window.Show();
    QApplication::processEvents();
    // Grabbing renders the widget, so a paint still pending happens here at the latest.
    QImage image = window.CanvasHandle()->grab().toImage();
    EXPECT_GE(window.iExposes, 1);
    int iHeight = image.height();
    // The rectangle at the canvas origin lies in the bottom-left corner.
    EXPECT_EQ(QColor(image.pixel(2, iHeight - 3)), QColor(255, 0, 0));
    // Red at the top left would mean that y had not been flipped.
    EXPECT_NE(QColor(image.pixel(2, 2)), QColor(255, 0, 0));
    EXPECT_NE(QColor(image.pixel(20, iHeight - 3)), QColor(255, 0, 0));

    // Drawing outside of Expose shows without a new Expose.
    int iBefore = window.iExposes;
    std::unique_ptr<RyDC> pDC = window.GetCanvasDC();
    Brush blue(Color(0, 0, 255));
    pDC->FillRect(RECT{50, 50, 60, 60}, &blue);
    // Releasing the context is what makes the drawing show, so it must precede the grab.
    pDC.reset();
    image = window.CanvasHandle()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(55, 55)), QColor(0, 0, 255));
    EXPECT_EQ(window.iExposes, iBefore);
    // The next paint erases the kept image and Expose redraws only the red corner, so the blue
    // square is gone.
    window.RePaint();
    image = window.CanvasHandle()->grab().toImage();
    EXPECT_GT(window.iExposes, iBefore);
    EXPECT_NE(QColor(image.pixel(55, 55)), QColor(0, 0, 255));
}

TEST_F(CanvasTest, KeysHelpScrollingAndMessages)
{
    Canvas window;
    HelpDisplay help("");
    window.Show();
    window.SetFocus();
    QWidget* pCanvas = window.CanvasHandle();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // With help still disabled, F1 arrives as an ordinary key, 112; the second send becomes a help
    // request instead.
    QApplication::sendEvent(pCanvas, &f1);
    window.EnableHelp(&help);
    QApplication::sendEvent(pCanvas, &f1);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(pCanvas, &del);
    ScrollBar* pBar = window.VertScrollBar();
    ASSERT_NE(pBar, nullptr);
    pBar->SetRange(0, 100);
    pBar->SetPageStep(10);
    pBar->SetLineStep(2);
    pBar->Show();
    // One line step moves the bar from 0 to 2 and reports scroll code 1, line down.
    pBar->Handle()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(pBar->GetPosition(), 2);
    window.SendMessage(WM_USER + 5);
    // Sent messages arrive at once but posted ones wait for the loop, so 1029 (1024 + 5) is noted
    // before 1030.
    window.PostMessage(WM_USER + 6);
    QApplication::processEvents();
    EXPECT_EQ(window.events,
              (std::vector<std::string>{"key 112", "help 0", "key 46", "vscroll 1", "user 1029", "user 1030"}));
}

TEST_F(CanvasTest, ChildWindowsSitOnTheirParentsCanvas)
{
    Canvas parent;
    // The four numbers are edges, not a size: 60 - 10 and 50 - 20 give the 50 by 30 expected
    // below.
    RyChildAppWindow child(&parent, Rectangle(10, 20, 60, 50));
    EXPECT_EQ(child.Handle()->parentWidget(), parent.CanvasHandle());
    EXPECT_EQ(child.GetPosition(), Point(10, 20));
    EXPECT_EQ(child.GetSize(), Dimension(50, 30));
    EXPECT_EQ(Window::FromHandle(child.Handle()), &child);
}
