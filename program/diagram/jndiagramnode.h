// The node shape of a diagram: a box, rounded box or ellipse with a 3D edge showing one
// model object (or, for a comment node, a free text), its text wrapped inside it, the
// sub-nodes drawn inside it and the links that start and end at it. The geometry is kept
// in the box and in the node's property set (position 1, size 2, shown 3, border 4,
// comment 5), which is what the stored diagram keeps. Also where links attach to it and
// how the ends of its links are spread over its sides.
#pragma once

#include "program/diagram/jnshapelist.h"
#include "program/diagram/jnwingraphbox.h"

#include "panel/prop/jnpropset.h"

#include <QBrush>

#include <cstdint>
#include <memory>
#include <vector>

class JnDiagramElem;
class JnDiagramLink;
class JnObj;
class JnTriple;
class JnDeleteBucket;
class JnVerb;
class JnQryObj;
class JnQryTrp;
template <class T> class JnContainer;

// The fields of a stored node record that the node reads and writes.
struct JnDiagNodeRecord {
    int16_t iNodeId = 0;
    int16_t iExtraTextLength = 0;
    int16_t iSubNodeCount = 0;
    int16_t iLayer = 0;
    int32_t lElemId = 0;
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    int32_t surObj = 0;
    int16_t iCentreText = 0;
    int16_t iKept1 = 0, iKept2 = 0;
    int16_t fResolvedKeysShown = 0, fVirtualAttrsShown = 0, fAddedAsResolvedKey = 0, fAddedAsVirtualAttr = 0,
            fAddedByShowScoped = 0, fScopedSetExplicitly = 0, fInheritedSubNodesShown = 0, fAddedAsInheritedSubNode = 0;
    int8_t cScopedDepth = 0;
};

// An end of a link on a node: its side and point.
struct JnLinkEnd {
    int16_t iSide = 0;
    int16_t x = 0;
    int16_t y = 0;
    Point pt() const { return Point(x, y); }
};

// The fill of a node for the element's brush number: hollow, shaded and the six hatches.
// Any other number fills nothing.
QBrush DiagramFill(int iBrush);

class JnDiagramNode : public JnWinGraphBox {
public:
    enum : int { kPropPosition = 1, kPropSize = 2, kPropVisible = 3, kPropBorder = 4, kPropComment = 5 };

    JnDiagramNode(JnDiagramElem* pElem, int x, int y, JnWinDiagram* pWindow, JnObj* pObj, JnDiagramNode* pParent,
                  const JnDiagNodeRecord* pRecord);
    ~JnDiagramNode() override;

    // ---- the graph box's operations ----
    void Draw(RyDC& dc) override;
    void Paint() override;
    void SaveOldBounds() override;
    int fIsShown() override;
    void Show(int fKeepParent) override;
    void Hide(int fKeepParent) override;
    void Restore(int fKeepParent) override;
    // A model object's details (and the text again when they changed); a comment's editor
    // comes with the data diagram.
    void Edit() override;
    // ---- the node's own, in their order ----
    virtual int fHasHiddenSubNodes() { return 0; }
    virtual void CheckHiddenSubNodes() {}
    virtual void SaveRecord(JnDiagNodeRecord& record);
    virtual void DeleteObject();
    virtual void UnDeleteObject();
    virtual void Reload() {}
    // Links, text and geometry back from the model and the property set.
    virtual void Refresh();
    virtual void DrawText(RyDC& dc);

    // ---- of ours ----
    void PaintItem(RyDC& dc) override;
    int fItemVisible() override;
    int iItemZ() const override;
    Rectangle ItemArea() override;

    // The shape by the element's shape number: box, rounded box (16 x 16), ellipse; any
    // other as a box. Filled: the plain figure in the fill, outlined by the pen when one is given;
    // else the 3D edge of the style.
    void DrawShape(RyDC& dc, const Rectangle& r, int iStyle, Pen* pEdgePen, int fFilled, const QBrush& fill);
    // A note with a folded upper-right corner and its shadow; only with a border.
    void DrawComment(RyDC& dc, const Rectangle& r, Pen* pPen1, Pen* pPen2, Brush* pBrush);

