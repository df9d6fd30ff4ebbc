// The flat model API's enumerations: the functions that make enumerators of objects,
// triples and verbs, their array forms, and the walks over them.
#include "repository/api/ryapienum.h"
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"

#include <new>

namespace {
// A new enumerator's handle; E_OUTOFMEMORY when it cannot be made.
template <class E> HRESULT Made(E* pEnum, TarnHandle* phEnum)
{
    if (!pEnum) return E_OUTOFMEMORY;
    *phEnum = pEnum->hGetHandle();
    return S_OK;
}

RyApiListEnumerator* FindEnum(TarnHandle h, uint32_t uKinds)
{
    return RyApiHandles::Get().Find<RyApiListEnumerator>(h, uKinds);
}

constexpr uint32_t kObjectWalks = API_OBJECT_ENUM | API_TRIPLE_ENUM;
constexpr uint32_t kAnyEnum = API_OBJECT_ENUM | API_TRIPLE_ENUM | API_VERB_ENUM;

// The objects of EnumEnumObjects and EnumEnumObjects2, filtered by the name or pattern.
HRESULT MatchingObjects(const char* pszName, int iIndex, int fScoped, int fPattern, int fLibrary, int fKeepLibrary,
                        TarnHandle* phEnum)
{
    JnObjType* pType = RyApiTypeOfIndex(iIndex);
    JnContainer<JnQryObj> work(1);
    UnscopedObjEnumerator* pUnscoped = nullptr;
    if (*pszName) {
        pUnscoped = new (std::nothrow) UnscopedObjEnumerator(fScoped ? nullptr : pType, fLibrary);
        if (!pUnscoped) return E_OUTOFMEMORY;
        work = pUnscoped->Items();
        work.SetTestUnique(1);
    }
    if (fScoped) {
        // Every level of scoping, breadth first: the list grows while it is walked.
        for (const JnContainerNode* p = work.pHeadNode(); p; p = p->pNext) {
            JnContainer<JnQryObj> scoped;
            static_cast<JnQryObj*>(p->pData)->iQueryObjects(scoped, nullptr, nullptr, 0);
            for (JnQryObj* q : scoped) work.AddToTail(q);
        }
        if (pType)
            for (JnQryObj* q : JnContainer<JnQryObj>(work))
                if (q->pkGetType() != pType) work.Remove(q);
    }
    JnContainer<JnQryObj> kept;
    for (JnQryObj* q : work) {
        const char* pszQryName = q->pszGetQryName();
        bool fMatch = fPattern ? fPatSearch(pszName, pszQryName) : RyStrCmpI(pszQryName, pszName) == 0;
        if (fMatch && (fKeepLibrary || !q->fIsFromLibrary())) kept.AddToTail(q);
    }
    // The unscoped enumerator stays registered: it keeps the store the handles live in.
    RyQueryStoreClient none;
    auto* pEnum = new (std::nothrow) ObjEnumerator(kept, pUnscoped ? pUnscoped->rkQueryClient() : none);
    return Made(pEnum, phEnum);
}

HRESULT EnumObjects(const char* pszName, int32_t iIndex, int32_t fScoped, int32_t fPattern, int32_t fLibrary,
                    int fKeepLibrary, TarnHandle* phEnum)
{
    if (!pszName || !phEnum) return RyApiResult(E_POINTER);
    if (!fScoped && !fPattern) return EnumNamedObjects(pszName, iIndex, phEnum);
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl() || iIndex < 0 || iIndex >= kApiTypeRows) return E_FAIL;
        *phEnum = 0;
        return MatchingObjects(pszName, iIndex, fScoped, fPattern, fLibrary, fKeepLibrary, phEnum);
    });
}

