// tarnhost, the host agent: serves the program's host conversations over TLS on the addresses
// it listens on, each user in a private area under its root (docs/host-protocol.md).
#include "hostagent/host400.h"
#include "hostagent/hostfile.h"
#include "hostagent/hostjava.h"
#include "hostagent/hostnt.h"
#include "hostagent/hostrmtgen.h"
#include "hostagent/hostserve.h"
#include "hostagent/hostusers.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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
        "                [--host-version TEXT] [--code-page N] [--message TEXT]... [--wait-limit SECONDS]\n"
        "                [--server-value NAME=TEXT]... [--class-path PATH] [--hpux-root DIR] [--runtime DIR]\n"
        "                [--odbc-driver NAME]\n"
        "       tarnhost --stdio [--users FILE --root DIR] [the options above but --listen, --certificate, --key]\n"
        "       tarnhost --users FILE --add-user NAME   (the password on standard input)\n"
        "       tarnhost --rmtgen SHARE-FOLDER --tarn PROGRAM   (the remote generation server)\n");
    return 2;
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
    if (iSocket < 0 || bind(iSocket, pList->ai_addr, pList->ai_addrlen) != 0 || listen(iSocket, 16) != 0) {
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
        else if (strOption == "--wait-limit" && (pszValue = Next()) && std::atoi(pszValue) > 0)
            cfg.iWaitLimitMs = std::atoi(pszValue) * 1000;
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
    struct stat st {};
    if (cfg.fUsers && (stat(cfg.strRoot.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
        HostLog("the root " + cfg.strRoot + " is not a folder");
        return 1;
    }
    // What a killed agent was writing is no file: its temporaries go before anyone is served.
    if (cfg.fUsers) iHostRemoveLeftovers(cfg.strRoot);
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
    std::vector<pollfd> fds;
    for (const auto& strSpec : listens) {
        const int iSocket = iListen(strSpec, strReason);
        if (iSocket < 0) {
            HostLog(strReason);
            return 1;
        }
        fds.push_back({iSocket, POLLIN, 0});
    }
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
            const int iSocket = accept4(pfd.fd, reinterpret_cast<sockaddr*>(&addr), &iSize, SOCK_CLOEXEC);
            if (iSocket < 0) continue;
            std::thread(ServeConnection, iSocket, std::cref(cfg), PeerName(addr)).detach();
        }
    }
}
