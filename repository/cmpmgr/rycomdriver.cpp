// The import driver: the rename rules, loading the library, its package, the walk over its
// types, the owners of imported packages, the progress dialog and the summaries.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomtlh.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/rysimplecontainer.h"
#include "resources/ids/comimport.h"

#include "platform/oleaut/oape.h"
#include "platform/ryguicore/rypicsvc.h"
#include "platform/ryguicore/ryprogressctl.h"
#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rypump.h"
#include "platform/ryutil/ryresource.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
constexpr int kPump = 64;
// Texts of 49 characters or fewer are shown whole; from 50 on, SetLibName and SetStatusMsg cut
// them and add three dots.
constexpr int kShownLine = 50;

// Formats in two runs: the first only measures, the second writes into a string of exactly that
// size. An empty result and a formatting error both give an empty string.
std::string VFormat(const char* pszFormat, va_list args)
{
    // Measuring uses up the argument list it is given, so it runs on a copy and leaves args fresh
    // for the second run.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n <= 0) return std::string();
    // One more character makes room for the terminating null that vsnprintf writes; the later
    // resize drops it again.
    std::string str(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(str.data(), str.size(), pszFormat, args);
    str.resize(static_cast<size_t>(n));
    return str;
}

// Splits at blanks, commas and tabs. Runs of separators give no empty tokens, so "A, B" gives "A"
// and "B", and an empty or blank text gives none.
std::vector<std::string> Tokens(const std::string& str)
{
    std::vector<std::string> tokens;
    size_t i = 0;
    while ((i = str.find_first_not_of(" ,\t", i)) != std::string::npos) {
        size_t j = str.find_first_of(" ,\t", i);
        tokens.push_back(str.substr(i, j == std::string::npos ? std::string::npos : j - i));
        // After the last token j is npos; the next search then starts past the end, finds nothing
        // and ends the loop.
        i = j;
    }
    return tokens;
}

// A profile value of any length.
std::string ProfileValue(const char* pszFile, const char* pszSection, const char* pszKey)
{
    std::vector<char> buf(512);
    for (;;) {
        int n = RyGetProfileString(pszFile, pszSection, pszKey, "", buf.data(), static_cast<int>(buf.size()));
        // A result that fills the buffer up to the terminator may have been cut, so only a shorter
        // one is taken. Otherwise the buffer grows and the value is read again: 511 characters in
        // 512 lead to a buffer of 511 + 32 + 512 = 1055.
        if (n < static_cast<int>(buf.size()) - 1) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(static_cast<size_t>(n) + 32 + buf.size());
    }
}

// The decimal value of a version part; a part that reads as 0 is read again as hexadecimal.
unsigned long VersionPart(const std::string& str, bool fHexRetry)
{
    unsigned long ul = std::strtoul(str.c_str(), nullptr, 10);
    // With the retry, "a" reads as 0 in decimal and then as 10 from "0Xa", while "10" stays ten
    // because its decimal reading is not 0. A true "0" gives 0 both times.
    if (ul == 0 && fHexRetry) ul = std::strtoul(("0X" + str).c_str(), nullptr, 16);
    return ul;
}

// Cuts at the first dot: "2.1" gives 2 and 1, and "2" without a dot gives 2 and 0.
void SplitVersion(const RyString& strVersion, unsigned long& ulMajor, unsigned long& ulMinor, bool fHexRetry)
{
    std::string str = strVersion.str();
    size_t dot = str.find('.');
    ulMajor = VersionPart(str.substr(0, dot), fHexRetry);
    ulMinor = dot == std::string::npos ? 0 : VersionPart(str.substr(dot + 1), fHexRetry);
}

// The registered "win32" file of each locale of the open version key, in order, until the
// test accepts one; the last one read otherwise.
template <class F> std::string RegisteredFile(const RyTypeLibStore& store, HKEY hKey, F fAccept)
{
    std::string strPath;
    char szSub[RY_MAX_PATH];
    for (DWORD i = 0; store.RegEnumKey(hKey, i, szSub, sizeof szSub) == ERROR_SUCCESS; ++i) {
        std::string strValue;
        if (!store.fReadDefault(hKey, (std::string(szSub) + "\\win32").c_str(), strValue)) continue;
        strPath = strValue;
        if (fAccept(strPath)) break;
    }
    return strPath;
}

bool fFileExists(const std::string& strPath) { return !strPath.empty() && JnOSFile(strPath.c_str()).Exists(); }
} // namespace

