// The edit canvas driven by the mouse offscreen: selection by click, Shift-click and rubber
// band; moves and sizes by drag on the grid, each one undo step; aligns and deletes.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/pnldesign.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/utils/stock.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Builds a small panel in memory, shows it in the edit canvas and feeds Qt mouse and key events
// straight to the canvas widget. Click, Drag and HandlePoint work in canvas client points taken
// from the window elements' rectangles, so a test acts on what the view laid out and not on fixed
// positions. Results are read back in three places: the canvas selection, the rectangles in
// m_pView and the undo list of m_pPanel. After an undo the data is ahead of the view, so call
// m_pView->Refresh() before reading rectangles again.
class EditCanvasTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in here ends SetUp early and the test body is skipped, but TearDown
        // still runs, so TearDown has to cope with members that are still null.
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        // Installed before the object and its data instance are made, so that an accessor asked
        // for while they are built is already this kind.
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pParent->ChangeSize(Dimension(1000, 700));
        m_pParent->Show();
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj("Customer Panel", pk_TYPE_Panel));
        ASSERT_NE(pObj, nullptr);
        m_pObj = pObj;
        m_pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        ASSERT_NE(m_pPanel, nullptr);
        m_pPanel->SetCurrentFilter(nullptr);
        // Resulting layout in canvas pixels: region 20..220 by 20..120 with Find inside it, OK
        // 20..100 by 200..224, Cancel 120..200 by 208..232. The drag paths and the empty spots
        // used by the tests depend on these gaps.
        m_pRegion = Add(m_pPanel, 3, "Customer", 20, 20, 200, 100);
        m_pInner = Add(m_pRegion, 5, "Find", 8, 8, 60, 24);
        m_pOk = Add(m_pPanel, 5, "OK", 20, 200, 80, 24);
        m_pCancel = Add(m_pPanel, 5, "Cancel", 120, 208, 80, 24);
        ASSERT_TRUE(SetPixels(m_pPanel, 1, 500, 400));
        // The view and the editor both take the finished panel. Elements added after
        // CreateWinElements have no window element until the view is rebuilt or refreshed.
        m_pView = std::make_unique<JnPnlView>(m_pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, m_pView.get());
        m_pView->CreateWinElements();
        m_pView->Show();
        m_pEdit->SetLoading(0);
        // The canvas gets the same 500 by 400 as the panel. Tests click at (450, 380) as empty
        // space and use y = -40 as a point outside, so a smaller size would change what they
        // prove.
        m_pEdit->pkGetCanvasWindow()->ChangeSize(Dimension(500, 400));
        QApplication::processEvents();
        m_pCanvas = m_pEdit->pkGetEditCanvas();
        ASSERT_NE(m_pCanvas, nullptr);
        // Comes last, because the tests take an empty undo list as their starting point and
        // building the panel sets many properties.
        m_pPanel->ClearUndoList();
    }
    void TearDown() override
    {
        // The editor was given the parent window, the panel and the view, so it goes first, then
        // the view, then the parent. The data instance that m_pPanel points to is deleted only
        // when no window is left that could use it.
        m_pEdit.reset();
        m_pView.reset();
        m_pParent.reset();
        if (m_pObj) m_pObj->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    static bool SetPixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // Property 1 is a size and takes a JnSvSize, property 0 is a position and takes a
        // JnSvPoint. The pair is given in pixels and converted by the panel for this element
        // before it is stored.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        return p->fSetPropertyValue(iPropId, pValue.get(), nullptr) != 0;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName, int x, int y, int cx, int cy)
    {
        JnPnlElem* p = pParent->pkGetPanel()->pkCreateElement(eType);
        if (!p) return nullptr;
        p->SetName(pszName);
        // The element joins its parent before its position and size are converted and set. The
        // name is set first; a type that cannot be created gives null and leaves the parent as it
        // was.
        pParent->fAddPanelElement(p);
        SetPixels(p, 0, x, y);
        SetPixels(p, 1, cx, cy);
        return p;
    }
    // Null when the element has no window element, either because it is new since the last build
    // or because it was deleted. RectOf does not check this, so use it only for elements that are
    // shown.
    JnWinPnlElem* Win(JnPnlElem* p) const { return m_pView->pkFindWinElement(p); }
    Rectangle RectOf(JnPnlElem* p) const { return Win(p)->GetRect(); }
    // Mouse events on the canvas's widget, in client points (y from the top).
    void Send(QEvent::Type eType, Point pt, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* pWidget = m_pCanvas->CanvasHandle();
        const QPointF local(pt.x(), pt.y());
        // The event is on the stack and sendEvent handles it before returning, so a test can check
        // the canvas right after the call. Repaints are the exception: they wait for
        // processEvents.
        QMouseEvent evt(eType, local, pWidget->mapToGlobal(local), button, buttons, mods);
        QApplication::sendEvent(pWidget, &evt);
    }
    void Click(Point pt, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Send(QEvent::MouseButtonPress, pt, Qt::LeftButton, Qt::LeftButton, mods);
        // At a release the button let go is named as the cause, while the set of buttons still
        // held is empty.
        Send(QEvent::MouseButtonRelease, pt, Qt::LeftButton, Qt::NoButton, mods);
    }
    void Drag(Point from, Point to)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        // Two moves are sent, so the canvas sees a position on the way as well as the end. From
        // (60, 212) to (60, -40) the first move is at (60, 86), still inside the canvas, and only
        // the second is outside.
        const Point mid((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        Send(QEvent::MouseMove, mid, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static Point Centre(const Rectangle& r) { return Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2); }
    // A point over the handle of the only selected element.
    Point HandlePoint(JnPnlElem* p, int iHandle) const
    {
        const Rectangle r = RectOf(p);
        // Tries each point from 8 pixels outside the rectangle, row by row from the top, and
        // returns the first one that hits the handle. For OK, with its left edge at 20, the search
        // starts at x = 12, so the -1 for "no handle" cannot be mistaken for a hit.
        for (int y = r.Top() - 8; y <= r.Bottom() + 8; ++y)
            for (int x = r.Left() - 8; x <= r.Right() + 8; ++x)
                if (Win(p)->iHitHandle(x, y) == iHandle) return Point(x, y);
        return Point(-1, -1);
    }
    int UndoSteps() const
    {
        int i = 0;
        // Counts by really undoing, so the panel is back at its state of the last ClearUndoList
        // when this returns, in spite of the const. An undo that fails ends the loop uncounted,
        // which keeps it from running forever.
        for (; !m_pPanel->fIsUndoListEmpty(); ++i) {
            if (!m_pPanel->fUndo()) break;
        }
        return i;
    }
    std::vector<JnPnlElem*> Selected() const
    {
        // Keeps the order of the canvas's own selection. The tests compare whole vectors, so they
        // check the order of selecting too.
        std::vector<JnPnlElem*> out;
        for (JnWinPnlElem* p : m_pCanvas->rkGetSelection()) out.push_back(p->pkGetElement());
        return out;
    }

    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem *m_pRegion = nullptr, *m_pInner = nullptr, *m_pOk = nullptr, *m_pCancel = nullptr;
    // Declared as parent, view, editor, so that the implicit destruction in reverse order matches
    // the order used in TearDown.
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnPnlView> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
    // Obtained from m_pEdit and not owned here; it is of no use once m_pEdit is reset.
    JnWinPnlEditCanvas* m_pCanvas = nullptr;
};

TEST_F(EditCanvasTest, AClickSelectsAShiftClickAddsOrRemovesAndEmptySpaceClears)
{
    ASSERT_NE(Win(m_pOk), nullptr);
    ASSERT_NE(Win(m_pCancel), nullptr);
    Click(Centre(RectOf(m_pOk)));
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pOk});
    EXPECT_TRUE(Win(m_pOk)->fIsSelected(0));
    // The status text names the element while exactly one is selected; with two selected it is
    // empty, as checked below.
    EXPECT_NE(m_pEdit->rkGetStatusText().find("OK"), std::string::npos) << m_pEdit->rkGetStatusText();
    Click(Centre(RectOf(m_pCancel)), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<JnPnlElem*>{m_pOk, m_pCancel}));
    EXPECT_EQ(m_pEdit->rkGetStatusText(), "") << "several selected";
    Click(Centre(RectOf(m_pOk)), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pCancel}) << "Shift-click removes one, the other stays";
    EXPECT_FALSE(Win(m_pOk)->fIsSelected(0));
    Click(Point(450, 380));
    EXPECT_TRUE(Selected().empty());
    MenuCommandEvt all(kCmdPnlSelectAll, 0);
    EXPECT_EQ(m_pCanvas->fCanvasCommand(all), 1);
    // Select All takes every window element, containers and their contents alike, unlike the
    // rubber band, which passes over a region that has a child.
    EXPECT_EQ(Selected().size(), m_pView->rkGetWinElements().size());
    MenuCommandEvt none(kCmdPnlSelectNone, 0);
    // Select All went to the canvas directly. This command goes to the device editor instead, and
    // the effect on the canvas selection shows that it is passed on.
    EXPECT_EQ(m_pEdit->fMenuCommand(none), 1) << "through the device editor";
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(m_pEdit->fIsChanged());
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty()) << "selecting is no edit";
}

