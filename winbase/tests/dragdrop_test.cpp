// Dragging model objects between the workbench's windows: the threshold, the pointers over
// each kind of target, the drop and what is left after it, the drag objects, the
// registered messages, drags started with the mouse on a grid, and drops from other
// programs through a drop target.
#include "winbase/main/jnwindragndrop.h"

#include "platform/rygui/rymouse.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/ryoledroptarget.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableView>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

namespace {
// A window that records what the drag asks of it.
template <class Base> class Recording : public Base {
public:
    using Base::Base;
    int CanDrag() override
    {
        ++iCanDrag;
        // The explicit this is needed because Base is a template parameter, and names inherited
        // from it are not found without it. One object of kind 7 is added per permitted drag.
        if (fLetGo) this->AddDragObject(7, nullptr);
        return fLetGo;
    }
    int fCanDrop(POINT pt) override
    {
        // The point is kept as it arrives, so a test can check both how often the window was asked
        // and in which coordinates.
        canDrop.push_back(pt);
        return fAccept;
    }
    int fDrop(POINT pt) override
    {
        drops.push_back(pt);
        // Control counts 2 and Shift 1, so both together give 3 and neither gives 0. The starting
        // value -1 stands for no drop at all.
        iDropKeys = this->fIsControlButton() * 2 + this->fIsShiftButton();
        // The objects are counted during the drop because the frame's list is emptied once the
        // drop is over.
        iDropObjects = this->rkGetDragObjects()->iGetLength();
        return fAccept;
    }
    int fShowsNoGoWhenRefused() override { return fNoGo; }
    int fLetGo = 1;
    int fAccept = 1;
    int fNoGo = 0;
    int iCanDrag = 0;
    int iDropKeys = -1;
    int iDropObjects = -1;
    std::vector<POINT> canDrop;
    std::vector<POINT> drops;
};

class Editor : public Recording<JnWinMDIChild> {
public:
    explicit Editor(const char* pszCaption) : Recording<JnWinMDIChild>(1030, 0, nullptr)
    {
        // The caption is more than a label here: the drag reads it to decide whether a read-only
        // editor is asked.
        SetCaption(pszCaption);
        Show();
    }
    int fIsReadOnly() override { return fReadOnly; }
    int fReadOnly = 0;
};

class Palette : public Recording<JnWinPalette> {
public:
    Palette() : Recording<JnWinPalette>("Palette", 5, nullptr, 500, nullptr) { ShowPalette(); }
};

class DragDropTest : public FrameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, as the rest works on m_pFrame. The drag messages are
        // registered before a test can send one.
        FrameTest::SetUp();
        InitStock();
        JnRegisterDragMessages();
        // The frame is wide enough for both editors: the source spans 0 to 300 and the target 400
        // to 700, so they do not overlap and a point belongs to one of them.
        m_pFrame->ChangeSize(Dimension(900, 700));
        m_pSource = std::make_unique<Editor>("Source");
        m_pTarget = std::make_unique<Editor>("Target");
        m_pSource->ChangePosition(Point(0, 0));
        m_pSource->ChangeSize(Dimension(300, 300));
        m_pTarget->ChangePosition(Point(400, 0));
        m_pTarget->ChangeSize(Dimension(300, 300));
        // Pending layout and show events are handled now, since the tests compute screen points
        // from the windows' real places.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The editors are destroyed while the frame still exists, and the base tear-down comes
        // last because the frame is used just before it.
        m_pSource.reset();
        m_pTarget.reset();
        m_pFrame->CleanUpWindows();
        FrameTest::TearDown();
    }
    // A screen point inside an editor's canvas, dx and dy from its centre.
    static POINT In(Window& window, int dx = 0, int dy = 0)
    {
        // The canvas size alone gives the client point. With a canvas of 280 by 260 and dx 5 it is
        // (145, 130), which is then turned into screen coordinates.
        Rectangle r = window.CanvasRect();
        return window.ClientToScreen(POINT{r.Width() / 2 + dx, r.Height() / 2 + dy});
    }
    // The event's own points stay at their defaults. The drag takes its position from the message
    // position, which is why each helper below sets that first.
    static MouseEvt Mouse(UINT uMsg, UINT uKeys = MK_LBUTTON) { return MouseEvt(uMsg, Point(), Point(), uKeys); }
    void Press(JnWinDragNDrop& part, POINT pt)
    {
        RySetMessagePos(pt);
        MouseEvt evt = Mouse(WM_LBUTTONDOWN);
        part.DND_ButtonDn(evt);
    }
    // A move is handed to the window where the press began, even when the point lies over another
    // window; finding the target is the drag's own work.
    void MoveTo(JnWinDragNDrop& part, POINT pt)
    {
        RySetMessagePos(pt);
        MouseEvt evt = Mouse(WM_MOUSEMOVE);
        part.DND_Drag(evt);
    }
    // The keys default to 0, as the left button is already up on release; a test passes MK_CONTROL
    // or MK_SHIFT to hold them.
    void Release(JnWinDragNDrop& part, POINT pt, UINT uKeys = 0)
    {
        RySetMessagePos(pt);
        MouseEvt evt = Mouse(WM_LBUTTONUP, uKeys);
        part.DND_ButtonUp(evt);
    }

    std::unique_ptr<Editor> m_pSource;
    std::unique_ptr<Editor> m_pTarget;
};
} // namespace

