// The diagram window on a model opened by the program: its node list by depth, hit tests,
// selection and focus through the layers, the stacking of its shapes, the pages grown to fit,
// the position query, and a diagram whose object is deleted closing itself.
#include "program/tests/diagshapes_fixture.h"
#include "program/tests/testdiagram.h"

#include "program/main/rytarnapi.h"

#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jndeletebucket.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Gives each test a fresh diagram whose four layers have known states, so a test picks a layer by
// index: 0 and 1 can be selected on, 2 is seen but refuses selection, 3 is not shown. The indexes
// count from 0, while the comments and messages in the tests count layers from 1.
class DiagWindowTest : public DiagShapeTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Diagram() is used right after it. A failed ASSERT in
        // it only leaves that function, so the check for a fatal failure is needed to stop here as
        // well.
        DiagShapeTest::SetUp();
        if (HasFatalFailure()) return;
        JnWinDiagram& d = Diagram();
        // Layers 1 and 2 active and shown, 3 shown but inactive, 4 hidden.
        for (int i = 0; i < 4; ++i) d.SetLayerState(i, i < 2 ? 1 : i == 2 ? 1 : 0);
        // This overrides the 1 that the loop gave index 2. The final states are 1, 1, 2, 0.
        d.SetLayerState(2, 2);
    }
    // The stacking value is cut to a whole number, so two shapes less than one apart can compare
    // as equal and fail the strict comparisons made with it.
    static int Z(JnWinGraphBox* p) { return static_cast<int>(p->pkGetItem()->zValue()); }
};

TEST_F(DiagWindowTest, NodesAreListedParentsBeforeTheirSubNodesWhateverTheOrderTheyCameIn)
{
    // The nodes are created with depths mixed, 0, 1, 0, 2, 0, so that a list kept merely in order
    // of creation would fail the first check.
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 160, 96);
    JnDiagramNode* a1 = Node(pElem, 24, 40, 48, 24, a);
    JnDiagramNode* b = Node(pElem, 240, 16, 80, 48);
    JnDiagramNode* a11 = Node(pElem, 28, 44, 32, 16, a1);
    JnDiagramNode* c = Node(pElem, 400, 16, 80, 48);
    // Depth decides first and creation order second: a, b, c at depth 0, then a1, then a11.
    EXPECT_EQ(Diagram().Nodes.Snapshot(), (std::vector<JnDiagramNode*>{a, b, c, a1, a11}));
    // A node taken out and shown again goes back among those of its depth.
    b->Hide(0);
    b->Restore(0);
    // b does not get its old place back. It goes to the end of its own depth, after c, yet still
    // before the first sub-node.
    EXPECT_EQ(Diagram().Nodes.Snapshot(), (std::vector<JnDiagramNode*>{a, c, b, a1, a11}));
    EXPECT_TRUE(Diagram().fHasBeenChanged());
}

TEST_F(DiagWindowTest, ANodeOnAnInactiveLayerIsNeverSelectedAndTheSelectionStays)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0, 0, 0), 16, 16, 80, 48);
    JnDiagramNode* b = Node(NodeElem(0, 0, 1), 160, 16, 80, 48);
    JnDiagramNode* inactive = Node(NodeElem(0, 0, 2), 320, 16, 80, 48);
    // The rows are steps of one sequence: each starts from the selection the row before it left,
    // so they can't be reordered or run alone. The expected lists also fix the order of selection,
    // as in a, b after the third row.
    struct Case {
        const char* pszWhat;
        JnDiagramNode* pNode;
        int fAdd;
        std::vector<JnDiagramNode*> selected;
    } cases[] = {
        {"a alone", a, 0, {a}},
        {"on an inactive layer: nothing, not even deselecting", inactive, 0, {a}},
        {"added", b, 1, {a, b}},
        {"selected, clicked with add: deselected", a, 1, {b}},
        {"selected, clicked without add: stays, alone", b, 0, {b}},
        {"again without add", b, 0, {b}},
        {"inactive, with add", inactive, 1, {b}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        d.SelectNode(c.pNode, c.fAdd);
        EXPECT_EQ(d.SelectedNodes.Snapshot(), c.selected);
        // Selection is recorded twice, as a flag in the node and as membership in the diagram's
        // list. Both must agree after every step, also for the nodes the step did not name.
        for (JnDiagramNode* p : {a, b, inactive}) EXPECT_EQ(p->fSelected != 0, d.SelectedNodes.Contains(p) != 0);
    }
    // Layer 2 made inactive takes its selection away.
    d.SetLayerState(1, 2);
    // b sits on layer index 1 and is the whole selection by now, so the list must end up empty and
    // b's own flag cleared.
    d.RefreshLayers();
    EXPECT_TRUE(d.SelectedNodes.fIsEmpty());
    EXPECT_EQ(b->fSelected, 0);
}

