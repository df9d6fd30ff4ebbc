// The diagram frame's canvas (a graphics view on a scene of the canvas), its scroll ranges,
// centring and page breaks; the graph box's repaint areas, layer and hiding; and the nodes:
// sub-node sizes, the hidden sub-node mark, removing, hiding and restoring, the corner
// handles, the innermost hit, the stored record and shapes that draw as boxes.
#include "program/tests/diagshapes_fixture.h"

#include "platform/rygui/ryscriptmodal.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QScrollBar>

#include <string>

namespace {
using DiagFrameTest = DiagShapeTest;
using DiagGraphBoxTest = DiagShapeTest;
using DiagNodeTest = DiagShapeTest;

// Gives left, top, right and bottom as text, so that areas are compared as strings here and a
// failed check prints both sets of coordinates. The same text labels the case in the trace.
std::string Text(const Rectangle& r)
{
    return "(" + std::to_string(r.Left()) + "," + std::to_string(r.Top()) + "," + std::to_string(r.Right()) + "," +
           std::to_string(r.Bottom()) + ")";
}

TEST_F(DiagFrameTest, TheCanvasIsAGraphicsViewOfTheWholeCanvasScaledByTheZoom)
{
    // The fixture makes the window at the first call of Diagram() and hands back the same one
    // afterwards, so a setting made through this reference also holds for nodes that Node() adds
    // later in the same test.
    JnWinDiagram& diagram = Diagram();
    EXPECT_TRUE(diagram.fIsLargePropEditor());
    QGraphicsView* pView = diagram.pkGetView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->scene(), diagram.pkGetScene());
    // The third and fourth arguments are the pages across and down, here 3 and 2. The scene
    // rectangle has to follow the new canvas size, because the scroll bars and the drawing of the
    // view work from it.
    diagram.SetPageLayout(0, 0, 3, 2, 1);
    EXPECT_EQ(diagram.pkGetScene()->sceneRect(),
              QRectF(0, 0, static_cast<qreal>(diagram.lCanvasWidth), static_cast<qreal>(diagram.lCanvasHeight)));
    diagram.SetZoom(150);
    EXPECT_DOUBLE_EQ(pView->transform().m11(), 1.5);
    EXPECT_DOUBLE_EQ(pView->transform().m22(), 1.5);
    // The zoom is handed out as a ratio of viewport to window: 150 to 100 for 150 percent, the
    // same 1.5 that the view's transform holds on both axes.
    int iViewport = 0, iViewportY = 0, iWindow = 0, iWindowY = 0;
    diagram.GetCoOrdSys(iViewport, iViewportY, iWindow, iWindowY);
    EXPECT_EQ(iViewport, 150);
    EXPECT_EQ(iWindow, 100);
}

// A scroll line is 8 units and a started line does not count: 1007 / 8 gives 125 with 7 left over,
// 1008 gives 126, and a canvas of 7 units has no line to scroll at all.
TEST_F(DiagFrameTest, ScrollRangesAreTheCanvasInWholeLinesOfEight)
{
    struct Case {
        long lWidth;
        long lRange;
    } cases[] = {{1000, 125}, {1007, 125}, {1008, 126}, {7, 0}, {0, 0}};
    JnWinDiagram& diagram = Diagram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lWidth);
        // With one page each way the canvas is as large as the page, so the width of the case
        // reaches the range directly. The fields are written without a setter, so UpdateCanvasSize
        // has to run before the ranges are read.
        diagram.lPagesAcross = diagram.lPagesDown = 1;
        diagram.lPageWidthPx = diagram.lPageHeightPx = c.lWidth;
        diagram.UpdateCanvasSize();
        EXPECT_EQ(diagram.lScrollRangeX, c.lRange);
        EXPECT_EQ(diagram.lScrollRangeY, c.lRange);
    }
}

