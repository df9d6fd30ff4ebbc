// The diagram window's shapes: the lists by depth, hit tests, selection and focus through
// the layers, the stacking of the scene items, the display against the model, the pages
// grown to fit and the position query of outside tools.
#include "program/diagram/jndiagframe.h"

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"
#include "program/main/tredit/jntripleeditor.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "winbase/main/jnwinmdibase.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {
// The nodes of a window by object while the display is refreshed, so that every node finds
// the nodes of its triples' ends without a walk of the list. Only removals happen meanwhile:
// the index is made again when the list's length changed.
struct NodeIndex {
    JnWinDiagram* pWindow = nullptr;
    // No list has this length, so the first lookup fills the index.
    int iCount = -1;
    std::unordered_map<JnObj*, std::vector<JnDiagramNode*>> byObject;
};
// Null outside a refresh, in which case pFindNodeOfObject walks the list.
NodeIndex* g_pNodeIndex = nullptr;

// Makes an index current for the length of a block. The previous one is put back at the end, so
// scopes may nest but must end in reverse order, as local objects do.
class NodeIndexScope {
public:
    explicit NodeIndexScope(JnWinDiagram* pWindow) : m_pOuter(g_pNodeIndex)
    {
        m_index.pWindow = pWindow;
        g_pNodeIndex = &m_index;
    }
    ~NodeIndexScope() { g_pNodeIndex = m_pOuter; }
    NodeIndexScope(const NodeIndexScope&) = delete;
    NodeIndexScope& operator=(const NodeIndexScope&) = delete;

private:
    NodeIndex m_index;
    NodeIndex* m_pOuter;
};

// Rectangles that merely share an edge do not meet: 0 to 10 and 10 to 20 give 10 < 10, which is
// false. For the same reason a rectangle without width or height meets nothing.
int fMeets(const Rectangle& a, const Rectangle& b)
{
    return std::max(a.Left(), b.Left()) < std::min(a.Right(), b.Right()) &&
           std::max(a.Top(), b.Top()) < std::min(a.Bottom(), b.Bottom());
}

// An empty rectangle is not neutral here, since its corners count like any others. A caller that
// gathers boxes must start from a real one, as GetSelectionRect does.
Rectangle Union(const Rectangle& a, const Rectangle& b)
{
    return Rectangle(std::min(a.Left(), b.Left()), std::min(a.Top(), b.Top()), std::max(a.Right(), b.Right()),
                     std::max(a.Bottom(), b.Bottom()));
}

// A link's bounds together with its label box.
Rectangle Extent(JnDiagramLink* pLink) { return Union(pLink->rPathBounds, pLink->GetLabelRect()); }

// Shown: on the screen and with property 3 set.
int fNodeShown(JnDiagramNode* pNode) { return pNode->fIsShown() && pNode->fIsVisible(); }
} // namespace

// ---- the lists ----

JnDiagramNode* JnWinDiagram::AddNode(JnDiagramNode* pNode)
{
    if (!pNode) return nullptr;
    SetChanged();
    InsertByDepth(pNode);
    return pNode;
}

JnDiagramLink* JnWinDiagram::AddLink(JnDiagramLink* pLink)
{
    if (!pLink) return nullptr;
    SetChanged();
    Links.Append(pLink);
    return pLink;
}

// Keeps Nodes in rising order of depth, which pkFirstOfDepth relies on. The node goes in front of
// the first deeper one and so comes last among its own depth: with depths 0, 0, 2 a node of depth
// 1 lands before the 2. A node already in the list is left where it is.
void JnWinDiagram::InsertByDepth(JnDiagramNode* pNode)
{
    if (Nodes.Contains(pNode)) return;
    const int iDepth = pNode->iGetDepth();
    JnDiagramNode* pBefore = nullptr;
    // The size is read again on each round because pkFirstOfDepth may rebuild the table and change
    // its length. pBefore stays null when no deeper node exists.
    for (int k = iDepth + 1; k < static_cast<int>(m_firstOfDepth.size()) && !pBefore; ++k) pBefore = pkFirstOfDepth(k);
    Nodes.InsertBefore(pBefore, pNode);
    if (static_cast<int>(m_firstOfDepth.size()) <= iDepth) m_firstOfDepth.resize(static_cast<size_t>(iDepth) + 1);
    // Asked after the insertion, so a rebuild on the way already sees the new node; the slot is
    // filled by hand only when the depth had no node before.
    if (!pkFirstOfDepth(iDepth)) m_firstOfDepth[static_cast<size_t>(iDepth)] = pNode;
}

