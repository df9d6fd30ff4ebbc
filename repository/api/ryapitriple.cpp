// The flat model API's triples and verbs: making, changing and deleting triples, what a
// triple handle stands for, and the verbs of the metamodel by name and by the types they join.
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/rycp1252.h"

#include <memory>
#include <string>

namespace {
// Callers take null as a bad handle and answer E_POINTER.
JnVerb* FindVerb(TarnHandle h) { return RyApiHandles::Get().Find<JnVerb>(h, API_VERB); }

// The stored triple a triple handle stands for: its own, or the one a virtual handle
// inherits; null for none.
JnTriple* pkStandsFor(JnQryObj* pQry)
{
    // The object behind a handle may be of any type, so fIsTriple has to be asked before the cast.
    JnObj* pObj = pQry->pobjGetBaseReal();
    return pObj && pObj->fIsTriple() ? static_cast<JnTriple*>(pObj) : nullptr;
}

bool fSameObject(JnQryObj* pA, JnQryObj* pB)
{
    // The same entry matches at once, and so do two nulls. Different entries match only through a
    // real object they share: two virtual handles without one count as different, because the null
    // test comes before the comparison.
    return pA == pB || (pA && pB && pA->pobjGetReal() && pA->pobjGetReal() == pB->pobjGetReal());
}

// Null counts as not visible, so callers can pass the answer of pkStandsFor straight in.
bool fVisible(JnTriple* pTriple) { return pTriple && pTriple->fIsVisible(0, nullptr); }

// AddTriple and FindOrAddTriple; the second takes a visible stored triple of the three.
HRESULT AddOrFind(TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget, TarnHandle* phTriple, bool fFind)
{
    // The out pointer is tested alone and first, so the caller's handle is already 0 when another
    // argument turns out to be missing.
    if (!phTriple) return RyApiResult(E_POINTER);
    *phTriple = 0;
    if (!hSource || !hVerb || !hTarget) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pSource = RyApiFindObj(hSource);
        JnVerb* pVerb = FindVerb(hVerb);
        JnQryObj* pTarget = RyApiFindObj(hTarget);
        if (!pSource || !pVerb || !pTarget) return E_POINTER;
        JnLocalMdl* pMdl = Mdl();
        if (!pMdl) return E_FAIL;
        // Both ends go through pobjMakeReal before the look-up, since a stored triple can only
        // join stored objects. The ends are therefore made real even when FindOrAddTriple then
        // finds a triple that is already there.
        JnObj* pSourceObj = pSource->pobjMakeReal(nullptr);
        JnObj* pTargetObj = pTarget->pobjMakeReal(nullptr);
        if (!pSourceObj || !pTargetObj || !pSourceObj->fIsStored() || !pTargetObj->fIsStored()) return E_FAIL;
        // Despite its prefix, fHasTriple answers the triple itself or null. With fFind false the
        // look-up is skipped and CreateTriple is asked every time.
        JnTriple* pTriple = fFind ? pMdl->fHasTriple(pSourceObj, pVerb, pTargetObj) : nullptr;
        if (!pTriple) pTriple = pMdl->CreateTriple(pSourceObj, pVerb, pTargetObj, 1);
        // The caller gets a handle to the source's query triple, not to the stored one. Found and
        // newly made triples take the same path here, and a null triple ends in E_FAIL with the
        // handle still 0.
        JnQryTrp* pQry = pTriple ? pSource->pkQueryRealTriple(pTriple, 0) : nullptr;
        if (!pQry) return E_FAIL;
        *phTriple = RyApiObjHandle(pQry);
        return S_OK;
    });
}

