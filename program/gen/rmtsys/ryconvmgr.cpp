// The host conversation manager.
#include "program/gen/rmtsys/ryconvmgr.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryjavaconv.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryunixconv.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/remotesystems.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Windows keeps at most 15 characters of both names.
constexpr int kNameMax = 15;
// The platforms whose listed systems are loaded when the manager starts.
constexpr const char* kLoadedPlatforms[] = {"AS400", "WINNT"};
// The platforms without a default system: only the systems the user added are loaded.
constexpr const char* kAddedPlatforms[] = {"HPUX", "JAVA"};

RyConversationManager* s_pManager = nullptr;

RyString Cut(const char* psz)
{
    RyString str(psz);
    return str.GetLength() > kNameMax ? str.Left(kNameMax) : str;
}

RyString ListSection(const char* pszPlatform) { return RyString(RyResText(kTxtRemoteSection)) + pszPlatform; }

RyString SystemKey(int i) { return RyString(("System " + std::to_string(i)).c_str()); }

int iSystemCount(const char* pszPlatform)
{
    return std::atoi(pszGetBuildOption(ListSection(pszPlatform), "System Count", "0"));
}

int cTypeOf(const char* pszPlatform)
{
    const std::string str(pszPlatform ? pszPlatform : "");
    return str == "AS400" ? 'A' : str == "WINNT" ? 'N' : str == "HPUX" ? 'U' : str == "JAVA" ? 'J' : 0;
}

// Whether the build file, or else the product's default build settings, holds keys in the
// section.
int fHasSectionKeys(const char* pszSection)
{
    // Room for any key name: one that does not fit would be left out.
    std::vector<char> keys(JnBuildOptions::kValueLen);
    const int iSize = static_cast<int>(keys.size());
    const RyString strFile = JnBuildFilePath();
    if (!strFile.IsEmpty() && RyGetProfileKeys(strFile, pszSection, keys.data(), iSize) > 0) return 1;
    const std::string strDefaults = std::string(RyGetProgramDir()) + "/Tarn.bld";
    return RyGetProfileKeys(strDefaults.c_str(), pszSection, keys.data(), iSize) > 0 ? 1 : 0;
}

RyString OldBuildKey(const char* pszKey) { return pszGetBuildOption("remote configuration", pszKey, ""); }

RyString OldProfileKey(const char* pszKey, const char* pszDefault)
{
    char szValue[JnBuildOptions::kValueLen] = "";
    GetDefault("remote", pszKey, pszDefault, szValue);
    return RyString(szValue);
}

// Moves the one AS/400 system of the older settings ("remote configuration" of the build
// file, "remote" of the profile) into the per-system layout.
void MigrateRemoteSettings()
{
    RyString strSystem = OldBuildKey("system");
    if (strSystem.IsEmpty()) strSystem = OldProfileKey("system", "");
    strSystem.MakeUpper();
    RyWriteBuildKey("RemoteAS400", nullptr, nullptr);
    RyWriteBuildKey("RemoteAS400", "System Count", "1");
    RyWriteBuildKey("RemoteAS400", "Active System", strSystem);
    RyWriteBuildKey("RemoteAS400", "System 1", strSystem);
    if (strSystem.IsEmpty()) return;
    const RyString strBuild = strSystem + "AS400 build";
    for (const char* pszKey : {"jobqueue", "jobqueuelib", "jobdesc", "jobdesclib", "priority", "holdjob"})
        RyWriteBuildKey(strBuild, pszKey, OldBuildKey(pszKey));
    RyWriteBuildKey(strBuild, "Data Conversion", OldProfileKey("Data Conversion", "1"));
    const RyString strConfig = strSystem + "AS400 configuration";
    for (const char* pszKey : {"Program", "Library", "Job Description"})
        RyWriteBuildKey(strConfig, pszKey, OldProfileKey(pszKey, ""));
    RyWriteBuildKey(strConfig, "BufferSize", OldProfileKey("Buffer Size", ""));
    RyWriteBuildKey(strConfig, "Protocol", "TCPIP");
}

