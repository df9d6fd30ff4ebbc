// A file system for tests over the machine's: it records every operation asked of it, fails
// the one it is told to (or every one from it on), and plays a power cut: after a given
// operation nothing reaches the disk any more, and on the restart only what was put on the
// disk survives. It keeps what was written but not synced apart from what was: a file keeps
// the data it had when it was last synced, and a folder the names it had when it was last
// synced, so that names made, renamed, linked or removed since are undone.
#pragma once

#include "platform/ryutil/ryfilesystem.h"

#include <sys/types.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TestFileSystem : public RyPosixFileSystem {
public:
    enum Op { OP_OPEN, OP_WRITE, OP_FLUSH, OP_SYNC, OP_CLOSE, OP_RENAME, OP_LINK, OP_REMOVE, OP_SYNCDIR, OP_MOVENEW };
    struct Step {
        Op eOp;
        std::string strPath;
    };
    static const char* OpName(Op eOp);

    // Every operation asked for so far, in order, those that failed included.
    const std::vector<Step>& Steps() const { return m_steps; }
    // The operation of this index among the steps fails, as the system fails one; -1: none.
    void FailAt(int iStep) { m_iFailAt = iStep; }
    // The operation of this index and every one after it fail, as a dying disk fails them,
    // while what was done stays done; -1: none.
    void FailFrom(int iStep) { m_iFailFrom = iStep; }
    // The first operation of the kind whose path holds the text fails; with fOn, every
    // operation after it fails too.
    void FailFirst(Op eOp, const std::string& strPathPart, bool fOn = false)
    {
        m_fFailFirst = true;
        m_fFailOn = fOn;
        m_eFailOp = eOp;
        m_strFailPath = strPathPart;
    }
    // The system's error number of the failures asked for (EIO unless told).
    void FailWith(int iErrno) { m_iErrno = iErrno; }
    // Off: syncs are recorded and kept as the power cut knows them, but the disk is never
    // asked to sync, for tests that run many writers and cut no power.
    void SetDiskSyncs(bool fOn) { m_fDiskSyncs = fOn; }
    // Every operation behind the one of this index fails: the power went; -1: none.
    void CrashAfter(int iStep) { m_iCrashAfter = iStep; }
    // The folders it touched as the disk holds them when the machine starts again: each
    // with the names it had when it was last synced (or when it was first touched), each
    // file with the data it had when it was last synced (or first seen; zeros in place of
    // data never synced). Then everything is forgotten, and nothing fails any more.
    void Restart();

    std::FILE* Open(const char* pszPath, const char* pszMode) override;
    std::FILE* OpenUnique(std::string& strTemplate) override;
    int Write(std::FILE* pFile, const void* pBuf, size_t nCount) override;
    int Flush(std::FILE* pFile) override;
    int Sync(std::FILE* pFile) override;
    int Close(std::FILE* pFile) override;
    int Rename(const char* pszFrom, const char* pszTo) override;
    int MoveNew(const char* pszFrom, const char* pszTo) override;
    int Link(const char* pszFrom, const char* pszTo) override;
    int Remove(const char* pszPath) override;
    int SyncDir(const char* pszFile) override;

private:
    // A file of the disk, by device and inode, and by how many files that inode was given
    // to before: a file made where one was removed may get its inode.
    struct FileId {
        dev_t dev;
        ino_t ino;
        unsigned uGen;
        auto operator<=>(const FileId&) const = default;
    };
    FileId IdOf(dev_t dev, ino_t ino) { return {dev, ino, m_gens[{dev, ino}]}; }

    // Records the step; whether it is to be done.
    bool fGo(Op eOp, const std::string& strPath);
    std::string PathOf(std::FILE* pFile) const;
    // The folder of the path as the disk holds it, noted when it is first touched.
    void Track(const std::string& strPath);
    // A file opened, made or synced: what its data on the disk are from now on; fNew: a
    // new file, made on the inode given.
    void NoteData(int fd, std::optional<std::string> data, bool fNew = false);

    std::vector<Step> m_steps;
    int m_iFailAt = -1;
    int m_iFailFrom = -1;
    bool m_fFailFirst = false;
    bool m_fFailOn = false;
    Op m_eFailOp = OP_OPEN;
    std::string m_strFailPath;
    int m_iCrashAfter = -1;
    int m_iErrno = EIO;
    bool m_fDiskSyncs = true;
    std::map<std::FILE*, std::string> m_open;
    // Per folder, the names on the disk and the files they name.
    std::map<std::string, std::map<std::string, FileId>> m_folders;
    // Per file, its data on the disk; none when it never reached the disk.
    std::map<FileId, std::optional<std::string>> m_data;
    std::map<std::pair<dev_t, ino_t>, unsigned> m_gens;
};
