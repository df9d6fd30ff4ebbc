// The interface wrapper: flags, UUID, version, typedef, custom data and extended interfaces.
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rymember.h"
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
    // This can run only after the base class has set up the object, since it starts from
    // GetBaseObj().
    FindTypedef();
}

RyInterface::RyInterface(RyComponentManager* pManager, JnObj* pObj) : RyCMObjectBase(pManager, pObj) { FindTypedef(); }

RyInterface::~RyInterface()
{
    // These lists hold the wrappers made by get_newMethod and get_newProperty, so a pointer from
    // either should not be kept longer than the interface.
    m_methods.FlushData();
    m_properties.FlushData();
}

void RyInterface::FindTypedef()
{
    // One step only: the wrapper of a typedef does not wrap what that one is a typedef of.
    m_pTypedef = GetTypedefTarget(GetBaseObj(), pk_VERB_IntTypeDefInt);
}

// Read through get_TypedefOrBaseObj, as the other property getters are, so that a typedef answers
// with the values of the interface it stands for.
RyString RyInterface::get_HelpContext() { return GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_IntHelpContextNbr); }

JnQryTrp* RyInterface::put_HelpContext(const RyString& str) { return CreateTriple(str, pk_VERB_IntHelpContextNbr); }

// An interface has no help file property of its own here; the package's is given.
RyString RyInterface::get_HelpFile() { return GetPackageHelpFile(); }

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
    // The numbers go out through the two references, and the text made of them is the result.
    return GetVersion(get_TypedefOrBaseObj(), pk_VERB_IntMajorVersionNbr, pk_VERB_IntMinorVersionNbr, ulMajor, ulMinor);
}

RyString RyInterface::get_Version()
{
    unsigned long ulMajor = 0, ulMinor = 0;
    return get_Version(ulMajor, ulMinor);
}

JnQryTrp* RyInterface::put_Version(unsigned long ulMajor, unsigned long ulMinor)
{
    return PutVersion(ulMajor, ulMinor, pk_VERB_IntMajorVersionNbr, pk_VERB_IntMinorVersionNbr);
}

RyInterface* RyInterface::get_TypedefInt() { return NewTypedefWrapper<RyInterface>(pk_VERB_IntTypeDefInt); }

JnQryTrp* RyInterface::put_TypedefInt(JnObj* pTarget)
{
    // A null target writes nothing, so passing null does not take an existing typedef away. The
    // triple starts at the interface's own object, not at the typedef's target.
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
// The names are compared with case. These two roots are what AllExtended leaves out unless its
// caller asks for direct bases.
bool fIsBaseName(JnObj* pObj)
{
    const char* psz = pObj->pszGetName();
    return std::strcmp(psz, "IUnknown") == 0 || std::strcmp(psz, "IDispatch") == 0;
}

// Extending is inheriting, so the effective extensions of an interface hold those of the
// interfaces it extends: its direct ones are its own visible triples, in their order.
void AllExtended(JnObj* pObj, JnContainer<JnObj>& out, int fDirectBase, std::vector<JnObj*>& path)
{
    // Null and objects that are not stored end the descent without adding anything.
    if (!pObj || !pObj->fIsStored()) return;
    // The path holds the objects from the start down to this one. A target already on it is passed
    // over below, so a circle ends: if A extends B and B extends A, the result for A is just B.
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
        // The 0 drops IUnknown and IDispatch from all deeper levels, whatever the first caller
        // asked for. If X extends Y and IDispatch, and Y extends IUnknown, X gives Y and IDispatch
        // with fDirectBase set, and Y alone without it.
        AllExtended(p, deeper, 0, path);
        result.insert(result.end(), deeper.begin(), deeper.end());
    }
    // The deeper interfaces come before the direct ones, so a base stands ahead of what extends
    // it.
    result.insert(result.end(), direct.begin(), direct.end());
    for (JnObj* p : result)
        if (fDirectBase || !fIsBaseName(p)) out.AddToTail(p);
    // Taken off again so that a neighbouring branch may reach the same object. Nothing removes
    // duplicates: if A extends B and C, and both extend D, the result is D, D, B, C.
    path.pop_back();
}
} // namespace

int RyInterface::GetAllExtendedInts(JnObj* pObj, JnContainer<JnObj>& out, int fDirectBase)
{
    // The path starts empty for each call. Results are added to the end of the container, which is
    // not emptied first, and the return value is 1 even when nothing was found.
    std::vector<JnObj*> path;
    AllExtended(pObj, out, fDirectBase, path);
    return 1;
}

