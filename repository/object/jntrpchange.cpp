// Changing a triple: another alias, source, target or place among its source's triples. A
// triple of the current configuration changes where it is; an inherited one is removed for
// the current configuration and a new triple, with copies of its continuations, takes its
// place. Each change leaves an undo record.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "resources/ids/objects.h"

namespace {
// Saves a triple's alias, ends and predecessor in a JnChangedTriple, then changes it in place or,
// when it is inherited or gets another source, removes it and creates a replacement.
// pkChangeTriple hands the record to the caller on success and destroys it on failure. fReBuild
// undoes either kind: it removes the replacement and restores the bucket, or runs pkChangeTriple
// with the saved values. The change mark ties a record to one state of the model, so it is taken
// again after the last modification.
const char kSource[] = "Src\\Object\\Change";

int ChangeCountNow()
{
    JnLocalMdl* pMdl = Mdl();
    return pMdl ? pMdl->ChangeCount() : 0;
}

bool fFixedVerb(JnVerb* pVerb) { return pVerb && (pVerb->Owning() || pVerb->fIsStopTriple()); }
} // namespace

// Undo records.

JnChangedTriple::JnChangedTriple(JnTriple* pTriple)
    : m_pOldAlias(pTriple->pkGetVerbAlias()), m_pOldSource(pTriple->pobjGetSource()),
      m_pOldTarget(pTriple->pobjGetTarget()), m_pTriple(pTriple), m_pOldPredecessor(pTriple->pkPrev()),
      m_iChangeMark(ChangeCountNow()), m_pRemoval(std::make_unique<JnTrpRmvBucket>())
{
}

// Defined here, where JnTrpRmvBucket is a complete type, as destroying the unique_ptr m_pRemoval
// requires.
JnChangedTriple::~JnChangedTriple() = default;

int JnChangedTriple::fIsStored() { return m_pTriple && m_pTriple->JnObj::fIsStored(); }

// With a mark of 41, undo is allowed while the model's count is still 41 and refused once it reads
// 42.
int JnChangedTriple::fCanUndo() { return fIsStored() && ChangeCountNow() == m_iChangeMark; }

int JnChangedTriple::fReBuild(int fNew)
{
    if (!m_pRemoval->fIsEmpty() && m_pReplacement) {
        // The replacement has to go first; if it cannot be removed, the original stays removed and
        // the result is 0.
        JnTrpRmvBucket removal;
        return removal.fRemoveTriple(m_pReplacement) && !removal.fIsEmpty() && m_pRemoval->fUnRemoveTriple();
    }
    if (!m_pTriple || !m_pOldSource || !m_pOldAlias || !m_pOldTarget) return 0;
    std::unique_ptr<JnChangedTriple> pBack(
        m_pTriple->pkChangeTriple(m_pOldSource, m_pOldAlias, m_pOldTarget, m_pOldPredecessor, 1, fNew, 1));
    return pBack ? 1 : 0;
}

// Changes.

int JnTriple::fCanChange(JnVerbAlias* pAlias, int fReport)
{
    RY_ASSERT_AT(pAlias, 244, return 0);
    JnVerb* pOld = pkGetVerb();
    JnVerb* pNew = pAlias->pkGetVerb();
    // Tested before the fixed verbs, so another alias of the same owning or stop verb is still
    // accepted.
    if (pNew == pOld) return 1;
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    for (JnVerb* pFixed : {pOld, pNew}) {
        if (!fFixedVerb(pFixed)) continue;
        return fReport ? pCb->ErrorLog(kMsgVerbFixed, pFixed->pszGetSimpleName()) : 0;
    }
    if (pOld && pNew && pOld->ParentContGroup() == pNew->ParentContGroup() &&
        pOld->pkGetSourceType() == pNew->pkGetSourceType() && pOld->pkGetTargetType() == pNew->pkGetTargetType())
        return 1;
    if (!fReport) return 0;
    const char* pszTriple = pszName(nullptr, 0, nullptr);
    return pCb->ErrorLog(kMsgVerbIncompatible, pszTriple ? pszTriple : "", pNew ? pNew->pszGetSimpleName() : "");
}

int JnTriple::fChangeAlias(JnVerbAlias* pAlias)
{
    RY_ASSERT_AT(pAlias, 311, return 0);
    m_ends.pAlias = pAlias;
    SetVerb(pAlias->pkGetVerb());
    RefreshRecord();
    return 1;
}

int JnTriple::fChangeSource(JnObj* pSource, JnObj*, JnTriple* pAfter, int iPosition)
{
    RY_ASSERT_AT(pSource, 276, return 0);
    // With the source unchanged the triple keeps its place: pAfter and iPosition have no effect,
    // and reordering is left to fMoveTriple.
    if (pSource == m_ends.pSource) return 1;
    // Unlinked while m_ends.pSource still names the old source.
    if (m_ends.pSource) m_ends.pSource->RemoveTriple(this);
    m_ends.pSource = pSource;
    pSource->pkAddTriple(this, pAfter, iPosition);
    RefreshRecord();
    return 1;
}

