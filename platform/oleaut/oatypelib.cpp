// The ITypeLib and ITypeInfo objects of a library read by the reader. The library owns
// its type infos; a type info's references count on the library.
#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oatlbformat.h"
#include "platform/oleaut/oatypelibimpl.h"

#include <cstring>

// Answers type library queries from data that was read beforehand, and hands callers either copies
// they own or pointers into that data. A library builds one type info object for each stored view
// and another for each vtable view, and all of them share the library's reference count, so
// holding any one keeps the whole library alive. References between types are resolved by the
// library: local ones by position, imported ones by loading the other library on first use and
// keeping it. Attributes and custom data are allocated for the caller, while function and variable
// descriptions stay inside the library.
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeLib = {0x00020402, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeLib2 = {0x00020411, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeInfo = {0x00020401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ITypeInfo2 = {0x00020412, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Accepts null and leaves the structure empty, so a second call does nothing: the count is 0 and
// CoTaskMemFree ignores null.
void ClearCustData(CUSTDATA* pCustData)
{
    if (!pCustData) return;
    // The variants go first, since freeing the array alone would leak the strings and interfaces
    // they hold.
    for (DWORD i = 0; i < pCustData->cCustData; ++i) VariantClear(&pCustData->prgCustData[i].varValue);
    CoTaskMemFree(pCustData->prgCustData);
    pCustData->cCustData = 0;
    pCustData->prgCustData = nullptr;
}

namespace {
// Gives the caller a new BSTR, or skips an output that was not asked for. With fNullWhenEmpty an
// empty text becomes a null BSTR, which tells the caller that there is none.
void SetText(BSTR* pbstr, const std::string& s, bool fNullWhenEmpty = false)
{
    if (!pbstr) return;
    *pbstr = fNullWhenEmpty && s.empty() ? nullptr : RyBstrFromCp1252(s.data(), s.size());
}

// A copy of the attributes the caller frees with the matching release.
template <class T> HRESULT CopyAttr(const T& attr, T** ppAttr)
{
    // The copy is flat: pointers inside it, such as tdescAlias.lptdesc, still lead to the
    // library's data. That is why a single CoTaskMemFree releases it, and why those pointers must
    // not be used after the library is gone.
    if (!ppAttr) return E_INVALIDARG;
    *ppAttr = static_cast<T*>(CoTaskMemAlloc(sizeof(T)));
    if (!*ppAttr) return E_OUTOFMEMORY;
    **ppAttr = attr;
    return S_OK;
}

HRESULT CopyCust(const RyTlbCust& cust, CUSTDATA* pCustData)
{
    if (!pCustData) return E_INVALIDARG;
    // Emptied before anything can fail, so the caller can pass the structure to ClearCustData
    // whatever the result.
    pCustData->cCustData = 0;
    pCustData->prgCustData = nullptr;
    if (cust.items.empty()) return S_OK;
    auto* p = static_cast<CUSTDATAITEM*>(CoTaskMemAlloc(sizeof(CUSTDATAITEM) * cust.items.size()));
    if (!p) return E_OUTOFMEMORY;
    // Stored before the loop so that ClearCustData can free the array if a copy fails halfway.
    pCustData->prgCustData = p;
    for (const RyTlbCustItem& item : cust.items) {
        CUSTDATAITEM& out = p[pCustData->cCustData];
        out.guid = item.guid;
        // The memory comes uninitialised, and VariantCopy clears its destination first; without
        // this it would try to free garbage.
        VariantInit(&out.varValue);
        // A deep copy is needed because the library's values point at texts it owns; a flat one
        // would let the caller's VariantClear free them.
        HRESULT hr = VariantCopy(&out.varValue, &item.value);
        if (FAILED(hr)) {
            // cCustData counts only finished items. If the third of five copies fails it is 2, so
            // two variants are cleared and the array is freed.
            ClearCustData(pCustData);
            return hr;
        }
        ++pCustData->cCustData;
    }
    return S_OK;
}
} // namespace

RyTypeLib::RyTypeLib(std::unique_ptr<RyTlbData> pData, RyTypeLibStore* pStore)
    : m_pData(std::move(pData)), m_pStore(pStore)
{
    // Both lists are indexed by type, so data must have a vtableViews entry, possibly null, for
    // every entry in types. The views get a bare pointer to the library and add no reference,
    // which would otherwise keep it alive forever.
    for (size_t i = 0; i < m_pData->types.size(); ++i) {
        m_views.push_back(std::make_unique<RyTypeInfo>(this, m_pData->types[i].get(), false));
        const RyTlbType* pVtbl = m_pData->vtableViews[i].get();
        m_vtableViews.push_back(pVtbl ? std::make_unique<RyTypeInfo>(this, pVtbl, true) : nullptr);
    }
}

// Members go in reverse order of declaration: imported libraries are released first, then the
// views, and last the data the views point into.
RyTypeLib::~RyTypeLib() = default;

HRESULT RyTypeLib::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid != IID_IUnknown && riid != IID_ITypeLib && riid != IID_ITypeLib2) return E_NOINTERFACE;
    *ppvObject = static_cast<ITypeLib2*>(this);
    AddRef();
    return S_OK;
}

ULONG RyTypeLib::AddRef() { return ++m_cRef; }

ULONG RyTypeLib::Release()
{
    // The count is kept in a local because the member no longer exists after the delete. The last
    // release may also arrive through a type info, which is destroyed along with the library.
    ULONG c = --m_cRef;
    if (c == 0) delete this;
    return c;
}

UINT RyTypeLib::GetTypeInfoCount() { return static_cast<UINT>(m_views.size()); }

// Returns a borrowed pointer, or null when index is out of range. Asking for the vtable view of a
// type that has none gives its ordinary view.
RyTypeInfo* RyTypeLib::pViewOf(UINT index, bool fVtable)
{
    if (index >= m_views.size()) return nullptr;
    return fVtable && m_vtableViews[index] ? m_vtableViews[index].get() : m_views[index].get();
}

HRESULT RyTypeLib::GetTypeInfo(UINT index, ITypeInfo** ppTInfo)
{
    if (!ppTInfo) return E_INVALIDARG;
    *ppTInfo = pViewOf(index, false);
    // An unknown index leaves the output null, so the caller has nothing to release.
    if (!*ppTInfo) return TYPE_E_ELEMENTNOTFOUND;
    (*ppTInfo)->AddRef();
    return S_OK;
}

HRESULT RyTypeLib::GetTypeInfoType(UINT index, TYPEKIND* pTKind)
{
    if (!pTKind) return E_INVALIDARG;
    // The kind is that of the view in types, the same one GetTypeInfo hands out, also for a dual
    // interface.
    if (index >= m_views.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pTKind = m_pData->types[index]->attr.typekind;
    return S_OK;
}

HRESULT RyTypeLib::GetLibAttr(TLIBATTR** ppTLibAttr) { return CopyAttr(m_pData->attr, ppTLibAttr); }

void RyTypeLib::ReleaseTLibAttr(TLIBATTR* pTLibAttr) { CoTaskMemFree(pTLibAttr); }

HRESULT RyTypeLib::GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                    BSTR* pBstrHelpFile)
{
    const RyTlbData& d = *m_pData;
    // The size is cast to INT so that the comparison is signed; unsigned, -1 would turn into a
    // huge index. With five types, -1 to 4 are accepted.
    if (index < -1 || index >= static_cast<INT>(d.types.size())) return TYPE_E_ELEMENTNOTFOUND;
    const std::string& name = index == -1 ? d.name : d.types[static_cast<size_t>(index)]->name;
    const std::string& doc = index == -1 ? d.doc : d.types[static_cast<size_t>(index)]->doc;
    SetText(pBstrName, name);
    SetText(pBstrDocString, doc, true);
    if (pdwHelpContext)
        *pdwHelpContext = index == -1 ? d.helpContext : d.types[static_cast<size_t>(index)]->helpContext;
    // Types have no help file of their own, so the library's is given for every index.
    SetText(pBstrHelpFile, d.helpFile, true);
    return S_OK;
}

// The locale is ignored: the texts exist in one language only, and the help string is the same one
// GetDocumentation gives.
HRESULT RyTypeLib::GetDocumentation2(INT index, LCID, BSTR* pbstrHelpString, DWORD* pdwHelpStringContext,
                                     BSTR* pbstrHelpStringDll)
{
    const RyTlbData& d = *m_pData;
    if (index < -1 || index >= static_cast<INT>(d.types.size())) return TYPE_E_ELEMENTNOTFOUND;
    SetText(pbstrHelpString, index == -1 ? d.doc : d.types[static_cast<size_t>(index)]->doc, true);
    if (pdwHelpStringContext)
        *pdwHelpStringContext =
            index == -1 ? d.helpStringContext : d.types[static_cast<size_t>(index)]->helpStringContext;
    SetText(pbstrHelpStringDll, d.helpDll, true);
    return S_OK;
}

HRESULT RyTypeLib::GetAllCustData(CUSTDATA* pCustData) { return CopyCust(m_pData->cust, pCustData); }

// ppTInfo must not be null; RyTypeInfo::GetRefTypeInfo checks that before it calls. The low two
// bits of href separate the two kinds of reference: both zero means a type of this library,
// anything else is looked up among the imports.
HRESULT RyTypeLib::GetRefTypeInfo(HREFTYPE href, ITypeInfo** ppTInfo)
{
    *ppTInfo = nullptr;
    if ((href & 3) == 0) {
        // Checked when the library was read.
        RyTypeInfo* p = pViewOf(href / RyMsft::kTypeInfoSize, false);
        // A local reference is the type's index times kTypeInfoSize, so 3 * kTypeInfoSize is type
        // 3. A remainder means that it points into the middle of an entry.
        if (!p || href % RyMsft::kTypeInfoSize) return TYPE_E_ELEMENTNOTFOUND;
        p->AddRef();
        *ppTInfo = p;
        return S_OK;
    }
    auto it = m_pData->importRefs.find(href);
    if (it == m_pData->importRefs.end()) return TYPE_E_ELEMENTNOTFOUND;
    const RyTlbImportRef& ref = it->second;
    // A reference to the map's slot, created empty on first use. Loading fills it in place, so
    // later references to the same file reuse the library, which is held until this one is
    // destroyed.
    CComPtr<ITypeLib>& pLib = m_imported[ref.file];
    if (!pLib) {
        const RyTlbImportFile& file = m_pData->importFiles.at(ref.file);
        if (!m_pStore) return TYPE_E_LIBNOTREGISTERED;
        HRESULT hr = m_pStore->LoadRegTypeLib(file.guid, file.major, file.minor, file.lcid, &pLib);
        if (FAILED(hr)) return hr;
    }
    if (!ref.fByGuid) {
        // Tested before the cast, which would turn a negative index into a large positive one.
        if (ref.index < 0) return TYPE_E_ELEMENTNOTFOUND;
        return pLib->GetTypeInfo(static_cast<UINT>(ref.index), ppTInfo);
    }
    UINT c = pLib->GetTypeInfoCount();
    for (UINT i = 0; i < c; ++i) {
        CComPtr<ITypeInfo> pInfo;
        TYPEATTR* pAttr = nullptr;
        // The order matters: pInfo is set only if the first call succeeds. A type that cannot be
        // read is skipped rather than ending the search.
        if (FAILED(pLib->GetTypeInfo(i, &pInfo)) || FAILED(pInfo->GetTypeAttr(&pAttr))) continue;
        // Compared before the release, which frees pAttr.
        bool fMatch = pAttr->guid == ref.guid;
        pInfo->ReleaseTypeAttr(pAttr);
        // Detach passes the reference on to the caller; for a type that does not match, pInfo
        // releases it at the end of the round.
        if (fMatch) {
            *ppTInfo = pInfo.Detach();
            return S_OK;
        }
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT RyTypeInfo::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    if (riid != IID_IUnknown && riid != IID_ITypeInfo && riid != IID_ITypeInfo2) return E_NOINTERFACE;
    *ppvObject = static_cast<ITypeInfo2*>(this);
    AddRef();
    return S_OK;
}

// A type info has no count of its own. A caller with the library and two type infos accounts for
// three references, and after releasing the library the other two still keep everything valid.
ULONG RyTypeInfo::AddRef() { return m_pLib->AddRef(); }
ULONG RyTypeInfo::Release() { return m_pLib->Release(); }

HRESULT RyTypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr) { return CopyAttr(m_pType->attr, ppTypeAttr); }

void RyTypeInfo::ReleaseTypeAttr(TYPEATTR* pTypeAttr) { CoTaskMemFree(pTypeAttr); }

// The descriptions belong to the library; a release leaves them.
HRESULT RyTypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc)
{
    if (!ppFuncDesc) return E_INVALIDARG;
    // The pointer given out leads into the funcs vector, so it must not be written through and
    // lasts only while a reference to the library is held.
    if (index >= m_pType->funcs.size()) return TYPE_E_ELEMENTNOTFOUND;
    *ppFuncDesc = const_cast<FUNCDESC*>(&m_pType->funcs[index].desc);
    return S_OK;
}

// Has to stay empty as long as GetFuncDesc gives addresses of vector elements, which are not
// allocations of their own.
void RyTypeInfo::ReleaseFuncDesc(FUNCDESC*) {}

HRESULT RyTypeInfo::GetVarDesc(UINT index, VARDESC** ppVarDesc)
{
    if (!ppVarDesc) return E_INVALIDARG;
    if (index >= m_pType->vars.size()) return TYPE_E_ELEMENTNOTFOUND;
    *ppVarDesc = const_cast<VARDESC*>(&m_pType->vars[index].desc);
    return S_OK;
}

void RyTypeInfo::ReleaseVarDesc(VARDESC*) {}

HRESULT RyTypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames)
{
    if (!rgBstrNames || !pcNames) return E_INVALIDARG;
    *pcNames = 0;
    for (const RyTlbFunc& f : m_pType->funcs) {
        // The first function with this id decides. The get and put of a property share an id, so
        // the names come from whichever is stored first.
        if (f.desc.memid != memid) continue;
        std::vector<const std::string*> names{&f.name};
        for (const std::string& s : f.paramNames) names.push_back(&s);
        for (const std::string* p : names) {
            // With two named parameters and cMaxNames 2, the caller gets the function's name and
            // the first parameter's, and *pcNames is 2.
            if (*pcNames >= cMaxNames) break;
            SetText(&rgBstrNames[(*pcNames)++], *p);
        }
        return S_OK;
    }
    for (const RyTlbVar& v : m_pType->vars) {
        if (v.desc.memid != memid) continue;
        // With no room for a name the call still succeeds and *pcNames stays 0, as for a function.
        if (cMaxNames) SetText(&rgBstrNames[(*pcNames)++], v.name);
        return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

HRESULT RyTypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType)
{
    if (!pRefType) return E_INVALIDARG;
    // Has to come before the range check, which would reject -1 because as a UINT it is the
    // largest value.
    if (index == static_cast<UINT>(-1)) {
        // Both conditions are needed, as the reference returned is a marker that GetRefTypeInfo
        // can follow only if a vtable view exists.
        if (!(m_pType->attr.wTypeFlags & TYPEFLAG_FDUAL) || !m_pLib->data().vtableViews[m_pType->index])
            return TYPE_E_ELEMENTNOTFOUND;
        *pRefType = kRyDualOtherView;
        return S_OK;
    }
    if (index >= m_pType->impls.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = m_pType->impls[index].href;
    return S_OK;
}

HRESULT RyTypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags)
{
    if (!pImplTypeFlags) return E_INVALIDARG;
    if (index >= m_pType->impls.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = m_pType->impls[index].flags;
    return S_OK;
}

HRESULT RyTypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile)
{
    const std::string* pName = nullptr;
    const std::string* pDoc = nullptr;
    DWORD dwHelp = 0;
    if (memid == MEMBERID_NIL) {
        pName = &m_pType->name;
        pDoc = &m_pType->doc;
        dwHelp = m_pType->helpContext;
    }
    for (const RyTlbFunc& f : m_pType->funcs) {
        // pName doubles as the found mark: the first match wins, functions come before variables,
        // and once the type itself was asked for both loops pass over everything.
        if (pName || f.desc.memid != memid) continue;
        pName = &f.name;
        pDoc = &f.doc;
        dwHelp = f.helpContext;
    }
    for (const RyTlbVar& v : m_pType->vars) {
        if (pName || v.desc.memid != memid) continue;
        pName = &v.name;
        pDoc = &v.doc;
        dwHelp = v.helpContext;
    }
    if (!pName) return TYPE_E_ELEMENTNOTFOUND;
    SetText(pBstrName, *pName);
    SetText(pBstrDocString, *pDoc, true);
    if (pdwHelpContext) *pdwHelpContext = dwHelp;
    SetText(pBstrHelpFile, m_pLib->data().helpFile, true);
    return S_OK;
}

HRESULT RyTypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo)
{
    if (!ppTInfo) return E_INVALIDARG;
    *ppTInfo = nullptr;
    // Caught here because the library knows nothing of this marker: 0xFFFFFFFE & 3 is 2, so it
    // would be searched for among the imports.
    if (hRefType == kRyDualOtherView) {
        // Without a vtable view pViewOf would fall back to the ordinary one, and the type would be
        // returned as its own other view.
        if (!m_pLib->data().vtableViews[m_pType->index]) return TYPE_E_ELEMENTNOTFOUND;
        *ppTInfo = m_pLib->pViewOf(m_pType->index, !m_fVtable);
        (*ppTInfo)->AddRef();
        return S_OK;
    }
    return m_pLib->GetRefTypeInfo(hRefType, ppTInfo);
}