// CentreOn takes half the visible extent from the point and divides by 8 to get the thumb's line.
// A result of zero or less leaves that thumb where it stands; it is not moved to the start.
TEST_F(DiagFrameTest, CentringBringsAFarPointToTheMiddleAndLeavesThumbsWhoseLineIsNotPositive)
{
    JnWinDiagram& diagram = Diagram();
    diagram.SetPageLayout(0, 0, 5, 5, 1);
    QGraphicsView* pView = diagram.pkGetView();
    pView->resize(400, 300);
    pView->show();
    // The view gets its final viewport size while the show and resize events are handled.
    // UpdateViewExtent copies that size into iVisibleWidth and iVisibleHeight, so it must come
    // after them, or the centring would use an old extent.
    QApplication::processEvents();
    diagram.UpdateViewExtent();
    EXPECT_EQ(diagram.iVisibleWidth, pView->viewport()->width());
    EXPECT_EQ(diagram.iFlipBase, diagram.iVisibleHeight + 1);
    // A width above 100 makes the half at least 50. The point at x = 50 used below then gives a
    // line of zero or less, which is the case these checks need.
    ASSERT_GT(diagram.iVisibleWidth, 100);

    // Near the top left nothing moves, also from thumbs that are not at the start.
    diagram.SetThumbX(0);
    diagram.SetThumbY(0);
    diagram.CentreOn(10, 10);
    EXPECT_EQ(diagram.iGetThumbX(), 0);
    EXPECT_EQ(diagram.iGetThumbY(), 0);
    diagram.SetThumbX(5);
    diagram.SetThumbY(3);
    // The point lies 10 units inside the area that starts at thumbs 5 and 3, that is at 50 and 34.
    // With a visible width of 398 the line would be (50 - 199) / 8, which is negative, so the
    // thumb keeps its 5.
    diagram.CentreOn(5 * 8 + 10, 3 * 8 + 10);
    EXPECT_EQ(diagram.iGetThumbX(), 5);
    EXPECT_EQ(diagram.iGetThumbY(), 3);

    // A far point comes to the middle, to a line.
    diagram.SetThumbX(0);
    diagram.SetThumbY(0);
    diagram.CentreOn(2000, 1500);
    // With a visible width of 398 this is (2000 - 199) / 8 = 225. The division drops up to 7
    // units, which is why the point may lie up to one line of 8 beside the exact middle below.
    EXPECT_EQ(diagram.iGetThumbX(), (2000 - diagram.iVisibleWidth / 2) / 8);
    const QPoint at = pView->mapFromScene(QPointF(2000, 1500));
    EXPECT_LE(std::abs(at.x() - diagram.iVisibleWidth / 2), 8);
    EXPECT_LE(std::abs(at.y() - diagram.iVisibleHeight / 2), 8);

    // Zooming at a point forgets the last click.
    diagram.ptLastClick = Point(3, 3);
    // The zoom changes what a view position means on the canvas, so a click remembered from before
    // no longer fits. The point (-1, -1) stands for no click.
    diagram.ZoomAt(200, 1000, 1000);
    EXPECT_EQ(diagram.ptLastClick, Point(-1, -1));
    EXPECT_DOUBLE_EQ(pView->transform().m11(), 2.0);
}

// A break lies at the far edge of each page, the last one included: three pages across give lines
// at w, 2w and 3w. The lines across the canvas run one unit past its width, while the lines down
// it end at its height.
TEST_F(DiagFrameTest, PageBreaksLieAtEachMultipleOfThePageAndShowOnTheCanvas)
{
    JnWinDiagram& diagram = Diagram();
    diagram.SetPageLayout(0, 0, 3, 2, 1);
    const int w = static_cast<int>(diagram.lPageWidthPx), h = static_cast<int>(diagram.lPageHeightPx);
    const int cw = static_cast<int>(diagram.lCanvasWidth), ch = static_cast<int>(diagram.lCanvasHeight);
    const std::vector<JnWinDiagFrame::PageLine> lines = diagram.PageBreakLines();
    const std::vector<std::vector<int>> expected = {
        {w, 0, w, ch}, {2 * w, 0, 2 * w, ch}, {3 * w, 0, 3 * w, ch}, {0, h, cw + 1, h}, {0, 2 * h, cw + 1, 2 * h}};
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ((std::vector<int>{lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2}), expected[i]) << i;

    // The first break is drawn on the view; a little beside it the page is blank.
    QGraphicsView* pView = diagram.pkGetView();
    // The view is made 60 units wider than a page so that the first break falls inside it. The
    // zoom and the scroll position are still those of a new window, so the break is looked for at
    // pixel column w.
    pView->resize(w + 60, 200);
    pView->show();
    QApplication::processEvents();
    const QImage shot = pView->viewport()->grab().toImage();
    // The grabbed image must reach beyond column w + 5, which is read below. Without this stop a
    // narrow viewport would have the test read a pixel outside the image.
    ASSERT_GT(shot.width(), w + 10);
    EXPECT_NE(shot.pixelColor(w, 40), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(w + 5, 40), QColor(Qt::white));
}

