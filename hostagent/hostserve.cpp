// One conversation of the agent.
#include "hostagent/hostserve.h"

#include "hostagent/host400.h"
#include "hostagent/hostjava.h"
#include "hostagent/hostnt.h"
#include "hostagent/hostthrottle.h"
#include "hostagent/hostux.h"

#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryhost/rypwscramble.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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

// The connections still at their TLS handshake, hello or login, with the time they must be done
// by: a watch thread shuts a late one's socket down, so that a peer sending a byte now and then
// cannot hold a connection past the login limit.
class LoginWatch {
public:
    static LoginWatch& Instance()
    {
        // Never destroyed: its thread outlives the agent's other objects.
        static LoginWatch* s_pWatch = new LoginWatch;
        return *s_pWatch;
    }
    void Watch(const RyHostLink* pLink, int iSocket, std::chrono::steady_clock::time_point tBy)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_links[pLink] = {tBy, iSocket};
        if (!m_fStarted) {
            m_fStarted = true;
            std::thread([this] { Run(); }).detach();
        }
        m_wake.notify_one();
    }
    // The link logged in or ends: its socket is left alone from now on (before it is closed).
    void Unwatch(const RyHostLink* pLink)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_links.erase(pLink);
    }

private:
    void Run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_links.empty()) {
                m_wake.wait(lock);
                continue;
            }
            auto tFirst = std::chrono::steady_clock::time_point::max();
            const auto tNow = std::chrono::steady_clock::now();
            for (auto it = m_links.begin(); it != m_links.end();) {
                if (it->second.first <= tNow) {
                    shutdown(it->second.second, SHUT_RDWR);
                    it = m_links.erase(it);
                } else {
                    tFirst = std::min(tFirst, it->second.first);
                    ++it;
                }
            }
            if (!m_links.empty()) m_wake.wait_until(lock, tFirst);
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::map<const RyHostLink*, std::pair<std::chrono::steady_clock::time_point, int>> m_links;
    bool m_fStarted = false;
};

// The login is done: the conversation now waits the idle limit for its next bytes.
void LoginDone(RyHostLink& link, const HostConfig& cfg)
{
    LoginWatch::Instance().Unwatch(&link);
    link.SetWaitLimit(cfg.iIdleLimitMs);
}

// The bytes all connections hold in records being read.
std::atomic<int64_t> s_llBuffered{0};

// The bytes of one record, counted against the limit of all connections while they are held.
class BufferedBytes {
public:
    explicit BufferedBytes(const HostConfig& cfg) : m_llLimit(cfg.llBufferLimit) {}
    ~BufferedBytes() { s_llBuffered -= m_llHeld; }
    BufferedBytes(const BufferedBytes&) = delete;
    BufferedBytes& operator=(const BufferedBytes&) = delete;
    bool fTake(int64_t ll)
    {
        if (s_llBuffered.fetch_add(ll) + ll > m_llLimit) {
            s_llBuffered -= ll;
            return false;
        }
        m_llHeld += ll;
        return true;
    }

private:
    int64_t m_llLimit;
    int64_t m_llHeld = 0;
};

// Reads a record of uLen bytes (its length checked against the record limit before): the
// buffer grows as the bytes arrive, in pieces of at most 64 KB, so that a length announced and
// never sent costs no memory. False, logged, when the link ends early or the records of all
// connections would hold more than the limit (the connection is then closed).
template <class Buffer>
bool fRecvRecord(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer, uint32_t uLen, Buffer& buf,
                 BufferedBytes& held)
{
    constexpr size_t kPiece = 64 * 1024;
    buf.clear();
    while (buf.size() < uLen) {
        const size_t n = std::min<size_t>(kPiece, uLen - buf.size());
        if (!held.fTake(static_cast<int64_t>(n))) {
            HostLog(strPeer + ": closed: the records being read would hold more than " +
                    std::to_string(cfg.llBufferLimit >> 20) + " MB");
            return false;
        }
        const size_t iAt = buf.size();
        buf.resize(iAt + n);
        if (link.iRecvAll(buf.data() + iAt, static_cast<int>(n)) != static_cast<int>(n)) {
            HostLog(strPeer + ": a request's block ended early");
            return false;
        }
    }
    return true;
}

// The user's private area, made on first use.
int fMakeArea(const HostConfig& cfg, const std::string& strUser)
{
    if (!fValidUserName(strUser)) return 0;
    const std::string strPath = cfg.strRoot + "/" + strUser;
    return mkdir(strPath.c_str(), 0700) == 0 || errno == EEXIST ? 1 : 0;
}

