// The package wrapper: its properties, interfaces, imported packages and custom data.
#include "repository/cmpmgr/rypackage.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Reads and writes a package's attributes as triples: getters follow a verb from the base object,
// and setters return the triple they create, or null when the input is refused. Components, fields
// and interfaces made by the get_new methods are linked to the package by a triple and stay in its
// containers until the destructor flushes them. Interfaces are looked up by name in a map that
// get_newInterface fills, not through triples. Imports can be read one level deep, deeply with
// each scoped name once, or along every route with repeats. Setters that take a type library use
// up the caller's reference to it.
constexpr int kComTypeTexts[] = {0, kTxtComWrapperKind, kTxtJavaBeanKind, kTxtComConnectorKind, kTxtEjbConnectorKind};
// The position of a text is its eLanguage value, so entries may not be reordered. Slot 0 is a
// filler that the search, which starts at 1, does not compare.
constexpr int kLanguageTexts[] = {0, kTxtWinC, kTxtWinNTC, kTxtJava};
// Indexed directly by SYSKIND, so the order has to stay SYS_WIN16 (0), SYS_WIN32 (1), SYS_MAC (2).
// These texts are also what is stored, so changing one affects how existing packages are read.
const char* const kSysKindTexts[] = {"Win16", "Win32", "Mac"};

} // namespace

RyPackage::RyPackage(RyComponentManager* pManager, const RyString& strName, JnObj* pScope)
    : RyCMObjectBase(pManager, strName, pk_TYPE_Package, pScope)
{
}

// Only wrappers registered by the get_new methods are in these containers. A wrapper handed out by
// get_Component for an object, for instance, is not among them and stays with its caller.
RyPackage::~RyPackage()
{
    m_components.FlushData();
    m_interfaces.FlushData();
    m_comFields.FlushData();
}

RyString RyPackage::get_HelpContext() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgHelpContextNbr); }

RyString RyPackage::get_HelpFile() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgHelpFileLbl); }

// Turns the stored text back into the enum by its position in the table: text equal to the
// kTxtJavaBeanKind resource gives 2. The comparison is with the current resource text, so a
// package stored under a different wording reads as eComNone.
RyPackage::eComType RyPackage::get_TypeSys()
{
    RyString str = GetTextProperty(GetBaseObj(), pk_VERB_PkgTypeSys);
    for (int i = 1; i < static_cast<int>(std::size(kComTypeTexts)); ++i)
        if (str == RyResText(kComTypeTexts[i])) return static_cast<eComType>(i);
    return eComNone;
}

JnQryTrp* RyPackage::put_TypeSys(eComType eType)
{
    // Keeps the index inside the table and off the filler in slot 0. "None" can therefore not be
    // written, and an existing type is not cleared this way.
    if (eType <= eComNone || eType >= static_cast<int>(std::size(kComTypeTexts))) return nullptr;
    return CreateTriple(RyString(RyResText(kComTypeTexts[eType])), pk_VERB_PkgTypeSys);
}

RyPackage::eLanguage RyPackage::get_LanguageSys()
{
    RyString str = GetTextProperty(GetBaseObj(), pk_VERB_PkgLanguageSys);
    for (int i = 1; i < static_cast<int>(std::size(kLanguageTexts)); ++i)
        if (str == RyResText(kLanguageTexts[i])) return static_cast<eLanguage>(i);
    return eLanguageNone;
}

JnQryTrp* RyPackage::put_LanguageSys(eLanguage eLang)
{
    if (eLang <= eLanguageNone || eLang >= static_cast<int>(std::size(kLanguageTexts))) return nullptr;
    return CreateTriple(RyString(RyResText(kLanguageTexts[eLang])), pk_VERB_PkgLanguageSys);
}

// Text that is neither "Win16" nor "Mac", including empty text, counts as SYS_WIN32, so a caller
// cannot tell a stored "Win32" from a default.
SYSKIND RyPackage::get_SysKind()
{
    RyString str = GetTextProperty(GetBaseObj(), pk_VERB_PkgSysKindSys);
    if (str == kSysKindTexts[SYS_WIN16]) return SYS_WIN16;
    if (str == kSysKindTexts[SYS_MAC]) return SYS_MAC;
    return SYS_WIN32;
}

