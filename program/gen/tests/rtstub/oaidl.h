// Stub: the OLE Automation names a COM connector's interface header (widl's) and its classes
// use: GUIDs, the COM types of its parameters, VARIANT, IUnknown and IDispatch. Each COM type
// of a parameter is a type of its own, so that a method whose types differ from the IDL's
// overrides nothing and its class stays abstract.
#ifndef RY_OAIDL_H
#define RY_OAIDL_H

#include "rywafx.h"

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
typedef RyComValue<int32_t> LONG;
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

#endif
