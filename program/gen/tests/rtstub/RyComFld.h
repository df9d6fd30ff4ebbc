// The base of the wrapper classes a COM wrapper package's header declares: each is a smart
// pointer on its interface (CComPtr) and a run-time field (RyComFld) at once. The header
// includes it after rywafx.h; the COM names come from the connector's forms (stdafx.h), and the
// headers widl's interface header includes are read here first, so that the interface header
// can stand inside the package's namespace.
#ifndef RY_COMFLD_WRAP_H
#define RY_COMFLD_WRAP_H

#include <stdafx.h>

#include <oaidl.h>
#include <ocidl.h>
#include <rpc.h>
#include <rpcndr.h>
#include <rycomfld.h>

// One forward declaration of a wrapper class.
#define CLASS(x) class x;

HRESULT CoInitialize(void* pReserved);
// Whether the memory of the size cannot be read at the address.
BOOL IsBadReadPtr(const void* p, unsigned long ulSize);

// The failure an interface call throws: its HRESULT.
class _com_error {
public:
    explicit _com_error(HRESULT hr) : m_hr(hr) {}
    _com_error(const _com_error& e) = default;
    HRESULT Error() const { return m_hr; }

private:
    HRESULT m_hr;
};

// The interface pointer of a wrapper class.
template <class T> class CComPtr {
public:
    T* operator->() const { return p; }
    operator T*() const { return p; }

    T* p = nullptr;
};

class RyComFld : public RyFld {
public:
    // The interface's id, and the class's for a component's wrapper.
    explicit RyComFld(const RyGuid& iid);
    RyComFld(const RyGuid& iid, const RyGuid& clsid);
    ~RyComFld() override;
    void CleanUp();
    BOOL isConnectedToControl() const;
    BOOL isCastFromObject() const;
    void ClearCreationDetails();
    void SetCastFrom(BOOL fCast);
    pRyFunctionData pGetFunction() const { return m_pFnc; }
    // The interface a call gave back as the wrapper's.
    void CastFrom(::IUnknown* pUnknown);
    // A failed call's HRESULT (and its error) reported through the function's data.
    void ProcessHResult(pRyFunctionData pFunction);
    // The wrapper's interface, as the class gives it.
    virtual ::IUnknown* GetInterface() = 0;
    virtual void** GetInterfaceAddress() = 0;

protected:
    pRyFunctionData m_pFnc = nullptr;
    HRESULT m_hresult = 0;
    _com_error* m_pError = nullptr;

private:
    const RyGuid* m_piid = nullptr;
    const RyGuid* m_pclsid = nullptr;
    BOOL m_fCastFrom = FALSE;
};

#endif
