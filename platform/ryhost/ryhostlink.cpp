// The link to a host agent.
#include "platform/ryhost/ryhostlink.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Carries bytes to and from a peer over a Qt TLS socket or over a pair of plain descriptors. Each
// opening method calls Close first, so a link can be opened again and holds one transport at a
// time. A client calls fConnect and then fStartClientTls, which encrypts that socket;
// fStartServerTls takes a socket that is already connected, and fOpenDescriptors does without TLS.
// Sending and receiving try the descriptors first, then the socket. A certificate is known by the
// hex SHA-256 digest made here, which is empty for a null certificate.
std::string HexFingerprint(const QSslCertificate& cert)
{
    return cert.isNull() ? std::string() : cert.digest(QCryptographicHash::Sha256).toHex().toStdString();
}
} // namespace

RyHostLink::RyHostLink() = default;

RyHostLink::~RyHostLink() { Close(); }

// At least 1, because poll and the Qt waits take a negative limit as no limit at all.
void RyHostLink::SetWaitLimit(int iMilliseconds) { m_iWaitLimit = iMilliseconds < 1 ? 1 : iMilliseconds; }

// A socket becomes writable when its connect ends, whether it succeeded or failed; only SO_ERROR
// tells which.
int RyHostLink::fWaitConnected(int iSocket)
{
    pollfd pfd{iSocket, POLLOUT, 0};
    int iRc;
    do iRc = poll(&pfd, 1, m_iWaitLimit);
    while (iRc < 0 && errno == EINTR);
    if (iRc <= 0) return 0;
    int iError = 0;
    socklen_t iSize = sizeof iError;
    return getsockopt(iSocket, SOL_SOCKET, SO_ERROR, &iError, &iSize) == 0 && iError == 0 ? 1 : 0;
}

int RyHostLink::fConnect(const char* pszHost, uint16_t usPort)
{
    Close();
    m_strError.clear();
    const std::string strPort = std::to_string(usPort);
    int iSocket = -1;
    // A lookup that fails for both families together is tried again for each alone. The later
    // rounds also follow when no address answered: a silent host with one IPv4 address is tried
    // under AF_UNSPEC and again under AF_INET, which takes two wait limits.
    for (const int iFamily : {AF_UNSPEC, AF_INET, AF_INET6}) {
        addrinfo hints{};
        hints.ai_family = iFamily;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_protocol = IPPROTO_TCP;
        addrinfo* pList = nullptr;
        if (getaddrinfo(pszHost, strPort.c_str(), &hints, &pList) != 0) continue;
        for (addrinfo* p = pList; p && iSocket < 0; p = p->ai_next) {
            // Without SOCK_NONBLOCK connect would block for as long as the system likes, and the
            // wait limit would not apply.
            const int iTry = socket(p->ai_family, p->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, p->ai_protocol);
            if (iTry < 0) continue;
            const int iRc = connect(iTry, p->ai_addr, p->ai_addrlen);
            if (iRc == 0 || (errno == EINPROGRESS && fWaitConnected(iTry)))
                iSocket = iTry;
            else
                close(iTry);
        }
        freeaddrinfo(pList);
        if (iSocket >= 0) break;
    }
    if (iSocket < 0) {
        m_strError = "no address of the host accepted the connection";
        return 0;
    }
    const int iOn = 1;
    // Short messages go out at once instead of waiting to be joined with later ones. The link
    // works without this, so the result is not checked.
    setsockopt(iSocket, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof iOn);
    m_pSocket = std::make_unique<QSslSocket>();
    // Until this succeeds the descriptor has to be closed here; afterwards the QSslSocket owns it.
    if (!m_pSocket->setSocketDescriptor(iSocket)) {
        close(iSocket);
        m_pSocket.reset();
        m_strError = "the connection could not be used";
        return 0;
    }
    return 1;
}

