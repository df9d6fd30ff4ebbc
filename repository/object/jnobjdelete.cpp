// Deleting model objects: the check that an object and what goes with it may be deleted,
// the objects that take their name from it, the user's confirmation and the restoring of
// a delete bucket.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"

#include <cstdio>

namespace {
const char kSource[] = "Src\\Object\\Object";

// Bounds the climb through enclosing scopes in iFindNameHeirs, so that the walk ends even where
// scopes form a ring.
constexpr int kMaxScopeWalk = 4096;

const char* DisplayName(JnObj* pObj, DWORD dwFlags, char* pszBuf, int iSize)
{
    // A failed name leaves an empty string, so the message calls below can use the buffer either
    // way.
    if (!pObj->pszName(pszBuf, dwFlags, nullptr, iSize)) pszBuf[0] = 0;
    return pszBuf;
}

// The objects counted by the deletion check under way, shown in the status text.
LONG s_lDeleteCount = 0;

// Whether an object of the scope chain is inherited from: the target of a triple of one
// of its type's inheritance verbs, or of a continuation of a replacement.
bool fScopeIsInherited(JnObj* pScope)
{
    JnObjType* pType = pScope->pkGetObjType();
    if (!pType || pType->rkGetInheritanceVerbs().IsEmpty()) return false;
    for (JnTripleChain* p = pScope->pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        // A triple in the chain counts only while its target is still this scope.
        if (!pTriple || pTriple->pobjGetTarget() != pScope) continue;
        if (pType->rkGetInheritanceVerbs().Contains(pTriple->pkGetVerb())) return true;
        JnObj* pSource = pTriple->pobjGetSource();
        // Here the verb that matters belongs to the triple being continued, found as the source,
        // not to the continuation itself.
        if (pTriple->fIsContinuation() && pSource && pSource->fIsTriple()) {
            JnVerb* pVerb = static_cast<JnTriple*>(pSource)->pkGetVerb();
            if (pVerb && pVerb->IsTemplate()) return true;
        }
    }
    return false;
}
} // namespace

// Walks everything that would go with the object: its triples, the triples pointing at it, its
// scoped objects and, when counting, its name heirs. A refusal further down does not stop the
// walk; it only turns the result to 0, so one run can report several obstacles.
int JnObj::bCanDelete(int fCount, JnContainer<JnObj>& inUse, int fRelatives)
{
    // An object already visited answers 1 even if its own check failed, because that failure went
    // back to the caller that reached it first.
    if (!fIsStored() || fHasBeenVisited()) return 1;
    if (fIsTriple() && !static_cast<JnTriple*>(this)->fIsAllStored()) return 1;
    JnLocalMdl* pMdl = Mdl();
    // The mark is set before going deeper, since a triple and its ends lead back to each other and
    // the recursion would not end without it.
    SetVisited();
    if (pMdl) pMdl->AddToGlobalJunk(this);
    if (!fIsFromLibrary() && !fCheckCanEdit()) return 0;
    char szName[kNameBufLen];
    // From here an early return passes on whatever ErrorLog answers, and the relatives are not
    // looked at.
    if (inUse.Has(this))
        return pkRepoCallbacks()->ErrorLog(kMsgInUseByEditor,
                                           DisplayName(this, JN_NAME_TYPE | JN_NAME_LIB_MODEL, szName, sizeof szName));
    if (pMdl && pMdl->GetLogList() == this) {
        if (GetDefault("Impact Analysis", "Automatically log modified objects", 0))
            return pkRepoCallbacks()->ErrorLog(kMsgLogListInUse, DisplayName(this, 0, szName, sizeof szName));
        pMdl->SetLogList(nullptr);
    }
    // Triples skip the relatives step, so they are neither counted nor searched for heirs or
    // scoped objects.
    int fResult = fIsTriple() ? 1 : fCanDeleteRelatives(fCount, inUse, fRelatives);
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored() && !p->bCanDelete(fCount, inUse, 1)) fResult = 0;
    for (JnTripleChain* p = pkGetTripleChain(); p; p = p->pkGetNext()) {
        JnTriple* pTriple = p->pkGetTriple();
        if (pTriple && pTriple->pobjGetTarget() == this && !pTriple->bCanDelete(fCount, inUse, 1)) fResult = 0;
    }
    return fResult;
}