// The enumerators of one object handle, made with the further arguments their class takes:
// handle and result required, the handle readable, then the model; the result is written at
// the end.
template <class E, class... Args> HRESULT EnumOfObject(TarnHandle hObj, TarnHandle* phEnum, Args... args)
{
    return RyApiWithObj(hObj, phEnum, [&](JnQryObj* pQry) -> HRESULT {
        auto* pEnum = new (std::nothrow) E(pQry, args...);
        *phEnum = 0;
        return Made(pEnum, phEnum);
    });
}

// The array form of an enumerator made by the twin: the handles of its items, from index 0.
// When the array cannot be made, the enumerator goes too unless it is to stay.
HRESULT ArrayOf(HRESULT hrTwin, TarnHandle hEnum, VARIANT* pv, bool fDeleteOnFailure)
{
    if (FAILED(hrTwin)) return RyApiResult(hrTwin);
    return RyApiGuard([&]() -> HRESULT {
        RyApiListEnumerator* pEnum = FindEnum(hEnum, kObjectWalks);
        if (!pEnum) return E_FAIL;
        VariantInit(pv);
        pv->vt = VT_ARRAY | VT_I4;
        ULONG n = static_cast<ULONG>(pEnum->iGetCount());
        SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, n);
        if (!psa) {
            if (fDeleteOnFailure) delete pEnum;
            VariantInit(pv);
            return E_FAIL;
        }
        try {
            SafeArrayLock(psa);
            LONG i = 0;
            for (void* p = pEnum->First(); p && static_cast<ULONG>(i) < n; p = pEnum->Next(), ++i) {
                TarnHandle h = RyApiObjHandle(static_cast<JnQryObj*>(p));
                SafeArrayPutElement(psa, &i, &h);
            }
            SafeArrayUnlock(psa);
        } catch (...) {
            SafeArrayUnlock(psa);
            SafeArrayDestroy(psa);
            if (fDeleteOnFailure) delete pEnum;
            VariantInit(pv);
            return E_FAIL;
        }
        pv->parray = psa;
        return S_OK;
    });
}

// The same for the enumerator the twin makes into the handle it is given.
template <class Twin> HRESULT ArrayOfTwin(VARIANT* pv, bool fDeleteOnFailure, Twin twin)
{
    TarnHandle h = 0;
    HRESULT hr = twin(&h);
    return ArrayOf(hr, h, pv, fDeleteOnFailure);
}

// The object walks: the item as a handle with its name and type name.
HRESULT WalkObj(TarnHandle hEnum, TarnHandle* ph, BSTR* pbstrName, BSTR* pbstrType, bool fFirst)
{
    if (!hEnum || !ph || !pbstrName || !pbstrType) return RyApiResult(E_POINTER);
    *ph = 0;
    return RyApiGuard([&]() -> HRESULT {
        RyApiListEnumerator* pEnum = FindEnum(hEnum, kObjectWalks);
        if (!pEnum) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        auto* pQry = static_cast<JnQryObj*>(fFirst ? pEnum->First() : pEnum->Next());
        if (!pQry) return E_FAIL;
        JnObj* pReal = pQry->pobjGetReal();
        const char* pszName =
            pQry->fIsVirtual() || !pReal ? pQry->pszGetCompName(nullptr, 0, 0, 0) : pReal->pszName(nullptr, 0, nullptr);
        if (!RyApiSetText(pbstrName, pszName) || !RyApiSetText(pbstrType, RyApiTypeName(pQry->pkGetType())))
            return E_OUTOFMEMORY;
        *ph = RyApiObjHandle(pQry);
        return S_OK;
    });
}

HRESULT WalkTriple(TarnHandle hEnum, TarnHandle* ph, bool fFirst)
{
    if (!hEnum || !ph) return RyApiResult(E_POINTER);
    *ph = 0;
    return RyApiGuard([&]() -> HRESULT {
        RyApiListEnumerator* pEnum = FindEnum(hEnum, kObjectWalks);
        if (!pEnum) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        auto* pQry = static_cast<JnQryObj*>(fFirst ? pEnum->First() : pEnum->Next());
        if (!pQry) return E_FAIL;
        *ph = RyApiObjHandle(pQry);
        return S_OK;
    });
}

