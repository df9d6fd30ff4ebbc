// Removing a triple in the current configuration: a triple entered there is unstored; one
// of a lower level, or of another language or variant, is hidden by a stop triple of the
// current level; and their restoring.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"

namespace {
LONG Low24(LONG sur) { return sur & 0x00FFFFFF; }

// A stop triple entered above the current level may not be taken away from here.
bool fMayRemoveStop(JnTriple* pStop)
{
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && pMdl->fAtHigherLevel(pStop->surGetLevelSur())) return false;
    return pStop->fCheckCanEdit() != 0;
}

// An inherited triple may be hidden when what it hangs from may be edited.
bool fMayStop(JnTriple* pTriple)
{
    JnObj* pSource = pTriple->pobjGetSource();
    for (; pSource && pSource->fIsTriple(); pSource = static_cast<JnTriple*>(pSource)->pobjGetSource()) {
        auto* pAbove = static_cast<JnTriple*>(pSource);
        if (!pAbove->pkStoppedAtCurrentLevel() && pAbove->fIsStopTriple() && !fMayRemoveStop(pAbove)) return false;
        if (pAbove->fAtCurrentLevel() && !pAbove->fCheckCanEdit()) return false;
    }
    return pSource && pSource->fCheckCanEdit();
}
} // namespace

JnTriple* JnTriple::pkRemoveTriple()
{
    if (!JnObjRecord::fIsStored()) return nullptr;
    if (fIsStopTriple()) {
        if (!fMayRemoveStop(this)) return nullptr;
    } else if (fAtCurrentLevel()) {
        if (!fCheckCanEdit()) return nullptr;
    } else if (!fMayStop(this)) {
        return nullptr;
    }
    SetModified();
    ClearVis();
    if (fIsStopTriple()) {
        JnObj* pSource = m_ends.pSource;
        if (!pSource || !pSource->fIsTriple()) return nullptr;
        return static_cast<JnTriple*>(pSource)->fUnStopTriple(this) ? this : nullptr;
    }
    // Without this specific triple, the default triples of the verb may show again.
    JnVerb* pVerb = pkGetVerb();
    if (pVerb && (pVerb->JnVarient() || pVerb->JnLanguage()) && m_ends.pSource) {
        bool fVariant = pVerb->JnVarient();
        if (Low24(fVariant ? surGetVarientSur() : surGetLanguageSur()) != 0) {
            for (JnTriple* p = m_ends.pSource->pkGetLoadedTriples(); p; p = p->pkNext()) {
                if (p == this || p->pkGetVerb() != pVerb || !p->JnObjRecord::fIsStored() || !p->m_fVisComputed)
                    continue;
                if (Low24(fVariant ? p->surGetVarientSur() : p->surGetLanguageSur()) == 0) p->ClearVis();
            }
        }
    }
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && pVerb && pVerb->bAffectsImplementation()) pMdl->LogModified(this);
    if (AtCurrentConfig()) {
        UnStore();
        return this;
    }
    return pkStopTriple();
}

JnTriple* JnTriple::pkStopTriple()
{
    SetModified();
    if (!JnObjRecord::fIsStored()) return nullptr;
    ClearVis();
    if (JnTriple* pStop = pkStoppedAtCurrentLevel()) return pStop;
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pk_VERB_TrpStopTrp) return nullptr;
    return pMdl->NewTriple(this, pk_VERB_TrpStopTrp->Alias(), this, nullptr, 1, 0);
}

int JnTriple::fUnRemoveTriple()
{
    SetModified();
    ClearVis();
    if (!JnObjRecord::fIsStored()) {
        Store();
        JnLocalMdl* pMdl = Mdl();
        if (pMdl && pMdl->ValidTriple(this, 1)) return 1;
        UnStore();
        return 0;
    }
    if (fIsStopTriple() && m_ends.pSource && m_ends.pSource->fIsTriple())
        return static_cast<JnTriple*>(m_ends.pSource)->fUnStopTriple(this);
    return 0;
}

int JnTriple::fUnStopTriple(JnTriple* pStop)
{
    SetModified();
    ClearVis();
    if (!JnObjRecord::fIsStored() || !pStop) return 0;
    pStop->UnStore();
    JnLocalMdl* pMdl = Mdl();
    if (pMdl && pMdl->ValidTriple(this, 1)) return 1;
    pStop->Store();
    return 0;
}
