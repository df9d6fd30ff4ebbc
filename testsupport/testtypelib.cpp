// The failing type library and its type infos: each call forwards to the library read from
// the fixture unless the test named it.
#include "testsupport/testtypelib.h"

#include <map>

namespace {
// Puts a fault-injecting layer over a real type library. The library wrapper and its type info
// wrappers each look the call up in one shared set of faults, then return the chosen code or pass
// the call inward. Type infos handed out by the library, or reached through a reference, are
// wrapped too, so faults follow the reader wherever it goes. The library owns the wrappers and
// holds the single reference count for them all. Attributes are copied on the way out so that they
// can be edited, and a retargeted alias carries a marked reference that is later resolved back to
// an index.
class TestTypeLib;

class TestTypeInfo final : public ITypeInfo2 {
public:
    TestTypeInfo(TestTypeLib* pLib, ITypeInfo* pInner);
    virtual ~TestTypeInfo() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeAttr(TYPEATTR** pp) override;
    HRESULT GetFuncDesc(UINT i, FUNCDESC** pp) override
    {
        return Fails("GetFuncDesc") ? Hr() : m_pInner->GetFuncDesc(i, pp);
    }
    HRESULT GetVarDesc(UINT i, VARDESC** pp) override
    {
        return Fails("GetVarDesc") ? Hr() : m_pInner->GetVarDesc(i, pp);
    }
    HRESULT GetNames(MEMBERID id, BSTR* rg, UINT c, UINT* pc) override
    {
        return Fails("GetNames") ? Hr() : m_pInner->GetNames(id, rg, c, pc);
    }
    HRESULT GetRefTypeOfImplType(UINT i, HREFTYPE* p) override
    {
        return Fails("GetRefTypeOfImplType") ? Hr() : m_pInner->GetRefTypeOfImplType(i, p);
    }
    HRESULT GetImplTypeFlags(UINT i, INT* p) override
    {
        return Fails("GetImplTypeFlags") ? Hr() : m_pInner->GetImplTypeFlags(i, p);
    }
    HRESULT GetDocumentation(MEMBERID id, BSTR* n, BSTR* d, DWORD* h, BSTR* f) override
    {
        return Fails("GetDocumentation") ? Hr() : m_pInner->GetDocumentation(id, n, d, h, f);
    }
    HRESULT GetRefTypeInfo(HREFTYPE h, ITypeInfo** pp) override;
    HRESULT GetContainingTypeLib(ITypeLib** pp, UINT* pi) override;
    // Frees the block GetTypeAttr allocated for its copy; the inner attributes were given back
    // there. Function and variable descriptions are passed on uncopied, so those must go back to
    // the inner info.
    void ReleaseTypeAttr(TYPEATTR* p) override { CoTaskMemFree(p); }
    void ReleaseFuncDesc(FUNCDESC* p) override { m_pInner->ReleaseFuncDesc(p); }
    void ReleaseVarDesc(VARDESC* p) override { m_pInner->ReleaseVarDesc(p); }
    HRESULT GetAllCustData(CUSTDATA* p) override
    {
        // The fault is tested first, so a named call gives the test's code even where the inner
        // info has no ITypeInfo2; unnamed, it then gives E_NOINTERFACE.
        return Fails2("GetAllCustData") ? Hr() : Inner2() ? Inner2()->GetAllCustData(p) : E_NOINTERFACE;
    }
    HRESULT GetAllFuncCustData(UINT i, CUSTDATA* p) override
    {
        return Fails2("GetAllFuncCustData") ? Hr() : Inner2() ? Inner2()->GetAllFuncCustData(i, p) : E_NOINTERFACE;
    }
    HRESULT GetAllParamCustData(UINT i, UINT j, CUSTDATA* p) override
    {
        return Fails2("GetAllParamCustData") ? Hr() : Inner2() ? Inner2()->GetAllParamCustData(i, j, p) : E_NOINTERFACE;
    }

private:
    bool Fails(const char* pszCall) const;
    bool Fails2(const char* pszCall) const;
    HRESULT Hr() const;
    std::string Name() const;
    ITypeInfo2* Inner2()
    {
        // Asked for on first use; if the inner info lacks the interface the pointer stays null and
        // the next call asks again.
        if (!m_pInner2) m_pInner.QueryInterface(&m_pInner2);
        return m_pInner2;
    }
    // Not counted: the library owns this object, and a counted pointer back would keep both alive
    // for good.
    TestTypeLib* m_pLib;
    CComPtr<ITypeInfo> m_pInner;
    CComPtr<ITypeInfo2> m_pInner2;
    TYPEDESC m_pointee{}; // what a retargeted alias of a pointer points to
};

// The reference of a retargeted alias: the mark in the high byte, the target's index in the
// library below it. The reader's references are file offsets, or all ones but the last bit.
constexpr HREFTYPE kAliasTargetRef = 0x7E000000;
// Splits a reference into mark and index: target 5 travels as 0x7E000005, and clearing the high
// byte gives 5 again. The index must therefore fit in the low 24 bits.
constexpr HREFTYPE kAliasTargetMask = 0xFF000000;

class TestTypeLib final : public ITypeLib2 {
public:
    // Takes its own reference on the inner library. The second interface stays null when that
    // library doesn't offer it, and the ITypeLib2 calls then answer E_NOINTERFACE.
    TestTypeLib(ITypeLib* pInner, TestTypeLibFaults faults) : m_pInner(pInner), m_faults(std::move(faults))
    {
        m_pInner.QueryInterface(&m_pInner2);
    }
    virtual ~TestTypeLib() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (Fails("IUnknown::QueryInterface")) return m_faults.hr;
        if (riid != IID_IUnknown && riid != IID_ITypeLib && riid != IID_ITypeLib2) return E_NOINTERFACE;
        *ppv = static_cast<ITypeLib2*>(this);
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        ULONG c = --m_cRef;
        // Reached only when neither the library nor any type info is referenced any more, since
        // they share the count; the wrappers go with the map.
        if (!c) delete this;
        return c;
    }
    UINT GetTypeInfoCount() override { return m_pInner->GetTypeInfoCount(); }
    HRESULT GetTypeInfo(UINT i, ITypeInfo** pp) override
    {
        if (Fails("ITypeLib::GetTypeInfo")) return m_faults.hr;
        // Drops the inner reference on return; the wrapper keeps one of its own, and Wrap has
        // already counted the caller's.
        CComPtr<ITypeInfo> p;
        HRESULT hr = m_pInner->GetTypeInfo(i, &p);
        if (FAILED(hr)) return hr;
        *pp = Wrap(p);
        return S_OK;
    }
    HRESULT GetTypeInfoType(UINT i, TYPEKIND* p) override
    {
        return Fails("ITypeLib::GetTypeInfoType") ? m_faults.hr : m_pInner->GetTypeInfoType(i, p);
    }
    HRESULT GetLibAttr(TLIBATTR** pp) override
    {
        return Fails("ITypeLib::GetLibAttr") ? m_faults.hr : m_pInner->GetLibAttr(pp);
    }
    HRESULT GetDocumentation(INT i, BSTR* n, BSTR* d, DWORD* h, BSTR* f) override
    {
        return Fails("ITypeLib::GetDocumentation") ? m_faults.hr : m_pInner->GetDocumentation(i, n, d, h, f);
    }
    void ReleaseTLibAttr(TLIBATTR* p) override { m_pInner->ReleaseTLibAttr(p); }
    HRESULT GetDocumentation2(INT i, LCID l, BSTR* s, DWORD* c, BSTR* d) override
    {
        if (Fails("ITypeLib2::GetDocumentation2")) return m_faults.hr;
        return m_pInner2 ? m_pInner2->GetDocumentation2(i, l, s, c, d) : E_NOINTERFACE;
    }
    HRESULT GetAllCustData(CUSTDATA* p) override
    {
        if (Fails("ITypeLib2::GetAllCustData")) return m_faults.hr;
        return m_pInner2 ? m_pInner2->GetAllCustData(p) : E_NOINTERFACE;
    }

