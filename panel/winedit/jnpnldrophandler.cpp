// The drop handler of the designer's canvas.
#include "panel/winedit/jnpnldrophandler.h"

#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"

#include "repository/object/jnobj.h"
#include "winbase/main/jnwindragndrop.h"

namespace {
constexpr int kKindModelObjects = 1;
} // namespace

int fAllOfKind(int iKind, JnContainer<JnDragObject>& drags)
{
    for (JnDragObject* p : drags)
        if (!p || p->iGetType() != iKind) return 0;
    return 1;
}

int JnPnlDropHandler::iCheckObject(JnObj* pObj) const
{
    if (!pObj) return DR_REFUSED;
    const int iAdd = m_pTarget->fCanAddObj(pObj);
    if (iAdd == DR_REFUSED_OUTRIGHT) return DR_REFUSED_OUTRIGHT;
    if (iAdd) return iAdd;
    return m_pTarget->fCanSetObj(pObj->pkGetObjType(), -1) ? DR_REFERENCE : DR_REFUSED;
}

int JnPnlDropHandler::iCanDrop(JnPEChgeCommand*, JnContainer<JnDragObject>& drags)
{
    if (!m_pTarget || drags.iGetLength() == 0) return DR_REFUSED;
    int iResult = DR_ADD;
    for (JnDragObject* pDrag : drags) {
        if (!pDrag || pDrag->iGetType() != kKindModelObjects) return DR_REFUSED;
        for (JnObj* pObj : pDrag->rctGetData()) {
            iResult = iCheckObject(pObj);
            if (iResult == DR_REFUSED || iResult == DR_REFUSED_OUTRIGHT) return iResult;
        }
    }
    return iResult;
}

int JnPnlDropHandler::fDrop(JnPEChgeCommand* pCmd, JnContainer<JnDragObject>& drags, JnContainer<JnPnlElem>& created)
{
    const int iCheck = iCanDrop(pCmd, drags);
    if (iCheck != DR_ADD && iCheck != DR_REFERENCE) return 0;
    for (JnDragObject* pDrag : drags) {
        JnContainer<JnObj>& objs = pDrag->rctGetData();
        if (iCheck == DR_ADD) {
            if (!m_pTarget->fUIAddCtObj(pCmd, objs, created)) return 0;
            continue;
        }
        for (JnObj* pObj : objs)
            if (!m_pTarget->fUISetObj(pCmd, pObj, -1, nullptr)) return 0;
        created.AddToTail(m_pTarget);
    }
    return 1;
}
