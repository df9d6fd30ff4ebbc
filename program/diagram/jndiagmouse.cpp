// The diagram window under the mouse: clicks that select and toggle shapes, drags of the
// selected nodes, of a part of the selected link or of a band on a grid of 8, the pointer
// that follows what lies under the mouse, double clicks that open editors, and the node
// operations a drag of nodes is made of.
#include "program/diagram/jndiagframe.h"

#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobjchain.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QGraphicsView>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The node popup's Show All Sub-Nodes command: added at run time, in no menu of the resources.

void Beep() { RyGetModalService()->Beep(); }

// Takes two opposite corners in whatever order they come, as a drag may run up or to the left:
// (40, 8) and (16, 24) give left 16, top 8, right 40, bottom 24.
Rectangle Normalised(int x1, int y1, int x2, int y2)
{
    return Rectangle(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Shared edges count as inside, so a sub-node may lie flush against its parent's border.
int fInside(const Rectangle& inner, const Rectangle& outer)
{
    return inner.Left() >= outer.Left() && inner.Top() >= outer.Top() && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// Widened before multiplying because fIsBadPlacement takes nine times an area: 32000 x 32000 x 9
// is 9,216,000,000, more than 32 bits hold.
long long Area(const Rectangle& r) { return static_cast<long long>(r.Width()) * r.Height(); }
} // namespace

// ---- events ----

void JnWinDiagram::MouseButtonDn(MouseEvt& evt)
{
    JnWinDiagFrame::MouseButtonDn(evt);
    fMouseDown = 1;
    SetFocus();
    // fMouseDown is already set here, so a Shift press still lets MouseDrag work; it only leaves
    // the selection alone and skips the 8-unit threshold of BeginPress.
    if (eDragKind || evt.isShift()) return;
    const int x = evt.GetPos().x(), y = evt.GetPos().y();
    if (evt.isRightButton() && evt.isCtrl()) return;
    const int fAdd = evt.isRightButton() ? 0 : evt.isCtrl();
    if (!evt.isRightButton()) BeginPress(x, y);
    // Shapes already selected win over others at the same point, and links win over nodes. A press
    // on overlapping shapes thus keeps hold of what the user picked before.
    if (JnDiagramLink* pLink = pFindSelectedLinkAt(x, y) ? pFindSelectedLinkAt(x, y) : pFindLinkAt(x, y))
        ClickLink(x, y, pLink, 0, fAdd);
    else if (JnDiagramNode* pNode = pFindSelectedNodeAt(x, y) ? pFindSelectedNodeAt(x, y) : pFindNodeAt(x, y))
        ClickNode(x, y, pNode, fAdd, 0);
    else
        ClickBackground(x, y, 0, 0, 0);
    // Runs after the click has changed the selection, since the hover kind depends on what is
    // selected.
    MouseMove(evt);
    ShowSelectionStatus();
}

void JnWinDiagram::MouseButtonUp(MouseEvt& evt)
{
    JnWinDiagFrame::MouseButtonUp(evt);
    // A release whose press did not reach this window is ignored.
    if (!fMouseDown) return;
    fMouseDown = 0;
    // The press has already selected the shape; the release of the right button repeats the hit
    // test and opens the popup.
    if (evt.Message() == WM_RBUTTONUP) {
        const int x = evt.GetPos().x(), y = evt.GetPos().y();
        if (JnDiagramLink* pLink = pFindSelectedLinkAt(x, y) ? pFindSelectedLinkAt(x, y) : pFindLinkAt(x, y))
            ClickLink(x, y, pLink, 1, 0);
        else if (JnDiagramNode* pNode = pFindSelectedNodeAt(x, y) ? pFindSelectedNodeAt(x, y) : pFindNodeAt(x, y))
            ClickNode(x, y, pNode, 0, 1);
        else
            ClickBackground(x, y, 1, 0, 0);
    } else if (evt.Message() == WM_LBUTTONUP) {
        // Works on a copy of the selection. EndDrag either stores the new place or puts the old
        // one back, and all the nodes are settled before the first is redrawn.
        if (eDragMode == 4) {
            const std::vector<JnDiagramNode*> selected = SelectedNodes.Snapshot();
            for (JnDiagramNode* p : selected) p->EndDrag();
            for (JnDiagramNode* p : selected) p->InvalidateTree();
        }
        if (eDragMode == 4 || eDragMode == 5 || eDragMode == 7) SetChanged();
    }
    // Must follow EndDrag, which reads fNoGo and eDragKind; both are zeroed here. A band makes its
    // selection in this call, so the status is shown afterwards.
    ResetDrag();
    ShowSelectionStatus();
}

void JnWinDiagram::MouseDrag(MouseEvt& evt)
{
    JnWinDiagFrame::MouseDrag(evt);
    if (!fMouseDown) return;
    // Only a left drag without Ctrl moves anything; otherwise just the pointer follows.
    if (!evt.isLeftButton() || evt.isCtrl()) {
        MouseMove(evt);
        return;
    }
    int x = evt.GetPos().x(), y = evt.GetPos().y();
    // Points beyond the pages are dropped, so the drag stays at its last step until the mouse
    // comes back.
    if (x < 0 || y < 0 || x > lPagesAcross * lPageWidthPx || y > lPagesDown * lPageHeightPx) return;
    if (fDragPending) {
        // Small movements during a click do not start a drag. After a press at (100, 100), (105,
        // 100) is ignored and (110, 100) starts it.
        if (mod(ptLast, Point(x, y)) < 8) return;
        // The drag begins at the press point, not at the current one, so that BeginDrag and the
        // corner test see what lay under the button when it went down.
        x = ptLast.x();
        y = ptLast.y();
        fDragPending = 0;
    }
    // On a read-only diagram the mode stays 0, and the switch below answers with a beep.
    if (eDragMode == 0) BeginDrag(x, y);
    switch (eDragMode) {
    case 4: DragNodesTo(x, y); break;
    case 5: DragLinkTo(x, y); break;
    case 7: StretchBand(x, y); break;
    default: Beep(); break;
    }
    // Tested after the step, because the step is what moves rcBand.
    if ((eDragMode == 4 || eDragMode == 7) && fIsOutsideCanvas(rcBand)) fNoGo = 1;
    SetPointerKind(eDragKind);
    // Updated last: the steps above measure their movement from the previous point and return
    // early when the grid point is unchanged.
    ptLast = SnapGrid(Point(x, y), 8);
}

void JnWinDiagram::MouseMove(MouseEvt& evt)
{
    if (fIsReadOnly()) return;
    const int x = evt.GetPos().x(), y = evt.GetPos().y();
    eHoverKind = 0;
    if (!SelectedNodes.fIsEmpty()) HoverNode(x, y);
    // The link test comes second, so over a selected link its result replaces the node's, even
    // when that result is 0.
    if (!SelectedLinks.fIsEmpty()) HoverLink(x, y);
    // The kind latched by a running drag beats whatever the mouse passes over.
    SetPointerKind(eDragKind ? eDragKind : eHoverKind);
}

void JnWinDiagram::MouseDblClk(MouseEvt& evt)
{
    // The focus goes even when the double click is then refused.
    ClearFocus();
    if (evt.Message() != WM_LBUTTONDBLCLK || evt.isCtrl() || evt.isShift() || fIsReadOnly() || eDragKind) return;
    const int x = evt.GetPos().x(), y = evt.GetPos().y();
    if (JnDiagramLink* pLink = pFindLinkAt(x, y)) {
        JnTriple* pTriple = pLink->pkGetTriple();
        // The link's editor opens only for a visible triple on an active layer, with the link
        // qualified and not inherited; a link without a triple beeps.
        if (pTriple && pTriple->fIsVisible(0, nullptr) && pLink->fIsLayerActive() && pLink->fIsQualified() &&
            !pLink->fIsInherited())
            pLink->Edit();
        else
            Beep();
        // A link that was hit ends the search even when it only beeped, so a node below it is not
        // opened.
        return;
    }
    if (JnDiagramNode* pNode = pFindNodeAt(x, y)) {
        // A comment edits itself. Other nodes need an active layer and a stored object, and it is
        // the object that opens its diagram. An empty spot does nothing.
        if (pNode->fIsComment())
            pNode->Edit();
        else if (pNode->fIsLayerActive() && pNode->pkGetObject() && pNode->pkGetObject()->fIsStored())
            pNode->pkGetObject()->EditDiagram();
        else
            Beep();
    }
}

// ---- the drag ----

void JnWinDiagram::BeginPress(int x, int y)
{
    ptLast = Point(x, y);
    fDragPending = 1;
}

void JnWinDiagram::BeginDrag(int x, int y)
{
    if (fIsReadOnly()) return;
    // Only selected shapes are looked for. MouseButtonDn has already selected what was pressed, so
    // an unselected shape can be pressed and dragged in one movement; where no selected shape is
    // found a band starts.
    if (JnDiagramLink* pLink = pFindSelectedLinkAt(x, y)) {
        pDragLink = pLink;
        eDragMode = 5;
    } else if (pFindSelectedNodeAt(x, y)) {
        eDragMode = 4;
        BeginMove(x, y);
    } else {
        eDragMode = 7;
        BeginBand(x, y);
    }
}

void JnWinDiagram::BeginMove(int x, int y)
{
    // Starting from a grid point makes the later movements multiples of 8. The outline starts as
    // the box of the whole selection.
    ptLast = SnapGrid(Point(x, y), 8);
    rcBand = GetSelectionRect();
}

void JnWinDiagram::BeginResize(int x, int y, int cx, int cy)
{
    // BeginMove sets ptLast and the outline; the anchor is then the fixed corner from which
    // StretchBand draws the new outline.
    BeginMove(x, y);
    ptAnchor = Point(cx, cy);
}

void JnWinDiagram::BeginBand(int x, int y)
{
    // The anchor is the exact press point and the band starts with no extent.
    ptAnchor = ptLast = Point(x, y);
    rcBand = Rectangle(x, y, x, y);
}

void JnWinDiagram::DragNodesTo(int x, int y)
{
    // Started afresh at every step, so nodes brought back to a good place lose the no-go mark that
    // DragNode set earlier.
    fNoGo = fIsReadOnly();
    for (JnDiagramNode* p : SelectedNodes.Snapshot()) p->DragNode(x, y);
    const Point snapped = SnapGrid(Point(x, y), 8);
    // Must come after the nodes' own step: in the first step of a drag it is DragNode that sets
    // eDragKind, which decides here whether the outline moves or stretches.
    if (eDragKind == 2)
        MoveBand(snapped.x(), snapped.y());
    else
        StretchBand(snapped.x(), snapped.y());
}

void JnWinDiagram::DragLinkTo(int x, int y)
{
    if (pDragLink) pDragLink->Drag(x, y);
}

void JnWinDiagram::StretchBand(int x, int y)
{
    if (Point(x, y) == ptLast) return;
    // DrawBand is a toggle. An outline still showing has to be taken away first, or the call below
    // would hide it instead of drawing the new one.
    if (fBandShown) DrawBand();
    rcBand = Normalised(ptAnchor.x(), ptAnchor.y(), x, y);
    DrawBand();
}

void JnWinDiagram::MoveBand(int x, int y)
{
    if (Point(x, y) == ptLast) return;
    if (fBandShown) DrawBand();
    // The outline shifts by the same grid distance as the nodes: from ptLast (104, 96) to (112,
    // 96) both its left and right edges gain 8.
    const int dx = x - ptLast.x(), dy = y - ptLast.y();
    rcBand = Rectangle(rcBand.Left() + dx, rcBand.Top() + dy, rcBand.Right() + dx, rcBand.Bottom() + dy);
    DrawBand();
}

void JnWinDiagram::DrawBand()
{
    if (fBandShown) {
        ShowBand(Rectangle());
        fBandShown = 0;
        return;
    }
    ShowBand(Rectangle(rcBand.Left(), rcBand.Top() + 1, rcBand.Right(), rcBand.Bottom() + 1));
    fBandShown = 1;
}

void JnWinDiagram::ResetDrag()
{
    // The link is told of its new path once, at the end of the drag, and then let go.
    if (pDragLink) {
        pDragLink->OnPathChanged();
        pDragLink->Invalidate();
        pDragLink = nullptr;
    }
    if (fBandShown) DrawBand();
    // Has to run before the mode is zeroed in the next line.
    if (eDragMode == 7) SelectInBand();
    fNoGo = eDragMode = eDragKind = eHoverKind = fDragPending = fBandShown = 0;
    // Comes after fNoGo is cleared, as the no-go pointer would otherwise stay.
    SetPointerKind(0);
}

int JnWinDiagram::fIsOutsideCanvas(const Rectangle& r) const
{
    // A box that just touches the border is still on the canvas: a right edge equal to
    // lCanvasWidth passes.
    return r.Right() > lCanvasWidth || r.Left() < 0 || r.Bottom() > lCanvasHeight || r.Top() < 0;
}

int JnWinDiagram::fIsBadPlacement(JnDiagramNode* pNode)
{
    // Gives the first reason found to refuse the node's present place. DragNode calls it after
    // each step, and EndDrag puts the nodes back if the last step was refused.
    if (!pNode->fSubNodesInside() || !pNode->fInsideParent()) return 1;
    const Rectangle r = pNode->BoundingBox();
    if (fIsOutsideCanvas(r)) return 1;
    // Nodes holds sub-nodes as well as top-level nodes, so the loop also compares parents to keep
    // to true siblings.
    const JnShapeList<JnDiagramNode>* pSiblings = pNode->pkGetParent() ? &pNode->pkGetParent()->SubNodes : &Nodes;
    for (JnDiagramNode* p : *pSiblings) {
        // Nodes in the same drag are left out, since they may not have taken this step yet.
        if (p == pNode || p->pkGetParent() != pNode->pkGetParent() || p->fDragging || !p->fIsShown() ||
            !p->fIsVisible())
            continue;
        const Rectangle o = p->BoundingBox();
        if (!Overlap(r, o)) continue;
        const Rectangle u(std::min(r.Left(), o.Left()), std::min(r.Top(), o.Top()), std::max(r.Right(), o.Right()),
                          std::max(r.Bottom(), o.Bottom()));
        // The union equals one of the boxes exactly when that box contains the other, identical
        // boxes included.
        if (u == r || u == o) return 1;
        const Rectangle i(std::max(r.Left(), o.Left()), std::max(r.Top(), o.Top()), std::min(r.Right(), o.Right()),
                          std::min(r.Bottom(), o.Bottom()));
        // Both extents are tested because two negative ones would multiply to a positive area.
        const long long lCommon = i.Width() > 0 && i.Height() > 0 ? Area(i) : 0;
        // Two 240 by 160 nodes set 8 apart sideways have a union of 39680, nine tenths of it
        // 35712, and share 37120: refused. Two 72 by 48 nodes set 8 apart share 3072 against 3456
        // and pass.
        if (Area(u) * 9 / 10 <= lCommon) return 1;
    }
    return 0;
}

void JnWinDiagram::HoverNode(int x, int y)
{
    JnDiagramNode* pNode = pFindSelectedNodeAt(x, y);
    if (!pNode) return;
    // A corner offers resizing only while one node is selected, matching DragNode, which moves a
    // larger selection wherever it is gripped.
    eHoverKind = SelectedNodes.iCount() == 1 && pNode->HitCorner(x, y) ? 1 : 2;
}

void JnWinDiagram::HoverLink(int x, int y)
{
    JnDiagramLink* pLink = pFindSelectedLinkAt(x, y);
    if (!pLink) return;
    // The order settles overlaps: a segment's middle comes before the label, and the label before
    // a point. Links drawn as rectangles offer none of these.
    if (pLink->pkGetElem() && pLink->pkGetElem()->IsRect())
        eHoverKind = 0;
    else if (pLink->iFindSegmentMid(x, y) >= 0)
        eHoverKind = 1;
    else if (pLink->fHitLabel(x, y))
        eHoverKind = 3;
    else if (pLink->iFindPoint(x, y) >= 0)
        eHoverKind = 2;
    else
        eHoverKind = 0;
}

void JnWinDiagram::SetPointerKind(int iKind)
{
    Pointer* pPointer = AppPointer;
    // The no-go state hides the kind of drag until a step clears it.
    if (fNoGo)
        pPointer = AppNoGoPointer;
    else if (iKind == 1)
        pPointer = AppReSizePointer;
    else if (iKind == 2)
        pPointer = AppMovePointer;
    else if (iKind == 3)
        pPointer = AppTextMovePointer;
    // Changing only on a difference avoids setting the same pointer again at every mouse move.
    if (pPointer && pPointer != GetPointer()) ChangePointer(pPointer);
}

// ---- clicks ----

void JnWinDiagram::ClickNode(int x, int y, JnDiagramNode* pNode, int fAdd, int fPopup)
{
    if (fPopup) {
        PopupNode(x, y, pNode);
        return;
    }
    if (!pNode->fSelected) {
        SelectNode(pNode, fAdd);
    } else if (fAdd) {
        DeselectNode(pNode, 1);
    } else {
        // A click inside a selected node goes one level down, to the first shown sub-node under
        // the point. Without this the parent, found first as a selected node, would keep its
        // sub-nodes out of reach.
        for (JnDiagramNode* pSub : pNode->SubNodes)
            if (pSub->fIsShown() && pSub->HitTest(Point(x, y))) {
                DeselectNode(pNode, 1);
                SelectNode(pSub, 0);
                break;
            }
    }
}

void JnWinDiagram::ClickLink(int x, int y, JnDiagramLink* pLink, int fPopup, int fAdd)
{
    if (fPopup) {
        PopupLink(x, y, pLink);
        return;
    }
    // A plain click on a selected link changes nothing, so a drag can start from it.
    if (!pLink->fSelected)
        SelectLink(pLink, fAdd);
    else if (fAdd)
        DeselectLink(pLink, 1);
}

void JnWinDiagram::ClickBackground(int x, int y, int fPopup, int, int fShift)
{
    ptLastClick = Point(x, y);
    if (fPopup) {
        // The popup opens only on the canvas, borders included.
        if (x < 0 || y < 0 || x > lCanvasWidth || y > lCanvasHeight)
            Beep();
        else
            TrackPopup(pkGetPopup(SelectedNodes.fIsEmpty() ? 3 : 5), x, y);
    } else if (!fShift) {
        DeselectAll();
        ClearFocus();
    }
    // The popup's shapes are forgotten once it has closed, so a later command cannot act on a node
    // that is gone.
    pPopupSingleNode = nullptr;
    pPopupShape = nullptr;
}

// ---- popups ----

Menu* JnWinDiagram::pkGetPopup(int iPos)
{
    // The menu is loaded once and kept, so items added to its submenus are still there the next
    // time.
    if (!m_pPopupMenu) m_pPopupMenu = std::make_unique<Menu>(ResID(kMenuDiagramPopups));
    return m_pPopupMenu->isLoaded() ? m_pPopupMenu->GetSubMenu(iPos) : nullptr;
}

void JnWinDiagram::TrackPopup(Menu* pMenu, int x, int y)
{
    // Kept in canvas units for the commands, and set even when there is no menu to show; only the
    // menu itself needs the screen point.
    ptPopup = Point(x, y);
    if (!pMenu) return;
    Point screen(x, y);
    if (QGraphicsView* pView = pkGetView()) {
        const QPoint global = pView->viewport()->mapToGlobal(pView->mapFromScene(QPointF(x, y)));
        screen = Point(global.x(), global.y());
    }
    pMenu->TrackPopup(this, screen);
}

std::vector<JnObj*> JnWinDiagram::FindGoToObjects(JnDiagramNode* pNode)
{
    // A diagram related by several visible triples is listed once for each of them.
    std::vector<JnObj*> objects;
    JnObj* pObj = pNode ? pNode->pkGetObject() : nullptr;
    if (!pObj) return objects;
    auto fnIsDiagram = [](JnObj* p) { return p && p->fIsStored() && p->pkGetObjType() == pk_TYPE_Diagram; };
    for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsVisible(0, nullptr) && fnIsDiagram(p->pobjGetTarget())) objects.push_back(p->pobjGetTarget());
    for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        // Only triples that end at the object count here; those that start from it were taken in
        // the first loop.
        if (pTriple && pTriple->pobjGetTarget() == pObj && pTriple->fIsVisible(0, nullptr) &&
            fnIsDiagram(pTriple->pobjGetSource()))
            objects.push_back(pTriple->pobjGetSource());
    }
    return objects;
}

