// The conversation base: the message buffer and its record header.
#include "program/gen/rmtsys/ryconversation.h"

#include <cstring>

RyConversation::RyConversation(const RyString& strSystem, int cSystemType)
    : m_iProtocol(cSystemType == 'N' ? kRpc : kTcpip), m_strSystem(strSystem), m_cSystemType(cSystemType)
{
    switch (cSystemType) {
    case 'A': m_pInfo = std::make_unique<RyRemoteAS400Info>(strSystem); break;
    case 'N': m_pInfo = std::make_unique<RyRemoteWinNTInfo>(strSystem); break;
    case 'U': m_pInfo = std::make_unique<RyRemoteHPUXInfo>(strSystem); break;
    case 'J': m_pInfo = std::make_unique<RyRemoteJavaInfo>(strSystem); break;
    default: break;
    }
    fCreateRemoteInfo();
}

RyConversation::~RyConversation() = default;

void RyConversation::RereadRemoteInfo()
{
    m_pInfo.reset();
    switch (m_cSystemType) {
    case 'A': m_pInfo = std::make_unique<RyRemoteAS400Info>(m_strSystem); break;
    case 'N': m_pInfo = std::make_unique<RyRemoteWinNTInfo>(m_strSystem); break;
    case 'U': m_pInfo = std::make_unique<RyRemoteHPUXInfo>(m_strSystem); break;
    case 'J': m_pInfo = std::make_unique<RyRemoteJavaInfo>(m_strSystem); break;
    default: break;
    }
    fCreateRemoteInfo();
}

int RyConversation::fCreateRemoteInfo()
{
    m_strName = m_pInfo ? m_pInfo->sGetSystemName().c_str() : m_strSystem.c_str();
    if (m_strName.size() > kNameMax) m_strName.resize(kNameMax);
    return 1;
}

unsigned char* RyConversation::pResizeBuffer(int iLen)
{
    FreeBuffer();
    if (iLen < 0) return nullptr;
    m_buffer.assign(static_cast<size_t>(iLen), 0);
    return pBuffer();
}

unsigned char* RyConversation::pAllocBuffer(int iLen) { return iLen < 0 ? nullptr : pResizeBuffer(iLen + 4); }

unsigned char* RyConversation::pAllocMessage(int iLen)
{
    unsigned char* p = pAllocBuffer(iLen);
    if (p) WriteRecordHeader();
    return p;
}

void RyConversation::WriteRecordHeader()
{
    if (m_buffer.size() < 4) return;
    const auto uLen = static_cast<unsigned>(m_buffer.size());
    m_buffer[0] = static_cast<unsigned char>(uLen >> 8);
    m_buffer[1] = static_cast<unsigned char>(uLen);
    m_buffer[2] = 0x12;
    m_buffer[3] = 0xFF;
}

unsigned char* RyConversation::pGetData() { return m_buffer.size() < 4 ? nullptr : m_buffer.data() + 4; }

int RyConversation::fReceive(void* pDst, int iLen)
{
    if (iLen < 0 || !pAllocBuffer(iLen) || !fReceiveBuffer()) return 0;
    if (iLen > 0) std::memcpy(pDst, pGetData(), static_cast<size_t>(iLen));
    return 1;
}

int RyConversation::fSend(const void* pSrc, int iLen, const char* /*pszProgram*/)
{
    if (iLen < 0 || !pAllocMessage(iLen)) return 0;
    if (iLen > 0) std::memcpy(pGetData(), pSrc, static_cast<size_t>(iLen));
    return fSendBuffer();
}
