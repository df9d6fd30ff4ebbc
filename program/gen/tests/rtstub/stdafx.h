// Stub: the OLE Automation names and the ATL and MFC forms a COM connector's header and source
// are written in: the module and its object map, the object base, the class object, the
// dispatch implementation, the COM map, the registry and construction declarations, the module
// state and the text class. The
// object map makes a CComObject of each class, so a class that does not implement every
// method of its interfaces (a method whose types differ from the IDL's) fails the compile;
// the COM map's entries must name interfaces the class implements. A connector's source
// includes it after rywafx.h and before the interface header; its header includes it first.
#ifndef RY_STDAFX_H
#define RY_STDAFX_H

// The interface header names no Windows header.
#define COM_NO_WINDOWS_H

// The run time's fields and variables, which the COM values convert to and from. A source
// has them already when it begins with them, perhaps from the precompiled header, which stands
// where no header of that name is.
#ifndef RYWAFX_H
#include <rywafx.h>
#endif

#include <cstdint>
#include <type_traits>

// The OLE Automation names the interface header (widl's) and the classes use: GUIDs, the COM
// types of the parameters, VARIANT, IUnknown and IDispatch. Each COM type of a parameter is a
// type of its own, so that a method whose types differ from the IDL's overrides nothing.
#define interface struct
#define EXTERN_C extern "C"
#define STDMETHODCALLTYPE
#define DECLSPEC_UUID(x)
#define DECLSPEC_SELECTANY
#define MIDL_INTERFACE(x) struct
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define E_POINTER ((HRESULT)0x80004003L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_FAIL ((HRESULT)0x80004005L)
#define S_FALSE ((HRESULT)1L)

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    unsigned char Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
// Declared by the interface header; the GUID file (widl's "_i.c") defines them.
#define DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) EXTERN_C const GUID name

// A COM value of a parameter: set from a numeric field, read into one.
template <class T> class RyComValue {
public:
    RyComValue() = default;
    RyComValue(T v) : m_v(v) {}
    operator RyNumVal() const { return RyNumVal(m_v); }
    RyComValue& operator=(const RyNumFldBase& fld)
    {
        m_v = static_cast<T>(fld.ldGet());
        return *this;
    }
    T Get() const { return m_v; }

private:
    T m_v = T();
};
template <class T> void RyVariantFld::CastFrom(const RyComValue<T>& v) { CastFrom(v.Get()); }
typedef RyComValue<int32_t> LONG;
typedef RyComValue<int16_t> VARIANT_BOOL;
typedef RyComValue<double> DATE;
typedef RyComValue<unsigned long long> MIDL_uhyper;
// The OLE Automation records a wrapper's conversion variable gives.
struct tagCY {
    long long int64;
};
struct tagDEC {
    unsigned short wReserved;
    unsigned char scale, sign;
    uint32_t Hi32;
    unsigned long long Lo64;
};
// A safe array of one dimension: its elements of cbElements bytes each (a VARIANT's size, 8
// for doubles, 4 for longs, 2 for shorts, 1 for bytes), cElements of them at pvData.
struct tagSAFEARRAY {
    unsigned short cDims;
    unsigned short fFeatures;
    uint32_t cbElements;
    void* pvData;
    uint32_t cElements;
};
typedef RyComValue<int16_t> SHORT;
typedef RyComValue<unsigned char> BYTE;
typedef RyComValue<float> FLOAT;
typedef RyComValue<double> DOUBLE;
typedef RyComValue<long long> hyper;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef uint32_t LCID;
typedef int32_t DISPID;

struct tagVARIANT {
    uint16_t vt;
    uint16_t wReserved1, wReserved2, wReserved3;
    double dblVal;
};

interface IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    virtual ~IUnknown() = default;
};

interface IDispatch : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, void** ppTInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, char** rgszNames, UINT cNames, LCID lcid,
                                                    DISPID* rgDispId) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, unsigned short wFlags,
                                             void* pDispParams, VARIANT* pVarResult, void* pExcepInfo,
                                             UINT* puArgErr) = 0;
};

typedef void* HINSTANCE;
#define ATL_NO_VTABLE

// The text of a COM connector: set from a BSTR, a C text or a field, given as a new BSTR.
class CString {
public:
    CString();
    CString(const OLECHAR* bstr);
    CString(const char* psz);
    CString& operator=(const OLECHAR* bstr);
    CString& operator=(const char* psz);
    CString& operator=(const RyFld& fld);
    BSTR AllocSysString() const;
    const std::string& strGet() const { return m_str; }

private:
    std::string m_str;
};

// The module state of a method's call: kept for the block the macro stands in.
struct AFX_MODULE_STATE;
AFX_MODULE_STATE* AfxGetStaticModuleState();
class RyAfxManageState {
public:
    explicit RyAfxManageState(AFX_MODULE_STATE* pState);
    ~RyAfxManageState();

private:
    AFX_MODULE_STATE* m_pPrevious;
};
#define AFX_MANAGE_STATE(p) RyAfxManageState _afxModuleState(p);