TEST_F(EditCanvasTest, ARubberBandSelectsTheLeavesItTouches)
{
    const Rectangle ok = RectOf(m_pOk);
    // From empty space to the middle of OK: OK is only partly inside.
    Drag(Point(ok.Left() - 10, ok.Top() - 10), Centre(ok));
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pOk});
    Click(Point(450, 380));
    // The band covers the region and Find completely but ends at y = 150, above OK at 200 and
    // Cancel at 208, so Find is the only leaf it can reach.
    Drag(Point(5, 5), Point(300, 150));
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pInner}) << "the region's leaf, not the region";
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
}

TEST_F(EditCanvasTest, ADragMovesOnTheGridAsOneUndoStepAndAShortOneMovesNothing)
{
    const Rectangle before = RectOf(m_pOk);
    // Less than one grid step in both directions. The press still selects OK, but neither the
    // changed flag nor the undo list may show a trace of it.
    Drag(Centre(before), Centre(before) + Point(2, 3));
    EXPECT_EQ(RectOf(m_pOk), before) << "shorter than the grid of 4";
    EXPECT_FALSE(m_pEdit->fIsChanged());
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());

    Drag(Centre(before), Centre(before) + Point(13, 0));
    const Rectangle after = RectOf(m_pOk);
    EXPECT_EQ(after.Left() % 4, 0);
    EXPECT_EQ(after.Top(), before.Top());
    EXPECT_GE(after.Left() - before.Left(), 8);
    EXPECT_LE(after.Left() - before.Left(), 16);
    EXPECT_EQ(after.Width(), before.Width());
    EXPECT_TRUE(m_pEdit->fIsChanged());
    MenuCommandEvt undo(kCmdPnlUndo, 0);
    EXPECT_EQ(m_pEdit->fMenuCommand(undo), 1);
    // The undo restores the panel's data; the view is refreshed so that the rectangle compared is
    // the one laid out from that data.
    m_pView->Refresh();
    EXPECT_EQ(RectOf(m_pOk), before) << "one step takes the move back";
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
}

