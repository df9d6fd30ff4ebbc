// One conversation of the agent.
#include "hostagent/hostserve.h"

#include "hostagent/host400.h"

#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryhost/rypwscramble.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {
std::mutex s_logMutex;

constexpr int kLoginSize = 19 + 10 + 320 + 320 + 3;
constexpr int kHeaderSize = 76;

std::string TrimRight(std::string str)
{
    while (!str.empty() && (str.back() == ' ' || str.back() == 0)) str.pop_back();
    return str;
}

// Text from a host field of iLen bytes.
std::string FieldText(const RyHostText& text, const unsigned char* p, int iLen)
{
    std::vector<char> buf(static_cast<size_t>(iLen) + 1);
    std::vector<unsigned char> src(p, p + iLen);
    src.push_back(kRyHostBlank);
    text.FromHost(src.data(), buf.data(), iLen + 1);
    return TrimRight(buf.data());
}

// A status line: its text in the host's code page, then a zero byte.
int fSendStatusLine(RyHostLink& link, const RyHostText& text, const std::string& strLine)
{
    std::vector<unsigned char> buf(strLine.size() + 1, 0);
    text.ToHost(strLine.c_str(), buf.data(), static_cast<int>(strLine.size()));
    // A line that converts to a zero byte would end early; the line never starts empty.
    return link.fSend(buf.data(), static_cast<int>(buf.size()));
}

int fSendByte(RyHostLink& link, unsigned char b) { return link.fSend(&b, 1); }

// The user's private area, made on first use.
int fMakeArea(const HostConfig& cfg, const std::string& strUser)
{
    if (!fValidUserName(strUser)) return 0;
    const std::string strPath = cfg.strRoot + "/" + strUser;
    return mkdir(strPath.c_str(), 0700) == 0 || errno == EEXIST ? 1 : 0;
}
} // namespace

void HostLog(const std::string& strLine)
{
    const std::lock_guard<std::mutex> lock(s_logMutex);
    std::fprintf(stderr, "tarnhost: %s\n", strLine.c_str());
    std::fflush(stderr);
}

void ServeConnection(int iSocket, const HostConfig& cfg, const std::string& strPeer)
{
    RyHostLink link;
    link.SetWaitLimit(cfg.iWaitLimitMs);
    if (!link.fStartServerTls(iSocket, cfg.strCertificate, cfg.strKey)) {
        HostLog(strPeer + ": no TLS (" + link.sError() + ")");
        return;
    }
    ServeLink(link, cfg, strPeer);
}

void ServeStdio(const HostConfig& cfg)
{
    RyHostLink link;
    link.SetWaitLimit(cfg.iWaitLimitMs);
    link.fOpenDescriptors(0, 1);
    const char* pszClient = std::getenv("SSH_CLIENT");
    ServeLink(link, cfg, std::string("stdio") + (pszClient ? std::string(" (") + pszClient + ")" : ""));
}

void ServeLink(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer)
{
    unsigned char hello[kRyHelloSize];
    if (link.iRecvAll(hello, kRyHelloSize) != kRyHelloSize || std::memcmp(hello, kRyHelloMagic, 4) != 0 ||
        hello[5] != kRyHelloVersion || hello[6] != 0 || hello[7] != 0) {
        HostLog(strPeer + ": refused: the conversation did not open with a hello record");
        return;
    }
    switch (hello[4]) {
    case 'A': ServeAS400(link, cfg, strPeer); break;
    default:
        HostLog(strPeer + ": refused: no host of kind '" + std::string(1, static_cast<char>(hello[4] & 0x7f)) +
                "' is served here");
        break;
    }
}

