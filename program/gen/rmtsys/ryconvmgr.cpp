// The host conversation manager.
#include "program/gen/rmtsys/ryconvmgr.h"

#include "platform/ryutil/rydefault.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>

namespace {
// Windows keeps at most 15 characters of both names.
constexpr int kNameMax = 15;

RyConversationManager* s_pManager = nullptr;

RyString Cut(const char* psz)
{
    RyString str(psz);
    return str.GetLength() > kNameMax ? str.Left(kNameMax) : str;
}
} // namespace

RyConversationManager::RyConversationManager(int hOwnerWnd) : m_hOwnerWnd(hOwnerWnd) {}

int RyConversationManager::fInit()
{
    char szHost[256] = "";
    if (gethostname(szHost, sizeof szHost - 1) != 0) *szHost = '\0';
    szHost[sizeof szHost - 1] = '\0';
    // The network name is the host name's first label.
    if (char* pDot = std::strchr(szHost, '.')) *pDot = '\0';
    if (!*szHost) {
        AskComputerName();
        return 0;
    }
    m_strComputer = RyString("\\\\") + Cut(szHost);
    const char* pszUser = nullptr;
    if (const passwd* pPw = getpwuid(geteuid())) pszUser = pPw->pw_name;
    if (!pszUser || !*pszUser) pszUser = getenv("USER");
    if (!pszUser || !*pszUser) {
        m_strUser.Empty();
        return 0;
    }
    m_strUser = Cut(pszUser);
    m_strUser.MakeUpper();
    return 1;
}

void RyConversationManager::AskComputerName()
{
    char szName[kNameMax + 1] = "";
    GetDefault("Network information", "Computer name", "", szName, sizeof szName);
    m_strComputer = RyString("\\\\") + szName;
    m_strUser.Empty();
}

RyConversation* RyConversationManager::pkGetConversation(int) { return nullptr; }

RyConversation* RyConversationManager::pkConnect(int cSystemType) { return pkGetConversation(cSystemType); }

RyConversationManager* pkGetConversationManager(int hOwnerWnd)
{
    if (s_pManager) return s_pManager;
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