namespace {
// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    std::map<QObject*, int> counts;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // Returns false below so that the widget still gets the event and paints as usual; the
        // filter only watches.
        if (pEvent->type() == QEvent::Paint) ++counts[pObject];
        return false;
    }
};
} // namespace

TEST_F(EditCanvasTest, ADragRepaintsWhereTheElementWasAndIsWithItsHandlesNotTheElementsElsewhere)
{
    // OK moved down, away from Cancel beside it and the region above; then Cancel selected
    // and moved, so that OK's handles go.
    PaintCounter counter;
    for (JnPnlElem* p : {m_pRegion, m_pInner, m_pOk, m_pCancel}) Win(p)->GetHwnd()->installEventFilter(&counter);
    // Paints still pending from showing the panel are delivered now and then forgotten, so that
    // the counts belong to the drag alone.
    QApplication::processEvents();
    counter.counts.clear();
    Drag(Centre(RectOf(m_pOk)), Centre(RectOf(m_pOk)) + Point(0, 40));
    // Repaints are queued by the drag and arrive only here. Without this call the zero counts
    // would hold for every element and prove nothing.
    QApplication::processEvents();
    // 200 + 40 = 240 is on the grid, so the result is exact.
    EXPECT_EQ(RectOf(m_pOk).Top(), 240);
    EXPECT_GE(counter.counts[Win(m_pOk)->GetHwnd()], 1);
    for (JnPnlElem* p : {m_pRegion, m_pInner, m_pCancel})
        EXPECT_EQ(counter.counts[Win(p)->GetHwnd()], 0) << p->rkGetName().c_str();
    counter.counts.clear();
    Drag(Centre(RectOf(m_pCancel)), Centre(RectOf(m_pCancel)) + Point(40, 0));
    QApplication::processEvents();
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pCancel});
    EXPECT_GE(counter.counts[Win(m_pCancel)->GetHwnd()], 1);
    // OK is left out of this list on purpose of the case: it loses its handles when Cancel is
    // selected, so it may well repaint.
    for (JnPnlElem* p : {m_pRegion, m_pInner})
        EXPECT_EQ(counter.counts[Win(p)->GetHwnd()], 0) << p->rkGetName().c_str();
    for (JnPnlElem* p : {m_pRegion, m_pInner, m_pOk, m_pCancel}) Win(p)->GetHwnd()->removeEventFilter(&counter);
}

