// RyReplacingWriter over mkstemp and rename.
#include "platform/ryutil/ryfileutil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

RyReplacingWriter::RyReplacingWriter(const char* pszTarget)
{
    if (!pszTarget || !*pszTarget) return;
    m_strTarget = pszTarget;
    // A link keeps pointing at the file: the file it names is the one replaced.
    struct stat st;
    if (lstat(pszTarget, &st) == 0 && S_ISLNK(st.st_mode)) {
        char szReal[PATH_MAX];
        if (realpath(pszTarget, szReal)) m_strTarget = szReal;
    }
    m_strTemp = m_strTarget + ".XXXXXX";
    m_fd = mkstemp(m_strTemp.data());
    if (m_fd < 0) m_strTemp.clear();
}

RyReplacingWriter::~RyReplacingWriter()
{
    if (m_fd >= 0) close(m_fd);
    if (!m_strTemp.empty()) unlink(m_strTemp.c_str());
}

bool RyReplacingWriter::fWrite(const void* pBuf, size_t nCount)
{
    if (m_fd < 0 || m_fFailed) return false;
    const char* p = static_cast<const char*>(pBuf);
    while (nCount > 0) {
        ssize_t n = write(m_fd, p, nCount);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_fFailed = true;
            return false;
        }
        p += n;
        nCount -= static_cast<size_t>(n);
    }
    return true;
}

bool RyReplacingWriter::fCommit(int iMode)
{
    if (m_fd < 0 || m_fFailed) return false;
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
    bool fOk = fchmod(m_fd, static_cast<mode_t>(iMode)) == 0;
    fOk = close(m_fd) == 0 && fOk;
    m_fd = -1;
    if (!fOk || std::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0) return false;
    m_strTemp.clear();
    return true;
}