RyIntMethod* RyInterface::get_Method(int iPos)
{
    return GetCollectionItemAs<RyIntMethod>(iPos, get_TypedefOrBaseObj(), pk_VERB_IntMethodFnc);
}

int32_t RyInterface::get_MethodCount()
{
    return GetCollectionCount(get_TypedefOrBaseObj(), pk_VERB_IntMethodFnc, nullptr, nullptr, 0);
}

int32_t RyInterface::get_Methods(JnContainer<RyIntMethod>& out, int)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_IntMethodFnc, out, 0);
}

RyIntMethod* RyInterface::get_Method(const RyString& strName)
{
    JnContainer<RyIntMethod> methods;
    // A result of 2 from the collection gives up the search, and the caller gets null, the same as
    // for a name that is not there.
    if (get_Methods(methods, 0) == 2) return nullptr;
    // The name is compared with case, and the first match in collection order is the one returned.
    return RyTakeFirst(methods, [&](RyIntMethod* p) { return std::strcmp(p->pszName(), strName) == 0; });
}

RyIntMethod* RyInterface::get_newMethod(const RyString& strName)
{
    auto* pMethod = new RyIntMethod(GetManager(), strName, this);
    // A wrapper without a base object stands for nothing in the model, so it is deleted before it
    // can enter the list or get a triple.
    if (!pMethod->GetBaseObj()) {
        delete pMethod;
        return nullptr;
    }
    // The list keeps the wrapper, so the caller must not delete it. The triple made next is what
    // ties the method to the interface in the model.
    m_methods.AddToTail(pMethod);
    put_Method(pMethod);
    return pMethod;
}

JnQryTrp* RyInterface::put_Method(RyIntMethod* pMethod)
{
    return pMethod ? CreateTriple(GetBaseObj(), pk_VERB_IntMethodFnc, pMethod->GetBaseObj()) : nullptr;
}

RyIntProperty* RyInterface::get_Property(int iPos)
{
    return GetCollectionItemAs<RyIntProperty>(iPos, get_TypedefOrBaseObj(), pk_VERB_IntPropertyFld);
}

int32_t RyInterface::get_PropertyCount()
{
    return GetCollectionCount(get_TypedefOrBaseObj(), pk_VERB_IntPropertyFld, nullptr, nullptr, 0);
}

int32_t RyInterface::get_Properties(JnContainer<RyIntProperty>& out, int)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_IntPropertyFld, out, 0);
}

RyIntProperty* RyInterface::get_Property(const RyString& strName)
{
    JnContainer<RyIntProperty> properties;
    if (get_Properties(properties, 0) == 2) return nullptr;
    // Unlike methods, properties are matched by GetOriginalName of their object and not by the
    // wrapper's name, so a search has to use the original name.
    return RyTakeFirst(
        properties, [&](RyIntProperty* p) { return RyComponentManager::GetOriginalName(p->GetBaseObj()) == strName; });
}

RyIntProperty* RyInterface::get_newProperty(const RyString& strName)
{
    auto* pProperty = new RyIntProperty(GetManager(), strName, this);
    if (!pProperty->GetBaseObj()) {
        delete pProperty;
        return nullptr;
    }
    // Kept by the interface in the same way as a new method: the caller uses the pointer but does
    // not delete it.
    m_properties.AddToTail(pProperty);
    put_Property(pProperty);
    return pProperty;
}

JnQryTrp* RyInterface::put_Property(RyIntProperty* pProperty)
{
    // Written to the interface's own object, while get_Properties reads through the typedef. On a
    // typedef, a property added here is therefore not among those the getters list.
    return pProperty ? CreateTriple(GetBaseObj(), pk_VERB_IntPropertyFld, pProperty->GetBaseObj()) : nullptr;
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
    // ReadCustData is given the two steps that are particular to an interface: fetching all the
    // custom data of the type info, and storing it under the verb that get_CustDataList and
    // get_CustData read. The status handed to the second step is not used.
    return ReadCustData(
        pInfo, [](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllCustData(pData); },
        [this](CUSTDATA& data, HRESULT) {
            return PutCustData(data, pk_VERB_IntCustDataUUIDVal, GetBaseObj(), GetBaseObj(), nullptr);
        });
}