// Builds the rename table once: each name in the ImportAttrib line becomes an upper-case key, and
// its rules are the "rename" value of the section of that name. A name without rules still gets an
// entry, with an empty text, and so still counts for HasImportAttrib.
RyCOMImport::RyCOMImport(RyTypeLibStore& store) : m_store(store)
{
    m_iRefCount = 0;
    RyString strFile = RyComponentManager::GetComTabFileName();
    for (const std::string& strToken : Tokens(RyComponentManager::ReadCfgLine("ImportAttrib").str()))
        m_renameAttribs[RyStrUpper(strToken)] =
            strFile.IsEmpty() ? std::string() : ProfileValue(strFile, strToken.c_str(), "rename");
}

RyCOMImport::~RyCOMImport() = default;

// The controls are kept as given and used by the later setters, so they must live until the import
// is over or be replaced here. A null control turns the setters that use it into no-ops.
void RyCOMImport::UpdateWindows(TextControl* pDialog, TextControl* pLibText, TextControl* pStatusText,
                                ProgressControl* pBar)
{
    m_pDialog = pDialog;
    m_pLibText = pLibText;
    m_pStatusText = pStatusText;
    m_pBar = pBar;
}

void RyCOMImport::SetPkgArr(RyPkgNameArray* pPkgArr) { m_pPkgArr = pPkgArr; }

// Runs one import from start to end: load the library, make or find its package, bring in the
// libraries it refers to, read its types, then do the steps that need the finished package. A
// result of 2 means that AddCOMPackage stopped the import on purpose, and FAILED does not catch
// it.
RyHRESULT RyCOMImport::ImportTypeLib(Window*, RyComponentManager* pMgr, RyString strDisplayName, RyString strPath,
                                     RyString strVersion, RyString strLcid, RyString strLibId, RyString strLibIdName,
                                     RyPackage::eLanguage eLang, int fKeepExisting)
{
    LibPtr pLib;
    HRESULT hr = GetTypeLib(pLib, strPath, strVersion, strLcid, strLibId);
    if (FAILED(hr)) return {hr};
    {
        // The list of references is thrown away at once; the call only serves as a test that they
        // can be read before anything is written to the model.
        unsigned nRefs = 0;
        TLIBATTR* pRefs = nullptr;
        hr = GetReferencedTypeLibs(pLib, &nRefs, &pRefs);
        delete[] pRefs;
        if (FAILED(hr)) {
            RyComponentManager::Report(kMsgOcmCouldNotLoadLibrary, strPath.c_str());
            return {hr};
        }
    }
    if (!pLib) return {hr};

    unsigned long ulMajor = 0, ulMinor = 0;
    SplitVersion(strVersion, ulMajor, ulMinor, true);
    RyString strName;
    // The version numbers are put straight behind the name: "Lib" with 2 and 1 becomes "Lib21".
    // Since 1.11 and 11.1 both give "Lib111", the text alone does not tell versions apart.
    strName.Format("%s%01lu%01lu", strDisplayName.c_str(), ulMajor, ulMinor);
    GUID libid = GUID_NULL;
    FormatRyNameAsGUID(strLibIdName, libid);
    // Only a library version without a package goes through the search for a free name. For a
    // known one, AddCOMPackage puts the stored package's own name in its place.
    if (!RyComponentManager::GetPackageObj(libid, ulMajor, ulMinor))
        strName = GetUniqueValidName(strName, pk_TYPE_Package, nullptr, m_iRefCount);

    RyPackage* pPackage = nullptr;
    hr = AddCOMPackage(pLib, pMgr, strName, ulMajor, ulMinor, pPackage, eLang, fKeepExisting);
    // Results other than 0 and 1 end the import here, among them the 2 for an older version or a
    // kept package, even when pPackage was set.
    if (hr != 0 && hr != 1) return {hr};
    if (!pPackage) return {hr};

    RyHRESULT refs = AddImportedLibsAndIFaces(pPackage, pLib, pMgr, eLang, fKeepExisting);
    if (FAILED(refs.hr)) return refs;
    AppendStatSummary(RyResText(kTxtImpImportedPackage), strDisplayName.c_str());
    RyString strLine;
    strLine.Format(RyResText(kTxtImpLibrary), strDisplayName.c_str());
    SetLibName(strLine);
    hr = AddCOMTypes(pPackage, pLib);
    // These steps work on the package as filled by AddCOMTypes, so they follow it. They run
    // whatever its result was, and that result is still the one returned.
    MapLateDefinedFields(pPackage->GetBaseObj());
    RyComponentManager::AddComponentBitmaps(pPackage->GetBaseObj(), strPath, m_store);
    ImportTLHFileWithImports(pPackage, this);
    ChangeUserOfPkgs(pPackage, 0);
    return {hr};
}