// Settings without the default systems' sections start the per-system layout afresh.
// A file that already lists systems of its own is never reset, so none of them is lost.
void ResetRemoteSettings()
{
    SetDefault("Remote Systems", nullptr, static_cast<const char*>(nullptr));
    SetDefault("Remote Systems", "AS400", "AS400");
    SetDefault("Remote Systems", "WINNT", "WINNT");
    for (const char* pszPlatform : kLoadedPlatforms) {
        const RyString strSection = ListSection(pszPlatform);
        RyWriteBuildKey(strSection, nullptr, nullptr);
        RyWriteBuildKey(strSection, "System Count", "0");
        RyWriteBuildKey(strSection, "Active System", "");
    }
    MigrateRemoteSettings();
}

void CheckRemoteSettings()
{
    if (JnBuildFilePath().IsEmpty()) return;
    int fListed = 0;
    for (const char* pszPlatform : kLoadedPlatforms) fListed |= fHasSectionKeys(ListSection(pszPlatform));
    if (fListed) return;
    for (const char* pszPlatform : kLoadedPlatforms)
        for (const char* pszSuffix : {" configuration", " build"})
            if (!fHasSectionKeys(RyString(pszPlatform) + pszSuffix)) {
                ResetRemoteSettings();
                return;
            }
}

RyString PlatformOf(const RyConversation& conv)
{
    RyRemoteCfgInfo* pInfo = conv.pkGetRemoteInfo();
    return pInfo ? pInfo->sGetPlatformName() : RyString();
}
} // namespace

namespace {
RyComputerNameAsker s_pfnComputerNameAsker = nullptr;
} // namespace

RyComputerNameAsker RySetComputerNameAsker(RyComputerNameAsker pfnAsker)
{
    const RyComputerNameAsker pfnPrevious = s_pfnComputerNameAsker;
    s_pfnComputerNameAsker = pfnAsker;
    return pfnPrevious;
}

// ---- the manager ----

RyConversationManager::RyConversationManager(int hOwnerWnd) : m_hOwnerWnd(hOwnerWnd) {}

RyConversationManager::~RyConversationManager() = default;

int RyConversationManager::fInit()
{
    ReloadSystems();
    // A name the user gave stands for this computer; else the host's own.
    char szName[kNameMax + 1] = "";
    GetDefault("Network information", "Computer name", "", szName, sizeof szName);
    char szHost[256] = "";
    if (!*szName) {
        if (gethostname(szHost, sizeof szHost - 1) != 0) *szHost = '\0';
        szHost[sizeof szHost - 1] = '\0';
        // The network name is the host name's first label.
        if (char* pDot = std::strchr(szHost, '.')) *pDot = '\0';
    }
    // Neither given nor had: the user is asked, where somebody can answer.
    if (!*szName && !*szHost && s_pfnComputerNameAsker) {
        s_pfnComputerNameAsker();
        GetDefault("Network information", "Computer name", "", szName, sizeof szName);
    }
    m_strComputer = RyString("\\\\") + Cut(*szName ? szName : szHost);
    const char* pszUser = nullptr;
    if (const passwd* pPw = getpwuid(geteuid())) pszUser = pPw->pw_name;
    if (!pszUser || !*pszUser) pszUser = getenv("USER");
    if (!pszUser || !*pszUser || std::strlen(pszUser) > static_cast<size_t>(kNameMax)) {
        m_strUser.Empty();
        return 0;
    }
    m_strUser = pszUser;
    m_strUser.MakeUpper();
    return 1;
}

