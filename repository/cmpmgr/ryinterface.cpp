// The interface wrapper: flags, UUID, version, typedef, custom data and extended interfaces.
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

RyInterface::RyInterface(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage)
    : RyCMObjectBase(pManager, strName, pk_TYPE_Interface, pPackage ? pPackage->GetBaseObj() : nullptr)
{
    FindTypedef();
}

RyInterface::RyInterface(RyComponentManager* pManager, JnObj* pObj) : RyCMObjectBase(pManager, pObj) { FindTypedef(); }

RyInterface::~RyInterface() = default;

void RyInterface::FindTypedef()
{
    // One step only: the wrapper of a typedef does not wrap what that one is a typedef of.
    JnObj* pTarget = GetTripleTarget(GetBaseObj(), pk_VERB_IntTypeDefInt);
    m_pTypedef = pTarget && pTarget != GetBaseObj() ? pTarget : nullptr;
}

RyString RyInterface::get_HelpContext() { return GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_IntHelpContextNbr); }

JnQryTrp* RyInterface::put_HelpContext(const RyString& str) { return CreateTriple(str, pk_VERB_IntHelpContextNbr); }

RyString RyInterface::get_HelpFile()
{
    std::unique_ptr<RyPackage> pPackage(get_Package());
    return pPackage ? pPackage->get_HelpFile() : RyString();
}

int RyInterface::get_Automation() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_IntAutomationSys); }

JnQryTrp* RyInterface::put_Automation(int f) { return CreateBoolTriple(f, pk_VERB_IntAutomationSys, nullptr); }

int RyInterface::get_Dual() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_IntDualSys); }

JnQryTrp* RyInterface::put_Dual(int f) { return CreateBoolTriple(f, pk_VERB_IntDualSys, nullptr); }

int RyInterface::get_Hidden() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_IntHiddenSys); }

JnQryTrp* RyInterface::put_Hidden(int f) { return CreateBoolTriple(f, pk_VERB_IntHiddenSys, nullptr); }

int RyInterface::get_NonExtensible() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_IntNonExtensibleSys); }

JnQryTrp* RyInterface::put_NonExtensible(int f) { return CreateBoolTriple(f, pk_VERB_IntNonExtensibleSys, nullptr); }

RyString RyInterface::get_UUID() { return GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_IntUUIDNme); }

JnQryTrp* RyInterface::put_UUID(const RyString& str) { return CreateTriple(str, pk_VERB_IntUUIDNme); }

RyString RyInterface::get_Version(unsigned long& ulMajor, unsigned long& ulMinor)
{
    RyString strMajor = GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_IntMajorVersionNbr);
    RyString strMinor = GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_IntMinorVersionNbr);
    ulMajor = static_cast<unsigned long>(std::atol(strMajor));
    ulMinor = static_cast<unsigned long>(std::atol(strMinor));
    return strMajor + "." + strMinor;
}

RyString RyInterface::get_Version()
{
    unsigned long ulMajor = 0, ulMinor = 0;
    return get_Version(ulMajor, ulMinor);
}

JnQryTrp* RyInterface::put_Version(unsigned long ulMajor, unsigned long ulMinor)
{
    RyString strMajor, strMinor;
    strMajor.Format("%ld", static_cast<long>(ulMajor));
    strMinor.Format("%ld", static_cast<long>(ulMinor));
    JnQryTrp* pMajor = CreateTriple(strMajor, pk_VERB_IntMajorVersionNbr);
    CreateTriple(strMinor, pk_VERB_IntMinorVersionNbr);
    return pMajor;
}

RyInterface* RyInterface::get_TypedefInt()
{
    JnObj* pTarget = GetTripleTarget(GetBaseObj(), pk_VERB_IntTypeDefInt);
    return pTarget ? new RyInterface(pk_APP ? pk_APP->pkCompMgr : nullptr, pTarget) : nullptr;
}

JnQryTrp* RyInterface::put_TypedefInt(JnObj* pTarget)
{
    return pTarget ? CreateTriple(GetBaseObj(), pk_VERB_IntTypeDefInt, pTarget) : nullptr;
}

RyInterface* RyInterface::get_ExtendsInt(int iPos)
{
    return GetCollectionItemAs<RyInterface>(iPos, get_TypedefOrBaseObj(), pk_VERB_IntExtendsInt);
}

int32_t RyInterface::get_ExtendsIntCount()
{
    return GetCollectionCount(get_TypedefOrBaseObj(), pk_VERB_IntExtendsInt, nullptr, nullptr, 0);
}

int32_t RyInterface::get_ExtendsInts(JnContainer<RyInterface>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_IntExtendsInt, out, 0);
}

JnQryTrp* RyInterface::put_ExtendsInt(RyInterface* pInterface)
{
    return pInterface ? CreateTriple(GetBaseObj(), pk_VERB_IntExtendsInt, pInterface->GetBaseObj()) : nullptr;
}

namespace {
bool fIsBaseName(JnObj* pObj)
{
    const char* psz = pObj->pszGetName();
    return std::strcmp(psz, "IUnknown") == 0 || std::strcmp(psz, "IDispatch") == 0;
}

// Extending is inheriting, so the effective extensions of an interface hold those of the
// interfaces it extends: its direct ones are its own visible triples, in their order.
void AllExtended(JnObj* pObj, JnContainer<JnObj>& out, int fDirectBase, std::vector<JnObj*>& path)
{
    if (!pObj || !pObj->fIsStored()) return;
    path.push_back(pObj);
    std::vector<JnObj*> direct;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) {
        JnObj* p = t->pobjGetTarget();
        if (t->pkGetVerb() == pk_VERB_IntExtendsInt && p && p->fIsStored() && t->fIsVisible(0, nullptr) &&
            std::find(path.begin(), path.end(), p) == path.end())
            direct.push_back(p);
    }
    std::vector<JnObj*> result;
    for (JnObj* p : direct) {
        JnContainer<JnObj> deeper;
        AllExtended(p, deeper, 0, path);
        result.insert(result.end(), deeper.begin(), deeper.end());
    }
    result.insert(result.end(), direct.begin(), direct.end());
    for (JnObj* p : result)
        if (fDirectBase || !fIsBaseName(p)) out.AddToTail(p);
    path.pop_back();
}
} // namespace

int RyInterface::GetAllExtendedInts(JnObj* pObj, JnContainer<JnObj>& out, int fDirectBase)
{
    std::vector<JnObj*> path;
    AllExtended(pObj, out, fDirectBase, path);
    return 1;
}

int32_t RyInterface::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_IntCustDataUUIDVal, out, 0);
}

RyString RyInterface::get_CustData(const GUID& guid)
{
    return GetCustData(get_TypedefOrBaseObj(), pk_VERB_IntCustDataUUIDVal, guid);
}

HRESULT RyInterface::put_CustData(ITypeInfo* pInfo)
{
    if (!pInfo) return E_POINTER;
    ITypeInfo2* pInfo2 = nullptr;
    HRESULT hr = pInfo->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(&pInfo2));
    if (FAILED(hr) || !pInfo2) return FAILED(hr) ? hr : E_NOINTERFACE;
    CUSTDATA data{};
    hr = pInfo2->GetAllCustData(&data);
    if (SUCCEEDED(hr)) hr = PutCustData(data, pk_VERB_IntCustDataUUIDVal, GetBaseObj());
    ClearCustData(&data);
    pInfo2->Release();
    return hr;
}
