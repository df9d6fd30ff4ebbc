// The TCP/IP transport the AS/400, HP-UX and Java conversations share: one TLS link to the
// host agent at the system's name and port, its certificate pinned by fingerprint per host
// and port in the profile's "Host Certificates", and every wait bounded by the profile's
// "Network information"/"Wait Limit" (docs/host-protocol.md). No host connects back: the
// data and the error text of a conversation travel on its one link.
#pragma once

#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryhost/ryhostlink.h"

#include <cstdint>
#include <string>

class RyTcpipConversation : public RyConversation {
public:
    RyTcpipConversation(const RyString& strSystem, int cSystemType);
    ~RyTcpipConversation() override;

    unsigned char* pAllocBuffer(int iLen) override;
    unsigned char* pAllocMessage(int iLen) override;
    void WriteRecordHeader() override {}
    unsigned char* pGetData() override { return pBuffer(); }
    int fSendBuffer() override;
    int fReceiveBuffer() override;
    int fLoadTransport() override { return 1; }
    int fConnect() override { return 0; }
    void Disconnect() override;
    // The version-check program ("librychkver" and the product's digits) in mode 1: its flag,
    // then the host's version, compared with the product's as it stands (not trimmed).
    int fCheckVersion() override;
    int fSend(const void* pSrc, int iLen, const char* pszProgram) override;
    int fCheckCallError() override { return 1; }
    void ToHost(const char* pszSrc, unsigned char* pDst, int iLen) override;
    void FromHost(const unsigned char* pSrc, char* pDst, int iLen) override;

    // 24 to 29. The login of a host that takes three 10-character fields.
    virtual int sockLogin(const char* pszHost, uint16_t usPort, const char* pszField1, const char* pszField2,
                          const char* pszField3);
    virtual void BeforeConnect() {}
    virtual int fUnloadTransport() { return 1; }
    // No host connects back to this computer: every conversation keeps to its one link.
    virtual int fOpenCallbackChannels() { return 0; }
    virtual int SendText(const char* pszText, int iLen) = 0;
    virtual int fReadStatus() = 0;

    int fSingleConnection() const { return m_fSingleConnection; }
    // The wait limit in milliseconds ("Network information"/"Wait Limit", seconds, 60).
    static int iWaitLimitMs();
    // The number of live TCP/IP conversations.
    static int iLiveConversations();

protected:
    // Connects to the agent, checks its certificate and opens the conversation of the kind
    // letter; logs why it could not.
    int fOpenLink(const char* pszHost, uint16_t usPort);
    // A status reply: 1 for the zero byte; 0 with the message line (at most 255 characters,
    // the rest read and dropped); -1 when the read failed.
    int iReadStatusLine(std::string& strLine);
    // One byte of the link, or -1.
    int iReadByte();
    RyHostLink& Link() { return m_link; }
    void CloseLink();
    // Whether the link of a connected conversation can carry the next call: open, and the
    // host has neither closed it nor reset it while it was idle.
    int fLinkAlive() { return !m_link.fPeerGone(); }
    // A transport failure: the link is closed and the conversation no longer connected, so
    // the next connect opens a new one.
    void LinkBroken();

    int m_fSingleConnection = 0;

private:
    RyHostLink m_link;
};

// Results of iRyOpenAgentLink.
enum : int { kRyLinkOpen = 1, kRyLinkNoConnection = 0, kRyLinkRefused = -1, kRyLinkBroken = -2 };
// Opens a conversation of the kind letter with the host agent: connects within the wait limit,
// starts TLS with the certificate checked against the one kept for the host and port (a
// refused or missing TLS is logged), then sends the hello record. After the user was asked
// to trust the certificate the link is opened afresh: the agent drops a link whose login
// waited that long.
int iRyOpenAgentLink(RyHostLink& link, const char* pszHost, uint16_t usPort, int cKind);
// The login that follows the hello of a Java or Windows NT conversation: the user and the
// password, each a length byte and its characters. 0 when it could not be sent.
int fRySendAgentLogin(RyHostLink& link, const RyString& strUser, const RyString& strPassword);

// Whether a host name can be asked for: letters, digits, '.', '-', '_' and ':' (IPv6), at most
// 253 characters.
int fValidHostName(const char* pszHost);
// Reports a transport failure: E-BLD-1483 with the reason, to the message log.
void RyReportConvAlloc(const char* pszReason);
// Logs E-BLD-1288 with the text.
void RyReportHostText(const char* pszText);
