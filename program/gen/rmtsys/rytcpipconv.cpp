// The TCP/IP transport of the host conversations.
#include "program/gen/rmtsys/rytcpipconv.h"

#include "program/gen/rmtsys/ryrpcall.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"
#include "resources/ids/remotesystems.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Carries a host conversation over one TLS link: iRyOpenAgentLink connects, has the certificate
// matched against the profile and sends the hello, sockLogin adds the login fields, and fSend and
// fReceiveBuffer then move whole buffers. A failure in fSendBuffer, fReceiveBuffer or iReadByte
// goes through LinkBroken, which closes the link and clears m_fConnected, so fSend refuses until a
// derived class connects again. s_iLive counts the live objects, and the destructor that brings it
// to 0 calls fUnloadTransport.
int s_iLive = 0;

// The longest status line kept, and how far a line is read before the rest is left.
constexpr size_t kLineMax = 255;
constexpr size_t kLineReadMax = 64 * 1024;

std::string FormatNumber(int iId, int i)
{
    char sz[256];
    std::snprintf(sz, sizeof sz, RyResText(iId), i);
    return sz;
}

std::string Lower(std::string str)
{
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}
} // namespace

void RyReportConvAlloc(const char* pszReason) { RaiseError(kMsgRemoteConvAlloc, 0, pszReason); }

void RyReportHostText(const char* pszText) { ErrorLog(kMsgBuildExpansion, pszText); }

int fValidHostName(const char* pszHost)
{
    if (!pszHost || !*pszHost || std::strlen(pszHost) > 253) return 0;
    for (const char* p = pszHost; *p; ++p)
        if (!(std::isalnum(static_cast<unsigned char>(*p)) || *p == '.' || *p == '-' || *p == '_' || *p == ':'))
            return 0;
    // A leading '-' is refused because the HP-UX conversation passes the name to ssh as an
    // argument, where it would read as an option.
    return pszHost[0] != '-' ? 1 : 0;
}

RyTcpipConversation::RyTcpipConversation(const RyString& strSystem, int cSystemType)
    : RyConversation(strSystem, cSystemType)
{
    m_iProtocol = kTcpip;
    ++s_iLive;
}

RyTcpipConversation::~RyTcpipConversation()
{
    // Inside a destructor the call reaches this class's Disconnect, not an override, so a derived
    // class with resources of its own must release them in its own destructor.
    Disconnect();
    if (--s_iLive == 0) fUnloadTransport();
}

int RyTcpipConversation::iLiveConversations() { return s_iLive; }

int RyTcpipConversation::iWaitLimitMs()
{
    const int iSeconds = GetDefault("Network information", "Wait Limit", 60);
    // Held to 1 to 3600 seconds: 0 gives 1000 ms and 5000 gives 3600000 ms, which still fits an
    // int.
    return (iSeconds < 1 ? 1 : iSeconds > 3600 ? 3600 : iSeconds) * 1000;
}

unsigned char* RyTcpipConversation::pAllocBuffer(int iLen) { return pResizeBuffer(iLen); }

unsigned char* RyTcpipConversation::pAllocMessage(int iLen) { return pAllocBuffer(iLen); }

int RyTcpipConversation::fSendBuffer()
{
    if (iBufferLen() == 0) return 1;
    if (!m_link.fSend(pBuffer(), iBufferLen())) {
        LinkBroken();
        RyReportConvAlloc(FormatNumber(kTxtTcpipSendError, EPIPE).c_str());
        return 0;
    }
    return 1;
}

int RyTcpipConversation::fReceiveBuffer()
{
    // Reads exactly the length the buffer was last given, so the caller sizes it first; anything
    // less ends the conversation.
    const int iRead = m_link.iRecvAll(pBuffer(), iBufferLen());
    if (iRead == iBufferLen()) return 1;
    LinkBroken();
    if (iRead == RyHostLink::kClosed)
        RyReportConvAlloc(RyResText(kTxtTcpipShortRead));
    else if (iRead == RyHostLink::kTimedOut)
        RyReportConvAlloc(FormatNumber(kTxtTcpipSocketError, ETIMEDOUT).c_str());
    else
        RyReportConvAlloc(FormatNumber(kTxtTcpipReceiveError, EIO).c_str());
    return 0;
}

void RyTcpipConversation::Disconnect()
{
    if (m_fConnected) {
        m_fConnected = 0;
        FreeBuffer();
    }
    // Done even when not connected: a login under way has an open link before m_fConnected is set.
    CloseLink();
}

