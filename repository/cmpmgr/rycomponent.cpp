// Components with their implemented interfaces and roles, and the COM fields of a package.
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/cmpmgr-fields.h"

#include <cstring>
#include <memory>

namespace {
// The position of a text is the numeric value of its eThreadingModel: the getter casts the index
// to the enum and the setter indexes with the enum. A reordering on either side changes the
// meaning of what is stored. Both stay within eSingle to eFree.
const char* const kThreadingTexts[] = {"", "Single", "Apartment", "Free"};
} // namespace

// Without a package the base class gets a null scope, so the component is not looked up or made
// inside any package.
RyComponent::RyComponent(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage)
    : RyCMObjectBase(pManager, strName, pk_TYPE_Component, pPackage ? pPackage->GetBaseObj() : nullptr)
{
    // Done in the body because the lookup starts from the object that the base class constructor
    // has set up.
    m_pTypedef = GetTypedefTarget(GetBaseObj(), pk_VERB_ComTypeDefCom);
}

RyComponent::RyComponent(RyComponentManager* pManager, JnObj* pObj) : RyCMObjectBase(pManager, pObj)
{
    m_pTypedef = GetTypedefTarget(GetBaseObj(), pk_VERB_ComTypeDefCom);
}

RyComponent::~RyComponent() = default;

// Attributes that describe the class itself, such as this one, the flags, the threading model, the
// ProgID and the version, are read through get_TypedefOrBaseObj, so a typedef answers with the
// values of the component it stands for.
RyString RyComponent::get_HelpContext() { return GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_ComHelpContextNbr); }

RyString RyComponent::get_HelpFile() { return GetPackageHelpFile(); }

JnQryTrp* RyComponent::put_HelpContext(const RyString& str) { return CreateTriple(str, pk_VERB_ComHelpContextNbr); }

int RyComponent::get_Aggregatable() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComAggregatableSys); }

// The null stands where PutRole passes the implements triple: here the flag is not a role of one
// interface but belongs to the component.
JnQryTrp* RyComponent::put_Aggregatable(int f) { return CreateBoolTriple(f, pk_VERB_ComAggregatableSys, nullptr); }

int RyComponent::get_AppObjectSys() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComAppObjectSys); }

JnQryTrp* RyComponent::put_AppObjectSys(int f) { return CreateBoolTriple(f, pk_VERB_ComAppObjectSys, nullptr); }

int RyComponent::get_Collection() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComIsCollectionSys); }

JnQryTrp* RyComponent::put_Collection(int f) { return CreateBoolTriple(f, pk_VERB_ComIsCollectionSys, nullptr); }

int RyComponent::get_Control() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComControlSys); }

JnQryTrp* RyComponent::put_Control(int f) { return CreateBoolTriple(f, pk_VERB_ComControlSys, nullptr); }

int RyComponent::get_NonCreatable() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComCreatableSys); }

JnQryTrp* RyComponent::put_Creatable(int f) { return CreateBoolTriple(f, pk_VERB_ComCreatableSys, nullptr); }

int RyComponent::get_Hidden() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_ComHiddenSys); }

JnQryTrp* RyComponent::put_Hidden(int f) { return CreateBoolTriple(f, pk_VERB_ComHiddenSys, nullptr); }

// Three outcomes have to be kept apart: no threading triple at all means eApartment, a known text
// gives its model, and a stored text outside the table gives eThreadNone. A stored "Free" comes
// back as eFree, while a stored "Both" matches nothing and comes back as eThreadNone.
RyComponent::eThreadingModel RyComponent::get_ThreadingModel()
{
    JnObj* pObj = get_TypedefOrBaseObj();
    // Tested on the triple and not on the text, because the text alone could not tell a missing
    // value, which has a default, from an unknown one.
    if (!GetTripleTarget(pObj, pk_VERB_ComThreadingSys)) return eApartment;
    RyString str = GetTextProperty(pObj, pk_VERB_ComThreadingSys);
    for (int i = eSingle; i <= eFree; ++i)
        if (str == kThreadingTexts[i]) return static_cast<eThreadingModel>(i);
    return eThreadNone;
}

