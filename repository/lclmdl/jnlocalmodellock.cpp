// The local model lock over an exclusive flock on a descriptor of the file. flock locks
// belong to the open file description, so they survive other descriptors of the same file
// being closed, and a second open of the file (in this process or another) cannot lock it.
#include "repository/lclmdl/jnlocalmodellock.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rystring.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
const char kSource[] = "Src\\LclMdl\\Lock";
const char kNeverSavedName[] = "new.000";
const char kInUse[] = "The file is in use by another program.";
// Attempts at a file that keeps being replaced while it is being locked.
constexpr int kLockAttempts = 100;
} // namespace

class JnLockImp {
public:
    RyString strFile;
    RyString strError;
    int iHandle = -1; // a descriptor is 0 or above; -1 when none
};

namespace {
bool IsNeverSaved(const char* pszPath)
{
    const char* pszName = pszPath;
    for (const char* p = pszPath; *p; ++p)
        if (*p == '/' || *p == '\\') pszName = p + 1;
    return RyStrCmpI(pszName, kNeverSavedName) == 0;
}

// Whether the descriptor is open on the file that the path names.
bool IsFileOfPath(int fd, const char* pszPath)
{
    struct stat stFd, stPath;
    return fstat(fd, &stFd) == 0 && stat(pszPath, &stPath) == 0 && stFd.st_dev == stPath.st_dev &&
           stFd.st_ino == stPath.st_ino;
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
    RY_ASSERT(pszPath, return 0);
    if (!*pszPath || IsNeverSaved(pszPath)) return 1;

    m_pImp->strFile = pszPath;
    int iErr = EWOULDBLOCK;
    for (int iAttempt = 0; iAttempt < kLockAttempts; ++iAttempt) {
        int fd = open(pszPath, O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            iErr = errno;
            break;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            iErr = errno;
            close(fd);
            break;
        }
        // A file put in the path's place between the open and the lock (a save of the holder
        // renames its new file over the old one) is the one to lock.
        if (IsFileOfPath(fd, pszPath)) {
            m_pImp->iHandle = fd;
            return 1;
        }
        close(fd);
    }
    m_pImp->strError = iErr == EWOULDBLOCK ? kInUse : std::strerror(iErr);
    return 0;
}

void JnLocalModelLock::UnLockFile()
{
    int iClosed = m_pImp->iHandle >= 0 ? close(m_pImp->iHandle) : 0;
    RY_ASSERT(iClosed == 0);
    m_pImp->strFile.Empty();
    m_pImp->strError.Empty();
    m_pImp->iHandle = -1;
}

const char* JnLocalModelLock::pszLockError() const { return m_pImp->strError; }

const char* JnLocalModelLock::pszLockedFile() const { return m_pImp->strFile; }

int JnLocalModelLock::fHolds(const char* pszPath) const
{
    return pszPath && m_pImp->iHandle >= 0 && IsFileOfPath(m_pImp->iHandle, pszPath) ? 1 : 0;
}

void JnLocalModelLock::TakeOver(JnLocalModelLock& other, const char* pszPath)
{
    RY_ASSERT(&other != this && pszPath, return);
    UnLockFile();
    m_pImp->iHandle = other.m_pImp->iHandle;
    m_pImp->strFile = pszPath;
    other.m_pImp->iHandle = -1;
    other.UnLockFile();
}
