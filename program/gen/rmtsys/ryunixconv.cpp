// The HP-UX conversation over OpenSSH.
#include "program/gen/rmtsys/ryunixconv.h"

#include "platform/ryhost/ryhostproto.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/remotesystems.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

// Runs the HP-UX conversation through a child ssh process. fConnect checks the settings, starts
// ssh with its input and output on one socket and its error output on a pipe, sends the hello and
// login, and calls fCheckVersion before reporting success. Messages then take the base class's
// buffer path over that socket, while DrainErrors collects the error text and m_nReported marks
// how much of it is dealt with. EndSsh closes the link, reaps the child and must run before
// another ssh is started.
extern char** environ;

namespace {
constexpr size_t kCommandMax = 255;
constexpr size_t kErrorKept = 4096;
constexpr size_t kLineMax = 255;

std::string Format(int iId, const std::string& str)
{
    char sz[512];
    std::snprintf(sz, sizeof sz, RyResText(iId), str.c_str());
    return sz;
}

std::string Trimmed(std::string str)
{
    while (!str.empty() && std::isspace(static_cast<unsigned char>(str.back()))) str.pop_back();
    size_t i = 0;
    while (i < str.size() && std::isspace(static_cast<unsigned char>(str[i]))) ++i;
    return str.substr(i);
}

// A user name ssh and the far side take as it stands.
int fValidUserId(const std::string& str)
{
    if (str.empty() || str.size() > 32 || str[0] == '-') return 0;
    for (const char c : str)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return 0;
    return 1;
}

// The far side's shell reads the command: only a plain path passes.
int fValidCommand(const std::string& str)
{
    // The path is not quoted for the shell, so "/opt/a/prog" passes while a blank, '$' or ';' is
    // refused.
    if (str.empty() || str.size() > kCommandMax || str[0] == '-') return 0;
    for (const char c : str)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-' || c == '+'))
            return 0;
    return 1;
}
} // namespace

RyUnixTcpipConversation::RyUnixTcpipConversation(const RyString& strSystem) : RyTcpipConversation(strSystem, 'U') {}

// The base destructor would run only its own Disconnect and leave the ssh process and the error
// pipe behind.
RyUnixTcpipConversation::~RyUnixTcpipConversation() { Disconnect(); }

RyRemoteHPUXInfo* RyUnixTcpipConversation::pkHPUXInfo() const
{
    return static_cast<RyRemoteHPUXInfo*>(pkGetRemoteInfo());
}

std::vector<std::string> RyUnixTcpipConversation::SshArguments(std::string& strReason) const
{
    RyRemoteHPUXInfo* pInfo = pkHPUXInfo();
    std::string strHost = Trimmed(pInfo->sGetSystemName().c_str());
    for (char& c : strHost) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string strUser = Trimmed(pInfo->sGetUserId().c_str());
    // Joined without a separator, so the path has to bring its own final '/'.
    const std::string strCommand = std::string(pInfo->sGetPath().c_str()) + pInfo->sGetProgram().c_str();
    if (!fValidHostName(strHost.c_str())) {
        strReason = Format(kTxtSshBadHost, strHost);
        return {};
    }
    if (!fValidUserId(strUser)) {
        strReason = Format(kTxtSshBadUser, strUser);
        return {};
    }
    if (!fValidCommand(strCommand)) {
        strReason = Format(kTxtSshBadCommand, strCommand);
        return {};
    }
    // No terminal, which could alter the bytes; no prompts, as nobody could answer them; and no
    // host whose key ssh does not already know.
    std::vector<std::string> args = {"ssh", "-T", "-o", "BatchMode=yes", "-o", "StrictHostKeyChecking=yes"};
    char szConfig[1024] = "";
    GetDefault("Network information", "SSH Config", "", szConfig);
    if (*szConfig) {
        args.emplace_back("-F");
        args.emplace_back(szConfig);
    }
    // fConnect counts the user id and the command from the end of the list, at size - 4 and size -
    // 2, so this order must hold; an added -F in front does not shift them.
    for (const std::string& str : {std::string("-l"), strUser, strHost, strCommand, std::string("--stdio")})
        args.push_back(str);
    return args;
}