TEST_F(DragDropTest, TheDragStartsAtEightPixelsOnOneAxis)
{
    Pointer* pBefore = RyGetCursor();
    POINT down = In(*m_pSource);
    Press(*m_pSource, down);
    // The pointer has gone almost 10 pixels along the diagonal but only 7 on each axis, so nothing
    // starts. The next move has 8 on x and 0 on y, which is enough.
    MoveTo(*m_pSource, POINT{down.x + 7, down.y + 7});
    EXPECT_EQ(m_pSource->iCanDrag, 0);
    EXPECT_FALSE(m_pFrame->fIsDragging());
    EXPECT_EQ(RyGetCursor(), pBefore);

    MoveTo(*m_pSource, POINT{down.x + 8, down.y});
    EXPECT_EQ(m_pSource->iCanDrag, 1);
    EXPECT_TRUE(m_pFrame->fIsDragging());
    EXPECT_EQ(RyGetCursor(), m_pFrame->pkGetDragPointer());
    // Windows can also ask the frame by message; it answers 1 while a drag is running.
    EXPECT_EQ(m_pFrame->SendMessage(WM_DND_Dragging), 1);
    Release(*m_pSource, POINT{down.x + 8, down.y});
    EXPECT_EQ(RyGetCursor(), pBefore);
}

TEST_F(DragDropTest, ASourceThatLetsNothingGoStartsNoDrag)
{
    m_pSource->fLetGo = 0;
    POINT down = In(*m_pSource);
    Press(*m_pSource, down);
    MoveTo(*m_pSource, In(*m_pTarget));
    // The source was asked once and refused, so the distance alone does not start a drag.
    EXPECT_EQ(m_pSource->iCanDrag, 1);
    EXPECT_FALSE(m_pFrame->fIsDragging());
    // A move without a press first does nothing at all.
    Release(*m_pSource, In(*m_pTarget));
    MoveTo(*m_pSource, POINT{down.x + 50, down.y});
    // The count is still the 1 from the first move: the release ended the press, and 50 pixels of
    // movement without one do not ask the source again.
    EXPECT_EQ(m_pSource->iCanDrag, 1);
}