    bool Fails(const std::string& call) const { return m_faults.calls.count(call) != 0; }
    ITypeLib* inner() const { return m_pInner; }
    const TestTypeLibFaults& faults() const { return m_faults; }
    // One wrapper per type info of the inner libraries, so that identities compare.
    ITypeInfo* Wrap(ITypeInfo* pInner)
    {
        // The raw pointer is a sound key because the wrapper holds a reference on the inner info:
        // its address can't be reused while the entry exists.
        auto& p = m_infos[pInner];
        if (!p) p = std::make_unique<TestTypeInfo>(this, pInner);
        p->AddRef();
        return p.get();
    }

private:
    CComPtr<ITypeLib> m_pInner;
    CComPtr<ITypeLib2> m_pInner2;
    TestTypeLibFaults m_faults;
    // Starts at one for the creator, so the result of NewTestTypeLib needs no AddRef.
    ULONG m_cRef = 1;
    std::map<ITypeInfo*, std::unique_ptr<TestTypeInfo>> m_infos;
};

TestTypeInfo::TestTypeInfo(TestTypeLib* pLib, ITypeInfo* pInner) : m_pLib(pLib), m_pInner(pInner) {}

// Adds the interface name, so "GetNames" is looked up as "ITypeInfo::GetNames"; Fails2 does the
// same for the calls that ITypeInfo2 adds.
bool TestTypeInfo::Fails(const char* pszCall) const { return m_pLib->Fails(std::string("ITypeInfo::") + pszCall); }
bool TestTypeInfo::Fails2(const char* pszCall) const { return m_pLib->Fails(std::string("ITypeInfo2::") + pszCall); }
HRESULT TestTypeInfo::Hr() const { return m_pLib->faults().hr; }