TEST_F(EditCanvasTest, SeveralSelectedMoveByOneOffsetAndAContainedElementOnlyWithItsContainer)
{
    const Rectangle ok = RectOf(m_pOk), cancel = RectOf(m_pCancel);
    const Rectangle region = RectOf(m_pRegion), inner = RectOf(m_pInner);
    Click(Centre(ok));
    Click(Centre(cancel), Qt::ShiftModifier);
    // The press lands on an element that is already selected and without Shift, and it must keep
    // the whole selection; otherwise Cancel would stay behind. 16 and 8 are multiples of the grid,
    // so no rounding blurs the offsets.
    Drag(Centre(ok), Centre(ok) + Point(16, 8));
    EXPECT_EQ(RectOf(m_pOk).Left() - ok.Left(), 16);
    EXPECT_EQ(RectOf(m_pOk).Top() - ok.Top(), 8);
    EXPECT_EQ(RectOf(m_pCancel).Left() - cancel.Left(), 16);
    EXPECT_EQ(RectOf(m_pCancel).Top() - cancel.Top(), 8);
    // This also takes the move back, so the second half starts from the first positions once the
    // view is refreshed.
    EXPECT_EQ(UndoSteps(), 1) << "one step for both";

    m_pView->Refresh();
    m_pCanvas->ClearSelection();
    m_pCanvas->AddToSelection(Win(m_pRegion));
    m_pCanvas->AddToSelection(Win(m_pInner));
    // Ten pixels in from the corner is (210, 110), on the region itself and clear of Find, which
    // ends near (88, 52).
    const Point grab = Point(region.Right() - 10, region.Bottom() - 10);
    Drag(grab, grab + Point(20, 0));
    EXPECT_EQ(RectOf(m_pRegion).Left() - region.Left(), 20);
    // Rectangles are in canvas coordinates, so Find shifts with its region. Moving it as a
    // selected element as well would give 40.
    EXPECT_EQ(RectOf(m_pInner).Left() - inner.Left(), 20) << "with its region, not twice";
}

