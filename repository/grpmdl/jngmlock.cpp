// Reader and writer locks of a group model: files in its lock folder named by the stamp of
// the request, each holding the record of its owner (docs/group-model-locks.md). Readers
// exclude a writer, a writer excludes everybody. A request waits for the locks of others up
// to the profile's limit, and takes over a lock whose owner on this host has ended.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <system_error>

namespace {
const char kSource[] = "Src\\GrpMdl\\Ktlock";
// How many following stamps a request tries when its name is taken.
constexpr int kStampTries = 1000;
// The first pause between tries and the longest, in milliseconds; each pause doubles, with a
// random part so that two requests that met once do not meet again.
constexpr DWORD kFirstPause = 10;
constexpr DWORD kLongestPause = 500;
// A file being written before it becomes a lock file; one older than this was left by a
// process that ended on the way.
constexpr char kWritingPrefix[] = ".lock";
constexpr int64_t kWritingLeftAfter = 60;
// How much of a file is read for its owner record.
constexpr size_t kOwnerReadLen = 4096;
// A lock file empty or cut short, older than this, is one whose making was stopped.
constexpr int64_t kPartialGrace = 10;
// How often a lock file that cannot be removed is tried again, and the first pause between.
constexpr int kRemoveTries = 3;
constexpr DWORD kRemovePause = 10;

// The lock files that instances of this process hold now.
std::set<std::string>& HeldHere()
{
    static std::set<std::string> held;
    return held;
}

// A lock file that stands in nobody's way: its owner let it go but could not remove it, or
// it is this process's own and no instance of it holds it any longer.
bool fIsFree(const std::string& strPath, const JnLockOwner& owner)
{
    if (owner.llReleased) return true;
    if (!owner.fKnown || owner.lPid != static_cast<int32_t>(getpid()) || HeldHere().count(strPath)) return false;
    JnLockOwner self = JnLockOwner::Current();
    return owner.lPid == self.lPid && owner.ullStart == self.ullStart && owner.strHost == self.strHost &&
           owner.strBootId == self.strBootId;
}

RyClock& Clock() { return pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock(); }

DWORD TickCount() { return Clock().dwGetTickCount(); }

const char* Extension(IoMode eMode) { return eMode == IO_WRITE ? "wlk" : "rlk"; }

const char* ModeWord(IoMode eMode) { return GmText(eMode == IO_WRITE ? kTxtLockWrite : kTxtLockRead); }

bool HasSuffix(const std::string& strName, const char* pszSuffix)
{
    size_t n = std::strlen(pszSuffix);
    return strName.size() >= n && RyStrCmpI(strName.c_str() + strName.size() - n, pszSuffix) == 0;
}

std::string ReadOwnerBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::string str(kOwnerReadLen, '\0');
    in.read(str.data(), static_cast<std::streamsize>(str.size()));
    str.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return str;
}

// The local time of a stamp in seconds since 1970, "YYYY-MM-DD hh:mm:ss".
std::string TimeText(int64_t llSeconds)
{
    time_t t = static_cast<time_t>(llSeconds);
    tm local{};
    char sz[32] = "";
    if (localtime_r(&t, &local)) std::strftime(sz, sizeof sz, "%Y-%m-%d %H:%M:%S", &local);
    return sz;
}

// A file of its own in the folder holding the owner record, on the disk, to be linked or
// moved under the lock's name; "" when it cannot be made.
std::string WriteOwnerFile(const std::string& strDir, const std::string& strOwner, RyFileSystem& fs)
{
    std::string strPath = strDir + "/" + kWritingPrefix + "XXXXXX";
    JnFileDesc file(fs);
    if (!file.fOpenUnique(strPath)) return "";
    int fOk = file.fWrite(strOwner.data(), static_cast<int>(strOwner.size())) && file.fSync();
    if (file.Close() && fOk) return strPath;
    fs.Remove(strPath.c_str());
    return "";
}

// Where a file system has no links, or cannot rename without replacing.
bool fNoLinks(int iErrno) { return iErrno == EPERM || iErrno == ENOSYS || iErrno == EOPNOTSUPP || iErrno == EMLINK; }
bool fNoMoveNew(int iErrno) { return iErrno == EINVAL || iErrno == ENOSYS || iErrno == EOPNOTSUPP; }
} // namespace

// The wait's box.

JnLockWaitUI* JnLockWaitUI::s_pInstance = nullptr;
JnLockWaitUI::JnLockWaitUI() { s_pInstance = this; }
JnLockWaitUI::~JnLockWaitUI()
{
    if (s_pInstance == this) s_pInstance = nullptr;
}

