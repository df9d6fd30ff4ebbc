// Reader and writer locks of a group model: empty files in its lock folder named by the
// stamp of the request. Readers exclude a writer, a writer excludes everybody; a request is
// granted or refused at once, never waited for.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ryresids.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
const char kSource[] = "Src\\GrpMdl\\Ktlock";
// How many following stamps a request tries when its name is taken.
constexpr int kStampTries = 1000;

DWORD TickCount()
{
    const RyClock& clock = pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock();
    return clock.dwGetTickCount();
}

const char* Extension(IoMode eMode) { return eMode == IO_WRITE ? "wlk" : "rlk"; }
} // namespace

JnGrpMdlLock::JnGrpMdlLock(JnGrpMdl* pMdl, IoMode eMode) : m_pMdl(pMdl), m_fGranted(0), m_eMode(eMode)
{
    if (m_pMdl) m_fGranted = m_eMode == IO_WRITE ? m_pMdl->WriteLock() : m_pMdl->ReadLock();
}

JnGrpMdlLock::~JnGrpMdlLock()
{
    // Released whether or not granted: a refused request holds nothing, except the file of
    // a write request cancelled after it was made.
    if (!m_pMdl) return;
    if (m_eMode == IO_WRITE)
        m_pMdl->UnWriteLock();
    else
        m_pMdl->UnReadLock();
}

char* JnGrpMdl::GetLockFile(char* psz, IoMode eMode) const
{
    char szDir[RY_MAX_PATH];
    FilePath(szDir, GmText(kTxtLocksFolder));
    if (!JnOSDirectory::Exists(szDir) && !JnOSDirectory::CreatePath(szDir)) return nullptr;
    DWORD dwStamp = eMode == IO_WRITE ? m_dwWriteStamp : m_dwReadStamp;
    char szName[16];
    std::snprintf(szName, sizeof szName, "%08x.%s", static_cast<unsigned>(dwStamp), Extension(eMode));
    std::string str = std::string(szDir) + "/" + szName;
    if (str.size() >= static_cast<size_t>(RY_MAX_PATH)) return nullptr;
    std::memcpy(psz, str.c_str(), str.size() + 1);
    return psz;
}

int JnGrpMdl::LockCount(const char* pszPattern)
{
    char szDir[RY_MAX_PATH];
    FilePath(szDir, GmText(kTxtLocksFolder));
    if (!JnOSDirectory::Exists(szDir) && !JnOSDirectory::CreatePath(szDir)) return 1;
    const char* pszSuffix = pszPattern && *pszPattern == '*' ? pszPattern + 1 : pszPattern ? pszPattern : "";
    size_t nSuffix = std::strlen(pszSuffix);
    char szOwn[RY_MAX_PATH] = {};
    if (m_iWriteDepth > 0 && m_dwWriteStamp) GetWriteLockFile(szOwn);
    std::string strOwn = std::filesystem::path(szOwn).filename().string();
    std::error_code ec;
    std::filesystem::directory_iterator it(szDir, ec);
    if (ec) return ec != std::errc::no_such_file_or_directory;
    for (const auto& entry : it) {
        std::string strName = entry.path().filename().string();
        if (strName.size() < nSuffix || RyStrCmpI(strName.c_str() + strName.size() - nSuffix, pszSuffix) != 0) continue;
        if (!strOwn.empty() && RyStrCmpI(strName.c_str(), strOwn.c_str()) == 0) continue;
        return 1;
    }
    return 0;
}

int JnGrpMdl::fMakeLockFile(IoMode eMode)
{
    DWORD& dwStamp = eMode == IO_WRITE ? m_dwWriteStamp : m_dwReadStamp;
    // A name another request took in the same millisecond is never taken over: the next
    // stamp is tried instead.
    dwStamp = TickCount();
    for (int i = 0; i < kStampTries; ++i, ++dwStamp) {
        if (dwStamp == 0) ++dwStamp;
        char sz[RY_MAX_PATH];
        if (!GetLockFile(sz, eMode)) break;
        int fd = ::open(sz, O_CREAT | O_EXCL | O_WRONLY, 0666);
        if (fd >= 0) {
            ::close(fd);
            return 1;
        }
        if (errno != EEXIST) break;
    }
    dwStamp = 0;
    return 0;
}

int JnGrpMdl::ReadLock()
{
    if (m_iWriteDepth > 0 || m_iReadDepth > 0) {
        ++m_iReadDepth;
        return 1;
    }
    if (LockCount("*.wlk")) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockedWrite, 1, Path());
        return 0;
    }
    if (!fChkUpFailMark(IO_READ)) return 0;
    if (!fMakeLockFile(IO_READ)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockFailed, 1, Path());
        return 0;
    }
    ++m_iReadDepth;
    if (LockCount("*.wlk")) {
        UnReadLock();
        pkRepoCallbacks()->RaiseError(kMsgGrpLockedWrite, 1, Path());
        return 0;
    }
    return 1;
}

int JnGrpMdl::WriteLock()
{
    if (m_iWriteDepth > 0) {
        ++m_iWriteDepth;
        return 1;
    }
    RY_ASSERT_AT(m_iReadDepth == 0, 37, return 0);
    if (LockCount("*.wlk")) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockedWrite, 1, Path());
        return 0;
    }
    if (LockCount("*.rlk")) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockedRead, 1, Path());
        return 0;
    }
    if (!fMakeLockFile(IO_WRITE)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockFailed, 1, Path());
        return 0;
    }
    ++m_iWriteDepth;
    int iRefusal = LockCount("*.wlk") ? kMsgGrpLockedWrite : LockCount("*.rlk") ? kMsgGrpLockedRead : 0;
    if (iRefusal) {
        UnWriteLock();
        pkRepoCallbacks()->RaiseError(iRefusal, 1, Path());
        return 0;
    }
    if (!fChkUpFailMark(IO_WRITE)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockCancelled, 1, Path());
        return 0;
    }
    return 1;
}

void JnGrpMdl::UnReadLock()
{
    if (m_iReadDepth >= 2) {
        --m_iReadDepth;
        return;
    }
    if (m_dwReadStamp) {
        char sz[RY_MAX_PATH];
        if (GetReadLockFile(sz)) JnOSFile(sz).Delete();
    }
    m_iReadDepth = 0;
    m_dwReadStamp = 0;
}

void JnGrpMdl::UnWriteLock()
{
    if (m_iWriteDepth >= 2) {
        --m_iWriteDepth;
        return;
    }
    if (m_dwWriteStamp) {
        char sz[RY_MAX_PATH];
        if (GetWriteLockFile(sz)) JnOSFile(sz).Delete();
    }
    m_iWriteDepth = 0;
    m_dwWriteStamp = 0;
}