void JnWinDiagram::PopupNode(int x, int y, JnDiagramNode* pNode)
{
    pPopupShape = pNode;
    // Null unless exactly one node and no link is selected; the choice of popup below depends on
    // it.
    pPopupSingleNode = SelectedNodes.iCount() == 1 && SelectedLinks.fIsEmpty() ? SelectedNodes.pkFirst() : nullptr;
    Menu* pMenu = nullptr;
    if (!pPopupSingleNode || !pPopupSingleNode->fIsLayerActive()) {
        // The canvas popup.
    } else if (!pNode->fSelected) {
        if (!pNode->fIsComment() && !pPopupSingleNode->fIsComment()) pMenu = pkGetPopup(1);
    } else if (!pNode->fIsComment()) {
        pMenu = pkGetPopup(0);
        // The kept menu is first cut back to its 13 own items. Deleting at index 13 again and
        // again removes what an earlier popup appended, as the rest move up.
        if (pMenu) {
            while (pMenu->GetItemCount() > 13) pMenu->DeleteItemAt(13);
            if (pNode->fHasHiddenSubNodes()) {
                pMenu->AppendSeparator();
                pMenu->AppendItem(kCmdDiagShowAllSubNodes, RyResText(kTxtShowAllSubNodes));
            }
            GoToObjects = FindGoToObjects(pNode);
            m_pGoToMenu.reset();
            if (!GoToObjects.empty()) {
                auto pGoTo = std::make_unique<Menu>();
                char szName[JnObj::kNameBufLen];
                // Only the first items have a command.
                if (GoToObjects.size() > kGoToItems) GoToObjects.resize(kGoToItems);
                // The command number carries the index: the third diagram gets 7402, and with 25
                // items the last is 7424. GoToObjects must therefore keep this order while the
                // menu is up.
                for (size_t i = 0; i < GoToObjects.size(); ++i)
                    pGoTo->AppendItem(kGoToFirst + static_cast<int>(i), GoToObjects[i]->pszName(szName, 0, nullptr));
                pMenu->AppendSeparator();
                pMenu->AppendItem(pGoTo.release(), RyResText(kTxtGoTo));
            }
        }
    } else {
        pMenu = pkGetPopup(4);
    }
    if (pMenu)
        TrackPopup(pMenu, x, y);
    else
        PopupAt(x, y);
    // If a command from the popup has left a node waiting to be placed, it is made here, under the
    // node that was clicked.
    if (fPlacingNode) PlaceNewNode(x, y, pNode);
    pPopupSingleNode = nullptr;
    pPopupShape = nullptr;
}

