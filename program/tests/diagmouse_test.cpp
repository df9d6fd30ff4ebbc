// The diagram window under real mouse events on its view: the press that must travel 8 units
// before a drag starts, moving and resizing on the grid, the placements undone on release,
// the band, the pointer kinds, and the presses that change nothing.
#include "program/tests/diagshapes_fixture.h"
#include "program/tests/testdiagram.h"

#include "platform/rygui/rymenu.h"
#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace {
// Turns scene coordinates into Qt mouse events on the view's viewport and compares what the
// diagram window then holds: selection, drag state, pointer and node boxes. Press, Move and
// Release all go through Send, and each returns once the window has handled its event, so a test
// can look at the state between two steps. A gesture is a press, a first move of at least 8 units
// that only starts the drag, further moves that take effect, and a release that stores the result.
// Box reads the live shape and Stored the properties, so comparing them shows whether a change was
// kept.
class DiagMouseTest : public DiagShapeTest {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp only returns from that function, so the flag is
        // tested here before the diagram is used.
        DiagShapeTest::SetUp();
        if (HasFatalFailure()) return;
        JnWinDiagram& d = Diagram();
        for (int i = 0; i < 4; ++i) d.SetLayerState(i, 1);
        ASSERT_NE(d.pkGetView(), nullptr);
        // The tests place nodes and clicks at fixed spots up to (480, 248) and (200, 300), so a
        // smaller canvas would turn valid placements into off-canvas ones.
        ASSERT_GE(d.lCanvasWidth, 600);
        ASSERT_GE(d.lCanvasHeight, 400);
        // Scene to view and back must give the same whole units. If the view scaled or rounded,
        // the tests that tell 7 units from 8 would no longer measure what they say.
        const QPointF back = d.pkGetView()->mapToScene(d.pkGetView()->mapFromScene(QPointF(123, 45)));
        ASSERT_EQ(back.toPoint(), QPoint(123, 45));
    }
    // The point is given in scene units and mapped to the viewport, which is where QGraphicsView
    // receives its mouse events. sendEvent runs the handlers before it returns and does not take
    // ownership, so the event can live on the stack.
    void Send(QEvent::Type eType, int x, int y, Qt::MouseButton eButton, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QGraphicsView* pView = Diagram().pkGetView();
        const QPoint at = pView->mapFromScene(QPointF(x, y));
        QMouseEvent evt(eType, at, pView->viewport()->mapToGlobal(at), eButton, buttons, mods);
        QApplication::sendEvent(pView->viewport(), &evt);
    }
    // Qt counts the button going down among the held buttons of a press, so the same button is
    // passed twice.
    void Press(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton eButton = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, x, y, eButton, eButton, mods);
    }
    // A move has no button of its own, only the ones still held. Passing Qt::NoButton makes it a
    // hover, which can change the pointer but drags nothing.
    void Move(int x, int y, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, buttons);
    }
    // By Qt's convention the held buttons of a release no longer include the one let go. No
    // modifiers are sent either, even after a press with Ctrl.
    void Release(int x, int y, Qt::MouseButton eButton = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, x, y, eButton, Qt::NoButton);
    }
    static Rectangle Box(JnDiagramNode* p) { return p->BoundingBox(); }
    // Position and size are kept as two property pairs. They are joined into edges so that the
    // result compares directly with Box: position (16, 16) and size (80, 48) give (16, 16, 96,
    // 64).
    static Rectangle Stored(JnDiagramNode* p)
    {
        LONG x = 0, y = 0, cx = 0, cy = 0;
        fGetPropPair(p->Props(), JnDiagramNode::kPropPosition, x, y);
        fGetPropPair(p->Props(), JnDiagramNode::kPropSize, cx, cy);
        return Rectangle(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + cx), static_cast<int>(y + cy));
    }
};

