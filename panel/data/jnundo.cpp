// The panel's undo operations and steps.
#include "panel/data/jnundo.h"

#include "panel/data/jnpanel.h"
#include "panel/prop/jnstorevalue.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"

// The saved value is owned, the element is not: it must still exist when the operation is undone.
JnOperation::JnOperation(int iKind, JnPnlElem* pElem, int iPropId, JnStoreValue* pSaved)
    : m_iKind(iKind), m_pElem(pElem), m_iPropId(iPropId), m_pSaved(pSaved)
{
}

JnOperation::~JnOperation() = default;

JnOpPnlElem::JnOpPnlElem(JnPnlElem* pElem, JnPnlElem* pOldParent, long lOldOrder)
    : JnOperation(OP_MOVED, pElem), m_pOldParent(pOldParent), m_lOldOrder(lOldOrder)
{
}

int JnOpPnlElem::fUndo()
{
    JnPnlElem* pParent = m_pElem->pkGetParent();
    switch (m_iKind) {
    case OP_DELETED:
        // Undoing a deletion needs the element to still know its parent, since the operation does
        // not record it.
        if (!pParent) return 0;
        m_pElem->SetValid();
        // A region kept listed under its parent is only made valid again.
        for (JnPnlElem* p : pParent->rkGetChildren())
            if (p == m_pElem) return 1;
        return pParent->fAddPanelElement(m_pElem);
    case OP_CREATED: return pParent ? pParent->fDelete(m_pElem, 0) : 0;
    case OP_MOVED:
        if (!m_pOldParent) return 0;
        // The present parent must let go first; if it refuses, nothing has changed yet.
        if (pParent && !pParent->fRemove(m_pElem)) return 0;
        // Set before the element is added, so that it already has its old number when the old
        // parent takes it.
        m_pElem->SetOrder(m_lOldOrder);
        return m_pOldParent->fAddPanelElement(m_pElem);
    default: return 0;
    }
}

// Does the opposite of the recorded change: a reset or replaced value is written back from the
// saved one, a newly set value is reset. Without a saved value the first two give 0.
int JnOpPnlValue::fUndo()
{
    int iResult = 0;
    switch (m_iKind) {
    case OP_RESET:
    case OP_REPLACED: iResult = m_pSaved ? m_pElem->fSetPropertyValue(m_iPropId, m_pSaved.get(), nullptr) : 0; break;
    case OP_SET: iResult = m_pElem->fResetPropertyValue(m_iPropId); break;
    default: return 0;
    }
    // Reached even when the change failed, so the panel is told either way.
    if (JnPanel* pPanel = m_pElem->pkGetPanel()) pPanel->NotifyElementChanged(m_pElem);
    return iResult;
}

// iMask chooses which of the three ids fReplay compares.
JnUndoStep::JnUndoStep(long lLevel, long lLanguage, long lVariant, int iMask)
{
    m_scope.surLevel = static_cast<LONG>(lLevel);
    m_scope.surLanguage = static_cast<LONG>(lLanguage);
    m_scope.surVariant = static_cast<LONG>(lVariant);
    m_scope.iMask = iMask;
}

JnUndoStep::~JnUndoStep() = default;

int JnUndoStep::AddOperation(JnOperation* pOp)
{
    // Adding at the head gives fReplay its newest-first order, which matters when one operation
    // builds on another.
    m_ops.emplace_front(pOp);
    return 1;
}

// After a result of 1 the operation is deleted and the caller's pointer is dead.
int JnUndoStep::fDropNewest(JnOperation* pOp)
{
    if (m_ops.empty() || m_ops.front().get() != pOp) return 0;
    m_ops.pop_front();
    return 1;
}

int JnUndoStep::fReplay()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a local model the current ids count as 0.
    const LONG lLevel = pMdl ? pMdl->CurrentLevelId() : 0;
    const LONG lLanguage = pMdl ? pMdl->CurrentLanguageId() : 0;
    const LONG lVariant = pMdl ? pMdl->CurrentFlavorId() : 0;
    if (m_scope.iMask & JNENV_LEVEL)
        if (lLevel != m_scope.surLevel || (pMdl && !pMdl->IsLevelVisible(m_scope.surLevel))) return 0;
    if ((m_scope.iMask & JNENV_LANGUAGE) && lLanguage != m_scope.surLanguage) return 0;
    if ((m_scope.iMask & JNENV_VARIANT) && lVariant != m_scope.surVariant) return 0;
    // A failure stops the loop but does not redo the operations already undone. The list itself is
    // kept in both cases.
    for (auto& p : m_ops)
        if (!p->fUndo()) return 0;
    return 1;
}
