// The remote systems' configurations.
#include "program/gen/rmtsys/ryremotecfg.h"

#include "program/gen/base/gensub.h"

#include "platform/ryhost/rypwscramble.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rysecret.h"
#include "repository/genobj/jnbuildopt.h"
#include "winbase/error/errreport.h"
#include "resources/ids/remotesystems.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The build options' reading of a key, which uses nothing of the options themselves.
class KeyReader : public JnBuildOptions {
public:
    int fLoadJobOptions() override { return 1; }
};

constexpr int kJobNameLen = 10;
constexpr int kAS400PasswordLen = 128;
// The longest clear-text password an earlier file may hold.
constexpr int kClearPasswordLen = 30;

RyString Upper10(RyString str)
{
    str.MakeUpper();
    return str.GetLength() > kJobNameLen ? str.Left(kJobNameLen) : str;
}

RyString Number(int i) { return RyString(std::to_string(i).c_str()); }
} // namespace

RyString RyReadBuildKey(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    std::vector<char> buf(JnBuildOptions::kValueLen);
    KeyReader reader;
    // Without a build file the default holds.
    if (!reader.GetBuildFileString(pszSection, pszKey, buf.data(), pszDefault)) return RyString(pszDefault);
    return RyString(buf.data());
}

void RyWriteBuildKey(const char* pszSection, const char* pszKey, const char* pszValue)
{
    const RyString strPath = JnBuildFilePath();
    if (strPath.IsEmpty()) return;
    fWriteBuildFileString(pszSection, pszKey, pszValue, strPath);
}

// ---- the base ----

RyRemoteCfgInfo::RyRemoteCfgInfo(const RyString& strSystem, const RyString& strProtocol)
    : m_strSystem(strSystem), m_strProtocol(strProtocol)
{
}

RyString RyRemoteCfgInfo::sGetBuildSection() const { return m_strSystem + sGetPlatformName() + " build"; }

RyString RyRemoteCfgInfo::sGetConfigSection() const { return m_strSystem + sGetPlatformName() + " configuration"; }

void RyRemoteCfgInfo::SetProtocol(const RyString& str)
{
    m_strProtocol = str;
    WriteConfigKey("Protocol", str);
}

void RyRemoteCfgInfo::WriteConfigKey(const char* pszKey, const char* pszValue) const
{
    RyWriteBuildKey(sGetConfigSection(), pszKey, pszValue);
}

RyString RyRemoteCfgInfo::ReadConfigKey(const char* pszKey, const char* pszDefault) const
{
    return RyReadBuildKey(sGetConfigSection(), pszKey, pszDefault);
}

namespace {
// A key of the configuration section as the build file holds it; "" when missing, which stays
// missing.
RyString ReadKeyQuiet(const RyString& strSection, const char* pszKey)
{
    const RyString strPath = JnBuildFilePath();
    if (strPath.IsEmpty()) return RyString();
    std::vector<char> buf(JnBuildOptions::kValueLen);
    RyGetProfileString(strPath, strSection, pszKey, "", buf.data(), static_cast<int>(buf.size()));
    return RyString(buf.data());
}
} // namespace

void RyRemoteCfgInfo::ReadLogin(int fQuiet)
{
    const RyString strUser = fQuiet ? ReadKeyQuiet(sGetConfigSection(), "User") : ReadConfigKey("User", "");
    m_strUser = strUser.GetLength() > kJobNameLen ? strUser.Left(kJobNameLen) : strUser;
    m_fUserSaved = !m_strUser.IsEmpty();
    m_strPassword = ReadPassword(kAS400PasswordLen, fQuiet);
    m_fPasswordSaved = !m_strPassword.IsEmpty();
}

void RyRemoteCfgInfo::SetUser(const char* pszUser, int fSave)
{
    RyString strUser(pszUser ? pszUser : "");
    m_strUser = strUser.GetLength() > kJobNameLen ? strUser.Left(kJobNameLen) : strUser;
    m_fUserSaved = fSave ? 1 : 0;
    if (fKeepsLogin()) WriteConfigKey("User", fSave ? m_strUser : RyString());
}

void RyRemoteCfgInfo::SetPassword(const char* pszPassword, int fSave)
{
    RyString strPassword(pszPassword ? pszPassword : "");
    m_strPassword = strPassword.GetLength() > kAS400PasswordLen ? strPassword.Left(kAS400PasswordLen) : strPassword;
    m_fPasswordSaved = fSave ? 1 : 0;
    if (fKeepsLogin())
        WriteConfigKey("Password", fSave && !m_strPassword.IsEmpty() ? RyProtectSecret(m_strPassword) : RyString());
}

