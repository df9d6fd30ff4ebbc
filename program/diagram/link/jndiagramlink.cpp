// Diagram links: building the path and its ends, reshaping it, its bounds, label,
// visibility and stored properties, and its drawing.
#include "program/diagram/link/jndiagramlink.h"

#include "program/diagram/jndiagframe.h"

#include "panel/prop/jnsvalues.h"
#include "platform/rygui/ryqt.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
Rectangle Union(const Rectangle& a, const Rectangle& b)
{
    // Both rectangles count as they stand: an empty one still pulls the result out to its own
    // corner.
    return Rectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
}

// The point of pen coordinates (a along the side's direction into the node, b across it).
Point Stroke(const Point& origin, int iSide, int a, int b)
{
    // For sides 0 to 3 the pen's a axis runs right, up, left and down on the canvas, whose y grows
    // downward. On side 1, a = 5 and b = 4 become the step (4, -5), which is up from the bottom
    // edge into the node.
    int dx = a, dy = b;
    switch (iSide) {
    case 0: break;
    case 1: dx = b, dy = -a; break;
    case 2: dx = -a, dy = -b; break;
    case 3: dx = -b, dy = a; break;
    default: {
        // These are 225, 135, 45 and 315 degrees in radians, for sides 4 to 7. With y downward
        // they lead up-left, down-left, down-right and up-right. The casts cut towards zero, so a
        // = 5 on side 4 gives (-3, -3). A number outside 4 to 7 is held to the nearest entry.
        static constexpr double kAngles[4] = {3.9269875, 2.3561925, 0.7853975, 5.4977825};
        const double t = kAngles[std::clamp(iSide - 4, 0, 3)];
        dx = static_cast<int>(std::cos(t) * a - std::sin(t) * b);
        dy = static_cast<int>(std::sin(t) * a + std::cos(t) * b);
        break;
    }
    }
    return Point(origin.x() + dx, origin.y() + dy);
}
} // namespace

JnDiagramLink::JnDiagramLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pSource, JnDiagramNode* pTarget,
                             JnWinDiagram* pWindow, JnTriple* pTriple, const JnDiagLinkRecord* pRecord)
    : JnLinkName(pWindow, this), m_pElem(pElem), m_pSource(pSource), m_pTarget(pTarget), m_pTriple(pTriple)
{
    // The property set comes first, since SetVisible and StorePath below write through m_pProps
    // without testing it.
    m_pProps = std::make_unique<JnPropSet>(pWindow ? pWindow->pkGetObject() : nullptr, 0);
    SetLayer(pElem ? pElem->bGetLayer() : 0);
    const int fRect = pElem && pElem->IsRect();
    // A link from a node to itself becomes a loop only when it is new and not rectangular. With a
    // record, the ends come from the record.
    if (pSource && pSource == pTarget && !fRect && !pRecord) {
        MakeLoop(x, y, pSource);
    } else {
        JnLinkEnd e1, e2;
        if (pRecord) {
            // The record's layer replaces the one just taken from the element.
            SetLayer(pRecord->iLayer);
            e1 = pRecord->start;
            e2 = pRecord->end;
        } else if (pSource && pTarget) {
            if (pElem && pElem->ChildToParent()) {
                e1 = pSource->GetAttachPoint(x, y, 5);
                // The second end is attached with the first end's point as its reference, not the
                // mouse position, so the two ends face each other.
                e2 = pTarget->GetAttachPoint(e1.x, e1.y, 5);
            } else {
                e1 = pTarget->GetAttachPoint(x, y, 5);
                e2 = pSource->GetAttachPoint(e1.x, e1.y, 5);
            }
        }
        // PlaceEnds and the anchor below use the first and last points, so the path has two points
        // even when no ends were found.
        Points.assign(2, Point());
        PlaceEnds(e1, e2);
    }
    ptAnchor = Points.front();
    // The default offset doubles as the mark of a label nobody has moved, and GetLabelPos acts on
    // it.
    SetOffset(pRecord ? Point(pRecord->iLabelX, pRecord->iLabelY) : Point(kDefaultOffset, kDefaultOffset));
    if (!pRecord) {
        // The properties are created before they are filled, because StorePath leaves the path out
        // when its property is missing. A link built from a record gets none here.
        fAddShapeProperty(*m_pProps, kPropVisible, PVT_INTEGER);
        fAddShapeProperty(*m_pProps, kPropPath, PVT_LINK);
        fAddShapeProperty(*m_pProps, kPropLabel, PVT_POINT);
        // This asks for a visible link, but SetVisible stores 0 when either end node is missing or
        // not visible.
        SetVisible(1);
        StorePath();
    }
    CalcBounds();
    // The answer is worked out once, when nodes and triple are already set, and kept in
    // m_fInherited.
    m_fInherited = fIsInherited();
}

JnDiagramLink::~JnDiagramLink()
{
    // A link deleted while its window stays takes itself out of every list that names it;
    // its nodes are asked only while the window still holds them.
    JnWinDiagram* pWindow = pkGetWindow();
    // The base destructor unregisters the shape only after this body has run, so a window that
    // still lists the link can be recognised here.
    if (!pWindow || !pWindow->fHasShape(this)) return;
    pWindow->Links.Remove(this);
    pWindow->SelectedLinks.Remove(this);
    for (JnDiagramNode* pNode : {m_pSource, m_pTarget})
        if (pNode && pWindow->fHasShape(pNode)) pNode->RemoveLink(this);
}