// The address of a peer ("ADDR:PORT", or "stdio (ADDR PORT PORT)" as ssh names its client).
std::string PeerAddress(const std::string& strPeer)
{
    if (strPeer.rfind("stdio (", 0) == 0) return strPeer.substr(7, strPeer.find_first_of(" )", 7) - 7);
    return strPeer.substr(0, strPeer.rfind(':'));
}

// Every refused login is answered this long after its check began: a known user, an unknown
// one and a throttled one cost the same.
constexpr auto kRefusalTime = std::chrono::seconds(1);

// Checks a login against the users file, under the throttle of failed logins.
bool fLogIn(const HostConfig& cfg, const std::string& strUser, const std::string& strPassword,
            const std::string& strPeer)
{
    const std::string strName = fValidUserName(strUser) ? strUser : "?";
    const std::string strAddress = PeerAddress(strPeer);
    if (cfg.pThrottle) {
        if (const int64_t llLeft = cfg.pThrottle->iLocked(strName, strAddress); llLeft > 0) {
            HostLog(strPeer + ": the login of user '" + strName + "' is throttled for " + std::to_string(llLeft) +
                    " s more");
            // A try while locked counts too: a peer that keeps trying is locked for longer.
            cfg.pThrottle->Failed(strName, strAddress);
            return false;
        }
    }
    const bool fLoggedIn =
        strName != "?" && !strPassword.empty() && cfg.users.fCheck(strUser, strPassword) && fMakeArea(cfg, strUser);
    if (cfg.pThrottle) {
        if (fLoggedIn)
            cfg.pThrottle->Succeeded(strName);
        else
            cfg.pThrottle->Failed(strName, strAddress);
    }
    return fLoggedIn;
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
    link.SetWaitLimit(cfg.iLoginLimitMs);
    // A status and its answer leave at once rather than wait for the peer's acknowledgement.
    const int iOn = 1;
    setsockopt(iSocket, IPPROTO_TCP, TCP_NODELAY, &iOn, sizeof iOn);
    LoginWatch::Instance().Watch(&link, iSocket,
                                 std::chrono::steady_clock::now() + std::chrono::milliseconds(cfg.iLoginLimitMs));
    if (link.fStartServerTls(iSocket, cfg.strCertificate, cfg.strKey))
        ServeLink(link, cfg, strPeer);
    else
        HostLog(strPeer + ": no TLS (" + link.sError() + ")");
    LoginWatch::Instance().Unwatch(&link);
}

void ServeStdio(const HostConfig& cfg)
{
    RyHostLink link;
    link.SetWaitLimit(cfg.iLoginLimitMs);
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
    case 'A':
    case 'J':
    case 'N':
        if (!cfg.fUsers) {
            HostLog(strPeer + ": refused: no users are served here");
            break;
        }
        if (hello[4] == 'A')
            ServeAS400(link, cfg, strPeer);
        else if (hello[4] == 'J')
            ServeJava(link, cfg, strPeer);
        else
            ServeNT(link, cfg, strPeer);
        break;
    case 'U':
        // The HP-UX kind takes no password: only ssh, in front of --stdio, has logged its user in.
        if (!cfg.fStdio) {
            HostLog(strPeer + ": refused: the HP-UX kind is served over OpenSSH only");
            break;
        }
        ServeUnix(link, cfg, strPeer);
        break;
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
    const auto tStart = std::chrono::steady_clock::now();
    char szHost[kRyScrambleMax + 1];
    std::string strPassword;
    if (UnscramblePassword(szHost, strFirst.c_str(), strSecond.c_str())) {
        const int iLen = static_cast<int>(std::strlen(szHost));
        std::vector<unsigned char> host(szHost, szHost + iLen);
        host.push_back(kRyHostBlank);
        std::vector<char> clear(static_cast<size_t>(iLen) + 1);
        text.FromHost(host.data(), clear.data(), iLen + 1);
        strPassword = clear.data();
        explicit_bzero(clear.data(), clear.size());
        explicit_bzero(host.data(), host.size());
    }
    // A password text that is no scrambled form is checked as the empty password, which no user has.
    const bool fLoggedIn = fLogIn(cfg, strUser, strPassword, strPeer);
    explicit_bzero(strPassword.data(), strPassword.size());
    explicit_bzero(szHost, sizeof szHost);
    explicit_bzero(login, sizeof login);
    if (!fLoggedIn) {
        HostLog(strPeer + ": refused the login of user '" + (fValidUserName(strUser) ? strUser : "?") + "'");
        std::this_thread::sleep_until(tStart + kRefusalTime);
        fSendStatusLine(link, text,
                        "CPF22E2 Password not correct for user profile " +
                            (fValidUserName(strUser) ? strUser : std::string("?")));
        return;
    }
    HostLog(strPeer + ": user " + strUser + " logged in (AS/400)");
    LoginDone(link, cfg);
    const unsigned char ends[2] = {0, 0};
    if (!link.fSend(ends, 2)) return;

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
        BufferedBytes held(cfg);
        std::vector<unsigned char> block;
        if (!fRecvRecord(link, cfg, strPeer, uBlock, block, held)) break;
        if (strProgram == "YJNRTVVERC" && uBlock >= 15) {
            text.ToHost("0", block.data(), 1);
            text.ToHost(cfg.strHostVersion.c_str(), block.data() + 1, 14);
        } else if (!cfg.pAS400 || !cfg.pAS400->fCall(session, text, strProgram, block)) {
            HostLog(strPeer + ": no program '" + strProgram + "' is served here");
            if (!fSendStatusLine(link, text, "CPD0170 Program " + strProgram + " not found")) break;
            continue;
        }
        // The status byte, then the answer: the block's first bytes, as long as the header asked
        // for; in one write, so that the call costs one round trip.
        std::vector<unsigned char> answer(uAnswer + 1, kRyHostBlank);
        answer[0] = 0;
        std::memcpy(answer.data() + 1, block.data(), std::min(uAnswer, uBlock));
        if (!link.fSend(answer.data(), static_cast<int>(answer.size()))) break;
    }
    HostLog(strPeer + ": user " + strUser + " ended the conversation");
}