std::string JnLockInfo::Describe() const
{
    if (owner.fKnown) return owner.Describe();
    char sz[RY_MAX_PATH + 100];
    std::snprintf(sz, sizeof sz, GmText(kTxtLockNoOwner), std::filesystem::path(strPath).filename().c_str());
    return sz;
}

std::string JnLockInfo::AgeText() const
{
    int64_t ll = std::max<int64_t>(llAge, 0);
    char sz[40];
    std::snprintf(sz, sizeof sz, "%lld:%02d:%02d", static_cast<long long>(ll / 3600), static_cast<int>(ll / 60 % 60),
                  static_cast<int>(ll % 60));
    return sz;
}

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
        const std::string strPath = entry.path().string();
        if (fIsFree(strPath, JnLockOwner::FromBytes(ReadOwnerBytes(strPath)))) continue;
        return 1;
    }
    return 0;
}

int JnGrpMdl::fMakeLockFile(IoMode eMode)
{
    DWORD& dwStamp = eMode == IO_WRITE ? m_dwWriteStamp : m_dwReadStamp;
    // The owner record is written first into a file of its own, which then takes the lock's
    // name without replacing one: linked, or moved where the file system has no links, so
    // that a lock file appears whole, owner and all. Only a file system that can do neither
    // gets the lock file made and then written; one stopped between is taken over after
    // the grace period.
    char szDir[RY_MAX_PATH];
    FilePath(szDir, GmText(kTxtLocksFolder));
    if (!JnOSDirectory::Exists(szDir) && !JnOSDirectory::CreatePath(szDir)) return 0;
    RyFileSystem& fs = Fs();
    const std::string strOwner = JnLockOwner::Current().Bytes();
    std::string strWriting = WriteOwnerFile(szDir, strOwner, fs);
    bool fLinks = true, fMoves = true;
    // A name another request took in the same millisecond is never taken over: the next
    // stamp is tried instead.
    int fMade = 0;
    char sz[RY_MAX_PATH];
    dwStamp = TickCount();
    for (int i = 0; i < kStampTries; ++i, ++dwStamp) {
        if (dwStamp == 0) ++dwStamp;
        if (!GetLockFile(sz, eMode)) break;
        if (!strWriting.empty() && fLinks) {
            if (fs.Link(strWriting.c_str(), sz)) {
                fMade = 1;
                break;
            }
            if (errno == EEXIST) continue;
            if (!fNoLinks(errno)) break;
            fLinks = false;
        }
        if (!strWriting.empty() && fMoves) {
            if (fs.MoveNew(strWriting.c_str(), sz)) {
                strWriting.clear();
                fMade = 1;
                break;
            }
            if (errno == EEXIST) continue;
            if (!fNoMoveNew(errno)) break;
            fMoves = false;
        }
        JnFileDesc file(fs);
        if (!file.fOpen(sz, "wbx")) {
            if (errno == EEXIST) continue;
            break;
        }
        int fOk = file.fWrite(strOwner.data(), static_cast<int>(strOwner.size())) && file.fSync();
        if (!file.Close() || !fOk) {
            fs.Remove(sz);
            break;
        }
        fMade = 1;
        break;
    }
    if (!strWriting.empty()) fs.Remove(strWriting.c_str());
    if (!fMade) {
        dwStamp = 0;
        return 0;
    }
    HeldHere().insert(sz);
    return 1;
}

void JnGrpMdl::ReleaseLockFile(IoMode eMode)
{
    char sz[RY_MAX_PATH];
    if (!GetLockFile(sz, eMode)) return;
    HeldHere().erase(sz);
    RyFileSystem& fs = Fs();
    DWORD dwPause = kRemovePause;
    int iErrno = 0;
    for (int i = 0; i < kRemoveTries; ++i, dwPause *= 4) {
        if (fs.Remove(sz) || errno == ENOENT) return;
        iErrno = errno;
        if (i + 1 < kRemoveTries) Clock().Sleep(dwPause);
    }
    // Marked released, the file stands in nobody's way; whoever can remove it later does.
    uint8_t ab[4];
    RyPutLE32(ab, static_cast<uint32_t>(std::max<int32_t>(GmNow(), 1)));
    JnFileDesc file(fs);
    int fMarked = file.fOpen(sz, "rb+") && file.fSeek(static_cast<LONG>(JnLockOwner::ReleasedOffset())) &&
                  file.fWrite(ab, sizeof ab) && file.fSync();
    fMarked = file.Close() && fMarked;
    pkRepoCallbacks()->ErrorLog(fMarked ? kMsgGrpLockMarkedReleased : kMsgGrpLockLeft, sz, Path(),
                                std::strerror(iErrno));
}