TEST_F(EditCanvasTest, HandlesOneAndTwoSizeTheHeightAndThreeAndFourTheWidth)
{
    struct Case {
        int iHandle;
        Point delta;
        bool fWidth, fHeight;
    };
    // The delta has both components in each case, so a handle that wrongly followed the other axis
    // would show up. 12 pixels are three grid steps, enough to pass the snapping.
    const Case cases[] = {
        {1, Point(12, 12), false, true},
        {2, Point(12, 12), false, true},
        {3, Point(12, 12), true, false},
        {4, Point(12, 12), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iHandle);
        // Each case starts with OK as the only selected element, which is what HandlePoint needs
        // to find a handle.
        m_pCanvas->ClearSelection();
        Click(Centre(RectOf(m_pOk)));
        const Rectangle before = RectOf(m_pOk);
        const Point at = HandlePoint(m_pOk, c.iHandle);
        ASSERT_NE(at.x(), -1) << "no point over the handle";
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        // The mode is settled by the press alone, so it is checked before any move.
        EXPECT_EQ(m_pCanvas->iGetDragMode(),
                  c.iHandle <= 2 ? JnWinPnlEditCanvas::DM_SIZE_VERTICAL : JnWinPnlEditCanvas::DM_SIZE_HORIZONTAL);
        // Handles on the near side grow the element outwards, on the far side as well.
        const bool fNear =
            (c.iHandle <= 2 && at.y() < Centre(before).y()) || (c.iHandle > 2 && at.x() < Centre(before).x());
        const Point delta = fNear ? Point(-c.delta.x(), -c.delta.y()) : c.delta;
        Send(QEvent::MouseMove, at + delta, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at + delta, Qt::LeftButton, Qt::NoButton);
        const Rectangle after = RectOf(m_pOk);
        EXPECT_EQ(after.Width() != before.Width(), c.fWidth) << before.Width() << " " << after.Width();
        EXPECT_EQ(after.Height() != before.Height(), c.fHeight) << before.Height() << " " << after.Height();
        EXPECT_EQ(UndoSteps(), 1);
        // UndoSteps has already undone the sizing in the data, and the next case measures from the
        // restored rectangle.
        m_pView->Refresh();
        EXPECT_EQ(RectOf(m_pOk), before) << "undone";
    }
}