void JnDiagramLink::ForgetNode(const JnDiagramNode* pNode)
{
    // Two separate tests are needed because a loop has the same node at both ends. With an end
    // missing, fIsShown and fEndsVisible both answer 0.
    if (m_pSource == pNode) m_pSource = nullptr;
    if (m_pTarget == pNode) m_pTarget = nullptr;
}

// The link takes ownership of the bucket, and a bucket held before is deleted. Restore uses it up.
void JnDiagramLink::SetRemovalBucket(JnTrpRmvBucket* pBucket) { m_pBucket.reset(pBucket); }

JnLinkEnd JnDiagramLink::StartEnd() const
{
    JnLinkEnd e;
    e.iSide = static_cast<int16_t>(iStartSide);
    // The record's coordinates are 16 bits wide, so values up to 32767 fit. The path must have at
    // least one point here.
    e.x = static_cast<int16_t>(Points.front().x());
    e.y = static_cast<int16_t>(Points.front().y());
    return e;
}

JnLinkEnd JnDiagramLink::EndEnd() const
{
    JnLinkEnd e;
    e.iSide = static_cast<int16_t>(iEndSide);
    e.x = static_cast<int16_t>(Points.back().x());
    e.y = static_cast<int16_t>(Points.back().y());
    return e;
}

void JnDiagramLink::PlaceEnds(const JnLinkEnd& start, const JnLinkEnd& end)
{
    if (Points.size() < 2) Points.resize(2);
    if (m_pElem && m_pElem->IsRect()) {
        // On a rectangular link the given ends are ignored. The path runs from the child to the
        // parent whichever of them is the source: a child whose top centre is (100, 200) puts the
        // first point at (100, 195), and the last point lies 5 below the parent's bottom centre.
        JnDiagramNode* pChild = m_pElem->ChildToParent() ? m_pSource : m_pTarget;
        JnDiagramNode* pParent = pChild == m_pSource ? m_pTarget : m_pSource;
        if (pChild && pParent) {
            const Point top = pChild->GetTopCentre(), bottom = pParent->GetBottomCentre();
            Points.front() = Point(top.x(), top.y() - 5);
            Points.back() = Point(bottom.x(), bottom.y() + 5);
        }
        // The sides are set even when a node is missing, in which case the points stay as they
        // were.
        iStartSide = kTop;
        iEndSide = kBottom;
        return;
    }
    Points.front() = start.pt();
    Points.back() = end.pt();
    iStartSide = start.iSide;
    iEndSide = end.iSide;
}

void JnDiagramLink::SetEnds(const JnLinkEnd& start, const JnLinkEnd& end)
{
    // The area of the old path is repainted while Points still describes it. PathChanged then
    // handles the new one. Bends between the ends keep their places.
    RePaint();
    PlaceEnds(start, end);
    PathChanged();
}

void JnDiagramLink::MovePath(int dx, int dy)
{
    RePaint();
    // The label needs no change of its own, because its offset counts from the first point and
    // moves along.
    for (Point& p : Points) p = Point(p.x() + dx, p.y() + dy);
    PathChanged();
}

void JnDiagramLink::Straighten()
{
    RePaint();
    // A path of four points loses its second and third. The size test keeps the erase range valid
    // when there are fewer than two points.
    if (Points.size() > 2) Points.erase(Points.begin() + 1, Points.end() - 1);
    ptAnchor = Points.front();
    // Back at the default offset, the label is placed by GetLabelPos again, clear of the end
    // nodes.
    SetOffset(Point(kDefaultOffset, kDefaultOffset));
    PathChanged();
}

void JnDiagramLink::MakeLoop(int x, int y, JnDiagramNode* pNode)
{
    const JnLinkEnd e1 = pNode->GetAttachPoint(x, y, 5);
    const JnLinkEnd e2 = pNode->GetAttachPoint(e1.x, e1.y, 5);
    // The loop has five points: the first on e2 and the other four on e1. PlaceEnds then sets the
    // first and last again, together with their sides.
    Points.assign(5, e1.pt());
    Points.front() = e2.pt();
    PlaceEnds(e2, e1);
}

void JnDiagramLink::StorePath()
{
    // The stored list is replaced as a whole. Without the property only the label is written, as
    // an offset from the first point and not as a canvas position.
    if (JnProperty* pPath = m_pProps->pkGetProperty(kPropPath)) {
        JnSvLink value;
        JnSvLink::List list;
        list.reserve(Points.size());
        for (const Point& p : Points) list.emplace_back(p.x(), p.y());
        value.SetList(std::move(list));
        pPath->fSetValue(&value, 1, 1);
    }
    fSetPropPair(*m_pProps, kPropLabel, GetOffset().x(), GetOffset().y());
}

void JnDiagramLink::PathChanged()
{
    ptAnchor = Points.front();
    StorePath();
    // The bounds come before Invalidate, because its repaint hands ItemArea to the scene item and
    // ItemArea is built from rPathBounds. Invalidate also ends a running drag.
    CalcBounds();
    Invalidate();
}

