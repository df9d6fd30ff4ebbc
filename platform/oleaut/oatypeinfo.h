// Type information as OLE Automation describes it: the descriptions of libraries, types,
// functions and variables, their flags, and the interfaces through which a type library
// is read (IUnknown, ITypeLib(2), ITypeInfo(2)) with the smart pointer CComPtr.
#pragma once

#include "platform/oleaut/oleauto.h"

using MEMBERID = LONG;
using DISPID = LONG;
using HREFTYPE = DWORD;
// Passed as memid to ITypeInfo::GetDocumentation, it asks about the type itself instead of one of
// its members.
constexpr MEMBERID MEMBERID_NIL = -1;

// The values are part of the OLE Automation binary contract, so the order must stay as it is.
// TKIND_MAX comes out as 8, the number of kinds, and is not a kind itself.
enum TYPEKIND : int32_t {
    TKIND_ENUM = 0,
    TKIND_RECORD,
    TKIND_MODULE,
    TKIND_INTERFACE,
    TKIND_DISPATCH,
    TKIND_COCLASS,
    TKIND_ALIAS,
    TKIND_UNION,
    TKIND_MAX
};
enum SYSKIND : int32_t { SYS_WIN16 = 0, SYS_WIN32 = 1, SYS_MAC = 2, SYS_WIN64 = 3 };
enum FUNCKIND : int32_t { FUNC_VIRTUAL = 0, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH };
// Each kind is a separate bit, so a set of kinds fits in one mask: get or put is 2 | 4 = 6. The
// accessors of one property share a member id and are told apart by this value.
enum INVOKEKIND : int32_t {
    INVOKE_FUNC = 1,
    INVOKE_PROPERTYGET = 2,
    INVOKE_PROPERTYPUT = 4,
    INVOKE_PROPERTYPUTREF = 8
};
// CC_MSCPASCAL and CC_PASCAL are the same value, 2, so a switch cannot have a case for both.
enum CALLCONV : int32_t {
    CC_FASTCALL = 0,
    CC_CDECL = 1,
    CC_MSCPASCAL = 2,
    CC_PASCAL = 2,
    CC_MACPASCAL = 3,
    CC_STDCALL = 4,
    CC_FPFASTCALL = 5,
    CC_SYSCALL = 6,
    CC_MPWCDECL = 7,
    CC_MPWPASCAL = 8
};
enum VARKIND : int32_t { VAR_PERINSTANCE = 0, VAR_STATIC, VAR_CONST, VAR_DISPATCH };