// A field without a frame (property 59 holds no value) has no sizing handles: a press on its
// bottom-right corner starts a move, and a release there changes nothing. Framed, it has them.
TEST_F(EditCanvasTest, AFieldWithoutAFrameHasNoSizingHandles)
{
    JnPnlElem* pField = Add(m_pRegion, 23, "Name", 8, 40, 100, 24);
    ASSERT_NE(pField, nullptr);
    ASSERT_NE(Add(pField, 37, "Choice", 0, 0, 80, 16), nullptr);
    // The field and its child were added after SetUp built the view, so the window elements are
    // made again before the field can be selected.
    m_pView->CreateWinElements();
    ASSERT_NE(Win(pField), nullptr);
    m_pPanel->ClearUndoList();
    m_pCanvas->AddToSelection(Win(pField));
    EXPECT_FALSE(Win(pField)->fCanResize(JnWinPnlElem::H_BOTTOM_RIGHT));
    EXPECT_EQ(HandlePoint(pField, JnWinPnlElem::H_BOTTOM_RIGHT).x(), -1) << "no handle";
    const Rectangle before = RectOf(pField);
    // One pixel in from the right and bottom edges, so the press falls on the field itself.
    const Point corner(before.Right() - 1, before.Bottom() - 1);
    Send(QEvent::MouseButtonPress, corner, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(m_pCanvas->iGetDragMode(), JnWinPnlEditCanvas::DM_MOVE);
    Send(QEvent::MouseButtonRelease, corner, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(RectOf(pField), before);
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());

    // Zero is enough: what counts is that property 59 holds a value at all, not which one.
    ASSERT_TRUE(pField->fSetPropertyValue(59, LONG{0}));
    EXPECT_TRUE(Win(pField)->fCanResize(JnWinPnlElem::H_BOTTOM_RIGHT)) << "framed";
}

TEST_F(EditCanvasTest, WhileDraggingTheOutlineShowsAndThePointerSaysWhatTheDragDoes)
{
    InitStock();
    ASSERT_NE(AppMovePointer, nullptr);
    // If the two pointers were the same, the check for the no-go pointer further down could not
    // tell them apart.
    ASSERT_NE(AppNoGoPointer, AppPointer);
    Click(Centre(RectOf(m_pOk)));
    const Point from = Centre(RectOf(m_pOk));
    // A move with no button held is hovering. It sets the pointer but starts no drag.
    Send(QEvent::MouseMove, Point(from.x(), from.y()), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m_pCanvas->GetPointer(), AppMovePointer) << "hovering the selected element";
    Send(QEvent::MouseMove, Point(450, 380), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(m_pCanvas->GetPointer(), AppPointer);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, from + Point(20, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(m_pCanvas->fIsOutlineDrawn());
    EXPECT_EQ(m_pCanvas->GetPointer(), AppMovePointer);
    Send(QEvent::MouseMove, Point(from.x(), -40), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(m_pCanvas->GetPointer(), AppNoGoPointer) << "out of the canvas";
    Send(QEvent::MouseButtonRelease, Point(from.x(), -40), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(m_pCanvas->fIsOutlineDrawn()) << "taken away at the release";
    EXPECT_EQ(m_pCanvas->GetPointer(), AppPointer);
    DeleteStock();
}

TEST_F(EditCanvasTest, AMoveOutOfTheCanvasIsRefusedAndLeavesNoStep)
{
    Click(Centre(RectOf(m_pOk)));
    const Rectangle before = RectOf(m_pOk);
    // The drag passes through (60, 86) inside the canvas before it ends at y = -40, so the refusal
    // depends on where the button is released.
    Drag(Centre(before), Point(Centre(before).x(), -40));
    EXPECT_EQ(RectOf(m_pOk), before);
    EXPECT_FALSE(m_pEdit->fIsChanged());
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
}

TEST_F(EditCanvasTest, AlignTakesTheSelectionsEdgeAsOneStep)
{
    m_pCanvas->AddToSelection(Win(m_pOk));
    m_pCanvas->AddToSelection(Win(m_pCancel));
    const int iWidth = RectOf(m_pCancel).Width();
    MenuCommandEvt top(kCmdPnlAlignTop, 0);
    EXPECT_EQ(m_pEdit->fMenuCommand(top), 1);
    // Only the meeting of the edges is checked, not whose edge wins: OK starts at 200 and Cancel
    // at 208.
    EXPECT_EQ(RectOf(m_pOk).Top(), RectOf(m_pCancel).Top());
    EXPECT_EQ(RectOf(m_pCancel).Width(), iWidth) << "size kept";
    MenuCommandEvt left(kCmdPnlAlignLeft, 0);
    EXPECT_EQ(m_pEdit->fMenuCommand(left), 1);
    EXPECT_EQ(RectOf(m_pOk).Left(), RectOf(m_pCancel).Left());
    EXPECT_TRUE(m_pEdit->fIsChanged());
    // Two commands, two steps; each align covers both elements in one.
    EXPECT_EQ(UndoSteps(), 2);
}

TEST_F(EditCanvasTest, DeleteTakesTheControlsAndNeverARegion)
{
    m_pCanvas->AddToSelection(Win(m_pRegion));
    MenuCommandEvt del(kCmdPnlDeleteSelection, 0);
    // The command answers 1, handled, although nothing was deleted. Callers cannot read the result
    // as "something was removed".
    EXPECT_EQ(m_pEdit->fMenuCommand(del), 1);
    EXPECT_NE(Win(m_pRegion), nullptr) << "a region is never deleted here";
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    EXPECT_FALSE(m_pEdit->fIsChanged());

    // The region is still selected from the first part, so this is a mixed selection: Find is
    // deleted and the region stays selected.
    m_pCanvas->AddToSelection(Win(m_pInner));
    EXPECT_EQ(m_pEdit->fMenuCommand(del), 1);
    EXPECT_EQ(m_pView->pkFindWinElement(m_pInner), nullptr) << "the control goes";
    EXPECT_NE(Win(m_pRegion), nullptr);
    EXPECT_TRUE(m_pEdit->fIsChanged());
    EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pRegion});
    EXPECT_FALSE(m_pPanel->fIsUndoListEmpty()) << "one step";

    // The Delete key deletes the selection too.
    m_pCanvas->ClearSelection();
    JnPnlElem* pClear = Add(m_pRegion, 5, "Clear", 80, 8, 60, 24);
    ASSERT_NE(pClear, nullptr);
    // Clear exists only in the data so far; the refresh gives it the window element that the
    // selection needs.
    m_pView->Refresh();
    ASSERT_NE(Win(pClear), nullptr);
    m_pCanvas->AddToSelection(Win(pClear));
    // Press and release are both sent before the check, so it does not matter which of them
    // triggers the delete.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(m_pCanvas->CanvasHandle(), &press);
    QApplication::sendEvent(m_pCanvas->CanvasHandle(), &release);
    EXPECT_EQ(m_pView->pkFindWinElement(pClear), nullptr);
}

TEST_F(EditCanvasTest, RefreshWarnsOnceForEachPairOfKeysWithOneCodeAndKeepsTheSelection)
{
    // Elements of type 45 hold the key codes in property 92 and sit under one element of type 46,
    // which is created only if the panel has none.
    JnPnlElem* pKeys = m_pPanel->pkGetElementByType(46);
    if (!pKeys) {
        pKeys = m_pPanel->pkCreateElement(46);
        ASSERT_NE(pKeys, nullptr);
        m_pPanel->fAddPanelElement(pKeys);
    }
    struct Case {
        std::vector<LONG> codes;
        int iWarnings;
    };
    // The count is of pairs, not of keys: three keys with code 112 make 3 * 2 / 2 = 3 pairs, while
    // {112, 112, 113} has one.
    const Case cases[] = {{{112, 113}, 0}, {{112, 112}, 1}, {{112, 112, 113}, 1}, {{112, 112, 112}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iWarnings);
        std::vector<JnPnlElem*> keys;
        for (LONG lCode : c.codes) {
            JnPnlElem* pKey = m_pPanel->pkCreateElement(45);
            ASSERT_NE(pKey, nullptr);
            pKeys->fAddPanelElement(pKey);
            ASSERT_TRUE(pKey->fSetPropertyValue(92, lCode));
            keys.push_back(pKey);
        }
        // Looked up anew in each round, because the refresh replaces the window elements and an
        // older pointer would be stale.
        m_pCanvas->AddToSelection(Win(m_pOk));
        cb().messages.clear();
        MenuCommandEvt refresh(kCmdRefresh, 0);
        EXPECT_EQ(m_pCanvas->fCanvasCommand(refresh), 1);
        const std::vector<int> ids = cb().MessageIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgPnlDuplicateKeyCode), c.iWarnings);
        EXPECT_EQ(Selected(), std::vector<JnPnlElem*>{m_pOk}) << "selected again in the new window elements";
        // The keys are taken out again, or the next case would also count pairs with the codes of
        // this one.
        for (JnPnlElem* pKey : keys) pKeys->fDelete(pKey, 1);
        m_pCanvas->ClearSelection();
    }
}

TEST_F(EditCanvasTest, TheRegionsCommandShowsAndHidesTheRegionsOutlines)
{
    EXPECT_FALSE(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_REGIONS)) << "a Windows panel shows none at first";
    EXPECT_FALSE(Win(m_pRegion)->fShowsMarker());
    // One command works as a switch: the first call shows the outlines, the second hides them. It
    // is a display setting, so the panel does not count as changed.
    MenuCommandEvt regions(kCmdPnlShowRegions, 0);
    EXPECT_EQ(m_pEdit->fMenuCommand(regions), 1);
    EXPECT_TRUE(m_pEdit->fGetDisplayFlag(JnWinDevEdit::DF_SHOW_REGIONS));
    EXPECT_TRUE(Win(m_pRegion)->fShowsMarker());
    EXPECT_FALSE(Win(m_pOk)->fShowsMarker()) << "only regions";
    EXPECT_EQ(m_pEdit->fMenuCommand(regions), 1);
    EXPECT_FALSE(Win(m_pRegion)->fShowsMarker());
    EXPECT_FALSE(m_pEdit->fIsChanged());
}