HRESULT WalkVerb(TarnHandle hEnum, TarnHandle* phVerb, int32_t* plVerbId, bool fFirst)
{
    if (!hEnum || !phVerb || !plVerbId) return RyApiResult(E_POINTER);
    *phVerb = 0;
    *plVerbId = 0;
    return RyApiGuard([&]() -> HRESULT {
        RyApiListEnumerator* pEnum = FindEnum(hEnum, API_VERB_ENUM);
        if (!pEnum) return E_POINTER;
        auto* pVerb = static_cast<JnVerb*>(fFirst ? pEnum->First() : pEnum->Next());
        if (!pVerb) return E_FAIL;
        *phVerb = RyApiHandles::Get().Add(pVerb, API_VERB);
        *plVerbId = pVerb->iGetId();
        return S_OK;
    });
}

bool fBadIndex(int32_t iIndex) { return iIndex < 0 || iIndex >= kApiTypeRows; }

bool fBadOperation(int32_t iOperation) { return iOperation < 0 || iOperation > 2; }

// Hands the objects to the application's generate-and-build list; an empty list asks nothing.
void RequestBuild(JnContainer<JnQryObj>& objects, int32_t iOperation, int32_t fFlag)
{
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks(); pCallbacks && objects.iGetLength())
        pCallbacks->BuildObjects(fFlag ? 1 : 0, iOperation, &objects);
}
} // namespace

extern "C" {

HRESULT EnumNamedObjects(const char* pszName, int32_t iIndex, TarnHandle* phEnum)
{
    if (!phEnum) return RyApiResult(E_POINTER);
    *phEnum = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl() || fBadIndex(iIndex)) return E_FAIL;
        JnContainer<JnObjType> types;
        RyApiTypesOfIndex(iIndex, types);
        return Made(new (std::nothrow) NamedObjectEnumerator(pszName, types), phEnum);
    });
}

HRESULT EnumEnumObjects(const char* pszName, int32_t iIndex, int32_t fScoped, int32_t fPattern, TarnHandle* phEnum)
{
    return EnumObjects(pszName, iIndex, fScoped, fPattern, 1, 1, phEnum);
}

HRESULT EnumEnumObjects2(const char* pszName, int32_t iIndex, int32_t fScoped, int32_t fPattern, int32_t fLibrary,
                         TarnHandle* phEnum)
{
    return EnumObjects(pszName, iIndex, fScoped, fPattern, fLibrary, fLibrary, phEnum);
}

HRESULT EnumUnscopedObjects(int32_t iIndex, TarnHandle* phEnum)
{
    if (!phEnum) return RyApiResult(E_POINTER);
    *phEnum = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl() || fBadIndex(iIndex)) return E_FAIL;
        return Made(new (std::nothrow) UnscopedObjEnumerator(RyApiTypeOfIndex(iIndex), 1), phEnum);
    });
}

HRESULT EnumScopedObjects(int32_t iIndex, TarnHandle hScope, TarnHandle* phEnum)
{
    if (!phEnum || !hScope) return RyApiResult(E_POINTER);
    *phEnum = 0;
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pScope = RyApiFindObj(hScope);
        if (!pScope) return E_POINTER;
        if (!Mdl() || fBadIndex(iIndex)) return E_FAIL;
        return Made(new (std::nothrow) ScopeeEnumerator(pScope, RyApiTypeOfIndex(iIndex)), phEnum);
    });
}

HRESULT EnumDependants(TarnHandle hObj, TarnHandle* phEnum) { return EnumOfObject<DependantEnumerator>(hObj, phEnum); }

HRESULT EnumObjectAttributes(TarnHandle hObj, TarnHandle* phEnum)
{
    return EnumOfObject<AttributeEnumerator>(hObj, phEnum);
}

