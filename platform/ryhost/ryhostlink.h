// The link to a host agent: one TCP connection, tried address by address, that carries TLS
// whose certificate the caller accepts by its SHA-256 fingerprint. Every wait is bounded by
// the link's wait limit. The agent serves its side of the same link.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QSslSocket;

class RyHostLink {
public:
    // Results of fConnect and iRecv beyond a count.
    enum : int { kClosed = 0, kFailed = -1, kTimedOut = -2 };

    RyHostLink();
    ~RyHostLink();
    RyHostLink(const RyHostLink&) = delete;
    RyHostLink& operator=(const RyHostLink&) = delete;

    // Milliseconds every connect, handshake and read may wait (at least 1).
    void SetWaitLimit(int iMilliseconds);
    int iWaitLimit() const { return m_iWaitLimit; }

    // Connects a TCP stream to the host's port: the addresses getaddrinfo gives with the family
    // left open, then its IPv4 ones, then its IPv6 ones; the first that accepts is kept.
    int fConnect(const char* pszHost, uint16_t usPort);
    // Starts TLS over the connection as its client. The peer's certificate is shown to
    // fAccept as 64 lower-case hexadecimal digits before anything is sent; 0 refuses it.
    int fStartClientTls(const std::function<int(const std::string& strFingerprint)>& fAccept);
    // Serves TLS on an accepted socket (taken over, closed by the link) with the PEM files.
    int fStartServerTls(int iSocket, const std::string& strCertificatePem, const std::string& strKeyPem);
    // Carries the link on two descriptors as they stand (the standard input and output of a
    // conversation that OpenSSH carries); taken over, closed by the link.
    int fOpenDescriptors(int iIn, int iOut);

    // Sends all the bytes; 0 when they could not all be sent.
    int fSend(const void* pData, int iLen);
    // Up to iMax bytes: their count, kClosed when the peer has closed, kFailed, or kTimedOut
    // when nothing came within the wait limit.
    int iRecv(void* pData, int iMax);
    // Exactly iLen bytes, with the result of the read that stopped short.
    int iRecvAll(void* pData, int iLen);

    void Close();
    int fOpen() const;
    // Whether an idle link has ended (a closed one has): the peer hung up, reset it or sent
    // anything unasked (its close of TLS among it). Waits for nothing.
    int fPeerGone();
    // The last failure in words, and the peer's fingerprint once TLS is up.
    const std::string& sError() const { return m_strError; }
    const std::string& sPeerFingerprint() const { return m_strFingerprint; }
    // The SHA-256 fingerprint of a PEM certificate file; "" when it cannot be read.
    static std::string sFingerprintOfFile(const std::string& strPem);

private:
    int fWaitConnected(int iSocket);
    std::unique_ptr<QSslSocket> m_pSocket;
    int m_iIn = -1;
    int m_iOut = -1;
    int m_iWaitLimit = 60000;
    std::string m_strError;
    std::string m_strFingerprint;
};
