// The AS/400 conversation.
#include "program/gen/rmtsys/ryas400conv.h"

#include "program/gen/rmtsys/ryrpcall.h"

#include "platform/ryhost/rycodepage.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryhost/rypwscramble.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/remotesystems.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace {
int s_iLive = 0;
RyLoginAsker s_pfnAsker = nullptr;

// Sent at the start of every login.
constexpr char kLoginTag[] = "          061010000";
constexpr int kTextBlock = 320;
constexpr int kPasswordBlock = 160;

std::string TrimRight(std::string str)
{
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return str;
}
} // namespace

RyLoginAsker RySetLoginAsker(RyLoginAsker pfnAsker)
{
    const RyLoginAsker pfnPrevious = s_pfnAsker;
    s_pfnAsker = pfnAsker;
    return pfnPrevious;
}

int fRyAskLogin(RyConversation* pkConversation) { return s_pfnAsker && s_pfnAsker(pkConversation) ? 1 : 0; }

RyAS400TcpipConversation::RyAS400TcpipConversation(const RyString& strSystem) : RyTcpipConversation(strSystem, 'A')
{
    ++s_iLive;
}

RyAS400TcpipConversation::~RyAS400TcpipConversation() { --s_iLive; }

int RyAS400TcpipConversation::iLiveConversations() { return s_iLive; }

RyRemoteAS400Info* RyAS400TcpipConversation::pkAS400Info() const
{
    return static_cast<RyRemoteAS400Info*>(pkGetRemoteInfo());
}

void RyAS400TcpipConversation::LoadTables()
{
    const int iEntry = pkAS400Info() ? pkAS400Info()->iGetCodePage() : kRyDefaultCodePageEntry;
    const RyCodePageEntry* pEntry = pRyFindCodePage(iEntry);
    if (!m_text.fLoad(iEntry) && pEntry) {
        const std::string strText = std::string(RyResText(kTxtTranslationTableError)) + pEntry->pszHostToWorkstation +
                                    " " + pEntry->pszWorkstationToHost;
        RyReportHostText(strText.c_str());
    }
}

int RyAS400TcpipConversation::fLoadTransport()
{
    if (!RyTcpipConversation::fLoadTransport()) return 0;
    LoadTables();
    return 1;
}

void RyAS400TcpipConversation::ToHost(const char* pszSrc, unsigned char* pDst, int iLen)
{
    const int iEntry = pkAS400Info() ? pkAS400Info()->iGetCodePage() : kRyDefaultCodePageEntry;
    if (m_text.lEntry() != iEntry) LoadTables();
    m_text.ToHost(pszSrc, pDst, iLen);
}

void RyAS400TcpipConversation::FromHost(const unsigned char* pSrc, char* pDst, int iLen)
{
    m_text.FromHost(pSrc, pDst, iLen);
}

std::string RyAS400TcpipConversation::ScrambledForHost(const RyString& strClear)
{
    if (strClear.IsEmpty()) return std::string();
    unsigned char block[kPasswordBlock + 1] = {};
    const int iLen = std::min(strClear.GetLength(), kRyScrambleMax);
    ToHost(strClear.c_str(), block, iLen);
    block[iLen] = 0;
    RyString strText;
    ScramblePassword(strText, reinterpret_cast<const char*>(block));
    explicit_bzero(block, sizeof block);
    return strText.c_str();
}

int RyAS400TcpipConversation::fAskLogin(RyString& strUser, RyString& strPasswordText)
{
    if (!s_pfnAsker || !s_pfnAsker(this)) return 0;
    strUser = pkAS400Info()->sGetUser();
    strPasswordText = RyString(ScrambledForHost(pkAS400Info()->sGetPassword()).c_str());
    return 1;
}

int RyAS400TcpipConversation::fConnect()
{
    if (m_fConnected && fLinkAlive()) return 1;
    // A link the host closed (a restart, its idle limit) is opened once afresh with the
    // configuration's login; nobody is asked again.
    const int fReconnect = m_fConnected;
    if (fReconnect) LinkBroken();
    if (!fLoadTransport()) return 0;
    RyRemoteAS400Info* pInfo = pkAS400Info();
    const auto usPort = static_cast<uint16_t>(pInfo->iGetPortNumber());
    BeforeConnect();
    const std::string strHost = TrimRight(std::string(pInfo->sGetSystemName().c_str()));
    std::string strLowerHost;
    for (const char c : strHost) strLowerHost += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A system without a host name that can be looked up asks for no login.
    if (!fValidHostName(strLowerHost.c_str())) {
        RyReportHostText(RyResText(kTxtTcpipNoConnect));
        return 0;
    }
    RyString strUser = pInfo->sGetUser();
    std::string strPasswordText = ScrambledForHost(pInfo->sGetPassword());
    if (strUser.IsEmpty() || strPasswordText.empty()) {
        RyString strText;
        if (!fAskLogin(strUser, strText)) return 0;
        strPasswordText = strText.c_str();
    }
    for (;;) {
        const int iResult = iLogin(strLowerHost.c_str(), usPort, strUser.c_str(), strPasswordText);
        explicit_bzero(strPasswordText.data(), strPasswordText.size());
        if (iResult == kLoggedIn) break;
        if (iResult == kLoginFailed) {
            RyReportConvAlloc(RyResText(kTxtTcpipNoRemoteProgram));
            return 0;
        }
        if (fReconnect) return 0;
        RyString strText;
        if (!fAskLogin(strUser, strText)) return 0;
        strPasswordText = strText.c_str();
    }
    m_fConnected = 1;
    if (!fCheckVersion()) {
        m_fConnected = 0;
        CloseLink();
        return 0;
    }
    return 1;
}

