// The import of coclasses, interfaces and dispinterfaces: the interfaces first with their
// bases, then the components with their registry entries and roles, then the members.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/comimport.h"

#include "platform/oleaut/oape.h"
#include "platform/ryguicore/rypicsvc.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rypump.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {
// Reads interfaces, dispinterfaces and coclasses out of a type library and builds matching objects
// in a package. AddLibInterfaces makes the interfaces in one pass and links their bases in a
// second; AddCOMCoClass makes a component and ties it to interfaces looked up by name, so these
// must exist by then. The member step finds its interface again by the renamed name and hands it
// to the function and variable import. Around that step m_fInterfaceWhole tells the method import
// whether leftovers of an earlier import may be removed. Registry reads go through a
// RyTypeLibStore.
constexpr int kPump = 64;
constexpr const char kClsidKeyForm[] = "CLSID\\{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}\\";
constexpr const char kRegGuidForm[] = "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}";

// The type attributes, released with the holder.
class TypeAttr {
public:
    // A null type gives E_POINTER instead of a call through null. Test hr() before using the arrow
    // operator, because the attribute pointer stays null on failure.
    explicit TypeAttr(ITypeInfo* pInfo) : m_pInfo(pInfo) { m_hr = pInfo ? pInfo->GetTypeAttr(&m_pAttr) : E_POINTER; }
    // A copy would release the same attributes a second time, so copying is ruled out.
    TypeAttr(const TypeAttr&) = delete;
    TypeAttr& operator=(const TypeAttr&) = delete;
    ~TypeAttr()
    {
        if (m_pAttr) m_pInfo->ReleaseTypeAttr(m_pAttr);
    }
    HRESULT hr() const { return m_hr; }
    TYPEATTR* operator->() const { return m_pAttr; }

private:
    // Held without a reference of its own: the type info must outlive this holder, whose
    // destructor calls it.
    ITypeInfo* m_pInfo;
    TYPEATTR* m_pAttr = nullptr;
    HRESULT m_hr;
};

// The vtable view of a dual interface (implemented type -1).
HRESULT VtableView(ITypeInfo* pInfo, CComPtr<ITypeInfo>& pView)
{
    // GetRefTypeOfImplType takes an unsigned index, hence the cast of -1. The caller passes an
    // empty pView, since CComPtr expects to hold nothing when its address is taken.
    HREFTYPE href = 0;
    HRESULT hr = pInfo->GetRefTypeOfImplType(static_cast<UINT>(-1), &href);
    return FAILED(hr) ? hr : pInfo->GetRefTypeInfo(href, &pView);
}

// Notes the interface as one whose members are all read from the type, when every member's
// description and name can be read: of a damaged type, nothing left by an earlier import is
// taken for removed. Tells whether it was noted.
bool NoteMembersRead(std::vector<RyInterface*>& read, RyInterface* pInterface, ITypeInfo* pInfo)
{
    // The import passes skip a member they cannot read and go on, so a gap would not show
    // afterwards. This check therefore has to run ahead of them.
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return false;
    auto fNamed = [&](MEMBERID memid) {
        BSTR bstr = nullptr;
        // A call that succeeds without giving a name counts as unread too. SysFreeString accepts
        // null, so the string is freed on both outcomes.
        bool fRead = SUCCEEDED(pInfo->GetDocumentation(memid, &bstr, nullptr, nullptr, nullptr)) && bstr;
        SysFreeString(bstr);
        return fRead;
    };
    for (UINT i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* pFunc = nullptr;
        if (FAILED(pInfo->GetFuncDesc(i, &pFunc)) || !pFunc) return false;
        bool fRead = fNamed(pFunc->memid);
        // Released before the result is looked at, so that the early return leaves no description
        // behind.
        pInfo->ReleaseFuncDesc(pFunc);
        if (!fRead) return false;
    }
    for (UINT i = 0; i < attr->cVars; ++i) {
        VARDESC* pVar = nullptr;
        if (FAILED(pInfo->GetVarDesc(i, &pVar)) || !pVar) return false;
        bool fRead = fNamed(pVar->memid);
        pInfo->ReleaseVarDesc(pVar);
        if (!fRead) return false;
    }
    // An interface read twice, for instance from two libraries, is listed once.
    if (std::find(read.begin(), read.end(), pInterface) == read.end()) read.push_back(pInterface);
    return true;
}