// GetTripleSource and GetTripleTarget: the end and whether it is a triple itself.
HRESULT End(TarnHandle hTriple, TarnHandle* phEnd, int32_t* pfTriple, bool fSource)
{
    // The three pointers are tested before anything is written. After that both outputs are
    // cleared, so a later failure leaves them at 0.
    if (!hTriple || !phEnd || !pfTriple) return RyApiResult(E_POINTER);
    *phEnd = 0;
    *pfTriple = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnQryTrp* pTrp = RyApiFindTrp(hTriple);
        if (!pTrp) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        // An end can itself be a triple, which is why it is held as a JnQryObj and the flag is
        // answered beside the handle.
        JnQryObj* pEnd = fSource ? pTrp->pkGetSource() : pTrp->pkGetTarget();
        if (!pEnd) return E_FAIL;
        *phEnd = RyApiObjHandle(pEnd);
        *pfTriple = pEnd->fIsTriple() ? 1 : 0;
        return S_OK;
    });
}

// A verb's name of a form: 0 alias, 1 full, 2 resolve, 3 name; empty for any other.
const char* VerbName(JnVerb* pVerb, int32_t iForm)
{
    switch (iForm) {
    case 0: return pVerb->GetAliasName();
    case 1: return pVerb->GetFullName();
    case 2: return pVerb->GetResolveName();
    case 3: return pVerb->pszGetName();
    default: return "";
    }
}

// Valid rows run from 0 to kApiTypeRows - 1; row 0 is the "Any" row and counts as valid.
bool fBadIndex(int32_t iIndex) { return iIndex < 0 || iIndex >= kApiTypeRows; }

// The first verb of the table with the name of the form, from and to the types (any for none).
HRESULT FindVerbOf(const char* pszName, int32_t iForm, int32_t iSourceIndex, int32_t iTargetIndex, TarnHandle* phVerb,
                   int32_t* plVerbId)
{
    if (!pszName || !phVerb || !plVerbId) return RyApiResult(E_POINTER);
    *phVerb = 0;
    *plVerbId = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnMetaData* pMeta = Meta();
        // The indexes are tested before they are turned into types. A bad one thus fails the call
        // instead of yielding a null type, which would lift the restriction below.
        if (fBadIndex(iSourceIndex) || fBadIndex(iTargetIndex) || !pMeta) return E_FAIL;
        JnObjType* pSourceType = RyApiTypeOfIndex(iSourceIndex);
        JnObjType* pTargetType = RyApiTypeOfIndex(iTargetIndex);
        // The first match in table order wins. Where several verbs share a name, only the source
        // and target types can tell them apart. A null type skips the test for its end.
        for (JnVerb* pVerb : pMeta->Verbs().Elements()) {
            if (pSourceType && pVerb->pkGetSourceType() != pSourceType) continue;
            if (pTargetType && pVerb->pkGetTargetType() != pTargetType) continue;
            const char* psz = VerbName(pVerb, iForm);
            // A null name is compared as an empty text, so the comparison gets no null pointer
            // from the verb.
            if (RyStrCmpI(psz ? psz : "", pszName) != 0) continue;
            *phVerb = RyApiHandles::Get().Add(pVerb, API_VERB);
            *plVerbId = pVerb->iGetId();
            return S_OK;
        }
        // No match leaves both outputs at the 0 set before the search.
        return E_FAIL;
    });
}
} // namespace