RyString RyRemoteCfgInfo::ReadPassword(int iMax, int fQuiet) const
{
    const RyString strStored = fQuiet ? ReadKeyQuiet(sGetConfigSection(), "Password") : ReadConfigKey("Password", "");
    RyString strClear;
    if (fRyIsProtectedSecret(strStored)) {
        if (!fRyRevealSecret(strStored, strClear)) return RyString();
    } else {
        if (strStored.GetLength() == 2 * kRyScrambleHalf) {
            // The scrambled form of an older file: read once, then sealed in its place.
            const std::string str = strStored.c_str();
            char szClear[kRyScrambleMax + 1];
            if (!UnscramblePassword(szClear, str.substr(0, kRyScrambleHalf).c_str(), str.c_str() + kRyScrambleHalf))
                return RyString();
            strClear = szClear;
            explicit_bzero(szClear, sizeof szClear);
        } else if (strStored.GetLength() > kClearPasswordLen) {
            return RyString();
        } else {
            strClear = strStored;
        }
        // Clear text does not stay in the model's folder.
        if (!strClear.IsEmpty()) {
            const RyString strSealed = RyProtectSecret(strClear);
            if (!strSealed.IsEmpty()) WriteConfigKey("Password", strSealed);
        }
    }
    return strClear.GetLength() > iMax ? strClear.Left(iMax) : strClear;
}

// ---- AS/400 ----

RyRemoteAS400Info::RyRemoteAS400Info(const RyString& strSystem) : RyRemoteCfgInfo(strSystem, RyString())
{
    m_strProgram = ReadConfigKey("Program", "YRYSYRPC");
    m_strLibrary = ReadConfigKey("Library", "TARN721");
    m_iBufferSize = std::atoi(ReadConfigKey("BufferSize", "4"));
    m_strProtocol = ReadConfigKey("Protocol", "TCPIP");
    m_iPortNumber = std::atoi(ReadConfigKey("Port Number", "0"));
    m_iCodePage = std::atoi(ReadConfigKey("Code Page", "101"));
    if (fKeepsLogin()) ReadLogin(0);
    m_fDataConversion = std::atoi(RyReadBuildKey(sGetBuildSection(), "Data Conversion", "1"));
    ParseJobDescription(ReadConfigKey("Job Description", "TARN721/TARN"));
}

RyString RyRemoteAS400Info::sGetPlatformName() const { return RyResText(kTxtPlatformAS400); }

void RyRemoteAS400Info::ParseJobDescription(const RyString& strText)
{
    const int iSlash = strText.Find('/');
    if (iSlash < 0) {
        m_strJobDescLib.Empty();
        m_strJobDescName = Upper10(strText);
        return;
    }
    m_strJobDescLib = Upper10(strText.Left(iSlash));
    m_strJobDescName = Upper10(strText.Mid(iSlash + 1));
}

void RyRemoteAS400Info::SetProgram(const RyString& str)
{
    m_strProgram = str;
    WriteConfigKey("Program", str);
}

void RyRemoteAS400Info::SetLibrary(const RyString& str)
{
    m_strLibrary = str;
    WriteConfigKey("Library", str);
}

void RyRemoteAS400Info::SetPortNumber(int i)
{
    m_iPortNumber = i;
    WriteConfigKey("Port Number", Number(i));
}

void RyRemoteAS400Info::SetCodePage(int i)
{
    m_iCodePage = i;
    WriteConfigKey("Code Page", Number(i));
}

void RyRemoteAS400Info::SetDataConversion(int f)
{
    m_fDataConversion = f;
    RyWriteBuildKey(sGetBuildSection(), "Data Conversion", Number(f));
}

void RyRemoteAS400Info::SetJobDescription(const char* pszName, const char* pszLibrary)
{
    m_strJobDescName = Upper10(pszName ? pszName : "");
    m_strJobDescLib = Upper10(pszLibrary ? pszLibrary : "");
    WriteConfigKey("Job Description", m_strJobDescLib + "/" + m_strJobDescName);
}

int RyRemoteAS400Info::fKeepsLogin() const { return m_strProtocol == "TCPIP" ? 1 : 0; }

// ---- Windows NT ----

RyRemoteWinNTInfo::RyRemoteWinNTInfo(const RyString& strSystem) : RyRemoteCfgInfo(strSystem, RyString())
{
    m_strLocator = ReadConfigKey("Locator", "");
    m_strProtocol = ReadConfigKey("Protocol", "RPC");
    // Ours: the build server's port and login are not on the configuration page; missing keys
    // stay missing.
    const RyString strPort = ReadKeyQuiet(sGetConfigSection(), "Port Number");
    if (!strPort.IsEmpty() && std::atoi(strPort) > 0 && std::atoi(strPort) < 65536) m_iPortNumber = std::atoi(strPort);
    ReadLogin(1);
}