enum LIBFLAGS : WORD { LIBFLAG_FRESTRICTED = 1, LIBFLAG_FCONTROL = 2, LIBFLAG_FHIDDEN = 4, LIBFLAG_FHASDISKIMAGE = 8 };
// Bits that are combined in TYPEATTR::wTypeFlags. A dual, automation-compatible, dispatchable
// interface carries 0x40 | 0x100 | 0x1000 = 0x1140.
enum TYPEFLAGS : WORD {
    TYPEFLAG_FAPPOBJECT = 0x1,
    TYPEFLAG_FCANCREATE = 0x2,
    TYPEFLAG_FLICENSED = 0x4,
    TYPEFLAG_FPREDECLID = 0x8,
    TYPEFLAG_FHIDDEN = 0x10,
    TYPEFLAG_FCONTROL = 0x20,
    TYPEFLAG_FDUAL = 0x40,
    TYPEFLAG_FNONEXTENSIBLE = 0x80,
    TYPEFLAG_FOLEAUTOMATION = 0x100,
    TYPEFLAG_FRESTRICTED = 0x200,
    TYPEFLAG_FAGGREGATABLE = 0x400,
    TYPEFLAG_FREPLACEABLE = 0x800,
    TYPEFLAG_FDISPATCHABLE = 0x1000,
    TYPEFLAG_FREVERSEBIND = 0x2000,
    TYPEFLAG_FPROXY = 0x4000
};
enum FUNCFLAGS : WORD {
    FUNCFLAG_FRESTRICTED = 0x1,
    FUNCFLAG_FSOURCE = 0x2,
    FUNCFLAG_FBINDABLE = 0x4,
    FUNCFLAG_FREQUESTEDIT = 0x8,
    FUNCFLAG_FDISPLAYBIND = 0x10,
    FUNCFLAG_FDEFAULTBIND = 0x20,
    FUNCFLAG_FHIDDEN = 0x40,
    FUNCFLAG_FUSESGETLASTERROR = 0x80,
    FUNCFLAG_FDEFAULTCOLLELEM = 0x100,
    FUNCFLAG_FUIDEFAULT = 0x200,
    FUNCFLAG_FNONBROWSABLE = 0x400,
    FUNCFLAG_FREPLACEABLE = 0x800,
    FUNCFLAG_FIMMEDIATEBIND = 0x1000
};
// Not interchangeable with FUNCFLAGS although most bits agree: 0x1 is read-only here but
// restricted there, and restricted is 0x80 here, which for a function means that it uses
// GetLastError.
enum VARFLAGS : WORD {
    VARFLAG_FREADONLY = 0x1,
    VARFLAG_FSOURCE = 0x2,
    VARFLAG_FBINDABLE = 0x4,
    VARFLAG_FREQUESTEDIT = 0x8,
    VARFLAG_FDISPLAYBIND = 0x10,
    VARFLAG_FDEFAULTBIND = 0x20,
    VARFLAG_FHIDDEN = 0x40,
    VARFLAG_FRESTRICTED = 0x80,
    VARFLAG_FDEFAULTCOLLELEM = 0x100,
    VARFLAG_FUIDEFAULT = 0x200,
    VARFLAG_FNONBROWSABLE = 0x400,
    VARFLAG_FREPLACEABLE = 0x800,
    VARFLAG_FIMMEDIATEBIND = 0x1000
};
constexpr int IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr int IMPLTYPEFLAG_FSOURCE = 0x2;
constexpr int IMPLTYPEFLAG_FRESTRICTED = 0x4;
constexpr int IMPLTYPEFLAG_FDEFAULTVTABLE = 0x8;
// Combined in PARAMDESC::wParamFlags: an optional input parameter with a default value has 0x1 |
// 0x10 | 0x20 = 0x31.
constexpr WORD PARAMFLAG_NONE = 0;
constexpr WORD PARAMFLAG_FIN = 0x1;
constexpr WORD PARAMFLAG_FOUT = 0x2;
constexpr WORD PARAMFLAG_FLCID = 0x4;
constexpr WORD PARAMFLAG_FRETVAL = 0x8;
constexpr WORD PARAMFLAG_FOPT = 0x10;
constexpr WORD PARAMFLAG_FHASDEFAULT = 0x20;
constexpr WORD PARAMFLAG_FHASCUSTDATA = 0x40;
// The same values as the first four PARAMFLAG bits; the optional, default and custom data bits
// have no counterpart here.
constexpr WORD IDLFLAG_NONE = 0;
constexpr WORD IDLFLAG_FIN = 0x1;
constexpr WORD IDLFLAG_FOUT = 0x2;
constexpr WORD IDLFLAG_FLCID = 0x4;
constexpr WORD IDLFLAG_FRETVAL = 0x8;

