// The run time's COM connector part: the text class, the module and its object map, the four
// entry points of an in-process server, the application object and its contexts, and the
// fields' COM texts and variants (the data block of a connector's call is in ryrtcall.cpp).
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/ryappcxt.h"
#include "program/gen/tests/rtstub/stdafx.h"
#include "program/gen/tests/rtstub/rycore.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// The application object that pRyGetApp hands out: the RyApp constructed last. It is null before
// the first one is constructed and after that one is destroyed.
RyApp* g_pApp = nullptr;
AFX_MODULE_STATE* g_pModuleState = nullptr;

// A BSTR of the text: its byte length (32 bits) before the first unit, a 0 unit after.
BSTR NewBstr(const std::string& str)
{
    // The length counts bytes and leaves out the closing 0 unit: "AB" has length 4 and takes a
    // block of 4 + 4 + 2 = 10 bytes.
    const uint32_t ulBytes = static_cast<uint32_t>(str.size() * sizeof(OLECHAR));
    auto* p = static_cast<unsigned char*>(std::malloc(sizeof(uint32_t) + ulBytes + sizeof(OLECHAR)));
    if (!p) return nullptr;
    std::memcpy(p, &ulBytes, sizeof ulBytes);
    // The caller gets a pointer past the length, so the malloc block starts four bytes before it
    // and has to be freed from there.
    auto* pText = reinterpret_cast<OLECHAR*>(p + sizeof(uint32_t));
    // The cast through unsigned char keeps a byte such as 0xE9 as unit 0x00E9; a signed char would
    // be widened to 0xFFE9.
    for (size_t i = 0; i < str.size(); ++i) pText[i] = static_cast<unsigned char>(str[i]);
    pText[str.size()] = 0;
    return pText;
}

std::string FromOle(const OLECHAR* p)
{
    std::string str;
    // The text ends at the first 0 unit, as a BSTR's stored length is not read. Null gives an
    // empty text, and a unit of 0x100 or more becomes a question mark.
    for (; p && *p; ++p) str += static_cast<char>(*p < 0x100 ? *p : '?');
    return str;
}
} // namespace

// ---- The text ----

CString::CString() {}
CString::CString(const OLECHAR* bstr) : m_str(FromOle(bstr)) {}
CString::CString(const char* psz) : m_str(psz ? psz : "") {}
CString& CString::operator=(const OLECHAR* bstr)
{
    m_str = FromOle(bstr);
    return *this;
}
CString& CString::operator=(const char* psz)
{
    m_str = psz ? psz : "";
    return *this;
}
CString& CString::operator=(const RyFld& fld)
{
    m_str = fld.strValue();
    return *this;
}
BSTR CString::AllocSysString() const { return NewBstr(m_str); }

// ---- The module ----

AFX_MODULE_STATE* AfxGetStaticModuleState() { return g_pModuleState; }
// Each guard keeps the state it replaced, so nested guards restore in reverse order as their
// scopes end.
RyAfxManageState::RyAfxManageState(AFX_MODULE_STATE* pState) : m_pPrevious(g_pModuleState) { g_pModuleState = pState; }
RyAfxManageState::~RyAfxManageState() { g_pModuleState = m_pPrevious; }

// Just the addresses are kept, so the map and the library id must outlive the module's use of
// them.
void CComModule::Init(_ATL_OBJMAP_ENTRY* pObjMap, HINSTANCE, const GUID* plibid)
{
    m_pObjMap = pObjMap;
    m_plibid = plibid;
}
void CComModule::Term() { m_pObjMap = nullptr; }
void* CComModule::pCreateInstance(REFCLSID clsid)
{
    // The walk has no count: the map must end with an entry whose pclsid is null.
    for (_ATL_OBJMAP_ENTRY* p = m_pObjMap; p && p->pclsid; ++p)
        if (std::memcmp(p->pclsid, &clsid, sizeof(CLSID)) == 0) return p->pfnCreateInstance();
    return nullptr;
}