extern "C" {

HRESULT AddTriple(TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget, TarnHandle* phTriple)
{
    return AddOrFind(hSource, hVerb, hTarget, phTriple, false);
}

HRESULT FindOrAddTriple(TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget, TarnHandle* phTriple)
{
    return AddOrFind(hSource, hVerb, hTarget, phTriple, true);
}

HRESULT ChangeTriple(TarnHandle hTriple, TarnHandle hSource, TarnHandle hVerb, TarnHandle hTarget)
{
    if (!hTriple || !hSource || !hVerb || !hTarget) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryTrp* pTrp = RyApiFindTrp(hTriple);
        JnQryObj* pSource = RyApiFindObj(hSource);
        JnQryObj* pTarget = RyApiFindObj(hTarget);
        // The verb handle only has to stand for a known verb; its verb is not used further down.
        if (!pTrp || !pSource || !FindVerb(hVerb) || !pTarget) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        // The triple is made real as well as its ends, so a virtual handle is changed through an
        // object of its own. The result is tested with fIsTriple before the cast.
        JnObj* pTripleObj = pTrp->pobjMakeReal(nullptr);
        JnObj* pSourceObj = pSource->pobjMakeReal(nullptr);
        JnObj* pTargetObj = pTarget->pobjMakeReal(nullptr);
        if (!pTripleObj || !pTripleObj->fIsTriple() || !pSourceObj || !pTargetObj) return E_FAIL;
        auto* pTriple = static_cast<JnTriple*>(pTripleObj);
        if (!fVisible(pTriple) || !pSourceObj->fIsStored() || !pTargetObj->fIsStored()) return E_FAIL;
        // The alias passed on is the triple's own, so this call moves the ends and keeps the verb.
        // The change record belongs to this function and must live until its replacement has been
        // read below; the unique_ptr then frees it on every way out.
        std::unique_ptr<JnChangedTriple> pChange(
            pTriple->pkChangeTriple(pSourceObj, pTriple->pkGetVerbAlias(), pTargetObj, nullptr, 0, 0, 0));
        if (!pChange) return E_FAIL;
        // A handle whose triple left its source stands for no live triple of that source. The
        // ends are compared by the objects they stand for: handles of one object from stores
        // of different moments are different handles.
        if (pChange->pkGetReplacement() || !fSameObject(pSource, pTrp->pkGetSource()))
            pTrp->Delete();
        else if (!fSameObject(pTarget, pTrp->pkGetTarget()))
            pTrp->SetTarget(pTarget);
        return S_OK;
    });
}

// The handle comes in by pointer so that it can be set to 0, which happens only on success. After
// a failure the caller still holds the old handle.
HRESULT DeleteTriple(TarnHandle* phTriple)
{
    if (!phTriple) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryTrp* pTrp = RyApiFindTrp(*phTriple);
        if (!pTrp) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        // A virtual handle is only marked: the inherited triple stays in the model.
        if (!pTrp->fIsVirtual()) {
            JnTriple* pTriple = pkStandsFor(pTrp);
            // A stored triple that is no longer visible fails here, before any removal is tried.
            if (!fVisible(pTriple) || !pTriple->pkRemoveTriple()) return E_FAIL;
        }
        // The query triple is marked only after the stored one is gone, so a failed removal leaves
        // the handle as it was.
        pTrp->Delete();
        *phTriple = 0;
        return S_OK;
    });
}

