// The flat model API's functions on what an object has besides its name and place: its
// owner and permissions, its flag in the group model, its last change, whether it may be
// and was changed, its narrative and original name, the text form of its large property,
// the package of a function and its help.
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/genobj/jngenobj.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/rycallbacks.h"

#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/rystring.h"

#include <cstring>
#include <memory>

namespace {
// The handle's object made real (stored in the local model); null when it is not stored.
JnObj* MadeReal(JnQryObj* pQry)
{
    JnObj* pObj = pQry->pobjMakeReal(nullptr);
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

// A model, its metamodel and an open group model.
bool fGroupModelOpen() { return Mdl() && Meta() && pk_APP->pkGrpMdl && pk_APP->pkGrpMdl->IsConnected(); }

// The text of a large property type into an out-only string: the handle's stored object's,
// or that of the object whose property the handle inherits.
HRESULT ReadLargeProperty(JnQryObj* pQry, PropType eType, BSTR* pbstr)
{
    *pbstr = nullptr;
    if (!Mdl()) return E_FAIL;
    try {
        JnObj* pObj = RyApiStoredObj(pQry);
        if (!pObj) {
            JnGenObj gen(pQry, 0, 1);
            JnLargeProperty* pProp = gen.pkGetInheritedLargeProperty(eType);
            pObj = pProp ? pProp->pobjGetObject() : nullptr;
            if (!pObj || !pObj->fIsStored()) return E_FAIL;
        }
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(eType, 0));
        if (!pText) return S_OK;
        *pbstr = RyBstrFromCp1252(pText.get());
        return *pbstr ? S_OK : E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// Replaces the text of a large property type of the handle's object, made real first.
HRESULT WriteLargeProperty(TarnHandle h, PropType eType, const char* pszText)
{
    return RyApiWithObj(h, pszText, [&](JnQryObj* pQry) -> HRESULT {
        JnObj* pObj = MadeReal(pQry);
        if (!pObj) return E_FAIL;
        return pObj->SaveFromBuf(eType, pszText, static_cast<LONG>(std::strlen(pszText))) ? S_OK : E_FAIL;
    });
}

// The application's text form of the handle's large property into an in/out string.
HRESULT LargePropertyText(JnQryObj* pQry, int fFull, BSTR* pbstr)
{
    if (!pQry->pkGetType()) return E_FAIL;
    RyString strText;
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pCallbacks || !pCallbacks->fGetLPText(pQry, strText, fFull)) return E_FAIL;
    return RyApiSetText(pbstr, strText) ? S_OK : E_OUTOFMEMORY;
}
} // namespace

extern "C" {

HRESULT GetObjOwner(TarnHandle hObj, TarnHandle* phUser)
{
    if (!hObj || !phUser) return RyApiResult(E_POINTER);
    *phUser = 0;
    return RyApiWithObj(hObj, phUser, [&](JnQryObj* pQry) -> HRESULT {
        if (JnObj* pObj = RyApiStoredObj(pQry)) *phUser = RyApiHandles::Get().Add(pObj->pkGetUser(), API_USER);
        return S_OK;
    });
}

HRESULT SetObjOwner(TarnHandle hObj, TarnHandle hUser)
{
    if (!hObj || !hUser) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(hObj);
        auto* pUser = RyApiHandles::Get().Find<JnUser>(hUser, API_USER);
        if (!pQry || !pUser) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        JnObj* pObj = MadeReal(pQry);
        return pObj && pObj->fSetOwner(pUser) ? S_OK : E_FAIL;
    });
}

HRESULT GetObjPermissions(TarnHandle hObj, int32_t* pfOwner, int32_t* pfGroup, int32_t* pfEverybody)
{
    if (!hObj || !pfOwner || !pfGroup || !pfEverybody) return RyApiResult(E_POINTER);
    *pfOwner = *pfGroup = *pfEverybody = 0;
    return RyApiWithObj(hObj, pfOwner, [&](JnQryObj* pQry) -> HRESULT {
        if (JnObj* pObj = RyApiStoredObj(pQry)) {
            int fOwner = 0, fGroup = 0, fAll = 0;
            pObj->GetPermission(fOwner, fGroup, fAll);
            *pfOwner = fOwner ? 1 : 0;
            *pfGroup = fGroup ? 1 : 0;
            *pfEverybody = fAll ? 1 : 0;
        }
        return S_OK;
    });
}

HRESULT SetObjPermissions(TarnHandle hObj, int32_t fOwner, int32_t fGroup, int32_t fEverybody)
{
    return RyApiWithObj(hObj, &hObj, [&](JnQryObj* pQry) -> HRESULT {
        JnObj* pObj = MadeReal(pQry);
        return pObj && pObj->fSetPermission(fOwner, fGroup, fEverybody) ? S_OK : E_FAIL;
    });
}

HRESULT GetObjFlag(TarnHandle hObj, TarnHandle* phUser, int32_t* pfFlagged, SYSTEMTIME* pDate)
{
    if (!hObj || !phUser || !pfFlagged || !pDate) return RyApiResult(E_POINTER);
    *pDate = RyApiEpochDate();
    return RyApiWithObj(hObj, pDate, [&](JnQryObj* pQry) -> HRESULT {
        if (!fGroupModelOpen()) return E_FAIL;
        *phUser = 0;
        *pfFlagged = 0;
        JnObj* pObj = RyApiStoredObj(pQry);
        JnObjLock* pLock = pObj ? GetObjLock(pObj->surGetSurrogate()) : nullptr;
        if (!pLock) return S_OK;
        *pfFlagged = 1;
        *phUser = RyApiHandles::Get().Add(GetUser(pLock->surGetUserId()), API_USER);
        if (!RyApiLocalTime(pLock->lGetTimePosted(), *pDate)) *pDate = RyApiEpochDate();
        return S_OK;
    });
}

