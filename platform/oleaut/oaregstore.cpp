// The registration store's tree, how it is filled, and the loading of type libraries by
// path and by registration.
#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oape.h"
#include "platform/oleaut/oatypelibimpl.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace {
// Key names in the registry's order: without regard to case, a run of digits by its value.
struct KeyLess {
    bool operator()(const std::string& a, const std::string& b) const
    {
        size_t i = 0, j = 0;
        while (i < a.size() && j < b.size()) {
            bool da = std::isdigit(static_cast<unsigned char>(a[i])),
                 db = std::isdigit(static_cast<unsigned char>(b[j]));
            if (da && db) {
                size_t ei = i, ej = j;
                while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
                while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
                std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
                na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
                nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
                if (na.size() != nb.size()) return na.size() < nb.size();
                if (na != nb) return na < nb;
                i = ei;
                j = ej;
                continue;
            }
            unsigned char ca = RyCharUpper(static_cast<unsigned char>(a[i]));
            unsigned char cb = RyCharUpper(static_cast<unsigned char>(b[j]));
            if (ca != cb) return ca < cb;
            ++i;
            ++j;
        }
        if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
        return RyStrCmpI(a.c_str(), b.c_str()) < 0;
    }
};
} // namespace

struct RyRegNode {
    std::map<std::string, RyRegNode, KeyLess> subkeys;
    std::map<std::string, std::string, KeyLess> values; // "" is the default value
};

HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t{0x80000000});
HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});

namespace {
// The parts of a key path, at backslashes.
std::vector<std::string> KeyParts(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

RyRegNode* Find(RyRegNode& root, const std::string& path)
{
    RyRegNode* p = &root;
    for (const std::string& part : KeyParts(path)) {
        auto it = p->subkeys.find(part);
        if (it == p->subkeys.end()) return nullptr;
        p = &it->second;
    }
    return p;
}

RyRegNode& Make(RyRegNode& root, const std::string& path)
{
    RyRegNode* p = &root;
    for (const std::string& part : KeyParts(path)) p = &p->subkeys[part];
    return *p;
}

std::string GuidText(REFGUID guid)
{
    LPOLESTR psz = nullptr;
    StringFromCLSID(guid, &psz);
    std::string s = RyCp1252FromOle(psz);
    CoTaskMemFree(psz);
    return s;
}

// A part of a version or locale key: decimal, or hexadecimal when it holds a to f.
std::optional<uint32_t> KeyNumber(const std::string& s, bool fHex)
{
    if (s.empty() || s.size() > 8) return std::nullopt;
    bool fLetters = false;
    for (char c : s) {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return std::nullopt;
        if (!std::isdigit(static_cast<unsigned char>(c))) fLetters = true;
    }
    return static_cast<uint32_t>(std::stoul(s, nullptr, fHex || fLetters ? 16 : 10));
}

bool HasLibraryExtension(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    for (char& c : ext) c = static_cast<char>(RyCharLower(static_cast<unsigned char>(c)));
    return ext == ".tlb" || ext == ".olb" || ext == ".dll" || ext == ".ocx";
}

// A quoted text of a registration file, from the opening quote; its end past the closing one.
bool Quoted(const std::string& line, size_t& i, std::string& out)
{
    if (i >= line.size() || line[i] != '"') return false;
    out.clear();
    for (++i; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[++i];
        } else if (line[i] == '"') {
            ++i;
            return true;
        } else {
            out += line[i];
        }
    }
    return false;
}
} // namespace

RyTypeLibStore::RyTypeLibStore(const RyTypeLibSources& sources)
    : m_pRoot(std::make_unique<RyRegNode>()), m_pMachine(std::make_unique<RyRegNode>())
{
    for (const std::string& folder : sources.folders) AddFolder(folder);
    for (const std::string& file : sources.regFiles) AddRegFile(file);
}

RyTypeLibStore::~RyTypeLibStore() = default;

RyTypeLibSources RyTypeLibStore::ProgramSources()
{
    RyTypeLibSources s;
    char buf[4096];
    GetDefault("Type Libraries", "Folders", "", buf);
    std::string folders = buf;
    for (size_t start = 0; start < folders.size();) {
        size_t end = std::min(folders.find(';', start), folders.size());
        std::string folder = folders.substr(start, end - start);
        size_t first = folder.find_first_not_of(' '), last = folder.find_last_not_of(' ');
        if (first != std::string::npos) s.folders.push_back(folder.substr(first, last - first + 1));
        start = end + 1;
    }
    std::string own = std::string(RyGetProgramDir()) + "/typelibs";
    s.folders.push_back(own);
    std::error_code ec;
    std::vector<std::string> regs;
    for (const auto& e : std::filesystem::directory_iterator(own, ec))
        if (e.path().extension() == ".reg") regs.push_back(e.path().string());
    std::sort(regs.begin(), regs.end());
    s.regFiles = regs;
    RyString strUser;
    if (RyGetProfileFile(strUser, "reg") && std::filesystem::exists(strUser.c_str()))
        s.regFiles.push_back(strUser.c_str());
    return s;
}