// Shows both halves of the rule: the distance is counted from the press, along either axis, and so
// is the later offset of the node.
TEST_F(DiagMouseTest, ADragStartsOnlyEightUnitsFromThePressAndFromThePressPoint)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    Press(40, 40);
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a}));
    Move(47, 40);
    EXPECT_EQ(d.eDragMode, 0) << "7 units";
    Move(40, 47);
    EXPECT_EQ(d.eDragMode, 0) << "7 units down";
    // The move that reaches 8 units switches the mode but leaves the box alone. This is why the
    // other drag tests send one short move before the one they mean.
    Move(48, 40);
    EXPECT_EQ(d.eDragMode, 4) << "8 units";
    EXPECT_EQ(Box(a), Rectangle(16, 16, 96, 64)) << "the drag starts from the press point";
    // The offset is (56 - 40, 48 - 40) = (16, 8), taking the corner from (16, 16) to (32, 24).
    // Counted from the move that started the drag, at (48, 40), it would be only (8, 8).
    Move(56, 48);
    EXPECT_EQ(Box(a), Rectangle(32, 24, 112, 72));
    EXPECT_EQ(d.GetPointer(), AppMovePointer);
    EXPECT_EQ(Stored(a), Rectangle(16, 16, 96, 64)) << "nothing stored before the release";
    // Creating and selecting the node may have marked the diagram as changed, so the flag is
    // cleared to show that the release sets it.
    d.ClearChanged();
    Release(56, 48);
    EXPECT_EQ(Stored(a), Rectangle(32, 24, 112, 72));
    EXPECT_TRUE(d.fHasBeenChanged());
    EXPECT_EQ(d.eDragMode, 0);
    EXPECT_EQ(d.eDragKind, 0);

    // A press moved only 7 units and released changes nothing.
    d.ClearChanged();
    // The node now covers (32, 24) to (112, 72), so the same point still hits it.
    Press(40, 40);
    Move(47, 40);
    Release(47, 40);
    EXPECT_EQ(Box(a), Rectangle(32, 24, 112, 72));
    EXPECT_FALSE(d.fHasBeenChanged());
}

// The press on the upper-left corner leaves (96, 64) fixed, and every expected box is spanned
// between that point and the pointer.
TEST_F(DiagMouseTest, ACornerResizesOnTheGridAndNeverBelowThirtyTwoBySixteen)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    Press(16, 16); // the upper-left corner: the lower-right one stays
    EXPECT_EQ(d.GetPointer(), AppReSizePointer);
    // Starts the drag without resizing yet; the first case sends the same point again and gets the
    // new box.
    Move(24, 16);
    // The cases are one continuous drag, not separate ones, so their order matters: a refused size
    // shows the box left by the case before it.
    struct Case {
        const char* pszWhat;
        int x, y;
        Rectangle box;
    } cases[] = {
        {"one grid step", 24, 16, Rectangle(24, 16, 96, 64)},
        {"smaller", 40, 24, Rectangle(40, 24, 96, 64)},
        {"exactly 32 x 16", 64, 48, Rectangle(64, 48, 96, 64)},
        {"24 wide: unchanged", 72, 40, Rectangle(64, 48, 96, 64)},
        {"8 high: unchanged", 40, 56, Rectangle(64, 48, 96, 64)},
        {"past the fixed corner: spans from it", 160, 96, Rectangle(96, 64, 160, 96)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Move(c.x, c.y);
        EXPECT_EQ(Box(a), c.box);
        EXPECT_EQ(d.eDragKind, 1);
    }
    Release(160, 96);
    EXPECT_EQ(Stored(a), Rectangle(96, 64, 160, 96));
}

// With one node selected a press on its corner resizes it, as the test before shows; with two, the
// same press moves both.
TEST_F(DiagMouseTest, TwoSelectedNodesMoveTogetherEvenFromACorner)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0), 160, 16, 80, 48);
    Press(40, 40);
    Release(40, 40);
    Press(180, 40, Qt::ControlModifier);
    Release(180, 40);
    // The snapshot lists nodes in the order they were selected, so a comes first.
    ASSERT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a, b}));
    // A hover with no button held, so the pointer shape comes from the position and the selection
    // alone.
    Move(16, 16, Qt::NoButton);
    EXPECT_EQ(d.GetPointer(), AppMovePointer) << "no resize pointer with two selected";
    Press(16, 16);
    EXPECT_EQ(d.SelectedNodes.iCount(), 2) << "a selected node pressed without Ctrl stays";
    Move(24, 16);
    // The offset from the press is (48 - 16, 32 - 16) = (32, 16), applied to both nodes; their
    // sizes stay 80 x 48.
    Move(48, 32);
    Release(48, 32);
    EXPECT_EQ(Box(a), Rectangle(48, 32, 128, 80));
    EXPECT_EQ(Box(b), Rectangle(192, 32, 272, 80));
}

