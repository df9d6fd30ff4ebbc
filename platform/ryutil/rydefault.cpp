// The user's profile over the profile engine, and the search for the profile and help files.
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rydefaultcfg.h"
#include "platform/ryutil/ryhelpfile.h"
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Settings are read and written by working out a file path and handing it to the profile engine.
// The path of the user's profile is computed anew on each call from this override or else the
// environment, so a change to either takes effect at once. Reads leave the disk as it is; writes
// and RyGetProfileFile first make the folder. The build and configuration defaults and the help
// file are looked up in the program's folder, which the override does not touch.
std::string g_strOverride;

// The profile's path without creating anything; empty when there is no place for it.
std::string ProfilePath(const char* pszDefExt)
{
    // The override is returned as it stands, so pszDefExt has no effect while one is set.
    if (!g_strOverride.empty()) return g_strOverride;
    std::string strBase;
    const char* pszXdg = std::getenv("XDG_CONFIG_HOME");
    const char* pszHome = std::getenv("HOME");
    // A relative value is passed over as if unset, and HOME gets its turn under the same test.
    if (pszXdg && *pszXdg == '/')
        strBase = pszXdg;
    else if (pszHome && *pszHome == '/')
        strBase = std::string(pszHome) + "/.config";
    else
        return std::string();
    std::string strExt = pszDefExt && *pszDefExt ? pszDefExt : ".ini";
    // "bak" and ".bak" both end up as ".bak".
    if (strExt[0] != '.') strExt = "." + strExt;
    return strBase + "/tarn/Tarn" + strExt;
}

// The profile's path with its folder made, for writing.
std::string ProfilePathMade()
{
    std::string strPath = ProfilePath(nullptr);
    if (strPath.empty()) return strPath;
    JnOSPathName path(strPath.c_str());
    RyString strFolder = path.GetFolder();
    // An override such as "my.ini" has no folder part and needs none made.
    if (!strFolder.IsEmpty() && !JnOSDirectory::CreatePath(strFolder)) return std::string();
    return strPath;
}
} // namespace

int RyGetProfileFile(RyString& strPath, const char* pszDefExt)
{
    std::string str = ProfilePath(pszDefExt);
    JnOSPathName path(str.c_str());
    RyString strFolder = path.GetFolder();
    // The empty path is tested first, so no folder is created when there is no place for the
    // profile.
    if (str.empty() || (!strFolder.IsEmpty() && !JnOSDirectory::CreatePath(strFolder))) {
        strPath.Empty();
        return 0;
    }
    strPath = str.c_str();
    return 1;
}

void RySetProfileFile(const char* pszPath) { g_strOverride = pszPath ? pszPath : ""; }

int fRyHelpExists(const RyString& strPath)
{
    if (strPath.IsEmpty()) return 0;
    if (JnOSFile(strPath).Exists()) return 1;
    std::error_code ec;
    // Help may also be a folder named like the file without its extension: for "/p/a.chm" the
    // folder "/p/a" counts. The error code overload answers false where the other would throw.
    return std::filesystem::is_directory(std::filesystem::path(strPath.str()).replace_extension(), ec);
}

int RyGetHelpFile(RyString& strPath)
{
    strPath = "Tarn.chm";
    RyGetFilePath(strPath, nullptr);
    // On success the path keeps its extension even when only the folder was found.
    if (fRyHelpExists(strPath)) return 1;
    strPath.Empty();
    return 0;
}

int RyGetFilePath(RyString& strPath, const char* pszDir)
{
    if (strPath.IsEmpty()) return 0;
    if (strPath.c_str()[0] == '/') return 1;
    strPath = JnOSPathName::MakePath(pszDir ? pszDir : RyGetProgramDir(), strPath, nullptr);
    return 1;
}

int GetDefault(const char* pszSection, const char* pszKey, int iDefault)
{
    return RyGetProfileInt(ProfilePath(nullptr).c_str(), pszSection, pszKey, iDefault);
}

char* GetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize)
{
    RyGetProfileString(ProfilePath(nullptr).c_str(), pszSection, pszKey, pszDefault, pszBuf, iSize);
    return pszBuf;
}

int SetDefault(const char* pszSection, const char* pszKey, int iValue)
{
    char szValue[16];
    // The longest int, "-2147483648", takes 12 bytes with its terminator, so the text is never
    // cut.
    std::snprintf(szValue, sizeof szValue, "%d", iValue);
    return SetDefault(pszSection, pszKey, szValue);
}

int SetDefault(const char* pszSection, const char* pszKey, const char* pszValue)
{
    // Refused before the path is made, so such a call creates no folder.
    if (!pszKey) return 0;
    std::string strPath = ProfilePathMade();
    return !strPath.empty() && RyWriteProfileString(strPath.c_str(), pszSection, pszKey, pszValue) ? 1 : 0;
}

int GetDefaultBld(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize)
{
    std::string strPath = std::string(RyGetProgramDir()) + "/Tarn.bld";
    return RyGetProfileString(strPath.c_str(), pszSection, pszKey, pszDefault, pszBuf, iSize);
}

int GetDefaultCfg(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf, int iSize)
{
    std::string strPath = std::string(RyGetProgramDir()) + "/Tarn.cfg";
    return RyGetProfileString(strPath.c_str(), pszSection, pszKey, pszDefault, pszBuf, iSize);
}

int GetDefaultCfg(const char* pszSection, const char* pszKey, int iDefault)
{
    std::string strPath = std::string(RyGetProgramDir()) + "/Tarn.cfg";
    return RyGetProfileInt(strPath.c_str(), pszSection, pszKey, iDefault);
}