struct ARRAYDESC;
// The type of a value: a VARTYPE, and for a pointer, safe array, C array or user-defined
// type what it refers to.
struct TYPEDESC {
    // vt decides which member may be read, and for a plain type such as VT_I4 none of them may.
    // Descriptions chain: a pointer to a pointer to a record is VT_PTR, then VT_PTR, then
    // VT_USERDEFINED with its hreftype.
    union {
        TYPEDESC* lptdesc;  // VT_PTR, VT_SAFEARRAY
        ARRAYDESC* lpadesc; // VT_CARRAY
        HREFTYPE hreftype;  // VT_USERDEFINED
    };
    VARTYPE vt;
};
struct ARRAYDESC {
    TYPEDESC tdescElem;
    WORD cDims;
    // Declared with one bound but allocated with cDims, so sizeof(ARRAYDESC) covers one dimension
    // only. Three dimensions need room for two more SAFEARRAYBOUND after the struct, and a plain
    // struct copy would lose them.
    SAFEARRAYBOUND rgbounds[1]; // cDims of them
};
struct PARAMDESCEX {
    ULONG cBytes;
    VARIANTARG varDefaultValue;
};
struct PARAMDESC {
    PARAMDESCEX* pparamdescex; // with PARAMFLAG_FHASDEFAULT
    WORD wParamFlags;
};
struct IDLDESC {
    ULONG dwReserved;
    WORD wIDLFlags;
};
struct ELEMDESC {
    TYPEDESC tdesc;
    // Two readings of the same storage, so writing one overwrites the other.
    union {
        IDLDESC idldesc;
        PARAMDESC paramdesc;
    };
};
struct TYPEATTR {
    GUID guid;
    LCID lcid;
    DWORD dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    OLECHAR* lpstrSchema;
    ULONG cbSizeInstance;
    TYPEKIND typekind;
    // The counts bound the indices of ITypeInfo: GetFuncDesc takes 0 to cFuncs - 1, GetVarDesc 0
    // to cVars - 1, and GetRefTypeOfImplType 0 to cImplTypes - 1 besides its special -1.
    WORD cFuncs;
    WORD cVars;
    WORD cImplTypes;
    WORD cbSizeVft;
    WORD cbAlignment;
    WORD wTypeFlags;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    TYPEDESC tdescAlias; // TKIND_ALIAS
    IDLDESC idldescType;
};
struct FUNCDESC {
    MEMBERID memid;
    SCODE* lprgscode;
    ELEMDESC* lprgelemdescParam; // cParams of them
    FUNCKIND funckind;
    INVOKEKIND invkind;
    CALLCONV callconv;
    SHORT cParams;
    SHORT cParamsOpt;
    // A byte offset into the vtable, not a slot number: with 8-byte pointers the first method
    // after the three of IUnknown is at 24.
    SHORT oVft;
    SHORT cScodes;
    ELEMDESC elemdescFunc;
    WORD wFuncFlags;
};
struct VARDESC {
    MEMBERID memid;
    OLECHAR* lpstrSchema;
    // varkind, further down, has to be looked at first: lpvarValue is a pointer only for
    // VAR_CONST, otherwise the same bytes may hold an offset.
    union {
        ULONG oInst;         // VAR_PERINSTANCE, VAR_DISPATCH
        VARIANT* lpvarValue; // VAR_CONST
    };
    ELEMDESC elemdescVar;
    WORD wVarFlags;
    VARKIND varkind;
};
struct TLIBATTR {
    GUID guid;
    LCID lcid;
    SYSKIND syskind;
    WORD wMajorVerNum;
    WORD wMinorVerNum;
    WORD wLibFlags;
};
struct CUSTDATAITEM {
    GUID guid;
    VARIANTARG varValue;
};
// Items the caller owns: ClearCustData frees them.
struct CUSTDATA {
    // Has to equal the number of initialised items, since ClearCustData clears exactly that many
    // variants.
    DWORD cCustData;
    CUSTDATAITEM* prgCustData;
};
void ClearCustData(CUSTDATA* pCustData);

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;
extern const IID IID_ITypeLib;
extern const IID IID_ITypeLib2;
extern const IID IID_ITypeInfo;
extern const IID IID_ITypeInfo2;

// The order in which the virtual methods are declared fixes their vtable slots, here and in the
// interfaces derived from it, so methods must not be reordered or inserted.
class IUnknown {
public:
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected and not virtual: an object cannot be deleted through an interface pointer, only
    // released, and the destructor takes no vtable slot.
    ~IUnknown() = default;
};

// Declares no methods of its own, so through this type only those of IUnknown can be called.
class IDispatch : public IUnknown {
protected:
    ~IDispatch() = default;
};

class ITypeInfo;

class ITypeLib : public IUnknown {
public:
    virtual UINT GetTypeInfoCount() = 0;
    // On success the caller holds a reference and must release it.
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetTypeInfoType(UINT index, TYPEKIND* pTKind) = 0;
    // The result goes back through ReleaseTLibAttr of the same library.
    virtual HRESULT GetLibAttr(TLIBATTR** ppTLibAttr) = 0;
    // Index -1 is the library itself. Each output may be null; texts are the caller's.
    virtual HRESULT GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile) = 0;
    virtual void ReleaseTLibAttr(TLIBATTR* pTLibAttr) = 0;

protected:
    ~ITypeLib() = default;
};

class ITypeLib2 : public ITypeLib {
public:
    virtual HRESULT GetDocumentation2(INT index, LCID lcid, BSTR* pbstrHelpString, DWORD* pdwHelpStringContext,
                                      BSTR* pbstrHelpStringDll) = 0;
    virtual HRESULT GetAllCustData(CUSTDATA* pCustData) = 0;

protected:
    ~ITypeLib2() = default;
};

