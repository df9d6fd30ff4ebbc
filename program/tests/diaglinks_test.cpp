// Diagram links and their ends: the ends of a new link, orthogonal links, straightening,
// visibility, self loops, the sides a point faces, attachment points on boxes and ellipses,
// the spreading of link ends over a node's sides and the translation of a link between two
// dragged nodes; then the picture of every shape kind, compared with the kept one.
#include "program/tests/diagshapes_fixture.h"

#include "panel/prop/jnsvalues.h"
#include "repository/metadata/jnmetatypes.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#ifndef TARN_DIAG_PICTURES
#error "TARN_DIAG_PICTURES names the folder of the kept pictures"
#endif

namespace {
using DiagLinkTest = DiagShapeTest;
using DiagSpacingTest = DiagShapeTest;

std::string Text(const Point& p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }
std::string Text(const JnLinkEnd& e) { return std::to_string(e.iSide) + Text(e.pt()); }

// The ends of a new link: with ChildToParent the start lies on the source at the point for
// the given point and the end on the target at the point for that start; without, the start
// lies on the target.
TEST_F(DiagLinkTest, ANewLinksEndsFollowChildToParent)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 40, 40, 72, 48);   // L 40 T 40 R 112 B 88
    JnDiagramNode* pT = Node(pBox, 240, 200, 72, 48); // L 240 T 200 R 312 B 248
    struct Case {
        int iChildToParent;
        const char* pszStart;
        const char* pszEnd;
        int iStartSide, iEndSide;
    } cases[] = {
        // (100, 300) is below S: side 3, the point above it (T - 5), x snapped to 96; from
        // there T's side 1 below it (B + 4) with x clamped to L + 8.
        {1, "(96,35)", "(248,252)", 3, 1},
        // Below and left of T, nearer its left side: L - 5, y snapped to 296 and clamped to
        // B - 8; from there S's side 3, x snapped to 232 and clamped to R - 8.
        {0, "(235,240)", "(104,35)", 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iChildToParent);
        JnDiagramLink* pLink = Link(LinkElem(0, 0, c.iChildToParent), pS, pT, 100, 300);
        ASSERT_EQ(pLink->Points.size(), 2u);
        EXPECT_EQ(Text(pLink->Points.front()), c.pszStart);
        EXPECT_EQ(Text(pLink->Points.back()), c.pszEnd);
        EXPECT_EQ(pLink->iStartSide, c.iStartSide);
        EXPECT_EQ(pLink->iEndSide, c.iEndSide);
        EXPECT_EQ(pLink->GetOffset(), Point(8, 8));
        EXPECT_TRUE(pS->OutLinks.Contains(pLink));
        EXPECT_TRUE(pT->InLinks.Contains(pLink));
        pLink->Hide(0);
        delete pLink;
    }
}

TEST_F(DiagLinkTest, AnOrthogonalLinkRunsFromTheChildsTopCentreToTheParentsBottomCentre)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pParent = Node(pBox, 40, 40, 80, 48);
    JnDiagramNode* pChild = Node(pBox, 40, 200, 72, 48);
    for (const Point& given : {Point(0, 0), Point(500, 500)}) {
        SCOPED_TRACE(Text(given));
        // The child is the source with ChildToParent, the target without.
        JnDiagramLink* pUp = Link(LinkElem(0, 1, 1), pChild, pParent, given.x(), given.y());
        JnDiagramLink* pDown = Link(LinkElem(0, 1, 0), pParent, pChild, given.x(), given.y());
        for (JnDiagramLink* pLink : {pUp, pDown}) {
            EXPECT_EQ(Text(pLink->Points.front()), "(76,194)");
            EXPECT_EQ(Text(pLink->Points.back()), "(80,92)");
            EXPECT_EQ(pLink->iStartSide, JnDiagramLink::kTop);
            EXPECT_EQ(pLink->iEndSide, JnDiagramLink::kBottom);
        }
        // A move of the parent keeps the link on its centres.
        pUp->SetEnds(JnLinkEnd{}, JnLinkEnd{});
        EXPECT_EQ(Text(pUp->Points.back()), "(80,92)");
        pUp->Hide(0);
        pDown->Hide(0);
        delete pUp;
        delete pDown;
    }
}

