// A file system for tests over the machine's: it records every operation asked of it, fails
// the one it is told to, and plays a crash: after a given operation nothing reaches the
// disk any more, and on the restart what was not yet on the disk is lost.
#pragma once

#include "platform/ryutil/ryfilesystem.h"

#include <map>
#include <string>
#include <vector>

class TestFileSystem : public RyPosixFileSystem {
public:
    enum Op { OP_OPEN, OP_WRITE, OP_FLUSH, OP_SYNC, OP_CLOSE, OP_RENAME, OP_LINK, OP_REMOVE, OP_SYNCDIR };
    struct Step {
        Op eOp;
        std::string strPath;
    };
    static const char* OpName(Op eOp);

    // Every operation asked for so far, in order, those that failed included.
    const std::vector<Step>& Steps() const { return m_steps; }
    // The operation of this index among the steps fails, as the system fails one; -1: none.
    void FailAt(int iStep) { m_iFailAt = iStep; }
    // The first operation of the kind whose path holds the text fails.
    void FailFirst(Op eOp, const std::string& strPathPart)
    {
        m_fFailFirst = true;
        m_eFailOp = eOp;
        m_strFailPath = strPathPart;
    }
    // Every operation behind the one of this index fails: the machine stopped; -1: none.
    void CrashAfter(int iStep) { m_iCrashAfter = iStep; }
    // The files as a machine that stopped at the crash shows them when it starts again: a
    // file keeps the data it had when it was last synced (zeros in place of data never
    // synced), and renames and links not yet synced in their folder are undone. Then
    // everything is forgotten, and nothing fails any more.
    void Restart();

    std::FILE* Open(const char* pszPath, const char* pszMode) override;
    std::FILE* OpenUnique(std::string& strTemplate) override;
    int Write(std::FILE* pFile, const void* pBuf, size_t nCount) override;
    int Flush(std::FILE* pFile) override;
    int Sync(std::FILE* pFile) override;
    int Close(std::FILE* pFile) override;
    int Rename(const char* pszFrom, const char* pszTo) override;
    int Link(const char* pszFrom, const char* pszTo) override;
    int Remove(const char* pszPath) override;
    int SyncDir(const char* pszFile) override;

private:
    // What is on the disk of a file written through here.
    struct FileState {
        bool fDirty = false;  // written since it was last synced
        bool fSynced = false; // synced at least once
        std::string strSynced;
    };
    // A rename or link whose folder was not synced since.
    struct NameChange {
        bool fRename = true;
        std::string strFrom, strTo;
        bool fHadTo = false;
        std::string strOldTo;
        bool fToTracked = false;
        FileState oldTo;
    };

    // Records the step; whether it is to be done.
    bool fGo(Op eOp, const std::string& strPath);
    std::string PathOf(std::FILE* pFile) const;

    std::vector<Step> m_steps;
    int m_iFailAt = -1;
    bool m_fFailFirst = false;
    Op m_eFailOp = OP_OPEN;
    std::string m_strFailPath;
    int m_iCrashAfter = -1;
    std::map<std::FILE*, std::string> m_open;
    std::map<std::string, FileState> m_files;
    std::vector<NameChange> m_pending;
};