void JnDiagramLink::CalcBounds()
{
    // The inner points lie 5 units inside the nodes, so the stubs drawn there are covered too. A
    // start at (100, 40) on side 2 has its inner point at x 95, which puts the left bound at 80.
    const Point a = GetStartInnerPoint(), b = GetEndInnerPoint();
    int l = std::min(a.x(), b.x()), t = std::min(a.y(), b.y()), r = std::max(a.x(), b.x()),
        btm = std::max(a.y(), b.y());
    for (const Point& p : Points) {
        l = std::min(l, p.x());
        t = std::min(t, p.y());
        r = std::max(r, p.x());
        btm = std::max(btm, p.y());
    }
    // ItemArea and SaveOldBounds read this stored rectangle, so it has to be worked out again
    // after a change to Points.
    rPathBounds = Rectangle(l - 15, t - 15, r + 15, btm + 15);
}

namespace {
Point Inner(const Point& p, int iSide)
{
    switch (iSide) {
    case 0: return Point(p.x() + 5, p.y());
    case 1: return Point(p.x(), p.y() - 5);
    case 2: return Point(p.x() - 5, p.y());
    case 3: return Point(p.x(), p.y() + 5);
    // Diagonal sides give the point itself. The margin of 15 in CalcBounds still covers their
    // short stubs.
    default: return p;
    }
}
} // namespace

Point JnDiagramLink::GetStartInnerPoint() const { return Points.empty() ? Point() : Inner(Points.front(), iStartSide); }

Point JnDiagramLink::GetEndInnerPoint() const { return Points.empty() ? Point() : Inner(Points.back(), iEndSide); }

Point JnDiagramLink::GetLabelPos() const
{
    const Point first = Points.empty() ? Point() : Points.front();
    const Point placed = SnapGrid(first + GetOffset(), 8);
    // A label nobody has moved keeps clear of its end nodes (and so of their sub-nodes and
    // titles): the first place beside the path's first segment, from its start towards its
    // middle, whose label meets neither node.
    if (!(GetOffset() == Point(kDefaultOffset, kDefaultOffset)) || Points.size() < 2) return placed;
    std::vector<Rectangle> ends;
    for (JnDiagramNode* pNode : {m_pSource, m_pTarget}) {
        while (pNode && pNode->pkGetParent()) pNode = pNode->pkGetParent();
        if (pNode) ends.push_back(pNode->BoundingBox());
    }
    const Dimension size = LabelSize();
    const auto clear = [&](const Point& p) {
        // The comparison is strict, so a label that only touches a node's edge counts as clear: a
        // right edge of 100 beside a left edge of 100 is no overlap. With no nodes in the list,
        // each place is clear.
        const Rectangle label(p, size);
        for (const Rectangle& r : ends)
            if (std::max(label.Left(), r.Left()) < std::min(label.Right(), r.Right()) &&
                std::max(label.Top(), r.Top()) < std::min(label.Bottom(), r.Bottom()))
                return false;
        return true;
    };
    if (clear(placed)) return placed;
    const Point next = Points[1];
    const int d = kDefaultOffset;
    for (int iEighth : {0, 1, 2, 3, 4})
        for (const Point& offset : {Point(d, d), Point(d, -d - size.Height()), Point(-d - size.Width(), d),
                                    Point(-d - size.Width(), -d - size.Height())}) {
            // Steps 0 to 4 are eighths of the segment, so the search ends at its middle. From x 0
            // to 160, step 2 gives 40. Multiplying before dividing loses less: 100 * 3 / 8 is 37,
            // while 100 / 8 * 3 is 36.
            const Point along(first.x() + (next.x() - first.x()) * iEighth / 8,
                              first.y() + (next.y() - first.y()) * iEighth / 8);
            const Point p = SnapGrid(along + offset, 8);
            if (clear(p)) return p;
        }
    // When no place is clear, the label stays at its default spot although it overlaps a node.
    return placed;
}

Dimension JnDiagramLink::LabelSize() const
{
    LOGFONT lf{};
    // Draw builds its font in the same way. The two must agree, or the text won't fit the
    // rectangle measured here.
    if (m_pElem) lf = m_pElem->GetFont();
    const Font font(lf);
    const QFontMetrics metrics(font.ToQt());
    // The 10 units are spare width, so an empty text still gives a rectangle that can be handled.
    return Dimension(metrics.horizontalAdvance(RyQString(m_strText.c_str())) + 10, metrics.height());
}

Rectangle JnDiagramLink::GetLabelRect() const { return Rectangle(GetLabelPos(), LabelSize()); }

int JnDiagramLink::fHitLabel(int x, int y) const
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow || !(pWindow->fShowLinkNames || pWindow->fShowMeanings)) return 0;
    return GetLabelRect().PtOnRect(Point(x, y));
}

int JnDiagramLink::fEndsVisible() const
{
    return m_pSource && m_pTarget && m_pSource->fIsVisible() && m_pTarget->fIsVisible();
}

void JnDiagramLink::SetVisible(int f)
{
    m_fVisible = f ? 1 : 0;
    // The value is marked as read before SyncItem, which asks fIsVisible again. That call then
    // returns the value just set and doesn't go back to the property.
    m_fVisibleRead = 1;
    // What is stored is the effective state: asking for 1 with a hidden end node writes 0, and the
    // link doesn't come back by itself when the node does.
    if (m_fVisible && !fEndsVisible()) m_fVisible = 0;
    if (!m_pProps->pkGetProperty(kPropVisible)) fAddShapeProperty(*m_pProps, kPropVisible, PVT_INTEGER);
    m_pProps->fSetPropertyValue(kPropVisible, m_fVisible, 1, 1);
    SyncItem();
}