int RyUnixTcpipConversation::fStartSsh(const std::vector<std::string>& args)
{
    // Sockets rather than pipes, so that a write to a gone ssh answers EPIPE.
    int data[2] = {-1, -1}, error[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, data) != 0) return 0;
    if (pipe2(error, O_CLOEXEC) != 0) {
        close(data[0]);
        close(data[1]);
        return 0;
    }
    std::vector<char*> argv;
    std::vector<std::string> copy = args;
    for (std::string& str : copy) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, data[1], 0);
    posix_spawn_file_actions_adddup2(&actions, data[1], 1);
    posix_spawn_file_actions_adddup2(&actions, error[1], 2);
    const int iRc = posix_spawnp(&m_pid, "ssh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // This side must drop its copies of the child's ends, or it would never see the end of ssh's
    // output.
    close(data[1]);
    close(error[1]);
    if (iRc != 0) {
        m_pid = -1;
        close(data[0]);
        close(error[0]);
        RyReportConvAlloc(Format(kTxtSshNoStart, std::strerror(iRc)).c_str());
        return 0;
    }
    m_iError = error[0];
    m_strErrorText.clear();
    m_nReported = 0;
    // No later child may hold the connection open: ssh sees its end when this side closes.
    const int iOut = fcntl(data[0], F_DUPFD_CLOEXEC, 0);
    if (iOut < 0) {
        close(data[0]);
        return 0;
    }
    return Link().fOpenDescriptors(data[0], iOut);
}

void RyUnixTcpipConversation::DrainErrors(int iWaitMs)
{
    if (m_iError < 0) return;
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(iWaitMs);
    for (;;) {
        // The deadline is fixed at entry; once it has passed, poll still takes what is ready but
        // no longer waits, so iWaitMs 0 reads just the present output.
        const auto tLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - std::chrono::steady_clock::now()).count();
        pollfd pfd{m_iError, POLLIN, 0};
        if (poll(&pfd, 1, tLeft > 0 ? static_cast<int>(tLeft) : 0) <= 0) return;
        char buf[1024];
        const ssize_t n = read(m_iError, buf, sizeof buf);
        if (n <= 0) {
            close(m_iError);
            m_iError = -1;
            return;
        }
        m_strErrorText.append(buf, static_cast<size_t>(n));
        if (m_strErrorText.size() > kErrorKept) {
            // The oldest text goes and the mark moves with it: 5000 bytes drop 904, and a mark of
            // 1000 becomes 96, one of 500 becomes 0.
            const size_t nDrop = m_strErrorText.size() - kErrorKept;
            m_strErrorText.erase(0, nDrop);
            m_nReported = m_nReported > nDrop ? m_nReported - nDrop : 0;
        }
    }
}

void RyUnixTcpipConversation::ReportErrorLines()
{
    size_t nEnd;
    while ((nEnd = m_strErrorText.find('\n', m_nReported)) != std::string::npos) {
        std::string strLine = Trimmed(m_strErrorText.substr(m_nReported, nEnd - m_nReported));
        m_nReported = nEnd + 1;
        if (strLine.size() > kLineMax) strLine.resize(kLineMax);
        if (!strLine.empty()) RyReportHostText(strLine.c_str());
    }
}