std::string HostVersionDigits(const HostConfig& cfg)
{
    std::string strDigits;
    for (const char c : cfg.strHostVersion)
        if (std::isdigit(static_cast<unsigned char>(c))) strDigits += c;
    return strDigits;
}

namespace {
// A zero-ended text of the link, at most nMax characters; false when it did not end in time.
bool fReadZeroText(RyHostLink& link, std::string& str, size_t nMax)
{
    str.clear();
    for (;;) {
        unsigned char b = 0;
        if (link.iRecv(&b, 1) != 1) return false;
        if (b == 0) return true;
        if (str.size() >= nMax) return false;
        str += static_cast<char>(b);
    }
}

// A plain status line (Java, NT and HP-UX kinds): the text, then a zero byte.
int fSendPlainLine(RyHostLink& link, const std::string& strLine)
{
    return link.fSend(strLine.c_str(), static_cast<int>(strLine.size()) + 1);
}

// The login of ours after the hello of a Java or NT conversation; the user's name, or "".
std::string LoginOfOurs(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer, const char* pszKind)
{
    std::string strFields[2];
    for (std::string& str : strFields) {
        unsigned char uLen = 0;
        if (link.iRecvAll(&uLen, 1) != 1) return std::string();
        str.resize(uLen);
        if (uLen && link.iRecvAll(str.data(), uLen) != uLen) return std::string();
    }
    const auto tStart = std::chrono::steady_clock::now();
    const std::string strUser = RyHostUpper(strFields[0]);
    const int fValid = fValidUserName(strUser);
    const bool fLoggedIn = fLogIn(cfg, strUser, strFields[1], strPeer);
    explicit_bzero(strFields[1].data(), strFields[1].size());
    if (!fLoggedIn) {
        HostLog(strPeer + ": refused the login of user '" + (fValid ? strUser : "?") + "'");
        std::this_thread::sleep_until(tStart + kRefusalTime);
        fSendPlainLine(link, "Login refused for user " + (fValid ? strUser : std::string("?")));
        return std::string();
    }
    if (pszKind) HostLog(strPeer + ": user " + strUser + " logged in (" + pszKind + ")");
    LoginDone(link, cfg);
    if (!fSendByte(link, 0)) return std::string();
    return strUser;
}
} // namespace