JnQryTrp* RyComponent::put_ThreadingModel(eThreadingModel eModel)
{
    // The range check has to come before the table is indexed. A model outside eSingle to eFree
    // has no text to store, so nothing is written and null is returned.
    if (eModel < eSingle || eModel > eFree) return nullptr;
    return CreateTriple(RyString(kThreadingTexts[eModel]), pk_VERB_ComThreadingSys);
}

RyString RyComponent::get_ProgID() { return GetTextProperty(get_TypedefOrBaseObj(), pk_VERB_ComProgIdLbl); }

JnQryTrp* RyComponent::put_ProgID(const RyString& str)
{
    return CreateTriple(str, pk_VERB_ComProgIdLbl, GetBaseObj(), nullptr);
}

// Read from the component's own object, never from its typedef target, as are the file name and
// the implementation name below. A typedef therefore does not pass off the UUID of the component
// it stands for as its own.
RyString RyComponent::get_UUID() { return GetOwnTextProperty(GetBaseObj(), pk_VERB_ComUUIDNme); }

JnQryTrp* RyComponent::put_UUID(const RyString& str) { return CreateTriple(str, pk_VERB_ComUUIDNme); }

RyString RyComponent::get_FileName() { return GetOwnTextProperty(GetBaseObj(), pk_VERB_ComFileNme); }

JnQryTrp* RyComponent::put_FileName(const RyString& str) { return CreateTriple(str, pk_VERB_ComFileNme); }

RyString RyComponent::get_ImplName() { return GetOwnTextProperty(GetBaseObj(), pk_VERB_ComImplNme); }

JnQryTrp* RyComponent::put_ImplName(const RyString& str) { return CreateTriple(str, pk_VERB_ComImplNme); }

// Gives the version twice: as the returned text and as the two numbers in the reference
// parameters. The overload without parameters calls this one and drops the numbers.
RyString RyComponent::get_Version(unsigned long& ulMajor, unsigned long& ulMinor)
{
    return GetVersion(get_TypedefOrBaseObj(), pk_VERB_ComMajorVersionNbr, pk_VERB_ComMinorVersionNbr, ulMajor, ulMinor);
}

RyString RyComponent::get_Version()
{
    unsigned long ulMajor = 0, ulMinor = 0;
    return get_Version(ulMajor, ulMinor);
}

JnQryTrp* RyComponent::put_Version(unsigned long ulMajor, unsigned long ulMinor)
{
    return PutVersion(ulMajor, ulMinor, pk_VERB_ComMajorVersionNbr, pk_VERB_ComMinorVersionNbr);
}

RyComponent* RyComponent::get_TypedefCom() { return NewTypedefWrapper<RyComponent>(pk_VERB_ComTypeDefCom); }

// Whether the component itself is a typedef: the object it stands for is none.
int RyComponent::get_IfTypedefed() { return GetTripleTarget(GetBaseObj(), pk_VERB_ComTypeDefCom) != nullptr; }

// A null target makes no triple and gives null, so this method cannot be used to remove an
// existing typedef link.
JnQryTrp* RyComponent::put_TypedefCom(JnObj* pTarget)
{
    return pTarget ? CreateTriple(GetBaseObj(), pk_VERB_ComTypeDefCom, pTarget) : nullptr;
}

RyInterface* RyComponent::get_Interface(int iPos)
{
    return GetCollectionItemAs<RyInterface>(iPos, get_TypedefOrBaseObj(), pk_VERB_ComImplementsInt);
}

int32_t RyComponent::get_InterfaceCount()
{
    return GetCollectionCount(get_TypedefOrBaseObj(), pk_VERB_ComImplementsInt, nullptr, nullptr, 0);
}

// Fills the container with interface wrappers that the caller has to dispose of.
// get_DefaultInterface shows the pattern: Remove the one to keep, then FlushData for the rest.
int32_t RyComponent::get_Interfaces(JnContainer<RyInterface>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_ComImplementsInt, out, 0);
}