int JnTriple::fChangeTarget(JnObj* pTarget)
{
    RY_ASSERT_AT(pTarget, 293, return 0);
    ReTarget(pTarget);
    RefreshRecord();
    return 1;
}

JnChangedTriple* JnTriple::pkChangeTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter,
                                          int iPosition, int fNew, int fCheck)
{
    RY_ASSERT_AT(pSource, 118, return nullptr);
    RY_ASSERT_AT(pAlias, 119, return nullptr);
    RY_ASSERT_AT(pTarget, 120, return nullptr);
    if (!fNew && !JnObjRecord::fIsStored()) return nullptr;
    ClearVis();
    auto pRecord = std::make_unique<JnChangedTriple>(this);
    if (!AtCurrentConfig() || pSource != m_ends.pSource)
        return pkChangeTripleAtHigher(pSource, pAlias, pTarget, pAfter, iPosition, pRecord.get()) ? pRecord.release()
                                                                                                  : nullptr;
    JnLocalMdl* pMdl = Mdl();
    // fCanChange comes before any end is touched, and ValidTriple last because it has to judge the
    // triple with its new values.
    if (pMdl && fCanChange(pAlias, 1) && fChangeSource(pSource, pTarget, pAfter, iPosition) && fChangeTarget(pTarget) &&
        fChangeAlias(pAlias) && pMdl->ValidTriple(this, fCheck)) {
        SetModified();
        pRecord->m_iChangeMark = ChangeCountNow();
        return pRecord.release();
    }
    // fReBuild(1) comes back here with fNew set, so a second failure unstores the triple instead
    // of rebuilding again without end.
    if (fNew)
        UnStore();
    else
        pRecord->fReBuild(1);
    return nullptr;
}

JnChangedTriple* JnTriple::pkChangeTripleAtHigher(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter,
                                                  int iPosition, JnChangedTriple* pRecord)
{
    RY_ASSERT_AT(pSource, 208, return nullptr);
    RY_ASSERT_AT(pAlias, 209, return nullptr);
    RY_ASSERT_AT(pTarget, 210, return nullptr);
    RY_ASSERT_AT(pRecord, 211, return nullptr);
    JnTrpRmvBucket& removal = *pRecord->m_pRemoval;
    if (!removal.fRemoveTriple(this) || removal.fIsEmpty()) return nullptr;
    JnLocalMdl* pMdl = Mdl();
    JnTriple* pNew = pMdl ? pMdl->NewTriple(pSource, pAlias, pTarget, pAfter, iPosition, 1) : nullptr;
    pRecord->m_pReplacement = pNew;
    if (!pNew) {
        removal.fUnRemoveTriple();
        return nullptr;
    }
    // Without its continuations the replacement is incomplete, so the original is restored and the
    // new triple unstored.
    if (!pNew->CopyContins(*this)) {
        removal.fUnRemoveTriple();
        pNew->UnStore();
        return nullptr;
    }
    pRecord->m_iChangeMark = ChangeCountNow();
    return pRecord;
}

int JnTriple::CopyContins(JnTriple& from)
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return 0;
    for (JnTriple* p = from.pkGetTriples(); p; p = p->pkNext()) {
        if (!p->JnObjRecord::fIsStored() || !p->pkGetVerbAlias()) continue;
        // A stop triple of the current configuration may be the one the removal has just made;
        // copied, it would hide the replacement too.
        if (p->fIsStopTriple() && p->AtCurrentConfig()) continue;
        // pkStopTriple gives a stop triple the stopped triple as both source and target, so its
        // copy has to point at the new triple.
        JnObj* pTarget = p->fIsStopTriple() ? this : p->pobjGetTarget();
        if (!pTarget) return 0;
        JnTriple* pCopy = pMdl->NewTriple(this, p->pkGetVerbAlias(), pTarget, nullptr, 1, 0);
        if (!pCopy || !pCopy->CopyContins(*p)) return 0;
    }
    return 1;
}

int JnTriple::fMoveTriple(JnTriple* pAfter, int iPosition)
{
    if (!JnObjRecord::fIsStored() || !fCheckCanEdit() || !fIsVisible(0, nullptr)) return 0;
    if (pAfter == this) return 1;
    JnObj* pSource = m_ends.pSource;
    if (!pSource) return 0;
    if (AtCurrentConfig()) {
        pSource->RemoveTriple(this);
        if (!pAfter || !pAfter->JnObjRecord::fIsStored()) {
            pAfter = nullptr;
            iPosition = 1;
        }
        pSource->pkAddTriple(this, pAfter, iPosition);
        SetModified();
        return 1;
    }
    // The record lives only for this call: it lends its bucket, from which the original is
    // restored if the replacement cannot be made.
    JnChangedTriple record(this);
    return pkChangeTripleAtHigher(pSource, m_ends.pAlias, m_ends.pTarget, pAfter, iPosition, &record) ? 1 : 0;
}
