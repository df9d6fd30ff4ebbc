// Triple removal buckets.
#include "repository/object/jntrprmvbucket.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"

namespace {
// Removes one triple and records what hangs on it, then restores from the same lists.
// fRemoveTriple empties them and calls fAddItem, which calls itself for continuations and for
// triples pointing at the one taken in; m_visited ends cycles. InitTargets scans the triple pool
// once per removal at most. The change mark is taken after the removal, so fCanUndo compares with
// the model as the removal left it.
int ChangeCountNow()
{
    JnLocalMdl* pMdl = Mdl();
    return pMdl ? pMdl->ChangeCount() : 0;
}
} // namespace

JnTrpRmvBucket::JnTrpRmvBucket() : m_iChangeMark(ChangeCountNow()) {}

JnTrpRmvBucket::JnTrpRmvBucket(const JnTrpRmvBucket& other)
    : m_iChangeMark(other.m_iChangeMark), m_fTargetsReady(other.m_fTargetsReady)
{
    m_removed.CopyContainer(other.m_removed);
    m_visited.CopyContainer(other.m_visited);
    m_targets.CopyContainer(other.m_targets);
}

int JnTrpRmvBucket::fRemoveTriple(JnTriple* pTriple)
{
    m_removed.FlushElems();
    m_visited.FlushElems();
    m_targets.FlushElems();
    m_fTargetsReady = 0;
    int fResult = fAddItem(pTriple, 1);
    m_iChangeMark = ChangeCountNow();
    // A failure further down the walk leaves triples already listed, which are restored here.
    if (!fResult) fUnRemoveTriple();
    return fResult;
}

int JnTrpRmvBucket::fUnRemoveTriple()
{
    JnIterator<JnTriple> it(m_removed);
    while (it.Walk()) {
        JnTriple* pTriple = it.Data();
        // Entries flagged 0 were never removed, so only their visibility is cleared.
        if (it.Flag() == 1 && !pTriple->fUnRemoveTriple()) return 0;
        pTriple->ClearVis();
    }
    return 1;
}

int JnTrpRmvBucket::fCanUndo() const { return ChangeCountNow() == m_iChangeMark; }

void JnTrpRmvBucket::InitTargets()
{
    JNPostLoadTriples();
    if (pk_TYPE_Triple) {
        pk_TYPE_Triple->Objects().ForEach([this](JnObj* pObj) {
            auto* pTriple = static_cast<JnTriple*>(pObj);
            JnObj* pTarget = pTriple->pobjGetTarget();
            if (pTriple->JnObjRecord::fIsStored() && pTriple->pkGetVerb() != pk_VERB_TrpStopTrp && pTarget &&
                pTarget->fIsTriple())
                m_targets.AddToTail(pTriple);
        });
    }
    m_fTargetsReady = 1;
}

int JnTrpRmvBucket::fAddItem(JnTriple* pTriple, int fRemove)
{
    if (!pTriple) return 0;
    if (fRemove) {
        JnTriple* pRemoved = pTriple->pkRemoveTriple();
        if (!pRemoved) return 0;
        m_removed.AddToTail(pRemoved, 1);
    } else {
        pTriple->ClearVis();
        m_removed.AddToTail(pTriple, 0);
    }
    // m_removed holds what has to be restored, perhaps a stop triple; m_visited holds the triple
    // itself, which the dependants refer to.
    m_visited.AddToTail(pTriple);
    if (pTriple->fIsStopTriple()) return 1;
    if (!m_fTargetsReady) InitTargets();
    // Taking a triple in can add to the lists walked: each is gathered first.
    JnContainer<JnTriple> dependants;
    for (JnTriple* p : m_targets)
        if (p->pobjGetTarget() == pTriple && !m_visited.Has(p) && p->JnObjRecord::fIsStored()) dependants.AddToTail(p);
    for (JnTriple* p = pTriple->pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored() && !p->fIsStopTriple()) dependants.AddToTail(p);
    for (JnTriple* p : dependants) {
        // A continuation of T that also targets T is gathered by both loops; the second time it is
        // already visited and passed over.
        if (m_visited.Has(p)) continue;
        if (!fAddItem(p, 0)) return 0;
    }
    return 1;
}