EXTERN_C HRESULT DllCanUnloadNow() { return S_OK; }
EXTERN_C HRESULT DllGetClassObject(REFCLSID rclsid, REFIID, void** ppv)
{
    // The object made from the map is handed out as it is, without regard to the interface id. For
    // a class id that the map lacks, *ppv becomes null and a failure code is returned.
    if (!ppv) return E_POINTER;
    *ppv = _Module.pCreateInstance(rclsid);
    return *ppv ? S_OK : static_cast<HRESULT>(0x80040111L);
}
// Registration belongs to the platform's registry, which this computer has not.
EXTERN_C HRESULT DllRegisterServer() { return E_FAIL; }
EXTERN_C HRESULT DllUnregisterServer() { return E_FAIL; }

// ---- The application ----

RyAppContext::RyAppContext() {}
RyAppContext::~RyAppContext() {}
void RyRunOptions::Load() {}

RyApp::RyApp() : m_pCallMgr(new RyCallMgr) { g_pApp = this; }
RyApp::~RyApp()
{
    delete m_pContext;
    delete m_pCallMgr;
    // If a later application has taken over the global pointer, destroying this one leaves that
    // pointer alone.
    if (g_pApp == this) g_pApp = nullptr;
}
BOOL RyApp::InitInstance() { return TRUE; }
void RyApp::SetRyRunMode(RyRunMode eMode) { m_eMode = eMode; }
void RyApp::CreateContext(const char*) { m_pContext = new RyAppContext; }
RyAppContext* RyApp::GetAppContext() { return m_pContext; }
// The application takes over the context, as its destructor and DestroyContext delete it. The
// context held before is not deleted here, so a caller that swaps contexts fetches it first with
// GetAppContext.
void RyApp::SetAppContext(RyAppContext* pContext) { m_pContext = pContext; }
void RyApp::DestroyContext()
{
    delete m_pContext;
    // The null keeps the destructor from deleting the same context again.
    m_pContext = nullptr;
}
void RyApp::SetEnvironmentKey(const CString&) {}
RyRunOptions* RyApp::GetRyRunOptions() { return &m_options; }
RyCallMgr* RyApp::GetRyCallMgr() { return m_pCallMgr; }
RyWinClientApp::RyWinClientApp() {}
RyWinClientApp::~RyWinClientApp() {}
BOOL RyWinClientApp::InitInstance() { return RyApp::InitInstance(); }
RyApp* pRyGetApp() { return g_pApp; }

// ---- The fields' COM texts and variants ----

void RyCharFld::SetText(const CString& str) { *this = RyTextVal(str.strGet()); }
BSTR RyCharFld::AllocSysString() const { return NewBstr(strGet()); }
void RyFixedDecFld::PutText(const CString& str) { fSetValue(str.strGet()); }
CString RyFixedDecFld::strGetText() const { return CString(strValue().c_str()); }
template <class Self> void RyDateTimeFldOf<Self>::PutText(const CString& str) { this->fSetValue(str.strGet()); }
template <class Self> CString RyDateTimeFldOf<Self>::strGetText() const { return CString(this->strValue().c_str()); }
// The two template members are defined in this source file, so other files can link to them just
// for the types instantiated here; a further date or time type needs its own pair of lines.
template void RyDateTimeFldOf<RyDateFld>::PutText(const CString&);
template void RyDateTimeFldOf<RyTimeFld>::PutText(const CString&);
template void RyDateTimeFldOf<RyTimeStampFld>::PutText(const CString&);
template CString RyDateTimeFldOf<RyDateFld>::strGetText() const;
template CString RyDateTimeFldOf<RyTimeFld>::strGetText() const;
template CString RyDateTimeFldOf<RyTimeStampFld>::strGetText() const;
// std::to_string writes six decimals, so 2.5 is passed on as "2.500000".
void RyVariantFld::CastFrom(const VARIANT& var) { fSetValue(std::to_string(var.dblVal)); }
