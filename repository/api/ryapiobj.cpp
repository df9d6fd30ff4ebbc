// The flat model API's objects: making, finding, renaming and deleting them, and what an
// object handle stands for (names, type, scope, surrogate, virtual or triple).
#include "repository/api/ryapienum.h"
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnvalidate.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// The working buffers of a new object's name and of a new name given to an object.
constexpr size_t kApiObjNameBuffer = 1024;
constexpr size_t kApiNewNameBuffer = 512;

bool fBadIndex(int32_t iIndex) { return iIndex < 0 || iIndex >= kApiTypeRows; }

// The handle's composite name: no type prefix, qualifier continuation or trace.
std::string CompName(JnQryObj* pQry) { return pQry->pszGetCompName(nullptr, 0, 0, 0); }

// Creates the object in the local model and gives its handle, kept by a new enumerator.
HRESULT NewObject(const std::string& strName, JnObjType* pType, JnObj* pScope, TarnHandle* phObj)
{
    // Triples are made by AddTriple, with their ends.
    if (pType->fIsTriple()) return E_FAIL;
    JnObj* pObj = Mdl()->NewObject(strName.c_str(), pType, pScope);
    if (!pObj || !pObj->fIsStored()) return E_FAIL;
    auto* pKeep = new (std::nothrow) ObjEnumerator();
    if (!pKeep) return E_POINTER;
    JnQrySto* pStore = pKeep->pkGetStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return E_FAIL;
    if (pQry->pobjGetReal() != pObj) pQry->SetRealObj(pObj);
    *phObj = RyApiObjHandle(pQry);
    return S_OK;
}

// The first own object of the enumerator: the enumerator stays when it has one.
JnQryObj* pkFirstOwn(NamedObjectEnumerator* pEnum)
{
    for (JnQryObj* p = pEnum->First(); p; p = pEnum->Next())
        if (!p->fIsFromLibrary()) return p;
    delete pEnum;
    return nullptr;
}

// The search by composite name over every object, each level of scoping in turn.
JnQryObj* pkFindByCompName(const char* pszName, JnObjType* pType)
{
    auto* pAll = new UnscopedObjEnumerator(nullptr, 1);
    JnContainer<JnQryObj> work = pAll->Items();
    work.SetTestUnique(1);
    auto fMatch = [&](JnQryObj* p) {
        return p->pkGetType() == pType && RyStrCmpI(p->pszGetCompName(nullptr, 0, 1, 1), pszName) == 0;
    };
    for (const JnContainerNode* pNode = work.pHeadNode(); pNode; pNode = pNode->pNext) {
        auto* pQry = static_cast<JnQryObj*>(pNode->pData);
        if (fMatch(pQry)) return pQry;
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
        for (JnQryObj* p : scoped) {
            if (fMatch(p)) return p;
            work.AddToTail(p);
        }
    }
    return nullptr;
}

// FindObj and FindRealObj: the named objects first, then, when asked, the composite names.
HRESULT FindNamed(const char* pszName, int32_t iIndex, TarnHandle* phObj, bool fCompName)
{
    if (!phObj) return RyApiResult(E_POINTER);
    *phObj = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl() || fBadIndex(iIndex)) return E_FAIL;
        JnContainer<JnObjType> types;
        RyApiTypesOfIndex(iIndex, types);
        auto* pEnum = new (std::nothrow) NamedObjectEnumerator(pszName, types);
        if (!pEnum) return E_OUTOFMEMORY;
        JnQryObj* pFound = pEnum->First();
        if (!pFound) {
            delete pEnum;
            JnObjType* pType = RyApiTypeOfIndex(iIndex);
            if (fCompName && pszName && pType && std::strpbrk(pszName, ".|")) pFound = pkFindByCompName(pszName, pType);
        }
        *phObj = RyApiObjHandle(pFound);
        return S_OK;
    });
}

// The part of the name to use (after its last "." when asked), its blanks compressed; an
// empty, invalid or too long name beeps and gives E_INVALIDARG.
HRESULT PrepareName(const char* pszName, bool fLastPart, size_t cbBuffer, std::string& strName)
{
    const char* pszPart = pszName;
    if (fLastPart)
        if (const char* pszDot = std::strrchr(pszName, '.')) pszPart = pszDot + 1;
    std::vector<char> buf(cbBuffer);
    int iMsgId = 0;
    bool fValid = fJnSafeCopy(buf.data(), pszPart, static_cast<int>(cbBuffer)) != 0;
    if (fValid) {
        comprs(buf.data(), ' ');
        fValid = buf[0] && ValidObjectName(buf.data(), &iMsgId, 0, 0);
    }
    if (!fValid) {
        RyGetModalService()->Beep();
        return E_INVALIDARG;
    }
    strName = buf.data();
    return S_OK;
}
} // namespace