TEST_F(DiagWindowTest, TheBandSelectsWhatItMeetsAndMovingTheSelectionToAnInactiveLayerDeselectsIt)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 80, 48);
    JnDiagramNode* b = Node(pElem, 160, 16, 80, 48);
    JnDiagramNode* far = Node(pElem, 480, 320, 80, 48);
    JnDiagramLink* ab = Link(LinkElem(), a, b, 160, 40);
    // The band just reaches b's left edge plus one unit: a, b and the link between them.
    d.rcBand = Rectangle(8, 8, 161, 60);
    // Meeting is enough, being enclosed is not required: a reaches down to 64 while the band stops
    // at 60, and b, starting at 160, is overlapped by a single unit.
    d.SelectInBand();
    EXPECT_EQ(d.SelectedNodes.Snapshot(), (std::vector<JnDiagramNode*>{a, b}));
    EXPECT_EQ(d.SelectedLinks.Snapshot(), (std::vector<JnDiagramLink*>{ab}));
    EXPECT_EQ(far->fSelected, 0);
    // A band that only touches an edge meets nothing.
    d.DeselectAll();
    // far spans 480 to 560 across and 320 to 368 down, so this band starts exactly on its bottom
    // right corner and shares no area with it.
    d.rcBand = Rectangle(560, 368, 600, 400);
    d.SelectInBand();
    EXPECT_TRUE(d.SelectedNodes.fIsEmpty());
    // The comma operator runs these strictly from left to right: a alone is selected, far is
    // added, and only then is the rectangle taken.
    const Rectangle r = (d.SelectNode(a, 0), d.SelectNode(far, 1), d.GetSelectionRect());
    // The rectangle is the union of both nodes, from a's top left (16, 16) to far's bottom right
    // (480 + 80, 320 + 48). Its centre is ((16 + 560) / 2, (16 + 368) / 2) = (288, 192).
    EXPECT_EQ(r, Rectangle(16, 16, 560, 368));
    EXPECT_EQ(d.GetSelectionCentre(), Point(288, 192));
    // Cleared here so that the changed flag checked at the end can only come from the move between
    // layers.
    d.ClearChanged();
    // Index 2 is the layer that is shown but inactive. The nodes do move there, and lose their
    // selection as a result.
    d.MoveSelectionToLayer(2);
    EXPECT_EQ(a->iGetLayer(), 2);
    EXPECT_EQ(far->iGetLayer(), 2);
    EXPECT_TRUE(d.SelectedNodes.fIsEmpty()) << "layer 3 is not active";
    EXPECT_TRUE(d.fHasBeenChanged());
}

TEST_F(DiagWindowTest, HitTestsFindTheInnermostShownNodeAndLinksWithinSevenUnits)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 160, 96);
    JnDiagramNode* a1 = Node(pElem, 24, 40, 64, 40, a);
    JnDiagramNode* hidden = Node(pElem, 320, 16, 80, 48);
    hidden->SetVisible(0);
    JnDiagramNode* b = Node(pElem, 320, 200, 80, 48);
    JnDiagramLink* pLink = Link(LinkElem(), a, b, 320, 200);
    pLink->Points = {Point(100, 300), Point(300, 300)};
    // The points were written directly into the link, so its bounds are computed again to match
    // the new path before any hit test.
    pLink->CalcBounds();
    // The link runs along y = 300 from x = 100 to 300. Sideways it is hit up to 7 units away (293
    // and 307 hit, 292 misses), but beyond its ends only up to 5 (95 and 305 hit, 94 and 306
    // miss). The point (30, 50) lies in both a and a1 and must give the inner one; (340, 30) lies
    // in the hidden node and gives nothing.
    struct Case {
        int x, y;
        JnDiagramNode* pNode;
        JnDiagramLink* pLink;
    } cases[] = {
        {30, 50, a1, nullptr},        {150, 20, a, nullptr},        {340, 30, nullptr, nullptr},
        {200, 293, nullptr, pLink},   {200, 292, nullptr, nullptr}, {200, 307, nullptr, pLink},
        {95, 300, nullptr, pLink},    {94, 300, nullptr, nullptr},  {305, 300, nullptr, pLink},
        {306, 300, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(d.pFindNodeAt(c.x, c.y), c.pNode);
        EXPECT_EQ(d.pFindLinkAt(c.x, c.y), c.pLink);
    }
    // The same point is asked before and after the selection. Once a is selected, its sub-node a1
    // is the answer although only a was passed to SelectNode.
    EXPECT_EQ(d.pFindSelectedNodeAt(30, 50), nullptr);
    d.SelectNode(a, 0);
    EXPECT_EQ(d.pFindSelectedNodeAt(30, 50), a1);
}

