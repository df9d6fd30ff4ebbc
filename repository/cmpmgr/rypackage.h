// The wrapper of a package: an imported COM type library (or a connector's package) that
// scopes its components, interfaces and COM fields and may import other packages. Its
// properties are triples of the package object.
#pragma once

#include "repository/cmpmgr/rycmobject.h"

#include <string>
#include <unordered_map>

class RyComField;
class RyComponent;
class RyInterface;

class RyPackage : public RyCMObjectBase {
public:
    enum eComType { eComNone = 0, eCOMWrapper = 1, eJavaBean = 2, eCOMConnector = 3, eEJBConnector = 4 };
    enum eLanguage { eLanguageNone = 0, eWinC = 1, eWinNTC = 2, eJava = 3 };

    // The package of that name in that scope, found or made.
    RyPackage(RyComponentManager* pManager, const RyString& strName, JnObj* pScope);
    RyPackage(RyComponentManager* pManager, JnObj* pObj) : RyCMObjectBase(pManager, pObj) {}
    RyPackage(const RyPackage&) = delete;
    RyPackage& operator=(const RyPackage&) = delete;
    // Deletes the member wrappers it made.
    ~RyPackage() override;
    RyString get_HelpContext() override;
    RyString get_HelpFile() override;

    eComType get_TypeSys();
    JnQryTrp* put_TypeSys(eComType eType);
    eLanguage get_LanguageSys();
    JnQryTrp* put_LanguageSys(eLanguage eLang);
    SYSKIND get_SysKind();
    JnQryTrp* put_SysKind(SYSKIND eKind);
    // "major.minor", and the two numbers.
    RyString get_Version(unsigned long& ulMajor, unsigned long& ulMinor);
    RyString get_Version();
    // The major number's triple.
    JnQryTrp* put_Version(unsigned long ulMajor, unsigned long ulMinor);
    RyString get_UUID();
    JnQryTrp* put_UUID(const RyString& str);
    RyString get_LocaleID();
    JnQryTrp* put_LocaleID(const RyString& str);
    JnQryTrp* put_HelpFile(const RyString& str);
    JnQryTrp* put_HelpContext(const RyString& str);
    RyString get_HelpStringContext();
    RyString get_HelpStringDllLbl();
    // From the library's own help-string documentation; each releases the library.
    JnQryTrp* put_HelpStringContext(ITypeLib2* pLib);
    JnQryTrp* put_HelpStringDllLbl(ITypeLib2* pLib);
    int get_Control();
    JnQryTrp* put_Control(int f);
    int get_Hidden();
    JnQryTrp* put_Hidden(int f);
    int get_Restricted();
    JnQryTrp* put_Restricted(int f);
    RyString get_FileName();
    // The package's own name as its file name.
    JnQryTrp* put_FileName();
    RyString get_ImplName();
    // The library's header text, kept as a source code object of the package.
    JnQryTrp* put_RawInterfaces(const char* pszName);
    JnQryTrp* put_RawInterfacesFileName(JnQryTrp* pRawInterfaces);
    RyString get_RawInterfacesFileName();
    // A new text the caller deletes; null without one.
    char* get_TLHContents();
    // Every scope's name before the package's, joined by dots.
    RyString get_FullScopedName();

    // Components and COM fields: by position and by name (model name) a new wrapper the
    // caller deletes; those made by get_new... belong to the package.
    JnContainer<RyComponent>& get_ComponentList() { return m_components; }
    RyComponent* get_Component(int iPos);
    int32_t get_ComponentCount();
    int32_t get_Components(JnContainer<RyComponent>& out);
    RyComponent* get_Component(const RyString& strName);
    // A new wrapper of any object under the package's manager; null for null.
    RyComponent* get_Component(JnObj* pObj);
    RyComponent* get_newComponent(const RyString& strName);
    JnQryTrp* put_Component(RyComponent* pComponent);
    JnContainer<RyComField>& get_ComFieldList() { return m_comFields; }
    RyComField* get_ComField(int iPos);
    int32_t get_ComFieldCount();
    int32_t get_ComFields(JnContainer<RyComField>& out);
    RyComField* get_ComField(const RyString& strName);
    RyComField* get_newComField(const RyString& strName);
    JnQryTrp* put_ComField(RyComField* pField);

    // Interfaces.
    JnContainer<RyInterface>& get_InterfaceList() { return m_interfaces; }
    RyInterface* get_Interface(int iPos);
    int32_t get_InterfaceCount();
    int32_t get_Interfaces(JnContainer<RyInterface>& out);
    // Among the interfaces made through this wrapper, by original name; still the package's.
    RyInterface* get_Interface(const RyString& strName);
    RyInterface* get_newInterface(const RyString& strName);
    JnQryTrp* put_Interface(RyInterface* pInterface);

    // Imported packages.
    RyPackage* get_ImportPkg(int iPos);
    int32_t get_ImportPkgCount();
    int32_t get_ImpPackageList(JnContainer<RyPackage>& out);
    int32_t get_ImportPkgs(JnContainer<RyPackage>& out) { return get_ImpPackageList(out); }
    RyPackage* get_ImportedPkg(const RyString& strName);
    JnQryTrp* put_ImportPkg(RyPackage* pPackage);
    // Every package reached through imports, depth first, each scoped name once; what the
    // container holds counts as reached.
    int32_t get_ImpPackageListDeep(JnContainer<RyPackage>& out);
    // Every package reached through imports, once per path.
    int32_t get_AllImpPackageList(JnObj* pObj, JnContainer<JnObj>& out);
    int32_t get_AllImpPackageList(JnContainer<RyPackage>& out);

    // Custom data of the library.
    int32_t get_CustDataList(JnContainer<GUID>& out);
    RyString get_CustData(const GUID& guid);
    // Releases the library.
    HRESULT put_CustData(ITypeLib2* pLib);

private:
    JnQryTrp* put_Number(unsigned long ul, JnVerb* pVerb);

    JnContainer<RyComponent> m_components;
    JnContainer<RyInterface> m_interfaces;
    // The interfaces made through this wrapper by original name, the first of a name kept.
    std::unordered_map<std::string, RyInterface*> m_interfacesByName;
    JnContainer<RyComField> m_comFields;
};