void JnWinDiagram::PopupLink(int x, int y, JnDiagramLink* pLink)
{
    pPopupSingleNode = nullptr;
    pPopupShape = nullptr;
    // The link popup needs this link to be the whole selection and on an active layer; in other
    // cases the canvas popup opens.
    if (pLink->fIsLayerActive() && pLink->fSelected && SelectedLinks.iCount() == 1 && SelectedNodes.fIsEmpty())
        TrackPopup(pkGetPopup(2), x, y);
    else
        PopupAt(x, y);
}

void JnWinDiagram::PopupAt(int x, int y) { ClickBackground(x, y, 1, 0, 0); }

// ---- placing and linking ----

void JnWinDiagram::PlaceNewNode(int x, int y, JnDiagramNode* pParent)
{
    // The image marks the point while the new node asks for its object.
    ShowPlacementImage(1, x, y);
    JnDiagramNode* pNode = pkCreateNode(x, y, pParent, nullptr, nullptr, nullptr);
    // Cleared whether or not a node was made, so that the next popup does not place another.
    fPlacingNode = 0;
    ShowPlacementImage(0);
    AddAndSelectNode(pNode, pParent);
    RefreshAfterPlacing();
}

void JnWinDiagram::AddAndSelectNode(JnDiagramNode* pNode, JnDiagramNode* pParent)
{
    // No node was made: list and selection stay as they are.
    if (!pNode) return;
    AddNode(pNode);
    SelectNode(pNode, 0);
    pNode->Refresh();
    if (pParent) pParent->Refresh();
}

