// The COM import's configuration file, the COM system fields and their map by type id, and
// the registered type libraries' versions and files.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/cmpmgr-fields.h"
#include "resources/ids/mainmenu.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

JnHashTable<JnObj> RyComponentManager::m_sysFieldMap(10);

namespace {
constexpr const char kRegGuidForm[] = "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}";

// The name of the system field of each type id from 2 to 31; none for the others.
const char* pszSysFieldName(unsigned short vt)
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v(32);
        for (unsigned short i = 2; i < 32; ++i)
            if (i != 15 && (i < VT_SAFEARRAY || i > VT_USERDEFINED))
                v[i] = (i == VT_PTR ? RyCOMImport::GetTypeSysString(i) : RyCOMImport::GetComTypeString(i)).str();
        return v;
    }();
    return vt < names.size() && !names[vt].empty() ? names[vt].c_str() : nullptr;
}

// Each whole line of the configuration file, its line end cut, until the reader says stop.
template <class F> void ForEachCfgLine(F fRead)
{
    RyString strPath = RyComponentManager::GetComTabFileName();
    JnFileDesc file;
    if (strPath.IsEmpty() || !file.fOpen(strPath, "r")) return;
    std::string strLine;
    while (file.fGetLine(strLine)) {
        std::vector<char> buf(strLine.begin(), strLine.end());
        buf.push_back('\0');
        if (!fRead(std::string(StripNL(buf.data())))) break;
    }
    file.Close();
}

std::vector<std::string> Words(const std::string& str, const char* pszSeparators)
{
    std::vector<std::string> words;
    size_t i = 0;
    while ((i = str.find_first_not_of(pszSeparators, i)) != std::string::npos) {
        size_t j = str.find_first_of(pszSeparators, i);
        words.push_back(str.substr(i, j == std::string::npos ? std::string::npos : j - i));
        i = j;
    }
    return words;
}

RyString RegGuid(const GUID& guid) { return RyCOMImport::FormatGUIDAsString(guid, kRegGuidForm); }
} // namespace

RyString RyComponentManager::GetComTabFileName()
{
    const char* pszDir = RyGetProgramDir();
    if (!pszDir || !*pszDir) return RyString();
    RyString str;
    str.Format("%s/%s", pszDir, RyResText(kTxtComImportCfgFile));
    return str;
}

RyString RyComponentManager::ReadCfgLine(const RyString& strKey)
{
    RyString strValue;
    ForEachCfgLine([&](const std::string& strLine) {
        if (!Begin(strLine.c_str(), strKey)) return true;
        strValue = RyStrUpper(strLine.substr(std::min(strLine.size(), static_cast<size_t>(strKey.GetLength()))));
        return false;
    });
    return strValue;
}

int RyComponentManager::fStringInString(const RyString& strList, const char* pszWord)
{
    std::string strWord = RyStrUpper(pszWord ? pszWord : "");
    for (const std::string& w : Words(strList.str(), " ,"))
        if (w == strWord) return 1;
    return 0;
}

RyString RyComponentManager::InitComFieldPkgName()
{
    if (!m_strComFieldPkgName.IsEmpty()) return m_strComFieldPkgName;
    const char* pszKey = RyResText(kTxtComFieldPkgKey);
    ForEachCfgLine([&](const std::string& strLine) {
        if (!Begin(strLine.c_str(), pszKey)) return true;
        std::vector<std::string> words = Words(strLine, " \t");
        if (words.size() > 1) m_strComFieldPkgName = words[1];
        return false;
    });
    return m_strComFieldPkgName;
}

int RyComponentManager::fIfAllSysFieldsLoaded()
{
    for (LONG vt = 2; vt < 32; ++vt)
        if (vt != 15 && (vt < VT_PTR || vt > VT_USERDEFINED) && !m_sysFieldMap.Find(vt)) return 0;
    return 1;
}

void RyComponentManager::DeleteSysFieldMap() { m_sysFieldMap.Flush(0); }

int RyComponentManager::CreateComponentSysFields(const RyString& strPackage)
{
    RyComponentManager* pManager = RyCMObjectBase::GetAppManager();
    RyPackage* pPackage = pManager ? pManager->get_newPackage(strPackage, nullptr) : nullptr;
    if (!pPackage) {
        Report(kMsgNoComponentLibrary);
        return 0;
    }
    for (unsigned short vt = 2; vt < 32; ++vt) {
        const char* pszName = pszSysFieldName(vt);
        if (m_sysFieldMap.Find(vt) || !pszName) continue;
        RyComField* pField = pPackage->get_newComField(RyString(pszName));
        if (!pField) {
            Report(kMsgOcmSysFieldNotCreated, pszName);
            continue;
        }
        if (vt == VT_DISPATCH || vt == VT_UNKNOWN) {
            pField->CreateTriple(RyString("Variant"), pk_VERB_FldTypeSys);
            pField->CreateTriple(RyString("Variant"), pk_VERB_FldCSys);
            pField->CreateTriple(RyString(pszName), pk_VERB_FldComTypeSys);
        } else if (vt == VT_PTR) {
            pField->CreateTriple(RyString(pszName), pk_VERB_FldTypeSys);
        } else {
            pField->put_TypeSys(vt);
            pField->put_COMTypeSys(vt);
        }
        m_sysFieldMap.Add(pField->GetBaseObj(), vt);
    }
    return 1;
}

