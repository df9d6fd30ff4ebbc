// System i calls against a real tarnhost process over TLS on loopback, sent as the program's
// conversation sends them (the 76-byte header and its block in one write; the status byte and
// the answer back): the version call, then TRNFR records of 20 lines of one member. Either
// call may cost at most 1 ms. Arguments: the number of calls of each (default: 1000).
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryhost/rypwscramble.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Times two kinds of call against a separately started tarnhost process and fails the run when
// either is too slow. main makes a scratch folder with a certificate, Agent adds the user and
// spawns the process there, and Conversation logs in and sends its calls over one link. The order
// counts: certificate before start, start before login, login before the first cCall, and an OPEN
// record before the TRNFR ones. PerCall turns one failed call into a negative result. The exit
// status is 1 for a slow or failed call and 2 when the setup fails.
extern char** environ;

namespace {
constexpr int kHeader = 76;
// A TRNFR record fills this exactly: 8 characters of "0TRNFR20" and 20 lines of 100 make 2008.
// OPEN and CLOSE are padded with blanks to the same size.
constexpr int kRecord = 2008;
constexpr double kLimitMs = 1.0;

// A file that cannot be opened gives an empty string, so a poll for the agent's output can just
// try again.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Agent {
public:
    explicit Agent(const std::string& strDir) : m_strDir(strDir) {}
    ~Agent()
    {
        // Until a process is spawned the id is -1, and kill with -1 would signal every process
        // this user may signal.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        // Reaps the child, so the agent has ended before main goes on to remove the scratch folder
        // at its normal end.
        waitpid(m_pid, nullptr, 0);
    }
    // The agent beside this program, with a user BENCH; its port, or 0.
    int iStart(const std::string& strPassword)
    {
        // The link gives the full path of the running program, so tarnhost is found in the same
        // folder whatever the working folder is.
        const std::string strProgram = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarnhost");
        // The password reaches tarnhost on its standard input. It and the paths stand in single
        // quotes in the shell command, so none may contain one.
        const std::string strAdd = "printf '%s\\n' '" + strPassword + "' | '" + strProgram + "' --users '" + m_strDir +
                                   "/users' --add-user BENCH 2>>'" + m_strDir + "/log'";
        if (std::system(strAdd.c_str()) != 0 || !std::filesystem::create_directory(m_strDir + "/root")) return 0;
        // Port 0 lets the system pick a free port; the real number is read from the agent's output
        // below.
        std::vector<std::string> args = {strProgram,          "--listen", "127.0.0.1:0",       "--certificate",
                                         m_strDir + "/c.pem", "--key",    m_strDir + "/k.pem", "--users",
                                         m_strDir + "/users", "--root",   m_strDir + "/root"};
        // These pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the null ends the list.
        std::vector<char*> argv;
        for (auto& str : args) argv.push_back(str.data());
        argv.push_back(nullptr);
        const std::string strOut = m_strDir + "/out", strLog = m_strDir + "/log";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Appended, not truncated: the log already holds what the --add-user run wrote to it.
        posix_spawn_file_actions_addopen(&actions, 2, strLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int iRc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (iRc != 0) return 0;
        const std::string strAt = "listening on 127.0.0.1:";
        // 400 tries 25 ms apart wait about 10 seconds for the port.
        for (int i = 0; i < 400; ++i) {
            const std::string str = ReadFile(strOut);
            const size_t iAt = str.find(strAt);
            if (iAt != std::string::npos && str.find('\n', iAt) != std::string::npos)
                return std::atoi(str.c_str() + iAt + strAt.size());
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return 0;
    }
    std::string Log() const { return ReadFile(m_strDir + "/log"); }

private:
    std::string m_strDir;
    pid_t m_pid = -1;
};

// One link and the calls made on it. The text tables are held by reference and must outlive the
// object; cCall needs a successful fLogin first.
class Conversation {
public:
    explicit Conversation(const RyHostText& text) : m_text(text) {}
    // The hello and the AS/400 login of BENCH, as the program sends them.
    bool fLogin(int iPort, const std::string& strPassword)
    {
        m_link.SetWaitLimit(10000);
        unsigned char hello[kRyHelloSize] = {'T', 'R', 'N', 'H', 'A', kRyHelloVersion, 0, 0};
        unsigned char first = 0xff;
        // The steps run in order and stop at the first failure: connect, TLS, hello, then a zero
        // byte as the agent's consent. The certificate is self-signed and made for this run, so
        // the callback answers 1 to whichever is shown.
        if (!m_link.fConnect("127.0.0.1", static_cast<uint16_t>(iPort)) ||
            !m_link.fStartClientTls([](const std::string&) { return 1; }) || !m_link.fSend(hello, kRyHelloSize) ||
            m_link.iRecvAll(&first, 1) != 1 || first != 0)
            return false;
        // The password is scrambled as host code page bytes, so it is converted first; the zero
        // marks its end, as the scrambler gets a pointer and no length.
        std::vector<unsigned char> host = Field(strPassword, static_cast<int>(strPassword.size()));
        host.push_back(0);
        RyString strScrambled;
        ScramblePassword(strScrambled, reinterpret_cast<const char*>(host.data()));
        std::string strText = strScrambled.c_str();
        for (char& c : strText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::vector<unsigned char> login;
        // The login is 19 + 10 + 320 + 320 = 669 bytes and three zeros, 672 in all. A scrambled
        // text of up to 320 characters leaves the last field blank; a longer one continues there.
        for (const auto& f : {Field("          061010000", 19), Field("BENCH", 10), Field(strText.substr(0, 320), 320),
                              Field(strText.size() > 320 ? strText.substr(320) : std::string(), 320)})
            login.insert(login.end(), f.begin(), f.end());
        login.insert(login.end(), 3, 0);
        unsigned char ends[2] = {1, 1};
        return m_link.fSend(login.data(), static_cast<int>(login.size())) && m_link.iRecvAll(ends, 2) == 2 &&
               ends[0] == 0 && ends[1] == 0;
    }
    // One call of the program with the block given as text; the answer's first character as
    // text ('0' for success), or 0 when the call failed.
    char cCall(const char* pszProgram, const std::string& strBlock)
    {
        const int iLen = static_cast<int>(strBlock.size());
        // Starts as zeros, which is what bytes 58 to 71 of the header stay.
        std::vector<unsigned char> request(kHeader, 0);
        const std::string strName(pszProgram);
        std::vector<unsigned char> name = Field(strName, 20);
        // The name ends with a zero inside its blank-padded field: for "YJNRTVVERC" the zero is at
        // index 10 and blanks follow to 19. A name must therefore be shorter than 20 characters.
        name[strName.size()] = 0;
        std::copy(name.begin(), name.end(), request.begin());
        RyPutBE32(request.data() + 20, 2);
        RyPutBE32(request.data() + 24, static_cast<uint32_t>(iLen));
        // Three ten-byte fields at offsets 28, 38 and 48: the user, then two of host blanks.
        for (int i = 0; i < 3; ++i) {
            const std::vector<unsigned char> field = Field(i == 0 ? "BENCH" : "", 10);
            std::copy(field.begin(), field.end(), request.begin() + 28 + 10 * i);
        }
        RyPutBE32(request.data() + 72, static_cast<uint32_t>(iLen));
        const std::vector<unsigned char> block = Field(strBlock, iLen);
        request.insert(request.end(), block.begin(), block.end());
        // The answer is as long as the block sent, plus the status byte. It is read whole, or its
        // rest would be taken for the next call's answer.
        std::vector<unsigned char> answer(static_cast<size_t>(iLen) + 1);
        if (!m_link.fSend(request.data(), static_cast<int>(request.size())) ||
            m_link.iRecvAll(answer.data(), iLen + 1) != iLen + 1 || answer[0] != 0)
            return 0;
        // The text of the flag and its end.
        char szFlag[2] = {};
        m_text.FromHost(answer.data() + 1, szFlag, 2);
        return szFlag[0];
    }

private:
    std::vector<unsigned char> Field(const std::string& str, int iLen) const
    {
        // Cut or padded to exactly iLen before the conversion, so that the padding becomes host
        // blanks too.
        std::string strPadded = str.substr(0, static_cast<size_t>(iLen));
        strPadded.resize(static_cast<size_t>(iLen), ' ');
        std::vector<unsigned char> field(static_cast<size_t>(iLen));
        m_text.ToHost(strPadded.c_str(), field.data(), iLen);
        return field;
    }

    const RyHostText& m_text;
    RyHostLink m_link;
};

// Milliseconds per call of nCalls, or a negative number when one failed.
double PerCall(int nCalls, const std::function<bool(int)>& fCall)
{
    // The time covers all that fCall does, so building and converting the record text counts as
    // well as the exchange.
    const auto tStart = std::chrono::steady_clock::now();
    for (int i = 0; i < nCalls; ++i)
        if (!fCall(i)) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count() / nCalls;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number gives 0 and is raised to 1, so the division per call never meets a
    // zero.
    const int nCalls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    RyHostText text;
    if (!text.fLoad(101)) {
        std::fprintf(stderr, "the tables of code page entry 101 cannot be loaded\n");
        return 2;
    }
    // A writable array, since mkdtemp puts the real name in place of the X's.
    char szDir[] = "/tmp/tarnhost-agent-bench-XXXXXX";
    if (!mkdtemp(szDir)) return 2;
    const std::string strDir = szDir;
    // With -nodes the key is stored without a passphrase, so the agent can start unattended. The
    // file names must match those in iStart.
    const std::string strCommand = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                                   "-subj /CN=localhost -keyout " +
                                   strDir + "/k.pem -out " + strDir + "/c.pem >/dev/null 2>&1";
    if (std::system(strCommand.c_str()) != 0) {
        std::fprintf(stderr, "openssl could not make a certificate\n");
        std::filesystem::remove_all(strDir);
        return 2;
    }
    int iStatus = 0;
    {
        const std::string strPassword = "Bench1pw";
        Agent agent(strDir);
        const int iPort = agent.iStart(strPassword);
        // Declared after the agent, so at the end of the block the link goes first and the agent
        // is stopped second.
        Conversation conv(text);
        if (!iPort || !conv.fLogin(iPort, strPassword)) {
            std::fprintf(stderr, "the agent did not start or refused the login\n%s", agent.Log().c_str());
            std::filesystem::remove_all(strDir);
            return 2;
        }
        // The version program's block: its flag, then room for the host's version.
        std::string strVersion = "0";
        strVersion.resize(15, ' ');
        const double dVersion = PerCall(nCalls, [&](int) { return conv.cCall("YJNRTVVERC", strVersion) == '0'; });
        // Library, file and member take ten characters each from offset 8.
        std::string strOpen = "0OPEN 0 BENCHLIB  QRPGSRC   MEMBER    RPG260101Bench member";
        strOpen.resize(kRecord, ' ');
        // Stays negative when OPEN is refused, which is then reported as a failed call.
        double dTransfer = -1;
        if (conv.cCall("YJNTRFSRCX", strOpen) == '0') {
            dTransfer = PerCall(nCalls, [&](int iCall) {
                std::string strRecord = "0TRNFR20";
                for (int j = 0; j < 20; ++j) {
                    std::string strLine =
                        "     C           LINE" + std::to_string(iCall * 20 + j) + "    ADD  1         COUNT";
                    strLine.resize(100, ' ');
                    strRecord += strLine;
                }
                return conv.cCall("YJNTRFSRCX", strRecord) == '0';
            });
            std::string strClose = "0CLOSE";
            strClose.resize(kRecord, ' ');
            // CLOSE is outside the measured time, but a refusal still discards the result.
            if (conv.cCall("YJNTRFSRCX", strClose) != '0') dTransfer = -1;
        }
        for (const auto& [pszWhat, dMs] : {std::pair{"version calls", dVersion}, std::pair{"TRNFR calls", dTransfer}}) {
            if (dMs < 0) {
                std::fprintf(stderr, "%s: a call failed\n%s", pszWhat, agent.Log().c_str());
                iStatus = 1;
                continue;
            }
            std::printf("%6d %-13s of a real agent over TLS: %.4f ms per call (at most %.1f)\n", nCalls, pszWhat, dMs,
                        kLimitMs);
            if (dMs > kLimitMs) iStatus = 1;
        }
    }
    std::filesystem::remove_all(strDir);
    return iStatus;
}