extern "C" {

HRESULT AddObj(TarnHandle hScope, const char* pszName, int32_t iTypeIndex, TarnHandle* phObj)
{
    if (!phObj) return RyApiResult(E_POINTER);
    *phObj = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl() || !pszName || !*pszName || fBadIndex(iTypeIndex)) return E_FAIL;
        JnObj* pScope = nullptr;
        if (hScope) {
            JnQryObj* pQry = RyApiFindObj(hScope);
            if (!pQry) return E_POINTER;
            pScope = pQry->pobjMakeReal(nullptr);
            if (!pScope || !pScope->fIsStored()) return E_POINTER;
        }
        std::string strName;
        if (HRESULT hr = PrepareName(pszName, true, kApiObjNameBuffer, strName); FAILED(hr)) return hr;
        JnObjType* pType = RyApiTypeOfIndex(iTypeIndex);
        if (!pType) return E_FAIL;
        return NewObject(strName, pType, pScope, phObj);
    });
}

HRESULT FindOrAddRealObj(TarnHandle hScope, const char* pszName, int32_t iTypeIndex, TarnHandle* phObj)
{
    if (!phObj) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pScopeQry = hScope ? RyApiFindObj(hScope) : nullptr;
        if (hScope && !pScopeQry) return E_POINTER;
        JnObjType* pType = fBadIndex(iTypeIndex) ? nullptr : RyApiTypeOfIndex(iTypeIndex);
        if (!Mdl() || !pszName || !*pszName || !pType) return E_FAIL;
        if (pScopeQry && pScopeQry->fIsVirtual()) return E_FAIL;
        *phObj = 0;
        JnObj* pScope = pScopeQry ? pScopeQry->pobjMakeReal(nullptr) : nullptr;
        if (pScopeQry && (!pScope || !pScope->fIsStored())) return E_POINTER;
        std::string strName;
        if (HRESULT hr = PrepareName(pszName, true, kApiObjNameBuffer, strName); FAILED(hr)) return hr;
        // Under a scope the object is sought by its scoped name, as the resolver names it.
        std::string strSearch = pScope ? std::string(pScope->pszName(nullptr, 0, nullptr)) + "." + strName : strName;
        JnContainer<JnObjType> types;
        types.AddToTail(pType);
        auto* pEnum = new (std::nothrow) NamedObjectEnumerator(strSearch.c_str(), types);
        if (!pEnum) return E_OUTOFMEMORY;
        if (JnQryObj* pFound = pkFirstOwn(pEnum)) {
            *phObj = RyApiObjHandle(pFound);
            return S_OK;
        }
        return NewObject(strName, pType, pScope, phObj);
    });
}

HRESULT FindObj(const char* pszName, int32_t iTypeIndex, TarnHandle* phObj)
{
    return FindNamed(pszName, iTypeIndex, phObj, true);
}

HRESULT FindRealObj(const char* pszName, int32_t iTypeIndex, TarnHandle* phObj)
{
    return FindNamed(pszName, iTypeIndex, phObj, false);
}

HRESULT ChangeObj(TarnHandle hObj, const char* pszNewName)
{
    if (!hObj || !pszNewName) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        if (!Mdl() || !*pszNewName) return E_FAIL;
        JnObj* pObj = pQry->pobjMakeReal(nullptr);
        if (!pObj || !pObj->fIsStored()) return E_FAIL;
        std::string strName;
        if (HRESULT hr = PrepareName(pszNewName, false, kApiNewNameBuffer, strName); FAILED(hr)) return hr;
        if (!fJNRippleObjName(pObj, strName.c_str(), nullptr, 1)) {
            if (EDITTRANSACTION) EDITTRANSACTION->CancelTransactions();
            RyGetModalService()->Beep();
            return E_FAIL;
        }
        return S_OK;
    });
}

HRESULT DeleteObj(TarnHandle* phObj)
{
    if (!phObj || !*phObj) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(*phObj);
        if (!pQry) return E_POINTER;
        JnObjType* pType = pQry->pkGetType();
        if (!Mdl() || pQry->fIsTriple() || pQry->fIsVirtual() || (pType && pType == pk_TYPE_ZEncrypted)) return E_FAIL;
        JnObj* pObj = RyApiStoredObj(pQry);
        if (!pObj) return E_FAIL;
        JnDeleteBucket bucket;
        if (!Mdl()->bDeleteObjects(*pObj, bucket, nullptr)) return E_FAIL;
        *phObj = 0;
        return S_OK;
    });
}

