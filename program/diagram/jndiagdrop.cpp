// Dropping model objects onto a diagram: nodes of the diagram type's elements at the drop
// point, or sub-nodes of the node dropped on; an object already shown there is brought back.
#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"
#include "program/main/dialogs/jnwinfinddlg.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rylog.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/diagramdlgs.h"
#include "winbase/main/jnwindragndrop.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include <QGraphicsView>
#include <QWidget>

#include <cstring>

namespace {
// The drag kinds a diagram takes: model objects and query objects.
constexpr int kDragModelObjects = 1;
constexpr int kDragQueryObjects = 6;
// The drop point moves on by this much after each node placed.
constexpr int kDropStep = 16;
// The buffer given to fChooseDropElement must hold this many characters, the closing zero among
// them.
constexpr int kNameChars = 256;

// The node elements of the diagram type for the object type that fit under the parent.
std::vector<JnDiagramElem*> FittingElements(JnObjType* pType, JnDiagramType* pDiagramType, JnDiagramNode* pParent)
{
    std::vector<JnDiagramElem*> elems;
    if (!pType || !pDiagramType) return elems;
    JnObjType* pParentType = nullptr;
    if (pParent) {
        // A parent whose element or type is unknown takes nothing, as no verb could be matched
        // against it.
        pParentType = pParent->pkGetElem() ? pParent->pkGetElem()->pkGetType() : nullptr;
        if (!pParentType) return elems;
    }
    for (JnBasicObject* p : pDiagramType->Elems()) {
        auto* pElem = dynamic_cast<JnDiagramElem*>(p);
        if (!pElem || !pElem->IsNode() || pElem->pkGetType() != pType) continue;
        if (pParent) {
            JnVerb* pVerb = pElem->GetVerb();
            if (!pVerb || pVerb->pkGetSourceType() != pParentType) continue;
        }
        elems.push_back(pElem);
    }
    return elems;
}
} // namespace

int fElementFits(JnObjType* pType, JnDiagramType* pDiagramType, JnDiagramNode* pParent)
{
    return FittingElements(pType, pDiagramType, pParent).empty() ? 0 : 1;
}

// Leaves the chosen element name in pszName and returns 1, or returns 0 with an empty name. A
// single name is taken without a question; with several, the user picks one. No names, or an empty
// answer from the dialog, gives 0.
int fChooseDropElement(Window* pOwner, JnObj* pObj, char* pszName, const std::vector<std::string>& names,
                       JnQryObj* pQuery)
{
    if (!pszName) return 0;
    pszName[0] = '\0';
    if (!pObj && !pQuery) return 0;
    auto fnCopy = [pszName](const std::string& str) {
        std::strncpy(pszName, str.c_str(), kNameChars - 1);
        // strncpy writes no closing zero when the name fills the buffer, so the last character is
        // set here; a name of 300 characters keeps its first 255.
        pszName[kNameChars - 1] = '\0';
    };
    if (names.size() == 1) fnCopy(names.front());
    if (names.size() > 1) {
        char szObject[JnObj::kNameBufLen] = "";
        // A query object, when given, supplies the name shown in the question; pObj is read only
        // without one.
        const char* pszObject = pQuery ? pQuery->pszGetName(szObject) : pObj->pszName(szObject, 0, nullptr);
        Window* pOver = JnAppMainFrame() ? static_cast<Window*>(JnAppMainFrame()) : pOwner;
        JnWinGetDropTypeDialog dlg(pOver, pszObject ? pszObject : "", names);
        fnCopy(dlg.GetTypeName());
    }
    return pszName[0] != '\0';
}