// Tries the registered library first and the file second. A strLibId that is not a GUID ends the
// call before either. The failure of the first try is dropped, and a message appears only when the
// file cannot be loaded either.
HRESULT RyCOMImport::GetTypeLib(LibPtr& pLib, const RyString& strPath, const RyString& strVersion,
                                const RyString& strLcid, const RyString& strLibId)
{
    GUID libid = GUID_NULL;
    BSTR bstrId = RyBstrFromCp1252(strLibId);
    HRESULT hr = CLSIDFromString(bstrId, &libid);
    SysFreeString(bstrId);
    if (FAILED(hr)) return hr;
    unsigned long ulMajor = 0, ulMinor = 0;
    SplitVersion(strVersion, ulMajor, ulMinor, false);
    LCID lcid = static_cast<LCID>(std::strtoul(strLcid, nullptr, 10));
    hr = m_store.LoadRegTypeLib(libid, static_cast<WORD>(ulMajor), static_cast<WORD>(ulMinor), lcid, &pLib);
    if (SUCCEEDED(hr)) return hr;
    BSTR bstrPath = RyBstrFromCp1252(strPath);
    hr = m_store.LoadTypeLib(bstrPath, &pLib);
    SysFreeString(bstrPath);
    if (FAILED(hr)) RyComponentManager::Report(kMsgOcmCouldNotLoadLibrary, strPath.c_str());
    return hr;
}