void RyUnixTcpipConversation::EndSsh()
{
    // Closed first, because the end of its input is what lets ssh finish by itself.
    CloseLink();
    if (m_pid > 0) {
        // ssh ends once its input has; a far side that does not is ended.
        int iStatus = 0;
        pid_t iDone = 0;
        // Waits up to 100 times 20 ms, about 2 seconds; draining meanwhile keeps ssh from blocking
        // on a full error pipe.
        for (int i = 0; i < 100 && (iDone = waitpid(m_pid, &iStatus, WNOHANG)) == 0; ++i) {
            DrainErrors(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (iDone == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, &iStatus, 0);
        }
        // Cleared so that a second EndSsh skips the wait and the kill: the reaped number may by
        // then belong to another process.
        m_pid = -1;
        // ssh has gone: the rest of its words.
        DrainErrors(500);
    }
    // m_strErrorText is kept, as fConnect reads it after this call.
    if (m_iError >= 0) {
        close(m_iError);
        m_iError = -1;
    }
}

void RyUnixTcpipConversation::Disconnect()
{
    RyTcpipConversation::Disconnect();
    // Needed even when not connected, since LinkBroken closes the link but leaves ssh to be
    // reaped.
    EndSsh();
}

int RyUnixTcpipConversation::fConnect()
{
    if (m_fConnected && fLinkAlive()) return 1;
    // An ssh that ended is started afresh.
    if (m_fConnected) LinkBroken();
    if (!fLoadTransport()) {
        RyReportConvAlloc(RyResText(kTxtTcpipNoStart));
        return 0;
    }
    std::string strReason;
    const std::vector<std::string> args = SshArguments(strReason);
    if (args.empty()) {
        RyReportConvAlloc(strReason.c_str());
        return 0;
    }
    // fStartSsh overwrites m_pid and m_iError, so the previous ssh has to be reaped first.
    EndSsh();
    BeforeConnect();
    if (!fStartSsh(args)) return 0;
    unsigned char hello[kRyHelloSize] = {'T', 'R', 'N', 'H', 'U', kRyHelloVersion, 0, 0};
    // The login: the user id, no password (the key has authenticated), the dispatcher.
    std::string strLine;
    int iStatus = -1;
    if (Link().fSend(hello, kRyHelloSize) && SendText(args[args.size() - 4].c_str(), 0) && SendText("", 0) &&
        SendText(args[args.size() - 2].c_str(), 0))
        iStatus = iReadStatusLine(strLine);
    if (iStatus != 1) {
        if (iStatus == 0) RyReportHostText(strLine.c_str());
        // ssh's own words say why it could not log in.
        EndSsh();
        std::string strSsh;
        for (size_t i = m_nReported; i < m_strErrorText.size();) {
            // find gives npos for a last line without a newline; min turns that into the end of
            // the text.
            const size_t nEnd = std::min(m_strErrorText.find('\n', i), m_strErrorText.size());
            const std::string str = Trimmed(m_strErrorText.substr(i, nEnd - i));
            if (!str.empty()) strSsh = str;
            i = nEnd + 1;
        }
        if (strSsh.size() > kLineMax) strSsh.resize(kLineMax);
        // ssh's words are used only if no status came; a refusal by the host has logged its own
        // line.
        RyReportConvAlloc(iStatus < 0 && !strSsh.empty() ? strSsh.c_str() : RyResText(kTxtTcpipNoRemoteProgram));
        return 0;
    }
    // Set before the version check, because fSend refuses to send while it is 0.
    m_fConnected = 1;
    if (!fCheckVersion()) {
        Disconnect();
        return 0;
    }
    return 1;
}

int RyUnixTcpipConversation::SendText(const char* pszText, int /*iLen*/)
{
    const char* psz = pszText ? pszText : "";
    // The closing zero goes too: "abc" is 4 bytes and a null or empty text 1, which the login uses
    // for the missing password.
    return Link().fSend(psz, static_cast<int>(std::strlen(psz)) + 1);
}

int RyUnixTcpipConversation::fReadStatus()
{
    std::string strLine;
    const int iStatus = iReadStatusLine(strLine);
    if (iStatus < 0) {
        RyReportHostText(RyResText(kTxtTcpipRecvFailure));
        return 0;
    }
    if (iStatus == 0) {
        RyReportHostText(strLine.c_str());
        return 0;
    }
    return 1;
}

int RyUnixTcpipConversation::fSendBuffer()
{
    DrainErrors(0);
    return RyTcpipConversation::fSendBuffer();
}

int RyUnixTcpipConversation::fReceiveBuffer()
{
    // On failure the base class closes only the link, so the error pipe can still be read; 200 ms
    // let late words arrive.
    const int fReceived = RyTcpipConversation::fReceiveBuffer();
    // The error connection: what the far side wrote there is the host's word.
    DrainErrors(fReceived ? 0 : 200);
    // Error text that accompanies a successful receive is marked as dealt with and is not logged
    // later.
    if (fReceived)
        m_nReported = m_strErrorText.size();
    else
        ReportErrorLines();
    return fReceived;
}