int JnDiagramLink::fIsVisible()
{
    // The property is read once and then kept. fTakeStoredPath clears the mark to have it read
    // again.
    if (m_fVisibleRead) return m_fVisible;
    LONG l = 0;
    // A value that can't be read counts as not visible.
    if (!m_pProps->fGetPropertyValue(kPropVisible, l)) l = 0;
    m_fVisible = l ? 1 : 0;
    m_fVisibleRead = 1;
    // A stored 1 that the end nodes contradict is corrected in the property too, not just in the
    // answer.
    if (m_fVisible && !fEndsVisible()) SetVisible(0);
    return m_fVisible;
}

void JnDiagramLink::LoadPath()
{
    LONG a = 0, b = 0;
    // Without a stored label offset nothing is loaded, not even a path. fTakeStoredPath differs:
    // there the path comes first and the label is optional.
    if (!fGetPropPair(*m_pProps, kPropLabel, a, b)) return;
    SetOffset(Point(static_cast<int>(a), static_cast<int>(b)));
    JnProperty* pPath = m_pProps->pkGetProperty(kPropPath);
    if (!pPath) return;
    JnSvLink value;
    if (!pPath->fCopyValue(value, 1, 1)) return;
    std::vector<Point> points;
    points.reserve(value.GetList().size());
    for (const auto& pair : value.GetList())
        points.emplace_back(static_cast<int>(pair.first), static_cast<int>(pair.second));
    // A stored path of fewer than two points is passed over and the present one stays, since the
    // rest of the class counts on a first and a last point.
    if (points.size() >= 2) Points = std::move(points);
    // Only points, offset and anchor are set here. rPathBounds still describes the former path
    // until CalcBounds runs.
    ptAnchor = Points.front();
}

// ---- reshaping by the mouse ----

namespace {
// A node's attachment sides run left, top, right, bottom; a link's ends left, bottom, right, top.
int iLinkSide(int iNodeSide) { return iNodeSide == 1 ? 3 : iNodeSide == 3 ? 1 : iNodeSide; }
} // namespace

int JnDiagramLink::iFindPoint(int x, int y) const
{
    for (size_t i = 0; i < Points.size(); ++i)
        if (mod(Points[i], Point(x, y)) < 8) return static_cast<int>(i);
    return -1;
}

int JnDiagramLink::iFindSegmentMid(int x, int y) const
{
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        const Point m((Points[i].x() + Points[i + 1].x()) / 2, (Points[i].y() + Points[i + 1].y()) / 2);
        // The result is the index of the segment's first point, and a new bend goes in right
        // behind it.
        if (mod(m, Point(x, y)) < 8) return static_cast<int>(i);
    }
    return -1;
}

void JnDiagramLink::Drag(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    // A rectangular link's route follows from its two nodes, so it can't be reshaped by hand.
    if (!pWindow || (m_pElem && m_pElem->IsRect()) || Points.size() < 2) return;
    // The old bounds are saved until a handler has taken hold and set fDragging. After that they
    // keep the area from before the drag.
    if (!fDragging) SaveOldBounds();
    if (x < 0 || y < 0 || x > pWindow->lCanvasWidth || y > pWindow->lCanvasHeight) return;
    const Point snapped = SnapGrid(Point(x, y), 8);
    // The first move finds what is under the mouse and the handler records it in eDragKind: 1 for
    // a bend, 2 for a point, 3 for the label. Later moves go straight to that handler, even when
    // the mouse has left the spot it first took.
    switch (pWindow->eDragKind) {
    case 2: DragPoint(x, y); break;
    case 1: DragBend(x, y); break;
    case 3: DragLabel(snapped.x(), snapped.y()); break;
    default:
        // A label is taken only where it is displayed.
        if (fHitLabel(x, y))
            DragLabel(snapped.x(), snapped.y());
        else if (iFindPoint(x, y) >= 0)
            DragPoint(x, y);
        else if (iFindSegmentMid(x, y) >= 0)
            DragBend(x, y);
        break;
    }
}

void JnDiagramLink::DragBend(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow) return;
    if (pWindow->eDragKind != 1) {
        const int i = iFindSegmentMid(x, y);
        if (i < 0) return;
        pWindow->eDragKind = 1;
        fDragging = 1;
        // The segment's first point is doubled and the copy becomes the bend. On a path of two
        // points, i = 0 gives three points with m_iDragPoint at 1.
        Points.insert(Points.begin() + i + 1, Points[static_cast<size_t>(i)]);
        m_iDragPoint = i + 1;
    }
    const Point snapped = SnapGrid(Point(x, y), 8);
    // A move within the same grid cell changes nothing. The index tests make sure that only a
    // point between the two ends is moved here.
    if (snapped == pWindow->ptLast || m_iDragPoint <= 0 || m_iDragPoint + 1 >= static_cast<int>(Points.size())) return;
    pWindow->ptLast = snapped;
    // DrawDragOutline is a toggle: the old outline goes before the path changes, and the call at
    // the end shows the new one.
    if (fOutlineDrawn) DrawDragOutline();
    // With three points, the bend lies next to both ends. On a loop both would be attached to the
    // same node with the same reference and fall together, so the start stays and only the end
    // follows.
    const int fSelfOfThree = m_pSource == m_pTarget && Points.size() == 3;
    if (m_iDragPoint == 1 && !fSelfOfThree && m_pSource) {
        const JnLinkEnd e = m_pSource->GetAttachPoint(snapped.x(), snapped.y(), -5);
        Points.front() = e.pt();
        iStartSide = iLinkSide(e.iSide);
    }
    // On a path of three points this test holds as well as the one for the start, so on a link
    // between two nodes both ends turn towards the bend.
    if (m_iDragPoint == static_cast<int>(Points.size()) - 2 && m_pTarget) {
        const JnLinkEnd e = m_pTarget->GetAttachPoint(snapped.x(), snapped.y(), -5);
        Points.back() = e.pt();
        iEndSide = iLinkSide(e.iSide);
    }
    Points[static_cast<size_t>(m_iDragPoint)] = snapped;
    CalcBounds();
    DrawDragOutline();
}