// Removals do not update m_firstOfDepth; a stale entry is noticed and repaired here. An entry is
// good if its node is still listed with this depth and the node before it is shallower. Membership
// is tested first, so a node that left the list is not asked for its depth.
JnDiagramNode* JnWinDiagram::pkFirstOfDepth(int iDepth)
{
    if (iDepth < 0 || iDepth >= static_cast<int>(m_firstOfDepth.size())) return nullptr;
    JnDiagramNode* p = m_firstOfDepth[static_cast<size_t>(iDepth)];
    if (!p) return nullptr;
    // A node taken out (or another in its place) is found out by its neighbours.
    if (Nodes.Contains(p) && p->iGetDepth() == iDepth) {
        JnDiagramNode* pPrev = Nodes.pkPrevious(p);
        if (!pPrev || pPrev->iGetDepth() < iDepth) return p;
    }
    RebuildDepthIndex();
    // The rebuilt table can be shorter than before, or hold null for this depth, when the last
    // such node is gone.
    return iDepth < static_cast<int>(m_firstOfDepth.size()) ? m_firstOfDepth[static_cast<size_t>(iDepth)] : nullptr;
}

void JnWinDiagram::RebuildDepthIndex()
{
    m_firstOfDepth.clear();
    for (JnDiagramNode* p : Nodes) {
        // A negative depth is filed under 0, which keeps the index valid.
        const auto d = static_cast<size_t>(std::max(0, p->iGetDepth()));
        if (m_firstOfDepth.size() <= d) m_firstOfDepth.resize(d + 1);
        if (!m_firstOfDepth[d]) m_firstOfDepth[d] = p;
    }
}

// Ends the life of the shapes kept for undo. Deleting one can take others out of RemovedNodes, so
// the loop runs over a snapshot and checks membership again before each delete.
void JnWinDiagram::FreeUndoShapes()
{
    // Parents go before their sub-nodes, which forget them.
    for (JnDiagramNode* p : RemovedNodes.Snapshot())
        if (RemovedNodes.Contains(p)) delete p;
    RemovedNodes.Clear();
    std::vector<JnWinGraphBox*> undo;
    // The three pointers may name the same shape. Each distinct shape is collected once, so none
    // is deleted twice, and the pointers are null before the first delete runs.
    for (JnWinGraphBox** pp : {&pUndoSubNode, &pUndoDeletedNode, &pUndoLink}) {
        if (*pp && std::find(undo.begin(), undo.end(), *pp) == undo.end()) undo.push_back(*pp);
        *pp = nullptr;
    }
    for (JnWinGraphBox* p : undo) delete p;
}

JnDiagramNode* JnWinDiagram::pFindShape(int iId) const
{
    // While the id map has entries it alone decides: an id missing from it gives null without a
    // walk of the list.
    if (!m_nodeIds.empty()) {
        auto it = m_nodeIds.find(iId);
        return it == m_nodeIds.end() ? nullptr : it->second;
    }
    for (JnDiagramNode* p : Nodes)
        if (p->iNodeId == iId) return p;
    return nullptr;
}

// ---- hit tests ----

JnDiagramLink* JnWinDiagram::pFindLinkAt(int x, int y)
{
    // The first hit in list order wins, which is the order in which AddLink appended the links.
    for (JnDiagramLink* p : Links)
        if (p->fIsVisible() && p->HitTest(Point(x, y))) return p;
    return nullptr;
}

// InsertByDepth keeps the list in rising depth, so the shallowest hit is found first. Its
// pFindInnermost then decides which node is returned for the point.
JnDiagramNode* JnWinDiagram::pFindNodeAt(int x, int y)
{
    for (JnDiagramNode* p : Nodes)
        if (p->fIsVisible() && p->HitTest(Point(x, y))) return p->pFindInnermost(Point(x, y));
    return nullptr;
}

JnDiagramLink* JnWinDiagram::pFindSelectedLinkAt(int x, int y)
{
    for (JnDiagramLink* p : SelectedLinks)
        if (p->fIsVisible() && p->HitTest(Point(x, y))) return p;
    return nullptr;
}