// Finds or makes the package of the library version and writes the library's attributes to it.
// strName goes in as the proposed name and comes back as the stored one when a package is taken
// over. Returns 2 when the types are not to be read: the version is older than a stored one, or
// the same and fKeepExisting is set.
HRESULT RyCOMImport::AddCOMPackage(LibPtr& pLib, RyComponentManager* pMgr, RyString& strName, unsigned long ulMajor,
                                   unsigned long ulMinor, RyPackage*& pPackage, RyPackage::eLanguage eLang,
                                   int fKeepExisting)
{
    PumpMsgs(kPump);
    TLIBATTR* pAttr = nullptr;
    HRESULT hr = pLib->GetLibAttr(&pAttr);
    if (FAILED(hr)) return hr;
    // Gives the attributes back on each of the returns below; pAttr must not be used once the
    // function has ended.
    struct AttrRelease {
        ITypeLib* pLib;
        TLIBATTR* pAttr;
        ~AttrRelease() { pLib->ReleaseTLibAttr(pAttr); }
    } release{pLib, pAttr};

    RyString strUUID = FormatGUIDAsString(pAttr->guid, kGuidNameForm);
    RyString strLcid;
    strLcid.Format("%d", static_cast<int>(pAttr->lcid));
    RyString strDocName, strHelpString, strHelpContext, strHelpFile;
    hr = GetDocumentation(pLib, -1, &strDocName, &strHelpString, &strHelpContext, &strHelpFile);
    if (FAILED(hr)) return hr;

    JnObj* pMatch = nullptr;
    // Packages of one library share the Name object of its GUID, so walking back from that name
    // finds the stored versions. Without such a name the library is new and there is nothing to
    // compare.
    if (JnObj* pUUIDName = RyComponentManager::FindObject(pk_TYPE_Name, strUUID, nullptr)) {
        RySimpleContainer<JnObj> sources;
        RyFindTripleSources(nullptr, pUUIDName, pk_VERB_PkgUUIDNme, &sources);
        RyString strMajor, strMinor;
        strMajor.Format("%lu", ulMajor);
        strMinor.Format("%lu", ulMinor);
        for (auto* pNode = sources.pHead(); pNode && !pMatch; pNode = pNode->pNext) {
            JnObj* p = pNode->pItem;
            if (!p || p->pkGetObjType() != pk_TYPE_Package) continue;
            JnObj* pMajor = RyFindTripleTarget(p, pk_VERB_PkgMajorVersionNbr);
            if (!pMajor || std::strcmp(pMajor->pszGetName(), strMajor) != 0) continue;
            JnObj* pMinor = RyFindTripleTarget(p, pk_VERB_PkgMinorVersionNbr);
            // A package without a minor number counts as minor 0, so a stored "2" matches a
            // request for 2.0 but not for 2.1.
            if (pMinor ? std::strcmp(pMinor->pszGetName(), strMinor) == 0 : ulMinor == 0) pMatch = p;
        }
        // Without a package of the version, one of a newer version makes the request older.
        for (auto* pNode = sources.pHead(); pNode && !pMatch; pNode = pNode->pNext) {
            JnObj* p = pNode->pItem;
            if (!p || p->pkGetObjType() != pk_TYPE_Package || !RyFindTripleTarget(p, pk_VERB_PkgMajorVersionNbr))
                continue;
            unsigned long ulOldMajor = 0, ulOldMinor = 0;
            RyPackage(pMgr, p).get_Version(ulOldMajor, ulOldMinor);
            // With 2.0 stored, a request for 1.5 matches here and is turned down below as older. A
            // request for 3.0 matches nothing and goes on to a package of its own beside the old
            // one.
            if (ulMajor < ulOldMajor || (ulMajor == ulOldMajor && ulMinor < ulOldMinor)) pMatch = p;
        }
    }
    if (pMatch) {
        RyPackage existing(pMgr, pMatch);
        unsigned long ulOldMajor = 0, ulOldMinor = 0;
        existing.get_Version(ulOldMajor, ulOldMinor);
        bool fOlder = ulMajor < ulOldMajor || (ulMajor == ulOldMajor && ulMinor < ulOldMinor);
        bool fSame = ulMajor == ulOldMajor && ulMinor == ulOldMinor;
        if (fOlder) {
            RyComponentManager::Report(kMsgOcmOlderVersion, strName.c_str());
            AppendStatSummary(RyResText(kTxtImpNotImportedVersion), strName.c_str(), ulOldMajor, ulOldMinor, ulMajor,
                              ulMinor);
            // pPackage is left untouched here, unlike in the return for a kept package, which sets
            // it.
            return 2;
        }
        strName = pMatch->pszGetName();
        if (fSame && fKeepExisting) {
            pPackage = pMgr->get_newPackage(strName, nullptr);
            AppendStatSummary(RyResText(kTxtImpAlreadyExists), strName.c_str());
            return 2;
        }
        // The package is given to the admin user before anything in it is rewritten. When that
        // fails, the user is told and the import goes on.
        if (!RyComponentManager::ChangePackageUser(pMatch, RyResText(kTxtImpAdminUser))) {
            if (!pPackage) pPackage = pMgr->get_newPackage(strName, nullptr);
            RyComponentManager::Report(kMsgOcmReimportMayFail,
                                       pPackage && pPackage->GetBaseObj() ? pPackage->GetBaseObj()->pszGetName() : "");
        }
    }

    pPackage = pMgr->get_newPackage(strName, nullptr);
    if (!pPackage) return 0;
    pPackage->put_UUID(strUUID);
    pPackage->put_LocaleID(strLcid);
    pPackage->put_TypeSys(RyPackage::eCOMWrapper);
    pPackage->put_LanguageSys(eLang);
    pPackage->put_HelpContext(strHelpContext);
    pPackage->put_HelpString(strHelpString);
    pPackage->put_HelpFile(strHelpFile);
    pPackage->put_Control(pAttr->wLibFlags & LIBFLAG_FCONTROL);
    pPackage->put_Restricted(pAttr->wLibFlags & LIBFLAG_FRESTRICTED);
    pPackage->put_Hidden(pAttr->wLibFlags & LIBFLAG_FHIDDEN);
    pPackage->put_SysKind(pAttr->syskind);
    // A version of 0.0 is not written.
    if (ulMajor + ulMinor != 0) pPackage->put_Version(ulMajor, ulMinor);
    // Each of the three releases the reference it is given.
    ITypeLib2* pLib2 = nullptr;
    if (SUCCEEDED(pLib.QueryInterface(&pLib2)) && pLib2) {
        // The query gave one reference and these two calls make three, one for each put call
        // below. pLib2 is a plain pointer that nothing else releases, so adding or dropping a put
        // call means changing the number of AddRef calls too.
        pLib2->AddRef();
        pLib2->AddRef();
        pPackage->put_HelpStringContext(pLib2);
        pPackage->put_HelpStringDllLbl(pLib2);
        pPackage->put_CustData(pLib2);
    }

    RyString strPicturePath;
    HBITMAP hBitmap = GetIconAndPathForPkg(pAttr->guid, ulMajor, ulMinor, strPicturePath, m_store);
    // The path is saved even when no icon was found and hBitmap is null. The bitmap is deleted
    // only after SavePicture has used it.
    if (JnObj* pObj = pPackage->GetBaseObj()) pObj->SavePicture(hBitmap, strPicturePath);
    if (hBitmap) RyGetPictureService()->DeleteBitmap(hBitmap);
    return 0;
}