TEST_F(DiagWindowTest, DraggingTheMiddleOfAStraightLinkInsertsOneBendAndTheEndsSlideTowardIt)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 96, 80, 48);
    JnDiagramNode* b = Node(pElem, 400, 96, 80, 48);
    JnDiagramLink* pLink = Link(LinkElem(), a, b, 400, 120);
    // The path is a level line whose middle is (248, 120). The press at x = 160 is 64 units from
    // the start and 88 from the middle, so it must start no drag; the one at (250, 123) is near
    // enough to the middle to start one.
    pLink->Points = {Point(96, 120), Point(400, 120)};
    pLink->iStartSide = JnDiagramLink::kRight;
    pLink->iEndSide = JnDiagramLink::kLeft;
    pLink->PathChanged();
    // Far from every point and middle: nothing starts.
    pLink->Drag(160, 120);
    EXPECT_EQ(d.eDragKind, 0);
    EXPECT_EQ(pLink->Points.size(), 2u);
    pLink->Drag(250, 123);
    EXPECT_EQ(d.eDragKind, 1);
    pLink->Drag(248, 330);
    pLink->Drag(250, 333);
    ASSERT_EQ(pLink->Points.size(), 3u) << "one bend, however long the drag";
    // The bend lands on multiples of 8: the last position (250, 333) becomes (248, 336).
    EXPECT_EQ(pLink->Points[1], Point(248, 336));
    // Both ends left their sides' middles for the bottom, toward the bend.
    EXPECT_EQ(pLink->iStartSide, JnDiagramLink::kBottom);
    EXPECT_EQ(pLink->iEndSide, JnDiagramLink::kBottom);
    // a's bottom edge is at 96 + 48 = 144 and the end lies 5 units below it. Across, it stops 8
    // units inside the edge nearer the bend: 96 - 8 = 88 for a and 400 + 8 = 408 for b.
    EXPECT_EQ(pLink->Points.front(), Point(88, 149));
    EXPECT_EQ(pLink->Points.back(), Point(408, 149));
    pLink->OnPathChanged();
    // The drag kind is set back by hand, so that the next call to Drag is taken as a new press and
    // not as more of this drag.
    d.eDragKind = 0;
    EXPECT_EQ(pLink->fDragging, 0);
    // A press on the label, lying over the segment, drags the label and adds no bend.
    d.fShowLinkNames = 1;
    pLink->SetText("refers to");
    pLink->Points = {Point(96, 120), Point(400, 120)};
    pLink->SetOffset(Point(144, -8));
    pLink->PathChanged();
    const Rectangle label = pLink->GetLabelRect();
    // This has to hold for the rest to mean anything: the press must hit the label and the
    // segment's middle at once, so that the label is seen to win.
    ASSERT_TRUE(label.PtOnRect(Point(248, 120))) << "the label covers the segment's middle";
    pLink->Drag(248, 120);
    EXPECT_EQ(d.eDragKind, 3);
    pLink->Drag(248, 160);
    EXPECT_EQ(pLink->Points.size(), 2u);
    // The pointer went 40 units down and none across, so the offset goes from (144, -8) to (144,
    // 32), this time without landing on a multiple of 8 by way of the pointer's own position.
    EXPECT_EQ(pLink->GetOffset(), Point(144, 32));
    LONG x = 0, y = 0;
    // The new offset must also have reached the link's properties, not just the value held in the
    // link.
    ASSERT_TRUE(fGetPropPair(pLink->Props(), JnDiagramLink::kPropLabel, x, y));
    EXPECT_EQ(Point(int(x), int(y)), Point(144, 32));
    d.eDragKind = 0;
}

