// The flat model API's state between calls and the conventions its functions share.
#include "repository/api/ryapistate.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnappstate.h"

#include "platform/oleaut/oleauto.h"

#include <ctime>
#include <exception>

namespace {
// Turns pointers into numbered handles and back, keeps one last error, and wraps each call's
// checks and exceptions. RyApiWithObj resolves a handle through RyApiHandles inside RyApiGuard,
// whose result stays in g_hrLast until RyApiTakeLastError collects it. ResetFlatModelApi deletes
// the enumerators and empties the handle table, so handles given out earlier find nothing.
HRESULT g_hrLast = S_OK;
} // namespace

RyAPIEnumeratorContainer RyAPIEnumerator::s_Enumerators;

// Handles.

RyApiHandles& RyApiHandles::Get()
{
    // Never destroyed: the registry's enumerators forget their handles while the library
    // unloads, after the other statics have gone.
    static RyApiHandles* s_pHandles = new RyApiHandles;
    return *s_pHandles;
}

// Ids go by pointer and kind together: a pointer added twice as API_OBJECT gets 1 both times, then
// 2 as API_TRIPLE. Both maps must change together, since at() throws for an id that only m_byThing
// holds.
TarnHandle RyApiHandles::Add(void* p, RyApiKind eKind)
{
    if (!p) return 0;
    std::vector<TarnHandle>& ids = m_byThing[p];
    for (TarnHandle h : ids)
        if (m_byId.at(h).eKind == eKind) return h;
    TarnHandle h = m_hNext++;
    m_byId.emplace(h, Entry{p, eKind});
    ids.push_back(h);
    return h;
}

void* RyApiHandles::Find(TarnHandle h, uint32_t uKinds) const
{
    auto it = m_byId.find(h);
    // A kind is one bit and uKinds a mask: API_TRIPLE (2) & API_ANY_OBJECT (3) is not zero, so a
    // triple passes.
    return it != m_byId.end() && (it->second.eKind & uKinds) ? it->second.p : nullptr;
}

void RyApiHandles::Forget(void* p)
{
    auto it = m_byThing.find(p);
    if (it == m_byThing.end()) return;
    for (TarnHandle h : it->second) m_byId.erase(h);
    m_byThing.erase(it);
}

void RyApiHandles::Clear()
{
    // m_hNext is not reset: if 5 was the last id, the next is 6, so an old handle cannot name a
    // new thing.
    m_byId.clear();
    m_byThing.clear();
}

// Enumerators.

RyAPIEnumerator::RyAPIEnumerator() { s_Enumerators.AddToTail(this); }

RyAPIEnumerator::RyAPIEnumerator(const RyAPIEnumerator&) {}

RyAPIEnumerator::~RyAPIEnumerator() { s_Enumerators.Remove(this); }

void RyAPIEnumeratorContainer::DeleteAll()
{
    // Takes the head afresh on each pass, so no list position is kept across a delete.
    while (RyAPIEnumerator* p = PeekHead()) {
        Remove(p);
        delete p;
    }
}

RyAPIEnumeratorContainer::~RyAPIEnumeratorContainer() { DeleteAll(); }

// Results.

HRESULT RyApiResult(HRESULT hr)
{
    g_hrLast = hr;
    return hr;
}

HRESULT RyApiGuard(const std::function<HRESULT()>& fnBody)
{
    HRESULT hr = E_POINTER;
    try {
        hr = fnBody();
    } catch (...) {
        hr = E_POINTER;
    }
    return RyApiResult(hr);
}

HRESULT RyApiTakeLastError()
{
    HRESULT hr = g_hrLast;
    g_hrLast = S_OK;
    return hr;
}

int RyApiSetText(BSTR* pbstr, const char* psz)
{
    // Converted before the old text is freed, so a failure leaves the caller's string intact. On
    // entry *pbstr must be null or a valid BSTR.
    BSTR bstr = RyBstrFromCp1252(psz ? psz : "");
    if (!bstr) return 0;
    SysFreeString(*pbstr);
    *pbstr = bstr;
    return 1;
}

// The type index table.