void RyTcpipConversation::CloseLink() { m_link.Close(); }

void RyTcpipConversation::LinkBroken()
{
    // Unlike Disconnect this keeps the buffer and is not virtual, so the HP-UX conversation can
    // still read ssh's error output after a failure.
    m_fConnected = 0;
    CloseLink();
}

int RyTcpipConversation::fSend(const void* pSrc, int iLen, const char* /*pszProgram*/)
{
    if (!m_fConnected || iLen < 0 || (!pAllocMessage(iLen) && iLen > 0)) return 0;
    if (iLen > 0) std::memcpy(pGetData(), pSrc, static_cast<size_t>(iLen));
    // Comes after the copy and before the send, so an override can fill in the header of a
    // finished message.
    WriteRecordHeader();
    return fSendBuffer();
}

void RyTcpipConversation::ToHost(const char* pszSrc, unsigned char* pDst, int iLen)
{
    if (iLen > 0) std::memcpy(pDst, pszSrc, static_cast<size_t>(iLen));
}

void RyTcpipConversation::FromHost(const unsigned char* pSrc, char* pDst, int iLen)
{
    if (iLen > 0) std::memcpy(pDst, pSrc, static_cast<size_t>(iLen));
}

int RyTcpipConversation::fCheckVersion()
{
    RyString strProduct, strProgram;
    RyGetVersion(strProduct);
    RyGetVersionLibChk(strProgram);
    constexpr int kBlockLen = 17;
    char block[kBlockLen] = {};
    block[0] = '0';
    block[2] = ' ';
    RyRemoteProgramCall call(this, strProgram.c_str());
    if (!call.fCall(block, kBlockLen, 1, 0)) {
        ErrorLog(kMsgRemoteConvError);
        return 0;
    }
    // atoi needs a terminated string; a flag of '1' to '9' ends the check here with nothing
    // logged.
    const char szFlag[2] = {block[0], 0};
    if (std::atoi(szFlag) != 0) return 0;
    // Characters 2 to 11: the host's version, up to a zero byte.
    std::string strHost(block + 1, 10);
    // c_str() stops at the first zero, so '7' '2' '1' and seven zero bytes shrink from 10
    // characters to 3; uncut, the comparison would include the zeros and fail.
    strHost.resize(std::strlen(strHost.c_str()));
    for (char& c : strHost) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (strHost == strProduct.c_str()) return 1;
    ErrorLog(kMsgHostVersionMismatch, strProduct.c_str(), strHost.c_str());
    return 0;
}

int RyTcpipConversation::sockLogin(const char* pszHost, uint16_t usPort, const char* pszField1, const char* pszField2,
                                   const char* pszField3)
{
    if (!fOpenLink(pszHost, usPort)) return 0;
    for (const char* psz : {pszField1, pszField2, pszField3})
        if (!SendText(psz, 10)) {
            CloseLink();
            return 0;
        }
    if (!fReadStatus()) {
        CloseLink();
        return 0;
    }
    return 1;
}

namespace {
// Whether the certificate is trusted; fAsked tells whether the user was asked.
int fCheckCertificate(const std::string& strHost, uint16_t usPort, const std::string& strFingerprint, int& fAsked)
{
    // Host names that differ only by case share one entry: "HostA" and port 4000 give
    // "hosta:4000".
    const std::string strKey = Lower(strHost) + ":" + std::to_string(usPort);
    char szTrusted[128] = "";
    GetDefault("Host Certificates", strKey.c_str(), "", szTrusted);
    char szText[1024];
    if (*szTrusted) {
        // Only the stored value is lowered, so an entry typed in capitals still matches a
        // lower-case fingerprint. A different one is refused without a question until the entry is
        // changed or removed.
        if (strFingerprint == Lower(szTrusted)) return 1;
        std::snprintf(szText, sizeof szText, RyResText(kTxtHostCertificateChanged), strHost.c_str(), usPort, szTrusted,
                      strFingerprint.c_str());
        RyReportHostText(szText);
        return 0;
    }
    // Nobody can be asked in a batch or an automation call: an unknown certificate is refused.
    RyModalService* pService = RyGetModalService();
    int fTrusted = 0;
    if (!dynamic_cast<RyUnattendedModalService*>(pService)) {
        fAsked = 1;
        std::snprintf(szText, sizeof szText, RyResText(kTxtHostCertificateQuestion), strHost.c_str(), usPort,
                      strFingerprint.c_str());
        fTrusted = pService->MessageBox(szText, RyResText(kTxtHostCertificateCaption), MB_YESNO | MB_ICONQUESTION,
                                        nullptr) == IDYES;
    }
    if (!fTrusted) {
        std::snprintf(szText, sizeof szText, RyResText(kTxtHostCertificateRefused), strHost.c_str(), usPort,
                      strFingerprint.c_str());
        RyReportHostText(szText);
        return 0;
    }
    // Must be stored before returning, as the second link looks it up and then passes without a
    // question.
    SetDefault("Host Certificates", strKey.c_str(), strFingerprint.c_str());
    return 1;
}
} // namespace

