// tarnhost, the host agent: serves the program's host conversations over TLS on the addresses
// it listens on, each user in a private area under its root (docs/host-protocol.md).
#include "hostagent/host400.h"
#include "hostagent/hostfile.h"
#include "hostagent/hostjava.h"
#include "hostagent/hostnt.h"
#include "hostagent/hostrmtgen.h"
#include "hostagent/hostserve.h"
#include "hostagent/hostthrottle.h"
#include "hostagent/hostusers.h"

#include <QCoreApplication>
#include <QSslSocket>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {
int Usage()
{
    std::fprintf(
        stderr,
        "usage: tarnhost --listen ADDR:PORT... --certificate FILE --key FILE --users FILE --root DIR\n"
        "                [--host-version TEXT] [--code-page N] [--message TEXT]... [--server-value NAME=TEXT]...\n"
        "                [--class-path PATH] [--hpux-root DIR] [--runtime DIR] [--odbc-driver NAME]\n"
        "                [--max-connections N] [--login-limit SECONDS] [--idle-limit SECONDS]\n"
        "                [--memory-limit MB] [--login-tries N]\n"
        "       tarnhost --stdio [--users FILE --root DIR] [the options above but --listen, --certificate, --key]\n"
        "       tarnhost --users FILE --add-user NAME   (the password on standard input)\n"
        "       tarnhost --rmtgen SHARE-FOLDER --tarn PROGRAM   (the remote generation server)\n");
    return 2;
}

// A whole number of 1 to iMax, or 0.
int iPositive(const char* psz, int iMax)
{
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    return pEnd != psz && !*pEnd && l > 0 && l <= iMax ? static_cast<int>(l) : 0;
}

std::string PeerName(const sockaddr_storage& addr)
{
    char szHost[NI_MAXHOST] = "", szPort[NI_MAXSERV] = "";
    getnameinfo(reinterpret_cast<const sockaddr*>(&addr), sizeof addr, szHost, sizeof szHost, szPort, sizeof szPort,
                NI_NUMERICHOST | NI_NUMERICSERV);
    return std::string(szHost) + ":" + szPort;
}