void RyConversationManager::ReloadSystems()
{
    m_conversations.clear();
    m_strLoadedFile = JnBuildFilePath();
    CheckRemoteSettings();
    for (const char* pszPlatform : kLoadedPlatforms) {
        const int nSystems = iSystemCount(pszPlatform);
        if (nSystems <= 0) pkCreateConversation(pszPlatform, "");
        for (int i = 1; i <= nSystems; ++i)
            pkCreateConversation(pszPlatform, pszGetBuildOption(ListSection(pszPlatform), SystemKey(i), ""));
        LoadActiveSystem(pszPlatform);
    }
    for (const char* pszPlatform : kAddedPlatforms) {
        const int nSystems = iSystemCount(pszPlatform);
        for (int i = 1; i <= nSystems; ++i)
            pkCreateConversation(pszPlatform, pszGetBuildOption(ListSection(pszPlatform), SystemKey(i), ""));
        const RyString strActive = pszGetBuildOption(ListSection(pszPlatform), "Active System", "");
        for (const auto& pConv : m_conversations)
            if (PlatformOf(*pConv) == pszPlatform) pConv->m_fActive = pConv->sSystem() == strActive ? 1 : 0;
    }
}

RyConversation* RyConversationManager::pkCreateConversation(const char* pszPlatform, const char* pszSystem)
{
    const int cType = cTypeOf(pszPlatform);
    if (!cType) return nullptr;
    // A missing AS/400 protocol is stored as the older "APPC"; both take TCP/IP.
    if (cType == 'A') {
        RyString strSection = RyString(pszSystem) + pszPlatform + " configuration";
        RyReadBuildKey(strSection, "Protocol", "APPC");
    }
    m_conversations.push_back(pMakeConversation(cType, RyString(pszSystem)));
    return m_conversations.back().get();
}

std::unique_ptr<RyConversation> RyConversationManager::pMakeConversation(int cSystemType, const RyString& strSystem)
{
    switch (cSystemType) {
    case 'A': return std::make_unique<RyAS400TcpipConversation>(strSystem);
    case 'U': return std::make_unique<RyUnixTcpipConversation>(strSystem);
    case 'J': return std::make_unique<RyJavaTcpipConversation>(strSystem);
    case 'N': return std::make_unique<RyRPCConversation>(strSystem);
    default: return std::make_unique<RyConversation>(strSystem, cSystemType);
    }
}

void RyConversationManager::LoadActiveSystem(const char* pszPlatform)
{
    const RyString strActive = pszGetBuildOption(ListSection(pszPlatform), "Active System", "");
    int fMarked = 0;
    for (const auto& pConv : m_conversations) {
        if (PlatformOf(*pConv) != pszPlatform) continue;
        pConv->m_fActive = pConv->sSystem() == strActive ? 1 : 0;
        fMarked |= pConv->m_fActive;
    }
    // An active system that is not listed is added.
    if (!fMarked)
        if (RyConversation* pConv = pkAddSystem(strActive, pszPlatform, 1)) MakeActive(pConv);
}

void RyConversationManager::MakeActive(RyConversation* pConv)
{
    const RyString strPlatform = PlatformOf(*pConv);
    RyWriteBuildKey(ListSection(strPlatform), "Active System", pConv->sSystem());
    // Without a build file nothing is recorded: the flag is set here.
    for (const auto& p : m_conversations)
        if (PlatformOf(*p) == strPlatform) p->m_fActive = p.get() == pConv ? 1 : 0;
    if (pConv->cSystemType() == 'A')
        if (JnBuildOptions* pOptions = pkLoadedBuildOptions()) {
            const RyString strSection = pConv->pkGetRemoteInfo()->sGetBuildSection();
            pOptions->SetJobDesc(pszGetBuildOption(strSection, "jobdesc", "TARN"));
            pOptions->SetJobDescLib(pszGetBuildOption(strSection, "jobdesclib", "TARN721"));
        }
}

RyConversation* RyConversationManager::pkGetConversation(int cSystemType)
{
    RyConversation* pFirst = nullptr;
    for (const auto& pConv : m_conversations) {
        if (pConv->cSystemType() != cSystemType) continue;
        if (pConv->fActive()) return pConv.get();
        if (!pFirst) pFirst = pConv.get();
    }
    if (!pFirst) {
        const char* pszPlatform = cSystemType == 'A'   ? "AS400"
                                  : cSystemType == 'U' ? "HPUX"
                                  : cSystemType == 'N' ? "WINNT"
                                                       : nullptr;
        if (pszPlatform) pFirst = pkAddSystem("", pszPlatform, 1);
    }
    if (!pFirst) {
        ErrorLog(kMsgNoDefaultConversation);
        return nullptr;
    }
    MakeActive(pFirst);
    return pFirst;
}