JnQryTrp* RyPackage::put_SysKind(SYSKIND eKind)
{
    // SYS_WIN64 is 3 and lies past the end of the text table, so it is refused here and no triple
    // is made.
    if (eKind < SYS_WIN16 || eKind > SYS_MAC) return nullptr;
    return CreateTriple(RyString(kSysKindTexts[eKind]), pk_VERB_PkgSysKindSys);
}

// The numbers are parsed from the stored texts, but the result joins the texts themselves. Stored
// "5" and "0" give 5, 0 and "5.0"; if both are empty, the numbers are 0 and the result is ".", not
// an empty string.
RyString RyPackage::get_Version(unsigned long& ulMajor, unsigned long& ulMinor)
{
    RyString strMajor = GetTextProperty(GetBaseObj(), pk_VERB_PkgMajorVersionNbr);
    RyString strMinor = GetTextProperty(GetBaseObj(), pk_VERB_PkgMinorVersionNbr);
    ulMajor = static_cast<unsigned long>(std::atol(strMajor));
    ulMinor = static_cast<unsigned long>(std::atol(strMinor));
    return strMajor + "." + strMinor;
}

RyString RyPackage::get_Version()
{
    unsigned long ulMajor = 0, ulMinor = 0;
    return get_Version(ulMajor, ulMinor);
}

JnQryTrp* RyPackage::put_Number(unsigned long ul, JnVerb* pVerb)
{
    RyString str;
    // The value passes through a signed long, and get_Version reverses this with atol and a cast.
    // With a 32-bit long, 4294967295 is stored as "-1" and read back as 4294967295.
    str.Format("%ld", static_cast<long>(ul));
    return CreateTriple(str, pVerb);
}

// Writes two triples but returns only the major number's, so the result says nothing about whether
// the minor number was stored.
JnQryTrp* RyPackage::put_Version(unsigned long ulMajor, unsigned long ulMinor)
{
    JnQryTrp* pMajor = put_Number(ulMajor, pk_VERB_PkgMajorVersionNbr);
    put_Number(ulMinor, pk_VERB_PkgMinorVersionNbr);
    return pMajor;
}

RyString RyPackage::get_UUID() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgUUIDNme); }

JnQryTrp* RyPackage::put_UUID(const RyString& str) { return CreateTriple(str, pk_VERB_PkgUUIDNme); }

RyString RyPackage::get_LocaleID() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgLocaleIdNbr); }

JnQryTrp* RyPackage::put_LocaleID(const RyString& str) { return CreateTriple(str, pk_VERB_PkgLocaleIdNbr); }

JnQryTrp* RyPackage::put_HelpFile(const RyString& str)
{
    return CreateTriple(str, pk_VERB_PkgHelpFileLbl, GetBaseObj(), nullptr);
}

JnQryTrp* RyPackage::put_HelpContext(const RyString& str) { return CreateTriple(str, pk_VERB_PkgHelpContextNbr); }

RyString RyPackage::get_HelpStringContext() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgHelpStringContextNbr); }

RyString RyPackage::get_HelpStringDllLbl() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgHelpStringDLLLbl); }

// Takes over the caller's reference: the library is released on success and failure alike, so the
// caller must not release or use it afterwards on the strength of that reference.
JnQryTrp* RyPackage::put_HelpStringContext(ITypeLib2* pLib)
{
    if (!pLib) return nullptr;
    DWORD dwContext = 0;
    // Index -1 asks for the documentation of the library itself rather than of one of its types.
    HRESULT hr = pLib->GetDocumentation2(-1, 0, nullptr, &dwContext, nullptr);
    pLib->Release();
    // A context of 0 is treated as none, so it leaves no triple behind.
    return SUCCEEDED(hr) && dwContext ? put_Number(dwContext, pk_VERB_PkgHelpStringContextNbr) : nullptr;
}