TEST_F(DiagWindowTest, LinksOfAnyNumberOfPointsAreDrawn)
{
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 80, 48);
    JnDiagramNode* b = Node(pElem, 16, 400, 80, 48);
    // With 250 points the first hundred end at x = 299, just left of the strip examined below, so
    // a path cut off there would leave no ink in it.
    for (int n : {2, 99, 100, 250}) {
        SCOPED_TRACE(n);
        JnDiagramLink* pLink = Link(LinkElem(), a, b, 16, 400);
        pLink->Points.clear();
        // A path from (200, 100) to (600, 100), its points one unit apart in x at the end.
        for (int i = 0; i < n; ++i) pLink->Points.emplace_back(i + 1 == n ? 600 : 200 + i, 100);
        pLink->PathChanged();
        // The strip covers x from 300 to 499 and y from 90 to 109, which puts the path at y = 100
        // on its row 10. Both nodes lie outside it, so any ink on that row comes from the link.
        const QImage image = Render(QRect(300, 90, 200, 20));
        int iInk = 0;
        for (int x = 0; x < image.width(); ++x) iInk += image.pixelColor(x, 10) != QColor(Qt::white);
        // The strip is 200 pixels wide. Asking for more than 150 leaves some room for how the line
        // is drawn but not for a large gap.
        EXPECT_GT(iInk, 150);
        // Each round draws along the same row, so the link is hidden before the next one;
        // otherwise its ink would count for its successor.
        pLink->Hide(0);
    }
}

TEST_F(DiagWindowTest, ForksOnAnEllipsesDiagonalAreDrawnSquareToTheCanvas)
{
    // The longest run of ink along a row of the area around a point.
    const auto longestRun = [this](const Point& p) {
        // The area is 30 pixels square around the point, small enough to keep both nodes and the
        // other end of the link out of the count.
        const QImage image = Render(QRect(p.x() - 15, p.y() - 15, 30, 30));
        int iLongest = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0, iRun = 0; x < image.width(); ++x) {
                // A white pixel sets the run back to 0, and the run also starts from 0 on each
                // row, so ink is not joined across rows.
                iRun = image.pixelColor(x, y) != QColor(Qt::white) ? iRun + 1 : 0;
                iLongest = std::max(iLongest, iRun);
            }
        return iLongest;
    };
    JnDiagramNode* a = Node(NodeElem(2), 60, 60, 80, 48);
    JnDiagramNode* b = Node(NodeElem(2), 400, 400, 80, 48);
    for (int iSide = 4; iSide <= 7; ++iSide)
        for (int iArrow : {0, 2}) {
            SCOPED_TRACE(std::to_string(iSide) + " arrow " + std::to_string(iArrow));
            JnDiagramLink* pLink = Link(LinkElem(iArrow), a, b, 0, 0);
            // A path on the diagonal, so that only the marks run along a row.
            const JnLinkEnd start{static_cast<int16_t>(iSide), 200, 200}, end{static_cast<int16_t>(iSide), 300, 300};
            // SetEnds replaces the ends the link was created with. The path from (200, 200) to
            // (300, 300) slopes at 45 degrees, so the bare line inks only a few pixels of a row,
            // while a fork square to the canvas has an arm lying along one.
            pLink->SetEnds(start, end);
            for (const Point& p : {start.pt(), end.pt()}) {
                if (iArrow == 2)
                    EXPECT_GE(longestRun(p), 5);
                else
                    EXPECT_LT(longestRun(p), 4);
            }
            // The next link has the same ends, so this one is deleted to keep its marks out of the
            // next image.
            delete pLink;
        }
}

