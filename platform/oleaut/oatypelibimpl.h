// Private to the type library reader: a library read whole from its "MSFT" bytes, and the
// ITypeLib and ITypeInfo objects that answer from it.
#pragma once

#include "platform/oleaut/oatypeinfo.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RyTypeLibStore;

struct RyTlbCustItem {
    GUID guid;
    VARIANT value;
};
// The values of a library (constants, defaults, custom data) are shallow: their texts
// belong to the library's data (RyTlbData::texts).
struct RyTlbCust {
    std::vector<RyTlbCustItem> items;
};

struct RyTlbFunc {
    FUNCDESC desc{};
    std::vector<ELEMDESC> elems;
    std::vector<PARAMDESCEX> defaults; // one per parameter; used where it has a default
    std::string name;
    std::vector<std::string> paramNames; // up to the first parameter without a name
    std::string doc;
    DWORD helpContext = 0;
    DWORD helpStringContext = 0;
    RyTlbCust cust;
    std::vector<RyTlbCust> paramCust;
};

struct RyTlbVar {
    VARDESC desc{};
    VARIANT value{};
    std::string name;
    std::string doc;
    DWORD helpContext = 0;
    DWORD helpStringContext = 0;
    RyTlbCust cust;
};

struct RyTlbImpl {
    HREFTYPE href;
    INT flags;
};

// One view of a type: a dual interface has two, its dispatch view (as stored) and its
// vtable view.
struct RyTlbType {
    TYPEATTR attr{};
    std::string name;
    std::string doc;
    DWORD helpContext = 0;
    DWORD helpStringContext = 0;
    std::vector<RyTlbFunc> funcs;
    std::vector<RyTlbVar> vars;
    std::vector<RyTlbImpl> impls;
    RyTlbCust cust;
    UINT index = 0;
};

struct RyTlbImportFile {
    GUID guid;
    LCID lcid;
    WORD major;
    WORD minor;
};
struct RyTlbImportRef {
    int32_t file; // offset of its entry among the import files
    bool fByGuid;
    GUID guid;
    int32_t index;
};

// Everything a library file says, checked when it is read.
struct RyTlbData {
    RyTlbData() = default;
    RyTlbData(const RyTlbData&) = delete;
    RyTlbData& operator=(const RyTlbData&) = delete;
    ~RyTlbData();
    TLIBATTR attr{};
    std::string name;
    std::string doc;
    std::string helpFile;
    std::string helpDll;
    DWORD helpContext = 0;
    DWORD helpStringContext = 0;
    RyTlbCust cust;
    std::vector<std::unique_ptr<RyTlbType>> types;       // by index: the view the library gives
    std::vector<std::unique_ptr<RyTlbType>> vtableViews; // by index: null unless dual
    std::map<int32_t, RyTlbImportFile> importFiles;
    std::map<HREFTYPE, RyTlbImportRef> importRefs;
    HREFTYPE dispatchHref = static_cast<HREFTYPE>(-1);
    std::deque<TYPEDESC> typeDescs;
    std::deque<std::unique_ptr<uint8_t[]>> arrayDescs;
    std::vector<BSTR> texts;
};

// Reads a library from its bytes: S_OK, TYPE_E_INVDATAREAD or TYPE_E_UNSUPFORMAT.
HRESULT RyReadMsft(const uint8_t* p, size_t cb, RyTlbData& data);

// The reference a dual view gives for implemented type -1: the other view.
constexpr HREFTYPE kRyDualOtherView = 0xFFFFFFFE;

class RyTypeInfo;

class RyTypeLib final : public ITypeLib2 {
public:
    RyTypeLib(std::unique_ptr<RyTlbData> pData, RyTypeLibStore* pStore);

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    UINT GetTypeInfoCount() override;
    HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) override;
    HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) override;
    HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) override;
    HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;
    void ReleaseTLibAttr(TLIBATTR* pTLibAttr) override;
    HRESULT GetDocumentation2(INT index, LCID lcid, BSTR* pbstrHelpString, DWORD* pdwHelpStringContext,
                              BSTR* pbstrHelpStringDll) override;
    HRESULT GetAllCustData(CUSTDATA* pCustData) override;

    const RyTlbData& data() const { return *m_pData; }
    // The type a reference of this library names; a vtable view when fVtable and it is dual.
    HRESULT GetRefTypeInfo(HREFTYPE href, ITypeInfo** ppTInfo);
    RyTypeInfo* pViewOf(UINT index, bool fVtable);

private:
    ~RyTypeLib();
    std::unique_ptr<RyTlbData> m_pData;
    RyTypeLibStore* m_pStore;
    ULONG m_cRef = 1;
    std::vector<std::unique_ptr<RyTypeInfo>> m_views;
    std::vector<std::unique_ptr<RyTypeInfo>> m_vtableViews;
    std::map<int32_t, CComPtr<ITypeLib>> m_imported; // by import file
};

class RyTypeInfo final : public ITypeInfo2 {
public:
    RyTypeInfo(RyTypeLib* pLib, const RyTlbType* pType, bool fVtable) : m_pLib(pLib), m_pType(pType), m_fVtable(fVtable)
    {
    }
    virtual ~RyTypeInfo() = default;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) override;
    HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) override;
    HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) override;
    HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
    HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) override;
    HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) override;
    HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                             BSTR* pBstrHelpFile) override;
    HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
    HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) override;
    void ReleaseTypeAttr(TYPEATTR* pTypeAttr) override;
    void ReleaseFuncDesc(FUNCDESC* pFuncDesc) override;
    void ReleaseVarDesc(VARDESC* pVarDesc) override;
    HRESULT GetAllCustData(CUSTDATA* pCustData) override;
    HRESULT GetAllFuncCustData(UINT index, CUSTDATA* pCustData) override;
    HRESULT GetAllParamCustData(UINT indexFunc, UINT indexParam, CUSTDATA* pCustData) override;

private:
    RyTypeLib* m_pLib;
    const RyTlbType* m_pType;
    bool m_fVtable;
};