TEST_F(DiagLinkTest, StraighteningLeavesTheEndsAndPutsTheLabelBackAtEightEight)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 40, 40, 72, 48);
    JnDiagramNode* pT = Node(pBox, 400, 300, 72, 48);
    JnDiagramLink* pLink = Link(LinkElem(0, 0, 1), pS, pT, 400, 300);
    const Point first = pLink->Points.front(), last = pLink->Points.back();
    pLink->Points.insert(pLink->Points.begin() + 1, {Point(200, 64), Point(200, 320)});
    pLink->SetOffset(Point(40, -16));
    pLink->PathChanged();
    pLink->Straighten();
    ASSERT_EQ(pLink->Points.size(), 2u);
    EXPECT_EQ(pLink->Points.front(), first);
    EXPECT_EQ(pLink->Points.back(), last);
    EXPECT_EQ(pLink->GetOffset(), Point(8, 8));
    // The stored path and label offset follow.
    JnSvLink path;
    ASSERT_TRUE(pLink->Props().pkGetProperty(JnDiagramLink::kPropPath)->fCopyValue(path, 1, 1));
    EXPECT_EQ(path.GetList().size(), 2u);
    LONG a = 0, b = 0;
    ASSERT_TRUE(fGetPropPair(pLink->Props(), JnDiagramLink::kPropLabel, a, b));
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 8);
    for (int i = 0; i < 20; ++i) pLink->MovePath(1, 0);
    EXPECT_EQ(pLink->Props().pkGetProperty(JnDiagramLink::kPropPath)->rkGetCtValueElem().size(), 1u);
    pLink->Straighten();
    // LoadPath takes the stored path back.
    pLink->Points.push_back(Point(1, 1));
    pLink->LoadPath();
    EXPECT_EQ(pLink->Points.size(), 2u);
}

TEST_F(DiagLinkTest, ALinkToANodeThatIsNotVisibleIsInvisibleAndStoresIt)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 40, 40, 72, 48);
    JnDiagramNode* pT = Node(pBox, 400, 300, 72, 48);
    JnDiagramLink* pShown = Link(LinkElem(), pS, pT, 400, 300);
    EXPECT_TRUE(pShown->fIsVisible());
    pT->SetVisible(0);
    JnDiagramLink* pLink = Link(LinkElem(), pS, pT, 400, 300);
    EXPECT_FALSE(pLink->fIsVisible());
    LONG l = 1;
    ASSERT_TRUE(pLink->Props().fGetPropertyValue(JnDiagramLink::kPropVisible, l));
    EXPECT_EQ(l, 0);
    EXPECT_FALSE(pLink->pkGetItem()->isVisible());
    pLink->SetVisible(1);
    EXPECT_FALSE(pLink->fIsVisible());
    pT->SetVisible(1);
    pLink->SetVisible(1);
    EXPECT_TRUE(pLink->fIsVisible());
}

TEST_F(DiagLinkTest, ASelfLinkIsALoopOfFivePointsWithBoundsFifteenBeyondIt)
{
    JnDiagramNode* pNode = Node(NodeElem(0), 80, 80, 72, 48); // R 152
    JnDiagramLink* pLoop = Link(LinkElem(), pNode, pNode, 200, 100);
    ASSERT_EQ(pLoop->Points.size(), 5u);
    for (const Point& p : pLoop->Points) EXPECT_EQ(Text(p), "(156,96)");
    EXPECT_EQ(pLoop->iStartSide, 2);
    EXPECT_EQ(pLoop->iEndSide, 2);
    // The inner points lie 5 toward the node: x 151.
    EXPECT_EQ(pLoop->rPathBounds, Rectangle(151 - 15, 96 - 15, 156 + 15, 96 + 15));
    EXPECT_TRUE(pNode->OutLinks.Contains(pLoop));
    EXPECT_TRUE(pNode->InLinks.Contains(pLoop));
    // An orthogonal self link is no loop.
    JnDiagramLink* pRect = Link(LinkElem(0, 1, 0), pNode, pNode, 200, 100);
    EXPECT_EQ(pRect->Points.size(), 2u);
}