JnObj* RyComponentManager::GetIntField(unsigned short vt, JnObj* pPackage)
{
    RyString strName(vt == VT_UNKNOWN ? "IUnknown" : "IDispatch");
    if (JnObj* pFound = FindObject(pk_TYPE_Interface, strName, pPackage)) return pFound;
    std::unique_ptr<RyCMObjectBase> pWrapper(GetComponentObject(pPackage));
    auto* pWrapped = dynamic_cast<RyPackage*>(pWrapper.get());
    if (!pWrapped) return nullptr;
    JnContainer<RyPackage> imports;
    pWrapped->get_ImpPackageList(imports);
    JnObj* pFound = nullptr;
    for (RyPackage* p : imports)
        if (!pFound && p) pFound = FindObject(pk_TYPE_Interface, strName, p->GetBaseObj());
    imports.FlushData();
    return pFound;
}

JnObj* RyComponentManager::GetSysField(unsigned short vt, JnObj* pScope)
{
    if ((vt == VT_DISPATCH || vt == VT_UNKNOWN) && pScope) return GetIntField(vt, pScope);
    if (JnObj* pField = m_sysFieldMap.Find(vt)) return pField;
    if (fIfAllSysFieldsLoaded()) return nullptr;
    // The library shows no pointer: it has no windows. Each line's field is mapped again, so
    // that the newest entry of a type id is the file's last line for it.
    ForEachCfgLine([](const std::string& strLine) {
        std::vector<std::string> words = Words(strLine, " \t");
        if (strLine.empty() || strLine[0] == '#' || words.size() < 2) return true;
        LONG lKey = static_cast<LONG>(static_cast<unsigned>(std::atoi(words[0].c_str())) & 0xFFFFu);
        if (!lKey) return true;
        JnContainer<JnObjType> types;
        types.AddToTail(pk_TYPE_Field);
        std::vector<char> name(words[1].begin(), words[1].end());
        name.push_back('\0');
        if (JnObj* pField = pobjJNResolveObjName(name.data(), types, nullptr, 0, 0)) m_sysFieldMap.Add(pField, lKey);
        return true;
    });
    return m_sysFieldMap.Find(vt);
}

int RyComponentManager::GetLatestVerOfTypeLib(const GUID& libid, RyString& strVersion, RyTypeLibStore& store)
{
    RyString strKey = RyString("TypeLib\\") + RegGuid(libid);
    HKEY hKey = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) return 0;
    std::string strLast;
    char szName[RY_MAX_PATH];
    for (DWORD i = 0; store.RegEnumKey(hKey, i, szName, sizeof szName) == ERROR_SUCCESS; ++i) strLast = szName;
    store.RegCloseKey(hKey);
    if (strLast.empty()) return 0;
    strVersion = strLast;
    return 1;
}

int RyComponentManager::GetLatestVerOfTypeLib(const GUID& libid, unsigned long& ulMajor, unsigned long& ulMinor,
                                              RyTypeLibStore& store)
{
    ulMajor = ulMinor = 0;
    RyString strVersion;
    if (!GetLatestVerOfTypeLib(libid, strVersion, store)) return 0;
    std::string str = strVersion.str();
    size_t nDot = str.find('.');
    ulMajor = static_cast<unsigned long>(std::atol(str.substr(0, nDot).c_str()));
    if (nDot != std::string::npos) ulMinor = static_cast<unsigned long>(std::atol(str.substr(nDot + 1).c_str()));
    return 1;
}

RyString RyComponentManager::GetPathOfPkg(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor,
                                          RyTypeLibStore& store)
{
    RyString strKey;
    HKEY hKey = nullptr;
    // The version as decimal numbers, else as hexadecimal ones.
    RyString strGuid = RegGuid(libid);
    strKey.Format("TypeLib\\%s\\%ld.%ld", strGuid.c_str(), static_cast<long>(ulMajor), static_cast<long>(ulMinor));
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        strKey.Format("TypeLib\\%s\\%lx.%lx", strGuid.c_str(), ulMajor, ulMinor);
        if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) hKey = nullptr;
    }
    std::string strPath;
    if (!hKey) return RyString();
    char szLocale[RY_MAX_PATH];
    for (DWORD i = 0; store.RegEnumKey(hKey, i, szLocale, sizeof szLocale) == ERROR_SUCCESS; ++i) {
        std::string strSub = std::string(szLocale) + "\\win32";
        std::string strValue;
        if (!store.fReadDefault(hKey, strSub.c_str(), strValue)) continue;
        strPath = strValue;
        if (JnOSFile(strPath.c_str()).Exists()) break;
    }
    store.RegCloseKey(hKey);
    return RyString(strPath);
}

RyString RyComponentManager::GetPathOfPkg(RyPackage* pPackage, RyTypeLibStore& store)
{
    if (!pPackage) return RyString();
    unsigned long ulMajor = 0, ulMinor = 0;
    pPackage->get_Version(ulMajor, ulMinor);
    GUID libid = GUID_NULL;
    GetUUIDForPkg(pPackage->GetBaseObj(), libid);
    return GetPathOfPkg(libid, ulMajor, ulMinor, store);
}

RyString RyComponentManager::GetPathOfLatestPkgVer(const GUID& libid, RyTypeLibStore& store)
{
    unsigned long ulMajor = 0, ulMinor = 0;
    if (!GetLatestVerOfTypeLib(libid, ulMajor, ulMinor, store)) return RyString();
    return GetPathOfPkg(libid, ulMajor, ulMinor, store);
}