std::string TestTypeInfo::Name() const
{
    BSTR bstr = nullptr;
    // Asks the inner info directly, so a test that fails GetDocumentation doesn't disturb the
    // lookups by name in GetTypeAttr.
    m_pInner->GetDocumentation(MEMBERID_NIL, &bstr, nullptr, nullptr, nullptr);
    std::string str = RyCp1252FromOle(bstr);
    SysFreeString(bstr);
    return str;
}

HRESULT TestTypeInfo::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (m_pLib->Fails("IUnknown::QueryInterface")) return Hr();
    if (riid != IID_IUnknown && riid != IID_ITypeInfo && riid != IID_ITypeInfo2) return E_NOINTERFACE;
    *ppv = static_cast<ITypeInfo2*>(this);
    AddRef();
    return S_OK;
}

// Counting on the library lets a caller release the library first and go on using a type info.
ULONG TestTypeInfo::AddRef() { return m_pLib->AddRef(); }
ULONG TestTypeInfo::Release() { return m_pLib->Release(); }

HRESULT TestTypeInfo::GetTypeAttr(TYPEATTR** pp)
{
    if (Fails("GetTypeAttr")) return Hr();
    TYPEATTR* pInner = nullptr;
    HRESULT hr = m_pInner->GetTypeAttr(&pInner);
    if (FAILED(hr)) return hr;
    *pp = static_cast<TYPEATTR*>(CoTaskMemAlloc(sizeof(TYPEATTR)));
    **pp = *pInner;
    m_pInner->ReleaseTypeAttr(pInner);
    if (m_pLib->faults().editTypeAttr) m_pLib->faults().editTypeAttr(Name(), **pp);
    // Looks at the kind after the edit, so an edit that changes the kind also decides whether the
    // alias table applies. Names without an entry keep their attributes.
    auto it = (*pp)->typekind == TKIND_ALIAS ? m_pLib->faults().aliases.find(Name()) : m_pLib->faults().aliases.end();
    if (it != m_pLib->faults().aliases.end()) {
        ITypeLib* pInner = m_pLib->inner();
        // Finds the target by name in the inner library, untouched by faults. If no type has that
        // name the alias stays as it was; if several do, the last one wins.
        for (UINT i = 0; i < pInner->GetTypeInfoCount(); ++i) {
            BSTR bstr = nullptr;
            pInner->GetDocumentation(static_cast<INT>(i), &bstr, nullptr, nullptr, nullptr);
            bool fTarget = RyCp1252FromOle(bstr) == it->second.target;
            SysFreeString(bstr);
            if (!fTarget) continue;
            // Kept in the member because a pointer alias hands out its address, which must stay
            // valid after this call returns.
            m_pointee = TYPEDESC{};
            m_pointee.vt = VT_USERDEFINED;
            m_pointee.hreftype = kAliasTargetRef | i;
            if (it->second.fPointer) {
                (*pp)->tdescAlias.vt = VT_PTR;
                (*pp)->tdescAlias.lptdesc = &m_pointee;
            } else {
                (*pp)->tdescAlias = m_pointee;
            }
        }
    }
    return S_OK;
}

HRESULT TestTypeInfo::GetRefTypeInfo(HREFTYPE h, ITypeInfo** pp)
{
    if (Fails("GetRefTypeInfo")) return Hr();
    // A marked reference means nothing to the inner info, so it is resolved here by index. It goes
    // through the library's GetTypeInfo, so a fault named for that call strikes here as well.
    if ((h & kAliasTargetMask) == kAliasTargetRef) return m_pLib->GetTypeInfo(h & ~kAliasTargetMask, pp);
    CComPtr<ITypeInfo> p;
    HRESULT hr = m_pInner->GetRefTypeInfo(h, &p);
    if (FAILED(hr)) return hr;
    *pp = m_pLib->Wrap(p);
    return S_OK;
}

HRESULT TestTypeInfo::GetContainingTypeLib(ITypeLib** pp, UINT* pi)
{
    if (Fails("GetContainingTypeLib")) return Hr();
    CComPtr<ITypeLib> pInner;
    HRESULT hr = m_pInner->GetContainingTypeLib(&pInner, pi);
    // A null pp is accepted from a caller that wants just the index, which the inner call was
    // given to fill.
    if (FAILED(hr) || !pp) return hr;
    // A type of an imported library stays in that library.
    *pp = pInner.p == m_pLib->inner() ? m_pLib : pInner.p;
    (*pp)->AddRef();
    return S_OK;
}
} // namespace

ITypeLib2* NewTestTypeLib(ITypeLib* pLib, TestTypeLibFaults faults) { return new TestTypeLib(pLib, std::move(faults)); }