TEST_F(DiagLinkTest, ASecondLinkOfAVerbIsFoundAmongTheNodesOtherLinks)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 40, 40, 72, 48);
    JnDiagramNode* pT = Node(pBox, 400, 40, 72, 48);
    JnDiagramNode* pU = Node(pBox, 400, 300, 72, 48);
    JnDiagramElem* pOwned = LinkElem(0, 0, 1);
    pOwned->SetVerbID(pk_VERB_EntOwnedEnt->iGetId());
    JnDiagramElem* pRefers = LinkElem(0, 0, 1);
    pRefers->SetVerbID(pk_VERB_EntRefersEnt->iGetId());
    JnDiagramLink* pFirst = Link(pOwned, pS, pT, 400, 60);
    Link(pRefers, pS, pU, 400, 300);
    EXPECT_TRUE(pS->fHasLinkTo(pT, pk_VERB_EntOwnedEnt, nullptr, 1));
    EXPECT_FALSE(pS->fHasLinkTo(pT, pk_VERB_EntOwnedEnt, pFirst, 1)); // the link itself
    EXPECT_FALSE(pS->fHasLinkTo(pT, pk_VERB_EntRefersEnt, nullptr, 1));
    EXPECT_FALSE(pS->fHasLinkTo(pU, pk_VERB_EntOwnedEnt, nullptr, 1));
    EXPECT_FALSE(pS->fHasLinkTo(pT, pk_VERB_EntOwnedEnt, nullptr, 0)); // no in-link from T
    EXPECT_TRUE(pT->fHasLinkTo(pS, pk_VERB_EntOwnedEnt, nullptr, 0));
}

// A path of 10,000 points is kept, bounded and not drawn; the diagram stays drawable.
TEST_F(DiagLinkTest, AHugePathIsBoundedButNotDrawn)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 40, 40, 72, 48);
    JnDiagramNode* pT = Node(pBox, 400, 300, 72, 48);
    JnDiagramLink* pLink = Link(LinkElem(), pS, pT, 400, 300);
    const Point first = pLink->Points.front();
    std::vector<Point> points(10000);
    for (int i = 0; i < 10000; ++i) points[static_cast<size_t>(i)] = Point(100 + i % 500, 100 + i / 50);
    pLink->Points = points;
    pLink->PathChanged();
    // The points and the inner points, widened by 15.
    const int iTop = std::min(100, pLink->GetStartInnerPoint().y()) - 15;
    EXPECT_EQ(pLink->rPathBounds, Rectangle(85, iTop, 100 + 499 + 15, 100 + 199 + 15));
    const QImage image = Render(QRect(0, 0, 700, 500));
    EXPECT_EQ(image.pixelColor(300, 200), QColor(Qt::white));
    EXPECT_EQ(pS->SpaceLinks(1), 1);
    pLink->Straighten();
    EXPECT_EQ(pLink->Points.size(), 2u);
    EXPECT_NE(pLink->Points.front(), first);
}

TEST_F(DiagSpacingTest, TheSideAPointFacesGoesToTopOrBottomOnATie)
{
    JnDiagramNode* pNode = Node(NodeElem(0), 104, 104, 96, 96); // L 104 T 104 R 200 B 200
    struct Case {
        int x, y, iSide;
    } cases[] = {
        {4, 94, 0},    // 100 left, 10 above
        {94, 4, 1},    // 10 left, 100 above
        {94, 94, 1},   // a tie above the left
        {4, 300, 3},   // a tie below the left
        {4, 290, 0},   // 100 left, 90 below
        {210, 94, 1},  // a tie above the right
        {300, 210, 2}, // 100 right, 10 below
        {210, 300, 3}, // 10 right, 100 below
        {152, 50, 1},  // above
        {152, 250, 3}, // below
        {50, 152, 0},  // left
        {250, 152, 2}, // right
        {152, 152, 3}, // the centre of a square
        {108, 152, 0}, // inside, near the left
        {196, 152, 2}, // inside, near the right
        {152, 108, 1}, // inside, near the top
        {152, 196, 3}, // inside, near the bottom
        {104, 104, 1}, // the corner
    };
    for (const Case& c : cases) EXPECT_EQ(pNode->GetSide(c.x, c.y), c.iSide) << c.x << "," << c.y;
}