// A placement is undone if the two boxes share at least about 90 % of their union, if the node
// lies inside the sibling, or if it leaves the canvas. A smaller overlap is allowed.
TEST_F(DiagMouseTest, APlacementOverASiblingOrInsideItIsUndoneOnRelease)
{
    struct Case {
        const char* pszWhat;
        int cx, cy;
        int x, y; // where the node's upper-left corner is dragged
        int fUndone;
    } cases[] = {
        {"exactly on the sibling", 160, 48, 240, 16, 1},
        {"8 units off: 90 % of the union", 160, 48, 248, 16, 1},
        {"16 units off: less than 90 %", 160, 48, 256, 16, 0},
        {"inside the sibling", 48, 24, 264, 24, 1},
        {"beside it", 160, 48, 240, 80, 0},
        {"off the canvas", 160, 48, -8, 16, 1},
    };
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 160, 48);
    JnDiagramNode* b = Node(NodeElem(0), 240, 16, 160, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case starts from the same place with its own size, and with nothing selected, so
        // that the press selects the node afresh. The sibling is never moved.
        d.DeselectAll();
        a->SetGeometry(16, 16, c.cx, c.cy);
        a->SyncItem();
        Press(24, 24);
        Move(32, 24);
        // The press is 8 units in from the corner on both axes, so the pointer must end 8 units
        // beyond the wanted corner: for a corner at 240 it goes to 248.
        const int x = 24 + c.x - 16, y = 24 + c.y - 16;
        Move(x, y);
        // For the placement off the canvas only the outcome after the release is checked, not the
        // box and pointer during the drag.
        if (c.x >= 0) {
            EXPECT_EQ(Box(a).Origin(), Point(c.x, c.y));
            // The pointer already tells during the drag whether the release will undo the
            // placement.
            EXPECT_EQ(d.GetPointer() == AppNoGoPointer, c.fUndone != 0);
        }
        Release(x, y);
        const Rectangle expected =
            c.fUndone ? Rectangle(16, 16, 16 + c.cx, 16 + c.cy) : Rectangle(c.x, c.y, c.x + c.cx, c.y + c.cy);
        // Box and properties must agree after an undone drag too, otherwise the shape and the
        // stored diagram would differ.
        EXPECT_EQ(Box(a), expected);
        EXPECT_EQ(Stored(a), expected);
        EXPECT_EQ(Box(b), Rectangle(240, 16, 400, 64));
        // The flag must be back at 0 after each release, or it would carry over into the next
        // drag.
        EXPECT_EQ(d.fNoGo, 0);
    }
}

TEST_F(DiagMouseTest, ASubNodeMovesWithItsParentAndMayNotLeaveIt)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 160, 96);
    // The last argument makes a the parent. The position is still in canvas units, not relative to
    // the parent, as the boxes below show.
    JnDiagramNode* a1 = Node(NodeElem(0), 32, 40, 48, 24, a);
    // The point is inside the parent but outside the sub-node, which ends at (80, 64), so the
    // parent is what gets dragged.
    Press(120, 80);
    Move(128, 80);
    Move(152, 96);
    Release(152, 96);
    // Both shapes move by (152 - 120, 96 - 80) = (32, 16), and the sub-node's new position is
    // stored although only its parent was pressed.
    EXPECT_EQ(Box(a), Rectangle(48, 32, 208, 128));
    EXPECT_EQ(Box(a1), Rectangle(64, 56, 112, 80)) << "moved with its parent";
    EXPECT_EQ(Stored(a1), Rectangle(64, 56, 112, 80));
    // The sub-node alone, dragged out of its parent, comes back.
    Press(80, 64); // selected alone instead of its selected parent
    ASSERT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a1}));
    Move(88, 64);
    // An offset of 96 down would put the sub-node at 152 to 176, below the parent's lower edge at
    // 128.
    Move(80, 160);
    EXPECT_EQ(d.fNoGo, 1);
    Release(80, 160);
    EXPECT_EQ(Box(a1), Rectangle(64, 56, 112, 80));
}