void RyTypeLibStore::AddFolder(const std::string& folder)
{
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && HasLibraryExtension(e.path())) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    // The versions the earlier folders registered, by library key.
    std::map<std::string, std::vector<std::pair<WORD, WORD>>> earlier;
    if (RyRegNode* pLibs = Find(*m_pRoot, "TypeLib"))
        for (const auto& [lib, node] : pLibs->subkeys)
            for (const auto& [name, version] : node.subkeys) {
                size_t dot = name.find('.');
                auto major = dot == std::string::npos ? std::nullopt : KeyNumber(name.substr(0, dot), false);
                auto minor = dot == std::string::npos ? std::nullopt : KeyNumber(name.substr(dot + 1), false);
                if (major && minor)
                    earlier["TypeLib\\" + lib].emplace_back(static_cast<WORD>(*major), static_cast<WORD>(*minor));
            }
    for (const std::string& f : files) AddLibrary(f, earlier);
}

void RyTypeLibStore::AddLibrary(const std::string& path,
                                const std::map<std::string, std::vector<std::pair<WORD, WORD>>>& earlier)
{
    std::u16string wide = RyOleFromCp1252(path.c_str());
    CComPtr<ITypeLib> pLib;
    // Imports are not followed while registering, so the order of the files does not matter;
    // the file itself is registered, whatever a derived store hands out.
    if (FAILED(RyTypeLibStore::LoadTypeLib(wide.c_str(), &pLib))) return;
    TLIBATTR* pAttr = nullptr;
    if (FAILED(pLib->GetLibAttr(&pAttr))) return;
    char version[32], lcid[16];
    std::snprintf(version, sizeof version, "%u.%u", pAttr->wMajorVerNum, pAttr->wMinorVerNum);
    std::snprintf(lcid, sizeof lcid, "%x", static_cast<unsigned>(pAttr->lcid));
    std::string lib = "TypeLib\\" + GuidText(pAttr->guid);
    std::string key = lib + "\\" + version;
    const WORD wMajor = pAttr->wMajorVerNum, wMinor = pAttr->wMinorVerNum;
    pLib->ReleaseTLibAttr(pAttr);
    // A file of an earlier folder that registered this major version at this or a newer minor
    // keeps it: the user's folders come before the program's. In one folder the later file wins.
    if (auto it = earlier.find(lib); it != earlier.end())
        for (const auto& [wKnownMajor, wKnownMinor] : it->second)
            if (wKnownMajor == wMajor && wKnownMinor >= wMinor) return;
    BSTR bstrName = nullptr, bstrDoc = nullptr;
    pLib->GetDocumentation(-1, &bstrName, &bstrDoc, nullptr, nullptr);
    RyRegNode& ver = Make(*m_pRoot, key);
    ver.values[""] = RyCp1252FromOle(bstrDoc ? bstrDoc : bstrName);
    SysFreeString(bstrName);
    SysFreeString(bstrDoc);
    Make(ver, std::string(lcid) + "\\win32").values[""] = path;
}

void RyTypeLibStore::AddRegFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_problems.push_back(path + ": cannot be read");
        Logf("Registration file %s cannot be read", path.c_str());
        return;
    }
    std::string line;
    RyRegNode* pKey = nullptr;
    bool fHeader = false;
    int n = 0;
    auto bad = [&](const char* why) {
        char sz[32];
        std::snprintf(sz, sizeof sz, "(%d)", n);
        m_problems.push_back(path + sz + ": " + why);
        Logf("Registration file %s, line %d: %s", path.c_str(), n, why);
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';') continue;
        line = line.substr(first);
        if (!fHeader) {
            if (line != "REGEDIT4" && line.rfind("Windows Registry Editor", 0) != 0) {
                bad("not a registration file");
                return;
            }
            fHeader = true;
            continue;
        }
        if (line[0] == '[') {
            size_t end = line.rfind(']');
            std::string key = end == std::string::npos ? "" : line.substr(1, end - 1);
            pKey = nullptr;
            for (const char* root : {"HKEY_CLASSES_ROOT", "HKCR"}) {
                size_t len = std::strlen(root);
                if (RyStrNCmpI(key.c_str(), root, static_cast<int>(len)) == 0 &&
                    (key.size() == len || key[len] == '\\'))
                    pKey = &Make(*m_pRoot, key.substr(len));
            }
            if (!pKey) bad("a key that is not under HKEY_CLASSES_ROOT");
            continue;
        }
        std::string name, value;
        size_t i = 0;
        if (line[0] == '@') {
            i = 1;
        } else if (!Quoted(line, i, name)) {
            bad("a line that is neither a key nor a value");
            continue;
        }
        if (i >= line.size() || line[i] != '=') {
            bad("a value without '='");
            continue;
        }
        ++i;
        if (i < line.size() && line[i] == '"') {
            if (!Quoted(line, i, value) || line.find_first_not_of(" \t", i) != std::string::npos) {
                bad("a text value that does not end with its quote");
                continue;
            }
        } else if (line.compare(i, 6, "dword:") == 0) {
            value = line.substr(i);
        } else {
            bad("a value of a kind that is not read");
            continue;
        }
        if (!pKey) continue; // its key was reported
        pKey->values[name] = value;
    }
}