TEST_F(DiagWindowTest, ShapesStackUnselectedNodesSelectedNodesLinksSelectedLinksAndTheFocusLast)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* plain = Node(pElem, 16, 16, 160, 96);
    JnDiagramNode* chosen = Node(pElem, 96, 48, 160, 96);
    JnDiagramNode* chosenSub = Node(pElem, 104, 72, 48, 24, chosen);
    JnDiagramNode* focus = Node(pElem, 300, 48, 80, 48);
    JnDiagramLink* link = Link(LinkElem(), plain, focus, 300, 60);
    JnDiagramLink* chosenLink = Link(LinkElem(), chosen, focus, 300, 80);
    d.SelectNode(chosen, 0);
    d.SelectLink(chosenLink, 1);
    // The focus is set through the model object, so the node needs its object before
    // FocusObjectNode can find it.
    focus->SetObject(ModelObjects::Obj("Customer"));
    d.FocusObjectNode(focus->pkGetObject(), 0);
    ASSERT_EQ(d.pkGetFocus(), focus);
    EXPECT_LT(Z(plain), Z(chosen));
    EXPECT_LT(Z(chosen), Z(chosenSub)) << "a sub-node goes with its parent, above it";
    EXPECT_LT(Z(chosenSub), Z(link));
    EXPECT_LT(Z(link), Z(chosenLink));
    EXPECT_LT(Z(chosenLink), Z(focus));
    // Deselected, the node and its sub-node go back under the links; the focus goes too.
    d.SelectNode(plain, 0);
    // Selecting without adding clears the earlier selection, both node and link, and the focus
    // with it.
    EXPECT_EQ(d.pkGetFocus(), nullptr);
    // The roles have swapped: plain is now the selected node, so it rises above chosen and its
    // sub-node, which were above it before.
    EXPECT_LT(Z(chosenSub), Z(plain));
    // Without the focus this is an ordinary unselected node again and lies below even an
    // unselected link.
    EXPECT_LT(Z(focus), Z(link));
}

TEST_F(DiagWindowTest, PagesGrowToHoldEveryShownShapeAndNeverShrink)
{
    JnWinDiagram& d = Diagram();
    const int W = static_cast<int>(d.lPageWidthPx), H = static_cast<int>(d.lPageHeightPx);
    // The first node is 72 wide and ends at W - 1, so a page wider than 100 keeps its left edge on
    // the canvas.
    ASSERT_GT(W, 100);
    // An edge at W - 1 still fits one page, an edge at exactly W needs a second. The last row ends
    // at 56 and would need one page down, but expects 2, because the pages gained in the row
    // before stay.
    struct Case {
        int iRight, iBottom;
        long lAcross, lDown;
    } cases[] = {
        {W - 1, H - 1, 1, 1},
        {W, H - 1, 2, 1},
        {W, H, 2, 2},
        {2 * W + 8, 8 + 48, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iRight) + "," + std::to_string(c.iBottom));
        JnDiagramNode* p = Node(NodeElem(0), c.iRight - 72, c.iBottom - 48, 72, 48);
        d.GrowPagesToFit();
        EXPECT_EQ(d.lPagesAcross, c.lAcross);
        EXPECT_EQ(d.lPagesDown, c.lDown);
        EXPECT_EQ(d.lCanvasWidth, c.lAcross * W);
        // Hidden so that the next row is measured by its own node alone.
        p->SetVisible(0);
    }
    // A node not shown does not count.
    JnDiagramNode* pUnshown = Node(NodeElem(0), 5 * W, 8, 72, 48);
    pUnshown->SetVisible(0);
    d.GrowPagesToFit();
    EXPECT_EQ(d.lPagesAcross, 3);
}

TEST_F(DiagWindowTest, LayersTwoAndFourCheckedGiveMaskFortyAndDeselectTheOthers)
{
    JnWinDiagram& d = Diagram();
    JnDiagramNode* a = Node(NodeElem(0, 0, 0), 16, 16, 80, 48);
    d.SelectNode(a, 0);
    d.ClearChanged();
    // The checks stand at indexes 1 and 3, and the mask expected for them is 40 = 8 + 32, that is
    // bits 3 and 5: the index plus 2.
    const int checks[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) d.fLayerCheck[i] = checks[i];
    d.ApplyLayerChecksAndRefresh();
    EXPECT_EQ(d.lLayerMask, 40);
    for (int i = 0; i < 4; ++i) {
        // A layer's state and whether it is shown are kept apart, so both are checked: 3 and shown
        // where checked, 2 and not shown where not.
        EXPECT_EQ(d.iLayerState[i], checks[i] ? 3 : 2) << i;
        EXPECT_EQ(d.fLayerShown[i], checks[i]) << i;
    }
    EXPECT_TRUE(d.SelectedNodes.fIsEmpty());
    EXPECT_FALSE(a->pkGetItem()->isVisible()) << "layer 1 is hidden";
    EXPECT_TRUE(d.fHasBeenChanged());
}