HRESULT MakeReal(TarnHandle hObj)
{
    return RyApiWithObj(hObj, &hObj, [](JnQryObj* pQry) -> HRESULT {
        pQry->pobjMakeReal(nullptr);
        return S_OK;
    });
}

HRESULT GetObjName(TarnHandle hObj, BSTR* pbstrName)
{
    return RyApiWithObjModelFirst(hObj, pbstrName, [&](JnQryObj* pQry) -> HRESULT {
        std::string strName;
        if (JnObj* pObj = RyApiStoredObj(pQry))
            strName = pObj->pszName(nullptr, 0, nullptr);
        else {
            strName = CompName(pQry);
            size_t iSlash = strName.find('/');
            if (iSlash != std::string::npos) strName.erase(0, iSlash + 1);
        }
        return RyApiSetText(pbstrName, strName.c_str()) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetObjFullName(TarnHandle hObj, BSTR* pbstrName)
{
    return RyApiWithObj(hObj, pbstrName, [&](JnQryObj* pQry) -> HRESULT {
        std::string strName;
        if (JnObj* pObj = RyApiStoredObj(pQry))
            strName = pObj->pszName(nullptr, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
        else {
            JnQryObj* pScope = pQry->pkGetScope();
            JnObj* pScopeObj = pScope && !pScope->fIsVirtual() ? pScope->pobjGetReal() : nullptr;
            JnObjType* pType = pQry->pkGetType();
            if (!pScopeObj || !pType) return E_POINTER;
            const char* pszModel = Mdl()->GetModelName(pScopeObj->iGetGrpMdlId());
            strName = std::string(pType->pszGetName()) + ": " + (pszModel ? pszModel : "") + "/" + CompName(pQry);
        }
        return RyApiSetText(pbstrName, strName.c_str()) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetObjType(TarnHandle hObj, int32_t* piTypeIndex)
{
    if (piTypeIndex) *piTypeIndex = 0;
    return RyApiWithObj(hObj, piTypeIndex, [&](JnQryObj* pQry) -> HRESULT {
        if (!pQry->pkGetType()) return E_FAIL;
        *piTypeIndex = RyApiIndexOfType(pQry->pkGetType());
        return S_OK;
    });
}

HRESULT GetObjTypeAsText(TarnHandle hObj, BSTR* pbstrType)
{
    return RyApiWithObjModelFirst(hObj, pbstrType, [&](JnQryObj* pQry) -> HRESULT {
        if (!pQry->pkGetType()) return E_FAIL;
        return RyApiSetText(pbstrType, RyApiTypeName(pQry->pkGetType())) ? S_OK : E_OUTOFMEMORY;
    });
}

HRESULT GetObjScope(TarnHandle hObj, TarnHandle* phScope)
{
    if (phScope) *phScope = 0;
    return RyApiWithObj(hObj, phScope, [&](JnQryObj* pQry) -> HRESULT {
        if (pQry->fIsTriple()) return E_FAIL;
        if (!pQry->fIsVirtual() && !RyApiStoredObj(pQry)) return E_FAIL;
        *phScope = RyApiObjHandle(pQry->pkGetScope());
        return S_OK;
    });
}

HRESULT GetObjSurrogate(TarnHandle hObj, int32_t* plSurrogate)
{
    return RyApiWithObj(hObj, plSurrogate, [&](JnQryObj* pQry) -> HRESULT {
        *plSurrogate = 0;
        JnObj* pObj = pQry->pobjGetReal();
        if (!pObj) return E_POINTER;
        *plSurrogate = pObj->surGetSurrogate();
        return S_OK;
    });
}

HRESULT IsObjVirtual(TarnHandle hObj, int32_t* pfVirtual)
{
    return RyApiWithObj(hObj, pfVirtual, [&](JnQryObj* pQry) -> HRESULT {
        *pfVirtual = pQry->fIsVirtual() && !pQry->fIsTriple() ? 1 : 0;
        return S_OK;
    });
}

HRESULT IsObjATriple(TarnHandle hObj, int32_t* pfTriple)
{
    return RyApiWithObj(hObj, pfTriple, [&](JnQryObj* pQry) -> HRESULT {
        *pfTriple = pQry->fIsTriple() ? 1 : 0;
        return S_OK;
    });
}

} // extern "C"
