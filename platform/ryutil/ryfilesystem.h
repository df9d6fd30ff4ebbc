// The file system that files are written through. Writers are given one, so that a test
// can give them one that fails where it is told; the default is the machine's own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class RyFileSystem {
public:
    virtual ~RyFileSystem();

    // A stream opened as fopen opens it; null on failure.
    virtual std::FILE* Open(const char* pszPath, const char* pszMode) = 0;
    // A new, empty file opened for reading and writing under a unique name made from the
    // template, whose trailing "XXXXXX" is replaced in place; null on failure.
    virtual std::FILE* OpenUnique(std::string& strTemplate) = 0;
    // 1 when every byte was written.
    virtual int Write(std::FILE* pFile, const void* pBuf, size_t nCount) = 0;
    virtual int Flush(std::FILE* pFile) = 0;
    // Flushes the stream (through Flush) and puts the file's data on the disk.
    virtual int Sync(std::FILE* pFile) = 0;
    // Closes the stream in every case; 0 when its last data could not be written.
    virtual int Close(std::FILE* pFile) = 0;
    // Replaces an existing target in one step.
    virtual int Rename(const char* pszFrom, const char* pszTo) = 0;
    // Renames onto a name not taken; fails with EEXIST when it is, and with EINVAL or ENOSYS
    // where the file system cannot do it without replacing.
    virtual int MoveNew(const char* pszFrom, const char* pszTo) = 0;
    // A second name for the file; 0 where the file system has none to give.
    virtual int Link(const char* pszFrom, const char* pszTo) = 0;
    virtual int Remove(const char* pszPath) = 0;
    // Puts the names in the folder of the file on the disk: what renames, links and
    // removals there did survives a crash.
    virtual int SyncDir(const char* pszFile) = 0;
};

// The machine's file system over the C library and POSIX calls.
class RyPosixFileSystem : public RyFileSystem {
public:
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
};

// A file system of one read-only file held in memory: every path opens the bytes for reading.
// The bytes must outlive the streams opened on them.
class RyMemoryFileSystem : public RyFileSystem {
public:
    RyMemoryFileSystem(const void* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}
    std::FILE* Open(const char* pszPath, const char* pszMode) override;
    std::FILE* OpenUnique(std::string&) override { return nullptr; }
    int Write(std::FILE*, const void*, size_t) override { return 0; }
    int Flush(std::FILE* pFile) override { return pFile ? 1 : 0; }
    int Sync(std::FILE* pFile) override { return pFile ? 1 : 0; }
    int Close(std::FILE* pFile) override;
    int Rename(const char*, const char*) override { return 0; }
    int MoveNew(const char*, const char*) override { return 0; }
    int Link(const char*, const char*) override { return 0; }
    int Remove(const char*) override { return 0; }
    int SyncDir(const char*) override { return 0; }

private:
    const void* m_pData;
    size_t m_nSize;
};

// A file system of one file written into memory: every open makes it anew, empty, for
// writing only; its bytes are there once the stream is flushed or closed.
class RyBufferFileSystem : public RyFileSystem {
public:
    RyBufferFileSystem() = default;
    RyBufferFileSystem(const RyBufferFileSystem&) = delete;
    RyBufferFileSystem& operator=(const RyBufferFileSystem&) = delete;
    ~RyBufferFileSystem() override;
    std::FILE* Open(const char* pszPath, const char* pszMode) override;
    std::FILE* OpenUnique(std::string&) override { return nullptr; }
    int Write(std::FILE* pFile, const void* pBuf, size_t nCount) override;
    int Flush(std::FILE* pFile) override;
    int Sync(std::FILE* pFile) override { return Flush(pFile); }
    int Close(std::FILE* pFile) override;
    int Rename(const char*, const char*) override { return 0; }
    int MoveNew(const char*, const char*) override { return 0; }
    int Link(const char*, const char*) override { return 0; }
    int Remove(const char*) override { return 0; }
    int SyncDir(const char*) override { return 0; }

    const char* Data() const { return m_pData ? m_pData : ""; }
    size_t Size() const { return m_nSize; }

private:
    char* m_pData = nullptr;
    size_t m_nSize = 0;
};

// The file system of writers that are given none. It holds no state.
RyFileSystem& RyDefaultFileSystem();