void JnWinDiagram::CreateLinkTo(int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo)
{
    JnDiagramElem* pElem = pkGetCreateLinkElem();
    if (!pElem) return;
    JnDiagramLink* pLink = pkCreateLink(pElem, x, y, pFrom, pTo, nullptr);
    if (!pLink) return;
    AddLink(pLink);
    // The link is added to the selection and its source node taken out, so linking several nodes
    // ends with the new links selected.
    SelectLink(pLink, 1);
    DeselectNode(pFrom, 1);
    FreeUndoShapes();
}

void JnWinDiagram::LinkSelectedNodesTo(JnDiagramNode* pTarget, int x, int y)
{
    fLinkPending = 0;
    // A copy is needed, because CreateLinkTo takes the source node out of SelectedNodes during the
    // loop.
    for (JnDiagramNode* p : SelectedNodes.Snapshot()) {
        if (!p->fIsShown()) continue;
        CreateLinkTo(x, y, p, pTarget);
        p->SpaceLinks(1);
        pTarget->SpaceLinks(1);
    }
}

// ---- the node's drag ----

void JnDiagramNode::DragNode(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!fDragging) {
        // The old bounds are saved once, before the first change of the drag.
        SaveOldBounds();
        for (JnDiagramNode* p : SubNodes) p->SaveOldBounds();
    }
    const Point s = SnapGrid(Point(x, y), 8);
    switch (pWindow->eDragKind) {
    case 1: DragResize(s.x(), s.y(), 0, 0); break;
    case 2: DragMove(s.x(), s.y()); break;
    case 0:
        // With no kind latched yet, this step chooses it: several nodes move, and a single one
        // resizes if gripped at a corner. The corner test uses the exact point, the movement the
        // grid point.
        if (pWindow->SelectedNodes.iCount() > 1) {
            DragMove(s.x(), s.y());
        } else if (const int n = HitCorner(x, y)) {
            const Point c = GetCorner(n);
            DragResize(s.x(), s.y(), c.x(), c.y());
        } else {
            DragMove(s.x(), s.y());
        }
        break;
    default: break;
    }
    if (pWindow->fIsBadPlacement(this)) pWindow->fNoGo = 1;
}