// Releases the library in the same way as put_HelpStringContext, so a caller that uses both needs
// a separate reference for each call.
JnQryTrp* RyPackage::put_HelpStringDllLbl(ITypeLib2* pLib)
{
    if (!pLib) return nullptr;
    BSTR bstrDll = nullptr;
    HRESULT hr = pLib->GetDocumentation2(-1, 0, nullptr, nullptr, &bstrDll);
    pLib->Release();
    // The text is copied out before the BSTR is freed, and a null BSTR becomes an empty string.
    // SysFreeString accepts null, so the failure path needs no branch of its own.
    RyString strDll(bstrDll ? RyCp1252FromOle(bstrDll) : std::string());
    SysFreeString(bstrDll);
    if (FAILED(hr) || strDll.IsEmpty()) return nullptr;
    return CreateTriple(strDll, pk_VERB_PkgHelpStringDLLLbl, GetBaseObj(), nullptr);
}

int RyPackage::get_Control() { return GetBoolProperty(GetBaseObj(), pk_VERB_PkgControlSys); }

JnQryTrp* RyPackage::put_Control(int f) { return CreateBoolTriple(f, pk_VERB_PkgControlSys, nullptr); }

int RyPackage::get_Hidden() { return GetBoolProperty(GetBaseObj(), pk_VERB_PkgHiddenSys); }

JnQryTrp* RyPackage::put_Hidden(int f) { return CreateBoolTriple(f, pk_VERB_PkgHiddenSys, nullptr); }

int RyPackage::get_Restricted() { return GetBoolProperty(GetBaseObj(), pk_VERB_PkgRestrictedSys); }

JnQryTrp* RyPackage::put_Restricted(int f) { return CreateBoolTriple(f, pk_VERB_PkgRestrictedSys, nullptr); }

RyString RyPackage::get_FileName() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgFileNme); }

// Takes no name: what is stored is the base object's own name at the time of the call.
JnQryTrp* RyPackage::put_FileName()
{
    return GetBaseObj() ? CreateTriple(RyString(GetBaseObj()->pszGetName()), pk_VERB_PkgFileNme, GetBaseObj(), nullptr)
                        : nullptr;
}

RyString RyPackage::get_ImplName() { return GetTextProperty(GetBaseObj(), pk_VERB_PkgImplNme); }

JnQryTrp* RyPackage::put_RawInterfaces(const char* pszName)
{
    return CreateTriple(RyString(pszName), pk_VERB_PkgRawInterfacesSrc, GetBaseObj(), nullptr);
}

// Expects the triple returned by put_RawInterfaces, whose target is the source object. The file
// name is attached to that source, not to the package, and is a name object carrying the package's
// name in the package's scope.
JnQryTrp* RyPackage::put_RawInterfacesFileName(JnQryTrp* pRawInterfaces)
{
    JnQryObj* pQrySource = pRawInterfaces ? pRawInterfaces->pkGetTarget() : nullptr;
    JnObj* pSource = pQrySource ? pQrySource->pobjMakeReal(nullptr) : nullptr;
    if (!pSource || !GetBaseObj()) return nullptr;
    JnObj* pName =
        GetObjectA(RyString(GetBaseObj()->pszGetName()), pk_TYPE_Name, GetBaseObj()->pobjGetScope(), 1, nullptr);
    return pName ? CreateTriple(pSource, pk_VERB_SrcFileNme, pName) : nullptr;
}

// Takes two steps, package to source and source to name object, matching what put_RawInterfaces
// and put_RawInterfacesFileName write. The result is empty if no name object is found.
RyString RyPackage::get_RawInterfacesFileName()
{
    JnObj* pSource = GetTripleTarget(GetBaseObj(), pk_VERB_PkgRawInterfacesSrc);
    JnObj* pName = GetTripleTarget(pSource, pk_VERB_SrcFileNme);
    return pName ? RyComponentManager::GetOriginalName(pName) : RyString();
}