void JnDiagramLink::DragPoint(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow) return;
    if (pWindow->eDragKind != 2) {
        const int i = iFindPoint(x, y);
        if (i < 0) return;
        pWindow->eDragKind = 2;
        fDragging = 1;
        m_iDragPoint = i;
    }
    // The index may be left from an earlier state of the path, so it is checked against the
    // present size.
    const int i = m_iDragPoint, iLast = static_cast<int>(Points.size()) - 1;
    if (i < 0 || i > iLast) return;
    Point to = SnapGrid(Point(x, y), 8);
    int iSide = -1;
    // An inner point has no node and goes to the grid. An end takes its place from the node and
    // isn't snapped.
    JnDiagramNode* pEnd = i == 0 ? m_pSource : i == iLast ? m_pTarget : nullptr;
    if (pEnd) {
        // An end slides around its node.
        const JnLinkEnd e = pEnd->GetAttachPoint(x, y, -5);
        to = e.pt();
        iSide = iLinkSide(e.iSide);
    }
    // An unchanged position leaves before the outline is touched, so the toggle stays in balance.
    if (to == Points[static_cast<size_t>(i)]) return;
    if (fOutlineDrawn) DrawDragOutline();
    Points[static_cast<size_t>(i)] = to;
    if (pEnd && i == 0) iStartSide = iSide;
    // The test for i != 0 matters for a path of one point, which counts as the start only.
    if (pEnd && i == iLast && i != 0) iEndSide = iSide;
    CalcBounds();
    DrawDragOutline();
}

void JnDiagramLink::DragLabel(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow || !(pWindow->fShowLinkNames || pWindow->fShowMeanings)) return;
    if (pWindow->eDragKind != 3) {
        if (!GetLabelRect().PtOnRect(Point(x, y))) return;
        pWindow->eDragKind = 3;
        fDragging = 1;
        // The first call only takes hold of the label and remembers where. Later calls add the
        // distance from ptLast, so the label doesn't jump to the mouse.
        pWindow->ptLast = Point(x, y);
        DrawDragOutline();
        return;
    }
    if (Point(x, y) == pWindow->ptLast) return;
    if (fOutlineDrawn) DrawDragOutline();
    // A label placed clear of its nodes moves from where it is shown.
    if (GetOffset() == Point(kDefaultOffset, kDefaultOffset) && !Points.empty())
        SetOffset(GetLabelPos() - Points.front());
    SetOffset(GetOffset() + Point(x - pWindow->ptLast.x(), y - pWindow->ptLast.y()));
    pWindow->ptLast = Point(x, y);
    // The label's offset is stored at each move, while DragBend and DragPoint leave the stored
    // path alone during the drag.
    fSetPropPair(*m_pProps, kPropLabel, GetOffset().x(), GetOffset().y());
    DrawDragOutline();
}

void JnDiagramLink::FillRecord(JnDiagLinkRecord& record)
{
    // The record is reset first, so fields that aren't filled below don't keep old values.
    record = JnDiagLinkRecord();
    record.iLayer = static_cast<int16_t>(iGetLayer());
    // An id of 0 stands for a missing node, and likewise for a missing element or triple below.
    record.iSourceId = m_pSource ? m_pSource->iNodeId : 0;
    record.iTargetId = m_pTarget ? m_pTarget->iNodeId : 0;
    record.start = StartEnd();
    record.end = EndEnd();
    // Only the two ends and the number of points go into the record. The points between them are
    // kept in the path property that StorePath writes.
    record.iPointCount = static_cast<int16_t>(Points.size());
    record.lElemId = m_pElem ? m_pElem->iGetId() : 0;
    // The label's offset from the first point, as the record is read back.
    const Rectangle label = GetLabelRect();
    record.iLabelX = static_cast<int16_t>(GetOffset().x());
    record.iLabelY = static_cast<int16_t>(GetOffset().y());
    record.iLabelWidth = static_cast<int16_t>(label.Width());
    record.iLabelHeight = static_cast<int16_t>(label.Height());
    record.surTriple = m_pTriple ? m_pTriple->surGetSurrogate() : 0;
}

int JnDiagramLink::fTakeStoredPath()
{
    // The visibility is read again on the next question, even when no usable path is found and the
    // result is 0.
    m_fVisibleRead = 0;
    JnProperty* pPath = m_pProps->pkGetProperty(kPropPath);
    JnSvLink value;
    if (!pPath || !pPath->fCopyValue(value, 1, 1) || value.GetList().size() < 2) return 0;
    // The old points go only after the stored list has passed the tests. The list holds
    // coordinates and no sides, so iStartSide and iEndSide keep their values.
    Points.clear();
    Points.reserve(value.GetList().size());
    for (const auto& pair : value.GetList())
        Points.emplace_back(static_cast<int>(pair.first), static_cast<int>(pair.second));
    LONG a = 0, b = 0;
    if (fGetPropPair(*m_pProps, kPropLabel, a, b)) SetOffset(Point(static_cast<int>(a), static_cast<int>(b)));
    ptAnchor = Points.front();
    return 1;
}