void JnDiagramNode::DragMove(int x, int y)
{
    JnWinDiagram* pWindow = pkGetWindow();
    // Sub-nodes follow their parent, except selected ones: DragNodesTo moves those itself, and
    // they would otherwise go 16 units for a step of 8.
    for (JnDiagramNode* p : SubNodes)
        if (!p->fSelected) p->DragMove(x, y);
    // The first step only notes the start position, for EndDrag to restore, and latches the kind;
    // movement begins with the next step.
    if (!fDragging) {
        ptDragStart = GetPosition();
        pWindow->eDragKind = 2;
        fDragging = 1;
        return;
    }
    if (Point(x, y) == pWindow->ptLast) return;
    const Point p = GetPosition();
    // Moves by the distance from the last point rather than to the grid, so a node off the grid
    // keeps its offset: x 203 becomes 211 after a step of 8.
    ChangePosition(Point(p.x() + x - pWindow->ptLast.x(), p.y() + y - pWindow->ptLast.y()));
    fMoved = 1;
    SyncItem();
}

void JnDiagramNode::DragResize(int x, int y, int cx, int cy)
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!fDragging) {
        ptDragStart = GetPosition();
        dimDragStart = GetSize();
        // This corner stays put for the whole drag while the opposite one follows the mouse.
        ptDragFixed = Point(cx, cy);
        pWindow->eDragKind = 1;
        fDragging = 1;
        pWindow->BeginResize(x, y, cx, cy);
        return;
    }
    if (Point(x, y) == pWindow->ptLast) return;
    SetRectFromCorners(ptDragFixed.x(), ptDragFixed.y(), x, y);
    fMoved = 1;
}

