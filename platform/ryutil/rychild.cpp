// Child processes started by fork and execve with PR_SET_PDEATHSIG, in groups of their own.
#include "platform/ryutil/rychild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {
// The running children, as a signal handler may read them: a slot holds a pid or 0.
constexpr int kSlots = 64;
std::atomic<pid_t> s_children[kSlots];

void Note(pid_t pid)
{
    for (auto& slot : s_children) {
        pid_t iFree = 0;
        if (slot.compare_exchange_strong(iFree, pid)) return;
    }
}

void Forget(pid_t pid)
{
    for (auto& slot : s_children) {
        pid_t iOld = pid;
        if (slot.compare_exchange_strong(iOld, 0)) return;
    }
}

// The program's file: the name itself when it holds a "/", else the first executable of that
// name on the search path; "" when there is none.
std::string FindProgram(const std::string& strName)
{
    if (strName.empty() || strName.find('/') != std::string::npos) return strName;
    const char* pszPath = std::getenv("PATH");
    std::string strPath = pszPath && *pszPath ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    size_t iStart = 0;
    while (iStart <= strPath.size()) {
        size_t iEnd = strPath.find(':', iStart);
        if (iEnd == std::string::npos) iEnd = strPath.size();
        std::string strDir = strPath.substr(iStart, iEnd - iStart);
        if (strDir.empty()) strDir = ".";
        const std::string strFile = strDir + "/" + strName;
        struct stat st;
        if (stat(strFile.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(strFile.c_str(), X_OK) == 0)
            return strFile;
        iStart = iEnd + 1;
    }
    return "";
}

struct sigaction s_previous[2];

void EndAndRaise(int iSignal)
{
    RyEndChildren(SIGTERM);
    signal(iSignal, SIG_DFL);
    raise(iSignal);
}
} // namespace

pid_t RySpawnChild(const RyChildStart& start)
{
    if (start.args.empty()) {
        errno = EINVAL;
        return -1;
    }
    // Everything the child needs is made before the fork: after it, in a process of many
    // threads, only calls that are safe in a signal handler may run.
    const std::string strProgram = FindProgram(start.args[0]);
    std::vector<char*> argv;
    for (const std::string& str : start.args) argv.push_back(const_cast<char*>(str.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& str : start.env) envp.push_back(const_cast<char*>(str.c_str()));
    envp.push_back(nullptr);
    char* const* ppEnv = start.env.empty() ? environ : envp.data();
    const char* pszFolder = start.strFolder.empty() ? nullptr : start.strFolder.c_str();
    const pid_t pidParent = getpid();
    // The child tells through this pipe why it could not run the program; it closes on the
    // exec, so that the start returns only when the child runs it, ended with its starter.
    int fdsExec[2];
    if (pipe2(fdsExec, O_CLOEXEC) != 0) return -1;
    sigset_t all, old;
    sigfillset(&all);
    // No handler of the program runs in the child before its own are in place.
    pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        // The kernel ends the child when the thread that started it dies, whatever killed it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != pidParent) _exit(127);
        for (int iSignal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGQUIT, SIGCHLD}) signal(iSignal, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int fdIn = open("/dev/null", O_RDONLY);
        if (fdIn >= 0 && fdIn != 0) {
            dup2(fdIn, 0);
            close(fdIn);
        }
        if (start.fdOut >= 0) {
            dup2(start.fdOut, 1);
            dup2(start.fdOut, 2);
            if (start.fdOut > 2) close(start.fdOut);
        }
        if (start.fdClose >= 0) close(start.fdClose);
        close(fdsExec[0]);
        int iErr = ENOENT;
        if (pszFolder && chdir(pszFolder) != 0) {
            iErr = errno;
        } else if (!strProgram.empty()) {
            execve(strProgram.c_str(), argv.data(), ppEnv);
            iErr = errno;
        }
        while (write(fdsExec[1], &iErr, sizeof iErr) < 0 && errno == EINTR) {
        }
        _exit(127);
    }
    int iErr = errno;
    close(fdsExec[1]);
    if (pid > 0) {
        // Also here, so that the group exists before anyone signals it.
        setpgid(pid, pid);
        Note(pid);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (pid > 0) {
        int iChildErr = 0;
        ssize_t n;
        while ((n = read(fdsExec[0], &iChildErr, sizeof iChildErr)) < 0 && errno == EINTR) {
        }
        if (n == static_cast<ssize_t>(sizeof iChildErr)) {
            // It could not run the program: it is gone, and so is the start.
            RyWaitChild(pid);
            iErr = iChildErr;
            close(fdsExec[0]);
            errno = iErr;
            return -1;
        }
    }
    close(fdsExec[0]);
    errno = iErr;
    return pid;
}

int RyWaitChild(pid_t pid)
{
    if (pid <= 0) return -1;
    int iStatus = 0;
    pid_t r;
    while ((r = waitpid(pid, &iStatus, 0)) < 0 && errno == EINTR) {
    }
    Forget(pid);
    return r == pid ? iStatus : -1;
}

void RyPrepareChild()
{
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

void RyNoteChild(pid_t pid)
{
    if (pid <= 0) return;
    // Also here, as RySpawnChild does, so that the group exists before anyone signals it.
    setpgid(pid, pid);
    Note(pid);
}

void RyForgetChild(pid_t pid) { Forget(pid); }

void RyEndChildren(int iSignal)
{
    for (auto& slot : s_children)
        if (const pid_t pid = slot.load()) kill(-pid, iSignal);
}

int RyChildCount()
{
    int n = 0;
    for (auto& slot : s_children) n += slot.load() != 0;
    return n;
}

void RyInstallChildEnders()
{
    struct sigaction action {};
    action.sa_handler = EndAndRaise;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &s_previous[0]);
    sigaction(SIGINT, &action, &s_previous[1]);
}