int iRyOpenAgentLink(RyHostLink& link, const char* pszHost, uint16_t usPort, int cKind)
{
    link.Close();
    link.SetWaitLimit(RyTcpipConversation::iWaitLimitMs());
    if (!fValidHostName(pszHost)) return kRyLinkNoConnection;
    const std::string strHost = pszHost;
    int fAsked = 0;
    // Twice at most: the second link finds the certificate the user has just trusted.
    for (int iTry = 0; iTry < 2; ++iTry) {
        if (!link.fConnect(pszHost, usPort)) return kRyLinkNoConnection;
        int fCertificateRefused = 0;
        fAsked = 0;
        if (!link.fStartClientTls([&](const std::string& strFingerprint) {
                const int fOk = fCheckCertificate(strHost, usPort, strFingerprint, fAsked);
                // Tells a refused certificate, already logged by the check, from a TLS failure,
                // which is logged below.
                fCertificateRefused = !fOk;
                return fOk;
            })) {
            if (!fCertificateRefused) {
                char szText[1024];
                std::snprintf(szText, sizeof szText, RyResText(kTxtHostNoTls), pszHost, usPort, link.sError().c_str());
                RyReportHostText(szText);
            }
            link.Close();
            return kRyLinkRefused;
        }
        // With an unknown certificate the first pass asks and closes; the second finds the entry,
        // leaves fAsked 0 and keeps its link.
        if (!fAsked) break;
        link.Close();
    }
    if (fAsked) return kRyLinkBroken;
    unsigned char hello[kRyHelloSize] = {};
    std::memcpy(hello, kRyHelloMagic, 4);
    hello[4] = static_cast<unsigned char>(cKind);
    hello[5] = kRyHelloVersion;
    if (!link.fSend(hello, kRyHelloSize)) {
        link.Close();
        return kRyLinkBroken;
    }
    return kRyLinkOpen;
}

int fRySendAgentLogin(RyHostLink& link, const RyString& strUser, const RyString& strPassword)
{
    std::string strRecord;
    for (const RyString* p : {&strUser, &strPassword}) {
        // The length has to fit one byte, so 255 characters are the most sent: "ann" goes as 3,
        // 'a', 'n', 'n', and a text of 300 loses its last 45.
        const std::string str(p->c_str(), static_cast<size_t>(std::min(p->GetLength(), 255)));
        strRecord += static_cast<char>(str.size());
        strRecord += str;
    }
    const int fSent = link.fSend(strRecord.data(), static_cast<int>(strRecord.size()));
    // explicit_bzero is not optimized away as a memset before destruction could be; the send
    // result is kept first, so the record is wiped either way.
    explicit_bzero(strRecord.data(), strRecord.size());
    return fSent;
}

int RyTcpipConversation::fOpenLink(const char* pszHost, uint16_t usPort)
{
    switch (iRyOpenAgentLink(m_link, pszHost, usPort, cSystemType())) {
    case kRyLinkOpen: return 1;
    case kRyLinkNoConnection: RyReportHostText(RyResText(kTxtTcpipNoConnect)); return 0;
    case kRyLinkBroken: RyReportConvAlloc(FormatNumber(kTxtTcpipSendError, EPIPE).c_str()); return 0;
    default: return 0;
    }
}

int RyTcpipConversation::iReadByte()
{
    unsigned char b = 0;
    if (m_link.iRecv(&b, 1) == 1) return b;
    LinkBroken();
    return -1;
}

int RyTcpipConversation::iReadStatusLine(std::string& strLine)
{
    strLine.clear();
    const int iFirst = iReadByte();
    if (iFirst < 0) return -1;
    if (iFirst == 0) return 1;
    size_t nRead = 0;
    for (int b = iFirst; b > 0 && b != '\n' && b != '\r' && nRead < kLineReadMax; b = iReadByte(), ++nRead)
        if (strLine.size() < kLineMax) strLine += static_cast<char>(b);
    return 0;
}