void JnDiagramNode::SetRectFromCorners(int x1, int y1, int x2, int y2)
{
    const Rectangle r = Normalised(x1, y1, x2, y2);
    // Too small a box is ignored and the node keeps its last good one. With the fixed corner at
    // (100, 100), (60, 80) gives 40 by 20 and is taken; (80, 88) gives 20 by 12 and is not.
    if (r.Width() < 32 || r.Height() < 16) return;
    ChangePosition(r.Origin());
    ChangeSize(r.Size());
    SyncItem();
}

void JnDiagramNode::MoveTo(int x, int y)
{
    const Point p = GetPosition();
    // Unselected sub-nodes shift by the same distance, at every depth, and so keep their place
    // within the parent.
    const int dx = x - p.x(), dy = y - p.y();
    for (JnDiagramNode* pSub : SubNodes)
        if (!pSub->fSelected) {
            const Point q = pSub->GetPosition();
            pSub->MoveTo(q.x() + dx, q.y() + dy);
        }
    ChangePosition(Point(x, y));
    fMoved = 1;
    // Stored at once, unlike in a drag, where EndDrag writes the position.
    fSetPropPair(*m_pProps, kPropPosition, x, y);
    SyncItem();
}

void JnDiagramNode::EndDrag()
{
    JnWinDiagram* pWindow = pkGetWindow();
    // These sub-nodes moved with their parent and are not in the window's selection, so nobody
    // else ends their drag. In a resize they did not move.
    if (pWindow->eDragKind == 2)
        for (JnDiagramNode* p : SubNodes)
            if (!p->fSelected) p->EndDrag();
    // The flag belongs to the window, so one badly placed node sends back all the dragged ones.
    if (pWindow->fNoGo) {
        if (!fDragging) return;
        if (pWindow->eDragKind == 1) ChangeSize(dimDragStart);
        ChangePosition(ptDragStart);
        SyncItem();
        return;
    }
    // A node that was gripped but did not move has nothing to store.
    if (!fMoved) return;
    const Point p = GetPosition();
    const Dimension d = GetSize();
    // The properties are written only for an accepted drag; a refused one leaves the stored values
    // untouched.
    fSetPropPair(*m_pProps, kPropPosition, p.x(), p.y());
    fSetPropPair(*m_pProps, kPropSize, d.Width(), d.Height());
    SpaceLinks(1);
}

void JnDiagramNode::InvalidateTree()
{
    Invalidate();
    SyncItem();
    for (JnDiagramNode* p : SubNodes) p->InvalidateTree();
}

// A top-level node has no parent to leave and passes.
int JnDiagramNode::fInsideParent() { return !m_pParent || fInside(BoundingBox(), m_pParent->BoundingBox()); }

int JnDiagramNode::fSubNodesInside()
{
    // A sub-node dragged together with this node may lag a step behind and is let through. In a
    // resize the sub-nodes stay still, so shrinking the node past one is refused.
    for (JnDiagramNode* p : SubNodes)
        if (!fInside(p->BoundingBox(), BoundingBox()) && !(p->fDragging && fDragging)) return 0;
    return 1;
}