TEST_F(DragDropTest, ThePointerShowsWhatADropWouldDo)
{
    Press(*m_pSource, In(*m_pSource));
    // The first move goes 20 pixels within the source to get past the threshold, so the moves that
    // follow test the pointer and not the start.
    MoveTo(*m_pSource, In(*m_pSource, 20));
    ASSERT_TRUE(m_pFrame->fIsDragging());

    MoveTo(*m_pSource, In(*m_pTarget));
    EXPECT_EQ(RyGetCursor(), m_pFrame->pkGetDropPointer());
    ASSERT_EQ(m_pTarget->canDrop.size(), 1u);
    Rectangle r = m_pTarget->CanvasRect();
    // The target gets client coordinates: the screen point made by In comes back as the centre of
    // its canvas.
    EXPECT_EQ(m_pTarget->canDrop[0].x, r.Width() / 2);
    EXPECT_EQ(m_pTarget->canDrop[0].y, r.Height() / 2);

    m_pTarget->fAccept = 0;
    MoveTo(*m_pSource, In(*m_pTarget, 5));
    // A plain refusal leaves the ordinary drag pointer, as if the target were not there.
    EXPECT_EQ(RyGetCursor(), m_pFrame->pkGetDragPointer());
    // A window may have its refusals show the no-go pointer.
    m_pTarget->fNoGo = 1;
    MoveTo(*m_pSource, In(*m_pTarget, 6));
    EXPECT_EQ(RyGetCursor(), AppNoGoPointer);
    m_pTarget->fAccept = 1;
    MoveTo(*m_pSource, In(*m_pTarget, 7));
    EXPECT_EQ(RyGetCursor(), m_pFrame->pkGetDropPointer());
    m_pTarget->fNoGo = 0;

    // A read-only model editor refuses without being asked; an action diagram asks.
    m_pTarget->fAccept = 1;
    m_pTarget->fReadOnly = 1;
    MoveTo(*m_pSource, In(*m_pTarget, 10));
    EXPECT_EQ(RyGetCursor(), AppNoGoPointer);
    // Four questions came from the moves at 0, 5, 6 and 7. The read-only move at 10 added none,
    // although fAccept is 1; after the caption changes, the move at 15 makes it five.
    EXPECT_EQ(m_pTarget->canDrop.size(), 4u);
    m_pTarget->SetCaption("Action Diagram: Orders");
    MoveTo(*m_pSource, In(*m_pTarget, 15));
    EXPECT_EQ(RyGetCursor(), m_pFrame->pkGetDropPointer());
    EXPECT_EQ(m_pTarget->canDrop.size(), 5u);
    // The words must stand within the first 20 characters of the caption.
    m_pTarget->SetCaption("Orders and Customers Action Diagram:");
    MoveTo(*m_pSource, In(*m_pTarget, 20));
    EXPECT_EQ(RyGetCursor(), AppNoGoPointer);

    // Outside every window of the workbench.
    Rectangle frame = m_pFrame->WindowRect();
    MoveTo(*m_pSource, POINT{frame.Right() + 500, frame.Bottom() + 500});
    EXPECT_EQ(RyGetCursor(), AppNoGoPointer);
    // Releasing ends the drag, so that none is still running when the windows are torn down.
    Release(*m_pSource, POINT{frame.Right() + 500, frame.Bottom() + 500});
}