void ServeUnix(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer)
{
    // The user id, a password (not used: ssh has authenticated the user), the dispatcher.
    std::string strUser, strPassword, strCommand;
    const bool fRead = fReadZeroText(link, strUser, 64) && fReadZeroText(link, strPassword, 256) &&
                       fReadZeroText(link, strCommand, 255);
    explicit_bzero(strPassword.data(), strPassword.size());
    if (!fRead) {
        HostLog(strPeer + ": the login ended early");
        return;
    }
    const passwd* pUser = getpwuid(geteuid());
    const std::string strSelf = pUser ? pUser->pw_name : "";
    if (strSelf.empty() || strUser != strSelf) {
        HostLog(strPeer + ": refused the user id of another user");
        // One text for every user id: a refusal names no user of this machine.
        fSendPlainLine(link, "Login refused: this dispatcher serves only the user ssh logged in");
        return;
    }
    // Logged before the answer, so that a client that has it finds the line.
    HostLog(strPeer + ": user " + strUser + " logged in (HP-UX)");
    LoginDone(link, cfg);
    if (!fSendByte(link, 0)) return;
    std::string strRoot = cfg.strUxRoot;
    if (strRoot.empty()) strRoot = pUser && pUser->pw_dir ? pUser->pw_dir : "";
    std::string strRuntime = cfg.strRuntime;
    if (strRuntime.empty()) {
        char szExe[4096] = "";
        const ssize_t n = readlink("/proc/self/exe", szExe, sizeof szExe - 1);
        const std::string strExe = n > 0 ? std::string(szExe, static_cast<size_t>(n)) : std::string();
        const size_t iSlash = strExe.find_last_of('/');
        strRuntime = iSlash == std::string::npos ? std::string(".") : strExe.substr(0, iSlash);
    }
    HostUx programs(strRoot, strRuntime, cfg.strOdbcDriver);
    for (;;) {
        unsigned char header[70];
        const int iRead = link.iRecvAll(header, 70);
        if (iRead == RyHostLink::kClosed) break;
        if (iRead != 70) {
            HostLog(strPeer + ": a request ended early");
            break;
        }
        std::string strProgram(reinterpret_cast<const char*>(header), 20);
        strProgram.resize(std::strlen(strProgram.c_str()));
        strProgram = TrimRight(strProgram);
        const uint32_t uBlock = RyGetBE32(header + 24);
        if (uBlock > kRyHostMaxBlock) {
            HostLog(strPeer + ": refused a request of " + std::to_string(uBlock) + " bytes");
            break;
        }
        BufferedBytes held(cfg);
        std::vector<unsigned char> block;
        if (!fRecvRecord(link, cfg, strPeer, uBlock, block, held)) break;
        // The version check of any client version answers the host's.
        if (strProgram.rfind("librychkver", 0) != 0 && !strRoot.empty() && programs.fCall(strProgram, block)) {
            if (!link.fSend(block.data(), static_cast<int>(block.size()))) break;
            continue;
        }
        if (strProgram.rfind("librychkver", 0) != 0) {
            HostLog(strPeer + ": no program '" + strProgram + "' is served here");
            break;
        }
        // The flag, then the host's version in ten characters, zero-filled.
        if (uBlock >= 11) {
            std::memset(block.data() + 1, 0, 10);
            block[0] = '0';
            std::memcpy(block.data() + 1, cfg.strHostVersion.data(), std::min<size_t>(cfg.strHostVersion.size(), 10));
        }
        if (!link.fSend(block.data(), static_cast<int>(block.size()))) break;
    }
    HostLog(strPeer + ": user " + strUser + " ended the conversation");
}

void ServeJava(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer)
{
    const std::string strUser = LoginOfOurs(link, cfg, strPeer, nullptr);
    if (strUser.empty()) return;
    const std::string strVersion = "v" + HostVersionDigits(cfg);
    std::string strText(strVersion.size(), 0);
    if (link.iRecvAll(strText.data(), static_cast<int>(strText.size())) != static_cast<int>(strText.size())) return;
    if (strText != strVersion) {
        HostLog(strPeer + ": refused client version " + strText);
        fSendPlainLine(link, "Client version " + strText + " is not served by this server (" + strVersion + ")");
        return;
    }
    char szOpen[11];
    if (!fSendByte(link, 0) || link.iRecvAll(szOpen, 11) != 11 || std::memcmp(szOpen, "Open       ", 11) != 0) {
        HostLog(strPeer + ": the conversation was not opened");
        return;
    }
    HostLog(strPeer + ": user " + strUser + " logged in (Java)");
    if (!fSendByte(link, 0)) return;
    HostJavaSession session;
    session.strUser = strUser;
    session.strArea = cfg.strRoot + "/" + strUser;
    for (;;) {
        // "RtvFile  " is nine characters, every other command eleven.
        std::string strCommand(9, 0);
        if (link.iRecvAll(strCommand.data(), 9) != 9) break;
        if (strCommand != "RtvFile  ") {
            strCommand.resize(11);
            if (link.iRecvAll(strCommand.data() + 9, 2) != 2) break;
        }
        if (strCommand == "Clse       ") {
            HostLog(strPeer + ": user " + strUser + " ended the conversation");
            fSendByte(link, 0);
            return;
        }
        if (cfg.pJava && HostJava::iBlockLen(strCommand) >= 0) {
            if (!fSendByte(link, 0) || !cfg.pJava->fServe(session, strCommand, link)) break;
            continue;
        }
        HostLog(strPeer + ": no command '" + TrimRight(strCommand) + "' is served here");
        if (!fSendPlainLine(link, "Command " + TrimRight(strCommand) + " is not served by this server")) break;
    }
    HostLog(strPeer + ": user " + strUser + " ended the conversation");
}

