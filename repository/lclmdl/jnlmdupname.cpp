// Duplicate names in the local model and the rippling of renames onto the objects that
// inherit by name: a duplicate whose identity is its name merges into the other object,
// any other is renamed, and a rename is carried to the heirs so that they keep inheriting.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel-merge.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
const char kSource[] = "Src\\LclMdl\\Dupname";

// Gives the object a name, re-entered in the map of names.
void Rename(JnObj* pObj, const char* pszName)
{
    pObj->SetName(pszName);
    pObj->MapChangeName();
}

void SetStatus(const char* pszText)
{
    std::string str = pszText;
    pkRepoCallbacks()->SetMDIChildStatusText(str.data());
}
} // namespace

// Starts a new round: the list of renamed heirs is emptied and the mode set that the other methods
// here consult.
void JnLocalMdl::ClearRippledNames(int fRippling)
{
    m_rippledNames.FlushElems();
    m_fRippling = fRippling;
}

JnObj* JnLocalMdl::pkFindNameTwin(JnObj* pObj, int fModifiedOnly)
{
    JnObjType* pType = pObj->pkGetObjType();
    if (!pType) return nullptr;
    return pType->FindObjectByObName(pObj->pszGetName(), pObj->pobjGetScope(), pObj, pObj->iGetGrpMdlId(),
                                     fModifiedOnly);
}

// In rippling mode the renamed heirs are settled first, so that the objects gathered afterwards
// reflect those merges.
void JnLocalMdl::CheckDupNames()
{
    RyTimeLogger timer("CheckDupNames - %s", Title());
    if (m_fRippling) CheckRippledNames();
    // The objects are gathered before any is handled, because handling one can rename or replace
    // objects in the tables being walked. fCheckDupName tests again whether each is still stored.
    std::vector<JnObj*> named;
    if (JnMetaData* pMeta = Meta())
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            if (pType->fIsTriple()) continue;
            for (JnObj* pObj : pType->Objects().Elements())
                if (pObj->fIsStored() && pObj->fIsNameModified()) named.push_back(pObj);
        }
    for (JnObj* pObj : named) fCheckDupName(pObj);
}

// Returns 1 when a twin was found and dealt with, and 0 when the object is not stored or its name
// is unique.
int JnLocalMdl::fCheckDupName(JnObj* pObj)
{
    RY_ASSERT(pObj, return 1);
    if (!pObj->fIsStored()) return 0;
    JnObj* pOther = pkFindNameTwin(pObj, 0);
    if (!pOther) return 0;
    // A new object that an earlier update from a copy of this model already wrote is a
    // duplicate to rename, never one to merge.
    JnGrpMdl* pGrp = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    // fChkDupShift is asked only when there is a group model and the other object is not new; in
    // the remaining cases merging stays possible.
    bool fNotShifted = !pGrp || pOther->fIsNewObject() || !pGrp->fChkDupShift(pObj, pOther);
    if (fNotShifted &&
        (pObj->fIsConstant() || pObj->IsArrayElement() || pObj->fHasQualifierAsName() || pObj->fIsNameHeir())) {
        pObj->fReplaceBy(pOther);
        return 1;
    }
    RenameAndRipple(pObj);
    return 1;
}

void JnLocalMdl::RenameAndRipple(JnObj* pObj)
{
    // A name that comes from an ancestor has to change at the ancestor, or the object would stop
    // inheriting it.
    JnObj* pForeBear = pObjForeBear(pObj);
    // Copied before AdjustName changes it, because RippleName needs the old name to find the
    // heirs.
    RyString strOld(pForeBear->pszGetName());
    pForeBear->AdjustName();
    // pObjForeBear passes over ancestors already rippled, so this is met only when it gave back
    // pObj itself and pObj had taken its name from an earlier ripple.
    if (m_rippledNames.Has(pForeBear)) pkRepoCallbacks()->ErrorLog(kMsgNameClashLost, FullName(pForeBear).c_str());
    RippleName(pForeBear, strOld);
}

// Finds the heirs as they stood before the rename. For "Order" renamed to "Order1", the object is
// briefly "Order" and stored again, the heirs are collected, and then "Order1" and the former
// stored state return. Collecting them outside that span would search under the new name.
void JnLocalMdl::RippleName(JnObj* pObj, RyString& strOldName)
{
    RY_ASSERT(pObj, return);
    RyString strNew(pObj->pszGetName());
    int fStored = pObj->fIsStored();
    Rename(pObj, strOldName);
    pObj->Store();
    JnContainer<JnObj> heirs;
    pObj->iFindNameHeirs(heirs);
    Rename(pObj, strNew);
    pObj->SetStored(fStored);
    for (JnObj* pHeir : heirs) RippleNameHeir(pObj, pHeir);
}