// The repaint area of a shape: thin shapes at least 9 units across, a found shape 9 units
// beyond its box, each plus the step of one device pixel.
TEST_F(DiagGraphBoxTest, RepaintAreasWidenThinAndFoundShapesAndAddThePixelStep)
{
    // The box is x, y, width and height, and the expected area is left, top, right and bottom. For
    // the first case the height of 3 grows by 3 on either side, from 40..43 to 37..46, and the
    // step of one unit at 100 percent makes the bottom 47.
    struct Case {
        int x, y, cx, cy, fFound, iZoom;
        Rectangle expected;
    } cases[] = {
        {40, 40, 100, 3, 0, 100, Rectangle(40, 37, 141, 47)}, // 9 units high, plus the step
        {40, 40, 3, 100, 0, 100, Rectangle(37, 40, 47, 141)},
        {40, 40, 2, 2, 0, 100, Rectangle(37, 37, 46, 46)},
        {40, 40, 100, 5, 0, 100, Rectangle(40, 40, 141, 46)}, // 5 is not thin
        {40, 40, 72, 48, 1, 100, Rectangle(31, 31, 122, 98)},
        {40, 40, 72, 48, 0, 50, Rectangle(40, 40, 114, 90)}, // a pixel is 2 units
        {40, 40, 72, 48, 0, 200, Rectangle(40, 40, 112, 88)},
    };
    JnWinDiagram& diagram = Diagram();
    JnDiagramNode* pNode = Node(NodeElem(0), 40, 40, 72, 48);
    // One node serves all cases, so each sets zoom, geometry and found flag anew. The step is 100
    // / zoom in whole units added at the right and bottom: 1 at 100 percent, 2 at 50 percent (112
    // becomes 114) and 0 at 200 percent.
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.expected));
        diagram.SetZoom(c.iZoom);
        pNode->SetGeometry(c.x, c.y, c.cx, c.cy);
        pNode->fFound = c.fFound;
        // A pending old area would be repainted as a second rectangle. Clearing the flag, and then
        // dropping the areas collected while the case was set up, leaves exactly the one area that
        // RePaint reports.
        pNode->fOldBoundsPending = 0;
        diagram.TakeRepainted();
        pNode->RePaint();
        const std::vector<Rectangle> areas = diagram.TakeRepainted();
        ASSERT_EQ(areas.size(), 1u);
        EXPECT_EQ(Text(areas[0]), Text(c.expected));
    }
    // The old area of a thin shape is widened too, and repainted first.
    diagram.SetZoom(100);
    pNode->fFound = 0;
    pNode->SetGeometry(40, 40, 100, 3);
    // The old bounds must be saved before the shape moves, since RePaint can no longer work them
    // out from the new geometry. Without the old area, the picture of the shape would stay behind
    // at its former place.
    pNode->SaveOldBounds();
    pNode->SetGeometry(200, 200, 100, 3);
    diagram.TakeRepainted();
    pNode->RePaint();
    const std::vector<Rectangle> areas = diagram.TakeRepainted();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(Text(areas[0]), Text(Rectangle(40, 37, 141, 47)));
    EXPECT_EQ(Text(areas[1]), Text(Rectangle(200, 197, 301, 207)));
    // RePaint uses up the saved area. If the flag stayed set, the next repaint would report the
    // place at 40, 40 again.
    EXPECT_FALSE(pNode->fOldBoundsPending);
}