// Null means the package has no raw interfaces source, while an empty string means that loading
// the source gave no text. The buffer is not kept here, so it passes to the caller; the empty one
// comes from new[].
char* RyPackage::get_TLHContents()
{
    JnObj* pSource = GetTripleTarget(GetBaseObj(), pk_VERB_PkgRawInterfacesSrc);
    if (!pSource) return nullptr;
    char* pszText = pSource->LoadToBuf(LP_MESSAGE, 0);
    if (pszText) return pszText;
    auto* pszEmpty = new char[1];
    pszEmpty[0] = '\0';
    return pszEmpty;
}

RyString RyPackage::get_FullScopedName()
{
    JnObj* pObj = GetBaseObj();
    if (!pObj) return RyString();
    std::string str = pObj->pszGetName();
    // Remembers the scopes already visited so that a scope chain leading back to itself ends the
    // walk instead of looping forever. An object A in B, itself in C, gives "C.B.A".
    std::set<JnObj*> seen{pObj};
    for (JnObj* pScope = pObj->pobjGetScope(); pScope && seen.insert(pScope).second; pScope = pScope->pobjGetScope())
        str = std::string(pScope->pszGetName()) + "." + str;
    return RyString(str);
}

RyComponent* RyPackage::get_Component(int iPos)
{
    return GetCollectionItemAs<RyComponent>(iPos, GetBaseObj(), pk_VERB_PkgComponentCom);
}

int32_t RyPackage::get_ComponentCount()
{
    return GetCollectionCount(GetBaseObj(), pk_VERB_PkgComponentCom, nullptr, nullptr, 0);
}

int32_t RyPackage::get_Components(JnContainer<RyComponent>& out)
{
    return GetCollection(GetBaseObj(), pk_VERB_PkgComponentCom, out, 0);
}

RyComponent* RyPackage::get_Component(const RyString& strName)
{
    JnContainer<RyComponent> list;
    // A status of 2 is the failure code, as in get_ImpPackageListDeep. Other statuses go on to the
    // search, which is an exact, case-sensitive match.
    if (get_Components(list) == 2) return nullptr;
    return RyTakeFirst(list, [&](RyComponent* p) { return std::strcmp(p->pszName(), strName) == 0; });
}

// Makes a new wrapper on each call and does not add it to m_components, so the caller has to
// delete it.
RyComponent* RyPackage::get_Component(JnObj* pObj) { return pObj ? new RyComponent(GetManager(), pObj) : nullptr; }

RyComponent* RyPackage::get_newComponent(const RyString& strName)
{
    auto* pComponent = new RyComponent(GetManager(), strName, this);
    // Without a base object there is nothing to link, so the wrapper is dropped before it reaches
    // m_components.
    if (!pComponent->GetBaseObj()) {
        delete pComponent;
        return nullptr;
    }
    m_components.AddToTail(pComponent);
    put_Component(pComponent);
    return pComponent;
}

JnQryTrp* RyPackage::put_Component(RyComponent* pComponent)
{
    return pComponent ? CreateTriple(GetBaseObj(), pk_VERB_PkgComponentCom, pComponent->GetBaseObj()) : nullptr;
}

RyComField* RyPackage::get_ComField(int iPos)
{
    return GetCollectionItemAs<RyComField>(iPos, GetBaseObj(), pk_VERB_PkgFieldFld);
}

int32_t RyPackage::get_ComFieldCount()
{
    return GetCollectionCount(GetBaseObj(), pk_VERB_PkgFieldFld, nullptr, nullptr, 0);
}

int32_t RyPackage::get_ComFields(JnContainer<RyComField>& out)
{
    return GetCollection(GetBaseObj(), pk_VERB_PkgFieldFld, out, 0);
}

RyComField* RyPackage::get_ComField(const RyString& strName)
{
    JnContainer<RyComField> list;
    if (get_ComFields(list) == 2) return nullptr;
    return RyTakeFirst(list, [&](RyComField* p) { return std::strcmp(p->pszName(), strName) == 0; });
}