std::string HostServerValue(const HostConfig& cfg, const std::string& strArea, const std::string& strName)
{
    std::string strValue;
    if (strName == "RYLIBDIR") strValue = strArea + "/lib";
    if (strName == "OBJTGTROOT") strValue = strArea;
    for (const std::string& str : cfg.serverValues)
        if (str.rfind(strName + "=", 0) == 0) strValue = str.substr(strName.size() + 1);
    return strValue;
}

void ServeNT(RyHostLink& link, const HostConfig& cfg, const std::string& strPeer)
{
    const std::string strUser = LoginOfOurs(link, cfg, strPeer, "Windows NT");
    if (strUser.empty()) return;
    const std::string strArea = cfg.strRoot + "/" + strUser;
    uint32_t hSession = 0;
    for (;;) {
        unsigned char head[8];
        const int iRead = link.iRecvAll(head, 8);
        if (iRead == RyHostLink::kClosed) break;
        if (iRead != 8) {
            HostLog(strPeer + ": a request ended early");
            break;
        }
        const uint32_t uProcedure = RyGetBE32(head);
        const uint32_t uLen = RyGetBE32(head + 4);
        if (uLen > kRyRpcMaxRecord) {
            HostLog(strPeer + ": refused a request of " + std::to_string(uLen) + " bytes");
            break;
        }
        BufferedBytes held(cfg);
        std::string strBody;
        if (!fRecvRecord(link, cfg, strPeer, uLen, strBody, held)) break;
        RyRecordReader reader(strBody);
        std::string strAnswer;
        uint32_t uStatus = 0;
        if (uProcedure == 0) {
            const std::string strVersion = reader.Bytes();
            reader.U16();
            reader.Bytes();
            reader.Bytes();
            uint32_t uSession = 0;
            if (!reader.fOk()) {
                uStatus = 1726;
            } else if (strVersion == HostVersionDigits(cfg)) {
                while (uSession == 0)
                    if (getrandom(&uSession, sizeof uSession, 0) != sizeof uSession) uSession = 1;
                hSession = uSession;
            } else {
                HostLog(strPeer + ": refused client version " + strVersion);
            }
            RyAddBE32(strAnswer, uSession);
        } else if (hSession == 0 || reader.U32() != hSession) {
            // Every other procedure names the open session.
            uStatus = 5;
        } else if (uProcedure == 1) {
            hSession = 0;
            HostLog(strPeer + ": user " + strUser + " ended the conversation");
        } else if (uProcedure == 9) {
            const uint32_t uSize = reader.U32();
            const std::string strName = reader.Bytes();
            if (!reader.fOk() || uSize > 65536) {
                uStatus = 1726;
            } else {
                std::string strValue = HostServerValue(cfg, strArea, strName);
                strValue.resize(std::min<size_t>(strValue.size(), uSize ? uSize - 1 : 0));
                std::string strBlock(uSize, 0);
                std::memcpy(strBlock.data(), strValue.data(), strValue.size());
                RyAddBlock(strAnswer, strBlock.data(), uSize);
            }
        } else if (!cfg.pNT || !cfg.pNT->fCall(strUser, uProcedure, strBody.substr(4),
                                               HostServerValue(cfg, strArea, "RYLIBDIR"), strAnswer)) {
            strAnswer.clear();
            HostLog(strPeer + ": no procedure " + std::to_string(uProcedure) + " is served here");
            uStatus = 1745;
        }
        std::string strRecord;
        RyAddBE32(strRecord, uStatus);
        RyAddBE32(strRecord, static_cast<uint32_t>(strAnswer.size()));
        strRecord += strAnswer;
        if (!link.fSend(strRecord.data(), static_cast<int>(strRecord.size()))) break;
        if (uProcedure == 1 && uStatus == 0) return;
    }
    HostLog(strPeer + ": user " + strUser + " ended the conversation");
}