int RyAS400TcpipConversation::iLogin(const char* pszHost, uint16_t usPort, const char* pszUser,
                                     const std::string& strPasswordText)
{
    if (!fOpenLink(pszHost, usPort)) return kLoginFailed;
    const int iFirst = iReadByte();
    if (iFirst >= 0) m_fSingleConnection = iFirst == 0 ? 1 : 0;
    std::string strFirst(strPasswordText.substr(0, std::min<size_t>(kTextBlock, strPasswordText.size())));
    std::string strSecond(strPasswordText.size() > kTextBlock ? strPasswordText.substr(kTextBlock) : std::string());
    const int fSent = SendText(kLoginTag, 19) && SendText(pszUser, 10) && SendText(strFirst.c_str(), kTextBlock) &&
                      SendText(strSecond.c_str(), kTextBlock) && SendText("", 1) && SendText("", 1) && SendText("", 1);
    explicit_bzero(strFirst.data(), strFirst.size());
    explicit_bzero(strSecond.data(), strSecond.size());
    if (!fSent) {
        CloseLink();
        return kLoginFailed;
    }
    if (!fReadStatus()) {
        CloseLink();
        return kLoginRejected;
    }
    // A host that would connect back (a first byte other than zero) is not served: no
    // callback channels are opened.
    if (!m_fSingleConnection && !fOpenCallbackChannels()) {
        CloseLink();
        return kLoginFailed;
    }
    if (!fReadStatus()) {
        CloseLink();
        return kLoginFailed;
    }
    return kLoggedIn;
}

int RyAS400TcpipConversation::SendText(const char* pszText, int iLen)
{
    if (!pszText) return 1;
    unsigned char block[kTextBlock] = {};
    const std::string strUpper = RyHostUpper(pszText);
    ToHost(strUpper.c_str(), block, static_cast<int>(std::min<size_t>(strUpper.size(), kTextBlock)));
    const int fSent = Link().fSend(block, std::min(iLen, kTextBlock));
    explicit_bzero(block, sizeof block);
    if (!fSent) {
        LinkBroken();
        RyReportHostText(RyResText(kTxtEbcdicSendError));
    }
    return fSent;
}

void RyAS400TcpipConversation::ReportStatusLine(const std::string& strLine)
{
    std::vector<unsigned char> host(strLine.begin(), strLine.end());
    host.push_back(0);
    std::vector<char> text(host.size());
    FromHost(host.data(), text.data(), static_cast<int>(text.size()));
    RyReportHostText(text.data());
}

int RyAS400TcpipConversation::fReadStatus()
{
    std::string strLine;
    const int iStatus = iReadStatusLine(strLine);
    if (iStatus < 0) {
        RyReportHostText(RyResText(kTxtTcpipRecvFailure));
        return 0;
    }
    if (iStatus == 0) {
        ReportStatusLine(strLine);
        return 0;
    }
    return 1;
}

int RyAS400TcpipConversation::fCheckCallError()
{
    if (!m_fSingleConnection) return 1;
    return fReadStatus();
}

int RyAS400TcpipConversation::fCheckVersion()
{
    RyString strProduct;
    RyGetVersion(strProduct);
    char block[15];
    ToHost("0", reinterpret_cast<unsigned char*>(block), 1);
    for (int i = 1; i < 15; ++i) ToHost(" ", reinterpret_cast<unsigned char*>(block + i), 1);
    RyRemoteProgramCall call(this, "YJNRTVVERC");
    if (!call.fCall(block, 15, 1, 0)) {
        ErrorLog(kMsgRemoteConvError);
        RetrieveMessages();
        return 0;
    }
    char szFlag[2];
    FromHost(reinterpret_cast<const unsigned char*>(block), szFlag, 2);
    char szHost[15];
    FromHost(reinterpret_cast<const unsigned char*>(block + 1), szHost, 15);
    std::string strHost(szHost);
    if (strHost.size() > 10) strHost.resize(10);
    if (std::atoi(szFlag) != 0) return 0;
    strHost = RyHostUpper(TrimRight(strHost));
    if (strHost == strProduct.c_str()) return 1;
    ErrorLog(kMsgHostVersionMismatch, strProduct.c_str(), strHost.c_str());
    return 0;
}

void RyAS400TcpipConversation::RetrieveMessages()
{
    char block[141];
    ToHost("0", reinterpret_cast<unsigned char*>(block), 1);
    for (int i = 1; i < 141; ++i) ToHost(" ", reinterpret_cast<unsigned char*>(block + i), 1);
    RyRemoteProgramCall call(this, "YJNRTVMSGC");
    for (;;) {
        if (!call.fCall(block, 141, 1, 0)) {
            ErrorLog(kMsgRemoteMessagesError, szName());
            return;
        }
        char szFlag[2];
        FromHost(reinterpret_cast<const unsigned char*>(block), szFlag, 2);
        if (std::atoi(szFlag) != 0) return;
        char szText[141];
        FromHost(reinterpret_cast<const unsigned char*>(block + 1), szText, 141);
        RyReportHostText(TrimRight(szText).c_str());
    }
}
