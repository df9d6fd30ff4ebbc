// ActiveX elements and the panel's control name map.
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/rycp1252.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/object/jnobj.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Builds ActiveX control elements and finds them again by control name. A component's class id is
// formatted as text and handed to the constructor, which stores it as a property; the new element
// then gets its names and goes under its parent. The name map is a shortcut over bare pointers: a
// lookup uses an entry only when the same pointer is among the elements of the type, and otherwise
// compares the names the elements themselves hold.
constexpr int kTypeActiveX = 110;

std::string KeyOf(const char* pszName)
{
    std::string str = pszName ? pszName : "";
    RyCharUpperBuff(str.data(), static_cast<int>(str.size()));
    return str;
}
} // namespace

RyActiveXPnlElem::RyActiveXPnlElem(JnPanel* pPanel, PElemType eType, const char* pszClsid)
    : JnPEBase(pPanel, eType, pszClsid)
{
    // Without a class id the element is made all the same, with no class id property set here.
    if (!pszClsid || !*pszClsid) return;
    JnProperty* pProp = pkGetCreateProperty(kPropClassId);
    std::unique_ptr<JnStoreValue> pValue(pProp ? pProp->pkCreateStoreValueInstance() : nullptr);
    if (!pValue) return;
    SetStoreValueUsingString(pValue.get(), pszClsid);
    fSetValue(pProp, pValue.get());
}

// The panel may be going too: the map drops names of elements no longer in the tree when it
// is asked.
RyActiveXPnlElem::~RyActiveXPnlElem() = default;

int RyActiveXPnlElem::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    // Property 68 reaches from the origin to the far corner: position 10,20 with size 30,40 gives
    // 0, 0, 40, 60.
    if (iPropId != 68) return JnPEBase::fCopyDerivedPropertyValue(iPropId, dest);
    LONG x = 0, y = 0, cx = 0, cy = 0;
    fReadPair(this, kPropPosition, x, y);
    fReadPair(this, kPropSize, cx, cy);
    return dest.iCopyRect(0, 0, x + cx, y + cy, PF_OWN);
}

// ---- The control name map ----

void JnPanel::AddControlName(const char* pszName, JnPnlElem* pElem)
{
    if (!pszName || !*pszName || !pElem) return;
    // A second element of the same name takes over the entry of the first.
    m_controlNames[KeyOf(pszName)] = pElem;
}

void JnPanel::RemoveControlNames(const JnPnlElem* pElem)
{
    // One element can be listed under several names, so the whole map is walked.
    for (auto it = m_controlNames.begin(); it != m_controlNames.end();)
        it = it->second == pElem ? m_controlNames.erase(it) : std::next(it);
}

JnPnlElem* JnPanel::pkFindControlName(const char* pszName)
{
    if (!pszName || !*pszName) return nullptr;
    const std::string strKey = KeyOf(pszName);
    // Every ActiveX element of the tree, at any depth.
    JnContainer<JnPnlElem> controls;
    // Collected before the map is consulted, because a mapped pointer may be stale: it is compared
    // with these elements and never dereferenced itself.
    if (JnPnlElemType* pEntry = pkGetElementType(kTypeActiveX)) pEntry->iGetCtElement(controls, nullptr);
    if (auto it = m_controlNames.find(strKey); it != m_controlNames.end()) {
        // Only an element still in the tree is looked at.
        for (JnPnlElem* pElem : controls)
            if (pElem == it->second && pElem->fIsValid()) return pElem;
        // The entry's element is gone or not valid. Dropping the entry lets the search go on by
        // the name property, which may find another element.
        m_controlNames.erase(it);
    }
    for (JnPnlElem* pElem : controls)
        if (pElem->fIsValid() && KeyOf(pElem->ReadText(kPropControlName).c_str()) == strKey) return pElem;
    return nullptr;
}

// ---- Controls of components ----

JnPnlElem* pkCreateComponentControl(JnPnlElem* pParent, JnObj* pComponent, const char* pszName)
{
    JnPanel* pPanel = pParent ? pParent->pkGetPanel() : nullptr;
    if (!pPanel || !pComponent) return nullptr;
    GUID guid{};
    if (!RyComponentManager::GetUUIDForComp(pComponent, guid) || guid == GUID_NULL) return nullptr;
    // The text takes 38 characters and the terminating zero.
    char szClsid[40];
    std::snprintf(szClsid, sizeof szClsid, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.Data1), guid.Data2, guid.Data3, guid.Data4[0], guid.Data4[1],
                  guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    JnPnlElem* pElem = CreatePanelElement(pPanel, kTypeActiveX, szClsid);
    if (!pElem) return nullptr;
    pElem->LoadFromTable();
    const std::string strScoped = RyCMObjectBase(nullptr, pComponent).get_ScopedName().c_str();
    // Only the part before the first dot is cut: "A.B.C" becomes "B.C", and a name without a dot
    // stays whole.
    const size_t at = strScoped.find('.');
    pElem->fSetPropertyValue(kPropScopedName, (at == std::string::npos ? strScoped : strScoped.substr(at + 1)).c_str());
    pElem->fSetPropertyValue(kPropControlName, pszName && *pszName ? pszName : "...NEW...");
    pParent->fAddPanelElement(pElem);
    return pElem;
}
