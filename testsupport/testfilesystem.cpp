// The file system of tests over the machine's, with failures and power cuts on request.
#include "testsupport/testfilesystem.h"

#include "testsupport/tempdir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Runs file operations on the real file system while keeping a model of what would survive a power
// cut. Each operation first passes fGo, which logs it as a step and may make it fail. Track notes
// a folder's files before the first change there, Sync notes a file's content and SyncDir a
// folder's names. Restart then rewrites the tracked folders from those notes, so changes that were
// not synced are lost. Names and contents are kept apart, since a file may have one on the disk
// without the other.
bool Exists(const std::string& strPath)
{
    struct stat st;
    return stat(strPath.c_str(), &st) == 0;
}

std::string FolderOf(const std::string& strPath)
{
    size_t i = strPath.find_last_of('/');
    // "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
    return i == std::string::npos ? "." : i == 0 ? "/" : strPath.substr(0, i);
}

// The plain files of a folder by name, with their device and inode and size.
struct Entry {
    dev_t dev;
    ino_t ino;
    off_t size;
};
std::map<std::string, Entry> FilesOf(const std::string& strFolder)
{
    std::map<std::string, Entry> files;
    DIR* pDir = opendir(strFolder.c_str());
    // A folder that cannot be opened counts as empty.
    if (!pDir) return files;
    while (dirent* p = readdir(pDir)) {
        struct stat st;
        std::string strPath = strFolder + "/" + p->d_name;
        // lstat does not follow symbolic links, so links are left out, as are subfolders.
        if (lstat(strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files[p->d_name] = {st.st_dev, st.st_ino, st.st_size};
    }
    closedir(pDir);
    return files;
}

// The whole content of an open file, wherever its stream stands and whatever its name, even
// one opened for writing only.
std::string ContentOf(int fdOpen)
{
    std::string str;
    // Opening through /proc gives a separate descriptor with read access, so this works after a
    // rename and leaves the position of the original stream alone.
    int fd = open(("/proc/self/fd/" + std::to_string(fdOpen)).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return str;
    char buf[64 * 1024];
    off_t off = 0;
    for (;;) {
        ssize_t n = pread(fd, buf, sizeof buf, off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        str.append(buf, static_cast<size_t>(n));
        off += n;
    }
    close(fd);
    return str;
}
} // namespace

const char* TestFileSystem::OpName(Op eOp)
{
    static const char* const apsz[] = {"open",   "write", "flush",  "sync",    "close",
                                       "rename", "link",  "remove", "syncdir", "movenew"};
    return apsz[eOp];
}

// Logs a step and decides whether it may proceed. Refused steps are logged and numbered too, from
// 0, so the step numbers seen in one run can be used to place a failure in the next.
bool TestFileSystem::fGo(Op eOp, const std::string& strPath)
{
    int i = static_cast<int>(m_steps.size());
    m_steps.push_back({eOp, strPath});
    // The path only has to contain m_strFailPath. For steps with two paths the text is "from ->
    // to", so either side can match.
    bool fFailFirst = m_fFailFirst && eOp == m_eFailOp && strPath.find(m_strFailPath) != std::string::npos;
    if (fFailFirst) {
        // The rule is used up by its first match; with m_fFailOn every later step fails as well.
        m_fFailFirst = false;
        if (m_fFailOn) m_iFailFrom = i;
    }
    // m_iFailAt refuses one step, m_iFailFrom that step and all after it, m_iCrashAfter only those
    // after it. With the value 2, step 2 still runs under m_iCrashAfter but fails under
    // m_iFailFrom.
    if (fFailFirst || i == m_iFailAt || (m_iFailFrom >= 0 && i >= m_iFailFrom) ||
        (m_iCrashAfter >= 0 && i > m_iCrashAfter)) {
        errno = m_iErrno;
        return false;
    }
    return true;
}

std::string TestFileSystem::PathOf(std::FILE* pFile) const
{
    auto it = m_open.find(pFile);
    return it == m_open.end() ? std::string() : it->second;
}

void TestFileSystem::Track(const std::string& strPath)
{
    std::string strFolder = FolderOf(strPath);
    // A folder is read only once; reading it again would take unsynced names for names on the
    // disk.
    if (m_folders.count(strFolder)) return;
    // What the folder holds when it is first touched is on the disk already.
    auto& names = m_folders[strFolder];
    for (const auto& [strName, e] : FilesOf(strFolder)) {
        FileId id = IdOf(e.dev, e.ino);
        names[strName] = id;
        // Content belongs to the file and not to its name, so a file already known under another
        // name keeps its noted state.
        if (!m_data.count(id)) m_data[id] = ReadFileBytes(strFolder + "/" + strName);
    }
}

void TestFileSystem::NoteData(int fd, std::optional<std::string> data, bool fNew)
{
    struct stat st;
    if (fstat(fd, &st) != 0) return;
    // An inode number can be reused after a file is removed. The count goes up before IdOf is
    // called, so that the new file is noted under the new count.
    if (fNew) ++m_gens[{st.st_dev, st.st_ino}];
    m_data[IdOf(st.st_dev, st.st_ino)] = std::move(data);
}

std::FILE* TestFileSystem::Open(const char* pszPath, const char* pszMode)
{
    if (!fGo(OP_OPEN, pszPath ? pszPath : "")) return nullptr;
    // This must come before the real open, or a newly created file would be taken for one already
    // on the disk.
    Track(pszPath);
    bool fExisted = Exists(pszPath);
    std::FILE* pFile = RyPosixFileSystem::Open(pszPath, pszMode);
    if (!pFile) return nullptr;
    m_open[pFile] = pszPath;
    // A file made or emptied holds nothing on the disk until it is synced.
    if (std::strchr(pszMode, 'w') || !fExisted) NoteData(fileno(pFile), std::nullopt, !fExisted);
    return pFile;
}

std::FILE* TestFileSystem::OpenUnique(std::string& strTemplate)
{
    if (!fGo(OP_OPEN, strTemplate)) return nullptr;
    Track(strTemplate);
    // The call writes the final name into strTemplate, which is why the stream is registered only
    // afterwards.
    std::FILE* pFile = RyPosixFileSystem::OpenUnique(strTemplate);
    if (!pFile) return nullptr;
    m_open[pFile] = strTemplate;
    NoteData(fileno(pFile), std::nullopt, true);
    return pFile;
}

int TestFileSystem::Write(std::FILE* pFile, const void* pBuf, size_t nCount)
{
    if (!fGo(OP_WRITE, PathOf(pFile))) return 0;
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
    // A sync logs two steps, a flush and then a sync, and either can be refused. The real fsync
    // runs only with m_fDiskSyncs; the model is updated in both cases.
    if (!Flush(pFile) || !fGo(OP_SYNC, strPath) || (m_fDiskSyncs && fsync(fileno(pFile)) != 0)) return 0;
    NoteData(fileno(pFile), ContentOf(fileno(pFile)));
    return 1;
}

int TestFileSystem::Close(std::FILE* pFile)
{
    // The path is looked up here, before the stream is erased from m_open.
    bool fGoOn = fGo(OP_CLOSE, PathOf(pFile));
    m_open.erase(pFile);
    // The stream is released whatever the step does: a failed close still closes.
    int fOk = RyPosixFileSystem::Close(pFile);
    return fGoOn && fOk;
}

int TestFileSystem::Rename(const char* pszFrom, const char* pszTo)
{
    if (!fGo(OP_RENAME, std::string(pszFrom) + " -> " + pszTo)) return 0;
    // Both folders are noted as they were before the move. The noted names stay unchanged, so
    // until SyncDir a Restart brings the old state back.
    Track(pszFrom);
    Track(pszTo);
    return RyPosixFileSystem::Rename(pszFrom, pszTo);
}

int TestFileSystem::MoveNew(const char* pszFrom, const char* pszTo)
{
    if (!fGo(OP_MOVENEW, std::string(pszFrom) + " -> " + pszTo)) return 0;
    Track(pszFrom);
    Track(pszTo);
    return RyPosixFileSystem::MoveNew(pszFrom, pszTo);
}

int TestFileSystem::Link(const char* pszFrom, const char* pszTo)
{
    if (!fGo(OP_LINK, std::string(pszFrom) + " -> " + pszTo)) return 0;
    Track(pszFrom);
    Track(pszTo);
    return RyPosixFileSystem::Link(pszFrom, pszTo);
}

int TestFileSystem::Remove(const char* pszPath)
{
    if (!fGo(OP_REMOVE, pszPath)) return 0;
    Track(pszPath);
    // The name stays in the notes until the folder is synced, so a Restart before that restores
    // the file.
    return RyPosixFileSystem::Remove(pszPath);
}

int TestFileSystem::SyncDir(const char* pszFile)
{
    if (!fGo(OP_SYNCDIR, pszFile)) return 0;
    Track(pszFile);
    if (m_fDiskSyncs && !RyPosixFileSystem::SyncDir(pszFile)) return 0;
    // The folder's names as they are now are on the disk; a file made there by other means
    // counts as put on the disk by them.
    std::string strFolder = FolderOf(pszFile);
    auto& names = m_folders[strFolder];
    names.clear();
    for (const auto& [strName, e] : FilesOf(strFolder)) {
        FileId id = IdOf(e.dev, e.ino);
        names[strName] = id;
        // A file already known keeps its entry, even one marked as unsynced: syncing the folder
        // saves its name but not its content.
        if (!m_data.count(id)) m_data[id] = ReadFileBytes(strFolder + "/" + strName);
    }
    return 1;
}

// Acts out a power cut: puts the tracked folders back to their noted state, then forgets all
// notes, steps and planned failures.
void TestFileSystem::Restart()
{
    // The sizes the files have now stand in for data that never reached the disk.
    std::map<FileId, off_t> sizes;
    // The sizes have to be collected before the loop below deletes the files.
    for (const auto& [strFolder, names] : m_folders)
        for (const auto& [strName, e] : FilesOf(strFolder)) sizes[IdOf(e.dev, e.ino)] = e.size;
    for (const auto& [strFolder, names] : m_folders) {
        for (const auto& [strName, e] : FilesOf(strFolder)) unlink((strFolder + "/" + strName).c_str());
        for (const auto& [strName, id] : names) {
            auto it = m_data.find(id);
            std::string strData;
            // Content that was never synced comes back as zero bytes of the current length: a new
            // file with 5 bytes written, whose folder was synced but not the file itself, returns
            // as 5 zero bytes.
            if (it != m_data.end() && it->second)
                strData = *it->second;
            else
                strData.assign(static_cast<size_t>(sizes.count(id) ? sizes[id] : 0), '\0');
            WriteFileBytes(strFolder + "/" + strName, strData);
        }
    }
    // With the notes gone, the next operation tracks the folders afresh and takes the restored
    // files as being on the disk.
    m_folders.clear();
    m_data.clear();
    m_gens.clear();
    m_open.clear();
    m_steps.clear();
    // Step numbers start again at 0, so failures for the next phase have to be set after this
    // call. m_iErrno and m_fDiskSyncs keep their values.
    m_iFailAt = m_iFailFrom = m_iCrashAfter = -1;
    m_fFailFirst = m_fFailOn = false;
}