void JnGrpMdl::TakeOverEnded(const char* pszPattern)
{
    char szDir[RY_MAX_PATH];
    FilePath(szDir, GmText(kTxtLocksFolder));
    const char* pszSuffix = pszPattern && *pszPattern == '*' ? pszPattern + 1 : pszPattern ? pszPattern : "";
    char szOwnWrite[RY_MAX_PATH] = {}, szOwnRead[RY_MAX_PATH] = {};
    if (m_dwWriteStamp) GetWriteLockFile(szOwnWrite);
    if (m_dwReadStamp) GetReadLockFile(szOwnRead);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(szDir, ec)) {
        const std::string strName = entry.path().filename().string();
        const std::string strPath = entry.path().string();
        if (strName.rfind(kWritingPrefix, 0) == 0) {
            // What a request that ended on its way left; a young one is still being written.
            struct stat st {};
            if (::stat(strPath.c_str(), &st) == 0 && std::time(nullptr) - st.st_mtime > kWritingLeftAfter)
                ::unlink(strPath.c_str());
            continue;
        }
        if (!HasSuffix(strName, pszSuffix) || strPath == szOwnWrite || strPath == szOwnRead) continue;
        const std::string strBytes = ReadOwnerBytes(strPath);
        JnLockOwner owner = JnLockOwner::FromBytes(strBytes);
        if (fIsFree(strPath, owner)) {
            // A lock let go whose file stayed: tried again, quietly.
            Fs().Remove(strPath.c_str());
            continue;
        }
        JnLockInfo lock;
        lock.strPath = strPath;
        lock.owner = owner;
        int64_t llSince = owner.llTaken;
        if (!owner.fKnown) {
            // Empty or cut short and no longer young: its making was stopped.
            struct stat st {};
            if (!JnLockOwner::fPartial(strBytes) || ::stat(strPath.c_str(), &st) != 0 ||
                std::time(nullptr) - st.st_mtime <= kPartialGrace)
                continue;
            llSince = st.st_mtime;
        } else if (!owner.fEnded()) {
            continue;
        }
        if (!Fs().Remove(strPath.c_str())) continue;
        pkRepoCallbacks()->ErrorLog(kMsgGrpLockTakenOver, ModeWord(HasSuffix(strName, ".wlk") ? IO_WRITE : IO_READ),
                                    Path(), lock.Describe().c_str(), TimeText(llSince).c_str());
    }
}

std::vector<JnLockInfo> JnGrpMdl::OtherLocks()
{
    std::vector<JnLockInfo> locks;
    char szDir[RY_MAX_PATH];
    FilePath(szDir, GmText(kTxtLocksFolder));
    char szOwnWrite[RY_MAX_PATH] = {}, szOwnRead[RY_MAX_PATH] = {};
    if (m_dwWriteStamp) GetWriteLockFile(szOwnWrite);
    if (m_dwReadStamp) GetReadLockFile(szOwnRead);
    const int64_t llNow = GmNow();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(szDir, ec)) {
        const std::string strName = entry.path().filename().string();
        const std::string strPath = entry.path().string();
        const bool fWrite = HasSuffix(strName, ".wlk");
        if ((!fWrite && !HasSuffix(strName, ".rlk")) || strPath == szOwnWrite || strPath == szOwnRead) continue;
        JnLockInfo lock;
        lock.strPath = strPath;
        lock.eMode = fWrite ? IO_WRITE : IO_READ;
        lock.owner = JnLockOwner::FromBytes(ReadOwnerBytes(strPath));
        if (fIsFree(strPath, lock.owner)) continue;
        struct stat st {};
        int64_t llSince = lock.owner.fKnown                   ? lock.owner.llTaken
                          : ::stat(strPath.c_str(), &st) == 0 ? st.st_mtime
                                                              : llNow;
        lock.llAge = std::max<int64_t>(llNow - llSince, 0);
        locks.push_back(std::move(lock));
    }
    std::stable_sort(locks.begin(), locks.end(), [](const JnLockInfo& a, const JnLockInfo& b) {
        return a.eMode != b.eMode ? a.eMode == IO_WRITE : a.strPath < b.strPath;
    });
    return locks;
}

int JnGrpMdl::fBreakLock(const JnLockInfo& lock)
{
    if (!Admin()) return 0;
    if (::unlink(lock.strPath.c_str()) != 0 && errno != ENOENT) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockNotBroken, 1, lock.strPath.c_str(), Path());
        return 0;
    }
    JnUser* pUser = pk_APP ? GetUser(pk_APP->lCurrentUser) : nullptr;
    pkRepoCallbacks()->ErrorLog(kMsgGrpLockBroken, ModeWord(lock.eMode), Path(), lock.Describe().c_str(),
                                lock.AgeText().c_str(), pUser ? pUser->pszGetSimpleName() : "");
    return 1;
}