RyComField* RyPackage::get_newComField(const RyString& strName)
{
    auto* pField = new RyComField(GetManager(), strName, this);
    if (!pField->GetBaseObj()) {
        delete pField;
        return nullptr;
    }
    m_comFields.AddToTail(pField);
    put_ComField(pField);
    return pField;
}

JnQryTrp* RyPackage::put_ComField(RyComField* pField)
{
    return pField ? CreateTriple(GetBaseObj(), pk_VERB_PkgFieldFld, pField->GetBaseObj()) : nullptr;
}

RyInterface* RyPackage::get_Interface(int iPos)
{
    return GetCollectionItemAs<RyInterface>(iPos, GetBaseObj(), pk_VERB_PkgInterfaceInt);
}

int32_t RyPackage::get_InterfaceCount()
{
    return GetCollectionCount(GetBaseObj(), pk_VERB_PkgInterfaceInt, nullptr, nullptr, 0);
}

int32_t RyPackage::get_Interfaces(JnContainer<RyInterface>& out)
{
    return GetCollection(GetBaseObj(), pk_VERB_PkgInterfaceInt, out, 0);
}

// Finds only interfaces entered by get_newInterface; one that is merely linked to the package in
// the repository gives null. The wrapper stays in m_interfaces, so the caller must not delete it.
RyInterface* RyPackage::get_Interface(const RyString& strName)
{
    auto it = m_interfacesByName.find(std::string(strName));
    return it == m_interfacesByName.end() ? nullptr : it->second;
}

RyInterface* RyPackage::get_newInterface(const RyString& strName)
{
    auto* pInterface = new RyInterface(GetManager(), strName, this);
    if (!pInterface->GetBaseObj()) {
        delete pInterface;
        return nullptr;
    }
    m_interfaces.AddToTail(pInterface);
    // The key is the object's original name, which need not equal strName. emplace keeps an
    // existing entry, so after a second interface of the same name, lookups still return the first
    // wrapper, although both are in m_interfaces.
    m_interfacesByName.emplace(std::string(RyComponentManager::GetOriginalName(pInterface->GetBaseObj())), pInterface);
    put_Interface(pInterface);
    return pInterface;
}

JnQryTrp* RyPackage::put_Interface(RyInterface* pInterface)
{
    return pInterface ? CreateTriple(GetBaseObj(), pk_VERB_PkgInterfaceInt, pInterface->GetBaseObj()) : nullptr;
}

RyPackage* RyPackage::get_ImportPkg(int iPos)
{
    return GetCollectionItemAs<RyPackage>(iPos, GetBaseObj(), pk_VERB_PkgImportsPkg);
}

int32_t RyPackage::get_ImportPkgCount()
{
    return GetCollectionCount(GetBaseObj(), pk_VERB_PkgImportsPkg, nullptr, nullptr, 0);
}

int32_t RyPackage::get_ImpPackageList(JnContainer<RyPackage>& out)
{
    return GetCollection(GetBaseObj(), pk_VERB_PkgImportsPkg, out, 0);
}

RyPackage* RyPackage::get_ImportedPkg(const RyString& strName)
{
    JnContainer<RyPackage> list;
    if (get_ImpPackageList(list) == 2) return nullptr;
    return RyTakeFirst(list, [&](RyPackage* p) { return std::strcmp(p->GetBaseObj()->pszGetName(), strName) == 0; });
}

JnQryTrp* RyPackage::put_ImportPkg(RyPackage* pPackage)
{
    return pPackage ? CreateTriple(GetBaseObj(), pk_VERB_PkgImportsPkg, pPackage->GetBaseObj()) : nullptr;
}

