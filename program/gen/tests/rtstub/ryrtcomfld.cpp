// The run time's base of the COM wrapper classes: a wrapper never reaches a COM object here,
// as this computer has no COM; it keeps its ids and whether it was cast from another wrapper.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/RyComFld.h"

HRESULT CoInitialize(void*) { return S_FALSE; }
BOOL IsBadReadPtr(const void* p, unsigned long) { return p == nullptr; }

RyComFld::RyComFld(const RyGuid& iid) : m_piid(&iid) {}
RyComFld::RyComFld(const RyGuid& iid, const RyGuid& clsid) : m_piid(&iid), m_pclsid(&clsid) {}
RyComFld::~RyComFld() { delete m_pError; }
void RyComFld::CastFrom(::IUnknown* pUnknown)
{
    *GetInterfaceAddress() = pUnknown;
    m_fCastFrom = TRUE;
}
void RyComFld::ProcessHResult(pRyFunctionData pFunction)
{
    if (pFunction) m_pFnc = pFunction;
    delete m_pError;
    m_pError = nullptr;
}
void RyComFld::CleanUp()
{
    m_pFnc = nullptr;
    m_fCastFrom = FALSE;
}
BOOL RyComFld::isConnectedToControl() const { return FALSE; }
BOOL RyComFld::isCastFromObject() const { return m_fCastFrom; }
void RyComFld::ClearCreationDetails() { m_pclsid = nullptr; }
void RyComFld::SetCastFrom(BOOL fCast) { m_fCastFrom = fCast; }