TEST_F(DiagGraphBoxTest, SetLayerMarksTheDiagramChangedEvenWithTheSameLayer)
{
    JnWinDiagram& diagram = Diagram();
    JnDiagramNode* pNode = Node(NodeElem(0), 40, 40, 72, 48);
    // Each layer comes twice in a row, and the node starts on layer 0, so the first, second and
    // fourth calls set the layer it already has. The mark is cleared before each call, so it can
    // come from that call alone.
    for (int iLayer : {0, 0, 2, 2}) {
        diagram.ClearChanged();
        pNode->SetLayer(iLayer);
        EXPECT_TRUE(diagram.fHasBeenChanged()) << iLayer;
        EXPECT_EQ(pNode->iGetLayer(), iLayer);
    }
    // A layer that is not shown hides the shape; an inactive one keeps it shown.
    diagram.fLayerShown[2] = 0;
    EXPECT_TRUE(pNode->fIsLayerHidden());
    // The layer table was written directly, so the graphics item's own flag need not have followed
    // yet. It is enough that one of the two says hidden; the check fails if both call the shape
    // visible.
    EXPECT_FALSE(pNode->pkGetItem()->isVisible() && pNode->fItemVisible());
    diagram.fLayerShown[2] = 1;
    // State 2 is an inactive layer. Whether a layer is shown is kept apart from its state, so the
    // shape stays on view here though its layer no longer takes part in editing.
    diagram.iLayerState[2] = 2;
    EXPECT_FALSE(pNode->fIsLayerHidden());
    EXPECT_FALSE(pNode->fIsLayerActive());
}

TEST_F(DiagGraphBoxTest, HidingASelectedFoundShapeClearsBothAndRepaintsItsFoundFrameBeforeItGoes)
{
    JnWinDiagram& diagram = Diagram();
    JnDiagramNode* pNode = Node(NodeElem(0), 80, 80, 72, 48);
    // The selection is kept twice, as the flag on the node and as an entry in the diagram's list.
    // The test sets both by hand, and Hide has to undo both, or the list would still name a node
    // that is no longer shown.
    diagram.SelectedNodes.Append(pNode);
    pNode->fSelected = pNode->fFound = 1;
    pNode->fOldBoundsPending = 0;
    diagram.TakeRepainted();
    pNode->Hide(0);
    EXPECT_FALSE(pNode->fSelected);
    EXPECT_FALSE(pNode->fFound);
    EXPECT_FALSE(pNode->fIsShown());
    EXPECT_FALSE(diagram.Nodes.Contains(pNode));
    EXPECT_FALSE(diagram.SelectedNodes.Contains(pNode));
    EXPECT_TRUE(diagram.RemovedNodes.Contains(pNode));
    EXPECT_FALSE(pNode->pkGetItem()->isVisible());
    // The area repainted covers the box and its found frame.
    int fCovered = 0;
    // The found frame goes beyond the box of 80..152 by 80..128, so one area must reach at least 7
    // units past each side: 73 to 159 and 73 to 135. Hide also clears the found flag; an area
    // worked out after that would leave the frame standing.
    for (const Rectangle& r : diagram.TakeRepainted())
        if (r.Left() <= 80 - 7 && r.Top() <= 80 - 7 && r.Right() >= 152 + 7 && r.Bottom() >= 128 + 7) fCovered = 1;
    EXPECT_TRUE(fCovered);
}