HRESULT EnumTriplesBySource(TarnHandle hSource, int32_t lVerbId, TarnHandle* phEnum)
{
    return EnumOfObject<TripleEnumerator>(hSource, phEnum, lVerbId);
}

HRESULT EnumTriplesByTarget(TarnHandle hTarget, int32_t lVerbId, TarnHandle* phEnum)
{
    return EnumOfObject<TargetTripleEnumerator>(hTarget, phEnum, lVerbId);
}

HRESULT EnumVerbs(int32_t iSourceIndex, int32_t iTargetIndex, TarnHandle* phEnum)
{
    if (!phEnum) return RyApiResult(E_POINTER);
    *phEnum = 0;
    return RyApiGuard([&]() -> HRESULT {
        if (fBadIndex(iSourceIndex) || fBadIndex(iTargetIndex)) return E_FAIL;
        auto* pEnum = new (std::nothrow) VerbEnumerator(RyApiTypeOfIndex(iSourceIndex), RyApiTypeOfIndex(iTargetIndex));
        return Made(pEnum, phEnum);
    });
}

HRESULT EnumSafearrayNamedObjects(const char* pszName, int32_t iIndex, VARIANT* pv)
{
    if (!pszName || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumNamedObjects(pszName, iIndex, ph); });
}

HRESULT EnumSafearrayObjects(const char* pszName, int32_t iIndex, int32_t fScoped, int32_t fPattern, VARIANT* pv)
{
    if (!pszName || !pv) return RyApiResult(E_POINTER);
    if (!fScoped && !fPattern) return EnumSafearrayNamedObjects(pszName, iIndex, pv);
    return ArrayOfTwin(pv, false,
                       [&](TarnHandle* ph) { return EnumEnumObjects(pszName, iIndex, fScoped, fPattern, ph); });
}

HRESULT EnumSafearrayObjects2(const char* pszName, int32_t iIndex, int32_t fScoped, int32_t fPattern, int32_t fLibrary,
                              VARIANT* pv)
{
    if (!pszName || !pv) return RyApiResult(E_POINTER);
    if (!fScoped && !fPattern) return EnumSafearrayNamedObjects(pszName, iIndex, pv);
    return ArrayOfTwin(
        pv, false, [&](TarnHandle* ph) { return EnumEnumObjects2(pszName, iIndex, fScoped, fPattern, fLibrary, ph); });
}

HRESULT EnumSafearrayUnscopedObjects(int32_t iIndex, VARIANT* pv)
{
    if (!pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumUnscopedObjects(iIndex, ph); });
}

HRESULT EnumSafearrayScopedObjects(int32_t iIndex, TarnHandle hScope, VARIANT* pv)
{
    if (!hScope || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumScopedObjects(iIndex, hScope, ph); });
}

HRESULT EnumSafearrayDependants(TarnHandle hObj, VARIANT* pv)
{
    if (!hObj || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumDependants(hObj, ph); });
}

HRESULT EnumSafearrayObjectAttributes(TarnHandle hObj, VARIANT* pv)
{
    if (!hObj || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, false, [&](TarnHandle* ph) { return EnumObjectAttributes(hObj, ph); });
}

HRESULT EnumSafearrayTriplesBySource(TarnHandle hSource, int32_t lVerbId, VARIANT* pv)
{
    if (!hSource || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumTriplesBySource(hSource, lVerbId, ph); });
}

HRESULT EnumSafearrayTriplesByTarget(TarnHandle hTarget, int32_t lVerbId, VARIANT* pv)
{
    if (!hTarget || !pv) return RyApiResult(E_POINTER);
    return ArrayOfTwin(pv, true, [&](TarnHandle* ph) { return EnumTriplesByTarget(hTarget, lVerbId, ph); });
}

HRESULT GetFirstObj(TarnHandle hEnum, TarnHandle* phObj, BSTR* pbstrName, BSTR* pbstrType)
{
    return WalkObj(hEnum, phObj, pbstrName, pbstrType, true);
}