TEST_F(DiagMouseTest, ABandOnTheCanvasSelectsWhatItMeets)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0), 160, 16, 80, 48);
    JnDiagramNode* far = Node(NodeElem(0), 400, 200, 80, 48);
    // Something outside the later band is selected first, to show that the press on the canvas
    // clears the old selection.
    d.SelectNode(far, 0);
    d.ClearChanged();
    // All nodes near the band end at 64, so (8, 80) is free canvas.
    Press(8, 80);
    EXPECT_TRUE(d.SelectedNodes.fIsEmpty()) << "a press on the canvas deselects";
    Move(16, 80);
    // The band runs up and to the right from the press, and its corners are put in order: (8, 80)
    // and (200, 8) give (8, 8, 200, 80).
    Move(200, 8);
    EXPECT_EQ(d.eDragMode, 7);
    EXPECT_EQ(d.fBandShown, 1);
    EXPECT_EQ(d.rcBand, Rectangle(8, 8, 200, 80));
    Release(200, 8);
    // The second node reaches from 160 to 240 and is only partly under the band, which ends at
    // 200. Touching is enough; the node does not have to be enclosed.
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a, b}));
    EXPECT_EQ(d.fBandShown, 0);
    EXPECT_TRUE(d.fHasBeenChanged());
    EXPECT_EQ(Box(a), Rectangle(16, 16, 96, 64));
}

TEST_F(DiagMouseTest, CtrlRightAndShiftLeftPressesChangeNothing)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0), 160, 16, 80, 48);
    // Selects the first node, so that a wrongly handled press on the second would show up as a
    // different selection.
    Press(40, 40);
    Release(40, 40);
    struct Case {
        const char* pszWhat;
        Qt::MouseButton eButton;
        Qt::KeyboardModifiers mods;
    } cases[] = {
        {"Ctrl+right", Qt::RightButton, Qt::ControlModifier},
        {"Shift+left", Qt::LeftButton, Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Press(180, 40, c.mods, c.eButton);
        EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a}));
        // No drag may be waiting either, or a later move could still carry the node off.
        EXPECT_EQ(d.fDragPending, 0);
        Release(180, 40, c.eButton);
        EXPECT_EQ(Box(b), Rectangle(160, 16, 240, 64));
    }
    // A right press on another node selects it alone; a left one with Ctrl adds it; again
    // with Ctrl takes it away.
    Press(180, 40, Qt::NoModifier, Qt::RightButton);
    Release(180, 40, Qt::RightButton);
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{b}));
    Press(40, 40, Qt::ControlModifier);
    Release(40, 40);
    // The node added with Ctrl is appended, so the order is that of selecting, not of creating.
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{b, a}));
    Press(40, 40, Qt::ControlModifier);
    Release(40, 40);
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{b}));
}

// The link has to be selected by a first click; only the second press, on the selected link, drags
// out the bend.
TEST_F(DiagMouseTest, DraggingTheMiddleOfASelectedLinkAddsABend)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0), 304, 16, 80, 48);
    JnDiagramLink* ab = Link(LinkElem(), a, b, 304, 40);
    // Two points are a straight link. The middle worked out below lies on it only in that case.
    ASSERT_EQ(ab->Points.size(), 2u);
    const Point mid((ab->Points[0].x() + ab->Points[1].x()) / 2, (ab->Points[0].y() + ab->Points[1].y()) / 2);
    Press(mid.x(), mid.y());
    ASSERT_EQ(d.SelectedLinks.Snapshot(), (std::vector<JnDiagramLink*>{ab}));
    Release(mid.x(), mid.y());
    Move(mid.x(), mid.y(), Qt::NoButton);
    EXPECT_EQ(d.GetPointer(), AppReSizePointer);
    Press(mid.x(), mid.y());
    Move(mid.x(), mid.y() + 8);
    EXPECT_EQ(d.eDragMode, 5);
    Move(mid.x(), mid.y() + 64);
    Release(mid.x(), mid.y() + 64);
    ASSERT_EQ(ab->Points.size(), 3u);
    // The new point goes between the two ends. The middle of two grid points may lie off the grid,
    // so the expected point is snapped to 8 units as well.
    EXPECT_EQ(ab->Points[1], SnapGrid(Point(mid.x(), mid.y() + 64), 8));
    EXPECT_EQ(d.eDragMode, 0);
}