TEST_F(DiagWindowTest, ThePositionQueryAnswersByNodeNameAndCode)
{
    JnWinDiagram& d = Diagram();
    // Without a name the query gives a width of 72 and a height of 48, but no position: code 1000
    // answers -1.
    EXPECT_EQ(d.AnswerQuery(1002, nullptr), 72);
    EXPECT_EQ(d.AnswerQuery(1003, nullptr), 48);
    EXPECT_EQ(d.AnswerQuery(1000, nullptr), -1);
    JnObj* pOrder = ModelObjects::Obj("Order");
    JnDiagramNode* pEntity = Node(NodeElem(0), 40, 56, 120, 64);
    pEntity->SetObject(pOrder);
    JnDiagramNode* pNote = Node(CommentElem(), 200, 96, 136, 72);
    pNote->Props().fSetPropertyValue(JnDiagramNode::kPropComment, "A note on Order");
    char szFull[JnObj::kNameBufLen] = "";
    // The copy must outlive the table below, whose rows hold pointers into it.
    const std::string strFull = pOrder->pszGetFullName(szFull);
    // For a named node, codes 1000 to 1003 give left, top, width and height, and the unknown code
    // 7 gives the height too. An entity answers to its full name, not to the bare "Order"; a note
    // answers to its comment text, with upper and lower case told apart.
    struct Case {
        const char* pszName;
        LONG lCode;
        LONG lAnswer;
    } cases[] = {
        {strFull.c_str(), 1000, 40},
        {strFull.c_str(), 1001, 56},
        {strFull.c_str(), 1002, 120},
        {strFull.c_str(), 1003, 64},
        {strFull.c_str(), 7, 64},
        {"A note on Order", 1000, 200},
        {"A note on Order", 1002, 136},
        {"a note on order", 1000, -1},
        {"Order", 1000, -1},
        {"", 1000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszName) + " " + std::to_string(c.lCode));
        EXPECT_EQ(d.AnswerQuery(c.lCode, c.pszName), c.lAnswer);
    }
    // At most 127 characters of a name are used.
    pNote->Props().fSetPropertyValue(JnDiagramNode::kPropComment, std::string(127, 'n').c_str());
    // The 200 characters asked for are cut to 127 and then equal the stored comment, so the note's
    // top, 96, comes back.
    EXPECT_EQ(d.AnswerQuery(1001, std::string(200, 'n').c_str()), 96);

    // The automation server's method asks the active diagram window, an empty name for none.
    ASSERT_EQ(JnAppMainFrame()->pkGetActiveChild(), &d);
    CTarnAPI object;
    const RyTarnMethod* pMethod = RyFindTarnMethod(CTarnAPI::kITarnAPI4, "QueryDiagramNode");
    ASSERT_NE(pMethod, nullptr);
    const auto query = [&](const char16_t* pszName, int32_t lCode) {
        std::vector<RyBusValue> out;
        EXPECT_EQ(object.Call(*pMethod, {RyBusValue::Text(pszName), RyBusValue::Int(lCode)}, out), S_OK);
        // -2 marks a call that did not return exactly one value, which keeps it apart from -1, the
        // answer for a name not found.
        return out.size() == 1 ? out[0].i : -2;
    };
    EXPECT_EQ(query(u"", 1002), 72);
    EXPECT_EQ(query(u"", 1000), -1);
    EXPECT_EQ(query(u"A note on Order", 1000), -1) << "the comment now holds the n's";
    EXPECT_EQ(query(std::u16string(127, u'n').c_str(), 1002), 136);
    EXPECT_EQ(query(u"nobody", 1002), -1);
}

TEST_F(DiagWindowTest, RemovedNodesAndUndoShapesAreFreed)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 160, 96);
    Node(pElem, 24, 40, 48, 24, a);
    JnDiagramNode* b = Node(pElem, 240, 16, 80, 48);
    Link(LinkElem(), a, b, 240, 40);
    a->RemoveNode(0, 1, 0);
    // Removing a takes its sub-node along, which makes two entries.
    EXPECT_EQ(d.RemovedNodes.iCount(), 2);
    // The diagram takes over this link: FreeUndoShapes frees it and sets the pointer to null, so
    // the test must not delete it.
    d.pUndoLink = new JnDiagramLink(LinkElem(), 0, 0, b, b, &d, nullptr, nullptr);
    d.FreeUndoShapes();
    EXPECT_TRUE(d.RemovedNodes.fIsEmpty());
    EXPECT_EQ(d.pUndoLink, nullptr);
    EXPECT_EQ(d.Nodes.Snapshot(), (std::vector<JnDiagramNode*>{b}));
    // b was the third node created, yet it is found under 0 once the other two are gone.
    EXPECT_EQ(d.pFindShape(0), b);
}