void JnLocalMdl::RippleNameHeir(JnObj* pObj, JnObj* pHeir)
{
    // In rippling mode only new heirs are renamed. An heir already in the list is not renamed
    // again, which also keeps AdjustRippledNames from going round for ever.
    if ((m_fRippling && !pHeir->fIsNewObject()) || m_rippledNames.Has(pHeir)) return;
    if (!pObj->fIsStored()) {
        pkRepoCallbacks()->ErrorLog(kMsgNameLostFromDeleted, FullName(pObj).c_str(), FullName(pHeir).c_str());
        return;
    }
    if (pHeir->fIsFromLibrary()) {
        // A library heir is never renamed; the lost inheritance is logged only when the two belong
        // to different group models.
        if (pObj->iGetGrpMdlId() != pHeir->iGetGrpMdlId())
            pkRepoCallbacks()->ErrorLog(kMsgNameInheritanceLost, FullName(pObj).c_str(), FullName(pHeir).c_str());
        return;
    }
    // Logged before the rename, so that the message still shows the heir under its old name.
    pkRepoCallbacks()->ErrorLog(kMsgNameRippled, FullName(pHeir).c_str(), pObj->pszGetName(), FullName(pObj).c_str());
    Rename(pHeir, pObj->pszGetName());
    pHeir->SetSysModified();
    // AdjustRippledNames picks the heir up from the list and looks for clashes with its new name.
    m_rippledNames.AddToTail(pHeir);
    if (!pHeir->fCanEdit(0, 0)) pkRepoCallbacks()->ErrorLog(kMsgRippledWithoutPermission, FullName(pHeir).c_str());
}

// Gives way to the rippled names: where another object already bears the name, that other one is
// renamed, and its own heirs may join the end of the list.
void JnLocalMdl::AdjustRippledNames()
{
    const std::string strFormat = RyResText(kTxtAdjustRippledNames);
    long lPos = 0;
    // The list grows while it is walked: each entry is taken once, in order.
    for (auto it = m_rippledNames.begin(); it != m_rippledNames.end(); ++it) {
        JnObj* pEntry = *it;
        ++lPos;
        long lLength = m_rippledNames.iGetLength();
        // Below 100 entries each step is shown, from there on every hundredth: a list of 250 shows
        // positions 100 and 200. The length is read anew because it can grow.
        if (lLength < 100 || lPos % 100 == 0) {
            char szText[128];
            std::snprintf(szText, sizeof szText, strFormat.c_str(), lPos, lLength);
            SetStatus(szText);
        }
        if (JnObj* pOther = pkFindNameTwin(pEntry, m_fRippling)) RenameAndRipple(pOther);
    }
    SetStatus("");
}

// A twin that is itself unmodified takes the place of the renamed entry; a modified one is left
// for the later steps.
void JnLocalMdl::CheckRippledNames()
{
    for (JnObj* pEntry : m_rippledNames)
        if (JnObj* pOther = pkFindNameTwin(pEntry, 0); pOther && !pOther->fIsModified()) pEntry->fReplaceBy(pOther);
}

// Finds the object from which the name is inherited. The ancestors are tried from the last one the
// query gave back to the first, and the first to pass wins: it must bear the same name, not come
// from a library and not be rippled already. When none passes, or the query gives nothing, it is
// the object itself.
JnObj* JnLocalMdl::pObjForeBear(JnObj* pObj)
{
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    JnContainer<JnQryObj> ancestors;
    if (!pQry || !pQry->iQueryInheritenceObjects(ancestors)) return pObj;
    std::vector<JnQryObj*> order(ancestors.begin(), ancestors.end());
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        JnObj* pReal = (*it)->pobjGetReal();
        if (!pReal || pReal->fIsFromLibrary() || m_rippledNames.Has(pReal) ||
            RyStrCmpI(pReal->pszGetName(), pObj->pszGetName()) != 0)
            continue;
        // In rippling mode an unmodified ancestor does not count as the source of the name.
        if (m_fRippling && !pReal->fIsModified()) continue;
        return pReal;
    }
    return pObj;
}