TEST_F(DragDropTest, TheDropTakesClientPointsAndKeysAndMovesTheFocus)
{
    Pointer* pBefore = RyGetCursor();
    Press(*m_pSource, In(*m_pSource));
    MoveTo(*m_pSource, In(*m_pTarget));
    // The release is 3 and 4 pixels off the centre, so the point checked below must come from the
    // release and not from the earlier move.
    Release(*m_pSource, In(*m_pTarget, 3, 4), MK_CONTROL | MK_SHIFT);
    ASSERT_EQ(m_pTarget->drops.size(), 1u);
    Rectangle r = m_pTarget->CanvasRect();
    EXPECT_EQ(m_pTarget->drops[0].x, r.Width() / 2 + 3);
    EXPECT_EQ(m_pTarget->drops[0].y, r.Height() / 2 + 4);
    // Control gives 2 and Shift 1. The release was handed to the source, yet the target reads the
    // same keys in its fDrop, so the key state is shared between the windows.
    EXPECT_EQ(m_pTarget->iDropKeys, 3);
    EXPECT_EQ(m_pSource->fIsControlButton(), 1);
    EXPECT_EQ(m_pTarget->iDropObjects, 1);
    // The focus change may arrive as an event, so it is let through before the focus is checked.
    QApplication::processEvents();
    // The focus may sit on the canvas or on a widget inside the target; either counts.
    EXPECT_TRUE(m_pTarget->CanvasHandle()->hasFocus() ||
                m_pTarget->Handle()->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(m_pFrame->rkGetDragObjects().iGetLength(), 0);
    EXPECT_EQ(RyGetCursor(), pBefore);
    EXPECT_FALSE(m_pFrame->fIsDragging());
}

TEST_F(DragDropTest, AfterEveryDropTheDragIsOver)
{
    struct Case {
        const char* pszName;
        void (*pfnPrepare)(Editor& target);
        int fOutside;
        size_t iDrops;
    } cases[] = {
        {"refused", [](Editor& t) { t.fAccept = 0; }, 0, 1},
        {"read-only", [](Editor& t) { t.fReadOnly = 1; }, 0, 0},
        {"outside", [](Editor&) {}, 1, 0},
    };
    for (const Case& c : cases) {
        // The frame deletes the closed editor.
        Editor& target = *new Editor("Another");
        target.ChangePosition(Point(400, 0));
        target.ChangeSize(Dimension(300, 300));
        // The new editor takes the same place as the usual target, which is hidden so that it
        // cannot receive the drop instead.
        m_pTarget->Hide();
        QApplication::processEvents();
        c.pfnPrepare(target);
        Pointer* pBefore = RyGetCursor();
        Press(*m_pSource, In(*m_pSource));
        // This move stays in the source. The target is not visited before the release, so the
        // release itself has to find the window under the point.
        MoveTo(*m_pSource, In(*m_pSource, 30));
        ASSERT_TRUE(m_pFrame->fIsDragging()) << c.pszName;
        Rectangle frame = m_pFrame->WindowRect();
        POINT at = c.fOutside ? POINT{frame.Right() + 500, frame.Bottom() + 500} : In(target);
        Release(*m_pSource, at);
        EXPECT_EQ(target.drops.size(), c.iDrops) << c.pszName;
        EXPECT_EQ(m_pFrame->rkGetDragObjects().iGetLength(), 0) << c.pszName;
        EXPECT_EQ(RyGetCursor(), pBefore) << c.pszName;
        EXPECT_FALSE(m_pFrame->fIsDragging()) << c.pszName;
        // Closing and cleaning up come last in the loop, because the reference to the editor is no
        // longer valid after them.
        target.CloseWindow();
        m_pFrame->CleanUpWindows();
    }
}

TEST_F(DragDropTest, APaletteIsATargetWhereNoEditorIs)
{
    Palette palette;
    // The palette stands 50 pixels to the right of the frame, where no editor can be under the
    // point.
    palette.ChangePosition(Point(m_pFrame->WindowRect().Right() + 50, 50));
    QApplication::processEvents();
    Press(*m_pSource, In(*m_pSource));
    MoveTo(*m_pSource, In(*m_pSource, 30));
    MoveTo(*m_pSource, In(palette));
    EXPECT_EQ(palette.canDrop.size(), 1u);
    Release(*m_pSource, In(palette));
    EXPECT_EQ(palette.drops.size(), 1u);
}

TEST_F(DragDropTest, DragObjectsGatherByKind)
{
    m_pFrame->AddDragObject(3, nullptr);
    m_pFrame->AddDragObject(3, nullptr);
    m_pFrame->AddDragObject(4, nullptr);
    auto& objects = m_pFrame->rkGetDragObjects();
    // Three additions give two entries: the second object of kind 3 raises the count of the first
    // entry to 2, and kind 4 gets an entry of its own behind it.
    ASSERT_EQ(objects.iGetLength(), 2);
    EXPECT_EQ(objects.PeekHead()->iGetType(), 3);
    EXPECT_EQ(objects.PeekHead()->iGetCount(), 2);
    EXPECT_EQ(objects.PeekTail()->iGetType(), 4);
    EXPECT_EQ(objects.PeekTail()->iGetCount(), 1);
    JnDragObject copy;
    // Assignment carries over both the kind and the count.
    copy = *objects.PeekHead();
    EXPECT_EQ(copy.iGetType(), 3);
    EXPECT_EQ(copy.iGetCount(), 2);
}

TEST_F(DragDropTest, RegisteredMessagesAreNumberedByName)
{
    // Registered messages start at 0xC000 on Windows, above the numbers that programs choose for
    // themselves.
    EXPECT_GE(WM_DND_MouseButtonUp, 0xC000u);
    EXPECT_NE(WM_DND_MouseButtonUp, WM_DND_MouseButtonDn);
    EXPECT_NE(WM_DND_MouseDrag, WM_DND_Dragging);
    EXPECT_EQ(RyRegisterWindowMessage("WM_DND_MouseDrag"), WM_DND_MouseDrag);
    // The spelling differs only in case, and the number is the same: names are compared without
    // regard to case.
    EXPECT_EQ(RyRegisterWindowMessage("wm_dnd_mousedrag"), WM_DND_MouseDrag);
    EXPECT_EQ(RyRegisterWindowMessage(""), 0u);
    // SendMess hands the event to the window at once, and its part takes the press.
    RySetMessagePos(In(*m_pSource));
    MouseEvt evt = Mouse(WM_LBUTTONDOWN);
    SendMess(m_pSource->CanvasHandle(), WM_DND_MouseButtonDn, evt);
    // The frame records the start window as its drag part, so the editor is cast to that base for
    // the comparison.
    EXPECT_EQ(m_pFrame->pkGetStartWin(), static_cast<JnWinDragNDrop*>(m_pSource.get()));
    EXPECT_EQ(m_pFrame->GetDownPosition().x, In(*m_pSource).x);
}

namespace {
// A grid of three rows in the source editor, driven by mouse events at screen points.
class GridDragTest : public DragDropTest {
protected:
    void SetUp() override
    {
        DragDropTest::SetUp();
        // The grid needs the source editor as its parent, so it is made after the base set-up and
        // removed before the base tear-down deletes the editor.
        m_pGrid = std::make_unique<JnWinHgrid>(m_pSource.get(), "G_ELM", 600, 0, false);
        for (const char* psz : {"a\tFirst\t", "b\tSecond\t", "c\tThird\t"}) m_pGrid->Add(nullptr, psz, 1);
        m_pGrid->FitToParent();
        // The rows need their final layout first, since OverRow takes its points from where the
        // cells really stand.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pGrid.reset();
        DragDropTest::TearDown();
    }
    QWidget* Viewport() const { return m_pGrid->Grid()->View()->viewport(); }
    POINT OverRow(int iRow) const
    {
        QTableView* pView = m_pGrid->Grid()->View();
        // The centre of the cell in column 1 is relative to the viewport, so it is mapped to the
        // screen.
        const QPoint at = Viewport()->mapToGlobal(pView->visualRect(pView->model()->index(iRow, 1)).center());
        return POINT{at.x(), at.y()};
    }
    void Mouse(QEvent::Type eType, POINT screen, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint global(screen.x, screen.y);
        // This follows Qt's convention: a release reports no button as still held, and a move
        // names no button as its cause but lists the held one. A move without it would look like
        // hovering.
        const Qt::MouseButtons buttons = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent evt(eType, Viewport()->mapFromGlobal(global), global,
                        eType == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &evt);
    }

    std::unique_ptr<JnWinHgrid> m_pGrid;
};
} // namespace

TEST_F(GridDragTest, ALeftButtonDragFromARowIsTheWindowsDrag)
{
    const POINT down = OverRow(0);
    Mouse(QEvent::MouseButtonPress, down);
    EXPECT_EQ(m_pFrame->pkGetStartWin(), static_cast<JnWinDragNDrop*>(m_pSource.get()));
    EXPECT_EQ(m_pFrame->GetDownPosition().y, down.y);
    EXPECT_EQ(m_pGrid->Row(), 0);
    // Three pixels are below the threshold of eight, so this is still a click in the making.
    Mouse(QEvent::MouseMove, POINT{down.x + 3, down.y});
    EXPECT_FALSE(m_pFrame->fIsDragging());
    // Past the threshold over the grid's last row: the drag starts and the rows passed over
    // stay unselected.
    Mouse(QEvent::MouseMove, OverRow(2));
    EXPECT_EQ(m_pSource->iCanDrag, 1);
    EXPECT_TRUE(m_pFrame->fIsDragging());
    EXPECT_EQ(m_pGrid->Row(), 0);
    // The event still goes to the grid's viewport, as happens when the mouse is captured; the
    // screen point over the target decides who is asked.
    Mouse(QEvent::MouseMove, In(*m_pTarget));
    EXPECT_EQ(m_pTarget->canDrop.size(), 1u);
    Mouse(QEvent::MouseButtonRelease, In(*m_pTarget));
    EXPECT_EQ(m_pTarget->drops.size(), 1u);
    EXPECT_EQ(m_pTarget->iDropObjects, 1);
    EXPECT_FALSE(m_pFrame->fIsDragging());
    EXPECT_EQ(m_pGrid->Row(), 0);
}

TEST_F(GridDragTest, AClickSelectsItsRowAndTheRightButtonDragsNothing)
{
    Mouse(QEvent::MouseButtonPress, OverRow(1));
    Mouse(QEvent::MouseButtonRelease, OverRow(1));
    EXPECT_EQ(m_pGrid->Row(), 1);
    EXPECT_EQ(m_pSource->iCanDrag, 0);
    // A release after the press ended the press: later moves drag nothing.
    Mouse(QEvent::MouseMove, In(*m_pTarget));
    EXPECT_EQ(m_pSource->iCanDrag, 0);

    Mouse(QEvent::MouseButtonPress, OverRow(2), Qt::RightButton);
    Mouse(QEvent::MouseMove, In(*m_pTarget), Qt::RightButton);
    Mouse(QEvent::MouseButtonRelease, In(*m_pTarget), Qt::RightButton);
    // The same path that would start a drag with the left button leaves the source unasked with
    // the right one.
    EXPECT_EQ(m_pSource->iCanDrag, 0);
    EXPECT_FALSE(m_pFrame->fIsDragging());
    EXPECT_TRUE(m_pTarget->drops.empty());
}

namespace {
class ChildTarget : public RyOleDropTarget {
public:
    int DragEnter() override
    {
        ++iEnters;
        // A 1 accepts the drag, which the outer target passes on as a copy effect.
        return 1;
    }
    void DragLeave() override { ++iLeaves; }
    // The text is copied into a string, so the pointer is not needed after the call.
    void GetData(const char* pszText) override { strData = pszText; }
    int iEnters = 0;
    int iLeaves = 0;
    std::string strData;
};

// Sends a drag and a drop of the data to the widget; answers whether each was accepted.
std::pair<bool, bool> DragAndDrop(QWidget* w, QPoint at, QMimeData* pData)
{
    // The enter event is sent before the drop, as in a real drag. Both are handled before
    // sendEvent returns, so the accepted flags can be read straight away.
    QDragEnterEvent enter(at, Qt::CopyAction, pData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(at, Qt::CopyAction, pData, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return {enter.isAccepted(), drop.isAccepted()};
}
} // namespace

TEST_F(DragDropTest, OutsideDropsReachTheChildUnderThePoint)
{
    RyOleDropTarget lonely;
    lonely.Attach(m_pSource->CanvasHandle());
    QMimeData text;
    text.setText("Customer");
    // With no child to hand the data to, a target refuses both the drag and the drop.
    EXPECT_EQ(DragAndDrop(m_pSource->CanvasHandle(), QPoint(10, 10), &text), std::make_pair(false, false));

    // The child target stands on a part of the window, at its top left.
    QWidget* pCanvas = m_pTarget->CanvasHandle();
    // The widget is declared before the targets, so the child target attached to it is destroyed
    // first.
    QWidget part(pCanvas);
    part.setGeometry(0, 0, 100, 100);
    part.show();
    RyOleDropTarget outer;
    ChildTarget child;
    outer.Attach(pCanvas);
    child.Attach(&part);
    outer.AddChild(&child);
    // The events go to the canvas and not to the part. The point (10, 10) lies within the 100 by
    // 100 part, so the outer target passes them to its child.
    EXPECT_EQ(DragAndDrop(pCanvas, QPoint(10, 10), &text), std::make_pair(true, true));
    EXPECT_EQ(child.iEnters, 1);
    EXPECT_EQ(child.strData, "Customer");
    EXPECT_EQ(child.rkGetText(), "Customer");

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.mdl"), QUrl::fromLocalFile("/tmp/b.mdl")});
    DragAndDrop(pCanvas, QPoint(10, 10), &files);
    // Several files arrive as one text, their paths joined by a carriage return and line feed,
    // with none after the last.
    EXPECT_EQ(child.strData, "/tmp/a.mdl\r\n/tmp/b.mdl");

    // A point outside the child's part finds no child.
    EXPECT_EQ(DragAndDrop(pCanvas, QPoint(150, 150), &text), std::make_pair(false, false));
    // Moving off the child within one drag leaves it.
    EXPECT_EQ(outer.OnDragEnter(POINT{10, 10}), DROPEFFECT_COPY);
    EXPECT_EQ(outer.OnDragOver(POINT{150, 150}), DROPEFFECT_NONE);
    // The count runs from the start of the test, so the 1 also shows that the completed drops
    // before it did not call DragLeave.
    EXPECT_EQ(child.iLeaves, 1);
}