RyRegNode& RyTypeLibStore::Root(HKEY hKey) const
{
    if (hKey == HKEY_CLASSES_ROOT) return *m_pRoot;
    if (hKey == HKEY_LOCAL_MACHINE) return *m_pMachine;
    return *hKey;
}

LONG RyTypeLibStore::RegOpenKeyEx(HKEY hKey, const char* pszSubKey, DWORD, REGSAM, HKEY* phkResult) const
{
    if (!hKey || !phkResult) return ERROR_INVALID_HANDLE;
    *phkResult = nullptr;
    RyRegNode* p = Find(Root(hKey), pszSubKey ? pszSubKey : "");
    if (!p) return ERROR_FILE_NOT_FOUND;
    *phkResult = p;
    return ERROR_SUCCESS;
}

LONG RyTypeLibStore::RegCloseKey(HKEY hKey) const { return hKey ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LONG RyTypeLibStore::RegEnumKey(HKEY hKey, DWORD dwIndex, char* pszName, DWORD cchName) const
{
    if (!hKey || !pszName) return ERROR_INVALID_HANDLE;
    const RyRegNode& node = Root(hKey);
    if (dwIndex >= node.subkeys.size()) return ERROR_NO_MORE_ITEMS;
    auto it = std::next(node.subkeys.begin(), static_cast<std::ptrdiff_t>(dwIndex));
    if (it->first.size() + 1 > cchName) return ERROR_MORE_DATA;
    std::memcpy(pszName, it->first.c_str(), it->first.size() + 1);
    return ERROR_SUCCESS;
}

LONG RyTypeLibStore::RegQueryValue(HKEY hKey, const char* pszSubKey, char* pszValue, LONG* pcbValue) const
{
    if (!hKey) return ERROR_INVALID_HANDLE;
    RyRegNode* p = Find(Root(hKey), pszSubKey ? pszSubKey : "");
    if (!p) return ERROR_FILE_NOT_FOUND;
    auto it = p->values.find("");
    std::string value = it == p->values.end() ? "" : it->second;
    LONG cb = static_cast<LONG>(value.size() + 1);
    if (pszValue && pcbValue && *pcbValue < cb) {
        *pcbValue = cb;
        return ERROR_MORE_DATA;
    }
    if (pszValue) std::memcpy(pszValue, value.c_str(), value.size() + 1);
    if (pcbValue) *pcbValue = cb;
    return ERROR_SUCCESS;
}

bool RyTypeLibStore::fReadDefault(HKEY hKey, const char* pszSubKey, std::string& strValue) const
{
    std::vector<char> buf(RY_MAX_PATH);
    for (;;) {
        LONG cb = static_cast<LONG>(buf.size());
        LONG lResult = RegQueryValue(hKey, pszSubKey, buf.data(), &cb);
        if (lResult == ERROR_MORE_DATA && static_cast<size_t>(cb) > buf.size()) {
            buf.resize(static_cast<size_t>(cb));
            continue;
        }
        if (lResult != ERROR_SUCCESS) return false;
        strValue = buf.data();
        return true;
    }
}

LONG RyTypeLibStore::RegQueryValueEx(HKEY hKey, const char* pszValueName, DWORD*, DWORD* pdwType, BYTE* pbData,
                                     DWORD* pcbData) const
{
    if (!hKey) return ERROR_INVALID_HANDLE;
    const RyRegNode& node = Root(hKey);
    auto it = node.values.find(pszValueName ? pszValueName : "");
    if (it == node.values.end()) return ERROR_FILE_NOT_FOUND;
    if (pdwType) *pdwType = 1; // REG_SZ
    DWORD cb = static_cast<DWORD>(it->second.size() + 1);
    if (pbData && pcbData && *pcbData < cb) {
        *pcbData = cb;
        return ERROR_MORE_DATA;
    }
    if (pbData) std::memcpy(pbData, it->second.c_str(), cb);
    if (pcbData) *pcbData = cb;
    return ERROR_SUCCESS;
}

HRESULT RyTypeLibStore::QueryPathOfRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* pbstrPath) const
{
    if (!pbstrPath) return E_INVALIDARG;
    *pbstrPath = nullptr;
    RyRegNode* pLib = Find(*m_pRoot, "TypeLib\\" + GuidText(guid));
    if (!pLib) return TYPE_E_LIBNOTREGISTERED;
    const RyRegNode* pVersion = nullptr;
    uint32_t best = 0;
    for (const auto& [name, node] : pLib->subkeys) {
        size_t dot = name.find('.');
        if (dot == std::string::npos) continue;
        auto major = KeyNumber(name.substr(0, dot), false);
        auto minor = KeyNumber(name.substr(dot + 1), false);
        if (!major || !minor || *major != wMaj || *minor < wMin) continue;
        if (*minor == wMin) {
            pVersion = &node;
            break;
        }
        if (!pVersion || *minor > best) {
            pVersion = &node;
            best = *minor;
        }
    }
    if (!pVersion) return TYPE_E_LIBNOTREGISTERED;
    for (LCID want : {lcid, lcid & 0x3FF, LCID{0}}) {
        for (const auto& [name, node] : pVersion->subkeys) {
            auto id = KeyNumber(name, true);
            if (!id || *id != want) continue;
            auto win32 = node.subkeys.find("win32");
            if (win32 == node.subkeys.end()) continue;
            auto value = win32->second.values.find("");
            if (value == win32->second.values.end() || value->second.empty()) continue;
            *pbstrPath = RyBstrFromCp1252(value->second.c_str());
            return *pbstrPath ? S_OK : E_OUTOFMEMORY;
        }
    }
    return TYPE_E_LIBNOTREGISTERED;
}

