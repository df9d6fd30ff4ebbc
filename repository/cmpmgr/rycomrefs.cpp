// The walk for referenced libraries and the import of them as packages of their own.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomtlh.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/comimport.h"

#include "platform/ryutil/rypump.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <vector>

namespace {
// Finds the type libraries that a library's types refer to and imports them as packages before the
// library's own interfaces are added. GetReferencedTypeLibs walks the type infos; bases,
// variables, return types and parameters lead to AddContainingLib, which enters the library of the
// type reached in one shared list. AddImportedLibsAndIFaces then goes through that list, links the
// packages that exist already, makes the others and calls itself on the new ones. A failure inside
// the walk ends it and comes back as the HRESULT.
constexpr int kPump = 64;
constexpr int kMaxTypeSteps = 200;

void Add(RyTypeLibAttrMap& libs, const TLIBATTR& attr)
{
    auto it = std::find_if(libs.begin(), libs.end(), [&](const TLIBATTR& a) { return a.guid == attr.guid; });
    if (it == libs.end())
        libs.push_back(attr);
    else
        *it = attr;
}
} // namespace

HRESULT AddContainingLib(ITypeInfo* pInfo, RyTypeLibAttrMap& libs)
{
    CComPtr<ITypeLib> pLib;
    UINT index = 0;
    HRESULT hr = pInfo->GetContainingTypeLib(&pLib, &index);
    if (FAILED(hr)) return hr;
    TLIBATTR* pAttr = nullptr;
    hr = pLib->GetLibAttr(&pAttr);
    if (FAILED(hr)) return hr;
    // The attributes are copied into the list before the release, since the structure belongs to
    // the library.
    Add(libs, *pAttr);
    pLib->ReleaseTLibAttr(pAttr);
    return S_OK;
}

HRESULT AddRefTypeLib(ITypeInfo* pInfo, HREFTYPE href, RyTypeLibAttrMap& libs)
{
    CComPtr<ITypeInfo> pRef;
    HRESULT hr = pInfo->GetRefTypeInfo(href, &pRef);
    return FAILED(hr) ? hr : AddContainingLib(pRef, libs);
}

HRESULT AddTypeDescLib(ITypeInfo* pInfo, TYPEDESC* pDesc, RyTypeLibAttrMap& libs)
{
    // At most that many pointer, array and safe-array levels, then the type they lead to.
    for (int i = 0; pDesc && i <= kMaxTypeSteps; ++i) {
        // The mask takes off flags such as VT_BYREF, so 0x4003 is compared as 3, VT_I4. A safe
        // array of interface pointers takes three rounds: VT_SAFEARRAY, VT_PTR, then
        // VT_USERDEFINED, whose href leads to the library.
        switch (pDesc->vt & VT_TYPEMASK) {
        case VT_PTR:
        case VT_SAFEARRAY: pDesc = pDesc->lptdesc; continue;
        case VT_CARRAY: pDesc = pDesc->lpadesc ? &pDesc->lpadesc->tdescElem : nullptr; continue;
        case VT_USERDEFINED: return AddRefTypeLib(pInfo, pDesc->hreftype, libs);
        default: return S_OK;
        }
    }
    // A null descriptor means there was nothing more to follow. A non-null one means that 201
    // descriptors (0 to 200) were read without reaching a type, so a chain that runs in a circle
    // fails instead of looping for ever.
    return pDesc ? E_FAIL : S_OK;
}

HRESULT AddFuncDescLibs(ITypeInfo* pInfo, FUNCDESC* pFunc, RyTypeLibAttrMap& libs)
{
    HRESULT hr = AddTypeDescLib(pInfo, &pFunc->elemdescFunc.tdesc, libs);
    for (SHORT i = 0; SUCCEEDED(hr) && i < pFunc->cParams; ++i)
        hr = AddTypeDescLib(pInfo, &pFunc->lprgelemdescParam[i].tdesc, libs);
    return hr;
}

int IsDualDispatch(ITypeInfo* pInfo)
{
    TYPEATTR* pAttr = nullptr;
    if (!pInfo || FAILED(pInfo->GetTypeAttr(&pAttr))) return 0;
    // The dispatch side of a dual interface shows IDispatch as its base; this test tells the walk
    // that the declared base has to be fetched from the vtable side.
    int f = pAttr->typekind == TKIND_DISPATCH && (pAttr->wTypeFlags & TYPEFLAG_FDUAL);
    pInfo->ReleaseTypeAttr(pAttr);
    return f;
}