// Searches in the order of selection, not of depth, but resolves a hit through pFindInnermost like
// pFindNodeAt.
JnDiagramNode* JnWinDiagram::pFindSelectedNodeAt(int x, int y)
{
    for (JnDiagramNode* p : SelectedNodes)
        if (p->fIsVisible() && p->HitTest(Point(x, y))) return p->pFindInnermost(Point(x, y));
    return nullptr;
}

// Finds the first visible node, comments excepted, that stands for the object. The drop index is
// used first if it is on, then the refresh index if it belongs to this window, and last the plain
// list. An object missing from the index in use gives null; the search does not fall through to
// the next way.
JnDiagramNode* JnWinDiagram::pFindNodeOfObject(JnObj* pObj)
{
    if (!pObj) return nullptr;
    if (m_fDropIndexed) {
        auto it = m_dropIndex.find(pObj);
        if (it == m_dropIndex.end()) return nullptr;
        // The index may be older than the list. Membership is tested before anything is read from
        // the node, and the object is compared again in case the node now shows another one.
        for (JnDiagramNode* p : it->second)
            if (Nodes.Contains(p) && p->fIsVisible() && !p->fIsComment() && p->pkGetObject() == pObj) return p;
        return nullptr;
    }
    if (NodeIndex* pIndex = g_pNodeIndex; pIndex && pIndex->pWindow == this) {
        if (pIndex->iCount != Nodes.iCount()) {
            pIndex->byObject.clear();
            // Hidden nodes and comments are indexed as well, because visibility can change without
            // changing the list's length. They are filtered at lookup.
            for (JnDiagramNode* p : Nodes)
                if (p->pkGetObject()) pIndex->byObject[p->pkGetObject()].push_back(p);
            pIndex->iCount = Nodes.iCount();
        }
        auto it = pIndex->byObject.find(pObj);
        if (it == pIndex->byObject.end()) return nullptr;
        for (JnDiagramNode* p : it->second)
            if (Nodes.Contains(p) && p->fIsVisible() && !p->fIsComment() && p->pkGetObject() == pObj) return p;
        return nullptr;
    }
    for (JnDiagramNode* p : Nodes)
        if (p->fIsVisible() && !p->fIsComment() && p->pkGetObject() == pObj) return p;
    return nullptr;
}

// Comments are matched by their text, other nodes by the full name of their object. Comparison is
// exact and the first match in list order is returned.
JnDiagramNode* JnWinDiagram::pFindNodeByName(const char* pszName)
{
    if (!pszName) return nullptr;
    for (JnDiagramNode* p : Nodes) {
        if (p->fIsComment()) {
            const int iLength = p->Props().iGetPropertyTextLength(JnDiagramNode::kPropComment);
            // One byte more than the text for the terminating zero. A negative length still gives
            // a buffer of one byte, and the next test then rejects it.
            std::vector<char> text(static_cast<size_t>(std::max(iLength, 0)) + 1, '\0');
            if (iLength >= 0 && p->Props().fGetPropertyValue(JnDiagramNode::kPropComment, text.data()) &&
                std::strcmp(text.data(), pszName) == 0)
                return p;
            continue;
        }
        JnObj* pObj = p->pkGetObject();
        if (!pObj) continue;
        char szName[JnObj::kNameBufLen] = "";
        if (std::strcmp(pObj->pszGetFullName(szName), pszName) == 0) return p;
    }
    return nullptr;
}

// ---- selection and focus ----

JnDiagramNode* JnWinDiagram::SelectNode(JnDiagramNode* pNode, int fAdd)
{
    ClearFocus();
    // A node on an inactive layer is handed back unselected, and the existing selection stays as
    // it was.
    if (!pNode || !pNode->fIsLayerActive()) return pNode;
    if (!fAdd) DeselectAll();
    // With fAdd a selected node is switched off, so callers that only want to add must skip
    // selected nodes. Without fAdd, DeselectAll has just cleared the flag and the node is selected
    // anew.
    if (pNode->fSelected && fAdd) {
        DeselectNode(pNode, 1);
    } else if (!pNode->fSelected) {
        SelectedNodes.Append(pNode);
        pNode->fSelected = 1;
        pNode->fFound = 0;
        pNode->RePaint();
        // The selected flag enters iStackOf, so the node and its sub-nodes need their places
        // updated after it changes.
        Restack(pNode);
    }
    return pNode;
}