TEST_F(DiagSpacingTest, AttachmentPointsLieOutsideTheFacingSideClampedFromTheCorners)
{
    // Box: L 96 T 96 R 196 B 196.
    JnDiagramNode* pBox = Node(NodeElem(0), 96, 96, 100, 100);
    // Ellipse: L 96 T 96 R 192 B 160, centre (144, 128), 45-degree offsets 33.94 and 22.63.
    JnDiagramNode* pEllipse = Node(NodeElem(2), 96, 96, 96, 64);
    struct Case {
        JnDiagramNode* pNode;
        int x, y, c;
        const char* pszEnd;
    } cases[] = {
        {pBox, 0, 98, 5, "0(91,104)"},                                         // clamped to T + 8
        {pBox, 0, 300, 5, "3(104,91)"},                                        // below the left: the side's point above
        {pBox, 150, 0, 5, "1(152,200)"},                                       // c = 5: side 1 at B + 4
        {pBox, 150, 300, 5, "3(152,91)"},                                      // side 3 at T - 5
        {pBox, 150, 0, -5, "1(152,90)"},                                       // c = -5: side 1 at T - 6
        {pBox, 150, 300, -5, "3(152,201)"},                                    // side 3 at B + 5
        {pBox, 300, 150, 5, "2(200,152)"},                                     // R + 4
        {pBox, 300, 150, -5, "2(200,152)"},  {pBox, 300, 500, 5, "3(188,91)"}, // clamped to R - 8
        {pBox, 196, 150, 2, "2(197,152)"},                                     // spacing: R + 1
        {pBox, 96, 150, 0, "0(96,152)"},                                       // spacing: L
        {pBox, 150, 96, 3, "1(152,201)"},                                      // spacing from the top edge: B + 5
        {pBox, 150, 196, 1, "3(152,101)"},                                     // spacing from the bottom edge: T + 5
        {pEllipse, 0, 128, 5, "0(91,128)"},  {pEllipse, 0, 100, 5, "7(115,111)"}, {pEllipse, 300, 150, 5, "5(181,146)"},
        {pEllipse, 144, 0, 5, "1(144,165)"}, {pEllipse, 180, 0, 5, "4(181,108)"}, {pEllipse, 100, 300, 5, "6(105,146)"},
        {pEllipse, 0, 112, 5, "0(0,112)"}, // on the quarter's boundary: the snapped point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " c " + std::to_string(c.c));
        EXPECT_EQ(Text(c.pNode->GetAttachPoint(c.x, c.y, c.c)), c.pszEnd);
    }
    // A node of 0 x 0 gives its corner's neighbourhood without failing.
    JnDiagramNode* pEmpty = Node(NodeElem(0), 400, 400, 0, 0);
    EXPECT_EQ(Text(pEmpty->GetAttachPoint(500, 400, 5)), "2(404,408)");
    EXPECT_EQ(pEmpty->SpaceLinks(0), 0);
}

