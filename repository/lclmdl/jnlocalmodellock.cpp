// The local model lock over an exclusive flock on a descriptor of the file. flock locks
// belong to the open file description, so they survive other descriptors of the same file
// being closed, and a second open of the file (in this process or another) cannot lock it.
#include "repository/lclmdl/jnlocalmodellock.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rystring.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const char kSource[] = "Src\\LclMdl\\Lock";
const char kNeverSavedName[] = "new.000";
} // namespace

class JnLockImp {
public:
    RyString strFile;
    RyString strError;
    int iHandle = 0; // 0 when none, -1 after a failed attempt
};

namespace {
bool IsNeverSaved(const char* pszPath)
{
    const char* pszName = pszPath;
    for (const char* p = pszPath; *p; ++p)
        if (*p == '/' || *p == '\\') pszName = p + 1;
    return RyStrCmpI(pszName, kNeverSavedName) == 0;
}
} // namespace

JnLocalModelLock::JnLocalModelLock() : m_pImp(new JnLockImp) {}

JnLocalModelLock::~JnLocalModelLock()
{
    UnLockFile();
    delete m_pImp;
}

int JnLocalModelLock::LockFile(const char* pszPath)
{
    UnLockFile();
    if (!pszPath) {
        RyAssertFailed(kSource, __LINE__);
        return 0;
    }
    if (!*pszPath || IsNeverSaved(pszPath)) return 1;

    m_pImp->strFile = pszPath;
    int fd = open(pszPath, O_RDWR | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
        m_pImp->iHandle = fd;
        return 1;
    }
    int iErr = errno;
    if (fd >= 0) close(fd);
    m_pImp->iHandle = -1;
    m_pImp->strError = iErr == EWOULDBLOCK ? "The file is in use by another program." : std::strerror(iErr);
    return 0;
}

void JnLocalModelLock::UnLockFile()
{
    if (m_pImp->iHandle > 0 && close(m_pImp->iHandle) != 0) RyAssertFailed(kSource, __LINE__);
    m_pImp->strFile.Empty();
    m_pImp->strError.Empty();
    m_pImp->iHandle = 0;
}

const char* JnLocalModelLock::pszLockError() const { return m_pImp->strError; }

const char* JnLocalModelLock::pszLockedFile() const { return m_pImp->strFile; }