// Walks the library three times: to count and check, to read all but the interfaces, and to read
// the interfaces. Only then does it take out what the library no longer has. The totals of the
// first walk feed the progress display of the others.
HRESULT RyCOMImport::AddCOMTypes(RyPackage* pPackage, LibPtr& pLib)
{
    m_membersRead.clear();
    m_membersMet.clear();
    UINT n = pLib->GetTypeInfoCount();
    int iInterfaceTotal = 0, iComponentTotal = 0;
    // Whether every type's kind, description and name can be read: only then is what the
    // package holds beyond the library's types taken for removed.
    bool fWhole = true;
    // A type whose kind cannot be read is passed over here and again in both later walks, so it
    // never reaches the model; fWhole keeps such a gap from being taken for a removal.
    for (UINT i = 0; i < n; ++i) {
        TYPEKIND kind;
        if (FAILED(pLib->GetTypeInfoType(i, &kind))) {
            fWhole = false;
            continue;
        }
        if (kind == TKIND_INTERFACE || kind == TKIND_DISPATCH) ++iInterfaceTotal;
        if (kind == TKIND_COCLASS) ++iComponentTotal;
        BSTR bstrName = nullptr;
        if (FAILED(pLib->GetDocumentation(static_cast<INT>(i), &bstrName, nullptr, nullptr, nullptr)) || !bstrName)
            fWhole = false;
        SysFreeString(bstrName);
    }
    HRESULT hr = 0;
    int iComponent = 0, iInterface = 0;
    for (UINT i = 0; i < n; ++i) {
        TYPEKIND kind;
        if (FAILED(pLib->GetTypeInfoType(i, &kind))) continue;
        InfoPtr pInfo;
        HRESULT hrInfo = pLib->GetTypeInfo(i, &pInfo);
        // Leaves before the removals below, so a library that breaks off in the middle takes
        // nothing out of the package.
        if (FAILED(hrInfo)) return hrInfo;
        PumpMsgs(kPump);
        switch (kind) {
        case TKIND_ENUM: hr = AddCOMEnum(pPackage, pInfo); break;
        case TKIND_RECORD: hr = AddCOMRecord(pPackage, pInfo); break;
        case TKIND_COCLASS: hr = AddCOMCoClass(pPackage, pInfo, ++iComponent, iComponentTotal); break;
        case TKIND_ALIAS: hr = AddCOMAlias(pPackage, pInfo, iComponent, iInterface); break;
        case TKIND_UNION: hr = AddCOMUnion(pPackage, pInfo); break;
        default: break;
        }
    }
    int iMethods = 0, iProperties = 0;
    // Interfaces wait for a walk of their own, so the library's enums, records, coclasses, aliases
    // and unions have been handled first, wherever they stand in the library.
    for (UINT i = 0; i < n; ++i) {
        TYPEKIND kind;
        if (FAILED(pLib->GetTypeInfoType(i, &kind)) || (kind != TKIND_INTERFACE && kind != TKIND_DISPATCH)) continue;
        InfoPtr pInfo;
        HRESULT hrInfo = pLib->GetTypeInfo(i, &pInfo);
        if (FAILED(hrInfo)) return hrInfo;
        ++iInterface;
        hr = kind == TKIND_INTERFACE
                 ? AddCOMInterfaceFunctions(pPackage, pInfo, iMethods, iProperties, iInterface, iInterfaceTotal)
                 : AddCOMDispInterfaceFunctions(pPackage, pInfo, iMethods, iProperties, iInterface, iInterfaceTotal);
    }
    // This needs no fWhole, because it looks only at interfaces noted in m_membersRead.
    // RemoveTypesNotRead judges the whole package, where one unread type would look like a removed
    // one.
    RemoveMembersNotRead();
    if (fWhole) RemoveTypesNotRead(pPackage);
    AppendStatSummary(RyResText(kTxtImpTotalComponents), iComponent);
    AppendStatSummary(RyResText(kTxtImpTotalInterfaces), iInterface);
    AppendStatSummary(RyResText(kTxtImpTotalProperties), iProperties);
    AppendStatSummary(RyResText(kTxtImpTotalMethods), iMethods);
    return hr;
}

void RyCOMImport::RemoveMembersNotRead()
{
    // The interface's triple to the member goes; the member's own objects stay behind it, so that
    // nothing else that points at them loses its target, and are taken up again by name when the
    // library declares the member once more.
    std::vector<JnTriple*> doomed;
    for (RyInterface* pInterface : m_membersRead) {
        JnObj* pObj = pInterface->GetBaseObj();
        if (!pObj) continue;
        // A member counts as read when it is in m_membersMet or in one of the wrapper's two lists;
        // starting from a copy keeps one interface's members out of the next one's set.
        std::unordered_set<const JnObj*> read = m_membersMet;
        for (RyIntMethod* p : pInterface->get_MethodList())
            if (p) read.insert(p->GetBaseObj());
        for (RyIntProperty* p : pInterface->get_PropertyList())
            if (p) read.insert(p->GetBaseObj());
        for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) {
            JnVerb* pVerb = t->pkGetVerb();
            JnObj* pMember = t->pobjGetTarget();
            // A triple goes only if it is a stored, visible method or property link to a member
            // scoped by this interface. Inherited members and those scoped elsewhere stay linked.
            if ((pVerb == pk_VERB_IntMethodFnc || pVerb == pk_VERB_IntPropertyFld) && t->fIsStored() &&
                t->fIsVisible(0, nullptr) && pMember && pMember->pobjGetScope() == pObj && !read.count(pMember))
                doomed.push_back(t);
        }
    }
    m_membersRead.clear();
    m_membersMet.clear();
    // Removal waits until the walks are over, since taking a triple out while following pkNext
    // would pull the chain from under the loop.
    for (JnTriple* t : doomed) t->pkRemoveTriple();
}