int RyHostLink::fStartClientTls(const std::function<int(const std::string&)>& fAccept)
{
    if (!m_pSocket) return 0;
    QSslConfiguration config = m_pSocket->sslConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    // The certificate is judged by its fingerprint below, not by a certificate authority.
    config.setPeerVerifyMode(QSslSocket::QueryPeer);
    m_pSocket->setSslConfiguration(config);
    m_pSocket->startClientEncryption();
    if (!m_pSocket->waitForEncrypted(m_iWaitLimit)) {
        // The text has to be taken before Close, which destroys the socket that holds it.
        m_strError = "no TLS: " + m_pSocket->errorString().toStdString();
        Close();
        return 0;
    }
    m_strFingerprint = HexFingerprint(m_pSocket->peerCertificate());
    // A host without a certificate is refused without asking fAccept. No data of the caller has
    // been sent by then, as fSend comes after this method.
    if (m_strFingerprint.empty() || !fAccept(m_strFingerprint)) {
        m_strError = "the host's certificate was refused";
        Close();
        return 0;
    }
    return 1;
}

// Takes over iSocket, which is closed on every failure. The two strings are paths of PEM files,
// not their contents.
int RyHostLink::fStartServerTls(int iSocket, const std::string& strCertificatePem, const std::string& strKeyPem)
{
    Close();
    m_pSocket = std::make_unique<QSslSocket>();
    if (!m_pSocket->setSocketDescriptor(iSocket)) {
        close(iSocket);
        m_pSocket.reset();
        return 0;
    }
    QFile certFile(QString::fromStdString(strCertificatePem));
    QFile keyFile(QString::fromStdString(strKeyPem));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        m_strError = "the certificate or key cannot be read";
        Close();
        return 0;
    }
    const QSslCertificate cert(&certFile, QSsl::Pem);
    QSslKey key(&keyFile, QSsl::Ec, QSsl::Pem);
    // QSslKey must be told the kind of key, so EC is tried first and RSA second. The first try has
    // read the file, hence the seek back to its start.
    if (key.isNull()) {
        keyFile.seek(0);
        key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
    }
    QSslConfiguration config = m_pSocket->sslConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    config.setLocalCertificate(cert);
    config.setPrivateKey(key);
    m_pSocket->setSslConfiguration(config);
    m_pSocket->startServerEncryption();
    if (!m_pSocket->waitForEncrypted(m_iWaitLimit)) {
        m_strError = "no TLS: " + m_pSocket->errorString().toStdString();
        Close();
        return 0;
    }
    return 1;
}

// The link owns both descriptors from here on and closes them; they may be one and the same. When
// either is negative nothing is taken over, and the caller keeps them.
int RyHostLink::fOpenDescriptors(int iIn, int iOut)
{
    Close();
    if (iIn < 0 || iOut < 0) return 0;
    m_iIn = iIn;
    m_iOut = iOut;
    return 1;
}

int RyHostLink::fSend(const void* pData, int iLen)
{
    if (!fOpen() || iLen < 0) return 0;
    if (iLen == 0) return 1;
    if (m_iOut >= 0) {
        const auto* p = static_cast<const char*>(pData);
        // The peer may take only part of the data at a time. The wait limit holds for each part,
        // not for the whole message.
        for (int iDone = 0; iDone < iLen;) {
            pollfd pfd{m_iOut, POLLOUT, 0};
            if (poll(&pfd, 1, m_iWaitLimit) <= 0) {
                m_strError = "the peer took nothing within the wait limit";
                return 0;
            }
            // A socket whose peer went answers EPIPE rather than raising SIGPIPE.
            ssize_t n = send(m_iOut, p + iDone, static_cast<size_t>(iLen - iDone), MSG_NOSIGNAL);
            // send works on sockets only, so a pipe or a file answers ENOTSOCK and is written to
            // instead.
            if (n < 0 && errno == ENOTSOCK) n = write(m_iOut, p + iDone, static_cast<size_t>(iLen - iDone));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                m_strError = std::strerror(errno);
                return 0;
            }
            iDone += static_cast<int>(n);
        }
        return 1;
    }
    if (m_pSocket->write(static_cast<const char*>(pData), iLen) != iLen) {
        m_strError = m_pSocket->errorString().toStdString();
        return 0;
    }
    // write only puts the data in Qt's buffer, and nothing else here runs an event loop to empty
    // it, so it is drained before success is answered.
    while (m_pSocket->bytesToWrite() > 0)
        if (!m_pSocket->waitForBytesWritten(m_iWaitLimit)) {
            m_strError = m_pSocket->errorString().toStdString();
            return 0;
        }
    return 1;
}