// Goes from the window's client area over the screen to the view's viewport, then to the scene,
// which takes out both scrolling and zoom. Unscrolled at 200%, viewport point (300, 100) becomes
// canvas point (150, 50). Without a view the point comes back as it is.
Point JnWinDiagram::ClientToCanvas(POINT pt) const
{
    QGraphicsView* pView = pkGetView();
    if (!pView) return Point(pt.x, pt.y);
    const POINT screen = ClientToScreen(pt);
    const QPoint at = pView->viewport()->mapFromGlobal(QPoint(screen.x, screen.y));
    const QPointF scene = pView->mapToScene(at);
    return Point(static_cast<int>(scene.x()), static_cast<int>(scene.y()));
}

// One object that fits is enough for a yes. fDrop asks again before it acts and relies on a yes to
// mean that the list of drag objects exists.
int JnWinDiagram::fCanDrop(POINT pt)
{
    if (fIsReadOnly()) return 0;
    const Point at = ClientToCanvas(pt);
    // The canvas edges themselves still count as inside.
    if (at.x() < 0 || at.x() > lCanvasWidth || at.y() < 0 || at.y() > lCanvasHeight) return 0;
    JnDiagramNode* pParent = pFindNodeAt(at.x(), at.y());
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    if (!pDrags) return 0;
    JnDiagramType* pType = pkGetDiagramType();
    for (JnDragObject* pDrag : *pDrags) {
        const int iKind = pDrag->iGetType();
        if (iKind != kDragModelObjects && iKind != kDragQueryObjects) continue;
        for (JnObj* p : pDrag->rctGetData()) {
            if (!p) continue;
            // The list is typed for model objects, but for the query kind its pointers are query
            // objects, so the kind must be tested before the cast.
            JnObjType* pObjType =
                iKind == kDragModelObjects ? p->pkGetObjType() : reinterpret_cast<JnQryObj*>(p)->pkGetType();
            if (fElementFits(pObjType, pType, pParent)) return 1;
            // Dropped onto its own node, which it selects.
            if (pParent && iKind == kDragModelObjects && p == pParent->pkGetObject()) return 1;
        }
        // The first drag object of a kind the diagram takes decides alone; those of other kinds
        // were passed over above.
        return 0;
    }
    return 0;
}

int JnWinDiagram::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    const Point ptDrop = ClientToCanvas(pt);
    // The objects are gathered first, so that DropObjects handles them as one drop with one index
    // and one refresh at the end.
    std::vector<JnObj*> objects;
    for (JnDragObject* pDrag : *rkGetDragObjects()) {
        const int iKind = pDrag->iGetType();
        if (iKind != kDragModelObjects && iKind != kDragQueryObjects) continue;
        for (JnObj* p : pDrag->rctGetData()) {
            if (!p) continue;
            // A query object is turned into a model object here; one that yields none is left out
            // and the rest go on.
            JnObj* pObj = iKind == kDragModelObjects ? p : reinterpret_cast<JnQryObj*>(p)->pobjMakeReal(nullptr);
            if (pObj) objects.push_back(pObj);
        }
    }
    return DropObjects(objects, ptDrop, pFindNodeAt(ptDrop.x(), ptDrop.y()));
}

// Returns how many objects were placed or brought back. The index from object to nodes is built
// once, so that fReuseExistingNode need not walk all nodes for each object. ptDrop is this
// method's own copy, moved on by each node placed.
int JnWinDiagram::DropObjects(const std::vector<JnObj*>& objects, Point ptDrop, JnDiagramNode* pParent)
{
    JnDiagramType* pType = pkGetDiagramType();
    m_dropIndex.clear();
    for (JnDiagramNode* p : Nodes)
        if (p->pkGetObject()) m_dropIndex[p->pkGetObject()].push_back(p);
    m_fDropIndexed = 1;
    // What was selected before goes once; every object dropped stays selected.
    DeselectAll();
    int nDropped = 0, nPlaced = 0;
    // The element chosen for one object serves the following ones while their type stays the same.
    // With types A, A, B, A the choice is dropped before the first, third and fourth object. After
    // a cancelled question it is still null, so the next object asks again.
    JnDiagramElem* pChosen = nullptr;
    JnObjType* pLastType = nullptr;
    for (JnObj* pObj : objects) {
        if (!pObj) continue;
        if (pObj->pkGetObjType() != pLastType) pChosen = nullptr;
        pLastType = pObj->pkGetObjType();
        // DropObject returns 1 for a node brought back as well as for a new one; the node count
        // tells them apart, and only new nodes call for the refresh.
        const int iBefore = Nodes.iCount();
        nDropped += DropObject(pChosen, pObj, ptDrop, pType, pParent);
        if (Nodes.iCount() != iBefore) ++nPlaced;
    }
    // The index ends before the refresh, so none of its node pointers outlive the drop.
    m_fDropIndexed = 0;
    m_dropIndex.clear();
    // The display is made again once for the whole drop.
    if (nPlaced) RefreshAfterPlacing();
    return nDropped;
}

