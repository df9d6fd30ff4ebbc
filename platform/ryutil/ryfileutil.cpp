// RyReplacingWriter over a unique file beside the target and a rename.
#include "platform/ryutil/ryfileutil.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>

RyReplacingWriter::RyReplacingWriter(const char* pszTarget, RyFileSystem& fs) : m_fs(fs)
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
    m_pFile = m_fs.OpenUnique(m_strTemp);
    if (!m_pFile) m_strTemp.clear();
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

bool RyReplacingWriter::fCommit(int iMode)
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
    fOk = m_fs.Sync(m_pFile) && fOk;
    fOk = m_fs.Close(m_pFile) && fOk;
    m_pFile = nullptr;
    if (!fOk || !m_fs.Rename(m_strTemp.c_str(), m_strTarget.c_str())) return false;
    m_strTemp.clear();
    return m_fs.SyncDir(m_strTarget.c_str()) != 0;
}
