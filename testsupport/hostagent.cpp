// The host agent of a test.
#include "testsupport/hostagent.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

// Runs openssl through the shell with its output discarded, so the exit status is the only sign of
// failure.
bool TarnMakeCertificate(const std::string& strDir, const std::string& strName)
{
    const std::string strCommand = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
                                   "-subj /CN=localhost -keyout '" +
                                   strDir + "/" + strName + ".key' -out '" + strDir + "/" + strName +
                                   ".pem' >/dev/null 2>&1";
    return std::system(strCommand.c_str()) == 0;
}

TestHostAgent::TestHostAgent()
{
    // The folder must exist before Start names it as --root; "agent" is the certificate name that
    // Start takes by default.
    std::filesystem::create_directory(Root());
    TarnMakeCertificate(m_dir.path(), "agent");
}

TestHostAgent::~TestHostAgent() { Stop(); }

std::string TestHostAgent::Program()
{
    // The link names the running test binary, so the result does not depend on the working
    // directory.
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tarnhost").string();
}

bool TestHostAgent::AddUser(const std::string& strUser, const std::string& strPassword)
{
    // The password reaches the agent as one line on standard input, not as an argument of the
    // agent.
    const std::string strCommand = "printf '%s\\n' '" + strPassword + "' | '" + Program() + "' --users '" +
                                   m_dir.File("users") + "' --add-user '" + strUser + "' 2>>'" + m_dir.File("log") +
                                   "'";
    return std::system(strCommand.c_str()) == 0;
}

bool TestHostAgent::Start(const std::vector<std::string>& extra, const std::string& strCertificate, int iPort)
{
    // The spawn below overwrites m_pid, so a running agent has to be ended first or nothing could
    // stop it later.
    Stop();
    if (!std::filesystem::exists(m_dir.File("users"))) std::ofstream(m_dir.File("users")).flush();
    const std::string strOut = m_dir.File("out");
    // An output file left by an earlier start would otherwise give the loop below the old port.
    std::filesystem::remove(strOut);
    std::vector<std::string> args = {Program(),
                                     "--listen",
                                     "127.0.0.1:" + std::to_string(iPort),
                                     "--certificate",
                                     m_dir.File(strCertificate + ".pem"),
                                     "--key",
                                     m_dir.File(strCertificate + ".key"),
                                     "--users",
                                     m_dir.File("users"),
                                     "--root",
                                     Root()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // The pointers refer to the buffers of args, so args must not change from here until the
    // spawn.
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output starts empty at each start because the port is read from it, while the log
    // is appended to and keeps the lines of AddUser and earlier starts.
    posix_spawn_file_actions_addopen(&actions, 1, strOut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, m_dir.File("log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    const int iRc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (iRc != 0) {
        m_pid = -1;
        return false;
    }
    // Polls up to 200 times, 25 ms apart, so about five seconds at most.
    for (int i = 0; i < 200; ++i) {
        std::ifstream in(strOut);
        std::string strLine;
        if (std::getline(in, strLine) && strLine.find("listening on ") != std::string::npos) {
            m_iPort = std::atoi(strLine.substr(strLine.rfind(':') + 1).c_str());
            return m_iPort > 0;
        }
        // An agent that ended early is reaped here, and m_pid is cleared so that Stop does not
        // signal a process id that is no longer its own.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // After a timeout the process may still run; m_pid stays set so that Stop or the destructor
    // ends it.
    return false;
}

void TestHostAgent::Stop()
{
    // The guard matters: kill with -1 would signal every process the user may reach.
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    m_pid = -1;
}

std::string TestHostAgent::Log() const { return ReadFileBytes(m_dir.File("log")); }