    void SetBorder(int f);
    int fGetBorder() const { return m_fBorder; }
    int iGetSubNodeCount() const { return SubNodes.iCount(); }
    // Takes the node, its sub-nodes and its links out of the diagram; deletes the node
    // unless fKeep. A sub-node alone while sub-nodes are always shown only beeps.
    void RemoveNode(int fSubNode, int fKeep, int fForce);
    void RemoveLink(JnDiagramLink* pLink);
    // Another link of the node (an out-link ending at pOther when fOutgoing, else an in-link
    // starting at it) whose element has the verb.
    int fHasLinkTo(JnDiagramNode* pOther, JnVerb* pVerb, JnDiagramLink* pExcept, int fOutgoing);
    // The node, its text and its sub-nodes, as printing draws them.
    void DrawAll(RyDC& dc);
    // The sub-nodes an expansion added, by kind.
    int iCountInheritedSubNodes() const;
    int iCountResolvedKeys() const;
    int iCountScoped() const;
    int iCountVirtualAttributes() const;
    // The narrative editor of the node's object.
    void EditNarrative();
    // The deepest sub-node that the point hits; the node itself when none does.
    JnDiagramNode* pFindInnermost(const Point& p);
    // The resize handle within 8 units of the point: 1 lower-left, 2 lower-right,
    // 3 upper-left, 4 upper-right; 0 on an inactive layer or far from every corner.
    int HitCorner(int x, int y);
    // The corner opposite handle n, kept fixed while it is dragged.
    Point GetCorner(int n);
    void SetVisible(int f);
    int fIsVisible();
    // Moves the node's box and its property set.
    void SetGeometry(int x, int y, int cx, int cy);

    // ---- laying out sub-nodes ----
    // The outermost node sized to its sub-nodes and its sub-nodes arranged; links spaced
    // when its size changed, the pages grown to fit.
    void AutoLayout();
    // Sub-nodes first: the default size without sub-nodes; else the rows of 3 of the plain,
    // resolved-key, virtual-attribute and scoped groups under two lines of text.
    void AutoSize();
    // The sub-nodes by their types' ID names ("ZZZ" without a type) and texts, placed in the
    // rows AutoSize made room for.
    void ArrangeSubNodes();
    // The sub-nodes' order: type ID names, then texts, both without case.
    static int iCompareSubNodes(JnDiagramNode* a, JnDiagramNode* b);
    // The group AutoSize and ArrangeSubNodes put the sub-node in: 0 plain, 1 resolved key,
    // 2 virtual attribute, 3 scoped.
    int iLayoutGroup() const;
    // The size; 0, with nothing changed, for a comment or when a sub-node would fall outside.
    int fResizeTo(int cx, int cy);
    // The node's area remembered, its link ends spread and the node repainted.
    void RespaceLinks();
    // The text's extent in the element's font.
    Dimension TextExtent();