void RyCOMImport::RemoveTypesNotRead(RyPackage* pPackage)
{
    // The package's wrapper holds the interfaces and components this import made or met; the
    // package's triples to the others go, and they stay scoped by it, unlinked, as members do.
    JnObj* pObj = pPackage ? pPackage->GetBaseObj() : nullptr;
    if (!pObj) return;
    std::unordered_set<const JnObj*> read;
    for (RyInterface* p : pPackage->get_InterfaceList())
        if (p) read.insert(p->GetBaseObj());
    for (RyComponent* p : pPackage->get_ComponentList())
        if (p) read.insert(p->GetBaseObj());
    std::vector<JnTriple*> doomed;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext()) {
        JnVerb* pVerb = t->pkGetVerb();
        JnObj* pType = t->pobjGetTarget();
        // Only interface and component links are looked at, so whatever the package holds through
        // other verbs, or whatever another object scopes, is left alone.
        if ((pVerb == pk_VERB_PkgInterfaceInt || pVerb == pk_VERB_PkgComponentCom) && t->fIsStored() &&
            t->fIsVisible(0, nullptr) && pType && pType->pobjGetScope() == pObj && !read.count(pType))
            doomed.push_back(t);
    }
    for (JnTriple* t : doomed) t->pkRemoveTriple();
}

// Gives the package, then the packages it imports directly or through others, to the component
// user or the admin user. If the package itself cannot be changed, the imports are not tried and
// the result is 2; a failure on an import does not alter the result.
RyHRESULT RyCOMImport::ChangeUserOfPkgs(RyPackage* pPackage, int fComponentUser)
{
    if (!pPackage || !pPackage->GetBaseObj()) return {2};
    const char* pszUser = RyResText(fComponentUser ? kTxtImpComponentUser : kTxtImpAdminUser);
    JnObj* pObj = pPackage->GetBaseObj();
    if (!RyComponentManager::ChangePackageUser(pObj, pszUser)) {
        if (fComponentUser)
            RyComponentManager::Report(kMsgOcmOwnerNotChanged, pszUser, pObj->pszGetName());
        else
            RyComponentManager::Report(kMsgOcmReimportMayFail, pObj->pszGetName());
        return {2};
    }
    // Each package once, so that packages importing each other end.
    JnContainer<RyPackage> imports;
    pPackage->get_ImpPackageListDeep(imports);
    for (RyPackage* p : imports)
        if (p && p->GetBaseObj() && p->GetBaseObj() != pObj)
            RyComponentManager::ChangePackageUser(p->GetBaseObj(), pszUser);
    // Frees the wrappers made for the list; the package objects in the model stay.
    imports.FlushData();
    return {0};
}

// Returns 1 for a name not met before and notes it, 0 for a repeated one. Without a list there is
// nothing to compare with, so each name counts as new. The array holds the new strings by pointer.
int RyCOMImport::AddUniquePkg(const RyString& strName)
{
    if (!m_pPkgArr) return 1;
    for (RyString* p : *m_pPkgArr)
        if (p && *p == strName) return 0;
    m_pPkgArr->push_back(new RyString(strName));
    return 1;
}

RyString RyCOMImport::GetTypeLibName(RyPackage* pPackage, RyTypeLibStore& store)
{
    if (!pPackage) return RyString();
    std::string strId = pPackage->get_UUID().str();
    // The last slice below starts at position 20, and substr throws when the text is shorter than
    // that.
    if (strId.size() < 20) return RyString();
    // Puts the braces and dashes back into a GUID kept as plain digits:
    // 00112233445566778899AABBCCDDEEFF becomes {00112233-4455-6677-8899-AABBCCDDEEFF}. The version
    // follows as the subkey.
    std::string strKey = "TypeLib\\{" + strId.substr(0, 8) + "-" + strId.substr(8, 4) + "-" + strId.substr(12, 4) +
                         "-" + strId.substr(16, 4) + "-" + strId.substr(20) + "}\\" + pPackage->get_Version().str();
    HKEY hKey = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) return RyString();
    std::string strPath = RegisteredFile(store, hKey, [](std::string& str) {
        if (fFileExists(str)) return true;
        size_t cut = str.find_last_of("\\/");
        // A library inside another file is registered with its resource number behind the path:
        // "C:\x\a.dll\2" does not exist as a file, its last part has no dot, and so it is cut to
        // "C:\x\a.dll" and accepted. A missing "C:\x\a.tlb" is refused, and the next locale is
        // tried.
        if (cut != std::string::npos && str.find('.', cut) == std::string::npos) {
            str.erase(cut);
            return true;
        }
        return false;
    });
    store.RegCloseKey(hKey);
    return RyString(strPath.c_str());
}