TEST_F(DiagWindowTest, ADeletedLinkLeavesNoListNamingIt)
{
    JnWinDiagram& d = Diagram();
    JnDiagramElem* pElem = NodeElem(0);
    JnDiagramNode* a = Node(pElem, 16, 16, 80, 48);
    JnDiagramNode* b = Node(pElem, 240, 16, 80, 48);
    JnDiagramLink* pKept = Link(LinkElem(), a, b, 240, 40);
    // Two links join the same nodes in the same direction, so taking one out must go by the link
    // itself and not by its ends.
    JnDiagramLink* pGone = Link(LinkElem(), a, b, 240, 40);
    // A link from b to itself stands in both of b's lists and must leave both when it is deleted.
    JnDiagramLink* pLoop = Link(LinkElem(), b, b, 260, 40);
    d.SelectLink(pGone, 0);
    d.SelectLink(pLoop, 1);
    delete pGone;
    delete pLoop;
    EXPECT_EQ(d.Links.Snapshot(), (std::vector<JnDiagramLink*>{pKept}));
    EXPECT_TRUE(d.SelectedLinks.fIsEmpty());
    EXPECT_EQ(a->OutLinks.Snapshot(), (std::vector<JnDiagramLink*>{pKept}));
    EXPECT_EQ(b->InLinks.Snapshot(), (std::vector<JnDiagramLink*>{pKept}));
    EXPECT_EQ(b->OutLinks.iCount(), 0);
    // The nodes' walks over their links meet only the one left.
    b->MoveTo(320, 16);
    EXPECT_EQ(pKept->pkGetTarget(), b);
    delete pKept;
    EXPECT_EQ(a->OutLinks.iCount(), 0);
    EXPECT_TRUE(d.Links.fIsEmpty());
    // A node going first: its link no longer names it, and goes without touching it.
    JnDiagramLink* pLast = Link(LinkElem(), b, a, 20, 20);
    delete b;
    EXPECT_EQ(pLast->pkGetSource(), nullptr);
    delete pLast;
    // The link lost its source when b went, but it must still take itself out of the list of the
    // target that remains.
    EXPECT_EQ(a->InLinks.iCount(), 0);
}

TEST_F(DiagWindowTest, ADiagramWhoseObjectWasDeletedClosesWithDiagramClosing)
{
    ModelObjects::AllowEdits();
    JnObj* pKept = ModelObjects::Obj("Kept Diagram", pk_TYPE_Diagram);
    auto* pOpen = new TestDiagram(pKept);
    // The counter-check: with its object in place, the same call leaves the window open.
    pOpen->LoadDisplay(0);
    EXPECT_FALSE(pOpen->fIsClosed()) << "its object is there";
    pOpen->CloseWindow();
    // The model refuses to delete an object whose editor is open: the window meets its object
    // gone when the object went another way, here before the window loads its display.
    JnObj* pGone = ModelObjects::Obj("Gone Diagram", pk_TYPE_Diagram);
    ASSERT_NE(pGone, nullptr);
    JnContainer<JnObj> objects;
    objects.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(ModelObjects::mdl()->fDeleteObjects(&objects, &buckets, nullptr));
    buckets.FlushData();
    // The deletion must really have happened, or the window would load normally and show no
    // message. pGone itself is still used after it, here and as the new window's object.
    ASSERT_FALSE(pGone->fIsStored());
    auto* pWindow = new TestDiagram(pGone);
    // Keeps the caption of the message box, then hands the call on to the scripted answers.
    struct TitledUi : ScriptedUi {
        std::string strTitle;
        int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override
        {
            strTitle = pszCaption ? pszCaption : "";
            return ScriptedUi::MessageBox(pszText, pszCaption, uFlags, pParent);
        }
    } ui;
    ui.Message("This diagram is closing because the diagram object has been deleted.", IDOK);
    pWindow->LoadDisplay(0);
    // Nothing pending means that the scripted message was really asked for, with this text.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(ui.strTitle, "Diagram Closing");
    // Events are processed and closed windows cleaned up before the list is read, since the window
    // need not leave it within LoadDisplay itself.
    QApplication::processEvents();
    frame().CleanUpWindows();
    // pWindow may be freed by now, so its address is only compared and nothing is read through it.
    for (JnWinMDIChild* p : frame().rkGetChildWindows()) EXPECT_NE(p, pWindow) << "the window closed";
}
} // namespace