int JnObj::fCanDeleteRelatives(int fCount, JnContainer<JnObj>& inUse, int fRelatives)
{
    JnLocalMdl* pMdl = Mdl();
    // bCanDelete puts the object in the junk before coming here, so a length of 1 marks the first
    // object of a run. The count restarts at 0 and the status text shows 1 for it.
    if (pMdl && pMdl->Junk().iGetLength() == 1) s_lDeleteCount = 0;
    if (fCount && !fIsFromLibrary()) {
        ++s_lDeleteCount;
        char szStatus[128];
        std::snprintf(szStatus, sizeof szStatus, RyResText(kTxtDeletingCount), static_cast<long>(s_lDeleteCount));
        pkRepoCallbacks()->SetMDIChildStatusText(szStatus);
    }
    int fResult = 1;
    // Heirs are checked with fRelatives 0 and so look for no heirs of their own; the objects they
    // scope are passed 1 and do.
    if (fCount && fRelatives) {
        JnContainer<JnObj> heirs;
        iFindNameHeirs(heirs);
        for (JnObj* pHeir : heirs)
            if (!pHeir->bCanDelete(1, inUse, 0)) fResult = 0;
    }
    // Deleting can change the chain: the objects are gathered first.
    JnContainer<JnObj> scoped;
    for (JnObjectChain* p = pkGetScopedChain(); p; p = p->pkGetNext())
        if (p->pkGetObj() && p->pkGetObj()->pobjGetScope() == this) scoped.AddToTail(p->pkGetObj());
    // Objects named through a qualifier need not be scoped by it, so the tables of both types are
    // searched. One gathered twice does no harm: the second check finds it visited.
    if (pk_TYPE_Qualifier && pkGetObjType() == pk_TYPE_Qualifier) {
        for (JnObjType* pType : {pk_TYPE_Qualifier, pk_TYPE_Attribute}) {
            if (!pType) continue;
            pType->Objects().ForEach([&](JnObj* pObj) {
                if (pObj->pobjGetQualifierAsName() == this) scoped.AddToTail(pObj);
            });
        }
    }
    for (JnObj* pObj : scoped)
        if (!pObj->bCanDelete(fCount, inUse, 1)) fResult = 0;
    return fResult;
}

// Fills heirs with the stored objects of the same type and name that have this object among their
// ancestors, and returns their number. The container is emptied first, so earlier contents are
// lost.
int JnObj::iFindNameHeirs(JnContainer<JnObj>& heirs)
{
    heirs.FlushElems();
    bool fInherited = false;
    int n = 0;
    // One inherited scope at any level is enough. For an object in A, itself in B, an inherited B
    // sets the flag on the second step. With none, the costly search of the type's whole table is
    // skipped.
    for (JnObj* p = pobjGetScope(); p && !fInherited && n < kMaxScopeWalk; p = p->pobjGetScope(), ++n)
        fInherited = fScopeIsInherited(p);
    JnObjType* pType = pkGetObjType();
    if (!fInherited || !pType) return 0;
    JnContainer<JnObj> candidates;
    pType->Objects().ForEach([&](JnObj* pObj) {
        if (pObj != this && pObj->fIsStored() && RyStrCmpI(pObj->pszGetName(), pszGetName()) == 0)
            candidates.AddToTail(pObj);
    });
    // A shared name alone proves nothing; the ancestors decide.
    for (JnObj* pObj : candidates) {
        JnContainer<JnObj> ancestors;
        RyFindAncestors(pObj, &ancestors);
        if (ancestors.Has(this)) heirs.AddToTail(pObj);
    }
    return heirs.iGetLength();
}

int JnObj::fIsNameHeir()
{
    if (!pobjGetScope()) return 0;
    return RyFindImplyingObjects(this, nullptr) != 0;
}

int JnObj::fQueryDelete(Window*)
{
    if (!fCheckCanEdit()) return 0;
    // A missing name is replaced by an empty string below, since a null pointer must not reach the
    // text format. Longer texts are cut to fit the buffers.
    const char* pszDisplay = pszName(nullptr, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
    char szText[512];
    std::snprintf(szText, sizeof szText, pszJnGetResStr(kMsgDeleteQuestion), pszDisplay ? pszDisplay : "");
    char szCaption[64];
    std::snprintf(szCaption, sizeof szCaption, "%s", pszJnGetResStr(kTxtDeleteCaption));
    return pkRepoCallbacks()->AskYesNo(1, szCaption, szText, nullptr, nullptr);
}

// Objects come back before triples, so the ends a triple needs from the bucket are stored by the
// time it is validated. A return of 0 unstores only the entry that failed; those restored before
// it stay stored.
int JnObj::fUnDelete(JnDeleteBucket* pBucket)
{
    RY_ASSERT_AT(pBucket, 475, return 0);
    JnMetaData* pMeta = Meta();
    JnIterator<JnObj> objects(pBucket->pkGetObjects());
    while (objects.Walk()) {
        JnObj* pObj = objects.Data();
        pObj->SetModified();
        // Entries already stored are marked modified but not validated again.
        if (pObj->JnObjRecord::fIsStored()) continue;
        // The object is stored before it is tested, and the test's failure takes that back.
        pObj->Store();
        // Triples of the object and of those it scopes were found invisible while it was
        // deleted; they are worked out again.
        if (pMeta) pMeta->ClearVisibility();
        if (!pObj->fIsValidObject()) {
            pObj->UnStore();
            return 0;
        }
    }
    JnLocalMdl* pMdl = Mdl();
    JnIterator<JnTriple> triples(pBucket->pkGetTriples());
    while (triples.Walk()) {
        JnTriple* pTriple = triples.Data();
        pTriple->SetModified();
        if (pTriple->JnObjRecord::fIsStored()) continue;
        pTriple->Store();
        pTriple->ClearVis();
        // Without a local model no triple can be validated, so the first one that had to be stored
        // ends the restore with 0.
        if (!pMdl || !pMdl->ValidTriple(pTriple, 1)) {
            pTriple->UnStore();
            return 0;
        }
    }
    return 1;
}