// Follows the rules of SelectNode: refused on an inactive layer, switched off when already
// selected and fAdd is set. The link is returned in all cases, so the result does not tell whether
// it is selected.
JnDiagramLink* JnWinDiagram::SelectLink(JnDiagramLink* pLink, int fAdd)
{
    ClearFocus();
    if (!pLink || !pLink->fIsLayerActive()) return pLink;
    if (!fAdd) DeselectAll();
    if (pLink->fSelected && fAdd) {
        DeselectLink(pLink, 1);
    } else if (!pLink->fSelected) {
        SelectedLinks.Append(pLink);
        pLink->fSelected = 1;
        pLink->fFound = 0;
        pLink->RePaint();
    }
    return pLink;
}

// The flag and the list entry are separate. With fRemove 0 the node stays in SelectedNodes, and
// the caller must take it out, as DeselectAll does by clearing the list.
void JnWinDiagram::DeselectNode(JnDiagramNode* pNode, int fRemove)
{
    ClearFocus();
    if (!pNode) return;
    if (fRemove) SelectedNodes.Remove(pNode);
    if (pNode->fSelected) {
        pNode->fSelected = pNode->fFound = 0;
        pNode->Invalidate();
        Restack(pNode);
    }
}

void JnWinDiagram::DeselectLink(JnDiagramLink* pLink, int fRemove)
{
    ClearFocus();
    if (!pLink) return;
    if (fRemove) SelectedLinks.Remove(pLink);
    if (pLink->fSelected) {
        pLink->fSelected = pLink->fFound = 0;
        pLink->Invalidate();
    }
}

// The flags are cleared one by one without touching the lists, which are emptied in one go at the
// end.
void JnWinDiagram::DeselectAll()
{
    for (JnDiagramNode* p : SelectedNodes.Snapshot()) DeselectNode(p, 0);
    for (JnDiagramLink* p : SelectedLinks.Snapshot()) DeselectLink(p, 0);
    SelectedNodes.Clear();
    SelectedLinks.Clear();
}

// Works on snapshots because DeselectNode and DeselectLink remove entries from the lists being
// walked.
void JnWinDiagram::DeselectInactive()
{
    for (JnDiagramNode* p : SelectedNodes.Snapshot())
        if (!p->fIsLayerActive()) DeselectNode(p, 1);
    for (JnDiagramLink* p : SelectedLinks.Snapshot())
        if (!p->fIsLayerActive()) DeselectLink(p, 1);
}

// Shapes already selected are skipped because selecting them again with fAdd would switch them
// off. Those on inactive layers are turned away by SelectNode and SelectLink.
void JnWinDiagram::SelectAll()
{
    ClearFocus();
    for (JnDiagramNode* p : Nodes.Snapshot())
        if (fNodeShown(p) && !p->fSelected) SelectNode(p, 1);
    for (JnDiagramLink* p : Links.Snapshot())
        if (p->fIsShown() && p->fIsVisible() && !p->fSelected) SelectLink(p, 1);
}

// Adds to the selection the shapes that overlap rcBand; they need not lie inside it. A link also
// counts when only the box around its path and label overlaps the band.
void JnWinDiagram::SelectInBand()
{
    ClearFocus();
    for (JnDiagramNode* p : Nodes.Snapshot())
        if (fNodeShown(p) && !p->fSelected && fMeets(p->BoundingBox(), rcBand)) SelectNode(p, 1);
    for (JnDiagramLink* p : Links.Snapshot())
        if (p->fIsShown() && p->fIsVisible() && !p->fSelected && fMeets(Extent(p), rcBand)) SelectLink(p, 1);
}

// The pointer and the mark are both cleared before Restack, so iStackOf no longer lifts the node.
// The focus shape need not be a node, hence the cast.
void JnWinDiagram::ClearFocus()
{
    JnWinGraphBox* pShape = pFocusShape;
    pFocusShape = nullptr;
    if (pShape && pShape->fFound) {
        pShape->fFound = 0;
        pShape->RePaint();
        if (auto* pNode = dynamic_cast<JnDiagramNode*>(pShape)) Restack(pNode);
    }
}

