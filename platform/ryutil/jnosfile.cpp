// JnOSFile and JnOSTemporyFile over POSIX calls.
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryfileutil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

// Carries out file operations on the stored path and reports failure through return values. Copy
// writes and Rename moves through the given RyFileSystem, while the other operations call POSIX
// directly. A successful rename also changes the stored path, and since JnOSTemporyFile removes
// whatever its path names on destruction, a renamed temporary file is removed under its new name.
JnOSFile::~JnOSFile() = default;

int JnOSFile::Exists() const
{
    struct stat st;
    return !m_strPath.empty() && stat(m_strPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) ? 1 : 0;
}

int JnOSFile::Delete() const { return !m_strPath.empty() && unlink(m_strPath.c_str()) == 0 ? 1 : 0; }

int JnOSFile::Copy(const char* pszTarget, RyFileSystem& fs) const
{
    if (!pszTarget || !*pszTarget || m_strPath.empty()) return 0;
    int fdIn = open(m_strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fdIn < 0) return 0;
    struct stat st;
    // Asks the open descriptor, not the path, so type and permissions belong to the very file
    // being read even if the path is replaced meanwhile.
    if (fstat(fdIn, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fdIn);
        return 0;
    }
    RyReplacingWriter writer(pszTarget, fs);
    bool fOk = writer.fOpened();
    char buf[64 * 1024];
    while (fOk) {
        ssize_t n = read(fdIn, buf, sizeof buf);
        // A read interrupted by a signal before any byte arrived is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative count is an error and keeps the commit below
            // from running.
            fOk = n == 0;
            break;
        }
        fOk = writer.fWrite(buf, static_cast<size_t>(n));
    }
    close(fdIn);
    return fOk && writer.fCommit(st.st_mode & 07777) ? 1 : 0;
}

int JnOSFile::Rename(const char* pszTarget, RyFileSystem& fs)
{
    if (!pszTarget || !*pszTarget || m_strPath.empty()) return 0;
    if (!Exists() || !fs.Rename(m_strPath.c_str(), pszTarget)) return 0;
    // Set before the sync, because the file has already moved: whatever SyncDir returns, the
    // object must name its new place.
    m_strPath = pszTarget;
    return fs.SyncDir(pszTarget);
}

int64_t JnOSFile::GetSize() const
{
    struct stat st;
    if (m_strPath.empty() || stat(m_strPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int32_t JnOSFile::GetModTime() const
{
    struct stat st;
    if (m_strPath.empty() || stat(m_strPath.c_str(), &st) != 0) return 0;
    return static_cast<int32_t>(st.st_mtime);
}

int32_t JnOSFile::GetDateYMD() const
{
    struct stat st;
    if (m_strPath.empty() || stat(m_strPath.c_str(), &st) != 0) return 0;
    time_t t = st.st_mtime;
    struct tm tmLocal;
    if (!localtime_r(&t, &tmLocal)) return 0;
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 5 give 20240305.
    return (tmLocal.tm_year + 1900) * 10000 + (tmLocal.tm_mon + 1) * 100 + tmLocal.tm_mday;
}

RyString JnOSFile::ShadowPath() const { return ShadowPath(m_strPath.c_str()); }

RyString JnOSFile::ShadowPath(const char* pszPath)
{
    // "model.mdl" -> "model.mdl.shd": beside the file, and distinct from the open copy,
    // backup and build file, which replace the extension instead.
    return RyString(std::string(pszPath ? pszPath : "") + ".shd");
}

JnOSTemporyFile::JnOSTemporyFile()
{
    const char* pszDir = std::getenv("TMPDIR");
    struct stat st;
    std::string strDir = pszDir && *pszDir && stat(pszDir, &st) == 0 && S_ISDIR(st.st_mode) ? pszDir : "/tmp";
    std::string strTemplate = strDir + "/tarnXXXXXX";
    // mkstemp writes the chosen name over the X's, hence the writable buffer, and creates the file
    // in the same step, so no other process can take the name in between.
    int fd = mkstemp(strTemplate.data());
    if (fd >= 0) {
        close(fd);
        // Stays empty when creation failed, which tells the destructor that there is nothing to
        // remove.
        m_strPath = strTemplate;
    }
}

JnOSTemporyFile::~JnOSTemporyFile()
{
    if (!m_strPath.empty()) unlink(m_strPath.c_str());
}

int fJnTouchFile(const char* pszPath)
{
    if (!pszPath || !*pszPath) return 0;
    int fd = open(pszPath, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return 0;
    close(fd);
    return 1;
}