void ServeAS400(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer)
{
    RyHostText text;
    if (!text.fLoad(cfg.iCodePage)) {
        HostLog("the tables of code page entry " + std::to_string(cfg.iCodePage) + " cannot be loaded");
        return;
    }
    // The whole conversation runs on this connection.
    if (!fSendByte(link, 0)) return;
    unsigned char login[kLoginSize];
    if (link.iRecvAll(login, kLoginSize) != kLoginSize) {
        HostLog(strPeer + ": the login ended early");
        return;
    }
    const std::string strUser = FieldText(text, login + 19, 10);
    const std::string strFirst = FieldText(text, login + 29, 320);
    const std::string strSecond = FieldText(text, login + 349, 320);
    char szHost[kRyScrambleMax + 1];
    int fLoggedIn = 0;
    if (fValidUserName(strUser) && UnscramblePassword(szHost, strFirst.c_str(), strSecond.c_str())) {
        const int iLen = static_cast<int>(std::strlen(szHost));
        std::vector<unsigned char> host(szHost, szHost + iLen);
        host.push_back(kRyHostBlank);
        std::vector<char> clear(static_cast<size_t>(iLen) + 1);
        text.FromHost(host.data(), clear.data(), iLen + 1);
        fLoggedIn = cfg.users.fCheck(strUser, clear.data()) && fMakeArea(cfg, strUser);
        explicit_bzero(clear.data(), clear.size());
        explicit_bzero(host.data(), host.size());
    }
    explicit_bzero(szHost, sizeof szHost);
    explicit_bzero(login, sizeof login);
    if (!fLoggedIn) {
        HostLog(strPeer + ": refused the login of user '" + (fValidUserName(strUser) ? strUser : "?") + "'");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        fSendStatusLine(link, text,
                        "CPF22E2 Password not correct for user profile " +
                            (fValidUserName(strUser) ? strUser : std::string("?")));
        return;
    }
    HostLog(strPeer + ": user " + strUser + " logged in (AS/400)");
    if (!fSendByte(link, 0) || !fSendByte(link, 0)) return;

    Host400Session session;
    session.strUser = strUser;
    session.messages.assign(cfg.messages.begin(), cfg.messages.end());
    for (;;) {
        unsigned char header[kHeaderSize];
        const int iRead = link.iRecvAll(header, kHeaderSize);
        if (iRead == RyHostLink::kClosed) break;
        if (iRead != kHeaderSize) {
            HostLog(strPeer + ": a request ended early");
            break;
        }
        const std::string strProgram = FieldText(text, header, 20);
        const uint32_t uAnswer = RyGetBE32(header + 24);
        const uint32_t uBlock = RyGetBE32(header + 72);
        if (uAnswer > kRyHostMaxBlock || uBlock > kRyHostMaxBlock) {
            HostLog(strPeer + ": refused a request of " + std::to_string(uBlock) + " bytes");
            fSendStatusLine(link, text, "CPF0001 The request is longer than the host takes");
            break;
        }
        std::vector<unsigned char> block(uBlock);
        if (link.iRecvAll(block.data(), static_cast<int>(uBlock)) != static_cast<int>(uBlock)) {
            HostLog(strPeer + ": a request's block ended early");
            break;
        }
        if (strProgram == "YJNRTVVERC" && uBlock >= 15) {
            text.ToHost("0", block.data(), 1);
            text.ToHost(cfg.strHostVersion.c_str(), block.data() + 1, 14);
        } else if (!cfg.pAS400 || !cfg.pAS400->fCall(session, text, strProgram, block)) {
            HostLog(strPeer + ": no program '" + strProgram + "' is served here");
            if (!fSendStatusLine(link, text, "CPD0170 Program " + strProgram + " not found")) break;
            continue;
        }
        // The answer is the block's first bytes, as long as the header asked for.
        std::vector<unsigned char> answer(uAnswer, kRyHostBlank);
        std::memcpy(answer.data(), block.data(), std::min(uAnswer, uBlock));
        if (!fSendByte(link, 0) || !link.fSend(answer.data(), static_cast<int>(answer.size()))) break;
    }
    HostLog(strPeer + ": user " + strUser + " ended the conversation");
}