// Each side is halved and then held between 32x16 and 72x48. A parent of 40x20 would give 20x10
// and gets the least size, 300x200 would give 150x100 and gets the default, and 100x60 gives 50x30
// as it is.
TEST_F(DiagNodeTest, SubNodesTakeHalfTheirParentBetweenTheLeastAndTheDefaultSize)
{
    struct Case {
        int cx, cy;
        int iWidth, iHeight;
    } cases[] = {{40, 20, 32, 16}, {300, 200, 72, 48}, {100, 60, 50, 30}, {0, 0, 32, 16}, {144, 96, 72, 48}};
    JnDiagramElem* pElem = NodeElem(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
        JnDiagramNode* pParent = Node(pElem, 400, 400, c.cx, c.cy);
        // The node is made without a record and its geometry is not set afterwards, unlike in
        // Node(), so the size and position seen here are the constructor's own. The position goes
        // to the nearest multiple of 8: 403 to 400, and 405 to 408.
        auto* pSub = new JnDiagramNode(pElem, 403, 405, &Diagram(), nullptr, pParent, nullptr);
        EXPECT_EQ(pSub->GetSize(), Dimension(c.iWidth, c.iHeight));
        EXPECT_EQ(pSub->GetPosition(), Point(400, 408)); // snapped to the grid
        EXPECT_EQ(pSub->iGetDepth(), 1);
        EXPECT_TRUE(pParent->SubNodes.Contains(pSub));
        // The stored size is the window's default, not the parent's half.
        LONG w = 0, h = 0;
        ASSERT_TRUE(fGetPropPair(pSub->Props(), JnDiagramNode::kPropSize, w, h));
        EXPECT_EQ(w, 72);
        EXPECT_EQ(h, 48);
        // The last argument forces the removal, and the sub-node goes with its parent. Each case
        // thus starts without the nodes of the one before.
        pParent->RemoveNode(0, 0, 1);
    }
}

// A node of the data diagram answers whether it has hidden sub-nodes from its model.
class HiddenSubNodesNode : public JnDiagramNode {
public:
    using JnDiagramNode::JnDiagramNode;
    // The fixed answer stands in for the model's, so the mark can be tested on a node whose
    // element has no object behind it.
    int fHasHiddenSubNodes() override { return 1; }
};

// Drawing a node writes the mark into its text, and a text that already ends in a star is left
// alone. That one rule keeps the second drawing from adding another mark, and it also leaves a
// name such as Notes* unmarked.
TEST_F(DiagNodeTest, AHiddenSubNodeMarkIsAddedOnceAndNeverToATextEndingInAStar)
{
    struct Case {
        const char* pszText;
        const char* pszShown;
    } cases[] = {{"Order", "Order *"}, {"Notes*", "Notes*"}, {"", " *"}};
    JnDiagramElem* pElem = NodeElem(0);
    for (const Case& c : cases) {
        auto* pNode = new HiddenSubNodesNode(pElem, 80, 80, &Diagram(), nullptr, nullptr, nullptr);
        pNode->SetText(c.pszText);
        pNode->Show(0);
        Render(QRect(0, 0, 300, 300));
        // The second drawing matters: the first turns Order into \"Order *\", and only a repeated
        // drawing can show that the mark is not added again.
        Render(QRect(0, 0, 300, 300));
        EXPECT_STREQ(pNode->rkGetText().c_str(), c.pszShown);
        pNode->RemoveNode(0, 0, 0);
    }
    // While sub-nodes are always shown no mark is added.
    Diagram().fAlwaysShowSubNodes = 1;
    auto* pNode = new HiddenSubNodesNode(pElem, 80, 80, &Diagram(), nullptr, nullptr, nullptr);
    pNode->SetText("Order");
    pNode->Show(0);
    Render(QRect(0, 0, 300, 300));
    EXPECT_STREQ(pNode->rkGetText().c_str(), "Order");
}