// The submenu a right click shows, told by an item only it has.
std::string PopupKind(Menu& menu)
{
    if (menu.HasItem(kCmdDiagCreateLinkHelp)) return "Node1";
    if (menu.HasItem(7350)) return "Node";
    if (menu.HasItem(kCmdDiagStraightenLinks)) return "Link";
    if (menu.HasItem(kCmdDiagComment)) return "Comment";
    if (menu.HasItem(kCmdInheritancePath)) return "Diagram with Selected Nodes";
    if (menu.HasItem(kCmdDiagCenter)) return "Diagram";
    return "?";
}

TEST_F(DiagMouseTest, ARightClickShowsThePopupOfWhatItHits)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0), 304, 16, 80, 48);
    JnDiagramNode* note = Node(CommentElem(), 16, 200, 80, 48);
    JnDiagramLink* ab = Link(LinkElem(), a, b, 304, 40);
    const Point mid((ab->Points[0].x() + ab->Points[1].x()) / 2, (ab->Points[0].y() + ab->Points[1].y()) / 2);
    // The nodes selected before and after are both listed, because the press can change the
    // selection before the popup is chosen. The popup then follows the new selection.
    struct Case {
        const char* pszWhat;
        std::vector<JnDiagramNode*> selected;
        int x, y;
        Qt::KeyboardModifiers pressMods;
        const char* pszPopup;
        std::vector<JnDiagramNode*> selectedAfter;
    } cases[] = {
        {"the canvas, nothing selected", {}, 200, 300, Qt::NoModifier, "Diagram", {}},
        {"the canvas deselects on the press", {a}, 200, 300, Qt::NoModifier, "Diagram", {}},
        {"the single selected node", {a}, 40, 40, Qt::NoModifier, "Node1", {a}},
        {"another node: the press selects it alone", {a}, 330, 40, Qt::NoModifier, "Node1", {b}},
        {"another node, pressed with Ctrl: linking onto it", {a}, 330, 40, Qt::ControlModifier, "Node", {a}},
        {"a selected comment", {note}, 40, 220, Qt::NoModifier, "Comment", {note}},
        {"the single selected link", {}, mid.x(), mid.y(), Qt::NoModifier, "Link", {}},
        {"two nodes selected, Ctrl-pressed on the canvas",
         {a, b},
         200,
         300,
         Qt::ControlModifier,
         "Diagram with Selected Nodes",
         {a, b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        d.DeselectAll();
        for (JnDiagramNode* p : c.selected) d.SelectNode(p, 1);
        if (std::string(c.pszPopup) == "Link") d.SelectLink(ab, 0);
        std::string strShown;
        ScriptedUi ui;
        // The answer has to be registered before the click, since the popup runs inside the events
        // sent below. If none came up, strShown would stay empty and Pending would not be 0.
        ui.PopupMenu(0, [&](Menu& menu) { strShown = PopupKind(menu); });
        Press(c.x, c.y, c.pressMods, Qt::RightButton);
        Release(c.x, c.y, Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(strShown, c.pszPopup);
        EXPECT_EQ(d.SelectedNodes.Snapshot(), c.selectedAfter);
        EXPECT_EQ(d.ptPopup, Point(c.x, c.y));
    }
    // Off the pages the canvas popup only beeps.
    ScriptedUi ui;
    // The two points lie 8 units to the left of the canvas and 8 below it. No popup is scripted
    // here, and both calls are counted on the same ScriptedUi.
    d.ClickBackground(-8, 40, 1, 0, 0);
    d.ClickBackground(40, static_cast<int>(d.lCanvasHeight) + 8, 1, 0, 0);
    EXPECT_EQ(ui.iBeeps, 2);
}

// The popup offers every diagram one triple away from the node's object, whichever end of the
// triple the object is on. Objects that are not diagrams are left out.
TEST_F(DiagMouseTest, TheNodePopupGoesToTheDiagramsRelatedEitherWayAndNeverShowsAutoLayout)
{
    ModelObjects::AllowEdits();
    JnWinDiagram& d = Diagram();
    JnObj* pCustomer = ModelObjects::Obj("Customer");
    JnObj* pSales = ModelObjects::Obj("Sales 10", pk_TYPE_SubjectArea);
    JnObj* pSalesDiagram = ModelObjects::Obj("Sales 10 Diagram", pk_TYPE_Diagram);
    JnObj* pSalesMap = ModelObjects::Obj("Sales 10 Map", pk_TYPE_Diagram);
    JnObj* pCustomerDiagram = ModelObjects::Obj("Customer Diagram", pk_TYPE_Diagram);
    ModelObjects::Trp(pSales, pk_VERB_SbjDiagramDgm, pSalesDiagram);
    ModelObjects::Trp(pSales, pk_VERB_SbjDiagramDgm, pSalesMap);
    ModelObjects::Trp(pCustomerDiagram, pk_VERB_DgmDescribesEnt, pCustomer);
    // Not a diagram: no Go To item.
    ModelObjects::Trp(pSales, pk_VERB_SbjEntityEnt, pCustomer);
    auto fnNode = [&](JnObj* pObj, int x) {
        auto* p = new JnDiagramNode(NodeElem(0), x, 16, &d, pObj, nullptr, nullptr);
        p->SetGeometry(x, 16, 80, 48);
        p->Show(0);
        return p;
    };
    JnDiagramNode* pCustomerNode = fnNode(pCustomer, 16);
    JnDiagramNode* pSalesNode = fnNode(pSales, 160);
    JnDiagramNode* pBare = fnNode(nullptr, 304);
    char szName[JnObj::kNameBufLen];
    struct Case {
        const char* pszWhat;
        JnDiagramNode* pNode;
        std::vector<JnObj*> goTo;
    } cases[] = {
        {"the source of a triple to the object", pCustomerNode, {pCustomerDiagram}},
        {"the targets of the object's triples", pSalesNode, {pSalesDiagram, pSalesMap}},
        {"no object", pBare, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // The second round must find the same menu: Go To items added for one popup must not still
        // be there in the next.
        for (int iTimes = 0; iTimes < 2; ++iTimes) {
            const int x = c.pNode->BoundingBox().Left() + 24;
            // A left click selects the node alone first, so the right click below meets the single
            // selected node.
            Press(x, 40);
            Release(x, 40);
            ScriptedUi ui;
            std::vector<std::string> items;
            std::vector<int> ids;
            // The flags start at the failing value, so a popup that does not appear cannot pass
            // the checks after it.
            int iCount = 0, fAutoLayout = 1, fObject = 1;
            ui.PopupMenu(0, [&](Menu& menu) {
                iCount = menu.GetItemCount();
                fAutoLayout = menu.HasItem(kCmdDiagAutoLayout);
                fObject = 0;
                for (int i = 0; i < iCount; ++i)
                    if (std::string(menu.GetItemTextAt(i).c_str()) == "&Object") fObject = 1;
                // The plain popup has 13 items, so the last one is looked at as Go To only if
                // there are more and it opens a submenu.
                if (iCount > 13 && menu.GetSubMenu(iCount - 1)) {
                    EXPECT_EQ(std::string(menu.GetItemTextAt(iCount - 1).c_str()), "Go To");
                    EXPECT_EQ(menu.GetItemID(iCount - 2), 0) << "a separator before it";
                    Menu* pGoTo = menu.GetSubMenu(iCount - 1);
                    for (int i = 0; i < pGoTo->GetItemCount(); ++i) {
                        items.emplace_back(pGoTo->GetItemTextAt(i).c_str());
                        ids.push_back(pGoTo->GetItemID(i));
                    }
                }
            });
            Press(x, 40, Qt::NoModifier, Qt::RightButton);
            Release(x, 40, Qt::RightButton);
            EXPECT_EQ(ui.Pending(), 0);
            EXPECT_EQ(fAutoLayout, 0);
            EXPECT_EQ(fObject, 0);
            // The separator and Go To add two items to the 13; with no related diagram neither is
            // added.
            EXPECT_EQ(iCount, c.goTo.empty() ? 13 : 15) << "the second popup as the first";
            std::vector<std::string> names;
            std::vector<int> expectedIds;
            for (size_t i = 0; i < c.goTo.size(); ++i) {
                names.emplace_back(c.goTo[i]->pszName(szName, 0, nullptr));
                // The command id is kGoToFirst plus the index in GoToObjects, so both lists must
                // keep the same order. For the second case the ids are kGoToFirst and kGoToFirst +
                // 1.
                expectedIds.push_back(JnWinDiagram::kGoToFirst + static_cast<int>(i));
            }
            EXPECT_EQ(items, names);
            EXPECT_EQ(ids, expectedIds);
            EXPECT_EQ(d.GoToObjects, c.goTo);
        }
    }
}
} // namespace