TEST_F(EditCanvasTest, RefreshWarnsThatAnMdiPanelCannotHoldRegions)
{
    ASSERT_TRUE(m_pPanel->fSetPropertyValue(38, static_cast<LONG>(1)));
    cb().messages.clear();
    m_pCanvas->ValidateAndRefresh();
    // The whole list is compared, so a second message of any kind would fail the test as well.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgPnlMdiNoControls});
}

} // namespace

// ---- Elements dragged from the element palette onto the canvas

namespace {
JnContainer<JnDragObject> PaletteDrag(std::initializer_list<JnPnlElem*> elems)
{
    JnContainer<JnDragObject> drags;
    // One drag object carries all the elements. They are cast to JnObj* only because its data list
    // holds that type; use them only after casting back to JnPnlElem*.
    auto* pDrag = new JnDragObject(8);
    for (JnPnlElem* p : elems) pDrag->rctGetData().AddToTail(reinterpret_cast<JnObj*>(p));
    drags.AddToTail(pDrag);
    return drags;
}
// The drag objects are deleted with the container's data.
void Flush(JnContainer<JnDragObject>& drags) { drags.FlushData(); }
} // namespace

TEST_F(EditCanvasTest, PaletteElementsNotShownArePlacedOneGridStepApartAndSelectedAsOneStep)
{
    // Regions made after the canvas was drawn have no window elements yet.
    JnPnlElem* pFirst = Add(m_pPanel, 3, "Address", 0, 0, 120, 40);
    JnPnlElem* pSecond = Add(m_pPanel, 3, "Phone", 0, 0, 120, 40);
    ASSERT_TRUE(pFirst && pSecond);
    ASSERT_EQ(Win(pFirst), nullptr);
    m_pPanel->ClearUndoList();
    JnContainer<JnDragObject> drags = PaletteDrag({pFirst, pSecond});
    // Both coordinates are multiples of the grid of 4, so the first region lands exactly here and
    // the second at (244, 124).
    const Point at(240, 120);
    // Asking must not place anything; the drop that follows does the work and selects the elements
    // in the order they were dragged.
    EXPECT_EQ(m_pCanvas->fCanDropAt(at, drags), 1);
    EXPECT_EQ(m_pCanvas->DropAt(at, drags), 1);
    ASSERT_NE(Win(pFirst), nullptr);
    ASSERT_NE(Win(pSecond), nullptr);
    const int iGrid = m_pCanvas->iGetGrid();
    EXPECT_EQ(RectOf(pFirst).UpperLeft(), at);
    EXPECT_EQ(RectOf(pSecond).UpperLeft(), Point(at.x() + iGrid, at.y() + iGrid));
    EXPECT_EQ(Selected(), (std::vector<JnPnlElem*>{pFirst, pSecond}));
    EXPECT_TRUE(m_pEdit->fIsChanged());
    EXPECT_EQ(UndoSteps(), 1);
    Flush(drags);
}

