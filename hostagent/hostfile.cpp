// The agent's checked writes, job list locks and leftover temporaries.
#include "hostagent/hostfile.h"

#include "hostagent/hostserve.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {
namespace fs = std::filesystem;

// Replaces files by renaming a uniquely named temporary over them, and identifies processes by a
// mark so that one process can tell whether another still exists. fHostWriteFileAt puts this
// process's mark into the temporary's name; iHostRemoveLeftovers cuts it out again and asks
// fHostProcessRuns before it unlinks anything. The fault and the sequence number are atomics
// shared by the writes of all threads, while HostFileLock stands apart and keeps its flock through
// an open descriptor.
std::atomic<HostWriteFault> g_fault{HostWriteFault::kNone};
std::atomic<unsigned> g_nWritten{0};

// The pattern of a temporary: the file's name, ".tarnhost-", the writer's mark, a sequence.
const char* const kTemporarySuffix = ".tmp";
// The tag, the suffix and the order of the name's parts must agree with the pattern in
// iHostRemoveLeftovers, or leftovers are no longer recognised.
const char* const kTemporaryTag = ".tarnhost-";

// The start of the process in clock ticks after boot (field 22 of its stat), "" when none.
std::string StartOf(pid_t pid)
{
    // For a process that does not exist the open fails, getline then fails too, and the ""
    // returned reads as "not running" in fHostProcessRuns.
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strStat;
    if (!std::getline(in, strStat)) return std::string();
    // The command's name is in parentheses and may hold blanks: the fields follow its last ")".
    const size_t n = strStat.rfind(')');
    if (n == std::string::npos) return std::string();
    // From "12 (a b) S 1 ..." this leaves " S 1 ...", so the first field extracted is number 3.
    std::istringstream fields(strStat.substr(n + 1));
    std::string strField;
    // After ")" come the state (field 3) ... the start time (field 22).
    for (int i = 3; i <= 22 && fields >> strField; ++i)
        if (i == 22) return strField;
    return std::string();
}

bool fFail(std::string& strReason, const char* pszStep, int iError)
{
    strReason = std::string(pszStep) + ": " + std::strerror(iError);
    return false;
}

// A rename is only sure to survive a power loss once its folder is synced. "a/b" syncs "a"; a bare
// "b" has no parent part and syncs ".".
bool fSyncFolder(const std::string& strPath)
{
    const std::string strFolder = fs::path(strPath).parent_path().string();
    const int iFolder = open(strFolder.empty() ? "." : strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (iFolder < 0) return false;
    const int fSynced = fsync(iFolder) == 0;
    close(iFolder);
    return fSynced;
}
} // namespace

void HostSetWriteFault(HostWriteFault fault) { g_fault = fault; }

const std::string& HostProcessMark()
{
    static const std::string strMark = std::to_string(getpid()) + "-" + StartOf(getpid());
    return strMark;
}

bool fHostProcessRuns(const std::string& strMark)
{
    // In "812-99120" the dash is at 3 and strtol must stop exactly there, so "812x-99120" and
    // "-99120" name no process.
    const size_t n = strMark.find('-');
    if (n == std::string::npos || n == 0 || n + 1 == strMark.size()) return false;
    char* pEnd = nullptr;
    const long lPid = std::strtol(strMark.c_str(), &pEnd, 10);
    if (pEnd != strMark.c_str() + n || lPid <= 0) return false;
    const std::string strStart = StartOf(static_cast<pid_t>(lPid));
    return !strStart.empty() && strStart == strMark.substr(n + 1);
}

