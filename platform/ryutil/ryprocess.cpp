// Command lines and outside programs.
#include "platform/ryutil/ryprocess.h"

#include "platform/ryutil/rychild.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

std::vector<std::string> RySplitCommandLine(const char* pszText)
{
    std::vector<std::string> args;
    if (!pszText) return args;
    std::string strArg;
    bool fInArg = false;
    bool fQuoted = false;
    for (const char* p = pszText; *p;) {
        if (!fQuoted && (*p == ' ' || *p == '\t')) {
            if (fInArg) args.push_back(strArg);
            strArg.clear();
            fInArg = false;
            ++p;
            continue;
        }
        fInArg = true;
        if (*p == '\\') {
            size_t nSlashes = 0;
            while (*p == '\\') ++nSlashes, ++p;
            if (*p != '"') {
                strArg.append(nSlashes, '\\');
                continue;
            }
            strArg.append(nSlashes / 2, '\\');
            if (nSlashes % 2) {
                strArg += '"';
                ++p;
            }
            continue;
        }
        if (*p == '"') {
            if (fQuoted && p[1] == '"') {
                strArg += '"';
                p += 2;
                continue;
            }
            fQuoted = !fQuoted;
            ++p;
            continue;
        }
        strArg += *p++;
    }
    if (fInArg) args.push_back(strArg);
    return args;
}

int32_t RyStartProgram(const char* pszProgram)
{
    if (!pszProgram || !*pszProgram) return 0;
    std::string strProgram = pszProgram;
    char* argv[] = {strProgram.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, strProgram.c_str(), nullptr, nullptr, argv, environ) != 0) return 0;
    return static_cast<int32_t>(pid);
}

int RyIsProgramRunning(int32_t pid)
{
    if (pid <= 0) return 0;
    int iStatus = 0;
    pid_t r;
    while ((r = waitpid(static_cast<pid_t>(pid), &iStatus, WNOHANG)) < 0 && errno == EINTR) {
    }
    return r == 0;
}

int fRyRunProgram(const char* pszProgram, const std::vector<std::string>& args, int& iExitCode)
{
    iExitCode = -1;
    if (!pszProgram || !*pszProgram) return 0;
    // A child that ends with the program.
    RyChildStart start;
    start.args.push_back(pszProgram);
    start.args.insert(start.args.end(), args.begin(), args.end());
    const pid_t pid = RySpawnChild(start);
    if (pid <= 0) return 0;
    const int iStatus = RyWaitChild(pid);
    if (iStatus < 0) return 0;
    iExitCode = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : 128 + (WIFSIGNALED(iStatus) ? WTERMSIG(iStatus) : 0);
    return 1;
}