// strPath is filled even when no bitmap comes back. A null result means no path, no picture
// service or no icon in the file; otherwise the caller must delete the bitmap through the picture
// service, as AddCOMPackage does.
HBITMAP RyCOMImport::GetIconAndPathForPkg(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor,
                                          RyString& strPath, RyTypeLibStore& store)
{
    strPath = RyComponentManager::GetPathOfPkg(libid, ulMajor, ulMinor, store);
    std::vector<uint8_t> ico;
    RyPictureService* pService = RyGetPictureService();
    if (!pService || strPath.IsEmpty() || !RyPeExtractIcon(strPath.str(), 0, ico)) return nullptr;
    return pService->ConvertImage(ico.data(), ico.size(), 32, 32, 0xFF00FF, 0xFF00FF);
}

// Adds up a type's implemented types, variables and functions, then those of the types it
// implements. An interface with one base and 4 functions, over a base with 3 functions, gives 1 +
// 4 + 3 = 8. A type that cannot be read adds 0.
int RyCOMImport::GetTypeInfoCount(ITypeInfo* pInfo)
{
    // Each implemented type once, so that a library whose types implement each other ends.
    std::vector<ITypeInfo*> seen;
    // A lambda cannot call itself by name, so it is handed to itself as the first argument.
    auto count = [&](auto& self, ITypeInfo* p) -> int {
        TYPEATTR* pAttr = nullptr;
        if (!p || FAILED(p->GetTypeAttr(&pAttr))) return 0;
        seen.push_back(p);
        int n = pAttr->cImplTypes + pAttr->cVars + pAttr->cFuncs;
        for (UINT i = 0; i < pAttr->cImplTypes; ++i) {
            HREFTYPE href = 0;
            InfoPtr pRef;
            if (FAILED(p->GetRefTypeOfImplType(i, &href)) || FAILED(p->GetRefTypeInfo(href, &pRef))) continue;
            TYPEATTR* pRefAttr = nullptr;
            bool fSeen = false;
            if (SUCCEEDED(pRef->GetTypeAttr(&pRefAttr))) {
                for (ITypeInfo* q : seen) {
                    TYPEATTR* pQ = nullptr;
                    if (SUCCEEDED(q->GetTypeAttr(&pQ))) {
                        fSeen = fSeen || pQ->guid == pRefAttr->guid;
                        q->ReleaseTypeAttr(pQ);
                    }
                }
                pRef->ReleaseTypeAttr(pRefAttr);
            }
            if (!fSeen) n += self(self, pRef);
        }
        // The attributes are held through the recursion because the loop reads its bound from
        // them.
        p->ReleaseTypeAttr(pAttr);
        return n;
    };
    return count(count, pInfo);
}

// Counts the types and what GetTypeInfoCount finds in each; a base shared by two types counts for
// both. Two interfaces of 8 each give 2 + 8 + 8 = 18. One type that cannot be fetched makes the
// whole count 0, not a partial sum.
int RyCOMImport::GetTypeLibCount(ITypeLib* pLib)
{
    if (!pLib) return 0;
    UINT n = pLib->GetTypeInfoCount();
    int iCount = static_cast<int>(n);
    for (UINT i = 0; i < n; ++i) {
        InfoPtr pInfo;
        if (FAILED(pLib->GetTypeInfo(i, &pInfo))) return 0;
        iCount += GetTypeInfoCount(pInfo);
    }
    return iCount;
}

// The format is mostly a resource text, so the arguments must fit its placeholders in number,
// order and type. Strings go in as plain character pointers, not as RyString objects.
void RyCOMImport::AppendStatSummary(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    m_strStatSummary += VFormat(pszFormat, args).c_str();
    va_end(args);
    m_strStatSummary += "\r\n";
}

void RyCOMImport::AppendCtrlSummary(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    m_strCtrlSummary += VFormat(pszFormat, args).c_str();
    va_end(args);
    m_strCtrlSummary += "\r\n";
}

void RyCOMImport::SetCaption(const RyString& str)
{
    if (m_pDialog) m_pDialog->SetText(str);
}

void RyCOMImport::SetLibName(const RyString& str)
{
    if (!m_pLibText) return;
    std::string strShown = str.str();
    // Keeps 47 characters and adds three dots, so a cut name is 50 long.
    if (strShown.size() >= kShownLine) strShown = strShown.substr(0, kShownLine - 3) + "...";
    m_pLibText->SetText(strShown.c_str());
}