namespace {
JnObjType** TypeRow(int iIndex)
{
    // Holds the addresses of the type pointers, so RyApiTypeOfIndex reads their values at the time
    // of the call. Index 5 gives &pk_TYPE_Entity; -1 and 35 give null.
    JnObjType** const apRows[kApiTypeRows] = {
        nullptr,         &pk_TYPE_Attribute,   &pk_TYPE_Comment,    &pk_TYPE_Component, &pk_TYPE_Diagram,
        &pk_TYPE_Entity, &pk_TYPE_Field,       &pk_TYPE_Function,   &pk_TYPE_Interface, &pk_TYPE_Label,
        &pk_TYPE_List,   &pk_TYPE_Message,     &pk_TYPE_Name,       &pk_TYPE_Number,    &pk_TYPE_Package,
        &pk_TYPE_Panel,  &pk_TYPE_Qualifier,   &pk_TYPE_Report,     &pk_TYPE_Set,       &pk_TYPE_SourceCode,
        &pk_TYPE_State,  &pk_TYPE_SubjectArea, &pk_TYPE_System,     &pk_TYPE_Table,     &pk_TYPE_Topic,
        &pk_TYPE_Triple, &pk_TYPE_Value,       &pk_TYPE_Variable,   &pk_TYPE_View,      &pk_TYPE_HTML,
        &pk_TYPE_WML,    &pk_TYPE_XML,         &pk_TYPE_ZEncrypted, &pk_TYPE_Page,      &pk_TYPE_CodeLibrary,
    };
    return iIndex >= 0 && iIndex < kApiTypeRows ? apRows[iIndex] : nullptr;
}
} // namespace

JnObjType* RyApiTypeOfIndex(int iIndex)
{
    JnObjType** pp = TypeRow(iIndex);
    return pp ? *pp : nullptr;
}

int RyApiIndexOfType(JnObjType* pType)
{
    // Without this test, null would match the first row whose type pointer is still null.
    if (!pType) return -1;
    for (int i = 1; i < kApiTypeRows; ++i)
        if (RyApiTypeOfIndex(i) == pType) return i;
    return -1;
}

void ResetFlatModelApi()
{
    RyAPIEnumerator::s_Enumerators.DeleteAll();
    RyApiHandles::Get().Clear();
    Global.Reset();
}

TarnHandle RyApiObjHandle(JnQryObj* pQry)
{
    return RyApiHandles::Get().Add(pQry, pQry && pQry->fIsTriple() ? API_TRIPLE : API_OBJECT);
}

JnQryObj* RyApiFindObj(TarnHandle h) { return RyApiHandles::Get().Find<JnQryObj>(h, API_ANY_OBJECT); }

JnQryTrp* RyApiFindTrp(TarnHandle h)
{
    // Found as JnQryObj first because RyApiObjHandle stored that pointer type; a void pointer must
    // be cast back to the same type before the downcast.
    return static_cast<JnQryTrp*>(RyApiHandles::Get().Find<JnQryObj>(h, API_TRIPLE));
}

JnObj* RyApiStoredObj(JnQryObj* pQry)
{
    JnObj* pObj = pQry->pobjGetReal();
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

HRESULT RyApiWithObj(TarnHandle hObj, const void* pOut, const std::function<HRESULT(JnQryObj*)>& fn)
{
    // pOut is only tested, not written, so a function without an out-pointer can pass any non-null
    // address, as SetObjPermissions does with &hObj.
    if (!hObj || !pOut) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        if (!Mdl()) return E_FAIL;
        return fn(pQry);
    });
}

HRESULT RyApiWithObjModelFirst(TarnHandle hObj, const void* pOut, const std::function<HRESULT(JnQryObj*)>& fn)
{
    if (!hObj || !pOut) return RyApiResult(E_POINTER);
    return RyApiGuard([&]() -> HRESULT {
        // With no model and an unknown handle this answers E_FAIL, where RyApiWithObj answers
        // E_POINTER.
        if (!Mdl()) return E_FAIL;
        JnQryObj* pQry = RyApiFindObj(hObj);
        if (!pQry) return E_POINTER;
        return fn(pQry);
    });
}

// A null type has index -1, so it is not dereferenced.
const char* RyApiTypeName(JnObjType* pType) { return RyApiIndexOfType(pType) > 0 ? pType->pszGetName() : ""; }

bool RyApiLocalTime(int32_t lSeconds, SYSTEMTIME& st)
{
    std::time_t t = lSeconds;
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return false;
    // tm counts years from 1900 and months from 0: 70 and 0 become 1970 and 1. On failure st keeps
    // its old value.
    st = SYSTEMTIME{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                    static_cast<uint16_t>(tm.tm_wday),        static_cast<uint16_t>(tm.tm_mday),
                    static_cast<uint16_t>(tm.tm_hour),        static_cast<uint16_t>(tm.tm_min),
                    static_cast<uint16_t>(tm.tm_sec),         0};
    return true;
}

// The 4 is the weekday, Thursday, counted from Sunday as 0; the day of the month follows it.
SYSTEMTIME RyApiEpochDate() { return SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0}; }
