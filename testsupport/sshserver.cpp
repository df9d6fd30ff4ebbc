// The OpenSSH server of a test.
#include "testsupport/sshserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace {
// Runs a program found through PATH and waits for it. The result is true only for a normal exit
// with status 0; a failed spawn ends the test before waitpid is reached. The arguments are taken
// by value because argv needs writable strings.
bool fRun(std::vector<std::string> args, const std::string& strLog)
{
    std::vector<char*> argv;
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, strLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    pid_t pid = -1;
    const int iRc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int iStatus = 0;
    return iRc == 0 && waitpid(pid, &iStatus, 0) == pid && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}

// The port in addr stays 0, which makes the kernel choose a free one, and getsockname then tells
// which. The socket is closed before the return so that sshd can bind the number itself. A failure
// gives 0.
int iFreePort()
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t iSize = sizeof addr;
    int iPort = 0;
    if (bind(iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(iSocket, reinterpret_cast<sockaddr*>(&addr), &iSize) == 0)
        iPort = ntohs(addr.sin_port);
    close(iSocket);
    return iPort;
}

// A connection that succeeds shows that something listens on the port; it is closed at once,
// without any SSH exchange.
bool fAccepts(int iPort)
{
    const int iSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(iPort));
    const bool fOk = connect(iSocket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(iSocket);
    return fOk;
}
} // namespace

TestSshServer::TestSshServer()
{
    const std::string strLog = m_dir.File("keygen.log");
    // host_key identifies the server and user_key is the one it will accept. other_key is never
    // authorized, so that a test can see a login refused.
    for (const char* pszKey : {"host_key", "user_key", "other_key"})
        fRun({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "test", "-f", m_dir.File(pszKey)}, strLog);
    WriteFileBytes(m_dir.File("authorized_keys"), ReadFileBytes(m_dir.File("user_key.pub")));
    chmod(m_dir.path().c_str(), 0700);
}

TestSshServer::~TestSshServer() { Stop(); }

std::string TestSshServer::User()
{
    // Goes by the effective user because an sshd without root rights can only log in the account
    // it runs under. An account without a passwd entry gives an empty name.
    const passwd* pUser = getpwuid(geteuid());
    return pUser ? pUser->pw_name : "";
}

std::string TestSshServer::Log() const { return ReadFileBytes(m_dir.File("sshd.log")); }

bool TestSshServer::Start()
{
    // Each start takes a new port, so a client configuration written before it no longer fits.
    Stop();
    m_iPort = iFreePort();
    // sshd running as root keeps its privilege separation in this folder.
    if (geteuid() == 0) mkdir("/run/sshd", 0755);
    // With passwords and keyboard-interactive off, a public key is the only way in, and
    // prohibit-password still lets a test run by root log in with one. StrictModes is off so that
    // the owner and modes of the folders above the key files do not decide the outcome.
    WriteFileBytes(m_dir.File("sshd_config"), "ListenAddress 127.0.0.1:" + std::to_string(m_iPort) +
                                                  "\n"
                                                  "HostKey " +
                                                  m_dir.File("host_key") +
                                                  "\n"
                                                  "PidFile " +
                                                  m_dir.File("sshd.pid") +
                                                  "\n"
                                                  "AuthorizedKeysFile " +
                                                  m_dir.File("authorized_keys") +
                                                  "\n"
                                                  "AllowUsers " +
                                                  User() +
                                                  "\n"
                                                  "PasswordAuthentication no\n"
                                                  "KbdInteractiveAuthentication no\n"
                                                  "PubkeyAuthentication yes\n"
                                                  "PermitRootLogin prohibit-password\n"
                                                  "StrictModes no\n"
                                                  "UsePAM no\n"
                                                  "LogLevel ERROR\n");
    std::string strConfig = m_dir.File("sshd_config");
    // -D keeps sshd in the foreground, so m_pid is the server itself and not a parent that has
    // already left. -e sends its log to standard error, which goes to sshd.log below. The path is
    // absolute because sshd insists on that, and posix_spawn does not search PATH.
    std::vector<std::string> args = {"/usr/sbin/sshd", "-D", "-e", "-f", strConfig};
    std::vector<char*> argv;
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, m_dir.File("sshd.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int iRc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (iRc != 0) {
        // Leaves no process id for Stop to act on.
        m_pid = -1;
        return false;
    }
    // Probes up to 200 times with 25 ms between, about five seconds. The probe is needed because a
    // successful spawn only means that the process exists, not that it listens yet.
    for (int i = 0; i < 200; ++i) {
        if (fAccepts(m_iPort)) return true;
        // An sshd that gave up, for example over its configuration or a port taken meanwhile, is
        // reaped here, and the wait ends early.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // A server that is still running but never answered keeps its m_pid, so Stop can end it.
    return false;
}

void TestSshServer::Stop()
{
    // Makes repeated calls harmless and keeps -1 from reaching kill, where it would mean every
    // process that may be signalled.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    // Waiting reaps the process, so that its id is not reused while m_pid still holds it.
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string TestSshServer::ClientConfig(bool fAuthorizedKey, bool fKnownHost) const
{
    // Each combination has files of its own, so several configurations can be used side by side:
    // true and true give "client_key_known", false and false give "client_other".
    const std::string strName =
        std::string("client_") + (fAuthorizedKey ? "key" : "other") + (fKnownHost ? "_known" : "");
    const std::string strKnown = m_dir.File(strName + "_known_hosts");
    std::string strHostKey = ReadFileBytes(m_dir.File("host_key.pub"));
    WriteFileBytes(strKnown, fKnownHost ? "[127.0.0.1]:" + std::to_string(m_iPort) + " " + strHostKey : "");
    const std::string strPath = m_dir.File(strName + ".conf");
    // IdentitiesOnly keeps keys held by an ssh-agent from being offered, which could let the login
    // with other_key succeed. The two known-hosts settings keep the machine's own files out, so
    // fKnownHost alone decides whether the server is known.
    WriteFileBytes(strPath, "Host *\n"
                            "  HostName 127.0.0.1\n"
                            "  Port " +
                                std::to_string(m_iPort) +
                                "\n"
                                "  IdentityFile " +
                                m_dir.File(fAuthorizedKey ? "user_key" : "other_key") +
                                "\n"
                                "  IdentitiesOnly yes\n"
                                "  UserKnownHostsFile " +
                                strKnown +
                                "\n"
                                "  GlobalKnownHostsFile /dev/null\n"
                                "  LogLevel ERROR\n");
    return strPath;
}