TEST_F(DiagNodeTest, ASubNodeAloneIsNotRemovedWhileSubNodesAreAlwaysShownButIsByForce)
{
    // Takes the place of the user interface and counts the beeps, which is how a refused removal
    // shows itself to the test.
    ScriptedUi ui;
    JnWinDiagram& diagram = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* pParent = Node(pElem, 80, 80, 200, 120);
    JnDiagramNode* pSub = Node(pElem, 88, 88, 72, 48, pParent);
    JnDiagramNode* pOther = Node(pElem, 400, 80, 72, 48);
    Link(LinkElem(), pSub, pOther, 400, 100);
    diagram.fAlwaysShowSubNodes = 1;
    // Refused: the sub-node, its place in the parent and its link all stay, and the one sign is a
    // beep. The link is there to show that a refusal comes before anything is taken apart.
    pSub->RemoveNode(0, 0, 0);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_TRUE(pParent->SubNodes.Contains(pSub));
    EXPECT_TRUE(diagram.Nodes.Contains(pSub));
    EXPECT_EQ(diagram.Links.iCount(), 1);

    // With the last argument set, the mode is passed over without a beep. The link goes with the
    // sub-node and leaves no entry at its other end, and the sub-node does not turn up among the
    // hidden ones; the parent and pOther are the two nodes left.
    pSub->RemoveNode(0, 0, 1);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(pParent->iGetSubNodeCount(), 0);
    EXPECT_TRUE(pParent->HiddenSubNodes.fIsEmpty());
    EXPECT_EQ(diagram.Links.iCount(), 0);
    EXPECT_TRUE(pOther->InLinks.fIsEmpty());
    EXPECT_EQ(diagram.Nodes.iCount(), 2);

    // Without the mode a sub-node goes by itself; a parent takes its sub-nodes along.
    diagram.fAlwaysShowSubNodes = 0;
    JnDiagramNode* pSecond = Node(pElem, 88, 88, 72, 48, pParent);
    // A sub-node within a sub-node, so that removing the parent has to go down more than one
    // level. The four nodes are the parent, pOther and these two, and just pOther remains
    // afterwards.
    Node(pElem, 96, 96, 32, 16, pSecond);
    EXPECT_EQ(diagram.Nodes.iCount(), 4);
    pParent->RemoveNode(0, 0, 0);
    EXPECT_EQ(ui.iBeeps, 1);
    EXPECT_EQ(diagram.Nodes.iCount(), 1);
    EXPECT_TRUE(diagram.Nodes.Contains(pOther));
}

// Hiding keeps the node in RemovedNodes so that Restore can bring it back, together with its
// sub-nodes. Links are not kept: they are taken out at both ends, and nothing in Restore makes
// them anew.
TEST_F(DiagNodeTest, HideDeletesTheLinksAndRestoreBringsTheNodeBackWithoutThem)
{
    JnWinDiagram& diagram = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* pA = Node(pElem, 80, 80, 72, 48);
    JnDiagramNode* pB = Node(pElem, 400, 80, 72, 48);
    JnDiagramNode* pSub = Node(pElem, 88, 88, 32, 16, pA);
    Link(LinkElem(), pA, pB, 400, 100);
    Link(LinkElem(), pB, pA, 80, 100);
    // A link from the node to itself is the awkward case, since both of its ends are at the node
    // being hidden. Deleting the outgoing and then the incoming links must cope with a link that
    // is gone already.
    Link(LinkElem(), pA, pA, 200, 100);
    EXPECT_EQ(diagram.Links.iCount(), 3);
    diagram.ClearChanged();

    pA->Hide(0);
    EXPECT_TRUE(diagram.fHasBeenChanged());
    EXPECT_TRUE(pA->OutLinks.fIsEmpty());
    EXPECT_TRUE(pA->InLinks.fIsEmpty());
    EXPECT_TRUE(pB->OutLinks.fIsEmpty());
    EXPECT_TRUE(pB->InLinks.fIsEmpty());
    EXPECT_EQ(diagram.Links.iCount(), 0);
    EXPECT_TRUE(diagram.RemovedNodes.Contains(pA));
    EXPECT_FALSE(pSub->fIsShown()); // with its parent

    pA->Restore(0);
    EXPECT_TRUE(diagram.Nodes.Contains(pA));
    EXPECT_FALSE(diagram.RemovedNodes.Contains(pA));
    EXPECT_TRUE(pA->fIsShown());
    EXPECT_TRUE(pSub->fIsShown());
    EXPECT_TRUE(pA->OutLinks.fIsEmpty());
    EXPECT_EQ(diagram.Links.iCount(), 0);
}