// Picks the first interface with the default role, which must also have the source role when
// fSource is set. Take A without roles, B default, C default and source: fSource 0 gives B,
// fSource 1 gives C. The wrapper returned belongs to the caller; null means that the component has
// no interfaces.
RyInterface* RyComponent::get_DefaultInterface(int fSource)
{
    JnContainer<RyInterface> interfaces;
    get_Interfaces(interfaces);
    RyInterface* pFound = nullptr;
    // The test of pFound comes first, so once a match is found no further roles are read. With
    // fSource zero the source role is not looked at, so a default source interface can be the one
    // chosen.
    for (RyInterface* p : interfaces)
        if (!pFound && p && get_InterfaceIsDefault(p) && (!fSource || get_InterfaceIsSource(p))) pFound = p;
    // The fallback is simply the first interface, whatever its roles. With only A (no roles) and B
    // (default, not source), a call with fSource set ends up with A, so callers that need a real
    // source must check the role themselves.
    if (!pFound) pFound = interfaces.PeekHead();
    // Taken out before the flush, otherwise the wrapper about to be returned would be flushed with
    // the others.
    if (pFound) interfaces.Remove(pFound);
    interfaces.FlushData();
    return pFound;
}

// Links the interface to the component and then sets the requested roles. A zero flag writes
// nothing, so calling this again with fewer flags does not clear a role that was set before; the
// single put methods with 0 are the way to do that.
JnQryTrp* RyComponent::put_Interface(RyInterface* pInterface, int fDefault, int fRestricted, int fSource, int fVtbl)
{
    if (!pInterface || !pInterface->GetBaseObj()) return nullptr;
    // The implements triple has to exist before the role calls below, because PutRole looks it up
    // and hangs each role on it.
    JnQryTrp* pTriple = CreateTriple(GetBaseObj(), pk_VERB_ComImplementsInt, pInterface->GetBaseObj());
    if (!pTriple) return nullptr;
    if (fDefault) put_InterfaceIsDefault(pInterface, 1);
    if (fRestricted) put_InterfaceIsRestricted(pInterface, 1);
    if (fSource) put_InterfaceIsSource(pInterface, 1);
    if (fVtbl) put_InterfaceIsVtbl(pInterface, 1);
    // Looked up again after the roles have been written, so the caller gets the triple as the
    // model now holds it rather than the pointer from its creation.
    return GetTriple(GetBaseObj(), pk_VERB_ComImplementsInt, pInterface->GetBaseObj(), 0);
}

// A role is a property of the triple that links component and interface, not of the interface
// object. The same interface can so be the default of one component and a plain one in another. A
// result of 0 is ambiguous: the role is off, or the interface is not implemented, in which case
// the message is also reported.
int RyComponent::GetRole(RyInterface* pInterface, JnVerb* pVerb, int iMsg)
{
    if (!pInterface) return 0;
    // Without its object an interface is implemented by no triple: none is read for it.
    JnObj* pTarget = pInterface->get_TypedefOrBaseObj();
    JnTriple* pImpl = pTarget ? GetRealTriple(GetTriple(GetBaseObj(), pk_VERB_ComImplementsInt, pTarget, 0)) : nullptr;
    if (pImpl) return GetBoolProperty(pImpl, pVerb);
    RyComponentManager::Report(iMsg, pszName(), pInterface->pszName());
    return 0;
}

// Writes the role onto the existing implements triple and never creates that triple, so
// put_Interface has to come first. Without the triple it returns null, and reports only when iMsg
// is not zero.
JnQryTrp* RyComponent::PutRole(RyInterface* pInterface, int f, JnVerb* pVerb, int iMsg)
{
    if (!pInterface) return nullptr;
    JnObj* pTarget = pInterface->GetBaseObj();
    JnTriple* pImpl = pTarget ? GetRealTriple(GetTriple(GetBaseObj(), pk_VERB_ComImplementsInt, pTarget, 0)) : nullptr;
    if (pImpl) return CreateBoolTriple(f, pVerb, pImpl);
    if (iMsg) RyComponentManager::Report(iMsg, pszName(), pInterface->pszName());
    return nullptr;
}