// Three links leaving to the right are spread at y + 4 + k (H - 8) / 4, the topmost reference
// point first (the node stands where those places lie on the grid).
TEST_F(DiagSpacingTest, EndsOnASideAreSpreadEvenlyInTheOrderTheirPathsLeave)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pNode = Node(pBox, 96, 92, 72, 104); // R 168, (H - 8) / 4 = 24
    JnDiagramNode* pHigh = Node(pBox, 400, 0, 72, 48);
    JnDiagramNode* pMiddle = Node(pBox, 400, 200, 72, 48);
    JnDiagramNode* pLow = Node(pBox, 400, 376, 72, 48);
    JnDiagramElem* pLinkElem = LinkElem(0, 0, 1);
    // Made in another order than their heights.
    JnDiagramLink* pToLow = Link(pLinkElem, pNode, pLow, 400, 400);
    JnDiagramLink* pToHigh = Link(pLinkElem, pNode, pHigh, 400, 24);
    JnDiagramLink* pToMiddle = Link(pLinkElem, pNode, pMiddle, 400, 224);
    const struct {
        JnDiagramLink* pLink;
        Point far;
    } fars[] = {{pToHigh, Point(395, 24)}, {pToMiddle, Point(395, 224)}, {pToLow, Point(395, 400)}};
    for (const auto& f : fars) {
        JnLinkEnd end;
        end.iSide = 0;
        end.x = static_cast<int16_t>(f.far.x());
        end.y = static_cast<int16_t>(f.far.y());
        f.pLink->SetEnds(f.pLink->StartEnd(), end);
    }
    EXPECT_EQ(pNode->SpaceLinks(0), 3);
    EXPECT_EQ(Text(pToHigh->Points.front()), "(172,120)");
    EXPECT_EQ(Text(pToMiddle->Points.front()), "(172,144)");
    EXPECT_EQ(Text(pToLow->Points.front()), "(172,168)");
    for (const auto& f : fars) EXPECT_EQ(f.pLink->Points.back(), f.far) << "fAll off keeps the far end";

    // With fAll the far ends of straight links are attached again, facing the new start.
    EXPECT_EQ(pNode->SpaceLinks(1), 3);
    // (172, 120) lies left of and below the high node: its left side, clamped to B - 8.
    EXPECT_EQ(Text(pToHigh->Points.back()), "(395,40)");
    EXPECT_EQ(pToHigh->iEndSide, 0);

    // In-links from below go along the bottom at B + 5, left to right.
    JnDiagramNode* pHub = Node(pBox, 600, 96, 104, 48); // B 144, (W - 8) / 3 = 32
    JnDiagramNode* pLeft = Node(pBox, 560, 400, 48, 48);
    JnDiagramNode* pRight = Node(pBox, 720, 400, 48, 48);
    JnDiagramLink* pFromRight = Link(pLinkElem, pRight, pHub, 640, 144);
    JnDiagramLink* pFromLeft = Link(pLinkElem, pLeft, pHub, 640, 144);
    EXPECT_EQ(pHub->SpaceLinks(0), 2);
    EXPECT_EQ(Text(pFromLeft->Points.back()), "(632,149)");
    EXPECT_EQ(Text(pFromRight->Points.back()), "(664,149)");
}

TEST_F(DiagSpacingTest, AStraightLinkBetweenTwoDraggedNodesIsTranslatedWithFAll)
{
    JnWinDiagram& diagram = Diagram();
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pS = Node(pBox, 96, 96, 72, 48);
    JnDiagramNode* pT = Node(pBox, 400, 96, 72, 48);
    JnDiagramLink* pLink = Link(LinkElem(0, 0, 1), pS, pT, 400, 120);
    pS->SpaceLinks(1);
    pT->SpaceLinks(1);
    const std::vector<Point> before = pLink->Points;
    struct Case {
        int fTargetDragged, fAll, iDragKind;
        int fTranslated;
    } cases[] = {{1, 1, 0, 1}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fTargetDragged) + std::to_string(c.fAll) + std::to_string(c.iDragKind));
        pLink->Points = before;
        pS->SetGeometry(96, 96, 72, 48);
        pT->SetGeometry(400, 96, 72, 48);
        for (JnDiagramNode* pNode : {pS, pT}) {
            pNode->ptDragStart = pNode->GetPosition();
            pNode->fDragging = pNode == pS || c.fTargetDragged;
        }
        // Off the grid, so that ends attached again cannot fall on the translated points.
        pS->SetGeometry(96 + 5, 96 + 3, 72, 48);
        if (c.fTargetDragged) pT->SetGeometry(400 + 5, 96 + 3, 72, 48);
        diagram.eDragKind = c.iDragKind;
        pS->SpaceLinks(c.fAll);
        const std::vector<Point> moved = {Point(before[0].x() + 5, before[0].y() + 3),
                                          Point(before[1].x() + 5, before[1].y() + 3)};
        EXPECT_EQ(pLink->Points == moved, c.fTranslated != 0)
            << Text(pLink->Points[0]) << " " << Text(pLink->Points[1]);
        // The target's spacing leaves the link to the dragged source.
        const std::vector<Point> after = pLink->Points;
        pT->SpaceLinks(c.fAll);
        if (c.iDragKind == 0) {
            EXPECT_EQ(pLink->Points == after, true);
        }
    }
    pS->fDragging = pT->fDragging = 0;
    diagram.eDragKind = 0;
}

