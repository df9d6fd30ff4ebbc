// RyReplacingWriter over a unique file beside the target and a rename.
#include "platform/ryutil/ryfileutil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
constexpr size_t kUniqueLen = 6;
// The fixed part of the tail, before the unique letters.
constexpr size_t kTailFixedLen = sizeof kRyTempTail - 1 - kUniqueLen;
// Attempts at a unique file that a tidier took away before it could be locked.
constexpr int kLockAttempts = 10;

// The file a link names, so that the file beside it lies beside that one.
std::string RealTarget(const char* pszTarget)
{
    struct stat st;
    if (lstat(pszTarget, &st) == 0 && S_ISLNK(st.st_mode)) {
        char szReal[PATH_MAX];
        if (realpath(pszTarget, szReal)) return szReal;
    }
    return pszTarget;
}

// Whether the descriptor is open on the file that the path names.
bool IsFileOfPath(int fd, const char* pszPath)
{
    struct stat stFd, stPath;
    return fstat(fd, &stFd) == 0 && lstat(pszPath, &stPath) == 0 && stFd.st_dev == stPath.st_dev &&
           stFd.st_ino == stPath.st_ino;
}

int LockWait(int fd)
{
    int r;
    do {
        r = flock(fd, LOCK_EX);
    } while (r != 0 && errno == EINTR);
    return r;
}

// What the unique part of a name made from kRyTempTail may hold.
bool IsUniquePart(const char* psz)
{
    size_t n = 0;
    for (; psz[n]; ++n)
        if (!((psz[n] >= 'A' && psz[n] <= 'Z') || (psz[n] >= 'a' && psz[n] <= 'z') || (psz[n] >= '0' && psz[n] <= '9')))
            return false;
    return n == kUniqueLen;
}