int RyComponent::get_InterfaceIsDefault(RyInterface* pInterface)
{
    return GetRole(pInterface, pk_VERB_TrpIntDefaultSys, kMsgOcmNotDefaultInterface);
}

int RyComponent::get_InterfaceIsRestricted(RyInterface* pInterface)
{
    return GetRole(pInterface, pk_VERB_TrpIntRestrictedSys, kMsgOcmCannotBeRestricted);
}

int RyComponent::get_InterfaceIsSource(RyInterface* pInterface)
{
    return GetRole(pInterface, pk_VERB_TrpIntSourceSys, kMsgOcmNotEventSource);
}

JnQryTrp* RyComponent::put_InterfaceIsDefault(RyInterface* pInterface, int f)
{
    return PutRole(pInterface, f, pk_VERB_TrpIntDefaultSys, kMsgOcmCannotBeDefault);
}

JnQryTrp* RyComponent::put_InterfaceIsRestricted(RyInterface* pInterface, int f)
{
    return PutRole(pInterface, f, pk_VERB_TrpIntRestrictedSys, kMsgOcmCannotBeRestricted);
}

JnQryTrp* RyComponent::put_InterfaceIsSource(RyInterface* pInterface, int f)
{
    return PutRole(pInterface, f, pk_VERB_TrpIntSourceSys, kMsgOcmCannotBeEventSource);
}

JnQryTrp* RyComponent::put_InterfaceIsVtbl(RyInterface* pInterface, int f)
{
    // Message 0 keeps PutRole quiet: a missing implements triple shows only in the null result.
    return PutRole(pInterface, f, pk_VERB_TrpIntDefaultVtblSys, 0);
}

RyString RyComponent::get_Category(int iPos)
{
    return GetCollectionItemString(iPos, get_TypedefOrBaseObj(), pk_VERB_ComCategoryIdNme, nullptr, nullptr, 0);
}

int32_t RyComponent::get_CategoryCount()
{
    return GetCollectionCount(get_TypedefOrBaseObj(), pk_VERB_ComCategoryIdNme, nullptr, nullptr, 0);
}

int32_t RyComponent::get_Categories(JnContainer<RyString>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_ComCategoryIdNme, out, 0);
}

// Takes no position: categories form a collection under one verb, which get_Category,
// get_CategoryCount and get_Categories read.
JnQryTrp* RyComponent::put_Category(const RyString& str) { return CreateTriple(str, pk_VERB_ComCategoryIdNme); }

int32_t RyComponent::get_ComponentInheritance(JnContainer<RyComponent>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_ComIsCom, out, 0);
}

int32_t RyComponent::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(get_TypedefOrBaseObj(), pk_VERB_ComCustDataUUIDVal, out, 0);
}

RyString RyComponent::get_CustData(const GUID& guid)
{
    return GetCustData(get_TypedefOrBaseObj(), pk_VERB_ComCustDataUUIDVal, guid);
}

// ReadCustData runs two steps: the first lambda fetches the type's custom data through ITypeInfo2,
// the second stores them under the component. The HRESULT given to the second step is not used
// here, unlike in RyComField::put_CustData.
HRESULT RyComponent::put_CustData(ITypeInfo* pInfo)
{
    return ReadCustData(
        pInfo, [](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllCustData(pData); },
        [this](CUSTDATA& data, HRESULT) {
            return PutCustData(data, pk_VERB_ComCustDataUUIDVal, GetBaseObj(), GetBaseObj(), nullptr);
        });
}

RyComField::RyComField(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage)
    : RyComField(pManager, strName, pPackage, nullptr)
{
}