HRESULT GetNextObj(TarnHandle hEnum, TarnHandle* phObj, BSTR* pbstrName, BSTR* pbstrType)
{
    return WalkObj(hEnum, phObj, pbstrName, pbstrType, false);
}

HRESULT GetFirstTriple(TarnHandle hEnum, TarnHandle* phTriple) { return WalkTriple(hEnum, phTriple, true); }
HRESULT GetNextTriple(TarnHandle hEnum, TarnHandle* phTriple) { return WalkTriple(hEnum, phTriple, false); }

HRESULT GetFirstVerb(TarnHandle hEnum, TarnHandle* phVerb, int32_t* plVerbId)
{
    return WalkVerb(hEnum, phVerb, plVerbId, true);
}

HRESULT GetNextVerb(TarnHandle hEnum, TarnHandle* phVerb, int32_t* plVerbId)
{
    return WalkVerb(hEnum, phVerb, plVerbId, false);
}

HRESULT GetCountOfItemsInEnumerator(TarnHandle hEnum, int32_t* plCount)
{
    if (!hEnum || !plCount) return RyApiResult(E_POINTER);
    *plCount = 0;
    return RyApiGuard([&]() -> HRESULT {
        RyApiListEnumerator* pEnum = FindEnum(hEnum, kAnyEnum);
        if (!pEnum) return E_POINTER;
        *plCount = pEnum->iGetCount();
        return S_OK;
    });
}

HRESULT BuildEnumObjects(TarnHandle hEnum, int32_t iOperation, int32_t fFlag)
{
    if (!hEnum) return RyApiResult(E_POINTER);
    if (fBadOperation(iOperation)) return RyApiResult(E_FAIL);
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl()) return E_FAIL;
        RyApiListEnumerator* pEnum = FindEnum(hEnum, kObjectWalks);
        if (!pEnum) return E_POINTER;
        JnContainer<JnQryObj> objects;
        for (void* p = pEnum->First(); p; p = pEnum->Next()) objects.AddToTail(static_cast<JnQryObj*>(p));
        RequestBuild(objects, iOperation, fFlag);
        return S_OK;
    });
}

HRESULT BuildSafearrayObjects(VARIANT vHandles, int32_t iOperation, int32_t fFlag)
{
    if (fBadOperation(iOperation)) return RyApiResult(E_FAIL);
    return RyApiGuard([&]() -> HRESULT {
        if (!Mdl()) return E_FAIL;
        // One dimension of 32-bit handles read from index 0: any other array is refused whole.
        SAFEARRAY* psa = vHandles.vt == (VT_ARRAY | VT_I4) ? vHandles.parray : nullptr;
        VARTYPE vt = VT_EMPTY;
        LONG lLow = -1, lHigh = -1;
        if (!psa || SafeArrayGetDim(psa) != 1 || FAILED(SafeArrayGetVartype(psa, &vt)) || vt != VT_I4 ||
            FAILED(SafeArrayGetLBound(psa, 1, &lLow)) || lLow != 0 || FAILED(SafeArrayGetUBound(psa, 1, &lHigh)))
            return E_POINTER;
        JnContainer<JnQryObj> objects;
        for (LONG i = 0; i <= lHigh; ++i) {
            TarnHandle h = 0;
            if (FAILED(SafeArrayGetElement(psa, &i, &h))) return E_POINTER;
            JnQryObj* pQry = RyApiFindObj(h);
            if (!pQry) return E_POINTER;
            objects.AddToTail(pQry);
        }
        RequestBuild(objects, iOperation, fFlag);
        return S_OK;
    });
}

HRESULT EndEnum(TarnHandle* phEnum)
{
    if (!phEnum || !*phEnum || !FindEnum(*phEnum, kAnyEnum)) return RyApiResult(E_POINTER);
    *phEnum = 0;
    return RyApiResult(S_OK);
}

} // extern "C"
