#include "panel/winedit/jnpnlelemdrop.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"

#include "repository/object/jnobj.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwindragndrop.h"

#include <memory>

namespace {
constexpr int kTypeField = 23;
constexpr int kTypeNeverMoved = 101;

// A move among the target's siblings: the same parent and type, or both of class 18 or 17.
bool fSiblingMove(JnPnlElem* pElem, JnPnlElem* pTarget)
{
    if (pElem->pkGetParent() == pTarget->pkGetParent() && pElem->eGetType() == pTarget->eGetType()) return true;
    return (pElem->fIsClass(18) && pTarget->fIsClass(18)) || (pElem->fIsClass(17) && pTarget->fIsClass(17));
}

// Default elements, fields and deleted elements keep their place.
bool fCanChangeScope(JnPnlElem* pElem)
{
    return !pElem->fIsDefault() && pElem->eGetType() != kTypeField && !pElem->fIsDeleted();
}

// A move into the target, which may hold the element and does not lie inside it.
bool fMoveInto(JnPnlElem* pElem, JnPnlElem* pTarget)
{
    return fCanChangeScope(pElem) && pTarget->fCanAddElement(pElem->eGetType()) && !pTarget->fIsParent(pElem);
}

bool fAcceptable(JnPnlElem* pElem, JnPnlElem* pTarget)
{
    // An element dropped on itself goes nowhere.
    if (!pElem || pElem == pTarget || pElem->eGetType() == kTypeNeverMoved) return false;
    return fSiblingMove(pElem, pTarget) || fMoveInto(pElem, pTarget);
}
} // namespace

void AddDraggedElement(JnWinDragNDrop& source, JnPnlElem* pElem)
{
    // The drag's items are untyped: kind 8 holds elements.
    source.AddDragObject(kDragPanelElements, reinterpret_cast<JnObj*>(pElem));
}

std::vector<JnPnlElem*> DraggedElements(JnContainer<JnDragObject>& drags)
{
    std::vector<JnPnlElem*> out;
    for (JnDragObject* pDrag : drags)
        if (pDrag && pDrag->iGetType() == kDragPanelElements)
            for (JnObj* p : pDrag->rctGetData()) out.push_back(reinterpret_cast<JnPnlElem*>(p));
    return out;
}

int iCanDropElements(JnPnlElem* pTarget, const std::vector<JnPnlElem*>& elems)
{
    if (!pTarget || elems.empty()) return 0;
    for (JnPnlElem* pElem : elems) {
        if (fAcceptable(pElem, pTarget)) continue;
        if (elems.size() != 1 || !pElem) return 0;
        return pTarget->fCanSetElement(pElem->eGetType(), -1) ? 2 : 0;
    }
    return 1;
}

int fDropElements(JnPnlElem* pTarget, const std::vector<JnPnlElem*>& elems)
{
    if (!pTarget || elems.empty()) return 0;
    for (JnPnlElem* pElem : elems) {
        JnPnlElem* pNewParent = nullptr;
        if (pElem && pElem != pTarget && pElem->eGetType() != kTypeNeverMoved) {
            if (fSiblingMove(pElem, pTarget))
                pNewParent = pTarget->pkGetParent();
            else if (fMoveInto(pElem, pTarget))
                pNewParent = pTarget;
        }
        if (!pNewParent) {
            if (elems.size() == 1 && pElem && pTarget->fCanSetElement(pElem->eGetType(), -1)) {
                JnPanelEditStep step(pTarget->pkGetPanel());
                pTarget->fUISetElement(nullptr, pElem, -1);
            }
            return 0;
        }
        if (pNewParent != pElem->pkGetParent()) {
            // The place stays where it was on the screen: relative to the new parent.
            LONG x = 0, y = 0, px = 0, py = 0;
            if (fReadPair(pElem, kPropAbsolutePosition, x, y) && fReadPair(pNewParent, kPropAbsolutePosition, px, py)) {
                JnSvPoint pos;
                pos.SetPair(x - px, y - py);
                pElem->fSetPropertyValue(kPropPosition, &pos, nullptr);
            }
        }
        // Among the siblings in front of the target; into the target as its last child.
        pElem->UICutAndPaste(pNewParent, pNewParent == pTarget ? nullptr : pTarget);
    }
    return 1;
}
