// The file system of tests over the machine's, with failures and crashes on request.
#include "testsupport/testfilesystem.h"

#include "testsupport/tempdir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
bool Exists(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& strPath)
{
    size_t i = strPath.find_last_of('/');
    return i == std::string::npos ? "." : strPath.substr(0, i);
}
} // namespace

const char* TestFileSystem::OpName(Op eOp)
{
    static const char* const apsz[] = {"open",   "write", "flush",  "sync",   "close",
                                       "rename", "link",  "remove", "syncdir"};
    return apsz[eOp];
}

bool TestFileSystem::fGo(Op eOp, const std::string& strPath)
{
    int i = static_cast<int>(m_steps.size());
    m_steps.push_back({eOp, strPath});
    bool fFailFirst = m_fFailFirst && eOp == m_eFailOp && strPath.find(m_strFailPath) != std::string::npos;
    if (fFailFirst) m_fFailFirst = false;
    if (fFailFirst || i == m_iFailAt || (m_iCrashAfter >= 0 && i > m_iCrashAfter)) {
        errno = EIO;
        return false;
    }
    return true;
}

std::string TestFileSystem::PathOf(std::FILE* pFile) const
{
    auto it = m_open.find(pFile);
    return it == m_open.end() ? std::string() : it->second;
}

std::FILE* TestFileSystem::Open(const char* pszPath, const char* pszMode)
{
    if (!fGo(OP_OPEN, pszPath ? pszPath : "")) return nullptr;
    std::FILE* pFile = RyPosixFileSystem::Open(pszPath, pszMode);
    if (!pFile) return nullptr;
    m_open[pFile] = pszPath;
    if (std::strchr(pszMode, 'w')) m_files[pszPath].fDirty = true;
    return pFile;
}

std::FILE* TestFileSystem::OpenUnique(std::string& strTemplate)
{
    if (!fGo(OP_OPEN, strTemplate)) return nullptr;
    std::FILE* pFile = RyPosixFileSystem::OpenUnique(strTemplate);
    if (!pFile) return nullptr;
    m_open[pFile] = strTemplate;
    m_files[strTemplate].fDirty = true;
    return pFile;
}

int TestFileSystem::Write(std::FILE* pFile, const void* pBuf, size_t nCount)
{
    std::string strPath = PathOf(pFile);
    if (!fGo(OP_WRITE, strPath)) return 0;
    m_files[strPath].fDirty = true;
    return RyPosixFileSystem::Write(pFile, pBuf, nCount);
}

int TestFileSystem::Flush(std::FILE* pFile)
{
    if (!fGo(OP_FLUSH, PathOf(pFile))) return 0;
    return RyPosixFileSystem::Flush(pFile);
}

int TestFileSystem::Sync(std::FILE* pFile)
{
    std::string strPath = PathOf(pFile);
    if (!Flush(pFile) || !fGo(OP_SYNC, strPath) || fsync(fileno(pFile)) != 0) return 0;
    FileState& state = m_files[strPath];
    state.fDirty = false;
    state.fSynced = true;
    state.strSynced = ReadFileBytes(strPath);
    return 1;
}

int TestFileSystem::Close(std::FILE* pFile)
{
    bool fGoOn = fGo(OP_CLOSE, PathOf(pFile));
    m_open.erase(pFile);
    // The stream is released whatever the step does: a failed close still closes.
    int fOk = RyPosixFileSystem::Close(pFile);
    return fGoOn && fOk;
}

int TestFileSystem::Rename(const char* pszFrom, const char* pszTo)
{
    if (!fGo(OP_RENAME, std::string(pszFrom) + " -> " + pszTo)) return 0;
    NameChange change;
    change.fRename = true;
    change.strFrom = pszFrom;
    change.strTo = pszTo;
    change.fHadTo = Exists(pszTo);
    if (change.fHadTo) change.strOldTo = ReadFileBytes(pszTo);
    auto itTo = m_files.find(pszTo);
    change.fToTracked = itTo != m_files.end();
    if (change.fToTracked) change.oldTo = itTo->second;
    if (!RyPosixFileSystem::Rename(pszFrom, pszTo)) return 0;
    auto itFrom = m_files.find(pszFrom);
    if (itFrom != m_files.end()) {
        FileState moved = itFrom->second;
        m_files.erase(itFrom);
        m_files[pszTo] = moved;
    } else {
        m_files.erase(pszTo);
    }
    m_pending.push_back(change);
    return 1;
}

int TestFileSystem::Link(const char* pszFrom, const char* pszTo)
{
    if (!fGo(OP_LINK, std::string(pszFrom) + " -> " + pszTo)) return 0;
    if (!RyPosixFileSystem::Link(pszFrom, pszTo)) return 0;
    auto itFrom = m_files.find(pszFrom);
    if (itFrom != m_files.end()) m_files[pszTo] = itFrom->second;
    NameChange change;
    change.fRename = false;
    change.strFrom = pszFrom;
    change.strTo = pszTo;
    m_pending.push_back(change);
    return 1;
}

int TestFileSystem::Remove(const char* pszPath)
{
    if (!fGo(OP_REMOVE, pszPath)) return 0;
    if (!RyPosixFileSystem::Remove(pszPath)) return 0;
    m_files.erase(pszPath);
    return 1;
}

int TestFileSystem::SyncDir(const char* pszFile)
{
    if (!fGo(OP_SYNCDIR, pszFile) || !RyPosixFileSystem::SyncDir(pszFile)) return 0;
    std::string strFolder = FolderOf(pszFile);
    std::erase_if(m_pending, [&](const NameChange& c) { return FolderOf(c.strTo) == strFolder; });
    return 1;
}

void TestFileSystem::Restart()
{
    for (auto it = m_pending.rbegin(); it != m_pending.rend(); ++it) {
        auto itTo = m_files.find(it->strTo);
        if (it->fRename) {
            std::rename(it->strTo.c_str(), it->strFrom.c_str());
            if (itTo != m_files.end()) {
                FileState moved = itTo->second;
                m_files.erase(itTo);
                m_files[it->strFrom] = moved;
            }
            if (it->fHadTo) WriteFileBytes(it->strTo, it->strOldTo);
            if (it->fToTracked) m_files[it->strTo] = it->oldTo;
        } else {
            unlink(it->strTo.c_str());
            if (itTo != m_files.end()) m_files.erase(itTo);
        }
    }
    for (const auto& [strPath, state] : m_files) {
        if (!state.fDirty || !Exists(strPath)) continue;
        WriteFileBytes(strPath, state.fSynced ? state.strSynced : std::string(ReadFileBytes(strPath).size(), '\0'));
    }
    m_pending.clear();
    m_files.clear();
    m_open.clear();
    m_steps.clear();
    m_iFailAt = m_iCrashAfter = -1;
    m_fFailFirst = false;
}