// The registry's default value of the key below the open key, at most 260 characters.
bool fRegDefault(RyTypeLibStore& store, HKEY hKey, const char* pszSubKey, std::string& strValue, LONG cbMax)
{
    // cbMax counts the terminating zero: 261 leaves room for 260 characters, 256 for 255. When the
    // query fails, strValue keeps what it had.
    std::vector<char> buf(static_cast<size_t>(cbMax));
    LONG cb = cbMax;
    if (store.RegQueryValue(hKey, pszSubKey, buf.data(), &cb) != ERROR_SUCCESS) return false;
    strValue = buf.data();
    return true;
}
} // namespace

HRESULT RyCOMImport::AddLibInterfaces(RyPackage* pPackage, LibPtr& pLib)
{
    PumpMsgs(kPump);
    UINT n = pLib->GetTypeInfoCount();
    // First pass: interfaces are created without bases. An interface may extend one that stands
    // later in the library, and the second pass can link it only if it is already in the package.
    for (UINT i = 0; i < n; ++i) {
        PumpMsgs(kPump);
        TYPEKIND kind;
        if (FAILED(pLib->GetTypeInfoType(i, &kind)) || (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH)) continue;
        InfoPtr pInfo;
        HRESULT hr = pLib->GetTypeInfo(i, &pInfo);
        if (FAILED(hr)) return hr;
        AddCOMInterface(pPackage, pInfo);
    }
    HRESULT hr = 0;
    for (UINT i = 0; i < n; ++i) {
        TYPEKIND kind;
        if (FAILED(pLib->GetTypeInfoType(i, &kind)) || (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH)) continue;
        InfoPtr pInfo;
        HRESULT hrInfo = pLib->GetTypeInfo(i, &pInfo);
        if (FAILED(hrInfo)) return hrInfo;
        if (kind == TKIND_DISPATCH) {
            RyString strName;
            HRESULT hrDoc = GetDocumentation(pInfo, MEMBERID_NIL, &strName, nullptr, nullptr, nullptr);
            if (FAILED(hrDoc)) return hrDoc;
            TypeAttr attr(pInfo);
            InfoPtr pView;
            RyString strViewName;
            // The dispatch view of a dual interface reports IDispatch as its base, while the
            // vtable view names the interface it was really derived from. The bases are therefore
            // taken from the vtable view, provided it carries the same name.
            if (SUCCEEDED(attr.hr()) && (attr->wTypeFlags & TYPEFLAG_FDUAL) && SUCCEEDED(VtableView(pInfo, pView)) &&
                SUCCEEDED(GetDocumentation(pView, MEMBERID_NIL, &strViewName, nullptr, nullptr, nullptr)) &&
                strViewName == strName) {
                hr = AddCOMInterfaceExt(pPackage, pView);
                continue;
            }
        }
        hr = AddCOMInterfaceExt(pPackage, pInfo);
    }
    return hr;
}

HRESULT RyCOMImport::AddCOMInterface(RyPackage* pPackage, InfoPtr& pInfo)
{
    RyString strName, strHelpString, strHelpContext;
    HRESULT hr = GetDocumentation(pInfo, MEMBERID_NIL, &strName, &strHelpString, &strHelpContext, nullptr);
    if (FAILED(hr)) return hr;
    PumpMsgs(kPump);
    strName = Renamed(pPackage, strName);
    RyInterface* pInterface = pPackage->get_newInterface(strName);
    // When the package gives no interface, this type is passed over with the success code, and the
    // library loop goes on.
    if (!pInterface) return hr;
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return attr.hr();
    WORD wFlags = attr->wTypeFlags;
    pInterface->put_Automation(wFlags & TYPEFLAG_FOLEAUTOMATION);
    pInterface->put_NonExtensible(wFlags & TYPEFLAG_FNONEXTENSIBLE);
    pInterface->put_Hidden(wFlags & TYPEFLAG_FHIDDEN);
    pInterface->put_Dual(wFlags & TYPEFLAG_FDUAL);
    pInterface->put_UUID(FormatGUIDAsString(attr->guid, kGuidNameForm));
    pInterface->put_HelpContext(strHelpContext);
    pInterface->put_HelpString(strHelpString);
    pInterface->put_CustData(pInfo);
    // Version 0.0 counts as none given and is not stored; 1.0 and 0.1 both are. The two words are
    // added as int, so the sum cannot wrap round to zero.
    if (attr->wMajorVerNum + attr->wMinorVerNum != 0) pInterface->put_Version(attr->wMajorVerNum, attr->wMinorVerNum);
    // Set for pure dispinterfaces and for duals. The member import asks GetDispatch later to
    // decide on dispatch ids and on where an accessor's type is found.
    if (attr->typekind == TKIND_DISPATCH || (wFlags & TYPEFLAG_FDUAL)) pInterface->SetDispatch(1);
    return hr;
}