// HitCorner numbers the handles 1 lower left, 2 lower right, 3 upper left and 4 upper right, and
// gives 0 for none. The distance must be less than 8: a point 7 below the corner hits and one 8
// below does not.
TEST_F(DiagNodeTest, ACornerWithinEightUnitsHitsItsHandleOnAnActiveLayerOnly)
{
    struct Case {
        int x, y, iLayer;
        int iHandle;
    } cases[] = {
        {80, 135, 0, 1},  // 7 below the lower-left corner
        {80, 136, 0, 0},  // 8 below
        {85, 133, 0, 1},  // 7.07 away
        {159, 128, 0, 2}, // 7 right of the lower-right corner
        {80, 73, 0, 3},   // upper-left
        {152, 73, 0, 4},  // upper-right
        {116, 104, 0, 0}, // the middle
        {80, 135, 1, 0},  // an inactive layer
    };
    JnWinDiagram& diagram = Diagram();
    diagram.iLayerState[1] = 2;
    // The layer is inactive but shown, so the last case misses the handle because of the layer's
    // state and not because the node is hidden.
    diagram.fLayerShown[1] = 1;
    JnDiagramNode* pNode = Node(NodeElem(0), 80, 80, 72, 48);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        pNode->SetLayer(c.iLayer);
        EXPECT_EQ(pNode->HitCorner(c.x, c.y), c.iHandle);
    }
    // GetCorner gives the corner diagonally opposite the handle, the one that stays in place while
    // the handle is dragged. For handle 1 at the lower left that is the upper right, (152, 80); no
    // handle gives (0, 0).
    EXPECT_EQ(pNode->GetCorner(1), Point(152, 80));
    EXPECT_EQ(pNode->GetCorner(2), Point(80, 80));
    EXPECT_EQ(pNode->GetCorner(3), Point(152, 128));
    EXPECT_EQ(pNode->GetCorner(4), Point(80, 128));
    EXPECT_EQ(pNode->GetCorner(0), Point(0, 0));
}

TEST_F(DiagNodeTest, AClickGoesToTheInnermostSubNodeItHits)
{
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* pParent = Node(pElem, 80, 80, 200, 120);
    JnDiagramNode* pSub = Node(pElem, 88, 88, 96, 64, pParent);
    JnDiagramNode* pInner = Node(pElem, 96, 96, 32, 16, pSub);
    // The search goes down as long as a sub-node holds the point. (100, 100) lies in all three
    // boxes, (170, 140) is outside the inner one, which ends at 128 by 112, and (270, 190) is in
    // the parent alone.
    EXPECT_EQ(pParent->pFindInnermost(Point(100, 100)), pInner);
    EXPECT_EQ(pParent->pFindInnermost(Point(170, 140)), pSub);
    EXPECT_EQ(pParent->pFindInnermost(Point(270, 190)), pParent);
    // The sub-nodes an expansion added are counted by kind.
    pSub->fAddedAsResolvedKey = 1;
    JnDiagramNode* pScoped = Node(pElem, 200, 88, 32, 16, pParent);
    pScoped->fAddedByShowScoped = 1;
    EXPECT_EQ(pParent->iCountResolvedKeys(), 1);
    EXPECT_EQ(pParent->iCountScoped(), 1);
    EXPECT_EQ(pParent->iCountVirtualAttributes(), 0);
    EXPECT_EQ(pParent->iCountInheritedSubNodes(), 0);
    // The counts look at a node's direct sub-nodes and not at the node itself: pSub carries the
    // flag but counts for its parent, and its own sub-node carries none.
    EXPECT_EQ(pSub->iCountResolvedKeys(), 0);
}