int JnDiagramLink::fIsInherited() const
{
    if (!m_pTriple) return 0;
    JnObj* pSource = m_pSource ? m_pSource->pkGetObject() : nullptr;
    // A link with a triple but no source object counts as inherited. One without a triple doesn't.
    if (!pSource) return 1;
    // The link is the source's own only if its triple is in the source object's own list. The
    // comparison is by pointer, not by content.
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p == m_pTriple) return 0;
    return 1;
}

// ---- the graph box's operations ----

int JnDiagramLink::iItemZ() const
{
    JnWinDiagram* pWindow = pkGetWindow();
    return pWindow ? pWindow->iStackOf(this) : 2000;
}

int JnDiagramLink::fNearSegment(const Point& p, const Point& q, const Point& pt, int iMargin)
{
    const int x0 = std::min(p.x(), q.x()) - iMargin, x1 = std::max(p.x(), q.x()) + iMargin;
    const int y0 = std::min(p.y(), q.y()) - iMargin, y1 = std::max(p.y(), q.y()) + iMargin;
    // A segment whose two points coincide ends here too, so the divisions below never meet a zero
    // divisor.
    if (p.y() == q.y()) return std::abs(pt.y() - p.y()) < 8 && pt.x() >= x0 && pt.x() <= x1;
    if (p.x() == q.x()) return pt.y() >= y0 && pt.y() <= y1 && std::abs(pt.x() - p.x()) < 8;
    // The division is by the larger difference, which keeps the rounding error small. From (0, 0)
    // to (10, 100) and a hit at (9, 50), the line's x is 5. The distance of 4 is below 8, so the
    // segment is hit.
    if (std::abs(q.y() - p.y()) > std::abs(q.x() - p.x())) {
        const int x = p.x() + (q.x() - p.x()) * (pt.y() - p.y()) / (q.y() - p.y());
        return std::abs(x - pt.x()) < 8 && pt.y() >= y0 && pt.y() <= y1;
    }
    const int y = p.y() + (q.y() - p.y()) * (pt.x() - p.x()) / (q.x() - p.x());
    return std::abs(y - pt.y()) < 8 && pt.x() >= x0 && pt.x() <= x1;
}

int JnDiagramLink::HitTest(const Point& pt)
{
    // The label is tested first, since it may lie well away from the path.
    if (fHitLabel(pt.x(), pt.y())) return 1;
    const int fRect = m_pElem && m_pElem->IsRect();
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        const Point& p = Points[i];
        const Point& q = Points[i + 1];
        if (fRect) {
            // This is the height of the cross run, as Draw works it out, and the two formulas must
            // stay the same for clicks to match the drawing. From y 195 to y 105 the run is at
            // 150. When the last point isn't above the first, it runs 16 below the last point.
            const int m = q.y() < p.y() ? q.y() - (q.y() - p.y()) / 2 : q.y() + 16;
            if (fNearSegment(p, Point(p.x(), m), pt, 5) || fNearSegment(Point(p.x(), m), Point(q.x(), m), pt, 5) ||
                fNearSegment(Point(q.x(), m), q, pt, 5))
                return 1;
        } else if (fNearSegment(p, q, pt, 5)) {
            return 1;
        }
    }
    return 0;
}

void JnDiagramLink::SaveOldBounds()
{
    fOldBoundsPending = 1;
    // The label can lie outside the path's bounds, so both count. The rectangle has to be taken
    // before the change, while it still shows the old place.
    rOldBounds = Union(rPathBounds, GetLabelRect());
}

int JnDiagramLink::fIsShown()
{
    // A link needs its own flag and two shown nodes, so hiding a node takes its links from view
    // without changing their fShown.
    return fShown && m_pSource && m_pTarget && m_pSource->fIsShown() && m_pTarget->fIsShown();
}

int JnDiagramLink::fItemVisible() { return fIsShown() && !fIsLayerHidden() && fIsVisible(); }

Rectangle JnDiagramLink::ItemArea() { return Union(rPathBounds, GetLabelRect()); }

void JnDiagramLink::Paint()
{
    if (fIsLayerHidden() || !fIsVisible()) return;
    const RopType eOld = ChangeRop(kRopCopyPen);
    // Nothing is drawn at this point: the sync updates the scene item and Qt later paints it
    // through Draw. The drawing operation is switched only for this call and then put back.
    SyncItem();
    ChangeRop(eOld);
}

void JnDiagramLink::RePaint()
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow) return;
    pWindow->RePaintRect(GetLabelRect());
    // The segments are repainted one by one, which on a bent path can cover much less than one
    // rectangle around it all. The margin of 30 leaves room for the end marks and for the cross
    // run of a rectangular link, 16 below its last point.
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        const Point& p = Points[i];
        const Point& q = Points[i + 1];
        pWindow->RePaintRect(Rectangle(std::min(p.x(), q.x()) - 30, std::min(p.y(), q.y()) - 30,
                                       std::max(p.x(), q.x()) + 30, std::max(p.y(), q.y()) + 30));
    }
    if (fOldBoundsPending) {
        pWindow->RePaintRect(rOldBounds);
        // The saved area is repainted once. Without a window the method returns earlier and the
        // area stays pending.
        fOldBoundsPending = 0;
    }
    SyncItem();
}