RyString RyRemoteWinNTInfo::sGetPlatformName() const { return RyResText(kTxtPlatformWINNT); }

RyString RyRemoteWinNTInfo::sGetDatabaseSection() const { return m_strSystem + sGetPlatformName() + " ODBC"; }

void RyRemoteWinNTInfo::SetLocator(const RyString& str)
{
    m_strLocator = str;
    WriteConfigKey("Locator", str);
}

int RyRemoteWinNTInfo::fRegisterLocator() const
{
    // The machine's name-service key is kept in the profile, under the key's own path.
    RyString strProfile;
    if (!RyGetProfileFile(strProfile, nullptr)) {
        ErrorLog(kMsgRpcNameServiceKey);
        return 0;
    }
    const char* const pszKey = kRpcNameServiceKey;
    const struct {
        const char* pszName;
        const char* pszValue;
    } kDefaults[] = {{"DefaultSyntax", "3"},
                     {"Protocol", "ncacn_np"},
                     {"Endpoint", "\\pipe\\locator"},
                     {"NetworkAddress", "\\\\."},
                     {"ServerNetworkAddress", "\\\\."}};
    constexpr char kAbsent[] = "\x01";
    bool fExists = false;
    for (const auto& d : kDefaults) {
        char sz[8] = "";
        if (std::string(GetDefault(pszKey, d.pszName, kAbsent, sz)) != kAbsent) fExists = true;
    }
    if (!fExists)
        for (const auto& d : kDefaults)
            if (!SetDefault(pszKey, d.pszName, d.pszValue)) {
                ErrorLog(kMsgRpcNameServiceKey);
                return 0;
            }
    RyString strAddress = m_strLocator;
    if (strAddress.Left(2) != "\\\\") strAddress = RyString("\\\\") + strAddress;
    return SetDefault(pszKey, "NetworkAddress", strAddress.c_str()) ? 1 : 0;
}

// ---- HP-UX ----

RyRemoteHPUXInfo::RyRemoteHPUXInfo(const RyString& strSystem) : RyRemoteCfgInfo(strSystem, RyString())
{
    m_strProgram = ReadConfigKey("Program", "dispatch");
    m_strPath = ReadConfigKey("Path", "/usr/marrow/comms/bin/");
    m_iBufferSize = std::atoi(ReadConfigKey("BufferSize", "4"));
    m_strUserId = ReadConfigKey("UserId", "userx");
    m_strPassword = ReadPassword(kAS400PasswordLen);
    m_strProtocol = ReadConfigKey("Protocol", "TCPIP");
}

RyString RyRemoteHPUXInfo::sGetPlatformName() const { return RyResText(kTxtPlatformHPUX); }

RyString RyRemoteHPUXInfo::sGetPath() const
{
    if (m_strPath.IsEmpty() || m_strPath.Right(1) == "/") return m_strPath;
    return m_strPath + "/";
}

void RyRemoteHPUXInfo::SetProgram(const RyString& str)
{
    m_strProgram = str;
    WriteConfigKey("Program", str);
}

void RyRemoteHPUXInfo::SetPath(const RyString& str)
{
    m_strPath = str;
    WriteConfigKey("Path", str);
}

void RyRemoteHPUXInfo::SetUserId(const RyString& str)
{
    m_strUserId = str;
    WriteConfigKey("UserId", str);
}

void RyRemoteHPUXInfo::SetPassword(const RyString& str)
{
    m_strPassword = str;
    WriteConfigKey("Password", RyProtectSecret(str));
}

// ---- Java ----

RyRemoteJavaInfo::RyRemoteJavaInfo(const RyString& strSystem) : RyRemoteCfgInfo(strSystem, RyString())
{
    m_strProtocol = ReadConfigKey("Protocol", "Tcpip");
    m_iPortNumber = std::atoi(ReadConfigKey("Port Number", "2001"));
    m_iBufferSize = std::atoi(ReadConfigKey("Buffer Size", "512"));
    // Ours: the host agent's login; missing keys stay missing.
    ReadLogin(1);
}

void RyRemoteJavaInfo::SetPortNumber(int i)
{
    m_iPortNumber = i;
    WriteConfigKey("Port Number", Number(i));
}

RyString RyRemoteJavaInfo::sGetPlatformName() const { return RyResText(kTxtPlatformJAVA); }

RyString RyRemoteJavaInfo::sGetDatabaseSection() const { return m_strSystem + sGetPlatformName() + " JDBC"; }