class ITypeInfo : public IUnknown {
public:
    virtual HRESULT GetTypeAttr(TYPEATTR** ppTypeAttr) = 0;
    // Pair with ReleaseFuncDesc and treat the description as read-only: an implementation may hand
    // out its own copy.
    virtual HRESULT GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) = 0;
    virtual HRESULT GetVarDesc(UINT index, VARDESC** ppVarDesc) = 0;
    // The member's name, then its parameters' names; *pcNames says how many were given.
    virtual HRESULT GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) = 0;
    // Index -1 of a dual interface gives the reference of its other view.
    virtual HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) = 0;
    virtual HRESULT GetImplTypeFlags(UINT index, INT* pImplTypeFlags) = 0;
    virtual HRESULT GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
                                     BSTR* pBstrHelpFile) = 0;
    // hRefType means something only to the library it came from; it is taken from a TYPEDESC or
    // from GetRefTypeOfImplType.
    virtual HRESULT GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) = 0;
    virtual HRESULT GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) = 0;
    virtual void ReleaseTypeAttr(TYPEATTR* pTypeAttr) = 0;
    virtual void ReleaseFuncDesc(FUNCDESC* pFuncDesc) = 0;
    virtual void ReleaseVarDesc(VARDESC* pVarDesc) = 0;

protected:
    ~ITypeInfo() = default;
};

class ITypeInfo2 : public ITypeInfo {
public:
    virtual HRESULT GetAllCustData(CUSTDATA* pCustData) = 0;
    virtual HRESULT GetAllFuncCustData(UINT index, CUSTDATA* pCustData) = 0;
    virtual HRESULT GetAllParamCustData(UINT indexFunc, UINT indexParam, CUSTDATA* pCustData) = 0;

protected:
    ~ITypeInfo2() = default;
};

// Left undefined on purpose of the lookup: CComPtr::QueryInterface for an interface without a
// specialisation fails to compile instead of asking for a wrong IID.
template <class T> struct RyIidOf;
template <> struct RyIidOf<IUnknown> {
    static const IID& iid() { return IID_IUnknown; }
};
template <> struct RyIidOf<ITypeLib> {
    static const IID& iid() { return IID_ITypeLib; }
};
template <> struct RyIidOf<ITypeLib2> {
    static const IID& iid() { return IID_ITypeLib2; }
};
template <> struct RyIidOf<ITypeInfo> {
    static const IID& iid() { return IID_ITypeInfo; }
};
template <> struct RyIidOf<ITypeInfo2> {
    static const IID& iid() { return IID_ITypeInfo2; }
};

// Holds one reference to an interface and releases it when it goes.
template <class T> class CComPtr {
public:
    CComPtr() = default;
    // Adds a reference of its own, so the caller still has to release the one it holds; Attach
    // takes that one over instead.
    CComPtr(T* p) : p(p) // NOLINT: converts as ATL's does
    {
        if (p) p->AddRef();
    }
    CComPtr(const CComPtr& o) : CComPtr(o.p) {}
    CComPtr(CComPtr&& o) noexcept : p(o.p) { o.p = nullptr; }
    ~CComPtr() { Release(); }
    CComPtr& operator=(T* pNew)
    {
        // Counting up before releasing keeps self-assignment alive: with a single reference the
        // count goes 1, 2, 1 and never reaches 0.
        if (pNew) pNew->AddRef();
        Release();
        p = pNew;
        return *this;
    }
    CComPtr& operator=(const CComPtr& o) { return *this = o.p; }
    CComPtr& operator=(CComPtr&& o) noexcept
    {
        // Without this test, moving a pointer onto itself would release its reference and leave it
        // null.
        if (this != &o) {
            Release();
            p = o.p;
            o.p = nullptr;
        }
        return *this;
    }
    void Release()
    {
        T* pOld = p;
        // Cleared before the call, because releasing the last reference can run code that comes
        // back to this pointer; it then finds null and cannot release twice.
        p = nullptr;
        if (pOld) pOld->Release();
    }
    // Hands the reference to the caller without changing the count.
    T* Detach()
    {
        T* pOld = p;
        p = nullptr;
        return pOld;
    }
    // Takes over a reference the caller already owns, so there is no AddRef.
    void Attach(T* pNew)
    {
        Release();
        p = pNew;
    }
    // The address to fill with a new reference; the old one is released first.
    T** operator&()
    {
        // Applying & to a CComPtr therefore empties it; it cannot be used just to look at the
        // pointer's address.
        Release();
        return &p;
    }
    // The pointer is borrowed: it stays valid only as long as someone holds a reference.
    operator T*() const { return p; }
    T* operator->() const { return p; }
    bool operator!() const { return p == nullptr; }
    template <class Q> HRESULT QueryInterface(Q** pp) const
    {
        // p must not be null here. The type of pp selects the IID, so the two cannot disagree.
        return p->QueryInterface(RyIidOf<Q>::iid(), reinterpret_cast<void**>(pp));
    }

    T* p = nullptr;
};