int32_t RyCOMImport::AddCOMInterfaceExt(RyPackage* pPackage, InfoPtr& pInfo)
{
    RyString strName;
    HRESULT hr = GetDocumentation(pInfo, MEMBERID_NIL, &strName, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pPackage, strName);
    PumpMsgs(kPump);
    // Found by name, so the name must pass through the same Renamed step that AddCOMInterface used
    // when it made the interface.
    RyInterface* pInterface = pPackage->get_Interface(strName);
    if (!pInterface) return hr;
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return attr.hr();
    for (UINT i = 0; i < attr->cImplTypes; ++i) {
        PumpMsgs(kPump);
        HREFTYPE href = 0;
        InfoPtr pBase;
        // A base that cannot be resolved is left out and the next one is tried; the interface
        // itself stays.
        if (FAILED(pInfo->GetRefTypeOfImplType(i, &href)) || FAILED(pInfo->GetRefTypeInfo(href, &pBase))) continue;
        TypeAttr baseAttr(pBase);
        if (FAILED(baseAttr.hr())) continue;
        // The base is looked up by GUID, so a rename on import does not break the link. One that
        // is not found gives no link.
        if (JnObj* pBaseObj = RyComponentManager::GetInterfaceObj(pPackage, baseAttr->guid)) {
            RyInterface base(RyCMObjectBase::GetAppManager(), pBaseObj);
            pInterface->put_ExtendsInt(&base);
        }
    }
    return hr;
}

HRESULT RyCOMImport::AddCOMCoClass(RyPackage* pPackage, InfoPtr& pInfo, int iIndex, int iTotal)
{
    RyString strName, strHelpString, strHelpContext;
    HRESULT hr = GetDocumentation(pInfo, MEMBERID_NIL, &strName, &strHelpString, &strHelpContext, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pPackage, strName);
    SetStatusMsg(RyResText(kTxtImpComponentProgress), iIndex, iTotal, strName.c_str());
    SetProgress(iIndex, iTotal);
    RyComponent* pComponent = pPackage->get_newComponent(strName);
    if (!pComponent) return hr;
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return attr.hr();
    WORD wFlags = attr->wTypeFlags;
    RyString strKey = FormatGUIDAsString(attr->guid, kClsidKeyForm);
    pComponent->put_UUID(FormatGUIDAsString(attr->guid, kGuidNameForm));
    pComponent->put_HelpContext(strHelpContext);
    pComponent->put_HelpString(strHelpString);
    pComponent->put_Hidden(wFlags & TYPEFLAG_FHIDDEN);
    pComponent->put_Creatable(wFlags & TYPEFLAG_FCANCREATE);
    pComponent->put_Aggregatable(wFlags & TYPEFLAG_FAGGREGATABLE);
    pComponent->put_Control(wFlags & TYPEFLAG_FCONTROL);
    pComponent->put_AppObjectSys(wFlags & TYPEFLAG_FAPPOBJECT);
    pComponent->put_CustData(pInfo);
    if (attr->wMajorVerNum + attr->wMinorVerNum != 0) pComponent->put_Version(attr->wMajorVerNum, attr->wMinorVerNum);

    HKEY hKey = nullptr;
    // The registry entries are an extra: with a class that is not registered here, the component
    // keeps just what the type library says. An entry that cannot be read leaves its property
    // alone.
    if (m_store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        std::string strValue;
        if (fRegDefault(m_store, hKey, "Category", strValue, 261)) pComponent->put_Category(strValue.c_str());
        if (fRegDefault(m_store, hKey, "ProgID", strValue, 261)) pComponent->put_ProgID(strValue.c_str());
        if (fRegDefault(m_store, hKey, "ThreadingModel", strValue, 261))
            pComponent->put_ThreadingModel(RyStrCmpI(strValue.c_str(), "Apartment") == 0 ? RyComponent::eApartment
                                           : RyStrCmpI(strValue.c_str(), "Free") == 0    ? RyComponent::eFree
                                                                                         : RyComponent::eSingle);
        m_store.RegCloseKey(hKey);
    }
    if (wFlags & TYPEFLAG_FCONTROL) AppendCtrlSummary(RyResText(kTxtImpImportedControl), strName.c_str());
    // Comes last because the roles are put on the component made above.
    return AddCOMImplementations(pPackage, pInfo, pComponent);
}