int JnWinDiagram::DropObject(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType,
                             JnDiagramNode* pParent)
{
    // Called on its own, it clears the selection itself. Inside DropObjects that was done once,
    // and doing it again would deselect the objects dropped just before.
    if (!m_fDropIndexed) DeselectAll();
    return pParent ? fDropIntoNode(pChosen, pObj, ptDrop, pType, pParent) : fDropTopLevel(pChosen, pObj, ptDrop, pType);
}

int JnWinDiagram::fDropTopLevel(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType)
{
    return fDropIntoNode(pChosen, pObj, ptDrop, pType, nullptr);
}

// Also serves the top level, with a null parent. An existing node is tried before a new one is
// made, and when that succeeds pChosen and ptDrop stay as they were.
int JnWinDiagram::fDropIntoNode(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType,
                                JnDiagramNode* pParent)
{
    if (!pObj) return 0;
    const std::vector<JnDiagramElem*> elems = FittingElements(pObj->pkGetObjType(), pType, pParent);
    // An existing node is looked for only where the object could be placed, or where it was
    // dropped on its own node, which needs no fitting element.
    if ((!elems.empty() || (pParent && pParent->pkGetObject() == pObj)) &&
        fReuseExistingNode(1, pObj, ptDrop.x(), ptDrop.y(), pParent))
        return 1;
    std::vector<std::string> names;
    for (JnDiagramElem* pElem : elems) names.emplace_back(pElem->pszGetName());
    const int fPlaced = fPlaceDroppedObject(pChosen, pObj, names, pType, ptDrop, pParent);
    // The nodes removed before can no longer come back by Undo.
    RemovedNodes.Clear();
    return fPlaced;
}

// Returns 1 when the object is already there and no new node is wanted. The node must have the
// same parent, so a node of the object elsewhere in the diagram does not count. Each match is
// brought back, not just the first.
int JnWinDiagram::fReuseExistingNode(int fShownOnly, JnObj* pObj, int x, int y, JnDiagramNode* pParent)
{
    if (!pObj) return 0;
    if (pParent && pParent->pkGetObject() == pObj) {
        SelectNode(pParent, 1);
        return 1;
    }
    std::vector<JnDiagramNode*> candidates;
    if (m_fDropIndexed) {
        auto it = m_dropIndex.find(pObj);
        if (it != m_dropIndex.end()) candidates = it->second;
    } else {
        for (JnDiagramNode* p : Nodes)
            if (p->pkGetObject() == pObj) candidates.push_back(p);
    }
    int fReused = 0;
    for (JnDiagramNode* pNode : candidates) {
        // The candidates may come from the index made when the drop began, so membership in Nodes
        // is tested before the pointer is followed.
        if (!Nodes.Contains(pNode) || pNode->pkGetObject() != pObj || pNode->pkGetParent() != pParent) continue;
        if (pParent && !pParent->SubNodes.Contains(pNode) && !pParent->HiddenSubNodes.Contains(pNode)) continue;
        if (pNode->fIsComment() || (fShownOnly && !pNode->fIsShown())) continue;
        // Set before the layer test: a node on a hidden layer gets only the message, yet still
        // counts as found and keeps a second node from being placed.
        fReused = 1;
        if (pNode->fIsLayerHidden()) {
            // Layers count from 0 inside and from 1 for the user, so layer 0 is named as 1.
            const std::string strText =
                Stringf(RyResText(kTxtNodeExistsOnLayer), pNode->rkGetText().c_str(), pNode->iGetLayer() + 1);
            RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtNodeAlreadyExists),
                                            MB_OK | MB_ICONINFORMATION, this);
            continue;
        }
        if (pParent) {
            pParent->HiddenSubNodes.Remove(pNode);
            pParent->SubNodes.Append(pNode);
            pParent->SaveOldBounds();
            pParent->RePaint();
        }
        pNode->Restore(1);
        SelectNode(pNode, 1);
        const Point at = SnapGrid(Point(x, y), 8);
        pNode->MoveTo(at.x(), at.y());
        // Measured after the move, since the new place may reach past the right or bottom edge of
        // the pages.
        const Rectangle r = pNode->BoundingBox();
        if (r.Right() > lCanvasWidth || r.Bottom() > lCanvasHeight) {
            GrowPagesToFit();
            UpdateCanvasSize();
        }
        pNode->RePaint();
        pNode->SpaceLinks(1);
    }
    return fReused;
}