void JnDiagramLink::Show(int)
{
    fShown = 1;
    SaveOldBounds();
    if (JnWinDiagram* pWindow = pkGetWindow()) pWindow->AddLink(this);
    // The link enters the lists of its nodes only when it is shown, and Hide takes it out again. A
    // loop is put in both lists of the same node.
    if (m_pSource) m_pSource->OutLinks.Append(this);
    if (m_pTarget) m_pTarget->InLinks.Append(this);
    SyncItem();
}

void JnDiagramLink::Hide(int)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (fSelected) {
        // The found frame lies outside the box: its area goes while found is still set.
        if (fFound) RePaint();
        fSelected = fFound = 0;
        // The selection is cleared while the link is still shown and still in the lists.
        // Invalidate also ends a drag and takes its outline away.
        Invalidate();
    }
    fShown = 0;
    SaveOldBounds();
    if (pWindow) {
        pWindow->SetChanged();
        pWindow->Links.Remove(this);
        pWindow->SelectedLinks.Remove(this);
    }
    if (m_pSource) m_pSource->RemoveLink(this);
    if (m_pTarget) m_pTarget->RemoveLink(this);
    // This comes last: it repaints the area just saved, and with fShown at 0 its sync hides the
    // item. The object itself stays, so Restore can show it again.
    RePaint();
}

void JnDiagramLink::Restore(int)
{
    // If the triple can't be brought back, the bucket is kept and the call can be repeated.
    if (!m_pBucket || !m_pBucket->fUnRemoveTriple()) return;
    m_pBucket.reset();
    Show(0);
    RePaint();
}

void JnDiagramLink::DrawEnds(QPainter& painter)
{
    const auto line = [&](const Point& origin, int iSide, int a1, int b1, int a2, int b2) {
        const Point p = Stroke(origin, iSide, a1, b1), q = Stroke(origin, iSide, a2, b2);
        painter.drawLine(p.x(), p.y(), q.x(), q.y());
    };
    const int iArrow = m_pElem ? m_pElem->Arrow() : ARROW_NONE;
    const int fKey = m_pElem && m_pElem->fIsKey();
    JnVerb* pVerb = m_pTriple ? m_pTriple->pkGetVerb() : nullptr;
    if (!pVerb && m_pElem) pVerb = m_pElem->GetVerb();
    // Without a verb the value is 2, which marks both ends. In the test below 1 marks only the
    // target end and 3 only the source end.
    const int iCard = pVerb ? pVerb->ModelCard() : 2;
    for (const int fStart : {1, 0}) {
        JnDiagramNode* pNode = fStart ? m_pSource : m_pTarget;
        const Point end = fStart ? Points.front() : Points.back();
        const int iSide = fStart ? iStartSide : iEndSide;
        const int fCardMark = fStart ? iCard == 2 || iCard == 3 : iCard == 1 || iCard == 2;
        if (pNode && pNode->fIsEllipse() && iSide >= 4 && iSide <= 7 && iArrow == ARROW_CROWSFEET) {
            // On an ellipse's diagonal the marks are drawn square to the canvas, their legs
            // leaning with the line from the node's centre; worked with y upward, as the
            // marks were laid out, and turned back to the canvas's downward y to draw.
            static constexpr int kStub[4][2] = {{-5, 5}, {-4, -5}, {5, -6}, {5, 5}};
            // The side was tested to be 4 to 7, so the index stays within the table.
            const int sx = kStub[iSide - 4][0], sy = kStub[iSide - 4][1];
            const auto down = [&](double x, double y, double x2, double y2) {
                // The sign of y is turned in this one place, so all the figures below can be read
                // with y upward.
                painter.drawLine(static_cast<int>(x), static_cast<int>(-y), static_cast<int>(x2),
                                 static_cast<int>(-y2));
            };
            const double px = end.x(), py = -end.y();
            down(px, py, px + sx, py + sy);
            // During a drag only the stub is drawn, here as on the other sides.
            if (fDragging) continue;
            const Rectangle box = pNode->BoundingBox();
            const double dx = px - (box.Left() + box.Width() / 2);
            // With y upward, a point above the centre gives a positive value: centre 100 and end
            // 70 make 30.
            const double dy = py + (box.Top() + box.Height() / 2);
            // Straight above or below the centre the angle is a right one.
            const double a = dx != 0 ? std::atan(dy / dx) : dy > 0 ? 1.5707963 : dy < 0 ? -1.5707963 : 0;
            // The sign is kept and the length is at least 5, so a leg can't shrink to nothing: -3
            // becomes -5 and 0 becomes 5.
            const auto atLeastFive = [](double f) { return f < 0 ? std::min(f, -5.0) : std::max(f, 5.0); };
            double u = atLeastFive(10 * std::cos(a)), v = atLeastFive(10 * std::sin(a));
            // The marks start a fifth of the way along the stub: with sx at -5 that is one unit
            // left of the end.
            const double rx = std::trunc(px + sx / 5.0);
            double ry = std::trunc(py + sy / 5.0);
            switch (iSide) {
            // The arctangent lies between -90 and 90 degrees, so its cosine gives a u to the
            // right. Sides 4 and 5 lead left into the node and turn it round.
            case 4: u = -u, v = -5; break;
            case 7: v = -5; break;
            case 5: u = -u, v = 5, ry += 2; break;
            default: v = 5, ry += 2; break;
            }
            if (!fCardMark) continue;
            down(rx, ry, rx + u, ry);
            if (fStart) {
                down(rx, ry, iSide == 6 ? rx - 5 : iSide == 5 ? rx + 5 : rx, ry - v);
                if (fKey) {
                    line(end, iSide, 3, -2, -1, -6);
                    line(end, iSide, -1, -2, 3, -6);
                }
            } else {
                down(rx, ry, rx, ry + v);
            }
            continue;
        }
        // A stub from the end point to the node's edge, then the end's mark.
        line(end, iSide, 0, 0, 5, 0);
        if (fDragging || !m_pElem) continue;
        if (iArrow == ARROW_CROWSFEET && fCardMark) {
            // The legs spread from one point towards the node. For side 0 and an end at (100, 50)
            // they run from (101, 50) to (105, 54) and to (105, 46).
            line(end, iSide, 1, 0, 5, 4);
            line(end, iSide, 1, 0, 5, -4);
        }
        if (fStart && fKey) {
            // The two strokes cross at (1, -4) in pen coordinates, so the key mark stands beside
            // the line and doesn't cover it.
            line(end, iSide, 3, -2, -1, -6);
            line(end, iSide, -1, -2, 3, -6);
        } else if (!fStart && iArrow == ARROW_HEAD) {
            // The tip lies 4 units in and the wings run back to 1, so the head points into the
            // target node. The source end never gets one.
            line(end, iSide, 4, 0, 1, 3);
            line(end, iSide, 4, 0, 1, -3);
        }
    }
}