HRESULT RyCOMImport::AddCOMImplementations(RyPackage* pPackage, InfoPtr& pInfo, RyComponent* pComponent)
{
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return attr.hr();
    for (UINT i = 0; i < attr->cImplTypes; ++i) {
        PumpMsgs(kPump);
        HREFTYPE href = 0;
        InfoPtr pRef;
        HRESULT hr = pInfo->GetRefTypeOfImplType(i, &href);
        if (SUCCEEDED(hr)) hr = pInfo->GetRefTypeInfo(href, &pRef);
        // Unlike the base links in AddCOMInterfaceExt, an interface that cannot be resolved ends
        // the loop; roles put before it remain.
        if (FAILED(hr)) return hr;
        RyString strName;
        // A type without a constructor member holds MEMBERID_NIL in memidConstructor, and with
        // that id the call returns the name of the referenced interface itself.
        hr = GetDocumentation(pRef, attr->memidConstructor, &strName, nullptr, nullptr, nullptr);
        if (FAILED(hr)) return hr;
        strName = Renamed(pPackage, strName);
        RyInterface implemented(RyCMObjectBase::GetAppManager(),
                                RyComponentManager::GetInterfaceObj(strName, pPackage->GetBaseObj()));
        // Starts at 0, so when the flags cannot be read the interface is put with no special role.
        INT iFlags = 0;
        pInfo->GetImplTypeFlags(i, &iFlags);
        // The masked bits are passed as they are, so a role that is set arrives as nonzero, not
        // necessarily 1. A default event interface has flags 1 | 2 = 3, which gives 1, 0, 2, 0.
        pComponent->put_Interface(&implemented, iFlags & IMPLTYPEFLAG_FDEFAULT, iFlags & IMPLTYPEFLAG_FRESTRICTED,
                                  iFlags & IMPLTYPEFLAG_FSOURCE, iFlags & IMPLTYPEFLAG_FDEFAULTVTABLE);
        // One collection interface among those implemented is enough to mark the component.
        if (IsCollectionInterface(pRef)) pComponent->put_Collection(1);
    }
    return attr.hr();
}

int RyCOMImport::IsCollectionInterface(InfoPtr& pInfo)
{
    TypeAttr attr(pInfo);
    if (FAILED(attr.hr())) return 0;
    // A set, because a property can appear as several functions: Count, Item (get), Item (put) and
    // _NewEnum are four functions but three names. Counting functions would stop at the second
    // Item and miss _NewEnum.
    std::set<std::string> seen;
    auto note = [&](MEMBERID memid) {
        RyString strName;
        if (SUCCEEDED(GetDocumentation(pInfo, memid, &strName, nullptr, nullptr, nullptr)) &&
            (strName == "Count" || strName == "Item" || strName == "_NewEnum"))
            seen.insert(strName.str());
    };
    // Looks at the members this type itself lists, without following its bases, and stops as soon
    // as the three names are found.
    for (UINT i = 0; i < attr->cFuncs && seen.size() < 3; ++i) {
        PumpMsgs(kPump);
        FUNCDESC* pFunc = nullptr;
        if (FAILED(pInfo->GetFuncDesc(i, &pFunc))) continue;
        note(pFunc->memid);
        pInfo->ReleaseFuncDesc(pFunc);
    }
    for (UINT i = 0; i < attr->cVars && seen.size() < 3; ++i) {
        PumpMsgs(kPump);
        VARDESC* pVar = nullptr;
        if (FAILED(pInfo->GetVarDesc(i, &pVar))) continue;
        note(pVar->memid);
        pInfo->ReleaseVarDesc(pVar);
    }
    return seen.size() == 3;
}