HRESULT GetTripleName(TarnHandle hTriple, BSTR* pbstrName)
{
    return RyApiWithObj(hTriple, pbstrName, [&](JnQryObj* pQry) -> HRESULT {
        // Handles of plain objects are turned away before the cast to JnQryTrp.
        if (!pQry->fIsTriple()) return E_POINTER;
        auto* pTrp = static_cast<JnQryTrp*>(pQry);
        JnTriple* pTriple = pkStandsFor(pTrp);
        // A handle marked deleted has an empty name, also when its triple was stopped.
        if (!pTrp->fIsDeleted() && pTriple && !fVisible(pTriple)) return E_POINTER;
        // The name is source, alias and target joined by slashes: source A, alias text "has" and
        // target B give "A/has/B". A missing part leaves its place empty but keeps the slashes, as
        // in "A//B". A deleted or hidden handle skips all this and still succeeds with an empty
        // text.
        std::string strName;
        if (!pTrp->fIsDeleted() && !pTrp->fHidden()) {
            JnQryObj* pSource = pTrp->pkGetSource();
            JnQryObj* pTarget = pTrp->pkGetTarget();
            JnVerbAlias* pAlias = pTriple ? pTriple->pkGetVerbAlias() : nullptr;
            // The alias comes from the stored triple, but the verb comes from the handle. Whether
            // that verb is owning decides which of its two names the target is given by.
            JnVerb* pVerb = pTrp->pkGetVerb();
            if (pSource) strName = pSource->pszGetCompName(nullptr, 0, 0, 0);
            strName += "/";
            if (pAlias) strName += pAlias->SandWichName();
            strName += "/";
            if (pTarget)
                strName +=
                    pVerb && pVerb->Owning() ? pTarget->pszGetQryName() : pTarget->pszGetCompName(nullptr, 0, 0, 0);
        }
        // A false answer from RyApiSetText is reported as lack of memory.
        return RyApiSetText(pbstrName, strName.c_str()) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetTripleSource(TarnHandle hTriple, TarnHandle* phSource, int32_t* pfSourceIsTriple)
{
    return End(hTriple, phSource, pfSourceIsTriple, true);
}

HRESULT GetTripleTarget(TarnHandle hTriple, TarnHandle* phTarget, int32_t* pfTargetIsTriple)
{
    return End(hTriple, phTarget, pfTargetIsTriple, false);
}

HRESULT GetTripleVerb(TarnHandle hTriple, TarnHandle* phVerb)
{
    if (!hTriple || !phVerb) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryTrp* pTrp = RyApiFindTrp(hTriple);
        if (!pTrp) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        // The verb is read from the stored or inherited triple, so a handle with neither answers
        // E_POINTER. Visibility is not asked, unlike in GetTripleName. The output is written only
        // on success.
        JnTriple* pTriple = pkStandsFor(pTrp);
        if (!pTriple) return E_POINTER;
        *phVerb = RyApiHandles::Get().Add(pTriple->pkGetVerb(), API_VERB);
        return S_OK;
    });
}

// Any object handle is accepted. A virtual object that is not a triple answers 0 with S_OK, not an
// error.
HRESULT IsTripleVirtual(TarnHandle hObj, int32_t* pfVirtual)
{
    return RyApiWithObj(hObj, pfVirtual, [&](JnQryObj* pQry) -> HRESULT {
        *pfVirtual = pQry->fIsTriple() && pQry->fIsVirtual() ? 1 : 0;
        return S_OK;
    });
}

HRESULT FindVerbByName(const char* pszName, int32_t iForm, TarnHandle* phVerb, int32_t* plVerbId)
{
    // Index 0 for both ends is the "Any" row, so the name alone decides.
    return FindVerbOf(pszName, iForm, 0, 0, phVerb, plVerbId);
}

HRESULT FindVerbByNameAndTarget(const char* pszName, int32_t iForm, int32_t iTargetIndex, TarnHandle* phVerb,
                                int32_t* plVerbId)
{
    return FindVerbOf(pszName, iForm, 0, iTargetIndex, phVerb, plVerbId);
}

HRESULT FindVerbByTriple(int32_t iSourceIndex, const char* pszName, int32_t iForm, int32_t iTargetIndex,
                         TarnHandle* phVerb, int32_t* plVerbId)
{
    // The source index comes first in this function's own parameters but third in FindVerbOf; both
    // are int32_t, so the compiler would not notice a swap with the form.
    return FindVerbOf(pszName, iForm, iSourceIndex, iTargetIndex, phVerb, plVerbId);
}

HRESULT FindQualifierVerb(TarnHandle hVerb, TarnHandle* phQualifier, int32_t* plVerbId)
{
    if (!hVerb || !phQualifier || !plVerbId) return RyApiResult(E_POINTER);
    *phQualifier = 0;
    *plVerbId = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnVerb* pVerb = FindVerb(hVerb);
        if (!pVerb) return E_POINTER;
        // A verb without a qualifier is no failure: the call answers S_OK with handle and id at 0,
        // so callers must test the handle.
        if (JnVerb* pQualifier = pVerb->Qualifier()) {
            *phQualifier = RyApiHandles::Get().Add(pQualifier, API_VERB);
            *plVerbId = pQualifier->iGetId();
        }
        return S_OK;
    });
}

HRESULT GetVerbName(TarnHandle hVerb, int32_t iForm, BSTR* pbstrName)
{
    if (!hVerb || !pbstrName) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnVerb* pVerb = FindVerb(hVerb);
        if (!pVerb) return E_POINTER;
        return RyApiSetText(pbstrName, VerbName(pVerb, iForm)) ? S_OK : E_OUTOFMEMORY;
    });
}

} // extern "C"