// A listening socket for "ADDR:PORT" ("[ADDR]:PORT" for IPv6); -1 with the reason.
int iListen(const std::string& strSpec, std::string& strReason)
{
    const size_t nColon = strSpec.rfind(':');
    if (nColon == std::string::npos || nColon + 1 == strSpec.size()) {
        strReason = "not ADDR:PORT: " + strSpec;
        return -1;
    }
    std::string strHost = strSpec.substr(0, nColon);
    const std::string strPort = strSpec.substr(nColon + 1);
    if (strHost.size() >= 2 && strHost.front() == '[' && strHost.back() == ']')
        strHost = strHost.substr(1, strHost.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* pList = nullptr;
    if (getaddrinfo(strHost.empty() ? nullptr : strHost.c_str(), strPort.c_str(), &hints, &pList) != 0 || !pList) {
        strReason = "cannot resolve " + strSpec;
        return -1;
    }
    int iSocket = socket(pList->ai_family, pList->ai_socktype | SOCK_CLOEXEC, pList->ai_protocol);
    const int iOn = 1;
    if (iSocket >= 0) setsockopt(iSocket, SOL_SOCKET, SO_REUSEADDR, &iOn, sizeof iOn);
    if (iSocket < 0 || bind(iSocket, pList->ai_addr, pList->ai_addrlen) != 0 || listen(iSocket, 64) != 0) {
        strReason = "cannot listen on " + strSpec + ": " + std::strerror(errno);
        if (iSocket >= 0) close(iSocket);
        freeaddrinfo(pList);
        return -1;
    }
    freeaddrinfo(pList);
    sockaddr_storage addr{};
    socklen_t iSize = sizeof addr;
    getsockname(iSocket, reinterpret_cast<sockaddr*>(&addr), &iSize);
    std::printf("tarnhost: listening on %s\n", PeerName(addr).c_str());
    std::fflush(stdout);
    return iSocket;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::signal(SIGPIPE, SIG_IGN);
    HostConfig cfg;
    std::vector<std::string> listens;
    std::string strUsers, strAddUser, strClassPath, strRemoteGen, strTarn;
    int fStdio = 0;
    int iMaxConnections = 0;
    int iLoginTries = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string strOption = argv[i];
        const auto Next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* pszValue = nullptr;
        if (strOption == "--stdio")
            fStdio = 1;
        else if (strOption == "--listen" && (pszValue = Next()))
            listens.push_back(pszValue);
        else if (strOption == "--certificate" && (pszValue = Next()))
            cfg.strCertificate = pszValue;
        else if (strOption == "--key" && (pszValue = Next()))
            cfg.strKey = pszValue;
        else if (strOption == "--users" && (pszValue = Next()))
            strUsers = pszValue;
        else if (strOption == "--add-user" && (pszValue = Next()))
            strAddUser = pszValue;
        else if (strOption == "--root" && (pszValue = Next()))
            cfg.strRoot = pszValue;
        else if (strOption == "--host-version" && (pszValue = Next()))
            cfg.strHostVersion = pszValue;
        else if (strOption == "--server-value" && (pszValue = Next()) && std::strchr(pszValue, '='))
            cfg.serverValues.push_back(pszValue);
        else if (strOption == "--class-path" && (pszValue = Next()))
            strClassPath = pszValue;
        else if (strOption == "--message" && (pszValue = Next()))
            cfg.messages.push_back(pszValue);
        else if (strOption == "--code-page" && (pszValue = Next()))
            cfg.iCodePage = std::atoi(pszValue);
        else if (strOption == "--hpux-root" && (pszValue = Next()))
            cfg.strUxRoot = pszValue;
        else if (strOption == "--runtime" && (pszValue = Next()))
            cfg.strRuntime = pszValue;
        else if (strOption == "--odbc-driver" && (pszValue = Next()))
            cfg.strOdbcDriver = pszValue;
        else if (strOption == "--login-limit" && (pszValue = Next()) && iPositive(pszValue, 3600))
            cfg.iLoginLimitMs = iPositive(pszValue, 3600) * 1000;
        else if (strOption == "--idle-limit" && (pszValue = Next()) && iPositive(pszValue, 86400))
            cfg.iIdleLimitMs = iPositive(pszValue, 86400) * 1000;
        else if (strOption == "--max-connections" && (pszValue = Next()) && iPositive(pszValue, 1 << 20))
            iMaxConnections = iPositive(pszValue, 1 << 20);
        else if (strOption == "--memory-limit" && (pszValue = Next()) && iPositive(pszValue, 1 << 20))
            cfg.llBufferLimit = int64_t{iPositive(pszValue, 1 << 20)} << 20;
        else if (strOption == "--login-tries" && (pszValue = Next()) && iPositive(pszValue, 1000))
            iLoginTries = iPositive(pszValue, 1000);
        else if (strOption == "--rmtgen" && (pszValue = Next()))
            strRemoteGen = pszValue;
        else if (strOption == "--tarn" && (pszValue = Next()))
            strTarn = pszValue;
        else
            return Usage();
    }
    std::string strReason;
    if (!strRemoteGen.empty() || !strTarn.empty()) {
        if (strRemoteGen.empty() || strTarn.empty()) return Usage();
        HostRemoteGen server(strRemoteGen, strTarn);
        return server.iServe();
    }
    if (!strAddUser.empty()) {
        if (strUsers.empty()) return Usage();
        std::string strPassword;
        std::getline(std::cin, strPassword);
        if (!strPassword.empty() && strPassword.back() == '\r') strPassword.pop_back();
        const int fAdded = HostUsers::fAddUser(strUsers, strAddUser, strPassword, strReason);
        explicit_bzero(strPassword.data(), strPassword.size());
        if (!fAdded) {
            HostLog(strReason);
            return 1;
        }
        return 0;
    }
    // Over OpenSSH the HP-UX kind needs neither: ssh has logged the user in.
    if (!fStdio && (strUsers.empty() || cfg.strRoot.empty())) return Usage();
    if (strUsers.empty() != cfg.strRoot.empty()) return Usage();
    if (!fStdio && (listens.empty() || cfg.strCertificate.empty() || cfg.strKey.empty())) return Usage();
    if (!strUsers.empty() && !cfg.users.fRead(strUsers, strReason)) {
        HostLog(strReason);
        return 1;
    }
    cfg.fUsers = strUsers.empty() ? 0 : 1;
    cfg.fStdio = fStdio;
    struct stat st {};
    if (cfg.fUsers && (stat(cfg.strRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        HostLog("the root " + cfg.strRoot + " is not a folder");
        return 1;
    }
    // What a killed agent was writing is no file: its temporaries go before anyone is served.
    if (cfg.fUsers) iHostRemoveLeftovers(cfg.strRoot);
    // The --stdio processes of one root share the count of failed logins through its file.
    HostThrottle throttle(cfg.fUsers ? cfg.strRoot + "/.logins" : std::string(), iLoginTries);
    cfg.pThrottle = &throttle;
    Host400 as400(cfg.strRoot);
    cfg.pAS400 = &as400;
    HostNT nt(cfg.strRoot);
    cfg.pNT = &nt;
    if (strClassPath.empty())
        strClassPath =
            (std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "RyJava/lib/RyRun.jar")
                .string();
    HostJava java(cfg.strRoot, strClassPath);
    cfg.pJava = &java;
    if (fStdio) {
        ServeStdio(cfg);
        return 0;
    }
    // The default limit of connections stays well under the descriptors this process may open:
    // each connection holds one, and the jobs it starts hold more.
    rlimit files{};
    const bool fLimited = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY;
    if (iMaxConnections == 0)
        iMaxConnections = fLimited ? static_cast<int>(std::clamp<rlim_t>(files.rlim_cur / 4, 4, 1000)) : 1000;
    // A connection holds up to three descriptors (its socket, its thread's wake-up, a job's
    // pipe), and a reserve stays for the files of the jobs: past as many connections as the rest
    // allows the listener pauses, leaving new connections pending, as when accept finds no
    // descriptor left; a thread that found none would fail its connection half-way.
    int nOpenAtStart = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec))
        ++nOpenAtStart;
    const int nByDescriptors = fLimited
                                   ? std::max(1, (static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20)) -
                                                  nOpenAtStart - std::max(16, static_cast<int>(files.rlim_cur / 16))) /
                                                     3)
                                   : 1 << 20;
    // The TLS library is loaded now: the first connection may come when no descriptor is left
    // to load it with.
    if (!QSslSocket::supportsSsl()) {
        HostLog("no TLS library can be loaded");
        return 1;
    }
    std::vector<pollfd> fds;
    for (const auto& strSpec : listens) {
        const int iSocket = iListen(strSpec, strReason);
        if (iSocket < 0) {
            HostLog(strReason);
            return 1;
        }
        fds.push_back({iSocket, POLLIN, 0});
    }
    HostLog("serving at most " + std::to_string(iMaxConnections) + " connections (descriptors for " +
            std::to_string(nByDescriptors) + ")");
    static std::atomic<int> s_nOpen{0};
    // A pause is logged when none came in the minute before: a flood gives one line, not one a
    // pause.
    bool fPaused = false;
    auto tLastPause = std::chrono::steady_clock::now();
    long lClosed = 0;
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            HostLog(std::string("poll: ") + std::strerror(errno));
            return 1;
        }
        for (auto& pfd : fds) {
            if (!(pfd.revents & POLLIN)) continue;
            sockaddr_storage addr{};
            socklen_t iSize = sizeof addr;
            const bool fShort = s_nOpen.load() >= nByDescriptors;
            const int iSocket = fShort ? -1 : accept4(pfd.fd, reinterpret_cast<sockaddr*>(&addr), &iSize, SOCK_CLOEXEC);
            const int iError = iSocket < 0 ? errno : 0;
            if (iSocket < 0) {
                // Out of descriptors or memory the pending connection stays pending: polling
                // again at once would spin. The listener pauses until connections have ended.
                if (fShort || iError == EMFILE || iError == ENFILE || iError == ENOBUFS || iError == ENOMEM) {
                    const auto tNow = std::chrono::steady_clock::now();
                    if (!fPaused || tNow - tLastPause > std::chrono::minutes(1))
                        HostLog(std::string("accept: ") + (fShort ? "descriptors run short" : std::strerror(iError)) +
                                ": the listener pauses until connections end");
                    fPaused = true;
                    tLastPause = tNow;
                    std::this_thread::sleep_for(std::chrono::milliseconds(250));
                }
                continue;
            }
            if (s_nOpen.load() >= iMaxConnections) {
                close(iSocket);
                if (lClosed++ == 0)
                    HostLog("the limit of " + std::to_string(iMaxConnections) +
                            " connections is reached: further connections are closed at once");
                continue;
            }
            if (lClosed) {
                HostLog(std::to_string(lClosed) + " connections beyond the limit were closed");
                lClosed = 0;
            }
            ++s_nOpen;
            std::thread(
                [&cfg, iSocket](const std::string& strPeer) {
                    ServeConnection(iSocket, cfg, strPeer);
                    --s_nOpen;
                },
                PeerName(addr))
                .detach();
        }
    }
}