int RyHostLink::iRecv(void* pData, int iMax)
{
    if (m_iIn >= 0 && iMax > 0) {
        pollfd pfd{m_iIn, POLLIN, 0};
        int iRc;
        do iRc = poll(&pfd, 1, m_iWaitLimit);
        while (iRc < 0 && errno == EINTR);
        if (iRc == 0) return kTimedOut;
        if (iRc < 0) return kFailed;
        ssize_t n;
        do n = read(m_iIn, pData, static_cast<size_t>(iMax));
        while (n < 0 && errno == EINTR);
        return n < 0 ? kFailed : static_cast<int>(n);
    }
    if (!m_pSocket || iMax <= 0) return kFailed;
    // One clock for the whole call: a wake-up that brings no data for the caller does not start
    // the limit anew.
    QElapsedTimer timer;
    timer.start();
    while (m_pSocket->bytesAvailable() == 0) {
        if (m_pSocket->state() != QAbstractSocket::ConnectedState) return kClosed;
        const qint64 llLeft = m_iWaitLimit - timer.elapsed();
        if (llLeft <= 0) return kTimedOut;
        // The wait can fail although data has arrived, so the buffer is looked at again before the
        // error is judged.
        if (!m_pSocket->waitForReadyRead(static_cast<int>(llLeft)) && m_pSocket->bytesAvailable() == 0) {
            const auto eError = m_pSocket->error();
            if (eError == QAbstractSocket::RemoteHostClosedError ||
                m_pSocket->state() != QAbstractSocket::ConnectedState)
                return kClosed;
            if (eError == QAbstractSocket::SocketTimeoutError) return kTimedOut;
            m_strError = m_pSocket->errorString().toStdString();
            return kFailed;
        }
    }
    const qint64 llRead = m_pSocket->read(static_cast<char*>(pData), iMax);
    return llRead < 0 ? kFailed : static_cast<int>(llRead);
}

// Gathers pieces until the length is reached: 10 bytes may come as 4 and then 6, each with a wait
// limit of its own. When a later piece fails, its code is answered and the bytes already read are
// not reported.
int RyHostLink::iRecvAll(void* pData, int iLen)
{
    auto* p = static_cast<char*>(pData);
    for (int iDone = 0; iDone < iLen;) {
        const int iRead = iRecv(p + iDone, iLen - iDone);
        if (iRead <= 0) return iRead;
        iDone += iRead;
    }
    return iLen;
}

void RyHostLink::Close()
{
    if (m_iIn >= 0) close(m_iIn);
    // One descriptor used both ways is closed once; a second close could hit a new file that was
    // given the same number.
    if (m_iOut >= 0 && m_iOut != m_iIn) close(m_iOut);
    m_iIn = m_iOut = -1;
    if (!m_pSocket) return;
    // Drops unsent data instead of waiting for a peer that may not answer.
    m_pSocket->abort();
    m_pSocket.reset();
}

int RyHostLink::fOpen() const
{
    // Descriptors count as open until Close, even after the peer has gone.
    if (m_iIn >= 0) return 1;
    return m_pSocket && m_pSocket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
}

int RyHostLink::fPeerGone()
{
    if (!fOpen()) return 1;
    // The peer speaks only when asked: bytes already read but not taken mean the same.
    if (m_pSocket && m_pSocket->bytesAvailable() > 0) return 1;
    const int iSocket = m_iIn >= 0 ? m_iIn : static_cast<int>(m_pSocket->socketDescriptor());
    if (iSocket < 0) return 1;
    // POLLRDHUP also reports a peer that has only shut down its sending side. The poll below does
    // not wait, and its failure counts as gone.
    pollfd pfd{iSocket, POLLIN | POLLRDHUP, 0};
    int iRc;
    do iRc = poll(&pfd, 1, 0);
    while (iRc < 0 && errno == EINTR);
    return iRc != 0 ? 1 : 0;
}

std::string RyHostLink::sFingerprintOfFile(const std::string& strPem)
{
    const auto certs = QSslCertificate::fromPath(QString::fromStdString(strPem), QSsl::Pem);
    // The first certificate of the file counts. The text has the same form as the one given to
    // fAccept, so the two can be compared.
    return certs.isEmpty() ? std::string() : HexFingerprint(certs.first());
}
