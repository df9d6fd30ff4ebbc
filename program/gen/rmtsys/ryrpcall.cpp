// The remote program call.
#include "program/gen/rmtsys/ryrpcall.h"

#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryhost/ryhostproto.h"
#include "repository/utils/jnversion.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
constexpr int kNameLen = 20;
constexpr int kJobFieldLen = 10;
} // namespace

RyRemoteProgramCall::RyRemoteProgramCall(RyConversation* pkConversation, const char* pszProgram)
    : m_pkConversation(pkConversation), m_strProgram(pszProgram ? pszProgram : "")
{
}

std::string RyRemoteProgramCall::Header(int iLen, int iMode, int iReplyLen) const
{
    RyConversation* pConv = m_pkConversation;
    if (!pConv || pConv->cSystemType() == 'J') return std::string();
    const int fAS400 = pConv->cSystemType() == 'A';
    unsigned char header[kHeaderLen];
    std::memset(header, ' ', sizeof header);
    // The name's characters, a zero byte when it is shorter than the field, then blanks.
    char szName[kNameLen + 1];
    std::memset(szName, ' ', sizeof szName);
    const size_t nName = std::min<size_t>(m_strProgram.size(), kNameLen);
    std::memcpy(szName, m_strProgram.data(), nName);
    szName[nName] = 0;
    pConv->ToHost(szName, header, kNameLen);
    RyPutBE32(header + 20, static_cast<uint32_t>(iMode));
    RyPutBE32(header + 24, static_cast<uint32_t>(iLen));
    if (fAS400) {
        auto* pInfo = static_cast<RyRemoteAS400Info*>(pConv->pkGetRemoteInfo());
        const RyString fields[] = {pInfo ? pInfo->sGetUser() : RyString(),
                                   pInfo ? pInfo->sGetJobDescName() : RyString(),
                                   pInfo ? pInfo->sGetJobDescLib() : RyString()};
        for (int i = 0; i < 3; ++i) pConv->ToHost(fields[i].c_str(), header + 28 + kJobFieldLen * i, kJobFieldLen);
    }
    RyPutBE16(header + 58, 2);
    RyPutBE16(header + 60, static_cast<uint16_t>(iRyGetVersionNo()));
    RyPutBE16(header + 62, static_cast<uint16_t>(iRyGetReleaseNo()));
    RyPutBE16(header + 64, static_cast<uint16_t>(iRyGetLevelNo()));
    RyPutBE16(header + 66, 0);
    RyPutBE16(header + 68, 0);
    if (!fAS400 || pConv->iProtocol() != RyConversation::kTcpip)
        return std::string(reinterpret_cast<const char*>(header), kHeaderLen);
    unsigned char wide[kAS400HeaderLen];
    std::memcpy(wide, header, 24);
    RyPutBE32(wide + 24, static_cast<uint32_t>(iReplyLen));
    std::memcpy(wide + 28, header + 28, 42);
    wide[70] = wide[71] = 0;
    RyPutBE32(wide + 72, static_cast<uint32_t>(iLen));
    return std::string(reinterpret_cast<const char*>(wide), kAS400HeaderLen);
}

int RyRemoteProgramCall::fSendHeader(int iLen, int iMode, int iReplyLen)
{
    if (!m_pkConversation) return 0;
    if (m_pkConversation->cSystemType() == 'J') return 1;
    const std::string strHeader = Header(iLen, iMode, iReplyLen);
    return m_pkConversation->fSend(strHeader.data(), static_cast<int>(strHeader.size()), m_strProgram.c_str());
}

int RyRemoteProgramCall::fSendRequest(const char* pData, int iLen, int iMode, int iReplyLen)
{
    RyConversation* pConv = m_pkConversation;
    // A TCP/IP link frames nothing: the header and its block go out in one write, so the
    // host's delayed acknowledgement of the header holds nothing back.
    if (pConv->cSystemType() == 'J' || pConv->iProtocol() != RyConversation::kTcpip)
        return fSendHeader(iLen, iMode, iReplyLen) && pConv->fSend(pData, iLen, m_strProgram.c_str());
    std::string strRequest = Header(iLen, iMode, iReplyLen);
    strRequest.append(pData, static_cast<size_t>(iLen));
    const int fSent = pConv->fSend(strRequest.data(), static_cast<int>(strRequest.size()), m_strProgram.c_str());
    explicit_bzero(strRequest.data(), strRequest.size());
    return fSent;
}

int RyRemoteProgramCall::fCall(char* pData, int iLen, int iMode, int iReplyLen)
{
    if (!m_pkConversation || iLen < 0 || iReplyLen < 0) return 0;
    const int iAnswer = iReplyLen ? iReplyLen : iLen;
    const int fAS400Form =
        m_pkConversation->cSystemType() == 'A' && m_pkConversation->iProtocol() == RyConversation::kTcpip;
    // The answer comes back into the caller's block: one longer than it is never read.
    if (fAS400Form && iAnswer > iLen) return 0;
    if (!fSendRequest(pData, iLen, iMode, iAnswer)) return 0;
    if (!m_pkConversation->fCheckCallError()) return 0;
    if (fAS400Form) return m_pkConversation->fReceive(pData, iAnswer);
    std::vector<char> answer(static_cast<size_t>(iLen) + (m_pkConversation->iProtocol() ? 4 : 0));
    const int fReceived = m_pkConversation->fReceive(answer.data(), iLen);
    if (fReceived && iMode != 3 && iLen > 0) std::memcpy(pData, answer.data(), static_cast<size_t>(iLen));
    return fReceived;
}

int RyRemoteProgramCall::fCallNoReply(char* pData, int iLen, int iMode)
{
    if (!m_pkConversation || iLen < 0) return 0;
    return fSendRequest(pData, iLen, iMode, 0) && m_pkConversation->fCheckCallError() &&
                   m_pkConversation->fReadReplyStatus()
               ? 1
               : 0;
}
