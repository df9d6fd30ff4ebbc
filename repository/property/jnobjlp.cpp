// The large properties of a model object: its chain, finding a property, and getting one
// to edit.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

void JnObj::AddLongProperty(JnLargeProperty* pProp)
{
    if (!pProp) return;
    JnLargeProperty*& pHead = pkGetLargePropertyChain();
    pProp->SetNext(pHead);
    pHead = pProp;
}

JnLargeProperty* JnObj::pkFindLargeProperty(PropType eType, int fSkipDeleted)
{
    for (JnLargeProperty* pProp = pkGetLargePropertyChain(); pProp; pProp = pProp->Next())
        if (pProp->fMatch(eType) && !(fSkipDeleted && pProp->bDeleted())) return pProp;
    return nullptr;
}

JnLargeProperty* JnObj::pkGetLargeProperty(PropType eType) { return pkGetLargeProperty(eType, 1); }

JnLargeProperty* JnObj::pkGetLargeProperty(PropType eType, int fCheckEdit)
{
    // Narratives come with the object; other properties only when they were extracted too.
    if (!fIsObjectExtracted()) return nullptr;
    if (!fIsLargePropExtracted() && !LPIsNarrative(eType)) return nullptr;
    if (JnLargeProperty* pProp = pkFindLargeProperty(eType, 1)) return pProp;
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || (fCheckEdit && !fCanEdit(0, 1)) || !pMdl->CheckConfig()) return nullptr;
    if (JnLargeProperty* pDeleted = pkFindLargeProperty(eType, 0)) {
        pDeleted->ReInit();
        return pDeleted;
    }
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    JnLargeProperty* pNew = pCallbacks ? pCallbacks->pkCreateStructuredLargeProperty(eType, this) : nullptr;
    AddLongProperty(pNew);
    return pNew;
}

LONG JnObj::LargePropModDate()
{
    // Comments, narratives, pictures and original names do not date the object.
    LONG lDate = 0;
    for (JnLargeProperty* pProp = pkGetLargePropertyChain(); pProp; pProp = pProp->Next()) {
        PropType eType = pProp->pkGetObjType();
        if (eType == LP_COMMENT || eType == LP_NARRATIVE || eType == LP_PICTURE || eType == LP_ORIGINALNAME) continue;
        if (pProp->GetModDate() > lDate) lDate = pProp->GetModDate();
    }
    return lDate;
}
