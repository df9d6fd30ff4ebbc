// Statistics of the local model.
#include "repository/lclmdl/jnmdlstats.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"

#include <algorithm>
#include <iterator>

// Counts the objects, triples and large properties of a type into one set of counters. CountType
// passes triple types on to CountTriples and counts other types itself. The counters add up over
// calls until Reset, so a count for one type alone needs a Reset first, as the two user counts do.
void LocalMdlStats::Reset()
{
    std::fill(std::begin(m_adw), std::end(m_adw), 0);
    std::fill(std::begin(m_adwOwn), std::end(m_adwOwn), 0);
    std::fill(std::begin(m_adwAll), std::end(m_adwAll), 0);
}

// Expects a type whose objects are all triples, as CountType checks. The result is the running
// total since Reset, not this type's share.
DWORD LocalMdlStats::CountTriples(JnObjType* pType)
{
    for (JnObj* pObj : pType->Objects().Elements()) {
        auto* pTriple = static_cast<JnTriple*>(pObj);
        if (pTriple->fIsAllStored()) {
            ++Count(kStoredTriples);
            // A new triple that is also modified counts only as new.
            if (pTriple->fIsNewObject())
                ++Count(kNewTriples);
            else if (pTriple->fIsModified())
                ++Count(kModifiedTriples);
            continue;
        }
        // A triple the group model has and the local model deleted: one that was stored or
        // changed, between ends that are still there or changed.
        JnObj* pSource = pTriple->pobjGetSource();
        JnObj* pTarget = pTriple->pobjGetTarget();
        auto Kept = [](JnObj* p) { return p->fIsStored() || p->fIsModified(); };
        // A new triple that was deleted again leaves nothing to delete in the group model.
        if (!pTriple->fIsNewObject() && pSource && pTarget && Kept(pTriple) && Kept(pSource) && Kept(pTarget))
            ++Count(kTriplesToDelete);
    }
    return Count(kStoredTriples);
}

DWORD LocalMdlStats::CountType(JnObjType* pType, int fOwn)
{
    if (!pType || pType->SysValue()) return 0;
    if (pType->fIsTriple()) return CountTriples(pType);
    // A negative slot means no count by type: the overall counters still grow, but the result is
    // 0.
    int iId = Slot(pType->iGetId());
    for (JnObj* pObj : pType->Objects().Elements()) {
        if (pType->IsNumeric() && !pObj->pobjGetScope()) continue;
        // Created and deleted again: such an object leaves no trace in the counts.
        if (!pObj->fIsStored() && pObj->fIsNewObject()) continue;
        if (pObj->fIsModified()) {
            // A modified object that was deleted is counted here, then skipped below as not
            // stored.
            if (!pObj->fIsStored())
                ++Count(kModifiedDeleted);
            else
                ++Count(pObj->fIsNewObject() ? kModifiedNew : kModifiedOld);
        }
        if (!pObj->fIsStored()) continue;
        ++Count(kStored);
        if (iId >= 0) ++m_adwAll[iId];
        if (pObj->fIsObjectExtracted()) ++Count(kExtracted);
        if (pObj->fIsFromLibrary()) {
            ++Count(kFromLibrary);
            if (pObj->fIsReferenced()) ++Count(kFromLibraryReferenced);
        } else if (iId >= 0) {
            ++m_adwOwn[iId];
        }
        for (JnLargeProperty* pProp = pObj->pkGetLargePropertyChain(); pProp; pProp = pProp->Next()) {
            if (pProp->fIsModified()) ++Count(pProp->rsurGetChangeNumber() == 0 ? kPropsNeverUpdated : kPropsUpdated);
            if (pProp->fHasContent()) {
                ++Count(kPropsWithContent);
                if (!LPIsNarrative(pProp->pkGetObjType())) ++Count(kPropsNotNarrative);
            } else {
                ++Count(kPropsEmpty);
            }
        }
    }
    if (iId < 0) return 0;
    // With ten stored objects, three of them from a library, the own count is 7 and the full count
    // 10.
    return fOwn ? m_adwOwn[iId] : m_adwAll[iId];
}

DWORD LocalMdlStats::NumUserEnts()
{
    // This wipes the results of earlier counts as well.
    Reset();
    return CountType(pk_TYPE_Entity, 1);
}

DWORD LocalMdlStats::NumUserFncs()
{
    Reset();
    return CountType(pk_TYPE_Function, 1);
}