RyConversation* RyConversationManager::pkConnect(int cSystemType)
{
    RyConversation* pConv = pkGetConversation(cSystemType);
    return pConv && pConv->fConnect() ? pConv : nullptr;
}

RyConversation* RyConversationManager::pkFindConversation(const char* pszSystem, const char* pszPlatform)
{
    for (const auto& pConv : m_conversations)
        if (pConv->sSystem() == (pszSystem ? pszSystem : "") && PlatformOf(*pConv) == (pszPlatform ? pszPlatform : ""))
            return pConv.get();
    return nullptr;
}

RyConversation* RyConversationManager::pkAddSystem(const char* pszSystem, const char* pszPlatform, int fSave)
{
    RyConversation* pConv = pkCreateConversation(pszPlatform, pszSystem ? pszSystem : "");
    if (pConv && fSave) {
        const RyString strSection = ListSection(pszPlatform);
        const int n = iSystemCount(pszPlatform) + 1;
        RyWriteBuildKey(strSection, "System Count", std::to_string(n).c_str());
        RyWriteBuildKey(strSection, SystemKey(n), pszSystem ? pszSystem : "");
    }
    return pConv;
}

int RyConversationManager::fRemoveSystem(RyConversation* pConv, int fDeleteSettings)
{
    if (!pConv) return 0;
    std::unique_ptr<RyConversation> pOwned;
    for (auto it = m_conversations.begin(); it != m_conversations.end(); ++it)
        if (it->get() == pConv) {
            pOwned = std::move(*it);
            m_conversations.erase(it);
            break;
        }
    RyRemoteCfgInfo* pInfo = pConv->pkGetRemoteInfo();
    if (!fDeleteSettings || !pInfo) return 1;
    RyWriteBuildKey(pInfo->sGetBuildSection(), nullptr, nullptr);
    RyWriteBuildKey(pInfo->sGetConfigSection(), nullptr, nullptr);
    if (!pInfo->sGetDatabaseSection().IsEmpty()) RyWriteBuildKey(pInfo->sGetDatabaseSection(), nullptr, nullptr);
    const RyString strPlatform = pInfo->sGetPlatformName();
    const RyString strSection = ListSection(strPlatform);
    int n = iSystemCount(strPlatform);
    for (int i = 1; i <= n; ++i) {
        const RyString strEntry = pszGetBuildOption(strSection, SystemKey(i), "");
        if (strEntry.IsEmpty() || strEntry != pConv->sSystem()) continue;
        // The later entries move one number down; the one moved here is not looked at again.
        for (int j = i; j < n; ++j)
            RyWriteBuildKey(strSection, SystemKey(j), pszGetBuildOption(strSection, SystemKey(j + 1), ""));
        RyWriteBuildKey(strSection, SystemKey(n), nullptr);
        --n;
        RyWriteBuildKey(strSection, "System Count", std::to_string(n).c_str());
    }
    // An active system that names the removed one would bring it back at the next load.
    if (RyString(pszGetBuildOption(strSection, "Active System", "")) == pConv->sSystem())
        RyWriteBuildKey(strSection, "Active System", nullptr);
    return 1;
}

void RyConversationManager::SetActiveSystem(const char* pszSystem, const char* pszPlatform)
{
    if (RyConversation* pConv = pkFindConversation(pszSystem, pszPlatform)) MakeActive(pConv);
}

RyConversationManager* pkGetConversationManager(int hOwnerWnd)
{
    if (s_pManager) {
        if (!(s_pManager->m_strLoadedFile == JnBuildFilePath())) s_pManager->ReloadSystems();
        return s_pManager;
    }
    s_pManager = new RyConversationManager(hOwnerWnd);
    // A failed start leaves the names it could get; the manager is used as it is.
    s_pManager->fInit();
    return s_pManager;
}

int fHaveConversationManager() { return s_pManager != nullptr; }

void ReleaseConversations()
{
    delete s_pManager;
    s_pManager = nullptr;
}
