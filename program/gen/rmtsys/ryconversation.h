// The host conversation of one remote build system: its name, its type letter ('A' AS/400,
// 'N' Windows NT, 'U' HP-UX, 'J' Java), whether it is its platform's active system, its
// configuration, and the operations every conversation offers in their slot order. The base
// frames a message with a 4-byte record header and transmits nothing itself.
#pragma once

#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class RyConversation {
public:
    // Protocol kinds.
    enum : int { kTcpip = 0, kRpc = 2 };
    // The longest name of the system a conversation keeps.
    static constexpr int kNameMax = 30;

    // The configuration of the type's class is read for the system (none for another letter).
    RyConversation(const RyString& strSystem, int cSystemType);
    RyConversation(const RyConversation&) = delete;
    RyConversation& operator=(const RyConversation&) = delete;

    // 1 to 8.
    virtual unsigned char* pAllocBuffer(int iLen);
    virtual unsigned char* pAllocMessage(int iLen);
    virtual void WriteRecordHeader();
    virtual unsigned char* pGetData();
    virtual int fSendBuffer() { return 0; }
    virtual int fReceiveBuffer() { return 0; }
    virtual int fLoadTransport() { return 0; }
    virtual void ReservedHook1() {}
    // 9.
    virtual ~RyConversation();
    // 10 to 23.
    virtual int fCreateRemoteInfo();
    // Connects to the system; 0 when it fails. The manager's plain conversations never
    // connect.
    virtual int fConnect() { return 0; }
    virtual void Disconnect() {}
    virtual int fCheckVersion() { return 0; }
    virtual RyRemoteCfgInfo* pkGetRemoteInfo() const { return m_pInfo.get(); }
    virtual void RetrieveMessages() {}
    virtual int fReceive(void* pDst, int iLen);
    virtual int fReadReplyStatus() { return 1; }
    virtual int fSend(const void* pSrc, int iLen, const char* pszProgram);
    virtual int iReservedHook2() { return 0; }
    virtual int fCheckCallError() { return 0; }
    virtual void ReservedHook3() {}
    virtual void ToHost(const char* /*pszSrc*/, unsigned char* /*pDst*/, int /*iLen*/) {}
    virtual void FromHost(const unsigned char* /*pSrc*/, char* /*pDst*/, int /*iLen*/) {}

    int fConnected() const { return m_fConnected; }
    const RyString& sSystem() const { return m_strSystem; }
    // The system's name as its configuration reports it; messages name the system by it.
    const char* szName() const { return m_strName.c_str(); }
    int cSystemType() const { return m_cSystemType; }
    int iProtocol() const { return m_iProtocol; }
    int fActive() const { return m_fActive; }
    int iBufferLen() const { return static_cast<int>(m_buffer.size()); }

protected:
    // The whole buffer, header included.
    unsigned char* pBuffer() { return m_buffer.empty() ? nullptr : m_buffer.data(); }
    void FreeBuffer() { std::vector<unsigned char>().swap(m_buffer); }
    // The buffer of exactly iLen bytes.
    unsigned char* pResizeBuffer(int iLen);
    // Drops the configuration object for one read afresh from the build file.
    void RereadRemoteInfo();

    int m_fConnected = 0;
    int m_iProtocol;

private:
    friend class RyConversationManager;
    RyString m_strSystem;
    std::string m_strName;
    int m_cSystemType;
    int m_fActive = 0;
    std::vector<unsigned char> m_buffer;
    std::unique_ptr<RyRemoteCfgInfo> m_pInfo;
};