TEST_F(EditCanvasTest, PaletteElementsAllShownAreOnlySelected)
{
    const Rectangle ok = RectOf(m_pOk);
    JnContainer<JnDragObject> drags = PaletteDrag({m_pOk, m_pRegion});
    // The point is empty canvas and plays no part in the result: with every element already shown,
    // the drop moves nothing.
    EXPECT_EQ(m_pCanvas->fCanDropAt(Point(300, 300), drags), 1);
    EXPECT_EQ(m_pCanvas->DropAt(Point(300, 300), drags), 1);
    EXPECT_EQ(Selected(), (std::vector<JnPnlElem*>{m_pOk, m_pRegion}));
    EXPECT_EQ(RectOf(m_pOk), ok);
    EXPECT_FALSE(m_pEdit->fIsChanged());
    EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
    Flush(drags);
}

TEST_F(EditCanvasTest, PaletteElementsThatCannotBePlacedAreRefusedAndChangeNothing)
{
    // A button outside the client area, not shown yet, with one that is shown; the panel.
    JnPnlElem* pLoose = Add(m_pPanel, 5, "Help", 0, 0, 60, 24);
    ASSERT_NE(pLoose, nullptr);
    m_pPanel->ClearUndoList();
    const struct {
        const char* pszCase;
        std::vector<JnPnlElem*> elems;
    } cases[] = {
        {"some shown, one neither a region nor in the client area", {m_pOk, pLoose}},
        {"the panel", {m_pPanel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        JnContainer<JnDragObject> drags;
        // Built by hand because PaletteDrag takes an initializer list and the cases hold vectors.
        auto* pDrag = new JnDragObject(8);
        for (JnPnlElem* p : c.elems) pDrag->rctGetData().AddToTail(reinterpret_cast<JnObj*>(p));
        drags.AddToTail(pDrag);
        EXPECT_EQ(m_pCanvas->fCanDropAt(Point(300, 300), drags), 0);
        EXPECT_EQ(m_pCanvas->DropAt(Point(300, 300), drags), 0);
        EXPECT_EQ(Win(pLoose), nullptr);
        EXPECT_FALSE(m_pEdit->fIsChanged());
        EXPECT_TRUE(m_pPanel->fIsUndoListEmpty());
        Flush(drags);
    }
}