HRESULT RyTypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex)
{
    // Either output may be null. The library comes with a reference that the caller releases.
    if (ppTLib) {
        *ppTLib = m_pLib;
        m_pLib->AddRef();
    }
    if (pIndex) *pIndex = m_pType->index;
    return S_OK;
}

HRESULT RyTypeInfo::GetAllCustData(CUSTDATA* pCustData) { return CopyCust(m_pType->cust, pCustData); }

HRESULT RyTypeInfo::GetAllFuncCustData(UINT index, CUSTDATA* pCustData)
{
    if (index >= m_pType->funcs.size()) return TYPE_E_ELEMENTNOTFOUND;
    return CopyCust(m_pType->funcs[index].cust, pCustData);
}

HRESULT RyTypeInfo::GetAllParamCustData(UINT indexFunc, UINT indexParam, CUSTDATA* pCustData)
{
    // The function index is tested first, so funcs[indexFunc] is touched only when it exists. The
    // bound is taken from elems, which relies on paramCust having an entry for each parameter.
    if (indexFunc >= m_pType->funcs.size() || indexParam >= m_pType->funcs[indexFunc].elems.size())
        return TYPE_E_ELEMENTNOTFOUND;
    return CopyCust(m_pType->funcs[indexFunc].paramCust[indexParam], pCustData);
}