// The library of the first base of the dual interface's vtable view.
HRESULT AddDualBaseLib(ITypeInfo* pInfo, RyTypeLibAttrMap& libs)
{
    HREFTYPE href = 0;
    CComPtr<ITypeInfo> pVtbl;
    // Index -1 asks for the other half of a dual interface, its vtable description, and not for an
    // implemented type.
    HRESULT hr = pInfo->GetRefTypeOfImplType(static_cast<UINT>(-1), &href);
    if (SUCCEEDED(hr)) hr = pInfo->GetRefTypeInfo(href, &pVtbl);
    if (FAILED(hr)) return hr;
    TYPEATTR* pAttr = nullptr;
    hr = pVtbl->GetTypeAttr(&pAttr);
    if (FAILED(hr)) return hr;
    bool fHasBase = pAttr->cImplTypes > 0;
    pVtbl->ReleaseTypeAttr(pAttr);
    if (!fHasBase) return S_OK;
    hr = pVtbl->GetRefTypeOfImplType(0, &href);
    // An href has a meaning only for the type info that gave it, so this one is resolved through
    // pVtbl and not through pInfo.
    return FAILED(hr) ? hr : AddRefTypeLib(pVtbl, href, libs);
}

namespace {
HRESULT AddTypeInfoLibs(ITypeInfo* pInfo, RyTypeLibAttrMap& libs)
{
    TYPEATTR* pAttr = nullptr;
    HRESULT hr = pInfo->GetTypeAttr(&pAttr);
    if (FAILED(hr)) return hr;
    if (IsDualDispatch(pInfo)) hr = AddDualBaseLib(pInfo, libs);
    for (UINT i = 0; SUCCEEDED(hr) && i < pAttr->cImplTypes; ++i) {
        HREFTYPE href = 0;
        hr = pInfo->GetRefTypeOfImplType(i, &href);
        if (SUCCEEDED(hr)) hr = AddRefTypeLib(pInfo, href, libs);
    }
    for (UINT i = 0; SUCCEEDED(hr) && i < pAttr->cVars; ++i) {
        VARDESC* pVar = nullptr;
        hr = pInfo->GetVarDesc(i, &pVar);
        // Leaves the loop but not the function, so that pAttr is still released below; the failed
        // hr also keeps the next loop from starting.
        if (FAILED(hr)) break;
        hr = AddTypeDescLib(pInfo, &pVar->elemdescVar.tdesc, libs);
        pInfo->ReleaseVarDesc(pVar);
    }
    for (UINT i = 0; SUCCEEDED(hr) && i < pAttr->cFuncs; ++i) {
        FUNCDESC* pFunc = nullptr;
        hr = pInfo->GetFuncDesc(i, &pFunc);
        if (FAILED(hr)) break;
        hr = AddFuncDescLibs(pInfo, pFunc, libs);
        pInfo->ReleaseFuncDesc(pFunc);
    }
    pInfo->ReleaseTypeAttr(pAttr);
    return hr;
}
} // namespace

HRESULT GetReferencedTypeLibs(ITypeLib* pLib, unsigned* pCount, TLIBATTR** ppAttrs)
{
    if (!pLib || !pCount || !ppAttrs) return E_POINTER;
    RyTypeLibAttrMap libs;
    TLIBATTR* pOwn = nullptr;
    HRESULT hr = pLib->GetLibAttr(&pOwn);
    if (FAILED(hr)) return hr;
    GUID own = pOwn->guid;
    Add(libs, *pOwn);
    pLib->ReleaseTLibAttr(pOwn);
    UINT n = pLib->GetTypeInfoCount();
    for (UINT i = 0; SUCCEEDED(hr) && i < n; ++i) {
        CComPtr<ITypeInfo> pInfo;
        hr = pLib->GetTypeInfo(i, &pInfo);
        if (SUCCEEDED(hr)) hr = AddTypeInfoLibs(pInfo, libs);
    }
    if (FAILED(hr)) return hr;
    // Types that refer to others in the same library enter it as well, so it is taken out once,
    // after the walk.
    libs.erase(std::remove_if(libs.begin(), libs.end(), [&](const TLIBATTR& a) { return a.guid == own; }), libs.end());
    *pCount = static_cast<unsigned>(libs.size());
    *ppAttrs = new TLIBATTR[libs.size() ? libs.size() : 1];
    // With an empty list nothing is copied, but the caller still gets a one-element array to
    // delete, with a count of 0.
    std::copy(libs.begin(), libs.end(), *ppAttrs);
    return S_OK;
}