    // ---- showing related objects as sub-nodes ----
    // The entity's resolved keys, its virtual attributes, the sub-nodes it inherits and the
    // objects scoped to it (iDepth levels, -1 all, 0 none; a depth chosen on a node, fExplicit,
    // is kept through its parent's expansions) shown as sub-nodes or hidden again. Nothing on a
    // read-only window.
    void ShowResolvedKeys(int fShow);
    void ShowVirtualAttributes(int fShow);
    void ShowInheritedSubNodes(int fShow);
    void ShowScoped(int iDepth, int fExplicit);
    // After model changes: the sub-nodes of the kind that no longer hold hidden, the missing
    // ones shown. Each answers 1.
    int RefreshResolvedKeys();
    int RefreshVirtualAttributes();
    int RefreshInheritedSubNodes();
    int RefreshScoped();
    // The sub-nodes of the node's verbs that the diagram lacks, shown ("Always Show Sub-Nodes").
    void ShowSubNodes();
    // Every sub-node hidden, depth first.
    void HideSubNodes();
    // Every query triple of the object, and the triples on each of them, depth first, by rank
    // (to the given depth of triples on triples; -1 all).
    void CollectRelatedTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQuery);
    void CollectTriplesByDepth(JnContainer<JnQryTrp>& out, JnQryObj* pQuery, int iDepth);
    JnDiagramNode* pFindSubNode(JnObj* pObj);
    // The first node element of the diagram type under this node's type through the entity's
    // has-field (known-field) verb; the first for the query object's type.
    JnDiagramElem* pFindFieldElem();
    JnDiagramElem* pFindKnownFieldElem();
    JnDiagramElem* pFindElemForType(JnQryObj* pQuery);
    // The sub-node's object is still the target of one of the node's inherited triples.
    int fIsInheritedSubNode(JnDiagramNode* pSub);
    // This sub-node (a resolved key or virtual attribute) is still an attribute of the entity.
    int fIsAttributeOf(JnObj* pParentObject);
    // A node element's verb joins the objects through a real query triple.
    int fIsScopedVia(JnObj* pNodeObject, JnObj* pObj);
    // The object is the target of a triple of the node's object through a node element's verb.
    int fIsDirectSubNode(JnObj* pObj);

    // ---- attachment ----
    // The side a point faces: 0 left, 1 top, 2 right, 3 bottom.
    int GetSide(int x, int y);
    // Where a link end goes for the point; c is +5 for a new end, -5 for a dragged one and
    // the side (0-3) while spacing.
    JnLinkEnd GetAttachPoint(int x, int y, int c);
    Point GetTopCentre() const;
    Point GetBottomCentre() const;
    // Spreads the ends of the node's links over its sides; the number of ends handled.
    int SpaceLinks(int fAll);
    struct SpaceEntry {
        double dAngX;
        double dAngY;
        int fStart;
        JnDiagramLink* pLink;
        int iSide;
    };
    void PlaceLinkEnds(std::vector<SpaceEntry>& entries, int iSide, int x, int y, int dx, int dy, int fAll);

    JnDiagramElem* pkGetElem() const { return m_pElem; }
    JnObj* pkGetObject() const { return m_pObj; }
    void SetObject(JnObj* pObj) { m_pObj = pObj; }
    JnDiagramNode* pkGetParent() const { return m_pParent; }
    // The triple that joins a sub-node's object to its parent's; null for a top-level node.
    JnTriple* pkGetComponentTriple() const { return m_pComponentTriple; }
    void SetComponentTriple(JnTriple* pTriple) { m_pComponentTriple = pTriple; }
    JnPropSet& Props() { return *m_pProps; }
    int iGetDepth() const { return m_iDepth; }
    int fIsComment() const { return m_fIsComment; }
    int fIsEllipse() const;
    // ---- dragging by the mouse ----
    // One step of the window's node drag: a resize from a corner of a node selected alone,
    // else a move; the window's no-go flag set when the placement is bad.
    void DragNode(int x, int y);
    void DragMove(int x, int y);
    void DragResize(int x, int y, int cx, int cy);
    // The box spanned by the corners, unless narrower than 32 or lower than 16.
    void SetRectFromCorners(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // Undone under the no-go flag; else a moved node stores its box and spaces its links.
    void EndDrag();
    void InvalidateTree();
    int fInsideParent();
    int fSubNodesInside();
    // The saved position and size of a move or resize, and the corner a resize keeps.
    Point ptDragStart;
    Dimension dimDragStart;
    Point ptDragFixed;

    int16_t iNodeId = 0;
    int fCentreText = 0;
    int fAddedAsResolvedKey = 0, fAddedAsVirtualAttr = 0, fAddedByShowScoped = 0, fAddedAsInheritedSubNode = 0;
    int fArranged = 0;
    int fResolvedKeysShown = 0, fVirtualAttrsShown = 0, fScopedSetExplicitly = 0, fInheritedSubNodesShown = 0;
    int8_t cScopedDepth = 0;
    int16_t iKept1 = 0, iKept2 = 0;

    JnShapeList<JnDiagramLink> OutLinks, InLinks;
    JnShapeList<JnDiagramNode> SubNodes, HiddenSubNodes;

private:
    // Takes every link of the node out of the diagram and deletes it.
    void DeleteLinks(int fMarkChanged);
    void RepaintParent();

    JnDiagramElem* m_pElem;
    std::unique_ptr<JnPropSet> m_pProps;
    int m_iDepth = 0;
    int m_fBorder = 1;
    int m_fIsComment = 0;
    JnObj* m_pObj;
    JnObj* m_pDiagramObj = nullptr;
    std::unique_ptr<JnDeleteBucket> m_pBucket;
    JnTriple* m_pComponentTriple = nullptr;
    JnDiagramNode* m_pParent;
    int m_fVisibleRead = 0;
};

// Properties of points and sizes read and written through their value classes.
int fSetPropPair(JnPropSet& props, int iPropId, LONG a, LONG b);
int fGetPropPair(JnPropSet& props, int iPropId, LONG& a, LONG& b);
// A property of a shape: one value whatever the scope.
int fAddShapeProperty(JnPropSet& props, int iPropId, PropValueType eType);
