// The drop handler of the designer's canvas.
#include "panel/winedit/jnpnldrophandler.h"

#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"

#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "winbase/main/jnwindragndrop.h"

namespace {
constexpr int kKindModelObjects = 1;
constexpr int kKindQueryObjects = 6;

// The model objects of a drag item: its own for model objects, those behind the query
// objects (null where a query object has none) for query objects.
std::vector<JnObj*> ModelObjects(JnDragObject& drag)
{
    std::vector<JnObj*> out;
    for (JnObj* p : drag.rctGetData())
        out.push_back(drag.iGetType() == kKindQueryObjects && p ? reinterpret_cast<JnQryObj*>(p)->pobjGetBaseReal()
                                                                : p);
    return out;
}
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

int JnPnlDropHandler::iCheckObjects(const std::vector<JnObj*>& objs) const
{
    int iResult = DR_ADD;
    for (JnObj* pObj : objs) {
        iResult = iCheckObject(pObj);
        if (iResult == DR_REFUSED || iResult == DR_REFUSED_OUTRIGHT) return iResult;
    }
    return iResult;
}

int JnPnlDropHandler::iCanDrop(JnPEChgeCommand*, JnContainer<JnDragObject>& drags)
{
    if (!m_pTarget || drags.iGetLength() == 0) return DR_REFUSED;
    int iResult = DR_ADD;
    for (JnDragObject* pDrag : drags) {
        if (!pDrag) return DR_REFUSED;
        const int iKind = pDrag->iGetType();
        // Query objects are checked by the model objects behind them, as model objects are, so
        // that the search for a target passes over elements that would refuse them at the drop.
        if (iKind != kKindModelObjects && iKind != kKindQueryObjects) return DR_REFUSED;
        iResult = iCheckObjects(ModelObjects(*pDrag));
        if (iResult == DR_REFUSED || iResult == DR_REFUSED_OUTRIGHT) return iResult;
    }
    return iResult;
}

int JnPnlDropHandler::fDropObjects(JnPEChgeCommand* pCmd, JnDragObject& drag, JnContainer<JnPnlElem>& created)
{
    const std::vector<JnObj*> objs = ModelObjects(drag);
    const int iCheck = iCheckObjects(objs);
    if (iCheck == DR_ADD) {
        if (drag.iGetType() == kKindQueryObjects) {
            JnContainer<JnQryObj> queries;
            for (JnObj* p : drag.rctGetData()) queries.AddToTail(reinterpret_cast<JnQryObj*>(p));
            return m_pTarget->fUIAddCtQryObj(pCmd, queries, created) ? 1 : 0;
        }
        return m_pTarget->fUIAddCtObj(pCmd, drag.rctGetData(), created) ? 1 : 0;
    }
    if (iCheck != DR_REFERENCE) return 0;
    for (JnObj* pObj : objs)
        if (!m_pTarget->fUISetObj(pCmd, pObj, -1, nullptr)) return 0;
    created.AddToTail(m_pTarget);
    return 1;
}

int JnPnlDropHandler::fDrop(JnPEChgeCommand* pCmd, JnContainer<JnDragObject>& drags, JnContainer<JnPnlElem>& created)
{
    const int iCheck = iCanDrop(pCmd, drags);
    if (iCheck != DR_ADD && iCheck != DR_REFERENCE) return 0;
    for (JnDragObject* pDrag : drags)
        if (!fDropObjects(pCmd, *pDrag, created)) return 0;
    return 1;
}