void JnDiagramLink::Draw(RyDC& dc)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow || Points.size() < 2) return;
    QPainter& painter = dc.Painter();
    painter.save();
    // The link is drawn dotted when a node stands for another object than the one its triple names
    // at that end.
    const int fIndirect = m_pTriple && ((m_pSource && m_pSource->pkGetObject() != m_pTriple->pobjGetSource()) ||
                                        (m_pTarget && m_pTarget->pkGetObject() != m_pTriple->pobjGetTarget()));
    ElementType eColour = ET_DG_LINKS;
    // The order decides: selection hides the layer colours, and these hide the distinction between
    // active and inactive layers. Bold shows only on an active layer with layer colours off.
    if (fSelected)
        eColour = ET_DG_SELECTED;
    else if (pWindow->fColorLayers)
        eColour = static_cast<ElementType>(ET_DG_LAYER1 + std::clamp(iGetLayer(), 0, 3));
    else if (!fIsLayerActive())
        eColour = ET_DG_HIDDEN;
    else if (m_pElem && m_pElem->IsBold())
        eColour = ET_DG_BOLD_LINKS;
    const QColor colour = GetConfigColor(eColour).ToQt();
    painter.setPen(QPen(colour, 0, fIndirect ? Qt::DotLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    const int fRect = m_pElem && m_pElem->IsRect();
    if (fRect) {
        const Point a = Points.front(), b = Points.back();
        const int m = b.y() < a.y() ? b.y() - (b.y() - a.y()) / 2 : b.y() + 16;
        QPolygon route;
        route << QPoint(a.x(), a.y()) << QPoint(a.x(), m) << QPoint(b.x(), m) << QPoint(b.x(), b.y());
        painter.drawPolyline(route);
    } else {
        QPolygon path;
        for (const Point& p : Points) path << QPoint(p.x(), p.y());
        painter.drawPolyline(path);
    }
    DrawEnds(painter);
    // The handles show what the mouse can take: hollow squares at the segment middles, where Drag
    // makes a new bend, and filled ones on the existing bends. A rectangular link has none, since
    // it can't be reshaped.
    if (fSelected && !fRect && !fDragging) {
        const QColor selected = GetConfigColor(ET_DG_SELECTED).ToQt();
        painter.setPen(QPen(selected, 1));
        for (size_t i = 0; i + 1 < Points.size(); ++i) {
            const Point& p = Points[i];
            const Point& q = Points[i + 1];
            painter.setBrush(Qt::NoBrush);
            painter.drawRect((p.x() + q.x()) / 2 - 2, (p.y() + q.y()) / 2 - 2, 4, 4);
        }
        painter.setBrush(selected);
        // The loop leaves out the first and last points, so a path of two points has no filled
        // square.
        for (size_t i = 1; i + 1 < Points.size(); ++i) painter.drawRect(Points[i].x() - 2, Points[i].y() - 2, 4, 4);
    }
    if ((pWindow->fShowLinkNames || pWindow->fShowMeanings) && !fRect && !fIsLayerHidden() && !fDragging &&
        !m_strText.IsEmpty()) {
        LOGFONT lf{};
        if (m_pElem) lf = m_pElem->GetFont();
        const Font font(lf);
        painter.setFont(font.ToQt());
        painter.setPen(Qt::black);
        const Rectangle r = GetLabelRect();
        painter.drawText(QRect(r.Left(), r.Top(), r.Width(), r.Height()), Qt::AlignLeft | Qt::AlignTop,
                         RyQString(m_strText.c_str()));
    }
    // No return lies between save and restore, so the painter goes back with the pen, brush and
    // font it came with.
    painter.restore();
}