class CComMultiThreadModel {};
template <class ThreadModel> class CComObjectRootEx {
public:
    ULONG InternalAddRef() { return ++m_ulRef; }
    ULONG InternalRelease() { return --m_ulRef; }

protected:
    ULONG m_ulRef = 0;
};
template <class T, const CLSID* pclsid> class CComCoClass {
public:
    static const CLSID& GetObjectCLSID() { return *pclsid; }
};
// The dispatch side of a dual interface, from its type library.
template <class T, const IID* piid, const GUID* plibid> class IDispatchImpl : public T {
public:
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, void** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, char** rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
    STDMETHOD(Invoke)
    (DISPID dispIdMember, REFIID riid, LCID lcid, unsigned short wFlags, void* pDispParams, VARIANT* pVarResult,
     void* pExcepInfo, UINT* puArgErr) override;
};
template <class T, const IID* piid, const GUID* plibid>
HRESULT IDispatchImpl<T, piid, plibid>::GetTypeInfoCount(UINT* pctinfo)
{
    if (pctinfo) *pctinfo = 1;
    return S_OK;
}
template <class T, const IID* piid, const GUID* plibid>
HRESULT IDispatchImpl<T, piid, plibid>::GetTypeInfo(UINT, LCID, void** ppTInfo)
{
    if (ppTInfo) *ppTInfo = nullptr;
    return E_FAIL;
}
template <class T, const IID* piid, const GUID* plibid>
HRESULT IDispatchImpl<T, piid, plibid>::GetIDsOfNames(REFIID, char**, UINT, LCID, DISPID*)
{
    return E_FAIL;
}
template <class T, const IID* piid, const GUID* plibid>
HRESULT IDispatchImpl<T, piid, plibid>::Invoke(DISPID, REFIID, LCID, unsigned short, void*, VARIANT*, void*, UINT*)
{
    return E_FAIL;
}

// The COM map: each entry an interface the class derives from.
#define BEGIN_COM_MAP(x)                                                                                               \
public:                                                                                                                \
    typedef x _ComMapClass;                                                                                            \
    static void _ComMapCheck()                                                                                         \
    {
#define COM_INTERFACE_ENTRY(i)                                                                                         \
    static_assert(std::is_base_of<i, _ComMapClass>::value, "the COM map names an interface the class implements");
#define COM_INTERFACE_ENTRY2(i, i2)                                                                                    \
    static_assert(std::is_base_of<i, i2>::value && std::is_base_of<i2, _ComMapClass>::value,                           \
                  "the COM map's IDispatch goes through an interface of the class");
#define END_COM_MAP() }
#define DECLARE_REGISTRY_RESOURCEID(x)                                                                                 \
    static int GetRegistryResourceId() { return x; }
#define DECLARE_PROTECT_FINAL_CONSTRUCT()                                                                              \
    void InternalFinalConstructAddRef() {}

// The object of a class: what the class object makes.
template <class Base> class CComObject : public Base {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG ul = this->InternalRelease();
        if (ul == 0) delete this;
        return ul;
    }
};
template <class Base> HRESULT CComObject<Base>::QueryInterface(REFIID, void** ppvObject)
{
    if (!ppvObject) return E_POINTER;
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

// The object map: a class object of each class, which makes its CComObject.
struct _ATL_OBJMAP_ENTRY {
    const CLSID* pclsid;
    void* (*pfnCreateInstance)();
};
template <class T> void* RyComCreateInstance() { return new CComObject<T>; }
#define BEGIN_OBJECT_MAP(x) static _ATL_OBJMAP_ENTRY x[] = {
#define OBJECT_ENTRY(clsid, class) {&clsid, &RyComCreateInstance<class>},
#define END_OBJECT_MAP()                                                                                               \
    {                                                                                                                  \
        nullptr, nullptr                                                                                               \
    }                                                                                                                  \
    }                                                                                                                  \
    ;

class CComModule {
public:
    void Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE hInstance, const GUID* plibid);
    void Term();
    // The class of the CLSID made: a new object, or null for a class the map does not hold.
    void* pCreateInstance(REFCLSID clsid);

private:
    _ATL_OBJMAP_ENTRY* m_pObjMap = nullptr;
    const GUID* m_plibid = nullptr;
};
// The connector's module, which its source defines.
extern CComModule _Module;

// The four entry points of an in-process server, which the run time's library defines.
EXTERN_C HRESULT DllCanUnloadNow();
EXTERN_C HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv);
EXTERN_C HRESULT DllRegisterServer();
EXTERN_C HRESULT DllUnregisterServer();

#endif