// Returns 2 if the imports cannot be read, 1 if there are none and 0 otherwise; results from
// deeper levels are ignored. The order is depth first: if A imports B and C, and both import D, an
// empty list becomes B, D, C.
int32_t RyPackage::get_ImpPackageListDeep(JnContainer<RyPackage>& out)
{
    JnContainer<JnObj> targets;
    if (!GetTripleTargets(GetBaseObj(), pk_VERB_PkgImportsPkg, targets, nullptr, nullptr)) return 2;
    if (!targets.iGetLength()) return 1;
    for (JnObj* pTarget : targets) {
        auto* pImport = new RyPackage(GetManager(), pTarget);
        RyString strName = pImport->get_ScopedName();
        bool fSeen = false;
        // The output list doubles as the record of visited packages, so entries the caller left in
        // it also count as seen and their imports are not followed.
        for (RyPackage* p : out)
            if (p && p->get_ScopedName() == strName) fSeen = true;
        if (fSeen) {
            delete pImport;
            continue;
        }
        // Has to come before the recursion. With A importing B and B importing A, the nested calls
        // find B already listed and stop; the list ends as B, A, so the starting package can
        // appear in it.
        out.AddToTail(pImport);
        pImport->get_ImpPackageListDeep(out);
    }
    return 0;
}

namespace {
// Lists an import once for every route to it, and skips only objects on the current path, which is
// what ends cycles. If A imports B and C, and both import D, the result is B, C, D, D.
void AllImports(RyPackage& package, JnObj* pObj, JnContainer<JnObj>& out, std::vector<JnObj*>& path)
{
    JnContainer<JnObj> targets;
    package.GetTripleTargets(pObj, pk_VERB_PkgImportsPkg, targets, nullptr, nullptr);
    path.push_back(pObj);
    std::vector<JnObj*> next;
    for (JnObj* p : targets)
        if (std::find(path.begin(), path.end(), p) == path.end()) next.push_back(p);
    // Adds all direct imports before going down into any of them, so a package's own imports stand
    // together ahead of the deeper ones.
    for (JnObj* p : next) out.AddToTail(p);
    for (JnObj* p : next) AllImports(package, p, out, path);
    // Takes the object off the path again so that a sibling branch may still reach it; otherwise
    // it would be skipped there as if it were a cycle.
    path.pop_back();
}
} // namespace

int32_t RyPackage::get_AllImpPackageList(JnObj* pObj, JnContainer<JnObj>& out)
{
    std::vector<JnObj*> path;
    AllImports(*this, pObj, out, path);
    return 0;
}

// Wraps the objects of the route list in order, so repeats are carried over. Use
// get_ImpPackageListDeep where each package is wanted once.
int32_t RyPackage::get_AllImpPackageList(JnContainer<RyPackage>& out)
{
    JnContainer<JnObj> objects;
    get_AllImpPackageList(GetBaseObj(), objects);
    for (JnObj* p : objects) {
        RyCMObjectBase* pWrapper = RyComponentManager::GetComponentObject(p);
        auto* pPackage = dynamic_cast<RyPackage*>(pWrapper);
        // A wrapper of another type would be lost after the cast, so it is deleted here. For a
        // null wrapper the delete does nothing.
        if (!pPackage) delete pWrapper;
        out.Add(pPackage);
    }
    return 0;
}

int32_t RyPackage::get_CustDataList(JnContainer<GUID>& out)
{
    return GetCollection(GetBaseObj(), pk_VERB_PkgCustDataUUIDVal, out, 0);
}

RyString RyPackage::get_CustData(const GUID& guid)
{
    return GetCustData(GetBaseObj(), pk_VERB_PkgCustDataUUIDVal, guid);
}

// Uses up the caller's reference whenever pLib is not null, whatever the result. A failure to
// fetch the data is returned as it is, and nothing is stored then.
HRESULT RyPackage::put_CustData(ITypeLib2* pLib)
{
    if (!pLib) return E_POINTER;
    // Zeroed so that ClearCustData, which runs on the failure path too, finds a count of 0 and no
    // array rather than random values.
    CUSTDATA data{};
    HRESULT hr = pLib->GetAllCustData(&data);
    if (SUCCEEDED(hr)) hr = PutCustData(data, pk_VERB_PkgCustDataUUIDVal, GetBaseObj(), GetBaseObj(), nullptr);
    ClearCustData(&data);
    pLib->Release();
    return hr;
}