// Only remembers the component; the reference in the model is made by put_ReferenceCom.
RyComField::RyComField(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage,
                       RyComponent* pComponent)
    : RyCMFldbase(pManager, strName, pk_TYPE_Field, pPackage ? pPackage->GetBaseObj() : nullptr),
      m_pReferenceCom(pComponent)
{
    SetTypedefObj(GetTypedefTarget(GetBaseObj(), pk_VERB_FldTypeDefFld));
}

RyComField::RyComField(RyComponentManager* pManager, JnObj* pObj) : RyCMFldbase(pManager, pObj)
{
    SetTypedefObj(GetTypedefTarget(GetBaseObj(), pk_VERB_FldTypeDefFld));
}

RyComField::~RyComField() = default;

// Help context, UUID and version of a field are read from the field itself, so a typedef field
// does not show those of its target.
RyString RyComField::get_HelpContext() { return GetTextProperty(GetBaseObj(), pk_VERB_FldHelpContextNbr); }

RyString RyComField::get_HelpFile() { return GetPackageHelpFile(); }

JnQryTrp* RyComField::put_HelpContext(const RyString& str) { return CreateTriple(str, pk_VERB_FldHelpContextNbr); }

// Element fields are package fields, also those of a record's members: the package verb has
// a package as its source.
JnQryTrp* RyComField::put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel)
{
    return put_ReferenceSysImpl(pInfo, pDesc, iLevel, pk_VERB_PkgFieldFld, nullptr);
}