// pChosen works both ways: set by an earlier object of the same type, it skips the question; null,
// it receives the element picked here. A cancelled question returns 0 and leaves it null.
int JnWinDiagram::fPlaceDroppedObject(JnDiagramElem*& pChosen, JnObj* pObj, const std::vector<std::string>& names,
                                      JnDiagramType* pType, Point& ptDrop, JnDiagramNode* pParent)
{
    if (names.empty() || !pType) return 0;
    if (!pChosen) {
        char szName[kNameChars] = "";
        if (!fChooseDropElement(this, pObj, szName, names, nullptr)) return 0;
        // Among the node elements of the object's type: a link element may share the name.
        for (JnDiagramElem* pElem : FittingElements(pObj->pkGetObjType(), pType, pParent))
            if (std::strcmp(pElem->pszGetName(), szName) == 0) {
                pChosen = pElem;
                break;
            }
        if (!pChosen) return 0;
    }
    JnDiagramNode* pNode = pkCreateNode(ptDrop.x(), ptDrop.y(), pParent, pChosen, nullptr, pObj);
    if (!pNode) return 0;
    AddNode(pNode);
    SelectNode(pNode, 1);
    pNode->Refresh();
    if (pParent) pParent->Refresh();
    // Keeps the index up to date, so that the same object met again later in this drop can find
    // the node just made.
    if (m_fDropIndexed) m_dropIndex[pObj].push_back(pNode);
    // The caller's point moves, so nodes do not cover each other fully: three objects placed from
    // (100, 40) land at (100, 40), (116, 56) and (132, 72).
    ptDrop = Point(ptDrop.x() + kDropStep, ptDrop.y() + kDropStep);
    // Without a drop under way (which refreshes once at its end) the display is made again now.
    if (!m_fDropIndexed) RefreshAfterPlacing();
    return 1;
}

void JnWinDiagram::RefreshAfterPlacing()
{
    // The selection is copied before the display is loaded again and put back afterwards. Contains
    // is asked first, so a pointer to a node or link that has gone is not followed.
    const std::vector<JnDiagramNode*> nodes = SelectedNodes.Snapshot();
    const std::vector<JnDiagramLink*> links = SelectedLinks.Snapshot();
    LoadDisplay(1);
    RefreshNodes(0);
    for (JnDiagramNode* p : nodes)
        if (Nodes.Contains(p) && !p->fSelected && p->fIsShown()) SelectNode(p, 1);
    for (JnDiagramLink* p : links)
        if (Links.Contains(p) && !p->fSelected && p->fIsShown()) SelectLink(p, 1);
}