bool fHostWriteFileAt(int iFolder, const std::string& strName, const std::string& strContent, std::string& strReason,
                      mode_t mode)
{
    // A name looks like "T.lst.tarnhost-812-99120-7.tmp". The atomic increment gives threads of
    // one process different numbers, and staying in the target's folder keeps the rename within
    // one folder.
    const std::string strTemporary =
        strName + kTemporaryTag + HostProcessMark() + "-" + std::to_string(++g_nWritten) + kTemporarySuffix;
    const int iFile = openat(iFolder, strTemporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (iFile < 0) return fFail(strReason, "open", errno);
    const HostWriteFault fault = g_fault;
    // The error number is passed by value because close and unlinkat may change errno before the
    // reason is built.
    auto Abandon = [&](const char* pszStep, int iError, bool fOpen) {
        if (fOpen) close(iFile);
        unlinkat(iFolder, strTemporary.c_str(), 0);
        return fFail(strReason, pszStep, iError);
    };
    if (fault == HostWriteFault::kWrite) return Abandon("write", ENOSPC, true);
    // A write may take only part of the data, so the loop goes on from nDone. A result of 0 sets
    // no errno and is reported as EIO; empty content skips the loop and still yields an empty
    // file.
    for (size_t nDone = 0; nDone < strContent.size();) {
        const ssize_t n = write(iFile, strContent.data() + nDone, strContent.size() - nDone);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Abandon("write", n < 0 ? errno : EIO, true);
        nDone += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the final name pointing
    // at incomplete content.
    if (fault == HostWriteFault::kFsync || fsync(iFile) != 0)
        return Abandon("fsync", fault == HostWriteFault::kFsync ? ENOSPC : errno, true);
    // A close can report a write the file system could not keep (NFS, a quota).
    const int iClosed = close(iFile);
    // The descriptor is given up even when close fails, so Abandon must not close it again:
    // another thread may already have the same number.
    if (fault == HostWriteFault::kClose || iClosed != 0)
        return Abandon("close", fault == HostWriteFault::kClose ? ENOSPC : errno, false);
    if (renameat(iFolder, strTemporary.c_str(), iFolder, strName.c_str()) != 0) return Abandon("rename", errno, false);
    // The file is the new one already: a folder that cannot be synced is logged, not undone.
    const bool fSynced = iFolder == AT_FDCWD ? fSyncFolder(strName) : fsync(iFolder) == 0;
    if (!fSynced) HostLog("the folder of " + strName + " cannot be synced: " + std::strerror(errno));
    return true;
}

bool fHostWriteFile(const std::string& strPath, const std::string& strContent, std::string& strReason, mode_t mode)
{
    return fHostWriteFileAt(AT_FDCWD, strPath, strContent, strReason, mode);
}

int iHostRemoveLeftovers(const std::string& strFolder)
{
    // The group takes PID and start without the sequence: "T.lst.tarnhost-812-99120-7.tmp" gives
    // "812-99120".
    static const std::regex pattern(R"(.+\.tarnhost-([0-9]+-[0-9]+)-[0-9]+\.tmp)");
    int nRemoved = 0;
    std::error_code ec;
    // With the error code nothing is thrown: a folder that cannot be opened gives 0, and an error
    // on the way ends the scan with the count so far.
    for (fs::recursive_directory_iterator it(strFolder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string strName = it->path().filename().string();
        std::smatch match;
        if (!std::regex_match(strName, match, pattern)) continue;
        struct stat st {};
        // Only a regular file of ours; a link of that name is somebody else's.
        if (lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        // A running writer, this process included, may still be between its open and its rename,
        // so its temporary stays.
        if (fHostProcessRuns(match[1].str())) continue;
        if (unlink(it->path().c_str()) == 0) {
            HostLog("removed the leftover temporary " + it->path().string());
            ++nRemoved;
        }
    }
    return nRemoved;
}

HostFileLock::HostFileLock(const std::string& strPath)
{
    // Each object opens the file anew, and flock belongs to that opening, so two threads of one
    // process exclude each other as two processes do.
    m_iFile = open(strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    int iError = errno;
    if (m_iFile >= 0) {
        int iLocked;
        while ((iLocked = flock(m_iFile, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (iLocked != 0) {
            // The reason is saved before close can overwrite errno.
            iError = errno;
            close(m_iFile);
            m_iFile = -1;
        }
    }
    if (m_iFile < 0) HostLog("the lock " + strPath + " cannot be taken: " + std::strerror(iError));
}

HostFileLock::~HostFileLock()
{
    // Closing the descriptor releases the flock; the lock file itself stays for the next holder.
    if (m_iFile >= 0) close(m_iFile);
}
