/*
 * Marks an object's place in a list with a status by hanging a triple on the membership triple
 * itself. It first finds or makes the membership, then the System object that bears the status
 * name, and last swaps the old mark for the new one.
 */
#include "repository/lclmdl/jnliststatus.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

void SetListMemberStatus(JnLocalMdl* pMdl, JnObj* pList, JnObj* pObj, const char* pszStatus)
{
    if (!pMdl || !pObj || !pList || !pszStatus || !pk_TYPE_System || !pk_VERB_TrpStatusSys) return;
    JnVerb* pListVerb = pObj->pkGetObjType() ? pObj->pkGetObjType()->pkGetListVerb() : nullptr;
    if (!pListVerb) return;
    JnTriple* pEntry = pMdl->HasOrCreateTriple(pList, pListVerb, pObj);
    if (!pEntry) return;
    // The status object is looked for under the model's own group model id and made only when none
    // is found there.
    JnObj* pStatus = pk_TYPE_System->FindObjectByObName(pszStatus, nullptr, nullptr, pMdl->iGetGrpMdlId(), 0);
    if (!pStatus) pStatus = pMdl->NewObject(pszStatus, pk_TYPE_System, nullptr);
    if (!pStatus) return;
    JnContainer<JnTriple> marks;
    pMdl->QueryTriple(pEntry, pk_VERB_TrpStatusSys, nullptr, nullptr, &marks);
    JnIterator<JnTriple> it(&marks);
    while (it.Walk()) {
        JnTriple* pMark = it.Data();
        // Finding the wanted status ends the work without a new triple; marks met before it are
        // already unstored by then.
        if (pMark->pobjGetTarget() == pStatus) return;
        pMark->SetModified();
        pMark->UnStore();
    }
    pMdl->CreateTriple(pEntry, pk_VERB_TrpStatusSys, pStatus, 0);
}