// Centres on the object's node and selects it when asked and when its layer is active. Otherwise
// the node only gets the found mark, and the selection stays as it is.
void JnWinDiagram::FocusObjectNode(JnObj* pObj, int fSelect)
{
    JnDiagramNode* pNode = pFindNodeOfObject(pObj);
    if (!pNode) return;
    const Rectangle r = pNode->BoundingBox();
    CentreOn((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
    if (fSelect && pNode->fIsLayerActive()) {
        SelectNode(pNode, 0);
    } else {
        // Must come before the new focus is set, since it would wipe it otherwise.
        ClearFocus();
        pFocusShape = pNode;
        pNode->fFound = 1;
        pNode->RePaint();
        Restack(pNode);
    }
    Update();
}

void JnWinDiagram::ShowShape(JnDiagramNode* pNode, int fRestore)
{
    if (!pNode) return;
    if (fRestore) {
        if (JnDiagramNode* pParent = pNode->pkGetParent()) {
            // The parent's bounds are saved before the sub-node's Restore runs, while they are
            // still the old ones.
            pParent->SaveOldBounds();
            pParent->RePaint();
        }
        pNode->Restore(1);
        pNode->SpaceLinks(1);
    }
    // Read after the restore, so the view centres on the place the node has now.
    const Rectangle r = pNode->BoundingBox();
    CentreOn((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
    if (pNode->fIsLayerActive()) {
        SelectNode(pNode, 0);
    } else {
        ClearFocus();
        pFocusShape = pNode;
        pNode->fFound = 1;
        pNode->RePaint();
        Restack(pNode);
    }
}

// Covers the selected nodes and links, links with their label boxes. With nothing selected the
// default rectangle is returned, so callers check the lists first.
Rectangle JnWinDiagram::GetSelectionRect()
{
    Rectangle r;
    int fAny = 0;
    const auto add = [&](const Rectangle& b) {
        // The first box is taken as it is; a union with the default rectangle could stretch the
        // result to a place where nothing is selected.
        r = fAny ? Union(r, b) : b;
        fAny = 1;
    };
    for (JnDiagramNode* p : SelectedNodes) add(p->BoundingBox());
    for (JnDiagramLink* p : SelectedLinks) add(Extent(p));
    return r;
}

// With nothing selected, the middle of the visible canvas stands in. The flipped vertical axis
// does no harm, since the mean of two edges is the same in either order.
Point JnWinDiagram::GetSelectionCentre()
{
    if (SelectedNodes.fIsEmpty() && SelectedLinks.fIsEmpty()) {
        const Rectangle w = CanvasToWindowRect(Rectangle(0, 0, iVisibleWidth, iVisibleHeight));
        return Point((w.Left() + w.Right()) / 2, (w.Top() + w.Bottom()) / 2);
    }
    const Rectangle r = GetSelectionRect();
    return Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
}

// The selection takes precedence over the last click. A negative coordinate means there is no
// click to use, and then nothing is zoomed.
void JnWinDiagram::ZoomAtSelection(int iPercent)
{
    if (!SelectedNodes.fIsEmpty() || !SelectedLinks.fIsEmpty()) {
        const Point c = GetSelectionCentre();
        ZoomAt(iPercent, c.x(), c.y());
    } else if (ptLastClick.x() >= 0 && ptLastClick.y() >= 0) {
        ZoomAt(iPercent, ptLastClick.x(), ptLastClick.y());
    }
}

// The vertical axis is flipped. With scale 2, iOriginX 10 and iFlipBase 500, the rectangle 0, 0,
// 100, 50 becomes 10, 500, 210, 400, so the resulting top is greater than the bottom.
Rectangle JnWinDiagram::CanvasToWindowRect(const Rectangle& r) const
{
    const auto s = static_cast<int>(lScale);
    return Rectangle(iOriginX + s * r.Left(), iFlipBase - s * r.Top(), iOriginX + s * r.Right(),
                     iFlipBase - s * r.Bottom());
}

// ---- layers ----

void JnWinDiagram::SetLayerState(int iLayer, int iMode)
{
    if (iLayer < 0 || iLayer >= kLayers) return;
    // Modes 1 and 3 give state 3, the others state 2. Mode 0 also hides the layer and modes 1 and
    // 3 show it, while mode 2 leaves the shown flag alone.
    iLayerState[iLayer] = iMode == 1 || iMode == 3 ? 3 : 2;
    if (iMode != 2) fLayerShown[iLayer] = iMode != 0;
}

// Turns the check marks into the mask and the layer states together, so the two agree afterwards.
// A read-only diagram gets the new states too but is not marked as changed.
void JnWinDiagram::ApplyLayerChecks()
{
    if (!fIsReadOnly()) SetChanged();
    lLayerMask = 0;
    for (int i = 0; i < kLayers; ++i) {
        // Layer i owns bit i + 2: layers 0 and 2 checked give 4 + 16 = 20.
        if (fLayerCheck[i]) lLayerMask |= 4L << i;
        SetLayerState(i, fLayerCheck[i] ? 1 : 0);
    }
}

void JnWinDiagram::RefreshLayers()
{
    // Shapes on layers that became inactive leave the selection before the items are synchronised,
    // so the items follow the final selection.
    DeselectInactive();
    for (JnDiagramNode* p : Nodes) p->SyncItem();
    for (JnDiagramLink* p : Links) p->SyncItem();
    Update();
}

void JnWinDiagram::ApplyLayerChecksAndRefresh()
{
    ApplyLayerChecks();
    RefreshLayers();
}

void JnWinDiagram::MoveSelectionToLayer(int iLayer)
{
    if (fIsReadOnly()) return;
    for (JnDiagramLink* p : SelectedLinks.Snapshot()) {
        p->SetLayer(iLayer);
        p->RePaint();
    }
    for (JnDiagramNode* p : SelectedNodes.Snapshot()) {
        p->SetLayer(iLayer);
        p->RePaint();
    }
    // The target layer may be inactive, and shapes there may not stay selected.
    DeselectInactive();
}

// ---- stacking ----

int JnWinDiagram::iStackOf(const JnWinGraphBox* pShape) const
{
    // The levels from bottom to top are nodes from 0, nodes under a selected top node from 1000,
    // links at 2000, selected links at 3000 and the focused node from 4000.
    if (const auto* pLink = dynamic_cast<const JnDiagramLink*>(pShape)) return pLink->fSelected ? 3000 : 2000;
    const auto* pNode = dynamic_cast<const JnDiagramNode*>(pShape);
    if (!pNode) return 0;
    // A sub-node is stacked with its parent, just above it.
    int iBase = 0;
    // The walk up the parents lets a sub-node share its ancestors' level. Selection counts only on
    // the topmost node, focus on any node of the chain. A sub-node of depth 2 under a selected
    // parent gets 1002, and 4002 if the parent has the focus.
    for (const JnDiagramNode* p = pNode; p; p = p->pkGetParent()) {
        if (p == pFocusShape && p->fFound) iBase = std::max(iBase, 4000);
        if (!p->pkGetParent() && p->fSelected) iBase = std::max(iBase, 1000);
    }
    // The limit of 999 keeps a deep node from reaching the next level.
    return iBase + std::min(pNode->iGetDepth(), 999);
}

// The sub-nodes follow because their stack value depends on the flags of their ancestors.
void JnWinDiagram::Restack(JnDiagramNode* pNode)
{
    if (!pNode) return;
    pNode->SyncItem();
    for (JnDiagramNode* p : pNode->SubNodes) Restack(p);
}

void JnWinDiagram::ShowBand(const Rectangle& r)
{
    QGraphicsScene* pScene = pkGetScene();
    if (!pScene) return;
    // The item is made at first use and kept for later bands. Pen width 0 gives a line one pixel
    // wide at any zoom, and the value 10000 lies above everything iStackOf returns.
    if (!m_pBand) {
        m_pBand = std::make_unique<QGraphicsRectItem>();
        m_pBand->setPen(QPen(Qt::black, 0, Qt::DotLine));
        m_pBand->setBrush(Qt::NoBrush);
        m_pBand->setZValue(10000);
        pScene->addItem(m_pBand.get());
    }
    m_pBand->setRect(r.Left(), r.Top(), r.Width(), r.Height());
    // A rectangle with neither width nor height hides the band; a band dragged along a straight
    // line stays visible.
    m_pBand->setVisible(r.Width() != 0 || r.Height() != 0);
}

// An element is in use while it is chosen for creating nodes or links, or while a shape in
// m_shapes has it. The search goes through m_shapes, not through the lists of nodes and links.
int JnWinDiagram::fUsesElem(const JnDiagramElem* pElem)
{
    if (!pElem) return 0;
    if (pkGetCreateNodeElem() == pElem || pkGetCreateLinkElem() == pElem) return 1;
    for (JnWinGraphBox* pShape : m_shapes) {
        if (auto* pNode = dynamic_cast<JnDiagramNode*>(pShape); pNode && pNode->pkGetElem() == pElem) return 1;
        if (auto* pLink = dynamic_cast<JnDiagramLink*>(pShape); pLink && pLink->pkGetElem() == pElem) return 1;
    }
    return 0;
}

void JnWinDiagram::ShowPlacementImage(int fShow, int x, int y)
{
    QGraphicsScene* pScene = pkGetScene();
    if (!pScene) return;
    if (!m_pPlacement) {
        Bitmap image(kBmpDiagramPlacement);
        // Magenta marks the background of the image and takes the window colour. This happens
        // once, when the item is made.
        image.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_WINDOW));
        m_pPlacement = std::make_unique<QGraphicsPixmapItem>(QPixmap::fromImage(image.Image()));
        m_pPlacement->setZValue(10001);
        m_pPlacement->setVisible(false);
        pScene->addItem(m_pPlacement.get());
    }
    // The cross stands four pixels in from the image's top left.
    m_pPlacement->setPos(x - 4, y - 4);
    m_pPlacement->setVisible(fShow != 0);
}

// ---- display ----

void JnWinDiagram::LoadDisplay(int fFreeUndo)
{
    SetWindowCaption();
    JnObj* pObj = pkGetObject();
    // When the diagram's object is gone there is nothing to show. The close message is posted, not
    // sent, so the window closes after this method has returned.
    if (pObj && !pObj->fIsStored()) {
        RyGetModalService()->MessageBox(RyResText(kTxtDiagramObjectDeleted), RyResText(kTxtDiagramClosing),
                                        MB_OK | MB_ICONINFORMATION, this);
        PostMessage(WM_CLOSE);
        return;
    }
    LONG l = 0;
    // A property that cannot be read and one that is 0 both leave the option off.
    fShowLinkNames = pDiagramProps->fGetPropertyValue(1, l) && l;
    l = 0;
    fShowMeanings = pDiagramProps->fGetPropertyValue(2, l) && l;
    l = 0;
    fAlwaysShowSubNodes = pDiagramProps->fGetPropertyValue(3, l) && l;
    l = 0;
    fColorLayers = pDiagramProps->fGetPropertyValue(4, l) && l;
    {
        // The index lives only for this block, so it is gone before the undo shapes are freed
        // below.
        const NodeIndexScope index(this);
        for (JnDiagramNode* p : Nodes.Snapshot()) {
            // Refreshing or removing one node can take others off the list, and the snapshot still
            // holds those.
            if (!Nodes.Contains(p)) continue;
            // Nodes brought in by an expansion are neither checked nor refreshed here.
            if (p->fAddedAsResolvedKey || p->fAddedAsVirtualAttr || p->fAddedByShowScoped ||
                p->fAddedAsInheritedSubNode)
                continue;
            if (p->fIsValid()) {
                p->Refresh();
            } else {
                // The node leaves both lists before RemoveNode runs, so neither still refers to it
                // during or after that call.
                Nodes.Remove(p);
                SelectedNodes.Remove(p);
                p->RemoveNode(0, 0, 0);
            }
        }
    }
    DeselectAll();
    Update();
    if (fFreeUndo) FreeUndoShapes();
    // Runs before SetPageLayout, which is given the page counts that may have been raised here.
    GrowPagesToFit();
    SetPageLayout(0, 0, static_cast<int>(lPagesAcross), static_cast<int>(lPagesDown), fPortrait);
    CheckPaper();
    if (fLayoutChanged) SetChanged();
}

// Repeats the expansions of the nodes with a new query store. The items are synchronised in one
// pass at the end, when sub-nodes have stopped coming and going.
void JnWinDiagram::RefreshNodes(int fLoading)
{
    NewQueryClient();
    // The expansions add and hide sub-nodes, which enter and leave the list on the way.
    for (JnDiagramNode* p : Nodes.Snapshot()) {
        if (!Nodes.Contains(p)) continue;
        if (p->fResolvedKeysShown) p->RefreshResolvedKeys();
        if (p->fVirtualAttrsShown) p->RefreshVirtualAttributes();
        if (p->fInheritedSubNodesShown) p->RefreshInheritedSubNodes();
        // A depth of 0 means no scoped expansion; -1 is the one negative value that asks for it.
        if (p->cScopedDepth > 0 || p->cScopedDepth == -1) {
            const int fExplicit = p->fScopedSetExplicitly;
            // While loading, the flag is held at 0 for the length of RefreshScoped and then put
            // back, so loading does not change what the node remembers.
            if (fLoading) p->fScopedSetExplicitly = 0;
            p->RefreshScoped();
            p->fScopedSetExplicitly = fExplicit;
        }
        if (fAlwaysShowSubNodes && p->fHasHiddenSubNodes()) p->ShowSubNodes();
        if (fAutoLayout) p->AutoLayout();
    }
    for (JnDiagramNode* p : Nodes) p->SyncItem();
    for (JnDiagramLink* p : Links) p->SyncItem();
    Update();
}

// pQueryStore is taken from the client and has to be fetched again whenever the client is
// replaced, because the old client is destroyed by the assignment.
void JnWinDiagram::NewQueryClient()
{
    m_pQueryClient = std::make_unique<RyQueryStoreClient>(1);
    pQueryStore = m_pQueryClient->GetQueryStore();
}

// Raises the page counts until the shown shapes fit, and does not lower them. Only the right and
// bottom edges matter, as the pages start at 0.
void JnWinDiagram::GrowPagesToFit()
{
    int R = 0, B = 0;
    for (JnDiagramNode* p : Nodes)
        if (fNodeShown(p)) {
            R = std::max(R, p->BoundingBox().Right());
            B = std::max(B, p->BoundingBox().Bottom());
        }
    for (JnDiagramLink* p : Links)
        if (p->fIsShown() && p->fIsVisible()) {
            R = std::max(R, Extent(p).Right());
            B = std::max(B, Extent(p).Bottom());
        }
    // The added page covers the remainder: with pages 800 wide, a right edge of 1599 needs 2 pages
    // and one of 1600 already 3. A page size of 0 keeps the present count and avoids a division by
    // zero.
    const long lAcross = lPageWidthPx > 0 ? R / lPageWidthPx + 1 : lPagesAcross;
    const long lDown = lPageHeightPx > 0 ? B / lPageHeightPx + 1 : lPagesDown;
    if (lAcross <= lPagesAcross && lDown <= lPagesDown) return;
    lPagesAcross = std::max(lPagesAcross, lAcross);
    lPagesDown = std::max(lPagesDown, lDown);
    UpdateCanvasSize();
}

// Does nothing without a main frame or an editor for this window. Comments and objects that are
// not stored are left out, so the editor may be given an empty list.
void JnWinDiagram::ShowSelectionInModelEditor()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnTripleEditor* pEditor = pFrame ? pFrame->pkFindInspector(this) : nullptr;
    if (!pEditor) return;
    JnContainer<JnObj> objects;
    for (JnDiagramNode* p : SelectedNodes)
        if (!p->fIsComment() && p->pkGetObject() && p->pkGetObject()->fIsStored()) objects.AddToTail(p->pkGetObject());
    pEditor->ShowObjects(objects);
}

LONG JnWinDiagram::AnswerQuery(LONG lCode, const char* pszName)
{
    // Without a name only the default sizes can be asked for, 1002 for the width and 1003 for the
    // height; any other code gives -1.
    if (!pszName) {
        if (lCode == 1002) return lDefaultNodeWidth;
        if (lCode == 1003) return lDefaultNodeHeight;
        return -1;
    }
    // At most 127 characters of the name are used.
    const std::string strName(pszName, strnlen(pszName, 127));
    // The shortened name is compared whole, so a node with a name longer than 127 characters is
    // not found. An unknown name gives -1.
    JnDiagramNode* pNode = pFindNodeByName(strName.c_str());
    if (!pNode) return -1;
    const Rectangle r = pNode->BoundingBox();
    switch (lCode) {
    case 1000: return r.Left();
    case 1001: return r.Top();
    case 1002: return r.Width();
    // 1003 is answered here, and so is any other code once the node is found.
    default: return r.Height();
    }
}