HRESULT SetObjFlag(TarnHandle hObj)
{
    return RyApiWithObj(hObj, &hObj, [&](JnQryObj* pQry) -> HRESULT {
        if (!fGroupModelOpen()) return E_FAIL;
        JnObj* pObj = MadeReal(pQry);
        // A flag the group model refused (it says why) is no success.
        return pObj && pk_APP->pkGrpMdl->fRqstObjLock(pObj) ? S_OK : E_FAIL;
    });
}

HRESULT GetObjLastChangeDate(TarnHandle hObj, SYSTEMTIME* pDate)
{
    if (!hObj || !pDate) return RyApiResult(E_POINTER);
    if (!RyApiLocalTime(0, *pDate)) *pDate = RyApiEpochDate();
    return RyApiWithObj(hObj, pDate, [&](JnQryObj* pQry) -> HRESULT {
        JnObj* pObj = RyApiStoredObj(pQry);
        if (!pObj) return E_FAIL;
        if (RyApiLocalTime(pObj->LastModDate(), *pDate)) return S_OK;
        *pDate = RyApiEpochDate();
        return E_FAIL;
    });
}

HRESULT IsObjModifiable(TarnHandle hObj, int32_t* pfModifiable)
{
    if (!hObj || !pfModifiable) return RyApiResult(E_POINTER);
    *pfModifiable = 0;
    return RyApiWithObj(hObj, pfModifiable, [&](JnQryObj* pQry) -> HRESULT {
        if (pQry->fIsVirtual()) {
            *pfModifiable = 1;
            return S_OK;
        }
        JnObj* pObj = MadeReal(pQry);
        if (!pObj) return E_FAIL;
        *pfModifiable = pObj->fCanEdit(0, 1) ? 1 : 0;
        return S_OK;
    });
}

HRESULT IsObjModified(TarnHandle hObj, int32_t* pfModified)
{
    if (!hObj || !pfModified) return RyApiResult(E_POINTER);
    *pfModified = 0;
    return RyApiWithObj(hObj, pfModified, [&](JnQryObj* pQry) -> HRESULT {
        JnObj* pObj = pQry->pobjGetReal();
        if (pObj && !pObj->fIsNewObject()) *pfModified = pObj->fIsModified() ? 1 : 0;
        return S_OK;
    });
}

HRESULT GetNarrative(TarnHandle hObj, BSTR* pbstrText)
{
    if (!hObj || !pbstrText) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        return ReadLargeProperty(pQry, LP_NARRATIVE, pbstrText);
    });
}

HRESULT GetOriginalName(TarnHandle hObj, BSTR* pbstrText)
{
    if (!hObj || !pbstrText) return RyApiResult(E_POINTER);
    JnQryObj* pQry = RyApiFindObj(hObj);
    if (!pQry) return RyApiResult(E_POINTER);
    // A virtual object has no original name of its own; the call leaves everything as it was.
    if (pQry->fIsVirtual()) return S_OK;
    return RyApiGuard([&]() -> HRESULT { return ReadLargeProperty(pQry, LP_ORIGINALNAME, pbstrText); });
}

HRESULT SetNarrative(TarnHandle hObj, const char* pszText) { return WriteLargeProperty(hObj, LP_NARRATIVE, pszText); }

HRESULT SetOriginalName(TarnHandle hObj, const char* pszText)
{
    return WriteLargeProperty(hObj, LP_ORIGINALNAME, pszText);
}

HRESULT GetLPText(TarnHandle hObj, BSTR* pbstrText)
{
    return RyApiWithObj(hObj, pbstrText,
                        [&](JnQryObj* pQry) -> HRESULT { return LargePropertyText(pQry, 0, pbstrText); });
}

HRESULT GetFullLPText(TarnHandle hObj, BSTR* pbstrText)
{
    return RyApiWithObjModelFirst(hObj, pbstrText,
                                  [&](JnQryObj* pQry) { return LargePropertyText(pQry, 1, pbstrText); });
}

HRESULT SetPropertyText(TarnHandle hObj, const char* pszText)
{
    return RyApiWithObj(hObj, pszText, [&](JnQryObj* pQry) -> HRESULT {
        RyString strText(pszText);
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        return pCallbacks && pCallbacks->fSetPropertyText(pQry, strText) ? S_OK : E_FAIL;
    });
}

HRESULT GetObjPackageName(TarnHandle hObj, BSTR* pbstrText)
{
    return RyApiWithObj(hObj, pbstrText, [&](JnQryObj* pQry) -> HRESULT {
        // A virtual triple asks with the stored triple it is inherited from; a virtual
        // object has no stored object to ask with.
        JnObj* pObj = !pQry->fIsVirtual() ? RyApiStoredObj(pQry)
                      : pQry->fIsTriple() ? pQry->pobjGetBaseReal()
                                          : nullptr;
        if (!pObj) return E_POINTER;
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        if (!pCallbacks) return E_FAIL;
        const char* pszPackage = pCallbacks->pszGetFunctionPackage(pObj);
        return RyApiSetText(pbstrText, pszPackage ? pszPackage : "") ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT ShowObjHelp(TarnHandle hObj, int32_t* pfShown)
{
    if (!hObj || !pfShown) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        *pfShown = 0;
        if (!Mdl()) return E_FAIL;
        JnObj* pObj = pQry->pobjGetReal();
        if (!pObj) return E_POINTER;
        *pfShown = pObj->fShowHelp() == 1 ? 1 : 0;
        return S_OK;
    });
}

} // extern "C"