int JnGrpMdl::fTryReadLock(int& iBusy)
{
    iBusy = 0;
    TakeOverEnded("*.wlk");
    if (LockCount("*.wlk")) return iBusy = kMsgGrpLockedWrite, 0;
    if (!fChkUpFailMark(IO_READ)) return 0;
    if (!fMakeLockFile(IO_READ)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockFailed, 1, Path());
        return 0;
    }
    ++m_iReadDepth;
    if (LockCount("*.wlk")) {
        UnReadLock();
        return iBusy = kMsgGrpLockedWrite, 0;
    }
    return 1;
}

int JnGrpMdl::fTryWriteLock(int& iBusy)
{
    iBusy = 0;
    TakeOverEnded("*.wlk");
    TakeOverEnded("*.rlk");
    if (LockCount("*.wlk")) return iBusy = kMsgGrpLockedWrite, 0;
    if (LockCount("*.rlk")) return iBusy = kMsgGrpLockedRead, 0;
    if (!fMakeLockFile(IO_WRITE)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockFailed, 1, Path());
        return 0;
    }
    ++m_iWriteDepth;
    iBusy = LockCount("*.wlk") ? kMsgGrpLockedWrite : LockCount("*.rlk") ? kMsgGrpLockedRead : 0;
    if (iBusy) {
        UnWriteLock();
        return 0;
    }
    if (!fChkUpFailMark(IO_WRITE)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpLockCancelled, 1, Path());
        return 0;
    }
    return 1;
}

int JnGrpMdl::fLockWaiting(IoMode eMode)
{
    RyClock& clock = Clock();
    const DWORD dwStart = clock.dwGetTickCount();
    DWORD dwPause = kFirstPause;
    std::random_device rd;
    JnLockWaitUI* pUI = nullptr;
    std::string strText;
    int fGranted = 0;
    for (;;) {
        int iBusy = 0;
        fGranted = eMode == IO_WRITE ? fTryWriteLock(iBusy) : fTryReadLock(iBusy);
        if (fGranted || !iBusy) break;
        const DWORD dwWaited = clock.dwGetTickCount() - dwStart;
        if (dwWaited >= m_dwLockWait) {
            pkRepoCallbacks()->RaiseError(iBusy, 1, Path());
            break;
        }
        if (!pUI && (pUI = JnLockWaitUI::pkGet()) != nullptr) {
            // The box names the first holder of a lock that stands in the way.
            std::vector<JnLockInfo> locks = OtherLocks();
            std::string strHolder = locks.empty() ? std::string() : locks.front().Describe();
            char szText[RY_MAX_PATH + 400];
            std::snprintf(szText, sizeof szText, GmText(kTxtLockWaiting),
                          ModeWord(iBusy == kMsgGrpLockedWrite ? IO_WRITE : IO_READ), Path(), strHolder.c_str());
            strText = szText;
        }
        if (pUI && !pUI->fWaiting(strText.c_str(), static_cast<int>(uint64_t{dwWaited} * 100 / m_dwLockWait))) {
            pkRepoCallbacks()->RaiseError(kMsgGrpLockCancelled, 1, Path());
            break;
        }
        const DWORD dwSleep =
            std::min(dwPause / 2 + static_cast<DWORD>(rd()) % (dwPause / 2 + 1), m_dwLockWait - dwWaited);
        clock.Sleep(std::max<DWORD>(dwSleep, 1));
        dwPause = std::min(dwPause * 2, kLongestPause);
    }
    if (pUI) pUI->Done();
    return fGranted;
}

int JnGrpMdl::ReadLock()
{
    if (m_iWriteDepth > 0 || m_iReadDepth > 0) {
        ++m_iReadDepth;
        return 1;
    }
    return fLockWaiting(IO_READ);
}

int JnGrpMdl::WriteLock()
{
    if (m_iWriteDepth > 0) {
        ++m_iWriteDepth;
        return 1;
    }
    RY_ASSERT_AT(m_iReadDepth == 0, 37, return 0);
    return fLockWaiting(IO_WRITE);
}

void JnGrpMdl::UnReadLock()
{
    if (m_iReadDepth >= 2) {
        --m_iReadDepth;
        return;
    }
    if (m_dwReadStamp) ReleaseLockFile(IO_READ);
    m_iReadDepth = 0;
    m_dwReadStamp = 0;
}

void JnGrpMdl::UnWriteLock()
{
    if (m_iWriteDepth >= 2) {
        --m_iWriteDepth;
        return;
    }
    if (m_dwWriteStamp) ReleaseLockFile(IO_WRITE);
    m_iWriteDepth = 0;
    m_dwWriteStamp = 0;
}