HRESULT RyCOMImport::AddCOMInterfaceFunctions(RyPackage* pPackage, InfoPtr& pInfo, int& iMethods, int& iProperties,
                                              int iIndex, int iTotal)
{
    RyString strName;
    HRESULT hr = GetDocumentation(pInfo, MEMBERID_NIL, &strName, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    strName = Renamed(pPackage, strName);
    SetStatusMsg(RyResText(kTxtImpInterfaceProgress), iIndex, iTotal, strName.c_str());
    SetProgress(iIndex, iTotal);
    RyInterface* pInterface = pPackage->get_Interface(strName);
    if (!pInterface) return hr;
    {
        TypeAttr attr(pInfo);
        if (FAILED(attr.hr())) return attr.hr();
    }
    // Must be set before the functions are read, since AddCOMMethodFields consults it for each
    // method. It is lowered again below so that it does not carry over to another interface.
    m_fInterfaceWhole = NoteMembersRead(m_membersRead, pInterface, pInfo);
    AddCOMFunctions(pInfo, pInterface, iMethods, iProperties);
    hr = AddCOMProperties(pInfo, pInterface, iMethods, iProperties);
    m_fInterfaceWhole = false;
    return hr;
}

HRESULT RyCOMImport::AddCOMDispInterfaceFunctions(RyPackage* pPackage, InfoPtr& pInfo, int& iMethods, int& iProperties,
                                                  int iIndex, int iTotal)
{
    RyString strName;
    HRESULT hr = GetDocumentation(pInfo, MEMBERID_NIL, &strName, nullptr, nullptr, nullptr);
    if (FAILED(hr)) return hr;
    {
        TypeAttr attr(pInfo);
        InfoPtr pView;
        RyString strViewName;
        // The vtable view of a dual describes the real signatures, with HRESULT results and retval
        // parameters, which the dispatch view folds into the result. The members are therefore
        // taken from there.
        if (SUCCEEDED(attr.hr()) && (attr->wTypeFlags & TYPEFLAG_FDUAL) && SUCCEEDED(VtableView(pInfo, pView)) &&
            SUCCEEDED(GetDocumentation(pView, MEMBERID_NIL, &strViewName, nullptr, nullptr, nullptr)) &&
            strViewName == strName)
            return AddCOMInterfaceFunctions(pPackage, pView, iMethods, iProperties, iIndex, iTotal);
    }
    // Renamed only now: the comparison above needs both names as the library spells them.
    strName = Renamed(pPackage, strName);
    SetStatusMsg(RyResText(kTxtImpInterfaceProgress), iIndex, iTotal, strName.c_str());
    SetProgress(iIndex, iTotal);
    RyInterface* pInterface = pPackage->get_Interface(strName);
    if (!pInterface) return hr;
    m_fInterfaceWhole = NoteMembersRead(m_membersRead, pInterface, pInfo);
    // Three passes over one type: plain methods, then accessor functions, then variables.
    AddCOMDispFunctions(pInfo, pInterface, iMethods, iProperties);
    AddCOMDispFuncProperties(pInfo, pInterface, iMethods, iProperties);
    hr = AddCOMProperties(pInfo, pInterface, iMethods, iProperties);
    m_fInterfaceWhole = false;
    return hr;
}

int RyCOMImport::IsControl(JnObj* pComponent, RyTypeLibStore& store)
{
    GUID clsid = GUID_NULL;
    if (!RyComponentManager::GetUUIDForComp(pComponent, clsid)) return 0;
    // The presence of the Control subkey decides; its value is not read, so the key is closed
    // straight away.
    RyString strKey = "CLSID\\" + FormatGUIDAsString(clsid, kRegGuidForm) + "\\Control";
    HKEY hKey = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
    store.RegCloseKey(hKey);
    return 1;
}

HBITMAP RyCOMImport::GetToolboxBitmapForUUID(const GUID& clsid, RyTypeLibStore& store)
{
    RyString strKey = "CLSID\\" + FormatGUIDAsString(clsid, kRegGuidForm);
    HKEY hKey = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return nullptr;
    std::string strValue;
    // The 32 entry is preferred, and the other is queried only if it cannot be read.
    bool fFound = fRegDefault(store, hKey, "ToolboxBitmap32", strValue, 256) ||
                  fRegDefault(store, hKey, "ToolboxBitmap", strValue, 256);
    store.RegCloseKey(hKey);
    // The value has the form module,id. For ctl.ocx, 101 the module is ctl.ocx and the id 101, as
    // strtoul skips the blank after the comma. Without a comma there is no bitmap.
    size_t comma = strValue.find(',');
    if (!fFound || comma == std::string::npos) return nullptr;
    std::string strModule = strValue.substr(0, comma);
    WORD wId = static_cast<WORD>(std::strtoul(strValue.c_str() + comma + 1, nullptr, 10));
    std::vector<uint8_t> bmp;
    RyPictureService* pService = RyGetPictureService();
    if (!pService || !RyPeLoadBitmap(strModule, wId, bmp)) return nullptr;
    return pService->ConvertImage(bmp.data(), bmp.size(), 0, 0, 0xFF00FF, 0xC6C3C6);
}