HRESULT RyTypeLibStore::LoadRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, ITypeLib** pptlib)
{
    if (!pptlib) return E_INVALIDARG;
    *pptlib = nullptr;
    BSTR bstrPath = nullptr;
    HRESULT hr = QueryPathOfRegTypeLib(guid, wMaj, wMin, lcid, &bstrPath);
    if (FAILED(hr)) return hr;
    hr = LoadTypeLib(bstrPath, pptlib);
    SysFreeString(bstrPath);
    return hr;
}

HRESULT RyTypeLibStore::LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib)
{
    if (!pptlib) return E_INVALIDARG;
    *pptlib = nullptr;
    if (!szFile || !*szFile) return TYPE_E_CANTLOADLIBRARY;
    std::string path = RyCp1252FromOle(szFile);
    std::vector<uint8_t> bytes;
    std::optional<WORD> resource;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // "file/2" or "file\2": the type library resource of that number.
        size_t sep = path.find_last_of("/\\");
        std::string number = sep == std::string::npos ? "" : path.substr(sep + 1);
        if (number.empty() || number.size() > 5 || number.find_first_not_of("0123456789") != std::string::npos)
            return TYPE_E_CANTLOADLIBRARY;
        resource = static_cast<WORD>(std::stoul(number));
        path.erase(sep);
    }
    if (!RyReadWholeFile(path, bytes)) return TYPE_E_CANTLOADLIBRARY;
    if (RyPeIsImage(bytes.data(), bytes.size())) {
        RyPeResId type, name;
        type.name = "TYPELIB";
        name.id = resource.value_or(1);
        std::vector<uint8_t> data;
        HRESULT hr = RyPeReadResource(bytes.data(), bytes.size(), type, &name, data);
        if (hr == TYPE_E_ELEMENTNOTFOUND) return TYPE_E_CANTLOADLIBRARY;
        if (FAILED(hr)) return hr;
        bytes.swap(data);
    } else if (resource) {
        return TYPE_E_CANTLOADLIBRARY;
    }
    auto pData = std::make_unique<RyTlbData>();
    HRESULT hr = RyReadMsft(bytes.data(), bytes.size(), *pData);
    if (FAILED(hr)) return hr;
    *pptlib = new RyTypeLib(std::move(pData), this);
    return S_OK;
}

RyTypeLibStore& RyProgramTypeLibStore()
{
    static RyTypeLibStore store(RyTypeLibStore::ProgramSources());
    return store;
}

HRESULT LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib, RyTypeLibStore& store)
{
    return store.LoadTypeLib(szFile, pptlib);
}

HRESULT LoadRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, ITypeLib** pptlib, RyTypeLibStore& store)
{
    return store.LoadRegTypeLib(guid, wMaj, wMin, lcid, pptlib);
}

HRESULT QueryPathOfRegTypeLib(REFGUID guid, WORD wMaj, WORD wMin, LCID lcid, BSTR* pbstrPath, RyTypeLibStore& store)
{
    return store.QueryPathOfRegTypeLib(guid, wMaj, wMin, lcid, pbstrPath);
}
