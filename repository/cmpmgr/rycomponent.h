// The wrappers of a package's coclasses and of its COM fields (aliases, structures,
// enumerations, unions and the COM system fields). A component keeps the interfaces it
// implements with their roles as triples on its implementation triples.
#pragma once

#include "repository/cmpmgr/rycmfldbase.h"

class RyInterface;
class RyPackage;

class RyComponent : public RyCMObjectBase {
public:
    enum eThreadingModel { eThreadNone = 0, eSingle = 1, eApartment = 2, eFree = 3 };

    // The component of that name in the package, found or made.
    RyComponent(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage);
    RyComponent(RyComponentManager* pManager, JnObj* pObj);
    RyComponent(const RyComponent&) = delete;
    RyComponent& operator=(const RyComponent&) = delete;
    ~RyComponent() override;
    RyString get_HelpContext() override;
    // The help file of the component's package.
    RyString get_HelpFile() override;

    // The object read: the component this one is a typedef of, else the component itself.
    JnObj* get_TypedefOrBaseObj() const { return m_pTypedef ? m_pTypedef : GetBaseObj(); }

    int get_Aggregatable();
    JnQryTrp* put_Aggregatable(int f);
    int get_AppObjectSys();
    JnQryTrp* put_AppObjectSys(int f);
    int get_Collection();
    JnQryTrp* put_Collection(int f);
    int get_Control();
    JnQryTrp* put_Control(int f);
    // The stored creatable value itself.
    int get_NonCreatable();
    JnQryTrp* put_Creatable(int f);
    int get_Hidden();
    JnQryTrp* put_Hidden(int f);
    // Apartment without a triple, none for a text of no model.
    eThreadingModel get_ThreadingModel();
    JnQryTrp* put_ThreadingModel(eThreadingModel eModel);
    RyString get_ProgID();
    JnQryTrp* put_ProgID(const RyString& str);
    // The component's own UUID, file and implementation names.
    RyString get_UUID();
    JnQryTrp* put_UUID(const RyString& str);
    RyString get_FileName();
    JnQryTrp* put_FileName(const RyString& str);
    RyString get_ImplName();
    JnQryTrp* put_ImplName(const RyString& str);
    JnQryTrp* put_HelpContext(const RyString& str);
    RyString get_Version(unsigned long& ulMajor, unsigned long& ulMinor);
    RyString get_Version();
    JnQryTrp* put_Version(unsigned long ulMajor, unsigned long ulMinor);
    // The component's own typedef, as a new wrapper; null when it is none.
    RyComponent* get_TypedefCom();
    int get_IfTypedefed();
    JnQryTrp* put_TypedefCom(JnObj* pTarget);

    // Implemented interfaces.
    RyInterface* get_Interface(int iPos);
    int32_t get_InterfaceCount();
    int32_t get_Interfaces(JnContainer<RyInterface>& out);
    // The default interface (with the flag also a source of events), else the first one;
    // a new wrapper, null without interfaces.
    RyInterface* get_DefaultInterface(int fSource);
    // Implements the interface, with the roles whose flags are set.
    JnQryTrp* put_Interface(RyInterface* pInterface, int fDefault, int fRestricted, int fSource, int fVtbl);
    int get_InterfaceIsDefault(RyInterface* pInterface);
    int get_InterfaceIsRestricted(RyInterface* pInterface);
    int get_InterfaceIsSource(RyInterface* pInterface);
    JnQryTrp* put_InterfaceIsDefault(RyInterface* pInterface, int f);
    JnQryTrp* put_InterfaceIsRestricted(RyInterface* pInterface, int f);
    JnQryTrp* put_InterfaceIsSource(RyInterface* pInterface, int f);
    JnQryTrp* put_InterfaceIsVtbl(RyInterface* pInterface, int f);

    // Categories, the components it inherits from, custom data.
    RyString get_Category(int iPos);
    int32_t get_CategoryCount();
    int32_t get_Categories(JnContainer<RyString>& out);
    JnQryTrp* put_Category(const RyString& str);
    int32_t get_ComponentInheritance(JnContainer<RyComponent>& out);
    int32_t get_CustDataList(JnContainer<GUID>& out);
    RyString get_CustData(const GUID& guid);
    HRESULT put_CustData(ITypeInfo* pInfo);

private:
    int GetRole(RyInterface* pInterface, JnVerb* pVerb, int iMsg);
    JnQryTrp* PutRole(RyInterface* pInterface, int f, JnVerb* pVerb, int iMsg);

    JnObj* m_pTypedef = nullptr;
};

class RyComField : public RyCMFldbase {
public:
    // The field of that name in the package, found or made.
    RyComField(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage);
    RyComField(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage, RyComponent* pComponent);
    RyComField(RyComponentManager* pManager, JnObj* pObj);
    RyComField(const RyComField&) = delete;
    RyComField& operator=(const RyComField&) = delete;
    ~RyComField() override;

    RyString get_HelpContext() override;
    RyString get_HelpFile() override;
    JnQryTrp* put_ReferenceSys(CComPtr<ITypeInfo> pInfo, TYPEDESC* pDesc, int iLevel) override;
    int32_t put_Array(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc) override;
    int32_t put_Array(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;
    JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, TYPEDESC* pDesc) override;
    JnQryTrp* put_SafeArray(CComPtr<ITypeInfo>& pInfo, ELEMDESC* pDesc) override;

    JnQryTrp* put_HelpContext(const RyString& str);
    RyString get_UUID();
    JnQryTrp* put_UUID(const RyString& str);
    int get_UnionSys();
    JnQryTrp* put_UnionSys(int f);
    RyString get_Version(unsigned long& ulMajor, unsigned long& ulMinor);
    RyString get_Version();
    JnQryTrp* put_Version(unsigned long ulMajor, unsigned long ulMinor);
    // The field's own typedef, as a new wrapper; null when it is none.
    RyComField* get_TypedefFld();
    int get_IfTypedefed();
    JnQryTrp* put_TypedefFld(JnObj* pTarget);
    // The type id's system field: the field's typedef without a UUID, what it is a kind of
    // with one; nothing for IDispatch, IUnknown, user-defined types and ids without one.
    JnQryTrp* put_TypedefFld(unsigned short vt);
    RyComponent* get_ReferenceCom() const { return m_pReferenceCom; }
    JnQryTrp* put_ReferenceCom(RyComponent* pComponent);
    // Members: fields the field includes, and its values.
    JnObj* get_MemberFld(const RyString& strName);
    JnQryTrp* put_MemberFld(const RyString& strName);
    JnObj* get_MemberVal(const RyString& strName);
    JnQryTrp* put_MemberVal(const RyString& strName);
    RyString get_MbrFldHelpString(const RyString& strName);
    RyString get_MbrValHelpString(const RyString& strName);
    JnQryTrp* put_MbrFldHelpString(JnObj* pMember, const RyString& str);
    JnQryTrp* put_MbrValHelpString(JnObj* pMember, const RyString& str);
    // The type's custom data; the last result.
    HRESULT put_CustData(ITypeInfo* pInfo);

private:
    RyComponent* m_pReferenceCom = nullptr;
};