// A thousand links at one node are spaced, and go with the node.
TEST_F(DiagSpacingTest, AThousandLinksAtANodeAreSpacedAndGoWithIt)
{
    JnDiagramElem* pBox = NodeElem(0);
    JnDiagramNode* pHub = Node(pBox, 2000, 2000, 400, 400);
    JnDiagramNode* pFar = Node(pBox, 4000, 2000, 72, 48);
    JnDiagramElem* pLinkElem = LinkElem(0, 0, 1);
    for (int i = 0; i < 1000; ++i) Link(pLinkElem, pHub, pFar, 4000, 2000 + i);
    EXPECT_EQ(pHub->SpaceLinks(1), 1000);
    pHub->RemoveNode(0, 0, 0);
    EXPECT_TRUE(pFar->InLinks.fIsEmpty());
    EXPECT_EQ(Diagram().Links.iCount(), 0);
}

// Every shape kind, selected and not, sub-nodes, a comment, a self loop, an orthogonal link
// and a labelled link, drawn offscreen and compared with the kept picture.
TEST_F(DiagLinkTest, TheShapesPictureMatchesTheKeptOne)
{
    JnWinDiagram& diagram = Diagram();
    diagram.fShowLinkNames = 1;
    JnDiagramNode* pBox = Node(NodeElem(0, 2), 24, 24, 120, 64, nullptr, "Customer");
    JnDiagramNode* pRounded = Node(NodeElem(1, 4), 200, 24, 120, 64, nullptr, "Order Line");
    JnDiagramNode* pEllipse = Node(NodeElem(2, 1), 376, 24, 120, 64, nullptr, "Product");
    JnDiagramNode* pBoxSel = Node(NodeElem(0), 24, 136, 120, 64, nullptr, "Selected box");
    JnDiagramNode* pRoundSel = Node(NodeElem(1), 200, 136, 120, 64, nullptr, "Selected rounded");
    JnDiagramNode* pEllipseSel = Node(NodeElem(2), 376, 136, 120, 64, nullptr, "Selected ellipse");
    for (JnDiagramNode* p : {pBoxSel, pRoundSel, pEllipseSel}) p->fSelected = 1;
    pEllipseSel->fFound = 1;
    JnDiagramNode* pOwner = Node(NodeElem(0), 24, 248, 200, 120, nullptr, "Invoice");
    Node(NodeElem(0, 5), 32, 280, 80, 32, pOwner, "Number");
    Node(NodeElem(1), 128, 280, 80, 32, pOwner, "Date");
    JnDiagramNode* pNote = Node(CommentElem(), 280, 248, 160, 96);
    pNote->Props().fSetPropertyValue(JnDiagramNode::kPropComment, "Notes on layer $L");
    JnDiagramNode* pLooped = Node(NodeElem(0), 520, 248, 96, 56, nullptr, "Part");
    Link(LinkElem(1), pLooped, pLooped, 640, 272);
    JnDiagramNode* pParent = Node(NodeElem(0, 7), 552, 136, 96, 48, nullptr, "Assembly");
    JnDiagramLink* pUp = Link(LinkElem(0, 1, 1), pLooped, pParent, 0, 0);
    JnDiagramLink* pNamed = Link(LinkElem(1, 0, 1), pRounded, pEllipse, 400, 56);
    pNamed->SetText("refers to");
    pUp->SetText("owned by");
    for (JnDiagramNode* p : diagram.Nodes.Snapshot()) p->SpaceLinks(1);
    pBox->Paint();
    const QImage shot = Render(QRect(0, 0, 680, 400));
    ASSERT_TRUE(shot.save(QString::fromStdString(TarnPictureDir() + "/diagram-shapes.png")));

    QImage kept(QStringLiteral(TARN_DIAG_PICTURES "/diagram-shapes.png"));
    ASSERT_FALSE(kept.isNull()) << "no kept picture";
    kept = kept.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(kept.size(), shot.size());
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 96)
                    ++n;
            }
        return n;
    };
    const int iTolerance = shot.width() * shot.height() / 100;
    EXPECT_LE(differing(shot, kept), iTolerance);
    // The same picture without its selection differs beyond the tolerance: the comparison
    // can say no.
    for (JnDiagramNode* p : {pBoxSel, pRoundSel, pEllipseSel}) p->fSelected = 0;
    pEllipseSel->fFound = 0;
    pOwner->Hide(0);
    EXPECT_GT(differing(Render(QRect(0, 0, 680, 400)), kept), iTolerance);
}
} // namespace