// Removes the temporary when it is a plain file of this user that no living writer holds.
bool fRemoveIfLeft(const std::string& strPath, RyFileSystem& fs)
{
    struct stat st;
    if (lstat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return false;
    int fd = open(strPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    // A living writer holds its file locked from before its first byte to its rename.
    bool fRemoved =
        flock(fd, LOCK_EX | LOCK_NB) == 0 && IsFileOfPath(fd, strPath.c_str()) && fs.Remove(strPath.c_str());
    close(fd);
    return fRemoved;
}

int iRemoveIn(const std::string& strDir, const std::string& strPrefix, int iDepth, RyFileSystem& fs)
{
    std::vector<std::string> candidates, folders;
    if (DIR* pDir = opendir(strDir.c_str())) {
        while (dirent* pEntry = readdir(pDir)) {
            const char* pszName = pEntry->d_name;
            if (std::strcmp(pszName, ".") == 0 || std::strcmp(pszName, "..") == 0) continue;
            const std::string strPath = (strDir == "/" ? "" : strDir) + "/" + pszName;
            if (std::strncmp(pszName, strPrefix.c_str(), strPrefix.size()) == 0 && fRyIsTempName(pszName))
                candidates.push_back(strPath);
            else if (iDepth > 0 && (pEntry->d_type == DT_DIR || pEntry->d_type == DT_UNKNOWN))
                folders.push_back(strPath);
        }
        closedir(pDir);
    }
    int nRemoved = 0;
    for (const std::string& strPath : candidates) nRemoved += fRemoveIfLeft(strPath, fs);
    for (const std::string& strFolder : folders) {
        struct stat st;
        // Links are not followed: only the folders that lie there.
        if (lstat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            nRemoved += iRemoveIn(strFolder, "", iDepth - 1, fs);
    }
    return nRemoved;
}
} // namespace

bool fRyIsTempName(const char* pszName)
{
    if (!pszName) return false;
    const size_t n = std::strlen(pszName);
    const size_t nTail = sizeof kRyTempTail - 1;
    return n > nTail && std::strncmp(pszName + n - nTail, kRyTempTail, kTailFixedLen) == 0 &&
           IsUniquePart(pszName + n - kUniqueLen);
}

int fRyLockTemp(int fd) { return fd >= 0 && LockWait(fd) == 0; }

RyReplacingWriter::RyReplacingWriter(const char* pszTarget, RyFileSystem& fs) : m_fs(fs)
{
    if (!pszTarget || !*pszTarget) return;
    // A link keeps pointing at the file: the file it names is the one replaced.
    m_strTarget = RealTarget(pszTarget);
    for (int iAttempt = 0; iAttempt < kLockAttempts; ++iAttempt) {
        m_strTemp = m_strTarget + kRyTempTail;
        m_pFile = m_fs.OpenUnique(m_strTemp);
        if (!m_pFile) break;
        // Locked before anything is written; a tidier that took the file away before the
        // lock leaves this writer a file without a name, and it starts again.
        if (LockWait(fileno(m_pFile)) == 0 && IsFileOfPath(fileno(m_pFile), m_strTemp.c_str())) return;
        m_fs.Close(m_pFile);
        m_pFile = nullptr;
    }
    m_strTemp.clear();
}

RyReplacingWriter::~RyReplacingWriter()
{
    if (m_pFile) m_fs.Close(m_pFile);
    if (!m_strTemp.empty()) m_fs.Remove(m_strTemp.c_str());
}

bool RyReplacingWriter::fWrite(const void* pBuf, size_t nCount)
{
    if (!m_pFile || m_fFailed) return false;
    if (nCount > 0 && !m_fs.Write(m_pFile, pBuf, nCount)) m_fFailed = true;
    return !m_fFailed;
}

bool RyReplacingWriter::fCommit(int iMode) { return fPutInPlace(iMode, true); }

bool RyReplacingWriter::fCommitUnsynced(int iMode) { return fPutInPlace(iMode, false); }

bool RyReplacingWriter::fPutInPlace(int iMode, bool fSync)
{
    if (!m_pFile || m_fFailed) return false;
    if (iMode < 0) {
        struct stat st;
        if (stat(m_strTarget.c_str(), &st) == 0) {
            iMode = static_cast<int>(st.st_mode & 07777);
        } else {
            mode_t mask = umask(0);
            umask(mask);
            iMode = static_cast<int>(0666 & ~mask);
        }
    }
    // The content is on the disk before its name is: a crash never leaves the target
    // naming a file whose data did not arrive.
    bool fOk = fchmod(fileno(m_pFile), static_cast<mode_t>(iMode)) == 0;
    fOk = (fSync ? m_fs.Sync(m_pFile) : m_fs.Flush(m_pFile)) && fOk;
    // The lock stays with a second descriptor until the file has the target's name.
    int fdHold = dup(fileno(m_pFile));
    fOk = m_fs.Close(m_pFile) && fOk;
    m_pFile = nullptr;
    fOk = fOk && m_fs.Rename(m_strTemp.c_str(), m_strTarget.c_str());
    if (fdHold >= 0) close(fdHold);
    if (!fOk) return false;
    m_strTemp.clear();
    return !fSync || m_fs.SyncDir(m_strTarget.c_str()) != 0;
}

int RyRemoveLeftovers(const char* pszTarget, RyFileSystem& fs)
{
    if (!pszTarget || !*pszTarget) return 0;
    std::string strTarget = RealTarget(pszTarget);
    size_t iSlash = strTarget.find_last_of('/');
    std::string strDir = iSlash == std::string::npos ? "." : iSlash == 0 ? "/" : strTarget.substr(0, iSlash);
    std::string strName = iSlash == std::string::npos ? strTarget : strTarget.substr(iSlash + 1);
    // Only the target's own: "<target>" and the tail, nothing between.
    std::vector<std::string> candidates;
    if (DIR* pDir = opendir(strDir.c_str())) {
        while (dirent* pEntry = readdir(pDir)) {
            const char* pszName = pEntry->d_name;
            if (std::strlen(pszName) == strName.size() + sizeof kRyTempTail - 1 &&
                std::strncmp(pszName, strName.c_str(), strName.size()) == 0 && fRyIsTempName(pszName))
                candidates.push_back(strDir + "/" + pszName);
        }
        closedir(pDir);
    }
    int nRemoved = 0;
    for (const std::string& strPath : candidates) nRemoved += fRemoveIfLeft(strPath, fs);
    return nRemoved;
}

int RyRemoveLeftoversIn(const char* pszFolder, int iDepth, RyFileSystem& fs)
{
    if (!pszFolder || !*pszFolder) return 0;
    std::string strDir = pszFolder;
    while (strDir.size() > 1 && strDir.back() == '/') strDir.pop_back();
    return iRemoveIn(strDir, "", iDepth, fs);
}

int fRyWriteWholeFile(const std::string& strPath, const std::string& strText, int iMode)
{
    RyReplacingWriter writer(strPath.c_str());
    return writer.fOpened() && writer.fWrite(strText.data(), strText.size()) && writer.fCommitUnsynced(iMode);
}
