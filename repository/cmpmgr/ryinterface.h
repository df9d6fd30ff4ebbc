// The wrapper of a COM interface or dispatch interface of a package: its flags, UUID,
// version, typedef, custom data and the interfaces it extends. An interface that is a
// typedef of another reads the other's properties.
#pragma once

#include "repository/cmpmgr/rycmobject.h"

class RyIntMethod;
class RyIntProperty;
class RyPackage;

class RyInterface : public RyCMObjectBase {
public:
    // The interface of that name in the package, found or made.
    RyInterface(RyComponentManager* pManager, const RyString& strName, RyPackage* pPackage);
    RyInterface(RyComponentManager* pManager, JnObj* pObj);
    RyInterface(const RyInterface&) = delete;
    RyInterface& operator=(const RyInterface&) = delete;
    // Deletes the member wrappers it made.
    ~RyInterface() override;
    RyString get_HelpContext() override;
    // The help file of the interface's package.
    RyString get_HelpFile() override;
    // The interfaces the object extends, deeper ones before those that extend them; without
    // the flag none named IUnknown or IDispatch.
    virtual int GetAllExtendedInts(JnObj* pObj, JnContainer<JnObj>& out, int fDirectBase);

    // The object read: the typedef's target when there is one, else the interface itself.
    JnObj* get_TypedefOrBaseObj() const { return m_pTypedef ? m_pTypedef : GetBaseObj(); }
    unsigned char GetDispatch() const { return m_cDispatch; }
    void SetDispatch(unsigned char c) { m_cDispatch = c; }

    int get_Automation();
    JnQryTrp* put_Automation(int f);
    int get_Dual();
    JnQryTrp* put_Dual(int f);
    int get_Hidden();
    JnQryTrp* put_Hidden(int f);
    int get_NonExtensible();
    JnQryTrp* put_NonExtensible(int f);
    RyString get_UUID();
    JnQryTrp* put_UUID(const RyString& str);
    JnQryTrp* put_HelpContext(const RyString& str);
    RyString get_Version(unsigned long& ulMajor, unsigned long& ulMinor);
    RyString get_Version();
    JnQryTrp* put_Version(unsigned long ulMajor, unsigned long ulMinor);
    // The interface's own typedef, as a new wrapper; null when it is none.
    RyInterface* get_TypedefInt();
    int get_IfTypedefed() const { return m_pTypedef != nullptr; }
    JnQryTrp* put_TypedefInt(JnObj* pTarget);

    // Extended interfaces.
    RyInterface* get_ExtendsInt(int iPos);
    int32_t get_ExtendsIntCount();
    int32_t get_ExtendsInts(JnContainer<RyInterface>& out);
    JnQryTrp* put_ExtendsInt(RyInterface* pInterface);

    // Methods and properties: by position and by name a new wrapper the caller deletes, into
    // a container new wrappers (the integer is not used); those made by get_new... belong to
    // the interface. Methods are found by model name, properties by original name.
    JnContainer<RyIntMethod>& get_MethodList() { return m_methods; }
    RyIntMethod* get_Method(int iPos);
    int32_t get_MethodCount();
    int32_t get_Methods(JnContainer<RyIntMethod>& out, int iUnused);
    RyIntMethod* get_Method(const RyString& strName);
    RyIntMethod* get_newMethod(const RyString& strName);
    JnQryTrp* put_Method(RyIntMethod* pMethod);
    JnContainer<RyIntProperty>& get_PropertyList() { return m_properties; }
    RyIntProperty* get_Property(int iPos);
    int32_t get_PropertyCount();
    int32_t get_Properties(JnContainer<RyIntProperty>& out, int iUnused);
    RyIntProperty* get_Property(const RyString& strName);
    RyIntProperty* get_newProperty(const RyString& strName);
    JnQryTrp* put_Property(RyIntProperty* pProperty);
    // Takes the wrapper out of the property list; the caller has it then.
    void RemoveProperty(RyIntProperty* pProperty) { m_properties.Remove(pProperty); }

    int32_t get_CustDataList(JnContainer<GUID>& out);
    RyString get_CustData(const GUID& guid);
    // The type's custom data; the last result.
    HRESULT put_CustData(ITypeInfo* pInfo);

private:
    void FindTypedef();

    JnContainer<RyIntProperty> m_properties;
    JnContainer<RyIntMethod> m_methods;
    JnObj* m_pTypedef = nullptr;
    unsigned char m_cDispatch = 0;
};
