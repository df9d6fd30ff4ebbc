// A diagram link: one model triple shown as a path of points from a start end on one node
// to an end end on another (or the same) node, each end attached to a side of its node,
// with its label, visibility and the operations that build and reshape the path. The path
// travels in property 2 of the link's property set, the label offset in property 3 and the
// visibility in property 1.
#pragma once

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jnlinkname.h"

#include "panel/prop/jnpropset.h"

#include <cstdint>
#include <memory>
#include <vector>

class JnDiagramElem;
class JnTriple;
class JnTrpRmvBucket;
class QPainter;

// The fields of a stored link record that the link reads.
struct JnDiagLinkRecord {
    int16_t iLayer = 0;
    // The node ids of the ends, as written in the same stream.
    int16_t iSourceId = 0, iTargetId = 0;
    JnLinkEnd start;
    JnLinkEnd end;
    int16_t iPointCount = 0;
    int32_t lElemId = 0;
    int16_t iLabelX = JnLinkName::kDefaultOffset;
    int16_t iLabelY = JnLinkName::kDefaultOffset;
    int16_t iLabelWidth = 0, iLabelHeight = 0;
    int32_t surTriple = 0;
};

class JnDiagramLink : public JnLinkName {
public:
    enum : int { kPropVisible = 1, kPropPath = 2, kPropLabel = 3 };
    // Link-end sides: left, bottom, right, top, then the ellipse diagonals.
    enum : int { kLeft = 0, kBottom = 1, kRight = 2, kTop = 3 };

    JnDiagramLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pSource, JnDiagramNode* pTarget,
                  JnWinDiagram* pWindow, JnTriple* pTriple, const JnDiagLinkRecord* pRecord);
    ~JnDiagramLink() override;

    // ---- the graph box's operations ----
    void Draw(RyDC& dc) override;
    void Paint() override;
    void RePaint() override;
    void SaveOldBounds() override;
    int fIsShown() override;
    void Show(int fKeepParent) override;
    void Hide(int fKeepParent) override;
    void Delete(int, int) override { Hide(0); }
    void Restore(int fKeepParent) override;
    // ---- the link's own ----
    virtual int fIsQualified() { return 0; }

    // ---- of ours ----
    Rectangle ItemArea() override;
    int iItemZ() const override;
    // On the label, or within 7 units across a segment and 5 past its ends.
    int HitTest(const Point& p) override;
    // Whether the point is near the segment p-q: under 8 across it, up to margin past its ends.
    static int fNearSegment(const Point& p, const Point& q, const Point& pt, int iMargin);
    int fItemVisible() override;
    Rectangle OutlineArea() override { return rPathBounds; }

    // The first and last point and both sides; an orthogonal link runs from the child's top
    // centre to the parent's bottom centre whatever ends it is given.
    void PlaceEnds(const JnLinkEnd& start, const JnLinkEnd& end);
    void SetEnds(const JnLinkEnd& start, const JnLinkEnd& end);
    void MovePath(int dx, int dy);
    // Two points left and the label back at (8, 8).
    void Straighten();
    void PathChanged();
    void OnPathChanged() { PathChanged(); }
    // The smallest rectangle of every point and both inner points, widened by 15.
    void CalcBounds();
    Point GetStartInnerPoint() const;
    Point GetEndInnerPoint() const;
    Point GetLabelPos() const;
    Rectangle GetLabelRect() const;
    Dimension LabelSize() const;
    int fHitLabel(int x, int y) const;
    void SetVisible(int f);
    int fIsVisible();
    int fEndsVisible() const;
    void LoadPath();
    // ---- reshaping by the mouse ----
    // The index of the first point under 8 units from (x, y); -1 when none.
    int iFindPoint(int x, int y) const;
    // The index of the first point, not the last, whose segment's middle is under 8 units
    // from (x, y); -1 when none.
    int iFindSegmentMid(int x, int y) const;
    // Every mouse move of a link drag: the label, a point or a new bend at a segment's middle,
    // as the first move finds them; orthogonal links keep their route.
    void Drag(int x, int y);
    void DragBend(int x, int y);
    void DragPoint(int x, int y);
    void DragLabel(int x, int y);

    // The stored record: layer, end node ids, both ends, point count, element, label, triple.
    void FillRecord(JnDiagLinkRecord& record);
    // The path of property 2 and the label of property 3, read again after the property set
    // was loaded; 0 when there is no path of two points or more.
    int fTakeStoredPath();
    int fIsInherited() const;
    // A self link: five points, the first at the second end's point.
    void MakeLoop(int x, int y, JnDiagramNode* pNode);

    std::vector<Point> Points;
    int iStartSide = 0, iEndSide = 0;
    Rectangle rPathBounds;
    JnDiagramNode* pkGetSource() const { return m_pSource; }
    JnDiagramNode* pkGetTarget() const { return m_pTarget; }
    JnDiagramElem* pkGetElem() const { return m_pElem; }
    JnTriple* pkGetTriple() const { return m_pTriple; }
    // The triple a data link made for itself.
    void SetTriple(JnTriple* pTriple) { m_pTriple = pTriple; }
    JnPropSet& Props() { return *m_pProps; }
    // The far node seen from the node.
    JnDiagramNode* pkGetFarNode(const JnDiagramNode* pNode) const { return pNode == m_pSource ? m_pTarget : m_pSource; }
    // Set by the data link when its triple was removed; Restore takes it back.
    void SetRemovalBucket(JnTrpRmvBucket* pBucket);
    JnLinkEnd StartEnd() const;
    JnLinkEnd EndEnd() const;
    // A node going before its link: the link no longer names it.
    void ForgetNode(const JnDiagramNode* pNode);

private:
    void StorePath();
    // The stub and the marks at both ends: an arrow head, a fork by the verb's cardinality,
    // a key mark at the start.
    void DrawEnds(QPainter& painter);

    JnDiagramElem* m_pElem;
    JnDiagramNode* m_pSource;
    JnDiagramNode* m_pTarget;
    JnTriple* m_pTriple;
    std::unique_ptr<JnPropSet> m_pProps;
    int m_fVisible = 0;
    int m_fVisibleRead = 0;
    std::unique_ptr<JnTrpRmvBucket> m_pBucket;
    int m_fInherited = 0;
    // The point the drag under way moves.
    int m_iDragPoint = -1;
};