int32_t RyComField::put_Array(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc)
{
    // The package object is handed over because the verb starts at a package, while this wrapper's
    // own object is a field.
    return put_ArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

int32_t RyComField::put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_ArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

JnQryTrp* RyComField::put_SafeArray(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc)
{
    return put_SafeArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

JnQryTrp* RyComField::put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc)
{
    return put_SafeArrayImpl(pInfo, pDesc, pk_VERB_PkgFieldFld, pobjGetPkg());
}

RyString RyComField::get_UUID() { return GetOwnTextProperty(GetBaseObj(), pk_VERB_FldUUIDNme); }

JnQryTrp* RyComField::put_UUID(const RyString& str) { return CreateTriple(str, pk_VERB_FldUUIDNme); }

// Goes through the typedef, unlike the version below: whether a type is a union follows from its
// structure, which a typedef shares with its target.
int RyComField::get_UnionSys() { return GetBoolProperty(get_TypedefOrBaseObj(), pk_VERB_FldUnionSys); }

JnQryTrp* RyComField::put_UnionSys(int f) { return CreateBoolTriple(f, pk_VERB_FldUnionSys, nullptr); }

RyString RyComField::get_Version(unsigned long& ulMajor, unsigned long& ulMinor)
{
    return GetVersion(GetBaseObj(), pk_VERB_FldMajorVersionNbr, pk_VERB_FldMinorVersionNbr, ulMajor, ulMinor);
}

RyString RyComField::get_Version()
{
    unsigned long ulMajor = 0, ulMinor = 0;
    return get_Version(ulMajor, ulMinor);
}

JnQryTrp* RyComField::put_Version(unsigned long ulMajor, unsigned long ulMinor)
{
    return PutVersion(ulMajor, ulMinor, pk_VERB_FldMajorVersionNbr, pk_VERB_FldMinorVersionNbr);
}

RyComField* RyComField::get_TypedefFld() { return NewTypedefWrapper<RyComField>(pk_VERB_FldTypeDefFld); }

int RyComField::get_IfTypedefed() { return GetTripleTarget(GetBaseObj(), pk_VERB_FldTypeDefFld) != nullptr; }

JnQryTrp* RyComField::put_TypedefFld(JnObj* pTarget)
{
    return pTarget ? CreateTriple(GetBaseObj(), pk_VERB_FldTypeDefFld, pTarget) : nullptr;
}

// Links the field to the system field of a COM type id. For VT_I4, a field without a UUID becomes
// a typedef of the system field for VT_I4, and one with a UUID gets an "is" link to it. Null means
// that no link was made.
JnQryTrp* RyComField::put_TypedefFld(unsigned short vt)
{
    // The type id alone does not name a target for these three: the interface ids are resolved
    // within a package, and a user-defined type is identified by its type reference.
    if (vt == VT_DISPATCH || vt == VT_UNKNOWN || vt == VT_USERDEFINED) return nullptr;
    JnObj* pSysField = RyComponentManager::GetSysField(vt, nullptr);
    if (!pSysField) return nullptr;
    // A pointer field says nothing without what it points to, so the system field is used only
    // when it has a referenced object.
    if (vt == VT_PTR) {
        JnGenFld gen(pSysField, nullptr, 0, 1);
        if (!gen.pobjGetReferencedObject()) return nullptr;
    }
    // The two links are alternatives. The second uses another verb than the one get_IfTypedefed
    // reads, so it does not make a field with its own UUID count as a typedef.
    if (get_UUID().IsEmpty()) return put_TypedefFld(pSysField);
    return CreateTriple(GetBaseObj(), pk_VERB_FldIsFld, pSysField);
}

JnQryTrp* RyComField::put_ReferenceCom(RyComponent* pComponent)
{
    if (!pComponent) return nullptr;
    // Set before the triple is made, so the component stays remembered even when CreateTriple
    // gives null.
    m_pReferenceCom = pComponent;
    return CreateTriple(GetBaseObj(), pk_VERB_FldReferenceCom, pComponent->GetBaseObj());
}

// Members are searched in the typedef target when there is one, since that is the object that
// scopes them. Null means that the field has no object or no such member.
JnObj* RyComField::get_MemberFld(const RyString& strName)
{
    JnObj* pObj = get_TypedefOrBaseObj();
    return pObj ? RyComponentManager::FindObject(pk_TYPE_Field, strName, pObj) : nullptr;
}

JnQryTrp* RyComField::put_MemberFld(const RyString& strName)
{
    return CreateTriple(strName, pk_VERB_FldIncludesFld, GetBaseObj(), pk_VERB_FldIncludesFld);
}

JnObj* RyComField::get_MemberVal(const RyString& strName)
{
    // The values the field links, not every Value it scopes: its custom data are Values too.
    JnContainer<JnObj> values;
    GetTripleTargets(get_TypedefOrBaseObj(), pk_VERB_FldValueVal, values, nullptr, nullptr);
    // Both names are tried on each value in turn, so the first linked value that fits by either
    // name wins. A value called X1 in the model with the original name X-1 is found under both.
    // The strcmp makes the model name case-sensitive.
    for (JnObj* p : values)
        if (std::strcmp(p->pszGetName(), strName) == 0 || RyComponentManager::GetOriginalName(p) == strName) return p;
    return nullptr;
}

JnQryTrp* RyComField::put_MemberVal(const RyString& strName)
{
    return CreateTriple(strName, pk_VERB_FldValueVal, GetBaseObj(), nullptr);
}

RyString RyComField::get_MbrFldHelpString(const RyString& strName) { return get_Narrative(get_MemberFld(strName)); }

RyString RyComField::get_MbrValHelpString(const RyString& strName) { return get_Narrative(get_MemberVal(strName)); }

// Takes the member object, where the getter above takes a name. The result is null in every case,
// so a caller cannot tell success from failure by it; the same holds for put_MbrValHelpString.
JnQryTrp* RyComField::put_MbrFldHelpString(JnObj* pMember, const RyString& str)
{
    put_Narrative(pMember, str);
    return nullptr;
}

JnQryTrp* RyComField::put_MbrValHelpString(JnObj* pMember, const RyString& str)
{
    put_Narrative(pMember, str);
    return nullptr;
}

HRESULT RyComField::put_CustData(ITypeInfo* pInfo)
{
    // With no custom data there is nothing to store, and the HRESULT passed in is returned
    // unchanged; otherwise the result is that of put_CustDataImpl.
    return ReadCustData(
        pInfo, [](ITypeInfo2& info, CUSTDATA* pData) { return info.GetAllCustData(pData); },
        [this](CUSTDATA& data, HRESULT hr) { return data.cCustData ? put_CustDataImpl(data) : hr; });
}