// Works depth first. If A refers to B and B to C, the interfaces are added for C, then B, then A,
// and each package is linked to the one that refers to it after its types are in.
RyHRESULT RyCOMImport::AddImportedLibsAndIFaces(RyPackage* pPackage, LibPtr& pLib, RyComponentManager* pMgr,
                                                RyPackage::eLanguage eLang, int fKeepExisting)
{
    unsigned n = 0;
    TLIBATTR* pRefs = nullptr;
    HRESULT hr = GetReferencedTypeLibs(pLib, &n, &pRefs);
    if (FAILED(hr)) {
        RyComponentManager::Report(kMsgOcmCouldNotLoadLibrary, pPackage->pszName());
        return {hr};
    }
    // The copy lets the array be freed at once, before the early returns and the recursion below.
    std::vector<TLIBATTR> refs(pRefs, pRefs + n);
    delete[] pRefs;
    if (refs.empty()) {
        AddLibInterfaces(pPackage, pLib);
        return {hr};
    }
    int i = 0;
    for (const TLIBATTR& ref : refs) {
        ++i;
        BSTR bstrPath = nullptr;
        hr = m_store.QueryPathOfRegTypeLib(ref.guid, ref.wMajorVerNum, ref.wMinorVerNum, ref.lcid, &bstrPath);
        SysFreeString(bstrPath);
        if (FAILED(hr)) continue;
        LibPtr pRefLib;
        hr = m_store.LoadRegTypeLib(ref.guid, ref.wMajorVerNum, ref.wMinorVerNum, ref.lcid, &pRefLib);
        RyString strLibName;
        if (SUCCEEDED(hr)) hr = GetDocumentation(pRefLib, -1, &strLibName, nullptr, nullptr, nullptr);
        if (FAILED(hr)) {
            RyComponentManager::Report(
                kMsgOcmCouldNotLoadLibrary,
                FormatGUIDAsString(ref.guid, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}").c_str());
            return {hr};
        }
        RyString strName;
        // Library Lib of version 2.1 becomes Lib21, so two versions of one library get different
        // names.
        strName.Format("%s%01d%01d", strLibName.c_str(), static_cast<int>(ref.wMajorVerNum),
                       static_cast<int>(ref.wMinorVerNum));
        // A package with the same GUID and version is only linked; nothing is imported into it
        // again.
        if (JnObj* pExisting = RyComponentManager::GetPackageObj(ref.guid, ref.wMajorVerNum, ref.wMinorVerNum)) {
            RyPackage existing(pMgr, pExisting);
            pPackage->put_ImportPkg(&existing);
            continue;
        }
        strName = GetUniqueValidName(strName, pk_TYPE_Package, nullptr, m_iRefCount);
        if (!AddUniquePkg(strName)) continue;
        RyString strLine;
        strLine.Format(RyResText(kTxtImpReferencedLib), i, static_cast<int>(refs.size()), strLibName.c_str());
        SetLibName(strLine);
        SetProgress(i, static_cast<int>(refs.size()));
        PumpMsgs(kPump);
        RyPackage* pRefPackage = nullptr;
        HRESULT hrPackage = AddCOMPackage(pRefLib, pMgr, strName, ref.wMajorVerNum, ref.wMinorVerNum, pRefPackage,
                                          eLang, fKeepExisting);
        PumpMsgs(kPump);
        // Any result but S_OK and S_FALSE links the package, if one came back, without going into
        // its references or types.
        if (hrPackage != 0 && hrPackage != 1) {
            if (pRefPackage) pPackage->put_ImportPkg(pRefPackage);
            continue;
        }
        if (!pRefPackage) continue;
        RyHRESULT nested = AddImportedLibsAndIFaces(pRefPackage, pRefLib, pMgr, eLang, fKeepExisting);
        if (FAILED(nested.hr)) return nested;
        AppendStatSummary(RyResText(kTxtImpImportedPackage), strLibName.c_str());
        AddCOMTypes(pRefPackage, pRefLib);
        RyComponentManager::AddComponentBitmaps(pRefPackage->GetBaseObj(), strLibName, m_store);
        pPackage->put_ImportPkg(pRefPackage);
    }
    AddLibInterfaces(pPackage, pLib);
    return {hr};
}
