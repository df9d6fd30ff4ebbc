// Host calls of 2,008 bytes over the TLS link on loopback, as a System i conversation makes
// them (a 76-byte header and the block; a status byte and the answer back), against a peer
// that answers each at once. The cost per call of the largest run may not exceed 1.5 times the
// smallest's. Arguments: the numbers of calls (default: 1000 10000).
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"

#include <QCoreApplication>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
// Checks that the cost of a call over TLS does not grow with the number of calls made on one link.
// For each size Run opens a listener, lets a peer thread serve one connection and plays the client
// itself. Both sides count the same nCalls and block sizes, since nothing in the exchange marks
// its end. main makes one certificate for all runs and compares each run with the first.
constexpr int kBlock = 2008;
constexpr int kHeader = 76;

// The zeroed address asks for port 0, so the system picks a free one and getsockname tells which.
// The caller closes the returned socket.
int iListen(uint16_t& usPort)
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof addr;
    if (bind(iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(iSocket, 1) != 0 ||
        getsockname(iSocket, reinterpret_cast<sockaddr*>(&addr), &iSize) != 0)
        return -1;
    usPort = ntohs(addr.sin_port);
    return iSocket;
}

// Milliseconds for the calls, or a negative number when one failed.
double Run(int nCalls, const std::string& strCert, const std::string& strKey)
{
    uint16_t usPort = 0;
    const int iListenSocket = iListen(usPort);
    if (iListenSocket < 0) return -1;
    // The socket already listens, so the client may connect before accept is reached. The thread
    // uses Run's locals by reference, which holds because Run joins it before returning.
    std::thread peer([&] {
        const int iSocket = accept(iListenSocket, nullptr, nullptr);
        RyHostLink link;
        if (iSocket < 0 || !link.fStartServerTls(iSocket, strCert, strKey)) return;
        std::vector<unsigned char> request(kHeader + kBlock), answer(1 + kBlock, 0x40);
        answer[0] = 0;
        for (int i = 0; i < nCalls; ++i)
            if (link.iRecvAll(request.data(), kHeader + kBlock) != kHeader + kBlock ||
                !link.fSend(answer.data(), static_cast<int>(answer.size())))
                return;
    });
    RyHostLink link;
    // Connection and handshake are done before the clock starts, so only the calls are timed.
    int fOk = link.fConnect("127.0.0.1", usPort) && link.fStartClientTls([](const std::string&) { return 1; });
    std::vector<unsigned char> header(kHeader, 0x40), block(kBlock, 0xF0), answer(1 + kBlock);
    RyPutBE32(header.data() + 20, 2);
    RyPutBE32(header.data() + 24, kBlock);
    RyPutBE32(header.data() + 72, kBlock);
    const auto tStart = std::chrono::steady_clock::now();
    // Header and block go out in two writes; the peer reads 76 + 2008 = 2084 bytes however they
    // arrive.
    for (int i = 0; fOk && i < nCalls; ++i)
        fOk = link.fSend(header.data(), kHeader) && link.fSend(block.data(), kBlock) &&
              link.iRecvAll(answer.data(), 1 + kBlock) == 1 + kBlock && answer[0] == 0;
    const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
    // Closed before the join: after a failed call the peer may still be waiting for a request, and
    // the end of the link ends that wait.
    link.Close();
    peer.join();
    close(iListenSocket);
    return fOk ? dMs : -1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000};
    char szDir[] = "/tmp/tarnhost-bench-XXXXXX";
    if (!mkdtemp(szDir)) return 2;
    const std::string strDir = szDir;
    const std::string strCommand = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                   "-subj /CN=localhost -keyout " +
                                   strDir + "/k.pem -out " + strDir + "/c.pem >/dev/null 2>&1";
    if (std::system(strCommand.c_str()) != 0) {
        std::fprintf(stderr, "openssl could not make a certificate\n");
        return 2;
    }
    double dFirst = 0;
    int iStatus = 0;
    for (const int nCalls : sizes) {
        const double dMs = Run(nCalls, strDir + "/c.pem", strDir + "/k.pem");
        if (dMs < 0) {
            std::fprintf(stderr, "%d calls: a call failed\n", nCalls);
            iStatus = 1;
            break;
        }
        const double dPerCall = dMs / nCalls;
        // The first size given is the measure for the rest, so the smallest belongs first. If 1000
        // calls take 50 ms, that is 0.05 ms each, and 10000 calls may take up to 750 ms.
        if (dFirst == 0) dFirst = dPerCall;
        std::printf("%6d calls of %d bytes: %9.1f ms, %.4f ms per call (%.2f times the first)\n", nCalls, kBlock, dMs,
                    dPerCall, dPerCall / dFirst);
        // The first run is compared with itself and so passes; a later slow one sets the status,
        // but the remaining sizes still run.
        if (dPerCall > 1.5 * dFirst) iStatus = 1;
    }
    std::filesystem::remove_all(strDir);
    return iStatus;
}