void RyCOMImport::SetStatusMsg(const char* pszFormat, ...)
{
    if (!m_pStatusText) return;
    va_list args;
    va_start(args, pszFormat);
    std::string strShown = VFormat(pszFormat, args);
    va_end(args);
    // Keeps 46 characters and adds three dots, so a cut message is 49 long.
    if (strShown.size() >= kShownLine) strShown = strShown.substr(0, kShownLine - 4) + "...";
    m_pStatusText->SetText(strShown.c_str());
}

// The total must fit into an unsigned short, 0 to 65535.
void RyCOMImport::SetProgress(int iPos, int iTotal)
{
    if (!m_pBar) return;
    m_pBar->SetRange(0, static_cast<unsigned short>(iTotal));
    m_pBar->SetPosition(iPos);
}

// The dialog's caption is the only mark of a pending cancel. A SetCaption call after the user has
// cancelled overwrites it, and this then returns 0.
int RyCOMImport::WasCancelPressed()
{
    return m_pDialog && std::strcmp(m_pDialog->GetText(), RyResText(kTxtImpCancelPending)) == 0;
}

int RyCOMImport::HasImportAttrib(const RyString& strPackage)
{
    return m_renameAttribs.count(RyStrUpper(strPackage.str())) ? 1 : 0;
}

// Rules have the form "Old":New, separated by commas. The package is found in any case, but the
// old name must match exactly, and a new name cannot hold a comma. Without a rule the name comes
// back unchanged.
RyString RyCOMImport::GetNewName(const RyString& strPackage, const RyString& strName)
{
    auto it = m_renameAttribs.find(RyStrUpper(strPackage.str()));
    if (it == m_renameAttribs.end()) return strName;
    const std::string& strRules = it->second;
    size_t at = strRules.find("\"" + strName.str() + "\":");
    if (at == std::string::npos) return strName;
    // Skips the name, its two quotes and the colon. In "Open":OpenFile,"Close":CloseIt the rule
    // for Open is at 0, so the new name starts at 0 + 4 + 3 = 7 and ends before the comma at 15.
    size_t start = at + strName.str().size() + 3;
    size_t end = strRules.find(',', start);
    return RyString(strRules.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
}

// Applies the rules of the package that the owner belongs to; without an owner no package is known
// and the name stays.
RyString RyCOMImport::Renamed(RyCMObjectBase* pOwner, const RyString& strName)
{
    if (!pOwner) return strName;
    RyString strPackage = pOwner->get_PackageName();
    return HasImportAttrib(strPackage) ? GetNewName(strPackage, strName) : strName;
}

namespace {
// Does the shared work for types and libraries: fGet makes the one call that differs. Outputs the
// caller passes as null are skipped, and after a failure none of them is changed.
template <class F>
HRESULT Documentation(F fGet, RyString* pName, RyString* pHelpString, RyString* pHelpContext, RyString* pHelpFile)
{
    BSTR bstrName = nullptr, bstrDoc = nullptr, bstrFile = nullptr;
    DWORD dwContext = 0;
    HRESULT hr = fGet(&bstrName, &bstrDoc, &dwContext, &bstrFile);
    if (SUCCEEDED(hr)) {
        if (pName) *pName = RyCp1252FromOle(bstrName).c_str();
        if (pHelpString) *pHelpString = RyCp1252FromOle(bstrDoc).c_str();
        if (pHelpFile) *pHelpFile = RyCp1252FromOle(bstrFile).c_str();
        if (pHelpContext) pHelpContext->Format("%d", static_cast<int>(dwContext));
    }
    // The strings belong to this function once fGet has returned; freeing a null one does nothing,
    // so success and failure share these lines.
    SysFreeString(bstrName);
    SysFreeString(bstrDoc);
    SysFreeString(bstrFile);
    return hr;
}
} // namespace

HRESULT RyCOMImport::GetDocumentation(ITypeInfo* pInfo, MEMBERID memid, RyString* pName, RyString* pHelpString,
                                      RyString* pHelpContext, RyString* pHelpFile)
{
    if (!pInfo) return E_POINTER;
    return Documentation(
        [&](BSTR* pN, BSTR* pD, DWORD* pC, BSTR* pF) { return pInfo->GetDocumentation(memid, pN, pD, pC, pF); }, pName,
        pHelpString, pHelpContext, pHelpFile);
}

// An index of -1 asks for the library's own texts, as AddCOMPackage does; other indexes name one
// of its types.
HRESULT RyCOMImport::GetDocumentation(ITypeLib* pLib, int iIndex, RyString* pName, RyString* pHelpString,
                                      RyString* pHelpContext, RyString* pHelpFile)
{
    if (!pLib) return E_POINTER;
    return Documentation(
        [&](BSTR* pN, BSTR* pD, DWORD* pC, BSTR* pF) { return pLib->GetDocumentation(iIndex, pN, pD, pC, pF); }, pName,
        pHelpString, pHelpContext, pHelpFile);
}