TEST_F(DiagNodeTest, TheStoredRecordBuildsTheSameNodeAgain)
{
    JnDiagramNode* pNode = Node(NodeElem(1, 2, 0), 80, 80, 120, 56);
    pNode->iNodeId = 12;
    pNode->fCentreText = 1;
    pNode->fAddedAsVirtualAttr = 1;
    pNode->cScopedDepth = -1;
    pNode->iKept1 = 7;
    // The layer differs from the element's 0 on purpose, so the copy can have its 3 from the
    // record alone.
    pNode->SetLayer(3);
    JnDiagNodeRecord record;
    pNode->SaveRecord(record);
    EXPECT_EQ(record.lElemId, pNode->pkGetElem()->iGetId());
    // The position handed to the constructor is 0, 0 while the record holds 80, 80. The record has
    // to win, in position as well as in size.
    auto* pCopy = new JnDiagramNode(pNode->pkGetElem(), 0, 0, &Diagram(), nullptr, nullptr, &record);
    EXPECT_EQ(pCopy->GetPosition(), Point(80, 80));
    EXPECT_EQ(pCopy->GetSize(), Dimension(120, 56));
    EXPECT_EQ(pCopy->iGetLayer(), 3);
    EXPECT_EQ(pCopy->iNodeId, 12);
    EXPECT_EQ(pCopy->fCentreText, 1);
    EXPECT_EQ(pCopy->fAddedAsVirtualAttr, 1);
    EXPECT_EQ(pCopy->cScopedDepth, -1);
    EXPECT_EQ(pCopy->iKept1, 7);
    // A shape keeps one value of each property however often it moves.
    for (int i = 0; i < 50; ++i) pNode->SetGeometry(80 + i, 80, 120, 56);
    EXPECT_EQ(pNode->Props().pkGetProperty(JnDiagramNode::kPropPosition)->rkGetCtValueElem().size(), 1u);
    LONG x = 0, y = 0;
    ASSERT_TRUE(fGetPropPair(pNode->Props(), JnDiagramNode::kPropPosition, x, y));
    EXPECT_EQ(x, 129);
    // A value other than zero is brought down to 1, both in the node and in its stored property,
    // so the two cannot disagree about the border.
    pNode->SetBorder(5);
    EXPECT_EQ(pNode->fGetBorder(), 1);
    LONG l = 0;
    ASSERT_TRUE(pNode->Props().fGetPropertyValue(JnDiagramNode::kPropBorder, l));
    EXPECT_EQ(l, 1);
    pNode->SetBorder(0);
    ASSERT_TRUE(pNode->Props().fGetPropertyValue(JnDiagramNode::kPropBorder, l));
    EXPECT_EQ(l, 0);
}

// An element of an unknown shape or brush draws as a plain box; empty and huge nodes and
// texts neither crash nor hang.
TEST_F(DiagNodeTest, UnknownShapesAndBrushesDrawAsABoxAndOddSizesDrawSafely)
{
    JnDiagramNode* pBox = Node(NodeElem(0, 0), 80, 80, 72, 48, nullptr, "Order");
    const QImage box = Render(QRect(60, 60, 120, 90));
    // The first box must go before the odd one is drawn at the same place; otherwise both would be
    // in the second picture, and the comparison would say nothing about the odd shape.
    pBox->RemoveNode(0, 0, 0);
    JnDiagramNode* pOdd = Node(NodeElem(9, 42), 80, 80, 72, 48, nullptr, "Order");
    const QImage odd = Render(QRect(60, 60, 120, 90));
    EXPECT_EQ(box, odd);
    // A hatched box differs from the plain one: the check can say no.
    pOdd->RemoveNode(0, 0, 0);
    Node(NodeElem(0, 6), 80, 80, 72, 48, nullptr, "Order");
    EXPECT_NE(box, Render(QRect(60, 60, 120, 90)));

    Node(NodeElem(2), 300, 300, 0, 0);
    Node(NodeElem(1), 400, 300, 1, 1, nullptr, "x");
    // A text of 65536 letters without a blank is one more than 16 bits can count and offers no
    // place to break a line. The text after it is the opposite case: 6000 short words with a line
    // end after each seventh.
    Node(NodeElem(0), 500, 300, 72, 48, nullptr, std::string(65536, 'w').c_str());
    std::string strWords;
    for (int i = 0; i < 6000; ++i) strWords += "word" + std::to_string(i) + (i % 7 ? " " : "\n");
    Node(NodeElem(0), 600, 300, 72, 48, nullptr, strWords.c_str());
    const QImage all = Render(QRect(0, 0, 800, 500));
    EXPECT_EQ(all.width(), 800);
}
} // namespace
