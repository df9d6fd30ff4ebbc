// The Java build server's conversation.
#include "program/gen/rmtsys/ryjavaconv.h"

#include "program/gen/rmtsys/ryas400conv.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/remotesystems.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
std::string TrimRight(std::string str)
{
    while (!str.empty() && std::isspace(static_cast<unsigned char>(str.back()))) str.pop_back();
    return str;
}
} // namespace

RyJavaTcpipConversation::RyJavaTcpipConversation(const RyString& strSystem) : RyTcpipConversation(strSystem, 'J') {}

RyJavaTcpipConversation::~RyJavaTcpipConversation() { Disconnect(); }

RyRemoteJavaInfo* RyJavaTcpipConversation::pkJavaInfo() const
{
    return static_cast<RyRemoteJavaInfo*>(pkGetRemoteInfo());
}

int RyJavaTcpipConversation::fConnect()
{
    if (m_fConnected && fLinkAlive()) return 1;
    // A link the host closed is opened once afresh with the configuration's login.
    const int fReconnect = m_fConnected;
    if (fReconnect) LinkBroken();
    if (!fLoadTransport()) {
        RyReportConvAlloc(RyResText(kTxtTcpipNoStart));
        return 0;
    }
    // The settings afresh: a changed port makes a new configuration object.
    if (RyRemoteJavaInfo(sSystem()).iGetJavaPort() != pkJavaInfo()->iGetJavaPort()) RereadRemoteInfo();
    BeforeConnect();
    std::string strHost = TrimRight(pkJavaInfo()->sGetSystemName().c_str());
    for (char& c : strHost) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto usPort = static_cast<uint16_t>(pkJavaInfo()->iGetJavaPort());
    if (pkJavaInfo()->sGetUser().IsEmpty() || pkJavaInfo()->sGetPassword().IsEmpty())
        if (!fRyAskLogin(this)) return 0;
    for (;;) {
        const int iResult = iLogin(strHost.c_str(), usPort);
        if (iResult == kLoggedIn) break;
        if (iResult == kLoginFailed) {
            RyReportConvAlloc(RyResText(kTxtTcpipNoRemoteProgram));
            return 0;
        }
        if (fReconnect || !fRyAskLogin(this)) return 0;
    }
    m_fConnected = 1;
    return 1;
}

int RyJavaTcpipConversation::iLogin(const char* pszHost, uint16_t usPort)
{
    if (!fOpenLink(pszHost, usPort)) return kLoginFailed;
    if (!fRySendAgentLogin(Link(), pkJavaInfo()->sGetUser(), pkJavaInfo()->sGetPassword())) {
        CloseLink();
        return kLoginFailed;
    }
    std::string strLine;
    const int iStatus = iReadStatusLine(strLine);
    if (iStatus != 1) {
        CloseLink();
        if (iStatus < 0) return kLoginFailed;
        RyReportHostText(strLine.c_str());
        return kLoginRejected;
    }
    char szVersion[32];
    RyGetVersionJva(szVersion);
    if (!SendText(szVersion, 0) || !fReadStatus() || !SendText(kOpen, 0) || !fReadStatus()) {
        CloseLink();
        return kLoginFailed;
    }
    return kLoggedIn;
}

void RyJavaTcpipConversation::Disconnect()
{
    if (Link().fOpen() && m_fConnected && SendText(kClose, 0)) fReadStatus();
    RyTcpipConversation::Disconnect();
}

int RyJavaTcpipConversation::SendText(const char* pszText, int /*iLen*/)
{
    const char* psz = pszText ? pszText : "";
    if (Link().fSend(psz, static_cast<int>(std::strlen(psz)))) return 1;
    LinkBroken();
    return 0;
}

int RyJavaTcpipConversation::fReadStatus()
{
    std::string strLine;
    const int iStatus = iReadStatusLine(strLine);
    if (iStatus < 0) return 0;
    if (iStatus == 0) {
        RyGetModalService()->MessageBox(strLine.c_str(), szName(), MB_OK | MB_ICONSTOP, nullptr);
        return 0;
    }
    return 1;
}

int RyJavaTcpipConversation::fSend(const void* pSrc, int iLen, const char* pszProgram)
{
    if (!m_fConnected || iLen < 0) return 0;
    if (!SendText(pszProgram, 0) || !fReadStatus()) return 0;
    if (iLen == 0) return 1;
    if (!pAllocMessage(iLen)) return 0;
    std::memcpy(pGetData(), pSrc, static_cast<size_t>(iLen));
    return fSendBuffer();
}

int RyJavaTcpipConversation::fReceiveBuffer()
{
    // The data connection alone; a wait that reached the limit is the socket's error.
    const int iRead = Link().iRecvAll(pBuffer(), iBufferLen());
    if (iRead == iBufferLen()) return 1;
    LinkBroken();
    char sz[128];
    if (iRead == RyHostLink::kTimedOut || iRead == RyHostLink::kFailed) {
        std::snprintf(sz, sizeof sz, RyResText(kTxtTcpipSocketError), iRead == RyHostLink::kTimedOut ? ETIMEDOUT : EIO);
        RyReportConvAlloc(sz);
    } else {
        RyReportConvAlloc(RyResText(kTxtTcpipShortRead));
    }
    return 0;
}
